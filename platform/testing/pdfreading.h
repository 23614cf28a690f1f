// What poppler's tools read in a PDF we printed, for the tests that check
// our printing against a reader that knows nothing of our code: the pages as
// pdftotext lays them out, the words with their boxes (pdftotext -bbox), the
// page sizes and other fields of pdfinfo, and the bitmaps (pdfimages -list).
// Header only; the tools are Debian's poppler-utils.
#pragma once

#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/testing/processes.h"

namespace qv::testing {

// The pages of a PDF as pdftotext lays them out, trailing blanks dropped.
inline QList<QStringList> pagesOf(const QString &pdf)
{
    QList<QStringList> pages;
    for (const QString &page : outputOf("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"}).split(QChar('\f'))) {
        QStringList lines;
        for (const QString &line : page.split('\n'))
            lines << line.trimmed();
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        pages << lines;
    }
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

// "Page    2 size:  842 x 595 pts (A4)" -> "842 x 595"
inline QStringList pageSizes(const QString &pdf, int pages)
{
    QStringList sizes;
    for (const QString &line : outputOf("pdfinfo", {"-f", "1", "-l", QString::number(pages), pdf}).split('\n'))
        if (line.startsWith("Page") && line.contains("size:"))
            sizes << line.section("size:", 1).section("pts", 0, 0).trimmed();
    return sizes;
}

inline QString info(const QString &pdf, const QString &field)
{
    for (const QString &line : outputOf("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith(field + ":"))
            return line.section(':', 1).trimmed();
    return {};
}

// Words and their boxes in points, as pdftotext -bbox gives them.
struct Word
{
    QString text;
    QRectF box;
};

inline QList<QList<Word>> wordsOf(const QString &pdf)
{
    QList<QList<Word>> pages;
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (const QString &line : outputOf("pdftotext", {"-bbox", pdf, "-"}).split('\n')) {
        if (line.contains("<page "))
            pages.append(QList<Word>());
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch() && !pages.isEmpty())
            pages.last().append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return pages;
}

inline std::optional<Word> findWord(const QList<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return w;
    return std::nullopt;
}

// One line of pdfimages -list: page, width, height, x-ppi, y-ppi.
struct ListedImage
{
    int page, width, height, xPpi, yPpi;
    QString type;
};

inline QList<ListedImage> imagesOf(const QString &pdf)
{
    QList<ListedImage> images;
    for (const QString &line : outputOf("pdfimages", {"-list", pdf}).split('\n').mid(2)) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() >= 14)
            images.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toInt(), f[13].toInt(), f[2]});
    }
    return images;
}

} // namespace qv::testing
