// The print module's services over long lists, at 10,000 and 100,000 items,
// each beside a plain baseline in the same iteration (alternating which goes
// first); the "ratio" counter is ours / baseline, which must not grow with
// the input.
//  - Error file: a run's error list written with booGrabarListaErrores (each
//    entry's description cut to the field, its records built by the record
//    processor from the layout, brought to Windows-1252 and appended in one
//    write), against formatting the same records by hand, padding each value
//    to its field, and writing them with QFile.
//  - Filing file: a return whose printed forms are a print file of that
//    many lines, through booGenerarFichero (the body written, the print
//    lines copied in REG and SUBREG lines, the keyed mark, the envelope,
//    the archive and its checks), against reading the same lines, writing
//    the same SUBREG lines with QFile, hashing them with QCryptographicHash
//    and zipping the result with the platform's archive.
#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

#include "bench/benchmain.h"
#include "bench/noboxes.h"
#include "bench/scriptdatabase.h"
#include "platform/archive/ziparchive.h"
#include "platform/core/codec.h"
#include "platform/core/msgbox.h"
#include "platform/store/database.h"
#include "printmodule/gesximg/clsgestor_xml.h"
#include "services/gesmidao/clsgestorerrores.h"

namespace {

const qv::bench::NoBoxes noBoxes;

QString leer(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const qv::bench::ScriptDatabase &referencia()
{
    return qv::bench::madeOnce(0, [] {
        return std::make_unique<qv::bench::ScriptDatabase>(
            leer(QStringLiteral(QV_REFDATA_BUILD "/VEDIZE06/050_mi_formatos.sql")) +
            leer(QStringLiteral(QV_REFDATA_SRC "/VEDIZE06/064_mi_formato_log.sql")) +
            leer(QStringLiteral(QV_REFDATA_SRC "/VEDIZE06/067_mi_formato_xml.sql")));
    });
}

qv::store::DatabaseRef abrir()
{
    return qv::store::Database::open(referencia().path, qv::store::OpenFlag::ReadOnly);
}

// The entries of a run: an opening, two a return, a closing; one in five
// descriptions longer than its field.
gesmidao::ListaErrores &lista(qint64 n)
{
    return qv::bench::madeOnce(n, [n] {
        auto l = std::make_unique<gesmidao::ListaErrores>();
        gesmidao::ClsGestorErrores g;
        for (qint64 i = 0; i < n; ++i) {
            const QString descripcion = i % 5 == 0
                                            ? QStringLiteral("Error en los registros de la declaración: la casilla "
                                                             "%1 tiene un tipo de dato que no es el de la propiedad "
                                                             "que la recibe en el objeto de la declaración")
                                                  .arg(i)
                                            : QStringLiteral("Declaración procesada correctamente.");
            g.booActualizarColeccionErrores(qint16(i % 32000), QStringLiteral("%1").arg(98 + i % 2, 3, 10, QChar(u'0')),
                                            i % 2 ? QStringLiteral("GRV") : QStringLiteral("MEN"), descripcion,
                                            QStringLiteral("REF%1").arg(i % 32000, 7, 10, QChar(u'0')), *l);
        }
        return l;
    });
}

// The record as the layout makes it: each value trimmed and padded to its
// field's width (the correlative right-aligned in five digits).
QByteArray registroAMano(qint16 correlativo, const QString &referencia, const QString &codigo, const QString &tipo,
                         const QString &pieza)
{
    const QString linea = QStringLiteral("%1").arg(correlativo, 5, 10, QChar(u'0')) + u' ' +
                          referencia.leftJustified(10, u' ', true) + u' ' + codigo.leftJustified(3, u' ', true) + u' ' +
                          tipo.leftJustified(5, u' ', true) + u' ' + pieza.trimmed().leftJustified(100, u' ', true);
    return qv::codec::toAnsi(linea) + "\r\n";
}

void BM_ErrorFileOverHandFormatting(benchmark::State &state)
{
    const gesmidao::ListaErrores &errores = lista(state.range(0));
    qv::testing::TempFolder carpeta;
    const QString ours = carpeta.file("KWEERR.TMP"), plano = carpeta.file("PLANO.TMP");
    const auto db = abrir();
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            gesmidao::ClsGestorErrores g;
            g.setStrFicheroErrores(ours);
            if (!g.booInicializar(db, QStringLiteral("MI_FORMATO_LOG")) || !g.booVaciarFicheroErrores() ||
                !g.booGrabarListaErrores(errores))
                qFatal("the error file was not written");
        },
        [&] {
            QFile f(plano);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                qFatal("no file");
            for (const qv::Variant &v : errores) {
                const qv::Collection &e = *v.asObject();
                const QString descripcion = e.item(QStringLiteral("DESCRIPCION")).asString();
                QByteArray bytes;
                QString codigo = e.item(QStringLiteral("CODIGO")).asString(),
                        tipo = e.item(QStringLiteral("TIPO")).asString();
                for (qsizetype p = 0; p == 0 || p < descripcion.size(); p += 100) {
                    bytes += registroAMano(e.item(QStringLiteral("CORRELATIVO")).asInteger(),
                                           e.item(QStringLiteral("REFERENCIA")).asString(), codigo, tipo,
                                           descripcion.mid(p, 100));
                    codigo = QStringLiteral("000");
                    tipo = QStringLiteral("-----");
                }
                f.write(bytes);
            }
        },
        {.after = [&]() -> std::string {
            return QFile(ours).size() >= QFile(plano).size() * 9 / 10 ? std::string() : "a shorter error file";
        }});
    qv::bench::countPaired(state, times, "gestor", "qfile");
}
BENCHMARK(BM_ErrorFileOverHandFormatting)->Apply(qv::bench::pairedAtScale);

