// The parameters dialog: a line per row of its kind, filled from its own
// file, whose values "Aceptar" saves for the manager to read back; a value
// the file did not take is not taken as accepted.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/printers.h"
#include "services/gesmidao/clsgestorparametros.h"
#include "services/gesmidao/frmcargarparametros.h"
#include "services/gesmidao/tests/serviciosfixture.h"

using gesmidao::clsGestorParametros;
using gesmidao::frmCargarParametros;
using namespace servicios_tests;

namespace {

// Finds an element by array name and index, as the dialog itself does; index 0 gives the template,
// and no match gives null.
template <class W> W *elemento(QWidget *w, const char *nombre, int indice)
{
    for (W *c : w->findChildren<W *>(QString::fromLatin1(nombre)))
        if (c->property("vbIndex").toInt() == indice)
            return c;
    return nullptr;
}

// Gives each test three rows, one per kind of line: plain text, text with file chooser, and
// printer list, at indexes 1 to 3.
class Dialogo : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The default printer is the second one, so a test can tell "the first in the list" from
        // "the default".
        qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Laser", "Tinta"},
                                                                                        QStringLiteral("Tinta")));
        db = databaseFile("REF.MDB", kTablaParametros + fila("IDIOMA", "1", "IDIOMA", "C", "S", "TXT", "TXT") +
                                         fila("F_DATOS", "2", "FICHERODATOS", "", "S", "TXT", "SFC") +
                                         fila("IMPRESORA", "3", "IMPRESORA", "$(PRINTER)", "", "TXT", "PRI"));
        ASSERT_TRUE(g.booCargarConfiguracion(abrir(db), "MI_PARAMETROS"));
        // The dialog's file lands in the test's own folder, where ini() finds it.
        g.strCarpetaFicPar = folder.path();
    }
    // The print system is shared by the whole process, so the recording one must not outlive the
    // test.
    void TearDown() override { qv::printer::setPrintSystem(nullptr); }

    QString ini() const { return folder.file("~FicPar.ini"); }

    QString db;
    clsGestorParametros g;
};

} // namespace

