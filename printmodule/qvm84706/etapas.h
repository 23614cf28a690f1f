// The time a run spends in each kind of step, summed over its returns, for
// the benchmarks that split a run by stage. Nothing is measured unless a
// caller gives a place for the sums.
#pragma once

#include <QElapsedTimer>

namespace qvm84706 {

struct TiemposEtapas
{
    double lectura = 0;      // the data file's lines, the record checks and the load, in seconds
    double validacion = 0;   // the rules and the computed values
    double codigo = 0;       // the barcode
    double impresion = 0;    // the printed copies and the filing sheet
    double presentacion = 0; // the filing file: the returns' entries, the end-of-run checks, the archive
};

// Where the sums go; none unless a caller sets it.
inline TiemposEtapas *&tiemposEtapas()
{
    static TiemposEtapas *t = nullptr;
    return t;
}

// Adds the time of its scope to one stage's sum.
class MedidaEtapa
{
public:
    explicit MedidaEtapa(double TiemposEtapas::*p_Etapa) : m_Etapa(p_Etapa)
    {
        if (tiemposEtapas())
            m_Reloj.start();
    }
    ~MedidaEtapa()
    {
        if (TiemposEtapas *t = tiemposEtapas(); t && m_Reloj.isValid())
            t->*m_Etapa += double(m_Reloj.nsecsElapsed()) / 1e9;
    }
    MedidaEtapa(const MedidaEtapa &) = delete;
    MedidaEtapa &operator=(const MedidaEtapa &) = delete;

private:
    double TiemposEtapas::*m_Etapa;
    QElapsedTimer m_Reloj;
};

} // namespace qvm84706
