// The steps of a return and of a run taken one by one over the shipped
// reference data base: the stamp, the box value's decimal point, the load of
// a box the record checks would not have let through, the computed values,
// the rules the data file cannot reach, the barcode record at its longest,
// and the most returns a run takes.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

#include <sys/resource.h>
#include <unistd.h>

#include "data/gesodao/clsgestorobjetos.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/store/database.h"
#include "printmodule/gesdllext/clspdf.h"
#include "printmodule/gesximg/clsgestor_xml.h"
#include "printmodule/qvm84706/carpetaejecucion.h"
#include "printmodule/qvm84706/clsdeclaracion847.h"
#include "printmodule/qvm84706/clsmain.h"
#include "printmodule/qvm84706/clsmi847.h"
#include "printmodule/qvm84706/clsreferencia.h"
#include "printmodule/qvm84706/funcionesbasicas.h"
#include "printmodule/qvm84706/tests/ejecucion.h"
#include "records/gesficdao/clsformato.h"
#include "services/gesprog/clsgestorprogreso.h"

namespace {

using namespace qvm84706_tests;
using qvm84706::clsMI847;

TEST(Sello, HasItsPrefixSixCodedCharactersAndRandomOnesToItsLength)
{
    qvm84706::clsReferencia r;
    // The clock and the random draw are replaceable functions; fixing both makes the first ten
    // characters, the prefix's four and the six coded ones, repeatable.
    r.ahora = [] { return QDateTime(QDate(2006, 12, 1), QTime(12, 34, 10)); };
    // Odd draws give letters, even ones digits.
    for (const auto &[aleatorio, esperado] :
         {std::pair{0.1, QStringLiteral("KWE KMBMME")}, std::pair{0.0, QStringLiteral("KWE 978753")}}) {
        // The draw is copied into the function because r keeps it beyond the loop variable's life.
        // For the same moment 0.1 gives KMBMME and 0.0 gives 978753.
        r.aleatorio = [a = aleatorio] { return a; };
        EXPECT_EQ(r.strValor().left(10), esperado);
    }
    r.aleatorio = [] { return 0.5; };
    EXPECT_EQ(r.strValor().size(), 13);
    // Ten characters are fixed, so a length of 10 or less has no room for a random one and the
    // usual 13 stays. The first length taken is 11.
    for (const auto &[longitud, esperada] :
         {std::pair{10, 13}, std::pair{0, 13}, std::pair{-3, 13}, std::pair{11, 11}, std::pair{20, 20}}) {
        qvm84706::clsReferencia s;
        s.intLongitud(qint16(longitud));
        EXPECT_EQ(s.strValor().size(), esperada) << longitud;
    }
    // The prefix always fills four characters: a short one gets blanks and a long one is cut.
    qvm84706::clsReferencia p;
    p.strPrefijo(QStringLiteral("AB"));
    EXPECT_TRUE(p.strValor().startsWith(QStringLiteral("AB  ")));
    p.strPrefijo(QStringLiteral("ABCDEF"));
    EXPECT_TRUE(p.strValor().startsWith(QStringLiteral("ABCD")));
    // An empty prefix is ignored and the former ABCD stays, which is why the same object has to be
    // used again.
    p.strPrefijo(QString());
    EXPECT_TRUE(p.strValor().startsWith(QStringLiteral("ABCD")));
    // Every character is one of the coded set.
    static const QRegularExpression forma(QStringLiteral("^KWE [A-V0-9]{9}$"));
    // Runs with the real clock and real draws, so it checks the form and not the value. Four
    // characters of prefix and nine coded ones make the usual 13.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(forma.match(qvm84706::clsReferencia().strValor()).hasMatch());
}

// The cents of an amount are its last two characters; a shorter amount is
// the hundredths it holds.
TEST(ValorFIC, AnAmountGetsItsPointBeforeItsCents)
{
    // The type is compared without regard to case or blanks around it. A sign stays in front while
    // zeros fill up to three digits, so "-7" becomes "-0.07", and an empty amount is "0.00".
    // Values of other types pass unchanged.
    for (const auto &[tipo, valor, esperado] :
         {std::tuple{"P00IM", "0000000001234567", "00000000012345.67"},
          std::tuple{"p00im ", "+000000000000975", "+0000000000009.75"}, std::tuple{"P00IM", "5", "0.05"},
          std::tuple{"P00IM", "12", "0.12"}, std::tuple{"P00IM", "-7", "-0.07"}, std::tuple{"P00IM", "", "0.00"},
          std::tuple{"P00P2", "012.50", "012.50"}, std::tuple{"P00FE", "5", "5"}})
        EXPECT_EQ(clsMI847::strConvertirValorFIC(QLatin1String(tipo), QLatin1String(valor)), QLatin1String(esperado))
            << tipo << " " << valor;
}

// The managers of a run, loaded from the shipped reference data base and a
// parameters file, for the steps of one return.
class Pasos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The writer and the work folder must be ready before the managers are loaded and the
        // steps use them.
        ASSERT_TRUE(escritor.booIniciado());
        QString strError;
        ASSERT_TRUE(carpeta.booPreparar(strError));
        cargar({});
    }
    // Loads all the managers from the reference tables. It is called again when a test has changed
    // those tables, since the managers work from what they loaded. A failed ASSERT leaves this
    // function alone, and the caller goes on.
    void cargar(const QMap<QString, QString> &p_Extra)
    {
        QMap<QString, QString> v = {{"FICHERODATOS", folder.file("KWEDAT.TMP")},
                                    {"FICHEROERRORES", folder.file("KWEERR.TMP")},
                                    {"IDIOMA", "C"},
                                    {"COPIASINTERESADO", "1"},
                                    {"COPIASADMINISTRACION", "1"},
                                    {"IMPRESORA", "PDF"}};
        // The extra values go in last, so they replace a default of the same name.
        for (auto it = p_Extra.begin(); it != p_Extra.end(); ++it)
            v[it.key()] = it.value();
        bool booAceptado = true;
        // The definitions of the parameters are loaded before the file that gives their values.
        ASSERT_TRUE(parametrosGestor.booCargarConfiguracion(entorno.Dtb, QStringLiteral("MI_PARAMETROS")));
        ASSERT_TRUE(
            parametrosGestor.booCargar_FicParametros(parametros(folder.file("KWEPAR.TMP"), v), booAceptado, false));
        ASSERT_TRUE(objetos.booCargarGestorObjetos(entorno.Dtb, QStringLiteral("MI_OBJETOS")));
        ASSERT_TRUE(entrada.booFormatos_Cargar(entorno.Dtb, QStringLiteral("MI_FORMATO_ENTRADA")));
        ASSERT_TRUE(pdf.booFormatos_Cargar(entorno.Dtb, QStringLiteral("MI_FORMATO_PDF")));
        ASSERT_TRUE(mensajes.booCargarMensajes(entorno.Dtb, QStringLiteral("MI_MENSAJES")));
        ASSERT_TRUE(errores.booInicializar(entorno.Dtb, QStringLiteral("MI_FORMATO_LOG")));
    }
    // Gives a new pipeline tied to the fixture's managers by plain pointers, so it must not
    // outlive the fixture. What one step leaves for the next travels in the objects passed to it,
    // which lets a test use a different pipeline for each step. The barcode images are the
    // exception, as they go when their pipeline does.
    std::unique_ptr<clsMI847> pipeline()
    {
        auto p = std::make_unique<clsMI847>(entorno);
        p->clsGestorObjetos = &objetos;
        p->clsProcesadorFicheros = &entrada;
        p->clsProcesadorPDF = &pdf;
        p->clsGestorParametros = &parametrosGestor;
        p->clsGestorErrores = &errores;
        p->clsGestorMensajes = &mensajes;
        p->clsGestorProgreso = &progreso;
        p->intNumeroDeclaracionProceso = 1;
        return p;
    }
    // The same ties for the return's model, which takes neither the file processors nor the
    // progress manager.
    qvm84706::clsDeclaracion847 modelo()
    {
        qvm84706::clsDeclaracion847 m;
        m.clsGestorErrores = &errores;
        m.clsGestorObjetos = &objetos;
        m.clsGestorMensajes = &mensajes;
        m.clsGestorParametros = &parametrosGestor;
        m.intNumeroDeclaracionProceso = 1;
        return m;
    }
    // The lines of a return the main program wrote, folded as the reading
    // folds every line.
    qvm84706::ListaRegistros escrita(colObjetosMEM p_Datos)
    {
        const QString fichero = folder.file("UNA.TMP");
        QFile::remove(fichero);
        escritor.escribir(p_Datos, fichero);
        qvm84706::ListaRegistros lineas;
        for (QByteArray l : qv::testing::readFile(fichero).split('\n')) {
            // Just the line ending is taken off; blanks at the end stay, since they are part of a
            // record's fixed length.
            while (l.endsWith('\r'))
                l.chop(1);
            QString linea = qv::codec::fromAnsi(l);
            // The folding comes after the change from ANSI to text, and keeps the length, so the
            // fields stay at their offsets.
            qvm84706::booConvertir_Cadena_HOST_Estricta(linea);
            if (!linea.isEmpty())
                lineas.add(linea);
        }
        return lineas;
    }
    // The objects of a return the main program wrote, loaded.
    colObjetosMEM cargada(colObjetosMEM p_Datos)
    {
        // The objects are first created with their starting values and then filled from the lines.
        // The results of both steps are not checked here: what the load finds goes to lista, where
        // a test can look with codigos.
        qvm84706::ListaRegistros lineas = escrita(std::move(p_Datos));
        colObjetosMEM valores;
        modelo().booNuevo(objetos, valores);
        pipeline()->booCargarDeclaracion(lineas, valores, lista, QStringLiteral("REF0000001"));
        return valores;
    }
    template <class T> T leer(colObjetosMEM &p_Valores, const char *p_strObjeto, const char *p_strPropiedad)
    {
        // The value starts as zero, false or an empty text, so nothing undefined is compared. The
        // object's name is used twice, for its definition and for its values in the return.
        T valor{};
        objetos.RecuperarValor(QLatin1String(p_strObjeto), QLatin1String(p_strPropiedad), valor,
                               *p_Valores.item(QLatin1String(p_strObjeto)));
        return valor;
    }
    // Changes an object already loaded. This differs from the writer's function of the same name,
    // which acts before the file is written, and so it reaches properties the data file does not
    // carry.
    void poner(colObjetosMEM &p_Valores, const char *p_strObjeto, const char *p_strPropiedad, const qv::Variant &v)
    {
        objetos.AsignarValor(QLatin1String(p_strObjeto), QLatin1String(p_strPropiedad), v,
                             *p_Valores.item(QLatin1String(p_strObjeto)));
    }
    // Gives the entries in the order they were added, in the "code type" form the tables expect.
    QStringList codigos() const
    {
        QStringList out;
        for (const qv::Variant &v : lista)
            out << v.asCollection().item(QStringLiteral("CODIGO")).toString() + u' ' +
                       v.asCollection().item(QStringLiteral("TIPO")).toString();
        return out;
    }

    qv::testing::MessageBoxRecorder cajas;
    // The order of these members matters: the folder's path goes to the application and the
    // writer, and the environment is made from the application.
    qv::testing::TempFolder folder;
    Aplicacion app{folder.path()};
    Escritor escritor{folder.path()};
    qvm84706::CarpetaEjecucion carpeta;
    qvm84706::Entorno entorno = entornoDe(app);
    gesmidao::clsGestorParametros parametrosGestor;
    gesodao::clsgestorObjetos objetos;
    // One class serves both: the first is loaded with the layouts of the data file, the second
    // with those of the barcode record.
    gesficdao::clsProcesadorFicheros entrada, pdf;
    gesmidao::clsGestorMensajes mensajes;
    gesmidao::ClsGestorErrores errores;
    gesprog::clsGestorProgreso progreso;
    // Steps add to this list and do not empty it, so a test with several cases has to clear it
    // between them.
    gesmidao::ListaErrores lista;
};

