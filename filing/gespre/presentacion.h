// What the filing manager calls of the main program: its filing object, which
// checks a selection, changes a return's payment form and does a filing run,
// and its bank-data writer, which the payment-form dialogs fill and run. The
// main program implements both; the filing manager holds them without owning
// the filing object.
#pragma once

#include <QString>
#include <QStringList>

#include "common/registrobas.h"
#include "platform/core/export.h"

namespace gespre {

class clsGesPresentacion;

// The returns handed over: the selected rows of the list, in list order.
using colSeleccion = registrobas::ListaRegistros;
// One row of the returns list, keyed by column name.
using colDeclaracion = registrobas::RegistroBAS;

// The main program's filing object.
class QV_EXPORT ClsPresentacion
{
public:
    virtual ~ClsPresentacion();

    // Whether the selection may be processed: p_strTipo "P" print or "I"
    // electronic filing file. Each failed check appends its message text to
    // p_colErrores; the selection screen shows the first.
    virtual bool booValidarSeleccion(const colSeleccion &p_Datos, const QString &p_strTipo,
                                     registrobas::ListaNombres &p_colErrores, bool p_booPantalla = false) = 0;
    // Changes (or confirms) the payment form of one return through the job's
    // dialogs; True when the list must be reloaded.
    virtual bool booModificarFormaPago(clsGesPresentacion &p_Presentacion, const colDeclaracion &p_Datos) = 0;
    // The filing run over the selection. p_booRefresh is set False first and
    // comes back True when returns were filed and stamped (the list must be
    // reloaded). With no job the filing object makes and closes one of its own.
    virtual bool booRealizarPresentacion(const colSeleccion &p_Datos, const QString &p_strTipo, bool &p_booRefresh,
                                         clsGesPresentacion *p_Presentacion) = 0;
};

// The main program's bank-data writer: the change-of-payment-form dialog sets
// the six texts and calls booMEM_BAS, which stores the taxpayer's bank data
// at once (empty texts clear them).
class QV_EXPORT ClsObjGrabarDatosBanco
{
public:
    virtual ~ClsObjGrabarDatosBanco();

    QString strNif;
    QString strCuenta;
    QString strDC;
    QString strEntidad;
    QString strSucursal;
    // Set by the dialog; not used by the writer.
    QString strIdioma;

    // True when the one update of the taxpayer's bank data ran.
    virtual bool booMEM_BAS() = 0;
};

} // namespace gespre
