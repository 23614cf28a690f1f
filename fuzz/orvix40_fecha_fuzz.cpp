// Dates from any text, in both layouts and with any set of separators: a
// date is found valid only when the calendar has it within the year limits,
// and its rewritten forms write that date.
#include <QDate>
#include <QString>

#include "fuzz/orvix40_fuzz.h"
#include "fuzz/silentboxes.h"
#include "validation/orvix40/clsvalfecha.h"

using namespace orvix40_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const Entrada e = entrada(data, size);
    orvix40::clsValFecha v;
    v.setFormato(orvix40::tipFormatoFecha(e.opciones & 3));
    if (e.opciones & 4)
        v.setStrSeparadores_Validos(QString());
    v.setStrValor(e.texto);
    comprobar(v.booVal_Correcto() == (v.intError() == 0 && v.booFmt_Correcto()), "a verdict of its own", e.texto);
    if (!v.booVal_Correcto())
        return 0;
    const QDate fecha(v.intAno_con_siglo(), v.intMes(), v.intDia());
    comprobar(fecha.isValid(), "a date of the calendar", e.texto);
    comprobar(fecha.year() >= v.intAno_Menor_Valido() && fecha.year() <= v.intAno_Mayor_Valido(), "year limits",
              e.texto);
    comprobar(v.strFecha_aaaammdd() == fecha.toString(QStringLiteral("yyyyMMdd")), "the date rewritten", e.texto);
    comprobar(v.strFechaS_ddmmaaaa(QStringLiteral("/")) == fecha.toString(QStringLiteral("dd/MM/yyyy")),
              "the date rewritten with separators", e.texto);
    return 0;
}
