// The catalogue rows of the rules of form 847: every code the rules add has
// its texts in both languages, a gravity the error lists know and an order
// of its own; the objects they report on are in the master of objects.
#include <QSet>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/testing/printers.h"
#include "refdata/tests/filas.h"
#include "validation/gesval/codigoserror.h"

namespace {

using refdata_tests::openShipped;

} // namespace

TEST(ValidationRefdata, EveryCodeOfTheReturnRulesHasBothTextsAGravityAndAnOrderOfItsOwn)
{
    auto db = openShipped("VEDIZE06.MDB");
    QSet<QString> ordenes;
    for (qint32 codigo : gesval::codigos::kTodos) {
        SCOPED_TRACE(codigo);
        auto rs = db->query(
            QStringLiteral("SELECT TXT_CAS, TXT_EUS, TIPO, ORDEN FROM LISTA_ERRORES WHERE CODIGO = %1").arg(codigo));
        ASSERT_FALSE(rs.eof());
        const QString cas = rs.text(0), eus = rs.text(1);
        EXPECT_FALSE(cas.trimmed().isEmpty());
        EXPECT_FALSE(eus.trimmed().isEmpty());
        EXPECT_NE(cas, eus) << "the Basque text is a translation";
        EXPECT_TRUE(cas.endsWith(u'.') && eus.endsWith(u'.'));
        EXPECT_TRUE(rs.text(2) == "GRAVE" || rs.text(2) == "AVISO");
        EXPECT_FALSE(ordenes.contains(rs.text(3)));
        ordenes.insert(rs.text(3));
    }
    // Codes 10 to 12 are not the rules' own.
    auto rs = db->query(QStringLiteral("SELECT COUNT(*) FROM LISTA_ERRORES WHERE CODIGO BETWEEN 10 AND 12"));
    EXPECT_EQ(rs.text(0), "0");
}

TEST(ValidationRefdata, TheTaxpayerAndTheReturnAreObjectsOfTheCatalogue)
{
    auto db = openShipped("VEDIZE06.MDB");
    for (const char *objeto : {"DECLARANTE", "DEC847"}) {
        auto rs =
            db->query(QStringLiteral("SELECT DES_CAS, DES_EUS FROM MAESTRO_OBJETOS WHERE OBJETO = '%1'").arg(objeto));
        ASSERT_FALSE(rs.eof()) << objeto;
        EXPECT_FALSE(rs.text(0).isEmpty());
        EXPECT_FALSE(rs.text(1).isEmpty());
    }
    auto rs = db->query(QStringLiteral("SELECT OBJETO FROM MAESTRO_OBJETOS WHERE OBJETO = 'DECLARANTE' "
                                       "AND ORDEN < (SELECT ORDEN FROM MAESTRO_OBJETOS WHERE OBJETO = 'DEC847')"));
    EXPECT_FALSE(rs.eof()) << "the taxpayer's errors come first";
}
