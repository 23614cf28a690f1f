// Loading and lookups of the error catalogue. A load reports each failure in
// a box titled with its step and goes on as far as its rules say, so a user
// sees every fault of the tables in one start rather than one per start.
#include "data/geserr/clsgestorerrores.h"

#include "common/qlm_bas.h"
#include "common/qlm_col.h"
#include "data/geserr/busqueda.h"
#include "data/geserr/clslistaerrores.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"

#include <limits>

namespace geserr {

using qv::MsgBox;
using qv::vbInformation;

namespace {

// The catalogue's numbers are INTEGER columns read as text: plain digits with
// an optional sign. Anything else is refused rather than read in the regional
// profile, where "1.5" would be fifteen.
qint32 lngEntero(const QString &p_strTexto)
{
    // An empty or blank text is no number either: it raises a type mismatch instead of reading as
    // 0.
    const QString strTexto = qv::vb::Trim(p_strTexto);
    bool booCorrecto = false;
    // Reading in 64 bits tells a number that is too large from text that is no number:
    // "3000000000" converts and then raises an overflow, while "12a" raises a type mismatch. A
    // number past 64 bits also ends as a type mismatch, because toLongLong reports it as not
    // converted.
    const qlonglong llValor = strTexto.toLongLong(&booCorrecto, 10);
    if (!booCorrecto)
        throw qv::VbError::typeMismatch();
    if (llValor < std::numeric_limits<qint32>::min() || llValor > std::numeric_limits<qint32>::max())
        throw qv::VbError::overflow();
    return qint32(llValor);
}

QString strConsultaFallida(const QString &p_strSQL)
{
    return QStringLiteral("No se ha podido ejecutar la consulta [ ") + p_strSQL +
           QStringLiteral(" ] en la base de datos");
}

// An object or a field from its row: name, both descriptions, order.
template <class Def> void leerNombreYOrden(const RegistroBAS &p_regFila, Def &p_objDef)
{
    // Positions count from 1 and follow the SELECT lists of booCargarObjetos and colCargarCampos,
    // so a change of column order in either query must be made here too. The order is read last:
    // when it is not a number the name is already set, and booCargarObjetos still uses that name
    // to check the object's fields.
    p_objDef.strNombre = p_regFila.item(1);
    p_objDef.strDesCas = p_regFila.item(2);
    p_objDef.strDesEus = p_regFila.item(3);
    p_objDef.lngOrden = lngEntero(p_regFila.item(4));
}

} // namespace

clsGestorErrores::clsGestorErrores() = default;

clsGestorErrores::~clsGestorErrores()
{
    // After booInicializar there is no data base left to close and this does nothing. A close that
    // fails here is caught by the trap in CerrarBD, so it does not escape from the destructor.
    CerrarBD();
}

std::shared_ptr<clsDefError> clsGestorErrores::objDefError(qint32 p_lngCodigoError) const
{
    // The key has to be written as booCargarErrores writes it, as plain decimal text. Since both
    // sides go through a number, a table value of "012" is stored under "12" and found with code
    // 12.
    const QString strCodigo = QString::number(p_lngCodigoError);
    return objBuscarOAvisar(colErrores, strCodigo, QStringLiteral("Propiedad Obtener Error"), [&] {
        return QStringLiteral("No existe el error con código ") + strCodigo +
               QStringLiteral(" en la tabla de errores ") + strTablaErrores.toUpper();
    });
}

std::shared_ptr<clsDefObjeto> clsGestorErrores::objDefObjeto(const QString &p_strNombreObjeto) const
{
    const QString strNombre = qv::trimmedUpper(p_strNombreObjeto);
    // The field table's name, as the message has always said.
    return objBuscarOAvisar(colObjetos, strNombre, QStringLiteral("Propiedad Obtener Objeto"), [&] {
        return QStringLiteral("No existe el objeto ") + strNombre + QStringLiteral(" en la tabla de objetos ") +
               strTablaObjetos.toUpper();
    });
}

std::shared_ptr<clsDefCampo> clsGestorErrores::objDefCampo(const QString &p_strNombreObjeto,
                                                           const QString &p_strNombreCampo) const
{
    std::shared_ptr<clsDefCampo> objResultado;
    // The field is sought only when its object was found, so a missing object gives one box and
    // not a second one about the field.
    qv::trap(QStringLiteral("Propiedad Obtener Campo"), [&] {
        // Both look-ups put the names in their form themselves.
        if (const auto objObjeto = objDefObjeto(p_strNombreObjeto))
            objResultado = objObjeto->objCampo(p_strNombreCampo);
    });
    return objResultado;
}

bool clsGestorErrores::booInicializar()
{
    // Two results are kept apart: booResultado drops when a step returns false, booSinFallo when
    // an exception reaches this trap. The load counts as good only when both hold.
    bool booResultado = true;
    const bool booSinFallo = qv::trap(QStringLiteral("Inicializar Gestor de Errores"), [&] {
        // The table names are put in their final form before they go into any SQL or message. The
        // text that opens the data base is only trimmed and keeps its case.
        strTablaErrores = qv::trimmedUpper(strTablaErrores);
        strTablaObjetos = qv::trimmedUpper(strTablaObjetos);
        strTablaMaestroObjetos = qv::trimmedUpper(strTablaMaestroObjetos);
        strBDL = qv::vb::Trim(strBDL);

        // A failed open is the one failure that ends the load here, as there is nothing to query.
        // A failure in the errors still lets the objects load, since neither step uses the other's
        // result.
        if (!booAbrirBaseDatos()) {
            booResultado = false;
            return;
        }
        if (!booCargarErrores())
            booResultado = false;
        if (!booCargarObjetos())
            booResultado = false;
        // This is reached only when nothing above throws. After an exception it is the reset
        // behind the trap that lets go of the data base.
        CerrarBD();
    });
    // Nothing of the catalogue may hold the data base once the load is over.
    dtbCatalogo.reset();
    return booSinFallo && booResultado;
}

std::shared_ptr<clsListaErrores> clsGestorErrores::objCrearListaErrores()
{
    std::shared_ptr<clsListaErrores> objLista;
    qv::trap(QStringLiteral("Crear Lista Errores"), [&] {
        // lock gives an empty pointer for an unowned manager, where shared_from_this would throw
        // std::bad_weak_ptr; the test below can then raise a VbError like the rest of the code.
        auto objPropio = weak_from_this().lock();
        // A manager that no shared_ptr owns cannot be kept alive by its lists.
        if (!objPropio)
            throw qv::VbError::objectNotSet();
        // The constructor of the list makes a manager of its own, which the next assignment
        // replaces with this one. objLista is set last, so the caller gets a bound list or
        // nothing.
        auto objNueva = std::make_shared<clsListaErrores>();
        objNueva->objGestorErrores = std::move(objPropio);
        objLista = std::move(objNueva);
    });
    return objLista;
}

bool clsGestorErrores::booAbrirBaseDatos()
{
    // The result is that of the trap: false when open throws, in which case dtbCatalogo keeps the
    // value it had. Read-only is enough because the load only reads.
    return qv::trap(QStringLiteral("Abrir Base Datos"),
                    [&] { dtbCatalogo = qv::store::Database::open(strBDL, qv::store::OpenFlag::ReadOnly); });
}

void clsGestorErrores::CerrarBD()
{
    if (!dtbCatalogo)
        return;
    // The reference is dropped outside the trap, so a close that fails still leaves dtbCatalogo
    // empty and a second call returns at once.
    qv::trap(QStringLiteral("CerrarBD"), [&] { dtbCatalogo->close(); });
    dtbCatalogo.reset();
}

std::optional<ListaRegistros> clsGestorErrores::colFilasTabla(const QString &p_strTabla, const QString &p_strClase,
                                                              const QString &p_strSQL, const QString &p_strTitulo)
{
    // The table is tested before the query runs, so that a missing table gets its own message
    // instead of the one for a failed query. Callers treat only an empty optional as failure; a
    // list without rows is a valid result.
    if (!QLM_BAS::booExisteTabla(dtbCatalogo, p_strTabla)) {
        MsgBox(QStringLiteral("No existe la tabla ") + p_strClase + u' ' + p_strTabla +
                   QStringLiteral(" en la base de datos"),
               vbInformation, p_strTitulo);
        return std::nullopt;
    }
    ListaRegistros colFilas;
    if (!QLM_BAS::booBAS_CargarColeccion(dtbCatalogo, colFilas, p_strSQL, 0)) {
        MsgBox(strConsultaFallida(p_strSQL), vbInformation, p_strTitulo);
        return std::nullopt;
    }
    return colFilas;
}

bool clsGestorErrores::booCargarErrores()
{
    const QString strTitulo = QStringLiteral("Cargar Errores");
    // The order of these columns fixes the positions read in the loop: 1 is the code, 2 and 3 the
    // texts, 4 the gravity and 5 the order.
    const QString strSQL = QStringLiteral("SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN FROM ") + strTablaErrores +
                           QStringLiteral(" ORDER BY ORDEN");
    const auto colFilas = colFilasTabla(strTablaErrores, QStringLiteral("de errores"), strSQL, strTitulo);
    if (!colFilas)
        return false;

    bool booResultado = true;
    // After a row that cannot be read nothing more is added, but the later
    // rows are still checked, so every bad gravity is reported.
    bool booAgregar = true;
    for (const RegistroBAS &regFila : *colFilas) {
        auto objDef = std::make_shared<clsDefError>();
        // A row that fails here may leave objDef half filled. It is then used only for the gravity
        // check and never added.
        if (!qv::trap(strTitulo, [&] {
                objDef->lngCodigo = lngEntero(regFila.item(1));
                objDef->strDesCas = regFila.item(2);
                objDef->strDesEus = regFila.item(3);
                objDef->lngOrden = lngEntero(regFila.item(5));
            })) {
            booResultado = booAgregar = false;
        }
        // This read is outside the trap above, so the count is tested first: a row with fewer than
        // four values gives an empty gravity, which the check refuses.
        const QString strTipo = regFila.count() >= 4 ? regFila.item(4) : QString();
        if (!objDef->booValidarTipoError(strTipo)) {
            MsgBox(QStringLiteral("El tipo de error ") + strTipo.toUpper() + QStringLiteral(" es inválido"),
                   vbInformation, strTitulo);
            return false;
        }
        if (!booAgregar)
            continue;
        objDef->strTipo = strTipo;
        const QString strClave = QString::number(objDef->lngCodigo);
        // Testing the key before the add gives a repeated code its own message. It also ends the
        // load, and the errors added before it stay in colErrores.
        if (QLM_COL::booExisteClave(strClave, colErrores)) {
            MsgBox(QStringLiteral("El error con código ") + strClave +
                       QStringLiteral(" ya existe en la tabla de errores ") + strTablaErrores +
                       QStringLiteral(" de la base de datos"),
                   vbInformation, strTitulo);
            return false;
        }
        if (!qv::trap(strTitulo, [&] { colErrores.add(objDef, strClave); }))
            booResultado = booAgregar = false;
    }
    return booResultado;
}

bool clsGestorErrores::booCargarObjetos()
{
    const QString strTitulo = QStringLiteral("Cargar Objetos - Campos");
    const QString strSQL = QStringLiteral("SELECT OBJETO, DES_CAS, DES_EUS, ORDEN FROM ") + strTablaMaestroObjetos +
                           QStringLiteral(" ORDER BY ORDEN");
    const auto colFilas = colFilasTabla(strTablaMaestroObjetos, QStringLiteral("maestro"), strSQL, strTitulo);
    if (!colFilas)
        return false;

    bool booResultado = true;
    bool booAgregar = true;
    for (const RegistroBAS &regFila : *colFilas) {
        auto objDef = std::make_shared<clsDefObjeto>();
        // When only the order is bad the name has already been read, so the fields of this object
        // can still be checked below even though the object itself will not be added.
        if (!qv::trap(strTitulo, [&] { leerNombreYOrden(regFila, *objDef); })) {
            booResultado = booAgregar = false;
        }
        // The fields come before the object is registered, so colObjetos does not receive an
        // object whose fields failed to load. Each row reached costs one more query, which is why
        // the data base must stay open during the whole loop.
        auto colCampos = colCargarCampos(objDef->strNombre);
        if (!colCampos)
            return false;
        if (!booAgregar)
            continue;
        objDef->colCampos = std::move(*colCampos);
        // The key is the name as read, and a repeated one ends the load in the same way as a
        // repeated error code.
        if (QLM_COL::booExisteClave(objDef->strNombre, colObjetos)) {
            MsgBox(QStringLiteral("El objeto ") + objDef->strNombre +
                       QStringLiteral(" ya existe en la tabla de maestro ") + strTablaMaestroObjetos +
                       QStringLiteral(" de la base de datos"),
                   vbInformation, strTitulo);
            return false;
        }
        if (!qv::trap(strTitulo, [&] { colObjetos.add(objDef, objDef->strNombre); }))
            booResultado = booAgregar = false;
    }
    return booResultado;
}

std::optional<ListaDefCampos> clsGestorErrores::colCargarCampos(const QString &p_strNombreObjeto)
{
    const QString strTitulo = QStringLiteral("Cargar Campos");
    const QString strObjeto = qv::trimmedUpper(p_strNombreObjeto);
    // The name is written as an SQL text, its quotes doubled.
    const QString strSQL = QStringLiteral("SELECT CAMPO, DES_CAS, DES_EUS, ORDEN FROM ") + strTablaObjetos +
                           QStringLiteral(" WHERE OBJETO = ") + qv::store::sql::text(strObjeto) +
                           QStringLiteral(" ORDER BY ORDEN");
    const auto colFilas = colFilasTabla(strTablaObjetos, QStringLiteral("de objetos"), strSQL, strTitulo);
    if (!colFilas)
        return std::nullopt;

    ListaDefCampos colCampos;
    for (const RegistroBAS &regFila : *colFilas) {
        auto objCampo = std::make_shared<clsDefCampo>();
        // Unlike the two loops above, one bad row gives up the whole list: the fields gathered so
        // far are dropped and the empty optional makes booCargarObjetos stop.
        if (!qv::trap(strTitulo, [&] { leerNombreYOrden(regFila, *objCampo); }))
            return std::nullopt;
        // Names need to be unique only within one object, because colCampos starts empty on each
        // call; two objects may both have a field "FECHA".
        if (QLM_COL::booExisteClave(objCampo->strNombre, colCampos)) {
            MsgBox(QStringLiteral("El campo ") + objCampo->strNombre + QStringLiteral(" del objeto ") + strObjeto +
                       QStringLiteral(" ya existe en la tabla de objetos ") + strTablaObjetos +
                       QStringLiteral(" de la base de datos"),
                   vbInformation, strTitulo);
            return std::nullopt;
        }
        if (!qv::trap(strTitulo, [&] { colCampos.add(objCampo, objCampo->strNombre); }))
            return std::nullopt;
    }
    return colCampos;
}

} // namespace geserr
