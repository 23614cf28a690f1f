/*
 * Prints the pages stored in a print file, and fits values to a printed length.
 * booImprimirDocumentoFichero prepares the printer, reads the file line by line, keeps its DOC
 * record and hands each PAG page to ImprimirPaginaMemorizada. That function draws the preprinted
 * image first, then the marks, then the fields, so the later ones fall on top. Drawing goes
 * through b_printer and its one shared printer, so a job stays open across calls until something
 * ends it. Most failures are noted on the processor as well as returned as false, and printing
 * goes on where it can.
 */
#include "printing/gesiimg/b_impresion.h"

#include <QPoint>

#include <cmath>

#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/b_printer.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printing/gesiimg/f_procesador_doc.h"
#include "printing/gesiimg/ficheroimpresion.h"
#include "printing/gesiimg/preimpreso.h"

namespace gesiimg::b_impresion {

namespace {

const QString kNoValido = QStringLiteral("Ejemplar no válido para su presentación");

QString valorDe(const RegistroImpresion &p_Registro, const char *p_strNombre)
{
    return p_Registro.strValor(QString::fromLatin1(p_strNombre));
}

} // namespace

// Mode 1 passes the page on to the document window, if the processor has one, and mode 2 to the
// printer; other modes do nothing. Failures are dropped without a message, so the caller cannot
// tell whether a page was started.
void NuevaPaginaSegunModo(ClsProcesadorImpresion &p_objPi)
{
    qv::trapSilently([&] {
        switch (p_objPi.lngModo()) {
        case 1:
            if (F_PROCESADOR_DOC *doc = p_objPi.frmProcesadorDOC())
                doc->NuevaPagina();
            break;
        case 2: b_printer::Impresora_NuevaPagina(); break;
        default: break;
        }
    });
}

QString strAlinearIzquierda(const QString &p_strTexto, qint16 p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strTexto;
    // "ABCDE" at length 3 gives "ABC"; "AB" at length 4 gives "AB" and two blanks.
    if (p_strTexto.size() >= p_intLongitud)
        return p_strTexto.left(p_intLongitud);
    return p_strTexto + QString(p_intLongitud - p_strTexto.size(), u' ');
}

QString strAlinearDerecha(const QString &p_strTexto, qint16 p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strTexto;
    // The end of the text is kept, not its start: "12345" at length 3 gives "345".
    if (p_strTexto.size() >= p_intLongitud)
        return p_strTexto.right(p_intLongitud);
    return QString(p_intLongitud - p_strTexto.size(), u' ') + p_strTexto;
}

QString strAlinearCentro(const QString &p_strTexto, qint16 p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strTexto;
    if (p_strTexto.size() >= p_intLongitud)
        return p_strTexto.left(p_intLongitud);
    // With 3 blanks to share, 1.5 rounds to 2 after and 1 before; with 5, 2.5 rounds to 2 after
    // and 3 before; a single blank goes before the text.
    const qsizetype faltan = p_intLongitud - p_strTexto.size();
    // Half the blanks go after the text, rounded half to even.
    const qsizetype despues = qsizetype(std::nearbyint(double(faltan) / 2));
    return QString(faltan - despues, u' ') + p_strTexto + QString(despues, u' ');
}

QString strAlinear(const QString &p_strAlineacion, const QString &p_strTexto, qint32 p_lngLongitud)
{
    QString strResultado;
    qv::trap(QStringLiteral("Alinear"), [&] {
        // Checked before narrowing to 16 bits: 40000 would otherwise wrap to -25536, which the
        // alignment functions take as "leave the text unchanged".
        if (p_lngLongitud > 32767 || p_lngLongitud < -32768)
            throw qv::VbError::overflow();
        const qint16 intLongitud = qint16(p_lngLongitud);
        const QString strCodigo = qv::trimmedUpper(p_strAlineacion);
        if (strCodigo == u"D")
            strResultado = strAlinearDerecha(p_strTexto, intLongitud);
        else if (strCodigo == u"C")
            strResultado = strAlinearCentro(p_strTexto, intLongitud);
        else if (strCodigo == u"I")
            strResultado = strAlinearIzquierda(p_strTexto, intLongitud);
    });
    return strResultado;
}

void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion &p_objPi, bool p_booDesarrollo)
{
    const QString kTitulo = QStringLiteral("ImprimirMarcarEjemplarNoValido");
    // Each mark has its own trap, so one that fails does not keep the others or the text from
    // being drawn. The flag only chooses which of the processor's two pictures is used.
    for (const QPoint punto : {QPoint(0, 0), QPoint(4000, 2000), QPoint(4000, 7000)})
        qv::trap(kTitulo, [&] { b_printer::Impresora_ImprimirMarca(p_objPi, p_booDesarrollo, punto.x(), punto.y()); });
    qv::trap(kTitulo,
             [&] { b_printer::Impresora_ImprimirValor(p_objPi, 0, 0, QStringLiteral("TXT"), kNoValido + u'.'); });
}

