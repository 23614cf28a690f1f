// A filing run: each return's place in the filing file while it is
// processed; at the end, the check that the returns may travel in one file,
// the file itself and the filing sheet.
#include <QFile>
#include <QFileInfo>

#include "common/qlm_fic.h"
#include "common/qlm_str.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printmodule/gesximg/clsgestor_xml.h"
#include "printmodule/qvm84706/clsdeclaracion847.h"
#include "printmodule/qvm84706/clsmi847.h"
#include "printmodule/qvm84706/objetos.h"
#include "services/gesmidao/clsgestorparametros.h"
#include "services/gesprog/clsgestorprogreso.h"

namespace qvm84706 {

namespace {

// They stand where an error entry carries a return's reference: the first for the check of the
// returns together, the second for writing the file.
const QString kReferenciaCheck = QStringLiteral("-----------");
const QString kReferenciaRun = QStringLiteral("----------");

} // namespace

// Adds one return to the filing file's data, together with its barcode record and the name of its
// print-info file. The name still stands in p_strFicheroImpresion after a failure, although its
// file has been removed, so callers must go by the result.
bool clsMI847::booAcumularDeclaracionInternet(colObjetosMEM &p_colValores, const qv::CollectionRef &p_colPDF,
                                              QString &p_strFicheroImpresion)
{
    bool booCorrecto = false;
    // Cleared first, so that the removal at the end can only concern a name made in this call and
    // not one left from an earlier return.
    p_strFicheroImpresion.clear();
    qv::trap(QStringLiteral("Acumular Declaración Internet"), [&] {
        p_strFicheroImpresion = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KWE"));
        if (p_strFicheroImpresion.isEmpty())
            return;
        // Held by a shared reference because it is handed on to clsGestorXML with the return.
        auto colDatos = qv::newCollection();
        if (!clsDeclaracion847().booObtenerMAC_IMP(*clsGestorObjetos, p_colValores, *colDatos, true))
            return;
        clsGestorXML->AddDeclaracion(colDatos, qv::newCollection(), p_colPDF, false, p_strFicheroImpresion);
        // Set only after the return has been added: an error thrown anywhere before leaves it
        // false and leads to the removal below.
        booCorrecto = true;
    });
    // A return that is not in the filing file leaves no print-info file.
    if (!booCorrecto && !p_strFicheroImpresion.isEmpty())
        QFile::remove(p_strFicheroImpresion);
    return booCorrecto;
}

// Tells whether the text is new to the collection, adding it if so. The key is trimmed and in
// upper case, so two texts that differ only in outer blanks or in case count as the same.
bool clsMI847::booAgregarElementoUnico(const QString &p_strTexto, qv::KeyedCollection<QString> &p_Col)
{
    const QString strClave = qv::trimmedUpper(p_strTexto);
    return qv::resultOrFalse([&] { return p_Col.tryAdd(strClave, strClave); });
}

// Checks that every return has model 847, that no NIF comes twice and that all share the first
// one's period and year. All the returns are gone through before deciding, so one run logs every
// conflict. Only if there is none is p_colXML refilled; otherwise it keeps what it held.
bool clsMI847::booValidarModeloEjercicioPeriodoXML(const ListaDeclaraciones &p_colDatosInternet,
                                                   ListaErrores &p_colErrores, qv::Collection &p_colXML)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Validar Modelo, Ejercicio y Período"), [&] {
        bool booFallo = false;
        qv::KeyedCollection<QString> colNifs;
        QString strPeriodo;
        qint32 lngEjercicio = 0;
        // The first return sets the period and the year that the others are measured against, so
        // it cannot conflict with itself.
        bool booPrimera = true;
        // Logs and carries on: the flag is looked at only after the last return, and a return may
        // get several entries.
        const auto registrar = [&](const char *p_strCodigo, const QString &p_strDetalle) {
            booFallo = true;
            Registrar(p_colErrores, QString::fromLatin1(p_strCodigo), QStringLiteral("GRV"),
                      strMensaje(QString::fromLatin1(p_strCodigo), QStringLiteral("GRV")) + p_strDetalle,
                      kReferenciaCheck);
        };
        for (const auto &declaracion : p_colDatosInternet) {
            gesodao::ObjetoMEM &x = *declaracion->item(kXmlimp);
            QString strModelo, strPeriodoDeclaracion, strNif;
            qint32 lngEjercicioDeclaracion = 0;
            clsGestorObjetos->RecuperarValor(kXmlimp, QStringLiteral("XML_MODELO"), strModelo, x);
            clsGestorObjetos->RecuperarValor(kXmlimp, QStringLiteral("XML_EJERCICIO"), lngEjercicioDeclaracion, x);
            clsGestorObjetos->RecuperarValor(kXmlimp, QStringLiteral("XML_PERIODO"), strPeriodoDeclaracion, x);
            clsGestorObjetos->RecuperarValor(kXmlimp, QStringLiteral("XML_NIF"), strNif, x);
            // A NIF already seen is logged again for each further return that has it: three
            // returns with one NIF give two entries.
            if (!booAgregarElementoUnico(strNif, colNifs))
                registrar("110", QStringLiteral(" -> ") + strNif);
            if (strModelo != u"847")
                registrar("005", strModelo);
            if (booPrimera) {
                strPeriodo = strPeriodoDeclaracion;
                lngEjercicio = lngEjercicioDeclaracion;
                booPrimera = false;
            }
            // Compares the printed literal of the period, which is what
            // booObtenerValoresCalculados puts in XML_PERIODO. With periods 1, 1 and 2, only the
            // third return is logged.
            if (strPeriodoDeclaracion != strPeriodo)
                registrar("109", QString());
            if (lngEjercicioDeclaracion != lngEjercicio)
                registrar("108", QString());
        }
        if (booFallo)
            return;
        // The data common to the file, from the first return (there must be
        // one).
        gesodao::ObjetoMEM &primera = *p_colDatosInternet.at(0)->item(kXmlimp);
        // Emptied only now, once the returns have passed, so that values of an earlier file do not
        // stay beside the new ones.
        p_colXML.clear();
        // The argument only gives the type to read, text or whole number, and then serves as the
        // place the value is read into. The key is K_ and the property's counter, so a counter of
        // 12 gives K_12.
        const auto agregar = [&](const char *p_strPropiedad, auto p_valor) {
            const QString p = QString::fromLatin1(p_strPropiedad);
            clsGestorObjetos->RecuperarValor(kXmlimp, p, p_valor, primera);
            p_colXML.add(p_valor, QStringLiteral("K_") + QString::number(clsGestorObjetos->lngContador(kXmlimp, p)));
        };
        agregar("XML_MODELO", QString());
        agregar("XML_EJERCICIO", qint32(0));
        agregar("XML_COD_PERIODO", QString());
        agregar("XML_ORIGEN", QString());
        // Reached only when all four values are in; an error on the way leaves the result false.
        booCorrecto = true;
    });
    return booCorrecto;
}

