// The filing object's checks of a selection, its change of payment form and
// its filing run. Every step traps its own failure in the run's box
// ("Realizar Presentacion"); once one failed, the guarded steps are skipped,
// and the closing steps (the copies of the run's files, the release of the
// taxpayers' locks and of the filing-file name reserved) run whatever
// happened.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/b_utilidades_comun.h"
#include "common/funcconversionycolecciones.h"
#include "common/qlm_fic.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "filing/gespre/clsarbolerrores.h"
#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/f_avance.h"
#include "filing/gespre/f_formapago.h"
#include "filing/gespre/f_impresora.h"
#include "import/gesimpordao/clsgestormarimppa.h"
#include "main/aplicacion.h"
#include "main/clsdeclaracion.h"
#include "main/clsdeclarante.h"
#include "main/clsgestorred.h"
#include "main/clsobjgrabardatosbanco.h"
#include "main/clspresentacion.h"
#include "main/ficheroerrores.h"
#include "main/grabacion.h"
#include "main/qlm_fini.h"
#include "main/tolve_main.h"
#include "platform/core/appendfile.h"
#include "platform/core/msgbox.h"
#include "platform/core/profile.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "validation/gesval/clsgesval847.h"
#include "validation/orvix40/clsficherotemporal.h"
#include "validation/orvix40/clsvalfecha.h"

namespace tolve {

namespace {

using FuncConversionYColecciones::curPAN_MEM;

const QString kTituloRun = QStringLiteral("Realizar Presentacion");
// These three names serve twice: as the keys under which a return's parts sit in its object set,
// and as the object kind given to goGestorObjetos when it reads or writes a field. kDeclarante is
// also the kind of the locks asked of objGestorRed, so locking and releasing must keep using the
// same name.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDec847 = QStringLiteral("DEC847");
const QString kOtros = QStringLiteral("OTROS");

// A key the row lacks gives an empty text, the same as a column held empty, so callers cannot tell
// the two apart by this result.
QString strCampo(const gespre::colDeclaracion &p_Fila, const QString &p_strClave)
{
    const QString *valor = p_Fila.find(p_strClave);
    return valor ? *valor : QString();
}

// A column of the selection's rows, read where the last row held it: the
// rows of one list share their keys. The item under the key exactly is the
// one a keyed look-up finds.
class CampoFila
{
public:
    explicit CampoFila(QString p_strClave) : m_strClave(std::move(p_strClave)) {}
    // The place found in one row is tried first in the next, and keyIs checks it before it is
    // used. A row with its columns in another order therefore costs a new search but still gives
    // the right item. A column that is absent gives an empty text.
    QString operator()(const gespre::colDeclaracion &p_Fila)
    {
        if (!p_Fila.keyIs(m_lngLugar, m_strClave))
            m_lngLugar = p_Fila.indexOf(m_strClave);
        return m_lngLugar > 0 ? p_Fila.item(m_lngLugar) : QString();
    }

private:
    QString m_strClave;
    // Places count from 1; 0 or less means not found, so the first call has to search.
    qsizetype m_lngLugar = 0;
};

// An amount of the list in screen form, or empty.
qv::Currency curImporte(const gespre::colDeclaracion &p_Fila, const QString &p_strClave)
{
    return curPAN_MEM(qv::vb::Trim(strCampo(p_Fila, p_strClave)), 2);
}

// Val reads the number at the start of the text and gives 0 where there is none. The range is
// checked before the cast because converting a double outside the range of qint32 is undefined in
// C++. "2006" gives 2006, "12.7" is cut to 12, and "3000000000" gives 0.
qint32 lngEntero(const QString &p_strTexto)
{
    const double dbl = qv::vb::Val(p_strTexto);
    return dbl >= -2147483648.0 && dbl <= 2147483647.0 ? qint32(dbl) : 0;
}

// A selected row's key and name, read from the row once for the whole run.
struct ClaveFila
{
    // The texts are kept as the row wrote them, for the locks, the file and the messages, beside
    // the numbers that the loads and the UPDATE take. A text that is no number, or is out of
    // range, leaves its number at 0 while the text still shows what was there.
    QString strNif, strEjercicio, strPeriodo, strContador, strNombre;
    qint32 lngEjercicio = 0, lngContador = 0;
};

// The keys come out in the order of the rows, one for each, so element n belongs to row n + 1 of
// the selection; booPrepararEntrada pairs them with the loaded returns by that index.
std::vector<ClaveFila> leerClaves(const gespre::colSeleccion &p_Datos)
{
    // The five readers are made outside the loop because each remembers its column's place from
    // one row to the next; made inside, they would search again in each row.
    CampoFila nif(QStringLiteral("NIF")), ejercicio(QStringLiteral("EJERCICIO")), periodo(QStringLiteral("PER_COD")),
        contador(QStringLiteral("CONTADOR")), nombre(QStringLiteral("NOMBRE"));
    std::vector<ClaveFila> claves;
    claves.reserve(size_t(p_Datos.count()));
    for (const gespre::colDeclaracion &fila : p_Datos) {
        ClaveFila &c = claves.emplace_back();
        c.strNif = nif(fila);
        c.strEjercicio = ejercicio(fila);
        c.strPeriodo = periodo(fila);
        c.strContador = contador(fila);
        c.strNombre = nombre(fila);
        c.lngEjercicio = lngEntero(c.strEjercicio);
        c.lngContador = lngEntero(c.strContador);
    }
    return claves;
}

// A copy of a run's file for its owner alone, however the one before it was
// made: the file opened itself, moved to the copy's name where it can be (a
// rename on one file system, checked to have moved that regular file of one
// name: nothing planted at the temporary name in between), else the bytes
// read from that same descriptor.
void CopiarPropio(const QString &p_strOrigen, const QString &p_strDestino)
{
    // 256 MiB, that is 268,435,456 bytes, given as the limit both when the file is opened and when
    // it is read back for the slower copy.
    constexpr qint64 kLimite = 256 * 1024 * 1024;
    QFile fichero;
    const bool booAbierto =
        qv::regularfile::open(fichero, p_strOrigen, kLimite, nullptr, qv::regularfile::Link::Refuse);
    if (booAbierto) {
        const int fd = fichero.handle();
        struct stat abierto;
        // The checks and the change of mode work on the open descriptor, not on the name, so they
        // speak of the very file opened. The mode becomes 0600 before the move: under its final
        // name the file is then closed to other users from the first moment. If one condition
        // fails, the later ones are not tried and the copy by bytes follows.
        if (::fstat(fd, &abierto) == 0 && abierto.st_nlink == 1 && abierto.st_uid == ::geteuid() &&
            ::fchmod(fd, 0600) == 0 && qv::safewrite::moveInPlace(p_strOrigen, p_strDestino)) {
            const QByteArray origen = QFile::encodeName(p_strOrigen);
            const QByteArray destino = QFile::encodeName(p_strDestino);
            struct stat llegado;
            // Device and inode together identify a file, so equality here proves that the file
            // moved is the one opened. lstat is used so that a symbolic link is compared as itself
            // and not as what it points to.
            if (::lstat(destino.constData(), &llegado) == 0 && llegado.st_dev == abierto.st_dev &&
                llegado.st_ino == abierto.st_ino)
                return;
            // Something else went in its place: it goes back, and the copy is made from the file opened.
            ::rename(destino.constData(), origen.constData());
        }
    }
    // Reached when the file could not be opened, did not pass the checks or could not be moved.
    // With no content to write, the writer still commits, which leaves an empty copy under the
    // name instead of the one of an earlier run.
    qv::trapSilently([&] {
        const std::optional<QByteArray> contenido =
            booAbierto ? qv::regularfile::readAll(fichero, kLimite) : std::nullopt;
        // The earlier copy goes first, so that the writer makes a new file with the 0600 asked for
        // below and does not meet one with other permissions.
        QFile::remove(p_strDestino);
        qv::safewrite::FileWriter escritor(p_strDestino);
        escritor.setNewFileMode(0600);
        if (escritor.open() && (!contenido || escritor.write(*contenido)))
            escritor.commit();
    });
    // In a trap of its own, so that a failed copy does not keep the temporary from being deleted.
    qv::trapSilently([&] { QLM_FIC::BorrarFichero(p_strOrigen, QLM_FIC::RutaBorrado::ComoSeDa); });
}

// The key row of the window's return, for its stamp.
gespre::colDeclaracion filaClave(gesodao::clsgestorObjetos &o, gesodao::colObjetosMEM &p_Objetos)
{
    // The period is read from the object as PERIODO but stored as PER_COD, the name the list's
    // rows use, so that leerClaves reads this row like one of the list. The two numbers travel as
    // text and are turned back there by lngEntero. No NOMBRE is added, so that field of the key
    // stays empty.
    QString strNif, strPeriodo;
    qint32 lngEjercicio = 0, lngContador = 0;
    o.RecuperarValor(kDeclarante, QStringLiteral("NIF"), strNif, *p_Objetos.item(kDeclarante));
    o.RecuperarValor(kDec847, QStringLiteral("PERIODO"), strPeriodo, *p_Objetos.item(kDec847));
    o.RecuperarValor(kDec847, QStringLiteral("EJERCICIO"), lngEjercicio, *p_Objetos.item(kDec847));
    o.RecuperarValor(kDec847, QStringLiteral("CONTADOR"), lngContador, *p_Objetos.item(kDec847));
    gespre::colDeclaracion fila;
    fila.add(strNif, QStringLiteral("NIF"));
    fila.add(strPeriodo, QStringLiteral("PER_COD"));
    fila.add(QString::number(lngEjercicio), QStringLiteral("EJERCICIO"));
    fila.add(QString::number(lngContador), QStringLiteral("CONTADOR"));
    return fila;
}

} // namespace

// One filing run's state.
struct ClsPresentacion::Ejecucion
{
    // The selected rows; in own mode the one key row of the window's return,
    // made for its stamp.
    const gespre::colSeleccion *colDatos = nullptr;
    // Own mode: the window's objects, changed in place.
    gesodao::colObjetosMEM *objetosPropios = nullptr;
    // In own mode colDatos points at this member, so an Ejecucion must not be copied or moved once
    // it is set up. It stays empty until the print module has ended well; code that runs before
    // then has to test objetosPropios before it counts rows or takes the first one.
    gespre::colSeleccion colClavePropia;
    bool booDeudaAplaza = false;
    QString strTipo;
    // Points at the caller's manager or at the one held in propio. An empty propio is how
    // TerminarEjecucion knows that the manager is not the run's to close.
    gespre::clsGesPresentacion *job = nullptr;
    std::unique_ptr<gespre::clsGesPresentacion> propio;
    // Goes from false to true and is not set back within a run. Besides errors it records a
    // cancelled window, a refused lock and broken rules, since all of these must stop the guarded
    // steps in the same way.
    bool booFallo = false;
    // Kept apart from booFallo so that the remaining taxpayers are still checked after one broke
    // the rules and the tree can show them all. It is turned into booFallo once the returns are
    // done, before the parameters file is written.
    bool booValidacion = false;
    bool booCancelado = false;
    bool *booRefresh = nullptr;
    // Data, parameters, errors, marks.
    QString strDatos, strParametros, strErrores, strMarcas;
    // These hold for a filing, where the debt and deferral options are not read from the window:
    // both stay "N". The blank of strPrevisualizar is replaced by the window's value in both kinds
    // of run.
    QString strPrevisualizar = QStringLiteral(" "), strDeuda = QStringLiteral("N"),
            strAplazamiento = QStringLiteral("N");
    QString strLocalidad, strFecha, strImpresora, strDia, strMes, strAnyo;
    qint16 intCopiasInteresado = 0, intCopiasAdministracion = 0;
    QString strFicheroInternet;
    // True only when this run made the reservation. A file that was there already, which the user
    // chose to overwrite, leaves it false and so is not removed at the end.
    bool booFicheroReservado = false;
    // Set just before the print module is called, so it means that the module was tried, not that
    // it went well. From then on the filing file may hold the module's output, and
    // TerminarEjecucion leaves it alone.
    bool booModuloTerminado = false;
    qint32 lngEjercicio = 0;
    QString strPeriodo, strNif, strNombre;
    qint32 lngNumDeclaraciones = 0;
    // Returns with a total above zero, split by whether their row has an ENTIDAD or not. Both go
    // to the summary shown once in a filing of several returns.
    qint16 intDomiciliadas = 0, intCartaPago = 0;
    gesodao::ObjetoMEMRef objOtros;
    // The data file's blocks written so far, appended to it in one go
    // after the returns.
    QByteArray bytBloques;
    // The taxpayers this run locked, to release them and only them.
    QStringList colBloqueos;
    // The keys of the rows of colDatos, in its order, once they are read.
    std::vector<ClaveFila> colClaves;
    // The texts every return of the run is given, each write planned once.
    std::optional<gesodao::clsgestorObjetos::EscrituraRepetida> idioma, aplazamiento, deuda;

