// Business objects: creation with typed defaults, value access under the type
// check, emptiness, copies, the maps, the XML placeholders, the value list and
// the dump file. A value is stored only when its type is the property's
// memory type and the object already has the property; otherwise the object
// is left exactly as it was.

#include "data/gesodao/clsgestorobjetos.h"
#include "data/gesodao/propiedad.h"
#include "platform/core/keyforms.h"
#include "platform/core/codec.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesodao {

using qv::VarType;
using qv::vb::Trim;

namespace {

// Whether a variable of the type may hold a value of the memory type; a
// memory type of its own kind takes any variable.
bool typeFits(const QString &tipoMemoria, VarType tipoVariable)
{
    // The match is exact and nothing is widened: a qint16 variable gives Integer and is refused
    // for "LNG", and a Variant that holds a Double is refused for "CUR".
    if (tipoMemoria == u"CUR")
        return tipoVariable == VarType::Currency;
    if (tipoMemoria == u"BOO")
        return tipoVariable == VarType::Boolean;
    if (tipoMemoria == u"STR")
        return tipoVariable == VarType::String;
    if (tipoMemoria == u"LNG")
        return tipoVariable == VarType::Long;
    // An absent memory type arrives here as a text that matches none of the four, so the check
    // passes. booCopiarObjeto and EscrituraRepetida ask isMemoryType as well because of this.
    return true;
}

// Gives the typed overloads of RecuperarValor the type that the Variant overload asks of its
// variable at run time. There is no general body, so an overload for a further type needs its own
// specialization here.
template <class T> constexpr VarType varTypeOf();
template <> constexpr VarType varTypeOf<qint32>()
{
    return VarType::Long;
}
template <> constexpr VarType varTypeOf<qint16>()
{
    // Integer is none of the four types typeFits names, so a qint16 variable can read only a
    // property whose memory type is of its own kind. The same holds for double below.
    return VarType::Integer;
}
template <> constexpr VarType varTypeOf<double>()
{
    return VarType::Double;
}
template <> constexpr VarType varTypeOf<qv::Currency>()
{
    return VarType::Currency;
}
template <> constexpr VarType varTypeOf<bool>()
{
    return VarType::Boolean;
}
template <> constexpr VarType varTypeOf<QString>()
{
    return VarType::String;
}

// A value put into a variable of a type, as the language converts on
// assignment; a value that cannot be converted fails.
template <class T> T convertTo(const qv::Variant &value);
template <> qint32 convertTo<qint32>(const qv::Variant &v)
{
    return qv::vb::CLng(v);
}
template <> qint16 convertTo<qint16>(const qv::Variant &v)
{
    return qv::vb::CInt(v);
}
template <> double convertTo<double>(const qv::Variant &v)
{
    return qv::vb::CDbl(v);
}
template <> qv::Currency convertTo<qv::Currency>(const qv::Variant &v)
{
    return qv::vb::CCur(v);
}
template <> bool convertTo<bool>(const qv::Variant &v)
{
    return qv::vb::CBool(v);
}
template <> QString convertTo<QString>(const qv::Variant &v)
{
    return qv::vb::CStr(v);
}

// The value of a property read into a variable of its memory type.
qv::Variant asMemoryType(const QString &tipoMemoria, const qv::Variant &value)
{
    if (tipoMemoria == u"CUR")
        return convertTo<qv::Currency>(value);
    if (tipoMemoria == u"BOO")
        return convertTo<bool>(value);
    if (tipoMemoria == u"STR")
        return convertTo<QString>(value);
    // Whatever is not one of the three types above is taken as "LNG", so the caller must have
    // passed the type through isMemoryType first.
    return convertTo<qint32>(value);
}

// The position of the property's item: where a new object holds it, last
// (where a write puts it) or first, when the key there is the name exactly;
// otherwise found by key. 0 when the object lacks it.
qsizetype itemPosition(const ObjetoMEM &objeto, const QString &propiedad, qsizetype hint)
{
    // The hint may be 0 or out of date: each position is checked against the key before it is
    // given, so a bad hint costs time and not correctness. Example: a new object A, B, C, D
    // becomes A, C, D, B once B is written. C has hint 3, where D now stands; last and first fail
    // too, and the backward search starts at 2 and finds C.
    const qsizetype last = objeto.count();
    if (objeto.keyIs(hint, propiedad))
        return hint;
    if (objeto.keyIs(last, propiedad))
        return last;
    // Written in the order of a new object, the next one stands first.
    if (objeto.keyIs(1, propiedad))
        return 1;
    // Written items move to the end, so one not yet written stands a little
    // before its place in a new object: a few exact comparisons cost less
    // than folding the name.
    for (qsizetype i = qMin(hint, last) - 1, n = 0; i >= 1 && n < 48; --i, ++n)
        if (objeto.keyIs(i, propiedad))
            return i;
    // Loaded in another order (a table's columns), it may stand a little
    // after its place.
    for (qsizetype i = hint + 1, n = 0; i < last && n < 16; ++i, ++n)
        if (objeto.keyIs(i, propiedad))
            return i;
    // Reached for a name in another case than its key, for an item outside both short searches,
    // and for a property the object lacks. This is the one step here that can find a key by a name
    // in another case.
    return objeto.indexOf(propiedad);
}

// The write of a checked value at position i: the item replaced and moved
// last under its key. Named in another case than its key, the item is added
// back under the name given, as a removal and an add would.
// The value is the caller's copy: the original may live in the object itself.
void escribir(ObjetoMEM &objeto, qsizetype i, const QString &propiedad, qv::Variant valor)
{
    if (objeto.keyIs(i, propiedad)) {
        objeto.moveLast(i, std::move(valor));
        return;
    }
    // The removal must come first: keys are unique in any case, so adding the new spelling while
    // the old item is still there would be refused as a duplicate.
    objeto.remove(i);
    objeto.add(std::move(valor), propiedad);
}

// The types for which typeFits asks for one exact variable type. A fast write or a copy is made
// only for these, since for any other text a passing typeFits proves nothing.
bool isMemoryType(const QString &tipo)
{
    return tipo == u"LNG" || tipo == u"CUR" || tipo == u"BOO" || tipo == u"STR";
}

const QString kRecuperar = QStringLiteral("Recuperar Valor");
const QString kAsignar = QStringLiteral("Asignar Valor");

} // namespace

