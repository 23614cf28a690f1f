/*
 * Fills one printable page from its definition row and prints it. booAsignarPropiedades has to run
 * first: it copies the columns, sets the marks, loads the lists and leaves the fields to
 * colCampos, which queries them when something first asks. The print methods share one order, the
 * preprinted image and then the values over it. Failures are caught inside the methods by
 * qv::trap, so a failed step ends its own block and not the caller. The listing and annex prints
 * consume the collections handed to them.
 */
#include "printing/gesiimg/clspaginaimpresion.h"

#include "common/qlm_bas.h"
#include "common/qlm_fic.h"
#include "common/qlm_str.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/b_printer.h"
#include "printing/gesiimg/clscampoimpresion.h"
#include "printing/gesiimg/clsdocumentoimpresion.h"
#include "printing/gesiimg/clslistaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printing/gesiimg/f_procesador_doc.h"

namespace gesiimg {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

bool booSiX(const QString &valor)
{
    // Trimmed and upper-cased before comparing: " x" counts as yes, while "1" or an empty text
    // counts as no.
    const QString v = qv::trimmedUpper(valor);
    return v == u"S" || v == u"X";
}

// The value of the list's item in the data, when it is a collection.
const qv::Collection *datosDeLista(const qv::Collection &p_colDatosListas, const QString &p_strLista)
{
    // The data is keyed by the bare list code, without the "K_" prefix that m_colListas uses.
    return objetoEn(p_colDatosListas, p_strLista);
}

} // namespace

qint32 clsPaginaImpresion::lngOrientacion() const
{
    // The field is public, so it is normalised here as well as at load: " h" gives 2, "V" or an
    // empty text gives 1.
    return qv::trimmedUpper(strOrientacion) == u"H" ? 2 : 1;
}

// Reads the columns one by one, then the marks, then the lists. The last two run only when what
// came before succeeded, because their queries and messages use strCodigo, which is set here.
bool clsPaginaImpresion::booAsignarPropiedades(const qv::store::DatabaseRef &p_Dtb,
                                               const clsDocumentoImpresion &p_Documento, const RegistroBAS &p_Datos,
                                               const QString &p_strTablaListas, const QString &p_strTablaCampos)
{
    const QString kTitulo = QStringLiteral("Asignar Propiedades");
    bool ok = true;
    // Cleared at the start because a failed column skips the steps below that would clear them,
    // and a reloaded page would otherwise keep the marks and lists of its earlier row.
    m_colMarcas.clear();
    m_colListas.clear();
    strDocumento = p_Documento.strCodigo;
    const auto leer = [&](const char *columna, auto &&guardar) {
        // The trap is per column, and &= still runs it after an earlier failure: one unreadable
        // column makes the result false but the remaining ones are filled.
        ok &= qv::trap(kTitulo, [&] { guardar(p_Datos.item(QString::fromLatin1(columna))); });
    };
    leer("ID_PAGINA", [&](const QString &v) { strCodigo = qv::trimmedUpper(v); });
    leer("DESCRIPCION", [&](const QString &v) { strDescripcion = qv::vb::Trim(v); });
    leer("FICHERO", [&](const QString &v) { strFichero = qv::trimmedUpper(v); });
    leer("TAG", [&](const QString &v) { strTag = qv::trimmedUpper(v); });
    leer("NUM_HOJA", [&](const QString &v) { strNumHoja = qv::trimmedUpper(v); });
    leer("ANEXO", [&](const QString &v) { strAnexo = qv::trimmedUpper(v); });
    leer("ESPECIAL", [&](const QString &v) { strEspecial = qv::trimmedUpper(v); });
    leer("VITAL", [&](const QString &v) { booVital = booSiX(v); });
    leer("ORIENTACION", [&](const QString &v) {
        // Anything but "H" is stored as "V", so an empty or unknown orientation prints as
        // portrait.
        strOrientacion = qv::trimmedUpper(v) == u"H" ? QStringLiteral("H") : QStringLiteral("V");
    });
    if (ok) {
        QString strMarcas;
        ok = qv::trap(kTitulo, [&] { strMarcas = p_Datos.item(QStringLiteral("MARCAS")); }) &&
             booAsignarMarcas(strMarcas, p_Documento);
    }
    if (ok)
        ok = booCargarListas(p_Dtb, p_Documento, p_strTablaListas, p_strTablaCampos);
    // Done on failure too: the fields kept from an earlier load are dropped, and the state makes
    // the next colCampos query again for the new code.
    m_colCampos.clear();
    m_estadoCampos = EstadoCampos::NoCargado;
    return ok;
}

