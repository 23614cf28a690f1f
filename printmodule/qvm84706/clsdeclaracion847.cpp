/*
 * Checks a tax declaration held as a set of named objects and turns that set into the keyed values
 * from which its record and its printed form are made. Validation runs the declarant's rules and
 * then the declaration's; each rule reads through a Regla, which files findings in a shared error
 * list and remembers whether one was serious. For the record there are two routes:
 * booObtenerMAC_FIC fills a collection of values keyed by counter, while planRegistro works out
 * once where each value comes from and booRegistroDirecto then builds records straight from the
 * objects. The direct route has to give what the collection route gives, so a change to one needs
 * the same change in the other. Nearly every step runs inside a trap, and the value a flag holds
 * before its trap decides what an error there means.
 */
#include "printmodule/qvm84706/clsdeclaracion847.h"

#include "common/funcconversionycolecciones.h"
#include "common/registrobas.h"
#include "data/gesodao/clsdefinicionobjeto.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/clsformato.h"
#include "printmodule/qvm84706/objetos.h"
#include "services/gesmidao/clsgestormensajes.h"
#include "services/gesmidao/clsgestorparametros.h"
#include "validation/orvix40/clsvalbanco.h"
#include "validation/orvix40/clsvalfecha.h"
#include "validation/orvix40/clsvalnif.h"

#include <array>
#include <tuple>

namespace qvm84706 {

namespace fc = FuncConversionYColecciones;
using qv::Currency;

namespace {

// Builds the key under which a counter's value lies in the collections: counter 12 gives "K_12".
QString clave(qint32 p_lngContador)
{
    return QStringLiteral("K_") + QString::number(p_lngContador);
}

} // namespace

// One rule's run: the object set, the error list, the reference of its
// findings and whether a finding was serious.
struct clsDeclaracion847::Regla
{
    clsDeclaracion847 &modelo;
    gesodao::clsgestorObjetos &objetos;
    colObjetosMEM &declaracion;
    ListaErrores &errores;
    QString strReferencia;
    // Set only by findings of type GRV; a rule's result is read from it, so rules that share a
    // Regla have to save and restore it.
    bool booFallo = false;

