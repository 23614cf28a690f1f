/*
 * Draws images and text on the one printer object of the process, and selects and prepares that
 * printer. Because the object is shared, a font, colour or orientation set by one call is still
 * there for the next, so the functions set again what they depend on. The expected order is
 * booInicializarImpresora, the drawing calls, Impresora_NuevaPagina between pages and
 * Impresora_FinDocumento to close the job. Errors are trapped step by step, so a caller learns of
 * a failure only where a function returns a bool.
 */
#include "printing/gesiimg/b_printer.h"

#include <cerrno>
#include <cmath>
#include <optional>

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace gesiimg::b_printer {

namespace {

// QBColor 8 and 0.
constexpr qint32 kGris = 0x808080;
constexpr qint32 kNegro = 0;

qv::printer::Printer &impresora()
{
    return qv::printer::processPrinter();
}

} // namespace

// True means that the system has at least one printer, not that the named one was found: an
// unknown name leaves the current printer selected.
bool booSeleccionarImpresora(const QString &p_strImpresora)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Error Impresora"), [&] {
        const QStringList impresoras = impresora().system()->printerNames();
        if (impresoras.isEmpty())
            return;
        booResultado = true;
        const QString strBuscada = qv::trimmedUpper(p_strImpresora);
        // No name, or the name already in use, leaves the device untouched.
        if (strBuscada.isEmpty() || strBuscada == qv::trimmedUpper(impresora().deviceName()))
            return;
        for (const QString &strNombre : impresoras)
            if (qv::trimmedUpper(strNombre) == strBuscada) {
                // Names are compared trimmed and in upper case, but the system's own spelling is
                // what gets set: " hp1 " selects "HP1".
                impresora().setDeviceName(strNombre);
                return;
            }
    });
    return booResultado;
}

void Impresora_Preparar()
{
    // Three separate traps, so a setting the printer refuses does not keep the others from being
    // made.
    qv::trapSilently([] { impresora().setScaleMode(qv::printer::vbTwips); });
    qv::trapSilently([] { impresora().setFontTransparent(true); });
    qv::trapSilently([] { impresora().setFontBold(false); });
}

void EstablecerOrientacion(qint32 p_lngOrientacion)
{
    // Any other value is ignored without a message and the printer keeps its orientation.
    if (p_lngOrientacion != qv::printer::vbPRORPortrait && p_lngOrientacion != qv::printer::vbPRORLandscape)
        return;
    qv::trap(QStringLiteral("EstablecerOrientacion"), [&] {
        int actual = 0;
        // If the orientation cannot be read, 0 remains, which matches neither valid value, so the
        // requested one is set.
        qv::trapSilently([&] { actual = impresora().orientation(); });
        if (actual != p_lngOrientacion)
            impresora().setOrientation(p_lngOrientacion);
    });
}

bool booInicializarImpresora(const QString &p_strImpresora, qint32 p_lngOrientacion)
{
    // Only this makes the result false; trouble in the two steps after it is shown, and the
    // printer still counts as ready.
    if (!booSeleccionarImpresora(p_strImpresora))
        return false;
    qv::trap(QStringLiteral("Inicializar Impresora"), [] { Impresora_Preparar(); });
    qv::trap(QStringLiteral("Inicializar Impresora"), [&] { EstablecerOrientacion(p_lngOrientacion); });
    return true;
}

namespace {

// The picture of a file, or none after the missing-file message: a file that
// is not there, is no regular file or is larger than any picture of the
// system cannot be drawn.
qv::printer::Picture cargarImagen(const QString &p_strRuta, const QString &p_strFaltaMensaje)
{
    int error = 0;
    const std::optional<QByteArray> bytes = qv::regularfile::read(
        qv::paths::resolve(p_strRuta), qv::printer::Picture::kMaxFileBytes, &error, qv::regularfile::Link::Refuse);
    if (bytes)
        return qv::printer::Picture::fromData(*bytes, qv::paths::fileName(p_strRuta));
    // These codes mean there is no usable picture: the user gets the caller's message and the
    // caller a null picture. Any other error is thrown and ends in the trap of the calling
    // function, under its title.
    switch (error) {
    // Missing, no regular file (a link, a folder, a FIFO, a socket) or too large.
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENXIO:
    case EINVAL:
    case EFBIG: qv::MsgBox(p_strFaltaMensaje, qv::vbInformation); return qv::printer::Picture();
    default: throw qv::VbError::pathFileAccess();
    }
}

} // namespace

bool Impresora_ImprimirPreimpreso(const QString &p_strRuta)
{
    bool booDibujado = false;
    qv::trap(QStringLiteral("Impresora_ImprimirPreimpreso"), [&] {
        const qv::printer::Picture imagen = cargarImagen(
            p_strRuta, QStringLiteral("Imprimir Preimpreso: No se encuentra: '") + p_strRuta + QStringLiteral("'."));
        if (imagen.isNull())
            return;
        impresora().paintPicture(imagen, 0, 0);
        // Reached only when painting did not throw, so an error leaves the result false.
        booDibujado = true;
    });
    return booDibujado;
}

