/*
 * Builds a print document in memory one page at a time and writes it to a file in the job's
 * folder. booIniciarDOC must succeed first; then booCargarPreimpreso and booImprimirValor fill
 * m_colPagina, and NuevaPagina or FinDocumento sends it to m_fichero. m_booPaginaTocada links
 * these calls: filling sets it, saving clears it, and a page without it is not written. Failures
 * do not stop the job but gather in AnotarFallo, so the caller has to ask booFallido at the end.
 * Cerrar comes last, as it removes the folder with the file in it.
 */
#include "printing/gesiimg/f_procesador_doc.h"

#include <QDateTime>

#include "common/qlm_fic.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/carpetastemporales.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printing/gesiimg/preimpreso.h"

namespace gesiimg {

F_PROCESADOR_DOC::F_PROCESADOR_DOC() = default;
F_PROCESADOR_DOC::~F_PROCESADOR_DOC() = default;

// Keeps the first reason, which is often the cause of those that follow, while the processor is
// told of each one.
void F_PROCESADOR_DOC::AnotarFallo(const QString &p_strFallo)
{
    if (m_strFallo.isEmpty())
        m_strFallo = p_strFallo;
    if (m_objPi)
        m_objPi->AnotarFalloDocumento(p_strFallo);
}

// Gives True only when the file was created, its DOC line was accepted and the first page was
// started. The folder has to exist already. p_objPi is kept as a plain pointer, so the processor
// must outlive its use here.
bool F_PROCESADOR_DOC::booIniciarDOC(const QString &p_strCarpeta, const QString &p_strTipoEjemplar,
                                     const QString &p_strReferencia, qint32, ClsProcesadorImpresion &p_objPi)
{
    // A page count of 0 is what lets NuevaPagina start the first page although nothing has touched
    // one yet.
    m_lngPaginas = 0;
    m_colPagina.reset();
    m_booPaginaTocada = false;
    if (!QLM_FIC::booExisteCarpeta(p_strCarpeta)) {
        qv::MsgBox(QStringLiteral("No se encuentra la carpeta '") + p_strCarpeta + QStringLiteral("'."));
        return false;
    }
    bool booIniciado = false;
    qv::trap(QStringLiteral("IniciarDOC"), [&] {
        m_colRegistroDOC = colCrearRegistroDOC();
        const qv::sys::BuildVersion version = qv::sys::buildVersion();
        const QDateTime ahora = QDateTime::currentDateTime();
        strPropiedadObjeto(m_colRegistroDOC, QStringLiteral("VERSION_LIBRERIA"),
                           QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision));
        strPropiedadObjeto(m_colRegistroDOC, QStringLiteral("FECHA"), ahora.toString(QStringLiteral("dd/MM/yyyy")));
        strPropiedadObjeto(m_colRegistroDOC, QStringLiteral("HORA"), ahora.toString(QStringLiteral("HH:mm:ss")));
        strPropiedadObjeto(m_colRegistroDOC, QStringLiteral("CODIGO_APLICACION"), p_objPi.strCodigoAplicacion());
        strPropiedadObjeto(m_colRegistroDOC, QStringLiteral("VERSION_APLICACION"), p_objPi.strVersionAplicacion());
        strPropiedadObjeto(m_colRegistroDOC, QStringLiteral("TIPO_EJEMPLAR"), p_strTipoEjemplar);
        strPropiedadObjeto(m_colRegistroDOC, QStringLiteral("REFERENCIA"), p_strReferencia);
        // Both members are set before strFicheroDOC is called below, which gives an empty path
        // without them.
        m_strCarpeta = p_strCarpeta;
        m_objPi = &p_objPi;
        // The application code names the file: one name, never a path.
        if (!qv::paths::isSafeRelativeName(p_objPi.strCodigoAplicacion()) ||
            p_objPi.strCodigoAplicacion().contains(u'/') || p_objPi.strCodigoAplicacion().contains(u'\\'))
            throw qv::VbError::invalidCall();
        // The failure was already shown by the call; leaving here keeps booIniciado False.
        if (!booIniciarFicheroDOC(m_fichero, strFicheroDOC(), m_colRegistroDOC))
            return;
        NuevaPagina();
        booIniciado = true;
    });
    return booIniciado;
}

