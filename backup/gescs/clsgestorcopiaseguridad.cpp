// The backup manager. A save compresses every registered file into a
// temporary images file, writes the copy file beside its name, verifies it
// there (every image decompressed and compared with its file) and only then
// puts it in place, so a failed save leaves the last copy as it was. A
// restore reads a copy as outside input: its key first, then its header,
// its size and its digest, before anything is decompressed into the work
// folder, which is held open (a link planted there is never followed). The
// registered file is put back only in the last step, after a safety copy
// in _bak, by a file written beside it and renamed in.
#include "backup/gescs/clsgestorcopiaseguridad.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "backup/gescs/clsconversionbd.h"
#include "backup/gescs/clsllamarinforme.h"
#include "backup/gescs/f_elegir.h"
#include "backup/gescs/f_guardar.h"
#include "backup/gescs/ficherocopia.h"
#include "backup/gescs/testhooks.h"
#include "common/qlm_bas.h"
#include "common/qlm_fic.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/screen.h"
#include "printmodule/gesdllext/clscompresorpkware.h"
#include "printmodule/gesdllext/clsfictemporal.h"

namespace gescs {

namespace {

using copia::Fallo;
using qv::store::Database;
using qv::store::OpenFlag;

const QString kSalvar = QStringLiteral("Salvar fichero");
const QString kRestaurar = QStringLiteral("Restaurar");
const QString kKWE = QStringLiteral("KWE");
// Folder under strCarpetaTrabajo that a restore empties before use and removes at its end.
const QString kCarpetaTmp = QStringLiteral("_TMPCS");
// Folder under strCarpetaTrabajo for the numbered copies made before a file is replaced; they stay
// there after the restore.
const QString kCarpetaBak = QStringLiteral("_bak");
// What a copy file may hold: its header and images of data bases of the
// system's size.
constexpr qint64 kLimiteCopia = qint64(1) << 40;
constexpr qint64 kBloqueBinario = 512;

// Step listener shared by the whole process; while it is empty, paso does nothing.
std::function<void(const QString &)> g_alPaso;

void paso(const char *p_strPaso)
{
    if (g_alPaso)
        g_alPaso(QString::fromLatin1(p_strPaso));
}

// The hourglass for a long step, and the pointer found put back after it.
class Reloj
{
public:
    // The pointer found is saved, not assumed, so one Reloj may live inside another and each puts
    // back what it met. The destructor does it on any way out of the block.
    Reloj() : m_intAnterior(qv::ui::screenMousePointer()) { qv::ui::setScreenMousePointer(qv::ui::vbHourglass); }
    ~Reloj() { qv::ui::setScreenMousePointer(m_intAnterior); }
    Reloj(const Reloj &) = delete;
    Reloj &operator=(const Reloj &) = delete;

private:
    int m_intAnterior;
};

// The permission bits of a file as Qt gives them, in their usual form.
unsigned bitsPermiso(QFileDevice::Permissions p_Permisos)
{
    // Qt keeps owner, user, group and other in one hex digit each; the user digit is skipped.
    // 0x6640 gives 6, 4 and 0, that is octal 640.
    const unsigned p = unsigned(p_Permisos.toInt());
    return ((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7);
}

} // namespace

void testhooks::setAlPaso(std::function<void(const QString &)> hook)
{
    g_alPaso = std::move(hook);
}

// The converter is made here because booRestaurar calls it without a null test.
clsGestorCopiaSeguridad::clsGestorCopiaSeguridad()
    : objConversorBD(std::make_shared<ClsConversionBD>()), colConsultas(std::make_shared<registrobas::ListaNombres>())
{
}

clsGestorCopiaSeguridad::~clsGestorCopiaSeguridad() = default;

// Anything but "E", trimmed and in either case, counts as Spanish, an empty language included.
bool clsGestorCopiaSeguridad::booCastellano() const
{
    return qv::vb::Trim(strIdioma).toUpper() != u"E";
}

// Joins two parts with one separator, whichever slash either brings: "/datos/" and "\sub" give
// "/datos/sub". Only one leading separator is taken from the second part. An empty first part
// gives a leading "/", which a further join removes again.
QString clsGestorCopiaSeguridad::strComponerRutaCS(const QString &p_strPrimera, const QString &p_strSegunda)
{
    QString strRuta;
    qv::trap(QStringLiteral("Componer Ruta"), [&] {
        QString strPrimera = qv::vb::Trim(p_strPrimera);
        if (!strPrimera.endsWith(u'/') && !strPrimera.endsWith(u'\\'))
            strPrimera += u'/';
        QString strSegunda = qv::vb::Trim(p_strSegunda);
        if (strSegunda.startsWith(u'/') || strSegunda.startsWith(u'\\'))
            strSegunda.remove(0, 1);
        strRuta = strPrimera + strSegunda;
    });
    return strRuta;
}

// With model "100" and year 2020 this gives "Copia Seguridad 100 2020", with no extension.
QString clsGestorCopiaSeguridad::strNombreCopiaDefecto() const
{
    return QStringLiteral("Copia Seguridad ") + strModelo + u' ' + QString::number(intEjercicio);
}

QString clsGestorCopiaSeguridad::strRutaRegistrada(const Registrado &p_Fichero) const
{
    // With an empty sub-path and "datos.db" the inner join gives "/datos.db"; the outer one drops
    // that slash and puts the name right under the work folder.
    return strComponerRutaCS(strCarpetaTrabajo, strComponerRutaCS(p_Fichero.strSubRuta, p_Fichero.strNombre));
}

// Only notes the names. Whether the file exists is looked at when a save or a restore runs, and
// the order of registration becomes the order of the images in the copy.
bool clsGestorCopiaSeguridad::booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo)
{
    return qv::trap(QStringLiteral("Agregar fichero"), [&] { m_colFicheros.push_back({p_strSubRuta, p_strArchivo}); });
}

// Takes each registered file exclusively, so that its bytes hold still during the operation. After
// a failure the handles already taken stay in m_colBloqueos, so the caller must reach Compartir in
// that case too. Missing files have no handle, so positions here do not match those of
// m_colFicheros.
bool clsGestorCopiaSeguridad::booBloquear(const QString &p_strTitulo)
{
    // Drops the handles of the last operation, which Compartir leaves open.
    m_colBloqueos.clear();
    return qv::trap(p_strTitulo, [&] {
        for (const Registrado &f : m_colFicheros) {
            const QString strRuta = strRutaRegistrada(f);
            // A file that is not there is not taken: its own step says so.
            if (QLM_FIC::booExisteFichero(strRuta))
                m_colBloqueos.push_back(Database::open(strRuta, OpenFlag::Exclusive));
        }
        paso("bloqueado");
    });
}

void clsGestorCopiaSeguridad::Compartir()
{
    // The handles stay open and only stop being exclusive. Each has its own trap, so one that
    // fails does not keep the others locked.
    for (const qv::store::DatabaseRef &dtb : m_colBloqueos)
        qv::trapSilently([&] { dtb->setExclusive(false); });
}

// Shows the box for the outcome of reading a copy. Fallo::Ninguno shows nothing, so callers pass
// their outcome without testing it first. Some cases show their own box with a fixed title and
// return; the others set strTexto and share the box at the end.
void clsGestorCopiaSeguridad::MostrarFalloCopia(int p_intFallo, const QString &p_strTitulo) const
{
    const bool booCas = booCastellano();
    QString strTexto;
    switch (Fallo(p_intFallo)) {
    case Fallo::Clave:
        qv::MsgBox(QStringLiteral("La clave no coincide con la de ésta copia de ") + QStringLiteral("seguridad (") +
                       strClave + u')',
                   qv::vbInformation, QStringLiteral("Restaurar copia de seguridad"));
        return;
    case Fallo::Formato:
        strTexto = booCas ? QStringLiteral("El fichero no es una copia de seguridad o está dañado: su cabecera no es "
                                           "la de una copia.")
                          : QStringLiteral("Fitxategia ez da segurtasun-kopia bat edo hondatuta dago: bere goiburua "
                                           "ez da kopia batena.");
        break;
    case Fallo::Tamano:
        strTexto = booCas ? QStringLiteral("La copia de seguridad está incompleta o dañada: su tamaño no es el que "
                                           "indica su cabecera.")
                          : QStringLiteral("Segurtasun-kopia osatu gabe edo hondatuta dago: bere tamaina ez da "
                                           "goiburuak adierazten duena.");
        break;
    // The refused name is taken from m_Cabecera, so the header must have been read before this
    // case is shown.
    case Fallo::Nombre:
        strTexto = (booCas ? QStringLiteral("La copia de seguridad guarda un nombre de fichero que no se puede "
                                            "recuperar: '")
                           : QStringLiteral("Segurtasun-kopiak berreskuratu ezin den fitxategi-izen bat gordetzen du: "
                                            "'")) +
                   m_Cabecera->strNombreRechazado + QStringLiteral("'.");
        break;
    case Fallo::Huella:
        strTexto = booCas ? QStringLiteral("La copia de seguridad está dañada: su contenido no es el que se guardó.")
                          : QStringLiteral("Segurtasun-kopia hondatuta dago: bere edukia ez da gorde zena.");
        break;
    case Fallo::Imagen:
    case Fallo::Escritura:
        qv::MsgBox(strIdioma == u"C" ? QStringLiteral("No se ha podido descomprimir el fichero")
                                     : QStringLiteral("Fitxategia ezin izan da deskonprimatu"),
                   qv::vbInformation, kKWE);
        return;
    case Fallo::Lectura: strTexto = qv::VbError::pathFileAccess().description(); break;
    case Fallo::Ninguno: return;
    }
    qv::MsgBox(strTexto, qv::vbInformation, p_strTitulo);
}

// Adds one entry to the header being built. Entries and images are matched by order alone, so this
// call and the appending of the image must go in pairs, as in booSalvar's loop.
bool clsGestorCopiaSeguridad::booRellenarCabeceras(const QString &p_strSubRuta, const QString &p_strNombre,
                                                   qint64 p_lngTamComp, qint64 p_lngTamOrig)
{
    return qv::trap(QStringLiteral("Rellenar cabeceras"), [&] {
        // Nine digits a size: a larger file has no room in the format.
        if (p_lngTamComp > copia::kTamanoMaximo || p_lngTamOrig > copia::kTamanoMaximo)
            throw qv::VbError(int(qv::Failure::Overflow),
                              (booCastellano()
                                   ? QStringLiteral("El fichero es demasiado grande para una copia de "
                                                    "seguridad: ")
                                   : QStringLiteral("Fitxategia handiegia da segurtasun-kopia baterako: ")) +
                                  p_strNombre);
        m_Cabecera->colEntradas.append({p_strSubRuta, p_strNombre, p_lngTamComp, p_lngTamOrig});
    });
}

// Appends one compressed image to the images file. An image of 1300 bytes goes as 512, 512 and
// 276; an empty one adds nothing.
bool clsGestorCopiaSeguridad::booAgregarFicheroBinario(const QString &p_strFicheroImagenes, const QString &p_strImagen)
{
    return qv::trap(QStringLiteral("Agregar fichero binario"), [&] {
        QFile imagen(p_strImagen), imagenes(p_strFicheroImagenes);
        if (!imagen.open(QIODevice::ReadOnly) || !imagenes.open(QIODevice::WriteOnly | QIODevice::Append))
            throw qv::VbError::pathFileAccess();
        char bloque[kBloqueBinario];
        for (qint64 lngResto = imagen.size(); lngResto > 0;) {
            const qint64 n = std::min(lngResto, kBloqueBinario);
            // A short read or write fails at once. The header already holds the image's size, so a
            // partial image would shift the start of all that follow.
            if (imagen.read(bloque, n) != n || imagenes.write(bloque, n) != n)
                throw qv::VbError::pathFileAccess();
            lngResto -= n;
        }
        // QFile buffers its writes, so a full disk may show only here, after every write seemed to
        // succeed.
        if (!imagenes.flush())
            throw qv::VbError::diskFull();
    });
}

// Puts the images after the header, through the same writer that has just written it. When the
// writer has no error of its own the failure came from reading the images, and it is reported as
// EIO.
bool clsGestorCopiaSeguridad::booConcatenarFicherosCS(qv::safewrite::FileWriter &p_Copia,
                                                      const QString &p_strFicheroImagenes)
{
    return qv::trap(QStringLiteral("Concatenar Ficheros"), [&] {
        QFile imagenes(p_strFicheroImagenes);
        if (!imagenes.open(QIODevice::ReadOnly) || !p_Copia.writeRest(imagenes))
            throw qv::VbError::ofFileError(p_Copia.error() ? p_Copia.error() : EIO);
    });
}

// Runs in a fixed order: digest, header, images, verification, commit. The digest has to come
// first because the header that carries it stands before the images in the file. A blank name
// returns false without a box.
bool clsGestorCopiaSeguridad::booCrearFicheroCS(const QString &p_strFicheroImagenes, const QString &p_strFicheroCS)
{
    if (qv::vb::Trim(p_strFicheroCS).isEmpty())
        return false;
    const QString strDestino = qv::paths::resolve(p_strFicheroCS);
    // Written beside its name and put in place only once it is verified: a
    // failed save leaves the last copy as it was.
    qv::safewrite::FileWriter escritor(strDestino, qv::safewrite::FileWriter::Mode::NoFollow);
    if (!qv::trap(QStringLiteral("Crear fichero"), [&] {
            QFile imagenes(p_strFicheroImagenes);
            if (!imagenes.open(QIODevice::ReadOnly))
                throw qv::VbError::pathFileAccess();
            // Taken from the first byte of the images file. In the copy the same bytes begin where
            // the header ends, and booRecuperarCabeceras computes it from there. An empty result
            // means it could not be computed.
            const QString strHuella = copia::strHuella(imagenes, 0);
            if (strHuella.isEmpty())
                throw qv::VbError::pathFileAccess();
            const QByteArray cabecera =
                copia::textoCabecera(strClave, strHuella, m_Cabecera->colEntradas, QDateTime::currentDateTime());
            if (!escritor.open() || !escritor.write(cabecera))
                throw qv::VbError::ofFileError(escritor.error());
        }))
        return false;
    if (!booConcatenarFicherosCS(escritor, p_strFicheroImagenes))
        return false;
    // The check below reads the temporary file by its name. It also replaces m_Cabecera with the
    // header read back, so the entries gathered by booSalvar are gone after it.
    paso("escrita");
    // A verification that fails is a failed save, but not a failed write.
    if (!booComprobarCopiaSeguridad(qv::safewrite::temporaryFor(strDestino))) {
        // Tells booSalvar to keep the file name it hands back, which it empties for other failures
        // of this method.
        m_booComprobacionFallida = true;
        return false;
    }
    paso("comprobada");
    // Until this commit the chosen name still belongs to the previous copy, if there was one.
    if (!qv::trap(QStringLiteral("Crear fichero"), [&] {
            if (!escritor.commit())
                throw qv::VbError::ofFileError(escritor.error());
        }))
        return false;
    return true;
}

// Returns true for a cancelled save as well, so the caller has to look at p_booCancelado too.
// p_strFichero gets the name chosen and is emptied when the copy could not be written; after a
// failed verification the name stays.
bool clsGestorCopiaSeguridad::booSalvar(QString &p_strFichero, bool &p_booCancelado)
{
    p_booCancelado = false;
    bool booFallo = false;
    // Made before the window opens, so it also exists when the user cancels; the deletion at the
    // end covers that case.
    const QString strImagenes = gesdllext::clsFicTemporal().strCrear();
    if (!qv::trap(kSalvar, [&] {
            if (strImagenes.isEmpty())
                throw qv::VbError::pathFileAccess();
            F_GUARDAR ventana;
            ventana.strIdioma = strIdioma;
            ventana.strPathDefecto = strCarpetaSeleccionArchivos;
            ventana.strArchivoDefecto = strNombreCopiaDefecto();
            ventana.exec();
            if (!ventana.booAceptar) {
                // A cancel leaves the trap normally: it is not an error, and booFallo stays false.
                p_booCancelado = true;
                return;
            }
            p_strFichero = ventana.strArchivoEscogido();
            if (QLM_FIC::booExisteFichero(p_strFichero)) {
                const bool booEus = qv::vb::Trim(strIdioma).toUpper() == u"E";
                // Answering No cancels the whole save; the window is not opened again.
                if (qv::MsgBox(booEus ? QStringLiteral("Fitxategi hau badago. Gainean idatzi nahi duzu?")
                                      : QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"),
                               qv::vbYesNo | qv::vbQuestion, QStringLiteral("Rorozozi Dalm Korrseta")) == qv::vbNo)
                    p_booCancelado = true;
            }
        }))
        booFallo = true;

    if (!booFallo && !p_booCancelado) {
        Reloj reloj;
        // A fresh header, so that entries of an earlier save or restore are not written into this
        // copy.
        m_Cabecera = std::make_unique<copia::Cabecera>();
        m_booComprobacionFallida = false;
        // The files are locked before the first is compressed and until the copy is verified. A
        // change in between would make the comparison in booComprobarArchivo fail.
        booFallo = !booBloquear(kSalvar);
        for (const Registrado &f : m_colFicheros) {
            if (booFallo)
                break;
            const QString strOrigen = strRutaRegistrada(f);
            const QString strImagen = gesdllext::clsFicTemporal().strCrear();
            // The compressed image goes to its own temporary file first, because its size must be
            // known for the header before it joins the images file.
            if (strImagen.isEmpty() || !gesdllext::clsCompresorPkware().bPKWCompress(strOrigen, strImagen)) {
                qv::MsgBox(strIdioma == u"C" ? QStringLiteral("No se ha podido comprimir el fichero")
                                             : QStringLiteral("Fitxategia ezin izan da konprimatu"),
                           qv::vbInformation, kKWE);
                booFallo = true;
            } else if (!booRellenarCabeceras(f.strSubRuta, f.strNombre, QFileInfo(strImagen).size(),
                                             QFileInfo(qv::paths::resolve(strOrigen)).size()) ||
                       !booAgregarFicheroBinario(strImagenes, strImagen)) {
                // The steps called in this condition trap their own errors, so here it is enough
                // to note the failure.
                booFallo = true;
            }
            // Deleted on each turn, also after a failure, so no more than one single image lies
            // beside the images file.
            QLM_FIC::BorrarFichero(strImagen);
        }
        if (!booFallo && m_Cabecera->colEntradas.size() > copia::kEntradasMaximas) {
            // Thrown inside a trap of its own so that too many entries go through the same error
            // handling as the other steps.
            qv::trap(kSalvar, [] { throw qv::VbError(qv::Failure::Overflow); });
            booFallo = true;
        }
        if (!booFallo && !booCrearFicheroCS(strImagenes, p_strFichero)) {
            booFallo = true;
            // An empty name tells the caller that no copy was written.
            if (!m_booComprobacionFallida)
                p_strFichero.clear();
        }
        // Runs after success and failure alike, a failed lock included, since booBloquear may have
        // taken some of the files.
        Compartir();
    }
    // Outside the block above, so a cancel and an error in the window also remove it.
    QLM_FIC::BorrarFichero(strImagenes);
    return !booFallo;
}

// Fills m_Cabecera from a copy file and must run before booRecomponerFicheros, which takes the
// entries and the start of the images from it. A false result may leave the header partly filled,
// so it is not to be used then.
bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const QString &p_strFicheroCS)
{
    m_Cabecera = std::make_unique<copia::Cabecera>();
    Fallo fallo = Fallo::Ninguno;
    const bool booSinFallos = qv::trap(QStringLiteral("Recuperar cabeceras"), [&] {
        // The local name copia does not hide the namespace: before "::" only namespaces and types
        // are looked up.
        QFile copia;
        if (!qv::regularfile::open(copia, qv::paths::resolve(p_strFicheroCS), kLimiteCopia))
            throw qv::VbError::fileNotFound();
        // The header reader gives its own outcome, and the digest is computed only if that is
        // good. lngLongitud is the length of the header, so the digest covers all that follows it.
        // A copy whose header holds no digest skips the comparison.
        fallo = copia::leerCabecera(copia, copia.size(), strClave, *m_Cabecera);
        // A digest the save wrote is checked before any image is read.
        if (fallo == Fallo::Ninguno && m_Cabecera->booTieneHuella() &&
            copia::strHuella(copia, m_Cabecera->lngLongitud).compare(m_Cabecera->strComentario, Qt::CaseInsensitive) !=
                0)
            fallo = Fallo::Huella;
    });
    // A thrown error has gone through the trap already; fallo says nothing about it, so no second
    // box is shown.
    if (!booSinFallos)
        return false;
    MostrarFalloCopia(int(fallo), QStringLiteral("Recuperar cabeceras"));
    return fallo == Fallo::Ninguno;
}

