// The statements, list queries and design items that loaded connections
// write from an object set, and the failures that stop them.
#include "data/gessql/tests/conexionesfixture.h"

#include "platform/core/vberror.h"

using conexiones_fixture::Conexiones;
using gessql::SentenciasSQL;
using registrobas::RegistroBAS;

namespace {

// Builds an amount from whole units and ten-thousandths: importe(1234, 5000) is 12345000 ticks, or
// 1234.50. The two parts are simply added, so a negative amount with decimals needs both negative.
qv::Currency importe(qint64 unidades, qint64 diezmilesimas = 0)
{
    return qv::Currency::fromTicks(unidades * 10000 + diezmilesimas);
}

// A sort item that states its direction. The value comes first and its key second in add(); a
// plain column name in the list is the other accepted form and sorts ascending.
qv::CollectionRef itemOrden(const QString &campo, const QString &tipo)
{
    auto item = qv::newCollection();
    item->add(campo, QStringLiteral("CAMPO"));
    item->add(tipo, QStringLiteral("TIPO_ORDEN"));
    return item;
}

// A condition names a column and an operator but carries no value: the query takes that from the
// object set, through the property mapped to the column.
gessql::ItemCondicion condicion(const QString &campo, const QString &operador)
{
    gessql::ItemCondicion item;
    item.add(campo, QStringLiteral("CAMPO"));
    item.add(operador, QStringLiteral("OPERADOR"));
    // Keys of the caller's own play no part.
    item.add(QStringLiteral("ignorado"), QStringLiteral("VALOR"));
    return item;
}

} // namespace

