// A round trip through a user data base made from SQL text: objects are
// inserted through a named connection, selected back, read into new objects
// and found equal; updates and deletes touch only their row; the design
// check of the mapped tables reports what the data base lacks.
#include "data/gessql/tests/conexionesfixture.h"

using conexiones_fixture::Conexiones;
using gessql::SentenciasSQL;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

namespace {

// One record as plain C strings and numbers, so that the table below can be constant data;
// conjunto() turns it into an object set, decoding the texts as UTF-8.
struct Declarante
{
    const char *nif, *nombre;
    // Passed to Currency::fromTicks unchanged: 12345000 is 1234.5 and -500 is -0.05.
    qint64 importe; // ten-thousandths
    qint32 ejercicio;
    const char *fecha;
    bool marca;
    const char *calle;
};

// Kept in ascending order of NIF, since filas() sorts by key and the tests pair its rows with
// these by position. The second has a leap day and a negative amount, the third empty texts and
// zeros, which are stored as NULL.
const Declarante kDeclarantes[] = {
    {"11111111H", "O'Brien, Ana", 12345000, 2006, "31-12-2006", true, "Kalea 1"},
    {"22222222J", "Iñaki Etxeberria", -500, 2005, "29-02-2004", false, ""},
    {"33333333P", "", 0, 0, "", false, "Plaza 'Mayor' 3"},
};

} // namespace

class IdaYVuelta : public Conexiones
{
protected:
    // Builds a new data base for each test, because GoogleTest makes a new fixture object per
    // test; rows inserted by one test are not seen by another. If the connection fails, the fatal
    // assertion keeps the test body from running.
    void SetUp() override
    {
        Conexiones::SetUp();
        usuarioPath =
            qv::testing::makeDatabase(folder.file("USUARIO.MDB"), QString::fromUtf8(conexiones_fixture::kUsuario));
        ASSERT_TRUE(usuario.booConectar(usuarioPath, false, false));
    }

    // Spreads the record over two objects, DECL and DOM, although both end in the one table
    // DECLARANTES. Used both to write a row and as the expected value when it is read back.
    gesodao::colObjetosMEM conjunto(const Declarante &d)
    {
        gesodao::colObjetosMEM set = nuevoConjunto();
        asignar(set, "DECL", "NIF", QString::fromUtf8(d.nif));
        asignar(set, "DECL", "NOMBRE", QString::fromUtf8(d.nombre));
        asignar(set, "DECL", "IMPORTE", qv::Currency::fromTicks(d.importe));
        asignar(set, "DECL", "EJERCICIO", d.ejercicio);
        asignar(set, "DECL", "FECHA", QString::fromUtf8(d.fecha));
        asignar(set, "DECL", "MARCA", d.marca);
        asignar(set, "DOM", "CALLE", QString::fromUtf8(d.calle));
        return set;
    }

    // Every statement of the list run in order, as callers run them.
    bool ejecutar(const SentenciasSQL &sql)
    {
        // Stops at the first statement that fails; those before it have already run and are not
        // undone here.
        for (const QString &s : sql)
            if (!usuario.booEjecutarSQL(s, true, false))
                return false;
        return true;
    }

    // The table's rows ordered by key, each as its texts joined by "|".
    QStringList filas(const QString &tabla)
    {
        ListaRegistros datos;
        // ORDER BY 1 sorts by the first column of the table, which is NIF in DECLARANTES. A NULL
        // shows as an empty text between two bars.
        EXPECT_TRUE(usuario.booRecuperarDatosSQL("SELECT * FROM [" + tabla + "] ORDER BY 1", datos));
        QStringList r;
        for (const RegistroBAS &fila : datos)
            r << textos(fila).join(u'|');
        return r;
    }

    // The object set read back by its key through the connection.
    gesodao::colObjetosMEM leer(const QString &nif)
    {
        // Just the key is filled in: the SELECT takes its condition from NIF and needs no other
        // value of the set.
        gesodao::colObjetosMEM claves = nuevoConjunto();
        asignar(claves, "DECL", "NIF", nif);
        SentenciasSQL select;
        EXPECT_TRUE(gestor.booGenerarSELECT("DATOS_DECL", claves, objetos, select));
        ListaRegistros datos;
        // Lists count from 1, and this connection maps a single table, so item 1 is the whole
        // query.
        EXPECT_TRUE(usuario.booRecuperarDatosSQL(select.item(1), datos, false));
        gesodao::colObjetosMEM leido = nuevoConjunto();
        if (datos.count() != 1) {
            // An ASSERT macro cannot be used in a function that returns a value, so the failure is
            // recorded by hand and the blank set goes back to the caller.
            ADD_FAILURE() << "rows: " << datos.count();
            return leido;
        }
        // Success is a Variant holding true; a refused transfer gives an empty Variant, so the
        // comparison is with the value and not with a plain bool.
        EXPECT_EQ(gestor.booBAS_MEM("DATOS_DECL", datos.item(1), leido, objetos), qv::Variant(true));
        return leido;
    }

