// The data file of a return for the print module: a golden file of two
// returns (with and without bank data, negative and percentage boxes)
// compared byte for byte; the records left out or refused; a return that
// cannot be written whole leaves the file as it was; a file that is full,
// missing or a link; and records that stay one line of their layout's
// length whatever their texts hold.
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <unistd.h>

#include <limits>

#include "common/testing/killtest.h"
#include "main/clsdeclaracion.h"
#include "main/clspresentacion.h"
#include "main/tests/programafixture.h"
#include "platform/core/codec.h"

using gesodao::colObjetosMEM;
using qv::Currency;

namespace {

// The fixture lays out a return as booCrearFicheroDatos takes it: a collection of objects keyed by
// their own names. The tests then change single properties before writing. Those that need a
// different layout or value map build their own Globales and leave the fixture's g alone.
class DatosTest : public programa_fixture::ProgramaTest
{
protected:
    // A return of form 847 with its taxpayer and print data, calculated.
    colObjetosMEM declaracion(const QString &p_strNif, const QString &p_strNombre, bool p_booBanco,
                              const QString &p_strIdioma)
    {
        // Each object is made by objetos with its full set of properties and stored under its own
        // name, which is the key the poner lambda and the tests use to find it again.
        colObjetosMEM datos;
        for (const char *o : {"DEC847", "DECLARANTE", "OTROS"}) {
            auto objeto = qv::newCollection();
            objetos.booCrearObjeto(QString::fromLatin1(o), *objeto);
            datos.add(objeto, QString::fromLatin1(o));
        }
        // Values go through AsignarValor on the object held in the collection, so the object must
        // have been added before the first call.
        auto poner = [&](const char *o, const char *p, const qv::Variant &v) {
            objetos.AsignarValor(QString::fromLatin1(o), QString::fromLatin1(p), v,
                                 *datos.item(QString::fromLatin1(o)));
        };
        poner("DECLARANTE", "NIF", p_strNif);
        poner("DECLARANTE", "NOMBRE", p_strNombre);
        poner("DECLARANTE", "SIGLAS", QStringLiteral("CL"));
        poner("DECLARANTE", "CALLE", QStringLiteral("NAGUSIA"));
        poner("DECLARANTE", "PORTAL", QStringLiteral("12"));
        poner("DECLARANTE", "CP", QStringLiteral("20001"));
        poner("DECLARANTE", "MUNICIPIO", QStringLiteral("DONOSTIA"));
        poner("DECLARANTE", "PROVINCIA", QStringLiteral("GUIPÚZCOA"));
        poner("DECLARANTE", "PRO_COD", qint32(20));
        // The parts are given without leading zeros so that the padding shows: 21, 5, 7 and 123456
        // become 0021-0005-07-0000123456 in the footer that the golden test checks. Without them
        // the properties keep what booCrearObjeto gave them.
        if (p_booBanco) {
            poner("DECLARANTE", "ENTIDAD", QStringLiteral("21"));
            poner("DECLARANTE", "SUCURSAL", QStringLiteral("5"));
            poner("DECLARANTE", "DC", QStringLiteral("7"));
            poner("DECLARANTE", "CUENTA", QStringLiteral("123456"));
        }
        poner("DEC847", "EJERCICIO", qint32(2007));
        poner("DEC847", "PERIODO", QStringLiteral("2T"));
        // Two different counters keep the two returns of the golden file apart.
        poner("DEC847", "CONTADOR", qint32(p_booBanco ? 7 : 8));
        poner("DEC847", "IDIOMA", p_strIdioma);
        poner("DEC847", "GP1_RENDIMIENTO", Currency::fromUnits(40000));
        poner("DEC847", "GP1_PORCENTAJE", Currency::fromUnits(20));
        poner("DEC847", "GP1_RETENCION", Currency::fromUnits(1500));
        poner("DEC847", "GP4_RENDIMIENTO", Currency::fromUnits(10000));
        // A tick is one ten-thousandth, so 125000 ticks are 12.5 percent. Likewise the 4475000
        // below are 447.50 and the 1000500 are 100.05, values that exercise the decimals of the
        // box records.
        poner("DEC847", "GP4_PORCENTAJE", Currency::fromTicks(125000));
        poner("DEC847", "GP5_RENDIMIENTO", Currency::fromUnits(5000));
        poner("DEC847", "GP5_PORCENTAJE", Currency::fromUnits(7));
        poner("DEC847", "GP5_RETENCION", Currency::fromTicks(4475000));
        poner("DEC847", "GP9_DEDUCCION", Currency::fromTicks(1000500));
        poner("DEC847", "GP10_RECARGO", Currency::fromUnits(320));
        // The calculation comes after the inputs because it derives other boxes from them, such as
        // 40000 at 20 percent giving 8000. A test that changes an input later and does not
        // calculate again writes the derived boxes as they stand here.
        tolve::clsDeclaracion(g).CALCULAR(*datos.item(QStringLiteral("DEC847")));
        poner("OTROS", "LOCALIDAD", QStringLiteral("DONOSTIA"));
        poner("OTROS", "DIA", QStringLiteral("20"));
        // The month is a ready-made text of the return's language; nothing translates it on the
        // way to the file.
        poner("OTROS", "MES", p_strIdioma == u"C" ? QStringLiteral("Julio") : QStringLiteral("Uztaila"));
        poner("OTROS", "ANYO", QStringLiteral("2007"));
        poner("OTROS", "REFERENCIA", p_booBanco ? QStringLiteral("7") : QString());
        return datos;
    }

