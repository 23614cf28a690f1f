/*
 * Turns the texts of a document into list rows and sends its pages to the print processor. For a
 * normal page, each list's text is cut into lines, the lines that fit become its rows, and the
 * others go to the caller's overflow collection. The number of annex sheets is worked out from
 * those others. Annex pages must therefore be printed after the normal page, with the rows it held
 * back.
 */
#include "documents/daqv06/impresion.h"

#include "common/qlm_host.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/clscampoimpresion.h"
#include "printing/gesiimg/clslistaimpresion.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace daqv06 {

namespace {

// Each list's input is a collection with these two entries, the rows and the totals, and both page
// functions build it the same way.
const QString kDatos = QStringLiteral("DATOS");
const QString kTotales = QStringLiteral("TOTALES");

// Builds the key that ties a field to its print value: counter 12 gives "K_12".
QString strClave(qint32 p_lngContador)
{
    return QStringLiteral("K_") + QString::number(p_lngContador);
}

} // namespace

// With width 6, "UNO DOS TRES" gives the window "UNO DO", cut after its blank into "UNO ". Next
// "DOS TR" gives "DOS ", and the rest ends at the added carriage return as "TRES".
void TextoAColeccion(QStringList &p_colLineas, const QString &p_strTexto, qint32 p_lngAncho)
{
    qv::trap(QStringLiteral("Texto a colección"), [&] {
        // Without room for a character no line could ever shorten the rest.
        if (p_lngAncho < 1)
            return;
        QString strResto = p_strTexto;
        // The added carriage return lets the last line end by the same branch as the others. An
        // empty text thus gives one empty line.
        if (strResto.isEmpty() || strResto.back() != u'\r')
            strResto += u'\r';
        // The rest is strResto from lngInicio; it holds more than blanks
        // while it reaches past its last character that is not one.
        qsizetype lngUltimo = strResto.size() - 1;
        while (lngUltimo >= 0 && strResto.at(lngUltimo) == u' ')
            --lngUltimo;
        const qsizetype lngAncho = p_lngAncho;
        qsizetype lngInicio = 0;
        // Each pass moves lngInicio forward by at least one character, whichever branch is taken,
        // and this is what makes the loop end.
        while (lngInicio <= lngUltimo) {
            const QStringView ventana = QStringView(strResto).mid(lngInicio, lngAncho);
            QString strLinea;
            const qsizetype lngRetorno = ventana.indexOf(u'\r');
            // A carriage return is looked for before a blank. Otherwise "A\rB C" with width 5
            // would be cut at the blank and keep the return inside the line.
            if (lngRetorno >= 0) {
                strLinea = ventana.left(lngRetorno).toString();
                lngInicio += lngRetorno + 1;
                // The line feed of the pair goes with it; anything else
                // after a lone carriage return is text and stays.
                if (lngInicio < strResto.size() && strResto.at(lngInicio) == u'\n')
                    ++lngInicio;
            } else if (const qsizetype lngBlanco = ventana.lastIndexOf(u' '); lngBlanco >= 0) {
                // The blank stays at the end of the line and counts towards its width, so the line
                // still fits.
                strLinea = ventana.left(lngBlanco + 1).toString();
                lngInicio += lngBlanco + 1;
            } else {
                strLinea = ventana.toString();
                lngInicio += ventana.size();
            }
            QLM_HOST::booConvertir_Cadena_HOST_Estricta(strLinea);
            p_colLineas << strLinea;
        }
    });
}

// 25 rows at 10 per sheet give 2 full sheets plus 1 for the remainder, so 3, while 20 rows give
// exactly 2. The result is zeroed first, so it is also 0 after an error.
void CalcularNumHojas(qint32 p_lngFilas, qint32 p_lngFilasPorHoja, qint32 &p_lngHojas)
{
    p_lngHojas = 0;
    qv::trap(QStringLiteral("Calcular nº Hojas"), [&] {
        // Tested before the sheet size, so having no rows is not an error even when the size is 0.
        if (p_lngFilas <= 0)
            return;
        if (p_lngFilasPorHoja < 1)
            throw qv::VbError::divisionByZero();
        p_lngHojas = p_lngFilas / p_lngFilasPorHoja + (p_lngFilas % p_lngFilasPorHoja != 0 ? 1 : 0);
    });
}

