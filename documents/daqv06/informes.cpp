/*
 * Turns values into fixed-width cells and prints the rules, blank lines and totals of a text
 * report. Columns are collections with named entries: AgregarColumna creates them with a zero
 * "TOT", the row printing adds to it, and ImprimirTotales reads it at the end. Cells line up only
 * because their text is formatted first and then fitted to the column's width. Long texts are cut
 * by one function that serves both printing and line counting, so the page count agrees with the
 * printed lines.
 */
#include "documents/daqv06/informes.h"

#include <cmath>

#include "common/qlm_imp.h"
#include "common/qlm_str.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"

namespace daqv06::FInformes {

namespace {

// Empty, rule and dashed lines.
constexpr qint32 kTamaLinea = 9;

void imprimir(bool p_booNegrita, const QString &p_strLinea, qint32 p_intTama)
{
    QLM_IMP::ImprimirCadena(p_booNegrita, p_strLinea, p_intTama);
}

// The width of a rule in the printer's orientation; 0 for another one.
qint32 anchoRegla()
{
    qint32 ancho = 0;
    // If the printer cannot be read, the width stays 0 and the caller prints no rule at all.
    qv::trapSilently([&] {
        switch (qv::printer::processPrinter().orientation()) {
        case 1: ancho = 118; break;
        case 2: ancho = 150; break;
        default: break;
        }
    });
    return ancho;
}

void lineas(QChar p_chrCaracter, qint32 p_intLineas)
{
    const qint32 ancho = anchoRegla();
    if (ancho == 0)
        return;
    for (qint32 i = 0; i < p_intLineas; ++i)
        imprimir(true, QString(ancho, p_chrCaracter), kTamaLinea);
}

const char *picture(qint32 p_intTipo)
{
    // The final "0" of a picture keeps a zero visible, while each "#" disappears when there is no
    // digit for it. A null result means the type has no number picture.
    switch (p_intTipo) {
    case kTipoNumero: return "###,###,###,##0";
    case kTipoDecimales2: return "###,###,###,##0.00";
    case kTipoDecimales1: return "###,###,###,##0.0";
    case kTipoDecimales3: return "###,###,###,##0.000";
    case kTipoDecimales4: return "###,###,###,##0.0000";
    case kTipoDecimales5: return "###,###,###,##0.00000";
    default: return nullptr;
    }
}

} // namespace

QString strJustificar(const QString &p_strTexto, qint32 p_intTipo, qint32 p_intAlineacion, qint32 p_intAncho)
{
    return QLM_STR::strJustificarSinFinales(p_strTexto, p_intTipo, p_intAlineacion, p_intAncho,
                                            QStringLiteral("Imprimir Informe: strJustificar"));
}

QString strFormatearValor(qint32 p_intTipo, const qv::Variant &p_valor, bool p_booMostrar)
{
    QString strTexto;
    qv::trapSilently([&] {
        if (p_intTipo == kTipoFecha) {
            // Val reads the leading number: a text starting "12/" gives 12 and is formatted, an
            // empty one gives 0 and stays empty. p_booMostrar plays no part for dates.
            if (qv::vb::Val(qv::vb::CStr(p_valor)) > 0)
                strTexto = qv::vb::Format(p_valor, QStringLiteral("dd/mm/yyyy"));
            return;
        }
        const char *formato = picture(p_intTipo);
        // Text and unlisted types are returned as they are, so a "0" in them is kept even when
        // p_booMostrar is False.
        if (!formato) {
            strTexto = qv::vb::CStr(p_valor);
            return;
        }
        double dblValor = qv::vb::CDbl(p_valor);
        // Rounding comes before the test for empty: 0.4 becomes 0 and prints empty, and 2.5 prints
        // as 2. Decimal types are tested unrounded.
        if (p_intTipo == kTipoNumero)
            dblValor = std::nearbyint(dblValor); // halves to the even number
        // With p_booMostrar False, -3 prints under type 34 but comes out empty under type 35.
        const bool booVacio = p_intTipo == kTipoDecimales2 ? dblValor == 0 : dblValor <= 0;
        if (booVacio && !p_booMostrar)
            return;
        strTexto =
            qv::vb::Format(p_intTipo == kTipoNumero ? qv::Variant(dblValor) : p_valor, QString::fromLatin1(formato));
    });
    return strTexto;
}

void AgregarColumna(const QString &p_strTitulo, qint16 p_intAncho, qint32 p_intAlin, qint32 p_intTipo,
                    qint32 p_intAlinTit, bool p_booTotal, qv::Collection &p_colLista, bool p_booAnidada)
{
    auto columna = qv::newCollection();
    // Each step on its own: a failing one is told and the next runs.
    const auto paso = [](auto &&p_Paso) { qv::trapUntitled(p_Paso); };
    paso([&] { columna->add(p_strTitulo, QStringLiteral("TITULO")); });
    paso([&] { columna->add(p_intAncho, QStringLiteral("ANCHO")); });
    paso([&] { columna->add(p_intAlin, QStringLiteral("ALIN")); });
    paso([&] { columna->add(p_intTipo, QStringLiteral("TIPO")); });
    paso([&] { columna->add(p_intAlinTit == 0 ? p_intAlin : p_intAlinTit, QStringLiteral("ALINTIT")); });
    paso([&] { columna->add(p_booTotal, QStringLiteral("TOTCOL")); });
    // Must be a Currency, because ImprimirFila reads it back with asCurrency before adding.
    paso([&] { columna->add(qv::Currency(), QStringLiteral("TOT")); });
    paso([&] {
        // Nesting needs a last entry in the list that already holds "COLS"; otherwise this step
        // fails and the column is not added.
        if (p_booAnidada)
            p_colLista.last().asCollection().item(QStringLiteral("COLS")).asCollection().add(columna);
        else
            p_colLista.add(columna);
    });
}

void AgregarLineaCabecera(qv::Collection &p_colLineas)
{
    // The new, empty line becomes the last one, which is where AgregarItemCabecera puts its items.
    qv::trapSilently([&] { p_colLineas.add(qv::newCollection()); });
}

void AgregarItemCabecera(const QString &p_strValor, qint16 p_intTama, qv::Collection &p_colLineas)
{
    qv::trapSilently([&] {
        if (p_colLineas.count() == 0)
            return;
        auto item = qv::newCollection();
        item->add(p_strValor, QStringLiteral("VAL"));
        item->add(p_intTama, QStringLiteral("TAM"));
        p_colLineas.last().asCollection().add(item);
    });
}

void ImprimirTotales(qv::Collection &p_colColumnas, qint16 &p_intPosTotal, const QString &p_strLiteral)
{
    qv::trapSilently([&] { ImprimirSubrayado(); });
    qv::trapSilently([&] { ImprimirLineasBlanco(1); });
    QString strLinea;
    for (qsizetype i = 1; i <= p_colColumnas.count(); ++i) {
        // Each column has its own trap: one that cannot be read adds nothing to the line, and the
        // following cells move left.
        qv::trapSilently([&] {
            const qv::Collection &columna = p_colColumnas.item(i).asCollection();
            const bool booTotal = columna.item(QStringLiteral("TOTCOL")).asBool();
            const qint32 intTipo = qv::vb::CLng(columna.item(QStringLiteral("TIPO")));
            const qint32 intAncho = qv::vb::CLng(columna.item(QStringLiteral("ANCHO")));
            QString s = strFormatearValor(intTipo, columna.item(QStringLiteral("TOT")), false);
            // Number types already give an empty text for zero, so "0" can only come from a type
            // without a number picture.
            if (!booTotal || s == u"0")
                s.clear();
            // The position found is handed back to the caller. With totals only in column 3, the
            // label goes to column 1 and column 2 stays blank.
            if (!booTotal && p_intPosTotal == 0)
                p_intPosTotal = qint16(i);
            // The label replaces whatever the column would show, its total included. If every
            // column has a total and no position was given, no label is printed.
            if (i == p_intPosTotal)
                strLinea += FInformes::strJustificar(p_strLiteral, kTipoTexto, kAlineacionCentrada, intAncho);
            else
                strLinea += FInformes::strJustificar(s, kTipoTexto, qv::vb::CLng(columna.item(QStringLiteral("ALIN"))),
                                                     intAncho);
            strLinea += u' ';
        });
    }
    qv::trapSilently([&] { imprimir(true, strLinea, 9); });
    qv::trapSilently([&] { ImprimirLineasBlanco(1); });
}

void ImprimirSubrayado()
{
    lineas(u'_', 1);
}

void ImprimirLineasBlanco(qint32 p_intLineas)
{
    // A zero or negative count prints nothing; the page filling at the end of a report relies on
    // this.
    for (qint32 i = 0; i < p_intLineas; ++i)
        imprimir(true, QString(), kTamaLinea);
}

void ImprimirLineasGuion(qint32 p_intLineas)
{
    lineas(u'-', p_intLineas);
}

QString strCortarLineaTexto(const QString &p_strTexto, qsizetype &p_lngPosicion, qint32 p_intAncho)
{
    const qsizetype ancho = std::max<qint32>(p_intAncho, 1);
    // A position outside the text is brought back to its nearest end. At the end, the result is an
    // empty line and the position stays there.
    const qsizetype inicio = std::clamp<qsizetype>(p_lngPosicion, 0, p_strTexto.size());
    const QStringView resto = QStringView(p_strTexto).mid(inicio);
    const QStringView primeros = resto.left(ancho);
    qsizetype largo;
    qsizetype avance;
    // A carriage return within the width wins over the other cuts: "ab\r\ncd" gives "ab" and moves
    // on 4, to "cd".
    if (const qsizetype cr = primeros.indexOf(u'\r'); cr >= 0) {
        largo = cr;
        avance = cr + 2;
    } else if (resto.size() <= ancho) {
        largo = avance = resto.size();
    } else if (const qsizetype blanco = primeros.lastIndexOf(u' '); blanco >= 0) {
        // With width 10, "uno dos tres" has its last fitting blank at index 7, so the line is "uno
        // dos " and the next one starts at "tres".
        largo = avance = blanco + 1;
    } else {
        largo = avance = ancho;
    }
    // When the carriage return is the last character, the step of two would pass the end, so the
    // position is held at the text's size.
    p_lngPosicion = std::min(inicio + avance, p_strTexto.size());
    return resto.left(largo).toString();
}

qint32 lngLineasTexto(const QString &p_strTexto, qint32 p_intAncho)
{
    qint32 lineas = 0;
    // Each cut moves on by at least one character, which ends the loop. An empty text has 0 lines.
    for (qsizetype posicion = 0; posicion < p_strTexto.size(); ++lineas)
        strCortarLineaTexto(p_strTexto, posicion, p_intAncho);
    return lineas;
}

} // namespace daqv06::FInformes
