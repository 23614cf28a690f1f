// The print definitions of form 847 and the print processor's messages as
// the build ships them: the document and its registered mark, vital pages
// each with a page image in both languages (in the sources and in the print
// module's image folder), the copies told apart by NET, the filing sheet's
// pages; every value inside its box on both images of its page; counters
// that form one list naming the return's properties and boxes; lists with
// room for their rows and an annex page that continues them; the two marks
// as bitmaps; and a text in both languages for every code the windows use.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

#include "platform/store/database.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/pdfreading.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "refdata/tests/filas.h"
#include "refdata/tests/pageimage.h"

namespace {

using refdata_tests::PageImage;
using refdata_tests::readImage;
using refdata_tests::rows;

const QString kSources = QStringLiteral(QV_TEST_DATA_DIR "/pages/");
const QString kImageFolder = QStringLiteral(QV_APP_DIR "/ModImp/_WMF/");

// Courier New at 8 points: the printer prints a value's text cell from 10
// twips above PY to 171 below it, the preview from 40 above; a character is
// 96 twips wide.
constexpr double kCharacter = 96;
constexpr double kAbove = 40;
constexpr double kBelow = 171;
// The printable area of A4 with quarter-inch margins, where the printer
// puts a page image at its own size.
constexpr double kPrintableShort = 11905.5 - 720;
constexpr double kPrintableLong = 16837.8 - 720;

struct Page
{
    QString code, marks, images[2], orientation, annex, special, vital;
};

struct Field
{
    QString page;
    double px, py;
    int counter, length;
    QString type, alignment, tag, list, rowKind;
};

struct List
{
    QString page, id, annexPage;
    int counter, rows, step, annexX, annexY, annexRows, sublists;
};

struct PrintRows : ::testing::Test
{
    qv::store::DatabaseRef db = refdata_tests::openShipped(QStringLiteral("VEDIZE06.MDB"));

    QList<Page> pages()
    {
        QList<Page> out;
        for (const QStringList &r :
             rows(*db, "SELECT ID_PAGINA, MARCAS, FIC_CAS, FIC_EUS, ORIENTACION, ANEXO, ESPECIAL, VITAL "
                       "FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '847' ORDER BY ORDEN"))
            out.append({r[0], r[1], {r[2], r[3]}, r[4], r[5], r[6], r[7]});
        return out;
    }

    QList<Field> fields()
    {
        QList<Field> out;
        for (const QStringList &r : rows(*db, "SELECT ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, TAG, "
                                              "LST_ID, LST_TIPO FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '847'"))
            out.append(
                {r[0], r[1].toDouble(), r[2].toDouble(), r[3].toInt(), r[4].toInt(), r[5], r[6], r[7], r[8], r[9]});
        return out;
    }

    QList<List> lists()
    {
        QList<List> out;
        for (const QStringList &r :
             rows(*db, "SELECT ID_PAGINA, ID_LISTA, ID_PAGINA_ADICIONAL, CONTADOR, NUM_LINEAS, SALTO, ADI_PX, ADI_PY, "
                       "ADI_NUM_LINEAS, SUBL_NUMERO FROM MI_DEFIMP_LISTAS WHERE ID_DOCUMENTO = '847'"))
            out.append({r[0], r[1], r[2], r[3].toInt(), r[4].toInt(), r[5].toInt(), r[6].toInt(), r[7].toInt(),
                        r[8].toInt(), r[9].toInt()});
        return out;
    }