// Writes the file from the returns already added to clsGestorXML and the common values in
// p_colXML, so it has to come after both have been filled.
bool clsMI847::booGenerarFicheroInternet(const QString &p_strFicheroInternet, const ListaDeclaraciones &,
                                         ListaErrores &p_colErrores, const qv::CollectionRef &p_colXML)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Generar Fichero Internet"), [&] {
        // A copy of the name is handed over, so whatever is done to it there does not reach the
        // caller.
        QString strFichero = p_strFicheroInternet;
        if (clsGestorXML->booGenerarFichero(strFichero, p_colXML, false)) {
            booCorrecto = true;
            return;
        }
        // E1 becomes message 105 and E2 message 106; any other code, an empty one included,
        // becomes 107.
        const QString strCodigo = clsGestorXML->strCodigoError == u"E1"   ? QStringLiteral("105")
                                  : clsGestorXML->strCodigoError == u"E2" ? QStringLiteral("106")
                                                                          : QStringLiteral("107");
        Registrar(p_colErrores, strCodigo, QStringLiteral("GRV"), strMensaje(strCodigo, QStringLiteral("GRV")),
                  kReferenciaRun);
    });
    return booCorrecto;
}

// Builds the nested collections the list page prints from: LISTADO_INTERNET holds DATOS, with one
// row per return, and an empty TOTALES. Within a row the values are found by the counters of their
// properties.
bool clsMI847::booCargarColeccionListado(const ListaDeclaraciones &p_colValores, qv::Collection &p_colListas)
{
    return qv::trap(QStringLiteral("Cargar Colección Listado"), [&] {
        auto colFilas = qv::newCollection();
        // Rows are numbered from 1 in the order of the returns; the number is not read from the
        // return but written here under XML_NUMERACION's key.
        qint16 intFila = 1;
        const auto clave = [&](const char *p_strPropiedad) {
            return QStringLiteral("K_") +
                   QString::number(clsGestorObjetos->lngContador(kXmlimp, QString::fromLatin1(p_strPropiedad)));
        };
        for (const auto &declaracion : p_colValores) {
            auto fila = qv::newCollection();
            fila->add(intFila, clave("XML_NUMERACION"));
            // These five are read as text, so the amount appears in the form it was already given
            // when the return was worked out.
            for (const char *p : {"XML_NIF", "XML_NOMBRE", "XML_FORMA_PAGO", "XML_RESULTADO", "XML_TIPO_RESULTADO"}) {
                QString strValor;
                clsGestorObjetos->RecuperarValor(kXmlimp, QString::fromLatin1(p), strValor,
                                                 *declaracion->item(kXmlimp));
                fila->add(strValor, clave(p));
            }
            colFilas->add(fila);
            ++intFila;
        }
        auto lista = qv::newCollection();
        lista->add(colFilas, QStringLiteral("DATOS"));
        lista->add(qv::newCollection(), QStringLiteral("TOTALES"));
        // Added last, so a failure while the rows are being built leaves p_colListas without a
        // half-made list.
        p_colListas.add(lista, QStringLiteral("LISTADO_INTERNET"));
    });
}

