// Custom record formats kept in an INI file: a field's key values, checks and
// output, a format's recognition and values, the file loaded and saved (a
// sample that round-trips, loads that fail once with their box, saves that
// refuse what would not read back or would land on another format's
// section), one field replaced in place, formats imported from a
// table-driven processor, and a save killed in the middle.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "common/testing/boxlines.h"
#include "common/testing/killtest.h"
#include "platform/core/profile.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"
#include "records/gesficdao/clsfpfichero.h"
#include "records/gesficdao/tests/fpfixture.h"
#include "records/gesficdao/tests/layoutfixture.h"

using common_testing::boxesOf;
using common_testing::line;
using gesficdao::clsFPCampo;
using gesficdao::clsFPFichero;
using gesficdao::clsFPFormato;
using qv::testing::readFile;
using qv::testing::TempFolder;

namespace {

// Fields and formats are built in memory with campo() and formato(), or loaded from kMuestra after
// it is written to a temporary folder. descripcion() flattens a loaded file into lines of text, so
// one comparison covers its formats and their fields. Calls expected to warn run inside boxesOf,
// which gives their message boxes back as strings, so a test can check the return value and the
// message together. Refused saves are checked by comparing the file's bytes with those it held
// before the call. The title below is the one carried by the boxes of the import and of a failed
// replacement.
const QString kTitulo = QStringLiteral("QV06_GesFicDAO_tests");

// Builds a field without a file. Members not set here, such as lngLongitudMaxima and
// booObligatorio, keep the class defaults, so a test that depends on one must set it itself.
std::shared_ptr<clsFPCampo> campo(const QString &nombre, const QString &tipo, qint32 inicio, qint32 longitud,
                                  bool clave = false, const QString &defecto = {}, qint32 contador = 0)
{
    auto c = std::make_shared<clsFPCampo>();
    c->strNombre = nombre;
    c->strTipo = tipo;
    c->lngPosicionInicial = inicio;
    c->lnglongitud = longitud;
    c->booClave = clave;
    c->strValorDefecto = defecto;
    c->lngContador = contador;
    // Set by hand because ObtenerValores gives a field that is not importable as an empty text.
    c->booImportable = true;
    return c;
}

// Each field is keyed by its own name, which is how the tests look it up later with item("NIF")
// and the like.
std::shared_ptr<clsFPFormato> formato(const QString &nombre, const QList<std::shared_ptr<clsFPCampo>> &campos)
{
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre = nombre;
    for (const auto &c : campos)
        f->colCampos().add(c, c->strNombre);
    // Comes after the loop so that the calculated data take in all the fields.
    f->GenerarDatosCalculados();
    return f;
}

// A file of two formats, as a user writes one.
const QByteArray kMuestra = "[General]\r\n"
                            "DES_CAS=Pagos\r\n"
                            "DES_EUS=Ordainketak\r\n"
                            "NUM_FORMATOS=2\r\n"
                            "[Formato01]\r\n"
                            "NOMBRE=CAB\r\n"
                            "DES_CAS=Cabecera\r\n"
                            "NUM_CAMPOS=2\r\n"
                            "[Formato01_Campo01]\r\n"
                            "NOMBRE=TIPO\r\n"
                            "CLAVE=S\r\n"
                            "TIPO=NUM\r\n"
                            "P_INICIAL=1\r\n"
                            "LONGITUD=2\r\n"
                            "VDEF=0001\r\n"
                            "CONTADOR=1\r\n"
                            "[Formato01_Campo02]\r\n"
                            "NOMBRE=NIF\r\n"
                            "OBLIGATORIO=S\r\n"
                            "P_INICIAL=3\r\n"
                            "LONGITUD=9\r\n"
                            "LMAX=-1\r\n"
                            "CONTADOR=2\r\n"
                            "[Formato02]\r\n"
                            "NOMBRE=DET\r\n"
                            "NUM_CAMPOS=3\r\n"
                            "[Formato02_Campo01]\r\n"
                            "NOMBRE=TIPO\r\n"
                            "CLAVE=S\r\n"
                            "TIPO=TXT\r\n"
                            "P_INICIAL=1\r\n"
                            "LONGITUD=2\r\n"
                            "VDEF= de \r\n"
                            "[Formato02_Campo02]\r\n"
                            "NOMBRE=IMPORTE\r\n"
                            "TIPO=NUM\r\n"
                            "P_INICIAL=3\r\n"
                            "LONGITUD=5\r\n"
                            "CONTADOR=1\r\n"
                            "[Formato02_Campo03]\r\n"
                            "NOMBRE=NOTA\r\n"
                            "P_INICIAL=10\r\n"
                            "LONGITUD=3\r\n"
                            "IMPORTABLE=N\r\n"
                            "TAG=libre\r\n";

// One line for the file, then one for each format followed by its fields, indented. The flags
// print as four fixed places, C O I M, with a dash for false: a mandatory field that is importable
// and modifiable but no key gives "-OIM".
QStringList descripcion(const clsFPFichero &f)
{
    // In the lines below, each arg() call fills the lowest markers still free, so the calls must
    // stay in the order of the numbers. A text holding something like %9 would be taken for a
    // marker; the sample has none.
    QStringList out{f.strDescripcionCAS + u'/' + f.strDescripcionEUS};
    for (const auto &fmt : f.colFormatos()) {
        out << QStringLiteral("%1 %2 %3/%4 %5")
                   .arg(fmt->strNombre)
                   .arg(fmt->lngNumero)
                   .arg(fmt->strDescripcionCAS, fmt->strDescripcionEUS)
                   .arg(fmt->lnglongitud());
        for (const auto &c : fmt->colCampos())
            out << QStringLiteral("  %1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(c->strNombre, c->strTipo)
                       .arg(c->lngPosicionInicial)
                       .arg(c->lnglongitud)
                       .arg(c->lngLongitudMaxima)
                       .arg(c->strValorDefecto)
                       .arg(QString(c->booClave ? "C" : "-") + (c->booObligatorio ? "O" : "-") +
                            (c->booImportable ? "I" : "-") + (c->booModificable ? "M" : "-"))
                       .arg(c->lngContador)
                       .arg(c->strDescripcionCAS + u'/' + c->strDescripcionEUS + u'/' + c->strTag + u'/' +
                            QString::number(c->lngNumero));
    }
    return out;
}

} // namespace

TEST(CustomField, KeyValuesChecksAndOutputFollowTheType)
{
    // txt gets no type and so relies on the default, which the grid row further down shows to be
    // TXT.
    clsFPCampo num, txt, fec;
    num.strTipo = QStringLiteral("NUM");
    fec.strTipo = QStringLiteral("FEC");
    // Key values: NUM as digits or as the number Val reads, written with ".".
    struct Clave
    {
        const clsFPCampo *c;
        const char *valor, *clave;
    };
    // Blanks inside a number are skipped ("1 2" gives 12) and reading stops at the first letter
    // ("12AB" gives 12, "ABC" gives 0). Text is trimmed and put in capitals, and a date has no key
    // value. The two numbers of 20 digits differ only in the last one: they exceed a signed 64-bit
    // integer, and a double would round both to the same value, so they must stay as digits.
    const Clave claves[] = {
        {&num, "0012", "12"},
        {&num, " 12", "12"},
        {&num, "1 2", "12"},
        {&num, "", "0"},
        {&num, "007", "7"},
        {&num, "ABC", "0"},
        {&num, "12AB", "12"},
        {&num, "12.5", "12.5"},
        {&num, "-3", "-3"},
        {&txt, " ab ", "AB"},
        {&fec, "2006", ""},
        {&num, "000", "0"},
        {&num, "12345678901234567890", "12345678901234567890"},
        {&num, "12345678901234567891", "12345678901234567891"},
    };
    for (const Clave &k : claves)
        EXPECT_EQ(k.c->strValorClave(QString::fromLatin1(k.valor)), k.clave) << k.valor;
    // Type names are compared with their case: "num" is not NUM, and its key value is empty rather
    // than 12.
    clsFPCampo minusculas;
    minusculas.strTipo = QStringLiteral("num");
    EXPECT_EQ(minusculas.strValorClave("12"), "");

    // Validation of mandatory fields.
    num.booObligatorio = txt.booObligatorio = true;
    struct Validacion
    {
        const clsFPCampo *c;
        const char *valor;
        bool obligatorio, tipo;
    };
    // For a mandatory NUM a value of zero counts as missing, so "0000" fails like "". "A" fails
    // twice, being no number and worth 0, while "12A" is worth 12 and fails only on type. A TXT of
    // one blank counts as filled. The date is not mandatory, so its empty value passes.
    const Validacion validaciones[] = {
        {&num, "0000", true, false}, {&num, "", true, false},   {&num, "A", true, true}, {&num, "12A", false, true},
        {&num, "12", false, false},  {&txt, " ", false, false}, {&txt, "", true, false}, {&fec, "", false, false},
    };
    for (const Validacion &v : validaciones) {
        // Both start as true so that the false expected in many rows proves that booValidar writes
        // its two outputs on success too.
        bool o = true, t = true;
        EXPECT_EQ(v.c->booValidar(QString::fromLatin1(v.valor), o, t), !v.obligatorio && !v.tipo) << v.valor;
        EXPECT_EQ(o, v.obligatorio) << v.valor;
        EXPECT_EQ(t, v.tipo) << v.valor;
    }

    // Output of a NUM of 5 and a TXT of 4.
    num.strNombre = QStringLiteral("IMP");
    num.lnglongitud = 5;
    txt.strNombre = QStringLiteral("T");
    txt.lnglongitud = 4;
    // A null QString stands for a field with no entry at all in the collection, which is a
    // different case from an entry with empty text.
    auto salida = [](const clsFPCampo &c, const QString &valor) {
        qv::Collection col;
        if (!valor.isNull())
            col.add(valor, c.strNombre);
        return c.strObtenerValorSalida(col);
    };
    // Numbers are filled with zeros on the left and cut on the left: "123456" in 5 places loses
    // its 1. A missing value is written as zeros.
    EXPECT_EQ(salida(num, "12"), "00012");
    EXPECT_EQ(salida(num, "123456"), "23456");
    EXPECT_EQ(salida(num, QString()), "00000");
    // The value is cut at the first character that is no digit, so "12A3" becomes 12 and then
    // 00012. The user is warned, but the output still goes ahead.
    EXPECT_EQ(boxesOf([&] { EXPECT_EQ(salida(num, "12A3"), "00012"); }),
              QStringList{line("Fichero con Formato Personalizado", 64,
                               QString::fromUtf8("Intenta asignar un valor no numérico '12A3' al campo 'IMP'.\r\nEl "
                                                 "valor que será asignado será: '12'"))});
    // Texts are filled with blanks and cut on the right, the opposite of numbers. In the accented
    // case, e and its combining accent join into one character and the omega, which the code page
    // lacks, becomes a question mark: two characters and two blanks. Padding before the conversion
    // would count three characters and add only one blank.
    EXPECT_EQ(salida(txt, "AB"), "AB  ");
    EXPECT_EQ(salida(txt, "ABCDEF"), "ABCD");
    EXPECT_EQ(salida(txt, QString()), "    ");
    // Brought to the file's code page first: one character each.
    EXPECT_EQ(salida(txt, QString::fromUtf8("e\u0301Ω")), QString::fromUtf8("é?  "));

    // A value in a record; grid row; section names.
    clsFPCampo c;
    // Positions count from 1, so the field covers 8 to 12. A record of 10 characters yields the
    // three it has, "789", and one of 7 ends before the field and yields an empty text.
    c.lngPosicionInicial = 8;
    c.lnglongitud = 5;
    EXPECT_EQ(c.strExtraerValor(u"0123456789"), "789");
    EXPECT_EQ(c.strExtraerValor(u"0123456"), "");
    c.lnglongitud = 0;
    EXPECT_EQ(c.strExtraerValor(u"0123456789"), "");
    c.lnglongitud = 5;
    qv::Collection fila;
    // An entry already in the row must survive: ObtenerDatosCampo appends its cells and does not
    // clear the collection. The 12 among them is the last position, 8 + 5 - 1.
    fila.add(QStringLiteral("antes"));
    c.ObtenerDatosCampo(fila);
    EXPECT_EQ(gesficdao_testing::textos(fila),
              (QStringList{"antes", "8", "12", "5", "TXT", "", "", "", "Falso", "Falso", "5", "IMPORTACION_OCULTO"}));
    // Numbers are padded to two digits but not cut to two, so field 123 keeps its three.
    EXPECT_EQ(clsFPCampo::strClaveCampoINI("Formato03", 7), "Formato03_Campo07");
    EXPECT_EQ(clsFPCampo::strClaveCampoINI("Formato03", 123), "Formato03_Campo123");
}

TEST(CustomFormat, RecordsAreRecognisedByTheirKeysAndReadByNameOrCounter)
{
    // The record has a hole: the fields cover 1-3, 4-5 and 10-12, and nothing covers 6-9. TIPO is
    // the key and has counter 0, so it has no place among the values by counter.
    auto f = formato("F", {campo("TIPO", "NUM", 1, 3, true, "1", 0), campo("NOMBRE", "TXT", 4, 2, false, {}, 1),
                           campo("IMPORTE", "NUM", 10, 3, false, {}, 2)});
    f->colCampos().item("NOMBRE")->booImportable = false;
    // The length is the end of the last field, 10 + 3 - 1, not the sum of the lengths, which would
    // be 8.
    EXPECT_EQ(f->lnglongitud(), 12);
    // Record and default are compared as key values, so 001, "1" with blanks and the short "01"
    // all come down to 1.
    for (const char16_t *r : {u"001ab", u"1  ab", u"01"})
        EXPECT_TRUE(f->booIdentificarRegistro(r));
    EXPECT_FALSE(f->booIdentificarRegistro(u"002"));
    // Both sides of a TXT key are put in capitals, so "ab" matches the default AB.
    auto txt = formato("T", {campo("TIPO", "TXT", 1, 2, true, "AB")});
    EXPECT_TRUE(txt->booIdentificarRegistro(u"ab"));
    // Without a key field a format recognises no record; otherwise it would claim any line that
    // reached it.
    EXPECT_FALSE(formato("SIN", {campo("X", "TXT", 1, 2)})->booIdentificarRegistro(u"ab"));
    EXPECT_EQ(formato("VACIO", {})->lnglongitud(), 0);

    qv::Collection v;
    // By counter: the fields with one, a field not imported as empty.
    f->ObtenerValores(u"001xy    123", v);
    // TIPO is left out for its counter of 0. NOMBRE keeps its place with an empty text, so IMPORTE
    // stays second, under K_2.
    EXPECT_EQ(gesficdao_testing::textos(v), (QStringList{"", "123"}));
    EXPECT_EQ(v.key(1), "K_1");
    EXPECT_EQ(v.key(2), "K_2");
    // With the last argument true the values go by field name, and TIPO appears in spite of its
    // counter of 0. The collection is filled anew on each call, or these three texts would follow
    // the earlier two.
    f->ObtenerValores(u"001xy    123", v, false, true);
    EXPECT_EQ(gesficdao_testing::textos(v), (QStringList{"001", "", "123"}));
    // The third argument brings in the content of fields that are not importable, here the "xy" of
    // NOMBRE.
    f->ObtenerValores(u"001xy    123", v, true, true);
    EXPECT_EQ(gesficdao_testing::textos(v), (QStringList{"001", "xy", "123"}));

    // Validation by name.
    f->colCampos().item("IMPORTE")->booObligatorio = true;
    // The messages of the three checks below pile up here, since it is not cleared between them.
    // The third check, with both flags false, still returns false but adds no message, so only two
    // are expected.
    qv::Collection errores;
    f->ObtenerValores(u"001xy    12A", v, false, true);
    EXPECT_FALSE(f->booValidar(v, errores));
    f->ObtenerValores(u"001xy    000", v, false, true);
    EXPECT_FALSE(f->booValidar(v, errores));
    EXPECT_FALSE(f->booValidar(v, errores, false, false));
    EXPECT_EQ(
        gesficdao_testing::textos(errores),
        (QStringList{QString::fromUtf8("El campo 'IMPORTE' es númerico, pero tiene contenido alfanumérico: '12A'."),
                     QString::fromUtf8("Campo obligatorio vacío: 'IMPORTE'.")}));

    // The file: the first format that recognises a record wins.
    clsFPFichero fichero;
    // F and G have the same key, 1 in positions 1 to 3, so only their order in the collection
    // decides which one takes the record.
    fichero.colFormatos().add(f, "F");
    fichero.colFormatos().add(formato("G", {campo("TIPO", "NUM", 1, 3, true, "1")}), "G");
    QString fmt;
    qv::Collection valores;
    EXPECT_TRUE(fichero.booRecuperarValoresRegistro(u"001xy    123", valores, fmt, true));
    EXPECT_EQ(fmt, "F");
    EXPECT_EQ(gesficdao_testing::textos(valores), (QStringList{"001", "", "123"}));
    fmt.clear();
    EXPECT_TRUE(fichero.booFTO_MAC(u"001xy    123", valores, fmt, true));
    // booFTO_MAC recognises the record in the same way but hands the values over by counter, hence
    // the K_ keys.
    EXPECT_EQ(valores.key(2), "K_2");
    fmt.clear();
    qv::Collection sinTocar;
    // A record that no format recognises must leave the caller's collection as it was, so it
    // starts with an entry that has to remain.
    sinTocar.add(QStringLiteral("queda"));
    errores.clear();
    EXPECT_FALSE(fichero.booRecuperarValoresRegistro(u"999", sinTocar, fmt, false, false, &errores));
    EXPECT_EQ(gesficdao_testing::textos(sinTocar), QStringList{"queda"});
    EXPECT_EQ(gesficdao_testing::textos(errores),
              QStringList{"El registro no pertenece a ninguno de los formatos posibles"});
    // Values by counter are validated as the record's values by name.
    fmt.clear();
    errores.clear();
    EXPECT_FALSE(fichero.booFTO_MAC(u"001xy    000", valores, fmt, true, false, &errores));
    EXPECT_EQ(gesficdao_testing::textos(errores),
              QStringList{QString::fromUtf8("Campo obligatorio vacío: 'IMPORTE'.")});

    // A record built from values by name: 007, two blanks, AB, one blank.
    clsFPFichero salida;
    salida.colFormatos().add(formato("R", {campo("N", "NUM", 1, 3), campo("T", "TXT", 6, 3)}), "R");
    qv::Collection porNombre;
    porNombre.add(QStringLiteral("7"), "N");
    porNombre.add(QStringLiteral("AB"), "T");
    // Blanks around the format name are ignored. The two positions between N, which ends at 3, and
    // T, which starts at 6, come out as blanks.
    EXPECT_EQ(salida.strGenerarRegistro(" R ", porNombre), "007  AB ");
    EXPECT_EQ(boxesOf([&] { EXPECT_EQ(salida.strGenerarRegistro("X", porNombre), ""); }).size(), 1);
    // Positions start at 1, so a field at 0 has no place in the record: the whole record is
    // refused with a box and comes back empty, rather than being built without the field.
    salida.colFormatos().item("R")->colCampos().item("N")->lngPosicionInicial = 0;
    EXPECT_EQ(boxesOf([&] { EXPECT_EQ(salida.strGenerarRegistro("R", porNombre), ""); }).size(), 1);

    qv::Collection grid;
    fichero.ObtenerDatosFormato("G", grid);
    ASSERT_EQ(grid.count(), 1);
    EXPECT_EQ(gesficdao_testing::textos(grid.item(1).asCollection()).mid(0, 4), (QStringList{"G", "1", "1", "3"}));
}

TEST(CustomFormatsFile, ASampleLoadsAndRoundTrips)
{
    TempFolder tmp;
    const QString muestra = tmp.write("MUESTRA.INI", kMuestra);
    clsFPFichero f;
    // An ASSERT inside the lambda leaves only the lambda; the failure is still recorded, and the
    // outer ASSERT is the one that stops the test if a box came up.
    ASSERT_EQ(boxesOf([&] { ASSERT_TRUE(f.booCargar(muestra)); }), QStringList());
    EXPECT_EQ(f.strFichero(), muestra);
    // Absent keys show their defaults here: "@" for DES_EUS, TXT for TIPO, 0 for LMAX, and
    // importable and modifiable both on. Default values are held as key values, so 0001 becomes 1,
    // " de " becomes DE and the NUM without one gets 0. The format lengths are 3 + 9 - 1 = 11 and
    // 10 + 3 - 1 = 12.
    const QStringList esperado = {
        "Pagos/Ordainketak",
        "CAB 1 Cabecera/@ 11",
        "  TIPO NUM 1 2 0 1 C-IM 1 /@//1",
        "  NIF TXT 3 9 -1  -OIM 2 /@//2",
        "DET 2 /@ 12",
        "  TIPO TXT 1 2 0 DE C-IM 0 /@//1",
        "  IMPORTE NUM 3 5 0 0 --IM 1 /@//2",
        "  NOTA TXT 10 3 0  ---M 0 /@/libre/3",
    };
    EXPECT_EQ(descripcion(f), esperado);
    // Saved, the copy loads the same and holds the keys in their order.
    const QString copia = tmp.file("COPIA.INI");
    ASSERT_TRUE(f.booGuardar(copia));
    // Saving to another path writes a copy; the object stays tied to the file it was loaded from,
    // which is where booGuardarCampo will write.
    EXPECT_EQ(f.strFichero(), muestra);
    clsFPFichero g;
    ASSERT_TRUE(g.booCargar(copia));
    EXPECT_EQ(descripcion(g), esperado);
    EXPECT_TRUE(
        readFile(copia).startsWith("[General]\r\nDES_CAS=Pagos\r\nDES_EUS=Ordainketak\r\nNUM_FORMATOS=2\r\n"
                                   "[Formato01]\r\nNOMBRE=CAB\r\nDES_CAS=Cabecera\r\nDES_EUS=@\r\nNUM_CAMPOS=2\r\n"
                                   "[Formato01_Campo01]\r\nNOMBRE=TIPO\r\nOBLIGATORIO=N\r\nCLAVE=S\r\n"
                                   "DES_CAS=\r\nDES_EUS=@\r\nTIPO=NUM\r\nP_INICIAL=1\r\nLONGITUD=2\r\n"
                                   "LMAX=0\r\nVDEF=1\r\nIMPORTABLE=S\r\nMODIFICABLE=S\r\nTAG=\r\nCONTADOR=1\r\n"));
    // Saved with fewer formats: the count says so, the rest stays unread.
    f.colFormatos().remove("DET");
    ASSERT_TRUE(f.booGuardar(copia));
    EXPECT_EQ(qv::profile::readString(copia, "General", "NUM_FORMATOS", ""), "1");
    // The save does not delete the section of the removed format. Only NUM_FORMATOS keeps a later
    // load from reaching it.
    EXPECT_EQ(qv::profile::readString(copia, "Formato02", "NOMBRE", ""), "DET");
    ASSERT_TRUE(g.booCargar(copia));
    EXPECT_EQ(g.colFormatos().count(), 1);

    // A file with no formats loads; a missing one fails and keeps the last.
    EXPECT_TRUE(g.booCargar(tmp.write("CERO.INI", "[General]\r\nNUM_FORMATOS=0\r\n")));
    EXPECT_EQ(g.strFichero(), tmp.file("CERO.INI"));
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(g.booCargar(tmp.file("FALTA.INI"))); }),
              QStringList{line("Cargar Formato", 64, "No coinciden los tipos")});
    EXPECT_EQ(g.colFormatos().count(), 0);
    EXPECT_EQ(g.strFichero(), tmp.file("CERO.INI"));
    // A section that does not exist loads as a format of no name or fields.
    clsFPFormato cinco;
    // The number asked for is kept even though the sample has two formats, and it gives the
    // section name Formato05.
    EXPECT_TRUE(cinco.booCargar(muestra, 5));
    EXPECT_EQ(cinco.strNombre, "");
    EXPECT_EQ(cinco.strDescripcionEUS, "@");
    EXPECT_EQ(cinco.colCampos().count(), 0);
    EXPECT_EQ(cinco.strClaveFormatoINI(), "Formato05");
}

