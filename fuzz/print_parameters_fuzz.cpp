// Any bytes as the print module's parameters file, read with the shipped
// list of parameters: the load never fails on the file's content, every
// value is what the profile functions read (or the row's default), none is
// longer than their buffer, the checks answer without a box and agree with
// their own finding, and a path they accept cannot have been cut.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "fuzz/check.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/profile.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/store/database.h"
#include "services/gesmidao/clsgestorparametros.h"

namespace {

struct CountedBoxes : qv::MessageBoxService
{
    CountedBoxes() { qv::setMessageBoxService(this); }
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override
    {
        ++count;
        return request.defaultAnswer();
    }
    int count = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CountedBoxes boxes;
    // The printers the default "$(PRINTER)" names, without asking CUPS.
    static const bool printers = [] {
        qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(
            QStringList{QStringLiteral("Laser")}, QStringLiteral("Laser")));
        return true;
    }();
    check(printers);
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/qvfuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/qvfuzz-XXXXXX"));
    static const qv::store::DatabaseRef db = [] {
        QFile sql(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/065_mi_parametros.sql"));
        check(sql.open(QIODevice::ReadOnly), "the shipped parameters");
        const QString path = dir.filePath(QStringLiteral("REF.MDB"));
        qv::store::Database::create(path, QString::fromUtf8(sql.readAll()));
        return qv::store::Database::open(path, qv::store::OpenFlag::ReadOnly);
    }();
    const QString file = dir.filePath(QStringLiteral("KWEPAR.TMP"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    f.close();
    qv::profile::clearCache();

    // The list is loaded once: each load of a file replaces every value.
    static gesmidao::clsGestorParametros g;
    static const bool loaded = g.booCargarConfiguracion(db, QStringLiteral("MI_PARAMETROS"));
    check(loaded, "the list loads");
    bool accepted = false;
    check(g.booCargar_FicParametros(file, accepted, false) && accepted, "a regular file always loads");
    const int before = boxes.count;
    const QByteArray upper = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).toUpper();
    for (const registrobas::RegistroBAS &row : g.colParametros()) {
        const QString name = row.item(QStringLiteral("NOMBRE"));
        const QString value = g.strParametro(name);
        check(value.size() <= gesmidao::clsGestorParametros::kLongitudMaxima, "within the buffer");
        // A key the bytes do not hold has no value in the file: the
        // profile is asked only for the others.
        const QString key = row.item(QStringLiteral("ENTRADA_INI"));
        const QString read =
            upper.contains(key.toUpper().toLatin1())
                ? qv::profile::readString(file, row.item(QStringLiteral("SECCION_INI")), key, QString(), 255)
                : QString();
        const QString fallback = row.item(QStringLiteral("VALOR_DEFECTO"));
        check(value == read || (read.isEmpty() && (value == fallback || fallback.startsWith(u'$'))),
              "the file's value or the default");
    }
    check(g.BooKwe() ==
              (qv::trimmedUpper(qv::profile::readString(file, QStringLiteral("Parametros"), QStringLiteral("KWE"),
                                                        QStringLiteral("N"), 255)) == QLatin1String("S")),
          "the flag as the file has it");
    QString error;
    const bool valid = g.booValidarParametros(error);
    check(valid == error.isEmpty(), "a finding exactly when refused");
    if (valid) {
        for (const char *path : {"F_DATOS", "F_ERRORES", "F_INTERNET"})
            check(g.strParametro(QString::fromLatin1(path)).size() < gesmidao::clsGestorParametros::kLongitudMaxima,
                  "no accepted path was cut");
        const qint32 copies = g.lngParametro(QStringLiteral("COP_INT"));
        check(copies >= 0 && copies <= 99, "copies it can print");
    }
    check(boxes.count == before, "reading and checking show nothing");
    return 0;
}
