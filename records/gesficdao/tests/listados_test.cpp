// The listings for people: the text-fitting procedures and the sequence
// check, the field's and the format's grid lines, summaries, report lines
// and descriptions, the dump of a data file, the text files (byte for byte)
// and the printed lines.
#include <QFile>

#include <gtest/gtest.h>

#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "records/gesficdao/clstabla.h"
#include "records/gesficdao/modfunction.h"
#include "records/gesficdao/tests/layoutfixture.h"

using common_testing::boxesOf;
using common_testing::line;
using namespace gesficdao_testing;

namespace {

// Fills collections through the field, format and processor methods and compares them with exact
// lines, where one misplaced blank fails. The fixture loads a small catalogue from table rows
// before each test that uses it. Calls then go either to one format, through formato, or to the
// processor, proc, whose methods work on formats by name or on the whole catalogue. textos turns a
// collection into strings, with a nested collection written in brackets. shown hands over the
// message boxes recorded so far and empties the record, so each check covers just the calls made
// since the one before it.
const QString kTitulo = QStringLiteral("QV06_GesFicDAO_tests");

TEST(TextFitting, TextsAndNumbersAreFittedToTheirColumns)
{
    using gesficdao::strAjustarNumero;
    using gesficdao::strAjustarTexto;
    EXPECT_EQ(strAjustarTexto(3, "abc", true), "abc");
    // With the last argument false a text that is too long stays whole; with true it is cut at the
    // width.
    EXPECT_EQ(strAjustarTexto(3, "abcdef", false), "abcdef");
    EXPECT_EQ(strAjustarTexto(3, "abcdef", true), "abc");
    EXPECT_EQ(strAjustarTexto(5, "ab", true), "ab   ");
    // Starts as "x" so that the empty result checked below must come from the call and not from an
    // untouched variable.
    QString out = "x";
    EXPECT_EQ(boxesOf([&] { out = strAjustarTexto(-1, "ab", true); }),
              QStringList{line(kTitulo, 0, "Llamada a procedimiento o argumento no válidos")});
    EXPECT_EQ(out, "");
    // Zero is left blank over the full width, not written as a 0.
    EXPECT_EQ(strAjustarNumero(0, 2), "  ");
    EXPECT_EQ(strAjustarNumero(42, 5), "   42");
    // A number too wide for its column loses its last digits and gives no error: 123456 in 3
    // places reads 123.
    EXPECT_EQ(strAjustarNumero(123456, 3), "123");
    EXPECT_EQ(strAjustarNumero(-5, 3), " -5");
}

TEST(TextFitting, TheSequenceCheckFollowsIniOneRecordAndFir)
{
    // A single blank is the state between groups. Each accepted type moves it on, and the caller
    // has to hand the same variable to the next call.
    QString estado = " ";
    QStringList aceptados;
    const QStringList tipos = {"INI", "DEC", "DEC", "FIR", "DEC", "INI", "FIR", "DEC", "FIR"};
    for (qsizetype i = 0; i < tipos.size(); ++i)
        if (gesficdao::booSecuenciaRegistro(tipos[i], estado))
            aceptados << QString::number(i + 1);
    // Positions count from 1. The second DEC (3) is refused because one record is already in, the
    // DEC after FIR (5) because no INI is open, and the FIR at 7 because its INI has no record
    // yet.
    EXPECT_EQ(aceptados, (QStringList{"1", "2", "4", "6", "8", "9"}));
    EXPECT_EQ(estado, " ");
    // The comparison is case-sensitive, so a lower-case type is refused even where INI would be
    // accepted.
    EXPECT_FALSE(gesficdao::booSecuenciaRegistro("ini", estado));
    // A state the check does not know refuses even INI and is left as it was, so it does not
    // recover by itself.
    estado = "X";
    EXPECT_FALSE(gesficdao::booSecuenciaRegistro("INI", estado));
    EXPECT_EQ(estado, "X");
}

TEST(FieldDescriptions, GridLinesSummariesAndReportLinesHaveTheirLayouts)
{
    Fila f{"R01",
           1,
           "NOMBRE_MUY_LARGO_DEL_CAMPO",
           "NUM+-",
           "120",
           "12",
           "7",
           "S",
           "",
           "DECLARANTE_LARGO",
           "PROPIEDAD_MUY_LARGA_X",
           "Una descripción bastante más larga de treinta y dos",
           "FILLER,"};
    const auto c = campo(f);
    qv::Collection lista;
    c->PropiedadesGrid(lista);
    // The grid line keeps full texts, parted by tabs. The description comes before the object and
    // the property, unlike in the row.
    EXPECT_EQ(textos(lista),
              QStringList{"12\tNOMBRE_MUY_LARGO_DEL_CAMPO\tNUM+-\t120\t7\tS\tUna descripción bastante "
                          "más larga de treinta y dos\t \tDECLARANTE_LARGO\tPROPIEDAD_MUY_LARGA_X\tFILLER,"});
    const QString resumen = c->strResumenPropiedades();
    EXPECT_EQ(resumen.size(), 99);
    // Every cell is cut to its width with no gap added: the name to 18, the type to one letter,
    // the length 120 to 12. Description, object and property take 32, 15 and 18, so they run into
    // each other.
    EXPECT_EQ(resumen, QString::fromUtf8("12 NOMBRE_MUY_LARGO_DN 1212 7     Una descripción bastante más lar"
                                         "DECLARANTE_LARGPROPIEDAD_MUY_LARG"));
    EXPECT_EQ(campo({"R01", 1, "A", "TXT", "1"})->strResumenPropiedades().size(), 99);
    lista.clear();
    campo({"R01", 1, "A", "TXT", "1"})->PropiedadesGrid(lista);
    // An absent counter shows as a dash, and the two empty flag columns as one blank each; other
    // empty cells hold nothing between their tabs.
    EXPECT_EQ(textos(lista), QStringList{"-\tA\tTXT\t1\t\t \t\t \t\t\t"});

    // A NE+ field of 5 at 11, number 3, no counter, no stored default.
    const auto ne = campo({"R01", 1, "CASILLA", "NE+", "5"}, 11);
    lista.clear();
    ne->ObtenerInforme(0, lista, 3);
    // The end column says 19, nine places counted from 11, while the length column keeps the 5 of
    // the row. With no stored default the report shows 0.
    EXPECT_EQ(textos(lista),
              QStringList{"    3    11    19     5       NE+  0         " + QString("CASILLA").leftJustified(40)});
    lista.clear();
    // The number comes first here and the row second; ObtenerInforme takes them the other way
    // round, with the number last.
    ne->ObtenerDatosCampo(3, 0, lista);
    EXPECT_EQ(textos(lista), (QStringList{"3", "11", "19", "5", "NE+", "0", "CASILLA", "", "Falso", "Falso", "5", ""}));
}

TEST(FieldDescriptions, ViewerAttributesDecideWhatIsImported)
{
    struct Caso
    {
        const char *visor;
        QStringList atributos;
        bool importable;
    };
    // A comma ends an attribute, so FILLER without one yields no attribute and stays importable.
    // Empty pieces are skipped, and names are trimmed and put in upper case before they are
    // compared. FILLER, OCULTO and IMPORTACION_OCULTO each stop the import here.
    const Caso casos[] = {
        {"FILLER,", {"FILLER"}, false},
        {"FILLER", {}, true},
        {"ANCHO,OCULTO,", {"ANCHO", "OCULTO"}, false},
        {",A,,B,", {"A", "B"}, true},
        {"a , importacion_oculto,", {"A", "IMPORTACION_OCULTO"}, false},
        {"", {}, true},
    };
    qv::testing::MessageBoxRecorder recorder;
    for (const Caso &c : casos) {
        Fila f{"R", 1, "C", "TXT", "1"};
        f.visor = c.visor;
        const auto campoVisor = campo(f);
        qv::Collection atributos;
        campoVisor->ObtenerAtributosTipoVisor(atributos);
        EXPECT_EQ(textos(atributos), c.atributos) << c.visor;
        // Positions start at 1 and an empty collection has no first key to ask for.
        if (!atributos.isEmpty()) {
            EXPECT_EQ(atributos.key(1), c.atributos.first());
        }
        EXPECT_EQ(campoVisor->booImportable(), c.importable) << c.visor;
    }
    EXPECT_EQ(recorder.count(), 0);
    // A repeated attribute: one box, one attribute.
    Fila f{"R", 1, "C", "TXT", "1"};
    f.visor = "A,A,";
    qv::Collection atributos;
    // The attribute's own text is its key, so the second A collides. The box ends with the field's
    // name, its whole viewer text and the attribute that failed.
    EXPECT_EQ(boxesOf([&] { campo(f)->ObtenerAtributosTipoVisor(atributos); }),
              QStringList{line("Obtener Atributos Tipo Visor", 64,
                               "Esta clave ya está asociada con un elemento de esta colección\r\nC(A,A,|A)")});
    EXPECT_EQ(textos(atributos), QStringList{"A"});
}

// In a row marked TAB the type column holds the number of rows and the length column the number of
// fields that follow. G has 3 rows of X and Y, 3 characters each, and H has one row of Z, so T is
// 1 + 9 + 1 = 11 long.
const QList<Fila> kTres = {
    {"R01", 1, "TIPO", "TXT", "3", "0", "R01", "S", "", "OBJ", "TIPO"},
    {"R01", 2, "NIF", "TXT", "9", "1", "", "", "", "OBJ", "NIF"},
    {"R01", 3, "IMPORTE", "NUM", "5", "2", "", "", "", "OTRO", "IMPORTE"},
    {"R02", 1, "TIPO", "TXT", "3", "0", "R02", "S"},
    {"R02", 2, "A", "TXT", "1"},
    {"R02", 3, "B", "TXT", "1"},
    {"T", 1, "TIPO", "TXT", "1", "0", "T", "S"},
    {"T", 2, "G", "3", "2", "TAB"},
    {"T", 3, "X", "NUM", "2"},
    {"T", 4, "Y", "TXT", "1"},
    {"T", 5, "H", "1", "1", "TAB"},
    {"T", 6, "Z", "TXT", "1"},
};

// Loads the catalogue anew for each test, so a test may change or replace it without touching the
// others. The temporary folder takes the files they write.
class Listings : public Layouts
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(load(kTres)); }
    qv::testing::TempFolder carpeta;
};

