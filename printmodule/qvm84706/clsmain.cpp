/*
 * Runs a whole print job: it loads the managers one after another, checks the data file, cuts it
 * into returns and closes the job with a list of entries in the error file. Lines pile up until
 * the next "R01" record, and the batch then goes to a fresh clsMI847 that borrows the managers
 * owned here. Failures met on the way are only noted, and become entries when the list is closed,
 * so closing has to come after the last step that can fail. A filing run also keeps the values of
 * its returns until the end, where they make one filing file and its sheet. Runs that stop before
 * the reading still try to leave an error file with opening, failure and closing entries.
 */
#include "printmodule/qvm84706/clsmain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <optional>

#include "common/qlm_fic.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/regularfile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printmodule/gesximg/clsgestor_xml.h"
#include "printmodule/qvm84706/etapas.h"
#include "printmodule/qvm84706/funcionesbasicas.h"
#include "printmodule/qvm84706/principal.h"
#include "services/gesmidao/unattendedboxes.h"
#include "services/gesprog/clsgestorprogreso.h"
#include "validation/orvix40/general.h"

namespace qvm84706 {

using qv::Currency;

namespace {

// Reference of the entries that belong to the run and to no single return. It is as long as the
// references made for returns, "REF" and seven digits.
const QString kReferenciaRun = QStringLiteral("----------");
// Well beyond the most returns a run takes (32,767 of a few thousand
// characters each), short of what would exhaust the memory of the lines.
constexpr qint64 kMaximoFicheroDatos = qint64(1) << 30;
// In bytes, 1,048,576. It bounds the line buffer, which is never made larger than this plus one
// byte.
constexpr qint64 kMaximoLinea = 1 << 20;

} // namespace

// The XML manager is made here because the header only declares its type. The environment is held
// by reference, so it must outlive this object.
clsMain::clsMain(const Entorno &p_Entorno)
    : objGestorXML(std::make_unique<gesximg::clsGestor_XML>()), m_Entorno(p_Entorno)
{
    objGestorErrores.strCodigoErroresEjecucion = QStringLiteral("102");
}

clsMain::~clsMain()
{
    // The print processor exists only if a return or the filing sheet started it. The pipelines
    // leave its folders in place for the next return, so this is where they are removed; the trap
    // keeps an exception from leaving the destructor.
    qv::trapSilently([&] {
        if (objProcesadorImpresion)
            objProcesadorImpresion->DestruirCarpetasTemporales();
    });
}

QString clsMain::strCarpeta(const QString &p_strNombre) const
{
    return QLM_FIC::strComponerRuta(m_Entorno.strCarpetaPrograma, p_strNombre);
}

QString clsMain::strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const
{
    // The language is looked up at each call, so a text follows the IDIOMA parameter as it stands
    // at that moment.
    return objGestorMensajes.strMensaje(p_strCodigo, p_strTipo,
                                        objGestorParametros.strParametro(QStringLiteral("IDIOMA")));
}

// Initialisation.

bool clsMain::booInicializarAplicacion(const QStringList &p_Argumentos)
{
    QString strPaso;
    bool booCorrecto = true;
    // Runs one step, and only while the earlier ones have succeeded, so the calls below can be
    // written as a flat list. A step that throws is reported in a box under its own name; a step
    // that merely returns false stops the rest with no box from here.
    const auto paso = [&](const char *p_strPaso, auto &&p_Paso) {
        if (!booCorrecto)
            return;
        strPaso = QString::fromUtf8(p_strPaso);
        if (auto fallo = qv::attempt([&] { booCorrecto = p_Paso(); })) {
            qv::MsgBox(strPaso + QStringLiteral("\r\n") + fallo->description(), qv::vbInformation,
                       QStringLiteral("Inicializando Aplicación"));
            booCorrecto = false;
        }
    };
    paso("Cargando fichero de configuración ...",
         [&] { return objGestorParametros.booCargarConfiguracion(m_Entorno.Dtb, QStringLiteral("MI_PARAMETROS")); });
    paso("Cargando fichero de parámetros ...", [&] {
        // The run's own copies may not be named as one of its files.
        objGestorParametros.booPantalla = m_Entorno.booPantalla;
        objGestorParametros.colFicherosPropios = {
            strCarpeta(QStringLiteral("KWEPAR.TXT")), strCarpeta(QStringLiteral("KWEDAT.TXT")),
            strCarpeta(QStringLiteral("KWEERR.TXT")), strCarpeta(QStringLiteral("DEVURU.TXT"))};
        // Set back to true before the call that receives it, so a refusal left by an earlier load
        // cannot be taken for this one's.
        booAceptado = true;
        const bool booCargado = objGestorParametros.booCargar_FicParametros(p_Argumentos, booAceptado, false);
        // Kept apart from the step's result: booFicheroErroresPreparado asks for it later, even
        // when the initialisation stopped at another step.
        m_booParametros = booCargado;
        return booCargado;
    });
    // A refusal leaves through here with the state of the steps so far. If that is true,
    // booRealizarDeclaraciones goes on to test booAceptado and notes "173"; if it is false, it
    // notes "102" instead.
    if (!booAceptado)
        return booCorrecto;
    paso("Validando Fichero de parámetros ...", [&] {
        QString strError;
        if (objGestorParametros.booValidarParametros(strError))
            return true;
        qv::MsgBox(strError, qv::vbExclamation, QStringLiteral("Fichero INI"));
        return false;
    });
    // The value is dropped: this step can fail only if reading the parameter throws.
    paso("Obteniendo nombre del fichero de datos ...", [&] {
        (void)objGestorParametros.strParametro(QStringLiteral("F_DATOS"));
        return true;
    });
    paso("Cargando el gestor de Objetos ...",
         [&] { return objGestorObjetos.booCargarGestorObjetos(m_Entorno.Dtb, QStringLiteral("MI_OBJETOS")); });
    // This manager and the PDF one below are two objects of the same class, told apart by the
    // format table each loads.
    paso("Cargando el gestor de Ficheros ...",
         [&] { return objProcesadorFicheros.booFormatos_Cargar(m_Entorno.Dtb, QStringLiteral("MI_FORMATO_ENTRADA")); });
    paso("Cargando el procesador del PDF ...",
         [&] { return objProcesadorPDF.booFormatos_Cargar(m_Entorno.Dtb, QStringLiteral("MI_FORMATO_PDF")); });
    paso("Cargando el gestor XML ...", [&] {
        objGestorXML->strDEVURU = strCarpeta(QStringLiteral("DEVURU.TXT"));
        objGestorXML->lngMaxTamano = 5000000;
        objGestorXML->lngMaxDeclaraciones = 101;
        return objGestorXML->booCargarFormato(m_Entorno.Dtb, QStringLiteral("MI_FORMATO_XML"));
    });
    // Comes after the parameters because the error file's name is one of them. If an earlier step
    // fails this one is skipped, and booTerminarSinLectura prepares the file instead.
    paso("Cargando el gestor de Errores ...", [&] { return booFicheroErroresPreparado(); });
    paso("Cargando gestor de mensajes ...", [&] {
        // Remembered so that booTerminarSinLectura loads the messages only when this step did not.
        m_booMensajes = objGestorMensajes.booCargarMensajes(m_Entorno.Dtb, QStringLiteral("MI_MENSAJES"));
        return m_booMensajes;
    });
    return booCorrecto;
}

bool clsMain::booFicheroErroresPreparado()
{
    // Prepared once per run. A second call must not reach the emptying below, which would wipe
    // what had been written; a failed attempt leaves the flag false, so it can be tried again.
    if (m_booErrores)
        return true;
    // Whatever else was refused, a run writes only to an error file that is
    // neither its input nor one of its own copies.
    QString strError;
    if (!m_booParametros || !objGestorParametros.booValidarFicheros(strError))
        return false;
    const QString strFichero = objGestorParametros.strParametro(QStringLiteral("F_ERRORES"));
    if (qv::vb::Trim(strFichero).isEmpty())
        return false;
    // The name is given before the two calls below, which open the way to writing: the first loads
    // the log format, the second empties the file. The flag becomes true only if both succeed.
    objGestorErrores.setStrFicheroErrores(strFichero);
    // The file is emptied in place, through the descriptor the run keeps:
    // deleting it would let another name take its place.
    m_booErrores = objGestorErrores.booInicializar(m_Entorno.Dtb, QStringLiteral("MI_FORMATO_LOG")) &&
                   objGestorErrores.booVaciarFicheroErrores();
    return m_booErrores;
}

bool clsMain::booComprobarFicheroDatos(QString &p_strMotivo)
{
    // Stays false if something below throws; the caller then reports the failure with whatever
    // reason had been filled in.
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Realizar Copia"), [&] {
        QString strTitulo = QStringLiteral("Rorozozi Dalm Korrseta 847 - 2007 V.") +
                            QString::number(m_Entorno.version.lngMajor) + u'.' +
                            QString::number(m_Entorno.version.lngMinor);
        // A zero revision is left out of the title: 1.2.0 ends in "V.1.2", 1.2.3 in "V.1.2.3".
        if (m_Entorno.version.lngRevision > 0)
            strTitulo += u'.' + QString::number(m_Entorno.version.lngRevision);
        const QString strDatos = objGestorParametros.strParametro(QStringLiteral("F_DATOS"));
        // A lone "-" counts as no name at all. The trimmed text serves only this comparison; the
        // existence check and the message use the name as given.
        const QString strRecortado = qv::vb::Trim(strDatos);
        QString strSufijo;
        if (strRecortado.isEmpty() || strRecortado == u"-") {
            // No data file named.
        } else if (!QLM_FIC::booExisteFichero(strDatos)) {
            strSufijo = QStringLiteral(" (") + strDatos + u')';
        } else {
            // The one way to succeed, and it shows nothing. The other two cases fall through to
            // the shared message, with the file's name in brackets only when there was one.
            booCorrecto = true;
            return;
        }
        p_strMotivo = strMensaje(QStringLiteral("534"), QStringLiteral("MEN")) + strSufijo;
        qv::MsgBox(p_strMotivo, qv::vbInformation, strTitulo);
    });
    return booCorrecto;
}

