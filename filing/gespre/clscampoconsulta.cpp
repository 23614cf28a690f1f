/*
 * Loads one list field from a row of its column table and gives the query its column name and
 * filter value, and the list its alignment and fitted text. booCargar fills the members that the
 * other methods read, so it comes first. The language is asked for at each call through
 * strIdiomaCarga: the column name follows a later change of language, while the description and
 * the heading stay as they were loaded.
 */
#include "filing/gespre/clscampoconsulta.h"

#include "common/qlm_str.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"

namespace gespre {
// The class has different members in each build, so each gets its own qualified name; a program
// that links both would otherwise hold two definitions of one class.
inline namespace
#ifdef QV_CAMPOCONSULTA_GESCS
    gescs
#else
    completo
#endif
{

namespace {

QString enMayusculas(const registrobas::RegistroBAS &p_colValores, const char *p_strColumna)
{
    return qv::vb::Trim(p_colValores.item(QString::fromLatin1(p_strColumna))).toUpper();
}

qint32 numeroEntero(const QString &p_strValor)
{
    // Val reads the leading number and gives 0 where there is none, so a blank length or order
    // loads as 0 without failing.
    return qv::vb::CLng(qv::vb::Val(p_strValor));
}

} // namespace

QString clsCampoConsulta::strIdiomaCarga() const
{
#ifdef QV_CAMPOCONSULTA_GESCS
    return strIdioma;
#else
    // Without a job the language is empty, which counts as Basque in the comparisons with "C".
    return objGesPresentacion ? strIdiomaPresentacion(*objGesPresentacion) : QString();
#endif
}

QString clsCampoConsulta::strCampoTabla() const
{
    QString strCampo;
    qv::trapSilently([&] { strCampo = strIdiomaCarga() == u"C" ? strCampoTablaCas : strCampoTablaEus; });
    return strCampo;
}

bool clsCampoConsulta::booCargar(const registrobas::RegistroBAS &p_colValores)
{
    const QString strTitulo_ = QStringLiteral("Cargar Valores de Campo");
    bool booResultado = true;
    // Each step is trapped alone, so a missing column costs only the rest of its own step. Without
    // LONGITUD, the name and type are set, the alignment is not reached, and the description is
    // still read.
    const auto paso = [&](auto &&p_paso) {
        if (!qv::trap(strTitulo_, p_paso))
            booResultado = false;
    };
    const bool booCastellano = strIdiomaCarga() == u"C";
    paso([&] {
        strNombre = enMayusculas(p_colValores, "CAMPO");
        strTipo = enMayusculas(p_colValores, "TIPO");
        lngLongitud = numeroEntero(p_colValores.item(QStringLiteral("LONGITUD")));
        strAlinecion = enMayusculas(p_colValores, "ALINEACION");
    });
    paso([&] {
        strDescripcion = p_colValores.item(booCastellano ? QStringLiteral("DES_CAS") : QStringLiteral("DES_EUS"));
    });
    paso([&] {
        booVisible = enMayusculas(p_colValores, "VISIBLE") == u"S";
#ifndef QV_CAMPOCONSULTA_GESCS
        booOrdenable = enMayusculas(p_colValores, "ORDENABLE") == u"S";
        intOrdenInicial = qint16(numeroEntero(p_colValores.item(QStringLiteral("ORDEN_INICIAL"))));
#endif
    });
    // Loading drops any filter chosen earlier, so saved filters have to be put back after it.
    strValorSeleccion.clear();
#ifndef QV_CAMPOCONSULTA_GESCS
    paso([&] {
        strCampoTablaCas = enMayusculas(p_colValores, "CAMPO_TABLA_CAS");
        strCampoTablaEus = enMayusculas(p_colValores, "CAMPO_TABLA_EUS");
    });
    // The order matters: the Spanish column falls back on the field's name, then the Basque one on
    // the completed Spanish one. With CAMPO "NIF" and both columns blank, both become "NIF".
    if (strCampoTablaCas.isEmpty())
        strCampoTablaCas = strNombre;
    if (strCampoTablaEus.isEmpty())
        strCampoTablaEus = strCampoTablaCas;
#endif
    paso([&] { strTitulo = p_colValores.item(booCastellano ? QStringLiteral("TIT_CAS") : QStringLiteral("TIT_EUS")); });
#ifndef QV_CAMPOCONSULTA_GESCS
    paso([&] { strFormateo = enMayusculas(p_colValores, "FORMATEO"); });
    // A hidden field is aligned left whatever its row says, so this follows the reading of both
    // VISIBLE and ALINEACION.
    if (!booVisible)
        strAlinecion = QStringLiteral("I");
#endif
    return booResultado;
}

QString clsCampoConsulta::strValorSQL() const
{
    QString strSQL;
    qv::trap(QString(), [&] {
        const QString strValor = qv::vb::Trim(strValorSeleccion);
        if (strValor.isEmpty())
            strSQL = QStringLiteral("NULL");
        else if (strTipo == u"STR")
            strSQL = qv::store::sql::text(strValor);
        else
            strSQL = qv::store::sql::number(strValor).value_or(qv::store::sql::text(strValor));
    });
    return strSQL;
}

qint32 clsCampoConsulta::lngColAlignment() const
{
    return strAlinecion == u"C" ? 2 : strAlinecion == u"D" ? 1 : 0;
}

QString clsCampoConsulta::strValorFormateado(const QString &p_strValor) const
{
    QString strResultado;
    qv::trapSilently([&] {
        // Any alignment other than "C" and "D", the empty one included, counts as left, as in
        // lngColAlignment.
        const qint16 intAlineacion = strAlinecion == u"C"   ? QLM_STR::kAlineacionCentrada
                                     : strAlinecion == u"D" ? QLM_STR::kAlineacionDerecha
                                                            : QLM_STR::kAlineacionIzquierda;
        strResultado = QLM_STR::strJustificarTexto(p_strValor, intAlineacion, lngLongitud);
    });
    return strResultado;
}

} // namespace gescs
} // namespace gespre
