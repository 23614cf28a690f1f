/*
 * Loads the definitions of printed forms (documents and their pages) from database tables and
 * prints those pages either to a file document or to a printer. booIniciar does the full load; the
 * copies made from a loaded processor share its page lists and message manager, and each copy then
 * opens its own output. m_lngModo steers everything after that: 0 until an output is opened, 1 for
 * a file, 2 for a printer. A print call looks its page up by code and hands the processor itself
 * to the page, which does the drawing; FinalizarDocumento closes the output, and a preview needs
 * the file that results. Most entry points catch errors at their own edge, so a caller sees false,
 * null or an empty value instead of an exception.
 */
#include "printing/gesiimg/clsprocesadorimpresion.h"

#include <algorithm>

#include "common/qlm_bas.h"
#include "common/qlm_fic.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "platform/store/sqltext.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/b_printer.h"
#include "printing/gesiimg/carpetastemporales.h"
#include "printing/gesiimg/clscampoimpresion.h"
#include "printing/gesiimg/clsdocumentoimpresion.h"
#include "printing/gesiimg/clslistaimpresion.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/f_imagenes.h"
#include "printing/gesiimg/f_procesador_doc.h"
#include "printing/gesiimg/ficheroimpresion.h"
#include "printing/gesiimg/preview.h"

namespace gesiimg {

namespace {

// Shows two boxes in a row: the standard error text for a missing item under the caller's title,
// then the page code under an empty title. The callers return right after it, so an unknown page
// prints nothing and raises nothing.
void noEncontrada(const QString &p_strTitulo, const QString &p_strPagina)
{
    qv::MsgBox(qv::VbError::itemNotFound(p_strPagina).description(), qv::vbInformation, p_strTitulo);
    qv::MsgBox(QStringLiteral("No se encuentra la página cuyo código es '") + p_strPagina + u'\'', qv::vbInformation,
               QString());
}

// The name of the printed document on the printer for the length of a call
// (the application's title, which names the printer's jobs). Only printer
// mode prints: the other modes leave the printer alone.
class TituloTrabajo
{
public:
    // Reads the old name before setting the new one, both in one trap. If either call raises,
    // m_booCambiado stays false and the destructor leaves the printer alone, so a name that was
    // not read is not written back.
    TituloTrabajo(const ClsProcesadorImpresion &p_objPi, const QString &p_strTitulo)
    {
        if (p_objPi.lngModo() != 2)
            return;
        m_booCambiado = qv::trapSilently([&] {
            m_strAnterior = qv::printer::processPrinter().jobName();
            qv::printer::processPrinter().setJobName(p_strTitulo);
        });
    }
    // Runs on every way out of the scope, an exception included. The restore has a trap of its own
    // because an exception leaving a destructor would end the process.
    ~TituloTrabajo()
    {
        if (m_booCambiado)
            qv::trapSilently([&] { qv::printer::processPrinter().setJobName(m_strAnterior); });
    }
    // A copy would restore the printer's name a second time, when its own scope ends, so copying
    // is ruled out.
    TituloTrabajo(const TituloTrabajo &) = delete;
    TituloTrabajo &operator=(const TituloTrabajo &) = delete;

private:
    // Has meaning only while m_booCambiado is true.
    QString m_strAnterior;
    bool m_booCambiado = false;
};

} // namespace

// A processor without its images form still works: a failure here leaves m_frmImagenes null, and
// the methods that use the form test for that first.
ClsProcesadorImpresion::ClsProcesadorImpresion()
{
    qv::trapSilently([&] { m_frmImagenes = std::make_unique<F_IMAGENES>(); });
}

// Closes the form before the member is destroyed. The trap keeps an error in Cerrar from leaving
// the destructor.
ClsProcesadorImpresion::~ClsProcesadorImpresion()
{
    if (m_frmImagenes)
        qv::trapSilently([&] { m_frmImagenes->Cerrar(); });
}

// Gives a default-constructed picture when there is no images form or when the form raises, so a
// caller gets a value in either case and no box is shown.
qv::printer::Picture ClsProcesadorImpresion::picEjemplarNoValido() const
{
    qv::printer::Picture imagen;
    if (m_frmImagenes)
        qv::trapSilently([&] { imagen = m_frmImagenes->picEjemplarNoValido(); });
    return imagen;
}

qv::printer::Picture ClsProcesadorImpresion::picEjemplarNoValidoDesarrollo() const
{
    qv::printer::Picture imagen;
    if (m_frmImagenes)
        qv::trapSilently([&] { imagen = m_frmImagenes->picEjemplarNoValidoDesarrollo(); });
    return imagen;
}

// Pads major and minor to two digits each: 3 and 7 give "V0307", 12 and 5 give "V1205". Two is a
// minimum width, so a number of three digits is written whole and lengthens the text. The revision
// is left out.
QString ClsProcesadorImpresion::strVersionAplicacion() const
{
    return u'V' + QStringLiteral("%1").arg(m_lngAppMajor, 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(m_lngAppMinor, 2, 10, QLatin1Char('0'));
}

// Keeps the first failure and ignores later ones, since the first is the one nearest the cause. An
// empty text is stored as "Error", because an empty m_strFalloDocumento means that nothing has
// failed yet.
void ClsProcesadorImpresion::AnotarFalloDocumento(const QString &p_strFallo)
{
    if (m_strFalloDocumento.isEmpty())
        m_strFalloDocumento = p_strFallo.isEmpty() ? QStringLiteral("Error") : p_strFallo;
}

// Passes null as the processor to share from, which forces the full load from the tables. An error
// that escapes the load leaves the result false.
bool ClsProcesadorImpresion::booIniciar(
    const qv::store::DatabaseRef &p_Dtb, const QString &p_strIdioma, const QString &p_strDocumento,
    const QString &p_strCarpetaWMF, const QString &p_strCodigoAplicacion, qint32 p_lngAppMajor, qint32 p_lngAppMinor,
    qint32 p_lngAppRevision, const QString &p_strTablaImpresosDocumentos, const QString &p_strTablaImpresosPaginas,
    const QString &p_strTablaImpresosCampos, const QString &p_strTablaImpresosListas, const QString &p_strTablaMensajes)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("booIniciar"), [&] {
        strGrupo.clear();
        strIDContenido.clear();
        booResultado =
            booIniciarObjeto(p_Dtb, p_strIdioma, p_strDocumento, p_strCarpetaWMF, p_strCodigoAplicacion, p_lngAppMajor,
                             p_lngAppMinor, p_lngAppRevision, p_strTablaImpresosDocumentos, p_strTablaImpresosPaginas,
                             p_strTablaImpresosCampos, p_strTablaImpresosListas, p_strTablaMensajes, nullptr);
    });
    return booResultado;
}