bool clsMain::booRealizarDeclaraciones(const QStringList &p_Argumentos, gesprog::clsGestorProgreso &p_GestorProgreso,
                                       const QString &p_strFalloPrevio)
{
    // Only the last line of the step below can make this true, so an early stop or an exception
    // answers false.
    bool booResultado = false;
    qv::trapSilently([&] {
        // Each early stop follows the same two moves: note the failure, then let
        // booTerminarSinLectura write it. The order matters, since the second turns the noted
        // failures into entries.
        if (!booInicializarAplicacion(p_Argumentos)) {
            qv::MsgBox(QStringLiteral("Error en la inicialización de objetos"), qv::vbExclamation,
                       QStringLiteral("Inicializar Objetos"));
            AnotarFallo(QStringLiteral("102"), QStringLiteral("Error en la inicialización de objetos"));
            booTerminarSinLectura();
            return;
        }
        if (!booAceptado) {
            AnotarFallo(QStringLiteral("173"));
            booTerminarSinLectura();
            return;
        }
        // Known before the run began, yet looked at only now: reporting it needs the parameters,
        // the messages and the error file that the initialisation prepares.
        if (!p_strFalloPrevio.isEmpty()) {
            // The leading space separates the detail from the message, because
            // booCerrarListaErrores joins the two with nothing between.
            AnotarFallo(QStringLiteral("170"), u' ' + p_strFalloPrevio);
            booTerminarSinLectura();
            return;
        }
        QString strMotivo;
        if (!booComprobarFicheroDatos(strMotivo)) {
            AnotarFallo(QStringLiteral("102"), u' ' + strMotivo);
            booTerminarSinLectura();
            return;
        }
        // The copies' results are not used: a copy that fails does not stop the run. These two are
        // taken before the reading, while the error file's copy waits until the reading has
        // written it.
        booRealizarCopia(objGestorParametros.strFicheroParametros, strCarpeta(QStringLiteral("KWEPAR.TXT")));
        booRealizarCopia(objGestorParametros.strParametro(QStringLiteral("F_DATOS")),
                         strCarpeta(QStringLiteral("KWEDAT.TXT")));
        const bool booLeido = booLeerFicheroDatos(p_GestorProgreso);
        booRealizarCopia(objGestorParametros.strParametro(QStringLiteral("F_ERRORES")),
                         strCarpeta(QStringLiteral("KWEERR.TXT")));
        // Entries are judged as well as the reading's answer, since a return can put a "GRV" entry
        // in the list through its own pipeline. One such entry is enough to fail the run.
        bool booGrave = false;
        for (const qv::Variant &v : std::as_const(colErrores))
            if (v.asCollection().item(QStringLiteral("TIPO")).toString() == u"GRV")
                booGrave = true;
        booResultado = booLeido && !booGrave;
    });
    return booResultado;
}

