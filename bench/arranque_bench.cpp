// The main program's start and the copy of last year's taxpayers.
//  - Start: the program's start-up (tolve_programa, the program's Main with
//    the first-run windows answered) to its main window, on a warm
//    application folder (installed, started once before), beside a bare Qt
//    program that opens an MDI frame with the same menus (mdi_desnudo), both
//    as whole processes, each timed from its start to the line it prints
//    once its main window is shown. Target: at most 2 times.
//  - The same start on a user data base of 10,000 taxpayers and 10,000
//    returns beside the start on an empty one. Target: at most 1.2 times.
//    Before the timing, two application folders on one working folder are
//    started at once: they must get puestos 1 and 2 and one first run.
//  - Copying 10,000 of last year's taxpayers (ClsImportador, found through
//    KWE.INI, both tables in one transaction) beside the plain append of the
//    same rows (the two appends, each statement on its own). Target: at most
//    2 times.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/benchmain.h"
#include "main/clsimportador.h"
#include "main/testhooks.h"
#include "platform/core/profile.h"
#include "platform/store/attachment.h"
#include "platform/store/database.h"

namespace {

using qv::bench::Clock;
using qv::bench::secondsSince;

const QString kApp = QStringLiteral(QV_APP_DIR);
const QString kShipped = QStringLiteral(QV_SHIPPED_DIR);

// A fresh application folder: the shipped data bases and KVT.exe.
QString aplicacion(const QString &p_strCarpeta)
{
    QDir().mkpath(p_strCarpeta);
    for (const QString &name :
         {QStringLiteral("VEDIZE06.MDB"), QStringLiteral("DUZODA06.MDB"), QStringLiteral("ZIRAVO06.MDB")}) {
        QFile::remove(p_strCarpeta + u'/' + name);
        QFile::copy(kShipped + u'/' + name, p_strCarpeta + u'/' + name);
        QFile::setPermissions(p_strCarpeta + u'/' + name, QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile::link(kApp + QStringLiteral("/KVT.exe"), p_strCarpeta + QStringLiteral("/KVT.exe"));
    return p_strCarpeta;
}

// The rows of n taxpayers, and with returns one return each.
QString filas(int p_lngCuantos, bool p_booDeclaraciones)
{
    QString sql =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO PERSONAS (NIF, NOMBRE, CALLE, MUNICIPIO, PROVINCIA, CP) SELECT printf('%08dT', i), "
                       "'CONTRIBUYENTE ' || i, 'CALLE MAYOR', 'VITORIA-GASTEIZ', 'ARABA/ALAVA', '01001' FROM n;"
                       "INSERT INTO DECLARANTES (NIF, ACTIVIDAD, ENTIDAD, SUCURSAL, DC, CUENTA) SELECT NIF, 'A01', "
                       "'2095', '0001', '00', '0123456789' FROM PERSONAS;")
            .arg(p_lngCuantos);
    if (p_booDeclaraciones)
        sql += QStringLiteral("INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, IDIOMA, "
                              "GP1_RENDIMIENTO, GP1_PORCENTAJE, GP1_IMPORTE_PF) SELECT NIF, 2007, '1T', rowid, 'C', "
                              "1000000, 50000, 50000 FROM DECLARANTES;");
    return sql;
}

// One start of a program to its main window, as a whole process: the
// seconds until it printed its line; then it is closed, untimed.
double arranque(const QString &p_strPrograma, const QStringList &p_args, QString *p_strLinea = nullptr)
{
    QProcess proceso;
    const auto inicio = Clock::now();
    proceso.start(p_strPrograma, p_args);
    QByteArray linea;
    while (!linea.startsWith("mdi") && !linea.startsWith("fallo")) {
        if (!proceso.canReadLine() && !proceso.waitForReadyRead(60000))
            break;
        if (proceso.canReadLine())
            linea = proceso.readLine();
    }
    const double segundos = secondsSince(inicio);
    if (p_strLinea)
        *p_strLinea = QString::fromUtf8(linea).trimmed();
    proceso.closeWriteChannel();
    if (!proceso.waitForFinished(60000))
        proceso.kill();
    return linea.startsWith("mdi") ? segundos : -1;
}

// The Windows folder of the run, where KWE.INI is looked for.
QTemporaryDir &ventanas()
{
    static QTemporaryDir carpeta;
    static const bool puesta = qputenv("QV_WINDOWS_DIR", carpeta.path().toUtf8());
    Q_UNUSED(puesta);
    return carpeta;
}

struct Carpetas
{
    Carpetas()
    {
        ventanas();
        const QByteArray ini = "[Opciones]\r\nIdioma=C\r\n[Instalacion]\r\nPrimeraVez=N\r\n";
        for (QString *app : {&vacia, &llena}) {
            *app = aplicacion(folder.filePath(app == &vacia ? QStringLiteral("vacia") : QStringLiteral("llena")));
            QFile f(*app + QStringLiteral("/TOLVE_2006.INI"));
            f.open(QIODevice::WriteOnly);
            f.write(ini);
        }
        qv::store::Database::open(llena + QStringLiteral("/DUZODA06.MDB"))->executeScript(filas(10000, true));
        // Warm: each started once.
        arranque(QStringLiteral(TOLVE_PROGRAMA), {vacia});
        arranque(QStringLiteral(TOLVE_PROGRAMA), {llena});
    }
    QTemporaryDir folder;
    QString vacia, llena;
};

Carpetas &carpetas()
{
    static Carpetas c;
    return c;
}

void BM_ArranqueHastaLaVentanaPrincipal(benchmark::State &state)
{
    const QString app = carpetas().vacia;
    const auto times = qv::bench::runPaired(
        state, [&] { return arranque(QStringLiteral(TOLVE_PROGRAMA), {app}); },
        [] { return arranque(QStringLiteral(MDI_DESNUDO), {}); });
    qv::bench::countPaired(state, times, "programa", "qt_mdi");
}
BENCHMARK(BM_ArranqueHastaLaVentanaPrincipal)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ArranqueConDiezMilDeclarantes(benchmark::State &state)
{
    // Two application folders on one working folder started at once: puestos
    // 1 and 2, and one first run (last year's taxpayers copied once).
    {
        QTemporaryDir dos;
        const QString red = dos.filePath(QStringLiteral("red"));
        const QString anterior = dos.filePath(QStringLiteral("anterior"));
        QDir().mkpath(anterior);
        qv::store::Database::create(
            anterior + QStringLiteral("/TOLVEW05.mdb"),
            QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
                           "CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY, ACTIVIDAD TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                           "INSERT INTO PERSONAS SELECT printf('%08dT', i), 'CONTRIBUYENTE ' || i FROM n;"
                           "INSERT INTO DECLARANTES SELECT NIF, 'A01' FROM PERSONAS;"));
        qv::profile::writeString(ventanas().filePath(QStringLiteral("KWE.INI")), QStringLiteral("PROGRAMAS DE AYUDA"),
                                 QStringLiteral("QV05"), anterior + QStringLiteral("/TOLVE_2005.EXE"));
        QProcess a, b;
        const QStringList argsA{aplicacion(dos.filePath(QStringLiteral("a"))), QStringLiteral("--red"), red};
        const QStringList argsB{aplicacion(dos.filePath(QStringLiteral("b"))), QStringLiteral("--red"), red};
        QString lineaA, lineaB;
        QList<QPair<QProcess *, QString *>> procesos{{&a, &lineaA}, {&b, &lineaB}};
        a.start(QStringLiteral(TOLVE_PROGRAMA), argsA);
        b.start(QStringLiteral(TOLVE_PROGRAMA), argsB);
        for (auto [proceso, linea] : procesos) {
            while (!linea->startsWith(u"mdi") && !linea->startsWith(u"fallo") && proceso->waitForReadyRead(60000))
                while (proceso->canReadLine())
                    *linea = QString::fromUtf8(proceso->readLine()).trimmed();
        }
        QStringList puestos{lineaA, lineaB};
        puestos.sort();
        for (QProcess *p : {&a, &b}) {
            p->closeWriteChannel();
            p->waitForFinished(60000);
        }
        QFile::remove(ventanas().filePath(QStringLiteral("KWE.INI")));
        const int copiados =
            qv::store::Database::open(red + QStringLiteral("/DUZODA06.MDB"), qv::store::OpenFlag::ReadOnly)
                ->query(QStringLiteral("SELECT count(*) FROM PERSONAS"))
                .text(0)
                .toInt();
        if (puestos != QStringList{QStringLiteral("mdi Usuario_0001.TXT"), QStringLiteral("mdi Usuario_0002.TXT")} ||
            copiados != 100) {
            state.SkipWithError(qPrintable(QStringLiteral("two workstations at once: %1, %2 taxpayers copied")
                                               .arg(puestos.join(QStringLiteral(", ")))
                                               .arg(copiados)));
            return;
        }
    }
    const QString llena = carpetas().llena, vacia = carpetas().vacia;
    const auto times = qv::bench::runPaired(
        state, [&] { return arranque(QStringLiteral(TOLVE_PROGRAMA), {llena}); },
        [&] { return arranque(QStringLiteral(TOLVE_PROGRAMA), {vacia}); });
    qv::bench::countPaired(state, times, "diez_mil", "vacia");
}
BENCHMARK(BM_ArranqueConDiezMilDeclarantes)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CopiaDeDiezMilDeclarantesDelAnoAnterior(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString anterior = folder.filePath(QStringLiteral("anterior"));
    QDir().mkpath(anterior);
    const QString ultimo = anterior + QStringLiteral("/TOLVEW05.mdb");
    {
        const QString vacia = folder.filePath(QStringLiteral("vacia.MDB"));
        QFile::copy(kShipped + QStringLiteral("/DUZODA06.MDB"), vacia);
        QFile::setPermissions(vacia, QFile::ReadOwner | QFile::WriteOwner);
        qv::store::Database::open(vacia)->executeScript(filas(10000, false));
        QFile::rename(vacia, ultimo);
    }
    qv::profile::writeString(ventanas().filePath(QStringLiteral("KWE.INI")), QStringLiteral("PROGRAMAS DE AYUDA"),
                             QStringLiteral("QV05"), anterior + QStringLiteral("/TOLVE_2005.EXE"));
    const QString nuestro = folder.filePath(QStringLiteral("nuestro.MDB"));
    const QString llano = folder.filePath(QStringLiteral("llano.MDB"));
    const auto limpio = [&](const QString &p_strDestino) {
        QFile::remove(p_strDestino);
        QFile::copy(kShipped + QStringLiteral("/DUZODA06.MDB"), p_strDestino);
        QFile::setPermissions(p_strDestino, QFile::ReadOwner | QFile::WriteOwner);
    };
    const auto contar = [](const QString &p_strBD) {
        return qv::store::Database::open(p_strBD, qv::store::OpenFlag::ReadOnly)
            ->query(QStringLiteral("SELECT (SELECT count(*) FROM PERSONAS) + (SELECT count(*) FROM DECLARANTES)"))
            .text(0)
            .toInt();
    };
    qv::bench::PairedRun run;
    run.before = [&] {
        limpio(nuestro);
        limpio(llano);
    };
    run.after = [&]() -> std::string {
        if (contar(nuestro) != 20000 || contar(llano) != 20000)
            return "not every taxpayer was copied";
        return {};
    };
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            tolve::ClsImportador importador;
            importador.strNombreBaseDatosAnterior = QStringLiteral("TOLVEW05.mdb");
            importador.strBaseDestino = nuestro;
            importador.strIdioma = QStringLiteral("C");
            importador.booRecuperarDeclarantes();
        },
        [&] {
            qv::store::DatabaseRef destino = qv::store::Database::open(llano);
            qv::store::Attachment anterior(*destino, ultimo, qv::store::OpenFlag::ReadOnly);
            anterior.appendRows(QStringLiteral("PERSONAS"));
            anterior.appendRows(QStringLiteral("DECLARANTES"));
        },
        run);
    QFile::remove(ventanas().filePath(QStringLiteral("KWE.INI")));
    qv::bench::countPaired(state, times, "importador", "append");
}
BENCHMARK(BM_CopiaDeDiezMilDeclarantesDelAnoAnterior)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

QV_BENCH_APPLICATION(QApplication);
