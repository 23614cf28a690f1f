// Loading: the rows of the generated query become objects, then grid rows.
// The window's events run at the first row of each pass and then whenever
// kIntervaloEventos has gone by; the rows made meanwhile join the grid in
// one insertion just before, so what the window shows each time is what a
// row-by-row insertion would show, without a layout of the whole grid per
// row. Whoever runs during those events may ask for another load (kept,
// the last one asked for, and run when this one ends), replace Datos (this
// load keeps filling its own collection), hide or minimise the window (the
// load goes on), close or delete it or release the controller (the load
// ends, touching nothing that went, its rows cut to what the grid shows).
#include "screens/gespan/clscontroladorgrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTableWidget>

#include "common/funcconversionycolecciones.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/grid.h"
#include "platform/ui/window.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace gespan {

using qv::Variant;

namespace {

// The window repaints and answers about thirty times a second while a list
// loads.
constexpr qint64 kIntervaloEventos = 30;

const QString kCargarGrid = QStringLiteral("Cargar Grid");

// A number, a Boolean among them; a text is none, whatever it holds.
bool esNumero(const Variant &v)
{
    // Empty is ruled out as well as text, so mismoValor can treat Empty in a branch of its own and
    // never converts the text "12" to a number.
    return !v.isEmpty() && !v.isString() && qv::vb::IsNumeric(v);
}

// As the language compares two values: numbers by value, texts exactly.
bool mismoValor(const Variant &a, const Variant &b)
{
    // Two amounts are compared as Currency, because a conversion to Double could make two large
    // amounts that differ in their last decimals look equal.
    if (a.type() == qv::VarType::Currency && b.type() == qv::VarType::Currency)
        return a.asCurrency() == b.asCurrency();
    if (esNumero(a) && esNumero(b))
        return qv::vb::CDbl(a) == qv::vb::CDbl(b);
    if (a.isString() && b.isString())
        return a.asString() == b.asString();
    // Empty equals Empty, a text of no length and the number 0. The text "0" is neither an empty
    // text nor a number here, so Empty against "0" is false.
    if (a.isEmpty() || b.isEmpty()) {
        const Variant &otro = a.isEmpty() ? b : a;
        return otro.isEmpty() || (otro.isString() && otro.asString().isEmpty()) ||
               (esNumero(otro) && qv::vb::CDbl(otro) == 0);
    }
    return a == b;
}

// Notes each close the window receives, before the window decides on it.
template <class Cierre> class VigiaCierre : public QObject
{
public:
    // The record is shared with the controller, which resets its contents and never the pointer,
    // so one filter serves load after load. The type comes in as a template parameter because
    // Cierre is private to the controller.
    explicit VigiaCierre(std::shared_ptr<Cierre> p_Cierre) : m_Cierre(std::move(p_Cierre)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            m_Cierre->booVisto = true;
            // The filter runs before the window handles the close, so this is the state from
            // before it. terminada() needs it to tell a close that hid the window from one that
            // came to a window already hidden.
            m_Cierre->booOcultaAntes = static_cast<QWidget *>(watched)->isHidden();
        }
        // False passes the event on: the window still decides whether it accepts the close.
        return false;
    }

private:
    std::shared_ptr<Cierre> m_Cierre;
};

} // namespace

clsControladorGrid::clsControladorGrid() : m_Datos(std::make_shared<gesodao::colObjetosMEM>()) {}

// A load may be further down the stack, running the events that led to this deletion. It holds its
// own copy of the m_vivo pointer, so it can still read the flag once the members are gone.
clsControladorGrid::~clsControladorGrid()
{
    *m_vivo = false;
    if (m_Form && m_VigiaCierre)
        m_Form->removeEventFilter(m_VigiaCierre.get());
}

// Only the collection changes, the grid is not refilled. A null is taken as no rows by lngFilas
// and HabilitarControlesDependientes.
void clsControladorGrid::setDatos(std::shared_ptr<gesodao::colObjetosMEM> p_Datos)
{
    m_Datos = std::move(p_Datos);
}

