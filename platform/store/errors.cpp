// The texts of the store's own failures, in the language of the program's
// messages; engine failures keep the engine's text (see errors.h).
#include "platform/store/errors.h"

namespace qv::store::errors {

VbError fileNotFound(const QString &path)
{
    // The number and the finished text travel together in the returned value; nothing is thrown
    // here, so the caller has to throw or hand on what it gets.
    return {kFileNotFound, QStringLiteral("No se encuentra el archivo '%1'.").arg(path)};
}

VbError fileInUse(const QString &path)
{
    return {kFileInUse, QStringLiteral("No se pudo usar '%1'; el archivo ya está en uso.").arg(path)};
}

VbError cannotOpen(const QString &path, const QString &reason)
{
    // Both values go in with one arg call, which replaces the two marks in a single pass: a path
    // such as "a%2.db" keeps its "%2" instead of taking the reason there. The template supplies
    // the colon before the reason and the stop after it, so a reason starts in lower case and ends
    // without one.
    return {kCannotOpen, QStringLiteral("No se puede abrir el archivo '%1': %2.").arg(path, reason)};
}

VbError hardLinked(const QString &path)
{
    // Going through cannotOpen gives this the number 3051, as it does the other refusals built
    // that way; only the text tells them apart.
    return cannotOpen(path, QStringLiteral("el archivo tiene más de un nombre (vínculos físicos), y quien lo usara por "
                                           "otro nombre no vería los bloqueos de este; deje un solo nombre o haga una "
                                           "copia"));
}

VbError withoutLock(const QString &path)
{
    return cannotOpen(path, QStringLiteral("el sistema de archivos no concedió ningún bloqueo sobre él, y sin bloqueo "
                                           "no se puede saber si otro usuario lo tiene abierto"));
}

VbError readOnlyNotExclusive(const QString &path)
{
    return cannotOpen(path, QStringLiteral("está abierto solo para lectura, y así no se puede usar en exclusiva"));
}

VbError unfinishedFile(const QString &path)
{
    return cannotOpen(path, QStringLiteral("un programa terminó sin acabar de escribirlo, y solo se puede recuperar "
                                           "con permiso de escritura en el archivo y en su carpeta"));
}

VbError functionsRefused(const QString &path)
{
    // registerFunctions answers only true or false, so the text carries no detail from the engine.
    return cannotOpen(path,
                      QStringLiteral("el motor de datos no aceptó las funciones que las instrucciones necesitan"));
}

VbError writeAheadFile(const QString &path)
{
    return cannotOpen(path, QStringLiteral("el archivo guarda sus cambios en un registro aparte, como lo escribió otro "
                                           "programa, y solo se puede abrir para escribir en él"));
}

VbError cannotCreate(const QString &path)
{
    // Shares its number with cannotOpen, so a caller branching on it cannot tell a failed creation
    // from a failed opening.
    return {kCannotOpen, QStringLiteral("No se puede crear el archivo '%1'.").arg(path)};
}

VbError databaseExists(const QString &path)
{
    return {kDatabaseExists, QStringLiteral("La base de datos '%1' ya existe.").arg(path)};
}

VbError locked(const QString &path, int waitedSeconds)
{
    // The wait is put in as a bare number before "segundos", so it must be passed in whole
    // seconds: 5 reads "más de 5 segundos".
    return {kLocked, QStringLiteral("Otro usuario tiene bloqueado el archivo '%1' desde hace más de %2 segundos. "
                                    "Inténtelo de nuevo más tarde.")
                         .arg(path)
                         .arg(waitedSeconds)};
}

VbError fieldTooSmall(const QString &field)
{
    return {kFieldTooSmall, QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que "
                                           "intentó agregar. Intente insertar o pegar menos datos.")
                                .arg(field)};
}

VbError tooFewParameters(int expected)
{
    // The figure is the total the statement takes, not how many are missing.
    return {kTooFewParameters, QStringLiteral("Pocos parámetros. Se esperaba %1.").arg(expected)};
}

VbError tooManyParameters(int expected, int given)
{
    // The text names the given count first, so the arguments go in the reverse of the parameter
    // order: expected 2 and given 3 reads "Se dieron 3 parámetros a una instrucción que espera 2".
    return {kInvalidOperation,
            QStringLiteral("Se dieron %1 parámetros a una instrucción que espera %2.").arg(given).arg(expected)};
}

VbError objectInvalid()
{
    // A closed record set throws this from moveNext and the value readers, while its eof() simply
    // answers true.
    return {kObjectInvalid, QStringLiteral("El objeto no es válido o ya no está definido.")};
}

VbError objectNotFound(const QString &name)
{
    return {kObjectNotFound, QStringLiteral("No se encuentra la tabla o la consulta '%1'.").arg(name)};
}

VbError tableNotFound(const QString &name, const QString &path)
{
    // Same number as objectNotFound, so code that handles a missing table need not know which file
    // was searched.
    return {kObjectNotFound, QStringLiteral("No se encuentra la tabla '%1' en el archivo '%2'.").arg(name, path)};
}

VbError unknownField(const QString &name)
{
    return {kUnknownField, QStringLiteral("La instrucción INSERT INTO contiene el siguiente nombre de campo "
                                          "desconocido: '%1'. Asegúrese de que ha escrito el nombre correctamente e "
                                          "inténtelo de nuevo.")
                               .arg(name)};
}

VbError attachedToReadOnly(const QString &path)
{
    return cannotOpen(path, QStringLiteral("la base de datos que escribiría en él se abrió solo para leer"));
}

VbError noCurrentRecord()
{
    // RecordSet::checkCurrent tests for a record before it tests the index, so a wrong index past
    // the last record gives this and not itemNotFound.
    return {kNoCurrentRecord, QStringLiteral("No hay registro activo.")};
}

VbError itemNotFound()
{
    // VbError builds this failure itself, so the check ties the store's number to the one in
    // Failure: changing either alone stops the build.
    static_assert(kItemNotFound == int(Failure::ItemNotFound));
    return VbError::itemNotFound();
}

VbError invalidOperation()
{
    return {kInvalidOperation, QStringLiteral("Operación no válida.")};
}

VbError notASelect()
{
    return {kInvalidOperation,
            QStringLiteral("Operación no válida: una consulta solo puede ser una instrucción SELECT.")};
}

VbError emptyStatement()
{
    // The number is 30000 + 21 = 30021, inside the range of engine failures, although the text is
    // the store's own.
    return {kEmptyStatement, QStringLiteral("La instrucción SQL está vacía.")};
}

VbError textAfterStatement()
{
    return {kTextAfterStatement, QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL.")};
}

VbError invalidName(const QString &name)
{
    return {kInvalidName, QStringLiteral("'%1' no es un nombre válido.").arg(name)};
}

VbError nulInText()
{
    return {kInvalidCall, QStringLiteral("Una instrucción SQL no puede contener el carácter nulo.")};
}

VbError storeOwnStatement(const QString &keyword)
{
    return {kInvalidOperation, QStringLiteral("Operación no válida: una instrucción %1 no se puede ejecutar; las "
                                              "transacciones y los ajustes de la base de datos los lleva el almacén.")
                                   .arg(keyword)};
}

} // namespace qv::store::errors
