// The package viewer under Qt's offscreen platform, on a package of five
// pages opened as the manager opens it: stepping through the pages, the
// page box, the page list, and a collated draft of pages 2 and 4 in two
// copies printed into PDF as four jobs of one page each.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "platform/printer/printer.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/pdfreading.h"
#include "platform/testing/printers.h"
#include "printing/gesiimg/f_doc_kwe.h"
#include "printing/gesiimg/f_lista_paginas.h"
#include "printing/gesiimg/f_opcimp.h"
#include "printing/gesiimg/tests/paquetesfixture.h"

namespace gesiimg {
namespace {

using qv::testing::ModalScript;

// Adds to the package fixture the one step both tests share, an open viewer on a package built for
// the test.
class VisorTest : public testing::PaquetesTest
{
protected:
    // Writes a document of the given number of pages as a package through gestor, then opens that
    // package in a new form. The caller owns the form, which holds a pointer to the fixture's
    // gestor and so must go before the fixture does. A failed EXPECT here is reported but still
    // returns the form.
    std::unique_ptr<F_DOC_KWE> abrirVisor(int paginas)
    {
        instalarImagen();
        const auto doc = testing::documento(testing::lineasDocumento(paginas), {{"CODIGO", "PRG847"}});
        const QString paquete = folder.file(QStringLiteral("visor.kwe"));
        EXPECT_TRUE(doc->booGuardar(paquete, gestor));
        auto frm = std::make_unique<F_DOC_KWE>();
        frm->objGesDoc = &gestor;
        frm->strImpresora = QStringLiteral("Impresora de pruebas");
        EXPECT_TRUE(frm->booAbrirDocumento(paquete, false));
        frm->show();
        const F_DOC_KWE *f = frm.get();
        // qWaitFor runs the event loop until booActivo turns true, for at most five seconds.
        EXPECT_TRUE(QTest::qWaitFor([f] { return f->booActivado(); }, 5000));
        return frm;
    }
};

TEST_F(VisorTest, PagesAreSteppedThroughTypedInThePageBoxAndChosenFromTheList)
{
    auto frm = abrirVisor(5);
    EXPECT_EQ(frm->lngPaginaMostrada(), 1);
    EXPECT_EQ(frm->txtPagina->text(), u"1 / 5");
    // The buttons go by index: 0 first page, 1 back, 2 forward, 3 last page, 4 draft print, 6 page
    // list.
    EXPECT_FALSE(frm->cmdPaginacion[1]->isEnabled());
    frm->cmdPaginacion[2]->click();
    EXPECT_EQ(frm->lngPaginaMostrada(), 2);
    frm->cmdPaginacion[3]->click();
    EXPECT_EQ(frm->lngPaginaMostrada(), 5);
    EXPECT_EQ(frm->txtPagina->text(), u"5 / 5");
    EXPECT_FALSE(frm->cmdPaginacion[2]->isEnabled());
    frm->cmdPaginacion[0]->click();
    EXPECT_EQ(frm->lngPaginaMostrada(), 1);
    // The page box: a page of the document, or back to the one shown.
    frm->txtPagina->setFocus();
    frm->txtPagina->setText(QStringLiteral("4"));
    QTest::keyClick(frm->txtPagina, Qt::Key_Return);
    EXPECT_EQ(frm->lngPaginaMostrada(), 4);
    // Page 9 is past the end of a five-page document, so Return leaves page 4 shown.
    frm->txtPagina->setText(QStringLiteral("9"));
    QTest::keyClick(frm->txtPagina, Qt::Key_Return);
    EXPECT_EQ(frm->lngPaginaMostrada(), 4);
    // The sheet's description in the strip.
    EXPECT_TRUE(frm->lblDescripcionHoja->text().contains(u"Hoja 4")) << frm->lblDescripcionHoja->text().toStdString();
    // The page list, from the page shown.
    ModalScript guion;
    qint32 preseleccionada = 0;
    bool abiertaConLista = false;
    // The answer must be set before the click that opens the list, as it runs during that click.
    // It leaves its findings in the captured locals, which are checked afterwards.
    guion.answer(QStringLiteral("F_LISTA_PAGINAS"), [&](QWidget *w) {
        // No close while the page list is open.
        frm->close();
        abiertaConLista = frm->isVisible() && frm->booActivo;
        auto lista = static_cast<F_LISTA_PAGINAS *>(w);
        // Rows count from 0 and pages from 1. With no row selected the index is -1 and the result
        // 0, which fails the check for 4.
        preseleccionada = lista->lvPaginas->indexOfTopLevelItem(lista->lvPaginas->selectedItems().value(0)) + 1;
        lista->lvPaginas->clearSelection();
        lista->lvPaginas->topLevelItem(1)->setSelected(true);
        lista->cmd[0]->click();
    });
    frm->cmdPaginacion[6]->click();
    EXPECT_EQ(guion.answered(), QStringList{"F_LISTA_PAGINAS"});
    EXPECT_EQ(preseleccionada, 4);
    EXPECT_TRUE(abiertaConLista);
    EXPECT_EQ(frm->lngPaginaMostrada(), 2);
    EXPECT_TRUE(frm->close());
    EXPECT_FALSE(frm->booActivo);
}

TEST_F(VisorTest, ACollatedDraftOfPages2And4InTwoCopiesIsFourPdfJobs)
{
    const QString pdf = folder.file(QStringLiteral("pdf"));
    qputenv(qv::printer::kPdfFolderVariable, QFile::encodeName(pdf));
    qv::printer::setPrintSystem(nullptr);
    // The print folder variable and the print system are process-wide. The destructor puts them
    // back even when an ASSERT leaves the test early, and since restaura is declared before the
    // form, it runs after the form is destroyed.
    struct Restaura
    {
        ~Restaura()
        {
            qunsetenv(qv::printer::kPdfFolderVariable);
            qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>());
        }
    } restaura;
    auto frm = abrirVisor(5);
    frm->strImpresora = QStringLiteral("PDF");
    ModalScript guion;
    bool abiertaConOpciones = false;
    guion.answer(QStringLiteral("F_OPCIMP"), [&](QWidget *w) {
        frm->close();
        abiertaConOpciones = frm->isVisible() && frm->booActivo;
        auto opciones = static_cast<F_OPCIMP *>(w);
        opciones->txtCopias->setText(QStringLiteral("2"));
        opciones->optOpciones[2]->click();
        opciones->txtRango->setText(QStringLiteral("2,4"));
        opciones->cmd[0]->click();
    });
    frm->cmdPaginacion[4]->click();
    EXPECT_EQ(guion.answered(), QStringList{"F_OPCIMP"});
    EXPECT_TRUE(abiertaConOpciones);
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    const QStringList trabajos = QDir(pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    // Stops here on a mismatch, because the loop below indexes four names. Sorting by name gives
    // the job order, as the numbers are zero-padded.
    ASSERT_EQ(trabajos, (QStringList{"job-0001.pdf", "job-0002.pdf", "job-0003.pdf", "job-0004.pdf"}));
    // Collated copies repeat the whole set, 2, 4, 2, 4, where uncollated ones would give 2, 2, 4,
    // 4.
    const int hojas[4] = {2, 4, 2, 4};
    for (int i = 0; i < 4; ++i) {
        const QString fichero = QDir(pdf).filePath(trabajos[i]);
        SCOPED_TRACE(trabajos[i].toStdString());
        EXPECT_EQ(qv::testing::info(fichero, QStringLiteral("Pages")), u"1");
        const auto paginas = qv::testing::wordsOf(fichero);
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_TRUE(qv::testing::findWord(paginas[0], QStringLiteral("HOJA-%1").arg(hojas[i])));
        // 6 minus the page gives the other one of the pair: 4 for 2, and 2 for 4.
        EXPECT_FALSE(qv::testing::findWord(paginas[0], QStringLiteral("HOJA-%1").arg(6 - hojas[i])));
    }
    EXPECT_TRUE(frm->close());
}

} // namespace
} // namespace gesiimg
