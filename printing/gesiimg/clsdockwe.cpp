/*
 * Builds the page model of a document from its print-record lines and writes the document out
 * again as a package. Each line enters through booAgregarRegistroImpresion, which keeps the raw
 * text in m_colRIM and also updates colPropiedades or colPaginas, so a PAG record has to come
 * before its CAM records. booGuardar drives the writing side: RIM file, preprint list, package
 * content, Base64 and ZIP service, joined by temporary files that it deletes at the end. The RIM
 * is written from the raw lines, so a change made to a field of the model does not reach the saved
 * file.
 */
#include "printing/gesiimg/clsdockwe.h"

#include <algorithm>

#include "common/qlm_fic.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/clsficimp.h"
#include "printing/gesiimg/clsgesdockwe.h"
#include "printing/gesiimg/preimpreso.h"
#include "printing/gesiimg/registrolog.h"
#include "printmodule/gesdllext/clsb64.h"

namespace gesiimg {

// The result tells whether the line had a type and was handled without an exception. A CAM record
// before any page, or a type other than the three, still gives true: the line stays in the RIM and
// the model is left as it was.
bool clsDocKWE::booAgregarRegistroImpresion(const QString &p_strLinea)
{
    // The type as booDescomponerRegistroImpresion gives it: no character but
    // an ASCII letter upper-cases to one of the three types' letters.
    const qsizetype dosPuntos = p_strLinea.indexOf(u':');
    // indexOf gives -1 without a colon and 0 for a leading one. Both are refused here, before the
    // line can reach m_colRIM.
    if (dosPuntos < 1)
        return false;
    const QStringView strTipo = qv::withoutBlanks(QStringView(p_strLinea).left(dosPuntos));
    // Setting bit 0x20 folds ASCII case: 'C' (0x43) and 'c' (0x63) both become 0x63. The length is
    // tested first, so the three reads stay inside the view.
    const auto es = [&](const char(&p_strOtro)[4]) {
        if (strTipo.size() != 3)
            return false;
        for (int i = 0; i < 3; ++i)
            if ((strTipo[i].unicode() | 0x20) != (p_strOtro[i] | 0x20))
                return false;
        return true;
    };
    return qv::trap(QStringLiteral("booAgregarRegistroImpresion"), [&] {
        // Stored before it is parsed, so a record whose values cannot be read is still counted by
        // lngNumRegsRIM and written by booGenerarFicheroRIM.
        m_colRIM.add(p_strLinea);
        RegistroImpresion propiedades;
        if (es("CAM")) {
            // Read straight into the page's list: a record keeps the line's text.
            if (colPaginas->isEmpty())
                return;
            // Positions count from 1, so item(count()) is the last page: a field belongs to the
            // latest PAG record.
            PaginaImpresion &ultima = *colPaginas->item(colPaginas->count());
            if (!ultima.CAMPOS)
                ultima.CAMPOS = ListaRegistrosImpresion();
            ultima.CAMPOS->add(RegistroImpresion());
            // The record just added is the last one, so removing at count() takes away that one
            // alone and no half-read field stays on the page.
            if (!booLeerValoresRegistro(p_strLinea, dosPuntos + 1, ultima.CAMPOS->last()))
                ultima.CAMPOS->remove(ultima.CAMPOS->count());
        } else if (es("DOC")) {
            // A later DOC record replaces the whole property set; one that cannot be read leaves
            // the earlier set in place.
            if (booLeerValoresRegistro(p_strLinea, dosPuntos + 1, propiedades))
                colPropiedades = std::make_shared<RegistroImpresion>(std::move(propiedades));
        } else if (es("PAG")) {
            auto pagina = std::make_shared<PaginaImpresion>(colCrearPagina());
            // The page is added even when its line cannot be read, and then stays without
            // properties. colPreimpresosWMF counts such a page as a failure.
            pagina->PROPIEDADES.reset();
            if (booLeerValoresRegistro(p_strLinea, dosPuntos + 1, propiedades)) {
                // The page keeps the image's name only; the RIM keeps the line.
                strPropiedadObjeto(propiedades, QStringLiteral("PREIMPRESO_WMF"),
                                   QLM_FIC::strExtraerNombreFichero(
                                       strPropiedadObjeto(propiedades, QStringLiteral("PREIMPRESO_WMF"))));
                // Room for as many fields as the page says it holds, within reason.
                if (const qsizetype k = propiedades.indexOf(QStringLiteral("NUM_CAMPOS")); k > 0) {
                    bool ok = false;
                    const qlonglong n = propiedades.valor(k).trimmed().toLongLong(&ok);
                    // NUM_CAMPOS only sizes the reservation and never limits the fields: 20
                    // reserves 22 places, which leaves room for the two draft fields, and 1000000
                    // reserves 4096.
                    if (ok && n > 0)
                        pagina->CAMPOS->reserve(qsizetype(std::min<qlonglong>(n + 2, 4096)));
                }
                pagina->PROPIEDADES = std::move(propiedades);
                // BORRADOR is looked up at the moment the page is built, so the internet variables
                // have to be in place before the PAG records are added.
                if (strVariableInternet(QStringLiteral("BORRADOR")) == u"S") {
                    const QString strTexto = strTextoBorrador();
                    AgregarCampo(*pagina, 10, 10, strTexto, QStringLiteral("TXT"));
                    AgregarCampo(*pagina, 3000, 14400, strTexto, QStringLiteral("MBO"));
                }
            }
            colPaginas->add(std::move(pagina));
        }
    });
}

QString clsDocKWE::strVariableInternet(const QString &p_strNombre) const
{
    const QString strNombre = qv::trimmedUpper(p_strNombre);
    QString strValor;
    // A lookup that throws shows nothing and leaves strValor empty, as for a variable without a
    // value.
    qv::trapSilently([&] { strValor = strValorDe(colVariablesInternet.get(), strNombre); });
    if (strNombre == u"VERSION" && strValor.isEmpty())
        return QStringLiteral("V0100");
    return strValor;
}

QString clsDocKWE::strTextoBorrador() const
{
    // The text is empty unless the document is a draft. IDIOMA "E" picks the Basque text; any
    // other value, or none, gives the Spanish one.
    if (qv::trimmedUpper(strVariableInternet(QStringLiteral("BORRADOR"))) != u"S")
        return QString();
    return strVariableInternet(QStringLiteral("IDIOMA")) == u"E"
               ? QStringLiteral("Paperan Aurkezteko Kopia Baliogaea")
               : QStringLiteral("Copia no válida para presentación en papel");
}

QString clsDocKWE::strCodigoDocumento() const
{
    // colPropiedades is null until a DOC record has been read, so an empty record takes its place
    // and no null pointer is followed. strVersionDocumento does the same.
    const RegistroImpresion sinPropiedades;
    return qv::trimmedUpper(
        strPropiedadObjeto(colPropiedades ? *colPropiedades : sinPropiedades, QStringLiteral("CODIGO_APLICACION")));
}

QString clsDocKWE::strVersionDocumento() const
{
    const RegistroImpresion sinPropiedades;
    return qv::trimmedUpper(
        strPropiedadObjeto(colPropiedades ? *colPropiedades : sinPropiedades, QStringLiteral("VERSION_APLICACION")));
}

qint32 clsDocKWE::lngNumRegsRIM() const
{
    return qint32(m_colRIM.count());
}

// A failed open, write or commit is thrown as a VbError, caught by attempt and logged.
// p_strFichero may already hold a new temporary name when false is returned, so the caller deletes
// it in both cases, as booGuardar does.
bool clsDocKWE::booGenerarFicheroRIM(QString &p_strFichero, LogKWE &p_colInforme) const
{
    if (auto fallo = qv::attempt([&] {
            if (p_strFichero.isEmpty())
                p_strFichero = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KWE"));
            qv::safewrite::FileWriter fichero(qv::paths::resolve(p_strFichero),
                                              qv::safewrite::FileWriter::Mode::NoFollow);
            if (!fichero.open())
                throw qv::VbError::ofFileError(fichero.error());
            for (const QString &strLinea : m_colRIM)
                if (!fichero.write(qv::codec::toAnsi(strLinea) + "\r\n"))
                    throw qv::VbError::ofFileError(fichero.error());
            if (!fichero.commit())
                throw qv::VbError::ofFileError(fichero.error());
        })) {
        AgregarLogError(fallo->description(), QStringLiteral("booGenerarFicheroRIM"), p_colInforme, true);
        return false;
    }
    return true;
}

std::shared_ptr<ListaArchivos> clsDocKWE::colPreimpresosWMF(const QString &p_strBiblioteca) const
{
    auto colLista = std::make_shared<ListaArchivos>();
    bool booFallo = false;
    const RegistroImpresion sinPropiedades;
    const RegistroImpresion &doc = colPropiedades ? *colPropiedades : sinPropiedades;
    for (const std::shared_ptr<PaginaImpresion> &pagina : *colPaginas) {
        // The |= keeps an earlier failure while the remaining pages are still tried, so one run
        // reports each missing image before null is returned.
        booFallo |= !qv::trap(QStringLiteral("colPreimpresosWMF"), [&] {
            if (!pagina->PROPIEDADES)
                throw qv::VbError::objectNotSet();
            const QString strCodigo =
                qv::trimmedUpper(pagina->PROPIEDADES->item(QStringLiteral("COD_PAGINA")).item(QStringLiteral("VALOR")));
            // Pages with the same code share one image. The return leaves only the lambda, and the
            // loop goes on with the next page.
            if (colLista->contains(qv::trimmedUpper(strCodigo)))
                return;
            QString strRuta;
            if (booObtenerPreimpreso(doc, *pagina, p_strBiblioteca, strRuta, true)) {
                ElementoArchivo e;
                e.add(strRuta, QStringLiteral("FICHERO"));
                e.add(strCodigo, QStringLiteral("CODIGO"));
                colLista->add(std::move(e), strCodigo);
            } else {
                qv::MsgBox(QStringLiteral("No se pudo recuperar el preimpreso de la página '") + strCodigo +
                               QStringLiteral("'."),
                           qv::vbInformation);
                booFallo = true;
            }
        });
    }
    return booFallo ? nullptr : colLista;
}

bool clsDocKWE::booGuardar(const QString &p_strFichero, clsGesDocKWE &p_objGesDoc) const
{
    const QString kTitulo = QStringLiteral("booGuardar");
    LogKWE colLog;
    bool booFallo = false;
    QString strKW3, strKW4, strRIM;
    // Once booFallo is set the later steps are skipped, while the cleanup and the log at the end
    // still run. An exception inside a step is logged and sets the flag as well.
    const auto paso = [&](auto &&accion) {
        if (booFallo)
            return;
        if (auto fallo = qv::attempt(accion)) {
            AgregarLogError(fallo->description(), kTitulo, colLog, false);
            booFallo = true;
        }
    };
    const auto error = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kTitulo, colLog, false);
        booFallo = true;
    };
    std::shared_ptr<ListaArchivos> colPreimpresos;
    paso([&] {
        strKW3 = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KW3"));
        if (strKW3.isEmpty())
            throw qv::VbError::pathFileAccess();
    });
    // strRIM is empty here, so a temporary name is chosen and handed back. The plain assignment
    // cannot clear an earlier failure, because paso runs a step only while booFallo is false.
    paso([&] { booFallo = !booGenerarFicheroRIM(strRIM, colLog); });
    paso([&] {
        colPreimpresos = colPreimpresosWMF(p_objGesDoc.strBiblioteca);
        if (!colPreimpresos)
            error(QStringLiteral("Error al obtener los preimpresos"));
    });
    paso([&] {
        clsFicIMP objFicIMP;
        // The format has to be loaded before the content is generated, and || keeps that order.
        // lngNumRegsRIM goes into the header and must match the RIM file written above.
        if (!objFicIMP.booCargarFormato(p_objGesDoc.objDTB, colLog, QStringLiteral("FORMATO_KWE")) ||
            !objFicIMP.booGenerarFichero(strRIM, lngNumRegsRIM(), colPreimpresos.get(), colVariablesInternet.get(),
                                         strKW3, colLog))
            booFallo = true;
    });
    paso([&] {
        strKW4 = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KW4"));
        AgregarLogInfo(QStringLiteral("Codificación Base 64"), kTitulo, colLog);
        gesdllext::clsB64 objB64;
        if (!objB64.booInicializarModoVorsta())
            error(QStringLiteral("Error al inicializar"));
        else if (!objB64.booCodificarFichero(strKW3, strKW4, true))
            error(QStringLiteral("Error al codificar B64"));
    });
    paso([&] {
        AgregarLogInfo(QStringLiteral("Compresion"), kTitulo, colLog);
        RegistroBAS colParametros;
        colParametros.add(strKW4, QStringLiteral("FICHERO"));
        colParametros.add(p_strFichero, QStringLiteral("FIC_ZIP"));
        // Packing is done by the host's ZIP service, so a missing objInterfaz is raised as an
        // error that paso logs.
        if (!p_objGesDoc.objInterfaz)
            throw qv::VbError::objectNotSet();
        if (!p_objGesDoc.objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("COMPRIMIR"),
                                                          colParametros, colLog))
            error(QStringLiteral("Error al comprimir"));
    });
    colPreimpresos.reset();
    // An empty name belongs to a step that was not reached. The preprints are images of the
    // library and are not deleted.
    for (const QString &f : {strRIM, strKW3, strKW4})
        if (!f.isEmpty())
            QLM_FIC::BorrarFichero(f);
    GuardarLog(colLog.get(), QStringLiteral("KWE-SAVE"));
    return !booFallo;
}

} // namespace gesiimg
