// The screen manager: the three tables loaded once from the reference data
// base (formats keyed by name, bindings by object and property, captions in
// order), the load's failures as its rules tell them, the services on a
// bound control, captions put on a window in either language, and the
// splash window.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/testing/wholecontents.h"
#include "platform/ui/screen.h"
#include "screens/gespan/f_inicio.h"
#include "screens/gespan/tests/pantallasfixture.h"

namespace {

using namespace gespan;
using pantallas_fixture::Pantallas;
using pantallas_fixture::VentanaDeclarante;
using qv::ui::Control;

// The collection counts from 1, so the loop runs up to and including count(). The keys come out in
// the collection's own order, which lets a test check the order of loading too.
QStringList claves(const qv::KeyedCollection<RegistroBAS> &filas)
{
    QStringList out;
    for (qsizetype i = 1; i <= filas.count(); ++i)
        out << filas.key(i);
    return out;
}

// The fixture's manager is already loaded when the body starts, so the first checks look at that
// load and only the end of the test loads again.
TEST_F(Pantallas, LoadsFormatsInterfacesAndDefinitionsKeyedByName)
{
    EXPECT_EQ(pantallas.Formatos.count(), 7);
    // Items are found whatever the case of the name asked for, although the stored keys are in
    // upper case.
    EXPECT_EQ(pantallas.Formatos.item("importe")->strFormatoGenerico, "IMPORTE");
    // An ASSERT, because the next line dereferences an interface that a failed load would not
    // have.
    ASSERT_EQ(pantallas.Interfaces.count(), 3);
    const clsInterfazPantalla &interfaz = *pantallas.Interfaces.item("f_declarante");
    EXPECT_EQ(interfaz.strKey(), "F_DECLARANTE");
    EXPECT_EQ(interfaz.GestorPantallas, &pantallas);
    // In control and index order, keyed by object and property.
    EXPECT_EQ(claves(interfaz.Controles),
              (QStringList{"DECLARANTE_TIPO", "DECLARANTE_MARCA", "DECLARANTE_CANTIDAD", "DECLARANTE_CUOTA",
                           "DECLARANTE_FECHA", "DECLARANTE_IMPORTE", "DECLARANTE_NIF", "DECLARANTE_NUMERO",
                           "DECLARANTE_PERIODO", "DECLARANTE_NOTA", "DECLARANTE_SOCIO", "DECLARANTE_LINEA1",
                           "DECLARANTE_LINEA2", "DECLARANTE_NOMBRE"}));
    // Columns are also reached by position from 1: screen, object, property, control, index. The
    // fourth is therefore the control's name and the fifth its index, held as text. LINEA2 has
    // index "1" because indexes in a control array start at 0.
    EXPECT_EQ(interfaz.Controles.item("declarante_nif").item(4), "ctlNif");
    EXPECT_EQ(interfaz.Controles.item("DECLARANTE_LINEA2").item(5), "1");
    EXPECT_EQ(pantallas.Definiciones.count(), 2);
    EXPECT_EQ(pantallas.Definiciones.item("F_AYUDA")->Controles.count(), 1);
    // Definitions are taken by position here: the first row of the screen is the combo box, and
    // its second column holds the control's name.
    EXPECT_EQ(pantallas.Definiciones.item("F_DECLARANTE")->Controles.item(1).item(2), "cboTipo");
    // A screen with captions and no bindings has a definition only.
    EXPECT_FALSE(pantallas.Interfaces.contains("F_AYUDA"));
    EXPECT_FALSE(pantallas.Definiciones.contains("LST01_ITEM"));

    // Both parts are trimmed, put in upper case and joined by an underscore. This is the form of
    // the keys in Controles, so " declarante" and "Nif " give DECLARANTE_NIF.
    EXPECT_EQ(pantallas.strClaveCampoInterfaz(" declarante", "Nif "), "DECLARANTE_NIF");
    // An empty or blank name counts as existing, so that a binding without a format raises no
    // warning when the interfaces load.
    for (const char *f : {"", "  ", "importe", " IMPORTE "})
        EXPECT_TRUE(pantallas.booExisteFormato(f)) << f;
    EXPECT_FALSE(pantallas.booExisteFormato("MONEDA"));
    // A second load replaces the first.
    ASSERT_TRUE(pantallas.booCargarGestorPantallas(referencia));
    // Had the earlier entries stayed, the same keys would have collided and the load would have
    // failed; the count of 3 also shows that nothing was added twice.
    EXPECT_EQ(pantallas.Interfaces.count(), 3);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Pantallas, CopiesAStoredFormatButItsDigitLimitAndNothingForANameNoFormatHas)
{
    clsFormato f;
    // A value set by the caller beforehand, which the copy below has to leave as it is while it
    // overwrites the other fields checked.
    f.lngNumeroMaximoDigitos = 5;
    pantallas.CopiarFormato("codigo_2", f);
    EXPECT_EQ(f.strFormato, "CODIGO_2");
    EXPECT_EQ(f.lngLongitud, 2);
    EXPECT_TRUE(f.booCerosIZQ);
    EXPECT_EQ(f.lngNumeroMaximoDigitos, 5);
    // A name that is not found leaves the target untouched, so f still holds CODIGO_2 from the
    // copy before, and one box with an empty title tells of it.
    pantallas.CopiarFormato("MONEDA", f);
    EXPECT_EQ(f.strFormato, "CODIGO_2");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "");
}

