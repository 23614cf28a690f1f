// The print module's numbered messages: the rows of its message table,
// loaded once, answered by code, type and language ("E" Basque, anything
// else Spanish), trimmed. The main program's catalogue has classes of the
// same names in another library, with another interface.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/store/database.h"
#include "services/gesmidao/clstablamensajes.h"

namespace gesmidao {

class QV_EXPORT clsGestorMensajes
{
public:
    // Replaces the loaded messages by the rows of the table; false when the
    // query failed or a type and code came twice (the first stays).
    bool booCargarMensajes(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla);
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo, const QString &p_strIdioma) const;

private:
    clsTablaMensajes objTablaMensajes;
};

} // namespace gesmidao
