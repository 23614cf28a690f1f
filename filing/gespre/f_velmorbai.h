// The question, after an electronic filing run, whether to open the login
// page of the tax office's online service, with a check by which the user
// stops it being asked again. Yes opens the page of the user's language in
// the program the desktop opens web addresses with.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace gespre {

// The built-in login pages, used where the settings name none.
QString strPaginaVelmorBaiCas();
QString strPaginaVelmorBaiEus();

class F_VELMORBAI : public QDialog
{
    Q_OBJECT

public:
    explicit F_VELMORBAI(QWidget *parent = nullptr);
    ~F_VELMORBAI() override;

    // True from creation until the window is closed.
    bool booActivo = true;
    bool booSiPulsado = false;

    // Asks, unless the settings switched the question off, and waits for
    // the answer; True when the user pressed Yes. Empty texts keep the
    // built-in ones; an empty file keeps the library's own.
    bool booConectarVelmorbai(const QString &p_strIdioma, const QString &p_strMensajePregunta,
                              const QString &p_strMensajeCheck, const QString &p_strMensajeAviso,
                              const QString &p_strFicheroConfiguracion);

    QLabel *Img;
    QLabel *lblPregunta;
    QLabel *lblAviso;
    QPushButton *cmd[2];
    QCheckBox *chk;
    QLabel *lblCheck;

signals:
    // The window has gone (closed by a button or its close box).
    void descargada();

public slots:
    void reject() override;

protected:
    // The close box: gone, nothing written.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void cmd_Click(int p_intIndex);
    void AbrirPagina();

    QString m_strFichero;
    QString m_strPregunta;
    QString m_strCheck;
    QString m_strAviso;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strPaginaCas;
    QString m_strPaginaEus;
    bool m_booMostrarCheck = true;
};

} // namespace gespre
