// The text and message viewer: lines the caller gives and the lines of a text
// file (Windows-1252), shown read-only in a text box or a list box, and
// printed on the printer chosen in its list. The caller creates it, chooses
// the style, sets strTitulo, strFichero and/or adds lines, and exec()s it;
// the display is filled once, when the window is first shown, so lines added
// later are not shown.
//
// One source, two builds: the filing library links the plain one; the import
// library's build (QV_MOSTRAR_IMPORTACION) also sets the mouse pointer back to
// the default at the end of loading, after the wizard's hourglass.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/core/export.h"

class QComboBox;
class QFrame;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace gesimpordao {

class QV_EXPORT F_MOSTRAR : public QDialog
{
public:
    explicit F_MOSTRAR(QWidget *parent = nullptr);
    ~F_MOSTRAR() override;

    // A text file whose lines follow the messages; empty for none. A file
    // that cannot be read (or holds more than kLimiteFichero bytes) adds no
    // line and shows nothing.
    QString strFichero;
    // The caption, applied when the window loads.
    QString strTitulo;
    // The lines shown and printed, in order.
    QStringList colMensajes;

    static constexpr qint64 kLimiteFichero = 64 * 1024 * 1024;

    // The display style, chosen before the window loads (text by default).
    void EstiloTexto();
    void EstiloLista();
    void AddMensaje(const QString &p_strMensaje);
    void Clear();
    // Appends the lines of strFichero; lines end at CR LF, LF or a lone CR.
    void CargarFichero();

    QFrame *fra;
    QComboBox *cboImpresoras;
    QPushButton *cmd;
    QPlainTextEdit *txtMensajes;
    QListWidget *lstMensajes;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmd_Click();

    bool m_booEstiloLista = false;
    bool m_booCargado = false;
};

// The lines of a text: each ends at CR LF, LF or a lone CR; a last line
// without an end is a line, an empty text has none.
QV_EXPORT QStringList lineasDeTexto(const QString &p_strTexto);

} // namespace gesimpordao
