// The pick list as the screen manager shows it: codes and descriptions in
// the language of the call, sorted by code (numbers by value) or by
// description, the chosen code and description handed back, nothing on
// cancel, the caller's list left whole, and values that would break a row
// shown on one line.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "platform/ui/grid.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/f_lista.h"

namespace {

using gespan::F_LISTA;

// Builds the caller's list for a test. Each item holds its three texts under CODIGO, DES_CAS and
// DES_EUS, and is itself stored under "K_" plus its code, so code "10" is found again as K_10. The
// literals are read as UTF-8, which keeps accented descriptions whole.
gesbas::ListaCodigos lista(std::initializer_list<std::tuple<const char *, const char *, const char *>> items)
{
    gesbas::ListaCodigos l;
    for (const auto &[codigo, cas, eus] : items) {
        gesbas::ItemCodigo item;
        item.add(QString::fromUtf8(codigo), "CODIGO");
        item.add(QString::fromUtf8(cas), "DES_CAS");
        item.add(QString::fromUtf8(eus), "DES_EUS");
        l.add(item, QStringLiteral("K_") + QString::fromUtf8(codigo));
    }
    return l;
}

// The order given here is neither by code nor by description, so a test can tell an unsorted list
// from a sorted one. The code 10 is there to separate sorting by value (1, 2, 3, 7, 10) from
// sorting by text (1, 10, 2, 3, 7).
const gesbas::ListaCodigos kSiglas = lista({{"10", "CALLE", "KALEA"},
                                            {"2", "AVENIDA", "ETORBIDEA"},
                                            {"1", "PLAZA", "ENPARANTZA"},
                                            {"7", "PASEO", "PASEALEKUA"},
                                            {"3", "BARRIO", "AUZOA"}});

struct Lista : ::testing::Test
{
    qv::testing::MessageBoxRecorder boxes;
    gespan::clsGestorPantallas pantallas;
    // Both start as "x", so that an answer emptied on cancel differs from one that was not
    // written.
    QString codigo = "x", descripcion = "x";

    // Shows the pick list and does what the user does once it is open.
    bool elegir(const gesbas::ListaCodigos &l, std::function<void(F_LISTA &)> usuario, const char *idioma = "C",
                const QString &titulo = QString(), bool ordenable = true, const QString &opcion1 = QString())
    {
        // The call below does not return until the list closes, so the user's part is queued first
        // and runs from the list's own event loop. The timer keeps its own copy of the function.
        QTimer::singleShot(0, [usuario] {
            auto w = qobject_cast<F_LISTA *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            usuario(*w);
            // A step that only reads the window leaves it open. Rejecting it here ends the modal
            // call, which then returns false.
            if (w->isVisible())
                w->reject();
        });
        return pantallas.booDesplegarListaDescripciones(l, idioma, codigo, descripcion, titulo, 0, 0, ordenable,
                                                        opcion1);
    }

