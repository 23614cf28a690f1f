/*
 * Converts the values of an XRP file into RIM print records by joining them with four definition
 * tables: the document, its pages, the fields of each page and the XML name behind each field
 * counter. booXRP_to_RIM writes a DOC record and then, for each page it takes, a PAG record
 * followed by its CAM records, into a collection or a file. booGenerarXML_RIM checks the input
 * files, runs that conversion into a collection and wraps the records in XML. Errors gather in the
 * caller's collection, and an output file is committed only when no step failed.
 */
#include "printing/gesiimg/clsconversorformatos.h"

#include <QDateTime>

#include "common/qlm_fic.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/variant.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/clscampoimpresion.h"
#include "printing/gesiimg/clsparserxml.h"
#include "printing/gesiimg/registrolog.h"
#include "printing/gesiimg/tiposimpresion.h"

namespace gesiimg {

namespace {

const QString kXRP_to_RIM = QStringLiteral("booXRP_to_RIM");

// Texts that go into the collection whatever the log switch says.
void anotar(LogKWE &p_colErrores, const QString &p_strTexto)
{
    // The collection is made with the first text, so a caller may pass a null pointer and find it
    // still null when nothing was noted.
    if (!p_colErrores)
        p_colErrores = std::make_shared<ListaNombres>();
    p_colErrores->add(p_strTexto);
}

QString columna(const RegistroBAS &p_Fila, const QString &p_strColumna)
{
    // A missing column reads as an empty text, so callers cannot tell it from an empty one.
    const QString *v = p_Fila.find(p_strColumna);
    return v ? *v : QString();
}

// The records go to the caller's collection or, one line each, to a file.
class SalidaRIM
{
public:
    explicit SalidaRIM(std::shared_ptr<ListaNombres> p_colRegs) : m_colRegs(std::move(p_colRegs)) {}
    bool booAbrir(QString &p_strFichero)
    {
        // With a collection there is nothing to open, and p_strFichero is left as it came.
        if (m_colRegs)
            return true;
        // A generated name is written back through the reference, which is how the caller learns
        // where the records went.
        if (p_strFichero.isEmpty())
            p_strFichero = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KWE"));
        if (p_strFichero.isEmpty())
            return false;
        m_objFichero = std::make_unique<qv::safewrite::FileWriter>(qv::paths::resolve(p_strFichero),
                                                                   qv::safewrite::FileWriter::Mode::NoFollow);
        return m_objFichero->open();
    }
    void Escribir(const QString &p_strLinea)
    {
        if (m_colRegs) {
            m_colRegs->add(p_strLinea);
            return;
        }
        const QByteArray linea = qv::codec::toAnsi(p_strLinea) + "\r\n";
        // Writing before booAbrir made the writer raises a bad-descriptor error, and a failed
        // write raises the writer's own error. Both end the conversion through the attempt around
        // it.
        if (!m_objFichero || !m_objFichero->write(linea))
            throw qv::VbError::ofFileError(m_objFichero ? m_objFichero->error() : EBADF);
    }
    // The commit can fail after every write has succeeded, so its result counts. In collection
    // mode there is no writer and closing succeeds.
    bool booCerrar() { return !m_objFichero || m_objFichero->commit(); }

private:
    std::shared_ptr<ListaNombres> m_colRegs;
    std::unique_ptr<qv::safewrite::FileWriter> m_objFichero;
};

} // namespace

bool clsConversorFormatos::booXRP_to_RIM(const QString &p_strFicXRP, const QString &p_strFic_DOCS,
                                         const QString &p_strFic_PAGS, const QString &p_strFic_CPOS,
                                         const QString &p_strFic_FXML, QString &p_strFicRIM,
                                         const QString &p_strCodigoAplicacion, const QString &p_strVersionAplicacion,
                                         const QString &p_strModelo, const QString &p_strIdioma, bool p_booOnline,
                                         const std::shared_ptr<ListaNombres> &p_colRegsRIM, LogKWE &p_colErrores,
                                         bool &p_booErrorFaltaAlgunDato)
{
    p_booErrorFaltaAlgunDato = false;
    bool booFallo = false;
    // Notes the error and lowers the outcome but does not stop the work; the code that calls it
    // must return or continue by itself.
    const auto fallar = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kXRP_to_RIM, p_colErrores, false);
        booFallo = true;
    };
    SalidaRIM salida(p_colRegsRIM);
    bool booAbierta = false;
    // The returns inside this block leave only the lambda, not the method. An early exit must
    // therefore set booFallo first, or the method would report success.
    if (auto fallo = qv::attempt([&] {
            // Picks the language's columns in the pages table: "E" reads FIC_EUS and DES_EUS, and
            // any other code, even an empty one, reads FIC_CAS and DES_CAS.
            const QString strSufijo = p_strIdioma == u"E" ? QStringLiteral("EUS") : QStringLiteral("CAS");
            std::shared_ptr<ListaCamposXRP> colCamposXRP;
            {
                clsParserXML objParser;
                colCamposXRP = objParser.colObtenerDatosXRP(p_strFicXRP, p_colErrores);
            }
            if (!colCamposXRP) {
                // Only the flag is set, as the parser was handed the error collection itself.
                booFallo = true;
                return;
            }
            ListaNombres colCarga;
            const auto cargar = [&](const QString &p_strFichero, const QString &p_strAgrupacion,
                                    const QString &p_strClave, const QString &p_strFiltro, const QString &p_strValor) {
                // The list is shared by the four loads, so it is emptied before each one;
                // otherwise the texts of one table would be noted again with the next.
                colCarga.clear();
                auto f = QLM_FIC::colCargarFicheroGenerico(p_strFichero, QStringLiteral(";"), p_strAgrupacion, true,
                                                           p_strClave, true, p_strFiltro, p_strValor, colCarga);
                // Texts from the load are passed on even when it succeeded. Only a null result
                // counts as a failure.
                for (const QString &s : colCarga)
                    anotar(p_colErrores, s);
                if (!f)
                    fallar(QStringLiteral("Error al cargar ") + p_strFichero);
                return f;
            };
            const auto docs = cargar(p_strFic_DOCS, QString(), QString(), QStringLiteral("ID_DOCUMENTO"), p_strModelo);
            if (!docs)
                return;
            // The model must match exactly one document: none means it is unknown, and two would
            // leave the record type below ambiguous.
            if (docs->rows.count() != 1) {
                fallar(QStringLiteral("Error en la carga del fichero de documentos: Se cargaron ") +
                       QString::number(docs->rows.count()) + QStringLiteral(" documentos."));
                return;
            }
            // Joins the document to its XML format: this code selects the rows of the format table
            // by their TIPO_REG.
            const QString strTipoRegistro =
                qv::trimmedUpper(columna(docs->rows.item(1), QStringLiteral("RP_ASOCIADO")));
            const auto pags = cargar(p_strFic_PAGS, QString(), QString(), QStringLiteral("ID_DOCUMENTO"), p_strModelo);
            if (!pags)
                return;
            // Grouped by page, so that the page loop can fetch all the fields of a page with one
            // key.
            const auto cpos = cargar(p_strFic_CPOS, QStringLiteral("ID_PAGINA"), QString(),
                                     QStringLiteral("ID_DOCUMENTO"), p_strModelo);
            if (!cpos)
                return;
            const auto fxml = cargar(p_strFic_FXML, QStringLiteral("TIPO_REG"), QStringLiteral("CONTADOR"),
                                     QStringLiteral("TIPO_REG"), strTipoRegistro);
            if (!fxml)
                return;
            // The rows are filtered and grouped by the same column, so a known record type gives
            // one group and an unknown one gives none.
            if (fxml->groups.count() != 1) {
                fallar(QStringLiteral("Error en la carga del fichero de formato XML: Se cargaron ") +
                       QString::number(fxml->groups.count()) + QStringLiteral(" formatos XML."));
                return;
            }
            const ListaRegistros &colFXML = fxml->groups.item(1);

            // The output is opened only after all the tables have loaded, so a missing or faulty
            // definition leaves no output file behind.
            if (!salida.booAbrir(p_strFicRIM))
                throw qv::VbError::pathFileAccess();
            booAbierta = true;

            RegistroImpresion doc = colCrearRegistroDOC();
            const qv::sys::BuildVersion v = qv::sys::buildVersion();
            // The clock is read once, so date and time belong to the same moment even when the run
            // crosses midnight.
            const QDateTime ahora = QDateTime::currentDateTime();
            strPropiedadObjeto(doc, QStringLiteral("CODIGO_APLICACION"), p_strCodigoAplicacion);
            strPropiedadObjeto(doc, QStringLiteral("VERSION_APLICACION"), p_strVersionAplicacion);
            strPropiedadObjeto(doc, QStringLiteral("VERSION_LIBRERIA"),
                               QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
            strPropiedadObjeto(doc, QStringLiteral("FECHA"), ahora.toString(QStringLiteral("yyyy/MM/dd")));
            strPropiedadObjeto(doc, QStringLiteral("HORA"), ahora.toString(QStringLiteral("HH:mm:ss")));
            // This record goes out before any page is checked, so a caller that passed a
            // collection can find records in it after a failure and must go by the result.
            salida.Escribir(strLineaRegistro(QStringLiteral("DOC"), doc));

            qint32 lngPagina = 0;
            for (const RegistroBAS &pag : pags->rows) {
                ++lngPagina;
                // Outside online mode only the first page of the table is converted, and the
                // others are not even checked.
                if (!p_booOnline && lngPagina > 1)
                    continue;
                const QString strIdPagina = columna(pag, QStringLiteral("ID_PAGINA"));
                // Page ids are matched trimmed and in upper case: " p1 " looks for "K_P1".
                const ListaRegistros *colCampos =
                    cpos->groups.find(QStringLiteral("K_") + qv::trimmedUpper(strIdPagina));
                if (!colCampos) {
                    fallar(QStringLiteral("No se pudo recuperar los campos de la página '") + strIdPagina +
                           QStringLiteral("'."));
                    // The loop goes on after a page without fields, so one run can report the
                    // errors of several pages.
                    continue;
                }
                // Field lines are held back because the page record comes before them and carries
                // their number, which is known only once every field has been tried.
                QStringList colLineasCAM;
                for (const RegistroBAS &fila : *colCampos) {
                    RegistroImpresion cam = colCrearRegistroCAM();
                    strPropiedadObjeto(cam, QStringLiteral("PX"), columna(fila, QStringLiteral("PX")));
                    strPropiedadObjeto(cam, QStringLiteral("PY"), columna(fila, QStringLiteral("PY")));
                    strPropiedadObjeto(cam, QStringLiteral("TIPO"), columna(fila, QStringLiteral("TIPO")));
                    const QString strContador = columna(fila, QStringLiteral("CONTADORPARTIDA"));
                    // A length beyond any printed field is a damaged file,
                    // never something to fill up with blanks.
                    const double dblLongitud = qv::vb::Val(columna(fila, QStringLiteral("NUM")));
                    if (dblLongitud > kLongitudMaximaCampo || dblLongitud < -kLongitudMaximaCampo - 1) {
                        fallar(QStringLiteral("Longitud no válida del campo ") + strContador +
                               QStringLiteral(" de la página '") + strIdPagina + QStringLiteral("'."));
                        continue;
                    }
                    QString strValor;
                    const qint32 lngContador = lngNumeroColumna(strContador);
                    // The value of the field's counter, or why there is none.
                    const RegistroBAS *filaXML = colFXML.find(QStringLiteral("K_") + QString::number(lngContador));
                    QString strNombreXML = filaXML ? columna(*filaXML, QStringLiteral("NOMBRE_VELMORBAI")) : QString();
                    // A bilingual field has one value per language, told apart by a suffix: the
                    // name "X" becomes "X_E" for language "E" and "X_C" when no language is given.
                    if (!strNombreXML.isEmpty() && filaXML &&
                        qv::trimmedUpper(columna(*filaXML, QStringLiteral("BILING"))) == u"S")
                        strNombreXML += u'_' + (p_strIdioma.isEmpty() ? QStringLiteral("C") : p_strIdioma);
                    // An empty name, from a counter without a format row or a row without a name,
                    // is treated as not found without a search.
                    const std::optional<CampoXRP> campoXRP =
                        strNombreXML.isEmpty() ? std::nullopt : colCamposXRP->find(strNombreXML);
                    if (campoXRP) {
                        strValor = campoXRP->VALOR.toString();
                    } else {
                        QString strTexto =
                            QStringLiteral("Campo de impresión no encontrado. Código Númerico del campo: ") +
                            QString::number(lngContador) + u'.';
                        if (!strNombreXML.isEmpty())
                            strTexto += QStringLiteral(" Código XML: '") + strNombreXML + QStringLiteral("'.");
                        AgregarLogError(strTexto, QStringLiteral("booObtenerValorXRP"), p_colErrores, false);
                        if (!m_booOmitirMsgCampoNoEncontrado)
                            qv::MsgBox(strTexto, qv::vbInformation);
                        // Missing data raises this flag but not booFallo, so the method can return
                        // true with fields left out. Callers need to look at both. The box can be
                        // switched off, but the log entry is made either way.
                        p_booErrorFaltaAlgunDato = true;
                    }
                    if (!strValor.isEmpty()) {
                        // A temporary field fits the value by the row's own type, length and
                        // alignment, the same way a printed field does. It is filled silently, so
                        // a faulty column shows no box here. Empty values skip this step, as there
                        // is nothing to fit.
                        clsCampoImpresion objCampo;
                        objCampo.booAsignarPropiedades(&fila, true);
                        qv::Collection colDato;
                        colDato.add(strValor, QStringLiteral("K_") + qv::vb::Trim(strContador));
                        strValor = objCampo.strValor(colDato);
                    }
                    strPropiedadObjeto(cam, QStringLiteral("VALOR"), strValor);
                    // Fields left blank get no line and are not counted in NUM_CAMPOS.
                    if (!qv::vb::Trim(strValor).isEmpty())
                        colLineasCAM << strLineaRegistro(QStringLiteral("CAM"), cam);
                }
                // The flag covers the whole run, not just this page: after the first error no
                // further page is written, but the remaining ones are still read for their own
                // errors.
                if (booFallo)
                    continue;
                const QString strImagen = columna(pag, QStringLiteral("FIC_") + strSufijo);
                RegistroImpresion regPag = colCrearRegistroPAG();
#ifdef QV_GIIMG_MODULO_IMPRESION
                strPropiedadObjeto(regPag, QStringLiteral("COD_PAGINA"), strIdPagina);
#else
                strPropiedadObjeto(regPag, QStringLiteral("COD_PAGINA"),
                                   QLM_FIC::strExtraerNombreSinExtension(strImagen));
#endif
                strPropiedadObjeto(regPag, QStringLiteral("PREIMPRESO_WMF"),
                                   QLM_FIC::strExtraerNombreFichero(strImagen));
                // The number must equal the lines written right after this record: three printable
                // fields give 3, whatever the number of rows in the table.
                strPropiedadObjeto(regPag, QStringLiteral("NUM_CAMPOS"), QString::number(colLineasCAM.size()));
                strPropiedadObjeto(regPag, QStringLiteral("NUM_HOJA"), columna(pag, QStringLiteral("NUM_HOJA")));
                strPropiedadObjeto(regPag, QStringLiteral("DESCRIPCION"),
                                   columna(pag, QStringLiteral("DES_") + strSufijo));
                strPropiedadObjeto(regPag, QStringLiteral("ORIENTACION"), columna(pag, QStringLiteral("ORIENTACION")));
                salida.Escribir(strLineaRegistro(QStringLiteral("PAG"), regPag));
                for (const QString &strLinea : colLineasCAM)
                    salida.Escribir(strLinea);
            }
        })) {
        AgregarLogError(fallo->description(), kXRP_to_RIM, p_colErrores, true);
        booFallo = true;
    }
    // After any failure the file is left uncommitted. The flag is also set in collection mode,
    // where closing does nothing.
    if (booAbierta && !booFallo && !salida.booCerrar()) {
        AgregarLogError(qv::VbError::pathFileAccess().description(), kXRP_to_RIM, p_colErrores, true);
        booFallo = true;
    }
    return !booFallo;
}

