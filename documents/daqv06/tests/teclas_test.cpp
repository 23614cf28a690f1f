// What every window of the library shares: it loads its captions and
// bindings without a box, Enter moves to the next control as Tab does and
// never accepts, Escape closes no window, and in Basque, the longer
// language, no caption is cut even at the window's tightest size.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "documents/daqv06/f_aleg_docu.h"
#include "documents/daqv06/f_cabecera.h"
#include "documents/daqv06/f_hub.h"
#include "documents/daqv06/f_impresora.h"
#include "documents/daqv06/f_lista.h"
#include "documents/daqv06/f_personas.h"
#include "documents/daqv06/f_sol_suspension.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "screens/ctltextbox/ctltextbox.h"

namespace daqv06 {
namespace {

// A window of the library made, initialised with the arguments and loaded.
template <class W, class... A> W *cargada(A &&...p_Args)
{
    // The window is made without a parent and returned as a bare pointer, so the caller owns it;
    // both tests put it into a unique_ptr. Lvalue arguments are forwarded as references, so a
    // document of the fixture reaches Inicializar without a copy being made here.
    auto *w = new W;
    w->Inicializar(std::forward<A>(p_Args)...);
    w->Form_Load();
    return w;
}

// Holds the documents and persons the windows work on. They are members, not locals of the
// factories, so they outlive the windows the tests destroy in each turn of their loops.
class TeclasTest : public testing::BibliotecaTest
{
protected:
    // The window is made by a function and not beforehand, so that one window at a time exists and
    // the boxes its load shows can be told from those of the others.
    struct Caso
    {
        // Only names the case in the trace of a failed check; it need not be a class name, as
        // three cases use F_PERSONAS under different names.
        const char *ventana;
        // The window, loaded, and the control that takes the Enter.
        std::function<std::pair<QDialog *, QWidget *>()> crear;
    };
    // Every window of the library, loaded in the language.
    std::vector<Caso> casos(const QString &p_strIdioma)
    {
        // The concept names the same form, 847, that is passed to the header windows and the hubs.
        // It is set when the list is asked for, before a factory runs. The factories keep a
        // pointer to the fixture, so the list must not outlive it.
        recurso.colConceptos = rectificacion.colConceptos = requerimiento.colConceptos = {QStringLiteral("MODELO 847")};
        return {
            {"F_CAB_REC",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 auto *w = cargada<F_CAB_REC>(rectificacion, p_strIdioma, QStringLiteral("847"), true);
                 return {w, w->cbo[0]};
             }},
            {"F_CAB_REQ",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 auto *w = cargada<F_CAB_REQ>(requerimiento, p_strIdioma, QStringLiteral("847"), true);
                 // A ctlTextBox wraps its editor. The editor gets the focus and the keys, so
                 // inner() is given back: the wrapper would not equal focusWidget() in the check
                 // before Enter.
                 return {w, w->txt[2]->inner()};
             }},
            {"F_IDENTIFICACION",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 auto *w = cargada<F_IDENTIFICACION>(recurso, p_strIdioma, QStringLiteral("847"), true);
                 return {w, w->chk[0]};
             }},
            {"F_SOL_SUSPENSION",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 auto *w = cargada<F_SOL_SUSPENSION>(recurso, p_strIdioma, true);
                 return {w, w->txt[0]->inner()};
             }},
            {"F_PERSONAS",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 // F_PERSONAS serves the three documents; the object, table, screen and field
                 // prefixes make the difference. The flag after the prefixes is true only for the
                 // appeal: ventanas_test shows that txt[0] is then visible, and hidden otherwise.
                 auto *w = cargada<F_PERSONAS>(
                     recurso, QStringLiteral("RECURSO"), p_strIdioma, true,
                     QStringLiteral("PERSONA_RECURRENTE_RECURSO"), QStringLiteral("PERSONA_REPRESENTANTE_RECURSO"),
                     QStringLiteral("RECURSO_REPOSICION"), QStringLiteral("F_RECU_PERSONAS"),
                     QStringLiteral("RECU_REC_"), QStringLiteral("RECU_REP_"), true, persona, representante);
                 return {w, w->txt[5]->inner()};
             }},
            {"F_REC_PERSONAS",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 auto *w = cargada<F_PERSONAS>(
                     rectificacion, QStringLiteral("RECTIFICACION"), p_strIdioma, true,
                     QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), QStringLiteral("PERSONA_REPRESENTANTE_REC"),
                     QStringLiteral("ESCRITO_RECTIFICACION"), QStringLiteral("F_REC_PERSONAS"),
                     QStringLiteral("RECT_CON_"), QStringLiteral("RECT_REP_"), false, persona, representante);
                 // Each of the three person cases starts Enter from another box, here the
                 // representative's NIF, so the rule is tried in both halves of the window.
                 return {w, w->txt[14]->inner()};
             }},
            {"F_REQ_PERSONAS",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 auto *w = cargada<F_PERSONAS>(
                     requerimiento, QStringLiteral("CONTESTACION"), p_strIdioma, true,
                     QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"), QStringLiteral("PERSONA_REPRESENTANTE_REQ"),
                     QStringLiteral("CONTESTACION_REQUERIMIENTO"), QStringLiteral("F_REQ_PERSONAS"),
                     QStringLiteral("CONT_CON_"), QStringLiteral("CONT_REP_"), false, persona, representante);
                 return {w, w->txt[9]->inner()};
             }},
            {"F_RECTIF",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 // The hubs take the two persons before the language, unlike the section windows.
                 // Both collections are empty here, which must not make the load show a box.
                 auto *w = cargada<F_RECTIF>(rectificacion, persona, representante, p_strIdioma, QStringLiteral("847"));
                 return {w, w->cmd[0]};
             }},
            {"F_REQUER",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 auto *w = cargada<F_REQUER>(requerimiento, persona, representante, p_strIdioma, QStringLiteral("847"));
                 return {w, w->cmd[6]};
             }},
            {"F_RECURSO",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 auto *w = cargada<F_RECURSO>(recurso, persona, representante, p_strIdioma, QStringLiteral("847"));
                 return {w, w->cmd[0]};
             }},
            {"F_LISTA",
             [this, p_strIdioma]() -> std::pair<QDialog *, QWidget *> {
                 // The list works on no document, so it gets empty texts and the language, and
                 // nothing of the fixture.
                 auto *w = cargada<F_LISTA>(true, false, false, QString(), QString(), p_strIdioma);
                 return {w, w->cmd[3]};
             }},
        };
    }

    clsRecurso recurso;
    clsRectificacion rectificacion;
    clsRequerimiento requerimiento;
    colDatosPersona persona, representante;
};

