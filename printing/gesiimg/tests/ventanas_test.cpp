// The page list and draft print options windows as their openers use them,
// the watermark pictures and the marks a development build prints, page
// image names of a print file looked up only in the image folder, and every
// window's texts shown whole in both languages.
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/testing/modalscript.h"
#include "platform/testing/printers.h"
#include "platform/testing/wholecontents.h"
#include "platform/ui/picturebox.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/f_imagenes.h"
#include "printing/gesiimg/f_lista_paginas.h"
#include "printing/gesiimg/f_opcimp.h"
#include "printing/gesiimg/ficheroimpresion.h"
#include "printing/gesiimg/tests/ventanasfixture.h"

namespace gesiimg {
namespace {

using qv::testing::ModalScript;
using testing::imagenes;
using testing::textos;

// Pages of a document: sheet number and description.
std::shared_ptr<ListaRegistrosImpresion> paginas(std::initializer_list<std::pair<const char *, const char *>> p)
{
    // Only the two properties the list window shows are filled in; the others stay as the builder
    // made them.
    auto lista = std::make_shared<ListaRegistrosImpresion>();
    for (const auto &[hoja, descripcion] : p) {
        RegistroImpresion pag = colCrearRegistroPAG();
        strPropiedadObjeto(pag, QStringLiteral("NUM_HOJA"), QString::fromUtf8(hoja));
        strPropiedadObjeto(pag, QStringLiteral("DESCRIPCION"), QString::fromUtf8(descripcion));
        lista->add(pag);
    }
    return lista;
}

// Row numbers and sheet numbers differ from the fourth row on (row 4 is sheet 7, row 5 is sheet
// 2), and row 2 is sheet "1A". A window that gave back the sheet instead of the row would
// therefore fail the tests that expect rows 2 and 7.
std::shared_ptr<ListaRegistrosImpresion> sietePaginas()
{
    return paginas({{"1", "Primera"},
                    {"1A", "Anexo"},
                    {"3", "Tercera"},
                    {"7", "Séptima"},
                    {"2", "Segunda"},
                    {"9", "Novena"},
                    {"10", "Décima"}});
}

// Reads one column from top to bottom in the order shown, without the blanks around each text.
QStringList columna(const QTreeWidget *lista, int c)
{
    QStringList textos;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        textos << lista->topLevelItem(i)->text(c).trimmed();
    return textos;
}

using VentanasTest = testing::VentanasTest;

// Each case opens a new window, checks what it selects by itself, does one action and checks the
// result. Choosing one page, 0 preselects the first row, and a number past the last row, such as 9
// of 7, selects none. Ticking several, no row is preselected. Accepting without a choice gives a
// message and keeps the window open; cancelling leaves the preselected number as it was.
TEST_F(VentanasTest, ThePageListChoosesOnePageOrTicksSeveral)
{
    enum Accion { Aceptar, Cancelar, Elegir2y4, Marcar7y2 };
    struct Caso
    {
        bool seleccion;
        bool conPaginas;
        qint32 preseleccionada;
        Accion accion;
        qint32 marcada; // the row selected when shown, 0 none
        bool aceptar;
        QString resultado; // the row chosen, or the rows ticked
        QString mensaje;
    };
    const Caso casos[] = {
        {false, true, 0, Aceptar, 1, true, "1", {}},
        {false, true, 5, Aceptar, 5, true, "5", {}},
        {false, true, 3, Elegir2y4, 3, true, "2", {}},
        {false, true, 9, Aceptar, 0, false, "0", "Seleccione una página de la lista."},
        {false, false, 0, Aceptar, 0, false, "0", "Seleccione una página de la lista."},
        {false, true, 2, Cancelar, 2, false, "2", {}},
        {true, true, 0, Marcar7y2, 0, true, "2,7", {}},
        {true, true, 0, Aceptar, 0, false, "", "Marque al menos una página de la lista."},
        {true, false, 0, Aceptar, 0, false, "", "Marque al menos una página de la lista."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.seleccion).arg(c.preseleccionada).arg(c.accion));
        // The recorder serves all the cases, so it is emptied for the exact comparison of messages
        // below.
        boxes.clear();
        F_LISTA_PAGINAS lista;
        lista.objGesMensajes = pi->objGesMensajes();
        // Without pages the window gets a null list, not an empty one, and must still open with no
        // rows.
        lista.colPaginas = c.conPaginas ? sietePaginas() : nullptr;
        lista.booModoSeleccion = c.seleccion;
        lista.lngPaginaSeleccionada = c.preseleccionada;
        // Everything the window needs is set before this call: the rows and the selection are
        // checked straight after it, with no other step between.
        lista.show();
        QTreeWidget *lv = lista.lvPaginas;
        const QList<QTreeWidgetItem *> elegidas = lv->selectedItems();
        EXPECT_EQ(elegidas.size(), c.marcada ? 1 : 0);
        if (c.marcada && !elegidas.isEmpty()) {
            // The cases count rows from 1 and the widget from 0, hence the 1 added.
            EXPECT_EQ(lv->indexOfTopLevelItem(elegidas[0]) + 1, c.marcada);
        }
        if (c.conPaginas) {
            // The first column is the position in the list, 1 to 7, whatever the sheet numbers
            // beside it.
            EXPECT_EQ(columna(lv, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
            EXPECT_EQ(columna(lv, 1), (QStringList{"1", "1A", "3", "7", "2", "9", "10"}));
            EXPECT_EQ(columna(lv, 2).value(3), u"Séptima");
        } else {
            EXPECT_EQ(lv->topLevelItemCount(), 0);
        }
        // Qt draws a check box only on an item that holds a check state, so valid data here means
        // the row can be ticked. The count is tested first because topLevelItem(0) is null in an
        // empty list.
        EXPECT_EQ(lv->topLevelItemCount() && lv->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid(),
                  c.seleccion && c.conPaginas);
        switch (c.accion) {
        case Elegir2y4:
            lv->clearSelection();
            // Row 4 is selected first and row 2 after it, and row 2 is the page expected. The case
            // then falls through to the accept button.
            lv->topLevelItem(3)->setSelected(true);
            lv->topLevelItem(1)->setSelected(true);
            [[fallthrough]];
        case Aceptar: lista.cmd[0]->click(); break;
        case Marcar7y2:
            // Ticked as 7 and then 2, but expected as "2,7": the result follows the rows, not the
            // order of ticking.
            lv->topLevelItem(6)->setCheckState(0, Qt::Checked);
            lv->topLevelItem(1)->setCheckState(0, Qt::Checked);
            lista.cmd[0]->click();
            break;
        case Cancelar: lista.cmd[1]->click(); break;
        }
        EXPECT_EQ(lista.booAceptar, c.aceptar);
        EXPECT_EQ(lista.isVisible(), !c.mensaje.isEmpty()) << "a missing choice keeps it open";
        EXPECT_EQ(boxes.prompts(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        // The mode decides where the result is: the ticked rows in colPaginasSeleccionadas, or the
        // one chosen row in lngPaginaSeleccionada, which is 0 when accepting found none selected.
        if (c.seleccion) {
            QStringList marcadas;
            for (const qint32 n : lista.colPaginasSeleccionadas)
                marcadas << QString::number(n);
            EXPECT_EQ(marcadas.join(u','), c.resultado);
        } else {
            EXPECT_EQ(QString::number(lista.lngPaginaSeleccionada), c.resultado);
        }
    }
}

TEST_F(VentanasTest, ThePageListTakesItsTextsFromTheMessagesOrTheAlternativeTitle)
{
    for (const char *idioma : {"C", "E"}) {
        // A separate processor for each language, so that the window's texts come from that
        // language's messages and not from those of the fixture's own processor.
        auto objPi = iniciar(QString::fromLatin1(idioma));
        const bool vasco = idioma[0] == 'E';
        F_LISTA_PAGINAS lista;
        lista.objGesMensajes = objPi->objGesMensajes();
        lista.colPaginas = sietePaginas();
        lista.show();
        EXPECT_EQ(lista.windowTitle(), vasco ? u"Dokumentuaren orriak" : u"Páginas del documento");
        const QTreeWidgetItem *cabecera = lista.lvPaginas->headerItem();
        EXPECT_EQ(cabecera->text(0), vasco ? u"Zk." : u"Pos.");
        EXPECT_EQ(cabecera->text(1), vasco ? u"Orria" : u"Hoja");
        EXPECT_EQ(cabecera->text(2), vasco ? u"Deskribapena" : u"Descripción");
        EXPECT_EQ(lista.cmd[0]->text(), vasco ? u"&Ados" : u"&Aceptar");
        // The width in pixels times 15 may differ from 800 by 15 at most: 53 pixels give 795 and
        // 54 give 810, both accepted, while 52 give 780 and fail.
        EXPECT_NEAR(lista.lvPaginas->header()->sectionSize(0) * 15, 800, 15);
        lista.close();
        F_LISTA_PAGINAS visor;
        visor.objGesMensajes = objPi->objGesMensajes();
        // The alternative title is the finished text, not a message code, so the caller looks it
        // up first. It replaces the usual title.
        visor.strTituloAlternativo = objPi->objGesMensajes()->strMensaje(QStringLiteral("SELECCIONAR_PAG"));
        visor.show();
        EXPECT_EQ(visor.windowTitle(), vasco ? u"Hautatu orri bat" : u"Seleccione una página");
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
}

class OpcionesTest : public testing::VentanasTest
{
protected:
    // Opens the options window as a caller does: bounds, current page and proposed printer first,
    // then show. Unless told otherwise the document has pages 1 to 10 and stands on page 3. No
    // page list is given, so a test that uses the list button adds it afterwards. The test owns
    // the window returned, already visible.
    std::unique_ptr<F_OPCIMP> opciones(qint32 p_lngMax = 10, qint32 p_lngActual = 3, qint32 p_lngMin = 1)
    {
        auto frm = std::make_unique<F_OPCIMP>();
        frm->objGestorMensajes = pi->objGesMensajes();
        frm->lngPaginaMin = p_lngMin;
        frm->lngPaginaMax = p_lngMax;
        frm->lngPaginaActual = p_lngActual;
        frm->strImpresora = QStringLiteral("Impresora de pruebas");
        frm->show();
        return frm;
    }
    // Joins the pages with a comma and a blank, the form in which the window itself writes picked
    // pages into the range box.
    static QString paginasDe(const F_OPCIMP &p_frm)
    {
        QStringList n;
        for (const qint32 p : p_frm.colPaginas)
            n << QString::number(p);
        return n.join(QStringLiteral(", "));
    }
};

// Pages 1 to 10, the text as typed.
TEST_F(OpcionesTest, RangesOfPagesGiveTheirPagesInTheOrderTypedOrKeepTheWindowOpen)
{
    // The expected text comes from the same messages the window uses, so the test holds whatever
    // its wording.
    const QString error = pi->objGesMensajes()->strMensaje(QStringLiteral("ERROR_RANGO_IMPRESION"));
    struct Caso
    {
        const char *rango;
        const char *paginas; // nullptr: refused
    };
    // Repeated pages are kept: "1, 5, 4-8" gives page 5 twice. Blanks around numbers and hyphens
    // do not count, and one comma at the end is allowed, but not one at the start or two together.
    // A range with equal ends is one page and a descending one is refused. One page out of bounds
    // refuses the whole text: "1-11" does not give pages 1 to 10.
    const Caso casos[] = {
        {"1, 5, 4-8", "1, 5, 4, 5, 6, 7, 8"},
        {"1,", "1"},
        {" 2 - 3 ", "2, 3"},
        {"10-10, 3", "10, 3"},
        {"2,6", "2, 6"},
        {"8-4", nullptr},
        {"4-", nullptr},
        {"-3", nullptr},
        {"4-6-8", nullptr},
        {"1,,3", nullptr},
        {",1", nullptr},
        {"0", nullptr},
        {"11", nullptr},
        {"1-11", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"dos", nullptr},
        {"1e12", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rango);
        boxes.clear();
        auto frm = opciones();
        // A click rather than setChecked, so that whatever the window ties to the click runs too;
        // after it the range box, its label and its button must be enabled.
        frm->optOpciones[2]->click();
        EXPECT_TRUE(frm->txtRango->isEnabled() && frm->lblRango->isEnabled() && frm->cmdRango->isEnabled());
        frm->txtRango->setText(QString::fromLatin1(c.rango));
        frm->cmd[0]->click();
        EXPECT_EQ(frm->booAceptar, c.paginas != nullptr);
        EXPECT_EQ(frm->isVisible(), c.paginas == nullptr);
        if (c.paginas) {
            EXPECT_EQ(paginasDe(*frm), QString::fromLatin1(c.paginas));
            // The copies box was not touched, so one copy is what the window proposes.
            EXPECT_EQ(frm->lngCopias, 1);
            EXPECT_EQ(frm->strImpresora, u"Impresora de pruebas");
            EXPECT_EQ(boxes.count(), 0);
        } else {
            // A refused range gives exactly one message, however many things are wrong in it.
            EXPECT_EQ(boxes.prompts(), QStringList{error});
            // Cancelled after it: nothing chosen.
            frm->cmd[1]->click();
            EXPECT_FALSE(frm->booAceptar);
            EXPECT_TRUE(frm->colPaginas.isEmpty());
            EXPECT_FALSE(frm->isVisible());
        }
    }
}

// A number of copies outside 1..99 is told and kept for correction; the
// number at the start of the text counts, rounded.
TEST_F(OpcionesTest, CopiesOutside1To99KeepTheWindowOpen)
{
    const QString error = pi->objGesMensajes()->strMensaje(QStringLiteral("ERROR_COPIAS"));
    ASSERT_FALSE(error.isEmpty());
    struct Caso
    {
        const char *copias;
        qint32 aceptadas; // 0: refused
    };
    // Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. Rounding comes before the
    // check of the bounds, so 99.4 counts as 99 and is accepted, while 99.5 becomes 100 and 0.49
    // becomes 0, both refused. Text without a number at its start is refused like 0, and so are
    // numbers too large for 32 bits, such as 1e10.
    const Caso casos[] = {{"1", 1},   {"99", 99},  {" 2 copias", 2}, {"2.5", 2},       {"3.5", 4},  {"99.4", 99},
                          {"0", 0},   {"-1", 0},   {"100", 0},       {"99.5", 0},      {"0.49", 0}, {"", 0},
                          {"dos", 0}, {"1e10", 0}, {"-1e10", 0},     {"&H7FFFFFFF", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.copias);
        boxes.clear();
        auto frm = opciones();
        // This option takes all the pages, so a refusal in this test can come only from the number
        // of copies.
        frm->optOpciones[1]->click();
        EXPECT_FALSE(frm->txtRango->isEnabled());
        frm->txtCopias->setText(QString::fromLatin1(c.copias));
        frm->cmd[0]->click();
        EXPECT_EQ(frm->booAceptar, c.aceptadas > 0);
        EXPECT_EQ(frm->isVisible(), c.aceptadas == 0);
        if (c.aceptadas) {
            EXPECT_EQ(frm->lngCopias, c.aceptadas);
            // The number of copies does not multiply the list: it holds the ten pages once, and
            // the copies are given apart.
            EXPECT_EQ(frm->colPaginas.count(), 10);
            EXPECT_EQ(boxes.count(), 0);
        } else {
            EXPECT_EQ(boxes.prompts(), QStringList{error});
            // A refusal leaves no pages behind, although the choice of pages was valid.
            EXPECT_TRUE(frm->colPaginas.isEmpty());
            // Corrected, it is accepted.
            frm->txtCopias->setText(QStringLiteral("3"));
            // The same window is accepted at the second try, so a refusal must leave it in working
            // order.
            frm->cmd[0]->click();
            EXPECT_TRUE(frm->booAceptar);
            EXPECT_EQ(frm->lngCopias, 3);
        }
    }
}

TEST_F(OpcionesTest, TheCurrentPageOrAllPagesOnThePrinterProposed)
{
    // The current page, even outside the bounds (then no page).
    for (const qint32 actual : {3, 11, 0}) {
        // No option is clicked here: the current page is the choice the window opens with.
        auto frm = opciones(10, actual);
        EXPECT_TRUE(frm->optOpciones[0]->isChecked());
        frm->cmd[0]->click();
        EXPECT_TRUE(frm->booAceptar);
        // With 11 or 0 as the current page the window is still accepted but gives no pages, so a
        // caller can meet booAceptar true with an empty list.
        EXPECT_EQ(paginasDe(*frm), actual == 3 ? QStringLiteral("3") : QString());
    }
    auto todas = opciones(4);
    todas->optOpciones[1]->click();
    todas->cmd[0]->click();
    EXPECT_EQ(paginasDe(*todas), u"1, 2, 3, 4");

    // The proposed printer, the last of its name; else the first; empty, the default.
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(
        QStringList{"Alfa", "Beta", " beta ", "Gamma"}, QStringLiteral("Gamma")));
    struct Caso
    {
        const char *propuesta;
        int elegida;
    };
    // Names are compared without regard to case or outer blanks, so " BETA" fits both "Beta" and "
    // beta " and the later one, at index 2, is taken. "Delta" fits none and gives index 0; the
    // empty name gives "Gamma", the default, at index 3.
    for (const Caso &c : {Caso{" BETA", 2}, Caso{"Delta", 0}, Caso{"", 3}, Caso{"alfa", 0}}) {
        // This window gets no messages object and must open and accept without one.
        F_OPCIMP frm;
        frm.lngPaginaMin = 1;
        frm.lngPaginaMax = 1;
        frm.strImpresora = QString::fromLatin1(c.propuesta);
        frm.show();
        EXPECT_EQ(frm.cboImpresoras->currentIndex(), c.elegida) << c.propuesta;
        EXPECT_TRUE(frm.cmd[0]->isEnabled());
        frm.cmd[0]->click();
        // On accepting, the proposed text gives way to the name as listed: " BETA" becomes " beta
        // ".
        EXPECT_EQ(frm.strImpresora, frm.cboImpresoras->itemText(c.elegida));
    }
    // No printer, or bounds that hold no page: nothing to accept.
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>());
    // The temporary window lives until the end of the statement, so its button can still be read.
    // Each call opens a new window because the printers in force at its opening are what is
    // tested.
    EXPECT_FALSE(opciones()->cmd[0]->isEnabled());
    // The fixture's print system goes back in before the checks of the bounds; without printers
    // the button would be disabled whatever the bounds.
    qv::printer::setPrintSystem(sistema);
    EXPECT_TRUE(opciones()->cmd[0]->isEnabled());
    // A first page of 0 is refused even with a last page of 10, and so is a last page below the
    // first.
    EXPECT_FALSE(opciones(10, 3, 0)->cmd[0]->isEnabled());
    EXPECT_FALSE(opciones(0, 3, 1)->cmd[0]->isEnabled());
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
}

TEST_F(OpcionesTest, PagesPickedInThePageListAreWrittenIntoTheRange)
{
    // The last page is 7 to match the seven rows of the list, so that every row picked is also a
    // valid page.
    auto frm = opciones(7);
    // Set after the window is shown, which is early enough, because the list is needed only when
    // its button is clicked.
    frm->colPaginasDocumento = sietePaginas();
    frm->optOpciones[2]->click();
    ModalScript guion;
    // Answers are set before the clicks, because a modal window holds the click until it is
    // closed. They are used in turn: the first ticks two pages and accepts, the second cancels.
    // The cast relies on the answer being given to the window of that name.
    guion.answer(QStringLiteral("F_LISTA_PAGINAS"), [](QWidget *w) {
        auto lista = static_cast<F_LISTA_PAGINAS *>(w);
        EXPECT_TRUE(lista->lvPaginas->selectedItems().isEmpty());
        lista->lvPaginas->topLevelItem(6)->setCheckState(0, Qt::Checked);
        lista->lvPaginas->topLevelItem(1)->setCheckState(0, Qt::Checked);
        lista->cmd[0]->click();
    });
    guion.answer(QStringLiteral("F_LISTA_PAGINAS"), ModalScript::click("cmd", 1));
    frm->cmdRango->click();
    // Written in row order, although row 7 was ticked before row 2.
    EXPECT_EQ(frm->txtRango->text(), u"2, 7");
    // Cancelled, the range stays.
    frm->cmdRango->click();
    EXPECT_EQ(frm->txtRango->text(), u"2, 7");
    EXPECT_EQ(guion.answered(), (QStringList{"F_LISTA_PAGINAS", "F_LISTA_PAGINAS"}));
    // The text written by the list is read like typed text, so what the list writes must be
    // something the range accepts.
    frm->cmd[0]->click();
    EXPECT_EQ(paginasDe(*frm), u"2, 7");
}

TEST_F(VentanasTest, TheTwoMarksAreDifferentPicturesTheSecondWithTheDevelopmentLine)
{
    F_IMAGENES imagenes;
    // Before anything is loaded, asking for a picture gives a null one.
    EXPECT_TRUE(imagenes.picEjemplarNoValido().isNull());
    imagenes.Cargar(testing::carpetaImagenes());
    const qv::printer::Picture borrador = imagenes.picEjemplarNoValido();
    const qv::printer::Picture desarrollo = imagenes.picEjemplarNoValidoDesarrollo();
    ASSERT_FALSE(borrador.isNull() || desarrollo.isNull());
    EXPECT_EQ(borrador.size(), QSizeF(3135, 2055));
    EXPECT_EQ(desarrollo.size(), QSizeF(3135, 2055));
    // Counts the pixels darker than grey level 192 of 255. The two pictures have the same size, so
    // their counts can be compared directly.
    const auto oscuros = [](const QImage &imagen) {
        int n = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                n += qGray(imagen.pixel(x, y)) < 192;
        return n;
    };
    const int nBorrador = oscuros(borrador.image()), nDesarrollo = oscuros(desarrollo.image());
    EXPECT_GT(nBorrador, 200);
    // The margin of 100 pixels asks for a real line of text, not just a few pixels that differ.
    EXPECT_GT(nDesarrollo, nBorrador + 100) << "the second line";
    imagenes.Cerrar();
    EXPECT_TRUE(imagenes.picEjemplarNoValido().isNull() && imagenes.picEjemplarNoValidoDesarrollo().isNull());

    // A folder without them, or with links in their place: no picture, silently.
    const QString otra = folder.file(QStringLiteral("otra"));
    QDir().mkdir(otra);
    // The same object is loaded again after Cerrar, this time from an empty folder.
    imagenes.Cargar(otra);
    EXPECT_TRUE(imagenes.picEjemplarNoValido().isNull());
    // The link leads to a real picture and must still count as missing. The other picture is a
    // true copy under a lower-case name and must be found, so one load shows both rules.
    QFile::link(testing::carpetaImagenes() + QStringLiteral("/BORRADOR.BMP"), otra + QStringLiteral("/BORRADOR.BMP"));
    QFile::copy(testing::carpetaImagenes() + QStringLiteral("/DESARROLLO.BMP"),
                otra + QStringLiteral("/desarrollo.bmp"));
    imagenes.Cargar(otra);
    EXPECT_TRUE(imagenes.picEjemplarNoValido().isNull());
    EXPECT_FALSE(imagenes.picEjemplarNoValidoDesarrollo().isNull()) << "found without regard to case";
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
}

// A development build marks every page it prints on the printer with the
// development picture, three times with AND, and the notice; an invalid copy
// of it takes the invalid-copy picture instead; an ordinary build prints no
// mark.
TEST_F(VentanasTest, ADevelopmentBuildMarksEveryPrintedPageWithItsPicture)
{
    // Each entry is a picture's file name and the position where it was drawn, in drawing order:
    // the page's own image first, then the mark at its three places.
    const QStringList desarrollo{"D02.SVG@0,0", "DESARROLLO.BMP@0,0", "DESARROLLO.BMP@4000,2000",
                                 "DESARROLLO.BMP@4000,7000"};
    const QString aviso = QStringLiteral("Ejemplar no válido para su presentación.@0,0");
    // Revision 0 gives an ordinary build and 2 a development one, as booDesarrollo confirms below.
    for (const qint32 revision : {0, 2}) {
        SCOPED_TRACE(revision);
        auto objPi = iniciar(QStringLiteral("C"), QString(), revision);
        ASSERT_TRUE(objPi);
        EXPECT_EQ(objPi->booDesarrollo(), revision > 0);
        auto impresora = objPi->objProcesadorImpresion_ModoImpresion(QStringLiteral("Impresora de pruebas"));
        impresora->ImprimirPagina(*testing::valores({{1, "UNO"}, {2, "1"}}), QStringLiteral("D02"),
                                  QStringLiteral("Prueba"), false, qv::Collection());
        // The document is ended before its job is read from the print system.
        impresora->FinalizarDocumento();
        // The reference keeps alive the page that value(0) returns. If no page was recorded it is
        // an empty one, and the comparisons below fail instead of reading past the end.
        const auto &pagina = sistema->jobs().last().pages.value(0);
        EXPECT_EQ(imagenes(pagina), revision ? desarrollo : QStringList{"D02.SVG@0,0"});
        EXPECT_EQ(textos(pagina).contains(aviso), revision > 0);
        // The page image itself is left out. With AND the white of a mark leaves the page as it
        // was and its black stays black, so the text under a mark remains readable. In an ordinary
        // build there is no mark and the loop does not run.
        for (const auto &p : pagina.pictures.mid(1))
            EXPECT_EQ(p.op, qv::printer::RasterOp::And);

        // A print file printed: every page; as a draft, the invalid-copy picture.
        const QString fichero2 = fichero(2, objPi.get());
        ASSERT_TRUE(objPi->booImprimir_DocFichero(fichero2, QStringLiteral("Impresora de pruebas"), true));
        for (const auto &p : sistema->jobs().last().pages)
            EXPECT_EQ(imagenes(p), revision ? desarrollo : QStringList{"D02.SVG@0,0"});
        std::shared_ptr<RegistroImpresion> doc;
        // Fills doc as well as returning the index; both are needed, since the page is loaded
        // through an index entry and printed with the document's record. The entries count from 1.
        const auto indice = colCargarIndicePaginas(fichero2, doc);
        ASSERT_TRUE(indice && doc);
        const auto hoja = colCargarPagina_PorIndice(fichero2, indice->item(1));
        ASSERT_TRUE(hoja);
        EXPECT_TRUE(b_impresion::ImprimirPrimeraPaginaMemorizada(
            *objPi, *doc, *hoja, QStringLiteral("Impresora de pruebas"), true, QString()));
        // The list is the same for both revisions: an ordinary build marks an invalid copy too,
        // and a development build does not add its own picture to it.
        EXPECT_EQ(imagenes(sistema->jobs().last().pages.value(0)),
                  (QStringList{"D02.SVG@0,0", "BORRADOR.BMP@0,0", "BORRADOR.BMP@4000,2000", "BORRADOR.BMP@4000,7000"}));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
}

// The page image a print file names is looked up by its last component in
// the processor's image folder, for the preview and for its draft print,
// never opened where the name points; a name with nothing safe left is not
// found.
TEST_F(VentanasTest, PageImageNamesOfAPrintFileAreLookedUpInTheImageFolderOnly)
{
    const QString fuera = folder.file(QStringLiteral("fuera"));
    // The subfolder exists so that the name going through "sub\.." would lead to a real place if
    // followed.
    QDir().mkpath(fuera + QStringLiteral("/sub"));
    // A planted page of another size where the names point.
    const QByteArray otra = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"1in\"/>";
    folder.write(QStringLiteral("fuera/D02.SVG"), otra);
    folder.write(QStringLiteral("fuera/FUERA.SVG"), otra);
    struct Caso
    {
        QString nombre;
        bool hallada;
    };
    // Both slashes and backslashes separate the parts of a name, so the Windows path also comes
    // down to D02.SVG. FUERA.SVG exists where its full path points but not in the image folder, so
    // it is not found. The names ending in ".." leave no file name to look up.
    const Caso casos[] = {
        {QStringLiteral("D02.SVG"), true},
        {QStringLiteral("d02.svg"), true},
        {fuera + QStringLiteral("/D02.SVG"), true},
        {QStringLiteral("../../fuera/D02.SVG"), true},
        {QStringLiteral("C:\\fuera\\sub\\..\\D02.SVG"), true},
        {fuera + QStringLiteral("/FUERA.SVG"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("fuera/.."), false},
    };
    // The size tells the two files apart: the image folder's D02.SVG has this one, and the planted
    // one measures one inch each way.
    const QSizeF a4 = qv::printer::Picture::load(testing::carpetaImagenes() + QStringLiteral("/D02.SVG")).size();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        boxes.clear();
        QString linea = QStringLiteral("PAG: COD_PAGINA='X' PREIMPRESO_WMF='%1' NUM_HOJA='1' DESCRIPCION='Una' "
                                       "NUM_CAMPOS='1' ORIENTACION='V' ESPECIAL=''\r\n")
                            .arg(c.nombre);
        // The smallest print file that serves: a document, one page and its single field, as
        // NUM_CAMPOS says. It is written anew for each name.
        const QString fichero =
            folder.write(QStringLiteral("nombre.txt"), "DOC: CODIGO_APLICACION='VA06'\r\n" + linea.toUtf8() +
                                                           "CAM: PX='1000' PY='1200' VALOR='UNO' TIPO='TXT'\r\n");
        auto frm = abrir(fichero, 0);
        EXPECT_EQ(frm->booPaginaCargada(), c.hallada);
        if (!c.hallada) {
            EXPECT_GE(boxes.count(), 1);
            // Without a page image no page is loaded, so there is nothing to print and the draft
            // part is left out.
            continue;
        }
        EXPECT_EQ(frm->picPagina->picture().size(), a4);
        ModalScript guion;
        // Accepts the options as proposed, which prints the current page. It is set before the
        // click, which waits for the options window to close.
        guion.answer(QStringLiteral("F_OPCIMP"), ModalScript::click("cmd", 0));
        frm->cmdPaginacion[4]->click();
        EXPECT_EQ(guion.answered(), QStringList{"F_OPCIMP"});
        const auto &pagina = sistema->jobs().last().pages.value(0);
        ASSERT_FALSE(pagina.pictures.isEmpty());
        // Printing must find the image by the same rule as the preview; a second lookup that
        // followed the name would give the one-inch picture here.
        EXPECT_EQ(pagina.pictures[0].picture.size(), a4);
        // The file's one field comes out at its own PX and PY, and a draft of an ordinary build
        // adds no notice.
        EXPECT_EQ(textos(pagina), QStringList{"UNO@1000,1200"});
        EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
    }
}

// Shown in either language with the shipped texts, no window cuts a text or
// a picture, and every code the windows ask for is there.
TEST_F(VentanasTest, EveryWindowShowsItsTextsWholeInBothLanguages)
{
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto objPi = iniciar(QString::fromLatin1(idioma));
        const QString fichero3 = fichero(3, objPi.get());
        // Expected texts come from the processor of the language being tested, so the same checks
        // serve both languages.
        const auto mensaje = [&](const char *codigo) {
            return objPi->objGesMensajes()->strMensaje(QString::fromLatin1(codigo));
        };
        // The preview is opened in each of its three kinds, and every kind must show the same
        // title and tips without cutting them.
        for (const qint32 tipo : {0, 1, 2}) {
            auto frm = abrir(fichero3, tipo, QString(), false, objPi.get());
            EXPECT_EQ(frm->windowTitle(), mensaje("PREVISUALIZACION"));
            EXPECT_EQ(frm->cmdPaginacion[0]->toolTip(), mensaje("PRIMERA_PAGINA"));
            EXPECT_EQ(frm->cmdPaginacion[4]->toolTip(), mensaje("IMPRESION_BORRADOR"));
            EXPECT_EQ(frm->imgAzul[4]->toolTip(), mensaje("CENTRAR"));
            // Gives one text for each control whose contents do not fit, beginning with the
            // control's name, which is what the exception below goes by.
            QStringList cortados = qv::testing::cutContents(frm.get());
            // The page is shown at its image's size: it may reach past the page area.
            cortados.removeIf([](const QString &s) { return s.startsWith(QStringLiteral("picPagina ")); });
            EXPECT_TRUE(cortados.isEmpty()) << tipo << ": " << cortados.join('\n');
        }
        F_OPCIMP opciones;
        opciones.objGestorMensajes = objPi->objGesMensajes();
        opciones.lngPaginaMin = 1;
        opciones.lngPaginaMax = 3;
        opciones.show();
        // Brings the window to the state with the range controls enabled before its texts are
        // measured.
        opciones.optOpciones[2]->click();
        EXPECT_EQ(opciones.windowTitle(), mensaje("TITULO_OPCIONES_IMPRESION"));
        EXPECT_EQ(opciones.lblRango->text(), mensaje("RANGO"));
        EXPECT_EQ(opciones.optOpciones[2]->text(), mensaje("BORRADOR_SELECCION"));
        EXPECT_EQ(opciones.cmdRango->toolTip(), mensaje("SELECCION_LISTA"));
        EXPECT_EQ(qv::testing::cutContents(&opciones), QStringList());
        F_LISTA_PAGINAS lista;
        lista.objGesMensajes = objPi->objGesMensajes();
        lista.colPaginas = sietePaginas();
        // Measured with check boxes on the rows, which take room beside the text.
        lista.booModoSeleccion = true;
        lista.show();
        EXPECT_EQ(qv::testing::cutContents(&lista), QStringList());
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n');
}

} // namespace
} // namespace gesiimg
