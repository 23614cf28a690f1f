// The correction report of one record: the record as verified, a copy in
// which every correctable finding (codes 2 and 3) is replaced by the field's
// default in file form, put in place as it stands, and the notes in the
// order the fields added them. It lives for one verification.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/variant.h"
#include "records/gesficdao/clsinformenota.h"

namespace gesficdao {

class ClsCampo;

class clsInformeErrores
{
public:
    using ListaNotas = qv::KeyedCollection<std::shared_ptr<clsInformeNota>>;

    QString strFormato;
    QString strRegistro;
    QString strRegistroCorregido;
    ListaNotas colNotas;

    // Starts over with the record; the format's name is not kept.
    void Inicializar(const QString &p_strFormato, const QString &p_strRegistro);
    // A note of the field's finding in that row; any code but 1 corrects the
    // field in the copy (a copy that ends before the field is first padded
    // with blanks to its start).
    void AgregarNota(const ClsCampo &p_objCampo, qint32 p_lngFila, const QString &p_strValor, qint32 p_lngError,
                     const QString &p_strDesCas, const QString &p_strDesEus);
    qint32 lngCorregidos() const;
    // Appends one warning ("ERROR_DESCRIPCION", "CAMPO_DESCRIPCION",
    // "CAMPO_VALOR") per corrected note of a field with a counter.
    void InformeModificaciones(qv::Collection &p_colAvisos) const;
};

} // namespace gesficdao
