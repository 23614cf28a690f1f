#include "main/ventanalista.h"

#include <QCloseEvent>

namespace tolve {

void VentanaLista::Descargar()
{
    if (m_booDescargado)
        return;
    m_booDescargado = true;
    booActivo = false;
    emit Descargado();
    close();
}

void VentanaLista::closeEvent(QCloseEvent *event)
{
    if (m_booEsperando) {
        event->ignore();
        return;
    }
    m_booDescargado = true;
    if (booActivo) {
        booActivo = false;
        emit Descargado();
    }
    event->accept();
}

} // namespace tolve
