// The findings of one validation run. Every finding is checked against the
// catalogue when it is added; the first error (or warning) is chosen by the
// catalogue's orders of object, field and error, among the records of that
// gravity only, so a caller that takes and removes the first error until
// there is none always ends. The list keeps its catalogue alive.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "data/geserr/clsregerror.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"

namespace geserr {

class clsGestorErrores;

// Records without keys, in the order they were added.
using ListaRegErrores = qv::KeyedCollection<std::shared_ptr<clsRegError>>;

class QV_EXPORT clsListaErrores
{
public:
    // Starts with a fresh, empty catalogue of its own, so that until a loaded
    // one is assigned every finding is refused.
    clsListaErrores();
    ~clsListaErrores();

    ListaRegErrores colErrores;
    qv::KeyedCollection<qv::Variant> colIdentificadores;
    std::shared_ptr<clsGestorErrores> objGestorErrores;

    // Blank additional field, value, additional value and complementary text
    // mean none; "$GENERAL" and "$AVISO" skip the field check.
    bool booAgregarError(qint32 p_lngCodigo, const QString &p_strObjeto, qint32 p_lngObjetoNdx,
                         const QString &p_strCampo, const QString &p_strCampoAdicional, qint32 p_lngNdxCampo,
                         qint32 p_lngNdxCampoAdicional, const QString &p_strValorCampo,
                         const QString &p_strValorCampoAdicional, const QString &p_strTextoComplementario);

    // The record itself, not a copy; nothing when the list holds no record of
    // gravity "GRAVE" (after a box) or "AVISO" (silently).
    std::shared_ptr<clsRegError> objPrimerError();
    std::shared_ptr<clsRegError> objPrimerAviso();
    // Every record of the gravity, in the order in which objPrimero would
    // give them one after the other, each taken out of the list before the
    // next; none after a failure (its box). Silent when there is none.
    std::vector<std::shared_ptr<clsRegError>> colEnOrden(const QString &p_strGravedad);
    // The same order as positions in colErrores (from 1), so a caller that
    // takes them all out marks positions instead of looking records up.
    std::vector<qsizetype> colPosicionesEnOrden(const QString &p_strGravedad);

private:
    std::shared_ptr<clsRegError> objPrimero(const QString &p_strGravedad);
    std::shared_ptr<clsRegError> objCrearRegError(qint32 p_lngCodigo, const QString &p_strObjeto, qint32 p_lngObjetoNdx,
                                                  const QString &p_strCampo, const QString &p_strCampoAdicional,
                                                  qint32 p_lngNdxCampo, qint32 p_lngNdxCampoAdicional,
                                                  const QString &p_strValorCampo,
                                                  const QString &p_strValorCampoAdicional,
                                                  const QString &p_strTextoComplementario);
    std::shared_ptr<clsCampoRegError> objCrearCampoRegError(const QString &p_strCampo, qint32 p_lngNdx,
                                                            const QString &p_strValor);
};

} // namespace geserr
