// The filing object: the checks of a selection (any taxpayer seen before in
// it refused), and filing runs over the shipped data bases with a stand-in
// print module started from a program folder and a temporary folder whose
// names hold blanks and a quote: what the print module's error file and exit
// make of the run (stamps, none, a failure), the stamps in one transaction,
// a stamp whose return went meanwhile named after the run, a return that
// cannot be written stopping the run, the run's files left as owner-only
// copies, and a taxpayer that another copy of the program holds refused.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QApplication>
#include <QHash>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "filing/gespre/clsarbolerrores.h"
#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/f_impresora.h"
#include "main/clsgestorred.h"
#include "main/clspresentacion.h"
#include "main/ficheroerrores.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "main/testhooks.h"
#include "main/tests/copias.h"
#include "main/tests/presentacionfixture.h"
#include "printmodule/qvm84706/tests/ejecucion.h"
#include "main/tests/programafixture.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/pdfreading.h"

namespace {

using gespre::colDeclaracion;
using gespre::colSeleccion;

// Builds one row of a selection from key and value pairs. The collection takes the value first and
// the key second, the reverse of the order in which the pairs are written.
colDeclaracion fila(std::initializer_list<std::pair<const char *, const char *>> p_Valores)
{
    colDeclaracion f;
    for (const auto &[clave, valor] : p_Valores)
        f.add(QString::fromUtf8(valor), QString::fromLatin1(clave));
    return f;
}

// Holds a program folder, a temporary folder and a Windows folder under one scratch folder, with
// three returns numbered 1 to 3 in the user data base. Tests start a run through ejecutar and read
// its effect with sellos, sellada and copia.
class PresentacionTest : public programa_fixture::ProgramaTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it provides the scratch folder and the open data bases that the
        // lines below use.
        ProgramaTest::SetUp();
        programa = folder.file(QStringLiteral("Programa de 'prueba' 2006"));
        ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("/ModImp")));
        ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("/Internet")));
        ASSERT_TRUE(QFile::link(QStringLiteral(TOLVE_MODULO_FALSO), programa + QStringLiteral("/ModImp/QVM84706")));
        temporal = folder.file(QStringLiteral("temporal con 'comilla' y blancos"));
        ASSERT_TRUE(QDir().mkpath(temporal));
        windows = folder.file(QStringLiteral("Windows"));
        ASSERT_TRUE(QDir().mkpath(windows));
        // The old values are kept before the first qputenv, and TearDown puts them back. A
        // variable that a test sets and that is not in this list has to be unset by the test
        // itself.
        for (const char *v : {"TMPDIR", "QV_WINDOWS_DIR", "QV_MODULO_FALSO", "QV_MODULO_ARGUMENTOS"})
            antes.append({v, qgetenv(v)});
        qputenv("TMPDIR", QFile::encodeName(temporal));
        qputenv("QV_WINDOWS_DIR", QFile::encodeName(windows));
        qputenv("QV_MODULO_ARGUMENTOS", QFile::encodeName(folder.file(QStringLiteral("argumentos.txt"))));
        qv::printer::setPrintSystem(
            std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}, QStringLiteral("Impresora")));
        presentacion.objLectura = &lectura;
        presentacion.strCarpetaPrograma = programa;
        // Limits how long a run waits for the print module, in seconds; the test with a module
        // that never ends lowers it.
        presentacion.lngSegundosModuloImpresion = 20;
        job.objGestorMensajes = std::make_shared<gesmsg::clsGesMSG>();
        job.objGestorMensajes->strTabla = QStringLiteral("PRESENTACION_MENSAJES");
        ASSERT_TRUE(job.objGestorMensajes->booCargar(lectura.Dtb));
        job.objPresentacion = &presentacion;
        // The rule errors' texts come from the program's catalogue.
        tolve::goGestorErrores = errores;
        // Three taxpayers with one return each, all of the same year and period, so together they
        // pass the checks of a selection. The counters follow the order of insertion, which is the
        // order sellos lists them in.
        otraConexion()->executeScript(
            "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, CP, MUNICIPIO, PROVINCIA, PRO_COD) VALUES"
            " ('12345678Z', 'GARCIA LOPEZ ANA', 'CL', 'NAGUSIA', '12', '20001', 'DONOSTIA', 'GUIPÚZCOA', 20),"
            " ('87654321X', 'IBAÑEZ MUÑOZ JOSE', 'CL', 'NAGUSIA', '14', '20001', 'DONOSTIA', 'GUIPÚZCOA', 20),"
            " ('11111111H', 'URIARTE ARANA MIREN', 'CL', 'NAGUSIA', '16', '20001', 'DONOSTIA', 'GUIPÚZCOA', 20);"
            "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z'), ('87654321X'), ('11111111H');"
            "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES"
            " ('12345678Z', 2007, '2T', 1), ('87654321X', 2007, '2T', 2), ('11111111H', 2007, '2T', 3);");
    }
    void TearDown() override
    {
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing, so the two are restored differently.
        for (const auto &[nombre, valor] : antes)
            valor.isNull() ? qunsetenv(nombre) : qputenv(nombre, valor);
        qv::printer::setPrintSystem(nullptr);
        // The global shares the fixture's error manager; dropping it here keeps it from living on
        // into the next test.
        tolve::goGestorErrores.reset();
    }

    // The rows of the filing list, as the selection screen hands them over.
    colSeleccion seleccion() const { return presentacion_fixture::seleccion(otraConexion()); }

    // A run with the stand-in acting as `modo`, the options accepted.
    bool ejecutar(const char *modo, const char *tipo = "P", const colSeleccion *p_Seleccion = nullptr)
    {
        // The child inherits the environment, so the mode has to be set before the run starts the
        // print module.
        qputenv("QV_MODULO_FALSO", modo);
        qv::testing::ModalScript guion;
        presentacion_fixture::aceptarOpciones(guion, job);
        // The viewer of the print module's error file, when the run shows it.
        guion.answer("F_MOSTRAR", [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        // Without a selection given, the rows are read now, at the call. A test that changes the
        // table after choosing passes its own rows instead.
        const colSeleccion filas = p_Seleccion ? *p_Seleccion : seleccion();
        refrescar = false;
        const bool booResultado =
            presentacion.booRealizarPresentacion(filas, QString::fromLatin1(tipo), refrescar, &job);
        // A scripted window that never opened means the run stopped earlier than the test
        // supposes; the error tree is added to the message to tell why.
        EXPECT_TRUE(guion.unanswered().isEmpty())
            << guion.unanswered().join(' ').toStdString() << arbol().toStdString();
        return booResultado;
    }

    // The findings the error tree was given, for a failure's message.
    QString arbol() const
    {
        // Flattens the groups of the tree to one line for each finding, its fields joined by bars.
        QStringList out;
        for (const gespre::GrupoErroresRef &grupo : *job.objArbolErrores->colErrores)
            for (const gespre::colTernaError &e : grupo->colErrores)
                out << grupo->strDescripcion + QStringLiteral(": ") + QStringList(e.begin(), e.end()).join('|');
        return out.join('\n');
    }

    // "NIF FECHA HORA DESTINO" of every return, in counter order; "-" where empty.
    QStringList sellos() const
    {
        // The line holds just the NIF and the destination, such as "12345678Z P", or "12345678Z -"
        // for a return without one. The date and the time change with each run, so sellada checks
        // them by their form.
        QStringList out;
        for (qv::store::RecordSet rs = otraConexion()->query(
                 QStringLiteral("SELECT NIF, FECHA, HORA, DESTINO FROM [DECLARACION 847] ORDER BY CONTADOR"));
             !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2").arg(rs.text(0), rs.text(3).isEmpty() ? QStringLiteral("-") : rs.text(3));
        return out;
    }
    // True when the date reads like 01/02/2007 and the time like 10:20:30. The digits are matched
    // by shape, so the moment itself is not compared.
    bool sellada(int contador) const
    {
        auto rs = otraConexion()->query(QStringLiteral("SELECT FECHA, HORA FROM [DECLARACION 847] WHERE CONTADOR = ?"),
                                        {qint32(contador)});
        return QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(rs.text(0)).hasMatch() &&
               QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(rs.text(1)).hasMatch();
    }
    // The path of a run's file as kept in the program folder after the run.
    QString copia(const char *nombre) const { return programa + u'/' + QString::fromLatin1(nombre); }

    QString programa, temporal, windows;
    // The names are string literals, so the pointers stay valid until TearDown.
    QList<std::pair<const char *, QByteArray>> antes;
    tolve::ClsPresentacion presentacion{g};
    // Declared after presentacion, to which it holds a pointer, so it is destroyed before it.
    gespre::clsGesPresentacion job;
    bool refrescar = false;
    // The last run showed the error file.
    bool booVisor = false;
};

// The return window's own objects: a filing refuses a deferral or a debt,
// then a surcharge or late-payment interest; printing is never refused.
TEST_F(PresentacionTest, TheReturnWindowsFilingRefusesADeferralADebtASurchargeAndInterest)
{
    // Expected texts come from the catalogue by number, so a change of wording does not break the
    // cases.
    auto val = [&](int n) { return g.procedimientos.strObtenerMensaje(QStringLiteral("VAL"), n, QStringLiteral("C")); };
    struct Caso
    {
        const char *tipo, *aplazamiento, *deuda;
        qint64 recargo, demora;
        QStringList hallazgos;
    };
    // Message 18 answers a deferral or a debt marked with a capital S, and 12 a surcharge or
    // interest above zero. With "S" and a surcharge of 5 both come, 18 first; a small "s" marks
    // nothing, so that row gives 12 alone. Type P carries every mark and gets no message.
    const Caso casos[] = {
        {"I", "N", "N", 0, 0, {}},        {"I", "S", "N", 5, 0, {val(18), val(12)}},
        {"I", "N", "S", 0, 0, {val(18)}}, {"I", "s", "N", 0, 1, {val(12)}},
        {"P", "S", "S", 5, 5, {}},
    };
    for (const Caso &c : casos) {
        // A fresh return object for each case, since values assigned for one would otherwise carry
        // over to the next.
        auto dec = qv::newCollection();
        ASSERT_TRUE(objetos.booCrearObjeto(QStringLiteral("DEC847"), *dec));
        objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("APLAZAMIENTO"),
                             QString::fromLatin1(c.aplazamiento), *dec);
        objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("DEUDA"), QString::fromLatin1(c.deuda), *dec);
        objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP10_RECARGO"),
                             qv::Currency::fromUnits(c.recargo), *dec);
        objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP10_DEMORA"), qv::Currency::fromUnits(c.demora),
                             *dec);
        gesodao::colObjetosMEM datos;
        datos.add(dec, QStringLiteral("DEC847"));
        registrobas::ListaNombres hallazgos;
        EXPECT_EQ(presentacion.booValidarSeleccion(datos, QString::fromLatin1(c.tipo), hallazgos),
                  c.hallazgos.isEmpty())
            << c.tipo << c.aplazamiento << c.deuda;
        EXPECT_EQ(QStringList(hallazgos.begin(), hallazgos.end()), c.hallazgos) << c.tipo << c.aplazamiento << c.deuda;
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
}

