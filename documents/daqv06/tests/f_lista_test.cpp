// The saved-documents list over the library's own data base: found by kind
// and NIF, sorted by name and by NIF with the selection kept, printed into
// a PDF that pdftotext reads, and a document reopened through the library's
// pick-up with a scripted choice.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>

#include "documents/daqv06/documentos.h"
#include "documents/daqv06/f_lista.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "platform/printer/printsystem.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/pdfreading.h"
#include "platform/ui/control.h"
#include "platform/ui/grid.h"

namespace {

using daqv06::F_LISTA;

// Each test opens real list windows on the rows seeded below, so the expected orders, rows and
// sequence numbers in the tests are worked out from these inserts; adding a row here shifts them.
class ListaTest : public daqv06::testing::BibliotecaTest
{
protected:
    // Two letters share the NIF 11111111H, which gives the name order a tie and the NIF filter two
    // rows to find. One requirement is stored and no appeal, so kind 3 opens an empty list.
    void SetUp() override
    {
        ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ZUBIRI ANA'), ('22222222J', 'ARANA JON'),"
                 " ('33333333P', 'MENDIA LUR'), ('44444444A', 'BARRIO IKER');"
                 "INSERT INTO RECTIFICACION (SECUENCIA, ORGANO, EJERCICIO, PERIODO, CON_NIF) VALUES"
                 " (1, 'ORGANO A', 2006, 11, '11111111H'), (2, 'ORGANO B', 2005, 21, '22222222J'),"
                 " (3, 'ORGANO C', 2006, 1, '33333333P'), (4, 'ORGANO D', 2004, 12, '44444444A'),"
                 " (5, 'ORGANO E', 2006, 13, '11111111H');"
                 "INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, EJERCICIO, PERIODO, NUM_REQ, CON_NIF) VALUES"
                 " (7, 'ORGANO R', 2006, 11, 'R-77', '22222222J');");
        // The managers must be running before a list is opened. The check that no box was shown
        // lets the tests count the boxes raised from here on as the list's own.
        ASSERT_TRUE(daqv06::booInicializarGestores(true, QStringLiteral("REC"), QStringLiteral("C")));
        ASSERT_TRUE(boxes.boxes().isEmpty());
    }
    // The kind, 1 to 3, sets exactly one of the three flags that the window takes. A default NIF,
    // a null string, means no filter.
    std::unique_ptr<F_LISTA> abrir(int p_intClase, const QString &p_strNif = QString(),
                                   const QString &p_strIdioma = QStringLiteral("C"))
    {
        auto lista = std::make_unique<F_LISTA>();
        lista->Inicializar(p_intClase == 1, p_intClase == 2, p_intClase == 3, p_strNif, QStringLiteral("HUB"),
                           p_strIdioma);
        // Called by hand, after Inicializar, because the load works with the kind, NIF and
        // language set there. The tests can then read the grid without showing the window.
        lista->Form_Load();
        return lista;
    }
    // Column c of every data row.
    static QStringList columna(const F_LISTA &p_Lista, int p_intColumna)
    {
        // Columns are counted from 1 in this helper and from 0 in the grid, so column 7 here is
        // textMatrix index 6. Starting at fixedRows leaves the headings out.
        const qv::ui::Grid grid{qv::ui::Control(p_Lista.grdLista)};
        QStringList valores;
        for (int f = grid.fixedRows(); f < grid.rows(); ++f)
            valores << grid.textMatrix(f, p_intColumna - 1);
        return valores;
    }
    // The row is a grid row with the heading as row 0, so 1 is the first document. Both ends of
    // the selection are set, which leaves a single row selected.
    static void seleccionar(const F_LISTA &p_Lista, int p_intFila)
    {
        const qv::ui::Grid grid{qv::ui::Control(p_Lista.grdLista)};
        grid.setRow(p_intFila);
        grid.setRowSel(p_intFila);
    }
    static int seleccionada(const F_LISTA &p_Lista) { return qv::ui::Grid(qv::ui::Control(p_Lista.grdLista)).rowSel(); }
};

