// The general helpers against the examples of their rules, and the rows
// where outside text could overflow or hang them.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cmath>
#include <limits>

#include "common/testing/boxlines.h"
#include "platform/core/profile.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/general.h"

using orvix40::General;

namespace {

// Flattens a collection to its texts in iteration order, so that one comparison checks content,
// order and count together. Keys are lost on the way and have to be checked with contains().
QStringList partes(const qv::Collection &col)
{
    QStringList out;
    for (const qv::Variant &v : col)
        out << v.toString();
    return out;
}

} // namespace

TEST(General, TextsAndPaths)
{
    EXPECT_TRUE(General::booStrVacio("   "));
    EXPECT_TRUE(General::booStrVacio(""));
    // A tab counts as content here, while booDescomponerCadena further down reads it as a blank.
    EXPECT_FALSE(General::booStrVacio("\t"));
    // Paths keep their letter case and end in "/".
    EXPECT_EQ(General::strAddBS(" c:\\temp "), "c:\\temp/");
    // A final "/" or "\" already there is kept and not doubled. An empty path becomes "/", so a
    // file name joined to it lands in the root folder.
    EXPECT_EQ(General::strAddBS("/tmp/datos"), "/tmp/datos/");
    EXPECT_EQ(General::strAddBS("/tmp/Datos/"), "/tmp/Datos/");
    EXPECT_EQ(General::strAddBS("c:\\temp\\"), "c:\\temp\\");
    EXPECT_EQ(General::strAddBS(""), "/");
    EXPECT_EQ(General::strGetShortFileName("/tmp/Un Nombre Largo.txt"), qv::Variant("/tmp/Un Nombre Largo.txt"));
    EXPECT_TRUE(General::strGetShortFileName("  ").isEmpty());
    EXPECT_TRUE(General::strGetTempPath().endsWith(u'/'));
    EXPECT_TRUE(General::booBetween(2, 1, 3));
    // Both bounds belong to the range.
    EXPECT_TRUE(General::booBetween(1, 1, 1));
    EXPECT_FALSE(General::booBetween(4, 1, 3));
    EXPECT_EQ(General::dblMax(1, 2), 2);
    EXPECT_EQ(General::dblMin(1, 2), 1);
    EXPECT_EQ(General::strOemToAnsi(General::strAnsiToOem(QString::fromUtf8("Año ñ"))), QString::fromUtf8("Año ñ"));
}

TEST(General, Alignment)
{
    // The five alignment helpers share one signature, so a row can hold the helper itself as a
    // function pointer.
    struct Caso
    {
        QString (*alinear)(const QString &, qint16, const QString &);
        QString texto;
        qint16 largo;
        QString relleno, resultado;
    };
    // Text too long for the width loses its start in the Der helpers ("12345" in 3 gives "345")
    // and its end in the others. Centring fits a right side of half the spare width, halves going
    // to the even number: spare 1, 3 and 5 put 0, 2 and 2 on the right and 1, 1 and 3 on the left.
    // Of a longer fill the first character counts, an empty fill pads nothing, and a width of 0 or
    // less gives an empty text. The number helpers keep the sign ahead of the zeros.
    const Caso casos[] = {
        {&General::strAlinCadenaDer, "4801", 5, "0", "04801"}, {&General::strAlinCadenaDer, "123456", 5, "0", "23456"},
        {&General::strAlinCadenaCen, "ab", 5, "*", "*ab**"},   {&General::strAlinCadenaCen, "ab", 3, "*", "*ab"},
        {&General::strAlinCadenaCen, "ab", 7, "*", "***ab**"}, {&General::strAlinCadenaCen, "abcdef", 3, "*", "abc"},
        {&General::strAlinCadenaIzq, "ab", 4, "-x", "ab--"},   {&General::strAlinCadenaIzq, "abcdef", 3, "-", "abc"},
        {&General::strAlinCadenaIzq, "ab", 4, "", "ab"},       {&General::strAlinCadenaIzq, "ab", -1, "-", ""},
        {&General::strAlinNumeroDer, "+7", 3, "0", "+07"},     {&General::strAlinNumeroDer, "-12", 5, "0", "-0012"},
        {&General::strAlinNumeroIzq, "-12", 5, "0", "-1200"},  {&General::strAlinNumeroDer, "12345", 3, "0", "345"},
        {&General::strAlinNumeroIzq, "12345", 3, "0", "123"},  {&General::strAlinNumeroDer, "-12", 5, "", "-12"},
        {&General::strAlinNumeroDer, "-12", 0, "0", ""},       {&General::strAlinNumeroDer, "7", 2, "0", "07"},
    };
    // The message shows text and width but not helper or fill, so the three rows of "-12" in 5 are
    // told apart by their expected result.
    for (const Caso &c : casos)
        EXPECT_EQ(c.alinear(c.texto, c.largo, c.relleno), c.resultado) << c.texto.toStdString() << " " << c.largo;
}