    // A guarded step: skipped after a failure; a failure of its own shows
    // the run's box and sets the flag.
    template <class F> void paso(F &&p_Paso)
    {
        // Steps may be nested: a failure inside an inner step is trapped there, the outer one runs
        // on to its end, and the flag makes its later inner steps skip. A step may also set
        // booFallo itself to stop the run without a second box, when the user has been told
        // already or has cancelled.
        if (!booFallo && !qv::trap(kTituloRun, p_Paso))
            booFallo = true;
    }
    template <class F> void siempre(F &&p_Paso)
    {
        // Runs after an earlier failure too, yet a failure of its own still sets the flag and so
        // stops the guarded steps that follow.
        if (!qv::trap(kTituloRun, p_Paso))
            booFallo = true;
    }
};

QString ClsPresentacion::strMensaje(const char *p_strGrupo, qint32 p_lngNumero) const
{
    return g.procedimientos.strObtenerMensaje(QString::fromLatin1(p_strGrupo), p_lngNumero, strIdioma);
}

// Selection ------------------------------------------------------------------

bool ClsPresentacion::booValidarSeleccion(const gespre::colSeleccion &p_Datos, const QString &p_strTipo,
                                          registrobas::ListaNombres &p_colErrores, bool)
{
    // The checks go on after the first error, so the user gets all the messages for a selection at
    // once; the flag only decides the result.
    bool booError = false;
    const bool booInternet = p_strTipo == QLatin1String("I");
    auto agregar = [&](qint32 n) {
        p_colErrores.add(strMensaje("VAL", n));
        booError = true;
    };
    const QString kTitulo = QStringLiteral("Validar Seleccion");
    if (booInternet) {
        gespre::clsGesPresentacion comun;
        bool booComun = false;
        // A check that fails by an error counts as a field that is not common. Both fields add the
        // same message 9, so a selection that mixes years as well as periods gets it twice.
        if (!qv::trap(kTitulo,
                      [&] { booComun = comun.booComprobarCampoComun(QStringLiteral("EJERCICIO"), p_Datos); }) ||
            !booComun)
            agregar(9);
        // Cleared again because a failure inside the trap would otherwise leave the answer of the
        // first check standing for the second.
        booComun = false;
        if (!qv::trap(kTitulo, [&] { booComun = comun.booComprobarCampoComun(QStringLiteral("PER_COD"), p_Datos); }) ||
            !booComun)
            agregar(9);
        // Any taxpayer seen before in the selection, whatever the order the
        // user gave the list.
        if (p_Datos.count() > 1) {
            QSet<QString> vistos;
            for (const gespre::colDeclaracion &fila : p_Datos) {
                // Trimmed and in capitals, so that "12345678a " and "12345678A" count as the same
                // taxpayer. The loop ends at the first repeat, so message 16 appears once however
                // many there are.
                const QString strNif = qv::trimmedUpper(strCampo(fila, QStringLiteral("NIF")));
                if (vistos.contains(strNif)) {
                    agregar(16);
                    break;
                }
                vistos.insert(strNif);
            }
        }
    }
    if (p_Datos.isEmpty())
        agregar(10);
    if (booInternet) {
        // A filing of exactly 100 returns passes; 101 get message 11.
        if (p_Datos.count() > 100)
            agregar(11);
        // These two amounts are looked at only when the return is filed alone. The count is tested
        // first, which makes the access to item 1, the first of the list, valid.
        if (p_Datos.count() == 1 && (!curImporte(p_Datos.item(1), QStringLiteral("GP10_RECARGO")).isZero() ||
                                     !curImporte(p_Datos.item(1), QStringLiteral("GP10_DEMORA")).isZero()))
            agregar(12);
    }
    return !booError;
}

// Takes the open window's objects, where only a filing has conditions: with a type other than "I"
// the answer is true without reading anything. If a field cannot be read, the answer is false and
// no text is added to p_colErrores.
bool ClsPresentacion::booValidarSeleccion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo,
                                          registrobas::ListaNombres &p_colErrores)
{
    if (p_strTipo != QLatin1String("I"))
        return true;
    qv::Currency curRecargo, curDemora;
    QString strAplazamiento, strDeuda;
    if (!qv::trap(QStringLiteral("Validar Seleccion"), [&] {
            gesodao::clsgestorObjetos &o = g.goGestorObjetos;
            gesodao::ObjetoMEM &declaracion = *p_Datos.item(kDec847);
            o.RecuperarValor(kDec847, QStringLiteral("GP10_RECARGO"), curRecargo, declaracion);
            o.RecuperarValor(kDec847, QStringLiteral("GP10_DEMORA"), curDemora, declaracion);
            o.RecuperarValor(kDec847, QStringLiteral("APLAZAMIENTO"), strAplazamiento, declaracion);
            o.RecuperarValor(kDec847, QStringLiteral("DEUDA"), strDeuda, declaracion);
        }))
        return false;
    bool booError = false;
    // Debt and deferral share message 18, so having both adds it once. The amounts below are
    // tested independently, and a return can get messages 18 and 12 together.
    if (strAplazamiento == u"S" || strDeuda == u"S") {
        p_colErrores.add(strMensaje("VAL", 18));
        booError = true;
    }
    if (!curRecargo.isZero() || !curDemora.isZero()) {
        p_colErrores.add(strMensaje("VAL", 12));
        booError = true;
    }
    return !booError;
}

