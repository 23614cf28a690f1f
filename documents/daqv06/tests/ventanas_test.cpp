// The library's section windows and hubs under scripted answers: each window
// stores its part (insert while the document is new, update after), shows
// what is stored when it opens again, refuses what validation refuses, and
// the person window stores the persons and the document together or not at
// all. The hubs enable their buttons in the order of filling in, and Escape
// closes none of these windows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "documents/daqv06/f_aleg_docu.h"
#include "documents/daqv06/f_cabecera.h"
#include "documents/daqv06/f_hub.h"
#include "documents/daqv06/f_personas.h"
#include "documents/daqv06/f_sol_suspension.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "documents/daqv06/varglobal.h"
#include "documents/daqv06/ventanas.h"
#include "platform/testing/modalscript.h"
#include "screens/ctltextbox/ctltextbox.h"

namespace daqv06 {
namespace {

using qv::testing::ModalScript;

// Helpers to start the managers, type into a box and read back what was stored. The tests call the
// click handlers directly, or let a script answer when a window opens another one.
class VentanasTest : public testing::BibliotecaTest
{
protected:
    // Must run before a window is made or a table is read. A failed ASSERT in here returns only
    // from this helper, not from the test that called it.
    void iniciar(const char *p_strCodigo)
    {
        ASSERT_TRUE(booInicializarGestores(true, QString::fromLatin1(p_strCodigo), QStringLiteral("C")));
    }
    // The rows of a query on the test's data base, each as its texts.
    QList<QStringList> filas(const QString &p_strSQL) const
    {
        // Opened anew and read-only at each call, so the rows are those of the data base and not
        // what a window or document holds in memory. No rows give an empty list.
        auto db = qv::store::Database::open(baseDatos(), qv::store::OpenFlag::ReadOnly);
        QList<QStringList> resultado;
        for (auto rs = db->query(p_strSQL); !rs.eof(); rs.moveNext()) {
            QStringList fila;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fila << rs.text(i);
            resultado << fila;
        }
        return resultado;
    }
    // Typed into the box, as the user types it (the box's format applies).
    static void escribir(ctltextbox::ctlTextBox *p_Caja, const QString &p_strTexto)
    {
        QWidget *ventana = p_Caja->window();
        // The focus needs an active window. One that is already shown is left as it is, so several
        // boxes can be filled in a row.
        if (!ventana->isVisible()) {
            ventana->show();
            ventana->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
        }
        // Emptied first, since the keys would otherwise be added to a text already shown, such as
        // a stored one.
        p_Caja->setText(QString());
        p_Caja->inner()->setFocus();
        QTest::keyClicks(p_Caja->inner(), p_strTexto);
    }
    // Which of the hub's buttons are enabled, in their order.
    static QList<bool> habilitados(const F_HUB_BASE &p_Hub)
    {
        QList<bool> h;
        // A place without a button is skipped, so a position in the result can be lower than the
        // index in cmd. The letter and the contestation give seven values, the appeal eight.
        for (const QPushButton *b : p_Hub.cmd)
            if (b)
                h << b->isEnabled();
        return h;
    }
    // The person window of a rectification letter, loaded as its hub opens
    // it; p_booAlta while the letter is new.
    static void cargarPersonasRectificacion(F_PERSONAS &p_Frm, clsRectificacion &p_Doc, bool p_booAlta,
                                            const colDatosPersona &p_colPersona, const colDatosPersona &p_colNadie)
    {
        // The flag after the prefixes is false for this document, which hides txt[0]. The last
        // argument is the representative; the tests pass an empty collection for none.
        p_Frm.Inicializar(p_Doc, QStringLiteral("RECTIFICACION"), QStringLiteral("C"), p_booAlta,
                          QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), QStringLiteral("PERSONA_REPRESENTANTE_REC"),
                          QStringLiteral("ESCRITO_RECTIFICACION"), QStringLiteral("F_REC_PERSONAS"),
                          QStringLiteral("RECT_CON_"), QStringLiteral("RECT_REP_"), false, p_colPersona, p_colNadie);
        p_Frm.Form_Load();
    }
    template <class D> static void preparar(D &p_Doc)
    {
        // A document with a default organ and a single concept, the values that the tests then
        // expect to find in the first boxes. It is a template because the three document classes
        // set these members alike.
        p_Doc.strOrgano = QStringLiteral("HACIENDA FORAL");
        p_Doc.colConceptos = {QStringLiteral("PAGO FRACCIONADO MODELO 847")};
    }
};

TEST_F(VentanasTest, TheHeaderIsInsertedWhileNewAndUpdatedAfter)
{
    iniciar("REC");
    clsRectificacion doc;
    preparar(doc);
    {
        // The block destroys the window before the next one opens, so the second can know the
        // values only from the data base.
        F_CAB_REC frm;
        frm.Inicializar(doc, QStringLiteral("C"), QStringLiteral("847"), true);
        // The date is set before the load, which picks the year from it; otherwise the test would
        // depend on the day it runs.
        frm.datHoy = QDate(2005, 3, 1);
        frm.Form_Load();
        EXPECT_EQ(frm.txt[0]->Text(), QStringLiteral("HACIENDA FORAL"));
        // An organ supplied by the document cannot be edited. The appeal test further down shows
        // the other case, with an empty one.
        EXPECT_FALSE(frm.txt[0]->Enabled());
        EXPECT_EQ(frm.cbo[0]->currentText(), QStringLiteral("PAGO FRACCIONADO MODELO 847"));
        // The current year stands in the list: it is taken.
        EXPECT_EQ(frm.cbo[1]->count(), 3);
        EXPECT_EQ(frm.cbo[1]->currentText(), QStringLiteral("2005"));
        EXPECT_EQ(frm.cbo[2]->count(), 4);
        EXPECT_EQ(frm.cbo[2]->currentText(), QStringLiteral("Primer trimestre"));
        // The period list starts at the first quarter, so index 1 is the second. It is stored with
        // its code and its text: the first quarter is 11, this one 12.
        frm.cbo[2]->setCurrentIndex(1);
        // In the section windows button 0 accepts and button 1 cancels. The handler is called
        // directly, which needs no shown window.
        frm.cmd_Click(0);
        EXPECT_TRUE(frm.booAceptar) << boxes.boxes().size();
    }
    EXPECT_EQ(
        filas("SELECT ORGANO, CONC_IMP, EJERCICIO, PERIODO, PER_DES FROM RECTIFICACION"),
        (QList<QStringList>{{"HACIENDA FORAL", "PAGO FRACCIONADO MODELO 847", "2005", "12", "Segundo trimestre"}}));
    {
        // Stored: the stored year and period are shown, a change updates the row.
        F_CAB_REC frm;
        // The last argument is now false: the document is no longer new, so the window reads the
        // stored row and accepting must update it.
        frm.Inicializar(doc, QStringLiteral("C"), QStringLiteral("847"), false);
        frm.Form_Load();
        EXPECT_EQ(frm.cbo[1]->currentText(), QStringLiteral("2005"));
        EXPECT_EQ(frm.cbo[2]->currentText(), QStringLiteral("Segundo trimestre"));
        // The last of the three years, 2006. Choosing a year fills the period list again, which
        // could lose the choice made before.
        frm.cbo[1]->setCurrentIndex(2);
        // A new year keeps the chosen period when it offers it.
        EXPECT_EQ(frm.cbo[2]->currentText(), QStringLiteral("Segundo trimestre"));
        frm.cmd_Click(0);
        EXPECT_TRUE(frm.booAceptar);
    }
    // The single row shows that the second acceptance changed the first row and did not insert
    // another.
    EXPECT_EQ(filas("SELECT EJERCICIO, PERIODO FROM RECTIFICACION"), (QList<QStringList>{{"2006", "12"}}));
}

TEST_F(VentanasTest, WhileNewAWindowShowsANewObjectNotWhatAnotherProgramStoredUnderItsNumber)
{
    iniciar("REC");
    clsRectificacion doc;
    preparar(doc);
    // The document already carries number 1, the one that the row below takes first.
    doc.lngSecuencia = 1;
    ejecutar("INSERT INTO RECTIFICACION (SECUENCIA, ORGANO, CONC_IMP, EJERCICIO, PERIODO) "
             "VALUES (1, 'OTRO', 'AJENO', 2004, 13)");
    F_CAB_REC frm;
    frm.Inicializar(doc, QStringLiteral("C"), QStringLiteral("847"), true);
    // A year that is not in the list, so the latest one offered, 2006, is chosen instead.
    frm.datHoy = QDate(2026, 1, 1);
    frm.Form_Load();
    EXPECT_EQ(frm.txt[0]->Text(), QStringLiteral("HACIENDA FORAL"));
    EXPECT_EQ(frm.cbo[1]->currentText(), QStringLiteral("2006"));
    EXPECT_EQ(frm.cbo[2]->currentText(), QStringLiteral("Primer trimestre"));
    frm.cmd_Click(0);
    EXPECT_TRUE(frm.booAceptar);
    // The other program's row is untouched, and the new document went in under the next number, 2,
    // although it held 1 before.
    EXPECT_EQ(filas("SELECT SECUENCIA, ORGANO, EJERCICIO, PERIODO FROM RECTIFICACION ORDER BY SECUENCIA"),
              (QList<QStringList>{{"1", "OTRO", "2004", "13"}, {"2", "HACIENDA FORAL", "2006", "11"}}));
}

TEST_F(VentanasTest, WithSeveralFormsAConceptOffersTheYearsAndPeriodsOfItsOwnForm)
{
    iniciar("REC");
    // A second form with a year of its own and two kinds of period, monthly and yearly, on top of
    // the rows the fixture already has. The monthly kind is inserted first, yet the list is
    // expected to begin with the yearly one.
    ejecutar("INSERT INTO MOD_EJ_PER (MODELO, EJERCICIO, TIPO_PER) VALUES ('111', 2010, 'M'), ('111', 2010, 'A')");
    clsRectificacion doc;
    preparar(doc);
    doc.colConceptos = {QStringLiteral("MODELO 847"), QStringLiteral("MODELO 111")};
    // With this set, the form is taken from the chosen concept and not only from the 847 passed to
    // Inicializar.
    doc.booVariosModelos = true;
    F_CAB_REC frm;
    frm.Inicializar(doc, QStringLiteral("E"), QStringLiteral("847"), true);
    frm.Form_Load();
    EXPECT_EQ(frm.cbo[0]->currentText(), QStringLiteral("MODELO 847"));
    EXPECT_EQ(frm.cbo[1]->count(), 3);
    // Changing the concept must fill both the years and the periods again: three years become one.
    frm.cbo[0]->setCurrentIndex(1);
    ASSERT_EQ(frm.cbo[1]->count(), 1);
    EXPECT_EQ(frm.cbo[1]->currentText(), QStringLiteral("2010"));
    // The year's two kinds, one after the other: the year, then its months.
    ASSERT_EQ(frm.cbo[2]->count(), 13);
    EXPECT_EQ(frm.cbo[2]->itemText(0), QStringLiteral("Urtekoa"));
    EXPECT_EQ(frm.cbo[2]->itemText(1), QStringLiteral("Urtarrila"));
    EXPECT_EQ(frm.cbo[2]->itemText(12), QStringLiteral("Abendua"));
    // One yearly entry and twelve months make 13, so index 12 is December, stored with code 32.
    frm.cbo[2]->setCurrentIndex(12);
    frm.cmd_Click(0);
    EXPECT_TRUE(frm.booAceptar);
    EXPECT_EQ(filas("SELECT CONC_IMP, EJERCICIO, PERIODO, PER_DES FROM RECTIFICACION"),
              (QList<QStringList>{{"MODELO 111", "2010", "32", "Abendua"}}));
}

TEST_F(VentanasTest, ANewHeaderTakesTheLatestYearAndCancelStoresNothing)
{
    iniciar("REQ");
    clsRequerimiento doc;
    preparar(doc);
    F_CAB_REQ frm;
    frm.Inicializar(doc, QStringLiteral("E"), QStringLiteral("847"), true);
    frm.datHoy = QDate(2026, 1, 1);
    frm.Form_Load();
    EXPECT_EQ(frm.cbo[1]->currentText(), QStringLiteral("2006"));
    EXPECT_EQ(frm.cbo[2]->currentText(), QStringLiteral("Lehen hiruhilekoa"));
    escribir(frm.txt[2], QStringLiteral("r-77"));
    // Cancelled after a box was filled in, so there was something that could have been stored.
    frm.cmd_Click(1);
    EXPECT_FALSE(frm.booAceptar);
    EXPECT_TRUE(filas("SELECT * FROM REQUERIMIENTO").isEmpty());

    F_CAB_REQ otra;
    // Still opened as new, since the cancelled window stored nothing. The date is left unset this
    // time, and the latest year is expected all the same.
    otra.Inicializar(doc, QStringLiteral("E"), QStringLiteral("847"), true);
    otra.Form_Load();
    escribir(otra.txt[2], QStringLiteral("r-77"));
    otra.cmd_Click(0);
    EXPECT_TRUE(otra.booAceptar);
    // The number typed as "r-77" is stored in capitals.
    EXPECT_EQ(filas("SELECT NUM_REQ, EJERCICIO, PER_DES FROM REQUERIMIENTO"),
              (QList<QStringList>{{"R-77", "2006", "Lehen hiruhilekoa"}}));
}

TEST_F(VentanasTest, TheActIdentificationNeedsExactlyOneKind)
{
    iniciar("REP");
    clsRecurso doc;
    preparar(doc);
    // Takes away the organ that preparar set, to get the case in which the user has to type it.
    doc.strOrgano.clear();
    F_IDENTIFICACION frm;
    frm.Inicializar(doc, QStringLiteral("C"), QStringLiteral("847"), true);
    frm.Form_Load();
    // No default organ: the box stays editable.
    EXPECT_TRUE(frm.txt[0]->Enabled());
    escribir(frm.txt[0], QStringLiteral("Tribunal"));
    escribir(frm.txt[1], QStringLiteral("L-1"));
    // Typed with a decimal comma; the stored amount reads 1234.5.
    escribir(frm.txt[4], QStringLiteral("1234,5"));
    // No mark and two marks are the two ways to miss the rule. In each turn the first boxes, as
    // many as the number says, are checked and the others cleared.
    for (int marcas : {0, 2}) {
        for (int i = 0; i < 7; ++i)
            frm.chk[i]->setChecked(i < marcas);
        // Cleared in each turn, so that exactly one box per refused acceptance is counted.
        boxes.clear();
        frm.cmd_Click(0);
        EXPECT_FALSE(frm.booAceptar) << marcas;
        EXPECT_EQ(boxes.boxes().size(), 1) << marcas;
    }
    EXPECT_TRUE(filas("SELECT * FROM RECURSO").isEmpty());
    // Two marks were left by the loop, on boxes 0 and 1. Clearing the second leaves one, and the
    // same window can now be accepted.
    frm.chk[1]->setChecked(false);
    frm.cmd_Click(0);
    EXPECT_TRUE(frm.booAceptar);
    EXPECT_EQ(filas("SELECT ORGANO, NUM_LIQ, IMPORTE, LIQ_ING_DEV, PROV_APRE, EJERCICIO FROM RECURSO"),
              (QList<QStringList>{{"TRIBUNAL", "L-1", "1234.5", "S", "N", "2006"}}));
    // Opened again it shows what is stored; a change is an update.
    F_IDENTIFICACION otra;
    otra.Inicializar(doc, QStringLiteral("C"), QStringLiteral("847"), false);
    otra.Form_Load();
    EXPECT_TRUE(otra.chk[0]->isChecked());
    EXPECT_EQ(otra.txt[0]->Text(), QStringLiteral("TRIBUNAL"));
    // The mark moves from the first box to the last, so exactly one is still set and the rule
    // holds. The cleared one must be stored as N and not left at S.
    otra.chk[0]->setChecked(false);
    otra.chk[6]->setChecked(true);
    otra.cmd_Click(0);
    EXPECT_TRUE(otra.booAceptar);
    EXPECT_EQ(filas("SELECT LIQ_ING_DEV, OTROS FROM RECURSO"), (QList<QStringList>{{"N", "S"}}));
}

TEST_F(VentanasTest, AGuaranteeNeedsAnAmount)
{
    iniciar("REP");
    clsRecurso doc;
    preparar(doc);
    F_SOL_SUSPENSION frm;
    frm.Inicializar(doc, QStringLiteral("C"), true);
    frm.Form_Load();
    frm.show();
    EXPECT_FALSE(frm.chk[0]->isChecked());
    // The second box is the AVAL column; a guarantee without an amount is refused.
    frm.chk[1]->setChecked(true);
    frm.cmd_Click(0);
    EXPECT_FALSE(frm.booAceptar);
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(filas("SELECT * FROM RECURSO").isEmpty());
    escribir(frm.txt[0], QStringLiteral("1500"));
    // The refused window stays usable: with the amount filled in, the same object is accepted.
    frm.cmd_Click(0);
    EXPECT_TRUE(frm.booAceptar);
    EXPECT_EQ(filas("SELECT DEPOSITO, AVAL, IMP_GARAN FROM RECURSO"), (QList<QStringList>{{"N", "S", "1500"}}));
    // Opened again it shows the stored request; a change is an update.
    F_SOL_SUSPENSION otra;
    otra.Inicializar(doc, QStringLiteral("C"), false);
    otra.Form_Load();
    EXPECT_TRUE(otra.chk[1]->isChecked());
    EXPECT_FALSE(otra.chk[0]->isChecked());
    otra.chk[1]->setChecked(false);
    otra.chk[3]->setChecked(true);
    otra.cmd_Click(0);
    EXPECT_TRUE(otra.booAceptar);
    // Another guarantee is chosen but the amount is not touched, so the stored 1500 must survive
    // the update.
    EXPECT_EQ(filas("SELECT AVAL, SEGURO, IMP_GARAN FROM RECURSO"), (QList<QStringList>{{"N", "S", "1500"}}));
}

// The contributor given by the main program.
colDatosPersona contribuyente()
{
    colDatosPersona p;
    // In the order of clavesPersona(), with a value for each key, as the loop pairs them by
    // position. The postcode is given as "60", short of its five digits, so that the padding can
    // be tested.
    const QStringList valores = {"12345678Z", "GARCIA PEREZ ANA", "MAYOR",           "3", "2", "60", "VILLA",
                                 "PROVINCIA", "944000000",        "ana@example.org", "A", "D"};
    for (qsizetype i = 0; i < clavesPersona().size(); ++i)
        p.add(valores[i], clavesPersona()[i]);
    return p;
}

TEST_F(VentanasTest, ThePersonsAndTheDocumentAreStoredTogether)
{
    iniciar("REC");
    clsRectificacion doc;
    preparar(doc);
    const colDatosPersona persona = contribuyente();
    const colDatosPersona nadie;
    {
        F_PERSONAS frm;
        cargarPersonasRectificacion(frm, doc, true, persona, nadie);
        EXPECT_EQ(frm.txt[4]->Text(), QStringLiteral("12345678Z"));
        // The NIF handed over by the main program cannot be changed in the window, neither now nor
        // when the stored person is shown again.
        EXPECT_FALSE(frm.txt[4]->Enabled());
        EXPECT_FALSE(frm.txt[0]->isVisibleTo(&frm));
        // Shown as it was given; the zeros are added when it is stored, which turns 60 into 00060.
        EXPECT_EQ(frm.txt[9]->Text(), QStringLiteral("60"));
        frm.cmd_Click(0);
        EXPECT_TRUE(frm.booAceptar) << boxes.boxes().size();
    }
    // The postcode shown from the record is padded on the left; no
    // representative, no row of his.
    EXPECT_EQ(filas("SELECT NIF, NOMBRE, CP, ESCALERA, PUERTA FROM PERSONAS"),
              (QList<QStringList>{{"12345678Z", "GARCIA PEREZ ANA", "00060", "A", "D"}}));
    EXPECT_EQ(filas("SELECT CON_NIF, REP_NIF FROM RECTIFICACION"), (QList<QStringList>{{"12345678Z", ""}}));
    // Storing the persons also stored the document, so it no longer counts as new.
    EXPECT_FALSE(doc.booPrimeraVez);
    {
        // Opened again it shows the stored persons, not the given record;
        // the person, now stored, is updated.
        F_PERSONAS frm;
        cargarPersonasRectificacion(frm, doc, false, persona, nadie);
        EXPECT_EQ(frm.txt[9]->Text(), QStringLiteral("00060"));
        EXPECT_FALSE(frm.txt[4]->Enabled());
        escribir(frm.txt[10], QStringLiteral("otra villa"));
        // A valid number: 87654321 leaves 10 modulo 23, the letter X. A wrong one would make the
        // acceptance fail. The boxes that follow give the representative the rest of his required
        // data.
        escribir(frm.txt[14], QStringLiteral("87654321x"));
        frm.txt_LostFocus(14);
        EXPECT_EQ(frm.txt[14]->Text(), QStringLiteral("87654321X"));
        escribir(frm.txt[15], QStringLiteral("LOPEZ JUAN"));
        escribir(frm.txt[16], QStringLiteral("plaza nueva"));
        escribir(frm.txt[20], QStringLiteral("bilbao"));
        escribir(frm.txt[21], QStringLiteral("bizkaia"));
        escribir(frm.txt[19], QStringLiteral("5"));
        // The handler is called by hand, as typing alone does not take the focus away. It fills
        // the postcode up to five digits, so "5" becomes 00005.
        frm.txt_LostFocus(19);
        EXPECT_EQ(frm.txt[19]->Text(), QStringLiteral("00005"));
        frm.cmd_Click(0);
        EXPECT_TRUE(frm.booAceptar) << boxes.prompts().join('\n').toStdString();
    }
    // The contributor's row was changed in place and the representative's was added, two rows in
    // all.
    EXPECT_EQ(filas("SELECT NIF, MUNICIPIO, CP FROM PERSONAS ORDER BY NIF"),
              (QList<QStringList>{{"12345678Z", "OTRA VILLA", "00060"}, {"87654321X", "BILBAO", "00005"}}));
    EXPECT_EQ(filas("SELECT CON_NIF, REP_NIF FROM RECTIFICACION"), (QList<QStringList>{{"12345678Z", "87654321X"}}));
}

TEST_F(VentanasTest, ADocumentStoreThatFailsLeavesNoPersonStored)
{
    iniciar("REP");
    // Makes each insert into RECURSO fail while the persons can still be inserted, so a person
    // left behind would show that the two were not stored as one.
    ejecutar("CREATE TRIGGER falla BEFORE INSERT ON RECURSO BEGIN SELECT RAISE(ABORT, 'prueba'); END;");
    clsRecurso doc;
    preparar(doc);
    const colDatosPersona persona = contribuyente();
    const colDatosPersona nadie;
    F_PERSONAS frm;
    frm.Inicializar(doc, QStringLiteral("RECURSO"), QStringLiteral("C"), true,
                    QStringLiteral("PERSONA_RECURRENTE_RECURSO"), QStringLiteral("PERSONA_REPRESENTANTE_RECURSO"),
                    QStringLiteral("RECURSO_REPOSICION"), QStringLiteral("F_RECU_PERSONAS"),
                    QStringLiteral("RECU_REC_"), QStringLiteral("RECU_REP_"), true, persona, nadie);
    frm.Form_Load();
    frm.show();
    EXPECT_TRUE(frm.txt[0]->isVisible());
    frm.cmd_Click(0);
    EXPECT_FALSE(frm.booAceptar);
    // The window stays open after the failure, so what was filled in is not lost.
    EXPECT_TRUE(frm.isVisible());
    // One box, shown after the rollback.
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(filas("SELECT * FROM PERSONAS").isEmpty());
    // The document still counts as new, so another try would insert it and not update a row that
    // does not exist.
    EXPECT_TRUE(doc.booPrimeraVez);
}

TEST_F(VentanasTest, TheHubEnablesItsButtonsInTheOrderOfFillingIn)
{
    iniciar("REC");
    clsRectificacion doc;
    preparar(doc);
    colDatosPersona persona = contribuyente();
    colDatosPersona nadie;
    F_RECTIF hub;
    hub.Inicializar(doc, persona, nadie, QStringLiteral("C"), QStringLiteral("847"));
    hub.Form_Load();
    hub.show();
    // Five section buttons come first, then the exit and the opening of a saved document, which
    // are enabled from the start. Of the sections only the header can be opened.
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, false, false, false, false, true, true}));
    // Escape leaves the hub open.
    QTest::keyClick(&hub, Qt::Key_Escape);
    EXPECT_TRUE(hub.isVisible());
    {
        // The section window runs modally inside cmd_Click, so its answer has to be ready before
        // the call. Each step has a script of its own, which goes with its block.
        ModalScript guion;
        guion.answer("F_CAB_REC", [](QWidget *w) {
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_TRUE(w->isVisible());
            // The window is still open after Escape, so it must be closed by its cancel button or
            // the hub's call would not return.
            ModalScript::click("cmd", 1)(w);
        });
        hub.cmd_Click(0);
        EXPECT_EQ(guion.answered(), QStringList{"F_CAB_REC"});
    }
    // A cancelled header leaves the document new, and no further button is enabled.
    EXPECT_TRUE(hub.booAlta);
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, false, false, false, false, true, true}));
    {
        ModalScript guion;
        guion.answer("F_CAB_REC", ModalScript::click("cmd", 0));
        hub.cmd_Click(0);
    }
    EXPECT_FALSE(hub.booAlta);
    // The stored header opens the way to the persons only; the remaining sections wait until these
    // are stored.
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, true, false, false, false, true, true}));
    {
        ModalScript guion;
        guion.answer("F_PERSONAS", ModalScript::click("cmd", 0));
        hub.cmd_Click(1);
    }
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, true, true, true, true, true, true}));
    {
        // The allegations: typed, accepted, stored; Escape did not close it.
        ModalScript guion;
        guion.answer("F_ALEG_DOCU", [](QWidget *w) {
            // The script answers by window name, so the cast fits the window it is given.
            auto *frm = static_cast<F_ALEG_DOCU *>(w);
            EXPECT_TRUE(frm->booAlegacion);
            QTest::keyClicks(frm->txtMemo, QStringLiteral("it's"));
            QTest::keyClick(frm->txtMemo, Qt::Key_Escape);
            EXPECT_TRUE(frm->isVisible());
            frm->cmd_Click(0);
        });
        hub.cmd_Click(2);
    }
    // The apostrophe is stored as a double quote. Concept and NIF are still there, so the three
    // sections were written to the same row, one after the other.
    EXPECT_EQ(filas("SELECT ALEGACION, CONC_IMP, CON_NIF FROM RECTIFICACION"),
              (QList<QStringList>{{"it\"s", "PAGO FRACCIONADO MODELO 847", "12345678Z"}}));
    // The exit button closes it.
    hub.cmd_Click(5);
    EXPECT_FALSE(hub.isVisible());
}

