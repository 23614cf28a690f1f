#include "printing/gesiimg/clsparserxml.h"

#include <QHashFunctions>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/registrolog.h"

namespace gesiimg {

namespace {

constexpr qint64 kBloque = 1000;
constexpr QStringView kInicioLista = u"<FIELDS>";
constexpr QStringView kFinLista = u"</FIELDS>";
constexpr QStringView kFinCampo = u"</FIELD>";

const QString kAgregar = QStringLiteral("AgregarCampoXRP");

// Blanks (only) trimmed at both ends, as the language's Trim does.
QStringView recortar(QStringView p_strTexto)
{
    return qv::withoutBlanks(p_strTexto);
}

// The character each byte decodes to, made once by decoding every byte: the
// scan decodes into its own buffer.
const char16_t *tablaAnsi()
{
    static const QString strTabla = [] {
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        return qv::codec::fromAnsi(bytes);
    }();
    return reinterpret_cast<const char16_t *>(strTabla.constData());
}

// Whether every ASCII byte decodes to the character of its number, as the
// code page's do: the scan then widens runs of them without the table.
bool booAsciiComoEs()
{
    static const bool booComoEs = [] {
        const char16_t *tabla = tablaAnsi();
        for (int b = 0; b < 0x80; ++b)
            if (tabla[b] != char16_t(b))
                return false;
        return true;
    }();
    return booComoEs;
}

// NUL, tab, LF and CR: they vanish wherever they stand.
bool booQuitado(char16_t c)
{
    return c < 14 && ((1u << c) & ((1u << 0) | (1u << 9) | (1u << 10) | (1u << 13))) != 0;
}

// Whether the character is the tag's, an ASCII letter in either case. The
// code page decodes no character but an ASCII letter that folds to one, so
// this is the comparison without regard to case of the text as read.

bool booIgualLetra(char16_t p_c, char16_t p_etiqueta)
{
    return p_c == p_etiqueta || (char16_t(p_etiqueta - u'A') < 26 && p_c == char16_t(p_etiqueta + (u'a' - u'A')));
}

// Position of the first place at or after `desde` that holds the tag
// without regard to case; -1 when none does.
qsizetype lngBuscarEtiqueta(QStringView p_strTexto, QStringView p_strEtiqueta, qsizetype p_lngDesde = 0)
{
    const qsizetype n = p_strEtiqueta.size();
    for (qsizetype i = p_strTexto.indexOf(p_strEtiqueta.front(), p_lngDesde); i >= 0 && i + n <= p_strTexto.size();
         i = p_strTexto.indexOf(p_strEtiqueta.front(), i + 1)) {
        qsizetype k = 1;
        while (k < n && booIgualLetra(p_strTexto[i + k].unicode(), p_strEtiqueta[k].unicode()))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

bool booIguales(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
}

// Whether a text upper-casing leaves as it is, told without copying it: ASCII
// without small letters. Any other goes through the system's upper case.
bool booYaMayusculas(QStringView p_strTexto)
{
    for (const QChar c : p_strTexto)
        if (c.unicode() >= 0x80 || char16_t(c.unicode() - u'a') < 26)
            return false;
    return true;
}

bool booAscii(QStringView p_strTexto)
{
    return std::all_of(p_strTexto.begin(), p_strTexto.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A name or a value of an attribute as the field keeps it: trimmed, its
// enclosing double quotes stripped (trimming after each), upper case. A view
// of the piece when that is what it is, else the text made in `p_strOtro`.
QStringView strParteAtributo(QStringView p_strParte, QString &p_strOtro)
{
    QStringView s = recortar(p_strParte);
    while (!s.isEmpty() && s.front() == u'"')
        s = recortar(s.mid(1));
    while (!s.isEmpty() && s.back() == u'"')
        s = recortar(s.chopped(1));
    if (booYaMayusculas(s))
        return s;
    p_strOtro = qv::trimmedUpper(s.toString());
    return p_strOtro;
}

// Every piece name=value of the attributes' text (split at blanks; a piece
// with no "=" or more than one is none), in order.
template <class F> void RecorrerAtributos(QStringView p_strAtributos, F &&p_fn)
{
    // One look at each character: a piece ends at a blank or the end.
    const char16_t *t = p_strAtributos.utf16();
    const qsizetype n = p_strAtributos.size();
    qsizetype lngInicio = 0, lngIgual = -1;
    int intIguales = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        const char16_t c = i < n ? t[i] : u' ';
        if (c == u'=') {
            lngIgual = i;
            ++intIguales;
        } else if (c == u' ') {
            if (intIguales == 1)
                p_fn(p_strAtributos.sliced(lngInicio, lngIgual - lngInicio),
                     p_strAtributos.sliced(lngIgual + 1, i - lngIgual - 1));
            lngInicio = i + 1;
            intIguales = 0;
        }
    }
}

// Whether two keys are one as the keyed collections compare them: ASCII
// without regard to case, any other by case folding.
bool booMismaClave(QStringView a, QStringView b)
{
    if (booAscii(a) && booAscii(b))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return qv::foldKey(a.toString()) == qv::foldKey(b.toString());
}

// Both halves of a hash in one: the low half of the library's string hash
// alone repeats for about one key in ten of a list of numbered names.
quint32 lngMitades(size_t p_lngHash)
{
    return quint32(quint64(p_lngHash) ^ (quint64(p_lngHash) >> 32));
}

// The hash of a key's comparison form: an ASCII key of up to 64 characters
// folded on the stack, any other by foldKey.
quint32 lngHashClave(QStringView p_strClave)
{
    char16_t buffer[64];
    const qsizetype n = p_strClave.size();
    const char16_t *s = p_strClave.utf16();
    qsizetype i = 0;
    if (n <= 64)
        for (; i < n && s[i] < 0x80; ++i)
            buffer[i] = char16_t(s[i] - u'A') < 26 ? char16_t(s[i] + (u'a' - u'A')) : s[i];
    if (i == n)
        return lngMitades(qHash(QStringView(buffer, n), QHashSeed::globalSeed()));
    return lngMitades(qHash(QStringView(qv::foldKey(p_strClave.toString())), QHashSeed::globalSeed()));
}

} // namespace

qv::KeyedCollection<AtributoXRP> CampoXRP::colPropiedades() const
{
    qv::KeyedCollection<AtributoXRP> colPropiedades;
    RecorrerAtributos(ATRIBUTOS, [&](QStringView p_strNombre, QStringView p_strValor) {
        QString n, v;
        AtributoXRP a{strParteAtributo(p_strNombre, n).toString(), strParteAtributo(p_strValor, v).toString()};
        const QString strClave = a.NOMBRE;
        // Of two of one name the scan kept the first (and reported the other).
        colPropiedades.tryAdd(std::move(a), strClave);
    });
    return colPropiedades;
}

CampoXRP ListaCamposXRP::item(qsizetype p_lngPosicion) const
{
    if (p_lngPosicion < 1 || p_lngPosicion > count())
        throw qv::VbError::subscriptOutOfRange();
    return campo(size_t(p_lngPosicion - 1));
}

QStringView ListaCamposXRP::nombre(const Campo &p_campo) const
{
    return QStringView(p_campo.booNombreAparte ? m_strNombres : m_strTextos)
        .sliced(p_campo.nombre.lngInicio, p_campo.nombre.lngLongitud);
}

CampoXRP ListaCamposXRP::campo(size_t p_i) const
{
    const Campo &c = m_campos[p_i];
    const QStringView textos(m_strTextos);
    return CampoXRP{nombre(c), textos.sliced(c.valor.lngInicio, c.valor.lngLongitud),
                    textos.sliced(c.atributos.lngInicio, c.atributos.lngLongitud)};
}

void ListaCamposXRP::ReservarIndice(size_t p_lngCampos)
{
    size_t lngPlazas = 16;
    while (lngPlazas < p_lngCampos * 2)
        lngPlazas *= 2;
    m_indice.assign(lngPlazas, 0);
}

bool ListaCamposXRP::booIndexar(size_t p_i)
{
    const Campo &c = m_campos[p_i];
    const size_t mascara = m_indice.size() - 1;
    for (size_t j = c.lngHash & mascara;; j = (j + 1) & mascara) {
        const quint64 plaza = m_indice[j];
        if (plaza == 0) {
            m_indice[j] = (quint64(c.lngHash) << 32) | quint64(p_i + 1);
            return true;
        }
        if (quint32(plaza >> 32) == c.lngHash &&
            booMismaClave(nombre(m_campos[size_t(plaza & 0xFFFFFFFFu) - 1]), nombre(c)))
            return false;
    }
}

std::optional<CampoXRP> ListaCamposXRP::find(QStringView p_strNombre) const
{
    if (m_indice.empty())
        return std::nullopt;
    const quint32 lngHash = lngHashClave(p_strNombre);
    const size_t mascara = m_indice.size() - 1;
    for (size_t j = lngHash & mascara;; j = (j + 1) & mascara) {
        const quint64 plaza = m_indice[j];
        if (plaza == 0)
            return std::nullopt;
        const size_t i = size_t(plaza & 0xFFFFFFFFu) - 1;
        if (quint32(plaza >> 32) == lngHash && booMismaClave(nombre(m_campos[i]), p_strNombre))
            return campo(i);
    }
}

// One scan: the blocks as they are read, each field cut from the list's
// texts as its end is seen. Whether a field's name is taken is told once
// the file is read, with the index built in one pass; the reports the scan
// makes (attributes of one name, names of two fields) keep file order.
class EscaneoXRP
{
public:
    EscaneoXRP(ListaCamposXRP &p_colLista, LogKWE &p_colErrores) : m_lista(p_colLista), m_colErrores(p_colErrores) {}

    bool booTerminada() const { return m_intEstado == kDespues; }

    // One block of the file's bytes, in file order.
    void Recorrer(const QByteArray &p_bytes)
    {
        const char16_t *const tabla = tablaAnsi();
        qsizetype i = 0;
        if (m_intEstado == kAntes) {
            QString strBloque = qv::codec::fromAnsi(p_bytes);
            strBloque.removeIf([](QChar c) { return booQuitado(c.unicode()); });
            const QStringView bloque(strBloque);
            // Before the list only what could still end in its tag is kept:
            // at most its length less one, joined to the block's start.
            constexpr qsizetype kPrevio = kInicioLista.size() - 1;
            char16_t junta[2 * kPrevio];
            std::copy_n(m_previo, m_lngPrevio, junta);
            const qsizetype lngJunta = m_lngPrevio + std::min(kPrevio, bloque.size());
            std::copy(bloque.utf16(), bloque.utf16() + (lngJunta - m_lngPrevio), junta + m_lngPrevio);
            qsizetype p = lngBuscarEtiqueta(QStringView(junta, lngJunta), kInicioLista);
            if (p >= 0) {
                i = p + kInicioLista.size() - m_lngPrevio;
            } else {
                p = lngBuscarEtiqueta(bloque, kInicioLista);
                if (p < 0) {
                    const char16_t *fin = junta + lngJunta;
                    if (bloque.size() >= kPrevio) {
                        fin = bloque.utf16() + bloque.size();
                        m_lngPrevio = kPrevio;
                    } else {
                        m_lngPrevio = std::min(kPrevio, lngJunta);
                    }
                    std::copy(fin - m_lngPrevio, fin, m_previo);
                    return;
                }
                i = p + kInicioLista.size();
            }
            // From the characters that stay to the bytes: the list starts
            // after the i-th byte that does not vanish.
            qsizetype lngQuedan = 0, b = 0;
            while (lngQuedan < i)
                lngQuedan += !booQuitado(tabla[uchar(p_bytes[b++])]);
            i = b;
            m_intEstado = kLista;
            m_lngInicio = m_lista.m_strTextos.size();
            m_lngMarcas = 0;
        }
        // Inside the list the block is copied into the list's texts less
        // what vanishes, in one pass: a tag can end only at a ">", and only
        // the tail of what the field has so far is tested there.
        QString &strTextos = m_lista.m_strTextos;
        const qsizetype lngBloque = p_bytes.size();
        const uchar *entrada = reinterpret_cast<const uchar *>(p_bytes.constData());
        qsizetype lngFin = strTextos.size();
        strTextos.resize(lngFin + lngBloque - i);
        char16_t *salida = reinterpret_cast<char16_t *>(strTextos.data());
        const auto termina = [&](QStringView p_strFin) {
            const qsizetype n = p_strFin.size();
            if (lngFin - m_lngInicio < n)
                return false;
            const char16_t *cola = salida + lngFin - n;
            for (qsizetype k = n - 2; k >= 0; --k)
                if (!booIgualLetra(cola[k], p_strFin[k].unicode()))
                    return false;
            return true;
        };
        // The place of each "<" and ">" is noted for the field's reading.
        // In locals, which the stores of the loop cannot change.
        qsizetype *const marcas = m_marcas;
        qsizetype lngMarcas = m_lngMarcas;
        const auto marcar = [&](qsizetype p) {
            marcas[lngMarcas] = p;
            lngMarcas = std::min(lngMarcas + 1, kMarcas);
        };
        // Whether the ">" at p can end a tag: after a "D" or an "S", far
        // enough into the field.
        const auto candidato = [&](qsizetype p) {
            if (p - m_lngInicio < kFinCampo.size() - 1)
                return false;
            const char16_t a = salida[p - 1] | 0x20;
            return a == u'd' || a == u's';
        };
        // At a ">" just written: a field's end is read, the list's ends the
        // scan.
        enum { kSigue, kCampoLeido, kListaAcabada };
        const auto cierre = [&] {
            if (lngFin - m_lngInicio < kFinCampo.size())
                return kSigue;
            const char16_t antes = salida[lngFin - 2] | 0x20;
            // The list's end first: it is never a field's end.
            if (antes == u's' && termina(kFinLista)) {
                lngFin = m_lngInicio;
                m_intEstado = kDespues;
                return kListaAcabada;
            }
            if (antes == u'd' && termina(kFinCampo)) {
                m_lngMarcas = lngMarcas;
                lngFin = lngAgregar(lngFin);
                m_lngInicio = lngFin;
                lngMarcas = 0;
                return kCampoLeido;
            }
            return kSigue;
        };
        while (i < lngBloque) {
#if defined(__SSE2__)
            // Sixteen bytes at a time up to the first that vanishes or is no
            // ASCII: widened into characters (an ASCII byte decodes to
            // itself), only their "<" and ">" looked at one by one.
            if (booAsciiComoEs() && i + 16 <= lngBloque) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(entrada + i));
                const auto igual = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
                const __m128i quitados =
                    _mm_or_si128(_mm_or_si128(igual(0), igual(9)), _mm_or_si128(igual(10), igual(13)));
                const unsigned malos = unsigned(_mm_movemask_epi8(v) | _mm_movemask_epi8(quitados));
                const qsizetype lngCarriles = malos == 0 ? 16 : qsizetype(std::countr_zero(malos));
                if (lngCarriles > 0) {
                    const __m128i cero = _mm_setzero_si128();
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(salida + lngFin), _mm_unpacklo_epi8(v, cero));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(salida + lngFin + 8), _mm_unpackhi_epi8(v, cero));
                    unsigned bits =
                        unsigned(_mm_movemask_epi8(_mm_or_si128(igual('<'), igual('>')))) & ((1u << lngCarriles) - 1);
                    const qsizetype lngBase = lngFin;
                    int intFin = kSigue;
                    qsizetype lngCarril = 0;
                    while (bits != 0 && intFin == kSigue) {
                        lngCarril = qsizetype(std::countr_zero(bits));
                        bits &= bits - 1;
                        lngFin = lngBase + lngCarril + 1;
                        marcar(lngBase + lngCarril);
                        if (salida[lngBase + lngCarril] == u'>' && candidato(lngBase + lngCarril))
                            intFin = cierre();
                    }
                    if (intFin == kListaAcabada)
                        break;
                    if (intFin == kCampoLeido) {
                        // What follows the field's end is read again after it.
                        i += lngCarril + 1;
                        continue;
                    }
                    lngFin = lngBase + lngCarriles;
                    i += lngCarriles;
                    if (i >= lngBloque)
                        break;
                }
            }
#endif
            const char16_t c = tabla[entrada[i++]];
            if (booQuitado(c))
                continue;
            salida[lngFin++] = c;
            // "<" or ">", in one comparison.
            if ((c | 2) != u'>')
                continue;
            marcar(lngFin - 1);
            if (c == u'>' && candidato(lngFin - 1) && cierre() == kListaAcabada)
                break;
        }
        m_lngMarcas = lngMarcas;
        strTextos.truncate(lngFin);
    }

