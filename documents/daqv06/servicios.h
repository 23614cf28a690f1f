// The small services the document classes and the library's windows share:
// loading a part of a document, showing the first validation error, whether
// a person is stored, the form number of a tax-concept caption, a period's
// description, the two long texts, picking up a saved document, the print
// options, and the text-to-number conversions of the windows.
// Each traps its own failures (a box under its own title) and gives its
// failure value.
#pragma once

#include <QString>

#include "data/gesodao/objetomem.h"
#include "documents/daqv06/documentos.h"
#include "platform/core/variant.h"

class QWidget;

namespace gesodao {
class clsgestorObjetos;
}

namespace daqv06 {

// The library's object-definition manager; a failure when it is not made.
gesodao::clsgestorObjetos &gestorObjetos();
// The text of message p_lngCodigo of the group in the language; "" when
// there is none or the message manager is not made.
QString strMensaje(const QString &p_strGrupo, qint32 p_lngCodigo, const QString &p_strIdioma);

// A finding of a document rule: "COD" (message number), "OBJ" (object),
// "CMP1", "CMP2" (properties, "" for none), "TIP" (message group, "GRV" or
// "AVI"), in this order.
using colErrorValidacion = qv::Collection;
using colErroresValidacion = qv::KeyedCollection<colErrorValidacion>;

// Loads the first row of the connection's SELECT (by the key values in the
// data) into the data's object; no row is a failure without a box.
bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_colDatos);
// Shows the first error: its message in the language, then ":\n" and the
// description of its CMP1 property when it names one; gives CMP1 back in
// p_strCampo. With p_booPregunta a Yes/No question whose Yes sets
// p_booRespuesta (never cleared here), else an information box.
void MostrarError(const colErroresValidacion &p_colErrores, const QString &p_strObjeto, const QString &p_strIdioma,
                  const QString &p_strTitulo, QString &p_strCampo, bool p_booPregunta, bool &p_booRespuesta);

// Whether PERSONAS holds a row of that NIF (bound, never spliced).
bool booExistePersona(const QString &p_strNif);
// The decimal digits of the trimmed text, in order ("MODELO 847": "847").
QString strObtenerModelo(const QString &p_strTexto);
// The description in the language ("E" exactly: Basque, else Spanish) of the
// period whose ORDEN is the number the text starts with; "" when none.
QString strDescripcionPeriodo(const QString &p_strOrden, const QString &p_strIdioma);
// The trimmed text as a 32-bit whole number, halves to even; 0 when it is
// empty or no number, and, after the failure box, when out of range.
qint32 lngBAS_VAL(const QString &p_strTexto);
double lngPAN_VAL(const QString &p_strTexto);

// One long text of the document in work: loads the document (the alta flag
// is cleared when it is stored) and gives the property's value, its default
// for a document not stored yet.
void RecuperarTexto(QString &p_strTexto, const QString &p_strObjeto, const QString &p_strPropiedad,
                    clsDocumento &p_Documento, bool &p_booAlta);
// Stores one long text through its connection in a fresh object: a new row
// while the alta flag is set, else an update; a kept store clears the flag.
void GuardarTexto(const QString &p_strTexto, const QString &p_strConexion, const QString &p_strObjeto,
                  const QString &p_strPropiedad, clsDocumento &p_Documento, const QString &p_strIdioma,
                  bool &p_booAlta);
// Lets the user pick a saved document of the hub's kind (by the hub's
// objectName) and, from the person record, NIF; sets p_lngSecuenciaHub to
// the choice (0 none) and, for a choice, the document's number, its
// booPrimeraVez False and the alta flag False.
void RecuperarDocumento(const colDatosPersona &p_colPersona, QWidget &p_Hub, qint32 &p_lngSecuenciaHub,
                        clsDocumento &p_Documento, bool &p_booAlta, const QString &p_strIdioma);
// Asks for place, date, printer and copies for the interested party; False
// when cancelled, the outputs then as they were.
bool booRecuperarDatosImpresion(const QString &p_strIdioma, QString &p_strLugar, QString &p_strFecha,
                                QString &p_strImpresora, qint16 &p_intCopias);

} // namespace daqv06
