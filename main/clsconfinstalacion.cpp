// The first-run configuration and the installation of the network files.
#include "main/clsconfinstalacion.h"

#include <QFile>
#include <QScopeGuard>

#include <functional>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "main/aplicacion.h"
#include "main/f_red.h"
#include "main/f_ruta_bd.h"
#include "main/qlm_fini.h"
#include "main/testhooks.h"
#include "platform/core/filelock.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/screen.h"

namespace tolve {
namespace {

const QString kSeccion = QStringLiteral("Instalacion");
const QString kTitulo = QStringLiteral("Completar Instalacion");
// The lock of an installation into the network folder, beside its files.
const QString kCerrojo = QStringLiteral(".instalacion_red.lck");

std::function<void(qsizetype)> g_antesDeArchivoRed;

// Asks the network folder until one is accepted and not refused; false when
// the window was cancelled.
bool booElegirCarpeta(QString &p_strCarpeta, const std::function<qsizetype(const QString &)> &p_archivos)
{
    for (;;) {
        F_RUTA_BD ventana;
        ventana.exec();
        if (!ventana.booAceptado)
            return false;
        if (p_archivos(ventana.strRuta) >= 0) {
            p_strCarpeta = ventana.strRuta;
            return true;
        }
        qv::MsgBox(QStringLiteral("La ruta indicada: ") + ventana.strRuta + QStringLiteral(" no es válida."),
                   qv::vbInformation, QStringLiteral("KWE"));
    }
}

} // namespace

void testhooks::setAntesDeArchivoRed(std::function<void(qsizetype)> hook)
{
    g_antesDeArchivoRed = std::move(hook);
}

QString ClsConfInstalacion::strLeer(const QString &p_strClave, const QString &p_strDefecto) const
{
    return qv::trimmedUpper(::QLM_FINI::INI_LeerString(StrFicheroINI, kSeccion, p_strClave, p_strDefecto));
}

bool ClsConfInstalacion::booPrimeraVez() const
{
    return strLeer(QStringLiteral("PrimeraVez"), QStringLiteral("S")) == u"S";
}

QString ClsConfInstalacion::strTipoInstalacion() const
{
    return strLeer(QStringLiteral("TipoInstalacion"), QStringLiteral("LOCAL"));
}

QString ClsConfInstalacion::strCarpetaTrabajo() const
{
    if (strTipoInstalacion() == u"LOCAL")
        return strCarpetaAplicacion();
    // Whole (a long folder is not cut to a buffer) and in its own case.
    const QString strCarpeta = tolve::QLM_FINI::strLeerRutaINI(StrFicheroINI, kSeccion, QStringLiteral("CarpetaRed"));
    return strCarpeta.isEmpty() ? strCarpetaAplicacion() : strCarpeta;
}

void ClsConfInstalacion::AgregarArchivosRed(const QString &p_strArchivo)
{
    qv::trap(QStringLiteral("Agregar Archivo Red"), [&] {
        if (!p_strArchivo.isEmpty())
            m_colArchivosRed << p_strArchivo;
    });
}

qsizetype ClsConfInstalacion::intArchivosEnCarpeta(const QString &p_strCarpeta) const
{
    qsizetype intPresentes = 0;
    bool booFalta = false;
    for (const QString &strArchivo : m_colArchivosRed) {
        const QString strDestino =
            ::QLM_FIC::strComponerRuta(p_strCarpeta, ::QLM_FIC::strExtraerNombreFichero(strArchivo));
        if (!::QLM_FIC::booExisteFichero(strDestino)) {
            booFalta = true;
        } else if (booFalta) {
            return -1;
        } else {
            ++intPresentes;
        }
    }
    return intPresentes;
}

bool ClsConfInstalacion::booInstalarArchivosRed(const QString &p_strCarpeta)
{
    qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
    bool booInstalado = true;
    QString strFallo;
    m_booPrimerPuesto = true;
    const bool booSinFallo = qv::trap(QStringLiteral("Instalar Archivos de Red"), [&] {
        // The users of every workstation make their lock and slot files in
        // the folder and write its data bases, whatever their umask.
        qv::sys::shareFolderWithGroup(p_strCarpeta, qv::sys::GroupAccess::Full);
        const unsigned lngModo = (qv::filelock::permissionsOf(p_strCarpeta).value_or(0) & 0666) | 0660;
        // One workstation installs at a time: another that found the files
        // this one is making, or is about to take away, waits for its end.
        const qv::filelock::ScopedExclusive cerrojo(::QLM_FIC::strComponerRuta(p_strCarpeta, kCerrojo),
                                                    qv::filelock::ScopedExclusive::Mode::Companion, p_strCarpeta);
        if (!cerrojo.isHeld())
            throw qv::VbError::permissionDenied();
        QStringList colCreados;
        // A failed attempt leaves the folder as it found it, so it is not
        // refused at the next attempt; what others made stays.
        auto deshacer = qScopeGuard([&] {
            for (const QString &strCreado : std::as_const(colCreados))
                QFile::remove(strCreado);
        });
        for (qsizetype i = 0; i < m_colArchivosRed.size(); ++i) {
            const QString &strOrigen = m_colArchivosRed[i];
            const QString strDestino =
                ::QLM_FIC::strComponerRuta(p_strCarpeta, ::QLM_FIC::strExtraerNombreFichero(strOrigen));
            const bool booUltimo = i + 1 == m_colArchivosRed.size();
            if (::QLM_FIC::booExisteFichero(strDestino)) {
                if (booUltimo)
                    m_booPrimerPuesto = false;
                continue;
            }
            if (g_antesDeArchivoRed)
                g_antesDeArchivoRed(i + 1);
            const auto fallo = ::QLM_FIC::CopiarFicheroNuevo(strOrigen, strDestino, lngModo);
            if (!fallo) {
                colCreados << strDestino;
                continue;
            }
            // Made meanwhile without this lock (by hand, say): it is there whole.
            if (fallo->number() == int(qv::Failure::FileAlreadyExists)) {
                if (booUltimo)
                    m_booPrimerPuesto = false;
                continue;
            }
            strFallo = fallo->description() + QStringLiteral("\nOrigen: ") + strOrigen + QStringLiteral("\nDestino: ") +
                       strDestino;
            booInstalado = false;
            return;
        }
        deshacer.dismiss();
    });
    // Shown once the lock is let go: a box waits for the user, the other
    // workstations must not.
    if (!strFallo.isEmpty())
        qv::MsgBox(strFallo, qv::vbInformation, QStringLiteral("Copiar Archivo de Red"));
    qv::ui::setScreenMousePointer(qv::ui::vbDefault);
    return booSinFallo && booInstalado;
}

bool ClsConfInstalacion::booCompletarInstalacion()
{
    if (!booPrimeraVez())
        return true;
    bool booRed = false;
    QString strCarpeta;
    const auto archivos = [this](const QString &p_strCarpeta) { return intArchivosEnCarpeta(p_strCarpeta); };
    // The user cannot leave without a choice: F_RED ends only with one.
    if (!qv::trap(kTitulo, [&] {
            for (;;) {
                F_RED eleccion;
                eleccion.exec();
                booRed = eleccion.booRed;
                if (!booRed) {
                    strCarpeta.clear();
                    return;
                }
                if (booElegirCarpeta(strCarpeta, archivos) && booInstalarArchivosRed(strCarpeta))
                    return;
            }
        }))
        return false;
    bool booCorrecto = qv::trap(kTitulo, [&] {
        const bool booEscrito =
            ::QLM_FINI::INI_EscribirString(StrFicheroINI, kSeccion, QStringLiteral("TipoInstalacion"),
                                           booRed ? QStringLiteral("RED") : QStringLiteral("LOCAL")) &&
            ::QLM_FINI::INI_EscribirString(StrFicheroINI, kSeccion, QStringLiteral("CarpetaRed"), strCarpeta);
        // The working folder would be the wrong one at the next start.
        if (!booEscrito)
            throw qv::VbError::pathFileAccess();
    });
    if (objRecuperador)
        booCorrecto = qv::trap(kTitulo, [&] { objRecuperador->RecuperarDatos(strCarpetaTrabajo()); }) && booCorrecto;
    return booCorrecto;
}

} // namespace tolve