TEST_F(PresentacionTest, ASelectionRefusesATaxpayerSeenBeforeAnywhereInIt)
{
    struct Caso
    {
        const char *tipo;
        QList<colDeclaracion> filas;
        // The message numbers expected, in order; an empty list means the selection is accepted.
        QList<int> mensajes;
    };
    const colDeclaracion a = fila({{"NIF", "12345678Z"}, {"EJERCICIO", "2007"}, {"PER_COD", "2T"}});
    const colDeclaracion b = fila({{"NIF", "87654321X "}, {"EJERCICIO", "2007"}, {"PER_COD", "2T"}});
    // The same taxpayer as the first row, with a blank in front and a small letter: NIFs are
    // compared trimmed and without regard to case.
    const colDeclaracion a2 = fila({{"NIF", " 12345678z"}, {"EJERCICIO", "2007"}, {"PER_COD", "2T"}});
    // Both the year and the period differ from the first row's, and each difference adds its own
    // message, hence 9 twice.
    const colDeclaracion otra = fila({{"NIF", "11111111H"}, {"EJERCICIO", "2006"}, {"PER_COD", "1T"}});
    const colDeclaracion recargo = fila(
        {{"NIF", "1"}, {"EJERCICIO", "2007"}, {"PER_COD", "2T"}, {"GP10_RECARGO", "0,00"}, {"GP10_DEMORA", "3,50"}});
    // A zero amount and an empty one both count as no surcharge and no interest.
    const colDeclaracion cero =
        fila({{"NIF", "1"}, {"EJERCICIO", "2007"}, {"PER_COD", "2T"}, {"GP10_RECARGO", "0,00"}, {"GP10_DEMORA", ""}});
    QList<colDeclaracion> cien;
    // Rows with the NIFs 0 to 100, so no repeat gets in the way of the limit: the first 100 are
    // accepted and all 101 give message 11. The pointer from constData holds until the end of the
    // statement, by which time fila has copied the text.
    for (int i = 0; i < 101; ++i)
        cien << fila({{"NIF", QByteArray::number(i).constData()}, {"EJERCICIO", "2007"}, {"PER_COD", "2T"}});
    const Caso casos[] = {
        {"P", {a, b, a2}, {}},       {"I", {a, b}, {}},      {"I", {a, b, a2}, {16}}, // not next to each other
        {"I", {a, a2}, {16}},        {"I", {}, {10}},        {"P", {}, {10}},
        {"I", {a, otra}, {9, 9}},    {"I", {recargo}, {12}}, {"I", {cero}, {}},
        {"I", cien.mid(0, 100), {}}, {"I", cien, {11}},
    };
    for (const Caso &c : casos) {
        colSeleccion sel;
        for (const colDeclaracion &f : c.filas)
            sel.add(f);
        registrobas::ListaNombres errores;
        const bool booCorrecto = presentacion.booValidarSeleccion(sel, QString::fromLatin1(c.tipo), errores);
        QStringList esperados;
        for (int n : c.mensajes)
            esperados << g.procedimientos.strObtenerMensaje(QStringLiteral("VAL"), n, QStringLiteral("C"));
        QStringList dados;
        for (const QString &e : errores)
            dados << e;
        // Compares the whole list, so an extra message, a missing one or a different order fails.
        EXPECT_EQ(dados, esperados) << c.tipo << " " << c.filas.size();
        EXPECT_EQ(booCorrecto, c.mensajes.isEmpty());
    }
    // The reworded message says any repeat, in both languages.
    EXPECT_EQ(g.procedimientos.strObtenerMensaje(QStringLiteral("VAL"), 16, QStringLiteral("C")),
              "Ha seleccionado más de una declaración del mismo declarante.");
    EXPECT_FALSE(
        g.procedimientos.strObtenerMensaje(QStringLiteral("VAL"), 16, QStringLiteral("E")).contains("ondoren"));
}