// Change of payment form -------------------------------------------------------

bool ClsPresentacion::booModificarFormaPago(gespre::clsGesPresentacion &p_Presentacion,
                                            const gespre::colDeclaracion &p_Datos)
{
    bool booError = false;
    const QString kTitulo = QStringLiteral("Modificar Forma  Pago");
    // Starts at a positive value on purpose: if the total cannot be read, the test below does not
    // take the return for one with nothing to pay, and the dialog is still offered.
    qv::Currency curTotal = qv::Currency::fromUnits(1);
    qv::trap(kTitulo, [&] { curTotal = curImporte(p_Datos, QStringLiteral("GP10_TOTAL")); });
    // With a total of zero or less there is no payment form to change. The user gets a notice and
    // the answer is true, so the caller goes on as after an accepted dialog.
    if (curTotal <= qv::Currency()) {
        qv::trap(kTitulo, [&] { p_Presentacion.MostrarMensajeSinOpcionCambioFP(QStringLiteral("M_MENSAJE3")); });
        return true;
    }
    // The taxpayer stays locked while the dialog may store its bank data.
    Ejecucion run;
    // Of this Ejecucion only the list of locks is used; no step of a run takes place. A NIF that
    // is empty after trimming passes without a lock.
    const QString strNif = qv::vb::Trim(strCampo(p_Datos, QStringLiteral("NIF")));
    if (!booBloquearDeclarante(run, strNif))
        return false;
    if (!qv::trap(kTitulo, [&] {
            gespre::F_CAMBIARFP &dialogo = *p_Presentacion.frmCambiarFP;
            // Only the numeric value of ENTIDAD decides: "0123" gives 123 and means a direct
            // debit, while an empty text or "0000" gives 0 and does not.
            dialogo.booDomiciliacion = qv::vb::Val(strCampo(p_Datos, QStringLiteral("ENTIDAD"))) != 0;
            dialogo.strCuenta = strCampo(p_Datos, QStringLiteral("CUENTA"));
            dialogo.strEntidad = strCampo(p_Datos, QStringLiteral("ENTIDAD"));
            dialogo.strDC = strCampo(p_Datos, QStringLiteral("DC"));
            dialogo.strSucursal = strCampo(p_Datos, QStringLiteral("SUCURSAL"));
            dialogo.strNif = strCampo(p_Datos, QStringLiteral("NIF"));
            p_Presentacion.objGrabDatosBanco = std::make_shared<ClsObjGrabarDatosBanco>(g);
            dialogo.objGesPresentacion = &p_Presentacion;
            // The dialog's fields, the bank data object and its way back to the manager are all
            // set before this call. The answer is read from booAceptar after it, so a dialog not
            // accepted makes the whole method return false.
            p_Presentacion.MostrarFormularioCambiarFP();
            if (!dialogo.booAceptar)
                booError = true;
        }))
        booError = true;
    // Reached after a failure as well, since the trap above holds it. The list is empty when the
    // taxpayer was locked already before this method, and that lock then stays in place.
    for (const QString &strBloqueo : std::as_const(run.colBloqueos))
        objGestorRed->Desbloquear(kDeclarante, strBloqueo);
    return !booError;
}

// True means that the run may go on, not that there is a lock: with no network manager or an empty
// NIF nothing is locked. False comes after the user has been told, so callers set their flag
// without another message.
bool ClsPresentacion::booBloquearDeclarante(Ejecucion &p_Run, const QString &p_strNif)
{
    if (!objGestorRed || p_strNif.isEmpty())
        return true;
    // The same form is used for the lock, for the list and later for the release. Two rows of one
    // taxpayer, or one written with other capitals, thus ask for a single lock.
    const QString strClave = qv::trimmedUpper(p_strNif);
    if (p_Run.colBloqueos.contains(strClave))
        return true;
    // Tells a lock made by this call from one that was held before. Only the first kind enters
    // colBloqueos; otherwise the end of the run would release the lock of a window still open.
    bool booNuevo = false;
    if (!objGestorRed->booBloquear(kDeclarante, strClave, &booNuevo)) {
        qv::MsgBox(strMensaje("PAN", 19) + QStringLiteral("\r\n\r\n") + p_strNif, qv::vbExclamation, kTituloRun);
        return false;
    }
    // One this copy held already (an open window's) stays its holder's.
    if (booNuevo)
        p_Run.colBloqueos << strClave;
    return true;
}

// Rule errors ------------------------------------------------------------------

