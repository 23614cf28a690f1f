// A stored page drawn into a picture box: the page image found by its name
// in the image folder (or in the preprint library, or the fallback with its
// notice), the box sized to it, and each value drawn one character every 96
// twips 40 twips above its Y; a picture that is gone is passed over.
#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "platform/ui/picturebox.h"
#include "printing/gesiimg/dibujopagina.h"
#include "printing/gesiimg/preimpreso.h"
#include "printing/gesiimg/tests/procesadorfixture.h"

namespace gesiimg {
namespace {

class DibujoPaginaTest : public ::testing::Test
{
protected:
    // A picture box of a window, as the page windows hold theirs.
    DibujoPaginaTest() : widget(new qv::ui::PictureBox(&ventana)), caja(widget) { widget->resize(20, 20); }

    // Whether any pixel of the box's image in the twips rectangle is dark.
    bool tinta(QRectF twips, int oscuro = 160) const
    {
        const QImage imagen = caja.image().image();
        for (int y = int(twips.top() / 15); y < int(twips.bottom() / 15); ++y)
            for (int x = int(twips.left() / 15); x < int(twips.right() / 15); ++x)
                if (imagen.valid(x, y) && imagen.pixelColor(x, y).lightness() < oscuro)
                    return true;
        return false;
    }

    static PaginaImpresion pagina(const QString &preimpreso)
    {
        PaginaImpresion p = colCrearPagina();
        strPropiedadPagina(p, QStringLiteral("PREIMPRESO_WMF"), preimpreso);
        return p;
    }

