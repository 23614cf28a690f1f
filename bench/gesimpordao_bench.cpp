// Cost of writing the marks file of 10,000 and 100,000 marks with
// booGenerarFicheroMarcas, beside a plain loop that reads the same query
// and writes the same lines with QFile, in the same iteration (alternating
// which goes first); and of the text viewer loading a Windows-1252 file of
// that many lines, beside one read of the file and one setPlainText. The
// "ratio" counter is ours / baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include "bench/benchmain.h"
#include "import/gesimpordao/clsgestormarimppa.h"
#include "import/gesimpordao/f_mostrar.h"
#include "platform/core/codec.h"
#include "platform/store/database.h"
#include "platform/testing/fixtures.h"

namespace {

struct Base
{
    explicit Base(int n)
    {
        ruta = carpeta.file(QStringLiteral("DUZODA06.MDB"));
        qv::store::Database::create(
            ruta, gesimpordao::clsGestorMarImpPA::strDefinicionTabla() +
                      QStringLiteral(";WITH RECURSIVE C(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM C WHERE K < ") +
                      QString::number(n) +
                      QStringLiteral(") INSERT INTO MARCAS_IMPORTACION SELECT printf(' %08dz ', (K * 7919) % ") +
                      QString::number(n) + QStringLiteral(") FROM C;"));
        db = qv::store::Database::open(ruta, qv::store::OpenFlag::ReadOnly);
    }
    qv::testing::TempFolder carpeta;
    QString ruta;
    qv::store::DatabaseRef db;
};

void BM_FicheroMarcas(benchmark::State &state)
{
    const int n = int(state.range(0));
    Base &base = qv::bench::madeOnce(n, [&] { return std::make_unique<Base>(n); });
    const QString nuestro = base.carpeta.file(QStringLiteral("KWE1.TMP"));
    const QString plano = base.carpeta.file(QStringLiteral("KWE2.TMP"));
    const QString parametros = base.carpeta.file(QStringLiteral("KWE3.TMP"));
    gesimpordao::clsGestorMarImpPA marcas;
    const auto times = qv::bench::runPaired(
        state, [&] { marcas.booGenerarFicheroMarcas(base.db, nuestro, parametros); },
        [&] {
            QByteArray bytes;
            for (auto rs = base.db->query(
                     QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR"));
                 !rs.eof(); rs.moveNext()) {
                const QString texto = rs.text(0).trimmed().toUpper();
                if (!texto.isEmpty())
                    bytes += qv::codec::toAnsi(texto) + "\r\n";
            }
            QFile f(plano);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(bytes);
            f.close();
        },
        {.after = [&]() -> std::string {
            if (QFile(nuestro).size() != QFile(plano).size() || QFile(nuestro).size() != qint64(n) * 11)
                return "the two files differ";
            return {};
        }});
    qv::bench::countPaired(state, times, "marcas", "plano");
}
BENCHMARK(BM_FicheroMarcas)->Apply(qv::bench::pairedAtScale);

struct Texto
{
    explicit Texto(int n)
    {
        QByteArray bytes;
        for (int i = 0; i < n; ++i)
            bytes += "     " + QByteArray::number(i + 1) + "  Registro rechazado n\xFAmero " + QByteArray::number(i) +
                     " \x80 a\xF1o 2006 .......................\r\n";
        ruta = carpeta.write(QStringLiteral("Importacion.Log"), bytes);
    }
    qv::testing::TempFolder carpeta;
    QString ruta;
};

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
            f.strFichero = texto.ruta;
            f.show();
            lineas = f.colMensajes.size();
        },
        [&] {
            QFile fichero(texto.ruta);
            fichero.open(QIODevice::ReadOnly);
            QPlainTextEdit caja;
            caja.setPlainText(qv::codec::fromAnsi(fichero.readAll()));
            caracteres = caja.document()->characterCount();
        },
        {.after = [&]() -> std::string { return lineas == n && caracteres > n ? std::string() : "not loaded"; }});
    qv::bench::countPaired(state, times, "visor", "lectura");
}
BENCHMARK(BM_MostrarFichero)->Apply(qv::bench::pairedAtScale);

} // namespace

QV_BENCH_APPLICATION(QApplication);