// Checks in a fixed order: the definition, the type, then the item. A wrong type on a property the
// object also lacks therefore shows just the type box. The first and last checks fail by throwing,
// so callers must run this inside a trap; the type refusal shows its own box and returns 0, which
// keeps the trap from showing a second one.
qsizetype clsgestorObjetos::posicionComprobada(const QString &p_strIntento, const QString &p_strObjeto,
                                               const QString &p_strPropiedad, VarType p_tipoVariable,
                                               const ObjetoMEM &p_Objeto) const
{
    // tipoMemoria fills this with the property's place in a new object, which then serves as the
    // first guess for itemPosition.
    qsizetype posicion = 0;
    const QString strTipo = tipoMemoria(definicion(p_strObjeto), p_strPropiedad, posicion);
    if (!typeFits(strTipo, p_tipoVariable)) {
        // Titled as an assignment for reads too, as the box has always been.
        qv::MsgBox(QStringLiteral("Intenta ") + p_strIntento + QStringLiteral(" la propiedad '") + p_strPropiedad +
                       QStringLiteral("' ") + QStringLiteral("del objeto '") + p_strObjeto + QStringLiteral("' ") +
                       QStringLiteral("una variable que no es del tipo '") + strTipo + u'\'',
                   qv::vbInformation, kAsignar);
        return 0;
    }
    const qsizetype i = itemPosition(p_Objeto, p_strPropiedad, posicion);
    if (i == 0)
        throw qv::VbError::invalidCall();
    return i;
}

const qv::Variant *clsgestorObjetos::valorComprobado(const QString &p_strObjeto, const QString &p_strPropiedad,
                                                     VarType p_tipoVariable, const ObjetoMEM &p_Objeto)
{
    // Stays null both after a refusal and after a trapped failure, so callers need one test.
    // Otherwise it points into p_Objeto itself and must be used before that object is changed,
    // because a write moves items.
    const qv::Variant *valor = nullptr;
    qv::trap(kRecuperar, [&] {
        if (const qsizetype i =
                posicionComprobada(QStringLiteral("recuperar"), p_strObjeto, p_strPropiedad, p_tipoVariable, p_Objeto))
            valor = &p_Objeto.item(i);
    });
    return valor;
}

template <class T>
bool clsgestorObjetos::recuperarTipado(const QString &p_strObjeto, const QString &p_strPropiedad, T &p_valor,
                                       const ObjetoMEM &p_Objeto)
{
    // The trap inside valorComprobado has ended by now, so the conversion needs its own. If
    // convertTo fails, the assignment is not reached and the caller's variable keeps its value.
    if (const qv::Variant *valor = valorComprobado(p_strObjeto, p_strPropiedad, varTypeOf<T>(), p_Objeto))
        qv::trap(kRecuperar, [&] { p_valor = convertTo<T>(*valor); });
    return false;
}