// Reads a copy back as a restore would, but compares instead of writing. The registered files must
// be unchanged since they were compressed, so it has to run while booSalvar still holds them.
bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(const QString &p_strFicheroCS)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Comprobar Copia Seguridad"), [&] {
        if (!booRecuperarCabeceras(p_strFicheroCS))
            return;
        bool booCancelado = false;
        QString strUltimo;
        booResultado = booRecomponerFicheros(p_strFicheroCS, true, booCancelado, strUltimo);
    });
    return booResultado;
}

// Compares one image with its file in the work folder. p_Copia must stand at the start of the
// image. The early returns do not move it on, which is enough because the caller stops at the
// first file that differs.
bool clsGestorCopiaSeguridad::booComprobarArchivo(QIODevice &p_Copia, const copia::Entrada &p_Entrada)
{
    bool booIguales = false;
    qv::trap(QStringLiteral("booComprobarArchivo"), [&] {
        const QString strOrigen =
            strComponerRutaCS(strCarpetaTrabajo, strComponerRutaCS(p_Entrada.strSubRuta, p_Entrada.strNombre));
        QFile origen(qv::paths::resolve(strOrigen));
        bool booAbierto = false;
        // A trap within the trap, so that a missing file is reported under its own title; the test
        // below then ends the comparison.
        qv::trap(QStringLiteral("Comparar Ficheros"), [&] {
            booAbierto = qv::regularfile::open(origen, origen.fileName(), kLimiteCopia);
            if (!booAbierto)
                throw qv::VbError::fileNotFound();
        });
        // Sizes first: the block comparison reads only as many bytes as the image gives, so a
        // longer file with the same beginning would pass it.
        if (!booAbierto || origen.size() != p_Entrada.lngTamOrig)
            return;
        // Decompressed and compared block by block with the file it came from.
        QByteArray bloque;
        // Each block is compared with the next n bytes of the file. A short read or a different
        // byte makes the callback return false, and only Fallo::Ninguno counts as equal.
        const Fallo f = copia::extraer(p_Copia, p_Entrada, [&](const char *p_Bytes, std::int64_t n) {
            bloque.resize(n);
            return origen.read(bloque.data(), n) == n && std::memcmp(bloque.constData(), p_Bytes, size_t(n)) == 0;
        });
        booIguales = f == Fallo::Ninguno;
    });
    return booIguales;
}

