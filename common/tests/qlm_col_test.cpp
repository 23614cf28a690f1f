// Replacing a keyed item in its place: the value takes the item's position
// under the key as given, every other item keeps its place, and a key that is
// not there changes nothing after one box for each of the four steps.
#include <gtest/gtest.h>

#include "common/qlm_col.h"
#include "platform/testing/collections.h"
#include "platform/testing/messageboxrecorder.h"

namespace {

qv::KeyedCollection<QString> fila()
{
    qv::KeyedCollection<QString> col;
    col.add(QStringLiteral("F_DATOS"), QStringLiteral("NOMBRE"));
    col.add(QStringLiteral(""), QStringLiteral("VALOR_DEFECTO"));
    col.add(QStringLiteral("S"), QStringLiteral("OBLIGATORIO"));
    col.add(QStringLiteral("sin clave"));
    return col;
}

QStringList textos(const qv::KeyedCollection<QString> &col)
{
    QStringList t;
    for (const QString &s : col)
        t << s;
    return t;
}

} // namespace

TEST(SustituirElementoConClave, ReplacesTheItemInItsPlaceUnderTheKeyAsGiven)
{
    qv::testing::MessageBoxRecorder boxes;
    for (const QString &clave : {QStringLiteral("VALOR_DEFECTO"), QStringLiteral("valor_defecto")}) {
        qv::KeyedCollection<QString> col = fila();
        QLM_COL::SustituirElementoConClave(col, clave, QStringLiteral("/tmp/DATOS.TXT"));
        EXPECT_EQ(textos(col), (QStringList{"F_DATOS", "/tmp/DATOS.TXT", "S", "sin clave"}));
        EXPECT_EQ(qv::testing::keysOf(col), (QStringList{"NOMBRE", clave, "OBLIGATORIO", ""}));
        EXPECT_FALSE(col.hasKey(4));
    }
    // The first and the last keyed item are replaced the same way.
    qv::KeyedCollection<QString> col = fila();
    QLM_COL::SustituirElementoConClave(col, QStringLiteral("NOMBRE"), QStringLiteral("F_ERRORES"));
    QLM_COL::SustituirElementoConClave(col, QStringLiteral("OBLIGATORIO"), QStringLiteral("N"));
    EXPECT_EQ(textos(col), (QStringList{"F_ERRORES", "", "N", "sin clave"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(SustituirElementoConClave, AMissingKeyShowsEachFailingStepAndChangesNothing)
{
    qv::testing::MessageBoxRecorder boxes;
    qv::KeyedCollection<QString> col = fila();
    QLM_COL::SustituirElementoConClave(col, QStringLiteral("TIPO_DATO"), QStringLiteral("NUM"));
    EXPECT_EQ(textos(col), textos(fila()));
    EXPECT_EQ(qv::testing::keysOf(col), qv::testing::keysOf(fila()));
    ASSERT_EQ(boxes.count(), 4);
    for (const qv::MessageBoxRequest &box : boxes.boxes()) {
        EXPECT_EQ(box.title, QStringLiteral("SustituirElementoConClave"));
        EXPECT_EQ(box.icon(), qv::vbInformation);
    }
}
