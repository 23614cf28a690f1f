// The progress window: steps with and without starting again from the
// minimum, the message kept by the marker, steps ignored while it is not
// loaded, the fast finish, the timer's own steps and the cancel button.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "filing/gespre/f_avance.h"
#include "platform/testing/printers.h"

namespace {

using gespre::F_AVANCE;

TEST(Avance, StepsRunToTheMaximumAndStartAgainFromTheMinimumWhenAsked)
{
    F_AVANCE f;
    f.booAutoReverse = true;
    f.Mostrar();
    EXPECT_EQ(f.lngValor(), 1);
    QList<int> valores;
    for (int i = 0; i < 100; ++i) {
        f.Avanzar(QStringLiteral("paso"));
        valores << f.lngValor();
    }
    EXPECT_EQ(valores.mid(97), QList<int>({99, 100, 2}));
    f.Descargar(false);

    F_AVANCE g;
    g.Mostrar();
    g.Incrementar(500, QStringLiteral("de golpe"));
    EXPECT_EQ(g.lngValor(), 100); // an overshoot sets the maximum exactly
    g.Avanzar(QStringLiteral("lleno"));
    EXPECT_EQ(g.lngValor(), 100);
    EXPECT_EQ(g.strMensajeMostrado(), "lleno");
    g.Avanzar(F_AVANCE::kMismoMensaje);
    EXPECT_EQ(g.strMensajeMostrado(), "lleno");
    g.Avanzar(QString());
    EXPECT_EQ(g.strMensajeMostrado(), "");
}

TEST(Avance, IgnoresStepsWhileNotLoadedAndShowsTextsKeptBeforeAtLoad)
{
    F_AVANCE f;
    f.setStrTitulo(QStringLiteral("Transmisión"));
    f.setStrMensaje(QStringLiteral("antes"));
    f.Avanzar(QStringLiteral("ignorado"));
    f.lngMinimo = 10;
    f.lngMaximo = 20;
    f.Mostrar();
    EXPECT_TRUE(f.booCargado());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.lblTitulo->text(), "Transmisión");
    EXPECT_EQ(f.strMensajeMostrado(), "antes");
    EXPECT_EQ(f.lngValor(), 10);
    EXPECT_EQ(f.cmdCancelar->text(), ""); // never set: no caption
    EXPECT_FALSE(f.cmdCancelar->isEnabled());
    f.Descargar(false);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.lngValor(), 10); // no fast finish
    f.Avanzar(QStringLiteral("después"));
    EXPECT_EQ(f.strMensajeMostrado(), "antes");
    // Shown again, it loads again with the fields as they are then.
    f.lngMaximo = 1000;
    f.Mostrar();
    EXPECT_EQ(f.Pgb->maximum(), 1000);
}

TEST(Avance, FastFinishRunsTheBarToItsEndWithCancelDisabled)
{
    F_AVANCE f;
    f.lngMaximo = 10000;
    f.booHabilitarCancelar = true;
    f.booAutoReverse = true;
    f.Mostrar();
    EXPECT_TRUE(f.cmdCancelar->isEnabled());
    f.cmdCancelar->click();
    EXPECT_TRUE(f.booCancelarPulsado);
    QElapsedTimer reloj;
    reloj.start();
    f.Descargar(true);
    EXPECT_EQ(f.lngValor(), 10000);
    EXPECT_EQ(f.Pgb->value(), 10000); // drawn at its end
    EXPECT_FALSE(f.cmdCancelar->isEnabled());
    EXPECT_FALSE(f.booAutoReverse);
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_TRUE(f.booCancelarPulsado); // until Clear
    f.Clear();
    EXPECT_FALSE(f.booCancelarPulsado);
    EXPECT_EQ(f.lngMaximo, 100);
}

TEST(Avance, TheTimerStepsOnItsOwnWhileEventsRun)
{
    F_AVANCE f;
    f.booAutoIncremento = true;
    f.lngIncremento = 5;
    f.Mostrar();
    EXPECT_EQ(f.Timer->interval(), 300);
    EXPECT_TRUE(f.Timer->isActive());
    QTest::qWait(1000);
    EXPECT_GE(f.lngValor(), 1 + 5 * 2);
    EXPECT_LE(f.lngValor(), 1 + 5 * 4);
    // Read at every tick: False stops its steps at once.
    f.booAutoIncremento = false;
    const int valor = f.lngValor();
    QTest::qWait(700);
    EXPECT_EQ(f.lngValor(), valor);
    // Neither Escape nor the close box ends the window.
    f.close();
    EXPECT_TRUE(f.isVisible());
    f.Descargar(false);
    EXPECT_FALSE(f.Timer->isActive());
}

} // namespace