TEST_F(VentanasTest, OpeningASavedDocumentEnablesEverySectionAndNoChoiceChangesNothing)
{
    iniciar("REQ");
    clsRequerimiento doc;
    preparar(doc);
    colDatosPersona persona = contribuyente();
    colDatosPersona nadie;
    F_REQUER hub;
    hub.Inicializar(doc, persona, nadie, QStringLiteral("C"), QStringLiteral("847"));
    hub.Form_Load();
    // Zero stands for no choice. The hook below holds a reference to this variable, so its answer
    // can be changed between the two calls.
    qint32 lngElegido = 0;
    QStringList pedidos;
    testhooks::setElegirDocumento(
        [&](bool rect, bool req, bool recu, const QString &nif, const QString &titulo, const QString &) {
            pedidos << QStringLiteral("%1%2%3 %4 %5").arg(rect).arg(req).arg(recu).arg(nif, titulo);
            return lngElegido;
        });
    // A number left from before, to show that opening the list without a choice brings the hub
    // back to a new document.
    hub.lngSecuencia = 5;
    hub.cmd_Click(6);
    EXPECT_EQ(hub.lngSecuencia, 0);
    EXPECT_TRUE(hub.booAlta);
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, false, false, false, false, true, true}));
    lngElegido = 7;
    hub.cmd_Click(6);
    // The hook refers to local variables of this test, so it must be taken out before they go.
    testhooks::setElegirDocumento(nullptr);
    EXPECT_EQ(hub.lngSecuencia, 7);
    EXPECT_EQ(doc.lngSecuencia, 7);
    EXPECT_FALSE(hub.booAlta);
    // The chosen number alone enables the sections; no row with number 7 was inserted by this
    // test.
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, true, true, true, true, true, true}));
    // The list asked for is the hub's kind, filtered by the person's NIF.
    EXPECT_EQ(pedidos, (QStringList{2, QStringLiteral("010 12345678Z Contestación a Requerimiento")}));
}

