// The print module's progress window: the step in progress, a bar with its
// percentage, the overall process and a Cancel button that asks first. The
// bar's width is kept in twips as the percentage set it; the percentage is
// read back from that width. Private to the library.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace gesprog {

class frmProgreso : public QWidget
{
    Q_OBJECT

public:
    frmProgreso();

    bool booCancelado = false;
    QString strMensajeCancelacion;
    // Read when the window loads.
    QString strIdioma;

    // Loads the window once: the button's language, centred, texts cleared.
    void cargar();
    bool booCargado() const { return m_booCargado; }

    // The bar for a percentage, as the language drew it. Its width counts
    // at once; the labels are placed when the window is next drawn, as
    // laying out the number's text costs more than a small step's own work.
    void dibujarPorcentaje(double p_dblPorcentaje);
    // Whether the labels still wait for the percentage last set.
    bool booBarraPendiente() const { return m_booBarraPendiente; }
    // The bar's width in twips: 0 while it is hidden.
    double dblAnchoBarra() const { return m_dblAnchoBarra; }
    // Where the bar starts inside its frame, in twips.
    static constexpr double kIzquierdaBarra = 60;
    // The width of a full bar, the frame's.
    static constexpr double kAnchoTotal = 4995;
    // The percentage label's left inside the frame, in twips, as placed
    // for the percentage last set.
    double dblIzquierdaPorcentaje();

    // Draws what changed now, for a client that processes no events: at
    // once when the window was last drawn more than a moment ago, else at
    // the next events once the moment is up, so a run of thousands of small
    // steps does not spend its time drawing.
    void refrescar();
    static constexpr int kIntervaloDibujo = 40; // ms

    void cmdCancelar_Click();
    // Set by the library when it unloads the window: that closing asks
    // nothing.
    bool booDescargando = false;

    QLabel *lblProceso;
    QFrame *fraEtiqueta;
    QLabel *lblProgreso;
    QLabel *lblPorcentajeProgreso;
    QLabel *lblProcesoGeneral;
    QPushButton *cmdCancelar;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool preguntar();
    void colocar(QWidget *w, double p_dblIzquierda, double p_dblArriba, double p_dblAncho, double p_dblAlto);
    // Places the bar and its number for the percentage last set.
    void colocarBarra();

    bool m_booCargado = false;
    QElapsedTimer m_Dibujado;
    QTimer m_Pendiente;
    double m_dblPorcentaje = 0;
    bool m_booBarraPendiente = false;
    double m_dblAnchoBarra = 150;
    double m_dblIzquierdaPorcentaje = 1170;
};

} // namespace gesprog
