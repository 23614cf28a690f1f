// The control manager. A registered control is one value collection of the
// small object model ("OBJ1" adaptable, "OBJ2" with memory); a pass over the
// registered controls finds them through one index of the window, so its
// cost grows with the controls, not with their square.
#include "common/manejadorcontroles/clsmanejadorcontroles.h"

#include <QFileInfo>

#include <optional>

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/profile.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

namespace manejadorcontroles {

#ifdef QV_MANEJADORCONTROLES_BASICO
inline namespace basico {
#else
inline namespace completo {
#endif

namespace {

using qv::ui::Control;
using qv::ui::ControlIndex;
using qv::ui::Window;

const QString kAdaptable = QStringLiteral("OBJ1");
const QString kConMemoria = QStringLiteral("OBJ2");

// The profile functions with a buffer of 256: at most 255 characters, trimmed.
// Neither helper shows anything; a failure reads empty or writes nothing.
QString leerIni(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                const QString &p_strDefecto)
{
    QString strValor;
    qv::trapSilently([&] {
        strValor = qv::vb::Trim(qv::profile::readString(p_strFichero, p_strSeccion, p_strClave, p_strDefecto, 256));
    });
    return strValor;
}

void escribirIni(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                 const QString &p_strValor)
{
    qv::trapSilently([&] { qv::profile::writeString(p_strFichero, p_strSeccion, p_strClave, p_strValor); });
}

// What finds a registered control again: its name and its index, -1 outside
// a control array. A control that lacks either is registered without it.
void asignarNombreEIndice(minigesobj::clsMiniGesObj &m, qv::Collection &p_colControl, const QString &p_strObjeto,
                          const Control &p_Control)
{
    QString strNombre;
    qint32 lngIndex = -1;
    qv::trapSilently([&] { strNombre = p_Control.name(); });
    qv::trapSilently([&] { lngIndex = p_Control.index(); });
    m.strValor(p_colControl, p_strObjeto, QStringLiteral("strNombre"), strNombre);
    m.lngValor(p_colControl, p_strObjeto, QStringLiteral("lngIndex"), lngIndex);
}

// One registration: an object of the kind, the control's name and index and
// what `rellenar` sets, added to the list only when every step held (a
// control without a position or size is not registered).
template <class Rellenar>
void registrar(minigesobj::clsMiniGesObj &m, const QString &p_strObjeto, const QString &p_strTitulo,
               const Control &p_Control, qv::KeyedCollection<qv::Collection> &p_colLista, Rellenar rellenar)
{
    qv::Collection colControl;
    if (!m.booCrearObjeto(p_strObjeto, colControl))
        return;
    qv::trap(p_strTitulo, [&] {
        asignarNombreEIndice(m, colControl, p_strObjeto, p_Control);
        rellenar(colControl);
        p_colLista.add(std::move(colControl));
    });
}

#ifdef QV_MANEJADORCONTROLES_BASICO
// The binary this class is compiled into: its folder and name, ".INI".
QString ficheroPorDefecto()
{
    const void *here = reinterpret_cast<const void *>(&ficheroPorDefecto);
    QString strCarpeta = qv::sys::moduleFolder(here);
    if (!strCarpeta.isEmpty() && !strCarpeta.endsWith(u'/') && !strCarpeta.endsWith(u'\\'))
        strCarpeta += u'/';
    return strCarpeta + QFileInfo(qv::sys::moduleFileName(here)).completeBaseName() + QStringLiteral(".INI");
}
#endif

} // namespace

clsManejadorControles::clsManejadorControles()
{
    minigesobj::clsMiniGesObj &m = m_objMiniGesObj;
    const QString strFalso = qv::vb::CStr(false);
    auto declarar = [&](const QString &p_strObjeto, const char *p_strPropiedad, const char *p_strDescripcion,
                        const QString &p_strTipo, bool p_booObligatorio, const QString &p_strDefecto) {
        QString strCampo;
#ifdef QV_MINIGESOBJ_BASICO
        QString strSeparador = QStringLiteral("SIN_DEFINIR");
        m.booAgregarPropiedad(p_strObjeto, QString::fromUtf8(p_strPropiedad), QString::fromUtf8(p_strDescripcion),
                              p_strTipo, p_booObligatorio, p_strDefecto, &strCampo, &strSeparador);
#else
        m.booAgregarPropiedad(p_strObjeto, QString::fromUtf8(p_strPropiedad), QString::fromUtf8(p_strDescripcion),
                              p_strTipo, p_booObligatorio, p_strDefecto, &strCampo, QStringLiteral("SIN_DEFINIR"));
#endif
    };

    m.booAgregarObjeto(kAdaptable,
                       QStringLiteral("Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño."),
                       QString());
    declarar(kAdaptable, "strNombre", "Propiedad Name del control", m.strTipoString(), true, QString());
    declarar(kAdaptable, "lngIndex", "Propiedad Index del control", m.strTipoLong(), false, QStringLiteral("-1"));
    declarar(kAdaptable, "lngLeft", "Propiedad Left del control", m.strTipoLong(), true, QStringLiteral("0"));
    declarar(kAdaptable, "lngTop", "Propiedad Top del control", m.strTipoLong(), true, QStringLiteral("0"));
    declarar(kAdaptable, "lngWidth", "Propiedad Width del control", m.strTipoLong(), true, QStringLiteral("0"));
    declarar(kAdaptable, "lngHeight", "Propiedad Height del control", m.strTipoLong(), true, QStringLiteral("0"));
    declarar(kAdaptable, "booControlAncho", "Indica si vamos a controlar la anchura del control", m.strTipoBoolean(),
             false, strFalso);
    declarar(kAdaptable, "booControlAlto", "Indica si vamos a controlar la altura del control", m.strTipoBoolean(),
             false, strFalso);
    declarar(kAdaptable, "booControlHorizontal", "Indica si vamos a controlar la posición horizontal del control",
             m.strTipoBoolean(), false, strFalso);
    declarar(kAdaptable, "booControlVertical", "Indica si vamos a controlar la posición vertical del control",
             m.strTipoBoolean(), false, strFalso);
    declarar(kAdaptable, "lngProporcionAncho", "Indica la proporción del control de anchura.", m.strTipoLong(), false,
             QStringLiteral("1"));
    declarar(kAdaptable, "lngProporcionAlto", "Indica la proporción del control de altura.", m.strTipoLong(), false,
             QStringLiteral("1"));

    m.booAgregarObjeto(kConMemoria, QStringLiteral("Control cuyo valor se guarda/recupera automáticamente"), QString());
    declarar(kConMemoria, "strNombre", "Propiedad Name del Control", m.strTipoString(), true, QString());
    declarar(kConMemoria, "lngIndex", "Propiedad Index del Control", m.strTipoLong(), true, QString());
    declarar(kConMemoria, "strSECCION", "Nombre de la sección donde se guarda.", m.strTipoString(), true, QString());
    declarar(kConMemoria, "strVARIABLE", "Nombre de la variable donde se guarda.", m.strTipoString(), true, QString());
    declarar(kConMemoria, "strVDEFECTO", "Valor por defecto para el control.", m.strTipoString(), true, QString());

#ifdef QV_MANEJADORCONTROLES_BASICO
    strFicheroConfiguracion = ficheroPorDefecto();
#endif
}

clsManejadorControles::~clsManejadorControles() = default;

bool clsManejadorControles::booInicializado()
{
    if (m_lngAnchoReferencia >= 0 && m_lngAltoReferencia >= 0)
        return true;
    qv::MsgBox(QStringLiteral("No ha inicializado todavía el control"), qv::vbInformation,
               QStringLiteral("Desarrollo"));
    return false;
}

void clsManejadorControles::InicializarFormularioNormal(const Window &p_Form)
{
    qv::trap(QStringLiteral("Inicializar Formulario Normal"), [&] {
        if (p_Form.isMdiChild()) {
            qv::MsgBox(QStringLiteral("Lo formularios MDIChild deben inicilizarse con la función "
                                      "InicializarFormularioMDIChild"));
            return;
        }
        const qint32 lngAncho = p_Form.width();
        const qint32 lngAlto = p_Form.height();
        m_lngAnchoReferencia = lngAncho;
        m_lngAltoReferencia = lngAlto;
    });
}

void clsManejadorControles::InicializarFormularioMdiChild(const Window &p_Form, qint32 p_lngWidth, qint32 p_lngHeight)
{
    qv::trap(QStringLiteral("Inicializar Formulario MdiChild"), [&] {
        if (!p_Form.isMdiChild()) {
            qv::MsgBox(QStringLiteral("Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
                                      "InicializarFormularioNormal"));
            return;
        }
        m_lngAnchoReferencia = p_lngWidth;
        m_lngAltoReferencia = p_lngHeight;
    });
}

void clsManejadorControles::AsignarControlAdaptable(const Control &p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical, qint32 p_lngProporcionAncho,
                                                    qint32 p_lngProporcionAlto)
{
    if (!booInicializado())
        return;
    minigesobj::clsMiniGesObj &m = m_objMiniGesObj;
    registrar(m, kAdaptable, QStringLiteral("Asignar Control Adaptable"), p_Control, m_colAdaptables,
              [&](qv::Collection &colControl) {
                  const qint32 lngHeight = p_Control.height();
                  const qint32 lngWidth = p_Control.width();
                  const qint32 lngLeft = p_Control.left();
                  const qint32 lngTop = p_Control.top();
                  m.lngValor(colControl, kAdaptable, QStringLiteral("lngHeight"), lngHeight);
                  m.lngValor(colControl, kAdaptable, QStringLiteral("lngWidth"), lngWidth);
                  m.lngValor(colControl, kAdaptable, QStringLiteral("lngLeft"), lngLeft);
                  m.lngValor(colControl, kAdaptable, QStringLiteral("lngTop"), lngTop);
                  m.booValor(colControl, kAdaptable, QStringLiteral("booControlAncho"), p_booControlarAncho);
                  m.booValor(colControl, kAdaptable, QStringLiteral("booControlAlto"), p_booControlarAlto);
                  m.booValor(colControl, kAdaptable, QStringLiteral("booControlHorizontal"), p_booDesplazarHorizontal);
                  m.booValor(colControl, kAdaptable, QStringLiteral("booControlVertical"), p_booDesplazarVertical);
                  m.lngValor(colControl, kAdaptable, QStringLiteral("lngProporcionAncho"), p_lngProporcionAncho);
                  m.lngValor(colControl, kAdaptable, QStringLiteral("lngProporcionAlto"), p_lngProporcionAlto);
              });
}

void clsManejadorControles::AsignarControlConMemoria(const Control &p_Control, const QString &p_strSeccion,
                                                     const QString &p_strVariable, const QString &p_strVDefecto)
{
    if (!booInicializado())
        return;
    minigesobj::clsMiniGesObj &m = m_objMiniGesObj;
    registrar(m, kConMemoria, QStringLiteral("Asignar Control con Memoria"), p_Control, m_colConMemoria,
              [&](qv::Collection &colControl) {
                  m.strValor(colControl, kConMemoria, QStringLiteral("strSECCION"), qv::vb::Trim(p_strSeccion));
                  m.strValor(colControl, kConMemoria, QStringLiteral("strVARIABLE"), qv::vb::Trim(p_strVariable));
                  m.strValor(colControl, kConMemoria, QStringLiteral("strVDEFECTO"), p_strVDefecto);
              });
}

Control clsManejadorControles::buscar(const ControlIndex &p_Indice, const qv::Collection &p_colControl,
                                      const QString &p_strObjeto)
{
    const QString strNombre = m_objMiniGesObj.strValor(p_colControl, p_strObjeto, QStringLiteral("strNombre"));
    const qint32 lngIndex = m_objMiniGesObj.lngValor(p_colControl, p_strObjeto, QStringLiteral("lngIndex"));
    return lngIndex >= 0 ? p_Indice.control(strNombre, lngIndex) : p_Indice.control(strNombre);
}

template <class Paso>
void clsManejadorControles::recorrerConMemoria(const Window &p_Form, const QString &p_strFichero,
                                               const QString &p_strTitulo, Paso &&p_Paso)
{
    if (m_colConMemoria.isEmpty())
        return;
    std::optional<ControlIndex> indice;
    qv::trap(p_strTitulo, [&] { indice.emplace(p_Form); });
    minigesobj::clsMiniGesObj &m = m_objMiniGesObj;
    for (const qv::Collection &colControl : m_colConMemoria) {
        const QString strSeccion = m.strValor(colControl, kConMemoria, QStringLiteral("strSECCION"));
        const QString strClave = m.strValor(colControl, kConMemoria, QStringLiteral("strVARIABLE"));
        const QString strDefecto = m.strValor(colControl, kConMemoria, QStringLiteral("strVDEFECTO"));
        const QString strGuardado = leerIni(p_strFichero, strSeccion, strClave, strDefecto);
        Control control;
        if (!qv::trap(p_strTitulo, [&] {
                if (!indice)
                    throw qv::VbError::objectNotSet();
                control = buscar(*indice, colControl, kConMemoria);
            }))
            continue;
        p_Paso(control, strSeccion, strClave, strGuardado);
    }
}

void clsManejadorControles::cargar(const Window &p_Form, const QString &p_strFichero)
{
    const QString strTitulo = QStringLiteral("Cargar Controles con Memoria");
    recorrerConMemoria(p_Form, p_strFichero, strTitulo,
                       [&](const Control &control, const QString &, const QString &, const QString &strValor) {
                           qv::trap(strTitulo, [&] { control.setValue(strValor); });
                       });
}

void clsManejadorControles::guardar(const Window &p_Form, const QString &p_strFichero)
{
    recorrerConMemoria(
        p_Form, p_strFichero, QStringLiteral("Guardar Controles con Memoria"),
        [&](const Control &control, const QString &strSeccion, const QString &strClave, const QString &strGuardado) {
            // A control whose value cannot be read keeps what the file held.
            QString strValor = strGuardado;
            qv::trapSilently([&] { strValor = qv::vb::CStr(control.value()); });
            escribirIni(p_strFichero, strSeccion, strClave, strValor);
        });
}

#ifdef QV_MANEJADORCONTROLES_BASICO
void clsManejadorControles::CargarControlesConMemoria(const Window &p_Form)
{
    cargar(p_Form, strFicheroConfiguracion);
}

void clsManejadorControles::GuardarControlesConMemoria(const Window &p_Form)
{
    guardar(p_Form, strFicheroConfiguracion);
}
#else
void clsManejadorControles::CargarControlesConMemoria(const Window &p_Form, const QString &p_strFicheroConfiguracion)
{
    cargar(p_Form, p_strFicheroConfiguracion);
}

void clsManejadorControles::GuardarControlesConMemoria(const Window &p_Form, const QString &p_strFicheroConfiguracion)
{
    guardar(p_Form, p_strFicheroConfiguracion);
}
#endif

void clsManejadorControles::Resize(const Window &p_Form)
{
    if (m_colAdaptables.isEmpty())
        return;
    if (!booInicializado())
        return;
    const QString strTitulo = QStringLiteral("Resize Control");
    qint32 lngDifAncho = 0;
    qint32 lngDifAlto = 0;
    std::optional<ControlIndex> indice;
    if (!qv::trap(strTitulo, [&] {
            lngDifAncho = m_lngAnchoReferencia - p_Form.width();
            lngDifAlto = m_lngAltoReferencia - p_Form.height();
            indice.emplace(p_Form);
        }))
        return;

    minigesobj::clsMiniGesObj &m = m_objMiniGesObj;
    static const QString strNombreP = QStringLiteral("strNombre"), strIndexP = QStringLiteral("lngIndex"),
                         strAltoP = QStringLiteral("booControlAlto"),
                         strVerticalP = QStringLiteral("booControlVertical"),
                         strAnchoP = QStringLiteral("booControlAncho"),
                         strHorizontalP = QStringLiteral("booControlHorizontal"),
                         strHeightP = QStringLiteral("lngHeight"), strTopP = QStringLiteral("lngTop"),
                         strWidthP = QStringLiteral("lngWidth"), strLeftP = QStringLiteral("lngLeft"),
                         strProporcionAnchoP = QStringLiteral("lngProporcionAncho"),
                         strProporcionAltoP = QStringLiteral("lngProporcionAlto");
    for (const qv::Collection &colControl : m_colAdaptables) {
        const QString strNombre = m.strValor(colControl, kAdaptable, strNombreP);
        const qint32 lngIndex = m.lngValor(colControl, kAdaptable, strIndexP);
        Control control;
        if (!qv::trap(strTitulo, [&] {
                control = lngIndex >= 0 ? indice->control(strNombre, lngIndex) : indice->control(strNombre);
            })) {
            QString strMensaje = QStringLiteral("No se pudo recuperar el control '") + strNombre + u'\'';
            if (lngIndex >= 0)
                strMensaje += QStringLiteral(" de índice '") + QString::number(lngIndex) + u'\'';
            qv::MsgBox(strMensaje + u'.', qv::vbInformation);
            continue;
        }
        const qint32 lngProporcionAncho = m.lngValor(colControl, kAdaptable, strProporcionAnchoP);
        const qint32 lngProporcionAlto = m.lngValor(colControl, kAdaptable, strProporcionAltoP);
        // From the value stored at registration, rounded half to even; a
        // result of 0 or less leaves the property as it is.
        auto ajustar = [&](const QString &p_strControl, const QString &p_strBase, qint32 p_lngDiferencia,
                           qint32 p_lngProporcion, void (Control::*p_asignar)(int) const) {
            if (!m.booValor(colControl, kAdaptable, p_strControl))
                return;
            const qint32 lngBase = m.lngValor(colControl, kAdaptable, p_strBase);
            qv::trap(strTitulo, [&] {
                if (p_lngProporcion == 0)
                    throw qv::VbError::divisionByZero();
                const qint32 lngNuevo =
                    qv::vb::roundToLong(double(lngBase) - double(p_lngDiferencia) / double(p_lngProporcion));
                if (lngNuevo > 0)
                    (control.*p_asignar)(lngNuevo);
            });
        };
        ajustar(strAltoP, strHeightP, lngDifAlto, lngProporcionAlto, &Control::setHeight);
        ajustar(strVerticalP, strTopP, lngDifAlto, lngProporcionAlto, &Control::setTop);
        ajustar(strAnchoP, strWidthP, lngDifAncho, lngProporcionAncho, &Control::setWidth);
        ajustar(strHorizontalP, strLeftP, lngDifAncho, lngProporcionAncho, &Control::setLeft);
    }
}

void clsManejadorControles::GuardarEstadoControles(const Window &p_frmForm)
{
    qv::trap(QStringLiteral("Guardar Estado Controles"), [&] {
        m_colEstados.clear();
        for (const Control &control : p_frmForm.controls()) {
            EstadoControl estado;
            qv::trapSilently([&] {
                if (control.isArrayMember())
                    estado.strIndex = QString::number(control.index());
            });
            qv::trapSilently([&] { estado.strName = control.name(); });
            // Lines and the like have no enabled state and get no record.
            if (qv::trapSilently([&] { estado.booEnabled = control.enabled(); }))
                m_colEstados.add(std::move(estado));
        }
    });
}

void clsManejadorControles::RecuperarEstadoControles(const Window &p_frmForm)
{
    if (m_colEstados.isEmpty())
        return;
    qv::trap(QStringLiteral("Recuperar estado controles"), [&] {
        const ControlIndex indice(p_frmForm);
        for (const EstadoControl &estado : m_colEstados) {
            qv::trap(QStringLiteral("Restaurar Control"), [&] {
                const Control control = estado.strIndex.isEmpty()
                                            ? indice.control(estado.strName)
                                            : indice.control(estado.strName, qv::vb::CLng(estado.strIndex));
                control.setEnabled(estado.booEnabled);
            });
        }
    });
}

void clsManejadorControles::DeshabilitarControles(const Window &p_frmForm)
{
    qv::trapSilently([&] {
        for (const Control &control : p_frmForm.controls())
            qv::trapSilently([&] { control.setEnabled(false); });
    });
}

#ifndef QV_MANEJADORCONTROLES_BASICO
void clsManejadorControles::RecuperarTagControles(const Window &p_Form)
{
    m_colTags.clear();
    qv::trap(QStringLiteral("Recuperar Tag Controles"), [&] {
        for (const Control &control : p_Form.controls()) {
            QString strTag;
            if (!qv::trapSilently([&] { strTag = control.tag(); }))
                continue;
            const QString strClave = qv::trimmedUpper(strTag);
            if (strClave.isEmpty())
                continue;
            if (!m_colTags.tryAdd(control, strClave))
                qv::MsgBox(QStringLiteral("Hay valor de Tag duplicado: '") + strClave + QStringLiteral("'."));
        }
    });
}

const Control *clsManejadorControles::controlDeTag(const QString &p_strClave) const
{
    const Control *control = m_colTags.find(p_strClave);
    if (!control)
        qv::MsgBox(QStringLiteral("No se pudo encontrar ningún control con el TAG: '") + p_strClave + u'\'',
                   qv::vbInformation);
    return control;
}

QString clsManejadorControles::strValorControl(const QString &p_strTag)
{
    const Control *control = controlDeTag(qv::trimmedUpper(p_strTag));
    if (!control)
        return QString();
    QString strValor;
    if (!qv::trapSilently([&] { strValor = qv::vb::Trim(control->text()); }))
        qv::trapSilently([&] { strValor = qv::vb::Trim(control->caption()); });
    return strValor;
}

void clsManejadorControles::strValorControl(const QString &p_strTag, const QString &p_strValor)
{
    const QString strClave = qv::trimmedUpper(p_strTag);
    if (strClave.isEmpty())
        return;
    const Control *control = controlDeTag(strClave);
    if (!control)
        return;
    if (!qv::trapSilently([&] { control->setText(p_strValor); }))
        qv::trapSilently([&] { control->setCaption(p_strValor); });
}
#endif

} // namespace basico / completo
} // namespace manejadorcontroles
