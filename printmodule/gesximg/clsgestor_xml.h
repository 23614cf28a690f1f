// The generator of the electronic filing file of one filing run. The
// elements of the file are the rows of a format table, by section; the run
// hands the returns over one by one (each written at once into a
// declarations file, its collections kept, not copied) and finally has the
// file generated: the body of common data, returns, barcode data and copies
// of the printed forms, marked with the keyed MD5 digest, wrapped in its
// envelope, a copy of that left at strDEVURU, zipped and checked for the
// number of returns and the size. The archive is written under a name of
// its own beside the target and put in the target's place only once it
// passed, so a failed or killed generation leaves an earlier target as it
// was. Texts are Windows-1252, lines end in CR LF, values go unescaped.
#pragma once

#include <QString>

#include <memory>

#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"
#include "platform/store/database.h"
#include "printmodule/gesximg/clscampo_xml.h"

namespace gesximg {

// The elements of one section in ORDEN order.
using ListaCampos = qv::KeyedCollection<std::shared_ptr<clsCampo_XML>>;
// The sections, keyed by TIPO_REG.
using Formato = qv::KeyedCollection<std::shared_ptr<ListaCampos>>;

// A group of a section's elements: the plain ones ("SEC_COMUN") or those of
// one table ("SEC_COMUN_" + table).
struct GrupoCampos
{
    QString SECCION;
    QString TABLA;
    ListaCampos CAMPOS;
};
using ListaGrupos = qv::KeyedCollection<GrupoCampos>;

class FicheroTexto;

class QV_EXPORT clsGestor_XML
{
public:
    clsGestor_XML();
    // Deletes the declarations file and every print-info file still held.
    ~clsGestor_XML();
    clsGestor_XML(const clsGestor_XML &) = delete;
    clsGestor_XML &operator=(const clsGestor_XML &) = delete;

    // An element without a value is written empty without telling.
    bool booDesarrollo = false;
    // More returns than this: "E1", nothing written.
    qint32 lngMaxDeclaraciones = 100;
    // A zipped file of more bytes: "E2", the archive deleted.
    qint32 lngMaxTamano = 10000;
    // The format section of each return's fields, written under the tag RP.
    QString strNomRegistroP = QStringLiteral("RP");
    // "E1" or "E2" after a generation that failed on them; never cleared.
    QString strCodigoError;
    // Where the unzipped text is left: this library's folder by default.
    QString strDEVURU;

    bool booCargarFormato(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla);
    // The presenter's data collection, or that of the p_lngDeclarante-th
    // return added without the presenter flag; null (after a box) otherwise.
    qv::CollectionRef colObtenerMAC_RP(bool p_booPresentador, qint32 p_lngDeclarante);
    // One return: its data (MAC values keyed "K_" + counter), its tables'
    // rows by table name, its barcode texts, and the print file whose lines
    // are copied under IMPRESOS (deleted after use; blank for none).
    void AddDeclaracion(const qv::CollectionRef &p_Datos, const qv::CollectionRef &p_colDatosTablas,
                        const qv::CollectionRef &p_colPDF, bool p_booPresentador,
                        const QString &p_strFicheroCoordenadas);
    // Writes, marks, zips and checks the file at the target. False with
    // strCodigoError "E1" or "E2", or as it was for any other failure.
    bool booGenerarFichero(QString &p_strFichero, const qv::CollectionRef &p_colDatos, bool p_booGenerarUnRegPorPag);

    // The operations generation does not call: the parts of a text between
    // separators, and an element's value formatted by its type from
    // business objects keyed by object name.
    static bool DescomponerRegistro(const QString &p_strRegistro, qv::KeyedCollection<QString> &p_colPartes,
                                    const QString &p_strSeparador, qint32 p_lngMinimo);
    static QString strFormatearValorXML(const qv::Collection &p_colObjetos, const clsCampo_XML &p_Campo);

    // The loaded format, for a client that lists it.
    const Formato &colFormato() const { return m_colFormato; }
    const QString &strFicheroDeclaraciones() const { return m_strFicheroDeclaraciones; }
    // The returns added.
    qsizetype lngDeclaraciones() const { return colPDF.count(); }

    // The groups a section's elements are written in (AgregarCampo).
    static void AgregarCampo(ListaGrupos &p_colGrupos, const std::shared_ptr<clsCampo_XML> &p_Campo);

private:
    void AgregarElementoFormato(ListaCampos &p_colCampos, const registrobas::RegistroBAS &p_Fila);
    void AgregarMAC_RP(const qv::CollectionRef &p_Datos, bool p_booPresentador);
    // A section's tags and element lines; false when a line was not written.
    void EscribirSeccion(const QString &p_strSeccion, FicheroTexto &p_Fichero, const qv::Collection *p_Datos,
                         const qv::Collection *p_DatosTablas, bool p_booPlana, const QString &p_strMarca);
    QStringList booGenerarSeccion(const QString &p_strSeccion, const qv::Collection *p_Datos,
                                  const qv::Collection *p_DatosTablas, bool p_booPlana, const QString &p_strMarca);
    QString strValorElemento(const clsCampo_XML &p_Campo, const qv::Collection *p_Fila, const QString &p_strMarca);
    bool booAgregarInfoImpresos(FicheroTexto &p_Fichero, const QString &p_strFichero, qint32 p_lngPosicion,
                                bool p_booGenerarUnRegPorPag);
    bool booCrearFichero(const QString &p_strCuerpo, const QString &p_strFichero);
    bool booConcatenarFicheros(FicheroTexto &p_Destino, const QString &p_strOrigen);
    void BorrarFicherosImpresos();
    // Removes what generations of processes that died left beside the
    // target under their own names.
    static void BorrarArchivosHuerfanos(const QString &p_strFichero);

    Formato m_colFormato;
    qv::KeyedCollection<qv::CollectionRef> colPDF;
    qv::KeyedCollection<QString> colFicherosImpresos;
    // colMAC_RP: the presenter's and the returns' data collections, made at
    // the first addition.
    bool m_booMAC_RP = false;
    qv::KeyedCollection<qv::CollectionRef> m_colPresentador;
    qv::KeyedCollection<qv::CollectionRef> m_colDeclarantes;
    QString m_strFicheroDeclaraciones;
    // A return whose lines did not all reach the declarations file: a file
    // generated now would lack them.
    bool m_booDeclaracionesIncompletas = false;
};

} // namespace gesximg
