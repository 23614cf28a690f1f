// The library's report printer: plain text lines in Courier New on the
// process's printer, as one job. Table mode prints the rows under column
// titles, each cell formatted by its column's type and fitted to its width,
// with a totals line after the last row; text mode prints one long text cut
// to the page's width. Every page has a header (title, subtitle, header
// lines and the column titles) and a footer at a fixed place: a rule and
// either the fixed footer text or the date and "page / total", where the
// total is the number of pages the report prints.
#pragma once

#include <QString>

#include "platform/core/variant.h"

namespace daqv06 {

class clsInformeBase
{
public:
    QString strTitulo;
    QString strSubTitulo;
    QString Literal_Total;
    // The column (from 1) that shows the label in the totals line; 0 takes
    // the first column without total and writes it back.
    qint16 Pos_Total = 0;
    // The footer's fixed text; empty for the date and the page numbers.
    QString strLineaPie;
    // 1 portrait, 2 landscape.
    qint32 Orientacion = 1;
    bool ModoTexto = false;
    // The text of text mode: a carriage return and the character after it
    // end a line.
    QString m_Texto;
    // "EUS" gives the Basque footer, anything else the Spanish one.
    QString strIdioma;
    // The printer's device name (compared trimmed, in capitals); empty for
    // the current printer.
    QString strImpresora;

    // The rows, each a collection of values by column position; kept, not
    // copied.
    void Datos(qv::CollectionRef p_colDatos);
    // Prints the whole report as one job.
    void Inicializar();
    void AddCol(const QString &p_strTitulo, qint16 p_intAncho, qint32 p_Alin, qint32 p_Tipo, qint32 p_Alin_Tit,
                bool p_booTotal);
    void AddLineaCabecera();
    void AddItemCabecera(const QString &p_strValor, qint16 p_intTama);

    // The pages a report of that many rows or text lines prints at that
    // many lines a page (a page holds half its lines of rows, rounded up).
    static qint32 lngPaginasTabla(qint32 p_lngFilas, qint32 p_intLineasPagina);
    static qint32 lngPaginasTexto(qint32 p_lngLineas, qint32 p_intLineasPagina);

private:
    bool booLanzarInforme();
    void ImprimirCabecera();
    void ImprimirFila(const qv::Collection &p_colFila, bool p_booGuion);
    void ImprimirPie(qint32 p_intPagina, qint32 p_intTotal);
    // Once a page's lines are used: its footer, a new page and its header.
    void SaltoDePagina(qint32 &p_intPagina, qint32 p_intTotal, qint32 &p_intContador);
    bool booLanzarTexto();
    bool booSeleccionarImpresora();

    qv::CollectionRef m_colDatos = qv::newCollection();
    qv::Collection m_colColumnas;
    qv::Collection m_colCabecera;
    qint32 m_intLineasPagina = 65;
};

} // namespace daqv06
