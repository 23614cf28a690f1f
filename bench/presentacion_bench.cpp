// The main program's side of a printing run of 1,000 returns (the options
// accepted, every return loaded, checked and written to the data file, the
// parameters and marks files, a stand-in print module that ends at once,
// its error file read, the stamps in one transaction, the copies of the
// run's files) beside one joined SELECT of the same returns, the same
// data-file bytes written and the same UPDATEs in one transaction.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "bench/benchmain.h"
#include "filing/gespre/clsgespresentacion.h"
#include "main/clsdeclaracion.h"
#include "main/clspresentacion.h"
#include "main/tests/presentacionfixture.h"
#include "main/tests/programa.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/store/transaction.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"

namespace {

// Times two pieces of the print run against plain database and file work, through paired lambdas
// handed to the bench helper. The full run works in one Entorno, built on first use and shared by
// later passes, so the stamps are blanked before they are written again. Its data file is read
// back by the after hook, which both checks the run and supplies the bytes that the plain side
// writes. The joint load builds its own database for each size, and copies a prepared list of keys
// in every pass because loading fills that list in place.
constexpr int kDeclaraciones = 1000;

// Member order matters here: the folder comes first, so it is destroyed last, after everything
// that works on files inside it. The constructor body runs once all members exist, so the message
// box recorder is already in place when the managers start.
struct Entorno
{
    Entorno()
    {
        usuario = carpeta.file(QStringLiteral("DUZODA06.MDB"));
        QFile::copy(programa_fixture::usuarioOriginal(), usuario);
        // QFile::copy carries the source's permissions over, so a read-only original would give a
        // copy that the returns and stamps could not be written to.
        QFile::setPermissions(usuario, QFile::ReadOwner | QFile::WriteOwner);
        // The returns are inserted before booIniciar opens the managers on the same file.
        presentacion_fixture::declaraciones(qv::store::Database::open(usuario), kDeclaraciones);
        programaCarpeta = carpeta.file(QStringLiteral("Programa"));
        QDir().mkpath(programaCarpeta + QStringLiteral("/ModImp"));
        QFile::link(QStringLiteral(QV_MODULO_FALSO), programaCarpeta + QStringLiteral("/ModImp/QVM84706"));
        qputenv("TMPDIR", QFile::encodeName(carpeta.path()));
        qputenv("QV_WINDOWS_DIR", QFile::encodeName(carpeta.path()));
        // This quoted name is an environment variable; the macro of the same spelling, used two
        // lines above, holds the path that the link points to.
        qputenv("QV_MODULO_FALSO", "men");
        // The one recorded printer is also the default, so the run finds a printer on a machine
        // that has none.
        qv::printer::setPrintSystem(
            std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}, QStringLiteral("Impresora")));
        if (!programa.booIniciar(usuario))
            qFatal("the managers did not start");
        tolve::goGestorErrores = programa.errores;
        job.objGestorMensajes = std::make_shared<gesmsg::clsGesMSG>();
        job.objGestorMensajes->strTabla = QStringLiteral("PRESENTACION_MENSAJES");
        job.objGestorMensajes->booCargar(programa.lectura.Dtb);
        // A raw pointer into programa, which is declared before presentacion and therefore
        // outlives it.
        presentacion.objLectura = &programa.lectura;
        presentacion.strCarpetaPrograma = programaCarpeta;
        seleccion = presentacion_fixture::seleccion(programa.escritura.Dtb);
    }
    qv::testing::TempFolder carpeta;
    qv::testing::MessageBoxRecorder cajas;
    QString usuario, programaCarpeta;
    programa_fixture::Programa programa;
    gespre::clsGesPresentacion job;
    tolve::ClsPresentacion presentacion{programa.g};
    gespre::colSeleccion seleccion;
};