TEST_F(Dialogo, ALineForEachRowOfItsKindInTabOrder)
{
    // The file leaves out FICHERODATOS and names a printer that is not installed, to exercise the
    // empty text and the fallback of the list.
    folder.write("~FicPar.ini", "[Parametros]\r\nIDIOMA=E\r\nIMPRESORA=Ninguna\r\n");
    frmCargarParametros frm(folder.path());
    frm.colPlantillaForm = g.colParametros();
    ASSERT_TRUE(frm.booCrearControles());
    EXPECT_EQ(frm.strFicheroINI(), ini());

    auto txt1 = elemento<QLineEdit>(&frm, "txtEntradaParametro", 1);
    auto txt2 = elemento<QLineEdit>(&frm, "txtEntradaParametro", 2);
    auto cbo3 = elemento<QComboBox>(&frm, "cboLista", 3);
    ASSERT_TRUE(txt1 && txt2 && cbo3);
    EXPECT_EQ(txt1->property("vbTag").toString(), "IDIOMA");
    EXPECT_EQ(txt1->text(), "E");
    EXPECT_EQ(txt2->text(), "");
    // A saved printer that is not installed shows the first one.
    EXPECT_EQ(cbo3->count(), 2);
    // "Laser" is index 0; the system's default "Tinta" plays no part in the fallback.
    EXPECT_EQ(cbo3->currentText(), "Laser");
    // Twelve letters of the key, a blank and the first dot make the 14 characters compared.
    EXPECT_EQ(elemento<QLabel>(&frm, "lblEntradaTexto", 2)->text().left(14), "FICHERODATOS .");
    // Only the file line has its chooser; the templates never show.
    frm.show();
    // isVisible is true only inside a shown window, so these checks have to follow show().
    EXPECT_FALSE(elemento<QPushButton>(&frm, "cmdEscogerFichero", 1)->isVisible());
    EXPECT_TRUE(elemento<QPushButton>(&frm, "cmdEscogerFichero", 2)->isVisible());
    EXPECT_FALSE(elemento<QPushButton>(&frm, "cmdEscogerFichero", 3)->isVisible());
    for (const char *plantilla : {"lblEntradaTexto", "txtEntradaParametro", "cboLista", "cmdEscogerFichero"})
        EXPECT_FALSE(elemento<QWidget>(&frm, plantilla, 0)->isVisible()) << plantilla;
    // Line by line, the input before its button.
    QList<QWidget *> orden;
    // Eight stops: an input and a button for each of three lines, plus "Aceptar" and "Cancelar".
    // Hidden buttons remain in Qt's focus chain and are counted too; labels are skipped for lack
    // of tab focus.
    for (QWidget *w = txt1; orden.size() < 8; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            orden << w;
    EXPECT_EQ(orden,
              (QList<QWidget *>{txt1, elemento<QPushButton>(&frm, "cmdEscogerFichero", 1), txt2,
                                elemento<QPushButton>(&frm, "cmdEscogerFichero", 2), cbo3,
                                elemento<QPushButton>(&frm, "cmdEscogerFichero", 3), frm.cmdAceptar, frm.cmdCancelar}));
    EXPECT_EQ(boxes.count(), 0);
}

// Runs the same rows twice with no saved file and no printers, changing only booValdef.
TEST_F(Dialogo, AnEmptySavedValueShowsTheDefaultOnlyWhenAskedAndNoPrintersGiveAnEmptyList)
{
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>());
    for (bool booValdef : {false, true}) {
        frmCargarParametros frm(folder.path());
        frm.colPlantillaForm = g.colParametros();
        frm.booValdef = booValdef;
        ASSERT_TRUE(frm.booCrearControles());
        // IDIOMA has the default "C", which appears only in the second pass.
        EXPECT_EQ(elemento<QLineEdit>(&frm, "txtEntradaParametro", 1)->text(), booValdef ? "C" : "");
        // With no items the chosen index is -1, so the current text is empty rather than a stale
        // name.
        EXPECT_EQ(elemento<QComboBox>(&frm, "cboLista", 3)->count(), 0);
        EXPECT_EQ(elemento<QComboBox>(&frm, "cboLista", 3)->currentText(), "");
    }
}

TEST_F(Dialogo, AKindItDoesNotKnowTakesTheLineBeforesAndFailsOnTheFirstLine)
{
    const QString otro = databaseFile("OTRO.MDB", kTablaParametros + fila("A", "1", "A", "", "", "TXT", "SFC") +
                                                      fila("B", "2", "B", "", "", "TXT", "XYZ"));
    clsGestorParametros h;
    ASSERT_TRUE(h.booCargarConfiguracion(abrir(otro), "MI_PARAMETROS"));
    {
        frmCargarParametros frm(folder.path());
        frm.colPlantillaForm = h.colParametros();
        ASSERT_TRUE(frm.booCrearControles());
        frm.show();
        EXPECT_TRUE(elemento<QPushButton>(&frm, "cmdEscogerFichero", 2)->isVisible());
    }
    const QString malo = databaseFile("MALO.MDB", kTablaParametros + fila("A", "1", "A", "", "", "TXT", "XYZ"));
    clsGestorParametros m;
    ASSERT_TRUE(m.booCargarConfiguracion(abrir(malo), "MI_PARAMETROS"));
    m.strCarpetaFicPar = folder.path();
    bool booAceptado = false;
    // No answer is queued, so a dialog that did open would be listed as unanswered; the empty list
    // checked at the end shows that the load stopped before that.
    qv::testing::ModalScript script(2000);
    EXPECT_FALSE(m.booCargar_FicParametros(QString(), booAceptado, false));
    ASSERT_EQ(boxes.count(), 1);
    // The title is the one booCrearControles hands to its trap, which tells that the error was
    // caught there.
    EXPECT_EQ(boxes.last().title, "booCrearControles");
    EXPECT_EQ(boxes.last().style, qv::vbOKCancel);
    EXPECT_TRUE(script.unanswered().isEmpty()) << "the window is not shown";
}

