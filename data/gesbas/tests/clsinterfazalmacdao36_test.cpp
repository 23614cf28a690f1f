// The store interface as its clients use it: connecting, action statements
// with the duplicate-key case, code lists, queries by name lists and by
// statement, stored queries, design checks and collection loading.
#include <gtest/gtest.h>

#include <limits>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesbas/tests/basefixture.h"
#include "platform/store/database.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/messageboxrecorder.h"

using namespace gesbas;

using qv::testing::MessageBoxRecorder;
using qv::testing::TempFolder;

namespace {

// Keeps the order given, which the callers rely on for columns and for sorting. Empty braces give
// an empty list.
ListaNombres nombres(std::initializer_list<const char *> lista)
{
    ListaNombres resultado;
    for (const char *n : lista)
        resultado.add(QString::fromUtf8(n));
    return resultado;
}

// Makes one condition as three items under the keys CAMPO, TIPO and VALOR. The value goes in as a
// Variant, so a Double, a Currency or a Boolean keeps its own type until the store writes it;
// turning it into text here would defeat the tests of numeric options.
OpcionConsulta opcion(const QString &campo, const QString &tipo, const qv::Variant &valor)
{
    OpcionConsulta o;
    o.add(campo, QStringLiteral("CAMPO"));
    o.add(tipo, QStringLiteral("TIPO"));
    o.add(valor, QStringLiteral("VALOR"));
    return o;
}

// Gives each test a fresh copy of the test data base and a store already connected to it. The
// folder and the box recorder come from the base class.
class StoreTest : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        path = crearBasePrueba(folder);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // store's handle without checking it first.
        ASSERT_TRUE(store.booConectar(path, false, false));
        // The tests compare absolute box counts, so they have to start from zero.
        boxes.clear();
    }

    QString path;
    clsInterfazAlmacDAO36 store;
};

} // namespace

// Runs the same failing insert under the four combinations of the two flags. The error flag alone
// leaves a duplicate key silent; the box needs both. The duplicate state is set whether or not a
// box was shown.
TEST_F(StoreTest, DuplicateKeyIsShownOnlyWhenAskedAndRememberedUntilTheNextSuccess)
{
    // The key differs from the stored '11111111H' in case alone and still collides, since NIF is
    // compared with ICASE. NOMBRE is filled because it is NOT NULL, which leaves the key as the
    // one reason to fail.
    const QString insert = QStringLiteral("INSERT INTO DECLARANTE (NIF, NOMBRE) VALUES ('11111111h', 'Otra')");

    struct Case
    {
        bool mensajeError, mensajeSiDuplicado;
        int boxes;
    } cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mensajeError << c.mensajeSiDuplicado);
        // Each round counts its own boxes; without this the last case would still be right but a
        // box in an earlier one would spill over into the next.
        boxes.clear();
        EXPECT_FALSE(store.booEjecutarSQL(insert, c.mensajeError, c.mensajeSiDuplicado));
        EXPECT_TRUE(store.booClaveDuplicada());
        ASSERT_EQ(boxes.count(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.last().title, QStringLiteral("Error de grabación en Base de Datos "));
            EXPECT_EQ(boxes.last().icon(), qv::vbInformation);
            EXPECT_TRUE(boxes.last().prompt.endsWith(QStringLiteral("\r\n\r\n") + insert))
                << boxes.last().prompt.toStdString();
            // The 4 is the two line breaks before the statement, two characters each. A longer
            // prompt means that some error text stands in front of them.
            EXPECT_GT(boxes.last().prompt.size(), insert.size() + 4);
        }
    }

    // A statement that succeeds resets the duplicate state left by the loop.
    EXPECT_TRUE(store.booEjecutarSQL(QStringLiteral("UPDATE DECLARANTE SET NOMBRE = 'Ana' WHERE NIF = '11111111H'"),
                                     true, false));
    EXPECT_FALSE(store.booClaveDuplicada());
    // The one box is that of the last case, where both flags were true; the update has added none.
    EXPECT_EQ(boxes.count(), 1);
}