    qv::testing::TempFolder carpeta;
    qv::testing::MessageBoxRecorder boxes;
    QWidget ventana;
    qv::ui::PictureBox *widget;
    qv::ui::Control caja;
    RegistroImpresion doc = colCrearRegistroDOC();
};

TEST_F(DibujoPaginaTest, ThePageImageByItsNameAndEveryValueCharacterByCharacter)
{
    PaginaImpresion p = pagina(QStringLiteral("c:\\en\\otra\\maquina\\o02.svg"));
    AgregarCampo(p, 1000, 3000, QStringLiteral("12,50"), QStringLiteral("TXT"));
    AgregarCampo(p, 1000, 5000, QStringLiteral("MARCA"), QStringLiteral("mbo"));
    AgregarCampo(p, 1000, 7000, QStringLiteral("/no/esta.bmp"), QStringLiteral("BMP"));
    ASSERT_TRUE(booCargarImpresoEnPictureBox(caja, doc, strPropiedadPagina(p, QStringLiteral("PREIMPRESO_WMF")), &p,
                                             QString(), QString(), false, testing::carpetaImagenes()));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(caja.picture().name(), u"O02.SVG");
    EXPECT_NEAR(caja.scaleWidth(), 11188, 15);
    // Five characters 96 twips apart, their cells from Y - 40; the blank
    // between the second and third is the comma's narrow ink.
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(tinta(QRectF(1000 + 96 * i, 2960, 96, 180))) << i;
    EXPECT_FALSE(tinta(QRectF(1000 + 96 * 5 + 15, 2960, 300, 180)));
    EXPECT_FALSE(tinta(QRectF(1000, 2700, 500, 240)));
    // A mark in grey Impact, larger than a value.
    EXPECT_TRUE(tinta(QRectF(1000, 4960, 600, 300), 200));
    EXPECT_FALSE(tinta(QRectF(1000, 4960, 600, 300), 100));
    // The picture that is gone leaves its place empty.
    EXPECT_FALSE(tinta(QRectF(900, 6900, 2000, 1000)));
}

TEST_F(DibujoPaginaTest, AnImageThatCannotBeFoundIsToldAndTheBoxLeftAsItWas)
{
    PaginaImpresion p = pagina(QStringLiteral("NOESTA.SVG"));
    ASSERT_TRUE(booCargarImpresoEnPictureBox(caja, doc, QStringLiteral("D02.SVG"), &p, QString(), QString(), false,
                                             testing::carpetaImagenes()))
        << boxes.prompts().join(u'\n').toStdString();
    EXPECT_FALSE(booCargarImpresoEnPictureBox(caja, doc, QStringLiteral("NOESTA.SVG"), &p, QString(), QString(), false,
                                              testing::carpetaImagenes()))
        << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(boxes.prompts(), QStringList{"No se encuentra la imagen a cargar: 'NOESTA.SVG'."});
    EXPECT_EQ(caja.picture().name(), u"D02.SVG");
    // A picture above the size of any picture of the system is not read.
    carpeta.write(QStringLiteral("GRANDE.SVG"), QByteArray(kTamanoMaximoImagen + 1, ' '));
    boxes.clear();
    EXPECT_FALSE(booCargarImpresoEnPictureBox(caja, doc, QStringLiteral("GRANDE.SVG"), &p, QString(), QString(), false,
                                              carpeta.path()));
    EXPECT_EQ(boxes.prompts(), QStringList{"No se encuentra la imagen a cargar: 'GRANDE.SVG'."});
}

TEST_F(DibujoPaginaTest, WithoutAnImageThePreprintLibraryOrTheFallbackWithItsNotice)
{
    strPropiedadObjeto(doc, QStringLiteral("CODIGO_APLICACION"), QStringLiteral("va06"));
    strPropiedadObjeto(doc, QStringLiteral("VERSION_APLICACION"), QStringLiteral("v0103"));
    QDir().mkpath(carpeta.file(QStringLiteral("VA06/V0103")));
    QFile::copy(testing::carpetaImagenes() + QStringLiteral("/D02.SVG"),
                carpeta.file(QStringLiteral("VA06/V0103/D02.SVG")));
    PaginaImpresion p = pagina(QStringLiteral("c:\\cualquiera\\d02.svg"));
    ASSERT_TRUE(booCargarImpresoEnPictureBox(caja, doc, QString(), &p, carpeta.path(), QString(), true));
    EXPECT_EQ(caja.picture().name(), u"D02.SVG");
    // The notice would stand above the page image's frame (100 twips down).
    EXPECT_FALSE(tinta(QRectF(200, 0, 2800, 85)));

    PaginaImpresion falta = pagina(QStringLiteral("X.SVG"));
    const QString defecto = testing::carpetaImagenes() + QStringLiteral("/O01.SVG");
    ASSERT_TRUE(booCargarImpresoEnPictureBox(caja, doc, QString(), &falta, carpeta.path(), defecto, false));
    EXPECT_EQ(boxes.prompts(), QStringList{"No se pudo localizar el preimpreso 'VA06\\V0103\\X.SVG'."});
    EXPECT_EQ(caja.picture().name(), u"O01.SVG");
    EXPECT_TRUE(tinta(QRectF(200, 0, 2800, 85)));
    boxes.clear();
    EXPECT_FALSE(booCargarImpresoEnPictureBox(caja, doc, QString(), &falta, carpeta.path(), QString(), false));
    EXPECT_EQ(boxes.count(), 1);
}

// A name from a print file, a row or a package: only its last component is
// looked up, and only a regular file in the folder is taken.
TEST_F(DibujoPaginaTest, ANameIsLookedUpByItsLastComponentAndOnlyARegularFileIsTaken)
{
    const QString imagenes = carpeta.file(QStringLiteral("imagenes"));
    QDir().mkdir(imagenes);
    carpeta.write(QStringLiteral("imagenes/D02.SVG"), "<svg/>");
    carpeta.write(QStringLiteral("fuera.svg"), "<svg/>");
    QFile::link(carpeta.file(QStringLiteral("fuera.svg")), imagenes + QStringLiteral("/ENLACE.SVG"));
    ::mkfifo(QFile::encodeName(imagenes + QStringLiteral("/FIFO.SVG")).constData(), 0600);
    QDir().mkdir(imagenes + QStringLiteral("/SUB.SVG"));
    struct Caso
    {
        const char *nombre;
        bool encontrado;
    };
    const Caso casos[] = {
        {"D02.SVG", true},
        {"d02.svg", true},
        {"c:\\otra\\ruta\\D02.SVG", true},
        {"../fuera/D02.SVG", true},
        {"../fuera.svg", false},
        {"/etc/passwd", false},
        {"..", false},
        {".", false},
        {"", false},
        {"ENLACE.SVG", false},
        {"FIFO.SVG", false},
        {"SUB.SVG", false},
    };
    for (const Caso &c : casos) {
        const QString hallado = strImagenEnCarpeta(imagenes, QString::fromUtf8(c.nombre));
        EXPECT_EQ(!hallado.isEmpty(), c.encontrado) << c.nombre;
        if (c.encontrado) {
            EXPECT_EQ(hallado, imagenes + QStringLiteral("/D02.SVG")) << c.nombre;
        }
    }
}

} // namespace
} // namespace gesiimg
