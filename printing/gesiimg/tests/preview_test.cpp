// The preview window under Qt's offscreen platform: navigation enabled by
// the page's position, the page box, Page Up and Page Down, the move pad and
// dragging, the page list, the closing buttons by kind through the
// processor's preview members, and draft prints of chosen pages (collated,
// one job per page) on the recording printer and to PDF.
#include <QDir>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "platform/printer/printer.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/pdfreading.h"
#include "platform/testing/printers.h"
#include "platform/ui/control.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/screen.h"
#include "printing/gesiimg/f_lista_paginas.h"
#include "printing/gesiimg/f_opcimp.h"
#include "printing/gesiimg/tests/ventanasfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace gesiimg {
namespace {

using qv::testing::ModalScript;
using testing::imagenes;
using testing::textos;

// Positions are read through Control, in twips, whereas Qt's own geometry is in pixels; the
// dragging test relies on 15 twips a pixel.
class PreviewTest : public testing::VentanasTest
{
protected:
    static qint32 left(QWidget *w) { return qv::ui::Control(w).left(); }
    static qint32 top(QWidget *w) { return qv::ui::Control(w).top(); }
};

// Records the keys that reach a widget past the window's own look at them.
class Teclas : public QObject
{
public:
    // Codes of the key presses seen, in order; tests clear it between steps.
    QList<int> teclas;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only presses are noted, so one key click adds one entry and its release none.
        if (e->type() == QEvent::KeyPress)
            teclas << static_cast<QKeyEvent *>(e)->key();
        // False lets the event go on to the widget, so watching does not change what the control
        // does.
        return false;
    }
};

