// Fixed-length text records of the package content: a format is a set of
// named records, a record an ordered list of fields with a type ("NUM"
// numbers, anything else text) and a length. A record line is its fields
// fitted to their lengths and joined without separators; some fields (the
// type fields) carry the fixed value that tells which record a line is.
// Beside the records, the copy of a byte range of a file into another file
// or into a text. Names and default values are trimmed and upper-cased when
// a definition is made; positions exist once ObtenerValoresCalculados has
// run on the whole format. Every operation traps its own failures (a box
// titled with its name) and gives its failure value.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/keyedcollection.h"

namespace gesiimg::QLM_FOR_FIC {

struct CampoFormato
{
    QString CPO_NOM;
    QString CPO_TIP;
    // 0: to the end of the line when read, unfitted when written.
    qint32 CPO_LON = 0;
    QString CPO_VAL;
    bool CPO_DEFINE_TIPO = false;
    // 1-based; set by ObtenerValoresCalculados.
    bool booPosiciones = false;
    qint32 POS_INI = 0;
    qint32 POS_FIN = 0;
};
using CampoRef = std::shared_ptr<CampoFormato>;
// Keyed by field name, in record order.
using ListaCamposFormato = qv::KeyedCollection<CampoRef>;

// A type field is one definition in both collections.
struct RegistroFormato
{
    QString REG_NOM;
    ListaCamposFormato REG_CPOS;
    ListaCamposFormato REG_CPOS_TIPO;
    bool booLongitud = false;
    qint32 REG_LONGITUD = 0;
};
using RegistroRef = std::shared_ptr<RegistroFormato>;
using ListaRegistrosFormato = qv::KeyedCollection<RegistroRef>;

struct FormatoFichero
{
    QString FTO_NOM;
    // Keyed by record name, in the order added.
    ListaRegistrosFormato FTO_REGS;
};
using FormatoRef = std::shared_ptr<FormatoFichero>;

// Texts keyed by field name.
using ValoresRegistro = qv::KeyedCollection<QString>;

FormatoRef colNuevoFormato(const QString &p_strNombre);
RegistroRef colNuevoRegistro(const QString &p_strNombre);
// Added to the record when one is given; none when that fails.
CampoRef colNuevoCampo(const QString &p_strNombre, const QString &p_strTipo, qint32 p_lngLongitud,
                       const QString &p_strValorDefecto, bool p_booDefineTipo, const RegistroRef &p_colRegistro);
ListaRegistrosFormato *colRegistrosFormato(const FormatoRef &p_colFormato);
ListaCamposFormato *colCamposRegistro(const RegistroRef &p_colRegistro);
ListaCamposFormato *colCamposTipoRegistro(const RegistroRef &p_colRegistro);
// Looked up trimmed and upper-cased; a name the format lacks shows its box.
RegistroRef colRegistroFormato(const FormatoRef &p_colFormato, const QString &p_strNombre);
bool booAgregarRegistro(const FormatoRef &p_colFormato, const RegistroRef &p_colRegistro);
bool booAgregarCampo(const RegistroRef &p_colRegistro, const CampoRef &p_colCampo);
// Once per format, after its last field.
void ObtenerValoresCalculados(const FormatoRef &p_colFormato);

// The line of the record; a type field always carries its own value. A
// value missing for another field shows two boxes and leaves it blank.
QString strGenerarRegistro(const RegistroRef &p_colRegistro, const ValoresRegistro &p_colValores);
QString strValorCampo(const CampoRef &p_colCampo, const QString &p_strValor);
// Whether the value is written whole: no CR or LF, and within the field's
// length once fitted (its digits for "NUM", its trimmed text otherwise).
bool booValorCabeEnCampo(const CampoFormato &p_Campo, const QString &p_strValor);
// The first record, in the format's order, whose type fields all match.
bool booIdentificarRegistro(const FormatoRef &p_colFormato, const QString &p_strLinea, QString &p_strRegistro);
std::shared_ptr<ValoresRegistro> colValoresRegistro(const QString &p_strLinea, const RegistroRef &p_colRegistro);
QString strExtraerCampoRegistro(const QString &p_strLinea, const CampoRef &p_colCampo);

// Copies p_lngLongitud bytes from byte p_lngInicio (from 1) of a regular
// file into the target text (Windows-1252, one character a byte) or into the
// file named by the target (a new temporary "KWE" file when it is empty,
// whose name the target then holds), in blocks of 5000 bytes. A range that
// runs past the end of the file fails, as does a start below 1 or a
// negative length.
bool booExtraerCadenadeFichero(const QString &p_strFichero, qint32 p_lngInicio, qint32 p_lngLongitud,
                               QString &p_strDestino, bool p_booAFichero);

// Deletes a temporary the work made at that name (a name in the temporary
// folder, as made): no attribute to clear, nothing to tell when it is gone.
void BorrarTemporalPropio(const QString &p_strRuta);

} // namespace gesiimg::QLM_FOR_FIC
