// Whole runs of the program over returns the main program's filing step
// wrote: a printing run without a display, the barcode of the
// administration's copy read from its printed page, filing runs with their
// archive, their limits and their checks, and every way a run fails.
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QApplication>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/oracles.h"
#include "platform/testing/processes.h"
#include "printmodule/gesdllext/clspdf.h"
#include "printmodule/gesximg/tests/xmlfixture.h"
#include "printmodule/qvm84706/carpetaejecucion.h"
#include "printmodule/qvm84706/clsmain.h"
#include "services/gesprog/clsgestorprogreso.h"
#include "services/gesprog/frmprogreso.h"
#include "printmodule/qvm84706/tests/ejecucion.h"

namespace {

using namespace qvm84706_tests;

class Ejecucion : public ::testing::Test
{
protected:
    QString datos() const { return folder.file(QStringLiteral("KWEDAT.TMP")); }
    QString errores() const { return folder.file(QStringLiteral("KWEERR.TMP")); }
    QString internet() const { return folder.file(QStringLiteral("PRESENTACION.847")); }
    // The filing step's parameters: a printing run of one copy of each kind.
    QMap<QString, QString> valores() const { return valoresEnvio(datos(), errores()); }
    QString fichero(const QMap<QString, QString> &p_Valores)
    {
        return parametros(folder.file(QStringLiteral("KWEPAR.TMP")), p_Valores);
    }
    QStringList trabajos() const
    {
        return QDir(folder.file(QStringLiteral("pdf"))).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    qv::testing::TempFolder folder;
    Aplicacion app{folder.path()};
    Escritor escritor{folder.path()};
};

TEST_F(Ejecucion, ThreeReturnsRunWithoutADisplayAndTheErrorFileOpensRefersToEachAndCloses)
{
    ASSERT_TRUE(escritor.booIniciado());
    ASSERT_TRUE(escritor.escribirVarias(3, datos(), true));
    const Proceso p = ejecutar(app, folder.path(), {fichero(valores())});
    EXPECT_EQ(p.salida, 0) << p.errores.toStdString();
    const QList<Entrada> e = leerErrores(errores());
    ASSERT_EQ(codigos(e), (QStringList{"094 MEN", "098 MEN", "098 MEN", "098 MEN", "101 MEN"}))
        << codigos(e).join(u',').toStdString();
    EXPECT_EQ(e[0].referencia, "----------");
    EXPECT_TRUE(e[0].descripcion.endsWith(datos())) << e[0].descripcion.toStdString();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(e[i].correlativo, i);
        EXPECT_EQ(e[i].referencia, QStringLiteral("R%1").arg(i, 9, 10, QChar(u'0')));
    }
    // Each return's two copies, one job each.
    EXPECT_EQ(trabajos().size(), 6) << trabajos().join(u',').toStdString();
    // The run's copies in its folder.
    for (const char *copia : {"KWEPAR.TXT", "KWEDAT.TXT", "KWEERR.TXT", "KWEPDF.TXT"})
        EXPECT_TRUE(QFile::exists(app.modimp + u'/' + QLatin1String(copia))) << copia;
    EXPECT_EQ(qv::testing::readFile(app.modimp + QStringLiteral("/KWEERR.TXT")), qv::testing::readFile(errores()));
}

// The fuzz target reads its inputs with a run it loaded once; here each of
// its seeds goes through a whole run of the program, as the fuzz target
// once ran it (the first byte: a filing run when odd, Basque with bit 2):
// the error file opens and closes, a failed run has a "GRV" entry and a
// non-zero exit, and only a run that went well leaves a filing file.
TEST_F(Ejecucion, TheFuzzTargetsSeedsRunWholeAndTheirErrorFileTellsHowTheyEnded)
{
    const QDir semillas(QStringLiteral(QV_FUZZ_SEEDS));
    const QStringList nombres = semillas.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(nombres.isEmpty());
    for (const QString &nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        const QByteArray semilla = qv::testing::readFile(semillas.filePath(nombre));
        ASSERT_FALSE(semilla.isEmpty());
        const uint8_t modo = uint8_t(semilla[0]);
        QFile f(datos());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(semilla.mid(1));
        f.close();
        QFile::remove(internet());
        QMap<QString, QString> v = valoresEnvio(datos(), errores(), (modo & 1) ? internet() : QString());
        v[QStringLiteral("IDIOMA")] = (modo & 2) ? QStringLiteral("E") : QStringLiteral("C");
        const Proceso p = ejecutar(app, folder.path(), {fichero(v)});
        const QList<Entrada> e = leerErrores(errores());
        const QStringList c = codigos(e);
        ASSERT_GE(c.size(), 2);
        EXPECT_EQ(c.first(), QStringLiteral("094 MEN"));
        EXPECT_EQ(c.last(), p.salida == 0 ? QStringLiteral("101 MEN") : QStringLiteral("102 MEN"));
        EXPECT_EQ(hayGrave(e), p.salida != 0) << c.join(u',').toStdString();
        if (modo & 1) {
            EXPECT_EQ(QFile::exists(internet()), p.salida == 0);
        }
    }
}

} // namespace

