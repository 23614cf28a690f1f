// What the tests of the container and of the custom formats file make, shared
// with their helper process: the content of a numbered file, and a formats
// file of n formats of m fields whose descriptions all hold one text.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "records/gesficdao/clsfpfichero.h"

namespace gesficdao_testing {

// Bytes of every value, as many as the number asks for (up to a few KB).
inline QByteArray contenido(const QString &p_strPrefijo, int p_intNumero)
{
    QByteArray b = p_strPrefijo.toLatin1() + QByteArray::number(p_intNumero) + ':';
    for (int i = 0; b.size() < 37 * p_intNumero; ++i)
        b += char((p_intNumero * 31 + i * 7) % 256);
    return b;
}

inline void llenar(gesficdao::clsFPFichero &p_Fichero, int p_intFormatos, int p_intCampos,
                   const QString &p_strDescripcion)
{
    p_Fichero.strDescripcionCAS = p_strDescripcion;
    p_Fichero.strDescripcionEUS = p_strDescripcion;
    for (int f = 1; f <= p_intFormatos; ++f) {
        auto formato = std::make_shared<gesficdao::clsFPFormato>();
        formato->strNombre = QStringLiteral("F%1").arg(f, 2, 10, QLatin1Char('0'));
        formato->strDescripcionCAS = p_strDescripcion;
        formato->strDescripcionEUS = p_strDescripcion;
        for (int c = 1; c <= p_intCampos; ++c) {
            auto campo = std::make_shared<gesficdao::clsFPCampo>();
            campo->strNombre = QStringLiteral("C%1").arg(c);
            campo->strDescripcionCAS = p_strDescripcion;
            campo->strDescripcionEUS = p_strDescripcion;
            campo->strTipo = c == 1 || c % 3 == 0 ? QStringLiteral("NUM") : QStringLiteral("TXT");
            campo->lngPosicionInicial = 1 + (c - 1) * 4;
            campo->lnglongitud = 4;
            campo->booClave = c == 1;
            campo->strValorDefecto = c == 1 ? QString::number(f) : QString();
            campo->booImportable = true;
            campo->lngContador = c;
            formato->colCampos().add(campo, campo->strNombre);
        }
        formato->GenerarDatosCalculados();
        p_Fichero.colFormatos().add(formato, formato->strNombre);
    }
}

} // namespace gesficdao_testing