bool clsgestorObjetos::RecuperarValor(const QString &o, const QString &p, qv::Variant &v, const ObjetoMEM &obj)
{
    // The type asked for is that of the present content, so the caller must put a value of the
    // right type in the variable before the call, such as a text for a "STR" property. The item is
    // then copied as it is, with no conversion.
    if (const qv::Variant *valor = valorComprobado(o, p, v.type(), obj))
        v = *valor;
    return false;
}

bool clsgestorObjetos::RecuperarValor(const QString &o, const QString &p, qint32 &v, const ObjetoMEM &obj)
{
    return recuperarTipado(o, p, v, obj);
}

bool clsgestorObjetos::RecuperarValor(const QString &o, const QString &p, qint16 &v, const ObjetoMEM &obj)
{
    return recuperarTipado(o, p, v, obj);
}

bool clsgestorObjetos::RecuperarValor(const QString &o, const QString &p, double &v, const ObjetoMEM &obj)
{
    return recuperarTipado(o, p, v, obj);
}

bool clsgestorObjetos::RecuperarValor(const QString &o, const QString &p, qv::Currency &v, const ObjetoMEM &obj)
{
    return recuperarTipado(o, p, v, obj);
}

bool clsgestorObjetos::RecuperarValor(const QString &o, const QString &p, bool &v, const ObjetoMEM &obj)
{
    return recuperarTipado(o, p, v, obj);
}

bool clsgestorObjetos::RecuperarValor(const QString &o, const QString &p, QString &v, const ObjetoMEM &obj)
{
    return recuperarTipado(o, p, v, obj);
}

bool clsgestorObjetos::AsignarValor(const QString &p_strObjeto, const QString &p_strPropiedad,
                                    const qv::Variant &p_valor, ObjetoMEM &p_Objeto)
{
    qv::trap(kAsignar, [&] {
        // The value's own type is what gets checked: a qint16 held in the Variant is refused for a
        // "LNG" property even though the number would fit.
        const qsizetype i =
            posicionComprobada(QStringLiteral("asignar a"), p_strObjeto, p_strPropiedad, p_valor.type(), p_Objeto);
        if (i != 0)
            escribir(p_Objeto, i, p_strPropiedad, p_valor);
    });
    return false;
}

qsizetype clsgestorObjetos::AsignarValorTipado(const QString &p_strPropiedad, qv::Variant &&p_valor,
                                               ObjetoMEM &p_Objeto, qsizetype p_posicion, ObjetoMEM::MoveMemo *p_Memo)
{
    // Set inside the trap as soon as the item is found, before the write is done.
    qsizetype i = 0;
    const bool booEscrito = qv::trap(kAsignar, [&] {
        // Where the caller expected it, under that key exactly: no search.
        if (p_Objeto.keyIs(p_posicion, p_strPropiedad)) {
            // The position kept is the one before the move. The item ends up last, but the next
            // object filled alike still holds its own item at this place, so this is the useful
            // hint for the caller.
            i = p_posicion;
            if (p_Memo)
                p_Objeto.moveLast(i, std::move(p_valor), *p_Memo);
            else
                p_Objeto.moveLast(i, std::move(p_valor));
            return;
        }
        // The expected place now serves as the hint of the wider search. This path does not go
        // through p_Memo.
        i = itemPosition(p_Objeto, p_strPropiedad, p_posicion);
        if (i == 0)
            throw qv::VbError::invalidCall();
        escribir(p_Objeto, i, p_strPropiedad, std::move(p_valor));
    });
    // A write that fails after the search leaves i set, so the trap's result decides. 0 tells the
    // caller that nothing was written and that no position was learned.
    return booEscrito ? i : 0;
}

bool clsgestorObjetos::booReponerMAC_FIC(const ObjetoMEM *p_ValoresObjeto, const QString &p_strNombreObjeto,
                                         MAC_FIC &p_MAC_FIC, qsizetype &p_lngDesde)
{
    const clsDefinicionObjeto *def = nullptr;
    // Here attempt gives true when the lookup failed, which is the reverse of trap, and it shows
    // no box.
    if (qv::attempt([&] { def = &definicion(p_strNombreObjeto); }) || !def)
        return false;
    // The last argument selects the main counters, the same choice booObtenerMAC_FIC makes when
    // its flag is left out.
    return def->booReponerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, p_lngDesde, false);
}

// Nothing is looked up yet: m_Definicion is null, so the first Asignar with a defined object
// learns the type and the place. The manager is held by reference and must outlive this object.
clsgestorObjetos::EscrituraRepetida::EscrituraRepetida(clsgestorObjetos &p_Gestor, QString p_strObjeto,
                                                       QString p_strPropiedad)
    : m_Gestor(p_Gestor), m_strObjeto(std::move(p_strObjeto)), m_strPropiedad(std::move(p_strPropiedad))
{
}

