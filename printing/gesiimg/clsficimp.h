// The package content: a byte file of fixed-format header lines (the format
// "KWE" of the host's table FORMATO_KWE), each ended by CR LF, followed at
// once by the data the header counts. The print kind ("DEF" IMP/WMF+RIM,
// "CF1", a "CAW" per metafile, a "VR:" per internet variable) carries the
// document's preprint metafiles and its print records and ends with the
// keyed MD5 mark; the XML kind ("DEF" XML/XML:RP, "CF2", "VR:" records)
// carries an XRP file whose print records are made while it is read, after
// the definition files and the print library are fetched by FTP. Every
// count and length of a header is a whole number of 0 or more, and together
// they account for exactly the bytes that follow it. Progress and errors go
// to the operation log; the value of the variable PASSWORD never does.
#pragma once

#include <QString>

#include <memory>

#include "platform/store/database.h"
#include "printing/gesiimg/qlm_for_fic.h"
#include "printing/gesiimg/tiposkwe.h"

namespace gesiimg {

class clsGesDocKWE;
class clsFTP;

class clsFicIMP
{
public:
    clsFicIMP() = default;
    // Deletes the metafiles the last load extracted.
    ~clsFicIMP();
    clsFicIMP(const clsFicIMP &) = delete;
    clsFicIMP &operator=(const clsFicIMP &) = delete;

    // The print-record lines of the content last loaded.
    std::shared_ptr<ListaNombres> colRegsRIM;
    // By metafile code: COD_WMF, LON_WMF and "ARCHIVO", the temporary file
    // the metafile was extracted into; with booMetafilesEnContenido, no
    // "ARCHIVO" but "POS_WMF" (from 1) and "FIC_CONTENIDO", where it lies in
    // the content loaded, for a caller that takes only the ones it lacks
    // while the content is there.
    std::shared_ptr<ListaArchivos> colArchivosWMF;
    bool booMetafilesEnContenido = false;
    std::shared_ptr<ListaVariablesInternet> colVariables;
    // Of an XML-kind content: the list its definition files came through.
    std::shared_ptr<clsFTP> objFTP;

    bool booCargarFormato(const qv::store::DatabaseRef &p_Dtb, LogKWE &p_colInforme, const QString &p_strTabla);
    // Writes a print-kind content from a RIM file, metafiles ("CODIGO",
    // "FICHERO") and variables; into a new temporary file when p_strFichero
    // is empty (its path then handed back). Fails, writing nothing, when a
    // value does not fit its header field whole or holds CR or LF.
    bool booGenerarFichero(const QString &p_strRIM, qint32 p_lngNumRIM, const ListaArchivos *p_colWMF,
                           const ListaVariablesInternet *p_colVariablesInternet, QString &p_strFichero,
                           LogKWE &p_colInforme);
    // Reads a content; p_booGuardar tells an XML-kind one.
    bool booCargar(const QString &p_strFichero, clsGesDocKWE &p_objGesDoc, bool &p_booGuardar, LogKWE &p_colInforme);
    bool booGenerarArchivoRIM(const QString &p_strFic_FXRP, const std::shared_ptr<clsFTP> &p_objFTP,
                              const QString &p_strCodigo, const QString &p_strVersion, const QString &p_strModelo,
                              const QString &p_strIdioma, const QString &p_strOnline, const QString &p_strBiblioteca,
                              QString &p_strArchivoRIM, const std::shared_ptr<ListaNombres> &p_colRegsRIM,
                              clsGesDocKWE &p_objGesDoc, LogKWE &p_colInforme);
    // The variable's value trimmed ("V0100" for an empty VERSION).
    QString strValorVariable(const QString &p_strNombre) const;

private:
    class Lector;
    bool booCargarRegistro(Lector &p_Fichero, const QString &p_strRegistro,
                           std::shared_ptr<QLM_FOR_FIC::ValoresRegistro> &p_colValores, LogKWE &p_colInforme);
    bool booCargarFichero_Formato1(const QString &p_strFichero, Lector &p_Fichero, LogKWE &p_colInforme);
    bool booCargarFichero_Formato2(const QString &p_strFichero, Lector &p_Fichero, clsGesDocKWE &p_objGesDoc,
                                   LogKWE &p_colInforme);
    bool booCargarVariables(Lector &p_Fichero, qint32 p_lngNumero, LogKWE &p_colInforme);
    bool booCargarVariable(const QString &p_strVariable, LogKWE &p_colInforme, bool p_booPermisivo);
    void BorrarMetafiles();

    QLM_FOR_FIC::FormatoRef m_colFormato;
};

} // namespace gesiimg
