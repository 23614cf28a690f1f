// The print module's error file: the entries of a run (findings, serious
// faults) as fixed-format records of type "ERROR" of the layout table the
// client names, one record a line in Windows-1252 ended by CR LF, a long
// description spread over further records with code "000" and type "-----".
// The file is opened once, made when missing and refused unless it is a
// regular file reached without a link; entries are only ever appended, each
// in one write, so the main program finds whole entries after any failure.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "platform/store/database.h"

namespace gesficdao {
class clsProcesadorFicheros;
}
namespace qv::appendfile {
class FileAppender;
}

namespace gesmidao {

// An entry (colEntradaError): CORRELATIVO (16-bit integer), CODIGO, TIPO,
// DESCRIPCION and REFERENCIA (texts), in this order.
using EntradaError = qv::Collection;
// The entries of a run, without keys, each an object (an EntradaError), in
// the order added. It belongs to the caller.
using ListaErrores = qv::Collection;

class QV_EXPORT ClsGestorErrores
{
public:
    ClsGestorErrores();
    ~ClsGestorErrores();
    ClsGestorErrores(const ClsGestorErrores &) = delete;
    ClsGestorErrores &operator=(const ClsGestorErrores &) = delete;

    // The code the entry of booGrabarErrorEjGrave carries ("102" in the print
    // module).
    QString strCodigoErroresEjecucion;

    const QString &strFicheroErrores() const { return m_strFicheroErrores; }
    // A new path closes the file opened for the old one.
    void setStrFicheroErrores(const QString &p_strFichero);

    // Loads the layouts of the table; a layout "ERROR" whose
    // DESCRIPCION_ERROR has no room for a character is refused.
    bool booInicializar(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTablaFtoFicErrores);
    // Opens the error file for the run and empties it, in place of deleting
    // an earlier run's file; the entries written later go to this very file.
    bool booVaciarFicheroErrores();
    // Every entry in order, until one fails; true when all were written.
    bool booGrabarListaErrores(const ListaErrores &p_Errores);
    // One entry of type "GRV" with strCodigoErroresEjecucion, correlative 0.
    bool booGrabarErrorEjGrave(const QString &p_strDescripcion, const QString &p_strRef);
    bool booGrabarError(const EntradaError &p_Errores);
    // Appends a new entry to the list; nothing is written.
    bool booActualizarColeccionErrores(qint16 p_intNumeroDeclaracion, const QString &p_strCodigo,
                                       const QString &p_strTipo, const QString &p_strDescripcion,
                                       const QString &p_strReferencia, ListaErrores &p_colErrores);

    // The pieces a description is written in, each at most the width of
    // DESCRIPCION_ERROR once the record processor trims it; at least one
    // (the empty description gives one empty piece).
    QStringList DescomponerDescripcion(const QString &p_strDescripcion) const;

private:
    // The file, opened once; emptied when asked (opened anew then).
    bool abrir(bool p_booVaciar = false);
    bool booEscribirFicheroErrores(const EntradaError &p_Errores);

    QString m_strFicheroErrores;
    std::unique_ptr<gesficdao::clsProcesadorFicheros> objProcesadorErrores;
    std::unique_ptr<qv::appendfile::FileAppender> m_fichero;
    qint32 m_lngAncho = 0;
};

} // namespace gesmidao
