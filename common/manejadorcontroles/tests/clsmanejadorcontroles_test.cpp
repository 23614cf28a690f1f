// The full build of the control manager on a window under the offscreen
// platform: the re-layout arithmetic as a table, what a re-layout does with
// controls that are gone or a window never measured, the initialisation of
// normal and MDI child windows, saving and restoring enabled states, the tag
// index, and controls whose value lives in an INI file.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "common/manejadorcontroles/tests/formfixture.h"
#include "platform/core/librarytitle.h"
#include "platform/core/trap.h"
#include "platform/testing/fixtures.h"

namespace {

using manejadorcontroles::clsManejadorControles;
using namespace manejadorcontroles::testing;
using qv::testing::MessageBoxRecorder;

// The title expected on boxes signed with the library's own title, such as "No se pudo recuperar
// el control"; other boxes carry the name of a step, such as "Resize Control".
const QString kApp = qv::libraryTitle();

// A control's place and size in twips, compared as one value: the defaulted equality needs all
// four numbers to match, so a case that should change the left alone also fails when the height
// moves.
struct Geometry
{
    int left, top, width, height;
    bool operator==(const Geometry &) const = default;
};

// GoogleTest finds this printer by argument lookup, so it has to stay in the namespace of
// Geometry; a failed comparison then shows the four numbers instead of raw bytes.
void PrintTo(const Geometry &g, std::ostream *os)
{
    *os << "{" << g.left << ", " << g.top << ", " << g.width << ", " << g.height << "}";
}

// Reads through the control model rather than through Qt, because the expectations are in twips
// and values such as 992 are not a whole number of pixels at 15 twips each.
Geometry geometryOf(const Control &c)
{
    return {c.left(), c.top(), c.width(), c.height()};
}

// Writes through the same model that geometryOf reads. Call it before registering the control:
// registration stores the position and size found at that moment, and a later re-layout starts
// from those.
void place(const Control &c, const Geometry &g)
{
    c.setLeft(g.left);
    c.setTop(g.top);
    c.setWidth(g.width);
    c.setHeight(g.height);
}

// Each row gets a new window and manager and checks registered value + change of window /
// proportion. Row two: the width goes from 9000 to 8000, a change of -1000, halved to -500, so
// left goes from 5000 to 4500.
TEST(ManejadorResize, MovesAndSizesByTheWindowsChangeDividedByTheProportion)
{
    struct Case
    {
        const char *what;
        Geometry registered;
        // Same order as the flags of AsignarControlAdaptable: width, height, left, top. They are
        // independent, so a value whose flag is off keeps its registered number whatever the
        // window does.
        bool ancho, alto, horizontal, vertical;
        // The first divides the change of width and serves both left and width; the second divides
        // the change of height and serves both top and height. In the row with 3, top becomes 2000
        // - 1000 / 3 = 1666.67, written as 1667.
        int proporcionAncho, proporcionAlto;
        int windowWidth, windowHeight; // from 9000 x 6000
        // Where the sum would be 0 or less, this holds the registered number: 900 - 1000 = -100 is
        // not written, so the width stays 900.
        Geometry expected;
    };
    // Each case: its title, then registered, ancho, alto, horizontal, vertical,
    // the two proportions, the new window size and the expected geometry.
    // clang-format off
    const Case cases[] = {
        {"moves left with the full change",
         {5000, 100, 900, 300}, false, false, true, false, 1, 1, 8000, 6000, {4000, 100, 900, 300}},
        {"half the change with proportion 2",
         {5000, 100, 900, 300}, false, false, true, false, 2, 1, 8000, 6000, {4500, 100, 900, 300}},
        {"never to a position of 0 or less",
         {500, 100, 900, 300}, false, false, true, false, 1, 1, 8000, 6000, {500, 100, 900, 300}},
        {"992.5 rounds to the even 992",
         {100, 100, 900, 1000}, false, true, false, false, 1, 2, 9000, 5985, {100, 100, 900, 992}},
        {"993.5 rounds to the even 994",
         {100, 100, 900, 1001}, false, true, false, false, 1, 2, 9000, 5985, {100, 100, 900, 994}},
        {"grows with a wider window",
         {100, 100, 3000, 300}, true, false, false, false, 1, 1, 10500, 6000, {100, 100, 4500, 300}},
        {"everything follows a smaller window",
         {4000, 3000, 3000, 2000}, true, true, true, true, 1, 1, 7500, 5400, {2500, 2400, 1500, 1400}},
        {"a third of the change, rounded",
         {100, 2000, 900, 300}, false, false, false, true, 1, 3, 9000, 5000, {100, 1667, 900, 300}},
        {"never to a size of 0 or less",
         {100, 100, 900, 300}, true, true, false, false, 1, 1, 8000, 5000, {100, 100, 900, 300}},
        {"flags off leave it alone",
         {100, 100, 900, 300}, false, false, false, false, 1, 1, 6000, 3000, {100, 100, 900, 300}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Form f;
        const Control txt = f["txtNombre"];
        place(txt, c.registered);
        clsManejadorControles m;
        // The order matters: the reference size is taken while the window still measures 9000 x
        // 6000, then the control is registered, and the window changes size last. Initialising
        // after the change would leave a difference of 0 and nothing would move.
        m.InicializarFormularioNormal(f.window());
        m.AsignarControlAdaptable(txt, c.ancho, c.alto, c.horizontal, c.vertical, c.proporcionAncho, c.proporcionAlto);
        f.window().setWidth(c.windowWidth);
        f.window().setHeight(c.windowHeight);
        MessageBoxRecorder r;
        m.Resize(f.window());
        EXPECT_EQ(r.count(), 0);
        EXPECT_EQ(geometryOf(txt), c.expected);
        // Every re-layout starts from the registration: a second one changes nothing.
        m.Resize(f.window());
        // Adding the change to the present position instead would take the first row from 4000 to
        // 3000 here.
        EXPECT_EQ(geometryOf(txt), c.expected);
    }
}

// The reference is taken with no frame around the window and the re-layout runs with one. Were the
// frame counted in one measurement and not in the other, the difference would pass for a change of
// size and shift the control.
TEST(ManejadorResize, AWindowMeasuredBeforeItIsShownMovesNothingOnceShown)
{
    // A window initialised while it loads and laid out again from its first
    // resize event, after the window system has framed it: no control moves,
    // whether the window was sized by the model or only by Qt.
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "sized by the model" : "sized by Qt");
        Form f;
        // At 15 twips a pixel this is 9000 x 6000, set behind the model's back, so the manager has
        // to measure a size that was never written through it.
        if (!written)
            f.form->resize(600, 400);
        const Control txt = f["txtNombre"];
        place(txt, {5000, 3000, 2000, 1000});
        clsManejadorControles m;
        m.InicializarFormularioNormal(f.window());
        m.AsignarControlAdaptable(txt, true, true, true, true);
        f.form->show();
        // The frame comes from the window system, so it can be relied on only once the window is
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
        // Without a frame both measurements would agree anyway and the rest would prove nothing,
        // so the test stops here.
        ASSERT_GT(f.form->frameGeometry().width(), f.form->width()) << "the platform gives the window no frame";
        MessageBoxRecorder r;
        m.Resize(f.window());
        EXPECT_EQ(r.count(), 0);
        EXPECT_EQ(geometryOf(txt), (Geometry{5000, 3000, 2000, 1000}));
        // A real change of size still moves them by the change alone.
        f.window().setWidth(f.window().width() - 1000);
        m.Resize(f.window());
        // The width shrank by 1000 with proportion 1: left 5000 - 1000 and width 2000 - 1000. The
        // height did not change, so top and height stay.
        EXPECT_EQ(geometryOf(txt), (Geometry{4000, 3000, 1000, 1000}));
    }
}

