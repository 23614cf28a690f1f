// The library's small services over a started library on a copy of the
// shipped data base: a stored person is found by its NIF, quotes and all; a
// caption's form number; a period's description by language; the windows'
// text-to-number conversion, halves to even and 0 for what is no number;
// the pick-up of a saved document and the print options, through the
// windows that ask for them; a load that finds no row leaves the data.

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/documentos.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/ventanas.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "platform/core/vb.h"
#include "platform/store/database.h"

namespace daqv06 {
namespace {

// Each test calls the library's services on managers that the constructor has started over the
// fixture's data base, to which it adds two persons. Where a service would open a window, the test
// installs a hook that answers in its place and notes what it was given. Those hooks outlive a
// test, so the test that sets one clears it at the end. The count of message boxes is checked
// along with the results, since a service can report a failure there and still return a value.
class ServiciosTest : public testing::BibliotecaTest
{
protected:
    ServiciosTest()
    {
        // The first NIF is bound as a parameter and carries a quote; the second person has no
        // name, so that a lookup cannot depend on NOMBRE.
        qv::store::Database::open(baseDatos())
            ->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'O''Neill'), ('12345678Z', NULL)"),
                      {QStringLiteral("X'1")});
        // ASSERT cannot be used in a constructor, so a failed start is only noted and the test
        // body still runs.
        EXPECT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
    }
};

TEST_F(ServiciosTest, APersonIsFoundByItsNif)
{
    EXPECT_TRUE(booExistePersona(QStringLiteral("X'1")));
    // Stored with a capital Z and asked for with a small one: the case of the letter does not
    // matter.
    EXPECT_TRUE(booExistePersona(QStringLiteral("12345678z"))) << "a stored person without a name";
    // The whole text, quotes included, is compared as one NIF and matches no row; a null text
    // finds nobody either.
    EXPECT_FALSE(booExistePersona(QStringLiteral("' OR '1'='1")));
    EXPECT_FALSE(booExistePersona(QString()));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServiciosTest, TheFormNumberOfACaption)
{
    EXPECT_EQ(strObtenerModelo(QStringLiteral("  847 ")), QStringLiteral("847"));
    // The word before the number is dropped like the blanks around it; a caption without digits
    // gives an empty text.
    EXPECT_EQ(strObtenerModelo(QStringLiteral("MODELO 847")), QStringLiteral("847"));
    EXPECT_EQ(strObtenerModelo(QStringLiteral("IRPF")), QString());
    EXPECT_EQ(strObtenerModelo(QString()), QString());
}

