// Dates and times read from typed, data base and file texts: whatever the
// text, the result is empty or a valid date (time) in its exact form, which
// formats to itself and survives the data base form.
#include <QDate>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "common/funcconversionycolecciones.h"
#include "fuzz/check.h"
#include "fuzz/silentboxes.h"

using namespace FuncConversionYColecciones;

namespace {

// Reads a run of digits as a decimal number and aborts on any other character. The caller must
// have checked the length first, since the positions are not tested here.
int digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        check(text[i] >= u'0' && text[i] <= u'9');
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

// Expects day, month and year: in "05-03-2024" the year starts at 6, the month at 3 and the day at
// 0. The size test comes first because it protects the indexing after it.
void checkDate(const QString &date)
{
    if (date.isEmpty())
        return;
    check(date.size() == 10 && date[2] == u'-' && date[5] == u'-');
    check(QDate::isValid(digitsAt(date, 6, 4), digitsAt(date, 3, 2), digitsAt(date, 0, 2)));
    check(strFormatearFecha(date) == date);
    check(strFechaBAS_MEM(strFechaMEM_BAS(date)) == date);
    // The date without its dashes, such as "05032024", must be understood too.
    check(strFechaAAAAMMDD(QString(date).remove(u'-')).size() == 8);
}

// The last time accepted is "23:59:59"; a second of 60 aborts.
void checkTime(const QString &time)
{
    if (time.isEmpty())
        return;
    check(time.size() == 8 && time[2] == u':' && time[5] == u':');
    check(digitsAt(time, 0, 2) < 24 && digitsAt(time, 3, 2) < 60 && digitsAt(time, 6, 2) < 60);
    check(strFormatearHora(time) == time);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    checkDate(strFormatearFecha(text));
    checkDate(strFormatoFecha(text));
    checkDate(strFechaBAS_MEM(text));
    checkDate(strBAS_MEM(text, 0, QStringLiteral("FEC")));
    checkDate(strStringMEM_PAN(text, 10, QStringLiteral("FECHA")));
    checkTime(strFormatearHora(text));
    checkTime(strStringMEM_PAN(text, 8, QStringLiteral("HORA")));

    const QString fileDate = strFechaAAAAMMDD(text);
    check(fileDate.isEmpty() || fileDate.size() == 8);
    const QString basDate = strFechaMEM_BAS(text);
    // An empty data base form passes unchecked; any other must read back as the date that direct
    // formatting gives.
    check(basDate.isEmpty() || strFechaBAS_MEM(basDate) == strFormatearFecha(text));

    // These start without a value, so both calls must fill all three even when the text is no date
    // or time.
    qint32 a, b, c;
    DescomponerFecha(text, a, b, c);
    check(a >= 0 && b >= 0 && c >= 0);
    DescomponerHora(text, a, b, c);
    check(a >= 0 && b >= 0 && c >= 0);
    return 0;
}
