// The report window. Its texts come from the window's own string table, by
// the base of its language and an offset; every step traps its own failure
// and the window is shown even when parts of it stay empty.
#include "backup/gescs/f_informe_cs.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "backup/gescs/carpetas.h"
#include "backup/gescs/clsordenacion.h"
#include "common/listview/clslistview.h"
#include "common/qlm_bas.h"
#include "filing/gespre/clscampoconsulta.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace gescs {

using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

namespace {

using qv::store::Database;
using qv::store::DatabaseRef;
using qv::store::OpenFlag;

// Both texts are keys into colConsultas. The item found under the key, not the key itself, is the
// name that goes into the SELECT.
const QString kDeclarantes = QStringLiteral("RESUMEN_DECLARANTES");
const QString kPresentador = QStringLiteral("RESUMEN_PRESENTADOR");

// The amount picture of the list, with the separators of the regional profile.
const QString kImporte = QStringLiteral("##,##0.00");

// The comparison is case-sensitive. An empty type, as LtCS_ColumnClick passes for a column without
// a field, is no amount, so it is handled as text.
bool esImporte(const QString &p_strTipo)
{
    return p_strTipo.left(2) == u"IM";
}

// The failure of a step of the window's own procedures, as they show it.
template <class F> void paso(const char *p_strProcedimiento, F &&p_paso)
{
    // Shows the failure with the procedure's name and does not pass it on, so the caller carries
    // on after the step. What the step had done before failing stays done.
    if (auto fallo = qv::attempt(std::forward<F>(p_paso)))
        qv::MsgBox(fallo->description() + QStringLiteral("\r\nen F_INFORME_CS.") +
                       QString::fromLatin1(p_strProcedimiento) + QStringLiteral(".\r\n"),
                   qv::vbInformation, QStringLiteral("Error"));
}

} // namespace

// The window's data, tied together by position: field i of colCampos describes value i of each
// declarant row and column i of the list, all counted from 1.
struct F_INFORME_CS::Estado
{
    qv::KeyedCollection<std::shared_ptr<gespre::clsCampoConsulta>> colCampos;
    // The values as the store gave them, without amount formatting. Sorting reorders this list
    // itself.
    ListaRegistros colDeclarantes;
    // The keys of a displayed row, one per column.
    RegistroBAS filaModelo;
    // The column last sorted in ascending order, or -1. Three clicks on column 3 give ascending (3
    // kept), descending (-1 kept) and ascending again.
    qint32 lngUltimaAscendente = -1;
    // The list shows one row per declarant row, in their order, as filled.
    bool booFilasMostradas = false;
    listview::clsListView lvw;
};

// Numbers are the language base, 100 or 200, plus an offset from 1 to 10. A new text needs an
// entry in both ranges under the same offset, because callers add the offset to m_intBase without
// knowing the language.
QString F_INFORME_CS::strTexto(int p_intNumero)
{
    switch (p_intNumero) {
    case 101: return QStringLiteral("&Aceptar");
    case 102: return QStringLiteral("&Cancelar");
    case 103: return QStringLiteral("Informe de la Copia de Seguridad");
    case 104: return QStringLiteral("Copia de Seguridad");
    case 105: return QStringLiteral("Contenido de la Copia Seguridad");
    case 106: return QStringLiteral("Datos del Presentador");
    case 107: return QStringLiteral("Fecha de la Copia");
    case 108: return QStringLiteral("Nº Declarantes:");
    case 109: return QStringLiteral("Resumen de los Declarantes");
    case 110:
        return QStringLiteral("Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa en "
                              "este momento, siendo sustituidos por los de la copia de seguridad. ¿Desea continuar?");
    case 201: return QStringLiteral("&Onartu");
    case 202: return QStringLiteral("&Utzi");
    case 203: return QStringLiteral("Segurtasun-kopiaren txostena");
    case 204: return QStringLiteral("Segurtasun kopia");
    case 205: return QStringLiteral("Segurtasun-kopiaren edukia");
    case 206: return QStringLiteral("Aurkezlearen datuak");
    case 207: return QStringLiteral("Segurtasun-kopia data");
    case 208: return QStringLiteral("Aitortzaileen kop.:");
    case 209: return QStringLiteral("Aitortzaileen laburpena");
    case 210:
        return QStringLiteral(
            "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu eta "
            "haien ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?");
    // An unknown number throws, so the caller needs a trap around the call; CargarMensajes and
    // Cmd_Click have one.
    default:
        throw qv::VbError(326, QStringLiteral("No se encontró el recurso con el identificador ") +
                                   QString::number(p_intNumero));
    }
}

