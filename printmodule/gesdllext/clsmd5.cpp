// The file is read in large blocks and hashed 64 bytes at a time straight
// from them; the last piece stays in the block buffer, where the final step
// works on it as the system's digest requires.
#include "printmodule/gesdllext/clsmd5.h"

#include <QFile>

#include <cstring>

#include "platform/core/codec.h"
#include "platform/core/paths.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"

namespace gesdllext {

namespace {

// MD5Init copies these into the state; written low byte first, as GetValues does, they read
// 0123456789ABCDEF and then FEDCBA9876543210.
constexpr std::uint32_t kInicial[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
// Must stay a multiple of 64: DigestFileToHexStr hashes each read as whole 64-byte pieces and
// fails on a read of any other length.
constexpr qint64 kBloqueLectura = 64 * 1024;
constexpr int kMarcaMaxima = 64;

// s must be from 1 to 31, since s = 0 would shift a 32-bit word by 32, which is undefined. The
// steps pass 4 to 23, and LongLeftRotate handles 0 itself.
inline std::uint32_t rotl(std::uint32_t v, int s)
{
    return (v << s) | (v >> (32 - s));
}

// The expression picks c where a bit of b is 1 and d where it is 0: with b = 1 it is d ^ c ^ d =
// c, with b = 0 it is d. It saves one operation over the usual and/or form.
inline void stepF(std::uint32_t &a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, std::uint32_t t,
                  int s)
{
    a = rotl(a + x + t + (d ^ (b & (c ^ d))), s) + b;
}
inline void stepG(std::uint32_t &a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, std::uint32_t t,
                  int s)
{
    // The two halves of G share no bits, so they add instead of or-ing, and
    // the one that does not wait for b starts early.
    a = rotl(a + x + t + (c & ~d) + (b & d), s) + b;
}
inline void stepH(std::uint32_t &a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, std::uint32_t t,
                  int s)
{
    a = rotl(a + x + t + (b ^ c ^ d), s) + b;
}
inline void stepI(std::uint32_t &a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, std::uint32_t t,
                  int s)
{
    a = rotl(a + x + t + (c ^ (b | ~d)), s) + b;
}

// Words from 0x80000000 up come out negative: 0xefcdab89, the initial second word, gives
// "-271733879".
QString decimal(std::uint32_t word)
{
    return QString::number(qint32(word));
}

// The failure a file operation met: its number and text as the language
// gives them.
qv::VbError falloLectura()
{
    return {62, QStringLiteral("La entrada pasó del final del archivo")};
}

} // namespace

// Mixes one 64-byte block into m_state and touches neither m_counter nor m_buffer, so each caller
// must count the bytes itself. The four working words stay in place; the steps rotate the order of
// their arguments instead of moving values.
void clsMD5::compress(const std::uint8_t *block)
{
    std::uint32_t x[16];
    // The words are built low byte first by shifts, so the digest is the same whatever the byte
    // order of the machine, and block needs no alignment.
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8 |
               std::uint32_t(block[4 * i + 2]) << 16 | std::uint32_t(block[4 * i + 3]) << 24;
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    stepF(a, b, c, d, x[0], 0xd76aa478u, 7);
    stepF(d, a, b, c, x[1], 0xe8c7b756u, 12);
    stepF(c, d, a, b, x[2], 0x242070dbu, 17);
    stepF(b, c, d, a, x[3], 0xc1bdceeeu, 22);
    stepF(a, b, c, d, x[4], 0xf57c0fafu, 7);
    stepF(d, a, b, c, x[5], 0x4787c62au, 12);
    stepF(c, d, a, b, x[6], 0xa8304613u, 17);
    stepF(b, c, d, a, x[7], 0xfd469501u, 22);
    stepF(a, b, c, d, x[8], 0x698098d8u, 7);
    stepF(d, a, b, c, x[9], 0x8b44f7afu, 12);
    stepF(c, d, a, b, x[10], 0xffff5bb1u, 17);
    stepF(b, c, d, a, x[11], 0x895cd7beu, 22);
    stepF(a, b, c, d, x[12], 0x6b901122u, 7);
    stepF(d, a, b, c, x[13], 0xfd987193u, 12);
    stepF(c, d, a, b, x[14], 0xa679438eu, 17);
    stepF(b, c, d, a, x[15], 0x49b40821u, 22);
    // From here each round takes the words in another order: index 5i + 1 mod 16 in this one (1,
    // 6, 11, 0), 3i + 5 in the third and 7i in the fourth.
    stepG(a, b, c, d, x[1], 0xf61e2562u, 5);
    stepG(d, a, b, c, x[6], 0xc040b340u, 9);
    stepG(c, d, a, b, x[11], 0x265e5a51u, 14);
    stepG(b, c, d, a, x[0], 0xe9b6c7aau, 20);
    stepG(a, b, c, d, x[5], 0xd62f105du, 5);
    stepG(d, a, b, c, x[10], 0x02441453u, 9);
    stepG(c, d, a, b, x[15], 0xd8a1e681u, 14);
    stepG(b, c, d, a, x[4], 0xe7d3fbc8u, 20);
    stepG(a, b, c, d, x[9], 0x21e1cde6u, 5);
    stepG(d, a, b, c, x[14], 0xc33707d6u, 9);
    stepG(c, d, a, b, x[3], 0xf4d50d87u, 14);
    stepG(b, c, d, a, x[8], 0x455a14edu, 20);
    stepG(a, b, c, d, x[13], 0xa9e3e905u, 5);
    stepG(d, a, b, c, x[2], 0xfcefa3f8u, 9);
    stepG(c, d, a, b, x[7], 0x676f02d9u, 14);
    stepG(b, c, d, a, x[12], 0x8d2a4c8au, 20);
    stepH(a, b, c, d, x[5], 0xfffa3942u, 4);
    stepH(d, a, b, c, x[8], 0x8771f681u, 11);
    stepH(c, d, a, b, x[11], 0x6d9d6122u, 16);
    stepH(b, c, d, a, x[14], 0xfde5380cu, 23);
    stepH(a, b, c, d, x[1], 0xa4beea44u, 4);
    stepH(d, a, b, c, x[4], 0x4bdecfa9u, 11);
    stepH(c, d, a, b, x[7], 0xf6bb4b60u, 16);
    stepH(b, c, d, a, x[10], 0xbebfbc70u, 23);
    stepH(a, b, c, d, x[13], 0x289b7ec6u, 4);
    stepH(d, a, b, c, x[0], 0xeaa127fau, 11);
    stepH(c, d, a, b, x[3], 0xd4ef3085u, 16);
    stepH(b, c, d, a, x[6], 0x04881d05u, 23);
    stepH(a, b, c, d, x[9], 0xd9d4d039u, 4);
    stepH(d, a, b, c, x[12], 0xe6db99e5u, 11);
    stepH(c, d, a, b, x[15], 0x1fa27cf8u, 16);
    stepH(b, c, d, a, x[2], 0xc4ac5665u, 23);
    stepI(a, b, c, d, x[0], 0xf4292244u, 6);
    stepI(d, a, b, c, x[7], 0x432aff97u, 10);
    stepI(c, d, a, b, x[14], 0xab9423a7u, 15);
    stepI(b, c, d, a, x[5], 0xfc93a039u, 21);
    stepI(a, b, c, d, x[12], 0x655b59c3u, 6);
    stepI(d, a, b, c, x[3], 0x8f0ccc92u, 10);
    stepI(c, d, a, b, x[10], 0xffeff47du, 15);
    stepI(b, c, d, a, x[1], 0x85845dd1u, 21);
    stepI(a, b, c, d, x[8], 0x6fa87e4fu, 6);
    stepI(d, a, b, c, x[15], 0xfe2ce6e0u, 10);
    stepI(c, d, a, b, x[6], 0xa3014314u, 15);
    stepI(b, c, d, a, x[13], 0x4e0811a1u, 21);
    stepI(a, b, c, d, x[4], 0xf7537e82u, 6);
    stepI(d, a, b, c, x[11], 0xbd3af235u, 10);
    stepI(c, d, a, b, x[2], 0x2ad7d2bbu, 15);
    stepI(b, c, d, a, x[9], 0xeb86d391u, 21);
    // The state from before the block is added back, which chains the blocks: each result depends
    // on all earlier ones, so blocks must be compressed in file order.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

// Must come before each new digest; otherwise the state goes on from the previous one, or from
// zeros in a new object. The buffer needs no clearing, because MD5Final overwrites the stale bytes
// that would count.
void clsMD5::MD5Init()
{
    m_counter = 0;
    std::memcpy(m_state.data(), kInicial, sizeof kInicial);
}

// Between calls m_buffer holds the m_counter % 64 bytes not yet compressed, so data may arrive in
// pieces of any size. With 60 bytes pending and 10 more, 4 complete the block, it is compressed,
// and 6 remain.
void clsMD5::update(const std::uint8_t *data, qint64 size)
{
    // Taken before the counter moves, as it is the fill of the buffer left by the previous call.
    qint64 pos = m_counter % 64;
    m_counter += size;
    if (pos > 0) {
        const qint64 n = std::min<qint64>(64 - pos, size);
        std::memcpy(m_buffer.data() + pos, data, std::size_t(n));
        data += n;
        size -= n;
        pos += n;
        if (pos < 64)
            return;
        compress(m_buffer.data());
    }
    for (; size >= 64; size -= 64, data += 64)
        compress(data);
    // At most 63 bytes are left here; a full block is never kept back, unlike in
    // DigestFileToHexStr.
    std::memcpy(m_buffer.data(), data, std::size_t(size));
}

void clsMD5::MD5Update(qint32 InputLen, const QByteArray &InputBuffer)
{
    if (InputLen <= 0)
        return;
    // Checked before anything is counted or hashed, so a refused call leaves the running digest as
    // it was.
    if (InputLen > InputBuffer.size())
        throw qv::VbError::subscriptOutOfRange();
    update(reinterpret_cast<const std::uint8_t *>(InputBuffer.constData()), InputLen);
}

void clsMD5::MD5Final()
{
    // The bit count is a signed 32-bit number, then four zero bytes.
    if (m_counter >= (qint64(1) << 28))
        throw qv::VbError::overflow();
    // The limit above keeps the bit count below 2^31, so it fits the signed number. Three bytes
    // give 24, stored as 0x18 at position 56 with zeros after it.
    const std::uint32_t bits = std::uint32_t(m_counter * 8);
    const int r = int(m_counter % 64);
    auto cuenta = [&] {
        for (int i = 0; i < 4; ++i)
            m_buffer[std::size_t(56 + i)] = std::uint8_t(bits >> (8 * i));
        std::memset(m_buffer.data() + 60, 0, 4);
    };
    if (r <= 56) {
        // With r = 56 there is no room for the 0x80 byte, and none is added.
        if (r < 56) {
            m_buffer[std::size_t(r)] = 0x80;
            std::memset(m_buffer.data() + r + 1, 0, std::size_t(55 - r));
        }
    } else if (m_counter < 64) {
        // Only a short message of 57 to 63 bytes gets a second block: with r = 60 the 0x80 goes to
        // 60, zeros to 61 to 63, and the count into a block of its own. A keyed file digest never
        // comes here, as its key block already counts 64.
        m_buffer[std::size_t(r)] = 0x80;
        std::memset(m_buffer.data() + r + 1, 0, std::size_t(63 - r));
        compress(m_buffer.data());
        std::memset(m_buffer.data(), 0, 56);
    }
    // Otherwise the count overwrites the last r - 56 bytes counted.
    cuenta();
    compress(m_buffer.data());
}

// Writes each state word low byte first, so 0x67452301 reads "01234567". It only reads the state:
// before MD5Final the text is that of the blocks compressed so far.
QString clsMD5::GetValues() const
{
    QByteArray bytes(16, Qt::Uninitialized);
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i)
            bytes[4 * w + i] = char(m_state[std::size_t(w)] >> (8 * i));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString clsMD5::RegisterA() const
{
    return decimal(m_state[0]);
}
QString clsMD5::RegisterB() const
{
    return decimal(m_state[1]);
}
QString clsMD5::RegisterC() const
{
    return decimal(m_state[2]);
}
QString clsMD5::RegisterD() const
{
    return decimal(m_state[3]);
}

qint32 clsMD5::LongLeftRotate(qint32 &value, qint32 &bits)
{
    // The remainder keeps the sign of bits: 40 becomes 8, and -3 stays -3 and turns into a left
    // rotation by 29. The caller gets back the signed remainder, not the 29.
    bits %= 32;
    const int s = bits < 0 ? bits + 32 : bits;
    value = qint32(s == 0 ? std::uint32_t(value) : rotl(std::uint32_t(value), s));
    return value;
}

// Restarts the shared state, so it ends any digest being built with MD5Update on the same object.
QString clsMD5::strDigestBytes(const char *data, qint64 size)
{
    MD5Init();
    update(reinterpret_cast<const std::uint8_t *>(data), size);
    MD5Final();
    return GetValues();
}

QString clsMD5::DigestStrToHexStr(const QString &SourceString)
{
    const QByteArray bytes = qv::codec::toAnsi(SourceString);
    return strDigestBytes(bytes.constData(), bytes.size());
}

QString clsMD5::strError() const
{
    return m_intError == 0 ? QString() : m_strError;
}

void clsMD5::failed(int number, const QString &description)
{
    m_intError = qint16(number);
    m_strError = description;
}

// Hashes the optional key block, then the content without its last p_lngLongitudMarca bytes, and
// finally reads those bytes as the mark. Callers must check booProcesoOK before using the text,
// since a file that did not open still yields one.
QString clsMD5::DigestFileToHexStr(const QString &FileName, qint32 p_lngLongitudMarca,
                                   const std::optional<QString> &p_strClave)
{
    m_intError = 0;
    m_strError.clear();
    m_strMarcaFichero.clear();
    // Each step traps its own failure and the digest goes on with the next,
    // a later failure replacing the number of an earlier one.
    auto paso = [&](auto &&step) {
        if (auto fallo = qv::attempt(step))
            failed(fallo->number(), fallo->description());
    };
    QFile fichero(qv::paths::resolve(FileName));
    paso([&] {
        if (!fichero.open(QIODevice::ReadOnly))
            throw fichero.exists() ? qv::VbError::permissionDenied() : qv::VbError::fileNotFound();
    });
    MD5Init();
    if (p_strClave) {
        std::uint8_t bloque[64];
        // Only the low byte of each character is used, blanks fill a short key, and characters
        // after the 64th are ignored. An empty key is thus 64 blanks, which differs from no key.
        for (int i = 0; i < 64; ++i)
            bloque[i] = i < p_strClave->size() ? std::uint8_t(p_strClave->at(i).unicode() & 0xFF) : 0x20;
        // The key counts as content in the final length, and being a whole block it leaves the
        // file's pieces aligned to 64.
        m_counter += 64;
        compress(bloque);
    }
    // Negative when the file is shorter than the mark; nothing is hashed then and the mark step
    // fails. A file of just the mark gives 0 and the digest of the key alone.
    const qint64 lngContenido = fichero.isOpen() ? fichero.size() - p_lngLongitudMarca : 0;
    paso([&] {
        if (!fichero.isOpen() || lngContenido <= 0)
            return;
        // Every piece but the last is hashed; the last stays in the buffer,
        // counted, for the final step.
        const qint64 lngPiezas = (lngContenido + 63) / 64;
        // From 1 to 64, never 0: 100 bytes make 2 pieces with a last one of 36, and 128 bytes make
        // 2 with a last one of 64.
        const qint64 lngUltima = lngContenido - (lngPiezas - 1) * 64;
        QByteArray bloque;
        qint64 lngHechas = 0;
        while (lngHechas < lngPiezas - 1) {
            const qint64 lngQuedan = lngPiezas - 1 - lngHechas;
            bloque = fichero.read(std::min<qint64>(kBloqueLectura, lngQuedan * 64));
            // A shorter read is accepted if it ends on a 64-byte boundary, and the loop asks for
            // the rest; any other length would shift all later pieces.
            if (bloque.size() == 0 || bloque.size() % 64 != 0)
                throw falloLectura();
            const auto *p = reinterpret_cast<const std::uint8_t *>(bloque.constData());
            for (qsizetype i = 0; i < bloque.size(); i += 64)
                compress(p + i);
            m_counter += bloque.size();
            lngHechas += bloque.size() / 64;
        }
        bloque = fichero.read(lngUltima);
        if (bloque.size() != lngUltima)
            throw falloLectura();
        // Copied directly because update would compress a full piece of 64. Here it stays in the
        // buffer with m_counter % 64 = 0, so MD5Final writes its padding from position 0 over it,
        // as this system's digest requires.
        std::memcpy(m_buffer.data(), bloque.constData(), std::size_t(lngUltima));
        m_counter += lngUltima;
    });
    paso([&] { MD5Final(); });
    if (p_lngLongitudMarca > 0)
        paso([&] {
            // Three is the least length because the cut below drops one leading and two trailing
            // characters.
            if (p_lngLongitudMarca > kMarcaMaxima || p_lngLongitudMarca < 3)
                throw qv::VbError::invalidCall();
            // Seeks explicitly, because a failed content step can leave the file at another
            // position.
            if (!fichero.isOpen() || lngContenido < 0 || !fichero.seek(lngContenido))
                throw falloLectura();
            const QByteArray marca = fichero.read(p_lngLongitudMarca);
            if (marca.size() != p_lngLongitudMarca)
                throw falloLectura();
            const QString texto = qv::codec::fromAnsi(marca);
            // For a mark of 35 characters this keeps the 32 after the first and leaves out the
            // closing two.
            m_strMarcaFichero = texto.mid(1, texto.size() - 3);
        });
    return GetValues();
}

} // namespace gesdllext
