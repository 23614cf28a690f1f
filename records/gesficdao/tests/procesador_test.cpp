// The record processor: loading its catalogue from a definition table (the
// rows of every kind a table may hold, and the rows that must fail the load),
// editing the catalogue, and the record operations by name and by
// identification, with the value functions and the separated text.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/core/vb.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"

#include "records/gesficdao/tests/layoutfixture.h"

using common_testing::line;
using namespace gesficdao_testing;

namespace {

// Loads catalogues from small definition tables and then builds, splits, reads and checks records
// with them. Rows become formats, sorted by type and filled in ORDEN order, and field positions
// are worked out only after a load without errors. The Catalogue tests call the load themselves
// and look at its result, its boxes and the names left behind. The Records tests start from one
// loaded catalogue and work on record texts, picking the format by name or by the first one that
// identifies the record. Since shown empties the recorded boxes, each check of it covers the calls
// since the previous one.
const QString kInvalida = QStringLiteral("Llamada a procedimiento o argumento no válidos");
// The text for a key used twice. Field names and format names are keys of their collections, so it
// turns up both in loads and in renames.
const QString kClave = QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");

// Starts with no catalogue of its own, so that each test can load rows that are good or bad.
class Catalogue : public Layouts
{
protected:
    QStringList nombres() const
    {
        QStringList n;
        // Writes key and name side by side, because a rename has to change both and a format with
        // just one of them changed would show here. Positions start at 1.
        for (qsizetype i = 1; i <= proc.colFormatos().count(); ++i)
            n << proc.colFormatos().key(i) + u'=' + proc.colFormatos().item(i)->strNombre();
        return n;
    }

