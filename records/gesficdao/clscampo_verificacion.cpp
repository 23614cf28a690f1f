// A field's verification in a record: obligation, the marks before and after
// the digits, and the digits by formatting kind. Every step runs, so a field
// can add several findings, always in this order. A field that finds
// nothing reads the record in place and adds nothing: verifying a valid
// record allocates nothing.
#include "records/gesficdao/clscampo.h"

#include "platform/core/trap.h"
#include "records/gesficdao/clsinformeerrores.h"
#include "platform/core/digits.h"

namespace gesficdao {

namespace {

bool esSigno(QChar c)
{
    return c == u'+' || c == u'-';
}

bool contenidoNumericoConSigno(QStringView s)
{
    return s.size() >= 2 && esSigno(s[0]) && qv::allAsciiDigits(s.sliced(1));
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
        } else if (!qv::isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

// The content test of each numeric kind, with the text of its finding
// (followed by the name, a blank and the position) and of its note.
struct PruebaContenido
{
    Formateo formateo;
    bool (*prueba)(QStringView);
    const char16_t *hallazgo;
    const char16_t *nota;
};

const PruebaContenido kPruebas[] = {
    {Formateo::Num, qv::allAsciiDigits, u"Contenido Alfanumerico en un Campo numérico ",
     u"Contenido incorrecto en campo numérico"},
    {Formateo::NumSigno, contenidoNumericoConSigno, u"Contenido Erroneo en un Campo numérico con signo",
     u"Contenido incorrecto en campo numérico con signo"},
    {Formateo::Dec3, [](QStringView s) { return contenidoDecimal(s, true); },
     u"Contenido Erroneo en un Campo numérico con 3 decimales",
     u"Contenido incorrecto en campo numérico con 3 decimales"},
    {Formateo::Dec3Mas, [](QStringView s) { return contenidoDecimal(s, false); },
     u"Contenido Erroneo en un Campo numérico con 3 decimales",
     u"Contenido incorrecto en campo numérico con 3 decimales sin signo"},
};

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
        // The text kind and the implied-decimal kinds have no content test.
        const Formateo formateo = clase().formateo;
        for (const PruebaContenido &p : kPruebas)
            if (p.formateo == formateo && !p.prueba(strContenido))
                hallazgo(QString::fromUtf16(p.hallazgo) + m_strNombre + u' ' + posicion(), 2,
                         QString::fromUtf16(p.nota), strContenido);
    });
    return booResultado;
}

} // namespace gesficdao
