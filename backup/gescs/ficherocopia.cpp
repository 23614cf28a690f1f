/*
 * Builds the header of a backup copy file and reads, checks and unpacks such files. A copy is a
 * first line of fixed width, one fixed-width line per file, and then the compressed images one
 * after another in the same order. leerCabecera validates the lines and leaves the device at the
 * first image; extraer then unpacks one image from wherever the device stands, so images must be
 * taken in order. comprobar runs the whole path without keeping any output. Failures come back as
 * a Fallo value.
 */
#include "backup/gescs/ficherocopia.h"

#include <QCryptographicHash>

#include <algorithm>

#include "platform/core/codec.h"
#include "platform/core/paths.h"
#include "platform/core/vb.h"

namespace gescs::copia {

namespace {

constexpr qint64 kBloque = 64 * 1024;

// A field of decimal digits, left-aligned and padded with blanks: its value,
// or -1 when it holds anything else (nothing, a sign, a blank between
// digits, more than nine digits).
qint64 numero(const QByteArray &p_bytCampo)
{
    QByteArray digitos = p_bytCampo;
    while (digitos.endsWith(' '))
        digitos.chop(1);
    // Ten digits, the width of the length field, are the most accepted, and they fit a qint64
    // without overflow.
    if (digitos.isEmpty() || digitos.size() > 10)
        return -1;
    qint64 lngValor = 0;
    for (char c : digitos) {
        if (c < '0' || c > '9')
            return -1;
        lngValor = lngValor * 10 + (c - '0');
    }
    return lngValor;
}

// Position and width are in bytes. Past the end of a short line mid gives fewer bytes or none, so
// this does not fail.
QString texto(const QByteArray &p_bytLinea, qsizetype p_lngDesde, qsizetype p_lngAncho)
{
    return qv::codec::fromAnsi(p_bytLinea.mid(p_lngDesde, p_lngAncho));
}

bool terminaEnCRLF(const QByteArray &p_bytLinea)
{
    return p_bytLinea.endsWith("\r\n");
}

// 32 hexadecimal digits are the form of an MD5 digest as strHuella writes it.
bool esHuella(const QString &p_strTexto)
{
    return p_strTexto.size() == 32 && std::all_of(p_strTexto.begin(), p_strTexto.end(), [](QChar c) {
               return std::isxdigit(c.unicode()) && c.unicode() < 128;
           });
}

// Reads exactly the bytes asked for; fewer when the device has no more.
QByteArray leer(QIODevice &p_Copia, qint64 p_lngBytes)
{
    QByteArray bytes;
    bytes.resize(p_lngBytes);
    qint64 lngLeidos = 0;
    while (lngLeidos < p_lngBytes) {
        const qint64 n = p_Copia.read(bytes.data() + lngLeidos, p_lngBytes - lngLeidos);
        // read may give fewer bytes than asked, hence the loop. End of data and an error both stop
        // it, and the caller notices by the size.
        if (n <= 0)
            break;
        lngLeidos += n;
    }
    bytes.resize(lngLeidos);
    return bytes;
}

} // namespace

// Gives exactly the width asked for: "12" in 6 becomes "12" and four blanks, and a longer text is
// cut.
QString strAjustar(const QString &p_strTexto, qint32 p_lngAncho)
{
    const QString strTexto = qv::vb::Trim(p_strTexto);
    return strTexto.size() < p_lngAncho ? strTexto + QString(p_lngAncho - strTexto.size(), u' ')
                                        : strTexto.left(p_lngAncho);
}

// Entries read from a copy still carry their padding blanks, so both parts are trimmed before they
// are joined.
QString Entrada::strRutaRelativa() const
{
    const QString strSub = qv::vb::Trim(strSubRuta), strFichero = qv::vb::Trim(strNombre);
    return strSub.isEmpty() ? strFichero : qv::paths::join(strSub, strFichero);
}

QByteArray textoCabecera(const QString &p_strClave, const QString &p_strComentario, const QList<Entrada> &p_colEntradas,
                         const QDateTime &p_dtmMomento)
{
    // The ten blanks hold the place of the header's length, which is known only once the text is
    // in bytes.
    QString strTexto = QString(10, u' ') + strAjustar(p_strClave, kAnchoClave) +
                       strAjustar(qv::vb::Format(p_dtmMomento, QStringLiteral("Short Date")), 12) +
                       strAjustar(qv::vb::Format(p_dtmMomento, QStringLiteral("Long Time")), 10) +
                       strAjustar(p_strComentario, 40) + strAjustar(QString::number(p_colEntradas.size()), 6) +
                       QStringLiteral("\r\n");
    for (const Entrada &e : p_colEntradas)
        strTexto += strAjustar(e.strSubRuta, kAnchoSubRuta) + strAjustar(e.strNombre, kAnchoNombre) +
                    strAjustar(QString::number(e.lngTamComp), kAnchoTamano) +
                    strAjustar(QString::number(e.lngTamOrig), kAnchoTamano) + QStringLiteral("\r\n");
    QByteArray bytes = qv::codec::toAnsi(strTexto);
    const QByteArray longitud = qv::codec::toAnsi(strAjustar(QString::number(bytes.size()), 10));
    // Ten bytes replace ten, so the length stays true. With a first line of 120 bytes and entries
    // of 65, two entries give "250" and seven blanks.
    bytes.replace(0, 10, longitud);
    return bytes;
}

bool Cabecera::booTieneHuella() const
{
    return esHuella(strComentario);
}

// Returns the first failure found, with p_Cabecera filled only up to that point. On success the
// device stands at the first image.
Fallo leerCabecera(QIODevice &p_Copia, qint64 p_lngTamano, const QString &p_strClave, Cabecera &p_Cabecera)
{
    p_Cabecera = Cabecera();
    if (!p_Copia.seek(0))
        return Fallo::Lectura;
    const QByteArray linea1 = leer(p_Copia, kLongitudLinea1);
    p_Cabecera.strClave = qv::vb::Trim(texto(linea1, 10, kAnchoClave));
    // The key is compared before the format, ignoring case, so a file of another kind is normally
    // reported as a wrong key. The key found is already in p_Cabecera.
    if (p_strClave.toUpper() != p_Cabecera.strClave.toUpper())
        return Fallo::Clave;
    if (linea1.size() != kLongitudLinea1 || !terminaEnCRLF(linea1))
        return Fallo::Formato;
    const qint64 lngLongitud = numero(linea1.left(10));
    const qint64 lngEntradas = numero(linea1.mid(112, 6));
    // The count is limited before the loop relies on it, and the stored length must match it
    // exactly. A length that is no number is -1 and fails here too.
    if (lngEntradas < 0 || lngEntradas > kEntradasMaximas ||
        lngLongitud != kLongitudLinea1 + kLongitudEntrada * lngEntradas)
        return Fallo::Formato;
    if (lngLongitud > p_lngTamano)
        return Fallo::Tamano;
    p_Cabecera.strComentario = qv::vb::Trim(texto(linea1, 72, 40));
    p_Cabecera.lngLongitud = lngLongitud;
    qint64 lngImagenes = 0;
    for (qint64 i = 0; i < lngEntradas; ++i) {
        const QByteArray linea = leer(p_Copia, kLongitudEntrada);
        if (linea.size() != kLongitudEntrada)
            return Fallo::Tamano;
        if (!terminaEnCRLF(linea))
            return Fallo::Formato;
        Entrada e;
        // The offsets 0, 30, 45 and 54 are the sums of the widths textoCabecera writes; a change
        // of width has to be made in both places.
        e.strSubRuta = texto(linea, 0, kAnchoSubRuta);
        e.strNombre = texto(linea, 30, kAnchoNombre);
        e.lngTamComp = numero(linea.mid(45, kAnchoTamano));
        e.lngTamOrig = numero(linea.mid(54, kAnchoTamano));
        if (e.lngTamComp < 0 || e.lngTamOrig < 0)
            return Fallo::Formato;
        // Joined onto the work folder: nothing absolute, no drive, no "..".
        const QString strSub = qv::vb::Trim(e.strSubRuta), strNombre = qv::vb::Trim(e.strNombre);
        // The file name must be a single name without separators, while the subfolder may be
        // empty. The refused name is kept for the caller.
        if (!qv::paths::isSafeRelativeName(strNombre) || strNombre.contains(u'/') || strNombre.contains(u'\\') ||
            (!strSub.isEmpty() && !qv::paths::isSafeRelativeName(strSub))) {
            p_Cabecera.strNombreRechazado = strSub.isEmpty() ? strNombre : strSub + u'\\' + strNombre;
            return Fallo::Nombre;
        }
        lngImagenes += e.lngTamComp;
        p_Cabecera.colEntradas.append(e);
    }
    // Header and images must fill the file exactly: 250 bytes of header with images of 1000 and
    // 500 need a file of 1750.
    if (lngLongitud + lngImagenes != p_lngTamano)
        return Fallo::Tamano;
    return Fallo::Ninguno;
}

// Digests everything from the given position to the end, block by block, and leaves the device
// there. A failed seek or read gives an empty text, which matches no stored digest.
QString strHuella(QIODevice &p_Copia, qint64 p_lngDesde)
{
    if (!p_Copia.seek(p_lngDesde))
        return QString();
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray bloque(kBloque, Qt::Uninitialized);
    qint64 n;
    while ((n = p_Copia.read(bloque.data(), kBloque)) > 0)
        md5.addData(QByteArrayView(bloque.constData(), n));
    if (n < 0)
        return QString();
    return QString::fromLatin1(md5.result().toHex());
}

Fallo extraer(QIODevice &p_Copia, const Entrada &p_Entrada, const gesdllext::dcl::Writer &p_Escribir)
{
    qint64 lngRestante = p_Entrada.lngTamComp, lngEscritos = 0;
    bool booLectura = false;
    const gesdllext::dcl::Reader lectura = [&](char *p_Buffer, std::int64_t p_lngCapacidad) -> std::int64_t {
        // Never reads past this image's compressed size, so the next image's bytes stay in the
        // device.
        const qint64 n = p_Copia.read(p_Buffer, std::min<qint64>(p_lngCapacidad, lngRestante));
        if (n < 0) {
            booLectura = true;
            return -1;
        }
        lngRestante -= n;
        return n;
    };
    bool booDeMas = false, booEscritura = false;
    const gesdllext::dcl::Writer escritura = [&](const char *p_Bytes, std::int64_t p_lngBytes) {
        // Checked before writing: with 100 bytes declared and 90 written, a block of 20 is refused
        // and the receiver keeps 90.
        if (lngEscritos + p_lngBytes > p_Entrada.lngTamOrig) {
            booDeMas = true;
            return false;
        }
        lngEscritos += p_lngBytes;
        if (!p_Escribir(p_Bytes, p_lngBytes))
            booEscritura = true;
        return !booEscritura;
    };
    const gesdllext::dcl::Result r = gesdllext::dcl::explode(lectura, escritura);
    // Read and write failures are told apart by their flags first, since either also spoils the
    // unpacking result.
    if (booLectura)
        return Fallo::Lectura;
    if (booEscritura)
        return Fallo::Escritura;
    // Unread bytes count as a bad image too, as the device would not stand at the next one.
    if (booDeMas || r != gesdllext::dcl::Result::Ok || lngEscritos != p_Entrada.lngTamOrig || lngRestante != 0)
        return Fallo::Imagen;
    return Fallo::Ninguno;
}

Fallo comprobar(QIODevice &p_Copia, qint64 p_lngTamano, const QString &p_strClave)
{
    Cabecera cabecera;
    if (const Fallo f = leerCabecera(p_Copia, p_lngTamano, p_strClave, cabecera); f != Fallo::Ninguno)
        return f;
    // A copy whose comment is not a digest skips this check and is judged by its images alone.
    if (cabecera.booTieneHuella() &&
        strHuella(p_Copia, cabecera.lngLongitud).compare(cabecera.strComentario, Qt::CaseInsensitive) != 0)
        return Fallo::Huella;
    // The digest has read to the end of the file, so the device goes back to the first image.
    if (!p_Copia.seek(cabecera.lngLongitud))
        return Fallo::Lectura;
    for (const Entrada &e : cabecera.colEntradas)
        if (const Fallo f = extraer(p_Copia, e, [](const char *, std::int64_t) { return true; }); f != Fallo::Ninguno)
            return f;
    return Fallo::Ninguno;
}

} // namespace gescs::copia
