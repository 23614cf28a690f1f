// The business class of a taxpayer, the object "DECLARANTE", whose values
// live in two tables of the user data base: the person part (connection
// "DATOS_PERSONA") and the taxpayer part ("DATOS_DECLARANTE"). It makes an
// empty taxpayer, loads one by NIF, stores and deletes one (the two
// statements in one transaction, so a failure leaves nothing half written,
// and a taxpayer goes with its returns), and checks one against the rules.
// It keeps no state and never writes the statements of its tables itself.
#pragma once

#include <QString>

#include "common/registrobas.h"
#include "data/gesodao/objetomem.h"
#include "main/globales.h"
#include "platform/core/export.h"

namespace tolve {

class QV_EXPORT clsDeclarante
{
public:
    explicit clsDeclarante(Globales &p_Globales) : g(p_Globales) {}

    // p_Datos is the taxpayer object: emptied and filled with the defaults.
    bool booNUEVO(gesodao::ObjetoMEM &p_Datos);
    // A new taxpayer object, then the stored taxpayer of that NIF (trimmed,
    // in capitals) into it; an empty NIF reads nothing and succeeds.
    bool booBAS_MEM(gesodao::ObjetoMEM &p_Datos, const QString &p_strNif);
    // p_Datos is an object set without "DECLARANTE": the taxpayer is read
    // through the connections given, from the store given (the user data
    // base's when null), and its province code completed.
    bool booIMPORTACION_BAS_MEM(gesodao::colObjetosMEM &p_Datos, const QString &p_strNif,
                                const registrobas::ListaNombres &p_colConexion,
                                gesbas::clsInterfazAlmacDAO36 *p_Interfaz, const QString &p_strIdioma);
    // Inserts (p_booAlta) or updates the taxpayer of the set. A NIF that
    // exists already is told with message CLS 3; p_booImportacion silences
    // every box and the duplicate test. An update that finds no row fails.
    bool booMEM_BAS(gesodao::colObjetosMEM &p_Datos, bool p_booAlta, const QString &p_strIdioma, bool p_booImportacion);
    // Deletes the taxpayer, its person part and its returns together, then
    // its import mark.
    bool booELIMINAR(gesodao::ObjetoMEM &p_Datos, const QString &p_strIdioma);
    bool booVALIDAR(gesodao::colObjetosMEM &p_Datos, QString &p_strProp, const QString &p_strIdioma);
    // The province's code from its name in the language, or 0.
    bool booIMPORTACION_CompletarDatos(gesodao::colObjetosMEM &p_Datos, const QString &p_strIdioma);

private:
    Globales &g;
};

} // namespace tolve
