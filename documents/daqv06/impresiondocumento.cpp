/*
 * Runs one print job as a chain of guarded steps that share one error flag, so after the first
 * failure the remaining steps do nothing. Data flows from the reloaded objects in colDocumento,
 * completed with calculated values and the signature, into colValores, which the page writers turn
 * into one print file. Normal pages must be written before annex pages, because they collect the
 * overflow rows the annexes print. The guards for re-entry, button and pointer are local objects,
 * so early returns restore them too.
 */
#include "documents/daqv06/impresiondocumento.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "data/gesmen/clsgestormensajes.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/comprobacionimpresion.h"
#include "documents/daqv06/documentos.h"
#include "documents/daqv06/impresion.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/varglobal.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/screen.h"
#include "printing/gesiimg/clslistaimpresion.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace daqv06 {

namespace {

const QString kTitulo = QStringLiteral("Imprimir Documento");

// Texts of the command, group "IMP" of the library's messages.
enum MensajeImpresion : qint32 {
    kDefinicionesIncompletas = 1,
    kDocumentoNoLeido = 2,
    kSinFicheroImpresion = 3,
    kFicheroIncompleto = 4,
    kCopiaNoImpresa = 5,
};

QString strMensaje(MensajeImpresion p_Codigo, const QString &p_strIdioma)
{
    QString strTexto;
    // Without a message manager, or when the lookup fails, the text stays empty and the caller's
    // box still appears with whatever the caller adds.
    qv::trapSilently([&] {
        if (goGestorMensajes)
            strTexto = goGestorMensajes->strMensaje(QStringLiteral("IMP"), p_Codigo, p_strIdioma);
    });
    return strTexto;
}

void Avisar(const QString &p_strTexto)
{
    qv::MsgBox(p_strTexto, qv::vbExclamation, kTitulo);
}

// Disables the hub's print button for the run and gives it back as it was.
class BotonOcupado
{
public:
    // The state is read in the initialiser, before the body disables the button, so a button that
    // came in disabled stays disabled afterwards.
    explicit BotonOcupado(QAbstractButton *p_cmd) : m_cmd(p_cmd), m_booHabilitado(p_cmd && p_cmd->isEnabled())
    {
        if (m_cmd)
            m_cmd->setEnabled(false);
    }
    ~BotonOcupado()
    {
        if (m_cmd)
            m_cmd->setEnabled(m_booHabilitado);
    }
    BotonOcupado(const BotonOcupado &) = delete;
    BotonOcupado &operator=(const BotonOcupado &) = delete;

private:
    // Events handled during the run may destroy the button; QPointer then becomes null and the
    // destructor skips it.
    QPointer<QAbstractButton> m_cmd;
    bool m_booHabilitado;
};

// The hourglass from the print options on, the default pointer on every
// way out.
class PunteroEspera
{
public:
    PunteroEspera()
    {
        qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbHourglass); });
    }
    ~PunteroEspera()
    {
        // An exception leaving a destructor would end the program, so a failure to set the pointer
        // is swallowed.
        qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
    }
    PunteroEspera(const PunteroEspera &) = delete;
    PunteroEspera &operator=(const PunteroEspera &) = delete;
};

// One flag for the whole process: a run started from one hub window also blocks the others until
// it ends.
bool g_booImprimiendo = false;

