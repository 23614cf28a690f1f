// Adding findings and choosing the first one. The choice runs over the list
// a fixed number of times with keyed catalogue lookups, so it stays linear in
// the length of the list.
#include "data/geserr/clslistaerrores.h"

#include <QHash>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "data/geserr/clsgestorerrores.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace geserr {

using qv::MsgBox;
using qv::vbInformation;

namespace {

// Findings without a field sort after every field below this order.
constexpr qint32 kOrdenSinCampo = 9999;

} // namespace

// A list made on its own gets a fresh manager with empty collections, so the pointer is set from
// the start. Until that manager is loaded, or replaced as objCrearListaErrores does,
// booAgregarError finds no code and refuses every finding.
clsListaErrores::clsListaErrores() : objGestorErrores(std::make_shared<clsGestorErrores>()) {}

clsListaErrores::~clsListaErrores() = default;

// The code, the object and the fields are checked against the catalogue in that order, and the
// record is added only when all are found. The first one missing ends the call with false, after
// the box shown by its lookup. Repeated findings are not looked for: the same one added twice
// gives two records.
bool clsListaErrores::booAgregarError(qint32 p_lngCodigo, const QString &p_strObjeto, qint32 p_lngObjetoNdx,
                                      const QString &p_strCampo, const QString &p_strCampoAdicional,
                                      qint32 p_lngNdxCampo, qint32 p_lngNdxCampoAdicional,
                                      const QString &p_strValorCampo, const QString &p_strValorCampoAdicional,
                                      const QString &p_strTextoComplementario)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Agregar Error"), [&] {
        // The record keeps the names in the form used for the lookups, which lets objPrimero and
        // colPosicionesEnOrden compare them exactly.
        const QString strObjeto = qv::trimmedUpper(p_strObjeto);
        const QString strCampo = qv::trimmedUpper(p_strCampo);
        const QString strCampoAdicional = qv::trimmedUpper(p_strCampoAdicional);

        bool booExiste = false;
        // Each check has a trap of its own, so a failure is told under the title of that check and
        // leaves booExiste false; the code after it then returns in the ordinary way. The later
        // checks need no test of the manager, because without one this check has already ended the
        // call.
        qv::trap(QStringLiteral("Existe Error"), [&] {
            if (!objGestorErrores)
                throw qv::VbError::objectNotSet();
            booExiste = objGestorErrores->objDefError(p_lngCodigo) != nullptr;
        });
        if (!booExiste)
            return;

        // The flag is still true from the check that passed. Without this reset an exception in
        // the next lookup would leave it true and the object would count as found.
        booExiste = false;
        qv::trap(QStringLiteral("Existe Objeto"),
                 [&] { booExiste = objGestorErrores->objDefObjeto(strObjeto) != nullptr; });
        if (!booExiste)
            return;

        // A general field has no entry among the object's fields, so looking it up would show a
        // box and refuse the finding. The orderings below make the same exception.
        if (!esCampoGeneral(strCampo)) {
            booExiste = false;
            qv::trap(QStringLiteral("Existe Campo"),
                     [&] { booExiste = objGestorErrores->objDefCampo(strObjeto, strCampo) != nullptr; });
            if (!booExiste)
                return;
        }
        // The additional field is optional and an empty name means there is none. When given it
        // must belong to the same object as the main field.
        if (!strCampoAdicional.isEmpty()) {
            booExiste = false;
            qv::trap(QStringLiteral("Existe Campo"),
                     [&] { booExiste = objGestorErrores->objDefCampo(strObjeto, strCampoAdicional) != nullptr; });
            if (!booExiste)
                return;
        }

        auto objRegistro = objCrearRegError(p_lngCodigo, strObjeto, p_lngObjetoNdx, strCampo, strCampoAdicional,
                                            p_lngNdxCampo, p_lngNdxCampoAdicional, p_strValorCampo,
                                            p_strValorCampoAdicional, p_strTextoComplementario);
        if (!objRegistro) {
            MsgBox(QStringLiteral("Error en la creación del Registro de Error"), vbInformation,
                   QStringLiteral("Agregar Error"));
            return;
        }
        // The record is added without a key and is known by its position, counted from 1. That
        // position later decides ties, so the order of the calls to this method matters.
        colErrores.add(std::move(objRegistro));
        booResultado = true;
    });
    return booResultado;
}

