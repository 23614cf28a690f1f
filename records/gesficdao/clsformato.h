// One record format: a record type with its elements in record order, plain
// fields and repeating groups, lying one after another from position 1. It
// is filled from the type's definition rows, laid out once every format of
// the table is loaded, and then decides whether a record is of its type
// (every identifying field of the format, groups aside, holds its VAL_DEF,
// blanks and letter case aside), builds records from the data shapes,
// splits, reads, changes and verifies them, and describes itself. Elements
// are keyed by name, upper-cased; a name asked for is not trimmed.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

#include "common/registrobas.h"
#include "platform/core/variant.h"
#include "records/gesficdao/clscampo.h"
#include "records/gesficdao/clstabla.h"

namespace gesficdao {

class clsInformeErrores;

// An element of a format: a field or a repeating group.
struct ElementoFormato
{
    std::shared_ptr<ClsCampo> campo;
    std::shared_ptr<clsTabla> tabla;

    QString strTipoObjeto() const { return campo ? campo->strTipoObjeto() : QStringLiteral("TABLA"); }
};

class ClsFormato
{
public:
    using ListaElementos = qv::KeyedCollection<ElementoFormato>;

    void setStrNombre(const QString &p_strNombre);
    // The field's text as the record holds it, not trimmed; p_strTabla
    // empty for a field of the format, else the group and its row from 1.
    QString strExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                            qint16 p_intNumFila) const;
    bool BooAsignarValor(QString &p_strRegistro, const qv::Variant &p_Valor, const QString &p_strNombre,
                         const QString &p_strTabla, qint16 p_intNumFila) const;
    bool booTieneTabla() const;
    // Adds to the list, keyed by the format's name, its name and "TAB" (or
    // "" without a group); a format without elements adds nothing.
    bool booExiste_Si_No_Tabla(qv::Collection &p_Lista) const;
    const QString &strNombre() const { return m_strNombre; }
    // The length of a record of this type.
    qint32 lnglongitud() const;
    qint32 lngLongitudCampo(const QString &p_strTabla, const QString &p_strCampo) const;
    qint32 lngContadorCampo(const QString &p_strCampo) const;
    qint32 lngNumFilasTabla(const QString &p_strTabla) const;
    void ObtenerResumen(qv::Collection &p_Lista) const;
    bool booGridCampos(qv::Collection &p_Lista) const;
    bool booLstbox_Maestro_For(qv::Collection &p_Maestro, qv::Collection &p_Lista) const;
    // Splitting: into a master of shape "MAO" (groups too), "MAC" or "MAP",
    // stopping at the first element that fails; into texts by position (the
    // list emptied first); into name and value pairs (appended).
    bool booCargar_Maestro(const QString &p_strRegistro, qv::Collection &p_Maestro, const QString &p_strMaestro) const;
    bool booObtenerValorCampoTabla(const QString &p_strRegistro, qv::Collection &p_Lista) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, qv::Collection &p_Lista) const;
    // A record from data of shape "MAC", "COL", "VAC" or "MAO"; its length is
    // not checked here. The names of the fields whose value did not fit
    // (each given its default form) are added to p_colNoAjustados.
    QString strConstruirRegistro(const qv::Collection &p_Datos, const QString &p_strForma,
                                 QStringList *p_colNoAjustados = nullptr) const;
    // What strConstruirRegistro makes of data of shape "MAC", with the
    // processor's length check, for a caller that finds each value itself:
    // p_Valor(element from 0, row from 1 (0 outside groups), field of the
    // group from 0) gives the value, null for none (the field's default).
    // A field without a counter takes its default unasked. False, with
    // nothing shown, where that build would show a box or refuse the record.
    bool booConstruirRegistroDado(QString &p_strRegistro,
                                  const std::function<const QString *(qsizetype, qint32, qsizetype)> &p_Valor) const;
    bool booAgregar_LngIni_Campos();
    // The named group takes a field made from the row; p_intCampos is then
    // what it still expects. False when the row was not taken.
    bool AgregarCampoTabla(const QString &p_strTabla, const RegistroBAS &p_Datos, const QString &p_strFormato,
                           const QString &p_strTablaBD, qint32 &p_intCampos);
    bool booBorrarCampo(const QString &p_strNombre);
    void AgregarCampoVacio(const QString &p_strAntes);
    bool booAgregarCampo(const RegistroBAS &p_Datos, const QString &p_strFormato, const QString &p_strTablaBD,
                         const QString &p_strAntes = QString());
    // Appends the group under its name; a group named "" is ignored. False
    // when it was not added.
    bool AgregarTabla(const std::shared_ptr<clsTabla> &p_objTabla);
    void ObtenerInforme(qv::Collection &p_Lista) const;
    void ObtenerDatosFormato(qv::Collection &p_Lista) const;
    bool booVerificarRegistro(QStringView p_strRegistro, qv::Collection &p_Errores,
                              clsInformeErrores *p_objInforme) const;
    void EliminarErroresTipo(const QString &p_strRegistro, const qv::Collection &p_colCambios) const;
    bool booIdentificarRegistro(QStringView p_strRegistro) const;
    bool booFicheroFormato(const QString &p_strSeparador, qv::Collection &p_Lista) const;
    const ListaElementos &colCampos() const { return m_colCampos; }

private:
    // The field that a name and a group name give, after the box that says
    // so when there is none.
    const ClsCampo *buscarCampo(const QString &p_strNombre, const QString &p_strTabla) const;
    void AgregarCabecera(qv::Collection &p_Lista) const;
    // The identifying fields in record order, kept until the elements change.
    const std::vector<const ClsCampo *> &identificadores() const;
    void cambiado() { m_booIdentificadores = false; }

    QString m_strNombre;
    ListaElementos m_colCampos;
    qint16 m_intCamposVacios = 0;
    mutable std::vector<const ClsCampo *> m_colIdentificadores;
    mutable bool m_booIdentificadores = false;
};

} // namespace gesficdao