bool Impresora_ImprimirImagen(const QString &p_strRuta, qint32 p_lngX, qint32 p_lngY)
{
    bool booDibujado = false;
    qv::trap(QStringLiteral("Impresora_ImprimirImagen"), [&] {
        const qv::printer::Picture imagen =
            cargarImagen(p_strRuta, QStringLiteral("Imprimir Imagen: '") + p_strRuta + QStringLiteral("'."));
        if (imagen.isNull())
            return;
        impresora().paintPicture(imagen, p_lngX, p_lngY);
        booDibujado = true;
    });
    return booDibujado;
}

void Impresora_ImprimirPictureConTransparencia(const qv::printer::Picture &p_picImagen, qint32 p_lngX, qint32 p_lngY)
{
    // The picture's bits are combined with the page by AND: white (0xFFFFFF) leaves what is
    // underneath as it was and black covers it, so the mark does not blot out the page.
    qv::trap(QStringLiteral("Impresora_ImprimirPictureConTransparencia"),
             [&] { impresora().paintPicture(p_picImagen, p_lngX, p_lngY, {}, {}, qv::printer::vbSrcAnd); });
}

void Impresora_ImprimirValor(ClsProcesadorImpresion &p_objPi, qint32 p_lngX, qint32 p_lngY, const QString &p_strTipo,
                             const QString &p_strValor)
{
    const QString kTitulo = QStringLiteral("Impresora_ImprimirValor");
    qv::printer::Printer &p = impresora();
    qv::trap(kTitulo, [&] {
        p.setFontTransparent(true);
        p.setFontBold(false);
    });
    // Set on every call, since a previous value may have left another font on the shared printer.
    qv::trap(kTitulo, [&] {
        p.setFontSize(p_objPi.dblTamanoLetra());
        p.setFontName(p_objPi.strTipoLetra());
    });
    qv::trap(kTitulo, [&] {
        // Starts as true, so a font name that cannot be read counts as refused. The comparison is
        // by prefix: asking for "Courier" accepts a printer that answers "Courier New", and
        // anything else falls back to COURIER.
        bool booRechazada = true;
        qv::trapSilently([&] {
            booRechazada = !qv::trimmedUpper(p.fontName()).startsWith(qv::trimmedUpper(p_objPi.strTipoLetra()));
        });
        if (booRechazada) {
            p.setFontSize(p_objPi.dblTamanoLetra());
            p.setFontName(QStringLiteral("COURIER"));
        }
    });
    const QString strTipo = qv::trimmedUpper(p_strTipo);
    // The bottom of the text cell lies 171 twips below Y whatever the size.
    qint32 lngCorreccion = 0;
    // With a text height of 225 the correction is -64, the text starts at Y - 54 and ends at Y +
    // 171. It is measured before MBO changes the font, so MBO text and images are placed by the
    // height of the normal font. If measuring fails the correction stays 0.
    qv::trap(kTitulo, [&] { lngCorreccion = 161 - qv::vb::roundToLong(p.textHeight()); });
    const qint32 lngX = p_lngX;
    const qint32 lngY = p_lngY + 10 + lngCorreccion;
    if (strTipo == u"MBO") {
        qv::trap(kTitulo, [&] {
            // Only the colour has to be restored afterwards; size and font name are set again at
            // the start of each call.
            p.setForeColor(kGris);
            p.setFontSize(14);
            p.setFontName(QStringLiteral("Impact"));
        });
    }
    if (strTipo == u"BMP") {
        // For this type the value is the path of an image. An empty path draws nothing and is no
        // failure.
        const QString strRuta = qv::vb::Trim(p_strValor);
        if (!strRuta.isEmpty() && !Impresora_ImprimirImagen(strRuta, lngX, lngY))
            p_objPi.AnotarFalloDocumento(QStringLiteral("Imprimir Imagen: '") + strRuta + QStringLiteral("'."));
        return;
    }
    qv::trap(kTitulo, [&] {
        QString strTexto = p_strValor;
#ifndef QV_GIIMG_MODULO_IMPRESION
        // Print files hold no apostrophes; the document packages store them as "#".
        strTexto.replace(u'#', u'\'');
#endif
        p.setCurrentX(lngX);
        p.setCurrentY(lngY);
        p.printLine(strTexto);
    });
    // In a trap of its own, so black returns even when printing the text failed; otherwise the
    // values after it would come out grey.
    if (strTipo == u"MBO")
        qv::trap(kTitulo, [&] { p.setForeColor(kNegro); });
}

void Impresora_ImprimirMarca(ClsProcesadorImpresion &p_objPi, bool p_booDesarrollo, qint32 p_lngX, qint32 p_lngY)
{
    Impresora_ImprimirPictureConTransparencia(
        p_booDesarrollo ? p_objPi.picEjemplarNoValidoDesarrollo() : p_objPi.picEjemplarNoValido(), p_lngX, p_lngY);
}

void Impresora_NuevaPagina()
{
    qv::trap(QStringLiteral("Impresora_NuevaPagina"), [] { impresora().newPage(); });
    // Runs even if the new page failed, so whatever is drawn next starts in twips with a
    // transparent, non-bold font.
    Impresora_Preparar();
}

bool Impresora_FinDocumento()
{
    // False when the printer raised an error on closing the job; the message has been shown by
    // then.
    return qv::trap(QStringLiteral("Impresora_FinDocumento"), [] { impresora().endDoc(); });
}

} // namespace gesiimg::b_printer
