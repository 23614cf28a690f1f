// Names the main program takes from outside and turns into paths: an
// installation file's name from the program's INI file, and a lock holder's
// user name from the shared lock table. A name with a placeholder resolves
// inside that placeholder's folder or not at all; a holder's name becomes a
// slot file name only when it is one, with the same number.
// Input: the name (UTF-8).
#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "fuzz/check.h"
#include "fuzz/silentboxes.h"
#include "main/clsgestorred.h"
#include "main/clsinstalacion.h"
#include "main/testhooks.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/vb.h"

namespace {

struct Setup
{
    Setup()
    {
        qputenv("QV_WINDOWS_DIR", (folder.path() + QStringLiteral("/Windows")).toUtf8());
        tolve::testhooks::setCarpetaAplicacion(folder.path() + QStringLiteral("/App"));
    }
    QTemporaryDir folder;
    SilentBoxes boxes;
};

// Inside the folder: nothing of the name climbs out of it or starts again
// from the root.
bool inside(const QString &path, const QString &folder)
{
    if (!path.startsWith(folder + u'/'))
        return false;
    const QString rest = path.mid(folder.size() + 1);
    return qv::paths::isSafeRelativeName(rest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Setup setup;
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    tolve::clsInstalacion instalacion;
    QString left = name;
    const QString resolved = instalacion.strResolverFichero(left);
    const QString upper = qv::vb::Trim(name).toUpper();
    const struct
    {
        const char *placeholder;
        QString folder;
    } placeholders[] = {
        {"($APPPATH)", setup.folder.path() + QStringLiteral("/App")},
        {"($SYSPATH)", setup.folder.path() + QStringLiteral("/Windows/system")},
        {"($WINPATH)", setup.folder.path() + QStringLiteral("/Windows")},
    };
    bool placed = false;
    for (const auto &p : placeholders)
        if (upper.startsWith(QLatin1String(p.placeholder))) {
            placed = true;
            check(resolved.isEmpty() || inside(resolved, p.folder), "a placeholder's name left its folder");
            break;
        }
    if (!placed)
        check(resolved == upper && left == upper, "a name without a placeholder is only trimmed and upper-cased");

    const QString slot = tolve::strNombreSlot(name);
    if (!slot.isEmpty()) {
        static const QRegularExpression form(QStringLiteral("^Usuario_[0-9]{4}\\.TXT$"));
        check(form.match(slot).hasMatch(), "a slot name of another form");
        check(qv::trimmedUpper(slot) == qv::trimmedUpper(name), "a slot name of another number");
        check(qv::paths::isSafeRelativeName(slot), "a slot name that leaves the users folder");
    }
    return 0;
}
