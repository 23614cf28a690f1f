/*
 * Hands out folders for print jobs from two process-wide lists: a map that owns each folder object
 * by its path, and a list of folders waiting for their owner's next job. A job takes its folder
 * with strCarpetaTrabajo, which prefers a waiting one to a new one, and gives it back with
 * LiberarCarpetaTemporal. A waiting folder stays in the map, so the second list may only name
 * paths the first still holds. Nothing here locks, so calls must not overlap.
 */
#include "printing/gesiimg/carpetastemporales.h"

#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/msgbox.h"
#include "platform/core/ownedfolder.h"
#include "platform/core/system.h"

namespace gesiimg::carpetas {

namespace {

using qv::ownedfolder::OwnedFolder;

// The folders this process made and holds, by path.
std::map<QString, std::unique_ptr<OwnedFolder>> &propias()
{
    static std::map<QString, std::unique_ptr<OwnedFolder>> carpetas;
    return carpetas;
}

// The folders of propias() whose job ended, oldest first, with their owners.
std::vector<std::pair<const void *, QString>> &libres()
{
    static std::vector<std::pair<const void *, QString>> carpetas;
    return carpetas;
}

QRandomGenerator &azar()
{
    static QRandomGenerator generador(QRandomGenerator::global()->generate());
    return generador;
}

QString tresCifras(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

QString strCrearCarpetaTemporal()
{
    const QString strTemporal = qv::sys::tempFolder();
    const std::optional<QString> base = qv::ownedfolder::privateBase(strTemporal, QStringLiteral("KWE"));
    if (!base) {
        qv::MsgBox(QStringLiteral("No se pudo crear '") + strTemporal + QStringLiteral("/KWE'."), qv::vbInformation);
        return QString();
    }
    OwnedFolder::removeAbandoned(*base);
    // Counters 0 to 1000, a random part drawn anew for every name.
    for (int n = 0; n <= 1000; ++n) {
        // A draw of 42 with n = 7 gives "P042007". A name already taken moves on to the next
        // counter with a new draw, while any other failure ends the search.
        const QString strNombre = u'P' + tresCifras(int(azar().bounded(1, 1000))) + tresCifras(n);
        auto carpeta = std::make_unique<OwnedFolder>();
        switch (carpeta->make(*base, strNombre)) {
        case OwnedFolder::Outcome::Made: {
            // Read before the move, which leaves carpeta empty.
            const QString strRuta = carpeta->path();
            propias()[strRuta] = std::move(carpeta);
            return strRuta;
        }
        case OwnedFolder::Outcome::Exists: continue;
        case OwnedFolder::Outcome::Failed:
            qv::MsgBox(QStringLiteral("No se pudo crear '") + *base + u'/' + strNombre + QStringLiteral("'."),
                       qv::vbInformation);
            return QString();
        }
    }
    qv::MsgBox(QStringLiteral("Iniciar impresión a fichero: No se pudo crear la carpeta temporal."), qv::vbInformation);
    return QString();
}

bool booDestruirCarpetaTemporal(const QString &p_strCarpeta)
{
    auto encontrada = propias().find(p_strCarpeta);
    if (encontrada == propias().end())
        return false;
    const bool borrada = encontrada->second->remove();
    // The entry goes even when the removal failed, so a second call for this path gives false. The
    // waiting entry must go with it, or strCarpetaTrabajo could hand out a folder no longer held.
    propias().erase(encontrada);
    std::erase_if(libres(), [&](const auto &l) { return l.second == p_strCarpeta; });
    return borrada;
}

bool booCarpetaPropia(const QString &p_strCarpeta)
{
    return propias().contains(p_strCarpeta);
}

QString strCarpetaTrabajo(const void *p_Dueno)
{
    auto &l = libres();
    // Entries are added at the end, so the first match is the owner's longest-waiting folder. The
    // owner is only compared by address.
    const auto libre = std::find_if(l.begin(), l.end(), [&](const auto &c) { return c.first == p_Dueno; });
    if (libre == l.end())
        return strCrearCarpetaTemporal();
    const QString strCarpeta = libre->second;
    l.erase(libre);
    return strCarpeta;
}

void LiberarCarpetaTemporal(const QString &p_strCarpeta, const void *p_Dueno)
{
    auto &l = libres();
    // A path already waiting is not added again, since two entries would give one folder to two
    // jobs.
    if (propias().contains(p_strCarpeta) &&
        std::none_of(l.begin(), l.end(), [&](const auto &c) { return c.second == p_strCarpeta; }))
        l.emplace_back(p_Dueno, p_strCarpeta);
}

void FijarSemillaNombres(quint32 p_lngSemilla)
{
    azar().seed(p_lngSemilla);
}

} // namespace gesiimg::carpetas
