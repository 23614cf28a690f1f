// The older build of the message loader, as the filing manager and the import
// wizard use it: every tagged control takes its caption from the message its
// whole tag names, a missing message leaves it empty, tooltips stay.
#include <gtest/gtest.h>

#include "common/gesmsg/clsgesmsg.h"
#include "common/gesmsg/tests/formulariofixture.h"
#include "platform/testing/messageboxrecorder.h"

using gesmsg::clsGesMSG;
using qv::testing::MessageBoxRecorder;
using qv::testing::TempFolder;

TEST(MessageLoaderWholeTag, EveryTaggedControlTakesTheMessageOfItsTagAsItStands)
{
    MessageBoxRecorder boxes;
    TempFolder folder;
    auto dtb =
        abrirMensajes(folder, "INSERT INTO PRESENTACION_MENSAJES VALUES ('MSG:M_ACEPTAR', 'Aceptar', 'Onartu');");
    clsGesMSG msg;
    msg.strTabla = "PRESENTACION_MENSAJES";
    msg.strIdioma = "E";
    ASSERT_TRUE(msg.booCargar(dtb));

    Formulario f;
    msg.CargarMensajes(f.ventana(), "M_VENTANA");
    EXPECT_EQ(f.form->windowTitle(), "Aitorpenen aurkezpena");
    EXPECT_EQ(f.cmdCancelar->text(), "Utzi");
    EXPECT_EQ(f.cmdAceptar->text(), "Onartu");
    // Neither trimmed nor upper-cased, and no falling back to the code.
    EXPECT_EQ(f.lblTitulo->text(), "");
    EXPECT_EQ(f.chkVacio->text(), "");
    EXPECT_EQ(f.lblSinMensaje->text(), "");
    EXPECT_EQ(f.lblSinTag->text(), "Sin tag_");
    EXPECT_EQ(f.txtNif->text(), "12345678Z");
    // Tooltips are left alone.
    EXPECT_EQ(f.cmdAceptar->toolTip(), " ttt: m_ayuda_aceptar");
    EXPECT_EQ(f.txtNif->toolTip(), "TTT:M_AYUDA_NIF");

    const auto falta = [](const QString &codigo) {
        return "No se pudo encontrar el mensaje '" + codigo + "' en el idioma 'E'.";
    };
    EXPECT_EQ(boxes.prompts(), (QStringList{falta("MSG:M_ARCHIVO"), falta("  msg:  m_titulo "), falta("MSG:M_NIF"),
                                            falta("MSG:M_NO_EXISTE"), falta("msg:m_vacio"), falta("MSG:M_LINEA"),
                                            falta("MSG:M_LINEA")}));
    EXPECT_EQ(boxes.titles().first(), "qv_gesmsg_tag_entero_tests");

    // A caption code without a message empties the caption.
    boxes.clear();
    msg.CargarMensajes(f.ventana(), "M_OTRA");
    EXPECT_EQ(f.form->windowTitle(), "");
    EXPECT_EQ(boxes.prompts().first(), falta("M_OTRA"));
}