// Prints the sheet that goes with the filing file. The file must already be written, because its
// date and size are read from the disk. The file's data are put into the first return's object,
// whose values then fill the sheet.
bool clsMI847::booImprimirHojaInternet(const ListaDeclaraciones &p_colValores,
                                       gesiimg::ClsProcesadorImpresion &p_objProcImp, const QString &p_strReferencia)
{
    bool booFallo = false;
    const QString strTitulo = QStringLiteral("Imprimir Hoja Internet");
    const auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(strTitulo, p_Paso))
            booFallo = true;
    };
    QString strFichero, strIdioma, strImpresora, strAjustado, strVersion;
    bool booPrevisualizar = false;
    qv::Collection colDatos;
    paso([&] {
        strFichero = clsGestorParametros->strParametro(QStringLiteral("F_INTERNET"));
        strIdioma = clsGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        strImpresora = clsGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        booPrevisualizar = clsGestorParametros->strParametro(QStringLiteral("PREVISUALIZAR")).toUpper() == u"X";
        // The path is shortened to the length that the property XML_NOM_FIC_AJUSTADO allows, while
        // XML_FIC_NOM keeps it whole.
        strAjustado = QLM_STR::strAbreviarRuta(
            strFichero, clsGestorObjetos->lngNumero(kXmlimp, QStringLiteral("XML_NOM_FIC_AJUSTADO")));
        strVersion = strObtenerVersion(*clsGestorParametros, QStringLiteral("2006"));
    });
    // Without the parameters there is neither a file to describe nor a printer, so nothing is
    // started.
    if (booFallo)
        return false;
    bool booDatos = true;
    // Each return must be able to give its print values, and the loop ends at the first that
    // cannot. Only the first return's are kept, since they hold the file's data.
    for (qsizetype i = 0; i < p_colValores.size() && booDatos; ++i) {
        colObjetosMEM &declaracion = *p_colValores.at(i);
        // Must come before the values are collected further down, or the sheet would be printed
        // without the file's name, date, size and number of returns.
        if (i == 0)
            paso([&] {
                gesodao::ObjetoMEM &x = *declaracion.item(kXmlimp);
                const QFileInfo info(strFichero);
                const auto poner = [&](const char *p, const qv::Variant &valor) {
                    clsGestorObjetos->AsignarValor(kXmlimp, QString::fromLatin1(p), valor, x);
                };
                poner("XML_FIC_NOM", strFichero);
                poner("XML_NOM_FIC_AJUSTADO", strAjustado);
                poner("XML_FIC_FECHA", info.lastModified().date().toString(QStringLiteral("dd/MM/yyyy")));
                // The size in bytes, grouped in thousands: 1234567 is split into 1, 234 and 567.
                // The mask's last 0 makes an empty file show 0 instead of a blank.
                poner("XML_FIC_TAM", qv::vb::Format(qv::Variant(double(info.size())), QStringLiteral("###,###,##0")));
                poner("XML_NUM_DEC", qint32(p_colValores.size()));
                poner("VERSION", strVersion);
            });
        qv::Collection colDeclaracion;
        // Stays false if collecting throws, so an error and a refusal end the loop in the same
        // way.
        bool booMAC = false;
        paso([&] {
            booMAC = clsDeclaracion847().booObtenerMAC_IMP(*clsGestorObjetos, declaracion, colDeclaracion, true);
        });
        if (!booMAC) {
            booDatos = false;
            booFallo = true;
        } else if (i == 0) {
            colDatos = colDeclaracion;
        }
    }
    if (!booDatos)
        return false;
    // The codes of the two pages used for several returns, found by their special marks C and L.
    // If several pages carry the same mark, the last one counts.
    QString strPaginaC, strPaginaL;
    paso([&] {
        for (const auto &pagina : *p_objProcImp.colPaginas()) {
            if (!pagina)
                continue;
            if (pagina->strEspecial == u"C")
                strPaginaC = pagina->strCodigo;
            if (pagina->strEspecial == u"L")
                strPaginaL = pagina->strCodigo;
        }
    });
    // The manager may be null, and then there is nothing to cancel. A cancel leaves before any
    // page is printed and is not a failure in itself.
    if (clsGestorProgreso && clsGestorProgreso->booCancelado())
        return !booFallo;
    const QString strTituloHoja = QStringLiteral("Modelo 847 - Hoja Intenet");
    const qv::Collection sinListas;
    const bool booImprimirSiempre = false;
    paso([&] {
        // A single return fits on page 84702 and needs no list. With two or more, page C comes
        // first, followed by page L with one row per return and as many annexes as it takes.
        if (p_colValores.size() <= 1) {
            p_objProcImp.ImprimirPagina(colDatos, QStringLiteral("84702"), strTituloHoja, booImprimirSiempre,
                                        sinListas);
            return;
        }
        p_objProcImp.ImprimirPagina(colDatos, strPaginaC, strTituloHoja, booImprimirSiempre, sinListas);
        qv::Collection colListas;
        if (booCargarColeccionListado(p_colValores, colListas))
            p_objProcImp.booImprimirPagina_y_Anexos(strPaginaL, colDatos, colListas, false);
        else
            booFallo = true;
    });
    // The document is closed before the preview or the printer takes its file.
    paso([&] { p_objProcImp.FinalizarDocumento(); });
    // Without a preview the sheet is printed straight away. With one it starts as false and only
    // the preview can set it, so a preview that fails prints nothing.
    bool booImprimir = !booPrevisualizar;
    if (booPrevisualizar)
        paso([&] { p_objProcImp.Preview_ModoDeclaracion(p_strReferencia, strIdioma, strImpresora, booImprimir); });
    if (booImprimir)
        paso([&] {
            if (!p_objProcImp.booImprimir_DocFichero(p_objProcImp.strFicheroDOC(), strImpresora, true))
                booFallo = true;
        });
    return !booFallo;
}

} // namespace qvm84706
