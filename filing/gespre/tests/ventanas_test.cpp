// The filing job's windows under Qt offscreen: the selection screen handing
// the selected rows to a stand-in filing object and waiting without
// spinning, its drop-downs, its printed list read back with pdftotext, the
// sort-order dialog and the online-office prompt with its "do not ask
// again", its web-address check and a failed launch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <sys/resource.h>

#include <functional>

#include "filing/gespre/clscampoconsulta.h"
#include "filing/gespre/clscomboconsulta.h"
#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/f_orden.h"
#include "filing/gespre/f_seleccion.h"
#include "filing/gespre/f_velmorbai.h"
#include "platform/core/profile.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "filing/gespre/tests/fixtura.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/pdfreading.h"

namespace {

using gespre::clsGesPresentacion;
namespace pruebas = gespre::pruebas;

// Plays the user's part in the job's windows without a display. The configuration and list rows
// below feed a job whose filing object is a recorder, and small timers wait for a window by name,
// act on it and close it, since the calls that show windows block until then. The Ventanas fixture
// serves the selection screen, its printed list and the sort dialog; the Velmorbai fixture puts a
// script of its own ahead of the desktop opener. Profile settings and the search path must be in
// place before a window is asked for.
const char kReferencia[] = R"(
INSERT INTO PRESENTACION_CAMPOS VALUES
  (1, 'NIF', 'STR', '10', 'I', 'NIF', 'IFZ', 'S', 'S', '1', NULL, NULL, 'NIF', 'IFZ', NULL),
  (2, 'EJERCICIO', 'NUM', '5', 'C', 'Ejercicio', 'Ekitaldia', 'S', 'S', '0', NULL, NULL, 'Ejer.', 'Ekit.', NULL),
  (3, 'PER_COD', 'STR', '2', 'C', 'Periodo', 'Aldia', 'N', 'S', '0', NULL, NULL, 'Per.', 'Ald.', NULL),
  (4, 'TOTAL', 'NUM', '12', 'D', 'Total', 'Guztira', 'S', 'N', '0', 'GP10_TOTAL', NULL, 'Total', 'Guztira',
      'IMPORTE');
INSERT INTO PRESENTACION_COMBOS VALUES (1, 'PERIODO', 'Periodo', 'Aldia', 'PER_COD', 'PER_COD', 'S', '2000'),
  (2, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'EJERCICIO', 'EJERCICIO', 'N', '1500');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_SALIR', '&Salir', '&Irten'), ('M_ORDENAR', 'Ordenar', 'Ordenatu'),
  ('M_SEL_TODAS', 'Todas', 'Guztiak'), ('M_LISTA', 'Lista', 'Zerrenda'), ('M_TECLAS', 'Teclas', 'Teklak'),
  ('M_FORMA_PAGO', 'Forma de pago', 'Ordainketa'), ('M_INTERNET', 'Internet', 'Internet'),
  ('M_IMPRIMIR', 'Imprimir', 'Inprimatu'), ('M_IMPRIMIR_LISTA', 'Imprimir la lista', 'Zerrenda inprimatu'),
  ('M_SELECCIONAR_TODAS', 'Seleccionar todas', 'Denak hautatu'), ('M_FP_SELUNA', 'Solo una', 'Bakarra'),
  ('M_IMPRESO_TITULO', 'LISTA DE DECLARACIONES', 'AITORPENEN ZERRENDA'),
  ('M_IMPRESO_NUMERO', 'Número de declaraciones', 'Aitorpen kopurua'),
  ('M_FORM_ORDEN', 'Orden', 'Ordena'), ('M_LISTA_DISP', 'Disponibles', 'Erabilgarriak'),
  ('M_LISTA_ORDEN', 'Ordenar por', 'Ordenatu');
)";

