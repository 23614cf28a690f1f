// Prints the pages of form 847 with sample values on the process's printer
// (scripts/render-pages points it at a PDF folder), one job per page and
// language, so that a reader can see the forms as they come out: the page
// image at its own size at (0, 0), every field of MI_DEFIMP_CAMPOS fitted to
// its length and printed in Courier New at 8 points with the bottom of its
// text 171 twips below its PY, the list's rows SALTO apart (those that do
// not fit continue on the annex page), the barcode as a PDF417 image, and one
// page drawn as a draft with the marks of a copy not valid for filing.
// Prints "<job file> <name>" for every job, in order.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QTextStream>

#include <cmath>

#include "platform/barcode/pdf417.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/picture.h"
#include "platform/printer/printer.h"
#include "platform/store/database.h"

namespace {

using qv::printer::Picture;
using qv::printer::Printer;

constexpr int kReference = 47;
constexpr int kCopyName = 48;
constexpr int kReturns = 64;

struct Field
{
    double px, py;
    int counter, length;
    QString type, alignment, list;
};

struct Page
{
    QString code, image, orientation, annex, marks, special;
    QList<Field> fields;
};

// Values as the print data holds them: screen-form texts by counter.
QHash<int, QString> sampleValues(bool basque)
{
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
        {1, "40.000,00"}, {2, "20,00%"}, {3, "8.000,00"},  {4, "1.500,00"},  {5, "6.500,00"},  {6, "2004"},
        {7, "12.000,00"}, {8, "20,00%"}, {9, "2.400,00"},  {10, "900,00"},   {11, "1.500,00"}, {12, "0,00"},
        {13, "2,00%"},    {14, "0,00"},  {15, "3.000,00"}, {16, "4,00%"},    {17, "120,00"},   {18, "0,00"},
        {19, "120,00"},   {20, "0,00"},  {21, "2,00%"},    {22, "0,00"},     {23, "0,00"},     {24, "0,00"},
        {25, "0,00"},     {26, "1,00%"}, {27, "0,00"},     {28, "8.120,00"}, {29, "2.910,00"}, {30, "5.210,00"},
        {31, "0,00"},     {32, "0,00"},  {33, "5.210,00"}};
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        v.insert(100 + it.key(), QString::fromUtf8(it.value()));
    return v;
}

// The rows of the filing sheet's list: 25 returns, so the list goes on over
// its annex page.
QList<QHash<int, QString>> sampleRows(bool basque)
{
    static const char *names[] = {"ETXEBERRIA GARCIA, MIREN", "LOPEZ AGIRRE, JON",       "ZUBIAURRE MENDIA, ANE",
                                  "GARCIA PEREZ, LUIS",       "URIARTE SOLOZABAL, IKER", "BILBAO ORTIZ, MARIA",
                                  "ARRIETA GOIKOETXEA, UNAI"};
    QList<QHash<int, QString>> rows;
    for (int i = 1; i <= 25; ++i) {
        const bool debit = i % 3 != 0;
        const int cents = 152100 + i * 13757;
        rows.append(
            {{66, QString::number(i)},
             {67, QStringLiteral("%1%2").arg(10000000 + i * 7919).arg(QChar(u"TRWAGMYFPDXBNJZSQVHLCKE"[i % 23]))},
             {68, QString::fromLatin1(names[i % 7])},
             {69, debit ? QStringLiteral("2095-0001-%1-12345678%2").arg(10 + i).arg(i % 10, 2, 10, QChar('0'))
                        : (basque ? QStringLiteral("Ordainketa-gutuna") : QStringLiteral("Carta de pago"))},
             {70, QStringLiteral("%1.%2,%3")
                      .arg(cents / 100000)
                      .arg(cents / 100 % 1000, 3, 10, QChar('0'))
                      .arg(cents % 100, 2, 10, QChar('0'))},
             {71, QStringLiteral("I")}});
    }
    return rows;
}

QString fitted(const QString &value, int length, const QString &alignment)
{
    if (value.size() >= length)
        return alignment == u"D" ? value.right(length) : value.left(length);
    const qsizetype missing = length - value.size();
    if (alignment == u"D")
        return QString(missing, u' ') + value;
    if (alignment == u"C") {
        const qsizetype after = qsizetype(std::nearbyint(missing / 2.0)); // halves to even
        return QString(missing - after, u' ') + value + QString(after, u' ');
    }
    return value + QString(missing, u' ');
}

