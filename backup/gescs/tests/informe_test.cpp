// The content report under Qt offscreen: the copy's rows in the columns of
// COPIASEGURIDAD_CAMPOS, amounts in the store's form shown with the regional
// profile's separators, a click on a header sorting the rows (amounts as
// numbers), the column widths kept between showings, the presenter's line,
// the texts of each language, and the ways out.
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "backup/gescs/clsllamarinforme.h"
#include "backup/gescs/f_informe_cs.h"
#include "backup/gescs/tests/gescsfixture.h"
#include "platform/core/profile.h"

namespace gescs_testing {
namespace {

using common_testing::line;

// Shows the report over a small data base and checks it from inside its own window. Each test
// hands mostrar a step that runs while the window is open and must close it, because the call
// returns only then. Column widths are kept in an INI file of the fixture's folder, so one showing
// affects the next within a test.
class InformeTest : public CopiaTest
{
protected:
    void SetUp() override
    {
        // Rows picked for the sorting: a name in lower case, one beginning with an accented
        // capital, a municipality that is NULL, and a declarant without declarations. 11111111H
        // has two, 9.5 + 0.5, so its total is 10.
        ejecutar(usuario,
                 QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES ('22222222J', 'Zubia', 'Bilbao'),"
                                " ('11111111H', 'arana', 'Getxo'), ('33333333P', 'Ázaro', NULL);"
                                "INSERT INTO DECLARANTES (NIF) VALUES ('22222222J'), ('11111111H'), ('33333333P');"
                                "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL) VALUES"
                                " ('22222222J', 2006, '1T', 1, 1234.5), ('11111111H', 2006, '1T', 2, 9.5),"
                                " ('11111111H', 2006, '2T', 3, 0.5);"));
    }

    // The report shown on the user data base, answered by the step.
    bool mostrar(const std::function<void(gescs::F_INFORME_CS &)> &p_paso, const QString &p_strIdioma = "C",
                 const QStringList &p_colConsultas = {QStringLiteral("RESUMEN_DECLARANTES")},
                 const QString &p_strBDE = QString())
    {
        gescs::ClsLLamarInforme informe;
        informe.strBDL = shipped(QStringLiteral("VEDIZE06.MDB"));
        informe.strConfiguracion = folder.file(QStringLiteral("TOLVE_2006.INI"));
        informe.strRutaCs = usuario;
        informe.strIdioma = p_strIdioma;
        // The data base the rows are read from; the user's own unless the test gives another.
        informe.strBDE = p_strBDE.isEmpty() ? usuario : p_strBDE;
        for (const QString &c : p_colConsultas)
            informe.booAgregarConsultas(c);
        // Has to be in place before the window is shown, since showing it does not return until
        // the step has closed it.
        AnswerReport respuesta([&](QWidget *w) { p_paso(*static_cast<gescs::F_INFORME_CS *>(w)); });
        informe.MostrarFormularioInforme();
        // The checks of a test live inside the step; without this one, a window that never opened
        // would pass unnoticed.
        EXPECT_TRUE(respuesta.done());
        return informe.booAceptar;
    }