namespace {

// The field of the barcode record at its place in the layout PDF847.
QByteArray campo(const QByteArray &p_Registro, int p_intDesde, int p_intLongitud)
{
    return p_Registro.mid(p_intDesde, p_intLongitud);
}

TEST_F(Ejecucion, TheAdministrationsCopyCarriesTheReturnsBarcodeOnItsPrintedPage)
{
    ASSERT_TRUE(escritor.booIniciado());
    colObjetosMEM d = escritor.declaracion(QStringLiteral("12345678Z"), QStringLiteral("Ibáñez Muñoz José"));
    ASSERT_TRUE(escritor.escribir(d, datos()));
    QMap<QString, QString> v = valores();
    v["COPIASINTERESADO"] = "0";
    const Proceso p = ejecutar(app, folder.path(), {fichero(v)});
    ASSERT_EQ(p.salida, 0) << p.errores.toStdString();
    ASSERT_EQ(trabajos(), QStringList{"job-0001.pdf"});
    // The page as a scanner at 300 dots an inch would see it.
    const QString prefijo = folder.file(QStringLiteral("pagina"));
    qv::testing::outputOf(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), folder.file(QStringLiteral("pdf/job-0001.pdf")), prefijo});
    const auto leido = qv::oracles::readPdf417(qv::testing::readFile(prefijo + QStringLiteral(".png")));
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->index, -1) << "one plain symbol";
    const auto explotado =
        qv::oracles::stormExplode(std::span<const char>(leido->bytes.constData(), std::size_t(leido->bytes.size())));
    ASSERT_TRUE(explotado.has_value());
    // The control record, then the data file: the barcode record, folded to
    // the host's characters in the OEM code page, a line of its own.
    const QByteArray kwepdf = qv::testing::readFile(app.modimp + QStringLiteral("/KWEPDF.TXT"));
    ASSERT_TRUE(kwepdf.endsWith("\r\n"));
    EXPECT_EQ(explotado->mid(100), kwepdf);
    // The control record counts what the data holds, as the encoder makes it.
    EXPECT_EQ(explotado->left(100),
              gesdllext::clsPDF()
                  .strRegistroControl(QStringLiteral("A1"), app.modimp + QStringLiteral("/KWEPDF.TXT"))
                  .toLatin1());
    const QByteArray registro = kwepdf.chopped(2);
    EXPECT_EQ(campo(registro, 0, 6), "PDF847");
    EXPECT_EQ(campo(registro, 6, 3), "847");
    EXPECT_EQ(campo(registro, 9, 4), "2007");
    EXPECT_EQ(campo(registro, 13, 2), "2T");
    EXPECT_EQ(campo(registro, 15, 9), "12345678Z");
    EXPECT_EQ(campo(registro, 24, 40), QByteArray("IBA\xA5"
                                                  "EZ MU\xA5OZ JOSE")
                                           .leftJustified(40, ' '));
    EXPECT_EQ(campo(registro, 64, 4), "KWE ") << "the stamp";
    // A printing run, to pay: "F"; the result in hundredths.
    EXPECT_EQ(campo(registro, 78, 1), "F");
    EXPECT_EQ(registro.size(), 736);
    // The box table: box 1 first, the earnings of group 1 in hundredths.
    EXPECT_EQ(campo(registro, 175, 17), "01+00000004000000");
    // The image went with the run's private folder; nothing is left in the
    // temporary folder.
    EXPECT_EQ(QDir(qvm84706::CarpetaEjecucion::strBase(folder.file(QStringLiteral("tmp"))))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{});
    EXPECT_EQ(QDir(folder.file(QStringLiteral("tmp"))).entryList(QDir::Files), QStringList{});
}

