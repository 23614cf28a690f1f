// The keys every window of the library shares: Enter moves to the next
// control as Tab does and never accepts, and Escape closes no window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "documents/daqv06/f_cabecera.h"
#include "documents/daqv06/f_hub.h"
#include "documents/daqv06/f_personas.h"
#include "documents/daqv06/f_sol_suspension.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "screens/ctltextbox/ctltextbox.h"

namespace daqv06 {
namespace {

class TeclasTest : public testing::BibliotecaTest
{
};

TEST_F(TeclasTest, EnterMovesToTheNextControlAndEscapeClosesNoWindow)
{
    ASSERT_TRUE(booInicializarGestores(true, QStringLiteral("REP"), QStringLiteral("C")));
    clsRecurso recurso;
    clsRectificacion rectificacion;
    recurso.colConceptos = rectificacion.colConceptos = {QStringLiteral("MODELO 847")};
    colDatosPersona persona, representante;
    struct Caso
    {
        const char *ventana;
        // The window, loaded, and the control that takes the Enter.
        std::function<std::pair<QDialog *, QWidget *>()> crear;
    };
    const Caso casos[] = {
        {"F_CAB_REC",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = new F_CAB_REC;
             w->Inicializar(rectificacion, QStringLiteral("C"), QStringLiteral("847"), true);
             w->Form_Load();
             return {w, w->cbo[0]};
         }},
        {"F_CAB_REQ",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = new F_CAB_REQ;
             w->Inicializar(rectificacion, QStringLiteral("C"), QStringLiteral("847"), true);
             w->Form_Load();
             return {w, w->txt[2]->inner()};
         }},
        {"F_IDENTIFICACION",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = new F_IDENTIFICACION;
             w->Inicializar(recurso, QStringLiteral("C"), QStringLiteral("847"), true);
             w->Form_Load();
             return {w, w->chk[0]};
         }},
        {"F_SOL_SUSPENSION",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = new F_SOL_SUSPENSION;
             w->Inicializar(recurso, QStringLiteral("C"), true);
             w->Form_Load();
             return {w, w->txt[0]->inner()};
         }},
        {"F_PERSONAS",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = new F_PERSONAS;
             w->Inicializar(recurso, QStringLiteral("RECURSO"), QStringLiteral("C"), true,
                            QStringLiteral("PERSONA_RECURRENTE_RECURSO"),
                            QStringLiteral("PERSONA_REPRESENTANTE_RECURSO"), QStringLiteral("RECURSO_REPOSICION"),
                            QStringLiteral("F_RECU_PERSONAS"), QStringLiteral("RECU_REC_"), QStringLiteral("RECU_REP_"),
                            true, persona, representante);
             w->Form_Load();
             return {w, w->txt[5]->inner()};
         }},
        {"F_RECURSO",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = new F_RECURSO;
             w->Inicializar(recurso, persona, representante, QStringLiteral("C"), QStringLiteral("847"));
             w->Form_Load();
             return {w, w->cmd[0]};
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ventana);
        auto [ventana, control] = c.crear();
        std::unique_ptr<QDialog> propia(ventana);
        ventana->show();
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != control; }, 2000));
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_EQ(ventana->result(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(ventana, Qt::Key_Escape);
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_EQ(ventana->result(), 0);
    }
}

} // namespace
} // namespace daqv06
