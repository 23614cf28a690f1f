// The installation type window and the band the installation windows share.
#include "main/f_red.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/control.h"

namespace tolve {

// Asks on a modal window for the installation type and builds the header band, a free function so
// that other windows can put the same one at their top. The way out runs through
// cmdContinuar_Click, which stores the choice in booRed, raises m_booCerrar and then accepts.
// Until that flag is up closeEvent ignores each request to close, and reject does nothing at all.
// The opener reads booRed once the window has ended.
QWidget *crearCabeceraRed(QWidget *p_Padre)
{
    auto banda = new QWidget(p_Padre);
    banda->setObjectName(QStringLiteral("picCabecera"));
    // A child widget lets its parent's background show through unless it fills its own, so without
    // this the dark blue set below would not be painted.
    banda->setAutoFillBackground(true);
    QPalette paleta = banda->palette();
    paleta.setColor(QPalette::Window, QColor(0, 0, 128));
    paleta.setColor(QPalette::WindowText, Qt::white);
    banda->setPalette(paleta);
    auto icono = new QLabel(banda);
    icono->setObjectName(QStringLiteral("imgCabecera"));
    icono->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    auto texto = new QLabel(QStringLiteral("Instalación en Red"), banda);
    texto->setObjectName(QStringLiteral("lblCabecera"));
    QFont negrita = texto->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    texto->setFont(negrita);
    auto fila = new QHBoxLayout(banda);
    fila->addWidget(icono);
    fila->addWidget(texto, 1);
    return banda;
}

F_RED::F_RED(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RED"));
    setWindowTitle(QStringLiteral("Instalación en Red"));
    // No close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto pregunta = new QLabel(QStringLiteral("Seleccione el tipo de Instalación"), this);
    pregunta->setObjectName(QStringLiteral("lblPregunta"));
    auto marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("fraTipo"));
    const QString textos[2] = {QStringLiteral("Instalación NO de Red"), QStringLiteral("Instalación en Red")};
    auto opciones = new QVBoxLayout(marco);
    for (int i = 0; i < 2; ++i) {
        // Radio buttons under one parent exclude each other. With the first checked below, one of
        // the two is chosen from the start, so reading optTipo[1] alone is enough.
        optTipo[i] = new QRadioButton(textos[i], marco);
        optTipo[i]->setObjectName(QStringLiteral("optTipo"));
        optTipo[i]->setProperty(qv::ui::kIndexProperty, i);
        opciones->addWidget(optTipo[i]);
    }
    optTipo[0]->setChecked(true);
    auto continuar = new QPushButton(QStringLiteral("Continuar"), this);
    continuar->setObjectName(QStringLiteral("cmdContinuar"));
    continuar->setDefault(true);
    connect(continuar, &QPushButton::clicked, this, [this] { cmdContinuar_Click(); });

    auto columna = new QVBoxLayout(this);
    columna->addWidget(crearCabeceraRed(this));
    columna->addWidget(pregunta);
    columna->addWidget(marco);
    columna->addWidget(continuar, 0, Qt::AlignRight);
    setModal(true);
}

void F_RED::cmdContinuar_Click()
{
    booRed = optTipo[1]->isChecked();
    // Raised before accept(), so that closeEvent refuses no close event that comes from here on.
    m_booCerrar = true;
    accept();
}

void F_RED::reject()
{
    // Escape: the window stays until a choice is made.
}

void F_RED::closeEvent(QCloseEvent *event)
{
    if (!m_booCerrar)
        event->ignore();
}

} // namespace tolve
