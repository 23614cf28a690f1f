// A marking that fails leaves no mark: a mark is written only under a digest
// that was computed, and a copy that could not be marked is removed. A copy
// is named after the process that made it ("KWE<pid>_..."), so what a killed
// process left (a copy half written, or one its client never deleted) is
// reclaimed by the next marking of any process of the same user.
#include "printmodule/gesdllext/clskwemd5.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/appendfile.h"
#include "platform/core/folder.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "printmodule/gesdllext/ajustescodificacion.h"
#include "printmodule/gesdllext/clsfictemporal.h"

namespace gesdllext {

namespace {

constexpr int kLongitudClave = 64;
// The largest file copied: far above a filing envelope or a package.
constexpr qint64 kLimiteMarcado = qint64(2) << 30;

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

bool vivo(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Deletes the marked copies, the user's own, of processes that have ended.
void reclamarCopias(const QString &strCarpeta)
{
    static const QRegularExpression kCopia(QStringLiteral("^KWE([0-9]{1,10})_[0-9A-Z]{10}\\.TMP$"));
    const qv::folder::Folder carpeta = qv::folder::Folder::open(strCarpeta);
    const auto entradas = carpeta.entries();
    if (!entradas)
        return;
    for (const qv::folder::Folder::Entry &e : *entradas) {
        const QRegularExpressionMatch m = kCopia.match(e.name);
        if (!e.regular || !m.hasMatch())
            continue;
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        struct stat st;
        if (pid <= 0 || pid == ::getpid() || vivo(pid) ||
            ::fstatat(carpeta.fd(), QFile::encodeName(e.name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            st.st_uid != ::geteuid())
            continue;
        carpeta.remove(e.name);
    }
}

// Writes the copy and its mark into the new file, never through a link.
void copiarMarcado(const QString &strOrigen, const QString &strDestino, const QByteArray &marca)
{
    QFile origen;
    int error = 0;
    if (!qv::regularfile::open(origen, qv::paths::resolve(strOrigen), kLimiteMarcado, &error))
        throw qv::VbError::ofFileError(error);
    qv::appendfile::FileAppender destino(strDestino);
    auto fallo = [&] { return qv::VbError::ofFileError(destino.error()); };
    if (!destino.open())
        throw fallo();
    qv::regularfile::Bounded leer(origen, kLimiteMarcado);
    QByteArray bloque(64 * 1024, Qt::Uninitialized);
    for (qint64 n; (n = leer.read(bloque.data(), bloque.size())) != 0;) {
        if (n < 0)
            throw qv::VbError::pathFileAccess();
        if (!destino.write(std::span<const char>(bloque.constData(), std::size_t(n))))
            throw fallo();
    }
    if (!destino.write(marca) || !destino.close())
        throw fallo();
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
                throw qv::VbError::ofFileError(f.error());
            return;
        }
        // A new file of the owner alone, named after this process.
        const QString strCarpeta = clsFicTemporal().strGetTempPath();
        if (strCarpeta.isEmpty())
            throw qv::VbError::pathNotFound();
        reclamarCopias(strCarpeta);
        strDestino = qv::sys::createTempFile(QStringLiteral("KWE%1_").arg(::getpid()), strCarpeta);
        if (strDestino.isEmpty())
            throw qv::VbError::ofFileError(errno);
        copiarMarcado(p_strFichero, strDestino, lineaMarca(m_strMD5));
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
