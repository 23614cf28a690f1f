// The error catalogue: what a load reads and in which order, how each fault
// of its tables is told and how far the load goes after it, and the lookups
// with their boxes.
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

#include "data/geserr/clslistaerrores.h"
#include "data/geserr/tests/catalogofixture.h"
#include "platform/core/trap.h"
#include "platform/store/database.h"
#include "platform/testing/collections.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/messageboxrecorder.h"

using namespace geserr;

using qv::testing::keysOf;
using qv::testing::MessageBoxRecorder;
using qv::testing::TempFolder;

namespace {

// Whether nothing holds the file: only then does an exclusive open succeed.
bool baseCerrada(const QString &path)
{
    // The connection is closed at once so that the probe does not hold the file itself. A failed
    // open becomes false without a box, which keeps the box counts of the calling tests exact.
    return qv::trapSilently([&] {
        qv::store::Database::open(path, qv::store::OpenFlag::Exclusive | qv::store::OpenFlag::ReadOnly)->close();
    });
}

using ErrorCatalogue = qv::testing::DatabaseTest;

} // namespace

TEST_F(ErrorCatalogue, LoadsErrorsObjectsAndFieldsInOrderAndClosesTheDataBase)
{
    // gestorSobre hands over the names and the path with stray blanks and mixed case, so the
    // expectations on the names below also check that the load normalises them.
    const QString path = crearCatalogo(folder);
    auto gestor = gestorSobre(path);

    ASSERT_TRUE(gestor->booInicializar());
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(baseCerrada(path));
    // The names keep the form the load gave them.
    EXPECT_EQ(gestor->strTablaErrores, "LISTA_ERRORES");
    EXPECT_EQ(gestor->strTablaMaestroObjetos, "MAESTRO_OBJETOS");
    EXPECT_EQ(gestor->strTablaObjetos, "OBJETOS");
    // The path loses its surrounding blanks but must otherwise come back unchanged, whereas the
    // table names are also upper-cased.
    EXPECT_EQ(gestor->strBDL, path);

    // The keys follow ORDEN, not the code: 103 has 1, 102 has 5, 101 and 104 share 10, then 100,
    // 105 and 106 have 20, 30 and 40. The query sorts by ORDEN alone, so the expected order of the
    // tied pair is that of their insertion.
    EXPECT_EQ(keysOf(gestor->colErrores), (QStringList{"103", "102", "101", "104", "100", "105", "106"}));
    // DEC847 is inserted first but has order 2, so DECLARANTE with order 1 comes before it. OTROS
    // shares order 2 and keeps its place after DEC847.
    EXPECT_EQ(keysOf(gestor->colObjetos), (QStringList{"DECLARANTE", "DEC847", "OTROS"}));

    const auto error = gestor->objDefError(101);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->lngCodigo, 101);
    EXPECT_EQ(error->strDesCas, "Falta el nombre");
    EXPECT_EQ(error->strDesEus, "Izena falta da");
    EXPECT_EQ(error->strTipo, "GRAVE");
    EXPECT_EQ(error->lngOrden, 10);
    // A gravity in another case with a blank passes the check and is kept as read.
    EXPECT_EQ(gestor->objDefError(106)->strTipo, " aviso");

    const auto declarante = gestor->objDefObjeto("  declarante ");
    ASSERT_TRUE(declarante);
    EXPECT_EQ(declarante->strDesEus, "Aitortzailea");
    EXPECT_EQ(declarante->lngOrden, 1);
    // Fields are sorted by ORDEN as well: NIF 10, NOMBRE 20, OBSERVACIONES 9999, NOTAS 10000.
    // NOMBRE was inserted before NIF, so plain insertion order would fail here.
    EXPECT_EQ(keysOf(declarante->colCampos), (QStringList{"NIF", "NOMBRE", "OBSERVACIONES", "NOTAS"}));
    const auto campo = gestor->objDefCampo(" declarante", "nombre ");
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->strDesCas, "Nombre");
    EXPECT_EQ(campo->strDesEus, "Izena");
    EXPECT_EQ(campo->lngOrden, 20);
    // An object without fields is loaded with none.
    EXPECT_EQ(gestor->objDefObjeto("OTROS")->colCampos.count(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ErrorCatalogue, LookupsOfWhatIsMissingShowOneBoxAndGiveNothing)
{
    auto gestor = gestorSobre(crearCatalogo(folder));
    ASSERT_TRUE(gestor->booInicializar());

    // The title tells which lookup spoke. A field asked of a missing object must give the object's
    // box alone, so objDefCampo has to stop there without adding its own. The names in the prompts
    // are the normalised ones: " personas " is told as PERSONAS.
    struct Case
    {
        const char *what;
        std::function<bool()> lookup;
        QString prompt, title;
    } cases[] = {
        {"error", [&] { return !gestor->objDefError(-7); },
         "No existe el error con código -7 en la tabla de errores LISTA_ERRORES", "Propiedad Obtener Error"},
        // The text names the field table, not the object table.
        {"object", [&] { return !gestor->objDefObjeto(" personas "); },
         "No existe el objeto PERSONAS en la tabla de objetos OBJETOS", "Propiedad Obtener Objeto"},
        {"field of a missing object", [&] { return !gestor->objDefCampo("personas", "nif"); },
         "No existe el objeto PERSONAS en la tabla de objetos OBJETOS", "Propiedad Obtener Objeto"},
        {"field", [&] { return !gestor->objDefCampo("dec847", " nif "); }, "No existe el campo NIF en el objeto DEC847",
         "Propiedad Obtener Campo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the count would include the boxes of earlier cases, and the check for
        // exactly one box would fail from the second case on.
        boxes.clear();
        EXPECT_TRUE(c.lookup());
        // Fatal on purpose: last() below needs at least one recorded box.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, c.prompt);
        EXPECT_EQ(boxes.last().title, c.title);
        EXPECT_EQ(boxes.last().style, qv::vbInformation);
    }
}

// Errors and objects load independently: a fault in one half leaves the other complete, yet
// booInicializar gives false. Within a half, what was added before the fault stays.
TEST_F(ErrorCatalogue, EachFaultOfTheTablesIsToldAndTheLoadGoesOnAsFarAsItMay)
{
    // The %1 takes the full text of the query, so the case that uses it also pins the column list
    // and the ORDER BY of the error load.
    const QString consulta = "No se ha podido ejecutar la consulta [ %1 ] en la base de datos";
    // A bad gravity or a repeated key ends its load at once, but a value of the wrong type in an
    // error or object row only stops the adding. With 'cien' as the code of order 20, the rows
    // after it are still read, and the bad gravity at order 40 gives a second box.
    struct Case
    {
        const char *what;
        // SQL run after the standard catalogue is filled, so each case states only what it breaks.
        // Names in the prompts may keep the raw form of the row: ' dec847' is told with its
        // leading blank.
        QString extra;
        QList<QPair<QString, QString>> boxes; // prompt, title
        // Keys expected after the failed load, in load order. An object is added only once its
        // fields have been read: a repeated field in DEC847 leaves just DECLARANTE, and a bad
        // field order in DECLARANTE, the first object, leaves none.
        QStringList errores, objetos;
    } cases[] = {
        {"a bad gravity stops the error load, the objects load all the same",
         "UPDATE LISTA_ERRORES SET TIPO = ' otro' WHERE CODIGO = 104;",
         {{"El tipo de error  OTRO es inválido", "Cargar Errores"}},
         {"103", "102", "101"},
         {"DECLARANTE", "DEC847", "OTROS"}},
        {"a repeated code stops at the second",
         "INSERT INTO LISTA_ERRORES VALUES (102, 'Otra vez', 'Berriro', 'GRAVE', 15);",
         {{"El error con código 102 ya existe en la tabla de errores LISTA_ERRORES de la base de datos",
           "Cargar Errores"}},
         {"103", "102", "101", "104"},
         {"DECLARANTE", "DEC847", "OTROS"}},
        {"a code that is no number: nothing more is added, later gravities are still checked",
         "UPDATE LISTA_ERRORES SET CODIGO = 'cien' WHERE CODIGO = 100;"
         "UPDATE LISTA_ERRORES SET TIPO = 'MAL' WHERE CODIGO = 106;",
         {{"No coinciden los tipos", "Cargar Errores"}, {"El tipo de error MAL es inválido", "Cargar Errores"}},
         {"103", "102", "101", "104"},
         {"DECLARANTE", "DEC847", "OTROS"}},
        {"an order that is a fraction is no order: nothing more is added",
         "UPDATE LISTA_ERRORES SET ORDEN = 2.5 WHERE CODIGO = 104;",
         {{"No coinciden los tipos", "Cargar Errores"}},
         {"103"},
         {"DECLARANTE", "DEC847", "OTROS"}},
        {"a code that is a fraction is no code",
         "UPDATE LISTA_ERRORES SET CODIGO = 105.5 WHERE CODIGO = 105;",
         {{"No coinciden los tipos", "Cargar Errores"}},
         {"103", "102", "101", "104", "100"},
         {"DECLARANTE", "DEC847", "OTROS"}},
        {"a field order that is a fraction stops the objects",
         "UPDATE OBJETOS SET ORDEN = 15.5 WHERE CAMPO = 'NOMBRE';",
         {{"No coinciden los tipos", "Cargar Campos"}},
         {"103", "102", "101", "104", "100", "105", "106"},
         {}},
        {"no error table",
         "DROP TABLE LISTA_ERRORES;",
         {{"No existe la tabla de errores LISTA_ERRORES en la base de datos", "Cargar Errores"}},
         {},
         {"DECLARANTE", "DEC847", "OTROS"}},
        {"an error table that cannot be read",
         "ALTER TABLE LISTA_ERRORES DROP COLUMN ORDEN;",
         {{"", "booBAS_CargarColeccion"},
          {consulta.arg("SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN FROM LISTA_ERRORES ORDER BY ORDEN"),
           "Cargar Errores"}},
         {},
         {"DECLARANTE", "DEC847", "OTROS"}},
        {"no master table",
         "DROP TABLE MAESTRO_OBJETOS;",
         {{"No existe la tabla maestro MAESTRO_OBJETOS en la base de datos", "Cargar Objetos - Campos"}},
         {"103", "102", "101", "104", "100", "105", "106"},
         {}},
        {"a repeated object",
         "INSERT INTO MAESTRO_OBJETOS VALUES (' dec847', 'Otra', 'Beste', 3);",
         {{"El objeto  dec847 ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos",
           "Cargar Objetos - Campos"}},
         {"103", "102", "101", "104", "100", "105", "106"},
         {"DECLARANTE", "DEC847", "OTROS"}},
        {"no field table: told once, at the first object",
         "DROP TABLE OBJETOS;",
         {{"No existe la tabla de objetos OBJETOS en la base de datos", "Cargar Campos"}},
         {"103", "102", "101", "104", "100", "105", "106"},
         {}},
        {"a repeated field",
         "INSERT INTO OBJETOS VALUES ('DEC847', 'periodo', 'Periodo', 'Aldia', 7, 'STR');",
         {{"El campo periodo del objeto DEC847 ya existe en la tabla de objetos OBJETOS de la base de datos",
           "Cargar Campos"}},
         {"103", "102", "101", "104", "100", "105", "106"},
         {"DECLARANTE"}},
        {"an object order that is no number: its fields are still read, nothing more is added",
         "UPDATE MAESTRO_OBJETOS SET ORDEN = NULL WHERE OBJETO = 'DECLARANTE';"
         "INSERT INTO OBJETOS VALUES ('OTROS', 'X', 'X', 'X', 1, 'STR'), ('OTROS', 'X', 'X', 'X', 2, 'STR');",
         {{"No coinciden los tipos", "Cargar Objetos - Campos"},
          {"El campo X del objeto OTROS ya existe en la tabla de objetos OBJETOS de la base de datos",
           "Cargar Campos"}},
         {"103", "102", "101", "104", "100", "105", "106"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a catalogue of its own, its boxes counted alone.
        MessageBoxRecorder boxes;
        // Hides the fixture's folder, as the recorder above hides its boxes. The data base has the
        // same file name in each case, so a shared folder would make the cases collide.
        TempFolder folder;
        const QString path = crearCatalogo(folder, c.extra);
        auto gestor = gestorSobre(path);

        // The result is false even where one of the two collections is complete, so a caller
        // cannot tell from it which half failed.
        EXPECT_FALSE(gestor->booInicializar());
        // Fatal because the loop below indexes the recorded boxes by the expected count and would
        // read past the end if there were fewer.
        ASSERT_EQ(boxes.count(), c.boxes.size()) << boxes.prompts().join(" | ").toStdString();
        for (qsizetype i = 0; i < c.boxes.size(); ++i) {
            // The row reader's own box carries the engine's text.
            if (!c.boxes[i].first.isEmpty()) {
                EXPECT_EQ(boxes.boxes()[i].prompt, c.boxes[i].first);
            }
            // The title is compared even when the prompt is left open, so the box of the row
            // reader is still told apart from that of the load.
            EXPECT_EQ(boxes.boxes()[i].title, c.boxes[i].second);
            EXPECT_EQ(boxes.boxes()[i].style, qv::vbInformation);
        }
        EXPECT_EQ(keysOf(gestor->colErrores), c.errores);
        EXPECT_EQ(keysOf(gestor->colObjetos), c.objetos);
        // A load that fails halfway must release the file too, whichever table the fault was in.
        EXPECT_TRUE(baseCerrada(path));
    }
}

// A table without rows is a valid catalogue, unlike a table that is absent: the load succeeds
// silently and the lack shows only at the first lookup.
TEST_F(ErrorCatalogue, AnEmptyErrorTableLoadsAndEveryCodeIsThenMissing)
{
    auto gestor = gestorSobre(crearCatalogo(folder, "DELETE FROM LISTA_ERRORES;"));
    EXPECT_TRUE(gestor->booInicializar());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(gestor->objDefError(100));
    // Comparing the whole list of prompts also proves that the lookup gave one box and no more.
    EXPECT_EQ(boxes.prompts(), QStringList{"No existe el error con código 100 en la tabla de errores LISTA_ERRORES"});
}

// A failed open ends the load before either half is tried, so there is one box and not a further
// one for each table.
TEST_F(ErrorCatalogue, AFileThatCannotBeOpenedGivesOneBoxAndLoadsNothing)
{
    auto gestor = gestorSobre(folder.file("NO_EXISTE.MDB"));
    EXPECT_FALSE(gestor->booInicializar());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Abrir Base Datos");
    // The wording comes from outside the catalogue code, so only its presence is checked.
    EXPECT_FALSE(boxes.last().prompt.isEmpty());
    EXPECT_TRUE(gestor->colErrores.isEmpty());
    // Opening must not create the file, or a wrong path would leave an empty data base behind.
    EXPECT_FALSE(QFile::exists(folder.file("NO_EXISTE.MDB")));
}

// A load adds to the collections without emptying them first, so one manager can be loaded only
// once. Each half meets its first key again, 103 and DECLARANTE, and stops there with a box of its
// own.
TEST_F(ErrorCatalogue, ASecondLoadFailsOnTheFirstCodeAndTheFirstObject)
{
    auto gestor = gestorSobre(crearCatalogo(folder));
    ASSERT_TRUE(gestor->booInicializar());
    EXPECT_FALSE(gestor->booInicializar());
    EXPECT_EQ(
        boxes.prompts(),
        (QStringList{"El error con código 103 ya existe en la tabla de errores LISTA_ERRORES de la base de datos",
                     "El objeto DECLARANTE ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos"}));
    // The seven errors and three objects of the first load are still there, neither lost nor
    // doubled by the failed one.
    EXPECT_EQ(gestor->colErrores.count(), 7);
    EXPECT_EQ(gestor->colObjetos.count(), 3);
}

TEST_F(ErrorCatalogue, ListsAreBoundToTheManagerThatMadeThemAndKeepItAlive)
{
    std::shared_ptr<clsListaErrores> lista;
    // A weak pointer watches the manager without owning it, so expired() tells whether anyone else
    // still does.
    std::weak_ptr<clsGestorErrores> gestorVisto;
    {
        auto gestor = gestorSobre(crearCatalogo(folder));
        ASSERT_TRUE(gestor->booInicializar());
        lista = gestor->objCrearListaErrores();
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->objGestorErrores, gestor);
        gestorVisto = gestor;
    }
    // The local pointer went out of scope with the block above, so the list is now the only owner.
    EXPECT_FALSE(gestorVisto.expired());
    // Adding a finding looks up its code, object and field, so it succeeds only if the catalogue
    // is still usable as well as alive. Object and field are given in lower case and still match.
    EXPECT_TRUE(lista->booAgregarError(101, "declarante", 0, "nombre", "", 0, 0, "", "", ""));
    lista.reset();
    // Dropping the list must free the manager. If the manager held its lists in turn, the two
    // would keep each other alive and this would fail.
    EXPECT_TRUE(gestorVisto.expired());

    // A manager that no shared_ptr owns cannot be kept alive by a list.
    clsGestorErrores suelto;
    EXPECT_FALSE(suelto.objCrearListaErrores());
    // A count of one also shows that the load and the added finding above were silent, since the
    // recorder has not been cleared in this test.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Crear Lista Errores");
}

// Runs the loader over the application's own catalogue instead of the small one. A repeated code,
// object or field, an unknown gravity or a fractional order in that data base makes this test
// fail.
TEST_F(ErrorCatalogue, TheShippedReferenceDataBaseLoads)
{
    auto gestor = std::make_shared<clsGestorErrores>();
    gestor->strTablaErrores = "LISTA_ERRORES";
    gestor->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
    gestor->strTablaObjetos = "OBJETOS";
    // QV_APP_DIR is joined to the file name as a string literal when compiling, so the folder is
    // fixed by the build and not by the directory the tests run in.
    gestor->strBDL = QStringLiteral(QV_APP_DIR "/VEDIZE06.MDB");
    // The prompts are printed on failure because they name the table and the key at fault, which
    // the plain false does not.
    EXPECT_TRUE(gestor->booInicializar()) << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(boxes.count(), 0);
}
