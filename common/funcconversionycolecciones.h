// The conversions of a property value between its forms: data base text
// (BAS), memory value (MEM), screen text (PAN) and file text (FIC), with the
// number, rounding and date procedures they are built from. Amounts are exact
// (Currency ticks), rounding to fewer decimals goes half away from zero on the
// first dropped digit, screen texts use "," and "." as decimal and thousands
// separators whatever the host's locale, and an amount that cannot be formed
// is a failure the caller sees, never a partial amount.
//
// Build options (compile definitions given by qv_deliverable DEFINITIONS):
//  - QV_CONVERSION_OLDER_SCREEN_FORMS: the older forms of strStringMEM_PAN
//    (text, length and generic format only; never fills with zeros) and
//    strLongMEM_PAN (no side arguments; a code is always filled on the left),
//    as the SQL connection manager and the filing file generator carry them.
//  - QV_CONVERSION_OVERFLOW_DESCRIPTION: an amount out of range in
//    curFormarCurrency shows the failure's description titled
//    "Formar Currency" instead of "Importe demasiado grande".
//
// Each build lives in an inline namespace of its own (QV_CONVERSION_BUILD),
// so one binary can carry two builds without sharing a symbol: the screen
// manager carries the SQL connection manager's build beside its own.
#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/variant.h"

#if defined(QV_CONVERSION_OLDER_SCREEN_FORMS) && defined(QV_CONVERSION_OVERFLOW_DESCRIPTION)
#define QV_CONVERSION_BUILD older_forms_overflow_description
#elif defined(QV_CONVERSION_OLDER_SCREEN_FORMS)
#define QV_CONVERSION_BUILD older_forms
#elif defined(QV_CONVERSION_OVERFLOW_DESCRIPTION)
#define QV_CONVERSION_BUILD overflow_description
#else
#define QV_CONVERSION_BUILD full_forms
#endif

