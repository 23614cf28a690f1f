// Encoding writes whole groups straight from a table; decoding is one pass
// that drops CR LF pairs and "=" as it goes and keeps, between blocks, the
// bits of an unfinished group and a CR that may pair with the next block's
// first character, so a file decodes as its whole text would in any block
// size.
#include "printmodule/gesdllext/clsb64.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <sys/stat.h>

#include "platform/core/codec.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "printmodule/gesdllext/ajustescodificacion.h"

namespace gesdllext {

namespace {

// 1000 lines of 57 bytes: a block encodes to whole lines only.
constexpr qint64 kBloqueCodificar = 57 * 1000;
constexpr qint64 kBloqueDecodificar = 4000;

class Decodificador
{
public:
    explicit Decodificador(const std::array<std::uint8_t, 256> &valores)
    {
        // Each character's bits already in their place among the group's
        // three bytes (least significant byte first), for each of the four
        // places; CR and "=" carry a mark above them.
        for (std::size_t c = 0; c < 256; ++c) {
            const std::uint32_t v = valores[c];
            const std::uint32_t marca = c == '\r' || c == '=' ? kEspecial : 0;
            m_valor[c] = std::uint8_t(v);
            m_lugar[0][c] = v << 2 | marca;
            m_lugar[1][c] = v >> 4 | (v & 15) << 12 | marca;
            m_lugar[2][c] = (v >> 2) << 8 | (v & 3) << 22 | marca;
            m_lugar[3][c] = v << 16 | marca;
        }
    }

    // Appends the bytes of the text to `out`; the last block ends the text.
    void anadir(const char *texto, qint64 n, bool ultimo, QByteArray &out)
    {
        const auto *p = reinterpret_cast<const std::uint8_t *>(texto);
        const std::uint8_t *fin = p + n;
        // Room for the bytes of these characters, of a held CR and of the
        // group left from the last block.
        const qsizetype at = out.size();
        out.resize(at + qsizetype(n * 3 / 4 + 6));
        auto *const inicio = reinterpret_cast<std::uint8_t *>(out.data()) + at;
        std::uint8_t *o = inicio;
        std::uint32_t grupo = m_grupo;
        int cuenta = m_cuenta;
        auto valor = [&](std::uint8_t v) {
            grupo = grupo << 6 | v;
            if (++cuenta == 4) {
                o[0] = std::uint8_t(grupo >> 16);
                o[1] = std::uint8_t(grupo >> 8);
                o[2] = std::uint8_t(grupo);
                o += 3;
                cuenta = 0;
                grupo = 0;
            }
        };
        if (m_cr && p < fin) {
            m_cr = false;
            if (*p == '\n')
                ++p;
            else
                valor(m_valor['\r']);
        }
        while (p < fin) {
            // Whole groups of ordinary characters at once; each writes a
            // fourth byte into the room left past the output.
            if (cuenta == 0)
                while (fin - p >= 4) {
                    const std::uint32_t w = m_lugar[0][p[0]] | m_lugar[1][p[1]] | m_lugar[2][p[2]] | m_lugar[3][p[3]];
                    if (w & kEspecial)
                        break;
                    std::memcpy(o, &w, 4);
                    o += 3;
                    p += 4;
                }
            if (p == fin)
                break;
            const std::uint8_t ch = *p++;
            if (ch == '\r') {
                if (p < fin) {
                    if (*p == '\n') {
                        ++p;
                        continue;
                    }
                } else if (!ultimo) {
                    m_cr = true; // it may pair with the next block's LF
                    continue;
                }
            } else if (ch == '=') {
                continue;
            }
            valor(m_valor[ch]);
        }
        if (ultimo) {
            if (m_cr)
                valor(m_valor['\r']);
            // Three characters give two bytes, two give one, one is dropped.
            if (cuenta == 2) {
                *o++ = std::uint8_t(grupo >> 4);
            } else if (cuenta == 3) {
                *o++ = std::uint8_t(grupo >> 10);
                *o++ = std::uint8_t(grupo >> 2);
            }
            cuenta = 0;
            grupo = 0;
            m_cr = false;
        }
        m_grupo = grupo;
        m_cuenta = cuenta;
        out.truncate(at + qsizetype(o - inicio));
    }

private:
    static constexpr std::uint32_t kEspecial = 1u << 24;

