// Speed of the print module's runs, in this process over the shipped
// reference data base, each return a copy of one the main program wrote
// under a taxpayer of its own:
// - a filing run of 100 returns split by stage (the data file's lines, the
//   record checks and the load; the rules and computed values; the barcode;
//   the printed copies and the filing sheet, into print files and PDF; the
//   filing file), beside the same 100 barcodes encoded with zint alone;
// - printing runs of 100 and 1,000 returns on the recording backend (each
//   job recorded whole, then let go): the time per return at 1,000 over that
//   at 100, and the peak memory of each run;
// - the printed copies of 20 returns rendered to PDF, beside the same pages
//   (their texts and page images, recorded from the same run) drawn on a
//   plain QPdfWriter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>

#include <string>

#include "bench/benchmain.h"
#include "bench/zintbareloop.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/store/database.h"
#include "printmodule/gesdllext/clspdf_testhooks.h"
#include "printmodule/qvm84706/carpetaejecucion.h"
#include "printmodule/qvm84706/clsmain.h"
#include "printmodule/qvm84706/etapas.h"
#include "services/gesmidao/unattendedboxes.h"
#include "services/gesprog/clsgestorprogreso.h"

QV_BENCH_APPLICATION(QApplication);

namespace {

using qvm84706::TiemposEtapas;

// The program's folder (its page images, room for the copies a run leaves)
// and the runs' files, in a scratch folder.
struct Aplicacion
{
    QTemporaryDir dir;
    QString modimp = dir.filePath(QStringLiteral("app/ModImp"));
    qvm84706::Entorno entorno;
    Aplicacion()
    {
        QDir().mkpath(modimp + QStringLiteral("/_WMF"));
        const QDir wmf(QStringLiteral(QV_APP_DIR "/ModImp/_WMF"));
        for (const QString &f : wmf.entryList(QDir::Files))
            QFile::copy(wmf.filePath(f), modimp + QStringLiteral("/_WMF/") + f);
        entorno.strCarpetaPrograma = modimp;
        entorno.Dtb =
            qv::store::Database::open(QStringLiteral(QV_SHIPPED_DIR "/VEDIZE06.MDB"), qv::store::OpenFlag::ReadOnly);
        entorno.version = qvm84706::versionPrograma();
        entorno.booPantalla = false;
    }
    QString file(const QString &p_strNombre) const { return dir.filePath(p_strNombre); }
};

Aplicacion &aplicacion()
{
    return qv::bench::madeOnce(0, [] { return std::make_unique<Aplicacion>(); });
}

// A valid NIF of its own for each return.
QByteArray nif(int p_i)
{
    const int numero = 10000000 + p_i * 7919;
    return QByteArray::number(numero) + "TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23];
}

// n returns, each the one the main program wrote for the print module's
// fuzz seed, under taxpayer i.
QByteArray datos(int p_n)
{
    QFile f(QStringLiteral(QV_SOURCE_DIR "/fuzz/corpus/fuzz_print_module/una_impresion.txt"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no return to copy");
    const QByteArray una = f.readAll().mid(1);
    QByteArray todas;
    for (int i = 1; i <= p_n; ++i)
        todas += QByteArray(una).replace("12345678Z", nif(i));
    return todas;
}

// A printing system that records each job whole and lets it go when it
// ends, so a run of 1,000 returns does not keep 2,000 recorded jobs.
class Descartando : public qv::printer::PrintSystem
{
public:
    QStringList printerNames() const override { return {QStringLiteral("PDF")}; }
    QString defaultPrinterName() const override { return QStringLiteral("PDF"); }
    qv::printer::PageGeometry geometry(const QString &p_strDevice, int p_intOrientation) const override
    {
        return qv::printer::RecordingPrintSystem({QStringLiteral("PDF")}).geometry(p_strDevice, p_intOrientation);
    }
    std::unique_ptr<qv::printer::PrintJob> startJob(const QString &p_strDevice, const QString &p_strName) override
    {
        auto sistema = std::make_unique<qv::printer::RecordingPrintSystem>(QStringList{QStringLiteral("PDF")});
        auto trabajo = sistema->startJob(p_strDevice, p_strName);
        return std::make_unique<Trabajo>(std::move(sistema), std::move(trabajo));
    }

private:
    struct Trabajo : qv::printer::PrintJob
    {
        Trabajo(std::unique_ptr<qv::printer::RecordingPrintSystem> s, std::unique_ptr<qv::printer::PrintJob> j)
            : sistema(std::move(s)), trabajo(std::move(j))
        {
        }
        void beginPage(int o) override { trabajo->beginPage(o); }
        void drawText(QPointF p, const QString &t, const qv::printer::PrinterFont &f, const QColor &c) override
        {
            trabajo->drawText(p, t, f, c);
        }
        void drawPicture(const QRectF &r, const qv::printer::Picture &p, qv::printer::RasterOp op) override
        {
            trabajo->drawPicture(r, p, op);
        }
        void finish() override { trabajo->finish(); }
        void abort() override { trabajo->abort(); }
        std::unique_ptr<qv::printer::RecordingPrintSystem> sistema;
        std::unique_ptr<qv::printer::PrintJob> trabajo;
    };
};

// One run of the program over n returns; the grave entries of its error
// file when it failed.
std::string ejecutar(int p_n, bool p_booInternet, TiemposEtapas *p_Tiempos = nullptr)
{
    Aplicacion &app = aplicacion();
    const QString strDatos = app.file(QStringLiteral("KWEDAT.TMP")),
                  strErrores = app.file(QStringLiteral("KWEERR.TMP")),
                  strInternet = app.file(QStringLiteral("PRESENTACION.847"));
    {
        QFile f(strDatos);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos(p_n)) < 0)
            return "no data file";
    }
    QFile::remove(strErrores);
    QFile::remove(strInternet);
    const QString strParametros = app.file(QStringLiteral("KWEPAR.TMP"));
    {
        QFile f(strParametros);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return "no parameters file";
        f.write("[Parametros]\r\nFICHERODATOS=" + QFile::encodeName(strDatos) +
                "\r\nFICHEROERRORES=" + QFile::encodeName(strErrores) +
                "\r\nFICHEROINTERNET=" + (p_booInternet ? QFile::encodeName(strInternet) : QByteArray()) +
                "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=PDF\r\nKWE=N\r\nIDIOMA=C\r\n"
                "PREVISUALIZAR=\r\nTIPO_ORIGEN=I\r\n");
    }
    qvm84706::tiemposEtapas() = p_Tiempos;
    bool booCorrecto = false;
    {
        qvm84706::CarpetaEjecucion carpeta;
        QString strError;
        if (!carpeta.booPreparar(strError))
            return "no folder of the run";
        qvm84706::clsMain principal(app.entorno);
        gesmidao::UnattendedBoxes cajas(principal.objGestorErrores, principal.colErrores);
        principal.objCajas = &cajas;
        gesprog::clsGestorProgreso progreso;
        booCorrecto = principal.booRealizarDeclaraciones({strParametros}, progreso);
    }
    qvm84706::tiemposEtapas() = nullptr;
    if (booCorrecto)
        return {};
    std::string graves = "the run failed:";
    QFile f(strErrores);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.mid(21, 3) == "GRV")
                graves += ' ' + l.mid(17).trimmed().toStdString();
    return graves;
}

