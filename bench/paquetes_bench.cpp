// Speed of the document packages. An XRP scan of 10 MB, a file of a long
// field list and one without a list, beside a plain loop that reads the same
// file in blocks of 1000 bytes, decodes them and looks at every character
// (at most 3×). A package of 20 and of 200 pages loaded into documents
// beside the archive unpacked, the Base64 decoded and the lines read (at
// most 2×; "us_per_page" must stay flat from 20 to 200 pages).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "platform/archive/ziparchive.h"
#include "platform/core/codec.h"
#include "platform/testing/fixtures.h"
#include "printing/gesiimg/clsdockwe.h"
#include "printing/gesiimg/clsftp.h"
#include "printing/gesiimg/clsgesdockwe.h"
#include "printing/gesiimg/clsparserxml.h"
#include "printing/gesiimg/registrolog.h"
#include "printing/gesiimg/testhooks.h"
#include "printmodule/gesdllext/clsb64.h"

namespace {

using namespace gesiimg;

constexpr qint64 kTamanoXRP = 10 * 1024 * 1024;

// A 10 MB XRP file: fields of short values, or text without any list.
QString xrp(bool lista)
{
    return qv::bench::madeOnce(lista,
                               [lista] {
                                   auto f = std::make_unique<std::pair<qv::testing::TempFolder, QString>>();
                                   QByteArray bytes = lista ? "<XRP><FIELDS>\r\n" : "<XRP>\r\n";
                                   for (int i = 0; bytes.size() < kTamanoXRP; ++i)
                                       bytes += lista ? QByteArray("  <FIELD NAME=\"CAMPO_") + QByteArray::number(i) +
                                                            "\"><VALUE>valor de prueba " + QByteArray::number(i) +
                                                            "</VALUE></FIELD>\r\n"
                                                      : QByteArray("  <P>texto sin lista de campos, ") +
                                                            QByteArray::number(i) + "</P>\r\n";
                                   bytes += lista ? "</FIELDS></XRP>\r\n" : "</XRP>\r\n";
                                   f->second = f->first.write(QStringLiteral("f.xrp"), bytes);
                                   return f;
                               })
        .second;
}

// Every character of the file, read in blocks of 1000 bytes, looked at.
qint64 bucle(const QString &fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 cierres = 0;
    QByteArray bloque(1000, Qt::Uninitialized);
    qint64 n = 0;
    while ((n = f.read(bloque.data(), bloque.size())) > 0)
        for (const QChar c : qv::codec::fromAnsi(bloque.left(n)))
            cierres += c == u'>';
    return cierres;
}

void BM_EscaneoXRP(benchmark::State &state)
{
    const bool lista = state.range(0) != 0;
    const QString fichero = xrp(lista);
    qsizetype campos = 0;
    qint64 cierres = 0;
    const qv::bench::PairedTimes t = qv::bench::runPaired(
        state,
        [&] {
            LogKWE errores;
            const auto c = clsParserXML().colObtenerDatosXRP(fichero, errores);
            campos = c ? c->count() : -1;
        },
        [&] { cierres = bucle(fichero); }, {.after = [&] {
            return campos >= 0 && (!lista || campos > 10000) && cierres > 0 ? std::string()
                                                                            : std::string("the scan failed");
        }});
    qv::bench::countPaired(state, t, "gesiimg", "bucle");
}
BENCHMARK(BM_EscaneoXRP)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The tests' header format.
const char *const kFormato = QV_FORMATO_KWE;

// The host's archives, as a client's: it unpacks into a folder of its own
// made once, as the plain loop below does, and moves the entry to the name
// asked for.
class Anfitrion : public InterfazServicios
{
public:
    bool booEjecutarServicio(const QString &, const QString &p_strOperacion, RegistroBAS &p, LogKWE &) override
    {
        const QString zip = p.item(QStringLiteral("FIC_ZIP"));
        if (p_strOperacion == u"COMPRIMIR") {
            const QString f = p.item(QStringLiteral("FICHERO"));
            return qv::archive::create(zip, {{f, QStringLiteral("contenido")}});
        }
        const QString destino = p.item(QStringLiteral("FICHERO"));
        const auto n = qv::archive::extract(zip, m_carpeta.path());
        if (!n || n->size() != 1)
            return false;
        QFile::remove(destino);
        return QFile::rename(QDir(m_carpeta.path()).filePath(n->first()), destino);
    }

private:
    QTemporaryDir m_carpeta;
};

// A package of that many pages, each of 30 values, of four page kinds (each
// kind's preprint travels once) on one page image that the library holds.
struct Paquete
{
    qv::bench::ScriptDatabase db{QString::fromUtf8(qv::testing::readFile(QString::fromUtf8(kFormato)))};
    qv::testing::TempFolder carpeta;
    clsGesDocKWE gestor;
    QString fichero;

