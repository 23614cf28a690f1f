/*
 * Loads a document package into clsDocKWE objects and sees to it that the images their pages use
 * are in the print library. booCargar unpacks the archive to a temporary, decodes its B64 text in
 * place and hands it to the KWX or the KWE reader. Both readers fill the same document list and
 * then call booLocalizarPreimpresos for its documents, which fetches missing images through
 * clsFTP. A separate path, booDescomprimirCarpeta, unpacks and decodes a whole folder of files.
 * Callers must set objInterfaz, which does the unpacking, and strBiblioteca before a load; two
 * busy flags keep loads and previews from starting inside one another.
 */
#include "printing/gesiimg/clsgesdockwe.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>

#include "common/qlm_fic.h"
#include "common/qlm_str.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/b_dockwe.h"
#include "printing/gesiimg/carpetastemporales.h"
#include "printing/gesiimg/clsdockwe.h"
#include "printing/gesiimg/clsficimp.h"
#include "printing/gesiimg/clsftp.h"
#include "printing/gesiimg/f_doc_kwe.h"
#include "printing/gesiimg/preimpreso.h"
#include "printing/gesiimg/qlm_for_fic.h"
#include "printing/gesiimg/registrolog.h"
#include "printing/gesiimg/testhooks.h"
#include "printmodule/gesdllext/clsb64.h"

namespace gesiimg {

namespace {

// The step lives in a static local, so it exists from the first use whatever the order in which
// files are initialised. It is empty until a test sets it, hence the check before it is called.
std::function<void(const QString &)> &antesDeMover()
{
    static std::function<void(const QString &)> paso;
    return paso;
}

// The folder of this process's package loads, made once in the user's own
// base (no other user can plant a name in it), so that a load's temporary
// is a new name there and needs no file made ahead to hold it. Removed
// when the process ends (or by a later one, after a crash); made anew when
// the temporary folder changes or the folder is gone.
class CarpetaCargas
{
public:
    // The folders' register is made first, so it outlives this one.
    CarpetaCargas() { carpetas::booCarpetaPropia(QString()); }
    ~CarpetaCargas() { carpetas::booDestruirCarpetaTemporal(m_strCarpeta); }
    CarpetaCargas(const CarpetaCargas &) = delete;
    CarpetaCargas &operator=(const CarpetaCargas &) = delete;

    // A name of the folder no load of this process used; "" when it
    // cannot be made.
    QString strNuevoTemporal(const QString &p_strPrefijo)
    {
        const QString strTemporal = qv::sys::tempFolder();
        if (m_strCarpeta.isEmpty() || m_strTemporal != strTemporal || !carpetas::booCarpetaPropia(m_strCarpeta) ||
            !QFileInfo(m_strCarpeta).isDir()) {
            carpetas::booDestruirCarpetaTemporal(m_strCarpeta);
            m_strCarpeta = carpetas::strCrearCarpetaTemporal();
            // Stored even when the folder could not be made; the empty m_strCarpeta then makes the
            // next call try again.
            m_strTemporal = strTemporal;
            if (m_strCarpeta.isEmpty())
                return QString();
        }
        // The counter is not reset when the folder is made anew, so a number is not used twice in
        // a process. With prefix KW1, the third name is KW13.TMP.
        return m_strCarpeta + u'/' + p_strPrefijo + QString::number(++m_lngNumero) + QStringLiteral(".TMP");
    }

