// The text helpers on any text: splitting a line gives parts that join back
// into it, splitting into a collection gives trimmed parts without the
// separator, and a substitution replaces each occurrence found in one pass,
// never the text it inserted. The options byte picks the separator (the
// first zero to three characters of the text), what is sought and its
// replacement, the letter case and the count.
#include <QString>
#include <QStringList>

#include "fuzz/orvix40_fuzz.h"
#include "fuzz/silentboxes.h"
#include "validation/orvix40/general.h"

using namespace orvix40_fuzz;
using orvix40::General;

namespace {

const char *const kBuscados[] = {"'", "a", "ab", "X"};
const char *const kNuevos[] = {"''", "", "aXa", "-"};
const qint16 kVeces[] = {0, 1, 3, -1};

// Occurrences found left to right, each after the one before, up to the
// count (none for a negative one).
qsizetype ocurrencias(const QString &donde, const QString &buscado, Qt::CaseSensitivity cs, qint16 veces)
{
    qsizetype n = 0;
    for (qsizetype i = donde.indexOf(buscado, 0, cs); i >= 0 && (veces < 0 || n < veces);
         i = donde.indexOf(buscado, i + buscado.size(), cs))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const Entrada e = entrada(data, size);
    const QString &linea = e.texto;
    const QString separador = linea.left(e.opciones & 3);

    QStringList partes;
    const qint32 n = General::intTrocear(linea, separador, partes);
    comprobar(n == (linea.isEmpty() ? 0 : partes.size()) && !partes.isEmpty(), "part count", linea);
    if (!linea.isEmpty()) {
        const QString unidas = partes.join(separador);
        comprobar(unidas == linea || (!separador.isEmpty() && unidas + separador == linea), "parts join back", linea);
    }

    // A part that cannot be added under its key keeps its text and grows;
    // over a megabyte that is the test's (largos_test.cpp).
    qv::Collection col;
    const QString uno = separador.left(1);
    const bool claves = linea.size() & 2;
    General::booDescomponerCadena(linea, col, uno, linea.size() & 1, claves);
    for (const qv::Variant &parte : col) {
        const QString p = parte.asString();
        comprobar(!p.startsWith(u' ') && !p.endsWith(u' '), "trimmed parts", linea);
        comprobar(uno.isEmpty() || !p.contains(uno[0]), "no separator in a part", linea);
    }
    // Counted in the text as read: NUL, tab, LF, CR and ESC read as blanks,
    // so they separate where the separator is a blank.
    QString leida = linea;
    for (QChar &c : leida)
        if (c == u'\0' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\x1b')
            c = u' ';
    comprobar(col.count() <= (uno.isEmpty() ? 1 : leida.count(uno) + 1), "no more parts than separators", linea);

    const QString buscado = QString::fromLatin1(kBuscados[(e.opciones >> 2) & 3]);
    const QString nuevo = QString::fromLatin1(kNuevos[((e.opciones >> 2) + ((e.opciones >> 4) & 1)) & 3]);
    const Qt::CaseSensitivity cs = (e.opciones & 32) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qint16 veces = kVeces[e.opciones >> 6];
    const QString resultado = General::strSustituirString(linea, buscado, nuevo, cs == Qt::CaseSensitive, veces);
    if (linea.isEmpty()) {
        comprobar(resultado.isEmpty(), "empty text", linea);
    } else {
        const qsizetype k = veces == 0 ? 0 : ocurrencias(linea, buscado, cs, veces);
        comprobar(resultado.size() == linea.size() + k * (nuevo.size() - buscado.size()), "one pass", linea);
    }
    return 0;
}
