// The window and control model on a test form holding every kind of control:
// lookup by name and index, members read and written typed and by name,
// missing members, controls and indexes, deleted controls, twips and MDI.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/testing/failures.h"

#include <memory>

#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/window.h"

namespace {

using qv::Variant;
using qv::ui::Control;
using qv::ui::ControlKind;
using qv::ui::Window;

// Stands in for a user control whose members are reached by name: its own
// properties, one that shadows the standard Enabled, one read-only, and an
// inner named widget that is not a control of the window.
class TypedBoxStandIn : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int lngMaxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(QString strFormato READ formato WRITE setFormato)
    Q_PROPERTY(bool booSigno READ signo WRITE setSigno)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool Enabled READ innerEnabled WRITE setInnerEnabled)
    Q_PROPERTY(int lngCodigo READ codigo)

public:
    explicit TypedBoxStandIn(QWidget *parent) : QWidget(parent), m_inner(new QLineEdit(this))
    {
        m_inner->setObjectName("txtInterno");
    }
    int maxLength() const { return m_inner->maxLength(); }
    void setMaxLength(int n) { m_inner->setMaxLength(n); }
    QString formato() const { return m_formato; }
    void setFormato(const QString &f) { m_formato = f.trimmed().toUpper(); }
    bool signo() const { return m_signo; }
    void setSigno(bool s) { m_signo = s; }
    QString text() const { return m_inner->text().trimmed(); }
    void setText(const QString &t) { m_inner->setText(t.trimmed()); }
    bool innerEnabled() const { return m_inner->isEnabled(); }
    void setInnerEnabled(bool e) { m_inner->setEnabled(e); }
    int codigo() const { return 27; }
    QLineEdit *inner() const { return m_inner; }

private:
    QLineEdit *m_inner;
    QString m_formato = "TEXTO";
    bool m_signo = false;
};

// A control of our own built on a Qt list: a list box by kind, whose own
// properties are members by name too.
class YesNoStandIn : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString strToolTipText READ toolTip WRITE setToolTip)
    Q_PROPERTY(QString Text READ choice WRITE setChoice)

public:
    explicit YesNoStandIn(QWidget *parent) : QComboBox(parent) { addItems({"S", "N"}); }
    QString choice() const { return currentText(); }
    void setChoice(const QString &t) { setCurrentIndex(findText(t.trimmed().toUpper())); }
};

template <class W, class P> W *named(P *parent, const char *name)
{
    auto w = new W(parent);
    w->setObjectName(name);
    return w;
}

// One form with every kind, in this creation order.
struct TestForm
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QLineEdit *txtNombre;
    QPlainTextEdit *txtNotas;
    QLabel *lblTitulo;
    QPushButton *cmdAceptar;
    QCheckBox *chkActivo;
    QGroupBox *fraTipo;
    QRadioButton *opt0, *opt1;
    QComboBox *cboProvincia;
    QListWidget *lstDatos;
    QFrame *linSeparador;
    QWidget *picContenedor;
    QLineEdit *txtDentro;
    QMenu *mnuArchivo;
    QAction *mnuSalir;
    QTimer *tmrReloj;
    QProgressBar *prgAvance;
    QTreeWidget *tvwArbol;
    QTableWidget *grdTabla;
    TypedBoxStandIn *ctlImporte;

    TestForm()
    {
        form->setObjectName("frmPrueba");
        form->resize(400, 300);
        auto bar = new QMenuBar(form.get());
        txtNombre = named<QLineEdit>(form.get(), "txtNombre");
        txtNotas = named<QPlainTextEdit>(form.get(), "txtNotas");
        lblTitulo = named<QLabel>(form.get(), "lblTitulo");
        cmdAceptar = named<QPushButton>(form.get(), "cmdAceptar");
        chkActivo = named<QCheckBox>(form.get(), "chkActivo");
        fraTipo = named<QGroupBox>(form.get(), "fraTipo");
        opt0 = named<QRadioButton>(fraTipo, "optTipo");
        opt0->setProperty("vbIndex", 0);
        opt1 = named<QRadioButton>(fraTipo, "optTipo");
        opt1->setProperty("vbIndex", 1);
        cboProvincia = named<QComboBox>(form.get(), "cboProvincia");
        for (auto [text, data] : {std::pair{"Álava", 1}, {"Bizkaia", 48}, {"Gipuzkoa", 20}}) {
            cboProvincia->addItem(text);
            cboProvincia->setItemData(cboProvincia->count() - 1, data, Qt::UserRole);
        }
        cboProvincia->setCurrentIndex(-1);
        lstDatos = named<QListWidget>(form.get(), "lstDatos");
        lstDatos->addItems({"uno", "dos"});
        linSeparador = named<QFrame>(form.get(), "linSeparador");
        linSeparador->setFrameShape(QFrame::HLine);
        picContenedor = named<QWidget>(form.get(), "picContenedor");
        txtDentro = named<QLineEdit>(picContenedor, "txtDentro");
        mnuArchivo = bar->addMenu("&Archivo");
        mnuArchivo->setObjectName("mnuArchivo");
        mnuSalir = mnuArchivo->addAction("&Salir");
        mnuSalir->setObjectName("mnuSalir");
        tmrReloj = named<QTimer>(form.get(), "tmrReloj");
        prgAvance = named<QProgressBar>(form.get(), "prgAvance");
        tvwArbol = named<QTreeWidget>(form.get(), "tvwArbol");
        grdTabla = named<QTableWidget>(form.get(), "grdTabla");
        ctlImporte = named<TypedBoxStandIn>(form.get(), "ctlImporte");
    }

    Window window() const { return Window(form.get()); }
    Control operator[](const char *name) const { return window().control(name); }
};