// A new manager over the loose tables in place of the shipped ones, with
// the given rows.
struct Libres : Pantallas
{
    // Can be called several times in a test, each call with its own rows and a new manager. It
    // returns false both when conectar fails and when the load does; the boxes and the counts of
    // the collections tell which it was.
    bool cargar(const QString &filas)
    {
        boxes.clear();
        if (!conectar(filas))
            return false;
        // Drops what conectar may have raised, so that the tests count only the boxes of the load.
        boxes.clear();
        libre = std::make_unique<clsGestorPantallas>();
        // The names must be replaced before the load, which takes its tables from these lists;
        // each list has its table at position 1.
        libre->Formatos_Tablas.item(1) = "LIBRE_FORMATOS";
        libre->Interfaces_Tablas.item(1) = "LIBRE_INTERFACES";
        libre->Definiciones_Tablas.item(1) = "LIBRE_DEFINICIONES";
        return libre->booCargarGestorPantallas(referencia);
    }
    // Each call to cargar destroys the manager of the call before, so a reference into its
    // collections must not be kept across calls.
    std::unique_ptr<clsGestorPantallas> libre;
};

// Ends its statement with a semicolon and a line break, so that further inserts can be appended to
// it. The formats must be there for bindings that name one, such as 'importe' below.
const char *const kFormatosLibres =
    "INSERT INTO LIBRE_FORMATOS (FORMATO, FORMATO_GENERICO) VALUES ('IMPORTE', 'IMPORTE'), ('TEXTO', 'TEXTO');\n";
// The values are screen, control, index, Castilian caption, Basque caption and kind of control; -1
// is the index of a control outside any array.
const char *const kCaptionLibre =
    "INSERT INTO LIBRE_DEFINICIONES VALUES ('F_A', 'lbl', -1, 'Etiqueta', 'Etiketa', 'LABEL');\n";

