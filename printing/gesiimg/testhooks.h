// What the tests of the document packages change in the library: the limit
// of an FTP command (30 seconds), the folder the library writes its logs
// and its FTP report into (its own), and a step run before each file of an
// unpacked print library is moved into its version folder; and what a fuzz
// target drops after each input (the record layouts the reader keeps, so an
// input frees what it took). None of them is exported.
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
// The record reader keeps the layouts of a few recent lines: gone.
void olvidarDisenosRecientes();

} // namespace gesiimg::testhooks