void ClsPresentacion::MostrarMensajesError(gespre::clsGesPresentacion &p_Presentacion, geserr::clsListaErrores &p_Lista,
                                           const QString &p_strNif, const QString &p_strNombre, qint32 p_lngIndice)
{
    qv::trap(QStringLiteral("Mostrar mensajes Error"), [&] {
        // The key comes from the return's place in the run, so the third return gets "K_3" and two
        // returns of one taxpayer have separate groups. Here the tree is only filled;
        // booPrepararEntrada shows it after the last return.
        const QString strClave = QStringLiteral("K_%1").arg(p_lngIndice);
        p_Presentacion.objArbolErrores->AgregarGrupo(p_strNif + u' ' + p_strNombre, strClave, QString(), true,
                                                     QStringLiteral("INFORMATIVO"));
        qv::KeyedCollection<gesbas::ListaNombres> colTextos;
        if (booObtenerColeccion(p_Lista, strIdioma, colTextos))
            p_Presentacion.objArbolErrores->AgregarColeccionErrores(strClave, colTextos);
    });
}

// The run ------------------------------------------------------------------------

bool ClsPresentacion::booRealizarPresentacion(const gespre::colSeleccion &p_Datos, const QString &p_strTipo,
                                              bool &p_booRefresh, gespre::clsGesPresentacion *p_Presentacion)
{
    // The run keeps pointers to the caller's selection and to its refresh flag, without copies.
    // Both live as long as this call, and so does the run.
    Ejecucion run;
    run.colDatos = &p_Datos;
    run.strTipo = p_strTipo;
    run.booRefresh = &p_booRefresh;
    return booEjecutar(run, p_Presentacion);
}

bool ClsPresentacion::booRealizarPresentacion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo,
                                              bool &p_booRefresh)
{
    Ejecucion run;
    run.objetosPropios = &p_Datos;
    // The collection is still empty here and gets its row just before the stamp. The null manager
    // passed below makes booEjecutar build one of its own.
    run.colDatos = &run.colClavePropia;
    run.strTipo = p_strTipo;
    run.booRefresh = &p_booRefresh;
    return booEjecutar(run, nullptr);
}

bool ClsPresentacion::booEjecutar(Ejecucion &run, gespre::clsGesPresentacion *p_Presentacion)
{
    const gespre::colSeleccion &p_Datos = *run.colDatos;
    bool &p_booRefresh = *run.booRefresh;
    // The results of an earlier run are cleared first, so that after any early exit the caller
    // does not read old values.
    p_booRefresh = false;
    booVelmorBaiMostrado = false;
    m_colSinSellar.clear();
    const QString strPrograma = strCarpetaPrograma.isEmpty() ? strCarpetaAplicacion() : strCarpetaPrograma;

    // The filing manager: the caller's, or one of the run's own.
    run.siempre([&] {
        if (p_Presentacion) {
            run.job = p_Presentacion;
            return;
        }
        run.propio = std::make_unique<gespre::clsGesPresentacion>();
        // Set as soon as the manager exists, before it is configured. If the configuration fails,
        // the run is marked as failed but still has a manager, so it reaches TerminarEjecucion,
        // which closes it.
        run.job = run.propio.get();
        run.job->strIdioma = strIdioma;
        run.job->strBD = QLM_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("DUZODA06.MDB"));
        run.job->strConsulta = QStringLiteral("LST03");
        run.job->strFicConfiguracion = QLM_FIC::strComponerRuta(strPrograma, QStringLiteral("TOLVE_2006.INI"));
        run.job->booExclusivo = false;
        run.job->booCargarConfiguracion(QLM_FIC::strComponerRuta(strPrograma, QStringLiteral("VEDIZE06.MDB")));
    });
    // Without a manager there is nothing to undo yet: no temporary file, lock or reserved name has
    // been made, so leaving before TerminarEjecucion is correct at this point and no later.
    if (!run.job)
        return false;

    // The run's four files, made exclusively in the temporary folder.
    run.siempre([&] {
        orvix40::clsFicheroTemporal temporal;
        // The names are filled one by one. If the third cannot be made, the first two are still
        // tidied away at the end, while the empty names are passed over there.
        for (QString *fichero : {&run.strDatos, &run.strParametros, &run.strErrores, &run.strMarcas}) {
            *fichero = temporal.strCrear(QString(), QStringLiteral("KWE"), qint16(0));
            if (fichero->isEmpty())
                throw qv::VbError::internalError(QStringLiteral("No se ha podido crear un fichero temporal"));
        }
    });

    run.paso([&] {
        if (run.objetosPropios) {
            gesodao::colObjetosMEM &objetos = *run.objetosPropios;
            gesodao::clsgestorObjetos &o = g.goGestorObjetos;
            qv::Currency curTotal;
            o.RecuperarValor(kDec847, QStringLiteral("EJERCICIO"), run.lngEjercicio, *objetos.item(kDec847));
            o.RecuperarValor(kDec847, QStringLiteral("PERIODO"), run.strPeriodo, *objetos.item(kDec847));
            o.RecuperarValor(kDeclarante, QStringLiteral("NIF"), run.strNif, *objetos.item(kDeclarante));
            o.RecuperarValor(kDeclarante, QStringLiteral("NOMBRE"), run.strNombre, *objetos.item(kDeclarante));
            o.RecuperarValor(kDec847, QStringLiteral("GP10_TOTAL"), curTotal, *objetos.item(kDec847));
            // The debt and deferral options are offered for a single return with something to pay;
            // this is the same condition the list's rows meet below with their count of 1.
            run.booDeudaAplaza = curTotal > qv::Currency();
            run.lngNumDeclaraciones = 1;
            return;
        }
        const gespre::colDeclaracion &primera = p_Datos.item(1);
        run.lngEjercicio = lngEntero(strCampo(primera, QStringLiteral("EJERCICIO")));
        run.strPeriodo = strCampo(primera, QStringLiteral("PER_COD"));
        run.lngNumDeclaraciones = qint32(p_Datos.count());
        run.booDeudaAplaza = p_Datos.count() == 1 && curImporte(primera, QStringLiteral("GP10_TOTAL")) > qv::Currency();
        // With several returns strNif stays empty, and so it reaches the naming of the filing
        // file, because no one taxpayer stands for the whole selection.
        if (p_Datos.count() == 1)
            run.strNif = strCampo(primera, QStringLiteral("NIF"));
        // A return with a total of zero or less is in neither count. Rows with totals 50 with an
        // ENTIDAD, 80 without one and 0 give one in intDomiciliadas, one in intCartaPago and
        // nothing for the third.
        for (const gespre::colDeclaracion &fila : p_Datos) {
            if (curImporte(fila, QStringLiteral("GP10_TOTAL")) > qv::Currency()) {
                if (qv::vb::Trim(strCampo(fila, QStringLiteral("ENTIDAD"))).isEmpty())
                    ++run.intCartaPago;
                else
                    ++run.intDomiciliadas;
            }
        }
    });

    // The returned value is not needed here: booPrepararEntrada leaves any failure in
    // run.booFallo, which decides below whether the print module is called.
    run.paso([&] { booPrepararEntrada(run); });

    // The print module, with the parameters file as its one argument.
    int intEstado = 0;
    QString strErrorModulo;
    bool booModuloCorrecto = false;
    if (!run.booFallo) {
        const QString strModulo = QLM_FIC::strComponerRuta(strPrograma, QStringLiteral("ModImp/QVM84706"));
        run.booModuloTerminado = true;
        booModuloCorrecto = run.job->booLlamarModuloImpresion(strModulo, {run.strParametros}, &intEstado,
                                                              &strErrorModulo, lngSegundosModuloImpresion);
    }

    // What the print module said.
    if (run.booModuloTerminado) {
        LecturaErrores lectura;
        // The errors file is read whatever the module's exit was, as it may explain a bad one. If
        // the formats or the file cannot be read, this step shows its box and sets booFallo, which
        // keeps the branches below from stamping anything.
        run.siempre([&] {
            gesficdao::clsProcesadorFicheros procesador;
            if (!objLectura || !procesador.booFormatos_Cargar(objLectura->Dtb, QStringLiteral("MI_FORMATO_LOG")))
                throw qv::VbError::internalError(
                    QStringLiteral("No se pueden cargar los formatos del fichero de errores (MI_FORMATO_LOG)"));
            lectura = LeerFicheroErrores(run.strErrores, procesador);
        });
        // The order of these branches matters. A complete errors file with a serious error comes
        // first, since it says more than the exit state; next a module that ended badly; then a
        // missing or incomplete file; and the stamping comes last.
        if (lectura.booCerrado() && lectura.booGrave) {
            // The print module's own account, whatever its exit.
            run.booFallo = true;
            qv::trap(kTituloRun, [&] { run.job->booMostrarFichero(run.strErrores); });
        } else if (!booModuloCorrecto) {
            run.booFallo = true;
            // The file is not complete here, but serious errors already in it are still worth more
            // to the user than the bare state number.
            if (lectura.booGrave)
                qv::trap(kTituloRun, [&] { run.job->booMostrarFichero(run.strErrores); });
            else
                qv::MsgBox(QStringLiteral("El módulo de impresión no ha terminado correctamente (estado %1). %2")
                               .arg(intEstado)
                               .arg(strErrorModulo),
                           qv::vbInformation, kTituloRun);
        } else if (!lectura.booCerrado() && !run.booFallo) {
            // A good exit is not enough: without the closing of the errors file nothing shows that
            // the returns were processed to the end, so none is stamped. If reading it had already
            // failed with a box, the flag keeps a second one from appearing.
            run.booFallo = true;
            qv::MsgBox(lectura.estado == LecturaErrores::Estado::SinCierre
                           ? QStringLiteral("El fichero de errores del módulo de impresión está incompleto: no se ha "
                                            "marcado ninguna declaración como presentada.")
                           : QStringLiteral("El módulo de impresión no ha dejado fichero de errores: no se ha marcado "
                                            "ninguna declaración como presentada."),
                       qv::vbInformation, kTituloRun);
        } else if (!run.booFallo) {
            // Reached only with a good exit, a complete errors file without serious errors and no
            // earlier failure. The caller is asked to refresh even if some stamp then fails, since
            // others may have been written.
            p_booRefresh = true;
            if (run.objetosPropios)
                qv::trap(kTituloRun,
                         [&] { run.colClavePropia.add(filaClave(g.goGestorObjetos, *run.objetosPropios)); });
            // A stamp that cannot be written does not set booFallo: the filing itself is done and
            // the run returns true. The returns concerned are left in m_colSinSellar and named in
            // a box.
            SellarDeclaraciones(run);
            // Filed from the return window: the online tax office is offered here.
            if (run.objetosPropios && run.strTipo == QLatin1String("I"))
                qv::trap(kTituloRun, [&] { booVelmorBaiMostrado = run.job->booMostrarConexionVelmorBai(); });
        }
    }

    TerminarEjecucion(run);
    return !run.booFallo;
}

