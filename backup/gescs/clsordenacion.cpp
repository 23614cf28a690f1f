// The heap sort runs over the positions 1 to n of a vector of sort keys,
// with the system's steps: Criba sifts an element down the heap between two
// positions, taking the right child only when the left one compares lower
// in the sort direction, and stopping at a child that does not outrank it.
#include "backup/gescs/clsordenacion.h"

#include <variant>
#include <vector>

#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gescs {

namespace {

const QString kTitulo = QStringLiteral("Método de ordenación del montículo");

// The value at a column as its sort key: a number for an amount column ("," read as "."), the text otherwise.
struct Clave
{
    double dblNumero = 0;
    QString strTexto;
    qsizetype lngFila = 0;
};

class Monticulo
{
public:
    Monticulo(std::vector<Clave> &p_colClaves, bool p_booNumerico, bool p_booDescendente)
        : m_colClaves(p_colClaves), m_booNumerico(p_booNumerico), m_booDescendente(p_booDescendente)
    {
    }

    void Ordenar()
    {
        const qsizetype n = qsizetype(m_colClaves.size());
        qsizetype k = n / 2 + 1;
        while (k > 1) {
            --k;
            Criba(k, n);
        }
        for (qsizetype m = n; m >= 2;) {
            IntercambiarElementos(1, m);
            --m;
            Criba(1, m);
        }
    }

private:
    Clave &en(qsizetype p) { return m_colClaves[size_t(p - 1)]; }

    // True when a comes before b in the sort direction strictly: less than
    // ascending, greater than descending; equal values give false.
    bool booComparar(const Clave &a, const Clave &b) const
    {
        if (m_booNumerico)
            return m_booDescendente ? a.dblNumero > b.dblNumero : a.dblNumero < b.dblNumero;
        const int c = a.strTexto.compare(b.strTexto, Qt::CaseSensitive);
        return m_booDescendente ? c > 0 : c < 0;
    }

    void Criba(qsizetype s, qsizetype e)
    {
        Clave x = std::move(en(s));
        qsizetype i = s, j = 2 * s;
        bool booHecho = false;
        while (j <= e && !booHecho) {
            if (j < e && booComparar(en(j), en(j + 1)))
                ++j;
            if (!booComparar(x, en(j))) {
                booHecho = true;
            } else {
                en(i) = std::move(en(j));
                i = j;
                j = 2 * j;
            }
        }
        en(i) = std::move(x);
    }

    void IntercambiarElementos(qsizetype i, qsizetype j)
    {
        if (i != j)
            std::swap(en(i), en(j));
    }

    std::vector<Clave> &m_colClaves;
    bool m_booNumerico;
    bool m_booDescendente;
};

} // namespace

std::vector<qsizetype> clsOrdenacion::Ordenar(registrobas::ListaRegistros &p_Col, const QString &p_strTipo,
                                              qint16 p_intColumna, bool p_booDescendente)
{
    std::vector<qsizetype> colOrden;
    qv::trap(kTitulo + QStringLiteral(":Ordenar"), [&] {
        const qsizetype n = p_Col.count();
        if (n < 2) {
            if (n == 1)
                colOrden = {1};
            return;
        }
        const bool booNumerico = p_strTipo.left(2) == u"IM";
        std::vector<Clave> colClaves(static_cast<size_t>(n));
        for (qsizetype i = 1; i <= n; ++i) {
            const registrobas::RegistroBAS &fila = p_Col.item(i);
            Clave &c = colClaves[size_t(i - 1)];
            c.lngFila = i;
            const QString strValor =
                p_intColumna >= 1 && p_intColumna <= fila.count() ? fila.item(p_intColumna) : QString();
            if (booNumerico)
                c.dblNumero = qv::vb::Val(QString(strValor).replace(u',', u'.'));
            else
                c.strTexto = strValor;
        }
        Monticulo(colClaves, booNumerico, p_booDescendente).Ordenar();
        std::vector<registrobas::RegistroBAS> colFilas;
        colFilas.reserve(size_t(n));
        for (registrobas::RegistroBAS &fila : p_Col)
            colFilas.push_back(std::move(fila));
        p_Col.clear();
        p_Col.reserve(n);
        std::vector<qsizetype> colNueva;
        colNueva.reserve(size_t(n));
        for (const Clave &c : colClaves) {
            p_Col.add(std::move(colFilas[size_t(c.lngFila - 1)]));
            colNueva.push_back(c.lngFila);
        }
        colOrden = std::move(colNueva);
    });
    return colOrden;
}

} // namespace gescs