// The error list.

void clsMain::AnotarFallo(const QString &p_strCodigo, const QString &p_strDetalle)
{
    // The flag acts at once, ending the reading loop and barring the filing steps. The code and
    // detail wait in the list until booCerrarListaErrores makes entries of them, after those of
    // the returns.
    m_booFallo = true;
    m_colFallos.append({p_strCodigo, p_strDetalle});
}

void clsMain::AgregarApertura()
{
    // Return number 0 marks an entry of the run itself. The text carries the moment of the call
    // and the data file's name.
    objGestorErrores.booActualizarColeccionErrores(0, QStringLiteral("094"), QStringLiteral("MEN"),
                                                   strMensaje(QStringLiteral("094"), QStringLiteral("MEN")) + u' ' +
                                                       qv::vb::CStr(qv::Variant(QDateTime::currentDateTime())) + u' ' +
                                                       objGestorParametros.strParametro(QStringLiteral("F_DATOS")),
                                                   kReferenciaRun, colErrores);
}

bool clsMain::booCerrarListaErrores()
{
    // Closed as the last return's failure closes it, whichever return failed.
    if (m_booDeclaracionFallida && !m_booFallo)
        AnotarFallo(QStringLiteral("102"));
    // Each noted failure becomes a "GRV" entry, followed by a general "102" if none of them was
    // one. A run whose only failure is "168" thus ends with "168" GRV, "102" GRV and the closing
    // "102" MEN.
    if (m_booFallo) {
        bool booGeneral = false;
        for (const auto &[strCodigo, strDetalle] : std::as_const(m_colFallos)) {
            objGestorErrores.booActualizarColeccionErrores(0, strCodigo, QStringLiteral("GRV"),
                                                           strMensaje(strCodigo, QStringLiteral("GRV")) + strDetalle,
                                                           kReferenciaRun, colErrores);
            booGeneral = booGeneral || strCodigo == u"102";
        }
        // The main program sees a failed run by a "GRV" entry alone.
        if (!booGeneral)
            objGestorErrores.booActualizarColeccionErrores(0, QStringLiteral("102"), QStringLiteral("GRV"),
                                                           strMensaje(QStringLiteral("102"), QStringLiteral("GRV")),
                                                           kReferenciaRun, colErrores);
    }
    // The closing entry is a "MEN" in both cases, "102" for a failed run and "101" otherwise.
    const QString strCierre = m_booFallo ? QStringLiteral("102") : QStringLiteral("101");
    objGestorErrores.booActualizarColeccionErrores(0, strCierre, QStringLiteral("MEN"),
                                                   strMensaje(strCierre, QStringLiteral("MEN")), QString(), colErrores);
    // One entry that cannot be written does not keep the others from being tried, but it makes the
    // answer false and with it the run.
    bool booEscrito = true;
    for (const qv::Variant &v : std::as_const(colErrores))
        if (!objGestorErrores.booGrabarError(v.asCollection()))
            booEscrito = false;
    return booEscrito;
}

