// The print module's parameters: the list of table MI_PARAMETROS (name,
// INI section and key, default, mandatory, type, dialog control), the value
// of each read from the parameters file (or typed in the parameters dialog
// when no file is named), checked against the list and answered by name.
// Names compare without regard to case; "KWE" is no parameter but the flag
// of key KWE of section Parametros, read directly.
#pragma once

#include <QString>
#include <QStringList>

#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/store/database.h"

namespace gesmidao {

using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

class QV_EXPORT clsGestorParametros
{
public:
    clsGestorParametros();
    ~clsGestorParametros();
    clsGestorParametros(const clsGestorParametros &) = delete;
    clsGestorParametros &operator=(const clsGestorParametros &) = delete;

    // The parameters file whose values are loaded; empty until then.
    QString strFicheroParametros;
    // Kept for a client; no member reads it.
    QString strFicheroINI;
    // Whether a window can be shown: without one and without a parameters
    // file the load fails at once instead of waiting for a dialog nobody
    // sees. The print module clears it when it runs without a display.
    bool booPantalla = true;
    // The run's own files (the copies it leaves in its folder): no path
    // parameter may name one of them, nor the parameters file.
    QStringList colFicherosPropios;
    // The folder of the dialog's own file "~FicPar.ini": this library's.
    QString strCarpetaFicPar;

    // Set the default of a parameter row for the files read afterwards.
    void FicheroDatosDefecto(const QString &p_strValor, const QString &p_strNomClave);
    void FicheroLOGDefecto(const QString &p_strValor, const QString &p_strNomClave);
    qint32 lngParametro(const QString &p_strNombre) const;
    void setStrParametro(const QString &p_strNombre, const QString &p_strValor);
    // "KWE" answers "S" or "N" from the flag; any other name its value.
    QString strParametro(const QString &p_strNombre) const;
    bool BooKwe() const;
    // The value of the first row whose SECUENCIA has that numeric value.
    QString strParametroCont(qint16 p_intContador) const;
    bool booCargarConfiguracion(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla);
    // An empty file shows the parameters dialog and reads what it saved
    // (p_booAceptado False when it was cancelled). A file that is there but
    // cannot be read (not a regular file, no rights) fails the load; one that
    // is not there gives every parameter its default.
    bool booCargar_FicParametros(const QString &p_strFichero, bool &p_booAceptado, bool p_booValDef);
    // The same with the program's arguments: none shows the dialog, one is
    // the parameters file (a relative name from the current folder), more
    // are refused.
    bool booCargar_FicParametros(const QStringList &p_Argumentos, bool &p_booAceptado, bool p_booValDef);
    // The first finding in SECUENCIA order, then the checks of the whole
    // set: the three files different and none of the run's own.
    bool booValidarParametros(QString &p_strError) const;
    // Those checks of the whole set alone: what a run may write to (its
    // error file) when other values were refused.
    bool booValidarFicheros(QString &p_strError) const;

    // The rows, keyed by NOMBRE, in SECUENCIA order.
    const ListaRegistros &colParametros() const { return m_colParametros; }

    // The longest value a parameter can have: the profile reads into a
    // buffer of 255 characters, so a path of this length may have been cut.
    static constexpr qsizetype kLongitudMaxima = 254;

private:
    void establecerDefecto(const QString &p_strValor, const QString &p_strNomClave);

    ListaRegistros m_colParametros;
    qv::KeyedCollection<QString> colValoresParametros;
};

} // namespace gesmidao