// The line is drawn at full equality: a row repeated in all its columns is harmless, but two rows
// that share object and property and differ in anything else give the same key and stop the load.
TEST_F(Libres, RowsEqualInEveryColumnCountOnceAndOtherDuplicateBindingsFailTheLoad)
{
    const QString binding = "('F_A', 'DECLARANTE', 'NIF', 'ctlNif', -1, 'CUSTOM_TEXTBOX', '', '')";
    ASSERT_TRUE(cargar(QString(kFormatosLibres) + kCaptionLibre + "INSERT INTO LIBRE_INTERFACES VALUES " + binding +
                       ", " + binding + ";"));
    EXPECT_EQ(libre->Interfaces.item("F_A")->Controles.count(), 1);
    EXPECT_EQ(boxes.count(), 0);

    // The same property in another case, bound by another control: the keys
    // collide, the load stops and the definitions are not read.
    EXPECT_FALSE(cargar(QString(kFormatosLibres) + kCaptionLibre + "INSERT INTO LIBRE_INTERFACES VALUES " + binding +
                        ", ('F_A', 'declarante', 'Nif', 'txtOtro', -1, 'TEXTBOX', '', ''),"
                        " ('F_B', 'DECLARANTE', 'NOMBRE', 'txt', -1, 'TEXTBOX', '', '');"));
    // Exactly one box: the load stops at the first collision and does not go on to tell of others.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Cargar Interfaces");
    EXPECT_EQ(boxes.last().prompt, qv::VbError::duplicateKey().description());
    // F_A had already been added with its first binding when the second one collided, and it
    // stays; F_B comes later and is never reached. A failed load can thus leave the manager partly
    // filled.
    EXPECT_EQ(libre->Interfaces.count(), 1);
    EXPECT_EQ(libre->Definiciones.count(), 0);
    // Bindings that differ only in their index count twice too.
    EXPECT_FALSE(cargar(QString(kFormatosLibres) + "INSERT INTO LIBRE_INTERFACES VALUES " + binding +
                        ", ('F_A', 'DECLARANTE', 'NIF', 'ctlNif', 0, 'CUSTOM_TEXTBOX', '', '');"));
}

TEST_F(Libres, AnUndefinedFormatIsWarnedOfAndTheBindingKept)
{
    // MONEDA is in no format row, while 'importe' is found in spite of its case, so only the first
    // binding is warned of. The load still returns true, since an undefined format is no reason to
    // stop.
    ASSERT_TRUE(cargar(QString(kFormatosLibres) +
                       "INSERT INTO LIBRE_INTERFACES VALUES ('F_A', 'DECLARANTE', 'NIF', 'ctlNif', 3, "
                       "'CUSTOM_TEXTBOX', 'MONEDA', ''), ('F_A', 'DECLARANTE', 'NOMBRE', 'txt', -1, 'TEXTBOX', "
                       "'importe', '');"));
    // The index 3 given to the binding shows up in the text as ctlNif(3), which tells the controls
    // of an array apart.
    EXPECT_EQ(common_testing::boxes(boxes),
              QStringList{"Cargar Interfaces | 64 | Error en el control 'ctlNif(3) de la pantalla 'F_A: Su formato "
                          "'MONEDA' no está definido en la tabla INTERFACES_PAN_FORMATOS."});
    EXPECT_EQ(libre->Interfaces.item("F_A")->Controles.count(), 2);
}

TEST_F(Libres, ASecondFormatOfTheSameNameStopsTheWholeLoad)
{
    // Trimmed and in upper case, ' a ' becomes the same key as 'A', although the two rows differ
    // as the table sees them.
    EXPECT_FALSE(cargar("INSERT INTO LIBRE_FORMATOS (FORMATO, FORMATO_GENERICO) VALUES ('A', 'TEXTO'),"
                        " (' a ', 'NUMERO'), ('B', 'TEXTO');" +
                        QString("INSERT INTO LIBRE_INTERFACES VALUES ('F_A', 'DECLARANTE', 'NIF', 'c', -1, "
                                "'TEXTBOX', '', '');") +
                        kCaptionLibre));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Cargar Formatos");
    // Only A was added: the load stopped at its duplicate, before B. Formats load first, so the
    // interfaces and definitions below stay empty although their tables have rows.
    EXPECT_EQ(libre->Formatos.count(), 1);
    EXPECT_EQ(libre->Interfaces.count(), 0);
    EXPECT_EQ(libre->Definiciones.count(), 0);
}

TEST_F(Libres, TablesWithoutRowsLoadEmptyAndAFailedReadStopsTheLoad)
{
    // With no inserts the three tables are there but empty, which is a valid load and not a
    // failure.
    EXPECT_TRUE(cargar(QString()));
    EXPECT_EQ(libre->Formatos.count(), 0);
    EXPECT_EQ(libre->Interfaces.count(), 0);
    EXPECT_EQ(boxes.count(), 0);
    // Changes the name on a manager that has already loaded, and loads it again: the formats are
    // read, then the interfaces fail for want of their table and the call returns false.
    libre->Interfaces_Tablas.item(1) = "NO_EXISTE";
    EXPECT_FALSE(libre->booCargarGestorPantallas(referencia));
    EXPECT_EQ(libre->Definiciones.count(), 0);
}