    explicit Paquete(int paginas)
    {
        qputenv("TMPDIR", QFile::encodeName(carpeta.path()));
        QDir().mkpath(carpeta.file(QStringLiteral("bib/PRG847/V0100")));
        carpeta.write(QStringLiteral("bib/PRG847/V0100/D01.SVG"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        QDir().mkpath(carpeta.file(QStringLiteral("lib")));
        testhooks::setCarpetaLibreria(carpeta.file(QStringLiteral("lib")));
        gestor.objInterfaz = std::make_shared<Anfitrion>();
        gestor.objDTB = qv::store::Database::open(db.path);
        gestor.objFTP = std::make_shared<clsFTP>();
        gestor.strBiblioteca = carpeta.file(QStringLiteral("bib"));
        clsDocKWE doc;
        RegistroImpresion r = colCrearRegistroDOC();
        strPropiedadObjeto(r, QStringLiteral("CODIGO_APLICACION"), QStringLiteral("PRG847"));
        strPropiedadObjeto(r, QStringLiteral("VERSION_APLICACION"), QStringLiteral("V0100"));
        doc.booAgregarRegistroImpresion(strLineaRegistro(QStringLiteral("DOC"), r));
        for (int p = 1; p <= paginas; ++p) {
            RegistroImpresion pag = colCrearRegistroPAG();
            strPropiedadObjeto(pag, QStringLiteral("COD_PAGINA"), QStringLiteral("P%1").arg(p % 4));
            strPropiedadObjeto(pag, QStringLiteral("PREIMPRESO_WMF"), QStringLiteral("D01.SVG"));
            strPropiedadObjeto(pag, QStringLiteral("NUM_CAMPOS"), QStringLiteral("30"));
            doc.booAgregarRegistroImpresion(strLineaRegistro(QStringLiteral("PAG"), pag));
            for (int v = 0; v < 30; ++v) {
                RegistroImpresion cam = colCrearRegistroCAM();
                strPropiedadObjeto(cam, QStringLiteral("PX"), QString::number(600 + v % 5 * 2000));
                strPropiedadObjeto(cam, QStringLiteral("PY"), QString::number(800 + v / 5 * 480));
                strPropiedadObjeto(cam, QStringLiteral("VALOR"), QStringLiteral("P%1 V%2 valor").arg(p).arg(v));
                strPropiedadObjeto(cam, QStringLiteral("TIPO"), QStringLiteral("T"));
                doc.booAgregarRegistroImpresion(strLineaRegistro(QStringLiteral("CAM"), cam));
            }
        }
        fichero = carpeta.file(QStringLiteral("paquete.kwe"));
        doc.booGuardar(fichero, gestor);
    }
};

// The package's bytes unpacked, decoded and split into lines.
qsizetype plano(const QString &paquete, const QString &carpeta)
{
    const auto n = qv::archive::extract(paquete, carpeta);
    if (!n || n->isEmpty())
        return -1;
    QFile f(QDir(carpeta).filePath(n->first()));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    gesdllext::clsB64 b64;
    b64.booInicializarModoVorsta();
    const QByteArray texto = f.readAll();
    const QByteArray bytes = b64.decodificar(texto.constData(), texto.size());
    qsizetype lineas = 0;
    for (const QByteArray &l : bytes.split('\n'))
        lineas += qv::codec::fromAnsi(l).startsWith(u"CAM:");
    return lineas;
}

void BM_CargaPaquete(benchmark::State &state)
{
    const int paginas = int(state.range(0));
    auto &p = qv::bench::madeOnce(paginas, [paginas] { return std::make_unique<Paquete>(paginas); });
    qputenv("TMPDIR", QFile::encodeName(p.carpeta.path()));
    testhooks::setCarpetaLibreria(p.carpeta.file(QStringLiteral("lib")));
    QTemporaryDir carpeta;
    qsizetype leidas = 0, planas = 0;
    const qv::bench::PairedTimes t = qv::bench::runPaired(
        state,
        [&] {
            std::shared_ptr<ListaDocumentosKWE> docs;
            leidas =
                p.gestor.booCargar(p.fichero, docs) && docs->count() == 1 ? docs->item(1)->colPaginas->count() : -1;
        },
        [&] { planas = plano(p.fichero, carpeta.path()); }, {.after = [&] {
            return leidas == paginas && planas == qsizetype(paginas) * 30 ? std::string()
                                                                          : std::string("the package did not load");
        }});
    qv::bench::countPaired(state, t, "gesiimg", "plano");
    state.counters["us_per_page"] = t.ours / double(state.iterations()) / paginas * 1e6;
}
BENCHMARK(BM_CargaPaquete)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

QV_BENCH_APPLICATION(QApplication);
