#include "validation/orvix40/detalle.h"

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace orvix40::detalle {

QString mayusculas(const QString &texto)
{
    QString resultado = texto;
    for (QChar &c : resultado) {
        if (c.isSurrogate())
            continue;
        const QChar mayuscula = c.toUpper();
        if (mayuscula != c)
            c = mayuscula;
    }
    return resultado;
}

QString recortadoMayusculas(const QString &texto)
{
    return mayusculas(qv::vb::Trim(texto));
}

void MostrarFallo(const QString &titulo, const qv::VbError &fallo)
{
    // A failure of the box itself is ignored.
    qv::trapSilently([&] {
        qv::MsgBox(u'[' + QString::number(fallo.number()) + QStringLiteral("]:") + fallo.description(), qv::vbCritical,
                   titulo);
    });
}

} // namespace orvix40::detalle
