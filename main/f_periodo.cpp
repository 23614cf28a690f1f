/*
 * Asks for the exercise and period of a return and, for one that already exists, moves its row to
 * them. Mostrar runs Form_Load, which sets aside the return's present key and clears the public
 * fields, and then shows the window modally. Cmd_Click turns the chosen position into a period
 * code; a new return just gets the values back, while an existing one is first updated in the data
 * base. The fields are filled only when that has worked, so the caller finds them empty after a
 * cancel. The combo box and the period list must keep the same order, as positions link them.
 */
#include "main/f_periodo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "main/intro.h"
#include "main/nombrado.h"
#include "main/pantallas.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace tolve {
namespace {

// The only exercise the program prepares returns for.
const QString kEjercicio = QStringLiteral("2007");

} // namespace

// Gives the quarter as a position from 0: May is (5 - 1) / 3 = 1, the second, and December is 11 /
// 3 = 3, the fourth. Form_Load uses it directly as a combo index, so it is one less than the
// period's number. An invalid date has month 0 and gives 0.
qint32 lngPeriodoDeFecha(const QDate &p_datFecha)
{
    return (p_datFecha.month() - 1) / 3;
}

F_PERIODO::F_PERIODO(Globales &p_Globales, QWidget *parent) : QDialog(parent), g(p_Globales)
{
    setObjectName(QStringLiteral("F_PERIODO"));
    setWindowTitle(QStringLiteral("PERIODO DE LA DECLARACIÓN_"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Form_Load fills the combo from this list and Cmd_Click looks the code up in it by position.
    qv::trapUntitled([&] { colPeriodos = g.gcolListas.item(QStringLiteral("PERIODOS")); });
    Frame1 = nombrado(new QFrame(this), "Frame1", -1);
    Frame1->setFrameShape(QFrame::Box);
    Lbl[0] = nombrado(new QLabel(QStringLiteral("Ejercicio_"), Frame1), "Lbl", 0);
    Lbl[1] = nombrado(new QLabel(QStringLiteral("Periodo_"), Frame1), "Lbl", 1);
    CboEjercicio = nombrado(new QComboBox(Frame1), "CboEjercicio", -1);
    CboPeriodo = nombrado(new QComboBox(Frame1), "CboPeriodo", -1);
    Cmd[0] = nombrado(new QPushButton(QStringLiteral("&Aceptar_"), this), "Cmd", 0);
    Cmd[1] = nombrado(new QPushButton(QStringLiteral("&Cancelar_"), this), "Cmd", 1);
    // Without this, Enter in a combo box could press one of the buttons.
    for (QPushButton *b : Cmd)
        b->setAutoDefault(false);
    auto *rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(Lbl[0], 0, 0);
    rejilla->addWidget(CboEjercicio, 0, 1);
    rejilla->addWidget(Lbl[1], 1, 0);
    rejilla->addWidget(CboPeriodo, 1, 1);
    rejilla->setColumnStretch(1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Cmd[0]);
    botones->addWidget(Cmd[1]);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addLayout(botones);
    connect(Cmd[0], &QPushButton::clicked, this, [this] { Cmd_Click(0); });
    connect(Cmd[1], &QPushButton::clicked, this, [this] { Cmd_Click(1); });
    IntroComoTab(this);
}

F_PERIODO::~F_PERIODO() = default;

// Needs the caller's booAlta, strIdioma and key fields already set, and datHoy for a new return.
// The steps are trapped one by one, so a failure in one leaves the others to run.
void F_PERIODO::Form_Load()
{
    const QString titulo = QStringLiteral("Form Load");
    qv::trap(titulo, [&] { AplicarPantalla(this, strNombre, strIdioma, false); });
    qv::trap(titulo, [&] {
        CboEjercicio->clear();
        // Both bounds are kEjercicio, so the loop adds a single entry, 2007.
        for (qint32 a = qint32(qv::vb::Val(kEjercicio)); a <= qint32(qv::vb::Val(kEjercicio)); ++a)
            CboEjercicio->addItem(QString::number(a));
    });
    qv::trap(titulo, [&] {
        CboPeriodo->clear();
        // Any language other than "C" shows the Basque description.
        for (const auto &item : colPeriodos)
            CboPeriodo->addItem(item.item(strIdioma == u"C" ? QStringLiteral("DES_CAS") : QStringLiteral("DES_EUS")));
    });
    // The old key is saved before the fields are cleared; the update needs it to find the row.
    // lngContador is saved but not cleared, as the window does not change it.
    strPeriodoAnterior = strPeriodo;
    lngEjercicioAnterior = lngEjercicio;
    lngContadorAnterior = lngContador;
    strPeriodo.clear();
    lngEjercicio = 0;
    // Comes after the combos are filled, since a position or text can only be selected once it is
    // listed.
    if (booAlta) {
        qv::trap(titulo, [&] {
            CboEjercicio->setCurrentText(kEjercicio);
            CboPeriodo->setCurrentIndex(lngPeriodoDeFecha(datHoy));
        });
    } else {
        qv::trap(titulo, [&] {
            // The combo is not editable, so a year that is not listed leaves the selection as it
            // was.
            CboEjercicio->setCurrentText(QString::number(lngEjercicioAnterior));
            // The period code is read as a number from 1: "3" gives position 2, and an empty code
            // gives -1. The range check turns a bad code into an error, where setCurrentIndex
            // would just leave nothing selected.
            const int pos = int(qv::vb::Val(strPeriodoAnterior)) - 1;
            if (pos < 0 || pos >= CboPeriodo->count())
                throw qv::VbError(qv::Failure::InvalidPropertyValue);
            CboPeriodo->setCurrentIndex(pos);
        });
    }
    qv::ui::fitToLayout(this, 3800, 1900, qv::ui::Sizing::Fixed, true);
}

int F_PERIODO::Mostrar()
{
    Form_Load();
    return exec();
}

// The window closes on a cancel or after complete success; otherwise booCerrar stays false and the
// user can choose again.
void F_PERIODO::Cmd_Click(int p_intIndice)
{
    bool booCerrar = false;
    qv::trap(QStringLiteral("Cmd Click"), [&] {
        booAceptar = false;
        lngEjercicio = 0;
        strPeriodo.clear();
        if (p_intIndice == 1) {
            booCerrar = true;
            return;
        }
        booAceptar = true;
        const qint32 lngNuevo = qv::vb::CLng(CboEjercicio->currentText());
        const int pos = CboPeriodo->currentIndex();
        // currentIndex is -1 when nothing is selected, as with an empty period list.
        if (pos < 0 || pos >= colPeriodos.count())
            throw qv::VbError(qv::Failure::InvalidPropertyValue);
        // The combo counts from 0 and the list from 1, so the third entry, position 2, is item 3.
        const QString strNuevo = colPeriodos.item(pos + 1).item(QStringLiteral("CODIGO"));
        // A new return has no row yet, so the update is skipped. If the update is refused, the
        // exercise stays 0 and the period empty.
        if (!booAlta && !booActualizarPeriodoEjercicio(strNuevo, strPeriodoAnterior, lngNuevo, lngEjercicioAnterior,
                                                       strNif, lngContadorAnterior))
            return;
        lngEjercicio = lngNuevo;
        strPeriodo = strNuevo;
        booCerrar = true;
    });
    if (booCerrar)
        done(p_intIndice == 0 ? QDialog::Accepted : QDialog::Rejected);
}

// False means that no row was found, but also that the query could not be run.
bool F_PERIODO::booExisteNifPeriodoEjercicio(const QString &p_strNif, const QString &p_strPeriodo,
                                             qint32 p_lngEjercicio, qint32 p_lngContador)
{
    bool booExiste = false;
    qv::trap(QStringLiteral("Existe Nif Periodo Ejercico"), [&] {
        gesbas::ListaRegistros filas;
        // The first arg call fills %1 and %2 together; each later one fills the lowest marker
        // left, so the calls must follow the order of the numbers.
        const QString sql = QStringLiteral("SELECT NIF FROM [DECLARACION 847] WHERE NIF = %1 AND PERIODO = %2"
                                           " AND EJERCICIO = %3 AND CONTADOR = %4")
                                .arg(qv::store::sql::text(p_strNif), qv::store::sql::text(p_strPeriodo))
                                .arg(p_lngEjercicio)
                                .arg(p_lngContador);
        if (g.goInterfazAlmacEscritura.booRecuperarDatosSQL(sql, filas))
            booExiste = !filas.isEmpty();
    });
    return booExiste;
}

// Changes the period and exercise of the row with the old key; NIF and counter stay the same.
// Returns true only if the statement was run with success.
bool F_PERIODO::booActualizarPeriodoEjercicio(const QString &p_strPeriodoNuevo, const QString &p_strPeriodoAnterior,
                                              qint32 p_lngEjercicioNuevo, qint32 p_lngEjercicioAnterior,
                                              const QString &p_strNif, qint32 p_lngContador)
{
    bool booHecho = false;
    qv::trap(QStringLiteral("Update Periodo Ejercicio"), [&] {
        const QString sql = QStringLiteral("UPDATE [DECLARACION 847] SET PERIODO = %1, EJERCICIO = %2"
                                           " WHERE NIF = %3 AND PERIODO = %4 AND EJERCICIO = %5 AND CONTADOR = %6")
                                .arg(qv::store::sql::text(p_strPeriodoNuevo))
                                .arg(p_lngEjercicioNuevo)
                                .arg(qv::store::sql::text(p_strNif), qv::store::sql::text(p_strPeriodoAnterior))
                                .arg(p_lngEjercicioAnterior)
                                .arg(p_lngContador);
        // Checked before the update so that two returns do not end up with the same NIF, period,
        // exercise and counter. The return's own row counts too, so accepting the values it
        // already has leads to the message and leaves the window open.
        if (!booExisteNifPeriodoEjercicio(p_strNif, p_strPeriodoNuevo, p_lngEjercicioNuevo, p_lngContador)) {
            booHecho = g.goInterfazAlmacEscritura.booEjecutarSQL(sql, true, true);
            return;
        }
        qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("CLS"), 4, strIdioma), qv::vbInformation,
                   windowTitle());
    });
    return booHecho;
}

} // namespace tolve