bool clsMain::booTerminarSinLectura()
{
    // The messages, when the run stopped before it loaded them, for the
    // texts of the entries.
    if (!m_booMensajes)
        m_booMensajes = qv::resultOrFalse(
            [&] { return objGestorMensajes.booCargarMensajes(m_Entorno.Dtb, QStringLiteral("MI_MENSAJES")); });
    // With no error file prepared there is nowhere to report, so the run ends here with the
    // failure noted in memory only.
    if (!qv::resultOrFalse([&] { return booFicheroErroresPreparado(); }))
        return false;
    // Entries already in the list are set aside and put back after the opening one, which has to
    // stand first. The list is assigned anew because a moved-from object has no content to rely
    // on.
    ListaErrores colAnteriores = std::move(colErrores);
    colErrores = ListaErrores();
    AgregarApertura();
    for (const qv::Variant &v : std::as_const(colAnteriores))
        colErrores.add(v);
    booCerrarListaErrores();
    booRealizarCopia(objGestorParametros.strParametro(QStringLiteral("F_ERRORES")),
                     strCarpeta(QStringLiteral("KWEERR.TXT")));
    // False whatever was written: a run that ends here has failed, and its callers do not look at
    // the answer.
    return false;
}

// The reading step.

bool clsMain::booNuevaLectura()
{
    // Only the reading's own state is reset. The loaded managers, the print processor and the
    // barcode state stay as the earlier reading left them.
    m_intContador = 0;
    m_booFallo = false;
    m_booDeclaracionFallida = false;
    m_colFallos.clear();
    colErrores = ListaErrores();
    // Short-circuits when the error file was never prepared, so an unprepared file is not touched.
    return m_booErrores && objGestorErrores.booVaciarFicheroErrores();
}

