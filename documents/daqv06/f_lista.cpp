/*
 * Shows the saved documents of one kind in a grid and returns the number of the one picked.
 * lngElegirDocumento creates the window, passes the kind and filter through Inicializar, and
 * Mostrar configures the grid controller before the modal loop starts. The buttons act on the row
 * the controller reports as selected; sorting reloads the list around that same document. The
 * choice travels back in lngSecuencia, which stays 0 unless Modify sets it. Inicializar has to
 * come before Mostrar, since loading depends on the kind, the NIF and the language.
 */
#include "documents/daqv06/f_lista.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "documents/daqv06/varglobal.h"
#include "documents/daqv06/ventanas.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/ui/control.h"
#include "platform/ui/grid.h"
#include "screens/gespan/clscontroladorgrid.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace daqv06 {

namespace {

const QString kPantalla = QStringLiteral("F_LISTA");
// Equals the width Form_Load gives to column 7 for requirements; the two must change together.
constexpr int kAnchoExtra = 1500;

// One kind of saved document: its connection, list item and print messages.
struct Clase
{
    const char *strConexion;
    const char *strItem;
    qint32 lngTitulo;
    // Goes before the number of documents in the printed subtitle.
    qint32 lngSubtitulo;
};
constexpr Clase kRectificacion{"LISTA_RECTIFICACION", "LST_RECT", 7, 8};
constexpr Clase kRequerimiento{"LISTA_REQUERIMIENTO", "LST_REQ", 5, 6};
constexpr Clase kRecurso{"LISTA_RECURSO", "LST_RECU", 9, 10};

// Throws when the message manager is not set, so that the caller's trap handles it instead of a
// null pointer being used.
QString mensaje(qint32 p_lngCodigo, const QString &p_strIdioma)
{
    if (!goGestorMensajes)
        throw qv::VbError::objectNotSet();
    return goGestorMensajes->strMensaje(QStringLiteral("PAN"), p_lngCodigo, p_strIdioma);
}

} // namespace

F_LISTA::F_LISTA(QWidget *parent)
    : VentanaDocumento("F_LISTA", parent, true), m_Grid(std::make_unique<gespan::clsControladorGrid>())
{
    setWindowTitle(QStringLiteral("Form1"));
    grdLista = nombrado(new QTableWidget(this), "grdLista", -1);
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLista->verticalHeader()->hide();
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setColumnCount(8);
    grdLista->setRowCount(1);
    const char *captions[4] = {"&Imprimir listado_", "&Ordenar por NIF _", "&Modificar_", "&Salir_"};
    for (int i = 0; i < 4; ++i) {
        cmd[i] = nombrado(new QPushButton(QString::fromUtf8(captions[i]), this), "cmd", i);
        // In a dialog, Enter would otherwise click an automatic default button while the focus is
        // in the grid.
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    connect(grdLista, &QTableWidget::cellDoubleClicked, this, [this] {
        // The same as Modify.
        qv::trapSilently([&] { cmd_Click(2); });
    });
    connect(grdLista, &QTableWidget::itemSelectionChanged, this, [this] {
        // The whole row is selected again, which changes the selection once more.
        if (m_booSeleccionando)
            return;
        // The flag stops the nested signal from calling the selection again without end. The error
        // is trapped inside, so the flag is also cleared after a failure.
        m_booSeleccionando = true;
        qv::trapSilently([&] { m_Grid->SeleccionarFilaGrid(grdLista, m_Grid->lngFilaSeleccionada()); });
        m_booSeleccionando = false;
    });

    auto *botones = new QHBoxLayout;
    botones->addWidget(cmd[0]);
    botones->addWidget(cmd[1]);
    botones->addStretch();
    botones->addWidget(cmd[2]);
    botones->addWidget(cmd[3]);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(grdLista, 1);
    todo->addLayout(botones);
}

// Defined here because the unique_ptr needs the complete grid controller class to delete it, and
// the header only declares that class.
F_LISTA::~F_LISTA() = default;

void F_LISTA::Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso, const QString &p_strNif,
                          const QString &p_strTitulo, const QString &p_strIdioma)
{
    qv::trap(QStringLiteral("Inicializar"), [&] {
        m_booRectificacion = p_booRectificacion;
        m_booRequerimiento = p_booRequerimiento;
        m_booRecurso = p_booRecurso;
        m_strNif = p_strNif;
        m_strTitulo = p_strTitulo;
        m_strIdioma = p_strIdioma;
    });
}

int F_LISTA::Mostrar()
{
    Form_Load();
    return exec();
}