// The flags are true and false, the pair that keeps a duplicate key silent. Here the table does
// not exist, so the failure is of another kind and its box does appear.
TEST_F(StoreTest, OtherFailuresAreShownWithoutTheDuplicateFlag)
{
    const QString insert = QStringLiteral("INSERT INTO NO_EXISTE (X) VALUES (1)");
    EXPECT_FALSE(store.booEjecutarSQL(insert, true, false));
    EXPECT_FALSE(store.booClaveDuplicada());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.endsWith(QStringLiteral("\r\n\r\n") + insert));
}

// A caller that runs silently inside a transaction shows, once it is over,
// the box the statement would have shown.
TEST_F(StoreTest, TheLastFailureIsKeptForTheCallerToShowItsBoxLater)
{
    const QString insert = QStringLiteral("INSERT INTO DECLARANTE (NIF, NOMBRE) VALUES ('11111111h', 'Otra')");
    // This first run shows the box, to have the store's own prompt to compare with the one built
    // later from the remembered error.
    EXPECT_FALSE(store.booEjecutarSQL(insert, true, true));
    const QString shown = boxes.last().prompt;
    boxes.clear();
    // With both flags false nothing is shown, but the number and the text of the error stay in the
    // store until another statement replaces them.
    EXPECT_FALSE(store.booEjecutarSQL(insert, false, false));
    EXPECT_EQ(store.lngUltimoError(), 3022);
    EXPECT_FALSE(store.strUltimoError().isEmpty());
    EXPECT_EQ(boxes.count(), 0);
    // The call is static and gets the error text and the statement from the caller, so it depends
    // on no state of the store. The text has to be read before another statement succeeds, since
    // success empties it.
    clsInterfazAlmacDAO36::MostrarErrorGrabacion(store.strUltimoError(), insert);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, shown);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Error de grabación en Base de Datos "));

    // No row has the key 'X'. A deletion that changes nothing still counts as a success, and so it
    // clears the remembered error to 0 and an empty text.
    EXPECT_TRUE(store.booEjecutarSQL(QStringLiteral("DELETE FROM DECLARANTE WHERE NIF = 'X'"), false, false));
    EXPECT_EQ(store.lngUltimoError(), 0);
    EXPECT_TRUE(store.strUltimoError().isEmpty());
}

// Uses no fixture, because the fixture would connect. It therefore needs a recorder of its own to
// catch the boxes.
TEST(StoreWithoutDataBase, StatementsAndQueriesFailBeforeConnecting)
{
    MessageBoxRecorder boxes;
    clsInterfazAlmacDAO36 store;
    ListaRegistros filas;
    EXPECT_EQ(store.Dtb, nullptr);
    // Both flags are false, so this failure adds no box; the two titles checked below belong to
    // the two queries that follow.
    EXPECT_FALSE(store.booEjecutarSQL(QStringLiteral("DELETE FROM T"), false, false));
    EXPECT_FALSE(store.booRecuperarDatosSQL(QStringLiteral("SELECT * FROM T"), filas));
    EXPECT_FALSE(store.booRecuperarDatos(nombres({"ID"}), nombres({"T"}), {}, {}, filas));
    EXPECT_EQ(boxes.titles(), (QStringList{"Consulta SQL", "Consulta SQL"}));

    // The row reader reports it in its own box and leaves no stale rows.
    filas.add(RegistroBAS(), QStringLiteral("VIEJA"));
    // Fails because there is no data base, yet the row added just before is gone: the list is
    // emptied on failure too, so a caller cannot take old rows for new ones.
    EXPECT_FALSE(store.booCargarColeccion(filas, QStringLiteral("SELECT * FROM T"), 0));
    EXPECT_EQ(filas.count(), 0);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().title, QStringLiteral("booBAS_CargarColeccion"));
    EXPECT_EQ(boxes.last().prompt, qv::VbError::objectNotSet().description());
}

