// The library's managers, one of each, set by the start-up and emptied by the
// shut-down (principal.h). Every class and window of the library reaches them
// here; nothing survives from one document command to the next.
#pragma once

#include <memory>

namespace gesbas {
class clsInterfazAlmacDAO36;
}
namespace gesmen {
class clsGestorMensajes;
}
namespace gespan {
class clsGestorPantallas;
}
namespace gesodao {
class clsgestorObjetos;
}
namespace gessql {
class clsGestorConexSQL;
}
namespace gesiimg {
class ClsProcesadorImpresion;
}

namespace daqv06 {

extern std::unique_ptr<gesbas::clsInterfazAlmacDAO36> goInterfazAlmac;
extern std::unique_ptr<gesmen::clsGestorMensajes> goGestorMensajes;
extern std::unique_ptr<gespan::clsGestorPantallas> goGestorPantallas;
extern std::shared_ptr<gesodao::clsgestorObjetos> goGestorObjetos;
extern std::unique_ptr<gessql::clsGestorConexSQL> goGestorConexSQL;
extern std::shared_ptr<gesiimg::ClsProcesadorImpresion> goProcesadorImpresion;

} // namespace daqv06
