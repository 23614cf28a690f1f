// The global managers and their release, and the common procedures of the
// program's windows over them.
#include <QFile>
#include <QLineEdit>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/geserr/clslistaerrores.h"
#include "data/geserr/tests/catalogofixture.h"
#include "data/gesmen/clsgestormensajes.h"
#include "main/aplicacion.h"
#include "main/clsgestorred.h"
#include "main/tests/shellfixture.h"
#include "main/tolve_main.h"
#include "platform/testing/collections.h"
#include "platform/ui/control.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace tolve::testing {
namespace {

using common_testing::line;

// ListaNombres counts its entries from 1, so the loop runs from 1 to count() inclusive. The texts
// go into a plain QStringList so that one comparison checks their number, their order and their
// wording.
QStringList textsOf(const gesbas::ListaNombres &list)
{
    QStringList texts;
    for (qsizetype i = 1; i <= list.count(); ++i)
        texts << list.item(i);
    return texts;
}

class TolveMainTest : public ShellTest
{
protected:
    // The managers are globals and would otherwise pass from one test to the next. The hook is
    // emptied first because a test's hook may capture that test's locals by reference, and these
    // are gone by the time the fixture is destroyed. This body runs before ~ShellTest and before
    // the temporary folder is removed, so the managers let go of their files while these still
    // exist.
    ~TolveMainTest() override
    {
        testhooks::setAlLiberarGestor({});
        DescargarGestores();
    }
    // Gives the test its own copy in the application folder, so that locks and other writes do not
    // reach the shipped file. QFile::copy does not overwrite: a second call with the same name
    // returns the path of the first copy, with whatever was changed in it.
    QString shipped(const QString &name) const
    {
        const QString copy = app + u'/' + name;
        QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/") + name, copy);
        return copy;
    }
};

// A start that failed while opening the user data base made the screen
// manager, the network manager and the two stores: only they are released,
// in the teardown's order, the stores before the network manager gives up
// its locks and its slot; a failure while releasing one stops nothing.
TEST_F(TolveMainTest, TheManagersGoInTheirOrderAndOnlyThoseMade)
{
    const QString usuarios = folder.file(QStringLiteral("_Usuarios"));
    const QString red = shipped(QStringLiteral("ZIRAVO06.MDB"));
    goGestorPantallas = std::make_unique<gespan::clsGestorPantallas>();
    goGestorRed = std::make_unique<clsGestorRed>();
    // A separate variable goes to the call, so usuarios still names the folder in which the slot
    // file is looked for at the end.
    QString carpeta = usuarios;
    ASSERT_TRUE(goGestorRed->booInicializar(carpeta));
    goGestorRed->strBD_RED = red;
    ASSERT_TRUE(goGestorRed->booConectarAccesoCompartido());
    // This lock gives the later count of BLOQUEOS its meaning: without a row put in here, finding
    // 0 after the release would prove nothing.
    ASSERT_TRUE(goGestorRed->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("1")));
    goInterfazAlmacLectura = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(goInterfazAlmacLectura->booConectar(shipped(QStringLiteral("VEDIZE06.MDB")), false, true));
    // No DUZODA06.MDB was copied into the folder, so the connection fails while the object itself
    // stays made. It stands for the half-finished start, and the teardown has to release it like
    // the connected ones.
    goInterfazAlmacEscritura = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
    EXPECT_FALSE(goInterfazAlmacEscritura->booConectar(folder.file(QStringLiteral("DUZODA06.MDB")), false, false));

    QStringList liberados;
    bool redTrasLasBases = false;
    // The hook notes the name before it may throw, so the reading store appears in the list
    // although its release fails. The writing store and the network manager come after it, which
    // shows that the exception did not end the teardown. When the network manager's turn comes,
    // both store pointers must already be null.
    testhooks::setAlLiberarGestor([&](const char *nombre) {
        liberados << QString::fromLatin1(nombre);
        if (liberados.last() == u"goGestorRed")
            redTrasLasBases = !goInterfazAlmacLectura && !goInterfazAlmacEscritura;
        if (liberados.last() == u"goInterfazAlmacLectura")
            throw qv::VbError::internalError();
    });
    DescargarGestores();
    // Four managers were made here and four names are expected; the error and message managers
    // were not made and must not turn up.
    EXPECT_EQ(liberados, (QStringList{QStringLiteral("goGestorPantallas"), QStringLiteral("goInterfazAlmacLectura"),
                                      QStringLiteral("goInterfazAlmacEscritura"), QStringLiteral("goGestorRed")}));
    EXPECT_TRUE(redTrasLasBases);
    // The chain is true if one pointer is still set, so this also covers the reading store, whose
    // hook threw.
    EXPECT_FALSE(goGestorPantallas || goGestorRed || goInterfazAlmacLectura || goInterfazAlmacEscritura);
    EXPECT_FALSE(QFile::exists(usuarios + QStringLiteral("/Usuario_0001.TXT"))) << "the slot went";
    // The lock table is read through a fresh connection after the release, so the answer comes
    // from the data base file and not from the manager that held the lock.
    auto db = qv::store::Database::open(red);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM BLOQUEOS")).text(0), QStringLiteral("0"));
    // The hook is still in place, so emptying the list first leaves in it just what the second
    // call would release.
    liberados.clear();
    DescargarGestores();
    EXPECT_TRUE(liberados.isEmpty()) << "a second call finds nothing";
}

