#include "import/gesimpordao/registrorechazos.h"

#include "common/qlm_fic.h"
#include "common/qlm_str.h"
#include "platform/core/codec.h"
#include "platform/core/safewrite.h"

namespace gesimpordao {

namespace {

// A reason on one line: each line break (CR LF, LF or CR) a blank.
QString strEnUnaLinea(QString p_strTexto)
{
    p_strTexto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    p_strTexto.replace(u'\r', u' ');
    p_strTexto.replace(u'\n', u' ');
    return p_strTexto;
}

} // namespace

QByteArray clsRegistroRechazos::bytesRegistro(qint64 p_lngNumero, const QString &p_strRegistro,
                                              const QStringList &p_colMotivos)
{
    QString texto = QLM_STR::strJustificar(QString::number(p_lngNumero), 31, 10, 7) + QStringLiteral("  ") +
                    strEnUnaLinea(p_strRegistro) + QStringLiteral("\r\n \r\n");
    for (const QString &motivo : p_colMotivos)
        texto += QStringLiteral("          * ") + strEnUnaLinea(motivo) + QStringLiteral("\r\n");
    texto += QStringLiteral(" \r\n");
    return qv::codec::toAnsi(texto);
}

bool clsRegistroRechazos::booComenzar()
{
    Cerrar();
    m_booEntero = true;
    QLM_FIC::BorrarFichero(m_strRuta, QLM_FIC::RutaBorrado::ComoSeDa);
    // A new log is made, never through a link; where something is still at
    // the name, only a regular file is taken, emptied through its descriptor.
    qv::safewrite::FileWriter nuevo(m_strRuta, qv::safewrite::FileWriter::Mode::Create);
    nuevo.setNewFileMode(0600);
    const bool booNuevo = nuevo.open() && nuevo.commit();
    m_Fichero = std::make_unique<qv::appendfile::FileAppender>(m_strRuta);
    if (booNuevo ? m_Fichero->open() : m_Fichero->openCreating(true))
        return true;
    m_Fichero.reset();
    m_booEntero = false;
    return false;
}

void clsRegistroRechazos::Escribir(qint64 p_lngNumero, const QString &p_strRegistro, const QStringList &p_colMotivos)
{
    const QByteArray bytes = bytesRegistro(p_lngNumero, p_strRegistro, p_colMotivos);
    if (!m_Fichero || !m_Fichero->write(bytes))
        m_booEntero = false;
}

void clsRegistroRechazos::Cerrar()
{
    if (m_Fichero && !m_Fichero->close())
        m_booEntero = false;
    m_Fichero.reset();
}

} // namespace gesimpordao
