// The record processor: the catalogue of the record formats of one format
// definition table, loaded once, with which records are built, identified,
// split, read, verified, corrected, listed, dumped and printed. A format is
// chosen by name (case aside, blanks not) or by identification: the first
// format of the catalogue, in its order, whose identifying fields the
// record holds. Every member traps its own failures, shows them in a box
// under the member's title and gives False, 0 or "". Files are written and
// read in Windows-1252, one character a position, lines ended by CR LF.
// The members stand in the order of the library's interface.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/core/currency.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "platform/store/database.h"

namespace gesficdao {

class ClsFormato;

class QV_EXPORT clsProcesadorFicheros
{
public:
    using ListaFormatos = qv::KeyedCollection<std::shared_ptr<ClsFormato>>;

    clsProcesadorFicheros();
    ~clsProcesadorFicheros();
    clsProcesadorFicheros(const clsProcesadorFicheros &) = delete;
    clsProcesadorFicheros &operator=(const clsProcesadorFicheros &) = delete;

    // Read by no member: the splitting members take their separator.
    QString strSeparador = QStringLiteral("|");

    // The name of the format at that position (from 1); Empty outside.
    qv::Variant strNombreFormato(qint16 p_intFormato) const;
    qint32 lngLongitudCampo(const QString &p_strFormato, const QString &p_strTabla, const QString &p_strCampo) const;
    qint32 lngContadorCampo(const QString &p_strFormato, const QString &p_strCampo) const;
    // The amount with exactly p_intDecimal decimals (halves away from zero)
    // and the first character of the separator as its decimal mark; "-"
    // before a negative amount.
    QString strCUR_FIC(qv::Currency p_curValor, qint16 p_intDecimal, const QString &p_strSeparadorDecimales,
                       bool p_booConsigno) const;
    QString strLNG_FIC(qint32 p_lngValor) const;
    QString strBOO_FIC_SN(bool p_booValor) const;
    QString strBOO_FIC_X(bool p_booValor) const;
    bool booFormat_Con_Sin_Tabla(qv::Collection &p_Datos) const;
    bool booGridCampos_Formato(const QString &p_strFormato, qv::Collection &p_Lista) const;
    void ResumenFormatos(qv::Collection &p_Lista) const;
    void InsertarCampoVacio(const QString &p_strFormato, const QString &p_strCampo);
    // Replaces the catalogue with the formats of the definition table; true
    // when everything loaded. The table's name is bracketed (a name with "]"
    // is refused) and the record types are bound, never written into SQL.
    bool booFormatos_Cargar(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTablaBD);
    bool booAgregarFormato(const QString &p_strFormato);
    bool booBorrarFormato(const QString &p_strFormato);
    // Renames a format in its place; a refused rename leaves it as it was,
    // its name included.
    bool booModificarFormato(const QString &p_strViejo, const QString &p_strNuevo);
    void ColeccionFormato(qv::Collection &p_Datos) const;
    // Dumps a data file: per record in sequence (INI, one record, FIR), a
    // heading of three lines and the record's values by position.
    void TratarFicheroDatos(const QString &p_strFichero, qv::Collection &p_Contenedor) const;
    bool booDescomponerRegistroDatos(const QString &p_strRegistro, qv::Collection &p_Datos) const;
    bool booFTO_COL(const QString &p_strRegistro, qv::Collection &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, qv::Collection &p_Datos,
                                 const QString &p_strFormato) const;
    bool booLstbox_Maestro_For(const QString &p_strFor, qv::Collection &p_Maestro, qv::Collection &p_colList) const;
    bool booFTO_MAO(const QString &p_strRegistro, qv::Collection &p_Datos, QString &p_strFormato) const;
    bool booFTO_MAC(const QString &p_strRegistro, qv::Collection &p_Datos, QString &p_strFormato) const;
    bool booFTO_MAP(const QString &p_strRegistro, qv::Collection &p_Datos) const;
    // Appends each finding's text to p_Errores; a record that no format
    // identifies adds "El registro no pertenece a ninguno de los formatos
    // posibles.".
    bool booVerificarRegistro(const QString &p_strRegistro, qv::Collection &p_Errores) const;
    bool booVerificarRegistro_Extendida(const QString &p_strRegistro, qv::Collection &p_Errores,
                                        QString &p_strFormato) const;
    QString strFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                                qint16 p_intNumFila, const QString &p_strFormato) const;
    bool booFTO_AsignarValor(QString &p_strRegistro, const qv::Variant &p_strValor, const QString &p_strNombreCampo,
                             const QString &p_strTabla, qint16 p_intNumFila, const QString &p_strFormato) const;
    qint32 lngNumFilasTabla(const QString &p_strFormato, const QString &p_strTabla) const;
    qint32 lngFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                               qint16 p_intNumFila) const;
    bool booFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                             qint16 p_intNumFila) const;
    qv::Currency curFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                     const QString &p_strTabla, qint16 p_intNumFila, qv::Currency p_booImporte) const;
    qv::Currency curFTO_ExtraerCampoDecimal(const QString &p_strRegistro, const QString &p_strNombre,
                                            const QString &p_strTabla, qint16 p_intNumFila) const;
    bool booFTO_Validar(const QString &p_strRegistro, qv::Collection &p_Errores) const;
    QString strFormato(const QString &p_strReg) const;
    // The record with every correctable finding replaced by the field's
    // default, and one warning per corrected field with a counter.
    QString strCorregirErroresFormato(const QString &p_strRegistro, const QString &p_strFormato,
                                      qv::Collection &p_colModificaciones) const;
    bool booFTO_Validar_Extendida(const QString &p_strRegistro, qv::Collection &p_Errores, QString &p_strFormato) const;
    bool booFTO_VerificarRegistro(const QString &p_strRegistro, qv::Collection &p_Errores,
                                  const QString &p_strFormato) const;
    QString strGenerarRegistro(const QString &p_strRegistro, const qv::Collection &p_Datos) const;
    QString strGenerarRegistroValDefecto(const QString &p_strTipo) const;
    QString strMAVAC_FTO(const QString &p_strTipo) const;
    QString strMAO_FTO(const QString &p_strTipo, const qv::Collection &p_Datos) const;
    QString strMAC_FTO(const QString &p_strTipo, const qv::Collection &p_Datos) const;
    QString strCOL_FTO(const QString &p_strTipo, const qv::Collection &p_Datos) const;
    // The same, naming in p_colNoAjustados the fields whose value did not
    // fit: the record holds their default forms instead, after each
    // field's box, so a caller that must not write such a record can tell.
    QString strGenerarRegistro(const QString &p_strRegistro, const qv::Collection &p_Datos,
                               QStringList &p_colNoAjustados) const;
    QString strCOL_FTO(const QString &p_strTipo, const qv::Collection &p_Datos, QStringList &p_colNoAjustados) const;
    // Whether a value fits, as its file form, every field of the catalogue
    // that carries the counter; when not, p_strCampo names the first field
    // it does not fit ("R06.CONTADOR"). Silent.
    bool booCabeEnContador(qint32 p_lngContador, const QString &p_strValor, QString &p_strCampo) const;
    bool booDescomponerRegistro(const QString &p_strRegistro, qv::Collection &p_Datos, const QString &p_strSeparador,
                                qint16 p_intCampos) const;
    bool booFSP_COL(const QString &p_strRegistro, qv::Collection &p_Datos, const QString &p_strSeparador,
                    qint16 p_intCampos) const;
    // Prints the layout report of one format, or of each as a job of its own.
    bool booFormato_A_Impresora(const QString &p_strFormato) const;
    bool booFormato_A_Fichero(const QString &p_strFormato, const QString &p_strFichero) const;
    bool booGenerarImpreso(const qv::Collection &p_Datos, bool p_booFinalizarImpreso) const;
    // Prints each line in Courier New at 8 points on the process's printer.
    bool booCOL_IMP(const qv::Collection &p_Datos, bool p_booFinalizarImpreso) const;
    bool booGenerarFichero(const QString &p_strFichero, const qv::Collection &p_Datos) const;
    // Writes the lines, each ended by CR LF but the last with
    // p_booSinSaltoL; the file is replaced whole, only when every write and
    // the final flush succeeded.
    bool booCOL_FTX(const QString &p_strFichero, const qv::Collection &p_Datos, bool p_booSinSaltoL) const;
    void ListaTiposDeCampo(qv::Collection &p_Col) const;
    qv::Variant ObtenerDatosFormato(const QString &p_strFormato, qv::Collection &p_Datos) const;
    // The catalogue itself: a client that changes it changes the processor.
    ListaFormatos &colFormatos() { return m_colFormatos; }
    const ListaFormatos &colFormatos() const { return m_colFormatos; }