TEST_F(TolveMainTest, LoadsTheFiveCodeListsUntilOneFails)
{
    goInterfazAlmacLectura = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(goInterfazAlmacLectura->booConectar(shipped(QStringLiteral("VEDIZE06.MDB")), false, true));
    // booCargarListas fills this global collection, which the test makes beforehand. The keys are
    // then compared in the order of loading, an order the failing case below depends on.
    gcolListas = std::make_shared<gesbas::ListaListas>();
    ASSERT_TRUE(booCargarListas());
    EXPECT_EQ(qv::testing::keysOf(*gcolListas),
              (QStringList{QStringLiteral("SIGLAS"), QStringLiteral("PROVINCIAS"), QStringLiteral("ERRORES"),
                           QStringLiteral("PERIODOS"), QStringLiteral("MESES")}));
    const gesbas::ListaCodigos &provincias = gcolListas->item(QStringLiteral("PROVINCIAS"));
    EXPECT_TRUE(provincias.contains(QStringLiteral("K_1"))) << "numeric codes without their zeros";
    EXPECT_FALSE(provincias.item(1).item(QStringLiteral("DES_EUS")).isEmpty());
    EXPECT_FALSE(gcolListas->item(QStringLiteral("PERIODOS")).item(1).item(QStringLiteral("DES_CAS")).isEmpty());

    // LISTA_PERIODOS is the one table left out, while LISTA_MESES, which is loaded after it, is
    // there. MESES missing from the result therefore shows that loading stops at the first failure
    // instead of skipping the bad list; the three lists loaded before it stay in the collection.
    const QString sinPeriodos = qv::testing::makeDatabase(
        folder.file(QStringLiteral("SINPERIODOS.MDB")),
        QStringLiteral("CREATE TABLE LISTA_SIGLAS (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
                       "CREATE TABLE LISTA_PROVINCIAS (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
                       "CREATE TABLE LISTA_ERRORES (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
                       "CREATE TABLE LISTA_MESES (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"));
    ASSERT_TRUE(goInterfazAlmacLectura->booConectar(sinPeriodos, false, true));
    // A new collection, so that the keys of the successful load above are not taken for those of
    // this one.
    gcolListas = std::make_shared<gesbas::ListaListas>();
    EXPECT_FALSE(booCargarListas());
    EXPECT_EQ(qv::testing::keysOf(*gcolListas),
              (QStringList{QStringLiteral("SIGLAS"), QStringLiteral("PROVINCIAS"), QStringLiteral("ERRORES")}));
    EXPECT_EQ(recorder.count(), 1) << "the store's own box";
}

TEST_F(TolveMainTest, CompletesATextBoxFromACodeList)
{
    gcolListas = std::make_shared<gesbas::ListaListas>();
    gesbas::ListaCodigos provincias;
    // The third name has blanks around it and small letters on purpose: the text box must receive
    // it trimmed and in capitals, just like the typed text.
    for (auto [cas, eus] : {std::pair{"Álava", "Araba"}, {"Albacete", "Albacete"}, {" bizkaia ", " Bizkaia "}}) {
        gesbas::ItemCodigo item;
        item.add(QString::fromUtf8(cas), QStringLiteral("DES_CAS"));
        item.add(QString::fromUtf8(eus), QStringLiteral("DES_EUS"));
        provincias.add(std::move(item));
    }
    gcolListas->add(std::move(provincias), QStringLiteral("PROVINCIAS"));
    QLineEdit box;
    box.setObjectName(QStringLiteral("txtProvincia"));
    const qv::ui::Control control(&box);
    // The typed text is trimmed and matched, whatever its case, with the beginning of the names in
    // the given language. Accents count: " al " passes over Álava and gives ALBACETE, while "ál"
    // gives ÁLAVA. "ar" finds Araba under E, but no DES_CAS name begins so, and under C the box
    // keeps the typed text in capitals, AR. Blanks alone leave the box empty instead of taking the
    // first name.
    struct Case
    {
        const char *typed, *language, *expected;
    } cases[] = {
        {" al ", "C", "ALBACETE"}, {"ál", "C", "ÁLAVA"}, {"ar", "E", "ARABA"}, {"ar", "C", "AR"},
        {" biz", "C", "BIZKAIA"},  {"   ", "C", ""},     {"x", "E", "X"},
    };
    for (const Case &c : cases) {
        box.setText(QString::fromUtf8(c.typed));
        // Finding no name is not a failure: the call returns true for "x" as well. False is for a
        // list that cannot be reached, as with NINGUNA below.
        EXPECT_TRUE(booBuscarCampo(control, QStringLiteral("PROVINCIAS"), QLatin1String(c.language)));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.expected)) << c.typed << " " << c.language;
    }
    box.setText(QStringLiteral("a"));
    EXPECT_FALSE(booBuscarCampo(control, QStringLiteral("NINGUNA"), QStringLiteral("C")));
    EXPECT_EQ(recorder.last().title, QStringLiteral("booBuscarCampo"));
}

