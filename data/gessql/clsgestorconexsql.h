// The SQL connection manager: it loads every connection of INTERFACES_BAS
// once through the store it is handed, keeps them keyed by name (trimmed,
// upper case) and, from the values of an object set, writes the statements
// that insert, select, update or delete the objects' rows, the list query of
// a one-table connection, moves a row read back into the objects, names the
// column bound to a property and lists the mapped tables and columns for the
// design check. It runs no SQL itself. Every member traps its own failures,
// shows them under its own title and gives False (the empty value for
// booBAS_MEM, the empty text for strNombreCampoBas, which shows nothing).
#pragma once

#include <QString>
#include <QStringList>

#include "common/registrobas.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesbas/tiposalmacen.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsconexion.h"
#include "data/gessql/tipossql.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace gessql {

class QV_EXPORT clsGestorConexSQL
{
public:
    clsGestorConexSQL();
    ~clsGestorConexSQL();
    clsGestorConexSQL(const clsGestorConexSQL &) = delete;
    clsGestorConexSQL &operator=(const clsGestorConexSQL &) = delete;

    // Tables left out of the design list; created empty.
    ListaNombres colTablasExternas;
    // The arguments of the load: the seven columns, the table, the order and
    // no options. No client changes them.
    ListaNombres CARGA_Conexiones_Campos;
    ListaNombres CARGA_Conexiones_Tablas;
    ListaNombres CARGA_Conexiones_Campos_Orden;
    gesbas::ListaOpciones CARGA_Conexiones_Opciones;

    // Replaces every connection with those of the mapping table, read with
    // the store's booRecuperarDatos (a typed reference here: the only store
    // there is). Connections loaded before a failing one stay loaded.
    bool booCargarConexiones(gesbas::clsInterfazAlmacDAO36 &p_InterfazAlmacenamiento);

    // The connection is looked up by its name as passed (case does not
    // matter, blanks do). The out text is empty unless the query was made.
    bool booGenerarCONSULTA(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Valores,
                            const ListaOrden &p_CamposOrden, const ListaCondiciones &p_CamposWhere,
                            gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL);
    // Each appends one statement per table to p_SQL, never emptying it.
    bool booGenerarINSERT(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                          gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL);
    bool booGenerarSELECT(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                          gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL);
    bool booGenerarUPDATE(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                          gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL);
    bool booGenerarDELETE(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                          gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL);
    // Empties p_Lista, then the items of every connection in load order.
    void DisenoBaseDatos(gesbas::ListaDiseno &p_Lista);
    // The connection is looked up trimmed and upper-cased. True when the row
    // (values in the order of the connection's SELECT) went into the objects;
    // otherwise the empty value.
    qv::Variant booBAS_MEM(const QString &p_strConexion, const RegistroBAS &p_BAS, gesodao::colObjetosMEM &p_MEM,
                           gesodao::clsgestorObjetos &p_GestorObjetos);
    // The table and the columns (in brackets) of a one-table connection, in
    // the order of its statements and so of the values of a row booBAS_MEM
    // takes: for a reader of many objects' rows in one statement of its own.
    // False, without a box, for an unknown or a several-table connection.
    bool booColumnas(const QString &p_strConexion, QString &p_strTabla, QStringList &p_colColumnas) const;
    // The column (upper case, no brackets) bound to exactly that object and
    // property in the connection's first table; empty on any failure.
    QString strNombreCampoBas(const QString &p_strConexion, const QString &p_StrObjeto,
                              const QString &p_strPropiedad) const;

private:
    bool booGenerar(const QString &p_strTitulo, const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                    gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL, TipoSentencia p_Tipo);

    qv::KeyedCollection<clsConexion> m_colConexiones;
};

} // namespace gessql