void clsgestorObjetos::EscrituraRepetida::Asignar(const qv::Variant &p_valor, ObjetoMEM &p_Objeto)
{
    // Asked again on each call, so a reload of the definitions between two writes is noticed.
    // Comparing pointers is enough because m_Definicion keeps the old definition alive, and a new
    // one cannot take its address.
    const std::shared_ptr<const clsDefinicionObjeto> definicion = m_Gestor.definicionActual(m_strObjeto);
    if (definicion && definicion != m_Definicion) {
        m_Definicion = definicion;
        // Cleared before the walk: if the new definition does not have the property, the type
        // learned from the old one must not allow a fast write.
        m_strTipo.reset();
        m_lngLugar = 0;
        RecorrerDefinicion(*definicion, [&](const PropiedadDefinida &p) {
            // The comparison is exact. A name given in another case than the definition's finds
            // nothing here, m_strTipo stays unset and each write goes by AsignarValor, which finds
            // the property by key.
            if (p.strPropiedad != m_strPropiedad)
                return true;
            m_strTipo = p.strTipoMemoria;
            // The first guess is the place in the definition. Example: a property listed fifth is
            // looked for at 5; if an object loaded in another order holds it at 8, then 8 is
            // returned, kept and tried first in the next object.
            m_lngLugar = p.intPosicion;
            return false;
        });
    }
    // The fast write does no type check of its own, so each condition it relies on is proved here.
    // isMemoryType must be asked as well as typeFits, which lets any value through for a type it
    // does not know.
    if (!definicion || !m_strTipo || !isMemoryType(*m_strTipo) || !typeFits(*m_strTipo, p_valor.type())) {
        m_Gestor.AsignarValor(m_strObjeto, m_strPropiedad, p_valor, p_Objeto);
        return;
    }
    // The value is copied because AsignarValorTipado consumes what it is given, and p_valor
    // belongs to the caller. After a failure the result is 0 and the last good place is kept.
    if (const qsizetype i =
            m_Gestor.AsignarValorTipado(m_strPropiedad, qv::Variant(p_valor), p_Objeto, m_lngLugar, &m_Movimiento))
        m_lngLugar = i;
}

void clsgestorObjetos::RecorrerDefinicion(const clsDefinicionObjeto &p_Definicion,
                                          const std::function<bool(const PropiedadDefinida &)> &p_Paso)
{
    // A property is listed by its CAMPO, which finds it by name: no two
    // rows of a definition share one in any case.
    PropiedadDefinida d;
    // One d is filled again for each property, so a step must copy what it wants to keep: the
    // reference it gets shows the next property on the next turn.
    for (qint16 i = 1; i <= p_Definicion.intNumPropiedades(); ++i) {
        const clsDefinicionObjeto::Propiedad &p = p_Definicion.propiedad(i);
        d.intPosicion = i;
        d.strPropiedad = p.campo;
        d.strTipoMemoria = p.tipo.presente ? std::optional<QString>(p.tipo.valor) : std::nullopt;
        d.strTipoDato = p.tipoDato.presente ? std::optional<QString>(p.tipoDato.valor) : std::nullopt;
        d.booObligatorio = p.obligatorio.presente ? std::optional<bool>(p.obligatorio.valor) : std::nullopt;
        // The box number carries a failure code where the other fields carry a presence flag. Any
        // code but 0 gives no value, so a caller can tell a missing number from a real 0.
        d.lngPartida = p.partida.fallo == 0 ? std::optional<qint32>(p.partida.valor) : std::nullopt;
        if (!p_Paso(d))
            return;
    }
}

const qv::Variant *clsgestorObjetos::itemDePropiedad(const clsDefinicionObjeto &p_Definicion, qint16 p_intPosicion,
                                                     const ObjetoMEM &p_Objeto, qsizetype *p_lngVisto)
{
    // Positions count from 1, and the position is the caller's, so a wrong one gives null before
    // propiedad is asked.
    if (p_intPosicion < 1 || p_intPosicion > p_Definicion.intNumPropiedades())
        return nullptr;
    const clsDefinicionObjeto::Propiedad &p = p_Definicion.propiedad(p_intPosicion);
    // Keys are unique in any case, so the item under the name exactly is the
    // one any search finds.
    if (p_lngVisto && p_Objeto.keyIs(*p_lngVisto, p.campo))
        return &p_Objeto.item(*p_lngVisto);
    // The caller's remembered place missed, so the search starts afresh from the property's place
    // in a new object.
    const qsizetype i = itemPosition(p_Objeto, p.campo, p.posicion);
    // A 0 is stored too when the object lacks the property. It matches no item, so the next call
    // simply searches again.
    if (p_lngVisto)
        *p_lngVisto = i;
    return i == 0 ? nullptr : &p_Objeto.item(i);
}

