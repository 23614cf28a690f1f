// The cuts of a long text into printed lines: the attached documents' cut
// into host-folded list lines, the report printer's text-mode cut, and the
// host fold itself. Every cut ends, every line fits the width, the report's
// lines are the text's own characters with only a line end (a carriage
// return and the character after it) left out between them, its count of
// lines is the lines it cuts, and the fold keeps the length.
// Input: the first byte gives the width (1 to 200), the rest is the text
// (UTF-8).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

#include "common/qlm_host.h"
#include "documents/daqv06/impresion.h"
#include "documents/daqv06/informes.h"
#include "fuzz/check.h"
#include "fuzz/silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    if (size == 0)
        return 0;
    const qint32 ancho = 1 + data[0] % 200;
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    QStringList lineas;
    daqv06::TextoAColeccion(lineas, texto, ancho);
    for (const QString &linea : lineas)
        check(linea.size() <= ancho, "a document line is wider than the width");
    // A line holds at least one character of the text or ends at a line end.
    check(lineas.size() <= texto.size() + 1, "more document lines than characters");

    qint32 cortadas = 0;
    for (qsizetype posicion = 0; posicion < texto.size(); ++cortadas) {
        const qsizetype antes = posicion;
        const QString linea = daqv06::FInformes::strCortarLineaTexto(texto, posicion, ancho);
        check(posicion > antes, "the report's cut did not move on");
        check(linea.size() <= ancho, "a report line is wider than the width");
        check(QStringView(texto).mid(antes, linea.size()) == linea, "a report line is not the text's");
        const qsizetype resto = posicion - antes - linea.size();
        check(resto == 0 || (resto <= 2 && texto.at(antes + linea.size()) == u'\r'),
              "the report's cut dropped more than a line end");
    }
    check(daqv06::FInformes::lngLineasTexto(texto, ancho) == cortadas, "the report's count is not its lines");

    for (int modo = 0; modo < 3; ++modo) {
        QString plegado = texto;
        if (modo == 0)
            QLM_HOST::booConvertir_Cadena_HOST_Estricta(plegado);
        else if (modo == 1)
            QLM_HOST::booConvertir_Cadena_HOST_Basica(plegado);
        else
            QLM_HOST::booConvertir_Cadena_HOST(plegado, true, false);
        check(plegado.size() == texto.size(), "the host fold changed the length");
    }
    return 0;
}
