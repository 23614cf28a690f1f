/*
 * Moves captions, values and format settings between screen text and a live control, choosing the
 * member names by the control's kind. lngIndiceFila turns a row's index text into the number
 * booAsignarControl takes, and the control found there is what the other operations work on.
 * Values travel as strings: S or N for checks and options, the ItemData number of the chosen row
 * for a combo, the text itself for text kinds and labels. No state is kept between calls, so the
 * caller passes the kind every time. A kind with no branch gets a message when captioned, read or
 * written, while InicializarControl just gives it a tooltip.
 */
#include "screens/gespan/b_controles.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gespan {

using qv::Variant;
using qv::ui::Control;

namespace {

// The comparison is exact, so callers bring the kind to trimmed capitals first; " label" as it
// stands would match nothing.
bool isOneOf(const QString &p_strTipo, std::initializer_list<const char *> p_Tipos)
{
    for (const char *tipo : p_Tipos)
        if (p_strTipo == QLatin1String(tipo))
            return true;
    return false;
}

// CUSTOM_SINO counts as text here: it is read and written through Text, though InicializarControl
// gives it only a tooltip.
bool isTextKind(const QString &p_strTipo)
{
    return isOneOf(p_strTipo, {"TEXTBOX", "CUSTOM_TEXTBOX", "CUSTOM_SINO"});
}

// Callers pass the kind as they received it, not the trimmed capitals, so the message shows the
// very text that failed to match.
void untreatableKind(const QString &p_strTipoControl, const char *p_strTitulo)
{
    qv::MsgBox(QStringLiteral("Tipo de control no tratable: '") + p_strTipoControl + u'\'', qv::vbInformation,
               QString::fromUtf8(p_strTitulo));
}

} // namespace

// "3" gives 3 and "2.5" gives 2. Empty text gives 0, which booAsignarControl takes as element 0 of
// an array; a single control needs a negative index such as "-1".
qint32 lngIndiceFila(const QString &p_strIndice)
{
    return qv::vb::roundToLong(qv::vb::Val(p_strIndice));
}

bool booAsignarControl(const qv::ui::Window &p_Form, const QString &p_strControl, qint32 p_lngIndice,
                       const QString &p_strTipoControl, Control &p_Control)
{
    // p_Control is assigned only after the lookup returns, so a failed one leaves the caller's
    // previous control in it. Check the result before using it.
    return qv::trap(QStringLiteral("Asignar control"), [&] {
        if (p_strTipoControl == QLatin1String("FORM"))
            p_Control = p_Form.self();
        else if (p_lngIndice >= 0)
            p_Control = p_Form.control(p_strControl, p_lngIndice);
        else
            p_Control = p_Form.control(p_strControl);
    });
}

void AsignarDescripcionControl(const Control &p_Control, const QString &p_TipoControl, const QString &p_strDescripcion)
{
    qv::trap(QStringLiteral("Control: Asignar Descripción"), [&] {
        const QString strTipo = qv::trimmedUpper(p_TipoControl);
        // These kinds have no caption to set and are passed over in silence; without this return
        // they would reach the message below.
        if (isTextKind(strTipo) || strTipo == QLatin1String("COMBO"))
            return;
        if (isOneOf(strTipo, {"LABEL", "CHECK", "OPTION", "FORM", "BOTON", "FRAME", "MENU"})) {
            p_Control.set(QStringLiteral("Caption"), p_strDescripcion);
            return;
        }
        qv::MsgBox(QStringLiteral("No se encuentra el tipo de control '") + p_TipoControl +
                       QStringLiteral("' del control '") + p_Control.name() + u'\'',
                   qv::vbInformation, QStringLiteral("Asignar Descripcion"));
    });
}

void RecuperarValorControl(const Control &p_Control, const QString &p_strTipoControl, QString &p_strValor)
{
    // Cleared outside the trap, so an unknown kind, a combo with no row chosen or a failed text
    // read gives empty text, never the caller's old value.
    p_strValor.clear();
    qv::trap(QStringLiteral("Control: Recuperar valor"), [&] {
        const QString strTipo = qv::trimmedUpper(p_strTipoControl);
        if (strTipo == QLatin1String("COMBO")) {
            // A ListIndex of -1 means that no row is chosen, and ItemData must not be asked for
            // it.
            const qint32 lngIndice = qv::vb::CLng(p_Control.get(QStringLiteral("ListIndex")));
            if (lngIndice > -1)
                p_strValor = qv::vb::CStr(p_Control.get(QStringLiteral("ItemData"), lngIndice));
        } else if (isTextKind(strTipo)) {
            p_strValor = qv::vb::Trim(qv::vb::CStr(p_Control.get(QStringLiteral("Text"))));
        } else if (strTipo == QLatin1String("CHECK")) {
            // Set before the control is read, so a failing read leaves "N" and not empty text.
            p_strValor = QStringLiteral("N");
            // A greyed box (2) reads as not ticked.
            if (qv::vb::CLng(p_Control.get(QStringLiteral("Value"))) == 1)
                p_strValor = QStringLiteral("S");
        } else if (strTipo == QLatin1String("OPTION")) {
            p_strValor = QStringLiteral("N");
            // Any true value counts here, whereas a check must hold exactly 1.
            if (qv::vb::CBool(p_Control.get(QStringLiteral("Value"))))
                p_strValor = QStringLiteral("S");
        } else if (strTipo == QLatin1String("LABEL")) {
            p_strValor = qv::vb::Trim(qv::vb::CStr(p_Control.get(QStringLiteral("Caption"))));
        } else {
            untreatableKind(p_strTipoControl, "Recuperar Valor");
        }
    });
}