// Sets the object up in steps that stop at the first failure. With p_Compartido it takes over that
// processor's pages and messages and runs no query for them; with null it loads both. A failed
// call undoes nothing: what the earlier steps replaced stays replaced, so after false the object
// should be initialized again before use.
bool ClsProcesadorImpresion::booIniciarObjeto(const qv::store::DatabaseRef &p_Dtb, const QString &p_strIdioma,
                                              const QString &p_strDocumento, const QString &p_strCarpetaWMF,
                                              const QString &p_strCodigoAplicacion, qint32 p_lngAppMajor,
                                              qint32 p_lngAppMinor, qint32 p_lngAppRevision,
                                              const QString &p_strTablaDocumentos, const QString &p_strTablaPaginas,
                                              const QString &p_strTablaCampos, const QString &p_strTablaListas,
                                              const QString &p_strTablaMensajes,
                                              const ClsProcesadorImpresion *p_Compartido)
{
    const QString kTitulo = QStringLiteral("booIniciarObjeto");
    bool booFallo = false;
    // Runs a step only while none has failed. A step fails in two ways: by raising, which the trap
    // reports under kTitulo, or by setting booFallo itself after showing its own box. The captured
    // flag stops the steps that follow in both cases.
    const auto paso = [&](auto &&accion) {
        if (!booFallo && !qv::trap(kTitulo, accion))
            booFallo = true;
    };
    // The message manager has to be dropped here: the step that loads it returns at once when one
    // is present, so a second initialization would otherwise keep the messages of the earlier
    // language and table.
    paso([&] {
        m_lngModo = 0;
        strGrupo.clear();
        strIDContenido.clear();
        m_objGesMensajes.reset();
    });
    paso([&] {
        // A copy holds the same list and page objects as its source, not duplicates, so a change
        // to a page shows in both. m_colDocumentos is dropped because it serves only to drive the
        // load of the pages, which a copy does not do.
        if (!p_Compartido) {
            if (!booCargarDefinicionImpresos(p_Dtb, p_strIdioma, p_strDocumento, p_strTablaDocumentos,
                                             p_strTablaPaginas, p_strTablaCampos, p_strTablaListas)) {
                // The database reference may be null here, so its path is asked for only when
                // there is one.
                qv::MsgBox(QStringLiteral("Error en la carga de la definición de los impresos de '") +
                               (p_Dtb ? p_Dtb->path() : QString()) + QStringLiteral("'."),
                           qv::vbInformation);
                booFallo = true;
            }
        } else {
            m_colDocumentos.reset();
            m_colPaginas = p_Compartido->m_colPaginas;
            m_colPaginasNormales = p_Compartido->m_colPaginasNormales;
            m_colPaginasAnexo = p_Compartido->m_colPaginasAnexo;
            m_objGesMensajes = p_Compartido->m_objGesMensajes;
        }
    });
    // A copy already has its source's manager from the step before and leaves here. The new
    // manager is stored only after it has loaded, so a failed load leaves the member null and not
    // half filled.
    paso([&] {
        if (m_objGesMensajes)
            return;
        auto mensajes = std::make_shared<gesmsg::clsGesMSG>();
        mensajes->strTabla = p_strTablaMensajes;
        mensajes->strIdioma = p_strIdioma;
        if (!mensajes->booCargar(p_Dtb)) {
            qv::MsgBox(QStringLiteral("No se pudo cargar el gestor de mensajes"), qv::vbInformation);
            booFallo = true;
            return;
        }
        m_objGesMensajes = std::move(mensajes);
    });
    paso([&] {
        // The folder is checked before it is stored, so a missing one leaves the former folder in
        // place. The lack of an images form is passed over, but an exception that leaves Cargar
        // fails the whole initialization.
        if (!QLM_FIC::booExisteCarpeta(p_strCarpetaWMF)) {
            qv::MsgBox(QStringLiteral("No se encuentra la carpeta '") + p_strCarpetaWMF + QStringLiteral("'."),
                       qv::vbInformation);
            booFallo = true;
            return;
        }
        m_strCarpetaWMF = p_strCarpetaWMF;
        if (m_frmImagenes)
            m_frmImagenes->Cargar(m_strCarpetaWMF);
    });
    // Keeps the arguments for objCopiaProcesadorImpresion, which passes them on to the copy. They
    // are stored last, so an initialization that failed earlier leaves the former ones. The
    // document code is kept as given, since the load trims it and puts it in upper case itself.
    paso([&] {
        m_strCodigoAplicacion = qv::trimmedUpper(p_strCodigoAplicacion);
        m_lngAppMajor = p_lngAppMajor;
        m_lngAppMinor = p_lngAppMinor;
        m_lngAppRevision = p_lngAppRevision;
        m_dtbImpresos = p_Dtb;
        m_strTablaDocumentos = p_strTablaDocumentos;
        m_strTablaPaginas = p_strTablaPaginas;
        m_strTablaCampos = p_strTablaCampos;
        m_strTablaListas = p_strTablaListas;
        m_strTablaMensajes = p_strTablaMensajes;
        m_strIdioma = p_strIdioma;
        m_strDocumento = p_strDocumento;
    });
    return !booFallo;
}