TEST_F(ListaTest, ListsOneKindByNameSortsByNifKeepingTheSelectedDocumentAndReturnsTheChosenOne)
{
    // By name the rows hold sequences 2, 4, 3 and then 1 and 5 in either order, as ZUBIRI ANA has
    // both. The checks below therefore look at the first three rows where the sequence matters.
    auto lista = abrir(1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.titles().join('|').toStdString();
    EXPECT_EQ(lista->windowTitle(), "Documentos grabados");
    EXPECT_EQ(columna(*lista, 2), (QStringList{"ARANA JON", "BARRIO IKER", "MENDIA LUR", "ZUBIRI ANA", "ZUBIRI ANA"}));
    EXPECT_EQ(columna(*lista, 1).mid(0, 3), (QStringList{"22222222J", "44444444A", "33333333P"}));
    EXPECT_EQ(columna(*lista, 3).first(), "ORGANO B");
    EXPECT_EQ(columna(*lista, 4).first(), "2005");
    EXPECT_EQ(columna(*lista, 5).first(), "Enero");
    const qv::ui::Grid grid{qv::ui::Control(lista->grdLista)};
    EXPECT_EQ(grid.textMatrix(0, 1), "Apellidos y nombre");
    EXPECT_EQ(grid.colWidth(4), 1700);
    // Zero width hides a column without emptying it: index 6 still holds the sequence number, as
    // the pick-up test reads it from there.
    EXPECT_EQ(grid.colWidth(5), 0);
    EXPECT_EQ(grid.colWidth(6), 0);
    EXPECT_EQ(lista->cmd[1]->text(), "&Ordenar por NIF");
    for (int i : {0, 1, 2})
        EXPECT_TRUE(lista->cmd[i]->isEnabled());

    // MENDIA LUR (3) stays selected through both sorts.
    seleccionar(*lista, 3);
    // By NIF the two rows of 11111111H and the one of 22222222J come before 33333333P, so the
    // selection must move from row 3 to row 4 to stay on the same document. The second click
    // brings it back to 3.
    lista->cmd_Click(1);
    EXPECT_EQ(lista->strOrden(), "NIF");
    EXPECT_EQ(lista->cmd[1]->text(), "&Ordenar por nombre");
    EXPECT_EQ(columna(*lista, 1), (QStringList{"11111111H", "11111111H", "22222222J", "33333333P", "44444444A"}));
    EXPECT_EQ(seleccionada(*lista), 4);
    lista->cmd_Click(1);
    EXPECT_EQ(lista->strOrden(), "NOMBRE");
    EXPECT_EQ(lista->cmd[1]->text(), "&Ordenar por NIF");
    EXPECT_EQ(seleccionada(*lista), 3);

    // Row 3 by name is MENDIA LUR, whose letter has sequence 3.
    lista->cmd_Click(2);
    EXPECT_EQ(lista->lngSecuencia, 3);
    // A double click is Modify.
    auto otra = abrir(1);
    seleccionar(*otra, 2);
    // The table counts its rows from 0 without the heading, so its row 2 is the third document,
    // sequence 3. The expected 4 belongs to grid row 2, BARRIO IKER: the selection decides, not
    // the row in the signal.
    emit otra->grdLista->cellDoubleClicked(2, 0);
    EXPECT_EQ(otra->lngSecuencia, 4);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.titles().join('|').toStdString();
}

// On a list longer than the grid shows, the document kept selected by a
// new order is scrolled to the top.
TEST_F(ListaTest, ANewOrderScrollsTheSelectedDocumentToTheTop)
{
    // Names run against the NIFs, PERSONA 59 having the lowest, so a new order moves nearly every
    // row. The number is padded to two digits to make text order equal number order.
    for (int i = 0; i < 60; ++i)
        ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('%1X', 'PERSONA %2');"
                                "INSERT INTO RECTIFICACION (SECUENCIA, CON_NIF) VALUES (%3, '%1X');")
                     .arg(50000000 + i)
                     .arg(59 - i, 2, 10, QChar(u'0'))
                     .arg(100 + i));
    auto lista = abrir(1);
    // The window is shown so that the grid has a laid-out viewport to scroll.
    lista->show();
    const qv::ui::Grid grid{qv::ui::Control(lista->grdLista)};
    // Grid row 30 by name is PERSONA 26: three seeded names come first, so PERSONA 00 is row 4.
    // That is i = 33, NIF 50000033X, which by NIF falls on row 39 after the five seeded letters.
    // The test compares NIFs instead of fixing the 39.
    seleccionar(*lista, 30);
    const QString nif = grid.textMatrix(30, 0);
    lista->cmd_Click(1);
    ASSERT_EQ(grid.textMatrix(seleccionada(*lista), 0), nif);
    EXPECT_EQ(grid.topRow(), seleccionada(*lista));
    lista->cmd_Click(1);
    EXPECT_EQ(seleccionada(*lista), 30);
    EXPECT_EQ(grid.topRow(), 30);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.titles().join('|').toStdString();
}

TEST_F(ListaTest, ANifListsOnlyItsDocumentsAndAnEmptyListOffersOnlyExit)
{
    // The filter is trimmed and put in upper case before it is matched; one made of blanks counts
    // as none and lists all five letters.
    auto lista = abrir(1, QStringLiteral(" 11111111h "));
    EXPECT_EQ(columna(*lista, 1), (QStringList{"11111111H", "11111111H"}));
    EXPECT_EQ(abrir(1, QStringLiteral("   "))->grdLista->rowCount(), 5);

    auto vacia = abrir(3);
    // An empty list still has one data row, blank, so the grid's row count alone does not tell
    // that nothing was found.
    EXPECT_EQ(columna(vacia.operator*(), 1), QStringList{""});
    for (int i : {0, 1, 2})
        EXPECT_FALSE(vacia->cmd[i]->isEnabled());
    // Calling the handler directly goes past the disabled buttons, so each action must itself do
    // nothing on an empty list: no box and no sequence chosen.
    for (int i : {0, 1, 2})
        vacia->cmd_Click(i);
    vacia->cmd_Click(3);
    EXPECT_EQ(vacia->lngSecuencia, 0);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.titles().join('|').toStdString();
}

