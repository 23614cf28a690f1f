// The operation log of the document packages: lines "[KIND]:[operation]:text"
// added to a collection the caller owns while the library's one logging
// switch is on, and saved as a log file of Base64 text (the system's own
// alphabet, lines of 76 characters) in the library's folder.
#pragma once

#include <QString>

#include <memory>

#include "common/registrobas.h"
#include "platform/core/export.h"

namespace gesiimg {

using registrobas::ListaNombres;

// Off when the library is loaded.
QV_EXPORT bool booLogActivo();
QV_EXPORT void EstablecerLogActivo(bool p_booActivo);

// While the switch is on: makes the collection when the caller has none, then
// adds the line. While it is off, nothing.
QV_EXPORT void AgregarLog(const QString &p_strTexto, const QString &p_strTipo, const QString &p_strOperacion,
                          std::shared_ptr<ListaNombres> &p_colLog);
// Kind "ERR"; a run-time failure's text begins "[EJEC]:".
QV_EXPORT void AgregarLogError(const QString &p_strTexto, const QString &p_strOperacion,
                               std::shared_ptr<ListaNombres> &p_colLog, bool p_booEjecucion);
QV_EXPORT void AgregarLogInfo(const QString &p_strTexto, const QString &p_strOperacion,
                              std::shared_ptr<ListaNombres> &p_colLog);
QV_EXPORT void AgregarErroresLog(const QString &p_strOperacion, const ListaNombres *p_colErrores,
                                 std::shared_ptr<ListaNombres> &p_colLog);

// The folder of the library's binary, where its logs and its FTP report go.
QString strCarpetaLibreria();

// Writes <library folder>/<name>.LOG; without a collection an empty file.
// Reports nothing.
QV_EXPORT void GuardarLog(const ListaNombres *p_colLog, const QString &p_strNombre);
// The same into another folder.
QV_EXPORT void GuardarLogEnCarpeta(const QString &p_strCarpeta, const ListaNombres *p_colLog,
                                   const QString &p_strNombre);

#ifndef QV_GIIMG_MODULO_IMPRESION
// A development build of this library (its revision number above 0).
QV_EXPORT bool booVersionDesarrollo();
#endif

} // namespace gesiimg