// Two dialogs in a row on the same file: the first saves, the second is cancelled, and both loads
// succeed.
TEST_F(Dialogo, AcceptSavesEveryLineAndCancelStillReadsTheSavedFile)
{
    qv::testing::ModalScript script;
    // Answers are queued before the load, because the call does not return until its modal dialog
    // has closed.
    script.answer("frmCargarParametros", [](QWidget *w) {
        elemento<QLineEdit>(w, "txtEntradaParametro", 2)->setText("/datos/DEC.TXT");
        elemento<QComboBox>(w, "cboLista", 3)->setCurrentIndex(0);
        static_cast<frmCargarParametros *>(w)->cmdAceptar->click();
    });
    bool booAceptado = false;
    // Defaults are asked for, so the untouched IDIOMA line shows "C" and is saved and read back as
    // such.
    ASSERT_TRUE(g.booCargar_FicParametros(QString(), booAceptado, true));
    EXPECT_TRUE(booAceptado);
    EXPECT_EQ(g.strFicheroParametros, ini());
    EXPECT_EQ(g.strParametro("IDIOMA"), "C");
    EXPECT_EQ(g.strParametro("F_DATOS"), "/datos/DEC.TXT");
    EXPECT_EQ(g.strParametro("IMPRESORA"), "Laser");
    // One section holds all three keys in SECUENCIA order, including the line the user did not
    // touch.
    EXPECT_EQ(qv::testing::readFile(ini()),
              "[Parametros]\r\nIDIOMA=C\r\nFICHERODATOS=/datos/DEC.TXT\r\nIMPRESORA=Laser\r\n");

    // Shown again with what was saved; cancelled, the saved values load.
    script.answer("frmCargarParametros", [](QWidget *w) {
        EXPECT_EQ(elemento<QLineEdit>(w, "txtEntradaParametro", 2)->text(), "/datos/DEC.TXT");
        // This text is typed but never written, since only "Aceptar" saves; the value read
        // afterwards must still be the earlier path.
        elemento<QLineEdit>(w, "txtEntradaParametro", 2)->setText("/otro");
        static_cast<frmCargarParametros *>(w)->cmdCancelar->click();
    });
    // Cancelling is no failed load: the result is True, and only booAceptado tells that the user
    // gave up.
    ASSERT_TRUE(g.booCargar_FicParametros(QString(), booAceptado, false));
    EXPECT_FALSE(booAceptado);
    EXPECT_EQ(g.strParametro("F_DATOS"), "/datos/DEC.TXT");
    // Nothing pending means both queued answers met a dialog.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

// Makes the first write fail and checks that the dialog survives it: the first answer presses
// "Aceptar", the second finds the same window still open and cancels it.
TEST_F(Dialogo, AValueTheFileDidNotTakeIsNotAccepted)
{
    // The dialog's file cannot be written: a folder stands at its name.
    ASSERT_TRUE(QDir(folder.path()).mkdir("~FicPar.ini"));
    qv::testing::ModalScript script;
    bool booSigueAbierta = false;
    script.answer("frmCargarParametros", [](QWidget *w) { static_cast<frmCargarParametros *>(w)->cmdAceptar->click(); })
        .answer("frmCargarParametros", [&](QWidget *w) {
            // Sampled inside the dialog, before the cancel: cancelling would close the window and
            // clear booAceptar anyway, hiding what the failed save did.
            booSigueAbierta = w->isVisible() && !static_cast<frmCargarParametros *>(w)->booAceptar;
            static_cast<frmCargarParametros *>(w)->cmdCancelar->click();
        });
    // Starts as True, so the False expected below must have been set by the load.
    bool booAceptado = true;
    g.booCargar_FicParametros(QString(), booAceptado, true);
    EXPECT_FALSE(booAceptado);
    EXPECT_TRUE(booSigueAbierta);
    // Only a minimum is required, as the read after the cancel meets the same folder; the first
    // box is the one that matters.
    ASSERT_GE(boxes.count(), 1);
    // IDIOMA is the first line, so its write fails first and the loop stops there.
    EXPECT_EQ(boxes.boxes().first().prompt,
              "No se ha podido guardar el valor de 'IDIOMA' en el fichero '" + ini() + "'.");
}
