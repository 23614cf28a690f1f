// A field format: one named rule for how a screen field is typed and shown
// (its generic kind, length, decimals, sign, separators, zeros, show-zero,
// capitals and the characters it takes), loaded from one row of
// INTERFACES_PAN_FORMATOS. Each kind loads only its own columns; every other
// field keeps its value after creation. A column that is missing or cannot be
// read fails its step (a box titled "Cargar") and the load goes on; an
// unknown kind and conflicting free-text options are told in a box of their
// own and load all the same.
#pragma once

#include <QString>

#include "screens/gespan/tipospan.h"
#include "platform/core/export.h"

namespace gespan {

class QV_EXPORT clsFormato
{
public:
    QString strFormato;
    QString strFormatoGenerico;
    bool booSigno = true;
    bool booSeparadoresMiles = false;
    qint32 lngNumeroMaximoDigitos = 0;
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;
    qint32 lngLongitud = 0;
    qint32 lngDecimales = 0;
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

    // The row's texts keyed by column name; true when every step succeeded.
    bool booCargar(const RegistroBAS &p_Valores);
};

// The fields a stored format gives a binding's copy: every one but
// lngNumeroMaximoDigitos, which the binding works out.
void CopiarCamposFormato(const clsFormato &p_Origen, clsFormato &p_Destino);

} // namespace gespan
