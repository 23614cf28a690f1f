// The print module's messages: by code, type and language, trimmed, the
// same code under several types, a missing one told once.
#include <gtest/gtest.h>

#include "services/gesmidao/clsgestormensajes.h"
#include "services/gesmidao/tests/serviciosfixture.h"

using gesmidao::clsGestorMensajes;
using namespace servicios_tests;

namespace {

// Code 099 stands under two types, one text is padded with blanks and one type is in lower case,
// so each rule of the lookup has a row to meet it.
const QString kTabla = QStringLiteral(
    "CREATE TABLE MI_MENSAJES (CODIGO TEXT COLLATE ICASE, TIPO TEXT COLLATE ICASE, DES_CAS TEXT, DES_EUS TEXT);\n"
    "INSERT INTO MI_MENSAJES VALUES ('099', 'MEN', 'No procesada', 'Ez da prozesatu');\n"
    "INSERT INTO MI_MENSAJES VALUES ('099', 'GRV', '  Con errores  ', ' Akatsekin ');\n"
    "INSERT INTO MI_MENSAJES VALUES ('164', 'grv', 'Casilla', 'Laukia');\n");

using Mensajes = qv::testing::DatabaseTest;

} // namespace

TEST_F(Mensajes, ByCodeTypeAndLanguageInAnyCaseTrimmed)
{
    clsGestorMensajes g;
    ASSERT_TRUE(g.booCargarMensajes(abrir(databaseFile("REF.MDB", kTabla)), "MI_MENSAJES"));
    struct Caso
    {
        const char *codigo, *tipo, *idioma, *texto;
    };
    // Language E picks DES_EUS; C, an empty language and the unknown X all give DES_CAS. Code,
    // type and language are compared without outer blanks, type and language in either case.
    for (const Caso &c : {Caso{"099", "MEN", "C", "No procesada"}, Caso{" 099 ", "men", "e", "Ez da prozesatu"},
                          Caso{"099", "GRV", "C", "Con errores"}, Caso{"099", "GRV", " E ", "Akatsekin"},
                          Caso{"164", "GRV", "", "Casilla"}, Caso{"164", "GRV", "X", "Casilla"}}) {
        EXPECT_EQ(g.strMensaje(c.codigo, c.tipo, c.idioma), c.texto) << c.codigo << c.tipo << c.idioma;
    }
    EXPECT_EQ(boxes.count(), 0);
    // A missing message gives an empty text and one box, whose prompt shows the type and code as
    // they were searched: "men " becomes 'MEN' and " 098" becomes '098'.
    EXPECT_EQ(g.strMensaje(" 098", "men ", "C"), "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "No se encuentra el mensaje Tipo: 'MEN', Código: '098'");
    EXPECT_EQ(boxes.last().title, "Mensaje");
    EXPECT_EQ(boxes.last().icon(), qv::vbExclamation);
}

TEST_F(Mensajes, ATypeAndCodeMetTwiceKeepTheFirstAndFailTheLoad)
{
    clsGestorMensajes g;
    // The added row differs from an earlier one just in the case of its type, which makes it the
    // same key.
    const QString db =
        databaseFile("REF.MDB", kTabla + "INSERT INTO MI_MENSAJES VALUES ('099', 'men', 'Otra', 'Beste');\n");
    EXPECT_FALSE(g.booCargarMensajes(abrir(db), "MI_MENSAJES"));
    EXPECT_EQ(boxes.titles(), QStringList{"Agregar Mensaje"});
    // The failed load does not empty the manager: the rows already taken stay usable, and the
    // first text wins over "Otra".
    EXPECT_EQ(g.strMensaje("099", "MEN", "C"), "No procesada");

    // An empty table loads; every request then finds nothing.
    boxes.clear();
    clsGestorMensajes vacio;
    ASSERT_TRUE(
        vacio.booCargarMensajes(abrir(databaseFile("VACIA.MDB", "CREATE TABLE MI_MENSAJES (CODIGO TEXT, TIPO TEXT, "
                                                                "DES_CAS TEXT, DES_EUS TEXT);")),
                                "MI_MENSAJES"));
    // Loading no rows is no error, so the box comes from the request and not from the load.
    EXPECT_EQ(vacio.strMensaje("099", "MEN", "C"), "");
    EXPECT_EQ(boxes.titles(), QStringList{"Mensaje"});
    // A table that is not there: the query's own box, and False.
    EXPECT_FALSE(vacio.booCargarMensajes(abrir(db), "NO_HAY"));
}

TEST_F(Mensajes, TheShippedTableHoldsTheRunsClosingMessages)
{
    clsGestorMensajes g;
    // Uses the shipped reference base, so a change to the wording of these rows there shows up
    // here.
    ASSERT_TRUE(g.booCargarMensajes(referenciaEnvio(), "MI_MENSAJES"));
    EXPECT_EQ(g.strMensaje("101", "MEN", "C"), "Proceso terminado correctamente.");
    EXPECT_EQ(g.strMensaje("102", "GRV", "E"), "Prozesua ez da behar bezala amaitu.");
    EXPECT_EQ(g.strMensaje("112", "MEN", "C"), "¿Está Vd. seguro que desea cancelar el proceso?");
    EXPECT_EQ(boxes.count(), 0);
}