namespace FuncConversionYColecciones {
inline namespace QV_CONVERSION_BUILD {

// Data base form. A zero amount or integer has the empty data base text.
// Procedures that give a number report in *p_booCorrecto (when given) whether
// it could be read; a failure has shown its box and gives 0.

// The text trimmed; a date column ("FEC") gives its memory form "DD-MM-YYYY"
// (empty when it is no date); otherwise cut to the length when that is above
// 0 and trimmed again.
QString strBAS_MEM(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strTipoBAS);
// The whole number at the start of the text ("." as decimal mark), halves to
// even; out of the 32-bit range is a failure. The length takes no part: the
// whole text is read.
qint32 lngBAS_MEM(const QString &p_strValor, qint32 p_lngLongitud, bool *p_booCorrecto = nullptr);
// True only for "S" (trimmed, any case).
bool booBooleanBAS_MEM(const QString &p_strValor);
// The amount of a text with "." as decimal mark (earlier points are
// thousands marks), rounded to the decimals.
qv::Currency curBAS_MEM(const QString &p_strValor, qint32 p_lngDecimales, bool *p_booCorrecto = nullptr);
// "." as decimal mark, no thousands separators, 0 to 4 decimals; empty for 0.
QString strCurrencyMEM_BAS(qv::Currency p_curValor, qint32 p_lngDecimales);
// By the value's type: a 32-bit integer, an amount (the number is its
// decimals), a text (the number is its length) or a Boolean; any other type
// shows "Variable de tipo no tratable" and gives the empty text.
QString strMEM_BAS(const qv::Variant &p_varValor, qint32 p_lngNumero);

// Screen form.

// The amount of a screen text: thousands separators and other characters are
// skipped, decimals after the fourth dropped, then rounded to the decimals.
qv::Currency curPAN_MEM(const QString &p_strValor, qint32 p_lngDecimales, bool *p_booCorrecto = nullptr);
QString strBooleanMEM_PAN(bool p_booValor);
// The amount rounded to 0 to 4 decimals with "," and, when asked, "."
// between thousands; a zero amount gives the empty text unless zero is shown
// (the test is made before rounding).
QString strCurrencyMEM_PAN(qv::Currency p_curValor, bool p_booSeparadoresMiles, qint16 p_intDecimales,
                           bool p_booMostrarCero);
// The same without thousands separators and with "." between the decimals:
// the data base and file forms, made in one pass.
QString strCurrencyMEM_Punto(qv::Currency p_curValor, qint16 p_intDecimales);
// "." before every group of three characters counted from the right; a
// leading "-" is written after the last character, a leading "+" dropped.
QString strPonerSeparadoresMiles(const QString &p_strValor);

// Number procedures.

// Sign ("" or "-"), integer digits and decimal digits ("0" when none) of a
// number text; every character but the digits and the first decimal
// separator is skipped; decimals beyond the maximum (when above 0) are cut.
void SepararNumeroEnPartes(const QString &p_strNumero, const QString &p_strSeparadorDecimal, QString &p_strSigno,
                           QString &p_strParteEntera, QString &p_strParteDecimal, qint16 p_intMaxDecimales);
// Half away from zero on the first dropped digit; decimals below 0 act as
// 0 and above 4 as 4. A result out of range is a failure.
qv::Currency curRedondear(qv::Currency p_curValor, qint16 p_intDecimales, bool *p_booCorrecto = nullptr);
// The amount made of a sign, an integer text and a decimal text. An amount
// out of range (or a part that is no number) is a failure: the result is 0.
qv::Currency curFormarCurrency(const QString &p_strSigno, const QString &p_strParteEntera,
                               const QString &p_strParteDecimal, bool *p_booCorrecto = nullptr);
QString strSeparadorDecimal();
QString strSeparadorMiles();

// Dates and times. The memory and screen form of a date is "DD-MM-YYYY", its
// data base form "YYYY-MM-DD", its file form "YYYYMMDD"; a two-digit year
// from 0 to 50 is 2000 to 2050, one from 51 to 99 is 1951 to 1999. A text
// that is no date of the calendar gives the empty text.

// Eight characters day, month, year (trimmed) become year, month, day;
// any other length gives the empty text.
QString strFechaAAAAMMDD(const QString &p_strFecha);
QString strFechaMEM_BAS(const QString &p_strFecha);
QString strFechaBAS_MEM(const QString &p_strFecha);
QString strFormatearFecha(const QString &p_strFecha);
// Day, month and year of a text read day first ("-", "/" or "." between the
// parts; six or eight digits alone are DDMMYY or DDMMYYYY); 0 for a missing
// or unreadable part, then the two-digit-year rule.
void DescomponerFecha(const QString &p_strFecha, qint32 &p_lngDia, qint32 &p_lngMes, qint32 &p_lngAno);
// A text of exactly three digit groups, day, month and year, between "-", "/"
// or "." as "DD-MM-YYYY"; the empty text when it is no date of the calendar.
QString strFormatoFecha(const QString &p_strFecha);
void DescomponerHora(const QString &p_strHora, qint32 &p_lngHoras, qint32 &p_lngMinutos, qint32 &p_lngSegundos);
// "HH:MM:SS", or the empty text when it is no time of day.
QString strFormatearHora(const QString &p_strHora);

// File form.

QString strCurrencyMEM_FIC(qv::Currency p_curValor, qint32 p_lngDecimales);
// The text without its first "."; a text without one is given back as it is.
QString strQuitarPuntoDecimal(const QString &p_strValor);

// The memory value of a value as the print module's data file carries it:
// True for "S" or "X" (trimmed, any case); lngPAN_MEM of the text; the text
// trimmed; the amount with every "." read as "," (curPAN_MEM, two decimals).
bool booFIC_MEM(const QString &p_strValor);
qint32 lngFIC_MEM(const QString &p_strValor);
QString strFIC_MEM(const QString &p_strValor);
qv::Currency curFIC_MEM(const QString &p_strValor);

// The screen manager's conversions of a text and of a 32-bit integer, which
// strMEM_BAS calls with the length, no generic format and no zero fill.
#ifdef QV_CONVERSION_OLDER_SCREEN_FORMS
QString strStringMEM_PAN(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico);
QString strLongMEM_PAN(qint32 p_lngValor, qint32 p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadoresMiles,
                       bool p_booRellenarCeros);
#else
// Trimmed; with a length above 0, a generic format "FECHA" or "HORA" gives the
// formatted date or time, any other cuts the text to the length and fills a
// shorter text of digits with "0" up to the length when asked: on the left
// with the left flag or both, on the right with the right flag alone.
QString strStringMEM_PAN(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico,
                         bool p_booRellenarCeros = false, bool p_booCerosDerecha = false,
                         bool p_booCerosIzquierda = false);
// The decimal digits with "-" when negative; empty for 0 unless zero is
// shown; a zero-filled code is the digits of the absolute value fitted to the
// length, filled as strStringMEM_PAN fills a code; thousands separators last
// (a minus then follows the digits).
QString strLongMEM_PAN(qint32 p_lngValor, qint32 p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadoresMiles,
                       bool p_booRellenarCeros = false, bool p_booCerosDerecha = false,
                       bool p_booCerosIzquierda = false);
#endif

// The screen form of a value and back, as the screen manager moves values
// between objects and windows (every build carries them; the older builds'
// strMEM_PAN fills codes as their older forms do).

// By the value's run-time type: a 32-bit integer, an amount, a text or a
// Boolean; any other type shows "Variable de tipo no tratable '<type>'" in a
// box without a title of its own and gives the empty text.
QString strMEM_PAN(const qv::Variant &p_varValor, qint32 p_lngLongitud, qint32 p_lngDecimales, bool p_booMostrarCero,
                   bool p_booCodigo, bool p_booSeparadoresMiles, const QString &p_strFormatoGenerico,
                   bool p_booCerosIZQ, bool p_booCerosDER);
// The value of a screen text for the memory type ("CUR", "LNG", "STR",
// "BOO"); the text is trimmed, also in the caller's variable (and, for an
// amount read with point as comma, given its comma there). A negative number
// where no sign is allowed becomes 0. Where the format shows thousands
// separators they never change the value: a whole number loses its points
// and takes a trailing minus as its sign, and an amount whose points only
// group thousands keeps them as thousands under point as comma.
qv::Variant varPAN_MEM(QString &p_strValor, const QString &p_strTipoMemoria, qint32 p_lngLongitud,
                       qint32 p_lngDecimales, const QString &p_strFormatoGenerico, bool p_booPuntoComa, bool p_booSigno,
                       bool p_booSeparadoresMiles = false);
// The number the text begins with, read as the language's Val reads it
// ("." the only decimal mark: 1.234 gives 1), halves to even; out of the
// 32-bit range is a failure: its box and 0.
qint32 lngPAN_MEM(const QString &p_strValor);
// Trimmed; with a length above 0, "FECHA" and "HORA" give the formatted date
// or time of the text as received, any other format cuts it to the length.
QString strStringPAN_MEM(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico);
// True only for "S" (trimmed, any case).
bool strBooleanPAN_MEM(const QString &p_strValor);
// A text with no comma and exactly one point gets a comma for it; any other
// text is given back unchanged.
QString strPuntoAComa(const QString &p_strValor);
// Every character a digit (true for the empty text).
bool booTodoNumerico(const QString &p_strValor);

} // namespace QV_CONVERSION_BUILD
} // namespace FuncConversionYColecciones
