// The printed copies of a return: each copy goes into a print file of its
// own first, which is then previewed, printed, or in a filing run copied to
// the return's print-info file.
#include "common/qlm_fic.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printmodule/qvm84706/clsdeclaracion847.h"
#include "printmodule/qvm84706/clsmi847.h"
#include "printmodule/qvm84706/objetos.h"
#include "services/gesmidao/clsgestormensajes.h"
#include "services/gesmidao/clsgestorparametros.h"
#include "services/gesprog/clsgestorprogreso.h"

namespace qvm84706 {

namespace {

// The title under which the traps of both printing methods below report their errors.
const QString kTitulo = QStringLiteral("Imprimir Declaración");

} // namespace

// Gives the started processor, or null. It comes from this object if there is one, else from the
// run, else it is built here. The pointer is only lent: the shared pointer in
// ClsProcesadorImpresion keeps the processor alive.
gesiimg::ClsProcesadorImpresion *clsMI847::objIniciarProcesador()
{
    // A processor that failed to start is not tried again: this object goes on answering null.
    if (ClsProcesadorImpresion)
        return m_booProcesadorIniciado ? ClsProcesadorImpresion.get() : nullptr;
    // The run's slot is filled only after a successful start, further down, so what is found there
    // can be marked as started.
    if (clsProcesadorImpresionRun && *clsProcesadorImpresionRun) {
        ClsProcesadorImpresion = *clsProcesadorImpresionRun;
        m_booProcesadorIniciado = true;
        return ClsProcesadorImpresion.get();
    }
    auto procesador = std::make_shared<gesiimg::ClsProcesadorImpresion>();
    const bool booIniciado = procesador->booIniciar(
        m_Entorno.Dtb, clsGestorParametros->strParametro(QStringLiteral("IDIOMA")), QStringLiteral("847"),
        QLM_FIC::strComponerRuta(m_Entorno.strCarpetaPrograma, QStringLiteral("_WMF")), QStringLiteral("QVM84706"),
        m_Entorno.version.lngMajor, m_Entorno.version.lngMinor, m_Entorno.version.lngRevision,
        QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("MI_DEFIMP_PAGINAS"), QStringLiteral("MI_DEFIMP_CAMPOS"),
        QStringLiteral("MI_DEFIMP_LISTAS"), QStringLiteral("MI_MENSAJES_PROIMP"));
    // Kept even when it did not start: its folders go with this object.
    ClsProcesadorImpresion = procesador;
    m_booProcesadorIniciado = booIniciado;
    if (!booIniciado)
        return nullptr;
    // Offered to the run only now that it has started; after a failure the slot stays empty and
    // the next return builds its own.
    if (clsProcesadorImpresionRun)
        *clsProcesadorImpresionRun = procesador;
    return procesador.get();
}

// Writes the pages of one copy into p_objProcImp and leaves closing the document to the caller.
// The copy's name and the barcode's image must be settled before the values are collected, because
// the pages print from that collection and not from the objects.
bool clsMI847::booImprInteresadoAdministracion(bool p_booAdministracion, colObjetosMEM &p_colValores,
                                               gesiimg::ClsProcesadorImpresion &p_objProcImp, bool p_booInternet)
{
    bool booFallo = false;
    const auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(kTitulo, p_Paso))
            booFallo = true;
    };
    qv::Collection colDatos;
    // The name printed on the copy: message 145 for the administration's, 146 for the taxpayer's.
    paso([&] {
        const QString strEjemplar = qv::vb::Trim(
            strMensaje(p_booAdministracion ? QStringLiteral("145") : QStringLiteral("146"), QStringLiteral("MEN")));
        clsGestorObjetos->AsignarValor(kOtros, QStringLiteral("EJEMPLAR"), strEjemplar, *p_colValores.item(kOtros));
    });
    // The taxpayer's copies carry no barcode.
    if (!p_booAdministracion)
        EliminarImagenCodigo(p_colValores);
    paso([&] {
        if (!clsDeclaracion847().booObtenerMAC_IMP(*clsGestorObjetos, p_colValores, colDatos, false))
            booFallo = true;
    });
    // A cancelled run prints no pages but is not a failure, so the result can still be true.
    if (!booFallo && !booCancelado()) {
        paso([&] {
            const qv::Collection sinListas;
            const bool booImprimirSiempre = false;
            // S is asked for only by the taxpayer's copy of a filing run; the administration's
            // copy, and both copies in any other run, use the pages marked N.
            const QString strMarca = p_booAdministracion || !p_booInternet ? QStringLiteral("N") : QStringLiteral("S");
            if (!p_booAdministracion && booCancelado())
                return;
            const QString strTitulo = p_booAdministracion ? QStringLiteral("Mod.847 - Administración")
                                                          : QStringLiteral("Mod.847 - Interesado 2");
            // The page list comes from this object's own processor while the output goes to the
            // one passed in, so objIniciarProcesador must have succeeded before.
            for (const auto &pagina : *ClsProcesadorImpresion->colPaginas()) {
                if (pagina && pagina->strMarca(QStringLiteral("NET")) == strMarca)
                    p_objProcImp.ImprimirPagina(colDatos, pagina->strCodigo, strTitulo, booImprimirSiempre, sinListas);
            }
        });
        // The pages are in the print file by now, so the image can go; the taxpayer's copy that
        // may follow carries none.
        if (p_booAdministracion)
            EliminarImagenCodigo(p_colValores);
    }
    return !booFallo;
}