TEST_F(Listings, AFormatsReportEndsWithItsRecordLength)
{
    qv::Collection lista;
    formato("R01").ObtenerInforme(lista);
    const QString rayas(100, u'-');
    // Eight lines: three of heading, one per field, a blank and the length, 3 + 9 + 5 = 17. A
    // counter of 0 is left blank, and a numeric field without a default shows 0.
    EXPECT_EQ(textos(lista),
              (QStringList{rayas, "    Formato: R01", rayas,
                           "    1     1     3     3       TXT  R01       " + QString("TIPO").leftJustified(40),
                           "    2     4    12     9     1 TXT            " + QString("NIF").leftJustified(40),
                           "    3    13    17     5     2 NUM  0         " + QString("IMPORTE").leftJustified(40), "",
                           "    Formato: R01  tiene longitud de Registro 17"}));
    // Twice on one list adds it twice.
    formato("R01").ObtenerInforme(lista);
    EXPECT_EQ(lista.count(), 16);

    // A group's fields row by row, numbered on from the same counter.
    qint16 numero = 4;
    lista.clear();
    // The counter is passed by reference and raised before each entry, so from 4 the first entry
    // is 5 and the last leaves it at 10.
    formato("T").colCampos().item("G").tabla->ObtenerInforme(lista, numero);
    EXPECT_EQ(numero, 10);
    QStringList numeros;
    for (const QString &l : textos(lista))
        numeros << l.left(5).trimmed() + u'@' + l.mid(6, 5).trimmed();
    // Number and start position, cut out of the fixed columns. G starts at 2 and a row is 3 long,
    // so X falls at 2, 5 and 8 and Y at 4, 7 and 10.
    EXPECT_EQ(numeros, (QStringList{"5@2", "6@4", "7@5", "8@7", "9@8", "10@10"}));

    lista.clear();
    formato("R01").ObtenerDatosFormato(lista);
    EXPECT_EQ(textos(lista),
              (QStringList{"[R01,0,1,3,3,TXT,R01,TIPO,,Falso,Verdadero,3,]", "[R01,1,4,12,9,TXT,,NIF,,Falso,Falso,9,]",
                           "[R01,2,13,17,5,NUM,0,IMPORTE,,Falso,Falso,5,]"}));
    lista.clear();
    formato("T").ObtenerDatosFormato(lista);
    // TIPO, then two fields in each of G's three rows, then Z: 1 + 6 + 1.
    ASSERT_EQ(lista.count(), 8);
    // The format's fields count from 0, a group counts on before each entry.
    EXPECT_EQ(textos(lista)[1], "[T,2,2,3,2,NUM,0,X,,Falso,Falso,2,]");
    // TIPO is 0, G's entries run from 2 to 7 and Z is 8. Number 1 is passed over, so the number
    // cannot serve as an index into the list.
    EXPECT_EQ(textos(lista).last(), "[T,8,11,11,1,TXT,,Z,,Falso,Falso,1,]");
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(Listings, GridsSummariesAndMasterListingsOfFormats)
{
    qv::Collection lista;
    EXPECT_TRUE(formato("R01").booGridCampos(lista));
    EXPECT_EQ(lista.count(), 3);
    // Each group is told and left out; the fields still come.
    lista.clear();
    // G and H give one box each and make the result false; TIPO is the one plain field left in the
    // list.
    EXPECT_FALSE(formato("T").booGridCampos(lista));
    EXPECT_EQ(lista.count(), 1);
    const QString grupo = line("Carga de Campos", 64, "Esta intentando cargar una Tabla en un Grid Campos");
    EXPECT_EQ(shown(), (QStringList{grupo, grupo}));

    lista.clear();
    formato("R02").ObtenerResumen(lista);
    ASSERT_EQ(lista.count(), 6);
    EXPECT_EQ(textos(lista)[1], "    Formato: R02");
    // Four blanks of indent, then the 99 characters of the summary. An absent counter is 0 here,
    // where the grid line has a dash.
    EXPECT_EQ(textos(lista)[4], "    0  A                 T 1 0" + QString(73, u' '));

    // The MAO values field after field, the object's heading once.
    auto maestro = qv::newCollection();
    maestro->add(valores({"TIPO=R01", "NIF=123"}, true), "OBJ");
    maestro->add(valores({"IMPORTE=5"}, true), "OTRO");
    lista = *valores({"old"});
    EXPECT_TRUE(proc.booLstbox_Maestro_For("R01", *maestro, lista));
    // The first three lines are the heading. OBJ is announced once for its two fields, and OTRO
    // when the object changes.
    EXPECT_EQ(textos(lista).mid(3),
              (QStringList{" ", "    Objeto: OBJ", " ", "    Propiedad  TIPO R01", "    Propiedad  NIF 123", " ",
                           "    Objeto: OTRO", " ", "    Propiedad  IMPORTE 5"}));
    EXPECT_EQ(textos(lista).first(), QString(100, u'-'));
    EXPECT_EQ(shown(), QStringList());

    // Which formats have a group, keyed by name; what the list held goes.
    qv::Collection tabla = *valores({"old"});
    EXPECT_TRUE(proc.booFormat_Con_Sin_Tabla(tabla));
    EXPECT_EQ(textos(tabla), (QStringList{"[R01,]", "[R02,]", "[T,TAB]"}));
    EXPECT_EQ(tabla.key(3), "T");

    lista = *valores({"old"});
    proc.ResumenFormatos(lista);
    // R01 and R02 give three lines each, T just its TIPO; its two groups are told again.
    EXPECT_EQ(lista.count(), 3 + 3 + 1);
    EXPECT_EQ(shown(), (QStringList{grupo, grupo}));

    proc.InsertarCampoVacio("X", "TIPO");
    EXPECT_EQ(shown(), (QStringList{line("Insertar Campo Vacio", 64, "Llamada a procedimiento o argumento no válidos"),
                                    line(kTitulo, 0, "No se encuentra el formato 'X'")}));
    proc.InsertarCampoVacio("R02", "B");
    // The new field stands at position 3, where B was, under the key CPO_KKK.
    EXPECT_EQ(formato("R02").colCampos().key(3), "CPO_KKK");
}

TEST_F(Listings, ADataFileIsDumpedRecordByRecordInSequence)
{
    ASSERT_NO_FATAL_FAILURE(load({{"INI", 1, "TIPO", "TXT", "3", "0", "INI", "S"},
                                  {"DEC", 1, "TIPO", "TXT", "3", "0", "DEC", "S"},
                                  {"DEC", 2, "NOMBRE", "TXT", "4"},
                                  {"FIR", 1, "TIPO", "TXT", "3", "0", "FIR", "S"}}));
    // Boils a dump down to "format:values" per record. A record takes four items: rule, heading,
    // rule and the collection of values. The heading's name starts after 13 characters, and its
    // values are two items further on.
    auto volcar = [&](const QByteArray &contenido) {
        const QString fichero = carpeta.write("DATOS.TXT", contenido);
        qv::Collection contenedor = *valores({"old"});
        proc.TratarFicheroDatos(fichero, contenedor);
        QStringList cabeceras;
        for (qsizetype i = 2; i <= contenedor.count(); i += 4)
            cabeceras << contenedor.item(i).toString().mid(13) + u':' +
                             textos(contenedor.item(i + 2).asCollection()).join(u',');
        EXPECT_EQ(contenedor.count(), 4 * cabeceras.size());
        return cabeceras;
    };
    // The byte E9 is read as é, so the file is taken as Windows-1252.
    EXPECT_EQ(volcar("INI\r\nDEC\xE9ste\r\nFIR\r\n"),
              (QStringList{"INI:INI", QString::fromUtf8("DEC:DEC,éste"), "FIR:FIR"}));
    // A DEC ahead of INI is skipped and the dump goes on. CR LF, LF, CR and the end of the file
    // all end a line, and blank lines are passed over.
    EXPECT_EQ(volcar("DEC\r\nINI\n\r\n   \nDECabcd\rFIR"), (QStringList{"INI:INI", "DEC:DEC,abcd", "FIR:FIR"}));
    // A line that no format reads ends the dump.
    EXPECT_EQ(volcar("INI\r\nXYZ\r\nDEC\r\nFIR\r\n"), QStringList{"INI:INI"});
    EXPECT_EQ(shown(), QStringList());
    // The four items of a record in full.
    const QString fichero = carpeta.write("UNO.TXT", "INI\r\n");
    qv::Collection contenedor;
    proc.TratarFicheroDatos(fichero, contenedor);
    EXPECT_EQ(textos(contenedor), (QStringList{QString(100, u'-'), "    Formato: INI", QString(100, u'-'), "[INI]"}));

    proc.TratarFicheroDatos(carpeta.file("NADA.TXT"), contenedor);
    EXPECT_TRUE(contenedor.isEmpty());
    EXPECT_EQ(shown(), QStringList{line("Tratamiento Datos", 64, "No se ha encontrado el archivo")});
}

TEST_F(Listings, TextFilesAreWindows1252WithCrLfWrittenWhole)
{
    const QString fichero = carpeta.file("SALIDA.TXT");
    auto escrito = [&](const QStringList &lineas, bool sinSalto) {
        EXPECT_TRUE(proc.booCOL_FTX(fichero, *valores(lineas), sinSalto));
        return qv::testing::readFile(fichero);
    };
    // The last argument leaves out the line end after the last line only; an empty list still
    // creates the file.
    EXPECT_EQ(escrito({"A", "B"}, true), QByteArray("A\r\nB"));
    EXPECT_EQ(escrito({"A", "B"}, false), QByteArray("A\r\nB\r\n"));
    EXPECT_EQ(escrito({}, true), QByteArray());
    EXPECT_TRUE(QFile::exists(fichero));
    // The euro sign is byte 80 in Windows-1252. A character with no place there becomes one
    // question mark, even when it takes two UTF-16 units.
    EXPECT_EQ(escrito({QString::fromUtf8("é€ñ"), QString::fromUtf8("a\xF0\x9F\x98\x80")}, true),
              QByteArray("\xE9\x80\xF1\r\na?"));
    EXPECT_TRUE(proc.booGenerarFichero(fichero, *valores({"X"})));
    EXPECT_EQ(qv::testing::readFile(fichero), QByteArray("X\r\n"));
    // Many lines: every one there, in order.
    QStringList muchas;
    for (int i = 0; i < 40000; ++i)
        muchas << QString::number(i).rightJustified(8, u'0');
    const QByteArray todas = escrito(muchas, false);
    EXPECT_EQ(todas.size(), 40000 * 10);
    EXPECT_TRUE(todas.endsWith("00039999\r\n"));
    EXPECT_EQ(shown(), QStringList());

    // A full disk fails with its box and leaves nothing half written where
    // the file is replaced whole.
    EXPECT_FALSE(proc.booCOL_FTX("/dev/full", *valores({"A"}), false));
    EXPECT_EQ(shown(), QStringList{line("COL_FXT", 64, "Disco lleno")});
    EXPECT_FALSE(proc.booCOL_FTX(carpeta.file("NO/EXISTE.TXT"), *valores({"A"}), false));
    EXPECT_EQ(shown(), QStringList{line("COL_FXT", 64, "No se ha encontrado la ruta de acceso")});
    // A line that cannot be a text is told; the others are written.
    auto conNulo = valores({"A"});
    conNulo->add(qv::Variant::null());
    conNulo->add(QString("C"));
    // The result is false although the file was written, so a false result does not mean that the
    // old contents are still there.
    EXPECT_FALSE(proc.booCOL_FTX(fichero, *conNulo, false));
    EXPECT_EQ(qv::testing::readFile(fichero), QByteArray("A\r\nC\r\n"));
    EXPECT_EQ(shown(), QStringList{line("COL_FXT", 64, "Uso no válido de Null")});

    // The reports of every format into one file; a name of none, an empty file.
    EXPECT_TRUE(proc.booFormato_A_Fichero("", fichero));
    const QList<QByteArray> lineas = qv::testing::readFile(fichero).split('\n');
    // R01 and R02 give 8 lines each, T 5 plus its 8 entries, and the split adds an empty piece
    // after the final line end.
    EXPECT_EQ(lineas.size(), 8 + 8 + 13 + 1);
    EXPECT_EQ(lineas[7], "    Formato: R01  tiene longitud de Registro 17\r");
    EXPECT_TRUE(proc.booFormato_A_Fichero(" r02 ", fichero));
    EXPECT_TRUE(qv::testing::readFile(fichero).startsWith(QByteArray(100, '-') + "\r\n    Formato: R02\r\n"));
    // An unknown name still counts as success, without a box, and leaves an empty file.
    EXPECT_TRUE(proc.booFormato_A_Fichero("NADA", fichero));
    EXPECT_EQ(qv::testing::readFile(fichero), QByteArray());
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(Listings, LinesArePrintedInCourierNewAt8PointsOneJobPerFormat)
{
    auto sistema = std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}, "Impresora");
    qv::printer::setPrintSystem(sistema);
    EXPECT_TRUE(proc.booCOL_IMP(*valores({"uno", "dos"}), false));
    ASSERT_EQ(sistema->jobs().size(), 1);
    // With false as last argument the job stays open, and the next call prints into it until one
    // passes true.
    EXPECT_FALSE(sistema->jobs()[0].finished);
    EXPECT_TRUE(proc.booGenerarImpreso(*valores({"tres"}), true));
    ASSERT_EQ(sistema->jobs().size(), 1);
    const auto &job = sistema->jobs()[0];
    EXPECT_TRUE(job.finished);
    QStringList textosImpresos;
    for (const auto &t : job.pages[0].texts) {
        textosImpresos << t.text;
        EXPECT_EQ(t.fontName, "Courier New");
        EXPECT_EQ(t.points, 8);
    }
    EXPECT_EQ(textosImpresos, (QStringList{"uno", "dos", "tres"}));
    ASSERT_GE(job.pages[0].texts.size(), 2);
    EXPECT_GT(job.pages[0].texts[1].topLeft.y(), job.pages[0].texts[0].topLeft.y());

    EXPECT_TRUE(proc.booFormato_A_Impresora(""));
    // The job from before plus one for each of the three formats.
    ASSERT_EQ(sistema->jobs().size(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(sistema->jobs()[i].finished);
    EXPECT_EQ(sistema->jobs()[1].pages[0].texts[1].text, "    Formato: R01");
    EXPECT_EQ(sistema->jobs()[3].pages[0].texts[1].text, "    Formato: T");
    EXPECT_EQ(shown(), QStringList());

    // Without a printer each line is told.
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>());
    EXPECT_FALSE(proc.booCOL_IMP(*valores({"a", "b"}), true));
    // Two lines give three boxes: one for each line and one more.
    EXPECT_EQ(shown().size(), 3);
    // The print system set here outlives the test, so it is taken out again before other tests
    // run.
    qv::printer::setPrintSystem(nullptr);
}

} // namespace