bool clsgestorObjetos::booCrearObjeto(const QString &p_strObjeto, ObjetoMEM &p_Objeto)
{
    // A plain pointer into the manager's list, taken out of the trap so that the creation can give
    // its own result. It is good only while Objetos keeps that definition.
    const clsDefinicionObjeto *def = nullptr;
    if (!qv::trap(QStringLiteral("Crear Objeto"), [&] { def = &definicion(p_strObjeto); }))
        return false;
    return def->booCrearObjeto(p_Objeto);
}

bool clsgestorObjetos::booVacio(const QString &p_strObjeto, const QString &p_strPropiedad, const ObjetoMEM &p_Objeto)
{
    // strTipoMemoria shows its own box for an undefined object and gives the empty text, which
    // then ends in the unknown-type branch below with the result false.
    const QString strTipo = strTipoMemoria(p_strObjeto, p_strPropiedad);
    bool booResultado = false;
    qv::trap(QStringLiteral("Comprobar campo vacío"), [&] {
        if (strTipo == u"CUR") {
            qv::Currency curValor;
            RecuperarValor(p_strObjeto, p_strPropiedad, curValor, p_Objeto);
            booResultado = curValor.isZero();
        } else if (strTipo == u"LNG") {
            // Starts at 0 because RecuperarValor always gives false and leaves the variable alone
            // on failure: a read that fails shows its box and the property then counts as empty.
            qint32 lngValor = 0;
            RecuperarValor(p_strObjeto, p_strPropiedad, lngValor, p_Objeto);
            booResultado = lngValor == 0;
        } else if (strTipo == u"STR") {
            QString strValor;
            RecuperarValor(p_strObjeto, p_strPropiedad, strValor, p_Objeto);
            // A text of blanks alone counts as empty, so "   " gives true.
            booResultado = Trim(strValor).isEmpty();
        } else if (strTipo != u"BOO") {
            qv::MsgBox(QStringLiteral("La propiedad '") + p_strPropiedad + QStringLiteral("' del objeto '") +
                           p_strObjeto + QStringLiteral("' tiene un tipo desconocido '") + strTipo + u'\'',
                       qv::vbInformation, QStringLiteral("Gestor de Objetos"));
        }
    });
    return booResultado;
}

bool clsgestorObjetos::booErrorDatoObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad,
                                               const ObjetoMEM &p_Objeto)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Comprobar campo vacío"), [&] {
        // True means that a required value is missing. The order matters: a property that is not
        // required is not read, so it shows none of booVacio's boxes. Since 0 is empty for "LNG"
        // and "CUR", a required number holding 0 is reported, while a required "BOO" never is.
        booResultado =
            definicion(p_strObjeto).booObligatorio(p_strPropiedad) && booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
    });
    return booResultado;
}

bool clsgestorObjetos::booContador(const QString &p_strObjeto, const QString &p_strPropiedad, const ObjetoMEM &,
                                   QString &p_strKey)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Campo con contador"), [&] {
        // The answer depends on the definition alone; the object passed in is not looked at.
        // lngContador traps its own failures and gives 0, which reads here as no counter, and
        // p_strKey then keeps what it had. Counter 12 gives "K_12".
        const qint32 lngValor = lngContador(p_strObjeto, p_strPropiedad);
        if (lngValor != 0) {
            p_strKey = QStringLiteral("K_") + QString::number(lngValor);
            booResultado = true;
        }
    });
    return booResultado;
}

qv::Variant clsgestorObjetos::varValorDefecto(const QString &p_strObjeto, const QString &p_strPropiedad)
{
    // Starts as an empty text and not as an Empty Variant, so after a failed lookup the caller
    // still gets a String.
    qv::Variant varResultado = QString();
    qv::trap(QStringLiteral("Valor Por defecto de una Propiedad"),
             [&] { varResultado = definicion(p_strObjeto).varValorDefecto(p_strPropiedad); });
    return varResultado;
}

bool clsgestorObjetos::booObtenerMAC_IMP(const ObjetoMEM &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                         MAC_IMP &p_MAC_IMP, bool p_booUtilizarContadorAlternativo,
                                         const QString &p_strIdioma)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Obtener MAC_IMP"), [&] {
        booResultado =
            definicion(p_strNombreObjeto)
                .booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, p_strIdioma);
    });
    return booResultado;
}

