/*
 * Builds the common behaviour of the library's modal windows: fixed frame, button row, closing,
 * and loading of the screen definition. A click reaches AceptarOCancelar with its index; that runs
 * the save step inside a trap and closes the window only if it got through. Captions and bindings
 * come from the shared goGestorPantallas, and the bindings also need goGestorObjetos, so both must
 * be set before CargarPantalla can take effect.
 */
#include "documents/daqv06/ventanadocumento.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "common/b_utilidades_comun.h"
#include "documents/daqv06/documentos.h"
#include "documents/daqv06/varglobal.h"
#include "platform/core/trap.h"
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

QHBoxLayout *VentanaDocumento::CrearBotones(QPushButton *p_cmd[2], const char *p_strAceptar, const char *p_strCancelar,
                                            std::function<void(int)> p_Click)
{
    auto *fila = new QHBoxLayout;
    fila->addStretch();
    const char *titulos[2] = {p_strAceptar, p_strCancelar};
    for (int i = 0; i < 2; ++i) {
        p_cmd[i] = nombrado(new QPushButton(QString::fromUtf8(titulos[i]), this), "cmd", i);
        // A push button inside a QDialog is auto-default unless told otherwise, and Enter would
        // then click it.
        p_cmd[i]->setAutoDefault(false);
        fila->addWidget(p_cmd[i]);
        // The lambda holds its own copies of p_Click and i, since both are gone when the click
        // arrives.
        connect(p_cmd[i], &QPushButton::clicked, this, [p_Click, i] { p_Click(i); });
    }
    return fila;
}

void VentanaDocumento::AceptarOCancelar(int p_intIndice, const QString &p_strTitulo, bool &p_booAceptar,
                                        const std::function<bool()> &p_Guardar)
{
    // Stays false if p_Guardar throws, so a failed save leaves the window open with its contents.
    bool booCerrar = false;
    qv::trap(p_strTitulo, [&] {
        // Index 1 short-circuits, so Cancel never runs p_Guardar. With index 0 and p_Guardar
        // giving false, nothing closes and p_booAceptar keeps its value.
        booCerrar = p_intIndice == 1 || p_Guardar();
        if (booCerrar && p_intIndice == 0)
            p_booAceptar = true;
    });
    if (booCerrar) {
        // Set before accept or reject, because hiding the window can itself take the focus from a
        // box.
        m_booCerrado = true;
        p_booAceptar ? accept() : reject();
    }
}

void VentanaDocumento::Ajustar(int p_lngAnchoTwips, int p_lngAltoTwips)
{
    qv::ui::fitToLayout(this, p_lngAnchoTwips, p_lngAltoTwips, qv::ui::Sizing::Fixed, true);
}

void VentanaDocumento::CargarPantalla(const QString &p_strTitulo, const QString &p_strPantalla,
                                      const QString &p_strIdioma)
{
    // Two separate traps, so that a failure in the captions does not stop the bindings from being
    // set up.
    qv::trap(p_strTitulo, [&] { AplicarPantalla(this, p_strPantalla, p_strIdioma); });
    qv::trap(p_strTitulo, [&] {
        if (!goGestorPantallas || !goGestorObjetos)
            throw qv::VbError::objectNotSet();
        goGestorPantallas->InicializarInterfaz(this, *goGestorObjetos, p_strPantalla, p_strIdioma);
    });
}

void AplicarPantalla(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma)
{
    if (!goGestorPantallas)
        throw qv::VbError::objectNotSet();
    const auto *definicion = goGestorPantallas->Definiciones.find(p_strPantalla);
    // Covers both a name that is not found and an entry that holds no definition.
    if (!definicion || !*definicion)
        throw qv::VbError::invalidCall();
    (*definicion)->booInicializarPantalla(p_Form, p_strIdioma, false);
}

bool booValidarVentana(clsDocumento &p_Documento, gesodao::colObjetosMEM &p_Datos, const QString &p_strObjeto,
                       const QString &p_strIdioma, QWidget *p_Form, const QString &p_strVentana)
{
    QString strCampo;
    if (p_Documento.booValidar(*p_Datos.item(p_strObjeto), p_strIdioma, strCampo, p_strVentana))
        return true;
    // A blank property name means there is no control to go to, and the focus stays where it is.
    if (!strCampo.trimmed().isEmpty())
        goGestorPantallas->Enfocar(p_strObjeto, strCampo, p_Form, p_strVentana);
    return false;
}

} // namespace daqv06