// Adds an error manager over a small catalogue in the temporary folder, and a list made by that
// manager. The manager is a global, so the base fixture's destructor releases it.
class ErroresTest : public TolveMainTest
{
protected:
    void SetUp() override
    {
        goGestorErrores = gestorSobre(crearCatalogo(folder));
        // The manager is initialised before it is asked for a list, and the assertion ends the
        // set-up if that fails, leaving lista null.
        ASSERT_TRUE(goGestorErrores->booInicializar());
        lista = goGestorErrores->objCrearListaErrores();
    }
    // As a member of the derived class it is destroyed before ~TolveMainTest runs, so this
    // reference to the list is gone when the error manager is released.
    std::shared_ptr<geserr::clsListaErrores> lista;
};

// The grave errors become texts first error first, each with its error
// text, field and value when not empty; the warnings stay in the list, and
// the list's box for a list without grave errors is never shown.
TEST_F(ErroresTest, ErrorsBecomeTextsUntilNoGraveOneIsLeft)
{
    // The warning is added first, ahead of both grave errors, so booObtenerColeccion has to step
    // over it to reach them.
    ASSERT_TRUE(lista->booAgregarError(102, QStringLiteral("DEC847"), 0, QStringLiteral("IMPORTE"), {}, 0, 0,
                                       QStringLiteral("5,00"), {}, {}));
    ASSERT_TRUE(lista->booAgregarError(100, QStringLiteral("DECLARANTE"), 0, QStringLiteral("NIF"), {}, 0, 0,
                                       QStringLiteral("1234"), {}, {}));
    // An error on the field $GENERAL and without a value gives a collection entry with the error
    // text alone, as the second entry below shows.
    ASSERT_TRUE(
        lista->booAgregarError(101, QStringLiteral("DECLARANTE"), 0, QStringLiteral("$GENERAL"), {}, 0, 0, {}, {}, {}));
    qv::KeyedCollection<gesbas::ListaNombres> textos;
    // The language applies to the field's name as well as to the error text: under E the field NIF
    // is given as IFZ.
    EXPECT_TRUE(booObtenerColeccion(*lista, QStringLiteral("E"), textos));
    ASSERT_EQ(textos.count(), 2);
    EXPECT_EQ(textsOf(textos.item(1)),
              (QStringList{QStringLiteral("IFZ ez da zuzena"), QStringLiteral("IFZ"), QStringLiteral("1234")}));
    EXPECT_EQ(textsOf(textos.item(2)), QStringList{QStringLiteral("Izena falta da")});
    // The grave errors have been taken out of the list itself, not just copied, so a caller who
    // still needs them must use the texts.
    ASSERT_EQ(lista->colErrores.count(), 1);
    EXPECT_EQ(lista->colErrores.item(1)->lngCodigo, 102);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_TRUE(booObtenerColeccion(*lista, QStringLiteral("C"), textos)) << "nothing grave left";
    // The second call found nothing to add and left the two earlier texts alone: the collection is
    // not emptied on entry.
    EXPECT_EQ(textos.count(), 2);
    EXPECT_TRUE(recorder.boxes().isEmpty());

    // The answer is the error's position in the list, counted from 1, or -1 when none matches.
    // Table, field and code are given together, and the small letters of dec847 are enough to
    // miss.
    EXPECT_EQ(intClaveError(*lista, QStringLiteral("DEC847"), QStringLiteral("IMPORTE"), 102), 1);
    EXPECT_EQ(intClaveError(*lista, QStringLiteral("dec847"), QStringLiteral("IMPORTE"), 102), -1) << "exact";
    geserr::clsListaErrores vacia;
    EXPECT_EQ(intClaveError(vacia, QStringLiteral("DEC847"), QStringLiteral("IMPORTE"), 102), -1);
}