    // Gives back the load's own result where load would assert success, so a test can expect a
    // failure. The flag picks both the table that is created and the name that is read, and the
    // two have to agree.
    bool cargar(const QList<Fila> &p_Filas, bool p_booLibre = true)
    {
        return proc.booFormatos_Cargar(database(p_Filas, p_booLibre), p_booLibre ? "LIBRE" : "MI_FORMATO_ENTRADA");
    }
};

TEST_F(Catalogue, FormatsComeInTheOrderOfTheirTypesWithTheirGroups)
{
    // The rows are out of order on purpose: formats must come sorted by type and fields by ORDEN,
    // whatever order the table gives.
    ASSERT_NO_FATAL_FAILURE(load({
        {"R02", 1, "TIPO", "TXT", "3", "0", "R02", "S"},
        {"R01", 2, "G", "2", "2", "TAB"},
        {"P00IM", 1, "TIPO", "TXT", "5", "0", "P00IM", "S"},
        {"R01", 1, "TIPO", "TXT", "3", "0", "R01", "S"},
        {"R01", 3, "A", "NUM", "2"},
        {"R01", 4, "B", "NUM", "2"},
        {"R01", 5, "C", "NUM", "2"},
    }));
    EXPECT_EQ(nombres(), (QStringList{"P00IM=P00IM", "R01=R01", "R02=R02"}));
    EXPECT_EQ(proc.strNombreFormato(1).toString(), "P00IM");
    // Both sides of the range, 4 and 0, give an empty value.
    EXPECT_TRUE(proc.strNombreFormato(4).isEmpty());
    EXPECT_TRUE(proc.strNombreFormato(0).isEmpty());
    // The group takes the two rows it announced; the third is a field of the
    // format after it.
    const auto &r01 = formato("R01");
    ASSERT_EQ(r01.colCampos().count(), 3);
    // G is one entry of the format and holds A and B itself, so C is the third entry and not the
    // fifth.
    EXPECT_EQ(r01.colCampos().item(2).tabla->lngCampos(), 2);
    EXPECT_EQ(r01.colCampos().key(3), "C");
    // TIPO fills 1 to 3, and G's two rows of 2 + 2 characters fill 4 to 11. C therefore starts at
    // 12 and ends at 13, the record's length.
    EXPECT_EQ(r01.colCampos().item("C").campo->lngPosicionInicial(0), 12);
    EXPECT_EQ(r01.lnglongitud(), 13);
    // Filled beforehand to show that the call replaces what the list held.
    qv::Collection lista = *valores({"x"});
    proc.ColeccionFormato(lista);
    EXPECT_EQ(textos(lista), (QStringList{"P00IM", "R01", "R02"}));

    // A second load replaces the catalogue, formats added meanwhile too.
    EXPECT_TRUE(proc.booAgregarFormato("nuevo"));
    EXPECT_EQ(nombres().last(), "NUEVO=NUEVO");
    ASSERT_NO_FATAL_FAILURE(load({{"Z", 1, "A", "TXT", "1"}}));
    EXPECT_EQ(nombres(), QStringList{"Z=Z"});
}

TEST_F(Catalogue, AGroupLeftOpenFailsTheLoadAndTheNextTypeStartsWithoutIt)
{
    // G announces three fields, but its type ends after two. The load is false, yet both formats
    // stay in the catalogue.
    EXPECT_FALSE(cargar({
        {"T1", 1, "G", "1", "3", "TAB"},
        {"T1", 2, "A", "NUM", "2"},
        {"T1", 3, "B", "NUM", "2"},
        {"T2", 1, "C", "NUM", "2"},
    }));
    EXPECT_EQ(shown(), QStringList{line("QV06_GesFicDAO_tests", 64,
                                        "No se cargó correctamente la tabla 'G' del formato 'T1'.")});
    EXPECT_EQ(nombres(), (QStringList{"T1=T1", "T2=T2"}));
    // C became a plain field of T2; had the open group been carried over, it would have been taken
    // as G's third field.
    EXPECT_FALSE(formato("T2").booTieneTabla());
    // Nothing was laid out after the failure.
    EXPECT_EQ(formato("T2").colCampos().item(1).campo->inicio(), 0);
}

TEST_F(Catalogue, AnEmptyTypeMakesNoFormatAndNoBox)
{
    // An empty type and one of blanks are skipped quietly, and the load still succeeds.
    EXPECT_TRUE(cargar({
        {"", 1, "A", "TXT", "1"},
        {"  ", 1, "B", "TXT", "1"},
        {"R01", 1, "C", "TXT", "1"},
    }));
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(nombres(), QStringList{"R01=R01"});
    // A type that equals another once trimmed is told and passed over.
    EXPECT_TRUE(cargar({{"R01", 1, "C", "TXT", "1"}, {" R01", 1, "D", "TXT", "1"}}));
    EXPECT_EQ(shown(), QStringList{line("Error del Formato", 64, "Ya hay un formato con el mismo código")});
    EXPECT_EQ(nombres(), QStringList{"R01=R01"});
    // " R01" sorts first and makes the format.
    EXPECT_EQ(formato("R01").colCampos().key(1), "D");
}

// The rows of every type are read at once and split by type as the column
// compares types: types that differ in case only are one type, whose rows
// keep their ORDEN order; a type that is another value is not, even when it
// trims to the same name.
TEST_F(Catalogue, EachTypeGetsTheRowsTheColumnTakesAsItsType)
{
    // R01 and r01 are one type and their rows mix by ORDEN, giving A, B, C. "R01 " with a blank is
    // another value that trims to a name already taken, so X is lost with one box. The ñ of Año is
    // matched without regard to case as well.
    EXPECT_TRUE(cargar({
        {"r01", 3, "C", "TXT", "1"},
        {"R01 ", 1, "X", "TXT", "1"},
        {"Año", 1, "N", "TXT", "2"},
        {"R01", 1, "A", "TXT", "1"},
        {"aÑO", 2, "M", "TXT", "3"},
        {"r01", 2, "B", "TXT", "1"},
    }));
    EXPECT_EQ(shown(), QStringList{line("Error del Formato", 64, "Ya hay un formato con el mismo código")});
    // The field names of one format in order, asked for by name.
    const auto campos = [&](const char *p_strFormato) {
        QStringList claves;
        const auto &c = formato(p_strFormato).colCampos();
        for (qsizetype i = 1; i <= c.count(); ++i)
            claves << c.key(i);
        return claves;
    };
    EXPECT_EQ(proc.colFormatos().count(), 2);
    EXPECT_EQ(campos("R01"), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(campos("AÑO"), (QStringList{"N", "M"}));
    // N of 2 and M of 3: both spellings of the type gave their rows to one format.
    EXPECT_EQ(formato("AÑO").lnglongitud(), 5);
}

// When the rows cannot be read, every type that makes a format says so after
// the query's own box, and the load fails with the formats empty.
TEST_F(Catalogue, RowsThatCannotBeReadFailEveryType)
{
    // The table has no ORDEN column. Reading the distinct types works, while reading the rows
    // sorted by ORDEN fails, so the formats exist before the error comes.
    const auto db = qv::store::Database::open(
        databaseFile(QStringLiteral("SIN.MDB"),
                     QStringLiteral("CREATE TABLE SINORDEN (TIPO_REG TEXT COLLATE ICASE, NOMBRE TEXT COLLATE ICASE);"
                                    "INSERT INTO SINORDEN VALUES ('B', 'X'), ('A', 'Y'), ('', 'Z');")),
        qv::store::OpenFlag::ReadOnly);
    EXPECT_FALSE(proc.booFormatos_Cargar(db, "SINORDEN"));
    const QStringList b = shown();
    // One box from the failed query, then one for A and one for B. The empty type makes no format
    // and so gives none.
    ASSERT_EQ(b.size(), 3);
    // Only the start is compared; the rest of the box is left out of the test.
    EXPECT_TRUE(b[0].startsWith("booBAS_CargarColeccion | 64 | ")) << b[0].toStdString();
    // One query for the rows of every type, which is why both boxes quote the same text.
    const QString consulta = "SELECT * FROM [SINORDEN] ORDER BY [TIPO_REG], [ORDEN]";
    EXPECT_EQ(b[1], line("QV06_GesFicDAO_tests", 64, "Error al recuperar los campos del formato 'A'.\r\n" + consulta));
    EXPECT_EQ(b[2], line("QV06_GesFicDAO_tests", 64, "Error al recuperar los campos del formato 'B'.\r\n" + consulta));
    // The formats made from the list of types are kept although the load failed; they just have no
    // fields.
    EXPECT_EQ(nombres(), (QStringList{"A=A", "B=B"}));
    EXPECT_TRUE(formato("A").colCampos().isEmpty());
}

TEST_F(Catalogue, AMissingTableLoadsNothing)
{
    auto db = database({});
    // Here the first query, the one for the types, already fails, so there is no format to name
    // and the second box names the table.
    EXPECT_FALSE(proc.booFormatos_Cargar(db, "NADA"));
    const QStringList b = shown();
    ASSERT_EQ(b.size(), 2);
    EXPECT_TRUE(b[0].startsWith("booBAS_CargarColeccion | 64 | ")) << b[0].toStdString();
    EXPECT_EQ(b[1], line("QV06_GesFicDAO_tests", 64,
                         "Error al recuperar los formatos de la tabla 'NADA'.\r\n"
                         "SELECT DISTINCT [TIPO_REG] FROM [NADA] ORDER BY [TIPO_REG]"));
    EXPECT_TRUE(proc.colFormatos().isEmpty());
}

TEST_F(Catalogue, NamesAndTypesNeverBecomeSql)
{
    auto db =
        database({{"R'1", 1, "A", "TXT", "1"}, {"X' OR '1'='1", 1, "B", "TXT", "2"}, {"Z", 1, "C", "TXT", "3"}}, true);
    // A table name that would end its brackets is refused.
    EXPECT_FALSE(proc.booFormatos_Cargar(db, "LIBRE] UNION SELECT 1; --"));
    EXPECT_EQ(shown(), QStringList{line("Carga Formatos", 64, "'LIBRE] UNION SELECT 1; --' no es un nombre válido.")});
    EXPECT_TRUE(proc.colFormatos().isEmpty());
    // Types with quotes are values: each format gets its own rows only.
    EXPECT_TRUE(proc.booFormatos_Cargar(db, "LIBRE"));
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(nombres(), (QStringList{"R'1=R'1", "X' OR '1'='1=X' OR '1'='1", "Z=Z"}));
    // B alone is 2 long. Had the quotes in the type widened the selection to every row, the length
    // would be 1 + 2 + 3 = 6.
    EXPECT_EQ(formato("X' OR '1'='1").lnglongitud(), 2);
    EXPECT_EQ(formato("R'1").lnglongitud(), 1);
}

TEST_F(Catalogue, ARowThatMakesNoElementFailsTheLoad)
{
    // A label for the failure output, the rows to load and the exact boxes they must give.
    struct Caso
    {
        const char *que;
        QList<Fila> filas;
        QStringList cajas;
    };
    // The text for a field offered to a group that already has as many as it announced.
    const QString completa = "La tabla 'G' ya tiene los campos que necesita.";
    // Each case has one bad row. DEC3+- needs a sign, a point and 3 decimals, so 5 is its least
    // length and 4 is refused. A group of 0 fields is full from the start and refuses the field
    // after it. The group without a name gives two boxes: one when it is refused, one because it
    // was never completed.
    const Caso casos[] = {
        {"a name given twice in a format",
         {{"R", 1, "A", "TXT", "1"}, {"R", 2, "a", "TXT", "1"}, {"R", 3, "B", "TXT", "1"}},
         {line("Agregar Campo", 64, kClave)}},
        {"a name given twice in a group",
         {{"R", 1, "G", "2", "2", "TAB"},
          {"R", 2, "A", "TXT", "1"},
          {"R", 3, "A", "TXT", "1"},
          {"R", 4, "B", "TXT", "1"}},
         {line("Agregar Campo", 64, kClave)}},
        {"a group of no fields followed by a field",
         {{"R", 1, "G", "2", "0", "TAB"}, {"R", 2, "A", "TXT", "1"}, {"R", 3, "B", "TXT", "1"}},
         {line("Gestor Ficheros", 64, completa)}},
        {"a length beyond 16 bits",
         {{"R", 1, "A", "TXT", "40000"}, {"R", 2, "B", "TXT", "1"}},
         {line("Asignar Propiedades", 64,
               "El valor '40000' de la columna 'LONGITUD' está fuera del intervalo de 0 a 32767.")}},
        {"a decimal field shorter than its sign, point and decimals",
         {{"R", 1, "A", "DEC3+-", "4"}, {"R", 2, "B", "TXT", "1"}},
         {line("Asignar Propiedades", 64,
               "El valor '4' de la columna 'LONGITUD' es menor que 5, la longitud mínima de un campo de tipo "
               "'DEC3+-'.")}},
        {"a negative counter",
         {{"R", 1, "A", "TXT", "2", "-1"}},
         {line("Asignar Propiedades", 64,
               "El valor '-1' de la columna 'CONTADOR' está fuera del intervalo de 0 a 2147483647.")}},
        {"more rows than a group may have",
         {{"R", 1, "G", "40000", "1", "TAB"}, {"R", 2, "A", "TXT", "1"}},
         {line("Asignar Propiedades", 64,
               "El valor '40000' de la columna 'TIPO_DATO' está fuera del intervalo de 0 a 32767.")}},
        {"a group of no name",
         {{"R", 1, "", "2", "1", "TAB"}, {"R", 2, "A", "TXT", "1"}},
         {line("Agregar Tabla_Campo ", 64, kInvalida),
          line("QV06_GesFicDAO_tests", 64, "No se cargó correctamente la tabla '' del formato 'R'.")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // Copied because the cases are constant; a second type is added to show that a bad row
        // does not stop the types after it.
        QList<Fila> filas = c.filas;
        filas << Fila{"S", 1, "OTRO", "TXT", "4"};
        EXPECT_FALSE(cargar(filas));
        // Comparing the whole list also proves that the good rows after the bad one give no
        // further boxes.
        EXPECT_EQ(shown(), c.cajas);
        // The rest of the table still loads.
        EXPECT_EQ(nombres(), (QStringList{"R=R", "S=S"}));
    }
}

TEST_F(Catalogue, RecordsOfAGroupOfRowsBeyondARecordsLengthAreRefused)
{
    // 32767 rows of 32767 characters, three times: beyond 2^31 - 1.
    EXPECT_FALSE(cargar({{"R", 1, "G", "32767", "3", "TAB"},
                         {"R", 2, "A", "TXT", "32767"},
                         {"R", 3, "B", "TXT", "32767"},
                         {"R", 4, "C", "TXT", "32767"}}));
    EXPECT_EQ(shown(),
              QStringList{line("Longitud Inicial Campo", 64, "El registro sería más largo de 2147483647 caracteres.")});
    // One row fewer fits; the length is summed without wrapping.
    EXPECT_TRUE(
        cargar({{"R", 1, "G", "32767", "2", "TAB"}, {"R", 2, "A", "TXT", "32767"}, {"R", 3, "B", "TXT", "32765"}}));
    // 32767 × 65532 = 2147287044, under the limit of 2147483647 by less than 200000.
    EXPECT_EQ(formato("R").lnglongitud(), 32767 * (32767 + 32765));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(Catalogue, FormatsAreAddedRemovedAndRenamedInTheirPlace)
{
    ASSERT_NO_FATAL_FAILURE(
        load({{"R01", 1, "A", "TXT", "1"}, {"R02", 1, "A", "TXT", "1"}, {"R03", 1, "A", "TXT", "1"}}));
    EXPECT_FALSE(proc.booAgregarFormato(" r01 "));
    // An empty name is refused without a box; the single box below belongs to the name already
    // taken.
    EXPECT_FALSE(proc.booAgregarFormato(""));
    EXPECT_EQ(shown(), QStringList{line("Error del Formato", 64, "Ya hay un formato con el mismo código")});

    // Both names are trimmed and put in upper case. The format keeps its place at the front,
    // although R09 would sort last.
    EXPECT_TRUE(proc.booModificarFormato("r01", " r09"));
    EXPECT_EQ(nombres(), (QStringList{"R09=R09", "R02=R02", "R03=R03"}));
    // A refused rename keeps the format as it was, its name included.
    EXPECT_FALSE(proc.booModificarFormato("R09", "r02"));
    // Renaming a format to the name it already has is refused like any other name in use.
    EXPECT_FALSE(proc.booModificarFormato("R09", "R09"));
    EXPECT_FALSE(proc.booModificarFormato("NADA", "Y"));
    // Each refusal gives two boxes: the first tells the cause, a key in use or a format not found,
    // and the second quotes the new name as the caller wrote it.
    EXPECT_EQ(shown(), (QStringList{line("Modificar Formato", 64, kClave),
                                    line("Error del Formato", 64, "El Formato r02 definido existe"),
                                    line("Modificar Formato", 64, kClave),
                                    line("Error del Formato", 64, "El Formato R09 definido existe"),
                                    line("Modificar Formato", 64, kInvalida),
                                    line("Error del Formato", 64, "El Formato Y definido existe")}));
    EXPECT_EQ(nombres(), (QStringList{"R09=R09", "R02=R02", "R03=R03"}));

    EXPECT_FALSE(proc.booBorrarFormato("X"));
    EXPECT_EQ(shown(), QStringList{line("Error del Formato", 64, "No existe X' en la Colección de Formatos")});
    EXPECT_TRUE(proc.booBorrarFormato("r02"));
    EXPECT_EQ(nombres(), (QStringList{"R09=R09", "R03=R03"}));
}

// A layout shaped as the print module's: a return record, an error record
// and a record with a group.
const QList<Fila> kRegistros = {
    {"R01", 1, "TIPO", "TXT", "3", "0", "R01", "S"},
    {"R01", 2, "NIF", "TXT", "9", "1"},
    {"R01", 3, "IMPORTE", "CENT+-", "12", "2", "", "", "", "DEC847", "IMPORTE"},
    {"R01", 4, "MARCA", "TXT", "1", "3", "", "", "", "DEC847", "MARCA"},
    {"ERROR", 1, "TIPO", "TXT", "5", "0", "ERROR", "S"},
    {"ERROR", 2, "CORRELATIVO", "NUM", "5", "1"},
    {"ERROR", 3, "TIPO_ERROR", "TXT", "3", "2"},
    {"ERROR", 4, "DESCRIPCION_ERROR", "TXT", "50", "3"},
    {"G", 1, "TIPO", "TXT", "1", "0", "G", "S"},
    {"G", 2, "L", "2", "1", "TAB"},
    {"G", 3, "N", "NUM", "2", "5"},
};

// Reloads the same catalogue before each test. Its records are 3 + 9 + 12 + 1 = 25 characters long
// for R01, 5 + 5 + 3 + 50 = 63 for ERROR and 1 + 2 × 2 = 5 for G.
class Records : public Layouts
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(load(kRegistros)); }
};

TEST_F(Records, RecordsAreBuiltByTypeAndRefusedWhenTheyComeOutShort)
{
    // Keys are K_ and the field's counter. The amount is written as a sign and 11 digits of
    // hundredths, so -12.5 becomes -00000001250. TIPO is not given and comes from its default.
    const QString r01 = proc.strMAC_FTO(" r01 ", *valores({"K_1=12345678Z", "K_2=-12.5", "K_3=X"}, true));
    EXPECT_EQ(r01, "R0112345678Z-00000001250X");
    // Empty values still fill their fields: the amount with a plus sign and zeros, the texts with
    // blanks.
    EXPECT_EQ(proc.strGenerarRegistro("R01", *valores({"K_1=1", "K_2=", "K_3="}, true)), "R011        +00000000000 ");
    // Only defaults: the type, a number of five zeros, and 3 + 50 blanks for the two texts.
    EXPECT_EQ(proc.strMAVAC_FTO("error"), "ERROR00000" + QString(53, u' '));
    EXPECT_EQ(proc.strGenerarRegistroValDefecto("ERROR"), proc.strMAVAC_FTO("ERROR"));
    // Here the values go by position, so the record type has to be given as the first one.
    EXPECT_EQ(proc.strCOL_FTO("ERROR", *valores({"ERROR", "7", "GRV", "Falta el NIF"})),
              "ERROR00007GRVFalta el NIF" + QString(38, u' '));
    // Values grouped by object. NIF has no object and none is offered for it, so it stays blank in
    // the record.
    auto mao = qv::newCollection();
    mao->add(valores({"IMPORTE=3", "MARCA=S"}, true), "DEC847");
    EXPECT_EQ(proc.strMAO_FTO("R01", *mao), "R01         +00000000300S");
    EXPECT_EQ(shown(), QStringList());

    // An empty collection is refused instead of giving a record of defaults; strMAVAC_FTO is the
    // call for that.
    EXPECT_EQ(proc.strMAC_FTO("r01", qv::Collection()), "");
    EXPECT_EQ(proc.strCOL_FTO("R99", *valores({"x"})), "");
    EXPECT_EQ(shown(),
              (QStringList{line("Generar Registro", 64, "Intenta generar un registro del tipo 'R01' sin datos."),
                           line("strCOL_FTO", 64, kInvalida),
                           line("Generar registro", 64, "No se encuentra el formato 'R99'.")}));
    // A group without its rows: the record is refused, with the group's
    // boxes only.
    EXPECT_EQ(proc.strCOL_FTO("G", *valores({"G"})), "");
    EXPECT_EQ(shown(), (QStringList{line("Fichero Datos", 64, kInvalida),
                                    line("Valor Fichero", 64, "No se encuentra la Tabla 'L' en el objeto 'L'.")}));
}

TEST_F(Records, RecordsAreSplitByTheFirstFormatThatIdentifiesThem)
{
    const QString r01 = "R0112345678Z-00000001250X";
    qv::Collection datos = *valores({"old"});
    EXPECT_TRUE(proc.booFTO_COL(r01, datos));
    // The amount keeps the form it has in the record, sign and zeros included; splitting does not
    // convert it.
    EXPECT_EQ(textos(datos), (QStringList{"R01", "12345678Z", "-00000001250", "X"}));
    EXPECT_TRUE(proc.booDescomponerRegistroDatos("G0102", datos));
    // Each row of the group is a collection of its own inside the list.
    EXPECT_EQ(textos(datos), (QStringList{"G", "[01]", "[02]"}));
    // A record no format identifies gives false and an empty list, but no box.
    EXPECT_FALSE(proc.booFTO_COL("XYZ", datos));
    EXPECT_TRUE(datos.isEmpty());

    // Empty on entry asks for identification, and the name found comes back in it.
    QString fmt;
    EXPECT_TRUE(proc.booFTO_MAC(r01, datos, fmt));
    EXPECT_EQ(fmt, "R01");
    // TIPO, whose counter is 0, is left out; booFTO_COL above lists it.
    EXPECT_EQ(textos(datos), (QStringList{"12345678Z", "-00000001250", "X"}));
    // By name, whatever the record is.
    fmt = "ERROR";
    EXPECT_TRUE(proc.booFTO_MAC(r01, datos, fmt));
    EXPECT_EQ(textos(datos), (QStringList{"34567", "8Z-", "00000001250X"}));
    // Blanks name a format for MAC; MAO identifies.
    fmt = "   ";
    EXPECT_FALSE(proc.booFTO_MAC(r01, datos, fmt));
    EXPECT_EQ(shown(), QStringList{line("FTO_MAC", 64, kInvalida)});
    EXPECT_TRUE(proc.booFTO_MAO(r01, datos, fmt));
    EXPECT_EQ(fmt, "R01");
    // One item for each object, holding its values; fields without an object are left out.
    EXPECT_EQ(textos(datos), QStringList{"[-00000001250,X]"});
    EXPECT_TRUE(proc.booFTO_MAP(r01, datos));
    // The same fields flat, each with its object, property and value.
    EXPECT_EQ(textos(datos), (QStringList{"[DEC847,IMPORTE,-00000001250]", "[DEC847,MARCA,X]"}));
    // This call adds to the list, unlike the splitting calls above, so "old" stays in front. A
    // group's fields get the row number after their name: N1, N2.
    qv::Collection pares = *valores({"old"});
    EXPECT_TRUE(proc.booFTO_CamposValoresCOL("G0102", pares, ""));
    EXPECT_EQ(textos(pares), (QStringList{"old", "[TIPO,G]", "[N1,01]", "[N2,02]"}));
    EXPECT_EQ(proc.strFormato("ERROR..."), "ERROR");
    EXPECT_EQ(proc.strFormato("xyz"), "");
    EXPECT_EQ(shown(), QStringList());

    // Two formats identify a record: the one first in the catalogue splits it.
    ASSERT_NO_FATAL_FAILURE(load({{"A", 1, "X", "TXT", "2"}, {"B", 1, "Y", "TXT", "1"}}));
    EXPECT_TRUE(proc.booFTO_COL("abc", datos));
    EXPECT_EQ(textos(datos), QStringList{"ab"});
}

TEST_F(Records, FieldsAreReadAsTextsNumbersBooleansAndAmounts)
{
    const QString error = "ERROR00007AV Falta el NIF";
    const QString vacio;
    // The text comes at its full width of 3, with the trailing blank kept.
    EXPECT_EQ(proc.strFTO_ExtraerCampo(error.leftJustified(63), "TIPO_ERROR", "", 0, vacio), "AV ");
    EXPECT_EQ(proc.lngFTO_ExtraerCampo(error.leftJustified(63), "CORRELATIVO", "", 0), 7);
    // R01 has no such field: an empty text and a box that names both the field and the format.
    EXPECT_EQ(proc.strFTO_ExtraerCampo("R01", "TIPO_ERROR", "", 0, vacio), "");
    EXPECT_EQ(shown(),
              QStringList{line("Identificar Campo", 64, "El Nombre del Campo TIPO_ERROR no existe en el Formato R01")});
    // Typed, from the first format that identifies the record.
    ASSERT_NO_FATAL_FAILURE(load(
        {{"V", 1, "TIPO", "TXT", "1", "0", "V", "S"}, {"V", 2, "TEXTO", "TXT", "10"}, {"V", 3, "SI", "TXT", "1"}}));
    // One V record: the type, TEXTO padded to 10 characters, and SI as the last one.
    auto registro = [](const QString &texto, const QString &si = " ") { return "V" + texto.leftJustified(10) + si; };
    // A blank field counts as 0 and gives no box; only text that is no number does.
    EXPECT_EQ(proc.lngFTO_ExtraerCampo(registro(""), "TEXTO", "", 0), 0);
    EXPECT_EQ(proc.lngFTO_ExtraerCampo(registro("  -42 "), "TEXTO", "", 0), -42);
    // S in either case and X mean true.
    EXPECT_TRUE(proc.booFTO_ExtraerCampo(registro("", "s"), "SI", "", 0));
    EXPECT_TRUE(proc.booFTO_ExtraerCampo(registro("", "X"), "SI", "", 0));
    EXPECT_FALSE(proc.booFTO_ExtraerCampo(registro("", "N"), "SI", "", 0));
    // The last argument decides how bare digits are read. With one unit 0012345 is 123.45, which
    // is 1234500 ticks of a ten-thousandth; with zero, as below, it is 12345 whole units.
    EXPECT_EQ(proc.curFTO_ExtraerCampo(registro("0012345"), "TEXTO", "", 0, qv::Currency::fromUnits(1)),
              qv::Currency::fromTicks(1234500));
    EXPECT_EQ(proc.curFTO_ExtraerCampo(registro("0012345"), "TEXTO", "", 0, qv::Currency()),
              qv::Currency::fromUnits(12345));
    EXPECT_EQ(proc.curFTO_ExtraerCampo(registro(""), "TEXTO", "", 0, qv::Currency::fromUnits(1)), qv::Currency());
    EXPECT_EQ(proc.curFTO_ExtraerCampoDecimal(registro(""), "TEXTO", "", 0), qv::Currency());
    EXPECT_EQ(shown(), QStringList());
    // Text that is not a number gives 0 as well, so only the box tells it from a blank field.
    EXPECT_EQ(proc.lngFTO_ExtraerCampo(registro("12a"), "TEXTO", "", 0), 0);
    // A text without a point takes the middle dot, and no number has it.
    EXPECT_EQ(proc.curFTO_ExtraerCampoDecimal(registro("12"), "TEXTO", "", 0), qv::Currency());
    EXPECT_EQ(shown(), (QStringList{line("FTO_ExtraerCampo", 64, "No coinciden los tipos"),
                                    line("FTO_ExtraerCampo", 64, "No coinciden los tipos")}));

    QString r = registro("abc");
    // The record is changed in place and the new value is padded to the field's width, so its
    // length stays the same.
    EXPECT_TRUE(proc.booFTO_AsignarValor(r, "xyz", "TEXTO", "", 0, vacio));
    EXPECT_EQ(r, registro("xyz"));
    r = "Q";
    // A record without a format is left untouched; the false result is the only sign, as there is
    // no box.
    EXPECT_FALSE(proc.booFTO_AsignarValor(r, "xyz", "TEXTO", "", 0, vacio));
    EXPECT_EQ(r, "Q");
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(Records, VerificationAddsItsFindingsAndTellsARecordOfNoFormat)
{
    const QString kNinguno = "El registro no pertenece a ninguno de los formatos posibles.";
    qv::Collection errores = *valores({"old"});
    // A good record adds no finding. The list is never emptied by the call, so one list can gather
    // the findings of many records.
    EXPECT_TRUE(proc.booVerificarRegistro("G0102", errores));
    EXPECT_FALSE(proc.booFTO_Validar("xyz", errores));
    EXPECT_EQ(textos(errores), (QStringList{"old", kNinguno}));

    errores.clear();
    QString fmt;
    EXPECT_FALSE(proc.booVerificarRegistro_Extendida("G01x2", errores, fmt));
    EXPECT_EQ(fmt, "G");
    // The finding ends with the start position: G is at 1, the first row at 2 and 3, and the
    // second row, with the x, at 4.
    EXPECT_EQ(textos(errores), QStringList{"Contenido Alfanumerico en un Campo numérico N 4"});
    fmt = "NADA";
    errores.clear();
    // An unknown name is an error of the call and not of the record: a box, and no finding in the
    // list.
    EXPECT_FALSE(proc.booVerificarRegistro_Extendida("G0102", errores, fmt));
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_EQ(shown(), QStringList{line("booVerificarRegistro_Extendida: 'NADA'", 64, kInvalida)});
    fmt = "R01";
    // Always by identification, whatever name it is given.
    EXPECT_TRUE(proc.booFTO_Validar_Extendida("G0102", errores, fmt));
    EXPECT_EQ(fmt, "G");
    EXPECT_TRUE(errores.isEmpty());

    errores.clear();
    EXPECT_FALSE(proc.booFTO_VerificarRegistro("G01x2", errores, "G"));
    // This variant adds the closing line about no format after the field's own finding, even when
    // the format was given by name.
    EXPECT_EQ(textos(errores), (QStringList{"Contenido Alfanumerico en un Campo numérico N 4", kNinguno}));
    errores.clear();
    EXPECT_FALSE(proc.booFTO_VerificarRegistro("G0102", errores, "NADA"));
    // Here an unknown name gives both a box and a finding, where booVerificarRegistro_Extendida
    // gives only the box.
    EXPECT_EQ(textos(errores), QStringList{kNinguno});
    EXPECT_EQ(shown(), QStringList{line("FTO_VerificarRegistro", 64, kInvalida)});
    // The format's name is found in lower case too.
    EXPECT_TRUE(proc.booFTO_VerificarRegistro("G0102", errores, "g"));
}

TEST_F(Records, ValueFunctionsGiveTheFileFormsOfAmountsNumbersAndBooleans)
{
    // An amount in ticks of a ten-thousandth, the decimals and separator to write it with, and the
    // text expected.
    struct Importe
    {
        qint64 ticks;
        qint16 decimales;
        const char *separador;
        const char *texto;
    };
    // Halves round away from zero: 1250 ticks are 0.125 and give 0.13, and 5000 give 1. The
    // separator stays even with no decimals, and an empty one becomes a comma. A small negative
    // amount keeps its sign as -0,00. Decimals beyond the fourth are zeros. The lowest 64-bit
    // value has no positive counterpart, so it cannot simply be negated before writing.
    const Importe importes[] = {
        {12345000, 2, ",", "1234,50"}, {-24000, 0, ".", "-2."},
        {1250, 2, ".", "0.13"},        {-12345670, 2, ",", "-1234,57"},
        {-10, 2, ",", "-0,00"},        {12345678, 6, "*", "1234*567800"},
        {5000, 0, "", "1,"},           {15000, 0, "", "2,"},
        {0, 3, ".", "0.000"},          {std::numeric_limits<qint64>::min(), 4, ".", "-922337203685477.5808"},
    };
    for (const Importe &i : importes)
        EXPECT_EQ(proc.strCUR_FIC(qv::Currency::fromTicks(i.ticks), i.decimales, i.separador, false), i.texto)
            << i.ticks;
    // For this amount the last argument makes no difference to the text.
    EXPECT_EQ(proc.strCUR_FIC(qv::Currency::fromTicks(-12345670), 2, ",", true), "-1234,57");
    EXPECT_EQ(proc.strLNG_FIC(-42), "-42");
    EXPECT_EQ(proc.strBOO_FIC_SN(true) + proc.strBOO_FIC_SN(false), "SN");
    EXPECT_EQ(proc.strBOO_FIC_X(true), "X");
    EXPECT_EQ(proc.strBOO_FIC_X(false), " ");
    EXPECT_EQ(shown(), QStringList());

    // Format, group, field: the group is empty for a field that stands directly in the format.
    EXPECT_EQ(proc.lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR"), 50);
    EXPECT_EQ(proc.lngLongitudCampo("G", "L", "N"), 2);
    EXPECT_EQ(proc.lngContadorCampo("ERROR", "TIPO_ERROR"), 2);
    EXPECT_EQ(proc.lngNumFilasTabla("G", "L"), 2);
    // An empty name and an unknown one both give 0, each with a box of its own title. The caller
    // cannot tell them from a group without rows by the result.
    EXPECT_EQ(proc.lngNumFilasTabla("", "L"), 0);
    EXPECT_EQ(proc.lngNumFilasTabla("NADA", "L"), 0);
    EXPECT_EQ(proc.lngLongitudCampo("NADA", "", "X"), 0);
    EXPECT_EQ(shown(),
              (QStringList{line("Número Filas Tabla", 64, "Nombre de Formato vácio"),
                           line("Número Filas Tabla ", 64, kInvalida), line("Longitud Campo", 64, kInvalida)}));
}

TEST_F(Records, SeparatedTextSplitsIntoValuesByPosition)
{
    // The text, its separator, the least number of values wanted, and the values expected.
    struct Caso
    {
        QString texto;
        QString separador;
        qint16 campos;
        QStringList valores;
    };
    // A separator at the end adds no empty value, while one in the middle does. The count only
    // pads: 4 turns two values into four, and 1 does not cut two. Values are trimmed, and tabs and
    // line ends are dropped. With an empty separator they do the splitting instead. A separator of
    // two characters does not split.
    const Caso casos[] = {
        {"a|b||c", "|", 0, {"a", "b", "", "c"}},
        {"a|b|", "|", 0, {"a", "b"}},
        {"a|b", "|", 4, {"a", "b", "", ""}},
        {" a | b ", "|", 0, {"a", "b"}},
        {"a\tb|c\r\n", "|", 0, {"ab", "c"}},
        {"a\tb\nc", "", 0, {"a", "b", "c"}},
        {"a||b", "||", 0, {"a||b"}},
        {"", "|", 2, {"", ""}},
        {"a;b", ";", 1, {"a", "b"}},
    };
    for (const Caso &c : casos) {
        qv::Collection datos = *valores({"old"});
        EXPECT_TRUE(proc.booFSP_COL(c.texto, datos, c.separador, c.campos));
        EXPECT_EQ(textos(datos), c.valores) << c.texto.toStdString();
        // The list still holds the values of the call above, so an equal result also shows that it
        // was replaced and not added to.
        EXPECT_TRUE(proc.booDescomponerRegistro(c.texto, datos, c.separador, c.campos));
        EXPECT_EQ(textos(datos), c.valores) << c.texto.toStdString();
    }
    EXPECT_EQ(proc.strSeparador, "|");
}

// Every member of the interface, in its order, answering a plain call.
TEST_F(Records, TheInterfaceAnswersInItsMemberOrder)
{
    gesficdao::clsProcesadorFicheros &p = proc;
    qv::Collection c;
    QString fmt;
    // Shared by the calls below and changed by one of them: booFTO_AsignarValor turns it into
    // G0103, so later calls read 3 where earlier ones read 02.
    QString r = "G0102";
    const QString vacio;
    qv::testing::TempFolder carpeta;
    const QString fichero = carpeta.file("F.TXT");
    auto printers = std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}, "Impresora");
    // Has to be set before the calls run, because several of them print.
    qv::printer::setPrintSystem(printers);
    // Each entry is a name and a call that gives its answer as text. The calls share the
    // catalogue, the list, the record, the format name and the file by reference and run from top
    // to bottom, so moving an entry can change the answers after it. The reload, for one, comes
    // right after the empty field is put into ERROR and takes it out again.
    const QList<std::pair<const char *, std::function<QString()>>> miembros = {
        {"strSeparador", [&] { return p.strSeparador; }},
        {"strNombreFormato", [&] { return p.strNombreFormato(1).toString(); }},
        {"lngLongitudCampo", [&] { return QString::number(p.lngLongitudCampo("ERROR", "", "TIPO_ERROR")); }},
        {"lngContadorCampo", [&] { return QString::number(p.lngContadorCampo("ERROR", "TIPO_ERROR")); }},
        {"strCUR_FIC", [&] { return p.strCUR_FIC(qv::Currency::fromUnits(1), 1, ".", false); }},
        {"strLNG_FIC", [&] { return p.strLNG_FIC(5); }},
        {"strBOO_FIC_SN", [&] { return p.strBOO_FIC_SN(true); }},
        {"strBOO_FIC_X", [&] { return p.strBOO_FIC_X(true); }},
        {"booFormat_Con_Sin_Tabla", [&] { return QString::number(p.booFormat_Con_Sin_Tabla(c)); }},
        {"booGridCampos_Formato", [&] { return QString::number(p.booGridCampos_Formato("ERROR", c)); }},
        {"ResumenFormatos",
         [&] {
             // Four fields of ERROR, TIPO of G and four of R01 make 9; the group in G is left out
             // with a box.
             p.ResumenFormatos(c);
             return QString::number(c.count());
         }},
        {"InsertarCampoVacio",
         [&] {
             p.InsertarCampoVacio("ERROR", "TIPO");
             return QString();
         }},
        {"booFormatos_Cargar",
         [&] { return QString::number(p.booFormatos_Cargar(database(kRegistros), "MI_FORMATO_ENTRADA")); }},
        {"booAgregarFormato", [&] { return QString::number(p.booAgregarFormato("X")); }},
        {"booBorrarFormato", [&] { return QString::number(p.booBorrarFormato("X")); }},
        {"booModificarFormato", [&] { return QString::number(p.booModificarFormato("R01", "R01")); }},
        {"ColeccionFormato",
         [&] {
             p.ColeccionFormato(c);
             return textos(c).join(u',');
         }},
        {"TratarFicheroDatos",
         [&] {
             // The file does not exist yet at this point, which is why the answer is 0; the calls
             // that write it come later.
             p.TratarFicheroDatos(fichero, c);
             return QString::number(c.count());
         }},
        {"booDescomponerRegistroDatos", [&] { return QString::number(p.booDescomponerRegistroDatos(r, c)); }},
        {"booFTO_COL", [&] { return QString::number(p.booFTO_COL(r, c)); }},
        {"booFTO_CamposValoresCOL", [&] { return QString::number(p.booFTO_CamposValoresCOL(r, c, vacio)); }},
        {"booLstbox_Maestro_For",
         [&] {
             qv::Collection m;
             return QString::number(p.booLstbox_Maestro_For("G", m, c));
         }},
        {"booFTO_MAO",
         [&] {
             // Emptied so that the format is identified from the record and not looked up under a
             // name left by an earlier call.
             fmt.clear();
             return QString::number(p.booFTO_MAO(r, c, fmt)) + fmt;
         }},
        {"booFTO_MAC",
         [&] {
             fmt.clear();
             return QString::number(p.booFTO_MAC(r, c, fmt)) + fmt;
         }},
        {"booFTO_MAP", [&] { return QString::number(p.booFTO_MAP(r, c)); }},
        {"booVerificarRegistro", [&] { return QString::number(p.booVerificarRegistro(r, c)); }},
        {"booVerificarRegistro_Extendida",
         [&] {
             fmt.clear();
             return QString::number(p.booVerificarRegistro_Extendida(r, c, fmt)) + fmt;
         }},
        {"strFTO_ExtraerCampo", [&] { return p.strFTO_ExtraerCampo(r, "N", "L", 2, vacio); }},
        {"booFTO_AsignarValor", [&] { return QString::number(p.booFTO_AsignarValor(r, "3", "N", "L", 2, vacio)) + r; }},
        {"lngNumFilasTabla", [&] { return QString::number(p.lngNumFilasTabla("G", "L")); }},
        {"lngFTO_ExtraerCampo", [&] { return QString::number(p.lngFTO_ExtraerCampo(r, "N", "L", 2)); }},
        {"booFTO_ExtraerCampo", [&] { return QString::number(p.booFTO_ExtraerCampo(r, "TIPO", "", 0)); }},
        {"curFTO_ExtraerCampo", [&] { return qv::vb::CStr(p.curFTO_ExtraerCampo(r, "N", "L", 2, qv::Currency())); }},
        {"curFTO_ExtraerCampoDecimal", [&] { return qv::vb::CStr(p.curFTO_ExtraerCampoDecimal(r, "N", "L", 5)); }},
        {"booFTO_Validar", [&] { return QString::number(p.booFTO_Validar(r, c)); }},
        {"strFormato", [&] { return p.strFormato(r); }},
        {"strCorregirErroresFormato", [&] { return p.strCorregirErroresFormato("G0x03", "G", c); }},
        {"booFTO_Validar_Extendida", [&] { return QString::number(p.booFTO_Validar_Extendida(r, c, fmt)) + fmt; }},
        {"booFTO_VerificarRegistro", [&] { return QString::number(p.booFTO_VerificarRegistro(r, c, "G")); }},
        {"strGenerarRegistro", [&] { return p.strGenerarRegistro("ERROR", *valores({"K_2=GRV"}, true)).left(13); }},
        {"strGenerarRegistroValDefecto", [&] { return p.strGenerarRegistroValDefecto("ERROR").left(10); }},
        {"strMAVAC_FTO", [&] { return p.strMAVAC_FTO("ERROR").left(10); }},
        {"strMAO_FTO", [&] { return p.strMAO_FTO("R01", *valores({"x"})).left(3); }},
        {"strMAC_FTO", [&] { return p.strMAC_FTO("ERROR", *valores({"K_1=4"}, true)).left(10); }},
        {"strCOL_FTO",
         [&] {
             // By position the first value replaces the type's default, so the record starts with
             // E and four blanks instead of ERROR.
             return p.strCOL_FTO("ERROR", *valores({"E", "9"})).left(10);
         }},
        {"booDescomponerRegistro",
         [&] {
             // Called in a statement of its own, because C++ does not fix which side of a + runs
             // first, and the list must be filled before it is read.
             const bool b = p.booDescomponerRegistro("a|b", c, "|", 0);
             return QString::number(b) + textos(c).join(u',');
         }},
        {"booFSP_COL",
         [&] {
             // Asking for three values pads the two that are there, hence the comma at the end of
             // the answer.
             const bool b = p.booFSP_COL("a;b", c, ";", 3);
             return QString::number(b) + textos(c).join(u',');
         }},
        {"booFormato_A_Impresora", [&] { return QString::number(p.booFormato_A_Impresora("G")); }},
        {"booFormato_A_Fichero", [&] { return QString::number(p.booFormato_A_Fichero("G", fichero)); }},
        {"booGenerarImpreso", [&] { return QString::number(p.booGenerarImpreso(*valores({"x"}), true)); }},
        {"booCOL_IMP", [&] { return QString::number(p.booCOL_IMP(*valores({"y"}), true)); }},
        {"booGenerarFichero", [&] { return QString::number(p.booGenerarFichero(fichero, *valores({"G0102"}))); }},
        {"booCOL_FTX", [&] { return QString::number(p.booCOL_FTX(fichero, *valores({"INI"}), true)); }},
        {"ListaTiposDeCampo",
         [&] {
             p.ListaTiposDeCampo(c);
             return QString::number(c.count());
         }},
        {"ObtenerDatosFormato",
         [&] {
             // Emptied first so that the count below is this call's own and not mixed with the
             // list of field types.
             c.clear();
             // An empty return text counts as success and becomes the 1. The count follows
             // directly, so the answer "13" reads as success and 3 entries: TIPO and N in two
             // rows.
             const bool b = p.ObtenerDatosFormato("G", c).isEmpty();
             return QString::number(b) + QString::number(c.count());
         }},
        {"colFormatos", [&] { return QString::number(p.colFormatos().count()); }},
    };
    QStringList respuestas;
    // The calls run here, not where the list is written down, so they see the variables as the
    // earlier calls left them.
    for (const auto &[nombre, llamada] : miembros)
        respuestas << QString(nombre) + u'=' + llamada();
    // A separate check of the count, so that an entry added or dropped shows up as a number before
    // the long comparison.
    EXPECT_EQ(respuestas.size(), 56);
    // Flags are written as 1 or 0, followed directly by the format, record or values where a call
    // gives both. booModificarFormato is 0 because R01 is already taken by itself, and
    // curFTO_ExtraerCampoDecimal is 0 because it asks for row 5 of a group of 2.
    EXPECT_EQ(respuestas, (QStringList{"strSeparador=|",
                                       "strNombreFormato=ERROR",
                                       "lngLongitudCampo=3",
                                       "lngContadorCampo=2",
                                       "strCUR_FIC=1.0",
                                       "strLNG_FIC=5",
                                       "strBOO_FIC_SN=S",
                                       "strBOO_FIC_X=X",
                                       "booFormat_Con_Sin_Tabla=1",
                                       "booGridCampos_Formato=1",
                                       "ResumenFormatos=9",
                                       "InsertarCampoVacio=",
                                       "booFormatos_Cargar=1",
                                       "booAgregarFormato=1",
                                       "booBorrarFormato=1",
                                       "booModificarFormato=0",
                                       "ColeccionFormato=ERROR,G,R01",
                                       "TratarFicheroDatos=0",
                                       "booDescomponerRegistroDatos=1",
                                       "booFTO_COL=1",
                                       "booFTO_CamposValoresCOL=1",
                                       "booLstbox_Maestro_For=1",
                                       "booFTO_MAO=1G",
                                       "booFTO_MAC=1G",
                                       "booFTO_MAP=1",
                                       "booVerificarRegistro=1",
                                       "booVerificarRegistro_Extendida=1G",
                                       "strFTO_ExtraerCampo=02",
                                       "booFTO_AsignarValor=1G0103",
                                       "lngNumFilasTabla=2",
                                       "lngFTO_ExtraerCampo=3",
                                       "booFTO_ExtraerCampo=0",
                                       "curFTO_ExtraerCampo=3",
                                       "curFTO_ExtraerCampoDecimal=0",
                                       "booFTO_Validar=1",
                                       "strFormato=G",
                                       "strCorregirErroresFormato=G0003",
                                       "booFTO_Validar_Extendida=1G",
                                       "booFTO_VerificarRegistro=1",
                                       "strGenerarRegistro=ERROR00000GRV",
                                       "strGenerarRegistroValDefecto=ERROR00000",
                                       "strMAVAC_FTO=ERROR00000",
                                       "strMAO_FTO=R01",
                                       "strMAC_FTO=ERROR00004",
                                       "strCOL_FTO=E    00009",
                                       "booDescomponerRegistro=1a,b",
                                       "booFSP_COL=1a,b,",
                                       "booFormato_A_Impresora=1",
                                       "booFormato_A_Fichero=1",
                                       "booGenerarImpreso=1",
                                       "booCOL_IMP=1",
                                       "booGenerarFichero=1",
                                       "booCOL_FTX=1",
                                       "ListaTiposDeCampo=14",
                                       "ObtenerDatosFormato=13",
                                       "colFormatos=3"}));
    // Takes out the recording printer, which would otherwise stay set for the tests that follow.
    qv::printer::setPrintSystem(nullptr);
    // Empties the boxes left by the calls meant to fail, such as the refused rename. Their texts
    // are not compared here.
    shown();
}

} // namespace
