#include "printmodule/qvm84706/carpetaejecucion.h"

#include <QRandomGenerator>

#include <cstring>

#include "platform/core/system.h"
#include "printing/gesiimg/registrosimpresion.h"

namespace qvm84706 {

namespace {

const QString kPrefijo = QStringLiteral("QVM84706");

// The folder the runs' base goes in. The barcode images lie in the run's
// folder and reach the printer as values of print files, which hold no
// quote, double quote or line end (each becomes a blank): a temporary
// folder whose path holds one would name images that do not exist, so the
// system's own temporary folder takes its place.
QString strTemporal()
{
    const QString strCarpeta = qv::sys::tempFolder();
    return gesiimg::strValorEnLinea(strCarpeta) == strCarpeta ? strCarpeta : QStringLiteral("/tmp");
}

} // namespace

QString CarpetaEjecucion::strBase(const QString &p_strTemporal)
{
    return p_strTemporal + u'/' + kPrefijo + u'-' + QString::number(::geteuid());
}

bool CarpetaEjecucion::booPreparar(QString &p_strError)
{
    int intError = 0;
    const std::optional<QString> base = qv::ownedfolder::privateBase(strTemporal(), kPrefijo, &intError);
    if (!base) {
        p_strError = QString::fromLocal8Bit(std::strerror(intError));
        return false;
    }
    qv::ownedfolder::OwnedFolder::removeAbandoned(*base);
    for (int intIntento = 0; intIntento < 100; ++intIntento) {
        const QString strNombre =
            QStringLiteral("RUN%1").arg(QRandomGenerator::system()->bounded(100000000u), 8, 10, QChar(u'0'));
        switch (m_carpeta.make(*base, strNombre)) {
        case qv::ownedfolder::OwnedFolder::Outcome::Made:
            m_booHabiaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
            m_tmpdirAnterior = qgetenv("TMPDIR");
            qputenv("TMPDIR", m_carpeta.path().toLocal8Bit());
            m_booCambiado = true;
            return true;
        case qv::ownedfolder::OwnedFolder::Outcome::Exists: continue;
        case qv::ownedfolder::OwnedFolder::Outcome::Failed:
            p_strError = QString::fromLocal8Bit(std::strerror(m_carpeta.error()));
            return false;
        }
    }
    p_strError = QString::fromLocal8Bit(std::strerror(EEXIST));
    return false;
}

CarpetaEjecucion::~CarpetaEjecucion()
{
    if (!m_booCambiado)
        return;
    m_carpeta.remove();
    if (m_booHabiaTmpdir)
        qputenv("TMPDIR", m_tmpdirAnterior);
    else
        qunsetenv("TMPDIR");
}

} // namespace qvm84706
