/*
 * Maps one table column to an object property and renders that property's value as an SQL literal.
 * The load normalises the row's texts and checks the kind; rendering then uses the stored object
 * and property names as lookup keys and the kind to choose the literal's form, so it needs a
 * successful load before it.
 */
#include "data/gessql/clsconexioncampo.h"

#include "common/funcconversionycolecciones.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/keyforms.h"
#include "platform/store/sqltext.h"

namespace gessql {

using qv::vb::Trim;

bool clsConexionCampo::booCargarPropiedades(const QString &p_strConexion, const QString &p_strTabla,
                                            const RegistroBAS &p_Fila)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Cargar Propiedades"), [&] {
        m_strNombre = qv::trimmedUpper(p_Fila.item(1));
        m_strNombreSQL = qv::store::sql::name(m_strNombre);
        // Anything but S, an empty value included, makes the column a non-key one.
        m_booClave = qv::trimmedUpper(p_Fila.item(2)) == u"S";
        m_strObjeto = qv::trimmedUpper(p_Fila.item(3));
        m_strPropiedad = qv::trimmedUpper(p_Fila.item(4));
        m_strTipo = qv::trimmedUpper(p_Fila.item(5));
        // Checked after the fields are filled, so the message can name the column; a refused row
        // leaves them set. For example, " num " is accepted as NUM, while "INT" is refused.
        if (m_strTipo != u"TXT" && m_strTipo != u"NUM" && m_strTipo != u"FEC") {
            qv::MsgBox(QStringLiteral("Tipo de campo de conexión incorrecto: ") + p_strConexion + u',' + p_strTabla +
                           u',' + m_strNombre + QStringLiteral(" de tipo '") + m_strTipo + u'\'',
                       qv::vbInformation, QStringLiteral("Carga de Campo"));
            return;
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

// An empty optional means failure and differs from the text NULL, which is a valid literal.
std::optional<QString> clsConexionCampo::strValorBAS(const gesodao::colObjetosMEM &p_Objetos,
                                                     gesodao::clsgestorObjetos &p_GestorObjetos) const
{
    const QString strTitulo = QStringLiteral("strValorBAS");
    std::optional<QString> strValor;
    qv::trap(strTitulo, [&] {
        const gesodao::ObjetoMEMRef &objeto = p_Objetos.item(m_strObjeto);
        // The entry can be present and yet hold no object, so it is tested before it is
        // dereferenced.
        if (!objeto)
            throw qv::VbError::objectNotSet();
        const qv::Variant &valor = objeto->item(m_strPropiedad);
        const qint32 lngNumero = p_GestorObjetos.lngNumero(m_strObjeto, m_strPropiedad);
        const QString s = FuncConversionYColecciones::strMEM_BAS(valor, lngNumero);
        // Tested before the kind, so an empty NUM gives NULL instead of the message below, and an
        // empty TXT gives NULL and not ''.
        if (s.isEmpty()) {
            strValor = QStringLiteral("NULL");
        } else if (m_strTipo == u"NUM") {
            // This literal goes into the statement without quotes, so only what number() accepts
            // may pass.
            const std::optional<QString> numero = qv::store::sql::number(s);
            if (!numero) {
                qv::MsgBox(QStringLiteral("El valor '") + Trim(s) + QStringLiteral("' de la propiedad '") +
                               m_strPropiedad + QStringLiteral("' del objeto '") + m_strObjeto +
                               QStringLiteral("' no es un número para el campo ") + m_strNombreSQL + u'.',
                           qv::vbInformation, strTitulo);
                return;
            }
            strValor = *numero;
        } else if (m_strTipo == u"FEC") {
            // Empty, or a date of the calendar as "YYYY-MM-DD".
            const QString d = FuncConversionYColecciones::strFechaMEM_BAS(s);
            // An empty d parses to an invalid QDate, which is rendered as NULL.
            strValor = qv::store::sql::date(QDate::fromString(d, QStringLiteral("yyyy-MM-dd")));
        } else {
            // After a successful load only TXT is left here.
            strValor = qv::store::sql::text(s);
        }
    });
    return strValor;
}

} // namespace gessql
