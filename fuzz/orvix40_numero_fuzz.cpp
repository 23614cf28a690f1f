// Numbers from any text, with the usual or any decimal separators: a number
// found correct has a finite value, its parts are digits, and its value is
// what its parts write; a number too long is error 100, never an infinity.
#include <QString>

#include <cmath>

#include "fuzz/orvix40_fuzz.h"
#include "fuzz/silentboxes.h"
#include "validation/orvix40/clsvalnumero.h"

using namespace orvix40_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const Entrada e = entrada(data, size);
    orvix40::clsValNumero v;
    if (e.opciones & 1)
        v.setStrSeparadores_Decimales_Validos(QString());
    v.setStrValor(e.texto);
    const qint16 error = v.intError();
    comprobar(error == 0 || error == 1 || error == 2 || error == 3 || error == 100, "error numbers", e.texto);
    if (!v.booVal_Correcto())
        return 0;
    comprobar(std::isfinite(v.dblValor_Numerico()), "a finite value", e.texto);
    comprobar(soloDigitos(v.strValor_Entero()) && soloDigitos(v.strValor_Decimal()), "digits", e.texto);
    comprobar(v.intNum_Decimales() == v.strValor_Decimal().size(), "decimal count", e.texto);
    // The value as the parts write it, read by the C library.
    const QString escrito = (v.booNegativo() ? QStringLiteral("-") : QString()) +
                            (v.strValor_Entero().isEmpty() ? QStringLiteral("0") : v.strValor_Entero()) +
                            QStringLiteral(".") + v.strValor_Decimal() + QStringLiteral("0");
    const double leido = std::strtod(escrito.toLatin1().constData(), nullptr);
    comprobar(std::fabs(leido - v.dblValor_Numerico()) <= 1e-9 * std::fmax(1.0, std::fabs(leido)), "the value",
              e.texto);
    const QString miles = v.strEntero_con_miles();
    comprobar(QString(miles).remove(u'.') == v.strValor_Entero(), "thousands grouping keeps the digits", e.texto);
    return 0;
}