TEST_F(TeclasTest, EveryWindowLoadsItsScreenAndEnterMovesOnAndEscapeClosesNone)
{
    // One start of the managers, made for REP, serves the windows of all three documents. Without
    // it no load could be judged, hence the ASSERT.
    ASSERT_TRUE(booInicializarGestores(true, QStringLiteral("REP"), QStringLiteral("C")));
    for (const Caso &c : casos(QStringLiteral("C"))) {
        SCOPED_TRACE(c.ventana);
        // Cleared before the window is made, so the count below holds only what this load showed.
        boxes.clear();
        auto [ventana, control] = c.crear();
        // Taken over at once: a failed ASSERT further down returns from the test, and the window
        // is still deleted. It also goes at the end of each turn, before the next one needs to be
        // active.
        std::unique_ptr<QDialog> propia(ventana);
        // Every control its screen captions or binds is there, named and
        // indexed as the screen tables have it: the load shows no box.
        EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join('\n').toStdString();
        ventana->show();
        ventana->activateWindow();
        // Qt gives the keyboard focus only within the active window, so the focus checks below
        // mean nothing before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
        control->setFocus();
        // A disabled or hidden control would not take the focus, and the Enter would then prove
        // nothing.
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Return);
        // Polled for up to two seconds, as the focus may move only once events are handled; it
        // returns as soon as the focus has left.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != control; }, 2000));
        EXPECT_TRUE(ventana->isVisible());
        // Accepting would set the result to 1. Rejecting sets 0, which is also the starting value,
        // so the visibility check has to tell a rejection.
        EXPECT_EQ(ventana->result(), 0);
        // Sent twice, first to the control that now has the focus and then to the window itself,
        // since a control may handle the key before the dialog sees it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(ventana, Qt::Key_Escape);
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_EQ(ventana->result(), 0);
    }
}