TEST_F(Conexiones, TheWorkedExampleGivesItsFourStatementsAndItsListQueryExactly)
{
    // The set holds A=12, B as the last day of 2006 and K='X1'; K is the key, so UPDATE leaves it
    // out of SET and puts it in WHERE.
    const gesodao::colObjetosMEM set = ejemplo();
    SentenciasSQL insert, update, select, del;
    EXPECT_TRUE(gestor.booGenerarINSERT("EJEMPLO", set, objetos, insert));
    EXPECT_TRUE(gestor.booGenerarUPDATE("EJEMPLO", set, objetos, update));
    EXPECT_TRUE(gestor.booGenerarSELECT("EJEMPLO", set, objetos, select));
    EXPECT_TRUE(gestor.booGenerarDELETE("EJEMPLO", set, objetos, del));
    EXPECT_EQ(textos(insert), QStringList{"INSERT INTO [T] ([A], [B], [K]) VALUES (12, '2006-12-31', 'X1')"});
    EXPECT_EQ(textos(update), QStringList{"UPDATE [T] SET [A]=12, [B]='2006-12-31' WHERE [K]='X1'"});
    EXPECT_EQ(textos(select), QStringList{"SELECT [A], [B], [K] FROM [T] WHERE [K]='X1'"});
    EXPECT_EQ(textos(del), QStringList{"DELETE FROM [T] WHERE [K]='X1'"});

    gessql::ListaCondiciones where;
    where.add(condicion("K", "="));
    gessql::ListaOrden orden;
    orden.add(QStringLiteral("A"));
    QString consulta;
    EXPECT_TRUE(gestor.booGenerarCONSULTA("EJEMPLO", set, orden, where, objetos, consulta));
    // Conditions and order use the names as the caller gave them, without brackets, while the
    // column list is bracketed and sorted by name.
    EXPECT_EQ(consulta, "SELECT DISTINCT [A], [B], [K] FROM [T] WHERE K = 'X1' ORDER BY A ASC");
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(Conexiones, ValuesAreWrittenByTheColumnKindInValuesSetAndWhereAlike)
{
    struct Case
    {
        const char *objeto, *propiedad;
        qv::Variant valor;
        const char *literal;
    };
    // Texts are trimmed, cut to the property's length and have their quotes doubled; blank ones,
    // zeros and impossible dates such as 29-02-2006 become NULL. Amounts get two decimals with a
    // half rounded away from zero: -23450 ticks are -2.345 and give -2.35. A Boolean is never
    // NULL, as false is 'N'.
    const Case cases[] = {
        {"DECL", "NOMBRE", QString(), "NULL"},
        {"DECL", "NOMBRE", QStringLiteral("   "), "NULL"},
        {"DECL", "NOMBRE", QStringLiteral("  Ana  "), "'Ana'"},
        {"DECL", "NOMBRE", QStringLiteral("O'Brien 'x'"), "'O''Brien ''x'''"},
        {"DECL", "NOMBRE", QStringLiteral("'); DELETE FROM T; --"), "'''); DELETE FROM T; --'"},
        {"DECL", "NOMBRE", QString(45, u'x'), "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'"},
        {"DECL", "EJERCICIO", qint32(0), "NULL"},
        {"DECL", "EJERCICIO", qint32(2006), "2006"},
        {"DECL", "EJERCICIO", qint32(-5), "-5"},
        {"DECL", "IMPORTE", importe(0), "NULL"},
        {"DECL", "IMPORTE", importe(1234, 5000), "1234.50"},
        {"DECL", "IMPORTE", qv::Currency::fromTicks(-23450), "-2.35"},
        {"DECL", "FECHA", QStringLiteral("31-12-2006"), "'2006-12-31'"},
        {"DECL", "FECHA", QStringLiteral("31/12/2006"), "'2006-12-31'"},
        {"DECL", "FECHA", QStringLiteral("29-02-2006"), "NULL"},
        {"DECL", "FECHA", QStringLiteral("mañana"), "NULL"},
        {"DECL", "FECHA", QString(), "NULL"},
        {"DECL", "MARCA", true, "'S'"},
        {"DECL", "MARCA", false, "'N'"},
        {"DOM", "CALLE", QStringLiteral("Kalea 1"), "'Kalea 1'"},
    };
    // Columns in the order of their names: CALLE, EJERCICIO, FECHA, IMPORTE, MARCA, NIF, NOMBRE.
    const QStringList columnas = {"CALLE", "EJERCICIO", "FECHA", "IMPORTE", "MARCA", "NIF", "NOMBRE"};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.propiedad) + " " + c.literal);
        gesodao::colObjetosMEM set = nuevoConjunto();
        // The key goes in first and is the same in each case, so the WHERE of the UPDATE is
        // constant and just one other column varies.
        asignar(set, "DECL", "NIF", QStringLiteral("11111111H"));
        asignar(set, c.objeto, c.propiedad, c.valor);
        // What a set holding nothing but the key writes, in the order of columnas; the case then
        // replaces the one literal under test. MARCA is 'N' because an unset mark is false.
        QStringList valores = {"NULL", "NULL", "NULL", "NULL", "'N'", "'11111111H'", "NULL"};
        // Works because each property in the table has the same name as its column.
        const qsizetype i = columnas.indexOf(QString::fromLatin1(c.propiedad));
        valores[i] = QString::fromUtf8(c.literal);

        QStringList lineasSet, nombres;
        for (qsizetype n = 0; n < columnas.size(); ++n) {
            nombres << u'[' + columnas[n] + u']';
            // The key column appears in the INSERT lists but not in SET, so the UPDATE has six
            // assignments against seven inserted values.
            if (columnas[n] != u"NIF")
                lineasSet << u'[' + columnas[n] + QStringLiteral("]=") + valores[n];
        }
        SentenciasSQL sql;
        // Both calls append to the same list, which lets one comparison check the two statements
        // and their order.
        ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_DECL", set, objetos, sql));
        ASSERT_TRUE(gestor.booGenerarUPDATE("DATOS_DECL", set, objetos, sql));
        EXPECT_EQ(textos(sql),
                  (QStringList{
                      "INSERT INTO [DECLARANTES] (" + nombres.join(", ") + ") VALUES (" + valores.join(", ") + ")",
                      "UPDATE [DECLARANTES] SET " + lineasSet.join(", ") + " WHERE [NIF]='11111111H'",
                  }));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(Conexiones, AKeyIsRenderedAsAnyValueSoAnEmptyKeyIsNullAndMatchesNoRow)
{
    // For the last one, the first nine characters are 12345678 and one quote; doubling that quote
    // gives '12345678'''. Cutting after the doubling could split a pair and leave the literal
    // open.
    const QList<QPair<QString, QString>> cases = {
        {"", "NULL"},
        {"   ", "NULL"},
        {"1'2", "'1''2'"},
        // Cut to the property's nine characters before the quotes are doubled.
        {"12345678''Z", "'12345678'''"},
    };
    for (const auto &[nif, literal] : cases) {
        gesodao::colObjetosMEM set = nuevoConjunto();
        asignar(set, "DECL", "NIF", nif);
        SentenciasSQL sql;
        ASSERT_TRUE(gestor.booGenerarSELECT("DATOS_DECL", set, objetos, sql));
        ASSERT_TRUE(gestor.booGenerarDELETE("DATOS_DECL", set, objetos, sql));
        // The comparison [NIF]=NULL is not true for any row in SQL, so an empty key neither reads
        // nor deletes anything, even rows whose NIF is NULL.
        EXPECT_EQ(textos(sql), (QStringList{"SELECT [CALLE], [EJERCICIO], [FECHA], [IMPORTE], [MARCA], [NIF], [NOMBRE]"
                                            " FROM [DECLARANTES] WHERE [NIF]=" +
                                                literal,
                                            "DELETE FROM [DECLARANTES] WHERE [NIF]=" + literal}));
    }
}

