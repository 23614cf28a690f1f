// The document classes over a copy of the shipped data base: the show
// operation hands the hub the person records as assigned and the next
// number; a new document takes its number with its first row, also when
// another copy of the program stored that number meanwhile, and four
// programs at once never share one; each part is stored and loaded through
// its connection without touching the others; a person stored again takes
// the data given; a store that fails leaves nothing; the long texts come
// back whole; the print values of an appeal.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/documentos.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "documents/daqv06/varglobal.h"
#include "documents/daqv06/ventanas.h"
#include "platform/store/database.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "platform/testing/users.h"

namespace daqv06 {
namespace {

// Adds to the base fixture a start of the library and short access to a document's properties in
// memory and to its rows. The property helpers find the object in the data set by the name in the
// document's definition, so one set of helpers serves letters, requests and appeals. The tests
// compare both sides: leer for what the object holds, consulta for what reached the file.
class DocumentosTest : public testing::BibliotecaTest
{
protected:
    // The hook is global and the tests' lambdas capture locals by reference, so it must be gone
    // before the next test runs.
    ~DocumentosTest() override { testhooks::setMostrarHub({}); }

    // The code names the document whose print definitions are loaded: "REC" here, "REP" in the
    // appeal tests, "REQ" for the request. The base fixture's destructor does the shut-down.
    bool iniciar(const char *p_strCodigo = "REC")
    {
        return booInicializarGestores(false, QString::fromLatin1(p_strCodigo), QStringLiteral("C"));
    }
    // A new document object of the class in a document data set.
    static gesodao::colObjetosMEM nuevo(clsDocumento &p_Documento)
    {
        auto objeto = std::make_shared<gesodao::ObjetoMEM>();
        EXPECT_TRUE(p_Documento.booNuevo(*objeto));
        gesodao::colObjetosMEM datos;
        datos.add(objeto, p_Documento.definicion().strObjeto);
        return datos;
    }
    // Assigns through the object manager, as GuardarTexto does. There is no trap here, so the
    // library must be started first.
    static void poner(clsDocumento &p_Documento, gesodao::colObjetosMEM &p_Datos, const QString &p_strPropiedad,
                      const qv::Variant &p_Valor)
    {
        const QString &strObjeto = p_Documento.definicion().strObjeto;
        gestorObjetos().AsignarValor(strObjeto, p_strPropiedad, p_Valor, *p_Datos.item(strObjeto));
    }
    // Reads the object in memory, so after a store it shows what the store wrote back, such as the
    // number taken.
    static QString leer(clsDocumento &p_Documento, gesodao::colObjetosMEM &p_Datos, const QString &p_strPropiedad)
    {
        const QString &strObjeto = p_Documento.definicion().strObjeto;
        return p_Datos.item(strObjeto)->item(p_strPropiedad).toString();
    }
    QString consulta(const QString &p_strSQL) const
    {
        // Opens a connection of its own for each query, so it sees committed data and not an
        // unfinished transaction of the library.
        auto db = qv::store::Database::open(baseDatos(), qv::store::OpenFlag::ReadOnly);
        auto rs = db->query(p_strSQL);
        // The marker tells a query without rows from one whose first column is empty.
        return rs.eof() ? QStringLiteral("<none>") : rs.text(0);
    }
};

TEST_F(DocumentosTest, TheShowOperationHandsTheHubTheAssignedRecordsAndTheNextNumber)
{
    // Copies of what the hub receives, since its references are good just during the call. The
    // number starts at -1, which no real count gives, so an unset field shows.
    struct Llamada
    {
        QStringList contribuyente, representante;
        QString idioma, modelo;
        qint32 secuencia = -1;
        bool gestores = false;
    };
    QList<Llamada> llamadas;
    // Stands in for the hub window. It runs between start-up and shut-down, which is why the
    // managers are looked at here and again after the call returns.
    testhooks::setMostrarHub([&](clsDocumento &p_Documento, colDatosPersona &p_Con, colDatosPersona &p_Rep,
                                 const QString &p_strIdioma, const QString &p_strModelo) {
        Llamada l{{}, {}, p_strIdioma, p_strModelo, p_Documento.lngSecuencia, goInterfazAlmac != nullptr};
        for (qsizetype i = 1; i <= p_Con.count(); ++i)
            l.contribuyente << p_Con.key(i) + u'=' + p_Con.item(i);
        for (qsizetype i = 1; i <= p_Rep.count(); ++i)
            l.representante << p_Rep.key(i) + u'=' + p_Rep.item(i);
        llamadas << l;
    });

    clsRectificacion menu; // a menu command assigns nothing
    // The language goes in as a word and reaches the hub as its code, "C".
    menu.MostrarRectificacion(QStringLiteral("Castellano"), QStringLiteral("847"), false);
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_TRUE(llamadas[0].contribuyente.isEmpty());
    EXPECT_TRUE(llamadas[0].representante.isEmpty());
    EXPECT_EQ(llamadas[0].idioma, QStringLiteral("C"));
    EXPECT_EQ(llamadas[0].modelo, QStringLiteral("847"));
    EXPECT_EQ(llamadas[0].secuencia, 1) << "an empty table gives number 1";
    EXPECT_TRUE(llamadas[0].gestores);
    EXPECT_FALSE(goInterfazAlmac) << "the library is shut down after the hub";

    // Rows 7 and 3, in that order, tell the rules apart: the highest plus one is 8, the last row
    // plus one would be 4 and the row count plus one 3.
    ejecutar(QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA) VALUES (7), (3);"));
    clsRequerimiento lista; // from the taxpayer list
    // False as the first argument picks the taxpayer's record; the representative's, given
    // nothing, must stay empty.
    lista.AsignarNIF(false, QStringLiteral("12345678Z"));
    lista.AsignarNombre(false, QStringLiteral(" GARCIA LOPEZ ANA "));
    // The second NIF for the same record is refused with the "AsignarCampo" box checked below, and
    // the first one stays.
    lista.AsignarNIF(false, QStringLiteral("87654321X"));
    lista.MostrarRequerimiento(QStringLiteral("E"), QStringLiteral("847"), true);
    ASSERT_EQ(llamadas.size(), 2);
    // Assigned fields come first, in the order of assignment, and the missing ones follow. The
    // blanks around the name are kept.
    EXPECT_EQ(llamadas[1].contribuyente,
              QStringList({"NIF=12345678Z", "NOM= GARCIA LOPEZ ANA ",
                           "VIA=", "NUM=", "PISO=", "CPO=", "MUN=", "PRO=", "TEL=", "EMAIL=", "ESC=", "PTA="}))
        << "the first value stays, the rest are added empty";
    EXPECT_TRUE(llamadas[1].representante.isEmpty());
    EXPECT_EQ(llamadas[1].secuencia, 8);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("AsignarCampo")});