// The record is built whole or not at all: it reaches objResultado only on the last step, so a
// field that cannot be made leaves the caller with nothing.
std::shared_ptr<clsRegError>
clsListaErrores::objCrearRegError(qint32 p_lngCodigo, const QString &p_strObjeto, qint32 p_lngObjetoNdx,
                                  const QString &p_strCampo, const QString &p_strCampoAdicional, qint32 p_lngNdxCampo,
                                  qint32 p_lngNdxCampoAdicional, const QString &p_strValorCampo,
                                  const QString &p_strValorCampoAdicional, const QString &p_strTextoComplementario)
{
    const QString strTitulo = QStringLiteral("Crear Objeto RegError");
    std::shared_ptr<clsRegError> objResultado;
    qv::trap(strTitulo, [&] {
        auto objRegistro = std::make_shared<clsRegError>();
        objRegistro->lngCodigo = p_lngCodigo;
        // booAgregarError passes the object and field names already in this form, and repeating
        // the step does not change them. The values and the complementary text arrive as the
        // caller wrote them and are put in form only here.
        objRegistro->strObjeto = qv::trimmedUpper(p_strObjeto);
        objRegistro->lngObjetoNdx = p_lngObjetoNdx;
        objRegistro->strTextoComplementario = qv::trimmedUpper(p_strTextoComplementario);

        objRegistro->objCampo =
            objCrearCampoRegError(qv::trimmedUpper(p_strCampo), p_lngNdxCampo, qv::trimmedUpper(p_strValorCampo));
        // A record must have its main field, even when that field is a general one, because
        // objPrimero and colPosicionesEnOrden read its name without testing the pointer.
        if (!objRegistro->objCampo) {
            MsgBox(QStringLiteral("Error en la creación del campo"), vbInformation, strTitulo);
            return;
        }
        const QString strCampoAdicional = qv::trimmedUpper(p_strCampoAdicional);
        // With no additional name objCampoAdicional is left unset, and the index and value passed
        // for it are dropped. Code that reads it has to test it first.
        if (!strCampoAdicional.isEmpty()) {
            objRegistro->objCampoAdicional = objCrearCampoRegError(strCampoAdicional, p_lngNdxCampoAdicional,
                                                                   qv::trimmedUpper(p_strValorCampoAdicional));
            if (!objRegistro->objCampoAdicional) {
                MsgBox(QStringLiteral("Error en la creación del campo adicional"), vbInformation, strTitulo);
                return;
            }
        }
        objResultado = std::move(objRegistro);
    });
    return objResultado;
}

std::shared_ptr<clsCampoRegError> clsListaErrores::objCrearCampoRegError(const QString &p_strCampo, qint32 p_lngNdx,
                                                                         const QString &p_strValor)
{
    std::shared_ptr<clsCampoRegError> objResultado;
    qv::trap(QStringLiteral("Crear Objeto CampoRegError"), [&] {
        auto objCampo = std::make_shared<clsCampoRegError>();
        // The name and the value are stored as given; objCrearRegError has already trimmed and
        // upper-cased them.
        objCampo->strNombre = p_strCampo;
        objCampo->lngNdx = p_lngNdx;
        objCampo->strValor = p_strValor;
        objResultado = std::move(objCampo);
    });
    return objResultado;
}

std::shared_ptr<clsRegError> clsListaErrores::objPrimerError()
{
    return objPrimero(QStringLiteral("GRAVE"));
}

std::shared_ptr<clsRegError> clsListaErrores::objPrimerAviso()
{
    return objPrimero(QStringLiteral("AVISO"));
}

