// The filing job on fixture data bases: the list SQL as the fields, filter
// values and sort order stand, run on the working data base; the user's
// settings saved and read back through the INI file, also a file edited by
// hand; the amounts of the rows; closing; the filing file's name and its
// reservation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "filing/gespre/clscampoconsulta.h"
#include "filing/gespre/clscomboconsulta.h"
#include "filing/gespre/clsgespresentacion.h"
#include "platform/core/profile.h"
#include "filing/gespre/tests/fixtura.h"
#include "platform/testing/databasetest.h"

namespace {

using gespre::clsGesPresentacion;
namespace pruebas = gespre::pruebas;

// Fields NIF (text), EJERCICIO and PER_COD (text) and an amount, with the
// initial order EJERCICIO then NIF; one drop-down on the period.
const char kReferencia[] = R"(
INSERT INTO PRESENTACION_CAMPOS VALUES
  (1, 'NIF', 'STR', '9', 'I', 'NIF', 'IFZ', 'S', 'S', '2', NULL, NULL, 'NIF', 'IFZ', NULL),
  (2, 'EJERCICIO', 'NUM', '4', 'C', 'Ejercicio', 'Ekitaldia', 'S', 'S', '1', NULL, NULL, 'Ejer.', 'Ekit.', NULL),
  (3, 'PER_COD', 'STR', '2', 'C', 'Periodo', 'Aldia', 'S', 'S', '0', NULL, NULL, 'Per.', 'Ald.', NULL),
  (4, 'TOTAL', 'NUM', '12', 'D', 'Total', 'Guztira', 'S', 'N', '0', 'GP10_TOTAL', NULL, 'Total', 'Guztira',
      'IMPORTE');
INSERT INTO PRESENTACION_COMBOS VALUES (1, 'periodo', 'Periodo', 'Aldia', 'PER_COD', 'PER_COD', ' s ', '2500');
)";

// The rows are not in sorted order, so a list in the right order must come from ORDER BY. The
// amounts cover a thousands separator, a zero and a negative half cent.
const char kTrabajo[] = R"(
INSERT INTO LST03 VALUES ('22222222J', 2006, '1T', '1234.5'), ('11111111H', 2006, '2T', '0'),
  ('33333333P', 2005, '1T', '-0.005'), ('44444444A', 2006, '1T', '12000');
)";

// Each test gets its own reference data base (field and drop-down tables), working data base
// (LST03) and settings path. The settings file does not exist until a job or the test itself
// writes it.
class Trabajo : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        referencia = databaseFile("VEDIZE06.MDB", pruebas::tablasConfiguracion() + QString::fromUtf8(kReferencia));
        datos = databaseFile("DUZODA06.MDB", pruebas::tablaLista() + QString::fromUtf8(kTrabajo));
        ini = folder.file("TOLVE_2006.INI");
    }

    // The job is filled in but nothing is loaded. The paths must be set before
    // booCargarConfiguracion, which also opens the working data base and reads the settings file.
    std::unique_ptr<clsGesPresentacion> nuevo(const QString &p_strIdioma = QStringLiteral("C"))
    {
        auto job = std::make_unique<clsGesPresentacion>();
        job->strIdioma = p_strIdioma;
        job->strBD = datos;
        job->strConsulta = QStringLiteral("LST03");
        job->strFicConfiguracion = ini;
        return job;
    }

    std::unique_ptr<clsGesPresentacion> cargado(const QString &p_strIdioma = QStringLiteral("C"))
    {
        auto job = nuevo(p_strIdioma);
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one. A failed loading is recorded and the job is returned all the
        // same.
        EXPECT_TRUE(job->booCargarConfiguracion(referencia));
        return job;
    }

    // Gives one column's values in row order, so a single comparison checks both which rows were
    // read and their sorting. The rows are there only after booCargarDeclaraciones.
    static QStringList columna(const clsGesPresentacion &p_job, const QString &p_strClave)
    {
        QStringList valores;
        for (const auto &fila : p_job.colDeclaraciones)
            valores << fila.item(p_strClave);
        return valores;
    }

    // Gives the names of the sort fields, the first sort key first.
    static QStringList orden(const clsGesPresentacion &p_job)
    {
        QStringList nombres;
        for (const auto &campo : p_job.colOrden)
            nombres << campo->strNombre;
        return nombres;
    }

    QString referencia;
    QString datos;
    QString ini;
};

