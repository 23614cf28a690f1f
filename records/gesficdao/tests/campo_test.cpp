// A field on its own: reading its definition row, its real length and
// positions (in a group too), the file forms of every kind, its value in
// each data shape, its span of a record, and its verification findings.
#include <gtest/gtest.h>

#include "platform/core/codec.h"
#include "platform/testing/messageboxrecorder.h"
#include "records/gesficdao/clsinformeerrores.h"
#include "records/gesficdao/clstabla.h"
#include "records/gesficdao/tests/layoutfixture.h"

using common_testing::boxesOf;
using common_testing::line;
using gesficdao::ClsCampo;
using gesficdao::clsTabla;
using namespace gesficdao_testing;

namespace {

// The title expected on boxes that bring none of their own, such as the unknown type and the
// missing column below.
const QString kTitulo = QStringLiteral("QV06_GesFicDAO_tests");

// A definition row for a field named CAMPO; the columns not set here keep what a new Fila holds,
// and a test changes the ones it is about.
Fila de(const QString &tipo, const QString &longitud, const QString &valDef = QString())
{
    Fila f;
    f.nombre = QStringLiteral("CAMPO");
    f.tipoDato = tipo;
    f.longitud = longitud;
    f.valDef = valDef;
    return f;
}

// The file form of a value by position, with the boxes it brought up.
QString forma(const ClsCampo &c, const QString &valor, QStringList *mostrados = nullptr)
{
    QString out;
    // The value is the single item of an unkeyed collection, so position 1 finds it. The boxes are
    // gathered even when the caller does not ask for them, which keeps them out of the way of the
    // result.
    const QStringList b = boxesOf([&] { out = c.strValorFichero_Col(*valores({valor}), 1); });
    if (mostrados)
        *mostrados = b;
    return out;
}

// Layout is a running position handed from field to field: each call fixes the field's start and
// moves the position past its real length, so the order of the calls is the order in the record.
TEST(RecordField, RealLengthsAndPositionsFollowTheMarksAndTheRows)
{
    // A NE+ field of 5 after a TXT field of 10 takes 11 to 19.
    qint64 lngPosicion = 1;
    ClsCampo texto, marcado;
    ASSERT_TRUE(texto.booAsignarPropiedades(registro(de("TXT", "10")), "F", "T"));
    ASSERT_TRUE(marcado.booAsignarPropiedades(registro(de("NE+", "5")), "F", "T"));
    // The last argument is the row length, which counts just for a field of a group; a plain field
    // passes false and 0.
    EXPECT_TRUE(texto.booAgregar_LngIni_Campos(false, lngPosicion, 0));
    EXPECT_TRUE(marcado.booAgregar_LngIni_Campos(false, lngPosicion, 0));
    EXPECT_EQ(marcado.lngPosicionInicial(0), 11);
    // The end is exclusive: 11 + 9 = 20 is where the next field would start, while the last
    // character of this one is at 19.
    EXPECT_EQ(marcado.lngPosicionFinal(0), 20);
    // Five digits and four marks: the three characters before the digits and the one after them
    // are not part of LONGITUD.
    EXPECT_EQ(marcado.lngLongRealCampo(), 9);
    EXPECT_EQ(lngPosicion, 20);
    // A plain field ignores the row.
    for (qint32 fila : {0, 1, 7})
        EXPECT_EQ(marcado.lngPosicionInicial(fila), 11) << fila;

    // A group of 3 rows of fields of 3 and 4 characters starting at 10.
    clsTabla grupo;
    Fila apertura;
    apertura.nombre = "g";
    // In an opening row these two columns change their meaning: 3 is the number of rows and 2 the
    // number of field rows to come.
    apertura.tipoDato = "3";
    apertura.longitud = "2";
    ASSERT_TRUE(grupo.AsignarPropiedades(registro(apertura)));
    // The name was given in lower case and is kept in upper case.
    EXPECT_EQ(grupo.strNombre(), "G");
    Fila a = de("TXT", "3"), b = de("NUM", "4");
    a.nombre = "A";
    b.nombre = "B";
    EXPECT_TRUE(grupo.AgregarCampo(registro(a), "F", "T"));
    EXPECT_TRUE(grupo.AgregarCampo(registro(b), "F", "T"));
    // The count started at 2 and each field taken lowered it by one; at 0 the group is complete.
    EXPECT_EQ(grupo.intCamposEsperados, 0);
    lngPosicion = 10;
    EXPECT_TRUE(grupo.booAgregar_LngIni_Campos(lngPosicion));
    // The position moves past the three rows, not just the first: 10 + 3 * 7 = 31.
    EXPECT_EQ(lngPosicion, 31);
    EXPECT_EQ(grupo.lngLongitudFila(), 7);
    EXPECT_EQ(grupo.lngLongRealTabla(), 21);
    for (qint32 fila = 1; fila <= 3; ++fila) {
        // Field A starts at 10, 17 and 24, and field B three characters later, at 13, 20 and 27.
        EXPECT_EQ(grupo.Item("A").lngPosicionInicial(fila), 10 + 7 * (fila - 1));
        EXPECT_EQ(grupo.Item("B").lngPosicionInicial(fila), 13 + 7 * (fila - 1));
    }
    // Row 0 of a group's field is refused, for the start and the end alike.
    const QString falta =
        line("Posición Inicial", 64, "Debe especificar el número de la fila del campo que desea recuperar.");
    // Both start at -1 so that the 0 checked afterwards is known to come from the refused call.
    qint64 inicio = -1, fin = -1;
    EXPECT_EQ(boxesOf([&] { inicio = grupo.Item("A").lngPosicionInicial(0); }), QStringList{falta});
    EXPECT_EQ(boxesOf([&] { fin = grupo.Item("A").lngPosicionFinal(0); }), QStringList{falta});
    EXPECT_EQ(inicio, 0);
    EXPECT_EQ(fin, 0);

    // A group's field given a row length of 0.
    ClsCampo suelto;
    ASSERT_TRUE(suelto.booAsignarPropiedades(registro(de("TXT", "2")), "F", "T"));
    lngPosicion = 5;
    bool booBien = true;
    // A group's field needs a row length to find its later rows, so 0 is reported and the call
    // returns false. The position still moves by the field's two characters, from 5 to 7, so a
    // caller must look at the result and not at the position.
    EXPECT_EQ(boxesOf([&] { booBien = suelto.booAgregar_LngIni_Campos(true, lngPosicion, 0); }),
              QStringList{line("Establecer posiciones iniciales", 64,
                               "La longitud de la fila no puede ser 0 en un campo de una tabla.")});
    EXPECT_FALSE(booBien);
    EXPECT_EQ(lngPosicion, 7);
}

// One table holds the real length and the neutral default of each type code; its order matters
// too, since it is later compared with the list the class gives.
TEST(RecordField, TheFourteenTypeCodesHaveTheirMarksAndNeutralDefaults)
{
    struct Caso
    {
        const char *codigo;
        qint32 real;
        const char *defecto;
    };
    // LONGITUD 9, no stored default.
    const Caso casos[] = {
        {"TXT", 9, "         "},       {"NUM", 9, "000000000"},       {"NUM+-", 9, "+00000000"},
        {"DEC3+-", 9, "+0000.000"},    {"DEC3", 9, "00000.000"},      {"INE+", 13, "*\\+000000000#"},
        {"NE+", 13, "*@+000000000#"},  {"NNE+", 13, "*&+000000000#"}, {"NE+-", 12, "*@+00000000#"},
        {"NNE+-", 12, "*&+00000000#"}, {"CENT+-", 9, "+00000000"},    {"CENT", 9, "000000000"},
        {"CENT3+-", 9, "+00000000"},   {"CENT3", 9, "000000000"},
    };
    // Records from here on, so that a box brought up by any of the codes in the loop makes the
    // count below fail.
    qv::testing::MessageBoxRecorder recorder;
    QStringList codigos;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto f = campo(de(c.codigo, "9"));
        // With LONGITUD 9 the signs, points and decimals are inside the nine characters. The
        // marked types add to it: four characters for NE+, whose fixed plus sign is a mark, but
        // three for NE+-, whose sign is one of the nine.
        EXPECT_EQ(f->lngLongRealCampo(), c.real);
        EXPECT_EQ(f->strValorFichero_ValDefect(), c.defecto);
        // FILLER stands for the neutral default too.
        EXPECT_EQ(campo(de(c.codigo, "9", "filler"))->strValorFichero_ValDefect(), c.defecto);
        codigos << c.codigo;
    }
    EXPECT_EQ(recorder.count(), 0);

