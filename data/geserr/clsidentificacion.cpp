// Key values by field name, with a box for a taken or a missing name.
#include "data/geserr/clsidentificacion.h"

#include "common/qlm_col.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace geserr {

// The result turns true only after the add, so a taken name and a failure inside the trap both
// give false. A taken name keeps its first value: after "dni" with "1", adding " DNI " with "2" is
// refused.
bool clsIdentificacion::booAgregarClave(const QString &p_strCampo, const QString &p_strValorCampo)
{
    const QString strTitulo = QStringLiteral("Agregar Clave");
    bool booResultado = false;
    qv::trap(strTitulo, [&] {
        const QString strCampo = qv::trimmedUpper(p_strCampo);
        const QString strValor = qv::trimmedUpper(p_strValorCampo);
        if (QLM_COL::booExisteClave(strCampo, colClaves)) {
            qv::MsgBox(QStringLiteral("La clave ") + strCampo + QStringLiteral(" ya existe en la lista de claves"),
                       qv::vbInformation, strTitulo);
            return;
        }
        // The value goes first and the key second. Both are QString, so swapped arguments would
        // still compile.
        colClaves.add(strValor, strCampo);
        booResultado = true;
    });
    return booResultado;
}

QString clsIdentificacion::strValorClave(const QString &p_strCampo) const
{
    const QString strTitulo = QStringLiteral("Valor Clave");
    QString strResultado;
    qv::trap(strTitulo, [&] {
        const QString strCampo = qv::trimmedUpper(p_strCampo);
        // find gives a null pointer for a missing name. A key stored with an empty value also
        // returns the empty text, but without a box, so the return value alone does not tell the
        // two cases apart.
        if (const QString *strValor = colClaves.find(strCampo))
            strResultado = *strValor;
        else
            qv::MsgBox(QStringLiteral("La clave ") + strCampo + QStringLiteral(" no existe en la lista de claves"),
                       qv::vbInformation, strTitulo);
    });
    return strResultado;
}

} // namespace geserr
