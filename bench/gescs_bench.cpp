// The backup library at the size of a large office: a user data base of
// 10,000 taxpayers and 100,000 returns (the shipped structure).
//  - Saving and verifying a copy through the manager (its window answered)
//    beside our bare implode, explode and compare of the same file; zip -9
//    of the file reported beside both, times and sizes.
//  - A restore at equal versions through the manager beside a plain restore
//    doing the same required work (the digest, explode, the engine's quick
//    check, the safety copy, a synced rename into place), both checked to
//    put the same file in place; what the restore spends on checking the
//    copy's data base (the engine's quick check) on its own.
//  - A restore into another structure (version 2) beside a bare INSERT ...
//    SELECT of the moved tables in one transaction on a copy of the file.
//  - The content report's load and one sort at 10,000 taxpayers beside a
//    batch-filled QTreeWidget and a heap sort on a vector of the same rows.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include "backup/gescs/clsconversionbd.h"
#include "backup/gescs/clsgestorcopiaseguridad.h"
#include "backup/gescs/clsllamarinforme.h"
#include "backup/gescs/ficherocopia.h"
#include "backup/gescs/f_informe_cs.h"
#include "backup/gescs/tests/respuestas.h"
#include "bench/benchmain.h"
#include "platform/core/msgbox.h"
#include "platform/store/attachment.h"
#include "platform/store/database.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/modalscript.h"
#include "printmodule/gesdllext/dcl.h"

// Times saving, restoring, converting and listing one generated tax office, with plain code doing
// comparable work as the yardstick. The benchmarks share one Oficina, got from oficina(): a folder
// holding the data base, its copy file and the bytes first written. salvar and restaurar each set
// up a fresh manager through preparar and queue the answers to its windows before calling it, so
// nobody has to be at the screen. The paired benchmarks hand both sides to runPaired, and their
// "after" step returns a text when a result is wrong. As the files are shared, a restore needs a
// copy saved earlier, and the conversion must put the original data base back when it ends.
QV_BENCH_APPLICATION(QApplication);

namespace {

using qv::bench::PairedRun;

const QString kShipped = QStringLiteral(QV_SHIPPED_DIR);
const QString kRefdata = QStringLiteral(QV_REFDATA_DIR);

// Rows of the office: taxpayers, persons and ten returns each.
QString filas(int p_intDeclarantes)
{
    // CONTADOR is unique across the table: taxpayer 3's fourth return gets (3 - 1) * 10 + 4 = 24,
    // with EJERCICIO 2004 and PERIODO '4T'; the fifth goes back to '1T'. The single arg() replaces
    // the lowest marker, %1, and so leaves %03d, %07d and %08d to SQLite's printf. A second arg()
    // would overwrite the %03 of the post code.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                          " INSERT INTO PERSONAS (NIF, NOMBRE, CALLE, CP, MUNICIPIO, PROVINCIA, TELEFONO)"
                          " SELECT printf('%08dT', i), 'Nombre ' || i || ' Apellido', 'Kalea ' || (i % 300), '48' || "
                          "printf('%03d', i % 1000),"
                          " 'Bilbao', 'BIZKAIA', '94' || printf('%07d', i) FROM n;"
                          "INSERT INTO DECLARANTES (NIF, ACTIVIDAD, ENTIDAD, SUCURSAL, DC, CUENTA)"
                          " SELECT NIF, 'Actividad ' || substr(NIF, 1, 3), '2095', '0001', '12', substr(TELEFONO, 1, "
                          "10) FROM PERSONAS;"
                          "WITH RECURSIVE r(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM r WHERE j < 10)"
                          " INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, IDIOMA, GP1_RENDIMIENTO, "
                          "GP1_PORCENTAJE,"
                          " GP1_IMPORTE_PF, GP10_TOTAL, FECHA, HORA, DESTINO)"
                          " SELECT D.NIF, 2000 + r.j, ((r.j - 1) % 4 + 1) || 'T', (CAST(substr(D.NIF, 1, 8) AS "
                          "INTEGER) - 1) * 10 + r.j,"
                          " 'C', r.j * 1000, 20, r.j * 200, r.j * 12.5, '01/02/2007', '10:00:00', 'P'"
                          " FROM DECLARANTES D, r;")
        .arg(p_intDeclarantes);
}