TEST_F(PresentacionTest, TheErrorFileIsJudgedByItsLastRecordAndItsSevereEntries)
{
    // The reader cuts each line by the record formats of the log, so these have to be loaded
    // before any text is judged.
    gesficdao::clsProcesadorFicheros log;
    ASSERT_TRUE(log.booFormatos_Cargar(lectura.Dtb, QStringLiteral("MI_FORMATO_LOG")));
    using E = tolve::LecturaErrores::Estado;
    struct Caso
    {
        QByteArray texto;
        E estado;
        // Independent of the state: a file with a severe entry and no closing one is both unclosed
        // and severe.
        bool grave;
    };
    const QByteArray aviso = "00001            005 AVI   Aviso\r\n";
    const QByteArray grave = "00001            099 GRV   No impresa\r\n";
    // A line with kind "-----" goes on with the entry above it. It neither undoes a closing entry
    // before it nor counts as an entry after it.
    const QByteArray sigue = "00000            000 ----- sigue la descripcion\r\n";
    const QByteArray bien = "00000            101 MEN   Proceso terminado correctamente.\r\n";
    const QByteArray mal = "00000            102 GRV   El proceso no ha terminado correctamente.\r\n";
    // The last true entry decides: a warning and then 101 is closed, 101 and then a warning is
    // not. Blank lines count for nothing, so a file of them is empty. In the last row the lone CR
    // makes the severe entry a line of its own after the closing one, so the file is unclosed and
    // severe.
    const Caso casos[] = {
        {aviso + "\r\n   \r\n" + bien, E::Cerrado, false},
        {aviso + bien + sigue, E::Cerrado, false}, // a continuation closes nothing, nor opens
        {grave + mal, E::Cerrado, true},
        {grave + sigue + mal, E::Cerrado, true},
        {aviso, E::SinCierre, false},
        {bien + aviso, E::SinCierre, false},
        {grave, E::SinCierre, true},
        {"", E::Vacio, false},
        {"\r\n  \r\n", E::Vacio, false},
        // A CR alone ends a line too: what follows it is a line of its own.
        {aviso + bien + "\r  ", E::Cerrado, false},
        {"\r ", E::Vacio, false},
        {aviso + "00000            101 MEN   Fin\r" + grave, E::SinCierre, true},
    };
    for (const Caso &c : casos) {
        const tolve::LecturaErrores l = tolve::LeerErrores(c.texto, log);
        EXPECT_EQ(l.estado, c.estado) << c.texto.toStdString();
        EXPECT_EQ(l.booGrave, c.grave) << c.texto.toStdString();
    }
    // A missing file and a folder in its place are both reported as absent, a state apart from a
    // file that is there and empty.
    EXPECT_EQ(tolve::LeerFicheroErrores(folder.file("no-existe"), log).estado, E::Ausente);
    EXPECT_EQ(tolve::LeerFicheroErrores(folder.path(), log).estado, E::Ausente);
}