    // Texts of one column from top to bottom as displayed, so comparing several columns also shows
    // whether the rows stayed whole.
    static QStringList columna(const gescs::F_INFORME_CS &p_Informe, int p_intColumna)
    {
        QStringList out;
        for (int i = 0; i < p_Informe.LtCS->topLevelItemCount(); ++i)
            out << p_Informe.LtCS->topLevelItem(i)->text(p_intColumna);
        return out;
    }
    static QStringList cabeceras(const gescs::F_INFORME_CS &p_Informe)
    {
        QStringList out;
        for (int i = 0; i < p_Informe.LtCS->columnCount(); ++i)
            out << p_Informe.LtCS->headerItem()->text(i);
        return out;
    }
};

TEST_F(InformeTest, TheReportShowsTheCopysRowsAndSortsByAClickedColumn)
{
    QStringList visto;
    const bool aceptado = mostrar([&](gescs::F_INFORME_CS &f) {
        visto << f.windowTitle() << f.Lbl[0]->text() << f.LblDato[0]->text() << f.Lbl[2]->text() << f.Lbl[4]->text()
              << (f.Lbl[3]->isVisible() ? "presentador" : "sin presentador");
        EXPECT_EQ(cabeceras(f), (QStringList{"NIF", "Nombre", "Municipio", "Total"}));
        // Widths are kept in units of 15 to the pixel: 2900 / 15 gives 193.
        EXPECT_EQ(f.LtCS->header()->sectionSize(1), 2900 / 15);
        EXPECT_EQ(columna(f, 0), (QStringList{"11111111H", "22222222J", "33333333P"}));
        // A NULL is shown as one blank and not as an empty text.
        EXPECT_EQ(columna(f, 2), (QStringList{"Getxo", "Bilbao", " "}));
        // 1234.5 in the store is 1.234,50; a sum of 0 is 0,00.
        EXPECT_EQ(columna(f, 3), (QStringList{"10,00", "1.234,50", "0,00"}));
        // Amounts sort as numbers: ascending, descending, ascending again.
        f.LtCS->header()->sectionClicked(3);
        // As texts, 1.234,50 would come before 10,00, since the point sorts before the zero; this
        // order is possible only by comparing amounts.
        EXPECT_EQ(columna(f, 3), (QStringList{"0,00", "10,00", "1.234,50"}));
        f.LtCS->header()->sectionClicked(3);
        EXPECT_EQ(columna(f, 3), (QStringList{"1.234,50", "10,00", "0,00"}));
        f.LtCS->header()->sectionClicked(3);
        EXPECT_EQ(columna(f, 3), (QStringList{"0,00", "10,00", "1.234,50"}));
        // Texts by their character codes.
        f.LtCS->header()->sectionClicked(1);
        // Z is 0x5A, a is 0x61 and Á is 0xC1, so capitals come first and accented letters last. A
        // column clicked for the first time starts ascending, whatever the previous one had.
        EXPECT_EQ(columna(f, 1), (QStringList{"Zubia", "arana", "Ázaro"}));
        // Every row whole, as a fill in that order makes it.
        EXPECT_EQ(columna(f, 0), (QStringList{"22222222J", "11111111H", "33333333P"}));
        EXPECT_EQ(columna(f, 2), (QStringList{"Bilbao", "Getxo", " "}));
        EXPECT_EQ(columna(f, 3), (QStringList{"1.234,50", "10,00", "0,00"}));
        // The collection counts from 1: the first value of the first row. It has to follow the
        // order of the screen.
        EXPECT_EQ(f.colDeclarantes().item(1).item(1), QStringLiteral("22222222J")) << "the rows kept are sorted";
        // Changed by hand so that it is stored on closing: 250 pixels times 15 are the 3750 read
        // back below, under Columna2 because the stored names count from 1.
        f.LtCS->header()->resizeSection(1, 250);
        f.Cmd[1]->click();
    });
    // The width is stored even though the report was refused.
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(visto, (QStringList{"Informe de la Copia de Seguridad", "Copia de Seguridad", usuario,
                                  "Resumen de los Declarantes", "Nº Declarantes: 3", "sin presentador"}));
    EXPECT_EQ(boxes.count(), 0) << lineas().join(u'\n').toStdString();
    EXPECT_EQ(qv::profile::readString(folder.file(QStringLiteral("TOLVE_2006.INI")), QStringLiteral("LtCS - Columna2"),
                                      QStringLiteral("Ancho"), QString(), 255),
              QStringLiteral("3750"));

    // The widths the user left come back at the next showing; Yes at the
    // confirmation accepts.
    boxes.script({qv::vbYes});
    EXPECT_TRUE(mostrar([&](gescs::F_INFORME_CS &f) {
        EXPECT_EQ(f.LtCS->header()->sectionSize(1), 250);
        f.Cmd[0]->click();
    }));
    EXPECT_EQ(lineas(), QStringList{line("Informe de la Copia de Seguridad", qv::vbYesNo | qv::vbInformation,
                                         gescs::F_INFORME_CS::strTexto(110))});
    boxes.clear();
    boxes.script({qv::vbNo});
    // No at the confirmation makes the whole showing a refusal, the same as closing the window.
    EXPECT_FALSE(mostrar([&](gescs::F_INFORME_CS &f) { f.Cmd[0]->click(); }));
    EXPECT_FALSE(mostrar([&](gescs::F_INFORME_CS &f) { f.close(); }));
}

// The columns come from the program's table and the values from the copy's view, so a view with
// fewer fields than columns must still fill each row.
TEST_F(InformeTest, AViewOfFewerColumnsShowsTheMissingValuesEmptyWithNoBox)
{
    const QString otra = folder.file(QStringLiteral("otra.MDB"));
    // Works on a second file made from the fixture's data base, which keeps its own view.
    ponerBase(otra, usuario);
    ejecutar(otra, QStringLiteral("DROP VIEW RESUMEN_DECLARANTES;"
                                  "CREATE VIEW RESUMEN_DECLARANTES AS SELECT NIF AS NIF, NOMBRE AS NOMBRE FROM PERSONAS"
                                  " ORDER BY NIF"));
    mostrar(
        [&](gescs::F_INFORME_CS &f) {
            EXPECT_EQ(columna(f, 1), (QStringList{"arana", "Zubia", "Ázaro"}));
            EXPECT_EQ(columna(f, 3), (QStringList{" ", " ", " "}));
            // Sorting by columns for which no row has a value must neither lose rows nor raise a
            // box.
            f.LtCS->header()->sectionClicked(3);
            f.LtCS->header()->sectionClicked(2);
            EXPECT_EQ(f.colDeclarantes().count(), 3);
            f.Cmd[1]->click();
        },
        QStringLiteral("C"), {QStringLiteral("RESUMEN_DECLARANTES")}, otra);
    EXPECT_EQ(boxes.count(), 0) << lineas().join(u'\n').toStdString();
}

// Goes through the texts in each language, then through what goes wrong: a query not registered,
// one registered twice, and a reference data base that is not there.
TEST_F(InformeTest, ThePresentersLineTheLanguagesAndWhatCannotBeRead)
{
    // Registered, the presenter's query gives the last row's first two values.
    ejecutar(usuario, QStringLiteral("CREATE VIEW RESUMEN_PRESENTADOR AS SELECT NIF AS NIF, NOMBRE AS NOMBRE FROM "
                                     "PERSONAS ORDER BY NIF"));
    QStringList visto;
    mostrar(
        [&](gescs::F_INFORME_CS &f) {
            visto << f.windowTitle() << f.Lbl[3]->text() << f.LblDato[2]->text() << f.Fra->title() << f.Cmd[1]->text()
                  << cabeceras(f).join(u',');
            f.Cmd[1]->click();
        },
        QStringLiteral("E"), {QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_PRESENTADOR")});
    // The view is ordered by NIF, so its last row is 33333333P; its two values are joined with two
    // blanks.
    EXPECT_EQ(visto, (QStringList{"Segurtasun-kopiaren txostena", "Aurkezlearen datuak", "33333333P  Ázaro",
                                  "Segurtasun-kopiaren edukia", "&Utzi", "IFZ,Izena,Udalerria,Guztira"}));

    // A language that is neither: Spanish texts, Basque titles.
    visto.clear();
    mostrar(
        [&](gescs::F_INFORME_CS &f) {
            visto << f.windowTitle() << cabeceras(f).join(u',');
            f.Cmd[1]->click();
        },
        QString());
    EXPECT_EQ(visto, (QStringList{"Informe de la Copia de Seguridad", "IFZ,Izena,Udalerria,Guztira"}));

    // Without the declarants' query registered, and with a second
    // registration of one name.
    gescs::ClsLLamarInforme informe;
    EXPECT_TRUE(informe.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES")));
    // The second registration is refused with a box, not silently ignored.
    EXPECT_FALSE(informe.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES")));
    EXPECT_EQ(boxes.titles(), QStringList{"Agregar Consultas"});
    boxes.clear();
    // No query is registered, yet the window still opens, as mostrar checks, and one box names the
    // query that is needed.
    mostrar([&](gescs::F_INFORME_CS &f) { f.Cmd[1]->click(); }, QStringLiteral("C"), {});
    EXPECT_EQ(lineas(), QStringList{line("QV06_GesCS", qv::vbOKOnly,
                                         "Falta la Consulta RESUMEN_DECLARANTES en la base de Datos")});

    // The program's data base cannot be opened: one box, no texts, no columns.
    boxes.clear();
    gescs::ClsLLamarInforme sinReferencia;
    // No file has this name, so neither the texts nor the table of columns can be read.
    sinReferencia.strBDL = folder.file(QStringLiteral("NO.MDB"));
    sinReferencia.strBDE = usuario;
    sinReferencia.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES"));
    QStringList columnas{"?"};
    AnswerReport respuesta([&](QWidget *w) {
        auto f = static_cast<gescs::F_INFORME_CS *>(w);
        columnas = cabeceras(*f);
        f->Cmd[1]->click();
    });
    sinReferencia.MostrarFormularioInforme();
    EXPECT_EQ(boxes.titles(), QStringList{"Inicializar"});
    // A tree widget has one column of its own before any is set, so the check allows one and then
    // makes sure it is not the table's.
    EXPECT_LE(columnas.size(), 1) << "no column of the table: " << columnas.join(u',').toStdString();
    EXPECT_FALSE(columnas.contains(QStringLiteral("NIF")));
}

} // namespace
} // namespace gescs_testing
