// The store's failures in one place: the numbers callers branch on (Jet's,
// where the system relies on them) and the texts the user reads. An engine
// failure without a number of its own is kEngineBase plus the engine's
// primary result code and carries the engine's text.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/vberror.h"

namespace qv::store {

enum FailureNumber : int {
    // The language's own: an argument the call cannot take.
    kInvalidCall = 5,
    kNoCurrentRecord = 3021,
    kDuplicateKey = 3022,
    kFileNotFound = 3024,
    kReadOnly = 3027,
    kCannotOpen = 3051,
    kTooFewParameters = 3061,
    kObjectNotFound = 3078,
    kInvalidName = 3125,
    kUnknownField = 3127,
    kTextAfterStatement = 3142,
    kFieldTooSmall = 3163,
    kRelatedRecordsExist = 3200,
    kRelatedRecordRequired = 3201,
    kDatabaseExists = 3204,
    kInvalidOperation = 3219,
    kLocked = 3260,
    kItemNotFound = 3265,
    kNullNotAllowed = 3314,
    kValidationRule = 3317,
    kNotADatabase = 3343,
    kObjectInvalid = 3420,
    kFileInUse = 3045,
    // Other engine failures: this base plus the engine's primary result code.
    kEngineBase = 30000,
    // The engine's "misuse": a statement with nothing in it.
    kEmptyStatement = kEngineBase + 21,
};

// The failures the store raises with texts of its own.
namespace errors {

VbError fileNotFound(const QString &path);
VbError fileInUse(const QString &path);
// The file cannot be opened for the reason given (a sentence without its stop).
VbError cannotOpen(const QString &path, const QString &reason);
// A file with more than one hard link, whose other names escape its lock.
VbError hardLinked(const QString &path);
// Held without a lock (the file system granted none), so its use cannot be changed.
VbError withoutLock(const QString &path);
// Opened read-only, so it cannot be used exclusively.
VbError readOnlyNotExclusive(const QString &path);
// Left unfinished by a writer that ended mid-write, and not recoverable here.
VbError unfinishedFile(const QString &path);
// Keeps its changes in a write-ahead log, which a read-only open leaves alone.
VbError writeAheadFile(const QString &path);
VbError cannotCreate(const QString &path);
// The engine refused the dialect's collation or functions on the file.
VbError functionsRefused(const QString &path);
VbError databaseExists(const QString &path);
VbError locked(const QString &path, int waitedSeconds);
VbError tooFewParameters(int expected);
// More values than the statement has parameters.
VbError tooManyParameters(int expected, int given);
VbError objectInvalid();
VbError objectNotFound(const QString &name);
// No table of that name in the file (an attached one).
VbError tableNotFound(const QString &name, const QString &path);
// An append names a field the table written to lacks.
VbError unknownField(const QString &name);
// A file to be written through a data base opened to read only.
VbError attachedToReadOnly(const QString &path);
QV_EXPORT VbError noCurrentRecord();
QV_EXPORT VbError itemNotFound();
VbError invalidOperation();
VbError notASelect();
VbError emptyStatement();
VbError textAfterStatement();
VbError invalidName(const QString &name);
// A value longer than its field's size. A schema gives a text field its
// size as a check named "size" and the field's name:
//   NOMBRE TEXT CONSTRAINT [size NOMBRE] CHECK (length(NOMBRE) <= 40)
// and a write that breaks it fails with this, as Jet refuses such a value.
VbError fieldTooSmall(const QString &field);
// A NUL in the text of a statement or of one of its literals.
VbError nulInText();
// A statement of those the store runs itself (transactions, settings, other
// files, compaction), given to execute.
VbError storeOwnStatement(const QString &keyword);

} // namespace errors
} // namespace qv::store