// A failed division gives up one value, not the control or the pass: top is still moved although
// left and width could not be worked out.
TEST(ManejadorResize, AProportionOfZeroLeavesOnlyTheValuesThatDependOnIt)
{
    Form f;
    const Control txt = f["txtNombre"];
    place(txt, {5000, 3000, 2000, 1000});
    clsManejadorControles m;
    m.InicializarFormularioNormal(f.window());
    m.AsignarControlAdaptable(txt, true, true, true, true, 0, 1);
    f.window().setWidth(8000);
    f.window().setHeight(5000);
    MessageBoxRecorder r;
    m.Resize(f.window());
    // Two boxes, one for left and one for width, since both divide by the first proportion; top
    // and height divide by 1 and raise none.
    EXPECT_EQ(boxes(r), (QStringList{line("Resize Control", qv::vbInformation, "División por cero"),
                                     line("Resize Control", qv::vbInformation, "División por cero")}));
    // Left and width depend on the proportion 0; a height of 1000 - 1000 = 0
    // is never written.
    EXPECT_EQ(geometryOf(txt), (Geometry{5000, 2000, 2000, 1000}));
}

// Controls are looked up again by name and index at each re-layout, so deleting one after
// registration leads to a report and not to a dead pointer. The surviving button is registered
// last to show that the pass reaches it.
TEST(ManejadorResize, GoesOnPastAControlThatIsGone)
{
    Form f;
    clsManejadorControles m;
    m.InicializarFormularioNormal(f.window());
    place(f["txtNombre"], {5000, 100, 900, 300});
    place(f["cmdAceptar"], {6000, 100, 900, 300});
    m.AsignarControlAdaptable(f["txtNombre"], false, false, true, false);
    m.AsignarControlAdaptable(f.window().control("optTipo", 1), false, false, true, false);
    m.AsignarControlAdaptable(f["cmdAceptar"], false, false, true, false);
    delete f.txtNombre;
    delete f.opt1;
    f.window().setWidth(8000);
    MessageBoxRecorder r;
    m.Resize(f.window());
    // Each missing control gives two boxes, one for the failed lookup and one naming the control
    // that was skipped. An array member is reported with its index as well as its name.
    EXPECT_EQ(
        boxes(r),
        (QStringList{line("Resize Control", qv::vbInformation, "No se encuentra el control 'txtNombre'"),
                     line(kApp, qv::vbInformation, "No se pudo recuperar el control 'txtNombre'."),
                     line("Resize Control", qv::vbInformation, "El elemento '1' de la matriz de controles no existe"),
                     line(kApp, qv::vbInformation, "No se pudo recuperar el control 'optTipo' de índice '1'.")}));
    // 6000 - (9000 - 8000), laid out after two failures.
    EXPECT_EQ(f["cmdAceptar"].left(), 5000);
}

