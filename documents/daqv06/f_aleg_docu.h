// The window in which one of a document's two long texts is written: the
// allegations or the documentation. The caller sets the public fields, shows
// it modally and stores strTexto when booAceptar is True. It reaches none of
// the library's managers.
#pragma once

#include "documents/daqv06/ventanadocumento.h"

class QPlainTextEdit;
class QPushButton;

namespace daqv06 {

// The most characters the box takes, typed or pasted.
inline constexpr int kMaxTexto = 65000;

// The text as it is stored: every apostrophe as a double quote; no other
// character changes.
QString strTextoAceptado(const QString &p_strTextoCaja);

class F_ALEG_DOCU : public VentanaDocumento
{
public:
    explicit F_ALEG_DOCU(QWidget *parent = nullptr);

    bool booAlegacion = false;
    QString strIdioma;
    QString strTexto;
    bool booAceptar = false;

    QPlainTextEdit *txtMemo;
    QPushButton *cmd[2];

    // Captions and text, then the modal show.
    int Mostrar();
    void Form_Load();
    void cmd_Click(int p_intIndice);
    // The box's text with every line break (a paragraph of the box, whatever
    // break was typed or pasted, or a line separator) as CR LF.
    QString strTextoCaja() const;
};

} // namespace daqv06
