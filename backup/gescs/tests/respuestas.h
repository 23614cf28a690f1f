// Answers to the backup library's file windows as a user gives them, for the
// tests, the helper programs and the benchmark: a name typed and accepted in
// F_GUARDAR, a file clicked in F_ELEGIR's list (of the folder it opens on)
// and accepted. Header only.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "backup/gescs/f_elegir.h"
#include "backup/gescs/f_guardar.h"
#include "platform/testing/modalscript.h"

namespace gescs_testing {

inline qv::testing::ModalScript::Act guardarComo(const QString &p_strNombre)
{
    return [p_strNombre](QWidget *w) {
        auto ventana = static_cast<gescs::F_GUARDAR *>(w);
        ventana->txtArchivo->setText(p_strNombre);
        ventana->cmd[0]->click();
    };
}

inline qv::testing::ModalScript::Act elegir(const QString &p_strNombre)
{
    return [p_strNombre](QWidget *w) {
        auto ventana = static_cast<gescs::F_ELEGIR *>(w);
        const auto items = ventana->Archivo->findItems(p_strNombre, Qt::MatchExactly);
        if (!items.isEmpty()) {
            ventana->Archivo->setCurrentItem(items.first());
            emit ventana->Archivo->itemClicked(items.first());
        }
        ventana->cmd[0]->click();
    };
}

} // namespace gescs_testing
