// How a format describes itself for grids, listings and reports: its header,
// then each field's own line (a group's fields row by row), numbered by one
// counter that the groups advance themselves.
#include "records/gesficdao/clsformato.h"

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"

namespace gesficdao {

namespace {

// The string is built on the first call and shared from then on, so callers get a reference that
// stays valid for the rest of the run.
const QString &rayas()
{
    static const QString strRayas(100, u'-');
    return strRayas;
}

} // namespace

// Adds three lines and does not empty the list, so a caller that wants a fresh listing has to
// clear it first, as booLstbox_Maestro_For does.
void ClsFormato::AgregarCabecera(qv::Collection &p_Lista) const
{
    p_Lista.add(rayas());
    p_Lista.add(QStringLiteral("    Formato: ") + m_strNombre);
    p_Lista.add(rayas());
}

void ClsFormato::ObtenerResumen(qv::Collection &p_Lista) const
{
    // A failure shows no box here, and the lines added before it stay in the list.
    qv::trapSilently([&] {
        AgregarCabecera(p_Lista);
        // A group has no summary line: the fields before the first one.
        for (const ElementoFormato &e : m_colCampos) {
            // This leaves the whole walk, not one turn of it: with two fields, a group and a third
            // field, the list gets the three header lines and two summaries.
            if (!e.campo)
                return;
            p_Lista.add(QStringLiteral("    ") + e.campo->strResumenPropiedades());
        }
    });
}

bool ClsFormato::booGridCampos(qv::Collection &p_Lista) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Grid Campos"), [&] {
            for (const ElementoFormato &e : m_colCampos) {
                if (e.campo) {
                    e.campo->PropiedadesGrid(p_Lista);
                } else {
                    // The box comes once for each group and the walk goes on, so the fields after
                    // a group still get their grid rows although the result is false.
                    qv::MsgBox(QStringLiteral("Esta intentando cargar una Tabla en un Grid Campos"), qv::vbInformation,
                               QStringLiteral("Carga de Campos"));
                    booResultado = false;
                }
            }
        }))
        booResultado = false;
    return booResultado;
}

bool ClsFormato::booLstbox_Maestro_For(qv::Collection &p_Maestro, qv::Collection &p_Lista) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Listbox Maestro"), [&] {
            // Items are counted from 1, so taking out the first one until none is left empties the
            // list.
            while (!p_Lista.isEmpty())
                p_Lista.remove(1);
            AgregarCabecera(p_Lista);
            // Declared outside the loop so that one and the same string is handed to fields and
            // groups along the whole walk.
            QString strObjeto;
            for (const ElementoFormato &e : m_colCampos) {
                const bool booBien = e.campo ? e.campo->booLstbox_Maestro(p_Maestro, p_Lista, strObjeto)
                                             : e.tabla->booLstbox_Maestro(p_Maestro, p_Lista, strObjeto);
                // The failure is only remembered; the elements after it are still listed.
                if (!booBien)
                    booResultado = false;
            }
        }))
        booResultado = false;
    return booResultado;
}

void ClsFormato::ObtenerInforme(qv::Collection &p_Lista) const
{
    qv::trap(QStringLiteral("Obtener Informe"), [&] {
        AgregarCabecera(p_Lista);
        qint16 intNumCampo = 0;
        for (const ElementoFormato &e : m_colCampos) {
            if (e.campo) {
                // Counted before the call, so the first field is number 1. A group gets the same
                // counter and leaves it ready for the field that follows.
                ++intNumCampo;
                e.campo->ObtenerInforme(0, p_Lista, intNumCampo);
            } else {
                e.tabla->ObtenerInforme(p_Lista, intNumCampo);
            }
        }
        p_Lista.add(QString());
        p_Lista.add(QStringLiteral("    Formato: ") + m_strNombre + QStringLiteral("  tiene longitud de Registro ") +
                    QString::number(lnglongitud()));
    });
}

void ClsFormato::ObtenerDatosFormato(qv::Collection &p_Lista) const
{
    qv::trap(QStringLiteral("Obtener Informe"), [&] {
        // Here the counter goes up after each field, so the first one is number 0, unlike in
        // ObtenerInforme.
        qint16 intNumCampo = 0;
        for (const ElementoFormato &e : m_colCampos) {
            if (e.campo) {
                // Each field has a row of its own, with the format's name as its first item; the
                // row is moved into the list once it is filled.
                auto colCampo = qv::newCollection();
                colCampo->add(m_strNombre);
                e.campo->ObtenerDatosCampo(intNumCampo, 0, *colCampo);
                p_Lista.add(std::move(colCampo));
                ++intNumCampo;
            } else {
                e.tabla->ObtenerDatosTabla(p_Lista, intNumCampo, m_strNombre);
            }
        }
    });
}

bool ClsFormato::booFicheroFormato(const QString &, qv::Collection &p_Lista) const
{
    // No element describes itself for such a file: the list gets its blank
    // line and nothing more.
    return qv::trap(QStringLiteral("Fichero Formato"), [&] { p_Lista.add(QStringLiteral(" ")); });
}

} // namespace gesficdao