    // The page's marks, NAME to VALUE.
    static QMap<QString, QString> marksOf(const Page &page)
    {
        QMap<QString, QString> out;
        for (const QString &item : page.marks.split(u',', Qt::SkipEmptyParts)) {
            const QStringList parts = item.split(u'=');
            out.insert(parts[0].trimmed(), parts.value(1).trimmed());
        }
        return out;
    }
};

TEST_F(PrintRows, TheFormHasItsRegisteredMarkAndVitalPagesWithImagesInBothLanguages)
{
    const QList<QStringList> document =
        rows(*db, "SELECT DES_CAS, DES_EUS, MARCAS FROM MI_DEFIMP_DOCUMENTOS WHERE ID_DOCUMENTO = '847'");
    ASSERT_EQ(document.size(), 1);
    EXPECT_FALSE(document[0][0].trimmed().isEmpty());
    EXPECT_FALSE(document[0][1].trimmed().isEmpty());
    EXPECT_EQ(document[0][2], "NET");

    const QList<Page> all = pages();
    ASSERT_FALSE(all.isEmpty());
    QMap<QString, QStringList> byNet, bySpecial;
    for (const Page &p : all) {
        SCOPED_TRACE(p.code.toStdString());
        EXPECT_TRUE(p.vital == u"S" || p.vital == u"X") << "every page of the form prints whatever its values";
        const QMap<QString, QString> marks = marksOf(p);
        for (auto it = marks.begin(); it != marks.end(); ++it) {
            EXPECT_EQ(it.key(), "NET") << "only the registered mark";
            EXPECT_TRUE(it.value() == u"N" || it.value() == u"S");
        }
        for (const QString &item : p.marks.split(u',', Qt::SkipEmptyParts))
            EXPECT_EQ(item.count(u'='), 1) << item.toStdString();
        byNet[marks.value("NET")] << p.code;
        bySpecial[p.special] << p.code;
        for (const QString &name : p.images) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(name.endsWith(u".SVG") && name == name.toUpper());
            const PageImage image = readImage(kSources + name);
            ASSERT_TRUE(image.read);
            // Landscape pages have landscape images; both fit the printable area.
            const bool landscape = p.orientation == u"H";
            EXPECT_EQ(image.size.width() > image.size.height(), landscape);
            EXPECT_LE(image.size.width(), landscape ? kPrintableLong : kPrintableShort);
            EXPECT_LE(image.size.height(), landscape ? kPrintableShort : kPrintableLong);
            // The build put the very file in the print module's image folder.
            QFile source(kSources + name), copy(kImageFolder + name);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(source.readAll(), copy.readAll());
        }
        EXPECT_NE(p.images[0], p.images[1]);
    }
    // The paper copies and the filing run's taxpayer copy; the filing sheet
    // (one return, the first page of several and their list) has no mark.
    EXPECT_EQ(byNet.value("N"), QStringList{"84701"});
    EXPECT_EQ(byNet.value("S"), QStringList{"84711"});
    EXPECT_EQ(bySpecial.value("C"), QStringList{"84703"});
    EXPECT_EQ(bySpecial.value("L"), QStringList{"84704"});
    const QStringList unmarked = byNet.value("");
    for (const char *sheet : {"84702", "84703", "84704", "84705"})
        EXPECT_TRUE(unmarked.contains(QString::fromLatin1(sheet))) << sheet;
}

