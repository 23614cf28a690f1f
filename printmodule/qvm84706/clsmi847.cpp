// The pipeline of one return, its record checks and its load.
#include "printmodule/qvm84706/clsmi847.h"

#include <QCoreApplication>
#include <QFile>

#include "common/funcconversionycolecciones.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printmodule/qvm84706/clsdeclaracion847.h"
#include "printmodule/qvm84706/etapas.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "services/gesmidao/clsgestormensajes.h"
#include "services/gesmidao/clsgestorparametros.h"
#include "services/gesprog/clsgestorprogreso.h"
#include "validation/orvix40/general.h"

namespace qvm84706 {

namespace fc = FuncConversionYColecciones;
using qv::Currency;

clsMI847::clsMI847(const Entorno &p_Entorno) : m_Entorno(p_Entorno) {}

clsMI847::~clsMI847()
{
    // A processor shared with the run is only released, since later returns print in its folders;
    // one of the pipeline's own is removed with its folders. The trap keeps an exception from
    // leaving the destructor.
    qv::trapSilently([&] {
        if (!ClsProcesadorImpresion)
            return;
        // The run's next return prints in the run processor's folders again;
        // the run removes them when it ends.
        if (clsProcesadorImpresionRun && *clsProcesadorImpresionRun == ClsProcesadorImpresion)
            ClsProcesadorImpresion->LiberarCarpetasTemporales();
        else
            ClsProcesadorImpresion->DestruirCarpetasTemporales();
    });
    // The image files gathered for this return go with the pipeline, so nothing may need them once
    // it is destroyed.
    for (const QString &strImagen : std::as_const(m_colImagenes))
        QFile::remove(strImagen);
}

QString clsMI847::strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const
{
    // Uses both managers with no null check: they must be set before the first message is asked
    // for.
    return clsGestorMensajes->strMensaje(p_strCodigo, p_strTipo,
                                         clsGestorParametros->strParametro(QStringLiteral("IDIOMA")));
}

void clsMI847::Registrar(ListaErrores &p_colErrores, const QString &p_strCodigo, const QString &p_strTipo,
                         const QString &p_strDescripcion, const QString &p_strReferencia)
{
    // Every entry made through here carries the return's number, so intNumeroDeclaracionProceso
    // has to be set before the pipeline starts work.
    clsGestorErrores->booActualizarColeccionErrores(intNumeroDeclaracionProceso, p_strCodigo, p_strTipo,
                                                    p_strDescripcion, p_strReferencia, p_colErrores);
}

bool clsMI847::booCancelado() const
{
    // A pipeline without a progress manager counts as not cancelled.
    return clsGestorProgreso && clsGestorProgreso->booCancelado();
}

QString clsMI847::strReferenciaDeclaracion(const ListaRegistros &p_Registros, const QString &p_strTipo,
                                           const QString &p_strCampo)
{
    // The first record of the wanted type decides, even if its field is empty. With no such
    // record, or after an exception, the answer is an empty text.
    QString strValor;
    qv::trap(QStringLiteral("strReferenciaDeclaracion"), [&] {
        for (const QString &strRegistro : p_Registros) {
            const QString strTipo = clsProcesadorFicheros->strFTO_ExtraerCampo(strRegistro, QStringLiteral("TIPO_REG"),
                                                                               QString(), 0, QString());
            if (strTipo == p_strTipo) {
                strValor = clsProcesadorFicheros->strFTO_ExtraerCampo(strRegistro, p_strCampo, QString(), 0, QString());
                return;
            }
        }
    });
    return strValor;
}

bool clsMI847::booProcesarDeclaracion(ListaRegistros &p_Registros, colObjetosMEM &p_colValores,
                                      ListaErrores &p_colErrores, const QString &p_strReferencia,
                                      gesprog::clsGestorProgreso &p_GestorProgreso)
{
    // Each step below runs only if no earlier one failed and nobody has cancelled, so the steps
    // may rely on the results of those before them. An exception in one of them ends the sequence
    // and counts as a failure.
    bool booFallo = false;
    QString strReferencia = p_strReferencia;
    const auto cancelado = [&] { return p_GestorProgreso.booCancelado(); };
    const auto texto = [&](const char *p_strCodigo) {
        p_GestorProgreso.setStrProcesoEnCurso(strMensaje(QString::fromLatin1(p_strCodigo), QStringLiteral("MEN")));
    };
    // The bar does not move for a step that failed; the lambda reads booFallo after the step has
    // set it.
    const auto avanzar = [&](int p_intIncremento) {
        if (!booFallo)
            p_GestorProgreso.setCurProgreso(p_GestorProgreso.curProgreso() + Currency::fromUnits(p_intIncremento));
    };
    auto colPDF = qv::newCollection();
    if (!qv::trap(QStringLiteral("Procesar Declaración"), [&] {
            p_GestorProgreso.setCurProgreso(Currency());
            QCoreApplication::processEvents();
            if (!booFallo && !cancelado()) {
                texto("115");
                MedidaEtapa medida(&TiemposEtapas::lectura);
                // Comes first because the later steps take fields out of the records by position
                // and name, which means little in a record of the wrong format.
                booFallo = !booComprobarFormatoRegistros(p_Registros, p_colErrores, strReferencia);
                avanzar(15);
            }
            if (!booFallo && !cancelado()) {
                const QString strR04 =
                    strReferenciaDeclaracion(p_Registros, QStringLiteral("R04"), QStringLiteral("REFERENCIA"));
                // From here on the entries carry the reference of the return's own "R04" record.
                // Those of the format check went out under the one the caller gave.
                if (!strR04.isEmpty())
                    strReferencia = strR04;
            }
            if (!booFallo && !cancelado()) {
                texto("116");
                MedidaEtapa medida(&TiemposEtapas::lectura);
                booFallo = !booComprobarCondicionesRegistros(p_Registros, p_colErrores, strReferencia);
                avanzar(15);
            }
            if (!booFallo && !cancelado()) {
                MedidaEtapa medida(&TiemposEtapas::lectura);
                // Prepares the objects that the load fills: booAsignarFIC_MEM looks its target up
                // in p_colValores and expects to find it there.
                booFallo = !clsDeclaracion847().booNuevo(*clsGestorObjetos, p_colValores);
            }
            if (!booFallo && !cancelado()) {
                texto("117");
                MedidaEtapa medida(&TiemposEtapas::lectura);
                // Empties p_Registros as it goes, so whatever needs the records themselves has to
                // come before this step.
                booFallo = !booCargarDeclaracion(p_Registros, p_colValores, p_colErrores, strReferencia);
                avanzar(15);
            }
            if (!booFallo && !cancelado()) {
                texto("118");
                MedidaEtapa medida(&TiemposEtapas::validacion);
                // Checks the loaded values with a model of its own, which borrows the managers and
                // takes the return's number for its entries.
                clsDeclaracion847 modelo;
                modelo.intNumeroDeclaracionProceso = intNumeroDeclaracionProceso;
                modelo.clsGestorErrores = clsGestorErrores;
                modelo.clsGestorObjetos = clsGestorObjetos;
                modelo.clsGestorMensajes = clsGestorMensajes;
                modelo.clsGestorParametros = clsGestorParametros;
                booFallo = !modelo.booValidar(*clsGestorObjetos, p_colValores, p_colErrores);
                avanzar(15);
            }
            bool booInternet = false, booKWE = false;
            if (!booFallo && !cancelado()) {
                // Read from the parameters file itself, with "N" when the key is absent. Only an
                // exact "S" switches it on.
                booKWE = orvix40::General::INI_strLeerString(clsGestorParametros->strFicheroParametros,
                                                             QStringLiteral("Parametros"), QStringLiteral("KWE"),
                                                             QStringLiteral("N")) == u"S";
                booInternet = !clsGestorParametros->strParametro(QStringLiteral("F_INTERNET")).isEmpty();
            }
            if (!booFallo && !cancelado()) {
                MedidaEtapa medida(&TiemposEtapas::validacion);
                // Worked out after the validation, so from values that have passed it, and before
                // the barcode step that is handed the same collection.
                booFallo = !booObtenerValoresCalculados(p_colValores, booInternet, booKWE);
            }
            if (!booFallo && !cancelado()) {
                texto("119");
                MedidaEtapa medida(&TiemposEtapas::codigo);
                booFallo =
                    !booObtenerFicheroPDF(p_colValores, booInternet, booKWE, *colPDF, p_colErrores, strReferencia);
                avanzar(15);
            }
            QString strFicheroImpresion;
            // Filing runs only. The step names the return's print file in strFicheroImpresion, and
            // the printing below receives that name; in a printing run it stays empty.
            if (!booFallo && booInternet && !cancelado()) {
                texto("143");
                MedidaEtapa medida(&TiemposEtapas::presentacion);
                booFallo = !booAcumularDeclaracionInternet(p_colValores, colPDF, strFicheroImpresion);
                // Its printed forms would silently drop out of the filing
                // file: the return fails instead.
                if (strFicheroImpresion.isEmpty())
                    Registrar(p_colErrores, QStringLiteral("172"), QStringLiteral("GRV"),
                              strMensaje(QStringLiteral("172"), QStringLiteral("GRV")), strReferencia);
                avanzar(30);
            }
            if (!booFallo && !booInternet && !cancelado())
                texto("144");
            if (!booFallo) {
                MedidaEtapa medida(&TiemposEtapas::impresion);
                booFallo = !booImprimirDeclaracion(p_colValores, strReferencia, p_GestorProgreso, booInternet,
                                                   strFicheroImpresion);
                avanzar(30);
            }
        }))
        booFallo = true;
    colPDF.reset();
    QCoreApplication::processEvents();
    // Read once, so that the two decisions below agree even if a cancellation arrives between
    // them.
    const bool booCancelado = cancelado();
    // A cancelled return gets two entries: this "MEN" one saying why it stopped, and the "GRV" one
    // below that marks it as not processed.
    if (booCancelado)
        Registrar(p_colErrores, QStringLiteral("111"), QStringLiteral("MEN"),
                  strMensaje(QStringLiteral("111"), QStringLiteral("MEN")), strReferencia);
    // The main program judges a run by its "GRV" entries alone: a return
    // that was not processed says so in one.
    if (booCancelado || booFallo)
        Registrar(p_colErrores, QStringLiteral("099"), QStringLiteral("GRV"),
                  strMensaje(QStringLiteral("099"), QStringLiteral("GRV")), strReferencia);
    else
        Registrar(p_colErrores, QStringLiteral("098"), QStringLiteral("MEN"),
                  strMensaje(QStringLiteral("098"), QStringLiteral("MEN")), strReferencia);
    // Cancellation alone does not make this false. The run asks the progress manager for itself
    // and notes its own failure.
    return !booFallo;
}

// Record checks.

bool clsMI847::booComprobarFormatoRegistros(const ListaRegistros &p_Registros, ListaErrores &p_colErrores,
                                            const QString &p_strReferencia)
{
    // All the records are looked at, even after a bad one, so that one run lists the format
    // problems of the whole return.
    bool booCorrecto = true;
    if (!qv::trap(QStringLiteral("Comprobar formato registros"), [&] {
            for (const QString &strRegistro : p_Registros) {
                // New for each record: a shared collection would report the problems of one record
                // again under the next.
                qv::Collection colProblemas;
                if (clsProcesadorFicheros->booVerificarRegistro(strRegistro, colProblemas))
                    continue;
                booCorrecto = false;
                // One "050" entry for each problem, with the text the format check gave and no
                // message of its own in front.
                for (const qv::Variant &v : std::as_const(colProblemas))
                    Registrar(p_colErrores, QStringLiteral("050"), QStringLiteral("GRV"), v.toString(),
                              p_strReferencia);
            }
        }))
        booCorrecto = false;
    return booCorrecto;
}

bool clsMI847::booAnadirCondicion(const QString &p_strTipo, qint16 p_intPosicion, qint16 p_intNumero,
                                  const QString &p_strDescripcion, qv::Collection &p_colCondiciones)
{
    return qv::trap(QStringLiteral("Añadir Condición"), [&] {
        // The four items are read back by place in booComprobarCondiciones: type, position,
        // number, text. Changing their order here means changing it there.
        auto condicion = qv::newCollection();
        condicion->add(p_strTipo);
        condicion->add(p_intPosicion);
        condicion->add(p_intNumero);
        condicion->add(p_strDescripcion);
        p_colCondiciones.add(condicion);
    });
}

bool clsMI847::booComprobarCondiciones(const ListaRegistros &p_Registros, qv::Collection &p_colCondiciones,
                                       const QString &p_strReferencia, ListaErrores &p_colErrores)
{
    // Each condition has its own trap, so one that throws makes the answer false but does not keep
    // the others from being checked.
    bool booCorrecto = true;
    const auto tipo = [&](const QString &p_strRegistro) {
        return clsProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, QStringLiteral("TIPO_REG"), QString(), 0,
                                                          QString());
    };
    for (const qv::Variant &v : std::as_const(p_colCondiciones)) {
        if (!qv::trap(QStringLiteral("Añadir Condición"), [&] {
                const qv::Collection &c = v.asCollection();
                const QString strTipo = c.item(1).asString();
                const qint16 intPosicion = c.item(2).asInteger();
                const qint16 intNumero = c.item(3).asInteger();
                bool booCumple = false;
                // A position above zero asks for a record type at that place, counting from 1, and
                // the number is then not used. Position 0 asks how many records of the type there
                // are, wherever they stand.
                if (intPosicion > 0) {
                    // The count is tested first, so a return with fewer records fails the
                    // condition and item is not asked for a place beyond the end.
                    booCumple = intPosicion <= p_Registros.count() && tipo(p_Registros.item(intPosicion)) == strTipo;
                } else {
                    qint32 lngCuenta = 0;
                    for (const QString &strRegistro : p_Registros)
                        if (tipo(strRegistro) == strTipo)
                            ++lngCuenta;
                    // The number has to match exactly: where one record is asked for, none and two
                    // are both refused.
                    booCumple = lngCuenta == intNumero;
                }
                if (!booCumple) {
                    // The general "148" text comes first, then the condition's own, which says
                    // which rule was broken.
                    booCorrecto = false;
                    Registrar(p_colErrores, QStringLiteral("148"), QStringLiteral("GRV"),
                              strMensaje(QStringLiteral("148"), QStringLiteral("GRV")) + c.item(4).asString(),
                              p_strReferencia);
                }
            }))
            booCorrecto = false;
    }
    return booCorrecto;
}

