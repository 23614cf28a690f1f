// The braced value record of a container's entry headers: each value in
// "{" and "}", the values separated by ",", with no escaping, so a value
// cannot hold "}" (the reader ends it there).
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace gesficdao::B_FICHEROS_ESPECIALES {

// Empties the list and fills it with the record's values in order, each
// trimmed; characters outside braces between the values are skipped and a
// value whose closing brace is missing is dropped. False after a failure
// (shown, "Descomponer Registro").
bool booDescomponerRegistroEspecial(QStringView p_strRegistro, QStringList &p_colValores);

// The values, each trimmed and braced, separated by ","; "" for none.
QString strComponerRegistroEspecial(const QStringList &p_colValores);

} // namespace gesficdao::B_FICHEROS_ESPECIALES
