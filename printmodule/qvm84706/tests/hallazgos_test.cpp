// The findings of a return, from returns the main program's filing step
// wrote and then changed as a data file from elsewhere could hold them: the
// record checks, the load of the boxes, the rules on the taxpayer, on the
// return and on its amounts. Each case is a whole run in this process, its
// copies printed to the recorder; the findings are the return's entries of
// the error file, code and type.
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include "platform/printer/recordingprintsystem.h"
#include "printmodule/qvm84706/carpetaejecucion.h"
#include "printmodule/qvm84706/clsdeclaracion847.h"
#include "printmodule/qvm84706/clsmain.h"
#include "printmodule/qvm84706/clsmi847.h"
#include "printmodule/qvm84706/tests/ejecucion.h"
#include "services/gesprog/clsgestorprogreso.h"

namespace {

using namespace qvm84706_tests;
using Lineas = QList<QByteArray>;

// Overwrites a field of a data-file line: its text padded to the length.
void campo(QByteArray &p_Linea, int p_intDesde, int p_intLongitud, const QByteArray &p_Valor)
{
    // The value is also cut when it is longer, so exactly p_intLongitud characters go in and the
    // fields after it keep their offsets.
    p_Linea.replace(p_intDesde, p_intLongitud, p_Valor.leftJustified(p_intLongitud, ' ', true));
}

// Finds the first line of the type and gives end() when there is none. The cases erase or
// dereference the result unchecked, so they may name only types the line list holds.
Lineas::iterator tipo(Lineas &p_Lineas, const QByteArray &p_Tipo)
{
    return std::find_if(p_Lineas.begin(), p_Lineas.end(), [&](const QByteArray &l) { return l.startsWith(p_Tipo); });
}

// Runs whole returns through clsMain and reads back what the error file says of them. The folder
// and the writer serve all the runs of one test, while the main object and its parameters are made
// anew for each run.
class Hallazgos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The print system is shared by the process, so the recorder goes in before any run prints
        // and comes out again in TearDown.
        qv::printer::setPrintSystem(impresora);
        QString strError;
        ASSERT_TRUE(carpeta.booPreparar(strError));
        ASSERT_TRUE(escritor.booIniciado());
    }
    void TearDown() override { qv::printer::setPrintSystem(nullptr); }

    // The findings of one return, its data file changed by the step given.
    QStringList hallazgos(colObjetosMEM p_Datos, const std::function<void(Lineas &)> &p_Cambio = {},
                          bool p_booPresentacion = false)
    {
        // Writes the return, lets the case change its lines, runs it and gives its findings as
        // "code type" in file order. An empty p_Cambio leaves the lines as written, and
        // p_booPresentacion makes it a filing run.
        const QString datos = folder.file(QStringLiteral("KWEDAT.TMP"));
        // The runs of a test share this path, so the previous return's file goes first and a
        // failed write cannot leave it to be read again.
        QFile::remove(datos);
        if (!escritor.escribir(p_Datos, datos))
            return {"<not written>"};
        Lineas lineas = qv::testing::readFile(datos).split('\n');
        // Trimming takes off the carriage return, and also the blanks at the end of a line. The
        // empty piece after the last line break is dropped next, so that the cases see real lines
        // alone.
        for (QByteArray &l : lineas)
            l = l.trimmed();
        lineas.removeAll(QByteArray());
        if (p_Cambio)
            p_Cambio(lineas);
        // Opening for writing empties the file, and the lines go back with CR LF even when no case
        // changed them. It is closed before the run so that the whole text is on disk when the run
        // reads it.
        QFile f(datos);
        f.open(QIODevice::WriteOnly);
        for (const QByteArray &l : std::as_const(lineas))
            f.write(l + "\r\n");
        f.close();
        const QString errores = folder.file(QStringLiteral("KWEERR.TMP"));
        QMap<QString, QString> v = {{"FICHERODATOS", datos},   {"FICHEROERRORES", errores},
                                    {"COPIASINTERESADO", "1"}, {"COPIASADMINISTRACION", "1"},
                                    {"IMPRESORA", "PDF"},      {"KWE", "N"},
                                    {"IDIOMA", "C"},           {"TIPO_ORIGEN", "I"}};
        // Naming a filing file is the one difference between a filing run and a printing run here.
        if (p_booPresentacion)
            v["FICHEROINTERNET"] = folder.file(QStringLiteral("PRESENTACION.847"));
        qvm84706::clsMain principal(entorno);
        gesprog::clsGestorProgreso progreso;
        // The result is not looked at, because many cases are meant to be refused; the error file
        // tells the outcome.
        principal.booRealizarDeclaraciones({parametros(folder.file(QStringLiteral("KWEPAR.TMP")), v)}, progreso);
        QList<Entrada> e = leerErrores(errores);
        // Kept for descripcion, which therefore speaks of the latest run alone.
        entradas = e;
        QStringList out;
        // Entries whose correlativo is zero or less belong to no return and are left out. All
        // returns of the file go into one list, so a file with two groups gives the findings of
        // both, one after the other.
        for (const Entrada &x : e)
            if (x.correlativo > 0)
                out << x.codigo + u' ' + x.tipo;
        return out;
    }
    // The description of the return's first entry of a code.
    QString descripcion(const QString &p_strCodigo) const
    {
        // Without such an entry the text is empty, and a comparison with an expected ending then
        // fails.
        for (const Entrada &x : entradas)
            if (x.codigo == p_strCodigo && x.correlativo > 0)
                return x.descripcion;
        return {};
    }

    // Its one printer has the name the parameters give in IMPRESORA.
    std::shared_ptr<qv::printer::RecordingPrintSystem> impresora =
        std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"PDF"}, QStringLiteral("PDF"));
    qv::testing::MessageBoxRecorder cajas;
    // Members are built in the order they are declared: the folder has to come before the
    // application and the writer, which take its path, and the application before the environment
    // made from it.
    qv::testing::TempFolder folder;
    Aplicacion app{folder.path()};
    Escritor escritor{folder.path()};
    qvm84706::CarpetaEjecucion carpeta;
    qvm84706::Entorno entorno = entornoDe(app);
    QList<Entrada> entradas;
};

