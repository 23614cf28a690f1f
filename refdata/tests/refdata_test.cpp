// The shipped data bases as the build made them: the code lists the program
// loads at start, the schemas (every text column compares without regard to
// case) and the keys the program relies on. Writes go to copies.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/trap.h"
#include "platform/store/database.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "refdata/tests/filas.h"
#include "validation/gesval/codigoserror.h"

using qv::store::Database;
using qv::store::DatabaseRef;

namespace {

using refdata_tests::openShipped;
using refdata_tests::rows;
using refdata_tests::shipped;

using qv::testing::failureNumber;

// The column definitions of a CREATE TABLE text, table constraints left out.
QList<QPair<QString, QString>> columnDefinitions(const QString &createSql)
{
    // The body is cut at the commas outside inner parentheses, and items that open with a
    // constraint word are dropped. For example, "CREATE TABLE T (A TEXT COLLATE ICASE, N INTEGER,
    // CHECK (N IN (1, 2)))" gives the pairs A with "A TEXT COLLATE ICASE" and N with "N INTEGER".
    const qsizetype open = createSql.indexOf(QLatin1Char('('));
    // The last closing parenthesis ends the column list. The first one could belong to a CHECK
    // inside it, and the columns after that would be lost.
    const qsizetype close = createSql.lastIndexOf(QLatin1Char(')'));
    const QString body = createSql.mid(open + 1, close - open - 1);
    QStringList items;
    QString current;
    int depth = 0;
    for (QChar c : body) {
        // Parentheses are counted but still copied into the item by the line after the chain. Only
        // a comma that splits is left out, through the continue.
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // No comma follows the last item, so it is still in current when the loop ends.
    items << current.trimmed();

    // The first word alone tells a table constraint from a column, so a column named like one of
    // these words would be left out of the result.
    static const QStringList constraintWords = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    QList<QPair<QString, QString>> columns;
    for (const QString &item : items) {
        // The items are trimmed, so the text before the first blank is the column name. The
        // definition is stored with single blanks, which lets a caller take the type as its second
        // word.
        const QString first = item.section(QLatin1Char(' '), 0, 0);
        if (!constraintWords.contains(first.toUpper()))
            columns.append({first, item.simplified()});
    }
    return columns;
}

// One code list as its loader sees it: the table and the columns of its Spanish and Basque texts.
// The code column is CODIGO in each of them.
struct CodeList
{
    QString table;
    QString spanish;
    QString basque;
    // True where the codes are digits read as numbers. It turns off the upper case check on the
    // codes and changes nothing in the query.
    bool numeric;
};

// The order matters: the tests below take the provinces as entry 1, the periods as entry 3 and the
// months as entry 4. A new list belongs at the end. LISTA_PERIODOS spells its text columns without
// an underscore.
const QList<CodeList> kCodeLists = {
    {"LISTA_SIGLAS", "TXT_CAS", "TXT_EUS", false},  {"LISTA_PROVINCIAS", "TXT_CAS", "TXT_EUS", true},
    {"LISTA_ERRORES", "TXT_CAS", "TXT_EUS", false}, {"LISTA_PERIODOS", "TXTCAS", "TXTEUS", false},
    {"LISTA_MESES", "TXT_CAS", "TXT_EUS", false},
};

// The statement the store interface builds for a code list.
QString codeListSql(const CodeList &list)
{
    // DISTINCT works on code and texts together, so a code given twice with different texts still
    // comes back as two rows, while exact repeats become one. The order by code is what lets the
    // tests compare rows by position.
    return QStringLiteral("SELECT DISTINCT [CODIGO],[%1],[%2] FROM [%3]  ORDER BY [CODIGO]")
        .arg(list.spanish, list.basque, list.table);
}

} // namespace

TEST(CodeLists, CodesAreUniqueTrimmedUpperCaseAndTextsFilledInBothLanguages)
{
    auto db = openShipped("VEDIZE06.MDB");
    for (const CodeList &list : kCodeLists) {
        SCOPED_TRACE(list.table.toStdString());
        // A new set for each list, since the same code may stand in two lists: "01" is both a
        // province and a month.
        QSet<QString> seen;
        for (const QStringList &row : rows(*db, codeListSql(list))) {
            const QString &code = row[0];
            EXPECT_FALSE(code.isEmpty());
            EXPECT_EQ(code, code.trimmed());
            // Codes made of digits have no case to check.
            if (!list.numeric) {
                EXPECT_EQ(code, code.toUpper());
            }
            // Codes are compared case-folded because the columns themselves ignore case: a lookup
            // could not tell "cl" from "CL".
            EXPECT_FALSE(seen.contains(code.toCaseFolded())) << code.toStdString();
            seen.insert(code.toCaseFolded());
            // Columns 1 and 2 of the query are the Spanish and the Basque text.
            for (int i : {1, 2}) {
                EXPECT_FALSE(row[i].trimmed().isEmpty()) << code.toStdString();
                EXPECT_EQ(row[i], row[i].trimmed()) << code.toStdString();
            }
        }
    }
}

TEST(CodeLists, ProvincesRunFrom01To52InCapitalsWithBasqueNamesOfTheBasqueCountryAndNavarre)
{
    auto db = openShipped("VEDIZE06.MDB");
    const auto provinces = rows(*db, codeListSql(kCodeLists[1]));
    // This has to stop the test when it fails, because the loop below reads rows 0 to 51 without
    // looking at the size.
    ASSERT_EQ(provinces.size(), 52);
    QHash<QString, QStringList> byCode;
    for (int n = 1; n <= 52; ++n) {
        const QStringList &row = provinces[n - 1];
        // Row n - 1 must hold code n in two digits, so row 0 is "01" and row 51 is "52". Together
        // with the count this rules out gaps, repeats and codes without their leading zero.
        EXPECT_EQ(row[0], QString::asprintf("%02d", n));
        // The taxpayer window upper-cases the name before the exact check.
        EXPECT_EQ(row[1], row[1].toUpper());
        EXPECT_EQ(row[2], row[2].toUpper());
        // ... and compares it exactly, so a blank around a name would never match.
        EXPECT_EQ(row[1], row[1].trimmed());
        EXPECT_EQ(row[2], row[2].trimmed());
        byCode.insert(row[0], row);
    }

    const QList<QStringList> foral = {
        {"01", "ÁLAVA", "ARABA"},
        {"20", "GUIPÚZCOA", "GIPUZKOA"},
        {"31", "NAVARRA", "NAFARROA"},
        {"48", "VIZCAYA", "BIZKAIA"},
        {"15", "A CORUÑA", "A CORUÑA"},
        // Basque keeps the Spanish form where it has no traditional one of its own.
        {"51", "CEUTA", "CEUTA"},
        {"52", "MELILLA", "MELILLA"},
    };
    // value() gives an empty list for a code that is not there, so a lost province shows up as a
    // failed comparison.
    for (const QStringList &expected : foral)
        EXPECT_EQ(byCode.value(expected[0]), expected);
    // Codes read as numbers by the list loader; text keeps the leading zero.
    EXPECT_EQ(rows(*db, "SELECT COUNT(*) FROM LISTA_PROVINCIAS WHERE typeof(CODIGO) <> 'text'"),
              QList<QStringList>{{"0"}});
}

TEST(CodeLists, PeriodsAndMonthsComeInOrder)
{
    auto db = openShipped("VEDIZE06.MDB");
    const QList<QStringList> periods = {
        {"1T", "Primer trimestre", "Lehen hiruhilekoa"},
        {"2T", "Segundo trimestre", "Bigarren hiruhilekoa"},
        {"3T", "Tercer trimestre", "Hirugarren hiruhilekoa"},
        {"4T", "Cuarto trimestre", "Laugarren hiruhilekoa"},
    };
    // The whole result is compared, so an extra period, a changed text or another order fails as
    // well.
    EXPECT_EQ(rows(*db, codeListSql(kCodeLists[3])), periods);

    const QList<QStringList> months = {
        {"01", "Enero", "Urtarrila"}, {"02", "Febrero", "Otsaila"},  {"03", "Marzo", "Martxoa"},
        {"04", "Abril", "Apirila"},   {"05", "Mayo", "Maiatza"},     {"06", "Junio", "Ekaina"},
        {"07", "Julio", "Uztaila"},   {"08", "Agosto", "Abuztua"},   {"09", "Septiembre", "Iraila"},
        {"10", "Octubre", "Urria"},   {"11", "Noviembre", "Azaroa"}, {"12", "Diciembre", "Abendua"},
    };
    // The leading zeros keep the months in calendar order even when the codes sort as text;
    // without them "10" would come before "2".
    EXPECT_EQ(rows(*db, codeListSql(kCodeLists[4])), months);
}

TEST(CodeLists, StreetTypesAreFoundWithoutRegardToCase)
{
    auto db = openShipped("VEDIZE06.MDB");
    // The shipped codes are in upper case, so the lower case 'cl' finds its row only through the
    // collation of the column.
    EXPECT_EQ(rows(*db, "SELECT TXT_CAS, TXT_EUS FROM LISTA_SIGLAS WHERE CODIGO = 'cl'"),
              (QList<QStringList>{{"Calle", "Kalea"}}));
    // The built-in NOCASE of SQLite folds only the ASCII letters. This search has an accented
    // capital, so a text stored with a small í is found only if ICASE folds such letters too.
    EXPECT_EQ(rows(*db, "SELECT CODIGO FROM LISTA_SIGLAS WHERE TXT_CAS = 'TRAVESÍA'"), QList<QStringList>{{"TR"}});
}

TEST(Schemas, EveryTextColumnComparesWithoutRegardToCase)
{
    for (const QString name : {"VEDIZE06.MDB", "DUZODA06.MDB", "ZIRAVO06.MDB"}) {
        auto db = openShipped(name);
        // The engine's own tables (stored queries) are not ours to declare.
        const auto tables = rows(*db, "SELECT name, sql FROM sqlite_master WHERE type = 'table'"
                                      " AND name NOT GLOB 'sqlite_*' AND name NOT GLOB 'qv_*'");
        // Without this check a data base with no tables would pass, as the loop below would have
        // nothing to look at.
        EXPECT_FALSE(tables.isEmpty()) << name.toStdString();
        for (const QStringList &table : tables) {
            SCOPED_TRACE((name + " " + table[0]).toStdString());
            const auto columns = columnDefinitions(table[1]);
            QStringList parsed;
            for (const auto &[column, definition] : columns) {
                parsed << column;
                const QString type = definition.section(QLatin1Char(' '), 1, 1).toUpper();
                // Other types are refused, so no column can hold text under a type name that the
                // collation check would pass over. Integers compare as numbers and need no
                // collation.
                EXPECT_TRUE(type == "TEXT" || type == "INTEGER") << definition.toStdString();
                if (type == "TEXT") {
                    // A column declared without a collation compares byte by byte in SQLite, and
                    // so do the keys and indexes built on it by default.
                    EXPECT_TRUE(definition.toUpper().contains("COLLATE ICASE")) << definition.toStdString();
                }
            }
            // This guards the parsing as much as the schema: if columnDefinitions dropped or split
            // a column, the names would differ from those the engine reports, and the checks above
            // would have covered the wrong text.
            EXPECT_EQ(parsed, db->fieldNames(table[0]));
        }
    }
}

TEST(ErrorCatalogue, HasItsFiveColumnsAndAcceptsOnlyTheThreeGravities)
{
    qv::testing::TempFolder folder;
    const QString copy = folder.file("VEDIZE06.MDB");
    // QFile::copy does not overwrite, so the target must be a path where no file exists yet. If
    // the copy fails, the test stops here and nothing is opened.
    ASSERT_TRUE(QFile::copy(shipped("VEDIZE06.MDB"), copy));
    auto db = Database::open(copy);
    EXPECT_EQ(db->fieldNames("LISTA_ERRORES"), (QStringList{"CODIGO", "TXT_CAS", "TXT_EUS", "TIPO", "ORDEN"}));

    // The second value is the failure number expected from the insert: 0 when the row goes in,
    // 3317 when a check rule refuses it, 3314 for a NULL in a column that must have a value. The
    // quotes are part of the first value so that NULL can be passed without them.
    const QList<QPair<QString, int>> cases = {
        {"'GRAVE'", 0},   {"'AVISO'", 0}, {"'MENSAJE'", 0}, {"'grave'", 3317},
        {"'OTRO'", 3317}, {"''", 3317},   {"NULL", 3314},
    };
    // Each case takes the next lower code, so no row is refused as a duplicate of another case.
    // The three accepted rows get 100, 99 and 98, the reverse of the order in which the query at
    // the end must return them. That query also relies on the shipped codes staying below 98.
    int code = 100;
    for (const auto &[tipo, expected] : cases) {
        const QString sql = QStringLiteral("INSERT INTO LISTA_ERRORES (CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN)"
                                           " VALUES (%1, 'Texto', 'Testua', %2, 1)")
                                .arg(code--)
                                .arg(tipo);
        EXPECT_EQ(failureNumber([&] { db->execute(sql); }), expected) << tipo.toStdString();
    }
    // Codes are numbers: 98 sorts before 100.
    EXPECT_EQ(rows(*db, "SELECT CODIGO FROM LISTA_ERRORES WHERE CODIGO >= 98 ORDER BY CODIGO"),
              (QList<QStringList>{{"98"}, {"99"}, {"100"}}));
}

TEST(ErrorCatalogue, ShipsTheRowsOfItsRuleSetsOnly)
{
    auto db = openShipped("VEDIZE06.MDB");
    // Rows come with the rule sets that add them: the return rules so far.
    QList<QStringList> expected;
    // The constants are copied so that they can be sorted. The sort is by number, as is the ORDER
    // BY of the query, so the order in which kTodos lists them does not matter.
    QList<qint32> codes(gesval::codigos::kTodos.begin(), gesval::codigos::kTodos.end());
    std::sort(codes.begin(), codes.end());
    for (qint32 code : codes)
        expected << QStringList{QString::number(code)};
    // The lists must be equal, so the check works both ways: a constant without a row fails, and
    // so does a row without a constant.
    EXPECT_EQ(rows(*db, "SELECT CODIGO FROM LISTA_ERRORES ORDER BY CODIGO"), expected);
}

TEST(Catalogues, HaveTheColumnsTheirLoadersReadAndRefuseRowsTheLoadersWouldStopAt)
{
    qv::testing::TempFolder folder;
    const QString copy = folder.file("VEDIZE06.MDB");
    ASSERT_TRUE(QFile::copy(shipped("VEDIZE06.MDB"), copy));
    auto db = Database::open(copy);

    const QList<QPair<QString, QStringList>> columns = {
        {"MAESTRO_OBJETOS", {"OBJETO", "DES_CAS", "DES_EUS", "ORDEN"}},
        {"MENSAJES", {"OBJETO", "CODIGO", "TXT_CAS", "TXT_EUS"}},
        {"PRESENTACION_MENSAJES", {"CODIGO", "DES_CAS", "DES_EUS"}},
        {"MI_MENSAJES_PROIMP", {"CODIGO", "DES_CAS", "DES_EUS"}},
    };
    // The order of the columns counts too, because the inserts below name no columns and depend on
    // it.
    for (const auto &[table, fields] : columns)
        EXPECT_EQ(db->fieldNames(table), fields) << table.toStdString();

    // Each row is inserted into the table as it stands after the rows before it.
    QList<QPair<QString, int>> cases = {
        {"LISTA_ERRORES VALUES (901, 'Texto', 'Testua', 'GRAVE', 10)", 0},
        {"LISTA_ERRORES VALUES (902, 'Texto', 'Testua', 'GRAVE', 'diez')", 3317},
        {"LISTA_ERRORES VALUES (903, 'Texto', 'Testua', 'GRAVE', 2147483648)", 3317},
        {"LISTA_ERRORES VALUES (2147483648, 'Texto', 'Testua', 'GRAVE', 1)", 3317},
        {"LISTA_ERRORES VALUES (904, NULL, 'Testua', 'AVISO', 1)", 3314},

        {"MAESTRO_OBJETOS VALUES ('PRUEBA', 'Prueba', 'Proba', 1)", 0},
        {"MAESTRO_OBJETOS VALUES ('PRUEBA', 'Otro', 'Beste', 2)", 3022},
        {"MAESTRO_OBJETOS VALUES ('Otra', 'Otra prueba', 'Beste proba', 2)", 3317},
        {"MAESTRO_OBJETOS VALUES (' OTRA', 'Otra prueba', 'Beste proba', 2)", 3317},
        {"MAESTRO_OBJETOS VALUES ('', 'Nada', 'Ezer ez', 2)", 3317},
        {"MAESTRO_OBJETOS VALUES ('OTRA', 'Otra prueba', 'Beste proba', '2º')", 3317},
        {"MAESTRO_OBJETOS VALUES ('OTRA', 'Otra prueba', NULL, 2)", 3314},

        {"MENSAJES VALUES ('CON', 5, 'Texto', 'Testua')", 0},
        {"MENSAJES VALUES ('PAN', 5, 'Texto', 'Testua')", 0},
        {"MENSAJES VALUES ('con', 5, 'Otro', 'Beste')", 3317},
        {"MENSAJES VALUES ('CON', 5, 'Otro', 'Beste')", 3022},
        {"MENSAJES VALUES ('CON ', 6, 'Texto', 'Testua')", 3317},
        {"MENSAJES VALUES ('CON', 'seis', 'Texto', 'Testua')", 3317},
        {"MENSAJES VALUES ('CON', 4294967296, 'Texto', 'Testua')", 3317},
        {"MENSAJES VALUES ('CON', 7, 'Texto', NULL)", 3314},
    };
    // Both tables get the same five rows. The cases are added at the end of the list, where each
    // table starts from its own accepted 'M_TITULO'.
    for (const QString table : {"PRESENTACION_MENSAJES", "MI_MENSAJES_PROIMP"}) {
        // Here 'm_titulo' is refused as a duplicate of 'M_TITULO' (3022), while MENSAJES refuses
        // 'con' for its form (3317) before the key is looked at. Names in these two tables are
        // thus kept apart without regard to case.
        const QList<QPair<QString, int>> loaderCases = {
            {" VALUES ('M_TITULO', 'Título', 'Izenburua')", 0},    {" VALUES ('m_titulo', 'Otro', 'Beste')", 3022},
            {" VALUES ('M_ACEPTAR ', 'Aceptar', 'Onartu')", 3317}, {" VALUES ('', 'Nada', 'Ezer ez')", 3317},
            {" VALUES ('M_CANCELAR', 'Cancelar', NULL)", 3314},
        };
        for (const auto &[values, expected] : loaderCases)
            cases.append({table + values, expected});
    }
    // The exact number is compared, so a row refused for the wrong reason fails too. The number
    // cases sit at the edge of 32 bits: 2147483648 is one more than a signed value holds, and
    // 4294967296 would become 0 if cut to 32 bits. In MENSAJES the key is object and code
    // together, so code 5 goes in for both 'CON' and 'PAN'.
    for (const auto &[row, expected] : cases)
        EXPECT_EQ(failureNumber([&] { db->execute("INSERT INTO " + row); }), expected) << row.toStdString();
}

namespace {

// The list is compared with the field names in order, so moving a column in the schema means
// moving it here.
const QStringList kObjectColumns = {
    "OBJETO",   "CAMPO",      "ORDEN",       "TIPO",       "TIPO_DATO",
    "NUM",      "DECIMALES",  "LON_EXT",     "LON_SAL",    "TIPO_EXT",
    "TIPO_SAL", "MODALIDAD",  "TAG",         "CONTADOR",   "CONTADOR_ALTERNATIVO",
    "PARTIDA",  "SUBPARTIDA", "OBLIGATORIO", "ADMITE_NEG", "DES_CAS",
    "DES_EUS",  "VAL_DEF",    "VAR_XML",
};

} // namespace

TEST(ObjectDefinitions, BothTablesHaveEveryColumnTheManagerReads)
{
    auto db = openShipped("VEDIZE06.MDB");
    for (const QString table : {"OBJETOS", "MI_OBJETOS"})
        EXPECT_EQ(db->fieldNames(table), kObjectColumns) << table.toStdString();
    // The print module's objects are its own: the four of a return.
    EXPECT_EQ(rows(*db, "SELECT DISTINCT OBJETO FROM MI_OBJETOS ORDER BY OBJETO"),
              (QList<QStringList>{{"DEC847"}, {"DECLARANTE"}, {"OTROS"}, {"XMLIMP"}}));
}

// The print module's table is the main one under another name: the same
// columns, constraints and unique indexes, to the letter.
TEST(ObjectDefinitions, BothTablesAreDefinedAlike)
{
    auto db = openShipped("VEDIZE06.MDB");
    // Gives one text per table or index, made of its type, name and statement. Indexes that SQLite
    // creates by itself have no statement and are left out. Descending type puts the table before
    // its indexes, and since the lists are compared by position, the index names of the two tables
    // must sort alike.
    auto definitions = [&](const QString &table) {
        QStringList out;
        for (const QStringList &row : rows(*db, "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = '" + table +
                                                    "' AND sql IS NOT NULL ORDER BY type DESC, name"))
            out << row.join(u'|');
        return out;
    };
    const QStringList main = definitions("OBJETOS");
    // The number guards the comparison below, which would also hold if both tables had lost the
    // same index.
    ASSERT_EQ(main.size(), 5); // the table and its four unique indexes
    QStringList renamed;
    // The word counts only where no letter, digit or underscore stands before it, so
    // MAESTRO_OBJETOS would stay as it is, and the character before it is put back by \1. Nothing
    // is asked of what follows, so an index name that begins with OBJETOS is renamed as well. The
    // column OBJETO lacks the final S and is not touched.
    static const QRegularExpression name(QStringLiteral("(^|[^A-Za-z0-9_])OBJETOS"));
    // replace() changes the string it is called on, so it works on a copy of the constant entry.
    for (const QString &definition : main)
        renamed << QString(definition).replace(name, QStringLiteral("\\1MI_OBJETOS"));
    EXPECT_EQ(definitions("MI_OBJETOS"), renamed);
}

// What the manager reads as a definition: names in one form, known memory
// and data types, whole numbers, one row per property and one property per
// box number; the shipped rows cannot break these rules.
TEST(ObjectDefinitions, TheTablesRefuseRowsThatBreakTheDefinitionRules)
{
    qv::testing::TempFolder folder;
    const QString copy = folder.file("VEDIZE06.MDB");
    ASSERT_TRUE(QFile::copy(shipped("VEDIZE06.MDB"), copy));
    auto db = Database::open(copy);

    struct Case
    {
        // SQL text placed as it stands in the VALUES list, which is why texts carry their own
        // quotes and NULL has none.
        const char *values; // OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, CONTADOR, PARTIDA, SUBPARTIDA
        int expected;
    };
    // The accepted rows come first, and the duplicates are judged against them. Counter 1 may
    // stand once in each object, so it goes in for PRUEBA and OTRA but not twice in PRUEBA, while
    // counter 0 repeats freely. Box 907 is taken across objects. The 'T' rows share name and place
    // 9: as none of them goes in, each is refused for its own bad value.
    const Case cases[] = {
        {"'PRUEBA', 'IMPORTE', 1, 'CUR', 'IMPORTE', 12, 2, 1, 907, ''", 0},
        {"'PRUEBA', 'FECHA', 2, 'STR', 'FECHA', 10, NULL, 0, NULL, 'X'", 0},
        {"'PRUEBA', 'NOTA', 3, 'STR', 'TEXTO', 40, NULL, 0, 0, ''", 0},
        {"'OTRA', 'IMPORTE', 1, 'CUR', 'IMPORTE', 12, 2, 1, NULL, ''", 0},
        {"'prueba', 'otro', 9, 'LNG', 'ENTERO', 5, NULL, 0, NULL, ''", 3317},
        {"'PRUEBA', 'importe', 9, 'LNG', 'ENTERO', 5, NULL, 0, NULL, ''", 3317},
        {"'PRUEBA', ' OTRO', 9, 'LNG', 'ENTERO', 5, NULL, 0, NULL, ''", 3317},
        {"'PRUEBA', 'DUP', 1, 'LNG', 'ENTERO', 5, NULL, 0, NULL, ''", 3022},  // ORDEN taken
        {"'OTRA', 'CAJA', 2, 'LNG', 'ENTERO', 5, NULL, 0, 907, ''", 3022},    // box number of another object
        {"'PRUEBA', 'CONT', 9, 'LNG', 'ENTERO', 5, NULL, 1, NULL, ''", 3022}, // counter taken in the object
        {"'PRUEBA', 'T', 9, 'DAT', 'ENTERO', 5, NULL, 0, NULL, ''", 3317},
        {"'PRUEBA', 'T', 9, 'lng', 'ENTERO', 5, NULL, 0, NULL, ''", 3317},
        {"'PRUEBA', 'T', 9, 'LNG', 'NUMERO', 5, NULL, 0, NULL, ''", 3317},
        {"'PRUEBA', 'T', 9, 'LNG', 'ENTERO', 'cinco', NULL, 0, NULL, ''", 3317},
        {"'PRUEBA', 'T', 9, 'LNG', 'ENTERO', 2.5, NULL, 0, NULL, ''", 3317},
        {"'PRUEBA', 'T', 9, 'LNG', 'ENTERO', NULL, NULL, 0, NULL, ''", 3314},
        {"'PRUEBA', 'T', 9, 'CUR', 'REAL', 5, 6, 0, NULL, ''", 3317},
        {"'PRUEBA', 'T', 9, 'LNG', 'ENTERO', 5, NULL, 0, NULL, 'S'", 3317},
        {"'PRUEBA', 'T', 9, 'LNG', 'ENTERO', 5, NULL, 0, -4, ''", 3317},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values);
        // Both tables get each row before the next case, so they stay in step. The shipped rows
        // are still there, so the names PRUEBA and OTRA and box 907 must remain unused by them.
        for (const QString table : {"OBJETOS", "MI_OBJETOS"}) {
            const QString sql = QStringLiteral("INSERT INTO %1 (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES,"
                                               " CONTADOR, PARTIDA, SUBPARTIDA, DES_CAS, DES_EUS)"
                                               " VALUES (%2, 'Descripción', 'Azalpena')")
                                    .arg(table, QString::fromUtf8(c.values));
            EXPECT_EQ(failureNumber([&] { db->execute(sql); }), c.expected) << table.toStdString();
        }
    }
    // A description of blanks alone is not NULL, so it is a check rule that refuses it, with 3317
    // and not 3314.
    EXPECT_EQ(failureNumber([&] {
                  db->execute("INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DES_CAS, DES_EUS)"
                              " VALUES ('OTRA', 'SIN', 5, 'STR', 'TEXTO', 3, '  ', 'Azalpena')");
              }),
              3317);
    // Both descriptions, and the empty defaults of the optional columns.
    EXPECT_EQ(rows(*db, "SELECT OBLIGATORIO, ADMITE_NEG, VAL_DEF, VAR_XML, LON_EXT, CONTADOR_ALTERNATIVO FROM OBJETOS"
                        " WHERE OBJETO = 'PRUEBA' AND CAMPO = 'NOTA'"),
              (QList<QStringList>{{"", "", "", "", "0", "0"}}));
}

