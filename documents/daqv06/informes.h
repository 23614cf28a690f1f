// The procedures of the library's report printer: fitting a value to its
// column, formatting it by its type, building column records and header
// lines, the totals line, rule, empty and dashed lines, and the cut of one
// line of a long text. Every printed line goes through the listings' line
// printer (QLM_IMP::ImprimirCadena) in Courier New.
#pragma once

#include <QString>

#include "common/qlm_str.h"
#include "platform/core/variant.h"

namespace daqv06::FInformes {

// Alignment codes of values and titles, and the value types of the columns
// (text and whole number are the fitting's own codes).
using QLM_STR::kAlineacionCentrada;
using QLM_STR::kAlineacionDerecha;
using QLM_STR::kAlineacionIzquierda;
using QLM_STR::kTipoNumero;
using QLM_STR::kTipoTexto;
enum : qint32 {
    kTipoFecha = 32,
    kTipoDecimales2 = 34,
    kTipoDecimales1 = 35,
    kTipoDecimales3 = 36,
    kTipoDecimales4 = 37,
    kTipoDecimales5 = 38,
};

// A column record: "TITULO", "ANCHO", "ALIN", "TIPO", "ALINTIT", "TOTCOL",
// "TOT" (a currency amount, 0 when added). A column list and a header-line
// list hold their records as collections; a header item holds "VAL" and "TAM".

// The text without its trailing blanks, fitted to the width: a number
// (type 33) loses its sign, keeps its rightmost digits and is filled with
// "0"; any other type keeps its leftmost characters and is filled with
// blanks; a text that fits keeps its leading blanks.
QString strJustificar(const QString &p_strTexto, qint32 p_intTipo, qint32 p_intAlineacion, qint32 p_intAncho);
// The value as its type prints it; with p_booMostrar False a zero (and, but
// for type 34, a negative) number and a date whose text begins with no
// number above 0 print empty. A value the type cannot take prints empty.
QString strFormatearValor(qint32 p_intTipo, const qv::Variant &p_valor, bool p_booMostrar);

// Appends a column record to the list, or with p_booAnidada to the list
// under "COLS" of the list's last entry. A title alignment of 0 is the
// values'.
void AgregarColumna(const QString &p_strTitulo, qint16 p_intAncho, qint32 p_intAlin, qint32 p_intTipo,
                    qint32 p_intAlinTit, bool p_booTotal, qv::Collection &p_colLista, bool p_booAnidada);
void AgregarLineaCabecera(qv::Collection &p_colLineas);
// Dropped without a word while there is no header line.
void AgregarItemCabecera(const QString &p_strValor, qint16 p_intTama, qv::Collection &p_colLineas);

// The totals block: a rule, an empty line, the line of totals with the
// label centred in its column, an empty line. A label position of 0 becomes
// the first column without total.
void ImprimirTotales(qv::Collection &p_colColumnas, qint16 &p_intPosTotal, const QString &p_strLiteral);
// A rule of "_", n empty lines, n dashed lines: 118 characters wide in
// portrait and 150 in landscape (the printer's orientation), none in any
// other orientation.
void ImprimirSubrayado();
void ImprimirLineasBlanco(qint32 p_intLineas);
void ImprimirLineasGuion(qint32 p_intLineas);

// The next line of a long text of at most p_intAncho characters (below 1
// counts as 1) from position p_lngPosicion (0-based), which moves past it:
// up to a carriage return (the line goes on two characters after it), the
// whole rest when it fits, else up to and including the last blank that
// fits, else the width's characters.
QString strCortarLineaTexto(const QString &p_strTexto, qsizetype &p_lngPosicion, qint32 p_intAncho);
// The number of lines that cut gives for the whole text.
qint32 lngLineasTexto(const QString &p_strTexto, qint32 p_intAncho);

} // namespace daqv06::FInformes
