// The bank-data writer: one update of the taxpayer's four bank columns by
// its NIF, the values as they stand; an NIF of no taxpayer still succeeds,
// and a mapping of another number of statements writes nothing.
#include <QFile>

#include <gtest/gtest.h>

#include "main/clsobjgrabardatosbanco.h"
#include "main/tests/programafixture.h"

namespace {

class BancoTest : public programa_fixture::ProgramaTest
{
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        otraConexion()->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ ANA');"
                                      "INSERT INTO DECLARANTES (NIF, ENTIDAD, SUCURSAL, DC, CUENTA) VALUES"
                                      " ('12345678Z', '0021', '0005', '51', '0000123456');");
    }
    QString banco() const
    {
        return otraConexion()
            ->query("SELECT IFNULL(ENTIDAD, '-') || IFNULL(SUCURSAL, '-') || IFNULL(DC, '-') || IFNULL(CUENTA, '-')"
                    " FROM DECLARANTES")
            .text(0);
    }
    // A writer over connections of a reference data base changed so.
    bool grabarCon(const char *p_strCambio, tolve::ClsObjGrabarDatosBanco &p_Escritor)
    {
        auto otras = conexionesCambiadas(QString::fromLatin1(p_strCambio));
        if (!otras)
            return false;
        tolve::Globales g2{objetos, *otras, escritura, validaciones, *errores, procesador, *listas, procedimientos};
        tolve::ClsObjGrabarDatosBanco escritor(g2);
        escritor.strNif = p_Escritor.strNif;
        escritor.strEntidad = p_Escritor.strEntidad;
        return escritor.booMEM_BAS();
    }
};

TEST_F(BancoTest, TheFourBankFieldsAreStoredAsTheyStandOrEmptied)
{
    tolve::ClsObjGrabarDatosBanco escritor(g);
    escritor.strNif = QStringLiteral("12345678Z");
    escritor.strEntidad = QStringLiteral("2095");
    escritor.strSucursal = QStringLiteral("0611");
    escritor.strDC = QStringLiteral("01");
    escritor.strCuenta = QStringLiteral("0123456789");
    escritor.strIdioma = QStringLiteral("E");
    EXPECT_TRUE(escritor.booMEM_BAS());
    EXPECT_EQ(banco(), "20950611010123456789");
    // A payment letter: no bank data.
    escritor.strEntidad = escritor.strSucursal = escritor.strDC = escritor.strCuenta = QString();
    EXPECT_TRUE(escritor.booMEM_BAS());
    EXPECT_EQ(banco(), "----");
    // An NIF of no taxpayer updates nothing and is no failure.
    escritor.strNif = QStringLiteral("87654321X");
    escritor.strEntidad = QStringLiteral("9999");
    EXPECT_TRUE(escritor.booMEM_BAS());
    EXPECT_EQ(banco(), "----");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

TEST_F(BancoTest, AMappingOfTwoTablesOrOfNoneWritesNothing)
{
    tolve::ClsObjGrabarDatosBanco escritor(g);
    escritor.strNif = QStringLiteral("12345678Z");
    escritor.strEntidad = QStringLiteral("9999");
    EXPECT_FALSE(grabarCon("INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS)"
                           " VALUES ('DATOS_BANCARIOS', 'PERSONAS', 'NIF', 'S', 'DECLARANTE', 'NIF', 'TXT')",
                           escritor));
    EXPECT_EQ(banco(), "0021000551"
                       "0000123456");
    EXPECT_TRUE(cajas().isEmpty()) << "two statements are no failure of the generator";
    EXPECT_FALSE(grabarCon("DELETE FROM INTERFACES_BAS WHERE CONEXION = 'DATOS_BANCARIOS'", escritor));
    EXPECT_EQ(banco(), "0021000551"
                       "0000123456");
    EXPECT_EQ(boxes.titles(), QStringList{"Generar SQL"}) << "the generator tells it";
}

} // namespace