// Values pair with the fields of AddCampoSeleccion by order: the second value added is compared
// with the second field. Unless both lists have the same count, no row is searched for, so call
// ValoresSeleccion_RESET before giving a new set.
void clsControladorGrid::ValoresSeleccion_ADD(const Variant &p_varValor)
{
    qv::trapSilently([&] { m_colValoresSeleccion.add(p_varValor); });
}

void clsControladorGrid::ValoresSeleccion_RESET()
{
    m_colValoresSeleccion.clear();
}

void clsControladorGrid::AddColumna(qint32 p_lngColumna, qint32 p_lngAncho, qint32 p_lngAlineacion)
{
    qv::trapSilently([&] {
        qv::Collection columna;
        columna.add(p_lngColumna, QStringLiteral("COLUMNA"));
        columna.add(p_lngAncho, QStringLiteral("ANCHO"));
        columna.add(p_lngAlineacion, QStringLiteral("ALINEACION"));
        m_colColumnasGrid.add(std::move(columna));
    });
}

// Call it after AddColumna and the conditions that need their field looked up, since it walks both
// lists once. It may be called again with another window or grid. The unnamed text parameter is
// ignored: loads take their language from strIdioma.
void clsControladorGrid::Inicializar(clsGestorPantallas &p_GestorPantallas,
                                     gessql::clsGestorConexSQL &p_GestorConexionesSQL,
                                     gesbas::clsInterfazAlmacDAO36 &p_GestorAlmacenamiento,
                                     gesodao::clsgestorObjetos &p_GestorObjetos, QWidget *p_Form,
                                     const QString &p_strConexion, const QString &p_strItem, const QString &,
                                     QTableWidget *p_Grid)
{
    m_GestorPantallas = &p_GestorPantallas;
    m_GestorConexionesSQL = &p_GestorConexionesSQL;
    m_GestorAlmacenamiento = &p_GestorAlmacenamiento;
    m_GestorObjetos = &p_GestorObjetos;
    // The filter leaves the former window before m_Form changes; otherwise a close of that window
    // would be noted as one of the new window.
    if (m_Form && m_VigiaCierre)
        m_Form->removeEventFilter(m_VigiaCierre.get());
    m_Form = p_Form;
    if (m_Form) {
        if (!m_VigiaCierre)
            m_VigiaCierre = std::make_unique<VigiaCierre<Cierre>>(m_Cierre);
        m_Form->installEventFilter(m_VigiaCierre.get());
    }
    m_Grid = p_Grid;
    m_strConexion = p_strConexion;
    m_strItem = p_strItem;
    const QString strCampo = QStringLiteral("CAMPO");
    // Each condition has its own trap, so one whose field cannot be found does not keep the
    // following ones from being resolved.
    for (qv::Collection &condicion : m_colCondicionesConsulta) {
        qv::trap(QStringLiteral("Inicialización del Grid ..."), [&] {
            // A field given by the caller, or found by an earlier call, is kept. The return leaves
            // only the lambda, and the loop goes on with the next condition.
            if (condicion.contains(strCampo))
                return;
            const QString strPropiedad = qv::vb::CStr(condicion.item(QStringLiteral("PROPIEDAD")));
            condicion.add(p_GestorConexionesSQL.strNombreCampoBas(m_strConexion, m_strItem, strPropiedad), strCampo);
        });
    }
    for (const qv::Collection &columna : m_colColumnasGrid) {
        qv::trap(QStringLiteral("Columnas del grid"), [&] {
            const qv::ui::Grid grid{qv::ui::Control(p_Grid)};
            // AddColumna counts columns from 1 and the grid from 0, so column 3 sets grid column
            // 2.
            const qint32 lngColumna = columna.item(QStringLiteral("COLUMNA")).asLong() - 1;
            grid.setColWidth(lngColumna, columna.item(QStringLiteral("ANCHO")).asLong());
            grid.setColAlignment(lngColumna, columna.item(QStringLiteral("ALINEACION")).asLong());
        });
    }
}

