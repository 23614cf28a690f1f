// The lines of a data file, read in parts: a line ends at CR LF, LF or a
// lone CR, and a last line without an end is a line too. A line longer than
// the limit is read on to its end in bounded memory and handed over cut to
// the limit, marked as such. Byte counts are 64-bit: the file may hold more
// than 2 GiB.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/core/export.h"

namespace gesimpordao {

class QV_EXPORT clsLectorLineas
{
public:
    static constexpr qsizetype kLimiteLinea = 1024 * 1024;

    // A regular file only (a FIFO or device is refused at once).
    bool booAbrir(const QString &p_strRuta);
    void Cerrar() { m_fichero.close(); }
    // The size when it was opened.
    qint64 lngTamano() const { return m_lngTamano; }
    // The bytes taken so far, line ends included.
    qint64 lngLeidos() const { return m_lngLeidos; }
    // The next line without its end; false at the end of the file or on a
    // read failure (booFallo()).
    bool booSiguiente(QByteArray &p_Linea, bool &p_booCortada);
    bool booFallo() const { return m_booFallo; }

private:
    bool booRellenar();

    QFile m_fichero;
    QByteArray m_bufer;
    qsizetype m_lngPos = 0;
    qint64 m_lngTamano = 0;
    qint64 m_lngLeidos = 0;
    bool m_booFin = false;
    bool m_booFallo = false;
    // A CR ended the last line: an LF right after it belongs to it.
    bool m_booTrasCR = false;
};

} // namespace gesimpordao