// Writes one image into the work folder and gives its path in p_strDestino, which is set only on
// success. booPrepararCarpetaTrabajo must have opened m_CarpetaTmp before.
bool clsGestorCopiaSeguridad::booDescomprimirFichero(QIODevice &p_Copia, const copia::Entrada &p_Entrada,
                                                     QString &p_strDestino)
{
    bool booResultado = false;
    Fallo fallo = Fallo::Ninguno;
    qv::trap(QStringLiteral("Descomprimir fichero"), [&] {
        // The copy may hold its sub-path with either slash; "sub\datos" is opened as "sub/datos".
        const QString strSub = qv::vb::Trim(p_Entrada.strSubRuta).replace(u'\\', u'/');
        const QString strNombre = qv::vb::Trim(p_Entrada.strNombre);
        // Beneath the work folder held, never through a link.
        const qv::folder::Folder carpeta = m_CarpetaTmp.openBeneath(strSub, true);
        if (!carpeta.isOpen())
            throw qv::VbError::ofFileError(errno);
        paso("antes de descomprimir");
        // The writer gets the descriptor of the opened folder, not a path, so a folder exchanged
        // by name meanwhile does not redirect the file.
        qv::safewrite::FileWriter escritor(carpeta.fd(), strNombre);
        if (!escritor.open())
            throw qv::VbError::ofFileError(escritor.error());
        fallo = copia::extraer(p_Copia, p_Entrada, [&](const char *p_Bytes, std::int64_t n) {
            return escritor.write(std::span<const char>(p_Bytes, size_t(n)));
        });
        // The data may be complete and still not get its name; that counts as a write failure,
        // with the same box as a bad image.
        if (fallo == Fallo::Ninguno && !escritor.commit())
            fallo = Fallo::Escritura;
        if (fallo == Fallo::Ninguno) {
            // Built as text because the later steps open the file by path; it names the file just
            // written through the descriptor.
            p_strDestino = strComponerRutaCS(strComponerRutaCS(strCarpetaTrabajo, kCarpetaTmp),
                                             strComponerRutaCS(strSub, strNombre));
            booResultado = true;
            paso("descomprimido");
        }
    });
    // Outside the trap: after a thrown error fallo is still Ninguno, so this adds no second box to
    // it.
    MostrarFalloCopia(int(fallo), QStringLiteral("Descomprimir fichero"));
    return booResultado;
}