// Reads the documents first and then, for each of them, its pages in ORDEN order. Any failure
// gives false, and the lists then hold whatever was read up to that point.
bool ClsProcesadorImpresion::booCargarDefinicionImpresos(const qv::store::DatabaseRef &p_Dtb,
                                                         const QString &p_strIdioma, const QString &p_strDocumento,
                                                         const QString &p_strTablaDocumentos,
                                                         const QString &p_strTablaPaginas,
                                                         const QString &p_strTablaCampos,
                                                         const QString &p_strTablaListas)
{
    const QString kTitulo = QStringLiteral("booCargarDefinicionImpresos");
    bool booFallo = false;
    // New lists are made instead of emptying the old ones. Copies hold the old lists by shared
    // pointer and go on printing from them, undisturbed by a reload.
    m_colDocumentos = std::make_shared<ListaDocumentos>();
    m_colPaginas = std::make_shared<ListaPaginas>();
    m_colPaginasNormales = std::make_shared<ListaPaginas>();
    m_colPaginasAnexo = std::make_shared<ListaPaginas>();
    const QString strIdioma = qv::trimmedUpper(p_strIdioma);
    // Picks the language's columns: " eus " becomes "EUS" and reads DES_EUS and FIC_EUS. Any other
    // text, an empty one included, reads the DES_CAS and FIC_CAS columns.
    const bool booEuskera = strIdioma == u"E" || strIdioma == u"EUS";
    const QString strDescripcion = booEuskera ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
    const QString strFichero = booEuskera ? QStringLiteral("FIC_EUS") : QStringLiteral("FIC_CAS");
    if (!qv::trap(kTitulo, [&] {
            const QString strDocumento = qv::trimmedUpper(p_strDocumento);
            // The alias DESCRIPCION lets the reader of a row use one column name in both
            // languages. A table name cannot be a bound parameter, so it goes through sql::name;
            // the document code is bound.
            QString strSQL = QStringLiteral("SELECT ID_DOCUMENTO,") + strDescripcion +
                             QStringLiteral(" AS DESCRIPCION,MARCAS FROM ") +
                             qv::store::sql::name(p_strTablaDocumentos);
            QList<qv::Variant> parametros;
            // An empty document code adds no condition, so all the documents of the table are
            // loaded.
            if (!strDocumento.isEmpty()) {
                strSQL += QStringLiteral(" WHERE ID_DOCUMENTO=?");
                parametros << strDocumento;
            }
            auto documentos = QLM_BAS::colConsultaDAO(p_Dtb, strSQL, 0, QString(), parametros);
            if (!documentos) {
                booFallo = true;
                return;
            }
            for (const RegistroBAS &fila : *documentos) {
                auto documento = std::make_shared<clsDocumentoImpresion>();
                // A row that cannot be taken marks the load as failed but does not end the loop,
                // so each bad row shows its own box before the method gives false.
                if (documento->booAsignarPopiedades(fila)) {
                    // The code is copied out first: the next call moves the pointer away, and the
                    // order in which arguments are evaluated is not fixed, so reading it through
                    // the pointer there could find null.
                    const QString strCodigo = documento->strCodigo;
                    m_colDocumentos->add(std::move(documento), strCodigo);
                } else {
                    qv::MsgBox(QStringLiteral("Error al cargar los documentos."), qv::vbInformation);
                    booFallo = true;
                }
            }
        }))
        booFallo = true;
    // Without a complete set of documents no page is queried.
    if (booFallo)
        return false;
    // The text up to FROM is the same for every document, so it is built once. FICHERO, like
    // DESCRIPCION, is one name for the column of either language.
    const QString strPaginas = QStringLiteral("SELECT ID_DOCUMENTO,ID_PAGINA,MARCAS,NUM_HOJA,") + strDescripcion +
                               QStringLiteral(" AS DESCRIPCION,") + strFichero +
                               QStringLiteral(" AS FICHERO,ORIENTACION,ANEXO,ESPECIAL,VITAL,TAG FROM ");
    for (const std::shared_ptr<clsDocumentoImpresion> &documento : *m_colDocumentos) {
        if (booFallo)
            break;
        // The trap is inside the loop, and a lambda can only return from itself, so failures are
        // passed out through booFallo and the loop tests it before the next document.
        if (!qv::trap(kTitulo, [&] {
                auto filas = QLM_BAS::colConsultaDAO(p_Dtb,
                                                     strPaginas + qv::store::sql::name(p_strTablaPaginas) +
                                                         QStringLiteral(" WHERE ID_DOCUMENTO=? ORDER BY ORDEN"),
                                                     0, QString(), {documento->strCodigo});
                if (!filas) {
                    booFallo = true;
                    return;
                }
                for (const RegistroBAS &fila : *filas) {
                    // A row whose ID_PAGINA counts as null is passed over and is not a failure.
                    if (booPaginaNula(fila.item(QStringLiteral("ID_PAGINA"))))
                        continue;
                    auto pagina = std::make_shared<clsPaginaImpresion>();
                    // Unlike a bad document row, a page that cannot take its row ends the load at
                    // once: neither the rest of this document nor the following documents are
                    // read.
                    if (!pagina->booAsignarPropiedades(p_Dtb, *documento, fila, p_strTablaListas, p_strTablaCampos)) {
                        booFallo = true;
                        return;
                    }
                    const QString strCodigo = pagina->strCodigo;
                    // The same page object goes into two lists: the general one, which the lookups
                    // by code use, and either the annex or the normal one. Only the exact text "A"
                    // makes an annex; everything else is a normal page.
                    m_colPaginas->add(pagina, strCodigo);
                    if (pagina->strAnexo == u"A")
                        m_colPaginasAnexo->add(pagina, strCodigo);
                    else
                        m_colPaginasNormales->add(pagina, strCodigo);
                }
            }))
            booFallo = true;
    }
    return !booFallo;
}

// Sets the name; booIniciarDOC_ModoImpresora replaces it with the printer it is given.
void ClsProcesadorImpresion::strImpresora(const QString &p_strImpresora)
{
    m_strImpresora = qv::vb::Trim(p_strImpresora);
}

// Accepts 1 and 2 only. Another value is reported and the former orientation stays, so
// m_lngOrientacion does not take a bad value from here. It is used when printer mode starts and
// when EstablecerOrientacion gets -1.
void ClsProcesadorImpresion::lngOrientacion(qint32 p_lngOrientacion)
{
    if (p_lngOrientacion == 1 || p_lngOrientacion == 2) {
        m_lngOrientacion = p_lngOrientacion;
        return;
    }
    qv::MsgBox(QStringLiteral("Código de orientación de página incorrecto: ") + QString::number(p_lngOrientacion),
               qv::vbInformation);
}

