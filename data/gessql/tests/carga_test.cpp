// Loading the connections from a mapping table: values in any case and with
// blanks, the kinds, repeated columns, an empty table and a failed read.
#include "data/gessql/tests/conexionesfixture.h"

#include "platform/core/vberror.h"
#include "platform/testing/collections.h"

using conexiones_fixture::Conexiones;
using gessql::SentenciasSQL;
using registrobas::RegistroBAS;

TEST_F(Conexiones, TheLoadListsAreSetAtCreation)
{
    gessql::clsGestorConexSQL nuevo;
    EXPECT_EQ(textos(nuevo.CARGA_Conexiones_Tablas), QStringList{"INTERFACES_BAS"});
    EXPECT_EQ(textos(nuevo.CARGA_Conexiones_Campos),
              (QStringList{"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"}));
    EXPECT_EQ(textos(nuevo.CARGA_Conexiones_Campos_Orden), (QStringList{"CONEXION", "TABLA", "CAMPO"}));
    EXPECT_TRUE(nuevo.CARGA_Conexiones_Opciones.isEmpty());
    EXPECT_TRUE(nuevo.colTablasExternas.isEmpty());
}

// Blanks before a column name would change the order the rows arrive in (the
// order of the columns), so they stand after it here.
TEST_F(Conexiones, MappingValuesAreTakenInAnyCaseAndWithSurroundingBlanks)
{
    ASSERT_TRUE(cargarLibre(QStringLiteral(
        "INSERT INTO LIBRE VALUES (' ejemplo ', ' t ', 'k ', ' s ', ' obj ', ' k ', ' txt '),"
        " (' ejemplo ', ' t ', 'a', NULL, 'Obj', 'a', 'num'), (' ejemplo ', ' t ', 'B', 'n', 'OBJ', 'B', 'Fec');")));

    const gesodao::colObjetosMEM set = ejemplo();
    SentenciasSQL sql;
    EXPECT_TRUE(gestor.booGenerarINSERT("ejemplo", set, objetos, sql));
    EXPECT_TRUE(gestor.booGenerarUPDATE("EJEMPLO", set, objetos, sql));
    EXPECT_EQ(textos(sql), (QStringList{"INSERT INTO [T] ([A], [B], [K]) VALUES (12, '2006-12-31', 'X1')",
                                        "UPDATE [T] SET [A]=12, [B]='2006-12-31' WHERE [K]='X1'"}));
    // Only EJEMPLO came from the loose table.
    EXPECT_EQ(gestor.strNombreCampoBas("DATOS_DECL", "DECL", "NIF"), "");
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(Conexiones, AnUnknownKindARepeatedColumnOrANameBracketsCannotHoldFailsTheLoadAndKeepsTheConnectionsBeforeIt)
{
    struct Case
    {
        const char *filas;
        QStringList titulos;
        QString mensaje;
    };
    const Case cases[] = {
        {"('B', 'T', 'A', '', 'OBJ', 'A', 'numero')",
         {"Carga de Campo"},
         "Tipo de campo de conexión incorrecto: B,T,A de tipo 'NUMERO'"},
        {"('B', 'T', 'A', '', 'OBJ', 'A', '')",
         {"Carga de Campo"},
         "Tipo de campo de conexión incorrecto: B,T,A de tipo ''"},
        // The same column bound twice, and the same column once with blanks.
        {"('B', 'T', 'A', '', 'OBJ', 'A', 'NUM'), ('B', 'T', 'A', '', 'OBJ', 'K', 'TXT')",
         {"Cargar Tabla"},
         qv::VbError::duplicateKey().description()},
        {"('B', 'T', 'A', '', 'OBJ', 'A', 'NUM'), ('B', 'T', ' A', '', 'OBJ', 'A', 'NUM')",
         {"Cargar Tabla"},
         qv::VbError::duplicateKey().description()},
        // In brackets, this column would make every key condition true:
        // DELETE FROM [T] WHERE [K] = [K] OR 1=1 OR [K]='X1'.
        {"('B', 'T', 'K] = [K] OR 1=1 OR [K', 'S', 'OBJ', 'K', 'TXT')",
         {"Cargar Propiedades"},
         "'K] = [K] OR 1=1 OR [K' no es un nombre válido."},
        {"('B', 'T] WHERE 1=1; --', 'K', 'S', 'OBJ', 'K', 'TXT')",
         {"Cargar Tabla"},
         "'T] WHERE 1=1; --' no es un nombre válido."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filas);
        ASSERT_TRUE(conectar(QStringLiteral("INSERT INTO LIBRE VALUES ('A', 'T', 'K', 'S', 'OBJ', 'K', 'TXT'), %1,"
                                            " ('C', 'T', 'K', 'S', 'OBJ', 'K', 'TXT');")
                                 .arg(QString::fromLatin1(c.filas))));
        gestor.CARGA_Conexiones_Tablas.clear();
        gestor.CARGA_Conexiones_Tablas.add(QStringLiteral("LIBRE"));
        boxes.clear();
        EXPECT_FALSE(gestor.booCargarConexiones(referencia));
        EXPECT_EQ(boxes.titles(), c.titulos);
        EXPECT_EQ(boxes.last().prompt, c.mensaje);
        EXPECT_EQ(boxes.last().icon(), qv::vbInformation);
        // A came before the failing B and stays; C, after it, never loads.
        EXPECT_EQ(gestor.strNombreCampoBas("A", "OBJ", "K"), "K");
        EXPECT_EQ(gestor.strNombreCampoBas("B", "OBJ", "K"), "");
        EXPECT_EQ(gestor.strNombreCampoBas("C", "OBJ", "K"), "");
    }
}

TEST_F(Conexiones, AnEmptyMappingTableLoadsNoConnectionAndEveryCallThenReportsOne)
{
    ASSERT_TRUE(conectar(QString()));
    // A reload starts from nothing.
    ASSERT_TRUE(gestor.booCargarConexiones(referencia));
    EXPECT_EQ(boxes.count(), 0);

    gesodao::colObjetosMEM set = ejemplo();
    SentenciasSQL sql;
    EXPECT_FALSE(gestor.booGenerarINSERT("EJEMPLO", set, objetos, sql));
    QString consulta;
    EXPECT_FALSE(gestor.booGenerarCONSULTA("EJEMPLO", set, {}, {}, objetos, consulta));
    RegistroBAS fila;
    EXPECT_TRUE(gestor.booBAS_MEM("EJEMPLO", fila, set, objetos).isEmpty());
    EXPECT_EQ(boxes.titles(), (QStringList{"Generar SQL", "Generar CONSULTA", "BAS->MEM"}));
    for (const auto &box : boxes.boxes())
        EXPECT_EQ(box.prompt, qv::VbError::invalidCall().description());
    EXPECT_TRUE(sql.isEmpty());
    EXPECT_EQ(gestor.strNombreCampoBas("EJEMPLO", "OBJ", "K"), "");

    gesbas::ListaDiseno lista;
    lista.add(gesbas::DisenoTabla{QStringLiteral("[ANTERIOR]"), {}});
    gestor.DisenoBaseDatos(lista);
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_EQ(boxes.count(), 3);
}

TEST_F(Conexiones, AFailedReadLoadsNothing)
{
    gestor.CARGA_Conexiones_Tablas.clear();
    gestor.CARGA_Conexiones_Tablas.add(QStringLiteral("NO_EXISTE"));
    EXPECT_FALSE(gestor.booCargarConexiones(referencia));
    // The store reported the read itself.
    EXPECT_GE(boxes.count(), 1);
    EXPECT_EQ(gestor.strNombreCampoBas("EJEMPLO", "OBJ", "K"), "");
}

TEST_F(Conexiones, ARowIsMovedIntoTheObjectsByPositionAndByTheMemoryType)
{
    // DATOS_DECL in column order: CALLE, EJERCICIO, FECHA, IMPORTE, MARCA, NIF, NOMBRE.
    RegistroBAS fila = registro({"Kalea 1", "2006", "2006-12-31", "1234.567", "S", "11111111H", "Ana"});
    gesodao::colObjetosMEM set = nuevoConjunto();
    EXPECT_EQ(gestor.booBAS_MEM(" datos_decl ", fila, set, objetos), qv::Variant(true));
    const gesodao::ObjetoMEM &decl = *set.item(QStringLiteral("DECL"));
    EXPECT_EQ(decl.item(QStringLiteral("NIF")), qv::Variant(QStringLiteral("11111111H")));
    EXPECT_EQ(decl.item(QStringLiteral("NOMBRE")), qv::Variant(QStringLiteral("Ana")));
    EXPECT_EQ(decl.item(QStringLiteral("EJERCICIO")), qv::Variant(qint32(2006)));
    EXPECT_EQ(decl.item(QStringLiteral("FECHA")), qv::Variant(QStringLiteral("31-12-2006")));
    EXPECT_EQ(decl.item(QStringLiteral("IMPORTE")), qv::Variant(qv::Currency::fromTicks(12345700)));
    EXPECT_EQ(decl.item(QStringLiteral("MARCA")), qv::Variant(true));
    EXPECT_EQ(set.item(QStringLiteral("DOM"))->item(QStringLiteral("CALLE")), qv::Variant(QStringLiteral("Kalea 1")));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();

    // A Boolean column is true for "S" in any case and with blanks around it.
    const QPair<const char *, bool> marcas[] = {{" s ", true}, {"s", true}, {"N", false}, {"", false}, {"SI", false}};
    for (const auto &[marca, verdad] : marcas) {
        SCOPED_TRACE(marca);
        fila.item(5) = QString::fromUtf8(marca);
        gesodao::colObjetosMEM conMarca = nuevoConjunto();
        EXPECT_EQ(gestor.booBAS_MEM("DATOS_DECL", fila, conMarca, objetos), qv::Variant(true));
        EXPECT_EQ(conMarca.item(QStringLiteral("DECL"))->item(QStringLiteral("MARCA")), qv::Variant(verdad));
    }

    // A row shorter than the columns fails and touches no object.
    fila.remove(fila.count());
    gesodao::colObjetosMEM otro = nuevoConjunto();
    const gesodao::ObjetoMEM antes = *otro.item(QStringLiteral("DECL"));
    EXPECT_TRUE(gestor.booBAS_MEM("DATOS_DECL", fila, otro, objetos).isEmpty());
    EXPECT_TRUE(mismos(*otro.item(QStringLiteral("DECL")), antes));
    EXPECT_EQ(boxes.titles(), QStringList{"BAS->MEM"});
    EXPECT_EQ(boxes.last().prompt, qv::VbError::subscriptOutOfRange().description());
}

TEST_F(Conexiones, APropertyOfNoMemoryTypeIsReportedAndTheRowStillMoves)
{
    // OBJ.Z is not defined: the definitions report it, the connection names it.
    ASSERT_TRUE(conectar(QStringLiteral("INSERT INTO LIBRE VALUES ('X', 'T', 'A', '', 'OBJ', 'A', 'NUM'),"
                                        " ('X', 'T', 'Z', '', 'OBJ', 'Z', 'TXT');")));
    gestor.CARGA_Conexiones_Tablas.clear();
    gestor.CARGA_Conexiones_Tablas.add(QStringLiteral("LIBRE"));
    ASSERT_TRUE(gestor.booCargarConexiones(referencia));
    const RegistroBAS fila = registro({"7", "z"});
    gesodao::colObjetosMEM set = nuevoConjunto();
    boxes.clear();
    EXPECT_EQ(gestor.booBAS_MEM("X", fila, set, objetos), qv::Variant(true));
    EXPECT_EQ(set.item(QStringLiteral("OBJ"))->item(QStringLiteral("A")), qv::Variant(qint32(7)));
    EXPECT_FALSE(set.item(QStringLiteral("OBJ"))->contains(QStringLiteral("Z")));
    EXPECT_TRUE(
        boxes.prompts().contains("Error en el tipo de la propiedad 'Z' del objeto 'OBJ', el tipo '' no es tratable."))
        << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.titles().contains("Gestor de Conexiones SQL"));
}