bool clsgestorObjetos::booObtenerMAC_FIC(const ObjetoMEM &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                         MAC_FIC &p_MAC_FIC, const qv::Variant &p_booUtilizarContadorAlternativo,
                                         const QSet<qint32> *p_Contadores)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Obtener MAC_FIC"), [&] {
        // Converted inside the trap and before the definition is asked: a flag that cannot be
        // taken as a Boolean shows the box and gives false, with the map not yet touched.
        const bool booAlternativo = qv::vb::CBool(p_booUtilizarContadorAlternativo);
        booResultado =
            definicion(p_strNombreObjeto).booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, booAlternativo, p_Contadores);
    });
    return booResultado;
}

bool clsgestorObjetos::booObtenerTablaPartidas(const ObjetoMEM &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                               TablaPartidas &p_TablaPartidas, bool p_booTexto)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Obtener Tabla de Partidas"), [&] {
        booResultado =
            definicion(p_strNombreObjeto).booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto);
    });
    return booResultado;
}

bool clsgestorObjetos::booCopiarObjeto(const QString &p_strObjeto, const ObjetoMEM &p_ObjOrigen,
                                       ObjetoMEM &p_objDestino)
{
    // Emptied before the lookup, so an undefined object leaves the destination empty. The source
    // and the destination must be two different objects, since this would empty the source as
    // well.
    p_objDestino.clear();
    const clsDefinicionObjeto *def = nullptr;
    if (!qv::trap(QStringLiteral("Copiar Objeto"), [&] { def = &definicion(p_strObjeto); })) {
        qv::MsgBox(QStringLiteral("No se encuentra el objeto '") + p_strObjeto +
                       QStringLiteral("' en la lista de objetos."),
                   qv::vbOKOnly);
        return false;
    }
    return qv::trap(QStringLiteral("Copiar Objeto"), [&] {
        // Supplies the keys and the typed default of each property. The destination is filled from
        // it only after the source has been read.
        ObjetoMEM nuevo;
        def->booCrearObjeto(nuevo);
        // Each value read and written moves its item to the end, in ORDEN
        // order: the object ends with the items that kept their default,
        // then the copied ones. Built in one pass.
        std::vector<bool> copiado(size_t(nuevo.count()) + 1, false);
        // Pairs each position in nuevo with the value read for it, in the order of the definition.
        // Positions count from 1, which is why copiado has one slot more than there are items.
        std::vector<std::pair<qsizetype, qv::Variant>> copias;
        copias.reserve(size_t(nuevo.count()));
        for (qint16 n = 1; n <= def->intNumPropiedades(); ++n) {
            const clsDefinicionObjeto::Propiedad &prop = def->propiedad(n);
            // An absent type becomes the empty text, which isMemoryType refuses, so it gets the
            // same box as an unknown type.
            const QString strTipo = prop.tipo.presente ? prop.tipo.valor : QString();
            if (!isMemoryType(strTipo)) {
                qv::MsgBox(QStringLiteral("La propiedad '") + prop.campo + QStringLiteral("' del objeto '") +
                               p_strObjeto + QStringLiteral("' tiene un tipo no tratable '") + strTipo +
                               QStringLiteral("'."),
                           qv::vbInformation, QStringLiteral("Copiar Objeto"));
                // The property is passed over, not lost: it reaches the destination with its
                // default.
                continue;
            }
            // Each property has its own trap, so a value that cannot be read or converted shows a
            // box, keeps its default and does not stop the rest. The function still gives true in
            // that case.
            qv::trap(kRecuperar, [&] {
                qv::Variant valor = asMemoryType(strTipo, p_ObjOrigen.item(prop.campo));
                const qsizetype i = nuevo.indexOf(prop.campo);
                // A position is taken once. A second entry would add the same key twice in the
                // last loop and end the copy with an error.
                if (i > 0 && !copiado[size_t(i)]) {
                    copiado[size_t(i)] = true;
                    copias.emplace_back(i, std::move(valor));
                }
            });
        }
        p_objDestino.reserve(nuevo.count());
        // Defaults go first, then the copied values. Example: of A, B and C, where B could not be
        // read, the destination becomes B, A, C.
        for (qsizetype i = 1; i <= nuevo.count(); ++i)
            if (!copiado[size_t(i)])
                p_objDestino.add(nuevo.item(i), nuevo.key(i));
        for (auto &[i, valor] : copias)
            p_objDestino.add(std::move(valor), nuevo.key(i));
    });
}

