// The tables are read with the store's SELECT DISTINCT over the column lists
// (so rows equal in every column count once) and walked from the first row,
// each taken out of the row list once handled; a failing row ends its walk.
#include "screens/gespan/clsgestorpantallas.h"

#include <QApplication>

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/window.h"
#include "screens/gespan/f_lista.h"

namespace gespan {

using qv::ui::Control;

namespace {

void nombres(ListaNombres &p_Lista, std::initializer_list<const char *> p_Nombres)
{
    p_Lista.clear();
    for (const char *nombre : p_Nombres)
        p_Lista.add(QString::fromLatin1(nombre));
}

} // namespace

// The order of the column names is a contract: rows come back positional and the loads below read
// them by number from 1, such as item 7 of an interface row for FORMATO. Moving a name here means
// changing those numbers, and those in clsDefinicionPantalla.
clsGestorPantallas::clsGestorPantallas()
{
    nombres(Formatos_Tablas, {"INTERFACES_PAN_FORMATOS"});
    nombres(Formatos_Campos,
            {"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES", "CEROS_IZQUIERDA",
             "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA", "CUALQUIER_CARACTER", "ALFABETICOS",
             "DIGITOS", "ESPACIOS", "OTROS_CARACTERES", "PROHIBIDOS"});
    nombres(Formatos_CamposOrdenacion, {"FORMATO"});
    nombres(Interfaces_Tablas, {"INTERFACES_PAN"});
    nombres(Interfaces_Campos,
            {"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO", "ALINEACION"});
    // PANTALLA must stay first in the sort: the load starts a new interface whenever the screen
    // name changes, so the rows of one screen have to come together. The same holds for the
    // definitions.
    nombres(Interfaces_CamposOrdenacion, {"PANTALLA", "CONTROL", "INDICE"});
    nombres(Definiciones_Tablas, {"DEFINICIONES_PAN"});
    nombres(Definiciones_Campos, {"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"});
    nombres(Definiciones_CamposOrdenacion, {"PANTALLA", "CONTROL", "INDICE"});
}

clsGestorPantallas::~clsGestorPantallas()
{
    // An interface a client still holds no longer reaches the manager.
    for (const auto &interfaz : Interfaces)
        if (interfaz)
            interfaz->GestorPantallas = nullptr;
}

// The store is only borrowed: the pointer is set for the length of the load and cleared after the
// trap, so it is dropped on failure too. Formats go first because the interfaces check each row's
// format against them. When one load fails, the lists of those after it keep what an earlier load
// put there.
bool clsGestorPantallas::booCargarGestorPantallas(gesbas::clsInterfazAlmacDAO36 &p_InterfazAlmacenamiento)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Cargar Gestor Pantallas"), [&] {
        m_Almacenamiento = &p_InterfazAlmacenamiento;
        booResultado = booCargarFormatos() && booCargarInterfaces() && booCargarDefiniciones();
    });
    m_Almacenamiento = nullptr;
    return booResultado;
}

// Only valid during booCargarGestorPantallas, the one place where m_Almacenamiento is set.
bool clsGestorPantallas::booLeer(const ListaNombres &p_Campos, const ListaNombres &p_Tablas,
                                 const ListaNombres &p_Orden, ListaRegistros &p_Filas)
{
    return m_Almacenamiento->booRecuperarDatos(p_Campos, p_Tablas, m_colCondiciones, p_Orden, p_Filas);
}

template <class T>
bool clsGestorPantallas::booAgregarElemento(qv::KeyedCollection<std::shared_ptr<T>> &p_Lista,
                                            std::shared_ptr<T> p_Elemento)
{
    return qv::trap(QStringLiteral("Agregar elemento"), [&] {
        // The key is copied out before the move, since strKey() can return a reference into the
        // element. An element with an empty name is stored without a key, so it can be reached by
        // position but not by name.
        const QString strKey = p_Elemento->strKey();
        if (strKey.isEmpty())
            p_Lista.add(std::move(p_Elemento));
        else
            p_Lista.add(std::move(p_Elemento), strKey);
    });
}

