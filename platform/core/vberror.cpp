#include "platform/core/vberror.h"

namespace qv {

VbError::VbError(int number, QString description)
    : m_number(number), m_description(std::move(description)), m_utf8(m_description.toUtf8())
{
}

VbError::~VbError() = default;

VbError VbError::invalidCall() { return {5, QStringLiteral("Llamada a procedimiento o argumento no válidos")}; }
VbError VbError::overflow() { return {6, QStringLiteral("Desbordamiento")}; }
VbError VbError::subscriptOutOfRange() { return {9, QStringLiteral("Subíndice fuera del intervalo")}; }
VbError VbError::divisionByZero() { return {11, QStringLiteral("División por cero")}; }
VbError VbError::typeMismatch() { return {13, QStringLiteral("No coinciden los tipos")}; }
VbError VbError::fileNotFound() { return {53, QStringLiteral("No se ha encontrado el archivo")}; }
VbError VbError::fileAlreadyExists() { return {58, QStringLiteral("El archivo ya existe")}; }
VbError VbError::permissionDenied() { return {70, QStringLiteral("Permiso denegado")}; }
VbError VbError::pathFileAccess() { return {75, QStringLiteral("Error de acceso a la ruta o el archivo")}; }
VbError VbError::pathNotFound() { return {76, QStringLiteral("No se ha encontrado la ruta de acceso")}; }
VbError VbError::objectNotSet()
{
    return {91, QStringLiteral("Variable de tipo Object o la variable de bloque With no está establecida")};
}
VbError VbError::invalidUseOfNull() { return {94, QStringLiteral("Uso no válido de Null")}; }
VbError VbError::memberNotSupported() { return {438, QStringLiteral("El objeto no acepta esta propiedad o método")}; }
VbError VbError::duplicateKey()
{
    return {457, QStringLiteral("Esta clave ya está asociada con un elemento de esta colección")};
}

} // namespace qv
