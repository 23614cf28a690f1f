// What the refdata tests read of a shipped data base: the base itself
// (read-only), every record of a query, each as its texts in field order,
// or the first text of every record.
#pragma once

#include <QList>
#include <QStringList>

#include "platform/store/database.h"

namespace refdata_tests {

// The path of a data base the build ships.
inline QString shipped(const QString &name)
{
    return QStringLiteral(QV_SHIPPED_DIR "/") + name;
}

inline qv::store::DatabaseRef openShipped(const QString &name)
{
    return qv::store::Database::open(shipped(name), qv::store::OpenFlag::ReadOnly);
}

inline QList<QStringList> rows(qv::store::Database &db, const QString &sql)
{
    QList<QStringList> result;
    for (auto rs = db.query(sql); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.text(i);
        result << row;
    }
    return result;
}

inline QStringList firstColumn(qv::store::Database &db, const QString &sql)
{
    QStringList result;
    for (auto rs = db.query(sql); !rs.eof(); rs.moveNext())
        result << rs.text(0);
    return result;
}

} // namespace refdata_tests
