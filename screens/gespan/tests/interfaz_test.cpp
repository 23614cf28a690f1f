// A window bound to its objects through the screen interface: the controls
// prepared from their formats, filled from the objects, tabbed through as a
// user does and read back into objects equal to the first ones (but for the
// normalisations the formats make); the failures of a binding told and
// skipped; an object's texts as a grid row and a list without a window.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <map>

#include <gtest/gtest.h>

#include "common/tests/conversion_cases.h"
#include "screens/gespan/tests/pantallasfixture.h"

namespace {

using conversion_cases::amount;
using namespace gespan;
using pantallas_fixture::Pantallas;
using pantallas_fixture::VentanaDeclarante;
using qv::Variant;

struct Interfaz : Pantallas
{
    void SetUp() override
    {
        Pantallas::SetUp();
        interfaz = pantallas.Interfaces.item("F_DECLARANTE").get();
    }

    // Shown and active, so that the focus moves as a user moves it.
    void mostrar(VentanaDeclarante &v)
    {
        v.form.show();
        QApplication::setActiveWindow(&v.form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v.form));
    }

    // Every typed box of the window gets the focus and loses it, unchanged.
    static void recorrer(VentanaDeclarante &v)
    {
        for (ctltextbox::ctlTextBox *b :
             {v.ctlNif, v.ctlImporte, v.ctlCantidad, v.ctlPeriodo, v.ctlFecha, v.ctlCuota, v.ctlNumero}) {
            b->Enfocar();
            v.txtNombre->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
    }

    clsInterfazPantalla *interfaz = nullptr;
};

TEST_F(Interfaz, PreparesEachBoundControlFromItsFormatAndItsPropertysDefinition)
{
    VentanaDeclarante v;
    EXPECT_TRUE(interfaz->booPAN_INI(v.window(), objetos, "C"));
    const qv::ui::Control importe(v.ctlImporte), cantidad(v.ctlCantidad), numero(v.ctlNumero), periodo(v.ctlPeriodo),
        nif(v.ctlNif);
    EXPECT_EQ(importe.get("lngMaxLength"), Variant(qint32(21)));
    EXPECT_EQ(importe.get("strFormato"), Variant("IMPORTE"));
    EXPECT_EQ(importe.get("lngDecimales"), Variant(qint32(2)));
    EXPECT_EQ(importe.get("lngNumeroMaximoDigitos"), Variant(qint32(12)));
    EXPECT_EQ(importe.get("intAlineacion"), Variant(qint16(1)));
    EXPECT_EQ(importe.get("strToolTipText"), Variant("Importe"));
    EXPECT_EQ(importe.get("booSigno"), Variant(true));
    // A number with the property's two decimals gets room for its comma.
    EXPECT_EQ(numero.get("lngMaxLength"), Variant(qint32(10)));
    EXPECT_EQ(numero.get("lngDecimales"), Variant(qint32(2)));
    EXPECT_EQ(numero.get("lngNumeroMaximoDigitos"), Variant(qint32(9)));
    EXPECT_EQ(cantidad.get("lngMaxLength"), Variant(qint32(9)));
    EXPECT_EQ(cantidad.get("lngNumeroMaximoDigitos"), Variant(qint32(9)));
    EXPECT_EQ(periodo.get("lngMaxLength"), Variant(qint32(2)));
    EXPECT_EQ(periodo.get("lngNumeroMaximoDigitos"), Variant(qint32(0)));
    EXPECT_EQ(periodo.get("intAlineacion"), Variant(qint16(2)));
    EXPECT_EQ(nif.get("booMayusculas"), Variant(true));
    EXPECT_EQ(nif.get("lngMaxLength"), Variant(qint32(9)));
    EXPECT_EQ(qv::ui::Control(v.txtNombre).maxLength(), 40);
    EXPECT_EQ(v.chkMarca->toolTip(), "Marca");
    EXPECT_EQ(boxes.count(), 0);
    // The tool tips in Basque; the language reaches every control with a
    // member strIdioma (none here) silently.
    pantallas.InicializarInterfaz(v.window(), objetos, "F_DECLARANTE", "E");
    EXPECT_EQ(importe.get("strToolTipText"), Variant("Zenbatekoa"));
    EXPECT_EQ(boxes.count(), 0);
    pantallas.InicializarInterfaz(v.window(), objetos, "F_NINGUNA", "E");
    EXPECT_EQ(boxes.titles(), QStringList{"Inicializar Interfaz"});
}

// Values that the formats show whole come back unchanged, those they
// normalise come back as the table of normalisations says; nothing on the
// way (the boxes' texts, the focus going in and out) changes them.
TEST_F(Interfaz, AWindowFilledFromObjectsReadsBackIntoEqualObjects)
{
    struct Caso
    {
        const char *nombre;
        QList<std::pair<const char *, Variant>> valores;  // written into the object
        QList<std::pair<const char *, Variant>> normales; // how they come back, where they change
    };
    const Caso casos[] = {
        {"signos, miles y decimales",
         {{"NIF", QStringLiteral("12345678Z")},
          {"NOMBRE", QStringLiteral("García López, Ana")},
          {"IMPORTE", amount("-1234567.89")},
          {"CANTIDAD", qint32(-1234567)},
          {"PERIODO", qint32(5)},
          {"FECHA", QStringLiteral("31-12-2006")},
          {"MARCA", true},
          {"SOCIO", true},
          {"TIPO", qint32(7)},
          {"NOTA", QStringLiteral("<b>x</b>")},
          {"LINEA1", QStringLiteral("uno")},
          {"LINEA2", QStringLiteral("dos")},
          {"CUOTA", amount("0")},
          {"NUMERO", amount("-1234567.89")}},
         {}},
        {"miles sin decimales",
         {{"IMPORTE", amount("1234")},
          {"CANTIDAD", qint32(1234)},
          {"NUMERO", amount("1234")},
          {"MARCA", false},
          {"SOCIO", false},
          {"TIPO", qint32(10)}},
         {}},
        {"millones",
         {{"CANTIDAD", qint32(1234567)},
          {"IMPORTE", amount("999999999999.99")},
          {"NUMERO", amount("0.5")},
          {"TIPO", qint32(1)}},
         {}},
        {"lo que los formatos normalizan",
         {{"NIF", QStringLiteral("abcdefghijk")},
          {"CUOTA", amount("-5")},
          {"PERIODO", qint32(123)},
          {"IMPORTE", amount("1.005")},
          {"FECHA", QStringLiteral("31-02-2006")},
          {"TIPO", qint32(1)}},
         {{"NIF", QStringLiteral("abcdefghi")},
          {"CUOTA", amount("0")},
          {"PERIODO", qint32(12)},
          {"IMPORTE", amount("1.01")},
          {"FECHA", QString()}}},
    };
    VentanaDeclarante v;
    mostrar(v);
    ASSERT_TRUE(interfaz->booPAN_INI(v.window(), objetos, "C"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        gesodao::colObjetosMEM antes = conjunto("DECLARANTE");
        for (const auto &[propiedad, valor] : c.valores)
            objetos.AsignarValor("DECLARANTE", propiedad, valor, *antes.item("DECLARANTE"));
        EXPECT_TRUE(interfaz->booMEM_PAN(v.window(), antes, objetos, "C"));
        recorrer(v);
        gesodao::colObjetosMEM despues = conjunto("DECLARANTE");
        EXPECT_TRUE(interfaz->booPAN_MEM(v.window(), despues, objetos, "C"));
        const gesodao::ObjetoMEM &a = *antes.item("DECLARANTE");
        const gesodao::ObjetoMEM &d = *despues.item("DECLARANTE");
        for (qsizetype i = 1; i <= a.count(); ++i) {
            const QString propiedad = a.key(i);
            Variant esperado = a.item(i);
            for (const auto &[p, normal] : c.normales)
                if (propiedad == QLatin1String(p))
                    esperado = normal;
            EXPECT_EQ(d.item(propiedad), esperado) << propiedad.toStdString();
        }
        EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
    }
    // What the window showed for the last values.
    EXPECT_EQ(v.ctlImporte->Text(), "1,01");
    EXPECT_EQ(v.ctlCuota->Text(), "-5,00");
    EXPECT_EQ(v.ctlPeriodo->Text(), "12");
}

TEST_F(Interfaz, ThousandsShownKeepTheirValueAndOnlyWhatTheUserChangedIsCut)
{
    VentanaDeclarante v;
    mostrar(v);
    ASSERT_TRUE(interfaz->booPAN_INI(v.window(), objetos, "C"));
    gesodao::colObjetosMEM valores = conjunto("DECLARANTE");
    objetos.AsignarValor("DECLARANTE", "CANTIDAD", qint32(1234), *valores.item("DECLARANTE"));
    ASSERT_TRUE(interfaz->booMEM_PAN(v.window(), valores, objetos, "C"));
    EXPECT_EQ(v.ctlCantidad->Text(), "1.234");
    recorrer(v);
    EXPECT_EQ(v.ctlCantidad->Text(), "1.234");
    ASSERT_TRUE(interfaz->booPAN_MEM(v.window(), valores, objetos, "C"));
    EXPECT_EQ(valores.item("DECLARANTE")->item("CANTIDAD"), Variant(qint32(1234)));
    // Typed by the user: the points of a whole number shown with thousands
    // group them and are kept, one point as well as two.
    const auto teclear = [&](const char *teclas) {
        v.ctlCantidad->Enfocar();
        QTest::keyClicks(v.ctlCantidad->inner(), teclas);
        v.txtNombre->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(interfaz->booPAN_MEM(v.window(), valores, objetos, "C"));
        return v.ctlCantidad->Text();
    };
    EXPECT_EQ(teclear("1.234.567"), "1.234.567");
    EXPECT_EQ(valores.item("DECLARANTE")->item("CANTIDAD"), Variant(qint32(1234567)));
    EXPECT_EQ(teclear("1.234"), "1.234");
    EXPECT_EQ(valores.item("DECLARANTE")->item("CANTIDAD"), Variant(qint32(1234)));
    EXPECT_EQ(teclear("1234567890"), "234567890");
    EXPECT_EQ(valores.item("DECLARANTE")->item("CANTIDAD"), Variant(qint32(234567890)));
    EXPECT_EQ(teclear("-1234567"), "-1234567");
    EXPECT_EQ(valores.item("DECLARANTE")->item("CANTIDAD"), Variant(qint32(-1234567)));
    EXPECT_EQ(boxes.count(), 0);
}

// A whole number, an amount without decimals (its points read as a comma
// where they do not group thousands) and one with, all shown with thousands
// separators (a whole number's minus after its digits, an amount's before).
const char *const kMiles = R"sql(
INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, DES_CAS, DES_EUS) VALUES
 ('MILES', 'ENTERO', 1, 'LNG', 'ENTERO', 9, NULL, 'Entero', 'Osoa'),
 ('MILES', 'EUROS', 2, 'CUR', 'IMPORTE', 9, 0, 'Euros', 'Euroak'),
 ('MILES', 'CENTIMOS', 3, 'CUR', 'IMPORTE', 12, 2, 'Céntimos', 'Zentimoak');
INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, SIGNO, LONGITUD, DECIMALES,
  CEROS_IZQUIERDA, MAYUSCULAS, MOSTRAR_CERO, PUNTO_COMA) VALUES
 ('ENTERO_MILES', 'NUMERO', 'S', 'S', 0, 0, 'N', 'N', 'N', 'N'),
 ('NUMERO_MILES_PUNTO', 'NUMERO', 'S', 'S', 0, 0, 'N', 'N', 'N', 'S'),
 ('IMPORTE_MILES', 'IMPORTE', 'S', 'S', 0, 0, 'N', 'N', 'N', 'S');
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
 ('F_MILES', 'MILES', 'ENTERO', 'ctlEntero', -1, 'CUSTOM_TEXTBOX', 'ENTERO_MILES', 'DER'),
 ('F_MILES', 'MILES', 'EUROS', 'ctlEuros', -1, 'CUSTOM_TEXTBOX', 'NUMERO_MILES_PUNTO', 'DER'),
 ('F_MILES', 'MILES', 'CENTIMOS', 'ctlCentimos', -1, 'CUSTOM_TEXTBOX', 'IMPORTE_MILES', 'DER');
)sql";

