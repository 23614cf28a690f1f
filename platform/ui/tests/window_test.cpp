// A window's controls: which objects they are, their kinds and class names,
// their order, the look-ups by name and index with the language's failures,
// and the size of the window itself.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/core/trap.h"
#include "platform/ui/tests/testform.h"

namespace {

using namespace qv::ui::testing;

// Classes of ours whose names say nothing of their kind.
class QuotaBox : public qv::ui::UserControl
{
    Q_OBJECT

public:
    using UserControl::UserControl;
};

class Panel : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class NumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
};

TEST(WindowControls, AreTheNamedDescendantsInCreationOrderWithTheirKindsAndClassNames)
{
    TestForm f;
    struct Expected
    {
        const char *name;
        ControlKind kind;
        const char *typeName;
    };
    // The combo's and the user control's inner widgets are not controls; the
    // menu entries are reached through the menu bar.
    const Expected expected[] = {
        {"mnuArchivo", ControlKind::Menu, "Menu"},
        {"mnuSalir", ControlKind::Menu, "Menu"},
        {"txtNombre", ControlKind::TextBox, "TextBox"},
        {"txtNotas", ControlKind::TextBox, "TextBox"},
        {"lblTitulo", ControlKind::Label, "Label"},
        {"cmdAceptar", ControlKind::CommandButton, "CommandButton"},
        {"chkActivo", ControlKind::CheckBox, "CheckBox"},
        {"fraTipo", ControlKind::Frame, "Frame"},
        {"optTipo", ControlKind::OptionButton, "OptionButton"},
        {"optTipo", ControlKind::OptionButton, "OptionButton"},
        {"cboProvincia", ControlKind::ComboBox, "ComboBox"},
        {"lstDatos", ControlKind::ListBox, "ListBox"},
        {"linSeparador", ControlKind::Line, "Line"},
        {"picContenedor", ControlKind::Container, "PictureBox"},
        {"txtDentro", ControlKind::TextBox, "TextBox"},
        {"tmrReloj", ControlKind::Timer, "Timer"},
        {"prgAvance", ControlKind::ProgressBar, "ProgressBar"},
        {"tvwArbol", ControlKind::TreeView, "TreeView"},
        {"lvwLista", ControlKind::ListView, "ListView"},
        {"grdTabla", ControlKind::Grid, "FlexGrid"},
        {"ctlImporte", ControlKind::UserControl, "TypedBoxStandIn"},
        {"ctlSiNo", ControlKind::ComboBox, "ComboBox"},
        {"picPagina", ControlKind::PictureBox, "PictureBox"},
    };
    const QList<Control> controls = f.window().controls();
    ASSERT_EQ(controls.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(controls[i].name(), expected[i].name);
        EXPECT_EQ(controls[i].kind(), expected[i].kind);
        EXPECT_EQ(controls[i].typeName(), expected[i].typeName);
    }
    EXPECT_EQ(controls[8].object(), f.opt0);
    EXPECT_EQ(f.window().self().kind(), ControlKind::Form);
    EXPECT_EQ(f.window().self().typeName(), "frmPrueba");
}

TEST(WindowControls, KeepTheirCreationOrderWhenAWidgetIsRaised)
{
    TestForm f;
    const auto names = [&] {
        QStringList out;
        for (const Control &c : f.window().controls())
            out << c.name() + (c.isArrayMember() ? QString::number(c.index()) : QString());
        return out;
    };
    const QStringList before = names();
    // Qt moves a raised widget to the end of its parent's children.
    f.opt0->raise();
    f.txtNombre->raise();
    f.lblTitulo->lower();
    ASSERT_EQ(f.form->children().last(), f.txtNombre);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(f.window().control("optTipo", 0).object(), f.opt0);
}

TEST(WindowControls, KindsFollowTheQtClassHierarchyNotTheClassName)
{
    QWidget form;
    named<QuotaBox>(&form, "ctlCuota");
    named<Panel>(&form, "ctlPanel");
    named<NumberEdit>(&form, "txtNumero");
    const Window w(&form);
    struct Case
    {
        const char *name;
        ControlKind kind;
        const char *typeName;
    } cases[] = {
        {"ctlCuota", ControlKind::UserControl, "QuotaBox"}, // ours, though named like a Qt class
        {"ctlPanel", ControlKind::Other, "Panel"},          // ours, but no user control
        {"txtNumero", ControlKind::TextBox, "TextBox"},     // ours, built on a Qt control
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w.control(c.name).kind(), c.kind);
        EXPECT_EQ(w.control(c.name).typeName(), c.typeName);
    }
}

