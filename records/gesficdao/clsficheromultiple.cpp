/*
 * Packs files into one container and gets them out again through an index in memory: the entries
 * read so far, and in m_lngFin the byte where the last whole one ends. leerEntradas does the
 * parsing for both opening, from byte 0, and appending, which holds the lock and reads again when
 * the file's size no longer equals m_lngFin. Extraction takes positions and sizes from that index
 * without parsing headers again. A container has to be named first by booAbrir, or by booCrear,
 * which empties the file and then opens it. Failures are thrown inside qv::trap blocks and reach
 * the caller as a false result.
 */
#include "records/gesficdao/clsficheromultiple.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/qlm_fic.h"
#include "platform/core/codec.h"
#include "platform/core/digits.h"
#include "platform/core/filelock.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/b_registrollaves.h"

namespace gesficdao {

namespace {

// A position is a Long: no content ends past it.
constexpr qint64 kMaximoContenedor = 2147483647;
// Contents are copied through a buffer of at most this size, so memory use does not grow with the
// entry.
constexpr qint64 kPieza = 64 * 1024;
constexpr qsizetype kCabeceraFija = 10; // nine digits and a blank

const QString kCargar = QStringLiteral("Cargar");

// Meant to be thrown inside a trapped block, where the throw skips the line that would set the
// result to true.
qv::VbError fallo(const QString &p_strTexto)
{
    return {5, p_strTexto};
}

// Only a regular file is opened: a FIFO or a device would block or never end.
bool booAbrirLectura(QFile &p_Fichero)
{
    // isFile follows symbolic links, so a link to a regular file is accepted.
    if (!QFileInfo(p_Fichero.fileName()).isFile())
        return false;
    return p_Fichero.open(QIODevice::ReadOnly);
}

// A round trip through the ANSI page: a character the page lacks comes back different, and the
// name could then not be read back from the header as it was given.
bool booEnPaginaAnsi(const QString &p_strTexto)
{
    return qv::codec::fromAnsi(qv::codec::toAnsi(p_strTexto)) == p_strTexto;
}

} // namespace

bool clsFicheroMultiple::booNombreSimple(const QString &p_strNombre)
{
    if (p_strNombre.isEmpty() || p_strNombre == u"." || p_strNombre == u"..")
        return false;
    // "c:datos" has no separator and yet names a drive, so a colon after an ASCII letter is
    // refused; "1:x" passes this test.
    if (p_strNombre.size() >= 2 && p_strNombre[1] == u':' && p_strNombre[0].unicode() < 0x80 &&
        p_strNombre[0].isLetter())
        return false;
    for (QChar c : p_strNombre)
        if (qv::paths::isSeparator(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

// Forgets the name and the index and has no handle to close, because each operation opens the file
// for itself.
void clsFicheroMultiple::Cerrar()
{
    m_strNombre.clear();
    m_colEntradas.clear();
    m_lngFin = 0;
    m_bIncompleta = false;
}

// p_lngDesde must be the first byte of an entry, and m_colEntradas must already hold exactly the
// entries before it. Starting at the end of the file, or in an empty one, gives Completa and adds
// nothing. It throws when the file cannot be opened, so callers run it inside a trap.
clsFicheroMultiple::Lectura clsFicheroMultiple::leerEntradas(qint64 p_lngDesde)
{
    QFile f(m_strNombre);
    if (!booAbrirLectura(f))
        throw qv::VbError::fileNotFound();
    const qint64 lngLongitud = f.size();
    qint64 lngPos = p_lngDesde;
    auto erronea = [&](const QString &p_strMotivo) {
        qv::MsgBox(QStringLiteral("La entrada ") + QString::number(m_colEntradas.size() + 1) +
                       QStringLiteral(" del fichero '") + m_strNombre + QStringLiteral("' (byte ") +
                       QString::number(lngPos + 1) + QStringLiteral(") ") + p_strMotivo +
                       QStringLiteral(" Se leen solo las entradas anteriores."),
                   qv::vbInformation, kCargar);
    };
    // Each pass that goes on advances by at least the ten fixed bytes and a header of two, so the
    // loop ends even when entries have no content.
    while (lngPos < lngLongitud) {
        if (lngLongitud - lngPos < kCabeceraFija || !f.seek(lngPos)) {
            erronea(QStringLiteral("no tiene cabecera."));
            return Lectura::Erronea;
        }
        const QByteArray fija = f.read(kCabeceraFija);
        if (fija.size() != kCabeceraFija || fija[9] != ' ' ||
            !std::all_of(fija.begin(), fija.begin() + 9, [](char c) { return c >= '0' && c <= '9'; })) {
            erronea(QStringLiteral("no empieza por nueve cifras y un blanco."));
            return Lectura::Erronea;
        }
        const qint64 lngCabecera = fija.left(9).toLongLong();
        // Two is the least that holds CR LF. Comparing with what is left of the file, before
        // reading, keeps a false length such as 999999999 from asking for a buffer larger than the
        // file.
        if (lngCabecera < 2 || lngCabecera > lngLongitud - lngPos - kCabeceraFija) {
            erronea(QStringLiteral("tiene una cabecera de longitud ") + QString::number(lngCabecera) +
                    QStringLiteral(", que no cabe en el fichero."));
            return Lectura::Erronea;
        }
        const QByteArray cabecera = f.read(lngCabecera);
        if (cabecera.size() != lngCabecera || !cabecera.endsWith("\r\n") || !cabecera.startsWith('{')) {
            erronea(QStringLiteral("no tiene una cabecera entre llaves acabada en CR LF."));
            return Lectura::Erronea;
        }
        // The two bytes of CR LF are dropped before the record is split. Values after the third
        // are accepted and ignored.
        QStringList colValores;
        if (!B_FICHEROS_ESPECIALES::booDescomponerRegistroEspecial(qv::codec::fromAnsi(cabecera.chopped(2)),
                                                                   colValores) ||
            colValores.size() < 3) {
            erronea(QStringLiteral("no tiene tres valores entre llaves."));
            return Lectura::Erronea;
        }
        const QString &strTamano = colValores[0];
        // With an entry at byte 0 and a header of 17 bytes, the content starts at 0 + 10 + 17 =
        // 27; 4 bytes of content end the entry at 31, and the position kept is 28, counted from 1.
        const qint64 lngContenido = lngPos + kCabeceraFija + lngCabecera;
        // Ten digits are enough for 2147483647 and always fit in 64 bits. The limit is compared by
        // subtraction, so a content start already past it gives a negative number and any size is
        // refused.
        if (strTamano.isEmpty() || strTamano.size() > 10 || !qv::allAsciiDigits(strTamano) ||
            strTamano.toLongLong() > kMaximoContenedor - lngContenido) {
            erronea(QStringLiteral("tiene un tamaño que no es válido: '") + strTamano + QStringLiteral("'."));
            return Lectura::Erronea;
        }
        const qint64 lngTamano = strTamano.toLongLong();
        // The one case a later append may cut off: the header is sound and just the content is
        // short. A damaged header gives Erronea instead, and booAgregarFichero then refuses to
        // write.
        if (lngTamano > lngLongitud - lngContenido) {
            erronea(QStringLiteral("está incompleta: su contenido acaba después del final del fichero."));
            return Lectura::Incompleta;
        }
        m_colEntradas.append({colValores[1], colValores[2], qint32(lngTamano), qint32(lngContenido + 1)});
        lngPos = lngContenido + lngTamano;
        // Moved forward after each whole entry, so when a later header fails it still marks the
        // last good end, which is where an append resumes or truncates.
        m_lngFin = lngPos;
    }
    return Lectura::Completa;
}

// True just for Completa. An empty file counts as a valid container without entries.
bool clsFicheroMultiple::booCargarIndice()
{
    m_colEntradas.clear();
    m_lngFin = 0;
    // Starts as Erronea so that leaving early for a file of 1 to 12 bytes counts as a failure,
    // without a message box.
    Lectura lectura = Lectura::Erronea;
    if (!qv::trap(kCargar, [&] {
            const QFileInfo info(m_strNombre);
            if (!info.exists())
                throw qv::VbError::fileNotFound();
            // A file of 1 to 12 bytes holds no header and a byte of content.
            if (info.size() > 0 && info.size() <= 12)
                return;
            lectura = leerEntradas(0);
        }))
        return false;
    m_bIncompleta = lectura == Lectura::Incompleta;
    return lectura == Lectura::Completa;
}

// An unfinished container also returns false, but strNombre() then keeps the name, while after
// other failures it is empty. Cerrar runs first so that nothing of the previous container mixes
// with the new index.
bool clsFicheroMultiple::booAbrir(const QString &p_strFichero)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Abrir"), [&] {
        Cerrar();
        m_strNombre = p_strFichero;
        booResultado = booCargarIndice();
        // A container whose last append did not finish stays open with the
        // entries before it, so they can be extracted and the next append
        // takes the unfinished one off.
        if (!booResultado && !m_bIncompleta)
            m_strNombre.clear();
    });
    return booResultado;
}

// Whatever the file held is discarded. If this fails before the final booAbrir, the container that
// was open before stays open.
bool clsFicheroMultiple::booCrear(const QString &p_strFichero)
{
    bool booCreado = false;
    qv::trap(QStringLiteral("Crear"), [&] {
        // Emptied in place under its own lock, as appends take it: a
        // container is never renamed, so the file is its lock.
        QFile f(p_strFichero);
        if (QFileInfo(p_strFichero).exists() && !QFileInfo(p_strFichero).isFile())
            throw fallo(QStringLiteral("'") + p_strFichero + QStringLiteral("' no es un fichero."));
        // ReadWrite without truncation creates a missing file but leaves the bytes of an existing
        // one alone. They go at resize(0), once the lock is held, so a refused lock loses nothing.
        if (!f.open(QIODevice::ReadWrite))
            throw qv::VbError::permissionDenied();
        qv::filelock::ScopedExclusive cerrojo(p_strFichero, qv::filelock::ScopedExclusive::Mode::Existing);
        if (!cerrojo.isHeld() || !f.resize(0))
            throw qv::VbError::permissionDenied();
        booCreado = true;
    });
    // The lock and the handle were released at the end of the trapped block, before the empty file
    // is read back as a container without entries.
    return booCreado && booAbrir(p_strFichero);
}

// The name, the description and the source are checked before the container is touched. Under the
// lock the index is then brought up to date, header and content are written at the end, and the
// entry joins the index last.
bool clsFicheroMultiple::booAgregarFichero(const QString &p_strFichero, const QString &p_strDescripcion)
{
    const QString strFichero = qv::vb::Trim(p_strFichero);
    const QString strTitulo = QStringLiteral("Agregar Archivo: '") + strFichero + QStringLiteral("'.");
    bool booResultado = false;
    qv::trap(strTitulo, [&] {
        const QString strNombre = QLM_FIC::strExtraerNombreFichero(strFichero);
        const QString strDescripcion = qv::vb::Trim(p_strDescripcion);
        // A '}' inside a value would end it early when the header is split again, hence the
        // refusal here and for the description.
        if (!booNombreSimple(strNombre) || !booEnPaginaAnsi(strNombre) || strNombre.contains(u'}'))
            throw fallo(QStringLiteral("El nombre '") + strNombre +
                        QStringLiteral("' no es un nombre de fichero que el contenedor pueda guardar."));
        if (strDescripcion.contains(u'}'))
            throw fallo(QStringLiteral("La descripción no puede contener '}'."));
        if (m_strNombre.isEmpty())
            throw fallo(QStringLiteral("No hay ningún contenedor abierto."));
        QFile origen(strFichero);
        const QFileInfo info(strFichero);
        if (!info.exists())
            throw qv::VbError::fileNotFound();
        // Only a regular file is opened: a FIFO or a device would block or
        // never end.
        if (!info.isFile() || !origen.open(QIODevice::ReadOnly))
            throw fallo(QStringLiteral("'") + strFichero + QStringLiteral("' no es un fichero que se pueda leer."));
        // The size goes into the header before the copy starts, so exactly this many bytes must
        // follow: growth of the source during the copy is ignored, and shrinkage makes the append
        // fail.
        const qint64 lngTamano = origen.size();
        if (lngTamano > kMaximoContenedor)
            throw fallo(QStringLiteral("El fichero es mayor de ") + QString::number(kMaximoContenedor) +
                        QStringLiteral(" bytes."));

        QFile destino(m_strNombre);
        // ReadWrite would create a missing file; the isFile test first keeps a container that has
        // disappeared from being made anew by an append.
        if (!QFileInfo(m_strNombre).isFile() || !destino.open(QIODevice::ReadWrite))
            throw qv::VbError::fileNotFound();
        qv::filelock::ScopedExclusive cerrojo(m_strNombre, qv::filelock::ScopedExclusive::Mode::Existing);
        if (!cerrojo.isHeld())
            throw qv::VbError::permissionDenied();
        // Under the lock: what others appended since is read, and an entry
        // that an append killed in the middle left is taken off.
        qint64 lngFin = destino.size();
        // Equal sizes are taken as an index still current. With m_lngFin at 31 and a file of 60
        // bytes, reading goes on from byte 31; a file shorter than 31 was emptied or cut
        // meanwhile, so the index is rebuilt from 0.
        if (lngFin != m_lngFin) {
            Lectura lectura;
            if (lngFin > m_lngFin) {
                lectura = leerEntradas(m_lngFin);
            } else {
                m_colEntradas.clear();
                m_lngFin = 0;
                lectura = leerEntradas(0);
            }
            if (lectura == Lectura::Erronea)
                throw fallo(QStringLiteral("El contenedor tiene una entrada que no es válida."));
            if (lectura == Lectura::Incompleta) {
                // Without the cut the new entry would land behind the unfinished one, where
                // reading stops. lngFin has to follow, since the header is written at that offset.
                if (!destino.resize(m_lngFin))
                    throw qv::VbError::ofFileError(EIO);
                lngFin = m_lngFin;
            }
        }
        m_bIncompleta = false;

        const QString strRegistro =
            B_FICHEROS_ESPECIALES::strComponerRegistroEspecial({QString::number(lngTamano), strNombre, strDescripcion});
        const QByteArray registro = qv::codec::toAnsi(strRegistro);
        // Counted in ANSI bytes, with 2 for CR LF: a record of 15 bytes gives 17, written as
        // "000000017", and the content starts 27 bytes after lngFin.
        const qint64 lngCabecera = registro.size() + 2;
        const qint64 lngContenido = lngFin + kCabeceraFija + lngCabecera;
        // 999999999 is the largest length that nine digits can state.
        if (lngCabecera > 999999999 || lngTamano > kMaximoContenedor - lngContenido)
            throw fallo(QStringLiteral("El contenedor sería mayor de ") + QString::number(kMaximoContenedor) +
                        QStringLiteral(" bytes."));
        QByteArray cabecera = QByteArray::number(lngCabecera).rightJustified(9, '0');
        cabecera += ' ';
        cabecera += registro;
        cabecera += "\r\n";

        // A failed append leaves the container as long as it was.
        bool booEscrito = destino.seek(lngFin) && destino.write(cabecera) == cabecera.size();
        // Small files get a buffer of their own size, and an empty one gets a single byte that the
        // loop never uses.
        std::vector<char> pieza(size_t(std::min<qint64>(kPieza, std::max<qint64>(lngTamano, 1))));
        qint64 lngCopiados = 0;
        while (booEscrito && lngCopiados < lngTamano) {
            const qint64 n = origen.read(pieza.data(), std::min<qint64>(qint64(pieza.size()), lngTamano - lngCopiados));
            // A read of 0 or -1 before lngTamano is reached counts as a failure, since the header
            // already promises the full size.
            booEscrito = n > 0 && destino.write(pieza.data(), n) == n;
            lngCopiados += std::max<qint64>(n, 0);
            if (alCopiarPieza)
                alCopiarPieza(lngCopiados);
        }
        // QFile buffers its writes, so without this a full disk could show up after the append had
        // reported success.
        booEscrito = booEscrito && destino.flush();
        if (!booEscrito) {
            // Taken before resize, which may replace the error. A failed read of the source leaves
            // no error here and ends in the general message.
            const QFileDevice::FileError error = destino.error();
            destino.resize(lngFin);
            if (error == QFileDevice::ResourceError)
                throw qv::VbError::diskFull();
            throw fallo(QStringLiteral("No se pudo copiar el fichero entero en el contenedor."));
        }
        // The index changes once the bytes are out. With m_lngFin at the new end, the next append
        // finds equal sizes and skips the reading.
        m_colEntradas.append({strNombre, strDescripcion, qint32(lngTamano), qint32(lngContenido + 1)});
        m_lngFin = lngContenido + lngTamano;
        booResultado = true;
    });
    return booResultado;
}

// p_strNuevaRuta comes back trimmed, or filled with the container's folder when it was empty.
// Entries are committed one by one, so a failure midway leaves the earlier ones extracted.
bool clsFicheroMultiple::booExtraerFichero(qint32 &p_lngFichero, QString &p_strNuevaRuta, QString &p_strNuevoNombre)
{
    bool booResultado = false;
    qv::trap(QString(), [&] {
        p_strNuevaRuta = qv::vb::Trim(p_strNuevaRuta);
        if (p_strNuevaRuta.isEmpty())
            p_strNuevaRuta = QLM_FIC::strExtraerRuta(m_strNombre);
        // With entry 0 on an empty container the range is 1 to 0: the loop does not run and the
        // result is true.
        qint32 lngDesde = 1, lngHasta = lngItemNumero();
        if (p_lngFichero != 0) {
            if (p_lngFichero < 1 || p_lngFichero > lngItemNumero())
                throw qv::VbError::subscriptOutOfRange();
            lngDesde = lngHasta = p_lngFichero;
        }
        QFile contenedor(m_strNombre);
        if (!booAbrirLectura(contenedor))
            throw qv::VbError::fileNotFound();
        // Resolved through links, so that a target written as another path to the same file still
        // compares equal.
        const QString strContenedor = QFileInfo(m_strNombre).canonicalFilePath();
        std::vector<char> pieza(static_cast<size_t>(kPieza));
        for (qint32 i = lngDesde; i <= lngHasta; ++i) {
            const Entrada &e = m_colEntradas[i - 1];
            // A new name is ignored when entry 0 asks for them all, as the entries would overwrite
            // each other. Reading the index does not check stored names, so an entry with an
            // unusable one is still listed and can be extracted alone under a new name.
            const bool booNuevoNombre = p_lngFichero > 0 && !p_strNuevoNombre.isEmpty();
            if (!booNuevoNombre && !booNombreSimple(e.strNombre))
                throw fallo(QStringLiteral("La entrada ") + QString::number(i) + QStringLiteral(" tiene el nombre '") +
                            e.strNombre + QStringLiteral("', que no es un nombre de fichero."));
            const QString strDestino =
                QLM_FIC::strComponerRuta(p_strNuevaRuta, booNuevoNombre ? p_strNuevoNombre : e.strNombre);
            const QFileInfo destino(strDestino);
            // A symbolic link to the container is let through, because the writer replaces the
            // link itself and not the file behind it.
            if (destino.exists() && !destino.isSymLink() && destino.canonicalFilePath() == strContenedor)
                throw fallo(QStringLiteral("La entrada ") + QString::number(i) +
                            QStringLiteral(" se extraería sobre el propio contenedor."));
            // Beside the target, renamed over its name: a link planted
            // there is replaced, never followed.
            qv::safewrite::FileWriter escritor(strDestino, qv::safewrite::FileWriter::Mode::NoFollow);
            // Positions count from 1 and seek from 0: 28 becomes byte 27. EIO stands in when the
            // seek failed and the writer has no error of its own.
            if (!escritor.open() || !contenedor.seek(qint64(e.lngPosicion) - 1))
                throw qv::VbError::ofFileError(escritor.error() ? escritor.error() : EIO);
            qint64 lngQuedan = e.lngTamano;
            while (lngQuedan > 0) {
                const qint64 n = contenedor.read(pieza.data(), std::min<qint64>(qint64(pieza.size()), lngQuedan));
                // No lock is held here, so the container may have become shorter since the index
                // was read. The throw comes before commit.
                if (n <= 0)
                    throw fallo(QStringLiteral("La entrada ") + QString::number(i) +
                                QStringLiteral(" acaba después del final del contenedor."));
                if (!escritor.write({pieza.data(), size_t(n)}))
                    throw qv::VbError::ofFileError(escritor.error());
                lngQuedan -= n;
            }
            if (!escritor.commit())
                throw qv::VbError::ofFileError(escritor.error());
        }
        booResultado = true;
    });
    return booResultado;
}

QString clsFicheroMultiple::strItemNombre(qint32 p_lngFichero) const
{
    // A number out of range gives an empty or zero value without an error, here and in the next
    // three methods. Position 0 cannot belong to an entry, whereas size 0 can.
    return p_lngFichero >= 1 && p_lngFichero <= lngItemNumero() ? m_colEntradas[p_lngFichero - 1].strNombre : QString();
}

qint32 clsFicheroMultiple::lngItemPosicion(qint32 p_lngFichero) const
{
    return p_lngFichero >= 1 && p_lngFichero <= lngItemNumero() ? m_colEntradas[p_lngFichero - 1].lngPosicion : 0;
}

qint32 clsFicheroMultiple::lngItemTamano(qint32 p_lngFichero) const
{
    return p_lngFichero >= 1 && p_lngFichero <= lngItemNumero() ? m_colEntradas[p_lngFichero - 1].lngTamano : 0;
}

QString clsFicheroMultiple::strItemDescripcion(qint32 p_lngFichero) const
{
    return p_lngFichero >= 1 && p_lngFichero <= lngItemNumero() ? m_colEntradas[p_lngFichero - 1].strDescripcion
                                                                : QString();
}

} // namespace gesficdao
