/*
 * Shows a list of codes and descriptions in a two-column grid and hands back the chosen pair in
 * strCodigo and strDescripcion, with booAceptar telling whether it was accepted. The caller sets
 * the list, title, language and size before exec, which loads them just before the modal loop
 * starts. Loading is a chain of separately trapped steps, so a failing step does not stop the next
 * ones. Selecting and sorting both work by moving the grid's selection, and m_booSeleccionando
 * keeps those moves from triggering the selection handler again. Once loaded, m_objManejador
 * adapts the controls to the window's size and is called again on closing.
 */
#include "screens/gespan/f_lista.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cmath>
#include <vector>

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/grid.h"
#include "platform/ui/window.h"
#include "screens/gespan/textocelda.h"

namespace gespan {

namespace {

// Positions and sizes are in twips. Controls of one group share a name and differ by the index
// property; an index of -1 leaves that property unset.
void place(QWidget *w, const char *name, int index, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromLatin1(name));
    if (index >= 0)
        w->setProperty(qv::ui::kIndexProperty, index);
    const qv::ui::Control c(w);
    c.setLeft(left);
    c.setTop(top);
    c.setWidth(width);
    c.setHeight(height);
}

// A caption of blanks counts as missing, but one with text is returned with its blanks untouched.
QString captionOr(const QString &p_strCaption, const QString &p_strDefecto)
{
    return qv::vb::Trim(p_strCaption).isEmpty() ? p_strDefecto : p_strCaption;
}

} // namespace