    // Once the file is read (or failed): the names placed in the index, a
    // name taken dropping its field, and the reports in file order.
    void Resolver()
    {
        if (m_intEstado == kLista)
            m_lista.m_strTextos.truncate(m_lngInicio);
        std::vector<ListaCamposXRP::Campo> &campos = m_lista.m_campos;
        m_lista.ReservarIndice(campos.size());
        size_t lngAviso = 0;
        const auto avisar = [&](size_t p_lngHasta) {
            for (; lngAviso < m_colAvisos.size() && m_colAvisos[lngAviso].first <= p_lngHasta; ++lngAviso)
                AvisarAtributo(m_colAvisos[lngAviso].second);
        };
        std::vector<size_t> colDuplicados;
        const size_t mascara = m_lista.m_indice.size() - 1;
        for (size_t i = 0; i < campos.size(); ++i) {
            // The place of a name some fields on, fetched while these go in.
            if (i + 8 < campos.size())
                __builtin_prefetch(&m_lista.m_indice[campos[i + 8].lngHash & mascara]);
            avisar(i);
            if (!m_lista.booIndexar(i)) {
                colDuplicados.push_back(i);
                AvisarDuplicado(m_lista.nombre(campos[i]).toString());
            }
        }
        avisar(campos.size());
        if (colDuplicados.empty())
            return;
        // Rare: the fields left out go, and the index is made again.
        size_t k = 0, d = 0;
        for (size_t i = 0; i < campos.size(); ++i) {
            if (d < colDuplicados.size() && colDuplicados[d] == i) {
                ++d;
                continue;
            }
            campos[k++] = campos[i];
        }
        campos.resize(k);
        m_lista.ReservarIndice(campos.size());
        for (size_t i = 0; i < campos.size(); ++i)
            m_lista.booIndexar(i);
    }

private:
    enum { kAntes, kLista, kDespues };