    // Dereferences the item without a test, so the object must already be in the set. The
    // reference is writable although the method is const, which booValidarFechaLugar uses to blank
    // fields.
    gesodao::ObjetoMEM &objeto(const QString &p_strObjeto) const { return *declaracion.item(p_strObjeto); }
    template <class T> T leer(const QString &p_strObjeto, const QString &p_strPropiedad) const
    {
        // Value-initialised, so a property that leaves it unwritten reads as zero, false or empty.
        T valor{};
        objetos.RecuperarValor(p_strObjeto, p_strPropiedad, valor, objeto(p_strObjeto));
        return valor;
    }
    QString texto(const QString &p_strObjeto, const QString &p_strPropiedad) const
    {
        return leer<QString>(p_strObjeto, p_strPropiedad);
    }
    // Has to run before the first registrar of a rule, or its findings carry an empty reference.
    void leerReferencia() { strReferencia = texto(kOtros, QStringLiteral("IMP_REFERENCIA")); }
    // A finding: the message of the code and type in the run's language,
    // the detail after it.
    void registrar(const QString &p_strCodigo, const QString &p_strTipo, const QString &p_strDetalle = QString())
    {
        // Only GRV makes the rule fail; a notice of type AVI is listed but leaves the result
        // alone.
        if (p_strTipo == u"GRV")
            booFallo = true;
        // The detail is joined with no separator, so a caller that wants one puts it in, as
        // booValidarImportes does with its leading point.
        const QString strTexto = modelo.strMensaje(p_strCodigo, p_strTipo) + p_strDetalle;
        modelo.clsGestorErrores->booActualizarColeccionErrores(modelo.intNumeroDeclaracionProceso, p_strCodigo,
                                                               p_strTipo, strTexto, strReferencia, errores);
    }
};

QString clsDeclaracion847::strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const
{
    return clsGestorMensajes->strMensaje(p_strCodigo, p_strTipo,
                                         clsGestorParametros->strParametro(QStringLiteral("IDIOMA")));
}

// Whatever non-empty text the parameter holds counts as yes, even "0".
bool clsDeclaracion847::booInternet() const
{
    return !clsGestorParametros->strParametro(QStringLiteral("F_INTERNET")).isEmpty();
}

// The object set and its data collections.

bool clsDeclaracion847::booAgregarObjeto(gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                                         colObjetosMEM &p_Declaracion)
{
    // Becomes true only after the add, so an error raised while the object is made or added leaves
    // false.
    bool booResultado = false;
    qv::trap(QStringLiteral("Agregar Objeto"), [&] {
        const QString strNombre = qv::trimmedUpper(p_strObjeto);
        auto objeto = qv::newCollection();
        if (p_GestorObjetos.booCrearObjeto(strNombre, *objeto)) {
            p_Declaracion.add(objeto, strNombre);
            booResultado = true;
        }
    });
    return booResultado;
}

// Stops at the first object that can't be made; those added before it stay in the set, so after
// false the set may be partly filled.
bool clsDeclaracion847::booNuevo(gesodao::clsgestorObjetos &p_GestorObjetos, colObjetosMEM &p_Declaracion)
{
    for (const QString &o : {kDeclarante, kDec847, kOtros, kXmlimp})
        if (!booAgregarObjeto(p_GestorObjetos, o, p_Declaracion))
            return false;
    return true;
}

// Fills the collection object by object and then adds the box table under TABLA_PARTIDAS. After a
// failure the collection may hold part of the values, so it is of use only when true comes back.
// The order of the steps settles the order of the items, and planRegistro depends on it too.
bool clsDeclaracion847::booObtenerMAC_FIC(gesodao::clsgestorObjetos &p_GestorObjetos,
                                          const colObjetosMEM &p_ValoresDeclaracion, qv::Collection &p_MAC_FIC,
                                          const QSet<qint32> *p_Contadores)
{
    bool booCorrecto = true;
    const QString strTitulo = QStringLiteral("Obtener MAC FIC");
    // Runs a step only while all before it went well; an error raised in a step counts the same as
    // a step that returns false.
    auto paso = [&](auto &&p_Paso) {
        if (booCorrecto && !qv::trap(strTitulo, [&] { booCorrecto = p_Paso(); }))
            booCorrecto = false;
    };
    p_MAC_FIC.clear();
    for (const QString &o : {kDeclarante, kDec847, kOtros})
        paso([&] {
            return p_GestorObjetos.booObtenerMAC_FIC(*p_ValoresDeclaracion.item(o), o, p_MAC_FIC, false, p_Contadores);
        });
    // The result's points go; the item moves behind the others of OTROS.
    qv::trap(strTitulo, [&] {
        // Turns "1.234,56" into "1234,56". With a set of counters given, the result may not have
        // been asked for, hence the test for its key. This has to come before the XMLIMP step, so
        // that a value added by XMLIMP keeps its points. The outcome of this trap is not looked
        // at: an error here does not make the method fail.
        QString strClave;
        if (p_GestorObjetos.booContador(kOtros, QStringLiteral("PDF_RESULTADO"), *p_ValoresDeclaracion.item(kOtros),
                                        strClave) &&
            (!p_Contadores || p_MAC_FIC.contains(strClave))) {
            QString strTexto = p_MAC_FIC.item(strClave).toString();
            strTexto.remove(u'.');
            p_MAC_FIC.remove(strClave);
            p_MAC_FIC.add(strTexto, strClave);
        }
    });
    paso([&] {
        return p_GestorObjetos.booObtenerMAC_FIC(*p_ValoresDeclaracion.item(kXmlimp), kXmlimp, p_MAC_FIC, false,
                                                 p_Contadores);
    });
    // One table gathers the boxes of all four objects, in object order; it joins the collection
    // only if every step before went well.
    auto tabla = qv::newCollection();
    for (const QString &o : {kDeclarante, kDec847, kOtros, kXmlimp})
        paso([&] { return p_GestorObjetos.booObtenerTablaPartidas(*p_ValoresDeclaracion.item(o), o, *tabla, false); });
    paso([&] {
        p_MAC_FIC.add(tabla, QStringLiteral("TABLA_PARTIDAS"));
        return true;
    });
    return booCorrecto;
}

namespace {

// The position in this array is the object number used throughout the plan: 0 to 3, with OTROS at
// 2 and XMLIMP at 3. planRegistro has both written in as numbers, so a new order here means
// changing them there.
const std::array<QString, 4> &objetosPorOrden()
{
    static const std::array<QString, 4> o{kDeclarante, kDec847, kOtros, kXmlimp};
    return o;
}

} // namespace

// What planRegistro finds out once and booRegistroDirecto uses for each record: which property
// feeds which field, and which properties make up the rows of the box table.
struct clsDeclaracion847::PlanRegistro
{
    // What it was made for: another format or definition met means it no
    // longer holds.
    std::shared_ptr<const gesficdao::ClsFormato> formato;
    // Owned and not just pointed at: validity is tested by comparing addresses, and holding the
    // definitions keeps a new one from turning up at an old address.
    std::array<std::shared_ptr<const gesodao::clsDefinicionObjeto>, 4> definiciones;
    // A property read: its object (by order) and index, where it stood last.
    struct Fuente
    {
        size_t objeto = 0;
        qint16 indice = 0;
        // Set for the result's value alone, whose points are taken out after reading.
        bool sinPuntos = false;
        // Mutable because booRegistroDirecto takes the plan as const and yet passes this position
        // on for the next read to start from. One plan should therefore not serve two threads at
        // once.
        mutable qsizetype visto = 0;
    };
    // The values the fields with a counter take, each once.
    std::vector<Fuente> fuentes;
    // The box table's candidates, in its order, with their box numbers.
    std::vector<Fuente> partidas;
    // Runs parallel to partidas, index by index. The rows point into these texts, so the plan has
    // to outlive the building of the record.
    std::vector<QString> textosPartida;
    // Per element: the value a field takes (-1: none asked); per field of a
    // group, 0 for the box number, 1 for its value.
    struct Elemento
    {
        qsizetype fuente = -1;
        std::vector<int> columnas;
    };
    // Runs parallel to the format's colCampos, one entry for each element, because the record
    // builder asks by element index.
    std::vector<Elemento> elementos;
};

// Returns null as soon as something can't be matched exactly: no format, a definition that is
// missing or gives no direct entries, a counter or box number met twice, a field whose counter has
// no source, or a group or column other than those of the box table. Null means that no direct
// route exists for this format and these counters, not that the declaration is wrong.
std::shared_ptr<const clsDeclaracion847::PlanRegistro>
clsDeclaracion847::planRegistro(gesodao::clsgestorObjetos &p_GestorObjetos,
                                std::shared_ptr<const gesficdao::ClsFormato> p_Formato,
                                const QSet<qint32> &p_Contadores)
{
    if (!p_Formato)
        return nullptr;
    auto plan = std::make_shared<PlanRegistro>();
    plan->formato = std::move(p_Formato);
    // The source of each counter; one taken twice fails the slow build.
    QHash<qint32, qsizetype> colPorContador;
    // Box numbers have to be unique across all four objects, not just within one.
    QSet<qint32> colPartidas;
    std::vector<gesodao::clsDefinicionObjeto::EntradaDirecta> entradas;
    for (size_t o = 0; o < 4; ++o) {
        auto def = p_GestorObjetos.definicionActual(objetosPorOrden()[o]);
        if (!def || !def->booEntradasMAC_FIC(p_Contadores, entradas))
            return nullptr;
        for (const auto &e : entradas) {
            if (colPorContador.contains(e.numero))
                return nullptr;
            // The size before the push is the index the source is about to get, so this line must
            // stay ahead of push_back.
            colPorContador.insert(e.numero, qsizetype(plan->fuentes.size()));
            plan->fuentes.push_back({o, e.indice});
        }
        if (!def->booEntradasTablaPartidas(entradas))
            return nullptr;
        for (const auto &e : entradas) {
            if (colPartidas.contains(e.numero))
                return nullptr;
            colPartidas.insert(e.numero);
            plan->partidas.push_back({o, e.indice});
            plan->textosPartida.push_back(e.texto);
        }
        plan->definiciones[o] = std::move(def);
    }
    // The result loses its points when its key is there before XMLIMP's.
    qint32 lngResultado = 0;
    // Index 2 is OTROS. A counter of 0 means the property has none, and then no value loses its
    // points.
    if (!plan->definiciones[2]->booContadorSinAvisos(QStringLiteral("PDF_RESULTADO"), lngResultado))
        return nullptr;
    if (lngResultado != 0)
        if (const auto i = colPorContador.constFind(lngResultado); i != colPorContador.cend())
            if (auto &f = plan->fuentes[size_t(*i)]; f.objeto < 3)
                f.sinPuntos = true;
    // The keys a group's row holds, and the group's own.
    qv::Collection colFila;
    // The order of these two adds gives the column codes: indexOf counts from 1, so PARTIDA
    // becomes 0 and VALOR 1 once one is taken off below. Asking a collection matches the names by
    // the same key rules as the rows of the other route.
    colFila.add(QString(), QStringLiteral("PARTIDA"));
    colFila.add(QString(), QStringLiteral("VALOR"));
    qv::Collection colTabla;
    colTabla.add(QString(), QStringLiteral("TABLA_PARTIDAS"));
    for (const gesficdao::ElementoFormato &e : plan->formato->colCampos()) {
        PlanRegistro::Elemento &elemento = plan->elementos.emplace_back();
        if (e.campo) {
            // A field with counter 0 takes no value from the declaration, so its source stays -1.
            if (const qint32 c = e.campo->lngContador(); c != 0) {
                const auto i = colPorContador.constFind(c);
                if (i == colPorContador.cend())
                    return nullptr;
                elemento.fuente = *i;
            }
        } else if (!e.tabla || !colTabla.contains(qv::vb::Trim(e.tabla->strNombre()))) {
            return nullptr;
        } else {
            for (const auto &c : e.tabla->campos()) {
                // A null column is given 0, the same as an unknown name, so both end the plan.
                const qsizetype i = c ? colFila.indexOf(c->strNombreCampo()) : 0;
                if (i == 0)
                    return nullptr;
                elemento.columnas.push_back(int(i - 1));
            }
        }
    }
    return plan;
}

// Returns false without touching p_strRegistro when the plan doesn't fit the format, the
// definitions or the objects, or when a value can't be read directly. From the last call on, the
// result is the builder's own.
bool clsDeclaracion847::booRegistroDirecto(const PlanRegistro &p_Plan, gesodao::clsgestorObjetos &p_GestorObjetos,
                                           const gesficdao::ClsFormato &p_Formato,
                                           const colObjetosMEM &p_ValoresDeclaracion, QString &p_strRegistro)
{
    // The very same format object is required; an equal copy does not do, because the plan goes by
    // element positions.
    if (&p_Formato != p_Plan.formato.get())
        return false;
    std::array<const gesodao::ObjetoMEM *, 4> objetos{};
    for (size_t o = 0; o < 4; ++o) {
        const QString &strObjeto = objetosPorOrden()[o];
        // A definition changed since the plan was made may have moved its properties, and the
        // stored indexes would then read others.
        if (p_GestorObjetos.definicionActual(strObjeto) != p_Plan.definiciones[o])
            return false;
        const gesodao::ObjetoMEMRef *objeto = p_ValoresDeclaracion.find(strObjeto);
        if (!objeto || !*objeto)
            return false;
        objetos[o] = objeto->get();
    }
    // Each source is read once, however many fields take it, and the strings have to live until
    // the builder returns, since it is handed pointers to them.
    std::vector<QString> colValores(p_Plan.fuentes.size());
    for (size_t i = 0; i < p_Plan.fuentes.size(); ++i) {
        const PlanRegistro::Fuente &f = p_Plan.fuentes[i];
        if (!p_Plan.definiciones[f.objeto]->booValorDirecto(f.indice, *objetos[f.objeto], false, colValores[i],
                                                            &f.visto))
            return false;
        if (f.sinPuntos)
            colValores[i].remove(u'.');
    }
    // The rows of the box table: the boxes with a value, in order.
    std::vector<std::pair<const QString *, QString>> colFilas;
    colFilas.reserve(p_Plan.partidas.size());
    for (size_t i = 0; i < p_Plan.partidas.size(); ++i) {
        const PlanRegistro::Fuente &f = p_Plan.partidas[i];
        QString strValor;
        if (!p_Plan.definiciones[f.objeto]->booValorDirecto(f.indice, *objetos[f.objeto], true, strValor, &f.visto))
            return false;
        // Empty boxes leave no gap: with boxes 1, 2 and 3 holding "5", "" and "7", row 1 is box 1
        // and row 2 is box 3.
        if (!strValor.isEmpty())
            colFilas.emplace_back(&p_Plan.textosPartida[i], std::move(strValor));
    }
    // The builder asks by element e, row f and column c. Row 0 stands for a field outside a group,
    // and rows of the box table count from 1. A null answer means that the table has no such row.
    return p_Plan.formato->booConstruirRegistroDado(
        p_strRegistro, [&](qsizetype e, qint32 f, qsizetype c) -> const QString * {
            const PlanRegistro::Elemento &elemento = p_Plan.elementos[size_t(e)];
            // Rests on the builder asking only for fields that have a counter, since for the
            // others the source is -1.
            if (f == 0)
                return &colValores[size_t(elemento.fuente)];
            if (size_t(f) > colFilas.size())
                return nullptr;
            const auto &fila = colFilas[size_t(f - 1)];
            return elemento.columnas[size_t(c)] == 0 ? fila.first : &fila.second;
        });
}

// Collects the print values of the four objects and then goes over the percentages of DEC847.
// p_booInternet comes from the caller and is not taken from the F_INTERNET parameter.
bool clsDeclaracion847::booObtenerMAC_IMP(gesodao::clsgestorObjetos &p_GestorObjetos,
                                          const colObjetosMEM &p_ValoresDeclaracion, qv::Collection &p_MAC_IMP,
                                          bool p_booInternet)
{
    bool booCorrecto = true;
    const QString strTitulo = QStringLiteral("Obtener MAC IMP");
    p_MAC_IMP.clear();
    for (const QString &o : {kDeclarante, kDec847, kOtros, kXmlimp})
        if (booCorrecto && !qv::trap(strTitulo, [&] {
                booCorrecto = p_GestorObjetos.booObtenerMAC_IMP(*p_ValoresDeclaracion.item(o), o, p_MAC_IMP, false,
                                                                QStringLiteral("C"));
            }))
            booCorrecto = false;
    // Runs even if the collecting above failed; the result stays false in that case.
    if (!qv::trap(strTitulo, [&] {
            registrobas::ListaNombres colPropiedades;
            p_GestorObjetos.ObtenerListaPropiedades(kDec847, colPropiedades);
            for (const QString &strPropiedad : std::as_const(colPropiedades)) {
                if (p_GestorObjetos.strTag(kDec847, strPropiedad) != u"%")
                    continue;
                const QString strClave = clave(p_GestorObjetos.lngContador(kDec847, strPropiedad));
                QString strTexto = p_MAC_IMP.item(strClave).toString();
                // An empty percentage stays empty, so no lone "%" gets printed.
                if (strTexto.isEmpty())
                    continue;
                if (!p_booInternet)
                    strTexto += u'%';
                // The value is replaced by removing and adding it, for Internet as well, so
                // percentages with a value end up behind the other items. Outside Internet "5,00"
                // becomes "5,00%".
                p_MAC_IMP.remove(strClave);
                p_MAC_IMP.add(strTexto, strClave);
            }
        }))
        booCorrecto = false;
    return booCorrecto;
}

// Validation.

bool clsDeclaracion847::booValidar(gesodao::clsgestorObjetos &p_GestorObjetos, colObjetosMEM &p_Declaracion,
                                   ListaErrores &p_colErrores)
{
    // Both parts run, each in its own trap, before the results are joined. Writing the two calls
    // with && would hide the declaration's findings whenever the declarant fails.
    bool booDeclarante = false, booDeclaracion = false;
    qv::trap(QStringLiteral("Validar"),
             [&] { booDeclarante = booValidarDeclarante(p_GestorObjetos, p_Declaracion, p_colErrores); });
    qv::trap(QStringLiteral("Validar"),
             [&] { booDeclaracion = booValidarDeclaracion(p_GestorObjetos, p_Declaracion, p_colErrores); });
    return booDeclarante && booDeclaracion;
}

// Files one finding 095 for each mandatory property without data, with its description in the
// run's language. It goes to the error list directly and not through a Regla, so callers have to
// use the returned value: no booFallo is set.
bool clsDeclaracion847::booValidarDatosObligatorios(gesodao::clsgestorObjetos &p_GestorObjetos,
                                                    const gesodao::ObjetoMEM &p_Valores, ListaErrores &p_colErrores,
                                                    const QString &p_strObjeto, const QString &p_strReferencia)
{
    const QString strTitulo = QStringLiteral("Validar Datos Obligatorios");
    bool booCorrecto = true;
    registrobas::ListaNombres colPropiedades;
    // Without the list of properties nothing can be tested, so the result is false with no finding
    // filed.
    if (!qv::trap(strTitulo, [&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, colPropiedades); }))
        return false;
    const QString strIdioma = clsGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    while (!colPropiedades.isEmpty()) {
        const QString strPropiedad = colPropiedades.item(1);
        colPropiedades.remove(1);
        // Starts as true so that a property whose test raises an error counts as missing.
        bool booFalta = true;
        qv::trap(strTitulo,
                 [&] { booFalta = p_GestorObjetos.booErrorDatoObligatorio(p_strObjeto, strPropiedad, p_Valores); });
        if (!booFalta)
            continue;
        // Set before the message is built, so the result stays false even if filing the finding
        // fails.
        booCorrecto = false;
        qv::trap(strTitulo, [&] {
            const QString strTexto = strMensaje(QStringLiteral("095"), QStringLiteral("GRV")) +
                                     p_GestorObjetos.strDescripcion(p_strObjeto, strPropiedad, strIdioma);
            clsGestorErrores->booActualizarColeccionErrores(intNumeroDeclaracionProceso, QStringLiteral("095"),
                                                            QStringLiteral("GRV"), strTexto, p_strReferencia,
                                                            p_colErrores);
        });
    }
    return booCorrecto;
}

