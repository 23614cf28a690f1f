// The grid controller at scale: loading a taxpayer list through its
// generated query into a shown grid (the query, the objects, their row texts
// and the grid, the window's events let run as the load goes), beside
// reading the same query's rows from the same data base handle and filling a
// QTableWidget of a shown window directly with their texts; a reload of a
// grid that already holds the list, beside setRowCount(1) and the direct
// read and fill; and the list printed to PDF, beside drawing the same lines
// with QPainter on a QPdfWriter, the two PDFs' texts (pdftotext) compared.
// Each pair runs in every iteration, alternating which side goes first;
// "ratio" is ours over the baseline. A grid's sort with numbers by value
// stands beside QTableWidget's own sort, and the pick list opened over a code
// list and accepted beside a dialog whose QTableWidget is filled with the
// same codes and descriptions, its description column as wide as the widest
// description measured in the table's font.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/store/database.h"
#include "platform/store/recordset.h"
#include "platform/store/transaction.h"
#include "platform/testing/processes.h"
#include "screens/gespan/clscontroladorgrid.h"
#include "platform/ui/grid.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/f_lista.h"

QV_BENCH_APPLICATION(QApplication);

namespace {

QString shipped(const char *file)
{
    QFile f(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/") + QString::fromLatin1(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const char *const kReferencia = R"sql(
INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, DES_CAS, DES_EUS) VALUES
 ('LST01_ITEM', 'NIF', 1, 'STR', 'TEXTO', 9, NULL, 'NIF', 'IFZ'),
 ('LST01_ITEM', 'NOMBRE', 2, 'STR', 'TEXTO', 40, NULL, 'Nombre', 'Izena');
INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS) VALUES
 ('LISTA_DECLARANTES', 'DECLARANTES', 'NIF', 'S', 'LST01_ITEM', 'NIF', 'TXT'),
 ('LISTA_DECLARANTES', 'DECLARANTES', 'NOMBRE', '', 'LST01_ITEM', 'NOMBRE', 'TXT');
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
 ('LST01_ITEM', 'LST01_ITEM', 'NIF', 'Col', 1, 'LABEL', NULL, ''),
 ('LST01_ITEM', 'LST01_ITEM', 'NOMBRE', 'Col', 2, 'LABEL', NULL, '');
)sql";

// A taxpayer list of n rows: the reference and user data bases, the loaded
// managers, and the texts the grid shows, in the list's order.
struct Lista
{
    explicit Lista(int n)
        : referencia(shipped("020_objetos.sql") + shipped("024_interfaces_bas.sql") +
                         shipped("030_interfaces_pan_formatos.sql") + shipped("031_interfaces_pan.sql") +
                         shipped("032_definiciones_pan.sql") + QString::fromUtf8(kReferencia),
                     QStringLiteral("VEDIZE06.MDB")),
          usuario(QStringLiteral("CREATE TABLE DECLARANTES (NIF TEXT COLLATE ICASE NOT NULL PRIMARY KEY,"
                                 " NOMBRE TEXT COLLATE ICASE NOT NULL);"
                                 " CREATE INDEX DECLARANTES_NOMBRE ON DECLARANTES (NOMBRE, NIF);"),
                  QStringLiteral("DUZODA06.MDB"))
    {
        std::mt19937 random(static_cast<unsigned>(n));
        std::vector<int> numeros(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            numeros[size_t(i)] = i;
        std::shuffle(numeros.begin(), numeros.end(), random);
        {
            auto db = qv::store::Database::open(usuario.path);
            qv::store::Transaction t(*db);
            for (int i : numeros)
                db->execute(QStringLiteral("INSERT INTO DECLARANTES VALUES ('%1Z', 'DECLARANTE %2 %3')")
                                .arg(10000000 + i * 7 % n, 8, 10, QChar(u'0'))
                                .arg(i, 6, 10, QChar(u'0'))
                                .arg(QStringLiteral("GARCÍA LÓPEZ")));
            t.commit();
        }
        for (int i = 0; i < n; ++i)
            textos.push_back({QStringLiteral("%1Z").arg(10000000 + i * 7 % n, 8, 10, QChar(u'0')),
                              QStringLiteral("DECLARANTE %1 GARCÍA LÓPEZ").arg(i, 6, 10, QChar(u'0'))});
        ok = ref.booConectar(referencia.path, false, true) && usu.booConectar(usuario.path, false, true) &&
             objetos.booCargarGestorObjetos(ref.Dtb, QStringLiteral("OBJETOS")) &&
             conexiones.booCargarConexiones(ref) && pantallas.booCargarGestorPantallas(ref);
        orden.add(QStringLiteral("NOMBRE"));
        // The query the controller runs, for the direct read.
        gesodao::colObjetosMEM valores;
        auto valor = std::make_shared<gesodao::ObjetoMEM>();
        ok = ok && objetos.booCrearObjeto(QStringLiteral("LST01_ITEM"), *valor);
        valores.add(std::move(valor), QStringLiteral("LST01_ITEM"));
        ok = ok && conexiones.booGenerarCONSULTA(QStringLiteral("LISTA_DECLARANTES"), valores, orden,
                                                 gessql::ListaCondiciones(), objetos, consulta);
    }

    qv::bench::ScriptDatabase referencia;
    qv::bench::ScriptDatabase usuario;
    gesbas::clsInterfazAlmacDAO36 ref, usu;
    gesodao::clsgestorObjetos objetos;
    gessql::clsGestorConexSQL conexiones;
    gespan::clsGestorPantallas pantallas;
    gessql::ListaOrden orden;
    QString consulta;
    std::vector<std::array<QString, 2>> textos;
    bool ok = false;
};

Lista &listaDe(int n)
{
    return qv::bench::madeOnce(n, [&] { return std::make_unique<Lista>(n); });
}

// A shown window with the list's grid: the heading row and one spare row.
struct Ventana
{
    Ventana()
    {
        form.resize(700, 500);
        grid->setGeometry(0, 0, 700, 500);
        grid->setColumnCount(2);
        grid->setRowCount(1);
        form.show();
        QApplication::processEvents();
    }
    QWidget form;
    QTableWidget *grid = new QTableWidget(&form);
};

struct Cargada
{
    explicit Cargada(Lista &l)
    {
        controlador.AddCampoSeleccion(1);
        controlador.AddColumna(1, 1400, 3);
        controlador.AddColumna(2, 5400, 0);
        controlador.Inicializar(l.pantallas, l.conexiones, l.usu, l.objetos, &ours.form, "LISTA_DECLARANTES",
                                "LST01_ITEM", "C", ours.grid);
    }
    Ventana ours;
    Ventana bare;
    gespan::clsControladorGrid controlador;
};

// The direct read and fill: the controller's query on its data base handle,
// every cell an item of the row's text, the headings, and one paint.
void llenar(QTableWidget *t, Lista &l)
{
    t->setRowCount(int(l.textos.size()));
    t->setHorizontalHeaderLabels({QStringLiteral("NIF"), QStringLiteral("Nombre")});
    qv::store::RecordSet filas = l.usu.Dtb->query(l.consulta);
    const int campos[] = {0, 1};
    QString celdas[2];
    int r = 0;
    for (; !filas.eof(); filas.moveNext(), ++r) {
        filas.texts(campos, false, celdas);
        if (r >= t->rowCount())
            t->setRowCount(r + 1);
        for (int c = 0; c < 2; ++c)
            t->setItem(r, c, new QTableWidgetItem(celdas[c]));
    }
    t->setRowCount(r);
    QApplication::processEvents();
}

std::string comprobar(const Cargada &c, const Lista &l)
{
    const int n = int(l.textos.size());
    if (!l.ok)
        return "the managers did not load";
    if (c.controlador.lngFilas() != n || c.ours.grid->rowCount() != n || c.bare.grid->rowCount() != n)
        return "the grids differ from the list";
    if (c.ours.grid->item(n - 1, 1)->text() != l.textos.back()[1] ||
        c.bare.grid->item(n - 1, 1)->text() != l.textos.back()[1])
        return "the last row differs";
    return {};
}

void BM_CargarGrid(benchmark::State &state)
{
    Lista &l = listaDe(int(state.range(0)));
    Cargada c(l);
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { c.controlador.CargarGrid(l.orden); }, [&] { llenar(c.bare.grid, l); },
        {.before =
             [&] {
                 c.controlador.setDatos(std::make_shared<gesodao::colObjetosMEM>());
                 c.ours.grid->setRowCount(1);
                 c.bare.grid->setRowCount(0);
                 QApplication::processEvents();
             },
         .after = [&] { return comprobar(c, l); }});
    qv::bench::countPaired(state, times, "controller", "direct");
}

void BM_RecargarGrid(benchmark::State &state)
{
    Lista &l = listaDe(int(state.range(0)));
    Cargada c(l);
    c.controlador.CargarGrid(l.orden);
    llenar(c.bare.grid, l);
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { c.controlador.CargarGrid(l.orden); },
        [&] {
            c.bare.grid->setRowCount(1);
            llenar(c.bare.grid, l);
        },
        {.after = [&] { return comprobar(c, l); }});
    qv::bench::countPaired(state, times, "controller", "direct");
}