// The captions of the window's shown labels, buttons, check boxes and frames
// that do not fit their control: one whose width is fixed must hold its
// text, another its least size, and a wrapped label its lines.
QStringList cortados(QWidget *p_Ventana)
{
    QStringList lista;
    // The search goes down through all levels, so captions inside frames and composite controls
    // are measured too.
    for (QWidget *w : p_Ventana->findChildren<QWidget *>()) {
        QString strTexto;
        if (auto *l = qobject_cast<QLabel *>(w))
            strTexto = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            strTexto = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            strTexto = g->title();
        // Widgets of other kinds leave the text empty and drop out here, as do those hidden within
        // the window, whose size nobody sees.
        if (strTexto.isEmpty() || !w->isVisibleTo(p_Ventana))
            continue;
        auto *l = qobject_cast<QLabel *>(w);
        bool booCabe;
        // The wrapped label is tested first, as its width says nothing about lines cut at the
        // bottom. For a fixed width the text itself is measured, without the ampersand that marks
        // the shortcut: "&Abc" is measured as "Abc".
        if (l && l->wordWrap())
            booCabe = l->height() >= l->heightForWidth(l->width());
        else if (w->minimumWidth() == w->maximumWidth())
            booCabe = w->width() >= w->fontMetrics().horizontalAdvance(QString(strTexto).remove(u'&'));
        else
            booCabe = w->width() >= w->minimumSizeHint().width();
        // The three texts are filled in by one arg call, so a percent sign within a caption is not
        // taken for a place to fill.
        if (!booCabe)
            lista << QStringLiteral("%1(%2) \"%3\"")
                         .arg(w->objectName(), w->property(qv::ui::kIndexProperty).toString(), strTexto);
    }
    return lista;
}

TEST_F(TeclasTest, EveryWindowShowsItsBasqueCaptionsWhole)
{
    ASSERT_TRUE(booInicializarGestores(true, QStringLiteral("REP"), QStringLiteral("E")));
    std::vector<Caso> ventanas = casos(QStringLiteral("E"));
    // This window gets its language through a member and not through Inicializar, so it must be
    // set before Form_Load. The control is null because only the first of the pair is used here.
    ventanas.push_back({"F_ALEG_DOCU", []() -> std::pair<QDialog *, QWidget *> {
                            auto *w = new F_ALEG_DOCU;
                            w->strIdioma = QStringLiteral("E");
                            w->Form_Load();
                            return {w, nullptr};
                        }});
    ventanas.push_back({"F_IMPRESORA", []() -> std::pair<QDialog *, QWidget *> {
                            auto *w = new F_IMPRESORA;
                            w->strIdioma = QStringLiteral("E");
                            return {w, nullptr};
                        }});
    for (const Caso &c : ventanas) {
        SCOPED_TRACE(c.ventana);
        std::unique_ptr<QDialog> ventana(c.crear().first);
        // Shown before it is measured, since Qt applies the style to a widget by the time it is
        // shown, and the sizes asked for depend on it.
        ventana->show();
        // The least size the window's sizing can give it.
        qv::ui::fitToLayout(ventana.get(), 0, 0, qv::ui::Sizing::Fixed, false);
        // Lets pending layout requests be carried out, so that the widths read next are those of
        // the tightened window.
        QApplication::processEvents();
        const QStringList lista = cortados(ventana.get());
        EXPECT_TRUE(lista.isEmpty()) << lista.join(u'\n').toStdString();
        // The boxes are not cleared between windows here, so one shown by an early window is
        // counted for the later ones as well; the first trace that fails names the culprit.
        EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join('\n').toStdString();
    }
}

} // namespace
} // namespace daqv06
