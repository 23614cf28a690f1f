// The barcode images of one data file: the 100-character control record is
// put in front of the data (clspdf_rc.cpp), the result is compressed in the
// system's PKWARE form and the compressed bytes become a Macro PDF417
// sequence of at most intNum_Maximo_Bloques symbols (one plain symbol when
// they fit one), one BMP image file each under a temporary name, the number
// of symbols known before any image is written. The data comes from the
// file NF_Origen or, given in memory, from bytOrigen. Options come from
// section "PDF" of KWE.INI, read by an instance's first run and kept for
// its later ones; with "Debug" each run is told in Kwe.log.
//
// What a run makes is its own until it hands it over: only a run that wrote
// every image returns True and hands its images over (to the caller when
// booBorrarBMPsCreados is False, else to Borrar and the release); a run that
// fails, however it fails, deletes every file it made. The record, the data
// with it and the compressed data live in memory only.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace qv::safewrite {
class FileWriter;
}

namespace gesdllext {

using registrobas::ListaNombres;

class QV_EXPORT clsPDF
{
public:
    clsPDF();
    ~clsPDF();
    clsPDF(const clsPDF &) = delete;
    clsPDF &operator=(const clsPDF &) = delete;

    bool booBorrarBMPsCreados() const { return m_booBorrarBMPsCreados; }
    void setBooBorrarBMPsCreados(bool p_booValor) { m_booBorrarBMPsCreados = p_booValor; }
    // Each run writes its images over the last run's, at the names the
    // instance made for them, its owner's alone, and the release deletes
    // them: for a caller whose every run's images are read before the next
    // run, in a folder of its own (a run of the print module), so that a
    // return costs no new file. A name that is no longer a regular file of
    // ours (a link put there) is left alone for a new one.
    void setBooReutilizarImagenes(bool p_booValor) { m_booReutilizarImagenes = p_booValor; }
    qint16 intFormato() const { return m_intFormato; }
    void setIntFormato(qint16 p_intValor) { m_intFormato = p_intValor; }
    qint16 intNum_Maximo_Bloques() const { return m_intNum_Maximo_Bloques; }
    void setIntNum_Maximo_Bloques(qint16 p_intValor) { m_intNum_Maximo_Bloques = p_intValor; }
    qint16 intNum_Bloques() const { return qint16(m_colBloques.size()); }
    qint16 intError() const { return m_intError; }
    qint16 intContador() const { return m_intContador; }
    void setIntContador(qint16 p_intValor) { m_intContador = p_intValor; }
    bool booGenerado() const { return m_booGenerado; }
    bool booIniciado() const { return m_booIniciado; }

    // p_booGenerarRC comes back True: the control record is always made.
    bool booGenerar(bool &p_booGenerarRC);
    QString strRegistroControl(const QString &p_strTipo, const QString &p_strFichero);
    void Borrar();
    // The image file of block p_intInd, or Empty outside 1 to intNum_Bloques.
    qv::Variant strNF_Bloque(qint16 p_intInd) const;
    const QString &strNF_Origen() const { return m_strNF_Origen; }
    void setStrNF_Origen(const QString &p_strValor);
    // The data itself in place of a file (NF_Origen becomes empty); a run
    // then reads no file.
    void setBytOrigen(const QByteArray &p_bytDatos);
    // The file without its control record, checked, into a new temporary
    // file ("LPD"), which is the caller's whatever the result.
    bool booExtraerRC(const QString &p_strFicheroConRC, QString &p_strFicheroSinRC, QString &p_strCodigoError);

    // intError codes: those of the encoder settings and steps, and our own.
    static constexpr qint16 kErrorTipoDimension = 10;
    static constexpr qint16 kErrorFilasColumnas = 20;
    static constexpr qint16 kErrorBloques = 30;
    static constexpr qint16 kErrorRegistroControl = 50; // the control record cannot be built
    static constexpr qint16 kErrorImagen = 60;          // an image could not be written
    static constexpr qint16 kErrorEjecucion = 200;

private:
    struct Codificador;

    void LimpiarBloques();
    void BorrarImagenes();
    void EscribirLog(const QString &p_strTexto) const;
    void LeerOpciones();
    bool booEjecutar();
    bool ConfigurarCodificador(Codificador &p_codificador);
    bool booCodificar(const Codificador &p_codificador, const QByteArray &p_bytDatos);
    QString strEscribirImagen(int p_intBloque, const QByteArray &p_bytImagen);
    // The record followed by the data, checked; empty when it cannot be made.
    QByteArray bytAgregarRC(const QByteArray &p_bytOrigen, const QString &p_strRegistro);
    QString strRegistroControlDe(const QString &p_strTipo, const QByteArray &p_bytDatos);
    // The record around its data area, which must be `p_lngAncho` long.
    QString strConstruirRegistro(const QString &p_strDatos, qint32 p_lngAncho);

    bool m_booBorrarBMPsCreados = true;
    ListaNombres m_colTiposRC;
    bool m_booDepuracion = false;
    bool m_booCopiaRC = false;
    bool m_booIniciado = false;
    bool m_booOpcionesLeidas = false;
    QString m_strTipoRC;
    QString m_strNF_Origen;
    bool m_booOrigenEnMemoria = false;
    QByteArray m_bytOrigen;
    qint16 m_intFormato = 58;
    qint16 m_intNum_Maximo_Bloques = 1;
    bool m_booGenerado = false;
    QList<QString> m_colBloques;
    bool m_booReutilizarImagenes = false;
    QList<QString> m_colNombresImagenes; // block n's name, for its next runs
    // Block n's writer, held open for its next runs.
    std::vector<std::unique_ptr<qv::safewrite::FileWriter>> m_colEscritoresImagenes;
    qint16 m_intError = 0;
    qint16 m_intContador = 0;
};

} // namespace gesdllext