    // Compares property by property, taking the position from one set and the key from the other,
    // so the order of the properties may differ. A fatal failure here leaves this helper but not
    // the calling test.
    static void esperarIguales(const gesodao::colObjetosMEM &a, const gesodao::colObjetosMEM &b)
    {
        for (const char *objeto : {"DECL", "DOM"}) {
            const gesodao::ObjetoMEM &x = *a.item(QString::fromLatin1(objeto));
            const gesodao::ObjetoMEM &y = *b.item(QString::fromLatin1(objeto));
            // Without equal counts, a property present in b alone would go unnoticed by the loop,
            // which walks the keys of a.
            ASSERT_EQ(x.count(), y.count());
            for (qsizetype i = 1; i <= x.count(); ++i)
                EXPECT_EQ(x.item(i), y.item(x.key(i))) << objeto << "." << x.key(i).toStdString();
        }
    }

    QString usuarioPath;
    gesbas::clsInterfazAlmacDAO36 usuario;
};

TEST_F(IdaYVuelta, ObjectsInsertedThroughAConnectionComeBackEqual)
{
    for (const Declarante &d : kDeclarantes) {
        SentenciasSQL insert;
        ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_DECL", conjunto(d), objetos, insert));
        ASSERT_EQ(insert.count(), 1);
        ASSERT_TRUE(ejecutar(insert)) << insert.item(1).toStdString();
    }
    // The stored form, before any reading back: 12345000 ticks are 1234.5, 31-12-2006 is turned to
    // year-month-day, and the mark is S or N. The zeros and empty texts of the third record leave
    // empty cells.
    EXPECT_EQ(filas("DECLARANTES"),
              (QStringList{"11111111H|O'Brien, Ana|1234.5|2006|2006-12-31|S|Kalea 1",
                           "22222222J|Iñaki Etxeberria|-0.05|2005|2004-02-29|N|", "33333333P|||||N|Plaza 'Mayor' 3"}));
    // Reading must undo that: a NULL comes back as the zero or empty text that conjunto() puts in,
    // or the sets would differ.
    for (const Declarante &d : kDeclarantes) {
        SCOPED_TRACE(d.nif);
        esperarIguales(leer(QString::fromUtf8(d.nif)), conjunto(d));
    }

    // Inserting an existing record again is told by the duplicate key.
    SentenciasSQL otra;
    ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_DECL", conjunto(kDeclarantes[0]), objetos, otra));
    // The failure must come back through the return value and booClaveDuplicada(), with no message
    // box, which the last check confirms.
    EXPECT_FALSE(usuario.booEjecutarSQL(otra.item(1), true, false));
    EXPECT_TRUE(usuario.booClaveDuplicada());
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(IdaYVuelta, UpdateAndDeleteTouchExactlyTheirRow)
{
    for (const Declarante &d : kDeclarantes) {
        SentenciasSQL insert;
        ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_DECL", conjunto(d), objetos, insert));
        ASSERT_TRUE(ejecutar(insert));
    }
    // Taken before any change, so that the neighbours antes[0] and antes[2] can be required
    // unchanged to the letter.
    const QStringList antes = filas("DECLARANTES");

    // Starts from the full second record because UPDATE writes each column outside the key from
    // the set; its NIF stays the same and picks the row.
    gesodao::colObjetosMEM cambiado = conjunto(kDeclarantes[1]);
    asignar(cambiado, "DECL", "NOMBRE", QStringLiteral("Iñaki 'Txiki'"));
    // Zero is written as NULL, hence the empty third cell in the row expected below.
    asignar(cambiado, "DECL", "IMPORTE", qv::Currency::fromTicks(0));
    SentenciasSQL update;
    ASSERT_TRUE(gestor.booGenerarUPDATE("DATOS_DECL", cambiado, objetos, update));
    ASSERT_TRUE(ejecutar(update));
    EXPECT_EQ(filas("DECLARANTES"), (QStringList{antes[0], "22222222J|Iñaki 'Txiki'||2005|2004-02-29|N|", antes[2]}));
    esperarIguales(leer("22222222J"), cambiado);

    SentenciasSQL del;
    // DELETE looks at the key alone, so the changed name and amount in the set have no effect on
    // which row goes.
    ASSERT_TRUE(gestor.booGenerarDELETE("DATOS_DECL", cambiado, objetos, del));
    ASSERT_TRUE(ejecutar(del));
    EXPECT_EQ(filas("DECLARANTES"), (QStringList{antes[0], antes[2]}));

    // An empty key is NULL, which matches no row.
    SentenciasSQL ninguno;
    ASSERT_TRUE(gestor.booGenerarDELETE("DATOS_DECL", nuevoConjunto(), objetos, ninguno));
    // Deleting no rows still counts as success; the unchanged rows below are what shows that
    // nothing matched.
    ASSERT_TRUE(ejecutar(ninguno));
    EXPECT_EQ(filas("DECLARANTES"), (QStringList{antes[0], antes[2]}));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(IdaYVuelta, AListQueryReadsTheMatchingRowsInOrder)
{
    for (const Declarante &d : kDeclarantes) {
        SentenciasSQL insert;
        ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_DECL", conjunto(d), objetos, insert));
        ASSERT_TRUE(ejecutar(insert));
    }
    gesodao::colObjetosMEM valores = nuevoConjunto();
    // The value of the condition lives in the object set; false becomes 'N', which the second and
    // third records hold.
    asignar(valores, "DECL", "MARCA", false);
    gessql::ListaCondiciones where;
    gessql::ItemCondicion condicion;
    // The column is found in any letter case, here in lower case for MARCA.
    condicion.add(QStringLiteral("marca"), QStringLiteral("CAMPO"));
    condicion.add(QStringLiteral("="), QStringLiteral("OPERADOR"));
    where.add(condicion);
    gessql::ListaOrden orden;
    orden.add(QStringLiteral("NIF"));
    QString consulta;
    ASSERT_TRUE(gestor.booGenerarCONSULTA("DATOS_DECL", valores, orden, where, objetos, consulta));
    ListaRegistros datos;
    ASSERT_TRUE(usuario.booRecuperarDatosSQL(consulta, datos, true));
    ASSERT_EQ(datos.count(), 2);
    EXPECT_EQ(datos.item(1).item(QStringLiteral("NIF")), "22222222J");
    EXPECT_EQ(datos.item(2).item(QStringLiteral("NIF")), "33333333P");
}

TEST_F(IdaYVuelta, TheDesignCheckReportsAMissingTableAndAMissingColumn)
{
    gesbas::ListaDiseno diseno;
    gestor.DisenoBaseDatos(diseno);
    EXPECT_TRUE(usuario.booValidarDisenoBaseDatos(diseno));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();

    struct Case
    {
        // SQL appended to the script of the complete data base, so each case differs from the
        // accepted one by this single change.
        const char *cambio;
        const char *mensaje;
    };
    const Case cases[] = {
        {"DROP TABLE PERSONAS;", "No existe la tabla ni la consulta '[PERSONAS]' en la base de datos."},
        {"ALTER TABLE DECLARANTES DROP COLUMN CALLE;",
         "No existe el campo '[CALLE]' en la Tabla '[DECLARANTES]' de la base de datos."},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cambio);
        const QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("U%1.MDB").arg(++n)),
                                                       QString::fromUtf8(conexiones_fixture::kUsuario) + c.cambio);
        gesbas::clsInterfazAlmacDAO36 otro;
        ASSERT_TRUE(otro.booConectar(path, false, true));
        // Boxes add up over the cases, and the count of exactly one below needs a fresh start.
        boxes.clear();
        gestor.DisenoBaseDatos(diseno);
        EXPECT_FALSE(otro.booValidarDisenoBaseDatos(diseno));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(boxes.last().title, "Comprobación del diseño de la Base de Datos");
        EXPECT_EQ(boxes.last().icon(), qv::vbInformation);
    }

    // A table left out as external is not checked.
    gestor.colTablasExternas.add(QStringLiteral("Personas"));
    const QString path =
        qv::testing::makeDatabase(folder.file(QStringLiteral("U9.MDB")),
                                  QString::fromUtf8(conexiones_fixture::kUsuario) + "DROP TABLE PERSONAS;");
    gesbas::clsInterfazAlmacDAO36 otro;
    ASSERT_TRUE(otro.booConectar(path, false, true));
    boxes.clear();
    gestor.DisenoBaseDatos(diseno);
    // The same data base without PERSONAS was refused in the first case above; here it passes
    // since the list no longer asks for that table.
    EXPECT_TRUE(otro.booValidarDisenoBaseDatos(diseno));
    EXPECT_EQ(boxes.count(), 0);
}