bool clsDeclaracion847::booValidarDeclarante(gesodao::clsgestorObjetos &p_GestorObjetos, colObjetosMEM &p_Declaracion,
                                             ListaErrores &p_colErrores)
{
    Regla r{*this, p_GestorObjetos, p_Declaracion, p_colErrores, {}};
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Validar Declarante"), [&] {
        r.leerReferencia();
        // Missing mandatory data ends the check here; the rules below would only add findings
        // about blank values.
        if (!booValidarDatosObligatorios(p_GestorObjetos, r.objeto(kDeclarante), p_colErrores, kDeclarante,
                                         r.strReferencia))
            return;
        // Both rules run before their results are joined, so one call reports the faults of both.
        const bool booNif = booValidarNIFNombre(r);
        const bool booActividad = booValidarActividadPrincipal(r);
        booCorrecto = booNif && booActividad;
    });
    return booCorrecto;
}

// Counts the runs of characters between blanks and commas: "AA BB, CC" gives 3, since the blank
// after the comma closes no further word. Other characters, hyphens and tabs among them, belong to
// a word. The count stops at 32767, the most a qint16 holds.
qint16 clsDeclaracion847::intNumeroPalabras(const QString &p_strTexto)
{
    qint16 intPalabras = 0;
    bool booEnPalabra = false;
    for (const QChar c : p_strTexto) {
        if (c == u' ' || c == u',') {
            if (booEnPalabra && intPalabras < 32767)
                ++intPalabras;
            booEnPalabra = false;
        } else {
            booEnPalabra = true;
        }
    }
    // The last word has no separator after it and is counted here.
    if (booEnPalabra && intPalabras < 32767)
        ++intPalabras;
    return intPalabras;
}