// Adds a mark as a small record with its name and value, keyed by the normalised name. A name
// already present keeps its first record and gives false, as does a failure on the way.
bool clsPaginaImpresion::booAgregarMarcaPagina(const QString &p_strNombre, const QString &p_strValor)
{
    return qv::resultOrFalse([&] {
        const QString strNombre = qv::trimmedUpper(p_strNombre);
        qv::KeyedCollection<QString> marca;
        marca.add(strNombre, QStringLiteral("MARCA"));
        marca.add(qv::trimmedUpper(p_strValor), QStringLiteral("VALOR"));
        return m_colMarcas.tryAdd(std::move(marca), strNombre);
    });
}

// Works in two passes: a blank mark is added for each name the document registers, then the
// "NAME=VALUE" elements, separated by commas, overwrite those blanks. The first pass is needed
// because the setter strMarca changes existing marks and never adds one.
bool clsPaginaImpresion::booAsignarMarcas(const QString &p_strMarcas, const clsDocumentoImpresion &p_Documento)
{
    bool ok = true;
    if (!qv::trap(QStringLiteral("booAsignarMarcas"), [&] {
            const QString strCabecera = QStringLiteral("Documento: '") + p_Documento.strCodigo + QStringLiteral("'.") +
                                        kCRLF + QStringLiteral("Página: '") + strCodigo + QStringLiteral("'.") + kCRLF;
            m_colMarcas.clear();
            if (const auto &registradas = p_Documento.colMarcasRegistradas())
                for (const QString &strNombre : *registradas)
                    booAgregarMarcaPagina(strNombre, QString());
            const QString strMarcas = qv::trimmedUpper(p_strMarcas);
            // No text is a valid case: the page keeps its registered marks, blank.
            if (strMarcas.isEmpty())
                return;
            ListaNombres elementos;
            QLM_STR::DescomponerCadena(strMarcas, QStringLiteral(","), elementos, 0, true, false);
            for (const QString &strElemento : elementos) {
                ListaNombres partes;
                QLM_STR::DescomponerCadena(strElemento, QStringLiteral("="), partes, 2, true, false);
                // "A=1" splits into two parts and passes; "A" alone gives one part and is reported
                // as a syntax error.
                if (partes.count() != 2) {
                    qv::MsgBox(strCabecera + QStringLiteral("Error de sintaxis en la marca: '") + strElemento +
                               QStringLiteral("'."));
                    ok = false;
                    // Leaves only the lambda, which the trap counts as a success; that is why ok
                    // is set by hand first. Marks assigned before the bad element keep their
                    // values.
                    return;
                }
                const QString strNombre = qv::trimmedUpper(partes.item(1));
                if (!p_Documento.booMarcaRegistrada(strNombre)) {
                    qv::MsgBox(strCabecera + QStringLiteral("Marca no registrada: ") + strElemento +
                               QStringLiteral("'."));
                    ok = false;
                    return;
                }
                // The two-argument overload is the setter. The mark was just checked as
                // registered, so the first pass has normally created it.
                strMarca(strNombre, qv::trimmedUpper(partes.item(2)));
            }
        }))
        ok = false;
    return ok;
}

QString clsPaginaImpresion::strMarca(const QString &p_strNombre) const
{
    const QString strNombre = qv::trimmedUpper(p_strNombre);
    if (const auto *marca = m_colMarcas.find(strNombre))
        return marca->item(QStringLiteral("VALOR"));
    qv::MsgBox(QStringLiteral("No se encuentra la marca '") + strNombre + QStringLiteral("' en la página '") +
               strCodigo + QStringLiteral("'."));
    return QString();
}

