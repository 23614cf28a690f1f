// The error catalogue: the validation errors, the business objects they can
// belong to and those objects' fields, read once from the reference data base
// by booInicializar, which closes the data base again before it returns, so
// that every later lookup is in memory. Every error list is made by a manager
// and keeps it alive; a manager must therefore be owned by a shared_ptr.
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "common/registrobas.h"
#include "data/geserr/clsdeferror.h"
#include "data/geserr/clsdefobjeto.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/store/database.h"

namespace geserr {

using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

class clsListaErrores;

// Keyed by the code's decimal text, in the table's ORDEN order.
using ListaDefErrores = qv::KeyedCollection<std::shared_ptr<clsDefError>>;
// Keyed by the object name as read, in the table's ORDEN order.
using ListaDefObjetos = qv::KeyedCollection<std::shared_ptr<clsDefObjeto>>;

class QV_EXPORT clsGestorErrores : public std::enable_shared_from_this<clsGestorErrores>
{
public:
    clsGestorErrores();
    ~clsGestorErrores();
    clsGestorErrores(const clsGestorErrores &) = delete;
    clsGestorErrores &operator=(const clsGestorErrores &) = delete;

    QString strTablaErrores;
    QString strTablaMaestroObjetos;
    QString strTablaObjetos;
    QString strBDL;

    ListaDefErrores colErrores;
    ListaDefObjetos colObjetos;

    // Lookups never touch the data base; a missing entry is told in a box and
    // gives nothing.
    std::shared_ptr<clsDefError> objDefError(qint32 p_lngCodigoError) const;
    std::shared_ptr<clsDefObjeto> objDefObjeto(const QString &p_strNombreObjeto) const;
    std::shared_ptr<clsDefCampo> objDefCampo(const QString &p_strNombreObjeto, const QString &p_strNombreCampo) const;

    // True when the data base opened and the errors, the objects and every
    // object's fields loaded without a failure. Collections are not emptied
    // first, so a second load fails on the first code.
    bool booInicializar();

    // A new list bound to this manager.
    std::shared_ptr<clsListaErrores> objCrearListaErrores();

private:
    bool booAbrirBaseDatos();
    // The rows of a query on one catalogue table; a table that is missing
    // ("No existe la tabla <clase> <tabla> ...") or a query that fails is told
    // in a box and gives nothing.
    std::optional<ListaRegistros> colFilasTabla(const QString &p_strTabla, const QString &p_strClase,
                                                const QString &p_strSQL, const QString &p_strTitulo);
    bool booCargarErrores();
    bool booCargarObjetos();
    std::optional<ListaDefCampos> colCargarCampos(const QString &p_strNombreObjeto);
    void CerrarBD();

    qv::store::DatabaseRef dtbCatalogo;
};

} // namespace geserr
