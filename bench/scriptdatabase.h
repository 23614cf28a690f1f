// A data base made from SQL text in a temporary folder of its own, removed
// with it, as the tests make theirs: the benchmarks' data, made once per size
// (qv::bench::madeOnce).
#pragma once

#include <QString>

#include "platform/testing/fixtures.h"

namespace qv::bench {

struct ScriptDatabase
{
    qv::testing::TempFolder folder;
    QString path;

    explicit ScriptDatabase(const QString &script, const QString &name = QStringLiteral("BENCH.MDB"))
        : path(qv::testing::makeDatabase(folder.file(name), script))
    {
    }
};

} // namespace qv::bench