    // A start that fails shows no hub and needs no shut-down.
    boxes.clear();
    // Without the file the first start-up step, the connection, cannot succeed.
    QFile::remove(baseDatos());
    clsRecurso fallido;
    fallido.MostrarRecurso(QStringLiteral("C"), QStringLiteral("847"), false);
    EXPECT_EQ(llamadas.size(), 2);
    // Still 0: the number is counted after a successful start.
    EXPECT_EQ(fallido.lngSecuencia, 0);
}

TEST_F(DocumentosTest, ANewLetterTakesItsNumberWithItsFirstRowAndASecondInsertIsRefused)
{
    ASSERT_TRUE(iniciar());
    ejecutar(QStringLiteral("INSERT INTO RECTIFICACION (SECUENCIA, ORGANO) VALUES (4, 'OTRA');"));
    clsRectificacion carta;
    carta.lngSecuencia = 4; // as the show operation counted before another copy stored 4
    auto datos = nuevo(carta);
    poner(carta, datos, QStringLiteral("RECT_ORGANO"), QStringLiteral("MIA"));
    // Number 4 is taken by then, so the insert moves on to 5 instead of failing on the other
    // copy's row or overwriting it.
    ASSERT_TRUE(carta.booMEM_BAS(datos, QStringLiteral("C"), QStringLiteral("CABECERA_RECTIFICACION"), true, false));
    EXPECT_EQ(carta.lngSecuencia, 5);
    // The new number is written back to the data object as well as to the document; later parts
    // depend on both agreeing.
    EXPECT_EQ(leer(carta, datos, QStringLiteral("RECT_SECUENCIA")), QStringLiteral("5"));
    EXPECT_EQ(consulta("SELECT group_concat(SECUENCIA || ORGANO, ' ') FROM RECTIFICACION"),
              QStringLiteral("4OTRA 5MIA"));
    EXPECT_EQ(boxes.count(), 0);

    // The header stored again with the alta flag still set hits its own row.
    EXPECT_FALSE(carta.booMEM_BAS(datos, QStringLiteral("E"), QStringLiteral("CABECERA_RECTIFICACION"), true, false));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("KWE"));
    EXPECT_EQ(boxes.last().prompt, strMensaje(QStringLiteral("CLS"), 1, QStringLiteral("E")));
    // strMensaje gives "" for an unknown message, so without this check two empty texts would pass
    // as equal.
    EXPECT_FALSE(boxes.last().prompt.isEmpty());
    EXPECT_EQ(carta.lngSecuencia, 5);

    // The twelfth letter is number 12.
    ejecutar(QStringLiteral("DELETE FROM RECTIFICACION;"));
    // Going past 9 shows that numbers are compared as numbers: as texts "9" sorts after "10", and
    // the eleventh letter would be given 10 again. Emptying the table first starts the count at 1.
    for (int i = 1; i <= 12; ++i) {
        clsRectificacion otra;
        auto d = nuevo(otra);
        ASSERT_TRUE(otra.booMEM_BAS(d, QStringLiteral("C"), QStringLiteral("CABECERA_RECTIFICACION"), true, false));
        EXPECT_EQ(otra.lngSecuencia, i);
    }
}

