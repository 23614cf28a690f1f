// The return object on a user data base built from the shipped SQL: a new
// return, one loaded by its key, stored with the next counter of the whole
// table (read and inserted under one write lock), changed, checked and
// deleted; a duplicate key, an update of a return no longer stored, and no
// box while a transaction is open.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "main/aplicacion.h"
#include "main/clsdeclaracion.h"
#include "main/clsdeclarante.h"
#include "main/tests/programafixture.h"
#include "platform/testing/processes.h"

using gesodao::colObjetosMEM;
using gesodao::ObjetoMEM;

namespace {

class DeclaracionTest : public programa_fixture::ProgramaTest
{
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        otraConexion()->executeScript(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ ANA'), ('87654321X', 'OTRO');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z'), ('87654321X');");
        ASSERT_TRUE(tolve::clsDeclarante(g).booBAS_MEM(*declarante, QStringLiteral("12345678Z")));
        ASSERT_TRUE(declaracion.booNUEVA(*dec));
        poner("EJERCICIO", qint32(2006));
        poner("PERIODO", QStringLiteral("1T"));
        poner("GP1_RENDIMIENTO", qv::Currency::fromUnits(40000));
        poner("GP1_PORCENTAJE", qv::Currency::fromUnits(20));
        declaracion.CALCULAR(*dec);
        datos.add(dec, QStringLiteral("DEC847"));
        datos.add(declarante, QStringLiteral("DECLARANTE"));
    }

    void poner(const char *p, const qv::Variant &v, ObjetoMEM *o = nullptr)
    {
        objetos.AsignarValor(QStringLiteral("DEC847"), QString::fromLatin1(p), v, o ? *o : *dec);
    }
    qint32 contador(const ObjetoMEM &o) const { return o.item(QStringLiteral("CONTADOR")).asLong(); }
    QString consulta(const char *sql) const { return otraConexion()->query(QString::fromLatin1(sql)).text(0); }

    gesodao::ObjetoMEMRef declarante = qv::newCollection();
    gesodao::ObjetoMEMRef dec = qv::newCollection();
    colObjetosMEM datos;
    tolve::clsDeclaracion declaracion{g};
};

TEST_F(DeclaracionTest, ANewReturnTakesTheHighestCounterOfTheWholeTablePlusOne)
{
    ASSERT_TRUE(declaracion.booMEM_BAS(datos, true, QStringLiteral("C")));
    EXPECT_EQ(contador(*dec), 1) << "an empty table";
    otraConexion()->execute("INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR)"
                            " VALUES ('87654321X', 2005, '4T', 41)");
    ASSERT_TRUE(declaracion.booMEM_BAS(datos, true, QStringLiteral("C")));
    EXPECT_EQ(contador(*dec), 42) << "the highest of any taxpayer";
    EXPECT_EQ(consulta("SELECT group_concat(CONTADOR) FROM (SELECT CONTADOR FROM [DECLARACION 847]"
                       " WHERE NIF = '12345678Z' ORDER BY CONTADOR)"),
              "1,42");
    EXPECT_EQ(consulta("SELECT GP1_IMPORTE_PF || '|' || FECHA || HORA || DESTINO FROM [DECLARACION 847]"
                       " WHERE CONTADOR = 42"),
              "8000|");

    // An update keeps the counter and reads no highest one.
    otraConexion()->execute("UPDATE [DECLARACION 847] SET CONTADOR = 99 WHERE CONTADOR = 41");
    poner("GP1_RENDIMIENTO", qv::Currency::fromUnits(50000));
    declaracion.CALCULAR(*dec);
    ASSERT_TRUE(declaracion.booMEM_BAS(datos, false, QStringLiteral("C")));
    EXPECT_EQ(contador(*dec), 42);
    EXPECT_EQ(consulta("SELECT GP1_IMPORTE_PF FROM [DECLARACION 847] WHERE CONTADOR = 42"), "10000");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

// The counter reaches the data file of the return, whose field holds nine
// digits: a new return whose counter would not fit is refused, naming that
// field, and nothing is stored; the last counter that fits is taken.
TEST_F(DeclaracionTest, ANewReturnWhoseCounterTheDataFileCannotHoldIsRefused)
{
    otraConexion()->execute("INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR)"
                            " VALUES ('87654321X', 2005, '4T', 999999998)");
    ASSERT_TRUE(declaracion.booMEM_BAS(datos, true, QStringLiteral("C")));
    EXPECT_EQ(contador(*dec), 999999999);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();

    poner("PERIODO", QStringLiteral("2T"));
    EXPECT_FALSE(declaracion.booMEM_BAS(datos, true, QStringLiteral("C")));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("%1 | 64 | No se puede grabar la declaración nueva: su número "
                                                  "(1000000000) no cabe en el campo R06.CONTADOR del fichero de datos.")
                                       .arg(tolve::strTituloPrograma())});
    EXPECT_EQ(consulta("SELECT count(*) || '|' || MAX(CONTADOR) FROM [DECLARACION 847]"), "2|999999999");
}