// The rows are out of NIF order, so that a sorted list can be told from an unsorted one. The
// totals cover grouping, a negative amount and a zero, which the list leaves blank.
const char kTrabajo[] = R"(
INSERT INTO LST03 VALUES ('33333333P', 2006, '1T', '1234.5'), ('11111111H', 2006, '2T', '0'),
  ('22222222J', 2005, '1T', '-7'), ('44444444A', 2006, '1T', '12000');
)";

// The main program's filing object as the screen sees it: it records what it
// was handed and answers as told.
class Presentacion : public gespre::ClsPresentacion
{
public:
    // Accepts the selection unless the test has set an error text; that text is then handed back
    // through the collection, where the screen looks for its message.
    bool booValidarSeleccion(const gespre::colSeleccion &p_Datos, const QString &p_strTipo,
                             registrobas::ListaNombres &p_colErrores, bool) override
    {
        validadas.append(nifs(p_Datos));
        tipos.append(p_strTipo);
        if (!error.isEmpty())
            p_colErrores.add(error);
        return error.isEmpty();
    }
    bool booModificarFormaPago(clsGesPresentacion &, const gespre::colDeclaracion &p_Datos) override
    {
        formaPago.append(p_Datos.item("NIF"));
        return true;
    }
    // The callback runs inside the call, while the screen still counts as busy. Only afterwards
    // are the reload flag and the result given back.
    bool booRealizarPresentacion(const gespre::colSeleccion &p_Datos, const QString &, bool &p_booRefresh,
                                 clsGesPresentacion *p_Presentacion) override
    {
        realizadas.append(nifs(p_Datos));
        trabajos.append(p_Presentacion);
        if (durante)
            durante();
        p_booRefresh = refrescar;
        return resultado;
    }
    // Keeps the order of the collection, so a comparison checks the sequence of the rows as well
    // as which ones came.
    static QString nifs(const gespre::colSeleccion &p_Datos)
    {
        QStringList n;
        for (const auto &fila : p_Datos)
            n << fila.item("NIF");
        return n.join(',');
    }

    QString error;
    bool refrescar = true;
    bool resultado = true;
    std::function<void()> durante;
    QStringList validadas;
    QStringList tipos;
    QStringList realizadas;
    QStringList formaPago;
    QList<clsGesPresentacion *> trabajos;
};

// Finds a window by object name among the visible top-level ones and returns it only if it has the
// wanted type, else null. Hidden windows are skipped, so one closed earlier does not match.
template <class W> W *ventana(const char *p_strNombre)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(p_strNombre) && w->isVisible())
            if (auto v = qobject_cast<W *>(w))
                return v;
    return nullptr;
}

// Runs the step once the window of that name is shown (checking every 10 ms).
template <class W> void cuandoAparezca(const char *p_strNombre, std::function<void(W *)> p_paso)
{
    // The timer has no parent and frees itself after its one match. It fires from whatever event
    // loop is running, also the one inside the blocking call that shows the window, so it must be
    // started before that call.
    auto timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, p_strNombre, p_paso] {
        if (W *w = ventana<W>(p_strNombre)) {
            // Stopped before the step, because the step may run an event loop of its own and a
            // further tick would then start it again.
            timer->stop();
            timer->deleteLater();
            p_paso(w);
        }
    });
    timer->start();
}

