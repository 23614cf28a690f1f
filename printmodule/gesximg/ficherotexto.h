// A text file the filing-file generator writes line by line: Windows-1252,
// a closed line ended by CR LF, an open one not. Each step traps its own
// failure under its own title; a line that could not be written marks the
// file as failed, so a file with a line missing is never taken for whole.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace gesximg {

class FicheroTexto
{
public:
    FicheroTexto() = default;
    ~FicheroTexto();
    FicheroTexto(const FicheroTexto &) = delete;
    FicheroTexto &operator=(const FicheroTexto &) = delete;

    // For appending, made when missing.
    bool AbrirFichero(const QString &p_strFichero);
    // A new file that no earlier one of its name can stand in for: made
    // exclusively, never through a link; a file or a link already at the
    // name fails, and is neither written nor removed (it may be another
    // live generation's).
    bool CrearFichero(const QString &p_strFichero);
    void EscribirLinea(const QString &p_strTexto, bool p_booCerrada = true);
    // Bytes as they are (a file appended to this one).
    bool EscribirBytes(const QByteArray &p_bytes);
    // False when a write failed or the last bytes could not be put on disk.
    bool CerrarFichero();

    bool booAbierto() const { return m_fichero.isOpen(); }
    bool booFallido() const { return m_booFallo; }

private:
    QFile m_fichero;
    bool m_booFallo = false;
};

// The tags of the file: "<E>", "<E A='a'>" and "</E>"; and a record line
// "<SUBREG ORDEN='n'>text</SUBREG>", always in that long form.
QString strEtiquetaApertura(const QString &p_strNombre, const QString &p_strAtributo = QString(),
                            const QString &p_strValor = QString());
QString strEtiquetaCierre(const QString &p_strNombre);
QString strLineaRegistro(qint32 p_lngOrden, const QString &p_strTexto);

} // namespace gesximg
