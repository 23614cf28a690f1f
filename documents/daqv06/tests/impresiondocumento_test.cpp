// The hubs' print command on the letters' own print definitions: a letter
// with long allegations prints to PDF on its normal page and the annex
// sheets they need (their count on the normal page), the texts folded;
// two copies are two printer jobs of one print file; the signature line
// is the place and the date. It stops with its message, before the print
// options, when the document cannot be read, fails its check or has print
// definitions that would drop lines; it stops after a failed copy; and the
// print button stays disabled while it runs.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/documentos.h"
#include "documents/daqv06/impresiondocumento.h"
#include "documents/daqv06/principal.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "documents/daqv06/varglobal.h"
#include "documents/daqv06/ventanas.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/pdfreading.h"
#include "platform/testing/printers.h"
#include "platform/ui/screen.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace daqv06 {
namespace {

// The same key names the object for the manager and within the collection in memory, so the
// callbacks below find what the reload stored.
const QString kObjeto = QStringLiteral("RECTIFICACION");

// The document here is made of callbacks over plain members, so a test can change its values or
// make one step fail without touching the data base. The last two tests use the real document
// classes instead.
class ImprimirDocumentoTest : public testing::BibliotecaTest
{
protected:
    ImprimirDocumentoTest()
    {
        qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(folder.file("pdf")));
        // Stands in for the options window. It counts the request before anything else, so a
        // cancelled one counts too, and runs enOpciones while the print command is still under
        // way, which is how a test acts in the middle of a run.
        testhooks::setOpcionesImpresion([this](const QString &idioma, bool administracion, QHash<QString, QString> &v) {
            ++opcionesPedidas;
            EXPECT_FALSE(administracion);
            idiomaOpciones = idioma;
            if (enOpciones)
                enOpciones();
            // Refusing returns before the values are filled in, as when the user cancels.
            if (!opcionesAceptadas)
                return false;
            v = opciones;
            return true;
        });
        documento.strObjeto = kObjeto;
        // The property that receives the signature line, put together from the place and date
        // given in the options.
        documento.strPropiedadFirma = QStringLiteral("RECT_FIRMA_FEC");
        // Each run gets a new object built from valores, so a change made to that map between two
        // runs is printed by the second, and what a run writes into its object does not reach the
        // next. It needs the managers started, as the object is created through them.
        documento.booBAS_MEM = [this](gesodao::colObjetosMEM &col) {
            ++recargas;
            if (!recargaCorrecta)
                return false;
            auto obj = std::make_shared<gesodao::ObjetoMEM>();
            goGestorObjetos->booCrearObjeto(kObjeto, *obj);
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                goGestorObjetos->AsignarValor(kObjeto, it.key(), it.value(), *obj);
            col.add(obj, kObjeto);
            return true;
        };
        // The description of the period is not among valores: it is assigned here, after the
        // reload, in the way a document class adds what it computes.
        documento.ObtenerValoresCalculados = [](gesodao::colObjetosMEM &col, const QString &) {
            goGestorObjetos->AsignarValor(kObjeto, QStringLiteral("RECT_PER_DES"), QStringLiteral("2º trimestre"),
                                          *col.item(kObjeto));
        };
        // With no validacion set the check passes. A test may set one that returns false or that
        // throws.
        documento.booValidar = [this](gesodao::ObjetoMEM &, const QString &, QString &, const QString &ventana) {
            EXPECT_EQ(ventana, QString());
            if (validacion)
                return validacion();
            return true;
        };
        // The document list has two lines, few enough to stay on the letter, while the allegations
        // below are made to overflow it.
        valores = {{"RECT_SECUENCIA", qint32(12)},
                   {"RECT_ORGANO", QStringLiteral("Servicio de Gestión de Impuestos Directos")},
                   {"RECT_CONC_IMP", QStringLiteral("847 Pagos fraccionados")},
                   {"RECT_EJERCICIO", qint32(2005)},
                   {"RECT_CON_NIF", QStringLiteral("12345678Z")},
                   {"RECT_CON_NOM", QStringLiteral("Ibarra Ochoa, Miren")},
                   {"RECT_CON_DOC", QStringLiteral("Copia de la autoliquidación.\r\nJustificante del ingreso.")}};
        QString alegaciones;
        // Every line ends in a break, the last included, so the text cuts into 151 lines: 150 with
        // words and an empty one.
        for (int i = 1; i <= 150; ++i)
            alegaciones +=
                QStringLiteral("Alegación número %1: la cuota del año se calculó con un tipo erróneo.\r\n").arg(i);
        valores.insert("RECT_CON_ALEG", alegaciones);
        // LOC and FEC make the signature line, IMP names the printer and INT is the number of
        // copies, as text.
        opciones = {{"LOC", "VITORIA-GASTEIZ"}, {"FEC", "27/12/2026"}, {"IMP", "PDF"}, {"INT", "1"}};
    }
    // The hook holds a pointer to this fixture, so it must be taken away before the fixture is
    // gone. The print system is dropped too, as it writes into this test's folder.
    ~ImprimirDocumentoTest() override
    {
        testhooks::setOpcionesImpresion(nullptr);
        qv::printer::setPrintSystem(nullptr);
    }