TEST_F(PresentacionTest, MessagesAndWarningsOfThePrintModuleStampEveryReturn)
{
    // A warning and a message closed by 101 with exit 0 are a success: warnings do not keep
    // returns from being stamped.
    ASSERT_TRUE(ejecutar("men")) << cajas().join('\n').toStdString();
    EXPECT_TRUE(refrescar);
    EXPECT_EQ(sellos(), QStringList({"12345678Z P", "87654321X P", "11111111H P"}));
    EXPECT_TRUE(sellada(1) && sellada(3));
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
    // The one argument, the parameters file, whatever blanks and quotes its path holds.
    const QString argumentos = QString::fromLocal8Bit(qv::testing::readFile(folder.file("argumentos.txt")));
    EXPECT_TRUE(argumentos.startsWith(temporal + u'/')) << argumentos.toStdString();
    EXPECT_FALSE(argumentos.contains(u'\n'));
    // The run's files: kept in the program folder for their owner alone, the temporaries gone.
    for (const char *nombre : {"KWEDAT.TXT", "KWEERR.TXT", "KWEPAR.TXT", "KWEMAR.TXT"}) {
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(copia(nombre)).constData(), &st), 0) << nombre;
        // The files hold taxpayers' data, so neither the group nor others get any permission,
        // whatever the umask of the process.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << nombre;
    }
    EXPECT_TRUE(qv::testing::readFile(copia("KWEERR.TXT")).contains("101 MEN"));
    const QByteArray parametros = qv::testing::readFile(copia("KWEPAR.TXT"));
    EXPECT_TRUE(parametros.contains("COPIASINTERESADO=1")) << parametros.toStdString();
    EXPECT_TRUE(parametros.contains("KWE=S"));
    // One R01 record opens each return, so the count is the number of returns written.
    EXPECT_EQ(qv::testing::readFile(copia("KWEDAT.TXT")).count("R01"), 3);
    EXPECT_TRUE(QDir(temporal).entryList(QDir::Files).isEmpty()) << QDir(temporal).entryList().join(' ').toStdString();
}

TEST_F(PresentacionTest, TheRunsFilesAreKeptFromAnotherFileSystemAndNeverThroughALinkAtTheirNames)
{
    // A link at a copy's name in the program folder is replaced, not followed.
    const QString fuera = folder.write(QStringLiteral("fuera.txt"), "no se toca");
    // The link is in place before the run. A copy written through it would overwrite the file
    // outside, whose content is checked afterwards.
    ASSERT_TRUE(QFile::link(fuera, copia("KWEDAT.TXT")));
    // The two halves of this test need different conditions: first both folders on one file
    // system, where a file can be moved by renaming, then on two, where its content has to be
    // copied. The device numbers prove which case is being run.
    struct stat enTemporal, enPrograma;
    ASSERT_EQ(::stat(QFile::encodeName(temporal).constData(), &enTemporal), 0);
    ASSERT_EQ(::stat(QFile::encodeName(programa).constData(), &enPrograma), 0);
    ASSERT_EQ(enTemporal.st_dev, enPrograma.st_dev);
    ASSERT_TRUE(ejecutar("men")) << cajas().join('\n').toStdString();
    EXPECT_EQ(qv::testing::readFile(fuera), QByteArray("no se toca"));
    EXPECT_FALSE(QFileInfo(copia("KWEDAT.TXT")).isSymLink());
    EXPECT_EQ(qv::testing::readFile(copia("KWEDAT.TXT")).count("R01"), 3);

    // Temporaries on another file system (a memory one) are copied.
    QTemporaryDir memoria(QStringLiteral("/dev/shm/qvtest-XXXXXX"));
    struct stat enMemoria;
    // Without a memory file system, or with one on the same device, the second half would only
    // repeat the first, so the test ends here as skipped.
    if (!memoria.isValid() || ::stat(QFile::encodeName(memoria.path()).constData(), &enMemoria) != 0 ||
        enMemoria.st_dev == enPrograma.st_dev)
        GTEST_SKIP() << "no other file system for the temporaries";
    qputenv("TMPDIR", QFile::encodeName(memoria.path()));
    // Takes off the stamps of the first run, so the second starts from unstamped returns.
    otraConexion()->execute(QStringLiteral("UPDATE [DECLARACION 847] SET FECHA = '', HORA = '', DESTINO = ''"));
    ASSERT_TRUE(ejecutar("men")) << cajas().join('\n').toStdString();
    for (const char *nombre : {"KWEDAT.TXT", "KWEERR.TXT", "KWEPAR.TXT", "KWEMAR.TXT"}) {
        struct stat st;
        // lstat looks at the name itself; stat would follow a link and report the file behind it
        // as a regular one.
        ASSERT_EQ(::lstat(QFile::encodeName(copia(nombre)).constData(), &st), 0) << nombre;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << nombre;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << nombre;
    }
    EXPECT_EQ(qv::testing::readFile(copia("KWEDAT.TXT")).count("R01"), 3);
    EXPECT_TRUE(qv::testing::readFile(copia("KWEERR.TXT")).contains("101 MEN"));
    EXPECT_TRUE(QDir(memoria.path()).entryList(QDir::Files).isEmpty())
        << QDir(memoria.path()).entryList().join(' ').toStdString();
}

// Switches the language to "E" and expects the run to go as in "C", with the window title and the
// parameters file in the other language.
TEST_F(PresentacionTest, ABasqueRunReadsTheSameColumnsAndStampsTheSame)
{
    // The province is checked against its name in the language.
    otraConexion()->execute(QStringLiteral("UPDATE PERSONAS SET PROVINCIA = 'GIPUZKOA'"));
    // The filing object, the job and the message manager each keep a language of their own, so all
    // three are set.
    presentacion.strIdioma = QStringLiteral("E");
    job.strIdioma = QStringLiteral("E");
    job.objGestorMensajes->strIdioma = QStringLiteral("E");
    ASSERT_TRUE(ejecutar("men", "P")) << cajas().join('\n').toStdString();
    EXPECT_EQ(job.frmImpresora->windowTitle(), "Inprimatzeko aukerak");
    EXPECT_EQ(sellos(), QStringList({"12345678Z P", "87654321X P", "11111111H P"}));
    EXPECT_TRUE(qv::testing::readFile(copia("KWEPAR.TXT")).contains("IDIOMA=E"));
}

