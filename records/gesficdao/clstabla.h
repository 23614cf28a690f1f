// A repeating group of a record format: R rows of the same fields in the
// same order, lying one after another where the group stands in the format
// (row r of a group at S of row length W starts at S + (r - 1) * W). It is
// opened by a definition row whose CONTADOR is "TAB" (TIPO_DATO the number
// of rows, LONGITUD the number of field rows that follow) and does no
// character work itself: each operation walks the rows and, in each row, the
// fields in definition order, and lets each field do its part.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

#include "common/registrobas.h"
#include "platform/core/variant.h"
#include "records/gesficdao/clscampo.h"

namespace gesficdao {

class clsInformeErrores;

class clsTabla
{
public:
    using ListaCampos = qv::KeyedCollection<std::shared_ptr<ClsCampo>>;

    // The number of field rows the group still expects.
    qint32 intCamposEsperados = 0;

    void setStrNombre(const QString &p_strNombre);
    const QString &strNombre() const { return m_strNombre; }
    qint32 lngCampos() const { return qint32(m_colCampos.count()); }
    qint32 lngFilas() const { return m_lngFilas; }
    qint16 intCampos() const { return qint16(m_colCampos.count()); }
    QString strTipoObjeto() const { return QStringLiteral("TABLA"); }
    // The row length W (the sum of its fields' real lengths) and the group's
    // length W * R; 0 when it would be beyond a record's length.
    qint32 lngLongitudFila() const;
    qint32 lngLongRealTabla() const;
    qint32 lngLongitudCampo(const QString &p_strCampo) const;
    // The named field of the last row (a read of every row in turn).
    QString strExtraerCampo(const QString &p_strRegistro, const QString &p_strCampo) const;
    // Name, rows and fields expected from the opening row; false after a
    // failure (a number beyond its range), shown titled "Asignar
    // Propiedades".
    bool AsignarPropiedades(const RegistroBAS &p_Datos);
    // A field of the group made from the row, while the group expects one;
    // false when the row was not taken (refused by the field, a name the
    // group has, or a group that is complete).
    bool AgregarCampo(const RegistroBAS &p_Datos, const QString &p_strFormato, const QString &p_strTablaBD,
                      bool p_booConClave = false);
    // Lays out the fields' starts in the first row from the running
    // position and moves it past the group's last row.
    bool booAgregar_LngIni_Campos(qint64 &p_lngInicial);
    bool booObtenerValorCampo(const QString &p_strRegistro, qv::Collection &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, qv::Collection &p_Datos) const;
    bool booCargar_Maestro(const QString &p_strRegistro, qv::Collection &p_Maestro, const QString &p_strMaestro) const;
    bool booLstbox_Maestro(qv::Collection &p_Datos, qv::Collection &p_colLst, QString &p_strObjeto) const;
    // The group's part of a record being built, row by row from the data's
    // item of the group's name; rows the data lacks take their defaults.
    QString strValorFichero(const qv::Collection &p_Datos, const QString &p_strMa) const;
    // The same appended to a record being built; the names of the group's
    // fields whose value did not fit are added to p_colNoAjustados.
    void anexarValorFichero(QString &p_strSalida, const qv::Collection &p_Datos,
                            QStringList *p_colNoAjustados = nullptr) const;
    bool booVerificarRegistro(QStringView p_strRegistro, qint32 p_intFila, qv::Collection &p_Errores,
                              clsInformeErrores *p_objInforme) const;
    void ObtenerInforme(qv::Collection &p_Datos, qint16 &p_intNumCampo) const;
    void ObtenerDatosTabla(qv::Collection &p_Datos, qint16 &p_intNumCampo, const QString &p_strFormato) const;
    QString strResumenTabla(const QString &p_strInicio, const QString &p_strSeparador) const;
    // The group's field of that name; a name not in the group fails (5).
    ClsCampo &Item(const QString &p_strCampo) const;

    const ListaCampos &campos() const { return m_colCampos; }

private:
    QString m_strNombre;
    qint32 m_lngFilas = 0;
    ListaCampos m_colCampos;
};

} // namespace gesficdao