bool clsMI847::booComprobarCondicionesRegistros(const ListaRegistros &p_Registros, ListaErrores &p_colErrores,
                                                const QString &p_strReferencia)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Comprobar condiciones registros"), [&] {
        // Two rules hold for a return: its first record is an "R01", and it has exactly one "R05",
        // at any place.
        qv::Collection colCondiciones;
        bool booAnadidas = booAnadirCondicion(QStringLiteral("R01"), 1, 1,
                                              strMensaje(QStringLiteral("051"), QStringLiteral("GRV")), colCondiciones);
        if (booAnadidas)
            booAnadidas = booAnadirCondicion(QStringLiteral("R05"), 0, 1,
                                             strMensaje(QStringLiteral("147"), QStringLiteral("GRV")), colCondiciones);
        // Checked even if a condition could not be added, so what the others find is still
        // reported; the answer is false in that case all the same.
        const bool booCumplidas = booComprobarCondiciones(p_Registros, colCondiciones, p_strReferencia, p_colErrores);
        booCorrecto = booAnadidas && booCumplidas;
    });
    return booCorrecto;
}

// The load.

namespace {

// The type as written in the data file, and the number of characters its value should have,
// counted before any conversion.
struct TipoPartida
{
    const char *tipo;
    int longitud;
};
// Every box type the data file may carry, its value's length; a length
// that differs is a warning.
constexpr TipoPartida kTiposPartida[] = {{"P00IM", 16}, {"P00N0", 15}, {"P00P2", 6}, {"P00P3", 7},  {"P00D2", 14},
                                         {"P00D3", 15}, {"P00MR", 1},  {"P00EP", 7}, {"P00TX", 40}, {"P00FE", 10}};

QString conDosCifras(const QString &p_strPartida)
{
    // Box "7" gives "07" and box "123" stays "123"; a text with no leading number gives "00", as
    // Val makes it zero.
    return qv::vb::Format(qv::Variant(qv::vb::roundToLong(qv::vb::Val(p_strPartida))), QStringLiteral("00"));
}

} // namespace