// The folder "/tmp/job" and the application code "ABC" give "/tmp/job/ABC.TXT". The path is empty
// until booIniciarDOC has set both parts.
QString F_PROCESADOR_DOC::strFicheroDOC() const
{
    if (!m_objPi || m_strCarpeta.isEmpty())
        return QString();
    return qv::paths::join(m_strCarpeta, m_objPi->strCodigoAplicacion() + QStringLiteral(".TXT"));
}

void F_PROCESADOR_DOC::NuevaPagina()
{
    qv::trap(QStringLiteral("NuevaPagina"), [&] {
        // The first call passes with the count at 0 and makes page 1. A second call in a row finds
        // page 1 untouched and returns; after a value was added, it writes page 1 and starts page
        // 2.
        if (!m_booPaginaTocada && m_lngPaginas != 0)
            return;
        // The result is not needed here: a page that could not be written is noted in AnotarFallo,
        // and the next one starts all the same.
        booGuardarPagina();
        ++m_lngPaginas;
        m_colPagina = colCrearPagina();
    });
}

bool F_PROCESADOR_DOC::booCargarPreimpreso(const QString &p_strRutaPreimpreso, const QString &p_strNumHoja,
                                           const QString &p_strDescripcion, const QString &p_strOrientacion,
                                           const QString &p_strEspecial)
{
    const QString kTitulo = QStringLiteral("booCargarPreimpreso");
    // Set before the page is checked, so a call without a page also makes the next
    // booGuardarPagina report the pagination error.
    m_booPaginaTocada = true;
    if (!m_colPagina) {
        qv::MsgBox(QStringLiteral("Error de Paginación"), qv::vbInformation, kTitulo);
        return false;
    }
    return qv::trap(kTitulo, [&] {
        PaginaImpresion &pagina = *m_colPagina;
        const auto poner = [&](const char *nombre, const QString &valor) {
            strPropiedadPagina(pagina, QString::fromLatin1(nombre), valor);
        };
        poner("COD_PAGINA",
              QLM_FIC::strExtraerNombreSinExtension(QLM_FIC::strExtraerNombreFichero(p_strRutaPreimpreso)));
        poner("PREIMPRESO_WMF", p_strRutaPreimpreso);
        poner("DESCRIPCION", p_strDescripcion);
        poner("NUM_HOJA", p_strNumHoja);
        // Group and content id are read from the processor at this moment, so they must be set
        // there before the page image is loaded.
        poner("GRUPO", m_objPi ? m_objPi->strGrupo : QString());
        poner("ID_CONTENIDO", m_objPi ? m_objPi->strIDContenido : QString());
        poner("ORIENTACION", p_strOrientacion);
        poner("ESPECIAL", p_strEspecial);
        // The page is recorded all the same (its values are kept), but a
        // document whose page image is missing cannot print whole.
        if (!qv::regularfile::isRegular(qv::paths::resolve(p_strRutaPreimpreso)))
            AnotarFallo(QStringLiteral("No se encuentra la imagen de la página: '") + p_strRutaPreimpreso +
                        QStringLiteral("'."));
    });
}

// Adds one value to the page in memory; nothing reaches the file until the page is saved. The last
// argument is not used.
bool F_PROCESADOR_DOC::booImprimirValor(qint32 p_lngX, qint32 p_lngY, const QString &p_strValor,
                                        const QString &p_strTipo, bool)
{
    const QString kTitulo = QStringLiteral("booImprimirValor");
    m_booPaginaTocada = true;
    if (!m_colPagina) {
        qv::MsgBox(QStringLiteral("Error de paginación"), qv::vbInformation, kTitulo);
        return false;
    }
    bool booAgregado = false;
    qv::trap(kTitulo, [&] {
        QString strValor = p_strValor;
        // The record names the copy in the job's folder, so the document does not depend on the
        // source picture afterwards. If the copy fails no field is added and the result is False,
        // but the page still counts as touched.
        if (p_strTipo == u"BMP") {
            strValor = strCrearImagenTemporal(p_strValor);
            if (strValor.isEmpty()) {
                AnotarFallo(QStringLiteral("No se pudo copiar la imagen '") + p_strValor + QStringLiteral("'."));
                return;
            }
        }
        AgregarCampo(*m_colPagina, p_lngX, p_lngY, strValor, p_strTipo);
        booAgregado = true;
    });
    return booAgregado;
}

