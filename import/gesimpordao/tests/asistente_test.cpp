// The import wizard with the test host and the import data base of
// importacion.sql (A; B under A; C under B): the manager's loading and its
// refusals, the steps and their checks, processing with its counters, keys
// and chains, the log of rejects, the data file's lines and character sets,
// and the import in file order.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/testing/boxlines.h"
#include "import/gesimpordao/clsgesimportacion.h"
#include "import/gesimpordao/f_importar.h"
#include "import/gesimpordao/f_mod_campo.h"
#include "import/gesimpordao/f_mostrar.h"
#include "import/gesimpordao/lectorlineas.h"
#include "import/gesimpordao/procesoimportacion.h"
#include "import/gesimpordao/registrorechazos.h"
#include "import/gesimpordao/tests/anfitrion.h"
#include "platform/core/filelock.h"
#include "platform/core/profile.h"
#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "platform/ui/grid.h"

namespace {

using namespace gesimpordao;
using gesimpordao::pruebas::Anfitrion;
using gesimpordao::pruebas::registro;

QString sqlPrueba()
{
    // The directory is a string literal set by the build and joined to the file name at compile
    // time. The script is returned as text so that a test can append its own statements before the
    // database is made.
    QFile f(QStringLiteral(QV_TEST_DATA_DIR "/importacion.sql"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

QStringList cajasDe(const qv::testing::MessageBoxRecorder &r)
{
    return common_testing::boxes(r);
}

// Gives each test its own temporary folder with a fresh database, a manager with one format loaded
// and a host that accepts every record. The window is made on the first call of ventana(), so a
// test can still change the manager or the host before the wizard reads them. The usual path is
// procesar(), checks on the counters and the log, then importar(). TearDown destroys the window
// first, while the manager, the box recorder and the folder still exist.
class Asistente : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bd = qv::testing::makeDatabase(carpeta.file("IMPORTA.MDB"), sqlPrueba());
        gestor = std::make_shared<clsGesImportacion>();
        gestor->StrFicheroINI = carpeta.file("Gestor Importaciones.INI");
        anfitrion = std::make_shared<Anfitrion>();
        gestor->objAppImportacion = anfitrion;
        ASSERT_TRUE(gestor->booInicializar(bd)) << cajasDe(cajas).join('\n');
        // The blanks and the lower case are deliberate: the manager must store the name as "FTO".
        ASSERT_TRUE(gestor->booAgregarFormato(" fto ", bd, "FORMATO_IMP", "Formato de prueba", false, ""));
        ASSERT_EQ(cajas.count(), 0) << cajasDe(cajas).join('\n');
    }
    void TearDown() override { v.reset(); }

    F_IMPORTAR &ventana()
    {
        if (!v) {
            v = std::make_unique<F_IMPORTAR>(gestor);
            // The log goes into the temporary folder, set before the window is shown and so before
            // any run can start one.
            v->strFicheroLog = carpeta.file("Importacion.Log");
            v->show();
        }
        return *v;
    }
    // Step 0 to step 1 with the lines as the data file.
    void procesar(const QByteArray &p_Datos, bool p_booAscii = false)
    {
        F_IMPORTAR &w = ventana();
        // Each call overwrites datos.txt, so a test that processes twice reads only its latest
        // data.
        w.txt0->setText(carpeta.write("datos.txt", p_Datos));
        w.cboJuego->setCurrentIndex(p_booAscii ? 1 : 0);
        // The whole file is processed inside this click, so callers can check counters and log as
        // soon as the helper returns.
        w.cmd[1]->click();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(w.lngPaso(), 1);
    }
    // "processed correct erroneous rejected" of block k.
    QString contadores(int k)
    {
        // Read from the labels and not from the process, so the tests also cover the window's
        // refresh of its counters.
        const F_IMPORTAR::Bloque &b = v->colBloques.at(k);
        return QStringList{b.lblProcesados->text(), b.lblCorrectos->text(), b.lblErroneos->text(),
                           b.lblRechazados->text()}
            .join(u' ');
    }
    QString otros() { return v->lblRechazadosOtros->text(); }
    // A record rejected for one reason takes four lines, so the n-th one starts at index 4 * (n -
    // 1). The end of the last line adds an empty text at the back of the list.
    QStringList log() { return QString::fromLatin1(qv::testing::readFile(v->strFicheroLog)).split("\r\n"); }
    // The import: steps 1, 2 and 3.
    void importar(bool p_booSustituir = false)
    {
        // Needs a window on step 1 with its next button enabled, that is, with at least one stored
        // datum.
        v->cmd[1]->click();
        ASSERT_EQ(v->lngPaso(), 2);
        // The choice reaches the host only if some record was reported as already existing;
        // otherwise the replace flag stays false even with this option clicked.
        if (p_booSustituir)
            v->opt[1]->click();
        v->cmd[1]->click();
        ASSERT_EQ(v->lngPaso(), 3);
    }

    qv::testing::TempFolder carpeta;
    qv::testing::MessageBoxRecorder cajas;
    QString bd;
    std::shared_ptr<clsGesImportacion> gestor;
    std::shared_ptr<Anfitrion> anfitrion;
    std::unique_ptr<F_IMPORTAR> v;
};

QByteArray lineas(std::initializer_list<QByteArray> p_Lineas, const char *p_strFin = "\r\n")
{
    QByteArray b;
    // The last line gets an end as well. A test that wants a last line without one appends the
    // record itself.
    for (const QByteArray &l : p_Lineas)
        b += l + p_strFin;
    return b;
}

// The manager.

TEST_F(Asistente, LoadsTheEntitiesTrimmedAndUpperCasedInTheirOrderWithTheirTexts)
{
    EXPECT_EQ(gestor->strNombre, "IMPORTACION");
    EXPECT_EQ(gestor->objGestorMensajes->strTabla, "IMPORTACION_MENSAJES");
    ASSERT_EQ(gestor->colEntidades.count(), 3);
    // The lookup uses "b" and must find "B": the keys of the collection ignore case.
    const clsEntidad &b = *gestor->colEntidades.item("b");
    EXPECT_EQ(b.strNombre, "B");
    EXPECT_EQ(b.strPadre, "A");
    EXPECT_EQ(b.strTipoRegistro, "REG_B");
    EXPECT_EQ(b.strDescripcionPlural, "Perceptores");
    EXPECT_FALSE(b.booComprobarExistencia());
    EXPECT_TRUE(gestor->colEntidades.item("A")->booComprobarExistencia());
    // Entities are numbered from 1 in their order, so B is 2, and 0 says that there is none of
    // that name. Blanks and case in the argument do not matter.
    EXPECT_EQ(gestor->lngNumeroEntidad("  b "), 2);
    EXPECT_EQ(gestor->lngNumeroEntidad("X"), 0);
    EXPECT_EQ(gestor->PreguntaSiNo("¿Sí?"), 0);
    ASSERT_EQ(gestor->colFormatosImportacion.count(), 1);
    EXPECT_EQ(gestor->colFormatosImportacion.item(1)->strNombre, "FTO");
    // The default settings file is beside the library's file.
    EXPECT_TRUE(clsGesImportacion().StrFicheroINI.endsWith("/Gestor Importaciones.INI"));
    // Released without messages loaded: the loader tells the two missing.
    EXPECT_EQ(cajas.count(), 2);
    cajas.clear();

    auto vasco = std::make_shared<clsGesImportacion>();
    // The language has to be set before booInicializar, because the entity descriptions and the
    // messages are loaded there.
    vasco->strIdioma = "E";
    ASSERT_TRUE(vasco->booInicializar(bd));
    EXPECT_EQ(vasco->colEntidades.item("C")->strDescripcionPlural, "Ordainketak");
    EXPECT_EQ(vasco->objGestorMensajes->strMensaje("M_OTROS"), "Besteak");

    // A second format of the same name, in another case, fails on its key.
    EXPECT_FALSE(gestor->booAgregarFormato("FTO", bd, "FORMATO_IMP", "Otro", false, ""));
    // One refused format gives two boxes: the failure on the key, then a summary with the
    // description, the name and the table of the format.
    ASSERT_EQ(cajas.count(), 2) << cajasDe(cajas).join('\n');
    EXPECT_EQ(cajas.boxes()[0].title, "Agregar Formato");
    EXPECT_EQ(cajas.boxes()[1].prompt, "Error al agregar el formato 'Otro' - FTO.->FORMATO_IMP");
}

TEST_F(Asistente, AssociatedEntitiesListTheirDependants)
{
    // The blanks around the names and the comma check that each entry of the list is trimmed
    // before it is looked up.
    const QString ruta = qv::testing::makeDatabase(
        carpeta.file("ASOC.MDB"),
        sqlPrueba() + "UPDATE IMPORTACION_ENTIDADES SET ENTIDAD_ASOCIADA = ' B , C ' WHERE ENTIDAD = 'A';");
    auto otro = std::make_shared<clsGesImportacion>();
    ASSERT_TRUE(otro->booInicializar(ruta));
    const clsEntidad &a = *otro->colEntidades.item("A");
    EXPECT_EQ(a.colEntidadesAsociadas.count(), 2);
    EXPECT_TRUE(a.booEsEntidadAsociada("B"));
    EXPECT_TRUE(a.booEsEntidadAsociada("C"));
    // The dependants are the reverse of the association: A names B and C, so B and C each list A.
    EXPECT_TRUE(otro->colEntidades.item("B")->colEntidadesDependientes.contains("A"));
    EXPECT_TRUE(otro->colEntidades.item("C")->colEntidadesDependientes.contains("A"));
}

TEST_F(Asistente, RefusesMoreThan99EntitiesAParentThatIsNoEntityAndACycleOfParents)
{
    // The recursion yields 4 to 100, which is 97 rows; with A, B and C of the script that makes
    // 100 entities, one over the limit.
    QString cien = "WITH RECURSIVE N(I) AS (SELECT 4 UNION ALL SELECT I + 1 FROM N WHERE I < 100) "
                   "INSERT INTO IMPORTACION_ENTIDADES (ENTIDAD, ORDEN, PADRE, TIPO_REGISTRO, DES_CAS, DES_EUS, "
                   "DES_PLURAL_CAS, DES_PLURAL_EUS, LISTA_MSG_CAS, LISTA_MSG_EUS, LISTA_CODIGO, LISTA_CAMPO, "
                   "RECHAZO_CAS, RECHAZO_EUS, FRASE1_CAS, FRASE2_CAS, FRASE3_CAS, FRASE4_CAS, FRASE1_EUS, "
                   "FRASE2_EUS, FRASE3_EUS, FRASE4_EUS) SELECT 'E' || I, I, '', 'REG_A', '', '', '', '', '', '', "
                   "'', '', '', '', '-', '', '', '', '-', '', '', '' FROM N;";
    // Each case damages a fresh copy of the data in one way only. In the last one A gets C as
    // parent, which closes the ring A, C, B, A.
    const struct
    {
        const char *caso;
        QString sql;
        const char *mensaje;
    } casos[] = {
        {"100 entities", cien, "Hay 100 entidades; se admiten 99 como máximo."},
        {"parent missing", "UPDATE IMPORTACION_ENTIDADES SET PADRE = 'Z' WHERE ENTIDAD = 'C';",
         "El padre 'Z' de la entidad 'C' no es ninguna entidad."},
        {"cycle", "UPDATE IMPORTACION_ENTIDADES SET PADRE = 'C' WHERE ENTIDAD = 'A';",
         "Los padres de la entidad 'A' forman un ciclo."},
    };
    int n = 0;
    for (const auto &c : casos) {
        const QString ruta = qv::testing::makeDatabase(carpeta.file(QString("R%1.MDB").arg(++n)), sqlPrueba() + c.sql);
        // Boxes of the case before are dropped, because the comparison below expects exactly one.
        cajas.clear();
        auto otro = std::make_shared<clsGesImportacion>();
        EXPECT_FALSE(otro->booInicializar(ruta)) << c.caso;
        // A refused load must leave no entities behind, not the ones read before the fault was
        // found.
        EXPECT_EQ(otro->colEntidades.count(), 0) << c.caso;
        EXPECT_EQ(cajasDe(cajas), QStringList{common_testing::line("Cargar Entidades", qv::vbInformation,
                                                                   QString::fromUtf8(c.mensaje))})
            << c.caso;
    }
    // 99 are taken.
    const QString noventaYNueve =
        qv::testing::makeDatabase(carpeta.file("R99.MDB"), sqlPrueba() + cien +
                                                               "DELETE FROM IMPORTACION_ENTIDADES "
                                                               "WHERE ORDEN = 100;");
    auto otro = std::make_shared<clsGesImportacion>();
    // Deleting the one row with order 100 leaves 99, the highest number still accepted, so both
    // sides of the limit are tested.
    EXPECT_TRUE(otro->booInicializar(noventaYNueve));
    EXPECT_EQ(otro->colEntidades.count(), 99);
}

// The steps.

TEST_F(Asistente, StepZeroRefusesNoFileAndAMissingOneAndStoresTheTrimmedResolvedPath)
{
    F_IMPORTAR &w = ventana();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Importación de Datos"));
    EXPECT_EQ(w.cboJuego->currentText(), "ANSI");
    EXPECT_EQ(w.cboFormato->currentText(), "Formato de prueba");
    EXPECT_FALSE(w.cmd[3]->isVisible());
    // A name of blanks alone counts as no file, and the message differs from the one for a file
    // that does not exist.
    w.txt0->setText("   ");
    w.cmd[1]->click();
    w.txt0->setText(carpeta.file("no_hay.txt"));
    w.cmd[1]->click();
    EXPECT_EQ(cajas.prompts(), (QStringList{"Falta el fichero de datos.", "No se encuentra el fichero de datos."}));
    EXPECT_EQ(w.lngPaso(), 0);
    // Neither refusal may overwrite the remembered path; it is stored once the file has been
    // found.
    EXPECT_EQ(gestor->strParametroIni("Fichero"), "");
    cajas.clear();
    const QString ruta = carpeta.write("datos.txt", registro('A', "0001") + "\r\n");
    // The trailing blanks must be gone from the path used, the one shown and the one remembered.
    w.txt0->setText(ruta + "  ");
    w.cmd[1]->click();
    EXPECT_EQ(w.lngPaso(), 1);
    EXPECT_EQ(w.strFicheroDatos(), ruta);
    EXPECT_EQ(w.lblFichero->text(), ruta);
    // A record has 1 + 4 + 10 = 15 bytes, and CR LF makes 17.
    EXPECT_EQ(w.lblTama->text(), "17 bytes.");
    EXPECT_EQ(gestor->strParametroIni("Fichero"), ruta);
    EXPECT_EQ(cajas.count(), 0) << cajasDe(cajas).join('\n');
    // One entry after three clicks: the two refused attempts never got as far as asking the host
    // to load the format.
    EXPECT_EQ(anfitrion->colTablas, QStringList{"FORMATO_IMP"});
}

TEST_F(Asistente, WithoutAFormatTheFileIsStoredAndTheFormatAsked)
{
    // Cleared before the window is made, so that the wizard fills its format list from an empty
    // collection.
    gestor->colFormatosImportacion.clear();
    F_IMPORTAR &w = ventana();
    EXPECT_EQ(w.cboFormato->count(), 0);
    const QString ruta = carpeta.write("datos.txt", "x\r\n");
    w.txt0->setText(ruta);
    w.cmd[1]->click();
    EXPECT_EQ(cajas.prompts(), QStringList{"Seleccione el formato del fichero."});
    // The path is remembered before the format is checked, so it is kept although the wizard stays
    // on step 0.
    EXPECT_EQ(gestor->strParametroIni("Fichero"), ruta);
    EXPECT_EQ(w.lngPaso(), 0);
}

// Processing and counting.

TEST_F(Asistente, CountsPerEntityAndAChildBeforeItsParentIsRejectedAsNotAssociated)
{
    // B0009 comes before any A and has no parent to join. "xyz" fits no format and so belongs to
    // no entity. Both count in the overall total of 2, but only the first in the column of B. The
    // other four records are stored.
    procesar(lineas({registro('B', "0009"), registro('A', "0001"), registro('B', "0002"), registro('C', "0003"),
                     registro('C', "0004"), "xyz"}));
    EXPECT_EQ(contadores(0), "1 1 0 0");
    EXPECT_EQ(contadores(1), "2 1 0 1");
    EXPECT_EQ(contadores(2), "2 2 0 0");
    EXPECT_EQ(otros(), "2");
    EXPECT_EQ(v->colDatos().count(), 4);
    EXPECT_TRUE(v->cmd[1]->isEnabled());
    EXPECT_TRUE(v->cmd[3]->isEnabled());
    EXPECT_FALSE(v->cmd[0]->isEnabled());
    EXPECT_FALSE(v->lblProgreso->isVisible());
    const QStringList l = log();
    ASSERT_GE(l.size(), 9);
    EXPECT_EQ(l[0], "      1  B0009NOMBRE    ");
    EXPECT_EQ(l[1], " ");
    EXPECT_EQ(l[2], "          * El registro no se puede asociar a su registro padre.");
    EXPECT_EQ(l[3], " ");
    EXPECT_EQ(l[4], "      2  XYZ");
    EXPECT_EQ(l[6], "          * El registro no tiene un formato que se pueda tratar.");
    // The accepted records are listed in their entity's grid, the hidden
    // type field without a column.
    const qv::ui::Grid grid{qv::ui::Control(v->colBloques[2].GrdEntidad)};
    // Row 0 holds the headings, so two accepted records of C give three rows and the second one is
    // in row 2.
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(0, 1), QString::fromUtf8("Código"));
    EXPECT_EQ(grid.colWidth(0), 0);
    EXPECT_EQ(grid.textMatrix(2, 1), "0004");
    EXPECT_EQ(v->colBloques[1].lblEntidad->text(), "Perceptores");
    EXPECT_EQ(cajas.count(), 0) << cajasDe(cajas).join('\n');
}

TEST_F(Asistente, TheChainOfAChildIsItsStoredParentsSoA1B1A2C1GivesC1TheGrandparentA1)
{
    // The keys are K_1 for A0001, K_2 for B0002, K_3 for A0003 and K_4 for C0004. C joins the
    // latest B, K_2, whose stored parent key is K_1, so its chain skips the newer A0003.
    procesar(lineas({registro('A', "0001"), registro('B', "0002"), registro('A', "0003"), registro('C', "0004")}));
    ASSERT_EQ(anfitrion->colValidados.size(), 4);
    EXPECT_EQ(anfitrion->colValidados[3].strCadena, "C:0004 B:0002 A:0001");
    EXPECT_EQ(anfitrion->colValidados[3].strClavePadre, "K_2");
    EXPECT_EQ(contadores(2), "1 1 0 0");
    importar();
    ASSERT_EQ(anfitrion->colImportados.size(), 4);
    EXPECT_EQ(anfitrion->colImportados[3].strCadena, "C:0004 B:0002 A:0001");
    // The host is also given the next datum in file order, whether or not it is a child: after
    // A0003 comes C0004 with its own chain, which does not contain A0003.
    EXPECT_EQ(anfitrion->colImportados[2].strEntidadSiguiente, "C");
    EXPECT_EQ(anfitrion->colImportados[2].strCadenaSiguiente, "C:0004 B:0002 A:0001");
    // After the last datum there is no next one, and the host gets an empty name and an empty
    // chain.
    EXPECT_EQ(anfitrion->colImportados[3].strEntidadSiguiente, "");
    EXPECT_EQ(anfitrion->colImportados[3].strCadenaSiguiente, "");
    EXPECT_EQ(anfitrion->frmRecibida, v.get());
}

TEST_F(Asistente, KeysAsTheHostLeavesThemARenamedOneKeepsItsChildrenAReusedOneIsRejected)
{
    // A renames its key, and its child still attaches; a later B takes A's
    // key and is rejected, so the C after it has no stored parent. The
    // host's edit of C's values in booValidar reaches booImportar.
    anfitrion->alValidar = [](ValoresEntidad &valores, const QString &entidad, QString &clave, QString &, bool &,
                              bool &, qv::Collection &) {
        // Item 1 of the values is always the record itself; its parents follow.
        const QString codigo = valores.item(1)->item("K_2").toString().trimmed();
        if (entidad == u"A")
            clave = "PADRE_" + clave;
        // B0004 had got K_4 and asks for the key under which A0001 is already stored.
        if (codigo == u"0004")
            clave = "PADRE_K_1";
        // The values hold the same field collection that is stored with the datum, so a field
        // changed here is still changed when the import hands it over.
        if (codigo == u"0003")
            valores.item(1)->item("K_3") = qv::Variant(QStringLiteral("EDITADO"));
        return true;
    };
    procesar(lineas({registro('A', "0001"), registro('B', "0002"), registro('C', "0003"), registro('B', "0004"),
                     registro('C', "0005")}));
    EXPECT_EQ(contadores(0), "1 1 0 0");
    EXPECT_EQ(contadores(1), "2 1 0 1");
    EXPECT_EQ(contadores(2), "2 1 0 1");
    EXPECT_EQ(otros(), "2");
    // Five records but four calls: C0005 looks for K_4, the key B0004 had before its rejection,
    // finds nothing stored and is rejected before the host is asked.
    ASSERT_EQ(anfitrion->colValidados.size(), 4);
    EXPECT_EQ(anfitrion->colValidados[1].strClavePadre, "PADRE_K_1");
    EXPECT_EQ(anfitrion->colValidados[2].strCadena, "C:0003 B:0002 A:0001");
    const QStringList l = log();
    EXPECT_EQ(l[0], "      1  B0004NOMBRE    ");
    EXPECT_EQ(l[2], "          * La clave 'PADRE_K_1' ya es la de otro registro.");
    EXPECT_EQ(l[4], "      2  C0005NOMBRE    ");
    EXPECT_EQ(l[6], "          * El registro no se puede asociar a su registro padre.");
    // The rejected B0004 must not appear in the grid, only B0002.
    EXPECT_EQ(v->colBloques[1].GrdEntidad->rowCount(), 1);
    anfitrion->alImportar = [](ValoresEntidad &valores, const QString &entidad, bool &, qv::Collection &m) {
        // The edited field comes back as a message, which makes it visible in the error list.
        if (entidad == u"C")
            m.add(valores.item(1)->item("K_3"));
    };
    importar();
    ASSERT_EQ(anfitrion->colImportados.size(), 3);
    EXPECT_EQ(v->lstErrores->count(), 1);
    EXPECT_EQ(v->lstErrores->item(0)->text(), "EDITADO");
    EXPECT_EQ(cajas.count(), 0) << cajasDe(cajas).join('\n');
}

TEST_F(Asistente, SixHundredRejectedGiveFiveHundredLoggedAndTheCounterAtSixHundred)
{
    QByteArray datos;
    // There is no A in the file, so each of the 600 records is rejected for want of a parent.
    for (int i = 0; i < 600; ++i)
        datos += registro('B', QByteArray::number(i).rightJustified(4, '0').constData()) + "\r\n";
    procesar(datos);
    EXPECT_EQ(contadores(1), "600 0 0 600");
    EXPECT_EQ(otros(), "600");
    // Nothing was stored, so there is nothing to import and the step cannot be left forwards.
    EXPECT_FALSE(v->cmd[1]->isEnabled());
    const QStringList l = log();
    // Four lines a record, and the empty text after the last line end.
    ASSERT_EQ(l.size(), 500 * 4 + 1);
    // Codes start at 0 and log numbers at 1: entry 500 is B0499. The number is right-aligned in 7
    // places, hence four blanks before "500".
    EXPECT_EQ(l[499 * 4], "    500  B0499NOMBRE    ");
    EXPECT_EQ(l[2 * 4], "      3  B0002NOMBRE    ");
    EXPECT_EQ(l[2 * 4 + 1], " ");
    EXPECT_EQ(l[2 * 4 + 2], "          * El registro no se puede asociar a su registro padre.");
    EXPECT_EQ(l[2 * 4 + 3], " ");
    // Owner-only.
    struct stat st;
    ASSERT_EQ(::stat(v->strFicheroLog.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Asistente, RejectAllFromTheHostRejectsEveryLaterRecordWithBothReasons)
{
    anfitrion->alValidar = [this](ValoresEntidad &, const QString &, QString &, QString &, bool &, bool &,
                                  qv::Collection &) {
        // Set while the first record is being validated. That record is still accepted, because
        // the flag is read at the start of each record.
        anfitrion->booRechazarTodo = true;
        return true;
    };
    procesar(lineas({registro('A', "0001"), registro('B', "0002"), registro('C', "0003")}));
    EXPECT_EQ(contadores(0), "1 1 0 0");
    // B0002 is turned away before its format is looked for, so it reaches no entity; it and C0003
    // show only in the overall total.
    EXPECT_EQ(contadores(1), "0 0 0 0");
    EXPECT_EQ(otros(), "2");
    const QStringList l = log();
    EXPECT_EQ(l[2], QString::fromUtf8("          * No se tratan más registros debido un error graves en el fichero."));
    EXPECT_EQ(l[3], "          * El registro no tiene un formato que se pueda tratar.");
}

TEST_F(Asistente, ImportsInFileOrderListingAtMost500MessagesAndSkipsWhereTheHostAsks)
{
    QByteArray datos = registro('A', "0001") + "\r\n";
    // One A and seven B, codes 0002 to 0008, make eight data.
    for (int i = 2; i <= 8; ++i)
        datos += registro('B', QByteArray::number(i).rightJustified(4, '0').constData()) + "\r\n";
    procesar(datos);
    int n = 0;
    anfitrion->alImportar = [&](ValoresEntidad &valores, const QString &, bool &saltar, qv::Collection &m) {
        ++n;
        // Each call adds 100 messages numbered by call. Seven data are imported, which gives 700
        // messages: 500 are listed and 200 are only counted.
        for (int i = 0; i < 100; ++i)
            m.add(qv::Variant(QStringLiteral("%1-%2").arg(n).arg(i)));
        // Datum 3 asks to skip datum 4; the last datum's request does nothing.
        const QString codigo = valores.item(1)->item("K_2").toString();
        saltar = codigo == u"0003" || codigo == u"0008";
    };
    importar(true);
    QStringList orden;
    for (const auto &c : anfitrion->colImportados)
        orden << c.strCadena.section(u' ', 0, 0);
    // B0004 is missing because the datum before it asked for the skip. The request of B0008 has no
    // datum left to act on.
    EXPECT_EQ(orden, (QStringList{"A:0001", "B:0002", "B:0003", "B:0005", "B:0006", "B:0007", "B:0008"}));
    // Nothing was already in the host's data: the replace flag stays off.
    EXPECT_FALSE(anfitrion->colImportados[0].booSustituir);
    ASSERT_EQ(v->lstErrores->count(), 500);
    // The last listed message is the current row, so the list stands at its end. It is the
    // hundredth message of the fifth call, "5-99".
    EXPECT_EQ(v->lstErrores->currentRow(), 499);
    EXPECT_EQ(v->lstErrores->item(499)->text(), "5-99");
    EXPECT_EQ(v->lbl[9]->text(), QString::fromUtf8("Importación terminada. Mensajes que no se listan: 200."));
    EXPECT_FALSE(v->cmd[0]->isEnabled());
    EXPECT_FALSE(v->cmd[1]->isEnabled());
    EXPECT_TRUE(v->cmd[2]->isEnabled());
    // Closing after the import asks nothing.
    v->close();
    EXPECT_FALSE(v->booActivo);
    EXPECT_EQ(cajas.count(), 0) << cajasDe(cajas).join('\n');
}

TEST_F(Asistente, AnExistingRecordAsksToAddOrReplaceAndTheChoiceReachesTheHost)
{
    anfitrion->alValidar = [](ValoresEntidad &valores, const QString &, QString &, QString &, bool &, bool &existe,
                              qv::Collection &) {
        // Only A0001 is reported as existing; that alone is enough to make step 2 ask.
        existe = valores.item(1)->item("K_2").toString() == u"0001";
        return true;
    };
    // Set before the window exists. It blocks the first option, so the user can only choose the
    // second one.
    gestor->BooHabilitarOpt0 = false;
    procesar(lineas({registro('A', "0001"), registro('B', "0002")}));
    v->cmd[1]->click();
    ASSERT_EQ(v->lngPaso(), 2);
    EXPECT_EQ(v->cmd[1]->text(), "&Importar");
    EXPECT_TRUE(v->cmd[0]->isEnabled());
    EXPECT_EQ(v->lblFrase[0]->text(), "Alguno de los retenedores del fichero ya existe en el programa");
    EXPECT_TRUE(v->opt[1]->isEnabled());
    EXPECT_FALSE(v->opt[0]->isEnabled());
    // A click on the first two phrases chooses nothing.
    QTest::mouseClick(v->lblFrase[0], Qt::LeftButton);
    QTest::mouseClick(v->lblFrase[1], Qt::LeftButton);
    v->cmd[1]->click();
    // With no option chosen the wizard must not go on, nor pick the only one that is enabled.
    EXPECT_EQ(cajas.prompts(), QStringList{"Elija una de las dos opciones."});
    EXPECT_EQ(v->lngPaso(), 2);
    // Back and forth keeps the counters.
    v->cmd[0]->click();
    EXPECT_EQ(v->lngPaso(), 1);
    // Going back to step 1 must not read the file again, or the counters would start over.
    EXPECT_EQ(contadores(0), "1 1 0 0");
    v->cmd[1]->click();
    // The last phrase belongs to the second option, and a click on it works like one on the
    // button.
    QTest::mouseClick(v->lblFrase[3], Qt::LeftButton);
    EXPECT_TRUE(v->opt[1]->isChecked());
    v->cmd[1]->click();
    ASSERT_EQ(v->lngPaso(), 3);
    ASSERT_EQ(anfitrion->colImportados.size(), 2);
    EXPECT_TRUE(anfitrion->colImportados[0].booSustituir);
    // The choice holds for the whole run: B0002 did not exist before, yet it is passed with the
    // replace flag too.
    EXPECT_TRUE(anfitrion->colImportados[1].booSustituir);
}

TEST_F(Asistente, TheRejectedRecordsButtonShowsTheLogInTheViewerAndTheErrorListTheHostsTree)
{
    anfitrion->alValidar = [this](ValoresEntidad &, const QString &, QString &, QString &, bool &, bool &,
                                  qv::Collection &m) {
        // Only A0001 gets here. B0009 is rejected for its missing parent before the host is
        // called, so the tree receives its group and its error once.
        gestor->objArbolErrores->AgregarGrupo("Errores", "G", "", true, "GRUPO");
        gestor->objArbolErrores->booAgregarError("G", "Falta el nombre", "NOMBRE", "");
        m.add(qv::Variant(QStringLiteral("aviso")));
        return true;
    };
    procesar(lineas({registro('B', "0009"), registro('A', "0001")}));
    EXPECT_TRUE(v->cmd[3]->isEnabled());
    EXPECT_TRUE(v->cmd[4]->isEnabled());
    EXPECT_TRUE(v->cmd[4]->isVisible());
    QStringList mostrado;
    QStringList ventanas;
    // Closes the next modal window shown, noting what it was.
    std::function<void()> cerrarModal = [&] {
        // A modal window keeps the click that opened it from returning, so it has to be closed
        // from a timer that fires inside its own event loop.
        for (QWidget *t : QApplication::topLevelWidgets()) {
            if (!t->isVisible() || !t->isModal())
                continue;
            if (auto *visor = dynamic_cast<F_MOSTRAR *>(t))
                mostrado = visor->colMensajes;
            else
                ventanas << t->objectName();
            t->close();
            return;
        }
        // Nothing modal is visible yet, so it looks again in 20 ms. After closing a window it does
        // not rearm, which is why it is started anew before each click.
        QTimer::singleShot(20, cerrarModal);
    };
    QTimer::singleShot(20, cerrarModal);
    v->cmd[3]->click();
    ASSERT_GE(mostrado.size(), 4);
    EXPECT_EQ(mostrado[0], "      1  B0009NOMBRE    ");
    QTimer::singleShot(20, cerrarModal);
    v->cmd[4]->click();
    // The list of errors is not an F_MOSTRAR, so it is noted by its object name instead of by its
    // lines.
    EXPECT_EQ(ventanas.size(), 1);
    EXPECT_EQ(cajas.count(), 0) << cajasDe(cajas).join('\n');
}

TEST_F(Asistente, AHostWhoseImportThrowsOnEveryDatumIsToldOnceAndTheFailuresCounted)
{
    procesar(lineas({registro('A', "0001"), registro('B', "0002"), registro('B', "0003")}));
    // Thrown on every datum. The test host notes the call before it runs this function, so the
    // failed calls are counted as well.
    anfitrion->alImportar = [](ValoresEntidad &, const QString &, bool &, qv::Collection &) {
        throw qv::VbError(qv::Failure::InternalError, QStringLiteral("El almacén no responde"));
    };
    importar();
    // One failed datum does not end the import: all three are tried, and a single box stands for
    // the three failures.
    EXPECT_EQ(anfitrion->colImportados.size(), 3);
    ASSERT_EQ(cajas.count(), 1);
    EXPECT_EQ(cajas.last().title, QString::fromUtf8("Realizar Importación"));
    EXPECT_TRUE(cajas.last().prompt.contains("El almacén no responde"));
    EXPECT_EQ(v->lbl[9]->text(), QString::fromUtf8("Importación terminada. Datos que no se han podido importar: 3."));
}

TEST_F(Asistente, AHostFailureDuringValidationRejectsThatRecordAndStopsTheReading)
{
    anfitrion->alValidar = [](ValoresEntidad &valores, const QString &, QString &, QString &, bool &, bool &,
                              qv::Collection &) -> bool {
        // Only B0002 fails. A0001 before it is stored normally, and B0003 after it must never be
        // read.
        if (valores.item(1)->item("K_2").toString() == u"0002")
            throw qv::VbError(qv::Failure::InternalError, QStringLiteral("Fallo del anfitrión"));
        return true;
    };
    procesar(lineas({registro('A', "0001"), registro('B', "0002"), registro('B', "0003")}));
    // One B processed and rejected, not two: the failure sets booError, and the reading ends with
    // that record.
    EXPECT_EQ(contadores(1), "1 0 0 1");
    EXPECT_EQ(otros(), "1");
    ASSERT_EQ(cajas.count(), 1);
    EXPECT_EQ(cajas.last().title, "Procesar Fichero");
    EXPECT_TRUE(log()[2].contains("Fallo del anfitrión"));
    // Stopped before the end: the percentage read stays on screen.
    EXPECT_TRUE(v->lblProgreso->isVisible());
    // Two of the three 17-byte lines have been taken, 34 of 51 bytes, so the percentage cannot
    // stand at 100.
    EXPECT_NE(v->lblProgreso->text(), "100,00%");
    // What was stored before the failure can still be imported.
    EXPECT_TRUE(v->cmd[1]->isEnabled());
}

TEST_F(Asistente, LinesEndAtCrLfLfOrALoneCrAndTheLastNeedsNoEnd)
{
    for (const char *fin : {"\n", "\r"}) {
        // Each line end gets a new window, and so new counters and a new log.
        v.reset();
        anfitrion->colValidados.clear();
        // The third record has no end and must still be counted: two B in both rounds. CR LF is
        // what the other tests use by default.
        QByteArray datos = lineas({registro('A', "0001"), registro('B', "0002")}, fin) + registro('B', "0003");
        procesar(datos);
        EXPECT_EQ(contadores(1), "2 2 0 0") << int(fin[0]);
        EXPECT_EQ(otros(), "0");
        EXPECT_EQ(v->lblProgreso->isVisible(), false);
    }
}

TEST_F(Asistente, WithAsciiTheBytesReachTheOemConversionIntact)
{
    // É 0x90, ü 0x81, Ñ 0xA5 in code page 850; folded to the host set.
    anfitrion->alValidar = [](ValoresEntidad &, const QString &, QString &, QString &, bool &, bool &,
                              qv::Collection &) { return true; };
    // Three bytes and seven blanks fill the ten places of the name. É and ü lose their marks in
    // the folding, while Ñ stays.
    procesar(QByteArray("A0001\x90\x81\xA5") + "       \r\n", true);
    ASSERT_EQ(anfitrion->colValidados.size(), 1);
    const qv::ui::Grid grid{qv::ui::Control(v->colBloques[0].GrdEntidad)};
    EXPECT_EQ(grid.textMatrix(1, 2).trimmed(), QString::fromUtf8("EUÑ"));
}

TEST_F(Asistente, ALineOverOneMebibyteIsRejectedAsNotProcessableAndLoggedCut)
{
    // All its characters are "A", so by its first letter it could pass for a record of type A. It
    // must be refused for its length before any format is looked for.
    QByteArray larga(clsLectorLineas::kLimiteLinea + 1000, 'A');
    procesar(lineas({registro('A', "0001"), larga, registro('B', "0002")}));
    EXPECT_EQ(contadores(0), "1 1 0 0");
    // B0002 still joins A0001: the reader found the real end of the long line, and the rejected
    // line left the latest keys alone.
    EXPECT_EQ(contadores(1), "1 1 0 0");
    EXPECT_EQ(otros(), "1");
    const QStringList l = log();
    ASSERT_GE(l.size(), 4);
    // The number in 7 places and two blanks make the 9 characters before the record, which is cut
    // to the limit.
    EXPECT_EQ(l[0].size(), 9 + clsLectorLineas::kLimiteLinea);
    EXPECT_EQ(l[2], "          * El registro no tiene un formato que se pueda tratar.");
}

TEST_F(Asistente, ASparseFileJustOverTwoGibibytesCountsItsBytesIn64Bits)
{
    const QString ruta = carpeta.file("grande.txt");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Ten bytes beyond 2^31, so a 32-bit signed count would already overflow before the first
        // real record.
        const qint64 salto = (qint64(1) << 31) + 10;
        // Setting the size leaves a hole that reads as zero bytes, and on a file system with
        // sparse files it takes hardly any disk space.
        ASSERT_TRUE(f.resize(salto));
        // Changing the size does not move the write position, hence the seek to the end.
        f.seek(salto);
        f.write("\r\n" + registro('A', "0001") + "\r\n");
    }
    F_IMPORTAR &w = ventana();
    w.txt0->setText(ruta);
    w.cmd[1]->click();
    ASSERT_EQ(w.lngPaso(), 1);
    // 2,147,483,648 + 10 bytes of hole, then 2 for the line end, 15 for the record and 2 for its
    // end: 2,147,483,677.
    EXPECT_EQ(w.lblTama->text(), "2.147.483.677 bytes.");
    EXPECT_EQ(contadores(0), "1 1 0 0");
    // The hole has no line end in it, so it is read as one line far over the limit and rejected as
    // a single record.
    EXPECT_EQ(otros(), "1");
    EXPECT_FALSE(w.lblProgreso->isVisible());
}

TEST_F(Asistente, WithoutEntitiesThereIsNoBlockAndEveryRecordIsRejectedAsNotProcessable)
{
    // Emptied before the window is made, because the blocks are built from the entities.
    gestor->colEntidades.clear();
    procesar(lineas({registro('A', "0001"), registro('B', "0002")}));
    EXPECT_TRUE(v->colBloques.isEmpty());
    EXPECT_EQ(otros(), "2");
    EXPECT_FALSE(v->cmd[1]->isEnabled());
    EXPECT_EQ(log()[2], "          * El registro no tiene un formato que se pueda tratar.");
    EXPECT_EQ(cajas.count(), 0) << cajasDe(cajas).join('\n');
}

TEST_F(Asistente, AnEmptyFileLeavesEverythingAtZeroAndNextDisabled)
{
    procesar(QByteArray());
    EXPECT_EQ(contadores(0), "0 0 0 0");
    EXPECT_EQ(otros(), "0");
    // The log holds nothing and no datum was stored, so neither the import nor the view of
    // rejected records is offered.
    EXPECT_FALSE(v->cmd[1]->isEnabled());
    EXPECT_FALSE(v->cmd[3]->isEnabled());
    EXPECT_EQ(qv::testing::readFile(v->strFicheroLog), QByteArray());
}

TEST_F(Asistente, ALinkAtTheLogIsReplacedNeverFollowedAndAReasonsLineBreaksAreBlanks)
{
    const QString fuera = carpeta.write("fuera.txt", "intacto");
    // The link is in place before the run starts. Deleting the old log has to remove the link
    // itself and leave the file it points to untouched.
    ASSERT_EQ(::symlink(fuera.toLocal8Bit().constData(), carpeta.file("Importacion.Log").toLocal8Bit().constData()), 0);
    anfitrion->alValidar = [](ValoresEntidad &, const QString &, QString &, QString &, bool &rechazado, bool &,
                              qv::Collection &) {
        rechazado = true;
        return true;
    };
    // Both kinds of break in one text: CR LF must give one blank and not two, and the reason must
    // stay on one line of the log.
    gestor->colEntidades.item("A")->strMensajeRechazo = "Primera\r\nsegunda\nfin";
    procesar(lineas({registro('A', "0001")}));
    EXPECT_EQ(qv::testing::readFile(fuera), "intacto");
    // isFile() follows a link to its target, so isSymLink() is needed to prove that a real file
    // took its place.
    EXPECT_TRUE(QFileInfo(v->strFicheroLog).isFile() && !QFileInfo(v->strFicheroLog).isSymLink());
    EXPECT_EQ(log()[2], "          * Primera segunda fin");
}

TEST_F(Asistente, AnOldLogThatCannotBeDeletedIsEmptiedOrTheRunToldOnceThatItsLogIsNotWhole)
{
    // A folder in the log's place can be neither deleted nor written.
    QDir().mkdir(carpeta.file("Importacion.Log"));
    procesar(lineas({registro('B', "0001"), registro('B', "0002")}));
    // The records are processed and counted as usual without a log. The box comes once for the run
    // and not once per rejected record.
    EXPECT_EQ(otros(), "2");
    ASSERT_EQ(cajas.count(), 1);
    EXPECT_EQ(cajas.last().title, "Procesar Fichero");
    EXPECT_TRUE(cajas.last().prompt.startsWith("No se ha podido escribir entero el registro de rechazos:"));
}

TEST_F(Asistente, ASecondWizardOnTheSameFolderIsToldAnotherImportRunsAndDoesNotProcess)
{
    // The child reports through this pipe. The parent must not click before the byte has come, or
    // it could start while the lock is still free.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    // The lock is a file of its own beside the log, with ".lck" added to the name of the log.
    const QByteArray bloqueo = carpeta.file("Importacion.Log.lck").toLocal8Bit();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        // The reservation lasts as long as this object, so it stays in scope while the child
        // sleeps. The sleep only bounds the child's life; the parent kills it much sooner. _exit
        // leaves without running the cleanup of the copied test process.
        qv::filelock::Reservation r;
        const bool ok = r.reserve(QString::fromLocal8Bit(bloqueo)) == qv::filelock::Reservation::Outcome::Reserved;
        // A failed reservation is sent too, so the parent stops with a clear mismatch instead of
        // waiting.
        char c = ok ? 'R' : 'F';
        (void)!::write(tubo[1], &c, 1);
        ::sleep(30);
        ::_exit(0);
    }
    ::close(tubo[1]);
    char c = 0;
    ASSERT_EQ(::read(tubo[0], &c, 1), 1);
    ASSERT_EQ(c, 'R');
    procesar(lineas({registro('A', "0001")}));
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, nullptr, 0);
    ::close(tubo[0]);
    EXPECT_EQ(cajas.prompts(), QStringList{QString::fromUtf8(
                                   "Hay otra importación en curso en esta carpeta; inténtelo cuando termine.")});
    EXPECT_TRUE(anfitrion->colValidados.isEmpty());
    EXPECT_FALSE(v->cmd[1]->isEnabled());
    // The refusal must come before the log is started, because starting it would delete the log of
    // the other import.
    EXPECT_FALSE(QFileInfo::exists(v->strFicheroLog));
}

