// The table of the language's failures: one text per number, in the
// language of the program's messages.
#include "platform/core/vberror.h"

#include <cerrno>

namespace qv {

namespace {

// The table. A switch without a default, so that a failure added to the
// enumeration without its text fails the build (-Wswitch, an error here); a
// number the table does not hold reaches the end.
constexpr const char *textUtf8(Failure failure)
{
    switch (failure) {
    case Failure::InvalidCall: return "Llamada a procedimiento o argumento no válidos";
    case Failure::Overflow: return "Desbordamiento";
    case Failure::OutOfMemory: return "Memoria insuficiente";
    case Failure::SubscriptOutOfRange: return "Subíndice fuera del intervalo";
    case Failure::DivisionByZero: return "División por cero";
    case Failure::TypeMismatch: return "No coinciden los tipos";
    case Failure::InternalError: return "Error interno";
    case Failure::FileNotFound: return "No se ha encontrado el archivo";
    case Failure::FileAlreadyExists: return "El archivo ya existe";
    case Failure::DiskFull: return "Disco lleno";
    case Failure::InputPastEndOfFile: return "La entrada supera el final del archivo";
    case Failure::PermissionDenied: return "Permiso denegado";
    case Failure::PathFileAccess: return "Error de acceso a la ruta o el archivo";
    case Failure::PathNotFound: return "No se ha encontrado la ruta de acceso";
    case Failure::ObjectNotSet: return "Variable de tipo Object o la variable de bloque With no está establecida";
    case Failure::InvalidUseOfNull: return "Uso no válido de Null";
    case Failure::InvalidPropertyValue: return "El valor de la propiedad no es válido";
    case Failure::MemberNotSupported: return "El objeto no acepta esta propiedad o método";
    case Failure::DuplicateKey: return "Esta clave ya está asociada con un elemento de esta colección";
    case Failure::ItemNotFound: return "Elemento no encontrado en esta colección.";
    }
    return nullptr;
}

// The text, then the detail; a text that is a sentence keeps its stop last.
QString withDetail(const QString &text, const QString &detail)
{
    if (detail.isEmpty())
        return text;
    if (text.endsWith(u'.'))
        return text.chopped(1) + QStringLiteral(": ") + detail + u'.';
    return text + QStringLiteral(": ") + detail;
}

} // namespace

VbError::VbError(int number, QString description)
    : m_number(number), m_description(std::move(description)), m_utf8(m_description.toUtf8())
{
}

VbError::~VbError() = default;

VbError::VbError(Failure failure, const QString &detail)
    : VbError(int(failure), withDetail(textOf(int(failure)), detail))
{
}

QString VbError::textOf(int number)
{
    const char *text = textUtf8(Failure(number));
    return text ? QString::fromUtf8(text) : QString();
}

VbError VbError::of(int number)
{
    return VbError(number, textOf(number));
}

VbError VbError::ofFileError(int errnoValue)
{
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT: return diskFull();
    case EACCES:
    case EPERM:
    case EROFS: return permissionDenied();
    case ENOENT:
    case ENOTDIR: return pathNotFound();
    default: return pathFileAccess();
    }
}

} // namespace qv