    // The list of types replaces what the collection held.
    qv::Collection lista = *valores({"a", "b", "c"});
    ClsCampo().ObtenerListaTipos(lista);
    // Compared as a whole and in order, so a new type code needs its row in the table at the same
    // place as in the class. The three items put in beforehand must be gone.
    EXPECT_EQ(textos(lista), codigos);

    // The code is read trimmed and in upper case.
    EXPECT_EQ(campo(de(" ne+ ", "5"))->strValorFichero_ValDefect(), "*@+00000#");

    // A code outside the table is a text field without marks, after its box
    // each time its kind is needed.
    const auto desconocido = campo(de("DEC2", "4"));
    EXPECT_EQ(desconocido->lngLongRealCampo(), 4);
    QStringList mostrados;
    EXPECT_EQ(forma(*desconocido, "ab", &mostrados), "ab  ");
    EXPECT_EQ(mostrados, QStringList{line(kTitulo, 0, "Tipo de campo desconocido 'DEC2'")});
    qv::Collection errores;
    EXPECT_EQ(boxesOf([&] { desconocido->booVerificarRegistro(u"xyzw", 0, errores, nullptr); }),
              QStringList{line(kTitulo, 0, "Tipo de campo desconocido 'DEC2'")});
    // Checked as text, any content will do: the box is shown, but nothing is added to the
    // findings.
    EXPECT_TRUE(errores.isEmpty());
}

