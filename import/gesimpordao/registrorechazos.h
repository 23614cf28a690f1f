// The log of a run's rejected records, Importacion.Log: each run starts it
// empty and owner-only, never through a link at its name, and writes it
// through one descriptor, each record's lines whole or not at all, in the
// Windows ANSI code page with CR LF line ends. A record is logged as its
// number among the rejected ones, right-aligned in 7, two blanks and the
// record; a line of one blank; a line per reason (ten blanks, "* ", the
// reason, its line breaks as blanks); a line of one blank.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/core/appendfile.h"
#include "platform/core/export.h"

namespace gesimpordao {

class QV_EXPORT clsRegistroRechazos
{
public:
    explicit clsRegistroRechazos(QString p_strRuta) : m_strRuta(std::move(p_strRuta)) {}

    const QString &strRuta() const { return m_strRuta; }
    // Deletes the old log and makes a new empty one; one that cannot be
    // deleted is emptied through the descriptor the lines then go to.
    // False (and the run's log not whole) when neither could be done.
    bool booComenzar();
    void Escribir(qint64 p_lngNumero, const QString &p_strRegistro, const QStringList &p_colMotivos);
    // Whether every record given since booComenzar() is in the log.
    bool booEntero() const { return m_booEntero; }
    void Cerrar();

    // The lines of one logged record, ends included.
    static QByteArray bytesRegistro(qint64 p_lngNumero, const QString &p_strRegistro, const QStringList &p_colMotivos);

private:
    QString m_strRuta;
    std::unique_ptr<qv::appendfile::FileAppender> m_Fichero;
    bool m_booEntero = true;
};

} // namespace gesimpordao