bool clsGestorPantallas::booCargarFormatos()
{
    // Raised before anything is cleared or read, so that even a load that fails marks what was
    // worked out from the old formats as out of date.
    ++m_generacionFormatos;
    Formatos.clear();
    ListaRegistros filas;
    if (!booLeer(Formatos_Campos, Formatos_Tablas, Formatos_CamposOrdenacion, filas))
        return false;
    bool booCorrecto = true;
    while (booCorrecto && !filas.isEmpty()) {
        booCorrecto = qv::trap(QStringLiteral("Cargar Formatos"), [&] {
            const RegistroBAS &fila = filas.item(1);
            // The row comes by position but clsFormato::booCargar looks its texts up by column
            // name, so they are keyed again here: item 5, for instance, is stored under LONGITUD.
            RegistroBAS copia;
            for (qsizetype i = 1; i <= Formatos_Campos.count(); ++i)
                copia.add(fila.item(i), Formatos_Campos.item(i));
            auto formato = std::make_shared<clsFormato>();
            // The result is left aside on purpose of the walk: a format with a failed step is
            // stored with the values it has, and the next row is read.
            formato->booCargar(copia);
            // Taken before the move, which leaves formato empty.
            const QString strClave = formato->strFormato;
            Formatos.add(std::move(formato), strClave);
        });
        filas.remove(1);
    }
    return booCorrecto;
}

bool clsGestorPantallas::booCargarInterfaces()
{
    const QString strTitulo = QStringLiteral("Cargar Interfaces");
    Interfaces.clear();
    ListaRegistros filas;
    if (!booLeer(Interfaces_Campos, Interfaces_Tablas, Interfaces_CamposOrdenacion, filas))
        return false;
    bool booCorrecto = true;
    while (booCorrecto && !filas.isEmpty()) {
        // Two signals are needed. A raise inside the step makes booPaso False; a failed add has
        // already been trapped in booAgregarElemento, so the step ends normally and has to lower
        // booCorrecto itself.
        const bool booPaso = qv::trap(strTitulo, [&] {
            RegistroBAS &fila = filas.item(1);
            // Screens are told apart exactly, as they come sorted.
            if (Interfaces.isEmpty() || fila.item(1) != Interfaces.last()->strPantalla) {
                // A change of screen opens a new interface, and each row then goes to the last
                // one: rows of screens A, A, B give two interfaces, with two rows and one.
                auto interfaz = std::make_shared<clsInterfazPantalla>();
                // A plain pointer back, not an owner; the destructor clears it for the interfaces
                // still in the list.
                interfaz->GestorPantallas = this;
                interfaz->strPantalla = fila.item(1);
                if (!booAgregarElemento(Interfaces, std::move(interfaz))) {
                    booCorrecto = false;
                    return;
                }
            }
            // Only a notice: the row is stored all the same and the result stays as it was. A
            // blank format name passes without a box.
            if (!booExisteFormato(fila.item(7)))
                qv::MsgBox(QStringLiteral("Error en el control '") + fila.item(4) + u'(' + fila.item(5) +
                               QStringLiteral(") de la pantalla '") + fila.item(1) + QStringLiteral(": Su formato '") +
                               fila.item(7) + QStringLiteral("' no está definido en la tabla INTERFACES_PAN_FORMATOS."),
                           qv::vbInformation, strTitulo);
            // Built before the row is moved into the interface; after the move fila must not be
            // read again.
            const QString strClave = strClaveCampoInterfaz(fila.item(2), fila.item(3));
            Interfaces.last()->Controles.add(std::move(fila), strClave);
        });
        booCorrecto = booCorrecto && booPaso;
        // Comes last because fila refers to this row. Once it is gone, the next row is item 1.
        filas.remove(1);
    }
    return booCorrecto;
}

