// One field of a list built from a column table (a row of "<name>_CAMPOS" of
// the reference data base): its column of the list query in each language,
// its heading, width and alignment, whether it is shown, and the filter value
// chosen for it, which it writes as SQL text.
//
// One source, two builds: the filing manager's (plain), whose language is
// its job's and which also knows whether the user may sort by it, its place
// in the first sort and its format; and with QV_CAMPOCONSULTA_GESCS the
// backup library's smaller one, with a language of its own (set before
// loading) and only the columns its content report reads. The builds live
// in different inline namespaces.
#pragma once

#include <QString>

#include <memory>

#include "common/registrobas.h"

namespace gespre {

#ifndef QV_CAMPOCONSULTA_GESCS
class clsGesPresentacion;
// The job's language ("C" Spanish, anything else Basque), given by the job.
QString strIdiomaPresentacion(const clsGesPresentacion &p_objPresentacion);
#endif

#ifdef QV_CAMPOCONSULTA_GESCS
inline namespace gescs {
#else
inline namespace completo {
#endif

class clsCampoConsulta
{
public:
#ifdef QV_CAMPOCONSULTA_GESCS
    // The language of the loading and of strCampoTabla.
    QString strIdioma = QStringLiteral("C");
#else
    // The job the field belongs to, which gives the language; the job holds
    // its fields, so it outlives them.
    const clsGesPresentacion *objGesPresentacion = nullptr;
#endif
    QString strNombre;
    QString strTipo;
    qint32 lngLongitud = 0;
    QString strAlinecion;
    QString strDescripcion;
    bool booVisible = false;
#ifndef QV_CAMPOCONSULTA_GESCS
    bool booOrdenable = false;
    qint16 intOrdenInicial = 0;
#endif
    // Empty: no filter.
    QString strValorSeleccion;
    QString strCampoTablaCas;
    QString strCampoTablaEus;
    QString strTitulo;
#ifndef QV_CAMPOCONSULTA_GESCS
    QString strFormateo;
#endif

    // The column of the list query in the language at this call.
    QString strCampoTabla() const;
    // Fills the field from one row of the table; a column missing from the
    // row is shown ("Cargar Valores de Campo"), the rest is read and the
    // result is false.
    bool booCargar(const registrobas::RegistroBAS &p_colValores);
    // The filter value as SQL text: "NULL" when it is blank, a quoted text
    // for a text field ("STR"), one plain SQL number for a value of another
    // type, and quoted where it is no such number: a value never becomes SQL
    // of its own. A failure shows its box with an empty title and gives the
    // empty text.
    QString strValorSQL() const;
    // 2 centred ("C"), 1 right ("D"), 0 left.
    qint32 lngColAlignment() const;
    // The value trimmed and fitted to lngLongitud characters by the alignment.
    QString strValorFormateado(const QString &p_strValor) const;

private:
    QString strIdiomaCarga() const;
};

} // namespace completo / gescs
} // namespace gespre