// A box the record checks would not let through: a value shorter than its
// type's warns, a short amount is its hundredths.
TEST_F(Pasos, ABoxValueOfAnotherLengthWarnsAndAShortAmountIsItsHundredths)
{
    colObjetosMEM valores;
    modelo().booNuevo(objetos, valores);
    qvm84706::ListaRegistros lineas;
    // The value "+5" has two characters where the type wants 16.
    lineas.add(QStringLiteral("P00IM001+5"));
    EXPECT_TRUE(pipeline()->booCargarDeclaracion(lineas, valores, lista, QStringLiteral("REF0000001")));
    // The load takes out of the list the lines it has used.
    EXPECT_TRUE(lineas.isEmpty());
    EXPECT_EQ(codigos(), QStringList{"166 AVI"});
    EXPECT_EQ(lista.item(1).asCollection().item(QStringLiteral("DESCRIPCION")).toString(),
              QStringLiteral("Longitud incorrecta del valor de la casilla 001 (P00IM-16)"));
    // The "+5" is read as 0.05. A Currency counts ten-thousandths, so that is 500 ticks.
    EXPECT_EQ(leer<Currency>(valores, "DEC847", "GP1_RENDIMIENTO"), Currency::fromTicks(500));
}

// The values the data file does not carry, worked out for each kind of run.
TEST_F(Pasos, TheComputedValuesOfAPrintingAndOfAFilingRun)
{
    colObjetosMEM d = escritor.declaracion();
    // The account is given in short parts on purpose: the padding to 0049 and 0001 is one of the
    // things checked below.
    escritor.cuenta(d, QStringLiteral("49"), QStringLiteral("1"), QStringLiteral("12345"));
    {
        colObjetosMEM v = cargada(d);
        // These three are set after the load and before the calculation that reads them.
        poner(v, "DECLARANTE", "EPIGRAFE", qint32(1234));
        poner(v, "OTROS", "APLAZAM", true);
        poner(v, "OTROS", "DEUDA", true);
        // The second argument tells a filing run from a printing one.
        ASSERT_TRUE(pipeline()->booObtenerValoresCalculados(v, false, true));
        EXPECT_EQ(leer<QString>(v, "OTROS", "VERSION"), qvm84706::strObtenerVersion(parametrosGestor, "2006"));
        EXPECT_EQ(leer<QString>(v, "OTROS", "EJER_PREIMP"), "06");
        EXPECT_EQ(leer<QString>(v, "OTROS", "PDF_TIPO_ENTRADA"), "F");
        EXPECT_EQ(leer<QString>(v, "OTROS", "PDF_TIPO_OPERACION"), "3");
        EXPECT_EQ(leer<QString>(v, "OTROS", "PDF_ORIGEN_PDF"), "1");
        EXPECT_EQ(leer<QString>(v, "OTROS", "PDF_ORIGEN_GRAB"), "1");
        EXPECT_EQ(leer<QString>(v, "OTROS", "PDF_EJERCICIO_GB"), "07");
        // The activity 1234 is split into its first digit, 1, and the rest, 234, and is also kept
        // whole.
        EXPECT_EQ(leer<QString>(v, "OTROS", "AP_EPI_CLAVE"), "1");
        EXPECT_EQ(leer<QString>(v, "OTROS", "AP_EPI_RESTO"), "234");
        EXPECT_EQ(leer<QString>(v, "OTROS", "AP_EPI_TODO"), "1234");
        EXPECT_EQ(leer<qint32>(v, "OTROS", "TELEFONO_PDF"), 943123456);
        EXPECT_EQ(leer<QString>(v, "DEC847", "IMP_FECHA"), "20 JULIO 2007");
        EXPECT_EQ(leer<QString>(v, "OTROS", "IMP_LIT_PERIODO"), "SEGUNDO TRIMESTRE");
        // With both the deferral and the debt marked, the text printed is message 205.
        EXPECT_EQ(leer<QString>(v, "OTROS", "IMP_LIT_APLA_DEUDA"), mensajes.strMensaje("205", "MEN", "C"));
        EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_ORIGEN"), "TAZ84707");
        // A printing run clears the account and writes nothing of filing.
        EXPECT_EQ(leer<QString>(v, "DECLARANTE", "ENTIDAD"), QString());
        // The cleared account still takes its full width: eight zeros for bank and branch, two
        // blanks for the check digits and ten zeros for the number.
        EXPECT_EQ(leer<QString>(v, "OTROS", "CUENTA_COMPLETA"), "00000000  0000000000");
        EXPECT_EQ(leer<QString>(v, "OTROS", "DOMIC_PDF"), "0");
        EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_RESULTADO"), QString());
        EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_FORMA_PAGO"), QString());
        EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_SELLOHOJA"), QString());
    }
    {
        // The return is loaded afresh, because the printing run has cleared the account in the
        // objects used above.
        colObjetosMEM v = cargada(d);
        ASSERT_TRUE(pipeline()->booObtenerValoresCalculados(v, true, false));
        // The entry type is F when printing, R when filing with something to pay and, further
        // down, D when filing with nothing to pay.
        EXPECT_EQ(leer<QString>(v, "OTROS", "PDF_TIPO_ENTRADA"), "R");
        EXPECT_EQ(leer<QString>(v, "OTROS", "PDF_CAJA"), "INTERNET");
        EXPECT_EQ(leer<QString>(v, "DECLARANTE", "ENTIDAD"), "0049");
        // The page foot carries the bank and branch padded to four digits, while the form of
        // payment below keeps them as 49 and 1.
        EXPECT_EQ(leer<QString>(v, "OTROS", "PIE_PAG").left(10), "0049-0001-");
        EXPECT_EQ(leer<QString>(v, "OTROS", "DOMIC_PDF"), "1");
        EXPECT_EQ(leer<qint32>(v, "OTROS", "XML_FP_XML"), 2);
        EXPECT_EQ(leer<qint32>(v, "OTROS", "XML_RDO_XML"), 3);
        EXPECT_TRUE(leer<QString>(v, "XMLIMP", "XML_FORMA_PAGO").startsWith(QStringLiteral("49-1-")));
        EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_TIPO_RESULTADO"), "I");
        EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_IDIOMA"), "B");
        // A filing run copies the return's own stamp and total into the filing values; the
        // printing run above left both empty.
        EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_SELLOHOJA"), leer<QString>(v, "DEC847", "SELLO"));
        EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_RESULTADO"), leer<QString>(v, "OTROS", "XML_IMP_TOT"));
    }
    // Nothing to pay in a filing run: the payment letter is left out and the
    // variable's placeholder stays.
    colObjetosMEM cero = escritor.declaracion();
    for (const char *p : {"GP1_RENDIMIENTO", "GP4_RENDIMIENTO", "GP5_RENDIMIENTO", "GP10_RECARGO"})
        escritor.poner(cero, "DEC847", p, Currency());
    // The derived amounts have to follow the zeros before the return is written, so that the total
    // it carries is zero.
    escritor.calcular(cero);
    colObjetosMEM v = cargada(cero);
    // Values at the edge, set on the loaded objects: an annual period prints sixteen hyphens and
    // has the code 0, an unknown language falls back to C, and a telephone of zeros prints as
    // nothing.
    poner(v, "DEC847", "PERIODO", QStringLiteral("0A"));
    poner(v, "DEC847", "IDIOMA", QStringLiteral("e"));
    poner(v, "DECLARANTE", "TELEFONO", QStringLiteral("000000000"));
    ASSERT_TRUE(pipeline()->booObtenerValoresCalculados(v, true, false));
    EXPECT_EQ(leer<QString>(v, "OTROS", "PDF_TIPO_ENTRADA"), "D");
    EXPECT_EQ(leer<qint32>(v, "OTROS", "XML_RDO_XML"), 2);
    // The two codes change places against the return with something to pay, which had 2 for the
    // form of payment and 3 for the result.
    EXPECT_EQ(leer<qint32>(v, "OTROS", "XML_FP_XML"), 3);
    EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_FORMA_PAGO"), "($0001$FORMA_PAGO$)");
    EXPECT_EQ(leer<QString>(v, "OTROS", "IMP_LIT_PERIODO"), QString(16, u'-'));
    EXPECT_EQ(leer<QString>(v, "XMLIMP", "XML_COD_PERIODO"), "0");
    EXPECT_EQ(leer<QString>(v, "DEC847", "IDIOMA"), "C");
    EXPECT_EQ(leer<QString>(v, "OTROS", "IMP_TELEFONO"), QString());
    EXPECT_EQ(leer<QString>(v, "OTROS", "AP_EPI_RESTO_XML"), "0");
    // Covers the whole test, as the recorder holds the boxes shown since the fixture was built.
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.prompts().join(u'\n').toStdString();
}