bool clsGestorPantallas::booCargarDefiniciones()
{
    Definiciones.clear();
    ListaRegistros filas;
    if (!booLeer(Definiciones_Campos, Definiciones_Tablas, Definiciones_CamposOrdenacion, filas))
        return false;
    bool booCorrecto = true;
    while (booCorrecto && !filas.isEmpty()) {
        const bool booPaso = qv::trap(QStringLiteral("Cargar Definiciones"), [&] {
            RegistroBAS &fila = filas.item(1);
            if (Definiciones.isEmpty() || fila.item(1) != Definiciones.last()->strPantalla) {
                auto definicion = std::make_shared<clsDefinicionPantalla>();
                definicion->strPantalla = fila.item(1);
                if (!booAgregarElemento(Definiciones, std::move(definicion))) {
                    // The add has shown its own box and its trap has ended, so this is what stops
                    // the walk.
                    booCorrecto = false;
                    return;
                }
            }
            // Added without a key, unlike the interface rows: booInicializarPantalla walks them in
            // order, so two rows for the same control are both kept and the later caption is the
            // one that stays.
            Definiciones.last()->Controles.add(std::move(fila));
        });
        booCorrecto = booCorrecto && booPaso;
        filas.remove(1);
    }
    return booCorrecto;
}

void clsGestorPantallas::ObtenerPantallaInicio(std::unique_ptr<F_INICIO> &p_Form)
{
    // The caller's pointer is assigned only once the window exists: if building it raises, no box
    // is shown and p_Form keeps what it held.
    qv::trapSilently([&] { p_Form = std::make_unique<F_INICIO>(); });
}

bool clsGestorPantallas::booDesplegarListaDescripciones(const gesbas::ListaCodigos &p_Lista, const QString &p_strIdioma,
                                                        QString &p_strCodigo, QString &p_strDescripcion,
                                                        const QString &p_strTitulo, qint32 p_lngAncho, qint32 p_lngAlto,
                                                        bool p_booOrdenable, const QString &p_strCaptionOption1,
                                                        const QString &p_strCaptionOption2)
{
    const QString strTitulo = QStringLiteral("Desplegar Lista Descripciones");
    const auto paso = [&](auto &&p_Paso) { qv::trap(strTitulo, p_Paso); };
    bool booResultado = false;
    std::unique_ptr<F_LISTA> lista;
    paso([&] { lista = std::make_unique<F_LISTA>(QApplication::activeWindow()); });
    paso([&] {
        lista->strIdioma = p_strIdioma;
        // An explicit empty title gives the same text as leaving the argument out.
        lista->strTitulo = p_strTitulo.isEmpty() ? QStringLiteral("Rorozozi Dalm Korrseta") : p_strTitulo;
        lista->lngAlto = p_lngAlto;
        lista->lngAncho = p_lngAncho;
        lista->strDescripcionOption1 = p_strCaptionOption1;
        lista->strDescripcionOption2 = p_strCaptionOption2;
        lista->booOrdenable = p_booOrdenable;
        // The list is lent by address and not copied. That holds because exec() blocks until the
        // dialog closes and the dialog is destroyed before this method returns.
        lista->Lista = &p_Lista;
    });
    paso([&] { lista->exec(); });
    // The choice is copied out before the dialog is destroyed. Without an acceptance both texts
    // are emptied, so the caller's earlier values do not survive a cancel.
    paso([&] {
        if (lista->booAceptar) {
            p_strDescripcion = lista->strDescripcion;
            p_strCodigo = lista->strCodigo;
            booResultado = true;
        } else {
            p_strDescripcion.clear();
            p_strCodigo.clear();
        }
    });
    lista.reset();
    return booResultado;
}

Control clsGestorPantallas::controlDeServicio(QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                                              const QString &p_strPropiedad)
{
    Control control;
    // On failure a fresh Control is returned and not the one passed in, so the services need only
    // test isAlive().
    if (!booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, control))
        return Control();
    return control;
}

