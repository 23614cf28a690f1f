// One loaded message group: both texts of each message, stored as read under
// "K_" + the number with at least six digits + "_C" or "_E". A number met
// twice is refused; a missing message is told in a box and gives "".
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace gesmen {

// The number with at least six digits, a minus before them when negative.
QString strNumeroSeisCifras(qint32 p_lngNumero);

class QV_EXPORT clsTablaMensajes
{
public:
    // The group code, upper-cased; empty while the table is empty.
    QString strNombre;

    void Inicializar();
    // Both adds are tried; true when both texts were stored.
    bool booAgregarMensaje(qint32 p_lngIndice, const QString &p_strMensaje_CAS, const QString &p_strMensaje_EUS);
    // "E" is Basque, anything else Spanish.
    QString strMensaje(qint32 p_lngIndice, const QString &p_strIdioma) const;

private:
    qv::KeyedCollection<QString> colMensajes;
};

} // namespace gesmen
