/*
 * Shows and stores the guarantee part of a suspension request, moving data between the screen and
 * one in-memory object under the key kRecurso. The caller runs Inicializar and then Mostrar, which
 * loads the object, displays it and opens the window modally. Accepting reads the screen into a
 * fresh object, validates it and then stores it. Leaving the amount box makes the same trip from
 * screen to memory and back without storing anything.
 */
#include "documents/daqv06/f_sol_suspension.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/varglobal.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "screens/ctltextbox/ctltextbox.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/clsinterfazpantalla.h"

namespace daqv06 {

namespace {
// Loading, reading the screen and validating must all use this same key, or the object put in the
// collection would not be found again.
const QString kRecurso = QStringLiteral("RECURSO");
} // namespace

F_SOL_SUSPENSION::F_SOL_SUSPENSION(QWidget *parent) : VentanaDocumento("F_SOL_SUSPENSION", parent, true)
{
    setWindowTitle(QStringLiteral("Solicitud de Suspensión_"));
    fra[0] = nombrado(new QFrame(this), "fra", 0);
    fra[0]->setFrameShape(QFrame::StyledPanel);
    const char *etiquetas[4] = {"Suspensión de la ejecución del acto: garantía que se aporta_",
                                "NOTA: No olvide adjuntar el justificante de la garantía constituida._",
                                "Importe garantizado:_", "Supuestos en que no se necesita garantía_"};
    for (int i = 0; i < 4; ++i) {
        lbl[i] = nombrado(new QLabel(QString::fromUtf8(etiquetas[i]), fra[0]), "lbl", i);
        lbl[i]->setWordWrap(true);
    }
    // The note stands in its own rectangle.
    lbl[1]->setFrameShape(QFrame::Box);
    lbl[1]->setMargin(4);
    const char *garantias[4] = {"Depósito_", "Aval_", "Fianza personal y solidaria._", "Seguro de caución._"};
    for (int i = 0; i < 4; ++i)
        chk[i] = nombrado(new QCheckBox(QString::fromUtf8(garantias[i]), fra[0]), "chk", i);
    txt[0] = nombrado(new ctltextbox::ctlTextBox(fra[0]), "txt", 0);
    txt[0]->inner()->installEventFilter(this);
    // The grid has three columns. Texts and check boxes span them all, while the amount row uses
    // the first for its label, the second for its box and leaves the third empty.
    auto *rejilla = new QGridLayout(fra[0]);
    rejilla->addWidget(lbl[0], 0, 0, 1, 3);
    for (int i = 0; i < 4; ++i)
        rejilla->addWidget(chk[i], 1 + i, 0, 1, 3);
    rejilla->addWidget(lbl[1], 5, 0, 1, 3);
    rejilla->addWidget(lbl[2], 6, 0);
    rejilla->addWidget(txt[0], 6, 1);
    rejilla->addWidget(lbl[3], 7, 0, 1, 3);
    // The amount box as wide as the design's, the rest of its row empty.
    txt[0]->setMinimumWidth(txt[0]->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999,99")));
    // The third column takes all the spare width, which keeps the amount box from growing with the
    // window.
    rejilla->setColumnStretch(2, 1);
    QHBoxLayout *botones = CrearBotones(cmd, "Aceptar_", "Cancelar_", [this](int i) { cmd_Click(i); });
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(fra[0]);
    todo->addLayout(botones);
}

// Only the address of the document is kept, so it must outlive the window. The alta flag decides
// both whether rows are loaded and how they are stored.
void F_SOL_SUSPENSION::Inicializar(clsDocumento &p_Documento, const QString &p_strIdioma, bool p_booAlta)
{
    qv::trap(QStringLiteral("Inicializar"), [&] {
        m_Documento = &p_Documento;
        m_strIdioma = p_strIdioma;
        m_booAlta = p_booAlta;
    });
}

int F_SOL_SUSPENSION::Mostrar()
{
    Form_Load();
    Ajustar(8835, 4890);
    return exec();
}

// Binds the screen before any value is shown. Without a document it stops with an error inside the
// trap, before anything is dereferenced.
void F_SOL_SUSPENSION::Form_Load()
{
    const QString titulo = QStringLiteral("Form load");
    CargarPantalla(titulo, objectName(), m_strIdioma);
    qv::trap(titulo, [&] {
        if (!m_Documento)
            throw qv::VbError::objectNotSet();
        gesodao::colObjetosMEM datos;
        // A document whose rows do not exist yet is shown new, unloaded.
        if (!m_booAlta)
            m_Documento->booBAS_MEM(datos);
        // Covers two cases at once: a new document, for which nothing was loaded, and a load that
        // brought no such object. Either way MEM_PAN receives an object prepared by booNuevo.
        if (!datos.find(kRecurso)) {
            auto objeto = std::make_shared<gesodao::ObjetoMEM>();
            m_Documento->booNuevo(*objeto);
            datos.add(objeto, kRecurso);
        }
        MEM_PAN(datos);
    });
}

// Starts from a new object each time, so the result holds what booNuevo sets and what the screen
// gives, not values loaded earlier.
void F_SOL_SUSPENSION::PAN_MEM(gesodao::colObjetosMEM &p_Datos)
{
    qv::trap(QStringLiteral("(Solicitud)PAN->MEM"), [&] {
        auto objeto = std::make_shared<gesodao::ObjetoMEM>();
        m_Documento->booNuevo(*objeto);
        p_Datos.add(objeto, kRecurso);
        goGestorPantallas->Interfaces.item(objectName())->booPAN_MEM(this, p_Datos, *goGestorObjetos, m_strIdioma);
    });
}

void F_SOL_SUSPENSION::MEM_PAN(gesodao::colObjetosMEM &p_Datos)
{
    qv::trap(QStringLiteral("(Solicitud)MEM->PAN"), [&] {
        goGestorPantallas->Interfaces.item(objectName())->booMEM_PAN(this, p_Datos, *goGestorObjetos, m_strIdioma);
    });
}

void F_SOL_SUSPENSION::cmd_Click(int p_intIndice)
{
    AceptarOCancelar(p_intIndice, QStringLiteral("cmd_click"), booAceptar, [&] {
        gesodao::colObjetosMEM datos;
        PAN_MEM(datos);
        // Storing is reached only when validation returns true. The alta flag is passed on
        // unchanged from Inicializar.
        return booValidarVentana(*m_Documento, datos, kRecurso, m_strIdioma, this, objectName()) &&
               m_Documento->booMEM_BAS(datos, m_strIdioma, QStringLiteral("RECURSO_SOLICITUD"), m_booAlta, false);
    });
}

// Reads the screen into memory and shows it again, so the amount reappears in the form the screen
// binding gives it. The other bound controls are rewritten too. The document is required because
// PAN_MEM asks it for the new object.
void F_SOL_SUSPENSION::txt_LostFocus()
{
    if (m_booCerrado || !m_Documento)
        return;
    qv::trapSilently([&] {
        gesodao::colObjetosMEM datos;
        PAN_MEM(datos);
        MEM_PAN(datos);
    });
}

// Only the amount box is watched, and the event still goes on to the base class.
bool F_SOL_SUSPENSION::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == txt[0]->inner())
        txt_LostFocus();
    return VentanaDocumento::eventFilter(watched, event);
}

} // namespace daqv06
