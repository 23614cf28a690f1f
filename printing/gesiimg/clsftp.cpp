/*
 * Keeps a list of wanted files plus one optional compressed library, and lends both to an F_FTP
 * window that does the transfer. A caller clears the list, adds its entries, checks lngNumArchivos
 * if it likes, and then runs booRecuperarArchivos. When the window reports failure, that method
 * falls back on booLocalizarLibreriaEnProgramaAyuda, which copies the library from a local folder
 * named through the INI file. The window's error lines stay in m_colErrores until the next
 * transfer or clearing, so GuardarInformeErrores must come after the transfer it reports on.
 */
#include "printing/gesiimg/clsftp.h"

#include <QFile>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/f_ftp.h"
#include "printing/gesiimg/registrolog.h"

namespace gesiimg {

// The server, user and password are left as they are, so one object can serve several documents in
// turn with this call between them.
void clsFTP::NuevaTransferencia()
{
    m_colArchivos.reset();
    m_colComprimido.reset();
    m_colErrores.clear();
}

void clsFTP::AgregarArchivo(const QString &p_strNombreArchivo, const QString &p_strSubCarpetaFTP,
                            const QString &p_strCarpetaDestino, bool p_booFicheroComprimido)
{
    qv::trap(QStringLiteral("AgregarArchivo"), [&] {
        // The list is made by the first call even if that call brings the library, so it can exist
        // and still be empty; booRecuperarArchivos tests for both states.
        if (!m_colArchivos)
            m_colArchivos = std::make_shared<qv::KeyedCollection<ElementoArchivo>>();
        ElementoArchivo a;
        a.add(p_strNombreArchivo, QStringLiteral("ARCHIVO"));
        a.add(p_strSubCarpetaFTP, QStringLiteral("SC_FTP"));
        a.add(p_strCarpetaDestino, QStringLiteral("CARPETA_DESTINO"));
        // The library has its own slot and is not counted by lngNumArchivos. With the library
        // alone listed the count is 0, and booRecuperarArchivos ends at once without a transfer.
        if (p_booFicheroComprimido)
            m_colComprimido = std::move(a);
        else
            m_colArchivos->add(std::move(a));
    });
}

qint32 clsFTP::lngNumArchivos() const
{
    return m_colArchivos ? qint32(m_colArchivos->count()) : 0;
}

bool clsFTP::booRecuperarArchivos(bool, bool &p_booFTP_Realizado, const QString &p_strCodigoProgramaLocal,
                                  LogKWE &p_colErrores)
{
    p_booFTP_Realizado = false;
    // Nothing listed is a success: the flag stays false and no window is made.
    if (!m_colArchivos || m_colArchivos->isEmpty())
        return true;
    bool booResultado = false;
    // Declared outside the trap so that the window can still be unloaded below when something
    // inside throws.
    std::unique_ptr<F_FTP> frm;
    qv::trap(QStringLiteral("booRecuperarArchivos"), [&] {
        frm = std::make_unique<F_FTP>();
        frm->strURL = strURL;
        frm->strUsuario = strUsuario;
        frm->strPassword = strPassword;
        frm->Mostrar();
        for (const ElementoArchivo &a : *m_colArchivos)
            frm->AgregarArchivo(a.item(QStringLiteral("ARCHIVO")), a.item(QStringLiteral("SC_FTP")),
                                a.item(QStringLiteral("CARPETA_DESTINO")), false);
        if (m_colComprimido)
            frm->AgregarArchivo(m_colComprimido->item(QStringLiteral("ARCHIVO")),
                                m_colComprimido->item(QStringLiteral("SC_FTP")),
                                m_colComprimido->item(QStringLiteral("CARPETA_DESTINO")), true);
        // The window sets p_booFTP_Realizado itself, and that value stands even if the local copy
        // further down replaces the transfer.
        const bool booTransferido = frm->booTransferirArchivos(false, p_booFTP_Realizado);
        // The report holds the last transfer's lines (no password ever
        // reaches them: the session reports the server's replies only).
        m_colErrores = *frm->colErrores();
        if (booTransferido) {
            booResultado = true;
            return;
        }
        // Reached only after a failed transfer; the lines of a successful one stay in m_colErrores
        // and do not go to the caller's log.
        AgregarErroresLog(QStringLiteral("FTP"), frm->colErrores().get(), p_colErrores);
        const QString strCodigo = qv::trimmedUpper(p_strCodigoProgramaLocal);
        // The copy needs both a listed library and a program code. Its outcome becomes the result,
        // so a failed transfer can still end in true.
        if (m_colComprimido && !strCodigo.isEmpty())
            booResultado = booLocalizarLibreriaEnProgramaAyuda(
                strCodigo,
                QLM_FIC::strComponerRuta(m_colComprimido->item(QStringLiteral("CARPETA_DESTINO")),
                                         m_colComprimido->item(QStringLiteral("ARCHIVO"))),
                p_colErrores);
    });
    // Has its own silent trap, so an error while closing the window does not change the result
    // already reached.
    if (frm)
        qv::trapSilently([&] { frm->Descargar(); });
    return booResultado;
}

void clsFTP::GuardarInformeErrores(const QString &p_strFichero)
{
    qv::trapSilently([&] {
        const QString strFichero = p_strFichero.isEmpty()
                                       ? qv::paths::join(strCarpetaLibreria(), QStringLiteral("FTP_ERR.TXT"))
                                       : qv::paths::resolve(p_strFichero);
        QByteArray texto;
        for (const QString &strLinea : m_colErrores)
            texto += qv::codec::toAnsi(strLinea) + "\r\n";
        // The file takes its new content only through commit, which is skipped when opening or
        // writing fails. Errors here are swallowed, as the report is only an aid.
        qv::safewrite::FileWriter informe(strFichero);
        if (informe.open() && informe.write(texto))
            informe.commit();
    });
}

bool clsFTP::booLocalizarLibreriaEnProgramaAyuda(const QString &p_strCodigo, const QString &p_strLibreria,
                                                 LogKWE &p_colErrores)
{
    bool booEncontrada = false;
    if (auto fallo = qv::attempt([&] {
            const QString strCodigo = qv::trimmedUpper(p_strCodigo);
            const QString strLibreria = qv::vb::Trim(p_strLibreria);
            if (strLibreria.isEmpty())
                return;
            const QString strNombre = QLM_FIC::strExtraerNombreFichero(strLibreria);
            const QString strIni = QLM_FIC::strFicheroKweINI();
            QStringList colCandidatas;
            const QString strModulo =
                QLM_FINI::INI_LeerString(strIni, QStringLiteral("Módulos de impresión"), strCodigo, QString());
            // Candidates are tried in the order they are added: the path of the print module, the
            // path taken from that one in turn, then the path of the help program. A missing INI
            // entry just adds none.
            if (!strModulo.isEmpty()) {
                const QString strCarpeta = QLM_FIC::strExtraerRuta(strModulo, true);
                colCandidatas << strCarpeta << QLM_FIC::strExtraerRuta(strCarpeta, true);
            }
            const QString strAyuda =
                QLM_FINI::INI_LeerString(strIni, QStringLiteral("Programas de Ayuda"), strCodigo, QString());
            if (!strAyuda.isEmpty())
                colCandidatas << QLM_FIC::strExtraerRuta(strAyuda, true);
            for (const QString &strCandidata : colCandidatas) {
                const QString strKWL = QLM_FIC::strComponerRuta(strCandidata, QStringLiteral("KWL"));
                const QString strOrigen = QLM_FIC::strComponerRuta(strKWL, strNombre);
                if (!QLM_FIC::booExisteCarpeta(strKWL) || !QLM_FIC::booExisteFichero(strOrigen))
                    continue;
                // The first candidate whose copy succeeds and is then found at the destination
                // ends the search; a failed copy moves on to the next one.
                if (QLM_FIC::booCopiarFichero(strOrigen, strLibreria) && QLM_FIC::booExisteFichero(strLibreria)) {
                    booEncontrada = true;
                    return;
                }
            }
        })) {
        AgregarLogError(fallo->description(), QStringLiteral("booLocalizarLibreriaEnProgramaAyuda"), p_colErrores,
                        true);
        return false;
    }
    // Finding no copy gives false with no log line of its own.
    return booEncontrada;
}

} // namespace gesiimg
