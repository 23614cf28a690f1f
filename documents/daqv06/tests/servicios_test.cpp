// The library's small services over a started library on a copy of the
// shipped data base: a stored person is found by its NIF, quotes and all; a
// caption's form number; a period's description by language; the windows'
// text-to-number conversion, halves to even and 0 for what is no number.

#include <gtest/gtest.h>

#include "documents/daqv06/servicios.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "platform/core/vb.h"
#include "platform/store/database.h"

namespace daqv06 {
namespace {

class ServiciosTest : public testing::BibliotecaTest
{
protected:
    ServiciosTest()
    {
        qv::store::Database::open(baseDatos())
            ->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'O''Neill'), ('12345678Z', NULL)"),
                      {QStringLiteral("X'1")});
        EXPECT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
    }
};

TEST_F(ServiciosTest, APersonIsFoundByItsNif)
{
    EXPECT_TRUE(booExistePersona(QStringLiteral("X'1")));
    EXPECT_TRUE(booExistePersona(QStringLiteral("12345678z"))) << "a stored person without a name";
    EXPECT_FALSE(booExistePersona(QStringLiteral("' OR '1'='1")));
    EXPECT_FALSE(booExistePersona(QString()));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServiciosTest, TheFormNumberOfACaption)
{
    EXPECT_EQ(strObtenerModelo(QStringLiteral("  847 ")), QStringLiteral("847"));
    EXPECT_EQ(strObtenerModelo(QStringLiteral("MODELO 847")), QStringLiteral("847"));
    EXPECT_EQ(strObtenerModelo(QStringLiteral("IRPF")), QString());
    EXPECT_EQ(strObtenerModelo(QString()), QString());
}

TEST_F(ServiciosTest, APeriodIsDescribedInTheLanguage)
{
    const QList<QStringList> casos = {{"11", "C", "Primer trimestre"},
                                      {"11", "E", "Lehen hiruhilekoa"},
                                      {"11", "e", "Primer trimestre"},
                                      {" 21T", "E", "Urtarrila"},
                                      {"T1", "C", ""},
                                      {"99", "C", ""},
                                      {"", "C", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(strDescripcionPeriodo(c[0], c[1]), c[2]) << c.join('|').toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServiciosTest, TextsBecomeWholeNumbers)
{
    const QString coma = qv::vb::kDecimalSeparator;
    const QList<std::pair<QString, qint32>> casos = {{" 12 ", 12},          {"12a", 0}, {"", 0}, {"2" + coma + "5", 2},
                                                     {"3" + coma + "5", 4}, {"-7", -7}};
    for (const auto &[texto, valor] : casos) {
        EXPECT_EQ(lngBAS_VAL(texto), valor) << texto.toStdString();
        EXPECT_EQ(lngPAN_VAL(texto), double(valor)) << texto.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(lngBAS_VAL(QStringLiteral("99999999999")), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Funciones generales de conversión de formatos:lngBAS_VAL"));
}

} // namespace
} // namespace daqv06