TEST_F(Asistente, AHostTimerShowingTheWizardAgainAndDroppingTheManagerDuringProcessingChangesNothing)
{
    QByteArray datos;
    // Codes repeat after 9999 to stay within four digits. That does no harm, as data are told
    // apart by their K_ keys and not by code.
    for (int i = 0; i < 20000; ++i)
        datos += registro('A', QByteArray::number(i % 10000).rightJustified(4, '0').constData()) + "\r\n";
    const QString ruta = carpeta.write("datos.txt", datos);
    // A weak reference shows whether the manager is still alive without keeping it so.
    std::weak_ptr<clsGesImportacion> debil = gestor;
    bool booSegunda = false;
    anfitrion->alCargarFormato = [&](QString &) {
        // Loading the format happens at the start of the processing click, so this timer fires
        // when the wizard lets events run between records.
        QTimer::singleShot(0, [&] {
            // Shown already: brought to the front, back at once.
            if (!gestor || !gestor->frmImportar() || !gestor->frmImportar()->booOcupado())
                return;
            gestor->MostrarVentana();
            booSegunda = true;
            // The test's own reference goes away in the middle of the run, and the wizard must be
            // able to finish without it.
            gestor.reset();
        });
    };
    // Once the wizard has loaded (loading lets events run).
    std::function<void()> usar = [&] {
        // Reached through the weak reference, because gestor will be empty by the time the click
        // below returns.
        F_IMPORTAR *w = debil.lock()->frmImportar();
        if (!w || !w->isVisible() || w->cboFormato->count() == 0) {
            QTimer::singleShot(20, usar);
            return;
        }
        w->strFicheroLog = carpeta.file("Importacion.Log");
        w->txt0->setText(ruta);
        w->cmd[1]->click();
        EXPECT_TRUE(booSegunda);
        EXPECT_FALSE(debil.expired());
        // All records are stored: neither the second showing nor the lost reference started the
        // run again or cut it short.
        EXPECT_EQ(w->colDatos().count(), 20000);
        w->close();
    };
    QTimer::singleShot(20, usar);
    // Closing on step 1 asks for confirmation, so the answer has to be ready before the window
    // opens.
    cajas.script({qv::vbYes});
    auto mostrado = gestor;
    // Does not return until usar closes the window. With mostrado released after it, nothing may
    // hold the manager any longer.
    mostrado->MostrarVentana();
    mostrado.reset();
    EXPECT_TRUE(debil.expired());
    EXPECT_EQ(cajas.prompts(), QStringList{QString::fromUtf8("¿Desea salir de la importación?")});
}

