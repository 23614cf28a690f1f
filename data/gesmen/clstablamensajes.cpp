// A message group in memory; lookups never reach the data base.
#include "data/gesmen/clstablamensajes.h"

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"

namespace gesmen {

namespace {

// Number 12 gives "K_000012_E" for Basque and "K_000012_C" for Spanish, so both texts share one
// collection.
QString strClave(qint32 p_lngIndice, bool p_booEuskera)
{
    return QStringLiteral("K_") + strNumeroSeisCifras(p_lngIndice) +
           (p_booEuskera ? QStringLiteral("_E") : QStringLiteral("_C"));
}

} // namespace

QString strNumeroSeisCifras(qint32 p_lngNumero)
{
    // Widened to 64 bits first because -2147483648 has no positive counterpart in 32. Only the
    // digits are padded, so -12 gives "-000012".
    const QString strCifras = QStringLiteral("%1").arg(qAbs(qint64(p_lngNumero)), 6, 10, QChar(u'0'));
    return p_lngNumero < 0 ? u'-' + strCifras : strCifras;
}

void clsTablaMensajes::Inicializar()
{
    colMensajes.clear();
    strNombre.clear();
}

bool clsTablaMensajes::booAgregarMensaje(qint32 p_lngIndice, const QString &p_strMensaje_CAS,
                                         const QString &p_strMensaje_EUS)
{
    const QString strTitulo = QStringLiteral("Agregar Mensaje");
    // Each text has its own trap, so a refused Spanish text does not stop the Basque one. A
    // repeated number therefore gives two boxes, and the first texts stay.
    const bool booCas = qv::trap(strTitulo, [&] { colMensajes.add(p_strMensaje_CAS, strClave(p_lngIndice, false)); });
    const bool booEus = qv::trap(strTitulo, [&] { colMensajes.add(p_strMensaje_EUS, strClave(p_lngIndice, true)); });
    return booCas && booEus;
}

QString clsTablaMensajes::strMensaje(qint32 p_lngIndice, const QString &p_strIdioma) const
{
    // Only an exact "E" selects Basque; "e" would get the Spanish text, so callers normalise the
    // language beforehand.
    if (const QString *strTexto = colMensajes.find(strClave(p_lngIndice, p_strIdioma == QLatin1String("E"))))
        return *strTexto;
    qv::MsgBox(QStringLiteral("No se encuentra el mensaje número '") + QString::number(p_lngIndice) +
                   QStringLiteral("':'") + p_strIdioma + QStringLiteral("' en la tabla '") + strNombre +
                   QStringLiteral("'"),
               qv::vbExclamation, QStringLiteral("Mensaje"));
    return QString();
}

} // namespace gesmen
