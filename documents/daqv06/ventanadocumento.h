// What every window of the library shares: its controls named and indexed as
// the screen tables bind them, Escape that does nothing (no window of the
// library is left by it), Enter as Tab where the window asks for it, and the
// captions of its screen definition in the language.
#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

#include <functional>

#include "data/gesodao/objetomem.h"
#include "platform/ui/control.h"

class QPushButton;
class QHBoxLayout;

namespace daqv06 {

// A control named as its screen binds it, an element of a control array by
// its index (-1 for a single control).
template <class W> W *nombrado(W *p_w, const char *p_strNombre, int p_intIndice)
{
    p_w->setObjectName(QString::fromLatin1(p_strNombre));
    if (p_intIndice >= 0)
        p_w->setProperty(qv::ui::kIndexProperty, p_intIndice);
    return p_w;
}

class VentanaDocumento : public QDialog
{
public:
    // A fixed dialog without minimise and maximise buttons; with
    // p_booIntroComoTab, Enter anywhere in it moves to the next control.
    VentanaDocumento(const char *p_strNombre, QWidget *parent, bool p_booIntroComoTab);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The Accept and Cancel buttons cmd(0) and cmd(1), neither of them the
    // default, with their design captions, each click going to p_Click with
    // its index; a row that stands them on the right.
    QHBoxLayout *CrearBotones(QPushButton *p_cmd[2], const char *p_strAceptar, const char *p_strCancelar,
                              std::function<void(int)> p_Click);
    // A click of cmd(p_intIndice) under the title: Cancel (1) closes the
    // window; Accept (0) closes it only when p_Guardar gives True (it has
    // built, validated and stored the window's part), and then sets
    // p_booAceptar.
    void AceptarOCancelar(int p_intIndice, const QString &p_strTitulo, bool &p_booAceptar,
                          const std::function<bool()> &p_Guardar);

    // Set once the window is being closed: leaving a box then moves nothing.
    bool m_booCerrado = false;
    // The captions and then the bindings of the screen definition in the
    // language, each under its own trap with the title.
    void CargarPantalla(const QString &p_strTitulo, const QString &p_strPantalla, const QString &p_strIdioma);

    // Sizes the window to its layout (at least the twips given, fixed) and
    // centres it.
    void Ajustar(int p_lngAnchoTwips, int p_lngAltoTwips);
};

// The captions of the screen definition named on the window in the language,
// not centred. Fails (91) before the screen manager exists and (5) for a
// screen without definitions, so the caller's trap shows why; the window
// then keeps its design captions.
void AplicarPantalla(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma);

class clsDocumento;

// The window's object validated by the document class under the window's
// name; when it fails, the control bound to the property given back takes
// the focus (the document class has shown the finding).
bool booValidarVentana(clsDocumento &p_Documento, gesodao::colObjetosMEM &p_Datos, const QString &p_strObjeto,
                       const QString &p_strIdioma, QWidget *p_Form, const QString &p_strVentana);

} // namespace daqv06
