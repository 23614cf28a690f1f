// What the validators of the library share and keep to themselves: the ten
// ASCII digits as the only digits, upper-casing that maps each character to
// one character (so a text keeps its length and its positions), and the box
// a validator's trapped failure shows.
#pragma once

#include <QString>

#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "validation/orvix40/clsvalidacion.h"

namespace orvix40::detalle {

inline bool esDigito(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

inline bool esDigito(const QString &texto, qsizetype posicion)
{
    return posicion >= 0 && posicion < texto.size() && esDigito(texto[posicion]);
}

// Every character upper-cased on its own: "ß" stays "ß" rather than
// becoming "SS", so the completion and the positions read what was typed.
QString mayusculas(const QString &texto);

// The text without the blanks at its ends, upper-cased one to one.
QString recortadoMayusculas(const QString &texto);

// "[" number "]:" description, titled with the step.
void MostrarFallo(const QString &titulo, const qv::VbError &fallo);

// What a validator's trapped failure leaves in its state's error number.
enum class NumeroFallo {
    DelFallo, // the failure's own number
    Cien,     // 100
    Ninguno,  // nothing changes, and no box is shown
};

// Runs a step that gives a Boolean; a failure shows the box titled with the
// step (unless the number is left alone), sets the error number and gives
// false.
template <class Paso> bool paso(clsValidacion &estado, const QString &titulo, NumeroFallo numero, Paso &&p)
{
    bool resultado = false;
    if (auto fallo = qv::attempt([&] { resultado = p(); })) {
        if (numero == NumeroFallo::Ninguno)
            return false;
        MostrarFallo(titulo, *fallo);
        estado.setIntError(numero == NumeroFallo::Cien ? qint16(100) : qint16(fallo->number()));
        return false;
    }
    return resultado;
}

} // namespace orvix40::detalle