// Each service takes object, property, window and screen name, finds the binding by the first two
// within that screen, and then looks for the bound control on the window. The end of the test
// makes these steps fail one at a time, each with its own box title.
TEST_F(Pantallas, TheServicesActOnTheBoundControlOrTellWhyThereIsNone)
{
    VentanaDeclarante v;
    QWidget *w = v.window();
    // Both controls get a text first, so that the emptiness checked after Vaciar is its doing.
    v.ctlImporte->setText("12,50");
    v.lblNota->setText("nota");
    pantallas.Vaciar("DECLARANTE", "IMPORTE", w, "F_DECLARANTE");
    pantallas.Vaciar("DECLARANTE", "NOTA", w, "F_DECLARANTE");
    EXPECT_EQ(v.ctlImporte->Text(), "");
    EXPECT_EQ(v.lblNota->text(), "");
    // Names in lower case find the same binding, and a number is written as its text on a label.
    pantallas.EnviarValor("declarante", "nota", qv::Variant(qint32(42)), w, "F_DECLARANTE");
    pantallas.EnviarValor("DECLARANTE", "NOMBRE", qv::Variant(" Ana "), w, "F_DECLARANTE");
    EXPECT_EQ(v.lblNota->text(), "42");
    // The text arrives as it was sent, its blanks untrimmed.
    EXPECT_EQ(v.txtNombre->text(), " Ana ");

    // Disabling a typed box changes three things: its enabled state, its colour and its tab stop.
    // Habilitar has to undo all three, which is why each is checked both ways.
    pantallas.DesHabilitar("DECLARANTE", "IMPORTE", w, "F_DECLARANTE");
    EXPECT_FALSE(v.ctlImporte->Enabled());
    EXPECT_EQ(v.ctlImporte->lngBackColor(), 0xC0FFFF);
    EXPECT_FALSE(Control(v.ctlImporte).tabStop());
    pantallas.Habilitar("DECLARANTE", "IMPORTE", w, "F_DECLARANTE");
    EXPECT_TRUE(v.ctlImporte->Enabled());
    EXPECT_EQ(v.ctlImporte->lngBackColor(), 0xFFFFFF);
    EXPECT_TRUE(Control(v.ctlImporte).tabStop());
    // A plain box keeps its colour; a label has no tab stop, passed over.
    pantallas.DesHabilitar("DECLARANTE", "NOTA", w, "F_DECLARANTE");
    EXPECT_FALSE(v.lblNota->isEnabled());

    // Only the active window can give a control the keyboard focus, so the window is shown and
    // waited for before Enfocar is called.
    v.form.show();
    QApplication::setActiveWindow(&v.form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.form));
    pantallas.Enfocar("DECLARANTE", "NIF", w, "F_DECLARANTE");
    // The focus ends on the inner widget of the typed box, not on the box that wraps it.
    EXPECT_TRUE(v.ctlNif->inner()->hasFocus());
    EXPECT_EQ(boxes.count(), 0);

    // Starts out bound to another control, so the checks below show that a successful search
    // replaces the reference and a failed one clears it.
    Control c(v.txtNombre);
    EXPECT_TRUE(pantallas.booObtenerReferenciaControl(w, "F_DECLARANTE", "Declarante", "Linea2", c));
    // LINEA2 is bound with index 1, which is the second control of the array.
    EXPECT_EQ(c.object(), v.txtLinea[1]);
    // The first kind of failure: a screen that has no interface.
    EXPECT_FALSE(pantallas.booObtenerReferenciaControl(w, "F_NINGUNA", "DECLARANTE", "NIF", c));
    EXPECT_FALSE(c.isAlive());
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener Referencia de Control"});
    boxes.clear();
    // The second kind: the screen exists but has no binding for that property.
    pantallas.Vaciar("DECLARANTE", "APELLIDO", w, "F_DECLARANTE");
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener Control"});
    boxes.clear();
    // A bound control the window lacks.
    delete v.cboTipo;
    // The third kind: the binding is found, but deleting the combo box took it off the window. The
    // pointer v.cboTipo dangles from here on and must not be used.
    pantallas.Enfocar("DECLARANTE", "TIPO", w, "F_DECLARANTE");
    EXPECT_EQ(boxes.titles(), QStringList{"Asignar control"});
}

