// The texts the network manager shows. Those the program has always shown
// are fixed here; the reasons of our own for refusing to run without locks
// are messages of group "RED" of the reference data base, in the program's
// language.
#pragma once

#include <QString>
#include <QStringList>

namespace tolve {

enum class TextoRed {
    SinGestion,
    ComprobarConfiguracion,
    SinAlta,
    SinBaseDatos,
    SinObjeto,
};
QString textoRed(TextoRed p_texto);

// Messages of group "RED" of MENSAJES.
enum class MensajeRed : int {
    // %1 the users folder, %2 the reason.
    SinPuesto = 1,
    // The reason when the file system keeps no locks.
    SinBloqueos = 2,
    // %1 the network data base.
    BaseSinBloqueo = 3,
    // %1 the network data base.
    SinClaveUnica = 4,
};
inline constexpr int kMensajesRed = 4;

// The message in the language of the program's INI file ("Opciones",
// "Idioma"), read from VEDIZE06.MDB of the application folder, with %1,
// %2, ... replaced by the arguments; when it cannot be read, its group and
// number followed by the arguments, so the box still says what it concerns.
QString strMensajeRed(MensajeRed p_mensaje, const QStringList &p_colArgumentos = {});

} // namespace tolve
