// Dates and times: decomposition, the two-digit-year rule, the check against
// the calendar (Python's datetime as the oracle) and the memory, data base
// and file forms.
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/funcconversionycolecciones.h"
#include "common/tests/conversion_cases.h"
#include "platform/testing/messageboxrecorder.h"

using namespace FuncConversionYColecciones;

// The cases fix how the groups are cut. An unbroken run of digits splits as two, two and the rest,
// so "20060305" is day 20, month 6, year 305. A leading blank stops that: " 050306" stays one
// group and becomes day 50306. Letters are dropped, separators after the second vanish into the
// year, and a group too large for the type gives 0. A year from 0 to 50 gains 2000 and one from 51
// to 99 gains 1900, judged by value, so "0099" is 1999.
TEST(DescomponerFecha, DayFirstWithTheTwoDigitYearRule)
{
    struct Case
    {
        const char *text;
        qint32 day, month, year;
    };
    const Case cases[] = {
        {"050306", 5, 3, 2006},
        {"05032006", 5, 3, 2006},
        // Year-first digits are still read day first.
        {"20060305", 20, 6, 305},
        {"2006-03-05", 2006, 3, 2005},
        {"5/3/51", 5, 3, 1951},
        {"05.03.50", 5, 3, 2050},
        {"5-3", 5, 3, 2000},
        {"5/3/0", 5, 3, 2000},
        {"5/3/99", 5, 3, 1999},
        {"5/3/100", 5, 3, 100},
        {"5/3/0099", 5, 3, 1999},
        {"5-3-2006-7", 5, 3, 20067},
        {"5 de 3 de 2006", 532006, 0, 2000},
        {"a5/b3/c2006", 5, 3, 2006},
        {"", 0, 0, 2000},
        {"99999999999/3/2006", 0, 3, 2006},
        {" 050306", 50306, 0, 2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // None of the cases expects -1, so an output the call leaves untouched shows up as a
        // mismatch.
        qint32 d = -1, m = -1, y = -1;
        DescomponerFecha(c.text, d, m, y);
        EXPECT_EQ(d, c.day);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(y, c.year);
    }
}

// The split above accepts nearly anything; here the calendar decides. "2006-03-05" reads as day
// 2006 and gives the empty text, and so does an empty input, though it splits into 0, 0 and 2000.
TEST(FormatearFecha, ValidDatesAsDDMMYYYYOthersEmpty)
{
    const std::pair<const char *, const char *> cases[] = {
        {"5/3/6", "05-03-2006"},
        {"29/02/2004", "29-02-2004"},
        {"29/02/2005", ""},
        {"31/04/2006", ""},
        {"32/01/2006", ""},
        {"2006-03-05", ""},
        {" 5.3.2006 ", "05-03-2006"},
        {"050306", "05-03-2006"},
        {"05032006", "05-03-2006"},
        {"", ""},
        {"   ", ""},
        {"0/3/2006", ""},
        {"5/13/2006", ""},
        {"5/3/10000", ""},
        {"29/2/0", "29-02-2000"},
        {"29/2/1900", ""},
        {"1/1/100", "01-01-0100"},
        {"31/12/9999", "31-12-9999"},
        {"5-3", "05-03-2000"},
        {"25/12/06", "25-12-2006"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(strFormatearFecha(text), expected) << text;
}

// Stricter than strFormatearFecha: "5/3" is refused instead of taking the year 2000, and a letter
// or a closing separator spoils the text instead of being dropped. The two-digit-year rule still
// holds, so "5.3.6" is 2006.
TEST(FormatoFecha, ExactlyThreeDigitGroupsOfACalendarDate)
{
    const std::pair<const char *, const char *> cases[] = {
        {"05/03/2006", "05-03-2006"},
        {"5-3-2006", "05-03-2006"},
        {"5.3.6", "05-03-2006"},
        {"31/04/2006", ""},
        {"5x/3/2006", ""},
        {"5/3", ""},
        {"5//3/2006", ""},
        {"", ""},
        {"5/3/2006/", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(strFormatoFecha(text), expected) << text;
}

TEST(FechaForms, DataBaseAndFileForms)
{
    const std::pair<const char *, const char *> memBas[] = {
        {"5.3.2006", "2006-03-05"},
        {"31/12/2006", "2006-12-31"},
        {"31/04/2006", ""},
        {"", ""},
    };
    for (const auto &[text, expected] : memBas)
        EXPECT_EQ(strFechaMEM_BAS(text), expected) << text;

    // Parts are taken by position from a trimmed text of exactly ten characters. That is why
    // "2006/03/05" passes with other separators while "2006-3-5" does not.
    const std::pair<const char *, const char *> basMem[] = {
        {"2006-03-05", "05-03-2006"}, {" 2006-03-05 ", "05-03-2006"}, {"2006-3-5", ""},
        {"2006-02-30", ""},           {"2006/03/05", "05-03-2006"},   {"", ""},
    };
    for (const auto &[text, expected] : basMem)
        EXPECT_EQ(strFechaBAS_MEM(text), expected) << text;

    // Only eight characters after trimming are accepted; seven or nine give the empty text.
    const std::pair<const char *, const char *> file[] = {
        {"05032006", "20060305"}, {" 05032006 ", "20060305"}, {"0503206", ""}, {"050320066", ""}, {"", ""},
    };
    for (const auto &[text, expected] : file)
        EXPECT_EQ(strFechaAAAAMMDD(text), expected) << text;
}

// Missing seconds count as 0, and a third colon is dropped, so "1:2:3:4" has 34 seconds. The point
// does not separate hours from minutes.
TEST(FormatearHora, TwoDigitsEachWithinTheDay)
{
    const std::pair<const char *, const char *> cases[] = {
        {"7:5:9", "07:05:09"},   {"23:59:59", "23:59:59"},
        {"10:30", "10:30:00"},   {"24:00:00", ""},
        {"10:60", ""},           {"", ""},
        {" 0:0:0 ", "00:00:00"}, {"10.30", ""},
        {"1:2:3:4", "01:02:34"}, {"10:30:60", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(strFormatearHora(text), expected) << text;

    qint32 h = -1, m = -1, s = -1;
    DescomponerHora("7h:05m", h, m, s);
    EXPECT_EQ(QList<qint32>({h, m, s}), QList<qint32>({7, 5, 0}));
}

// Every day number from 0 to 32 of every month of years that test the leap
// rules, against Python's calendar; each valid date also survives its data
// base form.
TEST(FormatearFecha, AgreesWithTheCalendar)
{
    // The list starts at 100 because a lower year would meet the two-digit-year rule, which Python
    // does not apply. 1700, 1800, 1900 and 2100 are century years without a leap day; 400, 1600,
    // 2000 and 2400 have one.
    const int years[] = {100,  101,  104,  400,  1582, 1600, 1700, 1800, 1899, 1900, 1951, 1996,
                         1999, 2000, 2004, 2005, 2006, 2050, 2100, 2400, 2401, 9996, 9999};
    QByteArray input;
    QStringList texts;
    for (int y : years)
        for (int m = 0; m <= 13; ++m)
            for (int d = 0; d <= 32; ++d) {
                // Input line and text are added in the same step, so answer i belongs to text i.
                input += QByteArray::number(y) + ' ' + QByteArray::number(m) + ' ' + QByteArray::number(d) + '\n';
                texts << QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y, 4, 10, QLatin1Char('0'));
            }
    // An impossible date prints an empty line, which keeps one answer per input line and equals
    // the empty text strFormatearFecha gives. The year is padded by hand because strftime does not
    // pad early years on every platform.
    const char *script = R"(
import sys, datetime
for line in sys.stdin:
    y, m, d = map(int, line.split())
    try:
        print(datetime.date(y, m, d).strftime("%d-%m-") + "%04d" % y)
    except ValueError:
        print("")
)";
    const QList<QByteArray> lines = conversion_cases::pythonLines(script, input);
    // Splitting the output leaves an empty piece after the last line end, hence "at least".
    // Without Python the list is empty, and the test must stop before it is indexed.
    ASSERT_GE(lines.size(), texts.size());

    qv::testing::MessageBoxRecorder boxes;
    int valid = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString expected = QString::fromLatin1(lines[i]);
        const QString formatted = strFormatearFecha(texts[i]);
        ASSERT_EQ(formatted, expected) << texts[i].toStdString();
        if (!formatted.isEmpty()) {
            ++valid;
            EXPECT_EQ(strFechaBAS_MEM(strFechaMEM_BAS(formatted)), formatted);
            EXPECT_EQ(strFormatearFecha(formatted), formatted);
        }
    }
    // Guards against both sides being empty for a valid date. The total depends on the list of
    // years, so a year added there changes it.
    EXPECT_EQ(valid, 23 * 365 + 8); // 8 leap years among them
    EXPECT_EQ(boxes.count(), 0);
}