void ClsProcesadorImpresion::TipoLetra(const QString &p_strTipoLetra)
{
    m_strTipoLetra = qv::vb::Trim(p_strTipoLetra);
}

// The default is applied on reading, so the member stays empty and still tells that no font was
// chosen.
QString ClsProcesadorImpresion::strTipoLetra() const
{
    return m_strTipoLetra.isEmpty() ? QStringLiteral("COURIER") : m_strTipoLetra;
}

// An empty text sets 0. If the conversion raises, the assignment does not happen and the former
// size stays, without a box.
void ClsProcesadorImpresion::TamanoLetra(const QString &p_strTamano)
{
    qv::trapSilently([&] { m_dblTamanoLetra = p_strTamano.isEmpty() ? 0 : qv::vb::CDbl(p_strTamano); });
}

// As with the font size, an empty text gives 0 and a conversion that raises keeps the former
// number of copies.
void ClsProcesadorImpresion::Copias(const QString &p_strCopias)
{
    qv::trapSilently([&] { m_lngCopias = p_strCopias.isEmpty() ? 0 : qv::vb::CLng(p_strCopias); });
}

qint32 ClsProcesadorImpresion::lngNumPaginas() const
{
    return m_colPaginas ? qint32(m_colPaginas->count()) : 0;
}

// Gives 0 for an unknown page, for a page without a field list and on any error, with no box. The
// code is looked up as given, without the trimming and upper case that objPagina applies.
qint32 ClsProcesadorImpresion::lngNumCampos(const QString &p_strCodigo)
{
    qint32 lngCampos = 0;
    qv::trapSilently([&] {
        const std::shared_ptr<clsPaginaImpresion> *pagina = m_colPaginas ? m_colPaginas->find(p_strCodigo) : nullptr;
        if (pagina && *pagina)
            if (const ListaCampos *campos = (*pagina)->colCampos(*this))
                lngCampos = qint32(campos->count());
    });
    return lngCampos;
}

// Positions start at 1. The limits are tested before the item is asked for, so 0, a negative
// number or one past the last page gives a null text and no error.
QString ClsProcesadorImpresion::strCodigoPagina(qint16 p_intPagina) const
{
    if (!m_colPaginas || p_intPagina < 1 || p_intPagina > m_colPaginas->count())
        return QString();
    return m_colPaginas->item(p_intPagina)->strCodigo;
}

// Trims the code and puts it in upper case before the lookup, while the box shows it as the caller
// wrote it. The lookup gives a pointer to the stored shared pointer, so both levels are tested.
// The result is a shared pointer, which keeps the page alive even if the lists are replaced
// meanwhile.
std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::objPagina(const QString &p_strCodigo) const
{
    const std::shared_ptr<clsPaginaImpresion> *pagina =
        m_colPaginas ? m_colPaginas->find(qv::trimmedUpper(p_strCodigo)) : nullptr;
    if (pagina && *pagina)
        return *pagina;
    qv::MsgBox(QStringLiteral("No se pudo recuperar la página '") + p_strCodigo + QStringLiteral("'."));
    return nullptr;
}

// The pointer comes from the page and the caller does not own it. The local shared pointer is gone
// on return, so from then on only the page lists keep the page alive; do not hold the result
// across a new initialization. An unknown page is reported by objPagina, a page without fields
// here.
const ListaCampos *ClsProcesadorImpresion::colCamposPagina(const QString &p_strCodigo)
{
    const ListaCampos *campos = nullptr;
    qv::trap(QStringLiteral("colCamposPagina"), [&] {
        const std::shared_ptr<clsPaginaImpresion> pagina = objPagina(p_strCodigo);
        if (!pagina)
            return;
        campos = pagina->colCampos(*this);
        if (!campos)
            qv::MsgBox(QStringLiteral("No se pudo recuperar la lista de campos de la página '") + p_strCodigo +
                           QStringLiteral("'."),
                       qv::vbInformation);
    });
    return campos;
}

// Does nothing outside file mode. The form is released even when its Cerrar raises, because the
// reset stands after the trap. The mode stays 1, but with no form left FinalizarDocumento does
// nothing and strFicheroDOC gives a null text.
void ClsProcesadorImpresion::Cerrar_DOC()
{
    if (m_lngModo != 1 || !m_frmProcesadorDOC)
        return;
    qv::trapSilently([&] { m_frmProcesadorDOC->Cerrar(); });
    m_frmProcesadorDOC.reset();
}

// Makes a processor ready to open an output of its own without reading the tables again. Mode,
// open document, printer, orientation, font, size and copies are not carried over, so they have to
// be set on the copy. Null when the initialization fails.
std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objCopiaProcesadorImpresion()
{
    std::shared_ptr<ClsProcesadorImpresion> copia;
    qv::trap(QStringLiteral("objCopiaProcesadorImpresion"), [&] {
        auto nuevo = std::make_shared<ClsProcesadorImpresion>();
        if (!nuevo->booIniciarObjeto(m_dtbImpresos, m_strIdioma, m_strDocumento, m_strCarpetaWMF, m_strCodigoAplicacion,
                                     m_lngAppMajor, m_lngAppMinor, m_lngAppRevision, m_strTablaDocumentos,
                                     m_strTablaPaginas, m_strTablaCampos, m_strTablaListas, m_strTablaMensajes, this))
            return;
        // The list itself is shared, so a folder that the copy adds can be destroyed through the
        // source. When the source has no list yet, there is nothing to share and the copy makes
        // its own when it opens a file.
        nuevo->colCarpetasTemporales = colCarpetasTemporales;
        copia = std::move(nuevo);
    });
    return copia;
}

// Gives a processor only when both the copy and its file document succeeded; otherwise null, and
// the half-made copy is released here. The source keeps its own mode and document.
std::shared_ptr<ClsProcesadorImpresion>
ClsProcesadorImpresion::objProcesadorImpresion_ModoFichero(const QString &p_strTipoEjemplar,
                                                           const QString &p_strReferenciaDocumento, bool p_booSoloDatos)
{
    std::shared_ptr<ClsProcesadorImpresion> copia;
    qv::trap(QStringLiteral("objProcesadorImpresion_ModoFichero"), [&] {
        std::shared_ptr<ClsProcesadorImpresion> nuevo = objCopiaProcesadorImpresion();
        if (nuevo && nuevo->booIniciarDOC_ModoFichero(p_strTipoEjemplar, p_strReferenciaDocumento, p_booSoloDatos))
            copia = std::move(nuevo);
    });
    return copia;
}