// Counts the objects, not the grid's rows: an empty list gives 0 although the grid keeps one blank
// data row.
qint32 clsControladorGrid::lngFilas() const
{
    return m_Datos ? qint32(m_Datos->count()) : 0;
}

// Stays 0 when the grid cannot be read, for instance once it was deleted.
qint32 clsControladorGrid::lngFilaSeleccionada() const
{
    qint32 lngFila = 0;
    qv::trapSilently([&] { lngFila = qv::ui::Grid(qv::ui::Control(m_Grid.data())).rowSel(); });
    return lngFila;
}

void clsControladorGrid::AddCondicionConsulta(const QString &p_strCampoItem, const QString &p_strOperando,
                                              const Variant &p_varValor, const QString &p_strCampo)
{
    qv::trapSilently([&] {
        qv::Collection condicion;
        condicion.add(p_strCampoItem, QStringLiteral("PROPIEDAD"));
        condicion.add(p_strOperando, QStringLiteral("OPERADOR"));
        condicion.add(p_varValor, QStringLiteral("VALOR"));
        // The key is left out when no field is given, because Inicializar takes its absence as the
        // sign that the field must be looked up.
        if (!p_strCampo.isEmpty())
            condicion.add(p_strCampo, QStringLiteral("CAMPO"));
        m_colCondicionesConsulta.add(std::move(condicion));
    });
}

// Removes the first condition whose property matches exactly, case included. A range made of two
// conditions on one property takes two calls; with no match nothing changes.
void clsControladorGrid::RemoveCondicionConsulta(const QString &p_strCampoItem)
{
    qv::trapSilently([&] {
        for (qsizetype i = 1; i <= m_colCondicionesConsulta.count(); ++i) {
            const Variant &propiedad = m_colCondicionesConsulta.item(i).item(QStringLiteral("PROPIEDAD"));
            if (propiedad.isString() && propiedad.asString() == p_strCampoItem) {
                m_colCondicionesConsulta.remove(i);
                // Leaves at once, since the removal shifts the later positions and ends the life
                // of the item that propiedad refers to.
                return;
            }
        }
    });
}

// A negative index means a control found by its name alone; from 0 on it is the element of a
// control array.
void clsControladorGrid::AddControlDependiente(const QString &p_strNombre, qint16 p_intIndex)
{
    qv::trapSilently([&] {
        qv::Collection control;
        control.add(p_strNombre, QStringLiteral("NOMBRE"));
        control.add(p_intIndex, QStringLiteral("INDEX"));
        m_colControlesDependientes.add(std::move(control));
    });
}

void clsControladorGrid::AddCampoSeleccion(qint16 p_intNumero)
{
    qv::trapSilently([&] { m_colCamposSeleccion.add(p_intNumero); });
}

void clsControladorGrid::empezarEventos()
{
    m_booTerminada = false;
    // Remembers whether there was a window at the start, so that a null m_Form later means it was
    // deleted and not that none was ever given.
    m_booConVentana = !m_Form.isNull();
    *m_Cierre = Cierre();
    // An invalid timer makes the next eventos() run the events without waiting for the interval.
    m_Eventos.invalidate();
}

// Only the four managers are required; the window and the grid may be null, and their users check
// or trap that themselves.
void clsControladorGrid::requerirInicializado() const
{
    if (!m_GestorPantallas || !m_GestorConexionesSQL || !m_GestorAlmacenamiento || !m_GestorObjetos)
        throw qv::VbError::objectNotSet();
}

bool clsControladorGrid::terminada() const
{
    // A close ends the load only if the window was showing when it came and is hidden now. A
    // refused close leaves isHidden() false, and a plain hide leaves booVisto false, so both let
    // the load go on.
    return m_booTerminada ||
           (m_booConVentana && (!m_Form || (m_Cierre->booVisto && !m_Cierre->booOcultaAntes && m_Form->isHidden())));
}