TEST_F(Hallazgos, OfTheRecordChecks)
{
    // The unchanged return is the reference for all the cases: it gives 098 MEN alone. In the
    // tables below a grave finding (GRV) brings 099 GRV at the end in place of 098.
    EXPECT_EQ(hallazgos(escritor.declaracion()), QStringList{"098 MEN"});
    struct Caso
    {
        const char *nombre;
        std::function<void(Lineas &)> cambio;
        QStringList esperado;
    };
    // R05 has to be there exactly once, as missing and doubled give the same 148. The third return
    // lacks it as well but reports just 050, so a line of no layout keeps the count of records
    // from being reported.
    const Caso casos[] = {
        {"no R05", [](Lineas &l) { l.erase(tipo(l, "R05")); }, {"148 GRV", "099 GRV"}},
        {"two R05", [](Lineas &l) { l.insert(tipo(l, "R05"), *tipo(l, "R05")); }, {"148 GRV", "099 GRV"}},
        {"a line of no layout, then no R05",
         [](Lineas &l) {
             l.erase(tipo(l, "R05"));
             *tipo(l, "P00IM") = "XYZ0000000000000000000";
         },
         {"050 GRV", "099 GRV"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(hallazgos(escritor.declaracion(), c.cambio), c.esperado);
    }
    // This reads the last run of the loop, so the 050 case has to stay last in the table.
    EXPECT_EQ(descripcion(QStringLiteral("050")), "El registro no pertenece a ninguno de los formatos posibles.");
    // Lines before the first R01 are a group of their own, which does not
    // begin with one.
    EXPECT_EQ(hallazgos(escritor.declaracion(), [](Lineas &l) { l.prepend(*tipo(l, "R05")); }),
              (QStringList{"148 GRV", "099 GRV", "098 MEN"}));
}

TEST_F(Hallazgos, OfTheLoadOfTheBoxes)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(Lineas &)> cambio;
        QStringList esperado;
        const char *codigo;
        const char *texto; // what the description ends with
    };
    // A box line is its type in characters 0 to 4, the box number in 5 to 7 and the value from 8
    // on. An amount takes 16 characters, a sign and 15 digits, the last two being cents. The first
    // P00IM line is box 001, which is why the second case's description ends in "01".
    const Caso casos[] = {
        {"a box no property carries",
         [](Lineas &l) { campo(*tipo(l, "P00IM"), 5, 3, "099"); },
         {"158 GRV", "099 GRV"},
         "158",
         "99"},
        {"an amount above its limit",
         [](Lineas &l) { campo(*tipo(l, "P00IM"), 8, 16, "+999999999999999"); },
         {"148 GRV", "099 GRV"},
         "148",
         "01"},
        {"a box of another type",
         [](Lineas &l) {
             // The line keeps its type P00IM and takes the number of a box of another type, so the
             // description ends with both, the number first.
             QByteArray &p = *tipo(l, "P00IM");
             campo(p, 5, 3, "029");
         },
         {"148 GRV", "099 GRV"},
         "148",
         "29 P00IM"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(hallazgos(escritor.declaracion(), c.cambio), c.esperado);
        // The description belongs to the run of the line above, so the two checks cannot change
        // places.
        EXPECT_TRUE(descripcion(QLatin1String(c.codigo)).endsWith(QLatin1String(c.texto)))
            << descripcion(QLatin1String(c.codigo)).toStdString();
    }
}

TEST_F(Hallazgos, OfTheRulesOnTheTaxpayerAndTheReturn)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(colObjetosMEM &)> datos;
        std::function<void(Lineas &)> cambio;
        QStringList esperado;
    };
    // The returned function is called later, from the table, so the names and the value are copied
    // into it; references to the parameters would be dangling by then.
    auto poner = [&](const char *o, const char *p, const qv::Variant &v) {
        return [=, this](colObjetosMEM &d) { escritor.poner(d, o, p, v); };
    };
    // The step on the objects acts before the return is written, the step on the lines after it.
    // In the first case 12345678 leaves 14 when divided by 23, which calls for the letter Z, so
    // the A is wrong.
    const Caso casos[] = {
        {"a wrong NIF", poner("DECLARANTE", "NIF", QStringLiteral("12345678A")), {}, {"010 GRV", "099 GRV"}},
        {"a person of two words",
         poner("DECLARANTE", "NOMBRE", QStringLiteral("GARCIA ANA")),
         {},
         {"012 GRV", "099 GRV"}},
        {"a foreigner of one word",
         [&](colObjetosMEM &d) {
             // With an X number one word is too few and two are enough, while "GARCIA ANA" under
             // the fixture's own NIF is refused with 012.
             escritor.poner(d, "DECLARANTE", "NIF", QStringLiteral("X1234567L"));
             escritor.poner(d, "DECLARANTE", "NOMBRE", QStringLiteral("SMITH"));
         },
         {},
         {"013 GRV", "099 GRV"}},
        {"a foreigner of two words",
         [&](colObjetosMEM &d) {
             escritor.poner(d, "DECLARANTE", "NIF", QStringLiteral("X1234567L"));
             escritor.poner(d, "DECLARANTE", "NOMBRE", QStringLiteral("JOHN SMITH"));
         },
         {},
         {"098 MEN"}},
        {"a company", poner("DECLARANTE", "NIF", QStringLiteral("A58818501")), {}, {"010 GRV", "099 GRV"}},
        {"a joint ownership of one word",
         [&](colObjetosMEM &d) {
             // The same digits after an A were refused as a company; after an E they pass, and the
             // name may be a single word.
             escritor.poner(d, "DECLARANTE", "NIF", QStringLiteral("E58818501"));
             escritor.poner(d, "DECLARANTE", "NOMBRE", QStringLiteral("HERMANOS"));
         },
         {},
         {"098 MEN"}},
        {"two mandatory values empty",
         [&](colObjetosMEM &d) {
             // Each empty value has its own 095, but the return is closed by one 099.
             escritor.poner(d, "DECLARANTE", "CP", QString());
             escritor.poner(d, "DECLARANTE", "MUNICIPIO", QString());
         },
         {},
         {"095 GRV", "095 GRV", "099 GRV"}},
        {"a wrong account",
         [&](colObjetosMEM &d) {
             // The account set by cuenta passes by itself, as the next case shows, so DC has to be
             // spoilt after that call and not before.
             escritor.cuenta(d, QStringLiteral("2095"), QStringLiteral("0001"), QStringLiteral("1234567890"));
             escritor.poner(d, "DECLARANTE", "DC", QStringLiteral("00"));
         },
         {},
         {"025 GRV", "099 GRV"}},
        {"a right account",
         [&](colObjetosMEM &d) {
             escritor.cuenta(d, QStringLiteral("2095"), QStringLiteral("0001"), QStringLiteral("1234567890"));
         },
         {},
         {"098 MEN"}},
        {"another form", poner("OTROS", "MODELO", QStringLiteral("848")), {}, {"005 GRV", "099 GRV"}},
        {"a fifth period", poner("DEC847", "PERIODO", QStringLiteral("5T")), {}, {"006 GRV", "099 GRV"}},
        {"a reference year not two years back",
         {},
         [](Lineas &l) { campo(*tipo(l, "P00FE"), 8, 10, "0000002004"); },
         {"121 GRV", "099 GRV"}},
        {"day 32", poner("OTROS", "DIA", QStringLiteral("32")), {}, {"028 AVI", "098 MEN"}},
        {"no day", poner("OTROS", "DIA", QString()), {}, {"028 AVI", "026 AVI", "098 MEN"}},
        {"no place", poner("OTROS", "LOCALIDAD", QString()), {}, {"026 AVI", "098 MEN"}},
        {"a percentage below its minimum", {}, [](Lineas &l) { l.append("P00P2031019.99"); }, {"122 GRV", "099 GRV"}},
    };
    // Warnings (AVI) do not refuse a return: a wrong day or a missing place still ends in 098 MEN.
    // A missing day gives two warnings, for the day and for the empty value.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        colObjetosMEM d = escritor.declaracion();
        if (c.datos)
            c.datos(d);
        EXPECT_EQ(hallazgos(d, c.cambio), c.esperado);
    }
    // A finding's detail follows the message directly.
    hallazgos(escritor.declaracion(), [](Lineas &l) { campo(*tipo(l, "R01"), 12, 9, "12345678A"); });
    // The nine characters from offset 12 of R01 are the NIF, so the text put there comes back as
    // the detail.
    EXPECT_EQ(descripcion(QStringLiteral("010")), "El NIF del declarante no es correcto:12345678A");
}

