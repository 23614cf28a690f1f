/*
 * Converts between one braced record string and its list of values, in both directions. The reader
 * walks the text once as a three-state machine, and the writer puts braces and commas back, so
 * trimmed values free of "}" survive a round trip.
 */
#include "records/gesficdao/b_registrollaves.h"

#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesficdao::B_FICHEROS_ESPECIALES {

bool booDescomponerRegistroEspecial(QStringView p_strRegistro, QStringList &p_colValores)
{
    return qv::trap(QStringLiteral("Descomponer Registro"), [&] {
        p_colValores.clear();
        enum class Estado { Apertura, Valor, Coma } estado = Estado::Apertura;
        qsizetype inicio = 0;
        for (qsizetype i = 0; i < p_strRegistro.size(); ++i) {
            const QChar c = p_strRegistro[i];
            switch (estado) {
            case Estado::Apertura:
                if (c == u'{') {
                    estado = Estado::Valor;
                    inicio = i + 1;
                }
                break;
            // A "{" inside a value is kept as text; only "}" ends it.
            case Estado::Valor:
                if (c == u'}') {
                    p_colValores.append(qv::vb::Trim(p_strRegistro.sliced(inicio, i - inicio).toString()));
                    estado = Estado::Coma;
                }
                break;
            // A further value opens only after a comma: "{A}{B},{C}" gives A and C.
            case Estado::Coma:
                if (c == u',')
                    estado = Estado::Apertura;
                break;
            }
        }
    });
}

QString strComponerRegistroEspecial(const QStringList &p_colValores)
{
    QString strRegistro;
    for (const QString &v : p_colValores) {
        // An empty value still writes "{}", so the text is empty only before the first value.
        if (!strRegistro.isEmpty())
            strRegistro += u',';
        strRegistro += u'{' + qv::vb::Trim(v) + u'}';
    }
    return strRegistro;
}

} // namespace gesficdao::B_FICHEROS_ESPECIALES