TEST_F(PrintRows, EveryValueLiesInsideItsBoxOnBothImagesOfItsPage)
{
    QMap<QString, Page> byCode;
    for (const Page &p : pages())
        byCode.insert(p.code, p);
    QMap<QString, List> listsById;
    for (const List &l : lists())
        listsById.insert(l.id, l);
    const QList<Field> all = fields();
    ASSERT_FALSE(all.isEmpty());
    // The first field of a list, as the list orders them (by PX), moves to
    // the annex page's ADI_PX, ADI_PY; the others keep their offset.
    QMap<QString, QPointF> firstOfList;
    for (const Field &f : all)
        if (!f.list.isEmpty() && (!firstOfList.contains(f.list) || f.px < firstOfList[f.list].x()))
            firstOfList[f.list] = QPointF(f.px, f.py);

    int checked = 0;
    for (const Field &f : all) {
        SCOPED_TRACE(QStringLiteral("%1 %2 (%3)").arg(f.page).arg(f.counter).arg(f.tag).toStdString());
        ASSERT_TRUE(byCode.contains(f.page));
        EXPECT_GE(f.py - kAbove, 0);
        EXPECT_GE(f.px, 0);
        struct Placement
        {
            QString page;
            QPointF at;
            int rows, step;
        };
        QList<Placement> placements;
        if (f.list.isEmpty()) {
            placements.append({f.page, QPointF(f.px, f.py), 1, 0});
        } else {
            ASSERT_TRUE(listsById.contains(f.list));
            const List &l = listsById[f.list];
            placements.append({l.page, QPointF(f.px, f.py), l.rows, l.step});
            const QPointF moved = QPointF(f.px, f.py) + (QPointF(l.annexX, l.annexY) - firstOfList[f.list]);
            placements.append({l.annexPage, moved, l.annexRows, l.step});
        }
        for (const Placement &at : placements) {
            const Page &page = byCode[at.page];
            for (const QString &name : page.images) {
                const PageImage image = readImage(kSources + name);
                const QString id = (f.list.isEmpty() ? u'f' : u'l') + QString::number(f.counter);
                ASSERT_TRUE(image.boxes.contains(id)) << name.toStdString() << " " << id.toStdString();
                const QRectF box = image.boxes[id];
                EXPECT_TRUE(QRectF(QPointF(0, 0), image.size).contains(box)) << name.toStdString();
                // The barcode is drawn from its point at its own size: its
                // box leaves room for a symbol of 24 columns at 200 dpi.
                const QSizeF extent =
                    f.type == u"BMP" ? QSizeF(7000, 1200) : QSizeF(f.length * kCharacter, kAbove + kBelow);
                for (int row = 0; row < at.rows; ++row) {
                    const QRectF cell(at.at + QPointF(0, row * at.step - (f.type == u"BMP" ? 0 : kAbove)), extent);
                    EXPECT_TRUE(box.contains(cell)) << name.toStdString() << " row " << row + 1;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 300);
}

TEST_F(PrintRows, CountersAreOneListThatNamesTheReturnsPropertiesAndBoxes)
{
    const QList<Field> all = fields();
    QMap<int, QString> tagOf;
    QMap<QString, int> counterOf;
    QSet<QString> onPage;
    static const QSet<QString> types = {"T", "TXT", "N", "%", "Q", "NUM", "I", "$", "IMP", "B", "BMP"};
    for (const Field &f : all) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.page).arg(f.counter).toStdString());
        EXPECT_GT(f.counter, 0);
        EXPECT_TRUE(types.contains(f.type));
        EXPECT_TRUE(f.alignment == u"I" || f.alignment == u"D" || f.alignment == u"C");
        EXPECT_TRUE(f.type == u"BMP" || (f.length >= 1 && f.length <= 32767));
        const QStringList parts = f.tag.split(u'.');
        ASSERT_EQ(parts.size(), 2) << f.tag.toStdString();
        EXPECT_TRUE(QSet<QString>({"DECLARANTE", "DEC847", "OTROS", "XMLIMP"}).contains(parts[0]));
        // One counter, one property, on every page that prints it.
        if (tagOf.contains(f.counter)) {
            EXPECT_EQ(tagOf[f.counter], f.tag);
        }
        if (counterOf.contains(f.tag)) {
            EXPECT_EQ(counterOf[f.tag], f.counter);
        }
        tagOf[f.counter] = f.tag;
        counterOf[f.tag] = f.counter;
        const QString key = f.page + u' ' + f.list + u' ' + QString::number(f.counter);
        EXPECT_FALSE(onPage.contains(key)) << "a value printed twice on one page";
        onPage.insert(key);
    }

    // Every field prints the print module's property that its tag names,
    // by that property's counter, a box's counter 100 and its number; every
    // box of the form prints on the paper copy.
    QMap<QString, std::pair<int, int>> properties;
    for (const QStringList &r : rows(*db, "SELECT OBJETO, CAMPO, CONTADOR, IFNULL(PARTIDA, 0) FROM MI_OBJETOS"))
        properties.insert(r[0] + u'.' + r[1], {r[2].toInt(), r[3].toInt()});
    for (auto it = counterOf.begin(); it != counterOf.end(); ++it) {
        ASSERT_TRUE(properties.contains(it.key())) << it.key().toStdString();
        EXPECT_EQ(properties[it.key()].first, it.value()) << it.key().toStdString();
    }
    QSet<int> paperCopy;
    for (const Field &f : all)
        if (f.page == u"84701")
            paperCopy.insert(f.counter);
    int boxes = 0;
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (it->second > 0) {
            ++boxes;
            EXPECT_EQ(it->first, 100 + it->second) << it.key().toStdString();
            EXPECT_TRUE(paperCopy.contains(it->first)) << it.key().toStdString();
        }
    }
    EXPECT_EQ(boxes, 33);
    // The data file loads its values under the same counters.
    for (const QStringList &r : rows(*db, "SELECT OBJETO, PROPIEDAD, CONTADOR FROM MI_FORMATO_ENTRADA "
                                          "WHERE OBJETO <> '' AND CONTADOR <> '0'")) {
        const QString tag = r[0] + u'.' + r[1];
        if (counterOf.contains(tag)) {
            EXPECT_EQ(counterOf[tag], r[2].toInt()) << tag.toStdString();
        }
    }
    // The barcode image prints on the administration's copy pages only.
    for (const Field &f : all) {
        if (f.type == u"BMP") {
            EXPECT_EQ(f.page, "84701");
        }
    }
    EXPECT_EQ(counterOf.value("OTROS.PDF_BMP_01"), 49);
}

