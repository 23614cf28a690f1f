// Laid out by a grid (a section button beside its label, one row per
// section) over a row of the open, print and exit buttons.
#include "documents/daqv06/f_hub.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/daqv06/f_aleg_docu.h"
#include "documents/daqv06/f_cabecera.h"
#include "documents/daqv06/f_personas.h"
#include "documents/daqv06/f_sol_suspension.h"
#include "documents/daqv06/impresiondocumento.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/ventanas.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "printing/gesiimg/iconos.h"

namespace daqv06 {

// Button indices follow the number of sections n: 0 to n-1 open the sections, n prints, n+1 leaves
// and n+2 opens a stored document. With the four sections of F_RECTIF these last three are 4, 5
// and 6; with the five of F_RECURSO they are 5, 6 and 7. cmd_Click, Form_Load and the Habilitar
// ranges all count on this numbering.
F_HUB_BASE::F_HUB_BASE(const Diseno &p_Diseno, QWidget *parent)
    : VentanaDocumento(p_Diseno.strNombre, parent, true), m_Diseno(p_Diseno)
{
    // The window starts with an empty document of its own class, held by m_objPropio and reached
    // through m_objDocumento. An error here is not shown; documento() is where a missing document
    // gets reported.
    qv::trapSilently([&] {
        switch (p_Diseno.tipo) {
        case TipoDocumento::Rectificacion: m_objPropio = std::make_unique<clsRectificacion>(); break;
        case TipoDocumento::Requerimiento: m_objPropio = std::make_unique<clsRequerimiento>(); break;
        case TipoDocumento::Recurso: m_objPropio = std::make_unique<clsRecurso>(); break;
        }
        m_objDocumento = m_objPropio.get();
    });
    setWindowTitle(QString::fromUtf8(p_Diseno.strTitulo));
    fra[0] = nombrado(new QFrame(this), "fra", 0);
    fra[0]->setFrameShape(QFrame::StyledPanel);
    auto *rejilla = new QGridLayout(fra[0]);
    const int n = p_Diseno.intSecciones;
    for (int i = 0; i < n; ++i) {
        cmd[i] = nombrado(new QPushButton(QStringLiteral("..."), fra[0]), "cmd", i);
        // A small square button beside its label.
        const QFontMetrics medidas = cmd[i]->fontMetrics();
        // The width is measured from the button's font, so the three dots still fit when the
        // desktop uses larger text.
        cmd[i]->setFixedWidth(medidas.horizontalAdvance(QStringLiteral("...")) + 3 * medidas.averageCharWidth());
        lbl[i] = nombrado(new QLabel(p_Diseno.etiquetas.value(i), fra[0]), "lbl", i);
        // As buddy of the button, a label whose text carries a mnemonic passes the focus to it.
        lbl[i]->setBuddy(cmd[i]);
        rejilla->addWidget(cmd[i], i, 0);
        rejilla->addWidget(lbl[i], i, 1);
    }
    rejilla->setColumnStretch(1, 1);
    cmd[n] = nombrado(new QPushButton(this), "cmd", n);
    // The print processor's own pictures where the desktop has none.
    cmd[n]->setIcon(
        QIcon::fromTheme(QStringLiteral("document-print"), gesiimg::iconos::icono(gesiimg::iconos::Boton::Imprimir)));
    cmd[n + 1] = nombrado(new QPushButton(QStringLiteral("Salir_"), this), "cmd", n + 1);
    cmd[n + 2] = nombrado(new QPushButton(this), "cmd", n + 2);
    cmd[n + 2]->setIcon(
        QIcon::fromTheme(QStringLiteral("edit-find"), gesiimg::iconos::icono(gesiimg::iconos::Boton::Abrir)));
    // The order on screen (open, print, a gap, exit) differs from the index order, so the indices
    // can't be read off the layout.
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(cmd[n + 2]);
    abajo->addWidget(cmd[n]);
    abajo->addStretch();
    abajo->addWidget(cmd[n + 1]);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(fra[0]);
    todo->addLayout(abajo);
    for (int i = 0; i < n + 3; ++i) {
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter would then
        // press one of them.
        cmd[i]->setAutoDefault(false);
        // The index is captured by value, since i is gone by the time a click arrives.
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

// Access to the document from the section, open and print steps goes through here, so a null
// pointer becomes an object-not-set error that the caller's trap can handle.
clsDocumento &F_HUB_BASE::documento()
{
    if (!m_objDocumento)
        throw qv::VbError::objectNotSet();
    return *m_objDocumento;
}

// Keeps the addresses of the document and of both collections of people, not copies. The caller
// owns them and must keep them alive while the window is in use; what the sections change is
// changed in the caller's objects.
void F_HUB_BASE::Inicializar(clsDocumento &p_objDocumento, colDatosPersona &p_colContribuyente,
                             colDatosPersona &p_colRepresentante, const QString &p_strIdioma,
                             const QString &p_strModelo)
{
    qv::trap(m_Diseno.strTituloInicializar, [&] {
        m_objDocumento = &p_objDocumento;
        // The window's own document is released only after m_objDocumento points to the caller's,
        // so the pointer is at no moment left on a freed object.
        m_objPropio.reset();
        m_colContribuyente = &p_colContribuyente;
        m_colRepresentante = &p_colRepresentante;
        m_strIdioma = p_strIdioma;
        m_strModelo = p_strModelo;
    });
}

// Form_Load must come before exec(), because it sets the texts and puts the buttons in their
// starting state; the call returns once the window is closed.
int F_HUB_BASE::Mostrar()
{
    Form_Load();
    Ajustar(5175, 3135);
    return exec();
}

void F_HUB_BASE::Form_Load()
{
    const QString titulo = QStringLiteral("Form_Load");
    qv::trap(titulo, [&] { AplicarPantalla(this, objectName(), m_strIdioma); });
    // Only "E" gives the Basque tooltips; every other value falls back to Spanish.
    const bool booEuskera = m_strIdioma == u"E";
    cmdImprimir()->setToolTip(booEuskera ? QStringLiteral("Inprimatu") : QStringLiteral("Imprimir"));
    cmdAbrir()->setToolTip(booEuskera ? QStringLiteral("Gordetako agiri bat ireki")
                                      : QStringLiteral("Abrir un documento guardado"));
    // Every section button but the first, and the print button.
    for (int i = 1; i <= m_Diseno.intSecciones; ++i)
        cmd[i]->setEnabled(false);
}

// Both ends are included and the indices aren't checked, so callers must stay within the buttons
// that exist. It only enables: a section once opened up stays so until Form_Load runs again.
void F_HUB_BASE::Habilitar(int p_intDesde, int p_intHasta)
{
    for (int i = p_intDesde; i <= p_intHasta; ++i)
        cmd[i]->setEnabled(true);
}

void F_HUB_BASE::cmd_Click(int p_intIndice)
{
    qv::trap(QStringLiteral("cmd_Click"), [&] {
        const int n = m_Diseno.intSecciones;
        if (p_intIndice == n) {
            Imprimir();
        } else if (p_intIndice == n + 1) {
            // Leaving needs no document, which is why documento() is asked for only in the section
            // branch below.
            accept();
        } else if (p_intIndice == n + 2) {
            AbrirDocumento();
        } else {
            const DefinicionDocumento &def = documento().definicion();
            // The position is translated through the design, because the same index means
            // different sections: button 1 is Personas in F_RECTIF but Identificacion in
            // F_RECURSO.
            switch (m_Diseno.secciones.value(p_intIndice)) {
            case Seccion::Cabecera: MostrarCabecera(); break;
            case Seccion::Personas: MostrarDatosIdentificativos(); break;
            case Seccion::Identificacion: MostrarIdentificacion(); break;
            case Seccion::Suspension: MostrarSuspension(); break;
            case Seccion::Alegaciones: MostrarTexto(true, def.strAlegacion, def.strConexionAlegacion); break;
            case Seccion::Documentacion: MostrarTexto(false, def.strDocumentacion, def.strConexionDocumentacion); break;
            }
        }
    });
}

// First step of the rectification and of the reply to a requirement. The appeal has no Cabecera
// section, so the else branch serves the requirement alone.
void F_HUB_BASE::MostrarCabecera()
{
    qv::trap(QStringLiteral("Mostrar cabecera"), [&] {
        std::unique_ptr<F_CABECERA_BASE> frm;
        if (m_Diseno.tipo == TipoDocumento::Rectificacion)
            frm = std::make_unique<F_CAB_REC>(this);
        else
            frm = std::make_unique<F_CAB_REQ>(this);
        frm->Inicializar(documento(), m_strIdioma, m_strModelo, booAlta);
        frm->Mostrar();
        if (frm->booAceptar) {
            // The first accepted window ends the alta state, so the windows opened later are told
            // the document already exists. Cancelling leaves both the flag and the buttons as they
            // were.
            booAlta = false;
            Habilitar(1, 1);
        }
    });
}

// Inicializar must have run before, as both collections of people are dereferenced here.
void F_HUB_BASE::MostrarDatosIdentificativos()
{
    qv::trap(QStringLiteral("Mostrar datos identificativos"), [&] {
        clsDocumento &doc = documento();
        const DefinicionDocumento &def = doc.definicion();
        const bool booRecurso = m_Diseno.tipo == TipoDocumento::Recurso;
        F_PERSONAS frm(this);
        frm.Inicializar(doc, def.strObjeto, m_strIdioma, booAlta, m_Diseno.strConPersona, m_Diseno.strConRepresentante,
                        m_Diseno.strConDocumento, def.strVentanaPersonas, def.strPrefijoPersona,
                        def.strPrefijoRepresentante, booRecurso, *m_colContribuyente, *m_colRepresentante);
        frm.Mostrar();
        if (!frm.booAceptar)
            return;
        // For the appeal this is the first section, so it ends the alta state and opens up only
        // Identificacion, at 1. In the other two documents the header window has already done
        // that.
        if (booRecurso) {
            booAlta = false;
            Habilitar(1, 1);
        } else {
            // With four sections, 2 to 4 are the allegations, the documentation and the print
            // button.
            Habilitar(2, 4);
        }
    });
}

// Second step of the appeal. Accepting it enables 2 to 5: allegations, documentation, suspension
// and, since n is 5, printing.
void F_HUB_BASE::MostrarIdentificacion()
{
    qv::trap(QStringLiteral("Mostrar identificacion"), [&] {
        F_IDENTIFICACION frm(this);
        frm.Inicializar(documento(), m_strIdioma, m_strModelo, booAlta);
        frm.Mostrar();
        if (frm.booAceptar) {
            booAlta = false;
            Habilitar(2, 5);
        }
    });
}

// Enables nothing on acceptance, because this button is itself reached only after the others have
// been enabled.
void F_HUB_BASE::MostrarSuspension()
{
    qv::trap(QStringLiteral("Mostrar suspensión"), [&] {
        F_SOL_SUSPENSION frm(this);
        frm.Inicializar(documento(), m_strIdioma, booAlta);
        frm.Mostrar();
        if (frm.booAceptar)
            booAlta = false;
    });
}

// Serves both free-text sections, which differ in the property and the connection passed in and in
// the flag that tells F_ALEG_DOCU which one it shows. The window works on its own copy of the
// text, and GuardarTexto is called only when it is accepted.
void F_HUB_BASE::MostrarTexto(bool p_booAlegacion, const QString &p_strPropiedad, const QString &p_strConexion)
{
    qv::trap(QStringLiteral("Mostrar texto"), [&] {
        clsDocumento &doc = documento();
        const QString &strObjeto = doc.definicion().strObjeto;
        QString strTexto;
        RecuperarTexto(strTexto, strObjeto, p_strPropiedad, doc, booAlta);
        F_ALEG_DOCU frm(this);
        frm.booAlegacion = p_booAlegacion;
        frm.strIdioma = m_strIdioma;
        frm.strTexto = strTexto;
        frm.Mostrar();
        if (frm.booAceptar)
            GuardarTexto(frm.strTexto, p_strConexion, strObjeto, p_strPropiedad, doc, m_strIdioma, booAlta);
    });
}

// Opening a stored document skips the step-by-step unlocking: a sequence above zero enables 1 to
// n, that is, the remaining sections and printing. With zero the buttons keep their state.
void F_HUB_BASE::AbrirDocumento()
{
    RecuperarDocumento(*m_colContribuyente, *this, lngSecuencia, documento(), booAlta, m_strIdioma);
    if (lngSecuencia > 0)
        Habilitar(1, m_Diseno.intSecciones);
}

void F_HUB_BASE::Imprimir()
{
    qv::trap(QStringLiteral("Imprimir Documento"),
             [&] { ImprimirDocumento(this, documento(), m_strIdioma, cmdImprimir()); });
}

// The design is filled by position. The section count, the list of sections and the list of labels
// must agree in length and order, and the fixed ranges given to Habilitar assume Cabecera at 0 and
// Personas at 1.
F_RECTIF::F_RECTIF(QWidget *parent)
    : F_HUB_BASE({"F_RECTIF",
                  "Escrito de Rectificación_",
                  TipoDocumento::Rectificacion,
                  4,
                  {Seccion::Cabecera, Seccion::Personas, Seccion::Alegaciones, Seccion::Documentacion},
                  {QStringLiteral("Datos Rectificación_"), QStringLiteral("Contribuyente y Representante_"),
                   QStringLiteral("Alegaciones_"), QStringLiteral("Documentación_")},
                  QStringLiteral("Inicializar"),
                  QStringLiteral("PERSONA_CONTRIBUYENTE_REC"),
                  QStringLiteral("PERSONA_REPRESENTANTE_REC"),
                  QStringLiteral("ESCRITO_RECTIFICACION")},
                 parent)
{
}

// Same sections in the same order as F_RECTIF, so both share the unlocking ranges; the connections
// and the title of the initialisation trap are its own.
F_REQUER::F_REQUER(QWidget *parent)
    : F_HUB_BASE({"F_REQUER",
                  "Contestación a Requerimiento_",
                  TipoDocumento::Requerimiento,
                  4,
                  {Seccion::Cabecera, Seccion::Personas, Seccion::Alegaciones, Seccion::Documentacion},
                  {QStringLiteral("Datos Requerimiento_"), QStringLiteral("Contribuyente y Representante_"),
                   QStringLiteral("Alegaciones_"), QStringLiteral("Documentación_")},
                  QStringLiteral("Pasar Clase"),
                  QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"),
                  QStringLiteral("PERSONA_REPRESENTANTE_REQ"),
                  QStringLiteral("CONTESTACION_REQUERIMIENTO")},
                 parent)
{
}

// Personas comes first and Identificacion second, the order the appeal's unlocking steps expect.
// Moving a section means changing those ranges too.
F_RECURSO::F_RECURSO(QWidget *parent)
    : F_HUB_BASE({"F_RECURSO",
                  "Recurso de Reposición_",
                  TipoDocumento::Recurso,
                  5,
                  {Seccion::Personas, Seccion::Identificacion, Seccion::Alegaciones, Seccion::Documentacion,
                   Seccion::Suspension},
                  {QStringLiteral("Recurrente y Representante_"), QStringLiteral("Identificación_"),
                   QStringLiteral("Alegaciones_"), QStringLiteral("Documentación_"),
                   QStringLiteral("Solicitud de suspensión_")},
                  QStringLiteral("Inicializar"),
                  QStringLiteral("PERSONA_RECURRENTE_RECURSO"),
                  QStringLiteral("PERSONA_REPRESENTANTE_RECURSO"),
                  QStringLiteral("RECURSO_REPOSICION")},
                 parent)
{
}

// Chooses the window by the type in the document's own definition, so window and document class
// match. It blocks until the window closes, which keeps the references valid throughout, and the
// window is destroyed on return.
void MostrarHub(clsDocumento &p_Documento, colDatosPersona &p_colContribuyente, colDatosPersona &p_colRepresentante,
                const QString &p_strIdioma, const QString &p_strModelo)
{
    std::unique_ptr<F_HUB_BASE> hub;
    switch (p_Documento.definicion().tipo) {
    case TipoDocumento::Rectificacion: hub = std::make_unique<F_RECTIF>(); break;
    case TipoDocumento::Requerimiento: hub = std::make_unique<F_REQUER>(); break;
    case TipoDocumento::Recurso: hub = std::make_unique<F_RECURSO>(); break;
    }
    hub->Inicializar(p_Documento, p_colContribuyente, p_colRepresentante, p_strIdioma, p_strModelo);
    hub->Mostrar();
}

} // namespace daqv06