    static CarpetaCargas &instancia()
    {
        static CarpetaCargas c;
        return c;
    }

private:
    QString m_strCarpeta, m_strTemporal;
    qint64 m_lngNumero = 0;
};

// Sets a flag for the length of a scope.
class Ocupado
{
public:
    // The destructor sets the flag to false instead of restoring an earlier value, so callers must
    // test the flag and turn back before making one of these. The flag is held by reference and
    // must outlive the object.
    explicit Ocupado(bool &p_booFlag) : m_booFlag(p_booFlag) { m_booFlag = true; }
    ~Ocupado() { m_booFlag = false; }
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;

private:
    bool &m_booFlag;
};

// The three parts of an image's sub-path (code, version, name), each one
// safe name, or nothing.
std::optional<QStringList> partesSeguras(const QString &p_strSubRuta)
{
    // "COD\V0100\IMG.WMF" splits into three parts and passes if booNombreSeguroBiblioteca accepts
    // all of them. "COD\IMG.WMF" gives two parts and "A\B\C\D" four, so both are refused before
    // any path is built from them.
    const QStringList partes = p_strSubRuta.split(u'\\');
    if (partes.size() != 3)
        return std::nullopt;
    for (const QString &p : partes)
        if (!booNombreSeguroBiblioteca(p))
            return std::nullopt;
    return partes;
}

} // namespace

void testhooks::setAntesDeMover(std::function<void(const QString &)> p_Paso)
{
    antesDeMover() = std::move(p_Paso);
}

InterfazServicios::~InterfazServicios() = default;

clsGesDocKWE::clsGesDocKWE() = default;

clsGesDocKWE::~clsGesDocKWE() = default;

// Unpacks to one file through the host's ZIP service. A missing objInterfaz is thrown as an error
// and caught here, so the caller gets false and a log line instead of an exception.
bool clsGesDocKWE::booDescomprimir(const QString &p_strArchivo, const QString &p_strDestino, LogKWE &p_colErrores)
{
    bool booResultado = false;
    if (auto fallo = qv::attempt([&] {
            if (!objInterfaz)
                throw qv::VbError::objectNotSet();
            RegistroBAS colParametros;
            colParametros.add(p_strArchivo, QStringLiteral("FIC_ZIP"));
            colParametros.add(p_strDestino, QStringLiteral("FICHERO"));
            booResultado = objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR"),
                                                            colParametros, p_colErrores);
        })) {
        AgregarLogError(fallo->description(), QStringLiteral("booDescomprimir"), p_colErrores, true);
        return false;
    }
    return booResultado;
}