TEST_F(PrintRows, ListsHaveRoomForTheirRowsAndAnAnnexPageThatContinuesThem)
{
    QMap<QString, Page> byCode;
    for (const Page &p : pages())
        byCode.insert(p.code, p);
    const QList<List> all = lists();
    ASSERT_EQ(all.size(), 1);
    for (const List &l : all) {
        SCOPED_TRACE(l.id.toStdString());
        EXPECT_EQ(l.counter, 0) << "a list of the new kind";
        EXPECT_GE(l.rows, 1);
        EXPECT_GE(l.sublists, 0);
        const qint64 capacity = qint64(l.sublists + 1) * l.rows;
        EXPECT_GE(capacity, 1);
        EXPECT_LE(capacity, 32767);
        EXPECT_GT(l.step, 0);
        ASSERT_TRUE(byCode.contains(l.page));
        ASSERT_TRUE(byCode.contains(l.annexPage)) << "the annex page is a page of the document";
        const Page &annex = byCode[l.annexPage];
        EXPECT_EQ(annex.annex, "A");
        EXPECT_EQ(annex.orientation, byCode[l.page].orientation);
        EXPECT_TRUE(marksOf(annex).value("NET").isEmpty());
        EXPECT_GE(l.annexRows, 1);
    }
    // The filing sheet's list, on its "L" page, holds the row values of the
    // returns in the order the sheet fills them.
    const List &internet = all[0];
    EXPECT_EQ(internet.id, "LISTADO_INTERNET");
    EXPECT_EQ(byCode[internet.page].special, "L");
    QMap<double, QString> columns;
    for (const Field &f : fields()) {
        if (f.list == internet.id) {
            EXPECT_EQ(f.page, internet.page);
            EXPECT_EQ(f.rowKind, "DETALLE");
            columns.insert(f.px, f.tag);
        }
    }
    EXPECT_EQ(columns.values(),
              (QStringList{"XMLIMP.XML_NUMERACION", "XMLIMP.XML_NIF", "XMLIMP.XML_NOMBRE", "XMLIMP.XML_FORMA_PAGO",
                           "XMLIMP.XML_RESULTADO", "XMLIMP.XML_TIPO_RESULTADO"}));
}

