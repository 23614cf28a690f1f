// The progress window: the bar and its percentage for each kind of value,
// the percentage read back from the bar, the button's language, and a cancel
// that asks first, from the button or the close box.
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/testing/messageboxrecorder.h"
#include "platform/ui/screen.h"
#include "services/gesprog/clsgestorprogreso.h"
#include "services/gesprog/frmprogreso.h"

using gesprog::clsGestorProgreso;
using gesprog::frmProgreso;

namespace {

frmProgreso *ventana(const clsGestorProgreso &g)
{
    return static_cast<frmProgreso *>(g.ventana());
}

qv::Currency porcentaje(double p)
{
    return qv::Currency::fromDouble(p);
}

// Lets events run until the window has placed its labels for the last
// percentage (a moment after its last drawing at most).
bool colocada(frmProgreso *frm)
{
    QElapsedTimer espera;
    espera.start();
    while (frm->booBarraPendiente() && espera.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !frm->booBarraPendiente();
}

} // namespace

TEST(Progreso, TheBarAndItsPercentageForEachKindOfValue)
{
    qv::testing::MessageBoxRecorder boxes;
    clsGestorProgreso g;
    g.setStrIdioma("C");
    g.setStrTituloProceso("KWE");
    g.setCurProgreso(porcentaje(0));
    g.Mostrar();
    frmProgreso *frm = ventana(g);
    ASSERT_TRUE(frm);
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbHourglass);

    struct Caso
    {
        double p;
        double ancho;
        QString texto;
        bool centrado; // the number centred on the filled part, on blue
        qint64 leido;
    };
    const Caso casos[] = {
        {0, 0, "", false, 0},
        {3, 149.85, "3%", false, 3},
        {6, 299.7, "6%", true, 6},
        {45, 2247.75, "45%", true, 45},
        {100, 4995, "100%", true, 100},
        {120, 4995, "100%", true, 100},
        {3.5, 174.825, "3,5%", false, 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.p);
        g.setCurProgreso(porcentaje(c.p));
        EXPECT_DOUBLE_EQ(frm->dblAnchoBarra(), c.ancho);
        EXPECT_EQ(g.curProgreso(), qv::Currency::fromUnits(c.leido));
        ASSERT_TRUE(colocada(frm));
        EXPECT_EQ(frm->lblProgreso->isVisibleTo(frm), c.p != 0);
        EXPECT_EQ(frm->lblPorcentajeProgreso->isVisibleTo(frm), c.p != 0);
        if (c.p == 0) {
            EXPECT_DOUBLE_EQ(frm->dblIzquierdaPorcentaje(), frmProgreso::kIzquierdaBarra);
            continue;
        }
        EXPECT_EQ(frm->lblPorcentajeProgreso->text(), c.texto);
        const QColor fondo = frm->lblPorcentajeProgreso->palette().color(QPalette::Window);
        const double ancho = frm->lblPorcentajeProgreso->sizeHint().width() * 15.0;
        if (c.centrado) {
            EXPECT_EQ(fondo, QColor(0, 0, 255));
            EXPECT_DOUBLE_EQ(frm->dblIzquierdaPorcentaje(), frmProgreso::kIzquierdaBarra + c.ancho / 2 - ancho / 2);
        } else {
            EXPECT_NE(fondo, QColor(0, 0, 255));
            EXPECT_DOUBLE_EQ(frm->dblIzquierdaPorcentaje(), frmProgreso::kIzquierdaBarra);
        }
    }
    // A client adds to the percentage by reading it.
    g.setCurProgreso(porcentaje(15));
    g.setCurProgreso(g.curProgreso() + porcentaje(30));
    EXPECT_EQ(g.curProgreso(), qv::Currency::fromUnits(45));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Progreso, AQuickRunOfStepsPlacesTheLabelsForItsLastOneAndAHiddenWindowWhenShown)
{
    qv::testing::MessageBoxRecorder boxes;
    clsGestorProgreso g;
    g.setStrIdioma("C");
    g.setCurProgreso(porcentaje(0));
    frmProgreso *frm = ventana(g);
    // Hidden: the labels wait for the window to show.
    g.setCurProgreso(porcentaje(30));
    EXPECT_DOUBLE_EQ(frm->dblAnchoBarra(), 1498.5);
    EXPECT_TRUE(frm->booBarraPendiente());
    g.Mostrar();
    EXPECT_FALSE(frm->booBarraPendiente());
    EXPECT_EQ(frm->lblPorcentajeProgreso->text(), "30%");
    // Many steps within one moment: each counts at once, the labels show
    // the last.
    for (int i = 1; i <= 60; ++i)
        g.setCurProgreso(g.curProgreso() + porcentaje(1));
    EXPECT_EQ(g.curProgreso(), qv::Currency::fromUnits(90));
    ASSERT_TRUE(colocada(frm));
    EXPECT_EQ(frm->lblPorcentajeProgreso->text(), "90%");
    EXPECT_EQ(frm->lblProgreso->width(), qRound(frm->dblAnchoBarra() / 15));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Progreso, TheButtonSpeaksTheLanguageSetBeforeTheWindowLoads)
{
    struct Caso
    {
        const char *idioma;
        const char *boton;
    };
    for (const Caso &c :
         {Caso{"e", "&Ezeztatu"}, Caso{" C", "&Cancelar"}, Caso{"c ", "&Cancelar"}, Caso{"", "&Ezeztatu"}}) {
        clsGestorProgreso g;
        g.setStrIdioma(c.idioma);
        g.setStrProcesoEnCurso("Cargando ...");
        EXPECT_EQ(ventana(g)->cmdCancelar->text(), c.boton) << c.idioma;
        // Too late: the window has loaded.
        g.setStrIdioma(QStringLiteral("C") == c.idioma ? "E" : "C");
        g.setStrProcesoGeneral("Declaración 1");
        EXPECT_EQ(ventana(g)->cmdCancelar->text(), c.boton);
        EXPECT_EQ(ventana(g)->lblProceso->text(), "Cargando ...");
        EXPECT_EQ(ventana(g)->lblProcesoGeneral->text(), "Declaración 1");
    }
}