// A number shown with thousands separators, edited in place with the keys
// (its last digit deleted and typed again) and left, keeps its text and is
// stored as the number shown, also where the shown text is longer than the
// property's length.
TEST_F(Interfaz, ANumberShownWithThousandsEditedInPlaceIsStoredAsShown)
{
    ASSERT_TRUE(conectar(QString::fromUtf8(kMiles)));
    clsGestorPantallas miles;
    ASSERT_TRUE(miles.booCargarGestorPantallas(referencia));
    clsInterfazPantalla &pantalla = *miles.Interfaces.item("F_MILES");
    QWidget form;
    form.setObjectName("F_MILES");
    form.resize(300, 150);
    const auto caja = [&](const char *nombre, int y) {
        auto *b = pantallas_fixture::named<ctltextbox::ctlTextBox>(&form, nombre);
        b->setGeometry(0, y, 200, 22);
        return b;
    };
    const std::map<QString, ctltextbox::ctlTextBox *> cajas = {
        {"ENTERO", caja("ctlEntero", 0)}, {"EUROS", caja("ctlEuros", 24)}, {"CENTIMOS", caja("ctlCentimos", 48)}};
    auto *otro = pantallas_fixture::named<QLineEdit>(&form, "txtOtro");
    otro->setGeometry(0, 72, 200, 22);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(pantalla.booPAN_INI(&form, objetos, "C"));

    struct Caso
    {
        const char *propiedad;
        Variant valor;
        const char *mostrado;
    };
    const Caso casos[] = {
        {"ENTERO", qint32(1234), "1.234"},
        {"ENTERO", qint32(-1234), "1.234-"},
        {"ENTERO", qint32(1234567), "1.234.567"},
        {"ENTERO", qint32(-1234567), "1.234.567-"},
        {"ENTERO", qint32(-999999999), "999.999.999-"},
        {"EUROS", amount("1234"), "1.234"},
        {"EUROS", amount("-1234"), "-1.234"},
        {"EUROS", amount("1234567"), "1.234.567"},
        {"EUROS", amount("-1234567"), "-1.234.567"},
        {"EUROS", amount("-123456789"), "-123.456.789"},
        {"CENTIMOS", amount("-1234567.89"), "-1.234.567,89"},
        {"CENTIMOS", amount("1234.5"), "1.234,50"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mostrado);
        ctltextbox::ctlTextBox *b = cajas.at(QString::fromLatin1(c.propiedad));
        gesodao::colObjetosMEM antes = conjunto("MILES");
        objetos.AsignarValor("MILES", c.propiedad, c.valor, *antes.item("MILES"));
        ASSERT_TRUE(pantalla.booMEM_PAN(&form, antes, objetos, "C"));
        const QString mostrado = QString::fromLatin1(c.mostrado);
        EXPECT_EQ(b->Text(), mostrado);
        b->Enfocar();
        QTest::keyClick(b->inner(), Qt::Key_End);
        if (mostrado.endsWith(u'-'))
            QTest::keyClick(b->inner(), Qt::Key_Left);
        const QChar digito = b->inner()->text().at(b->inner()->cursorPosition() - 1);
        ASSERT_TRUE(digito.isDigit());
        QTest::keyClick(b->inner(), Qt::Key_Backspace);
        QTest::keyClick(b->inner(), char(digito.unicode()));
        otro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(b->Text(), mostrado);
        gesodao::colObjetosMEM despues = conjunto("MILES");
        EXPECT_TRUE(pantalla.booPAN_MEM(&form, despues, objetos, "C"));
        EXPECT_EQ(despues.item("MILES")->item(c.propiedad), c.valor);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(Interfaz, ABindingThatFailsIsToldAndSkippedAndTheOthersAreTransferred)
{
    VentanaDeclarante v;
    gesodao::colObjetosMEM valores = conjunto("DECLARANTE");
    objetos.AsignarValor("DECLARANTE", "NOMBRE", QStringLiteral("Ana"), *valores.item("DECLARANTE"));
    objetos.AsignarValor("DECLARANTE", "MARCA", true, *valores.item("DECLARANTE"));
    v.lblNota->setText("antes");
    valores.item("DECLARANTE")->remove(QStringLiteral("NOTA"));
    EXPECT_FALSE(interfaz->booMEM_PAN(v.window(), valores, objetos, "C"));
    EXPECT_EQ(boxes.titles(), QStringList{"Transferencia"});
    EXPECT_EQ(v.lblNota->text(), "antes");
    EXPECT_EQ(v.txtNombre->text(), "Ana");
    EXPECT_TRUE(v.chkMarca->isChecked());
    boxes.clear();

    // A window without one of the bound controls.
    delete v.txtLinea[1];
    v.chkMarca->setChecked(false);
    gesodao::colObjetosMEM leidos = conjunto("DECLARANTE");
    EXPECT_FALSE(interfaz->booPAN_MEM(v.window(), leidos, objetos, "C"));
    EXPECT_EQ(boxes.titles(), QStringList{"Asignar control"});
    EXPECT_EQ(leidos.item("DECLARANTE")->item("NOMBRE"), Variant("Ana"));
    EXPECT_EQ(leidos.item("DECLARANTE")->item("MARCA"), Variant(false));
    boxes.clear();

    qv::ui::Control c;
    EXPECT_FALSE(interfaz->booObtenerControl(v.window(), "DECLARANTE", "LINEA2", c));
    EXPECT_EQ(boxes.titles(), QStringList{"Asignar control"});
    EXPECT_FALSE(interfaz->booObtenerControl(v.window(), "DECLARANTE", "APELLIDO", c));
    EXPECT_EQ(boxes.titles(), (QStringList{"Asignar control", "Obtener Control"}));
}

TEST_F(Interfaz, AnObjectsTextsMakeAGridRowAndAListWithoutAWindow)
{
    clsInterfazPantalla &lista = *pantallas.Interfaces.item("LST01_ITEM");
    gesodao::colObjetosMEM valores = conjunto("LST01_ITEM");
    objetos.AsignarValor("LST01_ITEM", "NOMBRE", QStringLiteral("UNO\tDOS\r\nTRES"), *valores.item("LST01_ITEM"));
    // An empty first value still takes its cell.
    EXPECT_EQ(lista.strMEM_GRID(valores, objetos, &pantallas, "C"), "\tUNO DOS TRES");
    ListaNombres textos;
    lista.MEM_LIST(valores, objetos, &pantallas, "C", &textos);
    ASSERT_EQ(textos.count(), 2);
    EXPECT_EQ(textos.item(2), "UNO\tDOS\r\nTRES");
    lista.MEM_LIST(valores, objetos, &pantallas, "C", nullptr);
    // An amount with its format; the heading list's interface has formats too.
    clsInterfazPantalla &docs = *pantallas.Interfaces.item("LST_DOC");
    gesodao::colObjetosMEM doc = conjunto("LST_DOC");
    objetos.AsignarValor("LST_DOC", "IMPORTE", amount("1234.5"), *doc.item("LST_DOC"));
    objetos.AsignarValor("LST_DOC", "NUM", qint32(0), *doc.item("LST_DOC"));
    EXPECT_EQ(docs.strMEM_GRID(doc, objetos, &pantallas, "C"), "\t\t1.234,50");
    EXPECT_EQ(boxes.count(), 0);
    // An object missing from the set: each binding's box, empty cells.
    gesodao::colObjetosMEM vacio;
    EXPECT_EQ(lista.strMEM_GRID(vacio, objetos, &pantallas, "C"), "\t");
    EXPECT_EQ(boxes.titles(), QStringList(2, "Transferencia"));
}

} // namespace
