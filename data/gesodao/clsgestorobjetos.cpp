// Loading the definitions table and the metadata members of the manager.
// Definitions are made object by object in ascending order of name and their
// properties in ORDEN order; a box number may belong to one property of the
// whole table, the first one loaded keeping it.
#include "data/gesodao/clsgestorobjetos.h"

#include "common/qlm_bas.h"
#include "data/gesodao/propiedad.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/store/sqltext.h"

namespace gesodao {

namespace {

// Type T comes from the fallback, so a caller writes qint32(0) or QString() to fix what is
// returned. The assignment to result is reached only when the step finishes: a step that raises an
// error leaves the fallback in place, and the trap deals with the error under the given title.
template <class T, class F> T answer(const QString &title, T fallback, F &&step)
{
    T result = fallback;
    qv::trap(title, [&] { result = step(); });
    return result;
}

// The one spelling of an index key, 120 giving "K_120". Adding and looking up both go through
// here, so a change of form stays consistent.
QString boxKey(qint32 partida)
{
    return QStringLiteral("K_") + QString::number(partida);
}

// An address inside this library, for the folder it was loaded from.
void libraryAnchor() {}

} // namespace

// Starts with an empty list, not a null one: before any load a question about an object fails as
// an unknown name, and the object count is 0.
clsgestorObjetos::clsgestorObjetos() : Objetos(std::make_shared<ListaDefiniciones>()) {}

clsgestorObjetos::~clsgestorObjetos() = default;

// Finds a definition through a small set of remembered look-ups before asking the list. Raises
// objectNotSet when there is no list or the item is null, invalidCall when the name is absent. The
// reference returned is to a slot that a later look-up may overwrite, so use it at once. Although
// const, it writes to the slots.
const clsgestorObjetos::UltimaDefinicion &clsgestorObjetos::ultimaDefinicion(const QString &p_strObjeto) const
{
    if (!Objetos)
        throw qv::VbError::objectNotSet();
    // A slot counts only if it was filled from this same list, and its position is range-checked
    // before item() is called. The name must match exactly as it was asked before; another
    // spelling goes on to indexOf.
    const ListaDefiniciones &lista = *Objetos;
    // Still the same item under the same key: items are never renamed, so it
    // is the definition a keyed look-up would find.
    for (const UltimaDefinicion &u : m_ultimas)
        if (u.lista == &lista && u.posicion >= 1 && u.posicion <= lista.count() && p_strObjeto == u.nombre &&
            lista.item(u.posicion).get() == u.definicion && lista.keyIs(u.posicion, u.clave))
            return u;
    // Positions run from 1, so 0 can stand for not found.
    const qsizetype posicion = lista.indexOf(p_strObjeto);
    if (posicion == 0)
        throw qv::VbError::invalidCall();
    const std::shared_ptr<clsDefinicionObjeto> &def = lista.item(posicion);
    if (!def)
        throw qv::VbError::objectNotSet();
    // Slots are refilled in turn: the counter modulo their number picks the one filled longest
    // ago.
    UltimaDefinicion &u = m_ultimas[m_lngSiguiente++ % m_ultimas.size()];
    // The definition is kept as a plain pointer that owns nothing. The test above only compares it
    // with the list's current item and never follows it, so a slot left from an earlier load does
    // no harm.
    u = {&lista, posicion, p_strObjeto, lista.key(posicion), def.get()};
    return u;
}

// Errors of the look-up pass through to the caller, which is why the members below call this
// inside a trap. The list keeps ownership, so the reference must not outlive a reload.
clsDefinicionObjeto &clsgestorObjetos::definicion(const QString &p_strObjeto) const
{
    return *ultimaDefinicion(p_strObjeto).definicion;
}

// Gives shared ownership, so the caller's definition survives a later load that replaces the list.
// A failed look-up leaves the result null.
std::shared_ptr<const clsDefinicionObjeto> clsgestorObjetos::definicionActual(const QString &p_strObjeto) const
{
    std::shared_ptr<const clsDefinicionObjeto> def;
    qv::attempt([&] { def = Objetos->item(ultimaDefinicion(p_strObjeto).posicion); });
    return def;
}

// Reads the type straight from the property when its column could be read, and hands back its
// position too. Otherwise the position is 0 and the question goes to strTipoMemoria, which shows
// its box and gives the default.
QString clsgestorObjetos::tipoMemoria(const clsDefinicionObjeto &p_Definicion, const QString &p_strPropiedad,
                                      qsizetype &p_posicion) const
{
    const clsDefinicionObjeto::Propiedad *p = p_Definicion.propiedad(p_strPropiedad);
    if (p && p->tipo.presente) {
        p_posicion = p->posicion;
        return p->tipo.valor;
    }
    p_posicion = 0;
    return p_Definicion.strTipoMemoria(p_strPropiedad);
}

// Index and list are replaced before the table is read, so a failed load does not bring the
// earlier definitions back. One object's failure makes the result False but the following objects
// are still loaded; an error that reaches the trap ends the load, keeping the objects already
// added.
bool clsgestorObjetos::booCargarGestorObjetos(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla)
{
    colIndicePartidas = {};
    Objetos = std::make_shared<ListaDefiniciones>();
    bool booResultado = true;
    if (!qv::trapUntitled(
            [&] {
                // One ordered read of the whole table, cut into objects where the
                // name changes (compared as the table compares it, without regard
                // to case): the same objects and rows as one query per object,
                // at the cost of a single read however many objects there are.
                const auto colFilas =
                    QLM_BAS::colConsultaDAO(p_Dtb,
                                            QStringLiteral("SELECT * FROM ") + qv::store::sql::name(p_strTabla) +
                                                QStringLiteral(" ORDER BY [OBJETO], [ORDEN]"),
                                            0, QString());
                // This return leaves only the lambda, which the trap sees as a normal end, so the
                // failure has to be recorded first.
                if (!colFilas) {
                    booResultado = false;
                    return;
                }
                const QString kObjeto = QStringLiteral("OBJETO");
                ListaRegistros colPropiedades;
                QString strNombre, strClave;
                // Turns the rows gathered so far into one object and empties the group for the
                // next. With no rows it does nothing, which covers the call at the first row and
                // the last call over an empty table.
                auto cargar = [&] {
                    if (colPropiedades.isEmpty())
                        return;
                    if (!booCrearDefinicionObjeto(strNombre, colPropiedades)) {
                        qv::MsgBox(QStringLiteral("Error al cargar el objeto '") + strNombre + QStringLiteral("'."),
                                   qv::vbOKOnly);
                        booResultado = false;
                    }
                    colPropiedades.clear();
                };
                for (RegistroBAS &regFila : *colFilas) {
                    const QString &strObjeto = regFila.item(kObjeto);
                    // Rows named "Renta", "RENTA" and "Venta" make two objects: the first two fold
                    // to the same key and load as "Renta", the spelling of the first row. This
                    // relies on the query's order, since equal names must be adjacent.
                    const QString strClaveFila = qv::foldKey(strObjeto);
                    if (strClaveFila != strClave || colPropiedades.isEmpty()) {
                        // Must run before strNombre changes, because it loads the finished group
                        // under the name still held there.
                        cargar();
                        strNombre = strObjeto;
                        strClave = strClaveFila;
                    }
                    // The row is moved out, and strObjeto refers into it, so the name has to be
                    // copied before this point and not read after it.
                    colPropiedades.add(std::move(regFila));
                }
                // No change of name follows the last object, so its group is loaded here.
                cargar();
            },
            qv::vbInformation))
        booResultado = false;
    return booResultado;
}

// Two failures differ here. A repeated CAMPO stops the reading of rows: with CUOTA, cuota and
// BASE, only the first is kept. A box number already taken only turns the result False, and the
// remaining properties are still read.
bool clsgestorObjetos::booCrearDefinicionObjeto(const QString &p_strObjeto, const ListaRegistros &p_colPropiedades)
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Crear Definicion Objeto"), [&] {
            auto objDefinicion = std::make_shared<clsDefinicionObjeto>();
            objDefinicion->strNombre = p_strObjeto;
            for (const RegistroBAS &regPropiedad : p_colPropiedades) {
                if (!objDefinicion->booCargarPropiedad(regPropiedad)) {
                    booResultado = false;
                    break;
                }
                const QString &strCampo = regPropiedad.item(QStringLiteral("CAMPO"));
                // Asks the new definition for the box number, so the property must have been added
                // first. A number that cannot be read comes back as 0 and is not indexed.
                if (!booAgregarIndicePartida(objDefinicion->lngPartida(strCampo), p_strObjeto, strCampo))
                    booResultado = false;
            }
            // Also after a failure: the rows taken so far stay usable.
            Objetos->add(std::move(objDefinicion), p_strObjeto);
        }))
        booResultado = false;
    return booResultado;
}

