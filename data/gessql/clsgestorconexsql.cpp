/*
 * Keeps the connections read from storage and passes each request for a statement, a row
 * conversion or a design to them. booCargarConexiones has to succeed first, since the other
 * methods look up or walk the collection it fills. Errors are trapped here under the title of the
 * operation, or silently for a column name, so a caller learns of a failure from false or an empty
 * result. The design list is the exception: its method returns nothing.
 */
#include "data/gessql/clsgestorconexsql.h"
#include "data/gessql/filas.h"

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"

namespace gessql {

// The loaders read the rows by position, so the order of these names is part of their contract:
// after CONEXION and TABLA come the five that clsConexionTabla expects, from CAMPO to TIPO_BAS.
clsGestorConexSQL::clsGestorConexSQL()
{
    CARGA_Conexiones_Tablas.add(QStringLiteral("INTERFACES_BAS"));
    for (const char *campo : {"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})
        CARGA_Conexiones_Campos.add(QString::fromLatin1(campo));
    // Sorting by connection and then by table brings the rows of each together, and CAMPO last
    // fixes the order of the columns in every statement.
    for (const char *campo : {"CONEXION", "TABLA", "CAMPO"})
        CARGA_Conexiones_Campos_Orden.add(QString::fromLatin1(campo));
}

clsGestorConexSQL::~clsGestorConexSQL() = default;

// The old connections go first, so a failed load does not bring them back; those loaded before the
// failure stay in the collection, and the result must be checked.
bool clsGestorConexSQL::booCargarConexiones(gesbas::clsInterfazAlmacDAO36 &p_InterfazAlmacenamiento)
{
    m_colConexiones.clear();
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Cargar Conexiones"), [&] {
        ListaRegistros colFilas;
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(CARGA_Conexiones_Campos, CARGA_Conexiones_Tablas,
                                                        CARGA_Conexiones_Opciones, CARGA_Conexiones_Campos_Orden,
                                                        colFilas))
            return;
        while (!colFilas.isEmpty()) {
            QString strNombre;
            // The loop ends only because each call takes the rows of its group out of colFilas.
            // The name of the group comes back in strNombre.
            ListaRegistros colFilasConexion = colTomarGrupo(colFilas, strNombre);
            clsConexion conexion;
            if (!conexion.booCargarConexion(strNombre, colFilasConexion))
                return;
            // The key is the name the loaded connection reports, copied before the connection is
            // moved away.
            const QString strClave = conexion.strNombre();
            m_colConexiones.add(std::move(conexion), strClave);
        }
        // Reached only when every group has loaded; an early return or an error leaves the result
        // false.
        booCorrecto = true;
    });
    return booCorrecto;
}

// The member's own trap around the connection's, whose title the failures
// of the statements themselves carry.
bool clsGestorConexSQL::booGenerar(const QString &p_strTitulo, const QString &p_strConexion,
                                   const gesodao::colObjetosMEM &p_Datos, gesodao::clsgestorObjetos &p_GestorObjetos,
                                   SentenciasSQL &p_SQL, TipoSentencia p_Tipo)
{
    bool booCorrecto = false;
    qv::trap(p_strTitulo, [&] {
        qv::trap(QStringLiteral("Generar SQL"), [&] {
            // An error before the assignment leaves booCorrecto false. p_SQL is handed on as it
            // came, without being emptied here.
            booCorrecto = m_colConexiones.item(p_strConexion).booGenerarSQL(p_Datos, p_GestorObjetos, p_SQL, p_Tipo);
        });
    });
    return booCorrecto;
}

// This and the next three methods differ only in their title and TipoSentencia; look-up, trapping
// and result are those of booGenerar.
bool clsGestorConexSQL::booGenerarINSERT(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                                         gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL)
{
    return booGenerar(QStringLiteral("Generar INSERT"), p_strConexion, p_Datos, p_GestorObjetos, p_SQL,
                      TipoSentencia::Insert);
}

bool clsGestorConexSQL::booGenerarSELECT(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                                         gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL)
{
    return booGenerar(QStringLiteral("Generar SELECT"), p_strConexion, p_Datos, p_GestorObjetos, p_SQL,
                      TipoSentencia::Select);
}