// Builds the controls and their layout only. Texts, columns and rows come with the first show,
// when the caller has filled the public fields.
F_INFORME_CS::F_INFORME_CS(QWidget *parent) : QDialog(parent), m(std::make_unique<Estado>())
{
    PrepararVentana(this, "F_INFORME_CS", false);
    m->lvw.strNombre = QStringLiteral("LtCS");
    Fra = control<QGroupBox>(this, "Fra", 0);
    // Labels 2 to 4 belong to the frame, whose layout holds them; 0 and 1 belong to the window
    // itself.
    for (int i = 0; i < 5; ++i)
        Lbl[i] = control<QLabel>(i == 2 || i == 3 || i == 4 ? Fra : static_cast<QWidget *>(this), "Lbl", i);
    for (int i = 0; i < 3; ++i) {
        LblDato[i] = control<QLabel>(i == 2 ? Fra : static_cast<QWidget *>(this), "LblDato", i);
        // Drawn as a field: the window's background and text colours.
        LblDato[i]->setAutoFillBackground(true);
        LblDato[i]->setBackgroundRole(QPalette::Base);
        LblDato[i]->setForegroundRole(QPalette::Text);
        LblDato[i]->setFrameShape(QFrame::StyledPanel);
        LblDato[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    LtCS = control<QTreeWidget>(Fra, "LtCS");
    LtCS->setRootIsDecorated(false);
    LtCS->header()->setSectionsClickable(true);
    // Qt counts header sections from 0, while the fields and the sort count columns from 1.
    connect(LtCS->header(), &QHeaderView::sectionClicked, this, [this](int c) { LtCS_ColumnClick(c + 1); });
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = control<QPushButton>(this, "Cmd", i);
        // Push buttons in a QDialog are auto-default, so Enter pressed in the list would click
        // one. Turned off, Enter neither accepts nor cancels the report.
        Cmd[i]->setAutoDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }

    auto datos = new QGridLayout;
    datos->addWidget(Lbl[0], 0, 0);
    datos->addWidget(LblDato[0], 0, 1);
    datos->addWidget(Lbl[1], 1, 0);
    datos->addWidget(LblDato[1], 1, 1);
    datos->setColumnStretch(1, 1);
    auto presentador = new QHBoxLayout;
    presentador->addWidget(Lbl[3]);
    presentador->addWidget(LblDato[2], 1);
    auto marco = new QVBoxLayout(Fra);
    marco->addLayout(presentador);
    marco->addWidget(Lbl[2]);
    marco->addWidget(LtCS, 1);
    marco->addWidget(Lbl[4]);
    auto botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Cmd[0]);
    botones->addWidget(Cmd[1]);
    auto todo = new QVBoxLayout(this);
    todo->addLayout(datos);
    todo->addWidget(Fra, 1);
    todo->addLayout(botones);
}

// Defined here because the unique_ptr needs the complete Estado to delete it, and the header only
// declares that type.
F_INFORME_CS::~F_INFORME_CS() = default;

// To be called before the first show: the window's texts and the fields take the language while
// loading. A later call changes only the question that Cmd_Click asks.
void F_INFORME_CS::setStrIdioma(const QString &p_strIdioma)
{
    m_strIdioma = p_strIdioma;
    m_intBase = p_strIdioma == u"E" ? 200 : 100;
}

// A reference to the window's own list: empty until the load has read the rows, reordered by each
// header click, and valid only while the window exists.
const ListaRegistros &F_INFORME_CS::colDeclarantes() const
{
    return m->colDeclarantes;
}

void F_INFORME_CS::showEvent(QShowEvent *event)
{
    // Loading twice would add the fields and columns again and append a second number to the count
    // label.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
        qv::ui::fitToLayout(this, 7365, 6135, qv::ui::Sizing::Fixed, true);
    }
    QDialog::showEvent(event);
}

