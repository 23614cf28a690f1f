// What the custom formats classes share of their INI file: section numbers
// of at least two digits, the file's numbers read strictly (plain decimal
// digits with an optional sign, within their range), the check that every
// value written reads back as it is, and the one locked, atomic write of
// all the keys of a save.
#pragma once

#include <QList>
#include <QString>

#include "platform/core/profile.h"

namespace gesficdao::fpini {

using Claves = QList<qv::profile::KeyValue>;

// 7 gives "07", 123 "123".
QString strNumero(qint64 p_lngNumero);

// The number the value is; a text that is none fails as a conversion (13),
// one outside the range fails (6) naming the key.
qint32 lngEntero(const QString &p_strValor, const QString &p_strClave, qint64 p_lngMinimo, qint64 p_lngMaximo);

// Whether the value reads back as it is written: at most 255 characters,
// within the code page, no blanks or tabs around it, not in a pair of quotes.
bool booLegible(const QString &p_strValor);

// Writes the keys in one rewrite of the file, only where `p_Requeridas` hold;
// a value that would not read back fails before anything is written. Every
// failure is raised, for the caller's box.
void Escribir(const QString &p_strFichero, const Claves &p_Claves, const Claves &p_Requeridas = {});

} // namespace gesficdao::fpini