// Gets a working folder, notes it in the list and opens the document in it. The mode changes last,
// so a true result means that document and mode agree.
bool ClsProcesadorImpresion::booIniciarDOC_ModoFichero(const QString &p_strTipoEjemplar,
                                                       const QString &p_strReferenciaDocumento, bool p_booSoloDatos)
{
    bool booIniciado = false;
    qv::trap(QStringLiteral("booIniciarDOC_ModoFichero"), [&] {
        strGrupo.clear();
        strIDContenido.clear();
        // The list has to exist before the next call, which receives it to choose the folder.
        if (!colCarpetasTemporales)
            colCarpetasTemporales = std::make_shared<ListaNombres>();
        const QString strCarpeta = carpetas::strCarpetaTrabajo(colCarpetasTemporales.get());
        if (strCarpeta.isEmpty())
            return;
        // A folder given back is listed already.
        if (!std::ranges::any_of(*colCarpetasTemporales, [&](const QString &c) { return c == strCarpeta; }))
            colCarpetasTemporales->add(strCarpeta);
        // The earlier document is released before the new one is opened. If the new one then
        // fails, the processor is left with no document and its mode is unchanged.
        m_frmProcesadorDOC.reset();
        auto doc = std::make_unique<F_PROCESADOR_DOC>();
        // The document is started while a local pointer owns it, so one that fails is destroyed on
        // return and does not reach the member. The last number is 1 for data only and 2
        // otherwise.
        if (!doc->booIniciarDOC(strCarpeta, p_strTipoEjemplar, p_strReferenciaDocumento, p_booSoloDatos ? 1 : 2, *this))
            return;
        m_frmProcesadorDOC = std::move(doc);
        m_lngModo = 1;
        booIniciado = true;
    });
    return booIniciado;
}

// The printer counterpart of objProcesadorImpresion_ModoFichero. The copy starts with its own
// default orientation, not with the one set on this processor.
std::shared_ptr<ClsProcesadorImpresion>
ClsProcesadorImpresion::objProcesadorImpresion_ModoImpresion(const QString &p_strImpresora)
{
    std::shared_ptr<ClsProcesadorImpresion> copia;
    qv::trap(QStringLiteral("objProcesadorImpresion_ModoImpresion"), [&] {
        std::shared_ptr<ClsProcesadorImpresion> nuevo = objCopiaProcesadorImpresion();
        if (nuevo && nuevo->booIniciarDOC_ModoImpresora(p_strImpresora))
            copia = std::move(nuevo);
    });
    return copia;
}

// The printer has to be selected before it is initialized with the orientation. The mode becomes 2
// only after both succeed, so a failed start does not make later calls touch the printer; the
// printer's name has been replaced by then all the same.
bool ClsProcesadorImpresion::booIniciarDOC_ModoImpresora(const QString &p_strImpresora)
{
    bool booIniciado = false;
    qv::trap(QStringLiteral("booIniciarDOC_ModoImpresora"), [&] {
        strGrupo.clear();
        strIDContenido.clear();
        m_strImpresora = qv::vb::Trim(p_strImpresora);
        if (!b_printer::booSeleccionarImpresora(m_strImpresora))
            return;
        if (!b_printer::booInicializarImpresora(p_strImpresora, m_lngOrientacion))
            return;
        m_lngModo = 2;
        booIniciado = true;
    });
    return booIniciado;
}

// Empties the list as it goes. The list may be shared with copies, and they see it empty too, so
// call this only once none of them needs its files.
void ClsProcesadorImpresion::DestruirCarpetasTemporales()
{
    qv::trapSilently([&] {
        if (!colCarpetasTemporales)
            return;
        // Only a folder this process made is emptied; any other listed
        // path is dropped from the list untouched.
        while (!colCarpetasTemporales->isEmpty()) {
            // Removing the first entry moves the next one to position 1, so the same position is
            // used on each turn. The result is not looked at: an entry leaves the list whether or
            // not its folder could be destroyed, which is also what makes the loop end.
            carpetas::booDestruirCarpetaTemporal(colCarpetasTemporales->item(1));
            colCarpetasTemporales->remove(1);
        }
    });
}

// Hands each listed folder back without taking it off the list here. That is why
// booIniciarDOC_ModoFichero looks for a folder in the list before adding it.
void ClsProcesadorImpresion::LiberarCarpetasTemporales()
{
    qv::trapSilently([&] {
        if (colCarpetasTemporales)
            for (const QString &strCarpeta : *colCarpetasTemporales)
                carpetas::LiberarCarpetaTemporal(strCarpeta, colCarpetasTemporales.get());
    });
}

// The value -1 stands for the processor's own orientation: with m_lngOrientacion at 2, -1 sets 2
// and 1 sets 1. The value is not checked here as the setter does, and outside printer mode nothing
// happens.
void ClsProcesadorImpresion::EstablecerOrientacion(const qint32 &p_lngOrientacion)
{
    qv::trap(QStringLiteral("Establecer Orientación"), [&] {
        if (m_lngModo == 2)
            b_printer::EstablecerOrientacion(p_lngOrientacion == -1 ? m_lngOrientacion : p_lngOrientacion);
    });
}

// Prints one test page and ends the document, so it is a whole job in itself and not to be mixed
// with other pages. No trap surrounds the page's call: an error in it reaches the caller, and the
// document is then not ended here.
void ClsProcesadorImpresion::ImprimirDePrueba(const QString &p_strPagina)
{
    const std::shared_ptr<clsPaginaImpresion> *pagina = m_colPaginas ? m_colPaginas->find(p_strPagina) : nullptr;
    if (!pagina || !*pagina) {
        noEncontrada(QStringLiteral("Impresion de prueba"), p_strPagina);
        return;
    }
    (*pagina)->ImprimirPaginaPrueba(*this);
    FinalizarDocumento();
}

