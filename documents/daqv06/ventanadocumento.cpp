#include "documents/daqv06/ventanadocumento.h"

#include <QKeyEvent>

#include "common/b_utilidades_comun.h"
#include "documents/daqv06/varglobal.h"
#include "platform/core/vberror.h"
#include "platform/ui/geometry.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace daqv06 {

VentanaDocumento::VentanaDocumento(const char *p_strNombre, QWidget *parent, bool p_booIntroComoTab) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(p_strNombre));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    if (p_booIntroComoTab)
        B_Utilidades_Comun::IntroComoTab(this);
}

void VentanaDocumento::keyPressEvent(QKeyEvent *event)
{
    // A dialog rejects itself on Escape; these windows are left only by
    // their buttons and the close box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void VentanaDocumento::Ajustar(int p_lngAnchoTwips, int p_lngAltoTwips)
{
    qv::ui::fitToLayout(this, p_lngAnchoTwips, p_lngAltoTwips, qv::ui::Sizing::Fixed, true);
}

void AplicarPantalla(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma)
{
    if (!goGestorPantallas)
        throw qv::VbError::objectNotSet();
    const auto *definicion = goGestorPantallas->Definiciones.find(p_strPantalla);
    if (!definicion || !*definicion)
        throw qv::VbError::invalidCall();
    (*definicion)->booInicializarPantalla(p_Form, p_strIdioma, false);
}

} // namespace daqv06
