/*
 * Moves values between the business objects in memory and their texts, on a window's controls or
 * in lists, through a single loop. The public transfer methods are thin calls to Transferencia,
 * each passing a mode and just the arguments that mode uses. For each binding row the loop reads
 * the row's texts, gets a working format, finds the control if the mode has a window, and converts
 * in the mode's direction. Formats are kept per row position in m_enlaces: formatoGuardado is
 * tried first, and FormatoTrabajo is the slower fallback. Errors are trapped inside the binding
 * that raised them, so the loop goes on and only the result turns false.
 */
#include "screens/gespan/clsinterfazpantalla.h"

#include "common/funcconversionycolecciones.h"
#include "data/gesodao/propiedad.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/window.h"
#include "screens/gespan/b_controles.h"
#include "screens/gespan/clsformato.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/textocelda.h"

namespace gespan {

namespace fc = FuncConversionYColecciones;

namespace {

const QString kTransferencia = QStringLiteral("Transferencia");

} // namespace

// The result of the transfer is dropped here. A binding that fails still adds an empty cell, so
// the columns after it stay in place.
QString clsInterfazPantalla::strMEM_GRID(const gesodao::colObjetosMEM &p_Valores,
                                         gesodao::clsgestorObjetos &p_GestorObjetos, const clsGestorPantallas *,
                                         const QString &p_strIdioma)
{
    QString strFila;
    Transferencia(Modo::FilaGrid, nullptr, p_Valores, nullptr, p_GestorObjetos, p_strIdioma, &strFila, nullptr);
    return strFila;
}

void clsInterfazPantalla::MEM_LIST(const gesodao::colObjetosMEM &p_Valores, gesodao::clsgestorObjetos &p_GestorObjetos,
                                   const clsGestorPantallas *, const QString &p_strIdioma,
                                   ListaNombres *p_colValoresListado)
{
    Transferencia(Modo::Listado, nullptr, p_Valores, nullptr, p_GestorObjetos, p_strIdioma, nullptr,
                  p_colValoresListado);
}

// Builds the same cells as strMEM_GRID without joining them. The list is not cleared first, so a
// caller who wants one row alone passes an empty one.
void clsInterfazPantalla::MEM_CELDAS(const gesodao::colObjetosMEM &p_Valores,
                                     gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma,
                                     QStringList &p_Celdas)
{
    Transferencia(Modo::Celdas, nullptr, p_Valores, nullptr, p_GestorObjetos, p_strIdioma, nullptr, nullptr, &p_Celdas);
}

// Both lists get one entry per binding, failed ones included. Text and number therefore share a
// position as long as the two lists start with the same length.
void clsInterfazPantalla::MEM_LIST_LEIDOS(const gesodao::colObjetosMEM &p_Valores,
                                          gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma,
                                          ListaNombres &p_colValoresListado, std::vector<qv::Variant> &p_Leidos)
{
    Transferencia(Modo::Listado, nullptr, p_Valores, nullptr, p_GestorObjetos, p_strIdioma, nullptr,
                  &p_colValoresListado, nullptr, &p_Leidos);
}

bool clsInterfazPantalla::booPAN_INI(QWidget *p_Form, gesodao::clsgestorObjetos &p_GestorObjetos,
                                     const QString &p_strIdioma)
{
    // Preparing reads no values; the empty collection only fills the reference parameter.
    const gesodao::colObjetosMEM vacio;
    return Transferencia(Modo::Preparar, p_Form, vacio, nullptr, p_GestorObjetos, p_strIdioma, nullptr, nullptr);
}

bool clsInterfazPantalla::booMEM_PAN(QWidget *p_Form, const gesodao::colObjetosMEM &p_Valores,
                                     gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma)
{
    return Transferencia(Modo::MemoriaPantalla, p_Form, p_Valores, nullptr, p_GestorObjetos, p_strIdioma, nullptr,
                         nullptr);
}

bool clsInterfazPantalla::booPAN_MEM(QWidget *p_Form, gesodao::colObjetosMEM &p_Valores,
                                     gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma)
{
    // The collection goes in twice: the const reference serves the modes that read, and the
    // pointer is the one this mode writes through.
    return Transferencia(Modo::PantallaMemoria, p_Form, p_Valores, &p_Valores, p_GestorObjetos, p_strIdioma, nullptr,
                         nullptr);
}

namespace {

// A binding's format completed from its property's definition: its length
// and decimals where the format leaves them, and the digits of a number.
template <class Numero, class Decimales>
void completar(clsFormato &p_Formato, bool p_booConFormato, Numero &&p_lngNumero, Decimales &&p_intDecimales)
{
    // Without a named format both figures come straight from the definition, and
    // lngNumeroMaximoDigitos keeps the value it had.
    if (!p_booConFormato) {
        p_Formato.lngLongitud = p_lngNumero();
        p_Formato.lngDecimales = p_intDecimales();
        return;
    }
    // Zero stands for "not given", so a definition with decimals wins over a format that says 0.
    // The decimals are settled before the length, because the room for the comma depends on them.
    if (p_Formato.lngDecimales == 0)
        p_Formato.lngDecimales = p_intDecimales();
    const bool booNumero = p_Formato.strFormatoGenerico == QLatin1String("NUMERO");
    // For a NUMERO with no length of its own, on a property of length 8 with 2 decimals, the
    // length becomes 8 + 1 = 9 while the digit limit below stays 8.
    if (p_Formato.lngLongitud == 0) {
        p_Formato.lngLongitud = p_lngNumero();
        // Room for the decimal comma; an amount's length counts it already.
        if (booNumero && p_Formato.lngDecimales >= 1)
            ++p_Formato.lngLongitud;
    }
    // The digit limit follows the definition even when the format brings its own length: a format
    // of 12 on a property of 8 keeps length 12 and limit 8. Generic formats other than these two
    // get 0.
    p_Formato.lngNumeroMaximoDigitos =
        booNumero || p_Formato.strFormatoGenerico == QLatin1String("IMPORTE") ? p_lngNumero() : 0;
}

} // namespace

// Works a format out by asking the manager of objects directly. Errors are not caught here; they
// reach the trap that Transferencia puts around the call.
void clsInterfazPantalla::FormatoTrabajo(const QString &p_strFormato, const QString &p_strObjeto,
                                         const QString &p_strPropiedad, gesodao::clsgestorObjetos &p_GestorObjetos,
                                         clsFormato &p_Formato) const
{
    if (!p_strFormato.isEmpty()) {
        // The screen manager is needed only to copy a named format, so a binding without one works
        // while this pointer is null.
        if (!GestorPantallas)
            throw qv::VbError::objectNotSet();
        GestorPantallas->CopiarFormato(p_strFormato, p_Formato);
    }
    completar(
        p_Formato, !p_strFormato.isEmpty(), [&] { return p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad); },
        [&] { return p_GestorObjetos.intDecimales(p_strObjeto, p_strPropiedad); });
}