QString clsMI847::strConvertirValorFIC(const QString &p_strTipo, const QString &p_strValor)
{
    // Only amounts change. Values of the other types go on exactly as they came.
    if (qv::trimmedUpper(p_strTipo) != u"P00IM")
        return p_strValor;
    // The cents are the last two characters: a shorter amount is the
    // hundredths it holds, so it takes its zeros first (5 gives 0.05).
    QString strSigno;
    // The sign is taken off first, so the zeros go between it and the digits: "-5" becomes
    // "-0.05", where padding the whole text would give "0-5".
    QString strCifras = p_strValor;
    if (strCifras.startsWith(u'+') || strCifras.startsWith(u'-')) {
        strSigno = strCifras.left(1);
        strCifras = strCifras.mid(1);
    }
    // Three characters at least, so that one is left before the point. An empty amount becomes
    // "000" and so "0.00".
    if (strCifras.size() < 3)
        strCifras = strCifras.rightJustified(3, u'0');
    // "+000000000012345" becomes "+0000000000123.45": everything but the last two digits, the
    // point, then those two.
    return strSigno + strCifras.left(strCifras.size() - 2) + u'.' + strCifras.right(2);
}

bool clsMI847::booAsignarFIC_MEM(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strValor,
                                 colObjetosMEM &p_colValores)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Asignar FIC_MEM"), [&] {
        // The type the value has in memory picks the conversion, not the type written in the file.
        // A type other than these four shows a box and answers false, which stops the load.
        const QString strTipo = clsGestorObjetos->strTipoMemoria(p_strObjeto, p_strPropiedad);
        qv::Variant valor;
        if (strTipo == u"CUR")
            valor = fc::curFIC_MEM(p_strValor);
        else if (strTipo == u"STR")
            valor = fc::strFIC_MEM(p_strValor);
        else if (strTipo == u"LNG")
            valor = fc::lngFIC_MEM(p_strValor);
        else if (strTipo == u"BOO")
            valor = fc::booFIC_MEM(p_strValor);
        else {
            qv::MsgBox(QStringLiteral("La propiedad '") + p_strPropiedad + QStringLiteral("' del objeto '") +
                           p_strObjeto + QStringLiteral("' tiene un tipo desconocido '") + strTipo +
                           QStringLiteral("'."),
                       qv::vbInformation, QStringLiteral("Asignar FIC_DEC"));
            return;
        }
        // The object must already be in p_colValores, since the result of item is used straight
        // away.
        clsGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, valor, *p_colValores.item(p_strObjeto));
        booCorrecto = true;
    });
    return booCorrecto;
}

