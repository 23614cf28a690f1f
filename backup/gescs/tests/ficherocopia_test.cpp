// The copy file's format: the header's fields fitted to their widths, a copy
// read back whole, and what a reader refuses of one: another key (before
// anything else is read), a header that is not one, a size that is not the
// header's, a name that would leave the folder, images that are not the
// digest's, and an image that gives more than its stated size (never
// written past it).
#include <QBuffer>
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include "backup/gescs/ficherocopia.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"

namespace {

using gescs::copia::Entrada;
using gescs::copia::Fallo;

QByteArray imagen(const QByteArray &p_bytDatos)
{
    return gesdllext::dcl::implode(std::span(p_bytDatos.constData(), size_t(p_bytDatos.size())),
                                   gesdllext::dcl::Literals::Ascii, 4096);
}

// A copy of the files given (name, bytes), with the digest of its images.
QByteArray copia(const QList<std::pair<QString, QByteArray>> &p_colFicheros, const QString &p_strClave = "COP_847_2007")
{
    QList<Entrada> entradas;
    QByteArray imagenes;
    for (const auto &[nombre, datos] : p_colFicheros) {
        const QByteArray i = imagen(datos);
        entradas.append({QString(), nombre, i.size(), datos.size()});
        imagenes += i;
    }
    return gescs::copia::textoCabecera(
               p_strClave, QString::fromLatin1(QCryptographicHash::hash(imagenes, QCryptographicHash::Md5).toHex()),
               entradas, QDateTime(QDate(2007, 1, 31), QTime(9, 5, 7))) +
           imagenes;
}

Fallo comprobar(const QByteArray &p_bytCopia, const QString &p_strClave = "COP_847_2007")
{
    QBuffer b;
    b.setData(p_bytCopia);
    b.open(QIODevice::ReadOnly);
    return gescs::copia::comprobar(b, p_bytCopia.size(), p_strClave);
}

TEST(FicheroCopia, FieldsAreFittedToTheirWidthsAndOneFileHasAHeaderOf185Bytes)
{
    EXPECT_EQ(gescs::copia::strAjustar(QStringLiteral("  ab  "), 4), QStringLiteral("ab  "));
    EXPECT_EQ(gescs::copia::strAjustar(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(gescs::copia::strAjustar(QString(), 2), QStringLiteral("  "));

    const QByteArray c = copia({{QStringLiteral("DUZODA06.MDB"), "datos"}});
    const QByteArray cabecera = c.left(185);
    EXPECT_EQ(cabecera.left(10), "185       ");
    EXPECT_EQ(cabecera.mid(50, 12), "31/01/2007  ");
    EXPECT_EQ(cabecera.mid(62, 10), "9:05:07   ");
    EXPECT_EQ(cabecera.mid(112, 8), "1     \r\n");
    EXPECT_EQ(cabecera.mid(120, 45), QByteArray(30, ' ') + "DUZODA06.MDB   ");
    EXPECT_EQ(cabecera.mid(174, 11), "5        \r\n");

    // Names and sub-paths longer than their fields are cut; n entries make
    // 120 + 65 n bytes.
    const QByteArray larga = gescs::copia::textoCabecera(
        QString(50, u'K'), QString(),
        {{QString(40, u's'), QStringLiteral("NOMBRE_MUY_LARGO.MDB"), 1, 2}, {QString(), QStringLiteral("B"), 3, 4}},
        QDateTime::currentDateTime());
    EXPECT_EQ(larga.size(), 120 + 65 * 2);
    EXPECT_EQ(larga.mid(10, 40), QByteArray(40, 'K'));
    EXPECT_EQ(larga.mid(120, 45), QByteArray(30, 's') + "NOMBRE_MUY_LARG");
}

TEST(FicheroCopia, ACopyIsReadBackAndWhatIsNotACopyIsRefused)
{
    const QByteArray datos = qv::testing::randomBytes(20000, 3) + QByteArray(20000, 'a');
    const QByteArray buena = copia({{QStringLiteral("DUZODA06.MDB"), datos}, {QStringLiteral("B.TXT"), "bb"}});
    EXPECT_EQ(comprobar(buena), Fallo::Ninguno);
    EXPECT_EQ(comprobar(buena, QStringLiteral("cop_847_2007")), Fallo::Ninguno) << "case does not matter";
    EXPECT_EQ(comprobar(buena, QStringLiteral("COP_847_2006")), Fallo::Clave);
    EXPECT_EQ(comprobar(buena, QStringLiteral(" COP_847_2007")), Fallo::Clave);
    // The key is checked first: a copy of another key that is also broken
    // says so.
    EXPECT_EQ(comprobar(buena.left(60), QStringLiteral("COP_847_2006")), Fallo::Clave);

    const auto cambiada = [&](qsizetype p_lngDesde, const QByteArray &p_bytPor) {
        QByteArray c = buena;
        c.replace(p_lngDesde, p_bytPor.size(), p_bytPor);
        return c;
    };
    const qsizetype kImagenes = 120 + 65 * 2;
    const struct
    {
        const char *caso;
        QByteArray bytes;
        Fallo fallo;
    } casos[] = {
        {"short", buena.left(buena.size() - 1), Fallo::Tamano},
        {"long", buena + "x", Fallo::Tamano},
        {"header only", buena.left(kImagenes), Fallo::Tamano},
        {"line 1 only", buena.left(120), Fallo::Tamano},
        {"no header", buena.left(100), Fallo::Formato},
        {"a byte altered", cambiada(kImagenes + 500, QByteArray(1, char(buena[kImagenes + 500] ^ 1))), Fallo::Huella},
        {"header length", cambiada(0, "186       "), Fallo::Formato},
        {"count", cambiada(112, "3     "), Fallo::Formato},
        {"count with a sign", cambiada(112, "+2    "), Fallo::Formato},
        {"no CR LF", cambiada(118, "  "), Fallo::Formato},
        {"entry without CR LF", cambiada(183, "\n\r"), Fallo::Formato},
        {"size not digits", cambiada(165, "12a      "), Fallo::Formato},
        {"size with a blank inside", cambiada(174, "4 0000   "), Fallo::Formato},
        {"plain size one less", cambiada(174, QByteArray::number(datos.size() - 1).leftJustified(9, ' ')),
         Fallo::Imagen},
        {"plain size one more", cambiada(174, QByteArray::number(datos.size() + 1).leftJustified(9, ' ')),
         Fallo::Imagen},
        {"..", cambiada(120, QByteArray("..").leftJustified(30, ' ')), Fallo::Nombre},
        {"absolute", cambiada(120, QByteArray("/etc").leftJustified(30, ' ')), Fallo::Nombre},
        {"drive", cambiada(150, "C:DUZODA06.MDB "), Fallo::Nombre},
        {"name with a folder", cambiada(150, "..\\DUZODA0.MDB"), Fallo::Nombre},
        {"no name", cambiada(150, QByteArray(15, ' ')), Fallo::Nombre},
    };
    for (const auto &c : casos)
        EXPECT_EQ(comprobar(c.bytes), c.fallo) << c.caso;

    // An old copy (no digest) is read as its header says.
    QByteArray antigua = buena;
    antigua.replace(72, 40, QByteArray("Comentario").leftJustified(40, ' '));
    EXPECT_EQ(comprobar(antigua), Fallo::Ninguno);
}

// A small image of a large file stated as a small one: the reader stops
// as soon as it passes the stated size and writes nothing beyond it.
TEST(FicheroCopia, AnImageIsNeverDecompressedPastItsStatedSize)
{
    const QByteArray bomba = imagen(QByteArray(8 << 20, '\0'));
    ASSERT_LT(bomba.size(), 100000);
    const Entrada e{QString(), QStringLiteral("X"), bomba.size(), 1000};
    QBuffer b;
    b.setData(bomba);
    b.open(QIODevice::ReadOnly);
    qint64 escritos = 0;
    EXPECT_EQ(gescs::copia::extraer(b, e,
                                    [&](const char *, std::int64_t n) {
                                        escritos += n;
                                        return true;
                                    }),
              Fallo::Imagen);
    EXPECT_LE(escritos, 1000);
}

} // namespace