    // The field whose text runs from m_lngInicio to `p_lngFin` in the
    // list's texts: the end of what the texts keep of it.
    qsizetype lngAgregar(qsizetype p_lngFin)
    {
        QString &strTextos = m_lista.m_strTextos;
        const QStringView strTexto = QStringView(strTextos).sliced(m_lngInicio, p_lngFin - m_lngInicio);
        const qsizetype lngSoltado = m_lngInicio;
        // The places of its "<" and ">", as the scan noted them, or looked
        // for when there were more than it notes.
        std::vector<qsizetype> colTodas;
        const qsizetype *colMarcas = m_marcas;
        qsizetype lngMarcas = m_lngMarcas;
        if (lngMarcas == kMarcas) {
            for (qsizetype k = 0; k < strTexto.size(); ++k)
                if (strTexto[k] == u'<' || strTexto[k] == u'>')
                    colTodas.push_back(m_lngInicio + k);
            colMarcas = colTodas.data();
            lngMarcas = qsizetype(colTodas.size());
        }
        const char16_t *t = strTexto.utf16();
        // A tag of a size known here, compared in one piece.
        const auto en = [&]<size_t N>(qsizetype p, const char16_t(&p_etiqueta)[N]) {
            return p + qsizetype(N - 1) <= strTexto.size() && std::memcmp(t + p, p_etiqueta, (N - 1) * 2) == 0;
        };
        // Both start after the first "<FIELD".
        static constexpr char16_t kCampo[] = u"<FIELD";
        constexpr qsizetype lngCampo = std::size(kCampo) - 1;
        qsizetype m = 0;
        while (m < lngMarcas && !(t[colMarcas[m] - m_lngInicio] == u'<' && en(colMarcas[m] - m_lngInicio, kCampo)))
            ++m;
        if (m == lngMarcas)
            return lngSoltado;
        const qsizetype i = colMarcas[m] - m_lngInicio;
        const qsizetype lngDentro = i + lngCampo;
        qsizetype lngCierre = -1;
        // The element runs to the first exact "</FIELD>"; its value from its
        // first "<VALUE>" to the next "</VALUE>".
        qsizetype lngInicioValor = -1, lngFinValor = -1, lngFinCampo = -1;
        for (++m; m < lngMarcas; ++m) {
            const qsizetype p = colMarcas[m] - m_lngInicio;
            if (p < lngDentro)
                continue;
            if (t[p] == u'>') {
                if (lngCierre < 0)
                    lngCierre = p;
                continue;
            }
            if (en(p, u"</FIELD>")) {
                lngFinCampo = p;
                break;
            }
            if (lngInicioValor < 0) {
                if (en(p, u"<VALUE>"))
                    lngInicioValor = p + 7;
            } else if (lngFinValor < 0 && p >= lngInicioValor && en(p, u"</VALUE>")) {
                lngFinValor = p;
            }
        }
        // The "</FIELD>" found ends in a ">" that comes first when nothing
        // before it did.
        if (lngCierre < 0 && lngFinCampo >= 0)
            lngCierre = lngFinCampo + kFinCampo.size() - 1;
        const QStringView strAtributos =
            lngCierre < 0 ? QStringView() : recortar(strTexto.sliced(lngDentro, lngCierre - lngDentro));
        const QStringView strValor = lngFinCampo >= 0 && lngFinValor >= 0
                                         ? strTexto.sliced(lngInicioValor, lngFinValor - lngInicioValor)
                                         : QStringView();

        // The keys of the attributes so far, to tell one taken; a key made
        // apart keeps its characters where they are while it is moved.
        QVarLengthArray<QStringView, 8> colClaves;
        std::vector<QString> colClavesAparte;
        QStringView strNombre;
        QString strNombreAparte;
        bool booFallo = false;
        RecorrerAtributos(strAtributos, [&](QStringView p_strClave, QStringView p_strValorAtributo) {
            if (booFallo)
                return;
            QString strAparte;
            const QStringView strClave = strParteAtributo(p_strClave, strAparte);
            if (!strAparte.isNull())
                colClavesAparte.push_back(std::move(strAparte));
            if (std::any_of(colClaves.begin(), colClaves.end(),
                            [&](QStringView c) { return booMismaClave(c, strClave); })) {
                Aviso(qv::VbError::duplicateKey().description());
#ifndef QV_GIIMG_MODULO_IMPRESION
                // One such attribute drops the field.
                booFallo = true;
#endif
                return;
            }
            colClaves.append(strClave);
            if (booIguales(strClave, u"NAME") && strNombre.isEmpty())
                strNombre = strParteAtributo(p_strValorAtributo, strNombreAparte);
        });
        if (booFallo || strNombre.isEmpty())
            return lngSoltado;
        const auto tramo = [&](QStringView p_strParte) {
            return p_strParte.isEmpty() ? ListaCamposXRP::Tramo{}
                                        : ListaCamposXRP::Tramo{quint32(p_strParte.data() - strTextos.constData()),
                                                                quint32(p_strParte.size())};
        };
        ListaCamposXRP::Campo campo;
        campo.atributos = tramo(strAtributos);
        campo.valor = tramo(strValor);
        if (strNombreAparte.isNull()) {
            campo.nombre = tramo(strNombre);
        } else {
            campo.nombre = {quint32(m_lista.m_strNombres.size()), quint32(strNombreAparte.size())};
            m_lista.m_strNombres += strNombreAparte;
            campo.booNombreAparte = true;
        }
        campo.lngHash = lngHashClave(strNombre);
#ifndef QV_GIIMG_MODULO_IMPRESION
        QChar *valor = strTextos.data() + campo.valor.lngInicio;
        for (quint32 k = 0; k < campo.valor.lngLongitud; ++k)
            if (valor[k] == u'"' || valor[k] == u'\'')
                valor[k] = u'#';
#endif
        m_lista.m_campos.push_back(campo);
        return std::max(campo.atributos.lngInicio + campo.atributos.lngLongitud,
                        campo.valor.lngInicio + campo.valor.lngLongitud);
    }