TEST_F(Hallazgos, OfTheAmountsOfTheBoxes)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(colObjetosMEM &)> datos;
        std::function<void(Lineas &)> cambio;
        QStringList esperado;
        bool booPresentacion = false;
    };
    // The last two cases make the same change to R06 and differ in the kind of run: a deferral is
    // refused with 203 when filing and accepted when printing.
    const Caso casos[] = {
        {"a withholding a cent off its quota",
         {},
         [](Lineas &l) {
             // The value reads as 1500.01. The single cent is enough for 120, so this check gives
             // no tolerance.
             for (QByteArray &p : l)
                 if (p.startsWith("P00IM003"))
                     campo(p, 8, 16, "+000000000150001");
         },
         {"120 GRV", "099 GRV"}},
        {"a deduction without installments",
         [&](colObjetosMEM &d) {
             for (const char *p : {"GP1_RENDIMIENTO", "GP1_RETENCION", "GP4_RENDIMIENTO", "GP5_RENDIMIENTO",
                                   "GP5_RETENCION", "GP10_RECARGO"})
                 escritor.poner(d, "DEC847", p, Currency());
             // The totals are worked out again from the amounts set to zero. Without this the
             // return would also contradict itself, and the case is about 131 alone.
             escritor.calcular(d);
         },
         {},
         {"131 GRV", "099 GRV"}},
        {"a filing run of a total above the limit without bank data",
         [&](colObjetosMEM &d) {
             // Fills one income with 900 million and recalculates, so the amounts agree and what
             // remains to report is the missing bank data.
             escritor.poner(d, "DEC847", "GP4_RENDIMIENTO", Currency::fromUnits(900000000));
             escritor.calcular(d);
         },
         {},
         {"163 GRV", "099 GRV"},
         true},
        {"a filing run with a deferral",
         {},
         [](Lineas &l) { campo(*tipo(l, "R06"), 13, 1, "S"); },
         {"203 GRV", "099 GRV"},
         true},
        {"a printing run with a deferral", {}, [](Lineas &l) { campo(*tipo(l, "R06"), 13, 1, "S"); }, {"098 MEN"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        colObjetosMEM d = escritor.declaracion();
        if (c.datos)
            c.datos(d);
        EXPECT_EQ(hallazgos(d, c.cambio, c.booPresentacion), c.esperado);
    }
    // The case is run again because the entries now held are those of the table's last run. The
    // line changed is box 003, and the detail names box 4.
    hallazgos(escritor.declaracion(), [](Lineas &l) {
        for (QByteArray &p : l)
            if (p.startsWith("P00IM003"))
                campo(p, 8, 16, "+000000000150001");
    });
    EXPECT_EQ(descripcion(QStringLiteral("120")), "Los importes de la declaración no son coherentes.Casilla 4");
}

} // namespace