// Returns a pointer into p_Enlace, valid until that entry is worked out again or m_enlaces is
// refilled. A nullptr is not an error; it sends the caller to FormatoTrabajo.
const clsFormato *
clsInterfazPantalla::formatoGuardado(Enlace &p_Enlace, const QString &p_strObjeto, const QString &p_strPropiedad,
                                     const QString &p_strFormato,
                                     const std::shared_ptr<const gesodao::clsDefinicionObjeto> &p_Definicion)
{
    if (!p_Definicion || !GestorPantallas)
        return nullptr;
    const quint64 generacion = GestorPantallas->generacionFormatos();
    // The texts are compared by the address of their characters, not by content, which costs
    // nothing per row. An equal text in another buffer is merely a miss and is worked out again.
    // Holding the definition by shared_ptr keeps its address from being reused by a newer one.
    if (p_Enlace.definicion == p_Definicion && p_Enlace.generacion == generacion &&
        p_Enlace.objeto == p_strObjeto.constData() && p_Enlace.propiedad == p_strPropiedad.constData() &&
        p_Enlace.formato == p_strFormato.constData())
        return &p_Enlace.trabajo;
    // Emptied before anything can return early: a null definition never matches the non-null one
    // required above, so a half-renewed entry cannot be taken for a good one.
    p_Enlace.definicion.reset();
    const gesodao::clsDefinicionObjeto::Propiedad *p = p_Definicion->propiedad(p_strPropiedad);
    // A definition that recorded a failed answer is not used; the fallback then puts the question
    // again.
    if (!p || p->num.fallo || p->decimales.fallo)
        return nullptr;
    clsFormato trabajo;
    if (!p_strFormato.isEmpty()) {
        const std::shared_ptr<clsFormato> *guardado = GestorPantallas->Formatos.find(p_strFormato);
        if (!guardado || !*guardado)
            return nullptr;
        CopiarCamposFormato(**guardado, trabajo);
    }
    // The answers the manager of objects gives these, without a box.
    completar(
        trabajo, !p_strFormato.isEmpty(), [&] { return p->num.valor; },
        [&] { return qint32(qint16(p->decimales.valor)); });
    // The position goes back to 0, which the transfer treats as not found, since another
    // definition may order its properties differently.
    p_Enlace = {p_strObjeto.constData(),
                p_strPropiedad.constData(),
                p_strFormato.constData(),
                p_Definicion,
                generacion,
                std::move(trabajo),
                0};
    return &p_Enlace.trabajo;
}