    QString ficheroVacio(const char *nombre = "KWE1.TMP") const
    {
        // The file has to exist before the return is written, because booCrearFicheroDatos appends
        // to a file and fails when there is none.
        return folder.write(QString::fromLatin1(nombre), "");
    }

    // The length of a record type's layout.
    qsizetype longitud(const QString &p_strTipo) const
    {
        // The length is the sum of the field lengths in the reference table, so the expected size
        // follows the layout and is not repeated in the test.
        return lectura.Dtb
            ->query(QStringLiteral("SELECT SUM(LONGITUD) FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = ?"), {p_strTipo})
            .text(0)
            .toInt();
    }

    // One object serves all the calls of a test. Its strIdioma stays set between calls, so a test
    // that changes the language affects the returns written after that.
    tolve::ClsPresentacion presentacion{g};
};

// Both returns go to the same file, so the comparison also covers the second one being appended
// after the first without disturbing it.
TEST_F(DatosTest, TwoReturnsWithAndWithoutBankDataGiveTheGoldenFile)
{
    const QString fichero = ficheroVacio();
    colObjetosMEM primera =
        declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), true, QStringLiteral("C"));
    // The accented letters and the Ñ make the comparison depend on the encoding of the file too,
    // which a plain ASCII name would not.
    colObjetosMEM segunda =
        declaracion(QStringLiteral("87654321X"), QStringLiteral("IBÁÑEZ MUÑOZ JOSÉ"), false, QStringLiteral("E"));
    ASSERT_TRUE(presentacion.booCrearFicheroDatos(primera, fichero));
    // The language is set here, between the two calls, because it belongs to the presentation
    // object; the IDIOMA inside the return is set separately by declaracion().
    presentacion.strIdioma = QStringLiteral("E");
    ASSERT_TRUE(presentacion.booCrearFicheroDatos(segunda, fichero));
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();

    const QByteArray escrito = qv::testing::readFile(fichero);
    const QByteArray dorado = qv::testing::readFile(QStringLiteral(QV_TEST_DATA_DIR "/datos_dos_declaraciones.txt"));
    EXPECT_EQ(escrito, dorado) << escrito.toStdString();
    // The footer of each return is its own.
    EXPECT_EQ(primera.item(QStringLiteral("OTROS"))->item(QStringLiteral("PIE_PAG")).asString(),
              QStringLiteral("Domiciliación bancaria: 0021-0005-07-0000123456"));
    // A return without bank data has an empty footer, which also shows that nothing of the first
    // return's footer was carried over.
    EXPECT_EQ(segunda.item(QStringLiteral("OTROS"))->item(QStringLiteral("PIE_PAG")).asString(), QString());
}

