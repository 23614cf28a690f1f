// Any bytes as an XRP file: every field read has an upper-case name without
// blanks or double quotes, a value without line breaks, tabs, quotes or
// apostrophes, and there are no more fields than field ends in the file.
#include <QFile>

#include <cstdint>

#include "fuzz/check.h"
#include "fuzz/silentboxes.h"
#include "platform/testing/fixtures.h"
#include "printing/gesiimg/clsparserxml.h"

using namespace gesiimg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    static qv::testing::TempFolder carpeta;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString fichero = carpeta.write(QStringLiteral("f.xrp"), bytes);
    LogKWE errores;
    const auto campos = clsParserXML().colObtenerDatosXRP(fichero, errores);
    check(campos != nullptr, "a readable file that does not scan");
    // The scan drops NUL, tab, CR and LF before it looks for a tag.
    QByteArray limpio = bytes;
    limpio.removeIf([](char c) { return c == 0 || c == 9 || c == 10 || c == 13; });
    check(campos->count() <= limpio.toUpper().count("</FIELD>"), "more fields than field ends");
    for (const CampoXRP &c : *campos) {
        check(!c.NOMBRE.isEmpty() && c.NOMBRE == c.NOMBRE.toUpper() && !c.NOMBRE.contains(u' ') &&
                  !c.NOMBRE.startsWith(u'"'),
              "a field name as no scan gives");
        for (const QChar ch : c.VALOR)
            check(ch != u'\n' && ch != u'\r' && ch != u'\t' && ch != u'\'' && ch != u'"' && ch != QChar(0),
                  "a value holding what the scan removes");
    }
    return 0;
}