// Walks the entries in header order over one open file, comparing them when p_booComprobar is true
// and decompressing them otherwise. Each entry is read from where the one before it ended, so none
// can be skipped, and the first failure ends the walk.
bool clsGestorCopiaSeguridad::booRecomponerFicheros(const QString &p_strFicheroCS, bool p_booComprobar,
                                                    bool &p_booCancelado, QString &p_strUltimoFichero)
{
    p_booCancelado = false;
    p_strUltimoFichero.clear();
    bool booFallo = false;
    qv::trap(QStringLiteral("Recomponer ficheros"), [&] {
        QFile copia;
        if (!qv::regularfile::open(copia, qv::paths::resolve(p_strFicheroCS), kLimiteCopia) ||
            !copia.seek(m_Cabecera->lngLongitud)) {
            // Set before the throw because the result of the trap is not looked at; without it a
            // copy that cannot be opened would return true.
            booFallo = true;
            throw qv::VbError::pathFileAccess();
        }
        // The content is put to the user only for a copy of one file. A refusal is a cancel, not a
        // failure, and leaves p_strUltimoFichero empty. With three entries the path left is the
        // third's.
        const bool booUnaEntrada = m_Cabecera->colEntradas.size() == 1;
        for (const copia::Entrada &e : m_Cabecera->colEntradas) {
            if (p_booComprobar) {
                if (!booComprobarArchivo(copia, e))
                    booFallo = true;
            } else {
                QString strDestino;
                if (!booDescomprimirFichero(copia, e, strDestino))
                    booFallo = true;
                else if (booUnaEntrada && !booAceptarContenido(p_strFicheroCS, strDestino))
                    p_booCancelado = true;
                else
                    p_strUltimoFichero = strDestino;
            }
            if (booFallo)
                break;
        }
    });
    return !booFallo;
}

