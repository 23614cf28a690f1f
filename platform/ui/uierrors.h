// The run-time failures of the window and control model, with the numbers and
// texts of the language, so that window code can tell them apart; those that
// other layers raise too (380, ...) are the core table's (vberror.h).
#pragma once

#include <QString>

#include "platform/core/vberror.h"

namespace qv::ui::errors {

inline VbError controlNotFound(const QString &name)
{
    return {730, QStringLiteral("No se encuentra el control '%1'").arg(name)};
}
inline VbError arrayElementMissing(int index)
{
    return {340, QStringLiteral("El elemento '%1' de la matriz de controles no existe").arg(index)};
}
inline VbError notAnArray()
{
    return {343, QStringLiteral("El objeto no es una matriz")};
}
inline VbError indexRequired()
{
    return {450, QStringLiteral("Número de argumentos incorrecto o asignación de propiedad no válida")};
}
inline VbError invalidPropertyIndex()
{
    return {381, QStringLiteral("Índice de matriz de propiedades no válido")};
}
inline VbError readOnlyProperty()
{
    return {383, QStringLiteral("La propiedad es de sólo lectura")};
}

inline VbError writeOnlyProperty()
{
    return {394, QStringLiteral("La propiedad es de sólo escritura")};
}

// The flex grid's rows and columns.
inline VbError invalidRowValue()
{
    return {30009, QStringLiteral("Valor de Row no válido")};
}
inline VbError invalidColValue()
{
    return {30010, QStringLiteral("Valor de Col no válido")};
}
inline VbError cannotRemoveLastRow()
{
    return {30015, QStringLiteral("No se puede quitar la última fila no fija")};
}

// The list view's column headers and rows.
inline VbError indexOutOfBounds()
{
    return {35600, QStringLiteral("Índice fuera de los límites")};
}
inline VbError elementNotFound()
{
    return {35601, QStringLiteral("No se encuentra el elemento")};
}
inline VbError keyNotUnique()
{
    return {35602, QStringLiteral("La clave no es única en la colección")};
}
// The model has no image lists: an icon cannot be shown.
inline VbError imageListNotInitialized()
{
    return {35613, QStringLiteral("La lista de imágenes debe inicializarse antes de poder usarla")};
}

} // namespace qv::ui::errors
