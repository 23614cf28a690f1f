// The document rules and the validation of each window: which rules run for
// which window, what the box says and which field is given back; the NIF
// and bank-account rules agree with Debian's python3-stdnum, and bank data
// count as not given only when each part is blank or zeros.
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/clsvalidaciones.h"
#include "documents/daqv06/documentos.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"

namespace daqv06 {
namespace {

// An absolute path, so the interpreter does not depend on the PATH of the run. The tests that need
// it check first that it exists.
const QString kPython = QStringLiteral("/usr/bin/python3");

// "1" or "0" per argument: whether stdnum takes it for a valid NIF/NIE or
// CIF ("nif"), or a valid bank account of the four parts joined ("ccc").
QStringList stdnum(const QString &p_strModulo, const QStringList &p_Casos)
{
    // With -c, sys.argv[0] is "-c" itself, so the kind is argv[1] and the cases start at argv[2].
    // Any kind other than "nif" is taken as an account. One line is printed per case, in the order
    // given.
    const QString script = QStringLiteral("import sys\n"
                                          "from stdnum.es import nif, cif, ccc\n"
                                          "for x in sys.argv[2:]:\n"
                                          "    ok = (nif.is_valid(x) or cif.is_valid(x)) if sys.argv[1] == 'nif' "
                                          "else ccc.is_valid(x)\n"
                                          "    print('1' if ok else '0')\n");
    // Trimmed before the split, or the last line end would add an empty entry: "1\n0\n" gives two
    // entries, not three. A run that prints nothing still gives one empty entry, which is why the
    // callers compare the sizes. Cases that begin with a minus sign are no options to Python, as
    // they come after the script.
    return qv::testing::outputOf(kPython, QStringList{QStringLiteral("-c"), script, p_strModulo} + p_Casos)
        .trimmed()
        .split(u'\n');
}

// The tests start from a document that breaks no rule and spoil chosen properties, so that a
// finding can be put down to the change made.
class ValidacionesTest : public testing::BibliotecaTest
{
protected:
    // An ASSERT cannot be used in a constructor, as it returns from the function, so a failed
    // start is only noted. The start for REC serves the other two kinds of document as well.
    ValidacionesTest() { EXPECT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C"))); }

    // A document whose every rule holds.
    static std::shared_ptr<gesodao::ObjetoMEM> completo(clsDocumento &p_Documento)
    {
        auto objeto = std::make_shared<gesodao::ObjetoMEM>();
        // A new object first gets its properties from the document class; which of them it
        // contains then decides what is filled in below.
        EXPECT_TRUE(p_Documento.booNuevo(*objeto));
        const DefinicionDocumento &def = p_Documento.definicion();
        const QString &p = def.strPrefijo;
        const QString &con = def.strPrefijoPersona;
        const QString &rep = def.strPrefijoRepresentante;
        // One list for the three kinds, with names put together from the prefixes of the
        // definition: with RECT_CON_ for the person, "NIF" becomes RECT_CON_NIF. The year goes in
        // as a number and the rest as text. The two NIFs differ on purpose, since a representative
        // with the contributor's own number breaks a rule.
        const QList<std::pair<QString, qv::Variant>> valores = {
            {p + "CONC_IMP", QStringLiteral("I.R.P.F")}, {p + "EJERCICIO", qint32(2005)},
            {p + "PERIODO", QStringLiteral("11")},       {p + "ACTO", QStringLiteral("LIQUIDACION")},
            {con + "NIF", QStringLiteral("12345678Z")},  {con + "NOM", QStringLiteral("GARCIA LOPEZ ANA")},
            {rep + "NIF", QStringLiteral("B12345674")},  {rep + "NOM", QStringLiteral("GESTORIA")},
            {rep + "VIA", QStringLiteral("CL MAYOR")},   {rep + "CPO", QStringLiteral("01001")},
            {rep + "MUN", QStringLiteral("VITORIA")},    {rep + "PRO", QStringLiteral("ALAVA")},
            {def.strAlegacion, QStringLiteral("ALEGO")},
        };
        // A property the kind does not have is skipped, so the list may hold more than one
        // document needs.
        for (const auto &[propiedad, valor] : valores)
            if (objeto->contains(propiedad))
                set(p_Documento, *objeto, propiedad, valor);
        // An appeal must have one kind of act marked. The cases below rely on this mark: a second
        // one, or taking this one away, breaks the rule.
        if (def.tipo == TipoDocumento::Recurso)
            set(p_Documento, *objeto, QStringLiteral("RECU_SANCION"), QStringLiteral("S"));
        return objeto;
    }
    static void set(clsDocumento &p_Documento, gesodao::ObjetoMEM &p_Objeto, const QString &p_strPropiedad,
                    const qv::Variant &p_Valor)
    {
        // Goes through the manager under the document's object name, as AsignarValor needs both
        // the object and the property to place a value.
        gestorObjetos().AsignarValor(p_Documento.definicion().strObjeto, p_strPropiedad, p_Valor, p_Objeto);
    }
};

TEST_F(ValidacionesTest, EachWindowRunsItsRulesAndTheFirstBrokenOneIsShown)
{
    // One row of the table: the window whose rules are asked for, what is spoiled in a complete
    // document, and what must come of it.
    struct Caso
    {
        TipoDocumento tipo;
        QString ventana;
        // Values are written as text, whatever the type of the property; the loop converts them.
        // Several changes in a row show which broken rule is reported first.
        QList<std::pair<QString, QString>> cambios;
        bool resultado;
        QString campo;   // given back; "<" when left as the caller passed it
        QString mensaje; // "GRV 1" ...; "" no box
    };
    // Short names for the table. REC is the rectification letter and REP the appeal, as in the
    // codes the managers are started with.
    const TipoDocumento REC = TipoDocumento::Rectificacion, REQ = TipoDocumento::Requerimiento,
                        REP = TipoDocumento::Recurso;
    // The letter of a NIF is the number modulo 23 looked up in a fixed row of letters: 12345678
    // leaves 14, which is Z, so 12345678A gets GRV 2. The representative's " 12345678z " is valid,
    // but trimmed and in capitals it is the contributor's number, hence GRV 6. An empty window
    // name asks for the whole document, where the appeal's rules on acts run before those on the
    // guarantee. A wrong bank account gives back the account number field, even when the entity is
    // what was changed.
    const QList<Caso> casos = {
        {REC, "F_REC_PERSONAS", {}, true, "<", ""},
        {REC, "F_REC_PERSONAS", {{"RECT_CON_NIF", " "}}, false, "RECT_CON_NIF", "GRV 1"},
        {REC, "F_REC_PERSONAS", {{"RECT_CON_NIF", "12345678A"}}, false, "RECT_CON_NIF", "GRV 2"},
        {REC, "F_REC_PERSONAS", {{"RECT_CON_NOM", ""}}, false, "RECT_CON_NOM", "GRV 1"},
        // A wrong representative NIF stops before the representative's data.
        {REC, "F_REC_PERSONAS", {{"RECT_REP_NIF", "B12345670"}, {"RECT_REP_VIA", ""}}, false, "RECT_REP_NIF", "GRV 2"},
        {REC, "F_REC_PERSONAS", {{"RECT_REP_NIF", " 12345678z "}}, false, "RECT_REP_NIF", "GRV 6"},
        {REC, "F_REC_PERSONAS", {{"RECT_REP_VIA", " "}, {"RECT_REP_MUN", ""}}, false, "RECT_REP_VIA", "GRV 1"},
        {REC, "F_REC_PERSONAS", {{"RECT_REP_NIF", ""}, {"RECT_REP_TEL", "945000000"}}, false, "RECT_REP_NIF", "GRV 1"},
        {REC,
         "F_REC_PERSONAS",
         {{"RECT_REP_NIF", ""},
          {"RECT_REP_NOM", ""},
          {"RECT_REP_VIA", ""},
          {"RECT_REP_CPO", "00000"},
          {"RECT_REP_MUN", ""},
          {"RECT_REP_PRO", ""}},
         true,
         "<",
         ""},
        // The header tests its own fields only; the case of the name matters.
        {REC, "F_CAB_REC", {{"RECT_CON_NIF", ""}}, true, "<", ""},
        {REC, "F_CAB_REC", {{"RECT_EJERCICIO", "0"}}, false, "RECT_EJERCICIO", "GRV 1"},
        {REC, "f_rec_personas", {{"RECT_CON_NIF", "12345678A"}}, true, "<", ""},
        {REC, "f_rec_personas", {{"RECT_CON_NOM", ""}}, false, "RECT_CON_NOM", "GRV 1"},
        {REC, "", {{"RECT_CON_NIF", "12345678A"}}, true, "<", ""},
        {REC, "", {{"RECT_PERIODO", ""}}, false, "RECT_PERIODO", "GRV 1"},
        {REQ, "F_REQ_PERSONAS", {{"CONT_CON_NIF", ""}}, false, "CONT_CON_NIF", "GRV 1"},
        {REQ, "F_CAB_REQ", {{"CONT_CONC_IMP", ""}}, false, "CONT_CONC_IMP", "GRV 1"},
        {REP, "F_RECU_PERSONAS", {{"RECU_REC_CODENT", "ABCD"}}, false, "RECU_REC_NUMCTA", "GRV 3"},
        {REP, "F_RECU_PERSONAS", {{"RECU_REC_CODENT", "0"}, {"RECU_REC_DIGCON", "00"}}, true, "<", ""},
        {REP, "F_IDENTIFICACION", {{"RECU_EMBARGOS", "S"}}, false, "<", "GRV 4"},
        {REP, "F_IDENTIFICACION", {{"RECU_SANCION", "N"}}, false, "<", "GRV 4"},
        {REP, "F_IDENTIFICACION", {{"RECU_SANCION", "N"}, {"RECU_OTROS", "X"}}, true, "<", ""},
        {REP, "F_IDENTIFICACION", {{"RECU_CONC_IMP", ""}}, false, "RECU_CONC_IMP", "GRV 1"},
        {REP, "F_SOL_SUSPENSION", {{"RECU_EMBARGOS", "S"}}, true, "<", ""},
        {REP, "F_SOL_SUSPENSION", {{"RECU_AVAL", "S"}}, false, "RECU_IMP_GARAN", "GRV 5"},
        {REP, "F_SOL_SUSPENSION", {{"RECU_SEGURO", "X"}, {"RECU_IMP_GARAN", "-5"}}, true, "<", ""},
        {REP, "", {{"RECU_AVAL", "S"}, {"RECU_EMBARGOS", "S"}}, false, "<", "GRV 4"},
        {REP, "", {{"RECU_AVAL", "S"}}, false, "RECU_IMP_GARAN", "GRV 5"},
    };
    for (const Caso &c : casos) {
        std::unique_ptr<clsDocumento> documento;
        if (c.tipo == REC)
            documento = std::make_unique<clsRectificacion>();
        else if (c.tipo == REQ)
            documento = std::make_unique<clsRequerimiento>();
        else
            documento = std::make_unique<clsRecurso>();
        // Built anew for each row, so no change is carried over to the next.
        auto objeto = completo(*documento);
        for (const auto &[propiedad, valor] : c.cambios) {
            // The type comes from the manager, not from the table. For an LNG property the text
            // "0" becomes the number 0, which is how an unset year looks; a CUR one becomes a
            // currency value and the rest stays text.
            const QString tipo = gestorObjetos().strTipoMemoria(documento->definicion().strObjeto, propiedad);
            qv::Variant v = valor;
            if (tipo == u"LNG")
                v = qint32(valor.toInt());
            else if (tipo == u"CUR")
                v = qv::Currency::fromDouble(valor.toDouble());
            set(*documento, *objeto, propiedad, v);
        }
        // Cleared after the document is built, so only the validation's own boxes are counted.
        boxes.clear();
        // No property has this name, so finding it afterwards proves that the validation left the
        // field alone.
        QString campo = QStringLiteral("<");
        // The rows have no names of their own; the document code, the window and the first change
        // tell them apart in a failure.
        const std::string que = (documento->definicion().strCodigo + u' ' + c.ventana).toStdString() + " " +
                                std::to_string(c.cambios.size()) + " changes, first " +
                                (c.cambios.isEmpty() ? std::string() : c.cambios[0].first.toStdString());
        EXPECT_EQ(documento->booValidar(*objeto, QStringLiteral("C"), campo, c.ventana), c.resultado) << que;
        EXPECT_EQ(campo, c.campo) << que;
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0) << que;
            continue;
        }
        // An ASSERT, because last() below needs a box to read. It also proves that the first
        // broken rule ends the matter: a document with two faults shows one box.
        ASSERT_EQ(boxes.count(), 1) << que;
        const QStringList partes = c.mensaje.split(u' ');
        // "GRV 1" is split into the type and the number of the message. Only the beginning is
        // compared, as the description of the property follows the message when there is one.
        EXPECT_TRUE(boxes.last().prompt.startsWith(strMensaje(partes[0], partes[1].toInt(), QStringLiteral("C"))))
            << que << ": " << boxes.last().prompt.toStdString();
        EXPECT_EQ(boxes.last().title, documento->definicion().strTituloCas) << que;
    }
}

TEST_F(ValidacionesTest, AWholeDocumentWithoutTextsAsksWhetherToGoOn)
{
    clsRecurso recurso;
    auto objeto = completo(recurso);
    set(recurso, *objeto, QStringLiteral("RECU_ALEGACION"), QStringLiteral("  "));
    // Both answers are tried on the same object, which the question must not change.
    for (const qv::MsgBoxResult respuesta : {qv::vbYes, qv::vbNo}) {
        boxes.clear();
        // The answer has to be laid down before the call, since the box is asked from within it.
        boxes.script({respuesta});
        QString campo = QStringLiteral("antes");
        // Without a window name the whole document is validated, and only then does the question
        // come up. The answer becomes the result.
        EXPECT_EQ(recurso.booValidar(*objeto, QStringLiteral("E"), campo, QString()), respuesta == qv::vbYes);
        // The question concerns no single field, so the caller's value stays as it was.
        EXPECT_EQ(campo, QStringLiteral("antes"));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Berraztertzeko errekurtsoa"));
        EXPECT_EQ(boxes.last().prompt, strMensaje(QStringLiteral("AVI"), 1, QStringLiteral("E")));
        EXPECT_EQ(boxes.last().buttons(), qv::vbYesNo);
    }
    // Only the documentation written: nobody is asked; a window asks nothing.
    set(recurso, *objeto, QStringLiteral("RECU_DOC"), QStringLiteral("ADJUNTO"));
    boxes.clear();
    QString campo;
    EXPECT_TRUE(recurso.booValidar(*objeto, QStringLiteral("C"), campo, QString()));
    set(recurso, *objeto, QStringLiteral("RECU_DOC"), QString());
    // Here both texts are blank again, as before the question, but a window is named. The count
    // below covers this call and the one before it.
    EXPECT_TRUE(recurso.booValidar(*objeto, QStringLiteral("C"), campo, QStringLiteral("F_RECU_PERSONAS")));
    EXPECT_EQ(boxes.count(), 0);

    // The error display: a finding without a property shows the bare
    // message and gives an empty field; with one, its description follows.
    colErroresValidacion errores;
    // A finding put together by hand, with the keys the display reads: number, object, two
    // properties and type. Both properties are empty at first.
    colErrorValidacion sinCampo;
    sinCampo.add(qv::Variant(qint32(4)), QStringLiteral("COD"));
    sinCampo.add(qv::Variant(QStringLiteral("RECURSO")), QStringLiteral("OBJ"));
    sinCampo.add(qv::Variant(QString()), QStringLiteral("CMP1"));
    sinCampo.add(qv::Variant(QString()), QStringLiteral("CMP2"));
    sinCampo.add(qv::Variant(QStringLiteral("GRV")), QStringLiteral("TIP"));
    errores.add(sinCampo);
    // Not empty beforehand, so the check below shows that the field is overwritten and not merely
    // left alone.
    campo = QStringLiteral("x");
    bool respuesta = false;
    MostrarError(errores, QStringLiteral("RECURSO"), QStringLiteral("C"), QStringLiteral("T"), campo, false, respuesta);
    EXPECT_EQ(campo, QString());
    EXPECT_EQ(boxes.last().prompt, strMensaje(QStringLiteral("GRV"), 4, QStringLiteral("C")));
    // The collection counts from 1 and gives the entry itself, so the assignment changes the
    // stored finding and the next display sees it.
    errores.item(1).item(QStringLiteral("CMP1")) = qv::Variant(QStringLiteral("RECU_IMP_GARAN"));
    MostrarError(errores, QStringLiteral("RECURSO"), QStringLiteral("E"), QStringLiteral("T"), campo, false, respuesta);
    EXPECT_EQ(campo, QStringLiteral("RECU_IMP_GARAN"));
    // The description comes after a colon and a new line, in the language asked for, like the
    // message.
    EXPECT_EQ(boxes.last().prompt,
              strMensaje(QStringLiteral("GRV"), 4, QStringLiteral("E")) + QStringLiteral(":\nBermatutako zenbatekoa"));
}

TEST_F(ValidacionesTest, NifsAgreeWithStdnum)
{
    ASSERT_TRUE(QFileInfo::exists(kPython)) << "python3 is installed by scripts/install-deps";
    // Both of the contributor (always tested) and the representative (when
    // given); ours neither trims to nothing nor completes with zeros.
    const QStringList casos = {"12345678Z", "12345678A", " 12345678z ", "1234567Z",  "X1234567L",
                               "X1234567A", "B12345674", "B12345670",   "P1234567D", "P1234567E",
                               "A58818501", "ZZZ",       "123456789Z",  "00000000T"};
    // The letter or digit at the end decides most cases. X1234567L counts as 01234567, which
    // leaves 19 modulo 23, the letter L. For B12345674 the digits in odd places are doubled and
    // their digits added, 2+6+1+5, and 2+4+6 added to that: 26, and 4 is missing to the next ten.
    const QStringList esperados = stdnum(QStringLiteral("nif"), casos);
    // Fewer answers than cases would mean that the script failed, and the loop would read past the
    // end.
    ASSERT_EQ(esperados.size(), casos.size()) << esperados.join(u' ').toStdString();
    clsRectificacion carta;
    clsValidaciones reglas;
    for (qsizetype i = 0; i < casos.size(); ++i)
        for (const bool booContribuyente : {true, false}) {
            // The other person's NIF stays valid, so the result depends on the number under test.
            // For the representative, 12345678Z repeats the contributor's number and still passes:
            // that check is not part of this rule.
            auto objeto = completo(carta);
            set(carta, *objeto, booContribuyente ? QStringLiteral("RECT_CON_NIF") : QStringLiteral("RECT_REP_NIF"),
                casos[i]);
            colErroresValidacion errores;
            QString campo;
            EXPECT_EQ(
                reglas.booNIF_Correcto(QStringLiteral("RECTIFICACION"), campo, *objeto, errores, booContribuyente),
                esperados[i] == u"1")
                << casos[i].toStdString() << (booContribuyente ? " contributor" : " representative");
            // The finding list is new in each turn, so a rejected number must have added exactly
            // one entry and an accepted one none.
            EXPECT_EQ(errores.count(), esperados[i] == u"1" ? 0 : 1);
        }
    // Blank: the contributor's fails, the representative's passes.
    auto objeto = completo(carta);
    set(carta, *objeto, QStringLiteral("RECT_CON_NIF"), QString());
    set(carta, *objeto, QStringLiteral("RECT_REP_NIF"), QStringLiteral("  "));
    colErroresValidacion errores;
    QString campo;
    EXPECT_FALSE(reglas.booNIF_Correcto(QStringLiteral("RECTIFICACION"), campo, *objeto, errores, true));
    EXPECT_TRUE(reglas.booNIF_Correcto(QStringLiteral("RECTIFICACION"), campo, *objeto, errores, false));
    // Both calls share one list, so the single entry is that of the contributor.
    EXPECT_EQ(errores.count(), 1);
    EXPECT_EQ(errores.item(1).item(QStringLiteral("CMP2")).toString(), QString());
    // The rule only collects findings. Showing them is left to its caller, which is why no box
    // appears even for a rejected number.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ValidacionesTest, BankDataAreAbsentOnlyWhenEachPartIsBlankOrZerosAndElseAgreeWithStdnum)
{
    ASSERT_TRUE(QFileInfo::exists(kPython)) << "python3 is installed by scripts/install-deps";
    struct Caso
    {
        // In the order in which the four are joined into one account number, and that of the
        // properties they are stored in below.
        QStringList partes; // entity, branch, control digits, account
        bool ausente;
    };
    // In 2100 0418 45 0200051332 the first control digit comes from entity and branch: their
    // weighted sum is 95, which leaves 7 modulo 11, and 11 minus 7 is 4. The account number sums
    // to 105, which leaves 6 and gives 5. So 45 is right and 46 is wrong. One row has an account
    // number a digit short, another the letter O for a zero.
    const QList<Caso> casos = {
        {{"", "", "", ""}, true},
        {{"0000", "0000", "00", "0000000000"}, true},
        {{" 0", "", "000", " "}, true},
        {{"2100", "0418", "45", "0200051332"}, false},
        {{"2100", "0418", "46", "0200051332"}, false},
        {{" 2100 ", "0418", "45", "0200051332"}, false},
        {{"ABCD", "", "", ""}, false}, // reads as 0, but is given
        {{"-1", "1", "", ""}, false},  // the numbers add up to 0
        {{"+0", "", "", ""}, false},
        {{"2100", "0418", "45", "020005133"}, false},
        {{"21O0", "0418", "45", "0200051332"}, false},
    };
    QStringList cuentas;
    // stdnum gets the four parts as one text without spaces. " 2100 " therefore gives the same
    // account as "2100", and the rule is expected to accept both.
    for (const Caso &c : casos)
        cuentas << QString(c.partes.join(QString())).remove(u' ');
    const QStringList validas = stdnum(QStringLiteral("ccc"), cuentas);
    ASSERT_EQ(validas.size(), casos.size()) << validas.join(u' ').toStdString();

    clsRecurso recurso;
    clsValidaciones reglas;
    for (qsizetype i = 0; i < casos.size(); ++i) {
        const Caso &c = casos[i];
        // The test for absent data is checked by itself first, so a failure can be told from one
        // in the rule that comes after.
        EXPECT_EQ(booSinDatosBancarios(c.partes[0], c.partes[1], c.partes[2], c.partes[3]), c.ausente)
            << c.partes.join(u'|').toStdString();
        auto objeto = completo(recurso);
        const QStringList propiedades = {"RECU_REC_CODENT", "RECU_REC_CODSUC", "RECU_REC_DIGCON", "RECU_REC_NUMCTA"};
        for (int p = 0; p < 4; ++p)
            set(recurso, *objeto, propiedades[p], c.partes[p]);
        colErroresValidacion errores;
        QString campo;
        // Bank data are optional: when absent they pass whatever stdnum says of the joined text.
        // Once something is given, stdnum decides.
        const bool esperado = c.ausente || validas[i] == u"1";
        EXPECT_EQ(reglas.booDatosBancarios_Correctos(QStringLiteral("RECURSO"), campo, *objeto, errores), esperado)
            << c.partes.join(u'|').toStdString();
        // The account number field is given back whichever part is wrong, since the check digits
        // tie the four together.
        EXPECT_EQ(campo, esperado ? QString() : QStringLiteral("RECU_REC_NUMCTA"));
        if (!esperado) {
            // An ASSERT, as reading the first entry of an empty list would make no sense.
            ASSERT_EQ(errores.count(), 1);
            EXPECT_EQ(errores.item(1).item(QStringLiteral("COD")).toString(), QStringLiteral("3"));
            EXPECT_EQ(errores.item(1).item(QStringLiteral("TIP")).toString(), QStringLiteral("GRV"));
        }
    }
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
} // namespace daqv06
