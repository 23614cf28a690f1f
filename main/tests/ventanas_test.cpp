// The taxpayer and return windows under the offscreen platform, with the
// message-box recorder and scripted answers: a taxpayer added, found in the
// list and changed; its returns created for a period, typed (leaving a
// changed box recalculates, protected boxes stay disabled), accepted with the
// next counter, reopened, moved to another period with the duplicate check
// and deleted; a validation's first error shown and its box focused; the
// list's commands idle while a window it opened is open; the taxpayer
// window's checks of the boxes it leaves; print and filing through the
// filing bridge's seam.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "data/gesodao/clsgestorobjetos.h"
#include "filing/gespre/f_impresora.h"
#include "main/clspresentacion.h"
#include "main/f_declaracion847.h"
#include "main/f_declaracion_lista.h"
#include "main/f_declarante.h"
#include "main/f_declarante_lista.h"
#include "main/clsgestorred.h"
#include "main/f_periodo.h"
#include "main/testhooks.h"
#include "main/tests/copias.h"
#include "main/presentacionventana.h"
#include "main/tests/ventanasfixture.h"
#include "platform/printer/printsystem.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/pdfreading.h"
#include "printmodule/qvm84706/tests/ejecucion.h"
#include "screens/ctltextbox/ctltextbox.h"

