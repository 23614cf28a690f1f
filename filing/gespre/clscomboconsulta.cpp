/*
 * Fills one filter drop-down from the job's list query and carries the user's choice back to the
 * field it filters. booCargar ties it to two fields of the job, CargarValores reads the distinct
 * values into colValores, CargarComboBox shows them, and lngValorSeleccionado turns the chosen
 * position into the filter. The last two rely on colValores being in the order of the control's
 * entries. The job's fields must be loaded before booCargar, and its working data base opened
 * before CargarValores.
 */
#include "filing/gespre/clscomboconsulta.h"

#include "common/qlm_bas.h"
#include "filing/gespre/clscampoconsulta.h"
#include "filing/gespre/clsgespresentacion.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gespre {

bool clsComboConsulta::booCargar(const registrobas::RegistroBAS &p_Valores)
{
    const QString strTitulo = QStringLiteral("Cargar Valores de Combo");
    bool booCorrecto = true;
    // Each step is trapped alone: a code field that is not found makes the result false, but the
    // remaining members are still read.
    const auto paso = [&](auto &&p_paso) {
        if (!qv::trap(strTitulo, p_paso))
            booCorrecto = false;
    };
    paso([&] { strNombre = qv::vb::Trim(p_Valores.item(QStringLiteral("NOMBRE"))).toUpper(); });
    paso([&] {
        strDescripcion = p_Valores.item(objGesPresentacion->strIdioma == u"C" ? QStringLiteral("DES_CAS")
                                                                              : QStringLiteral("DES_EUS"));
    });
    // The field is the job's own object, not a copy, so a filter set through this drop-down is the
    // one the job's query reads.
    paso([&] { objCampoCodigo = objGesPresentacion->colCampos.item(p_Valores.item(QStringLiteral("CAMPO_CODIGO"))); });
    paso([&] {
        objCampoDescripcion = objGesPresentacion->colCampos.item(p_Valores.item(QStringLiteral("CAMPO_DESCRIPCION")));
    });
    paso([&] { booOpcionTodos = qv::vb::Trim(p_Valores.item(QStringLiteral("OPCION_TODOS"))).toUpper() == u"S"; });
    paso([&] { lngAnchura = qv::vb::CLng(qv::vb::Val(p_Valores.item(QStringLiteral("ANCHURA")))); });
    return booCorrecto;
}

void clsComboConsulta::CargarValores()
{
    const QString strTitulo = QStringLiteral("Cargar");
    qv::trap(strTitulo, [&] {
        // The rows are keyed by the column names in the language of this moment. After a change of
        // language they have to be read again before the other methods look values up by the new
        // names.
        const QString strCodigo = objCampoCodigo->strCampoTabla();
        const QString strDescripcionColumna = objCampoDescripcion->strCampoTabla();
        // One column that is both code and description is selected once:
        // a row keys its values by column name.
        const QString strColumnas = strCodigo.compare(strDescripcionColumna, Qt::CaseInsensitive) == 0
                                        ? strCodigo
                                        : strCodigo + u',' + strDescripcionColumna;
        const QString strSQL = QStringLiteral("SELECT DISTINCT ") + strColumnas + QStringLiteral(" FROM ") +
                               objGesPresentacion->strConsulta + QStringLiteral(" ORDER BY ") + strCodigo;
        // The old entries go before the query runs, so a query that fails does not leave them on
        // show.
        colValores.clear();
        QLM_BAS::booBAS_CargarColeccion(objGesPresentacion->dtbW, colValores, strSQL, 0);
    });
    // Trapped apart from the query, so the all-values entry is added even when the query has
    // failed.
    qv::trap(strTitulo, [&] {
        if (!booOpcionTodos)
            return;
        registrobas::ListaRegistros colConTodos;
        colConTodos.reserve(colValores.count() + 1);
        // The empty row marks the all-values entry and has to come first: three rows become four,
        // with the empty one at position 1.
        colConTodos.add(registrobas::RegistroBAS());
        for (registrobas::RegistroBAS &fila : colValores)
            colConTodos.add(std::move(fila));
        colValores = std::move(colConTodos);
    });
}

void clsComboConsulta::CargarComboBox(const qv::ui::Control &p_Cbo)
{
    qv::trap(QStringLiteral("Cargar Combo Box"), [&] {
        p_Cbo.setToolTipText(objCampoDescripcion->strDescripcion);
        p_Cbo.clearItems();
        const QString strCodigo = objCampoCodigo->strCampoTabla();
        const QString strDescripcionColumna = objCampoDescripcion->strCampoTabla();
        // Both sides are compared trimmed and in upper case, so a filter " a1" selects the entry
        // "A1".
        const QString strFiltro = qv::vb::Trim(objCampoCodigo->strValorSeleccion).toUpper();
        for (const registrobas::RegistroBAS &entrada : colValores) {
            bool booElegida = false;
            if (entrada.isEmpty()) {
                p_Cbo.addItem(objGesPresentacion->objGestorMensajes->strMensaje(QStringLiteral("(TODOS)")));
                // With no filter the all-values entry is the one selected.
                booElegida = objCampoCodigo->strValorSeleccion.isEmpty();
            } else {
                p_Cbo.addItem(entrada.item(strDescripcionColumna));
                booElegida = qv::vb::Trim(entrada.item(strCodigo)).toUpper() == strFiltro;
            }
            // The entry just added is the last, at index count minus one. When several rows share
            // the code, the last of them stays selected.
            if (booElegida)
                p_Cbo.setListIndex(p_Cbo.listCount() - 1);
        }
    });
}

void clsComboConsulta::lngValorSeleccionado(qint32 p_lngValor)
{
    QString strValor;
    qv::trap(QStringLiteral("Property let Valor Seleccionado"), [&] {
        // No selection leaves strValor empty, which clears the filter below.
        if (p_lngValor < 0)
            return;
        // The control counts from 0 and the collection from 1, so index 0 reads item 1. Where that
        // is the empty all-values row, the filter becomes empty.
        const registrobas::RegistroBAS &entrada = colValores.item(p_lngValor + 1);
        if (!entrada.isEmpty())
            strValor = entrada.item(objCampoCodigo->strCampoTabla());
    });
    // Runs after a failure too: an index beyond the rows clears the filter instead of leaving the
    // previous one in force.
    qv::trapSilently([&] { objCampoCodigo->strValorSeleccion = strValor; });
}

} // namespace gespre
