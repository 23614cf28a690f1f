// The grid controller over a taxpayer list: rows of the generated query in
// the grid and in Datos, the row of the client's selection values selected
// again (else data row 1), dependent buttons enabled only with rows, the
// conditions and order of the query, and a load that outlives what the
// window's events do meanwhile (a reload asked for, the window hidden,
// minimised or closed, the controller released, Datos replaced).
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/store/database.h"
#include "platform/ui/grid.h"
#include "platform/ui/mdiframe.h"
#include "screens/gespan/clscontroladorgrid.h"
#include "screens/gespan/tests/pantallasfixture.h"

namespace {

using namespace gespan;
using pantallas_fixture::Pantallas;
using qv::testing::named;
using qv::ui::Control;
using qv::ui::Grid;

// The main program's taxpayer list: a grid of two columns with its heading
// row and one spare row, and the buttons that need a row.
struct VentanaLista
{
    VentanaLista() { poblar(&form, grdLista, cmd); }
    static void poblar(QWidget *form, QTableWidget *&grdLista, QPushButton **cmd)
    {
        form->setObjectName("F_DECLARANTE_LISTA");
        form->resize(500, 300);
        grdLista = named<QTableWidget>(form, "grdLista");
        grdLista->setGeometry(0, 0, 500, 250);
        grdLista->setColumnCount(2);
        grdLista->setRowCount(1);
        for (int i : {1, 2, 3, 5})
            cmd[i] = named<QPushButton>(form, "Cmd", i);
    }
    QWidget form;
    QTableWidget *grdLista;
    QPushButton *cmd[6] = {};
};

struct Controlador : Pantallas
{
    void SetUp() override
    {
        Pantallas::SetUp();
        db = usuario.Dtb;
    }

    void declarantes(int n, int desde = 1)
    {
        for (int i = desde; i < desde + n; ++i)
            db->execute(QStringLiteral("INSERT INTO DECLARANTES VALUES ('%1', 'NOMBRE %2')")
                            .arg(i, 9, 10, QChar(u'0'))
                            .arg(i, 3, 10, QChar(u'0')));
    }

    void preparar(clsControladorGrid &c) { preparar(c, &v.form, v.grdLista); }
    void preparar(clsControladorGrid &c, QWidget *form, QTableWidget *grid)
    {
        c.AddCampoSeleccion(1);
        for (qint16 i : {1, 5, 2, 3})
            c.AddControlDependiente("Cmd", i);
        c.AddColumna(1, 1400, 3);
        c.AddColumna(2, 5400, 0);
        c.Inicializar(pantallas, conexiones, usuario, objetos, form, "LISTA_DECLARANTES", "LST01_ITEM", "C", grid);
    }

    // Grid data row k shows Datos item k, and there are as many of each (a
    // blank row alone for none).
    static void mismasFilas(const clsControladorGrid &c, QTableWidget *grid)
    {
        const Grid g{Control(grid)};
        const gesodao::colObjetosMEM &datos = *c.Datos();
        ASSERT_EQ(g.rows(), 1 + qMax<qsizetype>(datos.count(), 1));
        if (datos.isEmpty()) {
            EXPECT_EQ(g.textMatrix(1, 0) + g.textMatrix(1, 1), "");
        }
        for (qsizetype k = 1; k <= datos.count(); ++k)
            EXPECT_EQ(qv::Variant(g.textMatrix(int(k), 0)), datos.item(k)->item("NIF")) << k;
        EXPECT_EQ(c.lngFilaSeleccionada(), 1);
    }

    static gessql::ListaOrden porNombre()
    {
        gessql::ListaOrden orden;
        orden.add(QStringLiteral("NOMBRE"));
        return orden;
    }

    QStringList filas() const
    {
        const Grid g{Control(v.grdLista)};
        QStringList out;
        for (int r = 0; r < g.rows(); ++r)
            out << g.textMatrix(r, 0) + u'|' + g.textMatrix(r, 1);
        return out;
    }