TEST_F(VentanasTest, TheAppealsHubStartsWithItsPersons)
{
    iniciar("REP");
    clsRecurso doc;
    preparar(doc);
    colDatosPersona persona = contribuyente();
    colDatosPersona nadie;
    F_RECURSO hub;
    hub.Inicializar(doc, persona, nadie, QStringLiteral("C"), QStringLiteral("847"));
    hub.Form_Load();
    // The appeal has one section more, so six buttons come before the two that are enabled from
    // the start. Its first section is the persons and not the header.
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, false, false, false, false, false, true, true}));
    {
        ModalScript guion;
        guion.answer("F_PERSONAS", ModalScript::click("cmd", 0));
        hub.cmd_Click(0);
    }
    EXPECT_FALSE(hub.booAlta);
    // Storing the persons enables the identification of the act only.
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, true, false, false, false, false, true, true}));
    {
        ModalScript guion;
        guion.answer("F_IDENTIFICACION", [](QWidget *w) {
            // One kind of act has to be marked, or the window would refuse and stay open. This one
            // is the EMBARGOS column.
            static_cast<F_IDENTIFICACION *>(w)->chk[2]->setChecked(true);
            ModalScript::click("cmd", 0)(w);
        });
        hub.cmd_Click(1);
    }
    EXPECT_EQ(habilitados(hub), (QList<bool>{true, true, true, true, true, true, true, true}));
    {
        // The suspension: accepted, it enables nothing more.
        ModalScript guion;
        guion.answer("F_SOL_SUSPENSION", ModalScript::click("cmd", 0));
        hub.cmd_Click(4);
    }
    // The three windows wrote to one row. The suspension was accepted without a guarantee, so no
    // amount was needed and DEPOSITO is N.
    EXPECT_EQ(filas("SELECT REC_NIF, EMBARGOS, DEPOSITO FROM RECURSO"), (QList<QStringList>{{"12345678Z", "S", "N"}}));
}

} // namespace
} // namespace daqv06

