// The answers a user gives to the first-run windows, for ModalScript: the
// installation type, the network folder (typed, then "&Aceptar"), or
// "&Cancelar".
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "main/f_red.h"
#include "main/f_ruta_bd.h"
#include "platform/testing/modalscript.h"

namespace tolve::testing {

inline qv::testing::ModalScript::Act eligeRed(bool p_booRed)
{
    return [p_booRed](QWidget *w) {
        auto ventana = qobject_cast<F_RED *>(w);
        ventana->optTipo[p_booRed ? 1 : 0]->setChecked(true);
        ventana->findChild<QPushButton *>(QStringLiteral("cmdContinuar"))->click();
    };
}

inline qv::testing::ModalScript::Act escribeCarpeta(const QString &p_strCarpeta)
{
    return [p_strCarpeta](QWidget *w) {
        auto ventana = qobject_cast<F_RUTA_BD *>(w);
        ventana->txtRuta->setText(p_strCarpeta);
        ventana->cmdAceptar->click();
    };
}

inline qv::testing::ModalScript::Act cancela()
{
    return [](QWidget *w) { qobject_cast<F_RUTA_BD *>(w)->cmdCancelar->click(); };
}

// Answers a first run as a network installation into the folder.
inline void instalaEnRed(qv::testing::ModalScript &p_guion, const QString &p_strCarpeta)
{
    p_guion.answer(QStringLiteral("F_RED"), eligeRed(true))
        .answer(QStringLiteral("F_RUTA_BD"), escribeCarpeta(p_strCarpeta));
}

} // namespace tolve::testing
