// The bank-data writer: the filing manager's payment-form dialogs set its
// fields and call booMEM_BAS (by member name, "boomem_bas") to store a
// taxpayer's bank data with the one update of connection
// "DATOS_BANCARIOS". The values are stored as they are; the dialog checks
// them first. An NIF that matches no taxpayer updates nothing and succeeds.
#pragma once

#include <QString>

#include "filing/gespre/presentacion.h"
#include "main/globales.h"
#include "platform/core/export.h"

namespace tolve {

// The six texts are the filing manager's (strNif, strCuenta, strDC,
// strEntidad, strSucursal, strIdioma).
class QV_EXPORT ClsObjGrabarDatosBanco : public gespre::ClsObjGrabarDatosBanco
{
public:
    explicit ClsObjGrabarDatosBanco(Globales &p_Globales) : g(p_Globales) {}

    // True when exactly one update was generated and it ran.
    bool booMEM_BAS() override;

private:
    Globales &g;
};

} // namespace tolve
