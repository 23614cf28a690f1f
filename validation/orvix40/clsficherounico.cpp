// Reserving a numbered file: the codes are tried from the first one up to
// the largest the width holds, each through the platform's reservation,
// which takes a file only when nobody else holds it and only then empties
// it.
#include "validation/orvix40/clsficherounico.h"

#include <QFileInfo>

#include <limits>

#include "platform/core/filelock.h"
#include "platform/core/paths.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "validation/orvix40/general.h"

namespace orvix40 {

// The reservation object exists for the whole life of this one, held or not, so the other methods
// use it without a null check.
clsFicheroUnico::clsFicheroUnico() : m_Reserva(std::make_unique<qv::filelock::Reservation>()) {}

clsFicheroUnico::~clsFicheroUnico()
{
    // This also deletes a file that booCerrar has already released, unless someone has reserved it
    // since, because its name is still remembered.
    booBorrar();
}

bool clsFicheroUnico::booAbierto() const
{
    return m_Reserva->isHeld();
}

void clsFicheroUnico::setStrFileExt(const QString &p_strFileExt)
{
    if (General::booStrVacio(p_strFileExt) || p_strFileExt == u'.')
        return;
    if (!p_strFileExt.startsWith(u'.'))
        m_strFileExt = u'.' + p_strFileExt;
    else if (!p_strFileExt.mid(1).contains(u'.'))
        m_strFileExt = p_strFileExt;
}

void clsFicheroUnico::setStrPath(const QString &p_strPath)
{
    if (General::booStrVacio(p_strPath))
        return;
    m_strPath = General::strAddBS(p_strPath);
}

QString clsFicheroUnico::strCrear(const qv::Variant &p_strPath, const qv::Variant &p_strPrefijo,
                                  const qv::Variant &p_intLongitud, const qv::Variant &p_strFileExt,
                                  const qv::Variant &p_intCodigoInicio)
{
    // One object holds one reservation at a time; booCerrar or booBorrar must end it before the
    // next.
    if (booAbierto())
        return QString();
    QString strResultado;
    // Settings are stored one by one as they convert, so when a later argument fails, the earlier
    // ones stay changed and the result is empty.
    qv::trapSilently([&] {
        if (!p_strPath.isEmpty())
            setStrPath(qv::vb::CStr(p_strPath));
        if (!p_strPrefijo.isEmpty())
            strPrefijo = qv::vb::CStr(p_strPrefijo);
        if (!p_intLongitud.isEmpty())
            intLongitud = qv::vb::CInt(p_intLongitud);
        if (!p_strFileExt.isEmpty())
            setStrFileExt(qv::vb::CStr(p_strFileExt));
        qint32 lngCodigo = p_intCodigoInicio.isEmpty() ? 0 : qv::vb::CLng(p_intCodigoInicio);

        if (General::booStrVacio(m_strPath))
            return;
        const QString strCarpeta = qv::paths::resolve(m_strPath);
        if (!QFileInfo(strCarpeta).isDir() || intLongitud == 0)
            return;
        // With intLongitud 8 and prefix "ABC" the code is 5 digits wide, which allows 00000 to
        // 99999.
        const qsizetype lngAncho = intLongitud - strPrefijo.size();
        if (lngAncho < 1)
            return;
        // 10 to the power of the width, less one, as far as a 32-bit code
        // reaches.
        qint64 lngMayor = 1;
        // For width 12 the product stops growing at 10000000000, the first power of ten above the
        // 32-bit limit, and the next step cuts it to 2147483647.
        for (qsizetype i = 0; i < lngAncho && lngMayor <= std::numeric_limits<qint32>::max(); ++i)
            lngMayor *= 10;
        lngMayor = std::min<qint64>(lngMayor - 1, std::numeric_limits<qint32>::max());

        // The counter is 64 bits wide so that stepping past 2147483647 ends the search instead of
        // overflowing. The limit is tested after each attempt, so the starting code is always
        // tried once.
        for (qint64 lngIntento = lngCodigo;;) {
            // The code's last digits, filled on the left with zeros.
            const QString strCodigo =
                General::strAlinNumeroDer(QString::number(lngIntento), qint16(lngAncho), QStringLiteral("0"));
            const QString strNombre = strPrefijo + strCodigo + m_strFileExt;
            const QString strCompleto = qv::paths::join(strCarpeta, strNombre);
            switch (m_Reserva->reserve(strCompleto)) {
            case qv::filelock::Reservation::Outcome::Reserved:
                // The names change only on success; a failed search leaves those of the previous
                // file in place.
                m_strCodigo = strCodigo;
                m_strFileName = strNombre;
                strResultado = strCompleto;
                return;
            // Only a taken file leads on to the next code; another failure would probably repeat
            // for each one, so it ends the search.
            case qv::filelock::Reservation::Outcome::Failed: return;
            case qv::filelock::Reservation::Outcome::Taken: break;
            }
            if (++lngIntento > lngMayor)
                return;
        }
    });
    return strResultado;
}

bool clsFicheroUnico::booCerrar()
{
    if (!booAbierto())
        return false;
    // Path and file name are kept, since booBorrar needs them to find the closed file later.
    m_Reserva->close();
    return true;
}

bool clsFicheroUnico::booBorrar()
{
    if (booAbierto()) {
        m_Reserva->deleteAndClose();
        return true;
    }
    if ((m_strPath + m_strFileName).isEmpty() || m_strFileName.isEmpty())
        return false;
    // The full name is rebuilt from the current m_strPath, so the folder must not be changed
    // between booCerrar and this call.
    return qv::resultOrFalse([&] {
        return qv::filelock::Reservation::deleteUnlessReserved(
            qv::paths::join(qv::paths::resolve(m_strPath), m_strFileName));
    });
}

} // namespace orvix40