bool clsControladorGrid::eventos()
{
    // Between two runs only the stored answer is given, which keeps the call cheap enough to make
    // for every row.
    if (m_Eventos.isValid() && m_Eventos.elapsed() < kIntervaloEventos)
        return !m_booTerminada;
    // A local copy, because the events run next may delete the controller, after which no member
    // can be read, m_vivo included.
    const std::shared_ptr<bool> vivo = m_vivo;
    QCoreApplication::processEvents();
    if (!*vivo)
        return false;
    // Started after the events, so a slow repaint does not use up the interval meant for loading
    // rows.
    m_Eventos.start();
    if (terminada())
        m_booTerminada = true;
    return !m_booTerminada;
}

bool clsControladorGrid::CargarGrid(const gessql::ListaOrden &p_CamposOrden, bool p_booFilaTopRow)
{
    // Reached when the window's events call this during a load. The request is only noted, a later
    // one replacing an earlier one, and True means accepted, not loaded.
    if (m_booCargando) {
        m_Pendiente = Carga{p_CamposOrden, p_booFilaTopRow};
        return true;
    }
    const std::shared_ptr<bool> vivo = m_vivo;
    m_booCargando = true;
    std::optional<Carga> carga = Carga{p_CamposOrden, p_booFilaTopRow};
    bool booSigue = true;
    while (carga) {
        const Carga actual = std::move(*carga);
        // Needed on each turn: a moved-from optional still holds a value, so without this the
        // request just taken would look like a new one and the loop would never end. After it,
        // only what is asked for during this load counts.
        m_Pendiente.reset();
        booSigue = cargar(actual);
        // The controller is gone, so not even m_booCargando may be reset.
        if (!*vivo)
            return false;
        // A load that was ended also drops the request made meanwhile, as its window or grid is no
        // longer there to receive it.
        carga = booSigue ? std::move(m_Pendiente) : std::nullopt;
    }
    m_Pendiente.reset();
    m_booCargando = false;
    return booSigue;
}

bool clsControladorGrid::cargar(const Carga &p_Carga)
{
    const std::shared_ptr<bool> vivo = m_vivo;
    empezarEventos();
    // A new collection, not a cleared one, since clients may still hold the former. It comes
    // before the check below, so a call made before Inicializar leaves Datos empty and answers
    // True.
    qv::trap(kCargarGrid, [&] { m_Datos = std::make_shared<gesodao::colObjetosMEM>(); });
    // Nothing is loaded before Inicializar.
    if (!qv::trap(kCargarGrid, [&] { requerirInicializado(); }))
        return true;
    // The load's own collection, whoever replaces Datos meanwhile.
    const std::shared_ptr<gesodao::colObjetosMEM> datos = m_Datos;
    // The result is not used: after a failed query the grid is still filled from whatever was
    // read, so that both agree.
    qv::trap(kCargarGrid, [&] { booCargarDatosLista(p_Carga.orden); });
    if (!*vivo)
        return false;
    // Ended while reading: the grid still shows the previous load's rows, which match nothing in
    // the new collection, so both are emptied.
    if (m_booTerminada) {
        igualar(*datos, false);
        return false;
    }
    qv::trap(kCargarGrid, [&] { CargarFlexGrid(m_Grid, *datos, *m_GestorObjetos, m_strItem, strIdioma); });
    if (!*vivo)
        return false;
    // Ended while filling: the rows already in the grid stay and the collection is cut to them.
    if (terminada() || !m_Grid) {
        igualar(*datos, true);
        return false;
    }
    if (!datos->isEmpty()) {
        qint32 lngFila = -1;
        qv::trap(kCargarGrid, [&] { lngFila = lngBuscarFilaSeleccion(); });
        // With no match the selection stays on data row 1, where CargarFlexGrid left it.
        if (lngFila > 0) {
            SeleccionarFilaGrid(m_Grid, lngFila);
            if (p_Carga.booFilaTopRow) {
                qv::trapSilently([&] {
                    const qv::ui::Grid grid{qv::ui::Control(m_Grid.data())};
                    // Data rows count from 1 and follow the fixed rows: with one fixed row, data
                    // row 5 is grid row 5 - 1 + 1 = 5.
                    const int fila = lngFila - 1 + grid.fixedRows();
                    if (!grid.rowIsVisible(fila))
                        grid.setTopRow(fila);
                });
            }
        }
    }
    HabilitarControlesDependientes();
    return true;
}

