// Amounts between their data base text ("-1234.5"), a Currency value and
// the screen text of the returns list ("-1.234,50"; zero is the empty text).
// Separators are fixed, never the workstation's. Only strCurrencyBAS_PAN is
// used from outside; the rest serve its chain. Each procedure shows its own
// failure, titled with the module's name and its own, and goes on.
#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace gespre::QLM_FOR {

// Decimals by currency code: "E" 2; "P" and any other 0 when building an
// amount, and in screen text "P" 0, any other 2.
QString strCurrencyBAS_PAN(const QString &p_strValor, const QString &p_strMoneda);
qv::Currency curBAS_VAL(const QString &p_strValor, const QString &p_strMoneda);
QString strCurrencyVAL_BAS(qv::Currency p_curValor, const QString &p_strMoneda);
QString strCurrencyVAL_PAN(qv::Currency p_curValor, const QString &p_strMoneda);
QString StrValorPantalla(const QString &p_strSigno, const QString &p_strParteEntera, const QString &p_strParteDecimal,
                         qint16 p_intDecimales, bool p_booSeparadoresMiles);
// Any number text to its data base form: the last character that is no
// digit is the decimal mark, every other non-digit goes.
QString strFormalizarValorBaseDatos(const QString &p_strValor);
void voidTrocearNumero(const QString &p_strValor, QString &p_strSigno, QString &p_strParteEntera,
                       QString &p_strParteDecimal, const QString &p_strSeparadorDecimal);
// Rounded half away from zero by the first dropped digit.
qv::Currency curCrearCurrency(const QString &p_strSigno, const QString &p_strParteEntera,
                              const QString &p_strParteDecimal, const QString &p_strMoneda);
QString strRedondearDecimales(const QString &p_strDecimales, qint16 p_intDecimales);
double lngPotencia(qint32 p_lngBase, qint16 p_intExponente);
QString strEliminarCaracteresNoNumericos(const QString &p_strValor);
QString strEliminarCerosIzquierda(const QString &p_strValor);
QString strEliminarCerosDerecha(const QString &p_strValor);
QString strIncorporarSeparadoresDeMiles(const QString &p_strValor, const QString &p_strSeparador);
QString strCeroSiVacio(const QString &p_strValor);

} // namespace gespre::QLM_FOR
