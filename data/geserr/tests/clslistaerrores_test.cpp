// Error lists: what a finding must name to be added, which record comes first
// for errors and for warnings, and the bilingual text of a record.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/geserr/clsidentificacion.h"
#include "data/geserr/clslistaerrores.h"
#include "data/geserr/tests/catalogofixture.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/messageboxrecorder.h"

using namespace geserr;

using qv::testing::MessageBoxRecorder;
using qv::testing::TempFolder;

namespace {

// Each test gets a new catalogue in its own folder, a started manager and an empty list. Tests
// that loop over rows share that one list, so a row must either clear it or count from what it
// already holds.
class ErrorListTest : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The order matters: the catalogue must be on disk before the manager starts, and the list
        // is asked of a manager that has already started. A failed ASSERT here ends SetUp and
        // keeps the test body from running, so the tests can use lista without checking it.
        gestor = gestorSobre(crearCatalogo(folder));
        ASSERT_TRUE(gestor->booInicializar());
        lista = gestor->objCrearListaErrores();
        ASSERT_TRUE(lista);
        // Drops whatever the start may have told, so the boxes a test counts come from its own
        // calls.
        boxes.clear();
    }

    // A finding as the validation rules add it.
    bool agregar(qint32 codigo, const QString &objeto, const QString &campo, const QString &valor = QString(),
                 const QString &complemento = QString())
    {
        // The object and field indexes are 0 and the additional field is empty, so the outcome
        // depends on the code, object and field alone. The result of booAgregarError is passed on
        // for callers to assert.
        return lista->booAgregarError(codigo, objeto, 0, campo, QString(), 0, 0, valor, QString(), complemento);
    }

    // The position in the list of a record, 0 for nothing.
    qsizetype posicion(const std::shared_ptr<clsRegError> &registro) const
    {
        // The collection counts from 1, which leaves 0 free to mean that the record is not there.
        // Pointers are compared, not contents, so two findings with the same data still have
        // different positions; a null record, as given when there is no first error, matches none
        // and ends as 0.
        for (qsizetype i = 1; i <= lista->colErrores.count(); ++i)
            if (lista->colErrores.item(i) == registro)
                return i;
        return 0;
    }

    // Kept beside the list because strMsgBox takes the manager as an argument.
    std::shared_ptr<clsGestorErrores> gestor;
    std::shared_ptr<clsListaErrores> lista;
};

// The three arguments of agregar that decide the order of a record; the rows of the tests below
// are written as lists of these.
struct Hallazgo
{
    qint32 codigo;
    const char *objeto;
    const char *campo;
};

} // namespace

