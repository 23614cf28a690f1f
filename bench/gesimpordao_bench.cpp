// Cost of writing the marks file of 10,000 and 100,000 marks with
// booGenerarFicheroMarcas, beside a plain loop that reads the same query
// and writes the same lines with QFile, in the same iteration (alternating
// which goes first); and of the text viewer loading a Windows-1252 file of
// that many lines, beside one read of the file and one setPlainText. The
// "ratio" counter is ours / baseline. The import wizard processing a data
// file of that many lines (a parent and a child format of 30 fields, nine
// children to a parent, a host that accepts all) beside a bare loop that
// decodes, folds, identifies, verifies and splits the same lines, with the
// memory its stored data take beside a QList<QStringList> of the same
// values ("memoria"); and importing them beside the same host calls in a
// bare loop.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "bench/benchmain.h"
#include "import/gesimpordao/clsgestormarimppa.h"
#include "common/qlm_host.h"
#include "import/gesimpordao/clsgesimportacion.h"
#include "import/gesimpordao/f_importar.h"
#include "import/gesimpordao/f_mostrar.h"
#include "import/gesimpordao/procesoimportacion.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/core/codec.h"
#include "platform/store/database.h"
#include "platform/testing/fixtures.h"

namespace {

// A marks database for one benchmark size, with n rows stored in shuffled order and in a raw form
// that still has to be trimmed and upper-cased, so both timed sides have sorting and clean-up to
// do.
struct Base
{
    explicit Base(int n)
    {
        ruta = carpeta.file(QStringLiteral("DUZODA06.MDB"));
        // 7919 is a prime that divides neither 10,000 nor 100,000, so (K * 7919) % n gives each
        // number from 0 to n - 1 once, out of order. With n = 10,000, K = 1 gives ' 00007919z '
        // and K = 2 gives ' 00005838z '. The surrounding spaces and the small z are there to be
        // removed and folded by the reader.
        qv::store::Database::create(
            ruta, gesimpordao::clsGestorMarImpPA::strDefinicionTabla() +
                      QStringLiteral(";WITH RECURSIVE C(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM C WHERE K < ") +
                      QString::number(n) +
                      QStringLiteral(") INSERT INTO MARCAS_IMPORTACION SELECT printf(' %08dz ', (K * 7919) % ") +
                      QString::number(n) + QStringLiteral(") FROM C;"));
        db = qv::store::Database::open(ruta, qv::store::OpenFlag::ReadOnly);
    }
    // Declared before db because members are destroyed in reverse order: the database handle is
    // released first and the folder that holds its file goes afterwards.
    qv::testing::TempFolder carpeta;
    QString ruta;
    qv::store::DatabaseRef db;
};

// Both sides read the same read-only database but write to files of their own, so neither run
// overwrites the output that the closing check compares.
void BM_FicheroMarcas(benchmark::State &state)
{
    const int n = int(state.range(0));
    // The database is built here, ahead of runPaired, so filling the table is not part of either
    // timed side.
    Base &base = qv::bench::madeOnce(n, [&] { return std::make_unique<Base>(n); });
    const QString nuestro = base.carpeta.file(QStringLiteral("KWE1.TMP"));
    const QString plano = base.carpeta.file(QStringLiteral("KWE2.TMP"));
    const QString parametros = base.carpeta.file(QStringLiteral("KWE3.TMP"));
    gesimpordao::clsGestorMarImpPA marcas;
    const auto times = qv::bench::runPaired(
        state, [&] { marcas.booGenerarFicheroMarcas(base.db, nuestro, parametros); },
        [&] {
            QByteArray bytes;
            // The ORDER BY sorts the raw text. As each value has the same leading space and eight
            // zero-padded digits, that order still holds after trimming and upper-casing.
            for (auto rs = base.db->query(
                     QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR"));
                 !rs.eof(); rs.moveNext()) {
                const QString texto = rs.text(0).trimmed().toUpper();
                // A mark that is blank after trimming gets no line at all, rather than an empty
                // one.
                if (!texto.isEmpty())
                    bytes += qv::codec::toAnsi(texto) + "\r\n";
            }
            // The lines are gathered in memory and go out in a single write, so the baseline pays
            // for the file once and not per mark.
            QFile f(plano);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(bytes);
            f.close();
        },
        {.after = [&]() -> std::string {
            // Each line is 11 bytes: eight digits, the Z and CR LF, so 10,000 marks must give
            // 110,000 bytes. Only sizes are compared, not contents. The n * 11 test also catches
            // the case where both files are equally short or empty. A change to the printf pattern
            // must change the 11 as well.
            if (QFile(nuestro).size() != QFile(plano).size() || QFile(nuestro).size() != qint64(n) * 11)
                return "the two files differ";
            return {};
        }});
    qv::bench::countPaired(state, times, "marcas", "plano");
}
BENCHMARK(BM_FicheroMarcas)->Apply(qv::bench::pairedAtScale);

// A log-like text file of n lines, each ended by CR LF, shared by the viewer and its baseline.
struct Texto
{
    explicit Texto(int n)
    {
        QByteArray bytes;
        // The bytes FA, 80 and F1 are ú, € and ñ in Windows-1252, so decoding cannot be a plain
        // ASCII copy. A hex escape takes in every hex digit that follows it; here the next
        // characters are m, a space and o, which end it. Text edited after an escape must keep to
        // that or split the literal.
        for (int i = 0; i < n; ++i)
            bytes += "     " + QByteArray::number(i + 1) + "  Registro rechazado n\xFAmero " + QByteArray::number(i) +
                     " \x80 a\xF1o 2006 .......................\r\n";
        ruta = carpeta.write(QStringLiteral("Importacion.Log"), bytes);
    }
    qv::testing::TempFolder carpeta;
    QString ruta;
};

// Each run builds and destroys its own form or text box inside the timed part, so construction and
// teardown count on both sides.
void BM_MostrarFichero(benchmark::State &state)
{
    const int n = int(state.range(0));
    Texto &texto = qv::bench::madeOnce(n, [&] { return std::make_unique<Texto>(n); });
    qsizetype lineas = 0;
    qsizetype caracteres = 0;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            gesimpordao::F_MOSTRAR f;
            // The path has to be in place before show(), since no other call here hands the file
            // to the form, and the line count is read straight afterwards.
            f.strFichero = texto.ruta;
            f.show();
            lineas = f.colMensajes.size();
        },
        [&] {
            QFile fichero(texto.ruta);
            fichero.open(QIODevice::ReadOnly);
            QPlainTextEdit caja;
            caja.setPlainText(qv::codec::fromAnsi(fichero.readAll()));
            // An empty QPlainTextEdit document still counts one character, for its final paragraph
            // mark, so the check asks for more than n and not merely for more than zero.
            caracteres = caja.document()->characterCount();
        },
        {.after = [&]() -> std::string { return lineas == n && caracteres > n ? std::string() : "not loaded"; }});
    qv::bench::countPaired(state, times, "visor", "lectura");
}
BENCHMARK(BM_MostrarFichero)->Apply(qv::bench::pairedAtScale);