private:
    // The format of that name (the name as passed); a missing one fails (5).
    ClsFormato &formatoPorNombre(const QString &p_strFormato) const;
    // The first format that identifies the record; null when none does.
    ClsFormato *objFormato(const QString &p_strRegistro) const;
    // The format of that name, or the one that identifies the record when
    // the name is empty.
    const ClsFormato *formatoPara(const QString &p_strRegistro, const QString &p_strFormato) const;
    // Splits the record into a master of that shape, by the name when
    // p_booPorNombre, else by identification, giving the name found back.
    bool cargarMaestro(const QString &p_strTitulo, const QString &p_strRegistro, qv::Collection &p_Datos,
                       const QString &p_strMaestro, QString *p_strFormato, bool p_booPorNombre) const;
    // The building members: the record of the type's format from the data,
    // refused when its length is not the format's.
    QString construir(const QString &p_strTipo, const qv::Collection &p_Datos, const QString &p_strForma,
                      const QString &p_strTitulo, bool p_booDatosRequeridos,
                      QStringList *p_colNoAjustados = nullptr) const;
    bool verificarCon(const ClsFormato &p_objFormato, const QString &p_strRegistro, qv::Collection &p_Errores) const;
    bool booObtenerInformeFormatos(const QString &p_strFormato, qv::Collection &p_Lista) const;

    ListaFormatos m_colFormatos;
};

} // namespace gesficdao