void clsControladorGrid::igualar(gesodao::colObjetosMEM &p_Datos, bool p_booLlenando)
{
    // Stays 0 when the grid is gone, and the second step then empties the collection.
    qsizetype lngFilas = 0;
    qv::trapSilently([&] {
        if (!m_Grid)
            return;
        const qv::ui::Grid g{qv::ui::Control(m_Grid.data())};
        // While filling, the rows come before the spare row.
        if (p_booLlenando)
            lngFilas = qMax(g.rows() - g.fixedRows() - 1, 0);
        lngFilas = qMin(lngFilas, p_Datos.count());
        // At least one data row is kept. With 1 fixed row, 40 filled and the spare one, rows() is
        // 42, lngFilas 40 and lngQuedan 41, so only the spare row goes. With lngFilas 0, lngQuedan
        // is 2 and the row left is blanked below.
        const int lngQuedan = g.fixedRows() + int(qMax<qsizetype>(lngFilas, 1));
        if (g.rows() > lngQuedan)
            g.removeItems(lngQuedan, g.rows() - lngQuedan);
        if (lngFilas == 0)
            for (int c = 0; c < g.cols(); ++c)
                g.setTextMatrix(g.fixedRows(), c, QString());
        SeleccionarFilaGrid(m_Grid, 1);
    });
    qv::trapSilently([&] {
        // Removed from the end, so the objects that stay keep their positions and item k still
        // matches row k.
        while (p_Datos.count() > lngFilas)
            p_Datos.remove(p_Datos.count());
    });
}

bool clsControladorGrid::booCargarDatosLista(const gessql::ListaOrden &p_CamposOrden)
{
    const QString strTitulo = QStringLiteral("Carga de una lista");
    // Held here so that the collection outlives a replaced Datos or a released controller while
    // rows are being read.
    const std::shared_ptr<gesodao::colObjetosMEM> datos = m_Datos;
    bool booCorrecto = qv::trap(strTitulo, [&] {
        requerirInicializado();
        datos->clear();
    });
    if (!booCorrecto)
        return false;
    gesodao::colObjetosMEM valores;
    booCorrecto &= qv::trap(strTitulo, [&] {
        // An object of the item that carries the conditions' values, handed to the query generator
        // together with the conditions.
        auto valor = std::make_shared<gesodao::ObjetoMEM>();
        m_GestorObjetos->booCrearObjeto(m_strItem, *valor);
        for (const qv::Collection &condicion : m_colCondicionesConsulta)
            m_GestorObjetos->AsignarValor(m_strItem, qv::vb::CStr(condicion.item(QStringLiteral("PROPIEDAD"))),
                                          condicion.item(QStringLiteral("VALOR")), *valor);
        valores.add(std::move(valor), m_strItem);
    });
    QString strSQL;
    bool booConsulta = false;
    booCorrecto &= qv::trap(strTitulo, [&] {
        booConsulta = m_GestorConexionesSQL->booGenerarCONSULTA(m_strConexion, valores, p_CamposOrden,
                                                                m_colCondicionesConsulta, *m_GestorObjetos, strSQL);
    });
    ListaRegistros filas;
    if (booConsulta)
        booCorrecto &=
            qv::trap(strTitulo, [&] { booConsulta = m_GestorAlmacenamiento->booRecuperarDatosSQL(strSQL, filas); });
    // If the read fails with an error, booConsulta is still True from the step before, so any rows
    // already received are turned into objects and the result is False.
    if (!booConsulta)
        return false;
    datos->reserve(filas.count());
    // One set for every row, holding each row's new object in turn.
    gesodao::colObjetosMEM fila;
    qv::trap(strTitulo, [&] { fila.add(nullptr, m_strItem); });
    while (!filas.isEmpty()) {
        // A row that fails before its add is left out of the collection, and the loop goes on with
        // the next one.
        booCorrecto &= qv::trap(strTitulo, [&] {
            auto objeto = std::make_shared<gesodao::ObjetoMEM>();
            m_GestorObjetos->booCrearObjeto(m_strItem, *objeto);
            fila.item(1) = objeto;
            m_GestorConexionesSQL->booBAS_MEM(m_strConexion, filas.item(1), fila, *m_GestorObjetos);
            datos->add(std::move(objeto));
        });
        // Outside the trap, so a failed row is consumed too and the loop always advances. Each
        // record is released once its object is made.
        filas.remove(1);
        if (!eventos())
            return false;
    }
    return booCorrecto;
}