// The return is emptied of amounts and then given three, so that each box record in the file can
// be traced to one assignment.
TEST_F(DatosTest, BoxRecordsAndTheAddressRecordAreWrittenOnlyWithAValue)
{
    const QString fichero = ficheroVacio();
    colObjetosMEM datos =
        declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), false, QStringLiteral("C"));
    auto &dec = *datos.item(QStringLiteral("DEC847"));
    auto &decl = *datos.item(QStringLiteral("DECLARANTE"));
    // With these three parts empty the expected types go from R01 straight to R04: there is no
    // bank data to ask for an R03 either.
    for (const char *p : {"SIGLAS", "CALLE", "PORTAL"})
        objetos.AsignarValor(QStringLiteral("DECLARANTE"), QString::fromLatin1(p), QString(), decl);
    // The loop selects by type, so the year, counter and texts stay. It runs after the calculation
    // and nothing calculates again, so the derived amounts are zero as well and give no record.
    for (auto &valor : dec)
        if (valor.type() == qv::VarType::Currency)
            valor = Currency();
    // 97500 ticks are 9.75, written as 975 hundredths behind the sign and filled with zeros to 15
    // digits. The negative amount below differs in its sign alone, and the percentage 7 becomes
    // 007.00.
    objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP2_RETENCION"), Currency::fromTicks(97500), dec);
    objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP2_CUOTA"), Currency::fromTicks(-97500), dec);
    objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP8_PORCENTAJE"), Currency::fromUnits(7), dec);
    // A whole number of zero counts as no value, as a zero amount does, so no P00FE record may
    // appear.
    objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP1_ANIO"), qint32(0), dec);
    ASSERT_TRUE(presentacion.booCrearFicheroDatos(datos, fichero));
    QStringList tipos;
    QStringList cajasEscritas;
    for (const QByteArray &linea : qv::testing::readFile(fichero).split('\n')) {
        if (linea.isEmpty())
            continue;
        // Three characters are enough for the order of the records, but they make the box kinds
        // look alike: P00IM and P00P2 both give P00. The full lines are therefore kept apart
        // below.
        tipos << QString::fromLatin1(linea.left(3));
        if (linea.startsWith('P'))
            cajasEscritas << QString::fromLatin1(linea.trimmed());
    }
    EXPECT_EQ(tipos, (QStringList{"R01", "R04", "R05", "R06", "P00", "P00", "P00"}));
    EXPECT_EQ(cajasEscritas, (QStringList{"P00IM011+000000000000975", "P00IM012-000000000000975", "P00P2034007.00"}));
}

TEST_F(DatosTest, AReturnWhoseValueMapCannotBeBuiltFailsAndLeavesTheFileAsItWas)
{
    // The file starts with something in it, so a failure that truncated it, or that left part of a
    // block behind, would show.
    const QByteArray antes = "R01 of an earlier return\r\n";
    const QString fichero = folder.write(QStringLiteral("KWE1.TMP"), antes);
    // The value map fails: two objects give the same counter.
    auto db = referenciaCambiada("UPDATE OBJETOS SET CONTADOR = 1 WHERE OBJETO = 'OTROS' AND CAMPO = 'MODELO'");
    ASSERT_TRUE(db);
    gesodao::clsgestorObjetos contadorRepetido;
    ASSERT_TRUE(contadorRepetido.booCargarGestorObjetos(db, QStringLiteral("OBJETOS")));
    // Only the value map's source differs from the fixture's g. The return itself is still built
    // with the sound objetos, so the failure can come from the writing step and not from the data.
    tolve::Globales conRepetido{contadorRepetido, conexiones, escritura, validaciones,
                                *errores,         procesador, *listas,   procedimientos};
    colObjetosMEM datos =
        declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), true, QStringLiteral("C"));
    EXPECT_FALSE(tolve::ClsPresentacion(conRepetido).booCrearFicheroDatos(datos, fichero));
    EXPECT_EQ(qv::testing::readFile(fichero), antes);
}

