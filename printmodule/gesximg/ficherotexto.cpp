/*
 * Writes lines and raw bytes to one QFile and remembers in m_booFallo that a write failed, since
 * EscribirLinea returns nothing. Both ways of opening clear that mark, a failed or short write
 * sets it, and CerrarFichero gives its opposite, so a caller can write many lines and ask once at
 * the end. The destructor closes an open file but reports nothing.
 */
#include "printmodule/gesximg/ficherotexto.h"

#include "platform/core/codec.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"

namespace gesximg {

FicheroTexto::~FicheroTexto()
{
    if (m_fichero.isOpen())
        m_fichero.close();
}

bool FicheroTexto::AbrirFichero(const QString &p_strFichero)
{
    m_booFallo = false;
    return qv::trap(QStringLiteral("Abrir fichero"), [&] {
        m_fichero.setFileName(p_strFichero);
        if (p_strFichero.trimmed().isEmpty() || !m_fichero.open(QIODevice::WriteOnly | QIODevice::Append))
            throw qv::VbError::pathFileAccess();
    });
}

bool FicheroTexto::CrearFichero(const QString &p_strFichero)
{
    m_booFallo = false;
    return qv::trap(QStringLiteral("Abrir fichero"), [&] {
        m_fichero.setFileName(p_strFichero);
        if (!m_fichero.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw qv::VbError::fileAlreadyExists();
    });
}

void FicheroTexto::EscribirLinea(const QString &p_strTexto, bool p_booCerrada)
{
    QByteArray bytes = qv::codec::toAnsi(p_strTexto);
    if (p_booCerrada)
        bytes += "\r\n";
    if (!qv::trap(QStringLiteral("Escribir linea"), [&] {
            if (!m_fichero.isOpen() || m_fichero.write(bytes) != bytes.size())
                throw qv::VbError::pathFileAccess();
        }))
        m_booFallo = true;
}

bool FicheroTexto::EscribirBytes(const QByteArray &p_bytes)
{
    if (!m_fichero.isOpen() || m_fichero.write(p_bytes) != p_bytes.size())
        m_booFallo = true;
    // Also false after an earlier line failed, which stops booConcatenarFicheros at its next
    // piece.
    return !m_booFallo;
}

bool FicheroTexto::CerrarFichero()
{
    if (!qv::trap(QStringLiteral("Cerrar fichero"), [&] {
            if (!m_fichero.isOpen())
                return;
            // Flushed separately because close returns nothing, and a full disk may only show
            // here.
            const bool booVolcado = m_fichero.flush();
            m_fichero.close();
            if (!booVolcado)
                throw qv::VbError::pathFileAccess();
        }))
        m_booFallo = true;
    return !m_booFallo;
}

} // namespace gesximg
