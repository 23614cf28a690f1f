// A record format as its definition rows make it: the layout of fields and
// repeating groups, identification by the identifying fields, building a
// record from each data shape, splitting it, reading and changing one field,
// verifying it and correcting it with a report.
#include <gtest/gtest.h>

#include "records/gesficdao/clsinformeerrores.h"
#include "records/gesficdao/tests/layoutfixture.h"

using common_testing::boxesOf;
using common_testing::line;
using gesficdao::ClsFormato;
using namespace gesficdao_testing;

namespace {

// F1 (3), a group G of 2 rows of A (2) and B (1), then F2 (4): starts 1, 4,
// 6 and 10, a record of 13.
const QList<Fila> kEjemplo = {
    {"EJ", 1, "F1", "TXT", "3", "0", "EJ", "S", "", "OBJ", "UNO"},
    {"EJ", 2, "G", "2", "2", "TAB"},
    {"EJ", 3, "A", "NUM", "2", "1"},
    {"EJ", 4, "B", "TXT", "1", "2", "", "", "", "OBJ", "BE"},
    {"EJ", 5, "F2", "NUM", "4", "3", "", "", "", "OBJ", "DOS"},
};

class RecordFormat : public Layouts
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(load(kEjemplo)); }
    const ClsFormato &ej() { return formato("EJ"); }

    // Group data: the rows of G, each keyed by field name.
    static qv::CollectionRef filas(const QList<QStringList> &p_Filas)
    {
        auto c = qv::newCollection();
        for (const QStringList &f : p_Filas)
            c->add(valores(f, true));
        return c;
    }
};

TEST_F(RecordFormat, ElementsLieOneAfterAnotherAndGroupsTakeTheirRows)
{
    const ClsFormato &f = ej();
    EXPECT_EQ(f.lnglongitud(), 13);
    const auto &g = *f.colCampos().item("G").tabla;
    EXPECT_EQ(f.colCampos().item("F1").campo->lngPosicionInicial(0), 1);
    EXPECT_EQ(g.Item("A").lngPosicionInicial(1), 4);
    EXPECT_EQ(g.Item("A").lngPosicionInicial(2), 7);
    EXPECT_EQ(g.Item("B").lngPosicionInicial(1), 6);
    EXPECT_EQ(g.Item("B").lngPosicionInicial(2), 9);
    EXPECT_EQ(f.colCampos().item("F2").campo->lngPosicionInicial(0), 10);
    EXPECT_EQ(f.lngNumFilasTabla("G"), 2);
    EXPECT_EQ(f.lngLongitudCampo("G", "A"), 2);
    EXPECT_EQ(f.lngLongitudCampo("", "F2"), 4);
    EXPECT_EQ(f.lngContadorCampo("F2"), 3);
    EXPECT_TRUE(f.booTieneTabla());
    EXPECT_EQ(f.colCampos().item(2).strTipoObjeto(), "TABLA");
    qv::Collection lista;
    EXPECT_TRUE(f.booExiste_Si_No_Tabla(lista));
    EXPECT_EQ(textos(lista), QStringList{"[EJ,TAB]"});
    EXPECT_EQ(shown(), QStringList());

    // Asked by names they do not have; a group's field cannot be asked for
    // its counter, nor a name with blanks around it.
    EXPECT_EQ(f.lngLongitudCampo("", "A"), 0);
    EXPECT_EQ(f.lngContadorCampo(" F2"), 0);
    EXPECT_EQ(f.lngNumFilasTabla(""), 0);
    EXPECT_EQ(f.lngNumFilasTabla("F1"), 0);
    const QString falta = "Llamada a procedimiento o argumento no válidos";
    EXPECT_EQ(shown(), (QStringList{line("Longitud Campo", 64, falta), line("Contador Campo", 64, falta),
                                    line("Número de Filas Tabla", 64, "Nombre de Tabla vácio"),
                                    line("Número filas Tabla", 64, falta)}));
}

