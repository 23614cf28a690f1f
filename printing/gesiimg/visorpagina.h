// What the two page viewers of the library share, the preview of a print
// file and the viewer of a document package: the page area with the page's
// picture at its image's own size, a strip for the sheet's number and
// description with two buttons, the navigation row (first, previous, next
// and last page, the page box, the page list and the draft print), the move
// pad in the page area's corner, dragging the page with the mouse, Page Up
// and Page Down. Each viewer says how many pages it has, how it shows one,
// lists them and prints drafts of them; the rest is done here.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "common/gesmsg/clsgesmsg.h"
#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "platform/core/export.h"
#include "printing/gesiimg/registrosimpresion.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qv::ui {
class PictureBox;
}

namespace gesiimg {

class QV_EXPORT VisorPagina : public QWidget
{
    Q_OBJECT

public:
    ~VisorPagina() override;

    qv::ui::PictureBox *picArriba;
    QLabel *lblNumHoja;
    QLabel *lblDescripcionHoja;
    QPushButton *cmd[2];
    qv::ui::PictureBox *picFondo;
    qv::ui::PictureBox *picPagina;
    qv::ui::PictureBox *picIcono;
    QFrame *fraBotones;
    // Indexes 0 first, 1 previous, 2 next, 3 last, 4 draft print, 6 page
    // list (5 is not used).
    QPushButton *cmdPaginacion[7] = {};
    QLineEdit *txtPagina;
    qv::ui::PictureBox *picMover;
    qv::ui::PictureBox *imgMover[5];
    qv::ui::PictureBox *imgAzul[5];

    // True from the window's load until its unload.
    bool booActivo = false;

    // Whether the first activation (texts, first page) is done.
    bool booActivado() const { return m_booCargado && !m_booPrimeraActivacion; }
    // The page shown (0 before the first).
    qint32 lngPaginaMostrada() const { return m_lngPaginaMostrada; }

signals:
    // The window unloaded: booActivo is False.
    void descargado();

protected:
    // The controls, with the two captions of the strip's buttons; the
    // window's layout is the viewer's (DisponerVentana).
    VisorPagina(QWidget *parent, const QString &p_strNombre, const char *p_Boton0, const char *p_Boton1);

    // The window top to bottom: the given bar, the page area, the row.
    QVBoxLayout *DisponerVentana(QWidget *p_Arriba);

    // The window's load, when it is first shown, and its first activation,
    // once it is up (a load sets m_booPrimeraActivacion for it) and before
    // the first page is loaded.
    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;
    // What the viewer lets go of when the window unloads.
    virtual void Descargar() = 0;
    // Whether work of the viewer's own still uses what it shows (the window
    // does not close meanwhile, nor while a page loads).
    virtual bool booTareasEnCurso() const { return false; }
    virtual qint32 lngPaginas() const = 0;
    virtual void CargarPagina(qint32 p_lngPagina, bool p_booCentrar) = 0;
    virtual void BuscarPagina() = 0;
    virtual void ImprimirBorrador() = 0;
    virtual void cmd_Click(int p_intIndex) = 0;
    // Whether the navigation has pages to go through at all.
    virtual bool booHayPaginas() const { return true; }
    // Whether Page Up and Page Down act while a control of the window holds
    // the focus (or only while the window itself does).
    virtual bool booVistaPreviaTeclas() const { return true; }

    // "n / count" in the page box.
    void MostrarNumeroPagina();
    // The stepping buttons by the page shown, and the draft print.
    void HabilitarPaginacion(qint32 p_lngEntradas);
    void CentrarPagina(qint32 p_lngTop);
    // A page load's start: every control but the page list disabled.
    void BloquearControles();
    // A page load's end: the page centred when asked, the page and the
    // strip's buttons shown and enabled, the window free again.
    void TerminarCarga(bool p_booCentrar);
    // The hand over the page, grabbing while it is dragged.
    void PrepararPunteros();

    void cmdPaginacion_Click(int p_intIndex);

    // The draft options on the document's pages, then a collated draft of
    // the pages chosen with the window's controls disabled: every chosen
    // page of a copy before the next copy, each printed by the step (a
    // printer job of its own); a step that answers False ends the print. A
    // failure shows its description.
    void
    ImprimirBorradorColado(const std::shared_ptr<gesmsg::clsGesMSG> &p_objMensajes, const QString &p_strImpresora,
                           const std::shared_ptr<ListaRegistrosImpresion> &p_colPaginas,
                           const std::function<bool(qint32 p_lngPagina, const QString &p_strImpresora)> &p_Imprimir);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_booPrimeraActivacion = false;
    bool m_booCargado = false;
    qint32 m_lngPaginaMostrada = 0;
    bool m_booOcupado = false;
    std::unique_ptr<manejadorcontroles::clsManejadorControles> m_objManejador;

private:
    void PrimeraActivacion();
    void txtPagina_Intro();
    bool booTecla(int p_intTecla, Qt::KeyboardModifiers p_Modificadores);
    void imgMover_Click(int p_intIndex);
    void imgMover_MouseMove(int p_intIndex);
    void imgMover_MouseDown(int p_intIndex);
    void IniciarArrastrePagina(int p_intBoton, double p_dblX, double p_dblY);
    void ArrastrarPagina(int p_intBoton, double p_dblX, double p_dblY);
    void FinalizarArrastrePagina();
    void ColocarPanelMover();

    qint32 m_lngInicioX = 0;
    qint32 m_lngInicioY = 0;
    qint32 m_lngInicioLeft = 0;
    qint32 m_lngInicioTop = 0;
    bool m_booArrastrando = false;
    bool m_booMoviendo = false;
};

} // namespace gesiimg