// Success needs both a closed error file without severe entries and exit 0. Every other outcome
// leaves the returns unstamped and asks for no refresh.
TEST_F(PresentacionTest, WhatTheErrorFileAndTheExitSayDecidesTheRun)
{
    struct Caso
    {
        const char *modo;
        const char *caja; // part of the one box shown; empty: none (the file is shown)
    };

    // Severe entries are shown in the viewer, with exit 0 or 1, and bring no box. "salida1" has a
    // file that reads well, so the exit alone fails the run. A module killed by a signal and one
    // stopped at the time limit are both told as state -1.
    const Caso casos[] = {
        {"grv", ""},
        {"grv1", ""},
        {"salida1", "estado 1"},
        {"vacio", "no ha dejado fichero de errores"},
        {"sincierre", "incompleto"},
        {"matar", "estado -1"},
        {"esperar", "estado -1"},
    };
    // The "esperar" mode sleeps for a minute; two seconds make the limit expire quickly and leave
    // time enough for the modes that end at once.
    presentacion.lngSegundosModuloImpresion = 2;
    for (const Caso &c : casos) {
        boxes.clear();
        EXPECT_FALSE(ejecutar(c.modo)) << c.modo;
        EXPECT_FALSE(refrescar) << c.modo;
        EXPECT_EQ(sellos(), QStringList({"12345678Z -", "87654321X -", "11111111H -"})) << c.modo;
        if (*c.caja) {
            // One box for one failure: a run that told both the exit and the file's state would
            // fail here.
            ASSERT_EQ(boxes.count(), 1) << c.modo << cajas().join('\n').toStdString();
            EXPECT_TRUE(boxes.last().prompt.contains(QString::fromUtf8(c.caja))) << boxes.last().prompt.toStdString();
        } else {
            EXPECT_EQ(boxes.count(), 0) << c.modo << cajas().join('\n').toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(copia("KWEERR.TXT")));
    }
}

TEST_F(PresentacionTest, AReturnDeletedWhileThePrintModuleRunsIsNamedAndTheOthersStamped)
{
    // The stand-in deletes the second return before it writes its error file.
    qputenv("QV_MODULO_BORRAR", (strUsuario + QStringLiteral("|2")).toLocal8Bit());
    // The run still succeeds: the paper is printed, and one return that has gone does not hold
    // back the stamps of the others.
    EXPECT_TRUE(ejecutar("men")) << cajas().join('\n').toStdString();
    // This variable is not among those the fixture restores, so leaving it set would make later
    // runs delete a return too.
    qunsetenv("QV_MODULO_BORRAR");
    EXPECT_EQ(sellos(), QStringList({"12345678Z P", "11111111H P"}));
    // The missing return is named by NIF, year, period and counter, the same text that the box
    // shows.
    EXPECT_EQ(presentacion.colSinSellar(), QStringList({"87654321X 2007 2T 2"}));
    ASSERT_EQ(boxes.count(), 1) << cajas().join('\n').toStdString();
    EXPECT_TRUE(boxes.last().prompt.contains("87654321X 2007 2T 2"));
    EXPECT_EQ(boxes.last().title, "Actualizar Tabla");
}

TEST_F(PresentacionTest, AReturnThatCannotBeLoadedStopsTheRunBeforeThePrintModule)
{
    // Taken before the deletion, so the list still names return 2 and the run finds out only when
    // it loads it.
    const colSeleccion filas = seleccion();
    otraConexion()->execute(QStringLiteral("DELETE FROM [DECLARACION 847] WHERE CONTADOR = 2"));
    QFile::remove(folder.file("argumentos.txt"));
    EXPECT_FALSE(ejecutar("men", "P", &filas));
    EXPECT_EQ(sellos(), QStringList({"12345678Z -", "11111111H -"}));
    EXPECT_FALSE(QFileInfo::exists(folder.file("argumentos.txt"))) << "no print module";
    // The returns before it were written; none after.
    EXPECT_EQ(qv::testing::readFile(copia("KWEDAT.TXT")).count("R01"), 1);
}