TEST_F(StoreTest, ConnectingAgainClosesTheFirstDataBase)
{
    TempFolder other;
    const QString second = crearBasePrueba(other, QStringLiteral("OTRA.MDB"));
    // A second reference to the first data base, so that its state can still be asked once the
    // store has moved on to another.
    qv::store::DatabaseRef first = store.Dtb;

    // The second argument asks for exclusive use and the third for read only, as the checks on the
    // handle here and at the end of the test show.
    ASSERT_TRUE(store.booConectar(second, false, true));
    EXPECT_FALSE(first->isOpen());
    EXPECT_NE(store.Dtb, first);
    EXPECT_TRUE(store.Dtb->isReadOnly());
    EXPECT_EQ(boxes.count(), 0);

    store.CerrarBD();
    EXPECT_EQ(store.Dtb, nullptr);
    // Exclusive use of the first file is possible because connecting to the second one closed it.
    // The reference held in this test does not keep the file open.
    EXPECT_TRUE(store.booConectar(path, true, false));
    EXPECT_TRUE(store.Dtb->isExclusive());
}

TEST_F(StoreTest, ExclusiveOpenOfAHeldFileFailsWithoutABox)
{
    // The store's own handle goes first, so that the one left in the way is the holder opened
    // next.
    store.CerrarBD();
    // Even a read-only handle is enough to deny exclusive use. It stays alive until the end of the
    // test.
    qv::store::DatabaseRef holder = qv::store::Database::open(path, qv::store::OpenFlag::ReadOnly);

    // An exclusive open that fails returns at once, with no offer to retry, unlike a shared one.
    EXPECT_FALSE(store.booConectar(path, true, false));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(store.Dtb, nullptr);
}

namespace {

// Answers Retry and makes the missing data base appear at the first box.
class CreateOnFirstBox : public MessageBoxRecorder
{
public:
    explicit CreateOnFirstBox(const TempFolder &folder, QString name) : m_folder(folder), m_name(std::move(name))
    {
        // Retry is queued before any box appears, so the store tries to open the file again after
        // the first failure.
        script({qv::vbRetry});
    }
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override
    {
        // The count is read before the base class records this box, so it is 0 for the first one.
        // The file is made while the box is being answered, which is after the failed attempt and
        // before the retry.
        if (count() == 0)
            crearBasePrueba(m_folder, m_name);
        return MessageBoxRecorder::show(request);
    }

private:
    // Kept by reference: the folder has to outlive the recorder, so the test declares it first.
    const TempFolder &m_folder;
    QString m_name;
};

} // namespace

TEST(StoreConnect, SharedOpenFailureOffersRetryThatSucceeds)
{
    TempFolder folder;
    CreateOnFirstBox boxes(folder, QStringLiteral("TARDE.MDB"));
    clsInterfazAlmacDAO36 store;

    // The file does not exist yet. The first attempt fails, the box creates it and answers Retry,
    // and the second attempt succeeds, hence one box in all.
    ASSERT_TRUE(store.booConectar(folder.file(QStringLiteral("TARDE.MDB")), false, false));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Base de Datos"));
    EXPECT_EQ(boxes.last().style, qv::vbExclamation | qv::vbRetryCancel);
    EXPECT_FALSE(boxes.last().prompt.isEmpty());
    ASSERT_NE(store.Dtb, nullptr);
    EXPECT_TRUE(store.Dtb->isOpen());
}

// A failed connection gives up nothing: after Cancel the store still holds the data base it was
// connected to before the call.
TEST_F(StoreTest, SharedOpenFailureCancelledLeavesTheHandle)
{
    boxes.script({qv::vbCancel});
    qv::store::DatabaseRef before = store.Dtb;
    EXPECT_FALSE(store.booConectar(folder.file(QStringLiteral("FALTA.MDB")), false, false));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(store.Dtb, before);
}