    bool dependientesActivos() const { return v.cmd[1]->isEnabled() && v.cmd[5]->isEnabled(); }
    bool dependientesInactivos() const { return !v.cmd[1]->isEnabled() && !v.cmd[3]->isEnabled(); }

    qv::store::DatabaseRef db;
    VentanaLista v;
};

TEST_F(Controlador, NoRowsLeaveTheHeadingAndABlankRowSelectedWithTheButtonsDisabled)
{
    clsControladorGrid c;
    preparar(c);
    c.CargarGrid(porNombre());
    EXPECT_EQ(c.lngFilas(), 0);
    EXPECT_TRUE(c.Datos()->isEmpty());
    EXPECT_EQ(filas(), (QStringList{"NIF|Nombre", "|"}));
    EXPECT_EQ(c.lngFilaSeleccionada(), 1);
    EXPECT_TRUE(dependientesInactivos());
    // The column settings of Inicializar.
    const Grid g{Control(v.grdLista)};
    EXPECT_EQ(g.colWidth(0), 1400);
    EXPECT_EQ(g.colAlignment(0), 3);
    EXPECT_EQ(g.colWidth(1), 5400);
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(Controlador, ThreeRowsWithoutSelectionValuesSelectTheFirstAndEnableTheButtons)
{
    declarantes(3);
    clsControladorGrid c;
    preparar(c);
    c.CargarGrid(porNombre());
    EXPECT_EQ(c.lngFilas(), 3);
    EXPECT_EQ(filas(),
              (QStringList{"NIF|Nombre", "000000001|NOMBRE 001", "000000002|NOMBRE 002", "000000003|NOMBRE 003"}));
    EXPECT_EQ(c.lngFilaSeleccionada(), 1);
    EXPECT_EQ(c.Datos()->item(2)->item("NIF"), qv::Variant("000000002"));
    EXPECT_TRUE(dependientesActivos());
    // Selection values whose count differs from the positions: row 1.
    c.ValoresSeleccion_ADD(QStringLiteral("000000003"));
    c.ValoresSeleccion_ADD(QStringLiteral("sobra"));
    c.CargarGrid(porNombre());
    EXPECT_EQ(c.lngFilaSeleccionada(), 1);
    c.ValoresSeleccion_RESET();
    c.ValoresSeleccion_ADD(QStringLiteral("000000003"));
    c.CargarGrid(porNombre());
    EXPECT_EQ(c.lngFilaSeleccionada(), 3);
    // In Basque the headings are the definitions' Basque descriptions.
    c.strIdioma = "E";
    c.CargarGrid(porNombre());
    EXPECT_EQ(filas().first(), "IFZ|Izena");
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(Controlador, TheRowOfTheSelectionValuesIsSelectedAndScrolledIntoViewOnlyWhenHidden)
{
    declarantes(40);
    clsControladorGrid c;
    preparar(c);
    v.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v.form));
    const Grid g{Control(v.grdLista)};
    c.ValoresSeleccion_ADD(QStringLiteral("000000005"));
    c.CargarGrid(porNombre(), true);
    EXPECT_EQ(c.lngFilaSeleccionada(), 5);
    EXPECT_EQ(g.topRow(), 1);
    EXPECT_EQ(v.grdLista->selectedItems().size(), 2);
    c.ValoresSeleccion_RESET();
    c.ValoresSeleccion_ADD(QStringLiteral("000000035"));
    c.CargarGrid(porNombre(), true);
    EXPECT_EQ(c.lngFilaSeleccionada(), 35);
    // Scrolled as far as the grid scrolls: the row is in view.
    EXPECT_GT(g.topRow(), 1);
    EXPECT_TRUE(g.rowIsVisible(35));
    EXPECT_EQ(c.Datos()->item(35)->item("NIF"), qv::Variant("000000035"));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();

    // Two objects that match: the first, whatever is selected by the name.
    db->execute("UPDATE DECLARANTES SET NOMBRE = 'IGUAL' WHERE NIF IN ('000000007', '000000005')");
    clsControladorGrid porSegundo;
    porSegundo.AddCampoSeleccion(2);
    porSegundo.Inicializar(pantallas, conexiones, usuario, objetos, &v.form, "LISTA_DECLARANTES", "LST01_ITEM", "C",
                           v.grdLista);
    porSegundo.ValoresSeleccion_ADD(QStringLiteral("IGUAL"));
    gessql::ListaOrden orden;
    orden.add(QStringLiteral("NIF"));
    porSegundo.CargarGrid(orden);
    EXPECT_EQ(porSegundo.lngFilaSeleccionada(), 5);
    // Texts compare exactly.
    porSegundo.ValoresSeleccion_RESET();
    porSegundo.ValoresSeleccion_ADD(QStringLiteral("igual"));
    porSegundo.CargarGrid(orden);
    EXPECT_EQ(porSegundo.lngFilaSeleccionada(), 1);
}

TEST_F(Controlador, ConditionsFilterTheQueryAndAnEmptyValueIsLeftOut)
{
    declarantes(5);
    clsControladorGrid c;
    c.AddCondicionConsulta("NIF", "<>", QString());
    c.AddCondicionConsulta("NOMBRE", ">", QStringLiteral("NOMBRE 002"));
    preparar(c);
    c.CargarGrid(porNombre());
    EXPECT_EQ(c.lngFilas(), 3);
    c.RemoveCondicionConsulta("APELLIDO");
    c.RemoveCondicionConsulta("NOMBRE");
    c.CargarGrid(porNombre());
    EXPECT_EQ(c.lngFilas(), 5);
    // Added after Inicializar with its field, then in order items.
    c.AddCondicionConsulta("NIF", "<", QStringLiteral("000000003"), "NIF");
    gessql::ListaOrden orden;
    auto item = std::make_shared<qv::Collection>();
    item->add(QStringLiteral("NOMBRE"), "CAMPO");
    item->add(QStringLiteral("DESC"), "TIPO_ORDEN");
    orden.add(item);
    c.CargarGrid(orden);
    EXPECT_EQ(filas(), (QStringList{"NIF|Nombre", "000000002|NOMBRE 002", "000000001|NOMBRE 001"}));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
    // A condition without its field, added after Inicializar: the generator
    // fails and the list is empty.
    c.AddCondicionConsulta("NOMBRE", "=", QStringLiteral("X"));
    c.CargarGrid(orden);
    EXPECT_EQ(c.lngFilas(), 0);
    EXPECT_TRUE(dependientesInactivos());
}

TEST_F(Controlador, AReloadAfterTheListGrewHasExactlyItsRowsAndTheOldDatosStaysWhole)
{
    declarantes(2);
    clsControladorGrid c;
    preparar(c);
    c.CargarGrid(porNombre());
    const std::shared_ptr<gesodao::colObjetosMEM> anterior = c.Datos();
    declarantes(1, 3);
    c.CargarGrid(porNombre());
    EXPECT_EQ(filas().size(), 4);
    EXPECT_EQ(filas().last(), "000000003|NOMBRE 003");
    EXPECT_EQ(anterior->count(), 2);
    EXPECT_NE(anterior, c.Datos());
    // A collection the client hands over is the one read.
    auto propia = std::make_shared<gesodao::colObjetosMEM>();
    c.setDatos(propia);
    EXPECT_EQ(c.lngFilas(), 0);
    c.CargarGrid(porNombre());
    EXPECT_TRUE(propia->isEmpty());
    EXPECT_EQ(c.lngFilas(), 3);
}

TEST_F(Controlador, ALoadAskedForDuringALoadRunsAfterItAndAClosedWindowEndsIt)
{
    declarantes(40);
    clsControladorGrid c;
    preparar(c);
    v.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v.form));

    // During the first load's events: another row, and a reload.
    bool enCarga = false;
    std::shared_ptr<gesodao::colObjetosMEM> durante;
    QTimer::singleShot(0, [&] {
        enCarga = true;
        declarantes(1, 41);
        durante = c.Datos();
        c.CargarGrid(porNombre());
        // Not run inside the first: that one goes on with its collection.
        EXPECT_EQ(c.Datos(), durante);
    });
    c.CargarGrid(porNombre());
    EXPECT_TRUE(enCarga);
    EXPECT_EQ(c.lngFilas(), 41);
    EXPECT_NE(c.Datos(), durante);
    EXPECT_EQ(filas().size(), 42);

    // A reload asked for and the window closed: the load ends and says so,
    // the reload does not run, the grid shows what Datos holds.
    declarantes(1, 42);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(c.CargarGrid(porNombre()));
        v.form.close();
    });
    EXPECT_FALSE(c.CargarGrid(porNombre()));
    EXPECT_LT(c.lngFilas(), 42);
    EXPECT_FALSE(v.form.isVisible());
    mismasFilas(c, v.grdLista);

    // Closed at a later turn of the events: while the grid fills.
    v.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v.form));
    QTimer::singleShot(0, [&] {
        QThread::msleep(40);
        QTimer::singleShot(0, [&] { v.form.close(); });
    });
    EXPECT_FALSE(c.CargarGrid(porNombre()));
    EXPECT_LT(c.lngFilas(), 42);
    mismasFilas(c, v.grdLista);
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

