// Any bytes as an XRP file: the scan reads what a plain reading of the same
// bytes reads (fields, values, attributes, each field found by its name in
// small letters, and the log), every field read has an upper-case name
// without blanks or double quotes, a value without line breaks, tabs,
// quotes or apostrophes, and there are no more fields than field ends in
// the file.
#include <QFile>

#include <cstdint>

#include "fuzz/check.h"
#include "fuzz/silentboxes.h"
#include "platform/testing/fixtures.h"
#include "printing/gesiimg/clsparserxml.h"
#include "printing/gesiimg/tests/xrpreferencia.h"

using namespace gesiimg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    static qv::testing::TempFolder carpeta;
    static const bool log = [] {
        EstablecerLogActivo(true);
        return true;
    }();
    (void)log;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString fichero = carpeta.write(QStringLiteral("f.xrp"), bytes);
    LogKWE errores;
    const auto campos = clsParserXML().colObtenerDatosXRP(fichero, errores);
    check(campos != nullptr, "a readable file that does not scan");
    LogKWE erroresPlanos;
    const auto planos = testing::leerReferencia(bytes, erroresPlanos);
    check(testing::plana(*campos) == testing::plana(planos), "fields other than the plain reading's");
    check(testing::lineas(errores) == testing::lineas(erroresPlanos), "a log other than the plain reading's");
    for (const testing::referencia::Campo &c : planos) {
        const auto hallado = campos->find(c.NOMBRE.toLower());
        check(hallado && hallado->NOMBRE == c.NOMBRE, "a field not found by its name in small letters");
    }
    // The scan drops NUL, tab, CR and LF before it looks for a tag.
    QByteArray limpio = bytes;
    limpio.removeIf([](char c) { return c == 0 || c == 9 || c == 10 || c == 13; });
    check(campos->count() <= limpio.toUpper().count("</FIELD>"), "more fields than field ends");
    for (const CampoXRP &c : *campos) {
        const QString nombre = c.NOMBRE.toString();
        check(!nombre.isEmpty() && nombre == nombre.toUpper() && !nombre.contains(u' ') && !nombre.startsWith(u'"'),
              "a field name as no scan gives");
        for (const QChar ch : c.VALOR)
            check(ch != u'\n' && ch != u'\r' && ch != u'\t' && ch != u'\'' && ch != u'"' && ch != QChar(0),
                  "a value holding what the scan removes");
    }
    return 0;
}
