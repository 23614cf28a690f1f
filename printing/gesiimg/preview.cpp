#include "printing/gesiimg/preview.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>

#include "platform/core/trap.h"
#include "printing/gesiimg/f_preview.h"

namespace gesiimg {

bool MostrarPreview(ClsProcesadorImpresion &p_objPi, const QString &p_strImpresora, const QString &p_strReferencia,
                    bool p_booMostrarEjemplarNoValido, const QString &p_strFichero, qint32 p_lngTipoPreview)
{
    const QString kTitulo = QStringLiteral("Preview");
    std::unique_ptr<F_PREVIEW> frmPreview;
    bool booImprimir = false;
    qv::trap(kTitulo, [&] {
        frmPreview = std::make_unique<F_PREVIEW>();
        frmPreview->strImpresora = p_strImpresora;
        frmPreview->strReferencia = p_strReferencia;
        frmPreview->booMostrarEjemplarNoValido = p_booMostrarEjemplarNoValido;
        frmPreview->objPI = &p_objPi;
        frmPreview->strFichero = p_strFichero;
        frmPreview->lngTipoPreview = p_lngTipoPreview;
    });
    if (!frmPreview)
        return false;
    qv::trap(kTitulo, [&] { frmPreview->showMaximized(); });
    // Modal for the caller by waiting, not by a modal window: the caller's
    // other windows stay live. The wait ends as soon as the window unloads,
    // and is looked at every 200 ms all the same.
    qv::trap(kTitulo, [&] {
        QEventLoop espera;
        QObject::connect(frmPreview.get(), &F_PREVIEW::descargado, &espera, &QEventLoop::quit);
        QTimer sondeo;
        QObject::connect(&sondeo, &QTimer::timeout, &espera, [&] {
            if (!frmPreview->booActivo)
                espera.quit();
        });
        sondeo.start(200);
        if (frmPreview->booActivo)
            espera.exec();
    });
    qv::trap(kTitulo, [&] { booImprimir = frmPreview->booImprimir; });
    qv::trap(kTitulo, [&] {
        frmPreview.reset();
        QThread::msleep(100);
        QCoreApplication::processEvents();
    });
    return booImprimir;
}

} // namespace gesiimg
