// The questions of the search for last year's data base.
#include "main/qlm_bas.h"

#include "main/aplicacion.h"
#include "platform/core/msgbox.h"

namespace tolve::QLM_BAS {

// Compares with vbYes, so every answer other than Yes means that no search is wanted.
bool booPreguntarRecuperarAnterior()
{
    return qv::MsgBox(QStringLiteral("No se ha encontrado la instalación del programa del ejercicio anterior.\n"
                                     "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?"),
                      qv::vbYesNo | qv::vbQuestion, strTituloPrograma()) == qv::vbYes;
}

// Informs and gives nothing back, so what follows a wrong choice is up to the caller. Its title is
// a fixed text, not strTituloPrograma.
void AvisoBdNoCorresponde()
{
    qv::MsgBox(QStringLiteral("La base de datos escogida no corresponde al programa del ejercicio anterior"),
               qv::vbInformation, QStringLiteral("Velmorako Dalm Korrseta"));
}

} // namespace tolve::QLM_BAS
