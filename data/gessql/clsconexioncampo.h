// One mapped column of a connection's table: its name, whether it is a key,
// the object property that feeds it and its kind (TXT, NUM or FEC), and the
// rendering of that property's value as an SQL literal.
#pragma once

#include <QString>

#include <optional>

#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/tipossql.h"

namespace gessql {

class clsConexionCampo
{
public:
    // Values 1 to 5 of the row (CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS),
    // each trimmed and upper-cased; an unknown kind, or a name that its
    // brackets cannot hold (3125), fails the load.
    bool booCargarPropiedades(const QString &p_strConexion, const QString &p_strTabla, const RegistroBAS &p_Fila);

    const QString &strNombre() const { return m_strNombre; }
    const QString &strNombreSQL() const { return m_strNombreSQL; }
    bool booClave() const { return m_booClave; }
    const QString &strObjeto() const { return m_strObjeto; }
    const QString &strPropiedad() const { return m_strPropiedad; }
    const QString &strTipo() const { return m_strTipo; }

    // The bound value as an SQL literal (qv::store::sql): NULL for an empty
    // value or an invalid date, a text quoted with its quotes doubled, a date
    // as 'YYYY-MM-DD', a number unquoted. Nothing (after the box) when the
    // object or the property is missing from the set, when a NUM column's
    // value is no plain SQL number, or when a text holds a NUL: a statement
    // must never carry a value that was not the caller's, nor text of its
    // own in an unquoted place.
    std::optional<QString> strValorBAS(const gesodao::colObjetosMEM &p_Objetos,
                                       gesodao::clsgestorObjetos &p_GestorObjetos) const;

private:
    QString m_strNombre;
    QString m_strNombreSQL;
    bool m_booClave = false;
    QString m_strObjeto;
    QString m_strPropiedad;
    QString m_strTipo;
};

} // namespace gessql