// Hidden or minimised during a load or a reload, a list goes on loading;
// closed, it ends the load, tells the caller and shows what Datos holds.
// The window is a top-level one or an MDI child (whose inner form a
// minimised child hides).
TEST_F(Controlador, AHiddenOrMinimisedListGoesOnLoadingAndOnlyACloseEndsTheLoad)
{
    declarantes(40);
    enum class Accion { Ocultar, Minimizar, Cerrar, CerrarMinimizada, CerrarAlLlenar, CerrarRechazado };
    struct Caso
    {
        const char *nombre;
        bool mdi;
        Accion accion;
        bool termina;
    };
    const Caso casos[] = {
        {"oculta", false, Accion::Ocultar, false},
        {"minimizada", true, Accion::Minimizar, false},
        {"cerrada", false, Accion::Cerrar, true},
        {"cerrada en el marco", true, Accion::Cerrar, true},
        {"cerrada minimizada", true, Accion::CerrarMinimizada, true},
        {"cerrada al llenar el grid", false, Accion::CerrarAlLlenar, true},
        {"cierre rechazado", false, Accion::CerrarRechazado, false},
    };
    // A window that refuses to close while asked to.
    struct Ventana : QWidget
    {
        bool booRechazar = false;
        void closeEvent(QCloseEvent *e) override { e->setAccepted(!booRechazar); }
    };
    int lngFilas = 40;
    for (const Caso &caso : casos) {
        for (const bool recarga : {false, true}) {
            SCOPED_TRACE(std::string(caso.nombre) + (recarga ? ", recarga" : ", carga"));
            qv::ui::MdiFrame marco;
            QPointer<Ventana> form = new Ventana;
            QTableWidget *grid = nullptr;
            QPushButton *cmd[6] = {};
            VentanaLista::poblar(form, grid, cmd);
            QMdiSubWindow *sub = nullptr;
            if (caso.mdi) {
                marco.resize(800, 600);
                marco.show();
                sub = marco.addChild(form);
            } else {
                form->show();
            }
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            clsControladorGrid c;
            preparar(c, form, grid);
            if (recarga) {
                ASSERT_TRUE(c.CargarGrid(porNombre()));
                declarantes(1, ++lngFilas);
            }
            const auto actuar = [&] {
                switch (caso.accion) {
                case Accion::Ocultar: form->hide(); break;
                case Accion::Minimizar: sub->showMinimized(); break;
                case Accion::Cerrar:
                    if (sub)
                        sub->close();
                    else
                        form->close();
                    break;
                case Accion::CerrarMinimizada:
                    sub->showMinimized();
                    sub->close();
                    break;
                case Accion::CerrarAlLlenar: break;
                case Accion::CerrarRechazado:
                    form->booRechazar = true;
                    form->close();
                    break;
                }
            };
            if (caso.accion == Accion::CerrarAlLlenar)
                QTimer::singleShot(0, [&] {
                    QThread::msleep(40);
                    QTimer::singleShot(0, [&] { form->close(); });
                });
            else
                QTimer::singleShot(0, actuar);
            const bool booCompleta = c.CargarGrid(porNombre());
            EXPECT_EQ(booCompleta, !caso.termina);
            if (caso.termina) {
                EXPECT_LT(c.lngFilas(), lngFilas);
            } else {
                EXPECT_EQ(c.lngFilas(), lngFilas);
            }
            if (form) {
                mismasFilas(c, grid);
            } else {
                EXPECT_EQ(c.lngFilas(), 0);
            }
            EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
            if (!caso.mdi)
                delete form;
        }
    }
}