bool clsGestorConexSQL::booGenerarUPDATE(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                                         gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL)
{
    return booGenerar(QStringLiteral("Generar UPDATE"), p_strConexion, p_Datos, p_GestorObjetos, p_SQL,
                      TipoSentencia::Update);
}

bool clsGestorConexSQL::booGenerarDELETE(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Datos,
                                         gesodao::clsgestorObjetos &p_GestorObjetos, SentenciasSQL &p_SQL)
{
    return booGenerar(QStringLiteral("Generar DELETE"), p_strConexion, p_Datos, p_GestorObjetos, p_SQL,
                      TipoSentencia::Delete);
}

bool clsGestorConexSQL::booGenerarCONSULTA(const QString &p_strConexion, const gesodao::colObjetosMEM &p_Valores,
                                           const ListaOrden &p_CamposOrden, const ListaCondiciones &p_CamposWhere,
                                           gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL)
{
    // Emptied before the connection is looked up, so a failed look-up cannot leave the text of an
    // earlier query behind.
    p_strSQL.clear();
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Generar CONSULTA"), [&] {
        // The connection name is used as given, so it must already have the form of the key;
        // booBAS_MEM and booColumnas trim it and put it in upper case themselves.
        booCorrecto = m_colConexiones.item(p_strConexion)
                          .booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL);
    });
    return booCorrecto;
}

void clsGestorConexSQL::DisenoBaseDatos(gesbas::ListaDiseno &p_Lista)
{
    qv::trap(QStringLiteral("Diseño Base Datos"), [&] {
        // The list is made anew, and it keeps the tables already added if a later connection
        // fails.
        p_Lista.clear();
        // In the form of the tables' names, once for every connection.
        QSet<QString> externas;
        // The names are brought to one form before comparing: " orders " becomes "[ORDERS]". A set
        // also makes repeated names harmless.
        for (const QString &strExterna : colTablasExternas)
            externas.insert(u'[' + qv::trimmedUpper(strExterna) + u']');
        for (const clsConexion &conexion : m_colConexiones)
            conexion.DisenoBaseDatos(p_Lista, externas);
    });
}

qv::Variant clsGestorConexSQL::booBAS_MEM(const QString &p_strConexion, const RegistroBAS &p_BAS,
                                          gesodao::colObjetosMEM &p_MEM, gesodao::clsgestorObjetos &p_GestorObjetos)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("BAS->MEM"), [&] {
        booCorrecto = m_colConexiones.item(qv::trimmedUpper(p_strConexion)).booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
    });
    // A failure gives an empty Variant and not a false one, so a caller has to tell true from
    // empty.
    return booCorrecto ? qv::Variant(true) : qv::Variant();
}

bool clsGestorConexSQL::booColumnas(const QString &p_strConexion, QString &p_strTabla, QStringList &p_colColumnas) const
{
    p_strTabla.clear();
    p_colColumnas.clear();
    // Asked with find, which gives a null pointer for an unknown name, so this ends in a plain
    // false; no trap surrounds this method.
    const clsConexion *conexion = m_colConexiones.find(qv::trimmedUpper(p_strConexion));
    const clsConexionTabla *tabla = conexion ? conexion->objTablaUnica() : nullptr;
    if (!tabla)
        return false;
    // Both results come from the same table. Since they were emptied at the start, a false result
    // leaves neither with earlier contents.
    p_strTabla = tabla->strNombreSQL();
    p_colColumnas = tabla->colNombresSQL();
    return true;
}

QString clsGestorConexSQL::strNombreCampoBas(const QString &p_strConexion, const QString &p_StrObjeto,
                                             const QString &p_strPropiedad) const
{
    QString strNombre;
    // A failure here shows no message and gives an empty text, the same answer as for an unknown
    // connection, so a caller cannot tell the two apart.
    qv::trapSilently([&] {
        if (const clsConexion *conexion = m_colConexiones.find(p_strConexion))
            strNombre = conexion->strNombreCampoBas(p_StrObjeto, p_strPropiedad);
    });
    return strNombre;
}

} // namespace gessql