TEST_F(ServiciosTest, APeriodIsDescribedInTheLanguage)
{
    // Each case is period, language and expected text. The language must be a capital E for
    // Basque, as a small one gives Spanish. In " 21T" the blank and the letter are passed over and
    // 21 is used, but "T1" does not begin with a number and gives nothing, without a message.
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
    // The cases are built with the separator that the conversion itself expects.
    const QString coma = qv::vb::kDecimalSeparator;
    const QList<std::pair<QString, qint32>> casos = {{" 12 ", 12},          {"12a", 0}, {"", 0}, {"2" + coma + "5", 2},
                                                     {"3" + coma + "5", 4}, {"-7", -7}};
    for (const auto &[texto, valor] : casos) {
        EXPECT_EQ(lngBAS_VAL(texto), valor) << texto.toStdString();
        // lngPAN_VAL gives the same whole number, but as a double.
        EXPECT_EQ(lngPAN_VAL(texto), double(valor)) << texto.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
    // The value is beyond the 2147483647 that a qint32 holds. The result is 0, as for a text that
    // is no number, but here a message box tells the two apart.
    EXPECT_EQ(lngBAS_VAL(QStringLiteral("99999999999")), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Funciones generales de conversión de formatos:lngBAS_VAL"));
}

TEST_F(ServiciosTest, ASavedDocumentIsPickedUpOnlyWhenOneIsChosen)
{
    struct Llamada
    {
        bool rec, req, recu;
        QString nif, titulo, idioma;
    };
    QList<Llamada> llamadas;
    // The hook reads this variable at each call: 0 stands for a cancelled window and any other
    // value set here for the chosen document.
    qint32 elegido = 0;
    testhooks::setElegirDocumento(
        [&](bool a, bool b, bool c, const QString &nif, const QString &titulo, const QString &idioma) {
            llamadas << Llamada{a, b, c, nif, titulo, idioma};
            return elegido;
        });
    QWidget hub;
    hub.setObjectName(QStringLiteral("F_REQUER"));
    hub.setWindowTitle(QStringLiteral("Contestación a Requerimiento"));
    clsRequerimiento documento;
    documento.lngSecuencia = 3;
    colDatosPersona persona;
    // The starting values -1 and 3 differ from both answers, 0 and 5, so that each change can be
    // seen.
    qint32 secuenciaHub = -1;
    bool booAlta = true;

    // Cancelled, from a menu command: no NIF filter, nothing changes.
    RecuperarDocumento(persona, hub, secuenciaHub, documento, booAlta, QStringLiteral("E"));
    // A cancel still writes the hub's number, from -1 to 0; the document keeps its own 3.
    EXPECT_EQ(secuenciaHub, 0);
    EXPECT_EQ(documento.lngSecuencia, 3);
    EXPECT_TRUE(documento.booPrimeraVez);
    EXPECT_TRUE(booAlta);
    // Chosen, from the taxpayer list: filtered by its NIF.
    persona.add(QStringLiteral("12345678Z"), QStringLiteral("NIF"));
    CompletarDatosPersona(persona);
    elegido = 5;
    RecuperarDocumento(persona, hub, secuenciaHub, documento, booAlta, QStringLiteral("C"));
    EXPECT_EQ(secuenciaHub, 5);
    EXPECT_EQ(documento.lngSecuencia, 5);
    // A document picked up from the store is neither new nor opened for the first time, so both
    // flags fall together with the new number.
    EXPECT_FALSE(documento.booPrimeraVez);
    EXPECT_FALSE(booAlta);
    ASSERT_EQ(llamadas.size(), 2);
    EXPECT_TRUE(!llamadas[0].rec && llamadas[0].req && !llamadas[0].recu);
    // The person had no data at the first call, so the window was asked for documents without a
    // NIF.
    EXPECT_EQ(llamadas[0].nif, QString());
    EXPECT_EQ(llamadas[1].nif, QStringLiteral("12345678Z"));
    EXPECT_EQ(llamadas[1].titulo, QStringLiteral("Contestación a Requerimiento"));
    EXPECT_EQ(llamadas[0].idioma, QStringLiteral("E"));
    // The hook holds references to this test's local variables and must be gone before they are.
    testhooks::setElegirDocumento({});
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServiciosTest, ThePrintOptionsComeBackOnlyWhenAccepted)
{
    bool booAceptar = false;
    // It starts as true, so the false checked below must have come from the call.
    bool booAdministracion = true;
    testhooks::setOpcionesImpresion([&](const QString &idioma, bool administracion, QHash<QString, QString> &v) {
        EXPECT_EQ(idioma, QStringLiteral("E"));
        booAdministracion = administracion;
        // The values are filled in only on acceptance, and the number of copies comes as text: "2"
        // has to reach copias as 2.
        if (booAceptar)
            v = {{"LOC", "GASTEIZ"}, {"FEC", "27/12/2026"}, {"IMP", "PDF"}, {"INT", "2"}};
        return booAceptar;
    });
    QString lugar = QStringLiteral("antes"), fecha, impresora;
    qint16 copias = -1;
    EXPECT_FALSE(booRecuperarDatosImpresion(QStringLiteral("E"), lugar, fecha, impresora, copias));
    // A cancelled window leaves the caller's variables as they were, here the place and the -1
    // copies.
    EXPECT_EQ(lugar, QStringLiteral("antes"));
    EXPECT_EQ(copias, -1);
    EXPECT_FALSE(booAdministracion) << "no copies for the administration";
    booAceptar = true;
    EXPECT_TRUE(booRecuperarDatosImpresion(QStringLiteral("E"), lugar, fecha, impresora, copias));
    EXPECT_EQ(QStringList({lugar, fecha, impresora}), QStringList({"GASTEIZ", "27/12/2026", "PDF"}));
    EXPECT_EQ(copias, 2);
    testhooks::setOpcionesImpresion({});
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServiciosTest, ALoadThatFindsNoRowLeavesTheDataAsTheyWere)
{
    clsRectificacion carta;
    auto objeto = std::make_shared<gesodao::ObjetoMEM>();
    ASSERT_TRUE(carta.booNuevo(*objeto));
    gestorObjetos().AsignarValor(QStringLiteral("RECTIFICACION"), QStringLiteral("RECT_SECUENCIA"), qint32(1), *objeto);
    gestorObjetos().AsignarValor(QStringLiteral("RECTIFICACION"), QStringLiteral("RECT_ORGANO"), QStringLiteral("MIO"),
                                 *objeto);
    // The collection shares the object rather than copying it, so what a load writes into datos is
    // read through objeto below.
    gesodao::colObjetosMEM datos;
    datos.add(objeto, QStringLiteral("RECTIFICACION"));
    EXPECT_FALSE(booRecuperarDatosConexion(QStringLiteral("CABECERA_RECTIFICACION"), datos));
    EXPECT_EQ(objeto->item(QStringLiteral("RECT_ORGANO")).toString(), QStringLiteral("MIO"));
    ejecutar(QStringLiteral("INSERT INTO RECTIFICACION (SECUENCIA, ORGANO) VALUES (1, 'GUARDADO');"));
    // The same call now finds the row, whose SECUENCIA of 1 is the one set in the object, and
    // GUARDADO replaces MIO.
    EXPECT_TRUE(booRecuperarDatosConexion(QStringLiteral("CABECERA_RECTIFICACION"), datos));
    EXPECT_EQ(objeto->item(QStringLiteral("RECT_ORGANO")).toString(), QStringLiteral("GUARDADO"));
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
} // namespace daqv06