TEST_F(StoreTest, CodeListsReadTrimmedItemsUnderTheirKeys)
{
    ListaListas listas;
    // The name is given in lower case with blanks around it and is found below as PROVINCIAS. The
    // true makes the codes numeric: '07' is read as 7, with the key K_7.
    ASSERT_TRUE(store.booAgregarLista(QStringLiteral(" provincias "), QStringLiteral("CODIGO"), true,
                                      QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"), QStringLiteral("CODIGO"),
                                      QStringLiteral("LISTA_PROVINCIAS"), listas));
    // With the last argument true the key no longer comes from the code: 2T, first by ORDEN, gets
    // K_1, and 1T gets K_2. The stored '1t' comes out in upper case.
    ASSERT_TRUE(store.booAgregarLista(QStringLiteral("PERIODOS"), QStringLiteral("CODIGO"), false,
                                      QStringLiteral("TXTCAS"), QStringLiteral("TXTEUS"), QStringLiteral("ORDEN"),
                                      QStringLiteral("LISTA_PERIODOS"), listas, true));
    // Without the numeric flag the leading zero stays, both in the code and in the key: '01' gives
    // K_01.
    ASSERT_TRUE(store.booAgregarLista(QStringLiteral("MESES"), QStringLiteral("CODIGO"), false,
                                      QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"), QStringLiteral("CODIGO"),
                                      QStringLiteral("LISTA_MESES"), listas));
    EXPECT_EQ(boxes.count(), 0);

    struct Expected
    {
        // One expected item: its list, key, code and two descriptions. The rows are grouped by
        // list and follow the order of the items, as the position is worked out from them.
        const char *lista, *clave, *codigo, *desCas, *desEus;
    } expected[] = {
        {"PROVINCIAS", "K_1", "1", "Álava", "Araba"},
        {"PROVINCIAS", "K_7", "7", "Baleares", "Balear Uharteak"},
        {"PROVINCIAS", "K_20", "20", "Gipuzkoa", "Gipuzkoa"},
        {"PERIODOS", "K_1", "2T", "Segundo trimestre", "Bigarren hiruhilekoa"},
        {"PERIODOS", "K_2", "1T", "Primer trimestre", "Lehen hiruhilekoa"},
        {"MESES", "K_01", "01", "Enero", "Urtarrila"},
        {"MESES", "K_02", "02", "Febrero", "Otsaila"},
        {"MESES", "K_12", "12", "Diciembre", "Abendua"},
    };
    qsizetype position = 0;
    QString previous;
    for (const Expected &e : expected) {
        const QString lista = QString::fromUtf8(e.lista);
        SCOPED_TRACE(lista.toStdString() + " " + e.clave);
        // Counts on while the list is the same and starts again at 1 when it changes, since
        // collections are numbered from 1. The fourth row, the first of PERIODOS, is thus item 1
        // again.
        position = lista == previous ? position + 1 : 1;
        previous = lista;
        const ListaCodigos &codigos = listas.item(lista);
        const ItemCodigo &item = codigos.item(position);
        EXPECT_EQ(codigos.key(position), QString::fromUtf8(e.clave));
        // Fatal, as the items are read by position just below.
        ASSERT_EQ(item.count(), 3);
        EXPECT_EQ(item.key(1), QStringLiteral("CODIGO"));
        EXPECT_EQ(item.key(2), QStringLiteral("DES_CAS"));
        EXPECT_EQ(item.key(3), QStringLiteral("DES_EUS"));
        EXPECT_EQ(item.item(1), QString::fromUtf8(e.codigo));
        EXPECT_EQ(item.item(2), QString::fromUtf8(e.desCas));
        EXPECT_EQ(item.item(3), QString::fromUtf8(e.desEus));
    }
    // The loop looks just at the positions it expects; these counts show that no further items
    // follow them.
    EXPECT_EQ(listas.item(QStringLiteral("PROVINCIAS")).count(), 3);
    EXPECT_EQ(listas.item(QStringLiteral("PERIODOS")).count(), 2);
}

// Read as numbers, '7' and '07' both give 7 and so the same key K_7. The whole list is dropped,
// including '08', which has no clash.
TEST_F(StoreTest, CodeListWithTwoEqualKeysIsNotAdded)
{
    ListaListas listas;
    EXPECT_FALSE(store.booAgregarLista(QStringLiteral("DOBLE"), QStringLiteral("CODIGO"), true,
                                       QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"), QStringLiteral("CODIGO"),
                                       QStringLiteral("LISTA_DOBLE"), listas));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Crear Lista"));
    EXPECT_EQ(boxes.last().icon(), qv::vbInformation);
    EXPECT_EQ(listas.count(), 0);
}