// The minimum is what the sign, the point and the decimals take by themselves. For DEC3+- that is
// 1 + 1 + 3 = 5, and for CENT+- a sign and two digits, 3. The marks of NE+- lie outside LONGITUD,
// so its minimum is the sign alone.
TEST(RecordField, AFieldShorterThanItsSignPointAndDecimalsIsRefused)
{
    struct Caso
    {
        const char *codigo;
        int minima;
        const char *vacio; // the file form of the empty value at the minimum
    };
    const Caso casos[] = {
        {"DEC3+-", 5, "+.000"}, {"DEC3", 4, ".000"},    {"CENT+-", 3, "+00"}, {"CENT", 2, "00"},
        {"CENT3", 3, "000"},    {"CENT3+-", 4, "+000"}, {"NUM+-", 1, "+"},    {"NE+-", 1, "*@+#"},
        {"NNE+-", 1, "*&+#"},   {"NUM", 0, ""},         {"TXT", 0, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // At its minimum the field loads, and every file form has its length.
        ClsCampo f;
        // Starts as the opposite of what is expected, so that a call that never assigns it cannot
        // pass.
        bool booBien = false;
        EXPECT_EQ(boxesOf([&] {
                      booBien = f.booAsignarPropiedades(registro(de(c.codigo, QString::number(c.minima))), "R01",
                                                        "MI_FORMATO_ENTRADA");
                  }),
                  QStringList());
        EXPECT_TRUE(booBien);
        qint64 lngPosicion = 1;
        f.booAgregar_LngIni_Campos(false, lngPosicion, 0);
        EXPECT_EQ(f.strValorFichero_ValDefect(), c.vacio);
        QStringList mostrados;
        EXPECT_EQ(forma(f, "", &mostrados), c.vacio);
        // Just the length is checked for a value of 1, because at the minimum there may be no room
        // for it: DEC3 of 4 is a point and three decimals without a whole digit. Whatever is
        // written must still fill the field exactly.
        EXPECT_EQ(forma(f, "1", &mostrados).size(), f.lngLongRealCampo());
        // The bar stands right behind the field, so a file form one character too long or too
        // short would overwrite it or leave a hash before it.
        QString strRegistro = QStringLiteral("#").repeated(f.lngLongRealCampo()) + u'|';
        boxesOf([&] { f.BooAsignarValor(strRegistro, qv::Variant(QString()), 0); });
        EXPECT_EQ(strRegistro, QString::fromLatin1(c.vacio) + u'|');
        // Below 0 the row would fail for its range and not for its minimum, which is another
        // message.
        if (c.minima == 0)
            continue;

        // One below, the row fails with its box and the field holds nothing.
        ClsCampo corto;
        booBien = true;
        EXPECT_EQ(boxesOf([&] {
                      // For DEC3+- this is a LONGITUD of 4, refused with a text that names 4, the
                      // minimum of 5 and the type.
                      booBien = corto.booAsignarPropiedades(registro(de(c.codigo, QString::number(c.minima - 1))),
                                                            "R01", "MI_FORMATO_ENTRADA");
                  }),
                  QStringList{line("Asignar Propiedades", 64,
                                   QStringLiteral("El valor '%1' de la columna 'LONGITUD' es menor que %2, la longitud "
                                                  "mínima de un campo de tipo '%3'.")
                                       .arg(c.minima - 1)
                                       .arg(c.minima)
                                       .arg(c.codigo))});
        EXPECT_FALSE(booBien);
        EXPECT_EQ(corto.intLongCampo(), 0);
    }
}

// Covers how the columns are cleaned, which texts count as a number and what remains of a field
// whose row fails.
TEST(RecordField, TheDefinitionRowIsReadTrimmedWithNumbersInTheirRanges)
{
    qv::testing::MessageBoxRecorder recorder;
    Fila f = de("TXT", "5", "  abc ");
    f.nombre = " importe ";
    f.objeto = " dec847";
    f.propiedad = "cuota ";
    f.visor = " filler, ";
    f.defineReg = " s";
    f.obligatorio = "S ";
    f.descripcion = " Cuota ";
    const auto c = campo(f);
    // Names and codes come back without their outer blanks and in upper case, the default
    // included; the description alone keeps its blanks and its case.
    EXPECT_EQ(QStringList({c->strNombreCampo(), c->strCampoCiego(), c->strObjeto(), c->strPropiedad(),
                           c->strTipoVisor(), c->strCampoDescripcion()}),
              (QStringList{"IMPORTE", "ABC", "DEC847", "CUOTA", "FILLER,", " Cuota "}));
    // The flag was given as a lower case s with a blank before it, and the next one with a blank
    // after it; both still count as set.
    EXPECT_TRUE(c->booDefineTipo());
    EXPECT_TRUE(c->booObligatorio());

    struct Numero
    {
        const char *texto;
        qint32 contador;
        qint16 longitud;
    };
    // Halves go to the even number, so 7.5 gives 8 but 6.5 gives 6. A text that is no number
    // counts as 0 without a box, and 1e3 is such a text, not 1000. The last row is the highest
    // LONGITUD there is.
    const Numero numeros[] = {
        {"7", 7, 7},
        {" 12 ", 12, 12},
        {"7.5", 8, 8},
        {"6.5", 6, 6},
        {"+3", 3, 3},
        {"X1", 0, 0},
        {"", 0, 0},
        {"abc", 0, 0},
        {"1e3", 0, 0},
        {"-0.4", 0, 0},
        {"32767", 32767, 32767},
    };
    for (const Numero &n : numeros) {
        // The same text goes into LONGITUD and CONTADOR, as both follow the same reading rules and
        // differ in their maximum.
        Fila g = de("TXT", n.texto);
        g.contador = n.texto;
        const auto d = campo(g);
        EXPECT_EQ(d->lngContador(), n.contador) << n.texto;
        EXPECT_EQ(d->intLongCampo(), n.longitud) << n.texto;
    }
    EXPECT_EQ(recorder.count(), 0);
    // A TXT field of no length takes nothing; a NE+ field only its marks.
    EXPECT_EQ(campo(de("TXT", "x"))->lngLongRealCampo(), 0);
    EXPECT_EQ(campo(de("NE+", ""))->lngLongRealCampo(), 4);

    // Beyond the range, or below 0: the row fails with its box.
    struct Fuera
    {
        const char *columna;
        const char *texto;
        const char *maximo;
    };
    // Twenty nines do not fit 64 bits, so that row also shows that the reading does not wrap
    // around into an acceptable number. The others lie one past a limit or below 0.
    const Fuera fuera[] = {
        {"LONGITUD", "32768", "32767"},
        {"LONGITUD", "-1", "32767"},
        {"LONGITUD", "99999999999999999999", "32767"},
        {"CONTADOR", "-3", "2147483647"},
        {"CONTADOR", "2147483648", "2147483647"},
    };
    for (const Fuera &x : fuera) {
        SCOPED_TRACE(std::string(x.columna) + " " + x.texto);
        Fila g = de("NUM", "3");
        (QString(x.columna) == "LONGITUD" ? g.longitud : g.contador) = x.texto;
        ClsCampo d;
        bool booBien = true;
        EXPECT_EQ(
            boxesOf([&] { booBien = d.booAsignarPropiedades(registro(g), "R01", "MI_FORMATO_ENTRADA"); }),
            QStringList{line("Asignar Propiedades", 64,
                             QStringLiteral("El valor '%1' de la columna '%2' está fuera del intervalo de 0 a %3.")
                                 .arg(x.texto, x.columna, x.maximo))});
        EXPECT_FALSE(booBien);
        // LONGITUD is stored before CONTADOR is read: when the counter fails, the length of 3 is
        // already in the field. A field whose row failed is therefore not necessarily blank, and
        // the false result is what tells the caller to drop it.
        EXPECT_EQ(d.intLongCampo(), QString(x.columna) == "LONGITUD" ? 0 : 3);
        EXPECT_EQ(d.lngContador(), 0);
    }

    // A missing column is told and counts as empty; the row still loads.
    RegistroBAS sinVisor = registro(de("NUM", "3"));
    // The column is taken out of the row altogether, which is not the same as a column that is
    // there and empty: that one brings up no box.
    sinVisor.remove(QStringLiteral("TIPO_VISOR"));
    ClsCampo e;
    bool booBien = false;
    EXPECT_EQ(boxesOf([&] { booBien = e.booAsignarPropiedades(sinVisor, "R01", "MI_FORMATO_ENTRADA"); }),
              QStringList{line(kTitulo, 64,
                               "No se pudo recuperar la propiedad 'TIPO_VISOR' del formato 'R01' de la tabla "
                               "'MI_FORMATO_ENTRADA'.")});
    EXPECT_TRUE(booBien);
    EXPECT_EQ(e.strTipoVisor(), "");
}

// Each case goes through the by-position call, as the conversion to the file form is what matters
// here. A value that cannot be converted gives the type's neutral form and one box.
TEST(RecordField, ValuesTakeTheFileFormOfTheirKind)
{
    struct Caso
    {
        const char *tipo;
        const char *longitud;
        QString valor;
        const char *forma;
        const char *motivo; // the box's text before the value, or none
    };
    // These are the openings of the messages; the value and an ending that depends on the type are
    // joined to them further down.
    const char *noNumerico = "Intenta asignar un valor no numérico '";
    const char *conSigno = "Intenta asignar un valor no numérico con signo '";
    const char *decimales = "Intenta asignar un valor no numérico con 3 decimales '";
    const char *incorrecto = "Intenta asignar un valor incorrecto '";
    // A number too long for its field is refused, not cut: 123456 in five digits gives zeros,
    // while a text is cut to its first characters. DEC3+- of 9 has room for four whole digits, so
    // 12345.1 fails; 1.2340 passes because its fourth decimal is 0. CENT stores hundredths, 12.5
    // as 1250, and 1234567.5 would need nine digits where there are eight. CENT3 stores
    // thousandths, 1.5 as 1500. Outer blanks are dropped for NUM but refused for DEC3+-, and an
    // empty value is zeros without a box.
    const Caso casos[] = {
        {"NUM", "5", "12", "00012", nullptr},
        {"NUM", "5", "", "00000", nullptr},
        {"NUM", "5", "007", "00007", nullptr},
        {"NUM", "5", " 12 ", "00012", nullptr},
        {"NUM", "5", "123456", "00000", noNumerico},
        {"NUM", "5", "12.5", "00000", noNumerico},
        {"NUM", "5", "1 2", "00000", noNumerico},
        {"NUM+-", "5", "12", "+0012", nullptr},
        {"NUM+-", "5", "-12", "-0012", nullptr},
        {"NUM+-", "5", "", "+0000", nullptr},
        {"NUM+-", "5", "+", "+0000", conSigno},
        {"NUM+-", "5", "1-2", "+0000", conSigno},
        {"NE+", "5", "12", "*@+00012#", nullptr},
        {"NE+", "5", "*@+00012#", "*@+00000#", noNumerico},
        {"NE+-", "5", "-3", "*@-0003#", nullptr},
        {"DEC3+-", "9", "12.5", "+0012.500", nullptr},
        {"DEC3+-", "9", "-0.25", "-0000.250", nullptr},
        {"DEC3+-", "9", "1.2340", "+0001.234", nullptr},
        {"DEC3+-", "9", "12,5", "+0000.000", decimales},
        {"DEC3+-", "9", "1.2345", "+0000.000", decimales},
        {"DEC3+-", "9", "12345.1", "+0000.000", decimales},
        {"DEC3+-", "9", " 1.5", "+0000.000", decimales},
        {"DEC3", "8", "+12.5", "0012.500", nullptr},
        {"DEC3", "8", "-1", "0000.000", decimales},
        {"CENT", "8", "12.5", "00001250", nullptr},
        {"CENT", "8", "1234567.5", "00000000", incorrecto},
        {"CENT+-", "8", "-12.5", "-0001250", nullptr},
        {"CENT3", "8", "1.5", "00001500", nullptr},
        {"CENT3+-", "9", "", "+00000000", nullptr},
        {"TXT", "5", " ab ", "ab   ", nullptr},
        {"TXT", "5", "abcdefg", "abcde", nullptr},
        {"TXT", "5", "a\tb\r\n", "ab   ", nullptr},
        {"TXT", "5", "Ab", "Ab   ", nullptr},
    };
    for (const Caso &c : casos) {
        // Names the type, the length and the value in a failure, since many cases share a type.
        SCOPED_TRACE(QStringLiteral("%1(%2) '%3'").arg(c.tipo, c.longitud, c.valor).toStdString());
        QStringList mostrados;
        EXPECT_EQ(forma(*campo(de(c.tipo, c.longitud)), c.valor, &mostrados), c.forma);
        // A null reason means that the conversion has to be silent, so the list of boxes must be
        // empty.
        if (!c.motivo) {
            EXPECT_EQ(mostrados, QStringList());
            continue;
        }
        // The texts are compared as QString, by content and not by pointer. The amounts in
        // hundredths have an ending of their own.
        const QString tail =
            QString(c.motivo) == incorrecto ? "' en el campo 'CAMPO'" : "' en un campo numérico 'CAMPO'";
        EXPECT_EQ(mostrados, QStringList{line("Formatear Valor Fichero", 64, c.motivo + c.valor + tail)});
    }
}

// Converting comes before padding and cutting, so the width counted in characters is also the
// width in bytes of the file. The emoji literal is split before its b because b is a hexadecimal
// digit and would otherwise be read as part of the last escape.
TEST(RecordField, ValuesAreBroughtToTheFilesCodePageBeforeTheyAreFitted)
{
    const auto f = campo(de("TXT", "5"));
    // One "?" for a character beyond the page, a pair of surrogates too.
    const QString emoji = forma(*f, QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                      "b"));
    // The emoji is two UTF-16 units but one question mark, so three characters are used and two
    // blanks fill the field.
    EXPECT_EQ(emoji, "a?b  ");
    // Five characters give five bytes, which keeps the fields behind this one in their place.
    EXPECT_EQ(qv::codec::toAnsi(emoji), QByteArray("a?b  "));
    // A letter and its combining accent are one character of the page.
    const QString compuesto = forma(*f, QString::fromUtf8("e\xCC\x81"));
    EXPECT_EQ(compuesto, QString::fromUtf8("\xC3\xA9    "));
    // The composed letter is the single byte E9; left as two characters it would have taken one
    // blank fewer.
    EXPECT_EQ(qv::codec::toAnsi(compuesto), QByteArray("\xE9    "));
    // The euro sign is beyond Latin-1 but in the code page, so it has to come back unchanged and
    // not as a question mark.
    EXPECT_EQ(forma(*f, QString::fromUtf8("€ñ")), QString::fromUtf8("€ñ   "));
}