TEST_F(Conexiones, ANumberColumnTakesOnlyAPlainNumberAndAnythingElseFailsTheStatement)
{
    // Pairs of a text and the literal expected for it; an empty literal means that the statement
    // must fail. An accepted number keeps its own spelling, so 007 stays 007. Outer blanks are
    // dropped, but a trailing line feed is refused, as are a decimal comma and digits outside
    // ASCII.
    const QList<QPair<QString, QString>> cases = {
        {"12", "12"},
        {" -3.5 ", "-3.5"},
        {"007", "007"},
        {"", "NULL"},
        // Any one SQL number, as the engine reads it.
        {"1e3", "1e3"},
        {".5", ".5"},
        {"5.", "5."},
        {"+5", "+5"},
        {"12a", ""},
        {"--5", ""},
        {"1e", ""},
        {"1,5", ""},
        {"0x10", ""},
        {"1; DELETE FROM T", ""},
        {"1 OR 1=1", ""},
        {"1\n", ""},
        {"١٢", ""},
    };
    for (const auto &[texto, literal] : cases) {
        SCOPED_TRACE(texto.toStdString());
        boxes.clear();
        gesodao::colObjetosMEM set = nuevoConjunto();
        asignar(set, "OBJ", "K", texto);
        SentenciasSQL sql;
        // An earlier entry in the list shows that a failing generator neither clears the list nor
        // adds part of a statement.
        sql.add(QStringLiteral("anterior"));
        // The results are stored apart instead of joined by &&, so that SELECT runs even when
        // INSERT has failed; the two boxes expected below depend on it.
        const bool insert = gestor.booGenerarINSERT("NUM_TEXTO", set, objetos, sql);
        const bool select = gestor.booGenerarSELECT("NUM_TEXTO", set, objetos, sql);
        if (literal.isEmpty()) {
            EXPECT_FALSE(insert);
            EXPECT_FALSE(select);
            EXPECT_EQ(textos(sql), QStringList{"anterior"});
            // Fatal, because the lines that follow use the last box.
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(boxes.titles(), (QStringList{"strValorBAS", "strValorBAS"}));
            EXPECT_EQ(boxes.last().icon(), qv::vbInformation);
            // The message names the column, which tells the user which value was refused.
            EXPECT_TRUE(boxes.last().prompt.contains("[A]")) << boxes.last().prompt.toStdString();
        } else {
            EXPECT_TRUE(insert && select);
            // The column is the key as well, so the same literal must turn up in the VALUES of one
            // statement and in the WHERE of the other.
            EXPECT_EQ(textos(sql), (QStringList{"anterior", "INSERT INTO [T] ([A]) VALUES (" + literal + ")",
                                                "SELECT [A] FROM [T] WHERE [A]=" + literal}));
            EXPECT_EQ(boxes.count(), 0);
        }
    }
    // A Boolean in a number column is no number either.
    boxes.clear();
    // The same property now holds a Boolean Variant instead of a text; it must not be turned into
    // 1, 0, 'S' or 'N' here.
    gesodao::colObjetosMEM set = nuevoConjunto();
    asignar(set, "OBJ", "K", true);
    SentenciasSQL sql;
    EXPECT_FALSE(gestor.booGenerarINSERT("NUM_TEXTO", set, objetos, sql));
    EXPECT_TRUE(sql.isEmpty());
    EXPECT_EQ(boxes.titles(), QStringList{"strValorBAS"});
}