TEST_F(StoreTest, AddingAListNameTwiceKeepsTheFirstList)
{
    ListaListas listas;
    // The list name stays the same and the table changes, so the second call can fail on nothing
    // but the name.
    auto agregar = [&](const char *tabla) {
        return store.booAgregarLista(QStringLiteral("Meses"), QStringLiteral("CODIGO"), false,
                                     QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"), QStringLiteral("CODIGO"),
                                     QString::fromUtf8(tabla), listas);
    };
    ASSERT_TRUE(agregar("LISTA_MESES"));
    EXPECT_FALSE(agregar("LISTA_PROVINCIAS"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Agregar Lista"));
    EXPECT_EQ(boxes.last().icon(), qv::vbInformation);
    ASSERT_EQ(listas.count(), 1);
    EXPECT_EQ(listas.key(1), QStringLiteral("MESES"));
    // K_12 tells the lists apart: the months have a code '12' and the provinces have none, so the
    // first list is the one still there.
    EXPECT_NE(listas.item(1).find(QStringLiteral("K_12")), nullptr);
}

TEST_F(StoreTest, OptionItemsBecomeOneConditionWithQuotedAndNumericValues)
{
    // Column A has no type affinity: the integer 5 matches [A]=5 only, the
    // text '5' matches [A]='5' only, so the rows tell how the value was written.
    struct Case
    {
        // The options of one case are joined with AND. A = 5 alone gives rows 1 and 3, and adding
        // B = A'B leaves row 1. An empty list sets no condition and gives all four rows.
        QList<OpcionConsulta> opciones;
        // The rows expected, by ID. The type is compared as written: "numerico" in lower case is
        // not numeric, so its 5 is quoted and finds row 2, which holds the text. "+5.0" is written
        // as a number and finds the integers in rows 1 and 3.
        QStringList ids;
    } cases[] = {
        {{opcion("A", "NUMERICO", "5"), opcion("B", "", "A'B")}, {"1"}},
        {{opcion("A", "NUMERICO", qv::Variant(qint32(5))), opcion("B", "TEXTO", "a'b")}, {"1"}},
        {{opcion("A", "numerico", "5")}, {"2"}},
        {{opcion("A", "NUMERICO", " 6 ")}, {"4"}},
        {{opcion("A", "NUMERICO", "+5.0")}, {"1", "3"}},
        {{}, {"1", "2", "3", "4"}},
    };
    for (const Case &c : cases) {
        ListaOpciones opciones;
        for (const OpcionConsulta &o : c.opciones)
            opciones.add(o);
        ListaRegistros filas;
        filas.add(RegistroBAS()); // stale content goes
        // The order by ID makes the result comparable with a fixed list, as SQL promises no order
        // without it.
        ASSERT_TRUE(store.booRecuperarDatos(nombres({"ID", "A"}), nombres({"T"}), opciones, nombres({"ID"}), filas));
        QStringList ids;
        for (const RegistroBAS &fila : filas) {
            ASSERT_EQ(fila.count(), 2);
            // This query leaves the fields of a row without keys, so they are reached by position,
            // in the order of the names asked for.
            EXPECT_FALSE(fila.hasKey(1));
            ids << fila.item(1);
        }
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(StoreTest, NumericOptionsOfEveryTypeAreWrittenAsSqlNumbers)
{
    // Regional text ("5,5", "Verdadero") is no SQL: a typed number is written
    // with "." and True as the number it stands for.
    struct Case
    {
        // Each value is meant to match one row of N. True is written as -1 and finds row 3, False
        // as 0 and finds row 7. Texts are trimmed, so " -5 " finds row 4, and "5." is a valid
        // literal that finds row 8.
        qv::Variant valor;
        QStringList ids;
    } cases[] = {
        {5.5, {"1"}},
        {qv::Currency::fromDouble(5.5), {"1"}},
        {1e20, {"2"}},
        {"1E+20", {"2"}},
        {true, {"3"}},
        {false, {"7"}},
        {qint32(-5), {"4"}},
        {qint16(-5), {"4"}},
        {"-5", {"4"}},
        {" -5 ", {"4"}},
        {".5", {"5"}},
        {0.5, {"5"}},
        {"1e3", {"6"}},
        {1000.0, {"6"}},
        {qv::Currency::fromUnits(1000), {"6"}},
        {"5.", {"8"}},
    };
    for (const Case &c : cases) {
        // The trace names a text by its content and any other value by the number of its type,
        // because asString is for values that hold a text.
        SCOPED_TRACE(c.valor.type() == qv::VarType::String ? c.valor.asString().toStdString()
                                                           : std::to_string(int(c.valor.type())));
        ListaOpciones opciones;
        opciones.add(opcion("A", "NUMERICO", c.valor));
        ListaRegistros filas;
        ASSERT_TRUE(store.booRecuperarDatos(nombres({"ID"}), nombres({"N"}), opciones, nombres({"ID"}), filas));
        QStringList ids;
        for (const RegistroBAS &fila : filas)
            ids << fila.item(1);
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(StoreTest, NumericOptionThatIsNotANumberIsRefusedBeforeAnyQuery)
{
    struct Case
    {
        // Each value breaks the literal in its own way: "1e" has no digits in the exponent, "- 5"
        // has a blank after the sign, "5,0" has a decimal comma. "5\n" fails because trimming
        // takes off blanks and not line breaks. An empty Variant and a date are of types that give
        // no number.
        qv::Variant valor;
        QString shown; // the value's text in the box
    } cases[] = {
        {"5 OR 1=1", "5 OR 1=1"},
        {"5; DELETE FROM T", "5; DELETE FROM T"},
        {"abc", "abc"},
        {"", ""},
        {"0x10", "0x10"},
        {"5,0", "5,0"},
        {"--5", "--5"},
        {"5\n", "5\n"},
        {"1e", "1e"},
        {"- 5", "- 5"},
        {qv::Variant(), ""},
        {QDateTime(QDate(2006, 1, 2), QTime()), "02/01/2006"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        boxes.clear();
        ListaOpciones opciones;
        opciones.add(opcion("A", "NUMERICO", c.valor));
        ListaRegistros filas;
        EXPECT_FALSE(store.booRecuperarDatos(nombres({"ID"}), nombres({"T"}), opciones, {}, filas));
        // The call fails while the condition is being built, so there are no rows, and the single
        // box is that of the condition and not one of a failed query.
        EXPECT_EQ(filas.count(), 0);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Construir Where"));
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("El valor '%1' del campo 'A' no es numérico").arg(c.shown));
    }
    // A number beyond what SQL can write is refused too.
    ListaOpciones infinito;
    // Infinity is a Double but has no SQL literal, so it is refused by its value and not by its
    // type.
    infinito.add(opcion("A", "NUMERICO", std::numeric_limits<double>::infinity()));
    ListaRegistros filas;
    EXPECT_FALSE(store.booRecuperarDatos(nombres({"ID"}), nombres({"T"}), infinito, {}, filas));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Construir Where"));

    ListaRegistros todas;
    ASSERT_TRUE(store.booRecuperarDatosSQL(QStringLiteral("SELECT ID FROM T"), todas));
    // All four rows are still there, so the text with the DELETE was not run as a statement.
    EXPECT_EQ(todas.count(), 4);
}

TEST_F(StoreTest, OptionFieldNameTheBracketsCannotHoldIsRefusedBeforeAnyQuery)
{
    ListaOpciones opciones;
    // The value 6 is a good number, so the name alone causes the refusal. Put between brackets as
    // it is, it would read [A]=5 OR [A]=6 and match rows 1, 3 and 4 in place of one field.
    opciones.add(opcion("A]=5 OR [A", "NUMERICO", "6"));
    ListaRegistros filas;
    EXPECT_FALSE(store.booRecuperarDatos(nombres({"ID"}), nombres({"T"}), opciones, {}, filas));
    EXPECT_EQ(filas.count(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Construir Where"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("'A]=5 OR [A' no es un nombre válido."));
}

TEST_F(StoreTest, QueryByStatementGivesTrimmedRowsKeyedOnlyWhenAsked)
{
    const QString sql = QStringLiteral("SELECT NIF, NOMBRE, DOMICILIO FROM DECLARANTE ORDER BY NIF");
    ListaRegistros sinClave, conClave;
    ASSERT_TRUE(store.booRecuperarDatosSQL(sql, sinClave));
    // The third argument keys the fields of each row by name. The rows themselves stay without
    // keys in the list, as the last check shows.
    ASSERT_TRUE(store.booRecuperarDatosSQL(sql, conClave, true));
    ASSERT_EQ(sinClave.count(), 2);
    ASSERT_EQ(conClave.count(), 2);

    const RegistroBAS &ana = sinClave.item(1);
    ASSERT_EQ(ana.count(), 3);
    EXPECT_FALSE(ana.hasKey(1));
    EXPECT_EQ(ana.item(2), QStringLiteral("Ana"));
    // DOMICILIO is null in this row and is read as an empty text, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(ana.item(3), QString());

    const RegistroBAS &inaki = conClave.item(2);
    // Keys are found whatever their case.
    EXPECT_EQ(inaki.item(QStringLiteral("nif")), QStringLiteral("22222222J"));
    EXPECT_EQ(inaki.item(QStringLiteral("NOMBRE")), QStringLiteral("Iñaki"));
    EXPECT_EQ(conClave.item(1).item(QStringLiteral("NOMBRE")), QStringLiteral("Ana"));
    EXPECT_FALSE(conClave.hasKey(1));
}

TEST_F(StoreTest, QueryWithoutRecordsGivesAnEmptyListAndTrue)
{
    ListaRegistros filas;
    filas.add(RegistroBAS());
    // Finding no rows is a success, and the row added before is gone. The caller has to look at
    // the count to know whether there was anything.
    EXPECT_TRUE(store.booRecuperarDatosSQL(QStringLiteral("SELECT * FROM T WHERE ID > 100"), filas));
    EXPECT_EQ(filas.count(), 0);
    EXPECT_EQ(boxes.count(), 0);

    // An empty statement and one on a table that does not exist do return False, which tells them
    // from a query with no rows.
    EXPECT_FALSE(store.booRecuperarDatosSQL(QString(), filas));
    EXPECT_FALSE(store.booRecuperarDatosSQL(QStringLiteral("SELECT * FROM NO_EXISTE"), filas));
}

TEST_F(StoreTest, StoredQueryRunsWithNamedParametersAndKeepsTextsAsRead)
{
    ParametrosQuery parametros;
    qv::Collection p;
    // The name is given without the colon and in lower case, and still fills :P_NIF of the stored
    // statement. The value matches in lower case too, because NIF is compared with ICASE.
    p.add(QStringLiteral("p_nif"), QStringLiteral("PARAMETRO"));
    p.add(QStringLiteral("11111111h"), QStringLiteral("VALOR"));
    parametros.add(p);

    ListaRegistros resultado;
    resultado.add(RegistroBAS());
    ASSERT_TRUE(store.booObtenerDatosQuery(QStringLiteral("Q_DECLARANTE"), parametros, resultado));
    ASSERT_EQ(resultado.count(), 1);
    const RegistroBAS &fila = resultado.item(1);
    ASSERT_EQ(fila.count(), 3);
    EXPECT_EQ(fila.key(1), QStringLiteral("NIF"));
    // The blanks around the name are kept here, while booRecuperarDatosSQL trims the same value to
    // "Ana".
    EXPECT_EQ(fila.item(QStringLiteral("NOMBRE")), QStringLiteral(" Ana "));
    EXPECT_EQ(fila.item(QStringLiteral("DOMICILIO")), QString());
    EXPECT_EQ(boxes.count(), 0);

    // Names a parameter the query does not have and leaves out the one it has.
    ParametrosQuery ajeno;
    qv::Collection q;
    q.add(QStringLiteral("OTRO"), QStringLiteral("PARAMETRO"));
    q.add(QStringLiteral("x"), QStringLiteral("VALOR"));
    ajeno.add(q);
    EXPECT_FALSE(store.booObtenerDatosQuery(QStringLiteral("Q_DECLARANTE"), ajeno, resultado));
    EXPECT_FALSE(store.booObtenerDatosQuery(QStringLiteral("NO_EXISTE"), {}, resultado));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.titles(), QStringList({"booObtenerDatosQuery", "booObtenerDatosQuery"}));

    // A parameter the query lacks is an item not found (3265), even beside
    // every parameter it has, and for a stored query without parameters.
    ParametrosQuery demas = parametros;
    // With P_NIF filled as well, the unknown OTRO is the one reason left to fail.
    demas.add(q);
    for (const char *consulta : {"Q_DECLARANTE", "V_DECLARANTES"}) {
        SCOPED_TRACE(consulta);
        boxes.clear();
        // A row is put in before each call, so the count of 0 afterwards shows that a failure
        // empties the list too.
        resultado.add(RegistroBAS());
        EXPECT_FALSE(store.booObtenerDatosQuery(QString::fromLatin1(consulta), demas, resultado));
        EXPECT_EQ(resultado.count(), 0);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("booObtenerDatosQuery"));
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Elemento no encontrado en esta colección."));
    }
}

namespace {

// Names are passed on as written, brackets included, since the check has to accept them and the
// message repeats them.
DisenoTabla diseno(const char *tabla, std::initializer_list<const char *> campos)
{
    return DisenoTabla{QString::fromUtf8(tabla), nombres(campos)};
}

} // namespace

TEST_F(StoreTest, DesignCheckStopsAtTheFirstItemThatFails)
{
    struct Case
    {
        QList<DisenoTabla> items;
        bool result;
        // The check takes items off the list as it goes, the failing one included. In the third
        // case DECLARANTE passes, LISTA_MESES fails and NO_EXISTE is left, which makes 1.
        qsizetype left;
        // Empty when no box is expected. The text tells a table from a query and repeats the names
        // as the caller wrote them, so brackets show in it if they were given.
        QString message;
    } cases[] = {
        {{}, true, 0, {}},
        {{diseno("[declarante]", {"[NIF]", "nombre"}), diseno("V_DECLARANTES", {"NIF"}),
          diseno("Q_DECLARANTE", {"DOMICILIO"})},
         true,
         0,
         {}},
        {{diseno("DECLARANTE", {"NIF"}), diseno("[LISTA_MESES]", {"CODIGO", "[TXTCAS]", "TXT_EUS"}),
          diseno("NO_EXISTE", {})},
         false,
         1,
         "No existe el campo '[TXTCAS]' en la Tabla '[LISTA_MESES]' de la base de datos."},
        {{diseno("V_DECLARANTES", {"DOMICILIO"})},
         false,
         0,
         "No existe el campo 'DOMICILIO' en la consulta 'V_DECLARANTES' de la base de datos."},
        {{diseno("[FALTA]", {"X"}), diseno("T", {})},
         false,
         1,
         "No existe la tabla ni la consulta '[FALTA]' en la base de datos."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        boxes.clear();
        ListaDiseno lista;
        for (const DisenoTabla &d : c.items)
            lista.add(d);
        // The list is changed by the call, which is why each case fills a new one and keeps its
        // own items untouched.
        EXPECT_EQ(store.booValidarDisenoBaseDatos(lista), c.result);
        EXPECT_EQ(lista.count(), c.left);
        if (c.message.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().prompt, c.message);
            EXPECT_EQ(boxes.last().title, QStringLiteral("Comprobación del diseño de la Base de Datos"));
            EXPECT_EQ(boxes.last().icon(), qv::vbInformation);
        }
    }
}

TEST_F(StoreTest, LoadingACollectionKeysByUpperCasedNamesAndKeepsBlanks)
{
    ListaRegistros filas;
    ASSERT_TRUE(store.booCargarColeccion(filas, QStringLiteral("SELECT nif, nombre FROM DECLARANTE ORDER BY NIF"), 0));
    ASSERT_EQ(filas.count(), 2);
    // The statement names the fields in lower case and the key comes out in upper case.
    EXPECT_EQ(filas.item(1).key(2), QStringLiteral("NOMBRE"));
    EXPECT_EQ(filas.item(1).item(QStringLiteral("NOMBRE")), QStringLiteral(" Ana "));

    // The last argument limits the rows: 3 of the 4 in T are read, while the 0 above read all
    // there were. The count is 3 and not 5 because the two earlier rows are replaced.
    ASSERT_TRUE(store.booCargarColeccion(filas, QStringLiteral("SELECT ID FROM T"), 3));
    EXPECT_EQ(filas.count(), 3);
}