// Decides whether a decompressed data base may be restored. With no queries in colConsultas it is
// accepted whether or not it has RESUMEN_DECLARANTES. With queries, a data base that has it is
// shown in the report form and the user decides, and one without it is refused with a box. An
// error leaves it refused.
bool clsGestorCopiaSeguridad::booAceptarContenido(const QString &p_strFicheroCS, const QString &p_strBaseDatos)
{
    bool booAceptado = false;
    const bool booTieneConsultas = colConsultas && colConsultas->count() > 0;
    qv::trap(QStringLiteral("Aceptar Contenido"), [&] {
        if (QLM_BAS::booComprobarBaseDatos(p_strBaseDatos, QLM_BAS::kConsulta, QStringLiteral("RESUMEN_DECLARANTES"))) {
            if (!booTieneConsultas) {
                booAceptado = true;
                return;
            }
            // The caller's hourglass is still on, so the normal pointer is shown while the user
            // works with the form, and the hourglass comes back afterwards for the rest of the
            // restore.
            qv::ui::setScreenMousePointer(qv::ui::vbDefault);
            ClsLLamarInforme informe;
            informe.strBDL = strBDLectura;
            informe.strConfiguracion = strFIni;
            informe.strRutaCs = p_strFicheroCS;
            informe.strIdioma = strIdioma;
            informe.strBDE = p_strBaseDatos;
            for (const QString &strConsulta : *colConsultas)
                informe.booAgregarConsultas(strConsulta);
            informe.strTituloListaElementos = strTituloListaElementos;
            informe.strTituloNumElementos = strTituloNumElementos;
            informe.MostrarFormularioInforme();
            // Read only after the form has returned, since the answer is given there.
            booAceptado = informe.booAceptar;
            qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
        } else if (!booTieneConsultas) {
            booAceptado = true;
        } else {
            qv::MsgBox(strIdioma == u"C" ? QStringLiteral("No se recuperarán los datos por no ser una copia de "
                                                          "seguridad de este ejercicio")
                                         : QStringLiteral("Ez dira berreskuratuko datuak ez izateagaitik oraingo "
                                                          "ekitaldikoak segurtasun-kopia"),
                       qv::vbInformation, kKWE);
        }
    });
    return booAceptado;
}