// One return of the run, in its object set with the run's "OTROS": its
// language, debt and deferral; the taxpayer's rules; then, while no
// taxpayer of the run broke them, the test build's reference, the bank data
// notice or the payment summary of a filing, and its block of the data file.
void ClsPresentacion::DeclaracionDeLaEjecucion(Ejecucion &run, const gesodao::ObjetoMEMRef &declarante,
                                               const gesodao::ObjetoMEMRef &declaracion, const QString &strNif,
                                               const QString &strNombre, qint32 i, qint32 lngContador)
{
    gespre::clsGesPresentacion &job = *run.job;
    gespre::F_AVANCE &avance = *job.frmAvance;
    // objetosPropios is tested first because in own mode the selection is still empty at this
    // point, and its count would be 0 and not 1.
    const bool booUnica = run.objetosPropios || run.colDatos->count() == 1;
    gesodao::colObjetosMEM objetos;
    run.paso([&] {
        // Made at the first return and kept for the rest of the run. They are built inside the
        // step, so that a failure in planning them is trapped like any other.
        if (!run.idioma) {
            run.idioma.emplace(g.goGestorObjetos, kDec847, QStringLiteral("IDIOMA"));
            run.aplazamiento.emplace(g.goGestorObjetos, kDec847, QStringLiteral("APLAZAMIENTO"));
            run.deuda.emplace(g.goGestorObjetos, kDec847, QStringLiteral("DEUDA"));
        }
        run.idioma->Asignar(strIdioma, *declaracion);
        objetos.add(declarante, kDeclarante);
        objetos.add(declaracion, kDec847);
        objetos.add(run.objOtros, kOtros);
        run.aplazamiento->Asignar(run.strAplazamiento, *declaracion);
        run.deuda->Asignar(run.strDeuda, *declaracion);
    });
    run.paso([&] {
        auto lista = g.goGestorErrores.objCrearListaErrores();
        // The language has to be set before the check, as MostrarMensajesError later takes the
        // texts in this same one.
        g.goGestorValidaciones.strIdioma = strIdioma;
        if (!g.goGestorValidaciones.booValidarDeclarante(*declarante, *lista)) {
            // Broken rules leave booFallo alone, so the next returns are still checked. From here
            // on, though, neither this return nor the later ones show a payment window or add a
            // block.
            run.booValidacion = true;
            MostrarMensajesError(job, *lista, strNif, strNombre, i);
        }
    });
    run.paso([&] {
        // objOtros is shared by all returns of the run, so the reference is overwritten for each
        // one and must be set before its block is made at the end of this method.
        if (!run.booValidacion && qv::sys::buildVersion().revision > 0)
            g.goGestorObjetos.AsignarValor(kOtros, QStringLiteral("REFERENCIA"), QString::number(lngContador),
                                           *run.objOtros);
    });
    run.paso([&] {
        if (run.booValidacion || run.strTipo != QLatin1String("I"))
            return;
        if (booUnica) {
            qv::Currency curTotal;
            g.goGestorObjetos.RecuperarValor(kDec847, QStringLiteral("GP10_TOTAL"), curTotal, *declaracion);
            // With nothing to pay there is no notice and the return goes straight on to its block.
            if (curTotal > qv::Currency()) {
                gespre::F_AVISOFORMAPAGO &n = *job.frmAvisoCartaPago;
                QString strEntidad, strSucursal, strDC, strCuenta;
                g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("ENTIDAD"), strEntidad, *declarante);
                g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("SUCURSAL"), strSucursal, *declarante);
                g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("DC"), strDC, *declarante);
                g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("CUENTA"), strCuenta, *declarante);
                job.objGrabDatosBanco = std::make_shared<ClsObjGrabarDatosBanco>(g);
                n.strEntidad = strEntidad;
                n.strSucursal = strSucursal;
                n.strDC = strDC;
                n.strCuenta = strCuenta;
                n.strNif = strNif;
                // One part with a value other than zero is enough to count as a direct debit. Four
                // empty parts, or parts of zeros such as "0000" and "00", add up to 0 and do not.
                n.booDomiciliacion =
                    qv::vb::Val(strEntidad) + qv::vb::Val(strSucursal) + qv::vb::Val(strDC) + qv::vb::Val(strCuenta) !=
                    0;
                n.objGesPresentacion = &job;
                job.MostrarFormularioAvisoCartaPago(&avance);
                // Asked for even when the user then cancels the filing, because the bank data was
                // already changed in the notice. It is only set here, so an earlier request is not
                // lost.
                if (n.booModificado)
                    *run.booRefresh = true;
                run.booCancelado = !n.booAceptar;
                // The taxpayer's object was loaded before the notice was shown. Without this copy
                // the block written below would still carry the old account.
                if (!run.booCancelado && n.booModificado) {
                    g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("ENTIDAD"), n.strEntidad, *declarante);
                    g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("SUCURSAL"), n.strSucursal, *declarante);
                    g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("DC"), n.strDC, *declarante);
                    g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("CUENTA"), n.strCuenta, *declarante);
                }
            }
        } else if (i == 1) {
            // One summary speaks for the whole selection, so it is shown at the first return only.
            // If that one broke the rules the summary is left out, and the run will not reach the
            // print module anyway.
            job.MostrarMensajeDomiciliacionCartaPago(run.intDomiciliadas, run.intCartaPago, run.booCancelado, &avance);
        }
        // Cancelling ends the run like a failure but without a box: the block of this return, the
        // ones after it and the print module are all skipped.
        if (run.booCancelado)
            run.booFallo = true;
    });
    // A return that cannot be written whole stops the run here.
    run.paso([&] {
        // The block is added to bytBloques in memory; the data file itself is written once, after
        // the loop in booPrepararEntrada.
        if (!run.booValidacion && !booCrearFicheroDatos(objetos, run.strDatos, &run.bytBloques))
            run.booFallo = true;
    });
}

