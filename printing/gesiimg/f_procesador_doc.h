// The page writer of file mode: what would go on the printer page goes into
// a page record instead (the page image and its data into the PAG record,
// every value into a CAM record), and each finished page is written into
// the print file of the document's temporary folder. Picture values are
// copied into that folder ("T" + seven digits + their extension) and the
// CAM records name the copies. Never shown: only its state matters.
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "platform/core/export.h"
#include "printing/gesiimg/ficheroimpresion.h"

namespace gesiimg {

class ClsProcesadorImpresion;

class QV_EXPORT F_PROCESADOR_DOC
{
public:
    F_PROCESADOR_DOC();
    ~F_PROCESADOR_DOC();
    F_PROCESADOR_DOC(const F_PROCESADOR_DOC &) = delete;
    F_PROCESADOR_DOC &operator=(const F_PROCESADOR_DOC &) = delete;

    // Fills the DOC record, creates the print file with its DOC line and
    // starts the first page. The output kind is not used.
    bool booIniciarDOC(const QString &p_strCarpeta, const QString &p_strTipoEjemplar, const QString &p_strReferencia,
                       qint32 p_lngModoSalida, ClsProcesadorImpresion &p_objPi);
    // Writes the current page if touched and starts a new one; nothing when
    // the current page is untouched (no empty page).
    void NuevaPagina();
    bool booCargarPreimpreso(const QString &p_strRutaPreimpreso, const QString &p_strNumHoja,
                             const QString &p_strDescripcion, const QString &p_strOrientacion,
                             const QString &p_strEspecial);
    bool booImprimirValor(qint32 p_lngX, qint32 p_lngY, const QString &p_strValor, const QString &p_strTipo,
                          bool p_booPrueba);
    bool booGuardarPagina();
    // Writes the current page if touched and closes (puts in place) the
    // print file.
    void FinDocumento();
    QString strFicheroDOC() const;
    // Deletes every file of the temporary folder and the folder.
    void Cerrar();

    // Whether a page or the file failed to be written, and the first reason.
    bool booFallido() const { return !m_strFallo.isEmpty(); }
    QString strFallo() const { return m_strFallo; }

private:
    QString strCrearImagenTemporal(const QString &p_strOrigen);
    void AnotarFallo(const QString &p_strFallo);

    QString m_strCarpeta;
    ClsProcesadorImpresion *m_objPi = nullptr;
    RegistroImpresion m_colRegistroDOC;
    std::optional<PaginaImpresion> m_colPagina;
    bool m_booPaginaTocada = false;
    qint32 m_lngPaginas = 0;
    std::unique_ptr<FicheroImpresion> m_fichero;
    qint32 m_lngImagenes = 0;
    QString m_strFallo;
};

} // namespace gesiimg