    bool imprimir(QWidget *hub = nullptr, QAbstractButton *boton = nullptr)
    {
        return ImprimirDocumento(hub, documento, QStringLiteral("C"), boton);
    }
    // The job number is padded to four digits, so name order is job order. A folder not yet
    // created gives an empty list, which the tests read as nothing printed.
    QStringList trabajos() const { return QDir(folder.file("pdf")).entryList({"*.pdf"}, QDir::Files, QDir::Name); }
    QString pdf(int n) const { return folder.file(QStringLiteral("pdf/job-%1.pdf").arg(n, 4, 10, QChar('0'))); }
    // Every line that pdftotext finds on each page, blanks trimmed.
    QList<QStringList> paginas(int n) const { return qv::testing::pagesOf(pdf(n)); }

    DocumentoImprimible documento;
    QMap<QString, qv::Variant> valores;
    QHash<QString, QString> opciones;
    bool opcionesAceptadas = true;
    bool recargaCorrecta = true;
    std::function<bool()> validacion;
    std::function<void()> enOpciones;
    int opcionesPedidas = 0;
    int recargas = 0;
    QString idiomaOpciones;
};

// Runs of blanks are reduced to one before comparing, since the distance between words on the page
// may come out as several. The text looked for must therefore have single blanks, and must lie
// within one printed line.
bool contiene(const QStringList &lineas, const QString &texto)
{
    for (const QString &l : lineas)
        if (l.simplified().contains(texto))
            return true;
    return false;
}