using qv::testing::failureNumber;

TEST(WindowControls, AreTheNamedDescendantsInCreationOrderWithTheirKinds)
{
    TestForm f;
    QStringList names;
    QList<ControlKind> kinds;
    for (const Control &c : f.window().controls()) {
        names << c.name();
        kinds << c.kind();
    }
    // The combo's and the user control's inner widgets are not controls; the
    // menu entries are reached through the menu bar.
    const QStringList expected = {"mnuArchivo",   "mnuSalir",  "txtNombre",    "txtNotas",      "lblTitulo",
                                  "cmdAceptar",   "chkActivo", "fraTipo",      "optTipo",       "optTipo",
                                  "cboProvincia", "lstDatos",  "linSeparador", "picContenedor", "txtDentro",
                                  "tmrReloj",     "prgAvance", "tvwArbol",     "grdTabla",      "ctlImporte"};
    EXPECT_EQ(names, expected);
    const QList<ControlKind> expectedKinds = {
        ControlKind::Menu,         ControlKind::Menu,          ControlKind::TextBox,  ControlKind::TextBox,
        ControlKind::Label,        ControlKind::CommandButton, ControlKind::CheckBox, ControlKind::Frame,
        ControlKind::OptionButton, ControlKind::OptionButton,  ControlKind::ComboBox, ControlKind::ListBox,
        ControlKind::Line,         ControlKind::Container,     ControlKind::TextBox,  ControlKind::Timer,
        ControlKind::ProgressBar,  ControlKind::TreeView,      ControlKind::Grid,     ControlKind::UserControl};
    EXPECT_EQ(kinds, expectedKinds);
    EXPECT_EQ(f.window().self().kind(), ControlKind::Form);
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

TEST(ControlMembers, WrittenByNameReadBackAsTheLanguageHasThem)
{
    TestForm f;
    struct Case
    {
        const char *control;
        const char *member;
        Variant written;
        Variant read;
    };
    const Case cases[] = {
        {"txtNombre", "Text", "Ana", "Ana"},
        {"txtNombre", "value", "Luis", "Luis"},
        {"txtNotas", "TEXT", "a\nb", "a\nb"},
        {"lblTitulo", "Caption", "Título", "Título"},
        {"lblTitulo", "Value", "Otro", "Otro"},
        {"cmdAceptar", "Caption", "&Aceptar", "&Aceptar"},
        {"chkActivo", "Value", qint32(1), qint16(1)},
        {"chkActivo", "Value", "2", qint16(2)},
        {"chkActivo", "Caption", "Activo", "Activo"},
        {"fraTipo", "Caption", "Tipo", "Tipo"},
        {"mnuArchivo", "Caption", "&Fichero", "&Fichero"},
        {"mnuSalir", "Enabled", false, false},
        {"mnuSalir", "Checked", true, true},
        {"mnuSalir", "Visible", false, false},
        {"mnuSalir", "ToolTipText", "Cierra", "Cierra"},
        {"txtNombre", "Tag", "MSG:T1", "MSG:T1"},
        {"linSeparador", "Tag", "x", "x"},
        {"tmrReloj", "Tag", "t", "t"},
        {"grdTabla", "ToolTipText", "Rejilla", "Rejilla"},
        {"tvwArbol", "Enabled", false, false},
        {"cmdAceptar", "Enabled", false, false},
        {"txtNombre", "MaxLength", qint32(9), qint32(9)},
        {"txtNombre", "MaxLength", qint32(0), qint32(0)},
        {"txtNombre", "Alignment", qint32(1), qint16(1)},
        {"txtNombre", "Alignment", qint32(2), qint16(2)},
        {"tmrReloj", "Interval", qint32(500), qint32(500)},
        {"tmrReloj", "Enabled", true, true},
        {"prgAvance", "Value", qint32(40), 40.0},
        {"txtDentro", "Left", qint32(1001), qint32(1001)},
        {"grdTabla", "Width", qint32(1500), qint32(1500)},
        {"ctlImporte", "Top", qint32(7), qint32(7)},
        {"ctlImporte", "lngMaxLength", "12", qint32(12)},
        {"ctlImporte", "STRFORMATO", " importe ", "IMPORTE"},
        {"ctlImporte", "booSigno", true, true},
        {"ctlImporte", "text", "  abc ", "abc"},
        {"ctlImporte", "Tag", "TTT:X", "TTT:X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.member);
        const Control control = f[c.control];
        control.set(c.member, c.written);
        EXPECT_EQ(control.get(c.member), c.read);
    }
    EXPECT_EQ(f.txtNotas->toPlainText(), "a\nb");
    EXPECT_EQ(f.mnuArchivo->title(), "&Fichero");
    EXPECT_EQ(f.chkActivo->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(f.txtNombre->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(f.txtNombre->maxLength(), 32767);
    EXPECT_TRUE(f.tmrReloj->isActive());
    EXPECT_EQ(f.ctlImporte->inner()->maxLength(), 12);
    EXPECT_EQ(f.window().control("ctlImporte").get("lngCodigo"), Variant(qint32(27)));
}

TEST(ControlMembers, MissingOrReadOnlyMembersFailDetectably)
{
    TestForm f;
    struct Case
    {
        const char *control;
        const char *member;
        int number;
    };
    // A wrong value for the member is 380 or 13, not a silent change.
    const Case cases[] = {
        {"txtNombre", "Caption", 438},    {"lblTitulo", "Text", 438},         {"cmdAceptar", "Text", 438},
        {"cmdAceptar", "Value", 438},     {"fraTipo", "Text", 438},           {"fraTipo", "Value", 438},
        {"linSeparador", "Enabled", 438}, {"linSeparador", "Text", 438},      {"linSeparador", "ToolTipText", 438},
        {"tmrReloj", "Left", 438},        {"tmrReloj", "Visible", 438},       {"mnuSalir", "Width", 438},
        {"lstDatos", "Value", 438},       {"txtNotas", "MaxLength", 438},     {"picContenedor", "Caption", 438},
        {"txtNombre", "NoExiste", 438},   {"ctlImporte", "strNoExiste", 438}, {"tvwArbol", "ListIndex", 438},
        {"chkActivo", "Checked", 438},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.member);
        const Control control = f[c.control];
        EXPECT_EQ(failureNumber([&] { control.get(c.member); }), c.number);
        EXPECT_EQ(failureNumber([&] { control.set(c.member, Variant("1")); }), c.number);
    }
    auto missing = qv::attempt([&] { f["lblTitulo"].get("Text"); });
    EXPECT_EQ(missing->description(), "El objeto no acepta esta propiedad o método");

    const struct
    {
        const char *control;
        const char *member;
        Variant value;
        int number;
    } bad[] = {
        {"ctlImporte", "lngCodigo", qint32(1), 383},
        {"txtNombre", "Name", "otro", 383},
        {"chkActivo", "Value", qint32(3), 380},
        {"cboProvincia", "ListIndex", qint32(3), 380},
        {"lstDatos", "ListIndex", qint32(-2), 380},
        {"cboProvincia", "Text", "Madrid", 383},
        {"txtNombre", "Left", "abc", 13},
        {"ctlImporte", "lngMaxLength", "abc", 13},
        {"grdTabla", "Width", qint32(-15), 380},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(std::string(c.control) + "." + c.member);
        EXPECT_EQ(failureNumber([&] { f[c.control].set(c.member, c.value); }), c.number);
    }
    EXPECT_EQ(f.chkActivo->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.cboProvincia->currentIndex(), -1);
}

TEST(ControlMembers, UserControlPropertiesShadowStandardMembers)
{
    TestForm f;
    const Control c = f["ctlImporte"];
    c.set("enabled", false);
    EXPECT_FALSE(f.ctlImporte->inner()->isEnabled());
    EXPECT_TRUE(f.ctlImporte->isEnabled()); // its own Enabled, not the widget's
    EXPECT_EQ(c.get("ENABLED"), Variant(false));
    // Standard members it does not declare still work.
    c.setToolTipText("Importe");
    EXPECT_EQ(c.get("ToolTipText"), Variant("Importe"));
    EXPECT_EQ(failureNumber([&] { c.get("Caption"); }), 438);
}

TEST(ControlMembers, OwnPropertiesOfASubclassOfAQtControlAreMembers)
{
    QWidget form;
    auto yesNo = named<YesNoStandIn>(&form, "ctlSiNo");
    const Control c = Window(&form).control("ctlSiNo");
    EXPECT_EQ(c.kind(), ControlKind::ComboBox);
    c.set("strToolTipText", "Responda");
    EXPECT_EQ(yesNo->toolTip(), "Responda");
    c.set("TEXT", " n ");
    EXPECT_EQ(c.get("Text"), Variant("N"));
    // The standard members of its kind still work.
    EXPECT_EQ(c.get("ListIndex"), Variant(qint16(1)));
    EXPECT_EQ(failureNumber([&] { c.get("strNoExiste"); }), 438);
}

TEST(ControlLists, ListIndexAndItemDataOfComboAndListBoxes)
{
    TestForm f;
    const Control cbo = f["cboProvincia"];
    EXPECT_EQ(cbo.listIndex(), -1);
    EXPECT_EQ(cbo.get("ListCount"), Variant(qint16(3)));
    EXPECT_EQ(cbo.get("ItemData", 1), Variant(qint32(48)));
    EXPECT_EQ(cbo.get("List", 2), Variant("Gipuzkoa"));
    EXPECT_EQ(failureNumber([&] { cbo.get("ItemData", 3); }), 381);
    EXPECT_EQ(failureNumber([&] { cbo.get("ItemData"); }), 381);

    int changed = 0;
    QObject::connect(f.cboProvincia, &QComboBox::currentIndexChanged, [&] { ++changed; });
    cbo.set("listindex", qint32(2));
    EXPECT_EQ(changed, 1); // Qt's change signal, raised at once
    EXPECT_EQ(cbo.get("Text"), Variant("Gipuzkoa"));
    EXPECT_EQ(cbo.itemData(cbo.listIndex()), 20);
    cbo.set("ItemData", 2, qint32(99));
    EXPECT_EQ(f.cboProvincia->itemData(2, Qt::UserRole).toInt(), 99);
    cbo.setText("bizkaia"); // selects the item, as a list without edit part does
    EXPECT_EQ(cbo.listIndex(), 1);
    cbo.setListIndex(-1);
    EXPECT_EQ(cbo.get("Text"), Variant(""));

    // Appending to an empty combo selects nothing.
    cbo.clearItems();
    EXPECT_EQ(cbo.addItem("x"), 0);
    EXPECT_EQ(cbo.listIndex(), -1);

    const Control lst = f["lstDatos"];
    EXPECT_EQ(lst.listIndex(), -1);
    lst.setItemData(1, 7);
    lst.set("ListIndex", qint32(1));
    EXPECT_EQ(lst.text(), "dos");
    EXPECT_EQ(lst.get("ItemData", 1), Variant(qint32(7)));
    EXPECT_EQ(lst.addItem("tres"), 2);
    EXPECT_EQ(lst.listCount(), 3);
}

TEST(ControlMembers, OptionButtonsOfAnArrayCanBeClearedAndSelected)
{
    TestForm f;
    const Window w = f.window();
    w.control("optTipo", 0).setValue(true);
    EXPECT_TRUE(f.opt0->isChecked());
    w.control("optTipo", 1).set("Value", true);
    EXPECT_FALSE(f.opt0->isChecked());
    EXPECT_EQ(w.control("optTipo", 0).value(), Variant(false));
    // Qt keeps the checked button of a group checked; the language clears it.
    w.control("optTipo", 1).set("Value", false);
    EXPECT_FALSE(f.opt1->isChecked());
    EXPECT_TRUE(f.opt1->autoExclusive());
    w.control("optTipo", 0).setValue(true);
    EXPECT_TRUE(f.opt0->isChecked());
}

TEST(ControlGeometry, TwipsRoundTripWhileThePixelsAreRounded)
{
    TestForm f;
    const Control c = f["txtNombre"];
    const struct
    {
        int twips;
        int pixels;
    } cases[] = {{1001, 67}, {1500, 100}, {7, 0}, {8, 1}, {0, 0}, {-30, -2}};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.twips);
        c.setLeft(t.twips);
        c.setTop(t.twips);
        EXPECT_EQ(c.left(), t.twips);
        EXPECT_EQ(c.top(), t.twips);
        EXPECT_EQ(f.txtNombre->x(), t.pixels);
        EXPECT_EQ(f.txtNombre->y(), t.pixels);
    }
    c.setWidth(1001);
    c.setHeight(301);
    EXPECT_EQ(f.txtNombre->size(), QSize(67, 20));
    EXPECT_EQ(c.width(), 1001);
    EXPECT_EQ(c.height(), 301);
    // Once Qt places the widget elsewhere, the pixels hold.
    f.txtNombre->setGeometry(10, 20, 30, 40);
    EXPECT_EQ(c.left(), 150);
    EXPECT_EQ(c.top(), 300);
    EXPECT_EQ(c.width(), 450);
    EXPECT_EQ(c.height(), 600);
    // Positions inside a container are relative to it.
    f.picContenedor->move(100, 100);
    f.txtDentro->move(2, 3);
    EXPECT_EQ(f["txtDentro"].left(), 30);
    EXPECT_EQ(f["txtDentro"].get("Top"), Variant(qint32(45)));
}

TEST(ControlState, EnabledAndVisibleAreTheControlsOwn)
{
    TestForm f;
    const Window w = f.window();
    f.fraTipo->setEnabled(false);
    EXPECT_FALSE(f.opt0->isEnabled());
    EXPECT_TRUE(w.control("optTipo", 0).enabled());
    EXPECT_FALSE(w.control("fraTipo").enabled());
    // The form has never been shown: its children still read visible.
    EXPECT_TRUE(w.control("txtNombre").visible());
    EXPECT_FALSE(w.self().visible());
    w.control("txtNombre").setVisible(false);
    EXPECT_FALSE(w.control("txtNombre").visible());
    EXPECT_EQ(w.control("txtNombre").get("Visible"), Variant(false));
    // A timer enabled with interval 0 reads enabled but does not run.
    const Control tmr = w.control("tmrReloj");
    tmr.setEnabled(true);
    EXPECT_TRUE(tmr.enabled());
    EXPECT_FALSE(f.tmrReloj->isActive());
    tmr.set("Interval", qint32(100));
    EXPECT_TRUE(f.tmrReloj->isActive());
    tmr.set("Enabled", false);
    EXPECT_FALSE(f.tmrReloj->isActive());
}

TEST(ControlHandles, ADeletedControlOrWindowIsDetected)
{
    TestForm f;
    const Control c = f["txtNombre"];
    const Control menu = f["mnuSalir"];
    delete f.txtNombre;
    delete f.mnuSalir;
    EXPECT_FALSE(c.isAlive());
    for (const Control &gone : {c, menu, Control()}) {
        EXPECT_EQ(failureNumber([&] { gone.name(); }), 91);
        EXPECT_EQ(failureNumber([&] { gone.get("Enabled"); }), 91);
        EXPECT_EQ(failureNumber([&] { gone.set("Tag", "x"); }), 91);
    }
    EXPECT_EQ(failureNumber([&] { f.window().control("txtNombre"); }), 730);
    Window w = f.window();
    f.form.reset();
    EXPECT_FALSE(w.isAlive());
    EXPECT_EQ(failureNumber([&] { w.controls(); }), 91);
}

TEST(Windows, SizeInTwipsCaptionAndMdiChild)
{
    TestForm f;
    Window w = f.window();
    EXPECT_FALSE(w.isMdiChild());
    EXPECT_EQ(w.width(), 400 * 15);
    EXPECT_EQ(w.height(), 300 * 15);
    w.setWidth(9001);
    EXPECT_EQ(w.width(), 9001);
    EXPECT_EQ(f.form->width(), 600);
    w.setCaption("Declaración");
    EXPECT_EQ(f.form->windowTitle(), "Declaración");
    EXPECT_EQ(w.self().get("caption"), Variant("Declaración"));

    QMdiArea area;
    area.resize(800, 600);
    auto child = new QWidget;
    child->setObjectName("frmHijo");
    named<QLineEdit>(child, "txtHijo");
    QMdiSubWindow *sub = area.addSubWindow(child);
    sub->resize(320, 240);
    Window mdi(child);
    EXPECT_TRUE(mdi.isMdiChild());
    // The outer size is the sub-window's, frame included.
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

} // namespace

#include "control_test.moc"