// Adds the user and system time of the whole process, in seconds. Only the difference between two
// calls is of use.
double segundosDeCpu()
{
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

class Ventanas : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        referencia = databaseFile("VEDIZE06.MDB", pruebas::tablasConfiguracion() + QString::fromUtf8(kReferencia));
        datos = databaseFile("DUZODA06.MDB", pruebas::tablaLista() + QString::fromUtf8(kTrabajo));
        ini = folder.file("TOLVE_2006.INI");
        // The prompt is asked only where a test wants it.
        ASSERT_TRUE(qv::profile::writeString(ini, "Velmorbai", "Mostrar", "N"));
        job.strBD = datos;
        job.strConsulta = QStringLiteral("LST03");
        job.strFicConfiguracion = ini;
        job.strCaption = QStringLiteral("Presentación");
        // The job keeps a plain pointer to the filing object, which is declared before the job and
        // so outlives it.
        job.objPresentacion = &presentacion;
        ASSERT_TRUE(job.booCargarConfiguracion(referencia));
    }

    // Shows the screen and runs the step on it; the step closes it.
    void conPantalla(std::function<void(gespre::F_SELECCION *)> p_paso)
    {
        cuandoAparezca<gespre::F_SELECCION>("F_SELECCION", [p_paso](gespre::F_SELECCION *s) {
            p_paso(s);
            s->close();
        });
        // Returns only when the screen is closed, which is why the step is queued first and the
        // closing is done for it. A failed ASSERT in a step leaves just that step, so the screen
        // still closes and the test does not hang.
        EXPECT_TRUE(job.booMostrarPantallaSeleccion());
    }

    // Reads the first column, which is the NIF in this configuration.
    static QStringList filas(gespre::F_SELECCION *s)
    {
        QStringList n;
        for (int i = 0; i < s->lstPresentacion->topLevelItemCount(); ++i)
            n << s->lstPresentacion->topLevelItem(i)->text(0);
        return n;
    }

    // Adds to the current selection; a test that needs exactly these rows clears it first.
    static void elegir(gespre::F_SELECCION *s, std::initializer_list<int> p_filas)
    {
        for (int f : p_filas)
            s->lstPresentacion->topLevelItem(f)->setSelected(true);
    }

    QString referencia;
    QString datos;
    QString ini;
    Presentacion presentacion;
    clsGesPresentacion job;
};

TEST_F(Ventanas, TheScreenHandsTheSelectedRowsOverInListOrderAndReloadsAfterARun)
{
    QStringList antes;
    bool habilitadoDurante = true;
    bool cerradaDurante = false;
    // Called in the middle of the run, so it looks the screen up by name. It tries to close it as
    // a user might and notes whether it stayed.
    presentacion.durante = [&] {
        auto s = ventana<gespre::F_SELECCION>("F_SELECCION");
        habilitadoDurante = s->cmd[1]->isEnabled();
        s->close();
        cerradaDurante = !s->isVisible();
    };
    conPantalla([&](gespre::F_SELECCION *s) {
        antes = filas(s);
        EXPECT_EQ(s->windowTitle(), "Presentación");
        EXPECT_EQ(s->cmd[4]->text(), "&Salir");
        EXPECT_EQ(s->lbl[0]->text(), "NIF");
        // The hidden period has no column; the amount is in screen form.
        EXPECT_EQ(s->lstPresentacion->topLevelItem(1)->text(2), "-7,00");
        // Chosen in reverse on purpose: the rows must still arrive as 11111111H, 44444444A, the
        // order of the list.
        elegir(s, {3, 0});
        s->cmd_Click(1);
        // The click returns after the whole run, so the buttons must be enabled again by now.
        EXPECT_TRUE(s->cmd[1]->isEnabled());
    });
    // NIF is the field with an initial sort position in the configuration, so the list comes in
    // its order and not in that of the inserts.
    EXPECT_EQ(antes, QStringList({"11111111H", "22222222J", "33333333P", "44444444A"}));
    EXPECT_EQ(presentacion.validadas, QStringList{"11111111H,44444444A"});
    EXPECT_EQ(presentacion.tipos, QStringList{"P"});
    EXPECT_EQ(presentacion.realizadas, QStringList{"11111111H,44444444A"});
    EXPECT_EQ(presentacion.trabajos, QList<clsGesPresentacion *>{&job});
    EXPECT_FALSE(habilitadoDurante) << "the screen is disabled during a run";
    EXPECT_FALSE(cerradaDurante) << "the screen cannot be closed during a run";
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('|').toStdString();
}

