// Laid out by Qt layouts: the top bar (sheet number, description, closing
// buttons), the page area, which takes the room, and the navigation row
// centred under it.
#include "printing/gesiimg/f_preview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printing/gesiimg/dibujopagina.h"
#include "printing/gesiimg/f_lista_paginas.h"
#include "printing/gesiimg/ficheroimpresion.h"
#include "printing/gesiimg/iconos.h"

namespace gesiimg {

namespace {

// The designed size, in twips.
constexpr int kAncho = 11565;
constexpr int kAlto = 8460;

} // namespace

F_PREVIEW::F_PREVIEW(QWidget *parent)
    : VisorPagina(parent, QStringLiteral("F_PREVIEW"), "Obtener declaración", "Cerrar")
{
    setWindowTitle(QStringLiteral("Previsualización"));
    DisponerVentana(picArriba);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Resizable, true);
}

F_PREVIEW::~F_PREVIEW() = default;

// Zero stands for an index that is missing as well as for one with no entries, so callers may use
// the result as the upper bound of the page numbers, which count from 1.
qint32 F_PREVIEW::lngPaginas() const
{
    return m_colIndicePaginas ? qint32(m_colIndicePaginas->count()) : 0;
}

// Each step runs in its own trap: one that fails does not keep the later ones from running, and
// m_booPrimeraActivacion is set in any case.
void F_PREVIEW::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form_Load");
    const auto paso = [&](auto &&accion) { qv::trap(kTitulo, accion); };
    paso([&] {
        booActivo = true;
        booImprimir = false;
        m_lngPaginaMostrada = 0;
        m_objManejador = std::make_unique<manejadorcontroles::clsManejadorControles>();
    });
    paso([&] {
        // Without a processor or its message manager the text is empty, so the buttons lose their
        // captions but no null pointer is followed.
        const auto texto = [&](const char *codigo) {
            return objPI && objPI->objGesMensajes() ? objPI->objGesMensajes()->strMensaje(QString::fromLatin1(codigo))
                                                    : QString();
        };
        // Draft mode (1) hides the first button, the one whose click sets booImprimir; return mode
        // (2) hides the fifth paging button. Any other value leaves the closing buttons as they
        // were built.
        switch (lngTipoPreview) {
        case 0:
            cmd[0]->setText(texto("IMPRIMIR"));
            cmd[1]->setText(texto("CERRAR"));
            cmdPaginacion[4]->setVisible(true);
            break;
        case 1:
            cmd[0]->setVisible(false);
            cmd[1]->setText(texto("CERRAR"));
            cmdPaginacion[4]->setVisible(true);
            break;
        case 2:
            cmd[0]->setText(texto("OBTENER_DECLARACION"));
            cmd[1]->setText(texto("CANCELAR"));
            cmdPaginacion[4]->setVisible(false);
            break;
        default: cmdPaginacion[4]->setVisible(true); break;
        }
    });
    // The layouts keep the adaptable controls where the window's size puts
    // them; the manager keeps the reference size for the states it saves.
    paso([&] { m_objManejador->InicializarFormularioNormal(qv::ui::Window(this)); });
    paso([&] { PrepararPunteros(); });
    m_booPrimeraActivacion = true;
}

void F_PREVIEW::Form_Activate()
{
    const QString kTitulo = QStringLiteral("Form_Activate");
    qv::trap(kTitulo, [&] {
        if (objPI && objPI->objGesMensajes())
            objPI->objGesMensajes()->CargarMensajes(qv::ui::Window(this), QStringLiteral("PREVISUALIZACION"), true);
    });
    // A file that cannot be opened or read leaves the index null: lngPaginas then gives 0,
    // booHayPaginas gives False and CargarPagina loads nothing.
    qv::trap(kTitulo, [&] {
        m_colRegistroDOC.reset();
        m_colIndicePaginas = colCargarIndicePaginas(strFichero, m_colRegistroDOC);
    });
}