namespace {

using tolve::F_DECLARACION847;
using tolve::F_DECLARACION_LISTA;
using tolve::F_DECLARANTE;
using tolve::F_DECLARANTE_LISTA;

// The helpers call the windows' handlers directly and then read the result from the data base. An
// action given to cuando has to be registered before the command that opens its window, because
// the opened window's work is already done when that command returns.
class Ventanas : public ventanas_fixture::VentanasTest
{
protected:
    // Setting the text does not stand for leaving the box: a test that wants the check or the
    // recalculation of that moment calls txt_LostFocus itself afterwards.
    static void escribir(ctltextbox::ctlTextBox *p_Caja, const QString &p_strTexto) { p_Caja->setText(p_strTexto); }
    // Reads through a connection other than the window's, so it sees what was stored and not what
    // is on screen. One text comes back, the first column; a test that wants several columns joins
    // them with '|' in its SQL.
    QString columna(const char *sql) const { return otraConexion()->query(QString::fromLatin1(sql)).text(0); }
    // The expected text is looked up by group and number in the fixture's strIdioma, so a test
    // names the message and does not depend on its wording. If a window is set to another
    // language, strIdioma has to follow it.
    QString mensaje(const char *grupo, int n) const
    {
        return const_cast<tolve::ProcedimientosPrograma &>(procedimientos)
            .strObtenerMensaje(QString::fromLatin1(grupo), n, strIdioma);
    }
    void nuevoDeclarante(F_DECLARANTE_LISTA *p_Lista)
    {
        // Values are typed as a user would, not as they are stored: "12345678z", "007", "viz" and
        // "48" end as "12345678Z", "7", "VIZCAYA" with code 48, and "48000". The boxes whose
        // content is normalised are left one by one; the name, the street and the town are just
        // typed.
        cuando<F_DECLARANTE>([](F_DECLARANTE *d) {
            escribir(d->txt[0], QStringLiteral("12345678z"));
            d->txt_LostFocus(0);
            escribir(d->txt[1], QStringLiteral("GARCIA LOPEZ ANA"));
            escribir(d->txt[2], QStringLiteral("AV"));
            d->txt_LostFocus(2);
            escribir(d->txt[3], QStringLiteral("LEHENDAKARI AGIRRE"));
            escribir(d->txt[4], QStringLiteral("007"));
            d->txt_LostFocus(4);
            escribir(d->txt[9], QStringLiteral("viz"));
            d->txt_LostFocus(9);
            escribir(d->txt[10], QStringLiteral("BILBAO"));
            escribir(d->txt[11], QStringLiteral("48"));
            d->txt_LostFocus(11);
            d->cmd_Click(0);
        });
        p_Lista->cmd_Click(0);
    }
    // The returns list of the taxpayer selected in the taxpayer list.
    F_DECLARACION_LISTA *declaraciones(F_DECLARANTE_LISTA *p_Lista)
    {
        // The taxpayer list's command 3 opens the returns list. The cast gives null when the open
        // list is of another class or there is none, so callers assert the pointer before using
        // it.
        p_Lista->cmd_Click(3);
        return qobject_cast<F_DECLARACION_LISTA *>(lanzador->listaAbierta());
    }
    // A new return of the period at that place of the list, typed by p_Teclear.
    void nuevaDeclaracion(F_DECLARACION_LISTA *p_Lista, int p_intPeriodo,
                          std::function<void(F_DECLARACION847 *)> p_Teclear)
    {
        // The period is asked inside cmd_Click(0), so both the answer to F_PERIODO and the typing
        // have to be ready before that call. At the end, pending() at 0 proves that the period
        // window was really shown.
        qv::testing::ModalScript guion;
        guion.answer(QStringLiteral("F_PERIODO"), [p_intPeriodo](QWidget *w) {
            // The index counts quarters from zero: 0 is stored as 1T, 1 as 2T, 2 as 3T and 3 as
            // 4T.
            static_cast<tolve::F_PERIODO *>(w)->CboPeriodo->setCurrentIndex(p_intPeriodo);
            static_cast<tolve::F_PERIODO *>(w)->Cmd_Click(0);
        });
        cuando<F_DECLARACION847>(p_Teclear);
        p_Lista->cmd_Click(0);
        EXPECT_EQ(guion.pending(), 0);
    }
};

// One story told in order: each step starts from the row and the selection the step before left,
// so a step cannot be moved or dropped without touching those after it.
TEST_F(Ventanas, ATaxpayerIsAddedChangedAndItsReturnsCreatedTypedStoredReopenedMovedAndDeleted)
{
    F_DECLARANTE_LISTA *lista = abrirLista();
    ASSERT_TRUE(boxes.boxes().isEmpty()) << cajas().join(u'\n').toStdString();
    // A row count of 1 does not prove that there is a taxpayer, since an empty list has a row too.
    // The disabled Modify command is what tells the two states apart.
    EXPECT_EQ(lista->grdDeclarantes->rowCount(), 1) << "the empty row of an empty list";
    EXPECT_FALSE(lista->cmd[1]->isEnabled());
    nuevoDeclarante(lista);
    ASSERT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    // Shows the normalised values in the stored row: the NIF's letter in capitals, the number
    // without its leading zeros, the postal code filled up to five digits, and the province
    // completed from "viz" together with its code.
    EXPECT_EQ(columna("SELECT NIF || '|' || PORTAL || '|' || CP || '|' || PROVINCIA || '|' || PRO_COD || '|' || SIGLAS"
                      " FROM PERSONAS"),
              "12345678Z|7|48000|VIZCAYA|48|AV");
    // Found in the list, selected.
    EXPECT_EQ(lista->grdDeclarantes->item(0, 0)->text(), "12345678Z");
    EXPECT_EQ(lista->grdDeclarantes->item(0, 1)->text(), "GARCIA LOPEZ ANA");
    EXPECT_TRUE(lista->cmd[1]->isEnabled());

    // Changed: the NIF box stays disabled; a double click is Modify.
    cuando<F_DECLARANTE>([](F_DECLARANTE *d) {
        EXPECT_FALSE(d->txt[0]->Enabled());
        escribir(d->txt[12], QStringLiteral("944000000"));
        d->cmd_Click(0);
    });
    emit lista->grdDeclarantes->cellDoubleClicked(0, 0);
    EXPECT_EQ(columna("SELECT TELEFONO FROM PERSONAS"), "944000000");
    ASSERT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();

    F_DECLARACION_LISTA *devoluciones = declaraciones(lista);
    ASSERT_NE(devoluciones, nullptr);
    EXPECT_EQ(devoluciones->lblDat[0]->text(), " GARCIA LOPEZ ANA");
    EXPECT_FALSE(devoluciones->cmd[1]->isEnabled());
    // Integer division, so the expected width is 133 pixels. The next column has width 0: it is in
    // the grid but cannot be seen.
    EXPECT_EQ(devoluciones->grdDEclaraciones->columnWidth(4), 2000 / 15);
    EXPECT_EQ(devoluciones->grdDEclaraciones->columnWidth(5), 0);

    // A new return of the second quarter, typed: leaving a changed box
    // recalculates, a calculated box is disabled.
    nuevaDeclaracion(devoluciones, 1, [this](F_DECLARACION847 *d) {
        EXPECT_EQ(d->LblDato[2]->text(), "Segundo trimestre");
        EXPECT_FALSE(d->txt[3]->Enabled());
        EXPECT_EQ(d->txt[3]->lngBackColor(), 0xC0FFFF);
        escribir(d->txt[1], QStringLiteral("40000"));
        escribir(d->txt[2], QStringLiteral("20"));
        // Leaving box 2 calculates 40000 * 20 / 100 = 8000 into box 3, and the same amount is
        // carried on to boxes 5 and 36. The boxes show it with a point for thousands and a comma
        // for decimals.
        d->txt_LostFocus(2);
        EXPECT_EQ(d->txt[3]->Text(), "8.000,00");
        EXPECT_EQ(d->txt[5]->Text(), "8.000,00");
        EXPECT_EQ(d->txt[36]->Text(), "8.000,00");
        // Accept is pressed inside the action, while the window object can still be asked:
        // booAceptado tells that the return was taken, and an empty recorder that no validation
        // complained.
        d->cmd_Click(0);
        EXPECT_TRUE(d->booAceptado);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    });
    // The first return of an empty table gets counter 1. The amount is stored as the plain number
    // 8000, without the format the box shows.
    EXPECT_EQ(columna("SELECT CONTADOR || '|' || PERIODO || '|' || EJERCICIO || '|' || GP1_IMPORTE_PF"
                      " FROM [DECLARACION 847]"),
              "1|2T|2007|8000");
    // Fatal on purpose: the next line dereferences an item of row 0, which must exist.
    ASSERT_EQ(devoluciones->grdDEclaraciones->rowCount(), 1);
    EXPECT_EQ(devoluciones->grdDEclaraciones->item(0, 4)->text(), "Segundo trimestre");

    // Reopened: it shows what was stored; Cancel stores nothing.
    cuando<F_DECLARACION847>([](F_DECLARACION847 *d) {
        // The stored 40000 comes back formatted, and the label with index 3 shows the counter that
        // was given when the return was accepted.
        EXPECT_EQ(d->txt[1]->Text(), "40.000,00");
        EXPECT_EQ(d->LblDato[3]->text(), "1");
        d->cmd_Click(1);
    });
    devoluciones->cmd_Click(1);

    // Moved to the third quarter; then to the period it has: CLS 4.
    {
        // The script lives in its own block so that it is gone before the next block sets up
        // another one for the same window.
        qv::testing::ModalScript guion;
        guion.answer(QStringLiteral("F_PERIODO"), [](QWidget *w) {
            auto *p = static_cast<tolve::F_PERIODO *>(w);
            // The period window opens on the period the return has: 2T is index 1. Choosing index
            // 2 moves it to 3T.
            EXPECT_EQ(p->CboPeriodo->currentIndex(), 1);
            p->CboPeriodo->setCurrentIndex(2);
            p->Cmd_Click(0);
        });
        devoluciones->cmd_Click(3);
        EXPECT_EQ(guion.pending(), 0);
    }
    // Moving the return changes its period and keeps its counter.
    EXPECT_EQ(columna("SELECT PERIODO || '|' || CONTADOR FROM [DECLARACION 847]"), "3T|1");
    EXPECT_EQ(devoluciones->grdDEclaraciones->item(0, 4)->text(), "Tercer trimestre");
    // The change of period needs the user data base in exclusive use. Once it is done the
    // connection has to be shared again, or other copies of the program would stay shut out.
    EXPECT_FALSE(g.goInterfazAlmacEscritura.Dtb->isExclusive());
    {
        qv::testing::ModalScript guion;
        guion.answer(QStringLiteral("F_PERIODO"), [](QWidget *w) {
            auto *p = static_cast<tolve::F_PERIODO *>(w);
            // Accepted without touching the combo, the period is the one the return already has,
            // 3T, and that counts as a duplicate. The refusal leaves the window open, so a second
            // click, on Cancel, is needed for the command to return.
            p->Cmd_Click(0);
            p->Cmd_Click(1);
        });
        devoluciones->cmd_Click(3);
    }
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, mensaje("CLS", 4));
    EXPECT_EQ(columna("SELECT PERIODO FROM [DECLARACION 847]"), "3T");