// A run's returns share the encoder, whose image of each return is written
// over the last one's: each return's copy still carries its own barcode, and
// KWEPDF.TXT ends with the last return's record.
TEST_F(Ejecucion, EachReturnOfARunPrintsItsOwnBarcode)
{
    ASSERT_TRUE(escritor.booIniciado());
    const QString nifs[] = {Escritor::nif(1), Escritor::nif(2)};
    for (const QString &n : nifs) {
        colObjetosMEM d = escritor.declaracion(n);
        ASSERT_TRUE(escritor.escribir(d, datos()));
    }
    // A link at the copy's name is replaced, never written through.
    const QString fuera = folder.write(QStringLiteral("fuera"), "untouched");
    const QString copia = app.modimp + QStringLiteral("/KWEPDF.TXT");
    QFile::remove(copia);
    ASSERT_TRUE(QFile::link(fuera, copia));
    QMap<QString, QString> v = valores();
    v["COPIASINTERESADO"] = "0";
    const Proceso p = ejecutar(app, folder.path(), {fichero(v)});
    ASSERT_EQ(p.salida, 0) << p.errores.toStdString();
    ASSERT_EQ(trabajos(), (QStringList{"job-0001.pdf", "job-0002.pdf"}));
    EXPECT_EQ(qv::testing::readFile(fuera), "untouched");
    EXPECT_FALSE(QFileInfo(copia).isSymLink());
    QByteArray registro;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString prefijo = folder.file(QStringLiteral("pagina%1").arg(i));
        qv::testing::outputOf(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), folder.file(QStringLiteral("pdf/") + trabajos()[i]),
                               prefijo});
        const auto leido = qv::oracles::readPdf417(qv::testing::readFile(prefijo + QStringLiteral(".png")));
        ASSERT_TRUE(leido.has_value());
        const auto explotado = qv::oracles::stormExplode(
            std::span<const char>(leido->bytes.constData(), std::size_t(leido->bytes.size())));
        ASSERT_TRUE(explotado.has_value());
        registro = explotado->mid(100);
        EXPECT_EQ(campo(registro, 15, 9), nifs[i].toLatin1());
    }
    EXPECT_EQ(qv::testing::readFile(copia), registro);
}

} // namespace

