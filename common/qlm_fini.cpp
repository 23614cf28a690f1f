// INI helpers. Compiled into each binary, so the untitled failure box carries
// that binary's own name.
#include "common/qlm_fini.h"

#include "platform/core/profile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace QLM_FINI {

namespace {

// The buffer the value is read into, terminator included.
constexpr int kBuffer = 256;

} // namespace

QString INI_LeerString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                       const QString &p_strDefecto)
{
    QString strValor;
    qv::trapUntitled([&] {
        strValor = qv::vb::Trim(qv::profile::readString(p_strFichero, p_strSeccion, p_strClave, p_strDefecto, kBuffer));
    });
    return strValor;
}

bool INI_EscribirString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                        const QString &p_strValor)
{
    bool booEscrito = false;
    qv::trapUntitled(
        [&] { booEscrito = qv::profile::writeString(p_strFichero, p_strSeccion, p_strClave, p_strValor); });
    return booEscrito;
}

} // namespace QLM_FINI