// The states are compared as a string of six digits, one a button, 1 for enabled: first, previous,
// next, last, draft print, page list. These are not plain array positions, as the page list is
// cmdPaginacion[6].
TEST_F(PreviewTest, NavigationIsEnabledByThePagesPositionForOneAndForFivePages)
{
    {
        // The block ends this window's life before the five-page one is opened.
        auto frm = abrir(fichero(1));
        EXPECT_EQ(frm->lngPaginaMostrada(), 1);
        EXPECT_TRUE(frm->booPaginaCargada());
        // First, previous, next, last, draft print, page list.
        EXPECT_EQ(habilitados(*frm), u"000011");
        EXPECT_EQ(frm->txtPagina->text(), u"1 / 1");
        EXPECT_TRUE(frm->txtPagina->isEnabled());
        EXPECT_TRUE(frm->cmd[0]->isEnabled() && frm->cmd[1]->isEnabled());
        // The sheet label reads 2 on page 1 of 1: it shows the sheet number stored with the page,
        // not the page's position in the file.
        EXPECT_EQ(frm->lblNumHoja->text(), u"2");
        EXPECT_EQ(frm->lblDescripcionHoja->text(), u"Hoja del contribuyente");
        EXPECT_EQ(frm->picPagina->picture().name(), u"D02.SVG");
    }
    auto frm = abrir(fichero(5));
    struct Caso
    {
        int boton; // -1: as opened
        qint32 pagina;
        const char16_t *habilitados;
    };
    // The rows run on one window, so each starts from the page the row before it left: 1, next 2,
    // next 3, last 5, previous 4, first 1. The final row clicks the previous button while it is
    // disabled, and a disabled button ignores click(), so page 1 stays.
    const Caso casos[] = {
        {-1, 1, u"001111"}, {2, 2, u"111111"}, {2, 3, u"111111"}, {3, 5, u"110011"},
        {1, 4, u"111111"},  {0, 1, u"001111"}, {1, 1, u"001111"},
    };
    for (const Caso &c : casos) {
        // The first row presses nothing and checks the window as opened.
        if (c.boton >= 0)
            frm->cmdPaginacion[c.boton]->click();
        EXPECT_EQ(frm->lngPaginaMostrada(), c.pagina) << c.boton;
        EXPECT_EQ(habilitados(*frm), QString::fromUtf16(c.habilitados)) << c.pagina;
        EXPECT_EQ(frm->txtPagina->text(), QStringLiteral("%1 / 5").arg(c.pagina));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
}

TEST_F(PreviewTest, ThePageBoxJumpsToAPageOfTheFileAndShowsItsNumberAgainOnLeaving)
{
    auto frm = abrir(fichero(5));
    // Sets the text and presses Return, since setting the text alone is not an order to jump.
    const auto intro = [&](const QString &texto) {
        frm->txtPagina->setText(texto);
        QTest::keyClick(frm->txtPagina, Qt::Key_Return);
    };
    intro(QStringLiteral("4"));
    EXPECT_EQ(frm->lngPaginaMostrada(), 4);
    EXPECT_EQ(frm->txtPagina->text(), u"4 / 5");
    // Below the range, above it, no number, nothing, and a number too large for a qint32. Page 4
    // stays in each case, without a box, and the typed text is left for the user to correct.
    for (const char *nada : {"0", "9", "palabra", "", "4.6e9"}) {
        intro(QString::fromLatin1(nada));
        EXPECT_EQ(frm->lngPaginaMostrada(), 4) << nada;
        EXPECT_EQ(frm->txtPagina->text(), QString::fromLatin1(nada)) << nada;
    }
    // The leading blank is skipped and reading stops at the comma, so " 2,9" means page 2 and is
    // not rounded to 3.
    intro(QStringLiteral(" 2,9"));
    EXPECT_EQ(frm->lngPaginaMostrada(), 2) << "the number at the start";
    frm->txtPagina->setText(QStringLiteral("palabra"));
    // The event is sent straight to the box, so the result does not depend on where the offscreen
    // platform puts the focus.
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(frm->txtPagina, &sale);
    EXPECT_EQ(frm->txtPagina->text(), u"2 / 5");
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
}

// Page Up and Page Down act as the previous and next buttons, when these are
// enabled, and never reach the control with the focus; with Shift, Ctrl or
// Alt they are the control's.
TEST_F(PreviewTest, PageUpAndPageDownTurnPagesAndAreConsumed)
{
    // Three pages allow both ends to be reached. The filter sits on the page box, the control that
    // is sent the keys.
    auto frm = abrir(fichero(3));
    Teclas teclas;
    frm->txtPagina->installEventFilter(&teclas);
    struct Caso
    {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        qint32 pagina;
        bool llega;
    };
    // The page carries over from row to row. The third Page Down finds page 3 with the next button
    // disabled: the page stays but the key is still consumed, as is the second Page Up on page 1.
    // The last four rows leave page 1 alone and let the key through.
    const Caso casos[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 2, false},   {Qt::Key_PageDown, Qt::NoModifier, 3, false},
        {Qt::Key_PageDown, Qt::NoModifier, 3, false},   {Qt::Key_PageUp, Qt::NoModifier, 2, false},
        {Qt::Key_PageUp, Qt::NoModifier, 1, false},     {Qt::Key_PageUp, Qt::NoModifier, 1, false},
        {Qt::Key_PageDown, Qt::ShiftModifier, 1, true}, {Qt::Key_PageDown, Qt::ControlModifier, 1, true},
        {Qt::Key_PageUp, Qt::AltModifier, 1, true},     {Qt::Key_Down, Qt::NoModifier, 1, true},
    };
    for (const Caso &c : casos) {
        // Cleared before each key, so the list tells only whether this one arrived.
        teclas.teclas.clear();
        QTest::keyClick(frm->txtPagina, c.tecla, c.modificadores);
        EXPECT_EQ(frm->lngPaginaMostrada(), c.pagina) << c.tecla << " " << c.modificadores;
        EXPECT_EQ(!teclas.teclas.isEmpty(), c.llega) << c.tecla << " " << c.modificadores;
    }
}

