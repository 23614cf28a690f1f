// The print definitions of the three attached documents as the build ships
// them: each loads in both languages and passes the library's start-up
// check (no line of a long text can be dropped); normal and annex pages
// with an image of the printable area in both languages, in the sources and
// in the library's image folder; every value inside its box on both images;
// counters that name the document's properties, the texts' fields the two
// long texts; and the print command's messages in both languages.
#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include "documents/daqv06/comprobacionimpresion.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "refdata/tests/filas.h"
#include "refdata/tests/pageimage.h"

namespace {

using refdata_tests::readImage;
using refdata_tests::rows;

// Both folders come from build macros and end in a slash, because file names are appended to them
// with no separator.
const QString kSources = QStringLiteral(QV_TEST_DATA_DIR "/pages/");
const QString kImageFolder = QStringLiteral(QV_APP_DIR "/_DA/_WMF/");
// The printable area of portrait A4 with quarter-inch margins.
constexpr double kAncho = 11160, kAlto = 16080;
// A value's text cell: 96 twips a character, from 40 above PY to 171 below.
constexpr double kCaracter = 96, kEncima = 40, kDebajo = 171;

// Each key is the ID_DOCUMENTO of the print definition tables and each value the OBJETO of the
// same document in OBJETOS. Two of the tests loop over this map, while the page and box tests
// write the three keys out in their SQL, so another document has to be added in both places.
const QMap<QString, QString> kObjetos = {{"REC", "RECTIFICACION"}, {"REQ", "CONTESTACION"}, {"REP", "RECURSO"}};

// The test framework builds a new fixture for each test, so each one opens its own read-only
// connection.
struct DocumentsPrint : ::testing::Test
{
    qv::store::DatabaseRef db = refdata_tests::openShipped(QStringLiteral("_DA/VA06.MDB"));
};

TEST_F(DocumentsPrint, EachDocumentLoadsInBothLanguagesAndNoLineOfItsTextsCanBeDropped)
{
    // Created before the first load, so that a message box shown by any of the six loads (three
    // documents, two languages) counts in the check after the loops.
    qv::testing::MessageBoxRecorder cajas;
    for (const QString &documento : kObjetos.keys()) {
        for (const char *idioma : {"C", "E"}) {
            SCOPED_TRACE((documento + u' ' + QLatin1StringView(idioma)).toStdString());
            // A new processor for each document and language, so that pages of an earlier load
            // can't enter the counts below.
            auto procesador = std::make_shared<gesiimg::ClsProcesadorImpresion>();
            // A failed load ends the whole test, as everything after it reads the loaded pages.
            ASSERT_TRUE(procesador->booIniciar(db, QString::fromLatin1(idioma), documento, kImageFolder,
                                               QStringLiteral("VA06"), 1, 0, 0, "MI_DEFIMP_DOCUMENTOS",
                                               "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS",
                                               "MI_MENSAJES_PROIMP"));
            // The check answers with a list of failures. Comparing it with an empty list, instead
            // of testing its size, makes a failed run print the entries.
            EXPECT_EQ(daqv06::colFallosImpresion(*procesador), QStringList());
            int normales = 0, anexas = 0;
            for (const auto &pagina : *procesador->colPaginas()) {
                (pagina->strAnexo == u"N" ? normales : anexas) += 1;
                // The count above takes whatever is not "N" as an annex page, so this line is what
                // stops an empty or mistyped mark from passing as one.
                EXPECT_TRUE(pagina->strAnexo == u"N" || pagina->strAnexo == u"S") << pagina->strCodigo;
                EXPECT_TRUE(QFile::exists(kImageFolder + pagina->strFichero)) << pagina->strFichero;
            }
            EXPECT_GE(normales, 1);
            // One annex page for each long text.
            EXPECT_EQ(anexas, 2);
            procesador->DestruirCarpetasTemporales();
        }
    }
    EXPECT_EQ(cajas.count(), 0) << cajas.prompts().join('\n');
}

TEST_F(DocumentsPrint, EveryPageHasAnImageOfThePrintableAreaInBothLanguagesAsTheBuildCopiedIt)
{
    // The tests read fields by position: here p[1] is the page, p[2] and p[3] its two image names,
    // p[4] the orientation and p[5] the VITAL mark. Reordering the SELECT means renumbering them.
    const QList<QStringList> paginas =
        rows(*db, "SELECT ID_DOCUMENTO, ID_PAGINA, FIC_CAS, FIC_EUS, ORIENTACION, VITAL FROM MI_DEFIMP_PAGINAS "
                  "WHERE ID_DOCUMENTO IN ('REC', 'REQ', 'REP')");
    // The exact count also keeps the loop from passing on an empty result. It changes whenever a
    // page is added or removed.
    EXPECT_EQ(paginas.size(), 10);
    for (const QStringList &p : paginas) {
        SCOPED_TRACE(p[1].toStdString());
        EXPECT_EQ(p[4], "V");
        EXPECT_EQ(p[5], "S") << "a page prints whatever its values";
        // A page that named one file for both languages would pass all the image checks below, so
        // the names are compared first.
        EXPECT_NE(p[2], p[3]);
        for (const QString &nombre : {p[2], p[3]}) {
            const refdata_tests::PageImage imagen = readImage(kSources + nombre);
            ASSERT_TRUE(imagen.read) << nombre;
            // The size is compared exactly, with no tolerance, so an image drawn for other margins
            // fails.
            EXPECT_EQ(imagen.size, QSizeF(kAncho, kAlto));
            QFile fuente(kSources + nombre), copia(kImageFolder + nombre);
            ASSERT_TRUE(fuente.open(QIODevice::ReadOnly) && copia.open(QIODevice::ReadOnly)) << nombre;
            // Compared byte for byte: an image changed in the sources but not copied again fails
            // here, even if its size is still right.
            EXPECT_EQ(fuente.readAll(), copia.readAll());
        }
    }
}

TEST_F(DocumentsPrint, EveryValueLiesInsideItsBoxOnBothImagesOfItsPage)
{
    // Page to its two image names. It serves a field's own page and also the annex page on which a
    // long text continues.
    QMap<QString, QStringList> imagenes;
    for (const QStringList &p : rows(*db, "SELECT ID_PAGINA, FIC_CAS, FIC_EUS FROM MI_DEFIMP_PAGINAS "
                                          "WHERE ID_DOCUMENTO IN ('REC', 'REQ', 'REP')"))
        imagenes.insert(p[0], {p[1], p[2]});
    // Rows and step on the list's own page, then rows, page and first position on the annex. The
    // values are filled in by position further down, in this declaration order and not in the
    // order of the SELECT, which is why l[7] comes before l[4] there.
    struct Lista
    {
        int filas, salto, filasAnexo;
        QString anexo;
        QPointF enAnexo;
    };
    QMap<QString, Lista> listas; // page/list
    for (const QStringList &l :
         rows(*db, "SELECT ID_PAGINA, ID_LISTA, NUM_LINEAS, SALTO, ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, "
                   "ADI_NUM_LINEAS FROM MI_DEFIMP_LISTAS WHERE ID_DOCUMENTO IN ('REC', 'REQ', 'REP')"))
        listas.insert(l[0] + u'/' + l[1],
                      {l[2].toInt(), l[3].toInt(), l[7].toInt(), l[4], QPointF(l[5].toDouble(), l[6].toDouble())});
    // Counts each row compared on each image, so that the test can tell at the end that it really
    // checked something.
    int comprobadas = 0;
    for (const QStringList &f :
         rows(*db, "SELECT ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, LST_ID, LST_TIPO FROM MI_DEFIMP_CAMPOS "
                   "WHERE ID_DOCUMENTO IN ('REC', 'REQ', 'REP')")) {
        SCOPED_TRACE((f[0] + u' ' + f[3]).toStdString());
        const QPointF punto(f[1].toDouble(), f[2].toDouble());
        // The cell is as wide as the field's NUM characters and 211 high (40 + 171). A field with
        // NUM 9 needs 9 * 96 = 864.
        const QSizeF celda(f[4].toInt() * kCaracter, kEncima + kDebajo);
        // One place where a field prints: the page, the position of its first row, how many rows
        // follow and the step between them. A field has one place, or two if it is the detail of a
        // list.
        struct Sitio
        {
            QString pagina;
            QPointF punto;
            int filas, salto;
        };
        QList<Sitio> sitios;
        if (f[5].isEmpty()) {
            sitios.append({f[0], punto, 1, 0});
        } else {
            // Checked before the lookup below, because operator[] would insert an empty list for
            // an unknown key, and its zero rows would leave nothing to compare.
            ASSERT_TRUE(listas.contains(f[0] + u'/' + f[5]));
            const Lista &l = listas[f[0] + u'/' + f[5]];
            if (f[6] == u"DETALLE") {
                sitios.append({f[0], punto, l.filas, l.salto});
                // The text goes on at the annex page's position.
                sitios.append({l.anexo, l.enAnexo, l.filasAnexo, l.salto});
            } else {
                // A field of a list that is not its DETALLE is checked as a single row at its own
                // position, and not on the annex page.
                sitios.append({f[0], punto, 1, 0});
            }
        }
        for (const Sitio &s : sitios) {
            // An annex page that has no definition of its own is caught here, before operator[]
            // could add an empty entry and skip both images.
            ASSERT_TRUE(imagenes.contains(s.pagina)) << s.pagina;
            for (const QString &nombre : imagenes[s.pagina]) {
                const refdata_tests::PageImage imagen = readImage(kSources + nombre);
                // Boxes are named in the image by a letter and the counter: counter 12 is "f12"
                // outside a list and "l12" inside one. The annex page uses the same name as the
                // first page.
                const QString id = (f[5].isEmpty() ? u'f' : u'l') + f[3];
                ASSERT_TRUE(imagen.boxes.contains(id)) << nombre << " " << id;
                for (int fila = 0; fila < s.filas; ++fila) {
                    // Each row moves down by the step, and the cell starts 40 above the position.
                    // With PY 1000 and a step of 240, the third row goes from 1000 + 480 - 40 =
                    // 1440 to 1651.
                    const QRectF texto(s.punto + QPointF(0, fila * s.salto - kEncima), celda);
                    EXPECT_TRUE(imagen.boxes[id].contains(texto)) << nombre << " row " << fila + 1;
                    // The box itself could reach beyond the printable area, so being inside it is
                    // not enough.
                    EXPECT_TRUE(QRectF(0, 0, kAncho, kAlto).contains(texto)) << nombre;
                    ++comprobadas;
                }
            }
        }
    }
    // A floor, not an exact count: it fails if the queries return too little for the loops to mean
    // anything.
    EXPECT_GT(comprobadas, 1000);
}

TEST_F(DocumentsPrint, CountersNameTheDocumentsPropertiesAndTheTextFieldsTheLongTexts)
{
    for (auto it = kObjetos.cbegin(); it != kObjetos.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Each property appends two texts under its counter, so a list of exactly two means one
        // property. Two properties sharing a counter give four, and an unknown counter gives none.
        QMap<int, QStringList> propiedades; // counter -> property, NUM
        for (const QStringList &o : rows(*db, QStringLiteral("SELECT CONTADOR, CAMPO, NUM FROM OBJETOS WHERE "
                                                             "OBJETO = '%1' AND CONTADOR > 0")
                                                  .arg(it.value())))
            propiedades[o[0].toInt()] << o[1] << o[2];
        for (const QStringList &f : rows(*db, QStringLiteral("SELECT ID_PAGINA, CONTADORPARTIDA, NUM, LST_TIPO, TAG "
                                                             "FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '%1'")
                                                  .arg(it.key()))) {
            SCOPED_TRACE((f[0] + u' ' + f[1] + u' ' + f[4]).toStdString());
            const int contador = f[1].toInt();
            if (f[3] == u"TOTAL") {
                // The annex sheets come from the list, never from a property.
                EXPECT_FALSE(propiedades.contains(contador));
                continue;
            }
            // The size is asserted first because the lines below index the list. value() is used
            // since it doesn't insert an entry for a missing counter.
            ASSERT_EQ(propiedades.value(contador).size(), 2) << "one property prints under each counter";
            EXPECT_EQ(propiedades[contador][0], f[4]);
            // A long text runs over several rows, so its NUM is not compared with the property's
            // length as other fields are. It only has to be at least one character wide.
            if (f[3] == u"DETALLE") {
                EXPECT_EQ(propiedades[contador][1], "65000");
                EXPECT_GE(f[2].toInt(), 1);
            } else {
                // The property's length may not exceed the field's: a property of 9 fits a field
                // of 9 but fails in one of 8.
                EXPECT_LE(propiedades[contador][1].toInt(), f[2].toInt()) << "the field holds the whole value";
            }
        }
    }
}

TEST_F(DocumentsPrint, ThePrintCommandsMessagesHaveTextsInBothLanguages)
{
    // The order matters, because the loop expects the codes 1 to 5 without gaps, each at its own
    // position.
    const QList<QStringList> mensajes =
        rows(*db, "SELECT CODIGO, TXT_CAS, TXT_EUS FROM MENSAJES WHERE OBJETO = 'IMP' ORDER BY CODIGO");
    ASSERT_EQ(mensajes.size(), 5);
    for (int i = 0; i < mensajes.size(); ++i) {
        EXPECT_EQ(mensajes[i][0], QString::number(i + 1));
        EXPECT_FALSE(mensajes[i][1].trimmed().isEmpty());
        EXPECT_FALSE(mensajes[i][2].trimmed().isEmpty());
        // Only the number of percent signs is compared, so a text with "%1" and "%2" fails against
        // one with just "%1", but "%1" against "%2" would pass.
        EXPECT_EQ(mensajes[i][1].count(u'%'), mensajes[i][2].count(u'%'));
    }
}

} // namespace