// Registering needs a reference size; a re-layout with nothing registered does not, and stays
// silent.
TEST(ManejadorResize, NeedsAnInitialisedReferenceSize)
{
    Form f;
    clsManejadorControles m;
    MessageBoxRecorder r;
    // Nothing registered: nothing to say, initialised or not.
    m.Resize(f.window());
    EXPECT_EQ(r.count(), 0);
    m.AsignarControlAdaptable(f["txtNombre"], true, true, true, true);
    m.AsignarControlConMemoria(f["txtNombre"], "S", "K", "");
    // Both registrations are refused with the same message, and neither control is kept, as the
    // silent re-layout that follows shows.
    EXPECT_EQ(boxes(r), (QStringList{line("Desarrollo", qv::vbInformation, "No ha inicializado todavía el control"),
                                     line("Desarrollo", qv::vbInformation, "No ha inicializado todavía el control")}));
    r.clear();
    m.Resize(f.window()); // nothing was registered
    EXPECT_EQ(r.count(), 0);

    // A new reference later: the stored positions stay those of registration.
    m.InicializarFormularioNormal(f.window());
    place(f["cmdAceptar"], {5000, 100, 900, 300});
    m.AsignarControlAdaptable(f["cmdAceptar"], false, false, true, false);
    f.window().setWidth(8000);
    m.InicializarFormularioNormal(f.window()); // now 8000
    f.window().setWidth(7000);
    m.Resize(f.window());
    // The change is taken from the newer reference, 7000 - 8000 = -1000, and added to the
    // registered 5000. Measured from the first reference of 9000 it would be 3000.
    EXPECT_EQ(f["cmdAceptar"].left(), 4000);
    // A control without a size is not registered.
    m.AsignarControlAdaptable(f["tmrReloj"], true, true, true, true);
    // A timer has no width or height to store, so it is turned away with a box at registration,
    // before any re-layout could meet it.
    EXPECT_EQ(r.titles(), QStringList{"Asignar Control Adaptable"});
}

// Each initialiser refuses the other kind of window with a box and leaves the reference unset.
TEST(ManejadorInitialisation, TellsNormalWindowsFromMdiChildren)
{
    QMdiArea area;
    auto child = new QWidget;
    child->setObjectName("frmHijo");
    auto button = named<QPushButton>(child, "cmdAceptar");
    // The area takes ownership of the sub-window and with it the child, so neither is deleted
    // here.
    QMdiSubWindow *sub = area.addSubWindow(child);
    sub->resize(600, 400);
    const Window mdi(child);
    Form normal;

    clsManejadorControles m;
    MessageBoxRecorder r;
    m.InicializarFormularioNormal(mdi);
    m.InicializarFormularioMdiChild(normal.window(), 9000, 6000);
    EXPECT_EQ(
        boxes(r),
        (QStringList{line(kApp, qv::vbOKOnly,
                          "Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild"),
                     line(kApp, qv::vbOKOnly,
                          "Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
                          "InicializarFormularioNormal")}));
    r.clear();
    m.AsignarControlAdaptable(Control(button), true, false, false, false);
    // The refusal to register shows that the two mistaken calls above set no reference size.
    EXPECT_EQ(r.titles(), QStringList{"Desarrollo"});

    // An MDI child measures from the size its caller gives.
    r.clear();
    Control(button).setWidth(3000);
    m.InicializarFormularioMdiChild(mdi, 10000, 6000);
    m.AsignarControlAdaptable(Control(button), true, false, false, false);
    m.Resize(mdi); // the sub-window is 9000 twips wide
    EXPECT_EQ(r.count(), 0);
    // With a present width of 9000 against the given 10000, the change is -1000 and the button
    // ends at 2000. The expectation reads the width from the window so that it follows what the
    // model measures.
    EXPECT_EQ(Control(button).width(), 3000 - (10000 - mdi.width()));
}