// Object, then field, then error, each by the least catalogue order with the
// earlier record winning ties, and only among records of the asked gravity:
// choosing the object among all records could pick one that has none of that
// gravity and so return nothing while the list still holds some.
std::shared_ptr<clsRegError> clsListaErrores::objPrimero(const QString &p_strGravedad)
{
    std::shared_ptr<clsRegError> objResultado;
    qv::trap(QStringLiteral("Primer Error"), [&] {
        const auto &gestor = objGestorErrores;
        if (!gestor)
            throw qv::VbError::objectNotSet();
        const qsizetype lngTotal = colErrores.count();

        // The records of the asked gravity (compared exactly), with their
        // errors' orders, found once.
        std::vector<qsizetype> colElegibles;
        // Runs in step with colElegibles: entry n of both belongs to the same record, so the two
        // must be filled together.
        std::vector<qint32> colOrdenError;
        for (qsizetype i = 1; i <= lngTotal; ++i) {
            const auto &objRegistro = colErrores.item(i);
            // A code that the catalogue lacks shows its box and gives nothing, and the record is
            // then passed over instead of ending the search.
            const auto objError = gestor->objDefError(objRegistro->lngCodigo);
            if (objError && objError->strTipo == p_strGravedad) {
                colElegibles.push_back(i);
                colOrdenError.push_back(objError->lngOrden);
            }
        }
        if (colElegibles.empty()) {
            // Only the search for "GRAVE" says that there is nothing to return. A list without an
            // "AVISO" gives nothing and stays silent.
            if (p_strGravedad == QLatin1String("GRAVE"))
                MsgBox(QStringLiteral("No existe ningún error Grave en la lista de errores"), qv::vbOKOnly);
            return;
        }

        // First object.
        QString strObjeto;
        if (!qv::trap(QStringLiteral("Primer Objeto Erróneo"), [&] {
                qint32 lngMinimo = 0;
                bool booPrimero = true;
                for (qsizetype i : colElegibles) {
                    const auto &objRegistro = colErrores.item(i);
                    // A record of the object already chosen cannot improve on itself, so its
                    // lookup is saved.
                    if (!booPrimero && objRegistro->strObjeto == strObjeto)
                        continue;
                    const auto objObjeto = gestor->objDefObjeto(objRegistro->strObjeto);
                    if (!objObjeto)
                        throw qv::VbError::objectNotSet();
                    // The first record is taken whatever its order, so the starting 0 of lngMinimo
                    // is never compared. After that only a smaller order wins, which keeps the
                    // earlier record on ties: objects with orders 3, 1 and 1 leave the second one
                    // chosen.
                    if (booPrimero || objObjeto->lngOrden < lngMinimo) {
                        lngMinimo = objObjeto->lngOrden;
                        strObjeto = objRegistro->strObjeto;
                        booPrimero = false;
                    }
                }
            }))
            strObjeto.clear();
        // A failure part-way may have left a provisional choice in strObjeto, which is why it is
        // cleared above. The empty name is then the sign to stop.
        if (strObjeto.isEmpty())
            return;

        // First field of that object.
        QString strCampo;
        // A flag tells whether a field was chosen, so the text in strCampo, empty or not, is not
        // taken as the sign.
        bool booCampoElegido = false;
        if (!qv::trap(QStringLiteral("Primer Objeto Erróneo"), [&] {
                qint32 lngMinimo = 0;
                for (qsizetype i : colElegibles) {
                    const auto &objRegistro = colErrores.item(i);
                    if (objRegistro->strObjeto != strObjeto)
                        continue;
                    const QString &strNombre = objRegistro->objCampo->strNombre;
                    if (booCampoElegido && strNombre == strCampo)
                        continue;
                    // With this value a general finding gives way to a field of order 20, and is
                    // chosen when no eligible record of the object has a field of a lower order.
                    qint32 lngOrden = kOrdenSinCampo;
                    if (!esCampoGeneral(strNombre)) {
                        const auto objCampo = gestor->objDefCampo(strObjeto, strNombre);
                        if (!objCampo)
                            throw qv::VbError::objectNotSet();
                        lngOrden = objCampo->lngOrden;
                    }
                    if (!booCampoElegido || lngOrden < lngMinimo) {
                        lngMinimo = lngOrden;
                        strCampo = strNombre;
                        booCampoElegido = true;
                    }
                }
            }))
            booCampoElegido = false;
        if (!booCampoElegido)
            return;

        // First error on that object and field.
        qint32 lngMinimo = 0;
        // The index n reads the position and the error order together, so no new catalogue lookup
        // is needed. Records with error orders 5, 2 and 2 return the second, since an equal order
        // does not replace it.
        for (size_t n = 0; n < colElegibles.size(); ++n) {
            const auto &objRegistro = colErrores.item(colElegibles[n]);
            if (objRegistro->strObjeto != strObjeto || objRegistro->objCampo->strNombre != strCampo)
                continue;
            if (!objResultado || colOrdenError[n] < lngMinimo) {
                lngMinimo = colOrdenError[n];
                objResultado = objRegistro;
            }
        }
    });
    return objResultado;
}