// Each bad value fails the load with one box, and the rest still loads.
TEST(CustomFormatsFile, BadNumbersFailTheLoadWithOneBox)
{
    TempFolder tmp;
    // This local hides the helper campo() for the rest of the test.
    const QString campo = QStringLiteral("Cargar campo de formato personalizado");
    const QString formatoT = QStringLiteral("Cargar Formato Personalizado");
    // Each case swaps one piece of the sample, "de", for "a" and names the single box expected in
    // "caja".
    struct Caso
    {
        const char *que;
        QByteArray de, a;
        QString caja;
    };
    // The limit for both counts is the 8 sections of the sample: General, 2 formats and 5 fields.
    // The LONGITUD cases include the following key so that they hit NOTA and no other field. NOTA
    // starts at 10, so a length of 2147483647 would end at 2147483656, past the 32-bit limit,
    // although each number fits by itself.
    const Caso casos[] = {
        {"NUM_FORMATOS above the sections", "NUM_FORMATOS=2", "NUM_FORMATOS=2000000000",
         line("Cargar Formato", 64, "El fichero dice tener 2000000000 formatos, y solo tiene 8 secciones.")},
        {"NUM_FORMATOS of no number", "NUM_FORMATOS=2", "NUM_FORMATOS=2x",
         line("Cargar Formato", 64, "No coinciden los tipos")},
        {"NUM_CAMPOS above the sections", "NUM_CAMPOS=3", "NUM_CAMPOS=99999",
         line(formatoT, 64, "El formato 'Formato02' dice tener 99999 campos, y el fichero solo tiene 8 secciones.")},
        {"a negative P_INICIAL", "P_INICIAL=10", "P_INICIAL=-10",
         line(campo, 64,
              QString::fromUtf8("El valor '-10' de la clave 'P_INICIAL' está fuera del intervalo de 0 a 2147483647."))},
        {"a P_INICIAL of no number", "P_INICIAL=10", "P_INICIAL=abc", line(campo, 64, "No coinciden los tipos")},
        {"a P_INICIAL of decimals", "P_INICIAL=10", "P_INICIAL=1.0", line(campo, 64, "No coinciden los tipos")},
        {"a negative LONGITUD", "LONGITUD=3\r\nIMPORTABLE", "LONGITUD=-3\r\nIMPORTABLE",
         line(campo, 64,
              QString::fromUtf8("El valor '-3' de la clave 'LONGITUD' está fuera del intervalo de 0 a 2147483647."))},
        {"an end past 32 bits", "LONGITUD=3\r\nIMPORTABLE", "LONGITUD=2147483647\r\nIMPORTABLE",
         line(campo, 64, QString::fromUtf8("El campo 'NOTA' acabaría después de 2147483647."))},
        {"a CONTADOR out of range", "CONTADOR=2", "CONTADOR=99999999999", line(campo, 64, "Desbordamiento")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        QByteArray texto = kMuestra;
        // Guards the replacement: if the sample changed and the piece were gone, indexOf would
        // give -1 and the case would no longer test its bad value.
        ASSERT_TRUE(texto.contains(c.de));
        texto.replace(texto.indexOf(c.de), c.de.size(), c.a);
        clsFPFichero f;
        EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booCargar(tmp.write("MAL.INI", texto))); }), QStringList{c.caja});
        // A failed load does not adopt the path, so the object still counts as not loaded.
        EXPECT_EQ(f.strFichero(), "");
    }
    // Lenient where the file says so: a CONTADOR of 12abc, 2.5 or nothing.
    for (const auto &[texto, contador] : {std::pair{"12abc", 12}, {"2.5", 2}, {"3.5", 4}, {"", 0}}) {
        // Reading CONTADOR stops at the first letter, and halves go to the even number: 2.5 gives
        // 2 but 3.5 gives 4. Only NIF has the value 2, so the replacement touches one field.
        QByteArray t = kMuestra;
        t.replace("CONTADOR=2", QByteArray("CONTADOR=") + texto);
        clsFPFichero f;
        ASSERT_TRUE(f.booCargar(tmp.write("BIEN.INI", t))) << texto;
        EXPECT_EQ(f.colFormatos().item("CAB")->colCampos().item("NIF")->lngContador, contador) << texto;
    }
}