QStringList &impresos(qint64 n)
{
    return qv::bench::madeOnce(n, [n] {
        auto l = std::make_unique<QStringList>();
        *l << QStringLiteral("DOC: NOMBRE='847' PAGINAS='4'");
        for (qint64 i = 0; i < n; ++i) {
            if (i % 500 == 0)
                *l << QStringLiteral("PAG: CODIGO='8470%1' GRUPO='%2'").arg(i / 500 % 4 + 1).arg(i / 2000);
            else
                *l << QStringLiteral("CAM: X='%1' Y='%2' FUENTE='Courier New' VALOR='%3'")
                          .arg(i % 11000)
                          .arg(i % 15000)
                          .arg(i * 7919 % 1000003);
        }
        return l;
    });
}

void BM_FilingFileOverPlainPipeline(benchmark::State &state)
{
    const QStringList &lineas = impresos(state.range(0));
    qv::testing::TempFolder carpeta;
    QDir().mkpath(carpeta.file("tmp"));
    qputenv("TMPDIR", QFile::encodeName(carpeta.file("tmp")));
    QByteArray bytesImpreso;
    for (const QString &l : lineas)
        bytesImpreso += qv::codec::toAnsi(l) + "\r\n";
    const QString plano = carpeta.file("PLANO.TXT");
    const auto db = abrir();
    std::unique_ptr<gesximg::clsGestor_XML> g;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            QString destino = carpeta.file("ENVIO.847");
            if (!g->booGenerarFichero(destino, qv::newCollection(), false))
                qFatal("no filing file");
        },
        [&] {
            QFile origen(carpeta.file("COPIA.TMP"));
            QFile f(plano);
            if (!origen.open(QIODevice::ReadOnly) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                qFatal("no file");
            qint32 orden = 0;
            while (!origen.atEnd()) {
                const QByteArray l = origen.readLine().chopped(2);
                f.write("<SUBREG ORDEN='" + QByteArray::number(++orden) + "'>" + l + "</SUBREG>\r\n");
            }
            f.close();
            QFile leido(plano);
            leido.open(QIODevice::ReadOnly);
            QCryptographicHash::hash(leido.readAll(), QCryptographicHash::Md5);
            if (!qv::archive::create(carpeta.file("PLANO.ZIP"), {{plano, QStringLiteral("PLANO.TXT")}}))
                qFatal("no archive");
        },
        {.before = [&] {
            // A fresh generator and print file for every pair.
            const QString impreso = carpeta.write("IMPRESO.TMP", bytesImpreso);
            carpeta.write("COPIA.TMP", bytesImpreso);
            g = std::make_unique<gesximg::clsGestor_XML>();
            g->strDEVURU = carpeta.file("DEVURU.TXT");
            g->lngMaxTamano = 500000000;
            g->booDesarrollo = true;
            g->booCargarFormato(db, QStringLiteral("MI_FORMATO_XML"));
            g->AddDeclaracion(qv::newCollection(), qv::newCollection(), qv::newCollection(), false, impreso);
        }});
    qv::bench::countPaired(state, times, "generador", "plain");
    qunsetenv("TMPDIR");
}
BENCHMARK(BM_FilingFileOverPlainPipeline)->Apply(qv::bench::pairedAtScale);

} // namespace