TEST(General, Rounding)
{
    EXPECT_EQ(General::dblRound(1234, -2), 1200);
    EXPECT_EQ(General::dblRound(7, 2), 7);
    // Halves go up, towards plus infinity, and not away from zero: 2.5 gives 3 but -2.5 gives -2.
    EXPECT_EQ(General::dblRound(2.5, 0), 3);
    EXPECT_EQ(General::dblRound(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(General::dblRound(1.2345, 2), 1.23);
    EXPECT_DOUBLE_EQ(General::dblRound(1.235, 1), 1.2);
    // Truncating goes down and not towards zero: -1.25 is -12.5 tenths, which becomes -13, so
    // -1.3.
    EXPECT_DOUBLE_EQ(General::dblTruncar(-1.25, 1), -1.3);
    EXPECT_DOUBLE_EQ(General::dblTruncar(1.29, 1), 1.2);
    EXPECT_EQ(General::dblTruncar(5, 3), 5);
    // Beyond a double the helpers give their defaults, never an infinity.
    EXPECT_EQ(General::dblRound(1.5, 400), 0);
    EXPECT_EQ(General::dblRound(std::numeric_limits<double>::infinity(), 0), 0);
    // The default differs by helper: dblTruncar hands back its input where dblRound gives 0.
    EXPECT_EQ(General::dblTruncar(1.5, 400), 1.5);
    EXPECT_EQ(General::dblRound(1.5, -400), 0);

    using qv::Currency;
    // A unit is 10000 ticks, so 25000 ticks are 2.5 and round to 3. Halves go up as with doubles:
    // -2.5 gives -2.
    EXPECT_EQ(General::curRound(Currency::fromTicks(25000), 0), Currency::fromUnits(3));
    EXPECT_EQ(General::curRound(Currency::fromTicks(-25000), 0), Currency::fromUnits(-2));
    EXPECT_EQ(General::curRound(Currency::fromTicks(12345), 2), Currency::fromTicks(12300));
    EXPECT_EQ(General::curRound(Currency::fromTicks(12355), 3), Currency::fromTicks(12360));
    EXPECT_EQ(General::curRound(Currency::fromUnits(1234), -2), Currency::fromUnits(1200));
    EXPECT_EQ(General::curRound(Currency::fromUnits(7), 2), Currency::fromUnits(7));
    // Twenty places are far beyond the four a Currency holds, and the result is the default value.
    EXPECT_EQ(General::curRound(Currency::fromTicks(12345), 20), Currency());
}

TEST(General, Splitting)
{
    QStringList partes;
    // A separator at the very end adds no empty part, but one at the start or in the middle does.
    EXPECT_EQ(General::intTrocear("a,,b,", ",", partes), 3);
    EXPECT_EQ(partes, QStringList({"a", "", "b"}));
    EXPECT_EQ(General::intTrocear(",a", ",", partes), 2);
    EXPECT_EQ(partes, QStringList({"", "a"}));
    EXPECT_EQ(General::intTrocear("a::b::c", "::", partes), 3);
    EXPECT_EQ(partes, QStringList({"a", "b", "c"}));
    // An empty line counts 0 parts although the list then holds one empty text, so callers must go
    // by the count and not by the size of the list.
    EXPECT_EQ(General::intTrocear("", ",", partes), 0);
    EXPECT_EQ(partes, QStringList({""}));
    // An empty separator gives the whole line as one part.
    EXPECT_EQ(General::intTrocear("a,b", "", partes), 1);
    EXPECT_EQ(partes, QStringList({"a,b"}));
    EXPECT_EQ(General::intTrocear("", "", partes), 0);
    // More parts than a 16-bit count holds.
    EXPECT_EQ(General::intTrocear(QString(40000, u','), ",", partes), 40000);
    EXPECT_EQ(partes.size(), 40000);
}

TEST(General, Substitution)
{
    // The flag asks for matching letter case, and the last argument limits the replacements: -1
    // for no limit, 0 for none.
    EXPECT_EQ(General::strSustituirString("aXbXc", "X", "-", false, -1), "a-b-c");
    EXPECT_EQ(General::strSustituirString("aXbXc", "X", "-", false, 1), "a-bXc");
    EXPECT_EQ(General::strSustituirString("aXbXc", "x", "-", true, -1), "aXbXc");
    EXPECT_EQ(General::strSustituirString("aXbXc", "x", "-", false, -1), "a-b-c");
    EXPECT_EQ(General::strSustituirString("", "x", "-", false, -1), "");
    EXPECT_EQ(General::strSustituirString("abc", "", "-", false, -1), "abc");
    EXPECT_EQ(General::strSustituirString("abc", "b", "-", false, 0), "abc");
    // The search goes on after the text inserted.
    EXPECT_EQ(General::strSustituirString("O'Brien", "'", "''", true, -1), "O''Brien");
    // Searching the inserted text again would find a new "a" each time and not end.
    EXPECT_EQ(General::strSustituirString("aa", "a", "aa", true, -1), "aaaa");
    // A negative count has no limit, however many occurrences.
    const QString muchos = QString(40000, u'\'');
    EXPECT_EQ(General::strSustituirString(muchos, "'", "''", true, -1).size(), 80000);
    // 32767, the largest 16-bit count, is still a real limit and leaves 7233 apostrophes out of
    // the result.
    EXPECT_EQ(General::strSustituirString(muchos, "'", "", true, 32767).size(), 40000 - 32767);
}

TEST(General, DescomponerCadenaSplitsTrimsAndKeysParts)
{
    qv::testing::MessageBoxRecorder boxes;
    qv::Collection col;
    col.add(qv::Variant("viejo"));
    // The first flag keeps empty parts, the second keys each part by its own text. The old element
    // "viejo" must be gone afterwards.
    EXPECT_TRUE(General::booDescomponerCadena(" a | b ||c", col, "|", true, false));
    EXPECT_EQ(partes(col), QStringList({"a", "b", "", "c"}));
    EXPECT_TRUE(General::booDescomponerCadena(" a | b ||c", col, "|", false, false));
    EXPECT_EQ(partes(col), QStringList({"a", "b", "c"}));
    // Control characters read as blanks.
    EXPECT_TRUE(General::booDescomponerCadena(QString("\ta\r\n|\x1b"
                                                      "b"),
                                              col, "|", false, false));
    // The literal above is cut in two because "\x1b" would take the following b as one more hex
    // digit.
    EXPECT_EQ(partes(col), QStringList({"a", "b"}));
    // A separator of several characters, or a control character, never
    // matches.
    EXPECT_TRUE(General::booDescomponerCadena("a|b", col, "||", false, false));
    EXPECT_EQ(partes(col), QStringList({"a|b"}));
    EXPECT_TRUE(General::booDescomponerCadena("a\tb", col, "\t", false, false));
    // The tab has become a blank before the split looks for it, so the text stays in one part.
    EXPECT_EQ(partes(col), QStringList({"a b"}));
    EXPECT_EQ(boxes.count(), 0);

    // A repeated part under its own key: one box, and False.
    EXPECT_EQ(
        common_testing::boxesOf([&] { EXPECT_FALSE(General::booDescomponerCadena("A |B|A", col, "|", true, true)); }),
        QStringList({common_testing::line("Agregar Parte", qv::vbInformation,
                                          "Esta clave ya está asociada con un elemento de esta colección")}));
    EXPECT_EQ(partes(col), QStringList({"A", "B"}));
    // Keys ignore letter case, which is why "A" collides with "a" in the next split.
    EXPECT_TRUE(col.contains("b"));
    // A part that could not be added keeps its text.
    boxes.clear();
    EXPECT_FALSE(General::booDescomponerCadena("a|A|b", col, "|", false, true));
    // "A" is refused, stays pending and is joined by the next part, giving "Ab". In the split
    // before, the refused part was the last one and is simply missing.
    EXPECT_EQ(partes(col), QStringList({"a", "Ab"}));
}

TEST(General, KeyedCollections)
{
    qv::Collection col;
    col.add(qv::Variant(1), "Clave");
    col.add(qv::Variant(2));
    EXPECT_TRUE(General::booExisteClave(&col, "CLAVE"));
    EXPECT_FALSE(General::booExisteClave(&col, "otra"));
    // Without a collection the answer is True, so True alone doesn't prove there is a collection
    // to read from.
    EXPECT_TRUE(General::booExisteClave(nullptr, "x"));
    EXPECT_EQ(General::lngClearColeccion(&col), 2);
    EXPECT_EQ(col.count(), 0);
    EXPECT_EQ(General::lngClearColeccion(nullptr), 0);
    auto ref = std::make_shared<qv::Collection>();
    ref->add(qv::Variant(1));
    EXPECT_EQ(General::lngBorrarColeccion(ref), 1);
    // The caller's own pointer is reset, so a second call finds nothing to count.
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(General::lngBorrarColeccion(ref), 0);
}

TEST(General, IniFilesAndFolders)
{
    qv::testing::TempFolder carpeta;
    const QString ini = carpeta.file("Prueba.ini");
    EXPECT_EQ(General::INI_intEscribirString(ini, "Seccion", "Clave", "  valor  "), 1);
    EXPECT_EQ(General::INI_intEscribirString(ini, "Seccion", "Otra", QString(300, u'x')), 1);
    // Section and key are found in any letter case, and the value loses its outer blanks.
    EXPECT_EQ(General::INI_strLeerString(ini, "SECCION", "clave", "def"), "valor");
    // All 300 characters were accepted for writing, but a read gives at most 254.
    EXPECT_EQ(General::INI_strLeerString(ini, "Seccion", "Otra", "def").size(), 254);
    EXPECT_EQ(General::INI_strLeerString(ini, "Seccion", "Falta", "def"), "def");
    EXPECT_EQ(General::INI_strLeerString(carpeta.file("No.ini"), "S", "K", "def"), "def");
    QStringList claves;
    EXPECT_EQ(General::INI_intLeerSeccion(ini, "Seccion", claves), 2);
    EXPECT_EQ(claves, QStringList({"Clave", "Otra"}));
    EXPECT_EQ(General::INI_intLeerSeccion(ini, "Nada", claves), 0);
    // As with intTrocear, nothing found means a count of 0 and a list with one empty text.
    EXPECT_EQ(claves, QStringList({""}));
    // A name that would not read back is refused.
    EXPECT_EQ(General::INI_intEscribirString(ini, "A]", "k", "v"), 0);

    EXPECT_TRUE(General::booExisteFile(ini));
    EXPECT_TRUE(General::booExisteFile(carpeta.path()));
    // The name is found in another letter case even where the file system tells cases apart.
    EXPECT_TRUE(General::booExisteFile(carpeta.file("PRUEBA.INI")));
    EXPECT_FALSE(General::booExisteFile(carpeta.file("no")));
    EXPECT_FALSE(General::booExisteFile("  "));
    EXPECT_FALSE(General::strGetWindowsDirectory().isEmpty());
    EXPECT_TRUE(QFileInfo(General::strGetSystemDirectory()).isDir());
    EXPECT_FALSE(General::strGetComputerName().isEmpty());
}

TEST(General, AStartedProgramRunsUntilItEnds)
{
    QProcess hijo;
    // The sleep far outlasts the checks, so the child can't end by itself between them.
    hijo.start("sleep", {"30"});
    ASSERT_TRUE(hijo.waitForStarted());
    const qint32 pid = qint32(hijo.processId());
    EXPECT_EQ(General::lngGetWinHandle(pid), pid);
    EXPECT_TRUE(General::booIsAppRunning(pid));
    hijo.kill();
    // Waiting also collects the ended child. Until then its process number would still exist on
    // Unix.
    hijo.waitForFinished();
    EXPECT_EQ(General::lngGetWinHandle(pid), 0);
    EXPECT_FALSE(General::booIsAppRunning(pid));
    // To POSIX kill(), 0 and -1 stand for groups of processes, so neither may pass for a running
    // program.
    EXPECT_EQ(General::lngGetWinHandle(0), 0);
    EXPECT_EQ(General::lngGetWinHandle(-1), 0);
}

TEST(General, PararWaitsAtLeastTheTimeGiven)
{
    QElapsedTimer reloj;
    reloj.start();
    General::Parar(30);
    // elapsed() counts whole milliseconds, hence the one of tolerance.
    EXPECT_GE(reloj.elapsed(), 29);
    // A negative time must simply return; a wait without end would show as a hanging test.
    General::Parar(-5);
}