TEST(CustomFormatsFile, SavesRefuseWhatWouldNotReadBackAndWriteNothing)
{
    TempFolder tmp;
    const QString ini = tmp.write("F.INI", kMuestra);
    clsFPFichero f;
    ASSERT_TRUE(f.booCargar(ini));
    // A reference into the loaded file, so a change made through it is seen both by the saves of f
    // and by the field's own save. It is valid while f holds the field.
    clsFPCampo &nif = *f.colFormatos().item("CAB")->colCampos().item("NIF");
    // None of these would come back equal: 256 characters are one over the limit, blanks or tabs
    // at the ends and enclosing quotes are dropped on reading, the omega is not in the code page,
    // and a line break would end the value early.
    for (const QString &malo :
         {QString(256, u'x'), QStringLiteral(" lado"), QStringLiteral("lado\t"), QStringLiteral("\"entre\""),
          QStringLiteral("'entre'"), QString::fromUtf8("Ω"), QStringLiteral("dos\r\nlineas")}) {
        SCOPED_TRACE(malo.toStdString());
        nif.strDescripcionCAS = malo;
        // The whole file, one field through its file and the field by itself are three ways to
        // save, and each must refuse before writing a byte.
        EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booGuardar(ini)); }).size(), 1);
        EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booGuardarCampo("CAB", "NIF")); }).size(), 1);
        EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(nif.booGuardar(ini, "Formato01", 2)); }).size(), 1);
        EXPECT_EQ(readFile(ini), kMuestra);
    }
    // The longest value accepted, one character less than the first refused above.
    nif.strDescripcionCAS = QString(255, u'x');
    EXPECT_TRUE(f.booGuardarCampo("CAB", "NIF"));
    EXPECT_EQ(qv::profile::readString(ini, "Formato01_Campo02", "DES_CAS", ""), QString(255, u'x'));
    // A file that cannot be written is a failure.
    QFile::setPermissions(ini, QFileDevice::ReadOwner);
    nif.strDescripcionCAS = QStringLiteral("otra");
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booGuardarCampo("CAB", "NIF")); }).size(), 1);
}

