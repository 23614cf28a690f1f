// The older build of the control manager: no tag index, and the INI file of
// the controls with memory is a public field that starts as the carrying
// binary's own name with ".INI" in its folder; re-layout and states work as
// in the full build, over the older small object model.
#include <QFileInfo>

#include <gtest/gtest.h>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "common/manejadorcontroles/tests/formfixture.h"
#include "platform/core/system.h"
#include "platform/testing/fixtures.h"

namespace {

using manejadorcontroles::clsManejadorControles;
using namespace manejadorcontroles::testing;

template <class T>
concept HasTagIndex = requires(T m)
{
    m.strValorControl(QString());
};
static_assert(!HasTagIndex<clsManejadorControles>, "the older build has no tag index");

TEST(ManejadorBasico, KeepsItsIniFileBesideTheBinaryUnderTheBinarysName)
{
    clsManejadorControles m;
    static const int here = 0;
    const QString folder = qv::sys::moduleFolder(&here);
    EXPECT_EQ(m.strFicheroConfiguracion, folder + "/qv_manejadorcontroles_basico_tests.INI");

    qv::testing::TempFolder dir;
    m.strFicheroConfiguracion = dir.write("VENTANA.INI", "[Datos]\r\nNombre=Ana\r\n");
    Form f;
    m.InicializarFormularioNormal(f.window());
    m.AsignarControlConMemoria(f["txtNombre"], "Datos", "Nombre", "");
    m.AsignarControlConMemoria(f["chkActivo"], "Datos", "Activo", "1");
    m.CargarControlesConMemoria(f.window());
    EXPECT_EQ(f.txtNombre->text(), "Ana");
    EXPECT_TRUE(f.chkActivo->isChecked());
    f.txtNombre->setText("Luis");
    m.GuardarControlesConMemoria(f.window());
    EXPECT_EQ(qv::testing::readFile(m.strFicheroConfiguracion), "[Datos]\r\nNombre=Luis\r\nActivo=1\r\n");
}

TEST(ManejadorBasico, LaysOutAndRestoresStatesOverTheOlderObjectModel)
{
    Form f;
    f["cmdAceptar"].setLeft(5000);
    f["cmdAceptar"].setHeight(1000);
    clsManejadorControles m;
    m.InicializarFormularioNormal(f.window());
    m.AsignarControlAdaptable(f["cmdAceptar"], false, true, true, false, 2, 2);
    f.window().setWidth(8000);
    f.window().setHeight(5985);
    qv::testing::MessageBoxRecorder r;
    m.Resize(f.window());
    EXPECT_EQ(f["cmdAceptar"].left(), 4500);
    EXPECT_EQ(f["cmdAceptar"].height(), 992);
    m.GuardarEstadoControles(f.window());
    m.DeshabilitarControles(f.window());
    EXPECT_FALSE(f.txtNombre->isEnabled());
    m.RecuperarEstadoControles(f.window());
    EXPECT_TRUE(f.txtNombre->isEnabled());
    EXPECT_EQ(r.count(), 0);
}

} // namespace
