// The print options window of the attached documents: what it proposes at
// each showing (today's date in the language's layout, the remembered
// place, copies and printer, the default printer), the checks of Aceptar
// (place, date, and copies that print: 1 to 99, also when remembered),
// the date typed digit by digit, Enter and Escape, and what it remembers.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "common/b_utilidades_comun.h"
#include "common/testing/opcimpentorno.h"
#include "documents/daqv06/f_impresora.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/printers.h"

namespace {

using daqv06::F_IMPRESORA;

// Inherits the base constructors, so a test can replace the default printers, as the last one does
// with empty lists. Each test or case builds its own before the window.
struct Entorno : common_testing::EntornoImpresion
{
    using EntornoImpresion::EntornoImpresion;
    // The default "<falta>" tells a key that was never written from one stored empty, which lets
    // the tests prove that a refused Aceptar saved nothing.
    QString ini(const char *clave) const
    {
        return B_Utilidades_Comun::strLeerINI("($WINDIR)", "KWE.INI", F_IMPRESORA::kSeccionINI,
                                              QString::fromLatin1(clave), "<falta>");
    }
    // Has to run before the window is shown, because the remembered values are proposed at that
    // moment.
    void recordar(const char *clave, const char *valor) const
    {
        B_Utilidades_Comun::EscribirINI("($WINDIR)", "KWE.INI", F_IMPRESORA::kSeccionINI, QString::fromLatin1(clave),
                                        QString::fromUtf8(valor));
    }
};

// Shows the window modally and runs the step inside it; a step that leaves
// it open ends with Cancelar.
void mostrar(F_IMPRESORA &f, const std::function<void(F_IMPRESORA &)> &paso)
{
    // Returns once the window has closed, so callers check booAceptarPulsado and the parameters
    // afterwards. That also makes it sound for the steps to capture their locals by reference.
    common_testing::mostrarOpciones(f, f.cmdCancelar, [&] { paso(f); });
}

// Types into the box as a user would and leaves it.
void teclear(QLineEdit *caja, const QString &texto)
{
    // Selecting first makes the typed text replace the proposed value. Dropping the focus at the
    // end matters: the tidying of a box, such as the place's trimming and capitals, is expected
    // once it is left.
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    caja->clearFocus();
}

TEST(OpcionesImpresion, FirstUseProposesTodayOneCopyAndTheDefaultPrinterAndChecksPlaceAndDate)
{
    Entorno e;
    F_IMPRESORA f;
    // Must be set before showing, as it decides whether the administration's copies are visible.
    f.booAdministracion = false;
    mostrar(f, [&](F_IMPRESORA &w) {
        EXPECT_EQ(w.windowTitle(), "Opciones de Impresión");
        EXPECT_EQ(w.lblCopias->text(), "Número de copias");
        EXPECT_FALSE(w.txtCopiasAdm->isVisible());
        EXPECT_FALSE(w.lblImpresora->isVisible());
        EXPECT_EQ(w.txtLocalidad->text(), "");
        EXPECT_EQ(w.txtCopias->text(), "1");
        EXPECT_EQ(w.txtFecha->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        EXPECT_EQ(w.cboImpresoras->currentText(), "Oficina");
        // With the place empty and the date already proposed, the place is the field that fails,
        // and the focus moves to it so the user can correct it.
        w.cmdAceptar->click();
        EXPECT_EQ(e.cajas.prompts(), QStringList{"Falta dato obligatorio"});
        EXPECT_EQ(e.cajas.last().title, "Opciones de Impresión");
        EXPECT_TRUE(w.txtLocalidad->hasFocus());
        teclear(w.txtLocalidad, "  vitoria-gasteiz ");
        EXPECT_EQ(w.txtLocalidad->text(), "VITORIA-GASTEIZ");
        w.txtFecha->clear();
        w.cmdAceptar->click();
        EXPECT_EQ(e.cajas.last().prompt, "Falta dato obligatorio");
        EXPECT_TRUE(w.txtFecha->hasFocus());
        // Written straight into the box, without the digit by digit typing. It has the right
        // layout but is no real day, so it gets a different message from the empty date.
        w.txtFecha->setText("31/02/2026");
        w.cmdAceptar->click();
        EXPECT_EQ(e.cajas.last().prompt, "Fecha incorrecta");
        EXPECT_TRUE(w.txtFecha->hasFocus());
        EXPECT_TRUE(w.isVisible());
        // Three refused attempts have gone by and the place is still not in the file: values are
        // stored only by an Aceptar that passes the checks.
        EXPECT_EQ(e.ini("Localidad"), "<falta>");
        w.txtFecha->setText("28/02/2026");
        w.cmdAceptar->click();
    });
    EXPECT_TRUE(f.booAceptarPulsado);
    // The parameter keys ignore case: "loc" finds the place just as "FEC" finds the date.
    EXPECT_EQ(f.strValorParametro("loc"), "VITORIA-GASTEIZ");
    EXPECT_EQ(f.strValorParametro("FEC"), "28/02/2026");
    EXPECT_EQ(f.strValorParametro("IMP"), "Oficina");
    EXPECT_EQ(f.strValorParametro("INT"), "1");
    EXPECT_EQ(e.ini("Localidad"), "VITORIA-GASTEIZ");
    EXPECT_EQ(e.ini("Interesado"), "1");
    EXPECT_EQ(e.ini("Administracion"), "1");
    EXPECT_EQ(e.ini("Impresora"), "Oficina");
}

// Copies outside 1 to 99 keep the window open with the copies message,
// whether typed (0 and Enter, so the box is never left) or remembered; the
// administration's remembered copy does not count while it is hidden.
TEST(OpcionesImpresion, OnlyOneToNinetyNineCopiesThatPrintAreAccepted)
{
    struct Caso
    {
        const char *recordadas; // Interesado in KWE.INI, "" none
        const char *tecleadas;  // typed into the copies box, nullptr nothing
        bool administracion;
        const char *administracionTecleadas;
        const char *mostradas; // the copies box before Aceptar
        const char *caja;      // "" accepted
    };
    // A remembered 0 or -4 is replaced by 1 when shown, while a typed 0 stays and is refused.
    // Remembered text such as "abc" leaves the box empty, which counts as 0. With the
    // administration shown, 0 and 2 are accepted because something prints, but 0 and 0 are not.
    const Caso casos[] = {
        {"", "0", false, nullptr, "0", "El número de copias no puede ser 0"},
        {"150", nullptr, false, nullptr, "150", "El número de copias debe estar entre 1 y 99"},
        {"70000", nullptr, false, nullptr, "70000", "El número de copias debe estar entre 1 y 99"},
        {"0", nullptr, false, nullptr, "1", ""},
        {"-4", nullptr, false, nullptr, "1", ""},
        {"abc", nullptr, false, nullptr, "", "El número de copias no puede ser 0"},
        {"7", nullptr, false, nullptr, "7", ""},
        {"", "99", false, nullptr, "99", ""},
        {"", "0", true, "2", "0", ""},
        {"", "0", true, "0", "0", "El número de copias no puede ser 0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.recordadas) + " / " + (c.tecleadas ? c.tecleadas : "-"));
        Entorno e;
        e.recordar("Localidad", "BILBAO");
        e.recordar("Administracion", "1");
        if (*c.recordadas)
            e.recordar("Interesado", c.recordadas);
        F_IMPRESORA f;
        f.booAdministracion = c.administracion;
        mostrar(f, [&](F_IMPRESORA &w) {
            // The administration's box is filled first because teclear leaves the box it types in,
            // and the other one must keep the focus until Enter.
            if (c.administracionTecleadas)
                teclear(w.txtCopiasAdm, c.administracionTecleadas);
            if (c.tecleadas) {
                w.txtCopias->setFocus();
                w.txtCopias->selectAll();
                QTest::keyClicks(w.txtCopias, c.tecleadas);
            }
            EXPECT_EQ(w.txtCopias->text(), c.mostradas);
            // Forgets earlier boxes, so the count of one below covers Aceptar alone.
            e.cajas.clear();
            if (c.tecleadas)
                QTest::keyClick(w.txtCopias, Qt::Key_Return);
            else
                w.cmdAceptar->click();
            if (*c.caja) {
                // A fatal check, because last() needs a recorded box. It leaves only this step,
                // and the window is still closed afterwards.
                ASSERT_EQ(e.cajas.count(), 1);
                EXPECT_EQ(e.cajas.last().prompt, c.caja);
                EXPECT_TRUE(w.isVisible());
                EXPECT_TRUE(w.txtCopias->hasFocus());
            }
        });
        EXPECT_EQ(f.booAceptarPulsado, !*c.caja);
        if (!*c.caja) {
            // The administration's copies join the sum only when that box is shown: the accepted
            // case of 0 and 2 gives 2, whereas a hidden value must not make up for a missing copy.
            EXPECT_GE(f.strValorParametro("INT").toInt() + (c.administracion ? f.strValorParametro("ADM").toInt() : 0),
                      1);
        } else {
            EXPECT_EQ(e.ini("Interesado"), *c.recordadas ? c.recordadas : "<falta>");
        }
    }
}

// Letters are dropped and slashes placed by position: "1a5x0620b26" leaves 15062026, shown as
// 15/06/2026. In Basque the year comes first, so the same digits read 1506/20/26, and month 20 is
// refused on Aceptar, not while typing.
TEST(OpcionesImpresion, TheDateTakesDigitsOnlyAndGetsItsSlashesInTheLanguagesLayout)
{
    struct Caso
    {
        const char *idioma, *tecleado, *fecha;
        bool correcta;
    };
    const Caso casos[] = {
        {"C", "1a5x0620b26", "15/06/2026", true},
        {"C", "31022026", "31/02/2026", false},
        {"E", "20260615", "2026/06/15", true},
        {"E", "15062026", "1506/20/26", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        Entorno e;
        e.recordar("Localidad", "EIBAR");
        F_IMPRESORA f;
        f.strIdioma = c.idioma;
        mostrar(f, [&](F_IMPRESORA &w) {
            if (*c.idioma == 'E') {
                EXPECT_EQ(w.txtFecha->text(), QDate::currentDate().toString("yyyy/MM/dd"));
            }
            w.txtFecha->setFocus();
            // One Backspace empties the whole date rather than removing a digit, and so does
            // Delete further down. The typing therefore starts from an empty box both times.
            QTest::keyClick(w.txtFecha, Qt::Key_Backspace);
            EXPECT_EQ(w.txtFecha->text(), "");
            QTest::keyClicks(w.txtFecha, c.tecleado);
            EXPECT_EQ(w.txtFecha->text(), c.fecha);
            QTest::keyClick(w.txtFecha, Qt::Key_Delete);
            EXPECT_EQ(w.txtFecha->text(), "");
            QTest::keyClicks(w.txtFecha, c.tecleado);
            w.cmdAceptar->click();
            if (!c.correcta) {
                EXPECT_EQ(e.cajas.last().prompt, *c.idioma == 'E' ? "Data oker dago" : "Fecha incorrecta");
            }
        });
        EXPECT_EQ(f.booAceptarPulsado, c.correcta);
        if (c.correcta) {
            EXPECT_EQ(f.strValorParametro("FEC"), c.fecha);
        }
    }
}

// The first window is cancelled after edits and the second accepted without any, so the second
// shows what really stayed in the file.
TEST(OpcionesImpresion, ARememberedPrinterThatIsGoneGivesWayToTheDefaultAndCancelWritesNothing)
{
    Entorno e;
    e.recordar("Localidad", "DONOSTIA");
    e.recordar("Impresora", "Ya no está");
    e.recordar("Interesado", "3");
    {
        F_IMPRESORA f;
        f.strIdioma = "E";
        mostrar(f, [&](F_IMPRESORA &w) {
            EXPECT_EQ(w.windowTitle(), "Inprimatzeko aukerak");
            EXPECT_EQ(w.cmdAceptar->text(), "&Onartu");
            EXPECT_EQ(w.lblCopias->text(), "Interesatuaren Kopiak");
            EXPECT_EQ(w.cboImpresoras->currentText(), "Oficina");
            // Both values differ from the remembered ones, so a write on cancelling would show in
            // the checks after the window closes.
            teclear(w.txtLocalidad, "irun");
            teclear(w.txtCopias, "5");
            // Escape is Cancelar: nothing is remembered.
            QTest::keyClick(w.txtCopias, Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_FALSE(f.booAceptarPulsado);
        EXPECT_EQ(e.ini("Localidad"), "DONOSTIA");
        EXPECT_EQ(e.ini("Interesado"), "3");
    }
    // A new window that reads the file again. Place and copies come from there, which is why
    // Aceptar passes without typing, and accepting replaces the missing printer's name with the
    // default one.
    F_IMPRESORA f;
    mostrar(f, [&](F_IMPRESORA &w) { w.cmdAceptar->click(); });
    EXPECT_TRUE(f.booAceptarPulsado);
    EXPECT_EQ(e.ini("Impresora"), "Oficina");
    EXPECT_EQ(f.strValorParametro("INT"), "3");
}

// With no printer Aceptar is disabled, so the step leaves the window open and the helper ends it
// with Cancelar. The administration's copies are visible here without being asked for, which shows
// that this is the default.
TEST(OpcionesImpresion, WithoutPrintersOnlyCancelEndsItAndOtherKeysAreRefused)
{
    Entorno e({}, {});
    e.recordar("Localidad", "TOLOSA");
    F_IMPRESORA f;
    mostrar(f, [&](F_IMPRESORA &w) {
        EXPECT_FALSE(w.cmdAceptar->isEnabled());
        EXPECT_TRUE(w.txtCopiasAdm->isVisible());
        EXPECT_EQ(w.lblCopiasAdm->text(), "Copias Administración");
    });
    EXPECT_FALSE(f.booAceptarPulsado);
    e.cajas.clear();
    // An unknown key gives an empty text when read and is not accepted when written. Each call
    // shows its own box, and the order of the two calls is the order expected in the lists below.
    EXPECT_EQ(f.strValorParametro("OTRA"), "");
    f.setStrValorParametro("OTRA", "x");
    EXPECT_EQ(e.cajas.prompts(),
              QStringList({"No existe la clave: OTRA", "Intentaba insertar una Clave OTRA incorrecta"}));
    EXPECT_EQ(e.cajas.titles(), QStringList({"Get Parametros", "Let Parametro"}));
}

} // namespace
