// The message loader as the print processor's windows use it: loading a
// table, looking texts up in either language, and filling a window from
// "MSG:" tags and "TTT:" tooltips, with the exact texts of its boxes.
#include <gtest/gtest.h>

#include "common/gesmsg/clsgesmsg.h"
#include "common/gesmsg/tests/formulariofixture.h"
#include "platform/testing/collections.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/messageboxrecorder.h"

using gesmsg::clsGesMSG;
using qv::testing::keysOf;
using qv::testing::MessageBoxRecorder;
using qv::testing::TempFolder;

namespace {

// Rebuilds the prompt strMensaje shows. The code appears in the form it was searched in, so a code
// that comes from a control's tag or tooltip is expected here already trimmed and upper-cased by
// CargarMensajes.
QString noEncontrado(const QString &codigo, const QString &idioma)
{
    return "No se pudo encontrar el mensaje '" + codigo + "' en el idioma '" + idioma + "'.";
}

// Gives each test a fresh loader in its default language, "C", pointed at the test table. Nothing
// is loaded here, so a test can first add rows, rename the table or fill a window from an empty
// loader. Tests that need texts must call booCargar themselves.
class MessageLoaderTest : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        dtb = abrirMensajes(folder);
        msg.strTabla = "PRESENTACION_MENSAJES";
    }

    qv::store::DatabaseRef dtb;
    clsGesMSG msg;
};

} // namespace

TEST_F(MessageLoaderTest, LoadsEveryRowInTableOrderAndALaterLoadGivesExactlyTheNewContents)
{
    ASSERT_TRUE(msg.booCargar(dtb));
    // The loader's SELECT has no ORDER BY, so the keys stand in the order the data base handed
    // over the rows.
    EXPECT_EQ(keysOf(msg.colMensajes),
              (QStringList{"M_VENTANA", "M_TITULO", "M_ACEPTAR", "M_CANCELAR", "M_AYUDA_ACEPTAR", "M_NIF",
                           "M_AYUDA_NIF", "M_VACIO", "M_ARCHIVO", "M_LINEA"}));
    // The lower-case key finds M_TITULO because the collection ignores case. Positions count from
    // 1, and booCargar adds the Spanish text before the Basque one.
    const auto &textos = msg.colMensajes.item("m_titulo");
    EXPECT_EQ(textos.key(1), "C");
    EXPECT_EQ(textos.item(1), "Selección de declaraciones");
    EXPECT_EQ(textos.key(2), "E");
    EXPECT_EQ(textos.item(2), "Aitorpenen hautaketa");

    // One old row is kept and one added, so a load that appended instead of clearing first would
    // fail on M_NIF or leave old keys behind.
    dtb->execute("DELETE FROM PRESENTACION_MENSAJES WHERE CODIGO <> 'M_NIF'");
    dtb->execute("INSERT INTO PRESENTACION_MENSAJES VALUES ('M_NUEVO', ' Nuevo ', ' Berria ')");
    ASSERT_TRUE(msg.booCargar(dtb));
    EXPECT_EQ(keysOf(msg.colMensajes), (QStringList{"M_NIF", "M_NUEVO"}));
    // Texts are kept as read.
    EXPECT_EQ(msg.strMensaje("M_NUEVO"), " Nuevo ");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MessageLoaderTest, ACodeMetTwiceStopsTheLoadThereAfterOneUntitledBox)
{
    // The code differs from M_ACEPTAR only in case, which is enough to clash as a key. It arrives
    // as the eleventh row, with M_DESPUES behind it to show that reading stops at the clash.
    dtb->execute("INSERT INTO PRESENTACION_MENSAJES VALUES ('m_aceptar', 'Otra vez', 'Berriro'),"
                 " ('M_DESPUES', 'Después', 'Ondoren')");
    EXPECT_FALSE(msg.booCargar(dtb));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "");
    EXPECT_EQ(boxes.last().style, qv::vbInformation);
    // The prompt quotes the code of the repeated row, not that of the row already held, hence the
    // lower case.
    EXPECT_EQ(boxes.last().prompt, "El mensaje 'm_aceptar' está repetido en la tabla PRESENTACION_MENSAJES");
    // A false result does not mean an empty loader: the ten messages before the clash can still be
    // looked up.
    EXPECT_EQ(msg.colMensajes.count(), 10);
    EXPECT_FALSE(msg.colMensajes.contains("M_DESPUES"));
}