// What the data file never carries still has its rules.
TEST_F(Pasos, TheRulesOnWhatTheDataFileDoesNotCarry)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(colObjetosMEM &)> cambio;
        QStringList esperado;
    };
    // The two activities show one value refused and one accepted. Two wrong years give 121 twice,
    // so the rule reports each of them and does not stop at the first.
    const Caso casos[] = {
        {"activity 4321", [&](colObjetosMEM &v) { poner(v, "DECLARANTE", "EPIGRAFE", qint32(4321)); }, {"154 GRV"}},
        {"activity 1234", [&](colObjetosMEM &v) { poner(v, "DECLARANTE", "EPIGRAFE", qint32(1234)); }, {}},
        {"both years a year off",
         [&](colObjetosMEM &v) {
             poner(v, "DEC847", "GP1_ANIO", qint32(2006));
             poner(v, "DEC847", "GP3_ANIO", qint32(2006));
         },
         {"121 GRV", "121 GRV"}},
        {"box 25 of a negative sum needs a box 28 of zero",
         [&](colObjetosMEM &v) { poner(v, "DEC847", "GP10_TOTAL", Currency::fromUnits(1)); },
         {"120 GRV"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The load and the rules write to the same list, so it has to be empty before both.
        lista.clear();
        colObjetosMEM v = cargada(escritor.declaracion());
        // The return must load without findings first; what is found after the change can then
        // come from nothing else.
        ASSERT_EQ(codigos(), QStringList{});
        c.cambio(v);
        // The rules are called directly on the changed objects, without going through a file that
        // could not hold these values.
        modelo().booValidar(objetos, v, lista);
        EXPECT_EQ(codigos(), c.esperado);
    }
}

// The limits of the tolerance of a percentage's amount.
TEST(Importes, APercentagesAmountMayBeACentOff)
{
    using M = qvm84706::clsDeclaracion847;
    // In ten-thousandths, 499900 is 49.99 and 500100 is 50.01, both a cent from 50 and inside. The
    // 49.98 of the third check is two cents away and outside.
    EXPECT_TRUE(M::booDentroTolerancia(Currency::fromTicks(499900), Currency::fromUnits(50)));
    EXPECT_TRUE(M::booDentroTolerancia(Currency::fromTicks(500100), Currency::fromUnits(50)));
    EXPECT_FALSE(M::booDentroTolerancia(Currency::fromTicks(499800), Currency::fromUnits(50)));
    // Blanks and commas separate words, and several together count as one separator. A tab does
    // not separate, so "A\tB" is one word, and a text of separators alone has none.
    EXPECT_EQ(M::intNumeroPalabras(QStringLiteral("A,B,C")), 3);
    EXPECT_EQ(M::intNumeroPalabras(QStringLiteral("A  B")), 2);
    EXPECT_EQ(M::intNumeroPalabras(QStringLiteral("A\tB")), 1);
    EXPECT_EQ(M::intNumeroPalabras(QStringLiteral(" , ,")), 0);
}

// The barcode record at its longest, every field full, fits the one symbol
// the administration's copy has room for.
TEST_F(Pasos, TheLongestBarcodeRecordFitsOneSymbol)
{
    QString registro;
    // The lengths come from the format table itself, so a field made longer there makes this
    // record longer too.
    for (auto rs = entorno.Dtb->query(QStringLiteral("SELECT NOMBRE, TIPO_DATO, LONGITUD, CONTADOR FROM "
                                                     "MI_FORMATO_PDF WHERE TIPO_REG = 'PDF847' ORDER BY ORDEN"));
         !rs.eof(); rs.moveNext()) {
        // Rows marked TAB belong to the repeated group, whose characters are added as a block
        // further down.
        if (rs.text(3) == u"TAB")
            continue;
        // The place in the 32 characters moves by 7 each time. As 7 and 32 share no factor, all 32
        // appear before one comes again.
        const int n = rs.text(2).toInt();
        // Digits and letters as a return holds them, none repeated for a
        // while, which is the hardest for the compression.
        for (int i = 0; i < n; ++i)
            registro += QChar(u"7K3W9Q2Z5XJ8R1M4V6T0LPNBHGFDCSAE"[(registro.size() * 7) % 32]);
    }
    // The table's rows: 33 rows of 17.
    for (int i = registro.size(); i < 736; ++i)
        registro += QChar(u'0' + (i * 7) % 10);
    // The rows take 33 x 17 = 561 characters, which leaves 175 for the fields before them. Fields
    // that alone ran past 736 would fail here.
    ASSERT_EQ(registro.size(), 736);
    const QString fichero = folder.write(QStringLiteral("PDF847.TXT"), registro.toLatin1() + "\r\n");
    gesdllext::clsPDF codificador;
    codificador.setBooBorrarBMPsCreados(true);
    // With one block at most, a record too long for a symbol cannot be spread over a second one.
    codificador.setIntNum_Maximo_Bloques(1);
    codificador.setIntFormato(24);
    codificador.setStrNF_Origen(fichero);
    bool booRC = true;
    EXPECT_TRUE(codificador.booGenerar(booRC)) << codificador.intError();
    EXPECT_EQ(codificador.intNum_Bloques(), 1);
}

// The barcode step works out only the values its record takes; the record
// is the one made from every value of the objects, for a printing and a
// filing run (whose results and payment differ).
TEST_F(Pasos, TheBarcodeRecordIsTheOneMadeFromEveryValue)
{
    for (const bool booInternet : {false, true}) {
        SCOPED_TRACE(booInternet ? "filing" : "printing");
        colObjetosMEM v = cargada(escritor.declaracion());
        // The calculation has to come first, because the record takes values it works out, and
        // these depend on the kind of run.
        ASSERT_TRUE(pipeline()->booObtenerValoresCalculados(v, booInternet, false));
        // Called without a set of counters, it collects the value of every property; the barcode
        // step's shorter way has to give the same text.
        qv::Collection todos;
        ASSERT_TRUE(qvm84706::clsDeclaracion847().booObtenerMAC_FIC(objetos, v, todos));
        QString esperado = pdf.strMAC_FTO(QStringLiteral("PDF847"), todos);
        // A printed barcode holds the OEM form of the record, while a filed one keeps the record
        // as it was built.
        if (!booInternet)
            esperado = qvm84706::strConvertir_Cadena_HOST_OEM(esperado);
        ASSERT_FALSE(esperado.isEmpty());
        auto colPDF = qv::newCollection();
        ASSERT_TRUE(
            pipeline()->booObtenerFicheroPDF(v, booInternet, false, *colPDF, lista, QStringLiteral("REF0000001")));
        ASSERT_EQ(colPDF->count(), 1);
        EXPECT_EQ(colPDF->item(1).toString(), esperado);
    }
    // Looks at both runs together, as the list is not cleared between them.
    EXPECT_EQ(codigos(), QStringList{});
}

// The counters the barcode record's format names, its fields' and its
// group's.
QSet<qint32> contadoresDe(const gesficdao::ClsFormato &p_Formato)
{
    // An element of the format is a field, a group or neither, so both pointers are tested. A set
    // is used because a counter named twice is wanted once.
    QSet<qint32> c;
    for (const gesficdao::ElementoFormato &e : p_Formato.colCampos()) {
        if (e.campo)
            c.insert(e.campo->lngContador());
        if (e.tabla)
            for (const auto &f : e.tabla->campos())
                c.insert(f->lngContador());
    }
    return c;
}

// The barcode record built straight from the objects is the one built
// through the collection, over returns of every kind and values of every
// sign, size and script; it gives way only where that build would show a box
// or refuse the record, and then shows nothing itself.
TEST_F(Pasos, TheDirectBarcodeRecordIsTheCollectionOne)
{
    const gesficdao::ClsFormato &formato = *pdf.colFormatos().item(QStringLiteral("PDF847"));
    const QSet<qint32> contadores = contadoresDe(formato);
    // The plan depends on the definitions and the format and not on a return's values, so it is
    // made once and used for all the returns below.
    const auto plan = qvm84706::clsDeclaracion847::planRegistro(
        objetos, pdf.colFormatos().item(QStringLiteral("PDF847")), contadores);
    ASSERT_TRUE(plan);
    int directos = 0, cedidos = 0;
    // Builds the record both ways and checks the agreement in both directions: a direct build must
    // match a silent slow one, and a refused one must face a slow build that shows a box or gives
    // no record. The direct build goes first, so that boxes counted after it belong to the slow
    // one.
    auto comparar = [&](const colObjetosMEM &v, const std::string &caso) {
        SCOPED_TRACE(caso);
        const qsizetype antes = cajas.count();
        QString directo;
        const bool booDirecto = qvm84706::clsDeclaracion847::booRegistroDirecto(*plan, objetos, formato, v, directo);
        // The failure leaves this function and not the test, so the remaining returns are still
        // compared.
        ASSERT_EQ(cajas.count(), antes) << "the direct build shows nothing";
        qv::Collection datos;
        const bool booDatos = qvm84706::clsDeclaracion847().booObtenerMAC_FIC(objetos, v, datos, &contadores);
        // An empty text stands for both ways of failing, a value that could not be collected and a
        // record that could not be made.
        const QString lento = booDatos ? pdf.strMAC_FTO(QStringLiteral("PDF847"), datos) : QString();
        const bool booAvisos = cajas.count() > antes;
        if (booDirecto) {
            ++directos;
            EXPECT_FALSE(booAvisos) << cajas.prompts().mid(antes).join(u'\n').toStdString();
            EXPECT_EQ(directo, lento);
        } else {
            ++cedidos;
            EXPECT_TRUE(booAvisos || lento.isEmpty()) << "gave way to a build that warns of nothing";
        }
    };

    // The fixture's returns, printed and filed.
    struct Declaracion
    {
        const char *nombre;
        std::function<void(colObjetosMEM &)> cambio;
    };
    const Declaracion declaraciones[] = {
        {"the fixture's", [](colObjetosMEM &) {}},
        {"accents in the name",
         [&](colObjetosMEM &d) { escritor.poner(d, "DECLARANTE", "NOMBRE", QStringLiteral("Ibáñez Muñoz José")); }},
        {"a name longer than its field",
         [&](colObjetosMEM &d) { escritor.poner(d, "DECLARANTE", "NOMBRE", QString(60, u'Ñ')); }},
        {"domiciled",
         [&](colObjetosMEM &d) {
             escritor.cuenta(d, QStringLiteral("2095"), QStringLiteral("0001"), QStringLiteral("1234567890"));
         }},
        {"nothing to pay",
         [&](colObjetosMEM &d) {
             for (const char *p : {"GP1_RENDIMIENTO", "GP4_RENDIMIENTO", "GP5_RENDIMIENTO", "GP10_RECARGO"})
                 escritor.poner(d, "DEC847", p, Currency());
             escritor.calcular(d);
         }},
    };
    // Keeps the ten loaded returns, five kinds each printed and filed, as the starting points for
    // the draws below.
    std::vector<colObjetosMEM> cargadas;
    for (const Declaracion &c : declaraciones) {
        colObjetosMEM d = escritor.declaracion();
        c.cambio(d);
        for (const bool booInternet : {false, true}) {
            colObjetosMEM v = cargada(d);
            ASSERT_TRUE(pipeline()->booObtenerValoresCalculados(v, booInternet, false));
            comparar(v, std::string(c.nombre) + (booInternet ? ", filed" : ", printed"));
            // Moved after the comparison, which still needs the objects.
            cargadas.push_back(std::move(v));
        }
    }
    EXPECT_EQ(cedidos, 0) << "a plain return is built directly";

    // Then each of them with values drawn at random into any property:
    // amounts and numbers of every sign and size, empty boxes, texts long,
    // accented, outside the file's code page or with breaks in them.
    const QStringList textos = {QString(),
                                QStringLiteral("A"),
                                QStringLiteral("Ibáñez"),
                                QStringLiteral("ŁÓDŹ €"),
                                QStringLiteral("dos\tpartes\r\n"),
                                QString(70, u'x'),
                                QStringLiteral("000123"),
                                QStringLiteral("-5"),
                                QStringLiteral("12.50"),
                                QStringLiteral("  7 "),
                                QStringLiteral("20070615")};
    // The seed is fixed, so a failing draw comes again with the same number under the same
    // standard library.
    std::mt19937 azar(847);
    auto entre = [&](qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(azar); };
    // The limit is a power of two from 1 to 2^50, which makes small and huge numbers about equally
    // likely. One draw in four is zero. As ticks, 2^50 is about 112 thousand million units.
    auto numero = [&]() -> qint64 {
        const qint64 m = qint64(1) << entre(0, 50);
        return entre(0, 3) == 0 ? 0 : entre(-m, m);
    };
    for (int i = 0; i < 400; ++i) {
        // The four objects are copied, because the draws change them and the ten loaded returns
        // are used again, forty times each.
        colObjetosMEM v;
        for (const char *o : {"DECLARANTE", "DEC847", "OTROS", "XMLIMP"})
            v.add(std::make_shared<qv::Collection>(*cargadas[size_t(i) % cargadas.size()].item(QLatin1String(o))),
                  QLatin1String(o));
        for (const char *o : {"DECLARANTE", "DEC847", "OTROS", "XMLIMP"}) {
            registrobas::ListaNombres propiedades;
            objetos.ObtenerListaPropiedades(QLatin1String(o), propiedades);
            for (const QString &p : std::as_const(propiedades)) {
                // About one property in six is changed, so that most of the return stays
                // plausible.
                if (entre(0, 5) != 0)
                    continue;
                // The value is drawn for the type the property has in memory. Numbers of type LNG
                // are held to 32 bits, since a draw can go far beyond them.
                const QString tipo = objetos.strTipoMemoria(QLatin1String(o), p);
                qv::Variant valor;
                if (tipo == u"CUR")
                    valor = Currency::fromTicks(numero());
                else if (tipo == u"LNG")
                    valor = qint32(std::clamp<qint64>(numero(), INT32_MIN, INT32_MAX));
                else if (tipo == u"BOO")
                    valor = entre(0, 1) == 1;
                else
                    valor = textos.at(qsizetype(entre(0, textos.size() - 1)));
                objetos.AsignarValor(QLatin1String(o), p, valor, *v.item(QLatin1String(o)));
            }
        }
        comparar(v, "drawn " + std::to_string(i));
    }
    // The ten plain returns count here as well, so at least 91 of the 400 draws have to be built
    // directly. With the next line this makes sure that both ways have been tried.
    EXPECT_GT(directos, 100);
    EXPECT_GT(cedidos, 0) << "no draw reached a value the record warns of";
}

// Where the direct build cannot follow the one through the collection (the
// definitions or the format hold what would warn, or a return's value
// does), the barcode step takes the collection's way: the same record, the
// same boxes, the same failure.
TEST_F(Pasos, TheBarcodeRecordFallsBackWhereTheDirectBuildCannotFollow)
{
    // A case changes either a reference row, with the text that puts it back, or the values of the
    // loaded return. The half it does not use is null.
    struct Caso
    {
        const char *nombre;
        // The reference rows changed, and put back.
        const char *tabla, *donde, *cambio, *antes;
        std::function<void(colObjetosMEM &)> valores;
    };
    const char *gp1 = "OBJETO = 'DEC847' AND CAMPO = 'GP1_RETENCION'";
    const Caso casos[] = {
        {"a counter taken twice", "MI_OBJETOS", gp1, "CONTADOR = 1", "CONTADOR = 103", nullptr},
        {"a field whose counter no object has", "MI_FORMATO_PDF", "TIPO_REG = 'PDF847' AND NOMBRE = 'CAJA'",
         "CONTADOR = '999'", "CONTADOR = '88'", nullptr},
        {"a group's field its rows do not hold", "MI_FORMATO_PDF", "TIPO_REG = 'PDF847' AND ORDEN = 27",
         "NOMBRE = 'IMPORTE'", "NOMBRE = 'VALOR'", nullptr},
        {"a value too long for its field", nullptr, nullptr, nullptr, nullptr,
         [&](colObjetosMEM &v) { poner(v, "OTROS", "TELEFONO_PDF", qint32(1234567890)); }},
        {"a value of another type", nullptr, nullptr, nullptr, nullptr,
         [](colObjetosMEM &v) {
             // Puts the text straight into the collection. AsignarValor is passed by, so the value
             // keeps a type the definition does not have.
             v.item(QStringLiteral("DEC847"))->item(QStringLiteral("GP1_RETENCION")) = QStringLiteral("abc");
         }},
        {"a property the object lacks", nullptr, nullptr, nullptr, nullptr,
         [](colObjetosMEM &v) { v.item(QStringLiteral("OTROS"))->remove(QStringLiteral("PDF_CAJA")); }},
    };
    const colObjetosMEM d = escritor.declaracion();
    const auto db = qv::store::Database::open(app.referencia);
    // Changes one row and loads the managers again, because the loaded ones would still hold the
    // old row. Exactly one row must be touched, or the case would test something else.
    auto fijar = [&](const Caso &c, const char *p_strValor) {
        db->execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(QLatin1String(c.tabla), QLatin1String(p_strValor), QLatin1String(c.donde)));
        ASSERT_EQ(db->rowsAffected(), 1);
        cargar({});
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.tabla)
            fijar(c, c.cambio);
        // Loaded after the row is changed, so that the objects follow the changed definitions.
        colObjetosMEM v = cargada(d);
        ASSERT_TRUE(pipeline()->booObtenerValoresCalculados(v, true, false));
        // Has to come after the calculation, which writes TELEFONO_PDF and PDF_CAJA and would undo
        // these changes.
        if (c.valores)
            c.valores(v);
        // The boxes from here on are those of the slow build made by hand; what the barcode step
        // shows comes after them in the recorder.
        const qsizetype antes = cajas.count();
        qv::Collection datos;
        const QSet<qint32> contadores = contadoresDe(*pdf.colFormatos().item(QStringLiteral("PDF847")));
        const bool booDatos = qvm84706::clsDeclaracion847().booObtenerMAC_FIC(objetos, v, datos, &contadores);
        const QString esperado = booDatos ? pdf.strMAC_FTO(QStringLiteral("PDF847"), datos) : QString();
        const QStringList avisos = cajas.prompts().mid(antes);
        // A case where the slow build is silent and succeeds would prove nothing about giving way.
        EXPECT_FALSE(avisos.isEmpty() && !esperado.isEmpty()) << "the case warns of nothing";
        auto colPDF = qv::newCollection();
        // Cleared so that the codes checked below come from the barcode step alone.
        lista.clear();
        const bool booCorrecto =
            pipeline()->booObtenerFicheroPDF(v, true, false, *colPDF, lista, QStringLiteral("REF0000001"));
        // Skips the boxes of the first build, so what is left is what the step itself has shown,
        // in the same order and number.
        EXPECT_EQ(cajas.prompts().mid(antes + avisos.size()), avisos);
        EXPECT_EQ(booCorrecto, booDatos && !esperado.isEmpty());
        EXPECT_EQ(codigos(), booCorrecto ? QStringList{} : QStringList{"171 GRV"});
        if (booDatos) {
            // A failed step may leave the collection empty, which counts as an empty record.
            EXPECT_EQ(colPDF->count() ? colPDF->item(1).toString() : QString(), esperado);
        }
        // The row is put back and the managers loaded again, so that the next case starts from the
        // shipped data.
        if (c.tabla)
            fijar(c, c.antes);
    }
}