// The engine would read the statement only up to the NUL.
TEST_F(Conexiones, ATextHoldingANulFailsTheStatement)
{
    gesodao::colObjetosMEM set = nuevoConjunto();
    asignar(set, "DECL", "NIF", QStringLiteral("11111111H"));
    // Joined from pieces so that the NUL is a real character inside the QString, with text after
    // it that must not be lost silently.
    asignar(set, "DECL", "NOMBRE", QStringLiteral("Ana") + QChar(0) + QStringLiteral("' OR 1=1"));
    SentenciasSQL sql;
    EXPECT_FALSE(gestor.booGenerarINSERT("DATOS_DECL", set, objetos, sql));
    // The key before it was valid, yet nothing of the statement is kept: one bad value discards
    // the whole of it.
    EXPECT_TRUE(sql.isEmpty());
    EXPECT_EQ(boxes.titles(), QStringList{"strValorBAS"});
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Una instrucción SQL no puede contener el carácter nulo."));
}

TEST_F(Conexiones, AnObjectOrPropertyMissingFromTheSetFailsThatTableAndAppendsNothingForIt)
{
    // Without the DOM object, and with DOM lacking CALLE.
    gesodao::colObjetosMEM sinObjeto = nuevoConjunto();
    // A missing entry is not the same as an empty one: an empty CALLE would be written as NULL,
    // while a missing object or property stops the statement.
    sinObjeto.remove(QStringLiteral("DOM"));
    gesodao::colObjetosMEM sinPropiedad = nuevoConjunto();
    sinPropiedad.item(QStringLiteral("DOM"))->remove(QStringLiteral("CALLE"));
    // Goes through pointers because the loop writes the NIF into the sets themselves.
    for (gesodao::colObjetosMEM *set : {&sinObjeto, &sinPropiedad}) {
        boxes.clear();
        asignar(*set, "DECL", "NIF", QStringLiteral("11111111H"));
        SentenciasSQL sql;
        EXPECT_FALSE(gestor.booGenerarINSERT("DATOS_DECL", *set, objetos, sql));
        EXPECT_FALSE(gestor.booGenerarUPDATE("DATOS_DECL", *set, objetos, sql));
        EXPECT_TRUE(sql.isEmpty()) << textos(sql).join(u'|').toStdString();
        // INSERT and UPDATE each show a box of their own, titled with the routine where the value
        // was looked up.
        EXPECT_EQ(boxes.titles(), (QStringList{"strValorBAS", "strValorBAS"}));
        EXPECT_EQ(boxes.last().prompt, qv::VbError::invalidCall().description());
        // SELECT and DELETE read the key alone.
        boxes.clear();
        // The same incomplete sets are good enough here, since neither statement takes a value
        // from DOM.
        EXPECT_TRUE(gestor.booGenerarSELECT("DATOS_DECL", *set, objetos, sql));
        EXPECT_TRUE(gestor.booGenerarDELETE("DATOS_DECL", *set, objetos, sql));
        EXPECT_EQ(sql.count(), 2);
        EXPECT_EQ(boxes.count(), 0);
    }

    // Of two tables, the first (DECLARANTES) is written and the second fails.
    boxes.clear();
    gesodao::colObjetosMEM set = nuevoConjunto();
    asignar(set, "DECL", "NIF", QStringLiteral("11111111H"));
    // In this connection NOMBRE is mapped in PERSONAS alone, so DECLARANTES can still be written
    // in full.
    set.item(QStringLiteral("DECL"))->remove(QStringLiteral("NOMBRE"));
    SentenciasSQL sql;
    // A false result may leave statements of the earlier tables in the list, so a caller has to
    // look at the result before running what is there.
    EXPECT_FALSE(gestor.booGenerarINSERT("DOS_TABLAS", set, objetos, sql));
    EXPECT_EQ(textos(sql), QStringList{"INSERT INTO [DECLARANTES] ([EJERCICIO], [NIF]) VALUES (NULL, '11111111H')"});
    EXPECT_EQ(boxes.titles(), QStringList{"strValorBAS"});
}