// Asks for a new page after the annex, which MAC_ImprimirPagina leaves to others. If the annex
// raises, the new page is not asked for.
void ClsProcesadorImpresion::COL_ImprimirAnexo(qv::Collection &p_Datos, const QString &p_strPagina)
{
    const std::shared_ptr<clsPaginaImpresion> *pagina = m_colPaginas ? m_colPaginas->find(p_strPagina) : nullptr;
    if (!pagina || !*pagina) {
        noEncontrada(QStringLiteral("Imprimir Documento"), p_strPagina);
        return;
    }
    qv::trap(QStringLiteral("Imprimir Documento"), [&] {
        (*pagina)->ImprimirAnexo(*this, p_Datos);
        b_impresion::NuevaPaginaSegunModo(*this);
    });
}

// Reports an unknown page and traps errors in the printing, so a caller gets no sign of success;
// booImprimirPagina is the one that returns a result.
void ClsProcesadorImpresion::MAC_ImprimirPagina(const qv::Collection &p_Datos, const QString &p_strPagina,
                                                const bool &p_booImprimirSiempre,
                                                const qv::Collection &p_colDatosImpresionListas)
{
    const std::shared_ptr<clsPaginaImpresion> *pagina = m_colPaginas ? m_colPaginas->find(p_strPagina) : nullptr;
    if (!pagina || !*pagina) {
        noEncontrada(QStringLiteral("Imprimir Documento"), p_strPagina);
        return;
    }
    qv::trap(QStringLiteral("Imprimir Documento"),
             [&] { (*pagina)->ImprimirPag(*this, p_Datos, p_booImprimirSiempre, p_colDatosImpresionListas); });
}

void ClsProcesadorImpresion::ImprimirPagina(const qv::Collection &p_Datos, const QString &p_strPagina,
                                            const QString &p_strTitulo, const bool &p_booImprimirSiempre,
                                            const qv::Collection &p_colDatosImpresionListas)
{
    // Must be a named variable: a temporary would be destroyed at the end of its statement and
    // give the old name back before anything was printed.
    TituloTrabajo titulo(*this, p_strTitulo);
    // The inner call reports the printing errors itself. This outer trap catches what may escape
    // from the rest of it, such as the page lookup.
    qv::trapSilently(
        [&] { MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre, p_colDatosImpresionListas); });
}

// True means that the page was found and that ImprimirPag raised nothing; it does not tell whether
// the page put anything on paper.
bool ClsProcesadorImpresion::booImprimirPagina(const QString &p_strCodigoPagina, const qv::Collection &p_colDatosMAC,
                                               const qv::Collection &p_colDatosImpresionListas,
                                               bool p_booImprimirSiempre)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("booImprimirPagina"), [&] {
        const std::shared_ptr<clsPaginaImpresion> pagina = objPagina(p_strCodigoPagina);
        if (!pagina)
            return;
        pagina->ImprimirPag(*this, p_colDatosMAC, p_booImprimirSiempre, p_colDatosImpresionListas);
        booResultado = true;
    });
    return booResultado;
}

