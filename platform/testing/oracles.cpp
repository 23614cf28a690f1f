// StormLib's coder is called through its exported C functions (declared here
// as the library exports them, so its Windows-style header stays out of our
// build); OpenSSL through its EVP interface, MD5() being deprecated.
#include "platform/testing/oracles.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <zint.h>
#include <openssl/evp.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
// The two pairs report in opposite ways: SCompImplode and SCompExplode return 0 on failure,
// implode and explode return 0 on success.
int SCompImplode(void *pvOutBuffer, int *pcbOutBuffer, void *pvInBuffer, int cbInBuffer);
int SCompExplode(void *pvOutBuffer, int *pcbOutBuffer, void *pvInBuffer, int cbInBuffer);
unsigned int implode(unsigned int (*read_buf)(char *buf, unsigned int *size, void *param),
                     void (*write_buf)(char *buf, unsigned int *size, void *param), char *work_buf, void *param,
                     unsigned int *type, unsigned int *dsize);
unsigned int explode(unsigned int (*read_buf)(char *buf, unsigned int *size, void *param),
                     void (*write_buf)(char *buf, unsigned int *size, void *param), char *work_buf, void *param);
}

namespace qv::oracles {

namespace {

// Larger than either of the library's work areas.
constexpr std::size_t kWorkArea = 64 * 1024;

// What the two callbacks below share through the coder's untyped `param`. The input is only
// borrowed, so the caller's bytes must outlive the call; the output grows as the coder delivers
// it.
struct Streams
{
    std::span<const char> in;
    std::size_t offset = 0;
    QByteArray out;
};

// Hands over at most what is left: with 10 bytes remaining and 4096 asked for, it returns 10, and
// then 0 on the next call, which tells the coder that the input has ended.
unsigned int readBuffer(char *buf, unsigned int *size, void *param)
{
    auto &s = *static_cast<Streams *>(param);
    const std::size_t n = std::min<std::size_t>(*size, s.in.size() - s.offset);
    std::memcpy(buf, s.in.data() + s.offset, n);
    s.offset += n;
    return unsigned(n);
}

void writeBuffer(char *buf, unsigned int *size, void *param)
{
    static_cast<Streams *>(param)->out.append(buf, qsizetype(*size));
}

} // namespace

std::optional<QByteArray> stormCompImplode(std::span<const char> data)
{
    // Twice the input and 64 bytes more, so 100 bytes get room for 264. `size` goes in as that
    // room and comes back as the length written.
    QByteArray out(qsizetype(data.size() * 2 + 64), Qt::Uninitialized);
    int size = int(out.size());
    QByteArray in(data.data(), qsizetype(data.size()));
    if (!SCompImplode(out.data(), &size, in.data(), int(in.size())))
        return std::nullopt;
    out.truncate(size);
    // Output identical to the input means it was stored rather than compressed, which counts as
    // declined.
    if (out == in)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> stormImplode(std::span<const char> data, unsigned literals, unsigned dictionarySize)
{
    std::vector<char> work(kWorkArea);
    Streams s;
    s.in = data;
    // Both settings go in by address, so the coder sees this function's own copies and not the
    // caller's variables.
    if (implode(readBuffer, writeBuffer, work.data(), &s, &literals, &dictionarySize) != 0)
        return std::nullopt;
    return s.out;
}

std::optional<QByteArray> stormCompExplode(std::span<const char> stream, qsizetype capacity)
{
    // At least one byte, so a capacity of 0 still gives the library a real buffer.
    QByteArray out(std::max<qsizetype>(capacity, 1), Qt::Uninitialized);
    int size = int(out.size());
    QByteArray in(stream.data(), qsizetype(stream.size()));
    if (!SCompExplode(out.data(), &size, in.data(), int(in.size())))
        return std::nullopt;
    out.truncate(size);
    return out;
}

std::optional<QByteArray> stormExplode(std::span<const char> stream)
{
    std::vector<char> work(kWorkArea);
    Streams s;
    s.in = stream;
    // No capacity is asked for because writeBuffer appends each decoded block to the growing
    // output.
    if (explode(readBuffer, writeBuffer, work.data(), &s) != 0)
        return std::nullopt;
    return s.out;
}

QByteArray md5(std::span<const char> data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The digest buffer fits the longest digest OpenSSL has; `size` comes back as 16 for MD5. A
    // failure gives an empty array, which md5Hex turns into an empty text.
    if (!EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr))
        return {};
    return QByteArray(reinterpret_cast<const char *>(digest), int(size));
}

QString md5Hex(std::span<const char> data)
{
    return QString::fromLatin1(md5(data).toHex().toUpper());
}

QByteArray base64Encode(std::span<const char> data)
{
    // Four characters for each started group of three bytes, and one for the NUL that
    // EVP_EncodeBlock writes but does not count: 5 bytes need 9, of which 8 are kept.
    QByteArray out(qsizetype(4 * ((data.size() + 2) / 3) + 1), Qt::Uninitialized);
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(data.data()), int(data.size()));
    out.truncate(n);
    return out;
}

