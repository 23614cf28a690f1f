/*
 * Sets the font on the process's printer step by step and then prints the line, whose failure
 * alone reaches the caller.
 */
#include "common/qlm_imp.h"

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/printer/printer.h"

namespace QLM_IMP {

std::optional<qv::VbError> ImprimirCadena(bool p_booNegrita, const QString &p_strCadena, qint32 &p_lngTama)
{
    qv::printer::Printer &prn = qv::printer::processPrinter();
    // Every step is tried on its own, as the listings print on whatever the
    // printer takes.
    qv::trapSilently([&] { prn.setScaleMode(qv::printer::vbTwips); });
    qv::trapSilently([&] { prn.setFontTransparent(true); });
    qv::trapSilently([&] { prn.setFontName(QStringLiteral("Courier new")); });
    qv::trapSilently([&] { prn.setFontSize(p_lngTama); });
    qv::trapSilently([&] { prn.setFontBold(p_booNegrita); });
    qv::trapSilently([&] {
        // The name is read back to learn which font the printer really took. The prefix test also
        // accepts a longer name that begins with Courier New.
        if (!qv::trimmedUpper(prn.fontName()).startsWith(QLatin1String("COURIER NEW"))) {
            prn.setFontSize(p_lngTama);
            prn.setFontName(QStringLiteral("Courier"));
            prn.setFontBold(p_booNegrita);
        }
    });
    // Failures of the settings above are not reported; only this call decides the result.
    return qv::attempt([&] { prn.printLine(p_strCadena); });
}

} // namespace QLM_IMP