// The pointers a mode writes through must not be null: p_Destino for PantallaMemoria, p_strFila
// for FilaGrid and p_Celdas for Celdas. p_colValoresListado and p_Leidos may be null, and p_Form
// is used only by the three window modes.
bool clsInterfazPantalla::Transferencia(Modo p_Modo, QWidget *p_Form, const gesodao::colObjetosMEM &p_Valores,
                                        gesodao::colObjetosMEM *p_Destino, gesodao::clsgestorObjetos &p_GestorObjetos,
                                        const QString &p_strIdioma, QString *p_strFila,
                                        ListaNombres *p_colValoresListado, QStringList *p_Celdas,
                                        std::vector<qv::Variant> *p_Leidos)
{
    bool booResultado = true;
    const bool booVentana =
        p_Modo == Modo::Preparar || p_Modo == Modo::MemoriaPantalla || p_Modo == Modo::PantallaMemoria;
    const qv::ui::Window ventana(p_Form);
    // Entry i belongs to row i, so a different number of rows discards everything kept.
    if (m_enlaces.size() != size_t(Controles.count()))
        m_enlaces.assign(size_t(Controles.count()), Enlace());
    // The bindings of one object mostly follow each other: its definition
    // and its values are looked up once for them.
    QString strObjetoAnterior;
    bool booPrimera = true;
    std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion;
    const gesodao::ObjetoMEM *valores = nullptr;
    for (qsizetype i = 0; i < Controles.count(); ++i) {
        const RegistroBAS &fila = Controles.data()[i];
        Enlace &enlace = m_enlaces[size_t(i)];
        QString strTexto;
        qv::Variant varLeido;
        static const QString kVacio;
        // The pointers start at an empty text because the trap below may stop halfway through the
        // row, and strObjeto is still dereferenced after it.
        const QString *strObjeto = &kVacio, *strPropiedad = &kVacio, *strControl = &kVacio, *strTipo = &kVacio,
                      *strFormato = &kVacio, *strAlineacion = &kVacio;
        qint32 lngIndice = 0;
        bool booSano = qv::trap(kTransferencia, [&] {
            // The index is read only for window modes, so an unreadable one does not spoil a grid
            // row or a list.
            strControl = &fila.item(4);
            if (booVentana)
                lngIndice = lngIndiceFila(fila.item(5));
            strObjeto = &fila.item(2);
            strPropiedad = &fila.item(3);
            strTipo = &fila.item(6);
            strFormato = &fila.item(7);
            strAlineacion = &fila.item(8);
        });
        // booPrimera is needed because the first object's text could be empty and so equal the
        // initial strObjetoAnterior. The values are only reset here; they are fetched inside the
        // trap below, so an object that cannot be found fails each of its bindings separately.
        if (booPrimera || *strObjeto != strObjetoAnterior) {
            strObjetoAnterior = *strObjeto;
            definicion = p_GestorObjetos.definicionActual(*strObjeto);
            valores = nullptr;
        }
        clsFormato local;
        const clsFormato *formato =
            booSano ? formatoGuardado(enlace, *strObjeto, *strPropiedad, *strFormato, definicion) : nullptr;
        // The format built here lives in local, for this pass of the loop only; nothing of it is
        // kept, and the next transfer asks again.
        if (booSano && !formato) {
            booSano = qv::trap(kTransferencia,
                               [&] { FormatoTrabajo(*strFormato, *strObjeto, *strPropiedad, p_GestorObjetos, local); });
            formato = &local;
        }
        qv::ui::Control control;
        if (booSano && booVentana)
            booSano = booAsignarControl(ventana, *strControl, lngIndice, *strTipo, control);
        if (booSano) {
            switch (p_Modo) {
            case Modo::Preparar:
                InicializarControl(control, *strTipo, *strAlineacion, formato->strFormatoGenerico, formato->booSigno,
                                   formato->booMayusculas, formato->lngLongitud,
                                   p_GestorObjetos.strDescripcion(*strObjeto, *strPropiedad, p_strIdioma),
                                   formato->lngDecimales, formato->lngNumeroMaximoDigitos, formato->booSeparadoresMiles,
                                   formato->booCualquierCaracter, formato->booAlfabeticos, formato->booDigitos,
                                   formato->booEspacios, formato->strOtrosCaracteres, formato->strProhibidos);
                break;
            case Modo::MemoriaPantalla:
            case Modo::FilaGrid:
            case Modo::Listado:
            case Modo::Celdas:
                booSano = qv::trap(kTransferencia, [&] {
                    if (!valores) {
                        // A collection holding just this object is answered by position; any other
                        // goes through the keyed lookup.
                        const gesodao::ObjetoMEMRef &objeto = p_Valores.count() == 1 && p_Valores.keyIs(1, *strObjeto)
                                                                  ? p_Valores.item(1)
                                                                  : p_Valores.item(*strObjeto);
                        if (!objeto)
                            throw qv::VbError::objectNotSet();
                        valores = objeto.get();
                    }
                    // The objects of a list are alike: the property stands
                    // where it stood in the last one.
                    if (!valores->keyIs(enlace.posicion, *strPropiedad))
                        enlace.posicion = valores->indexOf(*strPropiedad);
                    // When indexOf finds no position the property is asked for by name, and an
                    // error raised by that reaches the trap.
                    const qv::Variant &valor =
                        enlace.posicion > 0 ? valores->item(enlace.posicion) : valores->item(*strPropiedad);
                    strTexto = fc::strMEM_PAN(
                        valor, formato->lngLongitud, formato->lngDecimales, formato->booMostrarCero,
                        formato->strFormatoGenerico == QLatin1String("CODIGO"), formato->booSeparadoresMiles,
                        formato->strFormatoGenerico, formato->booCerosIZQ, formato->booCerosDER);
                    // Only integers and amounts are read back; other types leave varLeido Empty.
                    // The number comes from the text rather than from the value, so it matches
                    // what is shown, and the conversion works on a copy so that strTexto is listed
                    // unchanged.
                    if (p_Leidos && (valor.type() == qv::VarType::Long || valor.type() == qv::VarType::Currency)) {
                        QString strLeido = strTexto;
                        varLeido = fc::varPAN_MEM(
                            strLeido, valor.type() == qv::VarType::Long ? QStringLiteral("LNG") : QStringLiteral("CUR"),
                            formato->lngLongitud, formato->lngDecimales, formato->strFormatoGenerico,
                            formato->booPuntoComa, true, formato->booSeparadoresMiles);
                    }
                });
                // The control is written only after a successful conversion; otherwise this loop
                // leaves its content alone.
                if (booSano && p_Modo == Modo::MemoriaPantalla)
                    AsignarValorControl(control, *strTipo, strTexto);
                break;
            case Modo::PantallaMemoria:
                // Reading, converting and assigning share one trap, so a text that does not
                // convert never reaches the object. Properties assigned by earlier bindings stay
                // assigned even though the transfer ends up false.
                booSano = qv::trap(kTransferencia, [&] {
                    RecuperarValorControl(control, *strTipo, strTexto);
                    // The type to convert to is the property's type in memory, not the control's
                    // type.
                    const QString strTipoMemoria = p_GestorObjetos.strTipoMemoria(*strObjeto, *strPropiedad);
                    const qv::Variant valor =
                        fc::varPAN_MEM(strTexto, strTipoMemoria, formato->lngLongitud, formato->lngDecimales,
                                       formato->strFormatoGenerico, formato->booPuntoComa, formato->booSigno,
                                       formato->booSeparadoresMiles);
                    gesodao::ObjetoMEM &objeto = *p_Destino->item(*strObjeto);
                    p_GestorObjetos.AsignarValor(*strObjeto, *strPropiedad, valor, objeto);
                });
                break;
            }
        }
        // A failed binding is still written out below, as an empty text and an Empty number, which
        // keeps later entries in their positions.
        if (!booSano) {
            booResultado = false;
            strTexto.clear();
            varLeido = qv::Variant();
        }
        if (p_Leidos)
            p_Leidos->push_back(varLeido);
        // The tab depends on booPrimera and not on the row being empty: the texts "" and "A" must
        // give a tab followed by "A", with the first cell kept.
        if (p_Modo == Modo::FilaGrid) {
            if (!booPrimera)
                *p_strFila += u'\t';
            *p_strFila += strTextoCelda(strTexto);
        } else if (p_Modo == Modo::Listado && p_colValoresListado) {
            // Unlike the two grid modes, the list takes the text as converted, without
            // strTextoCelda.
            p_colValoresListado->add(strTexto);
        } else if (p_Modo == Modo::Celdas) {
            p_Celdas->append(strTextoCelda(strTexto));
        }
        booPrimera = false;
    }
    return booResultado;
}

// Looks the binding up by the key the screen manager builds from object and property, then
// searches the window for its control. When the row cannot be read, p_Control is left untouched.
bool clsInterfazPantalla::booObtenerControl(QWidget *p_Form, const QString &p_strObjeto, const QString &p_strPropiedad,
                                            qv::ui::Control &p_Control)
{
    QString strControl, strTipo;
    qint32 lngIndice = 0;
    if (!qv::trap(QStringLiteral("Obtener Control"), [&] {
            if (!GestorPantallas)
                throw qv::VbError::objectNotSet();
            const RegistroBAS &fila =
                Controles.item(GestorPantallas->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad));
            // Copied out of the row because the control search runs after the trap has ended.
            strControl = fila.item(4);
            lngIndice = lngIndiceFila(fila.item(5));
            strTipo = fila.item(6);
        }))
        return false;
    return booAsignarControl(qv::ui::Window(p_Form), strControl, lngIndice, strTipo, p_Control);
}

} // namespace gespan
