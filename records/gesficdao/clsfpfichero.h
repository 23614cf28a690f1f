// A file of custom record formats: fixed-length layouts kept in one INI file
// (section General, then one per format and one per field of it) instead of
// a definition table. It loads and saves the file (a save, whole or of one
// field, in one locked, atomic rewrite), replaces a field of a format,
// copies formats a table-driven processor loaded, recognises the format of a
// record and reads its values by name or by counter, validates them, builds
// a record from values by name, and describes a format as grid rows. Every
// member traps its own failures, shows them and gives False or "".
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"
#include "records/gesficdao/clsfpformato.h"

namespace gesficdao {

class clsProcesadorFicheros;

class QV_EXPORT clsFPFichero
{
public:
    using ListaFormatos = qv::KeyedCollection<std::shared_ptr<clsFPFormato>>;

    QString strDescripcionCAS;
    QString strDescripcionEUS;

    ListaFormatos &colFormatos() { return m_colFormatos; }
    const ListaFormatos &colFormatos() const { return m_colFormatos; }
    void setColFormatos(ListaFormatos p_colFormatos) { m_colFormatos = std::move(p_colFormatos); }
    const QString &strFichero() const { return m_strFichero; }

    bool booCargar(const QString &p_strFichero);
    bool booGuardarCampo(const QString &p_strFormato, const QString &p_strCampo);
    bool booModificarCampo(const QString &p_strFormato, const std::shared_ptr<clsFPCampo> &p_objCampo);
    bool booGuardar(const QString &p_strFichero);
    bool booFTO_MAC(QStringView p_strRegistro, qv::Collection &p_colValores, QString &p_strFormato, bool p_booValidar,
                    bool p_booRecuperarValoresNoImportables = false, qv::Collection *p_colErrores = nullptr);
    bool booRecuperarValoresRegistro(QStringView p_strRegistro, qv::Collection &p_colValores, QString &p_strFormato,
                                     bool p_booValidar, bool p_booRecuperarValoresNoImportables = false,
                                     qv::Collection *p_colErrores = nullptr, bool p_booPorContador = false);
    // Without a list, every format of the processor from the last to the
    // first; with one, its items in order, each a record type or a position.
    bool booImportarFormato(const clsProcesadorFicheros &p_ProcesadorFicheros,
                            const qv::Collection *p_colFormatos = nullptr);
    // A record of at most 2^31 - 1 characters; "" after a failure.
    QString strGenerarRegistro(const QString &p_strFormato, const qv::Collection &p_colValores) const;
    void GenerarDatosCalculados();
    void ObtenerDatosFormato(const QString &p_strFormato, qv::Collection &p_colDatos) const;

private:
    ListaFormatos m_colFormatos;
    QString m_strFichero;
};

} // namespace gesficdao
