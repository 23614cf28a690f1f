// The grid controller: it fills the flex grid of a list window with the
// business objects of a named SQL connection's generated query (conditions
// set on the properties of an item object), one object per data row, the
// row texts made by the item object's screen interface. After every load it
// keeps the objects in Datos in row order, selects again the row whose
// values the client gave (else data row 1) and enables the controls that
// need a row only while the list has rows. It also prints a loaded list.
//
// A load lets the window's events run while it reads and fills (at its first
// row and then every few milliseconds, so the window repaints and answers at
// a cost that does not grow with the rows). What those events do cannot harm
// it: a load asked for meanwhile runs once the current one ends; a window
// hidden or minimised meanwhile goes on loading; only a close or a deletion
// of the window, a deletion of the grid or the controller's release ends
// the load, and then the grid and Datos hold the same rows. The collections
// it is handed are shared and never emptied by it: each load puts a new
// collection in Datos. The managers, window and grid given to Inicializar
// are kept until the controller is released.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

#include "screens/gespan/tipospan.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "data/gessql/tipossql.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"

class QTableWidget;
class QWidget;

namespace gespan {

class clsGestorPantallas;

class QV_EXPORT clsControladorGrid
{
public:
    clsControladorGrid();
    ~clsControladorGrid();
    clsControladorGrid(const clsControladorGrid &) = delete;
    clsControladorGrid &operator=(const clsControladorGrid &) = delete;

    // The loaded objects: Datos item k is shown in data row k.
    const std::shared_ptr<gesodao::colObjetosMEM> &Datos() const { return m_Datos; }
    void setDatos(std::shared_ptr<gesodao::colObjetosMEM> p_Datos);
    // The language of headings and row texts, "C" or "E".
    QString strIdioma = QStringLiteral("C");

    void ValoresSeleccion_ADD(const qv::Variant &p_varValor);
    void ValoresSeleccion_RESET();
    // Applied by Inicializar: ColWidth (twips) and ColAlignment of grid
    // column p_lngColumna - 1.
    void AddColumna(qint32 p_lngColumna, qint32 p_lngAncho, qint32 p_lngAlineacion);
    void Inicializar(clsGestorPantallas &p_GestorPantallas, gessql::clsGestorConexSQL &p_GestorConexionesSQL,
                     gesbas::clsInterfazAlmacDAO36 &p_GestorAlmacenamiento, gesodao::clsgestorObjetos &p_GestorObjetos,
                     QWidget *p_Form, const QString &p_strConexion, const QString &p_strItem,
                     const QString &p_strIdioma, QTableWidget *p_Grid);
    qint32 lngFilas() const;
    // The grid's RowSel: with its one fixed row, the selected data row.
    qint32 lngFilaSeleccionada() const;
    // A condition without a data base field is resolved by Inicializar;
    // one added later must name its field.
    void AddCondicionConsulta(const QString &p_strCampoItem, const QString &p_strOperando,
                              const qv::Variant &p_varValor, const QString &p_strCampo = QString());
    void RemoveCondicionConsulta(const QString &p_strCampoItem);
    void AddControlDependiente(const QString &p_strNombre, qint16 p_intIndex);
    // A position (from 1) within a loaded object whose value identifies the
    // row to select again.
    void AddCampoSeleccion(qint16 p_intNumero);
    // Order fields (names, each ascending) or order items ("CAMPO",
    // "TIPO_ORDEN"); p_booFilaTopRow scrolls the row found into view. False
    // when the load was ended early (the window closed or deleted, the grid
    // deleted, the controller released): Datos then holds the objects of
    // the rows the grid shows, none when the grid is gone. A load asked for
    // during a load is kept for later and answers True.
    bool CargarGrid(const gessql::ListaOrden &p_CamposOrden, bool p_booFilaTopRow = false);
    void CargarFlexGrid(QTableWidget *p_Grid, const gesodao::colObjetosMEM &p_Datos,
                        gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                        const QString &p_strIdioma);
    // A plain text report of the objects in Courier New: a frame line, up to
    // two titles, the headings, one numbered line per object and the totals
    // of the named properties; a column hidden on the grid is not printed.
    void ImprimirFlexGrid(const QString &p_strTitulo, const QString &p_strTitulo2, QTableWidget *p_Grid,
                          const gesodao::colObjetosMEM &p_Datos, gesodao::clsgestorObjetos &p_GestorObjetos,
                          const QString &p_strObjeto, const QString &p_strIdioma, const ListaNombres &p_colTotales,
                          bool p_booHorizontal, qint32 p_lngTama = 7);
    // Selects data row p_lngNum (from 1) as a whole row.
    void SeleccionarFilaGrid(QTableWidget *p_Grid, qint32 p_lngNum);

private:
    struct Carga
    {
        gessql::ListaOrden orden;
        bool booFilaTopRow = false;
    };

    // Runs one load; false when it was ended by the window or the release.
    bool cargar(const Carga &p_Carga);
    bool booCargarDatosLista(const gessql::ListaOrden &p_CamposOrden);
    // Before a pass that lets the window's events run: they are due at once.
    void empezarEventos();
    // Lets the window's events run when they are due; false when the load
    // must end (the window closed, the controller released).
    bool eventos();
    bool terminada() const;
    // After a load that ended early: Datos (the load's own collection) cut
    // to the rows the grid got from it, or emptied with the grid when it was
    // still reading, so that row k shows item k.
    void igualar(gesodao::colObjetosMEM &p_Datos, bool p_booLlenando);
    // Fails with 91 before Inicializar.
    void requerirInicializado() const;
    qint32 lngBuscarFilaSeleccion() const;
    void HabilitarControlesDependientes();

    std::shared_ptr<gesodao::colObjetosMEM> m_Datos;
    gessql::ListaCondiciones m_colCondicionesConsulta;
    qv::KeyedCollection<qv::Collection> m_colColumnasGrid;
    qv::KeyedCollection<qv::Collection> m_colControlesDependientes;
    qv::Collection m_colCamposSeleccion;
    qv::Collection m_colValoresSeleccion;

    clsGestorPantallas *m_GestorPantallas = nullptr;
    gessql::clsGestorConexSQL *m_GestorConexionesSQL = nullptr;
    gesbas::clsInterfazAlmacDAO36 *m_GestorAlmacenamiento = nullptr;
    gesodao::clsgestorObjetos *m_GestorObjetos = nullptr;
    QPointer<QWidget> m_Form;
    QPointer<QTableWidget> m_Grid;
    QString m_strConexion;
    QString m_strItem;

    // Cleared by the destructor: a load that the window's events outlived
    // touches nothing of a released controller.
    std::shared_ptr<bool> m_vivo = std::make_shared<bool>(true);
    bool m_booCargando = false;
    bool m_booConVentana = false;
    bool m_booTerminada = false;
    // A close of the window seen during a load, and whether the window was
    // hidden when it came: a close that hides it was accepted (one refused
    // leaves it as it was); a hide alone, as a minimised MDI child's, is no
    // close.
    struct Cierre
    {
        bool booVisto = false;
        bool booOcultaAntes = false;
    };
    std::shared_ptr<Cierre> m_Cierre = std::make_shared<Cierre>();
    std::unique_ptr<QObject> m_VigiaCierre;
    std::optional<Carga> m_Pendiente;
    QElapsedTimer m_Eventos;
};

} // namespace gespan