TEST_F(ImprimirDocumentoTest, LongAllegationsContinueOnAnnexSheetsAndTwoCopiesAreTwoJobsOfOnePrintFile)
{
    // Every test starts the managers itself, as the kind of document and the state of the
    // definitions at that moment differ between them.
    ASSERT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    opciones.insert("INT", "2");
    QWidget hub;
    hub.setWindowTitle(QStringLiteral("Escrito de Rectificación"));
    EXPECT_TRUE(imprimir(&hub));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(opcionesPedidas, 1);
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
    ASSERT_EQ(trabajos(), (QStringList{"job-0001.pdf", "job-0002.pdf"}));
    // 150 lines and the empty one after the last break: 15 on the letter,
    // 136 on annex sheets of 65.
    EXPECT_EQ(qv::testing::info(pdf(1), "Pages"), "4");
    const QList<QStringList> texto = paginas(1);
    ASSERT_EQ(texto.size(), 4);
    EXPECT_TRUE(contiene(texto[0], "ALEGACION NUMERO 1: LA CUOTA DEL AÑO SE CALCULO CON UN TIPO ERRONEO."));
    EXPECT_TRUE(contiene(texto[0], "ALEGACION NUMERO 15:"));
    EXPECT_FALSE(contiene(texto[0], "ALEGACION NUMERO 16:"));
    // The fixed words of the page keep their accents and small letters; folding applies to the
    // document's own texts, such as the allegation above.
    EXPECT_TRUE(contiene(texto[0], "Continúa en hojas de anexo: 3")) << texto[0].join('\n').toStdString();
    EXPECT_TRUE(contiene(texto[0], "COPIA DE LA AUTOLIQUIDACION."));
    EXPECT_TRUE(contiene(texto[0], "VITORIA-GASTEIZ 27/12/2026"));
    EXPECT_TRUE(contiene(texto[0], "12345678Z"));
    EXPECT_TRUE(contiene(texto[1], "ALEGACION NUMERO 16:"));
    EXPECT_TRUE(contiene(texto[1], "ALEGACION NUMERO 80:"));
    EXPECT_TRUE(contiene(texto[2], "ALEGACION NUMERO 81:"));
    EXPECT_TRUE(contiene(texto[3], "ALEGACION NUMERO 150:"));
    EXPECT_TRUE(contiene(texto[3], "Alegaciones (continuación)"));
    // The documents fitted on the letter, so their continuation heading must not appear on a sheet
    // used for allegations.
    EXPECT_FALSE(contiene(texto[3], "Documentación que se aporta (continuación)"));
    // The second job prints the same file again.
    EXPECT_EQ(paginas(2), texto);
    // One folder with one file after two copies: the print file is written once and sent twice.
    // The collection counts from 1.
    ASSERT_EQ(goProcesadorImpresion->colCarpetasTemporales->count(), 1);
    EXPECT_EQ(QDir(goProcesadorImpresion->colCarpetasTemporales->item(1)).entryList(QDir::Files).size(), 1);

    // The signature line went into the document in memory only: the next
    // run reloads it and writes the new place and date.
    opciones = {{"LOC", "   "}, {"FEC", "28/12/2026"}, {"IMP", "PDF"}, {"INT", "1"}};
    // The short text replaces the long one in the map, and the place is now all blanks, so the
    // signature line is the date alone.
    valores.insert("RECT_CON_ALEG", QStringLiteral("Breve."));
    EXPECT_TRUE(imprimir(&hub));
    // One reload for each run, not for each copy: the first run printed two.
    EXPECT_EQ(recargas, 2);
    // Jobs go on being numbered in the same print system, so this one is the third.
    EXPECT_EQ(qv::testing::info(pdf(3), "Pages"), "1");
    const QList<QStringList> breve = paginas(3);
    EXPECT_TRUE(contiene(breve[0], "28/12/2026"));
    EXPECT_FALSE(contiene(breve[0], "VITORIA"));
    // With nothing left over for an annex, the letter must not announce any sheet.
    EXPECT_FALSE(contiene(breve[0], "Continúa en hojas de anexo: 1"));
}

TEST_F(ImprimirDocumentoTest, StopsWithItsMessageBeforeTheOptionsWhenTheDocumentCannotPrint)
{
    struct Caso
    {
        const char *nombre;
        std::function<void()> preparar;
        QString caja; // "" none of its own
    };
    // Each case prepares its failure by changing the fixture. The first two set members that the
    // loop puts back, as does the third; the last changes the stored definitions, which are not
    // put back, so it has to stay at the end.
    const QList<Caso> casos = {
        {"check fails", [this] { validacion = [] { return false; }; }, ""},
        {"reload fails", [this] { recargaCorrecta = false; },
         "No se ha podido leer el documento guardado, por lo que no se imprime."},
        {"check raises", [this] { validacion = []() -> bool { throw qv::VbError::invalidCall(); }; },
         qv::VbError::invalidCall().description()},
        {"lines would be dropped",
         [this] {
             ejecutar("UPDATE MI_DEFIMP_LISTAS SET ID_PAGINA_ADICIONAL = '' WHERE ID_PAGINA = 'REC01' "
                      "AND ID_LISTA = 'ALEGACIONES';");
         },
         "El documento no se puede imprimir: sus definiciones de impresión perderían texto.\r\n"
         "La lista 'ALEGACIONES' de la página 'REC01' no tiene página anexa."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The failure is prepared before the managers start, so that changed definitions are in
        // place when they do.
        c.preparar();
        ASSERT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
        // Cleared after the start, so that what is counted below comes from the print command
        // alone.
        boxes.clear();
        opcionesPedidas = 0;
        EXPECT_FALSE(imprimir());
        // The command must stop before it asks for options, so the user is not made to choose a
        // printer for a document that cannot print.
        EXPECT_EQ(opcionesPedidas, 0);
        // A check that returns false is expected to have told the user itself. The one used here
        // shows nothing, so a box would be the command's own, on top of the document's.
        if (c.caja.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().title, QStringLiteral("Imprimir Documento"));
            EXPECT_EQ(boxes.last().prompt, c.caja);
        }
        // The pointer must be restored on every way out, the exception included.
        EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
        EXPECT_TRUE(trabajos().isEmpty());
        // The managers are unloaded so that the next case starts them afresh over its own state.
        DescargarGestores();
        validacion = nullptr;
        recargaCorrecta = true;
    }
}