// While it lives, no further file can be opened: the file descriptor limit
// is the lowest free descriptor.
struct SinDescriptores
{
    SinDescriptores()
    {
        ::getrlimit(RLIMIT_NOFILE, &anterior);
        // dup takes the lowest free number. With 0 to 6 in use it gives 7, which is closed again
        // and becomes the limit. As a new descriptor has to be below the limit, the next open
        // fails, while files already open go on working.
        const int libre = ::dup(0);
        ::close(libre);
        rlimit r = anterior;
        // Lowers the soft limit and keeps the hard one, so the destructor can raise it again
        // without special rights.
        r.rlim_cur = rlim_t(libre);
        ::setrlimit(RLIMIT_NOFILE, &r);
    }
    ~SinDescriptores() { ::setrlimit(RLIMIT_NOFILE, &anterior); }
    rlimit anterior{};
};

// The barcode's images go with the return's pipeline; without a temporary
// folder to write in, neither the barcode nor a filing run's print-info file
// can be made, and each fails its return instead of letting it go out
// without them.
TEST_F(Pasos, ABarcodeOrPrintInfoFileThatCannotBeMadeFailsTheReturn)
{
    colObjetosMEM v = cargada(escritor.declaracion());
    ASSERT_TRUE(pipeline()->booObtenerValoresCalculados(v, true, false));
    // Declared outside the block, because the path is needed after the pipeline that made the
    // image has gone.
    QString imagen;
    {
        auto colPDF = qv::newCollection();
        // The pipeline is kept in a variable, as with a temporary one the image would be gone
        // before it could be looked at.
        auto p = pipeline();
        ASSERT_TRUE(p->booObtenerFicheroPDF(v, true, false, *colPDF, lista, QStringLiteral("REF0000001")));
        // The barcode step leaves the path of its image in the return's objects, where the
        // printing finds it.
        imagen = leer<QString>(v, "OTROS", "PDF_BMP_01");
        EXPECT_TRUE(QFileInfo(imagen).isFile());
        EXPECT_TRUE(imagen.startsWith(carpeta.strCarpeta())) << imagen.toStdString();
        gesximg::clsGestor_XML xml;
        p->clsGestorXML = &xml;
        QString strImpresos;
        // Called on the same pipeline with the record just made. It gives back the path of the
        // print-info file and adds the return to the XML manager.
        EXPECT_TRUE(p->booAcumularDeclaracionInternet(v, colPDF, strImpresos));
        EXPECT_TRUE(QFileInfo(strImpresos).isFile());
        EXPECT_EQ(xml.lngDeclaraciones(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(imagen)) << "the images go with the pipeline";
    // The first half must leave no finding, since the list is read again below without being
    // cleared.
    EXPECT_EQ(codigos(), QStringList{});

    // No file can be opened any more: neither the barcode's data file nor
    // the print-info file can be made, and each step fails its return.
    parametrosGestor.setStrParametro(QStringLiteral("F_INTERNET"), folder.file(QStringLiteral("PRESENTACION.847")));
    // A new manager, so that its count of zero at the end speaks of the failed step alone.
    gesximg::clsGestor_XML xml;
    auto colPDF = qv::newCollection();
    auto p = pipeline();
    p->clsGestorXML = &xml;
    // Starts with a text so that the step can be seen to empty it when it fails.
    QString strImpresos = QStringLiteral("antes");
    bool booCodigo = true, booImpresos = true;
    {
        // The limit holds for the two calls alone. Their results are kept and checked outside,
        // once files can be opened again.
        SinDescriptores limite;
        booCodigo = p->booObtenerFicheroPDF(v, true, false, *colPDF, lista, QStringLiteral("REF0000001"));
        booImpresos = p->booAcumularDeclaracionInternet(v, colPDF, strImpresos);
    }
    EXPECT_FALSE(booCodigo);
    // The one entry is the barcode step's; the print-info step adds none to the list and tells its
    // failure by its result and the empty path.
    EXPECT_EQ(codigos(), QStringList{"171 GRV"});
    EXPECT_EQ(lista.item(1).asCollection().item(QStringLiteral("DESCRIPCION")).toString(),
              mensajes.strMensaje(QStringLiteral("171"), QStringLiteral("GRV"), QStringLiteral("C")));
    EXPECT_FALSE(booImpresos);
    EXPECT_EQ(strImpresos, QString()) << "the pipeline gives it its grave entry";
    // A return whose print-info file failed is not counted among those to file.
    EXPECT_EQ(xml.lngDeclaraciones(), 0);
}

} // namespace
