// The wait of a caller for a modeless window of its own: a local event loop
// that ends when the window goes, so window events keep being processed and
// no core spins meanwhile.
#pragma once

#include <QEventLoop>
#include <QPointer>

namespace gespre {

// Returns once the window (which has a booActivo flag and a descargada
// signal) has gone, or at once when it has gone already.
template <class Ventana> void EsperarDescarga(Ventana *p_Ventana)
{
    QPointer<Ventana> ventana(p_Ventana);
    if (!ventana || !ventana->booActivo)
        return;
    QEventLoop bucle;
    QObject::connect(ventana, &Ventana::descargada, &bucle, &QEventLoop::quit);
    QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    bucle.exec();
}

} // namespace gespre