TEST_F(MessageLoaderTest, AStatementThatFailsLeavesNothingLoaded)
{
    // The good load first gives the final check its meaning: the contents are cleared before the
    // statement runs, so its failure cannot leave the old messages in place.
    ASSERT_TRUE(msg.booCargar(dtb));
    msg.strTabla = "NO_EXISTE";
    EXPECT_FALSE(msg.booCargar(dtb));
    EXPECT_EQ(boxes.titles(), QStringList{"booBAS_CargarColeccion"});
    EXPECT_TRUE(msg.colMensajes.isEmpty());
}

TEST_F(MessageLoaderTest, TableAndColumnsAreTheCallersToName)
{
    dtb->execute("CREATE TABLE MI_MENSAJES_PROIMP (COD TEXT COLLATE ICASE, CAS TEXT COLLATE ICASE, EUS TEXT COLLATE "
                 "ICASE)");
    dtb->execute("INSERT INTO MI_MENSAJES_PROIMP VALUES ('PREV', 'Vista previa', 'Aurrebista')");
    // The table and column names are put into the SELECT when booCargar runs, so they must be set
    // before it.
    msg.strTabla = "MI_MENSAJES_PROIMP";
    msg.strCampoCodigo = "COD";
    msg.strCampoCas = "CAS";
    msg.strCampoEus = "EUS";
    msg.strIdioma = "E";
    ASSERT_TRUE(msg.booCargar(dtb));
    EXPECT_EQ(msg.strMensaje("prev"), "Aurrebista");
}

TEST_F(MessageLoaderTest, LookupsFollowTheLanguageKeyInAnyCaseAndTellWhatIsMissing)
{
    struct Case
    {
        const char *idioma;
        const char *codigo;
        QString texto;
        QString box; // empty: no box
    } cases[] = {
        {"C", "M_ACEPTAR", "Aceptar", ""},
        {"e", "m_aceptar", "Onartu", ""},
        // A null Basque text is an empty text, not a missing one.
        {"E", "M_VACIO", "", ""},
        {"C", "M_NO_EXISTE", "", noEncontrado("M_NO_EXISTE", "C")},
        {"X", "M_ACEPTAR", "", noEncontrado("M_ACEPTAR", "X")},
        // The code is used as given: blanks belong to it.
        {"C", " M_ACEPTAR", "", noEncontrado(" M_ACEPTAR", "C")},
    };
    ASSERT_TRUE(msg.booCargar(dtb));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.idioma << " " << c.codigo);
        boxes.clear();
        // Both languages are held after one load, and strIdioma is read at each lookup, so
        // changing it needs no new load.
        msg.strIdioma = c.idioma;
        EXPECT_EQ(msg.strMensaje(c.codigo), c.texto);
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().prompt, c.box);
            // strMensaje passes no title and the box gets the default one, while the box of a
            // failed load is given an empty title.
            EXPECT_EQ(boxes.last().title, "qv_gesmsg_tests");
            EXPECT_EQ(boxes.last().style, qv::vbInformation);
        }
    }
}

TEST_F(MessageLoaderTest, WithThePrefixOnlyMsgTagsTakeTheirCaptionAndTooltipsTakeTheirs)
{
    ASSERT_TRUE(msg.booCargar(dtb));
    Formulario f;
    msg.CargarMensajes(f.ventana(), "M_VENTANA", true);

    EXPECT_EQ(f.form->windowTitle(), "Presentación de declaraciones");
    EXPECT_EQ(f.mnuArchivo->text(), "Archivo");
    // The tag "  msg:  m_titulo " becomes "MSG:  M_TITULO" when trimmed and upper-cased; the rest
    // after the prefix is trimmed again, giving M_TITULO.
    EXPECT_EQ(f.lblTitulo->text(), "Selección de declaraciones");
    EXPECT_EQ(f.cmdAceptar->text(), "Aceptar");
    EXPECT_EQ(f.cmdAceptar->toolTip(), "Acepta la selección");
    // Without the prefix the caption stays.
    EXPECT_EQ(f.cmdCancelar->text(), "Cancelar_");
    // A text box has no caption: passed over, its tooltip still taken.
    EXPECT_EQ(f.txtNif->text(), "12345678Z");
    EXPECT_EQ(f.txtNif->toolTip(), "NIF del declarante");
    // A missing message gives the code.
    EXPECT_EQ(f.lblSinMensaje->text(), "M_NO_EXISTE");
    EXPECT_EQ(f.chkVacio->text(), "Sin traducir");
    EXPECT_EQ(f.lblAyudaFalta->toolTip(), "M_FALTA");
    // Only a copy of the tooltip is upper-cased for the prefix test, so a text without "TTT:"
    // keeps its own case.
    EXPECT_EQ(f.lblAyudaLibre->toolTip(), "Sin prefijo");
    EXPECT_EQ(f.lblLinea0->text(), "Línea");
    EXPECT_EQ(f.lblLinea1->text(), "Línea");
    EXPECT_EQ(f.lblSinTag->text(), "Sin tag_");
    // One box per missing message, in the window's order.
    EXPECT_EQ(boxes.prompts(), (QStringList{noEncontrado("M_NO_EXISTE", "C"), noEncontrado("M_FALTA", "C")}));
}