// Writes the document's pages into the mode processor's print file: the
// normal pages, then the annex pages that take the overflow of their lists.
void EscribirPaginas(gesiimg::ClsProcesadorImpresion &p_objFichero, const qv::Collection &p_colValores,
                     const QString &p_strTitulo)
{
    // Overflow rows are found by two keys: the code of the annex page, then the ID of the list on
    // it.
    qv::Collection colDesbordes;
    const auto &paginas = p_objFichero.colPaginas();
    for (const std::shared_ptr<gesiimg::clsPaginaImpresion> &pagina : *paginas)
        if (pagina->strAnexo == u"N")
            ImprimirPaginaNormal(p_objFichero, *pagina, p_colValores, p_strTitulo, colDesbordes);
    for (const std::shared_ptr<gesiimg::clsPaginaImpresion> &pagina : *paginas) {
        // An annex page that received no overflow is skipped, so a document whose texts fit prints
        // no annexes.
        if (pagina->strAnexo != u"S" || !colDesbordes.contains(pagina->strCodigo))
            continue;
        const qv::Collection &colDesbordesPagina = *colDesbordes.item(pagina->strCodigo).asObject();
        // Collections count from 1. Only the annex page's first list is looked up, so its rows
        // must be stored under that list's ID.
        const qv::Variant &filas = colDesbordesPagina.item(pagina->colListas().item(1)->strID_Lista);
        ImprimirPaginaAnexo(p_objFichero, *pagina, p_colValores, *filas.asObject());
    }
}

} // namespace

bool ImprimirDocumento(QWidget *p_frmHub, const DocumentoImprimible &p_Documento, const QString &p_strIdioma,
                       QAbstractButton *p_cmdImprimir)
{
    // A click that reaches the command while it runs (queued behind the
    // first, or sent while a window of the run is open) does nothing.
    if (g_booImprimiendo)
        return false;
    g_booImprimiendo = true;
    // Declared before the button and pointer guards and therefore destroyed after them: the flag
    // drops once both are restored.
    struct Fin
    {
        ~Fin() { g_booImprimiendo = false; }
    } fin;
    BotonOcupado boton(p_cmdImprimir);

    // Any failure ends the run: after its box nothing more is printed.
    bool booError = false;
    // A step fails either by an error that qv::trap reports or by setting booError itself after
    // its own message. Both make every later step a no-op.
    const auto paso = [&](auto &&p_Paso) {
        if (!booError && !qv::trap(kTitulo, p_Paso))
            booError = true;
    };
    // A null hub is accepted; the pages then get an empty title.
    const QString strTitulo = p_frmHub ? p_frmHub->windowTitle() : QString();
    gesodao::colObjetosMEM colDocumento;
    qv::Collection colValores;

    // Print definitions that would drop lines of a long text: refused before
    // anything is asked.
    paso([&] {
        if (!goProcesadorImpresion)
            throw qv::VbError::objectNotSet();
        const QStringList colFallos = colFallosImpresion(*goProcesadorImpresion);
        if (!colFallos.isEmpty()) {
            Avisar(strMensaje(kDefinicionesIncompletas, p_strIdioma) + QStringLiteral("\r\n") +
                   colFallos.join(QStringLiteral("\r\n")));
            booError = true;
        }
    });
    // The document as stored; a partly loaded one is never printed.
    paso([&] {
        // Both the result and the presence of the object are checked, because later steps
        // dereference the item of strObjeto directly.
        if (!p_Documento.booBAS_MEM(colDocumento) || !colDocumento.contains(p_Documento.strObjeto)) {
            Avisar(strMensaje(kDocumentoNoLeido, p_strIdioma));
            booError = true;
        }
    });
    // Runs before the validation so that booValidar sees the calculated values.
    paso([&] { p_Documento.ObtenerValoresCalculados(colDocumento, p_strIdioma); });
    paso([&] {
        QString strCampo;
        // A false result only sets the flag, since the validation has shown its finding. After a
        // true one, pending events are handled before the options are asked for.
        if (!p_Documento.booValidar(*colDocumento.item(p_Documento.strObjeto), p_strIdioma, strCampo, QString()))
            booError = true;
        else
            QCoreApplication::processEvents();
    });
    if (booError)
        return false;

    QString strLugar, strFecha, strImpresora;
    qint16 intCopias = 0;
    bool booOpciones = false;
    paso([&] { booOpciones = booRecuperarDatosImpresion(p_strIdioma, strLugar, strFecha, strImpresora, intCopias); });
    // A false answer without an error ends the run with no message from here.
    if (booError || !booOpciones)
        return false;

    PunteroEspera puntero;
    // A reference into colDocumento: the object must stay in that collection until the values have
    // been gathered.
    gesodao::ObjetoMEM &objDocumento = *colDocumento.item(p_Documento.strObjeto);
    // The signature has to be in the object before booObtenerMAC_IMP gathers colValores from it,
    // or the pages would not show it.
    paso([&] {
        // The outer Trim removes the joining blank when one part is empty: " Lugar " with no date
        // gives "Lugar", and no place gives the date alone.
        goGestorObjetos->AsignarValor(p_Documento.strObjeto, p_Documento.strPropiedadFirma,
                                      qv::vb::Trim(qv::vb::Trim(strLugar) + u' ' + strFecha), objDocumento);
    });
    paso([&] {
        goGestorObjetos->booObtenerMAC_IMP(objDocumento, p_Documento.strObjeto, colValores, false, QStringLiteral("C"));
    });
    std::shared_ptr<gesiimg::ClsProcesadorImpresion> objFichero;
    paso([&] {
        objFichero = goProcesadorImpresion->objProcesadorImpresion_ModoFichero(QString(), QString(), true);
        if (!objFichero) {
            Avisar(strMensaje(kSinFicheroImpresion, p_strIdioma));
            booError = true;
        }
    });
    // Zero or negative copies end the run with False before any page is written.
    if (booError || intCopias <= 0)
        return false;

    paso([&] { EscribirPaginas(*objFichero, colValores, strTitulo); });
    paso([&] { objFichero->FinalizarDocumento(); });
    paso([&] {
        // A page that could not be written leaves a print file that is not
        // the document: none of it is printed.
        if (objFichero->booDocumentoFallido() || objFichero->strFicheroDOC().isEmpty()) {
            Avisar(strMensaje(kFicheroIncompleto, p_strIdioma) + QStringLiteral("\r\n") +
                   objFichero->strFalloDocumento());
            booError = true;
        }
    });
    // Counts finished copies for the failure message: when the second of three fails, the message
    // receives 1 and 3.
    qint16 intImpresas = 0;
    for (qint16 i = 1; i <= intCopias && !booError; ++i)
        paso([&] {
            if (!objFichero->booImprimir_DocFichero(objFichero->strFicheroDOC(), strImpresora, true)) {
                Avisar(strMensaje(kCopiaNoImpresa, p_strIdioma)
                           .arg(QString::number(intImpresas), QString::number(intCopias)));
                booError = true;
                return;
            }
            ++intImpresas;
        });
    return !booError;
}

