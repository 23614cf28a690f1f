// What every window of the library shares: it loads its captions and
// bindings without a box, Enter moves to the next control as Tab does and
// never accepts, and Escape closes no window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "documents/daqv06/f_cabecera.h"
#include "documents/daqv06/f_hub.h"
#include "documents/daqv06/f_lista.h"
#include "documents/daqv06/f_personas.h"
#include "documents/daqv06/f_sol_suspension.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "screens/ctltextbox/ctltextbox.h"

namespace daqv06 {
namespace {

class TeclasTest : public testing::BibliotecaTest
{
};

// A window of the library made, initialised with the arguments and loaded.
template <class W, class... A> W *cargada(A &&...p_Args)
{
    auto *w = new W;
    w->Inicializar(std::forward<A>(p_Args)...);
    w->Form_Load();
    return w;
}

TEST_F(TeclasTest, EveryWindowLoadsItsScreenAndEnterMovesOnAndEscapeClosesNone)
{
    ASSERT_TRUE(booInicializarGestores(true, QStringLiteral("REP"), QStringLiteral("C")));
    clsRecurso recurso;
    clsRectificacion rectificacion;
    clsRequerimiento requerimiento;
    recurso.colConceptos = rectificacion.colConceptos = requerimiento.colConceptos = {QStringLiteral("MODELO 847")};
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
             auto *w = cargada<F_CAB_REC>(rectificacion, QStringLiteral("C"), QStringLiteral("847"), true);
             return {w, w->cbo[0]};
         }},
        {"F_CAB_REQ",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = cargada<F_CAB_REQ>(requerimiento, QStringLiteral("C"), QStringLiteral("847"), true);
             return {w, w->txt[2]->inner()};
         }},
        {"F_IDENTIFICACION",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = cargada<F_IDENTIFICACION>(recurso, QStringLiteral("C"), QStringLiteral("847"), true);
             return {w, w->chk[0]};
         }},
        {"F_SOL_SUSPENSION",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = cargada<F_SOL_SUSPENSION>(recurso, QStringLiteral("C"), true);
             return {w, w->txt[0]->inner()};
         }},
        {"F_PERSONAS",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = cargada<F_PERSONAS>(
                 recurso, QStringLiteral("RECURSO"), QStringLiteral("C"), true,
                 QStringLiteral("PERSONA_RECURRENTE_RECURSO"), QStringLiteral("PERSONA_REPRESENTANTE_RECURSO"),
                 QStringLiteral("RECURSO_REPOSICION"), QStringLiteral("F_RECU_PERSONAS"), QStringLiteral("RECU_REC_"),
                 QStringLiteral("RECU_REP_"), true, persona, representante);
             return {w, w->txt[5]->inner()};
         }},
        {"F_REC_PERSONAS",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = cargada<F_PERSONAS>(
                 rectificacion, QStringLiteral("RECTIFICACION"), QStringLiteral("C"), true,
                 QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), QStringLiteral("PERSONA_REPRESENTANTE_REC"),
                 QStringLiteral("ESCRITO_RECTIFICACION"), QStringLiteral("F_REC_PERSONAS"), QStringLiteral("RECT_CON_"),
                 QStringLiteral("RECT_REP_"), false, persona, representante);
             return {w, w->txt[14]->inner()};
         }},
        {"F_REQ_PERSONAS",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = cargada<F_PERSONAS>(
                 requerimiento, QStringLiteral("CONTESTACION"), QStringLiteral("C"), true,
                 QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"), QStringLiteral("PERSONA_REPRESENTANTE_REQ"),
                 QStringLiteral("CONTESTACION_REQUERIMIENTO"), QStringLiteral("F_REQ_PERSONAS"),
                 QStringLiteral("CONT_CON_"), QStringLiteral("CONT_REP_"), false, persona, representante);
             return {w, w->txt[9]->inner()};
         }},
        {"F_RECTIF",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w =
                 cargada<F_RECTIF>(rectificacion, persona, representante, QStringLiteral("C"), QStringLiteral("847"));
             return {w, w->cmd[0]};
         }},
        {"F_REQUER",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w =
                 cargada<F_REQUER>(requerimiento, persona, representante, QStringLiteral("C"), QStringLiteral("847"));
             return {w, w->cmd[6]};
         }},
        {"F_RECURSO",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = cargada<F_RECURSO>(recurso, persona, representante, QStringLiteral("C"), QStringLiteral("847"));
             return {w, w->cmd[0]};
         }},
        {"F_LISTA",
         [&]() -> std::pair<QDialog *, QWidget *> {
             auto *w = cargada<F_LISTA>(true, false, false, QString(), QString(), QStringLiteral("C"));
             return {w, w->cmd[3]};
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ventana);
        boxes.clear();
        auto [ventana, control] = c.crear();
        std::unique_ptr<QDialog> propia(ventana);
        // Every control its screen captions or binds is there, named and
        // indexed as the screen tables have it: the load shows no box.
        EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join('\n').toStdString();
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
