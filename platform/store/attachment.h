// Another data base file attached to an open one for a scope, so that one
// statement reads one file and writes the other: what Jet does with
// INSERT INTO t IN 'file' SELECT ... . The statement runs on the data base
// that is written; the other file is attached to it.
//  - The file's name is bound to the ATTACH, never written into SQL text.
//  - It is opened as Database::open opens a file: never created, its
//    companion lock taken shared, a file left unfinished recovered first, a
//    file that is no data base refused (3343).
//  - Untrusted reads it with the engine's guard for foreign schemas on the
//    whole connection while it is attached.
//  - The scope attaches before a transaction and detaches after it: the
//    engine refuses to let a file go while a transaction or a record set
//    still reads it, and then the file is let go as soon as that ends. The
//    data base's close lets it go in every case.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/core/export.h"
#include "platform/store/database.h"

namespace qv::store {

class QV_EXPORT Attachment
{
public:
    // mode: ReadOnly (never written through this data base) and Untrusted;
    // Exclusive is refused (3219), and so is a file attached inside a
    // transaction (3219) or one to be written through a data base opened
    // read-only (3051). Failures of the file as Database::open gives them.
    Attachment(Database &database, const QString &path, OpenMode mode = {});
    // Detaches; never throws.
    ~Attachment();
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

    // The name statements give the file, as written in SQL ("qv_attached_1"
    // in double quotes), and a table of it (that name, a dot, the table's
    // name in brackets).
    QString schema() const;
    QString table(const QString &name) const;

    // The file's tables (views aside) and a table's fields, as the
    // data base's own are listed; names compare without regard to case.
    QStringList tableNames() const;
    bool hasTable(const QString &name) const;
    QStringList fieldNames(const QString &table) const;

    // Appends every row of the attached file's table to the table of the
    // same name of the data base, each field into the field of the same name
    // (Jet matches them by name, whatever their order): one statement, so
    // either every row is appended or none. The rows appended. Fails with
    // 3078 when either side has no such table (a view is none), with 3127
    // when the data base's table lacks a field of the file's, and as any
    // statement does (3022 for a key already there).
    qint64 appendRows(const QString &table);

    // Ends the scope now (what the destructor does).
    void detach();

private:
    std::shared_ptr<Connection> m_connection;
    QByteArray m_schema;
    QString m_path;
    bool m_attached = false;
};

} // namespace qv::store