    std::array<std::uint8_t, 256> m_valor{};
    std::array<std::array<std::uint32_t, 256>, 4> m_lugar{};
    std::uint32_t m_grupo = 0;
    int m_cuenta = 0;
    bool m_cr = false;
};

} // namespace

clsB64::clsB64()
{
    booInicializarModoVorsta();
}

void clsB64::anotar(const char *operacion, const QString &texto)
{
    if (!m_colErrores)
        m_colErrores = std::make_shared<ListaNombres>();
    m_colErrores->add(QLatin1String(operacion) + QStringLiteral(": ") + texto);
}

bool clsB64::booInicializar(const QString &p_strTabla)
{
    m_colErrores = std::make_shared<ListaNombres>();
    const QByteArray bytes = qv::codec::toAnsi(p_strTabla);
    if (bytes.size() != 64) {
        anotar("booInicializar", qv::VbError::invalidCall().description());
        return false;
    }
    m_valores.fill(0);
    for (int p = 0; p < 64; ++p) {
        m_alfabeto[std::size_t(p)] = bytes[p];
        m_valores[std::uint8_t(bytes[p])] = std::uint8_t(p);
    }
    return true;
}

bool clsB64::booInicializarModoVorsta()
{
    return booInicializar(strAlfabetoBase64Propio());
}

bool clsB64::booInicializarModoStandard()
{
    return booInicializar(strAlfabetoBase64Estandar());
}

bool clsB64::booInicializarModoPersonalizado(const QString &p_strTabla)
{
    const QString strTabla = qv::vb::Trim(p_strTabla);
    if (strTabla.size() != 64) {
        anotar("booInicializarModoPersonalizado", QStringLiteral("La tabla debe tener 64 posiciones."));
        return false;
    }
    return booInicializar(strTabla);
}

QByteArray clsB64::codificar(const char *data, qint64 size, bool saltosLinea) const
{
    const qint64 lngLongitud = 4 * ((size + 2) / 3);
    const qint64 lngLineas = (lngLongitud + kLongitudLinea - 1) / kLongitudLinea;
    QByteArray out(qsizetype(lngLongitud + (saltosLinea && lngLineas > 1 ? 2 * (lngLineas - 1) : 0)),
                   Qt::Uninitialized);
    const auto *p = reinterpret_cast<const std::uint8_t *>(data);
    char *o = out.data();
    const char *a = m_alfabeto.data();
    const qint64 lngTrozo = saltosLinea ? kLongitudLinea / 4 * 3 : size;
    for (qint64 pos = 0; pos < size;) {
        const qint64 n = std::min(lngTrozo, size - pos);
        const std::uint8_t *q = p + pos, *fin = q + n / 3 * 3;
        for (; q < fin; q += 3, o += 4) {
            const std::uint32_t v = std::uint32_t(q[0]) << 16 | std::uint32_t(q[1]) << 8 | q[2];
            o[0] = a[v >> 18];
            o[1] = a[(v >> 12) & 63];
            o[2] = a[(v >> 6) & 63];
            o[3] = a[v & 63];
        }
        if (n % 3 == 1) {
            o[0] = a[q[0] >> 2];
            o[1] = a[(q[0] & 3) << 4];
            o[2] = o[3] = '=';
            o += 4;
        } else if (n % 3 == 2) {
            o[0] = a[q[0] >> 2];
            o[1] = a[((q[0] & 3) << 4) | (q[1] >> 4)];
            o[2] = a[(q[1] & 15) << 2];
            o[3] = '=';
            o += 4;
        }
        pos += n;
        if (saltosLinea && pos < size) {
            *o++ = '\r';
            *o++ = '\n';
        }
    }
    return out;
}

QByteArray clsB64::decodificar(const char *text, qint64 size) const
{
    QByteArray out;
    Decodificador(m_valores).anadir(text, size, true, out);
    return out;
}

bool clsB64::booCodificarCadena(const QString &p_strCadena, QString &p_strCadenaB64, bool p_booGenerarRetornosCarro)
{
    p_strCadenaB64.clear();
    QString strResultado;
    if (auto fallo = qv::attempt([&] {
            const QByteArray bytes = qv::codec::toAnsi(p_strCadena);
            strResultado = QString::fromLatin1(codificar(bytes.constData(), bytes.size(), p_booGenerarRetornosCarro));
        })) {
        anotar("booCodificarCadena", fallo->description());
        return false;
    }
    p_strCadenaB64 = strResultado;
    return true;
}

bool clsB64::booDecodificarCadena(const QString &p_strCadenaB64, QString &p_strCadena)
{
    QString strResultado;
    if (auto fallo = qv::attempt([&] {
            const QByteArray texto = qv::codec::toAnsi(p_strCadenaB64);
            strResultado = qv::codec::fromAnsi(decodificar(texto.constData(), texto.size()));
        })) {
        anotar("booDecodificarCadena", fallo->description());
        return false;
    }
    p_strCadena = strResultado;
    return true;
}

bool clsB64::destinoReemplazable(const char *operacion, const QString &p_strDestino)
{
    // The target is replaced whole when the text is written: only a name
    // that holds something other than a file or a link cannot be.
    struct stat st;
    const QByteArray ruta = QFile::encodeName(qv::paths::resolve(qv::vb::Trim(p_strDestino)));
    if (qv::vb::Trim(p_strDestino).isEmpty() || ::lstat(ruta.constData(), &st) != 0 || S_ISREG(st.st_mode) ||
        S_ISLNK(st.st_mode))
        return true;
    anotar(operacion, QStringLiteral("No se pudo eliminar: ") + p_strDestino);
    return false;
}

bool clsB64::existeOrigen(const char *operacion, const QString &p_strOrigen)
{
    if (QFileInfo(qv::paths::resolve(p_strOrigen)).isFile())
        return true;
    anotar(operacion, QStringLiteral("No se encuentra: ") + p_strOrigen);
    return false;
}

namespace {

// Reads the source in blocks into the target, which replaces the file at its
// name (never one a link there names) and keeps its bits.
template <class Paso>
std::optional<qv::VbError> convertir(const QString &origen, const QString &destino, qint64 bloque, Paso paso)
{
    return qv::attempt([&] {
        QFile entrada(qv::paths::resolve(origen));
        if (!entrada.open(QIODevice::ReadOnly))
            throw qv::VbError::permissionDenied();
        qv::safewrite::FileWriter salida(qv::paths::resolve(qv::vb::Trim(destino)),
                                         qv::safewrite::FileWriter::Mode::NoFollow);
        if (!salida.open())
            throw qv::VbError::pathFileAccess();
        const qint64 lngTotal = entrada.size();
        qint64 lngLeidos = 0;
        do {
            const QByteArray trozo = entrada.read(bloque);
            if (trozo.isEmpty() && lngLeidos < lngTotal)
                throw qv::VbError::pathFileAccess();
            lngLeidos += trozo.size();
            const QByteArray escrito = paso(trozo, lngLeidos >= lngTotal);
            if (!salida.write(escrito))
                throw qv::VbError::pathFileAccess();
        } while (lngLeidos < lngTotal);
        if (!salida.commit())
            throw qv::VbError::pathFileAccess();
    });
}

} // namespace

bool clsB64::booCodificarFichero(const QString &p_strFichero, const QString &p_strFicB64, bool p_booInsertarSaltosLinea)
{
    const bool booDestino = destinoReemplazable("booCodificarFichero", p_strFicB64);
    const bool booOrigen = existeOrigen("booCodificarFichero", p_strFichero);
    if (!booDestino || !booOrigen)
        return false;
    bool booPrimero = true;
    const auto fallo = convertir(p_strFichero, p_strFicB64, kBloqueCodificar, [&](const QByteArray &trozo, bool) {
        QByteArray texto = codificar(trozo.constData(), trozo.size(), p_booInsertarSaltosLinea);
        // Every block but the last ends a line.
        if (!booPrimero && p_booInsertarSaltosLinea && !texto.isEmpty())
            texto.prepend("\r\n");
        booPrimero = booPrimero && texto.isEmpty();
        return texto;
    });
    if (fallo) {
        anotar("booCodificarFichero", fallo->description());
        return false;
    }
    return true;
}

bool clsB64::booDecodificarFichero(const QString &p_strFicB64, const QString &p_strFic)
{
    const bool booDestino = destinoReemplazable("booDecodificarFichero", p_strFic);
    const bool booOrigen = existeOrigen("booDecodificarFichero", p_strFicB64);
    if (!booDestino || !booOrigen)
        return false;
    Decodificador decodificador(m_valores);
    const auto fallo = convertir(p_strFicB64, p_strFic, kBloqueDecodificar, [&](const QByteArray &trozo, bool ultimo) {
        QByteArray bytes;
        decodificador.anadir(trozo.constData(), trozo.size(), ultimo, bytes);
        return bytes;
    });
    if (fallo) {
        anotar("booDecodificarFichero", fallo->description());
        return false;
    }
    return true;
}

} // namespace gesdllext
