// File mode: the fixture document written into its print file (a golden
// file, date, time, library version and folders masked), which reads back,
// indexes by the byte positions of its pages and appends to another; a page
// written twice is written once, pictures are copied beside the file, and a
// document whose file cannot be written or whose page image is missing is
// told failed. A folder given back goes to its processor's next document,
// which writes its files over the ones left there, never through a link
// planted in their place.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/testing/printers.h"
#include "printing/gesiimg/f_procesador_doc.h"
#include "printing/gesiimg/ficheroimpresion.h"
#include "platform/core/safewrite.h"
#include "printing/gesiimg/tests/procesadorfixture.h"

namespace gesiimg {
namespace {

using testing::valores;

class ModoFicheroTest : public testing::ProcesadorTest
{
protected:
    ModoFicheroTest() : codigoBarras(testing::crearCodigoBarras(folder.file(QStringLiteral("codigo.bmp"))))
    {
        pi = iniciar();
    }

    // The text of a print file with what changes from run to run masked.
    QString enmascarado(const QString &fichero, const QString &carpeta) const
    {
        QString texto = QString::fromLatin1(qv::testing::readFile(fichero));
        texto.replace(testing::carpetaImagenes(), QStringLiteral("<IMAGENES>"));
        texto.replace(carpeta, QStringLiteral("<CARPETA>"));
        for (const char *p : {"FECHA", "HORA", "VERSION_LIBRERIA"})
            texto.replace(QRegularExpression(QStringLiteral("%1='[^']*'").arg(QLatin1String(p))),
                          QStringLiteral("%1='<%1>'").arg(QLatin1String(p)));
        return texto;
    }

    const QString codigoBarras;
    std::shared_ptr<ClsProcesadorImpresion> pi;
};

TEST_F(ModoFicheroTest, TheFixtureDocumentGivesTheGoldenPrintFile)
{
    ASSERT_TRUE(pi);
    auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("REF0000001"), true);
    ASSERT_TRUE(modo);
    modo->strGrupo = QStringLiteral("G1");
    modo->strIDContenido = QStringLiteral("C7");
    testing::imprimirDocumento(*modo, codigoBarras);
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    EXPECT_FALSE(modo->booDocumentoFallido()) << modo->strFalloDocumento().toStdString();

    const QString fichero = modo->strFicheroDOC();
    const QString carpeta = QFileInfo(fichero).absolutePath();
    EXPECT_EQ(QFileInfo(fichero).fileName(), u"VA06.TXT");
    // The picture went beside the print file, and its record names the copy.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), (QStringList{"T0000001.bmp", "VA06.TXT"}));
    EXPECT_EQ(qv::testing::readFile(carpeta + QStringLiteral("/T0000001.bmp")), qv::testing::readFile(codigoBarras));
    const QString texto = enmascarado(fichero, carpeta);
    // QV_DORADO=<path> writes what was printed there, to renew the golden file.
    if (qEnvironmentVariableIsSet("QV_DORADO")) {
        QFile renovado(qEnvironmentVariable("QV_DORADO"));
        if (renovado.open(QIODevice::WriteOnly))
            renovado.write(texto.toLatin1());
    }
    const QString dorado =
        QString::fromLatin1(qv::testing::readFile(QStringLiteral(QV_TEST_DATA_DIR "/documento.txt")));
    EXPECT_EQ(texto, dorado) << texto.toStdString();

    // It reads back: every page of it by the byte position of its line.
    std::shared_ptr<RegistroImpresion> doc;
    const auto indice = colCargarIndicePaginas(fichero, doc);
    ASSERT_TRUE(indice && doc);
    EXPECT_EQ(strPropiedadObjeto(*doc, QStringLiteral("TIPO_EJEMPLAR")), u"A");
    EXPECT_EQ(strPropiedadObjeto(*doc, QStringLiteral("REFERENCIA")), u"REF0000001");
    EXPECT_EQ(strPropiedadObjeto(*doc, QStringLiteral("VERSION_APLICACION")), u"V0103");
    ASSERT_EQ(indice->count(), 10);
    const QByteArray bytes = qv::testing::readFile(fichero);
    QList<qsizetype> posiciones;
    for (qsizetype at = bytes.indexOf("PAG:"); at >= 0; at = bytes.indexOf("\r\nPAG:", at + 1))
        posiciones << (bytes.mid(at, 4) == "PAG:" ? at : at + 2);
    ASSERT_EQ(posiciones.size(), 10);
    QStringList paginas;
    qsizetype campos = 0;
    for (qsizetype i = 1; i <= indice->count(); ++i) {
        const RegistroImpresion &entrada = indice->item(i);
        EXPECT_EQ(strPropiedadObjeto(entrada, QStringLiteral("SEEK")).toLongLong(), posiciones[i - 1] + 1);
        EXPECT_EQ(strPropiedadObjeto(entrada, QStringLiteral("GRUPO")), u"G1");
        paginas << strPropiedadObjeto(entrada, QStringLiteral("COD_PAGINA"));
        const auto pagina = colCargarPagina_PorIndice(fichero, entrada);
        ASSERT_TRUE(pagina);
        EXPECT_EQ(QString::number(pagina->CAMPOS->count()), strPropiedadObjeto(entrada, QStringLiteral("NUM_CAMPOS")));
        campos += pagina->CAMPOS->count();
    }
    EXPECT_EQ(paginas, (QStringList{"D01", "D9A", "D9A", "D02", "D03", "D03", "O01", "O01", "O02", "D9A"}));
    EXPECT_EQ(bytes.count("\r\nCAM:"), campos);

