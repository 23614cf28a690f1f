// Liveness of a copy is its slot file's reservation (an OFD lock, released
// by the kernel however the copy ends); mutual exclusion of a record is the
// unique key of BLOQUEOS. A stale holder's rows are removed while its slot
// file is held, so a copy that claims that slot meanwhile cannot have rows
// of its own removed; the file is unlinked before it is let go. Every
// statement commits before it returns, so nothing is left for the engine to
// flush or release after it (where Jet was given its Idle).
#include "main/clsgestorred.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "main/aplicacion.h"
#include "main/qlm_fini.h"
#include "main/textosred.h"
#include "platform/core/filelock.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/errors.h"
#include "platform/store/transaction.h"

namespace tolve {

namespace {

const QString kSeccionRed = QStringLiteral("Configuracion Red");
constexpr int kSlots = 9999;

// Why a slot file could not be made or locked, for the box of a failed claim.
QString strMotivo(int error)
{
    if (qv::filelock::unsupported(error))
        return strMensajeRed(MensajeRed::SinBloqueos);
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return qv::VbError::textOf(int(qv::Failure::PermissionDenied));
    case ENOENT:
    case ENOTDIR: return qv::VbError::textOf(int(qv::Failure::PathNotFound));
    default:
        return qv::VbError(qv::Failure::PathFileAccess, QString::fromLocal8Bit(std::strerror(error))).description();
    }
}

} // namespace

QString strNombreSlot(const QString &p_strUsuario)
{
    // Anchored at both ends: "$" alone would let a final line break through.
    static const QRegularExpression kForma(
        QRegularExpression::anchoredPattern(QStringLiteral("USUARIO_([0-9]{4})\\.TXT")));
    const QRegularExpressionMatch match = kForma.match(qv::trimmedUpper(p_strUsuario));
    if (!match.hasMatch() || match.captured(1) == u"0000")
        return {};
    return QStringLiteral("Usuario_") + match.captured(1) + QStringLiteral(".TXT");
}