bool clsgestorObjetos::booAgregarObjeto_Col(const QString &p_strObjeto, const colObjetosMEM &p_colObjetosOrigen,
                                            colObjetosMEM &p_colObjetosDestino)
{
    const QString strTitulo = QStringLiteral("Agregar Objeto");
    const ObjetoMEMRef *origen = nullptr;
    if (!qv::trap(strTitulo, [&] {
            // A null reference under the key is turned into a failure here, so it is reported like
            // a missing object and **origen below is never taken on null.
            origen = &p_colObjetosOrigen.item(p_strObjeto);
            if (!*origen)
                throw qv::VbError::objectNotSet();
        })) {
        qv::MsgBox(QStringLiteral("No se encuentra el objeto '") + p_strObjeto +
                       QStringLiteral("' en la colección origen de objetos.") + QStringLiteral("\r\n") +
                       QStringLiteral("Compruebe que lo ha insertado con la clave correspondiente: '") + p_strObjeto +
                       u'\'',
                   qv::vbInformation, strTitulo);
        return false;
    }
    // The copy is built apart and added last, so a failed copy leaves the destination set as it
    // was. booCopiarObjeto has shown its boxes by then, hence the plain false.
    auto copia = std::make_shared<ObjetoMEM>();
    if (!booCopiarObjeto(p_strObjeto, **origen, *copia))
        return false;
    // The set is keyed by object name, so adding an object that is already there fails, which is
    // the case the second box asks the user to check.
    if (!qv::trap(strTitulo, [&] { p_colObjetosDestino.add(std::move(copia), p_strObjeto); })) {
        qv::MsgBox(QStringLiteral("No se puedo agregar el objeto '") + p_strObjeto +
                       QStringLiteral("' a la colección destino de objetos.") + QStringLiteral("\r\n") +
                       QStringLiteral("Compruebe que no le ha agregado antes."),
                   qv::vbInformation, strTitulo);
        return false;
    }
    return true;
}

bool clsgestorObjetos::booAgregarObjetos(colObjetosMEM &p_colDestino)
{
    // One failure turns the result false, but the loop goes on with the other definitions. What
    // was added stays in the set, so false can mean a set filled in part.
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Agregar Objetos"), [&] {
            if (!Objetos)
                throw qv::VbError::objectNotSet();
            for (const auto &def : *Objetos) {
                auto objeto = std::make_shared<ObjetoMEM>();
                if (!def || !def->booCrearObjeto(*objeto)) {
                    qv::MsgBox(QStringLiteral("No se pudo crear la definición del objeto '") +
                                   (def ? def->strNombre : QString()) + QStringLiteral("'."),
                               qv::vbInformation);
                    booResultado = false;
                    continue;
                }
                // A trap for each add: an object the set already has shows its box and the next
                // definition still gets its turn. The trap outside would end the loop instead.
                if (!qv::trap(QStringLiteral("Agregar Objetos"),
                              [&] { p_colDestino.add(std::move(objeto), def->strNombre); }))
                    booResultado = false;
            }
        }))
        booResultado = false;
    return booResultado;
}

std::shared_ptr<ListaRegistros> clsgestorObjetos::colObtenerCamposVariableXML(const QString &p_strObjeto)
{
    const QString strTitulo = QStringLiteral("colObtenerCamposVariableXML");
    const clsDefinicionObjeto *def = nullptr;
    // The name is trimmed and put in capitals for the lookup, while the box below shows it as the
    // caller gave it.
    if (!qv::trap(strTitulo, [&] { def = &definicion(qv::trimmedUpper(p_strObjeto)); })) {
        qv::MsgBox(QStringLiteral("No se pudo recuperar la definición del objeto '") + p_strObjeto +
                       QStringLiteral("'."),
                   qv::vbInformation);
        return nullptr;
    }
    // Set only once the whole list is built, so a failure on the way gives null and not half a
    // list. A defined object with no such property gives an empty list, which is not a failure.
    std::shared_ptr<ListaRegistros> colCampos;
    qv::trap(strTitulo, [&] {
        auto colNueva = std::make_shared<ListaRegistros>();
        for (qint16 n = 1; n <= def->intNumPropiedades(); ++n) {
            const clsDefinicionObjeto::Propiedad &prop = def->propiedad(n);
            const QString &strVariable = prop.varXml.get();
            if (Trim(strVariable).isEmpty())
                continue;
            RegistroBAS regCampo;
            regCampo.add(prop.campo, QStringLiteral("CAMPO"));
            regCampo.add(strVariable, QStringLiteral("VAR_XML"));
            colNueva->add(std::move(regCampo));
        }
        colCampos = std::move(colNueva);
    });
    return colCampos;
}