TEST_F(ImprimirDocumentoTest, CancelledOptionsLeaveNoPrintFileAndAFailedCopyOrPrintFileStopsTheRest)
{
    ASSERT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
    opcionesAceptadas = false;
    EXPECT_FALSE(imprimir());
    EXPECT_EQ(opcionesPedidas, 1);
    EXPECT_EQ(boxes.count(), 0);
    // No temporary folder yet: the options are asked for before the print file is created, so a
    // cancelled run leaves nothing to clean up.
    EXPECT_EQ(goProcesadorImpresion->colCarpetasTemporales->count(), 0);

    // A printer that refuses the job: the first copy fails, and the second
    // is not tried.
    opcionesAceptadas = true;
    opciones.insert("INT", "2");
    {
        // The recording printer bears the name chosen in the options, so the job does reach it and
        // is refused there. A refused job is still recorded, and one job in the list means that
        // the second copy was not tried.
        auto impresora = std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"PDF"}, "PDF");
        impresora->setRefuseJobs(true);
        qv::printer::setPrintSystem(impresora);
        EXPECT_FALSE(imprimir());
        EXPECT_EQ(impresora->jobs().size(), 1);
        // The PDF printer is put back so that the next part would leave a file if it printed by
        // mistake.
        qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(folder.file("pdf")));
    }
    // Other boxes may come before it; the last must be the command's own, with the copies done out
    // of those asked for.
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Imprimir Documento"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Se han impreso 0 de las 2 copias; la impresión se ha detenido."));

    // The letter's page image is gone: its print file is not whole, and
    // nothing of it is printed.
    boxes.clear();
    // Removed after the managers have started, so the loss shows up while the print file is being
    // written and not at the start.
    QFile::remove(folder.file("_DA/_WMF/REC01C.SVG"));
    EXPECT_FALSE(imprimir());
    ASSERT_GE(boxes.count(), 1);
    // Only the beginning is compared, as the message goes on with the detail of what failed.
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral(
        "No se ha podido escribir entero el fichero de impresión, por lo que el documento no se imprime.\r\n")))
        << boxes.last().prompt;
    // No job has reached the PDF folder in any of the three runs: cancelled, refused or cut short.
    EXPECT_TRUE(trabajos().isEmpty());
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
}