    // It appends to another print file, once; never to itself.
    auto otro = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("REF0000001"), true);
    ASSERT_TRUE(otro);
    otro->ImprimirPagina(*valores({{1, "OTRA"}, {2, "1"}}), QStringLiteral("D02"), QString(), true, qv::Collection());
    otro->FinalizarDocumento();
    ASSERT_TRUE(otro->booAgregarFicheroImpresion(fichero));
    EXPECT_FALSE(otro->booAgregarFicheroImpresion(otro->strFicheroDOC()));
    const auto unidos = colCargarIndicePaginas(otro->strFicheroDOC(), doc);
    ASSERT_TRUE(unidos);
    EXPECT_EQ(unidos->count(), 11);
    EXPECT_EQ(strPropiedadObjeto(*doc, QStringLiteral("TIPO_EJEMPLAR")), u"I");
    EXPECT_EQ(qv::testing::readFile(otro->strFicheroDOC()).count("DOC:"), 1);

    // Closing the document removes its folder; the list still names it.
    modo->Cerrar_DOC();
    EXPECT_FALSE(QFileInfo::exists(carpeta));
    EXPECT_EQ(modo->strFicheroDOC(), u"");
    EXPECT_EQ(pi->colCarpetasTemporales->count(), 2);
    pi->DestruirCarpetasTemporales();
    EXPECT_TRUE(QDir(base()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ModoFicheroTest, APageIsWrittenOnceAndAnEmptyDocumentHoldsItsDocLineOnly)
{
    auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("B"), QString(), false);
    ASSERT_TRUE(modo);
    F_PROCESADOR_DOC *doc = modo->frmProcesadorDOC();
    ASSERT_TRUE(doc);
    doc->booCargarPreimpreso(testing::carpetaImagenes() + QStringLiteral("/D02.SVG"), "2", "d", "V", "");
    doc->booImprimirValor(100, 200, QStringLiteral("12,50"), QStringLiteral("TXT"), false);
    doc->NuevaPagina();
    doc->NuevaPagina();
    modo->FinalizarDocumento();
    const QByteArray bytes = qv::testing::readFile(modo->strFicheroDOC());
    EXPECT_EQ(bytes.count("PAG:"), 1);
    EXPECT_TRUE(bytes.endsWith("CAM: PX='100' PY='200' VALOR='12,50' TIPO='TXT'\r\n")) << bytes.toStdString();

    auto vacio = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("B"), QString(), false);
    vacio->FinalizarDocumento();
    const QByteArray solo = qv::testing::readFile(vacio->strFicheroDOC());
    EXPECT_TRUE(solo.startsWith("DOC: CODIGO_APLICACION='VA06' VERSION_APLICACION='V0103'"));
    EXPECT_EQ(solo.count("\r\n"), 1);
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    pi->DestruirCarpetasTemporales();
}

TEST_F(ModoFicheroTest, ADocumentThatCouldNotBeWrittenIsToldFailedAndLeavesNoFile)
{
    auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
    ASSERT_TRUE(modo);
    {
        // Above the picture copied beside it, below the print file.
        qv::testing::FileSizeLimit limite(4000);
        testing::imprimirDocumento(*modo, codigoBarras);
    }
    EXPECT_TRUE(modo->booDocumentoFallido());
    EXPECT_EQ(modo->strFalloDocumento(), "No se pudo escribir el archivo '" + modo->strFicheroDOC() +
                                             "': Error de acceso a la ruta o el archivo.");
    EXPECT_FALSE(QFileInfo::exists(modo->strFicheroDOC()));
    EXPECT_EQ(QDir(QFileInfo(modo->strFicheroDOC()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".reserva", "T0000001.bmp"}));
    // The started processor's own document is not the mode processor's.
    EXPECT_FALSE(pi->booDocumentoFallido());
    pi->DestruirCarpetasTemporales();
}