// The import: two entities, PADRE and HIJO under it, of 30 fields each.
QString sqlImportacion()
{
    // Builds one script that holds the entity catalogue, the message texts and the record formats,
    // so a single database can serve both as the wizard's own and as the source of the format.
    // HIJO names PADRE in its PADRE column, which is what puts it one level below.
    QString sql = QStringLiteral(
        "CREATE TABLE IMPORTACION_ENTIDADES (ENTIDAD TEXT, ORDEN INTEGER, PADRE TEXT, TIPO_REGISTRO TEXT, DES_CAS "
        "TEXT, DES_EUS TEXT, DES_PLURAL_CAS TEXT, DES_PLURAL_EUS TEXT, LISTA_MSG_CAS TEXT, LISTA_MSG_EUS TEXT, "
        "LISTA_CODIGO TEXT, LISTA_CAMPO TEXT, RECHAZO_CAS TEXT, RECHAZO_EUS TEXT, FRASE1_CAS TEXT, FRASE2_CAS TEXT, "
        "FRASE3_CAS TEXT, FRASE4_CAS TEXT, FRASE1_EUS TEXT, FRASE2_EUS TEXT, FRASE3_EUS TEXT, FRASE4_EUS TEXT);"
        "INSERT INTO IMPORTACION_ENTIDADES VALUES ('PADRE', 1, '', 'REG_P', '', '', 'Padres', 'Gurasoak', '', '', "
        "'', '', 'No', 'Ez', '-', '', '', '', '-', '', '', ''), ('HIJO', 2, 'PADRE', 'REG_H', '', '', 'Hijos', "
        "'Seme-alabak', '', '', '', '', 'No', 'Ez', '-', '', '', '', '-', '', '', '');"
        "CREATE TABLE IMPORTACION_MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
        "CREATE TABLE FTO (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD INTEGER, VAL_DEF "
        "TEXT, DESCRIPCION TEXT, OBJETO TEXT, PROPIEDAD TEXT, CONTADOR TEXT, DEFINE_REG TEXT, OBLIGATORIO TEXT, "
        "TIPO_VISOR TEXT);");
    // Both record types get the same layout: a one-character TIPO, then C2 to C30 of five
    // characters each. TIPO is the only field with DEFINE_REG set to 'S', and its default is the
    // letter that tells a P record from an H record.
    for (const char *tipo : {"P", "H"}) {
        sql += QStringLiteral("INSERT INTO FTO VALUES ('REG_%1', 1, 'TIPO', 'TXT', 1, '%1', 'Tipo', '', '', '1', "
                              "'S', 'S', '');")
                   .arg(QLatin1String(tipo));
        // QString::arg replaces every occurrence of the lowest marker, so the second arg fills all
        // the %2 places at once: c = 7 gives order 7, name C7, description 'Campo 7' and counter
        // '7'.
        for (int c = 2; c <= 30; ++c)
            sql += QStringLiteral("INSERT INTO FTO VALUES ('REG_%1', %2, 'C%2', 'TXT', 5, '', 'Campo %2', '', '', "
                                  "'%2', '', '', '');")
                       .arg(QLatin1String(tipo))
                       .arg(c);
    }
    // The message codes that get a row in IMPORTACION_MENSAJES. The texts are a bare 'x' in both
    // languages, as no check in the benchmarks looks at the wording.
    const char *codigos[] = {"M_CAPTION",
                             "M_CANCELAR",
                             "M_DESCARGA",
                             "M_BYTES",
                             "M_IMPORTAR",
                             "M_SIGUIENTE",
                             "M_REGISTROS_RECHAZADOS",
                             "M_ERROR_ASOCIAR",
                             "M_FORMATO_NO_TRATABLE",
                             "M_IMPORTANDO",
                             "M_FINAL_IMPORTACION",
                             "M_FICH",
                             "M_BUSCAR",
                             "M_FTO",
                             "M_JUEGO",
                             "M_LST_RECHAZADOS",
                             "M_LST_ERRORES",
                             "M_ANTERIOR",
                             "M_SALIR",
                             "M_OTROS",
                             "M_FICHERO_DATOS",
                             "M_PROCESADOS",
                             "M_CORRECTOS",
                             "M_ERRONEOS",
                             "M_RECHAZADOS"};
    for (const char *codigo : codigos)
        sql += QStringLiteral("INSERT INTO IMPORTACION_MENSAJES VALUES ('%1', 'x', 'x');").arg(QLatin1String(codigo));
    // Adds a title and an explanation for steps 0 to 3, eight rows from M_MSG_PASO_0_TITULO to
    // M_MSG_PASO_3_EXPLICACION.
    for (int paso = 0; paso < 4; ++paso)
        for (const char *parte : {"TITULO", "EXPLICACION"})
            sql += QStringLiteral("INSERT INTO IMPORTACION_MENSAJES VALUES ('M_MSG_PASO_%1_%2', 'x', 'x');")
                       .arg(paso)
                       .arg(QLatin1String(parte));
    return sql;
}

