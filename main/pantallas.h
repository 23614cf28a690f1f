// The captions of a screen of the reference data base on one of the shell's
// windows, in the language: the screen manager's definition of that screen
// applied to the window.
#pragma once

#include <QString>

class QWidget;

namespace gesodao {
class clsgestorObjetos;
}

namespace tolve {

// Fails (91) before the screen manager exists and (5) for a screen without
// definitions, so the caller's trap shows why; the window then keeps its
// design captions.
void AplicarPantalla(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma, bool p_booCentrar);

// An entry window's screen and then its interface (the boxes bound to the
// objects' properties), each failure shown under p_strTitulo on its own so
// the other still runs.
void CargarInterfaz(QWidget *p_Form, gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strPantalla,
                    const QString &p_strIdioma, const QString &p_strTitulo);

} // namespace tolve