// The compressed data of each barcode of a filing run of n returns, as the
// encoder hands it to zint.
QList<QByteArray> bloquesCodigo(int p_n)
{
    static QList<QByteArray> *capturados = nullptr;
    QList<QByteArray> bloques;
    capturados = &bloques;
    gesdllext::pruebas::g_datosCodificados = [](const QByteArray &p_bytDatos) { capturados->append(p_bytDatos); };
    const std::string fallo = ejecutar(p_n, true);
    gesdllext::pruebas::g_datosCodificados = nullptr;
    capturados = nullptr;
    if (!fallo.empty())
        qFatal("%s", fallo.c_str());
    return bloques;
}

void BM_PresentacionPorEtapas(benchmark::State &state)
{
    const int n = int(state.range(0));
    qv::printer::setPrintSystem(
        std::make_shared<qv::printer::PdfPrintSystem>(aplicacion().file(QStringLiteral("pdf"))));
    const QList<QByteArray> bloques = bloquesCodigo(n);
    if (bloques.size() != n) {
        state.SkipWithError("the barcodes' data was not taken");
        return;
    }
    TiemposEtapas total;
    double zint = 0, run = 0;
    for (auto _ : state) {
        TiemposEtapas t;
        std::string fallo;
        const double segundos = qv::bench::timed([&] { fallo = ejecutar(n, true, &t); });
        if (!fallo.empty()) {
            state.SkipWithError(fallo.c_str());
            break;
        }
        int codificados = 0;
        const double z = qv::bench::timed([&] { codificados = qv::barcode::bareEncode(bloques); });
        if (codificados != n) {
            state.SkipWithError("zint refused a block");
            break;
        }
        run += segundos;
        zint += z;
        for (double TiemposEtapas::*e : {&TiemposEtapas::lectura, &TiemposEtapas::validacion, &TiemposEtapas::codigo,
                                         &TiemposEtapas::impresion, &TiemposEtapas::presentacion})
            total.*e += t.*e;
        state.SetIterationTime(segundos);
        QDir(aplicacion().file(QStringLiteral("pdf"))).removeRecursively();
    }
    const double k = 1000.0 / double(state.iterations()) / n;
    state.counters["run_ms_per_return"] = run * k;
    state.counters["reading_ms"] = total.lectura * k;
    state.counters["validation_ms"] = total.validacion * k;
    state.counters["barcode_ms"] = total.codigo * k;
    state.counters["rendering_ms"] = total.impresion * k;
    state.counters["filing_file_ms"] = total.presentacion * k;
    state.counters["zint_ms"] = zint * k;
    state.counters["barcode_over_zint"] = total.codigo / zint;
}
BENCHMARK(BM_PresentacionPorEtapas)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The process's peak resident memory since the last reset, in megabytes.
double picoMemoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void reiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void BM_ImpresionCienYMil(benchmark::State &state)
{
    qv::printer::setPrintSystem(std::make_shared<Descartando>());
    // A first run of each size untimed: what the first returns load stays.
    for (int n : {100, 1000})
        if (const std::string fallo = ejecutar(n, false); !fallo.empty()) {
            state.SkipWithError(fallo.c_str());
            return;
        }
    double porDeclaracion[2] = {0, 0}, pico[2] = {0, 0};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            const int n = i == 0 ? 100 : 1000;
            reiniciarPico();
            std::string fallo;
            porDeclaracion[i] += qv::bench::timed([&] { fallo = ejecutar(n, false); }) / n;
            pico[i] = std::max(pico[i], picoMemoria());
            if (!fallo.empty()) {
                state.SkipWithError(fallo.c_str());
                return;
            }
        }
        state.SetIterationTime(porDeclaracion[0] + porDeclaracion[1]);
    }
    const double it = double(state.iterations());
    state.counters["ms_per_return_100"] = porDeclaracion[0] / it * 1000;
    state.counters["ms_per_return_1000"] = porDeclaracion[1] / it * 1000;
    state.counters["time_ratio"] = porDeclaracion[1] / porDeclaracion[0];
    state.counters["peak_MB_100"] = pico[0];
    state.counters["peak_MB_1000"] = pico[1];
    state.counters["memory_ratio"] = pico[1] / pico[0];
}
BENCHMARK(BM_ImpresionCienYMil)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