// Changes an existing mark only; an unknown name is reported and nothing is added. The value is
// stored as given, whereas the load upper-cases it before calling.
void clsPaginaImpresion::strMarca(const QString &p_strNombre, const QString &p_strValor)
{
    const QString strNombre = qv::trimmedUpper(p_strNombre);
    if (auto *marca = m_colMarcas.find(strNombre)) {
        marca->item(QStringLiteral("VALOR")) = p_strValor;
        return;
    }
    qv::MsgBox(QStringLiteral("No se encuentra la marca '") + strNombre + QStringLiteral("' en la página '") +
               strCodigo + QStringLiteral("'."));
}

// Loads the lists this page holds: its own, and those of the document that name it as their
// additional page. Stops with false at the first list that fails, leaving the earlier ones in the
// collection.
bool clsPaginaImpresion::booCargarListas(const qv::store::DatabaseRef &p_Dtb, const clsDocumentoImpresion &p_Documento,
                                         const QString &p_strTablaListas, const QString &p_strTablaCampos)
{
    bool ok = true;
    m_colListas.clear();
    ok &= qv::trap(QStringLiteral("booCargarListas"), [&] {
        const QString strTabla = qv::store::sql::name(p_strTablaListas);
        // The second SELECT takes only rows whose counter is null or 0. UNION also removes
        // repeated rows, so a list naming its own page as the additional one comes back once. The
        // table name cannot be a bound parameter, hence sql::name.
        const QString strSQL = QStringLiteral("SELECT * FROM ") + strTabla +
                               QStringLiteral(" WHERE ID_DOCUMENTO=? AND ID_PAGINA=? UNION SELECT * FROM ") + strTabla +
                               QStringLiteral(" WHERE ID_DOCUMENTO=? AND ID_PAGINA_ADICIONAL=? "
                                              "AND (CONTADOR IS NULL OR CONTADOR=0)");
        // The values follow the order of the four question marks: document and page for the first
        // SELECT, then the same pair for the second.
        auto filas = QLM_BAS::colConsultaDAO(p_Dtb, strSQL, 0, QString(),
                                             {p_Documento.strCodigo, strCodigo, p_Documento.strCodigo, strCodigo});
        if (!filas) {
            qv::MsgBox(QStringLiteral("Error al cargar la información de impresión de listas de la tabla '") +
                           p_strTablaListas + QStringLiteral("'."),
                       qv::vbInformation);
            ok = false;
            return;
        }
        for (const RegistroBAS &fila : *filas) {
            auto lista = std::make_shared<clsListaImpresion>();
            if (!lista->booCargar(*this, fila, p_Dtb, p_strTablaCampos)) {
                ok = false;
                return;
            }
            // Made before the add, since the pointer is moved away there. objListaImpresion builds
            // the same "K_" key, so the two must change together.
            const QString strClave = QStringLiteral("K_") + lista->strID_Lista;
            m_colListas.add(std::move(lista), strClave);
        }
    });
    return ok;
}

// Runs the query once and keeps the result. Before booAsignarPropiedades the state is Vacio and an
// empty collection comes back without a query; after a failed read the state stays NoCargado, so
// the next call tries again. The pointer is to the page's own collection, which a later
// booAsignarPropiedades empties.
const ListaCampos *clsPaginaImpresion::colCampos(ClsProcesadorImpresion &p_objPi)
{
    if (m_estadoCampos == EstadoCampos::NoCargado) {
        bool ok = true;
        m_colCampos.clear();
        // The trap gives false only for an error thrown inside. The "&& ok" at the end is
        // evaluated after it, and picks up the failures the lambda signals by setting ok and
        // returning.
        ok = qv::trap(QStringLiteral("colCampos"),
                      [&] {
                          const QString strSQL =
                              QStringLiteral(
                                  "SELECT PX,PY,CONTADORPARTIDA,NUM,TIPO,ALINEACION,VITAL,TABLA,TAG,LST_ID,LST_VITAL,"
                                  "LST_TIPO FROM ") +
                              qv::store::sql::name(p_objPi.strTablaImpresosCampos()) +
                              QStringLiteral(" WHERE ID_PAGINA=? ORDER BY PY,PX");
                          auto filas =
                              QLM_BAS::colConsultaDAO(p_objPi.dtbImpresos(), strSQL, 0, QString(), {strCodigo});
                          if (!filas) {
                              ok = false;
                              return;
                          }
                          for (const RegistroBAS &fila : *filas) {
                              auto campo = std::make_shared<clsCampoImpresion>();
                              if (!campo->booAsignarPropiedades(&fila, false)) {
                                  ok = false;
                                  return;
                              }
                              // Fields for which booListaNueva is true are left out, so the loops
                              // over this collection do not print them as page fields.
                              if (!campo->booListaNueva())
                                  m_colCampos.add(std::move(campo));
                          }
                      }) &&
             ok;
        if (!ok) {
            // Fields added before the failure are dropped, so that a retry does not add them
            // twice.
            m_colCampos.clear();
            return nullptr;
        }
        m_estadoCampos = EstadoCampos::Cargado;
    }
    return &m_colCampos;
}