// The administration's copy comes first, because it needs the barcode's image and the taxpayer's
// copy removes it. A failure in the first keeps the second from being made. Each copy is closed
// with FinalizarDocumento before it is previewed, printed or copied.
bool clsMI847::booImprimirDeclaracion(colObjetosMEM &p_colValores, const QString &p_strReferencia,
                                      gesprog::clsGestorProgreso &p_GestorProgreso, bool p_booInternet,
                                      const QString &p_strFicheroImpresion)
{
    bool booFallo = false;
    const auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(kTitulo, p_Paso))
            booFallo = true;
    };
    qint16 intInteresado = 0, intAdministracion = 0;
    QString strImpresora, strIdioma;
    bool booPrevisualizar = false, booSoloUnDoc = false;
    paso([&] {
        // Both counts are read in every run: one that is no whole number
        // fails filing runs too.
        const auto copias = [&](const char *p_strNombre) {
            const QString strValor = clsGestorParametros->strParametro(QString::fromLatin1(p_strNombre));
            if (!qv::vb::IsNumeric(qv::Variant(strValor)))
                throw qv::VbError::typeMismatch();
            return qv::vb::CInt(qv::Variant(strValor));
        };
        intInteresado = copias("COP_INT");
        intAdministracion = copias("COP_ADM");
        // A filing run overrides both counts: one taxpayer's copy, whose print file is copied at
        // the end, and none for the administration.
        if (p_booInternet) {
            intInteresado = 1;
            intAdministracion = 0;
        }
        strImpresora = clsGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        // In a collective run the preview stays off whatever the parameter says.
        booPrevisualizar =
            clsGestorParametros->strParametro(QStringLiteral("PREVISUALIZAR")).toUpper() == u"X" && !booColectiva;
        booSoloUnDoc = clsGestorParametros->strParametro(QStringLiteral("SOLO_UN_DOC")).toUpper() == u"X";
        strIdioma = clsGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    });
    // Null stands both for parameters that could not be read and for a processor that did not
    // start, so one test covers the two.
    gesiimg::ClsProcesadorImpresion *procesador = booFallo ? nullptr : objIniciarProcesador();
    if (!procesador)
        booFallo = true;

    // Says whether the administration's copy goes to the printer: set directly when there is no
    // preview, otherwise by the preview. The taxpayer's copies follow the same answer.
    bool booImpresionSolicitada = false;
    if (!booFallo && intAdministracion > 0) {
        std::shared_ptr<gesiimg::ClsProcesadorImpresion> fichero;
        paso([&] {
            fichero = procesador->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), p_strReferencia, true);
        });
        // Empty after a trapped error as well as when no print file was given; both fail the
        // return.
        if (!fichero) {
            booFallo = true;
        } else {
            if (!booImprInteresadoAdministracion(true, p_colValores, *fichero, p_booInternet))
                booFallo = true;
            paso([&] { fichero->FinalizarDocumento(); });
            if (!booFallo) {
                if (booPrevisualizar)
                    paso([&] {
                        fichero->Preview_ModoDeclaracion(p_strReferencia, strIdioma, strImpresora,
                                                         booImpresionSolicitada);
                    });
                else
                    booImpresionSolicitada = true;
            }
            if (booImpresionSolicitada)
                paso([&] {
                    if (!fichero->booImprimir_DocFichero(fichero->strFicheroDOC(), strImpresora, !booSoloUnDoc))
                        booFallo = true;
                });
            // With one document for the whole return, it is ended here only if no taxpayer's
            // copies follow; otherwise they go into it and it is ended after them.
            if (!booFallo && intInteresado == 0 && booSoloUnDoc)
                paso([&] { fichero->FinImpresionDocFichero(); });
        }
    }

    // A cancel between the two copies skips the second without failing the return.
    if (!booFallo && !p_GestorProgreso.booCancelado() && intInteresado > 0) {
        std::shared_ptr<gesiimg::ClsProcesadorImpresion> fichero;
        paso([&] {
            fichero = procesador->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), p_strReferencia, true);
        });
        if (!fichero) {
            booFallo = true;
        } else {
            if (!booImprInteresadoAdministracion(false, p_colValores, *fichero, p_booInternet))
                booFallo = true;
            paso([&] { fichero->FinalizarDocumento(); });
            // A filing run never sends this copy to the printer. Elsewhere it follows the answer
            // given for the administration's copy, if there was one: with one administration copy
            // and two taxpayer's, a preview that asks for no printing leaves all three unprinted.
            // With no administration copies the two are printed.
            if (!p_booInternet && (booImpresionSolicitada || intAdministracion <= 0)) {
                // The same print file is sent once per copy. A copy that fails does not stop the
                // loop; it only marks the return as failed.
                for (qint16 i = 1; i <= intInteresado; ++i)
                    paso([&] {
                        if (!fichero->booImprimir_DocFichero(fichero->strFicheroDOC(), strImpresora, !booSoloUnDoc))
                            booFallo = true;
                    });
            }
            if (!booFallo && booSoloUnDoc)
                paso([&] { fichero->FinImpresionDocFichero(); });
            // The print-info file is a temporary of the run's own folder.
            if (!booFallo && !p_strFicheroImpresion.isEmpty())
                paso([&] {
                    if (!QLM_FIC::booCopiarFicheroTemporal(fichero->strFicheroDOC(), p_strFicheroImpresion))
                        booFallo = true;
                });
        }
    }
    // One printer document per return: a failed return does not leave its
    // document open for the next one's copies.
    if (booSoloUnDoc && ClsProcesadorImpresion)
        qv::trapSilently([&] { ClsProcesadorImpresion->FinImpresionDocFichero(); });
    return !booFallo;
}

} // namespace qvm84706