// A record of the block that the processor cannot build fails the return
// (for "R03" a change from the bare rule, which would write an empty line)
// and leaves the file as it was; "R03" is needed only with bank data.
TEST_F(DatosTest, ARecordOfTheBlockThatCannotBeBuiltFailsTheReturn)
{
    const QByteArray antes = "R01 of an earlier return\r\n";
    // Each round takes one record type out of the layout and leaves the others, so the return must
    // fail whether the broken record comes first in the block or after others that could be built.
    for (const char *tipo : {"R01", "R03", "R04", "R05", "R06", "P00IM", "P00FE", "P00P2"}) {
        SCOPED_TRACE(tipo);
        const QString fichero = folder.write(QStringLiteral("KWE1.TMP"), antes);
        auto db = referenciaCambiada(
            QStringLiteral("DELETE FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = '%1'").arg(QString::fromLatin1(tipo)));
        ASSERT_TRUE(db);
        gesficdao::clsProcesadorFicheros sinTipo;
        ASSERT_TRUE(sinTipo.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_ENTRADA")));
        tolve::Globales otros{objetos, conexiones, escritura, validaciones, *errores, sinTipo, *listas, procedimientos};
        colObjetosMEM datos =
            declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), true, QStringLiteral("C"));
        // The boxes of earlier rounds are dropped, otherwise the check below would pass on an old
        // one.
        boxes.clear();
        EXPECT_FALSE(tolve::ClsPresentacion(otros).booCrearFicheroDatos(datos, fichero));
        EXPECT_EQ(qv::testing::readFile(fichero), antes);
        EXPECT_FALSE(boxes.boxes().isEmpty()) << "the processor tells what it could not build";
        // The same damaged layout must still write a return that has no need of the missing
        // record.
        if (QByteArray(tipo) == "R03") {
            colObjetosMEM sinBanco = declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), false,
                                                 QStringLiteral("C"));
            EXPECT_TRUE(tolve::ClsPresentacion(otros).booCrearFicheroDatos(sinBanco, fichero));
        }
    }
}