TEST(CustomFormatsFile, AFieldIsSavedOnlyIntoItsOwnSection)
{
    TempFolder tmp;
    const QString ini = tmp.write("F.INI", kMuestra);
    clsFPFichero f;
    // Before a load there is no path to write to and no section to compare with, so the save has
    // to fail first on that.
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booGuardarCampo("CAB", "NIF")); }),
              QStringList{line("Guadar Campo: 'NIF' del Formato 'CAB'.", 64,
                               "No se puede guardar un campo sin haber cargado antes el fichero.")});
    ASSERT_TRUE(f.booCargar(ini));
    // DET's field saved alone rewrites its section only.
    f.colFormatos().item("DET")->colCampos().item("IMPORTE")->strTag = QStringLiteral("nuevo");
    ASSERT_TRUE(f.booGuardarCampo("DET", "IMPORTE"));
    // Taken after the good save, so the comparisons below detect any byte written by the refused
    // ones.
    QByteArray esperado = readFile(ini);
    EXPECT_EQ(qv::profile::readString(ini, "Formato02_Campo02", "TAG", ""), "nuevo");
    EXPECT_EQ(qv::profile::readString(ini, "Formato02", "NUM_CAMPOS", ""), "3");
    // CAB removed in memory: DET is format 1 now, whose section in the file
    // is CAB's. The save refuses and the file stays as it was.
    f.colFormatos().remove("CAB");
    // Writing by position alone would put IMPORTE of DET over NIF, in Formato01_Campo02.
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booGuardarCampo("DET", "IMPORTE")); }).size(), 1);
    EXPECT_EQ(readFile(ini), esperado);
    // A format no longer held is a failure too.
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booGuardarCampo("CAB", "NIF")); }).size(), 1);
    EXPECT_EQ(readFile(ini), esperado);
}