namespace daqv06 {
namespace {

TEST_F(VentanasTest, AnAppealShownByItsClassIsFilledInSectionBySection)
{
    // The managers are not started here, unlike in the other tests: MostrarRecurso has to do it,
    // and the check after it shows that they are gone again.
    clsRecurso doc;
    preparar(doc);
    // With false the values belong to the appellant; the person window is expected to show them as
    // given data.
    doc.AsignarNIF(false, QStringLiteral("12345678Z"));
    doc.AsignarNombre(false, QStringLiteral("GARCIA PEREZ ANA"));
    doc.AsignarDomicilio(false, QStringLiteral("MAYOR"));
    doc.AsignarCPO(false, QStringLiteral("48001"));
    doc.AsignarMunicipio(false, QStringLiteral("BILBAO"));
    doc.AsignarProvincia(false, QStringLiteral("BIZKAIA"));
    ModalScript guion;
    // The answers nest. The hub's is still running when its clicks open the section windows, and
    // each of these is answered before the click returns.
    guion
        .answer("F_RECURSO",
                [](QWidget *w) {
                    auto *hub = static_cast<F_RECURSO *>(w);
                    // The order matters: a button is enabled once the section before it is stored,
                    // and a click on a disabled one does nothing. Button 4 is the suspension.
                    for (int i : {0, 1, 2, 4})
                        hub->cmd[i]->click();
                    // Closes the hub, which lets MostrarRecurso return.
                    hub->cmdSalir()->click();
                })
        .answer("F_PERSONAS",
                [](QWidget *w) {
                    // The appellant handed over by the main program.
                    auto *frm = static_cast<F_PERSONAS *>(w);
                    EXPECT_EQ(frm->txt[4]->Text(), QStringLiteral("12345678Z"));
                    EXPECT_FALSE(frm->txt[4]->Enabled());
                    // A real click and not a call of the handler, so the connection between the
                    // two is tested as well.
                    frm->cmd[0]->click();
                })
        .answer("F_IDENTIFICACION",
                [](QWidget *w) {
                    auto *frm = static_cast<F_IDENTIFICACION *>(w);
                    EXPECT_EQ(frm->txt[0]->Text(), QStringLiteral("HACIENDA FORAL"));
                    // This is the VALORACION column, the one mark the identification needs.
                    frm->chk[3]->setChecked(true);
                    frm->cmd[0]->click();
                })
        .answer("F_ALEG_DOCU",
                [](QWidget *w) {
                    auto *frm = static_cast<F_ALEG_DOCU *>(w);
                    QTest::keyClicks(frm->txtMemo, QStringLiteral("Primera"));
                    // In the text box Enter starts a new line and does not move on to the next
                    // control. It is stored as a carriage return and a line feed.
                    QTest::keyClick(frm->txtMemo, Qt::Key_Return);
                    QTest::keyClicks(frm->txtMemo, QStringLiteral("Segunda"));
                    frm->cmd[0]->click();
                })
        .answer("F_SOL_SUSPENSION", [](QWidget *w) {
            auto *frm = static_cast<F_SOL_SUSPENSION *>(w);
            // A deposit needs an amount, so one is typed before the window is accepted.
            frm->chk[0]->setChecked(true);
            escribir(frm->txt[0], QStringLiteral("250"));
            frm->cmd[0]->click();
        });
    doc.MostrarRecurso(QStringLiteral("C"), QStringLiteral("847"), true);
    // No answer may be left over and no window may have gone without one; otherwise a section was
    // skipped or an unexpected window opened.
    EXPECT_EQ(guion.pending(), 0);
    EXPECT_TRUE(guion.unanswered().isEmpty()) << guion.unanswered().join(' ').toStdString();
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join('\n').toStdString();
    // The library's managers are gone with the hub.
    EXPECT_EQ(goGestorPantallas, nullptr);
    // All sections ended up in one row with number 1. The appeal has one year to offer by default,
    // 2006, which nobody chose here.
    EXPECT_EQ(
        filas("SELECT SECUENCIA, REC_NIF, ORGANO, VALORACION, EJERCICIO, ALEGACION, DEPOSITO, IMP_GARAN "
              "FROM RECURSO"),
        (QList<QStringList>{{"1", "12345678Z", "HACIENDA FORAL", "S", "2006", "Primera\r\nSegunda", "S", "250"}}));
    EXPECT_EQ(filas("SELECT NIF, NOMBRE, CP, MUNICIPIO FROM PERSONAS"),
              (QList<QStringList>{{"12345678Z", "GARCIA PEREZ ANA", "48001", "BILBAO"}}));
}

} // namespace
} // namespace daqv06