class Renderer
{
public:
    explicit Renderer(const QString &imageFolder) : m_folder(imageFolder), m_printer(qv::printer::processPrinter()) {}

    void value(const Field &f, double y, const QString &text, bool asItStands = false)
    {
        if (f.type == u"BMP") {
            if (!m_barcode.isNull())
                m_printer.paintPicture(m_barcode, f.px, y + 10 + correction());
            return;
        }
        const QString shown = asItStands ? text : fitted(text, f.length, f.alignment);
        if (shown.trimmed().isEmpty())
            return;
        font();
        m_printer.setCurrentX(f.px);
        m_printer.setCurrentY(y + 10 + correction());
        m_printer.printLine(shown);
    }

    // A draft carries the mark of a copy not valid for filing under its
    // values and the notice again over them, as a stored page printed from
    // the preview.
    void page(const Page &p, const QHash<int, QString> &values, const QList<QHash<int, QString>> &rows, double listStep,
              int listRows, const Picture &draftMark = {})
    {
        m_printer.setOrientation(p.orientation == u"H" ? qv::printer::vbPRORLandscape : qv::printer::vbPRORPortrait);
        m_printer.paintPicture(Picture::load(QDir(m_folder).filePath(p.image)), 0, 0);
        if (!draftMark.isNull())
            invalidCopy(draftMark, QStringLiteral("Ejemplar no válido para su presentación."));
        for (const Field &f : p.fields) {
            if (f.list.isEmpty()) {
                // A draft's text in place of the reference prints as it stands.
                value(f, f.py, values.value(f.counter), !draftMark.isNull() && f.counter == kReference);
                continue;
            }
            for (int n = 0; n < qMin(listRows, int(rows.size())); ++n)
                value(f, f.py + n * listStep, rows[n].value(f.counter));
        }
        if (!draftMark.isNull())
            notice(QStringLiteral("Ejemplar no válido para su presentación"));
    }

private:
    // The mark of a copy not valid for filing: three copies of the picture
    // down the page, drawn with AND, and the notice over them.
    void invalidCopy(const Picture &mark, const QString &text)
    {
        for (const QPointF at : {QPointF(0, 0), QPointF(4000, 2000), QPointF(4000, 7000)})
            m_printer.paintPicture(mark, at.x(), at.y(), std::nullopt, std::nullopt, qv::printer::vbSrcAnd);
        notice(text);
    }

    void notice(const QString &text)
    {
        font();
        m_printer.setCurrentX(0);
        m_printer.setCurrentY(10 + correction());
        m_printer.printLine(text);
    }

public:
    void setBarcode(const Picture &barcode) { m_barcode = barcode; }
    Printer &printer() { return m_printer; }

private:
    void font()
    {
        m_printer.setFontName(QStringLiteral("COURIER NEW"));
        m_printer.setFontSize(8);
        m_printer.setFontBold(false);
    }

    // As the print processor's printer output: the bottom of a text cell
    // 171 twips below the field's PY whatever the font's size.
    double correction()
    {
        font();
        return std::nearbyint(161 - m_printer.textHeight());
    }