TEST_F(MessageLoaderTest, InBasqueAnEmptyTextGivesTheCodeWithoutABox)
{
    ASSERT_TRUE(msg.booCargar(dtb));
    msg.strIdioma = "E";
    Formulario f;
    msg.CargarMensajes(f.ventana(), "M_VENTANA", true);
    EXPECT_EQ(f.form->windowTitle(), "Aitorpenen aurkezpena");
    EXPECT_EQ(f.lblTitulo->text(), "Aitorpenen hautaketa");
    EXPECT_EQ(f.cmdAceptar->toolTip(), "Hautaketa onartzen du");
    // The message exists with an empty Basque text, so strMensaje finds it and shows no box;
    // CargarMensajes then puts the code in place of the empty text.
    EXPECT_EQ(f.chkVacio->text(), "M_VACIO");
    EXPECT_EQ(boxes.prompts(), (QStringList{noEncontrado("M_NO_EXISTE", "E"), noEncontrado("M_FALTA", "E")}));
}

TEST_F(MessageLoaderTest, WithoutThePrefixTheWholeTagIsLookedUpPrefixIncluded)
{
    ASSERT_TRUE(msg.booCargar(dtb));
    Formulario f;
    msg.CargarMensajes(f.ventana(), "", false);
    // An empty caption code leaves the caption.
    EXPECT_EQ(f.form->windowTitle(), "Presentación_");
    EXPECT_EQ(f.cmdCancelar->text(), "Cancelar");
    // The caption falls back to the tag as normalised: outer blanks are gone, the two inside
    // remain.
    EXPECT_EQ(f.lblTitulo->text(), "MSG:  M_TITULO");
    EXPECT_EQ(f.cmdAceptar->text(), "MSG:M_ACEPTAR");
    // Tooltips are handled as with the prefix.
    EXPECT_EQ(f.cmdAceptar->toolTip(), "Acepta la selección");
    EXPECT_EQ(f.lblSinTag->text(), "Sin tag_");
    // Each control's caption is looked up before its tooltip, which places M_FALTA among the tag
    // codes. M_NIF has a box although a text box takes no caption, because the lookup comes before
    // the assignment. The two M_LINEA controls give a box each.
    EXPECT_EQ(boxes.prompts(), (QStringList{noEncontrado("MSG:M_ARCHIVO", "C"), noEncontrado("MSG:  M_TITULO", "C"),
                                            noEncontrado("MSG:M_ACEPTAR", "C"), noEncontrado("MSG:M_NIF", "C"),
                                            noEncontrado("MSG:M_NO_EXISTE", "C"), noEncontrado("MSG:M_VACIO", "C"),
                                            noEncontrado("M_FALTA", "C"), noEncontrado("MSG:M_LINEA", "C"),
                                            noEncontrado("MSG:M_LINEA", "C")}));
}

TEST_F(MessageLoaderTest, ACaptionCodeWithoutAMessageEmptiesTheCaptionAfterItsBox)
{
    Formulario f;
    // Nothing loaded: every code is missing.
    msg.CargarMensajes(f.ventana(), "M_VENTANA", true);
    // The window's caption takes strMensaje's result directly, without the fall-back to the code
    // that controls have.
    EXPECT_EQ(f.form->windowTitle(), "");
    EXPECT_EQ(boxes.prompts().first(), noEncontrado("M_VENTANA", "C"));
    EXPECT_EQ(f.lblTitulo->text(), "M_TITULO");
}

TEST(MessageLoaderShipped, TheReferenceDataBaseHasTheTablesItsLoadersRead)
{
    MessageBoxRecorder boxes;
    auto dtb = qv::store::Database::open(QStringLiteral(QV_APP_DIR "/VEDIZE06.MDB"), qv::store::OpenFlag::ReadOnly);
    for (const QString tabla : {"PRESENTACION_MENSAJES", "MI_MENSAJES_PROIMP"}) {
        // Only the table name is set, so both tables must carry the default column names and hold
        // no code twice, or the load gives false.
        clsGesMSG msg;
        msg.strTabla = tabla;
        EXPECT_TRUE(msg.booCargar(dtb)) << tabla.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}