TEST_F(DocumentosTest, ACopyStoringTheNumberThisHubIsOpenOnLeavesBothDocumentsApart)
{
    QString strOtro, strMio;
    testhooks::setMostrarHub([&](clsDocumento &p_Documento, colDatosPersona &, colDatosPersona &, const QString &,
                                 const QString &) {
        // Counted on the still empty table, before the other copy's insert below.
        EXPECT_EQ(p_Documento.lngSecuencia, 1);
        // The other copy stores its letter 1 while this hub is open.
        ejecutar(QStringLiteral("INSERT INTO RECTIFICACION (SECUENCIA, ORGANO) VALUES (1, 'OTRA');"));
        auto datos = nuevo(p_Documento);
        poner(p_Documento, datos, QStringLiteral("RECT_ORGANO"), QStringLiteral("MIA"));
        // The first store finds number 1 taken and moves this letter to 2.
        EXPECT_TRUE(
            p_Documento.booMEM_BAS(datos, QStringLiteral("C"), QStringLiteral("CABECERA_RECTIFICACION"), true, false));
        poner(p_Documento, datos, QStringLiteral("RECT_CON_NIF"), QStringLiteral("12345678Z"));
        // With the alta flag false this is an update, and it must reach row 2, the number taken by
        // the header, and not row 1, on which the hub opened.
        EXPECT_TRUE(
            p_Documento.booMEM_BAS(datos, QStringLiteral("C"), QStringLiteral("ESCRITO_RECTIFICACION"), false, false));
        gesodao::colObjetosMEM cargado;
        // The load stops at the missing person, but the letter's own fields are already filled, so
        // they can be read below.
        EXPECT_FALSE(p_Documento.booBAS_MEM(cargado)) << "the contributor is not stored";
        strMio = leer(p_Documento, cargado, QStringLiteral("RECT_SECUENCIA")) + u'/' +
                 leer(p_Documento, cargado, QStringLiteral("RECT_ORGANO"));
    });
    clsRectificacion carta;
    carta.MostrarRectificacion(QStringLiteral("C"), QStringLiteral("847"), false);
    EXPECT_EQ(strMio, QStringLiteral("2/MIA"));
    // Joining a null gives null, which group_concat skips; ifnull turns the missing NIF into "-"
    // so that the other copy's row stays visible.
    EXPECT_EQ(consulta("SELECT group_concat(SECUENCIA || ORGANO || ifnull(CON_NIF, '-'), ' ') FROM RECTIFICACION"),
              QStringLiteral("1OTRA- 2MIA12345678Z"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DocumentosTest, FourProgramsCreatingLettersAtOnceNeverShareANumber)
{
    const qv::testing::UsualUmask umask;
    // The programs work in a shared folder with its own copy of the data base and images, because
    // some of them may run as other users.
    const QString compartida = folder.file(QStringLiteral("Compartida"));
    ASSERT_TRUE(qv::testing::makeSharedFolder(folder.path(), compartida));
    ASSERT_TRUE(qv::testing::makeSharedFolder(compartida, compartida + QStringLiteral("/_DA")));
    const QString base = compartida + QStringLiteral("/_DA/VA06.MDB");
    ASSERT_TRUE(QFile::copy(baseDatos(), base));
    ASSERT_TRUE(qv::testing::giveTo(base, 0, 0664));
    QDir().mkpath(compartida + QStringLiteral("/_DA/_WMF"));
    for (const QString &f : QDir(folder.file("_DA/_WMF")).entryList(QDir::Files))
        QFile::copy(folder.file("_DA/_WMF/" + f), compartida + QStringLiteral("/_DA/_WMF/") + f);

    constexpr int kProgramas = 4, kCartas = 25;
    QList<std::shared_ptr<QProcess>> programas;
    // Starting does not wait, so all four run side by side; the waiting is left to the loop after
    // this one.
    for (int i = 0; i < kProgramas; ++i) {
        auto p = std::make_shared<QProcess>();
        // The command, the folder and the number of letters. Where other users are available, a
        // user option goes in front: program 2 gets "--second-user", program 3 "--nobody", and 0
        // and 1 stay as they are.
        QStringList argumentos{QStringLiteral("cartas"), compartida, QString::number(kCartas)};
        // Two of them other users of the shared folder, when there are users to be.
        if (qv::testing::canBecomeOtherUsers() && i >= 2)
            argumentos.prepend(i % 2 ? QStringLiteral("--nobody") : QStringLiteral("--second-user"));
        auto entorno = QProcessEnvironment::systemEnvironment();
        // The fixture's TMPDIR is the test's own folder; the programs get the shared one, which
        // the other users can reach too.
        entorno.insert(QStringLiteral("TMPDIR"), compartida);
        p->setProcessEnvironment(entorno);
        p->start(QStringLiteral(DAQV06_ESCRITOR), argumentos);
        programas << p;
    }
    QSet<int> numeros;
    for (const auto &p : programas) {
        // Up to three minutes for each program, since they wait for one another's writes.
        ASSERT_TRUE(p->waitForFinished(180000));
        const QByteArray salida = p->readAllStandardOutput();
        EXPECT_EQ(p->exitCode(), 0) << salida.toStdString() << p->readAllStandardError().toStdString();
        // Each line is the number of one stored letter. Empty output still splits into one empty
        // line, which fails the number check, so a silent program cannot pass.
        for (const QByteArray &linea : salida.trimmed().split('\n')) {
            bool booNumero = false;
            const int numero = linea.toInt(&booNumero);
            ASSERT_TRUE(booNumero) << linea.toStdString();
            EXPECT_FALSE(numeros.contains(numero)) << numero;
            numeros.insert(numero);
        }
    }
    // Four programs with 25 letters each must give 100 different numbers.
    EXPECT_EQ(numeros.size(), kProgramas * kCartas);
    auto db = qv::store::Database::open(base, qv::store::OpenFlag::ReadOnly);
    // Expects "100 1 100": 100 distinct numbers with lowest 1 and highest 100, so there are
    // neither repeats nor gaps in the file.
    EXPECT_EQ(db->query("SELECT COUNT(DISTINCT SECUENCIA) || ' ' || MIN(SECUENCIA) || ' ' || MAX(SECUENCIA)"
                        " FROM RECTIFICACION")
                  .text(0),
              QStringLiteral("%1 1 %1").arg(kProgramas * kCartas));
}

// The document part takes its time here (a trigger that counts a large
// product), so a program that has written the person is killed inside the
// document's insert, before its transaction ends.
TEST_F(DocumentosTest, AKillInsideAStoreOfSeveralPartsLeavesNone)
{
    // N gets 2000 rows, and the trigger counts N three times over, 8,000,000,000 combinations,
    // which keeps the insert busy long enough to be interrupted.
    ejecutar(QStringLiteral(
        "CREATE TABLE N (K INTEGER);"
        "WITH RECURSIVE C(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM C WHERE K < 2000) INSERT INTO N SELECT K FROM C;"
        "CREATE TRIGGER LENTO BEFORE INSERT ON RECTIFICACION BEGIN SELECT COUNT(*) FROM N A, N B, N C; END;"));
    QProcess programa;
    programa.start(QStringLiteral(DAQV06_ESCRITOR), {QStringLiteral("persona"), folder.path()});
    ASSERT_TRUE(qv::testing::killWhileWriting(programa, baseDatos()));
    // The two counts are joined as text, so "00" means no person and no letter: the person written
    // before the kill went with the unfinished transaction.
    EXPECT_EQ(consulta("SELECT (SELECT COUNT(*) FROM PERSONAS) || (SELECT COUNT(*) FROM RECTIFICACION)"),
              QStringLiteral("00"));
}

TEST_F(DocumentosTest, EachPartIsStoredThroughItsConnectionAndLeavesTheOthersAsTheyWere)
{
    ASSERT_TRUE(iniciar("REP"));
    clsRecurso recurso;
    // Each part with the values its window sets; stored in turn, first as new.
    struct Parte
    {
        // The connection decides which columns a store writes; the values belong to that part
        // alone.
        QString conexion;
        QList<std::pair<QString, QString>> valores;
        bool persona;
    };
    // The first part stores the two NIFs that the last two parts give their persons, so the load
    // can find both once they are stored.
    const QList<Parte> partes = {
        {"RECURSO_REPOSICION", {{"RECU_REC_NIF", "12345678Z"}, {"RECU_REP_NIF", "B12345674"}}, false},
        {"RECURSO_IDENTIFICACION", {{"RECU_CONC_IMP", "I.R.P.F"}, {"RECU_ORGANO", "ORGANO"}}, false},
        {"RECURSO_SOLICITUD", {{"RECU_AVAL", "S"}}, false},
        {"RECURSO_ALEGACION", {{"RECU_ALEGACION", "ALEGO"}}, false},
        {"RECURSO_DOCUMENTACION", {{"RECU_DOC", "ADJUNTO"}}, false},
        {"PERSONA_RECURRENTE_RECURSO", {{"RECU_REC_NIF", "12345678Z"}, {"RECU_REC_NOM", "ANA"}}, true},
        {"PERSONA_REPRESENTANTE_RECURSO", {{"RECU_REP_NIF", "B12345674"}, {"RECU_REP_NOM", "GESTORIA"}}, true},
    };
    // True for the first document part, which inserts the row; the four that follow update it.
    bool booAlta = true;
    // Grows with each part, so every value stored so far is read back after each store and an
    // overwritten one shows at once.
    QList<std::pair<QString, QString>> esperados;
    for (const Parte &parte : partes) {
        // A fresh object each time, holding just this part's values: a store that wrote more than
        // its own columns would wipe the earlier parts.
        auto datos = nuevo(recurso);
        for (const auto &[propiedad, valor] : parte.valores)
            poner(recurso, datos, propiedad, valor);
        // A person is passed as new each time, whatever the state of the document's row.
        ASSERT_TRUE(
            recurso.booMEM_BAS(datos, QStringLiteral("C"), parte.conexion, parte.persona || booAlta, parte.persona))
            << parte.conexion.toStdString();
        if (!parte.persona)
            booAlta = false;
        esperados += parte.valores;
        // Must be a new set for each load, because one that already holds the object is refused,
        // as the end of this test shows.
        gesodao::colObjetosMEM cargado;
        // Until the persons are stored the load stops at them.
        EXPECT_EQ(recurso.booBAS_MEM(cargado), &parte == &partes.last()) << parte.conexion.toStdString();
        // These values must be there even when the load gave false: after the sixth part the first
        // person's name is read back although the second person is still missing.
        for (const auto &[propiedad, valor] : esperados)
            EXPECT_EQ(leer(recurso, cargado, propiedad), valor)
                << "after " << parte.conexion.toStdString() << ": " << propiedad.toStdString();
    }
    // Seven stores, one document number.
    EXPECT_EQ(recurso.lngSecuencia, 1);
    EXPECT_FALSE(recurso.booPrimeraVez);
    EXPECT_EQ(boxes.count(), 0);

    // Loads: a number never stored brings nothing and no box; a set that
    // already holds the object is refused.
    recurso.lngSecuencia = 9;
    gesodao::colObjetosMEM vacio;
    EXPECT_FALSE(recurso.booBAS_MEM(vacio));
    EXPECT_EQ(boxes.count(), 0);
    auto lleno = nuevo(recurso);
    EXPECT_FALSE(recurso.booBAS_MEM(lleno));
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("(Recurso) BAS->MEM")});
    // After the refused load the object is still in the set and holds the document's number.
    EXPECT_EQ(leer(recurso, lleno, QStringLiteral("RECU_SECUENCIA")), QStringLiteral("9"));
}

