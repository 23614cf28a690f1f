// The change of a NIF from an old value to a new one in the tables that
// carry it as a key, on a connection the caller opened. It knows nothing of
// taxpayers: the caller registers the (table, NIF field) pairs and names the
// persons table, whose row under the old NIF is copied to the new one where
// the data base's relationships need it. The clean-up of an orphaned person
// under the new NIF, that copy and the key update run in one transaction,
// so a failure leaves the data as it was; the question about a new NIF that
// already belongs to somebody is asked before it, since a box left open
// inside would hold the other users at the write lock.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"

namespace gesbas {
class clsInterfazAlmacDAO36;
class GrabacionConjunta;
} // namespace gesbas

namespace tolve {

using gesbas::GrabacionConjunta;

class QV_EXPORT clsModNifPublica
{
public:
    QString strMSG_NifCoincidente;
    QString strMSG_DeseaContinuar;
    QString strTablaPersonas;
    // In capitals: compared with the field names trimmed and upper-cased.
    QString strCampoNifPersonas;
    QString strCampoNombrePersonas;

    // True when the NIF was changed. p_strMensaje is what the caller is to
    // show on failure: p_strMensajeDup for a broken unique key, the engine's
    // text for any other failure, empty when the user stopped the change or
    // the failure was shown already. p_strCampo (blank for none) and
    // p_varValor narrow the rows changed.
    bool booModificacionNif(const QString &p_strTabla, const QString &p_strCampoNif, const QString &p_strMensajeDup,
                            const QString &p_strNifAnterior, const QString &p_strNifNuevo,
                            gesbas::clsInterfazAlmacDAO36 &p_Dtb, QString &p_strMensaje, const QString &p_strCampo,
                            const qv::Variant &p_varValor, bool &p_booExistente);
    // Copies the person row of p_strNif to a new row under p_strNifNuevo, on
    // its own; False without a box when there is no such row.
    bool booDuplicarRegistro(gesbas::clsInterfazAlmacDAO36 &p_Dtb, const QString &p_strNif,
                             const QString &p_strNifNuevo);
    bool booAgregarTabla(const QString &p_strTabla, const QString &p_strCampoNif);

    qsizetype lngTablas() const { return m_colTablas.count(); }

private:
    struct Copia
    {
        bool booHecha = false;
        bool booSinFila = false;
    };
    // The new NIF in a registered table, by the walk in registration order.
    bool booExisteNif(GrabacionConjunta *p_Grabacion, gesbas::clsInterfazAlmacDAO36 &p_Dtb,
                      const QString &p_strNifNuevo, bool &p_booExiste);
    // The copy inside the change's transaction, without a box.
    bool booCopiarPersona(GrabacionConjunta &p_Grabacion, const QString &p_strNif, const QString &p_strNifNuevo,
                          Copia &p_Copia);
    QString strSQLPersonaPorNif(const QString &p_strCampos) const;

    // "TABLA" and "CAMPO" of each registered pair, in registration order.
    qv::KeyedCollection<qv::KeyedCollection<QString>> m_colTablas;
};

} // namespace tolve