void clsMain::PrepararPipeline(clsMI847 &p_Pipeline, gesprog::clsGestorProgreso &p_GestorProgreso)
{
    // The pipeline borrows plain pointers and owns none of these, so it must not outlive this
    // object or the progress manager. For the print processor it gets the address of the shared
    // pointer itself, and so sees the processor whichever return started it.
    p_Pipeline.clsGestorObjetos = &objGestorObjetos;
    p_Pipeline.clsProcesadorFicheros = &objProcesadorFicheros;
    p_Pipeline.clsProcesadorPDF = &objProcesadorPDF;
    p_Pipeline.clsGestorParametros = &objGestorParametros;
    p_Pipeline.clsGestorXML = objGestorXML.get();
    p_Pipeline.clsGestorErrores = &objGestorErrores;
    p_Pipeline.clsGestorMensajes = &objGestorMensajes;
    p_Pipeline.clsGestorProgreso = &p_GestorProgreso;
    p_Pipeline.clsProcesadorImpresionRun = &objProcesadorImpresion;
    p_Pipeline.clsPDFRun = &objPDF;
    p_Pipeline.EstadoCodigoRun = &objEstadoCodigo;
}

bool clsMain::booTratarDeclaracion(ListaRegistros &p_Lineas, colObjetosMEM &p_Valores,
                                   gesprog::clsGestorProgreso &p_GestorProgreso, bool p_booColectiva)
{
    // True from the start because an empty batch is no failure: the first "R01" of a file asks for
    // the return before it, and there is none.
    bool booResultado = true;
    qv::trap(QStringLiteral("Tratar Declaración"), [&] {
        clsMI847 pipeline(m_Entorno);
        PrepararPipeline(pipeline, p_GestorProgreso);
        pipeline.booColectiva = p_booColectiva;
        if (p_Lineas.isEmpty() || p_GestorProgreso.booCancelado())
            return;
        // Counted only past the empty and cancelled cases, so numbers run without gaps from 1. The
        // reference made from it is padded to seven digits: return 12 gives "REF0000012", unless
        // its "R04" record has one that is not blank.
        ++m_intContador;
        QString strReferencia = QStringLiteral("REF%1").arg(m_intContador, 7, 10, QChar(u'0'));
        p_GestorProgreso.setStrProcesoGeneral(qv::vb::Trim(strMensaje(QStringLiteral("155"), QStringLiteral("MEN"))) +
                                              u' ' + QString::number(m_intContador));
        pipeline.intNumeroDeclaracionProceso = m_intContador;
        const QString strR04 =
            pipeline.strReferenciaDeclaracion(p_Lineas, QStringLiteral("R04"), QStringLiteral("REFERENCIA"));
        if (!qv::vb::Trim(strR04).isEmpty())
            strReferencia = strR04;
        if (objCajas)
            objCajas->setDeclaracion(m_intContador, strReferencia);
        // Set before the inner trap, so a pipeline that throws counts as a failed return. That
        // trap also lets the lines after it run, which take the return's number and reference off
        // the boxes.
        booResultado = false;
        qv::trap(QStringLiteral("Tratar Declaración"), [&] {
            booResultado =
                pipeline.booProcesarDeclaracion(p_Lineas, p_Valores, colErrores, strReferencia, p_GestorProgreso);
        });
        if (objCajas)
            objCajas->setDeclaracion(0, kReferenciaRun);
    });
    // Lets the waiting events through between returns, a press of the cancel button among them.
    QCoreApplication::processEvents();
    return booResultado;
}