// The code is trimmed and upper-cased for the lookup. A missing key makes item fail inside the
// trap; the message below then names the list and page, and the result is null.
std::shared_ptr<clsListaImpresion> clsPaginaImpresion::objListaImpresion(const QString &p_strCodigo) const
{
    std::shared_ptr<clsListaImpresion> lista;
    if (qv::trap(QStringLiteral("objListaImpresion"),
                 [&] { lista = m_colListas.item(QStringLiteral("K_") + qv::trimmedUpper(p_strCodigo)); }))
        return lista;
    qv::MsgBox(QStringLiteral("No se encuentra la lista de impresión '") + p_strCodigo +
                   QStringLiteral("' en la página '") + strCodigo + QStringLiteral("'."),
               qv::vbInformation);
    return nullptr;
}

QString clsPaginaImpresion::strRutaPreimpreso(const ClsProcesadorImpresion &p_objPi) const
{
    // A name from the definitions is joined onto the folder only when it
    // stays inside it.
    if (!qv::paths::isSafeRelativeName(strFichero))
        return QString();
    return QLM_FIC::strComponerRuta(p_objPi.strCarpetaWMF(), strFichero);
}

// Sends the image to the processor's current output: mode 1 loads it into the document form, if
// there is one, mode 2 prints it, and other modes do nothing. Callers run it before the fields so
// that the values land on top.
void clsPaginaImpresion::ImprimirPreImpreso(ClsProcesadorImpresion &p_objPi)
{
    qv::trap(QStringLiteral("Imprimir Preimpreso"), [&] {
        const QString strRuta = strRutaPreimpreso(p_objPi);
        switch (p_objPi.lngModo()) {
        case 1:
            if (F_PROCESADOR_DOC *doc = p_objPi.frmProcesadorDOC())
                doc->booCargarPreimpreso(strRuta, strNumHoja, strDescripcion, strOrientacion, strEspecial);
            break;
        case 2:
            // A failed print is noted on the document and does not throw, so the fields are still
            // printed.
            if (!b_printer::Impresora_ImprimirPreimpreso(strRuta))
                p_objPi.AnotarFalloDocumento(QStringLiteral("Imprimir Preimpreso: No se encuentra: '") + strRuta +
                                             QStringLiteral("'."));
            if (p_objPi.booDesarrollo())
                b_impresion::ImprimirMarcarEjemplarNoValido(p_objPi, true);
            break;
        default: break;
        }
    });
}

// Stops at the first vital field whose trimmed value is not empty; a value of blanks does not
// count.
bool clsPaginaImpresion::booAlgunVitalConValor(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos)
{
    const ListaCampos *campos = colCampos(p_objPi);
    // Thrown, not returned as false: unreadable fields must not pass for a page with nothing to
    // print. The callers' traps catch it.
    if (!campos)
        throw qv::VbError::objectNotSet();
    for (const std::shared_ptr<clsCampoImpresion> &campo : *campos)
        if (campo->booVital() && !qv::vb::Trim(campo->strValor(p_Datos)).isEmpty())
            return true;
    return false;
}

