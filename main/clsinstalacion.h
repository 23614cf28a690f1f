// Completes the installation at every start: copies the files that the
// program's INI file lists (section "ArchivosInstalacion" + i, one source
// and up to 99 destinations) where they are missing, never replacing one.
// A name may begin with a placeholder of the application folder
// "($APPPATH)", the system folder "($SYSPATH)" or the Windows folder
// "($WINPATH)"; what follows it must be a relative name inside that folder.
#pragma once

#include <QString>
#include <QStringList>

namespace tolve {

class clsInstalacion
{
public:
    clsInstalacion();

    // The file the name stands for, its placeholder resolved; the caller's
    // variable receives the name trimmed and in capitals, without its
    // placeholder. Empty, after a box ("Resolver Fichero"), where the
    // placeholder's folder is unknown or what follows it is no relative name
    // inside it.
    QString strResolverFichero(QString &p_strFichero);
    // Copies every missing destination of every entry; true unless the list
    // could not be read (its box "Completar Instalación" shown).
    bool booCompletarInstalacion();

private:
    QString strCarpetaMarcador(qsizetype p_intIndice) const;
    QStringList m_colMarcadores;
};

} // namespace tolve
