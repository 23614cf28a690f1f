// A field's verification in a record: obligation, the marks before and after
// the digits, and the digits by formatting kind. Every step runs, so a field
// can add several findings, always in this order. A field that finds
// nothing reads the record in place and adds nothing: verifying a valid
// record allocates nothing.
#include "records/gesficdao/clscampo.h"

#include "platform/core/trap.h"
#include "records/gesficdao/clsinformeerrores.h"

namespace gesficdao {

namespace {

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool esSigno(QChar c)
{
    return c == u'+' || c == u'-';
}

bool contenidoNumerico(QStringView s)
{
    for (QChar c : s)
        if (!esDigito(c))
            return false;
    return true;
}

bool contenidoNumericoConSigno(QStringView s)
{
    return s.size() >= 2 && esSigno(s[0]) && contenidoNumerico(s.sliced(1));
}

// A sign first when signed, "." at the length less 3 (1-based), digits
// elsewhere; the empty content passes.
bool contenidoDecimal(QStringView s, bool p_booConSigno)
{
    if (s.isEmpty())
        return true;
    const qsizetype punto = s.size() - 4; // 0-based place of the point
    if (punto < (p_booConSigno ? 1 : 0))
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (p_booConSigno && i == 0) {
            if (!esSigno(c))
                return false;
        } else if (i == punto) {
            if (c != u'.')
                return false;
        } else if (!esDigito(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ClsCampo::booVerificarRegistro(QStringView p_strRegistro, qint32 p_lngFila, qv::Collection &p_Errores,
                                    clsInformeErrores *p_objInforme) const
{
    bool booResultado = true;
    auto hallazgo = [&](const QString &strTexto, qint32 lngCodigo, const QString &strNota, QStringView strValor) {
        booResultado = false;
        p_Errores.add(strTexto);
        if (p_objInforme)
            p_objInforme->AgregarNota(*this, p_lngFila, strValor.toString(), lngCodigo, strNota, QStringLiteral("@"));
    };
    auto posicion = [&] { return QString::number(lngPosicionInicial(p_lngFila)); };
    auto paso = [&](auto &&comprobar) {
        if (!qv::trap(QStringLiteral("Verificar Registro_Campo"), comprobar))
            booResultado = false;
    };

    QStringView strBruto;
    paso([&] { strBruto = vistaValor(p_strRegistro, p_lngFila); });
    paso([&] {
        if (!booCumpleObligatorio(strBruto))
            hallazgo(QStringLiteral("El campo ") + m_strNombre + QStringLiteral("es obligatorio. No tiene valor."), 1,
                     QStringLiteral("Falta dato obligatorio"), strBruto);
    });

    const QStringView marcaAntes = m_Tipo ? vista(m_Tipo->marcaAntes) : QStringView();
    const QStringView marcaDespues = m_Tipo ? vista(m_Tipo->marcaDespues) : QStringView();
    const QStringView strAntes = strBruto.first(std::min(marcaAntes.size(), strBruto.size()));
    const QStringView strDespues = strBruto.last(std::min(marcaDespues.size(), strBruto.size()));
    const QStringView strContenido =
        strBruto.size() > marcaAntes.size()
            ? strBruto.sliced(marcaAntes.size(),
                              std::min<qsizetype>(m_intLongitud, strBruto.size() - marcaAntes.size()))
            : QStringView();

    paso([&] {
        if (strAntes != marcaAntes)
            hallazgo(QStringLiteral("El prefijo de campo no es correcto ") + m_strNombre + u' ' + posicion(), 3,
                     QStringLiteral("El prefijo del campo no es correcto"), strContenido);
    });
    paso([&] {
        if (strDespues != marcaDespues)
            hallazgo(QStringLiteral("El sufijo de campo no es correcto ") + m_strNombre + u' ' + posicion(), 3,
                     QStringLiteral("El sufijo del campo no es correcto"), strContenido);
    });
    paso([&] {
        switch (clase().formateo) {
        case Formateo::Num:
            if (!contenidoNumerico(strContenido))
                hallazgo(QStringLiteral("Contenido Alfanumerico en un Campo numérico ") + m_strNombre + u' ' +
                             posicion(),
                         2, QStringLiteral("Contenido incorrecto en campo numérico"), strContenido);
            break;
        case Formateo::NumSigno:
            if (!contenidoNumericoConSigno(strContenido))
                hallazgo(QStringLiteral("Contenido Erroneo en un Campo numérico con signo") + m_strNombre + u' ' +
                             posicion(),
                         2, QStringLiteral("Contenido incorrecto en campo numérico con signo"), strContenido);
            break;
        case Formateo::Dec3:
            if (!contenidoDecimal(strContenido, true))
                hallazgo(QStringLiteral("Contenido Erroneo en un Campo numérico con 3 decimales") + m_strNombre + u' ' +
                             posicion(),
                         2, QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales"), strContenido);
            break;
        case Formateo::Dec3Mas:
            if (!contenidoDecimal(strContenido, false))
                hallazgo(QStringLiteral("Contenido Erroneo en un Campo numérico con 3 decimales") + m_strNombre + u' ' +
                             posicion(),
                         2, QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales sin signo"),
                         strContenido);
            break;
        default: break;
        }
    });
    return booResultado;
}

} // namespace gesficdao