bool ImprimirPaginaMemorizada(ClsProcesadorImpresion &p_objPi, const RegistroImpresion &p_RegistroDOC,
                              const PaginaImpresion &p_Pagina, bool p_booTrabajoCompleto, bool p_booEjemplarNoValido,
                              const QString &p_strImpresora, const QString &p_strCarpetaImagenes)
{
    const QString kTitulo = QStringLiteral("ImprimirPaginaMemorizada");
    // An empty name means the processor's own printer; ImprimirSiguientePaginaMemorizada relies on
    // this.
    const QString strImpresora = p_strImpresora.isEmpty() ? p_objPi.strImpresora() : p_strImpresora;
    // Both parts are dereferenced below, so a page lacking either is refused. The message names
    // CAMPOS when that is missing, even if both are.
    if (!p_Pagina.PROPIEDADES || !p_Pagina.CAMPOS) {
        qv::MsgBox(qv::VbError::itemNotFound(p_Pagina.CAMPOS ? QStringLiteral("PROPIEDADES") : QStringLiteral("CAMPOS"))
                       .description(),
                   qv::vbInformation, kTitulo);
        return false;
    }
    const RegistroImpresion &pag = *p_Pagina.PROPIEDADES;
    QString strPreimpreso;
    // The image is located before the printer is touched, so a page without one leaves the current
    // job as it was.
    if (!booObtenerPreimpreso(p_RegistroDOC, p_Pagina, p_strCarpetaImagenes, strPreimpreso, false,
                              p_objPi.strCarpetaWMF())) {
        const QString strMensaje = QStringLiteral("No se pudo localizar el preimpreso de la página: ") +
                                   valorDe(pag, "COD_PAGINA") + QStringLiteral("'.");
        qv::MsgBox(strMensaje, qv::vbInformation);
        p_objPi.AnotarFalloDocumento(strMensaje);
        return false;
    }
    if (p_booTrabajoCompleto && !b_printer::booSeleccionarImpresora(strImpresora))
        return false;
    // Only "H", blanks around it ignored, gives landscape (2); any other value, the empty one
    // included, gives portrait (1).
    const qint32 lngOrientacion = qv::vb::Trim(valorDe(pag, "ORIENTACION")) == u"H" ? 2 : 1;
    if (!b_printer::booInicializarImpresora(strImpresora, lngOrientacion))
        return false;
    bool booFallo = false;
    // An image that was found but could not be drawn does not stop the page: its fields still
    // print, but the result is false.
    if (!b_printer::Impresora_ImprimirPreimpreso(strPreimpreso)) {
        booFallo = true;
        p_objPi.AnotarFalloDocumento(QStringLiteral("Imprimir Preimpreso: No se encuentra: '") + strPreimpreso +
                                     QStringLiteral("'."));
    }
    // The invalid copy mark wins over the development one, so a page never carries both.
    if (p_booEjemplarNoValido)
        ImprimirMarcarEjemplarNoValido(p_objPi, false);
    else if (p_objPi.booDesarrollo())
        ImprimirMarcarEjemplarNoValido(p_objPi, true);
    for (const RegistroImpresion &cam : *p_Pagina.CAMPOS) {
        // One trap per field, so a field that fails leaves the remaining ones to print and only
        // turns the result to false. Positions are stored as text and go through Val, where an
        // empty one counts as 0.
        if (!qv::trap(kTitulo, [&] {
                b_printer::Impresora_ImprimirValor(p_objPi, qv::vb::roundToLong(qv::vb::Val(valorDe(cam, "PX"))),
                                                   qv::vb::roundToLong(qv::vb::Val(valorDe(cam, "PY"))),
                                                   valorDe(cam, "TIPO"), valorDe(cam, "VALOR"));
            }))
            booFallo = true;
    }
    // Drawn a second time, after the fields, so that the notice also lies over whatever they
    // printed at the corner.
    if (p_booEjemplarNoValido)
        qv::trap(kTitulo, [&] { b_printer::Impresora_ImprimirValor(p_objPi, 0, 0, QStringLiteral("TXT"), kNoValido); });
    // Only a whole job without failures is ended here. Without the flag the job stays open, so
    // that the caller can add more pages to it.
    if (p_booTrabajoCompleto && !booFallo)
        b_printer::Impresora_FinDocumento();
    return !booFallo;
}

bool ImprimirPrimeraPaginaMemorizada(ClsProcesadorImpresion &p_objPi, const RegistroImpresion &p_RegistroDOC,
                                     const PaginaImpresion &p_Pagina, const QString &p_strImpresora,
                                     bool p_booEjemplarNoValido, const QString &p_strCarpetaImagenes)
{
    // The whole-job flag makes this page a print job of its own.
    return ImprimirPaginaMemorizada(p_objPi, p_RegistroDOC, p_Pagina, true, p_booEjemplarNoValido, p_strImpresora,
                                    p_strCarpetaImagenes);
}

bool ImprimirSiguientePaginaMemorizada(ClsProcesadorImpresion &p_objPi, const RegistroImpresion &p_RegistroDOC,
                                       const PaginaImpresion &p_Pagina)
{
    // Neither selects a printer by name nor ends the job: the caller starts the next sheet and
    // finishes the document. The empty image folder is passed to the search for the preprinted
    // image as it is.
    return ImprimirPaginaMemorizada(p_objPi, p_RegistroDOC, p_Pagina, false, false, QString(), QString());
}