TEST(PrintMarks, AreBitmapsOf209By137PixelsIn16ColoursAt96DotsPerInch)
{
    for (const QString &folder : {kImageFolder, QStringLiteral(QV_APP_DIR "/_DA/_WMF/")})
        for (const char *name : {"BORRADOR.BMP", "DESARROLLO.BMP"}) {
            SCOPED_TRACE((folder + name).toStdString());
            QFile file(folder + QString::fromLatin1(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bmp = file.readAll();
            ASSERT_GE(bmp.size(), 54);
            auto le32 = [&](int at) { return qFromLittleEndian<qint32>(bmp.constData() + at); };
            auto le16 = [&](int at) { return qFromLittleEndian<quint16>(bmp.constData() + at); };
            EXPECT_TRUE(bmp.startsWith("BM"));
            EXPECT_EQ(le32(18), 209);
            EXPECT_EQ(le32(22), 137);
            EXPECT_EQ(le16(28), 4); // bits per pixel: 16 colours
            EXPECT_EQ(le32(38), 3780);
            EXPECT_EQ(le32(42), 3780);
        }
    QFile a(kImageFolder + "BORRADOR.BMP"), b(kImageFolder + "DESARROLLO.BMP");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_NE(a.readAll(), b.readAll());
}

// Every code the print processor's windows read: the preview, the page list
// and the draft print options.
const QStringList kCodes = {"PREVISUALIZACION",
                            "IMPRIMIR",
                            "CERRAR",
                            "OBTENER_DECLARACION",
                            "CANCELAR",
                            "BORRADOR",
                            "MOVER",
                            "CENTRAR",
                            "PRIMERA_PAGINA",
                            "PAGINA_ANTERIOR",
                            "PAGINA_SIGUIENTE",
                            "ULTIMA_PAGINA",
                            "BUSCAR_PAGINA",
                            "IMPRESION_BORRADOR",
                            "TITULO_LISTA_PAGINAS",
                            "SELECCIONAR_PAG",
                            "POS",
                            "PAG",
                            "DESCRIPCION",
                            "ACEPTAR_BOTON",
                            "CANCELAR_BOTON",
                            "DEBE_SELECCIONAR_PAGINA",
                            "DEBE_SELECCIONAR_PAGINAS",
                            "TITULO_OPCIONES_IMPRESION",
                            "NUM_COPIAS",
                            "IMPRESORA",
                            "BORRADOR_PAGINA",
                            "BORRADOR_TODAS",
                            "BORRADOR_SELECCION",
                            "RANGO",
                            "SELECCION_LISTA",
                            "ERROR_COPIAS",
                            "ERROR_RANGO_IMPRESION",
                            "VISOR_IMPRESOS",
                            "GUARDAR",
                            "TLB_ABRIR",
                            "TLB_CAP_ABRIR",
                            "TLB_GUARDAR",
                            "TLB_CAP_GUARDAR",
                            "TLB_BUSCAR",
                            "TLB_CAP_BUSCAR",
                            "TLB_IMPRIMIR",
                            "TLB_CAP_IMPRIMIR",
                            "TLB_SALIR",
                            "TLB_CAP_SALIR",
                            "ARCHIVO_EXISTENTE",
                            "ERROR_CARGA"};

TEST(ProcessorMessages, EveryCodeOfTheWindowsHasATextInBothLanguages)
{
    qv::store::DatabaseRef db = refdata_tests::openShipped(QStringLiteral("VEDIZE06.MDB"));
    QMap<QString, QStringList> texts;
    for (const QStringList &r : rows(*db, "SELECT CODIGO, DES_CAS, DES_EUS FROM MI_MENSAJES_PROIMP"))
        texts.insert(r[0], r.mid(1));
    QStringList expected = kCodes, found = texts.keys();
    expected.sort();
    EXPECT_EQ(found, expected);
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        for (const QString &text : it.value()) {
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_EQ(text, text.trimmed());
            EXPECT_FALSE(text.endsWith(u'_')) << "no design mark";
            EXPECT_LE(text.count(u'&'), 1);
        }
        EXPECT_NE(it.value()[0], it.value()[1]) << "the Basque text is a translation";
    }
    // The two buttons of one window take different access keys.
    auto key = [&](const char *code, int language) {
        const QString t = texts.value(QString::fromLatin1(code)).value(language);
        const qsizetype at = t.indexOf(u'&');
        return at < 0 ? QChar() : t.at(at + 1).toUpper();
    };
    for (int language : {0, 1}) {
        EXPECT_NE(key("ACEPTAR_BOTON", language), key("CANCELAR_BOTON", language));
        EXPECT_NE(key("IMPRIMIR", language), key("CERRAR", language));
        EXPECT_NE(key("OBTENER_DECLARACION", language), key("CANCELAR", language));
        EXPECT_NE(key("GUARDAR", language), key("CERRAR", language));
        // The package viewer's toolbar.
        QSet<QChar> toolbar;
        for (const char *code :
             {"TLB_CAP_ABRIR", "TLB_CAP_GUARDAR", "TLB_CAP_BUSCAR", "TLB_CAP_IMPRIMIR", "TLB_CAP_SALIR"})
            toolbar.insert(key(code, language));
        EXPECT_EQ(toolbar.size(), 5);
    }
}

} // namespace

