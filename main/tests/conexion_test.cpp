// Loading one object set through a named connection, over the connection
// tests' small reference data base and a user data base of its own.
#include "data/geserr/clsgestorerrores.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gessql/tests/conexionesfixture.h"
#include "main/tolve_main.h"

namespace tolve::testing {
namespace {

class ConexionTest : public conexiones_fixture::Conexiones
{
protected:
    void SetUp() override
    {
        Conexiones::SetUp();
        const QString usuario =
            qv::testing::makeDatabase(folder.file(QStringLiteral("DUZODA06.MDB")),
                                      QString::fromUtf8(conexiones_fixture::kUsuario) +
                                          QStringLiteral("INSERT INTO T (K, A, B) VALUES ('X1', 12, '2006-12-31');"));
        goInterfazAlmacEscritura = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(goInterfazAlmacEscritura->booConectar(usuario, false, false));
    }
    void TearDown() override { DescargarGestores(); }
};

TEST_F(ConexionTest, LoadsTheRowOfTheKeyIntoTheObjects)
{
    gesodao::colObjetosMEM set = nuevoConjunto();
    asignar(set, "OBJ", "K", QStringLiteral("X1"));
    EXPECT_TRUE(booRecuperarDatosConexion(QStringLiteral("EJEMPLO"), set, gestor, objetos, nullptr));
    EXPECT_EQ(set.item(QStringLiteral("OBJ"))->item(QStringLiteral("A")).asLong(), 12);

    // No row for the key: a plain failure, the objects as they were.
    gesodao::colObjetosMEM otro = nuevoConjunto();
    asignar(otro, "OBJ", "K", QStringLiteral("X9"));
    const gesodao::ObjetoMEM antes = *otro.item(QStringLiteral("OBJ"));
    EXPECT_FALSE(booRecuperarDatosConexion(QStringLiteral("EJEMPLO"), otro, gestor, objetos, &referencia));
    EXPECT_FALSE(booRecuperarDatosConexion(QStringLiteral("EJEMPLO"), otro, gestor, objetos, nullptr));
    EXPECT_TRUE(mismos(*otro.item(QStringLiteral("OBJ")), antes));
    EXPECT_EQ(boxes.count(), 1) << "only the reference data base, which has no such table, says so";
    EXPECT_FALSE(booRecuperarDatosConexion(QStringLiteral("NINGUNA"), otro, gestor, objetos, nullptr));
}

// The taxpayer and return classes reach the same procedure through the
// managers they are handed: the store given, never the global one.
TEST_F(ConexionTest, TheClassesFormReadsTheStoreItWasGiven)
{
    const std::unique_ptr<gesbas::clsInterfazAlmacDAO36> propia = std::move(goInterfazAlmacEscritura);
    gesmen::clsGestorMensajes mensajes;
    ProcedimientosPrograma procedimientos(mensajes, std::make_shared<geserr::clsGestorErrores>(), *propia);
    gesodao::colObjetosMEM set = nuevoConjunto();
    asignar(set, "OBJ", "K", QStringLiteral("X1"));
    EXPECT_FALSE(booRecuperarDatosConexion(QStringLiteral("EJEMPLO"), set, gestor, objetos, nullptr));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Recuperar datos conexion")) << "no global store";
    EXPECT_TRUE(procedimientos.booRecuperarDatosConexion(QStringLiteral("EJEMPLO"), set, gestor, objetos, nullptr));
    EXPECT_EQ(set.item(QStringLiteral("OBJ"))->item(QStringLiteral("A")).asLong(), 12);
    EXPECT_EQ(boxes.count(), 1);
}

} // namespace
} // namespace tolve::testing
