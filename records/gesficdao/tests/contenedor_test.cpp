// The container of several files: the worked example byte for byte, files
// listed and extracted whole (checked with cmp), crafted indexes that stop
// where they go wrong, names that are refused, links planted at a target,
// an append killed in the middle and two processes appending at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/testing/boxlines.h"
#include "common/testing/killtest.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"
#include "platform/testing/users.h"
#include "records/gesficdao/b_registrollaves.h"
#include "records/gesficdao/clsficheromultiple.h"
#include "records/gesficdao/tests/fpfixture.h"

using common_testing::boxesOf;
using common_testing::line;
using gesficdao::clsFicheroMultiple;
using qv::testing::readFile;
using qv::testing::TempFolder;

namespace {

// cmp -s prints nothing and exits 0 only when both files hold the same bytes, so a missing or
// shorter file also counts as different.
bool iguales(const QString &a, const QString &b)
{
    return qv::testing::runToEnd(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

// Content that can be made again from the same n and semilla. The i / 7 term breaks the 256-byte
// cycle of i * 131, so a piece copied from 256 bytes too early or too late does not match; the
// whole pattern repeats after 1792 bytes. For semilla 1, byte 0 is 17 and byte 7 is (917 + 17 + 1)
// % 256 = 167. The product is an int, so n must stay under about 16 million; the largest here is 8
// << 20.
QByteArray bytes(int n, int semilla)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 131 + semilla * 17 + i / 7) % 256);
    return b;
}

// Builds an entry by hand, apart from the class under test. The nine digits count the record and
// its CR LF, but neither the ten bytes before the record nor the content: "{3},{A.TXT},{uno}" has
// 17 characters, which gives "000000019 ". The size written inside the record is not compared with
// p_Contenido, which lets a test make the two disagree.
QByteArray entrada(const QByteArray &p_strRegistro, const QByteArray &p_Contenido)
{
    return QByteArray::number(p_strRegistro.size() + 2).rightJustified(9, '0') + ' ' + p_strRegistro + "\r\n" +
           p_Contenido;
}

} // namespace

TEST(Container, TheWorkedExampleHoldsByteForByte)
{
    TempFolder tmp;
    const QString origen = tmp.write("DATOS.TXT", bytes(12345, 1));
    const QString contenedor = tmp.file("C.MUL");
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(contenedor));
    // A new container has no header of its own: it is an empty file until the first entry goes in.
    EXPECT_EQ(QFileInfo(contenedor).size(), 0);
    EXPECT_EQ(c.lngItemNumero(), 0);
    // The blanks round the path and before the description must be gone from what is stored, as
    // the header below shows.
    EXPECT_EQ(boxesOf([&] { EXPECT_TRUE(c.booAgregarFichero(u' ' + origen + u' ', QStringLiteral(" Prueba"))); }),
              QStringList());
    const QByteArray todo = readFile(contenedor);
    // The record has 28 characters, and CR LF makes 30. With the nine digits and the blank, the
    // header takes 10 + 30 = 40 bytes.
    EXPECT_EQ(todo.left(40), "000000030 {12345},{DATOS.TXT},{Prueba}\r\n");
    EXPECT_EQ(todo.mid(40), bytes(12345, 1));
    ASSERT_EQ(c.lngItemNumero(), 1);
    // Positions count bytes from 1, so content at offset 40 is at position 41.
    EXPECT_EQ(c.lngItemPosicion(1), 41);
    EXPECT_EQ(c.lngItemTamano(1), 12345);
    EXPECT_EQ(c.strItemNombre(1), "DATOS.TXT");
    EXPECT_EQ(c.strItemDescripcion(1), "Prueba");
    // Outside the list.
    EXPECT_EQ(c.strItemNombre(2), "");
    // Entries are numbered from 1. A position of 0 therefore cannot be mistaken for that of a real
    // entry.
    EXPECT_EQ(c.lngItemPosicion(0), 0);
    EXPECT_EQ(c.lngItemTamano(-1), 0);
    EXPECT_EQ(c.strItemDescripcion(2), "");
}

