// The taxpayer's NIF change: the dialog and its engine set up for the
// taxpayer table (the one pair the change registers), the taxpayer's check
// of a new NIF and the dialog's messages in its language. It lives for one
// command of the taxpayer list.
#pragma once

#include <QString>

#include <memory>

#include "main/f_nif.h"
#include "main/globales.h"

namespace tolve {

class clsModNifPrivada
{
public:
    // p_strBaseDatos: the user data base the dialog opens for the change.
    clsModNifPrivada(Globales &p_Globales, const QString &p_strBaseDatos, QWidget *p_Padre = nullptr);
    ~clsModNifPrivada();

    std::unique_ptr<F_NIF> frmNif;
    QString strIdioma() const;

    bool booValidarNif(const QString &p_strTabla, const QString &p_strNif, QString &p_strMensaje);
    // Shows the dialog modally; returns once it has closed.
    void ModificarNif();
    bool booCargarMensajes();

private:
    Globales &g;
};

} // namespace tolve