bool ClsPresentacion::booPrepararEntrada(Ejecucion &run)
{
    gespre::clsGesPresentacion &job = *run.job;
    const gespre::colSeleccion &p_Datos = *run.colDatos;
    const bool booImpresion = run.strTipo == QLatin1String("P");

    // Print options.
    run.paso([&] {
        gespre::F_IMPRESORA &w = *job.frmImpresora;
        w.strIdioma = strIdioma;
        w.booHabilDeudaAplaza = run.booDeudaAplaza;
        w.booImpresion = booImpresion;
        // The filing file's name, or why there is none.
        QString strNif = run.strNif;
        // The period code is read as a number of at most two digits followed by one last
        // character. "3T" gives 3 and "T", "12M" gives 12 and "M", and "T" alone gives 0 and "T".
        // "123M" has a third digit before its end and is refused, as is an empty code.
        QString strPeriodicidad;
        qint16 intNumero = 0;
        bool booPeriodo = !run.strPeriodo.isEmpty();
        const QString strPeriodo = run.strPeriodo;
        for (qsizetype i = 0; booPeriodo && i + 1 < strPeriodo.size(); ++i) {
            if (!strPeriodo.at(i).isDigit() || i >= 2)
                booPeriodo = false;
            else
                intNumero = qint16(intNumero * 10 + strPeriodo.at(i).digitValue());
        }
        if (booPeriodo)
            strPeriodicidad = strPeriodo.right(1);
        QString strNombre;
        if (booPeriodo && run.lngEjercicio >= 0)
            strNombre = job.strNombreFicheroInternet(
                qint16(run.lngEjercicio), strPeriodicidad, intNumero, run.lngNumDeclaraciones, qv::vb::Trim(strNif),
                QStringLiteral("847"),
                QLM_FIC::strComponerRuta(strCarpetaPrograma.isEmpty() ? strCarpetaAplicacion() : strCarpetaPrograma,
                                         QStringLiteral("Internet")));
        // Only a filing needs the name. A print run goes on with it empty.
        if (!booImpresion && strNombre.isEmpty()) {
            if (!booPeriodo)
                qv::MsgBox(QStringLiteral("El código de periodo '%1' no da nombre al fichero de presentación.")
                               .arg(strPeriodo),
                           qv::vbInformation, kTituloRun);
            run.booFallo = true;
            return;
        }
        // The proposed name has to be in the window before it is shown, since the user may change
        // it there; the final one is read back from the same parameter afterwards.
        w.setStrValorParametro(QStringLiteral("FIN"), strNombre);
        job.MostrarFormularioImpresion();
        if (!w.booAceptarPulsado) {
            run.booFallo = true;
            return;
        }
        run.strPrevisualizar = w.strValorParametro(QStringLiteral("PREV"));
        // Read from the window after it closes, not from the run's type. The options of each kind
        // are taken only in their own branch, and those not read keep their starting values.
        if (w.booImpresion) {
            run.strDeuda = w.strValorParametro(QStringLiteral("DEU"));
            run.strAplazamiento = w.strValorParametro(QStringLiteral("APL"));
            run.strLocalidad = w.strValorParametro(QStringLiteral("LOC"));
            run.strFecha = w.strValorParametro(QStringLiteral("FEC"));
            run.strImpresora = w.strValorParametro(QStringLiteral("IMP"));
            // Val gives 0 for an empty or non-numeric text, so a field left blank means no copies.
            run.intCopiasInteresado = qint16(qv::vb::CInt(qv::vb::Val(w.strValorParametro(QStringLiteral("INT")))));
            run.intCopiasAdministracion = qint16(qv::vb::CInt(qv::vb::Val(w.strValorParametro(QStringLiteral("ADM")))));
            // The date by the validator's own reading, as the window checked it.
            orvix40::clsValFecha fecha;
            fecha.setStrValor(run.strFecha);
            run.strDia = QString::number(fecha.intDia());
            run.strAnyo = QString::number(fecha.intAno_con_siglo());
            const gesbas::ListaCodigos &meses = g.gcolListas.item(QStringLiteral("MESES"));
            const qint16 intMes = fecha.intMes();
            // The month is checked before it is used because the list counts from 1. For a date
            // without a usable month strMes stays empty and the look-up is not made.
            if (intMes >= 1 && intMes <= meses.count())
                run.strMes = meses.item(intMes).item(strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS")
                                                                                     : QStringLiteral("DES_EUS"));
        } else {
            run.strFicheroInternet = w.strValorParametro(QStringLiteral("FIN"));
            run.strImpresora = w.strValorParametro(QStringLiteral("IMP"));
            // The name is held from now on, so that another copy filing at
            // once takes another; one the user chose to overwrite is there.
            if (!QFileInfo::exists(run.strFicheroInternet)) {
                QString strCausa;
                if (!gespre::clsGesPresentacion::booReservarFicheroInternet(run.strFicheroInternet, &strCausa)) {
                    qv::MsgBox(strCausa, qv::vbInformation, kTituloRun);
                    run.booFallo = true;
                    return;
                }
                run.booFicheroReservado = true;
            }
        }
    });

    run.paso([&] {
        // One object for the whole run: each return's set refers to this same one. The place and
        // date are filled in only for printing.
        run.objOtros = qv::newCollection();
        g.goGestorObjetos.booCrearObjeto(kOtros, *run.objOtros);
        g.goGestorObjetos.AsignarValor(kOtros, QStringLiteral("MODELO"), QStringLiteral("847"), *run.objOtros);
        if (booImpresion) {
            g.goGestorObjetos.AsignarValor(kOtros, QStringLiteral("LOCALIDAD"), run.strLocalidad, *run.objOtros);
            g.goGestorObjetos.AsignarValor(kOtros, QStringLiteral("DIA"), run.strDia, *run.objOtros);
            g.goGestorObjetos.AsignarValor(kOtros, QStringLiteral("MES"), run.strMes, *run.objOtros);
            g.goGestorObjetos.AsignarValor(kOtros, QStringLiteral("ANYO"), run.strAnyo, *run.objOtros);
            g.goGestorObjetos.AsignarValor(kOtros, QStringLiteral("PIE_PAG"), QString(), *run.objOtros);
        }
    });

    gespre::F_AVANCE &avance = *job.frmAvance;
    run.paso([&] {
        avance.lngIncremento = 1;
        avance.lngMaximo = 10000;
        avance.lngMinimo = 1;
        avance.booAutoReverse = true;
        avance.booAutoIncremento = true;
        job.MostrarFormularioAvance();
    });

    // Done whatever happened before, because the manager may be the caller's and have served an
    // earlier run, whose errors should not appear among those of this one.
    run.siempre([&] {
        job.objArbolErrores->Inicializar();
        job.objArbolErrores->setStrModelo(QStringLiteral("847"));
    });

    // The returns, in list order.
    if (!run.booFallo) {
        if (run.objetosPropios) {
            // The window's return, its objects as they are.
            gesodao::colObjetosMEM &propios = *run.objetosPropios;
            // These are references to the window's own objects, so the language, debt, deferral
            // and any new bank data assigned during the run are changed in the window's return
            // too.
            gesodao::ObjetoMEMRef declarante = propios.item(kDeclarante);
            gesodao::ObjetoMEMRef declaracion = propios.item(kDec847);
            qint32 lngContador = 0;
            run.paso([&] {
                g.goGestorObjetos.RecuperarValor(kDec847, QStringLiteral("CONTADOR"), lngContador, *declaracion);
            });
            if (!booBloquearDeclarante(run, run.strNif))
                run.booFallo = true;
            run.paso([&] {
                DeclaracionDeLaEjecucion(run, declarante, declaracion, run.strNif, run.strNombre, 1, lngContador);
            });
        } else {
            // Each taxpayer locked before its data is read, against another
            // copy changing it meanwhile, and until its stamp.
            run.colClaves = leerClaves(p_Datos);
            // The loop goes on after a refusal, so the user hears of every taxpayer that is in use
            // and not just the first. The locks already obtained are released at the end of the
            // run.
            for (const ClaveFila &c : run.colClaves)
                if (!booBloquearDeclarante(run, c.strNif))
                    run.booFallo = true;
            // All taxpayers and returns read at once; each is used as the
            // loads one by one would leave it.
            std::vector<DeclaracionCargada> cargadas(run.colClaves.size());
            for (size_t n = 0; n < cargadas.size(); ++n) {
                const ClaveFila &c = run.colClaves[n];
                DeclaracionCargada &d = cargadas[n];
                d.strNif = c.strNif;
                d.lngEjercicio = c.lngEjercicio;
                d.strPeriodo = c.strPeriodo;
                d.lngContador = c.lngContador;
            }
            // If the load fails as a whole, the entries keep their empty references and false
            // marks, and the loop below deals with them as returns not found.
            run.siempre([&] { clsDeclaracion(g).CargarVarias(cargadas); });
            qint32 i = 0;
            for (const ClaveFila &c : run.colClaves) {
                // i indexes from 0 here and is then one higher for the rest of the pass. The first
                // return takes element 0 but is passed on as 1, which is what the payment summary
                // and the "K_1" of the error tree count on.
                DeclaracionCargada &d = cargadas[size_t(i++)];
                run.booCancelado = false;
                // The code below dereferences both objects, so a return that was not loaded gets
                // empty ones; the run is then marked as failed by the marks and not by a null
                // reference.
                if (!d.declarante) {
                    d.declarante = qv::newCollection();
                    d.declaracion = qv::newCollection();
                }
                if (!d.booDeclarante)
                    run.booFallo = true;
                run.paso([&] {
                    if (!d.booDeclaracion)
                        run.booFallo = true;
                });
                run.paso([&] {
                    DeclaracionDeLaEjecucion(run, d.declarante, d.declaracion, d.strNif, c.strNombre, i, d.lngContador);
                });
                // The bar advances for skipped returns too, so that it reaches its end. A name
                // that cannot be read is no reason to fail the run, hence the silent trap.
                qv::trapSilently([&] {
                    QString strNombreCargado;
                    g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("NOMBRE"), strNombreCargado,
                                                     *d.declarante);
                    avance.Avanzar(strNombreCargado);
                });
                // Released as the run goes.
                d.declarante.reset();
                d.declaracion.reset();
            }
        }
        // Runs after a failure as well, so the copy of the data file left at the end holds the
        // blocks of the returns completed before it. The close is checked too, since a buffered
        // write may fail only then.
        run.siempre([&] {
            if (run.bytBloques.isEmpty())
                return;
            qv::appendfile::FileAppender fichero(run.strDatos);
            if (!fichero.open() || !fichero.write(run.bytBloques) || !fichero.close())
                throw qv::VbError::ofFileError(fichero.error());
        });
        qv::trapSilently([&] { avance.Descargar(true); });
    } else {
        qv::trapSilently([&] { avance.Descargar(false); });
    }

    // Rule errors: the tree, and no print module.
    if (run.booValidacion) {
        // Set before the window is shown and before the steps below, so that neither the
        // parameters nor the marks file is written and booEjecutar does not call the print module.
        run.booFallo = true;
        qv::trap(kTituloRun, [&] { job.objArbolErrores->MostrarVentana(job.objGestorMensajes, true); });
    }

    // The parameters file.
    run.paso([&] {
        const QString kSeccion = QStringLiteral("Parametros");
        const bool booInternet = run.strTipo == QLatin1String("I");
        // The two kinds of run share one set of keys. A filing gives 0 for both numbers of copies,
        // and a print run gives an empty FICHEROINTERNET, so the print module finds each key
        // present in either case.
        const std::pair<const char *, QString> claves[] = {
            {"FICHERODATOS", run.strDatos},
            {"FICHEROERRORES", run.strErrores},
            {"FICHEROINTERNET", booInternet ? run.strFicheroInternet : QString()},
            {"COPIASINTERESADO", QString::number(booInternet ? 0 : run.intCopiasInteresado)},
            {"COPIASADMINISTRACION", QString::number(booInternet ? 0 : run.intCopiasAdministracion)},
            {"IMPRESORA", run.strImpresora},
            {"KWE", QStringLiteral("S")},
            {"IDIOMA", strIdioma},
            {"PREVISUALIZAR", run.strPrevisualizar},
        };
        // One rewrite of the file for all its keys, the origin mark last.
        QList<qv::profile::KeyValue> valores;
        for (const auto &[clave, valor] : claves)
            valores.append({kSeccion, QString::fromLatin1(clave), valor});
        // The value kept when the origin mark cannot be obtained. That failure is trapped on its
        // own and does not stop the run.
        QString strOrigen = QStringLiteral("I");
        qv::trap(QStringLiteral("GrabarMarcaOrigenPrograma"), [&] { strOrigen = QLM_FINI::strMarcaOrigenPrograma(); });
        valores.append({kSeccion, QStringLiteral("TIPO_ORIGEN"), strOrigen});
        // A temporary of the run's own: no disk sync.
        if (!qv::profile::writeScratchStrings(run.strParametros, valores))
            throw qv::VbError::internalError(
                QStringLiteral("No se ha podido escribir el fichero de parámetros '%1'").arg(run.strParametros));
    });

    // The marks file: its result does not count.
    run.paso([&] {
        // Comes after the parameters file because it is given that file's name. Only the returned
        // value is ignored: an error thrown here is still trapped by the step and fails the run.
        gesimpordao::clsGestorMarImpPA marcas;
        marcas.booGenerarFicheroMarcas(g.goInterfazAlmacEscritura.Dtb, run.strMarcas, run.strParametros);
    });
    return !run.booFallo;
}

