// One filter drop-down of a filing job's list (a row of "<job>_COMBOS"): the
// distinct code and description pairs of the list query, optionally after an
// entry for all values, and the filter value of its code field that the
// entry chosen sets.
#pragma once

#include <QString>

#include <memory>

#include "common/registrobas.h"
#include "platform/ui/control.h"

namespace gespre {

class clsGesPresentacion;
inline namespace completo {
class clsCampoConsulta;
}

class clsComboConsulta
{
public:
    QString strNombre;
    QString strDescripcion;
    bool booOpcionTodos = false;
    qint32 lngAnchura = 0;
    std::shared_ptr<clsCampoConsulta> objCampoCodigo;
    std::shared_ptr<clsCampoConsulta> objCampoDescripcion;
    // The job, which holds its drop-downs and outlives them.
    clsGesPresentacion *objGesPresentacion = nullptr;
    // The entries as shown; the all-values entry, first when there is one,
    // is an empty row.
    registrobas::ListaRegistros colValores;

    // Fills the fields from one row of the table; a code or description
    // field that is no list field of the job fails.
    bool booCargar(const registrobas::RegistroBAS &p_Valores);
    // Rebuilds colValores from the job's working data base.
    void CargarValores();
    // Fills the drop-down and selects the entry of the current filter value.
    void CargarComboBox(const qv::ui::Control &p_Cbo);
    // The control's list index (-1 none) as the code field's filter value.
    void lngValorSeleccionado(qint32 p_lngValor);
};

} // namespace gespre