bool clsMI847::booValidarLongitudPartidas(const QString &p_strValor, const QString &p_strTipo,
                                          const QString &p_strPartida, const QString &p_strReferencia,
                                          ListaErrores &p_colErrores)
{
    // False only when something throws. A wrong length is a warning, so it too ends in true and
    // the load goes on.
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Validar longitud Partidas"), [&] {
        const TipoPartida *tipo = nullptr;
        for (const TipoPartida &t : kTiposPartida)
            if (p_strTipo == QLatin1String(t.tipo))
                tipo = &t;
        // A box type of no layout has no length to check: its type check
        // refuses it.
        if (!tipo || p_strValor.size() == tipo->longitud) {
            booCorrecto = true;
            return;
        }
        // The text names the box, its type and the length expected: an amount of 15 characters in
        // box 07 ends in "07 (P00IM-16)".
        const QString strTexto = strMensaje(QStringLiteral("166"), QStringLiteral("AVI")) + u' ' + p_strPartida +
                                 QStringLiteral(" (") + p_strTipo + u'-' + QString::number(tipo->longitud) + u')';
        // Registered as "AVI" and not "GRV", so this entry does not by itself make the run a
        // failed one.
        Registrar(p_colErrores, QStringLiteral("166"), QStringLiteral("AVI"), strTexto, p_strReferencia);
        booCorrecto = true;
    });
    return booCorrecto;
}

