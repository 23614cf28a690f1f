// The print processor: a client creates one, starts it with booIniciar
// (which loads the definitions of one document, or of all, from the print
// definition tables) and asks it for mode processors, one per document copy:
// file mode writes a print file into a temporary folder of its own, printer
// mode prints. Mode processors share the started processor's pages, message
// manager and folder list (the same objects, never copies). Pages are
// printed through a mode processor, the document is ended, the print file
// previewed or printed, and at the very end DestruirCarpetasTemporales on
// the started processor removes every folder made by it and its copies.
// A mode processor remembers the first failure of its document (a page not
// written, a page image not found) so the client can tell a failed document
// from a printed one.
#pragma once

#include <QString>

#include <memory>

#include "common/gesmsg/clsgesmsg.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "platform/printer/picture.h"
#include "platform/store/database.h"
#include "printing/gesiimg/tiposimpresion.h"

namespace gesiimg {

class F_PROCESADOR_DOC;
class F_IMAGENES;

class QV_EXPORT ClsProcesadorImpresion : public std::enable_shared_from_this<ClsProcesadorImpresion>
{
public:
    ClsProcesadorImpresion();
    ~ClsProcesadorImpresion();
    ClsProcesadorImpresion(const ClsProcesadorImpresion &) = delete;
    ClsProcesadorImpresion &operator=(const ClsProcesadorImpresion &) = delete;

    // No operation of the library reads it.
    QString strSeparadorFicheroCarga = QStringLiteral("@");
    // Written as GRUPO and ID_CONTENIDO into every PAG record.
    QString strGrupo;
    QString strIDContenido;
    // The folders made for print files, in the order made; shared with the
    // mode processors. A client may hand in a list of its own: only folders
    // this process made are ever emptied or removed.
    std::shared_ptr<ListaNombres> colCarpetasTemporales = std::make_shared<ListaNombres>();

    const std::shared_ptr<ListaPaginas> &colPaginas() const { return m_colPaginas; }
    // A development build of the calling application (revision above 0).
    bool booDesarrollo() const { return m_lngAppRevision > 0; }
    // "V" + major and minor, two digits each at least.
    QString strVersionAplicacion() const;

    bool booIniciar(const qv::store::DatabaseRef &p_Dtb, const QString &p_strIdioma, const QString &p_strDocumento,
                    const QString &p_strCarpetaWMF, const QString &p_strCodigoAplicacion, qint32 p_lngAppMajor,
                    qint32 p_lngAppMinor, qint32 p_lngAppRevision, const QString &p_strTablaImpresosDocumentos,
                    const QString &p_strTablaImpresosPaginas, const QString &p_strTablaImpresosCampos,
                    const QString &p_strTablaImpresosListas, const QString &p_strTablaMensajes);

    QString strCarpetaWMF() const { return m_strCarpetaWMF; }
    QString strCodigoAplicacion() const { return m_strCodigoAplicacion; }
    void strImpresora(const QString &p_strImpresora);
    QString strImpresora() const { return m_strImpresora; }
    qint32 lngOrientacion() const { return m_lngOrientacion; }
    void lngOrientacion(qint32 p_lngOrientacion);
    void TipoLetra(const QString &p_strTipoLetra);
    QString strTipoLetra() const;
    void TamanoLetra(const QString &p_strTamano);
    double dblTamanoLetra() const { return m_dblTamanoLetra; }
    void Copias(const QString &p_strCopias);
    qint32 lngNumPaginas() const;
    qint32 lngNumCampos(const QString &p_strCodigo);
    QString strCodigoPagina(qint16 p_intPagina) const;
    std::shared_ptr<clsPaginaImpresion> objPagina(const QString &p_strCodigo) const;
    const ListaCampos *colCamposPagina(const QString &p_strCodigo);
    void Cerrar_DOC();
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoFichero(const QString &p_strTipoEjemplar,
                                                                               const QString &p_strReferenciaDocumento,
                                                                               bool p_booSoloDatos);
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoImpresion(const QString &p_strImpresora);

    // Page printing (through a mode processor).
    void EstablecerOrientacion(const qint32 &p_lngOrientacion);
    void ImprimirDePrueba(const QString &p_strPagina);
    void COL_ImprimirAnexo(qv::Collection &p_Datos, const QString &p_strPagina);
    void ImprimirPagina(const qv::Collection &p_Datos, const QString &p_strPagina, const QString &p_strTitulo,
                        const bool &p_booImprimirSiempre, const qv::Collection &p_colDatosImpresionListas);
    void MAC_ImprimirPagina(const qv::Collection &p_Datos, const QString &p_strPagina, const bool &p_booImprimirSiempre,
                            const qv::Collection &p_colDatosImpresionListas);
    bool booImprimirPagina_y_Anexos(const QString &p_strCodigoPagina, const qv::Collection &p_colDatosMAC,
                                    const qv::Collection &p_colDatosImpresionListas, bool p_booImprimirSiempre);
    bool booImprimirPagina(const QString &p_strCodigoPagina, const qv::Collection &p_colDatosMAC,
                           const qv::Collection &p_colDatosImpresionListas, bool p_booImprimirSiempre);
    void MAC_ImprimirListado(const qv::Collection &p_Datos, qv::Collection &p_DatosLista, const QString &p_strPagina,
                             qint32 p_lngMax, const QString &p_strTitulo, qint32 &p_lngSalto);
    void FinalizarDocumento();
    QString strPaginaGrid(qint16 p_intPagina) const;
    QString strCamposGrid(ClsProcesadorImpresion &p_objPi, const QString &p_strPagina, qint32 p_lngNumCampo);