// Checks the tax number first and then, for a natural person, the number of words in the name.
// Both tests run, so one declarant can get 010 along with 012 or 013.
bool clsDeclaracion847::booValidarNIFNombre(Regla &r)
{
    bool booCorrecto = false;
    if (!qv::trap(QStringLiteral("Validar Declarante"), [&] {
            r.leerReferencia();
            const QString strNif = r.texto(kDeclarante, QStringLiteral("NIF"));
            orvix40::clsValNIF nif;
            nif.setStrValor(strNif);
            // A legal person passes only as a community of property or an association; a natural
            // person passes with any correct number.
            const bool booAceptado =
                nif.booVal_Correcto() &&
                (nif.booPF() || (nif.booPJ() && (nif.booPJComunidadDeBienes() || nif.booPJAsociacion())));
            if (!booAceptado)
                r.registrar(QStringLiteral("010"), QStringLiteral("GRV"), strNif);
            if (nif.booPF()) {
                const qint16 intPalabras = intNumeroPalabras(r.texto(kDeclarante, QStringLiteral("NOMBRE")));
                // The three kinds of foreigner need two words in the name, other natural persons
                // three: "AA BB" passes for the first and gives 012 for the second.
                if (nif.booPFExtranjeroConNie() || nif.booPFExtranjeroConNieNoResidente() ||
                    nif.booPFExtranjeroSinNie()) {
                    if (intPalabras < 2)
                        r.registrar(QStringLiteral("013"), QStringLiteral("GRV"));
                } else if (intPalabras < 3) {
                    r.registrar(QStringLiteral("012"), QStringLiteral("GRV"));
                }
            }
            booCorrecto = true;
        }))
        return false;
    return booCorrecto && !r.booFallo;
}