TEST(WindowControls, AreFoundByNameWithoutRegardToCaseAndByIndexInAnArray)
{
    TestForm f;
    const Window w = f.window();
    EXPECT_EQ(w.control("TXTNOMBRE").object(), f.txtNombre);
    EXPECT_EQ(w.control("txtdentro").object(), f.txtDentro);
    EXPECT_EQ(w.control("mnuSalir").object(), f.mnuSalir);
    EXPECT_EQ(w.control("optTipo", 0).object(), f.opt0);
    EXPECT_EQ(w.control("opttipo", 1).object(), f.opt1);
    EXPECT_EQ(w.control("optTipo", 1).index(), 1);
    EXPECT_TRUE(w.hasControl("optTipo", 0));
    EXPECT_FALSE(w.hasControl("optTipo", 2));
}

TEST(WindowControls, LookupFailuresCarryTheLanguageNumbers)
{
    TestForm f;
    const Window w = f.window();
    struct Case
    {
        const char *name;
        int index; // -1: by name only
        int number;
    };
    const Case cases[] = {
        {"txtNoExiste", -1, 730}, {"txtNoExiste", 0, 730}, // unknown name
        {"optTipo", 2, 340},                               // array without that element
        {"txtNombre", 0, 343},                             // not an array
        {"optTipo", -1, 450},                              // an array needs its index
        {"txtInterno", -1, 730},                           // inside a user control
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        EXPECT_EQ(failureNumber([&] { c.index < 0 ? w.control(c.name) : w.control(c.name, c.index); }), c.number);
    }
    auto failure = qv::attempt([&] { w.control("optTipo", 7); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description(), "El elemento '7' de la matriz de controles no existe");
    EXPECT_EQ(failureNumber([&] { w.control("txtNombre").index(); }), 343);
}

TEST(WindowControls, AnIndexMadeInOneWalkAnswersAsTheWindowDoes)
{
    TestForm f;
    // A name used both alone and in an array, the single one coming last.
    auto extra0 = named<QLineEdit>(f.form.get(), "txtMixto", 3);
    named<QLineEdit>(f.form.get(), "txtMixto");
    named<QLineEdit>(f.form.get(), "TXTMIXTO", 3); // a second element 3
    const Window w = f.window();
    const qv::ui::ControlIndex index(w);
    const struct
    {
        const char *name;
        int index;
    } queries[] = {{"txtNombre", -1},  {"TXTNOMBRE", -1},  {"mnuSalir", -1}, {"txtDentro", -1}, {"optTipo", 0},
                   {"opttipo", 1},     {"optTipo", 2},     {"optTipo", -1},  {"txtNombre", 0},  {"txtNoExiste", -1},
                   {"txtNoExiste", 4}, {"txtInterno", -1}, {"txtMixto", -1}, {"txtMixto", 3},   {"txtMixto", 4}};
    for (const auto &q : queries) {
        SCOPED_TRACE(std::string(q.name) + " " + std::to_string(q.index));
        auto byWindow = [&] { return q.index < 0 ? w.control(q.name) : w.control(q.name, q.index); };
        auto byIndex = [&] { return q.index < 0 ? index.control(q.name) : index.control(q.name, q.index); };
        const int number = failureNumber(byWindow);
        EXPECT_EQ(failureNumber(byIndex), number);
        if (number == 0) {
            EXPECT_EQ(byIndex().object(), byWindow().object());
        }
    }
    EXPECT_EQ(index.control("txtMixto", 3).object(), extra0);
    // A control deleted after the index was made fails through its handle.
    const Control gone = index.control("txtNombre");
    delete f.txtNombre;
    EXPECT_EQ(failureNumber([&] { index.control("txtNombre").name(); }), 91);
    EXPECT_FALSE(gone.isAlive());
}

TEST(Windows, ATopLevelFormMeasuresItsOuterFrameInTwips)
{
    TestForm f;
    Window w = f.window();
    EXPECT_FALSE(w.isMdiChild());
    // Before the window system frames it, the outer size is the client size.
    EXPECT_EQ(w.width(), 400 * 15);
    EXPECT_EQ(w.height(), 300 * 15);
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    // The frame, once it comes, is taken from the client area: the outer
    // size stays what it read.
    const QRect frame = f.form->frameGeometry();
    ASSERT_GT(frame.width(), f.form->width()) << "the platform gives the window no frame";
    const QSize extra = frame.size() - f.form->size();
    EXPECT_EQ(frame.width(), 400);
    EXPECT_EQ(frame.height(), 300);
    EXPECT_EQ(w.width(), 400 * 15);
    EXPECT_EQ(w.height(), 300 * 15);
    EXPECT_EQ(w.self().get("Width"), Variant(qint32(400 * 15)));
    // Writing the outer size leaves the frame's share to the client area.
    w.setWidth(9001);
    w.setHeight(4500);
    EXPECT_EQ(f.form->frameGeometry().width(), 600);
    EXPECT_EQ(f.form->frameGeometry().height(), 300);
    EXPECT_EQ(f.form->width(), 600 - extra.width());
    EXPECT_EQ(w.width(), 9001);
    EXPECT_EQ(w.height(), 4500);
    w.self().setLeft(1500);
    EXPECT_EQ(f.form->frameGeometry().x(), 100);
    EXPECT_EQ(w.self().left(), 1500);
    // A window resized outside the model is measured as it stands.
    f.form->resize(500, 250);
    EXPECT_EQ(w.width(), (500 + extra.width()) * 15);
    EXPECT_EQ(w.height(), (250 + extra.height()) * 15);

    w.setCaption("Declaración");
    EXPECT_EQ(f.form->windowTitle(), "Declaración");
    EXPECT_EQ(w.self().get("caption"), Variant("Declaración"));
}

TEST(Windows, AFormSizedBeforeItIsShownKeepsItsSizeWhenFramed)
{
    // Sized by the model, or only read before it is shown: either way the
    // size it read is the size it reads once framed, and its frame is that
    // size on the screen.
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written" : "read");
        TestForm f;
        Window w = f.window();
        if (written) {
            w.setWidth(6000);
            w.setHeight(4500);
        } else {
            f.form->resize(400, 300);
        }
        const int width = w.width(), height = w.height();
        EXPECT_EQ(width, written ? 6000 : 400 * 15);
        f.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
        ASSERT_GT(f.form->frameGeometry().width(), f.form->width()) << "the platform gives the window no frame";
        EXPECT_EQ(f.form->frameGeometry().width() * 15, width);
        EXPECT_EQ(f.form->frameGeometry().height() * 15, height);
        EXPECT_EQ(w.width(), width);
        EXPECT_EQ(w.height(), height);
    }
}

