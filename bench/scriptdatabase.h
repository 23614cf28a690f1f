// A data base made from SQL text in a temporary folder of its own, removed
// with it: the benchmarks' data, made once per size (qv::bench::madeOnce).
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "platform/store/database.h"

namespace qv::bench {

struct ScriptDatabase
{
    QTemporaryDir folder;
    QString path;

    explicit ScriptDatabase(const QString &script, const QString &name = QStringLiteral("BENCH.MDB"))
        : path(folder.filePath(name))
    {
        qv::store::Database::create(path, script);
    }
};

} // namespace qv::bench
