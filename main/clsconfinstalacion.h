// The first-run configuration: on the first run of the program on a
// workstation it asks for a local or a network installation; for a network
// one it asks for the network folder and installs the shared data files
// there, unless another workstation has; then it records the choice in the
// program's INI file (section "Instalacion"). On every run it tells whether
// this is the first run, whether this workstation is the first of the
// network, and the working folder.
//  - Each network file is installed by exclusive creation: copied whole
//    under a temporary name in the folder, then linked into place without
//    replacing, so a file is there whole or not at all and two workstations
//    never both make one. The first workstation is the one that makes the
//    last file of the set: of two that install into one folder at once,
//    exactly one is first.
//  - A folder is taken when it holds none, all, or the first ones of the
//    network files (in registration order): the files an installation
//    killed half way left, which this one completes. A folder holding some
//    other part of them is refused.
//  - Workstations install into one folder in turn, under a lock beside the
//    files: one that finds files another is making, or is about to take
//    away, waits for that attempt to end and then looks again. So an
//    attempt that fails removes only the files it made itself, which no
//    other workstation can have taken up meanwhile.
//  - The folder and every file made in it are writable by the folder's
//    group, whatever the umask, so the users of every workstation share it.
//  - The network folder keeps the case it was typed with; it is upper-cased
//    only to compare.
#pragma once

#include <QString>
#include <QStringList>

namespace tolve {

class ClsConfInstalacion
{
public:
    // The optional recovery object: told the working folder once the
    // installation is recorded.
    class Recuperador
    {
    public:
        virtual ~Recuperador() = default;
        virtual void RecuperarDatos(const QString &p_strCarpetaTrabajo) = 0;
    };

    Recuperador *objRecuperador = nullptr;
    // The program's INI file (the application folder's TOLVE_2006.INI).
    QString StrFicheroINI;

    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    // "PrimeraVez" of section "Instalacion" (default "S") is "S".
    bool booPrimeraVez() const;
    // "TipoInstalacion" as read (default "LOCAL").
    QString strTipoInstalacion() const;
    // The application folder for a local installation; otherwise
    // "CarpetaRed" (the application folder when missing), as written.
    QString strCarpetaTrabajo() const;

    // Appends a file (its full path) to the network files; empty ones are
    // passed over.
    void AgregarArchivosRed(const QString &p_strArchivo);
    // On the first run, asks and records the installation; true unless a
    // run-time failure was met (its box "Completar Instalacion").
    bool booCompletarInstalacion();

private:
    QString strLeer(const QString &p_strClave, const QString &p_strDefecto) const;
    // The network files found in the folder: -1 when they are not the first
    // ones of the list (the folder is refused), else how many.
    qsizetype intArchivosEnCarpeta(const QString &p_strCarpeta) const;
    bool booInstalarArchivosRed(const QString &p_strCarpeta);

    QStringList m_colArchivosRed;
    bool m_booPrimerPuesto = true;
};

} // namespace tolve
