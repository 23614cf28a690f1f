// The backup manager: the public class through which the main program makes
// and restores backup copies of its user data base. One object serves one
// command: the caller registers the files (booAgregarFichero), then saves
// them into one copy file (booSalvar, which verifies the copy before it
// puts it in place) or puts them back from one (booRestaurar, through the
// data base converter, which moves the data into the current structure).
//
// Every registered file is a data base, held open exclusively by the
// manager from the start of booSalvar or booRestaurar (nobody else has it
// meanwhile: a file in use fails the command before anything is touched)
// and turned shared in place at their end; the manager keeps that handle
// until it is released, so the caller reopens the file before it releases
// the manager and nobody can take the file in between.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/folder.h"
#include "platform/store/database.h"

class QIODevice;
namespace qv::safewrite {
class FileWriter;
}

namespace gescs {

class ClsConversionBD;

namespace copia {
struct Cabecera;
struct Entrada;
} // namespace copia

class QV_EXPORT clsGestorCopiaSeguridad
{
public:
    clsGestorCopiaSeguridad();
    ~clsGestorCopiaSeguridad();
    clsGestorCopiaSeguridad(const clsGestorCopiaSeguridad &) = delete;
    clsGestorCopiaSeguridad &operator=(const clsGestorCopiaSeguridad &) = delete;

    // Written into every copy and required of a copy on restore (case and
    // the blanks around a stored key do not matter).
    QString strClave;
    // A registered file is strCarpetaTrabajo/sub-path/name; the restore's
    // work folder _TMPCS and the safety copies' folder _bak lie in it.
    QString strCarpetaTrabajo;
    // The folder the file windows show first.
    QString strCarpetaSeleccionArchivos;
    // The converter booRestaurar puts a data base in place with; the caller
    // registers its tables on it.
    std::shared_ptr<ClsConversionBD> objConversorBD;
    // The form and the year of the default file name.
    QString strModelo;
    qint16 intEjercicio = 0;
    // "E" Basque, otherwise Spanish (see each message).
    QString strIdioma = QStringLiteral("C");
    // The program's read-only data base, which holds the content report's columns.
    QString strBDLectura;
    // The INI file of the content report's column widths.
    QString strFIni;
    // The stored queries the content report lists.
    std::shared_ptr<registrobas::ListaNombres> colConsultas;
    // The safety copy a restore made of the file it replaced.
    QString strFicheroBAK;
    QString strTituloListaElementos;
    QString strTituloNumElementos;

    // Registers a file to save, or the one file a restore may put back; no
    // check is made.
    bool booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo);
    // Asks for the copy file and saves the registered files into it. False
    // when the save failed; True otherwise, also when the user gave up
    // (p_booCancelado). p_strFichero is the file chosen, empty again when
    // the copy could not be written.
    bool booSalvar(QString &p_strFichero, bool &p_booCancelado);
    // Asks for a copy file, checks it whole, shows the content of a one-file
    // copy for confirmation and puts the registered file back: through the
    // converter, or by a file copy. The file it replaces is first copied to
    // _bak (strFicheroBAK). False when the restore failed; True otherwise,
    // also when the user gave up (p_booCancelado).
    bool booRestaurar(bool &p_booCancelado, bool p_booUtilizarConversor);

private:
    struct Registrado
    {
        QString strSubRuta;
        QString strNombre;
    };

    // Folder and name joined with one separator between them; case kept.
    static QString strComponerRutaCS(const QString &p_strPrimera, const QString &p_strSegunda);
    QString strNombreCopiaDefecto() const;
    QString strRutaRegistrada(const Registrado &p_Fichero) const;
    bool booCastellano() const;

    // Takes every registered file that exists exclusively; false, after its
    // box, while another user has one.
    bool booBloquear(const QString &p_strTitulo);
    // The handles of the registered files turned shared again.
    void Compartir();

    bool booRellenarCabeceras(const QString &p_strSubRuta, const QString &p_strNombre, qint64 p_lngTamComp,
                              qint64 p_lngTamOrig);
    bool booAgregarFicheroBinario(const QString &p_strFicheroImagenes, const QString &p_strImagen);
    bool booCrearFicheroCS(const QString &p_strFicheroImagenes, const QString &p_strFicheroCS);
    bool booConcatenarFicherosCS(qv::safewrite::FileWriter &p_Copia, const QString &p_strFicheroImagenes);
    bool booRecuperarCabeceras(const QString &p_strFicheroCS);
    bool booComprobarCopiaSeguridad(const QString &p_strFicheroCS);
    bool booComprobarArchivo(QIODevice &p_Copia, const copia::Entrada &p_Entrada);
    // Verify mode: every image against its file of the working folder.
    // Restore mode: every image into the work folder held, the content of a
    // one-file copy confirmed first.
    bool booRecomponerFicheros(const QString &p_strFicheroCS, bool p_booComprobar, bool &p_booCancelado,
                               QString &p_strUltimoFichero);
    bool booDescomprimirFichero(QIODevice &p_Copia, const copia::Entrada &p_Entrada, QString &p_strDestino);
    bool booAceptarContenido(const QString &p_strFicheroCS, const QString &p_strBaseDatos);
    static bool booExisteRuta(const QString &p_strRuta);
    // The work folder emptied, or made; a link in its place goes first.
    bool booPrepararCarpetaTrabajo();
    // The file about to be replaced copied to _bak as the first free
    // "<name><n>.BAK".
    bool booCopiaSeguridadDestino(const QString &p_strDestino);
    // What the copy holds beyond the files registered: the first such
    // entry's name, empty when there is none.
    QString strEntradaNoRegistrada() const;
    void MostrarFalloCopia(int p_intFallo, const QString &p_strTitulo) const;

    std::vector<Registrado> m_colFicheros;
    std::unique_ptr<copia::Cabecera> m_Cabecera;
    std::vector<qv::store::DatabaseRef> m_colBloqueos;
    // The last save's copy was written but failed its verification.
    bool m_booComprobacionFallida = false;
    // The working folder and the restore's work folder, held open.
    qv::folder::Folder m_CarpetaTrabajo;
    qv::folder::Folder m_CarpetaTmp;
};

} // namespace gescs