TEST_F(ModoFicheroTest, APageWhoseImageIsMissingIsRecordedAndTheDocumentToldFailed)
{
    const QString imagenes = folder.file(QStringLiteral("imagenes"));
    QDir().mkdir(imagenes);
    for (const char *nombre : {"D01.SVG", "D9A.SVG"})
        QFile::copy(testing::carpetaImagenes() + u'/' + QLatin1String(nombre), imagenes + u'/' + QLatin1String(nombre));
    auto incompleto = iniciar(QStringLiteral("C"), QStringLiteral("DECL"), 0, imagenes);
    ASSERT_TRUE(incompleto);
    auto modo = incompleto->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
    const qv::CollectionRef datos = valores({{1, "x"}, {2, "1"}, {3, ""}, {9, ""}});
    qv::Collection listas;
    listas.add(testing::datosLista({}, valores({})), QStringLiteral("L1"));
    modo->ImprimirPagina(*datos, QStringLiteral("D01"), QString(), true, listas);
    EXPECT_FALSE(modo->booDocumentoFallido());
    modo->ImprimirPagina(*datos, QStringLiteral("D02"), QString(), true, qv::Collection());
    modo->FinalizarDocumento();
    EXPECT_TRUE(modo->booDocumentoFallido());
    EXPECT_EQ(modo->strFalloDocumento(), "No se encuentra la imagen de la página: '" + imagenes + "/D02.SVG'.");
    EXPECT_EQ(qv::testing::readFile(modo->strFicheroDOC()).count("PAG:"), 2);
    incompleto->DestruirCarpetasTemporales();
}

TEST_F(ModoFicheroTest, AFolderGivenBackIsTheNextDocumentsAndNothingPlantedInItIsWrittenThrough)
{
    ASSERT_TRUE(pi);
    const auto inodo = [](const QString &ruta) {
        struct stat st;
        return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto imprimir = [&](QString &carpeta) {
        auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("REF0000001"), true);
        if (!modo)
            return QString();
        testing::imprimirDocumento(*modo, codigoBarras);
        modo->FinalizarDocumento();
        carpeta = QFileInfo(modo->strFicheroDOC()).absolutePath();
        const QString texto = modo->booDocumentoFallido() ? QString() : enmascarado(modo->strFicheroDOC(), carpeta);
        pi->LiberarCarpetasTemporales();
        return texto;
    };
    QString carpeta;
    const QString primero = imprimir(carpeta);
    ASSERT_FALSE(primero.isEmpty());
    const QString fichero = carpeta + QStringLiteral("/VA06.TXT"), imagen = carpeta + QStringLiteral("/T0000001.bmp");
    const ino_t inodoFichero = inodo(fichero), inodoImagen = inodo(imagen);

    // Another processor's document never gets it.
    auto otro = iniciar();
    ASSERT_TRUE(otro);
    auto ajeno = otro->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
    ASSERT_TRUE(ajeno);
    EXPECT_NE(QFileInfo(ajeno->strFicheroDOC()).absolutePath(), carpeta);

    // The next document writes over the files the first one left.
    QString segunda;
    EXPECT_EQ(imprimir(segunda), primero);
    EXPECT_EQ(segunda, carpeta);
    EXPECT_EQ(inodo(fichero), inodoFichero);
    EXPECT_EQ(inodo(imagen), inodoImagen);
    EXPECT_EQ(qv::testing::readFile(imagen), qv::testing::readFile(codigoBarras));
    EXPECT_EQ(pi->colCarpetasTemporales->count(), 1) << "listed once";
    EXPECT_FALSE(QFileInfo::exists(qv::safewrite::temporaryFor(fichero)));

    // Links swapped in for both files between two documents are replaced
    // as names; what they point at stays as it was.
    const QString fuera = folder.write(QStringLiteral("fuera.txt"), "intacto");
    for (const QString &ruta : {fichero, imagen}) {
        ASSERT_TRUE(QFile::remove(ruta));
        ASSERT_TRUE(QFile::link(fuera, ruta));
    }
    QString tercera;
    EXPECT_EQ(imprimir(tercera), primero);
    EXPECT_EQ(tercera, carpeta);
    EXPECT_EQ(qv::testing::readFile(fuera), "intacto");
    EXPECT_FALSE(QFileInfo(fichero).isSymLink());
    EXPECT_FALSE(QFileInfo(imagen).isSymLink());
    EXPECT_EQ(qv::testing::readFile(imagen), qv::testing::readFile(codigoBarras));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();

    // The end removes it, given back or not.
    pi->DestruirCarpetasTemporales();
    otro->DestruirCarpetasTemporales();
    EXPECT_TRUE(QDir(base()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
} // namespace gesiimg