// Works in three stages: unpack into a new folder, decode the files there, then move them to the
// target. A failure in the first two leaves the target's files untouched. A failed move stops the
// third stage, and the files moved before it stay in the target.
bool clsGesDocKWE::booDescomprimirCarpeta(const QString &p_strArchivo, const QString &p_strCarpetaDestino,
                                          LogKWE &p_colErrores)
{
    const QString kTitulo = QStringLiteral("booDescomprimirCarpeta");
    bool booFallo = false;
    const auto error = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kTitulo, p_colErrores, false);
        booFallo = true;
    };
    QString strNueva;
    if (auto fallo = qv::attempt([&] {
            if (!objInterfaz)
                throw qv::VbError::objectNotSet();
            const QString strDestino = qv::paths::resolve(qv::vb::Trim(p_strCarpetaDestino));
            // The work folder is made beside the target, in the same parent, so that the final
            // renames need not cross from one volume to another. The parent must therefore exist
            // first.
            const QString strPadre = qv::paths::folderOf(qv::paths::normalized(strDestino));
            if (!strPadre.isEmpty() && !QLM_FIC::booExisteCarpeta(strPadre) && !QLM_FIC::booCrearRuta(strPadre))
                throw qv::VbError::pathNotFound();
            // A fresh folder of this unpack alone: only what the archive
            // holds is decoded, and the target sees whole files only.
            strNueva = qv::sys::createTempFolder(QString::fromUtf16(B_DOCKWE::kPrefijoDesempaquetado),
                                                 strPadre.isEmpty() ? QStringLiteral(".") : strPadre);
            if (strNueva.isEmpty())
                throw qv::VbError::pathFileAccess();
            RegistroBAS colParametros;
            colParametros.add(p_strArchivo, QStringLiteral("FIC_ZIP"));
            colParametros.add(strNueva, QStringLiteral("CARPETA"));
            if (!objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR_CARPETA"),
                                                  colParametros, p_colErrores)) {
                error(QStringLiteral("Error al descomprimir los archivos."));
                return;
            }
            ListaNombres colArchivos;
            if (!QLM_FIC::booObtenerListaArchivos(strNueva, QStringLiteral("*.*"), colArchivos, false, 0, true)) {
                error(QStringLiteral("Error al obtener los archivos de ") + p_strCarpetaDestino);
                return;
            }
            // The loop uses up this copy from the front, with positions counted from 1, while
            // colArchivos stays whole for the moves afterwards.
            ListaNombres colPendientes = colArchivos;
            while (!colPendientes.isEmpty() && !booFallo) {
                const QString strNombre = colPendientes.item(1);
                colPendientes.remove(1);
                // The decoder reads one file and writes another, so the result goes to a temporary
                // and is then copied back under the file's own name, which the move stage relies
                // on.
                const QString strTemporal = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KWE"));
                const QString strFichero = QLM_FIC::strComponerRuta(strNueva, strNombre);
                gesdllext::clsB64 objB64;
                if (!objB64.booInicializarModoVorsta())
                    error(QStringLiteral("Error al inicializar B64"));
                if (!booFallo && !objB64.booDecodificarFichero(strFichero, strTemporal))
                    error(QStringLiteral("Error al decodificar B64"));
                if (!booFallo) {
                    QLM_FIC::BorrarFichero(strFichero);
                    if (!QLM_FIC::booCopiarFichero(strTemporal, strFichero))
                        error(QStringLiteral("Error al copiar '") + strTemporal + QStringLiteral("' a '") + strFichero +
                              u'\'');
                }
                // Runs after a failed decode or copy too, so no temporary is left behind by the
                // step that ends the loop.
                QLM_FIC::BorrarFichero(strTemporal);
            }
            // The cause was logged inside the loop; this adds a closing line and keeps partly
            // decoded files away from the target.
            if (booFallo) {
                error(QStringLiteral("Error al decodificar archivos."));
                return;
            }
            // Left until decoding has succeeded, so a bad archive does not create an empty target
            // folder.
            if (!QLM_FIC::booExisteCarpeta(strDestino) && !QLM_FIC::booCrearRuta(strDestino))
                throw qv::VbError::pathNotFound();
            // Each file goes in by a rename: whole, or not yet there.
            for (const QString &strNombre : colArchivos) {
                if (antesDeMover())
                    antesDeMover()(strNombre);
                const QString strDe = qv::paths::join(strNueva, strNombre);
                const QString strA = qv::paths::join(qv::paths::resolve(strDestino), strNombre);
                if (!qv::safewrite::moveInPlace(strDe, strA)) {
                    error(QStringLiteral("Error al mover '") + strDe + QStringLiteral("' a '") + strA + u'\'');
                    return;
                }
            }
        })) {
        AgregarLogError(fallo->description(), kTitulo, p_colErrores, true);
        booFallo = true;
    }
    // Placed after the guarded block so that errors, early returns and success all remove the work
    // folder with whatever it still holds.
    if (!strNueva.isEmpty())
        QDir(strNueva).removeRecursively();
    return !booFallo;
}

