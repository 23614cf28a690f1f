// The print module's model of a return of form 847. A return lives in its
// object set (DECLARANTE, DEC847, OTROS, XMLIMP, which the caller owns):
// the model creates the four objects, builds from them the barcode's
// file-form data (with the box table) and the print data, and holds the
// rules of form 847 that validation runs. A rule shows nothing: each
// finding goes into the run's error list, and a rule answers False when it
// recorded a "GRV" finding or failed.
#pragma once

#include <QSet>
#include <QString>

#include <memory>

#include "data/gesodao/objetomem.h"
#include "services/gesmidao/clsgestorerrores.h"

namespace gesodao {
class clsgestorObjetos;
}
namespace gesficdao {
class ClsFormato;
}
namespace gesmidao {
class clsGestorMensajes;
class clsGestorParametros;
} // namespace gesmidao

namespace qvm84706 {

using gesmidao::ListaErrores;
using gesodao::colObjetosMEM;

class clsDeclaracion847
{
public:
    // Set by the pipeline before validation; only held.
    gesmidao::ClsGestorErrores *clsGestorErrores = nullptr;
    gesodao::clsgestorObjetos *clsGestorObjetos = nullptr;
    gesmidao::clsGestorMensajes *clsGestorMensajes = nullptr;
    gesmidao::clsGestorParametros *clsGestorParametros = nullptr;
    qint16 intNumeroDeclaracionProceso = 0;

    // The four objects, created empty into the set, in their order; stops
    // at the first that cannot be made.
    bool booNuevo(gesodao::clsgestorObjetos &p_GestorObjetos, colObjetosMEM &p_Declaracion);
    // The file forms of the four objects by counter (PDF_RESULTADO without
    // its points), then the box table under "TABLA_PARTIDAS". The collection
    // is emptied first. With p_Contadores, only the properties whose counter
    // is one of them (those a record takes).
    bool booObtenerMAC_FIC(gesodao::clsgestorObjetos &p_GestorObjetos, const colObjetosMEM &p_ValoresDeclaracion,
                           qv::Collection &p_MAC_FIC, const QSet<qint32> *p_Contadores = nullptr);
    // A record of a format built from those file forms (with these
    // counters) as the file processor builds one from data of shape "MAC",
    // worked out once: where each element's value comes from. Null where
    // that cannot be made exactly (a counter, box number or type that cannot
    // be read, a key taken twice or missing, an element it does not know);
    // the caller then builds the record through the collection.
    struct PlanRegistro;
    static std::shared_ptr<const PlanRegistro> planRegistro(gesodao::clsgestorObjetos &p_GestorObjetos,
                                                            std::shared_ptr<const gesficdao::ClsFormato> p_Formato,
                                                            const QSet<qint32> &p_Contadores);
    // That record by the plan, straight from the return's values. False,
    // with nothing shown, where the build through the collection would show
    // a box or refuse the record (or the definitions changed): the caller
    // then builds it that way. Only for the format it was made for.
    static bool booRegistroDirecto(const PlanRegistro &p_Plan, gesodao::clsgestorObjetos &p_GestorObjetos,
                                   const gesficdao::ClsFormato &p_Formato, const colObjetosMEM &p_ValoresDeclaracion,
                                   QString &p_strRegistro);
    // The screen forms of the four objects by counter, for language "C";
    // a percentage of DEC847 tagged "%" gets its sign unless the data are
    // meant for the filing file.
    bool booObtenerMAC_IMP(gesodao::clsgestorObjetos &p_GestorObjetos, const colObjetosMEM &p_ValoresDeclaracion,
                           qv::Collection &p_MAC_IMP, bool p_booInternet);
    void DebugValores(const QString &, gesodao::clsgestorObjetos &, const colObjetosMEM &) {}

    // The taxpayer's rules and the return's rules, both always run.
    bool booValidar(gesodao::clsgestorObjetos &p_GestorObjetos, colObjetosMEM &p_Declaracion,
                    ListaErrores &p_colErrores);
    bool booValidarDatosObligatorios(gesodao::clsgestorObjetos &p_GestorObjetos, const gesodao::ObjetoMEM &p_Valores,
                                     ListaErrores &p_colErrores, const QString &p_strObjeto,
                                     const QString &p_strReferencia);
    bool booValidarDeclarante(gesodao::clsgestorObjetos &p_GestorObjetos, colObjetosMEM &p_Declaracion,
                              ListaErrores &p_colErrores);
    bool booValidarDeclaracion(gesodao::clsgestorObjetos &p_GestorObjetos, colObjetosMEM &p_Declaracion,
                               ListaErrores &p_colErrores);

    // The words of a text, separated by blanks and commas.
    static qint16 intNumeroPalabras(const QString &p_strTexto);
    // Within 0.01 of the computed amount, both ends included.
    static bool booDentroTolerancia(qv::Currency p_curValor, qv::Currency p_curCalculado);

private:
    struct Regla;

    bool booAgregarObjeto(gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                          colObjetosMEM &p_Declaracion);
    bool booValidarNIFNombre(Regla &r);
    bool booValidarActividadPrincipal(Regla &r);
    bool booValidarDomiciliacionBancaria(Regla &r);
    bool booValidarEjercicioModeloPeriodo(Regla &r);
    bool booValidarFechaLugar(Regla &r);
    bool booValidarPorcentajes(Regla &r);
    bool booValidarAplazamientoDeuda(Regla &r);
    bool booValidarImportes(Regla &r);
    bool booObtenerValoresPorcentajes(QList<qv::Currency> &p_colPorcentajes, Regla &r);
    bool booObtenerValoresPartidas(QList<qv::Currency> &p_colPartidas, Regla &r);
    QString strMensajeErrorPartidas(const QString &p_strPartida);
    static bool booCuentaBancariaCorrecta(const QString &p_strEntidad, const QString &p_strSucursal,
                                          const QString &p_strDC, const QString &p_strCuenta);

    // The message of a code and type in the run's language.
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const;
    bool booInternet() const;
};

} // namespace qvm84706