// The first digit of EPIGRAFE has to be 1, 2 or 3: 6531 gives finding 154 with "6" as its detail.
// 0 means that no heading was entered, and passes.
bool clsDeclaracion847::booValidarActividadPrincipal(Regla &r)
{
    // The Regla is shared with the rule run before. Its flag is put aside so that this result
    // speaks only of this rule, and is merged back at the end so that no failure gets lost.
    const bool booAntes = r.booFallo;
    r.booFallo = false;
    bool booCorrecto = qv::trap(QStringLiteral("Validar Actividad Principal"), [&] {
        r.leerReferencia();
        const qint32 lngEpigrafe = r.leer<qint32>(kDeclarante, QStringLiteral("EPIGRAFE"));
        if (lngEpigrafe == 0)
            return;
        const QChar c = QString::number(lngEpigrafe).at(0);
        if (c != u'1' && c != u'2' && c != u'3')
            r.registrar(QStringLiteral("154"), QStringLiteral("GRV"), QString(c));
    });
    booCorrecto = booCorrecto && !r.booFallo;
    r.booFallo = r.booFallo || booAntes;
    return booCorrecto;
}

// Each part is set in a trap of its own, so a part that is refused does not keep the others from
// being set; the verdict is left to booValidar, and an error there counts as false.
bool clsDeclaracion847::booCuentaBancariaCorrecta(const QString &p_strEntidad, const QString &p_strSucursal,
                                                  const QString &p_strDC, const QString &p_strCuenta)
{
    orvix40::clsValBanco banco;
    qv::trapSilently([&] { banco.setStrEntidad(p_strEntidad); });
    qv::trapSilently([&] { banco.setStrSucursal(p_strSucursal); });
    qv::trapSilently([&] { banco.setStrDC(p_strDC); });
    qv::trapSilently([&] { banco.setStrCuenta(p_strCuenta); });
    return qv::resultOrFalse([&] { return banco.booValidar(); });
}

