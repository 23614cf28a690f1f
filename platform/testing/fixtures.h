// Small fixture helpers: a temporary folder per test and data bases made from
// SQL text.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qv::testing {

class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Writes bytes to a file of the folder and gives its path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

// Makes a data base file from SQL text and gives its path.
QString makeDatabase(const QString &path, const QString &script);

// The contents of a file, or an empty array.
QByteArray readFile(const QString &path);

} // namespace qv::testing