TEST(Progreso, ACancelAsksFirstFromTheButtonAndFromTheCloseBox)
{
    qv::testing::MessageBoxRecorder boxes;
    clsGestorProgreso g;
    g.setStrIdioma("C");
    g.setStrTituloProceso("KWE");
    g.setStrMensajeCancelacion("¿Cancelar el proceso?");
    g.Mostrar();
    frmProgreso *frm = ventana(g);

    boxes.script({qv::vbNo});
    frm->cmdCancelar->click();
    EXPECT_FALSE(g.booCancelado());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "¿Cancelar el proceso?");
    EXPECT_EQ(boxes.last().title, "KWE");
    EXPECT_EQ(boxes.last().style, qv::vbQuestion | qv::vbYesNo);

    boxes.script({qv::vbNo});
    frm->close();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(g.booCancelado());

    boxes.script({qv::vbYes});
    frm->cmdCancelar->click();
    EXPECT_TRUE(g.booCancelado());
    EXPECT_TRUE(frm->isVisible()) << "a cancel from the button leaves the window";

    boxes.script({qv::vbYes});
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(g.booCancelado());
    // Closed by the user, the window is not shown again by later updates.
    g.setCurProgreso(porcentaje(50));
    g.setStrProcesoEnCurso("sigue");
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(boxes.count(), 4);
}

TEST(Progreso, TheReleaseRestoresThePointerAndAsksNothing)
{
    qv::testing::MessageBoxRecorder boxes;
    {
        clsGestorProgreso g;
        g.Mostrar();
        EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbHourglass);
    }
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
    {
        // Never shown: released all the same.
        clsGestorProgreso g;
        g.setCurProgreso(porcentaje(10));
        EXPECT_FALSE(g.booCancelado());
    }
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
    EXPECT_EQ(boxes.count(), 0);
    // A missing icon file leaves the window's own.
    clsGestorProgreso g;
    const QIcon antes = g.ventana()->windowIcon();
    g.setStrIconoAplicacion("/no/existe/kwe.ico");
    EXPECT_EQ(g.ventana()->windowIcon().cacheKey(), antes.cacheKey());
}
