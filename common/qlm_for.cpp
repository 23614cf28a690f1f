/*
 * Makes one pass over a trimmed copy of the number text, once the character that counts as its
 * decimal mark has been settled.
 */
#include "common/qlm_for.h"

#include "platform/core/digits.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace QLM_FOR {

void voidTrocearNumero(const QString &p_strNumero, QString &p_strSigno, QString &p_strParteEntera,
                       QString &p_strParteDecimal)
{
    // The outputs may be the caller's input variable.
    const QString strNumero = qv::vb::Trim(p_strNumero);
    p_strSigno.clear();
    p_strParteEntera.clear();
    p_strParteDecimal.clear();
    qv::trap(QStringLiteral("Funciones generales de conversión de formatos:voidTrocearNumero"), [&] {
        if (strNumero.isEmpty())
            return;
        // "1.234,5" takes the comma and gives 1234 and 5; "1.5" takes the point; "1.234.567" falls
        // back to a comma it does not contain, so all its digits stay in the integer part.
        const QChar marca = strNumero.contains(u',') ? u',' : strNumero.count(u'.') == 1 ? u'.' : u',';
        if (strNumero[0] == u'+' || strNumero[0] == u'-')
            p_strSigno = strNumero.left(1);
        bool booDecimales = false;
        for (QChar c : strNumero) {
            if (qv::isAsciiDigit(c))
                (booDecimales ? p_strParteDecimal : p_strParteEntera) += c;
            else if (c == marca && !booDecimales)
                booDecimales = true;
        }
    });
}

} // namespace QLM_FOR
