/*
 * Puts a stored page on a picture box in two stages, background first and values second.
 * booCargarImpresoEnPictureBox chooses a path, either a named page image or the result of the
 * preprint lookup, reads it and makes it the box's picture. It then passes the page to
 * CargarCamposPic, which paints BMP records itself and sends the others to EscribirValorEnPicBox.
 * Each of these three runs its body as a lambda inside qv::trap, so a return in there leaves the
 * lambda and not the function.
 */
#include "printing/gesiimg/dibujopagina.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/trap.h"
#include "platform/printer/picture.h"
#include "printing/gesiimg/preimpreso.h"
#include "printing/gesiimg/tiposimpresion.h"

namespace gesiimg {

namespace {

// QBColor 8 and 0.
constexpr int kGris = 0x808080;
constexpr int kNegro = 0;
// The pitch of 8-point Courier New, as the values are drawn.
constexpr qint32 kPaso = 96;

QString valorDe(const RegistroImpresion &p_Registro, const char *p_strNombre)
{
    return p_Registro.strValor(QString::fromLatin1(p_strNombre));
}

// A picture file given by a record: a regular file no larger than any
// picture of the system, or none.
qv::printer::Picture imagenDe(const QString &p_strRuta)
{
    // The read refuses links as well as files over the size limit. A refusal gives a null picture,
    // which callers must test with isNull.
    const std::optional<QByteArray> bytes =
        qv::regularfile::read(p_strRuta, kTamanoMaximoImagen, nullptr, qv::regularfile::Link::Refuse);
    if (!bytes)
        return {};
    return qv::printer::Picture::fromData(*bytes, qv::paths::fileName(p_strRuta));
}

} // namespace

void EscribirValorEnPicBox(const qv::ui::Control &p_picImagen, qint32 p_lngX, qint32 p_lngY, const QString &p_strValor,
                           const QString &p_strTipo)
{
    qv::trap(QStringLiteral("EscribirValorEnPicBox"), [&] {
        const bool booMarca = qv::trimmedUpper(p_strTipo) == u"MBO";
        p_picImagen.setFontName(booMarca ? QStringLiteral("Impact") : QStringLiteral("Courier New"));
        p_picImagen.setFontSize(booMarca ? 14 : 8);
        p_picImagen.setForeColor(booMarca ? kGris : kNegro);
        p_picImagen.setFontBold(false);
        p_picImagen.setFontTransparent(true);
        // The lift applies to marks and plain values alike: a y of 500 prints at 460.
        const qint32 lngY = p_lngY - 40;
        if (booMarca) {
            p_picImagen.setCurrentX(p_lngX);
            p_picImagen.setCurrentY(lngY);
            p_picImagen.print(p_strValor);
            return;
        }
        QString strTexto = p_strValor;
#ifndef QV_GIIMG_MODULO_IMPRESION
        // A print file holds no apostrophes; the document packages store them as "#".
        strTexto.replace(u'#', u'\'');
#endif
        // Each character is placed from its index, not from where the last one ended, so rounding
        // in the font's real widths can't add up. From x = 1000, the fourth character (i = 3)
        // lands at 1000 + 3 * 96 = 1288. Y is set again each time, so nothing depends on where
        // print leaves the position.
        for (qsizetype i = 0; i < strTexto.size(); ++i) {
            p_picImagen.setCurrentX(double(p_lngX) + double(i) * kPaso);
            p_picImagen.setCurrentY(lngY);
            p_picImagen.print(QString(strTexto[i]), true);
        }
    });
}

void CargarCamposPic(const qv::ui::Control &p_picImagen, const RegistroImpresion &p_RegistroDOC,
                     const PaginaImpresion *p_Pagina, bool p_booPreimpresoNoLocalizado)
{
    qv::trap(QStringLiteral("CargarCamposPic"), [&] {
        // A missing page or a page without a CAMPOS list draws no values.
        if (p_Pagina && p_Pagina->CAMPOS)
            for (const RegistroImpresion &cam : *p_Pagina->CAMPOS) {
                const qint32 x = lngNumeroColumna(valorDe(cam, "PX"));
                const qint32 y = lngNumeroColumna(valorDe(cam, "PY"));
                const QString strTipo = valorDe(cam, "TIPO");
                if (strTipo == u"BMP") {
                    // A copy that is gone is passed over.
                    const qv::printer::Picture imagen = imagenDe(qv::paths::resolve(valorDe(cam, "VALOR")));
                    if (!imagen.isNull())
                        p_picImagen.paintPicture(imagen, x, y);
                } else {
                    EscribirValorEnPicBox(p_picImagen, x, y, valorDe(cam, "VALOR"), strTipo);
                }
            }
        // Drawn after the values, so the notice lies over them. The empty type selects the black
        // 8-point style.
        if (p_booPreimpresoNoLocalizado && p_Pagina)
            EscribirValorEnPicBox(p_picImagen, 10, 10,
                                  QStringLiteral("Preimpreso no localizado: ") +
                                      strSubRutaFicheroImagen(p_RegistroDOC, *p_Pagina) + u'.',
                                  QString());
    });
}

bool booCargarImpresoEnPictureBox(const qv::ui::Control &p_picImagen, const RegistroImpresion &p_RegistroDOC,
                                  const QString &p_strImagen, const PaginaImpresion *p_Pagina,
                                  const QString &p_strCarpetaBiblioteca, const QString &p_strImagenDefecto,
                                  bool p_booSoloBiblioteca, const QString &p_strCarpetaImagenes)
{
    // Turns true only as the last step, so every early return reports false.
    bool booCargado = false;
    qv::trap(QStringLiteral("booCargarImpresoEnPictureBox"), [&] {
        // Library-only mode drops the given name, which sends a call with a page to the preprint
        // lookup below.
        const QString strImagen = p_booSoloBiblioteca ? QString() : p_strImagen;
        QString strElegida;
        bool booNoLocalizado = false;
        if (!p_Pagina || !strImagen.isEmpty()) {
            // A name from a print file is looked up in the folder of page
            // images, never opened where it points.
            strElegida = strImagenEnCarpeta(p_strCarpetaImagenes, strImagen);
        } else if (!booEstablecerPreimpreso(p_RegistroDOC, *p_Pagina, p_strCarpetaBiblioteca, p_strImagenDefecto,
                                            strElegida, booNoLocalizado, p_booSoloBiblioteca, p_strCarpetaImagenes)) {
            return;
        }
        const qv::printer::Picture imagen = strElegida.isEmpty() ? qv::printer::Picture() : imagenDe(strElegida);
        // The box is first touched after this test, so a missing image leaves its former contents
        // in place.
        if (imagen.isNull()) {
            qv::MsgBox(QStringLiteral("No se encuentra la imagen a cargar: '") + p_strImagen + QStringLiteral("'."),
                       qv::vbInformation);
            return;
        }
        // The order matters: clearing comes before the new background, AutoSize is on before the
        // picture arrives so that the box takes its size, and the values come last so that they
        // lie on top.
        p_picImagen.cls();
        p_picImagen.setAutoRedraw(true);
        p_picImagen.setAutoSize(true);
        p_picImagen.setPicture(imagen);
        if (p_Pagina)
            CargarCamposPic(p_picImagen, p_RegistroDOC, p_Pagina, booNoLocalizado);
        booCargado = true;
    });
    return booCargado;
}

} // namespace gesiimg