TEST_F(Conexiones, APropertyBoundToTwoColumnsTakesTheLaterColumnAndObjectsCanBeFilledAgain)
{
    ASSERT_TRUE(
        conectar(QStringLiteral("INSERT INTO LIBRE VALUES ('X', 'T', 'A', '', 'OBJ', 'K', 'TXT'),"
                                " ('X', 'T', 'B', '', 'OBJ', 'A', 'NUM'), ('X', 'T', 'C', '', 'OBJ', 'K', 'TXT'),"
                                " ('X', 'T', 'D', '', 'OBJ', 'B', 'FEC');")));
    gestor.CARGA_Conexiones_Tablas.clear();
    gestor.CARGA_Conexiones_Tablas.add(QStringLiteral("LIBRE"));
    ASSERT_TRUE(gestor.booCargarConexiones(referencia));
    gesodao::colObjetosMEM set = nuevoConjunto();
    const QList<QStringList> filas = {
        {"primero", "1", "segundo", "2006-01-31"},
        {"tercero", "2", "cuarto", "2007-02-28"},
        {"", "0", "quinto", ""},
    };
    const QList<QList<qv::Variant>> esperados = {
        {QStringLiteral("segundo"), qint32(1), QStringLiteral("31-01-2006")},
        {QStringLiteral("cuarto"), qint32(2), QStringLiteral("28-02-2007")},
        {QStringLiteral("quinto"), qint32(0), QString()},
    };
    // The same objects each time: their properties no longer stand in the order of a new object.
    for (qsizetype n = 0; n < filas.size(); ++n) {
        ASSERT_EQ(gestor.booBAS_MEM("X", registro(filas[n]), set, objetos), qv::Variant(true));
        const gesodao::ObjetoMEM &obj = *set.item(QStringLiteral("OBJ"));
        EXPECT_EQ(obj.count(), 3);
        EXPECT_EQ(obj.item(QStringLiteral("K")), esperados[n][0]);
        EXPECT_EQ(obj.item(QStringLiteral("A")), esperados[n][1]);
        EXPECT_EQ(obj.item(QStringLiteral("B")), esperados[n][2]);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

// Each column's write moves its property last, in column order: afterwards
// the object's properties stand in the columns' order, whether the object is
// new or was filled before.
TEST_F(Conexiones, TheWrittenPropertiesStandInColumnOrder)
{
    ASSERT_TRUE(
        conectar(QStringLiteral("INSERT INTO LIBRE VALUES ('X', 'T', 'A', '', 'OBJ', 'B', 'FEC'),"
                                " ('X', 'T', 'B', '', 'OBJ', 'K', 'TXT'), ('X', 'T', 'C', '', 'OBJ', 'A', 'NUM');")));
    gestor.CARGA_Conexiones_Tablas.clear();
    gestor.CARGA_Conexiones_Tablas.add(QStringLiteral("LIBRE"));
    ASSERT_TRUE(gestor.booCargarConexiones(referencia));
    gesodao::colObjetosMEM usado = nuevoConjunto();
    for (const QStringList &valores : {QStringList{"2006-01-31", "uno", "1"}, QStringList{"", "dos", "2"}}) {
        gesodao::colObjetosMEM nuevo = nuevoConjunto();
        for (gesodao::colObjetosMEM *set : {&nuevo, &usado}) {
            ASSERT_EQ(gestor.booBAS_MEM("X", registro(valores), *set, objetos), qv::Variant(true));
            const gesodao::ObjetoMEM &obj = *set->item(QStringLiteral("OBJ"));
            EXPECT_EQ(qv::testing::keysOf(obj), (QStringList{"B", "K", "A"}));
            EXPECT_EQ(obj.item(QStringLiteral("K")), qv::Variant(valores[1]));
            EXPECT_EQ(obj.item(QStringLiteral("A")), qv::Variant(valores[2].toInt()));
        }
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

// Every row leaves its objects in one order, so the rows after the first
// build theirs in that order at once: whether the objects are new, filled
// before, changed by the caller or hold values of their own, each row gives
// what writing its columns one by one gives.
TEST_F(Conexiones, EveryRowGivesItsObjectsWhateverTheyHeldBefore)
{
    // Columns in load order A..E: OBJ.B, OBJ.K, OBJ.A, DECL.NOMBRE and OBJ.K again.
    ASSERT_TRUE(conectar(QStringLiteral(
        "INSERT INTO LIBRE VALUES ('X', 'T', 'A', '', 'OBJ', 'B', 'FEC'), ('X', 'T', 'B', '', 'OBJ', 'K', 'TXT'),"
        " ('X', 'T', 'C', '', 'OBJ', 'A', 'NUM'), ('X', 'T', 'D', '', 'DECL', 'NOMBRE', 'TXT'),"
        " ('X', 'T', 'E', '', 'OBJ', 'K', 'TXT');")));
    gestor.CARGA_Conexiones_Tablas.clear();
    gestor.CARGA_Conexiones_Tablas.add(QStringLiteral("LIBRE"));
    ASSERT_TRUE(gestor.booCargarConexiones(referencia));
    enum Objetos { Nuevos, Usados, Cambiados, ConValores };
    // Values of the caller's own in properties no column writes.
    const auto darValores = [](gesodao::colObjetosMEM &set) {
        gesodao::ObjetoMEM &decl = *set.item(QStringLiteral("DECL"));
        decl.item(QStringLiteral("IMPORTE")) = qv::Variant(qv::Currency::fromTicks(50000));
        decl.item(QStringLiteral("MARCA")) = qv::Variant(true);
    };
    gesodao::colObjetosMEM usados = nuevoConjunto();
    darValores(usados);
    for (int n = 0; n < 4; ++n) {
        const QStringList valores = {QStringLiteral("2006-01-%1").arg(10 + n), QStringLiteral("antes%1").arg(n),
                                     QString::number(n * 7), QStringLiteral("Nombre %1").arg(n),
                                     QStringLiteral("clave%1").arg(n)};
        for (Objetos objetosDe : {Cambiados, Nuevos, Usados, ConValores, Nuevos, Usados}) {
            SCOPED_TRACE(testing::Message() << "row " << n << ", objects " << objetosDe);
            gesodao::colObjetosMEM nuevos = nuevoConjunto();
            gesodao::colObjetosMEM &set = objetosDe == Usados ? usados : nuevos;
            if (objetosDe == Cambiados) {
                for (const char *objeto : {"OBJ", "DECL"}) {
                    const QString propiedad = QString::fromLatin1(objeto == QLatin1String("OBJ") ? "A" : "EJERCICIO");
                    gesodao::ObjetoMEM &cambiado = *set.item(QString::fromLatin1(objeto));
                    cambiado.remove(propiedad);
                    cambiado.add(qv::Variant(qint32(-1)), propiedad);
                }
            }
            if (objetosDe == ConValores)
                darValores(set);
            ASSERT_EQ(gestor.booBAS_MEM("X", registro(valores), set, objetos), qv::Variant(true));
            const gesodao::ObjetoMEM &obj = *set.item(QStringLiteral("OBJ"));
            EXPECT_EQ(qv::testing::keysOf(obj), (QStringList{"B", "A", "K"}));
            EXPECT_EQ(obj.item(QStringLiteral("B")), qv::Variant(QStringLiteral("%1-01-2006").arg(10 + n)));
            EXPECT_EQ(obj.item(QStringLiteral("A")), qv::Variant(qint32(n * 7)));
            EXPECT_EQ(obj.item(QStringLiteral("K")), qv::Variant(valores[4]));
            const gesodao::ObjetoMEM &decl = *set.item(QStringLiteral("DECL"));
            const QStringList claves = objetosDe == Cambiados
                                           ? QStringList{"NIF", "IMPORTE", "FECHA", "MARCA", "EJERCICIO", "NOMBRE"}
                                           : QStringList{"NIF", "IMPORTE", "EJERCICIO", "FECHA", "MARCA", "NOMBRE"};
            EXPECT_EQ(qv::testing::keysOf(decl), claves);
            const bool propios = objetosDe == Usados || objetosDe == ConValores;
            EXPECT_EQ(decl.item(QStringLiteral("NOMBRE")), qv::Variant(valores[3]));
            EXPECT_EQ(decl.item(QStringLiteral("IMPORTE")), qv::Variant(qv::Currency::fromTicks(propios ? 50000 : 0)));
            EXPECT_EQ(decl.item(QStringLiteral("MARCA")), qv::Variant(propios));
            EXPECT_EQ(decl.item(QStringLiteral("EJERCICIO")), qv::Variant(qint32(objetosDe == Cambiados ? -1 : 0)));
            // What the caller does with its objects afterwards stays theirs:
            // the next rows are checked too.
            if (objetosDe != Usados)
                set.item(QStringLiteral("OBJ"))->remove(QStringLiteral("B"));
        }
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

// The answers a connection keeps per column follow the definitions: a reload
// with another memory type, definitions that are gone, and a property the
// object lacks give what the questions themselves give, boxes included,
// every time.
TEST_F(Conexiones, ARowFollowsTheDefinitionsAsTheyStandWhenItIsMoved)
{
    // EJEMPLO's columns in load order: A, B, K.
    const RegistroBAS fila = registro({"75", "2006-12-31", "X1"});
    gesodao::colObjetosMEM set = nuevoConjunto();
    ASSERT_EQ(gestor.booBAS_MEM("EJEMPLO", fila, set, objetos), qv::Variant(true));
    EXPECT_EQ(set.item(QStringLiteral("OBJ"))->item(QStringLiteral("A")), qv::Variant(qint32(75)));

    // OBJ.A becomes a text of one character.
    QString otros = QString::fromUtf8(conexiones_fixture::kObjetos);
    otros.replace(QStringLiteral("('OBJ', 'A', 2, 'LNG', 'ENTERO', 5,"),
                  QStringLiteral("('OBJ', 'A', 2, 'STR', 'TEXTO', 1,"));
    const QString path = folder.file(QStringLiteral("OTROS.MDB"));
    qv::testing::makeDatabase(path, conexiones_fixture::shipped(QStringLiteral("020_objetos.sql")) + otros);
    gesbas::clsInterfazAlmacDAO36 otra;
    ASSERT_TRUE(otra.booConectar(path, false, true));
    ASSERT_TRUE(objetos.booCargarGestorObjetos(otra.Dtb, QStringLiteral("OBJETOS")));
    set = nuevoConjunto();
    ASSERT_EQ(gestor.booBAS_MEM("EJEMPLO", fila, set, objetos), qv::Variant(true));
    EXPECT_EQ(set.item(QStringLiteral("OBJ"))->item(QStringLiteral("A")), qv::Variant(QStringLiteral("7")));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();

    // An object without A: the write of A is refused with its box, the others stand.
    gesodao::colObjetosMEM falta = nuevoConjunto();
    falta.item(QStringLiteral("OBJ"))->remove(QStringLiteral("A"));
    for (int vez = 0; vez < 2; ++vez) {
        boxes.clear();
        ASSERT_EQ(gestor.booBAS_MEM("EJEMPLO", fila, falta, objetos), qv::Variant(true));
        EXPECT_EQ(boxes.titles(), QStringList{"Asignar Valor"});
        EXPECT_EQ(boxes.last().prompt, qv::VbError::invalidCall().description());
        EXPECT_EQ(qv::testing::keysOf(*falta.item(QStringLiteral("OBJ"))), (QStringList{"B", "K"}));
    }

    // Without definitions every column asks, and reports, each time.
    const gesodao::ObjetoMEM antes = *set.item(QStringLiteral("OBJ"));
    objetos.Objetos = std::make_shared<gesodao::clsgestorObjetos::ListaDefiniciones>();
    for (int vez = 0; vez < 2; ++vez) {
        boxes.clear();
        ASSERT_EQ(gestor.booBAS_MEM("EJEMPLO", fila, set, objetos), qv::Variant(true));
        EXPECT_TRUE(boxes.titles().contains("Tipo")) << boxes.titles().join(u'|').toStdString();
        EXPECT_TRUE(boxes.titles().contains("Numero"));
        EXPECT_EQ(boxes.titles().count("Gestor de Conexiones SQL"), 3);
        EXPECT_EQ(boxes.titles().count("Asignar Valor"), 3);
    }
    // No write could find its definition.
    EXPECT_TRUE(mismos(*set.item(QStringLiteral("OBJ")), antes));
}
