// What the tests of the document packages change in the library: the limit
// of an FTP command (30 seconds), the folder the library writes its logs
// and its FTP report into (its own), and a step run before each file of an
// unpacked print library is moved into its version folder. None of them is
// exported.
#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace gesiimg::testhooks {

void setLimiteFTP(std::chrono::milliseconds p_Limite);
// Empty: the library's own folder again.
void setCarpetaLibreria(const QString &p_strCarpeta);
// Empty function: none.
void setAntesDeMover(std::function<void(const QString &p_strArchivo)> p_Paso);

} // namespace gesiimg::testhooks
