/*
 * Defines both abstract classes' virtual destructors outside the header.
 */
#include "filing/gespre/presentacion.h"

namespace gespre {

ClsPresentacion::~ClsPresentacion() = default;
ClsObjGrabarDatosBanco::~ClsObjGrabarDatosBanco() = default;

} // namespace gespre
