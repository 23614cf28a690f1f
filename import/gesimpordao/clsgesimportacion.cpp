/*
 * Keeps the state of a table-driven import: message texts, entities, record formats and named
 * lists, all filled from data bases that are opened read-only for a single call. The host sets the
 * language, name and model before booInicializar, which loads the messages first and the entities
 * only if those loaded. Names used as keys are trimmed and upper-cased, so lookups do not depend
 * on how the host or the tables write them. MostrarVentana then hands the manager to the wizard
 * and waits in a local event loop until it closes. Most failures are trapped where they occur and
 * come back as false or 0.
 */
#include "import/gesimpordao/clsgesimportacion.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QSet>
#include <QThread>

#include "common/qlm_bas.h"
#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "common/qlm_str.h"
#include "filing/gespre/f_avance.h"
#include "import/gesimpordao/f_importar.h"
#include "platform/core/msgbox.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesimpordao {

namespace {

const QString kSeccion = QStringLiteral("Importacion");

// The normal form for keys: " cliente " becomes "CLIENTE". Names and parents must both pass
// through it, because they are compared exactly afterwards.
QString recortado(const QString &p_strTexto)
{
    return qv::vb::Trim(p_strTexto).toUpper();
}

// Opened shared and read-only for one call.
qv::store::DatabaseRef abrir(const QString &p_strRuta)
{
    return qv::store::Database::open(p_strRuta, qv::store::OpenFlag::ReadOnly);
}

// What makes a set of entities unusable: more than the wizard numbers, a
// parent that names no entity, or parents that lead back to an entity.
// Empty when they are sound.
QString strFaltaEntidades(const ListaEntidades &p_colEntidades)
{
    if (p_colEntidades.count() > clsGesImportacion::kMaximoEntidades)
        return QStringLiteral("Hay %1 entidades; se admiten %2 como máximo.")
            .arg(p_colEntidades.count())
            .arg(clsGesImportacion::kMaximoEntidades);
    // This must come before the search for cycles, which looks each parent up by name and relies
    // on finding it.
    for (const auto &e : p_colEntidades)
        if (!e->booSinPadre() && !p_colEntidades.contains(e->strPadre))
            return QStringLiteral("El padre '%1' de la entidad '%2' no es ninguna entidad.")
                .arg(e->strPadre, e->strNombre);
    // Climbs from each entity and remembers the names passed. With A under B, B under C and C
    // under B, the climb from A sees B, C and then B again, so A is reported although it is not
    // itself in the loop. An entity that names itself as parent counts as a root and ends the
    // climb.
    for (const auto &e : p_colEntidades) {
        QSet<QString> vistos{e->strNombre};
        for (const clsEntidad *a = e.get(); !a->booSinPadre();) {
            a = p_colEntidades.item(a->strPadre).get();
            if (vistos.contains(a->strNombre))
                return QStringLiteral("Los padres de la entidad '%1' forman un ciclo.").arg(e->strNombre);
            vistos.insert(a->strNombre);
        }
    }
    return QString();
}

} // namespace

clsAppImportacion::~clsAppImportacion() = default;

// strIdioma must be set before the call, since it decides which text columns are read. The result
// is false if any one field failed, but the others are still filled.
bool clsEntidad::booCargar(const registrobas::RegistroBAS &p_Dato)
{
    // "E" reads columns such as DES_EUS and FRASE1_EUS; every other value, including the default
    // "C", reads DES_CAS and FRASE1_CAS.
    const QString sufijo = strIdioma == u"E" ? QStringLiteral("_EUS") : QStringLiteral("_CAS");
    bool booCorrecto = true;
    // Each field runs in its own trap, so a missing or unreadable column costs that field alone.
    const auto campo = [&](auto &&accion) {
        if (!qv::trap(QStringLiteral("Cargar Entidad"), accion))
            booCorrecto = false;
    };
    const auto valor = [&](const QString &p_strColumna) { return p_Dato.item(p_strColumna); };
    campo([&] { strNombre = recortado(valor(QStringLiteral("ENTIDAD"))); });
    campo([&] { strDescricion = valor(QStringLiteral("DES") + sufijo); });
    campo([&] { strDescripcionPlural = valor(QStringLiteral("DES_PLURAL") + sufijo); });
    campo([&] { strPadre = recortado(valor(QStringLiteral("PADRE"))); });
    campo([&] { strListaMensaje = valor(QStringLiteral("LISTA_MSG") + sufijo); });
    campo([&] { strListaCodigo = recortado(valor(QStringLiteral("LISTA_CODIGO"))); });
    campo([&] { strListaCampo = recortado(valor(QStringLiteral("LISTA_CAMPO"))); });
    campo([&] { strTipoRegistro = recortado(valor(QStringLiteral("TIPO_REGISTRO"))); });
    campo([&] { strMensajeRechazo = valor(QStringLiteral("RECHAZO") + sufijo); });
    // Emptied first so that loading the same object again does not append a second set of phrases.
    colFrases.clear();
    for (int i = 1; i <= 4; ++i)
        campo([&] { colFrases.add(valor(QStringLiteral("FRASE%1").arg(i) + sufijo)); });
    campo([&] {
        colEntidadesAsociadas.clear();
        // Looked up with find rather than item because the column is optional: absent or empty, it
        // leaves the entity with no associates and is no failure.
        if (const QString *asociadas = p_Dato.find(QStringLiteral("ENTIDAD_ASOCIADA"));
            asociadas && !asociadas->isEmpty())
            QLM_STR::DescomponerCadena(*asociadas, QStringLiteral(","), colEntidadesAsociadas, 0, true, true);
    });
    return booCorrecto;
}