TEST(Windows, AnMdiChildMeasuresItsSubWindow)
{
    QMdiArea area;
    area.resize(800, 600);
    auto child = new QWidget;
    child->setObjectName("frmHijo");
    named<QLineEdit>(child, "txtHijo");
    QMdiSubWindow *sub = area.addSubWindow(child);
    sub->resize(320, 240);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    Window mdi(child);
    EXPECT_TRUE(mdi.isMdiChild());
    // The sub-window's frame and title bar are part of the child's size.
    ASSERT_LT(child->width(), 320);
    EXPECT_EQ(mdi.width(), 320 * 15);
    EXPECT_EQ(mdi.height(), 240 * 15);
    mdi.setHeight(3000);
    EXPECT_EQ(sub->height(), 200);
    EXPECT_EQ(mdi.height(), 3000);
    mdi.setCaption("Hijo");
    EXPECT_EQ(sub->windowTitle(), "Hijo");
    EXPECT_EQ(mdi.controls().size(), 1);
    EXPECT_EQ(mdi.self().kind(), ControlKind::Form);
    // The MDI frame's own controls do not include its children's.
    QWidget frame;
    auto innerArea = new QMdiArea(&frame);
    auto other = new QWidget;
    named<QLineEdit>(other, "txtOtro");
    innerArea->addSubWindow(other);
    EXPECT_TRUE(Window(&frame).controls().isEmpty());
}

TEST(Windows, ADeletedFormIsDetected)
{
    TestForm f;
    Window w = f.window();
    f.form.reset();
    EXPECT_FALSE(w.isAlive());
    EXPECT_EQ(failureNumber([&] { w.controls(); }), 91);
    EXPECT_EQ(failureNumber([&] { w.control("txtNombre"); }), 91);
}

} // namespace

#include "window_test.moc"