TEST_F(DeclaracionTest, AReturnIsLoadedByItsKeyAndAMissingOneKeepsTheKeyAndTheDefaults)
{
    ASSERT_TRUE(declaracion.booMEM_BAS(datos, true, QStringLiteral("E")));
    ObjetoMEM leida;
    ASSERT_TRUE(declaracion.booBAS_MEM(leida, *declarante, 2006, QStringLiteral(" 1t "), 1));
    for (const ObjetoMEM *o : {&leida})
        for (const char *p : {"EJERCICIO", "PERIODO", "CONTADOR", "GP1_RENDIMIENTO", "GP1_IMPORTE_PF", "GP1_ANIO",
                              "GP10_TOTAL", "DEUDA", "APLAZAMIENTO", "IDIOMA"})
            EXPECT_EQ(o->item(QString::fromLatin1(p)), dec->item(QString::fromLatin1(p))) << p;
    EXPECT_EQ(leida.item(QStringLiteral("IDIOMA")).asString(), "C") << "the object's language, as set";

    // No exercise or no period reads nothing: a new return.
    for (const auto &[ejercicio, periodo] : {std::pair{2006, ""}, std::pair{0, "1T"}}) {
        EXPECT_TRUE(declaracion.booBAS_MEM(leida, *declarante, ejercicio, QString::fromLatin1(periodo), 1));
        EXPECT_EQ(leida.item(QStringLiteral("EJERCICIO")).asLong(), 0);
        EXPECT_TRUE(leida.item(QStringLiteral("GP1_RENDIMIENTO")).asCurrency().isZero());
    }
    EXPECT_FALSE(declaracion.booBAS_MEM(leida, *declarante, 2006, QStringLiteral("2T"), 1));
    EXPECT_EQ(leida.item(QStringLiteral("PERIODO")).asString(), "2T");
    EXPECT_EQ(contador(leida), 1);
    EXPECT_TRUE(leida.item(QStringLiteral("GP1_RENDIMIENTO")).asCurrency().isZero());
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

// Every property of an object as "KEY=type:value", in its order.
QStringList propiedades(const ObjetoMEM &o)
{
    QStringList out;
    for (qsizetype i = 1; i <= o.count(); ++i)
        out << QStringLiteral("%1=%2:%3").arg(o.key(i)).arg(int(o.item(i).type())).arg(o.item(i).toString());
    return out;
}

// Many returns read together: each taxpayer and return with the same
// properties, in the same order, and the same results as the two loads one
// key after the other, whatever the key: small letters and blanks, a NIF
// stored in small letters, a taxpayer of two returns, a return deleted
// since its list was read, a person who is no taxpayer, an unknown NIF, the
// keys that read nothing, one key twice; and more keys than one statement
// takes.
TEST_F(DeclaracionTest, ReturnsLoadedTogetherAreTheObjectsOfTheLoadsOneByOne)
{
    otraConexion()->executeScript(
        "UPDATE PERSONAS SET CALLE = 'NAGUSIA', CP = '20001', PRO_COD = 20 WHERE NIF = '12345678Z';"
        "UPDATE DECLARANTES SET ENTIDAD = '2095', SUCURSAL = '0001', DC = '12', CUENTA = '1234567890'"
        " WHERE NIF = '87654321X';"
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111h', 'URIARTE'), ('22222222J', 'SIN DECLARANTE');"
        "INSERT INTO DECLARANTES (NIF) VALUES ('11111111h');"
        "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO, GP1_PORCENTAJE,"
        " GP10_TOTAL, DEUDA, FECHA, DESTINO) VALUES"
        " ('12345678Z', 2007, '2T', 1, 1000.5, 20, 200.1, 'N', '01/07/2007', 'P'),"
        " ('12345678Z', 2007, '3T', 2, 0, 0, 0, NULL, '', ''),"
        " ('87654321X', 2007, '2T', 3, 50, 20, 10, 'S', '', ''),"
        " ('11111111h', 2007, '2T', 4, 70, 20, 14, 'N', '', '');");
    struct Clave
    {
        const char *nif;
        qint32 ejercicio;
        const char *periodo;
        qint32 contador;
    };
    const Clave claves[] = {
        {"12345678Z", 2007, "2T", 1}, {" 12345678z ", 2007, "3t", 2},
        {"87654321X", 2007, "2T", 3}, {"87654321X", 2007, "2T", 5},
        {"11111111H", 2007, "2T", 4}, {"22222222J", 2007, "2T", 9},
        {"99999999R", 2007, "2T", 7}, {"", 2007, "2T", 1},
        {"12345678Z", 0, "2T", 1},    {"12345678Z", 2007, "", 1},
        {"12345678Z", 2007, "2T", 1},
    };
    std::vector<tolve::DeclaracionCargada> juntas;
    for (int vuelta = 0; vuelta < 80; ++vuelta)
        for (const Clave &c : claves) {
            tolve::DeclaracionCargada &j = juntas.emplace_back();
            j.strNif = QString::fromLatin1(c.nif);
            j.lngEjercicio = c.ejercicio;
            j.strPeriodo = QString::fromLatin1(c.periodo);
            j.lngContador = c.contador;
        }
    declaracion.CargarVarias(juntas);

    int cargadas = 0;
    for (size_t i = 0; i < juntas.size(); ++i) {
        const tolve::DeclaracionCargada &j = juntas[i];
        ObjetoMEM unDeclarante, unaDeclaracion;
        const bool booDeclarante = tolve::clsDeclarante(g).booBAS_MEM(unDeclarante, j.strNif);
        const bool booDeclaracion =
            declaracion.booBAS_MEM(unaDeclaracion, unDeclarante, j.lngEjercicio, j.strPeriodo, j.lngContador);
        const std::string clave = QStringLiteral("%1 %2 %3 %4")
                                      .arg(j.strNif)
                                      .arg(j.lngEjercicio)
                                      .arg(j.strPeriodo)
                                      .arg(j.lngContador)
                                      .toStdString();
        ASSERT_TRUE(j.declarante && j.declaracion) << clave;
        EXPECT_EQ(j.booDeclarante, booDeclarante) << clave;
        EXPECT_EQ(j.booDeclaracion, booDeclaracion) << clave;
        EXPECT_EQ(propiedades(*j.declarante), propiedades(unDeclarante)) << clave;
        EXPECT_EQ(propiedades(*j.declaracion), propiedades(unaDeclaracion)) << clave;
        if (i < std::size(claves))
            cargadas += booDeclarante && booDeclaracion;
    }
    EXPECT_EQ(cargadas, 7) << "the table holds the cases it names";
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

TEST_F(DeclaracionTest, AReturnIsCheckedAndDeleted)
{
    QString strProp = QStringLiteral("igual");
    EXPECT_TRUE(declaracion.booVALIDAR(datos, strProp, QStringLiteral("C")));
    EXPECT_EQ(strProp, "igual");
    poner("GP1_PORCENTAJE", qv::Currency::fromUnits(120));
    EXPECT_FALSE(declaracion.booVALIDAR(datos, strProp, QStringLiteral("E")));
    EXPECT_EQ(strProp, "GP1_PORCENTAJE");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Rorozozi Dalm Korrseta");
    EXPECT_EQ(boxes.last().icon(), qv::vbExclamation);
    boxes.clear();

    ASSERT_TRUE(declaracion.booMEM_BAS(datos, true, QStringLiteral("C")));
    EXPECT_TRUE(declaracion.booELIMINAR(*dec, *declarante, QStringLiteral("C")));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [DECLARACION 847]"), "0");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

// A user data base whose returns are keyed without the counter (as an older
// one might be): a second return of the same period is a duplicate key.
TEST_F(DeclaracionTest, ADuplicateKeyIsToldWithItsMessage)
{
    otraConexion()->execute("CREATE UNIQUE INDEX UNA_POR_PERIODO ON [DECLARACION 847] (NIF, EJERCICIO, PERIODO)");
    ASSERT_TRUE(declaracion.booMEM_BAS(datos, true, QStringLiteral("C")));
    EXPECT_FALSE(declaracion.booMEM_BAS(datos, true, QStringLiteral("E")));
    EXPECT_EQ(contador(*dec), 2) << "the counter taken stays in the object";
    EXPECT_EQ(cajas(), QStringList{"Rorozozi Dalm Korrseta | 64 | Badago IFZ, ekitaldi, aldi eta zenbaki bera dituen "
                                   "aitorpen bat."});
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [DECLARACION 847]"), "1");
}

TEST_F(DeclaracionTest, AnUpdateOfAReturnNoLongerStoredFailsWithTheStoresBox)
{
    ASSERT_TRUE(declaracion.booMEM_BAS(datos, true, QStringLiteral("C")));
    otraConexion()->execute("DELETE FROM [DECLARACION 847]");
    EXPECT_FALSE(declaracion.booMEM_BAS(datos, false, QStringLiteral("C")));
    esperarSinFila(QStringLiteral("UPDATE [DECLARACION 847]"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [DECLARACION 847]"), "0");
}

TEST_F(DeclaracionTest, AMappingOfTwoStatementsWritesNothing)
{
    auto conexionesOtras =
        conexionesCambiadas("INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS)"
                            " VALUES ('DATOS_DEC847', 'PERSONAS', 'NIF', 'S', 'DECLARANTE', 'NIF', 'TXT')");
    ASSERT_TRUE(conexionesOtras);
    tolve::Globales otros{objetos,  *conexionesOtras, escritura, validaciones,
                          *errores, procesador,       *listas,   procedimientos};
    tolve::clsDeclaracion otra2(otros);
    EXPECT_FALSE(otra2.booMEM_BAS(datos, true, QStringLiteral("C")));
    EXPECT_FALSE(otra2.booMEM_BAS(datos, false, QStringLiteral("C")));
    EXPECT_FALSE(otra2.booELIMINAR(*dec, *declarante, QStringLiteral("C")));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [DECLARACION 847]"), "0");
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM PERSONAS"), "2");
}

// A failed store rolls back first and shows its box after: while the box
// stands, another workstation stores a return at once instead of waiting
// for a lock the box would hold.
TEST_F(DeclaracionTest, NoBoxIsShownWhileATransactionIsOpen)
{
    qint64 lngEspera = -1;
    int lngSalida = -1;
    boxes.whileShown([&](const qv::MessageBoxRequest &) {
        QElapsedTimer reloj;
        reloj.start();
        lngSalida =
            qv::testing::runToEnd(QStringLiteral(TOLVE_ESCRITOR), {QStringLiteral("declaraciones"), strUsuario,
                                                                   QStringLiteral("87654321X"), QStringLiteral("1")});
        lngEspera = reloj.elapsed();
    });
    // A return of a taxpayer that is not stored: its key fails (3201).
    auto ajeno = qv::newCollection();
    *ajeno = *declarante;
    objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), QStringLiteral("00000001R"), *ajeno);
    datos.remove(QStringLiteral("DECLARANTE"));
    datos.add(ajeno, QStringLiteral("DECLARANTE"));
    EXPECT_FALSE(declaracion.booMEM_BAS(datos, true, QStringLiteral("C")));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Error de grabación en Base de Datos ");
    EXPECT_EQ(lngSalida, 0);
    EXPECT_LT(lngEspera, 20000);
    EXPECT_EQ(consulta("SELECT group_concat(NIF) FROM [DECLARACION 847]"), "87654321X");
}

} // namespace
