/*
 * Loads a connection's tables from a flat row list and then answers each request by handing it to
 * those tables. Statement generation and database design walk all of them in load order, while a
 * query or the recovery of a row into objects needs exactly one. Loading comes first, since the
 * other methods only read the collection it fills. Work runs inside qv::trap with a flag raised at
 * its end, so leaving early reports false.
 */
#include "data/gessql/clsconexion.h"
#include "data/gessql/filas.h"

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"

namespace gessql {

bool clsConexion::booCargarConexion(const QString &p_strNombre, ListaRegistros &p_Filas)
{
    m_colTablas.clear();
    m_strNombre = p_strNombre;
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Carga de Conexion"), [&] {
        // The loop ends only because colTomarGrupo takes the rows of one table out of p_Filas on
        // each pass.
        while (!p_Filas.isEmpty()) {
            QString strTabla;
            ListaRegistros colFilasTabla = colTomarGrupo(p_Filas, strTabla);
            clsConexionTabla tabla;
            // A table that fails ends the load with false, but the tables added before it stay in
            // m_colTablas.
            if (!tabla.booCargarTabla(m_strNombre, strTabla, colFilasTabla))
                return;
            // The key is copied first because the next call moves tabla away.
            const QString strClave = tabla.strNombre();
            m_colTablas.add(std::move(tabla), strClave);
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

bool clsConexion::booGenerarSQL(const gesodao::colObjetosMEM &p_Objetos, gesodao::clsgestorObjetos &p_GestorObjetos,
                                SentenciasSQL &p_SQL, TipoSentencia p_Tipo) const
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Generar SQL"), [&] {
        // With three tables of which the second fails, p_SQL gains one statement and the result is
        // false; with no tables it gains none and the result is true.
        for (const clsConexionTabla &tabla : m_colTablas) {
            QString strSQL;
            bool booTabla = false;
            switch (p_Tipo) {
            case TipoSentencia::Insert: booTabla = tabla.booGenerarINSERT(p_Objetos, p_GestorObjetos, strSQL); break;
            case TipoSentencia::Update: booTabla = tabla.booGenerarUPDATE(p_Objetos, p_GestorObjetos, strSQL); break;
            case TipoSentencia::Delete: booTabla = tabla.booGenerarDELETE(p_Objetos, p_GestorObjetos, strSQL); break;
            case TipoSentencia::Select: booTabla = tabla.booGenerarSELECT(p_Objetos, p_GestorObjetos, strSQL); break;
            }
            if (!booTabla)
                return;
            p_SQL.add(strSQL);
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

bool clsConexion::booUnaTabla(const QString &p_strMensaje) const
{
    // Zero tables are refused with the same message as two or more.
    if (m_colTablas.count() == 1)
        return true;
    qv::MsgBox(p_strMensaje, qv::vbInformation, QStringLiteral("Desarrollo"));
    return false;
}

bool clsConexion::booGenerarCONSULTA(const gesodao::colObjetosMEM &p_Objetos, const ListaOrden &p_CamposOrden,
                                     const ListaCondiciones &p_CamposWhere, gesodao::clsgestorObjetos &p_GestorObjetos,
                                     QString &p_strSQL) const
{
    // Cleared before the table check, so a refused call does not leave the caller with the SQL of
    // an earlier one.
    p_strSQL.clear();
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Generar CONSULTA"), [&] {
        if (!booUnaTabla(QStringLiteral("Solo pueden efectuarse consultas sobre conexiones con una sola tabla.")))
            return;
        // Positions in the collection start at 1, and booUnaTabla has just ensured that this one
        // exists.
        booCorrecto =
            m_colTablas.item(1).booGenerarCONSULTA(p_Objetos, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL);
    });
    return booCorrecto;
}

bool clsConexion::booBAS_MEM(const RegistroBAS &p_BAS, gesodao::colObjetosMEM &p_MEM,
                             gesodao::clsgestorObjetos &p_GestorObjetos) const
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("BAS->MEM"), [&] {
        if (!booUnaTabla(
                QStringLiteral("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.")))
            return;
        booCorrecto = m_colTablas.item(1).booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
    });
    return booCorrecto;
}

bool clsConexion::DisenoBaseDatos(gesbas::ListaDiseno &p_Lista, const QSet<QString> &p_Externas) const
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Diseño Base Datos"), [&] {
        for (const clsConexionTabla &tabla : m_colTablas) {
            // The names in p_Externas must carry their brackets to match. A skipped table is no
            // failure, so a connection whose tables are all external adds nothing and still
            // returns true.
            if (p_Externas.contains(tabla.strNombreSQL()))
                continue;
            if (!tabla.DisenoBaseDatos(p_Lista))
                return;
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

QString clsConexion::strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    // Without this check item(1) would be asked of an empty collection; the caller gets a null
    // string and no message.
    if (m_colTablas.isEmpty())
        return QString();
    return m_colTablas.item(1).strNombreCampoBas(p_strObjeto, p_strPropiedad);
}

} // namespace gessql