TEST_F(Pantallas, CaptionsOfEitherLanguageGoOnTheWindowsControls)
{
    VentanaDeclarante v;
    v.txtNombre->setText("Luis");
    const clsDefinicionPantalla &definicion = *pantallas.Definiciones.item("F_DECLARANTE");
    // Reads the window anew on each call, in the same order as the two lists below; a caption
    // added here has to be added to both of them at the same place.
    auto captions = [&] {
        return QStringList{v.form.windowTitle(), v.lblTitulo->text(), v.chkMarca->text(), v.optSocio->text(),
                           v.fraDatos->title(),  v.cmd[0]->text(),    v.cmd[1]->text()};
    };
    const QStringList vasco{
        "Aitorpen-egilea", "Aitorpen-egilearen datuak", "Markatua", "Bazkidea", "Datuak", "&Onartu", "&Utzi"};
    const QStringList castellano{"Declarante", "Datos del declarante", "Marcado", "Socio", "Datos", "&Aceptar",
                                 "&Cancelar"};
    // Only an exact "E" gives Basque; "C", the empty text and a small "e" give Castilian. Basque
    // goes first, so the next pass has to overwrite every caption rather than find it already
    // right.
    for (const char *idioma : {"E", "C", "", "e"}) {
        SCOPED_TRACE(idioma);
        // The cast is needed because the method is not const while the reference above is. The
        // final false leaves out the centring that the next test asks for.
        const_cast<clsDefinicionPantalla &>(definicion).booInicializarPantalla(v.window(), idioma, false);
        EXPECT_EQ(captions(), QLatin1String(idioma) == QLatin1String("E") ? vasco : castellano);
    }
    // Text boxes, typed boxes and combo boxes keep their texts.
    EXPECT_EQ(v.txtNombre->text(), "Luis");
    EXPECT_EQ(v.ctlNif->Text(), "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Libres, ARowOfAnUnknownKindOrAMissingControlIsToldAndTheOthersCaptioned)
{
    // One row for each case: a kind the code does not know, a control the window lacks, an empty
    // caption, and a FORM row whose control name matches nothing.
    ASSERT_TRUE(cargar("INSERT INTO LIBRE_DEFINICIONES VALUES ('F_DECLARANTE', 'lblTitulo', -1, 'Título', 'Izenburua',"
                       " 'ETIQUETA'), ('F_DECLARANTE', 'lblNoEsta', -1, 'x', 'x', 'LABEL'),"
                       " ('F_DECLARANTE', 'lblNota', -1, '', 'x', 'LABEL'),"
                       " ('F_DECLARANTE', 'nombre cualquiera', -1, 'Ventana', 'Leihoa', 'FORM');"));
    VentanaDeclarante v;
    v.lblNota->setText("antes");
    clsDefinicionPantalla &definicion = *libre->Definiciones.item("F_DECLARANTE");
    definicion.booInicializarPantalla(v.window(), "C", false);
    // The missing control is told first although its row was inserted second, so the boxes follow
    // the order of the loaded rows and not that of the inserts. Neither failure stops the rows
    // after it.
    EXPECT_EQ(boxes.titles(), (QStringList{"Asignar control", "Asignar Descripcion"}));
    // An empty caption is written like any other and clears the "antes" set above; it does not
    // mean that the label is left alone.
    EXPECT_EQ(v.lblNota->text(), "");
    // A FORM row goes to the window itself, whatever control name it carries.
    EXPECT_EQ(v.form.windowTitle(), "Ventana");
    // Centred: a window wider than the screen gets a negative left.
    boxes.clear();
    Control(&v.form).setWidth(qv::ui::screenWidth() + 3000);
    definicion.booInicializarPantalla(v.window(), "C", true);
    // Half of what is left over: the screen's width minus a width 3000 greater, divided by two, is
    // -1500. The value is not held at 0.
    EXPECT_EQ(Control(&v.form).left(), -1500);
}

TEST(Inicio, ShowsItsTextsReadOnceAndEachStepLetsTheWindowRepaint)
{
    qv::testing::MessageBoxRecorder boxes;
    // No tables are loaded into this manager, so the splash window can be shown before any data
    // base is open.
    gespan::clsGestorPantallas pantallas;
    std::unique_ptr<F_INICIO> inicio;
    // Hands the window over to the caller's pointer, created but still hidden, so that its texts
    // can be set before it is shown.
    pantallas.ObtenerPantallaInicio(inicio);
    ASSERT_TRUE(inicio);
    EXPECT_FALSE(inicio->isVisible());
    EXPECT_EQ(inicio->strCaption, "Rorozozi Dalm Korrseta");
    // These fields have to be filled before the first Show, which copies them to the labels; the
    // end of the test shows that a later change is not picked up.
    inicio->strAplicacion = "Pago fraccionado\nModelo 847";
    inicio->strEjercicio = "2006";
    inicio->Show();
    // Sizes and positions are checked only once the window is really on the screen, when its
    // layout is settled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(inicio.get()));
    EXPECT_EQ(inicio->lblCaption->text(), "Rorozozi Dalm Korrseta");
    EXPECT_EQ(inicio->lblAplicacion->text(), "Pago fraccionado\nModelo 847");
    EXPECT_EQ(inicio->lblEjercicio->text(), "2006");
    EXPECT_EQ(inicio->lblMensaje->text(), "Iniciando Aplicación ...");
    // The designed size at least; every text whole, the message line at the
    // foot; centred.
    EXPECT_GE(inicio->width() * 15, 4320);
    // At fifteen units to the pixel, 5565 asks for a height of at least 371 pixels, and the 4320
    // above for a width of at least 288.
    EXPECT_GE(inicio->height() * 15, 5565);
    EXPECT_EQ(qv::testing::cutContents(inicio.get()), QStringList());
    EXPECT_GE(inicio->lblMensaje->geometry().bottom(), inicio->height() - 12);
    // (Placed before its frame is known, it is off by half the frame.)
    const QPoint centro = inicio->screen()->availableGeometry().center();
    // Allows 8 pixels in all, across and down together, between the centre of the framed window
    // and that of the available screen.
    EXPECT_LE((inicio->frameGeometry().center() - centro).manhattanLength(), 8);

    // Each step's text is painted before the caller goes on.
    struct Pinturas : QObject
    {
        int veces = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // The comparison adds 1 for a paint event and 0 for any other.
            veces += e->type() == QEvent::Paint;
            // False lets the event go on to the label; true would swallow it and the text would
            // never be drawn.
            return false;
        }
    } pinturas;
    // Installed only after the window is exposed, so the paints of its first showing are mostly
    // behind it.
    inicio->lblMensaje->installEventFilter(&pinturas);
    inicio->strMensaje("Abriendo base de datos de lectura");
    EXPECT_EQ(inicio->lblMensaje->text(), "Abriendo base de datos de lectura ...");
    // The test runs no event loop between the call and this check, so the paint has to have
    // happened inside strMensaje itself.
    EXPECT_GE(pinturas.veces, 1);
    inicio->strMensaje("Cargando ...");
    // The dots are added without looking at the text, so a message that already ends in them shows
    // them twice.
    EXPECT_EQ(inicio->lblMensaje->text(), "Cargando ... ...");
    EXPECT_GE(pinturas.veces, 2);
    // A line longer than the window widens it.
    const int ancho = inicio->width();
    inicio->strMensaje("Cargando el gestor de conexiones SQL, de ficheros, de errores y de validaciones");
    EXPECT_GT(inicio->width(), ancho);
    EXPECT_EQ(qv::testing::cutContents(inicio.get()), QStringList());
    inicio->strAplicacion = "Otra";
    inicio->Show();
    // The second Show leaves the labels as the first one filled them, so "Otra" does not appear.
    EXPECT_EQ(inicio->lblAplicacion->text(), "Pago fraccionado\nModelo 847");
    inicio->Descargar();
    // Descargar hides the window but does not destroy it: the pointer still owns it and can be
    // asked.
    EXPECT_FALSE(inicio->isVisible());
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