TEST_F(Asistente, ClosingOnStepOneAsksAndStaysUnlessTheAnswerIsYes)
{
    procesar(lineas({registro('A', "0001")}));
    cajas.script({qv::vbNo});
    // Answered with no, the close must be refused and the window stay active; the second attempt
    // is asked again.
    v->close();
    EXPECT_TRUE(v->booActivo);
    cajas.script({qv::vbYes});
    v->close();
    EXPECT_FALSE(v->booActivo);
    EXPECT_EQ(cajas.count(), 2);
}

// Remembered settings and filters.

TEST_F(Asistente, RememberedIndicesAreTakenOnlyWhenTheyNameAnEntry)
{
    // Makes index 1 a valid choice for the formats; with a single one, every value would end at 0.
    ASSERT_TRUE(gestor->booAgregarFormato("OTRO", bd, "FORMATO_IMP", "Segundo formato", false, ""));
    const struct
    {
        const char *valor;
        int juego;
        // Only whole numbers within the list count, with blanks around them allowed. A sign, a
        // fraction, a number past the end or one too large for an int gives the first entry.
        int formato;
    } casos[] = {{"", 0, 0},  {"x", 0, 0},   {" 1 ", 1, 1},        {"-1", 0, 0},
                 {"5", 0, 0}, {"1,5", 0, 0}, {"99999999999", 0, 0}};
    for (const auto &c : casos) {
        gestor->setStrParametroIni("Juego Caracteres", c.valor);
        gestor->setStrParametroIni("Formato Importacion", c.valor);
        F_IMPORTAR w(gestor);
        w.show();
        EXPECT_EQ(w.cboJuego->currentIndex(), c.juego) << c.valor;
        EXPECT_EQ(w.cboFormato->currentIndex(), c.formato) << c.valor;
        w.close();
    }
    // A choice of character set is remembered; loading writes nothing.
    F_IMPORTAR w(gestor);
    w.show();
    // The last value of the loop is still there, although it was not usable: showing the window
    // does not correct the stored setting.
    EXPECT_EQ(gestor->strParametroIni("Juego Caracteres"), "99999999999");
    w.cboJuego->setCurrentIndex(1);
    // Qt sends activated only for a choice by the user, and setCurrentIndex does not, so the
    // signal is emitted by hand.
    emit w.cboJuego->activated(1);
    EXPECT_EQ(gestor->strParametroIni("Juego Caracteres"), "1");
    EXPECT_EQ(gestor->strParametroIni("Formato Importacion"), "99999999999");
}

