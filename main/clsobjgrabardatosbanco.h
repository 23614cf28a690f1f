// The bank-data writer: the filing manager's payment-form dialogs set its
// fields and call booMEM_BAS (by member name, "boomem_bas") to store a
// taxpayer's bank data with the one update of connection
// "DATOS_BANCARIOS". The values are stored as they are; the dialog checks
// them first. An NIF that matches no taxpayer updates nothing and succeeds.
#pragma once

#include <QString>

#include "main/globales.h"
#include "platform/core/export.h"

namespace tolve {

class QV_EXPORT ClsObjGrabarDatosBanco
{
public:
    explicit ClsObjGrabarDatosBanco(Globales &p_Globales) : g(p_Globales) {}

    QString strNif;
    QString strCuenta;
    QString strDC;
    QString strEntidad;
    QString strSucursal;
    // Set by the dialog; not used by the writer.
    QString strIdioma;

    // True when exactly one update was generated and it ran.
    bool booMEM_BAS();

private:
    Globales &g;
};

} // namespace tolve
