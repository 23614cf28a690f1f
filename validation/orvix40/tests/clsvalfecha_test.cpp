// The date validator with the clock at a day of 2006: the two layouts,
// separators, the century rule, the calendar checks, the settings that
// analyse the text again, and the dates rewritten.
#include <gtest/gtest.h>

#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalfecha.h"
#include "validation/orvix40/reloj.h"

using orvix40::clsValFecha;

namespace {

// The day the replaced clock gives. It stands at namespace scope because a Fuente is a plain
// function pointer: the lambda that reads it can capture nothing, so it could not reach a member
// of the fixture.
QDate g_hoy;

class ValFecha : public ::testing::Test
{
protected:
    ValFecha()
    {
        g_hoy = QDate(2006, 6, 15);
        // The lambda reads g_hoy at the moment of the call, so a test moves the clock by assigning
        // the variable, with no new replacement.
        m_anterior = orvix40::reloj::sustituir([] { return g_hoy; });
    }
    // The source is shared by the whole process; without putting the former one back, tests run
    // later would still read g_hoy.
    ~ValFecha() override { orvix40::reloj::sustituir(m_anterior); }

private:
    orvix40::reloj::Fuente m_anterior;
};

struct Caso
{
    QString texto;
    qint16 error;
    QString fecha; // ddmmaaaa when valid
};

// Sets the text on the validator it is given, so the cases of one table run in turn on the same
// instance and also show that nothing of an earlier text leaks into the next.
void comprobar(clsValFecha &v, const Caso &c)
{
    SCOPED_TRACE(c.texto.toStdString());
    v.setStrValor(c.texto);
    EXPECT_EQ(v.intError(), c.error);
    // The empty text reports error 0 without being correct, so the error number alone does not
    // tell whether a date was accepted.
    EXPECT_EQ(v.booVal_Correcto(), c.error == 0 && !c.texto.isEmpty());
    if (!c.fecha.isEmpty()) {
        EXPECT_EQ(v.strFecha_ddmmaaaa(), c.fecha);
    }
}

} // namespace

