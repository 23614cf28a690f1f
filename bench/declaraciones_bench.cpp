// Cost of storing and loading returns through the return object, beside the
// same rows written and read by plain statements, in the same iteration
// (alternating which goes first), each on a fresh copy of the shipped user
// data base; the "ratio" counter is ours / baseline.
//  - Ours: for each return, clsDeclaracion.booMEM_BAS of a new return (its
//    transaction reads the highest counter and inserts the row), then
//    booBAS_MEM of every stored return by its key.
//  - Baseline: for each return, a transaction of its own holding
//    SELECT MAX(CONTADOR) and the INSERT of the same columns with bound
//    values, committed; then the SELECT of each row by its key.
// And storing returns into a table that already holds 10,000 of them,
// beside storing them into an empty one: the highest counter is found
// through the index, so the ratio stays near 1.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>

#include <memory>

#include "bench/benchmain.h"
#include "main/clsdeclaracion.h"
#include "main/clsdeclarante.h"
#include "main/tests/programa.h"
#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"

namespace {

using gesodao::colObjetosMEM;
using qv::Currency;

const QString kNif = QStringLiteral("12345678Z");
const QStringList kPeriodos = {"1T", "2T", "3T", "4T"};

// The columns a return's connection writes, in its order.
QStringList columnas(qv::store::Database &p_Db)
{
    QStringList out;
    for (const QString &c : p_Db.fieldNames(QStringLiteral("DECLARACION 847")))
        if (c != u"FECHA" && c != u"HORA" && c != u"DESTINO")
            out << c;
    return out;
}

// A copy of the shipped user data base with its taxpayer and, when asked,
// returns already stored (counters 1 to p_lngPrevias).
QString nuevaBase(const qv::testing::TempFolder &p_Carpeta, const QString &p_strNombre, int p_lngPrevias)
{
    const QString ruta = p_Carpeta.file(p_strNombre);
    QFile::remove(ruta);
    QFile::copy(programa_fixture::usuarioOriginal(), ruta);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    auto db = qv::store::Database::open(ruta);
    QString script = QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('%1', 'GARCIA LOPEZ ANA');"
                                    "INSERT INTO DECLARANTES (NIF) VALUES ('%1');")
                         .arg(kNif);
    if (p_lngPrevias > 0)
        script += QStringLiteral("WITH RECURSIVE C(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM C WHERE K < %1)"
                                 " INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO)"
                                 " SELECT '%2', 2006, '1T', K, K FROM C;")
                      .arg(p_lngPrevias)
                      .arg(kNif);
    db->executeScript(script);
    return ruta;
}