    // The print file, its preview and its printing.
    QString strFicheroDOC() const;
    void Preview_ModoBorrador(const QString &p_strReferenciaDocumento, const QString &p_strIdioma,
                              const QString &p_strImpresora);
    void Preview_ModoDeclaracion(const QString &p_strReferenciaDocumento, const QString &p_strIdioma,
                                 const QString &p_strImpresora, bool &p_booImpresionSolicitada);
    void Preview_ModoLibre(const QString &p_strIdioma, const QString &p_strImpresora, bool &p_booImpresionSolicitada);
    // Prints every printable page of the file (the others after one that
    // fails) and gives False when any page or the file failed.
    bool booImprimir_DocFichero(const QString &p_strFichero, const QString &p_strImpresora, bool p_booEndDoc);
    void FinImpresionDocFichero();
    bool booAgregarFicheroImpresion(const QString &p_strFichero);

    const std::shared_ptr<ListaPaginas> &colPaginasNormales() const { return m_colPaginasNormales; }
    const std::shared_ptr<ListaPaginas> &colPaginasAnexo() const { return m_colPaginasAnexo; }
    const std::shared_ptr<gesmsg::clsGesMSG> &objGesMensajes() const { return m_objGesMensajes; }
    void DestruirCarpetasTemporales();
    // The documents in the listed folders are done with (none of their mode
    // processors is used again): the folders stay listed and held, with
    // their files, for the next file-mode documents of this processor and
    // its copies, until DestruirCarpetasTemporales.
    void LiberarCarpetasTemporales();

    // Whether the document of this processor failed (a page or the print
    // file not written, a page image not found, a page not printed), and
    // the first reason.
    bool booDocumentoFallido() const { return !m_strFalloDocumento.isEmpty(); }
    QString strFalloDocumento() const { return m_strFalloDocumento; }

    // Inside the library.
    const qv::store::DatabaseRef &dtbImpresos() const { return m_dtbImpresos; }
    QString strTablaImpresosCampos() const { return m_strTablaCampos; }
    qint32 lngModo() const { return m_lngModo; }
    F_PROCESADOR_DOC *frmProcesadorDOC() const { return m_frmProcesadorDOC.get(); }
    F_IMAGENES *frmImagenes() const { return m_frmImagenes.get(); }
    // The marks of a copy not valid for filing and of a development build;
    // no picture on failure.
    qv::printer::Picture picEjemplarNoValido() const;
    qv::printer::Picture picEjemplarNoValidoDesarrollo() const;
    void AnotarFalloDocumento(const QString &p_strFallo);

private:
    bool booIniciarObjeto(const qv::store::DatabaseRef &p_Dtb, const QString &p_strIdioma,
                          const QString &p_strDocumento, const QString &p_strCarpetaWMF,
                          const QString &p_strCodigoAplicacion, qint32 p_lngAppMajor, qint32 p_lngAppMinor,
                          qint32 p_lngAppRevision, const QString &p_strTablaDocumentos,
                          const QString &p_strTablaPaginas, const QString &p_strTablaCampos,
                          const QString &p_strTablaListas, const QString &p_strTablaMensajes,
                          const ClsProcesadorImpresion *p_Compartido);
    bool booCargarDefinicionImpresos(const qv::store::DatabaseRef &p_Dtb, const QString &p_strIdioma,
                                     const QString &p_strDocumento, const QString &p_strTablaDocumentos,
                                     const QString &p_strTablaPaginas, const QString &p_strTablaCampos,
                                     const QString &p_strTablaListas);
    std::shared_ptr<ClsProcesadorImpresion> objCopiaProcesadorImpresion();
    bool booIniciarDOC_ModoFichero(const QString &p_strTipoEjemplar, const QString &p_strReferenciaDocumento,
                                   bool p_booSoloDatos);
    bool booIniciarDOC_ModoImpresora(const QString &p_strImpresora);
    void Preview(bool p_booMarcar, const QString &p_strReferencia, const QString &p_strIdioma,
                 const QString &p_strImpresora, qint32 p_lngTipoPreview, bool &p_booImpresionSolicitada);

    std::unique_ptr<F_IMAGENES> m_frmImagenes;
    std::shared_ptr<gesmsg::clsGesMSG> m_objGesMensajes;
    qv::store::DatabaseRef m_dtbImpresos;
    QString m_strTablaDocumentos;
    QString m_strTablaPaginas;
    QString m_strTablaCampos;
    QString m_strTablaListas;
    QString m_strTablaMensajes;
    QString m_strIdioma;
    QString m_strDocumento;
    std::shared_ptr<ListaDocumentos> m_colDocumentos;
    std::shared_ptr<ListaPaginas> m_colPaginas = std::make_shared<ListaPaginas>();
    std::shared_ptr<ListaPaginas> m_colPaginasNormales;
    std::shared_ptr<ListaPaginas> m_colPaginasAnexo;
    QString m_strCarpetaWMF;
    qint32 m_lngAppMajor = 0;
    qint32 m_lngAppMinor = 0;
    qint32 m_lngAppRevision = 0;
    QString m_strCodigoAplicacion;
    qint32 m_lngModo = 0;
    std::unique_ptr<F_PROCESADOR_DOC> m_frmProcesadorDOC;
    QString m_strImpresora;
    qint32 m_lngOrientacion = 1;
    qint32 m_lngCopias = 1;
    QString m_strTipoLetra = QStringLiteral("COURIER NEW");
    double m_dblTamanoLetra = 8;
    QString m_strFalloDocumento;
};

} // namespace gesiimg
