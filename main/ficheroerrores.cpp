#include "main/ficheroerrores.h"

#include "platform/core/codec.h"
#include "platform/core/regularfile.h"
#include "platform/core/vb.h"
#include "records/gesficdao/clsprocesadorficheros.h"

namespace tolve {

namespace {

const QString kTipo = QStringLiteral("TIPO_ERROR");
const QString kCodigo = QStringLiteral("CODIGO");
const QString kContinuacion = QStringLiteral("-----");

} // namespace

LecturaErrores LeerErrores(const QByteArray &p_Contenido, const gesficdao::clsProcesadorFicheros &p_Procesador)
{
    LecturaErrores lectura;
    QString strUltimoCodigo;
    const QString strTexto = qv::codec::fromAnsi(p_Contenido);
    qsizetype desde = 0;
    // A line ends at CR LF, LF or a CR alone, as a line read from a file
    // ends; the empty line between CR and LF is blank.
    while (desde < strTexto.size()) {
        qsizetype hasta = desde;
        while (hasta < strTexto.size() && strTexto.at(hasta) != u'\n' && strTexto.at(hasta) != u'\r')
            ++hasta;
        const QString strLinea = strTexto.mid(desde, hasta - desde);
        desde = hasta + 1;
        if (qv::vb::Trim(strLinea).isEmpty())
            continue;
        ++lectura.lngRegistros;
        const QString strTipo =
            qv::vb::Trim(p_Procesador.strFTO_ExtraerCampo(strLinea, kTipo, QString(), 0, QString()));
        if (strTipo == QLatin1String("GRV"))
            lectura.booGrave = true;
        // A long description goes on in records that close nothing.
        if (strTipo != kContinuacion)
            strUltimoCodigo =
                qv::vb::Trim(p_Procesador.strFTO_ExtraerCampo(strLinea, kCodigo, QString(), 0, QString()));
    }
    if (lectura.lngRegistros == 0)
        lectura.estado = LecturaErrores::Estado::Vacio;
    else if (strUltimoCodigo == QLatin1String("101") || strUltimoCodigo == QLatin1String("102"))
        lectura.estado = LecturaErrores::Estado::Cerrado;
    else
        lectura.estado = LecturaErrores::Estado::SinCierre;
    return lectura;
}

LecturaErrores LeerFicheroErrores(const QString &p_strFichero, const gesficdao::clsProcesadorFicheros &p_Procesador)
{
    const std::optional<QByteArray> contenido = qv::regularfile::read(p_strFichero, kMaximoFicheroErrores);
    if (!contenido)
        return {};
    return LeerErrores(*contenido, p_Procesador);
}

} // namespace tolve