TEST_F(Conexiones, ATwoTableConnectionGivesTwoStatementsInTableOrderAndRefusesListQueryAndRowTransfer)
{
    gesodao::colObjetosMEM set = nuevoConjunto();
    asignar(set, "DECL", "NIF", QStringLiteral("11111111H"));
    asignar(set, "DECL", "NOMBRE", QStringLiteral("Ana"));
    asignar(set, "DECL", "EJERCICIO", qint32(2006));
    SentenciasSQL sql;
    EXPECT_TRUE(gestor.booGenerarINSERT("DOS_TABLAS", set, objetos, sql));
    // The name in lower case finds the same connection, and its statements go after those of the
    // INSERT.
    EXPECT_TRUE(gestor.booGenerarUPDATE("dos_tablas", set, objetos, sql));
    // Each table gets its own column list, and NIF serves as the key in both. The statements
    // follow the order of the tables, DECLARANTES before PERSONAS.
    EXPECT_EQ(textos(sql), (QStringList{
                               "INSERT INTO [DECLARANTES] ([EJERCICIO], [NIF]) VALUES (2006, '11111111H')",
                               "INSERT INTO [PERSONAS] ([NIF], [NOMBRE]) VALUES ('11111111H', 'Ana')",
                               "UPDATE [DECLARANTES] SET [EJERCICIO]=2006 WHERE [NIF]='11111111H'",
                               "UPDATE [PERSONAS] SET [NOMBRE]='Ana' WHERE [NIF]='11111111H'",
                           }));
    EXPECT_EQ(boxes.count(), 0);

    // Filled beforehand to show that a refused query empties the text, unlike the generators,
    // which leave earlier list entries alone.
    QString consulta = QStringLiteral("anterior");
    EXPECT_FALSE(gestor.booGenerarCONSULTA("DOS_TABLAS", set, {}, {}, objetos, consulta));
    EXPECT_TRUE(consulta.isEmpty());
    const RegistroBAS fila = registro({"1", "1", "1", "1"});
    // A copy of the object and not a reference; otherwise the check after the call would compare
    // the object with itself.
    const gesodao::ObjetoMEM declAntes = *set.item(QStringLiteral("DECL"));
    // Refusal is an empty Variant, not false, and the DECL object of the set must come out
    // untouched.
    EXPECT_TRUE(gestor.booBAS_MEM("DOS_TABLAS", fila, set, objetos).isEmpty());
    EXPECT_TRUE(mismos(*set.item(QStringLiteral("DECL")), declAntes));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].prompt, "Solo pueden efectuarse consultas sobre conexiones con una sola tabla.");
    EXPECT_EQ(boxes.boxes()[1].prompt, "Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.");
    EXPECT_EQ(boxes.titles(), (QStringList{"Desarrollo", "Desarrollo"}));
}