clsGestorRed::clsGestorRed() : m_intFichero(std::make_unique<qv::filelock::Reservation>())
{
    const QString strCarpeta = strCarpetaAplicacion();
    m_strCarpetaUsuarios = ::QLM_FIC::strComponerRuta(strCarpeta, QStringLiteral("_Usuarios"));
    // The INI files of the application folder, by name, without regard to
    // case; the first whose "Habilitado" says SI or NO decides.
    QStringList colFicheros;
    qv::trapSilently([&] {
        for (const QString &name : QDir(strCarpeta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            if (qv::paths::matchesWildcard(name, QStringLiteral("*.INI")))
                colFicheros << name;
    });
    for (const QString &strNombre : colFicheros) {
        const QString strFichero = ::QLM_FIC::strComponerRuta(strCarpeta, strNombre);
        const QString strHabilitado =
            qv::trimmedUpper(::QLM_FINI::INI_LeerString(strFichero, kSeccionRed, QStringLiteral("Habilitado"), {}));
        if (strHabilitado != u"SI" && strHabilitado != u"NO")
            continue;
        m_booHabilitado = strHabilitado == u"SI";
        const QString strUsuarios =
            QLM_FINI::strLeerRutaINI(strFichero, kSeccionRed, QStringLiteral("Carpeta Usuarios"));
        if (!strUsuarios.isEmpty())
            m_strCarpetaUsuarios = strUsuarios;
        m_strFicheroINIRed = strFichero;
        break;
    }
}

clsGestorRed::~clsGestorRed()
{
    qv::trapSilently([&] { Desconectar(); });
    qv::trapSilently([&] { m_intFichero->deleteAndClose(); });
    m_strUsuario.clear();
}

bool clsGestorRed::booConectado() const
{
    return !m_booHabilitado || (m_dtbRed && m_dtbRed->isOpen());
}

bool clsGestorRed::booActivo() const
{
    return !m_booHabilitado || m_intFichero->isHeld();
}

bool clsGestorRed::booInicializar(QString &p_strCarpetaUsuarios)
{
    p_strCarpetaUsuarios = qv::vb::Trim(p_strCarpetaUsuarios);
    if (!p_strCarpetaUsuarios.isEmpty())
        m_strCarpetaUsuarios = p_strCarpetaUsuarios;
    // One folder; that it exists already (or its parent is missing) is
    // found by the claim.
    if (m_booHabilitado)
        qv::trapSilently([&] { qv::sys::makeFolderLikeParent(qv::paths::resolve(m_strCarpetaUsuarios)); });
    if (!booCrearUsuario())
        return false;
    return booActivo();
}

bool clsGestorRed::booCrearUsuario()
{
    if (!m_booHabilitado) {
        qv::MsgBox(textoRed(TextoRed::SinGestion) + QStringLiteral("\n\n") +
                       textoRed(TextoRed::ComprobarConfiguracion) + QStringLiteral(" '") + m_strFicheroINIRed +
                       QStringLiteral("'."),
                   qv::vbExclamation, strTituloPrograma());
        return true;
    }
    bool booCreado = false;
    qv::trap(QStringLiteral("Crear Usuario"), [&] {
        // Slot files take the users folder's permission bits (without
        // execute), so the users of a shared folder can take a dead copy's
        // slot over from one another.
        std::optional<mode_t> permisos = qv::filelock::permissionsOf(m_strCarpetaUsuarios);
        if (permisos)
            *permisos &= 0666;
        for (int n = 1; n <= kSlots; ++n) {
            const QString strNombre = QStringLiteral("Usuario_%1.TXT").arg(n, 4, 10, QLatin1Char('0'));
            const QString strRuta = ::QLM_FIC::strComponerRuta(m_strCarpetaUsuarios, strNombre);
            switch (m_intFichero->reserve(strRuta, permisos)) {
            case qv::filelock::Reservation::Outcome::Reserved:
                m_strUsuario = strNombre;
                booCreado = true;
                return;
            case qv::filelock::Reservation::Outcome::Taken: continue;
            case qv::filelock::Reservation::Outcome::Failed:
                // Any other name would fail the same way: this copy cannot
                // tell itself from the others, so it does not run as one.
                throw qv::VbError(
                    int(qv::Failure::PathFileAccess),
                    strMensajeRed(MensajeRed::SinPuesto, {m_strCarpetaUsuarios, strMotivo(m_intFichero->error())}));
            }
        }
    });
    return booCreado;
}

bool clsGestorRed::booConectarAccesoCompartido()
{
    return booConectar(false);
}

bool clsGestorRed::booConectarAccesoExclusivo()
{
    if (booConectar(true))
        return true;
    booConectar(false);
    return false;
}

bool clsGestorRed::booConectar(bool p_booExclusivo)
{
    if (!m_booHabilitado)
        return true;
    if (!booActivo()) {
        qv::MsgBox(textoRed(TextoRed::SinAlta), qv::vbInformation);
        return false;
    }
    // An open of the same file changes its use in place and never lets go of
    // it, so no other copy can come in between.
    if (m_dtbRed && m_dtbRed->isOpen() && !strBD_RED.trimmed().isEmpty() &&
        m_dtbRed->path() == qv::paths::resolve(qv::vb::Trim(strBD_RED))) {
        const bool booCambiado = qv::trapSilently([&] { m_dtbRed->setExclusive(p_booExclusivo); });
        if (booCambiado && p_booExclusivo)
            BorrarTodosLosBloqueos();
        else
            BorrarBloqueosUsuario(m_strUsuario);
        return booCambiado;
    }
    Desconectar();
    if (qv::vb::Trim(strBD_RED).isEmpty()) {
        qv::MsgBox(textoRed(TextoRed::SinBaseDatos), qv::vbOKOnly);
        Desconectar();
        return false;
    }
    if (!booAbrir(p_booExclusivo)) {
        Desconectar();
        return false;
    }
    if (p_booExclusivo)
        BorrarTodosLosBloqueos();
    else
        BorrarBloqueosUsuario(m_strUsuario);
    return true;
}

bool clsGestorRed::booAbrir(bool p_booExclusivo)
{
    const QString strBD = qv::vb::Trim(strBD_RED);
    const auto fallo = qv::attempt([&] {
        m_dtbRed = qv::store::Database::open(strBD, p_booExclusivo ? qv::store::OpenMode(qv::store::OpenFlag::Exclusive)
                                                                   : qv::store::OpenMode());
    });
    if (fallo)
        return false;
    // Without a lock this copy cannot see the others, nor they it.
    if (!m_dtbRed->isLocked()) {
        qv::MsgBox(strMensajeRed(MensajeRed::BaseSinBloqueo, {strBD}), qv::vbCritical, strTituloPrograma());
        return false;
    }
    // Taking a lock is an insert the unique key refuses: a table without it
    // would let two copies hold one record. Two copies' rows of one record
    // are tried (a key that takes the user in lets both in), in a scope
    // that is undone.
    bool booClaveUnica = false;
    qv::trapSilently([&] {
        qv::store::Transaction prueba(*m_dtbRed);
        const QString sql = QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('', '', ?)");
        if (auto primero = qv::attempt([&] { m_dtbRed->execute(sql, {QStringLiteral("1")}); }))
            booClaveUnica = primero->number() == qv::store::kDuplicateKey;
        else if (auto segundo = qv::attempt([&] { m_dtbRed->execute(sql, {QStringLiteral("2")}); }))
            booClaveUnica = segundo->number() == qv::store::kDuplicateKey;
    });
    if (!booClaveUnica) {
        qv::MsgBox(strMensajeRed(MensajeRed::SinClaveUnica, {strBD}), qv::vbCritical, strTituloPrograma());
        return false;
    }
    return true;
}

void clsGestorRed::Desconectar()
{
    qv::trapSilently([&] { Desbloquear({}, {}); });
    if (m_dtbRed)
        qv::trapSilently([&] { m_dtbRed->close(); });
    m_dtbRed.reset();
}

void clsGestorRed::BorrarBloqueosUsuario(const QString &p_strUsuario)
{
    // An empty name is nobody's: it never stands for every row.
    if (p_strUsuario.isEmpty() || !m_dtbRed)
        return;
    qv::trapSilently(
        [&] { m_dtbRed->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = ?"), {p_strUsuario}); });
}

void clsGestorRed::BorrarTodosLosBloqueos()
{
    if (m_dtbRed)
        qv::trapSilently([&] { m_dtbRed->execute(QStringLiteral("DELETE FROM BLOQUEOS")); });
}

bool clsGestorRed::booInsertarBloqueo(const QString &p_strObjeto, const QString &p_strValor)
{
    if (!m_dtbRed)
        return false;
    return qv::trapSilently([&] {
        m_dtbRed->execute(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)"),
                          {p_strObjeto, p_strValor, m_strUsuario});
    });
}

QString clsGestorRed::strTitular(const QString &p_strObjeto, const QString &p_strValor)
{
    QString strTitular;
    qv::trapSilently([&] {
        if (!m_dtbRed)
            return;
        // Read and let go at once: an open record set would hold the file's
        // read lock, and every other copy's next write would wait for it.
        qv::store::RecordSet rs = m_dtbRed->query(
            QStringLiteral("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?"), {p_strObjeto, p_strValor});
        if (!rs.eof())
            strTitular = rs.text(0);
    });
    return strTitular;
}

bool clsGestorRed::booBloquear(const QString &p_strObjeto, const QString &p_strValor, bool *p_booNuevo)
{
    if (p_booNuevo)
        *p_booNuevo = false;
    if (!m_booHabilitado)
        return true;
    const QString strObjeto = qv::trimmedUpper(p_strObjeto);
    QString strValor = qv::trimmedUpper(p_strValor);
    if (strObjeto.isEmpty()) {
        qv::MsgBox(textoRed(TextoRed::SinObjeto), qv::vbExclamation, QStringLiteral("Red"));
        return true;
    }
    if (strValor.isEmpty())
        strValor = QStringLiteral("-");
    if (booInsertarBloqueo(strObjeto, strValor)) {
        if (p_booNuevo)
            *p_booNuevo = true;
        return true;
    }
    const QString strHolder = strTitular(strObjeto, strValor);
    if (qv::trimmedUpper(strHolder) == qv::trimmedUpper(m_strUsuario) && !m_strUsuario.isEmpty())
        return true;
    if (strHolder.isEmpty())
        return false;
    if (booUsuarioEnLinea(strHolder))
        return false;
    const bool booTomado = booInsertarBloqueo(strObjeto, strValor);
    if (p_booNuevo)
        *p_booNuevo = booTomado;
    return booTomado;
}

bool clsGestorRed::booUsuarioEnLinea(const QString &p_strTitular)
{
    strUsuarioenLinea.clear();
    // A name that is no slot's names no running copy; no file is touched for it.
    const QString strSlot = strNombreSlot(p_strTitular);
    if (strSlot.isEmpty()) {
        BorrarBloqueosUsuario(p_strTitular);
        return false;
    }
    // Held while the holder's rows go: a copy that claims the slot meanwhile
    // is refused it and takes the next one, so no row of a live copy goes.
    qv::filelock::Reservation reserva;
    std::optional<mode_t> permisos = qv::filelock::permissionsOf(m_strCarpetaUsuarios);
    if (permisos)
        *permisos &= 0666;
    if (reserva.reserve(::QLM_FIC::strComponerRuta(m_strCarpetaUsuarios, strSlot), permisos) !=
        qv::filelock::Reservation::Outcome::Reserved) {
        strUsuarioenLinea = p_strTitular;
        return true;
    }
    BorrarBloqueosUsuario(p_strTitular);
    reserva.deleteAndClose();
    return false;
}

void clsGestorRed::Desbloquear(const QString &p_strObjeto, const QString &p_strValor)
{
    if (!m_booHabilitado)
        return;
    const QString strObjeto = qv::trimmedUpper(p_strObjeto);
    const QString strValor = qv::trimmedUpper(p_strValor);
    if (strObjeto.isEmpty() && strValor.isEmpty()) {
        BorrarBloqueosUsuario(m_strUsuario);
        return;
    }
    qv::trapSilently([&] {
        if (!m_dtbRed || m_strUsuario.isEmpty())
            return;
        if (strValor.isEmpty())
            m_dtbRed->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ?"),
                              {strObjeto, m_strUsuario});
        else
            m_dtbRed->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ? AND USUARIO = ?"),
                              {strObjeto, strValor, m_strUsuario});
    });
}

} // namespace tolve