bool clsGestorCopiaSeguridad::booExisteRuta(const QString &p_strRuta)
{
    return !qv::vb::Trim(p_strRuta).isEmpty() && QFileInfo(qv::paths::resolve(p_strRuta)).exists();
}

// Opens the work folder and an empty _TMPCS in it, and keeps both handles in members for the later
// steps. A plain return in the trap leaves booHecha false, so it ends in the same box as a thrown
// error.
bool clsGestorCopiaSeguridad::booPrepararCarpetaTrabajo()
{
    const QString strCarpeta = strComponerRutaCS(strCarpetaTrabajo, kCarpetaTmp);
    bool booHecha = false;
    qv::trap(kRestaurar, [&] {
        m_CarpetaTrabajo = qv::folder::Folder::open(qv::paths::resolve(strCarpetaTrabajo));
        if (!m_CarpetaTrabajo.isOpen())
            return;
        // The name is the program's own: a link in its place goes, and what
        // it names is never emptied.
        if (QFileInfo(qv::paths::resolve(strCarpeta)).isSymLink())
            m_CarpetaTrabajo.remove(kCarpetaTmp);
        // Tested after the link is removed, so a folder is made in its place. A folder that exists
        // already is used again.
        if (!m_CarpetaTrabajo.has(kCarpetaTmp))
            qv::sys::makeFolderLikeParent(qv::paths::join(qv::paths::resolve(strCarpetaTrabajo), kCarpetaTmp));
        m_CarpetaTmp = m_CarpetaTrabajo.openBeneath(kCarpetaTmp, true);
        if (!m_CarpetaTmp.isOpen())
            return;
        // Takes away what an interrupted restore may have left. It works on the open handle, so it
        // empties the very folder that will be written to.
        QLM_FIC::VaciarCarpeta(m_CarpetaTmp);
        booHecha = true;
    });
    if (!booHecha)
        qv::MsgBox(QStringLiteral("No se pudo crear '") + strCarpeta + QStringLiteral("'."), qv::vbOKOnly);
    return booHecha;
}

