// The print module's progress window: the step in progress, a bar with its
// percentage, the overall process and a Cancel button that asks first. The
// bar's width is kept in twips as the percentage set it; the percentage is
// read back from that width. Private to the library.
#pragma once

#include <QElapsedTimer>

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

    // The bar for a percentage, as the language drew it.
    void dibujarPorcentaje(double p_dblPorcentaje);
    // The bar's width in twips: 0 while it is hidden.
    double dblAnchoBarra() const { return m_dblAnchoBarra; }
    // Where the bar starts inside its frame, in twips.
    static constexpr double kIzquierdaBarra = 60;
    // The width of a full bar, the frame's.
    static constexpr double kAnchoTotal = 4995;
    // The percentage label's left inside the frame, in twips, as placed.
    double dblIzquierdaPorcentaje() const { return m_dblIzquierdaPorcentaje; }

    // Draws what changed now, for a client that processes no events: at
    // once when the window was last drawn more than a moment ago, else at
    // the next events, so a run of thousands of small steps does not spend
    // its time drawing.
    void refrescar();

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

private:
    bool preguntar();
    void colocar(QWidget *w, double p_dblIzquierda, double p_dblArriba, double p_dblAncho, double p_dblAlto);

    bool m_booCargado = false;
    QElapsedTimer m_Dibujado;
    double m_dblAnchoBarra = 150;
    double m_dblIzquierdaPorcentaje = 1170;
};

} // namespace gesprog