void ClsPresentacion::SellarDeclaraciones(Ejecucion &run)
{
    // All the stamps of a run hold together: one transaction, each one row.
    const QString strFecha = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Date and time are taken once, before the loop, so the returns of one run all carry the same
    // stamp.
    const QString strHora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    QStringList colSinSellar;
    bool booGrabado = false;
    // In a run from the list the keys were read already and the sizes match. In own mode colClaves
    // is empty while colDatos now has its one row, so 0 against 1 makes it read here.
    if (run.colClaves.size() != size_t(run.colDatos->count()))
        run.colClaves = leerClaves(*run.colDatos);
    const auto referencia = [](const ClaveFila &c) {
        return QStringLiteral("%1 %2 %3 %4").arg(qv::vb::Trim(c.strNif), c.strEjercicio, c.strPeriodo, c.strContador);
    };
    qv::trap(QStringLiteral("Actualizar Tabla"), [&] {
        GrabacionConjunta grabacion(g.goInterfazAlmacEscritura);
        // Returning here leaves booGrabado false, which below reports all the returns as not
        // stamped.
        if (!grabacion.booEmpezar())
            return;
        for (const ClaveFila &c : run.colClaves) {
            // The values follow the order of the question marks in the statement: three to set,
            // then the four of the key. Changing one list without the other would stamp the wrong
            // row or none.
            const QList<qv::Variant> valores{strFecha,       strHora,      run.strTipo,  c.strNif,
                                             c.lngEjercicio, c.strPeriodo, c.lngContador};
            if (!grabacion.booEjecutar(QStringLiteral("UPDATE [DECLARACION 847] SET FECHA = ?, HORA = ?, DESTINO = ? "
                                                      "WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ? AND "
                                                      "CONTADOR = ?"),
                                       valores, true))
                colSinSellar << referencia(c);
        }
        // Until this answers true no stamp counts, not even those whose UPDATE went well.
        booGrabado = grabacion.booTerminar();
    });
    // Without the closing of the transaction none of the stamps stands, so the partial list is
    // replaced by all returns. With three returns of which the second fails, a good end reports
    // only the second and a bad one all three.
    if (!booGrabado) {
        colSinSellar.clear();
        for (const ClaveFila &c : run.colClaves)
            colSinSellar << referencia(c);
    }
    m_colSinSellar = colSinSellar;
    if (!colSinSellar.isEmpty())
        qv::MsgBox(QStringLiteral("Estas declaraciones se han procesado, pero no se ha podido anotar en ellas la "
                                  "fecha, la hora y el destino:\r\n\r\n") +
                       colSinSellar.join(QStringLiteral("\r\n")),
                   qv::vbExclamation, QStringLiteral("Actualizar Tabla"));
}

