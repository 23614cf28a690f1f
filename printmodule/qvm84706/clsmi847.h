// The worker that takes one return of the data file to its outputs: the
// record checks, the load into the return's objects, validation, the
// computed values, the barcode and then the printed copies or, in a filing
// run, the return's place in the filing file and its taxpayer copy. The run
// driver makes one per return (and one for the end of a filing run, which
// checks the returns of the file, has the file generated and prints the
// filing sheet). Every finding goes into the run's error list; a return that
// fails or is cancelled gets a "GRV" entry, so the main program never
// stamps it as filed.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "data/gesodao/objetomem.h"
#include "platform/core/safewrite.h"
#include "printmodule/qvm84706/clsdeclaracion847.h"
#include "printmodule/qvm84706/entorno.h"
#include "services/gesmidao/clsgestorerrores.h"

namespace gesodao {
class clsgestorObjetos;
}
namespace gesficdao {
class clsProcesadorFicheros;
}
namespace gesdllext {
class clsPDF;
}
namespace gesmidao {
class clsGestorMensajes;
class clsGestorParametros;
} // namespace gesmidao
namespace gesximg {
class clsGestor_XML;
}
namespace gesprog {
class clsGestorProgreso;
}
namespace gesiimg {
class ClsProcesadorImpresion;
}

namespace qvm84706 {

using gesmidao::ListaErrores;
using gesodao::colObjetosMEM;
// The records of a return: its data lines in file order.
using ListaRegistros = qv::KeyedCollection<QString>;
// The object sets of the returns of a filing run, in data-file order.
using ListaDeclaraciones = QList<std::shared_ptr<colObjetosMEM>>;

// What the barcode step of a run keeps from one return to the next: the
// counters of the values its record takes (the record's format is the run's),
// the plan that builds the record straight from the objects (none where it
// cannot be made: the record is then built through the collection), and the
// copy of the barcode data (KWEPDF.TXT), its path and its writer, held open.
struct EstadoCodigo
{
    bool booContadoresLeidos = false;
    std::optional<QSet<qint32>> colContadores; // none: every value
    std::shared_ptr<const clsDeclaracion847::PlanRegistro> planRegistro;
    QString strCopia;
    std::unique_ptr<qv::safewrite::FileWriter> escritorCopia;
};

class clsMI847
{
public:
    explicit clsMI847(const Entorno &p_Entorno);
    // Has the print processor remove the folders of the return's print
    // files and deletes the barcode images the return left.
    ~clsMI847();
    clsMI847(const clsMI847 &) = delete;
    clsMI847 &operator=(const clsMI847 &) = delete;

    // The run's managers, set by the run driver; only held.
    gesodao::clsgestorObjetos *clsGestorObjetos = nullptr;
    gesficdao::clsProcesadorFicheros *clsProcesadorFicheros = nullptr;
    gesficdao::clsProcesadorFicheros *clsProcesadorPDF = nullptr;
    gesmidao::clsGestorParametros *clsGestorParametros = nullptr;
    gesximg::clsGestor_XML *clsGestorXML = nullptr;
    gesmidao::ClsGestorErrores *clsGestorErrores = nullptr;
    gesmidao::clsGestorMensajes *clsGestorMensajes = nullptr;
    gesprog::clsGestorProgreso *clsGestorProgreso = nullptr;
    // The run's print processor, started by the first return that prints
    // and kept for the rest of the run (its definitions are loaded once);
    // without one, the return starts one of its own.
    std::shared_ptr<gesiimg::ClsProcesadorImpresion> *clsProcesadorImpresionRun = nullptr;
    // The run's barcode encoder (its options read once); without one, the
    // return makes its own.
    gesdllext::clsPDF *clsPDFRun = nullptr;
    // What the run's barcode step keeps from one return to the next;
    // without it, the return works all of it out and opens its own.
    EstadoCodigo *EstadoCodigoRun = nullptr;
    bool booColectiva = false;
    qint16 intNumeroDeclaracionProceso = 0;

    // The pipeline; true when the return did not fail (also when the run
    // was cancelled during it).
    bool booProcesarDeclaracion(ListaRegistros &p_Registros, colObjetosMEM &p_colValores, ListaErrores &p_colErrores,
                                const QString &p_strReferencia, gesprog::clsGestorProgreso &p_GestorProgreso);
    // The value of a field of the first record of a type, as stored.
    QString strReferenciaDeclaracion(const ListaRegistros &p_Registros, const QString &p_strTipo,
                                     const QString &p_strCampo);