bool clsEntidad::booEsEntidadAsociada(const QString &p_strEntidad) const
{
    return colEntidadesAsociadas.contains(p_strEntidad);
}

bool clsEntidad::booComprobarExistencia() const
{
    // Positions in these collections start at 1, and the empty test must come first so that
    // item(1) is not asked of an empty list.
    return !colFrases.isEmpty() && colFrases.item(1) != u"-";
}

// The address of abrir, a function compiled into this library, is what locates the library's own
// folder, so the INI path does not depend on the working directory or the host program's folder.
clsGesImportacion::clsGesImportacion()
    : objGestorMensajes(std::make_shared<gesmsg::clsGesMSG>()),
      StrFicheroINI(QLM_FIC::strComponerRuta(qv::sys::moduleFolder(reinterpret_cast<const void *>(&abrir)),
                                             QStringLiteral("Gestor Importaciones.INI"))),
      objArbolErrores(std::make_shared<gespre::clsArbolErrores>())
{
}

clsGesImportacion::~clsGesImportacion()
{
    // Lets events already queued be delivered while the members still exist. Every step of the
    // destructor is trapped, since an exception leaving a destructor would end the process.
    qv::trapSilently([] {
        QEventLoop().processEvents();
        QThread::msleep(100);
    });
    // Declared outside the traps so that the progress window stays up while the members are
    // released and is closed last.
    std::unique_ptr<gespre::F_AVANCE> avance;
    // Windows only where there is a window system (not when a process ends).
    qv::trapSilently([&] {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        avance = std::make_unique<gespre::F_AVANCE>();
        // The window's texts come from the message manager, so they must be read before that
        // manager is released below.
        avance->setStrTitulo(objGestorMensajes ? objGestorMensajes->strMensaje(QStringLiteral("M_DESCARGA"))
                                               : QString());
        avance->setStrCancelar(objGestorMensajes ? objGestorMensajes->strMensaje(QStringLiteral("M_CANCELAR"))
                                                 : QString());
        avance->lngMinimo = 1;
        avance->lngMaximo = 100;
        avance->lngIncremento = 1;
        avance->booAutoIncremento = true;
        avance->booAutoReverse = true;
        avance->Mostrar();
    });
    // Each member is released in a trap of its own: a failure in one does not keep the rest from
    // being released.
    qv::trapSilently([&] { colFormatosImportacion.clear(); });
    qv::trapSilently([&] { colEntidades.clear(); });
    qv::trapSilently([&] { objGestorMensajes.reset(); });
    qv::trapSilently([&] { colListas.clear(); });
    qv::trapSilently([&] { objArbolErrores.reset(); });
    qv::trapSilently([&] { objAppImportacion.reset(); });
    if (avance)
        qv::trapSilently([&] { avance->Descargar(true); });
}

bool clsGesImportacion::booAgregarListaCOL(const ListaRegistrosRef &p_Lista, const QString &p_strNombre)
{
    if (qv::trap(QStringLiteral("Agregar Lista COL"), [&] { colListas.add(p_Lista, recortado(p_strNombre)); }))
        return true;
    qv::MsgBox(QStringLiteral("Error al agregar la lista '") + p_strNombre + u'\'');
    return false;
}