TEST_F(Ventanas, ARefusedSelectionShowsTheFirstMessageAndAnEmptyListDoesNothing)
{
    presentacion.error = QStringLiteral("No hay declaraciones seleccionadas");
    conPantalla([&](gespre::F_SELECCION *s) {
        // Nothing is selected yet; the empty selection still goes to the filing object, whose
        // refusal gives the text of the box.
        s->cmd_Click(1);
        ASSERT_EQ(boxes.count(), 1) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(boxes.last().prompt, presentacion.error);
        EXPECT_EQ(boxes.last().title, "Presentación");
        // Two rows for a change of payment form: one only, please.
        elegir(s, {0, 1});
        s->cmd_Click(3);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().prompt, "Solo una");
        EXPECT_EQ(boxes.last().title, "Cambiar Forma de Pago");
        // Exactly one: the filing object gets that row.
        s->lstPresentacion->clearSelection();
        elegir(s, {2});
        s->cmd_Click(3);
        EXPECT_TRUE(s->lstPresentacion->topLevelItem(2)->isSelected()) << "selected again after the reload";
    });
    // Neither the refused print nor the changes of payment form may reach the filing run itself.
    EXPECT_TRUE(presentacion.realizadas.isEmpty());
    EXPECT_EQ(presentacion.formaPago, QStringList{"33333333P"});
}

TEST_F(Ventanas, TheDropDownsFilterTheListAndTheWaitDoesNotSpin)
{
    QStringList filtrada;
    QStringList entradas;
    double cpu = 0;
    // conPantalla would close the screen right after the step, but here it has to stay open and
    // idle for a while, so the step closes it itself later.
    cuandoAparezca<gespre::F_SELECCION>("F_SELECCION", [&](gespre::F_SELECCION *s) {
        for (int i = 0; i < s->cboSeleccion[0]->count(); ++i)
            entradas << s->cboSeleccion[0]->itemText(i);
        EXPECT_EQ(s->cboSeleccion[0]->currentIndex(), 0) << "(Todos) with no filter";
        // This drop-down has no all-values entry and no empty code, so without a filter there is
        // nothing to select.
        EXPECT_EQ(s->cboSeleccion[1]->currentIndex(), -1);
        EXPECT_EQ(s->cboSeleccion.size(), 2);
        // The configured width is divided by 15 in whole numbers: 2000 gives 133 pixels.
        EXPECT_EQ(s->cboSeleccion[0]->width(), 2000 / 15);
        // The list is filtered within this call, so it can be read on the next line without going
        // back to the event loop.
        s->cboSeleccion[0]->setCurrentIndex(2); // 2T
        filtrada = filas(s);
        // Idle for a while: the wait must not burn the processor meanwhile.
        cpu = segundosDeCpu();
        // The variable first holds the starting time and then the time spent. The screen is the
        // timer's context, so the timer would be dropped with it.
        QTimer::singleShot(400, s, [s, &cpu] {
            cpu = segundosDeCpu() - cpu;
            s->close();
        });
    });
    EXPECT_TRUE(job.booMostrarPantallaSeleccion());
    EXPECT_EQ(entradas, QStringList({"(Todos)", "1T", "2T"}));
    EXPECT_EQ(filtrada, QStringList{"11111111H"});
    EXPECT_EQ(job.colCampos.item("PER_COD")->strValorSeleccion, "2T");
    // A loop that kept asking for events would use close to the full 0.4 s, and half of that is
    // the limit.
    EXPECT_LT(cpu, 0.2) << "seconds of processor in 0.4 s of waiting";
}