TEST_F(ListaTest, TheRequirementsListIsWiderAndShowsItsSeventhColumnBasqueTheOtherPeriod)
{
    auto cartas = abrir(1);
    auto respuestas = abrir(2, QString(), QStringLiteral("E"));
    // The extra 1500 is the width of the column at index 6, which the letters' list hides. The
    // period column also changes with the language: index 4 in one, index 5 in the other, at the
    // same 1700.
    EXPECT_EQ(qv::ui::Control(respuestas.get()).width() - qv::ui::Control(cartas.get()).width(), 1500);
    const qv::ui::Grid grid{qv::ui::Control(respuestas->grdLista)};
    EXPECT_EQ(grid.colWidth(4), 0);
    EXPECT_EQ(grid.colWidth(5), 1700);
    EXPECT_EQ(grid.colWidth(6), 1500);
    EXPECT_EQ(grid.colWidth(7), 0);
    EXPECT_EQ(grid.textMatrix(1, 5), "Lehen hiruhilekoa") << grid.textMatrix(1, 5).toStdString();
    EXPECT_EQ(grid.textMatrix(1, 6), "7");
    EXPECT_EQ(grid.textMatrix(1, 7), "R-77");
    EXPECT_EQ(respuestas->cmd[1]->text(), "&IFZaren arabera ordenatu");
}

TEST_F(ListaTest, ThePrintedListHasTheKindsTitleTheCountAndEveryDocumentInLandscape)
{
    // The folder variable is set before the current print system is dropped, so that the one used
    // next prints into the test's folder.
    qputenv(qv::printer::kPdfFolderVariable, QFile::encodeName(folder.path()));
    qv::printer::setPrintSystem(nullptr);
    auto lista = abrir(1);
    lista->cmd_Click(0);
    // Undone before the checks, because a failed ASSERT leaves the test at once and would let the
    // variable reach the tests that follow.
    qunsetenv(qv::printer::kPdfFolderVariable);
    qv::printer::setPrintSystem(nullptr);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.titles().join('|').toStdString();
    const QStringList pdfs = QDir(folder.path()).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString pdf = folder.file(pdfs.first());
    // value(0) gives an empty page when the PDF has none, so the checks below fail with a message
    // instead of reading out of range.
    const QString texto = qv::testing::pagesOf(pdf).value(0).join('\n');
    EXPECT_TRUE(texto.contains("LISTADO DE ESCRITOS DE RECTIFICACIÓN")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Escritos grabados: 5", Qt::CaseInsensitive)) << texto.toStdString();
    for (const char *nif : {"11111111H", "22222222J", "33333333P", "44444444A"})
        EXPECT_TRUE(texto.contains(nif)) << nif;
    // A4 in points is 595 x 842; the greater width first means landscape.
    EXPECT_EQ(qv::testing::pageSizes(pdf, 1), QStringList{"842 x 595"});
}

// The hub's open button: the list of its kind and of the contributor's NIF,
// and the choice becomes the document in work.
TEST_F(ListaTest, ThePickUpReopensTheChosenDocument)
{
    QWidget hub;
    hub.setObjectName(QStringLiteral("F_RECTIF"));
    daqv06::clsRectificacion documento;
    daqv06::colDatosPersona persona;
    persona.add(QStringLiteral("11111111H"), QStringLiteral("NIF"));
    // The outputs start with the opposite of what a pick-up must leave, 0 and true, so the last
    // checks cannot pass on untouched values.
    qint32 lngHub = 0;
    bool booAlta = true;
    qv::testing::ModalScript guion;
    QStringList vistos;
    qint32 elegido = 0;
    // The script runs while the call below waits on the modal list, so the locals it captures by
    // reference are alive.
    guion.answer(QStringLiteral("F_LISTA"), [&](QWidget *w) {
        auto *lista = static_cast<F_LISTA *>(w);
        vistos = columna(*lista, 1);
        // value(1) is the second document, the same one as grid row 2 selected next. Both rows
        // have the same name, so either sequence, 1 or 5, may stand there; it is read from the
        // list and compared later.
        elegido = columna(*lista, 7).value(1).toInt();
        seleccionar(*lista, 2);
        lista->cmd_Click(2);
    });
    daqv06::RecuperarDocumento(persona, hub, lngHub, documento, booAlta, QStringLiteral("C"));
    // Nothing pending proves that the list was really opened and answered.
    EXPECT_EQ(guion.pending(), 0);
    EXPECT_EQ(vistos, (QStringList{"11111111H", "11111111H"}));
    EXPECT_TRUE(elegido == 1 || elegido == 5) << elegido;
    EXPECT_EQ(lngHub, elegido);
    EXPECT_EQ(documento.lngSecuencia, elegido);
    EXPECT_FALSE(documento.booPrimeraVez);
    EXPECT_FALSE(booAlta);
}

} // namespace