TEST_F(Asistente, AFileNameOver255CharactersOrOutsideWindows1252IsNotRemembered)
{
    // The file name has 254 characters, which common file systems accept; with the folder in
    // front, the path is over 255.
    const QString largo = carpeta.file(QString(250, u'n') + ".txt");
    // Greek letters have no place in Windows-1252, so this path could not be read back as it was.
    const QString griego = carpeta.file(QString::fromUtf8("δεδομένα.txt"));
    for (const QString &ruta : {largo, griego}) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta;
        f.write(registro('A', "0001") + "\r\n");
    }
    for (const QString &ruta : {largo, griego}) {
        // A known older value shows that the setting is left alone, neither emptied nor
        // overwritten with a cut path.
        gestor->setStrParametroIni("Fichero", "antes");
        F_IMPORTAR w(gestor);
        w.strFicheroLog = carpeta.file("Importacion.Log");
        w.show();
        w.txt0->setText(ruta);
        w.cmd[1]->click();
        EXPECT_EQ(w.lngPaso(), 1);
        // Not being remembered does not hinder the run: the wizard works with the full path.
        EXPECT_EQ(w.strFicheroDatos(), ruta);
        EXPECT_EQ(gestor->strParametroIni("Fichero"), "antes");
        cajas.script({qv::vbYes});
        w.close();
    }
}

