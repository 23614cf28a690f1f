// Speed of the print file: a document of 50 and 500 pages of 150 values each
// is written into its print file, indexed and every page loaded again, beside
// the same lines written and read back with a plain QFile; and the print
// file is printed to PDF, beside the same pages drawn with a plain QPdfWriter
// and QSvgRenderer. "ratio" is ours over the plain side; "us_per_page" is
// ours, which must stay flat from 50 to 500 pages.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <string>

#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "platform/core/codec.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printer.h"
#include "platform/testing/fixtures.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printing/gesiimg/ficheroimpresion.h"

namespace {

using namespace gesiimg;

constexpr int kValores = 150;

const QString kImagenes = QStringLiteral(QV_GESIIMG_TESTS "/imagenes");
const QString kImagen = kImagenes + QStringLiteral("/D01.SVG");

// The value at position v of page p, and where it goes: 30 lines of 5.
QString valor(int p, int v)
{
    return QStringLiteral("P%1 V%2 %3,%4").arg(p).arg(v).arg(p * 37 % 1000).arg(v % 100, 2, 10, QLatin1Char('0'));
}
int x(int v)
{
    return 600 + (v % 5) * 2100;
}
int y(int v)
{
    return 800 + (v / 5) * 480;
}

// The print file of a document of that many pages, written through the
// record operations; the number of CAM records read back.
qsizetype escribirYLeer(const QString &fichero, int paginas)
{
    RegistroImpresion doc = colCrearRegistroDOC();
    strPropiedadObjeto(doc, QStringLiteral("CODIGO_APLICACION"), QStringLiteral("VA06"));
    std::unique_ptr<FicheroImpresion> f;
    if (!booIniciarFicheroDOC(f, fichero, doc))
        return -1;
    for (int p = 0; p < paginas; ++p) {
        PaginaImpresion pagina = colCrearPagina();
        strPropiedadPagina(pagina, QStringLiteral("COD_PAGINA"), QStringLiteral("D01"));
        strPropiedadPagina(pagina, QStringLiteral("PREIMPRESO_WMF"), kImagen);
        strPropiedadPagina(pagina, QStringLiteral("ORIENTACION"), QStringLiteral("V"));
        for (int v = 0; v < kValores; ++v)
            AgregarCampo(pagina, x(v), y(v), valor(p, v), QStringLiteral("TXT"));
        booAgregarPagina(*f, pagina);
    }
    if (!f->cerrar())
        return -1;
    std::shared_ptr<RegistroImpresion> leido;
    LectorFicheroImpresion lector;
    if (!lector.abrir(fichero))
        return -1;
    const auto indice = colCargarIndicePaginas(lector, leido);
    qsizetype campos = 0;
    for (const RegistroImpresion &entrada : *indice)
        if (const auto pagina = colCargarPagina_PorIndice(lector, entrada))
            campos += pagina->CAMPOS->count();
    return campos;
}

// The same lines, made the same way, written and read back line by line.
qsizetype plano(const QString &fichero, int paginas)
{
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write("DOC: CODIGO_APLICACION='VA06'\r\n");
    for (int p = 0; p < paginas; ++p) {
        f.write(qv::codec::toAnsi(QStringLiteral("PAG: COD_PAGINA='D01' PREIMPRESO_WMF='") + kImagen +
                                  QStringLiteral("' NUM_CAMPOS='150' ORIENTACION='V' ESPECIAL=''\r\n")));
        for (int v = 0; v < kValores; ++v)
            f.write(qv::codec::toAnsi(
                QStringLiteral("CAM: PX='%1' PY='%2' VALOR='%3' TIPO='TXT'\r\n").arg(x(v)).arg(y(v)).arg(valor(p, v))));
    }
    f.close();
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qsizetype campos = 0;
    while (!f.atEnd())
        if (qv::codec::fromAnsi(f.readLine()).startsWith(u"CAM:"))
            ++campos;
    return campos;
}

void BM_FicheroImpresion(benchmark::State &state)
{
    const int paginas = int(state.range(0));
    QTemporaryDir carpeta;
    qsizetype nuestros = 0, planos = 0;
    const qv::bench::PairedTimes t = qv::bench::runPaired(
        state, [&] { nuestros = escribirYLeer(carpeta.filePath(QStringLiteral("VA06.TXT")), paginas); },
        [&] { planos = plano(carpeta.filePath(QStringLiteral("PLANO.TXT")), paginas); }, {.after = [&] {
            return nuestros == planos && nuestros == qsizetype(paginas) * kValores
                       ? std::string()
                       : QStringLiteral("fields read: %1 and %2").arg(nuestros).arg(planos).toStdString();
        }});
    qv::bench::countPaired(state, t, "gesiimg", "qfile");
    state.counters["us_per_page"] = t.ours / double(state.iterations()) / paginas * 1e6;
}
BENCHMARK(BM_FicheroImpresion)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The print processor started on the tests' definitions and page images.
struct Procesador
{
    qv::bench::ScriptDatabase base{
        QString::fromUtf8(qv::testing::readFile(QStringLiteral(QV_GESIIMG_TESTS "/definiciones.sql")))};
    qv::store::DatabaseRef db = qv::store::Database::open(base.path);
    ClsProcesadorImpresion pi;
    Procesador()
    {
        pi.booIniciar(db, "C", "DECL", kImagenes, "VA06", 1, 3, 0, "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS",
                      "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP");
    }
};

// The same pages drawn directly: the page image and the values in 8-point
// Courier New on A4 with quarter-inch margins.
void pdfPlano(const QString &pdf, int paginas)
{
    QPdfWriter writer(pdf);
    writer.setResolution(1440);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    QPainter painter(&writer);
    QFont fuente(QStringLiteral("Liberation Mono"));
    fuente.setPointSizeF(8);
    painter.setFont(fuente);
    for (int p = 0; p < paginas; ++p) {
        if (p > 0)
            writer.newPage();
        QSvgRenderer imagen(kImagen);
        imagen.render(&painter, QRectF(0, 0, 11188, 16113));
        for (int v = 0; v < kValores; ++v)
            painter.drawText(QPointF(x(v), y(v) + 140), valor(p, v));
    }
    painter.end();
}

void BM_ImprimirPDF(benchmark::State &state)
{
    const int paginas = int(state.range(0));
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("VA06.TXT"));
    escribirYLeer(fichero, paginas);
    auto &procesador = qv::bench::madeOnce(0, [] { return std::make_unique<Procesador>(); });
    const QString salida = carpeta.filePath(QStringLiteral("pdf"));
    qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(salida));
    bool impreso = true;
    const qv::bench::PairedTimes t = qv::bench::runPaired(
        state, [&] { impreso = procesador.pi.booImprimir_DocFichero(fichero, QStringLiteral("PDF"), true); },
        [&] { pdfPlano(carpeta.filePath(QStringLiteral("plano.pdf")), paginas); }, {.after = [&] {
            for (const QString &f : QDir(salida).entryList(QDir::Files))
                QFile::remove(QDir(salida).filePath(f));
            return impreso ? std::string() : std::string("the print file did not print");
        }});
    qv::bench::countPaired(state, t, "gesiimg", "qpdfwriter");
    state.counters["us_per_page"] = t.ours / double(state.iterations()) / paginas * 1e6;
}
// The PDF engine varies from run to run: several rounds of 500 pages.
BENCHMARK(BM_ImprimirPDF)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(8.0);

} // namespace

QV_BENCH_APPLICATION(QApplication);
