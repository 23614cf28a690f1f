// The help launcher opens the page of the language given, at its bookmark,
// and tells a page that is not there by the shell's code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "services/gestayuda/clsgestorayuda.h"

namespace {

// Records each destination and answers with respuesta, so a test opens nothing on the desktop and
// can make the opening fail at will.
class Abridor final : public gestayuda::AbridorPaginas
{
public:
    bool booAbrir(const QString &p_strDestino) override
    {
        abiertos.append(p_strDestino);
        return respuesta;
    }
    QStringList abiertos;
    bool respuesta = true;
};

// The opener is shared by the whole process, so the fixture installs its own for each test and the
// destructor gives null to bring the desktop's back. Otherwise later tests would go on using this
// one.
class GestorAyuda : public ::testing::Test
{
protected:
    // The members are initialised before this body runs, so abridor already exists when it is
    // handed over. Launcher and test then share the same object.
    GestorAyuda() { gestayuda::setAbridorPaginas(abridor); }
    ~GestorAyuda() override { gestayuda::setAbridorPaginas(nullptr); }
    std::shared_ptr<Abridor> abridor = std::make_shared<Abridor>();
    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder recorder;
};

TEST_F(GestorAyuda, OpensThePageOfTheLanguageAndItsBookmarkAndTellsAMissingPage)
{
    QDir().mkpath(folder.file(QStringLiteral("_html")));
    folder.write(QStringLiteral("_html/Qv00_C.HTML"), "<html></html>");
    folder.write(QStringLiteral("_html/Qv00_E.HTML"), "<html></html>");
    gestayuda::clsGestorAyuda ayuda;
    ayuda.setStrRuta(folder.file(QStringLiteral("_html")));
    // Blanks alone are trimmed to nothing, so the page is opened by its plain path and the check
    // can compare the end of that path.
    QString marcador = QStringLiteral("   ");
    ayuda.MostrarAyuda(QStringLiteral("Qv00"), QStringLiteral("E"), marcador);
    ASSERT_EQ(abridor->abiertos.size(), 1);
    EXPECT_TRUE(abridor->abiertos[0].endsWith(QStringLiteral("/_html/Qv00_E.HTML")));
    marcador = QStringLiteral("comandos");
    ayuda.MostrarAyuda(QStringLiteral("Qv00"), QStringLiteral("C"), marcador);
    ASSERT_EQ(abridor->abiertos.size(), 2);
    // With a bookmark the destination is a URL, so the fragment and the file are taken out of it
    // and checked apart.
    EXPECT_EQ(QUrl(abridor->abiertos[1]).fragment(), QStringLiteral("comandos"));
    EXPECT_TRUE(QUrl(abridor->abiertos[1]).toLocalFile().endsWith(QStringLiteral("Qv00_C.HTML")));
    EXPECT_TRUE(recorder.boxes().isEmpty());

    // A missing file ends with code 2 before the opener is called. The next call finds its file
    // but the opener refuses, which gives code 31. The boxes are checked in that order.
    ayuda.MostrarAyuda(QStringLiteral("F_NADA"), QStringLiteral("C"), marcador);
    abridor->respuesta = false;
    ayuda.MostrarAyuda(QStringLiteral("Qv00"), QStringLiteral("C"), marcador);
    ASSERT_EQ(recorder.boxes().size(), 2);
    EXPECT_EQ(recorder.boxes()[0].prompt, QStringLiteral("File not found"));
    EXPECT_EQ(recorder.boxes()[0].title, QString());
    EXPECT_EQ(recorder.boxes()[1].prompt, QStringLiteral("No association for file extension"));
    EXPECT_EQ(gestayuda::strTextoCodigo(0), QStringLiteral("Unknown error"));
}

// Every window's page ships in both languages, linked from the entry page
// of its language, and no page links to one that does not ship.
TEST(PaginasAyuda, EveryWindowHasItsPageInBothLanguagesAndEveryLinkArrives)
{
    const QDir app(QStringLiteral(QV_APP_DIR "/_html"));
    const QStringList paginas = {QStringLiteral("Qv00"),
                                 QStringLiteral("F_DECLARANTE_LISTA"),
                                 QStringLiteral("F_DECLARANTE"),
                                 QStringLiteral("F_NIF"),
                                 QStringLiteral("F_DECLARACION_LISTA"),
                                 QStringLiteral("F_PERIODO"),
                                 QStringLiteral("F_DECLARACION847")};
    // The capture stops at a quote or a "#", so "Qv00_C.HTML#uno" gives "Qv00_C.HTML". A link that
    // begins with "#" stays within its page and does not match.
    const QRegularExpression enlace(QStringLiteral("href=\"([^\"#]+)"));
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        for (const QString &pagina : paginas) {
            const QString nombre = pagina + u'_' + idioma + QStringLiteral(".HTML");
            QFile f(app.filePath(nombre));
            // A page that cannot be opened ends the whole test here, since there is no text to
            // look into.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(nombre);
            const QString texto = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(texto.contains(idioma == u"C" ? QStringLiteral("lang=\"es\"") : QStringLiteral("lang=\"eu\"")))
                << qPrintable(nombre);
            auto it = enlace.globalMatch(texto);
            while (it.hasNext()) {
                const QString destino = it.next().captured(1);
                // Web addresses cannot be looked up in the folder.
                if (destino.startsWith(QStringLiteral("http")))
                    continue;
                EXPECT_TRUE(app.exists(destino)) << qPrintable(nombre + QStringLiteral(" -> ") + destino);
                if (destino.endsWith(QStringLiteral(".HTML"))) {
                    // Only links to pages must keep the language. Other files, such as images, may
                    // serve both.
                    EXPECT_TRUE(destino.endsWith(u'_' + idioma + QStringLiteral(".HTML")))
                        << qPrintable(nombre + QStringLiteral(" -> ") + destino);
                }
            }
            // The entry page need not link to itself. For the others the closing quote is left out
            // of the text sought, so a link with a bookmark also counts.
            if (pagina != u"Qv00") {
                QFile entrada(app.filePath(QStringLiteral("Qv00_") + idioma + QStringLiteral(".HTML")));
                ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
                EXPECT_TRUE(QString::fromUtf8(entrada.readAll()).contains(QStringLiteral("href=\"") + nombre));
            }
        }
    }
}

} // namespace