TEST(Container, FilesOfAnySizeListAndExtractByteForByte)
{
    TempFolder tmp;
    QDir(tmp.path()).mkpath("origen/sub");
    QDir(tmp.path()).mkpath("fuera");
    // The entry of size 0 is a header followed at once by the next header, so the reader must step
    // over it without losing its place.
    const int tamanos[] = {0, 13, 10000, 5000, 200000};
    const QString contenedor = tmp.file("C.MUL");
    {
        clsFicheroMultiple c;
        ASSERT_TRUE(c.booCrear(contenedor));
        // The files are made two folders deep, but only the base name may reach the index, which
        // is read back below.
        for (int i = 0; i < 5; ++i) {
            const QString nombre = QStringLiteral("origen/sub/F%1.BIN").arg(i);
            tmp.write(nombre, bytes(tamanos[i], i));
            ASSERT_TRUE(c.booAgregarFichero(tmp.file(nombre), QStringLiteral("Fichero %1").arg(i)));
        }
    }
    // Another object reads the index from the file.
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(contenedor));
    EXPECT_EQ(c.strNombre(), contenedor);
    ASSERT_EQ(c.lngItemNumero(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.strItemNombre(i + 1), QStringLiteral("F%1.BIN").arg(i));
        EXPECT_EQ(c.strItemDescripcion(i + 1), QStringLiteral("Fichero %1").arg(i));
        EXPECT_EQ(c.lngItemTamano(i + 1), tamanos[i]);
    }
    // Every entry beside the container, then into another folder.
    qint32 todas = 0;
    // Number 0 stands for the whole list. An empty ruta means the folder of the container and
    // comes back filled with it; an empty nombre keeps the stored names.
    QString ruta, nombre;
    ASSERT_TRUE(c.booExtraerFichero(todas, ruta, nombre));
    EXPECT_EQ(QDir::cleanPath(ruta), QDir::cleanPath(tmp.path()));
    // The blanks are taken off before the folder is used, and the caller's ruta comes back without
    // them.
    ruta = u' ' + tmp.file("fuera") + u' ';
    ASSERT_TRUE(c.booExtraerFichero(todas, ruta, nombre));
    EXPECT_EQ(ruta, tmp.file("fuera"));
    for (int i = 0; i < 5; ++i) {
        const QString original = tmp.file(QStringLiteral("origen/sub/F%1.BIN").arg(i));
        EXPECT_TRUE(iguales(original, tmp.file(QStringLiteral("F%1.BIN").arg(i)))) << i;
        EXPECT_TRUE(iguales(original, tmp.file(QStringLiteral("fuera/F%1.BIN").arg(i)))) << i;
    }
    // One entry under a new name; a number outside the list copies nothing.
    qint32 tercera = 3;
    ruta = tmp.file("fuera");
    nombre = QStringLiteral("OTRO.BIN");
    ASSERT_TRUE(c.booExtraerFichero(tercera, ruta, nombre));
    EXPECT_TRUE(iguales(tmp.file("origen/sub/F2.BIN"), tmp.file("fuera/OTRO.BIN")));
    // There are five entries, so 6 is the first number past the end.
    qint32 sexta = 6;
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(c.booExtraerFichero(sexta, ruta, nombre)); }),
              QStringList{line("", 64, "Subíndice fuera del intervalo")});

    // Closing clears the index as well as the name, so no entry of the old container can still be
    // asked for.
    c.Cerrar();
    EXPECT_EQ(c.strNombre(), "");
    EXPECT_EQ(c.lngItemNumero(), 0);
}

TEST(Container, TheBracedRecordSplitsAsItIsWritten)
{
    // The list starts with "x" to show that the call replaces what was there instead of adding to
    // it.
    QStringList valores{"x"};
    // Only text between a "{" and its "}" counts, trimmed of blanks. The stray x is skipped, and
    // "{c", which is never closed, is dropped without making the call give False.
    EXPECT_TRUE(gesficdao::B_FICHEROS_ESPECIALES::booDescomponerRegistroEspecial(u" {a} , { b }x,{c", valores));
    EXPECT_EQ(valores, (QStringList{"a", "b"}));
    // Composing trims too, and an empty value still gets its braces, which keeps the number of
    // values in a record fixed.
    EXPECT_EQ(gesficdao::B_FICHEROS_ESPECIALES::strComponerRegistroEspecial({" 1 ", "B", ""}), "{1},{B},{}");
    EXPECT_EQ(gesficdao::B_FICHEROS_ESPECIALES::strComponerRegistroEspecial({}), "");
}

