/*
 * A modal editor for one long text: the caller's strTexto goes into the box on load, and on
 * acceptance the box's content goes back into strTexto with its breaks made uniform and its
 * apostrophes replaced. Mostrar loads, sizes and runs the window, and the buttons end it through
 * cmd_Click. Cancelling leaves strTexto as the caller set it, so booAceptar tells the caller
 * whether there is a new text.
 */
#include "documents/daqv06/f_aleg_docu.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/core/trap.h"
#include "platform/ui/textboxes.h"

namespace daqv06 {

QString strTextoAceptado(const QString &p_strTextoCaja)
{
    QString strTexto = p_strTextoCaja;
    strTexto.replace(u'\'', u'"');
    return strTexto;
}

F_ALEG_DOCU::F_ALEG_DOCU(QWidget *parent) : VentanaDocumento("F_ALEG_DOCU", parent, false)
{
    setWindowTitle(QStringLiteral("Alegaciones/Documentacion_"));
    txtMemo = nombrado(new QPlainTextEdit(this), "txtMemo", 0);
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMemo->setTabChangesFocus(true);
    qv::ui::setTextBoxMaxLength(txtMemo, kMaxTexto);
    QHBoxLayout *botones = CrearBotones(cmd, "Aceptar_", "Cancelar_", [this](int i) { cmd_Click(i); });
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(txtMemo, 1);
    todo->addLayout(botones);
    setTabOrder(txtMemo, cmd[0]);
    setTabOrder(cmd[0], cmd[1]);
}

int F_ALEG_DOCU::Mostrar()
{
    Form_Load();
    Ajustar(8895, 4290);
    return exec();
}

void F_ALEG_DOCU::Form_Load()
{
    // Each step is trapped apart, so a caption that fails does not keep the text from reaching the
    // box.
    const QString titulo = QStringLiteral("Form load");
    const bool booEuskera = strIdioma == u"E";
    qv::trap(titulo, [&] {
        if (booAlegacion)
            setWindowTitle(booEuskera ? QStringLiteral("Alegazioak") : QStringLiteral("Alegaciones"));
        else
            setWindowTitle(booEuskera ? QStringLiteral("Agiria") : QStringLiteral("Documentación"));
    });
    qv::trap(titulo, [&] { cmd[0]->setText(booEuskera ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar")); });
    qv::trap(titulo, [&] { cmd[1]->setText(booEuskera ? QStringLiteral("&Ezeztatu") : QStringLiteral("&Cancelar")); });
    qv::trap(titulo, [&] { qv::ui::setTextBoxText(txtMemo, strTexto); });
}

QString F_ALEG_DOCU::strTextoCaja() const
{
    // The document keeps every break as a paragraph (a CR, a LF, CR LF or a
    // paragraph separator typed or pasted); a line separator stays inside
    // its paragraph. Both are written as CR LF, the text's own break.
    QStringList lineas;
    for (QTextBlock b = txtMemo->document()->begin(); b.isValid(); b = b.next())
        lineas << b.text().replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    // Joining puts breaks between the blocks and none after the last: paragraphs a and b give a,
    // CR LF, b. An empty box has one empty block and gives an empty text.
    return lineas.join(QStringLiteral("\r\n"));
}

void F_ALEG_DOCU::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 0) {
        // The flag is set after the text, so it does not turn True when the conversion fails.
        qv::trapSilently([&] {
            strTexto = strTextoAceptado(strTextoCaja());
            booAceptar = true;
        });
        accept();
    } else {
        booAceptar = false;
        reject();
    }
}

} // namespace daqv06
