// One custom record format: a name, descriptions, its number in its file and
// its fields in field order, keyed by name. From the fields it computes the
// record length and the index of its key fields (GenerarDatosCalculados,
// again after any change of the fields), recognises its records by their key
// fields, reads a record's values, validates values by name, describes its
// fields as grid rows, and saves and loads itself as one section followed by
// one per field (a save in one locked, atomic rewrite of the file). Every
// member traps its own failures, shows them and gives False.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/profile.h"
#include "platform/core/variant.h"
#include "records/gesficdao/clsfpcampo.h"

namespace gesficdao {

class QV_EXPORT clsFPFormato
{
public:
    using ListaCampos = qv::KeyedCollection<std::shared_ptr<clsFPCampo>>;

    QString strNombre;
    QString strDescripcionCAS;
    QString strDescripcionEUS;
    qint32 lngNumero = 0;

    ListaCampos &colCampos() { return m_colCampos; }
    const ListaCampos &colCampos() const { return m_colCampos; }
    void setColCampos(ListaCampos p_colCampos) { m_colCampos = std::move(p_colCampos); }
    QString strClaveFormatoINI() const;

    bool booGuardar(const QString &p_strFichero, qint32 p_lngNumero);
    // Writes the field's section only where the file's sections still hold
    // this format and that field by their names.
    bool booGuardarCampo(const QString &p_strFichero, const clsFPCampo &p_objCampo) const;
    bool booCargar(const QString &p_strFichero, qint32 p_lngNumero);
    void ObtenerValores(QStringView p_strRegistro, qv::Collection &p_colValores,
                        bool p_booRecuperarNoImportables = false, bool p_booRecuperarConNombre = false) const;
    bool booIdentificarRegistro(QStringView p_strRegistro) const;
    void GenerarDatosCalculados();
    bool booValidar(const qv::Collection &p_colDatos, qv::Collection &p_colErrores,
                    bool p_booValidarCamposNoImportables = false, bool p_booValidarCamposObligatorios = true) const;
    qint32 lnglongitud() const { return m_lngLongitud; }
    void ObtenerDatosFormato(qv::Collection &p_colDatos) const;

    // The keys of the format's section and of every field's, as number
    // p_lngNumero, in the order a save writes them.
    QList<qv::profile::KeyValue> colClaves(qint32 p_lngNumero) const;
    // A load in steps, so that the file reads the keys of all its formats,
    // then of all their fields, at once: the four keys of the format's
    // section with their defaults; the format given their values (a count of
    // fields above the file's sections fails), which gives its number of
    // fields; then the keys of those fields and the fields given their values.
    static QList<qv::profile::KeyValue> colLecturaCabecera(qint32 p_lngNumero);
    bool booAsignarCabecera(const QStringList &p_colValores, qint32 p_lngNumero, qsizetype p_lngSecciones,
                            qint32 &p_lngCampos);
    QList<qv::profile::KeyValue> colLecturaCampos(qint32 p_lngCampos) const;
    bool booAsignarCampos(const QStringList &p_colValores, qint32 p_lngCampos);

private:
    ListaCampos m_colCampos;
    std::vector<std::shared_ptr<clsFPCampo>> m_colCamposClave;
    qint32 m_lngLongitud = 0;
};

} // namespace gesficdao