// Copies the registered file to _bak before it is replaced; a false result stops the restore
// there. It needs m_CarpetaTrabajo open, so booPrepararCarpetaTrabajo comes first.
bool clsGestorCopiaSeguridad::booCopiaSeguridadDestino(const QString &p_strDestino)
{
    return qv::trap(kRestaurar, [&] {
        if (!m_CarpetaTrabajo.has(kCarpetaBak))
            qv::sys::makeFolderLikeParent(qv::paths::join(qv::paths::resolve(strCarpetaTrabajo), kCarpetaBak));
        const qv::folder::Folder bak = m_CarpetaTrabajo.openBeneath(kCarpetaBak, true);
        if (!bak.isOpen())
            throw qv::VbError::ofFileError(errno);
        const QString strBase = QLM_FIC::strExtraerNombreSinExtension(p_strDestino);
        QString strNombre;
        // Takes the first free number: with datos1.BAK and datos2.BAK present the copy is
        // datos3.BAK. If datos1.BAK is deleted its number is used again, so the highest number
        // need not be the newest copy. With all 32767 taken the restore fails.
        for (qint32 n = 1; n <= 32767 && strNombre.isEmpty(); ++n) {
            const QString strPrueba = strBase + QString::number(n) + QStringLiteral(".BAK");
            if (!bak.has(strPrueba))
                strNombre = strPrueba;
        }
        if (strNombre.isEmpty())
            throw qv::VbError(qv::Failure::FileAlreadyExists, strComponerRutaCS(strCarpetaTrabajo, kCarpetaBak));
        QFile origen(qv::paths::resolve(p_strDestino));
        if (!origen.open(QIODevice::ReadOnly))
            throw qv::VbError::fileNotFound();
        qv::safewrite::FileWriter copia(bak.fd(), strNombre);
        // As private as the data base it copies.
        copia.setNewFileMode(bitsPermiso(QFileInfo(origen).permissions()));
        if (!copia.open() || !copia.writeRest(origen) || !copia.commit())
            throw qv::VbError::ofFileError(copia.error() ? copia.error() : EIO);
        // Set only after the commit, so it does not name a copy that was never finished.
        strFicheroBAK = strComponerRutaCS(strComponerRutaCS(strCarpetaTrabajo, kCarpetaBak), strNombre);
        paso("copia en _bak");
    });
}

// Gives the first entry that matches no registered file, or an empty text when all match.
// booRestaurar calls it before decompressing, so one unknown entry refuses the whole copy.
QString clsGestorCopiaSeguridad::strEntradaNoRegistrada() const
{
    for (const copia::Entrada &e : m_Cabecera->colEntradas) {
        const QString strRuta = e.strRutaRelativa();
        const bool booRegistrada = std::any_of(m_colFicheros.begin(), m_colFicheros.end(), [&](const Registrado &f) {
            // The registered names are put into an entry so that both paths are built by the same
            // method; the slashes are then made alike, and "sub\datos.db" matches "sub/datos.db".
            copia::Entrada r{f.strSubRuta, f.strNombre};
            return qv::paths::sameName(QString(r.strRutaRelativa()).replace(u'\\', u'/'),
                                       QString(strRuta).replace(u'\\', u'/'));
        });
        if (!booRegistrada)
            return strRuta;
    }
    return QString();
}