QString sqlUsuario(bool p_booVersion2)
{
    QString sql;
    const QString carpeta = kRefdata + QStringLiteral("/DUZODA06/");
    // The scripts are joined in name order, so a script may rely on tables made by those named
    // before it.
    for (const QString &f : QDir(carpeta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        sql += QString::fromUtf8(qv::testing::readFile(carpeta + f)) + u'\n';
    // Version 2 differs from version 1 by one extra column, EMAIL, and by the number in T_VERSION.
    // The column is appended last, so a copy of rows between the two versions has to name its
    // fields.
    if (p_booVersion2)
        sql += QStringLiteral(
            "ALTER TABLE PERSONAS ADD COLUMN EMAIL TEXT COLLATE ICASE; UPDATE T_VERSION SET NUMERO = 2;");
    return sql;
}

// The office's data base, its copy file, and the folders they lie in.
struct Oficina
{
    qv::testing::TempFolder carpeta;
    // The path in "fichero" is set at construction, but the file exists only once salvar has run.
    // "version2" holds the newer structure without the generated rows.
    QString trabajo, copias, usuario, version2, fichero;
    // The data base as first made; BM_RestaurarIgual compares the restored file with these bytes.
    QByteArray bytes;
    qv::testing::MessageBoxRecorder cajas;

    explicit Oficina(int p_intDeclarantes)
    {
        trabajo = carpeta.file(QStringLiteral("Trabajo"));
        copias = carpeta.file(QStringLiteral("Copias"));
        QDir().mkpath(trabajo);
        QDir().mkpath(copias);
        // The file name must stay the one preparar registers with the manager, which is given only
        // the folder and this name.
        usuario = trabajo + QStringLiteral("/DUZODA06.MDB");
        qv::testing::makeDatabase(usuario, sqlUsuario(false) + filas(p_intDeclarantes));
        version2 = qv::testing::makeDatabase(carpeta.file(QStringLiteral("V2.MDB")), sqlUsuario(true));
        bytes = qv::testing::readFile(usuario);
        // Has to agree with the answers given to the windows: "Copia" in salvar and "Copia.KWE" in
        // restaurar.
        fichero = copias + QStringLiteral("/Copia.KWE");
    }
};

Oficina &oficina()
{
    return qv::bench::madeOnce(10000, [] { return std::make_unique<Oficina>(10000); });
}

// Saving and restoring must describe the same file and tables, so both take their settings from
// here. The four tables added with true are the ones the plain side of BM_RestaurarConConversion
// empties and refills; the four added with false are left alone there.
void preparar(gescs::clsGestorCopiaSeguridad &p_Gestor, const Oficina &p_Oficina)
{
    p_Gestor.strClave = QStringLiteral("COP_847_2007");
    p_Gestor.strCarpetaTrabajo = p_Oficina.trabajo;
    p_Gestor.strCarpetaSeleccionArchivos = p_Oficina.copias;
    p_Gestor.booAgregarFichero(QString(), QStringLiteral("DUZODA06.MDB"));
    for (const char *t : {"T_VERSION", "T_DESTINOS", "EJERCICIO", "LISTA PERIODOS"})
        p_Gestor.objConversorBD->booAgregarTabla(QString::fromLatin1(t), false);
    for (const char *t : {"PERSONAS", "DECLARANTES", "DECLARACION 847", "MARCAS_IMPORTACION"})
        p_Gestor.objConversorBD->booAgregarTabla(QString::fromLatin1(t), true);
}

bool salvar(Oficina &o)
{
    gescs::clsGestorCopiaSeguridad gestor;
    preparar(gestor, o);
    qv::testing::ModalScript guion;
    // The answer is queued before booSalvar, because the window opens inside that call and the
    // code here does not run again until it returns.
    guion.answer(QStringLiteral("F_GUARDAR"), gescs_testing::guardarComo(QStringLiteral("Copia")));
    o.cajas.script({qv::vbYes});
    QString fichero;
    bool cancelado = false;
    // A cancelled save counts as a failure: the benchmark would otherwise time a save that wrote
    // nothing.
    return gestor.booSalvar(fichero, cancelado) && !cancelado;
}

bool restaurar(Oficina &o)
{
    gescs::clsGestorCopiaSeguridad gestor;
    preparar(gestor, o);
    qv::testing::ModalScript guion;
    guion.answer(QStringLiteral("F_ELEGIR"), gescs_testing::elegir(QStringLiteral("Copia.KWE")));
    bool cancelado = false;
    return gestor.booRestaurar(cancelado, true) && !cancelado;
}

QByteArray implode(const QByteArray &p_bytDatos)
{
    // The span looks at the caller's bytes without copying them. 4096 is the largest window of the
    // format. The stream begins with its literal mode and window size, so explode is given
    // neither.
    return gesdllext::dcl::implode(std::span(p_bytDatos.constData(), size_t(p_bytDatos.size())),
                                   gesdllext::dcl::Literals::Ascii, 4096);
}

void BM_SalvarYComprobar(benchmark::State &state)
{
    Oficina &o = oficina();
    QString fallo;
    const auto times = qv::bench::runPaired(
        state, [&] { fallo = salvar(o) ? QString() : QStringLiteral("the save failed"); },
        [&] {
            // The plain side works wholly in memory after this read: the compressed bytes are
            // exploded and compared but not written to disk.
            const QByteArray datos = qv::testing::readFile(o.usuario);
            const QByteArray comprimido = implode(datos);
            const auto otra = gesdllext::dcl::explode(std::span(comprimido.constData(), size_t(comprimido.size())));
            benchmark::DoNotOptimize(otra && *otra == datos);
        },
        PairedRun{.after = [&] { return fallo.toStdString(); }});
    qv::bench::countPaired(state, times, "salvar", "bare");
    const QString zipped = o.carpeta.file(QStringLiteral("zip.zip"));
    // zip updates an archive that already exists, so an old one is removed to get the size and
    // time of a fresh archive.
    QFile::remove(zipped);
    // Run once, outside the paired timing. The figure includes starting the zip process.
    const double zipSeconds = qv::bench::timed([&] {
        QProcess::execute(QStringLiteral("zip"),
                          {QStringLiteral("-9"), QStringLiteral("-q"), QStringLiteral("-j"), zipped, o.usuario});
    });
    state.counters["db_bytes"] = double(o.bytes.size());
    state.counters["copy_bytes"] = double(QFileInfo(o.fichero).size());
    state.counters["zip9_bytes"] = double(QFileInfo(zipped).size());
    state.counters["zip9_ms"] = zipSeconds * 1000;
}
BENCHMARK(BM_SalvarYComprobar)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

// What a restore at equal versions must do, written plainly: the images'
// digest checked, the image exploded into a temporary beside the data base
// and synced, the engine's quick check of that file, the data base copied
// into the safety folder (synced), and the temporary renamed into place.
void restaurarDesnudo(const QString &p_strCopia, const QString &p_strDestino, const QString &p_strBak)
{
    QFile c(p_strCopia);
    c.open(QIODevice::ReadOnly);
    const QByteArray todo = c.readAll();
    // The copy holds a single file, so its header is the first line plus one entry, and all the
    // bytes after that are the image.
    const qint64 cabecera = gescs::copia::kLongitudLinea1 + gescs::copia::kLongitudEntrada;
    // The images' digest, which the save wrote into the header's comment.
    const QByteArray huella =
        QCryptographicHash::hash(QByteArrayView(todo).sliced(cabecera), QCryptographicHash::Md5).toHex();
    // The digest is looked for as 32 lower-case hexadecimal characters anywhere in the header.
    // This return, like the ones below, leaves the destination as it was and writes no safety
    // copy, which the caller's "after" step then reports as missing.
    if (!QByteArrayView(todo).first(cabecera).contains(huella))
        return;
    const auto datos = gesdllext::dcl::explode(std::span(todo.constData() + cabecera, size_t(todo.size() - cabecera)));
    const auto escribir = [](const QString &p_strFichero, const QByteArray &p_bytDatos) {
        const int fd = ::open(QFile::encodeName(p_strFichero).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The checks run in order and stop at the first failure. A short write counts as one, and
        // the data reaches the disk before success is reported, so a rename that follows cannot
        // expose a half-written file after a crash.
        const bool ok = fd >= 0 &&
                        ::write(fd, p_bytDatos.constData(), size_t(p_bytDatos.size())) == p_bytDatos.size() &&
                        ::fdatasync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    };
    // The temporary lies in the destination's own folder because rename() replaces a file in one
    // step only within the same file system.
    const QString temporal = p_strDestino + QStringLiteral(".tmp");
    if (!datos || !escribir(temporal, *datos))
        return;
    // An empty answer from quickCheck means the data base passed.
    if (!qv::store::Database::open(temporal, qv::store::OpenFlag::ReadOnly | qv::store::OpenFlag::Untrusted)
             ->quickCheck()
             .isEmpty())
        return;
    QDir().mkpath(p_strBak);
    QString bak;
    // Takes the first free number: the empty name forces a first pass with n = 1, giving
    // DUZODA061.BAK, and if that exists the next try is DUZODA062.BAK.
    for (int n = 1; bak.isEmpty() || QFile::exists(bak); ++n)
        bak = p_strBak + QStringLiteral("/DUZODA06%1.BAK").arg(n);
    // The safety copy must be complete and synced before the rename, since the rename discards the
    // data base it replaces.
    if (escribir(bak, qv::testing::readFile(p_strDestino)))
        ::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(p_strDestino).constData());
}

void BM_RestaurarIgual(benchmark::State &state)
{
    Oficina &o = oficina();
    // This benchmark may be picked to run alone, so it makes the copy itself when no earlier one
    // has.
    if (!QFile::exists(o.fichero) && !salvar(o)) {
        state.SkipWithError("no copy");
        return;
    }
    const QString desnudo = o.carpeta.file(QStringLiteral("Desnudo/DUZODA06.MDB"));
    const QString bakDesnudo = o.carpeta.file(QStringLiteral("Desnudo/_bak"));
    QDir().mkpath(QFileInfo(desnudo).path());
    // QFile::copy refuses to overwrite, so a file left from before must go first. The plain side
    // gets its own destination so that neither restore touches the other's.
    QFile::remove(desnudo);
    QFile::copy(o.usuario, desnudo);
    QString fallo;
    const auto times = qv::bench::runPaired(
        state, [&] { fallo = restaurar(o) ? QString() : QStringLiteral("the restore failed"); },
        [&] { restaurarDesnudo(o.fichero, desnudo, bakDesnudo); },
        PairedRun{.before =
                      [&] {
                          // Both safety folders are emptied before a pass. A DUZODA061.BAK left
                          // from the previous pass would satisfy the check below even if this pass
                          // had saved none.
                          QDir(o.trabajo + QStringLiteral("/_bak")).removeRecursively();
                          QDir(bakDesnudo).removeRecursively();
                      },
                  .after =
                      [&] {
                          if (!fallo.isEmpty())
                              return fallo.toStdString();
                          // Both put the same data base in place, and kept the one they replaced.
                          const QByteArray nuestro = qv::testing::readFile(o.usuario);
                          // At equal versions a restore must give back the original file byte for
                          // byte, so both results are held against the bytes kept when the office
                          // was made.
                          if (nuestro != o.bytes || qv::testing::readFile(desnudo) != nuestro)
                              return std::string("the two restores put different files in place");
                          if (!QFile::exists(o.trabajo + QStringLiteral("/_bak/DUZODA061.BAK")) ||
                              !QFile::exists(bakDesnudo + QStringLiteral("/DUZODA061.BAK")))
                              return std::string("a safety copy is missing");
                          return std::string();
                      }});
    qv::bench::countPaired(state, times, "restaurar", "bare");
}
// What a restore spends on checking the copy's data base before it is put
// in place: the engine's quick check of its pages and the list of its views
// and triggers, on their own.
void BM_ComprobacionDeLaCopia(benchmark::State &state)
{
    Oficina &o = oficina();
    // Opened once outside the loop, so the time of opening is not counted.
    auto db = qv::store::Database::open(o.usuario, qv::store::OpenFlag::ReadOnly | qv::store::OpenFlag::Untrusted);
    for (auto _ : state) {
        benchmark::DoNotOptimize(db->quickCheck());
        benchmark::DoNotOptimize(db->programDefinitions());
    }
}
BENCHMARK(BM_ComprobacionDeLaCopia)->Unit(benchmark::kMillisecond)->Iterations(4);
// Benchmarks run in the order they are registered, so this one normally finds the copy left by
// BM_SalvarYComprobar.
BENCHMARK(BM_RestaurarIgual)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

void BM_RestaurarConConversion(benchmark::State &state)
{
    Oficina &o = oficina();
    if (!QFile::exists(o.fichero) && !salvar(o)) {
        state.SkipWithError("no copy");
        return;
    }
    const QString desnudo = o.carpeta.file(QStringLiteral("desnudo.MDB"));
    // Keeps the office's rows aside, because each pass replaces the user data base with an empty
    // version 2. It is the source of the plain INSERT and of the repair at the end.
    const QString origen = o.carpeta.file(QStringLiteral("origen.MDB"));
    QFile::remove(origen);
    QFile::copy(o.usuario, origen);
    QString fallo;
    const auto times = qv::bench::runPaired(
        state, [&] { fallo = restaurar(o) ? QString() : QStringLiteral("the restore failed"); },
        [&] {
            auto db = qv::store::Database::open(desnudo, qv::store::OpenFlag::Exclusive);
            qv::store::Attachment a(*db, origen, qv::store::OpenFlag::ReadOnly);
            QString sql;
            // Names are bracketed here because they go straight into the SQL and one contains a
            // space. The next loop uses them bare, as fieldNames and table take the plain name and
            // the INSERT adds its own brackets.
            for (const char *t : {"PERSONAS", "DECLARANTES", "[DECLARACION 847]", "MARCAS_IMPORTACION"})
                sql += QStringLiteral("DELETE FROM %1;").arg(QString::fromLatin1(t));
            for (const char *t : {"PERSONAS", "DECLARANTES", "DECLARACION 847", "MARCAS_IMPORTACION"}) {
                const QString n = QString::fromLatin1(t);
                // Fields NIF and NOMBRE become "[NIF], [NOMBRE]". The list comes from the version
                // 1 file, so EMAIL is not named and stays null in the new rows.
                const QString campos = QStringLiteral("[") + a.fieldNames(n).join(QStringLiteral("], [")) + u']';
                sql += QStringLiteral("INSERT INTO [%1] (%2) SELECT %2 FROM %3;").arg(n, campos, a.table(n));
            }
            db->executeScript(sql);
        },
        PairedRun{.before =
                      [&] {
                          QDir(o.trabajo + QStringLiteral("/_bak")).removeRecursively();
                          // Both sides start each pass from the same version 2 file; without this
                          // the second pass would find the structure and rows already converted.
                          // QFile::copy carries the permissions over, so writing is granted
                          // explicitly.
                          for (const QString &p : {o.usuario, desnudo}) {
                              QFile::remove(p);
                              QFile::copy(o.version2, p);
                              QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
                          }
                      },
                  .after = [&] { return fallo.toStdString(); }});
    qv::bench::countPaired(state, times, "convertir", "insert_select");
    // The office is shared, so its version 1 data base is put back; BM_InformeYOrden would
    // otherwise read the converted file.
    QFile::remove(o.usuario);
    QFile::copy(origen, o.usuario);
    QFile::setPermissions(o.usuario, QFile::ReadOwner | QFile::WriteOwner);
}
BENCHMARK(BM_RestaurarConConversion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

void BM_InformeYOrden(benchmark::State &state)
{
    Oficina &o = oficina();
    // The rows, read as the report reads them: the same query through the store.
    const auto leer = [&] {
        QList<QStringList> out;
        auto db = qv::store::Database::open(o.usuario, qv::store::OpenFlag::ReadOnly);
        for (auto rs = db->query(QStringLiteral("SELECT * FROM RESUMEN_DECLARANTES")); !rs.eof(); rs.moveNext())
            out.append({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
        return out;
    };
    QList<QStringList> filas = leer();
    const QString ini = o.carpeta.file(QStringLiteral("TOLVE_2006.INI"));
    qint64 mostradas = 0;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            gescs::ClsLLamarInforme informe;
            informe.strBDL = kShipped + QStringLiteral("/VEDIZE06.MDB");
            informe.strBDE = o.usuario;
            informe.strConfiguracion = ini;
            informe.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES"));
            // Shown, loaded, sorted once by the amount, closed.
            QTimer::singleShot(0, [&] {
                // The timer is set before the form is opened and fires inside the form's own event
                // loop. It finds the form among the top-level windows, and its last click closes
                // it so that MostrarFormularioInforme can return.
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto f = qobject_cast<gescs::F_INFORME_CS *>(w)) {
                        f->LtCS_ColumnClick(4);
                        // Counted before the click that closes the form. If the form is never
                        // found, the count stays 0 and the check at the end fails.
                        mostradas = f->LtCS->topLevelItemCount();
                        f->Cmd[1]->click();
                    }
            });
            informe.MostrarFormularioInforme();
        },
        [&] {
            // Read again on each pass so that the plain side also pays for the query.
            filas = leer();
            QTreeWidget lista;
            lista.setColumnCount(4);
            const auto llenar = [&](const QList<QStringList> &p_Filas) {
                // clear() deletes the items of the previous fill, and the tree takes ownership of
                // the new ones, so nothing is freed here. Adding them in one batch spares an
                // insertion per row.
                lista.clear();
                QList<QTreeWidgetItem *> items;
                items.reserve(p_Filas.size());
                for (const QStringList &f : p_Filas)
                    items << new QTreeWidgetItem(f);
                lista.addTopLevelItems(items);
            };
            llenar(filas);
            // Each key pairs the amount with the row's position. Pairs compare by amount and then
            // by position, so (12.5, 7) comes before (12.5, 9): equal amounts keep their order
            // although a heap sort alone does not promise it.
            std::vector<std::pair<double, qsizetype>> claves;
            claves.reserve(size_t(filas.size()));
            for (qsizetype i = 0; i < filas.size(); ++i)
                claves.push_back({filas[i][3].toDouble(), i});
            // sort_heap requires a heap, so make_heap must come first; the result is in ascending
            // order.
            std::make_heap(claves.begin(), claves.end());
            std::sort_heap(claves.begin(), claves.end());
            QList<QStringList> ordenadas;
            ordenadas.reserve(filas.size());
            for (const auto &c : claves)
                ordenadas << filas[c.second];
            llenar(ordenadas);
            // Showing the list and processing the pending events brings its layout and painting
            // into the measured time.
            lista.show();
            QCoreApplication::processEvents();
        },
        PairedRun{.after = [&] {
            return mostradas == filas.size() ? std::string() : std::string("the report did not show every row");
        }});
    qv::bench::countPaired(state, times, "informe", "qtreewidget");
    state.counters["rows"] = double(filas.size());
}
BENCHMARK(BM_InformeYOrden)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

} // namespace