// Unlike a return that cannot be loaded, this one fails halfway through its records. What was
// built of it is not written either, so the data file stays empty.
TEST_F(PresentacionTest, AReturnWhoseRecordsCannotAllBeBuiltStopsTheRunThere)
{
    auto db = referenciaCambiada(QStringLiteral("DELETE FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = 'R05'"));
    ASSERT_TRUE(db);
    // A second processor whose entry formats lack R05, so building that record is bound to fail.
    gesficdao::clsProcesadorFicheros sinR05;
    ASSERT_TRUE(sinR05.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_ENTRADA")));
    // The same objects as the fixture's own, with the incomplete processor in place of the good
    // one.
    tolve::Globales otros{objetos, conexiones, escritura, validaciones, *errores, sinR05, *listas, procedimientos};
    tolve::ClsPresentacion otra(otros);
    otra.objLectura = &lectura;
    otra.strCarpetaPrograma = programa;
    job.objPresentacion = &otra;
    QFile::remove(folder.file("argumentos.txt"));
    // ejecutar runs the fixture's own filing object, so this test sets the mode and the answers by
    // itself.
    qputenv("QV_MODULO_FALSO", "men");
    qv::testing::ModalScript guion;
    presentacion_fixture::aceptarOpciones(guion, job);
    bool refresco = false;
    EXPECT_FALSE(otra.booRealizarPresentacion(seleccion(), QStringLiteral("P"), refresco, &job));
    EXPECT_FALSE(QFileInfo::exists(folder.file("argumentos.txt"))) << "no print module";
    EXPECT_EQ(QFileInfo(copia("KWEDAT.TXT")).size(), 0) << "nothing of the return, nor of the others";
    EXPECT_EQ(QFileInfo(copia("KWEPAR.TXT")).size(), 0);
    EXPECT_FALSE(boxes.boxes().isEmpty()) << "the processor tells what it could not build";
    EXPECT_EQ(sellos(), QStringList({"12345678Z -", "87654321X -", "11111111H -"}));
}

// One taxpayer is locked beforehand by this copy, one by another copy and one by nobody, so that
// the run's handling of each kind of lock can be told apart.
TEST_F(PresentacionTest, ATaxpayerAnotherCopyHoldsIsRefusedAndOnlyTheRunsOwnLocksGo)
{
    // The network data base and the users folder of the working folder.
    const QString trabajo = folder.file(QStringLiteral("Trabajo"));
    const QString usuarios = trabajo + QStringLiteral("/_Usuarios");
    const QString red = trabajo + QStringLiteral("/ZIRAVO06.MDB");
    ASSERT_TRUE(QDir().mkpath(usuarios));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/ZIRAVO06.MDB"), red));
    // QFile::copy carries the permissions over, and locks are written into this data base, so the
    // owner needs the right to write.
    QFile::setPermissions(red, QFile::ReadOwner | QFile::WriteOwner);
    tolve::testhooks::setCarpetaAplicacion(programa);
    tolve::clsGestorRed gestor;
    QString carpeta = usuarios;
    // The order matters: the users folder, then the path of the network data base, then the shared
    // connection, and only then a lock.
    ASSERT_TRUE(gestor.booInicializar(carpeta));
    gestor.strBD_RED = red;
    ASSERT_TRUE(gestor.booConectarAccesoCompartido());
    presentacion.objGestorRed = &gestor;
    // This copy's own window holds the first taxpayer: the run leaves that lock alone.
    ASSERT_TRUE(gestor.booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("12345678Z")));

    // A second copy of the program that obeys text commands; it goes through the same steps and
    // then takes the third taxpayer.
    tolve::testing::Copia otra(programa, {});
    ASSERT_EQ(otra.ask(QStringLiteral("init ") + usuarios).section(u' ', 0, 0), QStringLiteral("true"));
    ASSERT_EQ(otra.ask(QStringLiteral("db ") + red), QStringLiteral("ok"));
    ASSERT_EQ(otra.ask(QStringLiteral("shared")), QStringLiteral("true"));
    ASSERT_EQ(otra.ask(QStringLiteral("lock DECLARANTE 11111111H")), QStringLiteral("true"));

    // One taxpayer held elsewhere stops the whole run, so the two that are free stay unstamped as
    // well.
    EXPECT_FALSE(ejecutar("men"));
    EXPECT_EQ(sellos(), QStringList({"12345678Z -", "87654321X -", "11111111H -"}));
    ASSERT_GE(boxes.count(), 1);
    EXPECT_TRUE(boxes.boxes().first().prompt.startsWith(
        g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 19, QStringLiteral("C"))))
        << boxes.boxes().first().prompt.toStdString();
    EXPECT_TRUE(boxes.boxes().first().prompt.contains("11111111H"));
    // The lock this copy held before the run is still its; the run's own went.
    auto titular = [&](const char *nif) {
        // Opened anew at each call, to read the locks as they are stored and not through the
        // connection of either copy.
        qv::store::RecordSet rs = qv::store::Database::open(red)->query(
            QStringLiteral("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = 'DECLARANTE' AND VALOR = ?"),
            {QString::fromLatin1(nif)});
        return rs.eof() ? QString() : rs.text(0);
    };
    EXPECT_EQ(titular("12345678Z"), gestor.strUsuario());
    // The run gives back the lock it needed for this taxpayer although it failed, or nobody could
    // open the taxpayer afterwards.
    EXPECT_EQ(titular("87654321X"), QString());
    EXPECT_NE(titular("11111111H"), gestor.strUsuario());

    // Once the other copy lets it go, the run files all three.
    ASSERT_EQ(otra.ask(QStringLiteral("unlock DECLARANTE 11111111H")), QStringLiteral("ok"));
    boxes.clear();
    EXPECT_TRUE(ejecutar("men")) << cajas().join('\n').toStdString();
    EXPECT_EQ(sellos(), QStringList({"12345678Z P", "87654321X P", "11111111H P"}));
    // Success releases no more than failure does: the lock taken before the run outlives it, and
    // the one the run took for the third taxpayer is gone.
    EXPECT_EQ(titular("12345678Z"), gestor.strUsuario());
    EXPECT_EQ(titular("11111111H"), QString());
    // The hook is global and TearDown does not touch it, so it is cleared here.
    tolve::testhooks::setCarpetaAplicacion({});
}

TEST_F(PresentacionTest, CancelledOptionsLeaveEmptyCopiesAndStartNothing)
{
    qputenv("QV_MODULO_FALSO", "men");
    QFile::remove(folder.file("argumentos.txt"));
    qv::testing::ModalScript guion;
    // Button 1 of the options window cancels; ejecutar would accept the options, so the run is
    // called directly.
    guion.answer("F_IMPRESORA", qv::testing::ModalScript::click("Cmd", 1));
    // Starts as true to show that the run itself sets it to false.
    bool refresco = true;
    EXPECT_FALSE(presentacion.booRealizarPresentacion(seleccion(), QStringLiteral("P"), refresco, &job));
    EXPECT_FALSE(refresco);
    // Cancelling is the user's choice and not a failure, so nothing is told.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.file("argumentos.txt"))) << "no print module";
    EXPECT_EQ(QFileInfo(copia("KWEPAR.TXT")).size(), 0);
    EXPECT_EQ(QFileInfo(copia("KWEDAT.TXT")).size(), 0);
}

} // namespace