// Saving, disabling and restoring need no initialised reference size: this manager never gets one
// and shows no box for it.
TEST(ManejadorStates, RestoreExactlyTheEnabledStatesSavedAsOftenAsAsked)
{
    Form f;
    f.cmdAceptar->setEnabled(false);
    f.opt1->setEnabled(false);
    f.mnuArchivo->menuAction()->setEnabled(false);
    const Window w = f.window();
    // Takes a new snapshot at each call, in the order the window lists its controls. Array members
    // get their index appended, since they share one name and could not be told apart otherwise.
    auto states = [&] {
        QStringList out;
        for (const Control &c : w.controls()) {
            QString state = "-";
            // Asking a control without an enabled state for it raises an error; trapping it leaves
            // the "-" in place, as for linSeparador.
            qv::trapSilently([&] { state = c.enabled() ? "on" : "off"; });
            out << c.name() + (c.isArrayMember() ? QString::number(c.index()) : QString()) + "=" + state;
        }
        return out;
    };
    const QStringList before = states();
    // Checked before anything is saved, so that the later comparisons rest on a known mix of on,
    // off and stateless controls.
    EXPECT_EQ(before, (QStringList{"txtNombre=on", "lblTitulo=on", "cmdAceptar=off", "chkActivo=on", "fraTipo=on",
                                   "optTipo0=on", "optTipo1=off", "linSeparador=-", "tmrReloj=off", "mnuArchivo=off"}));
    clsManejadorControles m;
    MessageBoxRecorder r;
    m.RecuperarEstadoControles(w); // nothing saved: nothing happens
    m.GuardarEstadoControles(w);
    m.DeshabilitarControles(w);
    for (const QString &s : states())
        EXPECT_TRUE(s.endsWith("=off") || s == "linSeparador=-") << s.toStdString();
    m.RecuperarEstadoControles(w);
    EXPECT_EQ(states(), before);
    m.DeshabilitarControles(w);
    // A restore does not use up the saved states: after a second disabling they are applied again
    // without another save.
    m.RecuperarEstadoControles(w);
    EXPECT_EQ(states(), before);
    EXPECT_EQ(r.count(), 0);

    // A control gone since is reported; the others are still restored.
    m.DeshabilitarControles(w);
    delete f.txtNombre;
    m.RecuperarEstadoControles(w);
    EXPECT_EQ(boxes(r),
              QStringList{line("Restaurar Control", qv::vbInformation, "No se encuentra el control 'txtNombre'")});
    // These come after the missing control in the window's order, so they show that the restore
    // went on. opt1 stays off because that was its saved state.
    EXPECT_TRUE(f.chkActivo->isEnabled());
    EXPECT_TRUE(f.opt0->isEnabled());
    EXPECT_FALSE(f.opt1->isEnabled());
}