// The program's managers, made once; their user data base is reopened on
// each iteration's fresh copy.
struct Entorno
{
    Entorno()
    {
        programa.booIniciar(programa_fixture::usuarioOriginal());
        programa.escritura.CerrarBD();
    }
    qv::testing::TempFolder carpeta;
    programa_fixture::Programa programa;
    qv::testing::MessageBoxRecorder cajas;
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

// The i-th return: its period and amounts vary.
void rellenar(gesodao::clsgestorObjetos &p_Objetos, gesodao::ObjetoMEM &p_Dec, int i)
{
    auto poner = [&](const char *p, const qv::Variant &v) {
        p_Objetos.AsignarValor(QStringLiteral("DEC847"), QString::fromLatin1(p), v, p_Dec);
    };
    poner("EJERCICIO", qint32(2006));
    poner("PERIODO", kPeriodos[i % 4]);
    poner("GP1_RENDIMIENTO", Currency::fromTicks(qint64(i) * 12345 + 100));
    poner("GP1_PORCENTAJE", Currency::fromUnits(20));
    poner("GP4_RENDIMIENTO", Currency::fromTicks(qint64(i) * 777));
    poner("GP4_PORCENTAJE", Currency::fromUnits(2));
    poner("GP9_DEDUCCION", Currency::fromTicks(qint64(i) * 3));
}

// Ours: returns stored through the object; the keys they got.
bool guardarConObjeto(int p_lngCuantas, QList<QPair<QString, qint32>> *p_Claves)
{
    programa_fixture::Programa &p = entorno().programa;
    tolve::clsDeclaracion declaracion(p.g);
    auto declarante = qv::newCollection();
    if (!tolve::clsDeclarante(p.g).booBAS_MEM(*declarante, kNif))
        return false;
    for (int i = 0; i < p_lngCuantas; ++i) {
        auto dec = qv::newCollection();
        declaracion.booNUEVA(*dec);
        rellenar(p.objetos, *dec, i);
        declaracion.CALCULAR(*dec);
        colObjetosMEM datos;
        datos.add(dec, QStringLiteral("DEC847"));
        datos.add(declarante, QStringLiteral("DECLARANTE"));
        if (!declaracion.booMEM_BAS(datos, true, QStringLiteral("C")))
            return false;
        if (p_Claves)
            p_Claves->append(
                {dec->item(QStringLiteral("PERIODO")).asString(), dec->item(QStringLiteral("CONTADOR")).asLong()});
    }
    return true;
}

bool cargarConObjeto(const QList<QPair<QString, qint32>> &p_Claves)
{
    programa_fixture::Programa &p = entorno().programa;
    tolve::clsDeclaracion declaracion(p.g);
    auto declarante = qv::newCollection();
    if (!tolve::clsDeclarante(p.g).booBAS_MEM(*declarante, kNif))
        return false;
    for (const auto &[periodo, contador] : p_Claves) {
        gesodao::ObjetoMEM dec;
        if (!declaracion.booBAS_MEM(dec, *declarante, 2006, periodo, contador))
            return false;
    }
    return true;
}

// The baseline: the same rows by plain statements with bound values.
void guardarPlano(qv::store::Database &p_Db, const QStringList &p_Columnas, int p_lngCuantas,
                  QList<QPair<QString, qint32>> *p_Claves)
{
    QStringList marcas;
    for (qsizetype i = 0; i < p_Columnas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO [DECLARACION 847] (") + p_Columnas.join(u',') +
                           QStringLiteral(") VALUES (") + marcas.join(u',') + u')';
    for (int i = 0; i < p_lngCuantas; ++i) {
        qv::store::Transaction t(p_Db);
        const QString maximo = p_Db.query(QStringLiteral("SELECT MAX(CONTADOR) FROM [DECLARACION 847]")).text(0);
        const qint32 contador = maximo.toInt() + 1;
        QList<qv::Variant> valores;
        for (const QString &c : p_Columnas) {
            if (c == u"NIF")
                valores << kNif;
            else if (c == u"EJERCICIO")
                valores << qint32(2006);
            else if (c == u"PERIODO")
                valores << kPeriodos[i % 4];
            else if (c == u"CONTADOR")
                valores << contador;
            else if (c == u"IDIOMA" || c == u"DEUDA" || c == u"APLAZAMIENTO")
                valores << QStringLiteral("N");
            else
                valores << Currency::fromTicks(qint64(i) * 12345 + 100);
        }
        p_Db.execute(insert, valores);
        t.commit();
        if (p_Claves)
            p_Claves->append({kPeriodos[i % 4], contador});
    }
}

void cargarPlano(qv::store::Database &p_Db, const QStringList &p_Columnas,
                 const QList<QPair<QString, qint32>> &p_Claves)
{
    const QString select = QStringLiteral("SELECT ") + p_Columnas.join(u',') +
                           QStringLiteral(" FROM [DECLARACION 847] WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ?"
                                          " AND CONTADOR = ?");
    for (const auto &[periodo, contador] : p_Claves) {
        qv::store::RecordSet rs = p_Db.query(select, {kNif, qint32(2006), periodo, contador});
        for (int c = 0; c < rs.fieldCount(); ++c)
            benchmark::DoNotOptimize(rs.text(c));
    }
}

void BM_GuardarYCargarDeclaraciones(benchmark::State &state)
{
    const int n = int(state.range(0));
    Entorno &e = entorno();
    qv::store::DatabaseRef plana;
    QStringList cols;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            QList<QPair<QString, qint32>> claves;
            if (guardarConObjeto(n, &claves))
                cargarConObjeto(claves);
        },
        [&] {
            QList<QPair<QString, qint32>> claves;
            guardarPlano(*plana, cols, n, &claves);
            cargarPlano(*plana, cols, claves);
        },
        {.before =
             [&] {
                 plana.reset();
                 e.programa.escritura.CerrarBD();
                 e.programa.escritura.booConectar(nuevaBase(e.carpeta, QStringLiteral("OBJETO.MDB"), 0), false, false);
                 plana = qv::store::Database::open(nuevaBase(e.carpeta, QStringLiteral("PLANA.MDB"), 0));
                 cols = columnas(*plana);
             },
         .after = [&]() -> std::string {
             const QString cuenta =
                 e.programa.escritura.Dtb->query(QStringLiteral("SELECT COUNT(*) FROM [DECLARACION 847]")).text(0);
             if (cuenta.toInt() != n || !e.cajas.boxes().isEmpty())
                 return "the return object stored " + cuenta.toStdString() + " returns";
             return {};
         }});
    qv::bench::countPaired(state, times, "objeto", "plano");
}
BENCHMARK(BM_GuardarYCargarDeclaraciones)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// Storing 500 returns into a table of 10,000, beside storing them into an
// empty one.
void BM_GuardarEnTablaLlena(benchmark::State &state)
{
    const int previas = int(state.range(0));
    constexpr int kNuevas = 500;
    Entorno &e = entorno();
    gesbas::clsInterfazAlmacDAO36 &almacen = e.programa.escritura;
    QString llena, vacia;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            almacen.CerrarBD();
            almacen.booConectar(llena, false, false);
            return qv::bench::timed([&] { guardarConObjeto(kNuevas, nullptr); });
        },
        [&] {
            almacen.CerrarBD();
            almacen.booConectar(vacia, false, false);
            return qv::bench::timed([&] { guardarConObjeto(kNuevas, nullptr); });
        },
        {.before =
             [&] {
                 almacen.CerrarBD();
                 llena = nuevaBase(e.carpeta, QStringLiteral("LLENA.MDB"), previas);
                 vacia = nuevaBase(e.carpeta, QStringLiteral("VACIA.MDB"), 0);
             },
         .after = [&]() -> std::string {
             if (!e.cajas.boxes().isEmpty())
                 return e.cajas.boxes().first().prompt.toStdString();
             return {};
         }});
    qv::bench::countPaired(state, times, "llena", "vacia");
}
BENCHMARK(BM_GuardarEnTablaLlena)->Arg(10000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