// An untouched page gives True with nothing written. The record stays in m_colPagina after saving;
// NuevaPagina is what replaces it.
bool F_PROCESADOR_DOC::booGuardarPagina()
{
    const QString kTitulo = QStringLiteral("booGuardarPagina");
    bool booResultado = true;
    if (m_booPaginaTocada) {
        if (!m_colPagina) {
            qv::MsgBox(QStringLiteral("Error de paginación"), qv::vbInformation, kTitulo);
            booResultado = false;
        } else if (!m_fichero || m_fichero->booFallido()) {
            // The file failed already (its box was shown): this page is lost too.
            booResultado = false;
            AnotarFallo(QStringLiteral("No se pudo escribir la página en el archivo '") + strFicheroDOC() +
                        QStringLiteral("'."));
        } else {
            qv::trap(kTitulo, [&] {
                if (!booAgregarPagina(*m_fichero, *m_colPagina))
                    booResultado = false;
            });
            if (!booResultado)
                AnotarFallo(QStringLiteral("No se pudo escribir la página en el archivo '") + strFicheroDOC() +
                            QStringLiteral("'."));
        }
    }
    // Cleared after a failure too, so the same page is not tried again by the next call.
    m_booPaginaTocada = false;
    return booResultado;
}

void F_PROCESADOR_DOC::FinDocumento()
{
    // The last page goes in before cerrar, which commits the file and takes no more lines. A
    // failure to close shows no box here and is only noted. The writer is dropped either way, so a
    // second call finds nothing to do.
    qv::trapSilently([&] {
        booGuardarPagina();
        if (m_fichero && !m_fichero->cerrar())
            AnotarFallo(QStringLiteral("No se pudo escribir el archivo '") + strFicheroDOC() + QStringLiteral("': ") +
                        qv::VbError::ofFileError(m_fichero->error()).description() + u'.');
        m_fichero.reset();
    });
}

void F_PROCESADOR_DOC::Cerrar()
{
    qv::trapSilently([&] {
        // An unfinished print file is dropped with its temporary.
        m_fichero.reset();
        carpetas::booDestruirCarpetaTemporal(m_strCarpeta);
    });
}

// Gives the path of the copy, or an empty string if anything failed, after showing the reason.
QString F_PROCESADOR_DOC::strCrearImagenTemporal(const QString &p_strOrigen)
{
    QString strCopia;
    qv::trap(QStringLiteral("strCrearImagenTemporal"), [&] {
        const QString strExtension = QLM_FIC::strExtraerExtension(QLM_FIC::strExtraerNombreFichero(p_strOrigen));
        // Counted before the copy is tried: a failed copy leaves a gap and its number is not used
        // again. The third picture, "logo.bmp", becomes "T0000003.bmp".
        ++m_lngImagenes;
        const QString strDestino =
            qv::paths::join(m_strCarpeta, u'T' + QStringLiteral("%1").arg(m_lngImagenes, 7, 10, QLatin1Char('0')) +
                                              u'.' + strExtension);
        const auto fallo = [&](const qv::VbError &e) {
            qv::MsgBox(QStringLiteral("Origen: ") + p_strOrigen + QStringLiteral("\r\nDestino: ") + strDestino +
                           QStringLiteral("\r\nError: ") + e.description(),
                       qv::vbInformation, QStringLiteral("strCrearImagenTemporal"));
        };
        // Only a regular file is copied, never what a link points at.
        int error = 0;
        const std::optional<QByteArray> bytes = qv::regularfile::read(
            qv::paths::resolve(qv::vb::Trim(p_strOrigen)), kTamanoMaximoImagen, &error, qv::regularfile::Link::Refuse);
        if (!bytes) {
            fallo(error == ENOENT ? qv::VbError::fileNotFound() : qv::VbError::ofFileError(error));
            return;
        }
        // The job's own folder goes with all it holds: the copy needs no
        // sync, and writes over the one an earlier job there left.
        qv::safewrite::FileWriter copia(strDestino, carpetas::booCarpetaPropia(m_strCarpeta)
                                                        ? qv::safewrite::FileWriter::Mode::Recycle
                                                        : qv::safewrite::FileWriter::Mode::Create);
        // Only the file's owner may read or write the copy.
        copia.setNewFileMode(0600);
        if (!copia.open() || !copia.write(*bytes) || !copia.commit()) {
            fallo(qv::VbError::ofFileError(copia.error()));
            return;
        }
        // Set after the commit, so a path is returned only for a picture that was copied whole.
        strCopia = strDestino;
    });
    return strCopia;
}

} // namespace gesiimg
