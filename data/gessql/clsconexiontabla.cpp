#include "data/gessql/clsconexiontabla.h"

#include "common/funcconversionycolecciones.h"
#include "data/gesodao/propiedad.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/keyforms.h"
#include "platform/store/sqltext.h"

namespace gessql {

using qv::vb::Trim;

namespace {

const QString kComa = QStringLiteral(", ");
const QString kY = QStringLiteral(" AND ");

// One statement built under its title: the out text is emptied first and
// gets the statement only when the builder made one without failing.
template <class F> bool booSentencia(const QString &p_strTitulo, QString &p_strSQL, F &&p_Construir)
{
    p_strSQL.clear();
    QString strSQL;
    if (!qv::trap(p_strTitulo, [&] { p_Construir(strSQL); }) || strSQL.isEmpty())
        return false;
    p_strSQL = std::move(strSQL);
    return true;
}

} // namespace

// Both texts trimmed; an empty element leaves the list as it was. The list is
// extended in place, so a statement costs its length, not its columns squared.
void clsConexionTabla::strAgregarElemento(QString &p_strLista, const QString &p_strElemento,
                                          const QString &p_strSeparador)
{
    p_strLista = Trim(p_strLista);
    const QString strElemento = Trim(p_strElemento);
    if (strElemento.isEmpty())
        return;
    if (p_strLista.isEmpty())
        p_strLista = strElemento;
    else
        p_strLista += p_strSeparador + strElemento;
}

QString clsConexionTabla::strListaCampos() const
{
    QString strCampos;
    for (const clsConexionCampo &campo : m_colCampos)
        strAgregarElemento(strCampos, campo.strNombreSQL(), kComa);
    return strCampos;
}

bool clsConexionTabla::booCargarTabla(const QString &p_strConexion, const QString &p_strTabla, ListaRegistros &p_Filas)
{
    m_colCampos.clear();
    m_mismoObjeto.clear();
    m_respuestas.clear();
    m_posiciones.clear();
    m_strConexion = p_strConexion;
    m_strNombre = p_strTabla;
    m_strNombreSQL.clear();
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Cargar Tabla"), [&] {
        m_strNombreSQL = qv::store::sql::name(qv::trimmedUpper(p_strTabla));
        while (!p_Filas.isEmpty()) {
            clsConexionCampo campo;
            const bool booCargado = campo.booCargarPropiedades(p_strConexion, p_strTabla, p_Filas.item(1));
            if (booCargado) {
                const QString strNombre = campo.strNombre();
                m_colCampos.add(std::move(campo), strNombre);
            }
            p_Filas.remove(1);
            if (!booCargado)
                return;
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

bool clsConexionTabla::booCondiciones(const gesodao::colObjetosMEM &p_Objetos,
                                      gesodao::clsgestorObjetos &p_GestorObjetos, bool p_booClaves,
                                      const QString &p_strSeparador, QString &p_strLista) const
{
    for (const clsConexionCampo &campo : m_colCampos) {
        if (campo.booClave() != p_booClaves)
            continue;
        const std::optional<QString> valor = campo.strValorBAS(p_Objetos, p_GestorObjetos);
        if (!valor)
            return false;
        strAgregarElemento(p_strLista, campo.strNombreSQL() + u'=' + *valor, p_strSeparador);
    }
    return true;
}

bool clsConexionTabla::booGenerarINSERT(const gesodao::colObjetosMEM &p_Objetos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar Insert"), p_strSQL, [&](QString &strSQL) {
        QString strCampos;
        QString strValores;
        for (const clsConexionCampo &campo : m_colCampos) {
            const std::optional<QString> valor = campo.strValorBAS(p_Objetos, p_GestorObjetos);
            if (!valor)
                return;
            strAgregarElemento(strCampos, campo.strNombreSQL(), kComa);
            strAgregarElemento(strValores, *valor, kComa);
        }
        strSQL = QStringLiteral("INSERT INTO ") + m_strNombreSQL + QStringLiteral(" (") + strCampos +
                 QStringLiteral(") VALUES (") + strValores + u')';
    });
}

bool clsConexionTabla::booGenerarUPDATE(const gesodao::colObjetosMEM &p_Objetos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar Update"), p_strSQL, [&](QString &strSQL) {
        QString strSet;
        QString strWhere;
        if (!booCondiciones(p_Objetos, p_GestorObjetos, false, kComa, strSet) ||
            !booCondiciones(p_Objetos, p_GestorObjetos, true, kY, strWhere))
            return;
        strSQL = QStringLiteral("UPDATE ") + m_strNombreSQL + QStringLiteral(" SET ") + strSet +
                 QStringLiteral(" WHERE ") + strWhere;
    });
}