TEST_F(ImprimirDocumentoTest, ThePrintButtonIsDisabledWhileItRunsSoAQueuedSecondClickDoesNothing)
{
    ASSERT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
    QWidget hub;
    // Declared after its parent, so it is destroyed first and takes itself off the hub, which
    // would otherwise delete a button that lives on the stack.
    QPushButton boton(QStringLiteral("Imprimir"), &hub);
    int ejecuciones = 0;
    QObject::connect(&boton, &QPushButton::clicked, [&] {
        ++ejecuciones;
        imprimir(&hub, &boton);
    });
    hub.show();
    // The options are cancelled, as what matters here is who can start the command and not what it
    // prints.
    opcionesAceptadas = false;
    enOpciones = [&] {
        EXPECT_FALSE(boton.isEnabled());
        // A second click queued behind the first, and one from code.
        const QPointF centro = QRectF(boton.rect()).center();
        // Posted events belong to the queue, which deletes them. They are delivered by
        // processEvents while the command is still inside its options, and a disabled button
        // ignores them.
        QCoreApplication::postEvent(&boton, new QMouseEvent(QEvent::MouseButtonPress, centro, boton.mapToGlobal(centro),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&boton,
                                    new QMouseEvent(QEvent::MouseButtonRelease, centro, boton.mapToGlobal(centro),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::processEvents();
        // click() does nothing on a disabled button, so ejecuciones stays at 1. The call after it
        // passes no button, which leaves the command's own guard as the thing that must refuse it.
        boton.click();
        // The command itself refuses to run twice at once.
        EXPECT_FALSE(imprimir(&hub));
    };
    boton.click();
    EXPECT_EQ(ejecuciones, 1);
    EXPECT_EQ(opcionesPedidas, 1);
    EXPECT_TRUE(boton.isEnabled());
    // Disabled before, it stays disabled after.
    enOpciones = nullptr;
    // The state before the run is what comes back, not plainly enabled. The command is called
    // directly, since a disabled button would not start it.
    boton.setEnabled(false);
    imprimir(&hub, &boton);
    EXPECT_FALSE(boton.isEnabled());
}

// The letter as stored, reloaded, checked and computed by its own class;
// the quotes of the text print as blanks.
TEST_F(ImprimirDocumentoTest, AStoredLetterPrintsThroughItsClass)
{
    // Here the text goes through the data base and the document's class, where the tests above
    // hand over their values from memory.
    ASSERT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
    QString alegacion;
    for (int i = 1; i <= 100; ++i)
        alegacion += QStringLiteral("El \"tipo\" aplicado en la línea %1 no es el de la tarifa del año.\r\n").arg(i);
    // The text is bound to the ? and not written into the statement, so its length and quotes need
    // no escaping.
    qv::store::Database::open(baseDatos())
        ->execute(QStringLiteral("INSERT INTO RECTIFICACION (SECUENCIA, ORGANO, CONC_IMP, EJERCICIO, PERIODO, PER_DES, "
                                 "CON_NIF, REP_NIF, ALEGACION, DOCUMENTACION) VALUES (1, 'HACIENDA FORAL', "
                                 "'847 PAGOS FRACCIONADOS', 2005, 12, '2º TRIMESTRE', '12345678Z', '', ?, 'COPIA')"),
                  {alegacion});
    // The letter stores just the NIF; the name expected on the page comes from this row.
    ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES ('12345678Z', 'URIARTE GOMEZ, "
                            "JON', 'BILBAO');"));
    // The sequence says which stored letter to read, and booPrimeraVez set to false marks it as
    // one already saved.
    clsRectificacion carta;
    carta.lngSecuencia = 1;
    carta.booPrimeraVez = false;
    QWidget hub;
    hub.setWindowTitle(QStringLiteral("Escrito de Rectificación"));
    EXPECT_TRUE(ImprimirDocumento(&hub, carta, QStringLiteral("C")));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    ASSERT_EQ(trabajos(), QStringList{"job-0001.pdf"});
    // 101 lines: 15 on the letter, 86 on two annex sheets of 65.
    EXPECT_EQ(qv::testing::info(pdf(1), "Pages"), "3");
    const QList<QStringList> texto = paginas(1);
    ASSERT_EQ(texto.size(), 3);
    EXPECT_TRUE(contiene(texto[0], "URIARTE GOMEZ, JON"));
    // Each quote becomes a blank, so the page has two blanks on either side of TIPO; contiene
    // reduces them to one before comparing.
    EXPECT_TRUE(contiene(texto[0], "EL TIPO APLICADO EN LA LINEA 1 NO ES EL DE LA TARIFA DEL AÑO."));
    EXPECT_TRUE(contiene(texto[0], "Continúa en hojas de anexo: 2"));
    EXPECT_TRUE(contiene(texto[0], "VITORIA-GASTEIZ 27/12/2026"));
    EXPECT_TRUE(contiene(texto[2], "EL TIPO APLICADO EN LA LINEA 100 NO ES"));
}

// The reply and the appeal on their own pages: the requirement's number,
// the appeal's act kind mark, amounts and its second page, and the appeal's
// allegations on its annex sheet.
TEST_F(ImprimirDocumentoTest, TheReplyAndTheAppealPrintTheirOwnPages)
{
    // Thirty lines and the empty one after the last break, more than the appeal's page holds, so
    // the appeal needs its annex sheet. The reply brings its own short text and stays on one page.
    QString alegacion;
    for (int i = 1; i <= 30; ++i)
        alegacion += QStringLiteral("Motivo %1 del recurso.\r\n").arg(i);
    struct Caso
    {
        const char *codigo, *insercion;
        std::function<std::unique_ptr<clsDocumento>()> crear;
        const char *paginas;
        QStringList textos;
    };
    // The two amounts are stored as 1234.5 and 1500 and must print with a point for thousands and
    // a comma with two decimals.
    const Caso casos[] = {
        {"REQ",
         "INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, CONC_IMP, EJERCICIO, PERIODO, PER_DES, NUM_REQ, CON_NIF, "
         "REP_NIF, ALEGACION, DOCUMENTACION) VALUES (1, 'HACIENDA', '847 PAGOS FRACCIONADOS', 2006, 11, "
         "'1º TRIMESTRE', 'REQ-2006/15', '12345678Z', '', 'CONTESTO.', '')",
         [] { return std::make_unique<clsRequerimiento>(); },
         "1",
         {"REQ-2006/15", "CONTESTO.", "Contestación a Requerimiento"}},
        {"REP",
         "INSERT INTO RECURSO (SECUENCIA, NUM_LIQ, IMPORTE, ORGANO, CONC_IMP, EJERCICIO, PERIODO, PER_DES, REC_NIF, "
         "REP_NIF, LIQ_ING_DEV, PROV_APRE, EMBARGOS, VALORACION, COMPENSA, SANCION, OTROS, SOLICITA, DEPOSITO, AVAL, "
         "FIANZA, SEGURO, IMP_GARAN, ALEGACION, DOCUMENTACION) VALUES (1, 'L-77', 1234.5, 'HACIENDA', "
         "'847 PAGOS FRACCIONADOS', 2006, 11, '1º TRIMESTRE', '12345678Z', '', 'S', 'N', 'N', 'N', 'N', 'N', 'N', "
         "'S', 'N', 'S', 'N', 'N', 1500, ?, 'COPIA DEL AVAL.')",
         [] { return std::make_unique<clsRecurso>(); },
         "3",
         {"L-77", "1.234,50", "1.500,00", "MOTIVO 25 DEL RECURSO.", "COPIA DEL AVAL.", "MOTIVO 30 DEL RECURSO.",
          "Recurso de Reposición"}},
    };
    // Both kinds print through the same print system, so the second document is job 2.
    int trabajo = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The managers are started with the code of each kind and unloaded at the end of its
        // round, so the reply's definitions are not in force for the appeal.
        ASSERT_TRUE(booInicializarGestores(false, QString::fromLatin1(c.codigo), QStringLiteral("C")));
        const QString insercion = QString::fromUtf8(c.insercion);
        // Only the statement with a ? gets the long text; the number of values must match the
        // number of marks.
        qv::store::Database::open(baseDatos())
            ->execute(insercion, insercion.contains(u'?') ? QList<qv::Variant>{alegacion} : QList<qv::Variant>{});
        // The second round finds the person already stored by the first, hence the replace.
        ejecutar(QStringLiteral("INSERT OR REPLACE INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA, ANE');"));
        std::unique_ptr<clsDocumento> documento = c.crear();
        documento->lngSecuencia = 1;
        documento->booPrimeraVez = false;
        boxes.clear();
        EXPECT_TRUE(ImprimirDocumento(nullptr, *documento, QStringLiteral("C")));
        EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
        ++trabajo;
        EXPECT_EQ(qv::testing::info(pdf(trabajo), "Pages"), c.paginas);
        // The pages are joined, so these checks tell that a text was printed but not on which
        // page; the page count is checked apart.
        QStringList todo;
        for (const QStringList &pagina : paginas(trabajo))
            todo += pagina;
        for (const QString &t : c.textos)
            EXPECT_TRUE(contiene(todo, t)) << t;
        DescargarGestores();
    }
}

} // namespace
} // namespace daqv06