// The arrows are named for the way the view travels, so the page itself moves the opposite way:
// the left arrow adds to its left position and the lower one takes from its top.
TEST_F(PreviewTest, TheMovePadMovesThePageBy1500TwipsAndCentresIt)
{
    auto frm = abrir(fichero(1));
    QWidget *pagina = frm->picPagina;
    const qint32 ancho = qv::ui::Control(pagina).width();
    // Half of the free width, never negative: a background of 10000 twips and a page of 8000 give
    // 1000, while a background of 6000 gives 0. It is worked out at each call because the window
    // is resized later on.
    const auto centro = [&] { return qMax(0, qRound((qv::ui::Control(frm->picFondo).width() - ancho) / 2.0)); };
    EXPECT_EQ(left(pagina), centro());
    EXPECT_EQ(top(pagina), 300);
    const qint32 x0 = left(pagina);
    struct Caso
    {
        int flecha; // IZ, AR, DE, AB, CE
        qint32 dx, dy;
    };
    // The offsets are totals from the opening position, not steps. Left twice gives 1500 and 3000,
    // right brings it back to 1500, up adds 1500 to the top, and down twice takes it to 0 and then
    // -1500.
    const Caso casos[] = {{0, 1500, 0}, {0, 3000, 0}, {2, 1500, 0}, {1, 1500, 1500}, {3, 1500, 0}, {3, 1500, -1500}};
    for (const Caso &c : casos) {
        QTest::mouseClick(frm->imgMover[c.flecha], Qt::LeftButton);
        EXPECT_EQ(left(pagina), x0 + c.dx) << c.flecha;
        EXPECT_EQ(top(pagina), 300 + c.dy) << c.flecha;
    }
    // The blue twin is shown over the arrow, and only its own.
    QTest::mouseClick(frm->imgAzul[1], Qt::LeftButton);
    // The table left the top at 300 - 1500 = -1200, so one more step of 1500 from the upper twin
    // brings it back to 300.
    EXPECT_EQ(top(pagina), 300) << "the blue twin moves as its arrow";
    // Hovering over the right arrow has to show twin 2 and hide the twin of the upper arrow just
    // clicked.
    QTest::mouseMove(frm->imgMover[2]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frm->imgAzul[i]->isVisibleTo(frm.get()), i == 2) << i;
    QTest::mouseClick(frm->imgMover[4], Qt::LeftButton);
    // Centring sets the top to 10, not to the 300 the window opens with; only the horizontal
    // position is the same as on opening.
    EXPECT_EQ(top(pagina), 10);
    EXPECT_EQ(left(pagina), centro());
    // A page area narrower than the page puts it at the left edge.
    frm->resize(300, frm->height());
    // Lets the pending resize events run, so that the background has its new width when it is
    // read.
    QTest::qWait(10);
    // Without this the check for a zero left edge could pass or fail for a reason other than the
    // narrow area.
    ASSERT_LT(qv::ui::Control(frm->picFondo).width(), ancho);
    QTest::mouseClick(frm->imgMover[4], Qt::LeftButton);
    EXPECT_EQ(left(pagina), 0);
    EXPECT_EQ(frm->imgMover[0]->toolTip(), u"Mover la página");
    EXPECT_EQ(frm->imgMover[4]->toolTip(), u"Centrar la página");
}

