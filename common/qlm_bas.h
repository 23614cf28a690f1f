// Query helpers: a SELECT read into a row list (RegistroBAS rows keyed by
// field name upper-cased and trimmed, texts as read) and the test for a
// table. The readers report each failure in a box titled with their own name
// and go on; nothing is kept between calls.
#pragma once

#include <QString>

#include <memory>

#include "common/registrobas.h"
#include "platform/store/database.h"

namespace QLM_BAS {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

// A new row list filled by booBAS_CargarColeccion; null when that failed,
// even if some rows were read. The values go to the statement's "?"
// parameters in order, bound, never written into its text.
std::shared_ptr<ListaRegistros> colConsultaDAO(const qv::store::DatabaseRef &p_Dtb, const QString &p_strSQL,
                                               qint32 p_lngMaximo, const QString &p_strCamposClave,
                                               const QList<qv::Variant> &p_parametros = {});

// Empties the row list and fills it with the records of the statement, at
// most p_lngMaximo when above 0. With key fields ("A,B"), each row is keyed by
// their values upper-cased, trimmed and joined with "_"; a row whose key is
// taken is left out and the result is false. Parameters as colConsultaDAO's.
bool booBAS_CargarColeccion(const qv::store::DatabaseRef &p_Dtb, ListaRegistros &p_Col, const QString &p_strSQL,
                            qint32 p_lngMaximo, const QString &p_strCamposClave = QString(),
                            const QList<qv::Variant> &p_parametros = {});

// Whether the data base has a table (not a stored query) of that name. Shows
// nothing; any failure means "not found".
bool booExisteTabla(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla);
// Whether the data base has a stored query (a view or one with parameters)
// of that name. Shows nothing; any failure means "not found".
bool booExisteConsulta(const qv::store::DatabaseRef &p_Dtb, const QString &p_strConsulta);

// The kinds booComprobarBaseDatos looks for.
enum : qint32 { kTabla = 1, kConsulta = 2 };
// Whether the data base file holds a table (kind 1) or a stored query (kind
// 2) of that name, looked at in a read-only open of its own, exclusive, and
// with the guard for files from elsewhere; any other kind answers false. A
// file that cannot be opened (missing, no data base, in use) answers false
// after its box ("Comprobar Base de Datos").
bool booComprobarBaseDatos(const QString &p_strBD, qint32 p_lngTipo, const QString &p_strNombre);

} // namespace QLM_BAS