bool clsDeclaracion847::booValidarDomiciliacionBancaria(Regla &r)
{
    const bool booAntes = r.booFallo;
    r.booFallo = false;
    bool booCorrecto = qv::trap(QStringLiteral("Validar Datos Domiciliación Bancaria"), [&] {
        r.leerReferencia();
        const QString e = r.texto(kDeclarante, QStringLiteral("ENTIDAD"));
        const QString s = r.texto(kDeclarante, QStringLiteral("SUCURSAL"));
        const QString d = r.texto(kDeclarante, QStringLiteral("DC"));
        const QString c = r.texto(kDeclarante, QStringLiteral("CUENTA"));
        // The sum only tells whether an account was entered: blanks or zeros in all four parts
        // give 0 and pass untested, while a single part with a value brings on the full check.
        const Currency curSuma =
            Currency::fromDouble(qv::vb::Val(e) + qv::vb::Val(s) + qv::vb::Val(d) + qv::vb::Val(c));
        if (curSuma.isZero())
            return;
        if (!booCuentaBancariaCorrecta(e, s, d, c))
            r.registrar(QStringLiteral("025"), QStringLiteral("GRV"));
    });
    booCorrecto = booCorrecto && !r.booFallo;
    r.booFallo = r.booFallo || booAntes;
    return booCorrecto;
}

bool clsDeclaracion847::booValidarDeclaracion(gesodao::clsgestorObjetos &p_GestorObjetos, colObjetosMEM &p_Declaracion,
                                              ListaErrores &p_colErrores)
{
    Regla r{*this, p_GestorObjetos, p_Declaracion, p_colErrores, {}};
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Validar Declaración"), [&] {
        r.leerReferencia();
        if (!booValidarDatosObligatorios(p_GestorObjetos, r.objeto(kDec847), p_colErrores, kDec847, r.strReferencia))
            return;
        bool booTodas = true;
        // The order of this list is the order of the findings. A new rule goes in here with the
        // same signature.
        for (bool (clsDeclaracion847::*regla)(Regla &) :
             {&clsDeclaracion847::booValidarEjercicioModeloPeriodo, &clsDeclaracion847::booValidarDomiciliacionBancaria,
              &clsDeclaracion847::booValidarFechaLugar, &clsDeclaracion847::booValidarPorcentajes,
              &clsDeclaracion847::booValidarImportes, &clsDeclaracion847::booValidarAplazamientoDeuda}) {
            // Every rule gets a new Regla, so a serious finding of one can't make the next one
            // fail. The reference starts empty again, which is why each rule reads it for itself.
            Regla propia{*this, p_GestorObjetos, p_Declaracion, p_colErrores, {}};
            bool booRegla = false;
            qv::trap(QStringLiteral("Validar Declaración"), [&] { booRegla = (this->*regla)(propia); });
            // The rule has already run when the results are joined, so a failure does not stop the
            // rules after it.
            booTodas = booTodas && booRegla;
        }
        booCorrecto = booTodas;
    });
    return booCorrecto;
}

bool clsDeclaracion847::booValidarEjercicioModeloPeriodo(Regla &r)
{
    const bool booSinFallo = qv::trap(QStringLiteral("Validar Ejercicio Modelo Periodo"), [&] {
        r.leerReferencia();
        if (r.texto(kDec847, QStringLiteral("MODELO")) != u"847")
            r.registrar(QStringLiteral("005"), QStringLiteral("GRV"));
        // Read as a number, so "3" and "03" are the same period.
        const double dblPeriodo = qv::vb::Val(r.texto(kDec847, QStringLiteral("PERIODO")));
        if (dblPeriodo != 1 && dblPeriodo != 2 && dblPeriodo != 3 && dblPeriodo != 4)
            r.registrar(QStringLiteral("006"), QStringLiteral("GRV"));
        const qint32 lngEjercicio = r.leer<qint32>(kDec847, QStringLiteral("EJERCICIO"));
        for (const char *strAnio : {"GP1_ANIO", "GP3_ANIO"}) {
            const qint32 lngAnio = r.leer<qint32>(kDec847, QString::fromLatin1(strAnio));
            // A year that is given has to lie two before the fiscal year: 2004 for 2006. Zero and
            // negative years are not tested. The subtraction is done in 64 bits so that it can't
            // overflow, and each wrong year files its own 121.
            if (lngAnio > 0 && qint64(lngAnio) != qint64(lngEjercicio) - 2)
                r.registrar(QStringLiteral("121"), QStringLiteral("GRV"));
        }
    });
    return booSinFallo && !r.booFallo;
}

