// The filing job: its configuration, the user's list settings and the
// returns list. The dialogs, messages and the print module's start are in
// trabajo.cpp; the windows of a filing run in dialogos.cpp.
#include "filing/gespre/clsgespresentacion.h"

#include <QFileInfo>

#include "common/qlm_bas.h"
#include "common/qlm_fic.h"
#include "filing/gespre/clscampoconsulta.h"
#include "filing/gespre/clscomboconsulta.h"
#include "filing/gespre/formatos.h"
#include "filing/gespre/f_seleccion.h"
#include "platform/core/profile.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"
#include "platform/ui/screen.h"

namespace gespre {

namespace {

// The section of the job's own settings.
QString seccionGeneral(const QString &p_strNombre)
{
    // Settings are saved and read back under this exact text, so changing it would lose what users
    // have already saved.
    return QStringLiteral("Gestion de Presentaciones - ") + p_strNombre;
}

QString seccionCampo(const QString &p_strNombre, qsizetype p_lngCampo)
{
    // Fields count from 1: the second field of a job "X" has the section "X - Campo 2".
    return p_strNombre + QStringLiteral(" - Campo ") + QString::number(p_lngCampo);
}

// The library's own INI file: its folder and its name with ".INI".
QString ficheroPropio()
{
    // The address of a function of this library identifies the module that holds it, so the file
    // is named after the library and not after the running program.
    const void *direccion = reinterpret_cast<const void *>(&ficheroPropio);
    return QLM_FIC::strComponerRuta(qv::sys::moduleFolder(direccion),
                                    QFileInfo(qv::sys::moduleFileName(direccion)).completeBaseName() +
                                        QStringLiteral(".INI"));
}

// The rows of one configuration table of the job, in the order of ORDEN, each
// an object of the job under its name; a row that does not load, or whose
// name is taken, is left out and makes the result false.
template <class Objeto, class Coleccion>
bool booCargarTabla(clsGesPresentacion *p_Job, const qv::store::DatabaseRef &p_Dtb, const QString &p_strSufijo,
                    const QString &p_strTitulo, Coleccion &p_col)
{
    registrobas::ListaRegistros colFilas;
    bool booCorrecto = false;
    qv::trap(p_strTitulo, [&] {
        booCorrecto = QLM_BAS::booBAS_CargarColeccion(p_Dtb, colFilas,
                                                      QStringLiteral("SELECT * FROM ") +
                                                          qv::store::sql::name(p_Job->strNombre + p_strSufijo) +
                                                          QStringLiteral(" ORDER BY ORDEN"),
                                                      0);
    });
    // A failed query ends here with p_col untouched. Further down a false result can still come
    // with the good rows loaded.
    if (!booCorrecto)
        return false;
    for (const registrobas::RegistroBAS &fila : colFilas) {
        const auto objeto = std::make_shared<Objeto>();
        // The job has to be set before booCargar, which reads the language, and for drop-downs the
        // job's fields, through it.
        objeto->objGesPresentacion = p_Job;
        if (!objeto->booCargar(fila) || !qv::trap(p_strTitulo, [&] { p_col.add(objeto, objeto->strNombre); }))
            booCorrecto = false;
    }
    return booCorrecto;
}

} // namespace

clsGesPresentacion::clsGesPresentacion()
{
    // Each start-up step is trapped, so the object is built even if one fails. The message manager
    // has no texts until booCargarConfiguracion loads them.
    qv::trapSilently([&] { strFicConfiguracion = ficheroPropio(); });
    qv::trapSilently([&] { CrearDialogos(); });
    objGestorMensajes = std::make_shared<gesmsg::clsGesMSG>();
}

clsGesPresentacion::~clsGesPresentacion()
{
    // Does nothing when the job was already closed by hand.
    Cerrar();
}

// Reads the job's tables from the reference data base p_strBDL, then opens the working one, strBD.
// strNombre, strIdioma, strBD and booExclusivo have to be set before the call. A false result
// means that something failed, not that nothing was loaded.
bool clsGesPresentacion::booCargarConfiguracion(const QString &p_strBDL)
{
    const QString strTitulo = QStringLiteral("Cargar Configuracion Gestor de Presentacion");
    bool booCorrecto = true;
    // Notes a failure and lets the next step run; the stages below add the rule that stops at the
    // first failure.
    const auto paso = [&](auto &&p_paso) {
        if (!qv::trap(strTitulo, p_paso))
            booCorrecto = false;
    };
    paso([&] { qv::ui::setScreenMousePointer(qv::ui::vbHourglass); });
    qv::store::DatabaseRef dtbL;
    paso([&] { dtbL = qv::store::Database::open(p_strBDL, qv::store::OpenFlag::ReadOnly); });
    // When the reference data base does not open, the stages are skipped with the result already
    // false, and the working data base is still tried.
    if (dtbL) {
        bool booSeguir = true;
        // Stages build on each other, so the first that fails or gives false stops the rest. If
        // the fields do not load, then the drop-downs, the sort order and the personal settings
        // are not read either.
        const auto etapa = [&](auto &&p_etapa) {
            if (!booSeguir)
                return;
            // Stays false when the stage is cut short by a failure, so that case counts like a
            // stage that gives false.
            bool booEtapa = false;
            paso([&] { booEtapa = p_etapa(); });
            if (!booEtapa)
                booSeguir = booCorrecto = false;
        };
        etapa([&] {
            objGestorMensajes->strIdioma = strIdioma;
            objGestorMensajes->strTabla = strNombre + QStringLiteral("_MENSAJES");
            objGestorMensajes->strCampoCas = QStringLiteral("DES_CAS");
            objGestorMensajes->strCampoEus = QStringLiteral("DES_EUS");
            return objGestorMensajes->booCargar(dtbL);
        });
        etapa([&] { return booCargarCampos(dtbL); });
        // Comes after the fields, because each drop-down looks up its code and description fields
        // in colCampos.
        etapa([&] { return booCargarCombos(dtbL); });
        etapa([&] {
            AsignarModeloArbol();
            return true;
        });
        etapa([&] {
            // The order of the tables comes first; the user's saved order may then replace it.
            CargarOrdenacionInicial();
            // Lets Cerrar save the settings. It is set only once the fields are loaded: saving
            // without them would write a count of zero over the user's settings.
            m_booConfiguracionLeida = true;
            CargarConfiguracionPersonal();
            return true;
        });
        paso([&] { dtbL.reset(); });
    }
    paso([&] {
        qv::store::OpenMode modo;
        if (booExclusivo)
            modo |= qv::store::OpenFlag::Exclusive;
        dtbW = qv::store::Database::open(strBD, modo);
    });
    // The drop-downs query dtbW, so they are filled only after it has been opened. One that fails
    // does not keep the others from being filled.
    for (const auto &objCombo : colCombos)
        paso([&] { objCombo->CargarValores(); });
    paso([&] {
        // With no messages loaded there is nothing to look up, and the three texts stay as they
        // are.
        if (objGestorMensajes->colMensajes.isEmpty())
            return;
        m_strVelmorBaiPregunta = objGestorMensajes->strMensaje(QStringLiteral("M_VELMORBAI_PREGUNTA"));
        m_strVelmorBaiCheck = objGestorMensajes->strMensaje(QStringLiteral("M_VELMORBAI_CHECK"));
        m_strVelmorBaiAviso = objGestorMensajes->strMensaje(QStringLiteral("M_VELMORBAI_AVISO"));
    });
    // The steps before are trapped, so the pointer is put back even when loading failed.
    paso([&] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
    return booCorrecto;
}

bool clsGesPresentacion::booCargarCampos(const qv::store::DatabaseRef &p_Dtb)
{
    return booCargarTabla<clsCampoConsulta>(this, p_Dtb, QStringLiteral("_CAMPOS"), QStringLiteral("Cargar Campos"),
                                            colCampos);
}

bool clsGesPresentacion::booCargarCombos(const qv::store::DatabaseRef &p_Dtb)
{
    return booCargarTabla<clsComboConsulta>(this, p_Dtb, QStringLiteral("_COMBOS"), QStringLiteral("Cargar Combos"),
                                            colCombos);
}

void clsGesPresentacion::CargarOrdenacionInicial()
{
    qv::trap(QStringLiteral("Cargar Ordenacion Inicial"), [&] {
        colOrden.clear();
        // Takes the fields by rank: for each n, the first field whose intOrdenInicial is n. With A
        // at 2, B at 0 and C at 1, the order becomes C, A. Rank 0 means no part in the sort, a gap
        // is passed over, and of two fields with one rank only the first is taken.
        for (qsizetype n = 1; n <= colCampos.count(); ++n) {
            for (const auto &objCampo : colCampos) {
                if (objCampo->intOrdenInicial == n) {
                    colOrden.add(objCampo, objCampo->strNombre);
                    break;
                }
            }
        }
    });
}

// Puts back what GuardarConfiguracionPersonal wrote, with the same sections and keys. The fields
// must be loaded already, because each saved name is looked up in colCampos.
void clsGesPresentacion::CargarConfiguracionPersonal()
{
    const QString strTitulo = QStringLiteral("Cargar Configuracion Personal");
    const QString strSeccion = seccionGeneral(strNombre);
    const auto leer = [&](const QString &p_strSeccion, const QString &p_strClave) {
        return qv::profile::readString(strFicConfiguracion, p_strSeccion, p_strClave, QString());
    };
    // Values read back from a file the user can edit: a filter on a field
    // that holds numbers must be one, or it is no filter.
    QStringList colDescartados;
    qv::trap(strTitulo, [&] {
        const qint32 lngOrden = qv::vb::CLng(qv::vb::Val(qv::profile::readString(
            strFicConfiguracion, strSeccion, QStringLiteral("Numero Campos Ordenacion"), QStringLiteral("0"))));
        // A count of 0, which a missing file or key also gives, keeps the order set by
        // CargarOrdenacionInicial.
        if (lngOrden > 0) {
            // The saved order replaces the initial one and is not mixed with it. A saved name that
            // is no field of the job ends the whole reading with its box; what was set before that
            // stays.
            colOrden.clear();
            for (qint32 n = 1; n <= lngOrden; ++n) {
                const auto &objCampo =
                    colCampos.item(leer(strSeccion, QStringLiteral("Campo Ordenacion ") + QString::number(n)));
                colOrden.add(objCampo, objCampo->strNombre);
            }
        }
        const qint32 lngCampos = qv::vb::CLng(qv::vb::Val(qv::profile::readString(
            strFicConfiguracion, strSeccion, QStringLiteral("Numero Campos"), QStringLiteral("0"))));
        for (qint32 i = 1; i <= lngCampos; ++i) {
            const QString strSeccionCampo = seccionCampo(strNombre, i);
            // The field is found by its saved name and not by its number, so a filter still
            // reaches its field after the table's rows have changed order.
            const auto &objCampo = colCampos.item(leer(strSeccionCampo, QStringLiteral("Nombre")));
            const QString strValor = leer(strSeccionCampo, QStringLiteral("Valor Seleccion"));
            // For a field that is not "STR", "abc" is dropped and listed for the message below. An
            // empty value passes, since it means no filter.
            if (objCampo->strTipo != u"STR" && !strValor.isEmpty() && !qv::store::sql::number(strValor)) {
                objCampo->strValorSeleccion.clear();
                colDescartados.append(objCampo->strNombre + QStringLiteral(" = ") + strValor);
                continue;
            }
            objCampo->strValorSeleccion = strValor;
        }
    });
    // Told once for all the fields, and outside the trap, so that dropped filters are also named
    // when the reading ended early.
    if (!colDescartados.isEmpty()) {
        const QString strTexto =
            strIdioma == u"C"
                ? QStringLiteral("Estos filtros de la lista no son números y no se aplican:\n")
                : QStringLiteral("Zerrendaren iragazki hauek ez dira zenbakiak eta ez dira aplikatzen:\n");
        qv::MsgBox(strTexto + colDescartados.join(u'\n') + QStringLiteral("\n\n") + strFicConfiguracion,
                   qv::vbInformation, strTitulo);
    }
}

void clsGesPresentacion::GuardarConfiguracionPersonal()
{
    const QString strTitulo = QStringLiteral("Guardar Configuracion Personal");
    QList<qv::profile::KeyValue> colValores;
    const QString strSeccion = seccionGeneral(strNombre);
    qv::trap(strTitulo, [&] {
        // Reading back goes only as far as the two counts, so entries left from a longer earlier
        // list are not used.
        colValores.append({strSeccion, QStringLiteral("Numero Campos"), QString::number(colCampos.count())});
        qsizetype i = 0;
        for (const auto &objCampo : colCampos) {
            // The number is raised before use, so sections start at 1, where the reading starts.
            const QString strSeccionCampo = seccionCampo(strNombre, ++i);
            colValores.append({strSeccionCampo, QStringLiteral("Nombre"), objCampo->strNombre});
            colValores.append({strSeccionCampo, QStringLiteral("Valor Seleccion"), objCampo->strValorSeleccion});
        }
        colValores.append({strSeccion, QStringLiteral("Numero Campos Ordenacion"), QString::number(colOrden.count())});
        qsizetype n = 0;
        for (const auto &objCampo : colOrden)
            colValores.append(
                {strSeccion, QStringLiteral("Campo Ordenacion ") + QString::number(++n), objCampo->strNombre});
    });
    // One write of every key: the file holds the old settings or the new
    // ones, never a part; a refused write is told, naming the file.
    if (!qv::profile::writeStrings(strFicConfiguracion, colValores)) {
        qv::MsgBox((strIdioma == u"C"
                        ? QStringLiteral("No se ha podido guardar la configuración de la lista en el fichero:\n")
                        : QStringLiteral("Ezin izan da zerrendaren konfigurazioa fitxategi honetan gorde:\n")) +
                       strFicConfiguracion,
                   qv::vbInformation, strTitulo);
    }
}

QString clsGesPresentacion::strListaCampos(const colCamposConsulta &p_col)
{
    QString strLista;
    // The trap reports the failure and the throw passes it on, so that strSQL_SELECT does not
    // build a statement on a partial list.
    if (!qv::trap(QStringLiteral("Lista Campos"), [&] {
            QStringList colNombres;
            colNombres.reserve(p_col.count());
            for (const auto &objCampo : p_col)
                colNombres.append(objCampo->strCampoTabla());
            strLista = colNombres.join(u',');
        }))
        throw qv::VbError::internalError();
    return strLista;
}

// Joins the filters in force with AND. A text field A with "x" and a numeric field B with "5" give
// " WHERE A='x' AND B=5". As in strListaCampos, a failure is reported and then thrown on.
QString clsGesPresentacion::strClausulaWhere()
{
    QString strClausula;
    if (!qv::trap(QStringLiteral("Clausula Where"), [&] {
            QStringList colCondiciones;
            for (const auto &objCampo : colCampos) {
                const QString strValor = qv::vb::Trim(objCampo->strValorSeleccion);
                if (strValor.isEmpty())
                    continue;
                // A text is quoted; any other value is written only as one
                // plain number, never as SQL of its own.
                std::optional<QString> strLiteral;
                if (objCampo->strTipo == u"STR")
                    strLiteral = qv::store::sql::text(strValor);
                else
                    strLiteral = qv::store::sql::number(strValor);
                // A value that is no number has no literal, so its condition is left out and the
                // list is not narrowed by that field.
                if (strLiteral)
                    colCondiciones.append(objCampo->strCampoTabla() + u'=' + *strLiteral);
            }
            // Without conditions the clause is empty, so the caller can append it without a test
            // of its own.
            if (!colCondiciones.isEmpty())
                strClausula = QStringLiteral(" WHERE ") + colCondiciones.join(QStringLiteral(" AND "));
        }))
        throw qv::VbError::internalError();
    return strClausula;
}

QString clsGesPresentacion::strSQL_SELECT()
{
    QString strSQL;
    // The lists and the clause throw on failure; that ends here as an empty text, which
    // booCargarDeclaraciones takes as a failed load.
    if (!qv::trap(QStringLiteral("strSQL_SELECT"), [&] {
            strSQL = QStringLiteral("SELECT ") + strListaCampos(colCampos) + QStringLiteral(" FROM ") + strConsulta +
                     strClausulaWhere();
            if (!colOrden.isEmpty())
                strSQL += QStringLiteral(" ORDER BY ") + strListaCampos(colOrden);
        }))
        return QString();
    return strSQL;
}

bool clsGesPresentacion::booCargarDeclaraciones()
{
    const QString strTitulo = QStringLiteral("Cargar Declaraciones");
    bool booCorrecto = true;
    // Cleared before the statement is built, so a failure leaves an empty list and not the rows of
    // an earlier filter.
    qv::trap(strTitulo, [&] { colDeclaraciones.clear(); });
    const QString strSQL = strSQL_SELECT();
    if (strSQL.isEmpty())
        return false;
    if (!qv::trap(strTitulo, [&] {
            if (!QLM_BAS::booBAS_CargarColeccion(dtbW, colDeclaraciones, strSQL, 0))
                booCorrecto = false;
        }))
        booCorrecto = false;
    // Amounts in screen form, in place: same position, same key. The rows of
    // one query share their keys, so a column's place is found once.
    for (const auto &objCampo : colCampos) {
        // The test for an empty list also protects the reading of row 1 below, which needs at
        // least one row.
        if (objCampo->strFormateo != u"IMPORTE" || colDeclaraciones.isEmpty())
            continue;
        // Trapped per field: a failure in one amount column makes the result false, but the other
        // amount columns are still converted.
        if (!qv::trap(strTitulo, [&] {
                const QString strClave = objCampo->strCampoTabla();
                const qsizetype lngPosicion = colDeclaraciones.item(1).indexOf(strClave);
                for (registrobas::RegistroBAS &fila : colDeclaraciones) {
                    // A reference into the row, so the assignment below changes the list itself.
                    // keyIs confirms the place found in row 1 for each row; where it does not fit,
                    // the value is looked up by name.
                    QString &strValor =
                        fila.keyIs(lngPosicion, strClave) ? fila.item(lngPosicion) : fila.item(strClave);
                    strValor = QLM_FOR::strCurrencyBAS_PAN(strValor, QStringLiteral("E"));
                }
            }))
            booCorrecto = false;
    }
    return booCorrecto;
}

QString clsGesPresentacion::strListaOrdenacion() const
{
    QStringList colDescripciones;
    qv::trapSilently([&] {
        // Uses the descriptions, the wording meant for the user, where the ORDER BY uses the
        // column names.
        for (const auto &objCampo : colOrden)
            colDescripciones.append(objCampo->strDescripcion);
    });
    return colDescripciones.join(QStringLiteral(", "));
}

bool clsGesPresentacion::booComprobarCampoComun(const QString &p_strCampo,
                                                const registrobas::ListaRegistros &p_colDeclaraciones)
{
    bool booComun = true;
    if (!qv::trap(QString(), [&] {
            // Fewer than two rows always agree, and the field is not even read, so its name is not
            // checked in that case.
            if (p_colDeclaraciones.count() < 2)
                return;
            // Every row is compared with the first, trimmed and in upper case: "a1 " and "A1"
            // count as the same value. The first difference ends the search, and a failure gives
            // false.
            const QString strPrimero = qv::vb::Trim(p_colDeclaraciones.item(1).item(p_strCampo)).toUpper();
            for (const registrobas::RegistroBAS &fila : p_colDeclaraciones) {
                if (qv::vb::Trim(fila.item(p_strCampo)).toUpper() != strPrimero) {
                    booComun = false;
                    return;
                }
            }
        }))
        return false;
    return booComun;
}

void clsGesPresentacion::Cerrar()
{
    if (m_booCerrado)
        return;
    // Set before the work starts, so a second call, such as the destructor's after an explicit
    // close, neither saves nor releases again.
    m_booCerrado = true;
    // Saving reads colCampos and colOrden, so it has to come before they are cleared below.
    if (m_booConfiguracionLeida)
        qv::trapSilently([&] { GuardarConfiguracionPersonal(); });
    qv::trapSilently([&] {
        // The fields and drop-downs name the job: they go before it does.
        colCombos.clear();
        colCampos.clear();
        colDeclaraciones.clear();
        colOrden.clear();
        objPresentacion = nullptr;
        objGrabDatosBanco.reset();
        frmImpresora.reset();
        frmAvance.reset();
        frmAvisoCartaPago.reset();
        frmCambiarFP.reset();
        frmSeleccion = nullptr;
        objGestorMensajes.reset();
        objArbolErrores.reset();
        // This window is held by a plain pointer and deleted by the job itself; deleting a null
        // one does nothing.
        delete m_frmPantalla;
        m_frmPantalla = nullptr;
    });
    // The data base is let go last and in a trap of its own, so it is released even when something
    // above failed.
    qv::trapSilently([&] { dtbW.reset(); });
}

// Lets the list fields read the job's language with only a forward declaration of the job's class.
QString strIdiomaPresentacion(const clsGesPresentacion &p_objPresentacion)
{
    return p_objPresentacion.strIdioma;
}

} // namespace gespre