bool clsMain::booLeerFicheroDatos(gesprog::clsGestorProgreso &p_GestorProgreso)
{
    // Values of the finished returns, filled only in a filing run. A printing run drops each
    // return's values as soon as it is printed.
    ListaDeclaraciones colDeclaraciones;
    ListaRegistros colPendientes;
    const auto cancelado = [&] { return p_GestorProgreso.booCancelado(); };
    const QString strDatos = objGestorParametros.strParametro(QStringLiteral("F_DATOS"));
    const QString strIdioma = objGestorParametros.strParametro(QStringLiteral("IDIOMA"));
    const bool booInternet = !objGestorParametros.strParametro(QStringLiteral("F_INTERNET")).isEmpty();
    const bool booAscii = objGestorParametros.strParametro(QStringLiteral("TIPO_CARACTERES")).toUpper() == u"ASCII";
    bool booColectiva = false;
    // A reading that failed leaves its last return unread: that return was
    // cut short.
    bool booLecturaFallida = false;
    const auto falloLectura = [&](const QString &p_strCodigo, const QString &p_strDetalle) {
        AnotarFallo(p_strCodigo, p_strDetalle);
        booLecturaFallida = true;
    };
    // Wraps a step so that an exception becomes a box and a "102" failure with its description. It
    // also marks the reading as failed, which keeps the last return from being processed.
    const auto trampa = [&](auto &&p_Paso) {
        if (auto fallo = qv::attempt(p_Paso)) {
            qv::MsgBox(fallo->description(), qv::vbInformation, QStringLiteral("Leer Fichero de Datos"));
            falloLectura(QStringLiteral("102"), u' ' + fallo->description());
        }
    };

    trampa([&] {
        p_GestorProgreso.setStrIdioma(strIdioma);
        p_GestorProgreso.setStrTituloProceso(QStringLiteral("KWE"));
        p_GestorProgreso.setStrIconoAplicacion(strCarpeta(QStringLiteral("kwe.ico")));
        p_GestorProgreso.setStrMensajeCancelacion(strMensaje(QStringLiteral("112"), QStringLiteral("MEN")));
        p_GestorProgreso.setCurProgreso(Currency());
        p_GestorProgreso.Mostrar();
    });
    // Added before the file is opened, so it comes first even when the opening fails.
    AgregarApertura();
    QFile fichero;
    trampa([&] {
        int intError = 0;
        if (!qv::regularfile::open(fichero, strDatos, kMaximoFicheroDatos, &intError))
            throw qv::VbError::fileNotFound();
    });
    qint64 lngLinea = 0;
    // One buffer for every line: a line read into a buffer of the longest
    // size made (and zeroed) a megabyte a line.
    QByteArray bytBuffer;
    // Ends at the first noted failure. A failed return in a printing run sets
    // m_booDeclaracionFallida instead, and so does not end the loop.
    while (!m_booFallo && !cancelado() && fichero.isOpen() && !fichero.atEnd()) {
        trampa([&] {
            // Held in an optional so that it can be ended by hand further down, before a return is
            // processed: the pipeline takes its own measures, and its time would otherwise count
            // as reading too.
            std::optional<MedidaEtapa> medida(std::in_place, &TiemposEtapas::lectura);
            // No line is longer than the file.
            if (bytBuffer.isEmpty())
                bytBuffer.resize(qsizetype(std::min(kMaximoLinea, fichero.size())) + 1);
            // readLine keeps the last byte of the buffer for a terminating zero, hence the one
            // added to its size. A file of 500 bytes gets a buffer of 501.
            const qint64 lngLeidos = fichero.readLine(bytBuffer.data(), bytBuffer.size());
            if (lngLeidos < 0)
                throw qv::VbError::pathFileAccess();
            QByteArray bytes(bytBuffer.constData(), qsizetype(lngLeidos));
            // Counted before blank lines are skipped, so the number reported with "168" is the
            // line's place in the file.
            ++lngLinea;
            // Takes off the whole run of line ends, so "\n" and "\r\n" files give the same text.
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1);
            QString strLinea = qv::codec::fromAnsi(bytes);
            if (booAscii)
                strLinea = orvix40::General::strOemToAnsi(strLinea);
            if (!booConvertir_Cadena_HOST_Estricta(strLinea)) {
                falloLectura(QStringLiteral("168"), u' ' + QString::number(lngLinea));
                return;
            }
            if (qv::vb::Trim(strLinea).isEmpty())
                return;
            const QString strTipo = objProcesadorFicheros.strFTO_ExtraerCampo(strLinea, QStringLiteral("TIPO_REG"),
                                                                              QString(), 0, QString());
            medida.reset();
            // An "R01" closes the return before it and opens the next. With R01, R05, R01, R05 the
            // third line sends the first two to be processed, then becomes the first of a new
            // batch; the last batch has no "R01" after it and is handled below the loop.
            if (strTipo == u"R01") {
                // The running number is 16-bit: a return past the last one
                // it can number stops the reading.
                if (!colPendientes.isEmpty() && m_intContador == kMaximoDeclaraciones) {
                    falloLectura(QStringLiteral("167"), u' ' + QString::number(kMaximoDeclaraciones));
                    return;
                }
                // Set before the pending return is processed, so the first of several returns
                // already goes out as part of a collective file. A file with one return never
                // finds anything pending here and leaves it false.
                booColectiva = !colPendientes.isEmpty();
                auto valores = std::make_shared<colObjetosMEM>();
                if (!booTratarDeclaracion(colPendientes, *valores, p_GestorProgreso, booColectiva)) {
                    if (booInternet)
                        AnotarFallo(QStringLiteral("102"));
                    else
                        m_booDeclaracionFallida = true;
                } else if (booInternet && valores->count() >= 1) {
                    // Only a filing run needs its returns at the end.
                    colDeclaraciones.append(valores);
                }
                // Needed although the load takes records out as it goes: a return that failed
                // before or during its load leaves some behind, and they would run into the next
                // one.
                colPendientes.clear();
            }
            // After a failure the line is not kept, so the list stays empty and the call below the
            // loop finds nothing to process.
            if (!m_booFallo)
                colPendientes.add(strLinea);
        });
    }
    fichero.close();
    // The last return, which no "R01" follows. Its failure is noted as "102" in a printing run
    // too, since there is nothing left to go on to.
    if (!cancelado() && !booLecturaFallida) {
        if (!colPendientes.isEmpty() && m_intContador == kMaximoDeclaraciones) {
            falloLectura(QStringLiteral("167"), u' ' + QString::number(kMaximoDeclaraciones));
        } else {
            auto valores = std::make_shared<colObjetosMEM>();
            if (!booTratarDeclaracion(colPendientes, *valores, p_GestorProgreso, booColectiva))
                AnotarFallo(QStringLiteral("102"));
            else if (booInternet)
                colDeclaraciones.append(valores);
        }
    }
    colPendientes.clear();
    // The filing file is made only when no return has failed, as it holds them all.
    if (!cancelado() && !m_booFallo) {
        trampa([&] {
            p_GestorProgreso.setCurProgreso(Currency());
            if (!qv::vb::Trim(objGestorParametros.strParametro(QStringLiteral("F_INTERNET"))).isEmpty())
                booFinalizarPresentacion(colDeclaraciones, p_GestorProgreso);
        });
    }
    colDeclaraciones.clear();
    if (!cancelado())
        trampa(
            [&] { p_GestorProgreso.setStrProcesoEnCurso(strMensaje(QStringLiteral("114"), QStringLiteral("MEN"))); });
    // A cancelled run did not do what it was asked: it has failed.
    if (cancelado())
        AnotarFallo(QStringLiteral("102"), u' ' + strMensaje(QStringLiteral("111"), QStringLiteral("MEN")));
    // Closing may itself note a failure, for a return that failed in a printing run, so m_booFallo
    // is read for the answer only after it.
    const bool booEscrito = booCerrarListaErrores();
    if (!cancelado())
        trampa([&] { p_GestorProgreso.setCurProgreso(p_GestorProgreso.curProgreso() + Currency::fromUnits(50)); });
    return !m_booFallo && booEscrito;
}