// Splits the rows of each list into groups that fit, then prints in one of two ways. Lists with an
// annex page print the main page once with group 1 and each further group on the annex. Lists
// without one repeat the main page until the longest list is finished. A page may not mix both
// kinds. Nothing is printed until every list has been checked and split.
bool ClsProcesadorImpresion::booImprimirPagina_y_Anexos(const QString &p_strCodigoPagina,
                                                        const qv::Collection &p_colDatosMAC,
                                                        const qv::Collection &p_colDatosImpresionListas,
                                                        bool p_booImprimirSiempre)
{
    const QString kTitulo = QStringLiteral("booImprimirPagina_ConAnexos");
    const std::shared_ptr<clsPaginaImpresion> pagina = objPagina(qv::trimmedUpper(p_strCodigoPagina));
    if (!pagina)
        return false;
    bool booFallo = false;
    struct GruposLista
    {
        std::shared_ptr<clsListaImpresion> lista;
        const qv::Collection *datos = nullptr; // the list's item of the caller's data
        // Holds one group at least once the rows are split: grupos[0] goes on the page, the later
        // ones on its repeats or on annexes.
        QList<qv::CollectionRef> grupos;
    };
    QList<GruposLista> listas;
    // Neither flag goes back to false, so the test inside the loop catches a mixture at the first
    // list that differs from those before it.
    bool booConAnexos = false, booEnLaPagina = false;
    qsizetype lngMaxGrupos = 0;
    for (const std::shared_ptr<clsListaImpresion> &lista : pagina->colListasImpresion()) {
        // The rows that fit on the page: the list's lines plus as many again for each sublist.
        // With 20 lines and 2 sublists that is 20 + 20 * 2 = 60. The factors are widened first, so
        // the product is not cut to 32 bits.
        const qint64 lngPrimera = qint64(lista->lngLineas) + qint64(lista->lngLineas) * lista->lngSublista_Numero;
        // Without an annex the later groups hold as many rows as the first. With one they follow
        // the annex's own number: 150 rows with 60 on the page and 40 on the annex give groups of
        // 60, 40, 40 and 10; without the annex, 60, 60 and 30.
        qint64 lngSiguientes = lngPrimera;
        if (!lista->strID_PaginaAnexo.isEmpty()) {
            lngSiguientes = lista->lngAdi_NumLineas;
            booConAnexos = true;
        } else {
            booEnLaPagina = true;
        }
        if (booConAnexos && booEnLaPagina) {
            qv::MsgBox(QStringLiteral("Los anexos de las listas de la página deben ser, TODOS IGUALES ó TODOS "
                                      "DIFERENTES a la primera página."),
                       qv::vbInformation);
            booFallo = true;
            break;
        }
        GruposLista grupos{lista, objetoEn(p_colDatosImpresionListas, lista->strID_Lista), {}};
        // A list must have an item under its own code in the caller's data, and that item must
        // hold its rows as a collection under DATOS. Both are read in place, so the caller's data
        // has to stay alive during the call.
        const qv::Collection *filas = grupos.datos ? objetoEn(*grupos.datos, QStringLiteral("DATOS")) : nullptr;
        if (!filas) {
            // The box for a missing item is shown only when DATOS is really absent. If it is there
            // but is no collection, only the second box appears.
            if (!grupos.datos || !grupos.datos->contains(QStringLiteral("DATOS")))
                qv::MsgBox(qv::VbError::itemNotFound().description(), qv::vbInformation, kTitulo);
            qv::MsgBox(QStringLiteral("No se encontró la colección de datos de la lista '") + lista->strID_Lista +
                           QStringLiteral("' en la colección p_colDatosImpresionListas"),
                       qv::vbInformation);
            booFallo = true;
            break;
        }
        // Rows go into groups by reference: group 1 for the page itself.
        qv::CollectionRef actual = qv::newCollection();
        for (const qv::Variant &fila : *filas) {
            actual->add(fila);
            // Until one group is complete, the page's capacity applies; from then on, that of the
            // following groups.
            const qint64 lngCapacidad = grupos.grupos.isEmpty() ? lngPrimera : lngSiguientes;
            // A group is closed as soon as it is full. A capacity of 0 means no limit, and all the
            // rows stay in one group.
            if (lngCapacidad != 0 && actual->count() == lngCapacidad) {
                grupos.grupos << actual;
                // A new collection is needed here: the group just stored refers to the old one,
                // and emptying that would empty the group.
                actual = qv::newCollection();
            }
        }
        // Adds the rows left over. When the rows fill the last group exactly, as 120 rows do with
        // 60 to a group, no empty group follows. A list without rows still gets one empty group,
        // because the printing below reads grupos[0].
        if (!actual->isEmpty() || grupos.grupos.isEmpty())
            grupos.grupos << actual;
        lngMaxGrupos = qMax(lngMaxGrupos, grupos.grupos.size());
        listas << std::move(grupos);
    }
    if (booFallo)
        return false;
    qsizetype lngVeces = 1;
    // Every list needs a group for each repeat, so the shorter ones are filled up with empty
    // groups. With lists of 3 and 1 groups the page is printed three times, and the second list
    // has no rows on the last two. A page with annexes, or with no list at all, is printed once.
    if (booEnLaPagina) {
        for (GruposLista &grupos : listas)
            while (grupos.grupos.size() < lngMaxGrupos)
                grupos.grupos << qv::newCollection();
        lngVeces = lngMaxGrupos;
    }
    for (qsizetype i = 0; i < lngVeces; ++i) {
        // Rebuilds the shape of the caller's data, a collection by list code with TOTALES and
        // DATOS in each item, but with only this turn's rows in it.
        qv::Collection datosListas;
        for (const GruposLista &grupos : listas) {
            // TOTALES is required as a collection even when there is nothing to total; its absence
            // is reported and makes the whole call give false.
            const qv::Collection *totales = objetoEn(*grupos.datos, QStringLiteral("TOTALES"));
            if (!totales) {
                qv::MsgBox(qv::VbError::itemNotFound(QStringLiteral("TOTALES")).description(), qv::vbInformation,
                           kTitulo);
                booFallo = true;
            }
            if (!booFallo) {
                qv::CollectionRef par = qv::newCollection();
                // The caller's own totals go with every repeat of the page, not just with the
                // last.
                par->add(grupos.datos->item(QStringLiteral("TOTALES")), QStringLiteral("TOTALES"));
                par->add(qv::Variant(grupos.grupos[i]), QStringLiteral("DATOS"));
                datosListas.add(qv::Variant(par), grupos.lista->strID_Lista);
            }
        }
        if (!booImprimirPagina(p_strCodigoPagina, p_colDatosMAC, datosListas, p_booImprimirSiempre))
            booFallo = true;
    }
    // The annexes are left out when the main page failed, so they do not come out without the page
    // they continue.
    if (booFallo || !booConAnexos)
        return !booFallo;
    for (const GruposLista &grupos : listas) {
        const std::shared_ptr<clsPaginaImpresion> anexo = objPagina(qv::trimmedUpper(grupos.lista->strID_PaginaAnexo));
        // A missing annex page, already reported by objPagina, costs only this list its annexes;
        // the other lists go on.
        if (!anexo) {
            booFallo = true;
            continue;
        }
        // Starts at the second group, because the first was printed on the main page.
        for (qsizetype g = 1; g < grupos.grupos.size(); ++g) {
            if (grupos.grupos[g]->isEmpty())
                continue;
            qv::Collection datosListas;
            qv::CollectionRef par = qv::newCollection();
            par->add(qv::Variant(grupos.grupos[g]), QStringLiteral("DATOS"));
            // The annex gets an empty TOTALES so that the item keeps both keys; the real totals
            // went with the main page.
            par->add(qv::Variant(qv::newCollection()), QStringLiteral("TOTALES"));
            datosListas.add(qv::Variant(par), grupos.lista->strID_Lista);
            // Annexes pass true for printing always, whatever the caller asked for the main page.
            // A failure is noted and the remaining groups are still tried.
            if (!booImprimirPagina(anexo->strCodigo, p_colDatosMAC, datosListas, true))
                booFallo = true;
        }
    }
    return !booFallo;
}

// Prints a long list over as many pages as it needs, p_lngMax rows to each, with a new page asked
// for after every one, the last included. p_lngSalto is the caller's variable: each page receives
// it as the page before left it.
void ClsProcesadorImpresion::MAC_ImprimirListado(const qv::Collection &p_Datos, qv::Collection &p_DatosLista,
                                                 const QString &p_strPagina, qint32 p_lngMax,
                                                 const QString &p_strTitulo, qint32 &p_lngSalto)
{
    TituloTrabajo titulo(*this, p_strTitulo);
    const std::shared_ptr<clsPaginaImpresion> *pagina = m_colPaginas ? m_colPaginas->find(p_strPagina) : nullptr;
    if (!pagina || !*pagina) {
        noEncontrada(QStringLiteral("Imprimir Documento"), p_strPagina);
        return;
    }
    qv::trap(QStringLiteral("Imprimir Documento"), [&] {
        // Raised by hand inside the trap, because an integer division by zero is no C++ exception
        // and would not be caught. Negative numbers are refused in the same way, and nothing is
        // printed.
        if (p_lngMax <= 0)
            throw qv::VbError::divisionByZero();
        // Rounds up: 45 rows with 20 to a page give 2 + 1 = 3 pages, 40 rows give 2, and an empty
        // list gives none, so nothing is printed. The number is fixed before the first page, since
        // the pages receive the list in a form they may change.
        const qint64 lngPaginas = p_DatosLista.count() / p_lngMax + (p_DatosLista.count() % p_lngMax ? 1 : 0);
        // The limit is the largest 16-bit signed integer; a longer listing is refused before its
        // first page.
        if (lngPaginas > 32767)
            throw qv::VbError::overflow();
        for (qint64 i = 0; i < lngPaginas; ++i) {
            (*pagina)->ImprimirListado(*this, p_Datos, p_DatosLista, p_lngMax, p_lngSalto);
            b_impresion::NuevaPaginaSegunModo(*this);
        }
    });
}