bool clsGesImportacion::booAgregarListaSQL(const QString &p_strSQL, const QString &p_strBD, const QString &p_strNombre)
{
    // Carries the inner call's false out of the lambda, because that call reports its own failure
    // without throwing and the trap alone would see success.
    bool booCorrecto = true;
    if (!qv::trap(QStringLiteral("Agregar Lista SQL"), [&] {
            const qv::store::DatabaseRef db = abrir(p_strBD);
            auto lista = std::make_shared<registrobas::ListaRegistros>();
            if (QLM_BAS::booBAS_CargarColeccion(db, *lista, p_strSQL, 0))
                booCorrecto = booAgregarListaCOL(lista, p_strNombre);
        }))
        return false;
    return booCorrecto;
}

bool clsGesImportacion::booInicializar(const QString &p_strBDL)
{
    bool booCorrecto = true;
    const QString kTitulo = QStringLiteral("Inicializar");
    qv::store::DatabaseRef db;
    if (!qv::trap(kTitulo, [&] { db = abrir(p_strBDL); }))
        return false;
    bool booMensajes = false;
    if (!qv::trap(kTitulo, [&] {
            // With the default name the table read is IMPORTACION_MENSAJES.
            objGestorMensajes->strTabla = strNombre + QStringLiteral("_MENSAJES");
            objGestorMensajes->strIdioma = strIdioma;
            booMensajes = objGestorMensajes->booCargar(db);
        }))
        booCorrecto = false;
    if (booMensajes) {
        // The load stands on the left of && so that it runs whatever the result so far.
        if (!qv::trap(kTitulo, [&] { booCorrecto = booCargarEntidades(db) && booCorrecto; }))
            booCorrecto = false;
    } else {
        booCorrecto = false;
    }
    db.reset();
    // Done even when messages or entities failed, so the error tree has its model in either case.
    if (!qv::trap(kTitulo, [&] { objArbolErrores->setStrModelo(strModelo); }))
        booCorrecto = false;
    return booCorrecto;
}

bool clsGesImportacion::booCargarEntidades(const qv::store::DatabaseRef &p_Dtb)
{
    const QString kTitulo = QStringLiteral("Cargar Entidades");
    bool booCorrecto = true;
    // Remembered so that a refused set can be undone without touching entities from earlier calls.
    const qsizetype lngAntes = colEntidades.count();
    if (!qv::trap(kTitulo, [&] {
            registrobas::ListaRegistros filas;
            if (!QLM_BAS::booBAS_CargarColeccion(
                    p_Dtb, filas, QStringLiteral("SELECT * FROM IMPORTACION_ENTIDADES ORDER BY ORDEN"), 0))
                return;
            for (const registrobas::RegistroBAS &fila : filas) {
                auto entidad = std::make_shared<clsEntidad>();
                // Set before booCargar, which picks the column suffix from it.
                entidad->strIdioma = strIdioma;
                if (!entidad->booCargar(fila)) {
                    qv::MsgBox(QStringLiteral("Error al cargar la entidad '") + entidad->strNombre + u'\'');
                    booCorrecto = false;
                    // The first bad row ends the reading. Rows already added stay, provided they
                    // pass the check below on their own.
                    return;
                }
                colEntidades.add(entidad, entidad->strNombre);
            }
        }))
        booCorrecto = false;
    // The wizard walks the parents of every record: a set it could not walk
    // is not taken at all.
    if (const QString falta = strFaltaEntidades(colEntidades); !falta.isEmpty()) {
        // Removes from the end by position, counted from 1: with 3 entities before and 5 now, it
        // drops the fifth and then the fourth.
        while (colEntidades.count() > lngAntes)
            colEntidades.remove(colEntidades.count());
        qv::MsgBox(falta, qv::vbInformation, kTitulo);
        return false;
    }
    // Builds the reverse links: if A lists B as associated, B gets A among its dependents. It
    // waits until all rows are in, because an entity may name one that comes later in ORDEN. A
    // failure here returns false but leaves the entities loaded.
    if (!qv::trap(kTitulo, [&] {
            for (const auto &entidad : colEntidades)
                for (const QString &asociada : entidad->colEntidadesAsociadas)
                    colEntidades.item(asociada)->colEntidadesDependientes.add(entidad->strNombre, entidad->strNombre);
        }))
        booCorrecto = false;
    return booCorrecto;
}