    // Deleted after its question.
    boxes.clear();
    // The recorder was emptied first, so the count of 1 below belongs to this question alone. The
    // answer has to be scripted before the command that asks.
    boxes.script({qv::vbYes});
    devoluciones->cmd_Click(2);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, mensaje("PAN", 1));
    EXPECT_EQ(boxes.last().title, mensaje("PAN", 11));
    EXPECT_EQ(columna("SELECT COUNT(*) FROM [DECLARACION 847]"), "0");
    // With its last return gone the list has nothing to delete, and the command is disabled again.
    EXPECT_FALSE(devoluciones->cmd[2]->isEnabled());
}

// The percentage of 150 is what the validation refuses. Accept then has to show a single box, keep
// the window open and leave the table empty.
TEST_F(Ventanas, AValidationsFirstErrorIsShownAndItsBoxFocusedAndNothingIsStored)
{
    // A taxpayer is a row in PERSONAS and one in DECLARANTES with the same NIF. Both are inserted
    // before the list is opened, so it finds them when it loads.
    otraConexion()->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ANA');"
                                  "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');");
    F_DECLARACION_LISTA *devoluciones = declaraciones(abrirLista(QStringLiteral("12345678Z")));
    ASSERT_NE(devoluciones, nullptr);
    // The checks in the action would pass unseen if the window never opened. An ASSERT that fails
    // inside it leaves just the lambda, so this flag, set after the checks, also makes the outer
    // test notice that.
    bool booVisto = false;
    nuevaDeclaracion(devoluciones, 0, [&](F_DECLARACION847 *d) {
        // Qt reports a focus widget for the active window alone, so without this the focus check
        // below could find none.
        d->activateWindow();
        escribir(d->txt[1], QStringLiteral("40000"));
        escribir(d->txt[2], QStringLiteral("150"));
        d->cmd_Click(0);
        EXPECT_FALSE(d->booAceptado);
        ASSERT_EQ(boxes.count(), 1) << cajas().join('\n').toStdString();
        EXPECT_EQ(boxes.last().title, "Rorozozi Dalm Korrseta");
        // The keyboard focus is held by the box's inner widget and not by the ctlTextBox itself,
        // so the comparison is made with inner().
        EXPECT_EQ(QApplication::focusWidget(), d->txt[2]->inner());
        booVisto = true;
        // The refused Accept left the window open; Cancel closes it so that the command that
        // opened it can return.
        d->cmd_Click(1);
    });
    EXPECT_TRUE(booVisto);
    EXPECT_EQ(columna("SELECT COUNT(*) FROM [DECLARACION 847]"), "0");
}

// While the entry window is open, the returns list's commands do nothing:
// Delete deletes nothing and the open return's Accept still stores it.
TEST_F(Ventanas, WhileAReturnIsOpenTheListsCommandsDoNothing)
{
    // The amounts are left out of the row on purpose: GP1_IMPORTE_PF has no value until the open
    // return is accepted.
    otraConexion()->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ANA');"
                                  "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
                                  "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO,"
                                  " GP1_PORCENTAJE) VALUES ('12345678Z', 2007, '1T', 1, 1000, 20);");
    F_DECLARACION_LISTA *devoluciones = declaraciones(abrirLista(QStringLiteral("12345678Z")));
    ASSERT_NE(devoluciones, nullptr);
    cuando<F_DECLARACION847>([&](F_DECLARACION847 *d) {
        // Yes is scripted so that a Delete that did get as far as its question would go through.
        // The test would then see both the recorded box and the missing row.
        boxes.script({qv::vbYes});
        devoluciones->cmd_Click(2);
        devoluciones->cmd_Click(0);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
        EXPECT_EQ(columna("SELECT COUNT(*) FROM [DECLARACION 847]"), "1");
        // The box is not left by hand here, yet the row must end with 2000 * 20 / 100 = 400, so
        // Accept stores an amount brought up to date with the typed figure.
        escribir(d->txt[1], QStringLiteral("2000"));
        d->cmd_Click(0);
        EXPECT_TRUE(d->booAceptado);
    });
    devoluciones->cmd_Click(1);
    EXPECT_EQ(columna("SELECT GP1_RENDIMIENTO || '|' || GP1_IMPORTE_PF FROM [DECLARACION 847]"), "2000|400");
}

