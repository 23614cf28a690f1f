// A run without a display: each box answered at once by its default button
// and its text in the run's error list, "GRV" where it reports a failure;
// the loads that fail then leave a serious entry instead of a box that waits.
#include <QDir>

#include <gtest/gtest.h>

#include "platform/core/msgbox.h"
#include "platform/core/vb.h"
#include "services/gesmidao/clsgestorerrores.h"
#include "services/gesmidao/clsgestorparametros.h"
#include "services/gesmidao/tests/serviciosfixture.h"
#include "services/gesmidao/unattendedboxes.h"

using gesmidao::UnattendedBoxes;
using namespace servicios_tests;

namespace {

using Cajas = qv::testing::DatabaseTest;

QString campo(const qv::Variant &entrada, const char *clave)
{
    return qv::vb::CStr(entrada.asObject()->item(QString::fromLatin1(clave)));
}

} // namespace

TEST_F(Cajas, EachBoxIsAnsweredByItsDefaultButtonAndListed)
{
    gesmidao::ClsGestorErrores g;
    gesmidao::ListaErrores lista;
    {
        UnattendedBoxes cajas(g, lista);
        EXPECT_EQ(qv::MsgBox("Fallo al copiar\r\nDestino: /x", qv::vbInformation, "Realizar Copia"), qv::vbOK);
        cajas.setDeclaracion(2, "REF0000002");
        EXPECT_EQ(qv::MsgBox("¿Cancelar?", qv::vbQuestion | qv::vbYesNo | qv::vbDefaultButton2, "KWE"), qv::vbNo);
        EXPECT_EQ(qv::MsgBox("Sin título", qv::vbOKCancel, ""), qv::vbOK);
        EXPECT_EQ(qv::MsgBox("Otra vez", qv::vbRetryCancel | qv::vbCritical, "Leer"), qv::vbCancel);
        EXPECT_EQ(qv::MsgBox("Abortar", qv::vbAbortRetryIgnore, "Leer"), qv::vbAbort);
        EXPECT_EQ(qv::MsgBox("¿Seguir?", qv::vbYesNoCancel, "T"), qv::vbYes);
    }
    // The recorder of the fixture is in place again.
    qv::MsgBox("después", qv::vbOKOnly, "T");
    EXPECT_EQ(boxes.count(), 1);

    ASSERT_EQ(lista.count(), 6);
    const QStringList tipos = {"GRV", "MEN", "GRV", "GRV", "GRV", "MEN"};
    for (qsizetype i = 1; i <= lista.count(); ++i) {
        EXPECT_EQ(campo(lista.item(i), "CODIGO"), "103");
        EXPECT_EQ(campo(lista.item(i), "TIPO"), tipos[i - 1]) << i;
    }
    EXPECT_EQ(campo(lista.item(1), "DESCRIPCION"), "Realizar Copia: Fallo al copiar Destino: /x");
    EXPECT_EQ(campo(lista.item(1), "CORRELATIVO"), "0");
    EXPECT_EQ(campo(lista.item(1), "REFERENCIA"), "----------");
    EXPECT_EQ(campo(lista.item(2), "CORRELATIVO"), "2");
    EXPECT_EQ(campo(lista.item(2), "REFERENCIA"), "REF0000002");
    EXPECT_EQ(campo(lista.item(3), "DESCRIPCION"), "Sin título");
}

// A broken parameters file, or none without a display: the load ends at
// once and the run's list holds why, as serious entries.
TEST_F(Cajas, ABrokenParametersFileEndsAtOnceWithASeriousEntry)
{
    gesmidao::ClsGestorErrores g;
    gesmidao::ListaErrores lista;
    UnattendedBoxes cajas(g, lista);
    gesmidao::clsGestorParametros p;
    ASSERT_TRUE(p.booCargarConfiguracion(referenciaEnvio(), "MI_PARAMETROS"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("PAR.INI"));
    bool booAceptado = false;
    EXPECT_FALSE(p.booCargar_FicParametros(folder.file("PAR.INI"), booAceptado, false));
    p.booPantalla = false;
    p.strCarpetaFicPar = folder.path();
    EXPECT_FALSE(p.booCargar_FicParametros(QStringList{}, booAceptado, false));
    ASSERT_EQ(lista.count(), 2);
    for (const qv::Variant &e : lista) {
        EXPECT_EQ(campo(e, "TIPO"), "GRV");
        EXPECT_TRUE(campo(e, "DESCRIPCION").startsWith("Cargar Parámetros: ")) << campo(e, "DESCRIPCION").toStdString();
    }
}
