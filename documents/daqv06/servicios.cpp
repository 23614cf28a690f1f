#include "documents/daqv06/servicios.h"

#include <QRegularExpression>

#include <optional>

#include "common/qlm_bas.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "documents/daqv06/varglobal.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

namespace daqv06 {

namespace {

// The first row's first column of a query on the library's data base, its
// values bound; null when the query failed or found nothing.
std::optional<QString> primerValor(const QString &p_strSQL, const QList<qv::Variant> &p_parametros)
{
    if (!goInterfazAlmac)
        throw qv::VbError::objectNotSet();
    auto filas = QLM_BAS::colConsultaDAO(goInterfazAlmac->Dtb, p_strSQL, 1, QString(), p_parametros);
    if (!filas || filas->count() == 0)
        return std::nullopt;
    return filas->item(1).item(1);
}

} // namespace

bool booExistePersona(const QString &p_strNif)
{
    bool booExiste = false;
    qv::trap(QStringLiteral("Existe persona"), [&] {
        booExiste = primerValor(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {p_strNif}).has_value();
    });
    return booExiste;
}

QString strObtenerModelo(const QString &p_strTexto)
{
    QString strModelo;
    for (const QChar c : p_strTexto.trimmed())
        if (c >= u'0' && c <= u'9')
            strModelo += c;
    return strModelo;
}

QString strDescripcionPeriodo(const QString &p_strOrden, const QString &p_strIdioma)
{
    QString strDescripcion;
    qv::trap(QStringLiteral("Descripción período"), [&] {
        static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?\\d+"));
        const auto encontrado = numero.match(p_strOrden);
        const qint64 lngOrden = encontrado.hasMatch() ? encontrado.captured().trimmed().toLongLong() : 0;
        const QString strColumna = p_strIdioma == u"E" ? QStringLiteral("TXTEUS") : QStringLiteral("TXTCAS");
        strDescripcion =
            primerValor(QStringLiteral("SELECT ") + strColumna + QStringLiteral(" FROM LISTA_PERIODOS WHERE ORDEN = ?"),
                        {double(lngOrden)})
                .value_or(QString());
    });
    return strDescripcion;
}

qint32 lngBAS_VAL(const QString &p_strTexto)
{
    qint32 lngValor = 0;
    qv::trap(QStringLiteral("Funciones generales de conversión de formatos:lngBAS_VAL"), [&] {
        const QString strTexto = p_strTexto.trimmed();
        if (!strTexto.isEmpty() && qv::vb::IsNumeric(strTexto))
            lngValor = qv::vb::CLng(strTexto);
    });
    return lngValor;
}

double lngPAN_VAL(const QString &p_strTexto)
{
    return lngBAS_VAL(p_strTexto);
}

} // namespace daqv06

namespace daqv06 {

bool booRecuperarDatosConexion(const QString &, gesodao::colObjetosMEM &)
{
    return false;
}

void MostrarError(const colErroresValidacion &, const QString &, const QString &, const QString &, QString &, bool,
                  bool &)
{
}

void RecuperarTexto(QString &, const QString &, const QString &, clsDocumento &, bool &) {}

void GuardarTexto(const QString &, const QString &, const QString &, const QString &, clsDocumento &, const QString &,
                  bool &)
{
}

void RecuperarDocumento(const colDatosPersona &, QWidget &, qint32 &, clsDocumento &, bool &, const QString &) {}

bool booRecuperarDatosImpresion(const QString &, QString &, QString &, QString &, qint16 &)
{
    return false;
}

} // namespace daqv06
