// The captions of a screen of the reference data base on one of the shell's
// windows, in the language: the screen manager's definition of that screen
// applied to the window.
#pragma once

#include <QString>

class QWidget;

namespace tolve {

// Fails (91) before the screen manager exists and (5) for a screen without
// definitions, so the caller's trap shows why; the window then keeps its
// design captions.
void AplicarPantalla(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma, bool p_booCentrar);

} // namespace tolve
