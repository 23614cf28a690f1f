// The installment calculation of a return. Every statement is a step of its
// own that traps its failure ("Calcular") and lets the next one run: a read
// the object manager refuses leaves the working value as it was, a sum that
// overflows leaves it as it was before the sum, and that value flows on.
// Only the percentage rounds; sums and differences are exact.
#include "main/clsdeclaracion.h"

#include "data/gesodao/clsgestorobjetos.h"
#include "main/porcentaje.h"
#include "platform/core/trap.h"

#include <limits>

namespace tolve {

using qv::Currency;

Currency clsDeclaracion::AplicarPorcentaje(Currency p_curImporte, Currency p_curPorcentaje)
{
    Currency curResultado;
    if (!qv::trap(QStringLiteral("Aplicar Porcentaje"),
                  [&] { curResultado = curAplicarPorcentaje(p_curImporte, p_curPorcentaje); }))
        return Currency();
    return curResultado;
}

void clsDeclaracion::CALCULAR(gesodao::ObjetoMEM &p_Datos)
{
    gesodao::clsgestorObjetos &objetos = g.goGestorObjetos;
    const QString O = QStringLiteral("DEC847");
    auto paso = [](auto &&p_Paso) { qv::trap(QStringLiteral("Calcular"), p_Paso); };
    auto leer = [&](const char *p_strPropiedad, auto &p_Variable) {
        paso([&] { objetos.RecuperarValor(O, QString::fromLatin1(p_strPropiedad), p_Variable, p_Datos); });
    };
    auto escribir = [&](const char *p_strPropiedad, auto &&p_Valor) {
        paso([&] { objetos.AsignarValor(O, QString::fromLatin1(p_strPropiedad), qv::Variant(p_Valor()), p_Datos); });
    };

    Currency A, B, T;
    qint32 Y = 0;

    // A group with withholdings: its installment amount and its quota.
    auto grupoConRetencion = [&](const char *p_strRendimiento, const char *p_strPorcentaje, const char *p_strImporte,
                                 const char *p_strRetencion, const char *p_strCuota) {
        leer(p_strRendimiento, A);
        leer(p_strPorcentaje, B);
        paso([&] { A = AplicarPorcentaje(A, B); });
        escribir(p_strImporte, [&] { return A; });
        leer(p_strRetencion, B);
        escribir(p_strCuota, [&] { return A - B; });
    };
    auto grupoSinRetencion = [&](const char *p_strRendimiento, const char *p_strPorcentaje, const char *p_strImporte) {
        leer(p_strRendimiento, A);
        leer(p_strPorcentaje, B);
        paso([&] { A = AplicarPorcentaje(A, B); });
        escribir(p_strImporte, [&] { return A; });
    };

    grupoConRetencion("GP1_RENDIMIENTO", "GP1_PORCENTAJE", "GP1_IMPORTE_PF", "GP1_RETENCION", "GP1_CUOTA");
    paso([&] { Y = 0; });
    // The reference year follows the installment amount and the withholding,
    // not the earnings: earnings at 0 % and no withholding give no year.
    paso([&] {
        if (!A.isZero() || !B.isZero()) {
            qint32 lngEjercicio = 0;
            objetos.RecuperarValor(O, QStringLiteral("EJERCICIO"), lngEjercicio, p_Datos);
            if (lngEjercicio < std::numeric_limits<qint32>::min() + 2)
                throw qv::VbError::overflow();
            Y = lngEjercicio - 2;
        }
    });
    escribir("GP1_ANIO", [&] { return Y; });

    grupoConRetencion("GP2_RENDIMIENTO", "GP2_PORCENTAJE", "GP2_IMPORTE_PF", "GP2_RETENCION", "GP2_CUOTA");
    grupoSinRetencion("GP4_RENDIMIENTO", "GP4_PORCENTAJE", "GP4_IMPORTE_PF");
    grupoConRetencion("GP5_RENDIMIENTO", "GP5_PORCENTAJE", "GP5_IMPORTE_PF", "GP5_RETENCION", "GP5_CUOTA");
    grupoConRetencion("GP7_RENDIMIENTO", "GP7_PORCENTAJE", "GP7_IMPORTE_PF", "GP7_RETENCION", "GP7_CUOTA");
    grupoSinRetencion("GP8_RENDIMIENTO", "GP8_PORCENTAJE", "GP8_IMPORTE_PF");

    // The total of the groups, read back from the object in this order.
    bool booPrimero = true;
    for (const char *strResultado :
         {"GP1_CUOTA", "GP2_CUOTA", "GP4_IMPORTE_PF", "GP5_CUOTA", "GP7_CUOTA", "GP8_IMPORTE_PF"}) {
        Currency C;
        leer(strResultado, C);
        paso([&] { T = booPrimero ? C : T + C; });
        booPrimero = false;
    }
    escribir("GP9_IMPORTE_PF", [&] { return T; });

    leer("GP9_DEDUCCION", B);
    paso([&] { T = T - B; });
    escribir("GP9_DIFERENCIA", [&] { return T; });

    leer("GP10_DEMORA", B);
    paso([&] { T = T + B; });
    leer("GP10_RECARGO", B);
    paso([&] { T = T + B; });
    paso([&] {
        if (T < Currency())
            T = Currency();
    });
    escribir("GP10_TOTAL", [&] { return T; });

    escribir("DEUDA", [] { return QStringLiteral("N"); });
    escribir("APLAZAMIENTO", [] { return QStringLiteral("N"); });
}

} // namespace tolve