// Open and accept unchanged leaves every column of the taxpayer and of a
// filed return as it was.
TEST_F(Ventanas, OpenAndAcceptUnchangedLeavesEveryColumnAsItWas)
{
    // The amounts agree with each other, 40000 * 20 / 100 = 8000 carried down to the total,
    // because a recalculation on Accept would otherwise change them. The date, time and
    // destination are filled in as well: accepting must not wipe the stamp of a filed return.
    otraConexion()->executeScript(
        "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, LETRA, ESCALERA, PISO, MANO, CP, MUNICIPIO,"
        " PROVINCIA, PRO_COD, TELEFONO) VALUES ('12345678Z', 'GARCIA LOPEZ ANA', 'AV', 'MAYOR', '12', 'B', '2', '3',"
        " 'IZ', '48001', 'BILBAO', 'VIZCAYA', 48, '944000000');"
        "INSERT INTO DECLARANTES (NIF, ACTIVIDAD, ENTIDAD, SUCURSAL, DC, CUENTA) VALUES ('12345678Z', 'TIENDA',"
        " '2095', '0001', '16', '1234567890');"
        "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, IDIOMA, GP1_RENDIMIENTO, GP1_PORCENTAJE,"
        " GP1_IMPORTE_PF, GP1_CUOTA, GP1_ANIO, GP9_IMPORTE_PF, GP9_DIFERENCIA, GP10_TOTAL, DEUDA, APLAZAMIENTO,"
        " FECHA, HORA, DESTINO) VALUES ('12345678Z', 2007, '1T', 1, 'C', 40000, 20, 8000, 8000, 2005, 8000, 8000,"
        " 8000, 'N', 'N', '2007-04-10', '10:00:00', 'I');");
    // Gives one "column=value" text per column of the three tables. SELECT * takes in columns
    // added later without touching the test. It reads one row per table, which is enough here
    // because each table holds just one.
    const auto todo = [&] {
        QStringList filas;
        for (const char *t : {"PERSONAS", "DECLARANTES", "[DECLARACION 847]"}) {
            auto rs = otraConexion()->query(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t));
            for (int i = 0; i < rs.fieldCount(); ++i)
                filas << rs.fieldName(i) + u'=' + rs.text(i);
        }
        return filas;
    };
    // The copy is taken before a list or window opens, so a change made merely by opening one
    // would show too.
    const QStringList antes = todo();
    F_DECLARANTE_LISTA *lista = abrirLista(QStringLiteral("12345678Z"));
    cuando<F_DECLARANTE>([](F_DECLARANTE *d) {
        d->cmd_Click(0);
        EXPECT_FALSE(d->booActivo);
        // An Accept that was refused would leave the window active and the command that opened it
        // waiting. Cancel lets the test fail and go on instead of hanging.
        if (d->booActivo)
            d->cmd_Click(1);
    });
    lista->cmd_Click(1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    // Compared after the taxpayer's window and again after the return's, so a failure tells which
    // of the two changed something.
    EXPECT_EQ(todo(), antes);
    F_DECLARACION_LISTA *devoluciones = declaraciones(lista);
    ASSERT_NE(devoluciones, nullptr);
    cuando<F_DECLARACION847>([](F_DECLARACION847 *d) {
        d->cmd_Click(0);
        EXPECT_FALSE(d->booActivo);
        if (d->booActivo)
            d->cmd_Click(1);
    });
    devoluciones->cmd_Click(1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    EXPECT_EQ(todo(), antes);
}

// The boxes the taxpayer window checks as they are left, in Spanish and in
// Basque: a province by its first letters or from the pick list keeps its
// name and its code.
TEST_F(Ventanas, TheTaxpayerWindowNormalisesTheBoxesItLeavesInBothLanguages)
{
    // This other taxpayer is there for the duplicate check at the end of each pass; the NIF the
    // table of cases uses is a different one.
    otraConexion()->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('87654321X', 'OTRO');"
                                  "INSERT INTO DECLARANTES (NIF) VALUES ('87654321X');");
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        boxes.clear();
        // The window is built directly and not through the list, so its language can be set before
        // it is shown. Mostrar returns with the window open, and the lines below work on it.
        F_DECLARANTE d(g);
        d.strIdioma = idioma;
        d.Mostrar();
        // Each case is a box, the text typed and the text expected on leaving. In box 11, "5" is
        // taken as province 05 and becomes "05000", while "0" and "X1" are emptied. In box 4 the
        // leading digits are kept, "12B" giving "12". In box 2 an unknown abbreviation is emptied.
        // In box 0 a short NIF is filled with zeros, "7654321j" giving "07654321J".
        const struct
        {
            int caja;
            const char *escrito, *mostrado;
        } casos[] = {{11, "48", "48000"},
                     {11, "5", "05000"},
                     {11, "48001", "48001"},
                     {11, "0", ""},
                     {11, "X1", ""},
                     {4, "007", "7"},
                     {4, "12B", "12"},
                     {4, "0", ""},
                     {2, "ZZ", ""},
                     {2, "AV", "AV"},
                     {0, "7654321j", "07654321J"}};
        for (const auto &c : casos) {
            escribir(d.txt[c.caja], QString::fromLatin1(c.escrito));
            d.txt_LostFocus(c.caja);
            EXPECT_EQ(d.txt[c.caja]->Text(), QString::fromLatin1(c.mostrado)) << c.caja << " " << c.escrito;
        }
        // The first letters are matched against the names of the window's language, so each
        // language needs its own beginning: "gui" for GUIPÚZCOA, "gip" for GIPUZKOA.
        escribir(d.txt[9], idioma == u"C" ? QStringLiteral("gui") : QStringLiteral("gip"));
        d.txt_LostFocus(9);
        EXPECT_EQ(d.txt[9]->Text(), idioma == u"C" ? QStringLiteral("GUIPÚZCOA") : QStringLiteral("GIPUZKOA"));
        // A text that begins no province's name is emptied when the box is left, not kept as
        // typed.
        escribir(d.txt[9], QStringLiteral("atlantida"));
        d.txt_LostFocus(9);
        EXPECT_EQ(d.txt[9]->Text(), QString());
        // From the pick list: the name and its code.
        qv::testing::ModalScript guion;
        // The row is looked up by its code in the first column, since the name changes with the
        // language. click() returns an action and does not press anything yet; the (w) after it
        // runs it on this window.
        guion.answer(QStringLiteral("F_LISTA"), [](QWidget *w) {
            auto *grid = w->findChild<QTableWidget *>();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 0) && grid->item(r, 0)->text() == u"48") {
                    grid->selectRow(r);
                    break;
                }
            qv::testing::ModalScript::click("cmd", 0)(w);
        });
        d.cmdL_Click(1);
        EXPECT_EQ(d.txt[9]->strCodigo(), "48");
        // Leaving the box after a pick runs the same check as typed text, which must recognise the
        // full name and not empty it.
        d.txt_LostFocus(9);
        EXPECT_EQ(d.txt[9]->Text(), idioma == u"C" ? QStringLiteral("VIZCAYA") : QStringLiteral("BIZKAIA"));
        // A NIF that is a taxpayer already.
        escribir(d.txt[0], QStringLiteral("87654321x"));
        // The lower-case "x" still matches the stored 87654321X. The repeated NIF is refused with
        // message CLS 3 and its box emptied.
        d.txt_LostFocus(0);
        EXPECT_EQ(d.txt[0]->Text(), QString());
        ASSERT_FALSE(boxes.boxes().isEmpty());
        EXPECT_EQ(boxes.last().prompt, mensaje("CLS", 3));
        // Cancelled without storing, the window has no saved data to hand back, so DatosGrabados
        // stays null.
        d.cmd_Click(1);
        EXPECT_FALSE(d.booActivo);
        EXPECT_EQ(d.DatosGrabados, nullptr);
        // mensaje() reads the fixture's strIdioma and not the window's, so it is switched here for
        // the Basque pass.
        strIdioma = QStringLiteral("E");
    }
}