// The printed list's lines where the listing printer draws them.
struct Linea
{
    int pagina;
    QPointF posicion; // twips from the printable area's corner
    QString texto;
    bool negrita;
};

std::vector<Linea> lineasImpresas(Cargada &c, Lista &l)
{
    auto recorder = std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"});
    qv::printer::setPrintSystem(recorder);
    gespan::ListaNombres totales;
    c.controlador.ImprimirFlexGrid("Lista de declarantes", "", c.ours.grid, *c.controlador.Datos(), l.objetos,
                                   "LST01_ITEM", "C", totales, false);
    std::vector<Linea> lineas;
    int pagina = 0;
    for (const auto &page : recorder->jobs().last().pages) {
        for (const auto &text : page.texts)
            lineas.push_back({pagina, text.topLeft, text.text, text.bold});
        ++pagina;
    }
    return lineas;
}

void BM_ImprimirFlexGrid(benchmark::State &state)
{
    Lista &l = listaDe(int(state.range(0)));
    Cargada c(l);
    c.controlador.CargarGrid(l.orden);
    const std::vector<Linea> lineas = lineasImpresas(c, l);
    QTemporaryDir carpeta;
    qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(carpeta.path()));
    const auto vaciar = [&] {
        for (const QString &f : QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(carpeta.path()).filePath(f));
    };
    gespan::ListaNombres totales;
    int paginas = 0;
    const QDir dir(carpeta.path());
    // Both files' texts as pdftotext lays them out, trailing blanks dropped.
    const auto textoDe = [](const QString &pdf) {
        QStringList lineas = qv::testing::outputOf(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, 120000)
                                 .split(u'\n');
        for (QString &linea : lineas)
            while (linea.endsWith(u' '))
                linea.chop(1);
        return lineas;
    };
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            c.controlador.ImprimirFlexGrid("Lista de declarantes", "", c.ours.grid, *c.controlador.Datos(), l.objetos,
                                           "LST01_ITEM", "C", totales, false);
        },
        [&] {
            QPdfWriter writer(QDir(carpeta.path()).filePath(QStringLiteral("direct.pdf")));
            writer.setResolution(1440);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                             QPageLayout::Point));
            QPainter painter(&writer);
            QFont normal(QStringLiteral("Liberation Mono"));
            normal.setPointSizeF(7);
            QFont negrita = normal;
            negrita.setBold(true);
            const QFontMetricsF metrics(normal, &writer);
            int pagina = 0;
            for (const Linea &linea : lineas) {
                for (; pagina < linea.pagina; ++pagina)
                    writer.newPage();
                painter.setFont(linea.negrita ? negrita : normal);
                painter.drawText(linea.posicion + QPointF(0, metrics.ascent()), linea.texto);
            }
            paginas = pagina + 1;
            painter.end();
        },
        {.after = [&] {
            const QStringList nuestros = dir.entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
            std::string fallo;
            const QStringList texto = nuestros.size() == 1 ? textoDe(dir.filePath(nuestros.first())) : QStringList();
            if (!texto.join(u'\n').contains(QLatin1String("LISTA DE DECLARANTES")))
                fallo = "no list in the controller's PDF";
            else if (texto != textoDe(dir.filePath(QStringLiteral("direct.pdf"))))
                fallo = "the two PDFs' texts differ";
            vaciar();
            return fallo;
        }});
    qv::bench::countPaired(state, times, "controller", "direct");
    state.counters["lines"] = double(lineas.size());
    state.counters["pages"] = paginas;
}