// Reads the page at that position of the index and draws it. Whatever step fails, control reaches
// TerminarCarga at the end, so no early return may be added once m_booOcupado is set.
void F_PREVIEW::CargarPagina(qint32 p_lngPagina, bool p_booCentrar)
{
    // Message boxes shown during a load can let further events in; a call that arrives then is
    // turned away here.
    if (m_booOcupado)
        return;
    m_booOcupado = true;
    const QString kTitulo = QStringLiteral("CargarPagina");
    const auto paso = [&](auto &&accion) { return qv::trap(kTitulo, accion); };
    // The old page is dropped before the new one is read, so a failed load leaves booPaginaCargada
    // False and ImprimirBorrador has nothing to start from.
    paso([&] {
        BloquearControles();
        m_colPaginaActual.reset();
    });
    if (m_colIndicePaginas) {
        const qint32 lngEntradas = lngPaginas();
        // With an index of 5 entries, 1 and 5 load while 0 and 6 only show the message, and the
        // number shown before stays.
        if (p_lngPagina < 1 || p_lngPagina > lngEntradas) {
            qv::MsgBox(QStringLiteral("No se puede cargar la página ") + QString::number(p_lngPagina) + u'.',
                       qv::vbInformation);
        } else {
            // The number is stored before the page is read: a page that fails to load still
            // becomes the current position.
            paso([&] {
                m_lngPaginaMostrada = p_lngPagina;
                MostrarNumeroPagina();
            });
            std::shared_ptr<PaginaImpresion> pagina;
            paso([&] { pagina = colCargarPagina_PorIndice(strFichero, m_colIndicePaginas->item(p_lngPagina)); });
            if (pagina && pagina->PROPIEDADES) {
                bool booCargada = false;
                paso([&] {
                    const RegistroImpresion &pag = *pagina->PROPIEDADES;
                    const QString strImagen = strPropiedadObjeto(pag, QStringLiteral("PREIMPRESO_WMF"));
                    lblNumHoja->setText(strPropiedadObjeto(pag, QStringLiteral("NUM_HOJA")));
                    lblDescripcionHoja->setText(strPropiedadObjeto(pag, QStringLiteral("DESCRIPCION")));
                    qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
                    // Drawing needs a DOC record by reference; an empty one serves when the file
                    // gave none.
                    const RegistroImpresion sinDoc;
                    booCargada = booCargarImpresoEnPictureBox(
                        qv::ui::Control(picPagina), m_colRegistroDOC ? *m_colRegistroDOC : sinDoc, strImagen,
                        pagina.get(), QString(), QString(), false, objPI ? objPI->strCarpetaWMF() : QString());
                });
                // Outside the drawing step, so that the hourglass also goes away when the drawing
                // throws.
                qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
                if (booCargada)
                    m_colPaginaActual = pagina;
            }
            // Done for a page that failed too, so the user can move on to another one.
            paso([&] { HabilitarPaginacion(lngEntradas); });
        }
        paso([&] { txtPagina->setEnabled(true); });
    }
    TerminarCarga(p_booCentrar);
}

// The list shares this window's index, so the number it gives back is a position CargarPagina
// takes as it is.
void F_PREVIEW::BuscarPagina()
{
    F_LISTA_PAGINAS lista(this);
    lista.objGesMensajes = objPI ? objPI->objGesMensajes() : nullptr;
    lista.lngPaginaSeleccionada = m_lngPaginaMostrada;
    lista.colPaginas = m_colIndicePaginas;
    lista.booModoSeleccion = false;
    lista.exec();
    if (lista.booAceptar)
        CargarPagina(lista.lngPaginaSeleccionada, false);
}

// Prints the chosen pages one by one through the function handed to ImprimirBorradorColado, which
// gets a position in the index and the printer picked.
void F_PREVIEW::ImprimirBorrador()
{
    if (!m_colPaginaActual || lngPaginas() < 1 || !objPI)
        return;
    // A page that does not load ends the print.
    const RegistroImpresion sinDoc;
    ImprimirBorradorColado(objPI->objGesMensajes(), strImpresora, m_colIndicePaginas,
                           [&](qint32 lngPagina, const QString &strImpresoraElegida) {
                               // The page is read from the file again and not taken from
                               // m_colPaginaActual, because the next step overwrites values in it
                               // and the page on screen must keep its own.
                               std::shared_ptr<PaginaImpresion> pagina;
                               if (lngPagina >= 1 && lngPagina <= lngPaginas())
                                   pagina = colCargarPagina_PorIndice(strFichero, m_colIndicePaginas->item(lngPagina));
                               if (!pagina)
                                   return false;
                               MarcarReferenciaBorrador(*pagina);
                               b_impresion::ImprimirPrimeraPaginaMemorizada(
                                   *objPI, m_colRegistroDOC ? *m_colRegistroDOC : sinDoc, *pagina, strImpresoraElegida,
                                   booMostrarEjemplarNoValido, QString());
                               return true;
                           });
}

// Replaces each value that equals the reference as a whole by the draft text. With strReferencia
// "AB12", the value " ab12 " is replaced and "AB12-3" stays. The reference must come already
// trimmed and in upper case, since only the value is converted here.
void F_PREVIEW::MarcarReferenciaBorrador(PaginaImpresion &p_Pagina) const
{
    if (strReferencia.isEmpty() || !p_Pagina.CAMPOS || !objPI || !objPI->objGesMensajes())
        return;
    qv::trapSilently([&] {
        const QString strBorrador = objPI->objGesMensajes()->strMensaje(QStringLiteral("BORRADOR"));
        for (RegistroImpresion &cam : *p_Pagina.CAMPOS)
            if (qv::trimmedUpper(strPropiedadObjeto(cam, QStringLiteral("VALOR"))) == strReferencia)
                strPropiedadObjeto(cam, QStringLiteral("VALOR"), strBorrador);
    });
}

void F_PREVIEW::cmd_Click(int p_intIndex)
{
    // booImprimir is set before close(), because the opener reads it once the window has gone.
    // Only button 0 means print.
    qv::trapSilently([&] {
        booImprimir = p_intIndex == 0;
        if (m_objManejador)
            m_objManejador->DeshabilitarControles(qv::ui::Window(this));
        close();
    });
}

// Lets go of the page data and of the processor, which this window does not own. booImprimir is
// left alone for the opener to read.
void F_PREVIEW::Descargar()
{
    m_colPaginaActual.reset();
    m_colIndicePaginas.reset();
    objPI = nullptr;
}

} // namespace gesiimg
