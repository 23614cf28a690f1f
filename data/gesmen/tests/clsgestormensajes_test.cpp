// The message manager: loaded groups answer without the data base, other
// groups go to it once per text and are kept in a cache of 500 (oldest out),
// and faults of the table are told. Whether a lookup reached the data base is
// seen by changing the table through a second connection: a text served from
// memory is the old one.
#include <gtest/gtest.h>

#include "data/gesmen/clsgestormensajes.h"
#include "platform/store/database.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/printers.h"

using namespace gesmen;

using qv::testing::MessageBoxRecorder;

namespace {

const char *const kMensajes = R"sql(
CREATE TABLE MENSAJES (OBJETO TEXT COLLATE ICASE, CODIGO INTEGER, TXT_CAS TEXT COLLATE ICASE,
                       TXT_EUS TEXT COLLATE ICASE);
INSERT INTO MENSAJES VALUES
  ('CON', 5, '  Datos guardados ', ' Datuak gorde dira  '),
  ('CON', 6, 'Continuar', 'Jarraitu'),
  ('PAN', 1, 'Declarante', 'Aitortzailea'),
  ('VAL', 12, 'El NIF no es correcto', 'IFZ ez da zuzena'),
  ('VAL', 13, 'Texto vacío', ''),
  ('O''X', 1, 'Con comilla', 'Komatxoarekin');
)sql";

class MessageManagerTest : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        path = databaseFile("VEDIZE06.MDB", QString::fromUtf8(kMensajes) + extra());
        escritor = qv::store::Database::open(path);
    }
    virtual QString extra() const { return QString(); }

    // Changes the table behind the manager's back.
    void cambiar(const QString &sql) { escritor->execute(sql); }

    QString path;
    qv::store::DatabaseRef escritor;
    clsGestorMensajes gestor;
};

} // namespace

TEST_F(MessageManagerTest, LoadedGroupsAnswerTrimmedInEitherLanguageWithoutTheDataBase)
{
    ASSERT_TRUE(gestor.booInicializar(path, " con", "pan "));
    EXPECT_EQ(boxes.count(), 0);
    cambiar("UPDATE MENSAJES SET TXT_CAS = 'cambiado', TXT_EUS = 'aldatua'");

    struct Case
    {
        const char *objeto;
        qint32 codigo;
        const char *idioma;
        QString texto;
    } cases[] = {
        {"con", 5, "e", "Datuak gorde dira"},
        {"CON", 5, " E ", "Datuak gorde dira"},
        {"Con", 5, "C", "Datos guardados"},
        {"CON", 6, "X", "Continuar"},
        {"CON", 6, "", "Continuar"},
        {" pan ", 1, "E", "Aitortzailea"},
        // A group not loaded is read from the data base.
        {"VAL", 12, "C", "cambiado"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.objeto << c.codigo << c.idioma);
        EXPECT_EQ(gestor.strMensaje(c.objeto, c.codigo, c.idioma), c.texto);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MessageManagerTest, AMessageMissingFromALoadedGroupIsToldWithItsNumberLanguageAndGroup)
{
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));
    EXPECT_EQ(gestor.strMensaje("con", 99, "x"), "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "No se encuentra el mensaje número '99':'C' en la tabla 'CON'");
    EXPECT_EQ(boxes.last().title, "Mensaje");
    EXPECT_EQ(boxes.last().style, qv::vbExclamation);
}