// Decides whether the page prints. It first checks that the lists with counter 0 have their data,
// before anything is drawn, so one list without data stops the whole page and no half page comes
// out.
void clsPaginaImpresion::ImprimirPag(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos,
                                     bool p_booImprimirSiempre, const qv::Collection &p_colDatosListas)
{
    const QString kTitulo = QStringLiteral("Imprimir Pagina");
    qv::trap(kTitulo, [&] {
        bool booDatosListas = false;
        for (const std::shared_ptr<clsListaImpresion> &lista : m_colListas) {
            if (!lista->booNuevaVersion())
                continue;
            const qv::Collection *datos = datosDeLista(p_colDatosListas, lista->strID_Lista);
            if (!datos) {
                qv::MsgBox(qv::VbError::itemNotFound(lista->strID_Lista).description(), qv::vbInformation, kTitulo);
                qv::MsgBox(QStringLiteral("Página: ") + strCodigo + kCRLF + QStringLiteral("Lista: ") +
                               lista->strID_Lista + kCRLF + QStringLiteral("Error: ") +
                               QStringLiteral("No se encuentran los datos de impresión."),
                           qv::vbInformation);
                return;
            }
            // An empty collection is valid data, but it gives no reason to print the page.
            if (!datos->isEmpty())
                booDatosListas = true;
        }
        // The field check comes last because it may need the field query. Example: a page not
        // vital, with empty lists and only blank vital fields, prints nothing unless
        // p_booImprimirSiempre is set.
        if (p_booImprimirSiempre || booVital || booDatosListas || booAlgunVitalConValor(p_objPi, p_Datos))
            ImprimirPaginaCompleta(p_objPi, p_Datos, p_colDatosListas);
    });
}

// Each step has its own trap, so a failed orientation, image or list does not keep the others from
// printing. Orientation is set first, since the image and values are drawn after it.
void clsPaginaImpresion::ImprimirPaginaCompleta(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos,
                                                const qv::Collection &p_colDatosListas)
{
    const QString kTitulo = QStringLiteral("Imprimir Página");
    qv::trap(kTitulo, [&] { p_objPi.EstablecerOrientacion(lngOrientacion()); });
    qv::trap(kTitulo, [&] { ImprimirPreImpreso(p_objPi); });
    qv::trap(kTitulo, [&] {
        const ListaCampos *campos = colCampos(p_objPi);
        if (!campos)
            throw qv::VbError::objectNotSet();
        for (const std::shared_ptr<clsCampoImpresion> &campo : *campos)
            campo->ImprimirCampo(p_objPi, p_Datos);
    });
    for (const std::shared_ptr<clsListaImpresion> &lista : m_colListas) {
        if (!lista->booNuevaVersion())
            continue;
        qv::trap(kTitulo, [&] {
            const qv::Collection *datos = datosDeLista(p_colDatosListas, lista->strID_Lista);
            if (!datos) {
                qv::MsgBox(qv::VbError::itemNotFound(lista->strID_Lista).description(), qv::vbInformation, kTitulo);
                qv::MsgBox(QStringLiteral("No se encuentran los datos de impresión de la lista '") +
                               lista->strID_Lista + QStringLiteral("' de la página '") + strCodigo +
                               QStringLiteral("'."),
                           qv::vbInformation);
                return;
            }
            // The last argument asks for values by "K_" plus counter, not by field position.
            lista->booImprimir(p_objPi, *datos, true);
        });
    }
    // Outside the traps above, so the page is ended even when one of the steps failed.
    b_impresion::NuevaPaginaSegunModo(p_objPi);
}

// When the page is neither vital nor has a vital value, p_DatosList is left untouched; a caller
// looping until the rows run out cannot count on it shrinking.
void clsPaginaImpresion::ImprimirListado(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos,
                                         qv::Collection &p_DatosList, qint32 p_lngMax, qint32 p_lngSalto)
{
    qv::trap(QStringLiteral("Imprimir listado"), [&] {
        if (booVital || booAlgunVitalConValor(p_objPi, p_Datos))
            ImprimirPaginaListado(p_objPi, p_Datos, p_DatosList, p_lngMax, p_lngSalto);
    });
}

