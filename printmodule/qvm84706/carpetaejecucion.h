// The private folder of one run: every temporary file the run and its
// libraries make (the envelope of the filing file, its print-info files, the
// barcode images, the print files) goes there through $TMPDIR, so two runs
// never meet on a name such as the envelope's "N_E.tmp". The folder lies in
// a base of the user's own in the system's temporary folder, is held by a
// reservation while the run lives and is removed with all it holds when the
// run ends; a run that died leaves its folder to the next run, which removes
// it.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/ownedfolder.h"

namespace qvm84706 {

class CarpetaEjecucion
{
public:
    CarpetaEjecucion() = default;
    // Removes the folder and puts $TMPDIR back.
    ~CarpetaEjecucion();
    CarpetaEjecucion(const CarpetaEjecucion &) = delete;
    CarpetaEjecucion &operator=(const CarpetaEjecucion &) = delete;

    // Makes the folder and points $TMPDIR at it; false with the reason.
    bool booPreparar(QString &p_strError);
    QString strCarpeta() const { return m_carpeta.path(); }
    // The base the runs' folders lie in, in the given temporary folder.
    static QString strBase(const QString &p_strTemporal);

private:
    qv::ownedfolder::OwnedFolder m_carpeta;
    QByteArray m_tmpdirAnterior;
    bool m_booHabiaTmpdir = false;
    bool m_booCambiado = false;
};

} // namespace qvm84706