TEST_F(MessageManagerTest, OtherGroupsAreReadOncePerTextAndLanguageAndMissingTextsAreNotKept)
{
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));
    EXPECT_EQ(gestor.strMensaje("val", 12, "C"), "El NIF no es correcto");
    cambiar("UPDATE MENSAJES SET TXT_CAS = 'nuevo', TXT_EUS = 'berria' WHERE OBJETO = 'VAL' AND CODIGO = 12");
    EXPECT_EQ(gestor.strMensaje("VAL", 12, "C"), "El NIF no es correcto");
    EXPECT_EQ(gestor.strMensajeInmediato(" val ", 12, "c"), "El NIF no es correcto");
    // The other language is another text: read again.
    EXPECT_EQ(gestor.strMensaje("VAL", 12, "E"), "berria");

    // Neither a message that does not exist nor an empty text is kept.
    EXPECT_EQ(gestor.strMensajeInmediato("VAL", 14, "C"), "");
    EXPECT_EQ(gestor.strMensaje("VAL", 13, "E"), "");
    cambiar("INSERT INTO MENSAJES VALUES ('VAL', 14, 'Ahora existe', 'Orain badago')");
    cambiar("UPDATE MENSAJES SET TXT_EUS = 'Testua' WHERE CODIGO = 13");
    EXPECT_EQ(gestor.strMensajeInmediato("VAL", 14, "C"), "Ahora existe");
    EXPECT_EQ(gestor.strMensaje("VAL", 13, "E"), "Testua");
    // A group code is a text of the statement, not part of it.
    EXPECT_EQ(gestor.strMensaje("o'x", 1, "E"), "Komatxoarekin");
    EXPECT_EQ(gestor.strMensaje("CON' OR 'A'='A", 5, "C"), "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MessageManagerTest, TheCacheKeepsFiveHundredTextsAndDropsTheOldestFirst)
{
    QString filas;
    for (int n = 1; n <= 501; ++n)
        filas += QStringLiteral("%1('NUM', %2, 'viejo %2', 'zaharra %2')").arg(n == 1 ? "" : ",").arg(n);
    cambiar("INSERT INTO MENSAJES VALUES " + filas);
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));
    for (int n = 1; n <= 500; ++n)
        ASSERT_EQ(gestor.strMensaje("NUM", n, "C"), QStringLiteral("viejo %1").arg(n));
    cambiar("UPDATE MENSAJES SET TXT_CAS = 'nuevo ' || CODIGO WHERE OBJETO = 'NUM'");

    // Message 1 is the oldest: the 501st text pushes it out, the rest stay.
    EXPECT_EQ(gestor.strMensaje("NUM", 501, "C"), "nuevo 501");
    EXPECT_EQ(gestor.strMensaje("NUM", 500, "C"), "viejo 500");
    EXPECT_EQ(gestor.strMensaje("NUM", 2, "C"), "viejo 2");
    EXPECT_EQ(gestor.strMensaje("NUM", 1, "C"), "nuevo 1");
    // Reading message 1 again pushed out message 2, now the oldest.
    EXPECT_EQ(gestor.strMensaje("NUM", 3, "C"), "viejo 3");
    EXPECT_EQ(gestor.strMensaje("NUM", 2, "C"), "nuevo 2");

    // A new booInicializar empties the cache.
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));
    EXPECT_EQ(gestor.strMensaje("NUM", 400, "C"), "nuevo 400");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MessageManagerTest, ChangingTheLocalGroupReplacesOnlyTheLocalGroup)
{
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "PAN"));
    EXPECT_EQ(gestor.strMensaje("VAL", 12, "C"), "El NIF no es correcto");
    cambiar("UPDATE MENSAJES SET TXT_CAS = 'cambiado'");

    // The current local group is kept as it is.
    EXPECT_TRUE(gestor.booCargarTablaMensajes(" pan "));
    EXPECT_EQ(gestor.strMensaje("PAN", 1, "C"), "Declarante");
    EXPECT_FALSE(gestor.booCargarTablaMensajes("  "));

    EXPECT_TRUE(gestor.booCargarTablaMensajes("val"));
    EXPECT_EQ(gestor.strMensaje("VAL", 13, "C"), "cambiado");
    // The cache was kept; PAN now goes to the data base.
    EXPECT_EQ(gestor.strMensajeInmediato("VAL", 12, "C"), "El NIF no es correcto");
    EXPECT_EQ(gestor.strMensaje("PAN", 1, "C"), "cambiado");
    EXPECT_EQ(gestor.strMensaje("CON", 6, "C"), "Continuar");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MessageManagerTest, RowsThatCannotBeLoadedAreToldAndTheOthersLoad)
{
    struct Case
    {
        const char *what;
        QString sql;
        QStringList titles;
    } cases[] = {
        {"a number met twice",
         "INSERT INTO MENSAJES VALUES ('CON', 5, 'Otra vez', 'Berriro')",
         {"Agregar Mensaje", "Agregar Mensaje"}},
        {"a Null text", "INSERT INTO MENSAJES VALUES ('CON', 7, NULL, 'Testua')", {"Cargar Tabla"}},
        {"a number that is no number",
         "INSERT INTO MENSAJES VALUES ('CON', 'siete', 'Texto', 'Testua')",
         {"Cargar Tabla"}},
        {"a number that is not whole", "INSERT INTO MENSAJES VALUES ('CON', 7.5, 'Texto', 'Testua')", {"Cargar Tabla"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cambiar("DELETE FROM MENSAJES WHERE OBJETO = 'CON' AND (CODIGO NOT IN (5, 6) OR TXT_CAS = 'Otra vez')");
        cambiar(c.sql);
        boxes.clear();
        clsGestorMensajes otro;
        EXPECT_FALSE(otro.booInicializar(path, "CON", "PAN"));
        EXPECT_EQ(boxes.titles(), c.titles);
        boxes.clear();
        // The rows before and after the bad one were loaded; the local group was not.
        EXPECT_EQ(otro.strMensaje("CON", 5, "C"), "Datos guardados");
        EXPECT_EQ(otro.strMensaje("CON", 6, "E"), "Jarraitu");
        EXPECT_EQ(boxes.count(), 0);
        cambiar("UPDATE MENSAJES SET TXT_CAS = 'cambiado' WHERE OBJETO = 'PAN'");
        EXPECT_EQ(otro.strMensaje("PAN", 1, "C"), "cambiado");
        cambiar("UPDATE MENSAJES SET TXT_CAS = 'Declarante' WHERE OBJETO = 'PAN'");
    }
}

TEST_F(MessageManagerTest, TableAndColumnNamesAreTheClientsToSet)
{
    cambiar("CREATE TABLE TEXTOS (GRUPO TEXT COLLATE ICASE, NUM INTEGER, CAS TEXT COLLATE ICASE, EUS TEXT COLLATE "
            "ICASE)");
    cambiar("INSERT INTO TEXTOS VALUES ('DOC', 1, 'Recurso', 'Helegitea'), ('IMP', 2, 'Imprimir', 'Inprimatu')");
    const auto nombrar = [](clsGestorMensajes &g, const char *eus) {
        g.strTabla = "TEXTOS";
        g.strCampoObjeto = "GRUPO";
        g.strCampoCodigo = "NUM";
        g.strCampoCas = "CAS";
        g.strCampoEus = eus;
    };
    nombrar(gestor, "EUS");
    ASSERT_TRUE(gestor.booInicializar(path, "DOC", "DOC"));
    EXPECT_EQ(gestor.strMensaje("DOC", 1, "E"), "Helegitea");
    EXPECT_EQ(gestor.strMensaje("IMP", 2, "C"), "Imprimir");
    EXPECT_EQ(boxes.count(), 0);
    // A column the table lacks is the language's missing item, with its name.
    clsGestorMensajes otro;
    nombrar(otro, "VASCO");
    EXPECT_FALSE(otro.booInicializar(path, "DOC", "DOC"));
    EXPECT_EQ(boxes.prompts(), QStringList{"Elemento no encontrado en esta colección: VASCO."});
}

TEST_F(MessageManagerTest, WithoutADataBaseEveryLookupOutsideTheGroupsIsToldAndEmpty)
{
    EXPECT_EQ(gestor.strMensaje("CON", 5, "C"), "");
    EXPECT_EQ(boxes.titles(), QStringList{"Mensaje Inmediato"});

    boxes.clear();
    EXPECT_FALSE(gestor.booInicializar(folder.file("NO_EXISTE.MDB"), "CON", "CON"));
    EXPECT_EQ(boxes.titles(), QStringList{"Conectar Servidor de Mensajes"});
    EXPECT_EQ(boxes.last().style, qv::vbInformation);
}

TEST(MessageManagerShipped, TheReferenceDataBaseServesTheCommonGroup)
{
    MessageBoxRecorder boxes;
    clsGestorMensajes gestor;
    EXPECT_TRUE(gestor.booInicializar(QStringLiteral(QV_APP_DIR "/VEDIZE06.MDB"), "CON", "CON"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(MessageNumbers, KeysCarryAtLeastSixDigits)
{
    const QList<QPair<qint32, QString>> cases = {
        {12, "000012"}, {0, "000000"}, {1234567, "1234567"}, {-12, "-000012"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto &[numero, texto] : cases)
        EXPECT_EQ(strNumeroSeisCifras(numero), texto);
}