bool clsMI847::booValidarTipoPartidas(const QString &p_strTipo, const QString &p_strPartida,
                                      const QString &p_strTipoEsperado, QStringList &p_colTextos)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Validar Tipo Partidas"), [&] {
        if (p_strTipo == p_strTipoEsperado) {
            booCorrecto = true;
            return;
        }
        // The text is only collected here. booCargarDeclaracion registers it once the load has
        // ended, with the "148" message in front.
        p_colTextos << strMensaje(QStringLiteral("160"), QStringLiteral("GRV")) + conDosCifras(p_strPartida) + u' ' +
                           p_strTipo;
    });
    return booCorrecto;
}

bool clsMI847::booValidarTopesImportes(const QString &p_strObjeto, const QString &p_strPropiedad,
                                       const QString &p_strPartida, const QString &p_strValor, const QString &p_strTipo,
                                       QStringList &p_colTextos)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Validar Topes Importes"), [&] {
        // Limits apply to amounts alone; the other types pass unchecked.
        if (qv::trimmedUpper(p_strTipo) != u"P00IM") {
            booCorrecto = true;
            return;
        }
        const qint32 lngNumero = clsGestorObjetos->lngNumero(p_strObjeto, p_strPropiedad);
        // Below 2 there is no room for the two decimals. Above 16 the limit no longer fits: 17
        // would need about 10^19 ticks, more than a 64-bit integer holds. The exception is caught
        // by the trap around it, so the answer is false with no text added.
        if (lngNumero < 2 || lngNumero > 16)
            throw qv::VbError::overflow();
        // Builds the largest amount with that many digits, two of them decimals. For 5 the loop
        // gives 1,000, and the limit is 999 units and 9,900 ticks, which is 999.99; for 2 it is
        // 0.99.
        qint64 lngNueves = 1;
        for (qint32 i = 0; i < lngNumero - 2; ++i)
            lngNueves *= 10;
        const Currency curLimite = Currency::fromTicks((lngNueves - 1) * Currency::kScale + 9900);
        Currency curImporte = fc::curFIC_MEM(p_strValor);
        // Compared by size without the sign, so -1000.00 is over a limit of 999.99 just as 1000.00
        // is.
        if (curImporte < Currency())
            curImporte = -curImporte;
        // An amount equal to the limit is accepted.
        if (curImporte > curLimite) {
            p_colTextos << strMensaje(QStringLiteral("157"), QStringLiteral("GRV")) + conDosCifras(p_strPartida);
            return;
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

bool clsMI847::booCargarDeclaracion(ListaRegistros &p_Registros, colObjetosMEM &p_colValores,
                                    ListaErrores &p_colErrores, const QString &p_strReferencia)
{
    QStringList colTextos;
    // booParar ends the load at once. booImportes only remembers an amount over its limit, so the
    // load goes on and the later ones are listed too; booPartidas goes with a stop at a box that
    // was refused.
    bool booParar = false, booPartidas = false, booImportes = false;
    while (!p_Registros.isEmpty() && !booParar) {
        if (!qv::trap(QStringLiteral("Cargar Declaración"), [&] {
                // Taken as a copy, and always from the front, since each record is removed after
                // its turn. Places count from 1.
                const QString strRegistro = p_Registros.item(1);
                const QString strTipo = clsProcesadorFicheros->strFTO_ExtraerCampo(
                    strRegistro, QStringLiteral("TIPO_REG"), QString(), 0, QString());
                // An "R" record is mapped by its format into object, property and value, each
                // assigned in turn. A "P" record holds a single box, whose target is looked up by
                // number. Records of other letters are passed over.
                if (strTipo.startsWith(u'R')) {
                    qv::Collection colTernas;
                    clsProcesadorFicheros->booFTO_MAP(strRegistro, colTernas);
                    for (const qv::Variant &v : std::as_const(colTernas)) {
                        if (booParar)
                            break;
                        const qv::Collection &t = v.asCollection();
                        if (!booAsignarFIC_MEM(t.item(QStringLiteral("OBJETO")).toString(),
                                               t.item(QStringLiteral("PROPIEDAD")).toString(),
                                               t.item(QStringLiteral("VALOR")).toString(), p_colValores))
                            booParar = true;
                    }
                } else if (strTipo.startsWith(u'P')) {
                    qv::Collection colCampos;
                    clsProcesadorFicheros->booFTO_COL(strRegistro, colCampos);
                    // A short record gives empty texts here instead of asking for fields it does
                    // not have.
                    const QString strTipoPartida = colCampos.count() >= 1 ? colCampos.item(1).toString() : QString();
                    const QString strPartida = colCampos.count() >= 2 ? colCampos.item(2).toString() : QString();
                    QString strValor;
                    // From the third field on, everything belongs to the value: a "+" followed by
                    // a field of 15 digits is joined into one text of 16 characters, the length an
                    // amount should have.
                    for (qsizetype i = 3; i <= colCampos.count(); ++i)
                        strValor += colCampos.item(i).toString();
                    QString strObjeto, strPropiedad;
                    const qint32 lngPartida = qv::vb::roundToLong(qv::vb::Val(strPartida));
                    // A box number with no place in the model is registered at once and stops the
                    // load, as there is no object to put its value in.
                    if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(lngPartida, strObjeto, strPropiedad)) {
                        Registrar(p_colErrores, QStringLiteral("158"), QStringLiteral("GRV"),
                                  strMensaje(QStringLiteral("148"), QStringLiteral("GRV")) +
                                      strMensaje(QStringLiteral("158"), QStringLiteral("GRV")) +
                                      qv::vb::Format(qv::Variant(lngPartida), QStringLiteral("00")),
                                  p_strReferencia);
                        booParar = true;
                    } else {
                        const QString strTipoEsperado =
                            qv::vb::Trim(clsGestorObjetos->strTipoExterno(strObjeto, strPropiedad));
                        // Measures the value as it was in the file. It has to come before the
                        // conversion, whose decimal point would make an amount of 16 characters
                        // one of 17.
                        if (!booValidarLongitudPartidas(strValor, strTipoPartida, strPartida, p_strReferencia,
                                                        p_colErrores)) {
                            booPartidas = true;
                            booParar = true;
                        }
                        const QString strConvertido = strConvertirValorFIC(strTipoPartida, strValor);
                        // Checked even when the length check has just failed, so the text of a
                        // wrong type is collected as well.
                        if (!booValidarTipoPartidas(strTipoPartida, strPartida, strTipoEsperado, colTextos)) {
                            booPartidas = true;
                            booParar = true;
                        }
                        if (!booParar) {
                            // An amount over its limit is still assigned. That does no harm to the
                            // outcome, because booImportes makes the whole load fail in the end.
                            if (!booValidarTopesImportes(strObjeto, strPropiedad, strPartida, strConvertido,
                                                         strTipoPartida, colTextos))
                                booImportes = true;
                            if (!booAsignarFIC_MEM(strObjeto, strPropiedad, strConvertido, p_colValores))
                                booParar = true;
                        }
                    }
                }
            }))
            booParar = true;
        // Done even after an exception, so the loop moves forward at every turn. Once the load
        // stops, the records behind this one stay in the list.
        if (!p_Registros.isEmpty())
            p_Registros.remove(1);
    }
    // The collected texts become "GRV" entries here, together and in the order met. A load stopped
    // for another reason, with neither flag set, skips this block.
    if (booImportes || booPartidas) {
        qv::trap(QStringLiteral("Cargar Declaración"), [&] {
            for (const QString &strTexto : std::as_const(colTextos))
                Registrar(p_colErrores, QStringLiteral("148"), QStringLiteral("GRV"),
                          strMensaje(QStringLiteral("148"), QStringLiteral("GRV")) + u' ' + strTexto, p_strReferencia);
        });
        // Turns an amount over its limit, which did not stop the loop, into a failed load.
        booParar = true;
    }
    return !booParar;
}

} // namespace qvm84706
