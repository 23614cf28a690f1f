// Laid out by Qt layouts (the list takes the room, the buttons keep the
// bottom right corner), so every text shows whole in either language.
#include "printing/gesiimg/f_lista_paginas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace gesiimg {

namespace {

// The designed size, in twips.
constexpr int kAncho = 7650;
// At 96 dpi, 15 twips make a pixel, so 7650 by 5745 is 510 by 383 pixels.
constexpr int kAlto = 5745;

} // namespace

// Builds the window with built-in texts only. The opener's fields are not set yet at this point,
// so whatever depends on them waits for showEvent.
F_LISTA_PAGINAS::F_LISTA_PAGINAS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      lvPaginas(new QTreeWidget(this)), cmd{new QPushButton(this), new QPushButton(this)}
{
    setObjectName(QStringLiteral("F_LISTA_PAGINAS"));
    setWindowTitle(QStringLiteral("Páginas del documento"));
    setModal(true);
    lvPaginas->setObjectName(QStringLiteral("lvPaginas"));
    lvPaginas->setRootIsDecorated(false);
    const char *textos[2] = {"&Aceptar", "&Cancelar"};
    const char *tags[2] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    auto botones = new QHBoxLayout;
    botones->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        cmd[i]->setObjectName(QStringLiteral("cmd"));
        cmd[i]->setProperty(qv::ui::kIndexProperty, i);
        cmd[i]->setProperty(qv::ui::kTagProperty, QString::fromLatin1(tags[i]));
        cmd[i]->setText(QString::fromUtf8(textos[i]));
        // With autoDefault off, Enter goes to the default button, Aceptar, even when Cancelar has
        // the focus.
        cmd[i]->setAutoDefault(false);
        botones->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    cmd[0]->setDefault(true);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(lvPaginas, 1);
    ventana->addLayout(botones);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Resizable, true);
}

F_LISTA_PAGINAS::~F_LISTA_PAGINAS() = default;

// Loads once, on the first show, when the opener has already set its fields. Changing colPaginas
// or booModoSeleccion after that has no effect on the rows or the checkboxes.
void F_LISTA_PAGINAS::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
        // The first activation lists the pages.
        CargarPaginas();
    }
    QDialog::showEvent(event);
}

void F_LISTA_PAGINAS::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form_Load");
    // Each step has its own trap, so one that fails is reported and the following ones still run.
    const auto paso = [&](auto &&accion) { qv::trap(kTitulo, accion); };
    const qv::ui::Window ventana(this);
    paso([&] {
        m_objListView = std::make_unique<listview::clsListView>();
        m_objListView->Conectar(qv::ui::Control(lvPaginas), true, false);
    });
    // Columns must exist before CargarPaginas adds rows of three values. Without objGesMensajes
    // their titles are empty.
    paso([&] {
        const auto titulo = [&](const char *codigo) {
            return objGesMensajes ? objGesMensajes->strMensaje(QString::fromLatin1(codigo)) : QString();
        };
        // The first column of a list is always left-aligned, though the
        // position is asked to be right-aligned.
        m_objListView->booAgregarColumna(titulo("POS"), 800, 1);
        m_objListView->booAgregarColumna(titulo("PAG"), 800, 2);
        // The first two columns take 1600 of the width, so subtracting 2000 leaves 400 spare
        // beside the description.
        m_objListView->booAgregarColumna(titulo("DESCRIPCION"), qv::ui::Control(lvPaginas).width() - 2000, -1);
    });
    paso([&] { qv::ui::Control(lvPaginas).setCheckboxes(booModoSeleccion); });
    // The alternative caption is set after the messages are loaded, so it is the one that stays.
    paso([&] {
        if (objGesMensajes)
            objGesMensajes->CargarMensajes(ventana, QStringLiteral("TITULO_LISTA_PAGINAS"), true);
        if (!strTituloAlternativo.isEmpty())
            ventana.setCaption(strTituloAlternativo);
    });
    // The texts loaded may need more room than the design gave.
    paso([&] { qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Resizable, true); });
}

// Fills the list in the order of colPaginas, one trap per row, so a record that cannot be read
// costs its own row only.
void F_LISTA_PAGINAS::CargarPaginas()
{
    const QString kTitulo = QStringLiteral("CargarPaginas");
    qv::trap(kTitulo, [&] { qv::ui::setScreenMousePointer(qv::ui::vbHourglass); });
    qv::trap(kTitulo, [&] {
        if (m_objListView)
            m_objListView->Clear();
    });
    if (colPaginas && m_objListView) {
        qint32 lngFila = 0;
        for (const RegistroImpresion &entrada : *colPaginas) {
            // Counted outside the trap, so the number shown is the record's position in colPaginas
            // even after an earlier record failed.
            ++lngFila;
            qv::trap(kTitulo, [&] {
                qv::Collection fila;
                fila.add(qv::Variant(lngFila));
                fila.add(qv::Variant(strPropiedadObjeto(entrada, QStringLiteral("NUM_HOJA"))));
                fila.add(qv::Variant(strPropiedadObjeto(entrada, QStringLiteral("DESCRIPCION"))));
                m_objListView->booAgregarFila(fila);
            });
        }
        if (!booModoSeleccion) {
            qv::trap(kTitulo, [&] {
                // Works on a copy, so preselecting does not alter the opener's field: 0 becomes
                // row 1 when there are rows and stays 0 in an empty list.
                qint32 lngFilaElegida = lngPaginaSeleccionada;
                if (lngFilaElegida == 0 && m_objListView->lngElementos() > 0)
                    lngFilaElegida = 1;
                m_objListView->SeleccionarFila(lngFilaElegida);
            });
        }
    }
    // Kept in a trap of its own at the end, so the hourglass goes away even if filling the list
    // failed.
    qv::trap(kTitulo, [&] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
}

// Index 0 accepts and 1 cancels, the order in which the constructor makes the buttons. booAceptar
// is lowered first and raised only after the choice is checked, so a cancelled or refused click
// leaves it false.
void F_LISTA_PAGINAS::cmd_Click(int p_intIndex)
{
    booAceptar = false;
    qv::trap(QString(), [&] {
        if (p_intIndex == 1) {
            reject();
            return;
        }
        if (p_intIndex != 0)
            return;
        const auto mensaje = [&](const char *codigo) {
            qv::MsgBox(objGesMensajes ? objGesMensajes->strMensaje(QString::fromLatin1(codigo)) : QString(),
                       qv::vbInformation);
        };
        if (booModoSeleccion) {
            // Starts from an empty list at each attempt, so ticks from a refused attempt do not
            // add up. With none ticked, the message shows and the window stays open.
            colPaginasSeleccionadas = listview::ListaNumeros();
            if (m_objListView)
                m_objListView->booElementosCheckeados(colPaginasSeleccionadas);
            if (colPaginasSeleccionadas.isEmpty()) {
                mensaje("DEBE_SELECCIONAR_PAGINAS");
                return;
            }
        } else {
            // Zero means that no row is chosen, and a list that could not be created counts the
            // same. This overwrites the row the opener asked to preselect.
            lngPaginaSeleccionada = m_objListView ? m_objListView->lngElementoSeleccionado() : 0;
            if (lngPaginaSeleccionada == 0) {
                mensaje("DEBE_SELECCIONAR_PAGINA");
                return;
            }
        }
        booAceptar = true;
        accept();
    });
}

} // namespace gesiimg