TEST(CustomFormatsFile, AReplacedFieldTakesTheOldOnesPlaceWithoutATemporaryKey)
{
    TempFolder tmp;
    QByteArray texto = kMuestra;
    // The third field takes the name that a temporary key made from IMPORTE and _BORRAR would
    // have. A replacement that parked the old field under such a key would collide with it.
    texto.replace("NOMBRE=NOTA", "NOMBRE=IMPORTE_BORRAR");
    const QString ini = tmp.write("F.INI", texto);
    clsFPFichero f;
    ASSERT_TRUE(f.booCargar(ini));
    // Differs from the field it replaces in length, 6 for 5, and in counter, 9 for 1, so the
    // reload can tell them apart.
    auto nuevo = campo("IMPORTE", "NUM", 3, 6, false, {}, 9);
    const QByteArray antes = readFile(ini);
    ASSERT_EQ(boxesOf([&] { EXPECT_TRUE(f.booModificarCampo("DET", nuevo)); }), QStringList());
    const auto &campos = f.colFormatos().item("DET")->colCampos();
    ASSERT_EQ(campos.count(), 3);
    EXPECT_EQ(campos.key(1), "TIPO");
    EXPECT_EQ(campos.key(2), "IMPORTE");
    EXPECT_EQ(campos.key(3), "IMPORTE_BORRAR");
    // The collection holds the very object passed in, not a copy, and gives it the number of the
    // field it replaces. Later changes through nuevo therefore reach the format.
    EXPECT_EQ(campos.item(2).get(), nuevo.get());
    EXPECT_EQ(nuevo->lngNumero, 2);
    // Only its section changed.
    clsFPFichero g;
    ASSERT_TRUE(g.booCargar(ini));
    EXPECT_EQ(g.colFormatos().item("DET")->colCampos().item("IMPORTE")->lnglongitud, 6);
    EXPECT_EQ(g.colFormatos().item("DET")->colCampos().item("IMPORTE")->lngContador, 9);
    const QByteArray despues = readFile(ini);
    // The rewritten section may change in size, so the start of the next one is looked up again in
    // the new text. The bytes before Campo02 and from Campo03 on must be identical.
    const qsizetype desde = antes.indexOf("[Formato02_Campo02]"), hasta = antes.indexOf("[Formato02_Campo03]");
    EXPECT_EQ(despues.left(desde), antes.left(desde));
    EXPECT_EQ(despues.mid(despues.indexOf("[Formato02_Campo03]")), antes.mid(hasta));

    // Only the last box is compared, as the failure may show others before it.
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booModificarCampo("NADA", nuevo)); }).last(),
              line(kTitulo, 0, "No se pudo hallar el formato 'NADA'."));
    EXPECT_EQ(boxesOf([&] { EXPECT_FALSE(f.booModificarCampo("DET", campo("OTRO", "TXT", 1, 1))); }).last(),
              line(kTitulo, 0, "No se pudo encontrar el campo 'OTRO' del formato 'DET'."));
}