bool clsGesImportacion::booAgregarFormato(const QString &p_strNombre, const QString &p_strBDL,
                                          const QString &p_strTablaFormato, const QString &p_strDescripcion,
                                          bool p_booEditable, const QString &p_strAvisoFormato)
{
    bool booCorrecto = qv::trap(QStringLiteral("Agregar Formato"), [&] {
        auto formato = std::make_shared<clsFtoImportacion>();
        const qv::store::DatabaseRef db = abrir(p_strBDL);
        // The definitions are read before the format is filled in and added, so the collection
        // never holds a format whose table did not load.
        if (!formato->objGesFicheros->booFormatos_Cargar(db, p_strTablaFormato))
            return;
        formato->strNombre = recortado(p_strNombre);
        formato->strFichero = p_strTablaFormato;
        formato->strDescripcion = p_strDescripcion;
        formato->booEditable = p_booEditable;
        formato->strNotaAviso = p_strAvisoFormato;
        colFormatosImportacion.add(formato, formato->strNombre);
    });
    if (!booCorrecto)
        qv::MsgBox(QStringLiteral("Error al agregar el formato '") + p_strDescripcion + QStringLiteral("' - ") +
                   p_strNombre + QStringLiteral(".->") + p_strTablaFormato);
    return booCorrecto;
}

F_IMPORTAR *clsGesImportacion::frmImportar() const
{
    // The QPointer turns null by itself when the window is destroyed, so this gives null rather
    // than a dangling pointer.
    return qobject_cast<F_IMPORTAR *>(m_frmImportar.data());
}

// The manager must already be owned by a shared_ptr: shared_from_this throws otherwise, and it is
// called outside the trap.
void clsGesImportacion::MostrarVentana()
{
    if (F_IMPORTAR *mostrada = frmImportar()) {
        qv::trapSilently([&] {
            mostrada->raise();
            mostrada->activateWindow();
        });
        return;
    }
    // Held while the wizard is shown, whoever drops the manager meanwhile.
    const std::shared_ptr<clsGesImportacion> yo = shared_from_this();
    qv::trap(QStringLiteral("MostrarVentana"), [&] {
        auto *ventana = new F_IMPORTAR(yo);
        // Stored before the window is shown, so that PreguntaSiNo or a second MostrarVentana
        // called meanwhile finds this window.
        m_frmImportar = ventana;
        ventana->strIdioma = strIdioma;
        QEventLoop espera;
        // Both signals end the wait, so a window destroyed without announcing its closing does not
        // leave the loop running. They are connected before show because it may already lead to a
        // close.
        QObject::connect(ventana, &F_IMPORTAR::descargada, &espera, &QEventLoop::quit);
        QObject::connect(ventana, &QObject::destroyed, &espera, &QEventLoop::quit);
        ventana->show();
        // A quit sent before exec has no effect, so entering the loop for a window that is no
        // longer active would wait for a signal already gone.
        if (ventana->booActivo)
            espera.exec();
    });
    // Does nothing if the window has already been destroyed, since the pointer is then null. The
    // local yo still keeps this object alive here.
    delete m_frmImportar.data();
    m_frmImportar = nullptr;
}

QString clsGesImportacion::strParametroIni(const QString &p_strNombre) const
{
    // A parameter that is not in the file reads as an empty string.
    return QLM_FINI::INI_LeerString(StrFicheroINI, kSeccion, p_strNombre, QString());
}

void clsGesImportacion::setStrParametroIni(const QString &p_strNombre, const QString &p_strValor)
{
    QLM_FINI::INI_EscribirString(StrFicheroINI, kSeccion, p_strNombre, p_strValor);
}

// Gives the entity's position counted from 1, in loading order; 0 means not found or a failure.
qint32 clsGesImportacion::lngNumeroEntidad(const QString &p_strNombre) const
{
    qint32 lngNumero = 0;
    qv::trap(QStringLiteral("Numero de Entidad"), [&] {
        const QString strBuscado = recortado(p_strNombre);
        for (qsizetype i = 1; i <= colEntidades.count(); ++i)
            if (recortado(colEntidades.item(i)->strNombre) == strBuscado) {
                lngNumero = qint32(i);
                return;
            }
    });
    return lngNumero;
}

qint32 clsGesImportacion::PreguntaSiNo(const QString &p_strMensaje)
{
    qint32 lngRespuesta = 0;
    qv::trapSilently([&] {
        if (F_IMPORTAR *ventana = frmImportar())
            lngRespuesta = ventana->MensajeSiNo(p_strMensaje);
    });
    return lngRespuesta;
}

} // namespace gesimpordao
