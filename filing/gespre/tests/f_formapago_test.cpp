// The payment-form dialogs: the change of payment form checks the account
// for direct debit, stores the bank data at once through the job's writer
// (empty for a payment letter) and closes only when the store succeeded;
// the notice shows the payment form, opens a change dialog of its own and
// takes its result back; the payment-letter warning lists its rows and
// tells the button pressed.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/f_formapago.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalbanco.h"

namespace {

using namespace gespre;
using qv::testing::ModalScript;

struct Escritor : ClsObjGrabarDatosBanco
{
    bool booResultado = true;
    QStringList colLlamadas;
    bool booMEM_BAS() override
    {
        colLlamadas << QStringList({strNif, strEntidad, strSucursal, strDC, strCuenta, strIdioma}).join('|');
        return booResultado;
    }
};

struct Trabajo
{
    clsGesPresentacion job;
    std::shared_ptr<Escritor> escritor = std::make_shared<Escritor>();
    qv::testing::MessageBoxRecorder cajas;

    explicit Trabajo(const char *idioma = "C")
    {
        job.strIdioma = idioma;
        job.objGrabDatosBanco = escritor;
    }
};

// A check-digit pair the validator accepts for the account.
QString dc(const QString &entidad, const QString &sucursal, const QString &cuenta)
{
    orvix40::clsValBanco banco;
    banco.setStrEntidad(entidad);
    banco.setStrSucursal(sucursal);
    banco.setStrCuenta(cuenta);
    banco.setStrDC("00");
    return banco.strDigitosControl();
}

void teclear(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->selectAll();
    caja->del();
    QTest::keyClicks(caja, texto);
}

TEST(CambiarFormaPago, ChecksTheAccountAndStoresTheTypedBankDataAtOnce)
{
    Trabajo t;
    F_CAMBIARFP &d = *t.job.frmCambiarFP;
    d.objGesPresentacion = &t.job;
    d.booDomiciliacion = true;
    d.strNif = "12345678Z";
    d.strEntidad = "2095";
    ModalScript guion;
    guion.answer("F_CAMBIARFP", [&](QWidget *) {
        EXPECT_TRUE(d.Opt[0]->isChecked());
        EXPECT_EQ(d.Txt[0]->text(), "2095");
        EXPECT_EQ(d.windowTitle(), "Forma de Pago");
        // An empty account fails the check: nothing stored, the dialog stays.
        d.cmd[0]->click();
        EXPECT_EQ(t.cajas.last().prompt, "Datos Bancarios Incorrectos");
        EXPECT_EQ(t.cajas.last().title, "Rorozozi Dalm Korrseta");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(t.escritor->colLlamadas.isEmpty());
        // Letters, punctuation and Enter are dropped.
        teclear(d.Txt[0], "1a2.");
        QTest::keyClick(d.Txt[0], Qt::Key_Return);
        EXPECT_EQ(d.Txt[0]->text(), "12");
        teclear(d.Txt[1], "0034");
        teclear(d.Txt[2], dc("0012", "0034", "0123456789"));
        teclear(d.Txt[3], "0123456789");
        d.cmd[0]->click();
    });
    d.exec();
    EXPECT_TRUE(d.booAceptar);
    // Validated as 0012, stored as typed.
    EXPECT_EQ(t.escritor->colLlamadas,
              QStringList({"12345678Z|12|0034|" + dc("0012", "0034", "0123456789") + "|0123456789|C"}));
    EXPECT_EQ(d.strEntidad, "12");
    EXPECT_TRUE(d.booDomiciliacion);
}

TEST(CambiarFormaPago, StoresAPaymentLetterAsEmptyBankDataAndStaysOpenWhenTheStoreFails)
{
    Trabajo t("E");
    F_CAMBIARFP &d = *t.job.frmCambiarFP;
    d.objGesPresentacion = &t.job;
    d.booDomiciliacion = true;
    d.strEntidad = "2095";
    d.strCuenta = "1";
    t.escritor->booResultado = false;
    ModalScript guion;
    guion.answer("F_CAMBIARFP", [&](QWidget *) {
        EXPECT_EQ(d.Opt[1]->text(), "Ordain gutuna");
        d.Opt[1]->click();
        EXPECT_EQ(d.Txt[0]->text(), "");
        EXPECT_FALSE(d.Txt[0]->isEnabled());
        d.Opt[0]->click();
        EXPECT_EQ(d.Txt[0]->text(), ""); // back to direct debit: the boxes stay empty
        d.Opt[1]->click();
        d.cmd[0]->click(); // the store fails: the dialog stays open, without a box of its own
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(t.cajas.count(), 0);
        t.escritor->booResultado = true;
        d.cmd[0]->click();
    });
    d.exec();
    EXPECT_TRUE(d.booAceptar);
    EXPECT_FALSE(d.booDomiciliacion);
    EXPECT_EQ(d.strEntidad + d.strSucursal + d.strDC + d.strCuenta, "");
    EXPECT_EQ(t.escritor->colLlamadas, QStringList({"|||||E", "|||||E"}));

    // Without a writer no store can run: a box, and the dialog stays open until cancelled.
    t.job.objGrabDatosBanco.reset();
    ModalScript otro;
    otro.answer("F_CAMBIARFP", [&](QWidget *) {
        d.cmd[0]->click();
        EXPECT_EQ(t.cajas.last().title, "Clik Botón");
        EXPECT_TRUE(d.isVisible());
        d.cmd[1]->click();
    });
    d.exec();
    EXPECT_FALSE(d.booAceptar);
}

TEST(CambiarFormaPago, ForViewingOnlyLeavesOnlyCancel)
{
    Trabajo t;
    F_CAMBIARFP &d = *t.job.frmCambiarFP;
    d.objGesPresentacion = &t.job;
    d.BooDeshabilitado = true;
    d.strEntidad = "2095";
    ModalScript guion;
    guion.answer("F_CAMBIARFP", [&](QWidget *) {
        EXPECT_FALSE(d.cmd[0]->isEnabled());
        EXPECT_FALSE(d.Fra->isEnabled());
        EXPECT_EQ(d.Txt[0]->text(), "2095"); // a payment letter still shows the data passed
        d.close();                           // no close box
        EXPECT_TRUE(d.isVisible());
        d.cmd[1]->click();
    });
    d.exec();
    EXPECT_FALSE(d.booAceptar);
}

TEST(AvisoFormaPago, ShowsThePaymentFormAndTakesBackAnAcceptedChange)
{
    Trabajo t("c"); // only "C" is Spanish
    F_AVISOFORMAPAGO &n = *t.job.frmAvisoCartaPago;
    n.objGesPresentacion = &t.job;
    n.booDomiciliacion = true;
    n.strEntidad = " 2095 ";
    ModalScript guion;
    guion.answer("F_AVISOFORMAPAGO", [&](QWidget *) {
        EXPECT_EQ(n.windowTitle(), "Ordainketa Mota");
        EXPECT_EQ(n.Lbl[1]->text(), "Banku Helbideraketa");
        EXPECT_EQ(n.Lbl[2]->text(), "2095---");
        EXPECT_TRUE(n.Lbl[2]->isVisible());
        EXPECT_FALSE(n.Lbl[3]->isVisible());
        n.Cmd[1]->click(); // answered below: cancelled
        EXPECT_FALSE(n.booModificado);
        EXPECT_EQ(n.strEntidad, " 2095 ");
        n.Cmd[1]->click(); // answered below: payment letter
        EXPECT_TRUE(n.booModificado);
        EXPECT_EQ(n.Lbl[1]->text(), "Ordain gutuna");
        EXPECT_TRUE(n.Lbl[3]->isVisible());
        EXPECT_FALSE(n.Lbl[2]->isVisible());
        EXPECT_TRUE(n.isVisible()); // the user still has to accept or cancel
        n.Cmd[2]->click();
    });
    guion.answer("F_CAMBIARFP", ModalScript::click("cmd", 1));
    guion.answer("F_CAMBIARFP", [](QWidget *w) {
        for (QRadioButton *o : w->findChildren<QRadioButton *>("Opt"))
            if (o->property("vbIndex").toInt() == 1)
                o->click();
        ModalScript::click("cmd", 0)(w);
    });
    n.exec();
    EXPECT_FALSE(n.booAceptar);
    EXPECT_TRUE(n.booModificado);
    EXPECT_FALSE(n.booDomiciliacion);
    EXPECT_EQ(n.strEntidad, "");
    EXPECT_EQ(t.escritor->colLlamadas.size(), 1);

    n.booNoCambiarFP = true;
    ModalScript otro;
    otro.answer("F_AVISOFORMAPAGO", [&](QWidget *) {
        EXPECT_FALSE(n.Cmd[1]->isEnabled());
        n.Cmd[0]->click();
    });
    n.exec();
    EXPECT_TRUE(n.booAceptar);
    EXPECT_TRUE(n.booModificado); // kept from the earlier showing
}

TEST(CartaPago, ListsItsRowsAndTellsTheButtonPressed)
{
    struct Caso
    {
        const char *idioma;
        bool unica;
        int filas;
        int boton;
    };
    int altoUnaFila = 0;
    for (const Caso &c : {Caso{"C", false, 1, 2}, Caso{"", true, 3, 1}, Caso{"C", false, 3, 0}}) {
        F_CARTAPAGO w;
        w.strIdioma = c.idioma;
        w.booSiUnica = c.unica;
        for (int i = 1; i <= c.filas; ++i) {
            registrobas::ListaNombres fila;
            fila.add(QStringLiteral("Modelo 847 - %1").arg(i));
            fila.add(QStringLiteral("1234567%1Z").arg(i));
            w.colMensajes.append(fila);
        }
        ModalScript guion;
        guion.answer("F_CARTAPAGO", [&](QWidget *) {
            EXPECT_EQ(w.windowTitle(), "Rorozozi Dalm Korrseta");
            EXPECT_EQ(w.Cmd[2]->isVisible(), !c.unica);
            EXPECT_EQ(w.LblDescripcion.size(), c.filas);
            EXPECT_EQ(w.LblIdentificativo.last()->text(), QStringLiteral("1234567%1Z").arg(c.filas));
            if (*c.idioma == 0) {
                EXPECT_EQ(w.Lbl[1]->text(), "@");
                EXPECT_EQ(w.Cmd[0]->text(), "&Bai");
                EXPECT_EQ(w.Lbl[2]->text(), "Jarraitu nahi al duzu?");
            }
            if (c.filas == 1)
                altoUnaFila = w.Fra[0]->height();
            else if (altoUnaFila > 0) {
                // Each further row stands below the one above.
                EXPECT_GT(w.Fra[0]->height(), altoUnaFila);
                EXPECT_GT(w.LblDescripcion.at(2)->y(), w.LblDescripcion.at(1)->y());
            }
            w.Cmd[c.boton]->click();
        });
        w.exec();
        EXPECT_EQ(w.intBoton(), c.boton);
    }
}

} // namespace
