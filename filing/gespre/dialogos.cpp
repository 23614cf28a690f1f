// The job's dialogs and error tree: made with the job, shown for the main
// program's filing run, released by Cerrar.
#include "filing/gespre/clsgespresentacion.h"

namespace gespre {

void LiberarDialogo::operator()(F_IMPRESORA *) const {}
void LiberarDialogo::operator()(F_AVANCE *) const {}
void LiberarDialogo::operator()(F_AVISOFORMAPAGO *) const {}
void LiberarDialogo::operator()(F_CAMBIARFP *) const {}
void LiberarDialogo::operator()(clsArbolErrores *) const {}

void clsGesPresentacion::CrearDialogos() {}

void clsGesPresentacion::AsignarModeloArbol() {}

void clsGesPresentacion::MostrarFormularioAvance() {}

void clsGesPresentacion::MostrarFormularioImpresion() {}

void clsGesPresentacion::MostrarFormularioAvisoCartaPago(QWidget *) {}

void clsGesPresentacion::MostrarFormularioCambiarFP() {}

} // namespace gespre