// Each container holds one good entry, then the crafted one: the index
// keeps the first, says where it stopped and gives False.
TEST(Container, ACraftedIndexStopsAtItsFirstBadEntry)
{
    TempFolder tmp;
    // This entry takes 10 + 19 + 3 = 32 bytes, so the crafted one starts at byte 33 counting from
    // 1, the number the messages must give.
    const QByteArray buena = entrada("{3},{A.TXT},{uno}", "abc");
    struct Caso
    {
        const char *que;
        QByteArray resto;
        const char *motivo;
        bool abierto; // an unfinished append leaves the container open
    };
    // Each case breaks one rule of the header or its record. In "no line end", the record has 10
    // characters and the length 12 is right, but "xx" stands where CR LF belongs. In the last case
    // the header is sound and only 5 of the 10 content bytes are there.
    const Caso casos[] = {
        {"a negative size", entrada("{-5},{B},{}", "xxxxx"), "tiene un tamaño que no es válido: '-5'.", false},
        {"a size of no digits", entrada("{1e3},{B},{}", "x"), "tiene un tamaño que no es válido: '1e3'.", false},
        {"a size past a Long", entrada("{99999999999},{B},{}", "x"), "tiene un tamaño que no es válido: '99999999999'.",
         false},
        {"a header length of 1e9", "999999999 {1},{B},{}\r\nx",
         "tiene una cabecera de longitud 999999999, que no cabe en el fichero.", false},
        {"a header length of 0", "000000000 {1},{B},{}\r\nx",
         "tiene una cabecera de longitud 0, que no cabe en el fichero.", false},
        {"a header that is no number", "00000001x {1},{B},{}\r\nx", "no empieza por nueve cifras y un blanco.", false},
        {"a header cut short", "0000", "no tiene cabecera.", false},
        {"two values", entrada("{1},{B}", "x"), "no tiene tres valores entre llaves.", false},
        {"no line end", "000000012 {1},{B},{}xx" + QByteArray("x"),
         "no tiene una cabecera entre llaves acabada en CR LF.", false},
        {"a truncated last entry", entrada("{10},{B},{}", "12345"),
         "está incompleta: su contenido acaba después del final del fichero.", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        const QString contenedor = tmp.write("CRAFT.MUL", buena + caso.resto);
        clsFicheroMultiple c;
        // Starts as true so that the check below fails if the call never sets it.
        bool booAbierto = true;
        EXPECT_EQ(boxesOf([&] { booAbierto = c.booAbrir(contenedor); }),
                  QStringList{line("Cargar", 64,
                                   QStringLiteral("La entrada 2 del fichero '") + contenedor +
                                       QStringLiteral("' (byte ") + QString::number(buena.size() + 1) +
                                       QStringLiteral(") ") + QString::fromUtf8(caso.motivo) +
                                       QStringLiteral(" Se leen solo las entradas anteriores."))});
        EXPECT_FALSE(booAbierto);
        // False does not mean an empty list: the good first entry stays readable.
        ASSERT_EQ(c.lngItemNumero(), 1);
        EXPECT_EQ(c.strItemNombre(1), "A.TXT");
        // With a broken header the end of the entry cannot be known, so the container is closed. A
        // truncated last entry keeps it open, because a later append can take that entry off.
        EXPECT_EQ(c.strNombre(), caso.abierto ? contenedor : QString());
    }
    // A file of 1 to 12 bytes is refused without a box; an empty one is a
    // container without entries.
    for (const QByteArray &corto : {QByteArray("x"), QByteArray(12, '0')}) {
        clsFicheroMultiple c;
        const QString contenedor = tmp.write("CORTO.MUL", corto);
        EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(c.booAbrir(contenedor)); }), QStringList());
    }
    clsFicheroMultiple vacio;
    EXPECT_TRUE(vacio.booAbrir(tmp.write("VACIO.MUL", "")));
    // A container cut short after it was read: the entry that now runs past
    // its end is not extracted.
    clsFicheroMultiple cortado;
    const QString largo = tmp.write("LARGO.MUL", buena + entrada("{6},{B.TXT},{}", "123456"));
    ASSERT_TRUE(cortado.booAbrir(largo));
    // The second entry has a 26-byte header and 6 bytes of content. Keeping 30 bytes of it leaves
    // the header whole and only 4 bytes of content, while the index in memory still says 6.
    // Extraction must therefore compare the entry with the length the file has now.
    QFile(largo).resize(buena.size() + 30);
    qint32 segunda = 2;
    QString ruta, nombre;
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(cortado.booExtraerFichero(segunda, ruta, nombre)); }),
              QStringList{line("", 64, "La entrada 2 acaba después del final del contenedor.")});
    // The refusal must come without leaving a short file behind.
    EXPECT_FALSE(QFileInfo::exists(tmp.file("B.TXT")));
    // A "}" in an old description cuts it, and the entries after it are found.
    clsFicheroMultiple viejo;
    // The next entry is found from the header length, 19 here, and not from the braces, so the
    // extra "}" costs only the end of this description.
    ASSERT_TRUE(viejo.booAbrir(tmp.write("VIEJO.MUL", entrada("{2},{A},{Pru}eba}", "ab") + buena)));
    ASSERT_EQ(viejo.lngItemNumero(), 2);
    EXPECT_EQ(viejo.strItemDescripcion(1), "Pru");
    EXPECT_EQ(viejo.strItemNombre(2), "A.TXT");
}