// Every field of the return records that carries a property (the one of its
// counter), at its length and one past: a text is cut to its field, as the
// layout's text kind writes it; a number one digit too long fails the
// return, naming the field, and leaves the file as it was (the processor
// would have written zeros in its place).
TEST_F(DatosTest, EachFieldOfTheReturnRecordsAtItsLimitAndOnePast)
{
    // One field of a record together with the property that fills it; inicio is its offset in the
    // line, counted from zero.
    struct Campo
    {
        QString tipo, nombre, objeto, propiedad, tipoDato;
        int longitud = 0, inicio = 0;
    };
    QList<Campo> campos;
    QString tipoAnterior;
    int inicio = 0;
    // The left join keeps fields without a property, whose CONTADOR is '0', because their lengths
    // still move the fields after them. The order by type and position is what makes the running
    // offset right.
    for (auto rs = lectura.Dtb->query(QStringLiteral(
             "SELECT F.TIPO_REG, F.NOMBRE, O.OBJETO, O.CAMPO, F.LONGITUD, O.TIPO FROM MI_FORMATO_ENTRADA F"
             " LEFT JOIN OBJETOS O ON O.OBJETO IN ('DECLARANTE', 'DEC847', 'OTROS')"
             " AND O.CONTADOR = CAST(F.CONTADOR AS INTEGER) AND F.CONTADOR <> '0'"
             " WHERE F.TIPO_REG LIKE 'R0_' ORDER BY F.TIPO_REG, F.ORDEN"));
         !rs.eof(); rs.moveNext()) {
        // A new record type starts again at column zero.
        if (rs.text(0) != tipoAnterior)
            inicio = 0;
        tipoAnterior = rs.text(0);
        const Campo c{rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(5), rs.text(4).toInt(), inicio};
        // The length is added before the field is accepted or skipped. If skipped fields did not
        // count, each later field of the record would be looked for too far to the left.
        inicio += c.longitud;
        // The footer is the procedure's own.
        if (!c.objeto.isEmpty() && c.propiedad != u"PIE_PAG")
            campos << c;
    }
    // A query that found few or no fields would let the loop below pass without testing anything.
    ASSERT_GE(campos.size(), 30);
    for (const Campo &c : campos) {
        SCOPED_TRACE((c.tipo + u'.' + c.nombre).toStdString());
        for (const bool booPasado : {false, true}) {
            SCOPED_TRACE(booPasado ? "one past" : "at its limit");
            const QByteArray antes = "R01 of an earlier return\r\n";
            const QString fichero = folder.write(QStringLiteral("KWE1.TMP"), antes);
            colObjetosMEM datos =
                declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), true, QStringLiteral("C"));
            const int n = c.longitud + (booPasado ? 1 : 0);
            qv::Variant valor;
            QString esperado;
            // With a field of nine digits the limit is 999999999 and one past it is 1000000000,
            // which has ten digits and still fits in 32 bits.
            if (c.tipoDato == u"LNG") {
                // 9..9 at the limit, 10..0 one past.
                const qint64 lngValor =
                    booPasado ? QString(n - 1, u'9').toLongLong() + 1 : QString(n, u'9').toLongLong();
                // A wider field would give a number that the conversion to qint32 below could not
                // hold, so the test stops here and does not go on with a changed value.
                ASSERT_LE(lngValor, std::numeric_limits<qint32>::max()) << "a 32-bit value one past the field";
                valor = qint32(lngValor);
                esperado = QString::number(lngValor);
            } else {
                ASSERT_EQ(c.tipoDato, u"STR");
                valor = QString(n, u'X');
                // The expected text has the length of the field in both rounds: one character too
                // many is cut, and the return is still written without a box.
                esperado = QString(c.longitud, u'X');
            }
            objetos.AsignarValor(c.objeto, c.propiedad, valor, *datos.item(c.objeto));
            boxes.clear();
            const bool booEscrito = presentacion.booCrearFicheroDatos(datos, fichero);
            const QByteArray escrito = qv::testing::readFile(fichero);
            // This is the one combination that is refused. A long text goes on to the checks of a
            // written return.
            if (c.tipoDato == u"LNG" && booPasado) {
                EXPECT_FALSE(booEscrito);
                EXPECT_EQ(escrito, antes);
                ASSERT_FALSE(boxes.boxes().isEmpty());
                EXPECT_EQ(boxes.last().title, "Crear Fichero");
                EXPECT_EQ(boxes.last().prompt, QStringLiteral("El valor del campo '%1' no cabe en el registro %2 del "
                                                              "fichero de datos; la declaración no se ha escrito.")
                                                   .arg(c.nombre, c.tipo));
                continue;
            }
            ASSERT_TRUE(booEscrito) << cajas().join('\n').toStdString();
            // The last matching line wins. This matters for R01, since the line of the earlier
            // return begins with it too and the new record comes after it. Trimming takes the line
            // end and trailing blanks, neither of which can be part of the expected value.
            QString linea;
            for (const QByteArray &l : escrito.split('\n'))
                if (l.startsWith(c.tipo.toLatin1()))
                    linea = QString::fromLatin1(l.trimmed());
            EXPECT_EQ(linea.mid(c.inicio, c.longitud), esperado) << linea.toStdString();
            EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
        }
    }
}

