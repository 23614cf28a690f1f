/*
 * Prints a complete report, either a table of rows or a long text, on the process's printer. Data,
 * columns and header lines are filled in first; Inicializar then picks the printer, sets the
 * orientation and the lines per page, and starts one of two launchers. Both keep a line counter
 * and call SaltoDePagina before printing a row or line, which closes a full page and opens the
 * next. The page total is worked out beforehand because the foot of the first page already shows
 * it. Printing rows also builds the column sums, so the totals line must follow the last row.
 */
#include "documents/daqv06/informesbase.h"

#include <QDate>

#include "common/qlm_imp.h"
#include "documents/daqv06/informes.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "platform/printer/printsystem.h"

namespace daqv06 {

namespace {

using namespace FInformes;

// The rules in FInformes read their orientation from this same object, so what is set here decides
// their width.
qv::printer::Printer &impresora()
{
    return qv::printer::processPrinter();
}

void imprimir(bool p_booNegrita, const QString &p_strLinea, qint32 p_intTama)
{
    QLM_IMP::ImprimirCadena(p_booNegrita, p_strLinea, p_intTama);
}

qint32 entero(const qv::Collection &p_col, const char *p_strClave)
{
    // A missing key or a value that is no number is not handled here; the failure goes to the
    // caller's trap.
    return qv::vb::CLng(p_col.item(QString::fromLatin1(p_strClave)));
}

} // namespace

void clsInformeBase::Datos(qv::CollectionRef p_colDatos)
{
    // A null reference is replaced by an empty collection, so booLanzarInforme can ask for its
    // count without a check.
    qv::trapSilently([&] { m_colDatos = p_colDatos ? std::move(p_colDatos) : qv::newCollection(); });
}

void clsInformeBase::AddCol(const QString &p_strTitulo, qint16 p_intAncho, qint32 p_Alin, qint32 p_Tipo,
                            qint32 p_Alin_Tit, bool p_booTotal)
{
    AgregarColumna(p_strTitulo, p_intAncho, p_Alin, p_Tipo, p_Alin_Tit, p_booTotal, m_colColumnas, false);
}

void clsInformeBase::AddLineaCabecera()
{
    AgregarLineaCabecera(m_colCabecera);
}

void clsInformeBase::AddItemCabecera(const QString &p_strValor, qint16 p_intTama)
{
    AgregarItemCabecera(p_strValor, p_intTama, m_colCabecera);
}

qint32 clsInformeBase::lngPaginasTabla(qint32 p_lngFilas, qint32 p_intLineasPagina)
{
    // A row and its dashed line take two lines; a page ends once its count
    // has reached the lines a page holds.
    const qint32 filasPagina = std::max(1, (p_intLineasPagina + 1) / 2);
    // Rounds up: 100 rows at 33 a page give 132 / 33 = 4 pages. The result is at least 1.
    return std::max(1, (p_lngFilas + filasPagina - 1) / filasPagina);
}

qint32 clsInformeBase::lngPaginasTexto(qint32 p_lngLineas, qint32 p_intLineasPagina)
{
    const qint32 lineasPagina = std::max(1, p_intLineasPagina);
    // With 65 lines a page, 130 lines give 2 pages and 131 give 3. An empty text still counts as
    // one page.
    return std::max(1, (p_lngLineas + lineasPagina - 1) / lineasPagina);
}

void clsInformeBase::Inicializar()
{
    // Nothing is printed after a failure before the report begins.
    qv::trap(QStringLiteral("Inicializar Informe"), [&] {
        if (!booSeleccionarImpresora())
            return;
        // Set before any printing, since the header's rule takes its width from the printer's
        // orientation.
        impresora().setOrientation(Orientacion);
        // Lines of the page body: the header's own lines are not included in the count kept
        // against this limit.
        m_intLineasPagina = Orientacion == 2 ? 40 : 65;
        if (ModoTexto)
            booLanzarTexto();
        else
            booLanzarInforme();
    });
}

bool clsInformeBase::booSeleccionarImpresora()
{
    bool booSeleccionada = false;
    qv::trap(QStringLiteral("Error Impresora"), [&] {
        const QStringList impresoras = qv::printer::installedPrinters();
        // With no printer installed the result is False and no box is shown, so Inicializar ends
        // quietly.
        if (impresoras.isEmpty())
            return;
        // An empty name, or one that matches no installed printer, leaves the current printer in
        // place and still counts as selected.
        const QString strBuscada = qv::trimmedUpper(strImpresora);
        if (!strBuscada.isEmpty())
            for (const QString &strNombre : impresoras)
                if (qv::trimmedUpper(strNombre) == strBuscada) {
                    // The comparison ignores case and outer blanks, but the device gets the name
                    // as installed, and only when it differs from the current one.
                    if (impresora().deviceName() != strNombre)
                        impresora().setDeviceName(strNombre);
                    break;
                }
        // Set last, so that a failure in any step above leaves the result False.
        booSeleccionada = true;
    });
    return booSeleccionada;
}

void clsInformeBase::ImprimirCabecera()
{
    const QString strTituloFallo = QStringLiteral("Imprimir Cabecera");
    // Each step is trapped on its own: a failure is told and the rest of the header still prints.
    const auto paso = [&](auto &&p_Paso) { qv::trap(strTituloFallo, p_Paso); };
    paso([&] { ImprimirLineasBlanco(1); });
    paso([&] { imprimir(true, strTitulo, 16); });
    paso([&] { ImprimirLineasBlanco(1); });
    paso([&] { imprimir(true, strSubTitulo, 12); });
    paso([&] { ImprimirLineasBlanco(1); });
    for (qsizetype i = 1; i <= m_colCabecera.count(); ++i)
        paso([&] {
            const qv::Collection &linea = m_colCabecera.item(i).asCollection();
            QString strLinea;
            for (qsizetype j = 1; j <= linea.count(); ++j) {
                const qv::Collection &item = linea.item(j).asCollection();
                strLinea += FInformes::strJustificar(qv::vb::CStr(item.item(QStringLiteral("VAL"))), kTipoTexto,
                                                     kAlineacionIzquierda, entero(item, "TAM")) +
                            u' ';
            }
            imprimir(true, strLinea, 9);
            ImprimirLineasBlanco(1);
        });
    // A text report has no columns, so its header ends with a rule and an empty line instead of
    // column titles.
    if (ModoTexto) {
        paso([&] { ImprimirSubrayado(); });
        paso([&] { ImprimirLineasBlanco(1); });
        return;
    }
    paso([&] { ImprimirLineasBlanco(2); });
    paso([&] {
        QString strLinea;
        for (qsizetype i = 1; i <= m_colColumnas.count(); ++i) {
            const qv::Collection &columna = m_colColumnas.item(i).asCollection();
            // The titles use the same "ANCHO", the same separating blank and the same size 8 as
            // ImprimirFila, which keeps them above their values.
            strLinea += FInformes::strJustificar(qv::vb::CStr(columna.item(QStringLiteral("TITULO"))), kTipoTexto,
                                                 entero(columna, "ALINTIT"), entero(columna, "ANCHO")) +
                        u' ';
        }
        imprimir(true, strLinea, 8);
    });
    paso([&] { ImprimirSubrayado(); });
}

void clsInformeBase::ImprimirFila(const qv::Collection &p_colFila, bool p_booGuion)
{
    QString strLinea;
    for (qsizetype i = 1; i <= m_colColumnas.count(); ++i)
        qv::trapSilently([&] {
            qv::Collection &columna = m_colColumnas.item(i).asCollection();
            // A row shorter than the columns leaves the rest of its cells empty.
            const qv::Variant valor = i <= p_colFila.count() ? p_colFila.item(i) : qv::Variant(QString());
            QString strTexto;
            // If the value cannot be formatted, the text stays empty but is still filled to the
            // width, so the cells to its right keep their place.
            qv::trapSilently([&] { strTexto = strFormatearValor(entero(columna, "TIPO"), valor, false); });
            strLinea +=
                FInformes::strJustificar(strTexto, kTipoTexto, entero(columna, "ALIN"), entero(columna, "ANCHO")) +
                u' ';
            // The sum takes the value itself, not the printed text: 0.4 in a whole-number column
            // prints empty but still adds 0.4. It runs after the cell has joined the line, so a
            // failure here cannot lose the cell.
            if (columna.item(QStringLiteral("TOTCOL")).asBool())
                qv::trapSilently([&] {
                    // The new sum is computed before the old one is removed, so a value that
                    // cannot be converted leaves "TOT" as it was.
                    const qv::Currency total = columna.item(QStringLiteral("TOT")).asCurrency() + qv::vb::CCur(valor);
                    columna.remove(QStringLiteral("TOT"));
                    columna.add(total, QStringLiteral("TOT"));
                });
        });
    qv::trapSilently([&] { imprimir(false, strLinea, 8); });
    if (p_booGuion)
        qv::trapSilently([&] { ImprimirLineasGuion(1); });
}

void clsInformeBase::ImprimirPie(qint32 p_intPagina, qint32 p_intTotal)
{
    qv::printer::Printer &prn = impresora();
    const bool booVertical = Orientacion == 1;
    // The positions below are in twips, 1440 to the inch, so the scale has to be set before them.
    qv::trapSilently([&] { prn.setScaleMode(qv::printer::vbTwips); });
    qv::trapSilently([&] { prn.setFontTransparent(true); });
    qv::trapSilently([&] { prn.setFontName(QStringLiteral("Courier new")); });
    qv::trapSilently([&] { prn.setFontSize(9); });
    qv::trapSilently([&] { prn.setFontBold(false); });
    qv::trapSilently([&] {
        // The name is read back to see whether the printer took the font. If not, Courier is used,
        // which is also fixed-width, as the foot's spacing needs.
        if (!qv::trimmedUpper(prn.fontName()).startsWith(QLatin1String("COURIER NEW"))) {
            prn.setFontSize(9);
            prn.setFontName(QStringLiteral("Courier"));
            prn.setFontBold(false);
        }
    });
    qv::trapSilently([&] {
        // The foot is placed at a fixed height, wherever the last body line ended.
        prn.setCurrentX(100);
        prn.setCurrentY(booVertical ? 15500 : 10500);
        prn.printLine(QString(booVertical ? 118 : 150, u'_'));
    });
    qv::trapSilently([&] {
        // A foot line given by the caller replaces the whole default text, page numbers included.
        QString strPie = strLineaPie;
        if (strPie.isEmpty()) {
            const bool booEuskera = strIdioma == u"EUS";
            // The filler pushes the page number to the right within the rule: in portrait 10 date
            // characters, 80 blanks, "Pág. " and "1 / 3" make 100 of 118; in landscape 145 of 150.
            strPie = QDate::currentDate().toString(booEuskera ? QStringLiteral("yyyy/MM/dd")
                                                              : QStringLiteral("dd/MM/yyyy")) +
                     QString(Orientacion == 2 ? 125 : 80, u' ') +
                     (booEuskera ? QStringLiteral("Orr. ") : QStringLiteral("Pág. ")) + QString::number(p_intPagina) +
                     QStringLiteral(" / ") + QString::number(p_intTotal);
        }
        prn.setCurrentX(100);
        // 300 twips, or 15 points, below the rule, which leaves room for a line of size 9.
        prn.setCurrentY(booVertical ? 15800 : 10800);
        prn.printLine(strPie);
    });
}

void clsInformeBase::SaltoDePagina(qint32 &p_intPagina, qint32 p_intTotal, qint32 &p_intContador)
{
    if (p_intContador < m_intLineasPagina)
        return;
    // The foot comes first, while the page is still open and p_intPagina is still its number. Only
    // after the new header are the counter and the page number moved on.
    ImprimirPie(p_intPagina, p_intTotal);
    impresora().newPage();
    ImprimirCabecera();
    p_intContador = 0;
    ++p_intPagina;
}

bool clsInformeBase::booLanzarInforme()
{
    bool booCorrecto = true;
    // Unlike a run that stops at its first error, a failed step is told and remembered in the
    // result, and the following steps still run.
    const auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(QStringLiteral("Lanzar Informe"), p_Paso))
            booCorrecto = false;
    };
    const qint32 lngFilas = qint32(m_colDatos->count());
    // A table without rows prints nothing, not even its header, and counts as correct.
    if (lngFilas == 0)
        return true;
    paso([&] { ImprimirCabecera(); });
    qint32 intPagina = 1;
    const qint32 intTotal = lngPaginasTabla(lngFilas, m_intLineasPagina);
    qint32 intContador = 0;
    for (qint32 i = 1; i <= lngFilas; ++i)
        paso([&] {
            // Checked before the row, so a new page is opened only when a row follows. With 100
            // rows in portrait, pages break before rows 34, 67 and 100.
            SaltoDePagina(intPagina, intTotal, intContador);
            ImprimirFila(m_colDatos->item(i).asCollection(), true);
            intContador += 2;
        });
    paso([&] {
        // Pos_Total is passed by reference and keeps the column chosen for the label. The 4 added
        // below are the block's rule, empty line, totals and empty line.
        ImprimirTotales(m_colColumnas, Pos_Total, Literal_Total);
        intContador += 4;
    });
    paso([&] {
        // Ten rows in portrait count 20 + 4 = 24, so 39 empty lines follow. On a full page the
        // number is negative and none is printed.
        ImprimirLineasBlanco(m_intLineasPagina - intContador - 2);
        ImprimirPie(intPagina, intTotal);
        // Ends the print job; the last page's foot has to be printed before it.
        impresora().endDoc();
    });
    return booCorrecto;
}