// Returns true only if all the stages succeed. A call refused because a load is running leaves
// p_colDocumentos as it was; otherwise the caller gets a new list, which after a failure may be
// empty or hold documents whose images could not be obtained.
bool clsGesDocKWE::booCargar(const QString &p_strArchivo, std::shared_ptr<ListaDocumentosKWE> &p_colDocumentos)
{
    // A transfer lets events run: a second load from them would share the
    // first one's files.
    if (m_booCargando)
        return false;
    const Ocupado ocupado(m_booCargando);
    const QString kTitulo = QStringLiteral("booCargar");
    LogKWE colLog;
    bool booFallo = false;
    // Runs one stage, or nothing once a stage has failed, and turns an exception into a log line
    // and a failure. The stages can thus be written in sequence without checks between them.
    const auto paso = [&](auto &&accion) {
        if (booFallo)
            return;
        if (auto fallo = qv::attempt(accion)) {
            AgregarLogError(fallo->description(), kTitulo, colLog, true);
            booFallo = true;
        }
    };
    // Marks the failure but does not leave the stage, so a stage with more work after it must
    // return by itself.
    const auto error = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kTitulo, colLog, false);
        booFallo = true;
    };
    p_colDocumentos = std::make_shared<ListaDocumentosKWE>();
    QString strKW1, strKW2;
    paso([&] {
        // Relative preprint paths would land wherever the program runs.
        if (qv::vb::Trim(strBiblioteca).isEmpty())
            error(QStringLiteral("No se ha indicado la carpeta de la biblioteca de impresión."));
    });
    paso([&] {
        // The archive's content, decoded in place (KW2 is the same file).
        strKW1 = CarpetaCargas::instancia().strNuevoTemporal(QStringLiteral("KW1"));
        // Without a folder of its own the load falls back on a general temporary name; if that is
        // empty too, the stage fails and the rest are skipped.
        if (strKW1.isEmpty())
            strKW1 = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KW1"));
        strKW2 = strKW1;
        if (strKW1.isEmpty())
            throw qv::VbError::pathFileAccess();
    });
    paso([&] {
        AgregarLogInfo(QStringLiteral("Descompresión ") + strKW1, kTitulo, colLog);
        if (!booDescomprimir(p_strArchivo, strKW1, colLog)) {
            // Set directly, without another message here: the unpacking step was given the same
            // log for its own errors.
            booFallo = true;
            return;
        }
        // Whatever the host wrote, no more than a package holds is read.
        if (!qv::regularfile::isRegular(strKW1) || QFileInfo(strKW1).size() > kTamanoMaximoPaquete)
            error(QStringLiteral("El paquete supera el tamaño máximo."));
    });
    paso([&] {
        AgregarLogInfo(QStringLiteral("Decodificación B64"), kTitulo, colLog);
        gesdllext::clsB64 objB64;
        if (!objB64.booInicializarModoVorsta()) {
            error(QStringLiteral("Error de inicialización"));
            return;
        }
        // KW1 is this load's own temporary, deleted at its end: written
        // over without a sync.
        const auto bytes = qv::regularfile::read(strKW1, kTamanoMaximoPaquete);
        QByteArray decodificado;
        qv::safewrite::FileWriter destino(strKW2, qv::safewrite::FileWriter::Mode::Scratch);
        destino.setNewFileMode(0600);
        if (!bytes || qv::attempt([&] { decodificado = objB64.decodificar(bytes->constData(), bytes->size()); }) ||
            !destino.open() || !destino.write(decodificado) || !destino.commit())
            error(QStringLiteral("Error de decodificación"));
    });
    paso([&] {
        // The archive's name decides the reader, not its content. The extension is compared in
        // capitals, so "doc.kwx" is read as XML text, while any other extension, or none, goes to
        // the KWE reader.
        if (qv::trimmedUpper(QLM_FIC::strExtraerExtension(qv::vb::Trim(p_strArchivo))) == u"KWX") {
            AgregarLogInfo(QStringLiteral("Carga KWX"), kTitulo, colLog);
            if (!booCargarDeFicheroXML(strKW2, *p_colDocumentos, colLog))
                error(QStringLiteral("Error al cargar"));
        } else {
            AgregarLogInfo(QStringLiteral("Carga KWE"), kTitulo, colLog);
            if (!booCargarDeFicheroKWE(strKW2, *p_colDocumentos, colLog))
                error(QStringLiteral("Error al cargar"));
        }
    });
    // This and the log call stand outside the stages, so they also run after a failure.
    QLM_FOR_FIC::BorrarTemporalPropio(strKW1);
    GuardarLog(colLog.get(), QStringLiteral("KWE-LOAD"));
    return !booFallo;
}

