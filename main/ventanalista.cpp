/*
 * Builds the common look of the list windows and tells their launcher when one goes. A window can
 * end through Descargar or through a close event, and both paths share booActivo and
 * m_booDescargado so that one leading into the other does not repeat the signal. ConstruirMarco
 * has to run before Disponer, which places the widgets the first one made.
 */
#include "main/ventanalista.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "main/nombrado.h"

namespace tolve {

void VentanaLista::Descargar()
{
    if (m_booDescargado)
        return;
    m_booDescargado = true;
    // Cleared before close(), whose closeEvent would otherwise find it true and emit Descargado a
    // second time.
    booActivo = false;
    emit Descargado();
    close();
}

QTableWidget *VentanaLista::ConstruirMarco(const QString &p_strTitulo, const char *p_strRejilla, int p_intColumnas)
{
    Fra[0] = nombrado(new QFrame(this), "Fra", 0);
    imgEscudo = nombrado(new QLabel(Fra[0]), "imgEscudo", -1);
    imgEscudo->setFixedSize(21, 21);
    imgEscudo->setStyleSheet(QStringLiteral("background-color: #000080; border: 2px solid #c0c0c0;"));
    lblTitulo[0] = nombrado(new QLabel(p_strTitulo, Fra[0]), "lblTitulo", 0);
    // Without this a label does not paint the Window colour of its palette, and the white title
    // would lose its blue ground.
    lblTitulo[0]->setAutoFillBackground(true);
    QPalette titulo = lblTitulo[0]->palette();
    titulo.setColor(QPalette::Window, QColor(0, 0, 128));
    titulo.setColor(QPalette::WindowText, Qt::white);
    lblTitulo[0]->setPalette(titulo);
    lblTitulo[0]->setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    lblDat[0] = nombrado(new QLabel(Fra[0]), "lblDat", 0);
    lblDat[0]->setFrameShape(QFrame::Box);
    lblDat[0]->setAutoFillBackground(true);
    QPalette amarillo = lblDat[0]->palette();
    amarillo.setColor(QPalette::Window, QColor(255, 255, 192));
    lblDat[0]->setPalette(amarillo);
    QTableWidget *rejilla = nombrado(new QTableWidget(Fra[0]), p_strRejilla, -1);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->verticalHeader()->hide();
    rejilla->setColumnCount(p_intColumnas);
    rejilla->setRowCount(1);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    return rejilla;
}

void VentanaLista::Disponer(QTableWidget *p_Rejilla, std::initializer_list<QPushButton *> p_Botones,
                            QPushButton *p_Salir)
{
    auto *rejilla = new QGridLayout(Fra[0]);
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(imgEscudo);
    cabecera->addWidget(lblTitulo[0], 1);
    rejilla->addLayout(cabecera, 0, 0, 1, 2);
    rejilla->addWidget(lblDat[0], 1, 0);
    rejilla->addWidget(p_Rejilla, 2, 0);
    auto *botones = new QVBoxLayout;
    for (QPushButton *b : p_Botones)
        botones->addWidget(b);
    // The stretch takes the free height between the other buttons and p_Salir, which keeps p_Salir
    // at the foot.
    botones->addStretch();
    botones->addWidget(p_Salir);
    rejilla->addLayout(botones, 2, 1);
    // Row 2 and column 0 take all the extra space, so a larger window enlarges the list and not
    // the headings or the buttons.
    rejilla->setRowStretch(2, 1);
    rejilla->setColumnStretch(0, 1);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Fra[0]);
}

void VentanaLista::closeEvent(QCloseEvent *event)
{
    // A refused close changes neither flag, so a later one still signals.
    if (m_booEsperando) {
        event->ignore();
        return;
    }
    // Makes a Descargar that comes after the user's close return at once.
    m_booDescargado = true;
    // False when Descargar has already signalled, or when the window was never made active; it
    // then closes without a signal.
    if (booActivo) {
        booActivo = false;
        emit Descargado();
    }
    event->accept();
}

} // namespace tolve