// A filing bridge whose check and run are decided by the test. The windows get their own instances
// from the factory, out of the test's reach, so the answers and the counter are static and shared
// by all of them.
class PresentacionDePrueba final : public tolve::PresentacionVentana
{
public:
    static inline QStringList errores;
    static inline bool valida = true;
    static inline int ejecuciones = 0;
    // Hands over the scripted messages in order and returns valida apart from them, so a refusal
    // without a message can be tried too. The entry window must say that it is working on screen.
    bool booValidarSeleccion(gesodao::colObjetosMEM &, const QString &, qv::KeyedCollection<QString> &p_colErrores,
                             bool p_booPantalla) override
    {
        EXPECT_TRUE(p_booPantalla);
        for (const QString &e : errores)
            p_colErrores.add(e);
        return valida;
    }
    // Counts the runs and reports success without producing anything. It also checks what the
    // window passes on: the data must include "OTROS", and the type for printing is "P".
    bool booRealizarPresentacion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo, bool &p_booRefresh) override
    {
        EXPECT_TRUE(p_Datos.contains(QStringLiteral("OTROS")));
        EXPECT_EQ(p_strTipo, "P");
        p_booRefresh = false;
        ++ejecuciones;
        return true;
    }
    bool booVelmorBaiMostrado() const override { return false; }
};

// Print and filing go through the filing bridge's check and run; a check
// that refuses stops the command with its first message, or with a general
// one when it gives none; printing a return that differs from the stored
// one says the filing is not recorded against it.
TEST_F(Ventanas, PrintStopsAtTheSelectionCheckAndTellsOfAReturnThatIsNotTheStoredOne)
{
    // The factory is global to the program, so it is put back to null at the end of the test;
    // otherwise later tests would get this bridge.
    tolve::setFabricaPresentacion(
        [](tolve::Globales &, const QString &) { return std::make_unique<PresentacionDePrueba>(); });
    // The stored amounts are what the calculation gives, 1000 * 20 / 100 = 200. The return on
    // screen therefore equals the stored one and the first successful print has nothing to warn
    // about.
    otraConexion()->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ANA');"
                                  "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
                                  "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO,"
                                  " GP1_PORCENTAJE, GP1_IMPORTE_PF, GP1_CUOTA, GP9_IMPORTE_PF, GP9_DIFERENCIA,"
                                  " GP10_TOTAL, GP1_ANIO) VALUES ('12345678Z', 2007, '1T', 1, 1000, 20, 200, 200, 200,"
                                  " 200, 200, 2007);");
    F_DECLARACION_LISTA *devoluciones = declaraciones(abrirLista(QStringLiteral("12345678Z")));
    ASSERT_NE(devoluciones, nullptr);
    cuando<F_DECLARACION847>([&](F_DECLARACION847 *d) {
        // First refused without a message, which brings the general VAL 20, then with two
        // messages, of which just "PRIMERO" is shown. Neither attempt may reach the run, so the
        // counter stays at 0.
        PresentacionDePrueba::valida = false;
        PresentacionDePrueba::errores = {};
        d->cmd_Click(2);
        PresentacionDePrueba::errores = {QStringLiteral("PRIMERO"), QStringLiteral("SEGUNDO")};
        d->cmd_Click(2);
        EXPECT_FALSE(d->booAceptado);
        EXPECT_EQ(PresentacionDePrueba::ejecuciones, 0);
        // The stored return, unchanged: printed without a word.
        PresentacionDePrueba::valida = true;
        PresentacionDePrueba::errores = {};
        d->cmd_Click(2);
        EXPECT_TRUE(d->booAceptado);
        // Printing leaves the window open, and the calculated box must still have its colour and
        // stay disabled afterwards.
        EXPECT_EQ(d->txt[3]->lngBackColor(), 0xC0FFFF);
        EXPECT_FALSE(d->txt[3]->Enabled());
        // With 2000 on screen and 1000 stored, the print still runs, as the second one counted,
        // but VAL 21 is shown.
        escribir(d->txt[1], QStringLiteral("2000"));
        d->cmd_Click(2);
        EXPECT_EQ(PresentacionDePrueba::ejecuciones, 2);
        d->cmd_Click(1);
    });
    devoluciones->cmd_Click(1);
    // The order proves which command spoke: the two refusals, then the print of the changed
    // return. The print of the unchanged one adds nothing between them.
    EXPECT_EQ(boxes.prompts(), (QStringList{mensaje("VAL", 20), "PRIMERO", mensaje("VAL", 21)}));
    // A new return, printed before it was ever stored.
    boxes.clear();
    // The first quarter already has a return, and starting another for it brings no message. With
    // no stored row of its own, this one counts as different and gives VAL 21.
    nuevaDeclaracion(devoluciones, 0, [&](F_DECLARACION847 *d) {
        escribir(d->txt[1], QStringLiteral("1000"));
        escribir(d->txt[2], QStringLiteral("20"));
        d->cmd_Click(2);
        EXPECT_TRUE(d->booAceptado);
        d->cmd_Click(1);
    });
    EXPECT_EQ(boxes.prompts(), QStringList{mensaje("VAL", 21)});
    // Printing a return that was never accepted does not store it: the one inserted at the start
    // is still alone.
    EXPECT_EQ(columna("SELECT COUNT(*) FROM [DECLARACION 847]"), "1");
    tolve::setFabricaPresentacion(nullptr);
}