namespace {

// A run of 1,000 returns in a process of its own, killed at moments around
// the print module's end, when it stamps: the stamps are all there or none.
TEST(PresentacionKill, AKillWhileStampingLeavesEveryReturnStampedOrNone)
{
    qv::testing::TempFolder carpeta;
    const QString usuario = carpeta.file(QStringLiteral("DUZODA06.MDB"));
    ASSERT_TRUE(QFile::copy(programa_fixture::usuarioOriginal(), usuario));
    QFile::setPermissions(usuario, QFile::ReadOwner | QFile::WriteOwner);
    presentacion_fixture::declaraciones(qv::store::Database::open(usuario), 1000);
    const QString programa = carpeta.file(QStringLiteral("Programa"));
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("/ModImp")));
    ASSERT_TRUE(QFile::link(QStringLiteral(TOLVE_MODULO_FALSO), programa + QStringLiteral("/ModImp/QVM84706")));
    const QString fin = carpeta.file(QStringLiteral("fin"));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QV_MODULO_FALSO"), QStringLiteral("men"));
    entorno.insert(QStringLiteral("QV_MODULO_FIN"), fin);
    entorno.insert(QStringLiteral("QV_WINDOWS_DIR"), carpeta.path());
    entorno.insert(QStringLiteral("TMPDIR"), carpeta.path());
    // Counts the stamped returns through a new read-only connection, so it sees what the killed
    // process left on disk. Empty text counts as unstamped, since that is what the reset between
    // kills writes.
    auto selladas = [&] {
        return qv::store::Database::open(usuario, qv::store::OpenFlag::ReadOnly)
            ->query(QStringLiteral("SELECT COUNT(*) FROM [DECLARACION 847] WHERE FECHA IS NOT NULL AND FECHA <> ''"))
            .text(0)
            .toInt();
    };
    QList<int> vistas;
    // Milliseconds between the print module's end and the kill, spread so that some fall before
    // the stamps, some during them and some after; -1 lets the run finish.
    for (int espera : {0, 2, 4, 8, 12, 16, 20, 24, 32, 48, -1}) {
        qv::store::Database::open(usuario)->execute(
            QStringLiteral("UPDATE [DECLARACION 847] SET FECHA = '', HORA = '', DESTINO = ''"));
        // A marker left from the round before would end the wait at once and kill the child long
        // before it stamps.
        QFile::remove(fin);
        QProcess hijo;
        hijo.setProcessEnvironment(entorno);
        // Errors go straight to the test's own output, while standard output is kept for the
        // message of a failed run.
        hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        hijo.start(QStringLiteral(TOLVE_PRESENTACION), {usuario, programa});
        ASSERT_TRUE(hijo.waitForStarted(10000));
        QElapsedTimer reloj;
        reloj.start();
        // Ends when the marker appears, when the child has gone without making it, or after two
        // minutes. The pause of 200 microseconds keeps the error small against waits of a few
        // milliseconds.
        while (!QFileInfo::exists(fin) && hijo.state() == QProcess::Running && reloj.elapsed() < 120000)
            QThread::usleep(200);
        if (espera >= 0) {
            QThread::usleep(unsigned(espera) * 1000);
            ::kill(pid_t(hijo.processId()), SIGKILL);
        }
        ASSERT_TRUE(hijo.waitForFinished(120000));
        if (espera < 0) {
            EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardOutput().toStdString();
        }
        // Counted only after the child has ended, so no writer is left that could change the
        // number.
        const int n = selladas();
        vistas << n;
        // Any number in between, such as 400 of 1000, would mean that the stamps were not written
        // as one transaction.
        EXPECT_TRUE(n == 0 || n == 1000) << "killed " << espera << " ms after the print module: " << n;
    }
    std::printf("stamped after each kill: %s\n", qPrintable([&] {
                    QStringList t;
                    for (int v : vistas)
                        t << QString::number(v);
                    return t.join(' ');
                }()));
    // Without this round the test would also pass if no run ever stamped anything, since 0 is
    // accepted after a kill.
    EXPECT_EQ(vistas.last(), 1000) << "a run left alone stamps them all";
}

} // namespace

