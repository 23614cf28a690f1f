// The copy file windows under Qt offscreen: the path each composes from the
// folder and the name accepted, their texts in each language, their filters,
// the ways out, a starting folder that does not exist, and the drives.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "backup/gescs/carpetas.h"
#include "backup/gescs/f_elegir.h"
#include "backup/gescs/f_guardar.h"
#include "common/testing/boxlines.h"
#include "platform/core/system.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/printers.h"

namespace {

using qv::testing::ModalScript;

// Gives each test a temporary folder holding Datos/sub and a recorder that collects the message
// boxes, so that a test can assert which ones appeared, or that none did.
class VentanasTest : public ::testing::Test
{
protected:
    VentanasTest() { QDir().mkpath(folder.file(QStringLiteral("Datos/sub"))); }
    QString datos() const { return folder.file(QStringLiteral("Datos")); }
    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder boxes;
};

// F_GUARDAR shown on a folder, the name typed, accepted: its path.
QString guardado(const QString &p_strCarpeta, const QString &p_strNombre, QString *p_strTitulo = nullptr,
                 const QString &p_strIdioma = QStringLiteral("C"))
{
    // The folder, the default name and the language are set before exec, since the window is
    // filled from them as it opens.
    gescs::F_GUARDAR ventana;
    ventana.strPathDefecto = p_strCarpeta;
    ventana.strArchivoDefecto = QStringLiteral("Copia Seguridad 847 2007");
    ventana.strIdioma = p_strIdioma;
    ModalScript guion;
    bool habilitado = true;
    // The answer has to be registered before exec, which does not return until the window closes;
    // the lambda acts on the window while it is open. It can capture locals by reference because
    // they outlive that call.
    guion.answer(QStringLiteral("F_GUARDAR"), [&](QWidget *) {
        // Taken before the name is touched, so the last part is the default name the window
        // proposed. The order is title, accept button, cancel button, name.
        if (p_strTitulo)
            *p_strTitulo = ventana.windowTitle() + u'|' + ventana.cmd[0]->text() + u'|' + ventana.cmd[1]->text() +
                           u'|' + ventana.txtArchivo->text();
        // Blanks first, to read the state of the accept button, then the real name, which must
        // enable it again for the click to count.
        ventana.txtArchivo->setText(QStringLiteral("   "));
        habilitado = ventana.cmd[0]->isEnabled();
        ventana.txtArchivo->setText(p_strNombre);
        ventana.cmd[0]->click();
    });
    ventana.exec();
    EXPECT_FALSE(habilitado) << "a name of blanks cannot be accepted";
    EXPECT_TRUE(ventana.booAceptar);
    return ventana.strArchivoEscogido();
}

TEST_F(VentanasTest, TheSaveWindowGivesTheFolderAndTheNameWithTheExtensionKWE)
{
    QString textos;
    EXPECT_EQ(guardado(datos(), QStringLiteral("Copia Seguridad 847 2007"), &textos),
              datos() + QStringLiteral("/Copia Seguridad 847 2007.KWE"));
    EXPECT_EQ(textos, QStringLiteral("Indicar el nombre del fichero donde crear la copia de seguridad|&Aceptar|"
                                     "&Cancelar|Copia Seguridad 847 2007"));
    // The name is trimmed and cut at its first dot, not its last, before .KWE is added: "a.b.c"
    // gives "a.KWE", and ".oculta", with nothing before the dot, gives just ".KWE".
    for (const auto &[nombre, resultado] :
         {std::pair{"copia.bak", "copia.KWE"}, std::pair{"a.b.c", "a.KWE"}, std::pair{".oculta", ".KWE"},
          std::pair{"copia.KWE", "copia.KWE"}, std::pair{"  con blancos  ", "con blancos.KWE"}})
        EXPECT_EQ(guardado(datos(), QString::fromLatin1(nombre)), datos() + u'/' + QString::fromLatin1(resultado))
            << nombre;
    // The root already ends in the separator, while datos() does not and needs one added.
    EXPECT_EQ(guardado(QStringLiteral("/"), QStringLiteral("raiz")), QStringLiteral("/raiz.KWE"))
        << "no second separator";
    guardado(datos(), QStringLiteral("x"), &textos, QStringLiteral("E"));
    EXPECT_TRUE(textos.startsWith(
        QStringLiteral("Adierazi segurtasun kopia gordeko den fitxategiaren izena|&Onartu|&Ezeztatu|")));
    guardado(datos(), QStringLiteral("x"), &textos, QStringLiteral("e"));
    EXPECT_TRUE(textos.startsWith(QStringLiteral("Indicar"))) << "only E is Basque";
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(VentanasTest, TheWindowsOpenOnTheFolderGivenAndTheirWaysOutSayWhatWasAccepted)
{
    // A folder clicked in the list opens.
    gescs::F_GUARDAR ventana;
    ventana.strPathDefecto = datos();
    ModalScript guion;
    QString drive;
    guion.answer(QStringLiteral("F_GUARDAR"), [&](QWidget *) {
        drive = ventana.Unidad->currentText();
        // Matched by its ending, so the test does not depend on what the list may show before the
        // folder's name.
        const auto sub = ventana.Carpeta->findItems(QStringLiteral("sub"), Qt::MatchEndsWith);
        ASSERT_EQ(sub.size(), 1);
        // The signal is emitted by hand in place of a mouse click. Opening sub changes the folder
        // that the accepted path is built from, hence /sub/nueva.KWE below.
        emit ventana.Carpeta->itemClicked(sub.first());
        ventana.txtArchivo->setText(QStringLiteral("nueva"));
        ventana.cmd[0]->click();
    });
    ventana.exec();
    EXPECT_EQ(ventana.strArchivoEscogido(), datos() + QStringLiteral("/sub/nueva.KWE"));
    // The drive selected on opening must be one that contains the starting folder.
    EXPECT_TRUE(datos().startsWith(drive)) << drive.toStdString();

    // Cancel and the close box: nothing accepted.
    for (const bool cerrar : {false, true}) {
        // A new window for each way out, so that neither sees state left by the other. Both must
        // leave booAceptar false and the chosen path empty.
        gescs::F_ELEGIR elegir;
        elegir.strPathDefecto = datos();
        ModalScript otro;
        otro.answer(QStringLiteral("F_ELEGIR"), [&](QWidget *) {
            if (cerrar)
                elegir.close();
            else
                elegir.cmd[1]->click();
        });
        elegir.exec();
        EXPECT_FALSE(elegir.booAceptar);
        EXPECT_EQ(elegir.strArchivoEscogido(), QString());
    }

    // A folder that does not exist: one box, and the lists stay on the drive.
    gescs::F_GUARDAR perdida;
    perdida.strPathDefecto = folder.file(QStringLiteral("no/existe"));
    ModalScript tercero;
    QString carpeta;
    tercero.answer(QStringLiteral("F_GUARDAR"), [&](QWidget *) {
        // Read while the window is still open, after its load has failed to find the folder; it is
        // then cancelled.
        carpeta = perdida.Carpeta->strCarpeta();
        perdida.cmd[1]->click();
    });
    perdida.exec();
    EXPECT_EQ(common_testing::boxes(boxes), QStringList{common_testing::line("Form Load", qv::vbInformation,
                                                                             "No se ha encontrado la ruta de acceso")});
    // The folder shown must be a real fallback: neither empty nor anything under the missing path.
    EXPECT_FALSE(carpeta.isEmpty());
    EXPECT_FALSE(carpeta.startsWith(folder.file(QStringLiteral("no"))));
}

TEST_F(VentanasTest, TheChoiceWindowListsTheFilesOfItsFiltersAndGivesTheOneClicked)
{
    // Two names match *.KWE, one of them in lower case, one has another extension and one is
    // hidden. The filter should list the first two, and "*.*" those plus notas.txt, which makes
    // the 3 expected below; the hidden file appears in neither.
    folder.write(QStringLiteral("Datos/COPIA.KWE"), "x");
    folder.write(QStringLiteral("Datos/otra.kwe"), "x");
    folder.write(QStringLiteral("Datos/notas.txt"), "x");
    folder.write(QStringLiteral("Datos/.oculta.KWE"), "x");
    for (const auto &[idioma, filtros] :
         {std::pair{"C", QStringList{"Copia de seguridad (*.KWE)", "Todos los archivos (*.*)"}},
          std::pair{"E", QStringList{"Segurtasun  kopia (*.KWE)", "Artxivo Guztiak (*.*)"}}}) {
        gescs::F_ELEGIR ventana;
        ventana.strIdioma = QString::fromLatin1(idioma);
        ventana.strPathDefecto = datos();
        // One pattern with its Spanish and Basque descriptions; strIdioma picks which is shown.
        // The entry for all files is not added here, yet comes after it in the list.
        ventana.AddExtension(QStringLiteral("*.KWE"), QStringLiteral("Copia de seguridad"),
                             QStringLiteral("Segurtasun  kopia"));
        ModalScript guion;
        QStringList visto;
        bool antes = true, despues = false;
        guion.answer(QStringLiteral("F_ELEGIR"), [&](QWidget *) {
            for (int i = 0; i < ventana.cboExtension->count(); ++i)
                visto << ventana.cboExtension->itemText(i);
            for (int i = 0; i < ventana.Archivo->count(); ++i)
                visto << ventana.Archivo->item(i)->text();
            // Setting the index from code does not emit activated, which Qt keeps for a choice
            // made by the user, so the signal is emitted separately for the file list to be filled
            // again.
            ventana.cboExtension->setCurrentIndex(1);
            emit ventana.cboExtension->activated(1);
            visto << QString::number(ventana.Archivo->count());
            // With the list just refilled and no file clicked, there is nothing to accept; the
            // click on COPIA.KWE is what enables the button.
            antes = ventana.cmd[0]->isEnabled();
            const auto copia = ventana.Archivo->findItems(QStringLiteral("COPIA.KWE"), Qt::MatchExactly);
            ventana.Archivo->setCurrentItem(copia.first());
            emit ventana.Archivo->itemClicked(copia.first());
            despues = ventana.cmd[0]->isEnabled();
            ventana.cmd[0]->click();
        });
        ventana.exec();
        // The order follows the lambda: the two filters, the files under the first one, then the
        // count under the second.
        EXPECT_EQ(visto, filtros + QStringList({"COPIA.KWE", "otra.kwe", "3"})) << idioma;
        EXPECT_FALSE(antes);
        EXPECT_TRUE(despues);
        EXPECT_TRUE(ventana.booAceptar);
        EXPECT_EQ(ventana.strArchivoEscogido(), datos() + QStringLiteral("/COPIA.KWE"));
    }
    // Without a filter of the caller's, only "*.*".
    gescs::F_ELEGIR sola;
    // No language is set on this window either, so the text expected is the Spanish one.
    ModalScript guion;
    QStringList visto;
    guion.answer(QStringLiteral("F_ELEGIR"), [&](QWidget *) {
        for (int i = 0; i < sola.cboExtension->count(); ++i)
            visto << sola.cboExtension->itemText(i);
        sola.cmd[1]->click();
    });
    sola.exec();
    EXPECT_EQ(visto, QStringList{"Todos los archivos (*.*)"});
    EXPECT_EQ(boxes.count(), 0);
}

// The drive list: the mounted volumes the system has, the home folder
// first; a path is placed on the drive that holds it deepest.
TEST_F(VentanasTest, TheDriveListStartsAtHomeAndAPathLiesOnItsDrive)
{
    QComboBox unidades;
    gescs::LlenarUnidades(&unidades);
    // At least the home folder and the root, both of which are selected below.
    ASSERT_GE(unidades.count(), 2);
    EXPECT_EQ(unidades.itemText(0), QDir::homePath());
    // Home and "/" both contain this path, and the longer one wins, so the index is 0. The x/y
    // part is not created by the test: the path is placed by its text.
    EXPECT_TRUE(gescs::booSeleccionarUnidad(&unidades, QDir::homePath() + QStringLiteral("/x/y")));
    EXPECT_EQ(unidades.currentIndex(), 0);
    // The root is not inside the home folder, so the selection has to move off the first entry.
    EXPECT_TRUE(gescs::booSeleccionarUnidad(&unidades, QStringLiteral("/")));
    EXPECT_EQ(unidades.currentText(), QStringLiteral("/"));
}

} // namespace
