// Generating the filing file: the body, the copies of the printed forms,
// the mark, the envelope, the archive and its checks.
#include "printmodule/gesximg/clsgestor_xml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/qlm_fic.h"
#include "platform/core/codec.h"
#include "platform/core/digits.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/registrosimpresion.h"
#include "printmodule/gesdllext/clscompresorzip.h"
#include "printmodule/gesdllext/clsfictemporal.h"
#include "printmodule/gesdllext/clskwemd5.h"
#include "printmodule/gesximg/ficherotexto.h"

namespace gesximg {

namespace {

// Titles given to the traps and message boxes of the generation.
const QString kGenerar = QStringLiteral("Generar fichero");
const QString kCrear = QStringLiteral("Crear fichero");

// No REG open yet: no page's group is this.
const QString kSinGrupo = QStringLiteral("911-@@##KWE_A_EWK##@@-119");

// The archive's own name while it is made and checked: hidden beside the
// target, named after it and the process, so two runs with the same target
// never meet and a later run can tell what a dead one left.
QString prefijoPropio(const QString &p_strFichero)
{
    // For a target ENVIO.847 in any folder this gives ".ENVIO.847-"; the folder is dropped here
    // and put back by archivoPropio.
    return u'.' + qv::paths::fileName(p_strFichero) + u'-';
}

// Process 1234 and target ENVIO.847 give ".ENVIO.847-1234.zip" in the target's own folder, so the
// last move stays inside one folder. BorrarArchivosHuerfanos takes this same form apart again, so
// the two must change together.
QString archivoPropio(const QString &p_strFichero)
{
    return qv::paths::join(qv::paths::folderOf(p_strFichero), prefijoPropio(p_strFichero) +
                                                                  QString::number(QCoreApplication::applicationPid()) +
                                                                  QStringLiteral(".zip"));
}

// The lines of a text file of the print processor, without their line ends.
std::optional<QList<QByteArray>> lineasDe(const QString &p_strFichero)
{
    // A folder or an absent file gives nullopt, which keeps a failure apart from an empty file,
    // whose list is merely empty.
    QFile fichero(p_strFichero);
    if (!QFileInfo(p_strFichero).isFile() || !fichero.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QByteArray> lineas;
    while (!fichero.atEnd()) {
        QByteArray linea = fichero.readLine();
        // readLine keeps the line feed, so that goes first and then the carriage return before it:
        // "DOC\r\n" becomes "DOC". A last line without an end is kept too.
        if (linea.endsWith('\n'))
            linea.chop(1);
        if (linea.endsWith('\r'))
            linea.chop(1);
        lineas << linea;
    }
    // A read error throws nothing, so it is asked for here; otherwise the lines read so far would
    // pass for the whole file.
    if (fichero.error() != QFileDevice::NoError)
        return std::nullopt;
    return lineas;
}

} // namespace

// Removes the archives and temporaries beside the target whose process number is this process's
// own or belongs to no running process; those of a live process stay, as it may still be writing
// them. This is housekeeping, so a failure is swallowed and the generation goes on.
void clsGestor_XML::BorrarArchivosHuerfanos(const QString &p_strFichero)
{
    qv::trapSilently([&] {
        const QString strCarpeta = qv::paths::folderOf(p_strFichero);
        const QString strPrefijo = prefijoPropio(p_strFichero);
        const QDir carpeta(strCarpeta.isEmpty() ? QStringLiteral(".") : strCarpeta);
        // The second pattern is the archive's name, the first the same with one more dot, the file
        // writer's temporary: ".ENVIO.847-*" and "..ENVIO.847-*". Names with a leading dot are
        // only listed because Hidden is in the filter.
        const QStringList nombres =
            carpeta.entryList({u'.' + strPrefijo + u'*', strPrefijo + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &strNombre : nombres) {
            // The archive of process n, or the file writer's temporary of it.
            QString strResto = strNombre.startsWith(strPrefijo) ? strNombre.mid(strPrefijo.size())
                                                                : strNombre.mid(strPrefijo.size() + 1);
            // Ten and four are the lengths of the two endings: "..ENVIO.847-1234.zip.qvtmp" has
            // lost its prefix above and is left with "1234" here. A name with another ending is
            // not ours and is passed over.
            if (strResto.endsWith(QLatin1String(".zip.qvtmp")))
                strResto.chop(10);
            else if (strResto.endsWith(QLatin1String(".zip")))
                strResto.chop(4);
            else
                continue;
            bool booNumero = false;
            const qint64 lngProceso = strResto.toLongLong(&booNumero);
            // toLongLong would also take a sign, as in "+12", which archivoPropio never writes, so
            // the digits are checked as well. A number too large for 64 bits leaves booNumero
            // false.
            if (!booNumero || strResto.isEmpty() || !qv::allAsciiDigits(strResto))
                continue;
            // A file with this process's own number is removed too: a dead process may have had
            // the same number before.
            if (lngProceso == QCoreApplication::applicationPid() || !qv::sys::isProcessRunning(lngProceso))
                QFile::remove(carpeta.filePath(strNombre));
        }
    });
}

// Appends a file byte for byte, with no change of encoding and no line end added. After a failure
// the part already copied stays in the destination, so the caller has to discard it, as both
// callers here do.
bool clsGestor_XML::booConcatenarFicheros(FicheroTexto &p_Destino, const QString &p_strOrigen)
{
    return qv::trap(QStringLiteral("Concatenar Ficheros"), [&] {
        QFile origen(p_strOrigen);
        if (!QFileInfo(p_strOrigen).isFile() || !origen.open(QIODevice::ReadOnly))
            throw qv::VbError::fileNotFound();
        // The size is taken once, so bytes added to the source meanwhile are left out. A file of
        // 1300 bytes goes in pieces of 512, 512 and 276; an empty one copies nothing and succeeds.
        const qint64 lngTotal = origen.size();
        for (qint64 lngHecho = 0; lngHecho < lngTotal;) {
            const QByteArray pieza = origen.read(std::min<qint64>(512, lngTotal - lngHecho));
            // An empty piece before the total is reached means the source shrank or could not be
            // read; without this test the loop would never end.
            if (pieza.isEmpty() || !p_Destino.EscribirBytes(pieza))
                throw qv::VbError::pathFileAccess();
            lngHecho += pieza.size();
        }
    });
}

// Empties the list as it deletes, so a later generation with the same object writes no IMPRESOS
// section.
void clsGestor_XML::BorrarFicherosImpresos()
{
    while (!colFicherosImpresos.isEmpty()) {
        qv::trapSilently([&] {
            const QString strFichero = colFicherosImpresos.item(1);
            if (!qv::vb::Trim(strFichero).isEmpty())
                QLM_FIC::BorrarFichero(strFichero);
        });
        // Outside the trap on purpose: an entry whose file cannot be deleted still leaves the
        // list, or the loop would take it again for ever.
        colFicherosImpresos.remove(1);
    }
}

// Copies one print file into the body as REG groups of numbered lines. A group opens when a page's
// group differs from that of the page before, and the DOC line is held back to head each one.
// Failures with a box of their own clear booResultado, while thrown ones end in the trap; true
// needs both to be good.
bool clsGestor_XML::booAgregarInfoImpresos(FicheroTexto &p_Fichero, const QString &p_strFichero, qint32 p_lngPosicion,
                                           bool p_booGenerarUnRegPorPag)
{
    bool booResultado = true;
    const bool booSinFallo = qv::trap(QStringLiteral("booAgregarInfoImpresos"), [&] {
        if (!QLM_FIC::booExisteFichero(p_strFichero)) {
            qv::MsgBox(QStringLiteral("Error al agregar la generación de información de los impresos al fichero XML: "
                                      "No se encuentra '") +
                           p_strFichero + QStringLiteral("'."),
                       qv::vbInformation);
            booResultado = false;
            return;
        }
        const std::optional<QList<QByteArray>> lineas = lineasDe(p_strFichero);
        if (!lineas)
            throw qv::VbError::pathFileAccess();
        // With a REG per page the names start at 1 in each print file. Otherwise they start at the
        // return's position: the file of return 3 with two groups gives 3 and 4, so names may
        // repeat between files.
        qint32 lngReg = p_booGenerarUnRegPorPag ? 1 : p_lngPosicion;
        QString strGrupoAnterior = kSinGrupo;
        QString strLineaDOC;
        qint32 lngOrden = 0;
        auto registro = [&](const QString &p_strLinea) {
            // The count is raised before use, so setting it to 0 makes the next line ORDEN='1'.
            p_Fichero.EscribirLinea(strLineaRegistro(++lngOrden, p_strLinea));
        };
        for (const QByteArray &bytes : *lineas) {
            const QString strLinea = qv::codec::fromAnsi(bytes);
            QString strTipo, strResto;
            if (!gesiimg::booDescomponerRegistroImpresion(strLinea, strTipo, strResto)) {
                qv::MsgBox(QStringLiteral("Error al descomponer el registro '") + strLinea + QStringLiteral("'."),
                           qv::vbInformation);
                booResultado = false;
                // Leaves the loop only, so the closing tag is still written; the false result
                // keeps this body from reaching the envelope.
                break;
            }
            if (strTipo == QLatin1String("DOC")) {
                strLineaDOC = strLinea;
                continue;
            }
            if (strTipo == QLatin1String("PAG")) {
                const std::shared_ptr<gesiimg::RegistroImpresion> valores =
                    gesiimg::colObtenerValoresRegistro(strResto);
                if (!valores) {
                    qv::MsgBox(QStringLiteral("Error en el fichero de impresos: No se pudieron obtener los valores '") +
                                   strResto + QStringLiteral("'."),
                               qv::vbInformation);
                    booResultado = false;
                    break;
                }
                // The running number is raised with each REG, so in page mode it always differs
                // from the last group. Otherwise GRUPO counts trimmed and in capitals: ' a ' and
                // 'A' are one group. Only neighbouring pages are compared, so a, b, a gives three.
                const QString strGrupo =
                    p_booGenerarUnRegPorPag
                        ? QString::number(lngReg)
                        : qv::trimmedUpper(gesiimg::strPropiedadObjeto(*valores, QStringLiteral("GRUPO")));
                if (strGrupo != strGrupoAnterior) {
                    // At the first page there is no REG to close.
                    if (strGrupoAnterior != kSinGrupo)
                        p_Fichero.EscribirLinea(strEtiquetaCierre(QStringLiteral("REG")));
                    p_Fichero.EscribirLinea(
                        strEtiquetaApertura(QStringLiteral("REG"), QStringLiteral("NAME"), QString::number(lngReg)));
                    strGrupoAnterior = strGrupo;
                    ++lngReg;
                    lngOrden = 0;
                    registro(strLineaDOC);
                }
            }
            registro(strLinea);
        }
        // Closes the last group, as no later page does it.
        p_Fichero.EscribirLinea(strEtiquetaCierre(QStringLiteral("REG")));
    });
    return booSinFallo && booResultado;
}

// Makes the target from a closed body in a fixed order: mark, envelope, copy at strDEVURU, archive
// under its own name, size check, move. The move comes last, so a failure in an earlier step
// leaves an existing target as it was.
bool clsGestor_XML::booCrearFichero(const QString &p_strCuerpo, const QString &p_strFichero)
{
    bool booResultado = true;
    const bool booSinFallo = qv::trap(kCrear, [&] {
        QString strMarca;
        {
            gesdllext::clsKweMD5 objMarca;
            objMarca.setBooUtilizarTemporal(true);
            // The mark covers the body alone and is needed before the envelope is written, because
            // its RC section comes ahead of the body.
            const bool booMarcado = objMarca.booCodificarFichero(p_strCuerpo);
            if (booMarcado)
                strMarca = objMarca.strMD5();
            else
                qv::MsgBox(QStringLiteral("Error al generar el MD5"), qv::vbCritical, kGenerar);
            // Called before the result is acted on, so the temporary goes after a failure as well.
            objMarca.DestruirFicheroTemporal();
            if (!booMarcado) {
                booResultado = false;
                return;
            }
        }

        // The envelope's name follows from the target's alone and is the
        // archive's entry; whatever an interrupted generation left under it
        // is removed, and the file is made anew, never appended to.
        const QString strSobre = QLM_FIC::strComponerRuta(
            QLM_FIC::strDirectorioTemporal(), QLM_FIC::strExtraerNombreSinExtension(p_strFichero) + u'_' +
                                                  QLM_FIC::strExtraerExtension(p_strFichero) + QStringLiteral(".tmp"));
        {
            FicheroTexto sobre;
            // For ENVIO.847 the name is ENVIO_847.tmp. When something already has that name the
            // generation ends here and leaves it alone.
            if (!sobre.CrearFichero(strSobre)) {
                booResultado = false;
                return;
            }
            sobre.EscribirLinea(strEtiquetaApertura(QStringLiteral("ENVIO")));
            EscribirSeccion(QStringLiteral("RC"), sobre, nullptr, nullptr, true, strMarca);
            const bool booCuerpo = booConcatenarFicheros(sobre, p_strCuerpo);
            if (booCuerpo) {
                // The body's last line may be open; this ends it with CR LF that the mark does not
                // cover. After a body whose last line is closed it shows as an empty line.
                sobre.EscribirLinea(QString());
                sobre.EscribirLinea(strEtiquetaCierre(QStringLiteral("ENVIO")));
            }
            // Closing stands first in the condition so that it happens even when the copy failed,
            // before the file is deleted. It is also where lines that could not be written come to
            // light.
            if (!sobre.CerrarFichero() || !booCuerpo) {
                QLM_FIC::BorrarFichero(strSobre);
                booResultado = false;
                return;
            }
        }

        // Copied before zipping and the size check, so a generation refused for its size has
        // already written this copy.
        QLM_FIC::CopiarFichero(strSobre, strDEVURU);

        const bool booDestino = !qv::vb::Trim(p_strFichero).isEmpty();
        const QString strArchivo = booDestino ? archivoPropio(p_strFichero) : QString();
        // Must come before the archive is made: it also removes files with this process's number,
        // and afterwards would take the new archive.
        if (booDestino)
            BorrarArchivosHuerfanos(p_strFichero);
        bool booComprimido;
        {
            gesdllext::clsCompresorZip objZip;
            objZip.AddFile(strSobre);
            booComprimido = objZip.booComprimir(strArchivo);
        }
        if (!booComprimido) {
            qv::MsgBox(QStringLiteral("Error al comprimir fichero"), qv::vbInformation,
                       QStringLiteral("Crear Fichero"));
            booResultado = false;
        }
        // Deleted whatever the compressor answered, since an envelope left here would make the
        // next CrearFichero for this target fail.
        QLM_FIC::BorrarFichero(strSobre);
        if (!booComprimido)
            return;

        // An archive of exactly the limit passes. No box is shown here; the caller learns the
        // reason from strCodigoError.
        if (QFileInfo(strArchivo).size() > lngMaxTamano) {
            strCodigoError = QStringLiteral("E2");
            QFile::remove(strArchivo);
            booResultado = false;
            return;
        }
        int intError = 0;
        if (!qv::safewrite::moveInPlace(strArchivo, p_strFichero, &intError)) {
            // Removed before the throw, which leaves for the trap, so no archive stays beside the
            // target.
            QFile::remove(strArchivo);
            throw qv::VbError::ofFileError(intError);
        }
    });
    return booSinFallo && booResultado;
}

// Writes the body to a temporary file, in the order R0, RD, DATOS and, when there are print files,
// IMPRESOS, and has booCrearFichero wrap it. The result gathers failures along the way, so that
// the body is closed and deleted on each path after its opening.
bool clsGestor_XML::booGenerarFichero(QString &p_strFichero, const qv::CollectionRef &p_colDatos,
                                      bool p_booGenerarUnRegPorPag)
{
    // The limit itself is allowed: with 101, a count of 101 goes on and 102 gives E1.
    if (colPDF.count() > lngMaxDeclaraciones) {
        strCodigoError = QStringLiteral("E1");
        qv::trapSilently([&] { QLM_FIC::BorrarFichero(m_strFicheroDeclaraciones); });
        // The returns added so far are no longer in the declarations file.
        m_booDeclaracionesIncompletas = true;
        return false;
    }
    if (m_booDeclaracionesIncompletas) {
        qv::MsgBox(
            QStringLiteral("No todas las declaraciones añadidas se han podido escribir: no se genera el fichero."),
            qv::vbInformation, kGenerar);
        return false;
    }

    bool booResultado = true;
    QString strCuerpo;
    // If this fails strCuerpo stays empty, and AbrirFichero refuses a blank path, which ends the
    // generation.
    qv::trap(kGenerar, [&] { strCuerpo = gesdllext::clsFicTemporal().strCrear(); });
    FicheroTexto cuerpo;
    if (!cuerpo.AbrirFichero(strCuerpo))
        return false;
    const bool booDestino = !p_strFichero.isEmpty();
    qv::trap(kGenerar, [&] {
        EscribirSeccion(QStringLiteral("R0"), cuerpo, p_colDatos.get(), nullptr, true, QString());
        cuerpo.EscribirLinea(
            strEtiquetaApertura(QStringLiteral("RD"), QStringLiteral("NUMERO"), QString::number(colPDF.count())));
        // NUMERO above comes from colPDF while the returns come from their own file; the check of
        // m_booDeclaracionesIncompletas at the start keeps the two in step. The return below
        // leaves only this trap, so closing and deleting still follow.
        if (!booConcatenarFicheros(cuerpo, m_strFicheroDeclaraciones)) {
            booResultado = false;
            return;
        }
        cuerpo.EscribirLinea(strEtiquetaCierre(QStringLiteral("RD")));
        cuerpo.EscribirLinea(strEtiquetaApertura(QStringLiteral("DATOS")));
        for (qsizetype i = 1; i <= colPDF.count(); ++i) {
            cuerpo.EscribirLinea(
                strEtiquetaApertura(QStringLiteral("REG"), QStringLiteral("NAME"), QString::number(i)));
            // A null entry still gets its REG, without lines, so that NAME keeps matching the
            // return's position.
            if (const qv::CollectionRef &textos = colPDF.item(i)) {
                for (qsizetype j = 1; j <= textos->count(); ++j)
                    cuerpo.EscribirLinea(strLineaRegistro(qint32(j), qv::vb::CStr(textos->item(j))));
            }
            cuerpo.EscribirLinea(strEtiquetaCierre(QStringLiteral("REG")));
        }
        cuerpo.EscribirLinea(strEtiquetaCierre(QStringLiteral("DATOS")), booDestino);
        if (!colFicherosImpresos.isEmpty()) {
            cuerpo.EscribirLinea(strEtiquetaApertura(QStringLiteral("IMPRESOS")));
            for (qsizetype k = 1; k <= colFicherosImpresos.count(); ++k) {
                const QString strImpreso = colFicherosImpresos.item(k);
                // A blank path is skipped but counts in k, so later print files keep their
                // return's position. A failed file does not stop the loop: the others are still
                // read and report their own errors.
                if (!qv::vb::Trim(strImpreso).isEmpty() &&
                    !booAgregarInfoImpresos(cuerpo, strImpreso, qint32(k), p_booGenerarUnRegPorPag))
                    booResultado = false;
            }
            // Left open, so the marked text ends with the tag itself and the envelope adds the
            // line end.
            cuerpo.EscribirLinea(strEtiquetaCierre(QStringLiteral("IMPRESOS")), false);
            // Runs after failed copies too: the print files serve one attempt only.
            BorrarFicherosImpresos();
        }
    });
    // A body with a line missing is no filing file, whatever else went well.
    if (!cuerpo.CerrarFichero())
        booResultado = false;
    // Reads the body by its name, which is why it is closed first: bytes still in the buffer would
    // be absent from mark and envelope.
    if (booResultado && !booCrearFichero(strCuerpo, p_strFichero))
        booResultado = false;
    qv::trapSilently([&] { QLM_FIC::BorrarFichero(strCuerpo); });
    return booResultado;
}

} // namespace gesximg
