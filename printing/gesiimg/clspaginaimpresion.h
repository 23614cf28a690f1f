// One page of a printable document as the definition tables describe it: a
// preprinted page image, its fields, its lists and its named page marks
// (one for every mark its document registers, empty unless the page's
// MARCAS sets it). It prints itself in four forms through the processor's
// mode: a normal page with values and lists, a listing page repeating rows
// of its table fields, a page of free annex values, and a test print. The
// fields are read from the data base on first use and kept.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/store/database.h"
#include "printing/gesiimg/tiposimpresion.h"

namespace gesiimg {

class ClsProcesadorImpresion;

class QV_EXPORT clsPaginaImpresion
{
public:
    QString strDocumento;
    QString strCodigo;
    QString strDescripcion;
    QString strFichero;
    bool booVital = false;
    QString strTag;
    QString strOrientacion = QStringLiteral("V");
    QString strNumHoja;
    QString strAnexo;
    QString strEspecial;

    // 2 landscape ("H"), otherwise 1.
    qint32 lngOrientacion() const;
    const ListaListas &colListasImpresion() const { return m_colListas; }
    const ListaListas &colListas() const { return m_colListas; }
    std::shared_ptr<clsListaImpresion> objListaImpresion(const QString &p_strCodigo) const;
    // "" after "No se encuentra la marca ..." when the page has no such mark.
    QString strMarca(const QString &p_strNombre) const;
    void strMarca(const QString &p_strNombre, const QString &p_strValor);
    QString strPropiedadesGrid() const;
    QString strPropiedadesCampos(ClsProcesadorImpresion &p_objPi, qint32 p_lngNum);
    void ImprimirPaginaPrueba(ClsProcesadorImpresion &p_objPi);
    void ImprimirPag(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos, bool p_booImprimirSiempre,
                     const qv::Collection &p_colDatosListas);
    void ImprimirListado(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos, qv::Collection &p_DatosList,
                         qint32 p_lngMax, qint32 p_lngSalto);
    void ImprimirAnexo(ClsProcesadorImpresion &p_objPi, qv::Collection &p_Datos);
    void ImprimirPreImpreso(ClsProcesadorImpresion &p_objPi);

    // Fills the page from its row of the pages table, with its marks and
    // lists; false (the processor then stops loading) on a failure.
    bool booAsignarPropiedades(const qv::store::DatabaseRef &p_Dtb, const clsDocumentoImpresion &p_Documento,
                               const RegistroBAS &p_Datos, const QString &p_strTablaListas,
                               const QString &p_strTablaCampos);
    // The page's own fields, read on first use; none when they cannot be.
    const ListaCampos *colCampos(ClsProcesadorImpresion &p_objPi);

private:
    bool booAsignarMarcas(const QString &p_strMarcas, const clsDocumentoImpresion &p_Documento);
    bool booAgregarMarcaPagina(const QString &p_strNombre, const QString &p_strValor);
    bool booCargarListas(const qv::store::DatabaseRef &p_Dtb, const clsDocumentoImpresion &p_Documento,
                         const QString &p_strTablaListas, const QString &p_strTablaCampos);
    QString strRutaPreimpreso(const ClsProcesadorImpresion &p_objPi) const;
    void ImprimirPaginaCompleta(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos,
                                const qv::Collection &p_colDatosListas);
    void ImprimirPaginaListado(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos,
                               qv::Collection &p_DatosList, qint32 p_lngMax, qint32 p_lngSalto);
    bool booAlgunVitalConValor(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos);

    // Empty when just created; after the page's load, read on first use.
    enum class EstadoCampos { Vacio, NoCargado, Cargado };
    EstadoCampos m_estadoCampos = EstadoCampos::Vacio;
    ListaCampos m_colCampos;
    qv::KeyedCollection<qv::KeyedCollection<QString>> m_colMarcas;
    ListaListas m_colListas;
};

} // namespace gesiimg