// Runs its steps under separate traps, so the window still opens if one of them fails. The
// controller gets its columns and dependent buttons first, then its managers and connection, and
// the rows are loaded last.
void F_LISTA::Form_Load()
{
    const QString strTitulo = QStringLiteral("Carga Formulario");
    const auto paso = [&](auto &&p_Paso) { qv::trap(strTitulo, p_Paso); };
    paso([&] { AplicarPantalla(this, kPantalla, m_strIdioma); });
    // The requirement is asked first, then the letter, then the appeal.
    const Clase *clase = m_booRequerimiento   ? &kRequerimiento
                         : m_booRectificacion ? &kRectificacion
                         : m_booRecurso       ? &kRecurso
                                              : nullptr;
    const bool booCastellano = m_strIdioma == u"C";
    paso([&] {
        m_Grid->AddCampoSeleccion(7);
        // The exit button, index 3, is left out, so it does not depend on the selection.
        for (qint16 i : {2, 0, 1})
            m_Grid->AddControlDependiente(QStringLiteral("cmd"), i);
        using namespace qv::ui;
        m_Grid->AddColumna(1, 1000, flexAlignLeftCenter);
        m_Grid->AddColumna(2, 3000, flexAlignLeftCenter);
        m_Grid->AddColumna(3, 2000, flexAlignLeftCenter);
        m_Grid->AddColumna(4, 1000, flexAlignLeftCenter);
        // Columns 5 and 6 share one place: language "C" gives 1700 to column 5 and 0 to column 6,
        // and the other language the reverse. The total width is therefore 8700 either way, or
        // 10200 with the requirement's column 7.
        m_Grid->AddColumna(5, booCastellano ? 1700 : 0, booCastellano ? flexAlignLeftCenter : flexAlignRightCenter);
        m_Grid->AddColumna(6, booCastellano ? 0 : 1700, booCastellano ? flexAlignRightCenter : flexAlignLeftCenter);
        m_Grid->AddColumna(7, m_booRequerimiento ? 1500 : 0, flexAlignRightCenter);
        m_Grid->AddColumna(8, 0, flexAlignRightCenter);
    });
    paso([&] {
        // With no kind set, clase is null; throwing here avoids using it and leaves the controller
        // without a connection.
        if (!clase || !goGestorPantallas || !goGestorConexSQL || !goInterfazAlmac || !goGestorObjetos)
            throw qv::VbError::objectNotSet();
        // Kept for booSeleccionado, which reads the number of the selected row through this list
        // item.
        m_strItem = QString::fromLatin1(clase->strItem);
        m_Grid->Inicializar(*goGestorPantallas, *goGestorConexSQL, *goInterfazAlmac, *goGestorObjetos, this,
                            QString::fromLatin1(clase->strConexion), m_strItem, m_strIdioma, grdLista);
    });
    // Message 3 belongs to the order by name, the initial value of m_strOrden; cmd_Click changes
    // to message 4 when the list goes to NIF order.
    paso([&] { cmd[1]->setText(mensaje(3, m_strIdioma)); });
    // The requirement's list is wider by its seventh column; the window is
    // centred again at its new width.
    paso([&] { Ajustar(9135 + (m_booRequerimiento ? kAnchoExtra : 0), 5190); });
    CargarLista(0);
}

// Reloads the list in the order of m_strOrden. A number above 0 names the document to select again
// and bring into view; 0 loads without one.
void F_LISTA::CargarLista(qint32 p_lngSecuencia)
{
    const QString strTitulo = QStringLiteral("Cargar Grid");
    const auto paso = [&](auto &&p_Paso) { qv::trap(strTitulo, p_Paso); };
    gessql::ListaOrden orden;
    paso([&] { orden.add(m_strOrden); });
    paso([&] {
        // Clears the previous selection values before the new one is added, so that an earlier
        // document is not selected along with it.
        m_Grid->ValoresSeleccion_RESET();
        m_Grid->strIdioma = m_strIdioma;
    });
    if (p_lngSecuencia > 0)
        paso([&] { m_Grid->ValoresSeleccion_ADD(p_lngSecuencia); });
    const QString strNif = qv::vb::Trim(m_strNif);
    if (!strNif.isEmpty())
        paso([&] {
            m_Grid->AddCondicionConsulta(QStringLiteral("NIF"), QStringLiteral("="), strNif, QStringLiteral("NIF"));
        });
    paso([&] { m_Grid->CargarGrid(orden, false); });
    if (p_lngSecuencia > 0)
        paso([&] {
            const qint32 lngFilas = m_Grid->lngFilas();
            const qint32 lngFila = m_Grid->lngFilaSeleccionada();
            if (lngFilas > 0 && lngFila >= 1 && lngFila <= lngFilas) {
                const qv::ui::Grid grid{qv::ui::Control(grdLista)};
                // The controller counts rows from 1 and the grid from 0 with its heading included.
                // With one fixed row, document 5 gives 5 - 1 + 1 = 5, the grid row it occupies.
                grid.setTopRow(lngFila - 1 + grid.fixedRows());
            }
        });
    paso([&] { QCoreApplication::processEvents(); });
}