TEST_F(ErroresTest, TheFirstErrorIsShownAndItsFieldNamed)
{
    ASSERT_TRUE(lista->booAgregarError(100, QStringLiteral("DECLARANTE"), 0, QStringLiteral("NIF"), {}, 0, 0,
                                       QStringLiteral("1234"), {}, {}));
    // A value that is no field name, so that the check below can tell that MostrarError replaced
    // it.
    QString campo = QStringLiteral("antes");
    MostrarError(*lista, QStringLiteral("C"), QStringLiteral("Rorozozi Dalm Korrseta"), campo);
    EXPECT_EQ(campo, QStringLiteral("NIF"));
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().title, QStringLiteral("Rorozozi Dalm Korrseta"));
    EXPECT_EQ(recorder.last().style, qv::vbExclamation);
    EXPECT_TRUE(recorder.last().prompt.contains(QStringLiteral("El NIF no es correcto")));
}

TEST_F(TolveMainTest, MessagesComeFromTheMessageManager)
{
    // No message manager exists yet: the result is an empty string and the procedure shows its own
    // box. This step must come before the manager is made below.
    EXPECT_EQ(strObtenerMensaje(QStringLiteral("RED"), 2, QStringLiteral("C")), QString());
    EXPECT_EQ(recorder.last().title, QStringLiteral("Obtener Mensaje"));
    goGestorMensajes = std::make_unique<gesmen::clsGestorMensajes>();
    ASSERT_TRUE(goGestorMensajes->booInicializar(shipped(QStringLiteral("VEDIZE06.MDB")), QStringLiteral("CON"),
                                                 QStringLiteral("CON")));
    // Same group and number in both calls; the language letter alone picks the text.
    EXPECT_TRUE(strObtenerMensaje(QStringLiteral("RED"), 2, QStringLiteral("E")).startsWith(QStringLiteral("karpeta")));
    EXPECT_TRUE(
        strObtenerMensaje(QStringLiteral("RED"), 2, QStringLiteral("C")).startsWith(QStringLiteral("el sistema")));
}

TEST_F(TolveMainTest, DisablingAControlNeedsTheScreenManager)
{
    QWidget form;
    // Without a screen manager the procedure itself reports the failure and returns false.
    EXPECT_FALSE(DesHabilitarControl(QStringLiteral("DEC847"), QStringLiteral("IMPORTE"), &form, QStringLiteral("X")));
    EXPECT_EQ(recorder.last().title, QStringLiteral("DesHabilitar Control"));
    goGestorPantallas = std::make_unique<gespan::clsGestorPantallas>();
    recorder.clear();
    // True means here that the screen manager was asked, not that a control was disabled. The
    // recorder was cleared just before, so the single box counted below comes from this call, and
    // its title shows that it is not the procedure's own.
    EXPECT_TRUE(DesHabilitarControl(QStringLiteral("DEC847"), QStringLiteral("IMPORTE"), &form, QStringLiteral("X")))
        << "the screen manager says itself that the screen is unknown";
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_NE(recorder.last().title, QStringLiteral("DesHabilitar Control"));
}

TEST_F(TolveMainTest, TheInstallationRunsOnce)
{
    writeApp(QStringLiteral("a.txt"), "a");
    // ArchivosInstalacion gives the number of numbered sections to work through, here just
    // ArchivosInstalacion1. The tokens stand for the fixture's two folders, and the file name
    // follows them without a separator.
    writeApp(strFicheroINIPrograma(), "[Configuracion]\r\nArchivosInstalacion=1\r\n"
                                      "[ArchivosInstalacion1]\r\nNombreOrigen=($APPPATH)a.txt\r\n"
                                      "NombreDestino1=($WINPATH)a.txt\r\n");
    EXPECT_TRUE(booEjecutarInstalacion());
    // The destination was written a.txt and is created as A.TXT, a difference that matters where
    // file names are case-sensitive.
    EXPECT_TRUE(QFile::exists(windows + QStringLiteral("/A.TXT")));
    // The whole INI file is replaced, and a count that is not a number makes the installation
    // fail.
    writeApp(strFicheroINIPrograma(), "[Configuracion]\r\nArchivosInstalacion=x\r\n");
    EXPECT_FALSE(booEjecutarInstalacion());
}

} // namespace
} // namespace tolve::testing