TEST_F(Conexiones, GeneratorsAppendToTheCallersListAndFindConnectionsInAnyCaseButNotWithBlanks)
{
    const gesodao::colObjetosMEM set = ejemplo();
    SentenciasSQL sql;
    EXPECT_TRUE(gestor.booGenerarDELETE("EJEMPLO", set, objetos, sql));
    // Repeating a call adds the statement again; equal entries are not merged.
    EXPECT_TRUE(gestor.booGenerarDELETE("ejemplo", set, objetos, sql));
    EXPECT_EQ(textos(sql), (QStringList{"DELETE FROM [T] WHERE [K]='X1'", "DELETE FROM [T] WHERE [K]='X1'"}));
    EXPECT_EQ(gestor.strNombreCampoBas("ejemplo", "OBJ", "K"), "K");
    EXPECT_EQ(boxes.count(), 0);

    // Surrounding blanks: not loaded, one box per call under the generators'
    // common title, nothing appended.
    using Generador = bool (gessql::clsGestorConexSQL::*)(const QString &, const gesodao::colObjetosMEM &,
                                                          gesodao::clsgestorObjetos &, SentenciasSQL &);
    // The four generators share one signature, so a pointer to member can run them all through the
    // same checks. The list query has different parameters and is tested on its own below.
    for (Generador g : {&gessql::clsGestorConexSQL::booGenerarINSERT, &gessql::clsGestorConexSQL::booGenerarUPDATE,
                        &gessql::clsGestorConexSQL::booGenerarSELECT, &gessql::clsGestorConexSQL::booGenerarDELETE}) {
        boxes.clear();
        // The parentheses around gestor.*g are required, as a call binds more tightly than the .*
        // operator.
        EXPECT_FALSE((gestor.*g)(" EJEMPLO ", set, objetos, sql));
        EXPECT_EQ(boxes.titles(), QStringList{"Generar SQL"});
        EXPECT_EQ(boxes.last().prompt, qv::VbError::invalidCall().description());
        EXPECT_EQ(boxes.last().icon(), qv::vbInformation);
    }
    // The two DELETE statements from the start of the test, with nothing added by the four failed
    // calls.
    EXPECT_EQ(sql.count(), 2);
    boxes.clear();
    QString consulta;
    EXPECT_FALSE(gestor.booGenerarCONSULTA(" EJEMPLO", set, {}, {}, objetos, consulta));
    EXPECT_EQ(boxes.titles(), QStringList{"Generar CONSULTA"});
    EXPECT_EQ(gestor.strNombreCampoBas(" EJEMPLO", "OBJ", "K"), "");
    // Still the box of the list query: looking up a column for an unknown connection gives an
    // empty text without a message.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(Conexiones, KeyConditionsAreJoinedByAnd)
{
    // Adds a connection with two key columns, marked 'S', and one ordinary column, B. The rows put
    // K before A on purpose: the statements are expected in order of column name, with A first.
    ASSERT_TRUE(cargarLibre(QStringLiteral("INSERT INTO LIBRE VALUES ('DOS_CLAVES', 'T2', 'K', 'S', 'OBJ', 'K', 'TXT'),"
                                           " ('DOS_CLAVES', 'T2', 'A', 'S', 'OBJ', 'A', 'NUM'),"
                                           " ('DOS_CLAVES', 'T2', 'B', '', 'OBJ', 'B', 'FEC');")));
    const gesodao::colObjetosMEM set = ejemplo();
    SentenciasSQL sql;
    EXPECT_TRUE(gestor.booGenerarUPDATE("DOS_CLAVES", set, objetos, sql));
    EXPECT_TRUE(gestor.booGenerarSELECT("DOS_CLAVES", set, objetos, sql));
    EXPECT_TRUE(gestor.booGenerarDELETE("DOS_CLAVES", set, objetos, sql));
    // Each key condition is written by its own column kind, 12 bare as a number and 'X1' quoted as
    // a text.
    EXPECT_EQ(textos(sql), (QStringList{"UPDATE [T2] SET [B]='2006-12-31' WHERE [A]=12 AND [K]='X1'",
                                        "SELECT [A], [B], [K] FROM [T2] WHERE [A]=12 AND [K]='X1'",
                                        "DELETE FROM [T2] WHERE [A]=12 AND [K]='X1'"}));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(Conexiones, ATableWithoutKeysGivesStatementsEndingInWhere)
{
    gesodao::colObjetosMEM set = ejemplo();
    SentenciasSQL sql;
    EXPECT_TRUE(gestor.booGenerarUPDATE("SIN_CLAVE", set, objetos, sql));
    EXPECT_TRUE(gestor.booGenerarSELECT("SIN_CLAVE", set, objetos, sql));
    EXPECT_TRUE(gestor.booGenerarDELETE("SIN_CLAVE", set, objetos, sql));
    EXPECT_EQ(textos(sql),
              (QStringList{"UPDATE [TS] SET [A]=12 WHERE ", "SELECT [A] FROM [TS] WHERE ", "DELETE FROM [TS] WHERE "}));
}

TEST_F(Conexiones, ListQueriesDropNullConditionsAndSortPlainNamesAscending)
{
    gesodao::colObjetosMEM set = ejemplo();
    // With nothing assigned, K and B would both be NULL. Both conditions are then dropped and the
    // word WHERE with them, so the query returns all rows instead of none.
    gesodao::colObjetosMEM vacio = nuevoConjunto();
    const QString columnas = QStringLiteral("SELECT DISTINCT [A], [B], [K] FROM [T]");

    gessql::ListaCondiciones dos;
    dos.add(condicion("K", "LIKE"));
    // The lower case b finds column B and its date value, but the query shows the name as it was
    // given.
    dos.add(condicion("b", ">="));
    // The two forms of order side by side: plain names, which get ASC, and items with a direction
    // of their own.
    gessql::ListaOrden nombres;
    nombres.add(QStringLiteral("B"));
    nombres.add(QStringLiteral("K"));
    gessql::ListaOrden items;
    items.add(itemOrden("B", "DESC"));
    items.add(itemOrden("K", "ASC"));

    struct Case
    {
        // Points to one of the two sets above, which must outlive the table of cases.
        const gesodao::colObjetosMEM *set;
        gessql::ListaCondiciones where;
        gessql::ListaOrden orden;
        QString esperado;
    };
    const QList<Case> cases = {
        {&set, {}, {}, columnas},
        {&set, dos, {}, columnas + " WHERE K LIKE 'X1' AND b >= '2006-12-31'"},
        {&vacio, dos, {}, columnas},
        {&set, {}, nombres, columnas + " ORDER BY B ASC, K ASC"},
        {&set, dos, items, columnas + " WHERE K LIKE 'X1' AND b >= '2006-12-31' ORDER BY B DESC, K ASC"},
    };
    for (const Case &c : cases) {
        QString consulta;
        EXPECT_TRUE(gestor.booGenerarCONSULTA("ejemplo", *c.set, c.orden, c.where, objetos, consulta));
        EXPECT_EQ(consulta, c.esperado);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();

    // A condition on a column the table does not map fails; the out text stays empty.
    gessql::ListaCondiciones ajena = dos;
    ajena.add(condicion("NIF", "="));
    QString consulta = QStringLiteral("anterior");
    EXPECT_FALSE(gestor.booGenerarCONSULTA("EJEMPLO", set, items, ajena, objetos, consulta));
    EXPECT_TRUE(consulta.isEmpty());
    EXPECT_EQ(boxes.titles(), QStringList{"Generar CONSULTA"});
    EXPECT_EQ(boxes.last().prompt, qv::VbError::invalidCall().description());
}

TEST_F(Conexiones, ColumnOfAPropertyIsSearchedExactlyInTheFirstTableOnly)
{
    struct Case
    {
        // An empty campo stands for no match.
        const char *conexion, *objeto, *propiedad, *campo;
    };
    // The connection is found in any letter case, but object and property must match exactly: obj,
    // k and a trailing blank all give an empty text.
    const Case cases[] = {
        {"EJEMPLO", "OBJ", "B", "B"},
        {"ejemplo", "OBJ", "K", "K"},
        {"EJEMPLO", "obj", "K", ""},
        {"EJEMPLO", "OBJ", "k", ""},
        {"EJEMPLO", "OBJ ", "K", ""},
        {"DATOS_DECL", "DOM", "CALLE", "CALLE"},
        {"DOS_TABLAS", "DECL", "EJERCICIO", "EJERCICIO"},
        // Bound only in PERSONAS, the second table.
        {"DOS_TABLAS", "DECL", "NOMBRE", ""},
        {"NADA", "OBJ", "K", ""},
        {"", "OBJ", "K", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gestor.strNombreCampoBas(c.conexion, c.objeto, c.propiedad), c.campo)
            << c.conexion << " " << c.objeto << " " << c.propiedad;
    // A failed search is an ordinary answer here, even for an unknown connection, and shows no
    // box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Conexiones, TheDesignListHasEveryMappedTableInBracketsButTheExternalOnes)
{
    gesbas::ListaDiseno lista;
    // An entry from before, absent from the results below: the list is rebuilt on each call, not
    // extended as the statement lists are.
    lista.add(gesbas::DisenoTabla{QStringLiteral("[ANTERIOR]"), {}});
    // Captures the list by reference, so each call describes its state at that moment, one text
    // per table in the form table:column,column.
    auto resumen = [&] {
        QStringList r;
        for (const gesbas::DisenoTabla &d : lista) {
            QStringList campos;
            for (const QString &c : d.CAMPOS)
                campos << c;
            r << d.TABLA + u':' + campos.join(u',');
        }
        return r;
    };
    gestor.DisenoBaseDatos(lista);
    // One entry per table of each connection, with no merging: DECLARANTES appears once with the
    // seven columns of DATOS_DECL and again with the two of DOS_TABLAS, and T likewise for EJEMPLO
    // and NUM_TEXTO.
    EXPECT_EQ(resumen(), (QStringList{
                             "[DECLARANTES]:[CALLE],[EJERCICIO],[FECHA],[IMPORTE],[MARCA],[NIF],[NOMBRE]",
                             "[DECLARANTES]:[EJERCICIO],[NIF]",
                             "[PERSONAS]:[NIF],[NOMBRE]",
                             "[T]:[A],[B],[K]",
                             "[T]:[A]",
                             "[TS]:[A]",
                         }));

    // External names are compared without outer blanks and without regard to case, whereas blanks
    // in a connection name prevent a match.
    gestor.colTablasExternas.add(QStringLiteral(" declarantes "));
    gestor.colTablasExternas.add(QStringLiteral("ts"));
    gestor.DisenoBaseDatos(lista);
    // Of the six entries three remain: the exclusion goes by table, so both entries of DECLARANTES
    // disappear along with that of TS.
    EXPECT_EQ(resumen(), (QStringList{"[PERSONAS]:[NIF],[NOMBRE]", "[T]:[A],[B],[K]", "[T]:[A]"}));
    EXPECT_EQ(boxes.count(), 0);
}
