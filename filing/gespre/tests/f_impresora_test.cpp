// The print options window: values at each showing (today's date, the
// remembered place, copies and printer, the default printer), the checks of
// Aceptar in both layouts, the exclusive marks, the keys of the values, the
// options written to KWE.INI, a failed write told once (the options still
// accepted), and remembered copies outside 0 to 99 taken for "1".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "common/testing/opcimpentorno.h"
#include "filing/gespre/f_impresora.h"
#include "platform/core/profile.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/printers.h"

namespace {

using gespre::F_IMPRESORA;

// Drives the print options window through its showings and checks what it displays, what it
// accepts and what it leaves in the options file. A test builds an Entorno, which supplies
// printers and records message boxes, and may store earlier options with recordar. It then sets
// the window's flags and calls mostrar, whose step works the controls while the window is open.
// Accepted values are read afterwards with strValorParametro, and ini tells what reached the file.
// The same window object can be shown again, which is how the tests separate what is reset from
// what is kept.
struct Entorno : common_testing::EntornoImpresion
{
    using EntornoImpresion::EntornoImpresion;
    // Returns "<falta>" for a key that is not in the file, so a failed comparison tells a missing
    // key from one stored empty.
    QString ini(const char *clave) const
    {
        return qv::profile::readString(QLM_FIC::strFicheroKweINI(), F_IMPRESORA::kSeccionINI,
                                       QString::fromLatin1(clave), "<falta>");
    }
    // Has to run before the window is shown, as the remembered options are taken up at the
    // showing.
    void recordar(const char *clave, const char *valor) const
    {
        ASSERT_TRUE(QLM_FINI::INI_EscribirString(QLM_FIC::strFicheroKweINI(), F_IMPRESORA::kSeccionINI,
                                                 QString::fromLatin1(clave), QString::fromUtf8(valor)));
    }
};

// Shows the window modally and runs the step inside it; a step that leaves
// it open ends with Cancelar.
void mostrar(F_IMPRESORA &f, const std::function<void(F_IMPRESORA &)> &paso)
{
    common_testing::mostrarOpciones(f, f.Cmd[1], [&] { paso(f); });
}

// Replaces the whole text at once, then takes the focus away so that the box is left as it would
// be by a user moving on. The tests read the text after this call, when the window has already
// tidied it: "7x" has become "7".
void teclear(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->setText(texto);
    caja->clearFocus();
}

TEST(Impresora, WithoutRememberedOptionsProposesTodayOneCopyEachAndTheDefaultPrinter)
{
    Entorno e;
    F_IMPRESORA f;
    mostrar(f, [&](F_IMPRESORA &w) {
        EXPECT_EQ(w.windowTitle(), "Opciones de Impresión");
        EXPECT_EQ(w.txt[0]->text(), "");
        EXPECT_EQ(w.txt[1]->text(), "1");
        EXPECT_EQ(w.txt[2]->text(), "1");
        EXPECT_EQ(w.txt[3]->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        // Nothing is remembered yet, so the default printer is proposed, although it is not the
        // first of the list: index 0 is "Impresora A".
        EXPECT_EQ(w.cboImpresoras->currentText(), "Oficina");
        EXPECT_TRUE(w.Fra[0]->isVisible());
        EXPECT_FALSE(w.Fra[1]->isVisible());
        EXPECT_FALSE(w.Fra[2]->isVisible());
        // The place is required.
        w.Cmd[0]->click();
        EXPECT_EQ(e.cajas.last().prompt, "Falta dato obligatorio");
        EXPECT_EQ(e.cajas.last().title, "Opciones de Impresión");
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.booAceptarPulsado);
        // The place comes back trimmed and in capitals, and this is the form that is returned and
        // stored.
        teclear(w.txt[0], "  vitoria-gasteiz  ");
        EXPECT_EQ(w.txt[0]->text(), "VITORIA-GASTEIZ");
        w.Cmd[0]->click();
    });
    EXPECT_TRUE(f.booAceptarPulsado);
    // Keys are found whatever their case: "loc" here, and both "PREV" and "prev" in these tests.
    EXPECT_EQ(f.strValorParametro("loc"), "VITORIA-GASTEIZ");
    EXPECT_EQ(f.strValorParametro("IMP"), "Oficina");
    EXPECT_EQ(f.strValorParametro("PREV"), " ");
    EXPECT_EQ(e.ini("Localidad"), "VITORIA-GASTEIZ");
    EXPECT_EQ(e.ini("Interesado"), "1");
    EXPECT_EQ(e.ini("Administracion"), "1");
    EXPECT_EQ(e.ini("Impresora"), "Oficina");
}

TEST(Impresora, ChecksTheDateAndTheCopiesBeforeItAccepts)
{
    struct Caso
    {
        const char *fecha, *interesado, *administracion;
        const char *caja; // empty: accepted
        const char *interesadoMostrado;
    };
    // April has 30 days, so the first date is refused. Zero copies are refused only when both
    // boxes have zero: 0 and 1 pass. Text in a copies box is cut to its leading digits, "7x" to 7,
    // and "x" to 0, which passes because the other box has 2. A short date such as 1/6/26 is good
    // too.
    const Caso casos[] = {
        {"31/04/2026", "1", "1", "Fecha incorrecta", "1"},
        {"15/06/2026", "0", "0", "El número de copias no puede ser 0", "0"},
        {"15/06/2026", "0", "1", "", "0"},
        {"15/06/2026", "7x", "1", "", "7"},
        {"15/06/2026", "x", "2", "", "0"},
        {"  1/6/26 ", "3", "0", "", "3"},
    };
    for (const Caso &c : casos) {
        // A new environment for each case keeps the options stored by an accepted one out of the
        // next. The place is remembered beforehand because it is required, and without it Aceptar
        // would stop for that reason.
        Entorno e;
        e.recordar("Localidad", "BILBAO");
        F_IMPRESORA f;
        mostrar(f, [&](F_IMPRESORA &w) {
            teclear(w.txt[3], c.fecha);
            teclear(w.txt[1], c.interesado);
            teclear(w.txt[2], c.administracion);
            EXPECT_EQ(w.txt[1]->text(), c.interesadoMostrado) << c.interesado;
            // Cleared just before Aceptar, so the count below covers this click alone.
            e.cajas.clear();
            w.Cmd[0]->click();
            if (*c.caja) {
                ASSERT_EQ(e.cajas.count(), 1) << c.fecha;
                EXPECT_EQ(e.cajas.last().prompt, c.caja);
                EXPECT_TRUE(w.isVisible());
            }
        });
        // In a refused case the step leaves the window open and mostrar ends it with Cancelar, so
        // the flag stays false.
        EXPECT_EQ(f.booAceptarPulsado, !*c.caja) << c.fecha << " " << c.interesado;
        if (!*c.caja) {
            EXPECT_EQ(f.strValorParametro("FEC"), QString(c.fecha).trimmed()); // kept as typed
            EXPECT_EQ(f.strValorParametro("INT"), c.interesadoMostrado);
        }
    }
}

TEST(Impresora, RemembersOptionsAndTellsAFailedWriteOnceStillAcceptingThem)
{
    Entorno e;
    e.recordar("Localidad", "DONOSTIA");
    e.recordar("Interesado", "150");
    e.recordar("Administracion", "-3");
    // A remembered printer that is not in the list gives way to the default one, as checked below.
    e.recordar("Impresora", "Ya no está");
    F_IMPRESORA f;
    mostrar(f, [&](F_IMPRESORA &w) {
        EXPECT_EQ(w.txt[0]->text(), "DONOSTIA");
        // Copies outside 0 to 99 are taken for one.
        EXPECT_EQ(w.txt[1]->text(), "1");
        EXPECT_EQ(w.txt[2]->text(), "1");
        EXPECT_EQ(w.cboImpresoras->currentText(), "Oficina");
        // Picks a printer other than the default, so the value read at the end shows that the
        // choice holds although it could not be stored.
        w.cboImpresoras->setCurrentIndex(0);
        // The options file cannot be written from now on.
        const QString kwe = QLM_FIC::strFicheroKweINI();
        QFile::remove(kwe);
        // A folder now stands where the file was, so opening it for writing fails. Accepting
        // writes several options, yet just one box may appear, and it names the file.
        QDir().mkpath(kwe);
        e.cajas.clear();
        w.Cmd[0]->click();
        ASSERT_EQ(e.cajas.count(), 1);
        EXPECT_TRUE(e.cajas.last().prompt.contains(kwe)) << e.cajas.last().prompt;
    });
    EXPECT_TRUE(f.booAceptarPulsado);
    EXPECT_EQ(f.strValorParametro("IMP"), "Impresora A");
}

TEST(Impresora, FilingFileLayoutAsksBeforeAnExistingFileAndRequiresAPath)
{
    Entorno e;
    const QString fichero = e.carpeta.write("847_2026_1T.zip", "zip");
    F_IMPRESORA f;
    f.booImpresion = false;
    f.strIdioma = "E";
    f.setStrValorParametro("FIN", fichero);
    // The answers are used in order: the first Aceptar gets No and leaves the window open, the
    // second gets Yes and accepts.
    e.cajas.script({qv::vbNo, qv::vbYes});
    mostrar(f, [&](F_IMPRESORA &w) {
        EXPECT_EQ(w.windowTitle(), "Eskuratu Interneten bidez aurkezteko Fitxategia");
        EXPECT_TRUE(w.Fra[1]->isVisible());
        EXPECT_FALSE(w.Fra[0]->isVisible());
        EXPECT_TRUE(w.txtFichero->isReadOnly());
        EXPECT_EQ(w.txtFichero->text(), fichero);
        w.Cmd[0]->click();
        EXPECT_TRUE(w.isVisible()); // No
        EXPECT_EQ(e.cajas.last().prompt, "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?");
        EXPECT_EQ(e.cajas.last().buttons(), qv::vbYesNo);
        w.Cmd[0]->click(); // Yes
    });
    EXPECT_TRUE(f.booAceptarPulsado);
    EXPECT_EQ(f.strValorParametro("FIN"), fichero);

    // With an empty path there is no file to ask about; the missing value itself stops Aceptar.
    // The window stays open and mostrar cancels it.
    f.setStrValorParametro("FIN", "");
    mostrar(f, [&](F_IMPRESORA &w) {
        EXPECT_FALSE(w.booAceptarPulsado); // again False at every showing
        w.Cmd[0]->click();
        EXPECT_EQ(e.cajas.last().prompt, "Nahitezko datuak falta dira");
    });
    EXPECT_FALSE(f.booAceptarPulsado);
}

TEST(Impresora, MarksAreExclusiveStartClearedAndValuesHaveFixedKeys)
{
    Entorno e;
    e.recordar("Localidad", "EIBAR");
    F_IMPRESORA f;
    f.booHabilDeudaAplaza = true;
    f.booHabilCompleSustit = true;
    mostrar(f, [&](F_IMPRESORA &w) {
        EXPECT_TRUE(w.Fra[2]->isVisible());
        EXPECT_TRUE(w.Fra[3]->isVisible());
        EXPECT_FALSE(w.Fra[6]->isVisible());
        // The four marks form one exclusive set, across both frames. Chk[3] clears Chk[2], and by
        // the end Chk[0] has cleared Chk[1], while Chk[3] went off on the way. Only Chk[0] is
        // left, which gives "S" under APL.
        w.Chk[2]->click();
        w.Chk[3]->click();
        EXPECT_FALSE(w.Chk[2]->isChecked());
        w.Chk[1]->click();
        w.Chk[0]->click();
        EXPECT_FALSE(w.Chk[1]->isChecked());
        EXPECT_FALSE(w.Chk[3]->isChecked());
        w.ChkPreVi->click();
        w.Cmd[0]->click();
    });
    EXPECT_EQ(f.strValorParametro("APL"), "S");
    // An unset mark is not written the same way under each key: DEU gives "N", while COM gives a
    // blank.
    EXPECT_EQ(f.strValorParametro("DEU"), "N");
    EXPECT_EQ(f.strValorParametro("COM"), " ");
    EXPECT_EQ(f.strValorParametro("prev"), "X");
    // This showing ends with Cancelar, so the cleared marks are seen on screen but do not replace
    // the accepted values.
    mostrar(f, [&](F_IMPRESORA &w) {
        for (QCheckBox *c : w.Chk)
            EXPECT_FALSE(c->isChecked());
        EXPECT_FALSE(w.ChkPreVi->isChecked());
    });
    EXPECT_EQ(f.strValorParametro("APL"), "S"); // kept from the last accepted showing

    e.cajas.clear();
    // An unknown key raises no error to the caller. Reading gives an empty text and writing
    // changes nothing in the set of keys; each shows one box, with its own title.
    EXPECT_EQ(f.strValorParametro("OTRA"), "");
    f.setStrValorParametro("OTRA", "x");
    EXPECT_EQ(e.cajas.prompts(),
              QStringList({"No existe la clave: OTRA", "Intentaba insertar una Clave OTRA incorrecta"}));
    EXPECT_EQ(e.cajas.titles(), QStringList({"Get Parametros", "Let Parametro"}));
    EXPECT_EQ(F_IMPRESORA::claves().size(), 12);
}

TEST(Impresora, WithoutPrintersOnlyCancelEndsIt)
{
    // Empty arguments stand for no printers and no default one. Aceptar is then disabled, and the
    // step leaves the window for mostrar to cancel.
    Entorno e({}, {});
    F_IMPRESORA f;
    f.booAdministracion = false;
    f.booHabilPrevisualizacion = false;
    mostrar(f, [&](F_IMPRESORA &w) {
        EXPECT_FALSE(w.Cmd[0]->isEnabled());
        // With booAdministracion off there is a single copies box, so its caption no longer has to
        // say whose copies they are.
        EXPECT_EQ(w.Lbl[1]->text(), "Número de copias");
        EXPECT_FALSE(w.txt[2]->isVisible());
        EXPECT_FALSE(w.Fra[5]->isVisible());
    });
    EXPECT_FALSE(f.booAceptarPulsado);
}

} // namespace