// Rows are valid from 1 to lngFilas, so an empty list or no selection returns false and leaves the
// parameter alone.
bool F_LISTA::booSeleccionado(qint32 &p_lngSecuencia) const
{
    const qint32 lngFilas = m_Grid->lngFilas();
    const qint32 lngFila = m_Grid->lngFilaSeleccionada();
    if (lngFilas <= 0 || lngFila < 1 || lngFila > lngFilas)
        return false;
    // A whole-number property: a value that cannot be read stays 0, no choice.
    p_lngSecuencia = 0;
    goGestorObjetos->RecuperarValor(m_strItem, QStringLiteral("SECUENCIA"), p_lngSecuencia,
                                    *m_Grid->Datos()->item(lngFila));
    return true;
}

void F_LISTA::cmd_Click(int p_intIndice)
{
    qv::trap(QStringLiteral("CMD_CLICK"), [&] {
        // Handled before the selection is checked, so the window can be left with an empty list.
        if (p_intIndice == 3) {
            close();
            return;
        }
        qint32 lngElegido = 0;
        // The other three buttons need a selected row, even printing, which takes the whole list.
        if (!booSeleccionado(lngElegido))
            return;
        switch (p_intIndice) {
        case 0: ImprimirLista(); break;
        case 1:
            if (m_strOrden == u"NOMBRE") {
                m_strOrden = QStringLiteral("NIF");
                cmd[1]->setText(mensaje(4, m_strIdioma));
            } else {
                m_strOrden = QStringLiteral("NOMBRE");
                cmd[1]->setText(mensaje(3, m_strIdioma));
            }
            // The number was read before the reload, since the document may land on another row in
            // the new order.
            CargarLista(lngElegido);
            break;
        case 2:
            // Stored before closing, because lngElegirDocumento reads it as soon as the modal loop
            // ends.
            lngSecuencia = lngElegido;
            close();
            break;
        default: break;
        }
    });
}

void F_LISTA::ImprimirLista()
{
    qv::trap(QStringLiteral("Imprimir Lista"), [&] {
        // Tests the kinds in the same order as Form_Load, so the titles match the loaded list.
        const Clase &clase = m_booRequerimiento ? kRequerimiento : m_booRectificacion ? kRectificacion : kRecurso;
        const qv::ui::Grid grid{qv::ui::Control(grdLista)};
        // Heading rows do not count: 13 grid rows with 1 fixed give 12 documents, the number shown
        // in the subtitle.
        const qint32 lngDocumentos = grid.rows() - grid.fixedRows();
        // Every loaded document, in grid order.
        gesodao::colObjetosMEM filas;
        // Bounded by both the grid and the controller's rows, so item() is not asked for a row
        // beyond the loaded data.
        for (qint32 i = 1; i <= lngDocumentos && i <= m_Grid->lngFilas(); ++i)
            filas.add(m_Grid->Datos()->item(i));
        m_Grid->ImprimirFlexGrid(mensaje(clase.lngTitulo, m_strIdioma),
                                 mensaje(clase.lngSubtitulo, m_strIdioma) + u' ' + QString::number(lngDocumentos),
                                 grdLista, filas, *goGestorObjetos, QString::fromLatin1(clase.strItem), m_strIdioma,
                                 registrobas::ListaNombres(), true, 7);
    });
}

// Returns 0 when the user leaves without choosing, so the caller must test for it before opening a
// document.
qint32 lngElegirDocumento(bool p_booRectificaciones, bool p_booRequerimientos, bool p_booRecursos,
                          const QString &p_strNif, const QString &p_strTitulo, const QString &p_strIdioma)
{
    F_LISTA lista(QApplication::activeWindow());
    lista.Inicializar(p_booRectificaciones, p_booRequerimientos, p_booRecursos, p_strNif, p_strTitulo, p_strIdioma);
    lista.Mostrar();
    return lista.lngSecuencia;
}

} // namespace daqv06
