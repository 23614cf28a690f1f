// One field of a record format: made once from its definition row, laid out
// once, then only read. It knows its place and real length in a record (its
// declared length plus the marks its type puts around the digits), turns a
// value into its file form, finds its value in every data shape, cuts its
// content out of a record, verifies it and describes itself. Positions are
// 1-based; a field of a repeating group knows its start in the group's first
// row and the row length, and callers pass 0 as the row of any other field.
// Every member traps its own failures, shows them and gives False, 0 or "".
#pragma once

#include <QString>
#include <QStringView>

#include "common/registrobas.h"
#include "platform/core/variant.h"
#include "records/gesficdao/tiposcampo.h"

namespace gesficdao {

using registrobas::RegistroBAS;

class clsInformeErrores;

// Where a field finds its value when a record is built: its default, the
// MAC key of its counter, its object and property of MAO data, its name in
// a row of a repeating group, or a position of COL data.
enum class FormaDatos { Defecto, Contador, ObjetoPropiedad, Fila, Posicion };

class ClsCampo
{
public:
    ClsCampo();

    // Keeps the running position as the field's start (in a group, its start
    // in the first row, with the group's row length, which may not be 0) and
    // advances it by the real length.
    bool booAgregar_LngIni_Campos(bool p_booEnTabla, qint64 &p_lngInicial, qint32 p_lngLongitudFila);
    // The start (and the first position after the field) in that row; for a
    // field of a group a row below 1 is refused with its box and gives 0.
    qint64 lngPosicionInicial(qint32 p_lngFila) const;
    qint64 lngPosicionFinal(qint32 p_lngFila) const;
    bool booObligatorio() const { return m_booObligatorio; }
    bool booDefineTipo() const { return m_booDefineTipo; }
    void PropiedadesGrid(qv::Collection &p_Lista) const;
    // Empties the collection and lists the fourteen type codes in order.
    void ObtenerListaTipos(qv::Collection &p_Col) const;
    QString strTipoObjeto() const { return QStringLiteral("CAMPO"); }
    const QString &strNombreCampo() const { return m_strNombre; }
    const QString &strTipoCampo() const { return m_strTipo; }
    const QString &strTipoVisor() const { return m_strVisor; }
    qint16 intLongCampo() const { return m_intLongitud; }
    qint32 lngLongRealCampo() const { return m_lngLongitudReal; }
    const QString &strCampoCiego() const { return m_strCiego; }
    const QString &strCampoDescripcion() const { return m_strDescripcion; }
    const QString &strObjeto() const { return m_strObjeto; }
    const QString &strPropiedad() const { return m_strPropiedad; }
    qint32 lngContador() const { return m_lngContador; }
    // The 99-character summary of the field.
    QString strResumenPropiedades() const;
    // Lists the field's value of the MAO data (property by property, each
    // taken off the front of its object's values) under a heading of its
    // object when the object changes.
    bool booLstbox_Maestro(qv::Collection &p_Datos, qv::Collection &p_Lista, QString &p_strObjeto) const;
    // Files the field's content of that row into a master in shape "MAO",
    // "MAP" or "MAC".
    bool booCargar_Maestro(const QString &p_strRegistro, qint32 p_lngFila, qv::Collection &p_Maestro,
                           const QString &p_strMaestro) const;

    // The file form of the field's value found in each data shape: its
    // default when the data has none, after the boxes that say so.
    QString strValorFichero_PorObjetoyPropiedad(const qv::Collection &p_Datos) const;
    QString strValorFichero_PorContador(const qv::Collection &p_Datos) const;
    QString strValorFichero_Col(const qv::Collection &p_Datos, qint32 p_intPosicion) const;
    QString strValorFichero_ValDefect() const;
    QString strValorFichero_PorNombre(const qv::Collection &p_Datos) const;

