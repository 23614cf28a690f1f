// A container file: other files one after another, each behind a header of
// nine digits (the length of what follows them on the line, line end
// included), a blank, its size, name and description as a braced record,
// and CR LF. The index read from the file trusts nothing: a header is taken
// only as that shape with a size whose content ends inside the file, and
// the first other entry ends it, so no container makes a reader loop, seek
// back or read past its end. Stored names are bare file names or nothing is
// extracted; extraction writes beside each target and renames it in place,
// never through a link. Appends hold the container's lock, and one that
// fails or is killed leaves the entries before it whole. Private to the
// library; nothing in the system uses it.
#pragma once

#include <QList>
#include <QString>

namespace gesficdao {

class clsFicheroMultiple
{
public:
    const QString &strNombre() const { return m_strNombre; }
    bool booAgregarFichero(const QString &p_strFichero, const QString &p_strDescripcion);
    bool booAbrir(const QString &p_strFichero);
    bool booCrear(const QString &p_strFichero);
    void Cerrar();
    // Entry p_lngFichero (0: every entry) into the folder (empty: the
    // container's own), under p_strNuevoNombre when one entry is given one.
    bool booExtraerFichero(qint32 &p_lngFichero, QString &p_strNuevaRuta, QString &p_strNuevoNombre);
    QString strItemNombre(qint32 p_lngFichero) const;
    qint32 lngItemPosicion(qint32 p_lngFichero) const;
    qint32 lngItemTamano(qint32 p_lngFichero) const;
    QString strItemDescripcion(qint32 p_lngFichero) const;
    qint32 lngItemNumero() const { return qint32(m_colEntradas.size()); }

    // Whether a stored name is a bare file name: not empty, "." or "..", no
    // separator, drive letter or control character.
    static bool booNombreSimple(const QString &p_strNombre);

    // For the tests: called after each piece an append copies.
    static inline void (*alCopiarPieza)(qint64 p_lngCopiados) = nullptr;

private:
    struct Entrada
    {
        QString strNombre;
        QString strDescripcion;
        qint32 lngTamano = 0;
        qint32 lngPosicion = 0; // of the content's first byte, from 1
    };
    enum class Lectura { Completa, Incompleta, Erronea };

    bool booCargarIndice();
    // Reads the entries from that byte (0-based) on, appending them; the
    // end of the last whole entry goes to m_lngFin. Incompleta: the next
    // header is whole but its content runs past the end (an append that did
    // not finish).
    Lectura leerEntradas(qint64 p_lngDesde);

    QString m_strNombre;
    QList<Entrada> m_colEntradas;
    qint64 m_lngFin = 0;
    bool m_bIncompleta = false;
};

} // namespace gesficdao
