// Dates and times: decomposition of typed texts into their parts, the check
// against the calendar and the memory, data base and file forms. These
// procedures show no box: a text that is no date or time gives the empty
// text (or parts of 0), whatever the text holds.
#include "common/funcconversionycolecciones.h"

#include <QDate>

#include <limits>

#include "platform/core/digits.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace FuncConversionYColecciones {
inline namespace QV_CONVERSION_BUILD {

using qv::vb::Trim;

namespace {

// A run of digits read as a 32-bit number while it is written; one too
// large to read gives 0, as an empty one does.
struct Group
{
    qint64 value = 0;
    bool digits = false;
    bool tooLarge = false;

    void add(QChar c)
    {
        digits = true;
        if (tooLarge)
            return;
        value = value * 10 + (c.unicode() - u'0');
        tooLarge = value > std::numeric_limits<qint32>::max();
    }
    qint32 number() const { return tooLarge ? 0 : qint32(value); }
};

qint32 fullYear(qint32 year)
{
    if (year >= 0 && year <= 50)
        return year + 2000;
    if (year >= 51 && year <= 99)
        return year + 1900;
    return year;
}

// Three digit groups of a text; a separator moves to the next group (in the
// last one it is skipped), any other character is skipped.
void readGroups(QStringView text, bool (*isSeparator)(QChar), Group (&groups)[3])
{
    int current = 0;
    for (QChar c : text) {
        if (qv::isAsciiDigit(c))
            groups[current].add(c);
        else if (isSeparator(c) && current < 2)
            ++current;
    }
}

bool isDateSeparator(QChar c)
{
    return c == u'-' || c == u'/' || c == u'.';
}

bool isTimeSeparator(QChar c)
{
    return c == u':';
}

// The digits of a part (never negative here) with leading zeros up to the width.
void appendPadded(QString &out, qint32 value, int width)
{
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        out += u'0';
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

QString dayMonthYear(qint32 day, qint32 month, qint32 year, QChar separator)
{
    // Parts within their widths, as every date's are, in one piece.
    if (day >= 0 && day <= 99 && month >= 0 && month <= 99 && year >= 0 && year <= 9999) {
        auto digit = [](qint32 v) { return QChar(char16_t(u'0' + v)); };
        const QChar text[10] = {digit(day / 10),         digit(day % 10),   separator,
                                digit(month / 10),       digit(month % 10), separator,
                                digit(year / 1000),      digit(year / 100 % 10), digit(year / 10 % 10),
                                digit(year % 10)};
        return QString(text, 10);
    }
    QString out;
    out.reserve(10);
    appendPadded(out, day, 2);
    out += separator;
    appendPadded(out, month, 2);
    out += separator;
    appendPadded(out, year, 4);
    return out;
}

} // namespace

void DescomponerFecha(const QString &p_strFecha, qint32 &p_lngDia, qint32 &p_lngMes, qint32 &p_lngAno)
{
    p_lngDia = p_lngMes = p_lngAno = 0;
    qv::trapSilently([&] {
        Group groups[3];
        if ((p_strFecha.size() == 6 || p_strFecha.size() == 8) && qv::allAsciiDigits(p_strFecha)) {
            // DDMMYY or DDMMYYYY: read as if written with "-" between the parts.
            const QStringView digits(p_strFecha);
            for (QChar c : digits.left(2))
                groups[0].add(c);
            for (QChar c : digits.mid(2, 2))
                groups[1].add(c);
            for (QChar c : digits.mid(4))
                groups[2].add(c);
        } else {
            readGroups(p_strFecha, isDateSeparator, groups);
        }
        p_lngDia = groups[0].number();
        p_lngMes = groups[1].number();
        p_lngAno = fullYear(groups[2].number());
    });
}

QString strFormatoFecha(const QString &p_strFecha)
{
    QString strResultado;
    qv::trapSilently([&] {
        // Exactly day, month and year, each a run of digits, between single
        // separators.
        const QString strFecha = Trim(p_strFecha);
        Group groups[3];
        int current = 0;
        for (QChar c : strFecha) {
            if (qv::isAsciiDigit(c))
                groups[current].add(c);
            else if (isDateSeparator(c) && current < 2 && groups[current].digits)
                ++current;
            else
                return;
        }
        if (current != 2 || !groups[2].digits)
            return;
        const qint32 dia = groups[0].number();
        const qint32 mes = groups[1].number();
        const qint32 ano = fullYear(groups[2].number());
        if (ano < 1 || ano > 9999 || !QDate::isValid(ano, mes, dia))
            return;
        strResultado = dayMonthYear(dia, mes, ano, u'-');
    });
    return strResultado;
}

QString strFormatearFecha(const QString &p_strFecha)
{
    QString strResultado;
    qv::trapSilently([&] {
        const QString strFecha = Trim(p_strFecha);
        if (strFecha.isEmpty())
            return;
        qint32 dia, mes, ano;
        DescomponerFecha(strFecha, dia, mes, ano);
        if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || ano < 1 || ano > 9999)
            return;
        // The parts written "DD/MM/YYYY" and read back by strFormatoFecha give
        // the same parts exactly when they are a date of the calendar (the
        // year is never below 100 here, so the two-digit rule cannot move it).
        if (QDate::isValid(ano, mes, dia))
            strResultado = dayMonthYear(dia, mes, ano, u'-');
    });
    return strResultado;
}

QString strFechaAAAAMMDD(const QString &p_strFecha)
{
    QString strResultado;
    qv::trapSilently([&] {
        const QString strFecha = Trim(p_strFecha);
        if (strFecha.size() == 8)
            strResultado = strFecha.mid(4, 4) + strFecha.mid(2, 2) + strFecha.left(2);
    });
    return strResultado;
}

QString strFechaMEM_BAS(const QString &p_strFecha)
{
    QString strResultado;
    qv::trapSilently([&] {
        const QString strFecha = strFormatearFecha(p_strFecha);
        if (!strFecha.isEmpty())
            strResultado = strFecha.mid(6, 4) + u'-' + strFecha.mid(3, 2) + u'-' + strFecha.left(2);
    });
    return strResultado;
}

QString strFechaBAS_MEM(const QString &p_strFecha)
{
    QString strResultado;
    qv::trapSilently([&] {
        const QStringView fecha = qv::withoutBlanks(p_strFecha);
        if (fecha.size() != 10)
            return;
        // "YYYY?MM?DD" of digits: the parts the general road below reads from
        // it, checked as it checks them.
        auto digitsAt = [&](qsizetype from, qsizetype count) {
            qint32 value = 0;
            for (qsizetype i = from; i < from + count; ++i) {
                if (!qv::isAsciiDigit(fecha[i]))
                    return qint32(-1);
                value = value * 10 + (fecha[i].unicode() - u'0');
            }
            return value;
        };
        const qint32 dia = digitsAt(8, 2), mes = digitsAt(5, 2), ano = digitsAt(0, 4);
        if (dia >= 0 && mes >= 0 && ano >= 0) {
            const qint32 anoCompleto = fullYear(ano);
            if (dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12 && anoCompleto >= 1 &&
                QDate::isValid(anoCompleto, mes, dia))
                strResultado = dayMonthYear(dia, mes, anoCompleto, u'-');
            return;
        }
        QString strDiaMesAno;
        strDiaMesAno.reserve(10);
        strDiaMesAno += fecha.mid(8, 2);
        strDiaMesAno += u'-';
        strDiaMesAno += fecha.mid(5, 2);
        strDiaMesAno += u'-';
        strDiaMesAno += fecha.left(4);
        strResultado = strFormatearFecha(strDiaMesAno);
    });
    return strResultado;
}

void DescomponerHora(const QString &p_strHora, qint32 &p_lngHoras, qint32 &p_lngMinutos, qint32 &p_lngSegundos)
{
    p_lngHoras = p_lngMinutos = p_lngSegundos = 0;
    qv::trapSilently([&] {
        Group groups[3];
        readGroups(p_strHora, isTimeSeparator, groups);
        p_lngHoras = groups[0].number();
        p_lngMinutos = groups[1].number();
        p_lngSegundos = groups[2].number();
    });
}

QString strFormatearHora(const QString &p_strHora)
{
    QString strResultado;
    qv::trapSilently([&] {
        const QString strHora = Trim(p_strHora);
        if (strHora.isEmpty())
            return;
        qint32 horas, minutos, segundos;
        DescomponerHora(strHora, horas, minutos, segundos);
        if (horas < 0 || horas > 23 || minutos < 0 || minutos > 59 || segundos < 0 || segundos > 59)
            return;
        strResultado.reserve(8);
        appendPadded(strResultado, horas, 2);
        strResultado += u':';
        appendPadded(strResultado, minutos, 2);
        strResultado += u':';
        appendPadded(strResultado, segundos, 2);
    });
    return strResultado;
}

} // namespace QV_CONVERSION_BUILD
} // namespace FuncConversionYColecciones