// Sorting a grid of a list's rows on its code column, numbers by value,
// beside QTableWidget's own sort of the same rows by text.
void BM_OrdenarGrid(benchmark::State &state)
{
    const Lista &l = listaDe(int(state.range(0)));
    Ventana ours, bare;
    const auto rellenar = [&](QTableWidget *t) {
        t->setRowCount(0);
        t->setRowCount(int(l.textos.size()));
        for (int r = 0; r < int(l.textos.size()); ++r) {
            // Codes as numbers of several lengths, so the generic sort reads them.
            t->setItem(r, 0, new QTableWidgetItem(QString::number(l.textos.size() * 7 % (r + 13))));
            t->setItem(r, 1, new QTableWidgetItem(l.textos[size_t(r)][1]));
        }
    };
    const qv::ui::Grid grid{qv::ui::Control(ours.grid)};
    grid.setFixedRows(0);
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            grid.setCol(0);
            grid.setRow(0);
            grid.setRowSel(grid.rows() - 1);
            grid.sort(qv::ui::flexSortGenericAscending);
        },
        [&] { bare.grid->sortItems(0); },
        {.before =
             [&] {
                 rellenar(ours.grid);
                 rellenar(bare.grid);
             },
         .after =
             [&] {
                 return grid.textMatrix(0, 0).toInt() <= grid.textMatrix(grid.rows() - 1, 0).toInt()
                            ? std::string()
                            : std::string("the grid is not in order");
             }});
    qv::bench::countPaired(state, times, "grid", "qt");
}