// The box records' fields at their limits and one past: a percentage below
// 1000 (and not negative), a 32-bit whole number, a box number of 3 digits.
// A value that does not fit fails the return, naming the field and the
// box. The amount's 15 digits of hundredths hold every amount whose
// hundredths a currency value can hold; one more fails the multiplication
// by 100, which fails the return too.
TEST_F(DatosTest, EachFieldOfTheBoxRecordsAtItsLimitAndOnePast)
{
    // One value for one box and what must come of it: a line written, a refusal that names a
    // field, or, with both pointers null, a refusal by overflow.
    struct Caso
    {
        const char *propiedad;
        qv::Variant valor;
        const char *escrito; // the line written, or nullptr
        const char *campo;   // the field named when it is refused
        // The box number of the property, which the refusal message has to quote.
        int partida;
    };
    // 92233720368547700 ticks are 9223372036854.77; times 100 that is 922337203685477, just under
    // the currency limit of 922337203685477.5807. One hundredth more gives 922337203685478 and
    // overflows. For the percentages, 999.99 fills the three whole digits, 1000 needs a fourth,
    // and -7 has no place for its sign.
    const Caso casos[] = {
        {"GP1_RETENCION", Currency::fromTicks(92233720368547700), "P00IM003+922337203685477", nullptr, 3},
        {"GP1_RETENCION", Currency::fromTicks(-92233720368547700), "P00IM003-922337203685477", nullptr, 3},
        {"GP1_RETENCION", Currency::fromTicks(92233720368547800), nullptr, nullptr, 3},
        {"GP1_PORCENTAJE", Currency::fromTicks(9999900), "P00P2029999.99", nullptr, 29},
        {"GP1_PORCENTAJE", Currency::fromUnits(1000), nullptr, "ENTERO", 29},
        {"GP1_PORCENTAJE", Currency::fromUnits(-7), nullptr, "ENTERO", 29},
        {"GP1_ANIO", qint32(2147483647), "P00FE0212147483647", nullptr, 21},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.escrito ? caso.escrito : caso.campo ? caso.campo : "overflow");
        const QByteArray antes = "R01 of an earlier return\r\n";
        const QString fichero = folder.write(QStringLiteral("KWE1.TMP"), antes);
        colObjetosMEM datos =
            declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), true, QStringLiteral("C"));
        objetos.AsignarValor(QStringLiteral("DEC847"), QString::fromLatin1(caso.propiedad), caso.valor,
                             *datos.item(QStringLiteral("DEC847")));
        boxes.clear();
        const bool booEscrito = presentacion.booCrearFicheroDatos(datos, fichero);
        const QByteArray escrito = qv::testing::readFile(fichero);
        // The line end is part of the text looked for, so a record with extra characters after the
        // value does not match.
        if (caso.escrito) {
            EXPECT_TRUE(booEscrito) << cajas().join('\n').toStdString();
            EXPECT_TRUE(escrito.contains(QByteArray(caso.escrito) + "\r\n")) << escrito.toStdString();
            continue;
        }
        EXPECT_FALSE(booEscrito);
        EXPECT_EQ(escrito, antes);
        ASSERT_FALSE(boxes.boxes().isEmpty());
        EXPECT_EQ(boxes.last().title, "Recuperar partidas");
        // The overflow case names no field, so only its title is compared.
        if (!caso.campo)
            continue;
        // The record type can be fixed in the expected text because the cases that name a field
        // are all percentages.
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("El valor del campo '%1' no cabe en el registro P00P2 del "
                                                      "fichero de datos (casilla %2, %3); la declaración no se ha "
                                                      "escrito.")
                                           .arg(QString::fromLatin1(caso.campo))
                                           .arg(caso.partida)
                                           .arg(QString::fromLatin1(caso.propiedad)));
    }

    // The box number itself: three digits.
    for (const int partida : {999, 1000}) {
        SCOPED_TRACE(partida);
        // The box number comes from the reference data and not from the return, so each round
        // loads a changed copy of OBJETOS.
        auto db = referenciaCambiada(
            QStringLiteral("UPDATE OBJETOS SET PARTIDA = %1 WHERE OBJETO = 'DEC847' AND CAMPO = 'GP1_RETENCION'")
                .arg(partida));
        ASSERT_TRUE(db);
        gesodao::clsgestorObjetos otrosObjetos;
        ASSERT_TRUE(otrosObjetos.booCargarGestorObjetos(db, QStringLiteral("OBJETOS")));
        tolve::Globales otros{otrosObjetos, conexiones, escritura, validaciones,
                              *errores,     procesador, *listas,   procedimientos};
        const QByteArray antes = "R01 of an earlier return\r\n";
        const QString fichero = folder.write(QStringLiteral("KWE1.TMP"), antes);
        colObjetosMEM datos =
            declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), true, QStringLiteral("C"));
        boxes.clear();
        const bool booEscrito = tolve::ClsPresentacion(otros).booCrearFicheroDatos(datos, fichero);
        if (partida == 999) {
            EXPECT_TRUE(booEscrito) << cajas().join('\n').toStdString();
            // The line break in front makes sure that P00IM999 begins a record; the plus sign
            // belongs to the 1500 that declaracion() sets.
            EXPECT_TRUE(qv::testing::readFile(fichero).contains("\r\nP00IM999+"));
        } else {
            EXPECT_FALSE(booEscrito);
            EXPECT_EQ(qv::testing::readFile(fichero), antes);
            ASSERT_FALSE(boxes.boxes().isEmpty());
            EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("El valor del campo 'PARTIDA'")))
                << boxes.last().prompt.toStdString();
        }
    }
}

