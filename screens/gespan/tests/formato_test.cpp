// Field formats loaded from their rows: each kind reads its own columns, the
// rest keep their values after creation; flags and numbers read as the
// table's texts are written; the unknown kind, conflicting free text and a
// missing column are told in their boxes.
#include <gtest/gtest.h>

#include "common/testing/boxlines.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "screens/gespan/clsformato.h"

namespace {

using gespan::clsFormato;
using gespan::RegistroBAS;

// A row of the format table: every column, empty unless given.
RegistroBAS fila(std::initializer_list<std::pair<const char *, const char *>> valores)
{
    // The list has to name every column that booCargar may read. The last test shows that a single
    // absent column makes the load return false and raise a box, so a gap here would upset cases
    // that have nothing to do with it.
    static const char *const columnas[] = {"FORMATO",     "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO",
                                           "LONGITUD",    "DECIMALES",        "CEROS_IZQUIERDA",   "CEROS_DERECHA",
                                           "MAYUSCULAS",  "MOSTRAR_CERO",     "PUNTO_COMA",        "CUALQUIER_CARACTER",
                                           "ALFABETICOS", "DIGITOS",          "ESPACIOS",          "OTROS_CARACTERES",
                                           "PROHIBIDOS"};
    RegistroBAS r;
    for (const char *c : columnas) {
        // Starts afresh for each column, so one the test does not give goes in as empty text. When
        // a test gives a column twice the last value wins, and a name missing from the list above
        // is dropped without notice.
        QString v;
        for (const auto &[columna, valor] : valores)
            if (QLatin1String(columna) == QLatin1String(c))
                v = QString::fromUtf8(valor);
        // The value comes first and the column name second, as the key by which the row is read
        // and, in the last test, removed.
        r.add(v, QString::fromLatin1(c));
    }
    return r;
}

// Most objects here also get columns foreign to their kind, with values that differ from those of
// creation, so a loader that read too much would show up as a changed field. The recorder must
// still be empty at the end: foreign columns are passed over without a box.
TEST(Formato, EachKindLoadsItsOwnColumnsAndFixesItsLengths)
{
    qv::testing::MessageBoxRecorder boxes;
    clsFormato importe;
    EXPECT_TRUE(importe.booCargar(fila({{"FORMATO", " importe_2 "},
                                        {"FORMATO_GENERICO", " importe "},
                                        {"SEPARADORES_MILES", "S"},
                                        {"SIGNO", "N"},
                                        {"PUNTO_COMA", "x"},
                                        {"DECIMALES", "4"},
                                        {"MOSTRAR_CERO", "1"},
                                        {"MAYUSCULAS", "S"}})));
    // Names are trimmed and put in upper case on loading, so " importe_2 " is stored as IMPORTE_2.
    EXPECT_EQ(importe.strFormato, "IMPORTE_2");
    EXPECT_EQ(importe.strFormatoGenerico, "IMPORTE");
    EXPECT_TRUE(importe.booSeparadoresMiles);
    EXPECT_FALSE(importe.booSigno);
    EXPECT_TRUE(importe.booPuntoComa);
    // An amount has two decimals whatever its row says; the 4 given above is ignored.
    EXPECT_EQ(importe.lngDecimales, 2);
    // This row leaves LONGITUD empty, which gives an amount the length 21. The next object shows
    // that a given length, 15, takes its place.
    EXPECT_EQ(importe.lngLongitud, 21);
    EXPECT_TRUE(importe.booMostrarCero);
    EXPECT_FALSE(importe.booMayusculas); // not a column of amounts

    clsFormato importe15;
    importe15.booCargar(fila({{"FORMATO", "I"}, {"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", "15"}}));
    EXPECT_EQ(importe15.lngLongitud, 15);

    clsFormato numero;
    numero.booCargar(fila({{"FORMATO", "N"},
                           {"FORMATO_GENERICO", "NUMERO"},
                           {"SIGNO", "True"},
                           {"LONGITUD", "9"},
                           {"DECIMALES", "3"},
                           {"CEROS_IZQUIERDA", "S"}}));
    EXPECT_TRUE(numero.booSigno);
    EXPECT_EQ(numero.lngLongitud, 9);
    EXPECT_EQ(numero.lngDecimales, 3);
    // Left zeros belong to the codes below, so the S given to this number has no effect.
    EXPECT_FALSE(numero.booCerosIZQ);

    clsFormato codigo;
    codigo.booCargar(fila({{"FORMATO", "C"},
                           {"FORMATO_GENERICO", "CODIGO"},
                           {"CEROS_IZQUIERDA", " s "},
                           {"CEROS_DERECHA", "N"},
                           {"LONGITUD", "-5"},
                           {"SIGNO", "N"},
                           {"SEPARADORES_MILES", "S"}}));
    // The flag is trimmed and its case ignored: " s " counts as S.
    EXPECT_TRUE(codigo.booCerosIZQ);
    EXPECT_FALSE(codigo.booCerosDER);
    // The -5 of the row ends as 0, and no box is raised for it.
    EXPECT_EQ(codigo.lngLongitud, 0);
    // The row says N, yet the sign stays true, its value on creation, because a code does not read
    // that column.
    EXPECT_TRUE(codigo.booSigno);
    EXPECT_FALSE(codigo.booSeparadoresMiles);

    clsFormato texto;
    texto.booCargar(fila({{"FORMATO", "T"},
                          {"FORMATO_GENERICO", "TEXTO"},
                          {"LONGITUD", "30"},
                          {"CUALQUIER_CARACTER", "N"},
                          {"DIGITOS", "S"},
                          {"OTROS_CARACTERES", " -/ "},
                          {"PROHIBIDOS", " ;"},
                          {"MAYUSCULAS", "S"}}));
    // Free text takes no length from its row: the 30 is ignored and the field stays 0.
    EXPECT_EQ(texto.lngLongitud, 0);
    // The N matters for the next check, since marking this option would switch the digits off, as
    // the last test shows.
    EXPECT_FALSE(texto.booCualquierCaracter);
    EXPECT_TRUE(texto.booDigitos);
    EXPECT_EQ(texto.strOtrosCaracteres, "-/");
    // Unlike the other characters, which are trimmed from " -/ " to "-/", the forbidden ones keep
    // their blanks, so that a space can itself be forbidden.
    EXPECT_EQ(texto.strProhibidos, " ;");
    EXPECT_TRUE(texto.booMayusculas);

    clsFormato fecha, hora;
    fecha.booCargar(fila({{"FORMATO", "F"}, {"FORMATO_GENERICO", "FECHA"}, {"SIGNO", "N"}, {"LONGITUD", "4"}}));
    hora.booCargar(fila({{"FORMATO", "H"}, {"FORMATO_GENERICO", "HORA"}}));
    // Dates are fixed at 10 characters, even against the 4 of this row, and times at 8.
    EXPECT_EQ(fecha.lngLongitud, 10);
    EXPECT_TRUE(fecha.booSigno);
    EXPECT_EQ(hora.lngLongitud, 8);
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Formato, FlagsReadSOrXOrABooleanOrANumber)
{
    // The whole text has to match: "Si" begins with S and is still false. Numbers count as true
    // when they are not zero, so "-1" is true, and a text that cannot be read, such as "abc", is
    // false without a box.
    const QList<QPair<const char *, bool>> casos = {
        {"x", true},  {" s ", true}, {"1", true},      {"True", true}, {"verdadero", true}, {"-1", true},
        {"n", false}, {"0", false},  {"False", false}, {"", false},    {"Si", false},       {"abc", false},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const auto &[texto, valor] : casos) {
        // A new object for each text keeps one case from leaking into the next. The sign is true
        // on creation, so the false cases pass only if the column was really read.
        clsFormato f;
        f.booCargar(fila({{"FORMATO", "F"}, {"FORMATO_GENERICO", "NUMERO"}, {"SIGNO", texto}}));
        EXPECT_EQ(f.booSigno, valor) << texto;
    }
    EXPECT_EQ(boxes.count(), 0);
}

// The return value separates the cases: a conflict and an unknown kind are told but still return
// true, while a column that cannot be read returns false.
TEST(Formato, ConflictsUnknownKindsAndMissingColumnsAreTold)
{
    qv::testing::MessageBoxRecorder boxes;
    clsFormato conflicto;
    EXPECT_TRUE(conflicto.booCargar(
        fila({{"FORMATO", "libre"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"}, {"DIGITOS", "S"}})));
    // When both are marked the free text wins and the digits are dropped, so the loaded format
    // never holds the conflicting pair.
    EXPECT_TRUE(conflicto.booCualquierCaracter);
    EXPECT_FALSE(conflicto.booDigitos);
    EXPECT_EQ(common_testing::boxes(boxes),
              QStringList{"Cargar Formato | 64 | Error al cargar el formato de pantalla 'LIBRE'\r\nEn un campo del "
                          "tipo 'TEXTO' si ha marcado la opción 'Cualquier Caracter', no puede utilizar ninguna de "
                          "las siguientes opciones: 'Alfabetico', 'Digitos', 'Espacios', 'Otros Caracteres'."});
    boxes.clear();

    clsFormato desconocido;
    EXPECT_TRUE(desconocido.booCargar(
        fila({{"FORMATO", "m"}, {"FORMATO_GENERICO", "moneda"}, {"LONGITUD", "7"}, {"SIGNO", "N"}})));
    // Name and kind are kept even though the kind is unknown, but nothing else is read: the length
    // stays 0 instead of 7 and the sign stays true in spite of the N.
    EXPECT_EQ(desconocido.strFormato, "M");
    EXPECT_EQ(desconocido.strFormatoGenerico, "MONEDA");
    EXPECT_EQ(desconocido.lngLongitud, 0);
    EXPECT_TRUE(desconocido.booSigno);
    EXPECT_EQ(common_testing::boxes(boxes),
              QStringList{"Cargar Formatos | 64 | Formato Genérico desconocido: 'MONEDA'"});
    boxes.clear();

    // A row without the decimals column: that step fails, the others load.
    RegistroBAS corta = fila({{"FORMATO", "N"}, {"FORMATO_GENERICO", "NUMERO"}, {"LONGITUD", "9"}, {"SIGNO", "N"}});
    // Removed afterwards because fila puts in every column, empty or not; leaving DECIMALES out of
    // its arguments would give an empty value, not an absent one.
    corta.remove(QStringLiteral("DECIMALES"));
    clsFormato f;
    // Set by hand so that the check below can tell a field left alone from one reset by the failed
    // step.
    f.lngDecimales = 3;
    EXPECT_FALSE(f.booCargar(corta));
    EXPECT_EQ(f.lngLongitud, 9);
    EXPECT_EQ(f.lngDecimales, 3);
    EXPECT_FALSE(f.booSigno);
    // Stops the test when there is no box, since last() below needs one.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Cargar");
    EXPECT_EQ(boxes.last().style, qv::vbInformation);
}

} // namespace