// The whole way from the return entry window with the real print module:
// the stored return on screen printed (to PDF, the print module taking the
// printing system from the environment) and then filed (a sound zip), each
// run stamping it with its date, time and destination; the filing asks
// about the payment form of a return to pay and then offers the online tax
// office, and nothing else is shown.
TEST_F(Ventanas, TheReturnOnScreenIsPrintedAndFiledByTheRealPrintModuleAndStamped)
{
    // Sets up a program folder with the print module in it. Without the module nothing below could
    // work, so its absence ends the test here.
    qvm84706_tests::Aplicacion aplicacion(folder.file(QStringLiteral("real")));
    ASSERT_TRUE(QFileInfo::exists(aplicacion.programa));
    const QString internet = aplicacion.carpeta + QStringLiteral("/Internet");
    const QString pdf = folder.file(QStringLiteral("pdf"));
    // The print module loses a quote in the temporary folder's name (reported): blanks only.
    const QString temporal = folder.file(QStringLiteral("temporal con blancos"));
    const QString windows = folder.file(QStringLiteral("Windows"));
    for (const QString &f : {internet, pdf, temporal, windows})
        ASSERT_TRUE(QDir().mkpath(f));
    // Keeps the former values to put back later. qgetenv gives a null array for a variable that
    // was not set, which lets the restoring loop tell "unset" from "empty".
    QList<std::pair<const char *, QByteArray>> antes;
    for (const char *v : {qv::printer::kPdfFolderVariable, "TMPDIR", "QV_WINDOWS_DIR"})
        antes.append({v, qgetenv(v)});
    // The variables have to be set before the print command runs, since the print module takes its
    // folders from the environment.
    qputenv(qv::printer::kPdfFolderVariable, QFile::encodeName(pdf));
    qputenv("TMPDIR", QFile::encodeName(temporal));
    qputenv("QV_WINDOWS_DIR", QFile::encodeName(windows));
    qv::printer::setPrintSystem(nullptr);
    tolve::goGestorErrores = errores;
    // The bridge is the real one; this action points each new instance at the test's folders. It
    // captures locals of the test by reference, so the factory has to be cleared before the test
    // ends.
    tolve::setFabricaPresentacion(tolve::fabricaPresentacion([&](tolve::ClsPresentacion &p) {
        p.objLectura = &lectura;
        p.strCarpetaPrograma = aplicacion.carpeta;
        p.strCarpetaTrabajo = QFileInfo(strUsuario).path();
        p.lngSegundosModuloImpresion = 300;
    }));
    otraConexion()->executeScript(
        "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, CP, MUNICIPIO, PROVINCIA, PRO_COD) VALUES"
        " ('12345678Z', 'GARCIA LOPEZ ANA', 'CL', 'NAGUSIA', '12', '20001', 'DONOSTIA', 'GUIPÚZCOA', 20);"
        "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
        "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO, GP1_PORCENTAJE,"
        " GP1_IMPORTE_PF, GP1_CUOTA, GP9_IMPORTE_PF, GP9_DIFERENCIA, GP10_TOTAL, GP1_ANIO) VALUES"
        " ('12345678Z', 2007, '2T', 1, 1000, 20, 200, 200, 200, 200, 200, 2007);");

    qv::testing::ModalScript guion(20000);
    // Three windows are expected over the two commands, F_IMPRESORA twice and F_AVISOFORMAPAGO
    // once. The two answers for F_IMPRESORA are used in turn, and the first also fills in its
    // first box.
    guion.answer(QStringLiteral("F_IMPRESORA"), [](QWidget *w) {
        static_cast<gespre::F_IMPRESORA *>(w)->txt[0]->setText(QStringLiteral("Donostia"));
        static_cast<gespre::F_IMPRESORA *>(w)->Cmd[0]->click();
    });
    guion.answer(QStringLiteral("F_IMPRESORA"), qv::testing::ModalScript::click("Cmd", 0));
    guion.answer(QStringLiteral("F_AVISOFORMAPAGO"), qv::testing::ModalScript::click("Cmd", 0));
    // The windows a run shows without waiting modally: the online office's
    // prompt is answered No, any other noted and closed.
    QStringList otras;
    QTimer vigia;
    // Looks at the top-level windows ten times a second while the commands run. It passes over
    // hidden windows, modal ones, which are the script's business, the main window, those without
    // a name and the progress window.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->isModal() || w == &marco || w->objectName().isEmpty() ||
                w->objectName() == QLatin1String("F_AVANCE"))
                continue;
            // Noted at each look, so a window that stayed open would appear again and again. The
            // single F_VELMORBAI expected below thus also proves that its answer closed it.
            otras << w->objectName();
            if (w->objectName() == QLatin1String("F_VELMORBAI"))
                qv::testing::ModalScript::click("cmd", 1)(w);
            else
                w->close();
        }
    });
    vigia.start(100);

    F_DECLARACION_LISTA *devoluciones = declaraciones(abrirLista(QStringLiteral("12345678Z")));
    ASSERT_NE(devoluciones, nullptr);
    // The destination is read after each command because both stamp the same row: filing replaces
    // the "P" of the print with "I".
    QStringList destinos;
    cuando<F_DECLARACION847>([&](F_DECLARACION847 *d) {
        d->cmd_Click(2);
        destinos << columna("SELECT DESTINO FROM [DECLARACION 847]");
        d->cmd_Click(3);
        destinos << columna("SELECT DESTINO FROM [DECLARACION 847]");
        d->cmd_Click(1);
    });
    devoluciones->cmd_Click(1);
    vigia.stop();
    // The environment, the factory and the error manager are put back before the checks below, so
    // an ASSERT that fails among them cannot leave these settings to later tests.
    for (const auto &[nombre, valor] : antes)
        valor.isNull() ? qunsetenv(nombre) : qputenv(nombre, valor);
    tolve::setFabricaPresentacion(nullptr);
    tolve::goGestorErrores.reset();

    // On a failure the output adds the boxes shown and the contents of KWEERR.TXT from the
    // program's folder.
    EXPECT_EQ(destinos, QStringList({"P", "I"}))
        << cajas().join('\n').toStdString() << qv::testing::readFile(aplicacion.carpeta + "/KWEERR.TXT").toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    EXPECT_TRUE(guion.unanswered().isEmpty()) << guion.unanswered().join(' ').toStdString();
    // Three answers used and none missing: no window was skipped, and none came up that the script
    // did not know.
    EXPECT_EQ(guion.answered().size(), 3) << guion.answered().join(' ').toStdString();
    EXPECT_EQ(otras, QStringList{"F_VELMORBAI"}) << otras.join(' ').toStdString();
    // The stamp is stored as day/month/year and hours:minutes:seconds. Its form is checked and not
    // its value, which depends on when the test runs.
    const QString sello = columna("SELECT FECHA || ' ' || HORA FROM [DECLARACION 847]");
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(sello).hasMatch())
        << sello.toStdString();
    // The return on paper, as PDF text.
    QString texto;
    // Joins the text of all pages of all PDF files in the folder, so the check does not depend on
    // how many files a print makes or on which page the NIF stands.
    for (const QString &f : QDir(pdf).entryList({QStringLiteral("*.pdf")}))
        for (const QStringList &pagina : qv::testing::pagesOf(pdf + u'/' + f))
            texto += pagina.join('\n') + u'\n';
    EXPECT_TRUE(texto.contains("12345678Z")) << texto.left(2000).toStdString();
    // The filing file, a sound zip.
    const QStringList zips = QDir(internet).entryList(QDir::Files);
    // Exactly one file may be there: the filing leaves one zip, and the print before it leaves
    // nothing in this folder.
    ASSERT_EQ(zips.size(), 1) << zips.join(' ').toStdString();
    QProcess unzip;
    // "unzip -t" reads each entry and checks it without extracting it; exit code 0 means no errors
    // were found. The unzip program has to be on the path.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), internet + u'/' + zips.first()});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
}