TEST_F(Ventanas, AFilingRunThatSucceedsOffersTheOnlineOfficeOnceAfterTheReload)
{
    // Turns on the prompt that the fixture had switched off for the other tests.
    ASSERT_TRUE(qv::profile::writeString(ini, "Velmorbai", "Mostrar", "S"));
    int preguntas = 0;
    int filasAlPreguntar = -1;
    conPantalla([&](gespre::F_SELECCION *s) {
        // Waits for one prompt only and declines it with the second button. The row count is taken
        // while the prompt is up, so 4 shows that the list was loaded again before the question.
        cuandoAparezca<gespre::F_VELMORBAI>("F_VELMORBAI", [&](gespre::F_VELMORBAI *v) {
            ++preguntas;
            filasAlPreguntar = job.colDeclaraciones.count();
            v->cmd[1]->click();
        });
        elegir(s, {0});
        s->cmd_Click(2);
        // A print run never asks.
        elegir(s, {0});
        s->cmd_Click(1);
        // A run that fails must not ask either, so of the three runs below only the first leads to
        // a question.
        presentacion.resultado = false;
        s->cmd_Click(2);
    });
    EXPECT_EQ(presentacion.tipos, QStringList({"I", "P", "I"}));
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(filasAlPreguntar, 4);
}

TEST_F(Ventanas, ClosingSavesTheColumnWidthsWhichTheNextScreenApplies)
{
    // The width is set before the helper closes the screen. The second screen is a new window on
    // the same job, so 123 can only have come from what was saved.
    conPantalla([&](gespre::F_SELECCION *s) { s->lstPresentacion->setColumnWidth(1, 123); });
    int ancho = 0;
    conPantalla([&](gespre::F_SELECCION *s) { ancho = s->lstPresentacion->columnWidth(1); });
    EXPECT_EQ(ancho, 123);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Ventanas, ThePrintedListReadsBackWithItsColumnsAndCount)
{
    qv::testing::TempFolder pdf;
    // The print system is set for the whole program, not for this window, so it is replaced again
    // before the last part of the test.
    qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(pdf.path()));
    ASSERT_TRUE(job.booCargarDeclaraciones());
    gespre::F_SELECCION s;
    // The screen is never shown here, so the job it normally works for has to be given by hand and
    // its rows loaded beforehand.
    s.objGesPresentacion = &job;
    s.ImprimirLista();
    const QStringList ficheros = QDir(pdf.path()).entryList({"*.pdf"});
    ASSERT_EQ(ficheros.size(), 1);
    const QList<QStringList> paginas = qv::testing::pagesOf(pdf.file(ficheros.first()));
    ASSERT_EQ(paginas.size(), 1);
    QStringList lineas;
    for (const QString &l : paginas.first())
        if (!l.isEmpty())
            lineas << l.simplified();
    // The rule is 40 characters long: each visible field takes its length plus one (10, 5 and 12
    // give 11, 6 and 13), with five more at either end. The hidden period takes no room.
    const QString raya(5 + 11 + 6 + 13 + 5, '-');
    // Runs of blanks were reduced to one, so these lines check texts and order only. The zero
    // total prints nothing, which leaves the first row with two values.
    EXPECT_EQ(lineas, QStringList({raya, "LISTA DE DECLARACIONES", raya, "NIF Ejer. Total", raya, "11111111H 2006",
                                   "22222222J 2005 -7,00", "33333333P 2006 1.234,50", "44444444A 2006 12.000,00", raya,
                                   "Número de declaraciones: 4", raya}));
    // Amounts end in one column.
    const QString una = paginas.first().filter("12.000,00").first();
    const QString otra = paginas.first().filter("1.234,50").first();
    // Position plus length gives the column where an amount ends: 9 characters for 12.000,00 and 8
    // for 1.234,50 must end in the same place.
    EXPECT_EQ(una.indexOf("12.000,00") + 9, otra.indexOf("1.234,50") + 8);
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>());
    s.ImprimirLista();
    EXPECT_EQ(boxes.count(), 0) << "no printer: nothing printed, nothing said";
}

