// What the backup library's tests may set to reach moments they cannot wait
// for: a function called at each named step of a save or a restore ("bloqueado",
// "antes de descomprimir", "descomprimido", "copia en _bak", "antes de
// reemplazar", "reemplazado", "escrita", "comprobada"), from which a test
// plants a link, looks at the files or has the process killed.
// Nothing but tests sets it; unset, the library behaves as documented.
#pragma once

#include <QString>

#include <functional>

namespace gescs::testhooks {

void setAlPaso(std::function<void(const QString &)> hook);

} // namespace gescs::testhooks
