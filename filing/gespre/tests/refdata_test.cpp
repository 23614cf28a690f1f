// The filing job's shipped configuration (the list fields, drop-downs and
// texts of the reference data base) over the shipped user data base's list
// query, in both languages: everything loads without a box, every column it
// names is one of the query's, the columns the filing bridge reads keep one
// name in both languages, and every text the filing manager asks for is
// there in both.
#include <gtest/gtest.h>

#include <QFile>

#include "filing/gespre/clscampoconsulta.h"
#include "filing/gespre/clscomboconsulta.h"
#include "filing/gespre/clsgespresentacion.h"
#include "platform/store/database.h"
#include "platform/store/recordset.h"
#include "platform/testing/databasetest.h"

namespace {

using gespre::clsGesPresentacion;

// What the filing bridge reads of a selected row.
const QStringList kColumnasPuente = {"NIF",          "NOMBRE",      "EJERCICIO", "PER_COD",  "CONTADOR", "GP10_TOTAL",
                                     "GP10_RECARGO", "GP10_DEMORA", "ENTIDAD",   "SUCURSAL", "DC",       "CUENTA"};

// Every code the selection screen, its list, the sort dialog, the drop-downs,
// the payment-form boxes, the progress window and the prompt ask for.
const QStringList kCodigos = {
    "M_SALIR",           "M_ORDENAR",        "M_SEL_TODAS",      "M_LISTA",          "M_TECLAS",
    "M_FORMA_PAGO",      "M_INTERNET",       "M_IMPRIMIR",       "M_IMPRIMIR_LISTA", "M_SELECCIONAR_TODAS",
    "M_FP_SELUNA",       "M_IMPRESO_TITULO", "M_IMPRESO_NUMERO", "M_FORM_ORDEN",     "M_LISTA_DISP",
    "M_LISTA_ORDEN",     "(TODOS)",          "M_TRANSMISION",    "M_CANCELAR",       "M_MENTITULO",
    "M_MENSAJE1",        "M_MENSAJE2",       "M_MENTITULO2",     "M_MENSAJE3",       "M_VELMORBAI_PREGUNTA",
    "M_VELMORBAI_CHECK", "M_VELMORBAI_AVISO"};

class Configuracion : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        referencia = folder.file("VEDIZE06.MDB");
        datos = folder.file("DUZODA06.MDB");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/VEDIZE06.MDB"), referencia));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/DUZODA06.MDB"), datos));
        auto db = qv::store::Database::open(datos);
        db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANA'), ('22222222J', 'BEÑAT')");
        db->execute("INSERT INTO DECLARANTES (NIF, ENTIDAD, SUCURSAL, DC, CUENTA) VALUES "
                    "('11111111H', '2095', '0001', '12', '1234567890'), ('22222222J', NULL, NULL, NULL, NULL)");
        db->execute("INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL) VALUES "
                    "('11111111H', 2006, '1T', 1, 1234.5), ('22222222J', 2006, '2T', 2, 0)");
    }

    QString referencia;
    QString datos;
};

TEST_F(Configuracion, LoadsInBothLanguagesAndTheBridgeReadsOneColumnNameInEither)
{
    for (const QString idioma : {"C", "E"}) {
        boxes.clear();
        clsGesPresentacion job;
        job.strIdioma = idioma;
        job.strBD = datos;
        job.strConsulta = QStringLiteral("LST03");
        job.strFicConfiguracion = folder.file("TOLVE_2006.INI");
        ASSERT_TRUE(job.booCargarConfiguracion(referencia)) << boxes.prompts().join('|').toStdString();
        ASSERT_TRUE(job.booCargarDeclaraciones()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('|').toStdString();
        ASSERT_EQ(job.colDeclaraciones.count(), 2);
        const auto &fila = job.colDeclaraciones.item(1);
        for (const QString &columna : kColumnasPuente)
            EXPECT_TRUE(fila.contains(columna)) << columna.toStdString() << " " << idioma.toStdString();
        EXPECT_EQ(fila.item("GP10_TOTAL"), "1.234,50");
        EXPECT_EQ(fila.item("CUENTA"), "1234567890");
        EXPECT_EQ(fila.item(idioma == u"C" ? "PER_CAS" : "PER_EUS").isEmpty(), false);
        for (const auto &campo : job.colCampos) {
            if (kColumnasPuente.contains(campo->strNombre)) {
                EXPECT_EQ(campo->strCampoTablaCas, campo->strCampoTablaEus) << campo->strNombre.toStdString();
            }
            EXPECT_FALSE(campo->strTitulo.isEmpty());
        }
        // Each drop-down lists the values after its all-values entry.
        ASSERT_EQ(job.colCombos.count(), 2);
        EXPECT_EQ(job.colCombos.item("EJERCICIO")->colValores.count(), 2);
        EXPECT_EQ(job.colCombos.item("PERIODO")->colValores.count(), 3);
        EXPECT_FALSE(job.strListaOrdenacion().isEmpty());
    }
}

TEST_F(Configuracion, EveryTextTheFilingManagerAsksForIsThereInBothLanguages)
{
    auto db = qv::store::Database::open(referencia, qv::store::OpenFlag::ReadOnly);
    for (const QString &codigo : kCodigos) {
        auto rs = db->query("SELECT DES_CAS, DES_EUS FROM PRESENTACION_MENSAJES WHERE CODIGO = ?", {codigo});
        ASSERT_FALSE(rs.eof()) << codigo.toStdString();
        EXPECT_FALSE(rs.text(0).trimmed().isEmpty()) << codigo.toStdString();
        EXPECT_FALSE(rs.text(1).trimmed().isEmpty()) << codigo.toStdString();
        EXPECT_NE(rs.text(0), rs.text(1)) << codigo.toStdString();
    }
}

TEST_F(Configuracion, TheFieldsNameColumnsOfTheListQuery)
{
    auto ref = qv::store::Database::open(referencia, qv::store::OpenFlag::ReadOnly);
    auto dat = qv::store::Database::open(datos, qv::store::OpenFlag::ReadOnly);
    const QStringList columnas = dat->fieldNames("LST03");
    auto rs = ref->query("SELECT CAMPO, CAMPO_TABLA_CAS, CAMPO_TABLA_EUS FROM PRESENTACION_CAMPOS ORDER BY ORDEN");
    int campos = 0;
    for (; !rs.eof(); rs.moveNext(), ++campos) {
        for (int i : {1, 2}) {
            const QString columna = rs.text(i).isEmpty() ? rs.text(0) : rs.text(i);
            EXPECT_TRUE(columnas.contains(columna, Qt::CaseInsensitive)) << columna.toStdString();
        }
    }
    EXPECT_EQ(campos, 16);
}

} // namespace