TEST(UserDatabase, PristineCopyIsStructureVersion1)
{
    auto db = openShipped("DUZODA06.MDB");
    // The whole table is compared, so a second version row would fail as much as another number.
    EXPECT_EQ(rows(*db, "SELECT NUMERO FROM T_VERSION"), QList<QStringList>{{"1"}});
}

TEST(NetworkDatabase, LockTableRefusesASecondLockOfTheSameThingInAnotherCase)
{
    qv::testing::TempFolder folder;
    const QString copy = folder.file("ZIRAVO06.MDB");
    ASSERT_TRUE(QFile::copy(shipped("ZIRAVO06.MDB"), copy));
    auto db = Database::open(copy);
    // The shipped table must be empty, or a lock left in it could refuse the first one below and
    // would show up in the list of users at the end.
    EXPECT_EQ(rows(*db, "SELECT COUNT(*) FROM BLOQUEOS"), QList<QStringList>{{"0"}});

    // Taking a lock is a plain insert: 0 means that the lock is held from now on, 3022 that the
    // unique key found it already taken. No query comes first, so there is no moment between
    // looking and locking.
    auto lock = [&](const QString &objeto, const QString &valor, const QString &usuario) {
        return failureNumber([&] {
            db->execute(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('%1', '%2', '%3')")
                            .arg(objeto, valor, usuario));
        });
    };
    EXPECT_EQ(lock("DECLARANTE", "12345678Z", "Usuario_0001.TXT"), 0);
    // Object and value differ from the first lock only in case, so the key treats them as the same
    // thing.
    EXPECT_EQ(lock("declarante", "12345678z", "Usuario_0002.TXT"), 3022);
    // The user who was just refused can still lock another value: the key covers the thing locked
    // and not the user.
    EXPECT_EQ(lock("DECLARANTE", "87654321X", "Usuario_0002.TXT"), 0);
    // By value, 12345678Z comes before 87654321X. The first user is still the holder, and the
    // refused attempt left no row.
    EXPECT_EQ(rows(*db, "SELECT USUARIO FROM BLOQUEOS ORDER BY VALOR"),
              (QList<QStringList>{{"Usuario_0001.TXT"}, {"Usuario_0002.TXT"}}));
    // A NULL value must not slip past the unique key.
    EXPECT_NE(failureNumber([&] {
                  // SQLite takes NULLs in a unique index as different from one another, so the key
                  // alone would let in any number of these rows. Any failure number will do here.
                  db->execute("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('DECLARANTE', NULL, 'U')");
              }),
              0);
}