bool clsInformeBase::booLanzarTexto()
{
    bool booCorrecto = true;
    const auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(QStringLiteral("Lanzar Texto"), p_Paso))
            booCorrecto = false;
    };
    paso([&] { ImprimirCabecera(); });
    const qint32 intAncho = Orientacion == 1 ? 100 : 130;
    qint32 intPagina = 1;
    // The pages the loop below prints, from the same cut of the lines.
    qint32 intTotal = 1;
    // The count must use the same width as the loop, or the total in the foot would differ from
    // the pages printed. If it fails, the total stays 1.
    paso([&] { intTotal = lngPaginasTexto(lngLineasTexto(m_Texto, intAncho), m_intLineasPagina); });
    qint32 intContador = 0;
    qsizetype lngPosicion = 0;
    bool booUltima = false;
    while (lngPosicion < m_Texto.size()) {
        const qsizetype lngAntes = lngPosicion;
        bool booSalir = false;
        paso([&] {
            SaltoDePagina(intPagina, intTotal, intContador);
            // The cut moves lngPosicion before the line is printed, so a failure in printing loses
            // that line and the loop still moves on.
            qv::trapSilently([&] { imprimir(false, strCortarLineaTexto(m_Texto, lngPosicion, intAncho), 9); });
            if (booUltima) {
                booSalir = true;
                return;
            }
            const QStringView resto = QStringView(m_Texto).mid(lngPosicion);
            // What is left fits on one line, so the next pass prints it and leaves the loop. An
            // empty rest sets this too, but then the loop's own condition ends it.
            if (!resto.contains(u'\r') && resto.size() <= intAncho)
                booUltima = true;
            ++intContador;
        });
        // A step that failed before the cut would print the same line forever.
        if (booSalir || lngPosicion == lngAntes)
            break;
    }
    paso([&] {
        // The line printed on leaving through booSalir is not in the count. A short text is filled
        // up, a full page gets no lines, and an empty text still gets its header and foot.
        ImprimirLineasBlanco(m_intLineasPagina - intContador - 2);
        ImprimirPie(intPagina, intTotal);
        impresora().endDoc();
    });
    return booCorrecto;
}

} // namespace daqv06
