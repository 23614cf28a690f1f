// Build tool: makes a bitmap of a picture drawn as SVG (the marks of copies
// not valid for filing): its own size at 96 dots per inch, 16 colours, as a
// BMP file with that resolution. The output is written whole or not at all.
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/printer/picture.h"

namespace {

// Grey on white: sixteen greys hold every shade the marks have.
QList<QRgb> greys()
{
    QList<QRgb> table;
    for (int i = 0; i < 16; ++i)
        table << qRgb(i * 17, i * 17, i * 17);
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: qv_mkpicture IN.SVG OUT.BMP\n";
        return 2;
    }
    auto failure = qv::attempt([&] {
        const qv::printer::Picture picture = qv::printer::Picture::load(args[0]);
        const QSize pixels = (picture.size() / 15).toSize();
        QImage image = picture.toImage(pixels).convertToFormat(QImage::Format_Indexed8, greys());
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        QSaveFile out(args[1]);
        if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "BMP") || !out.commit())
            throw qv::VbError(qv::VbError::pathFileAccess().number(),
                              QStringLiteral("cannot write '%1': %2").arg(args[1], out.errorString()));
    });
    if (failure) {
        err << "qv_mkpicture: " << args[0] << ": " << failure->description() << " (" << failure->number() << ")\n";
        return 1;
    }
    return 0;
}
