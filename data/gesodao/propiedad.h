// One property of a definition as read from its row when the row is added:
// every column the system asks about, normalised as its question reads it. A
// column that is missing or cannot be read keeps the failure it gave, so the
// question reports it when asked, with its own box.
#pragma once

#include <QString>

#include <optional>

#include "data/gesodao/clsdefinicionobjeto.h"
#include "platform/core/variant.h"
#include "platform/core/vberror.h"

namespace gesodao {

namespace detail {

// The failure a column read gave, by number.
qv::VbError columnFailure(int number);

struct Entero
{
    qint32 valor = 0;
    int fallo = 0;
    qint32 get() const
    {
        if (fallo)
            throw columnFailure(fallo);
        return valor;
    }
};

struct Texto
{
    QString valor;
    bool presente = false;
    const QString &get() const
    {
        if (!presente)
            throw columnFailure(5);
        return valor;
    }
};

struct Marca
{
    bool valor = false;
    bool presente = false;
    bool get() const
    {
        if (!presente)
            throw columnFailure(5);
        return valor;
    }
};

} // namespace detail

// The data types the value forms tell apart; any other is Otro.
enum class ClaseDato { Otro, Importe, EnteroEdit, Fecha, Real, Texto, Logico, Codigo, Entero };

struct clsDefinicionObjeto::Propiedad
{
    QString campo;          // as held in the row: the key of the property
    QString nombre;         // trimmed and upper-cased
    qsizetype posicion = 0; // in the definition and in a new object, from 1
    detail::Entero num, lonExt, lonSal, contador, contadorAlternativo, partida, decimales;
    detail::Texto tipo, tipoDato, tipoExterno, tipoSalida, modalidad, tag;
    detail::Marca obligatorio, admiteNegativo, subPartida;
    detail::Texto desCas, desEus, valDef, varXml;
    // TIPO_DATO as the value forms tell it apart (Otro when missing).
    ClaseDato clase = ClaseDato::Otro;
    // "K_" plus each counter that reads; empty when it does not.
    QString claveContador, claveContadorAlternativo;
    // The box number as text and "K_" plus it, when it reads and is over 0.
    QString textoPartida, clavePartida;
    // The property that `nombre` finds (or null), which the walks over the
    // properties ask by; looked up again after a row is added.
    mutable const Propiedad *resuelta = nullptr;
    mutable bool resueltaHecha = false;
    // The typed default, once it has been made without a box.
    mutable std::optional<qv::Variant> defecto;
};

} // namespace gesodao
