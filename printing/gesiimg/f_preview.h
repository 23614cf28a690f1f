// The preview window of a print file: each printable page's image with its
// values drawn on it at the image's own size, its sheet number and
// description, buttons for the first, previous, next and last page, a page
// number box, the page list, a pad and mouse dragging to move the page, and
// draft prints of chosen pages. The processor's preview members open it:
// they set the public fields, show it, wait until booActivo turns False and
// read booImprimir (closed with its first button).
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "platform/core/export.h"
#include "printing/gesiimg/registrosimpresion.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::ui {
class PictureBox;
}

namespace gesiimg {

class ClsProcesadorImpresion;

class QV_EXPORT F_PREVIEW : public QWidget
{
    Q_OBJECT

public:
    explicit F_PREVIEW(QWidget *parent = nullptr);
    ~F_PREVIEW() override;

    // Set by the opener before the window is shown.
    QString strImpresora;
    // Trimmed and upper-cased; empty: drafts replace nothing.
    QString strReferencia;
    bool booMostrarEjemplarNoValido = false;
    ClsProcesadorImpresion *objPI = nullptr;
    QString strFichero;
    // 0 free, 1 draft, 2 return.
    qint32 lngTipoPreview = 0;

    // Read by the opener.
    bool booActivo = false;
    bool booImprimir = false;

    // The position in the page index of the page shown (0 before the
    // first), and whether it loaded.
    qint32 lngPaginaMostrada() const { return m_lngPaginaMostrada; }
    bool booPaginaCargada() const { return bool(m_colPaginaActual); }
    // Whether the first activation (texts, index, first page) is done.
    bool booActivado() const { return m_booCargado && !m_booPrimeraActivacion; }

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

signals:
    // The window unloaded: booActivo is False.
    void descargado();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void CargarPagina(qint32 p_lngPagina, bool p_booCentrar);
    void MostrarNumeroPagina();
    void cmdPaginacion_Click(int p_intIndex);
    void ImprimirBorrador();
    void MarcarReferenciaBorrador(PaginaImpresion &p_Pagina) const;
    void cmd_Click(int p_intIndex);
    void txtPagina_Intro();
    bool booTecla(int p_intTecla, Qt::KeyboardModifiers p_Modificadores);
    void imgMover_Click(int p_intIndex);
    void imgMover_MouseMove(int p_intIndex);
    void imgMover_MouseDown(int p_intIndex);
    void IniciarArrastrePagina(int p_intBoton, double p_dblX, double p_dblY);
    void ArrastrarPagina(int p_intBoton, double p_dblX, double p_dblY);
    void FinalizarArrastrePagina();
    void ColocarPanelMover();
    qint32 lngPaginas() const;

    std::shared_ptr<ListaRegistrosImpresion> m_colIndicePaginas;
    std::shared_ptr<RegistroImpresion> m_colRegistroDOC;
    std::shared_ptr<PaginaImpresion> m_colPaginaActual;
    qint32 m_lngPaginaMostrada = 0;
    bool m_booOcupado = false;
    bool m_booPrimeraActivacion = false;
    bool m_booCargado = false;
    // Dragging the page.
    qint32 m_lngInicioX = 0;
    qint32 m_lngInicioY = 0;
    qint32 m_lngInicioLeft = 0;
    qint32 m_lngInicioTop = 0;
    bool m_booArrastrando = false;
    bool m_booMoviendo = false;
    std::unique_ptr<manejadorcontroles::clsManejadorControles> m_objManejador;
};

} // namespace gesiimg
