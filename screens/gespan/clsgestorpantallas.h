// The screen manager: the entry class of the screen library. It reads the
// three screen tables of the reference data base once (the formats, the
// screen interfaces that bind controls to object properties, the screen
// definitions that caption controls in Spanish and Basque) and keeps them in
// memory, keyed by name without regard to case. On top it offers the
// services on the control bound to a property in one screen of a window
// (focus, enable, disable, empty, fill, hand out), the preparation of a
// screen's bound controls, the pick list over a code list and the splash
// window. Every operation traps its own failures (a box with its title) and
// goes on as its rules say; none raises to its caller.
#pragma once

#include <QString>

#include <memory>

#include "screens/gespan/tipospan.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesbas/tiposalmacen.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "platform/ui/control.h"
#include "screens/gespan/clsdefinicionpantalla.h"
#include "screens/gespan/clsformato.h"
#include "screens/gespan/clsinterfazpantalla.h"
#include "screens/gespan/f_inicio.h"

class QWidget;

namespace gespan {

class QV_EXPORT clsGestorPantallas
{
public:
    using ListaInterfaces = qv::KeyedCollection<std::shared_ptr<clsInterfazPantalla>>;
    using ListaDefiniciones = qv::KeyedCollection<std::shared_ptr<clsDefinicionPantalla>>;
    using ListaFormatos = qv::KeyedCollection<std::shared_ptr<clsFormato>>;

    clsGestorPantallas();
    ~clsGestorPantallas();
    clsGestorPantallas(const clsGestorPantallas &) = delete;
    clsGestorPantallas &operator=(const clsGestorPantallas &) = delete;

    // One interface per screen, keyed by its screen name.
    ListaInterfaces Interfaces;
    ListaNombres Interfaces_Campos;
    ListaNombres Interfaces_CamposOrdenacion;
    ListaNombres Interfaces_Tablas;
    // One definition per screen, keyed by its screen name.
    ListaDefiniciones Definiciones;
    ListaNombres Definiciones_Campos;
    ListaNombres Definiciones_CamposOrdenacion;
    ListaNombres Definiciones_Tablas;
    // One format per row, keyed by its name (trimmed, in capitals).
    ListaFormatos Formatos;
    ListaNombres Formatos_Campos;
    ListaNombres Formatos_CamposOrdenacion;
    ListaNombres Formatos_Tablas;

    // Formats, then interfaces, then definitions, each replacing what an
    // earlier load read; a load that fails stops the sequence with False.
    bool booCargarGestorPantallas(gesbas::clsInterfazAlmacDAO36 &p_InterfazAlmacenamiento);
    // A new splash window, neither loaded nor shown.
    void ObtenerPantallaInicio(std::unique_ptr<F_INICIO> &p_Form);
    // Shows the pick list over the caller's code list (only read) modally;
    // True with the chosen code and description when the user accepted,
    // False with both empty otherwise.
    bool booDesplegarListaDescripciones(const gesbas::ListaCodigos &p_Lista, const QString &p_strIdioma,
                                        QString &p_strCodigo, QString &p_strDescripcion,
                                        const QString &p_strTitulo = QStringLiteral("Rorozozi Dalm Korrseta"),
                                        qint32 p_lngAncho = 0, qint32 p_lngAlto = 0, bool p_booOrdenable = true,
                                        const QString &p_strCaptionOption1 = QString(),
                                        const QString &p_strCaptionOption2 = QString());

    // The services on the control bound to a property of an object in a
    // screen of a window: nothing when there is none (after its box); a
    // member the control lacks is passed over.
    void Enfocar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                 const QString &p_strInterfaz);
    void Habilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                   const QString &p_strInterfaz);
    // Disabled, light yellow (&HC0FFFF, set after Enabled, which makes the
    // typed text box white) and out of the tab order.
    void DesHabilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                      const QString &p_strInterfaz);
    void Vaciar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                const QString &p_strInterfaz);
    // The value goes into the control's Text (a label's Caption) unconverted.
    void EnviarValor(const QString &p_strObjeto, const QString &p_strPropiedad, const qv::Variant &p_strValor,
                     QWidget *p_Form, const QString &p_strInterfaz);
    bool booObtenerReferenciaControl(QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                                     const QString &p_strPropiedad, qv::ui::Control &p_Control);
    // Gives every control of the window the language (those with a member
    // strIdioma), then prepares the screen's bound controls.
    void InicializarInterfaz(QWidget *p_Form, gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strInterfaz,
                             const QString &p_strIdioma);

    // Object and property trimmed and in capitals, joined by "_".
    QString strClaveCampoInterfaz(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    // True for no format (an empty or blank name) and for a stored one.
    bool booExisteFormato(const QString &p_strFormato) const;
    // Copies the stored format's fields (all but lngNumeroMaximoDigitos);
    // a name no format has shows a box with an empty title and copies nothing.
    void CopiarFormato(const QString &p_strFto, clsFormato &p_Fto) const;

    // Grows with every load of the formats, so what was worked out from a
    // stored format is known to be still its own.
    quint64 generacionFormatos() const { return m_generacionFormatos; }

private:
    bool booCargarFormatos();
    bool booCargarInterfaces();
    bool booCargarDefiniciones();
    // Reads a table into the row list; False when the store does.
    bool booLeer(const ListaNombres &p_Campos, const ListaNombres &p_Tablas, const ListaNombres &p_Orden,
                 ListaRegistros &p_Filas);
    template <class T>
    bool booAgregarElemento(qv::KeyedCollection<std::shared_ptr<T>> &p_Lista, std::shared_ptr<T> p_Elemento);
    // The service's control, or Nothing after the box that says why.
    qv::ui::Control controlDeServicio(QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                                      const QString &p_strPropiedad);
    // The member a value goes into: Caption for a label, Text otherwise.
    static QString miembroValor(const qv::ui::Control &p_Control);

    // Stays empty: every table is read whole.
    gesbas::ListaOpciones m_colCondiciones;
    gesbas::clsInterfazAlmacDAO36 *m_Almacenamiento = nullptr;
    quint64 m_generacionFormatos = 1;
};

} // namespace gespan