TEST_F(DatosTest, AFullDiskAMissingFileOrALinkIsAFailureOfTheReturn)
{
    colObjetosMEM datos =
        declaracion(QStringLiteral("12345678Z"), QStringLiteral("GARCIA LOPEZ ANA"), true, QStringLiteral("C"));
    // On Linux this device can be opened for writing, but each write fails for lack of space, so
    // the failure comes from the write and not from the opening.
    EXPECT_FALSE(presentacion.booCrearFicheroDatos(datos, QStringLiteral("/dev/full")));
    EXPECT_EQ(cajas(), QStringList{"Guardar Registros | 64 | Disco lleno"});

    boxes.clear();
    const QString falta = folder.file(QStringLiteral("KWE9.TMP"));
    EXPECT_FALSE(presentacion.booCrearFicheroDatos(datos, falta));
    EXPECT_FALSE(QFile::exists(falta)) << "the run makes the file, never this step";
    EXPECT_EQ(boxes.titles(), QStringList{"Guardar Registros"});

    // The link points to an ordinary, writable file, so it is the link itself that must be
    // refused. The target has to stay empty.
    const QString otro = ficheroVacio("OTRO.TXT");
    const QString enlace = folder.file(QStringLiteral("KWE2.TMP"));
    ASSERT_EQ(::symlink(QFile::encodeName(otro).constData(), QFile::encodeName(enlace).constData()), 0);
    EXPECT_FALSE(presentacion.booCrearFicheroDatos(datos, enlace));
    EXPECT_EQ(qv::testing::readFile(otro), QByteArray());
}