// Files notices only, so the result is false just when an error was raised. It also changes the
// declaration: it can blank the day, month, year and place.
bool clsDeclaracion847::booValidarFechaLugar(Regla &r)
{
    return qv::trap(QStringLiteral("Validar Datos Domiciliación Bancaria"), [&] {
        r.leerReferencia();
        gesodao::ObjetoMEM &dec = r.objeto(kDec847);
        const QStringList propiedades = {QStringLiteral("DIA"), QStringLiteral("MES"), QStringLiteral("ANYO"),
                                         QStringLiteral("LOCALIDAD")};
        // The values are copied before any blanking, so the date test further down still works on
        // what was entered.
        QStringList valores;
        for (const QString &p : propiedades)
            valores << r.texto(kDec847, p);
        // Blanks the four fields together, so no partial date or place is left behind.
        auto vaciar = [&] {
            for (const QString &p : propiedades)
                r.objetos.AsignarValor(kDec847, p, QString(), dec);
        };
        bool booIncompleto = false;
        for (const QString &v : valores)
            if (qv::vb::Trim(v).isEmpty())
                booIncompleto = true;
        if (booIncompleto)
            vaciar();
        // Pads to the width of the date format: "5" with "00" gives "05". Text that is not a
        // number goes on unchanged, for the date check to judge.
        auto conCeros = [](const QString &p_strTexto, const QString &p_strPatron) {
            return qv::vb::IsNumeric(qv::Variant(p_strTexto)) ? qv::vb::Format(qv::Variant(p_strTexto), p_strPatron)
                                                              : p_strTexto;
        };
        orvix40::clsValFecha fecha;
        // Stays false if setting or testing the date raises an error, which is then noted like an
        // invalid date.
        bool booValida = false;
        qv::trapSilently([&] {
            fecha.setFormato(orvix40::tipffDDMMAAAA);
            fecha.setStrValor(conCeros(valores[0], QStringLiteral("00")) + QStringLiteral("01") +
                              conCeros(valores[2], QStringLiteral("0000")));
            booValida = fecha.booVal_Correcto();
        });
        if (!booValida) {
            r.registrar(QStringLiteral("028"), QStringLiteral("AVI"));
            vaciar();
        }
        // Comes after the date notice, so a declaration with a blank day can get 028 and then 026.
        if (booIncompleto)
            r.registrar(QStringLiteral("026"), QStringLiteral("AVI"));
    });
}

// Appends the percentages in the order 1, 2, 4, 5, 7, 8; kMinimos and the rows in
// booValidarImportes go by these positions, not by the GP numbers. An error part way leaves a
// shorter list and gives false.
bool clsDeclaracion847::booObtenerValoresPorcentajes(QList<Currency> &p_colPorcentajes, Regla &r)
{
    return qv::trap(QStringLiteral("Obtener Valores Porcentajes"), [&] {
        for (int n : {1, 2, 4, 5, 7, 8})
            p_colPorcentajes.append(r.leer<Currency>(kDec847, QStringLiteral("GP%1_PORCENTAJE").arg(n)));
    });
}

bool clsDeclaracion847::booValidarPorcentajes(Regla &r)
{
    // Lower limits by position: 5, 20, 5, 2, 0.5 and 0.25 per cent, the last two written in
    // ten-thousandths. A value equal to its limit passes, as does 100.
    static const Currency kMinimos[] = {Currency::fromUnits(5), Currency::fromUnits(20),   Currency::fromUnits(5),
                                        Currency::fromUnits(2), Currency::fromTicks(5000), Currency::fromTicks(2500)};
    const bool booSinFallo = qv::trap(QStringLiteral("Validar Porcentajes"), [&] {
        r.leerReferencia();
        QList<Currency> colPorcentajes;
        const bool booLeidos = booObtenerValoresPorcentajes(colPorcentajes, r);
        // Percentages that could not be read fail the rule like ones out of range, with the one
        // finding 122 for all six.
        bool booFalla = !booLeidos;
        for (int i = 0; i < 6 && !booFalla; ++i) {
            if (i >= colPorcentajes.size() || colPorcentajes[i] < kMinimos[i] ||
                colPorcentajes[i] > Currency::fromUnits(100))
                booFalla = true;
        }
        if (booFalla)
            r.registrar(QStringLiteral("122"), QStringLiteral("GRV"));
    });
    return booSinFallo && !r.booFallo;
}

// Deferral or debt is refused only when F_INTERNET is set; in other runs both are read but lead to
// no finding.
bool clsDeclaracion847::booValidarAplazamientoDeuda(Regla &r)
{
    const bool booSinFallo = qv::trap(QStringLiteral("Validar Datos Domiciliación Bancaria"), [&] {
        const bool booFiling = booInternet();
        r.leerReferencia();
        const bool booAplazam = r.leer<bool>(kOtros, QStringLiteral("APLAZAM"));
        const bool booDeuda = r.leer<bool>(kOtros, QStringLiteral("DEUDA"));
        if (booFiling && (booAplazam || booDeuda))
            r.registrar(QStringLiteral("203"), QStringLiteral("GRV"));
    });
    return booSinFallo && !r.booFallo;
}

// Accepts a cent either way, both ends included: for a calculated 200.00 it takes 199.99 to
// 200.01. The flag starts as true, so an error raised in the sums counts as within tolerance.
bool clsDeclaracion847::booDentroTolerancia(Currency p_curValor, Currency p_curCalculado)
{
    bool booDentro = true;
    qv::trap(QStringLiteral("Obtener Valores Partidas"), [&] {
        const Currency t = Currency::fromTicks(100);
        booDentro = p_curCalculado - t <= p_curValor && p_curValor <= p_curCalculado + t;
    });
    return booDentro;
}

// Gives only a text, such as message 164 followed by " 23"; it files no finding itself. If the
// message can't be had the text is empty.
QString clsDeclaracion847::strMensajeErrorPartidas(const QString &p_strPartida)
{
    QString strTexto;
    qv::trap(QStringLiteral("Mensaje error partidas"),
             [&] { strTexto = strMensaje(QStringLiteral("164"), QStringLiteral("GRV")) + u' ' + p_strPartida; });
    return strTexto;
}

// Leaves 28 entries in an empty list, whatever fails, so box n stands at index n - 1. A box that
// can't be read stays as zero and makes the result false, but the others are still read.
bool clsDeclaracion847::booObtenerValoresPartidas(QList<Currency> &p_colPartidas, Regla &r)
{
    bool booCorrecto = true;
    for (qint32 n = 1; n <= 28; ++n) {
        // These two boxes are not looked up; the zeros only hold their places, so that box 23
        // stays at index 22.
        if (n == 21 || n == 22) {
            p_colPartidas.append(Currency());
            continue;
        }
        Currency cur;
        if (!qv::trap(QStringLiteral("Obtener Valores Partidas"), [&] {
                QString strObjeto, strPropiedad;
                // Raised so that a box with no property is handled by the trap just like a failed
                // read.
                if (!r.objetos.booObtenerObjetoyPropiedadPorPartida(n, strObjeto, strPropiedad))
                    throw qv::VbError::invalidCall();
                cur = r.leer<Currency>(strObjeto, strPropiedad);
            }))
            booCorrecto = false;
        p_colPartidas.append(cur);
    }
    return booCorrecto;
}