    static QStringList columna(const F_LISTA &w, int c)
    {
        // Row 0 is read as data: the grid has no heading row among its rows.
        const qv::ui::Grid g{qv::ui::Control(w.grdLista)};
        QStringList out;
        for (int r = 0; r < g.rows(); ++r)
            out << g.textMatrix(r, c);
        return out;
    }
};

TEST_F(Lista, AcceptRightAfterLoadingGivesTheFirstRowInTheListsOrder)
{
    QStringList codigos, descripciones;
    QString titulo, aceptar;
    EXPECT_TRUE(elegir(kSiglas, [&](F_LISTA &w) {
        codigos = columna(w, 0);
        descripciones = columna(w, 1);
        titulo = w.windowTitle();
        aceptar = w.cmd[0]->text();
        // Return pressed in the grid accepts without a row being chosen first, so the answer shows
        // which row is selected on opening.
        QTest::keyClick(w.grdLista, Qt::Key_Return);
    }));
    EXPECT_EQ(codigos, (QStringList{"10", "2", "1", "7", "3"}));
    EXPECT_EQ(descripciones, (QStringList{"CALLE", "AVENIDA", "PLAZA", "PASEO", "BARRIO"}));
    // No title was passed, so this is the default one. It starts with a blank, as a given title
    // does too: "Siglas" shows as " Siglas".
    EXPECT_EQ(titulo, " Rorozozi Dalm Korrseta");
    EXPECT_EQ(aceptar, "&Aceptar");
    EXPECT_EQ(codigo, "10");
    EXPECT_EQ(descripcion, "CALLE");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Lista, AClickOnARowThenAcceptGivesThatRowAndCancelGivesNothing)
{
    EXPECT_TRUE(elegir(kSiglas, [&](F_LISTA &w) {
        w.show();
        // Row 3, counted from 0, is the fourth item of kSiglas: code 7, PASEO. The click falls on
        // the description, yet the code of the row has to come back too.
        const QRect celda = w.grdLista->visualItemRect(w.grdLista->item(3, 1));
        QTest::mouseClick(w.grdLista->viewport(), Qt::LeftButton, {}, celda.center());
        // The whole row is selected.
        EXPECT_EQ(w.grdLista->selectedItems().size(), 2);
        w.cmd[0]->click();
    }));
    EXPECT_EQ(codigo, "7");
    EXPECT_EQ(descripcion, "PASEO");

    // The answer still holds 7 and PASEO from the accepted call, so the empty texts show that
    // cancelling clears it.
    EXPECT_FALSE(elegir(kSiglas, [](F_LISTA &w) { w.cmd[1]->click(); }));
    EXPECT_EQ(codigo, "");
    EXPECT_EQ(descripcion, "");
    // The last cancel left the code empty. Without setting it again, the next check would pass
    // even if closing the window wrote nothing.
    codigo = "x";
    EXPECT_FALSE(elegir(kSiglas, [](F_LISTA &w) { w.close(); }));
    EXPECT_EQ(codigo, "");
    codigo = "x";
    EXPECT_FALSE(elegir(kSiglas, [](F_LISTA &w) { QTest::keyClick(w.grdLista, Qt::Key_Escape); }));
    EXPECT_EQ(codigo, "");
    // A double click accepts.
    EXPECT_TRUE(elegir(kSiglas, [](F_LISTA &w) {
        w.show();
        const QPoint celda = w.grdLista->visualItemRect(w.grdLista->item(4, 0)).center();
        // A plain press and release come before the double click, the order in which a real mouse
        // delivers them.
        QTest::mousePress(w.grdLista->viewport(), Qt::LeftButton, {}, celda);
        QTest::mouseRelease(w.grdLista->viewport(), Qt::LeftButton, {}, celda);
        QTest::mouseDClick(w.grdLista->viewport(), Qt::LeftButton, {}, celda);
    }));
    EXPECT_EQ(codigo, "3");
}

TEST_F(Lista, SortsByCodeAsNumbersAndByDescriptionAndSelectsTheFirstRow)
{
    QStringList porCodigo, porDescripcion, otraVez;
    EXPECT_TRUE(elegir(kSiglas, [&](F_LISTA &w) {
        w.opt[1]->click();
        porDescripcion = columna(w, 1);
        // A second click on the option already chosen must keep the order, not reverse it.
        w.opt[1]->click();
        otraVez = columna(w, 1);
        // Sorting by code comes last and no row is clicked after it, so accepting must give the
        // new first row, code 1, and not the row that was first before.
        w.opt[0]->click();
        porCodigo = columna(w, 0);
        w.cmd[0]->click();
    }));
    EXPECT_EQ(porDescripcion, (QStringList{"AVENIDA", "BARRIO", "CALLE", "PASEO", "PLAZA"}));
    EXPECT_EQ(otraVez, porDescripcion);
    EXPECT_EQ(porCodigo, (QStringList{"1", "2", "3", "7", "10"}));
    EXPECT_EQ(codigo, "1");
    EXPECT_EQ(descripcion, "PLAZA");
}

TEST_F(Lista, TheLanguageChoosesTextsAndCaptionsAndBlankOptionsKeepTheirDefaults)
{
    QStringList textos;
    elegir(
        kSiglas,
        [&](F_LISTA &w) {
            // The sort option's caption was passed as three blanks. That counts as no caption, so
            // the Basque default stays.
            textos << w.cmd[0]->text() << w.cmd[1]->text() << w.opt[0]->text() << w.opt[1]->text()
                   << w.grdLista->item(0, 1)->text() << w.windowTitle();
        },
        "E", "Siglas", true, "   ");
    EXPECT_EQ(textos, (QStringList{"&Onartu", "&Utzi", "Ordenatu kodearen arabera", "Ordenatu deskripzioaren arabera",
                                   "KALEA", " Siglas"}));
    textos.clear();
    elegir(
        kSiglas,
        [&](F_LISTA &w) {
            // A lower case "e" is not taken as Basque: the texts come out in Spanish. The caption
            // given for the first option is set even though the options are hidden.
            textos << w.cmd[0]->text() << w.opt[0]->text() << w.grdLista->item(0, 1)->text();
            // isVisibleTo asks whether the option would show along with its window, so the answer
            // concerns the option's own state and not the window's.
            EXPECT_TRUE(w.opt[0]->isVisibleTo(&w) == false);
        },
        "e", "", false, "Por número");
    EXPECT_EQ(textos, (QStringList{"&Aceptar", "Por número", "CALLE"}));
}

TEST_F(Lista, AnEmptyListShowsOneBlankRowAndOnlyCancelWorks)
{
    bool aceptarActivo = true, gridActivo = true;
    int filas = 0;
    EXPECT_FALSE(elegir(lista({}), [&](F_LISTA &w) {
        aceptarActivo = w.cmd[0]->isEnabled();
        gridActivo = w.grdLista->isEnabled();
        filas = w.grdLista->rowCount();
        // With the accept button disabled, Return must not close the window. The helper then
        // rejects it, which gives the false result and the empty code.
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
    }));
    EXPECT_FALSE(aceptarActivo);
    EXPECT_FALSE(gridActivo);
    // The one row is a blank filler, so a row count of 1 does not mean that the list has an item.
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(codigo, "");
}

TEST_F(Lista, TheCallersListStaysWholeAndLineBreaksShowAsBlanks)
{
    // The first text has a tab and the second a carriage return with a line feed, characters that
    // could split a cell or a row. The tags check that markup is shown as typed.
    const gesbas::ListaCodigos propia = lista({{"2", "UNO\tDOS", "x"}, {"1", "<b>TRES</b>\r\nCUATRO", "y"}});
    QStringList descripciones;
    EXPECT_TRUE(elegir(propia, [&](F_LISTA &w) {
        descripciones = columna(w, 1);
        w.cmd[0]->click();
    }));
    EXPECT_EQ(descripciones, (QStringList{"UNO DOS", "<b>TRES</b> CUATRO"}));
    // The description handed back is the text as shown, with a blank for the tab. The pair of line
    // break characters in the other item becomes a single blank.
    EXPECT_EQ(descripcion, "UNO DOS");
    ASSERT_EQ(propia.count(), 2);
    EXPECT_EQ(propia.item("K_1").item("DES_CAS"), "<b>TRES</b>\r\nCUATRO");
    // A description wider than the column widens it.
    const gesbas::ListaCodigos larga = lista({{"1", "UNA DESCRIPCIÓN MUY LARGA QUE NO CABE EN LA COLUMNA", ""}});
    int ancho = 0;
    elegir(larga, [&](F_LISTA &w) { ancho = qv::ui::Grid(qv::ui::Control(w.grdLista)).colWidth(1); });
    EXPECT_GT(ancho, 3500);
    // Short texts leave the column at 3500, so that width is a minimum which only a longer
    // description exceeds, and the widening does not carry over to the next list.
    elegir(kSiglas, [&](F_LISTA &w) { ancho = qv::ui::Grid(qv::ui::Control(w.grdLista)).colWidth(1); });
    EXPECT_EQ(ancho, 3500);
}

} // namespace