// Between copies of the program: the taxpayer's lock held by another copy
// refuses Modify, a running copy refuses the NIF change, and a copy that
// has the user data base open refuses the change of period.
class VentanasEnRed : public Ventanas
{
protected:
    // Adds a network manager to the base fixture and replaces its launcher with one that uses it.
    // RED.INI has to be written before booInicializar, and the shared data base named before the
    // connection to it.
    void SetUp() override
    {
        Ventanas::SetUp();
        app = folder.file(QStringLiteral("Aplicacion"));
        QDir().mkpath(app);
        tolve::testhooks::setCarpetaAplicacion(app);
        folder.write(QStringLiteral("Aplicacion/RED.INI"), "[Configuracion Red]\r\nHabilitado=SI\r\n");
        usuarios = folder.file(QStringLiteral("_Usuarios"));
        red = folder.file(QStringLiteral("ZIRAVO06.MDB"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/ZIRAVO06.MDB"), red));
        // QFile::copy also copies the permissions, so a read-only original would give a copy that
        // cannot be written.
        QFile::setPermissions(red, QFile::ReadOwner | QFile::WriteOwner);
        gestor = std::make_unique<tolve::clsGestorRed>();
        // A separate variable is passed, so usuarios keeps the folder's name for the other copies,
        // whatever the call does with its argument.
        QString carpeta = usuarios;
        ASSERT_TRUE(gestor->booInicializar(carpeta));
        gestor->strBD_RED = red;
        ASSERT_TRUE(gestor->booConectarAccesoCompartido());
        lanzador = std::make_unique<tolve::LanzadorListas>(marco, g, gestor.get(), [this] { return strIdioma; });
        otraConexion()->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ ANA');"
                                      "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
                                      "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR)"
                                      " VALUES ('12345678Z', 2007, '1T', 1);");
    }
    void TearDown() override
    {
        // The launcher holds a plain pointer to the manager, so it goes first. The application
        // folder is given back before the base fixture takes its own things down.
        lanzador.reset();
        gestor.reset();
        tolve::testhooks::setCarpetaAplicacion({});
        Ventanas::TearDown();
    }
    // Starts another copy and takes it through the same steps as SetUp: the users' folder, the
    // shared data base, then the shared connection. It counts as running for as long as the caller
    // keeps the returned pointer.
    std::unique_ptr<tolve::testing::Copia> otraCopia(const QString &p_strBase)
    {
        auto copia = std::make_unique<tolve::testing::Copia>(app);
        EXPECT_TRUE(copia->ask(QStringLiteral("init ") + usuarios).startsWith(QStringLiteral("true")));
        EXPECT_EQ(copia->ask(QStringLiteral("db ") + p_strBase), "ok");
        EXPECT_EQ(copia->ask(QStringLiteral("shared")), "true");
        return copia;
    }

    // red is the data base both copies connect to, which is how one sees the other's locks;
    // usuarios is the users' folder both are started with.
    QString app, usuarios, red;
    std::unique_ptr<tolve::clsGestorRed> gestor;
};

TEST_F(VentanasEnRed, AnotherCopysLockRefusesModifyAndARunningCopyRefusesTheNifChange)
{
    auto copia = otraCopia(red);
    EXPECT_EQ(copia->ask(QStringLiteral("lock DECLARANTE 12345678Z")), "true");
    F_DECLARANTE_LISTA *lista = abrirLista(QStringLiteral("12345678Z"));
    // Set if the taxpayer's window opens at all. The action cancels the window in that case, so a
    // failure shows as a wrong flag and not as a command that never returns.
    bool booAbierta = false;
    cuando<F_DECLARANTE>([&](F_DECLARANTE *d) {
        booAbierta = true;
        d->cmd_Click(1);
    });
    lista->cmd_Click(1);
    EXPECT_FALSE(booAbierta);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, mensaje("PAN", 19));
    EXPECT_EQ(boxes.last().title, lista->lblTitulo[0]->text());
    // Released by the other copy, the taxpayer opens under this copy's lock.
    EXPECT_EQ(copia->ask(QStringLiteral("unlock DECLARANTE 12345678Z")), "ok");
    cuando<F_DECLARANTE>([&](F_DECLARANTE *d) {
        booAbierta = true;
        // Asked while the window is open, the other copy must be refused. Just the beginning is
        // compared, so the reply may say more after "false".
        EXPECT_TRUE(copia->ask(QStringLiteral("lock DECLARANTE 12345678Z")).startsWith(QStringLiteral("false")));
        d->cmd_Click(1);
    });
    lista->cmd_Click(1);
    EXPECT_TRUE(booAbierta);
    EXPECT_EQ(copia->ask(QStringLiteral("lock DECLARANTE 12345678Z")), "true") << "released when the window closed";

