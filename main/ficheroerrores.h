// What the print module's error file says of a run: read line by line with
// the layouts of MI_FORMATO_LOG (blank lines skipped), each record's type
// and code taken by the first layout that identifies it. A run is judged
// only on a file the print module finished: one that is empty, cannot be
// read, or whose last record is not its closing entry ("101" ended well,
// "102" ended in failure) tells nothing, and the run counts as failed.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/export.h"

namespace gesficdao {
class clsProcesadorFicheros;
}

namespace tolve {

struct QV_EXPORT LecturaErrores
{
    enum class Estado {
        Cerrado,   // finished by the print module
        Ausente,   // missing, not a regular file, too large or unreadable
        Vacio,     // no record
        SinCierre, // its last record is not the closing entry
    };
    Estado estado = Estado::Ausente;
    // Some record is of type "GRV".
    bool booGrave = false;
    // The records read.
    qint32 lngRegistros = 0;

    bool booCerrado() const { return estado == Estado::Cerrado; }
};

// The most an error file may hold.
constexpr qint64 kMaximoFicheroErrores = 16 * 1024 * 1024;

// Reads the file's bytes (Windows-1252 text).
QV_EXPORT LecturaErrores LeerErrores(const QByteArray &p_Contenido,
                                     const gesficdao::clsProcesadorFicheros &p_Procesador);
// Reads the file: a regular file of at most kMaximoFicheroErrores bytes.
QV_EXPORT LecturaErrores LeerFicheroErrores(const QString &p_strFichero,
                                            const gesficdao::clsProcesadorFicheros &p_Procesador);

} // namespace tolve