TEST_F(Ventanas, TheSortDialogMovesFieldsBetweenTheListsAndTellsAChange)
{
    gespre::F_ORDEN orden;
    orden.objGesPresentacion = &job;
    // A timer of zero waits for the event loop that exec starts, so the steps run with the dialog
    // open.
    QTimer::singleShot(0, &orden, [&] {
        EXPECT_EQ(orden.windowTitle(), "Orden");
        // The chosen list starts with NIF, from its initial sort position.
        EXPECT_EQ(orden.lst[1]->count(), 1);
        // EJERCICIO and PER_COD are available; TOTAL is not sortable.
        ASSERT_EQ(orden.lst[0]->count(), 2);
        orden.cmd_Click(0);
        EXPECT_FALSE(orden.booDatosModificados) << "nothing chosen, nothing moved";
        // Row 1 is PER_COD. Moved first, it comes after NIF, and the button that moves the rest
        // then puts EJERCICIO last.
        orden.lst[0]->setCurrentRow(1);
        orden.cmd_Click(0);
        EXPECT_TRUE(orden.booDatosModificados);
        orden.cmd_Click(1);
        EXPECT_EQ(orden.lst[0]->count(), 0);
        orden.lst[1]->setCurrentRow(0);
        // Sends the first chosen field, NIF, back, which leaves PER_COD and EJERCICIO in that
        // order.
        orden.cmd_Click(2);
        orden.close();
    });
    orden.exec();
    QStringList nombres;
    for (const auto &c : job.colOrden)
        nombres << c->strNombre;
    // The job's own order is read after the dialog has closed, so this checks that the choice was
    // handed over and not just shown.
    EXPECT_EQ(nombres, QStringList({"PER_COD", "EJERCICIO"}));
    EXPECT_EQ(job.strListaOrdenacion(), "Periodo, Ejercicio");
    // The last button clears the order, and the query then has no ORDER BY part. TOTAL is selected
    // under its table column, GP10_TOTAL.
    orden.cmd_Click(3);
    EXPECT_TRUE(job.colOrden.isEmpty());
    EXPECT_EQ(job.strSQL_SELECT(), "SELECT NIF,EJERCICIO,PER_COD,GP10_TOTAL FROM LST03");
}

// The online-office prompt, with a desktop opener of the test's own that
// notes the address it was handed.
class Velmorbai : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        ini = folder.file("TOLVE_2006.INI");
        abiertas = folder.file("abiertas.txt");
        bin = folder.file("bin");
        QDir().mkpath(bin);
        // Each launch appends its arguments as a line, so a second launch would add to the record
        // and not hide the first.
        const QByteArray guion = "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + QFile::encodeName(abiertas) + "'\n";
        QFile f(bin + "/xdg-open");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(guion);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        camino = qgetenv("PATH");
        // The folder goes in front of the search path, so this script is found before an opener
        // installed on the machine.
        qputenv("PATH", QFile::encodeName(bin) + ":" + camino);
    }
    // The search path belongs to the process, so without this the tests that follow would go on
    // using the script, or no path at all.
    void TearDown() override { qputenv("PATH", camino); }

    // Asks, answering with the check ticked or not and the button given.
    bool preguntar(const QString &p_strIdioma, bool p_booMarcar, int p_intBoton, QString *p_strSi = nullptr)
    {
        // Captured by copy, so the step owns its values. The pointer for the button text stays
        // valid because the call below blocks until the window is closed. The check is set before
        // the button ends the dialog, and a negative button number means the close box.
        cuandoAparezca<gespre::F_VELMORBAI>("F_VELMORBAI", [=](gespre::F_VELMORBAI *v) {
            if (p_strSi)
                *p_strSi = v->cmd[0]->text();
            v->chk->setChecked(p_booMarcar);
            if (p_intBoton < 0)
                v->close();
            else
                v->cmd[p_intBoton]->click();
        });
        gespre::F_VELMORBAI v;
        return v.booConectarVelmorbai(p_strIdioma, "", "", "", ini);
    }

    // The opener runs on its own: what it noted, once it has (or after 5 s
    // when nothing is to come).
    QStringList abiertasYa(bool p_booEsperar = true) const
    {
        QElapsedTimer reloj;
        reloj.start();
        // The shell makes the file before it writes the line: wait for the line's end.
        const auto entera = [&] {
            QFile f(abiertas);
            return f.open(QIODevice::ReadOnly) && f.readAll().endsWith('\n');
        };
        while (p_booEsperar && !entera() && reloj.elapsed() < 5000)
            QThread::msleep(10);
        QFile f(abiertas);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The default is a text that no test writes, so a missing entry is not taken for S or N.
    QString mostrar() const { return qv::profile::readString(ini, "Velmorbai", "Mostrar", "(nada)"); }

    QString ini;
    QString abiertas;
    QString bin;
    QByteArray camino;
};