F_LISTA::F_LISTA(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      grdLista(new QTableWidget(this)), opt{new QRadioButton(this), new QRadioButton(this)}, cmd{new QPushButton(this),
                                                                                                 new QPushButton(this)},
      picImagen(new QLabel(this)), m_objManejador(std::make_unique<manejadorcontroles::clsManejadorControles>())
{
    setObjectName(QStringLiteral("F_LISTA"));
    // This title and the button captions below last only until cargar replaces them with the
    // caller's texts or those of the language.
    setWindowTitle(QStringLiteral("Lista"));
    resize(5460 / qv::ui::kTwipsPerPixel, 3540 / qv::ui::kTwipsPerPixel);
    place(grdLista, "grdLista", -1, 105, 90, 5265, 2805);
    place(opt[0], "opt", 0, 120, 2910, 2490, 300);
    place(opt[1], "opt", 1, 120, 3180, 2490, 300);
    place(cmd[0], "cmd", 0, 2970, 3000, 1155, 435);
    place(cmd[1], "cmd", 1, 4185, 3000, 1155, 435);
    place(picImagen, "picImagen", -1, 1320, 3735, 825, 285);
    // This label is never shown: it only carries the font that ancho measures with.
    picImagen->hide();
    const QStringList opciones = {QStringLiteral("Ordenar por código _"), QStringLiteral("Ordenar por descripción _")};
    for (int i = 0; i < 2; ++i) {
        QFont font(QStringLiteral("Small Fonts"));
        font.setPointSizeF(6.75);
        opt[i]->setFont(font);
        opt[i]->setText(opciones[i]);
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { ordenar(i); });
    }
    opt[0]->setChecked(true);
    cmd[0]->setText(QStringLiteral("&Aceptar_"));
    cmd[1]->setText(QStringLiteral("&Cancelar"));
    cmd[0]->setDefault(true);
    connect(cmd[0], &QPushButton::clicked, this, [this] { aceptar(); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { cancelar(); });
    const qv::ui::Grid grid{qv::ui::Control(grdLista)};
    grid.setCols(2);
    grid.setFixedRows(0);
    // The grid starts with one blank row. cargar inserts the data above it and then removes it.
    grid.setRows(1);
    connect(grdLista, &QTableWidget::itemSelectionChanged, this, [this] { seleccionarFila(); });
    connect(grdLista, &QTableWidget::cellDoubleClicked, this, [this] { aceptar(); });
}

F_LISTA::~F_LISTA() = default;

// Measures in picImagen's font and gives twips, the unit of the grid's column widths. The font
// must therefore be set before anything is measured.
qint32 F_LISTA::ancho(const QString &p_strTexto) const
{
    return qint32(std::lround(QFontMetricsF(picImagen->font()).horizontalAdvance(p_strTexto) * qv::ui::kTwipsPerPixel));
}

int F_LISTA::exec()
{
    cargar();
    return QDialog::exec();
}

void F_LISTA::cargar()
{
    const QString strLoad = QStringLiteral("Load");
    // Runs one step under its own trap, titled "Load". The order of the steps matters: the font
    // comes before the measuring, and the language before the first use of m_strCampoDescripcion.
    const auto paso = [&](auto &&p_Paso) { qv::trap(strLoad, p_Paso); };
    const qv::ui::Grid grid{qv::ui::Control(grdLista)};
    paso([&] { picImagen->setFont(grdLista->font()); });
    paso([&] { setWindowTitle(u' ' + strTitulo); });
    paso([&] {
        // "E" selects the Basque captions and the DES_EUS field; any other value gives Spanish and
        // DES_CAS.
        const bool booVasco = strIdioma == QLatin1String("E");
        m_strCampoDescripcion = booVasco ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
        cmd[0]->setText(booVasco ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
        cmd[1]->setText(booVasco ? QStringLiteral("&Utzi") : QStringLiteral("&Cancelar"));
        opt[0]->setText(captionOr(strDescripcionOption1, booVasco ? QStringLiteral("Ordenatu kodearen arabera")
                                                                  : QStringLiteral("Ordenar por código")));
        opt[1]->setText(captionOr(strDescripcionOption2, booVasco ? QStringLiteral("Ordenatu deskripzioaren arabera")
                                                                  : QStringLiteral("Ordenar por descripción")));
    });
    // The least width of the description column: with a widest text of 2800 it stays at 3500, with
    // one of 4200 it grows to 4200.
    qint32 lngAnchoDescripcion = 3500;
    qsizetype lngElementos = 0;
    // Each description's measured width, for a row that shows the same text
    // (descriptions stored in capitals, as the reference lists keep them):
    // measuring a text is most of what loading costs.
    std::vector<qint32> anchos;
    paso([&] {
        if (!Lista)
            return;
        // Counted before measuring, so the rows are still loaded if a description fails to
        // measure. A null list leaves the count at 0 and is treated like an empty one.
        lngElementos = Lista->count();
        anchos.reserve(size_t(lngElementos));
        for (const gesbas::ItemCodigo &item : *Lista) {
            anchos.push_back(ancho(qv::trimmedUpper(item.item(m_strCampoDescripcion))));
            lngAnchoDescripcion = qMax(lngAnchoDescripcion, anchos.back());
        }
    });
    paso([&] {
        grid.setColWidth(0, 1000);
        grid.setColAlignment(0, qv::ui::flexAlignCenterTop);
        grid.setColWidth(1, lngAnchoDescripcion);
        grid.setColAlignment(1, qv::ui::flexAlignLeftTop);
        grid.setWordWrap(true);
    });
    for (qsizetype i = 1; i <= lngElementos; ++i) {
        paso([&] {
            const gesbas::ItemCodigo &item = Lista->item(i);
            const QString strDescripcion = strTextoCelda(item.item(m_strCampoDescripcion));
            // The tab separates the two cells, so each text passes through strTextoCelda first.
            // Inserting at i - 1 keeps the blank row last: three items take rows 0 to 2 and push
            // it to row 3.
            grid.addItem(strTextoCelda(item.item(QStringLiteral("CODIGO"))) + u'\t' + strDescripcion, int(i - 1));
            const QString strMostrada = qv::vb::Trim(strDescripcion);
            // The kept width holds only when the shown text equals the capitals that were
            // measured: "MADRID" reuses it, "Madrid" is measured again. The size check covers a
            // measuring step that stopped early.
            const bool booMedida =
                size_t(i) <= anchos.size() && strMostrada == qv::trimmedUpper(item.item(m_strCampoDescripcion));
            const qint32 lngAncho = booMedida ? anchos[size_t(i - 1)] : ancho(strMostrada);
            if (lngAncho > grid.colWidth(1))
                grid.setColWidth(1, lngAncho);
        });
    }
    paso([&] {
        // With no items the blank row stays, and disabling both the button and the grid leaves no
        // way to accept it, by click or by double click.
        if (lngElementos > 0) {
            grid.removeItem(grid.rows() - 1);
        } else {
            cmd[0]->setEnabled(false);
            grdLista->setEnabled(false);
        }
    });
    paso([&] {
        grid.setRedraw(true);
        opt[0]->setVisible(booOrdenable);
        opt[1]->setVisible(booOrdenable);
        // Checking the option from code emits no clicked signal, so nothing is sorted and the rows
        // keep the order of Lista until an option is clicked.
        opt[0]->setChecked(true);
    });
    paso([&] {
        const qv::ui::Window ventana(this);
        m_objManejador->InicializarFormularioNormal(ventana);
        // Set only once the manager has the form. If that call fails, resizeEvent and done keep
        // away from the manager.
        m_booCargado = true;
        m_objManejador->AsignarControlAdaptable(qv::ui::Control(grdLista), true, true, false, false, 1, 1);
        for (QRadioButton *o : opt)
            m_objManejador->AsignarControlAdaptable(qv::ui::Control(o), false, false, false, true, 1, 1);
        for (QPushButton *c : cmd)
            m_objManejador->AsignarControlAdaptable(qv::ui::Control(c), false, false, true, true, 1, 1);
    });
    paso([&] {
        const qv::ui::Control form(this);
        // Sized after the controls are registered, so the resulting resize can adapt them. A 0
        // keeps the designed measure.
        if (lngAncho != 0)
            form.setWidth(lngAncho);
        if (lngAlto != 0)
            form.setHeight(lngAlto);
    });
}

// Stretches the selection over the whole row. The calls below change the selection and so emit the
// same signal again; the flag ends that recursion.
void F_LISTA::seleccionarFila()
{
    if (m_booSeleccionando)
        return;
    m_booSeleccionando = true;
    qv::trapSilently([&] {
        const qv::ui::Grid grid{qv::ui::Control(grdLista)};
        const int fila = grid.rowSel();
        grid.setCol(0);
        grid.setRow(fila);
        grid.setColSel(grid.cols() - 1);
        grid.setRowSel(fila);
    });
    // Cleared outside the trap, so an error inside cannot leave the handler switched off.
    m_booSeleccionando = false;
}

void F_LISTA::ordenar(int p_intColumna)
{
    qv::trapSilently([&] {
        const qv::ui::Grid grid{qv::ui::Control(grdLista)};
        // While the flag is set the handler does not widen the selection to a full row, which
        // would lose the single column chosen as the sort key.
        m_booSeleccionando = true;
        grid.setCol(p_intColumna);
        grid.setRow(0);
        grid.setColSel(p_intColumna);
        grid.setRowSel(grid.rows() - 1);
        grid.sort(qv::ui::flexSortGenericAscending);
        // After sorting, the first row is selected, whichever row was selected before.
        grid.setCol(0);
        grid.setRow(0);
        grid.setColSel(grid.cols() - 1);
        grid.setRowSel(0);
        grid.setRedraw(true);
    });
    m_booSeleccionando = false;
}

// Reached from the button and from a double click. The texts are cleared first, so without a
// selected row both come back empty; booAceptar is set last, once they have been read. The dialog
// closes even if reading fails.
void F_LISTA::aceptar()
{
    qv::trapSilently([&] {
        strCodigo.clear();
        strDescripcion.clear();
        const qv::ui::Grid grid{qv::ui::Control(grdLista)};
        const int fila = grid.rowSel();
        if (fila >= 0) {
            strCodigo = grid.textMatrix(fila, 0);
            strDescripcion = grid.textMatrix(fila, 1);
        }
        booAceptar = true;
    });
    accept();
}

void F_LISTA::cancelar()
{
    booAceptar = false;
    strCodigo.clear();
    strDescripcion.clear();
    reject();
}

void F_LISTA::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resize events can arrive before cargar has run, when the manager does not yet know the form.
    if (m_booCargado)
        qv::trapSilently([&] { m_objManejador->Resize(qv::ui::Window(this)); });
}

// Accepting and rejecting both end here, so the manager's call is made either way, before
// QDialog::done hides the window.
void F_LISTA::done(int p_intResultado)
{
    if (m_booCargado)
        qv::trapSilently([&] { m_objManejador->GuardarControlesConMemoria(qv::ui::Window(this)); });
    QDialog::done(p_intResultado);
}

} // namespace gespan