TEST_F(DocumentosTest, ALetterWithoutAContributorLoadsWithoutItsPersons)
{
    ASSERT_TRUE(iniciar());
    // The contributor's NIF is empty, while the representative is both named in the letter and
    // stored as a person.
    ejecutar(QStringLiteral("INSERT INTO RECTIFICACION (SECUENCIA, ORGANO, CON_NIF, REP_NIF, ALEGACION) VALUES "
                            "(1, 'O', '', 'B12345674', 'A');"
                            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B12345674', 'GESTORIA');"));
    clsRectificacion carta;
    carta.lngSecuencia = 1;
    gesodao::colObjetosMEM datos;
    // An empty contributor NIF is no failure, unlike a NIF whose person is missing, which makes
    // the load give false.
    EXPECT_TRUE(carta.booBAS_MEM(datos));
    EXPECT_EQ(leer(carta, datos, QStringLiteral("RECT_ORGANO")), QStringLiteral("O"));
    EXPECT_EQ(leer(carta, datos, QStringLiteral("RECT_CON_ALEG")), QStringLiteral("A"));
    // The representative's row exists, so the empty name shows that without a contributor both
    // persons are skipped.
    EXPECT_EQ(leer(carta, datos, QStringLiteral("RECT_REP_NOM")), QString()) << "no person is loaded";
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DocumentosTest, APersonStoredAgainTakesTheDataGivenNow)
{
    ASSERT_TRUE(iniciar());
    ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, CP) VALUES ('12345678Z', 'ANTIGUO', '01001');"));
    clsRectificacion carta;
    auto datos = nuevo(carta);
    poner(carta, datos, QStringLiteral("RECT_CON_NIF"), QStringLiteral("12345678Z"));
    poner(carta, datos, QStringLiteral("RECT_CON_NOM"), QStringLiteral("NUEVO"));
    poner(carta, datos, QStringLiteral("RECT_CON_CPO"), QStringLiteral("48001"));
    ASSERT_TRUE(carta.booPrimeraVez);
    // Passed as new although the NIF is already stored: a person's existing row is updated, where
    // a letter's second insert would be refused.
    EXPECT_TRUE(carta.booMEM_BAS(datos, QStringLiteral("C"), QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), true, true));
    EXPECT_EQ(consulta("SELECT NOMBRE || ' ' || CP FROM PERSONAS WHERE NIF = '12345678Z'"),
              QStringLiteral("NUEVO 48001"));
    // Storing a person is enough to end the document's first time, even though no number has been
    // taken.
    EXPECT_FALSE(carta.booPrimeraVez);
    EXPECT_EQ(carta.lngSecuencia, 0) << "a person takes no document number";
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DocumentosTest, AStoreOfSeveralPartsThatFailsLeavesNothingAndTellsItOnce)
{
    ASSERT_TRUE(iniciar());
    // The trigger makes the second part fail, after the first has already written the person.
    ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON RECTIFICACION "
                            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;"));
    clsRectificacion carta;
    auto datos = nuevo(carta);
    poner(carta, datos, QStringLiteral("RECT_CON_NIF"), QStringLiteral("12345678Z"));
    poner(carta, datos, QStringLiteral("RECT_CON_NOM"), QStringLiteral("ANA"));
    // Each entry gives the connection, whether it is new and whether it is a person. The person
    // comes first, so a failure in the letter has something to undo.
    const QList<clsDocumento::Parte> partes = {{QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), true, true},
                                               {QStringLiteral("ESCRITO_RECTIFICACION"), true, false}};
    EXPECT_FALSE(carta.booGrabarPartes(datos, QStringLiteral("C"), partes));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM PERSONAS"), QStringLiteral("0"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM RECTIFICACION"), QStringLiteral("0"));
    // What is held in memory goes back too: the first-time flag and the number, in the document
    // and in its object, are as before the attempt.
    EXPECT_TRUE(carta.booPrimeraVez);
    EXPECT_EQ(carta.lngSecuencia, 0);
    EXPECT_EQ(leer(carta, datos, QStringLiteral("RECT_SECUENCIA")), QStringLiteral("0"));
    ASSERT_EQ(boxes.count(), 1);
    // The single box carries the data base's own reason, here the trigger's text.
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("disco lleno"))) << boxes.last().prompt.toStdString();

    ejecutar(QStringLiteral("DROP TRIGGER falla;"));
    // The same document, data and parts are used again, which works because the failed attempt
    // left no trace in them.
    EXPECT_TRUE(carta.booGrabarPartes(datos, QStringLiteral("C"), partes));
    // Reads as number 1 followed by the NIF 12345678Z.
    EXPECT_EQ(consulta("SELECT SECUENCIA || CON_NIF FROM RECTIFICACION"), QStringLiteral("112345678Z"));
    EXPECT_EQ(consulta("SELECT NOMBRE FROM PERSONAS"), QStringLiteral("ANA"));
    EXPECT_FALSE(carta.booPrimeraVez);
    EXPECT_EQ(carta.lngSecuencia, 1);
}