std::optional<QByteArray> base64Decode(std::span<const char> text)
{
    QByteArray out(qsizetype(3 * (text.size() / 4) + 3), Qt::Uninitialized);
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(text.data()), int(text.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so its length is a multiple of three.
    // For "TWE=" it returns 3, and the one "=" found here cuts that to 2.
    int padding = 0;
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && padding < 2; --i)
        ++padding;
    out.truncate(n - padding);
    return out;
}

// Unlike EVP_DecodeBlock, the streaming calls leave padding out of their counts, so nothing is
// trimmed for it afterwards.
std::optional<QByteArray> base64DecodeLines(std::span<const char> text)
{
    const std::unique_ptr<EVP_ENCODE_CTX, void (*)(EVP_ENCODE_CTX *)> context(EVP_ENCODE_CTX_new(),
                                                                             EVP_ENCODE_CTX_free);
    if (!context)
        return std::nullopt;
    EVP_DecodeInit(context.get());
    QByteArray out(qsizetype(3 * (text.size() / 4) + 3), Qt::Uninitialized);
    auto *to = reinterpret_cast<unsigned char *>(out.data());
    const auto *from = reinterpret_cast<const unsigned char *>(text.data());
    qsizetype written = 0;
    // In pieces below INT_MAX, as the call takes an int.
    for (std::size_t at = 0; at < text.size();) {
        // A piece may end inside a group of four characters: the context keeps the remainder for
        // the next call.
        const int n = int(std::min<std::size_t>(text.size() - at, 1 << 30));
        int got = 0;
        // Only a negative result is an error; 0 says that the end of the data was met, 1 that more
        // may follow.
        if (EVP_DecodeUpdate(context.get(), to + written, &got, from + at, n) < 0)
            return std::nullopt;
        written += got;
        at += std::size_t(n);
    }
    int last = 0;
    // Fails when the text stops in the middle of a group of four characters.
    if (EVP_DecodeFinal(context.get(), to + written, &last) < 0)
        return std::nullopt;
    out.truncate(written + last);
    return out;
}

std::optional<Pdf417Reading> readPdf417(const QByteArray &imageFile)
{
    const QImage image = QImage::fromData(imageFile).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull())
        return std::nullopt;
    // The view borrows the pixels, so `image` must stay alive until the symbol is read. The row
    // stride is passed because QImage pads its rows to four bytes: 101 pixels take 104.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    Pdf417Reading reading;
    const auto &bytes = result.bytes();
    reading.bytes = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    reading.index = result.sequenceIndex();
    reading.size = result.sequenceSize();
    // The reader gives the level as text; anything that is not a number becomes -1.
    bool numeric = false;
    const int level = QString::fromStdString(result.ecLevel()).toInt(&numeric);
    reading.eccLevel = numeric ? level : -1;
    return reading;
}

// An unreadable file gives an image of height 0, hence an empty list. Grey 127 is still dark, 128
// is light.
QList<QByteArray> imageRows(const QByteArray &imageFile)
{
    const QImage image = QImage::fromData(imageFile).convertToFormat(QImage::Format_Grayscale8);
    QList<QByteArray> out;
    for (int y = 0; y < image.height(); ++y) {
        QByteArray row(image.width(), '0');
        for (int x = 0; x < image.width(); ++x)
            row[x] = image.constScanLine(y)[x] < 128 ? '1' : '0';
        out << row;
    }
    return out;
}

QByteArray zintPdf417Bmp(const QByteArray &data, const ZintPdf417 &settings)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
    QTemporaryDir dir;
    if (!s || !dir.isValid())
        return {};
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = settings.eccLevel;
    s->option_2 = settings.columns;
    s->scale = settings.scale;
    s->output_options = BARCODE_QUIET_ZONES;
    s->show_hrt = 0;
    // A lone symbol leaves the sequence fields as ZBarcode_Create set them, so it carries no
    // sequence data.
    if (settings.count > 1) {
        s->structapp.count = settings.count;
        s->structapp.index = settings.index;
    }
    // The file extension makes zint choose its BMP writer. The folder goes away with `dir`, so the
    // bytes are read back before returning.
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("zint.bmp")));
    std::strncpy(s->outfile, file.constData(), sizeof s->outfile - 1);
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    // Codes below ZINT_ERROR are warnings, with which the image is still written.
    if (ZBarcode_Encode_and_Print(s.get(), bytes, int(data.size()), 0) >= ZINT_ERROR)
        return {};
    QFile f(QFile::decodeName(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace qv::oracles
