#include "filing/gespre/visor.h"

namespace gespre {

// The import library's viewer takes this place once it is there.
void MostrarFicheroTexto(const QString &) {}

} // namespace gespre