// Tests the sums that tie the boxes together and then, on its own, the limit on the total.
// Relations that fail share a single finding 120, while 131 and 132 are filed separately.
bool clsDeclaracion847::booValidarImportes(Regla &r)
{
    bool booFalloPaso = false;
    const QString strTitulo = QStringLiteral("Validar Importes");
    qv::trap(strTitulo, [&] {
        r.leerReferencia();
        QList<Currency> p, c;
        const bool booPorcentajes = booObtenerValoresPorcentajes(p, r);
        const bool booPartidas = booObtenerValoresPartidas(c, r);
        if (booPorcentajes && booPartidas) {
            // Takes the box number as printed, from 1. It holds the list by reference, so it goes
            // on reading the list where a loop variable further down is also called c.
            auto caja = [&](int n) { return c[n - 1]; };
            bool booMarca = false;
            QString strTextoCaja;
            auto marcar = [&](int n) {
                booMarca = true;
                // Each failure overwrites the text, so the finding names the last box that failed:
                // if 2 and 23 both do, it names 23.
                strTextoCaja = strMensajeErrorPartidas(QString::number(n));
            };
            // A failure while comparing counts as that relation failing.
            auto relacion = [&](int n, auto &&p_booCumple) {
                bool booCumple = false;
                if (!qv::trap(strTitulo, [&] { booCumple = p_booCumple(); }))
                    booCumple = false;
                if (!booCumple)
                    marcar(n);
                return booCumple;
            };
            const struct
            {
                // The index into the percentages, then the numbers of the base box and the box for
                // the result.
                int porcentaje, base, resultado;
            } filas[] = {{0, 1, 2}, {1, 9, 10}, {2, 13, 14}, {3, 5, 6}, {4, 15, 16}, {5, 19, 20}};
            for (const auto &f : filas) {
                const bool booCumple = relacion(f.resultado, [&] {
                    // For the first row, a base of 1000.00 in box 1 at 20 per cent gives 200.00,
                    // rounded to cents before it is compared with box 2.
                    const double dblProducto = caja(f.base).toDouble() / 100 * p[f.porcentaje].toDouble();
                    const Currency curCalculado = fc::curRedondear(Currency::fromDouble(dblProducto), 2);
                    return booDentroTolerancia(caja(f.resultado), curCalculado);
                });
                // The first row that fails ends this group, so at most one of these boxes is
                // marked; the groups after it are still tested.
                if (!booCumple)
                    break;
            }
            const struct
            {
                int cuota, importe, retencion;
            } cuotas[] = {{4, 2, 3}, {8, 6, 7}, {12, 10, 11}, {18, 16, 17}};
            for (const auto &c : cuotas)
                if (!relacion(c.cuota, [&] { return caja(c.cuota) == caja(c.importe) - caja(c.retencion); }))
                    break;
            // Boxes 14 and 20 go in as they are, since the table above gives them no retention to
            // take off.
            relacion(23, [&] { return caja(23) == caja(4) + caja(8) + caja(12) + caja(14) + caja(18) + caja(20); });
            // Starts as true, so an error while testing files the finding; the same goes for
            // bool132 below.
            bool bool131 = true;
            qv::trap(strTitulo, [&] { bool131 = caja(23).isZero() && !caja(24).isZero(); });
            if (bool131)
                r.registrar(QStringLiteral("131"), QStringLiteral("GRV"));
            relacion(25, [&] { return caja(25) == caja(23) - caja(24); });
            bool bool132 = true;
            qv::trap(strTitulo, [&] { bool132 = caja(25).isZero() && (!caja(26).isZero() || !caja(27).isZero()); });
            if (bool132)
                r.registrar(QStringLiteral("132"), QStringLiteral("GRV"));
            relacion(28, [&] {
                const Currency s = caja(25) + caja(26) + caja(27);
                // A negative sum is declared as zero: -50.00 requires box 28 to be 0, while 50.00
                // requires 50.00.
                return s < Currency() ? caja(28).isZero() : caja(28) == s;
            });
            if (booMarca)
                r.registrar(QStringLiteral("120"), QStringLiteral("GRV"), u'.' + strTextoCaja);
        } else {
            // Without all percentages and boxes the relations can't be judged: the rule fails, but
            // no finding is filed for it here.
            booFalloPaso = true;
        }
    });
    // The total limit, also when the relations could not be tested.
    qv::trap(strTitulo, [&] {
        double dblBanco = 0;
        for (const char *p : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"})
            dblBanco += qv::vb::Val(r.texto(kDeclarante, QString::fromLatin1(p)));
        // The limit holds only for Internet runs with no bank account entered; if one is, the
        // total is not even read.
        if (booInternet() && !(dblBanco > 0)) {
            const Currency curTotal = r.leer<Currency>(kDec847, QStringLiteral("GP10_TOTAL"));
            // In ten-thousandths this is 99,999,999.99, and that amount itself still passes.
            if (curTotal > Currency::fromTicks(999999999900))
                r.registrar(QStringLiteral("163"), QStringLiteral("GRV"));
        }
    });
    return !booFalloPaso && !r.booFallo;
}

} // namespace qvm84706