TEST_F(Asistente, TheBrowseDialogOffersEveryFileAndTextFilesInAnyCaseAndCancelChangesNothing)
{
    F_IMPORTAR &w = ventana();
    w.txt0->setText(carpeta.file("antes.txt"));
    QStringList filtros;
    bool booSensible = true;
    // The dialog blocks the click below, so the check is queued first and runs inside the dialog's
    // event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(t); d && d->isVisible()) {
                filtros = d->nameFilters();
                // Without this flag the name filters match in any case, so "*.txt" also takes
                // OTROS.TXT.
                booSensible = d->filter().testFlag(QDir::CaseSensitive);
                d->reject();
            }
    });
    w.cmdBuscar->click();
    EXPECT_EQ(filtros, (QStringList{"Todos los ficheros (*)", "Ficheros de texto (*.txt)"}));
    EXPECT_FALSE(booSensible);
    EXPECT_EQ(w.txt0->text(), carpeta.file("antes.txt"));
    EXPECT_EQ(gestor->strParametroIni("Fichero"), "");
    // What those patterns take in a folder, as the dialog lists it.
    for (const char *nombre : {"DATOS", "datos.txt", "OTROS.TXT", "notas.Txt"})
        carpeta.write(nombre, "x");
    // QDir ignores case in its name filters by default, as the dialog does here. "*" must also
    // list DATOS, which has no extension; "*.*" need not.
    QDir d(carpeta.path());
    EXPECT_EQ(d.entryList({"*.txt"}, QDir::Files, QDir::Name | QDir::IgnoreCase),
              (QStringList{"datos.txt", "notas.Txt", "OTROS.TXT"}));
    EXPECT_TRUE(d.entryList({"*"}, QDir::Files).contains("DATOS"));
}

