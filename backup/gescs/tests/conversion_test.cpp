// The data base converter on its own: its register of tables, the version
// of a data base, the checks of the destination's tables before a transfer
// between versions, and a transfer that breaks a key changing nothing.
#include "backup/gescs/clsconversionbd.h"
#include "backup/gescs/tests/gescsfixture.h"

namespace gescs_testing {
namespace {

using common_testing::line;

class ConversionTest : public CopiaTest
{
protected:
    // The program's data base at version 2 (the same tables), and a copy of
    // version 1 with rows.
    void SetUp() override
    {
        origen = folder.file(QStringLiteral("origen.MDB"));
        ponerBase(origen, usuario);
        ejecutar(origen, filasEjemplo(5, 2));
        ejecutar(usuario, QStringLiteral("UPDATE T_VERSION SET NUMERO = 2"));
    }
    void registrar(gescs::ClsConversionBD &p_Conversor)
    {
        for (const auto &[tabla, datos] : kTablas)
            p_Conversor.booAgregarTabla(tabla, datos);
    }
    QString origen;
};

TEST_F(ConversionTest, TablesAreRegisteredOnceAndVersionsRead)
{
    gescs::ClsConversionBD conversor;
    EXPECT_TRUE(conversor.booAgregarTabla(QStringLiteral("personas"), true));
    conversor.booTransferirTodas = true;
    EXPECT_FALSE(conversor.booAgregarTabla(QStringLiteral(" PERSONAS "), false));
    EXPECT_FALSE(conversor.booTransferirTodas) << "every registration clears it";
    EXPECT_EQ(lineas(), (QStringList{line("booAgregarTabla", qv::vbInformation,
                                          "Esta clave ya está asociada con un elemento de esta colección"),
                                     line("QV06_GesCS_tests", qv::vbOKOnly, "Nombre de Tabla repetido 'PERSONAS'.")}));
    boxes.clear();
    EXPECT_EQ(conversor.lngVersionBD(usuario), 2);
    EXPECT_EQ(conversor.lngVersionBD(origen), 1);
    EXPECT_EQ(conversor.lngVersionBD(folder.file(QStringLiteral("NO.MDB"))), 0);
    ejecutar(origen, QStringLiteral("DELETE FROM T_VERSION"));
    EXPECT_EQ(conversor.lngVersionBD(origen), 0);
    EXPECT_EQ(boxes.titles(), (QStringList{"Nueva Versión", "Nueva Versión"}));
    EXPECT_TRUE(boxes.boxes().first().prompt.startsWith(
        QStringLiteral("No se encuentra la base de datos cuya versión desea consultar.\r\n\r\nBase de datos: ")));
}

TEST_F(ConversionTest, ADestinationWhoseTablesAreNotTheRegisteredOnesIsRefused)
{
    const QByteArray antes = qv::testing::readFile(usuario);
    {
        gescs::ClsConversionBD conversor;
        registrar(conversor);
        ejecutar(usuario, QStringLiteral("CREATE TABLE OTRA (A INTEGER)"));
        EXPECT_FALSE(conversor.booTranspasarDatos(origen, usuario));
        EXPECT_EQ(lineas(), QStringList{line("QV06_GesCS_tests", qv::vbOKOnly, "No se encuentra la tabla 'OTRA'.")});
        // Told to skip the checks, the transfer goes through.
        boxes.clear();
        conversor.booTransferirTodas = true;
        EXPECT_TRUE(conversor.booTranspasarDatos(origen, usuario)) << lineas().join(u'\n').toStdString();
    }
    ponerBase(usuario, folder.write(QStringLiteral("antes.MDB"), antes));
    gescs::ClsConversionBD menos;
    registrar(menos);
    menos.booAgregarTabla(QStringLiteral("FALTA"), false);
    boxes.clear();
    EXPECT_FALSE(menos.booTranspasarDatos(origen, usuario));
    EXPECT_EQ(lineas(), QStringList{line("QV06_GesCS_tests", qv::vbOKOnly,
                                         "El número de tablas de la BD 8 es diferente al de tablas consignadas 9.")});
    EXPECT_EQ(qv::testing::readFile(usuario), antes);
    boxes.clear();
    EXPECT_FALSE(menos.booTranspasarDatos(QString(), usuario));
    EXPECT_FALSE(menos.booTranspasarDatos(origen, QString()));
    EXPECT_EQ(lineas(), (QStringList{line("", qv::vbOKOnly, "Debe establecer el parametro 'strBD_Origen'."),
                                     line("", qv::vbOKOnly, "Debe establecer el parametro 'strBD_Destino'.")}));
}

TEST_F(ConversionTest, ATransferThatBreaksAKeyOrFindsNoTableChangesNothing)
{
    const QByteArray antes = qv::testing::readFile(usuario);
    // A copy of a structure whose taxpayers need no person: a taxpayer
    // without one fails its key at the end of the one transaction, and
    // nothing is put in place.
    QString sql = sqlUsuario();
    const QString clave = QStringLiteral("REFERENCES PERSONAS (NIF) DEFERRABLE INITIALLY DEFERRED");
    ASSERT_TRUE(sql.contains(clave));
    sql.remove(clave);
    QFile::remove(origen);
    qv::testing::makeDatabase(origen, sql + filasEjemplo(5, 2) +
                                          QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('99999999R');"));
    gescs::ClsConversionBD conversor;
    registrar(conversor);
    EXPECT_FALSE(conversor.booTranspasarDatos(origen, usuario));
    ASSERT_EQ(boxes.count(), 1) << lineas().join(u'\n').toStdString();
    EXPECT_EQ(boxes.last().title, "Copia Registro de Tablas");
    EXPECT_EQ(qv::testing::readFile(usuario), antes);
    // Without that taxpayer the same copy goes in.
    ejecutar(origen, QStringLiteral("DELETE FROM DECLARANTES WHERE NIF = '99999999R'"));
    boxes.clear();
    ASSERT_TRUE(conversor.booTranspasarDatos(origen, usuario)) << lineas().join(u'\n').toStdString();
    ponerBase(usuario, folder.write(QStringLiteral("antes.MDB"), antes));

    ponerBase(origen, shipped(kUsuario));
    ejecutar(origen, QStringLiteral("DROP TABLE MARCAS_IMPORTACION"));
    boxes.clear();
    EXPECT_FALSE(conversor.booTranspasarDatos(origen, usuario));
    EXPECT_EQ(lineas(), QStringList{line("Copia Registro de Tablas", qv::vbInformation,
                                         "La copia de seguridad no tiene la tabla 'MARCAS_IMPORTACION'.")});
    EXPECT_EQ(qv::testing::readFile(usuario), antes);
}

} // namespace
} // namespace gescs_testing