// Random texts in every text property, control characters and characters
// outside Windows-1252 among them: every record is one line of its
// layout's length in the file.
TEST_F(DatosTest, EveryRecordStaysOneLineOfItsLayoutsLengthWhateverItsTexts)
{
    // The fixed seed gives the same texts in each run, so a failing round can be repeated.
    QRandomGenerator azar(847);
    const QString alfabeto = QStringLiteral("aZ9 ñÑáÉüÇ€'\"%_*?\t\r\n\v\f\x01\x1A\x7F\u0085\u2028\u4E2D\U0001F600");
    // The alphabet is split into whole characters. The last one takes two UTF-16 units, and
    // drawing single units would put halves of it into the texts; the i++ inside mid() steps over
    // its second half.
    const QStringList alfabetoUnidades = [&] {
        QStringList out;
        for (qsizetype i = 0; i < alfabeto.size(); ++i)
            out << (alfabeto[i].isHighSurrogate() ? alfabeto.mid(i++, 2) : alfabeto.mid(i, 1));
        return out;
    }();
    for (int ronda = 0; ronda < 40; ++ronda) {
        SCOPED_TRACE(ronda);
        const QString fichero = ficheroVacio("KWE_AZAR.TMP");
        QFile::resize(fichero, 0);
        colObjetosMEM datos = declaracion(QStringLiteral("12345678Z"), QString(), true, QStringLiteral("C"));
        // The texts are assigned directly to the stored values, NIF and bank parts included. The
        // DEC847 object is left out, so its period and language remain valid.
        for (const char *o : {"DECLARANTE", "OTROS"})
            for (auto &valor : *datos.item(QString::fromLatin1(o)))
                if (valor.type() == qv::VarType::String) {
                    QString texto;
                    // Lengths run from 0 to 69, so empty texts are tried too.
                    const int n = int(azar.bounded(70));
                    for (int i = 0; i < n; ++i)
                        texto += alfabetoUnidades[int(azar.bounded(alfabetoUnidades.size()))];
                    valor = texto;
                }
        ASSERT_TRUE(presentacion.booCrearFicheroDatos(datos, fichero));
        const QByteArray bytes = qv::testing::readFile(fichero);
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        // The final line end is taken off first, since splitting with it would yield an empty
        // record at the end.
        for (const QByteArray &linea : bytes.chopped(2).split('\n')) {
            // After that cut the last record alone may lack its carriage return; any other line
            // without one means that a text brought a line feed into the file.
            ASSERT_TRUE(linea.endsWith('\r') || bytes.chopped(2).endsWith(linea));
            const QByteArray registro = linea.endsWith('\r') ? linea.chopped(1) : linea;
            EXPECT_FALSE(registro.contains('\r'));
            // The cast matters where char is signed: the byte of an accented letter would be
            // negative and fail the comparison.
            for (char c : registro)
                EXPECT_GE(static_cast<unsigned char>(c), 0x20) << registro.toStdString();
            // The layout knows box records by five characters, such as P00IM, and the others by
            // three, such as R01.
            const QString tipo = QString::fromLatin1(registro.startsWith('P') ? registro.left(5) : registro.left(3));
            // Sizes are compared in bytes, so this also requires that each character takes a
            // single byte in the file, even one that Windows-1252 does not have.
            EXPECT_EQ(registro.size(), longitud(tipo)) << registro.toStdString();
        }
    }
    EXPECT_TRUE(cajas().isEmpty()) << cajas().mid(0, 3).join('\n').toStdString();
}

// A run killed while it appends to its data file leaves the blocks it
// wrote, each whole: every line complete, every block from its "R01" to its
// last box record, the counters in order.
TEST(DatosKill, ARunKilledWhileWritingLeavesWholeBlocks)
{
    qv::testing::TempFolder carpeta;
    const QString fichero = carpeta.file("KWEDAT.TMP");
    QList<QByteArray> lineas;
    ASSERT_NO_FATAL_FAILURE(
        common_testing::killWhileWriting(QStringLiteral(TOLVE_ESCRITOR_DATOS), fichero, "written 3\n", lineas));
    // R01, R04, R05, R06 and the boxes of group 1 and the totals.
    qsizetype lngBloque = 0;
    // The block length is measured and not fixed: the loop stops on the line before the second
    // R01. If that R01 is at index 8, it stops at 7 and the increment below turns the index into a
    // count of 8.
    while (lngBloque + 1 < lineas.size() && !lineas[lngBloque + 1].startsWith("R01"))
        ++lngBloque;
    ++lngBloque;
    // If there were no second R01, the measured block would be the whole file and this check would
    // fail. It also asks for the three returns the writer had announced.
    ASSERT_GE(lineas.size(), 3 * lngBloque);
    // A block cut short by the kill would leave a remainder.
    ASSERT_EQ(lineas.size() % lngBloque, 0) << lineas.size() << " lines, blocks of " << lngBloque;
    for (qsizetype i = 0; i < lineas.size(); i += lngBloque) {
        ASSERT_TRUE(lineas[i].startsWith("R01")) << i;
        // R06 is the fourth line of the block, and its counter is the nine characters after the
        // record type. The first block must hold 1, the second 2, and so on, so a lost or repeated
        // return shows.
        EXPECT_EQ(lineas[i + 3].mid(3, 9).toInt(), i / lngBloque + 1) << "the counter of R06";
    }
}

} // namespace