// Takes from Layouts the processor proc and load(), which fills it from definition rows and fails
// if a box comes up on the way.
class CustomFormatsImport : public gesficdao_testing::Layouts
{
};

TEST_F(CustomFormatsImport, FormatsAreImportedFromATableDrivenProcessor)
{
    // The ASSERTs in load() leave only load(), so this wrapper is needed to stop the test when the
    // layouts did not load. The three formats cover a type with no equivalent (R01 and R03) and a
    // table inside the record (R02).
    ASSERT_NO_FATAL_FAILURE(load({
        {"R01", 1, "TIPO", "TXT", "3", "0", "R01", "S"},
        {"R01", 2, "CASILLA", "NE+", "5", "1", "", "", "S"},
        {"R02", 1, "TIPO", "TXT", "3", "0", "R02", "S"},
        {"R02", 2, "G", "2", "1", "TAB"},
        {"R02", 3, "A", "NUM", "2", "2"},
        {"R03", 1, "TIPO", "TXT", "3", "0", "R03", "S"},
        {"R03", 2, "IMPORTE", "CENT", "8", "3", "", "", "", "", "", "Importe"},
        {"R03", 3, "N", "NUM", "4", "4"},
    }));
    clsFPFichero f;
    QStringList cajas = boxesOf([&] { EXPECT_TRUE(f.booImportarFormato(proc)); });
    // Without a list the import runs from the last format to the first, so both the boxes and the
    // resulting collection start with R03. Skipping R02 for its table does not make the import
    // fail.
    EXPECT_EQ(cajas, (QStringList{line(kTitulo, 0,
                                       "Campo de tipo no convertible 'CENT' , se asume TEXTO.\r\n Formato: "
                                       "R03\r\n Campo: IMPORTE"),
                                  line(kTitulo, 0, "No se puede importar el formato 'R02' ya que contiene tablas."),
                                  line(kTitulo, 0,
                                       "Campo de tipo no convertible 'NE+' , se asume TEXTO.\r\n Formato: "
                                       "R01\r\n Campo: CASILLA")}));
    // Positions are worked out from the lengths in order: in R03, TIPO takes 1-3, IMPORTE 4-11 and
    // N 12-15. CASILLA, defined with 5, takes 9 characters, so R01 ends at 12. The key fields come
    // out as not modifiable.
    EXPECT_EQ(descripcion(f), (QStringList{
                                  "/",
                                  "R03 0 / 15",
                                  "  TIPO TXT 1 3 -1 R03 C-I- 0 /@//1",
                                  "  IMPORTE TXT 4 8 -1  --IM 3 Importe/@//2",
                                  "  N NUM 12 4 -1  --IM 4 /@//3",
                                  "R01 0 / 12",
                                  "  TIPO TXT 1 3 -1 R01 C-I- 0 /@//1",
                                  "  CASILLA TXT 4 9 -1  -OIM 1 /@//2",
                              }));
    // By name or position; a name of no format fails, the rest goes on.
    clsFPFichero g;
    qv::Collection lista;
    lista.add(QStringLiteral("R01"));
    lista.add(QStringLiteral("R09"));
    // An integer picks a format by its position among those of the processor, so 3 is R03.
    lista.add(qint32(3));
    cajas = boxesOf([&] { EXPECT_FALSE(g.booImportarFormato(proc, &lista)); });
    // One box for the unknown R09 and one for each converted type, in R01 and R03. The result is
    // false because of R09, yet both good formats are held, in the order of the list.
    EXPECT_EQ(cajas.size(), 3);
    EXPECT_EQ(g.colFormatos().count(), 2);
    EXPECT_EQ(g.colFormatos().key(2), "R03");
}

