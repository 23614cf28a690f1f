/*
 * Keeps today's source in one atomic function pointer, which hoy() calls and sustituir() swaps,
 * never leaving it null.
 */
#include "validation/orvix40/reloj.h"

#include <atomic>

namespace orvix40::reloj {

namespace {

QDate delSistema()
{
    return QDate::currentDate();
}

std::atomic<Fuente> g_fuente{&delSistema};

} // namespace

QDate hoy()
{
    return g_fuente.load()();
}

Fuente sustituir(Fuente fuente)
{
    return g_fuente.exchange(fuente ? fuente : &delSistema);
}

} // namespace orvix40::reloj
