// The loaded messages of the print module (private to the library): each
// row of the message table under "K_" + type + "_" + code, both trimmed and
// upper-cased, so one code may stand under several types. A key met twice
// keeps its first row.
#pragma once

#include <QString>

#include "common/registrobas.h"
#include "platform/core/keyedcollection.h"

namespace gesmidao {

// "K_" + the type and the code, trimmed and upper-cased, joined by "_".
QString strClaveMensaje(const QString &p_strTipo, const QString &p_strCodigo);

class clsTablaMensajes
{
public:
    // The columns of the Spanish and the Basque texts.
    QString strCampoCas = QStringLiteral("DES_CAS");
    QString strCampoEus = QStringLiteral("DES_EUS");

    void Clear();
    // Removes the rows one by one.
    void Inicializar();
    bool booAgregarMensaje(const QString &p_strTipoMensaje, const QString &p_strCodigoMensaje,
                           const registrobas::RegistroBAS &p_Mensaje);
    // "C" the Spanish text, "E" the Basque one, any other language the empty
    // text; a message not loaded is told in a box and gives the empty text.
    QString strMensaje(const QString &p_strTipo, const QString &p_strCodigo, const QString &p_strIdioma) const;

private:
    qv::KeyedCollection<registrobas::RegistroBAS> colMensajesCargados;
};

} // namespace gesmidao