// Prints the fixed fields once, then one line per row for the table fields, taking the printed
// rows out of p_DatosList so that the rest is ready for a next page. With 45 rows and p_lngMax 20,
// successive calls leave 25, 5 and 0. Unlike ImprimirPaginaCompleta, it does not itself call
// EstablecerOrientacion or NuevaPaginaSegunModo.
void clsPaginaImpresion::ImprimirPaginaListado(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos,
                                               qv::Collection &p_DatosList, qint32 p_lngMax, qint32 p_lngSalto)
{
    qv::trap(QStringLiteral("Imprimir Página Listado"), [&] {
        ImprimirPreImpreso(p_objPi);
        const ListaCampos *campos = colCampos(p_objPi);
        if (!campos)
            throw qv::VbError::objectNotSet();
        for (const std::shared_ptr<clsCampoImpresion> &campo : *campos)
            if (!campo->booTabla)
                campo->ImprimirCampo(p_objPi, p_Datos);
        // Fixed before the loop, because the count falls as rows are removed.
        const qint64 n = qMin<qint64>(p_lngMax, p_DatosList.count());
        for (qint64 i = 1; i <= n; ++i) {
            // Position 1 is always the next row, since the previous one has been removed; i only
            // gives the line on the paper.
            const qv::CollectionRef fila = p_DatosList.item(1).asObject();
            for (const std::shared_ptr<clsCampoImpresion> &campo : *campos)
                if (campo->booTabla && fila)
                    campo->ImprimirCampoListado(p_objPi, *fila, qint32(i), p_lngSalto);
            // Removed after printing, and also when the element is no collection, which leaves its
            // line blank. If a field throws, this row and those after it stay in the collection.
            p_DatosList.remove(1);
        }
    });
}

// Prints the annex elements in order and empties p_Datos as it goes. Elements hold their own data,
// so a temporary field prints each one and the page's fields are not used.
void clsPaginaImpresion::ImprimirAnexo(ClsProcesadorImpresion &p_objPi, qv::Collection &p_Datos)
{
    qv::trap(QStringLiteral("Imprimir Anexo"), [&] {
        ImprimirPreImpreso(p_objPi);
        while (!p_Datos.isEmpty()) {
            const qv::CollectionRef elemento = p_Datos.item(1).asObject();
            if (elemento) {
                clsCampoImpresion campo;
                campo.ImprimirAnexo(p_objPi, *elemento);
            }
            // Outside the if, so an element that is no collection is dropped too; otherwise the
            // loop would never end.
            p_Datos.remove(1);
        }
    });
}

// Needs no data: the fields print their test form. Errors are swallowed, and unreadable fields
// leave just the image.
void clsPaginaImpresion::ImprimirPaginaPrueba(ClsProcesadorImpresion &p_objPi)
{
    qv::trapSilently([&] {
        ImprimirPreImpreso(p_objPi);
        if (const ListaCampos *campos = colCampos(p_objPi))
            for (const std::shared_ptr<clsCampoImpresion> &campo : *campos)
                campo->ImprimirCampoPrueba(p_objPi);
    });
}

QString clsPaginaImpresion::strPropiedadesGrid() const
{
    // Five tab-separated columns whose order the reader depends on; the vital flag is written as S
    // or N.
    return strCodigo + u'\t' + strDescripcion + u'\t' + strFichero + u'\t' + (booVital ? u'S' : u'N') + u'\t' + strTag;
}

QString clsPaginaImpresion::strPropiedadesCampos(ClsProcesadorImpresion &p_objPi, qint32 p_lngNum)
{
    QString strResultado;
    qv::trapSilently([&] {
        const ListaCampos *campos = colCampos(p_objPi);
        // Positions start at 1 and count only what colCampos keeps, in its PY, PX order. A number
        // out of range, or unreadable fields, gives an empty text.
        if (campos && p_lngNum >= 1 && p_lngNum <= campos->count())
            strResultado = campos->item(p_lngNum)->strPropiedadesGrid();
    });
    return strResultado;
}

} // namespace gesiimg
