// Prints the pages of form 847 with sample values through the print
// processor on the process's printer (scripts/render-pages points it at a PDF
// folder), so that a reader sees the forms as the program prints them: each
// page of the document in printer mode, a job of its own (the filing sheet's
// list goes on over its annex page in the same job), the barcode as a PDF417
// bitmap, and a draft of the paper copy printed as the preview prints one (the
// page stored in a print file, its reference replaced, marked as a copy not
// valid for filing). Prints "<job file> <page> <name>" for every page, in
// order; any message the processor shows fails the run.
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include "platform/barcode/pdf417.h"
#include "platform/core/msgbox.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/printer/printer.h"
#include "platform/store/database.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printing/gesiimg/ficheroimpresion.h"

namespace {

// The three constants are counters in the print data. This one does double duty: its value is
// handed to the file mode for the draft, and is later the text searched for in the stored page.
constexpr int kReference = 47;
constexpr int kCopyName = 48;
// The sample holds "25" here, in step with the 25 rows of sampleList; change both together.
constexpr int kReturns = 64;
// Key under which main files the sample list in the collection of lists passed to the processor.
const QString kList = QStringLiteral("LISTADO_INTERNET");

// Every box the processor would show is a fault of the sample.
class Boxes : public qv::MessageBoxService
{
public:
    // Answers at once with the request's own unattended answer, so a run without a user does not
    // wait on a box. The text goes to stderr, which leaves stdout to the page lines alone.
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override
    {
        QTextStream(stderr) << "qv_render_pages: " << request.title << ": " << request.prompt << '\n';
        ++shown;
        return request.unattendedAnswer();
    }
    // Counts over the whole run, both languages included; main turns any count above 0 into exit
    // code 1.
    int shown = 0;
};

// Values as the print data holds them: screen-form texts by counter.
QHash<int, QString> sampleValues(bool basque)
{
    // The figures agree with each other and with the rest of the sample: 8.120,00 less 2.910,00
    // gives the 5.210,00 of boxes 25 and 28, which comes back under counter 70 and, in cents, at
    // the end of the barcode record. A change to one needs the others changed too.
    QHash<int, QString> v{
        {1, "12345678Z"},
        {2, "ETXEBERRIA GARCIA, MIREN"},
        {3, "CL"},
        {4, "NAGUSIA"},
        {5, "12"},
        {6, "B"},
        {8, "3"},
        {9, "IZ"},
        {10, "48005"},
        {11, "BILBAO"},
        {12, "BIZKAIA"},
        {15, basque ? "Liburuen txikizkako salmenta" : "Comercio al por menor de libros"},
        {16, "2095"},
        {17, "0001"},
        {18, "12"},
        {19, "1234567890"},
        {21, "2006"},
        {27, "KWE 7G4P2Q9XA"},
        {42, "BILBAO"},
        {43, "15"},
        {44, basque ? "apirila" : "abril"},
        {45, "2006"},
        {47, "0000012345"},
        {48, basque ? "Administrazioarentzako alea" : "Ejemplar para la Administración"},
        {50, basque ? "Lehen hiruhilekoa" : "Primer trimestre"},
        {53, "944123456"},
        {54, "V1.0 2-2006"},
        {61, "/home/miren/Documentos/847_2006_1T.KWE"},
        {62, "15/04/2006"},
        {63, "18.432"},
        {64, "25"},
        {65, "V1.0 2-2006"},
        {70, "5.210,00"},
        {71, "I"},
        {69, "2095-0001-12-1234567890"},
        {72, "2006"},
        {73, basque ? "Lehen hiruhilekoa" : "Primer trimestre"},
        {74, "KWE 3H8K1M5TR"},
    };
    // The boxes: group 1 and 2 of the general scheme, group 5 of the
    // exceptional one, the totals.
    const QHash<int, const char *> boxes{
        {1, "40.000,00"}, {2, "8.000,00"}, {3, "1.500,00"}, {4, "6.500,00"}, {5, "3.000,00"}, {6, "120,00"},
        {7, "0,00"}, {8, "120,00"}, {9, "12.000,00"}, {10, "2.400,00"}, {11, "900,00"}, {12, "1.500,00"},
        {13, "0,00"}, {14, "0,00"}, {15, "0,00"}, {16, "0,00"}, {17, "0,00"}, {18, "0,00"},
        {19, "0,00"}, {20, "0,00"}, {21, "2004"}, {23, "8.120,00"}, {24, "2.910,00"}, {25, "5.210,00"},
        {26, "0,00"}, {27, "0,00"}, {28, "5.210,00"}, {29, "20,00%"}, {30, "4,00%"}, {31, "20,00%"},
        {32, "2,00%"}, {33, "2,00%"}, {34, "1,00%"}};
    // A box's counter is its number plus 100: box 28 goes in under 128. This keeps the boxes clear
    // of the texts above, whose counters stay below 100.
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        v.insert(100 + it.key(), QString::fromUtf8(it.value()));
    return v;
}

// Turns counters into the keys of a collection: the value of counter 47 is stored under "K_47".
// QHash gives its entries in no fixed order, so the values can be relied on by key but not by
// position.
qv::CollectionRef keyed(const QHash<int, QString> &values)
{
    qv::CollectionRef c = qv::newCollection();
    for (auto it = values.begin(); it != values.end(); ++it)
        c->add(it.value(), QStringLiteral("K_") + QString::number(it.key()));
    return c;
}

// The rows of the filing sheet's list: 25 returns, so the list goes on over
// its annex page.
qv::CollectionRef sampleList(bool basque)
{
    // Read with fromLatin1 below, so the names keep to ASCII letters.
    static const char *names[] = {"ETXEBERRIA GARCIA, MIREN", "LOPEZ AGIRRE, JON",       "ZUBIAURRE MENDIA, ANE",
                                  "GARCIA PEREZ, LUIS",       "URIARTE SOLOZABAL, IKER", "BILBAO ORTIZ, MARIA",
                                  "ARRIETA GOIKOETXEA, UNAI"};
    qv::CollectionRef rows = qv::newCollection();
    for (int i = 1; i <= 25; ++i) {
        // Rows 3, 6, 9 and so on to 24 carry the payment-letter text; the other 17 carry an
        // account number, so the list shows both kinds.
        const bool debit = i % 3 != 0;
        // Row 1 gives 165857 cents, printed as "1.658,57", and row 25 gives 496025, printed as
        // "4.960,25". The format below writes exactly one thousands group, so amounts must stay
        // from 1.000,00 up to below 1.000.000,00.
        const int cents = 152100 + i * 13757;
        // Each row is a keyed collection of its own, added without a key, so the rows keep the
        // order of i. The remainders keep the indexes inside the letters and the names: row 7
        // wraps round to the first name. Row 1's account ends in "1234567801", from the fixed
        // digits and i % 10 padded to two.
        rows->add(
            keyed({{66, QString::number(i)},
                   {67, QStringLiteral("%1%2").arg(10000000 + i * 7919).arg(QChar(u"TRWAGMYFPDXBNJZSQVHLCKE"[i % 23]))},
                   {68, QString::fromLatin1(names[i % 7])},
                   {69, debit ? QStringLiteral("2095-0001-%1-12345678%2").arg(10 + i).arg(i % 10, 2, 10, QChar('0'))
                              : (basque ? QStringLiteral("Ordainketa-gutuna") : QStringLiteral("Carta de pago"))},
                   {70, QStringLiteral("%1.%2,%3")
                            .arg(cents / 100000)
                            .arg(cents / 100 % 1000, 3, 10, QChar('0'))
                            .arg(cents % 100, 2, 10, QChar('0'))},
                   {71, QStringLiteral("I")}}));
    }
    qv::CollectionRef list = qv::newCollection();
    list->add(rows, QStringLiteral("DATOS"));
    // The totals are present but empty: the sample gives the list rows only.
    list->add(qv::newCollection(), QStringLiteral("TOTALES"));
    return list;
}

// Filled by position from the columns of the page query in main, so the order of the fields must
// follow that of its SELECT.
struct Page
{
    QString code, marks, special;
    bool list;
};

} // namespace

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("render-pages"));
    QTextStream out(stdout), err(stderr);
    // QApplication has already taken out the options Qt knows, so only the program's own two
    // arguments are counted.
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        err << "usage: qv_render_pages VEDIZE06.MDB IMAGE_FOLDER (prints on $" << qv::printer::kPdfFolderVariable
            << ")\n";
        // 2 marks a wrong call; a run that starts and then fails ends with 1.
        return 2;
    }
    Boxes boxes;
    qv::setMessageBoxService(&boxes);
    // Declared outside the guarded block so that the barcode bitmap, which the print data names
    // only by its path, lasts through every job. The folder goes when main returns.
    QTemporaryDir work;
    bool failed = false;
    // Whatever the block throws as a VbError comes back as the failure reported at the end; the
    // remaining pages are then not printed.
    auto failure = qv::attempt([&] {
        auto db = qv::store::Database::open(args[0], qv::store::OpenFlag::ReadOnly);
        const QString printer = qv::printer::defaultPrinter();
        int job = 0;
        // Call it once per finished job and in printing order: the job number is counted here, not
        // read from the printer, so a missed or extra call would shift every later line to the
        // wrong file. A job of two pages gives two lines with the same file and pages 1 and 2.
        const auto printed = [&](const QStringList &names) {
            ++job;
            for (qsizetype n = 0; n < names.size(); ++n)
                out << QStringLiteral("job-%1.pdf %2 %3\n").arg(job, 4, 10, QChar('0')).arg(n + 1).arg(names[n]);
            // Lines already written stay on stdout even if a later page ends the run.
            out.flush();
        };

        // The barcode of a return, as the print module makes it: a bitmap file.
        qv::barcode::Pdf417Settings settings;
        // The last twelve digits are the amount in cents: 000000521000 is 5.210,00.
        const QByteArray record = QByteArrayLiteral("847200601T12345678ZETXEBERRIA GARCIA, MIREN") +
                                  QByteArray(380, '0') + QByteArrayLiteral("000000521000");
        const auto symbols =
            qv::barcode::Pdf417Sequence::plan(std::span(record.constData(), record.size()), settings, 1);
        const QString barcode = QDir(work.path()).filePath(QStringLiteral("T0000001.BMP"));
        qv::safewrite::FileWriter bmp(barcode);
        // The chain stops at the first step that fails, and that step's error is the one thrown.
        if (!bmp.open() || !bmp.write(symbols.bmp(1)) || !bmp.commit())
            throw qv::VbError::ofFileError(bmp.error());
        int barcodeCounter = 0;
        // The barcode's counter comes from the form's definition, not from a constant; should
        // several rows match, the last one read counts.
        for (auto rs = db->query("SELECT CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '847' AND "
                                 "TIPO = 'BMP'");
             !rs.eof(); rs.moveNext())
            barcodeCounter = rs.text(0).toInt();
        // The print data holds every counted value, empty where the sample has none.
        QList<int> counters;
        // Fields of a list are left out, as their values travel in the row collections of
        // sampleList.
        for (auto rs = db->query("SELECT DISTINCT CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '847' "
                                 "AND LST_ID = ''");
             !rs.eof(); rs.moveNext())
            counters << rs.text(0).toInt();

        QList<Page> pages;
        // The order matters beyond the printing: the first page here is also the one the draft is
        // made from.
        for (auto rs = db->query("SELECT P.ID_PAGINA, P.MARCAS, P.ESPECIAL, EXISTS (SELECT 1 FROM MI_DEFIMP_LISTAS L "
                                 "WHERE L.ID_PAGINA = P.ID_PAGINA) FROM MI_DEFIMP_PAGINAS P "
                                 "WHERE P.ID_DOCUMENTO = '847' AND P.ANEXO = '' ORDER BY P.ORDEN");
             !rs.eof(); rs.moveNext())
            pages.append({rs.text(0), rs.text(1), rs.text(2), rs.text(3).toInt() != 0});
        QStringList annexes;
        for (auto rs = db->query("SELECT ID_PAGINA FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '847' AND ANEXO = 'A' "
                                 "ORDER BY ORDEN");
             !rs.eof(); rs.moveNext())
            annexes << rs.text(0);

        // Spanish ("C") comes first, then Basque ("E"). Each language starts a processor of its
        // own, while the job numbers run on across both.
        for (const bool basque : {false, true}) {
            const QString language = basque ? QStringLiteral("E") : QStringLiteral("C");
            gesiimg::ClsProcesadorImpresion pi;
            if (!pi.booIniciar(db, language, QStringLiteral("847"), args[1], QStringLiteral("VA06"), 1, 0, 0,
                               QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("MI_DEFIMP_PAGINAS"),
                               QStringLiteral("MI_DEFIMP_CAMPOS"), QStringLiteral("MI_DEFIMP_LISTAS"),
                               QStringLiteral("MI_MENSAJES_PROIMP")))
                throw qv::VbError(5, QStringLiteral("the print processor does not start"));
            QHash<int, QString> values = sampleValues(basque);
            // A counter with a value is written back unchanged; one without gets an empty string,
            // so that keyed makes an entry for it as well.
            for (const int counter : counters)
                values.insert(counter, values.value(counter));
            // The value of the barcode field is the path of the bitmap, not its content.
            values.insert(barcodeCounter, barcode);
            qv::Collection lists;
            lists.add(sampleList(basque), kList);
            for (const Page &p : pages) {
                // A fresh copy for each page, so the changes made below for one page do not reach
                // the next page or the draft.
                QHash<int, QString> pageValues = values;
                if (p.marks.contains(QStringLiteral("NET=S")))
                    // The filing run's copy is the taxpayer's.
                    pageValues.insert(kCopyName, basque ? QStringLiteral("Interesdunarentzako alea")
                                                        : QStringLiteral("Ejemplar para el interesado"));
                else if (p.special.isEmpty() && p.marks.isEmpty())
                    // The filing sheet of a file of one return.
                    pageValues.insert(kReturns, QStringLiteral("1"));
                // A new mode for each page, closed by FinalizarDocumento below, is what makes each
                // page a job of its own.
                auto mode = pi.objProcesadorImpresion_ModoImpresion(printer);
                if (p.list)
                    mode->booImprimirPagina_y_Anexos(p.code, *keyed(pageValues), lists, true);
                else
                    mode->ImprimirPagina(*keyed(pageValues), p.code, p.code + language, true, qv::Collection());
                mode->FinalizarDocumento();
                // Asked once the document is closed. A failed page does not stop the run: the flag
                // stays set, the page is still listed and the next one is printed.
                failed |= mode->booDocumentoFallido();
                QStringList names{p.code + language};
                // The annex names come from the form's definition, in its order, and not from what
                // was printed; they hold as long as the sample list is long enough to fill the
                // annexes.
                if (p.list)
                    for (const QString &annex : annexes)
                        names << annex + language;
                printed(names);
            }

            // A draft of the paper copy, as the preview prints it.
            const Page &paper = pages.first();
            // The draft goes through a print file: the page is written there, read back through
            // the file's index, changed in memory and only then sent to the printer.
            auto file = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), values.value(kReference), false);
            file->ImprimirPagina(*keyed(values), paper.code, paper.code, true, qv::Collection());
            file->FinalizarDocumento();
            std::shared_ptr<gesiimg::RegistroImpresion> doc;
            const auto index = gesiimg::colCargarIndicePaginas(file->strFicheroDOC(), doc);
            // Item 1 is the first page, as the collection counts from 1. A missing index, document
            // or entry gives a null page, which the next check turns into a failure.
            const auto page = index && doc && !index->isEmpty()
                                  ? gesiimg::colCargarPagina_PorIndice(file->strFicheroDOC(), index->item(1))
                                  : nullptr;
            if (!page)
                throw qv::VbError(5, QStringLiteral("the draft's page does not load"));
            const QString draft = pi.objGesMensajes()->strMensaje(QStringLiteral("BORRADOR"));
            // The reference is found by its text, not by its counter, so every field that shows
            // exactly this value becomes the draft text. The sample reference must therefore
            // differ from all other values on the page.
            for (gesiimg::RegistroImpresion &cam : *page->CAMPOS)
                if (gesiimg::strPropiedadObjeto(cam, QStringLiteral("VALOR")).trimmed() == values.value(kReference))
                    gesiimg::strPropiedadObjeto(cam, QStringLiteral("VALOR"), draft);
            if (!gesiimg::b_impresion::ImprimirPrimeraPaginaMemorizada(pi, *doc, *page, printer, true, QString()))
                failed = true;
            printed({paper.code + language + QStringLiteral("-borrador")});
            // Comes last, after the stored page has been printed.
            file->DestruirCarpetasTemporales();
        }
    });
    // The service holds a pointer to boxes, a local of main, so it is withdrawn before boxes goes
    // out of scope, whether or not the block failed.
    qv::setMessageBoxService(nullptr);
    if (failure) {
        err << "qv_render_pages: " << failure->description() << " (" << failure->number() << ")\n";
        return 1;
    }
    // Reads as (failed || boxes.shown) ? 1 : 0, so a single message is enough to fail a run whose
    // pages all printed.
    return failed || boxes.shown ? 1 : 0;
}
