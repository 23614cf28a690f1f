// What the refdata tests read of a shipped data base: every record of a
// query, each as its texts in field order.
#pragma once

#include <QList>
#include <QStringList>

#include "platform/store/database.h"

namespace refdata_tests {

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

} // namespace refdata_tests