TEST_F(DocumentosTest, TheLongTextsComeBackWhole)
{
    ASSERT_TRUE(iniciar("REQ"));
    clsRequerimiento contestacion;
    bool booAlta = true;
    // Filled beforehand, so the empty result shows that the text was overwritten and not just left
    // alone.
    QString strTexto = QStringLiteral("sin grabar");
    RecuperarTexto(strTexto, QStringLiteral("CONTESTACION"), QStringLiteral("CONT_CON_ALEG"), contestacion, booAlta);
    EXPECT_EQ(strTexto, QString()) << "a document not stored gives the default";
    EXPECT_TRUE(booAlta);

    QString strLargo;
    // The lines mix quotes, accents and line ends, and the text is then cut to exactly 65000
    // characters, possibly in the middle of a line.
    for (int i = 0; strLargo.size() < 65000; ++i)
        strLargo += QStringLiteral("Línea %1 con \"comillas\" y eñes.\r\n").arg(i);
    strLargo.truncate(65000);
    GuardarTexto(strLargo, QStringLiteral("REQ_ALEGACION"), QStringLiteral("CONTESTACION"),
                 QStringLiteral("CONT_CON_ALEG"), contestacion, QStringLiteral("C"), booAlta);
    EXPECT_FALSE(booAlta);
    // The first store cleared the flag, so this one updates the same row through another
    // connection and must leave the long text alone.
    GuardarTexto(QStringLiteral("DOC"), QStringLiteral("REQ_DOCUMENTACION"), QStringLiteral("CONTESTACION"),
                 QStringLiteral("CONT_CON_DOC"), contestacion, QStringLiteral("C"), booAlta);
    // A separate flag, set to true again, shows that the load itself clears it for a stored
    // document.
    bool booAltaOtra = true;
    RecuperarTexto(strTexto, QStringLiteral("CONTESTACION"), QStringLiteral("CONT_CON_ALEG"), contestacion,
                   booAltaOtra);
    EXPECT_EQ(strTexto, strLargo);
    EXPECT_FALSE(booAltaOtra);
    // Reads as length 65000 followed by "DOC": both texts are in one row, neither cut short.
    EXPECT_EQ(consulta("SELECT length(ALEGACION) || DOCUMENTACION FROM REQUERIMIENTO"), QStringLiteral("65000DOC"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DocumentosTest, TheAppealsFlagsBecomePrintMarksAndThePeriodItsDescription)
{
    ASSERT_TRUE(iniciar("REP"));
    clsRecurso recurso;
    auto datos = nuevo(recurso);
    // Lower case with blanks around it, yet it must count as a yes; "N" and the empty text below
    // must both end up empty.
    poner(recurso, datos, QStringLiteral("RECU_AVAL"), QStringLiteral(" s "));
    poner(recurso, datos, QStringLiteral("RECU_DEPOSITO"), QStringLiteral("N"));
    poner(recurso, datos, QStringLiteral("RECU_FIANZA"), QString());
    poner(recurso, datos, QStringLiteral("RECU_SANCION"), QStringLiteral("S"));
    poner(recurso, datos, QStringLiteral("RECU_PERIODO"), QStringLiteral("11"));
    // The library was started in "C", so the Basque description below shows that the language
    // comes from this argument.
    recurso.ObtenerValoresCalculados(datos, QStringLiteral("E"));
    EXPECT_EQ(leer(recurso, datos, QStringLiteral("RECU_AVAL")), QStringLiteral("X"));
    EXPECT_EQ(leer(recurso, datos, QStringLiteral("RECU_DEPOSITO")), QString());
    EXPECT_EQ(leer(recurso, datos, QStringLiteral("RECU_FIANZA")), QString());
    EXPECT_EQ(leer(recurso, datos, QStringLiteral("RECU_SANCION")), QStringLiteral("X"));
    EXPECT_EQ(leer(recurso, datos, QStringLiteral("RECU_PER_DES")), QStringLiteral("Lehen hiruhilekoa"));

    clsRectificacion carta; // a letter's flags are not touched
    auto d = nuevo(carta);
    // No period has the number 99, so the description stays empty, and an unknown period brings up
    // no box.
    poner(carta, d, QStringLiteral("RECT_PERIODO"), QStringLiteral("99"));
    carta.ObtenerValoresCalculados(d, QStringLiteral("C"));
    EXPECT_EQ(leer(carta, d, QStringLiteral("RECT_PER_DES")), QString());
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
} // namespace daqv06
