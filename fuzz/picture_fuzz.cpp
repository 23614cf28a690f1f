// Any bytes read as a picture file (a page image looked up by name, an image
// value of a print file): they are refused with "invalid picture" or give a
// picture of a size a page can hold, which draws and darkens without
// reading outside its buffers.
#include <QGuiApplication>
#include <QPainter>

#include <cstdint>

#include "fuzz/check.h"
#include "platform/core/vberror.h"
#include "platform/printer/picture.h"

using qv::printer::Picture;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    Picture p;
    try {
        p = Picture::fromData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), "fuzz");
    } catch (const qv::VbError &e) {
        check(e.number() == 481, "a failure other than 481");
        return 0;
    }
    check(!p.isNull(), "no picture and no failure");
    const QSizeF twips = p.size();
    check(twips.width() > 0 && twips.height() > 0 && twips.width() <= Picture::kMaxSideTwips &&
              twips.height() <= Picture::kMaxSideTwips,
          "a size no page holds");
    const QImage small = p.toImage(QSize(16, 12));
    check(small.size() == QSize(16, 12), "rendered at another size");
    check(p.darkening(QSize(16, 12)).size() == QSize(16, 12), "darkened at another size");
    QImage page(32, 32, QImage::Format_RGB32);
    QPainter painter(&page);
    p.draw(painter, QRectF(2, 2, 20, 20));
    return 0;
}
