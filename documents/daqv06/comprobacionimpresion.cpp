/*
 * Walks the print definitions of a document and writes a Spanish sentence for each setting that
 * would stop a long list from continuing on its annex page. The pages are first split into normal
 * and annex ones; then each normal page's lists with a "DETALLE" field are matched with the annex
 * they name. The definitions are only read, and the result is just the sentences.
 */
#include "documents/daqv06/comprobacionimpresion.h"

#include <QHash>

#include "printing/gesiimg/clscampoimpresion.h"
#include "printing/gesiimg/clslistaimpresion.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace daqv06 {

namespace {

// The start of a sentence, with a space at its end; the callers add the verb directly.
QString strLista(const gesiimg::clsListaImpresion &p_objLista, const gesiimg::clsPaginaImpresion &p_objPagina)
{
    return QStringLiteral("La lista '") + p_objLista.strID_Lista + QStringLiteral("' de la página '") +
           p_objPagina.strCodigo + QStringLiteral("' ");
}

} // namespace

QStringList colFallosImpresion(const gesiimg::ClsProcesadorImpresion &p_objProcesador)
{
    QStringList colFallos;
    // Without loaded pages there is nothing to check, and the empty result reads as no faults.
    const auto &paginas = p_objProcesador.colPaginas();
    if (!paginas)
        return colFallos;
    // The print command prints the pages marked "N" and, after them, those
    // marked "S" that continue their lists.
    gesiimg::ListaPaginas normales, anexas;
    // The split comes first because a list may name an annex that stands later in the page order.
    // Pages with any other mark are in neither group.
    for (const auto &pagina : *paginas) {
        if (pagina->strAnexo == u"N")
            normales.add(pagina, pagina->strCodigo);
        else if (pagina->strAnexo == u"S")
            anexas.add(pagina, pagina->strCodigo);
    }
    // The list that first sent its rows to each annex page.
    QHash<QString, QString> usadas;
    for (const auto &pagina : normales) {
        for (const auto &lista : pagina->colListas()) {
            const gesiimg::ListaCampos *campos = lista->colCampos();
            if (!campos)
                continue;
            bool booDetalle = false;
            for (const auto &campo : *campos) {
                if (campo->strLST_Tipo != u"DETALLE")
                    continue;
                // Only lists with such a field can overflow, so the annex checks below are for
                // them alone. Each field that is too narrow adds its own sentence.
                booDetalle = true;
                if (campo->lngLongitud < 1)
                    colFallos << strLista(*lista, *pagina) + QStringLiteral("tiene un texto de ancho menor que 1.");
            }
            if (!booDetalle)
                continue;
            const QString strAnexo = lista->strID_PaginaAnexo;
            const QString strNombre = pagina->strCodigo + u'/' + lista->strID_Lista;
            if (strAnexo.trimmed().isEmpty()) {
                colFallos << strLista(*lista, *pagina) + QStringLiteral("no tiene página anexa.");
                continue;
            }
            if (!anexas.contains(strAnexo)) {
                colFallos << strLista(*lista, *pagina) + QStringLiteral("continúa en la página anexa '") + strAnexo +
                                 QStringLiteral("', que no existe.");
                continue;
            }
            // An annex can continue one list. If "A" and "B" both name annex "P2", the first keeps
            // it and the second is reported and skipped.
            if (usadas.contains(strAnexo)) {
                colFallos << strLista(*lista, *pagina) + QStringLiteral("continúa en la página anexa '") + strAnexo +
                                 QStringLiteral("', que ya continúa la lista '") + usadas.value(strAnexo) +
                                 QStringLiteral("'.");
                continue;
            }
            usadas.insert(strAnexo, strNombre);
            // The annex page continues the lists that name it (and any of its own).
            const auto &listasAnexo = anexas.item(strAnexo)->colListas();
            // The first list of the annex is the one compared, ignoring case. The count is tested
            // apart, so an annex with two lists and the wrong one first gives two sentences, and
            // an empty annex gives only the one about the count.
            if (listasAnexo.count() > 0 &&
                listasAnexo.item(1)->strID_Lista.compare(lista->strID_Lista, Qt::CaseInsensitive) != 0)
                colFallos << QStringLiteral("La página anexa '") + strAnexo + QStringLiteral("' continúa la lista '") +
                                 listasAnexo.item(1)->strID_Lista + QStringLiteral("' y no '") + lista->strID_Lista +
                                 QStringLiteral("'.");
            if (listasAnexo.count() != 1)
                colFallos << QStringLiteral("La página anexa '") + strAnexo + QStringLiteral("' tiene ") +
                                 QString::number(listasAnexo.count()) + QStringLiteral(" listas en lugar de una.");
        }
    }
    return colFallos;
}

} // namespace daqv06