bool clsMain::booFinalizarPresentacion(const ListaDeclaraciones &p_colDeclaraciones,
                                       gesprog::clsGestorProgreso &p_GestorProgreso)
{
    const auto cancelado = [&] { return p_GestorProgreso.booCancelado(); };
    p_GestorProgreso.setStrProcesoEnCurso(strMensaje(QStringLiteral("113"), QStringLiteral("MEN")));
    // A pipeline for the filing as a whole. It is given the managers but no return number, for it
    // stands for none of them.
    clsMI847 fin(m_Entorno);
    PrepararPipeline(fin, p_GestorProgreso);
    auto colXML = qv::newCollection();
    QCoreApplication::processEvents();
    // Tells whether the check ran and filled colXML. Without it, a run cancelled before the check
    // would go on to ask an empty collection for its first item.
    bool booComprobado = false;
    if (!cancelado()) {
        MedidaEtapa medida(&TiemposEtapas::presentacion);
        booComprobado = true;
        if (!fin.booValidarModeloEjercicioPeriodoXML(p_colDeclaraciones, colErrores, *colXML))
            AnotarFallo(QStringLiteral("102"));
    }
    QCoreApplication::processEvents();
    // Normally a return has started the processor already; this covers the run in which none did.
    if (!objProcesadorImpresion) {
        objProcesadorImpresion = std::make_shared<gesiimg::ClsProcesadorImpresion>();
        objProcesadorImpresion->booIniciar(
            m_Entorno.Dtb, objGestorParametros.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("847"),
            strCarpeta(QStringLiteral("_WMF")), QStringLiteral("QVM84706"), m_Entorno.version.lngMajor,
            m_Entorno.version.lngMinor, m_Entorno.version.lngRevision, QStringLiteral("MI_DEFIMP_DOCUMENTOS"),
            QStringLiteral("MI_DEFIMP_PAGINAS"), QStringLiteral("MI_DEFIMP_CAMPOS"), QStringLiteral("MI_DEFIMP_LISTAS"),
            QStringLiteral("MI_MENSAJES_PROIMP"));
    }
    const QString strInternet = objGestorParametros.strParametro(QStringLiteral("F_INTERNET"));
    if (!qv::vb::Trim(strInternet).isEmpty() && !m_booFallo && booComprobado &&
        QLM_FIC::strExtraerExtension(strInternet) != colXML->item(1).toString()) {
        // Set directly, as the "161" entry is added on the spot and must not be written twice.
        // With nothing noted in the list, booCerrarListaErrores still adds the general "102".
        m_booFallo = true;
        objGestorErrores.booActualizarColeccionErrores(
            0, QStringLiteral("161"), QStringLiteral("GRV"),
            qv::vb::Trim(strMensaje(QStringLiteral("161"), QStringLiteral("GRV"))), kReferenciaRun, colErrores);
    }
    // Cancellation is asked again before each long step, because the events let through in between
    // may have brought it.
    if (!cancelado() && !m_booFallo) {
        MedidaEtapa medida(&TiemposEtapas::presentacion);
        if (!fin.booGenerarFicheroInternet(strInternet, p_colDeclaraciones, colErrores, colXML))
            AnotarFallo(QStringLiteral("102"));
    }
    colXML.reset();
    QCoreApplication::processEvents();
    if (!cancelado() && !m_booFallo) {
        MedidaEtapa medida(&TiemposEtapas::impresion);
        // Stays null if the processor throws, and the test below then reports it as "169", the
        // same as a sheet that could not be printed.
        std::shared_ptr<gesiimg::ClsProcesadorImpresion> hoja;
        qv::trap(QStringLiteral("Leer Fichero de Datos"), [&] {
            hoja =
                objProcesadorImpresion->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), kReferenciaRun, true);
        });
        if (!hoja || !fin.booImprimirHojaInternet(p_colDeclaraciones, *hoja, kReferenciaRun))
            AnotarFallo(QStringLiteral("169"));
    }
    p_GestorProgreso.setCurProgreso(p_GestorProgreso.curProgreso() + Currency::fromUnits(50));
    return !m_booFallo;
}

} // namespace qvm84706