// Tags are compared trimmed and upper-cased, so "abc" and " ABC " clash; txtNombre comes first in
// the window and keeps the tag.
TEST(ManejadorTags, IndexControlsByTagAndReadOrWriteTheirTexts)
{
    Form f;
    f["txtNombre"].setTag("abc");
    f["cmdAceptar"].setTag(" ABC ");
    f["lblTitulo"].setTag("Titulo");
    f["chkActivo"].setTag("   ");
    f.txtNombre->setText("  Ana  ");
    f.lblTitulo->setText(" Declarantes ");
    clsManejadorControles m;
    MessageBoxRecorder r;
    m.RecuperarTagControles(f.window());
    // One box alone: the blank tag of chkActivo is not reported as a duplicate.
    EXPECT_EQ(boxes(r), QStringList{line(kApp, qv::vbOKOnly, "Hay valor de Tag duplicado: 'ABC'.")});
    r.clear();
    EXPECT_EQ(m.strValorControl("abc"), "Ana");
    EXPECT_EQ(m.strValorControl(" titulo"), "Declarantes"); // a label gives its caption
    m.strValorControl("ABC", "Luis");
    EXPECT_EQ(f.txtNombre->text(), "Luis");
    m.strValorControl("TITULO", "Otro");
    EXPECT_EQ(f.lblTitulo->text(), "Otro");
    m.strValorControl("  ", "nada"); // an empty tag does nothing
    EXPECT_EQ(r.count(), 0);
    EXPECT_EQ(m.strValorControl("xyz"), "");
    m.strValorControl(" xyz ", "1");
    // Reading and writing an unknown tag both report it, in the normalised form used as the key;
    // the read also gives back an empty text.
    EXPECT_EQ(boxes(r),
              (QStringList{line(kApp, qv::vbInformation, "No se pudo encontrar ningún control con el TAG: 'XYZ'"),
                           line(kApp, qv::vbInformation, "No se pudo encontrar ningún control con el TAG: 'XYZ'")}));
    // Rebuilt, the index takes what the window holds now.
    f["txtNombre"].setTag("");
    f.cmdAceptar->setText("Aceptar");
    m.RecuperarTagControles(f.window());
    r.clear();
    // With the tag of txtNombre blanked, cmdAceptar is now the first to hold ABC. Until the index
    // is rebuilt, a changed tag is not noticed.
    EXPECT_EQ(m.strValorControl("abc"), "Aceptar");
    EXPECT_EQ(r.count(), 0);
}

// Follows values from file to controls and back, with one key present and three missing, so that
// both the stored value and the defaults are used.
TEST(ManejadorMemory, LoadsDefaultsForMissingKeysAndSavesTheControlsValues)
{
    qv::testing::TempFolder dir;
    const QString ini = dir.write("CONTROLES.INI", "[Datos]\r\nNombre=  Guardado  \r\n");
    Form f;
    clsManejadorControles m;
    m.InicializarFormularioNormal(f.window());
    // The blanks around section and key are dropped; otherwise the existing Nombre key would not
    // be found and the box would show "sin valor".
    m.AsignarControlConMemoria(f["txtNombre"], " Datos ", " Nombre ", "sin valor");
    m.AsignarControlConMemoria(f["chkActivo"], "Datos", "Activo", "1");
    m.AsignarControlConMemoria(f.window().control("optTipo", 1), "Datos", "Tipo", "Verdadero");
    m.AsignarControlConMemoria(f["lblTitulo"], "Datos", "Titulo", " Declarantes ");
    MessageBoxRecorder r;
    m.CargarControlesConMemoria(f.window(), ini);
    EXPECT_EQ(r.count(), 0);
    EXPECT_EQ(f.txtNombre->text(), "Guardado");
    EXPECT_EQ(f.chkActivo->checkState(), Qt::Checked);
    EXPECT_TRUE(f.opt1->isChecked());
    EXPECT_EQ(f.lblTitulo->text(), "Declarantes"); // the default, trimmed as read

    f.txtNombre->setText("Nuevo");
    f.chkActivo->setChecked(false);
    m.GuardarControlesConMemoria(f.window(), ini);
    // The three keys missing from the file are added in the order of registration. The check box
    // is written as a number and the option button as the word Verdadero.
    EXPECT_EQ(qv::testing::readFile(ini),
              "[Datos]\r\nNombre=Nuevo\r\nActivo=0\r\nTipo=Verdadero\r\nTitulo=Declarantes\r\n");

    // A control gone is reported and skipped, the others still load.
    delete f.txtNombre;
    // Set against the 0 in the file, so that ending unchecked proves the load got past the missing
    // control.
    f.chkActivo->setChecked(true);
    m.CargarControlesConMemoria(f.window(), ini);
    EXPECT_EQ(boxes(r), QStringList{line("Cargar Controles con Memoria", qv::vbInformation,
                                         "No se encuentra el control 'txtNombre'")});
    EXPECT_EQ(f.chkActivo->checkState(), Qt::Unchecked);
    r.clear();
    m.GuardarControlesConMemoria(f.window(), ini);
    // The save also steps over the missing control, with a single box under its own title.
    EXPECT_EQ(r.titles(), QStringList{"Guardar Controles con Memoria"});
}

// A save with nothing registered must not even create an empty file.
TEST(ManejadorMemory, WritesNothingWhenNoControlHasMemory)
{
    qv::testing::TempFolder dir;
    Form f;
    clsManejadorControles m;
    m.InicializarFormularioNormal(f.window());
    m.GuardarControlesConMemoria(f.window(), dir.file("NADA.INI"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("NADA.INI")));
}

} // namespace