// A save killed at any moment leaves the old file or the new one, whole.
TEST(CustomFormatsFile, ASaveKilledInTheMiddleLeavesTheOldFileOrTheNewOne)
{
    TempFolder tmp;
    const QString ini = tmp.file("MATAR.INI");
    for (int vez = 0; vez < 3; ++vez) {
        // The file is not deleted between rounds, so a later save starts over what the previous
        // kill left. The last argument changes with each round, from 2 to 4.
        ASSERT_NO_FATAL_FAILURE(
            common_testing::killAfter(QStringLiteral(QVFICHEROS_CONTENEDOR), {"guardar", ini}, "guardado\n", 2 + vez));
        clsFPFichero f;
        ASSERT_TRUE(f.booCargar(ini));
        ASSERT_EQ(f.colFormatos().count(), 20);
        // The heading and the descriptions below must all carry the same letter, A or B. A
        // mixture, or fewer than 20 formats of 50 fields, would mean that the file holds parts of
        // two saves or only a part of one.
        const QString d = f.strDescripcionCAS;
        ASSERT_TRUE(d == u"A" || d == u"B");
        for (const auto &fmt : f.colFormatos()) {
            ASSERT_EQ(fmt->colCampos().count(), 50);
            ASSERT_EQ(fmt->strDescripcionCAS, d);
            for (const auto &c : fmt->colCampos())
                ASSERT_EQ(c->strDescripcionEUS, d);
        }
    }
}
