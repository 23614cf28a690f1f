// The gateway to one data base file: a client connects it, then runs action
// statements, reads SELECT results, code tables and stored queries and checks
// the design through it. Dtb is the open handle, shared with other libraries.
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "data/gesbas/tiposalmacen.h"
#include "platform/core/export.h"

namespace gesbas {

class clsSGBD;

class QV_EXPORT clsInterfazAlmacDAO36
{
public:
    clsInterfazAlmacDAO36();
    ~clsInterfazAlmacDAO36();
    clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36 &) = delete;
    clsInterfazAlmacDAO36 &operator=(const clsInterfazAlmacDAO36 &) = delete;

    // Empty until the first successful booConectar and again after CerrarBD.
    BaseDatos Dtb;

    // With (True, False) every failure but a duplicate key is shown; callers
    // then read booClaveDuplicada to tell an existing record.
    bool booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    bool booClaveDuplicada() const;
    // The engine's number and text of the last failed booEjecutarSQL (0 and
    // empty after one that ran), for a caller that runs its statements
    // without boxes inside a transaction and shows the box once it is over.
    qint32 lngUltimoError() const;
    QString strUltimoError() const;
    // The box booEjecutarSQL shows for a failed statement: the failure's
    // text, an empty line and the statement.
    static void MostrarErrorGrabacion(const QString &p_strError, const QString &p_strSQL);
    // Closes the current data base first; an exclusive open is silent.
    bool booConectar(const QString &p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
    // Reads a code table into a new list added to p_Listas under p_strNombre.
    bool booAgregarLista(const QString &p_strNombre, const QString &p_strCampoCodigo, bool p_booCodigoNumerico,
                         const QString &p_strCampoDesCas, const QString &p_strCampoDesEus,
                         const QString &p_strCampoOrden, const QString &p_strTabla, ListaListas &p_Listas,
                         bool p_booKeyOrden = false);
    // One row per record with every field, trimmed; keyed by field name when asked.
    bool booRecuperarDatosSQL(const QString &p_strSQL, ListaRegistros &p_Datos, bool p_booIndexar = false);
    bool booObtenerDatosQuery(const QString &p_strNombreQuery, const ParametrosQuery &p_colParametrosQuery,
                              ListaRegistros &p_colResultado);
    // SELECT DISTINCT over name lists; rows unkeyed, values in the order of p_Campos.
    bool booRecuperarDatos(const ListaNombres &p_Campos, const ListaNombres &p_Tablas, const ListaOpciones &p_Opciones,
                           const ListaNombres &p_CamposOrdenacion, ListaRegistros &p_Datos);
    void CerrarBD();
    // Consumes p_Diseno up to and including the first item that fails.
    bool booValidarDisenoBaseDatos(ListaDiseno &p_Diseno);
    // Rows keyed by upper-cased field name, texts as read; at most p_lngMaximo when above 0.
    bool booCargarColeccion(ListaRegistros &p_Col, const QString &p_strSQL, qint32 p_lngMaximo);

private:
    bool booCrearLista(const QString &p_strCampoCodigo, bool p_booCodigoNumerico, const QString &p_strCampoDesCas,
                       const QString &p_strCampoDesEus, const QString &p_strCampoOrden, const QString &p_strTabla,
                       bool p_booKeyOrden, ListaCodigos &p_Lista);
    // The condition text; nullopt when a value cannot be written safely.
    std::optional<QString> strConstruirWhere(const ListaOpciones &p_Opciones);

    std::unique_ptr<clsSGBD> objSGBD;
};

} // namespace gesbas
