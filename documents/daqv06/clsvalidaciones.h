// The rules an attached document meets before a window stores it and before
// it is printed. Each rule checks one aspect of the document object; when
// it is broken it appends one finding to the caller's list, names the
// property to point at and gives False. The class keeps no state.
#pragma once

#include <QString>

#include "data/gesodao/objetomem.h"
#include "documents/daqv06/servicios.h"

namespace daqv06 {

class clsValidaciones
{
public:
    // The mandatory properties of the window (p_strForm trimmed, any case,
    // against their TAG; blank: all of them) have values; the first one
    // missing is the one finding, GRV 1.
    bool booCamposObligatorios(const QString &p_strObjeto, QString &p_strProp, const QString &p_strForm,
                               const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores);
    // The property p_strProp has a value if it is mandatory; GRV 1.
    bool booCampoObligatorio(const QString &p_strObjeto, const QString &p_strProp, const gesodao::ObjetoMEM &p_colDatos,
                             colErroresValidacion &p_colErrores);
    // The contributor's NIF (always) or the representative's (when given) is
    // a valid NIF or CIF; GRV 2.
    bool booNIF_Correcto(const QString &p_strObjeto, QString &p_strProp, const gesodao::ObjetoMEM &p_colDatos,
                         colErroresValidacion &p_colErrores, bool p_booContribuyente);
    // The appellant's bank account, unless every part is blank or zeros, is
    // valid; anything else (letters, signs) goes to the validator. GRV 3.
    bool booDatosBancarios_Correctos(const QString &p_strObjeto, QString &p_strProp,
                                     const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores);
    // Allegations or documentation are written; AVI 1.
    bool booAlegDocRellenas(const QString &p_strObjeto, QString &p_strProp, const gesodao::ObjetoMEM &p_colDatos,
                            colErroresValidacion &p_colErrores);
    // A representative, when there is one, has a NIF other than the
    // contributor's (GRV 6), a name, street, postcode, town and province
    // (GRV 1).
    bool booDatosRepresentanteCorrectos(const QString &p_strObjeto, QString &p_strProp,
                                        const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores);
    // Exactly one kind of appealed act is marked; GRV 4.
    bool booActoRecurrido(QString &p_strProp, const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores);
    // A chosen guarantee has an amount; GRV 5.
    bool booGarantia(QString &p_strProp, const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores);

private:
    void AnadirError(qint32 p_lngCodigo, const QString &p_strObjeto, const QString &p_strTipo,
                     colErroresValidacion &p_colErrores, const QString &p_strCampo1 = QString(),
                     const QString &p_strCampo2 = QString());
    bool booCampoRepresentanteVacio(const QString &p_strPropiedad, const QString &p_strObjeto,
                                    const gesodao::ObjetoMEM &p_colDatos, colErroresValidacion &p_colErrores);
    bool booExisteDatoRepresentante(const QString &p_strObjeto, const QString &p_strPrefijo,
                                    const gesodao::ObjetoMEM &p_colDatos);
};

// Whether the bank parts count as not given: each one blank or zeros.
bool booSinDatosBancarios(const QString &p_strEntidad, const QString &p_strSucursal, const QString &p_strDC,
                          const QString &p_strCuenta);

} // namespace daqv06
