/*
 * Centres a window when asked, then walks one screen's caption rows in the order read, finding
 * each row's control and writing on it the caption of the chosen language.
 */
#include "screens/gespan/clsdefinicionpantalla.h"

#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"
#include "screens/gespan/b_controles.h"

namespace gespan {

bool clsDefinicionPantalla::booInicializarPantalla(QWidget *p_Form, const QString &p_strIdioma, bool p_booCentrar)
{
    const QString strTitulo = QStringLiteral("Inicializar Pantalla");
    bool booCorrecto = true;
    const qv::ui::Window ventana(p_Form);
    if (p_booCentrar) {
        booCorrecto = qv::trap(strTitulo, [&] {
            const qv::ui::Control form = ventana.self();
            form.setLeft(qv::vb::roundToLong((qv::ui::screenWidth() - form.width()) / 2.0));
            form.setTop(qv::vb::roundToLong((qv::ui::screenHeight() - form.height()) / 2.0));
        });
    }
    const bool booVasco = p_strIdioma == QLatin1String("E");
    for (const RegistroBAS &fila : Controles) {
        // One trap per row, and &= still runs it after an earlier failure where && would not: a
        // bad row lowers the result and the rows after it still get their captions.
        booCorrecto &= qv::trap(strTitulo, [&] {
            const QString &strTipo = fila.item(6);
            qv::ui::Control control;
            if (booAsignarControl(ventana, fila.item(2), lngIndiceFila(fila.item(3)), strTipo, control))
                AsignarDescripcionControl(control, strTipo, fila.item(booVasco ? 5 : 4));
        });
    }
    return booCorrecto;
}

} // namespace gespan