TEST(ModCampo, TheBoxesKeepTheNumberTheirLeadingDigitsForm)
{
    const struct
    {
        const char *tecleado;
        const char *queda;
    } casos[] = {{"", "0"},   {"12", "12"}, {"007", "7"}, {"12ab3", "12"},
                 {"-4", "0"}, {" 5", "0"},  {"1,5", "1"}, {"99999999999999999999", "0"}};
    for (const auto &c : casos)
        EXPECT_EQ(F_MOD_CAMPO::strNumero(c.tecleado), c.queda) << c.tecleado;
}

TEST_F(Asistente, LabelsFilledFromDataShowPlainText)
{
    gestor->colEntidades.item("A")->strDescripcionPlural = "<b>X</b>";
    gestor->strNotaPaso2 = "<i>nota</i>";
    procesar(lineas({registro('A', "0001")}));
    EXPECT_EQ(v->colBloques[0].lblEntidad->textFormat(), Qt::PlainText);
    EXPECT_EQ(v->colBloques[0].lblEntidad->text(), "<b>X</b>");
    EXPECT_EQ(v->lblNotaPaso2->textFormat(), Qt::PlainText);
    EXPECT_EQ(v->lblNotaPaso2->text(), "<i>nota</i>");
}

TEST_F(Asistente, TheFieldWindowHandsTheTypedStartAndLengthToItsCallerOnAccept)
{
    for (const bool aceptar : {true, false}) {
        F_MOD_CAMPO f;
        f.objGestorImportacion = gestor;
        f.show();
        EXPECT_EQ(f.lbl[2]->text(), QString::fromUtf8("Posición inicial"));
        EXPECT_EQ(f.cmd[0]->text(), "&Aceptar");
        f.txt[0]->setText("12x");
        f.txt[1]->setText("007");
        f.cmd[aceptar ? 0 : 1]->click();
        EXPECT_EQ(f.booAceptado, aceptar);
        EXPECT_EQ(f.lngPosicion, aceptar ? 12 : 0);
        EXPECT_EQ(f.lngLongitud, aceptar ? 7 : 0);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(cajas.count(), 0) << cajasDe(cajas).join('\n');
}

// Killed during an import, the host's store holds only whole data: the
// child imports 1,000 data, each written by the host in one transaction
// (the datum and a row per link of its chain), until the parent kills it.
TEST_F(Asistente, CHILD_ImportaHastaQueLoMaten)
{
    const QString almacen = qEnvironmentVariable("QV_IMPORT_CHILD_STORE");
    ASSERT_FALSE(almacen.isEmpty());
    auto db = qv::store::Database::open(almacen);
    anfitrion->booAnotar = false;
    anfitrion->alImportar = [&](ValoresEntidad &valores, const QString &, bool &, qv::Collection &) {
        const QString clave = valores.item(1)->item("K_2").toString();
        qv::store::Transaction t(*db);
        db->execute("INSERT INTO DATOS (CLAVE, ESLABONES) VALUES (?, ?)",
                    {qv::Variant(clave), qv::Variant(qint32(valores.count()))});
        for (qsizetype i = 1; i <= valores.count(); ++i)
            db->execute("INSERT INTO CADENA (CLAVE, ESLABON) VALUES (?, ?)",
                        {qv::Variant(clave), qv::Variant(valores.key(i))});
        t.commit();
    };
    QByteArray datos;
    for (int i = 0; i < 1000; ++i)
        datos += registro(i % 10 == 0 ? 'A' : 'B', QByteArray::number(i).rightJustified(4, '0').constData()) + "\r\n";
    procesar(datos);
    importar();
}

TEST_F(Asistente, ASigkillDuringAnImportOf1000DataLeavesOnlyWholeData)
{
    const QString almacen =
        qv::testing::makeDatabase(carpeta.file("HOST.MDB"), "CREATE TABLE DATOS (CLAVE TEXT, ESLABONES INTEGER);"
                                                            "CREATE TABLE CADENA (CLAVE TEXT, ESLABON TEXT);");
    const auto cuenta = [&](const char *sql) {
        auto db = qv::store::Database::open(almacen, qv::store::OpenFlag::ReadOnly);
        return db->query(QString::fromLatin1(sql)).text(0).toInt();
    };
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_IMPORT_CHILD_STORE", almacen);
    // Its own temporary folder inside ours: a killed child cannot remove it.
    env.insert("TMPDIR", carpeta.path());
    hijo.setProcessEnvironment(env);
    hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Asistente.CHILD_ImportaHastaQueLoMaten"});
    ASSERT_TRUE(hijo.waitForStarted());
    QElapsedTimer reloj;
    reloj.start();
    int hechos = 0;
    while ((hechos = cuenta("SELECT COUNT(*) FROM DATOS")) < 100 && reloj.elapsed() < 60000 &&
           hijo.state() == QProcess::Running)
        QThread::msleep(5);
    ::kill(pid_t(hijo.processId()), SIGKILL);
    hijo.waitForFinished();
    ASSERT_GE(hechos, 100) << hijo.readAllStandardOutput().right(2000).toStdString();
    const int datos = cuenta("SELECT COUNT(*) FROM DATOS");
    EXPECT_LT(datos, 1000) << "the kill came after the import";
    // Every datum with all its links, and no link without its datum.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM DATOS D WHERE ESLABONES <> (SELECT COUNT(*) FROM CADENA C "
                     "WHERE C.CLAVE = D.CLAVE)"),
              0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM CADENA C WHERE NOT EXISTS (SELECT 1 FROM DATOS D WHERE D.CLAVE = "
                     "C.CLAVE)"),
              0);
    EXPECT_EQ(cuenta("SELECT SUM(ESLABONES) FROM DATOS"), cuenta("SELECT COUNT(*) FROM CADENA"));
}

} // namespace
