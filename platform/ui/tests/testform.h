// The test form of the window model: one control of every kind in a known
// creation order, a user control with properties of its own and a subclass
// of a Qt control with properties of its own.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "platform/testing/failures.h"
#include "platform/testing/widgets.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/usercontrol.h"
#include "platform/ui/window.h"

namespace qv::ui::testing {

using qv::Variant;
using qv::testing::failureNumber;
using qv::testing::named;
using qv::ui::Control;
using qv::ui::ControlKind;
using qv::ui::Window;

// Stands in for a user control whose members are reached by name: its own
// properties, one that shadows the standard Enabled, one read-only, and an
// inner named widget that is not a control of the window.
class TypedBoxStandIn : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(int lngMaxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(QString strFormato READ formato WRITE setFormato)
    Q_PROPERTY(bool booSigno READ signo WRITE setSigno)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool Enabled READ innerEnabled WRITE setInnerEnabled)
    Q_PROPERTY(int lngCodigo READ codigo)

public:
    explicit TypedBoxStandIn(QWidget *parent) : UserControl(parent), m_inner(new QLineEdit(this))
    {
        m_inner->setObjectName("txtInterno");
        setFocusProxy(m_inner);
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

// A control of our own built on a Qt list: a combo box by kind, whose own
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
    QTreeWidget *lvwLista;
    QTableWidget *grdTabla;
    TypedBoxStandIn *ctlImporte;
    YesNoStandIn *ctlSiNo;
    qv::ui::PictureBox *picPagina;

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
        opt0 = named<QRadioButton>(fraTipo, "optTipo", 0);
        opt1 = named<QRadioButton>(fraTipo, "optTipo", 1);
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
        lvwLista = named<QTreeWidget>(form.get(), "lvwLista");
        lvwLista->setRootIsDecorated(false);
        grdTabla = named<QTableWidget>(form.get(), "grdTabla");
        ctlImporte = named<TypedBoxStandIn>(form.get(), "ctlImporte");
        ctlSiNo = named<YesNoStandIn>(form.get(), "ctlSiNo");
        picPagina = named<qv::ui::PictureBox>(form.get(), "picPagina");
    }

    Window window() const { return Window(form.get()); }
    Control operator[](const char *name) const { return window().control(name); }
};

} // namespace qv::ui::testing