// Also callable outside a load. The cells are made by the screen interface of m_strItem, while the
// headings name the properties of p_strObjeto.
void clsControladorGrid::CargarFlexGrid(QTableWidget *p_Grid, const gesodao::colObjetosMEM &p_Datos,
                                        gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                                        const QString &p_strIdioma)
{
    const std::shared_ptr<bool> vivo = m_vivo;
    const QPointer<QTableWidget> tabla(p_Grid);
    // Within a load only the timer is reset, as empezarEventos() would forget a close already seen
    // while reading.
    if (m_booCargando)
        m_Eventos.invalidate();
    else
        empezarEventos();
    // Built anew for each step from the tracked pointer, since the events may delete the table
    // between two steps.
    const auto grid = [&] { return qv::ui::Grid(qv::ui::Control(tabla.data())); };
    const auto paso = [&](auto &&p_Paso) { return qv::trap(kCargarGrid, p_Paso); };
    paso([&] {
        const qv::ui::Grid g = grid();
        // Leaves one data row, which becomes the spare row that new rows are put before: of 10
        // rows with 1 fixed, 8 go and 2 stay.
        const int lngSobran = g.rows() - g.fixedRows() - 1;
        if (lngSobran > 0)
            g.removeItems(g.fixedRows(), lngSobran);
    });
    ListaNombres propiedades;
    paso([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    std::shared_ptr<clsInterfazPantalla> interfaz;
    paso([&] {
        requerirInicializado();
        interfaz = m_GestorPantallas->Interfaces.item(m_strItem);
    });

    // Rows made since the window's events last ran, added in one step: the
    // cells of their row texts (strMEM_GRID's values, which AddItem would
    // cut again at their tabs).
    QStringList pendientes;
    int lngPrimera = 1;
    // Never less than 1, so the division below is valid and, without an interface, each object
    // still gets one blank cell.
    const int lngAnchura = interfaz ? int(qMax<qsizetype>(interfaz->Controles.count(), 1)) : 1;
    const auto anadir = [&] {
        paso([&] { grid().addRows(pendientes, lngAnchura, lngPrimera); });
        // The list is flat, row after row: 12 cells at a width of 4 are 3 rows, so the next
        // insertion goes 3 rows further down.
        lngPrimera += int(pendientes.size() / lngAnchura);
        pendientes.clear();
    };
    qsizetype i = 0;
    gesodao::colObjetosMEM valores;
    paso([&] { valores.add(nullptr, m_strItem); });
    for (const gesodao::ObjetoMEMRef &objeto : p_Datos) {
        ++i;
        paso([&] {
            valores.item(1) = objeto;
            const qsizetype lngAntes = pendientes.size();
            if (interfaz)
                interfaz->MEM_CELDAS(valores, *m_GestorObjetos, p_strIdioma, pendientes);
            // A row whose transfer could not run keeps its place.
            while (pendientes.size() < lngAntes + lngAnchura)
                pendientes.append(QString());
        });
        // The timer is invalid at the first object, so the first row shows at once; the last
        // object flushes what is left.
        if (!m_Eventos.isValid() || m_Eventos.elapsed() >= kIntervaloEventos || i == p_Datos.count()) {
            anadir();
            // The rows must be in the grid before this call, because igualar() counts the grid's
            // rows to decide how many objects to keep.
            if (!eventos() || !tabla)
                return;
        }
    }
    if (!pendientes.isEmpty())
        anadir();
    if (!*vivo || !tabla)
        return;
    for (qsizetype v = 1; v <= propiedades.count(); ++v)
        paso([&] {
            grid().setTextMatrix(0, int(v - 1),
                                 p_GestorObjetos.strDescripcion(p_strObjeto, propiedades.item(v), p_strIdioma));
        });
    paso([&] {
        const qv::ui::Grid g = grid();
        // The spare row goes only if another data row exists: 42 rows become 41, while an empty
        // list stays at 2, its one data row blanked next.
        if (g.rows() > g.fixedRows() + 1)
            g.removeItem(g.rows() - 1);
    });
    if (p_Datos.isEmpty())
        paso([&] {
            const qv::ui::Grid g = grid();
            for (int c = 0; c < g.cols(); ++c)
                g.setTextMatrix(1, c, QString());
        });
    SeleccionarFilaGrid(tabla, 1);
}

// Gives the data row, from 1, of the first object that matches every field, or -1 when none does.
// It relies on Datos item k being shown in data row k.
qint32 clsControladorGrid::lngBuscarFilaSeleccion() const
{
    if (m_colCamposSeleccion.isEmpty() || m_colCamposSeleccion.count() != m_colValoresSeleccion.count())
        return -1;
    for (qsizetype f = 1; f <= m_Datos->count(); ++f) {
        const gesodao::ObjetoMEM &objeto = *m_Datos->item(f);
        bool booIgual = true;
        for (qsizetype k = 1; k <= m_colCamposSeleccion.count() && booIgual; ++k)
            booIgual =
                mismoValor(objeto.item(qv::vb::CLng(m_colCamposSeleccion.item(k))), m_colValoresSeleccion.item(k));
        if (booIgual)
            return qint32(f);
    }
    return -1;
}

// Row and Col come first because setting them in a flex grid resets the selection; ColSel and
// RowSel then stretch it over the whole row. Each step has its own trap, so one that fails does
// not stop the others.
void clsControladorGrid::SeleccionarFilaGrid(QTableWidget *p_Grid, qint32 p_lngNum)
{
    const qv::ui::Control control(p_Grid);
    int fila = 0;
    qv::trapSilently([&] { fila = p_lngNum - 1 + control.fixedRows(); });
    qv::trapSilently([&] { control.setCol(0); });
    qv::trapSilently([&] { control.setRow(fila); });
    qv::trapSilently([&] { control.setColSel(control.cols() - 1); });
    qv::trapSilently([&] { control.setRowSel(fila); });
}

// Uses the Datos of this moment, so cargar() calls it last. A control that cannot be found is
// skipped and the rest are still set.
void clsControladorGrid::HabilitarControlesDependientes()
{
    const bool booFilas = m_Datos && !m_Datos->isEmpty();
    for (const qv::Collection &dependiente : m_colControlesDependientes) {
        qv::trapSilently([&] {
            const qv::ui::Window ventana(m_Form.data());
            const QString strNombre = dependiente.item(QStringLiteral("NOMBRE")).asString();
            const qint16 intIndice = dependiente.item(QStringLiteral("INDEX")).asInteger();
            const qv::ui::Control control =
                intIndice >= 0 ? ventana.control(strNombre, intIndice) : ventana.control(strNombre);
            control.setEnabled(booFilas);
        });
    }
}

} // namespace gespan
