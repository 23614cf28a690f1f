// Keys are judged as the language's KeyPress sees them (a character code:
// Backspace 8, Tab 9, Enter 13, a control key its letter's number); keys
// without a code (arrows, Delete, Escape) are the box's or the window's. What
// comes in otherwise passes a validator that takes the inserted characters
// one by one as typing would, under the same rules and the same length
// limit (a box of length 0 takes a character only in place of a selection).
// The box holds its limit itself and that validator alone judges it, for a
// key as for anything else; the platform's text-box layer keeps the
// program's Text whole.
#include "screens/ctltextbox/ctltextbox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>

#include <limits>

#include "common/qlm_for.h"
#include "platform/core/keyforms.h"
#include "platform/core/digits.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/ui/control.h"
#include "platform/ui/textboxes.h"

namespace ctltextbox {

namespace {

const QString kLetras = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
const QString kDigitos = QStringLiteral("0123456789");

bool isNumberFormat(const QString &format)
{
    return format == QLatin1String("NUMERO") || format == QLatin1String("IMPORTE");
}

// The character code the language's KeyPress gets for a key, or -1 for a key
// that raises none.
int keyAscii(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape:
    case Qt::Key_Delete: return -1;
    default: break;
    }
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    const QString text = event->text();
    return text.size() == 1 ? text[0].unicode() : -1;
}

QColor vbColour(qint32 colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Takes what the user puts in other than by a key, character by character,
// as typing would.
class CharacterFilter : public QValidator
{
public:
    CharacterFilter(QLineEdit *edit, const ctlTextBox *box) : QValidator(edit), m_edit(edit), m_box(box)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
    }

    State validate(QString &input, int &pos) const override
    {
        // The program's writes replace the text and leave no undo history.
        if (!m_edit->isUndoAvailable() || input == m_before || !m_box)
            return Acceptable;
        const qv::ui::TextChange change = qv::ui::textChange(m_before, input, pos);
        if (change.inserted == 0)
            return Acceptable;
        const qsizetype limit = m_box->lngLimite();
        qsizetype length = m_before.size();
        qsizetype selected = change.removed;
        QString kept;
        for (QChar c : QStringView(input).mid(change.start, change.inserted)) {
            if (!m_box->booAceptaCaracter(c))
                continue;
            if (length >= limit && selected == 0)
                break;
            length += 1 - selected;
            selected = 0;
            kept += c;
        }
        if (kept.isEmpty())
            return Invalid;
        input = m_before.left(change.start) + kept + m_before.mid(change.start + change.removed);
        pos = int(change.start + kept.size());
        return Acceptable;
    }

private:
    QLineEdit *m_edit;
    QPointer<const ctlTextBox> m_box;
    QString m_before;
};

// Sign, integer and decimal digits of a number shown with thousands
// separators, as the screen transfer reads it: a whole number loses its
// points and takes a trailing minus as its sign; an amount keeps points that
// group its digits in threes as thousands, and takes a single other point as
// its decimal mark (point as comma).
void trocearConMiles(const QString &p_strNumero, bool p_booDecimales, QString &p_strSigno, QString &p_strParteEntera,
                     QString &p_strParteDecimal)
{
    static const QRegularExpression kMiles(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+-?$"));
    p_strSigno.clear();
    p_strParteEntera.clear();
    p_strParteDecimal.clear();
    if (p_strNumero.isEmpty())
        return;
    if (p_strNumero.front() == u'+' || p_strNumero.front() == u'-')
        p_strSigno = p_strNumero.front();
    else if (p_strNumero.back() == u'-')
        p_strSigno = QStringLiteral("-");
    const QChar marca = p_strNumero.contains(u',') ? u','
                        : p_booDecimales && p_strNumero.count(u'.') == 1 && !kMiles.match(p_strNumero).hasMatch()
                            ? u'.'
                            : QChar();
    bool booDecimales = false;
    for (QChar c : p_strNumero) {
        if (qv::isAsciiDigit(c))
            (booDecimales ? p_strParteDecimal : p_strParteEntera) += c;
        else if (!marca.isNull() && c == marca)
            booDecimales = true;
    }
}

} // namespace

QString strAjustarNumero(const QString &p_strTexto, qint32 p_lngNumeroMaximoDigitos, qint32 p_lngDecimales,
                         bool p_booSeparadoresMiles)
{
    const QString strTexto = qv::vb::Trim(p_strTexto);
    if (strTexto.isEmpty())
        return p_strTexto;
    QString strSigno, strEntera, strDecimal;
    if (p_booSeparadoresMiles)
        trocearConMiles(strTexto, p_lngDecimales > 0, strSigno, strEntera, strDecimal);
    else
        QLM_FOR::voidTrocearNumero(strTexto, strSigno, strEntera, strDecimal);
    const qint64 lngEnteros = qint64(p_lngNumeroMaximoDigitos) - p_lngDecimales;
    const qsizetype lngDecimales = qMax(p_lngDecimales, 0);
    if (lngEnteros <= 0 || (strEntera.size() <= lngEnteros && strDecimal.size() <= lngDecimales))
        return p_strTexto;
    strEntera = strEntera.right(qsizetype(qMin<qint64>(lngEnteros, strEntera.size())));
    strDecimal.truncate(lngDecimales);
    QString strResultado = strSigno + (strEntera.isEmpty() ? QStringLiteral("0") : strEntera);
    if (!strDecimal.isEmpty())
        strResultado += u',' + strDecimal;
    return strResultado;
}

ctlTextBox::ctlTextBox(QWidget *parent) : qv::ui::UserControl(parent), m_inner(new QLineEdit(this))
{
    m_inner->setObjectName(QStringLiteral("txtTexto"));
    m_inner->setFrame(false);
    m_inner->setGeometry(rect());
    setFocusProxy(m_inner);
    m_inner->setValidator(new CharacterFilter(m_inner, this));
    setColours(Qt::white, Qt::black);
    m_inner->installEventFilter(this);
    connect(m_inner, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(m_inner, &QLineEdit::textEdited, this, [this] { m_booEditado = true; });
}

ctlTextBox::~ctlTextBox() = default;

bool ctlTextBox::booTabStop() const
{
    return qv::resultOrFalse([&] { return qv::ui::Control(m_inner).tabStop(); });
}

void ctlTextBox::setBooTabStop(bool p_booTabStop)
{
    qv::trapSilently([&] { qv::ui::Control(m_inner).setTabStop(p_booTabStop); });
}

QString ctlTextBox::strCaracteresAceptados() const
{
    if (isNumberFormat(m_strFormato))
        return kDigitos + QStringLiteral(",.") + (m_booSigno ? QStringLiteral("-") : QString());
    if (m_strFormato == QLatin1String("CODIGO"))
        return kDigitos;
    if (m_strFormato != QLatin1String("TEXTO") || booCualquierCaracter)
        return QString();
    QString strLista;
    if (booDigitos)
        strLista += kDigitos;
    if (booAlfabeticos)
        strLista += kLetras + kLetras.toLower();
    if (booEspacios)
        strLista += u' ';
    return strLista + strOtrosCaracteres;
}

void ctlTextBox::Enfocar()
{
    qv::trapSilently([&] {
        m_inner->setFocus(Qt::OtherFocusReason);
        focusIn();
        QCoreApplication::processEvents();
    });
}

void ctlTextBox::setStrCodigo(const QString &p_strCodigo)
{
    m_strCodigo = qv::trimmedUpper(p_strCodigo);
}

qint32 ctlTextBox::lngCodigo() const
{
    qint32 lngValor = 0;
    qv::trapSilently([&] { lngValor = qv::vb::roundToLong(qv::vb::Val(m_strCodigo)); });
    return lngValor;
}

QString ctlTextBox::Text() const
{
    return qv::vb::Trim(m_inner->text());
}

void ctlTextBox::setText(const QString &p_strText)
{
    qv::trapSilently([&] { qv::ui::setTextBoxText(m_inner, qv::vb::Trim(p_strText)); });
}

void ctlTextBox::setLngMaxLength(qint32 p_lngMaxLength)
{
    qv::trapSilently([&] {
        if (p_lngMaxLength < 0)
            throw qv::VbError::invalidPropertyValue();
        m_lngMaxLength = p_lngMaxLength;
    });
}

qint32 ctlTextBox::lngLimite() const
{
    if (m_lngMaxLength <= 0 || !isNumberFormat(m_strFormato))
        return m_lngMaxLength;
    // Room for every digit the focus rule keeps: the integer digits are
    // those of the maximum, else as many as the length holds.
    qint64 lngHolgura = m_booSigno ? 1 : 0;
    if (m_booSeparadoresMiles) {
        const qint64 lngEnteros = lngNumeroMaximoDigitos > 0 ? qint64(lngNumeroMaximoDigitos) - qMax(lngDecimales, 0)
                                                             : qint64(m_lngMaxLength);
        if (lngEnteros > 1)
            lngHolgura += (lngEnteros - 1) / 3;
    }
    return qint32(qMin<qint64>(m_lngMaxLength + lngHolgura, std::numeric_limits<qint32>::max()));
}

QString ctlTextBox::strToolTipText() const
{
    QString strTexto;
    qv::trapSilently([&] { strTexto = qv::ui::Control(m_inner).toolTipText(); });
    return strTexto;
}

void ctlTextBox::setStrToolTipText(const QString &p_strToolTipText)
{
    qv::trapSilently([&] { qv::ui::Control(m_inner).setToolTipText(p_strToolTipText); });
}

qint16 ctlTextBox::intAlineacion() const
{
    return qint16(qv::ui::textBoxAlignment(m_inner));
}

void ctlTextBox::setIntAlineacion(qint16 p_intAlineacion)
{
    qv::trapSilently([&] { qv::ui::setTextBoxAlignment(m_inner, p_intAlineacion); });
}

bool ctlTextBox::Enabled() const
{
    return m_inner->isEnabled();
}

void ctlTextBox::setEnabledBox(bool p_booEnabled)
{
    m_inner->setEnabled(p_booEnabled);
    setColours(Qt::white, m_inner->palette().color(QPalette::Text));
}

qint32 ctlTextBox::lngBackColor() const
{
    const QColor c = m_inner->palette().color(QPalette::Base);
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void ctlTextBox::setLngBackColor(qint32 p_lngBackColor)
{
    setColours(vbColour(p_lngBackColor), m_inner->palette().color(QPalette::Text));
}

void ctlTextBox::setStrFormato(const QString &p_strFormato)
{
    static const QStringList kFormatos = {"FECHA", "HORA", "TEXTO", "NUMERO", "IMPORTE", "CODIGO"};
    const QString strFormato = qv::trimmedUpper(p_strFormato);
    m_strFormato = kFormatos.contains(strFormato) ? strFormato : QStringLiteral("TEXTO");
}

bool ctlTextBox::booAceptaCaracter(QChar &p_chrCaracter) const
{
    static const QString kRechazados = QStringLiteral("<>[]'\"|*");
    const char16_t code = p_chrCaracter.unicode();
    if (code < 127) {
        if (kRechazados.contains(p_chrCaracter) || code == 10 || code == 13)
            return false;
    } else if (p_chrCaracter != u'ñ' && p_chrCaracter != u'Ñ') {
        return false;
    }
    if (m_strFormato == QLatin1String("TEXTO") && m_booMayusculas)
        p_chrCaracter = p_chrCaracter.toUpper();
    const QString strLista = strCaracteresAceptados();
    if (!strLista.isEmpty() && !strLista.contains(p_chrCaracter))
        return false;
    return !strProhibidos.contains(p_chrCaracter);
}

bool ctlTextBox::keyPress(QKeyEvent *event)
{
    const int code = keyAscii(event);
    if (code < 0 || code == 8 || code == 9)
        return false;
    QChar c(char16_t(code & 0xFFFF));
    // The length is the validator's: a key that passes the rules is
    // inserted, and refused there when the box is full.
    if (!booAceptaCaracter(c)) {
        event->accept();
        return true;
    }
    if (c.unicode() != code) {
        // Typed in capitals.
        m_inner->insert(QString(c));
        event->accept();
        return true;
    }
    return false;
}

void ctlTextBox::focusIn()
{
    m_inner->selectAll();
    setColours(QColor(0, 0, 255), Qt::white);
    m_booEditado = false;
}

void ctlTextBox::focusOut()
{
    m_inner->deselect();
    m_inner->setCursorPosition(0);
    setColours(Qt::white, Qt::black);
    // Only what the user changed is rewritten: a number shown with thousands
    // separators and tabbed through keeps its text, and so its value.
    if (!m_booEditado || !isNumberFormat(m_strFormato))
        return;
    m_booEditado = false;
    const QString strTexto = Text();
    if (strTexto.isEmpty())
        return;
    const QString strNuevo = strAjustarNumero(strTexto, lngNumeroMaximoDigitos, lngDecimales, m_booSeparadoresMiles);
    if (strNuevo != strTexto)
        qv::ui::setTextBoxText(m_inner, strNuevo);
}

void ctlTextBox::setColours(const QColor &base, const QColor &text)
{
    QPalette palette = m_inner->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    m_inner->setPalette(palette);
}

bool ctlTextBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_inner) {
        bool booConsumido = false;
        qv::trapSilently([&] {
            switch (event->type()) {
            case QEvent::KeyPress: booConsumido = keyPress(static_cast<QKeyEvent *>(event)); break;
            case QEvent::FocusIn: focusIn(); break;
            case QEvent::FocusOut: focusOut(); break;
            default: break;
            }
        });
        if (booConsumido)
            return true;
    }
    return qv::ui::UserControl::eventFilter(watched, event);
}

QSize ctlTextBox::sizeHint() const
{
    return m_inner->sizeHint();
}

QSize ctlTextBox::minimumSizeHint() const
{
    return m_inner->minimumSizeHint();
}

void ctlTextBox::resizeEvent(QResizeEvent *event)
{
    qv::ui::UserControl::resizeEvent(event);
    m_inner->setGeometry(rect());
}

} // namespace ctltextbox