    // A report of the field being read, told in its place once the names
    // are known.
    void Aviso(const QString &p_strTexto)
    {
        m_colAvisos.emplace_back(m_lista.m_campos.size(), p_strTexto);
    }

    void AvisarAtributo(const QString &p_strTexto)
    {
#ifndef QV_GIIMG_MODULO_IMPRESION
        AgregarLogError(p_strTexto, kAgregar, m_colErrores, true);
#else
        // The print module's build shows each failure.
        qv::MsgBox(p_strTexto, qv::vbInformation, kAgregar);
#endif
    }

    void AvisarDuplicado(const QString &p_strNombre)
    {
#ifndef QV_GIIMG_MODULO_IMPRESION
        AgregarLogError(qv::VbError(qv::Failure::DuplicateKey).description(), kAgregar, m_colErrores, true);
        const QString strTexto =
            QStringLiteral("Campo duplicado en el XML: '") + p_strNombre + QStringLiteral("' (se ignora).");
        AgregarLogError(strTexto, kAgregar, m_colErrores, false);
        if (booVersionDesarrollo())
            qv::MsgBox(strTexto, qv::vbInformation, QStringLiteral("Versión en desarrollo"));
#else
        Q_UNUSED(p_strNombre);
        qv::MsgBox(qv::VbError(qv::Failure::DuplicateKey).description(), qv::vbInformation, kAgregar);
#endif
    }

