// The parameters dialog: one line per parameter row (a label and a text box,
// a text box with a file chooser, or a printer list), filled from the
// dialog's own INI file, whose values "Aceptar" saves there for the
// parameters manager to read back. Private to the library; its controls
// keep the control arrays' names with their index (vbIndex) and the
// parameter's name as Tag (vbTag), element 0 being the hidden template.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "common/registrobas.h"
#include "platform/core/keyedcollection.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace gesmidao {

class frmCargarParametros : public QDialog
{
    Q_OBJECT

public:
    // The INI file kept in that folder.
    explicit frmCargarParametros(const QString &p_strCarpeta, QWidget *parent = nullptr);

    // Set before booCrearControles: the rows keyed by NOMBRE in SECUENCIA
    // order, and whether an empty saved value shows the row's default.
    registrobas::ListaRegistros colPlantillaForm;
    bool booValdef = false;
    // True once "Aceptar" saved every value.
    bool booAceptar = false;
    const QString &strFicheroINI() const { return m_strFicheroINI; }
    // After "Aceptar": the text of every line keyed by its parameter.
    qv::KeyedCollection<QString> colValores;

    bool booCrearControles();

    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdEscogerFichero_Click(int p_intIndice);

    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;

    // "Cancelar", the close box and Escape.
    void reject() override;

private:
    QWidget *crearElemento(const char *p_strNombre, int p_intIndice);

    QString m_strFicheroINI;
    QGridLayout *m_lineas;
    // The inputs of the lines in the order built (text boxes and lists).
    QList<QWidget *> m_entradas;
};

} // namespace gesmidao