TEST_F(RecordFormat, ARecordIsOfTheTypeWhoseIdentifyingFieldsItHolds)
{
    ASSERT_NO_FATAL_FAILURE(load(
        {
            {"R01", 1, "TIPO", "TXT", "3", "0", "r01 ", "S"},
            {"R01", 2, "X", "TXT", "2"},
            {"SIN", 1, "X", "TXT", "2"},
            {"VAC", 1, "X", "TXT", "2"},
            {"VAC", 2, "TIPO", "TXT", "3", "0", "", "S"},
            {"GRU", 1, "G", "1", "1", "TAB"},
            {"GRU", 2, "TIPO", "TXT", "3", "0", "ZZZ", "S"},
            {"ANCHO", 1, "TIPO", "TXT", "5", "0", "R01", "S"},
        },
        true));
    const ClsFormato &r01 = formato("R01");
    for (const char *s : {"R01", "r01", " R0", "R01xxxxxxxxx", "R01 extra"})
        EXPECT_EQ(r01.booIdentificarRegistro(QString(s)), QString(s) != " R0") << s;
    // Blanks around the value inside a wider span do not matter.
    for (const char16_t *s : {u" r01 ", u"  R01", u"R01"})
        EXPECT_TRUE(formato("ANCHO").booIdentificarRegistro(s));
    EXPECT_FALSE(formato("ANCHO").booIdentificarRegistro(u"R 01 "));
    EXPECT_FALSE(r01.booIdentificarRegistro(u"R02"));
    EXPECT_FALSE(r01.booIdentificarRegistro(u""));
    // Without identifying fields every record is of the type; an empty
    // VAL_DEF matches blanks or a span past the record's end.
    EXPECT_TRUE(formato("SIN").booIdentificarRegistro(u"anything"));
    EXPECT_TRUE(formato("VAC").booIdentificarRegistro(u"ab"));
    EXPECT_TRUE(formato("VAC").booIdentificarRegistro(u"ab   "));
    EXPECT_FALSE(formato("VAC").booIdentificarRegistro(u"abR01"));
    // A field inside a group does not identify.
    EXPECT_TRUE(formato("GRU").booIdentificarRegistro(u"xxxx"));
    // Letter case aside, as names compare.
    EXPECT_TRUE(r01.booIdentificarRegistro(QString::fromUtf8("r01")));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(RecordFormat, EveryLetterIdentifiesInEitherCaseAndNothingBeyondLetters)
{
    // The whole alphabet, "a" and "z" the ends of the range that is folded;
    // the characters just outside it ("`" and "{") are not letters.
    const QString abc = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ASSERT_NO_FATAL_FAILURE(load({{"ABC", 1, "TIPO", "TXT", "26", "0", abc, "S"},
                                  {"Z", 1, "TIPO", "TXT", "1", "0", "Z", "S"},
                                  {"A", 1, "TIPO", "TXT", "1", "0", "A", "S"},
                                  {"AT", 1, "TIPO", "TXT", "1", "0", "@", "S"},
                                  {"CORCHETE", 1, "TIPO", "TXT", "1", "0", "[", "S"}},
                                 true));
    EXPECT_TRUE(formato("ABC").booIdentificarRegistro(abc.toLower()));
    EXPECT_TRUE(formato("ABC").booIdentificarRegistro(abc));
    struct Caso
    {
        const char *formato;
        const char16_t *registro;
        bool identificado;
    };
    const Caso casos[] = {
        {"Z", u"z", true},         {"Z", u"Z", true},  {"A", u"a", true},  {"AT", u"`", false},
        {"CORCHETE", u"{", false}, {"Z", u"{", false}, {"A", u"`", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(formato(c.formato).booIdentificarRegistro(c.registro), c.identificado)
            << c.formato << " " << QString::fromUtf16(c.registro).toStdString();
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(RecordFormat, FieldsAddedOrRemovedAfterAnIdentificationTakePartInTheNext)
{
    ClsFormato f;
    f.setStrNombre("X");
    ASSERT_TRUE(f.booAgregarCampo(registro({"X", 1, "TIPO", "TXT", "2", "0", "X1", "S"}), "X", "T"));
    ASSERT_TRUE(f.booAgregarCampo(registro({"X", 2, "RESTO", "TXT", "3"}), "X", "T"));
    ASSERT_TRUE(f.booAgregar_LngIni_Campos());
    EXPECT_TRUE(f.booIdentificarRegistro(u"X1abc"));
    EXPECT_TRUE(f.booIdentificarRegistro(u"X1SUB"));

    // A second identifying field, added after the first identification.
    ASSERT_TRUE(f.booAgregarCampo(registro({"X", 3, "SUBTIPO", "TXT", "3", "0", "SUB", "S"}), "X", "T", "RESTO"));
    ASSERT_TRUE(f.booAgregar_LngIni_Campos());
    EXPECT_FALSE(f.booIdentificarRegistro(u"X1abc"));
    EXPECT_TRUE(f.booIdentificarRegistro(u"X1SUB"));

    // Removed again, and the first one too: every record is of the type.
    EXPECT_TRUE(f.booBorrarCampo("SUBTIPO"));
    ASSERT_TRUE(f.booAgregar_LngIni_Campos());
    EXPECT_TRUE(f.booIdentificarRegistro(u"X1abc"));
    EXPECT_FALSE(f.booIdentificarRegistro(u"X2abc"));
    EXPECT_TRUE(f.booBorrarCampo("TIPO"));
    EXPECT_TRUE(f.booIdentificarRegistro(u"X2abc"));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(RecordFormat, ARecordIsBuiltFromEachDataShape)
{
    const ClsFormato &f = ej();
    // VAC: every default. A group's rows come from its item, whatever the shape.
    auto soloGrupo = qv::newCollection();
    soloGrupo->add(filas({{"A=5", "B=x"}}), "G");
    EXPECT_EQ(f.strConstruirRegistro(*soloGrupo, "VAC"), "EJ 05x00 0000");

    // MAC: each field by its counter; the group by its name.
    auto mac = valores({"K_1=9", "K_3=42"}, true);
    mac->add(filas({{"A=1", "B=a"}, {"A=2", "B=b"}, {"A=3", "B=c"}}), "G");
    EXPECT_EQ(f.strConstruirRegistro(*mac, "MAC"), "EJ 01a02b0042");
    EXPECT_EQ(shown(), QStringList());

    // COL: by position, the group counting as one.
    auto col = valores({"ab", "ignored", "7"});
    col->add(filas({}), "G");
    EXPECT_EQ(f.strConstruirRegistro(*col, "COL"), "ab 00 00 0007");

    // MAO: by object and property.
    auto mao = qv::newCollection();
    mao->add(valores({"UNO=x", "DOS=12"}, true), "OBJ");
    mao->add(filas({{"A=4", "B="}}), "G");
    EXPECT_EQ(f.strConstruirRegistro(*mao, "MAO"), "x  04 00 0012");
    EXPECT_EQ(shown(), QStringList());

    // Without the group's item the record comes out short, after the boxes.
    const QString corto = f.strConstruirRegistro(*valores({"K_3=1"}, true), "MAC");
    EXPECT_EQ(corto, "EJ 0001");
    EXPECT_EQ(shown(), (QStringList{line("Fichero Datos", 64, "Llamada a procedimiento o argumento no válidos"),
                                    line("Valor Fichero", 64, "No se encuentra la Tabla 'G' en el objeto 'G'.")}));
}

TEST_F(RecordFormat, FieldsAreReadAndChangedByNameAndRow)
{
    const ClsFormato &f = ej();
    const QString r = "ABC01a02b0042";
    EXPECT_EQ(f.strExtraerCampo(r, "F1", "", 0), "ABC");
    EXPECT_EQ(f.strExtraerCampo(r, "f2", "", 0), "0042");
    EXPECT_EQ(f.strExtraerCampo(r, "A", "G", 2), "02");
    // A field of the format only from a record that reaches its end; one of
    // a group, what the record holds of it.
    EXPECT_EQ(f.strExtraerCampo("ABC01a02b004", "F2", "", 0), "");
    EXPECT_EQ(f.strExtraerCampo("ABC01a0", "A", "G", 2), "0");
    EXPECT_EQ(shown(), QStringList());

    EXPECT_EQ(f.strExtraerCampo(r, "", "", 0), "");
    EXPECT_EQ(f.strExtraerCampo(r, "X", "", 0), "");
    EXPECT_EQ(f.strExtraerCampo(r, "A", "", 0), "");
    EXPECT_EQ(f.strExtraerCampo(r, "A", "G", 0), "");
    EXPECT_EQ(shown(), (QStringList{line("Extraer Campo", 64, "Nombre de Campo vacío"),
                                    line("Identificar Campo", 64, "El Nombre del Campo X no existe en el Formato EJ"),
                                    line("Identificar Campo", 64, "El Nombre del Campo A no existe en el Formato EJ"),
                                    line("Posición Inicial", 64,
                                         "Debe especificar el número de la fila del campo que desea recuperar.")}));

    QString s = r;
    EXPECT_TRUE(f.BooAsignarValor(s, "7", "B", "G", 2));
    EXPECT_EQ(s, "ABC01a0270042");
    EXPECT_TRUE(f.BooAsignarValor(s, "5", "F2", "", 9));
    EXPECT_EQ(s, "ABC01a0270005");
    EXPECT_FALSE(f.BooAsignarValor(s, "5", "NADA", "", 0));
    EXPECT_FALSE(f.BooAsignarValor(s, "5", "", "", 0));
    EXPECT_EQ(s, "ABC01a0270005");
    EXPECT_EQ(shown(),
              (QStringList{line("Identificar Campo", 64, "El Nombre del Campo NADA no existe en el Formato EJ"),
                           line("Asignar Valor", 64, "Nombre de Campo vacío")}));
}

TEST_F(RecordFormat, ARecordSplitsIntoPositionsPairsAndMasters)
{
    const ClsFormato &f = ej();
    const QString r = "ABC01a02b0042";
    qv::Collection lista = *valores({"old"});
    EXPECT_TRUE(f.booObtenerValorCampoTabla(r, lista));
    // The rows of a group are items of their own, without keys.
    EXPECT_EQ(textos(lista), (QStringList{"ABC", "[01,a]", "[02,b]", "0042"}));

    qv::Collection pares = *valores({"old"});
    EXPECT_TRUE(f.booFTO_CamposValoresCOL(r, pares));
    EXPECT_EQ(textos(pares), (QStringList{"old", "[F1,ABC]", "[A1,01]", "[B1,a]", "[A2,02]", "[B2,b]", "[F2,0042]"}));

    qv::Collection mac;
    EXPECT_TRUE(f.booCargar_Maestro(r, mac, "MAC"));
    EXPECT_EQ(textos(mac), QStringList{"0042"}); // the group's fields are left out
    EXPECT_EQ(mac.key(1), "K_3");
    qv::Collection mao;
    EXPECT_TRUE(f.booCargar_Maestro(r, mao, "MAO"));
    EXPECT_EQ(textos(mao), (QStringList{"[ABC,0042]", "[[a]]", "[[b]]"}));
    qv::Collection map;
    EXPECT_TRUE(f.booCargar_Maestro(r, map, "MAP"));
    EXPECT_EQ(textos(map), (QStringList{"[OBJ,UNO,ABC]", "[OBJ,DOS,0042]"}));
    EXPECT_EQ(shown(), QStringList());

    // The first element that fails stops a master; the others go on.
    qv::Collection ocupado;
    ocupado.add(QString("x"), "K_3");
    EXPECT_FALSE(f.booCargar_Maestro(r, ocupado, "MAC"));
    EXPECT_EQ(shown(),
              QStringList{line("Carga Maestro", 64, "Esta clave ya está asociada con un elemento de esta colección")});
}

TEST_F(RecordFormat, ARecordWithAGroupFromTooFewOrTooManyRows)
{
    const ClsFormato &f = ej();
    auto pocas = qv::newCollection();
    pocas->add(filas({{"A=1", "B=z"}}), "G");
    EXPECT_EQ(f.strConstruirRegistro(*pocas, "VAC"), "EJ 01z00 0000");
    auto muchas = qv::newCollection();
    muchas->add(filas({{"A=1", "B="}, {"A=2", "B="}, {"A=3", "B="}}), "G");
    EXPECT_EQ(f.strConstruirRegistro(*muchas, "VAC"), "EJ 01 02 0000");
    // A row that is not a collection is a row of defaults, after its box.
    auto rara = qv::newCollection();
    auto filasRaras = qv::newCollection();
    filasRaras->add(QString("x"));
    rara->add(filasRaras, "G");
    EXPECT_EQ(f.strConstruirRegistro(*rara, "VAC"), "EJ 00 00 0000");
    EXPECT_EQ(shown(), QStringList{line("Fichero Datos", 64, "No coinciden los tipos")});
}

TEST_F(RecordFormat, VerificationCollectsTheFindingsOfTheWholeRecordInOrder)
{
    const ClsFormato &f = ej();
    qv::Collection errores;
    EXPECT_TRUE(f.booVerificarRegistro(u"ABC01a02b0042", errores, nullptr));
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_FALSE(f.booVerificarRegistro(u"ABC01aX2b004Z", errores, nullptr));
    EXPECT_EQ(textos(errores), (QStringList{"Contenido Alfanumerico en un Campo numérico A 7",
                                            "Contenido Alfanumerico en un Campo numérico F2 10"}));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(RecordFormat, AnEmptyFormatBuildsNothingAndVerifies)
{
    ClsFormato vacio;
    vacio.setStrNombre(" vacío ");
    EXPECT_EQ(vacio.strNombre(), QString::fromUtf8("VACÍO"));
    EXPECT_EQ(vacio.lnglongitud(), 0);
    EXPECT_EQ(vacio.strConstruirRegistro(qv::Collection(), "VAC"), "");
    qv::Collection lista, errores;
    EXPECT_TRUE(vacio.booObtenerValorCampoTabla("abc", lista));
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_TRUE(vacio.booVerificarRegistro(u"abc", errores, nullptr));
    EXPECT_TRUE(vacio.booIdentificarRegistro(u"abc"));
    EXPECT_FALSE(vacio.booTieneTabla());
    EXPECT_FALSE(vacio.booExiste_Si_No_Tabla(lista));
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(RecordFormat, EditingAddsAndRemovesElementsWithTheirBoxes)
{
    ClsFormato f;
    f.setStrNombre("X");
    EXPECT_TRUE(f.booAgregarCampo(registro({"X", 1, "UNO", "TXT", "1"}), "X", "T"));
    EXPECT_TRUE(f.booAgregarCampo(registro({"X", 2, "DOS", "TXT", "1"}), "X", "T"));
    EXPECT_TRUE(f.booAgregarCampo(registro({"X", 3, "MEDIO", "TXT", "1"}), "X", "T", "DOS"));
    EXPECT_FALSE(f.booAgregarCampo(registro({"X", 4, "uno", "TXT", "1"}), "X", "T"));
    EXPECT_FALSE(f.booAgregarCampo(registro({"X", 4, "OTRO", "TXT", "1"}), "X", "T", "NADA"));
    EXPECT_FALSE(f.AgregarTabla(std::make_shared<gesficdao::clsTabla>()));
    const QString clave = "Esta clave ya está asociada con un elemento de esta colección";
    EXPECT_EQ(shown(), (QStringList{line("Agregar Campo", 64, clave),
                                    line("Agregar Campo", 64, "Llamada a procedimiento o argumento no válidos")}));
    auto nombres = [&] {
        QStringList n;
        for (qsizetype i = 1; i <= f.colCampos().count(); ++i)
            n << f.colCampos().key(i);
        return n;
    };
    EXPECT_EQ(nombres(), (QStringList{"UNO", "MEDIO", "DOS"}));

    f.AgregarCampoVacio("DOS");
    f.AgregarCampoVacio("UNO");
    EXPECT_EQ(shown(), QStringList{line("Agregar Vacío", 64, "No puede insertar dos Campos vacíos a la vez")});
    EXPECT_EQ(nombres(), (QStringList{"UNO", "MEDIO", "CPO_KKK", "DOS"}));
    EXPECT_TRUE(f.booBorrarCampo(""));
    EXPECT_FALSE(f.booBorrarCampo(""));
    EXPECT_EQ(shown(), QStringList{line("Error del Campo", 64, "No existe ' CPO_KKK' en la Colección de Formato")});
    EXPECT_EQ(nombres(), (QStringList{"UNO", "MEDIO", "DOS"}));

    ClsFormato otro;
    EXPECT_FALSE(otro.booBorrarCampo(""));
    EXPECT_EQ(shown(), QStringList{line("Error del Campo", 64, "No existe ' ' en la Colección de Formato")});
}

// Corrections: a layout of a text of 10, a text of 5 with a counter, an
// obligatory NE+ of 5 with a counter, and a group of 3 rows of a NUM of 2.
const QList<Fila> kCorreccion = {
    {"C", 1, "TIPO", "TXT", "10", "0", "C", "S"},
    {"C", 2, "NOTA", "TXT", "5", "1", "", "", "", "", "", "Nota"},
    {"C", 3, "CASILLA", "NE+", "5", "2", "", "", "S", "", "", "Casilla"},
    {"C", 4, "G", "3", "1", "TAB"},
    {"C", 5, "N", "NUM", "2", "0", "", "", "", "", "", "Número"},
};

class Correction : public Layouts
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(load(kCorreccion)); }
};

TEST_F(Correction, CorrectableFindingsTakeTheFieldsDefaultInPlace)
{
    qv::Collection avisos;
    // A wrong mark: the whole default form, marks included, and no box of
    // fitting it again.
    const QString r = "C         abcde#@+00012#010203";
    EXPECT_EQ(proc.strCorregirErroresFormato(r, "C", avisos), "C         abcde*@+00000#010203");
    EXPECT_EQ(textos(avisos), QStringList{"[Contenido no numérico, se asume '*@+00000#'.,Casilla,00012]"});
    EXPECT_EQ(avisos.item(1).asCollection().key(1), "ERROR_DESCRIPCION");
    EXPECT_EQ(shown(), QStringList());

    // Row 3 of the group alone; a field without a counter warns of nothing.
    avisos.clear();
    EXPECT_EQ(proc.strCorregirErroresFormato("C         abcde*@+00012#0102x3", "C", avisos),
              "C         abcde*@+00012#010200");
    EXPECT_TRUE(avisos.isEmpty());

    // A record without faults comes back as it was, nothing appended.
    avisos = *valores({"before"});
    EXPECT_EQ(proc.strCorregirErroresFormato("C         abcde*@+00012#010203", "C", avisos),
              "C         abcde*@+00012#010203");
    EXPECT_EQ(textos(avisos), QStringList{"before"});
    // Not a format of the catalogue.
    EXPECT_EQ(proc.strCorregirErroresFormato(r, "X", avisos), "");
    EXPECT_EQ(shown(),
              QStringList{line("strCorregirErroresFormato", 64, "Llamada a procedimiento o argumento no válidos")});
}

TEST_F(Correction, ARecordEndingBeforeAFieldIsPaddedToItsStart)
{
    qv::Collection avisos;
    const QString corregido = proc.strCorregirErroresFormato("C         ", "C", avisos);
    // Blanks at 11 to 15, then the default of the marked field at 16; the
    // group's rows hold nothing, which is no fault.
    EXPECT_EQ(corregido, "C              *@+00000#");
    EXPECT_EQ(textos(avisos).size(), 2); // the prefix and the suffix of the counted field
    EXPECT_EQ(shown(), QStringList());

    // The notes as the report keeps them: the obligation is noted, never
    // corrected.
    gesficdao::clsInformeErrores informe;
    informe.Inicializar("C", "C         ");
    qv::Collection errores;
    formato("C").booVerificarRegistro(u"C         ", errores, &informe);
    QStringList notas;
    for (const auto &n : informe.colNotas)
        notas << QStringLiteral("%1 %2 %3 %4").arg(n->strCampo).arg(n->lngError).arg(n->booCorregido).arg(n->lngFila);
    EXPECT_EQ(notas, (QStringList{"CASILLA 1 0 0", "CASILLA 3 1 0", "CASILLA 3 1 0"}));
    EXPECT_EQ(informe.lngCorregidos(), 2);
    EXPECT_EQ(informe.strRegistroCorregido, corregido);
    EXPECT_EQ(informe.strRegistro, "C         ");
}

TEST_F(Correction, AnObligatoryFieldWithoutValueIsNotedButLeftAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(
        load({{"O", 1, "TIPO", "TXT", "1", "0", "O", "S"}, {"O", 2, "NOMBRE", "TXT", "0", "4", "", "", "S"}}));
    qv::Collection avisos;
    EXPECT_EQ(proc.strCorregirErroresFormato("O", "O", avisos), "O");
    EXPECT_TRUE(avisos.isEmpty());
    // Two reports on one record are independent; a report started again
    // forgets its notes.
    gesficdao::clsInformeErrores uno, dos;
    qv::Collection errores;
    uno.Inicializar("O", "O");
    dos.Inicializar("O", "O");
    formato("O").booVerificarRegistro(u"O", errores, &uno);
    EXPECT_EQ(uno.colNotas.count(), 1);
    EXPECT_EQ(dos.colNotas.count(), 0);
    uno.Inicializar("O", "O");
    EXPECT_EQ(uno.colNotas.count(), 0);
    EXPECT_EQ(shown(), QStringList());
}

} // namespace