    // The end of a filing run.
    bool booValidarModeloEjercicioPeriodoXML(const ListaDeclaraciones &p_colDatosInternet, ListaErrores &p_colErrores,
                                             qv::Collection &p_colXML);
    bool booGenerarFicheroInternet(const QString &p_strFicheroInternet, const ListaDeclaraciones &p_colDatosInternet,
                                   ListaErrores &p_colErrores, const qv::CollectionRef &p_colXML);
    bool booImprimirHojaInternet(const ListaDeclaraciones &p_colValores, gesiimg::ClsProcesadorImpresion &p_objProcImp,
                                 const QString &p_strReferencia);
    static bool booAgregarElementoUnico(const QString &p_strTexto, qv::KeyedCollection<QString> &p_Col);

    // The steps, public for their tests.
    bool booComprobarFormatoRegistros(const ListaRegistros &p_Registros, ListaErrores &p_colErrores,
                                      const QString &p_strReferencia);
    bool booComprobarCondicionesRegistros(const ListaRegistros &p_Registros, ListaErrores &p_colErrores,
                                          const QString &p_strReferencia);
    bool booCargarDeclaracion(ListaRegistros &p_Registros, colObjetosMEM &p_colValores, ListaErrores &p_colErrores,
                              const QString &p_strReferencia);
    bool booObtenerValoresCalculados(colObjetosMEM &p_colValores, bool p_booInternet, bool p_booKWE);
    bool booObtenerFicheroPDF(colObjetosMEM &p_colDEC_Valores, bool p_booInternet, bool p_booKWE,
                              qv::Collection &p_colPDF, ListaErrores &p_colErrores, const QString &p_strReferencia);
    bool booAcumularDeclaracionInternet(colObjetosMEM &p_colValores, const qv::CollectionRef &p_colPDF,
                                        QString &p_strFicheroImpresion);
    bool booImprimirDeclaracion(colObjetosMEM &p_colValores, const QString &p_strReferencia,
                                gesprog::clsGestorProgreso &p_GestorProgreso, bool p_booInternet,
                                const QString &p_strFicheroImpresion);

    static QString strConvertirValorFIC(const QString &p_strTipo, const QString &p_strValor);

private:
    bool booAnadirCondicion(const QString &p_strTipo, qint16 p_intPosicion, qint16 p_intNumero,
                            const QString &p_strDescripcion, qv::Collection &p_colCondiciones);
    bool booComprobarCondiciones(const ListaRegistros &p_Registros, qv::Collection &p_colCondiciones,
                                 const QString &p_strReferencia, ListaErrores &p_colErrores);
    bool booAsignarFIC_MEM(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strValor,
                           colObjetosMEM &p_colValores);
    bool booValidarLongitudPartidas(const QString &p_strValor, const QString &p_strTipo, const QString &p_strPartida,
                                    const QString &p_strReferencia, ListaErrores &p_colErrores);
    bool booValidarTipoPartidas(const QString &p_strTipo, const QString &p_strPartida, const QString &p_strTipoEsperado,
                                QStringList &p_colTextos);
    bool booValidarTopesImportes(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strPartida,
                                 const QString &p_strValor, const QString &p_strTipo, QStringList &p_colTextos);
    bool booImprInteresadoAdministracion(bool p_booAdministracion, colObjetosMEM &p_colValores,
                                         gesiimg::ClsProcesadorImpresion &p_objProcImp, bool p_booInternet);
    bool booCargarColeccionListado(const ListaDeclaraciones &p_colValores, qv::Collection &p_colListas);
    // The started print processor of the return (the run's when it has one),
    // or none when it cannot be started.
    gesiimg::ClsProcesadorImpresion *objIniciarProcesador();
    void EliminarImagenCodigo(colObjetosMEM &p_colValores);

    void Registrar(ListaErrores &p_colErrores, const QString &p_strCodigo, const QString &p_strTipo,
                   const QString &p_strDescripcion, const QString &p_strReferencia);
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const;
    bool booCancelado() const;

    const Entorno &m_Entorno;
    // The processor this return started or used; a run's processor that
    // did not start is the return's own, so the next return tries again.
    std::shared_ptr<gesiimg::ClsProcesadorImpresion> ClsProcesadorImpresion;
    bool m_booProcesadorIniciado = false;
    // The barcode images this return made, deleted when it ends however it
    // ended.
    QStringList m_colImagenes;
};

} // namespace qvm84706