// The same field is asked for its value through each shape of data: by counter, by object and
// property, by name and by position. The value stored under each key differs, so a result shows
// which one was used, and 7 is the default.
TEST(RecordField, AFieldFindsItsValueInEachDataShapeOrTakesItsDefault)
{
    Fila f = de("NUM", "3", "7");
    // The counter becomes part of the key: a field with counter 4 looks for the item K_4.
    f.contador = "4";
    f.objeto = "DEC847";
    f.propiedad = "CUOTA";
    const auto c = campo(f);
    auto mac = valores({"K_4=12"}, true);
    // This shape has two levels: objects by name and, in each of them, its properties by name.
    auto mao = qv::newCollection();
    mao->add(valores({"CUOTA=5"}, true), "DEC847");
    auto fila = valores({"CAMPO=9"}, true);
    qv::testing::MessageBoxRecorder recorder;
    EXPECT_EQ(c->strValorFichero_PorContador(*mac), "012");
    EXPECT_EQ(c->strValorFichero_PorObjetoyPropiedad(*mao), "005");
    EXPECT_EQ(c->strValorFichero_PorNombre(*fila), "009");
    EXPECT_EQ(c->strValorFichero_Col(*valores({"1", "2"}), 2), "002");
    EXPECT_EQ(c->strValorFichero_Col(*valores({"1"}), 2), "007"); // a missing position, silently
    // A collection without items stands for a row that the data lacks, so a field that is not
    // obligatory takes its default without a box.
    EXPECT_EQ(c->strValorFichero_PorNombre(qv::Collection()), "007");
    EXPECT_EQ(c->strValorFichero_ValDefect(), "007");
    // None of the lookups so far may have shown a box, the missing position and the empty row
    // included.
    EXPECT_EQ(recorder.count(), 0);

    // A missing key: only the not-found box, and the default.
    QString out;
    EXPECT_EQ(boxesOf([&] { out = c->strValorFichero_PorContador(*valores({"K_5=1"}, true)); }),
              QStringList{line("Valor Fichero", 64, "No se encuentra el contador '4' en el objeto 'DEC847'.")});
    // The default goes through the same conversion as a value, so 7 is filled up to three digits.
    EXPECT_EQ(out, "007");
    // A counter of 0 takes the default without looking.
    Fila sinContador = f;
    // The field is made obligatory and loses its default, which would be reported on the other
    // paths; with a counter of 0 not even that brings up a box, and the neutral zeros are written.
    sinContador.contador = "0";
    sinContador.obligatorio = "S";
    sinContador.valDef = "";
    EXPECT_EQ(boxesOf([&] { out = campo(sinContador)->strValorFichero_PorContador(qv::Collection()); }), QStringList());
    EXPECT_EQ(out, "000");

    // An obligatory field whose property holds nothing: the obligation box,
    // then the not-found one.
    Fila obligatorio = f;
    obligatorio.obligatorio = "S";
    // The object and the property exist here and just the value is empty, which for an obligatory
    // field counts the same as not finding it.
    auto vacio = qv::newCollection();
    vacio->add(valores({"CUOTA="}, true), "DEC847");
    EXPECT_EQ(boxesOf([&] { out = campo(obligatorio)->strValorFichero_PorObjetoyPropiedad(*vacio); }),
              (QStringList{line("Carga Maestro", 64, "El campo CAMPOes obligatorio. No tiene valor"),
                           line("Valor Fichero", 64, "No se encuentra la propiedad 'CUOTA' en el objeto 'DEC847'.")}));
    // The obligation is reported but does not leave the field empty: the default is still written.
    EXPECT_EQ(out, "007");
    // A missing object: its failure, then the not-found box.
    EXPECT_EQ(boxesOf([&] { out = c->strValorFichero_PorObjetoyPropiedad(qv::Collection()); }),
              (QStringList{line("Valor Fichero", 64, "Llamada a procedimiento o argumento no válidos"),
                           line("Valor Fichero", 64, "No se encuentra la propiedad 'CUOTA' en el objeto 'DEC847'.")}));
    // An empty row of a group gives defaults; only an obligatory field
    // without a default says so.
    Fila sinDefecto = obligatorio;
    sinDefecto.tipoDato = "TXT";
    sinDefecto.valDef = "";
    EXPECT_EQ(boxesOf([&] { out = campo(sinDefecto)->strValorFichero_PorNombre(qv::Collection()); }),
              (QStringList{line("Carga Maestro", 64, "El campo CAMPOes obligatorio. No tiene valor"),
                           line("Valor Fichero", 64, "No se encuentra el Campo 'CAMPO' en el objeto 'DEC847'.")}));
    // Without a default a text field is filled with blanks, as many as its length.
    EXPECT_EQ(out, "   ");
    // Values that are not texts are written as the language writes them.
    auto numeros = qv::newCollection();
    numeros->add(qv::Currency::fromUnits(975), "K_4");
    EXPECT_EQ(c->strValorFichero_PorContador(*numeros), "975");
    auto nulo = qv::newCollection();
    // The item is found, but Null cannot be turned into a text. That failure is shown first, then
    // the value counts as not found and the default is taken.
    nulo->add(qv::Variant::null(), "K_4");
    EXPECT_EQ(boxesOf([&] { out = c->strValorFichero_PorContador(*nulo); }),
              (QStringList{line("Valor Fichero", 64, "Uso no válido de Null"),
                           line("Valor Fichero", 64, "No se encuentra el contador '4' en el objeto 'DEC847'.")}));
    EXPECT_EQ(out, "007");
}

