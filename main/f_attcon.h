// The contact window: where to ask about the tax (the administration) and
// about the program (its help desk), each with office hours, telephone and
// e-mail. Every text comes from the screen definitions of "F_ATTCON" in the
// user's language; a click on an e-mail address opens a new message to it.
// With booModoLV one office-hours line serves Monday to Friday: the Friday
// lines are hidden and the lines below them move up.
#pragma once

#include <QDialog>

class QLabel;

namespace tolve {

class F_ATTCON : public QDialog
{
    Q_OBJECT

public:
    explicit F_ATTCON(QWidget *parent = nullptr);

    bool booModoLV = true;
    QString strIdioma = QStringLiteral("C");
    // The screen whose definitions caption the window.
    const QString strPantalla = QStringLiteral("F_ATTCON");

    // Row titles Lbl(0) to Lbl(11), values LblDat(0) to LblDat(7).
    QLabel *Lbl[12];
    QLabel *LblDat[8];

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    bool m_booCargado = false;
};

} // namespace tolve