// Rows with blanks and small letters show that code, object and field are compared after trimming
// and upper-casing. In the refused rows the expected prompts give the name in its normal form:
// "personas" is told as PERSONAS.
TEST_F(ErrorListTest, AFindingIsAddedOnlyWhenItsCodeObjectAndFieldsAreCatalogued)
{
    struct Case
    {
        const char *what;
        qint32 codigo;
        QString objeto, campo, adicional;
        // An accepted row expects no box, a refused one exactly one. With 999 the object NADA is
        // wrong too, yet only the code is told, since the checks stop at the first that fails.
        bool added;
        QStringList prompts;
    } cases[] = {
        {"a field of the object", 100, " declarante ", " nif", "", true, {}},
        {"general, in small letters with blanks", 101, "DECLARANTE", " $general ", "", true, {}},
        {"warning without a field", 102, "DEC847", "$Aviso", "", true, {}},
        {"a blank additional field is not looked up", 100, "DECLARANTE", "NIF", "   ", true, {}},
        {"an additional field of the same object", 100, "DECLARANTE", "NIF", " nombre ", true, {}},
        {"a code not in the catalogue: object and field are not examined",
         999,
         "NADA",
         "NADA",
         "",
         false,
         {"No existe el error con código 999 en la tabla de errores LISTA_ERRORES"}},
        {"an object not in the catalogue",
         100,
         "personas",
         "NIF",
         "",
         false,
         {"No existe el objeto PERSONAS en la tabla de objetos OBJETOS"}},
        {"a field the object lacks", 100, "DEC847", "NIF", "", false, {"No existe el campo NIF en el objeto DEC847"}},
        {"an additional field of another object",
         100,
         "DECLARANTE",
         "NIF",
         "IMPORTE",
         false,
         {"No existe el campo IMPORTE en el objeto DECLARANTE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // The list is not emptied between rows, so the count is compared with the one before the
        // call: the first five rows take it from 0 to 5 and the four refused ones must leave it at
        // 5.
        const qsizetype antes = lista->colErrores.count();
        EXPECT_EQ(lista->booAgregarError(c.codigo, c.objeto, 0, c.campo, c.adicional, 0, 0, "v", "w", ""), c.added);
        EXPECT_EQ(boxes.prompts(), c.prompts);
        EXPECT_EQ(lista->colErrores.count(), antes + (c.added ? 1 : 0));
    }
}

// The first two calls are identical on purpose and the third has no additional field, so one list
// shows normalising, repeats and the empty part together.
TEST_F(ErrorListTest, ARecordKeepsWhatWasFoundTrimmedAndUpperCasedAndRepeatsAreKept)
{
    ASSERT_TRUE(lista->booAgregarError(100, " declarante", 3, "nif ", " nombre ", 4, 5, " 1234a ", " ana ",
                                       " revise la letra "));
    ASSERT_TRUE(lista->booAgregarError(100, " declarante", 3, "nif ", " nombre ", 4, 5, " 1234a ", " ana ",
                                       " revise la letra "));
    ASSERT_TRUE(lista->booAgregarError(101, "DECLARANTE", 0, "NOMBRE", "", 0, 0, "", "", ""));
    ASSERT_EQ(lista->colErrores.count(), 3);
    // The three indexes are all different (3 for the object, 4 for the field, 5 for the additional
    // one), so a mix-up between them would show.
    const auto &r = *lista->colErrores.item(1);
    EXPECT_EQ(r.lngCodigo, 100);
    EXPECT_EQ(r.strObjeto, "DECLARANTE");
    EXPECT_EQ(r.lngObjetoNdx, 3);
    EXPECT_EQ(r.strTextoComplementario, "REVISE LA LETRA");
    EXPECT_EQ(r.objCampo->strNombre, "NIF");
    EXPECT_EQ(r.objCampo->lngNdx, 4);
    EXPECT_EQ(r.objCampo->strValor, "1234A");
    EXPECT_EQ(r.objCampoAdicional->strNombre, "NOMBRE");
    EXPECT_EQ(r.objCampoAdicional->lngNdx, 5);
    EXPECT_EQ(r.objCampoAdicional->strValor, "ANA");
    // Compares the pointers: the repeat is a second record of its own, not the first one stored
    // again.
    EXPECT_NE(lista->colErrores.item(1), lista->colErrores.item(2));
    // Without an additional field its part stays empty.
    const auto &sinAdicional = *lista->colErrores.item(3);
    EXPECT_EQ(sinAdicional.objCampoAdicional->strNombre, "");
    EXPECT_EQ(sinAdicional.objCampoAdicional->lngNdx, 0);
    EXPECT_EQ(sinAdicional.objCampoAdicional->strValor, "");
}

// The comparison goes object order, then field order, then error order, then position in the list.
// A finding without a field ranks as if its field had order 9999: it ties with OBSERVACIONES,
// where the earlier wins, and goes before NOTAS with 10000.
TEST_F(ErrorListTest, FirstErrorAndFirstWarningFollowObjectFieldAndErrorOrderAmongTheirOwnGravity)
{
    // Orders: objects DECLARANTE 1, DEC847 2, OTROS 2; fields of DECLARANTE
    // NIF 10, NOMBRE 20, OBSERVACIONES 9999, NOTAS 10000; of DEC847 PERIODO 5,
    // IMPORTE 10; errors 101 and 104 are GRAVE 10, 100 GRAVE 20, 102 AVISO 5,
    // 105 AVISO 30, 103 MENSAJE, 106 " aviso".
    struct Case
    {
        const char *what;
        // The findings are added in this order to an empty list, so the first one written here has
        // position 1. In the first row DEC847 (order 2) is at 1 and DECLARANTE (order 1) at 2, so
        // the expected error is 2.
        QList<Hallazgo> hallazgos;
        qsizetype error, aviso; // positions from 1; 0 for nothing
    } cases[] = {
        {"the object of lower order wins although added later",
         {{100, "DEC847", "IMPORTE"}, {100, "DECLARANTE", "NOMBRE"}},
         2,
         0},
        {"on one field the error of lower order wins, whichever came first",
         {{100, "DECLARANTE", "NIF"}, {101, "DECLARANTE", "NIF"}},
         2,
         0},
        {"the same the other way round", {{101, "DECLARANTE", "NIF"}, {100, "DECLARANTE", "NIF"}}, 1, 0},
        {"errors of equal order: the earlier", {{104, "DECLARANTE", "NIF"}, {101, "DECLARANTE", "NIF"}}, 1, 0},
        {"objects of equal order: the earlier", {{100, "OTROS", "$GENERAL"}, {100, "DEC847", "$GENERAL"}}, 1, 0},
        {"the field of lower order wins within the object",
         {{101, "DECLARANTE", "NOMBRE"}, {100, "DECLARANTE", "NIF"}},
         2,
         0},
        {"a field of order 9999 added first beats a later finding without a field",
         {{100, "DECLARANTE", "OBSERVACIONES"}, {101, "DECLARANTE", "$GENERAL"}},
         1,
         0},
        {"a finding without a field added first beats a later field of order 9999",
         {{101, "DECLARANTE", "$GENERAL"}, {100, "DECLARANTE", "OBSERVACIONES"}},
         1,
         0},
        {"a field of order 10000 comes after a finding without a field",
         {{100, "DECLARANTE", "NOTAS"}, {101, "DECLARANTE", "$GENERAL"}},
         2,
         0},
        {"a warning on an earlier object does not hide the error",
         {{102, "DECLARANTE", "NIF"}, {100, "DEC847", "IMPORTE"}},
         2,
         1},
        {"a warning on an earlier field does not hide the error",
         {{100, "DECLARANTE", "NOMBRE"}, {102, "DECLARANTE", "NIF"}},
         1,
         2},
        {"a warning of lower error order on the same field does not hide the error",
         {{100, "DECLARANTE", "NIF"}, {102, "DECLARANTE", "NIF"}},
         1,
         2},
        {"warnings follow the same orders", {{105, "DEC847", "IMPORTE"}, {102, "DEC847", "PERIODO"}}, 0, 2},
        {"informative entries and a gravity not written exactly are neither",
         {{103, "DECLARANTE", "NIF"}, {106, "DECLARANTE", "NIF"}},
         0,
         0},
        {"an empty list", {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the positions expected by a row would be shifted by the records of the rows
        // before it.
        lista->colErrores.clear();
        for (const Hallazgo &h : c.hallazgos)
            ASSERT_TRUE(agregar(h.codigo, h.objeto, h.campo));
        boxes.clear();

        EXPECT_EQ(posicion(lista->objPrimerError()), c.error);
        // The two lookups differ when they find nothing: a missing error is told in one box, a
        // missing warning is silent, which is why the box count is checked again after
        // objPrimerAviso.
        if (c.error == 0) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().prompt, "No existe ningún error Grave en la lista de errores");
            EXPECT_EQ(boxes.last().style, qv::vbOKOnly);
            EXPECT_EQ(boxes.last().title, "QV06_GesErr_tests");
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        // The box of a missing error must not be counted against the warning lookup that follows.
        boxes.clear();
        EXPECT_EQ(posicion(lista->objPrimerAviso()), c.aviso);
        EXPECT_EQ(boxes.count(), 0);
    }
}

// Takes errors out one at a time, as a caller that corrects them in turn would see them, and
// compares that with the order colEnOrden gives in one call.
TEST_F(ErrorListTest, TakingTheFirstErrorUntilThereIsNoneEndsWithEveryErrorTakenInOrder)
{
    const QList<Hallazgo> hallazgos = {
        {102, "DECLARANTE", "NIF"},      {100, "DEC847", "IMPORTE"}, {105, "DECLARANTE", "$AVISO"},
        {104, "DEC847", "PERIODO"},      {101, "DECLARANTE", "NIF"}, {100, "DECLARANTE", "NOTAS"},
        {103, "DECLARANTE", "$GENERAL"}, {101, "OTROS", "$GENERAL"},
    };
    for (const Hallazgo &h : hallazgos)
        ASSERT_TRUE(agregar(h.codigo, h.objeto, h.campo));

    QStringList enOrden;
    // Must be read before the loop below, which removes every GRAVE record from the list.
    for (const auto &registro : lista->colEnOrden(QStringLiteral("GRAVE")))
        enOrden << QStringLiteral("%1 %2 %3")
                       .arg(registro->lngCodigo)
                       .arg(registro->strObjeto, registro->objCampo->strNombre);
    QStringList tomados;
    // Five of the eight findings are GRAVE, so the sixth turn gets null and leaves. The limit of
    // 20 keeps a record that was not removed from looping for ever; the test then fails on the
    // comparison instead.
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        const auto registro = lista->objPrimerError();
        if (!registro)
            break;
        tomados << QStringLiteral("%1 %2 %3")
                       .arg(registro->lngCodigo)
                       .arg(registro->strObjeto, registro->objCampo->strNombre);
        // The record returned is still in the list, and the next call would choose it again unless
        // it is removed. Positions after it move down by one, so the position is looked up anew
        // each turn.
        lista->colErrores.remove(posicion(registro));
    }
    // DECLARANTE (order 1) comes first with NIF 10 and then NOTAS 10000; the objects of order 2
    // follow, with PERIODO 5, IMPORTE 10 and last OTROS, whose finding has no field.
    EXPECT_EQ(tomados, (QStringList{"101 DECLARANTE NIF", "100 DECLARANTE NOTAS", "104 DEC847 PERIODO",
                                    "100 DEC847 IMPORTE", "101 OTROS $GENERAL"}));
    EXPECT_EQ(enOrden, tomados) << "the whole order at once is the order of the choices one by one";
    // The warnings and the informative entry stay.
    EXPECT_EQ(lista->colErrores.count(), 3);
    // Both warnings left are on DECLARANTE: 102 on NIF, with field order 10, goes before 105,
    // which names no field.
    EXPECT_EQ(lista->objPrimerAviso()->lngCodigo, 102);
}

// Many findings in a random order, with repeats: the records in order, found
// with one sort, are those the choices one by one take, record for record.
TEST_F(ErrorListTest, TheWholeOrderIsTheOrderOfTheChoicesOneByOne)
{
    // Six of the nine are GRAVE. 101 and 104 on OTROS tie in object, field and error order, so
    // only the order of adding separates them, and a sort that is not stable would be noticed.
    const QList<Hallazgo> plantillas = {
        {102, "DECLARANTE", "NIF"},      {100, "DEC847", "IMPORTE"}, {105, "DECLARANTE", "$AVISO"},
        {104, "DEC847", "PERIODO"},      {101, "DECLARANTE", "NIF"}, {100, "DECLARANTE", "NOTAS"},
        {103, "DECLARANTE", "$GENERAL"}, {101, "OTROS", "$GENERAL"}, {104, "OTROS", "$GENERAL"},
    };
    // A fixed seed makes a failure repeatable with the same C library.
    std::srand(7);
    for (int i = 0; i < 300; ++i) {
        const Hallazgo &h = plantillas[std::rand() % plantillas.size()];
        // The loop number goes in as the value, which makes each of the 300 records
        // distinguishable even when object, field and code repeat.
        ASSERT_TRUE(agregar(h.codigo, h.objeto, h.campo, QString::number(i)));
    }
    const auto enOrden = lista->colEnOrden(QStringLiteral("GRAVE"));
    std::vector<std::shared_ptr<clsRegError>> tomados;
    // Ends when objPrimerError gives null. That last call also puts up the box for a list without
    // errors, so boxes are not checked in this test.
    while (const auto registro = lista->objPrimerError()) {
        tomados.push_back(registro);
        lista->colErrores.remove(posicion(registro));
    }
    // About 200 of the 300 are expected to be GRAVE; the bound makes sure that the comparison
    // below is not made on a nearly empty list.
    EXPECT_GT(tomados.size(), 100u);
    // The value is part of the text, so equal lists of texts mean the same records in the same
    // places, not just records that look alike.
    const auto texto = [](const std::vector<std::shared_ptr<clsRegError>> &registros) {
        QStringList out;
        for (const auto &r : registros)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r->lngCodigo)
                       .arg(r->strObjeto, r->objCampo->strNombre, r->objCampo->strValor);
        return out;
    };
    EXPECT_EQ(texto(enOrden), texto(tomados));
}

// The field decides the form of the text: a named field gives two parts and fills the argument,
// while $GENERAL and $AVISO give one part and leave it as it was.
TEST_F(ErrorListTest, TheMessageNamesTheFieldInEitherLanguageAndLeavesTheFieldArgumentOtherwise)
{
    // The two parts are separated by a carriage return alone, with no line feed.
    const QChar cr(13);
    struct Case
    {
        const char *what;
        qint32 codigo;
        QString campo, complemento, idioma;
        // What the argument passed by reference holds after the call; "sin tocar" means that it
        // was not written.
        QString texto, campoRecibido;
    } cases[] = {
        {"Spanish, a field", 100, "nif", "", "C", "Campo: NIF" + QString(cr) + "Error: El NIF no es correcto", "NIF"},
        {"Spanish, general", 101, "$GENERAL", "", "C", "Error: Falta el nombre", "sin tocar"},
        {"Spanish, warning", 102, "$AVISO", "", "C", "Aviso: Revise el importe", "sin tocar"},
        {"Basque, a field", 101, "NOMBRE", "", "E", "Eremua: Izena" + QString(cr) + "Akatsa: Izena falta da", "NOMBRE"},
        {"Basque, general", 100, " $general", "", "E", "Akatsa: IFZ ez da zuzena", "sin tocar"},
        {"Basque, warning", 102, "$aviso ", "", "E", "Oharra: Berrikusi zenbatekoa", "sin tocar"},
        {"a small e is Spanish", 101, "NOMBRE", "", "e", "Campo: Nombre" + QString(cr) + "Error: Falta el nombre",
         "NOMBRE"},
        {"the prefix follows the field, not the gravity", 102, "NIF", "", "C",
         "Campo: NIF" + QString(cr) + "Error: Revise el importe", "NIF"},
        {"the complementary text, upper-cased, after the error text", 100, "NIF", " falta la letra ", "C",
         "Campo: NIF" + QString(cr) + "Error: El NIF no es correcto. FALTA LA LETRA", "NIF"},
        {"and in Basque", 102, "$AVISO", "letra", "E", "Oharra: Berrikusi zenbatekoa. LETRA", "sin tocar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lista->colErrores.clear();
        // The value "valor" is stored with the record but appears in none of the expected texts.
        ASSERT_TRUE(agregar(c.codigo, "DECLARANTE", c.campo, "valor", c.complemento));
        // Set again for each row, otherwise a field written by an earlier row would pass for one
        // written by this call.
        QString campoRecibido = "sin tocar";
        EXPECT_EQ(lista->colErrores.item(1)->strMsgBox(gestor, c.idioma, campoRecibido), c.texto);
        EXPECT_EQ(campoRecibido, c.campoRecibido);
    }
    // The boxes are not cleared inside the loop, so this covers all the rows.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ErrorListTest, AMessageWhoseCatalogueEntryIsGoneIsEmptyAfterItsBoxes)
{
    ASSERT_TRUE(agregar(100, "DECLARANTE", "NIF"));
    // A manager that was never started knows no codes. strMsgBox looks the error up in the manager
    // it is given, not in the one that accepted the finding, so code 100 is not found.
    auto otro = std::make_shared<clsGestorErrores>();
    QString campo = "sin tocar";
    EXPECT_EQ(lista->colErrores.item(1)->strMsgBox(otro, "C", campo), "");
    EXPECT_EQ(boxes.titles(), (QStringList{"Propiedad Obtener Error", "strMsgBox"}));
    // On failure the argument keeps its value, so a caller can't tell a missing entry from a
    // general finding by it; the empty text is what tells them apart.
    EXPECT_EQ(campo, "sin tocar");
}

// Works without the fixture, so it needs its own recorder and folder. The list is declared after
// the folder and is therefore destroyed before it, letting go of its manager while the catalogue's
// folder still exists.
TEST(ErrorListAlone, AListMadeDirectlyRefusesEveryFindingUntilACatalogueIsAssigned)
{
    MessageBoxRecorder boxes;
    TempFolder folder;
    clsListaErrores lista;
    EXPECT_FALSE(lista.booAgregarError(100, "DECLARANTE", 0, "NIF", "", 0, 0, "", "", ""));
    // The prompt ends after "errores " because without a manager there is no table name to add;
    // with the catalogue it would end in LISTA_ERRORES.
    EXPECT_EQ(boxes.prompts(), QStringList{"No existe el error con código 100 en la tabla de errores "});

    // The same list takes the same finding once it has a started manager; nothing from the refusal
    // remains.
    lista.objGestorErrores = gestorSobre(crearCatalogo(folder));
    ASSERT_TRUE(lista.objGestorErrores->booInicializar());
    EXPECT_TRUE(lista.booAgregarError(100, "DECLARANTE", 0, "NIF", "", 0, 0, "", "", ""));
}

TEST(KeyList, KeysAndValuesAreTrimmedAndUpperCasedAndATakenOrMissingKeyIsTold)
{
    MessageBoxRecorder boxes;
    clsIdentificacion claves;
    EXPECT_TRUE(claves.booAgregarClave(" nif ", " 12345678z "));
    // " nif " and "NIF" are one key after trimming. The second value is refused and does not
    // replace the first, as the next lookup shows.
    EXPECT_FALSE(claves.booAgregarClave("NIF", "otro"));
    EXPECT_EQ(claves.strValorClave("Nif  "), "12345678Z");
    EXPECT_EQ(claves.strValorClave(" ejercicio"), "");
    // One box for the repeated key and one for the missing key, in the order of the calls; the
    // successful calls add none.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].prompt, "La clave NIF ya existe en la lista de claves");
    EXPECT_EQ(boxes.boxes()[0].title, "Agregar Clave");
    EXPECT_EQ(boxes.boxes()[1].prompt, "La clave EJERCICIO no existe en la lista de claves");
    EXPECT_EQ(boxes.boxes()[1].title, "Valor Clave");
}
