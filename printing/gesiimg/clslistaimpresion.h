// A printed list of a page: a block of repeated elements (rows of a table)
// whose values come from a list data collection. Its row of the lists
// table says where the elements go (step, direction, sublists, capacity,
// additional page); its fields make up one element. A list held by another
// page than the one it is defined on (an external list) is the continuation
// of that list on its additional page, with only its row fields, moved to
// the additional page's position.
#pragma once

#include <QString>

#include <optional>

#include "platform/core/export.h"
#include "platform/store/database.h"
#include "printing/gesiimg/tiposimpresion.h"

namespace gesiimg {

class ClsProcesadorImpresion;

class QV_EXPORT clsListaImpresion
{
public:
    QString strID_Documento;
    QString strID_Pagina;
    QString strID_Lista;
    QString strID_PaginaDefinicion;
    qint32 lngContador = 0;
    qint32 lngLineas = 0;
    qint32 lngSalto = 0;
    QString strOrientacion;
    QString strID_PaginaAnexo;
    qint32 lngAdi_Px = 0;
    qint32 lngAdi_Py = 0;
    qint32 lngAdi_NumLineas = 0;
    qint32 lngSublista_Numero = 0;
    qint32 lngSublista_Salto = 0;
    QString strSublista_Tipo;
    QString strCampoLibre;

    // (sublists) x lines; 0 when the product overflows.
    qint32 lngCapacidad() const;
    // The fields; none (after its message) before a load.
    const ListaCampos *colCampos() const;
    qint32 lngIncrementoX() const;
    qint32 lngIncrementoY() const;
    bool booNuevaVersion() const { return lngContador == 0; }
    bool booExterna() const { return strID_Pagina != strID_PaginaDefinicion; }

    bool booCargar(const clsPaginaImpresion &p_Pagina, const RegistroBAS &p_colPropiedades,
                   const qv::store::DatabaseRef &p_Dtb, const QString &p_strTablaCampos);
    // Values by "K_" + counter, or by field position.
    bool booImprimir(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_colDatos,
                     bool p_booRecuperarDatosPorContador) const;
    bool booImprimirElementoLista(ClsProcesadorImpresion &p_objPi, const qv::Collection *p_colDatos,
                                  qint32 p_lngSubLista, qint32 p_lngNumElemento, bool p_booRecuperarDatosPorContador,
                                  const QString &p_strTipoElemento) const;

    // Why the list cannot print at all, or "": a capacity of 0 or below (or
    // one that overflows) and, with an additional page, one that takes no
    // rows, would drop rows without a word.
    QString strErrorCapacidad() const;

private:
    bool booCargarCampos(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTablaCampos);
    bool booComprobarParametros(const qv::Collection &p_colDatos) const;

    std::optional<ListaCampos> m_colCampos;
};

} // namespace gesiimg