bool clsgestorObjetos::booAgregarIndicePartida(qint32 p_lngPartida, const QString &p_strObjeto,
                                               const QString &p_strPropiedad)
{
    if (p_lngPartida == 0)
        return true;
    if (colIndicePartidas.tryAdd({p_strObjeto, p_strPropiedad, p_lngPartida}, boxKey(p_lngPartida)))
        return true;
    qv::MsgBox(QStringLiteral("Hay dos propiedades con el mismo número de partida '") + QString::number(p_lngPartida) +
                   u'\'',
               qv::vbInformation, QStringLiteral("Agregar Indice"));
    return false;
}

// The reverse of lngPartida. Both texts are emptied first, so an unknown number leaves no names
// from an earlier call.
bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(qint32 p_lngPartida, QString &p_strObjeto,
                                                            QString &p_strPropiedad)
{
    p_strObjeto.clear();
    p_strPropiedad.clear();
    const EntradaPartida *entrada = colIndicePartidas.find(boxKey(p_lngPartida));
    if (!entrada)
        return false;
    p_strObjeto = entrada->objeto;
    p_strPropiedad = entrada->propiedad;
    return true;
}

bool clsgestorObjetos::booExisteNumeroPartida(qint32 p_lngPartida)
{
    return colIndicePartidas.contains(boxKey(p_lngPartida));
}