// The same pages on a plain QPdfWriter: each page image as the painter
// commands that draw it (recorded once), then every text in its font and
// colour.
void pdfPlano(const QString &p_strCarpeta, const QList<qv::printer::RecordedJob> &p_Trabajos,
              QHash<QString, QPicture> &p_Imagenes)
{
    int n = 0;
    for (const qv::printer::RecordedJob &j : p_Trabajos) {
        QPdfWriter writer(QStringLiteral("%1/plano-%2.pdf").arg(p_strCarpeta).arg(++n));
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        bool primera = true;
        for (const qv::printer::RecordedPage &p : j.pages) {
            if (!primera)
                writer.newPage();
            primera = false;
            for (const qv::printer::RecordedPicture &img : p.pictures) {
                const QString clave = img.picture.name() + QString::number(img.target.width());
                auto it = p_Imagenes.find(clave);
                if (it == p_Imagenes.end()) {
                    QPicture grabada;
                    QPainter g(&grabada);
                    img.picture.draw(g, QRectF(QPointF(), img.target.size()));
                    g.end();
                    it = p_Imagenes.insert(clave, grabada);
                }
                painter.drawPicture(img.target.topLeft(), *it);
            }
            for (const qv::printer::RecordedText &t : p.texts) {
                QFont f(t.family);
                f.setPointSizeF(t.points);
                f.setBold(t.bold);
                painter.setFont(f);
                painter.setPen(t.color);
                painter.drawText(t.topLeft + QPointF(0, t.points * 20), t.text);
            }
        }
        painter.end();
    }
}

void BM_ImpresionPDF(benchmark::State &state)
{
    const int n = int(state.range(0));
    // The pages of the run, recorded.
    auto grabadora =
        std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{QStringLiteral("PDF")}, QStringLiteral("PDF"));
    qv::printer::setPrintSystem(grabadora);
    if (const std::string fallo = ejecutar(n, false); !fallo.empty()) {
        state.SkipWithError(fallo.c_str());
        return;
    }
    const QList<qv::printer::RecordedJob> trabajos = grabadora->jobs();
    const QString pdf = aplicacion().file(QStringLiteral("pdf")), plano = aplicacion().file(QStringLiteral("plano"));
    QDir().mkpath(plano);
    qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(pdf));
    QHash<QString, QPicture> imagenes;
    pdfPlano(plano, trabajos, imagenes);
    std::string fallo;
    const qv::bench::PairedTimes t = qv::bench::runPaired(
        state,
        [&]() -> double {
            TiemposEtapas e;
            fallo = ejecutar(n, false, &e);
            return e.impresion;
        },
        [&] { pdfPlano(plano, trabajos, imagenes); },
        {.after =
             [&] {
                 QDir(pdf).removeRecursively();
                 return fallo;
             },
         .timeOursOnly = true});
    qv::bench::countPaired(state, t, "rendering", "qpdfwriter");
    state.counters["pages"] = [&] {
        qsizetype p = 0;
        for (const auto &j : trabajos)
            p += j.pages.size();
        return double(p);
    }();
}
BENCHMARK(BM_ImpresionPDF)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
