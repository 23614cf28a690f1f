// Bank accounts from any text, cut into its four parts at "|" (or, without
// one, at the widths of the parts): an account is valid only with four,
// four, two and ten digits, a non-zero entity and account, and the control
// digits computed here with the weights as powers of two modulo 11.
#include <QString>
#include <QStringList>

#include "fuzz/orvix40_fuzz.h"
#include "fuzz/silentboxes.h"
#include "validation/orvix40/clsvalbanco.h"

using namespace orvix40_fuzz;

namespace {

QChar digito(QStringView cifras)
{
    int suma = 0;
    for (qsizetype i = 0; i < cifras.size(); ++i)
        suma += (cifras[i].unicode() - u'0') * ((1 << i) % 11);
    const int r = suma % 11;
    return QChar(u'0' + (r < 2 ? r : 11 - r));
}

bool ceros(QStringView texto)
{
    return texto.count(u'0') == texto.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const Entrada e = entrada(data, size);
    QStringList partes = e.texto.split(u'|');
    if (partes.size() < 4)
        partes = {e.texto.mid(0, 4), e.texto.mid(4, 4), e.texto.mid(8, 2), e.texto.mid(10)};
    orvix40::clsValBanco v;
    v.setStrEntidad(partes[0]);
    v.setStrSucursal(partes[1]);
    v.setStrDC(partes[2]);
    v.setStrCuenta(partes[3]);
    if (!v.booValidar())
        return 0;
    const QString entidad = v.strEntidad(), sucursal = v.strSucursal(), dc = v.strDC(), cuenta = v.strCuenta();
    comprobar(entidad.size() == 4 && sucursal.size() == 4 && dc.size() == 2 && cuenta.size() == 10, "widths", e.texto);
    comprobar(soloDigitos(entidad + sucursal + dc + cuenta), "digits only", e.texto);
    comprobar(!ceros(entidad) && !ceros(cuenta), "a zero entity or account", e.texto);
    const QString oficina = QStringLiteral("00") + entidad + sucursal;
    comprobar(dc[0] == digito(oficina) && dc[1] == digito(cuenta), "control digits", e.texto);
    return 0;
}
