/*
 * Fronts a single progress window for a client busy with a long process. Members that change what
 * the window shows go through cargada(), which loads it on first use, and the window then decides
 * when to draw. The bar's width and the cancel flag live in the window, and the reading members
 * fetch them from there. The language has to be set before the first member that loads the window.
 */
#include "services/gesprog/clsgestorprogreso.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/screen.h"
#include "services/gesprog/frmprogreso.h"

namespace gesprog {

// The same 4995 as frmProgreso::kAnchoTotal. curProgreso divides the bar's width by it, so the two
// must change together.
clsGestorProgreso::clsGestorProgreso() : m_frm(new frmProgreso), m_curAnchoTotal(qv::Currency::fromUnits(4995))
{
    m_frm->strMensajeCancelacion = QStringLiteral("¿Está Vd. seguro que desea cancelar el proceso?");
}

clsGestorProgreso::~clsGestorProgreso()
{
    // Trapped apart from the unloading below, so that a failure here does not leave the window
    // behind.
    qv::trapSilently([&] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
    qv::trapSilently([&] {
        if (m_frm) {
            // Must be set before close(), or closeEvent would ask the user to confirm.
            m_frm->booDescargando = true;
            m_frm->close();
            delete m_frm.data();
        }
    });
}

frmProgreso *clsGestorProgreso::cargada()
{
    if (m_frm)
        m_frm->cargar();
    return m_frm;
}

void clsGestorProgreso::setStrIdioma(const QString &p_strIdioma)
{
    // Only stored, without loading: cargar() reads the language once, so a later change does not
    // reach the button.
    if (m_frm)
        m_frm->strIdioma = p_strIdioma;
}

void clsGestorProgreso::Mostrar()
{
    qv::trapSilently([&] {
        frmProgreso *frm = cargada();
        if (!frm)
            return;
        frm->show();
        qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
        // The window comes up now, although the client lets no events run
        // until its next step.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        frm->refrescar();
    });
}

void clsGestorProgreso::setStrProcesoEnCurso(const QString &p_strTexto)
{
    qv::trapSilently([&] {
        if (frmProgreso *frm = cargada()) {
            frm->lblProceso->setText(p_strTexto);
            frm->refrescar();
        }
    });
}

void clsGestorProgreso::setStrIconoAplicacion(const QString &p_strFichero)
{
    qv::trapSilently([&] {
        if (frmProgreso *frm = cargada()) {
            const QPixmap icono(p_strFichero);
            if (!icono.isNull())
                frm->setWindowIcon(QIcon(icono));
            frm->refrescar();
        }
    });
}

void clsGestorProgreso::setCurProgreso(qv::Currency p_curPorcentaje)
{
    qv::trapSilently([&] {
        if (frmProgreso *frm = cargada())
            frm->dibujarPorcentaje(p_curPorcentaje.toDouble());
    });
}

qv::Currency clsGestorProgreso::curProgreso() const
{
    qv::Currency curPorcentaje;
    qv::trapSilently([&] {
        // The width is turned back into a percentage: 12.4 gives a bar of 619.38 twips, which
        // reads as 12, and 250 gives a full 4995, which reads as 100. Nothing is loaded here, so
        // before loading the window's initial width of 150 reads as 3.
        if (m_frm)
            curPorcentaje = qv::vb::CCur(
                qv::Variant(qv::vb::roundToLong(m_frm->dblAnchoBarra() * 100 / m_curAnchoTotal.toDouble())));
    });
    return curPorcentaje;
}

void clsGestorProgreso::setStrTituloProceso(const QString &p_strTitulo)
{
    qv::trapSilently([&] {
        if (frmProgreso *frm = cargada()) {
            frm->setWindowTitle(p_strTitulo);
            frm->refrescar();
        }
    });
}

void clsGestorProgreso::setStrProcesoGeneral(const QString &p_strTexto)
{
    qv::trapSilently([&] {
        if (frmProgreso *frm = cargada()) {
            frm->lblProcesoGeneral->setText(p_strTexto);
            frm->refrescar();
        }
    });
}

void clsGestorProgreso::setStrMensajeCancelacion(const QString &p_strTexto)
{
    if (m_frm)
        m_frm->strMensajeCancelacion = p_strTexto;
}

bool clsGestorProgreso::booCancelado() const
{
    // A window the user closed is hidden but not deleted, so its flag can still be read.
    return m_frm && m_frm->booCancelado;
}

QWidget *clsGestorProgreso::ventana() const
{
    return m_frm;
}

} // namespace gesprog
