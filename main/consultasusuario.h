// The stored queries the user data base ships with (the views of
// refdata/DUZODA06/030_consultas.sql, built into the program). A user data
// base that an earlier build installed, and that the build keeps since it
// holds the user's rows, lacks those added since: each one missing is made
// when the program opens the data base, all of them in one transaction;
// those there are never changed.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/store/database.h"

namespace tolve {

// The names of the shipped views, in the order of their file.
QStringList colConsultasUsuario();
// Makes the shipped views the data base lacks; false, after its box
// (p_strTitulo), when they could not be made.
bool booCompletarConsultas(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTitulo);

} // namespace tolve