    QString m_folder;
    Printer &m_printer;
    Picture m_barcode;
};

} // namespace

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("render-pages"));
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        err << "usage: qv_render_pages VEDIZE06.MDB IMAGE_FOLDER (prints on $" << qv::printer::kPdfFolderVariable
            << ")\n";
        return 2;
    }
    auto failure = qv::attempt([&] {
        auto db = qv::store::Database::open(args[0], qv::store::OpenFlag::ReadOnly);
        Renderer renderer(args[1]);
        int job = 0;
        auto ended = [&](const QString &name) {
            renderer.printer().endDoc();
            out << QStringLiteral("job-%1.pdf %2\n").arg(++job, 4, 10, QChar('0')).arg(name);
            out.flush();
        };

        qv::barcode::Pdf417Settings settings;
        const QByteArray record = QByteArrayLiteral("847200601T12345678ZETXEBERRIA GARCIA, MIREN") +
                                  QByteArray(380, '0') + QByteArrayLiteral("000000521000");
        const auto symbols =
            qv::barcode::Pdf417Sequence::plan(std::span(record.constData(), record.size()), settings, 1);
        renderer.setBarcode(Picture::fromData(symbols.bmp(1), QStringLiteral("T0000001.BMP")));

        double listStep = 0;
        int listRows = 0, annexRows = 0;
        QPointF annexAt, firstAt(1e9, 0);
        for (auto rs = db->query("SELECT NUM_LINEAS, SALTO, ADI_PX, ADI_PY, ADI_NUM_LINEAS FROM MI_DEFIMP_LISTAS "
                                 "WHERE ID_DOCUMENTO = '847'");
             !rs.eof(); rs.moveNext()) {
            listRows = rs.text(0).toInt();
            listStep = rs.text(1).toDouble();
            annexAt = QPointF(rs.text(2).toDouble(), rs.text(3).toDouble());
            annexRows = rs.text(4).toInt();
        }
        for (const bool basque : {false, true}) {
            const QHash<int, QString> values = sampleValues(basque);
            const QList<QHash<int, QString>> rows = sampleRows(basque);
            QList<Page> pages;
            for (auto rs = db->query(
                     QStringLiteral("SELECT ID_PAGINA, %1, ORIENTACION, ANEXO, MARCAS, ESPECIAL FROM MI_DEFIMP_PAGINAS "
                                    "WHERE ID_DOCUMENTO = '847' ORDER BY ORDEN")
                         .arg(basque ? "FIC_EUS" : "FIC_CAS"));
                 !rs.eof(); rs.moveNext())
                pages.append({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), {}});
            Page *listPage = nullptr;
            for (Page &p : pages) {
                for (auto rs = db->query("SELECT PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, LST_ID "
                                         "FROM MI_DEFIMP_CAMPOS WHERE ID_PAGINA = ? ORDER BY PY, PX",
                                         {p.code});
                     !rs.eof(); rs.moveNext()) {
                    p.fields.append({rs.text(0).toDouble(), rs.text(1).toDouble(), rs.text(2).toInt(),
                                     rs.text(3).toInt(), rs.text(4), rs.text(5), rs.text(6)});
                    if (!p.fields.last().list.isEmpty()) {
                        listPage = &p;
                        if (p.fields.last().px < firstAt.x())
                            firstAt = QPointF(p.fields.last().px, p.fields.last().py);
                    }
                }
            }
            const QString language = basque ? QStringLiteral("E") : QStringLiteral("C");
            for (Page &p : pages) {
                renderer.printer().setJobName(p.code + language);
                if (p.annex == u"A" && listPage) {
                    // The list's rows that did not fit, moved as the annex page holds them.
                    Page annex = p;
                    for (Field f : listPage->fields) {
                        if (f.list.isEmpty())
                            continue;
                        f.px += annexAt.x() - firstAt.x();
                        f.py += annexAt.y() - firstAt.y();
                        annex.fields.append(f);
                    }
                    renderer.page(annex, values, rows.mid(listRows), listStep, annexRows);
                } else if (p.marks.contains(QStringLiteral("NET=S"))) {
                    // The filing run's copy is the taxpayer's.
                    QHash<int, QString> taxpayers = values;
                    taxpayers.insert(kCopyName, basque ? QStringLiteral("Interesdunarentzako alea")
                                                       : QStringLiteral("Ejemplar para el interesado"));
                    renderer.page(p, taxpayers, rows, listStep, listRows);
                } else if (p.special.isEmpty() && p.marks.isEmpty()) {
                    // The filing sheet of a file of one return.
                    QHash<int, QString> single = values;
                    single.insert(kReturns, QStringLiteral("1"));
                    renderer.page(p, single, rows, listStep, listRows);
                } else {
                    renderer.page(p, values, rows, listStep, listRows);
                }
                ended(p.code + language);
            }
            // A draft of the paper copy, as the preview prints it.
            const QString mark = QDir(args[1]).filePath(QStringLiteral("BORRADOR.BMP"));
            Page paper = pages.first();
            QHash<int, QString> draft = values;
            draft.insert(kReference, basque ? QStringLiteral("ZIRRIBORROA") : QStringLiteral("BORRADOR"));
            renderer.printer().setJobName(paper.code + language + QStringLiteral("-borrador"));
            renderer.page(paper, draft, {}, 0, 0, Picture::load(mark));
            ended(paper.code + language + QStringLiteral("-borrador"));
        }
    });
    if (failure) {
        err << "qv_render_pages: " << failure->description() << " (" << failure->number() << ")\n";
        return 1;
    }
    return 0;
}