namespace {

// The whole way with the real print module: from the filing manager's
// selection screen, two returns printed (to PDF, the print module taking
// the printing system from the environment) and one filed electronically
// to a zip; every return stamped with its date, time and destination, the
// run's files left as owner-only copies in the program folder.
TEST_F(PresentacionTest, FromTheSelectionScreenTwoReturnsPrintAndOneIsFiledWithTheRealPrintModule)
{
    qvm84706_tests::Aplicacion aplicacion(folder.file(QStringLiteral("real")));
    ASSERT_TRUE(QFileInfo::exists(aplicacion.programa));
    ASSERT_TRUE(QDir().mkpath(aplicacion.carpeta + QStringLiteral("/Internet")));
    const QString pdf = folder.file(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(pdf));
    const QByteArray pdfAntes = qgetenv(qv::printer::kPdfFolderVariable);
    qputenv(qv::printer::kPdfFolderVariable, QFile::encodeName(pdf));
    // Removes the fixture's recording printer; with none set, the printing system is chosen from
    // the environment, which now names the PDF folder.
    qv::printer::setPrintSystem(nullptr);
    presentacion.strCarpetaPrograma = aplicacion.carpeta;
    presentacion.lngSegundosModuloImpresion = 300;

    gespre::clsGesPresentacion pantalla;
    pantalla.strIdioma = QStringLiteral("C");
    pantalla.strBD = strUsuario;
    pantalla.strConsulta = QStringLiteral("LST03");
    pantalla.strFicConfiguracion = aplicacion.carpeta + QStringLiteral("/TOLVE_2006.INI");
    pantalla.booHabilitarFormaPago = true;
    pantalla.objPresentacion = &presentacion;
    ASSERT_TRUE(pantalla.booCargarConfiguracion(aplicacion.referencia)) << cajas().join('\n').toStdString();

    qv::testing::ModalScript guion(5000);
    presentacion_fixture::aceptarOpciones(guion, pantalla);
    // The options window opens once for the printing and once for the filing, so it needs a second
    // answer.
    guion.answer("F_IMPRESORA", qv::testing::ModalScript::click("Cmd", 0));
    // Notes how far the script got. Its checks run inside the screen's event loop, so the results
    // are gathered here and compared once the screen has closed.
    QStringList pasos;
    // A window the run shows without waiting modally (the viewer of an error
    // file) is noted and closed, so the test never hangs on it.
    QStringList otras;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->isModal() && w->objectName() != QLatin1String("F_SELECCION") &&
                w->objectName() != QLatin1String("F_AVANCE") && w->isWindow() && !w->objectName().isEmpty()) {
                otras << w->objectName();
                w->close();
            }
    });
    vigia.start(500);
    // Queued before the screen is shown: the call that shows it does not return until it closes,
    // and this runs from the event loop in between.
    QTimer::singleShot(0, [&] {
        QWidget *seleccion = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("F_SELECCION") && w->isVisible())
                seleccion = w;
        if (!seleccion) {
            pasos << "no selection screen";
            return;
        }
        auto lista = seleccion->findChild<QTreeWidget *>(QStringLiteral("lstPresentacion"));
        // The screen's buttons share one object name and differ by their index property; here 1
        // prints, 2 files and 4 closes.
        auto boton = [&](int i) {
            for (QPushButton *b : seleccion->findChildren<QPushButton *>(QStringLiteral("cmd")))
                if (b->property("vbIndex").toInt() == i)
                    return b;
            return static_cast<QPushButton *>(nullptr);
        };
        // The list's order is the user's: rows are found by NIF, again after each run reloads it.
        auto elegir = [&](QStringList nifs) {
            // Starts from an empty selection, otherwise the rows chosen for printing would be
            // filed too.
            lista->clearSelection();
            int elegidas = 0;
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                for (int c = 0; c < lista->columnCount(); ++c)
                    if (nifs.contains(lista->topLevelItem(i)->text(c).trimmed())) {
                        lista->topLevelItem(i)->setSelected(true);
                        ++elegidas;
                        // Leaves the columns of this row, so a row is counted once even if the NIF
                        // stands in two of them.
                        break;
                    }
            return elegidas;
        };
        pasos << QString::number(lista->topLevelItemCount());
        pasos << QString::number(elegir({"12345678Z", "87654321X"}));
        // click returns only when the whole run has ended, so the step noted next and the new
        // choice of rows come after it.
        boton(1)->click();
        pasos << "printed";
        pasos << QString::number(elegir({"11111111H"}));
        boton(2)->click();
        pasos << "filed";
        boton(4)->click();
    });
    pantalla.booMostrarPantallaSeleccion();
    pantalla.Cerrar();
    qputenv(qv::printer::kPdfFolderVariable, pdfAntes);
    // Three rows listed, two chosen and printed, one chosen and filed. A shorter list shows the
    // step at which the script stopped.
    EXPECT_EQ(pasos, QStringList({"3", "2", "printed", "1", "filed"})) << cajas().join('\n').toStdString();
    EXPECT_TRUE(guion.unanswered().isEmpty())
        << guion.unanswered().join(' ').toStdString() << " answered " << guion.answered().join(' ').toStdString()
        << " boxes " << cajas().join('\n').toStdString();
    // The online office's prompt after the filing run, and nothing else.
    EXPECT_EQ(otras, QStringList{"F_VELMORBAI"})
        << otras.join(' ').toStdString()
        << qv::testing::readFile(aplicacion.carpeta + QStringLiteral("/KWEERR.TXT")).toStdString();

    // Stamped with the date, the time and where they went.
    EXPECT_EQ(sellos(), QStringList({"12345678Z P", "87654321X P", "11111111H I"}))
        << cajas().join('\n').toStdString() << qv::testing::readFile(copia("KWEERR.TXT")).toStdString();
    EXPECT_TRUE(sellada(1) && sellada(2) && sellada(3));
    // The two returns on paper, as PDF text.
    QString texto;
    // Gathers the text of every page of every PDF, since the number of files that the printing
    // makes does not matter here.
    for (const QString &f : QDir(pdf).entryList({QStringLiteral("*.pdf")}))
        for (const QStringList &pagina : qv::testing::pagesOf(pdf + u'/' + f))
            texto += pagina.join('\n') + u'\n';
    EXPECT_TRUE(texto.contains("12345678Z")) << texto.left(2000).toStdString();
    EXPECT_TRUE(texto.contains("87654321X"));
    // The filing file, a sound zip.
    const QStringList zips = QDir(aplicacion.carpeta + QStringLiteral("/Internet")).entryList(QDir::Files);
    // One filing makes one file; anything else in the folder, such as a temporary left behind,
    // fails.
    ASSERT_EQ(zips.size(), 1) << zips.join(' ').toStdString();
    const QString zip = aplicacion.carpeta + QStringLiteral("/Internet/") + zips.first();
    EXPECT_GT(QFileInfo(zip).size(), 0);
    QProcess unzip;
    // With -t unzip checks the content of each entry against its checksum and extracts nothing;
    // exit 0 means no error was found.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), zip});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
    // The last run's files, for their owner alone.
    for (const char *nombre : {"KWEDAT.TXT", "KWEERR.TXT", "KWEPAR.TXT", "KWEMAR.TXT"}) {
        const QString ruta = aplicacion.carpeta + u'/' + QString::fromLatin1(nombre);
        // Only the read bits of the group and others are looked at, and both have to be off.
        EXPECT_EQ(QFileInfo(ruta).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
            << nombre;
        EXPECT_TRUE(QFileInfo::exists(ruta)) << nombre;
    }
    // The last run was the filing, so the parameters kept are its own and name the zip by its full
    // path.
    EXPECT_TRUE(qv::testing::readFile(aplicacion.carpeta + QStringLiteral("/KWEPAR.TXT")).contains(zip.toLocal8Bit()));
}

} // namespace