// A code list of n items, as the lists of the reference data base are.
const gesbas::ListaCodigos &codigosDe(int n)
{
    return qv::bench::madeOnce(n, [n] {
        auto l = std::make_unique<gesbas::ListaCodigos>();
        for (int i = 1; i <= n; ++i) {
            gesbas::ItemCodigo item;
            item.add(QString::number(i), QStringLiteral("CODIGO"));
            item.add(QStringLiteral("DESCRIPCIÓN %1 DE LA LISTA").arg(i, 6, 10, QChar(u'0')),
                     QStringLiteral("DES_CAS"));
            item.add(QStringLiteral("ZERRENDAKO %1 DESKRIBAPENA").arg(i, 6, 10, QChar(u'0')),
                     QStringLiteral("DES_EUS"));
            l->add(std::move(item), QStringLiteral("K_%1").arg(i));
        }
        return l;
    });
}

// Runs a dialog modally and accepts it, by `aceptar`, as soon as it is shown.
template <class Aceptar> void aceptarAlMostrar(QDialog &d, Aceptar aceptar)
{
    QTimer::singleShot(0, &d, aceptar);
    d.exec();
}

// The pick list loaded from a code list, shown and accepted (the first row's
// code and description handed back), beside a dialog that fills a
// QTableWidget with the same two columns and is shown and accepted alike.
void BM_DesplegarLista(benchmark::State &state)
{
    const int n = int(state.range(0));
    const gesbas::ListaCodigos &lista = codigosDe(n);
    QString codigo;
    int filas = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            gespan::F_LISTA w;
            w.Lista = &lista;
            aceptarAlMostrar(w, [&w] { w.cmd[0]->click(); });
            codigo = w.strCodigo;
        },
        [&] {
            QDialog d;
            auto *t = new QTableWidget(&d);
            (new QVBoxLayout(&d))->addWidget(t);
            t->setColumnCount(2);
            t->setRowCount(n);
            const QFontMetricsF metricas(t->font());
            qreal ancho = 0;
            int r = 0;
            for (const gesbas::ItemCodigo &item : lista) {
                const QString &descripcion = item.item(QStringLiteral("DES_CAS"));
                ancho = std::max(ancho, metricas.horizontalAdvance(descripcion));
                t->setItem(r, 0, new QTableWidgetItem(item.item(QStringLiteral("CODIGO"))));
                t->setItem(r, 1, new QTableWidgetItem(descripcion));
                ++r;
            }
            t->setColumnWidth(1, int(std::ceil(ancho)));
            aceptarAlMostrar(d, [&d] { d.accept(); });
            filas = t->rowCount();
        },
        {.after = [&]() -> std::string {
            return codigo == QLatin1String("1") && filas == n ? "" : "another row or another list";
        }});
    qv::bench::countPaired(state, times, "pick_list", "direct");
}

void printAt10000(benchmark::internal::Benchmark *b)
{
    b->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

} // namespace

BENCHMARK(BM_CargarGrid)->Apply(qv::bench::pairedAtScale);
BENCHMARK(BM_RecargarGrid)->Apply(printAt10000);
BENCHMARK(BM_OrdenarGrid)->Apply(qv::bench::pairedAtScale);
BENCHMARK(BM_ImprimirFlexGrid)->Apply(printAt10000);
BENCHMARK(BM_DesplegarLista)->Apply(qv::bench::pairedAtScale);
