/*
 * Cuts a file into lines over one buffer of at most 256 KiB. booSiguiente scans on from the
 * current position, and booRellenar replaces a used-up buffer with the next block, so a line that
 * spans blocks is gathered across refills. End of file and read failure both stay set until the
 * next booAbrir.
 */
#include "import/gesimpordao/lectorlineas.h"

#include <limits>

#include "platform/core/regularfile.h"

namespace gesimpordao {

namespace {

constexpr qsizetype kBloque = 256 * 1024;

} // namespace

bool clsLectorLineas::booAbrir(const QString &p_strRuta)
{
    m_bufer.clear();
    m_lngPos = 0;
    m_lngLeidos = 0;
    m_booFin = false;
    m_booFallo = false;
    m_booTrasCR = false;
    if (!qv::regularfile::open(m_fichero, p_strRuta, std::numeric_limits<qint64>::max()))
        return false;
    m_lngTamano = m_fichero.size();
    return true;
}

bool clsLectorLineas::booRellenar()
{
    if (m_booFin)
        return false;
    m_bufer.resize(kBloque);
    const qint64 n = m_fichero.read(m_bufer.data(), kBloque);
    m_lngPos = 0;
    if (n <= 0) {
        m_bufer.clear();
        m_booFin = true;
        m_booFallo = n < 0;
        return false;
    }
    m_bufer.resize(qsizetype(n));
    return true;
}

bool clsLectorLineas::booSiguiente(QByteArray &p_Linea, bool &p_booCortada)
{
    p_Linea.clear();
    p_booCortada = false;
    bool booAlgo = false;
    for (;;) {
        if (m_lngPos >= m_bufer.size() && !booRellenar())
            return booAlgo;
        // The LF of a CR LF may be the first byte of the next block, so this test waits until a
        // byte is there. The LF counts as read but starts no line.
        if (m_booTrasCR) {
            m_booTrasCR = false;
            if (m_bufer.at(m_lngPos) == '\n') {
                ++m_lngPos;
                ++m_lngLeidos;
                continue;
            }
        }
        booAlgo = true;
        const char *inicio = m_bufer.constData() + m_lngPos;
        const qsizetype resto = m_bufer.size() - m_lngPos;
        qsizetype n = 0;
        while (n < resto && inicio[n] != '\n' && inicio[n] != '\r')
            ++n;
        // Once the line holds kLimiteLinea bytes, cabe is 0 and the rest is only skipped and
        // counted.
        const qsizetype cabe = std::min(n, kLimiteLinea - p_Linea.size());
        if (cabe > 0)
            p_Linea.append(inicio, cabe);
        if (cabe < n)
            p_booCortada = true;
        m_lngPos += n;
        m_lngLeidos += n;
        if (n < resto) {
            m_booTrasCR = inicio[n] == '\r';
            ++m_lngPos;
            ++m_lngLeidos;
            return true;
        }
    }
}

} // namespace gesimpordao