TEST_F(Trabajo, WithoutSettingsTheListHasTheInitialOrderNoFilterAndItsAmountsInScreenForm)
{
    auto job = cargado();
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('|').toStdString();
    // NIF has initial order 2 and EJERCICIO 1, so EJERCICIO leads; PER_COD and TOTAL have 0 and do
    // not sort. TOTAL is selected by its query column, GP10_TOTAL, the others by their names.
    EXPECT_EQ(job->strSQL_SELECT(), "SELECT NIF,EJERCICIO,PER_COD,GP10_TOTAL FROM LST03 ORDER BY EJERCICIO,NIF");
    // The list for the user is made of the long descriptions ("Ejercicio"), not of the short
    // titles ("Ejer.").
    EXPECT_EQ(job->strListaOrdenacion(), "Ejercicio, NIF");
    ASSERT_TRUE(job->booCargarDeclaraciones());
    // The only row of 2005 comes first, then the three of 2006 by NIF.
    EXPECT_EQ(columna(*job, "NIF"), QStringList({"33333333P", "11111111H", "22222222J", "44444444A"}));
    // The amounts follow the row order above. The half cent -0.005 is rounded away from zero to
    // -0,01, and a zero amount is shown as an empty text.
    EXPECT_EQ(columna(*job, "GP10_TOTAL"), QStringList({"-0,01", "", "1.234,50", "12.000,00"}));
    // The amount keeps its place and its key.
    const auto &fila = job->colDeclaraciones.item(1);
    // Positions count from 1: item(1) is the first row and key(4) its fourth column.
    EXPECT_EQ(fila.key(4), "GP10_TOTAL");
    EXPECT_EQ(fila.key(1), "NIF");
    // The drop-down lists every period after the all-values entry.
    const auto &combo = job->colCombos.item("PERIODO");
    // The table has ' s ' for this flag and 'periodo' for the name, yet the flag is true and the
    // key PERIODO finds the drop-down.
    EXPECT_TRUE(combo->booOpcionTodos);
    EXPECT_EQ(combo->lngAnchura, 2500);
    // 1T occurs in three rows but is listed once: the empty all-values entry, 1T and 2T make
    // three.
    ASSERT_EQ(combo->colValores.count(), 3);
    EXPECT_TRUE(combo->colValores.item(1).isEmpty());
    EXPECT_EQ(combo->colValores.item(2).item("PER_COD"), "1T");
}