// Ends the output that the mode names and does nothing when none is open. The form of a file
// document is kept, so strFicheroDOC and Preview can still find its file afterwards.
void ClsProcesadorImpresion::FinalizarDocumento()
{
    qv::trapSilently([&] {
        if (m_lngModo == 1 && m_frmProcesadorDOC)
            m_frmProcesadorDOC->FinDocumento();
        else if (m_lngModo == 2)
            b_printer::Impresora_FinDocumento();
    });
}

// The page list must have been loaded before, as it is not tested here. An error while reading the
// page is reported and gives a null text.
QString ClsProcesadorImpresion::strPaginaGrid(qint16 p_intPagina) const
{
    QString strResultado;
    qv::trap(QStringLiteral("Grid Página"),
             [&] { strResultado = m_colPaginas->item(p_intPagina)->strPropiedadesGrid(); });
    return strResultado;
}

// The pages come from this processor, while p_objPi is the one the page works with to get at its
// fields. The page list must be loaded here too.
QString ClsProcesadorImpresion::strCamposGrid(ClsProcesadorImpresion &p_objPi, const QString &p_strPagina,
                                              qint32 p_lngNumCampo)
{
    QString strResultado;
    qv::trap(QStringLiteral("Grid Campos"),
             [&] { strResultado = m_colPaginas->item(p_strPagina)->strPropiedadesCampos(p_objPi, p_lngNumCampo); });
    return strResultado;
}

// Null text when no file document is open, which covers printer mode, a processor whose output was
// not started and one closed by Cerrar_DOC.
QString ClsProcesadorImpresion::strFicheroDOC() const
{
    QString strFichero;
    qv::trapSilently([&] {
        if (m_frmProcesadorDOC)
            strFichero = m_frmProcesadorDOC->strFicheroDOC();
    });
    return strFichero;
}

// Shows the file document and tells through the last parameter whether printing was asked for. The
// unnamed parameter, where the callers pass the language, is not used.
void ClsProcesadorImpresion::Preview(bool p_booMarcar, const QString &p_strReferencia, const QString &,
                                     const QString &p_strImpresora, qint32 p_lngTipoPreview,
                                     bool &p_booImpresionSolicitada)
{
    // Cleared before anything else, so each early return and each error leaves the caller with
    // false.
    p_booImpresionSolicitada = false;
    qv::trap(QStringLiteral("Preview"), [&] {
        switch (m_lngModo) {
        case 1:
            // File mode alone is not enough: the file has to exist on disk, so the pages must have
            // been printed to it first.
            if (!QLM_FIC::booExisteFichero(strFicheroDOC())) {
                qv::MsgBox(QStringLiteral("Antes de previsualizar debe realizar la impresión a fichero."),
                           qv::vbInformation);
                return;
            }
            break;
        case 2:
            qv::MsgBox(QStringLiteral("La función de previsualización solo está disponible en modo FICHERO"),
                       qv::vbInformation);
            return;
        // With no output opened there is nothing to show, and the call ends without a box.
        default: return;
        }
        p_booImpresionSolicitada = MostrarPreview(*this, p_strImpresora, qv::trimmedUpper(p_strReferencia), p_booMarcar,
                                                  strFicheroDOC(), p_lngTipoPreview);
    });
}

// Preview type 1, with marking on. The request to print is dropped, so the caller does not learn
// of it.
void ClsProcesadorImpresion::Preview_ModoBorrador(const QString &p_strReferenciaDocumento, const QString &p_strIdioma,
                                                  const QString &p_strImpresora)
{
    bool booSolicitada = false;
    Preview(true, p_strReferenciaDocumento, p_strIdioma, p_strImpresora, 1, booSolicitada);
}

// Preview type 2, with marking on as in the draft, but the request to print is given back to the
// caller.
void ClsProcesadorImpresion::Preview_ModoDeclaracion(const QString &p_strReferenciaDocumento,
                                                     const QString &p_strIdioma, const QString &p_strImpresora,
                                                     bool &p_booImpresionSolicitada)
{
    Preview(true, p_strReferenciaDocumento, p_strIdioma, p_strImpresora, 2, p_booImpresionSolicitada);
}

// Preview type 0, with neither marking nor a reference.
void ClsProcesadorImpresion::Preview_ModoLibre(const QString &p_strIdioma, const QString &p_strImpresora,
                                               bool &p_booImpresionSolicitada)
{
    Preview(false, QString(), p_strIdioma, p_strImpresora, 0, p_booImpresionSolicitada);
}

bool ClsProcesadorImpresion::booImprimir_DocFichero(const QString &p_strFichero, const QString &p_strImpresora,
                                                    bool p_booEndDoc)
{
    return b_impresion::booImprimirDocumentoFichero(*this, p_strFichero, p_strImpresora, p_booEndDoc);
}

// Ends the job on the process's printer directly, without looking at the mode, so it also works
// for a processor that is in file mode.
void ClsProcesadorImpresion::FinImpresionDocFichero()
{
    qv::trapSilently([] { qv::printer::processPrinter().endDoc(); });
}

// The second argument is the file of the document now open, so file mode must have been started.
// An exception counts as false.
bool ClsProcesadorImpresion::booAgregarFicheroImpresion(const QString &p_strFichero)
{
    return qv::resultOrFalse([&] { return booAgregarFicImpresion(p_strFichero, strFicheroDOC()); });
}

} // namespace gesiimg
