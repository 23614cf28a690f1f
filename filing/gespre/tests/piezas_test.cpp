// The pieces the selection screen uses: a drop-down's entries and the filter
// value it sets, and the Enabled states of a window remembered across a run.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include "filing/gespre/clscampoconsulta.h"
#include "filing/gespre/clscomboconsulta.h"
#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/estadoformulario.h"
#include "filing/gespre/tests/fixtura.h"
#include "platform/testing/databasetest.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace {

using gespre::clsGesPresentacion;

// Checks two helpers of the selection screen against real Qt widgets. The fixture writes a
// configuration and a list data base, loads them into a job, and lets each drop-down fill one
// shared combo box, whose entries and current index are then compared with the filter value held
// by the field. The second test needs no data base: it saves the Enabled states of a window's
// buttons, removes one button and restores the rest.
class Desplegable : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        // Both drop-downs filter on PER_COD, but SIN shows the NIF as its description, so code and
        // visible text differ there.
        referencia = databaseFile("VEDIZE06.MDB", gespre::pruebas::tablasConfiguracion() + R"(
INSERT INTO PRESENTACION_CAMPOS VALUES
  (1, 'NIF', 'STR', '9', 'I', 'NIF', 'IFZ', 'S', 'S', '0', NULL, NULL, 'NIF', 'IFZ', NULL),
  (2, 'PER_COD', 'STR', '2', 'C', 'Periodo', 'Aldia', 'S', 'S', '0', NULL, NULL, 'Per.', 'Ald.', NULL);
INSERT INTO PRESENTACION_COMBOS VALUES (1, 'CON', 'Con todos', 'Denak', 'PER_COD', 'PER_COD', 'S', '2500.5'),
  (2, 'SIN', 'Sin todos', 'Denak gabe', 'PER_COD', 'NIF', '', 'ancho');
)");
        datos = databaseFile("DUZODA06.MDB", gespre::pruebas::tablaLista() + R"(
INSERT INTO LST03 VALUES ('22222222J', 2006, '2T', 0), ('11111111H', 2006, '1T', 0), ('33333333P', 2006, NULL, 0);
)");
        job.strBD = datos;
        job.strConsulta = QStringLiteral("LST03");
        job.strFicConfiguracion = folder.file("TOLVE_2006.INI");
        ASSERT_TRUE(job.booCargarConfiguracion(referencia));
    }

    // Refills the shared combo box, so the entries of an earlier call are gone and the current
    // index belongs to the last drop-down loaded.
    QStringList entradas(gespre::clsComboConsulta &p_combo)
    {
        p_combo.CargarComboBox(qv::ui::Control(&cbo));
        QStringList t;
        for (int i = 0; i < cbo.count(); ++i)
            t << cbo.itemText(i);
        return t;
    }

    QString referencia;
    QString datos;
    clsGesPresentacion job;
    QWidget form;
    // Declared after the form, so it is destroyed first and leaves its parent; in the other order
    // the form would delete a member.
    QComboBox cbo{&form};
};

TEST_F(Desplegable, ListsTheCodesAndSelectsTheEntryOfTheFilterValue)
{
    auto &con = *job.colCombos.item("CON");
    auto &sin = *job.colCombos.item("SIN");
    EXPECT_EQ(con.lngAnchura, 2500) << "halves to the even number";
    // A width that is not a number ("ancho") loads as 0.
    EXPECT_EQ(sin.lngAnchura, 0);
    EXPECT_FALSE(sin.booOpcionTodos);
    EXPECT_EQ(entradas(con), QStringList({"(Todos)", "", "1T", "2T"}));
    // No filter: the all-values entry and the empty code both count as chosen,
    // and the last of them stays selected.
    EXPECT_EQ(cbo.currentIndex(), 1);
    // The order is that of the hidden codes, not of the NIFs shown: empty, 1T, 2T.
    EXPECT_EQ(entradas(sin), QStringList({"33333333P", "11111111H", "22222222J"}));
    EXPECT_EQ(cbo.currentIndex(), 0) << "no filter: the row whose code is empty";
    auto &periodo = *job.colCampos.item("PER_COD");
    // Blanks and case do not count in the match, so this finds 1T, the second row of SIN.
    periodo.strValorSeleccion = QStringLiteral(" 1t");
    entradas(sin);
    EXPECT_EQ(cbo.currentIndex(), 1);
    periodo.strValorSeleccion = QStringLiteral("4T");
    entradas(con);
    EXPECT_EQ(cbo.currentIndex(), -1);
    EXPECT_EQ(periodo.strValorSeleccion, "4T") << "a value that matches nothing stays";
    // Entry 3 is 2T, after the all-values entry, the empty code and 1T.
    con.lngValorSeleccionado(3);
    EXPECT_EQ(periodo.strValorSeleccion, "2T");
    con.lngValorSeleccionado(0);
    EXPECT_EQ(periodo.strValorSeleccion, "");
    sin.lngValorSeleccionado(1);
    EXPECT_EQ(periodo.strValorSeleccion, "1T");
    sin.lngValorSeleccionado(-1);
    EXPECT_EQ(periodo.strValorSeleccion, "");
    EXPECT_EQ(boxes.count(), 0);
    // A position past the end is reported in a box and leaves the filter empty, whereas -1 above
    // clears it silently.
    sin.lngValorSeleccionado(7);
    EXPECT_EQ(boxes.last().title, "Property let Valor Seleccionado");
    EXPECT_EQ(periodo.strValorSeleccion, "");
}

TEST(EstadoFormulario, ARunLeavesEveryControlAsItWasAndSkipsOneThatWent)
{
    QWidget form;
    auto uno = new QPushButton(&form);
    uno->setObjectName("cmdUno");
    uno->setEnabled(false);
    QPushButton *cmd[3];
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QPushButton(&form);
        cmd[i]->setObjectName("cmd");
        // The three buttons share one object name, so the index property tells them apart when
        // states are saved and restored.
        cmd[i]->setProperty(qv::ui::kIndexProperty, i);
    }
    cmd[1]->setEnabled(false);
    const qv::ui::Window ventana(&form);
    gespre::colEstadoFormulario estado;
    // The last argument also disables the controls once their states are stored.
    gespre::GuardarEstadoFormulario(ventana, estado, true);
    EXPECT_EQ(estado.count(), 4);
    for (QPushButton *b : {uno, cmd[0], cmd[1], cmd[2]})
        EXPECT_FALSE(b->isEnabled());
    delete cmd[2];
    gespre::RecuperarEstadoFormulario(ventana, estado);
    EXPECT_FALSE(uno->isEnabled());
    EXPECT_TRUE(cmd[0]->isEnabled());
    EXPECT_FALSE(cmd[1]->isEnabled());
    // This mode enables even the button saved as disabled; the unknown mode 7 below then changes
    // nothing.
    gespre::AsignarEstadoFormulario(ventana, estado, gespre::kHabilitarTodos);
    EXPECT_TRUE(uno->isEnabled());
    gespre::AsignarEstadoFormulario(ventana, estado, 7);
    EXPECT_TRUE(uno->isEnabled());
}

} // namespace
