// Control access by kind on a live window: finding a control by name, index
// and kind (FORM compared exactly), captions, reading and writing values as
// screen texts (kinds compared trimmed and in capitals), and preparing
// plain and typed text boxes from a format, each failure in its box.
#include <QApplication>

#include <gtest/gtest.h>

#include "screens/gespan/b_controles.h"
#include "screens/gespan/tests/pantallasfixture.h"

namespace {

using namespace gespan;
using pantallas_fixture::VentanaDeclarante;
using qv::ui::Control;
using qv::ui::Window;

struct Controles : ::testing::Test
{
    VentanaDeclarante v;
    Window w{v.window()};
    qv::testing::MessageBoxRecorder boxes;

    Control buscar(const char *nombre, qint32 indice, const char *tipo)
    {
        Control c;
        EXPECT_TRUE(booAsignarControl(w, nombre, indice, tipo, c)) << nombre;
        return c;
    }
    QString leer(const Control &c, const char *tipo)
    {
        QString valor = "x";
        RecuperarValorControl(c, tipo, valor);
        return valor;
    }
};

TEST_F(Controles, FindsByNameIndexAndKind)
{
    EXPECT_EQ(buscar("cualquiera", -1, "FORM").object(), v.window());
    EXPECT_EQ(buscar("txtLinea", 0, "TEXTBOX").object(), v.txtLinea[0]);
    EXPECT_EQ(buscar("TXTLINEA", 1, "TEXTBOX").object(), v.txtLinea[1]);
    EXPECT_EQ(buscar("lblNota", -1, "LABEL").object(), v.lblNota);
    EXPECT_EQ(buscar("ctlNif", -7, "CUSTOM_TEXTBOX").object(), v.ctlNif);
    EXPECT_EQ(boxes.count(), 0);
    // "form" in small letters is no window here; the name is looked up.
    Control c;
    EXPECT_FALSE(booAsignarControl(w, "F_DECLARANTE", -1, "form", c));
    EXPECT_FALSE(booAsignarControl(w, "txtLinea", -1, "TEXTBOX", c)); // an array needs an index
    EXPECT_FALSE(booAsignarControl(w, "txtLinea", 2, "TEXTBOX", c));
    EXPECT_FALSE(booAsignarControl(w, "lblNota", 0, "LABEL", c)); // not an array
    EXPECT_EQ(boxes.titles(), QStringList(4, "Asignar control"));
    EXPECT_EQ(boxes.last().style, qv::vbInformation);
}

TEST_F(Controles, CaptionsGoOnCaptionKindsOnly)
{
    AsignarDescripcionControl(Control(v.lblNota), " label ", "Nota");
    AsignarDescripcionControl(Control(v.chkMarca), "CHECK", "Marca");
    AsignarDescripcionControl(Control(v.cmd[0]), "BOTON", "&Aceptar");
    AsignarDescripcionControl(Control(v.fraDatos), "FRAME", "Datos");
    AsignarDescripcionControl(w.self(), "form", "Declarante");
    for (const char *tipo : {"TEXTBOX", "CUSTOM_TEXTBOX", "CUSTOM_SINO", "COMBO"})
        AsignarDescripcionControl(Control(v.txtNombre), tipo, "nada");
    EXPECT_EQ(v.lblNota->text(), "Nota");
    EXPECT_EQ(v.chkMarca->text(), "Marca");
    EXPECT_EQ(v.cmd[0]->text(), "&Aceptar");
    EXPECT_EQ(v.fraDatos->title(), "Datos");
    EXPECT_EQ(v.window()->windowTitle(), "Declarante");
    EXPECT_EQ(v.txtNombre->text(), "");
    EXPECT_EQ(boxes.count(), 0);
    AsignarDescripcionControl(Control(v.lblNota), "ETIQUETA", "x");
    EXPECT_EQ(common_testing::boxes(boxes),
              QStringList{"Asignar Descripcion | 64 | No se encuentra el tipo de control 'ETIQUETA' del control "
                          "'lblNota'"});
    boxes.clear();
    // A control that lacks the member of its stated kind.
    AsignarDescripcionControl(Control(v.txtNombre), "LABEL", "x");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Control: Asignar Descripción");
}

TEST_F(Controles, ValuesAreReadAndWrittenAsScreenTexts)
{
    const Control combo(v.cboTipo), check(v.chkMarca), option(v.optSocio), label(v.lblNota);
    v.cboTipo->setCurrentIndex(-1);
    EXPECT_EQ(leer(combo, "COMBO"), "");
    AsignarValorControl(combo, "combo", " 7 ");
    EXPECT_EQ(v.cboTipo->currentIndex(), 1);
    EXPECT_EQ(leer(combo, " COMBO "), "7");
    for (const char *otro : {"abc", "", "99"})
        AsignarValorControl(combo, "COMBO", otro);
    EXPECT_EQ(v.cboTipo->currentIndex(), 1);
    // Beyond 16 bits the comparison fails, in its box, and selects nothing.
    AsignarValorControl(combo, "COMBO", "70000");
    EXPECT_EQ(v.cboTipo->currentIndex(), 1);
    EXPECT_EQ(common_testing::boxes(boxes), QStringList{"Control: Asignar Valor | 64 | Desbordamiento"});
    boxes.clear();

    AsignarValorControl(check, "CHECK", "s");
    EXPECT_EQ(v.chkMarca->checkState(), Qt::Checked);
    EXPECT_EQ(leer(check, "CHECK"), "S");
    v.chkMarca->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(leer(check, "CHECK"), "N");
    AsignarValorControl(check, "CHECK", "");
    EXPECT_EQ(v.chkMarca->checkState(), Qt::Unchecked);

    AsignarValorControl(option, "OPTION", "");
    EXPECT_TRUE(v.optSocio->isChecked());
    EXPECT_EQ(leer(option, "OPTION"), "S");
    AsignarValorControl(option, "OPTION", "n");
    EXPECT_FALSE(v.optSocio->isChecked());
    EXPECT_EQ(leer(option, "OPTION"), "N");

    AsignarValorControl(label, "LABEL", " <b>x</b> ");
    EXPECT_EQ(leer(label, "LABEL"), "<b>x</b>");
    AsignarValorControl(Control(v.ctlNif), "CUSTOM_TEXTBOX", " a1 ");
    EXPECT_EQ(leer(Control(v.ctlNif), "CUSTOM_TEXTBOX"), "a1");
    AsignarValorControl(Control(v.txtNombre), "TEXTBOX", " Ana ");
    EXPECT_EQ(v.txtNombre->text(), " Ana ");
    EXPECT_EQ(leer(Control(v.txtNombre), "textbox"), "Ana");
    EXPECT_EQ(boxes.count(), 0);

    EXPECT_EQ(leer(Control(v.fraDatos), "FRAME"), "");
    AsignarValorControl(Control(v.fraDatos), "FRAME", "x");
    EXPECT_EQ(common_testing::boxes(boxes), (QStringList{"Recuperar Valor | 64 | Tipo de control no tratable: 'FRAME'",
                                                         "Asignar Valor | 64 | Tipo de control no tratable: 'FRAME'"}));
    boxes.clear();
    // A label called a check box has no Value: its box, and "N" read.
    EXPECT_EQ(leer(label, "CHECK"), "N");
    EXPECT_EQ(boxes.titles(), QStringList{"Control: Recuperar valor"});
}

TEST_F(Controles, PreparingSetsTheMembersOfEachKind)
{
    const auto preparar = [&](QWidget *w, const char *tipo, const char *alineacion) {
        InicializarControl(Control(w), tipo, alineacion, "IMPORTE", false, true, 12, "Importe del pago", 2, 9, true,
                           false, true, true, false, "-/", ";");
    };
    preparar(v.txtNombre, "TEXTBOX", " der ");
    EXPECT_EQ(Control(v.txtNombre).maxLength(), 12);
    EXPECT_TRUE(v.txtNombre->alignment() & Qt::AlignRight);
    EXPECT_EQ(v.txtNombre->toolTip(), "Importe del pago");
    preparar(v.txtNombre, "TEXTBOX", "IZQ");
    EXPECT_TRUE(v.txtNombre->alignment() & Qt::AlignLeft);

    preparar(v.ctlImporte, "CUSTOM_TEXTBOX", "CEN");
    const Control c(v.ctlImporte);
    EXPECT_EQ(c.get("lngMaxLength"), qv::Variant(qint32(12)));
    EXPECT_EQ(c.get("strFormato"), qv::Variant("IMPORTE"));
    EXPECT_EQ(c.get("booSigno"), qv::Variant(false));
    EXPECT_EQ(c.get("booMayusculas"), qv::Variant(true));
    EXPECT_EQ(c.get("lngDecimales"), qv::Variant(qint32(2)));
    EXPECT_EQ(c.get("lngNumeroMaximoDigitos"), qv::Variant(qint32(9)));
    EXPECT_EQ(c.get("booSeparadoresMiles"), qv::Variant(true));
    EXPECT_EQ(c.get("strToolTipText"), qv::Variant("Importe del pago"));
    EXPECT_EQ(c.get("intAlineacion"), qv::Variant(qint16(2)));
    EXPECT_EQ(c.get("booCualquierCaracter"), qv::Variant(false));
    EXPECT_EQ(c.get("booDigitos"), qv::Variant(true));
    EXPECT_EQ(c.get("strOtrosCaracteres"), qv::Variant("-/"));
    EXPECT_EQ(c.get("strProhibidos"), qv::Variant(";"));
    EXPECT_EQ(boxes.count(), 0);

    // A yes/no box gets only its tool tip, any other kind its ToolTipText.
    preparar(v.ctlCuota, "CUSTOM_SINO", "DER");
    EXPECT_EQ(v.ctlCuota->strToolTipText(), "Importe del pago");
    EXPECT_EQ(v.ctlCuota->lngMaxLength(), 0);
    EXPECT_EQ(v.ctlCuota->strFormato(), "TEXTO");
    EXPECT_EQ(v.ctlCuota->intAlineacion(), 0);
    preparar(v.lblNota, "LABEL", "DER");
    EXPECT_EQ(v.lblNota->toolTip(), "Importe del pago");
    // A plain box called a typed one lacks every member of a typed box:
    // each of the fifteen fails on its own and the others are tried.
    preparar(v.txtLinea[0], "CUSTOM_TEXTBOX", "");
    EXPECT_EQ(boxes.titles(), QStringList(15, "Inicializar Control"));
}

} // namespace
