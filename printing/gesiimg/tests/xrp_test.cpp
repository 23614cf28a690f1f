// XRP field-value files: the scanner's tolerance (list and field-end tags in
// any case, line breaks inside values, a tag across the 1000-byte read
// boundary, what comes after the list) and its refusals, and the conversion
// of the fixture's XRP sample through the four definition files into the
// print records of a golden file, date, time and library version masked.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "printing/gesiimg/clsconversorformatos.h"
#include "printing/gesiimg/clsparserxml.h"
#include "printing/gesiimg/tests/paquetesfixture.h"

namespace gesiimg {
namespace {

QString texto(const LogKWE &log)
{
    return log ? QStringList(log->begin(), log->end()).join(u'\n') : QString();
}

class XrpTest : public testing::PaquetesTest
{
protected:
    std::shared_ptr<ListaCamposXRP> leer(const QByteArray &bytes, LogKWE &errores)
    {
        return clsParserXML().colObtenerDatosXRP(folder.write(QStringLiteral("f.xrp"), bytes), errores);
    }
    static QString valor(const ListaCamposXRP &c, const char *nombre)
    {
        const auto campo = c.find(QString::fromLatin1(nombre));
        return campo ? campo->VALOR.toString() : QStringLiteral("<none>");
    }
    static QString definicion(const char *nombre)
    {
        return testing::carpetaPaquetes() + QStringLiteral("/definiciones/") + QString::fromLatin1(nombre);
    }
    // The RIM lines of the sample, its date, time and library version masked.
    QStringList convertir(bool online, const QString &idioma, LogKWE &errores, bool &falta)
    {
        auto rim = std::make_shared<ListaNombres>();
        QString fichero;
        clsConversorFormatos c;
        c.booOmitirMsgCampoNoEncontrado(true);
        EXPECT_TRUE(c.booXRP_to_RIM(testing::carpetaPaquetes() + QStringLiteral("/M847.XRP"), definicion("DOCS.TXT"),
                                    definicion("PAGS.TXT"), definicion("CPOS.TXT"), definicion("FXML.TXT"), fichero,
                                    QStringLiteral("PRG847"), QStringLiteral("V0100"), QStringLiteral(" m847 "), idioma,
                                    online, rim, errores, falta))
            << texto(errores).toStdString();
        QStringList lineas(rim->begin(), rim->end());
        static const QRegularExpression variable(QStringLiteral("( (FECHA|HORA|VERSION_LIBRERIA)=')[^']*'"));
        for (QString &l : lineas)
            l.replace(variable, QStringLiteral("\\1*'"));
        return lineas;
    }
};

TEST_F(XrpTest, TheScannerReadsTheSamplesFieldsAsItsContractSays)
{
    LogKWE errores;
    const auto campos = leer(qv::testing::readFile(testing::carpetaPaquetes() + QStringLiteral("/M847.XRP")), errores);
    ASSERT_TRUE(campos);
    // Lower-case list tags and a lower-case field end are recognised; a
    // field opened in lower case is not; nothing after the list counts.
    QStringList nombres;
    for (const CampoXRP &c : *campos)
        nombres << c.NOMBRE.toString();
    EXPECT_EQ(nombres, (QStringList{"NIF", "IMPORTE", "CONCEPTO_E", "CONCEPTO_C", "DOMICILIO", "FINAL", "VACIO"}));
    EXPECT_EQ(valor(*campos, "NIF"), u"12345678Z");
    // A value over two lines: the line break and the tab go, blanks stay.
    EXPECT_EQ(valor(*campos, "DOMICILIO"), u"Calle Mayor, 12");
    EXPECT_EQ(valor(*campos, "CONCEPTO_C"), QString::fromUtf8("Cuota del #año# d#entonces"));
    EXPECT_EQ(valor(*campos, "VACIO"), u"   ");
    // A field ended in lower case: its value, read between exact tags, is
    // empty.
    EXPECT_EQ(valor(*campos, "FINAL"), u"");
    // Of two fields of one name the first stays, with the two reports.
    EXPECT_EQ(valor(*campos, "IMPORTE"), u"1500");
    EXPECT_TRUE(texto(errores).contains(u"Campo duplicado en el XML: 'IMPORTE' (se ignora)."));
    const auto nif = campos->find(u"NIF");
    ASSERT_TRUE(nif);
    const auto propiedades = nif->colPropiedades();
    ASSERT_EQ(propiedades.count(), 2);
    EXPECT_EQ(propiedades.item(QStringLiteral("TIPO")).VALOR, u"'T'");
}

TEST_F(XrpTest, TheScannerKeepsTagsWholeAcrossItsReadBlocksAndTellsAMissingFile)
{
    struct Caso
    {
        const char *que;
        qsizetype relleno; // blanks before the list
    };
    // "</FIELD>" of the first field straddling byte 1000 at every offset,
    // and a file of exactly 2000 bytes.
    const QByteArray campo = "<FIELDS><FIELD NAME=\"A\"><VALUE>uno</VALUE></FIELD>";
    for (qsizetype corte = 0; corte <= 9; ++corte) {
        const qsizetype relleno = 1000 - (campo.size() - 8) - corte + 4;
        QByteArray bytes = QByteArray(relleno, 'x') + campo + "<FIELD NAME=\"B\"><VALUE>dos</VALUE></FIELD></FIELDS>";
        SCOPED_TRACE(corte);
        LogKWE errores;
        auto c = leer(bytes, errores);
        ASSERT_TRUE(c);
        EXPECT_EQ(valor(*c, "A"), u"uno");
        EXPECT_EQ(valor(*c, "B"), u"dos");
    }
    QByteArray exacto = campo + "</FIELDS>";
    exacto = QByteArray(2000 - exacto.size(), ' ') + exacto;
    LogKWE errores;
    auto c = leer(exacto, errores);
    ASSERT_TRUE(c);
    EXPECT_EQ(valor(*c, "A"), u"uno");
    // No list: empty. No file: nothing, one report.
    c = leer("<FIELD NAME=\"A\"><VALUE>1</VALUE></FIELD>", errores);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isEmpty());
    LogKWE falta;
    EXPECT_FALSE(clsParserXML().colObtenerDatosXRP(folder.file(QStringLiteral("no.xrp")), falta));
    ASSERT_TRUE(falta);
    EXPECT_EQ(falta->count(), 1);
    EXPECT_TRUE(falta->item(1).contains(u"[EJEC]:"));
}

TEST_F(XrpTest, TheSampleConvertsIntoTheGoldenPrintRecords)
{
    LogKWE errores;
    bool falta = false;
    const QStringList lineas = convertir(true, QStringLiteral("C"), errores, falta);
    const QString dorado = testing::carpetaPaquetes() + QStringLiteral("/M847.RIM");
    const QStringList esperado =
        QString::fromLatin1(qv::testing::readFile(dorado)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lineas, esperado) << lineas.join('\n').toStdString();
    // Counter 9 names no XML field; the missing value only sets the flag.
    EXPECT_TRUE(falta);
    EXPECT_TRUE(texto(errores).contains(u"Campo de impresión no encontrado. Código Númerico del campo: 9."));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();

    // Not online: the first page only. In Basque the bilingual field's "_E".
    LogKWE e2;
    const QStringList primera = convertir(false, QStringLiteral("E"), e2, falta);
    ASSERT_EQ(primera.size(), 1 + 1 + 3);
    EXPECT_TRUE(primera[4].contains(u"VALOR='Kuota"));
    EXPECT_TRUE(primera[1].contains(u"PREIMPRESO_WMF='D01E.SVG'"));
}

TEST_F(XrpTest, TheConversionRefusesAModelWithoutExactlyOneDocumentAndOverlongFields)
{
    const QString carpeta = folder.file(QStringLiteral("def"));
    QDir().mkpath(carpeta);
    for (const char *f : {"PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
        QFile::copy(definicion(f), QDir(carpeta).filePath(QString::fromLatin1(f)));
    folder.write(QStringLiteral("def/DOCS.TXT"), "ID_DOCUMENTO;RP_ASOCIADO\r\nM847;R847\r\nM847;R847\r\n");
    clsConversorFormatos c;
    LogKWE errores;
    bool falta = false;
    EXPECT_FALSE(c.booGenerarXML_RIM(testing::carpetaPaquetes() + QStringLiteral("/M847.XRP"), carpeta,
                                     folder.file(QStringLiteral("r.xml")), QStringLiteral("PRG847"),
                                     QStringLiteral("V0100"), QStringLiteral("M847"), QStringLiteral("C"), errores,
                                     falta));
    EXPECT_TRUE(texto(errores).contains(u"Se cargaron 2 documentos.")) << texto(errores).toStdString();
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("r.xml"))));
    // A length read from a definition file is bounded.
    folder.write(QStringLiteral("def/DOCS.TXT"), qv::testing::readFile(definicion("DOCS.TXT")));
    folder.write(QStringLiteral("def/CPOS.TXT"), "ID_DOCUMENTO;ID_PAGINA;PX;PY;NUM;CONTADORPARTIDA;TIPO;ALINEACION\r\n"
                                                 "M847;P1;1000;1200;999999999;1;T;I\r\n");
    LogKWE e2;
    EXPECT_FALSE(c.booGenerarXML_RIM(testing::carpetaPaquetes() + QStringLiteral("/M847.XRP"), carpeta,
                                     folder.file(QStringLiteral("r.xml")), QStringLiteral("PRG847"),
                                     QStringLiteral("V0100"), QStringLiteral("M847"), QStringLiteral("C"), e2, falta));
    EXPECT_TRUE(texto(e2).contains(u"Longitud no válida del campo 1")) << texto(e2).toStdString();
    // All present and right: RIM as XML, first page only.
    folder.write(QStringLiteral("def/CPOS.TXT"), qv::testing::readFile(definicion("CPOS.TXT")));
    LogKWE e3;
    ASSERT_TRUE(c.booGenerarXML_RIM(testing::carpetaPaquetes() + QStringLiteral("/M847.XRP"), carpeta,
                                    folder.file(QStringLiteral("r.xml")), QStringLiteral("PRG847"),
                                    QStringLiteral("V0100"), QStringLiteral("M847"), QStringLiteral("C"), e3, falta));
    const QStringList xml =
        QString::fromLatin1(qv::testing::readFile(folder.file(QStringLiteral("r.xml")))).split(QStringLiteral("\r\n"));
    EXPECT_EQ(xml.first(), u"<IMPRESOS>");
    EXPECT_EQ(xml[1], u"<REG NAME='1'>");
    EXPECT_TRUE(xml[2].startsWith(u"<SUBREG ORDEN='1'>DOC:")) << xml[2].toStdString();
}

} // namespace
} // namespace gesiimg