// The order matters: the format table is loaded first, then the content, then the document and its
// images, and last the missing images are fetched. The content file must stay in place until
// booCargarDeColeccionKWE returns, since images are cut straight out of it.
bool clsGesDocKWE::booCargarDeFicheroKWE(const QString &p_strFichero, ListaDocumentosKWE &p_colDocumentos,
                                         LogKWE &p_colLog)
{
    const QString kTitulo = QStringLiteral("booCargarDeFicheroKWE");
    bool booFallo = false;
    if (!qv::trap(kTitulo, [&] {
            clsFicIMP objFicIMP;
            if (!objFicIMP.booCargarFormato(objDTB, p_colLog, QStringLiteral("FORMATO_KWE"))) {
                AgregarLogError(QStringLiteral("Error al cargar el formato."), kTitulo, p_colLog, false);
                booFallo = true;
                return;
            }
            // The converted content of an XML kind is not saved again: the
            // file loaded is a temporary copy that goes with the load.
            bool booGuardar = false;
            // A metafile is taken from the content only for an image the
            // library lacks.
            objFicIMP.booMetafilesEnContenido = true;
            if (!objFicIMP.booCargar(p_strFichero, *this, booGuardar, p_colLog)) {
                AgregarLogError(QStringLiteral("Error al cargar ") + p_strFichero, kTitulo, p_colLog, false);
                booFallo = true;
                return;
            }
            if (!booCargarDeColeccionKWE(*objFicIMP.colRegsRIM, p_colDocumentos, strBiblioteca,
                                         objFicIMP.colArchivosWMF.get(), objFicIMP.colVariables, p_colLog)) {
                booFallo = true;
                return;
            }
            // A document whose images fail does not stop the next from being tried, but the load
            // as a whole then fails. When objFTP is null, the callee uses this object's own list.
            for (const std::shared_ptr<clsDocKWE> &doc : p_colDocumentos)
                if (!booLocalizarPreimpresos(*doc, objFicIMP.objFTP, p_colLog))
                    booFallo = true;
        }))
        return false;
    return !booFallo;
}

// Makes one document from all the print lines given. With a null p_colArchivosWMF it stops there;
// otherwise it also places the images of the pages in the library under p_strBiblioteca.
bool clsGesDocKWE::booCargarDeColeccionKWE(const ListaNombres &p_colRegsRIM, ListaDocumentosKWE &p_colDocumentos,
                                           const QString &p_strBiblioteca, const ListaArchivos *p_colArchivosWMF,
                                           const std::shared_ptr<ListaVariablesInternet> &p_colVariables,
                                           LogKWE &p_colLog)
{
    const QString kTitulo = QStringLiteral("booCargarDeColeccionKWE");
    bool booFallo = false;
    const auto error = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kTitulo, p_colLog, false);
        booFallo = true;
    };
    if (auto fallo = qv::attempt([&] {
            auto doc = std::make_shared<clsDocKWE>();
            if (p_colVariables)
                doc->colVariablesInternet = p_colVariables;
            // A line that is refused does not end the loop, so the log names all the bad ones. The
            // document is then dropped and no image is written.
            for (const QString &strLinea : p_colRegsRIM)
                if (!doc->booAgregarRegistroImpresion(strLinea))
                    error(QStringLiteral("Error al cargar el RIM ") + strLinea);
            if (booFallo)
                return;
            p_colDocumentos.add(doc);
            if (!p_colArchivosWMF)
                return;
            // An empty record stands in for missing properties, so the path helper gets a valid
            // reference either way.
            const RegistroImpresion sinPropiedades;
            const RegistroImpresion &props = doc->colPropiedades ? *doc->colPropiedades : sinPropiedades;
            // Pages mostly share their images: one already in place is not
            // looked for again.
            QSet<QString> colEnSuSitio;
            for (const std::shared_ptr<PaginaImpresion> &pagina : *doc->colPaginas) {
                const QString strCodigo = qv::trimmedUpper(strPropiedadPagina(*pagina, QStringLiteral("COD_PAGINA")));
                const QString strSubRuta = strSubRutaFicheroImagen(props, *pagina);
                // The line feed keeps the two halves apart: without it, code "AB" with path
                // "C\1\X" and code "A" with path "BC\1\X" would give the same key.
                const QString strHecho = strCodigo + u'\n' + strSubRuta;
                if (colEnSuSitio.contains(strHecho))
                    continue;
                const ElementoArchivo *metafile = p_colArchivosWMF->find(strCodigo);
                // A page without a metafile in the package is logged but does not fail the load:
                // booLocalizarPreimpresos may find its image in the library or fetch it later.
                if (!metafile) {
                    AgregarLogError(QStringLiteral("El archivo no contiene el preimpreso de la página '") + strCodigo +
                                        QStringLiteral("'."),
                                    kTitulo, p_colLog, false);
                    continue;
                }
                // The code, the version and the image's name become folders
                // and a file of the library: one safe name each.
                const auto partes = partesSeguras(strSubRuta);
                if (!partes) {
                    error(QStringLiteral("Nombre no válido: '") + strSubRuta + QStringLiteral("'."));
                    continue;
                }
                const QString strCarpeta = qv::paths::resolve(
                    B_DOCKWE::strCarpetaVersionBiblioteca(p_strBiblioteca, (*partes)[0], (*partes)[1]));
                const QString strDestino = qv::paths::resolve(qv::paths::join(strCarpeta, (*partes)[2]));
                // An extracted metafile, or where it lies in the content.
                const QString *strArchivo = metafile->find(QStringLiteral("ARCHIVO"));
                // Equal size is taken as proof that the image is already in place. With LON_WMF
                // "00012345", a library file of 12345 bytes is kept and one of 12000 is written
                // again. The contents are not compared.
                const qint64 lngTamano = strArchivo ? QFileInfo(qv::paths::resolve(*strArchivo)).size()
                                                    : metafile->item(QStringLiteral("LON_WMF")).trimmed().toLongLong();
                if (QLM_FIC::booExisteFichero(strDestino) && QFileInfo(strDestino).size() == lngTamano) {
                    colEnSuSitio.insert(strHecho);
                    continue;
                }
                if (!QLM_FIC::booExisteCarpeta(strCarpeta) && !QLM_FIC::booCrearRuta(strCarpeta))
                    booFallo = true;
                // An entry with ARCHIVO is copied from its extracted file; one without it is cut
                // from the content file further down. An entry takes one way or the other, never
                // both.
                if (!booFallo && strArchivo && !QLM_FIC::booCopiarFichero(*strArchivo, strDestino))
                    booFallo = true;
                // Written straight into the library, whole or not at all.
                QString strEscrito = strDestino;
                if (!booFallo && !strArchivo &&
                    !QLM_FOR_FIC::booExtraerCadenadeFichero(
                        metafile->item(QStringLiteral("FIC_CONTENIDO")),
                        qint32(metafile->item(QStringLiteral("POS_WMF")).toLongLong()), qint32(lngTamano), strEscrito,
                        true))
                    booFallo = true;
                // Remembered only once the image is in the library, so a page is not skipped on
                // the strength of a failed write.
                if (!booFallo)
                    colEnSuSitio.insert(strHecho);
                if (booFallo)
                    AgregarLogError(QStringLiteral("No se pudo cargar el archivo '") + strDestino +
                                        QStringLiteral("'."),
                                    kTitulo, p_colLog, false);
            }
        })) {
        AgregarLogError(fallo->description(), kTitulo, p_colLog, false);
        return false;
    }
    return !booFallo;
}

