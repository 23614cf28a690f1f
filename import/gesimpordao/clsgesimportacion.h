// The table-driven import: the manager a host creates, tells which record
// formats it reads, loads with the importable entities and their texts from
// an import data base, hands its host object and shows the wizard with; the
// classes of its data (an import format, an entity, an accepted datum); and
// the host's interface, which the wizard calls back while it processes the
// data file and imports the accepted data.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "common/gesmsg/clsgesmsg.h"
#include "common/registrobas.h"
#include "filing/gespre/clsarbolerrores.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"
#include "platform/store/database.h"
#include "records/gesficdao/clsprocesadorficheros.h"

namespace gesimpordao {

class F_IMPORTAR;
class clsGesImportacion;

// The values of one chain of records, keyed by entity name: the record's
// own values first (the record processor's MAC shape, keyed "K_" plus the
// field's counter), then its parent's, up to an entity without a parent.
// The collections are the stored data's own, so a host's edit of them in
// booValidar is what booImportar gets.
using ValoresEntidad = qv::KeyedCollection<qv::CollectionRef>;

// One import format: a record-definition table and its record processor.
class QV_EXPORT clsFtoImportacion
{
public:
    QString strNombre;
    QString strFichero;
    QString strDescripcion;
    bool booEditable = false;
    QString strNotaAviso;
    std::shared_ptr<gesficdao::clsProcesadorFicheros> objGesFicheros =
        std::make_shared<gesficdao::clsProcesadorFicheros>();
};

// One importable entity, from a row of IMPORTACION_ENTIDADES.
class QV_EXPORT clsEntidad
{
public:
    QString strIdioma = QStringLiteral("C");
    QString strNombre;
    QString strDescricion;
    QString strDescripcionPlural;
    QString strPadre;
    QString strListaMensaje;
    QString strListaCodigo;
    QString strListaCampo;
    QString strTipoRegistro;
    QString strMensajeRechazo;
    registrobas::ListaNombres colFrases;
    registrobas::ListaNombres colEntidadesAsociadas;
    registrobas::ListaNombres colEntidadesDependientes;

    // Fills every field from the row; a field that cannot be read shows its
    // failure titled "Cargar Entidad" and the next is read: false then.
    bool booCargar(const registrobas::RegistroBAS &p_Dato);
    bool booEsEntidadAsociada(const QString &p_strEntidad) const;
    // False when the first phrase is exactly "-" or there are none.
    bool booComprobarExistencia() const;
    // No parent: none named, or the entity itself.
    bool booSinPadre() const { return strPadre.isEmpty() || strPadre == strNombre; }
};

// One accepted datum, kept from processing to the import.
class QV_EXPORT clsDatoImp
{
public:
    qv::CollectionRef colMac;
    QString strEntidad;
    QString strClave;
    QString strClavePadre;
};

using ListaDatos = qv::KeyedCollection<std::shared_ptr<clsDatoImp>>;

// What the wizard asks of its host. Every member may throw: the wizard
// shows the failure and goes on as its rules say.
class QV_EXPORT clsAppImportacion
{
public:
    virtual ~clsAppImportacion();

    // Set to false before the data file is opened and read before each
    // record: true rejects every later record.
    bool booRechazarTodo = false;

