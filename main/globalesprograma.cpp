// The global managers handed to the taxpayer and return classes.
#include "main/globalesprograma.h"

#include "data/geserr/clsgestorerrores.h"
#include "platform/core/vberror.h"

namespace tolve {

// Binds the global managers by reference into one Globales set. The constructor dereferences the
// pointers unchecked, so crearGlobales tests all of them before building it.
GlobalesPrograma::GlobalesPrograma()
    : procedimientos(*goGestorMensajes, goGestorErrores, *goInterfazAlmacEscritura),
      globales{*goGestorObjetos,      *goGestorConexSQL, *goInterfazAlmacEscritura,
               *goGestorValidaciones, *goGestorErrores,  *goProcesadorFicheros,
               *gcolListas,           procedimientos}
{
}

std::unique_ptr<GlobalesPrograma> crearGlobales()
{
    // goGestorMensajes is tested too: it is no member of Globales, but procedimientos is built on
    // it.
    if (!goGestorObjetos || !goGestorConexSQL || !goInterfazAlmacEscritura || !goGestorValidaciones ||
        !goGestorErrores || !goProcesadorFicheros || !gcolListas || !goGestorMensajes)
        throw qv::VbError::objectNotSet();
    return std::make_unique<GlobalesPrograma>();
}

} // namespace tolve