void AsignarValorControl(const Control &p_Control, const QString &p_strTipoControl, const QString &p_strValor)
{
    qv::trap(QStringLiteral("Control: Asignar Valor"), [&] {
        const QString strTipo = qv::trimmedUpper(p_strTipoControl);
        if (strTipo == QLatin1String("COMBO")) {
            // Empty or non-numeric text leaves the combo's present choice as it is; it does not
            // clear it.
            if (!qv::vb::IsNumeric(Variant(p_strValor)) || qv::vb::Trim(p_strValor).isEmpty())
                return;
            // A number outside 16 bits fails here and selects nothing.
            const qint16 intValor = qv::vb::CInt(Variant(p_strValor));
            const qint32 lngCuenta = qv::vb::CLng(p_Control.get(QStringLiteral("ListCount")));
            for (qint32 i = 0; i < lngCuenta; ++i) {
                // The match is on the row's ItemData, not its position or shown text. With
                // ItemData 10, 20, 20 and the value "20", row 1 is chosen; the first match wins,
                // and with no match the choice stays.
                if (qv::vb::CLng(p_Control.get(QStringLiteral("ItemData"), i)) == intValor) {
                    p_Control.set(QStringLiteral("ListIndex"), i);
                    break;
                }
            }
        } else if (isTextKind(strTipo)) {
            p_Control.set(QStringLiteral("Text"), p_strValor);
        } else if (strTipo == QLatin1String("CHECK")) {
            // Only "S" ticks the box; empty or other text unticks it.
            p_Control.set(QStringLiteral("Value"), qint32(qv::trimmedUpper(p_strValor) == QLatin1String("S") ? 1 : 0));
        } else if (strTipo == QLatin1String("OPTION")) {
            // The default is the reverse of the check's: only "N" turns the option off, so empty
            // text turns it on.
            p_Control.set(QStringLiteral("Value"), qv::trimmedUpper(p_strValor) != QLatin1String("N"));
        } else if (strTipo == QLatin1String("LABEL")) {
            p_Control.set(QStringLiteral("Caption"), p_strValor);
        } else {
            untreatableKind(p_strTipoControl, "Asignar Valor");
        }
    });
}

void InicializarControl(const Control &p_Control, const QString &p_strTipoControl, const QString &p_strAlineacion,
                        const QString &p_strFormato, bool p_booSigno, bool p_booMayusculas, qint32 p_lngLongitud,
                        const QString &p_strToolTipText, qint32 p_lngDecimales, qint32 p_lngNumeroMaximoDigitos,
                        bool p_booSeparadoresMiles, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const QString &p_strOtrosCaracteres,
                        const QString &p_strProhibidos)
{
    // Each member on its own: a control that lacks one keeps the others.
    const auto poner = [&](const char *p_strMiembro, const Variant &p_varValor) {
        // The trap sits around a single write, so a failure shows its box and the next member is
        // still set.
        qv::trap(QStringLiteral("Inicializar Control"),
                 [&] { p_Control.set(QString::fromLatin1(p_strMiembro), p_varValor); });
    };
    // Compared as given, without trimming or capitals: "textbox" would get a tooltip but no length
    // or alignment.
    const bool booTexto = p_strTipoControl == QLatin1String("TEXTBOX");
    const bool booTipado = p_strTipoControl == QLatin1String("CUSTOM_TEXTBOX");
    if (booTexto)
        poner("MaxLength", p_lngLongitud);
    else if (booTipado)
        poner("lngMaxLength", p_lngLongitud);
    // "DER" gives 1 and "CEN" 2; anything else, empty included, gives 0.
    const QString strAlineacion = qv::trimmedUpper(p_strAlineacion);
    const qint16 intAlineacion = strAlineacion == QLatin1String("DER")   ? 1
                                 : strAlineacion == QLatin1String("CEN") ? 2
                                                                         : 0;
    if (booTipado) {
        poner("strFormato", p_strFormato);
        poner("booSigno", p_booSigno);
        poner("booMayusculas", p_booMayusculas);
        poner("lngDecimales", p_lngDecimales);
        poner("lngNumeroMaximoDigitos", p_lngNumeroMaximoDigitos);
        // Not in the member list the tables prepare: the box reads its number
        // as the transfer does and makes room for the separators.
        poner("booSeparadoresMiles", p_booSeparadoresMiles);
    }
    // The two user controls take the tooltip under their own member name, the other kinds under
    // ToolTipText.
    if (booTipado || p_strTipoControl == QLatin1String("CUSTOM_SINO"))
        poner("strToolTipText", p_strToolTipText);
    else
        poner("ToolTipText", p_strToolTipText);
    if (booTipado)
        poner("intAlineacion", intAlineacion);
    else if (booTexto)
        poner("Alignment", intAlineacion);
    // Written whatever the format is, so settings left from an earlier preparation of the same box
    // are replaced.
    if (booTipado) {
        poner("booCualquierCaracter", p_booCualquierCaracter);
        poner("booAlfabeticos", p_booAlfabeticos);
        poner("booDigitos", p_booDigitos);
        poner("booEspacios", p_booEspacios);
        poner("strOtrosCaracteres", p_strOtrosCaracteres);
        poner("strProhibidos", p_strProhibidos);
    }
}

} // namespace gespan
