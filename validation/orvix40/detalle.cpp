/*
 * Cleans a typed number, fills it out with zeros by what its first and last characters are, and
 * shows trapped failures in a box; these are free functions that share no state.
 */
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

QString completarConCeros(const QString &texto, qsizetype hasta, qsizetype soloDigitos, qsizetype conControl,
                          qsizetype conTipo)
{
    const qsizetype largo = texto.size();
    if (largo < 1 || largo > hasta)
        return texto;
    // The first character is tested before the last, so a text with letters at both ends is filled
    // after its first letter: "X12A" with conTipo 9 becomes "X0000012A".
    if (!esDigito(texto.front()))
        return texto.front() + QString(conTipo - largo, u'0') + texto.mid(1);
    if (esDigito(texto.back()))
        return QString(soloDigitos - largo, u'0') + texto;
    return QString(conControl - largo, u'0') + texto;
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