// Each list is prepared in its own trap. One that fails is left out of colDatosListas, while the
// other lists and the page itself still go ahead.
void ImprimirPaginaNormal(gesiimg::ClsProcesadorImpresion &p_objProcesador,
                          const gesiimg::clsPaginaImpresion &p_objPagina, const qv::Collection &p_colDatos,
                          const QString &p_strTitulo, qv::Collection &p_colDesbordes)
{
    const QString kTitulo = QStringLiteral("Imprimir página normal");
    qv::Collection colDatosListas;
    qv::CollectionRef colDesbordesPagina = qv::newCollection();
    for (const std::shared_ptr<gesiimg::clsListaImpresion> &lista : p_objPagina.colListas()) {
        qv::trap(kTitulo, [&] {
            // Each list starts from empty working values, so one list never
            // prints what another left.
            QString strClaveDetalle, strTexto, strClaveTotal1, strClaveTotal2;
            qint32 lngAncho = 0;
            qint32 lngHojas = 0;
            bool booTotales = false;
            qv::CollectionRef colFilas = qv::newCollection();
            qv::CollectionRef colDesbordadas = qv::newCollection();
            qv::CollectionRef colTotales = qv::newCollection();
            qv::CollectionRef colEntrada = qv::newCollection();
            if (const gesiimg::ListaCampos *campos = lista->colCampos()) {
                for (const std::shared_ptr<gesiimg::clsCampoImpresion> &campo : *campos) {
                    // The detail field supplies the key, the line width and the text. Any other
                    // field is treated as one that shows the sheet count.
                    if (campo->strLST_Tipo == u"DETALLE") {
                        strClaveDetalle = strClave(campo->lngContador);
                        lngAncho = campo->lngLongitud;
                        if (const qv::Variant *valor = p_colDatos.find(strClaveDetalle))
                            strTexto = valor->toString();
                    } else {
                        // The first such field fills strClaveTotal1, and a later one goes to
                        // strClaveTotal2.
                        booTotales = true;
                        (qv::vb::Trim(strClaveTotal1).isEmpty() ? strClaveTotal1 : strClaveTotal2) =
                            strClave(campo->lngContador);
                    }
                }
            }
            if (!qv::vb::Trim(strTexto).isEmpty()) {
                QStringList colLineas;
                TextoAColeccion(colLineas, strTexto, lngAncho);
                for (qsizetype n = 1; n <= colLineas.size(); ++n) {
                    qv::CollectionRef fila = qv::newCollection();
                    fila->add(colLineas.at(n - 1), strClaveDetalle);
                    (n <= lista->lngLineas ? colFilas : colDesbordadas)->add(qv::Variant(fila));
                }
                if (booTotales)
                    CalcularNumHojas(qint32(colDesbordadas->count()), lista->lngAdi_NumLineas, lngHojas);
            }
            // A second list sent to the same annex page fails here with its
            // box; the page still prints.
            if (!colDesbordadas->isEmpty())
                qv::trap(kTitulo, [&] {
                    colDesbordesPagina->add(qv::Variant(colDesbordadas), lista->strID_Lista);
                    p_colDesbordes.add(qv::Variant(colDesbordesPagina), lista->strID_PaginaAnexo);
                });
            if (booTotales) {
                // A count of zero prints as blank, so a list without annex sheets shows no number.
                const QString strHojas = lngHojas == 0 ? QString() : QString::number(lngHojas);
                colTotales->add(strHojas, strClaveTotal1);
                if (!qv::vb::Trim(strClaveTotal2).isEmpty())
                    colTotales->add(strHojas, strClaveTotal2);
            }
            colEntrada->add(qv::Variant(colTotales), kTotales);
            colEntrada->add(qv::Variant(colFilas), kDatos);
            colDatosListas.add(qv::Variant(colEntrada), lista->strID_Lista);
        });
    }
    qv::trap(kTitulo, [&] {
        p_objProcesador.ImprimirPagina(p_colDatos, p_objPagina.strCodigo, p_strTitulo, false, colDatosListas);
    });
}

void ImprimirPaginaAnexo(gesiimg::ClsProcesadorImpresion &p_objProcesador,
                         const gesiimg::clsPaginaImpresion &p_objPagina, const qv::Collection &p_colDatos,
                         const qv::Collection &p_colFilas)
{
    qv::trap(QStringLiteral("Imprimir Página Anexo"), [&] {
        qv::CollectionRef colEntrada = qv::newCollection();
        // The rows belong to the caller and arrive by const reference, so a copy is made that the
        // shared entry can own.
        colEntrada->add(qv::Variant(std::make_shared<qv::Collection>(p_colFilas)), kDatos);
        colEntrada->add(qv::Variant(qv::newCollection()), kTotales);
        qv::Collection colDatosListas;
        // Lists are counted from 1, and the page needs at least one list to receive the rows.
        colDatosListas.add(qv::Variant(colEntrada), p_objPagina.colListas().item(1)->strID_Lista);
        p_objProcesador.booImprimirPagina_y_Anexos(p_objPagina.strCodigo, p_colDatos, colDatosListas, false);
    });
}

} // namespace daqv06