qint32 clsgestorObjetos::lngNumObjetos() const
{
    return Objetos ? qint32(Objetos->count()) : 0;
}

// Takes the positions 1 to lngNumObjetos; one outside them, or a null item, gives an empty text
// without any box.
QString clsgestorObjetos::strNombreObjeto(qint32 p_lngNum) const
{
    if (!Objetos || p_lngNum < 1 || p_lngNum > Objetos->count())
        return QString();
    const auto &def = Objetos->item(p_lngNum);
    return def ? def->strNombre : QString();
}

// The list is emptied before the look-up, so an unknown object leaves it empty instead of holding
// another object's names.
void clsgestorObjetos::ObtenerListaPropiedades(const QString &p_strObjeto, ListaNombres &p_Lista)
{
    qv::trap(QStringLiteral("Obtener Lista Propiedades"), [&] {
        p_Lista.clear();
        definicion(p_strObjeto).ObtenerListaPropiedades(p_Lista);
    });
}

// Like the questions that follow, this fails on two levels: an unknown object raises an error that
// answer turns into the fallback, while an unknown property is handled inside the definition, with
// its own box and default.
bool clsgestorObjetos::booAdmiteNegativo(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Comprobar Admite Negativos"), false,
                  [&] { return definicion(o).booAdmiteNegativo(p); });
}

qint32 clsgestorObjetos::lngContadorAlternativo(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Comprobar Admite Negativos"), qint32(0),
                  [&] { return definicion(o).lngContadorAlternativo(p); });
}

QString clsgestorObjetos::strTipoMemoria(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Tipo"), QString(), [&] { return definicion(o).strTipoMemoria(p); });
}

QString clsgestorObjetos::strTipoExterno(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Tipo externo"), QString(), [&] { return definicion(o).strTipoExterno(p); });
}

QString clsgestorObjetos::strTipoSalida(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Tipo salida"), QString(), [&] { return definicion(o).strTipoSalida(p); });
}

QString clsgestorObjetos::strModalidad(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Modalidad"), QString(), [&] { return definicion(o).strModalidad(p); });
}

QString clsgestorObjetos::strTag(const QString &o, const QString &p)
{
    return answer(QStringLiteral("TAG"), QString(), [&] { return definicion(o).strTag(p); });
}

bool clsgestorObjetos::booSubPartida(const QString &o, const QString &p)
{
    return answer(QStringLiteral("SubPartida"), false, [&] { return definicion(o).booSubPartida(p); });
}

qint32 clsgestorObjetos::lngContador(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Contador"), qint32(0), [&] { return definicion(o).lngContador(p); });
}

// A 0 may mean a property without a box or a failed question; only the box shown tells them apart.
qint32 clsgestorObjetos::lngPartida(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Partida"), qint32(0), [&] { return definicion(o).lngPartida(p); });
}

qint32 clsgestorObjetos::intDecimales(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Partida"), qint32(0), [&] { return qint32(definicion(o).intDecimales(p)); });
}

QString clsgestorObjetos::strTipoDato(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Partida"), QString(), [&] { return definicion(o).strTipoDato(p); });
}

qint32 clsgestorObjetos::lngNumero(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Numero"), qint32(0), [&] { return definicion(o).lngNumero(p); });
}

qint32 clsgestorObjetos::lngLongitudExterna(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Longitud externa"), qint32(0), [&] { return definicion(o).lngLongitudExterna(p); });
}

qint32 clsgestorObjetos::lngLongitudSalida(const QString &o, const QString &p)
{
    return answer(QStringLiteral("Longitud salida"), qint32(0), [&] { return definicion(o).lngLongitudSalida(p); });
}

QString clsgestorObjetos::strDescripcion(const QString &o, const QString &p, const QString &p_strIdioma)
{
    return answer(QStringLiteral("Obtener Descripción"), QString(),
                  [&] { return definicion(o).strDescripcion(p, p_strIdioma); });
}

qint16 clsgestorObjetos::VersionMajor() const
{
    return qint16(qv::sys::buildVersion().major);
}

qint16 clsgestorObjetos::VersionMinor() const
{
    return qint16(qv::sys::buildVersion().minor);
}

qint16 clsgestorObjetos::VersionRevision() const
{
    return qint16(qv::sys::buildVersion().revision);
}

// The address of a function of this library identifies the loaded module. Casting a function
// pointer to a data pointer is something C++ leaves to the platform to support.
QString clsgestorObjetos::VersionPath() const
{
    return qv::sys::moduleFolder(reinterpret_cast<const void *>(&libraryAnchor));
}

} // namespace gesodao