bool clsConexionTabla::booGenerarSELECT(const gesodao::colObjetosMEM &p_Objetos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar Select"), p_strSQL, [&](QString &strSQL) {
        const QString strCampos = strListaCampos();
        QString strWhere;
        if (!booCondiciones(p_Objetos, p_GestorObjetos, true, kY, strWhere))
            return;
        strSQL = QStringLiteral("SELECT ") + strCampos + QStringLiteral(" FROM ") + m_strNombreSQL +
                 QStringLiteral(" WHERE ") + strWhere;
    });
}

bool clsConexionTabla::booGenerarDELETE(const gesodao::colObjetosMEM &p_Objetos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar Delete"), p_strSQL, [&](QString &strSQL) {
        QString strWhere;
        if (!booCondiciones(p_Objetos, p_GestorObjetos, true, kY, strWhere))
            return;
        strSQL = QStringLiteral("DELETE FROM ") + m_strNombreSQL + QStringLiteral(" WHERE ") + strWhere;
    });
}

bool clsConexionTabla::booGenerarCONSULTA(const gesodao::colObjetosMEM &p_Objetos, const ListaOrden &p_CamposOrden,
                                          const ListaCondiciones &p_CamposWhere,
                                          gesodao::clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    return booSentencia(QStringLiteral("Generar CONSULTA"), p_strSQL, [&](QString &strSQL) {
        const QString strCampos = strListaCampos();

        QString strCondiciones;
        for (const ItemCondicion &condicion : p_CamposWhere) {
            const QString strCampo = qv::vb::CStr(condicion.item(QStringLiteral("CAMPO")));
            const QString strOperador = qv::vb::CStr(condicion.item(QStringLiteral("OPERADOR")));
            const std::optional<QString> valor = m_colCampos.item(strCampo).strValorBAS(p_Objetos, p_GestorObjetos);
            if (!valor)
                return;
            if (*valor == u"NULL")
                continue;
            strAgregarElemento(strCondiciones, strCampo + u' ' + strOperador + u' ' + *valor, kY);
        }

        QString strOrden;
        if (!p_CamposOrden.isEmpty()) {
            const bool booItems = p_CamposOrden.item(1).isObject();
            for (const qv::Variant &entrada : p_CamposOrden) {
                QString strCampo;
                QString strTipoOrden = QStringLiteral("ASC");
                if (booItems) {
                    const qv::Collection &item = entrada.asCollection();
                    strCampo = qv::vb::CStr(item.item(QStringLiteral("CAMPO")));
                    strTipoOrden = qv::vb::CStr(item.item(QStringLiteral("TIPO_ORDEN")));
                } else {
                    strCampo = qv::vb::CStr(entrada);
                }
                strAgregarElemento(strOrden, strCampo, kComa);
                strOrden += u' ' + strTipoOrden;
            }
        }

        strSQL = QStringLiteral("SELECT DISTINCT ") + strCampos + QStringLiteral(" FROM ") + m_strNombreSQL;
        if (!strCondiciones.isEmpty())
            strSQL += QStringLiteral(" WHERE ") + strCondiciones;
        if (!Trim(strOrden).isEmpty())
            strSQL += QStringLiteral(" ORDER BY ") + strOrden;
        strSQL = Trim(strSQL);
    });
}

clsConexionTabla::Clase clsConexionTabla::claseDe(const QString &p_strTipo)
{
    if (p_strTipo == u"CUR")
        return Clase::CUR;
    if (p_strTipo == u"LNG")
        return Clase::LNG;
    if (p_strTipo == u"BOO")
        return Clase::BOO;
    if (p_strTipo == u"STR")
        return Clase::STR;
    return Clase::Otra;
}