// The columns come first, from the program's data base, because the declarant rows are formatted
// by them. The result of that step is not looked at: the copy's data is still loaded when some
// column failed.
void F_INFORME_CS::Form_Load()
{
    BooActivo = true;
    booInicializarInforme();
    DatabaseRef dtb;
    // The copy's data base comes from a file from elsewhere.
    qv::trap(QStringLiteral("Load"), [&] { dtb = Database::open(strBDE, OpenFlag::ReadOnly | OpenFlag::Untrusted); });
    // Without the copy's data base the window still opens, with its texts and columns but no rows.
    if (dtb) {
        booCargarPresentador(dtb);
        booCargarDeclarantes(dtb);
    }
}

// Prepares texts and columns from the program's data base. When that cannot be opened it returns
// at once, before any text or column is set; later failures only turn the result false and let the
// remaining steps run.
bool F_INFORME_CS::booInicializarInforme()
{
    bool booResultado = true;
    DatabaseRef dtb;
    if (!qv::trap(QStringLiteral("Inicializar"), [&] { dtb = Database::open(strBDL, OpenFlag::ReadOnly); }))
        return false;
    CargarMensajes();
    // The caller's titles replace the default ones, so this has to follow CargarMensajes. A blank
    // title keeps the default.
    if (!qv::trap(QStringLiteral("Inicializar"), [&] {
            if (!qv::vb::Trim(strTituloListaElementos).isEmpty())
                Lbl[2]->setText(strTituloListaElementos);
            if (!qv::vb::Trim(strTituloNumElementos).isEmpty())
                Lbl[4]->setText(strTituloNumElementos);
        }))
        booResultado = false;
    if (booResultado)
        booResultado = booCargarColumnas(dtb);
    // The order matters: the list is connected before columns are added to it, and the stored
    // configuration is loaded last, when the columns it applies to exist.
    qv::trap(QStringLiteral("Inicializar"), [&] {
        m->lvw.strFicheroConfiguracion = strConfiguracion;
        m->lvw.Conectar(qv::ui::Control(LtCS), true, false);
        for (const auto &campo : m->colCampos)
            m->lvw.booAgregarColumna(campo->strTitulo, campo->lngLongitud, campo->lngColAlignment(), true, 0);
        dtb->close();
        m->lvw.CargarConfiguracion();
    });
    return booResultado;
}

// All the texts are one step: a failure leaves those after it unset. Lbl[4] must be set before
// booCargarDeclarantes, which appends the number of rows to it.
void F_INFORME_CS::CargarMensajes()
{
    paso("CargarMensajes", [&] {
        setWindowTitle(strTexto(m_intBase + 3));
        Cmd[0]->setText(strTexto(m_intBase + 1));
        Cmd[1]->setText(strTexto(m_intBase + 2));
        Lbl[0]->setText(strTexto(m_intBase + 4));
        Fra->setTitle(strTexto(m_intBase + 5));
        Lbl[3]->setText(strTexto(m_intBase + 6));
        Lbl[1]->setText(strTexto(m_intBase + 7));
        Lbl[4]->setText(strTexto(m_intBase + 8));
        Lbl[2]->setText(strTexto(m_intBase + 9));
    });
}

// Reads one field per row of the table strNombre. Values are later matched to fields by position,
// so the ORDEN sequence has to follow the column order of the declarants query.
bool F_INFORME_CS::booCargarColumnas(const DatabaseRef &p_Dtb)
{
    bool booResultado = true;
    ListaRegistros colFilas;
    if (!QLM_BAS::booBAS_CargarColeccion(
            p_Dtb, colFilas,
            QStringLiteral("SELECT * FROM ") + qv::store::sql::name(strNombre) + QStringLiteral(" ORDER BY ORDEN"), 0))
        return false;
    for (const RegistroBAS &fila : colFilas) {
        auto campo = std::make_shared<gespre::clsCampoConsulta>();
        campo->strIdioma = m_strIdioma;
        // The field is added only after its row was read, since its key, strNombre, comes from
        // there. A row that fails is left out and turns the result false, and the rest are still
        // read.
        if (!campo->booCargar(fila) ||
            !qv::trap(QStringLiteral("Cargar Campos"), [&] { m->colCampos.add(campo, campo->strNombre); }))
            booResultado = false;
    }
    return booResultado;
}

