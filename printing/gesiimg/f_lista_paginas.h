// The page list window: the pages of a document (position, sheet number,
// description) from which the user chooses one page to jump to, or ticks
// several to print. The preview window, the draft print options window and
// the document-package viewer open it the same way: create it, set the
// fields, exec() it, read booAceptar and then lngPaginaSeleccionada or
// colPaginasSeleccionadas. Row numbers are positions in colPaginas, from 1.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "common/gesmsg/clsgesmsg.h"
#include "common/listview/clslistview.h"
#include "platform/core/export.h"
#include "printing/gesiimg/registrosimpresion.h"

class QPushButton;
class QTreeWidget;

namespace gesiimg {

class QV_EXPORT F_LISTA_PAGINAS : public QDialog
{
    Q_OBJECT

public:
    explicit F_LISTA_PAGINAS(QWidget *parent = nullptr);
    ~F_LISTA_PAGINAS() override;

    // Set by the opener.
    std::shared_ptr<gesmsg::clsGesMSG> objGesMensajes;
    // The pages, each a print record with NUM_HOJA and DESCRIPCION.
    std::shared_ptr<ListaRegistrosImpresion> colPaginas;
    // False: choose one page; True: tick several.
    bool booModoSeleccion = false;
    // When not empty, the window's caption.
    QString strTituloAlternativo;
    // On entry the row to preselect in single choice (0 the first); on exit
    // the row chosen.
    qint32 lngPaginaSeleccionada = 0;

    // Read by the opener: the ticked rows, ascending, in selection mode.
    listview::ListaNumeros colPaginasSeleccionadas;
    bool booAceptar = false;

    QTreeWidget *lvPaginas;
    QPushButton *cmd[2];

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void CargarPaginas();
    void cmd_Click(int p_intIndex);

    std::unique_ptr<listview::clsListView> m_objListView;
    bool m_booCargado = false;
};

} // namespace gesiimg
