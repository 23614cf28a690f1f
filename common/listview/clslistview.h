// The list-view wrapper: one list view of a window shown as a report, with
// columns defined by title (visible or not), rows added from collections of
// values matched with the columns by position, sorting by a column with a
// "+" or "-" mark after its title, selected and ticked rows, the column
// widths and sort state kept in an INI file, and the rows printed as a text
// listing on the line printer. Column numbers count the visible columns from
// 1; a row's values count every column defined. Members trap their failures:
// those with a box show it titled as their rules say, the others skip the
// step that failed.
//
// One source, three builds: the full build; with QV_LISTVIEW_GESCS (source
// set qv_listview_gescs) the backup library's, whose rows take an image
// number and a bold row is dark blue, whose layout keeps only the widths and
// whose listing has fixed labels; with QV_LISTVIEW_GESPRE (qv_listview_gespre)
// the filing manager's, the oldest: rows of plain texts, no list name, only
// widths in the layout, no ticked rows, counts or listing. The builds live in
// different inline namespaces.
#pragma once

#include <QString>

#include <optional>

#include "common/registrobas.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"
#include "platform/ui/listview.h"

namespace listview {

using registrobas::ListaNombres;
using registrobas::RegistroBAS;

#if defined(QV_LISTVIEW_GESCS)
inline namespace gescs {
#elif defined(QV_LISTVIEW_GESPRE)
inline namespace gespre {
#else
inline namespace completo {
#endif

// Row numbers (from 1) and printed widths (in characters, by column number).
using ListaNumeros = qv::KeyedCollection<qint32>;

class clsListView
{
public:
    clsListView();
    ~clsListView();
    clsListView(const clsListView &) = delete;
    clsListView &operator=(const clsListView &) = delete;

#ifndef QV_LISTVIEW_GESPRE
    // The prefix of the INI sections, so that lists of one window share a file.
    QString strNombre;
#endif
    // The INI file of the layout; Conectar fills it only while it is empty.
    QString strFicheroConfiguracion;

    void booPermitirOrdenar(bool p_booValor);
    void Conectar(const qv::ui::Control &p_Control, bool p_booInicializar = true, bool p_booPermitirOrdenar = false);

    // One row from one value per defined column, in definition order; the
    // values of invisible columns are passed over.
#if defined(QV_LISTVIEW_GESPRE)
    bool booAgregarFila(const qv::Collection &p_colFila, const QString &p_strKey = QString());
    bool booAgregarFila(const RegistroBAS &p_colFila, const QString &p_strKey = QString());
    // Rows without keys, each as booAgregarFila adds it, put in the list in
    // one insertion (a list of thousands of returns).
    bool booAgregarFilas(const registrobas::ListaRegistros &p_colFilas);
#elif defined(QV_LISTVIEW_GESCS)
    // An image number below 0 is none; a bold row is dark blue.
    bool booAgregarFila(const qv::Collection &p_colFila, const QString &p_strKey = QString(), qint32 p_lngIcono = -1,
                        bool p_booBold = false, const QString &p_strTag = QString(),
                        bool p_booDetectarFtoNumerico = true);
    bool booAgregarFila(const RegistroBAS &p_colFila, const QString &p_strKey = QString(), qint32 p_lngIcono = -1,
                        bool p_booBold = false, const QString &p_strTag = QString(),
                        bool p_booDetectarFtoNumerico = true);
    // Rows without keys, each as booAgregarFila adds it with the other
    // arguments, put in the list in one insertion (a report of thousands of
    // rows); a row whose values fail shows its box and is added as far as
    // it got, as booAgregarFila adds it.
    bool booAgregarFilas(const registrobas::ListaRegistros &p_colFilas, qint32 p_lngIcono = -1, bool p_booBold = false,
                         const QString &p_strTag = QString(), bool p_booDetectarFtoNumerico = true);
    // The rows shown put in a new order, as they are (the position from 1 of
    // the row that goes first, second, ...): rows added again in that order
    // would be made the same, cell by cell. False, with nothing moved, when
    // the order is not one of every row.
    bool booReordenarFilas(const std::vector<qsizetype> &p_colOrden);
#else
    // An empty value shows as one blank; with number detection a number is
    // shown as "##,##0.00". The icon is none when empty, an image number or key
    // otherwise; a fore colour of -1 is none.
    bool booAgregarFila(const qv::Collection &p_colFila, const QString &p_strKey = QString(),
                        const QString &p_strIcono = QString(), bool p_booBold = false,
                        const QString &p_strTag = QString(), bool p_booDetectarFtoNumerico = false,
                        qint32 p_lngForeColor = -1);
    bool booAgregarFila(const RegistroBAS &p_colFila, const QString &p_strKey = QString(),
                        const QString &p_strIcono = QString(), bool p_booBold = false,
                        const QString &p_strTag = QString(), bool p_booDetectarFtoNumerico = false,
                        qint32 p_lngForeColor = -1);
#endif

    // Write-only: the alignment (0 left, 1 right, 2 centred) and the width (in
    // twips) of a column by number.
    void AlineacionColumna(qint32 p_lngColumna, qint32 p_lngAlineacion);
    void AnchoColumna(qint32 p_lngColumna, qint32 p_lngAncho);

    // Defines a column under the next key "K_0", "K_1", ...; only a visible
    // one appears in the list. A width or alignment of -1 keeps the list's own;
    // the first column is always left-aligned.
#if defined(QV_LISTVIEW_GESPRE)
    bool booAgregarColumna(const QString &p_strTitulo, qint32 p_lngAncho = -1, qint32 p_lngAlineacion = -1,
                           bool p_booVisible = true);
#elif defined(QV_LISTVIEW_GESCS)
    bool booAgregarColumna(const QString &p_strTitulo, qint32 p_lngAncho = -1, qint32 p_lngAlineacion = -1,
                           bool p_booVisible = true, qint32 p_lngIcono = 0);
#else
    // A column that is to be printed carries its width in characters as its tag.
    bool booAgregarColumna(const QString &p_strTitulo, qint32 p_lngAncho = -1, qint32 p_lngAlineacion = -1,
                           bool p_booVisible = true, qint32 p_lngIcono = 0, const QString &p_strTag = QString());
#endif

    // From the list's column-click event: sorts by that column, inverting
    // the order when it is the sort column already.
    void ColumnClick(const qv::ui::ColumnHeader &ColumnHeader);
    void OrdenarPorColumna(qint32 p_lngColumna, bool p_booInvertirOrden = true);

    // Appends the numbers of the selected rows to the caller's collection.
    bool booElementosSeleccionados(ListaNumeros &p_colElementos);
#if !defined(QV_LISTVIEW_GESCS) && !defined(QV_LISTVIEW_GESPRE)
    // The same for the rows whose check box is ticked.
    bool booElementosCheckeados(ListaNumeros &p_colElementos);
#endif
    void SeleccionarTodos();

    // An empty file name means strFicheroConfiguracion; the name used is
    // handed back.
    void GuardarConfiguracion();
    void GuardarConfiguracion(QString &p_strFichero);
    void CargarConfiguracion();
    void CargarConfiguracion(QString &p_strFichero);

    void Clear();
    // Selects the row (others stay selected) and scrolls to it; out of range
    // does nothing.
    void SeleccionarFila(qint32 p_lngFila);
#ifndef QV_LISTVIEW_GESPRE
    // The first selected row, 0 when none is.
    qint32 lngElementoSeleccionado();
    qint32 lngElementos();

    // Prints the rows as a listing on the process's printer, in columns of
    // the widths given (by column number) or, without them, the widths
    // given as the columns' tags; a column of width 0 or less is left out.
#if defined(QV_LISTVIEW_GESCS)
    void Imprimir(const QString &p_strTitulo, const ListaNumeros &p_colAnchuras, qint32 p_lngOrientacion,
                  const QString &p_strFont = QStringLiteral("Courier New"), qint32 p_lngTama = 9);
#else
    void Imprimir(const QString &p_strTitulo, const ListaNumeros *p_colAnchos, qint32 p_lngOrientacion,
                  const QString &p_strFont = QStringLiteral("Courier New"), qint32 p_lngTama = 9,
                  const ListaNombres *p_colTitulos = nullptr);
#endif
#endif

private:
    struct DefinicionColumna
    {
        QString strTitulo;
        bool booVisible = true;
        QString strKey;
    };

    const qv::ui::ListView &lista() const;
    // A row's cells from its values, as the list shows them; false, after
    // the step's box, when a value failed (the cells before it are kept).
    // Without a visible value the row has no cells.
    template <class ValorTexto>
    bool componerFila(qsizetype p_lngValores, ValorTexto p_valorTexto, bool p_booDetectarFtoNumerico,
                      qv::ui::NewListItem &p_Fila, bool &p_booCeldas) const;
    template <class ValorTexto>
    bool agregarFila(qsizetype p_lngValores, ValorTexto p_valorTexto, const QString &p_strKey,
                     const qv::Variant &p_varIcono, bool p_booBold, const QString &p_strTag,
                     bool p_booDetectarFtoNumerico, qint32 p_lngForeColor);
    // Puts composed rows in the list at once; false after the box.
    bool insertarFilas(const QList<qv::ui::NewListItem> &p_colFilas);
    QString seccion(const QString &p_strNombre) const;
    void imprimir(const QString &p_strTitulo, const ListaNumeros *p_colAnchos, qint32 p_lngOrientacion,
                  const QString &p_strFont, qint32 p_lngTama, const ListaNombres *p_colTitulos);

    std::optional<qv::ui::ListView> m_lvwLista;
    qv::KeyedCollection<DefinicionColumna> m_colColumnas;
    qint32 m_lngContadorClaves = 0;
};

} // namespace completo / gescs / gespre
} // namespace listview
