// Finds last year's user data base: first through the options file KWE.INI,
// which knows where last year's program is installed and, through that
// program's INI file, where its data live; failing that, by asking the user,
// who may look for the file in F_BUSCAR_BD.
#pragma once

#include <QString>
#include <QStringList>

namespace tolve {

class clsObtenerBdAnterior
{
public:
    QString strTituloAplicacion;
    // The file name of last year's user data base.
    QString strBaseDatosEscritura;
    // The file name of last year's program INI file.
    QString StrFicheroINI;
    // The folder proposed when the user looks by hand.
    QString strRutaInstalacionDefecto;
    // Neither ask nor show the window when the automatic search fails.
    bool booOmitirPregunta = false;
    // The program codes looked up in KWE.INI, in order; the search takes
    // them out as it goes.
    QStringList colCodigos;

    // True, with the full path, when a data base was found or chosen; false
    // and the empty text otherwise.
    bool booObtenerBdEjAnterior(QString &p_strBD);
};

} // namespace tolve
