// Laid out by Qt layouts, so the texts of either language show whole. Each
// item of a list carries as item data the position of its field in the
// collection it comes from (colCampos on the left, colOrden on the right).
#include "filing/gespre/f_orden.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "filing/gespre/clscampoconsulta.h"
#include "filing/gespre/clsgespresentacion.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

namespace gespre {

namespace {

// The window's design size in twips, at 15 to the pixel: 5490 by 4485 is 366 by 299 pixels.
constexpr int kAncho = 5490;
constexpr int kAlto = 4485;

} // namespace

// Builds the widgets only. The job pointer is still null here, so whatever needs it waits for
// Form_Load.
F_ORDEN::F_ORDEN(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
{
    setObjectName(QStringLiteral("F_ORDEN"));
    setWindowTitle(QStringLiteral("Definición de la ordenación de la lista _"));
    setModal(true);
    auto marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("fra"));
    marco->setFrameShape(QFrame::StyledPanel);
    const char *tags[2] = {"M_LISTA_DISP", "M_LISTA_ORDEN"};
    auto listas = new QHBoxLayout(marco);
    auto flechas = new QVBoxLayout;
    flechas->addStretch(1);
    const char *flecha[4] = {">", ">>", "<", "<<"};
    // The index is the button's meaning in cmd_Click: 0 and 1 act on the left list, 2 and 3 on the
    // right, and the odd ones move every row.
    for (int i = 0; i < 4; ++i) {
        cmd[i] = new QPushButton(QString::fromLatin1(flecha[i]), marco);
        cmd[i]->setObjectName(QStringLiteral("cmd"));
        cmd[i]->setProperty(qv::ui::kIndexProperty, i);
        // Push buttons in a QDialog are auto-default unless told otherwise. Turning it off for the
        // arrows leaves cmdSalir as the button Enter falls to.
        cmd[i]->setAutoDefault(false);
        flechas->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    flechas->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        lbl[i] = new QLabel(QStringLiteral("_"), marco);
        lbl[i]->setObjectName(QStringLiteral("lbl"));
        lbl[i]->setProperty(qv::ui::kIndexProperty, i);
        lbl[i]->setProperty(qv::ui::kTagProperty, QString::fromLatin1(tags[i]));
        lbl[i]->setTextFormat(Qt::PlainText);
        lbl[i]->setAlignment(Qt::AlignCenter);
        lbl[i]->setWordWrap(true);
        lbl[i]->setStyleSheet(QStringLiteral("background-color: #FFFFC0; font-weight: bold"));
        lst[i] = new QListWidget(marco);
        lst[i]->setObjectName(QStringLiteral("lst"));
        lst[i]->setProperty(qv::ui::kIndexProperty, i);
        // 139 by 199 pixels, from twips.
        lst[i]->setMinimumSize(2085 / 15, 2985 / 15);
        auto columna = new QVBoxLayout;
        columna->addWidget(lbl[i]);
        columna->addWidget(lst[i], 1);
        listas->addLayout(columna, 1);
        // Placed after the left column is added and before the right one, which puts the arrows
        // between the two lists.
        if (i == 0)
            listas->addLayout(flechas);
    }
    cmdSalir = new QPushButton(QStringLiteral("&Salir_"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setProperty(qv::ui::kTagProperty, QStringLiteral("M_SALIR"));
    // Closing brings no result code worth reading: the edits are already in colOrden, and
    // booDatosModificados tells the caller whether there were any.
    connect(cmdSalir, &QPushButton::clicked, this, [this] { close(); });
    auto abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(cmdSalir);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(marco, 1);
    ventana->addLayout(abajo);
}

F_ORDEN::~F_ORDEN() = default;

// Loads on the first show only, by which time the caller must have set objGesPresentacion. The
// flag is raised before loading, so a nested show cannot load twice.
void F_ORDEN::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

// Each step has its own trap, so a failed one does not keep the later ones from running. The size
// is fitted last because the loaded texts decide how much room the layout needs.
void F_ORDEN::Form_Load()
{
    const QString strTitulo = QStringLiteral("Form Load");
    qv::trap(strTitulo, [&] {
        objGesPresentacion->objGestorMensajes->CargarMensajes(qv::ui::Window(this), QStringLiteral("M_FORM_ORDEN"));
    });
    qv::trap(strTitulo, [&] { CargarDisponibles(); });
    qv::trap(strTitulo, [&] { CargarOrdenados(); });
    qv::trap(strTitulo, [&] { qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Resizable, true); });
    booDatosModificados = false;
}

// Lists the sortable fields that are not yet in colOrden, matched by strNombre.
void F_ORDEN::CargarDisponibles()
{
    qv::trapSilently([&] {
        lst[0]->clear();
        qint32 n = 0;
        for (const auto &objCampo : objGesPresentacion->colCampos) {
            // Counted before any field is skipped, so the number stays the 1-based position in
            // colCampos. With A not sortable, B already in the order and C free, the list shows
            // only C, carrying 3.
            ++n;
            if (!objCampo->booOrdenable)
                continue;
            bool booOrdenado = false;
            for (const auto &objOrden : objGesPresentacion->colOrden)
                if (objOrden->strNombre == objCampo->strNombre)
                    booOrdenado = true;
            if (booOrdenado)
                continue;
            auto item = new QListWidgetItem(objCampo->strDescripcion, lst[0]);
            item->setData(Qt::UserRole, n);
        }
    });
}

// Row order is sort priority, and the data runs 1, 2, 3 with the rows. The numbers go stale as
// soon as colOrden changes, so the list must be rebuilt after every edit.
void F_ORDEN::CargarOrdenados()
{
    qv::trapSilently([&] {
        lst[1]->clear();
        qint32 n = 0;
        for (const auto &objCampo : objGesPresentacion->colOrden) {
            auto item = new QListWidgetItem(objCampo->strDescripcion, lst[1]);
            item->setData(Qt::UserRole, ++n);
        }
    });
}

// Works in three stages: note the positions from the source list, change colOrden, then rebuild
// both lists. The items are not touched while the collection changes.
void F_ORDEN::cmd_Click(int p_intIndex)
{
    if (p_intIndex < 0 || p_intIndex > 3)
        return;
    QListWidget *origen = p_intIndex <= 1 ? lst[0] : lst[1];
    QList<qint32> colPosiciones;
    qv::trapSilently([&] {
        if (p_intIndex == 1 || p_intIndex == 3) {
            for (int i = 0; i < origen->count(); ++i)
                colPosiciones.append(origen->item(i)->data(Qt::UserRole).toInt());
        } else if (QListWidgetItem *item = origen->currentItem(); item && item->isSelected()) {
            // Qt can have a current item that is not selected, hence both tests. With nothing
            // selected no position is noted and the click changes nothing.
            colPosiciones.append(item->data(Qt::UserRole).toInt());
        }
    });
    bool booCambio = false;
    colCamposConsulta &colOrden = objGesPresentacion->colOrden;
    if (p_intIndex <= 1) {
        // Adding to colOrden leaves colCampos alone, so the noted positions hold throughout. Each
        // add has its own trap: one that fails is passed over and does not count as a change.
        for (const qint32 n : colPosiciones) {
            qv::trapSilently([&] {
                const auto &objCampo = objGesPresentacion->colCampos.item(n);
                colOrden.add(objCampo, objCampo->strNombre);
                booCambio = true;
            });
        }
    } else {
        // Highest position first, since a removal moves down the fields behind it. Taking 1 out of
        // three fields would turn 2 and 3 into 1 and 2; going 3, 2, 1 keeps the remaining numbers
        // right.
        std::sort(colPosiciones.begin(), colPosiciones.end(), std::greater<>());
        for (const qint32 n : colPosiciones) {
            qv::trapSilently([&] {
                colOrden.remove(n);
                booCambio = true;
            });
        }
    }
    if (booCambio) {
        booDatosModificados = true;
        CargarDisponibles();
        CargarOrdenados();
    }
}

} // namespace gespre