// A missing query or a failed read hides the presenter's line and still returns true; false means
// that a step here threw.
bool F_INFORME_CS::booCargarPresentador(const DatabaseRef &p_Dtb)
{
    return qv::trap(QStringLiteral("Cargar Presentador"), [&] {
        const QString strConsulta =
            colConsultas && colConsultas->contains(kPresentador) ? colConsultas->item(kPresentador) : QString();
        ListaRegistros colFilas;
        // Without rows read the presenter's line has no place: the list's
        // label and the list take it (the layout moves them up).
        if (qv::vb::Trim(strConsulta).isEmpty() ||
            !QLM_BAS::booBAS_CargarColeccion(p_Dtb, colFilas,
                                             QStringLiteral("SELECT * FROM ") + qv::store::sql::name(strConsulta), 0)) {
            LblDato[2]->hide();
            Lbl[3]->hide();
            return;
        }
        // Each row overwrites the label, so the last one stays. Its first two values are joined by
        // two blanks: "A" and "B" show as "A  B", and a missing value counts as empty.
        for (const RegistroBAS &fila : colFilas)
            LblDato[2]->setText((fila.count() >= 1 ? fila.item(1) : QString()) + QStringLiteral("  ") +
                                (fila.count() >= 2 ? fila.item(2) : QString()));
    });
}

// Only a query that is not registered brings up the message here. When the rows cannot be read it
// returns early, and the path, date and count stay unfilled.
bool F_INFORME_CS::booCargarDeclarantes(const DatabaseRef &p_Dtb)
{
    return qv::trap(QStringLiteral("Cargar Declaraciones"), [&] {
        const QString strConsulta =
            colConsultas && colConsultas->contains(kDeclarantes) ? colConsultas->item(kDeclarantes) : QString();
        if (qv::vb::Trim(strConsulta).isEmpty()) {
            qv::MsgBox(QStringLiteral("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos"), qv::vbOKOnly,
                       QStringLiteral("QV06_GesCS"));
            return;
        }
        ListaRegistros colFilas;
        if (!QLM_BAS::booBAS_CargarColeccion(p_Dtb, colFilas,
                                             QStringLiteral("SELECT * FROM ") + qv::store::sql::name(strConsulta), 0))
            return;
        LblDato[0]->setText(strRutaCs);
        // The date shown is the file's last modification time, not the date written in the copy's
        // header.
        LblDato[1]->setText(qv::vb::CStr(QFileInfo(LblDato[0]->text()).lastModified()));
        // The number is appended to the label's present text, "Nº Declarantes:" becoming "Nº
        // Declarantes: 3". It is taken before the rows are moved out of colFilas.
        Lbl[4]->setText(Lbl[4]->text() + u' ' + QString::number(colFilas.count()));
        m->colDeclarantes = std::move(colFilas);
        LLenarLista();
    });
}

// Makes the row to display from a declarant row, which stays unchanged. The result has one value
// per field: values beyond the last field are dropped. Although const, it may fill filaModelo,
// because constness does not reach through the pointer m.
RegistroBAS F_INFORME_CS::FormatearImportes(const RegistroBAS &p_Fila) const
{
    RegistroBAS fila;
    paso("FormatearImportes", [&] {
        // Every row of the report under the same keys: made once, shared.
        if (m->filaModelo.count() != m->colCampos.count()) {
            // The model is rebuilt only when the number of fields differs. That is enough because
            // the fields are loaded once and not replaced afterwards.
            m->filaModelo = RegistroBAS();
            for (const auto &campo : m->colCampos)
                m->filaModelo.add(QString(), campo->strNombre);
        }
        fila = RegistroBAS::blankCopy(m->filaModelo);
        for (qsizetype i = 1; i <= m->colCampos.count(); ++i) {
            const gespre::clsCampoConsulta &campo = *m->colCampos.item(i);
            // A value the row lacks is the empty text.
            QString strValor = i <= p_Fila.count() ? p_Fila.item(i) : QString();
            // The store gives numbers in its own form ("1234.5").
            if (esImporte(campo.strTipo) && qv::store::sql::number(strValor))
                strValor = qv::vb::Format(qv::vb::Val(strValor), kImporte);
            // In an "IM" column "1234.5" becomes "1.234,50" with a point for thousands and a comma
            // for decimals. A text that is not a number stays as it was read, as do values of
            // other types.
            fila.item(i) = std::move(strValor);
        }
    });
    return fila;
}