TEST(Container, NamesThatAreNoBareFileNameAreRefused)
{
    // Both separators are refused on any platform, as are a letter followed by a colon and the
    // control characters. The literal with \x01 is split in two because the hex escape would
    // otherwise take the "b" as one more digit.
    const char *malos[] = {"",
                           ".",
                           "..",
                           "../X",
                           "a/b",
                           "a\\b",
                           "C:X",
                           "c:",
                           "\\X",
                           "/etc/X",
                           "a\x01"
                           "b",
                           "a\tb",
                           "x\x7f"};
    for (const char *m : malos)
        EXPECT_FALSE(clsFicheroMultiple::booNombreSimple(QString::fromLatin1(m))) << m;
    // Near misses that must pass: a digit before the colon is no drive, and dots are refused only
    // when they are the whole name.
    for (const char *b : {"A.TXT", "a b", "1:X", "..a", "a..", "ñ.txt"})
        EXPECT_TRUE(clsFicheroMultiple::booNombreSimple(QString::fromUtf8(b))) << b;

    // Stored in a container, such a name is never joined onto the folder:
    // nothing is written outside it, and the extraction stops there.
    TempFolder tmp;
    QDir(tmp.path()).mkpath("dentro");
    for (const char *m : {"../FUERA.TXT", "sub/X.TXT", "..", "C:FUERA.TXT"}) {
        SCOPED_TRACE(m);
        const QByteArray nombre(m);
        const QString contenedor = tmp.write("dentro/N.MUL", entrada("{2},{" + nombre + "},{}", "ab"));
        clsFicheroMultiple c;
        // Opening accepts such a name, since the index is still well formed; the refusal belongs
        // to extraction.
        ASSERT_TRUE(c.booAbrir(contenedor));
        qint32 todas = 0;
        QString ruta, nuevo;
        EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(c.booExtraerFichero(todas, ruta, nuevo)); }),
                  QStringList{line("", 64,
                                   QStringLiteral("La entrada 1 tiene el nombre '") + QString::fromLatin1(m) +
                                       QStringLiteral("', que no es un nombre de fichero."))});
        EXPECT_FALSE(QFileInfo::exists(tmp.file("FUERA.TXT")));
        // The listing includes hidden files, so a temporary file or a "sub" folder left behind
        // would show up. It also catches "C:FUERA.TXT", which here would be an ordinary file name
        // inside the folder.
        EXPECT_EQ(QDir(tmp.file("dentro")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"N.MUL"});
    }

    // Adding: the base name at either separator; refused with "}", outside
    // the code page, a folder or a FIFO as the source.
    const QString contenedor = tmp.file("A.MUL");
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(contenedor));
    // On Linux a backslash is an ordinary character, so this makes one folder called x\y.
    QDir(tmp.path()).mkpath("x\\y");
    tmp.write("x\\y/F.TXT", "f");
    ASSERT_TRUE(c.booAgregarFichero(tmp.file("x\\y/F.TXT"), "d"));
    EXPECT_EQ(c.strItemNombre(1), "F.TXT");
    // Here the backslashes are part of the file's own name, and the container must still cut at
    // the last one and store G.TXT.
    tmp.write("x\\y\\G.TXT", "g");
    ASSERT_TRUE(c.booAgregarFichero(tmp.file("x\\y\\G.TXT"), "d"));
    EXPECT_EQ(c.strItemNombre(2), "G.TXT");
    const QByteArray antes = readFile(contenedor);
    // Opening a FIFO for reading waits until someone writes to it, so a source must be checked
    // before a plain open or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.file("FIFO")).constData(), 0600), 0);
    struct Rechazo
    {
        QString fichero;
        QString descripcion;
        QString texto;
    };
    // A "}" in a name or description would end the value early when the record is read back, so it
    // is refused before anything is written. The source files are made while this array is filled
    // in; FALTA.TXT is deliberately never made.
    const Rechazo rechazos[] = {
        {tmp.write("A}B.TXT", "x"), "d",
         "El nombre 'A}B.TXT' no es un nombre de fichero que el contenedor pueda guardar."},
        {tmp.write(QString::fromUtf8("Ω.TXT"), "x"), "d",
         QString::fromUtf8("El nombre 'Ω.TXT' no es un nombre de fichero que el contenedor pueda guardar.")},
        {tmp.write("D.TXT", "x"), "a}b", QString::fromUtf8("La descripción no puede contener '}'.")},
        {tmp.file("FIFO"), "d", "'" + tmp.file("FIFO") + "' no es un fichero que se pueda leer."},
        {tmp.file("x\\y"), "d", "'" + tmp.file("x\\y") + "' no es un fichero que se pueda leer."},
        {tmp.file("FALTA.TXT"), "d", "No se ha encontrado el archivo"},
    };
    for (const Rechazo &r : rechazos) {
        SCOPED_TRACE(r.fichero.toStdString());
        EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(c.booAgregarFichero(r.fichero, r.descripcion)); }),
                  QStringList{line("Agregar Archivo: '" + r.fichero + "'.", 64, r.texto)});
    }
    // Six refusals must leave no byte behind, neither a header nor part of a content.
    EXPECT_EQ(readFile(contenedor), antes);
    EXPECT_EQ(c.lngItemNumero(), 2);
    // Appending with no container open.
    clsFicheroMultiple cerrado;
    // D.TXT exists from the refusals above, so the missing container is the only reason left to
    // refuse.
    EXPECT_EQ(
        boxesOf([&] { EXPECT_FALSE(cerrado.booAgregarFichero(tmp.file("D.TXT"), "")); }),
        QStringList{line("Agregar Archivo: '" + tmp.file("D.TXT") + "'.", 64, "No hay ningún contenedor abierto.")});
}