// The field takes positions 11 to 15, counted from 1, and the records end after, inside or before
// it.
TEST(RecordField, ExtractionAndAssignmentWorkOnShortRecords)
{
    const auto c = campo(de("NUM", "5"), 11);
    // The digits begin at position 11, so each one shows how far into the field it lies.
    const QString veinte = "abcdefghij0123456789";
    EXPECT_EQ(c->strExtraerValor(veinte, 0), "01234");
    // A record of 13 characters holds three of the field's five, and these are given without
    // padding.
    EXPECT_EQ(c->strExtraerValor(u"abcdefghij012", 0), "012");
    // A record that ends right before the field gives the empty text, not a failure.
    EXPECT_EQ(c->strExtraerValor(u"abcdefghij", 0), "");

    QString rec = veinte;
    EXPECT_TRUE(c->BooAsignarValor(rec, "42", 0));
    // Five characters are replaced by five, so what stands behind the field, 56789, keeps its
    // position.
    EXPECT_EQ(rec, "abcdefghij0004256789");
    // A record that ends before the field gets the file form where it ends.
    rec = "abc";
    EXPECT_TRUE(c->BooAsignarValor(rec, "7", 0));
    // The gap up to position 11 is not filled: the five digits follow the c directly and lie at 4
    // to 8. Whoever builds a record this way has to assign its fields in order.
    EXPECT_EQ(rec, "abc00007");
    rec = "abcdefghij01";
    EXPECT_TRUE(c->BooAsignarValor(rec, "7", 0));
    // The record ends inside the field, and the two characters already there are replaced along
    // with the missing ones.
    EXPECT_EQ(rec, "abcdefghij00007");

    // Row 0 of a group's field: refused, the record unchanged.
    ClsCampo enGrupo;
    ASSERT_TRUE(enGrupo.booAsignarPropiedades(registro(de("NUM", "2")), "F", "T"));
    qint64 lngPosicion = 3;
    // The first row starts at 3 and rows are two characters long, so row 2 lies at 3 + 2 = 5 and
    // takes positions 5 and 6.
    enGrupo.booAgregar_LngIni_Campos(true, lngPosicion, 2);
    rec = veinte;
    bool booBien = true;
    // Two boxes come from one call: the start is refused and given as 0, and the assignment then
    // fails because 0 is no position.
    EXPECT_EQ(boxesOf([&] { booBien = enGrupo.BooAsignarValor(rec, "1", 0); }),
              (QStringList{
                  line("Posición Inicial", 64, "Debe especificar el número de la fila del campo que desea recuperar."),
                  line("Asignar Valor", 64, "Llamada a procedimiento o argumento no válidos")}));
    EXPECT_FALSE(booBien);
    EXPECT_EQ(rec, veinte);
    EXPECT_TRUE(enGrupo.BooAsignarValor(rec, "1", 2));
    // Row 2 held the letters e and f; the rest of the record is as it was.
    EXPECT_EQ(rec, "abcd01ghij0123456789");
    EXPECT_EQ(enGrupo.strExtraerValor(rec, 2), "01");
}

