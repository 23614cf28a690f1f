// The globals and their release. A static guard defined after them is
// destroyed before them, so an exit that never reached the main window's
// unload still releases the managers in their order; the libraries they
// use are unloaded only after the program's own statics.
#include "main/tolve_main.h"

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/geserr/clsgestorerrores.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "main/clsgestorred.h"
#include "main/testhooks.h"
#include "platform/core/trap.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "validation/gesval/clsgesval847.h"

namespace tolve {

std::shared_ptr<gesodao::clsgestorObjetos> goGestorObjetos;
std::unique_ptr<gespan::clsGestorPantallas> goGestorPantallas;
std::unique_ptr<gessql::clsGestorConexSQL> goGestorConexSQL;
std::unique_ptr<gesval::clsGesVal847> goGestorValidaciones;
std::unique_ptr<gesmen::clsGestorMensajes> goGestorMensajes;
std::unique_ptr<gesbas::clsInterfazAlmacDAO36> goInterfazAlmacLectura;
std::unique_ptr<gesbas::clsInterfazAlmacDAO36> goInterfazAlmacEscritura;
std::unique_ptr<clsGestorRed> goGestorRed;
std::unique_ptr<gesficdao::clsProcesadorFicheros> goProcesadorFicheros;
std::shared_ptr<gesbas::ListaListas> gcolListas;
QString gstrCarpetaTrabajo;
std::shared_ptr<geserr::clsGestorErrores> goGestorErrores;

namespace {

std::function<void(const char *)> g_alLiberar;

template <class Puntero> void liberar(const char *p_strNombre, Puntero &p_objGestor)
{
    if (!p_objGestor)
        return;
    qv::trapSilently([&] {
        if (g_alLiberar)
            g_alLiberar(p_strNombre);
    });
    // Taken out first, so the global is empty whatever its release does.
    Puntero objLiberado = std::move(p_objGestor);
    p_objGestor = nullptr;
    qv::trapSilently([&] { objLiberado.reset(); });
}

struct DescargaAlSalir
{
    ~DescargaAlSalir() { DescargarGestores(); }
} g_descargaAlSalir;

} // namespace

void testhooks::setAlLiberarGestor(std::function<void(const char *)> hook)
{
    g_alLiberar = std::move(hook);
}

void DescargarGestores()
{
    liberar("goGestorPantallas", goGestorPantallas);
    liberar("goGestorObjetos", goGestorObjetos);
    liberar("goGestorConexSQL", goGestorConexSQL);
    liberar("goInterfazAlmacLectura", goInterfazAlmacLectura);
    liberar("goInterfazAlmacEscritura", goInterfazAlmacEscritura);
    liberar("goGestorRed", goGestorRed);
    liberar("gcolListas", gcolListas);
    liberar("goGestorValidaciones", goGestorValidaciones);
    liberar("goGestorMensajes", goGestorMensajes);
    liberar("goProcesadorFicheros", goProcesadorFicheros);
    liberar("goGestorErrores", goGestorErrores);
}

} // namespace tolve