TEST_F(Velmorbai, DoNotAskAgainIsWrittenByEitherButtonAndThenNothingIsAsked)
{
    EXPECT_FALSE(preguntar("C", false, 1));
    EXPECT_EQ(mostrar(), "S");
    EXPECT_FALSE(preguntar("C", false, -1)) << "the close box";
    EXPECT_EQ(mostrar(), "S");
    QString si;
    // Blanks and lower case are accepted in the language: " e " shows the Basque button and opens
    // the Basque page.
    EXPECT_TRUE(preguntar(" e ", true, 0, &si));
    EXPECT_EQ(si, "&Bai");
    EXPECT_EQ(mostrar(), "N");
    EXPECT_EQ(abiertasYa(), QStringList{gespre::strPaginaVelmorBaiEus()});
    // Switched off: no window, nothing written.
    const QByteArray antes = [&] {
        QFile f(ini);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // No step is queued to answer a window, since none may appear with the setting at N.
    gespre::F_VELMORBAI v;
    EXPECT_FALSE(v.booConectarVelmorbai("C", "", "", "", ini));
    QFile f(ini);
    f.open(QIODevice::ReadOnly);
    // The bytes of the whole file are compared, so even rewriting the same setting in another form
    // would be noticed.
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Velmorbai, OnlyWebAddressesAreOpenedAndAFailedLaunchShowsTheAddress)
{
    // The first address has a web scheme but a blank in it, and that alone is enough to refuse it.
    // The empty one counts as refused too.
    const QList<std::pair<QString, bool>> casos = {
        {"https://sede.example/login?x=1 2", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"http://sede.example/entrar", true},
    };
    for (const auto &[direccion, abre] : casos) {
        // Removes the record of the case before, so an old line cannot pass for a new launch.
        QFile::remove(abiertas);
        boxes.clear();
        ASSERT_TRUE(qv::profile::writeString(ini, "VelmorBai", "WWWCas", direccion));
        // The result tells the user's answer and not the outcome of the launch, so it is true for
        // refused addresses as well.
        EXPECT_TRUE(preguntar("C", false, 0)) << "the user said yes";
        EXPECT_EQ(abiertasYa(abre), abre ? QStringList{direccion} : QStringList()) << direccion.toStdString();
        // A refused address is told in exactly one box, and an opened one is silent.
        EXPECT_EQ(boxes.count(), abre ? 0 : 1) << direccion.toStdString();
    }
    // No opener on the desktop: the user is told where to go.
    qputenv("PATH", "/nonexistent");
    boxes.clear();
    ASSERT_TRUE(qv::profile::writeString(ini, "VelmorBai", "WWWCas", "https://sede.example/"));
    EXPECT_TRUE(preguntar("C", false, 0));
    ASSERT_EQ(boxes.count(), 1);
    // With no program to open it, the box must carry the address itself, so that the user can
    // still go there by hand.
    EXPECT_TRUE(boxes.last().prompt.contains("https://sede.example/"));
    EXPECT_EQ(boxes.last().title, "Abrir con programa asociado");
}

} // namespace
