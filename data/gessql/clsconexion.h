// One named connection: its tables in load order (the order of their names),
// which is the order of the statements it writes.
#pragma once

#include <QSet>
#include <QString>

#include "common/registrobas.h"
#include "data/gesbas/tiposalmacen.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsconexiontabla.h"
#include "data/gessql/tipossql.h"

namespace gessql {

class clsConexion
{
public:
    // The rows hold TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS by
    // position, sorted by table and column, and are consumed.
    bool booCargarConexion(const QString &p_strNombre, ListaRegistros &p_Filas);

    const QString &strNombre() const { return m_strNombre; }

    // Appends one statement per table; the first table that fails stops the
    // work, and what was appended before stays in the list.
    bool booGenerarSQL(const gesodao::colObjetosMEM &p_Objetos, gesodao::clsgestorObjetos &p_GestorObjetos,
                       SentenciasSQL &p_SQL, TipoSentencia p_Tipo) const;
    // One-table connections only, as the two below.
    bool booGenerarCONSULTA(const gesodao::colObjetosMEM &p_Objetos, const ListaOrden &p_CamposOrden,
                            const ListaCondiciones &p_CamposWhere, gesodao::clsgestorObjetos &p_GestorObjetos,
                            QString &p_strSQL) const;
    bool booBAS_MEM(const RegistroBAS &p_BAS, gesodao::colObjetosMEM &p_MEM,
                    gesodao::clsgestorObjetos &p_GestorObjetos) const;
    // One item per table whose bracketed name is not among the external ones.
    bool DisenoBaseDatos(gesbas::ListaDiseno &p_Lista, const QSet<QString> &p_Externas) const;
    // The table of a one-table connection, without a box; null otherwise.
    const clsConexionTabla *objTablaUnica() const { return m_colTablas.count() == 1 ? &m_colTablas.item(1) : nullptr; }
    // Searched in the first table only.
    QString strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const;

private:
    bool booUnaTabla(const QString &p_strMensaje) const;

    QString m_strNombre;
    qv::KeyedCollection<clsConexionTabla> m_colTablas;
};

} // namespace gessql