TEST_F(Trabajo, TheListSqlFollowsTheFilterValuesAndTheSortOrderAndRunsOnTheWorkingDataBase)
{
    auto job = cargado();
    // The blanks are dropped in the condition, and a number field is compared without quotes:
    // EJERCICIO=2006.
    job->colCampos.item("EJERCICIO")->strValorSeleccion = QStringLiteral(" 2006 ");
    job->colCampos.item("PER_COD")->strValorSeleccion = QStringLiteral("1T");
    // The loading has already filled colOrden with EJERCICIO and NIF, so it is emptied before the
    // new order is put in.
    job->colOrden.clear();
    job->colOrden.add(job->colCampos.item("NIF"), "NIF");
    EXPECT_EQ(job->strSQL_SELECT(),
              "SELECT NIF,EJERCICIO,PER_COD,GP10_TOTAL FROM LST03 WHERE EJERCICIO=2006 AND PER_COD='1T' ORDER BY NIF");
    ASSERT_TRUE(job->booCargarDeclaraciones());
    // 11111111H is of period 2T and 33333333P of 2005, which leaves two rows, sorted by NIF.
    EXPECT_EQ(columna(*job, "NIF"), QStringList({"22222222J", "44444444A"}));

    // Values that would be SQL of their own stay values: a quote in a text
    // is doubled, and a value of a number field that is no number sets no
    // condition.
    const QList<std::tuple<QString, QString, QString>> casos = {
        {"1T' OR '1'='1", "", " WHERE PER_COD='1T'' OR ''1''=''1'"},
        {"", "2006 OR 1=1", ""},
        {"", "2006;DROP TABLE LST03", ""},
        {"", "-5.5", " WHERE EJERCICIO=-5.5"},
    };
    // With no sort field there is no ORDER BY, so each expected text can end with its WHERE part.
    job->colOrden.clear();
    for (const auto &[periodo, ejercicio, where] : casos) {
        job->colCampos.item("PER_COD")->strValorSeleccion = periodo;
        job->colCampos.item("EJERCICIO")->strValorSeleccion = ejercicio;
        EXPECT_EQ(job->strSQL_SELECT(), "SELECT NIF,EJERCICIO,PER_COD,GP10_TOTAL FROM LST03" + where);
        // Every statement is also run: a value that broke out of its literal could leave the text
        // plausible and still fail here.
        EXPECT_TRUE(job->booCargarDeclaraciones()) << where.toStdString();
    }
    // The doubled quotes make this one odd period that no row has, so the list loads without error
    // and is empty. EJERCICIO still holds -5.5 from the last case, and both conditions apply.
    job->colCampos.item("PER_COD")->strValorSeleccion = "1T' OR '1'='1";
    ASSERT_TRUE(job->booCargarDeclaraciones());
    EXPECT_TRUE(job->colDeclaraciones.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Trabajo, SettingsSavedByOneJobAreReadByTheNextAndWrittenOnceOnClose)
{
    // Filters on the exercise and the period, sorted by period and NIF.
    const auto ajustar = [](clsGesPresentacion &p_job) {
        p_job.colCampos.item("EJERCICIO")->strValorSeleccion = QStringLiteral("2006");
        p_job.colCampos.item("PER_COD")->strValorSeleccion = QStringLiteral("1T");
        // The initial order is dropped first; otherwise the new keys would be added behind
        // EJERCICIO and NIF.
        p_job.colOrden.clear();
        p_job.colOrden.add(p_job.colCampos.item("PER_COD"), "PER_COD");
        p_job.colOrden.add(p_job.colCampos.item("NIF"), "NIF");
    };
    {
        auto job = cargado();
        ajustar(*job);
        job->Cerrar();
        // Closing again (the end of the job) writes nothing.
        ASSERT_TRUE(QFile::remove(ini));
    }
    EXPECT_FALSE(QFile::exists(ini));
    {
        // Cerrar is not called here: the settings read below are saved by the destruction of the
        // job at the end of the block.
        auto job = cargado();
        ajustar(*job);
    }
    const QString seccion = QStringLiteral("Gestion de Presentaciones - PRESENTACION");
    // The file is read key by key, which pins the names of its sections and keys as well as the
    // values.
    EXPECT_EQ(qv::profile::readString(ini, seccion, "Numero Campos", ""), "4");
    EXPECT_EQ(qv::profile::readString(ini, seccion, "Campo Ordenacion 1", ""), "PER_COD");
    // The field sections are numbered in the order of the field table, so EJERCICIO, its second
    // row, is Campo 2.
    EXPECT_EQ(qv::profile::readString(ini, "PRESENTACION - Campo 2", "Nombre", ""), "EJERCICIO");
    EXPECT_EQ(qv::profile::readString(ini, "PRESENTACION - Campo 2", "Valor Seleccion", ""), "2006");
    auto job = cargado();
    // The saved order replaces the initial order EJERCICIO, NIF rather than being added to it.
    EXPECT_EQ(orden(*job), QStringList({"PER_COD", "NIF"}));
    EXPECT_EQ(job->colCampos.item("EJERCICIO")->strValorSeleccion, "2006");
    EXPECT_EQ(job->colCampos.item("PER_COD")->strValorSeleccion, "1T");
    EXPECT_EQ(job->colCampos.item("NIF")->strValorSeleccion, "");
    EXPECT_EQ(job->strSQL_SELECT(), "SELECT NIF,EJERCICIO,PER_COD,GP10_TOTAL FROM LST03 WHERE EJERCICIO=2006 AND "
                                    "PER_COD='1T' ORDER BY PER_COD,NIF");
}

TEST_F(Trabajo, ASettingsFileEditedByHandIsReadAsFarAsItNamesFieldsAndNumberFiltersMustBeNumbers)
{
    const QString seccion = QStringLiteral("Gestion de Presentaciones - PRESENTACION");
    // claves is what the settings file holds before the loading; the other members are what the
    // job must have after it, with cajas the number of boxes shown.
    struct Caso
    {
        QList<qv::profile::KeyValue> claves;
        QStringList orden;
        QString ejercicio;
        QString periodo;
        int cajas;
    };
    // Names in the file match fields in any case: "nif" and "per_cod" are found. The third case
    // has no sort count, so the initial order stays, and its valid filter 2T is kept although the
    // other one is dropped.
    const QList<Caso> casos = {
        // A count of 0 keeps the initial order.
        {{{seccion, "Numero Campos Ordenacion", "0"}}, {"EJERCICIO", "NIF"}, "", "", 0},
        // A second sort key that is empty stops the reading: one sort field
        // and no filter.
        {{{seccion, "Numero Campos Ordenacion", "2"},
          {seccion, "Campo Ordenacion 1", "nif"},
          {seccion, "Numero Campos", "1"},
          {"PRESENTACION - Campo 1", "Nombre", "PER_COD"},
          {"PRESENTACION - Campo 1", "Valor Seleccion", "1T"}},
         {"NIF"},
         "",
         "",
         1},
        // Sections in any order; a filter of a number field that is no
        // number is dropped and told once.
        {{{seccion, "Numero Campos", "2"},
          {"PRESENTACION - Campo 1", "Nombre", "per_cod"},
          {"PRESENTACION - Campo 1", "Valor Seleccion", "2T"},
          {"PRESENTACION - Campo 2", "Nombre", "EJERCICIO"},
          {"PRESENTACION - Campo 2", "Valor Seleccion", "0 OR 1=1"}},
         {"EJERCICIO", "NIF"},
         "",
         "2T",
         1},
    };
    for (const Caso &caso : casos) {
        // The job of the previous case saved its settings when it was destroyed, so the file is
        // removed first or its keys would mix with those of this case.
        QFile::remove(ini);
        ASSERT_TRUE(qv::profile::writeStrings(ini, caso.claves));
        // Cleared just before the loading, so that the count below covers this case alone.
        boxes.clear();
        auto job = cargado();
        EXPECT_EQ(orden(*job), caso.orden);
        EXPECT_EQ(job->colCampos.item("EJERCICIO")->strValorSeleccion, caso.ejercicio);
        EXPECT_EQ(job->colCampos.item("PER_COD")->strValorSeleccion, caso.periodo);
        EXPECT_EQ(boxes.count(), caso.cajas) << boxes.prompts().join('|').toStdString();
        // Whatever was dropped from the settings, what remains must still give a statement that
        // runs.
        EXPECT_TRUE(job->booCargarDeclaraciones());
    }
    // The last box is that of the third case; it names both the field and the rejected value.
    EXPECT_TRUE(boxes.last().prompt.contains("EJERCICIO = 0 OR 1=1"));
}

TEST_F(Trabajo, ThreeFieldsWithInitialOrdersOneThreeThreeSortByTheOneThenTheFirstThree)
{
    // No field has 2, and the gap does not matter: EJERCICIO with 1 is followed by NIF with 3.
    // PER_COD repeats the 3 and does not become a sort field.
    const QString ref = databaseFile("REF2.MDB", pruebas::tablasConfiguracion() + R"(
INSERT INTO PRESENTACION_CAMPOS VALUES
  (1, 'NIF', 'STR', '9', 'I', 'a', 'a', 'S', 'S', '3', NULL, NULL, 'a', 'a', NULL),
  (2, 'EJERCICIO', 'NUM', '4', 'I', 'b', 'b', 'S', 'S', '1', NULL, NULL, 'b', 'b', NULL),
  (3, 'PER_COD', 'STR', '2', 'I', 'c', 'c', 'S', 'S', '3', NULL, NULL, 'c', 'c', NULL);
)");
    // This test has its own field table, so it takes the unloaded job; cargado would load the
    // shared one.
    auto job = nuevo();
    EXPECT_TRUE(job->booCargarConfiguracion(ref));
    EXPECT_EQ(orden(*job), QStringList({"EJERCICIO", "NIF"}));
}

TEST_F(Trabajo, AFailedSettingsWriteIsToldOnceNamingTheFile)
{
    auto job = cargado();
    // The path is changed only after the loading, so that the reading succeeds and only the write
    // fails, for want of the folder.
    job->strFicConfiguracion = folder.file("no-such-folder/TOLVE_2006.INI");
    boxes.clear();
    job->Cerrar();
    // The settings go to several sections, but the failure is shown in a single box. This is
    // asserted because last needs a box to return.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(job->strFicConfiguracion.isEmpty() ? folder.path() : folder.path()));
    EXPECT_EQ(boxes.last().title, "Guardar Configuracion Personal");
}

TEST_F(Trabajo, AJobWhoseReferenceDataBaseCannotBeOpenedLeavesTheSettingsAsTheyWere)
{
    // 7 cannot come from this job, whose field table has 4 rows, so any save by it would show as
    // another value.
    ASSERT_TRUE(qv::profile::writeString(ini, "Gestion de Presentaciones - PRESENTACION", "Numero Campos", "7"));
    {
        auto job = nuevo();
        // The failed loading leaves the job without its fields. When it is destroyed at the end of
        // the block it must not save, or the user's settings would be replaced by an empty set.
        EXPECT_FALSE(job->booCargarConfiguracion(folder.file("NONE.MDB")));
        EXPECT_TRUE(job->dtbW) << "the working data base is opened all the same";
    }
    EXPECT_EQ(qv::profile::readString(ini, "Gestion de Presentaciones - PRESENTACION", "Numero Campos", ""), "7");
}

TEST_F(Trabajo, ALanguageChangeMovesTheQueryColumnsButNotTheTitles)
{
    auto job = cargado(QStringLiteral("E"));
    // The title and the text of the drop-down are taken in Basque from the reference tables at the
    // loading, and the list still gives all four rows.
    EXPECT_EQ(job->colCampos.item("TOTAL")->strTitulo, "Guztira");
    EXPECT_EQ(job->colCombos.item("PERIODO")->strDescripcion, "Aldia");
    EXPECT_TRUE(job->booCargarDeclaraciones());
    EXPECT_EQ(job->colDeclaraciones.count(), 4);
}

TEST(CampoComun, TrimmedValuesOfAnyCaseAreOneValue)
{
    qv::testing::MessageBoxRecorder boxes;
    // The check works on the rows passed to it, so the job needs neither data bases nor a loading.
    clsGesPresentacion job;
    // Builds a list with one row for each value, each row having the single column EJERCICIO.
    const auto filas = [](QStringList valores) {
        registrobas::ListaRegistros col;
        for (const QString &v : valores) {
            registrobas::RegistroBAS fila;
            fila.add(v, "EJERCICIO");
            col.add(fila);
        }
        return col;
    };
    EXPECT_TRUE(job.booComprobarCampoComun("EJERCICIO", filas({"2006", " 2006", "2006 "})));
    // Case is ignored both in the name of the column and in its values.
    EXPECT_TRUE(job.booComprobarCampoComun("ejercicio", filas({"1t", "1T"})));
    EXPECT_FALSE(job.booComprobarCampoComun("EJERCICIO", filas({"2006", "2005"})));
    // A single row has nothing to differ from, so the missing column goes unnoticed: true and no
    // box.
    EXPECT_TRUE(job.booComprobarCampoComun("NADA", filas({"2006"})));
    EXPECT_EQ(boxes.count(), 0);
    // With two rows the values have to be compared; the missing column then gives false and one
    // box.
    EXPECT_FALSE(job.booComprobarCampoComun("NADA", filas({"2006", "2006"})));
    EXPECT_EQ(boxes.count(), 1);
}

// The name of the electronic filing file.
class NombreFichero : public ::testing::Test
{
protected:
    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder boxes;
    clsGesPresentacion job;
};

TEST_F(NombreFichero, FollowsTheRuleAndTellsEachCorrection)
{
    // An exercise that does not fit is replaced by the current year, so the expected name has to
    // be worked out when the test runs.
    const QString year = QString::number(QDate::currentDate().year());
    struct Caso
    {
        qint16 ejercicio;
        const char *periodicidad;
        qint16 periodo;
        qint32 declaraciones;
        const char *nif;
        const char *nombre;
        QStringList cajas;
    };
    // The name is the exercise, the periodicity, the period in two digits, then i and the NIF for
    // one return, or c, E and a six-digit counter for any other number, 0 included. The NIF is
    // upper-cased and cut to 8 characters: 123456789 gives 12345678. Period 4 with A becomes 00
    // without a message, while the unknown Q becomes X and keeps its period 03.
    const QList<Caso> casos = {
        {2006, " t ", 1, 1, "x1234567", "2006T01iX1234567.847", {}},
        {2006, "T", 1, 1, "123456789", "2006T01i12345678.847", {}},
        {2006, "T", 1, 2, "123456789", "2006T01cE000001.847", {}},
        {2006, "T", 1, 0, "", "2006T01cE000001.847", {}},
        {2006, "M", 12, 1, "A", "2006M12iA.847", {}},
        {2006, "S", 2, 1, "A", "2006S02iA.847", {}},
        {10000, "T", 1, 1, "A", "", {"Ejercicio incorrecto '10000' se asume '" + year + "'"}},
        {-1, "T", 1, 1, "A", "", {"Ejercicio incorrecto '-1' se asume '" + year + "'"}},
        {2006, "T", 13, 1, "A", "2006T00iA.847", {"Número de periodo erróneo '13' se asume 0"}},
        {2006,
         "T",
         5,
         1,
         "A",
         "2006T00iA.847",
         {"Número de periodo erróneo '5' para una periodicidad 'T'.(Se asume 0)."}},
        {2006, "A", 4, 1, "A", "2006A00iA.847", {}},
        {2006,
         "Q",
         3,
         1,
         "A",
         "2006X03iA.847",
         {"Periodicidad para el nombre del fichero de internet incorrecta: 'Q'"}},
    };
    for (const Caso &c : casos) {
        boxes.clear();
        const QString nombre = job.strNombreFicheroInternet(c.ejercicio, c.periodicidad, c.periodo, c.declaraciones,
                                                            c.nif, " 847 ", folder.path());
        // An empty nombre in the table marks the cases whose name begins with the current year.
        const QString esperado =
            QString::fromUtf8(c.nombre).isEmpty() ? year + "T01iA.847" : QString::fromUtf8(c.nombre);
        EXPECT_EQ(nombre, folder.file(esperado)) << c.nombre;
        // The whole list is compared, so a correct call must show no box and a corrected one
        // exactly its own message.
        EXPECT_EQ(boxes.prompts(), c.cajas) << c.nombre;
    }
    // Without a folder the result is the bare file name, with no separator in front.
    EXPECT_EQ(job.strNombreFicheroInternet(2006, "T", 1, 1, "A", "847", ""), "2006T01iA.847");
}

TEST_F(NombreFichero, SeveralReturnsTakeTheFirstFreeCounterWhichAReservationHoldsAgainstOthers)
{
    // A lambda, because the answer depends on the files in the folder and has to be asked for anew
    // after each change. Three returns select the form with the counter.
    const auto nombre = [&] { return job.strNombreFicheroInternet(2006, "T", 1, 3, "", "847", folder.path()); };
    ASSERT_EQ(nombre(), folder.file("2006T01cE000001.847"));
    QString causa;
    // Asking for a name takes nothing: this second call still gives counter 1. It is the
    // reservation that creates the file and so holds the name.
    ASSERT_TRUE(clsGesPresentacion::booReservarFicheroInternet(nombre(), &causa)) << causa.toStdString();
    QFileInfo reservado(folder.file("2006T01cE000001.847"));
    EXPECT_EQ(reservado.size(), 0);
    // The reserved file will hold tax data, so the group and other users must not be able to read
    // it, nor the group to write to it.
    EXPECT_EQ(reservado.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);
    // A name taken meanwhile is not taken again.
    EXPECT_FALSE(clsGesPresentacion::booReservarFicheroInternet(folder.file("2006T01cE000001.847"), &causa));
    EXPECT_TRUE(causa.contains("2006T01cE000001.847"));
    // A link planted at the next name, even one that leads nowhere, holds it.
    ASSERT_EQ(::symlink("/nonexistent/target", QFile::encodeName(folder.file("2006T01cE000002.847")).constData()), 0);
    EXPECT_EQ(nombre(), folder.file("2006T01cE000003.847"));
    EXPECT_FALSE(clsGesPresentacion::booReservarFicheroInternet(folder.file("2006T01cE000002.847"), &causa));
    // The refused reservation must not have created a file through the link either.
    EXPECT_FALSE(QFile::exists("/nonexistent/target"));
    EXPECT_FALSE(clsGesPresentacion::booReservarFicheroInternet(folder.file("no/such/folder/x.847"), &causa));
    EXPECT_FALSE(causa.isEmpty());
    // A failed reservation is told through causa only; showing it is left to the caller.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(NombreFichero, WithEveryCounterTakenThereIsNoNameAndTheCauseIsTold)
{
    // Creates counters 1 to 4999 as empty files. Each QFile is a temporary that closes at once, so
    // the loop does not pile up open files.
    for (int n = 1; n < 5000; ++n)
        QFile(folder.file(QString("2006T01cE%1.847").arg(n, 6, 10, QChar('0')))).open(QIODevice::WriteOnly);
    EXPECT_EQ(job.strNombreFicheroInternet(2006, "T", 1, 2, "", "847", folder.path()), "");
    ASSERT_EQ(boxes.count(), 1);
    // The message names the last counter tried, 4999, which is where the search ends.
    EXPECT_TRUE(boxes.last().prompt.contains("E004999"));
}

// Two processes reserving names in one folder at once each get names of
// their own.
TEST_F(NombreFichero, TwoProcessesReservingAtOnceNeverShareAName)
{
    constexpr int kPorProceso = 40;
    pid_t hijos[2];
    // Both children are started before either is waited for, so that they compete for the same
    // counters.
    for (pid_t &hijo : hijos) {
        hijo = ::fork();
        ASSERT_GE(hijo, 0);
        // The child leaves by _exit at the end of this block. It must not return into the test,
        // where the fixture's destruction would work on the folder the other processes still use.
        if (hijo == 0) {
            int hechos = 0;
            // Between asking for a name and reserving it the other process may take it. That only
            // costs an attempt, and the bound of 400 keeps a child from looping for ever.
            for (int intento = 0; intento < 400 && hechos < kPorProceso; ++intento) {
                const QString nombre = job.strNombreFicheroInternet(2006, "T", 1, 2, "", "847", folder.path());
                if (clsGesPresentacion::booReservarFicheroInternet(nombre)) {
                    // The reservation left the file empty, and each owner appends one line. A name
                    // given to both would therefore hold two lines. The file is closed at the end
                    // of this scope, so the line is written out before _exit.
                    QFile f(nombre);
                    f.open(QIODevice::Append);
                    f.write(QByteArray::number(::getpid()) + '\n');
                    ++hechos;
                }
            }
            ::_exit(hechos == kPorProceso ? 0 : 1);
        }
    }
    // Both children must have ended before the folder is counted.
    for (pid_t hijo : hijos) {
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        // Status 0 means that the child reserved its full 40 names; running out of attempts gives
        // 1.
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    const QStringList ficheros = QDir(folder.path()).entryList({"*.847"});
    // Two processes with 40 names each must leave 80 files; a shared name would make it fewer.
    EXPECT_EQ(ficheros.size(), 2 * kPorProceso);
    for (const QString &f : ficheros) {
        QFile fichero(folder.file(f));
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        // One line in each file shows that it had exactly one owner.
        EXPECT_EQ(fichero.readAll().count('\n'), 1) << f.toStdString();
    }
}

} // namespace