namespace {

struct ToolRun
{
    // The tool's own exit code, or -1 when it crashed.
    int exitCode;
    QString errorText;
};

ToolRun runMkdb(const QStringList &arguments)
{
    QProcess process;
    // QV_MKDB has to be a macro for a string literal, since QStringLiteral accepts nothing else.
    // start() returns before the tool has done its work.
    process.start(QStringLiteral(QV_MKDB), arguments);
    // Waits at most 30 seconds for the end of the tool. Without the wait, the exit code and the
    // error text would be read too early.
    process.waitForFinished(30000);
    // exitCode() means something only after a normal exit. A crash becomes -1, which the tests see
    // as a failure like any other code but 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(MakeDatabaseTool, AppliesFilesInOrderAndReplacesAnExistingFile)
{
    qv::testing::TempFolder folder;
    // The first file ends in a comment without a line break.
    const QString a = folder.write("a.sql", "CREATE TABLE T (A TEXT COLLATE ICASE); -- no line break");
    // The insert needs the table from the first file, so it fails if the files run in the wrong
    // order. If the texts were joined without a line break, it would become part of the comment
    // that ends the first file, and the row would not be there.
    const QString b = folder.write("b.sql", "INSERT INTO T (A) VALUES ('x');\n");
    // The old content is no data base, so the tool cannot succeed by opening it and adding to it.
    const QString out = folder.write("OUT.MDB", "an older file, not a data base");

    // The output path comes first, then the SQL files in the order in which they are to run.
    const ToolRun run = runMkdb({out, a, b});
    // If the tool failed, the test ends here with its error text and does not go on to open what
    // is left at the path.
    ASSERT_EQ(run.exitCode, 0) << run.errorText.toStdString();
    auto db = Database::open(out, qv::store::OpenFlag::ReadOnly);
    EXPECT_EQ(rows(*db, "SELECT A FROM T"), QList<QStringList>{{"x"}});
}

TEST(MakeDatabaseTool, FailsWithTheFailureTextAndLeavesNoFile)
{
    qv::testing::TempFolder folder;
    const QString good = folder.write("a.sql", "CREATE TABLE T (A TEXT COLLATE ICASE);\n");
    const QString bad = folder.write("b.sql", "INSERT INTO MISSING (A) VALUES ('x');\n");
    const QString out = folder.file("OUT.MDB");

    // The tool fails at three stages: in the second file after the first has already made its
    // table, on a file that does not exist, and on a call without SQL files. The text is what the
    // error output must contain, so that it points to the cause.
    const QList<QPair<QStringList, QString>> cases = {
        {{out, good, bad}, "MISSING"},
        {{out, good, folder.file("absent.sql")}, "absent.sql"},
        {{out}, "usage"},
    };
    for (const auto &[arguments, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        const ToolRun run = runMkdb(arguments);
        EXPECT_NE(run.exitCode, 0);
        // This also keeps a crash from passing as the expected failure, since the exit code alone
        // would not tell them apart.
        EXPECT_TRUE(run.errorText.contains(text)) << run.errorText.toStdString();
        // All cases use the same output path, so this also shows that the next case starts without
        // a file there.
        EXPECT_FALSE(QFile::exists(out));
    }
}

// The mappings of the SQL connection manager: the seven columns it reads,
// names in the one form it compares (trimmed, upper case, no closing
// bracket), the three kinds and one binding per connection, table and column.
TEST(ConnectionMappings, HaveTheColumnsTheManagerReadsAndRefuseRowsItWouldMisread)
{
    qv::testing::TempFolder folder;
    const QString copy = folder.file("VEDIZE06.MDB");
    ASSERT_TRUE(QFile::copy(shipped("VEDIZE06.MDB"), copy));
    auto db = Database::open(copy);
    // The seven columns are compared in order as well as by name.
    EXPECT_EQ(db->fieldNames("INTERFACES_BAS"),
              (QStringList{"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"}));
    // The shipped rows are the objects' own (their files' tests); the cases
    // run on the table without them.
    db->execute("DELETE FROM INTERFACES_BAS");

    // Each row is inserted into the table as it stands after the rows before it.
    const QList<QPair<QString, int>> cases = {
        {"'PRUEBA_PERSONA', 'PERSONAS', 'NIF', 'S', 'DECLARANTE', 'NIF', 'TXT'", 0},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'NOMBRE', '', 'DECLARANTE', 'NOMBRE', 'TXT'", 0},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'EJERCICIO', 'N', 'DECLARANTE', 'EJERCICIO', 'NUM'", 0},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'FECHA', '', 'DECLARANTE', 'FECHA', 'FEC'", 0},
        // The same column again with another binding, or the same one: one row per column.
        {"'PRUEBA_PERSONA', 'PERSONAS', 'NIF', '', 'DECLARANTE', 'OTRO', 'TXT'", 3022},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'NIF', 'S', 'DECLARANTE', 'NIF', 'TXT'", 3022},
        // The same column in another table or connection is another binding.
        {"'PRUEBA_PERSONA', 'DECLARANTES', 'NIF', 'S', 'DECLARANTE', 'NIF', 'TXT'", 0},
        {"'PRUEBA_DECLARANTE', 'PERSONAS', 'NIF', 'S', 'DECLARANTE', 'NIF', 'TXT'", 0},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', '', 'DECLARANTE', 'A', 'txt'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', '', 'DECLARANTE', 'A', 'TEXTO'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', '', 'DECLARANTE', 'A', ''", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', 's', 'DECLARANTE', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', 'X', 'DECLARANTE', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', NULL, 'DECLARANTE', 'A', 'TXT'", 3314},
        {"' DATOS_PERSONA', 'PERSONAS', 'A', '', 'DECLARANTE', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'personas', 'A', '', 'DECLARANTE', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A ', '', 'DECLARANTE', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', '', 'Declarante', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', '', 'DECLARANTE', ' A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', '', '', 'DECLARANTE', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', '', '', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A]', '', 'DECLARANTE', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'P]; DROP TABLE X; --', 'A', '', 'DECLARANTE', 'A', 'TXT'", 3317},
        {"'PRUEBA_PERSONA', 'PERSONAS', 'A', '', 'DECLARANTE', 'A', NULL", 3314},
        {"NULL, 'PERSONAS', 'A', '', 'DECLARANTE', 'A', 'TXT'", 3314},
    };
    // The refused rows for column 'A' never go in, so that column stays free and each row is
    // judged by its own bad value. The two repeats of 'NIF' show that the key leaves out CLAVE and
    // the binding: neither another nor the same one is let in. The six accepted rows are the ones
    // the query at the end lists.
    for (const auto &[values, expected] : cases)
        EXPECT_EQ(failureNumber([&] {
                      // Names go between brackets in the manager's query, where a closing bracket
                      // would end the name early and the rest would be read as SQL. That is why
                      // 'A]' is refused although it is trimmed and in upper case.
                      db->execute("INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD,"
                                  " TIPO_BAS) VALUES (" +
                                  values + ")");
                  }),
                  expected)
            << values.toStdString();
    // The manager's read: sorted by connection, table and column.
    EXPECT_EQ(rows(*db, "SELECT DISTINCT [CONEXION],[TABLA],[CAMPO] FROM [INTERFACES_BAS]"
                        " ORDER BY [CONEXION],[TABLA],[CAMPO]"),
              (QList<QStringList>{{"PRUEBA_DECLARANTE", "PERSONAS", "NIF"},
                                  {"PRUEBA_PERSONA", "DECLARANTES", "NIF"},
                                  {"PRUEBA_PERSONA", "PERSONAS", "EJERCICIO"},
                                  {"PRUEBA_PERSONA", "PERSONAS", "FECHA"},
                                  {"PRUEBA_PERSONA", "PERSONAS", "NIF"},
                                  {"PRUEBA_PERSONA", "PERSONAS", "NOMBRE"}}));
}
