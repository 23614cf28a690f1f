// The job's dialogs and error tree: made with the job, shown for the main
// program's filing run, released by Cerrar.
#include "filing/gespre/clsarbolerrores.h"
#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/f_avance.h"
#include "filing/gespre/f_formapago.h"
#include "filing/gespre/f_impresora.h"
#include "platform/core/trap.h"

#include <QWidget>

namespace gespre {

// The header only forward-declares these classes, so the deletes stand here, where the included
// headers let the compiler see the destructors.
void LiberarDialogo::operator()(F_IMPRESORA *p) const
{
    delete p;
}
void LiberarDialogo::operator()(F_AVANCE *p) const
{
    delete p;
}
void LiberarDialogo::operator()(F_AVISOFORMAPAGO *p) const
{
    delete p;
}
void LiberarDialogo::operator()(F_CAMBIARFP *p) const
{
    delete p;
}
void LiberarDialogo::operator()(clsArbolErrores *p) const
{
    delete p;
}

// Each reset deletes whatever the pointer held, so a second call would leave dangling pointers in
// code that kept the old dialogs.
void clsGesPresentacion::CrearDialogos()
{
    frmImpresora.reset(new F_IMPRESORA);
    frmAvance.reset(new F_AVANCE);
    frmAvisoCartaPago.reset(new F_AVISOFORMAPAGO);
    frmCambiarFP.reset(new F_CAMBIARFP);
    objArbolErrores.reset(new clsArbolErrores);
}

void clsGesPresentacion::AsignarModeloArbol()
{
    if (objArbolErrores)
        objArbolErrores->setStrModelo(strModelo);
}

void clsGesPresentacion::MostrarFormularioAvance()
{
    qv::trapSilently([&] {
        // Without a message manager the texts are empty and the progress window is still shown.
        const auto mensaje = [&](const char *p_strCodigo) {
            return objGestorMensajes ? objGestorMensajes->strMensaje(QString::fromLatin1(p_strCodigo)) : QString();
        };
        frmAvance->setStrTitulo(mensaje("M_TRANSMISION"));
        frmAvance->setStrCancelar(mensaje("M_CANCELAR"));
        frmAvance->Mostrar();
    });
}

void clsGesPresentacion::MostrarFormularioImpresion()
{
    qv::trapSilently([&] { frmImpresora->exec(); });
}

void clsGesPresentacion::MostrarFormularioAvisoCartaPago(QWidget *p_Formulario)
{
    // Hiding the caller, running the notice and showing the caller again are trapped one by one,
    // so a failure in the first two still leads to the window coming back. exec returns when the
    // notice closes, which is why the last step can follow it directly.
    qv::trapSilently([&] {
        if (p_Formulario)
            p_Formulario->setVisible(false);
    });
    qv::trapSilently([&] { frmAvisoCartaPago->exec(); });
    qv::trapSilently([&] {
        if (p_Formulario)
            p_Formulario->setVisible(true);
    });
}

void clsGesPresentacion::MostrarFormularioCambiarFP()
{
    qv::trapSilently([&] { frmCambiarFP->exec(); });
}

} // namespace gespre
