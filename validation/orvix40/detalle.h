// What the validators of the library share and keep to themselves: the ten
// ASCII digits as the only digits, upper-casing that maps each character to
// one character (so a text keeps its length and its positions), and the box
// a validator's trapped failure shows.
#pragma once

#include <QString>

#include <cmath>

#include "platform/core/digits.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "validation/orvix40/clsvalidacion.h"

namespace orvix40::detalle {

inline bool esDigito(QChar c)
{
    return qv::isAsciiDigit(c);
}

inline bool esDigito(const QString &texto, qsizetype posicion)
{
    return posicion >= 0 && posicion < texto.size() && esDigito(texto[posicion]);
}

// A computed number, or an overflow where it left the doubles.
inline double dblFinito(double valor)
{
    if (!std::isfinite(valor))
        throw qv::VbError::overflow();
    return valor;
}

// Ten to the power, checked as dblFinito checks.
inline double dblPotencia10(qint16 decimales)
{
    return dblFinito(std::pow(10.0, double(decimales)));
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

// The analysis cycle every validator follows when its text is set: the text
// goes to the state and, when the state then waits for analysis, the
// validator's results are cleared and its analysis runs; the text stops
// waiting whatever the outcome.
template <class Analizar>
void asignarTexto(clsValidacion &estado, const QString &titulo, NumeroFallo numero, const QString &texto,
                  Analizar &&analizar)
{
    bool analizado = false;
    paso(estado, titulo, numero, [&] {
        estado.setStrValor(texto);
        analizado = estado.booPorAnalizar();
        if (analizado)
            analizar();
        return true;
    });
    if (analizado)
        estado.setBooValor_Cambiado(false);
}

// A setting given a new value while a text is present: the same text is
// analysed again under it (through the validator's own setter).
template <class Asignar> void reanalizar(clsValidacion &estado, Asignar &&asignar)
{
    if (!estado.booValor_Iniciado())
        return;
    estado.setBooValor_Cambiado(true);
    asignar(estado.strValor());
}

// Completion with zeros of a short number (1 to `hasta` characters): all
// digits are filled on the left to `soloDigitos` characters, digits ending
// in a letter to `conControl`, and a text that begins with a kind letter
// keeps it in front of the zeros, to `conTipo` characters.
QString completarConCeros(const QString &texto, qsizetype hasta, qsizetype soloDigitos, qsizetype conControl,
                          qsizetype conTipo);

// A reader of a part of a text, from a position counted from 1: the step
// gives the index (from 0) after what it took, or a negative number when it
// found the part wrong (having set its error number). The position after the
// part, or 0.
template <class Lector>
qsizetype leerParte(clsValidacion &estado, const QString &titulo, qsizetype posicion, Lector &&lector)
{
    qsizetype resultado = 0;
    paso(estado, titulo, NumeroFallo::Cien, [&] {
        const qsizetype siguiente = lector(estado.strValor(), posicion - 1);
        if (siguiente < 0)
            return false;
        resultado = siguiente + 1;
        return true;
    });
    return resultado;
}

} // namespace orvix40::detalle