namespace {

// The forms as scripts/render-pages prints them through the print
// processor, read back with poppler: one job a page (the annex page on its
// list's job), each page in its orientation; values where their fields put them
// (points from the sheet's corner: the printable area begins 18 points in,
// a twip is a twentieth of a point, and a value's text begins 10 twips above
// its PY); the barcode image on the paper copy only, the marks on the draft.
TEST(PrintedForms, PutEveryValueWhereItsFieldSaysAndTheBarcodeOnThePaperCopyOnly)
{
    qv::testing::TempFolder folder;
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_PRINTER_PDF", folder.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(env);
    tool.start(QV_RENDER_PAGES, {refdata_tests::shipped("VEDIZE06.MDB"), kImageFolder});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // "<job file> <page> <name>": a job of its own for each page, but for the
    // annex page, which goes on the list's job.
    QMap<QString, QString> jobs;
    QMap<QString, int> pageOf;
    QMap<QString, int> pagesOfJob;
    for (const QString &line : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QString name = line.section(u' ', 2);
        jobs.insert(name, folder.file(line.section(u' ', 0, 0)));
        pageOf.insert(name, line.section(u' ', 1, 1).toInt());
        ++pagesOfJob[jobs[name]];
    }
    ASSERT_EQ(jobs.size(), 14);
    EXPECT_EQ(jobs["84705C"], jobs["84704C"]);

    for (auto it = jobs.begin(); it != jobs.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QString info = qv::testing::outputOf("pdfinfo", {it.value()});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pagesOfJob[it.value()]))));
        const bool landscape = it.key().startsWith("84704") || it.key().startsWith("84705");
        EXPECT_EQ(qv::testing::pageSizes(it.value(), pageOf[it.key()]).value(pageOf[it.key()] - 1),
                  landscape ? u"842 x 595" : u"595 x 842");
    }

    qv::store::DatabaseRef db = refdata_tests::openShipped(QStringLiteral("VEDIZE06.MDB"));
    const QString words = qv::testing::outputOf("pdftotext", {"-bbox", jobs["84701C"], "-"});
    struct Value
    {
        int counter;
        const char *text;
    };
    for (const Value v : {Value{1, "12345678Z"}, Value{123, "8.120,00"}, Value{45, "2006"}, Value{16, "2095"}}) {
        SCOPED_TRACE(v.text);
        const QStringList field = rows(*db, QStringLiteral("SELECT PX, PY, NUM, ALINEACION FROM MI_DEFIMP_CAMPOS "
                                                           "WHERE ID_PAGINA = '84701' AND CONTADORPARTIDA = %1")
                                                .arg(v.counter))
                                      .value(0);
        ASSERT_EQ(field.size(), 4);
        const int length = field[2].toInt(), size = int(strlen(v.text));
        const int blanks = field[3] == u"D"   ? length - size
                           : field[3] == u"C" ? length - size - (length - size) / 2
                                              : 0;
        const double left = 18 + (field[0].toDouble() + blanks * 96) / 20;
        const double top = 18 + (field[1].toDouble() - 10) / 20;
        const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>%1</word>")
                                          .arg(QRegularExpression::escape(v.text)));
        bool found = false;
        for (auto m = word.globalMatch(words); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            if (std::abs(hit.captured(1).toDouble() - left) < 1 && std::abs(hit.captured(2).toDouble() - top) < 1)
                found = true;
        }
        EXPECT_TRUE(found) << "expected at " << left << ", " << top;
    }

    auto images = [&](const QString &name) {
        int count = 0;
        for (const QString &line : qv::testing::outputOf("pdfimages", {"-list", jobs[name]}).split(u'\n').mid(2))
            if (line.simplified().section(u' ', 2, 2) == u"image")
                ++count;
        return count;
    };
    EXPECT_EQ(images("84701C"), 1);
    EXPECT_EQ(images("84701E"), 1);
    EXPECT_EQ(images("84711C"), 0);
    EXPECT_EQ(images("84702C"), 0);
    EXPECT_EQ(images("84701C-borrador"), 1 + 3);
}

} // namespace
