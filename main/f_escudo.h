// The disclaimer window, shown once when the MDI window is first activated:
// a picture, the form's name in Basque and Spanish side by side, what the
// program is for and a note that the regulations in force prevail. Its texts
// are handed in by its caller; the notes keep their values. Enter or its
// one button closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tolve {

class F_ESCUDO : public QDialog
{
    Q_OBJECT

public:
    explicit F_ESCUDO(QWidget *parent = nullptr);

    QString strTituloEus = QStringLiteral("Ereduaren Descripzioa - XXX");
    QString strMsgEus1 = QStringLiteral("Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.");
    QString strMsgEus2 = QStringLiteral("Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.");
    QString strTituloCas = QStringLiteral("Descripción Modelo - XXX");
    QString strMsgCas1 = QStringLiteral("Este programa ha sido elaborado con la finalidad de facilitarle la "
                                        "confección de su declaración de .... - Modelo ....");
    QString strMsgCas2 = QStringLiteral("Conviene señalar que en el supuesto de diferencias con la normativa "
                                        "vigente, en todo caso, prevalecerá esta.");

    // lblTitulo(0) Basque, (1) Spanish; lblMsg(0), (1) the Basque panel,
    // (2), (3) the Spanish one.
    QLabel *lblTitulo[2];
    QLabel *lblMsg[4];
    QLabel *imgEscudo;
    QPushButton *cmdAceptar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_booCargado = false;
};

} // namespace tolve