// A host that does next to no work of its own, so the timings show the cost of the code that calls
// it. It never treats a record as special, validates everything and reports every import as done.
class HostQueAcepta : public gesimpordao::clsAppImportacion
{
public:
    // Running total of the entities handed to booImportar, not of the calls. It is never reset
    // here: whoever wants the figure of one run must set it to zero first.
    qint64 lngImportados = 0;
    void CargarFormato(QString &) override {}
    bool booIdentificarRegistrosEspeciales(QString &, QString &, bool, QString &) override { return false; }
    bool booValidar(gesimpordao::ValoresEntidad &, const QString &, gesimpordao::clsGesImportacion &, QString &,
                    QString &, bool &, bool &, qv::Collection &) override
    {
        return true;
    }
    void AntesDeImportar(gesimpordao::F_IMPORTAR &) override {}
    bool booImportar(gesimpordao::ValoresEntidad &valores, const QString &, gesimpordao::ValoresEntidad &, QString &,
                     bool &, bool &, bool, qv::Collection &) override
    {
        // A parent record arrives with one set of values and a child with two, its own and its
        // parent's, so the total also shows whether the parent chain was passed along.
        lngImportados += valores.count();
        return true;
    }
};

// The import database and a data file of n records for one size. Both are only read by the
// benchmarks, while managers and hosts are made anew for each one.
struct DatosImportacion
{
    explicit DatosImportacion(int n)
    {
        bd = carpeta.file(QStringLiteral("IMPORTA.MDB"));
        qv::store::Database::create(bd, sqlImportacion());
        QByteArray bytes;
        for (int i = 0; i < n; ++i) {
            // Records 0, 10, 20 and so on are parents, each followed by its nine children. The
            // children carry no key to their parent, so their place in the file is what links
            // them.
            QByteArray linea(i % 10 == 0 ? "P" : "H");
            linea += QByteArray::number(i).rightJustified(4, '0');
            // The remainder keeps each number within five digits, and the padding fills it up to
            // exactly five: i = 1 and c = 2 give 33, written as 00033.
            for (int c = 2; c < 30; ++c)
                linea += QByteArray::number((i * 31 + c) % 100000).rightJustified(5, '0');
            bytes += linea + "\r\n";
        }
        datos = carpeta.write(QStringLiteral("datos.txt"), bytes);
    }
    // Makes a manager ready for use: the INI path and the host are set first, then the catalogue
    // is loaded, and last the format F is added from table FTO of the same database.
    std::shared_ptr<gesimpordao::clsGesImportacion> gestor(const std::shared_ptr<HostQueAcepta> &host) const
    {
        auto g = std::make_shared<gesimpordao::clsGesImportacion>();
        g->StrFicheroINI = carpeta.file(QStringLiteral("G.INI"));
        g->objAppImportacion = host;
        g->booInicializar(bd);
        g->booAgregarFormato(QStringLiteral("F"), bd, QStringLiteral("FTO"), QStringLiteral("F"), false, QString());
        return g;
    }
    qv::testing::TempFolder carpeta;
    QString bd;
    QString datos;
};

