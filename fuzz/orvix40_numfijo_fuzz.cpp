// Fixed numbers from any text, with and without completion: a number found
// correct ends with the letter computed here from its seven digits and the
// province's code.
#include <QString>

#include "fuzz/orvix40_fuzz.h"
#include "fuzz/silentboxes.h"
#include "validation/orvix40/ajustes.h"
#include "validation/orvix40/clsvalnumfijo.h"

using namespace orvix40_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    static const QString provincia = orvix40::ajustes::strCodigoProvinciaNumFijo();
    const Entrada e = entrada(data, size);
    orvix40::clsValNumFijo v;
    v.setBooAutoFormato(e.opciones & 1);
    v.setStrValor(e.texto);
    if (!v.booValCorrecto())
        return 0;
    const QString valor = v.strValor();
    const qsizetype desde = esDigito(valor[0]) ? 0 : 1;
    comprobar(valor.size() == desde + 8, "length", e.texto);
    const QString cifras = QStringLiteral("10") + provincia + valor.mid(desde, 7);
    comprobar(soloDigitos(cifras), "seven digits", e.texto);
    int impares = 0, pares = 0;
    for (int i = 0; i < 11; ++i)
        (i % 2 == 0 ? impares : pares) += cifras[i].unicode() - u'0';
    comprobar(valor.back() == QStringLiteral("ABCDEFGHYJKLMNXPQRSTUVW")[(100 * impares + pares) % 23], "control letter",
              e.texto);
    return 0;
}