TEST(Container, ExtractionReplacesALinkAtTheTargetAndNeverTheContainer)
{
    TempFolder tmp;
    QDir(tmp.path()).mkpath("dentro");
    const QString fuera = tmp.write("FUERA.TXT", "de otro");
    const QString contenedor =
        tmp.write("dentro/C.MUL", entrada("{5},{L.TXT},{}", "nuevo") + entrada("{4},{C.MUL},{}", "yo!!"));
    // The link bears the name of the first entry and points outside the folder. Writing through it
    // would change FUERA.TXT.
    ASSERT_EQ(::symlink(QFile::encodeName(fuera).constData(), QFile::encodeName(tmp.file("dentro/L.TXT")).constData()),
              0);
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(contenedor));
    qint32 primera = 1;
    QString ruta, nombre;
    ASSERT_TRUE(c.booExtraerFichero(primera, ruta, nombre));
    EXPECT_EQ(readFile(fuera), "de otro");
    // The link itself must be replaced by a regular file with the entry's content.
    EXPECT_FALSE(QFileInfo(tmp.file("dentro/L.TXT")).isSymLink());
    EXPECT_EQ(readFile(tmp.file("dentro/L.TXT")), "nuevo");
    // An entry named as its container, extracted beside it.
    const QByteArray antes = readFile(contenedor);
    // ruta now holds the container's folder and the stored name is C.MUL, so the target is the
    // very file being read. Writing there would destroy the entries, hence the comparison with
    // antes.
    qint32 segunda = 2;
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(c.booExtraerFichero(segunda, ruta, nombre)); }),
              QStringList{line("", 64, "La entrada 2 se extraería sobre el propio contenedor.")});
    EXPECT_EQ(readFile(contenedor), antes);
}