bool clsConversorFormatos::booGenerarXML_RIM(const QString &p_strFicXRP, const QString &p_strCarpetaFicherosDefinicion,
                                             const QString &p_strFicResultado, const QString &p_strCodigoAplicacion,
                                             const QString &p_strVersionAplicacion, const QString &p_strModelo,
                                             const QString &p_strIdioma, LogKWE &p_colInforme,
                                             bool &p_booFaltaAlgunDato)
{
    p_booFaltaAlgunDato = false;
    bool booResultado = false;
    if (auto fallo = qv::attempt([&] {
            const auto ruta = [&](const char *p_Nombre) {
                return QLM_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, QString::fromLatin1(p_Nombre));
            };
            const QString strDocs = ruta("DOCS.TXT"), strPags = ruta("PAGS.TXT"), strCpos = ruta("CPOS.TXT"),
                          strFxml = ruta("FXML.TXT");
            bool booFaltan = false;
            // All five files are checked before giving up, so a single run names each one that is
            // missing.
            for (const QString &f : {p_strFicXRP, strDocs, strPags, strCpos, strFxml})
                if (!QLM_FIC::booExisteFichero(f)) {
                    anotar(p_colInforme, QStringLiteral("No se encuentra: ") + f);
                    booFaltan = true;
                }
            if (booFaltan)
                return;
            auto colRegs = std::make_shared<ListaNombres>();
            QString strRIM;
            // The conversion is not online, so the XML holds at most the first page. As a
            // collection is given, no file is opened and strRIM stays empty.
            if (!booXRP_to_RIM(p_strFicXRP, strDocs, strPags, strCpos, strFxml, strRIM, p_strCodigoAplicacion,
                               p_strVersionAplicacion, p_strModelo, p_strIdioma, false, colRegs, p_colInforme,
                               p_booFaltaAlgunDato))
                return;
            // RIM as XML: one REG of every record in order, no declaration
            // and no escaping.
            QByteArray texto = "<IMPRESOS>\r\n<REG NAME='1'>\r\n";
            qint32 n = 0;
            // Numbering starts at 1 with the DOC record; the page record is 2 and its fields
            // follow from 3. The readers of ORDEN depend on the collection keeping the order of
            // writing.
            for (const QString &strLinea : *colRegs)
                texto += qv::codec::toAnsi(QStringLiteral("<SUBREG ORDEN='") + QString::number(++n) +
                                           QStringLiteral("'>") + strLinea + QStringLiteral("</SUBREG>")) +
                         "\r\n";
            texto += "</REG>\r\n</IMPRESOS>\r\n";
            // Caught apart from the outer block so that a failed write is noted with its own text,
            // and the result stays false.
            const auto escrito = qv::attempt([&] {
                qv::safewrite::FileWriter fichero(qv::paths::resolve(p_strFicResultado));
                // The calls run in order and stop at the first that fails, so error() tells of
                // that one.
                if (!fichero.open() || !fichero.write(texto) || !fichero.commit())
                    throw qv::VbError::ofFileError(fichero.error());
            });
            if (escrito) {
                anotar(p_colInforme,
                       QStringLiteral("Error de ejecución: booGenerarFicRIM_XML: ") + escrito->description());
                return;
            }
            // Reached only after the commit; each early return above leaves the result false.
            // Missing field values do not change it and are told through p_booFaltaAlgunDato.
            booResultado = true;
        })) {
        AgregarLogError(fallo->description(), QStringLiteral("booGenerarXML_RIM"), p_colInforme, true);
        return false;
    }
    return booResultado;
}

} // namespace gesiimg
