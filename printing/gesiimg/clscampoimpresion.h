// One print field: a value printed at a position of a page, in twips. Its
// definition comes from a row of the fields table, its value from the print
// data by its counter ("K_" + counter); it fits the value to its length and
// alignment (a value placeholder "($0003$NAME$)" is printed whole) and hands
// it with its type to the output of the processor's mode: the print file
// (file mode) or the printer (printer mode); mode 0 prints nothing. A field
// belongs to a page or to a list of a page.
#pragma once

#include <QString>

#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace gesiimg {

using registrobas::RegistroBAS;

class ClsProcesadorImpresion;
class clsListaImpresion;

class QV_EXPORT clsCampoImpresion
{
public:
    QString strDescripcion;
    QString strPagina;
    qint32 lngPx = 0;
    qint32 lngPy = 0;
    qint32 lngLongitud = 0;
    QString strTipo;
    QString strAlineacion;
    qint32 lngContador = 0;
    QString strObjeto;
    QString strPropiedad;
    QString strVital;
    QString strTag;
    bool booTabla = false;
    QString strLST_ID;
    QString strLST_Tipo;
    qint32 lngSalto = 200;

    void ImprimirCampoPrueba(ClsProcesadorImpresion &p_objPi) const;
    // The fitted value of the field's counter ("" after the "Valor Campo"
    // box when the data lacks it).
    QString strValor(const qv::Collection &p_Datos) const;
    // Fills the field from a free annex item (K_PX, K_PY, K_ALIN, K_LON,
    // K_TIP, K_VALOR) and prints it.
    void ImprimirAnexo(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos);
    void ImprimirCampo(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos) const;
    // Element p_lngNumElemento (from 1) of sublist p_lngNumSubLista (from 0).
    void ImprimirCampoListaImpresion(ClsProcesadorImpresion &p_objPi, const clsListaImpresion &p_objLista,
                                     qint32 p_lngNumSubLista, qint32 p_lngNumElemento, const QString &p_strValor,
                                     bool p_booRecuperarValorColeccion, const qv::Collection *p_colDatos) const;
    // Row p_lngFila (from 1) of a listing, p_lngSalto twips apart.
    void ImprimirCampoListado(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos, qint32 p_lngFila,
                              qint32 p_lngSalto);
    QString StrDatoPrueba() const;
    bool booListaNueva() const { return !strLST_ID.isEmpty(); }
    QString strPropiedadesGrid() const;
    bool booVital() const { return strVital != u"N"; }

    // Fills the field from a definition row. With p_booSilencioso a failing
    // step shows nothing and does not fail the fill; a TIPO outside the
    // table always does.
    bool booAsignarPropiedades(const RegistroBAS *p_Fila, bool p_booSilencioso);

    // The value fitted to the field (placeholders and pictures whole).
    QString strAjustarValorImpresion(const QString &p_strValor) const;

private:
    void ImprimirValorXY(ClsProcesadorImpresion &p_objPi, const QString &p_strValor, qint32 p_lngX,
                         qint32 p_lngY) const;
    void ImprimirValorCampo(ClsProcesadorImpresion &p_objPi, const QString &p_strValor) const;
    void ImprimirValorFila(ClsProcesadorImpresion &p_objPi, const QString &p_strValor, qint32 p_lngFila) const;
};

// Whether a value is a placeholder of an object value bound to an XML
// variable: "($", digits, "$", then anything up to the closing "$)".
QV_EXPORT bool booMarcadorValor(const QString &p_strValor);

} // namespace gesiimg