bool clsConexionTabla::booBAS_MEM(const RegistroBAS &p_BAS, gesodao::colObjetosMEM &p_MEM,
                                  gesodao::clsgestorObjetos &p_GestorObjetos) const
{
    namespace conv = FuncConversionYColecciones;
    return qv::trap(QStringLiteral("BAS->MEM"), [&] {
        const qsizetype n = m_colCampos.count();
        if (p_BAS.count() < n)
            throw qv::VbError::subscriptOutOfRange();
        // Every value is converted, and its object found, before any is
        // written: a row that fails on the way leaves the objects as they were.
        struct Escritura
        {
            qv::Variant valor;
            gesodao::ObjetoMEM *objeto = nullptr;
            // The type and number came from the definition kept for the
            // column, so the value has the property's memory type.
            bool tipado = false;
        };
        std::vector<Escritura> escrituras(static_cast<size_t>(n));
        m_posiciones.resize(size_t(n));
        m_respuestas.resize(size_t(n));
        if (m_mismoObjeto.size() != size_t(n)) {
            m_mismoObjeto.assign(size_t(n), false);
            for (qsizetype i = 1; i < n; ++i)
                m_mismoObjeto[size_t(i)] = m_colCampos.data()[i].strObjeto() == m_colCampos.data()[i - 1].strObjeto();
        }
        gesodao::ObjetoMEM *objeto = nullptr;
        std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion;
        for (qsizetype i = 0; i < n; ++i) {
            const clsConexionCampo &campo = m_colCampos.data()[i];
            const QString &valor = p_BAS.data()[i];
            const QString &strObjeto = campo.strObjeto();
            const QString &strPropiedad = campo.strPropiedad();
            // Columns of one object mostly follow each other: its look-ups are kept.
            const bool booOtroObjeto = !m_mismoObjeto[size_t(i)];
            if (booOtroObjeto)
                definicion = p_GestorObjetos.definicionActual(strObjeto);
            Respuesta &respuesta = m_respuestas[size_t(i)];
            if (definicion && respuesta.definicion != definicion) {
                respuesta.definicion.reset();
                const gesodao::clsDefinicionObjeto::Propiedad *p = definicion->propiedad(strPropiedad);
                if (p && p->tipo.presente && !p->num.fallo)
                    respuesta = {definicion, p->tipo.valor, claseDe(p->tipo.valor), p->num.valor};
            }
            Escritura &escritura = escrituras[size_t(i)];
            escritura.tipado = definicion && respuesta.definicion == definicion;
            // Otherwise the questions themselves, with their boxes.
            QString strTipo;
            qint32 lngNumero = 0;
            Clase clase = Clase::Otra;
            if (escritura.tipado) {
                clase = respuesta.clase;
                lngNumero = respuesta.numero;
            } else {
                strTipo = p_GestorObjetos.strTipoMemoria(strObjeto, strPropiedad);
                lngNumero = p_GestorObjetos.lngNumero(strObjeto, strPropiedad);
                clase = claseDe(strTipo);
            }
            qv::Variant &varValor = escritura.valor;
            if (clase == Clase::CUR) {
                varValor = conv::curBAS_MEM(valor, lngNumero);
            } else if (clase == Clase::LNG) {
                varValor = conv::lngBAS_MEM(valor, lngNumero);
            } else if (clase == Clase::BOO) {
                varValor = conv::booBooleanBAS_MEM(valor);
            } else if (clase == Clase::STR) {
                varValor = conv::strBAS_MEM(valor, lngNumero, campo.strTipo());
            } else {
                if (escritura.tipado)
                    strTipo = respuesta.tipo;
                qv::MsgBox(QStringLiteral("Error en el tipo de la propiedad '") + strPropiedad +
                               QStringLiteral("' del objeto '") + strObjeto + QStringLiteral("', el tipo '") + strTipo +
                               QStringLiteral("' no es tratable."),
                           qv::vbInformation, QStringLiteral("Gestor de Conexiones SQL"));
                varValor = QString();
            }
            if (booOtroObjeto) {
                objeto = p_MEM.item(strObjeto).get();
                if (!objeto)
                    throw qv::VbError::objectNotSet();
            }
            escritura.objeto = objeto;
        }
        // In column order, each write moving its property last. The objects
        // of one list are alike, so a property stands where it stood when
        // written in the last row.
        for (qsizetype i = 0; i < n; ++i) {
            const clsConexionCampo &campo = m_colCampos.data()[i];
            Escritura &escritura = escrituras[size_t(i)];
            if (escritura.tipado) {
                qsizetype &posicion = m_posiciones[size_t(i)];
                if (const qsizetype escrita = p_GestorObjetos.AsignarValorTipado(
                        campo.strPropiedad(), std::move(escritura.valor), *escritura.objeto, posicion))
                    posicion = escrita;
            } else {
                p_GestorObjetos.AsignarValor(campo.strObjeto(), campo.strPropiedad(), escritura.valor,
                                             *escritura.objeto);
            }
        }
    });
}

bool clsConexionTabla::DisenoBaseDatos(gesbas::ListaDiseno &p_Lista) const
{
    return qv::trap(QStringLiteral("Diseño Base Datos"), [&] {
        gesbas::DisenoTabla diseno;
        diseno.TABLA = m_strNombreSQL;
        diseno.CAMPOS.reserve(m_colCampos.count());
        for (const clsConexionCampo &campo : m_colCampos)
            diseno.CAMPOS.add(campo.strNombreSQL());
        p_Lista.add(std::move(diseno));
    });
}

QString clsConexionTabla::strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    for (const clsConexionCampo &campo : m_colCampos)
        if (campo.strObjeto() == p_strObjeto && campo.strPropiedad() == p_strPropiedad)
            return campo.strNombre();
    return QString();
}

} // namespace gessql