void BM_EjecucionImpresion(benchmark::State &state)
{
    // A local static is built once, before the first timed pass, so neither the setup nor the
    // 1,000 inserts enter the figures.
    static Entorno e;
    const QString plano = e.carpeta.file(QStringLiteral("PLANO.TXT"));
    // Carries the data file from the after hook to the plain side.
    QByteArray bytes;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            qv::testing::ModalScript guion(10000);
            // The answers to the options are prepared first, because the call below returns only
            // when the whole run is over.
            presentacion_fixture::aceptarOpciones(guion, e.job);
            bool refresco = false;
            if (!e.presentacion.booRealizarPresentacion(e.seleccion, QStringLiteral("P"), refresco, &e.job))
                qFatal("the run failed");
        },
        [&] {
            const qv::store::DatabaseRef &db = e.programa.escritura.Dtb;
            // Adding up text lengths makes the loop fetch every column of each row without storing
            // it; DoNotOptimize then keeps the compiler from dropping the sum.
            qint64 n = 0;
            for (qv::store::RecordSet rs = db->query(
                     QStringLiteral("SELECT R.*, P.*, D.* FROM [DECLARACION 847] R"
                                    " INNER JOIN DECLARANTES D ON D.NIF = R.NIF INNER JOIN PERSONAS P ON P.NIF = R.NIF"
                                    " ORDER BY R.CONTADOR"));
                 !rs.eof(); rs.moveNext())
                for (int c = 0; c < rs.fieldCount(); ++c)
                    n += rs.text(c).size();
            benchmark::DoNotOptimize(n);
            QFile f(plano);
            // The flush hands QFile's buffer to the system within the timed part, and a failure
            // there stops the benchmark like a short write does.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
                qFatal("no data file");
            f.close();
            qv::store::Transaction t(*db);
            // The seven values bind in the order of the question marks: three stamps, then the
            // four key columns that pick out the return.
            for (const gespre::colDeclaracion &fila : e.seleccion)
                db->execute(QStringLiteral("UPDATE [DECLARACION 847] SET FECHA = ?, HORA = ?, DESTINO = ? WHERE NIF = ?"
                                           " AND EJERCICIO = ? AND PERIODO = ? AND CONTADOR = ?"),
                            {QStringLiteral("27/12/2026"), QStringLiteral("12:00:00"), QStringLiteral("P"),
                             fila.item(QStringLiteral("NIF")), qint32(2007), QStringLiteral("2T"),
                             fila.item(QStringLiteral("CONTADOR")).toInt()});
            t.commit();
        },
        {.before =
             [&] {
                 // Removes the stamps of an earlier pass, so that the run does not start from
                 // returns already marked as printed.
                 e.programa.escritura.Dtb->execute(
                     QStringLiteral("UPDATE [DECLARACION 847] SET FECHA = '', HORA = '', DESTINO = ''"));
             },
         .after = [&]() -> std::string {
             bytes = qv::testing::readFile(e.programaCarpeta + QStringLiteral("/KWEDAT.TXT"));
             // The marker must occur exactly once per return: 999 or 1,001 occurrences both fail
             // the check.
             return bytes.count("R01") == kDeclaraciones ? std::string() : "the data file lacks returns";
         }});
    qv::bench::countPaired(state, times, "ejecucion", "select_fichero_updates");
}

// The run's one load of its taxpayers and returns at 10,000 and 100,000
// returns beside one joined SELECT of the same rows read into texts.
void BM_CargaConjunta(benchmark::State &state)
{
    const int n = int(state.range(0));
    qv::testing::TempFolder carpeta;
    const QString usuario = carpeta.file(QStringLiteral("DUZODA06.MDB"));
    QFile::copy(programa_fixture::usuarioOriginal(), usuario);
    QFile::setPermissions(usuario, QFile::ReadOwner | QFile::WriteOwner);
    presentacion_fixture::declaraciones(qv::store::Database::open(usuario), n);
    programa_fixture::Programa programa;
    if (!programa.booIniciar(usuario))
        qFatal("the managers did not start");
    // Sized to n up front, and the loop below stops at whichever ends first, rows or slots. With
    // too few rows the last entries would keep an empty key.
    std::vector<tolve::DeclaracionCargada> claves(static_cast<size_t>(n));
    size_t i = 0;
    for (qv::store::RecordSet rs = programa.escritura.Dtb->query(
             QStringLiteral("SELECT NIF, CONTADOR FROM [DECLARACION 847] ORDER BY CONTADOR"));
         !rs.eof() && i < claves.size(); rs.moveNext(), ++i) {
        claves[i].strNif = rs.text(0);
        claves[i].lngEjercicio = 2007;
        claves[i].strPeriodo = QStringLiteral("2T");
        claves[i].lngContador = rs.text(1).toInt();
    }
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            // A fresh copy for each pass, since CargarVarias writes its results into the entries
            // it is given; reusing claves would hand it entries that are already loaded.
            std::vector<tolve::DeclaracionCargada> cargadas = claves;
            tolve::clsDeclaracion(programa.g).CargarVarias(cargadas);
            if (!cargadas.back().booDeclaracion)
                qFatal("the last return did not load");
        },
        [&] {
            // Every text is kept until the lambda ends, so this side pays for holding the data as
            // the loaded returns do.
            QStringList textos;
            for (qv::store::RecordSet rs = programa.escritura.Dtb->query(
                     QStringLiteral("SELECT R.*, P.*, D.* FROM [DECLARACION 847] R"
                                    " INNER JOIN DECLARANTES D ON D.NIF = R.NIF INNER JOIN PERSONAS P ON P.NIF = R.NIF"
                                    " ORDER BY R.CONTADOR"));
                 !rs.eof(); rs.moveNext())
                for (int c = 0; c < rs.fieldCount(); ++c)
                    textos.append(rs.text(c));
            benchmark::DoNotOptimize(textos);
        });
    qv::bench::countPaired(state, times, "carga", "select");
}

// Registered ahead of the full run, so in the default order both sizes finish before Entorno
// changes the process's environment and print system.
BENCHMARK(BM_CargaConjunta)->Arg(10000)->Arg(100000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_EjecucionImpresion)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

QV_BENCH_APPLICATION(QApplication);
