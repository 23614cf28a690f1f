// The backup copy file ("FicheroCopiaSeguridad", extension ".KWE"): a text
// header, 120 bytes for line 1 (header length, key, date, time, comment,
// number of entries) and 65 for each entry (sub-path, name, compressed and
// plain size), every field fitted to its width and every line ended by CR
// LF, followed by the compressed image of each file in entry order, nothing
// between and nothing after. The comment field carries the MD5 digest of
// the images (RFC 1321, 32 hexadecimal digits) where the save wrote one.
// A header is read as outside input: digit fields, the lengths it states
// and the file's size must agree, names are relative and stay under the
// folder they are joined to, and an image is refused as soon as it
// decompresses to more than its stated size.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>

#include "printmodule/gesdllext/dcl.h"

namespace gescs::copia {

inline constexpr qint64 kLongitudLinea1 = 120;
inline constexpr qint64 kLongitudEntrada = 65;
// The widths of the fields, and what they can hold.
inline constexpr qint32 kAnchoClave = 40, kAnchoSubRuta = 30, kAnchoNombre = 15, kAnchoTamano = 9;
inline constexpr qint64 kTamanoMaximo = 999'999'999;
inline constexpr qint64 kEntradasMaximas = 32'767;

// The text trimmed of blanks and fitted to the width: padded on the right,
// or cut to its first characters.
QString strAjustar(const QString &p_strTexto, qint32 p_lngAncho);

struct Entrada
{
    // As registered when saved; the untrimmed column texts when read.
    QString strSubRuta;
    QString strNombre;
    qint64 lngTamComp = 0;
    qint64 lngTamOrig = 0;

    // The file's path under a folder, as the copy names it: the sub-path
    // and the name trimmed and joined with "/".
    QString strRutaRelativa() const;
};

// The header's bytes (Windows-1252), its length field filled in.
QByteArray textoCabecera(const QString &p_strClave, const QString &p_strComentario, const QList<Entrada> &p_colEntradas,
                         const QDateTime &p_dtmMomento);

enum class Fallo {
    Ninguno,
    Clave,     // the copy's key is not the one asked for
    Formato,   // the header is not a header of this format
    Tamano,    // the file is not as long as its header says
    Nombre,    // a stored name is not a safe relative name
    Huella,    // the images do not match the digest
    Imagen,    // an image does not decompress to its stated size
    Lectura,   // the file could not be read
    Escritura, // a decompressed image could not be written
};

struct Cabecera
{
    QString strClave;      // columns 11-50, trimmed
    QString strComentario; // columns 73-112, trimmed
    QList<Entrada> colEntradas;
    qint64 lngLongitud = 0;
    // The name that Nombre refused.
    QString strNombreRechazado;

    // The digest the comment holds, when it holds one.
    bool booTieneHuella() const;
};

// Reads the header from the device's start and checks it against the file's
// size. The key is checked first, from line 1 alone (case and the blanks
// around the stored key do not matter), so a copy of another key is refused
// before anything else is read.
Fallo leerCabecera(QIODevice &p_Copia, qint64 p_lngTamano, const QString &p_strClave, Cabecera &p_Cabecera);

// The MD5 of every byte from the position to the end, in lower-case
// hexadecimal; empty when the device could not be read.
QString strHuella(QIODevice &p_Copia, qint64 p_lngDesde);

// Decompresses the image that starts at the device's position (TAMCOMP
// bytes) into the writer: Imagen as soon as it gives more than TAMORIG
// bytes, when it gives fewer, or when the stream is no stream of the format.
Fallo extraer(QIODevice &p_Copia, const Entrada &p_Entrada, const gesdllext::dcl::Writer &p_Escribir);

// Everything a restore checks of a copy before it replaces anything: the
// header, the size, the digest where there is one and every image
// decompressed to its stated size. For the fuzz target and the tests.
Fallo comprobar(QIODevice &p_Copia, qint64 p_lngTamano, const QString &p_strClave);

} // namespace gescs::copia