bool clsgestorObjetos::booAsignarVariablesXML(const QString &p_strObjeto, qint32 p_lngDeclaracion,
                                              ObjetoMEM &p_colObjeto)
{
    const auto colCampos = colObtenerCamposVariableXML(p_strObjeto);
    // Null means the definition or its fields could not be read. An empty list passes, writes
    // nothing and gives true.
    if (!colCampos) {
        qv::MsgBox(QStringLiteral("No se pudo recuperar la lista de campos variable XML"), qv::vbInformation);
        return false;
    }
    return qv::trap(QStringLiteral("booAsignarVariablesXML"), [&] {
        // Four digits are the least, not the most: 7 becomes "0007" and 12345 stays "12345". With
        // the variable " nif " return 7 gives "($0007$NIF$)".
        const QString strNumero = qv::vb::Format(qv::Variant(p_lngDeclaracion), QStringLiteral("0000"));
        for (const RegistroBAS &regCampo : *colCampos) {
            const QString strMarcador = QStringLiteral("($") + strNumero + u'$' +
                                        qv::trimmedUpper(regCampo.item(QStringLiteral("VAR_XML"))) +
                                        QStringLiteral("$)");
            // The marker is a text, so a property whose memory type is "CUR", "LNG" or "BOO" is
            // refused with a box and keeps its value. AsignarValor traps that itself, so the loop
            // goes on and true means that the list was walked, not that each marker was stored.
            AsignarValor(p_strObjeto, regCampo.item(QStringLiteral("CAMPO")), strMarcador, p_colObjeto);
        }
    });
}

qv::Variant clsgestorObjetos::ListaValores(const QString &p_strObjeto, const ObjetoMEM &p_Valores,
                                           ListaRegistros &p_Lista, const QString &p_strIdioma)
{
    const QString strTitulo = QStringLiteral("Lista Valores");
    p_Lista.clear();
    qv::trap(strTitulo, [&] {
        const clsDefinicionObjeto &def = definicion(p_strObjeto);
        p_Lista.reserve(def.intNumPropiedades());
        for (qint16 n = 1; n <= def.intNumPropiedades(); ++n) {
            const clsDefinicionObjeto::Propiedad &prop = def.propiedad(n);
            RegistroBAS regValor;
            // The row shows nombre, while the description and the value are looked up by campo,
            // the key the object uses.
            regValor.add(prop.nombre, QStringLiteral("PROPIEDAD"));
            regValor.add(def.strDescripcion(prop.campo, p_strIdioma), QStringLiteral("DESCRIPCION"));
            QString strValor;
            // Its own trap keeps the row: when the value is missing or cannot become text, a box
            // is shown and "VALOR" stays empty. strValor is new on each turn, so no value of an
            // earlier row is carried over.
            qv::trap(strTitulo, [&] { strValor = Trim(qv::vb::CStr(p_Valores.item(prop.campo))); });
            regValor.add(strValor, QStringLiteral("VALOR"));
            p_Lista.add(std::move(regValor));
        }
    });
    return qv::Variant();
}

void clsgestorObjetos::MostrarValoresObjeto(const QString &p_strRuta, const ObjetoMEM &p_Valores,
                                            const QString &p_strObjeto)
{
    qv::trapSilently([&] {
        const clsDefinicionObjeto &def = definicion(p_strObjeto);
        const QString strFichero = qv::paths::resolve(
            qv::paths::join(p_strRuta, QStringLiteral("KWE_") + p_strObjeto + QStringLiteral(".TXT")));
        // Written beside and renamed over the old file: a dump is whole or
        // the old one stays, and what a killed dump left goes with the next.
        qv::safewrite::FileWriter fichero(strFichero);
        if (!fichero.open())
            return;
        // Gathers the lines so that the file is written in large pieces and not once per property.
        QString strTexto;
        // Sends what has been gathered and then empties it. The text is cleared only after a good
        // write; a failed one throws to the nearest trap. Inside this member the name hides the
        // function escribir that writes items.
        auto escribir = [&] {
            if (!fichero.write(qv::codec::toAnsi(strTexto)))
                throw qv::VbError::pathFileAccess();
            strTexto.clear();
        };
        // A value that cannot be written ends the dump after the lines before it.
        qv::trapSilently([&] {
            for (qint16 n = 1; n <= def.intNumPropiedades(); ++n) {
                const QString &strCampo = def.propiedad(n).campo;
                // The right side is worked out before anything is appended, so a value that cannot
                // become text leaves no half line behind.
                strTexto += strCampo + u'=' + qv::vb::CStr(p_Valores.item(strCampo)) + QStringLiteral("\r\n");
                if (strTexto.size() >= 65536)
                    escribir();
            }
        });
        // Writes the rest, including the lines gathered before a value that stopped the loop. It
        // stands outside the inner trap on purpose: if this write fails, the outer trap ends the
        // dump before commit and the old file stays.
        escribir();
        fichero.commit();
    });
}

} // namespace gesodao