TEST_F(Controlador, BeforeInicializarALoadOrAPrintoutIsToldAndDoesNothing)
{
    clsControladorGrid c;
    c.CargarGrid(porNombre());
    EXPECT_EQ(boxes.titles(), QStringList{"Cargar Grid"});
    EXPECT_EQ(c.lngFilas(), 0);
    boxes.clear();
    ListaNombres totales;
    auto system = std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"});
    qv::printer::setPrintSystem(system);
    c.ImprimirFlexGrid("Lista", "", v.grdLista, *c.Datos(), objetos, "LST01_ITEM", "C", totales, false);
    EXPECT_EQ(boxes.titles(), QStringList{"Cargar Grid"});
    ASSERT_EQ(system->jobs().size(), 1);
    EXPECT_TRUE(system->jobs().last().finished);
}

TEST_F(Controlador, AControllerReleasedDuringItsLoadEndsItWithoutTouchingAnything)
{
    declarantes(40);
    auto c = std::make_unique<clsControladorGrid>();
    preparar(*c);
    QTimer::singleShot(0, [&] { c.reset(); });
    c->CargarGrid(porNombre());
    EXPECT_FALSE(c);
    // The grid window itself deleted during a load.
    clsControladorGrid otro;
    preparar(otro);
    QTimer::singleShot(0, [&] { delete v.grdLista; });
    otro.CargarGrid(porNombre());
    EXPECT_EQ(otro.lngFilaSeleccionada(), 0);
}

TEST_F(Controlador, CellsShowValuesOnOneLineAsPlainTextAndCodesSortByValue)
{
    db->execute("INSERT INTO DECLARANTES VALUES ('10', '<b>x</b>'), ('2', 'UNO' || char(9) || 'DOS'),"
                " ('1', 'TRES' || char(13) || char(10) || 'CUATRO')");
    clsControladorGrid c;
    preparar(c);
    gessql::ListaOrden orden;
    orden.add(QStringLiteral("NIF"));
    c.CargarGrid(orden);
    // The store orders texts as texts; the grid sorts the codes by value.
    EXPECT_EQ(filas(), (QStringList{"NIF|Nombre", "1|TRES CUATRO", "10|<b>x</b>", "2|UNO DOS"}));
    const Grid g{Control(v.grdLista)};
    g.setCol(0);
    g.setRow(1);
    g.setRowSel(3);
    g.sort(qv::ui::flexSortGenericAscending);
    EXPECT_EQ(filas(), (QStringList{"NIF|Nombre", "1|TRES CUATRO", "2|UNO DOS", "10|<b>x</b>"}));
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