void ClsPresentacion::TerminarEjecucion(Ejecucion &run)
{
    const QString strPrograma = strCarpetaPrograma.isEmpty() ? strCarpetaAplicacion() : strCarpetaPrograma;
    // Fixed names in the program's folder, so each run replaces the copies of the one before. A
    // file whose name is still empty was not made and is passed over.
    const std::pair<QString *, const char *> copias[] = {{&run.strDatos, "KWEDAT.TXT"},
                                                         {&run.strErrores, "KWEERR.TXT"},
                                                         {&run.strParametros, "KWEPAR.TXT"},
                                                         {&run.strMarcas, "KWEMAR.TXT"}};
    for (const auto &[origen, destino] : copias)
        if (!origen->isEmpty())
            CopiarPropio(*origen, QLM_FIC::strComponerRuta(strPrograma, QString::fromLatin1(destino)));
    // A name reserved for a print module that never wrote it goes again.
    if (run.booFicheroReservado && !run.booModuloTerminado)
        qv::trapSilently([&] {
            // Only an empty file is removed: if something has been written under the reserved name
            // it stays. A file that is no longer there also has size 0, and removing it then does
            // nothing.
            if (QFileInfo(run.strFicheroInternet).size() == 0)
                QFile::remove(run.strFicheroInternet);
        });
    run.objOtros.reset();
    // By now the stamps are written, so the taxpayers stay locked from the reading of their data
    // until then. The list holds just the locks this run made, and those of open windows remain.
    if (objGestorRed)
        for (const QString &strNif : std::as_const(run.colBloqueos))
            objGestorRed->Desbloquear(kDeclarante, strNif);
    run.colBloqueos.clear();
    // The run closes the manager it made itself. The caller's stays open, and its selection window
    // is brought back to the user instead.
    if (run.propio) {
        qv::trapSilently([&] { run.propio->Cerrar(); });
        run.propio.reset();
    } else if (run.job) {
        qv::trapSilently([&] { run.job->booActivarFormularioSeleccion(); });
    }
}

// The return entry window's seam --------------------------------------------------

namespace {

// Lets the return entry window check and file its own objects through the PresentacionVentana
// interface, without knowing ClsPresentacion. It owns the filing object, so what one run leaves
// there can be asked for as long as the adapter lives.
class PresentacionDeVentana final : public PresentacionVentana
{
public:
    PresentacionDeVentana(Globales &p_Globales, const QString &p_strIdioma) : m_Presentacion(p_Globales)
    {
        m_Presentacion.strIdioma = p_strIdioma;
    }
    // Gives the factory's preparation step the inner object, to fill in what the interface does
    // not offer: the reading store, the network manager and the folders.
    ClsPresentacion &presentacion() { return m_Presentacion; }

    // The window calls it for its own objects only.
    bool booValidarSeleccion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo,
                             qv::KeyedCollection<QString> &p_colErrores, bool) override
    {
        // The last flag is not passed on: the overload for the window's objects takes three
        // arguments.
        return m_Presentacion.booValidarSeleccion(p_Datos, p_strTipo, p_colErrores);
    }
    bool booRealizarPresentacion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo, bool &p_booRefresh) override
    {
        return m_Presentacion.booRealizarPresentacion(p_Datos, p_strTipo, p_booRefresh);
    }
    // Tells of the latest run, since booEjecutar clears the mark at its start. It is to be asked
    // after booRealizarPresentacion.
    bool booVelmorBaiMostrado() const override { return m_Presentacion.booVelmorBaiMostrado; }

private:
    ClsPresentacion m_Presentacion;
};

} // namespace

// The returned function keeps its own copy of p_Preparar and makes a new adapter at each call,
// owned by whoever asked. An empty p_Preparar is allowed and leaves the object with just its
// language set.
FabricaPresentacion fabricaPresentacion(std::function<void(ClsPresentacion &)> p_Preparar)
{
    return [p_Preparar](Globales &p_Globales, const QString &p_strIdioma) -> std::unique_ptr<PresentacionVentana> {
        auto objeto = std::make_unique<PresentacionDeVentana>(p_Globales, p_strIdioma);
        if (p_Preparar)
            p_Preparar(objeto->presentacion());
        return objeto;
    };
}

void InstalarPresentacionVentana()
{
    // The globals are read when a window asks for its object, not when this is installed, so they
    // may be filled in later. The two pointers are borrowed: the objects behind them have to
    // outlive the filing object.
    setFabricaPresentacion(fabricaPresentacion([](ClsPresentacion &p_Presentacion) {
        p_Presentacion.objLectura = goInterfazAlmacLectura.get();
        p_Presentacion.objGestorRed = goGestorRed.get();
        p_Presentacion.strCarpetaPrograma = strCarpetaAplicacion();
        p_Presentacion.strCarpetaTrabajo = gstrCarpetaTrabajo;
    }));
}

} // namespace tolve
