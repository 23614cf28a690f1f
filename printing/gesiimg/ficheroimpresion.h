// The print file: one DOC line, then for every page its PAG line followed at
// once by its CAM lines (as many as the PAG line's NUM_CAMPOS says), lines
// ending CR LF in Windows-1252. It is written whole through the one file
// writer, so it appears under its name only when the document ends and a
// failure or a kill never leaves a torn one; every write failure is kept and
// reported by the close. Readers open a regular file only (no link, no FIFO)
// of at most kTamanoMaximoFichero bytes, and reach a page through its byte
// position, so loading every page of a long file reads it once.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "printing/gesiimg/registrosimpresion.h"

namespace qv::regularfile {
class Reader;
}
namespace qv::safewrite {
class FileWriter;
}

namespace gesiimg {

// The largest print file read (a document of thousands of pages is a few
// tens of megabytes).
inline constexpr qint64 kTamanoMaximoFichero = qint64(1) << 30;

// A print file open for writing, from its DOC line to close().
class QV_EXPORT FicheroImpresion
{
public:
    FicheroImpresion();
    ~FicheroImpresion();
    FicheroImpresion(const FicheroImpresion &) = delete;
    FicheroImpresion &operator=(const FicheroImpresion &) = delete;

    bool abrir(const QString &p_strRuta);
    // The line and CR LF; false once any write failed.
    bool escribirLinea(const QString &p_strLinea);
    // Puts the file in place; false when a write or the close failed (the
    // file is then not there).
    bool cerrar();
    bool booAbierto() const { return m_writer != nullptr; }
    bool booFallido() const { return m_fallido; }
    // The errno of the first failure.
    int error() const { return m_error; }
    QString strRuta() const { return m_strRuta; }

private:
    bool volcar();

    QString m_strRuta;
    std::unique_ptr<qv::safewrite::FileWriter> m_writer;
    QByteArray m_buffer;
    bool m_fallido = false;
    int m_error = 0;
};

// The lines of a print file with the byte position of each, read forwards
// from any position in blocks. Over a file (opened as told above) or over
// bytes in memory, read in blocks of the size given as a file would be.
class QV_EXPORT LectorFicheroImpresion
{
public:
    LectorFicheroImpresion();
    explicit LectorFicheroImpresion(QByteArray p_Bytes, qsizetype p_lngBloque = 64 * 1024);
    ~LectorFicheroImpresion();
    LectorFicheroImpresion(const LectorFicheroImpresion &) = delete;
    LectorFicheroImpresion &operator=(const LectorFicheroImpresion &) = delete;

    // False (error() gives the errno) for a file that cannot be read.
    bool abrir(const QString &p_strRuta);
    // The next line without its end (CR LF, CR or LF) and the position of
    // its first byte from 0; false at the end or on a read failure.
    bool leerLinea(QByteArray &p_Linea, qint64 &p_lngInicio);
    // False for a position outside the file.
    bool situar(qint64 p_lngPosicion);
    qint64 lngPosicion() const { return m_lngBase + m_lngLeido; }
    bool booFallido() const { return m_fallido; }
    int error() const { return m_error; }

private:
    bool rellenar();
    qint64 leerBloque(char *p_Destino, qint64 p_lngMaximo);
    bool irA(qint64 p_lngPosicion);

    std::unique_ptr<qv::regularfile::Reader> m_reader;
    QByteArray m_fuente; // the text in memory, without a file
    qint64 m_lngFuente = 0;
    qsizetype m_lngBloque = 64 * 1024;
    QByteArray m_bytes;   // read and not yet passed
    qint64 m_lngBase = 0; // file position of m_bytes[0]
    qsizetype m_lngLeido = 0;
    qint64 m_lngTamano = 0;
    bool m_fallido = false;
    int m_error = 0;
};

// With no line collection, writes the record's line to the file; with one,
// adds the line (without its end) to the collection and leaves the file.
QV_EXPORT bool booGenerarRegistro(FicheroImpresion *p_Fichero, const QString &p_strTipo,
                                  const RegistroImpresion &p_Registro, ListaNombres *p_colLineas = nullptr);

// Creates (or replaces, at the close) the print file and writes its DOC
// line; the open file is handed back.
QV_EXPORT bool booIniciarFicheroDOC(std::unique_ptr<FicheroImpresion> &p_Fichero, const QString &p_strRuta,
                                    const RegistroImpresion &p_RegistroDOC);
// Sets NUM_CAMPOS, then writes the PAG line and every CAM line.
QV_EXPORT bool booAgregarPagina(FicheroImpresion &p_Fichero, PaginaImpresion &p_Pagina);

// The PAG records of the printable pages, each with "SEEK", the 1-based
// byte position of its line; the file's (last) DOC record, or none.
QV_EXPORT std::shared_ptr<ListaRegistrosImpresion>
colCargarIndicePaginas(const QString &p_strRuta, std::shared_ptr<RegistroImpresion> &p_RegistroDOC);
QV_EXPORT std::shared_ptr<ListaRegistrosImpresion>
colCargarIndicePaginas(LectorFicheroImpresion &p_Lector, std::shared_ptr<RegistroImpresion> &p_RegistroDOC);
QV_EXPORT std::shared_ptr<PaginaImpresion> colCargarPagina_PorIndice(const QString &p_strRuta,
                                                                     const RegistroImpresion &p_Entrada);
QV_EXPORT std::shared_ptr<PaginaImpresion> colCargarPagina_PorIndice(LectorFicheroImpresion &p_Lector,
                                                                     const RegistroImpresion &p_Entrada);
// The page whose PAG line is at the reader's position; the reader is left at
// the next PAG line or at the end.
QV_EXPORT std::shared_ptr<PaginaImpresion> colCargarPagina(LectorFicheroImpresion &p_Lector);

// Appends every record line of the first file but its DOC lines to the
// second, in one write (all of them or none). A file appended to itself is
// refused.
QV_EXPORT bool booAgregarFicImpresion(const QString &p_strFicheroAgregar, const QString &p_strFicheroDOC);

} // namespace gesiimg
