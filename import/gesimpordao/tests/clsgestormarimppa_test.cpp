// The import marks: identifiers stored trimmed and in capitals, one row each,
// removed exactly or by their leading characters (no wildcard), the table
// checked and made, made by another copy meanwhile, and the marks file in
// the table's order in Windows-1252 with CR LF.
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "common/testing/boxlines.h"
#include "common/testing/killtest.h"
#include "import/gesimpordao/clsgestormarimppa.h"
#include "platform/core/profile.h"
#include "platform/store/database.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"

using gesimpordao::clsGestorMarImpPA;
using qv::store::Database;
using qv::store::DatabaseRef;

namespace {

QString marcas(Database &db)
{
    QStringList out;
    for (auto rs = db.query(QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR"));
         !rs.eof(); rs.moveNext())
        out << (rs.isNull(0) ? QStringLiteral("<null>") : rs.text(0));
    return out.join(u',');
}

QString definicion(Database &db)
{
    return db
        .query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'MARCAS_IMPORTACION'"))
        .text(0);
}

class MarcasTest : public qv::testing::DatabaseTest
{
protected:
    // A new user data base of the test's folder.
    DatabaseRef base(const QString &script = clsGestorMarImpPA::strDefinicionTabla())
    {
        return Database::open(databaseFile(QStringLiteral("DUZODA06_%1.MDB").arg(++bases), script));
    }
    QStringList cajas() const { return common_testing::boxes(boxes); }

    clsGestorMarImpPA gestor;
    int bases = 0;
};

TEST_F(MarcasTest, AMarkIsStoredTrimmedInCapitalsOnceAndFoundInAnyCase)
{
    DatabaseRef db = base();
    EXPECT_TRUE(gestor.booMarcar(QStringLiteral("  x1y2"), db));
    EXPECT_TRUE(gestor.booMarcar(QStringLiteral("X1Y2 "), db));
    EXPECT_EQ(marcas(*db), QStringLiteral("X1Y2"));
    EXPECT_TRUE(gestor.booMarcado(QStringLiteral("x1y2"), db));
    EXPECT_FALSE(gestor.booMarcado(QStringLiteral("X1"), db));
    EXPECT_FALSE(gestor.booMarcado(QString(), db));
    EXPECT_FALSE(gestor.booMarcado(QStringLiteral("   "), db));
    // An empty identifier changes nothing and succeeds.
    EXPECT_TRUE(gestor.booMarcar(QStringLiteral("  "), db));
    EXPECT_TRUE(gestor.booDesMarcar(QString(), db, true));
    EXPECT_EQ(marcas(*db), QStringLiteral("X1Y2"));
    // A quote is a character like any other.
    EXPECT_TRUE(gestor.booMarcar(QStringLiteral("o'neill"), db));
    EXPECT_TRUE(gestor.booMarcado(QStringLiteral("O'NEILL"), db));
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

// The prefix form compares the leading characters as text: what LIKE (or
// Jet's own wildcards) would take for a pattern matches only itself.
TEST_F(MarcasTest, RemovingByPrefixComparesTheLeadingCharactersAsTheyStand)
{
    const QString filas = QStringLiteral("INSERT INTO MARCAS_IMPORTACION VALUES ('X1'), ('X1A'), ('X1B'), ('AX1'),"
                                         " ('X'), ('A%B'), ('A%BC'), ('AZB'), ('A_B'), ('A*B'), ('A?B'), ('AB'),"
                                         " ('a%b'), ('A[B');");
    struct Caso
    {
        const char *identificador;
        bool prefijo;
        const char *quedan;
    };
    const Caso casos[] = {
        {"X1", false, "A%B,a%b,A%BC,A*B,A?B,A[B,A_B,AB,AX1,AZB,X,X1A,X1B"},
        {"x1", true, "A%B,a%b,A%BC,A*B,A?B,A[B,A_B,AB,AX1,AZB,X"},
        {"A%", true, "A*B,A?B,A[B,A_B,AB,AX1,AZB,X,X1,X1A,X1B"},
        {"A_", true, "A%B,a%b,A%BC,A*B,A?B,A[B,AB,AX1,AZB,X,X1,X1A,X1B"},
        {"A*", true, "A%B,a%b,A%BC,A?B,A[B,A_B,AB,AX1,AZB,X,X1,X1A,X1B"},
        {"A?", true, "A%B,a%b,A%BC,A*B,A[B,A_B,AB,AX1,AZB,X,X1,X1A,X1B"},
        {"A[", true, "A%B,a%b,A%BC,A*B,A?B,A_B,AB,AX1,AZB,X,X1,X1A,X1B"},
        {"A%B", false, "A%BC,A*B,A?B,A[B,A_B,AB,AX1,AZB,X,X1,X1A,X1B"},
        {"NADA", true, "A%B,a%b,A%BC,A*B,A?B,A[B,A_B,AB,AX1,AZB,X,X1,X1A,X1B"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.identificador);
        qv::testing::TempFolder carpeta;
        DatabaseRef db = Database::open(
            qv::testing::makeDatabase(carpeta.file("U.MDB"), clsGestorMarImpPA::strDefinicionTabla() + ";" + filas));
        EXPECT_TRUE(gestor.booDesMarcar(QString::fromUtf8(c.identificador), db, c.prefijo));
        EXPECT_EQ(marcas(*db), QString::fromUtf8(c.quedan));
    }
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(MarcasTest, AFailedInsertKeepsTheOldMarkAndATooLongIdentifierChangesNothing)
{
    // A table that refuses the insert after the delete has run.
    DatabaseRef db = base(clsGestorMarImpPA::strDefinicionTabla() +
                          QStringLiteral("; INSERT INTO MARCAS_IMPORTACION VALUES ('X1');"
                                         "CREATE TRIGGER NO_ALTAS BEFORE INSERT ON MARCAS_IMPORTACION"
                                         " BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    EXPECT_FALSE(gestor.booMarcar(QStringLiteral("x1"), db));
    EXPECT_EQ(marcas(*db), QStringLiteral("X1"));
    EXPECT_TRUE(cajas().isEmpty()) << "a failed statement shows nothing";

    // A table made elsewhere, with a row the column of 50 would not hold.
    qv::testing::TempFolder otra;
    const QString largo(51, u'N');
    DatabaseRef vieja = Database::open(qv::testing::makeDatabase(
        otra.file("V.MDB"), QStringLiteral("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT COLLATE ICASE);"
                                           "INSERT INTO MARCAS_IMPORTACION VALUES ('%1');")
                                .arg(largo)));
    EXPECT_FALSE(gestor.booMarcar(largo.toLower(), vieja));
    EXPECT_EQ(marcas(*vieja), largo);
    EXPECT_TRUE(gestor.booMarcar(largo.left(50), vieja));
    EXPECT_EQ(marcas(*vieja), largo.left(50) + u',' + largo);
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(MarcasTest, AMissingTableIsMadeAndATableInAnotherCaseIsTakenAsItStands)
{
    DatabaseRef db = base(QStringLiteral("CREATE TABLE OTRA (A TEXT COLLATE ICASE)"));
    EXPECT_TRUE(gestor.booComprobarBD(db));
    EXPECT_EQ(definicion(*db), clsGestorMarImpPA::strDefinicionTabla());
    EXPECT_TRUE(gestor.booMarcar(QStringLiteral("a"), db));
    EXPECT_TRUE(gestor.booComprobarBD(db));
    EXPECT_EQ(marcas(*db), QStringLiteral("A"));

    qv::testing::TempFolder otra;
    const QString minusculas = QStringLiteral("CREATE TABLE marcas_importacion (identificador TEXT COLLATE ICASE)");
    DatabaseRef db2 = Database::open(qv::testing::makeDatabase(otra.file("M.MDB"), minusculas));
    EXPECT_TRUE(gestor.booComprobarBD(db2));
    EXPECT_EQ(db2->query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table'")).text(0), minusculas);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

TEST_F(MarcasTest, ATableWithoutTheColumnIsDroppedOnlyWhenTheUserSaysSo)
{
    const QString sinCampo = QStringLiteral("CREATE TABLE MARCAS_IMPORTACION (NIF TEXT COLLATE ICASE);"
                                            "INSERT INTO MARCAS_IMPORTACION VALUES ('X1');");
    const QString pregunta = QStringLiteral("QV06_GesImporDAO_tests | 36 | Ya existe la tabla 'MARCAS_IMPORTACION'"
                                            " ¿Desea eliminarla?");
    {
        DatabaseRef db = base(sinCampo);
        boxes.script({qv::vbNo});
        EXPECT_FALSE(gestor.booComprobarBD(db));
        EXPECT_EQ(cajas(), QStringList{pregunta});
        EXPECT_EQ(db->fieldNames(QStringLiteral("MARCAS_IMPORTACION")), QStringList{"NIF"});
    }
    boxes.clear();
    {
        qv::testing::TempFolder otra;
        DatabaseRef db = Database::open(qv::testing::makeDatabase(otra.file("S.MDB"), sinCampo));
        boxes.script({qv::vbYes});
        EXPECT_TRUE(gestor.booComprobarBD(db));
        EXPECT_EQ(cajas(), QStringList{pregunta});
        EXPECT_EQ(definicion(*db), clsGestorMarImpPA::strDefinicionTabla());
    }
}

TEST_F(MarcasTest, AFailedDropOrCreateSaysSoAndAnswersFalse)
{
    const QString ruta = databaseFile(QStringLiteral("R.MDB"), QStringLiteral("CREATE TABLE MARCAS_IMPORTACION (NIF "
                                                                              "TEXT COLLATE ICASE)"));
    DatabaseRef db = Database::open(ruta, qv::store::OpenFlag::ReadOnly);
    boxes.script({qv::vbYes});
    EXPECT_FALSE(gestor.booComprobarBD(db));
    EXPECT_EQ(cajas().value(1), QStringLiteral("QV06_GesImporDAO_tests | 64 | No se pudo eliminar la tabla existente "
                                               "'MARCAS_IMPORTACION'."));
    EXPECT_EQ(cajas().size(), 2);

    boxes.clear();
    const QString vacia = databaseFile(QStringLiteral("V.MDB"), QStringLiteral("CREATE TABLE OTRA (A TEXT COLLATE "
                                                                               "ICASE)"));
    DatabaseRef soloLectura = Database::open(vacia, qv::store::OpenFlag::ReadOnly);
    EXPECT_FALSE(gestor.booComprobarBD(soloLectura));
    EXPECT_EQ(cajas(),
              QStringList{"QV06_GesImporDAO_tests | 64 | No se pudo crear la tabla de marcas de importación."});
    // Without a data base, the operations' own titles.
    boxes.clear();
    EXPECT_FALSE(gestor.booComprobarBD(nullptr));
    EXPECT_FALSE(gestor.booDesMarcar(QStringLiteral("X"), nullptr, false));
    EXPECT_EQ(boxes.titles(), (QStringList{"booComprobarBD", "booDesMarcar"}));
}

// Another copy of the program makes the table while this one walks the
// data base and then fails to make it: the table is there, as wanted.
TEST_F(MarcasTest, ATableAnotherCopyMadeMeanwhileIsTakenWithoutABox)
{
    const QString ruta = databaseFile(QStringLiteral("U.MDB"), QStringLiteral("CREATE TABLE OTRA (A TEXT COLLATE "
                                                                              "ICASE)"));
    DatabaseRef db = Database::open(ruta);
    QProcess otro;
    // It makes the table in a transaction it holds open for a while, so our
    // walk finds no table and our create waits for it, then fails.
    otro.start(QStringLiteral(GESIMPORDAO_COPIA), {QStringLiteral("crear-y-esperar"), ruta, QStringLiteral("1500")});
    ASSERT_TRUE(otro.waitForStarted());
    ASSERT_TRUE(qv::testing::readUntil(otro, "creada").contains("creada"));
    EXPECT_TRUE(gestor.booComprobarBD(db));
    EXPECT_TRUE(otro.waitForFinished(30000));
    EXPECT_EQ(otro.exitCode(), 0);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
    EXPECT_EQ(definicion(*db), clsGestorMarImpPA::strDefinicionTabla());

    // Two copies checking one new data base at once, a few times.
    for (int ronda = 0; ronda < 6; ++ronda) {
        const QString nueva = databaseFile(QStringLiteral("N%1.MDB").arg(ronda),
                                           QStringLiteral("CREATE TABLE OTRA (A TEXT COLLATE ICASE)"));
        QProcess a, b;
        a.start(QStringLiteral(GESIMPORDAO_COPIA), {QStringLiteral("comprobar"), nueva});
        b.start(QStringLiteral(GESIMPORDAO_COPIA), {QStringLiteral("comprobar"), nueva});
        for (QProcess *p : {&a, &b}) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->readAllStandardOutput().trimmed(), "True 0") << ronda;
        }
    }
}

TEST_F(MarcasTest, TheMarksFileHoldsTheMarksInTheTablesOrderInWindows1252WithCrLf)
{
    DatabaseRef db = base(clsGestorMarImpPA::strDefinicionTabla() +
                          QStringLiteral("; INSERT INTO MARCAS_IMPORTACION VALUES ('abc'), (NULL), ('   '), ('ABD'),"
                                         " (' ñandú '), ('ABD'), ('');"));
    const QString fichero = folder.write(QStringLiteral("KWE1.TMP"), "left by an earlier run, longer than the new");
    const QString parametros = folder.file(QStringLiteral("KWE2.TMP"));
    EXPECT_TRUE(gestor.booGenerarFicheroMarcas(db, fichero, parametros));
    // The blank before the last mark counts in the order, as it is stored.
    EXPECT_EQ(qv::testing::readFile(fichero), QByteArray("\xD1"
                                                         "AND\xDA\r\nABC\r\nABD\r\nABD\r\n"));
    EXPECT_EQ(qv::profile::readString(parametros, "KWE", "FicheroMarcasImportacion", "-"), fichero);

    // No marks: an empty file, and its name is still written.
    DatabaseRef vacia = Database::open(
        qv::testing::makeDatabase(folder.file(QStringLiteral("V.MDB")), clsGestorMarImpPA::strDefinicionTabla()));
    const QString otro = folder.file(QStringLiteral("KWE3.TMP"));
    EXPECT_TRUE(gestor.booGenerarFicheroMarcas(vacia, otro, parametros));
    EXPECT_TRUE(QFile::exists(otro));
    EXPECT_EQ(qv::testing::readFile(otro), QByteArray());
    EXPECT_EQ(qv::profile::readString(parametros, "KWE", "FicheroMarcasImportacion", "-"), otro);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

// A control character in an identifier would split it into two marks of the
// file (CR, LF) or leave a mark no reader matches: refused by booMarcar, and
// a row stored by other means is left out of the file, told in one box.
TEST_F(MarcasTest, AnIdentifierWithAControlCharacterNeverReachesTheMarksFile)
{
    DatabaseRef db = base();
    for (const QString &id : {QStringLiteral("A\r\nB"), QStringLiteral("A\nB"), QStringLiteral("\tX1"),
                              QStringLiteral("X\x7f"), QStringLiteral("X\u0085Y"), QString(QChar(0)) + u'Z'}) {
        EXPECT_FALSE(gestor.booMarcar(id, db)) << id.toStdString();
        EXPECT_FALSE(gestor.booMarcado(id, db));
    }
    EXPECT_EQ(marcas(*db), QString());
    EXPECT_TRUE(gestor.booMarcar(QStringLiteral("x1"), db));

    db->execute(QStringLiteral("INSERT INTO MARCAS_IMPORTACION VALUES ('A' || char(13) || char(10) || 'B'),"
                               " ('C' || char(9)), ('ZZ')"));
    const QString fichero = folder.file(QStringLiteral("KWE1.TMP"));
    const QString parametros = folder.file(QStringLiteral("KWE2.TMP"));
    EXPECT_TRUE(gestor.booGenerarFicheroMarcas(db, fichero, parametros));
    EXPECT_EQ(qv::testing::readFile(fichero), QByteArray("X1\r\nZZ\r\n"));
    EXPECT_EQ(cajas(), QStringList{"booGenerarFicheroMarcas | 64 | Marcas de importación omitidas por contener "
                                   "caracteres de control: 2"});
}

TEST_F(MarcasTest, AMarksFileThatCannotBeWrittenWholeIsAFailureAndIsNotNamed)
{
    DatabaseRef db = base(clsGestorMarImpPA::strDefinicionTabla() +
                          QStringLiteral("; INSERT INTO MARCAS_IMPORTACION VALUES ('X1');"));
    const QString parametros = folder.file(QStringLiteral("KWE2.TMP"));
    struct Caso
    {
        QString fichero;
        QString caja;
    };
    const Caso casos[] = {
        {folder.file(QStringLiteral("no/existe/KWE1.TMP")),
         "booGenerarFicheroMarcas | 64 | No se ha encontrado la ruta de acceso"},
        {QStringLiteral("/dev/full"), "booGenerarFicheroMarcas | 64 | Disco lleno"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fichero.toStdString());
        boxes.clear();
        EXPECT_FALSE(gestor.booGenerarFicheroMarcas(db, c.fichero, parametros));
        EXPECT_EQ(cajas(), QStringList{c.caja});
        EXPECT_FALSE(QFile::exists(parametros));
    }
    // A missing table: no file is opened.
    boxes.clear();
    DatabaseRef sinTabla = base(QStringLiteral("CREATE TABLE OTRA (A TEXT COLLATE ICASE)"));
    const QString fichero = folder.file(QStringLiteral("KWE9.TMP"));
    EXPECT_FALSE(gestor.booGenerarFicheroMarcas(sinTabla, fichero, parametros));
    EXPECT_EQ(boxes.titles(), QStringList{"booGenerarFicheroMarcas"});
    EXPECT_FALSE(QFile::exists(fichero));
}

// A program killed while it writes the marks file leaves the file of a
// round it finished, whole: every mark there, of one round.
TEST(MarcasKill, AProgramKilledWhileWritingTheMarksFileLeavesAWholeFile)
{
    qv::testing::TempFolder carpeta;
    const QString fichero = carpeta.file("KWEMAR.TMP");
    QList<QByteArray> lineas;
    ASSERT_NO_FATAL_FAILURE(
        common_testing::killWhileWriting(QStringLiteral(GESIMPORDAO_ESCRITOR), fichero, "written 3\n", lineas));
    ASSERT_EQ(lineas.size(), 20001);
    QList<QByteArray> rondas;
    for (const QByteArray &l : lineas)
        if (l.startsWith("RONDA_"))
            rondas << l;
    ASSERT_EQ(rondas.size(), 1);
    EXPECT_GE(rondas[0].mid(6).toInt(), 3);
    EXPECT_EQ(lineas.first(), "00000001Z");
}

} // namespace