TEST_F(ValFecha, DayMonthYear)
{
    // With the clock in 2006 a two-digit year up to 06 falls in the 2000s and 07 gives 1907. Three
    // digits split at 500: 506 becomes 1506 and 499 becomes 2499. The year limits at the start are
    // 1500 and 2500, hence errors 13 for 1499 and 12 for 2501. February 29 holds in 2000, a
    // multiple of 400, but not in 1900.
    const Caso casos[] = {
        {"1/2/2006", 0, "01022006"},
        {"01-02-2006", 0, "01022006"},
        {"01.02.2006", 0, "01022006"},
        {"01022006", 0, "01022006"},
        {"010206", 0, "01022006"},
        {"1/2/06", 0, "01022006"},
        {"1/2/07", 0, "01021907"},
        {"1/2/6", 0, "01022006"},
        {"1/2/506", 0, "01021506"},
        {"1/2/499", 0, "01022499"},
        {"01/022006", 0, "01022006"},
        {"1/2-2006", 2, ""},
        {"0102/2006", 2, ""},
        {" 1/2/2006", 1, ""},
        {"1/2/2006 ", 3, ""},
        {"1/2", 3, ""},
        {"1/2/", 3, ""},
        {"1", 2, ""},
        {"01/02/20061", 4, ""},
        {"31/04/2006", 14, ""},
        {"30/02/2006", 15, ""},
        {"29/02/2005", 16, ""},
        {"29/02/2000", 0, "29022000"},
        {"29/02/1900", 16, ""},
        {"32/01/2006", 10, ""},
        {"01/13/2006", 11, ""},
        {"01/01/1499", 13, ""},
        {"01/01/2501", 12, ""},
        {"00/01/2006", 10, ""},
        {"01/00/2006", 11, ""},
        {"/02/2006", 1, ""},
        {"01//2006", 2, ""},
        {"", 0, ""},
        {QString::fromUtf8("\u0661/2/2006"), 1, ""},
    };
    qv::testing::MessageBoxRecorder boxes;
    clsValFecha v;
    for (const Caso &c : casos)
        comprobar(v, c);
    // A refused date is a verdict read through intError; a message box would mean a run-time
    // failure inside the validator.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ValFecha, YearMonthDay)
{
    // Year first, the year needs its four digits: 06/01/31 stops with error 1. A separator inside
    // or doubled after the year is still read, as in 20/06/01/31, while two different ones give
    // error 2.
    const Caso casos[] = {
        {"2006/01/31", 0, "31012006"},  {"20060131", 0, "31012006"},    {"06/01/31", 1, ""},
        {"2006//01/31", 0, "31012006"}, {"20/06/01/31", 0, "31012006"}, {"2006/01/31/", 1, ""},
        {"2006-01/31", 2, ""},
    };
    clsValFecha v;
    v.setFormato(orvix40::tipffaaaammdd);
    for (const Caso &c : casos)
        comprobar(v, c);
}

TEST_F(ValFecha, TheCenturyFollowsTheCurrentYear)
{
    clsValFecha v;
    // The clock moves before the text is set, because the century is settled during the analysis.
    // In 2030 the pivot is 30: 07 and 30 belong to the 2000s and 31 to the 1900s.
    g_hoy = QDate(2030, 1, 1);
    v.setStrValor("1/2/07");
    EXPECT_EQ(v.intAno_con_siglo(), 2007);
    v.setStrValor("1/2/31");
    EXPECT_EQ(v.intAno_con_siglo(), 1931);
    v.setStrValor("1/2/30");
    EXPECT_EQ(v.intAno_con_siglo(), 2030);
    // Up to 2000 the pivot is 2020.
    g_hoy = QDate(1999, 1, 1);
    v.setStrValor("1/2/20");
    EXPECT_EQ(v.intAno_con_siglo(), 2020);
    v.setStrValor("1/2/21");
    EXPECT_EQ(v.intAno_con_siglo(), 1921);
    EXPECT_EQ(v.strAno_con_Siglo(), "1921");
    EXPECT_EQ(v.strAno(), "21");
    EXPECT_EQ(v.intAno(), 21);
}

TEST_F(ValFecha, SeparatorsAndRewrittenForms)
{
    clsValFecha v;
    v.setStrValor("1/2/2006");
    EXPECT_EQ(v.strFechaS_ddmmaaaa(), "01/02/2006");
    // The argument replaces the text's separator in the result. A blank one yields slashes here,
    // and of a longer one the first character is used, so "xy" writes x.
    EXPECT_EQ(v.strFechaS_ddmmaa("-"), "01-02-06");
    EXPECT_EQ(v.strFechaS_aammdd(" "), "06/02/01");
    EXPECT_EQ(v.strFechaS_aaaammdd("xy"), "2006x02x01");
    EXPECT_EQ(v.strFecha_ddmmaa(), "010206");
    EXPECT_EQ(v.strFecha_aaaammdd(), "20060201");
    EXPECT_EQ(v.strFecha_aammdd(), qv::Variant("060201"));
    EXPECT_EQ(v.strFecha(), "01022006");
    EXPECT_EQ(v.strFechaS(), "01/02/2006");
    // The day is given as typed, with its digit count; the _dd form pads it to two.
    EXPECT_EQ(v.strDia(), "1");
    EXPECT_EQ(v.strDia_dd(), "01");
    EXPECT_EQ(v.intNum_Digitos_Dia(), 1);
    EXPECT_EQ(v.strAno_aa(), "06");

    v.setStrValor("01-02-2006");
    EXPECT_EQ(v.strFechaS_ddmmaaaa(), "01-02-2006");
    v.setStrValor("01022006");
    EXPECT_EQ(v.strFechaS_ddmmaaaa(), "01/02/2006");
    // A text without separators reports "0" in their place, and the rewritten form then uses
    // slashes.
    EXPECT_EQ(v.strSeparador(), "0");
    EXPECT_FALSE(v.booHay_Separador());

    v.setFormato(orvix40::tipffaaaammdd);
    v.setStrValor("2006.01.31");
    // The forms without a layout in their name follow the present format, so the year now comes
    // first.
    EXPECT_EQ(v.strFecha(), "20060131");
    EXPECT_EQ(v.strFechaS(), "2006.01.31");

    v.setStrValor("fecha");
    EXPECT_TRUE(v.strFecha_aammdd().isEmpty());
    EXPECT_EQ(v.strFechaS_ddmmaaaa(), "");
    EXPECT_EQ(v.intDia(), 0);
}

TEST_F(ValFecha, ASeparatorThatCannotBeReadAsTextIsARunTimeFailure)
{
    qv::testing::MessageBoxRecorder boxes;
    clsValFecha v;
    v.setStrValor("1/2/2006");
    // The null Variant fails on conversion to text. The getter catches that, gives an empty text,
    // sets error 100 and shows one box titled with its own name.
    EXPECT_EQ(v.strFechaS_ddmmaaaa(qv::Variant::null()), "");
    EXPECT_EQ(v.intError(), 100);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Get_strFechaS_ddmmaaaa");
    EXPECT_TRUE(boxes.last().prompt.startsWith("[94]:")) << boxes.last().prompt.toStdString();
}

TEST_F(ValFecha, SettingsThatChangeAnalyseThePresentTextAgain)
{
    clsValFecha v;
    v.setStrValor("01x02x2006");
    EXPECT_EQ(v.intError(), 1);
    // An empty list lets any character separate. The verdict changes without setting the text
    // again, since the setter runs the analysis itself.
    v.setStrSeparadores_Validos("");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.strSeparador(), "x");

    v.setStrSeparadores_Validos("/-.");
    v.setStrValor("01/01/2006");
    ASSERT_TRUE(v.booVal_Correcto());
    v.setIntAno_Mayor_Valido(2005);
    EXPECT_EQ(v.intError(), 12);
    // A refused limit leaves the old one in place without notice. Besides 2600, a value equal to
    // the opposite limit is refused: 1500 as the highest year, then 2005 as the lowest.
    v.setIntAno_Mayor_Valido(2600);
    EXPECT_EQ(v.intAno_Mayor_Valido(), 2005);
    v.setIntAno_Mayor_Valido(1500);
    EXPECT_EQ(v.intAno_Mayor_Valido(), 2005);
    v.setIntAno_Menor_Valido(2005);
    EXPECT_EQ(v.intAno_Menor_Valido(), 1500);
    v.setIntAno_Menor_Valido(1600);
    EXPECT_EQ(v.intAno_Menor_Valido(), 1600);
    v.setIntAno_Mayor_Valido(2500);
    EXPECT_TRUE(v.booVal_Correcto());

    // Year first, 01/01/2006 reads the year 0101, the month 20 and the day 06.
    v.setFormato(orvix40::tipffaaaammdd);
    EXPECT_EQ(v.intError(), 11);
    // Another layout value reads nothing and reports no number.
    v.setFormato(static_cast<orvix40::tipFormatoFecha>(7));
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strFecha(), "");
}

TEST_F(ValFecha, AnEmptyTextClearsTheVerdictsAndTheSameTextIsNotReadTwice)
{
    clsValFecha v;
    v.setStrValor("29/02/2000");
    ASSERT_TRUE(v.booVal_Correcto());
    v.setStrValor("");
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strValor(), "");
    // Read again after the empty text even though the same: no text was there.
    g_hoy = QDate(2030, 1, 1);
    v.setStrValor("1/2/31");
    EXPECT_EQ(v.intAno_con_siglo(), 1931);
    // A new analysis in 2040 would read 31 as 2031; the 1931 kept from the clock of 2030 shows
    // that none ran.
    g_hoy = QDate(2040, 1, 1);
    v.setStrValor("1/2/31");
    EXPECT_EQ(v.intAno_con_siglo(), 1931) << "the same text is not analysed again";
}
