// The progress window of long work: a bold title, a one-line message, a bar
// along the bottom edge and a cancel button, above every other window and
// shown without waiting. The caller moves the bar step by step, or asks a
// timer to move it on its own (starting again from the minimum when it is
// full, with booAutoReverse), and ends it with Descargar. Fields set before
// the showing take effect when it loads; steps and texts reach the screen
// only while it is loaded. Steps let pending window events run, at most
// once every few milliseconds, so a long burst of steps costs little more
// than the work it shows.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/core/export.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace gespre {

class QV_EXPORT F_AVANCE : public QDialog
{
    Q_OBJECT

public:
    // The message of a step that keeps the current one.
    static const QString kMismoMensaje;

    explicit F_AVANCE(QWidget *parent = nullptr);
    ~F_AVANCE() override;

    qint32 lngMinimo = 1;
    qint32 lngMaximo = 100;
    qint32 lngIncremento = 1;
    bool booHabilitarCancelar = false;
    bool booAutoReverse = false;
    bool booAutoIncremento = false;
    double dblSegundos = 0.3;
    bool booCancelarPulsado = false;

    // Kept, and shown at once while the window is loaded.
    void setStrTitulo(const QString &p_strTexto);
    void setStrCancelar(const QString &p_strTexto);
    void setStrMensaje(const QString &p_strTexto);

    // Shows the window without waiting (loading it when it is not loaded).
    void Mostrar();
    void Avanzar(const QString &p_strMensaje);
    void Incrementar(qint32 p_lngValor, const QString &p_strMensaje);
    // Unloads the window, with True after running the bar to its end.
    void Descargar(bool p_booAvanceRapido);
    // Back to the state at creation (the window, if shown, stays as it is).
    void Clear();

    bool booCargado() const { return m_booCargado; }
    qint32 lngValor() const;
    QString strMensajeMostrado() const;

    // Lets pending window events run, unless they ran a moment ago (then
    // False), first drawing the bar of the window given.
    static bool ProcesarEventos(F_AVANCE *p_Avance = nullptr);

    QLabel *lblTitulo;
    QLabel *lblMensaje;
    QPushButton *cmdCancelar;
    QProgressBar *Pgb;
    QTimer *Timer;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Timer_Timer();
    void MostrarValor();

    QString m_strTitulo;
    QString m_strCancelar;
    QString m_strMensaje;
    bool m_booCargado = false;
    bool m_booDescargando = false;
    // The bar's value and bounds as last applied; drawn when events run.
    qint32 m_lngValor = 0;
    qint32 m_lngMinimoBarra = 0;
    qint32 m_lngMaximoBarra = 100;
};

} // namespace gespre