// Splits "<SUBREG>ABC</SUBREG>" into name "SUBREG" and value "ABC": p is 8, the rest is
// "ABC</SUBREG>", and its last "<" gives u = 4, so three characters are kept. Without a ">" both
// results are empty; without a later "<" the value is. The name is taken from the second character
// on, so it is exact only when the line starts with "<".
void DescomponerCampoHTML(const QString &p_strLinea, QString &p_strNombre, QString &p_strValor)
{
    p_strNombre.clear();
    p_strValor.clear();
    qv::trap(QStringLiteral("DescomponerCampoHTML"), [&] {
        const qsizetype p = p_strLinea.indexOf(u'>') + 1;
        if (p <= 0)
            return;
        p_strNombre = p_strLinea.mid(1, p - 2);
        const QString strResto = p_strLinea.mid(p);
        const qsizetype u = strResto.lastIndexOf(u'<') + 1;
        if (!strResto.isEmpty() && u >= 3)
            p_strValor = strResto.left(u - 1);
    });
}

// Reads the text line by line and is no general XML parser: a tag counts only at the start of a
// line, after trimming and in any letter case. Documents are added to the list given, which is not
// cleared.
void LeerDocumentosRIMXML(const QString &p_strTexto, ListaDocumentosKWE &p_colDocumentos)
{
    const QStringList colSecciones{QStringLiteral("R0"), QStringLiteral("IMPRESOS")};
    const auto strTipoSeccionPrincipal = [&](const QString &p_strLinea) {
        const QString strLinea = qv::trimmedUpper(p_strLinea);
        // This is a prefix test, so "<IMPRESOS>" and "<IMPRESOS X=1>" both open the section.
        // "</IMPRESOS>" does not match, and the section lasts until another listed one opens.
        for (const QString &s : colSecciones)
            if (strLinea.startsWith(u'<' + s))
                return s;
        return QString();
    };
    QString strSeccion;
    for (const QString &strLinea : QLM_STR::lstLineas(p_strTexto)) {
        const QString s = strTipoSeccionPrincipal(strLinea);
        if (!s.isEmpty()) {
            strSeccion = s;
            continue;
        }
        if (strSeccion != u"IMPRESOS")
            continue;
        const QString strMayusculas = qv::trimmedUpper(strLinea);
        if (strMayusculas.startsWith(QStringLiteral("<REG"))) {
            // A "<REG" line opens a new document, and the "<SUBREG" lines after it add their
            // values to the last one in the list. A "<SUBREG" met while the list is empty is
            // passed over.
            p_colDocumentos.add(std::make_shared<clsDocKWE>());
        } else if (strMayusculas.startsWith(QStringLiteral("<SUBREG")) && !p_colDocumentos.isEmpty()) {
            QString strNombre, strValor;
            DescomponerCampoHTML(strLinea, strNombre, strValor);
            p_colDocumentos.item(p_colDocumentos.count())->booAgregarRegistroImpresion(strValor);
        }
    }
}

