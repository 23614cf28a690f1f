// What the library's windows are made with (their border, their controls by
// name and index) and the lists of the copy file windows, over Qt widgets: the drives (the
// system's, qv::sys::drives), a folder list that shows the open folder's
// path from its drive down, one line a level, and its sub-folders below it
// (a click on any line opens that folder), and a file list of the open
// folder's files that match a pattern. Hidden entries are left out; names
// are in name order, without regard to case.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QString>

#include <functional>

#include "platform/ui/control.h"

class QBoxLayout;
class QComboBox;
class QPushButton;

namespace gescs {

// A window of the library: its name, a fixed border with a close box and no
// minimise or maximise button, modal when asked.
void PrepararVentana(QDialog *p_Ventana, const char *p_strNombre, bool p_booModal);
// A control of a window made under its name, and its index in a control
// array when it has one.
template <class W> W *control(QWidget *p_Padre, const char *p_strNombre, int p_intIndice = -1)
{
    auto w = new W(p_Padre);
    w->setObjectName(QString::fromLatin1(p_strNombre));
    if (p_intIndice >= 0)
        w->setProperty(qv::ui::kIndexProperty, p_intIndice);
    return w;
}

// A file window's two buttons, 0 accepts and 1 cancels, put in the box given
// in that order; a click calls the handler with the button's index.
void CrearBotones(QDialog *p_Ventana, QPushButton *(&p_cmd)[2], QBoxLayout *p_Caja,
                  const std::function<void(int)> &p_alPulsar);
// A file window's title and its buttons' texts in its language ("E" Basque,
// anything else Spanish).
void PonerTextos(QDialog *p_Ventana, QPushButton *const (&p_cmd)[2], const QString &p_strIdioma,
                 const QString &p_strTituloCas, const QString &p_strTituloEus);

class ListaCarpetas : public QListWidget
{
    Q_OBJECT

public:
    explicit ListaCarpetas(QWidget *parent = nullptr);

    // The folder open; its path without a separator at its end (but "/").
    QString strCarpeta() const { return m_strCarpeta; }
    // Opens the folder; one that does not exist fails (76) and leaves the
    // list as it was.
    void Abrir(const QString &p_strCarpeta);

signals:
    void carpetaCambiada();

private:
    QString m_strCarpeta;
};

// Fills the drive list (the home folder first).
void LlenarUnidades(QComboBox *p_cboUnidades);
// Selects the drive a path lies on (the longest drive that holds it); false
// when none does, and the selection stays.
bool booSeleccionarUnidad(QComboBox *p_cboUnidades, const QString &p_strRuta);

// The drive of the folder selected and the folder opened: a folder that does
// not exist fails (76) and leaves the list on its drive's folder.
void AbrirCarpetaInicial(QComboBox *p_cboUnidades, ListaCarpetas *p_lstCarpetas, const QString &p_strCarpeta);
// The folder with a separator at its end, unless it is empty or has one.
QString strConSeparador(const QString &p_strCarpeta);

// The files of the folder that match the pattern (regular files, hidden
// ones left out), in name order.
void LlenarArchivos(QListWidget *p_lstArchivos, const QString &p_strCarpeta, const QString &p_strPatron);

} // namespace gescs