// Bytes in blocks that the program holds from malloc at this moment. Memory already freed but kept
// by the allocator is not included, so the difference of two readings shows what is still alive
// between them.
size_t bytesEnUso()
{
    return mallinfo2().uordblks;
}

void BM_ProcesarFichero(benchmark::State &state)
{
    const int n = int(state.range(0));
    DatosImportacion &d = qv::bench::madeOnce(n, [&] { return std::make_unique<DatosImportacion>(n); });
    // Collects message boxes, so that one raised during processing can be reported by the closing
    // check as the reason for the failure.
    qv::testing::MessageBoxRecorder cajas;
    auto host = std::make_shared<HostQueAcepta>();
    auto gestor = d.gestor(host);
    qsizetype guardados = 0;
    qsizetype partidos = 0;
    double memoriaNuestra = 0;
    double memoriaLista = 0;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            // Read before the window exists, so the figure covers the window itself as well as the
            // records it stores.
            const size_t antes = bytesEnUso();
            auto ventana = std::make_unique<gesimpordao::F_IMPORTAR>(gestor);
            ventana->strFicheroLog = d.carpeta.file(QStringLiteral("Importacion.Log"));
            ventana->show();
            ventana->txt0->setText(d.datos);
            // The click starts the processing and has finished it on return, as the stored records
            // are counted on the next line. The file name must already be in the text box.
            ventana->cmd[1]->click();
            guardados = ventana->colDatos().count();
            // Has to be read while the window is alive, as its records go with it. The subtraction
            // is unsigned, so it relies on the second reading being the larger.
            memoriaNuestra = double(bytesEnUso() - antes);
        },
        [&] {
            // The baseline borrows the format already loaded by the manager, so both sides split
            // by the same definitions and loading them is not timed. Collections count from 1.
            const gesficdao::clsProcesadorFicheros &proc = *gestor->colFormatosImportacion.item(1)->objGesFicheros;
            QFile f(d.datos);
            f.open(QIODevice::ReadOnly);
            partidos = 0;
            const size_t antes = bytesEnUso();
            QList<QStringList> valores;
            while (!f.atEnd()) {
                QByteArray linea = f.readLine();
                // readLine keeps the line ending, and the CR LF must go or it would be taken as
                // part of the last field.
                linea.chop(2);
                QString registro = qv::codec::fromAnsi(linea);
                QLM_HOST::booConvertir_Cadena_HOST_Estricta(registro);
                QString formato = proc.strFormato(registro);
                qv::Collection errores;
                // A rejected record is skipped without a message, but it leaves partidos below n,
                // which makes the closing check fail.
                if (!proc.booVerificarRegistro_Extendida(registro, errores, formato))
                    continue;
                qv::Collection mac;
                proc.booFTO_MAC(registro, mac, formato);
                QStringList campos;
                campos.reserve(mac.count());
                for (const qv::Variant &v : mac)
                    campos << v.toString();
                valores.append(std::move(campos));
                ++partidos;
            }
            // Read inside the lambda because the list is freed at its end, after which there would
            // be nothing left to measure.
            memoriaLista = double(bytesEnUso() - antes);
        },
        {.after = [&]() -> std::string {
            if (cajas.count() > 0)
                return cajas.last().prompt.toStdString();
            return guardados == n && partidos == n ? std::string() : "not all stored";
        }});
    qv::bench::countPaired(state, times, "asistente", "bucle");
    // Taken from the last run of each side, not averaged. The test avoids a division by zero when
    // the list shows no growth.
    state.counters["memoria"] = memoriaLista > 0 ? memoriaNuestra / memoriaLista : 0;
}
BENCHMARK(BM_ProcesarFichero)->Apply(qv::bench::pairedAtScale);