// A copy killed in the middle leaves a header whose content is short: the
// entries before it still list and extract whole, and the next append says
// so, takes it off and appends after the whole ones.
TEST(Container, AnAppendKilledInTheMiddleLeavesTheEntriesBeforeItWhole)
{
    TempFolder tmp;
    const QString contenedor = tmp.file("K.MUL");
    {
        clsFicheroMultiple c;
        ASSERT_TRUE(c.booCrear(contenedor));
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(c.booAgregarFichero(tmp.write(QStringLiteral("P%1.DAT").arg(i), bytes(1000 * i, i)), "p"));
    }
    // The length of the three whole entries, and so the offset where the unfinished one begins.
    const qint64 entero = QFileInfo(contenedor).size();
    // The helper pauses 2 ms in each call of its copy callback, and 8 MiB gives the kill time to
    // land before the copy ends.
    tmp.write("GRANDE.DAT", bytes(8 << 20, 9));
    ASSERT_NO_FATAL_FAILURE(common_testing::killAfter(QStringLiteral(QVFICHEROS_CONTENEDOR),
                                                      {"matar", contenedor, tmp.file("GRANDE.DAT")}, "copiando\n"));
    // These two checks prove that the kill fell inside the copy: something was added, but less
    // than the content alone would take.
    ASSERT_GT(QFileInfo(contenedor).size(), entero);
    ASSERT_LT(QFileInfo(contenedor).size(), entero + (8 << 20));

    clsFicheroMultiple c;
    QStringList cajas = boxesOf([&] { EXPECT_FALSE(c.booAbrir(contenedor)); });
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].contains("está incompleta")) << cajas[0].toStdString();
    ASSERT_EQ(c.lngItemNumero(), 3);
    qint32 todas = 0;
    QString ruta = tmp.file("x"), nombre;
    QDir(tmp.path()).mkpath("x");
    // This works although booAbrir gave False, because a truncated last entry leaves the container
    // open.
    ASSERT_TRUE(c.booExtraerFichero(todas, ruta, nombre));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(iguales(tmp.file(QStringLiteral("P%1.DAT").arg(i)), tmp.file(QStringLiteral("x/P%1.DAT").arg(i))));

    // The box is only a notice here: the call reports the unfinished entry, removes it and still
    // gives True.
    cajas = boxesOf([&] { EXPECT_TRUE(c.booAgregarFichero(tmp.write("P4.DAT", bytes(77, 4)), "cuarto")); });
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].contains("está incompleta")) << cajas[0].toStdString();
    clsFicheroMultiple otra;
    // A fresh object that opens without a box shows that no remains of the killed copy are left in
    // the file.
    EXPECT_EQ(boxesOf([&] { EXPECT_TRUE(otra.booAbrir(contenedor)); }), QStringList());
    ASSERT_EQ(otra.lngItemNumero(), 4);
    EXPECT_EQ(otra.strItemNombre(4), "P4.DAT");
    // The new header must start exactly at entero. Ten bytes and a 24-byte record with its CR LF
    // come before the content, so its position counted from 1 is entero + 35.
    EXPECT_EQ(otra.lngItemPosicion(4), entero + 10 + QByteArray("{77},{P4.DAT},{cuarto}\r\n").size() + 1);
}