    // Once per processing run, with the chosen format's definition table.
    virtual void CargarFormato(QString &p_strTablaFormato) = 0;
    // True: go on with the record and the format name as the host left them
    // (an empty name lets the record processor identify it).
    virtual bool booIdentificarRegistrosEspeciales(QString &p_strRegistro, QString &p_strFormato, bool p_booFalso,
                                                   QString &p_strTablaFormato) = 0;
    // For every record whose parents are stored: true correct, false
    // erroneous; p_booRechazado rejects it, p_booExiste tells that it is in
    // the host's data already. The key and the parent key may be changed.
    virtual bool booValidar(ValoresEntidad &p_colValores, const QString &p_strEntidad, clsGesImportacion &p_objGestor,
                            QString &p_strClave, QString &p_strClavePadre, bool &p_booRechazado, bool &p_booExiste,
                            qv::Collection &p_colMensajes) = 0;
    // Once, when the import step begins.
    virtual void AntesDeImportar(F_IMPORTAR &p_frmImportar) = 0;
    // Once per stored datum in file order (unless the previous call asked
    // to skip this one); the messages are listed in the wizard.
    virtual bool booImportar(ValoresEntidad &p_colValores, const QString &p_strEntidad,
                             ValoresEntidad &p_colValoresSiguiente, QString &p_strEntidadSiguiente,
                             bool &p_booSaltarSiguiente, bool &p_booSustituir, bool p_booVerdadero,
                             qv::Collection &p_colMensajes) = 0;
};

using ListaFormatos = qv::KeyedCollection<std::shared_ptr<clsFtoImportacion>>;
using ListaEntidades = qv::KeyedCollection<std::shared_ptr<clsEntidad>>;
using ListaRegistrosRef = std::shared_ptr<registrobas::ListaRegistros>;

// The manager. Made with std::make_shared: the wizard it shows holds it, so
// it lives until its wizard has closed whoever drops it meanwhile.
class QV_EXPORT clsGesImportacion : public std::enable_shared_from_this<clsGesImportacion>
{
public:
    // The most entities a manager takes: the wizard's blocks are numbered
    // below the others row's 99.
    static constexpr qsizetype kMaximoEntidades = 99;

    clsGesImportacion();
    ~clsGesImportacion();
    clsGesImportacion(const clsGesImportacion &) = delete;
    clsGesImportacion &operator=(const clsGesImportacion &) = delete;

    QString strIdioma = QStringLiteral("C");
    QString strModelo;
    ListaFormatos colFormatosImportacion;
    ListaEntidades colEntidades;
    std::shared_ptr<gesmsg::clsGesMSG> objGestorMensajes;
    QString strNombre = QStringLiteral("IMPORTACION");
    // "Gestor Importaciones.INI" in the library's folder.
    QString StrFicheroINI;
    QString StrTablaFormato;
    qv::KeyedCollection<ListaRegistrosRef> colListas;
    std::shared_ptr<gespre::clsArbolErrores> objArbolErrores;
    QString strNotaPaso2;
    bool BooHabilitarOpt0 = true;
    bool BooHabilitarButonLErrores = true;
    std::shared_ptr<clsAppImportacion> objAppImportacion;

    // The list itself (shared, not copied) under its name trimmed and
    // upper-cased.
    bool booAgregarListaCOL(const ListaRegistrosRef &p_Lista, const QString &p_strNombre);
    bool booAgregarListaSQL(const QString &p_strSQL, const QString &p_strBD, const QString &p_strNombre);
    bool booInicializar(const QString &p_strBDL);
    bool booAgregarFormato(const QString &p_strNombre, const QString &p_strBDL, const QString &p_strTablaFormato,
                           const QString &p_strDescripcion, bool p_booEditable, const QString &p_strAvisoFormato);
    // Refuses, taking none of the table's entities, more than
    // kMaximoEntidades, a parent that names no entity and a cycle of parents.
    bool booCargarEntidades(const qv::store::DatabaseRef &p_Dtb);
    // Shows the wizard and returns when it has closed; with the wizard
    // already shown, brings it to the front and returns.
    void MostrarVentana();
    QString strParametroIni(const QString &p_strNombre) const;
    void setStrParametroIni(const QString &p_strNombre, const QString &p_strValor);
    qint32 lngNumeroEntidad(const QString &p_strNombre) const;
    // Yes 6, No 7; 0 without a wizard or on a failure.
    qint32 PreguntaSiNo(const QString &p_strMensaje);

    // The wizard being shown, if any.
    F_IMPORTAR *frmImportar() const;

private:
    QPointer<QObject> m_frmImportar;
};

} // namespace gesimpordao