// A missing file is told to the user in a message box and gives false; a failed read is raised as
// an error inside the trap. Both end without documents added.
bool clsGesDocKWE::booCargarDeFicheroXML(const QString &p_strFichero, ListaDocumentosKWE &p_colDocumentos,
                                         LogKWE &p_colLog)
{
    const QString kTitulo = QStringLiteral("booCargarDeFicheroXML");
    if (!QLM_FIC::booExisteFichero(p_strFichero)) {
        qv::MsgBox(QStringLiteral("No se encuentra el archivo '") + p_strFichero + QStringLiteral("'."),
                   qv::vbInformation);
        return false;
    }
    bool booFallo = false;
    if (!qv::trap(kTitulo, [&] {
            int intError = 0;
            const auto bytes = qv::regularfile::read(qv::paths::resolve(p_strFichero), kTamanoMaximoPaquete, &intError);
            if (!bytes)
                throw qv::VbError::ofFileError(intError);
            LeerDocumentosRIMXML(qv::codec::fromAnsi(*bytes), p_colDocumentos);
            // This kind brings no transfer list of its own, so null is passed and the member
            // objFTP has to be set, even if the library already holds all the images.
            for (const std::shared_ptr<clsDocKWE> &doc : p_colDocumentos)
                if (!booLocalizarPreimpresos(*doc, nullptr, p_colLog))
                    booFallo = true;
        }))
        return false;
    return !booFallo;
}