// An append that cannot be written whole (here, past a file-size limit)
// leaves the container as long as it was, and the next append goes on.
TEST(Container, AFailedAppendLeavesTheContainerAsItWas)
{
    TempFolder tmp;
    const QString contenedor = tmp.file("L.MUL");
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(contenedor));
    ASSERT_TRUE(c.booAgregarFichero(tmp.write("A.DAT", bytes(1000, 1)), "a"));
    const QByteArray antes = readFile(contenedor);
    // Made before the limit is set, since at 300000 bytes it would itself go past it.
    const QString grande = tmp.write("B.DAT", bytes(300000, 2));
    QStringList cajas;
    {
        // The container has 1030 bytes, so the append can write a good part of B.DAT before it
        // fails at 200000, and that part has to be taken back. The limit lasts only for this
        // block.
        qv::testing::FileSizeLimit limite(200000);
        cajas = boxesOf([&] { EXPECT_FALSE(c.booAgregarFichero(grande, "b")); });
    }
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].startsWith("Agregar Archivo: '" + grande + "'.")) << cajas[0].toStdString();
    EXPECT_EQ(readFile(contenedor), antes);
    // The index in memory must not keep the failed entry either, because the same object goes on
    // to append C.DAT.
    EXPECT_EQ(c.lngItemNumero(), 1);
    ASSERT_TRUE(c.booAgregarFichero(tmp.write("C.DAT", bytes(10, 3)), "c"));
    clsFicheroMultiple otra;
    ASSERT_TRUE(otra.booAbrir(contenedor));
    EXPECT_EQ(otra.lngItemNumero(), 2);
    EXPECT_EQ(otra.strItemNombre(2), "C.DAT");
}

// Two processes append 50 files each to one container, one of them under
// another user id: 100 entries, each whole, none lost.
TEST(Container, TwoProcessesAppendingAtOnceLoseNoEntry)
{
    TempFolder tmp;
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0777);
    const QString contenedor = tmp.file("DOS.MUL");
    {
        clsFicheroMultiple c;
        // Made here because the helper only opens a container and never creates one. Both helpers
        // may open it while it is still empty, so an append cannot rely on the index read at
        // opening to know where the file ends.
        ASSERT_TRUE(c.booCrear(contenedor));
    }
    ::chmod(QFile::encodeName(contenedor).constData(), 0666);
    QDir(tmp.path()).mkpath("a");
    QDir(tmp.path()).mkpath("b");
    ::chmod(QFile::encodeName(tmp.file("b")).constData(), 0777);
    // Without the right to change user both helpers run under the same id; the appends still
    // compete, but access from another user is not tried.
    const bool otroUsuario = qv::testing::canBecomeOtherUsers();
    QProcess a, b;
    a.start(QStringLiteral(QVFICHEROS_CONTENEDOR), {"agregar", contenedor, tmp.file("a"), "A", "50"});
    QStringList argumentos{"agregar", contenedor, tmp.file("b"), "B", "50"};
    // The helper looks for the user option before its order, so it has to be the first argument.
    if (otroUsuario)
        argumentos.prepend("--second-user");
    b.start(QStringLiteral(QVFICHEROS_CONTENEDOR), argumentos);
    // Both helpers are already running, so waiting for one does not hold up the other. The limit
    // is two minutes for each wait.
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    // The helper gives 1 if any append failed, 3 if the container did not open and 4 if it could
    // not write a file of its own.
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();

    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(contenedor));
    ASSERT_EQ(c.lngItemNumero(), 100);
    QSet<QString> nombres;
    const QByteArray todo = readFile(contenedor);
    // The order in which the two sets mix is not fixed, so the expected content comes from the
    // name and not from i. "A_12.DAT" gives the prefix "A" and the number 12, from which contenido
    // makes the same bytes the helper wrote.
    for (qint32 i = 1; i <= 100; ++i) {
        const QString nombre = c.strItemNombre(i);
        nombres.insert(nombre);
        const QString prefijo = nombre.left(1);
        const int numero = nombre.mid(2).section(u'.', 0, 0).toInt();
        EXPECT_EQ(todo.mid(c.lngItemPosicion(i) - 1, c.lngItemTamano(i)), gesficdao_testing::contenido(prefijo, numero))
            << nombre.toStdString();
    }
    // A hundred entries with a hundred different names: none was written twice in place of a lost
    // one.
    EXPECT_EQ(nombres.size(), 100);
}
