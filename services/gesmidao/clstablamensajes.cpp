// The loaded messages; lookups never reach the data base.
#include "services/gesmidao/clstablamensajes.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"

namespace gesmidao {

QString strClaveMensaje(const QString &p_strTipo, const QString &p_strCodigo)
{
    // Loading and lookup both build their key here, so type " grv " with code "12a" is stored and
    // found as "K_GRV_12A".
    return QStringLiteral("K_") + qv::trimmedUpper(p_strTipo) + u'_' + qv::trimmedUpper(p_strCodigo);
}

void clsTablaMensajes::Clear()
{
    colMensajesCargados = qv::KeyedCollection<registrobas::RegistroBAS>();
}

void clsTablaMensajes::Inicializar()
{
    // Positions count from 1, so position 1 is the current first row on each pass until none is
    // left.
    while (!colMensajesCargados.isEmpty())
        colMensajesCargados.remove(1);
}

bool clsTablaMensajes::booAgregarMensaje(const QString &p_strTipoMensaje, const QString &p_strCodigoMensaje,
                                         const registrobas::RegistroBAS &p_Mensaje)
{
    // A failure raised by add is caught by trap and comes back as False instead of reaching the
    // caller.
    return qv::trap(QStringLiteral("Agregar Mensaje"),
                    [&] { colMensajesCargados.add(p_Mensaje, strClaveMensaje(p_strTipoMensaje, p_strCodigoMensaje)); });
}

QString clsTablaMensajes::strMensaje(const QString &p_strTipo, const QString &p_strCodigo,
                                     const QString &p_strIdioma) const
{
    const registrobas::RegistroBAS *fila = colMensajesCargados.find(strClaveMensaje(p_strTipo, p_strCodigo));
    // The caller gets the same empty text as for an unsupported language; only the box tells the
    // two apart.
    if (!fila) {
        qv::MsgBox(QStringLiteral("No se encuentra el mensaje Tipo: '") + p_strTipo + QStringLiteral("', Código: '") +
                       p_strCodigo + u'\'',
                   qv::vbExclamation, QStringLiteral("Mensaje"));
        return QString();
    }
    const QString *strTexto = nullptr;
    // The language is compared exactly: "c" or "C " matches neither branch and ends in the empty
    // text.
    if (p_strIdioma == QLatin1String("C"))
        strTexto = fila->find(strCampoCas);
    else if (p_strIdioma == QLatin1String("E"))
        strTexto = fila->find(strCampoEus);
    // A null pointer has two causes: a row without the column of a supported language raises an
    // error, while an unsupported language falls through.
    if (!strTexto && (p_strIdioma == QLatin1String("C") || p_strIdioma == QLatin1String("E")))
        throw qv::VbError::invalidCall();
    return strTexto ? *strTexto : QString();
}

} // namespace gesmidao