namespace {

// A filing run: the filing file at F_INTERNET, its form number as extension.
class Presentacion : public Ejecucion
{
protected:
    QMap<QString, QString> valoresPresentacion() const
    {
        QMap<QString, QString> v = valores();
        v["FICHEROINTERNET"] = internet();
        return v;
    }
    QStringList entradasZip() const
    {
        const QString lista = qv::testing::outputOf(QStringLiteral("unzip"), {QStringLiteral("-Z1"), internet()});
        return lista.split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(Presentacion, ARunOfThreeReturnsWritesTheArchiveWithTheFilingFileAndPrintsTheSheet)
{
    ASSERT_TRUE(escritor.booIniciado());
    ASSERT_TRUE(escritor.escribirVarias(3, datos()));
    const Proceso p = ejecutar(app, folder.path(), {fichero(valoresPresentacion())});
    EXPECT_EQ(p.salida, 0) << p.errores.toStdString();
    const QList<Entrada> e = leerErrores(errores());
    EXPECT_EQ(codigos(e), (QStringList{"094 MEN", "098 MEN", "098 MEN", "098 MEN", "101 MEN"}))
        << codigos(e).join(u',').toStdString();
    ASSERT_TRUE(QFile::exists(internet()));
    EXPECT_TRUE(qv::testing::outputOf(QStringLiteral("unzip"), {QStringLiteral("-t"), internet()})
                    .contains(QStringLiteral("No errors detected")));
    // Its one entry is the text the run left in its folder.
    const QStringList entradas = entradasZip();
    ASSERT_EQ(entradas.size(), 1) << entradas.join(u',').toStdString();
    const QString extraido = folder.file(QStringLiteral("extraido"));
    qv::testing::outputOf(QStringLiteral("unzip"), {QStringLiteral("-o"), internet(), QStringLiteral("-d"), extraido});
    const QByteArray texto = qv::testing::readFile(extraido + u'/' + entradas[0]);
    EXPECT_EQ(texto, qv::testing::readFile(app.modimp + QStringLiteral("/DEVURU.TXT")));
    // Its sections in their order, and the mark of its body made again.
    const gesximg_tests::Sobre s = gesximg_tests::leerSobre(texto);
    EXPECT_EQ(gesximg_tests::marca(folder.file(QStringLiteral("CUERPO.TXT")), s.cuerpo), s.hash);
    EXPECT_EQ(s.hash.size(), 32);
    QList<QByteArray> secciones, esperadas = {"<ENVIO>", "<RC>", "</RC>", "<R0>", "</R0>", "<RD NUMERO='3'>"};
    for (const QByteArray &l : s.lineas) {
        if (l.startsWith("<DECLAR ") || l.startsWith("</DECLAR") || l.startsWith("<R") || l.startsWith("</R") ||
            l.startsWith("<DATOS") || l.startsWith("</DATOS") || l == "<IMPRESOS>" || l.startsWith("</ENVIO") ||
            l.startsWith("<ENVIO"))
            secciones << l;
        if (l.startsWith("</IMPRESOS"))
            secciones << "</IMPRESOS>";
    }
    for (int i = 1; i <= 3; ++i)
        esperadas << "<DECLAR NAME='" + QByteArray::number(i) + "'>"
                  << "<RI>"
                  << "</RI>"
                  << "<RP>"
                  << "</RP>"
                  << "</DECLAR>";
    esperadas << "</RD>"
              << "<DATOS>";
    for (int i = 1; i <= 3; ++i)
        esperadas << "<REG NAME='" + QByteArray::number(i) + "'>"
                  << "</REG>";
    esperadas << "</DATOS>"
              << "<IMPRESOS>";
    // Each return's printed copy, in the same order.
    for (int i = 1; i <= 3; ++i)
        esperadas << "<REG NAME='" + QByteArray::number(i) + "'>"
                  << "</REG>";
    esperadas << "</IMPRESOS>"
              << "</ENVIO>";
    EXPECT_EQ(secciones, esperadas);
    // Each return with its identification, and its printed taxpayer's copy
    // among the printed forms.
    const QByteArray impresos = texto.mid(texto.indexOf("<IMPRESOS"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(texto.left(texto.indexOf("<IMPRESOS")).contains(Escritor::nif(i).toLatin1())) << i;
        EXPECT_TRUE(impresos.contains(Escritor::nif(i).toLatin1())) << i;
    }
    // The taxpayers' copies went into the file; on paper only the sheet,
    // which lists the returns.
    ASSERT_EQ(trabajos().size(), 1);
    const QString hoja =
        qv::testing::outputOf(QStringLiteral("pdftotext"), {folder.file(QStringLiteral("pdf/") + trabajos()[0]), "-"});
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(hoja.contains(Escritor::nif(i))) << hoja.toStdString();
}

TEST_F(Presentacion, MoreReturnsThanOneFileTakesGiveItsGraveEntryAndNoArchive)
{
    ASSERT_TRUE(escritor.booIniciado());
    ASSERT_TRUE(escritor.escribirVarias(102, datos()));
    const Proceso p = ejecutar(app, folder.path(), {fichero(valoresPresentacion())});
    EXPECT_NE(p.salida, 0);
    const QList<Entrada> e = leerErrores(errores());
    ASSERT_GE(e.size(), 3);
    EXPECT_EQ(codigos(e.mid(e.size() - 3)), (QStringList{"105 GRV", "102 GRV", "102 MEN"}));
    EXPECT_EQ(e[e.size() - 3].referencia, "----------");
    EXPECT_EQ(e[e.size() - 3].correlativo, 0);
    EXPECT_FALSE(QFile::exists(internet()));
}

// The returns of one file must share the period and the year, and a
// taxpayer files once.
TEST_F(Presentacion, ReturnsThatCannotTravelInOneFileGiveTheirEntriesAndNoArchive)
{
    ASSERT_TRUE(escritor.booIniciado());
    struct Caso
    {
        const char *nombre;
        std::function<void(colObjetosMEM &)> segunda;
        const char *esperado;
    };
    const Caso casos[] = {
        {"another period", [&](colObjetosMEM &d) { escritor.poner(d, "DEC847", "PERIODO", QStringLiteral("3T")); },
         "109 GRV"},
        {"another year",
         [&](colObjetosMEM &d) {
             escritor.poner(d, "DEC847", "EJERCICIO", qint32(2006));
             escritor.calcular(d);
         },
         "108 GRV"},
        {"the same taxpayer",
         [&](colObjetosMEM &d) { escritor.poner(d, "DECLARANTE", "NIF", QStringLiteral("12345678z ")); }, "110 GRV"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(datos());
        colObjetosMEM primera = escritor.declaracion(QStringLiteral("12345678Z"));
        colObjetosMEM segunda = escritor.declaracion(Escritor::nif(2));
        c.segunda(segunda);
        ASSERT_TRUE(escritor.escribir(primera, datos()));
        ASSERT_TRUE(escritor.escribir(segunda, datos()));
        const Proceso p = ejecutar(app, folder.path(), {fichero(valoresPresentacion())});
        EXPECT_NE(p.salida, 0);
        const QList<Entrada> e = leerErrores(errores());
        EXPECT_EQ(codigos(e), (QStringList{"094 MEN", "098 MEN", "098 MEN", c.esperado, "102 GRV", "102 MEN"}))
            << codigos(e).join(u',').toStdString();
        // Eleven hyphens, as the check gives them, in the field's ten.
        if (e.size() == 6) {
            EXPECT_EQ(e[3].referencia, "----------");
        }
        EXPECT_FALSE(QFile::exists(internet()));
    }
}

TEST_F(Presentacion, AReturnOfAnotherFormFailsItsRuleAndStopsTheRun)
{
    ASSERT_TRUE(escritor.booIniciado());
    colObjetosMEM d = escritor.declaracion();
    escritor.poner(d, "OTROS", "MODELO", QStringLiteral("848"));
    ASSERT_TRUE(escritor.escribir(d, datos()));
    ASSERT_TRUE(escritor.escribirVarias(1, datos()));
    const Proceso p = ejecutar(app, folder.path(), {fichero(valoresPresentacion())});
    EXPECT_NE(p.salida, 0);
    const QList<Entrada> e = leerErrores(errores());
    EXPECT_EQ(codigos(e), (QStringList{"094 MEN", "005 GRV", "099 GRV", "102 GRV", "102 MEN"}))
        << codigos(e).join(u',').toStdString();
    EXPECT_FALSE(QFile::exists(internet()));
}

} // namespace

namespace {

// Without a display nobody answers a box: a run that cannot go on ends at
// once, with a "GRV" entry in its error file whenever the file is known and
// with a non-zero exit.
TEST_F(Ejecucion, EveryWayARunFailsEndsAtOnceWithAGraveEntryAndANonZeroExit)
{
    ASSERT_TRUE(escritor.booIniciado());
    ASSERT_TRUE(escritor.escribirVarias(1, datos()));
    struct Caso
    {
        const char *nombre;
        std::function<QStringList()> argumentos;
        QStringList esperado; // the error file's entries; none when it cannot be known
    };
    const Caso casos[] = {
        {"copies out of range",
         [&] {
             QMap<QString, QString> v = valores();
             v["COPIASADMINISTRACION"] = "120";
             return QStringList{fichero(v)};
         },
         {"094 MEN", "103 GRV", "103 GRV", "102 GRV", "102 MEN"}},
        {"the data file missing",
         [&] {
             QMap<QString, QString> v = valores();
             v["FICHERODATOS"] = folder.file(QStringLiteral("NOESTA.TXT"));
             return QStringList{fichero(v)};
         },
         {"094 MEN", "103 GRV", "102 GRV", "102 MEN"}},
        {"no data file",
         [&] {
             QMap<QString, QString> v = valores();
             v["FICHERODATOS"] = "-";
             return QStringList{fichero(v)};
         },
         {"094 MEN", "103 GRV", "102 GRV", "102 MEN"}},
        {"the error file is the data file",
         [&] {
             QMap<QString, QString> v = valores();
             v["FICHEROERRORES"] = datos();
             return QStringList{fichero(v)};
         },
         {}},
        {"two arguments",
         [&] {
             return QStringList{fichero(valores()), QStringLiteral("otro")};
         },
         {}},
        {"a folder for a parameters file", [&] { return QStringList{folder.path()}; }, {}},
        {"no argument and no display", [&] { return QStringList{}; }, {}},
        // The error file's layout is in the reference data base: without it
        // nothing can be written, and the exit says it failed.
        {"no reference data base",
         [&] {
             QFile::rename(app.referencia, app.referencia + QStringLiteral(".fuera"));
             return QStringList{fichero(valores())};
         },
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(errores());
        const QStringList argumentos = c.argumentos();
        QElapsedTimer reloj;
        reloj.start();
        const Proceso p = ejecutar(app, folder.path(), argumentos, 30000);
        EXPECT_LT(reloj.elapsed(), 20000);
        EXPECT_EQ(p.salida, 1) << p.errores.toStdString();
        const QList<Entrada> e = leerErrores(errores());
        EXPECT_EQ(codigos(e), c.esperado) << codigos(e).join(u',').toStdString();
    }
    QFile::rename(app.referencia + QStringLiteral(".fuera"), app.referencia);
    // The data file a refused run named stays as it was.
    EXPECT_TRUE(qv::testing::readFile(datos()).startsWith("R01"));
}

} // namespace

namespace {

// Runs in this process, printing to the recorder, the boxes to the test's
// recorder, the temporary files into a private folder as the program's.
class EjecucionInterna : public Ejecucion
{
protected:
    void SetUp() override
    {
        qv::printer::setPrintSystem(impresora);
        QString strError;
        ASSERT_TRUE(carpeta.booPreparar(strError)) << strError.toStdString();
    }
    void TearDown() override { qv::printer::setPrintSystem(nullptr); }

    std::shared_ptr<qv::printer::RecordingPrintSystem> impresora =
        std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"PDF"}, QStringLiteral("PDF"));
    qv::testing::MessageBoxRecorder cajas;
    qvm84706::CarpetaEjecucion carpeta;
    qvm84706::Entorno entorno = entornoDe(app);
};

// A cancel the user confirms in the progress window: the return in process
// is not printed and says so in a "GRV" entry, the rest of the file is not
// read, and the run closes as failed.
TEST_F(EjecucionInterna, ACancelInTheProgressWindowEndsTheRunAsFailed)
{
    ASSERT_TRUE(escritor.booIniciado());
    ASSERT_TRUE(escritor.escribirVarias(3, datos(), true));
    qvm84706::clsMain principal(entorno);
    gesprog::clsGestorProgreso progreso;
    // While the first return is in process, the user presses Cancel and
    // confirms it: a look at the window each time the run lets events in.
    std::function<void()> mirar = [&] {
        auto *frm = static_cast<gesprog::frmProgreso *>(progreso.ventana());
        if (frm && frm->lblProcesoGeneral->text().endsWith(QStringLiteral(" 1"))) {
            cajas.script({qv::vbYes});
            frm->cmdCancelar->click();
            return;
        }
        QMetaObject::invokeMethod(qApp, mirar, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(qApp, mirar, Qt::QueuedConnection);
    EXPECT_FALSE(principal.booRealizarDeclaraciones({fichero(valores())}, progreso));
    EXPECT_TRUE(progreso.booCancelado());
    const QList<Entrada> e = leerErrores(errores());
    EXPECT_EQ(codigos(e), (QStringList{"094 MEN", "111 MEN", "099 GRV", "102 GRV", "102 MEN"}))
        << codigos(e).join(u',').toStdString();
    for (int i = 1; i <= 2 && i < e.size(); ++i)
        EXPECT_EQ(e[i].correlativo, 1);
    EXPECT_TRUE(impresora->jobs().isEmpty()) << "nothing of the cancelled return was printed";
    EXPECT_TRUE(cajas.prompts().contains(QStringLiteral("¿Está Vd. seguro que desea cancelar el proceso?")))
        << cajas.prompts().join(u'\n').toStdString();
}

} // namespace

namespace {

// Whenever a run fails, a "GRV" entry of the run comes before its closing
// "102": a reading that fails, a check at the end of a filing run that
// fails, a filing sheet that cannot be printed.
TEST_F(EjecucionInterna, ARunThatFailsHasARunLevelGraveEntryBeforeItsClosing)
{
    ASSERT_TRUE(escritor.booIniciado());
    struct Caso
    {
        const char *nombre;
        std::function<QMap<QString, QString>()> preparar;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"a data file that is no regular file",
         [&] {
             QFile::remove(datos());
             ::mkfifo(QFile::encodeName(datos()).constData(), 0600);
             return valores();
         },
         {"094 MEN", "102 GRV", "102 MEN"}},
        {"a filing run without a return",
         [&] {
             QFile(datos()).open(QIODevice::WriteOnly);
             QMap<QString, QString> v = valores();
             v["FICHEROINTERNET"] = internet();
             return v;
         },
         {"094 MEN", "102 GRV", "102 MEN"}},
        {"a filing sheet the printer refuses",
         [&] {
             escritor.escribirVarias(2, datos());
             impresora->setRefuseJobs(true);
             QMap<QString, QString> v = valores();
             v["FICHEROINTERNET"] = internet();
             return v;
         },
         {"094 MEN", "098 MEN", "098 MEN", "169 GRV", "102 GRV", "102 MEN"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(datos());
        impresora->setRefuseJobs(false);
        const QMap<QString, QString> v = c.preparar();
        qvm84706::clsMain principal(entorno);
        gesprog::clsGestorProgreso progreso;
        EXPECT_FALSE(principal.booRealizarDeclaraciones({fichero(v)}, progreso));
        const QList<Entrada> e = leerErrores(errores());
        EXPECT_EQ(codigos(e), c.esperado) << codigos(e).join(u',').toStdString();
        for (const Entrada &x : e)
            if (x.tipo == u"GRV") {
                EXPECT_EQ(x.correlativo, 0);
                EXPECT_EQ(x.referencia, "----------");
            }
    }
}

// Each return is one printer document in single-document mode: its copies
// together, ended with the return, whatever became of the one before.
TEST_F(EjecucionInterna, InSingleDocumentModeEachReturnIsOneDocument)
{
    ASSERT_TRUE(escritor.booIniciado());
    ASSERT_TRUE(escritor.escribirVarias(1, datos()));
    QFile f(datos());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("R01847\r\n");
    f.close();
    ASSERT_TRUE(escritor.escribirVarias(1, datos()));
    QMap<QString, QString> v = valores();
    v["SOLOUNDOCUMENTO"] = "X";
    v["COPIASINTERESADO"] = "2";
    qvm84706::clsMain principal(entorno);
    gesprog::clsGestorProgreso progreso;
    EXPECT_FALSE(principal.booRealizarDeclaraciones({fichero(v)}, progreso)) << "the second return fails";
    ASSERT_EQ(impresora->jobs().size(), 2);
    for (const auto &job : impresora->jobs()) {
        EXPECT_TRUE(job.finished);
        EXPECT_EQ(job.pages.size(), 3) << "one administration's copy and two taxpayer's";
    }
    // The return that failed fails the run, though the one after it printed.
    EXPECT_EQ(codigos(leerErrores(errores())),
              (QStringList{"094 MEN", "098 MEN", "148 GRV", "099 GRV", "098 MEN", "102 GRV", "102 MEN"}));
}

} // namespace

namespace {

// The running number of a return is 16-bit: the return past the last one it
// can number gets a "GRV" entry of the run, is not processed, and stops the
// reading.
TEST_F(EjecucionInterna, TheReturnPastTheLastRunningNumberStopsTheReading)
{
    QByteArray bloque;
    for (int i = 0; i <= qvm84706::clsMain::kMaximoDeclaraciones; ++i)
        bloque += "R0184720072T12345678ZC\r\n";
    folder.write(QStringLiteral("KWEDAT.TMP"), bloque);
    qvm84706::clsMain principal(entorno);
    gesprog::clsGestorProgreso progreso;
    EXPECT_FALSE(principal.booRealizarDeclaraciones({fichero(valores())}, progreso));
    const QList<Entrada> e = leerErrores(errores());
    ASSERT_GE(e.size(), 4);
    EXPECT_EQ(codigos(e.mid(e.size() - 3)), (QStringList{"167 GRV", "102 GRV", "102 MEN"}));
    EXPECT_EQ(e[e.size() - 4].correlativo, qvm84706::clsMain::kMaximoDeclaraciones) << "the last one numbered";
    EXPECT_EQ(e.size(), 1 + 2 * qvm84706::clsMain::kMaximoDeclaraciones + 3);
}

} // namespace