// The picture follows the mouse one to one while the left button is held.
TEST_F(PreviewTest, DraggingThePageWithTheLeftButtonMovesItWithTheMouse)
{
    auto frm = abrir(fichero(1));
    QWidget *pagina = frm->picPagina;
    const qint32 x0 = left(pagina), y0 = top(pagina);
    // The point is relative to the picture, and its global position is worked out when the event
    // is sent. As the picture moves under the mouse, equal local points before and after a move
    // are different places on the screen.
    const auto raton = [&](QEvent::Type tipo, QPoint en, Qt::MouseButton boton, Qt::MouseButtons botones) {
        QMouseEvent e(tipo, en, pagina->mapToGlobal(en), boton, botones, Qt::NoModifier);
        QApplication::sendEvent(pagina, &e);
    };
    raton(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbCustom) << "the grabbing hand";
    // Positions are inside the picture, which has moved with the mouse.
    raton(QEvent::MouseMove, {130, 80}, Qt::NoButton, Qt::LeftButton);
    // From the grip at (100, 100) to (130, 80) is 30 pixels right and 20 up, which is +450 and
    // -300 twips.
    EXPECT_EQ(left(pagina), x0 + 30 * 15);
    EXPECT_EQ(top(pagina), y0 - 20 * 15);
    raton(QEvent::MouseMove, {90, 100}, Qt::NoButton, Qt::LeftButton);
    // Local x 90 is 10 pixels left of the grip, measured on a picture already moved by 30, so 20
    // pixels remain. Local y 100 is the grip's own height, so the vertical position does not
    // change.
    EXPECT_EQ(left(pagina), x0 + 20 * 15);
    EXPECT_EQ(top(pagina), y0 - 20 * 15);
    raton(QEvent::MouseButtonRelease, {90, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
    // Without the left button nothing moves.
    raton(QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
    raton(QEvent::MouseMove, {200, 200}, Qt::NoButton, Qt::RightButton);
    // The move was 100 pixels, so any dragging with the right button would show clearly.
    EXPECT_EQ(left(pagina), x0 + 20 * 15);
}

TEST_F(PreviewTest, ThePageListJumpsToThePageChosenFromThePageShown)
{
    // Two steps forward put page 3 on show, so that the list's preselected row differs from the
    // row it would have by default.
    auto frm = abrir(fichero(5));
    frm->cmdPaginacion[2]->click();
    frm->cmdPaginacion[2]->click();
    // The list is modal and holds up the click that opens it, so the answer is registered first
    // and runs while that click is still waiting.
    ModalScript guion;
    qint32 preseleccionada = 0;
    guion.answer(QStringLiteral("F_LISTA_PAGINAS"), [&](QWidget *w) {
        auto lista = static_cast<F_LISTA_PAGINAS *>(w);
        // Rows count from 0 and pages from 1. With nothing selected the index is -1, so the result
        // would be 0, which is no page.
        preseleccionada = lista->lvPaginas->indexOfTopLevelItem(lista->lvPaginas->selectedItems().value(0)) + 1;
        // The old selection is removed first, leaving row 4, which is page 5, as the only choice
        // when the button is pressed.
        lista->lvPaginas->clearSelection();
        lista->lvPaginas->topLevelItem(4)->setSelected(true);
        lista->cmd[0]->click();
    });
    frm->cmdPaginacion[6]->click();
    EXPECT_EQ(guion.answered(), QStringList{"F_LISTA_PAGINAS"});
    EXPECT_EQ(preseleccionada, 3);
    EXPECT_EQ(frm->lngPaginaMostrada(), 5);
}

// Two different failures: a file that can be read but holds no page, and a file that is not there.
// The page box stays enabled in the first and is disabled in the second.
TEST_F(PreviewTest, AFileWithoutPagesOrWithoutIndexLeavesOnlyTheClosingButtonsAndThePageList)
{
    // A DOC line alone makes a readable print file with zero pages.
    const QString vacio = folder.write(QStringLiteral("vacio.txt"), "DOC: CODIGO_APLICACION='VA06'\r\n");
    {
        auto frm = abrir(vacio);
        EXPECT_EQ(boxes.prompts(), QStringList{"No se puede cargar la página 1."});
        EXPECT_EQ(habilitados(*frm), u"000001");
        EXPECT_TRUE(frm->txtPagina->isEnabled());
        EXPECT_TRUE(frm->cmd[0]->isEnabled() && frm->cmd[1]->isEnabled());
    }
    // The first window's notice is dropped, so it does not mix with what the missing file
    // produces.
    boxes.clear();
    auto frm = abrir(folder.file(QStringLiteral("falta.txt")));
    EXPECT_EQ(habilitados(*frm), u"000001");
    EXPECT_FALSE(frm->txtPagina->isEnabled());
    // A script without answers serves as a detector: a modal window opened by either click would
    // be listed as answered or unanswered, so both lists empty means that none came up.
    ModalScript guion;
    frm->cmdPaginacion[6]->click();
    frm->cmdPaginacion[4]->click();
    EXPECT_TRUE(guion.answered().isEmpty() && guion.unanswered().isEmpty()) << "no list, no draft print";
    frm->cmd[1]->click();
    EXPECT_FALSE(frm->booActivo);
}

// A page whose image is missing shows its notice; the draft print does
// nothing then.
TEST_F(PreviewTest, ADraftPrintOfAPageThatFailedToLoadDoesNothing)
{
    // The page record itself is well formed; only its image cannot be found. NUM_CAMPOS is 0, as
    // no CAM line follows.
    const QString roto =
        folder.write(QStringLiteral("roto.txt"), "DOC: CODIGO_APLICACION='VA06'\r\n"
                                                 "PAG: COD_PAGINA='X' PREIMPRESO_WMF='FALTA.SVG' NUM_HOJA='9' "
                                                 "DESCRIPCION='Rota' NUM_CAMPOS='0' ORIENTACION='V' ESPECIAL=''\r\n");
    auto frm = abrir(roto);
    EXPECT_FALSE(frm->booPaginaCargada());
    EXPECT_GE(boxes.count(), 1);
    // The draft print button stays enabled here, so it is the click's own check of the loaded page
    // that has to stop the print.
    EXPECT_EQ(habilitados(*frm), u"000011");
    ModalScript guion;
    frm->cmdPaginacion[4]->click();
    EXPECT_TRUE(guion.answered().isEmpty() && guion.unanswered().isEmpty());
    EXPECT_TRUE(sistema->jobs().isEmpty());
}

// Closing during the load has to be refused, since the loading code is still using the window; the
// same close is accepted once the load is over.
TEST_F(PreviewTest, TheWindowIsNotUnloadedWhileAPageLoads)
{
    const QString vacio = folder.write(QStringLiteral("vacio.txt"), "DOC: CODIGO_APLICACION='VA06'\r\n");
    // The window is built by hand because the box hook must be in place before show(), which
    // starts the load.
    F_PREVIEW frm;
    frm.objPI = pi.get();
    frm.strFichero = vacio;
    // Starts false, so the test also fails if the box never appears and the hook never runs.
    bool booActivoAlCerrar = false;
    // The box of the page that cannot be shown comes while the page loads.
    boxes.whileShown([&](const qv::MessageBoxRequest &) {
        frm.close();
        booActivoAlCerrar = frm.booActivo && frm.isVisible();
    });
    frm.show();
    // Loading goes on through the event loop, so the test waits up to five seconds for it to
    // finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.booActivado(); }, 5000));
    // The hook holds references to local variables and would close the window at any later box, so
    // it is removed before the final close.
    boxes.whileShown({});
    EXPECT_TRUE(booActivoAlCerrar);
    frm.close();
    EXPECT_FALSE(frm.booActivo);
}

// Through the processor: the buttons each kind offers, the result of each
// way of closing, the reference trimmed and upper-cased, the language
// argument without effect.
TEST_F(PreviewTest, TheProcessorsPreviewsOfferTheButtonsOfTheirKindAndTellHowTheWindowClosed)
{
    // The previews read a print file, so a page is printed in file mode and the document finished
    // before any of them is opened.
    auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
    modo->ImprimirPagina(*testing::valores({{1, "UNO"}, {2, "1"}}), QStringLiteral("D02"), QString(), false,
                         qv::Collection());
    modo->FinalizarDocumento();
    // The first button, the second button, and the cross of the window's frame.
    enum Cierre { Primero, Segundo, Aspa };
    struct Caso
    {
        qint32 tipo;
        const char *idioma;
        Cierre cierre;
        bool resultado;
        const char16_t *primero; // nullptr: hidden
        const char16_t *segundo;
        bool borrador;
    };
    // The result is true only when the first button closes the window; the second button and the
    // cross both give false. The rows with "C" and "E" expect the same captions, which shows that
    // the language changes nothing. The draft kind hides its first button.
    const Caso casos[] = {
        {0, "C", Primero, true, u"&Imprimir", u"&Cerrar", true},
        {0, "E", Aspa, false, u"&Imprimir", u"&Cerrar", true},
        {1, "C", Segundo, false, nullptr, u"&Cerrar", true},
        {2, "C", Primero, true, u"&Obtener declaración", u"&Cancelar", false},
        {2, "E", Segundo, false, u"&Obtener declaración", u"&Cancelar", false},
        {2, "C", Aspa, false, u"&Obtener declaración", u"&Cancelar", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.tipo).arg(QString::fromLatin1(c.idioma)).arg(c.cierre));
        QString primero, segundo, referencia;
        bool primeroVisible = false, borradorVisible = false;
        int vistas = 0;
        // Each preview call blocks until its window closes, so the window is examined and closed
        // from a timer that runs inside the preview's own event loop.
        QTimer mirar;
        mirar.setInterval(5);
        QObject::connect(&mirar, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto frm = qobject_cast<F_PREVIEW *>(w);
                // Passes over other windows, one that has not finished loading, and one already
                // closed but not yet destroyed. Without the last condition a late tick could count
                // the same window twice.
                if (!frm || !frm->booActivado() || !frm->booActivo)
                    continue;
                ++vistas;
                // Copied out here because the window is gone by the time the call returns and the
                // checks run.
                primero = frm->cmd[0]->text();
                primeroVisible = frm->cmd[0]->isVisibleTo(frm);
                segundo = frm->cmd[1]->text();
                borradorVisible = frm->cmdPaginacion[4]->isVisibleTo(frm);
                referencia = frm->strReferencia;
                EXPECT_TRUE(frm->isMaximized());
                if (c.cierre == Aspa)
                    frm->close();
                else
                    frm->cmd[c.cierre == Primero ? 0 : 1]->click();
            }
        });
        mirar.start();
        // Begins as the opposite of the expected result, so a call that leaves the argument alone
        // cannot pass.
        bool booImpresion = !c.resultado;
        const QString idioma = QString::fromLatin1(c.idioma);
        switch (c.tipo) {
        case 0: modo->Preview_ModoLibre(idioma, QString(), booImpresion); break;
        case 1:
            modo->Preview_ModoBorrador(QStringLiteral(" ref-1 "), idioma, QString());
            // The draft preview has no result argument, so the variable is set by hand to satisfy
            // the common check below.
            booImpresion = false;
            break;
        default: modo->Preview_ModoDeclaracion(QStringLiteral(" ref-1 "), idioma, QString(), booImpresion); break;
        }
        mirar.stop();
        // Exactly one window was seen and closed; 0 would mean that the call returned without
        // showing any.
        EXPECT_EQ(vistas, 1);
        EXPECT_EQ(booImpresion, c.resultado);
        EXPECT_EQ(primeroVisible, c.primero != nullptr);
        if (c.primero) {
            EXPECT_EQ(primero, QString::fromUtf16(c.primero));
        }
        EXPECT_EQ(segundo, QString::fromUtf16(c.segundo));
        EXPECT_EQ(borradorVisible, c.borrador);
        // The free preview takes no reference and leaves it empty; for the others " ref-1 " has
        // become "REF-1".
        EXPECT_EQ(referencia, c.tipo == 0 ? QString() : QStringLiteral("REF-1"));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
    modo->DestruirCarpetasTemporales();
}

// Three ways to have nothing to preview: a processor never started, one in print mode, and a print
// file deleted after it was finished. In all three the argument, set to true beforehand, must come
// back false.
TEST_F(PreviewTest, APreviewNeedsAPrintFileWrittenInFileMode)
{
    bool booImpresion = true;
    // A processor that was not started refuses without a box, unlike the two cases below.
    ClsProcesadorImpresion sinIniciar;
    sinIniciar.Preview_ModoLibre(QStringLiteral("C"), QString(), booImpresion);
    EXPECT_FALSE(booImpresion);
    EXPECT_EQ(boxes.count(), 0);

    // A processor that prints to a device writes no print file, as its empty file name shows.
    auto impresora = pi->objProcesadorImpresion_ModoImpresion(QStringLiteral("Impresora de pruebas"));
    booImpresion = true;
    impresora->Preview_ModoDeclaracion(QStringLiteral("R"), QStringLiteral("C"), QString(), booImpresion);
    EXPECT_FALSE(booImpresion);
    EXPECT_EQ(boxes.prompts(), QStringList{"La función de previsualización solo está disponible en modo FICHERO"});
    EXPECT_TRUE(impresora->strFicheroDOC().isEmpty());

    boxes.clear();
    auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
    modo->ImprimirPagina(*testing::valores({{1, "UNO"}, {2, "1"}}), QStringLiteral("D02"), QString(), false,
                         qv::Collection());
    // The document is finished properly before its file is deleted, so the refusal comes from the
    // file's absence and not from an unfinished document.
    modo->FinalizarDocumento();
    ASSERT_TRUE(QFile::remove(modo->strFicheroDOC()));
    booImpresion = true;
    modo->Preview_ModoLibre(QStringLiteral("C"), QString(), booImpresion);
    EXPECT_FALSE(booImpresion);
    EXPECT_EQ(boxes.prompts(), QStringList{"Antes de previsualizar debe realizar la impresión a fichero."});
    modo->DestruirCarpetasTemporales();
}

// What a draft print puts on paper by kind: in the draft kind the value
// equal to the reference (apart from blanks and case) reads as the text of
// "BORRADOR" and the page carries the invalid-copy mark; in the free kind
// values print as stored and unmarked. The print file is never changed.
TEST_F(PreviewTest, ADraftPrintMarksAndReplacesTheReferenceOnlyInTheDraftKind)
{
    const QString fichero2 = fichero(2);
    // The bytes before both draft prints, compared at the end to show that the replacement happens
    // only on the way to the printer.
    const QByteArray antes = qv::testing::readFile(fichero2);
    struct Caso
    {
        qint32 tipo;
        const char *referencia;
        bool marca;
        QStringList textos;
        QStringList imagenes;
    };
    // Three copies of the mark at fixed places, in the order they are drawn.
    const QStringList marcas{"BORRADOR.BMP@0,0", "BORRADOR.BMP@4000,2000", "BORRADOR.BMP@4000,7000"};
    // Both rows print page 2 of the same file, so the differences come from the kind, the
    // reference and the mark alone. "HOJA-2" becomes "BORRADOR" at the same position, while
    // "12,5", which does not equal the reference, prints as stored.
    const Caso casos[] = {
        {0, "", false, {"HOJA-2@1000,1200", "12,5@9000,1200"}, {"D02.SVG@0,0"}},
        {1,
         "HOJA-2",
         true,
         {"Ejemplar no válido para su presentación.@0,0", "BORRADOR@1000,1200", "12,5@9000,1200",
          "Ejemplar no válido para su presentación@0,0"},
         QStringList{"D02.SVG@0,0"} + marcas},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto frm = abrir(fichero2, c.tipo, QString::fromLatin1(c.referencia), c.marca);
        // Page 2 is the one whose value is "HOJA-2"; page 1 would give the second row nothing to
        // replace.
        frm->cmdPaginacion[2]->click();
        ModalScript guion;
        // Accepts the options as the window offers them, which must give one job of the page on
        // show.
        guion.answer(QStringLiteral("F_OPCIMP"), ModalScript::click("cmd", 0));
        // The recording printer keeps the jobs of earlier rows, so the new one is found by the
        // growth of the list.
        const qsizetype trabajos = sistema->jobs().size();
        frm->cmdPaginacion[4]->click();
        EXPECT_EQ(guion.answered(), QStringList{"F_OPCIMP"});
        ASSERT_EQ(sistema->jobs().size(), trabajos + 1);
        const auto &trabajo = sistema->jobs().last();
        EXPECT_TRUE(trabajo.finished);
        EXPECT_EQ(trabajo.deviceName, u"Impresora de pruebas");
        ASSERT_EQ(trabajo.pages.size(), 1);
        EXPECT_EQ(textos(trabajo.pages[0]), c.textos);
        EXPECT_EQ(imagenes(trabajo.pages[0]), c.imagenes);
        // The first picture is the page's image and the rest are marks. Drawn with And, the white
        // of a mark leaves what is under it visible; a plain copy would cover the values.
        for (const auto &p : trabajo.pages[0].pictures.mid(1))
            EXPECT_EQ(p.op, qv::printer::RasterOp::And);
        // The controls are given back their states.
        EXPECT_EQ(habilitados(*frm), u"110011");
        EXPECT_TRUE(frm->txtPagina->isEnabled());
    }
    EXPECT_EQ(qv::testing::readFile(fichero2), antes);
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
}

// The return kind offers no draft print: its button is hidden, and Page
// Down still turns the page.
TEST_F(PreviewTest, TheReturnKindOffersNoDraftPrint)
{
    // The key is sent to the window itself here, not to the page box, so turning pages does not
    // depend on a focused control.
    auto frm = abrir(fichero(2), 2, QStringLiteral("HOJA-1"), true);
    EXPECT_FALSE(frm->cmdPaginacion[4]->isVisibleTo(frm.get()));
    QTest::keyClick(frm.get(), Qt::Key_PageDown);
    EXPECT_EQ(frm->lngPaginaMostrada(), 2);
}

// Two copies of pages 2 and 3, printed by the process's printer into PDF
// files: four jobs, each a file of one page, in the order 2, 3, 2, 3, every
// page carrying the invalid-copy mark three times and the reference
// replaced on page 2.
TEST_F(PreviewTest, ACollatedDraftOfPages2And3PrintsOneJobPerPageToPdf)
{
    const QString pdf = folder.file(QStringLiteral("pdf"));
    // The variable tells the PDF printer its folder. Passing null then takes away the recording
    // printer, so that the process uses its own.
    qputenv(qv::printer::kPdfFolderVariable, QFile::encodeName(pdf));
    qv::printer::setPrintSystem(nullptr);
    // Clears the variable when the test is left, also when a failed ASSERT returns early, so that
    // later tests do not inherit the folder.
    struct Restaura
    {
        ~Restaura() { qunsetenv(qv::printer::kPdfFolderVariable); }
    } restaura;
    auto frm = abrir(fichero(5), 1, QStringLiteral("HOJA-2"), true);
    // The options window must come up with this printer chosen, which the answer checks before it
    // changes anything.
    frm->strImpresora = QStringLiteral("PDF");
    ModalScript guion;
    guion.answer(QStringLiteral("F_OPCIMP"), [](QWidget *w) {
        auto opciones = static_cast<F_OPCIMP *>(w);
        EXPECT_EQ(opciones->cboImpresoras->currentText(), u"PDF");
        opciones->txtCopias->setText(QStringLiteral("2"));
        // Option 2 is the page range; without it the text "2-3" would not decide what is printed.
        opciones->optOpciones[2]->click();
        opciones->txtRango->setText(QStringLiteral("2-3"));
        opciones->cmd[0]->click();
    });
    frm->cmdPaginacion[4]->click();
    EXPECT_EQ(guion.answered(), QStringList{"F_OPCIMP"});
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
    // Job numbers are padded with zeros, so the order by name is also the order of printing.
    QStringList trabajos = QDir(pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(trabajos, (QStringList{"job-0001.pdf", "job-0002.pdf", "job-0003.pdf", "job-0004.pdf"}));
    // Collated copies repeat the whole range; uncollated ones would give 2, 2, 3, 3.
    const int hojas[4] = {2, 3, 2, 3};
    for (int i = 0; i < 4; ++i) {
        const QString fichero = QDir(pdf).filePath(trabajos[i]);
        SCOPED_TRACE(trabajos[i].toStdString());
        EXPECT_EQ(qv::testing::info(fichero, QStringLiteral("Pages")), u"1");
        const auto paginas = qv::testing::wordsOf(fichero);
        ASSERT_EQ(paginas.size(), 1);
        // Page 3 holds "HOJA-3", which is not the reference, so it must come out unchanged
        // although it carries the mark.
        const QString valor = hojas[i] == 2 ? QStringLiteral("BORRADOR") : QStringLiteral("HOJA-3");
        const auto palabra = qv::testing::findWord(paginas[0], valor);
        ASSERT_TRUE(palabra) << valor.toStdString();
        // In points: 18 for the quarter-inch margin plus 1000 / 20 = 50 gives 68 for the left
        // edge. The bottom is 18 + 1371 / 20 = 86.55.
        EXPECT_NEAR(palabra->box.left(), 18 + 1000 / 20.0, 0.6);
        EXPECT_NEAR(palabra->box.bottom(), 18 + (1200 + 171) / 20.0, 1.0);
        // The replaced value must be absent, not merely printed over, as covered text could still
        // be read from the PDF.
        EXPECT_FALSE(qv::testing::findWord(paginas[0], QStringLiteral("HOJA-2")));
        EXPECT_TRUE(qv::testing::findWord(paginas[0], QStringLiteral("presentación.")));
        QList<qv::testing::ListedImage> marcas = qv::testing::imagesOf(fichero);
        // The pdfimages tool can list masks as entries of their own; only true images are counted,
        // so three marks give three.
        marcas.removeIf([](const auto &m) { return m.type != u"image"; });
        ASSERT_EQ(marcas.size(), 3) << qv::testing::outputOf("pdfimages", {"-list", fichero}).toStdString();
        for (const auto &m : marcas)
            EXPECT_TRUE(m.width == 209 && m.height == 137) << m.width << "x" << m.height;
    }
    // The print system is shared by the whole process, so a recording one is put back for the
    // tests that follow.
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>());
}

} // namespace
} // namespace gesiimg