DocumentoImprimible documentoImprimible(clsDocumento &p_Documento)
{
    DocumentoImprimible documento;
    documento.strObjeto = p_Documento.definicion().strObjeto;
    // Nothing inserts an underscore, so the prefix must bring it: "RECT_" gives "RECT_FIRMA_FEC".
    documento.strPropiedadFirma = p_Documento.definicion().strPrefijo + QStringLiteral("FIRMA_FEC");
    // The three callbacks hold a reference to the document, so the returned structure must not
    // outlive it.
    documento.booBAS_MEM = [&p_Documento](gesodao::colObjetosMEM &p_col) { return p_Documento.booBAS_MEM(p_col); };
    documento.ObtenerValoresCalculados = [&p_Documento](gesodao::colObjetosMEM &p_col, const QString &p_strIdioma) {
        p_Documento.ObtenerValoresCalculados(p_col, p_strIdioma);
    };
    documento.booValidar = [&p_Documento](gesodao::ObjetoMEM &p_obj, const QString &p_strIdioma, QString &p_strCampo,
                                          const QString &p_strVentana) {
        return p_Documento.booValidar(p_obj, p_strIdioma, p_strCampo, p_strVentana);
    };
    return documento;
}

bool ImprimirDocumento(QWidget *p_frmHub, clsDocumento &p_Documento, const QString &p_strIdioma,
                       QAbstractButton *p_cmdImprimir)
{
    // The temporary structure lives until the call returns, which keeps its callbacks usable for
    // the whole run.
    return ImprimirDocumento(p_frmHub, documentoImprimible(p_Documento), p_strIdioma, p_cmdImprimir);
}

} // namespace daqv06