// Lists the images the library lacks, adds the compressed library as a further source, and starts
// a transfer only if at least one image is missing. An explicit list takes precedence over the
// member objFTP.
bool clsGesDocKWE::booLocalizarPreimpresos(const clsDocKWE &p_objDoc, const std::shared_ptr<clsFTP> &p_objFTP,
                                           LogKWE &p_colLog)
{
    const QString kTitulo = QStringLiteral("booLocalizarPreimpresos");
    bool booFallo = false;
    if (auto fallo = qv::attempt([&] {
            const std::shared_ptr<clsFTP> ftp = p_objFTP ? p_objFTP : objFTP;
            if (!ftp)
                throw qv::VbError::objectNotSet();
            // The list is shared by the documents of a load, so entries left by the one before
            // must go first. This also happens for a document without pages.
            ftp->NuevaTransferencia();
            if (p_objDoc.colPaginas->isEmpty())
                return;
            const QString strCodigo = p_objDoc.strCodigoDocumento();
            const QString strVersion = p_objDoc.strVersionDocumento();
            const RegistroImpresion sinPropiedades;
            const RegistroImpresion &props = p_objDoc.colPropiedades ? *p_objDoc.colPropiedades : sinPropiedades;
            // Records a refused name without leaving the page loop, so the log shows them all; the
            // failure flag then prevents the transfer.
            const auto refusar = [&](const QString &p_strNombre) {
                AgregarLogError(QStringLiteral("Nombre no válido: '") + p_strNombre + QStringLiteral("'."), kTitulo,
                                p_colLog, false);
                booFallo = true;
            };
            // An image several pages share and the library holds is looked
            // for once.
            QSet<QString> colPresentes;
            for (const std::shared_ptr<PaginaImpresion> &pagina : *p_objDoc.colPaginas) {
                const QString strSubRuta = strSubRutaFicheroImagen(props, *pagina);
                if (colPresentes.contains(strSubRuta))
                    continue;
                const auto partes = partesSeguras(strSubRuta);
                if (!partes) {
                    refusar(strSubRuta);
                    continue;
                }
                const QString strCarpeta = qv::paths::resolve(
                    B_DOCKWE::strCarpetaVersionBiblioteca(strBiblioteca, (*partes)[0], (*partes)[1]));
                // Only images found present are remembered. A missing one is listed with the
                // server sub-folder "code\version" and the matching local folder, built from the
                // same checked parts.
                if (QLM_FIC::booExisteFichero(qv::paths::join(strCarpeta, (*partes)[2])))
                    colPresentes.insert(strSubRuta);
                else
                    ftp->AgregarArchivo((*partes)[2], (*partes)[0] + u'\\' + (*partes)[1], strCarpeta, false);
            }
            // These two come from the document rather than from a page's sub-path, so the check in
            // the loop does not cover them. They go into the library's file name and folder.
            if (!booNombreSeguroBiblioteca(strCodigo) || !booNombreSeguroBiblioteca(strVersion)) {
                refusar(strCodigo + u'\\' + strVersion);
                return;
            }
            ftp->AgregarArchivo(B_DOCKWE::strNombreComprimidoBiblioteca(strCodigo, strVersion),
                                B_DOCKWE::strSubCarpetaFTPBiblioteca(strCodigo),
                                qv::paths::resolve(B_DOCKWE::strCarpetaCodigoBiblioteca(strBiblioteca, strCodigo)),
                                true);
            // The library just added is not in this count, so 0 means that no image is missing and
            // nothing has to be fetched.
            if (booFallo || ftp->lngNumArchivos() == 0)
                return;
            // The lock on the code's folder lasts to the end of this block, so it covers both the
            // transfer and the handling of the library it brings. If it is not obtained, nothing
            // is transferred and the document fails.
            const B_DOCKWE::BloqueoCarpetaCodigo bloqueo(strBiblioteca, strCodigo);
            bool booRealizado = false;
            // The tests run from left to right: booRealizado is filled in by the transfer and then
            // tells the library step whether one was made or tried.
            if (!bloqueo.booTomado() || !ftp->booRecuperarArchivos(false, booRealizado, strCodigo, p_colLog) ||
                !B_DOCKWE::booGestionarComprimidoBiblioteca(booRealizado, strBiblioteca, strCodigo, strVersion,
                                                            p_colLog, this))
                booFallo = true;
        })) {
        AgregarLogError(fallo->description(), kTitulo, p_colLog, false);
        return false;
    }
    return !booFallo;
}

// Shows the document and returns once its window is unloaded. Events run meanwhile, so a call made
// during another preview or a load is ignored.
void clsGesDocKWE::PrevisualizarDocumento(const QString &p_strDocumento, const QString &p_strDocumentoBlanco)
{
    if (m_booPrevisualizando || m_booCargando)
        return;
    const Ocupado ocupado(m_booPrevisualizando);
    qv::trap(QStringLiteral("PrevisualizarDocumento"), [&] {
        EstablecerLogActivo(booLogActivo);
        F_DOC_KWE frm;
        frm.objGesDoc = this;
        // The blank document is opened only when the wanted one fails; the window is shown
        // whichever way this ends.
        if (!frm.booAbrirDocumento(p_strDocumento, false))
            frm.booAbrirDocumento(p_strDocumentoBlanco, false);
        QEventLoop espera;
        // Connected before the window is shown, so that an unload during show is not missed.
        QObject::connect(&frm, &F_DOC_KWE::descargado, &espera, &QEventLoop::quit);
        frm.show();
        // A window that is no longer active may have sent its signal already, and waiting for it
        // would then not end.
        if (frm.booActivo)
            espera.exec();
    });
}

} // namespace gesiimg