bool booImprimirDocumentoFichero(ClsProcesadorImpresion &p_objPi, const QString &p_strFichero,
                                 const QString &p_strImpresora, bool p_booEndDoc)
{
    const QString kTitulo = QStringLiteral("booImprimirDocumentoFichero");
    // Notes the reason and gives false, so each failing branch can record and return in one
    // expression.
    const auto fallo = [&](const QString &p_strMotivo) {
        p_objPi.AnotarFalloDocumento(p_strMotivo);
        return false;
    };
    if (!b_printer::booSeleccionarImpresora(p_strImpresora))
        return fallo(QStringLiteral("No se pudo seleccionar la impresora '") + p_strImpresora + QStringLiteral("'."));
    // This is only the starting orientation; each page sets its own again from its ORIENTACION
    // value.
    if (!b_printer::booInicializarImpresora(p_strImpresora, p_objPi.lngOrientacion()))
        return fallo(QStringLiteral("No se pudo preparar la impresora '") + p_strImpresora + QStringLiteral("'."));
    LectorFicheroImpresion lector;
    if (!lector.abrir(p_strFichero)) {
        const QString strMotivo = qv::VbError::ofFileError(lector.error()).description();
        qv::MsgBox(strMotivo, qv::vbInformation, kTitulo);
        return fallo(strMotivo + QStringLiteral(": '") + p_strFichero + QStringLiteral("'."));
    }
    bool booCorrecto = true;
    std::shared_ptr<RegistroImpresion> doc;
    const bool booLeido = qv::trap(kTitulo, [&] {
        QByteArray linea;
        qint64 inicio = 0;
        while (lector.leerLinea(linea, inicio)) {
            QString strTipo, strResto;
            const QString strLinea = qv::codec::fromAnsi(linea);
            // Lines that are no record are skipped here, and records other than DOC and PAG fall
            // through both branches below.
            if (!booDescomponerRegistroImpresion(strLinea, strTipo, strResto))
                continue;
            if (strTipo == u"DOC") {
                if (doc) {
                    const QString strMotivo =
                        QStringLiteral("El archivo contiene 2 registros de tipo '") + strTipo + QStringLiteral(" '.");
                    qv::MsgBox(strMotivo, qv::vbInformation);
                    booCorrecto = fallo(strMotivo);
                    // This leaves only the lambda, so the trap still reports success and
                    // booCorrecto alone carries the failure. Pages already drawn stay in the job,
                    // which is still ended below if asked for.
                    return;
                }
                doc = colObtenerValoresRegistro(strResto);
            } else if (strTipo == u"PAG") {
                // The page is loaded from its line; the reading then goes on
                // after that line, so a second DOC line among the page's lines
                // is seen.
                const qint64 despues = lector.lngPosicion();
                // For a PAG line that starts at 200 and ends at 240, inicio is 200 and despues
                // 240: the loader starts at 200, so it sees the PAG line itself, and the loop
                // resumes at 240 wherever the loader stopped.
                lector.situar(inicio);
                std::shared_ptr<PaginaImpresion> pagina = colCargarPagina(lector);
                lector.situar(despues);
                if (!pagina) {
                    const QString strMotivo =
                        QStringLiteral("Error al cargar la página '") + strLinea + QStringLiteral("'.");
                    qv::MsgBox(strMotivo, qv::vbInformation);
                    booCorrecto = fallo(strMotivo);
                    // No sheet is started for a page that could not be loaded.
                    continue;
                }
                // A page marked this way is neither printed nor counted as a failure, and leaves
                // no blank sheet.
                if (qv::vb::Trim(valorDe(*pagina->PROPIEDADES, "ESPECIAL")) == u"NOIMPRIMIBLE")
                    continue;
                // A page that comes before any DOC line is printed with an empty document record.
                if (!ImprimirSiguientePaginaMemorizada(p_objPi, doc ? *doc : RegistroImpresion(), *pagina))
                    booCorrecto = false;
                // Done after a failed page too, so the next one does not fall on top of what was
                // already drawn.
                b_printer::Impresora_NuevaPagina();
            }
        }
        // leerLinea ends the loop both at the end of the file and on a read error; this tells them
        // apart. Throwing inside the trap shows the error and makes booLeido false.
        if (lector.booFallido())
            throw qv::VbError::ofFileError(lector.error());
    });
    if (!booLeido)
        booCorrecto = fallo(QStringLiteral("No se pudo leer el archivo '") + p_strFichero + QStringLiteral("'."));
    // A job the system refused was not printed.
    if (p_booEndDoc && !b_printer::Impresora_FinDocumento())
        booCorrecto = fallo(QStringLiteral("No se pudo terminar la impresión del archivo '") + p_strFichero +
                            QStringLiteral("'."));
    // Without p_booEndDoc the job is still open at this point.
    return booCorrecto;
}

} // namespace gesiimg::b_impresion
