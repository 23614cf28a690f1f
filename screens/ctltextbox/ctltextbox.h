// The typed text box: a one-line field that knows the kind of value it holds
// (a number, an amount, a code, a date, a time or free text) and refuses,
// key by key, the characters that do not belong to it. It forces free text
// into capitals when asked, shows the focus in blue, keeps a code beside its
// text, and when the focus leaves a number or an amount the user changed, it
// cuts the digits to the field's limits, reading a number shown with
// thousands separators as the screen transfer reads it. Text that comes in
// other than by a key (a paste, a drop, an input method) is taken character
// by character as typing would take it, and a maximum length limits only
// what the user puts in, never the Text the program writes; a number's limit
// has room for its sign and, where they are shown, its thousands separators. A refused key is consumed, so Enter
// never reaches the window's default button. Its members are Q_PROPERTYs, so
// the window model reaches them by name ("lngMaxLength", "Text", ...); every
// member traps its own failures and leaves the box as it was.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/ui/usercontrol.h"

class QLineEdit;

namespace ctltextbox {

// The number text cut to its digit limits as the box does when the focus
// leaves: the integer digits to their last `maxDigits - decimals`, the
// decimal digits to their first `decimals`, written with the sign, "0" for
// no integer digit and "," before the decimals. A text within its limits, or
// a box whose integer limit is 0 or less, keeps its text as typed. With
// thousands separators shown, the number is read as the screen transfer
// reads it: a trailing minus is its sign, and its points group thousands
// unless the field takes decimals and a single point does not group them.
QV_EXPORT QString strAjustarNumero(const QString &p_strTexto, qint32 p_lngNumeroMaximoDigitos, qint32 p_lngDecimales,
                                   bool p_booSeparadoresMiles = false);

class QV_EXPORT ctlTextBox : public qv::ui::UserControl
{
    Q_OBJECT
    Q_PROPERTY(bool booTabStop READ booTabStop WRITE setBooTabStop)
    Q_PROPERTY(QString strCaracteresAceptados READ strCaracteresAceptados)
    Q_PROPERTY(QString strCodigo READ strCodigo WRITE setStrCodigo)
    Q_PROPERTY(qint32 lngCodigo READ lngCodigo)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(qint32 lngMaxLength READ lngMaxLength WRITE setLngMaxLength)
    Q_PROPERTY(QString strToolTipText READ strToolTipText WRITE setStrToolTipText)
    Q_PROPERTY(qint16 intAlineacion READ intAlineacion WRITE setIntAlineacion)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledBox)
    Q_PROPERTY(qint32 lngBackColor READ lngBackColor WRITE setLngBackColor)
    Q_PROPERTY(bool booSigno READ booSigno WRITE setBooSigno)
    Q_PROPERTY(QString strFormato READ strFormato WRITE setStrFormato)
    Q_PROPERTY(bool booMayusculas READ booMayusculas WRITE setBooMayusculas)
    Q_PROPERTY(qint32 lngNumeroMaximoDigitos MEMBER lngNumeroMaximoDigitos)
    Q_PROPERTY(qint32 lngDecimales MEMBER lngDecimales)
    Q_PROPERTY(bool booSeparadoresMiles READ booSeparadoresMiles WRITE setBooSeparadoresMiles)
    Q_PROPERTY(bool booCualquierCaracter MEMBER booCualquierCaracter)
    Q_PROPERTY(bool booAlfabeticos MEMBER booAlfabeticos)
    Q_PROPERTY(bool booDigitos MEMBER booDigitos)
    Q_PROPERTY(bool booEspacios MEMBER booEspacios)
    Q_PROPERTY(QString strOtrosCaracteres MEMBER strOtrosCaracteres)
    Q_PROPERTY(QString strProhibidos MEMBER strProhibidos)

public:
    explicit ctlTextBox(QWidget *parent = nullptr);
    ~ctlTextBox() override;

    bool booTabStop() const;
    void setBooTabStop(bool p_booTabStop);
    // By format: digits, "," and "." for numbers and amounts (and "-" with
    // the sign), digits for codes, the chosen classes for free text that does
    // not take any character; empty (every character) otherwise.
    QString strCaracteresAceptados() const;
    // Gives the inner box the focus with its highlighting, then lets pending
    // window events run.
    void Enfocar();
    QString strCodigo() const { return m_strCodigo; }
    void setStrCodigo(const QString &p_strCodigo);
    // The number the code begins with; 0 when it begins with none.
    qint32 lngCodigo() const;
    QString Text() const;
    void setText(const QString &p_strText);
    // As written (0, the initial value, takes no typed character).
    qint32 lngMaxLength() const { return m_lngMaxLength; }
    void setLngMaxLength(qint32 p_lngMaxLength);
    // How long the user may make the text: the maximum length, with room for
    // a number's sign and, where they are shown, its thousands separators.
    qint32 lngLimite() const;
    QString strToolTipText() const;
    void setStrToolTipText(const QString &p_strToolTipText);
    // 0 left, 1 right, 2 centred.
    qint16 intAlineacion() const;
    void setIntAlineacion(qint16 p_intAlineacion);
    // Writing enables or disables the inner box and makes it white.
    bool Enabled() const;
    void setEnabledBox(bool p_booEnabled);
    // &HBBGGRR.
    qint32 lngBackColor() const;
    void setLngBackColor(qint32 p_lngBackColor);
    bool booSigno() const { return m_booSigno; }
    void setBooSigno(bool p_booSigno) { m_booSigno = p_booSigno; }
    // The number's format shows thousands separators (set by the screen
    // manager when it binds the box): its points group thousands and a
    // trailing minus is its sign.
    bool booSeparadoresMiles() const { return m_booSeparadoresMiles; }
    void setBooSeparadoresMiles(bool p_booSeparadoresMiles) { m_booSeparadoresMiles = p_booSeparadoresMiles; }
    // One of "FECHA", "HORA", "TEXTO", "NUMERO", "IMPORTE", "CODIGO"
    // (trimmed, any case); any other text makes it "TEXTO".
    QString strFormato() const { return m_strFormato; }
    void setStrFormato(const QString &p_strFormato);
    bool booMayusculas() const { return m_booMayusculas; }
    void setBooMayusculas(bool p_booMayusculas) { m_booMayusculas = p_booMayusculas; }

    qint32 lngNumeroMaximoDigitos = 0;
    qint32 lngDecimales = 0;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;

    // The inner box's, so a layout gives the box the room its text needs.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The inner box, for the window's own code and tests.
    QLineEdit *inner() const { return m_inner; }

    // Whether a character that is typed (or comes in another way) is taken,
    // and as which character: the steps of a key press but the length limit.
    bool booAceptaCaracter(QChar &p_chrCaracter) const;

signals:
    // Each time the text changes: typed, written or rewritten.
    void Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool keyPress(QKeyEvent *event);
    void focusIn();
    void focusOut();
    void setColours(const QColor &base, const QColor &text);

    QLineEdit *m_inner;
    QString m_strFormato = QStringLiteral("TEXTO");
    bool m_booSigno = false;
    bool m_booMayusculas = false;
    QString m_strCodigo;
    qint32 m_lngMaxLength = 0;
    bool m_booSeparadoresMiles = false;
    // The user edited the text since the focus came in.
    bool m_booEditado = false;
};

} // namespace ctltextbox
