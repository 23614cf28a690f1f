// The engine wrapper behind the store interface: it owns no data base, works
// on the handle it is given, traps and reports its own failures and returns a
// success flag. Its only state is the failure of the last action statement.
#pragma once

#include <QString>
#include <QVector>

#include "data/gesbas/tiposalmacen.h"

namespace gesbas {

class clsSGBD
{
public:
    qint32 lngUltimoError = 0;
    QString strUltimoError;

    // True when the last booEjecutarSQL failed on a duplicate key.
    bool booClaveDuplicada() const;

    // Runs p_strSELECT, or the SELECT DISTINCT built from the lists when it is
    // empty, into p_Datos; an empty p_Campos is filled from the record set.
    bool booRecuperarDatos_Extendida(const BaseDatos &p_Dtb, ListaNombres &p_Campos, const ListaNombres &p_Tablas,
                                     const QString &p_strWhere, const ListaNombres &p_CamposOrdenacion,
                                     ListaRegistros &p_Datos, const QString &p_strSELECT, bool p_booIndexar);
    bool booRecuperarDatos(const BaseDatos &p_Dtb, ListaNombres &p_Campos, const ListaNombres &p_Tablas,
                           const QString &p_strWhere, const ListaNombres &p_CamposOrdenacion, ListaRegistros &p_Datos,
                           const QString &p_strSELECT);

    // The SELECT DISTINCT statement; empty on failure.
    QString strConstruirSELECT(const ListaNombres &p_Campos, const ListaNombres &p_Tablas, const QString &p_strWhere,
                               const ListaNombres &p_CamposOrdenacion);

    // Reads the current record into p_Valores, one trimmed text per name.
    bool booObtenerValores_Extendida(const qv::store::RecordSet &p_Rs, const ListaNombres &p_Campos,
                                     RegistroBAS &p_Valores, bool p_booIndexar);
    bool booObtenerValores(const qv::store::RecordSet &p_Rs, const ListaNombres &p_Campos, RegistroBAS &p_Valores);

    bool booConsulta(const BaseDatos &p_Dtb, const QString &p_strSQL, qv::store::RecordSet &p_Rs);

    // Opens p_strFichero into p_Dtb; a failed open offers Retry/Cancel unless
    // silent, and leaves p_Dtb as it was.
    bool booAbrirBaseDatos(BaseDatos &p_Dtb, const QString &p_strFichero, bool p_booExclusivo, bool p_booSoloLectura,
                           bool p_booSilencioso);

    // Consumes the design list up to and including the first item that fails.
    bool booValidarDisenoBaseDatos(const BaseDatos &p_Dtb, ListaDiseno &p_Diseno);

    bool booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                        const BaseDatos &p_Dtb);

    bool booObtenerDatosQuery(const BaseDatos &p_Dtb, const QString &p_strNombreQuery,
                              const ParametrosQuery &p_colParametrosQuery, ListaRegistros &p_colResultado);

private:
    QString strListaCampos(const ListaNombres &p_Nombres);
    bool booComprobarTabla(const BaseDatos &p_Dtb, const DisenoTabla &p_Diseno);
    // The row reader with the record set's field positions resolved once per
    // query, not once per row. Rows start as copies of p_Modelo, the row of
    // empty texts that filaModelo makes once per query, so the rows of one
    // result share their keys, their items cut from p_Bloques when given;
    // without it (or when it does not fit) a row is built field by field.
    bool booLeerFila(const qv::store::RecordSet &p_Rs, const ListaNombres &p_Campos, const QVector<int> &p_Posiciones,
                     RegistroBAS &p_Valores, bool p_booIndexar, const RegistroBAS *p_Modelo = nullptr,
                     qv::ItemBlocks *p_Bloques = nullptr);
    RegistroBAS filaModelo(const ListaNombres &p_Campos, const QVector<int> &p_Posiciones, bool p_booIndexar);
};

} // namespace gesbas