    boxes.clear();
    // The other copy is still connected, and since the check above it holds this taxpayer's lock
    // again. The answer is nevertheless PAN 6, for a running copy, and not the PAN 19 of a locked
    // taxpayer.
    lista->cmd_Click(5);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, mensaje("PAN", 6));
    EXPECT_EQ(columna("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '12345678Z'"), "1");
}

TEST_F(VentanasEnRed, ACopyThatHasTheUserDataBaseOpenRefusesTheChangeOfPeriod)
{
    F_DECLARACION_LISTA *devoluciones = declaraciones(abrirLista(QStringLiteral("12345678Z")));
    ASSERT_NE(devoluciones, nullptr);
    {
        QProcess otra;
        // Another process opens the user data base shared and writes "ready" once it has it.
        // Waiting for that line matters: before it, the base might still be free and the change of
        // period would go through.
        otra.start(QStringLiteral(QVSTORE_HOLDER), {strUsuario, QStringLiteral("shared")});
        ASSERT_TRUE(otra.waitForReadyRead(10000));
        ASSERT_TRUE(otra.readLine().startsWith("ready"));
        // Left without answers on purpose: the refusal has to come before the period window is
        // shown.
        qv::testing::ModalScript guion;
        devoluciones->cmd_Click(3);
        EXPECT_TRUE(guion.answered().isEmpty()) << "no dialog";
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, mensaje("PAN", 6));
        EXPECT_EQ(boxes.last().title, devoluciones->lblTitulo[0]->text());
        // The failed attempt to get the base for itself must leave this copy's connection shared,
        // as it was.
        EXPECT_FALSE(g.goInterfazAlmacEscritura.Dtb->isExclusive());
        // Closing its standard input tells the holder to end. The wait makes sure that it has let
        // go of the base before the second attempt.
        otra.closeWriteChannel();
        otra.waitForFinished(10000);
    }
    EXPECT_EQ(columna("SELECT PERIODO FROM [DECLARACION 847]"), "1T");
    // With the other copy gone, the change goes through.
    qv::testing::ModalScript guion;
    guion.answer(QStringLiteral("F_PERIODO"), [](QWidget *w) {
        auto *p = static_cast<tolve::F_PERIODO *>(w);
        p->CboPeriodo->setCurrentIndex(3);
        p->Cmd_Click(0);
    });
    devoluciones->cmd_Click(3);
    EXPECT_EQ(columna("SELECT PERIODO FROM [DECLARACION 847]"), "4T");
}

// When the user data base cannot be shared again after the change of
// period, the program ends in order (the main window, then the managers),
// and nothing of the list runs after it.
int lngFines = 0;
// Counts the call instead of ending the process, so control comes back to the list's code, which
// then has to stop by itself.
void FinDePrueba()
{
    ++lngFines;
}

TEST_F(VentanasEnRed, AFailedReturnToSharedUseEndsTheProgramInOrder)
{
    F_DECLARACION_LISTA *devoluciones = declaraciones(abrirLista(QStringLiteral("12345678Z")));
    ASSERT_NE(devoluciones, nullptr);
    tolve::setFinPrograma(&FinDePrueba);
    // Makes the return to shared use fail. The period window is cancelled below, and the failure
    // still happens, because the base is taken for exclusive use before the window is shown and
    // has to be given back whatever the answer.
    tolve::testhooks::setAlCompartirUsuario([] { return false; });
    qv::testing::ModalScript guion;
    guion.answer(QStringLiteral("F_PERIODO"), [](QWidget *w) { static_cast<tolve::F_PERIODO *>(w)->Cmd_Click(1); });
    devoluciones->cmd_Click(3);
    // Both hooks are global, so they are removed before the checks and before TearDown.
    tolve::testhooks::setAlCompartirUsuario({});
    tolve::setFinPrograma(nullptr);
    // Exactly one end: the failure is neither passed over nor reported twice on the way out.
    EXPECT_EQ(lngFines, 1);
    EXPECT_EQ(guion.pending(), 0);
}

} // namespace