// The text passed in is a whole record, and the last argument names the shape that the field's
// content is filed into. The content keeps its blanks, as it is what the record holds and not a
// cleaned value.
TEST(RecordField, AFieldFilesItsContentIntoTheSplittingShapes)
{
    Fila f = de("TXT", "3");
    f.nombre = "IMP";
    f.contador = "0";
    f.objeto = "DEC847";
    f.propiedad = "CUOTA";
    const auto c = campo(f);
    qv::testing::MessageBoxRecorder recorder;
    qv::Collection mac;
    // The counter is 0, so there is no key to file the content under; this counts as done and not
    // as a failure.
    EXPECT_TRUE(c->booCargar_Maestro("ab ", 0, mac, "MAC")); // no counter: nothing
    EXPECT_TRUE(mac.isEmpty());
    qv::Collection mao, map;
    EXPECT_TRUE(c->booCargar_Maestro("ab ", 0, mao, "MAO"));
    // The object's collection did not exist in the master; the first property filed for it creates
    // it.
    EXPECT_EQ(mao.item("DEC847").asCollection().item("CUOTA").toString(), "ab ");
    EXPECT_TRUE(c->booCargar_Maestro("ab ", 0, map, "MAP"));
    EXPECT_EQ(textos(map), QStringList{"[DEC847,CUOTA,ab ]"});
    // A shape name that is not known adds nothing and still returns true, so the count stays at 1.
    EXPECT_TRUE(c->booCargar_Maestro("ab ", 0, map, "XYZ"));
    EXPECT_EQ(map.count(), 1);
    EXPECT_EQ(recorder.count(), 0);
    // A property the master holds already.
    bool booBien = true;
    // The same property is filed a second time under the same object: the duplicate key is shown
    // and the call returns false.
    EXPECT_EQ(boxesOf([&] { booBien = c->booCargar_Maestro("ab ", 0, mao, "MAO"); }),
              QStringList{line("Carga Maestro", 64, "Esta clave ya está asociada con un elemento de esta colección")});
    EXPECT_FALSE(booBien);

    qv::Collection pares;
    EXPECT_TRUE(c->booFTO_CamposValoresCOL("ab ", 0, pares));
    // A row other than 0 is added to the name, IMP2 here, so that the rows of a group do not give
    // the same name twice.
    EXPECT_TRUE(c->booFTO_CamposValoresCOL("ab ", 2, pares));
    EXPECT_EQ(textos(pares), (QStringList{"[IMP,ab ]", "[IMP2,ab ]"}));

    // An obligatory field without content adds nothing.
    f.obligatorio = "S";
    const auto o = campo(f, 5);
    qv::Collection lista;
    // The field starts at 5 and the record has three characters, so the content is the empty text.
    EXPECT_EQ(boxesOf([&] { booBien = o->booLlenarColeccion("abc", 0, lista); }),
              QStringList{line("Carga Maestro", 64, "El campo IMPes obligatorio. No tiene valor")});
    EXPECT_FALSE(booBien);
    EXPECT_EQ(boxesOf([&] { booBien = o->booFTO_CamposValoresCOL("abc", 0, lista); }),
              QStringList{line("Carga Maestro Campos Valores", 64, "El campo IMPes obligatorio. No tiene valor")});
    EXPECT_TRUE(lista.isEmpty());
    // Blanks are a value.
    EXPECT_TRUE(o->booLlenarColeccion("abcd   ", 0, lista));
    // Positions 5 to 7 hold three blanks: the field is there, and that is enough for the
    // obligation.
    EXPECT_EQ(textos(lista), QStringList{"   "});
}

