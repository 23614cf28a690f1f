// A marking that fails leaves no mark: a mark is written only under a digest
// that was computed, and a copy that could not be marked is removed.
#include "printmodule/gesdllext/clskwemd5.h"

#include <QFile>
#include <QFileInfo>

#include "platform/core/appendfile.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "printmodule/gesdllext/ajustescodificacion.h"
#include "printmodule/gesdllext/clsfictemporal.h"

namespace gesdllext {

namespace {

constexpr int kLongitudClave = 64;

// The file opens for reading.
std::optional<qv::VbError> accesible(const QString &strFichero)
{
    return qv::attempt([&] {
        QFile f(qv::paths::resolve(strFichero));
        if (!f.open(QIODevice::ReadOnly))
            throw f.exists() ? qv::VbError::permissionDenied() : qv::VbError::fileNotFound();
    });
}

QByteArray lineaMarca(const QString &strMD5)
{
    return QByteArray("Z") + strMD5.toLatin1() + QByteArray("\r\n");
}

} // namespace

clsKweMD5::clsKweMD5()
{
    setStrClave(strClaveMarca());
}

void clsKweMD5::setStrClave(const QString &p_strClave)
{
    if (p_strClave.size() > kLongitudClave) {
        qv::MsgBox(QStringLiteral("La longitud de la clave no puede ser superior a %1 caracteres.").arg(kLongitudClave),
                   qv::vbInformation, QStringLiteral("KWE"));
        return;
    }
    m_strClave = p_strClave.isEmpty() ? QString() : p_strClave.leftJustified(kLongitudClave, u' ');
}

std::optional<QString> clsKweMD5::clave() const
{
    if (m_strClave.isEmpty())
        return std::nullopt;
    return m_strClave;
}

void clsKweMD5::fallo(int number, const QString &description)
{
    m_intError = qint16(number);
    m_strError = description;
}

QString clsKweMD5::strError() const
{
    if (m_intError == 0)
        return {};
    if (m_intError == kNoCoincide)
        return QStringLiteral("La clave del fichero no coincide con su contenido.");
    return m_intError > 0 ? m_strError : QString();
}

void clsKweMD5::MsgBoxError() const
{
    if (m_intError != 0)
        qv::MsgBox(strError(), qv::vbInformation, QStringLiteral("MD5"));
}

bool clsKweMD5::booCodificarFichero(const QString &p_strFichero)
{
    m_intError = 0;
    m_strFicheroCodificado.clear();
    if (auto f = accesible(p_strFichero)) {
        fallo(f->number(), f->description());
        return false;
    }
    m_strMD5 = m_md5.DigestFileToHexStr(p_strFichero, 0, clave());
    if (!m_md5.booProcesoOK()) {
        fallo(m_md5.intError(), m_md5.strError());
        return false;
    }
    QString strDestino;
    const auto marcar = qv::attempt([&] {
        if (!m_booUtilizarTemporal) {
            strDestino = p_strFichero;
            // The file a link names is the one marked. A piece of a mark (a
            // full disk) goes again: a later mark would cover it as content.
            qv::appendfile::FileAppender f(QFileInfo(qv::paths::resolve(p_strFichero)).canonicalFilePath());
            if (!f.open() || !f.write(lineaMarca(m_strMD5)) || !f.close())
                throw qv::VbError::pathFileAccess();
            return;
        }
        // The copy and its mark in one write over the new temporary file,
        // which keeps its owner's bits.
        strDestino = clsFicTemporal().strCrear();
        if (strDestino.isEmpty())
            throw qv::VbError::pathFileAccess();
        QFile origen(qv::paths::resolve(p_strFichero));
        if (!origen.open(QIODevice::ReadOnly))
            throw qv::VbError::permissionDenied();
        qv::safewrite::FileWriter destino(strDestino);
        if (!destino.open())
            throw qv::VbError::pathFileAccess();
        if (!destino.writeRest(origen) || !destino.write(lineaMarca(m_strMD5)) || !destino.commit())
            throw qv::VbError::pathFileAccess();
    });
    if (marcar) {
        if (m_booUtilizarTemporal && !strDestino.isEmpty())
            QFile::remove(strDestino);
        fallo(marcar->number(), marcar->description());
        return false;
    }
    m_strFicheroCodificado = strDestino;
    return true;
}

bool clsKweMD5::booDeCodificarFichero(const QString &p_strFichero)
{
    m_intError = 0;
    if (auto f = accesible(p_strFichero)) {
        fallo(f->number(), f->description());
        return false;
    }
    m_strMD5 = m_md5.DigestFileToHexStr(p_strFichero, kLongitudMarca, clave());
    if (!m_md5.booProcesoOK()) {
        fallo(m_md5.intError(), m_md5.strError());
        return false;
    }
    m_strMarcaFichero = m_md5.strMarcaFichero();
    if (m_strMarcaFichero != m_strMD5) {
        m_intError = kNoCoincide;
        return false;
    }
    return true;
}

void clsKweMD5::DestruirFicheroTemporal()
{
    if (!m_booUtilizarTemporal)
        return;
    qv::trapUntitled(
        [&] {
            if (m_strFicheroCodificado.isEmpty() || !QFile::exists(qv::paths::resolve(m_strFicheroCodificado)))
                throw qv::VbError::fileNotFound();
            if (!QFile::remove(qv::paths::resolve(m_strFicheroCodificado)))
                throw qv::VbError::permissionDenied();
        },
        qv::vbInformation);
}

} // namespace gesdllext