    // Reads the definition row; the two names serve its messages. False after
    // a failure (a value beyond its range), shown titled "Asignar
    // Propiedades"; a missing column alone is shown and counts as empty.
    bool booAsignarPropiedades(const RegistroBAS &p_Datos, const QString &p_strFormato, const QString &p_strTablaBD);
    // Twelve values describing the field, for the import wizard's grid.
    void ObtenerDatosCampo(qint16 p_intNumCampo, qint32 p_lngFila, qv::Collection &p_Datos) const;
    // The field's line of a layout report.
    void ObtenerInforme(qint32 p_lngFila, qv::Collection &p_Datos, qint16 p_intNumCampo) const;
    // Adds the content by position, or a pair "CAMPO"/"VALOR"; an obligatory
    // field without content adds nothing and gives False.
    bool booLlenarColeccion(const QString &p_strRegistro, qint32 p_lngFila, qv::Collection &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, qint32 p_lngFila, qv::Collection &p_Datos) const;
    // Checks the content of that row (obligation, marks, digits); each finding
    // adds a text to p_Errores and, with a report, a note.
    bool booVerificarRegistro(QStringView p_strRegistro, qint32 p_lngFila, qv::Collection &p_Errores,
                              clsInformeErrores *p_objInforme) const;
    // The raw content of that row, marks included; what the record holds of
    // it when it ends inside the field.
    QString strExtraerValor(QStringView p_strRegistro, qint32 p_lngFila) const;
    // The record with the value's file form in place of the field's span; a
    // record that ends before the field gets it appended where it ends.
    bool BooAsignarValor(QString &p_strRegistro, const qv::Variant &p_Valor, qint32 p_lngFila) const;
    // The viewer attributes, each keyed by itself.
    void ObtenerAtributosTipoVisor(qv::Collection &p_Atributos) const;
    bool booImportable() const;

    // What the format and the report use inside the library.

    // Appends the file form of a value (the mark before, the fitted value,
    // the mark after) to a record being built. False when the value did not
    // fit and the field's default form took its place, after its box.
    bool anexarValorFichero(QString &p_strSalida, QStringView p_strValor) const;
    // Appends the file form of the value the data holds for the field, found
    // as the shape says (p_intPosicion for COL data); false as above.
    bool anexarDesdeDatos(QString &p_strSalida, const qv::Collection &p_Datos, FormaDatos p_Forma,
                          qint32 p_intPosicion) const;
    // anexarDesdeDatos for a value the caller found itself (null: none, the
    // field's default), with nothing shown: false, the record as it was,
    // where that would show a box (an obligatory field empty, a value that
    // does not fit, an unknown type, a failure).
    bool anexarValorDado(QString &p_strSalida, const QString *p_strValor) const;
    // The raw content of that row as a view of the record, without a copy.
    QStringView vistaValor(QStringView p_strRegistro, qint32 p_lngFila) const;
    // Puts a text already in file form in the field's span of that row,
    // padding a record that ends before the field with blanks to its start.
    void colocarTexto(QString &p_strRegistro, const QString &p_strTexto, qint32 p_lngFila) const;
    // The start of row 1 (or of the field outside groups), no box.
    qint64 inicio() const { return m_lngInicio; }
    // The type's entry; null (after the unknown type's box) for a code
    // outside the table.
    const TipoCampo *tipoCampo() const;
    // Whether the value fits the field as its file form; silent.
    bool booCabe(QStringView p_strValor) const;

private:
    // The default value: the kind's neutral one when none is stored.
    QString strValorDefecto() const;
    const ClaseFormateo &clase() const;
    // The value fitted by the kind into p_strSalida; false, with its default
    // form there, when it does not fit.
    bool formatear(const ClaseFormateo &p_Clase, QStringView p_strValor, QString &p_strSalida) const;
    // The value's file form, between its type's marks, after p_strSalida;
    // false where it does not fit. Shows nothing; a failure is thrown.
    bool anexarForma(QString &p_strSalida, QStringView p_strValor) const;
    QString valorFichero(const qv::Collection &p_Datos, FormaDatos p_Forma, qint32 p_intPosicion) const;
    QString strFormatearValor(QStringView p_strValor) const;
    bool booCumpleObligatorio(QStringView p_strValor) const { return !m_booObligatorio || !p_strValor.isEmpty(); }
    void MostrarObligatorio(const QString &p_strTitulo) const;
    QString strLineaInforme(qint32 p_lngFila, qint16 p_intNumCampo) const;

    QString m_strNombre;
    QString m_strTipo = QStringLiteral(" ");
    QString m_strVisor;
    qint16 m_intLongitud = 0;
    QString m_strCiego;
    QString m_strDescripcion;
    QString m_strObjeto;
    QString m_strPropiedad;
    qint32 m_lngContador = 0;
    bool m_booDefineTipo = false;
    bool m_booObligatorio = false;
    qint32 m_lngLongitudFila = 0;
    qint64 m_lngInicio = 0;
    bool m_booEnTabla = false;

    // Kept from the definition: the entry of the type (null outside the
    // table), the real length and the MAC key.
    const TipoCampo *m_Tipo = nullptr;
    qint32 m_lngLongitudReal = 0;
    QString m_strClaveContador;
    // Where the MAC key stood in the last data looked at: the values of one
    // list of records are alike, so the next look-up tries there first.
    mutable qsizetype m_lngPosicionClave = 0;
};

} // namespace gesficdao
