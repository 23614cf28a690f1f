/*
 * Packs files into an archive held in memory, which then goes to disk in one write, and unpacks an
 * archive from disk entry by entry through one reused chunk. Packing keeps a fixed order: the
 * files are registered, the archive is closed, and only then is the buffer opened and read back.
 */
#include "bench/zipbareloop.h"

#include <zip.h>

#include <QFile>

#include <vector>

namespace qv::archive {

bool bareZip(const QString &path, const QList<QPair<QString, QString>> &files)
{
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &e);
    // The archive takes over one reference to the buffer and zip_close drops it. This second one
    // keeps the buffer alive to be read back, until zip_source_free below.
    zip_source_keep(buffer);
    zip_t *z = zip_open_from_source(buffer, ZIP_CREATE | ZIP_TRUNCATE, &e);
    zip_error_fini(&e);
    bool ok = z != nullptr;
    for (const auto &[file, name] : files) {
        if (!ok)
            break;
        zip_source_t *s = zip_source_file(z, QFile::encodeName(file).constData(), 0, 0);
        ok = s && zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) >= 0;
    }
    // Adding only registered the sources; their bytes are read and compressed here, so the buffer
    // has its final size only after a successful close.
    ok = ok && zip_close(z) == 0;
    zip_stat_t st;
    ok = ok && zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0;
    if (ok) {
        std::vector<char> bytes(st.size);
        ok = zip_source_read(buffer, bytes.data(), st.size) == zip_int64_t(st.size);
        zip_source_close(buffer);
        QFile out(path);
        ok = ok && out.open(QIODevice::WriteOnly) && out.write(bytes.data(), qint64(bytes.size())) == qint64(st.size);
    }
    zip_source_free(buffer);
    return ok;
}

long long bareUnzip(const QString &path, const QString &folder)
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z)
        return -1;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    std::vector<char> chunk(64 * 1024);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        QFile out(folder + u'/' + QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0)));
        if (!f || !out.open(QIODevice::WriteOnly)) {
            zip_discard(z);
            return -1;
        }
        zip_int64_t got;
        while ((got = zip_fread(f, chunk.data(), chunk.size())) > 0)
            out.write(chunk.data(), got);
        zip_fclose(f);
    }
    // The archive was only read, so it is let go without writing anything.
    zip_discard(z);
    return n;
}

} // namespace qv::archive
