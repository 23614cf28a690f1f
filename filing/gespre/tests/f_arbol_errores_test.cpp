// The error tree's window: groups and their error lines as tree nodes with
// their pictures (at most 1000 groups), the captions from the messages, and
// the printed listing: wrapping at 110 characters under the text after the
// first colon, the blank line when the level falls, the cap of 5000 nodes,
// 78 lines a page under the eight header lines, read back from PDF.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "filing/gespre/f_arbol_errores.h"
#include "filing/gespre/tests/mensajes.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/pdfreading.h"
#include "platform/testing/printers.h"
#include "platform/ui/treeview.h"
#include "platform/ui/window.h"

namespace {

using namespace gespre;

// Pairs an error tree with the window that shows it, and checks the window through its nodes, its
// listing lines and its printed pages. A test fills arbol first and then calls abrir, which hands
// the tree's collection to a new window and shows it. After that the test reads nodes through
// vista, or asks the window for colLineasListado, the lines that printing lays out in pages. The
// print system is set outside the window, so the printing tests install their own before abrir and
// take it out at the end.
struct Ventana
{
    clsArbolErrores arbol;
    std::unique_ptr<F_ARBOL_ERRORES> ventana;

    // The messages, the collection and the model are all assigned before show(), so the window has
    // them when it appears. The language picks the captions: "C" gives Spanish and "E" Basque. A
    // second call replaces the earlier window.
    void abrir(const char *p_strIdioma = "C")
    {
        ventana = std::make_unique<F_ARBOL_ERRORES>();
        ventana->objGestorMensajes = pruebas::gestorArbol(p_strIdioma);
        ventana->colErrores = arbol.colErrores;
        ventana->strModelo = "847";
        ventana->show();
    }
    qv::ui::TreeView vista() const
    {
        return qv::ui::TreeView(qv::ui::Window(ventana.get()).control(QStringLiteral("Arbol")));
    }
};

TEST(ArbolErroresVentana, ShowsGroupsThenTheirErrorLinesWithPicturesAndMessageCaptions)
{
    qv::testing::MessageBoxRecorder cajas;
    Ventana v;
    v.arbol.AgregarGrupo("12345678Z PÉREZ", "K_1", "", true, "INFORMATIVO");
    v.arbol.AgregarGrupo("Datos", "K_1_D", "K_1", false, "OTRO");
    v.arbol.booAgregarError("K_1", "NIF incorrecto", "NIF", "1234");
    // An error whose message, field and value are all empty gets no node: two groups and four
    // errors make 5 nodes, not 6.
    v.arbol.booAgregarError("K_1", "", "", "");
    v.arbol.booAgregarError("K_1", "", "Nombre", "");
    v.arbol.booAgregarError("K_1_D", "", "", "sólo valor");
    v.abrir();
    EXPECT_EQ(v.ventana->windowTitle(), "Listado de Errores");
    EXPECT_EQ(v.ventana->cmd4->text(), "&Salir");
    const qv::ui::TreeView t = v.vista();
    ASSERT_EQ(t.nodeCount(), 5);
    QStringList textos;
    // Nodes are numbered from 1, parents before their children. Each is flattened to
    // level|picture|text, so a single comparison covers order, depth, picture and wording.
    for (int i = 1; i <= t.nodeCount(); ++i)
        textos << QStringLiteral("%1|%2|%3").arg(t.node(i).level()).arg(t.node(i).image()).arg(t.node(i).text());
    EXPECT_EQ(textos, QStringList({"0|3|12345678Z PÉREZ", "1|1|NIF: NIF incorrecto '1234'", "1|1|Nombre:", "1|2|Datos",
                                   "2|1|'sólo valor'"}));
    // The fourth argument of AgregarGrupo decides this: true for K_1, false for K_1_D.
    EXPECT_TRUE(t.node("K_1").expanded());
    EXPECT_FALSE(t.node("K_1_D").expanded());
    // Error lines first, then the child groups.
    EXPECT_EQ(v.ventana->Arbol->topLevelItem(0)->child(2)->text(0), "Datos");
    EXPECT_EQ(cajas.count(), 0);
}

TEST(ArbolErroresVentana, ShowsAtMostTheFirstThousandGroupsWithAllTheirErrors)
{
    Ventana v;
    // Raised above the 2400 errors added below, so that the cap on groups is the only limit at
    // work.
    v.arbol.lngNumeroMaximoErrores = 5000;
    for (int i = 1; i <= 1200; ++i) {
        const QString clave = QStringLiteral("K_%1").arg(i);
        v.arbol.AgregarGrupo(clave, clave, "", false, "INFORMATIVO");
        v.arbol.booAgregarError(clave, "uno", "", "");
        v.arbol.booAgregarError(clave, "dos", "", "");
    }
    v.abrir();
    // 1000 groups with two errors each make 1000 * 3 = 3000 nodes. The last one hangs from K_1000,
    // so the cap drops whole groups and not single errors.
    EXPECT_EQ(v.vista().nodeCount(), 3000);
    EXPECT_EQ(v.vista().node(3000).parent().key(), "K_1000");
}

// Builds a text of exactly the length asked for, with a blank at every 7th character: "bcdefg
// ijklmn ". As the blanks are regular, the place of each cut can be worked out beforehand. The
// lengths used here (108, 109 and 300) are not multiples of 7, so no text ends in a blank that
// trimming would take away.
QString lineaDe(int p_lngLongitud, const QString &p_strInicio = {})
{
    QString s = p_strInicio;
    int n = 0;
    while (s.size() < p_lngLongitud)
        s += (++n % 7 == 0) ? u' ' : QChar(u'a' + n % 26);
    return s.left(p_lngLongitud);
}

TEST(ArbolErroresListado, WrapsLongLinesUnderTheTextAfterTheFirstColon)
{
    struct Caso
    {
        QString texto; // of an error line at level 1 (two blanks of indentation)
        QStringList lineas;
    };
    const QString exacta = lineaDe(108);
    const QString larga = lineaDe(109);
    const QString sinBlancos(150, u'x');
    // The case that just fits: 2 blanks of indentation and 108 characters make 110, so the line
    // stays whole.
    QList<Caso> casos{{exacta, {"  " + exacta}}};
    {
        // 111 characters with the indentation: the left part up to the last blank, the rest under two blanks.
        const QString linea = "  " + larga;
        // The last blank is the 105th character of the text, position 107 with the indentation.
        // The cut falls after it, so the first line keeps its trailing blank and 4 characters go
        // to the second.
        const int corte = F_ARBOL_ERRORES::lngCalcularPosicionCorte(linea, 110);
        EXPECT_EQ(linea.at(corte - 1), u' ');
        casos.append({larga, {linea.left(corte), "  " + linea.mid(corte).trimmed()}});
    }
    for (const Caso &c : casos) {
        Ventana v;
        v.arbol.AgregarGrupo("grupo", "G", "", true, "INFORMATIVO");
        // As a value only, the text is shown between apostrophes: give it as a field less its colon instead.
        auto &g = *v.arbol.colErrores->item(1);
        // The three texts are put straight into the group's collection, with only the first one
        // filled, so the line shows neither a colon nor apostrophes. The collection counts from 1.
        g.colErrores.add([&] {
            colTernaError t;
            t.add(c.texto);
            t.add(QString());
            t.add(QString());
            return t;
        }());
        v.abrir();
        // mid(1) leaves out the line of the group itself.
        EXPECT_EQ(v.ventana->colLineasListado().mid(1), c.lineas) << c.texto.size();
    }

    {
        // A group's text without any blank in its first 110 characters is cut after the 110th.
        Ventana v;
        v.arbol.AgregarGrupo(sinBlancos, "G", "", true, "INFORMATIVO");
        v.abrir();
        // A group stands at level 0, so neither piece is indented: 150 characters split into 110
        // and 40.
        EXPECT_EQ(v.ventana->colLineasListado(), QStringList({sinBlancos.left(110), sinBlancos.mid(110)}));
    }

    // A colon at position 6: the rest under 7 blanks, each piece at most 103 characters.
    Ventana v;
    v.arbol.AgregarGrupo("grupo", "G", "", true, "INFORMATIVO");
    const QString mensaje = lineaDe(300);
    v.arbol.booAgregarError("G", mensaje, "NIF", "");
    v.abrir();
    const QStringList lineas = v.ventana->colLineasListado();
    // The group's line comes first. The message has blanks at multiples of 7, and the last one
    // within 103 is at 98, so its 300 characters break into 98, 98, 98 and 6: four lines, five in
    // all.
    ASSERT_GE(lineas.size(), 5);
    EXPECT_TRUE(lineas.at(1).startsWith("  NIF: "));
    EXPECT_LE(lineas.at(1).size(), 110);
    for (const QString &l : lineas.mid(2)) {
        EXPECT_TRUE(l.startsWith(QString(7, u' '))) << l;
        EXPECT_FALSE(l.at(7).isSpace()) << l;
        EXPECT_LE(l.size() - 7, 103) << l;
    }
    // Position 7 is where the text starts on every one of these lines, after "  NIF: " on the
    // first and after the blanks on the others. The pieces are joined and compared without blanks,
    // since a cut may lose the blank it falls on; no other character may be lost or doubled.
    QString junto = lineas.at(1).mid(7);
    for (const QString &l : lineas.mid(2))
        junto += l.mid(7);
    EXPECT_EQ(junto.remove(u' '), mensaje.trimmed().remove(u' '));
}

TEST(ArbolErroresListado, PutsABlankLineWhenTheLevelFallsAndStopsAtFiveThousandNodes)
{
    Ventana v;
    v.arbol.AgregarGrupo("uno", "K_1", "", true, "INFORMATIVO");
    v.arbol.booAgregarError("K_1", "error", "", "");
    v.arbol.AgregarGrupo("dos", "K_2", "", true, "INFORMATIVO");
    v.abrir();
    // The separator is a line holding one blank, not an empty one. It comes when the level falls
    // from 1 to 0, not when it rises from 0 to 1.
    EXPECT_EQ(v.ventana->colLineasListado(), QStringList({"uno", "  error", " ", "dos"}));

    Ventana grande;
    // Room for the 5000 errors below. With 1000 groups the tree also stays within the window's cap
    // on groups, so all 6000 nodes are shown and only the listing is cut.
    grande.arbol.lngNumeroMaximoErrores = 10000;
    for (int i = 1; i <= 1000; ++i) {
        const QString clave = QStringLiteral("K_%1").arg(i);
        grande.arbol.AgregarGrupo(clave, clave, "", true, "INFORMATIVO");
        for (int e = 0; e < 5; ++e)
            grande.arbol.booAgregarError(clave, "e", "", "");
    }
    grande.abrir();
    ASSERT_EQ(grande.vista().nodeCount(), 6000);
    const QStringList lineas = grande.ventana->colLineasListado();
    EXPECT_EQ(lineas.last(), "---------- Listado truncado por excesivo número de líneas -------------");
    // Every text is short enough for one line, so lines and nodes match once the closing notice
    // and the separators are taken off. The separators do not count towards the cap.
    EXPECT_EQ(lineas.size() - 1 - lineas.count(" "), 5000);
}

TEST(ArbolErroresListado, PrintsSeventyEightLinesAPageUnderItsHeaderToPdf)
{
    qv::testing::TempFolder carpeta;
    // Installed before the window opens because the print button depends on the printers found:
    // the last test sees it disabled when there are none.
    qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(carpeta.path()));
    Ventana v;
    v.arbol.AgregarGrupo("12345678Z CONTRIBUYENTE DE PRUEBA", "K_1", "", true, "INFORMATIVO");
    // The group's line and 78 errors make 79 lines, one more than a page holds. Page one takes the
    // group and errors 1 to 77, and error 78 goes alone to page two.
    for (int i = 1; i <= 78; ++i)
        v.arbol.booAgregarError("K_1", QStringLiteral("Error número %1").arg(i).toUtf8().constData(), "Casilla", "");
    v.abrir("E");
    ASSERT_TRUE(v.ventana->cmdImprimir->isEnabled());
    v.ventana->cmdImprimir_Click();
    const QStringList ficheros = QDir(carpeta.path()).entryList({"*.pdf"});
    ASSERT_EQ(ficheros.size(), 1);
    const QList<QStringList> paginas = qv::testing::pagesOf(carpeta.file(ficheros.first()));
    ASSERT_EQ(paginas.size(), 2);
    const QString primera = paginas.at(0).join('\n');
    EXPECT_TRUE(primera.contains("Erroreen Zerrenda")) << primera;
    // The total is already known on the first page, so the lines are shared out among pages before
    // the header is printed.
    EXPECT_TRUE(primera.contains("Orria 1/2")) << primera;
    EXPECT_TRUE(primera.contains("Eredua 847")) << primera;
    EXPECT_TRUE(primera.contains(QRegularExpression("Data \\d\\d/\\d\\d/\\d{4}"))) << primera;
    EXPECT_TRUE(primera.contains(QRegularExpression("Ordua \\d\\d:\\d\\d:\\d\\d"))) << primera;
    EXPECT_TRUE(primera.contains("12345678Z CONTRIBUYENTE DE PRUEBA"));
    EXPECT_TRUE(primera.contains("Casilla: Error número 77"));
    EXPECT_FALSE(primera.contains("Error número 78"));
    const QString segunda = paginas.at(1).join('\n');
    EXPECT_TRUE(segunda.contains("Orria 2/2")) << segunda;
    EXPECT_TRUE(segunda.contains("Casilla: Error número 78"));
    qv::printer::setPrintSystem(nullptr);
}

TEST(ArbolErroresListado, HasNoPrintButtonWithoutPrinters)
{
    // A recording print system made without arguments offers no printers, so the list stays empty.
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>());
    Ventana v;
    v.arbol.AgregarGrupo("g", "G", "", true, "INFORMATIVO");
    v.abrir();
    EXPECT_FALSE(v.ventana->cmdImprimir->isEnabled());
    EXPECT_EQ(v.ventana->cboImpresoras->count(), 0);
    qv::printer::setPrintSystem(nullptr);
}

} // namespace