// The findings of one field: the texts and the notes as "code:value".
struct Hallazgos
{
    bool resultado;
    QStringList errores;
    QStringList notas;
};

// Checks the record twice, with a report and without, and fails the test when the result or the
// texts differ. A caller can thus leave the report out without changing what is found.
Hallazgos verificar(const ClsCampo &c, const QString &rec, qint32 fila = 0)
{
    gesficdao::clsInformeErrores informe;
    // The report is given the format and the record before the check adds its notes to it.
    informe.Inicializar("F", rec);
    qv::Collection errores;
    Hallazgos h;
    h.resultado = c.booVerificarRegistro(rec, fila, errores, &informe);
    h.errores = textos(errores);
    // After the code and the value come the note's two descriptions, joined by colons; the second
    // is an at sign in the notes expected below.
    for (const auto &n : informe.colNotas)
        h.notas << QString::number(n->lngError) + u':' + n->strValor + u':' + n->strDesCas + u':' + n->strDesEus;
    // Without a report, the same texts and result.
    qv::Collection solo;
    EXPECT_EQ(c.booVerificarRegistro(rec, fila, solo, nullptr), h.resultado);
    EXPECT_EQ(textos(solo), h.errores);
    return h;
}

// One recorder lives through the whole test, because a check with a report may also bring up
// boxes; they are looked at once in the middle and again at the end.
TEST(RecordField, VerificationFindsObligationMarksAndDigitsInThatOrder)
{
    qv::testing::MessageBoxRecorder recorder;
    Fila ne = de("NE+", "5");
    ne.nombre = "CASILLA";
    // The field starts at 3, after the two letters x: its opening marks are at 3 to 5, the digits
    // at 6 to 10 and the closing mark at 11.
    const auto marcado = campo(ne, 3);
    Hallazgos h = verificar(*marcado, "xx*@+00012#");
    EXPECT_TRUE(h.resultado);
    EXPECT_EQ(h.errores, QStringList());

    h = verificar(*marcado, "xx#@+00012#");
    EXPECT_FALSE(h.resultado);
    // The number at the end is where the field starts, marks included, not the position of the
    // wrong character.
    EXPECT_EQ(h.errores, QStringList{"El prefijo de campo no es correcto CASILLA 3"});
    // The note's value is the five digits without the marks, even when the marks are what is
    // wrong.
    EXPECT_EQ(h.notas, QStringList{"3:00012:El prefijo del campo no es correcto:@"});

    h = verificar(*marcado, "xx*@+0001A#");
    EXPECT_EQ(h.errores, QStringList{"Contenido Alfanumerico en un Campo numérico CASILLA 3"});
    EXPECT_EQ(h.notas, QStringList{"2:0001A:Contenido incorrecto en campo numérico:@"});

    h = verificar(*marcado, "xx*@+00012-");
    EXPECT_EQ(h.errores, QStringList{"El sufijo de campo no es correcto CASILLA 3"});

    // Blanks are not digits.
    EXPECT_EQ(verificar(*campo(de("NUM", "3")), "   ").errores,
              QStringList{"Contenido Alfanumerico en un Campo numérico CAMPO 1"});

    // A record that ends before an obligatory field.
    Fila oblig = de("NUM", "3");
    oblig.obligatorio = "S";
    h = verificar(*campo(oblig, 5), "abc");
    // The digits of an empty content are not complained about, so the missing value gives this
    // single finding.
    EXPECT_EQ(h.errores, QStringList{"El campo CAMPOes obligatorio. No tiene valor."});
    EXPECT_EQ(h.notas, QStringList{"1::Falta dato obligatorio:@"});
    ne.obligatorio = "S";
    h = verificar(*campo(ne, 5), "abc");
    // For a marked field the absent marks are findings too, after the obligation: one cause gives
    // three texts. There is none about digits here either.
    EXPECT_EQ(h.errores, (QStringList{"El campo CASILLAes obligatorio. No tiene valor.",
                                      "El prefijo de campo no es correcto CASILLA 5",
                                      "El sufijo de campo no es correcto CASILLA 5"}));

    // Signed whole numbers: a sign and at least one digit.
    EXPECT_EQ(verificar(*campo(de("NUM+-", "1")), "+").errores,
              QStringList{"Contenido Erroneo en un Campo numérico con signoCAMPO 1"});
    // Correcting it, its own default does not fit it either.
    EXPECT_EQ(common_testing::boxes(recorder),
              QStringList{line("Formatear Valor Fichero", 64,
                               "Intenta asignar un valor no numérico con signo '+0' en un campo numérico 'CAMPO'")});
    // The check ran twice but the box came once, so the correction is tried just when there is a
    // report. Clearing lets the last line of the test speak for the checks from here on.
    recorder.clear();
    EXPECT_TRUE(verificar(*campo(de("NUM+-", "3")), "-12").resultado);
    // The sign counts in LONGITUD: three characters are the sign and two digits, between the
    // marks.
    EXPECT_TRUE(verificar(*campo(de("NE+-", "3")), "*@+12#").resultado);

    // An obligatory text of blanks is a value; amounts in hundredths are not
    // checked.
    Fila texto = de("TXT", "3");
    texto.obligatorio = "S";
    EXPECT_TRUE(verificar(*campo(texto), "   ").resultado);
    EXPECT_TRUE(verificar(*campo(de("CENT", "4")), "abcd").resultado);

    // Decimals: the sign, the point at its place, digits.
    const auto conSigno = campo(de("DEC3+-", "9"));
    EXPECT_TRUE(verificar(*conSigno, "+0012.500").resultado);
    // All three have the right nine characters, so it is the content that fails: no sign, a comma
    // for the point, and the point one place too far to the right.
    for (const char *malo : {"00012.500", "+0012,500", "+00125.00"}) {
        h = verificar(*conSigno, malo);
        EXPECT_EQ(h.errores, QStringList{"Contenido Erroneo en un Campo numérico con 3 decimalesCAMPO 1"}) << malo;
        EXPECT_EQ(
            h.notas,
            QStringList{QStringLiteral("2:%1:Contenido incorrecto en campo numérico con 3 decimales:@").arg(malo)});
    }
    const auto sinSigno = campo(de("DEC3", "8"));
    // Without a sign, eight characters are four whole digits, the point and three decimals.
    EXPECT_TRUE(verificar(*sinSigno, "0012.500").resultado);
    // A plus sign is accepted in a value to be written, but a record must not hold it in an
    // unsigned field.
    EXPECT_EQ(verificar(*sinSigno, "+012.500").notas,
              QStringList{"2:+012.500:Contenido incorrecto en campo numérico con 3 decimales sin signo:@"});

    // A field of a group reports the start of its row.
    ClsCampo enGrupo;
    ASSERT_TRUE(enGrupo.booAsignarPropiedades(registro(de("NUM", "2")), "F", "T"));
    // Rows are three characters long and start at 4, so the third lies at 4 + 2 * 3 = 10, which is
    // the position the finding names.
    qint64 lngPosicion = 4;
    enGrupo.booAgregar_LngIni_Campos(true, lngPosicion, 3);
    h = verificar(enGrupo, "xxx...!!!...xx.", 3);
    EXPECT_EQ(h.errores, QStringList{"Contenido Alfanumerico en un Campo numérico CAMPO 10"});
    // Since the recorder was cleared no check has shown a box, the failing ones included.
    EXPECT_EQ(common_testing::boxes(recorder), QStringList());
}

} // namespace
