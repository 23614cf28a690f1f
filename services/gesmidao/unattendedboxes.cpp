/*
 * Takes over as the program's message box service for as long as it lives, and answers a box
 * without waiting for anyone. A box's text goes to stderr and, through the error manager, into the
 * run's list, under the number and reference last given to setDeclaracion.
 */
#include "services/gesmidao/unattendedboxes.h"

#include <cstdio>

namespace gesmidao {

UnattendedBoxes::UnattendedBoxes(ClsGestorErrores &p_Gestor, ListaErrores &p_Lista)
    : m_anterior(qv::messageBoxService()), m_gestor(p_Gestor), m_lista(p_Lista)
{
    qv::setMessageBoxService(this);
}

UnattendedBoxes::~UnattendedBoxes()
{
    qv::setMessageBoxService(m_anterior);
}

void UnattendedBoxes::setDeclaracion(qint16 p_intNumero, const QString &p_strReferencia)
{
    m_intNumero = p_intNumero;
    m_strReferencia = p_strReferencia;
}

bool UnattendedBoxes::booInformaFallo(const qv::MessageBoxRequest &request)
{
    // Both icon and buttons count: a Yes/No box with a warning icon is still a question, so it is
    // recorded as "MEN".
    return request.icon() != qv::vbQuestion && request.buttons() != qv::vbYesNo &&
           request.buttons() != qv::vbYesNoCancel;
}

qv::MsgBoxResult UnattendedBoxes::respuesta(const qv::MessageBoxRequest &request)
{
    const qv::MsgBoxResult answer = request.defaultAnswer();
    // Retry gives way only where the box offers Cancel; otherwise the default answer stands.
    return answer == qv::vbRetry && request.answers().contains(qv::vbCancel) ? qv::vbCancel : answer;
}

qv::MsgBoxResult UnattendedBoxes::show(const qv::MessageBoxRequest &request)
{
    // One line: the record processor drops line ends, which would glue the
    // lines of a prompt together.
    QString strTexto = request.prompt;
    strTexto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    strTexto.replace(u'\r', u' ');
    strTexto.replace(u'\n', u' ');
    if (!request.title.isEmpty())
        strTexto = request.title + QStringLiteral(": ") + strTexto;
    std::fprintf(stderr, "%s\n", qPrintable(strTexto));
    // A box the entry itself showed is not recorded again.
    if (m_booDentro)
        return respuesta(request);
    // Recording may itself show a box, which comes back into show(). With the flag set, that inner
    // call prints and answers but does not record, so the two cannot call each other without end.
    m_booDentro = true;
    m_gestor.booActualizarColeccionErrores(m_intNumero, kCodigo,
                                           booInformaFallo(request) ? QStringLiteral("GRV") : QStringLiteral("MEN"),
                                           strTexto, m_strReferencia, m_lista);
    m_booDentro = false;
    return respuesta(request);
}

} // namespace gesmidao