// Goes through checks, locks, window, decompression, copy to _bak and replacement, each only if
// nothing failed or was cancelled before. There is no early return, so the cleanup at the end is
// always reached. p_booCancelado must come in as false, since true skips the work, and a cancelled
// restore returns true.
bool clsGestorCopiaSeguridad::booRestaurar(bool &p_booCancelado, bool p_booUtilizarConversor)
{
    bool booFallo = false;
    QString strFicheroCS, strRestaurado;

    // Every registered file must be there: a restore never makes one.
    for (const Registrado &f : m_colFicheros)
        if (!booFallo && !QLM_FIC::booExisteFichero(strRutaRegistrada(f))) {
            qv::MsgBox(QStringLiteral("No se pudo encontrar la base de datos del programa."), qv::vbOKOnly);
            booFallo = true;
        }
    // The files are locked before the user chooses, so the program's data cannot change between
    // the choice and the replacement.
    if (!booFallo)
        booFallo = !booBloquear(kRestaurar);
    if (!booFallo)
        booFallo = !booPrepararCarpetaTrabajo();

    if (!booFallo && !qv::trap(kRestaurar, [&] {
            F_ELEGIR ventana;
            ventana.strIdioma = strIdioma;
            ventana.strPathDefecto = strCarpetaSeleccionArchivos;
            ventana.AddExtension(QStringLiteral("*") + QStringLiteral(".KWE"), QStringLiteral("Copia de seguridad"),
                                 QStringLiteral("Segurtasun  kopia"));
            ventana.exec();
            if (ventana.booAceptar)
                strFicheroCS = ventana.strArchivoEscogido();
            else
                p_booCancelado = true;
        }))
        booFallo = true;

    if (!booFallo && !p_booCancelado) {
        Reloj reloj;
        // The order of these tests matters: the header gives the entries, the entries are matched
        // with the registered files, and only then is anything written to the work folder.
        if (qv::vb::Trim(strFicheroCS).isEmpty() || !booRecuperarCabeceras(strFicheroCS)) {
            booFallo = true;
        } else if (const QString strOtra = strEntradaNoRegistrada(); !strOtra.isEmpty()) {
            // Only what the caller registered may be put back.
            qv::MsgBox((booCastellano() ? QStringLiteral("La copia de seguridad guarda un fichero que no se puede "
                                                         "recuperar: '")
                                        : QStringLiteral("Segurtasun-kopiak berreskuratu ezin den fitxategi bat "
                                                         "gordetzen du: '")) +
                           strOtra + QStringLiteral("'."),
                       qv::vbInformation, QStringLiteral("Recuperar cabeceras"));
            booFallo = true;
        } else if (!booRecomponerFicheros(strFicheroCS, false, p_booCancelado, strRestaurado)) {
            booFallo = true;
        }
    }

    if (!booFallo && !p_booCancelado) {
        const QString strNombre = QLM_FIC::strExtraerNombreFichero(strRestaurado);
        // The decompressed file is matched to its registration by name, and the destination path
        // is built from the registration, not from the copy. No match leaves strDestino empty,
        // which ends in a box below.
        const auto registrado = std::find_if(m_colFicheros.begin(), m_colFicheros.end(), [&](const Registrado &f) {
            return qv::paths::sameName(qv::vb::Trim(f.strNombre), strNombre);
        });
        const QString strDestino = registrado == m_colFicheros.end() ? QString() : strRutaRegistrada(*registrado);
        if (!QLM_FIC::booExisteFichero(strRestaurado)) {
            qv::MsgBox(QStringLiteral("No se pudo completar la restauración ya que no se encontró el archivo temporal "
                                      "de la copia: '") +
                           strRestaurado + QStringLiteral("'."),
                       qv::vbOKOnly);
            booFallo = true;
        } else if (strDestino.isEmpty() || !QLM_FIC::booExisteFichero(strDestino)) {
            qv::MsgBox(QStringLiteral("No se pudo encontrar la base de datos del programa."), qv::vbOKOnly);
            booFallo = true;
        } else {
            Reloj reloj;
            // The handle is searched by file and not by position, because booBloquear adds none
            // for a missing file.
            const auto bloqueo = std::find_if(m_colBloqueos.begin(), m_colBloqueos.end(), [&](const auto &dtb) {
                return QFileInfo(dtb->path()) == QFileInfo(qv::paths::resolve(strDestino));
            });
            // Made while the file is still held exclusively, so the copy in _bak is the state that
            // is about to be replaced.
            booFallo = !booCopiaSeguridadDestino(strDestino);
            if (!booFallo) {
                // Nobody has the file but this handle: a journal left beside
                // it is stale (a hot one was rolled back when it was taken),
                // and would be taken for the new file's.
                const QString strDiario =
                    QFileInfo(qv::paths::resolve(strDestino)).canonicalFilePath() + QStringLiteral("-journal");
                // The journal's name comes from the canonical path: if the registered path is a
                // link, the journal lies beside the real file. For "datos.db" it is
                // "datos.db-journal".
                if (QFileInfo::exists(strDiario))
                    QFile::remove(strDiario);
                paso("antes de reemplazar");
                // The converter gets the handle already held; its other overload would try to open
                // the same file exclusively again. Without the converter the restored file
                // replaces the registered one whatever its version.
                if (p_booUtilizarConversor)
                    booFallo = !(bloqueo != m_colBloqueos.end()
                                     ? objConversorBD->booTranspasarDatos(strRestaurado, strDestino, *bloqueo)
                                     : objConversorBD->booTranspasarDatos(strRestaurado, strDestino));
                else
                    booFallo = !QLM_FIC::booCopiarFichero(strRestaurado, strDestino);
                if (!booFallo)
                    paso("reemplazado");
            }
        }
    }

    // The work folder goes in every case, failures included.
    m_CarpetaTmp = qv::folder::Folder();
    // The handle on _TMPCS was let go just above, before the folder is removed by its path. If the
    // work folder was never opened there is nothing of this restore to remove.
    if (m_CarpetaTrabajo.isOpen() && m_CarpetaTrabajo.has(kCarpetaTmp))
        QLM_FIC::booEliminarCarpeta(strComponerRutaCS(strCarpetaTrabajo, kCarpetaTmp));
    m_CarpetaTrabajo = qv::folder::Folder();
    // Needed after failures and cancels too; otherwise the program's files would stay locked
    // through m_colBloqueos.
    Compartir();
    return !booFallo;
}

} // namespace gescs
