// Dates and times: decomposition of typed texts into their parts, the check
// against the calendar and the memory, data base and file forms. These
// procedures show no box: a text that is no date or time gives the empty
// text (or parts of 0), whatever the text holds.
#include "common/funcconversionycolecciones.h"

#include <QDate>

#include <limits>

#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace FuncConversionYColecciones {

using qv::vb::Trim;

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(const QString &text)
{
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

// A digit group as a 32-bit number; an empty group, or one too large to
// read, gives 0.
qint32 groupValue(const QString &digits)
{
    qint64 value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max())
            return 0;
    }
    return qint32(value);
}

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
void readGroups(const QString &text, bool (*isSeparator)(QChar), qint32 &first, qint32 &second, qint32 &third)
{
    QString groups[3];
    int current = 0;
    for (QChar c : text) {
        if (isDigit(c))
            groups[current] += c;
        else if (isSeparator(c) && current < 2)
            ++current;
    }
    first = groupValue(groups[0]);
    second = groupValue(groups[1]);
    third = groupValue(groups[2]);
}

bool isDateSeparator(QChar c)
{
    return c == u'-' || c == u'/' || c == u'.';
}

bool isTimeSeparator(QChar c)
{
    return c == u':';
}

QString padded(qint32 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

QString dayMonthYear(qint32 day, qint32 month, qint32 year, QChar separator)
{
    return padded(day, 2) + separator + padded(month, 2) + separator + padded(year, 4);
}

} // namespace

void DescomponerFecha(const QString &p_strFecha, qint32 &p_lngDia, qint32 &p_lngMes, qint32 &p_lngAno)
{
    p_lngDia = p_lngMes = p_lngAno = 0;
    qv::trapSilently([&] {
        QString strFecha = p_strFecha;
        if ((strFecha.size() == 6 || strFecha.size() == 8) && allDigits(strFecha))
            strFecha = strFecha.left(2) + u'-' + strFecha.mid(2, 2) + u'-' + strFecha.mid(4);
        readGroups(strFecha, isDateSeparator, p_lngDia, p_lngMes, p_lngAno);
        p_lngAno = fullYear(p_lngAno);
    });
}

QString strFormatoFecha(const QString &p_strFecha)
{
    QString strResultado;
    qv::trapSilently([&] {
        // Exactly day, month and year, each a run of digits, between single
        // separators.
        const QString strFecha = Trim(p_strFecha);
        QString groups[3];
        int current = 0;
        for (QChar c : strFecha) {
            if (isDigit(c))
                groups[current] += c;
            else if (isDateSeparator(c) && current < 2 && !groups[current].isEmpty())
                ++current;
            else
                return;
        }
        if (current != 2 || groups[2].isEmpty())
            return;
        const qint32 dia = groupValue(groups[0]);
        const qint32 mes = groupValue(groups[1]);
        const qint32 ano = fullYear(groupValue(groups[2]));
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
        const QString strFormato = strFormatoFecha(dayMonthYear(dia, mes, ano, u'/'));
        qint32 dia2, mes2, ano2;
        DescomponerFecha(strFormato, dia2, mes2, ano2);
        if (dia2 == dia && mes2 == mes && ano2 == ano)
            strResultado = strFormato;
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
        const QString strFecha = Trim(p_strFecha);
        if (strFecha.size() == 10)
            strResultado = strFormatearFecha(strFecha.mid(8, 2) + u'-' + strFecha.mid(5, 2) + u'-' + strFecha.left(4));
    });
    return strResultado;
}

void DescomponerHora(const QString &p_strHora, qint32 &p_lngHoras, qint32 &p_lngMinutos, qint32 &p_lngSegundos)
{
    p_lngHoras = p_lngMinutos = p_lngSegundos = 0;
    qv::trapSilently([&] { readGroups(p_strHora, isTimeSeparator, p_lngHoras, p_lngMinutos, p_lngSegundos); });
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
        strResultado = padded(horas, 2) + u':' + padded(minutos, 2) + u':' + padded(segundos, 2);
    });
    return strResultado;
}

} // namespace FuncConversionYColecciones