// Times only the import step. The file is processed once beforehand to give the baseline its
// records, and again before each run to give the wizard a fresh window.
void BM_Importar(benchmark::State &state)
{
    const int n = int(state.range(0));
    DatosImportacion &d = qv::bench::madeOnce(n, [&] { return std::make_unique<DatosImportacion>(n); });
    qv::testing::MessageBoxRecorder cajas;
    auto host = std::make_shared<HostQueAcepta>();
    auto gestor = d.gestor(host);
    auto ventana = std::make_unique<gesimpordao::F_IMPORTAR>(gestor);
    ventana->strFicheroLog = d.carpeta.file(QStringLiteral("Importacion.Log"));
    ventana->show();
    ventana->txt0->setText(d.datos);
    ventana->cmd[1]->click();
    const gesimpordao::ListaDatos datos = ventana->colDatos();
    qint64 esperados = 0;
    std::unique_ptr<gesimpordao::F_IMPORTAR> w;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            // The baseline calls the same host and adds to the same counter, so it is cleared
            // before the click and copied right after it. The result then holds whichever side
            // goes first.
            host->lngImportados = 0;
            w->cmd[1]->click();
            esperados = host->lngImportados;
        },
        [&] {
            qint64 total = 0;
            // Gathers the values of a record and of all its ancestors, keyed by entity, by
            // following strClavePadre until it is empty. A child gives two entries, HIJO and
            // PADRE; a parent gives one.
            const auto cadena = [&](const gesimpordao::clsDatoImp &dato) {
                gesimpordao::ValoresEntidad valores;
                valores.add(dato.colMac, dato.strEntidad);
                for (QString padre = dato.strClavePadre; !padre.isEmpty();) {
                    const gesimpordao::clsDatoImp &p = *datos.item(padre);
                    valores.add(p.colMac, p.strEntidad);
                    padre = p.strClavePadre;
                }
                return valores;
            };
            for (qsizetype i = 1; i <= datos.count(); ++i) {
                const gesimpordao::clsDatoImp &dato = *datos.item(i);
                gesimpordao::ValoresEntidad valores = cadena(dato);
                gesimpordao::ValoresEntidad siguientes;
                QString entidad;
                // The host is also given the chain and the entity of the record that follows. The
                // last record has none, so both stay empty.
                if (i < datos.count()) {
                    siguientes = cadena(*datos.item(i + 1));
                    entidad = datos.item(i + 1)->strEntidad;
                }
                bool saltar = false;
                bool sustituir = false;
                qv::Collection mensajes;
                total += valores.count();
                host->booImportar(valores, dato.strEntidad, siguientes, entidad, saltar, sustituir, true, mensajes);
            }
            // Keeps the compiler from dropping the sum, which nothing else reads.
            benchmark::DoNotOptimize(total);
        },
        {.before =
             [&] {
                 // Each run imports the same data, processed untimed up to step 2.
                 w = std::make_unique<gesimpordao::F_IMPORTAR>(gestor);
                 w->strFicheroLog = d.carpeta.file(QStringLiteral("Importacion2.Log"));
                 w->show();
                 w->txt0->setText(d.datos);
                 // The first click processes the file and the second moves on to step 2, which
                 // leaves the click that imports as the only one timed.
                 w->cmd[1]->click();
                 // With n = 10,000 there are 1,000 parents counted once and 9,000 children counted
                 // twice, 19,000 in all, which is n + n * 9 / 10. The formula needs n to be a
                 // multiple of 10.
                 w->cmd[1]->click();
             },
         .after = [&]() -> std::string { return esperados == n + n * 9 / 10 ? std::string() : "not all imported"; }});
    qv::bench::countPaired(state, times, "importacion", "llamadas");
}
BENCHMARK(BM_Importar)->Apply(qv::bench::pairedAtScale);

} // namespace

// The benchmarks create widgets, so they need a full QApplication and not a QCoreApplication.
QV_BENCH_APPLICATION(QApplication);
