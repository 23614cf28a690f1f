// The start-up splash window: the council's name, the application's name,
// the fiscal year and a line with the step that is running. The caller sets
// the three texts before the window loads (its first Show, or its first
// message), which reads them once; each message lets pending window events
// run, so the window repaints while the caller keeps working. Every failure
// of its members is ignored.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/core/export.h"

class QLabel;

namespace gespan {

class QV_EXPORT F_INICIO : public QWidget
{
    Q_OBJECT

public:
    explicit F_INICIO(QWidget *parent = nullptr);
    ~F_INICIO() override;

    QString strCaption = QStringLiteral("Rorozozi Dalm Korrseta");
    QString strAplicacion;
    QString strEjercicio;

    // Loads (centred on the screen) and shows the window, not modally.
    void Show();
    // The text, a blank and "..." on the message line; then the window's
    // pending events run once.
    void strMensaje(const QString &p_strMensaje);
    // Closes and unloads the window.
    void Descargar();

    QLabel *lblCaption;
    QLabel *lblAplicacion;
    QLabel *lblEjercicio;
    QLabel *lblMensaje;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void cargar();

    bool m_booCargado = false;
};

} // namespace gespan
