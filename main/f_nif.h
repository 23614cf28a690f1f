// The dialog that asks for a taxpayer's new NIF, checks it and changes it
// on a connection of its own to the user data base, through the NIF change
// engine. It stays open across failed attempts; its public fields keep
// their values after it closes, so the caller reads booModificado and
// strNif afterwards.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

#include "main/clsmodnifpublica.h"
#include "platform/core/variant.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolve {

class clsModNifPrivada;

class F_NIF : public QDialog
{
    Q_OBJECT

public:
    explicit F_NIF(QWidget *parent = nullptr);
    ~F_NIF() override;

    QString strIdioma = QStringLiteral("C");
    QString strNombre = QStringLiteral("F_NIF");
    // In: the current NIF; out: the new one after a change, else empty.
    QString strNif;
    QString strTabla;
    QString strCampo;
    QString strMensajeDup;
    QStringList colNifProhibido;
    QStringList colMensajeProhibido;
    QString strMensajeProhibido;
    bool booModificado = false;
    bool booNifNuevoExistente = false;
    QString strcampoOpcional;
    qv::Variant varValorOpcional;
    QString strBaseDatos;
    QString strMSG_NoSeModificoNif;
    QString strMSG_NifIncorrecto;
    bool booAdmitirNifIncorrecto = false;
    bool booFormatearNifIncorrecto = true;
    clsModNifPrivada *objModNifPrivada = nullptr;
    clsModNifPublica objModNifPublica;

    bool booAgregarNif(const QString &p_strNif, const QString &p_strMensajeProhibido);

    QFrame *Frame1;
    QLabel *Lbl[2];
    QLineEdit *txt[1];
    QPushButton *Cmd[2];

    // Load: the current NIF taken, the captions applied, the box emptied.
    void Form_Load();
    void Cmd_Click(int p_intIndice);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txt_LostFocus();
    QString m_strNifActual;
};

} // namespace tolve