// Successive choices take the least object order and, among objects of that
// order, the one whose earliest record still in the list comes first; within
// it the field chosen the same way; then the least error order, the earlier
// record winning. Taking a record out moves its object's and its field's
// earliest record on, so the choice is kept in ordered sets that each step
// updates: the whole order at the cost of a sort.
std::vector<std::shared_ptr<clsRegError>> clsListaErrores::colEnOrden(const QString &p_strGravedad)
{
    std::vector<std::shared_ptr<clsRegError>> colResultado;
    // Working with positions leaves colErrores untouched: records are marked as taken in a
    // separate vector and not removed. A lookup that fails there happens before any position is
    // chosen, so this list is then empty too.
    const std::vector<qsizetype> colPosiciones = colPosicionesEnOrden(p_strGravedad);
    colResultado.reserve(colPosiciones.size());
    for (const qsizetype i : colPosiciones)
        colResultado.push_back(colErrores.item(i));
    return colResultado;
}

std::vector<qsizetype> clsListaErrores::colPosicionesEnOrden(const QString &p_strGravedad)
{
    std::vector<qsizetype> colResultado;
    qv::trap(QStringLiteral("Primer Objeto Erróneo"), [&] {
        const auto &gestor = objGestorErrores;
        if (!gestor)
            throw qv::VbError::objectNotSet();
        // Positions in the order of the list, with the earliest one not yet
        // taken found by moving past the taken ones.
        struct Posiciones
        {
            std::vector<qsizetype> lista;
            size_t siguiente = 0;
            // siguiente only moves forward and a taken record is never released, so all calls on
            // one list together walk it once. The result -1 means that no record is left, and the
            // object or field then drops out of its set.
            qsizetype primera(const std::vector<char> &tomado)
            {
                while (siguiente < lista.size() && tomado[size_t(lista[siguiente])])
                    ++siguiente;
                return siguiente < lista.size() ? lista[siguiente] : -1;
            }
        };
        struct Campo
        {
            qint32 orden = 0;
            Posiciones posiciones;
            // (error order, position), taken from the front in that order.
            std::vector<std::pair<qint32, qsizetype>> registros;
            size_t siguiente = 0;
        };
        struct Objeto
        {
            qint32 orden = 0;
            Posiciones posiciones;
            // Maps a field name to its index in colCampos. An index stays valid when that vector
            // grows and moves its elements, which a pointer would not.
            QHash<QString, int> indices;
            // (field order, earliest position, field) of its fields left.
            std::set<std::tuple<qint32, qsizetype, int>> elegibles;
        };
        std::vector<Objeto> colObjetos;
        std::vector<Campo> colCampos;
        // Maps an object name to its index in colObjetos, so each object is looked up in the
        // catalogue once, on its first record of the gravity.
        QHash<QString, int> colIndices;
        // Positions in colErrores of the records of the gravity.
        std::vector<qsizetype> colRegistros;
        // A list holds few distinct codes: each is looked up once (a code
        // the catalogue lacks is asked again, with its box each time).
        QHash<qint32, std::shared_ptr<clsDefError>> colDefiniciones;
        for (qsizetype i = 1; i <= colErrores.count(); ++i) {
            const auto &objRegistro = colErrores.item(i);
            auto itDefinicion = colDefiniciones.constFind(objRegistro->lngCodigo);
            if (itDefinicion == colDefiniciones.cend())
                if (auto objDefinicion = gestor->objDefError(objRegistro->lngCodigo))
                    itDefinicion = colDefiniciones.insert(objRegistro->lngCodigo, std::move(objDefinicion));
            // Records of another gravity leave here, before their object or field is looked up, so
            // they add nothing to the sets and cannot make the ordering fail on a missing object.
            if (itDefinicion == colDefiniciones.cend() || (*itDefinicion)->strTipo != p_strGravedad)
                continue;
            const clsDefError *objError = itDefinicion->get();
            auto itObjeto = colIndices.constFind(objRegistro->strObjeto);
            if (itObjeto == colIndices.cend()) {
                // An object missing from the catalogue has no order to sort by, so the exception
                // ends the whole ordering instead of skipping the record.
                const auto objObjeto = gestor->objDefObjeto(objRegistro->strObjeto);
                if (!objObjeto)
                    throw qv::VbError::objectNotSet();
                itObjeto = colIndices.insert(objRegistro->strObjeto, int(colObjetos.size()));
                colObjetos.emplace_back().orden = objObjeto->lngOrden;
            }
            // The reference is taken only after emplace_back, which may move the elements of the
            // vector. No object is added while it is in use.
            Objeto &objeto = colObjetos[size_t(*itObjeto)];
            const QString &strNombre = objRegistro->objCampo->strNombre;
            auto itCampo = objeto.indices.constFind(strNombre);
            if (itCampo == objeto.indices.cend()) {
                qint32 lngOrdenCampo = kOrdenSinCampo;
                // This must follow the same rule as the field step of objPrimero, or the first
                // record of this order would differ from the one chosen there.
                if (!esCampoGeneral(strNombre)) {
                    const auto objCampo = gestor->objDefCampo(objRegistro->strObjeto, strNombre);
                    if (!objCampo)
                        throw qv::VbError::objectNotSet();
                    lngOrdenCampo = objCampo->lngOrden;
                }
                itCampo = objeto.indices.insert(strNombre, int(colCampos.size()));
                colCampos.emplace_back().orden = lngOrdenCampo;
            }
            Campo &campo = colCampos[size_t(*itCampo)];
            // Two numberings meet here: i is the position in colErrores, from 1, and n the
            // position among the records of the gravity, from 0. If the second and fifth records
            // of the list qualify, they get n 0 and 1. The sets and marks below use n, and only
            // colResultado goes back to i.
            const qsizetype n = qsizetype(colRegistros.size());
            colRegistros.push_back(i);
            // n grows with each record, so both position lists are in ascending order and their
            // front is the earliest record.
            objeto.posiciones.lista.push_back(n);
            campo.posiciones.lista.push_back(n);
            campo.registros.push_back({objError->lngOrden, n});
        }
        // One mark for each n, sized once all records are known; 0 means that the record has not
        // been taken yet.
        std::vector<char> tomado(colRegistros.size(), 0);
        // (object order, earliest position, object) of the objects left.
        std::set<std::tuple<qint32, qsizetype, int>> colElegibles;
        for (size_t o = 0; o < colObjetos.size(); ++o) {
            Objeto &objeto = colObjetos[o];
            // front is valid because an object, like a field, is created in the same pass that
            // gives it its first record.
            colElegibles.insert({objeto.orden, objeto.posiciones.lista.front(), int(o)});
            // as_const keeps the loop from detaching the hash. The hash has no fixed order of its
            // own, which does no harm because the set sorts what is inserted.
            for (const int c : std::as_const(objeto.indices)) {
                Campo &campo = colCampos[size_t(c)];
                // Pairs sort by error order and then by n, so equal orders keep the order of the
                // list: (5,0), (2,1) and (2,3) become (2,1), (2,3) and (5,0).
                std::sort(campo.registros.begin(), campo.registros.end());
                objeto.elegibles.insert({campo.orden, campo.posiciones.lista.front(), c});
            }
        }
        colResultado.reserve(colRegistros.size());
        while (!colElegibles.empty()) {
            // The set keeps its least entry at the front: the lowest object order, then the
            // earliest record. The values are copied out, so they can still be used after the
            // entry is erased.
            const auto [ordenObjeto, primeroObjeto, o] = *colElegibles.begin();
            colElegibles.erase(colElegibles.begin());
            Objeto &objeto = colObjetos[size_t(o)];
            // The object's set cannot be empty here. An object returns to colElegibles only while
            // it has a record not taken, and the field of that record is still in this set.
            const auto [ordenCampo, primeroCampo, c] = *objeto.elegibles.begin();
            objeto.elegibles.erase(objeto.elegibles.begin());
            Campo &campo = colCampos[size_t(c)];
            // A field is in its set only while some record of it is left, so siguiente stays
            // inside registros. The record taken is the one of least error order, which need not
            // be the field's earliest.
            const qsizetype n = campo.registros[campo.siguiente++].second;
            tomado[size_t(n)] = 1;
            colResultado.push_back(colRegistros[size_t(n)]);
            // The field goes back with its earliest record still left. Say fields A and B have the
            // same order, A with records 0 and 2, B with record 1. If A gives up 0, it returns
            // with 2 and B goes next; if its error orders made it give up 2 first, it returns with
            // 0 and goes again before B.
            if (const qsizetype p = campo.posiciones.primera(tomado); p >= 0)
                objeto.elegibles.insert({ordenCampo, p, c});
            // The object follows the same rule over the records of all its fields. An entry in a
            // set cannot be changed in place, so the old one is erased above and a new one
            // inserted; each round takes one record, so the loop ends when all are taken.
            if (const qsizetype p = objeto.posiciones.primera(tomado); p >= 0)
                colElegibles.insert({ordenObjeto, p, o});
        }
    });
    return colResultado;
}

} // namespace geserr