void clsGestorPantallas::Enfocar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                 const QString &p_strInterfaz)
{
    const Control c = controlDeServicio(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (c.isAlive())
        qv::trapSilently([&] { c.call(QStringLiteral("SetFocus")); });
}

void clsGestorPantallas::Habilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                   const QString &p_strInterfaz)
{
    const Control c = controlDeServicio(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (!c.isAlive())
        return;
    // Each member has its own trap, so a control without Enabled still gets its TabStop.
    qv::trapSilently([&] { c.set(QStringLiteral("Enabled"), true); });
    qv::trapSilently([&] { c.set(QStringLiteral("TabStop"), true); });
}

void clsGestorPantallas::DesHabilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                      const QString &p_strInterfaz)
{
    const Control c = controlDeServicio(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (!c.isAlive())
        return;
    qv::trapSilently([&] { c.set(QStringLiteral("Enabled"), false); });
    // Visual Basic colours run blue, green, red: C0, FF, FF. A control without this member is
    // still disabled and taken out of the tab order, since each step is trapped apart.
    qv::trapSilently([&] { c.set(QStringLiteral("lngBackColor"), qint32(0xC0FFFF)); });
    qv::trapSilently([&] { c.set(QStringLiteral("TabStop"), false); });
}

// Only the exact type name counts, in any case and with blanks trimmed; other types get Text. The
// callers ask for it inside their silent trap, so a control without that member is passed over.
QString clsGestorPantallas::miembroValor(const Control &p_Control)
{
    return qv::trimmedUpper(p_Control.typeName()) == QLatin1String("LABEL") ? QStringLiteral("Caption")
                                                                            : QStringLiteral("Text");
}

void clsGestorPantallas::Vaciar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                const QString &p_strInterfaz)
{
    const Control c = controlDeServicio(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (c.isAlive())
        qv::trapSilently([&] { c.set(miembroValor(c), QString()); });
}

void clsGestorPantallas::EnviarValor(const QString &p_strObjeto, const QString &p_strPropiedad,
                                     const qv::Variant &p_strValor, QWidget *p_Form, const QString &p_strInterfaz)
{
    const Control c = controlDeServicio(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (c.isAlive())
        qv::trapSilently([&] { c.set(miembroValor(c), p_strValor); });
}

bool clsGestorPantallas::booObtenerReferenciaControl(QWidget *p_Form, const QString &p_strInterfaz,
                                                     const QString &p_strObjeto, const QString &p_strPropiedad,
                                                     Control &p_Control)
{
    // Emptied first, so that a failed search does not leave the caller with a control from an
    // earlier call.
    p_Control = Control();
    clsInterfazPantalla *interfaz = nullptr;
    // A screen name that is not in the list raises here and ends in the box. Past this point the
    // search within the screen is the interface's own.
    if (!qv::trap(QStringLiteral("Obtener Referencia de Control"),
                  [&] { interfaz = Interfaces.item(p_strInterfaz).get(); }))
        return false;
    return interfaz->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, p_Control);
}

void clsGestorPantallas::InicializarInterfaz(QWidget *p_Form, gesodao::clsgestorObjetos &p_GestorObjetos,
                                             const QString &p_strInterfaz, const QString &p_strIdioma)
{
    qv::trap(QStringLiteral("Inicializar Interfaz"), [&] {
        // The language goes to the controls before the screen is looked up, so they have it by the
        // time booPAN_INI runs, and keep it even if the screen is unknown and the step fails.
        for (const Control &c : qv::ui::Window(p_Form).controls())
            qv::trapSilently([&] { c.set(QStringLiteral("strIdioma"), p_strIdioma); });
        // Held by a shared pointer of its own, so the interface lives through booPAN_INI even if
        // the list is loaded again meanwhile.
        const std::shared_ptr<clsInterfazPantalla> interfaz = Interfaces.item(p_strInterfaz);
        interfaz->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma);
    });
}

// Object " Cliente " with property "Nombre" gives "CLIENTE_NOMBRE". The interface rows are stored
// under this key, so a change here changes how they are found.
QString clsGestorPantallas::strClaveCampoInterfaz(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    return qv::trimmedUpper(p_strObjeto) + u'_' + qv::trimmedUpper(p_strPropiedad);
}

bool clsGestorPantallas::booExisteFormato(const QString &p_strFormato) const
{
    // Trimmed because the formats are keyed by their trimmed name: " FECHA " finds FECHA, and a
    // name of blanks alone counts as no format.
    const QString strFormato = qv::vb::Trim(p_strFormato);
    return strFormato.isEmpty() || Formatos.contains(strFormato);
}

void clsGestorPantallas::CopiarFormato(const QString &p_strFto, clsFormato &p_Fto) const
{
    // The lookup comes before the first assignment, so a name that is not found leaves p_Fto
    // untouched. The name is used as it comes, without the trim done in booExisteFormato.
    qv::trap(QString(), [&] { CopiarCamposFormato(*Formatos.item(p_strFto), p_Fto); });
}

} // namespace gespan