    ListaCamposXRP &m_lista;
    LogKWE &m_colErrores;
    int m_intEstado = kAntes;
    char16_t m_previo[kInicioLista.size() - 1] = {};
    qsizetype m_lngPrevio = 0;
    // Where the field being read starts in the list's texts.
    qsizetype m_lngInicio = 0;
    // The places of its first "<" and ">" in the list's texts; all of them
    // while fewer than kMarcas.
    static constexpr qsizetype kMarcas = 64;
    qsizetype m_marcas[kMarcas + 1];
    qsizetype m_lngMarcas = 0;
    std::vector<std::pair<size_t, QString>> m_colAvisos;
};

bool clsParserXML::booTerminaCon(const QString &p_strTexto, QStringView p_strFin)
{
    return p_strTexto.endsWith(p_strFin, Qt::CaseInsensitive);
}

std::shared_ptr<ListaCamposXRP> clsParserXML::colObtenerDatosXRP(const QString &p_strFichero, LogKWE &p_colErrores)
{
    auto colResultado = std::make_shared<ListaCamposXRP>();
    EscaneoXRP escaneo(*colResultado, p_colErrores);
    auto fallo = qv::attempt([&] {
        qv::regularfile::Reader fichero;
        if (!fichero.open(qv::paths::resolve(qv::vb::Trim(p_strFichero)), kTamanoMaximo))
            throw qv::VbError::ofFileError(fichero.error());
        const qint64 lngTamano = fichero.size();
        QByteArray bytes;
        for (qint64 lngLeido = 0; lngLeido < lngTamano;) {
            // Reads exactly the bytes asked for.
            const qint64 lngBloque = std::min(kBloque, lngTamano - lngLeido);
            bytes.resize(lngBloque);
            for (qint64 k = 0; k < lngBloque;) {
                const qint64 n = fichero.read(bytes.data() + k, lngBloque - k);
                if (n < 0)
                    throw qv::VbError::ofFileError(fichero.error());
                if (n == 0)
                    throw qv::VbError::inputPastEndOfFile();
                k += n;
            }
            lngLeido += lngBloque;
            // What follows the list is read, not looked at.
            if (!escaneo.booTerminada())
                escaneo.Recorrer(bytes);
        }
    });
    // The reports of the fields read before a failure come before it.
    if (auto falloIndice = qv::attempt([&] { escaneo.Resolver(); }); !fallo)
        fallo = falloIndice;
    if (fallo) {
        AgregarLogError(fallo->description(), QStringLiteral("colObtenerDatosXRP"), p_colErrores, true);
        return nullptr;
    }
    return colResultado;
}

} // namespace gesiimg