// Rebuilds the whole list from colDeclarantes in its present order. It serves the first filling
// and is the fallback when a sort cannot simply move the shown rows.
void F_INFORME_CS::LLenarLista()
{
    // The list is drawn once, when every row is in.
    LtCS->setUpdatesEnabled(false);
    // Drawing is switched on again on leaving the method by whatever way; otherwise the list would
    // stay frozen.
    const auto dibujar = qScopeGuard([this] { LtCS->setUpdatesEnabled(true); });
    // Cleared before the rows are touched, so a failure halfway leaves it false and the next
    // header click fills the list again.
    m->booFilasMostradas = false;
    paso("LLenarLista", [&] {
        m->lvw.Clear();
        bool booImportes = false;
        for (const auto &campo : m->colCampos)
            if (esImporte(campo->strTipo)) {
                booImportes = true;
                break;
            }
        // Every row as booAgregarFila would add it, put in at once.
        ListaRegistros colFilas;
        colFilas.reserve(m->colDeclarantes.count());
        for (const RegistroBAS &fila : m->colDeclarantes)
            colFilas.add(FormatearImportes(fila));
        // Both conditions matter: rows are later reordered by position, which is right only if the
        // list holds exactly one row per declarant.
        m->booFilasMostradas = m->lvw.booAgregarFilas(colFilas, -1, false, QString(), booImportes) &&
                               m->lvw.lngElementos() == m->colDeclarantes.count();
    });
}

// Sorts the declarant rows first and then brings the list into the same order, so that
// colDeclarantes() and the screen agree.
void F_INFORME_CS::LtCS_ColumnClick(int p_intColumna)
{
    paso("LtCS_ColumnClick", [&] {
        bool booDescendente = false;
        // A second click on the column last sorted upwards turns the order round. A click on
        // another column starts ascending again.
        if (p_intColumna == m->lngUltimaAscendente) {
            booDescendente = true;
            m->lngUltimaAscendente = -1;
        } else {
            m->lngUltimaAscendente = p_intColumna;
        }
        const QString strTipo = p_intColumna >= 1 && p_intColumna <= m->colCampos.count()
                                    ? m->colCampos.item(p_intColumna)->strTipo
                                    : QString();
        // With the values "30", "4" and "100", an ascending amount sort gives the former positions
        // 2, 1, 3; a text sort gives 3, 1, 2, as "1" comes before "3" and "4".
        const std::vector<qsizetype> colOrden =
            clsOrdenacion().Ordenar(m->colDeclarantes, strTipo, qint16(p_intColumna), booDescendente);
        // A shown row is made from its declarant row alone: the rows shown,
        // moved into the new order, are what filling the list again makes.
        LtCS->setUpdatesEnabled(false);
        const auto dibujar = qScopeGuard([this] { LtCS->setUpdatesEnabled(true); });
        // The list is filled anew when there is no order to apply, when it did not match the rows,
        // or when moving them failed.
        if (colOrden.empty() || !m->booFilasMostradas || !m->lvw.booReordenarFilas(colOrden))
            LLenarLista();
    });
}

// Accepting asks for confirmation, and the window closes whatever the answer: "No" leaves
// booAceptar false, just as cancelling does. The answer is stored before close(), so it is already
// there when cerrada() is emitted.
void F_INFORME_CS::Cmd_Click(int p_intIndice)
{
    BooActivo = false;
    if (p_intIndice == 0)
        qv::trapSilently([&] {
            booAceptar =
                qv::MsgBox(strTexto(m_intBase + 10), qv::vbYesNo | qv::vbInformation, windowTitle()) == qv::vbYes;
        });
    close();
}

// The list's configuration is saved at the first close only. The signal comes last, when BooActivo
// and the saved configuration are settled, so a receiver can read the outcome at once.
void F_INFORME_CS::closeEvent(QCloseEvent *event)
{
    BooActivo = false;
    if (!m_booDescargado) {
        m_booDescargado = true;
        qv::trapSilently([&] { m->lvw.GuardarConfiguracion(); });
    }
    QDialog::closeEvent(event);
    emit cerrada();
}

} // namespace gescs
