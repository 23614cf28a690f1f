// The library's small containers and the observer declarations.
#include <gtest/gtest.h>

#include "platform/testing/failures.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/clscoleccion.h"
#include "validation/orvix40/clscolpropiedades.h"
#include "validation/orvix40/clstextoidioma.h"
#include "validation/orvix40/iobservable.h"

using namespace orvix40;
using qv::testing::failureNumber;

// Exercises three small containers and the observer pair, each on its own. clsColeccion holds
// values by position and optional key, clsTextoIdioma one text per language, and clsColPropiedades
// reads with a type from a collection that the caller goes on owning and changing. Keys are found
// whatever their letter case. The containers differ in how they answer a miss, with an empty
// result or with a numbered failure, and the tests fix which is which.
TEST(Coleccion, PositionsAndKeysFollowEveryRemoval)
{
    clsColeccion col;
    EXPECT_EQ(col.lngCount(), 0);
    col.Add(qv::Variant("a"), "A");
    col.Add(qv::Variant("b"), "B");
    col.Add(qv::Variant("c"), "C");
    // Positions close up after a removal: "c" moves from 3 to 2, and its key must move with it.
    col.Remove(qv::Variant("B"));
    EXPECT_EQ(col.lngIndice("C"), 2);
    EXPECT_EQ(col.strClave(2), "C");
    EXPECT_EQ(col.lngCount(), 2);
    col.Remove(qv::Variant("c"));
    EXPECT_EQ(col.lngIndice("A"), 1);
    EXPECT_EQ(col.lngCount(), 1);

    // The key is already there in another case, so this call changes nothing and the first value
    // stays.
    col.Add(qv::Variant("otro"), "a");
    EXPECT_EQ(col.lngCount(), 1);
    EXPECT_EQ(col.Item(qv::Variant("A")), qv::Variant("a"));

    // A key of blanks is stored as no key, so this value is reached by its position.
    col.Add(qv::Variant("sin clave"), "  ");
    EXPECT_EQ(col.strClave(2), "");
    EXPECT_EQ(col.Item(qv::Variant(qint32(2))), qv::Variant("sin clave"));
    EXPECT_TRUE(col.Item(qv::Variant("nada")).isEmpty());
    EXPECT_TRUE(col.Item(qv::Variant(qint32(9))).isEmpty());
    EXPECT_EQ(col.strClave(9), "");
    EXPECT_EQ(col.lngIndice("nada"), 0);
    // A position past the end is ignored. The 2.0 on the next line is taken as position 2, so the
    // count falls from 2 to 1.
    col.Remove(qv::Variant(qint32(9)));
    col.Remove(qv::Variant(2.0));
    EXPECT_EQ(col.lngCount(), 1);

    QStringList items;
    for (const qv::Variant &v : col)
        items << v.toString();
    EXPECT_EQ(items, QStringList({"a"}));
    col.Clear();
    EXPECT_EQ(col.lngCount(), 0);
}

TEST(TextoIdioma, OneTrimmedTextPerLanguageTheFirstKept)
{
    clsTextoIdioma t;
    EXPECT_EQ(t.intCount(), 0);
    t.Add("C", "  Hola ");
    // The second text for a language is dropped; it does not replace the first.
    t.Add("C", "Otro");
    t.Add("E", "Kaixo");
    EXPECT_EQ(t.intCount(), 2);
    EXPECT_EQ(t.strTexto("C"), "Hola");
    EXPECT_EQ(t.strTexto("e"), "Kaixo");
    EXPECT_EQ(t.strTexto("X"), "");
}

TEST(ColPropiedades, TypedReadsOfTheCallersLiveCollection)
{
    auto datos = std::make_shared<qv::Collection>();
    datos->add(qv::Variant("12"), "TEXTO");
    datos->add(qv::Variant::null(), "NULO");
    datos->add(qv::Variant(), "VACIO");
    datos->add(qv::Variant("letras"), "LETRAS");
    clsColPropiedades p;
    // Reading before a collection is set fails with 91, while booExiste just answers false.
    EXPECT_EQ(failureNumber([&] { p.Propiedad(qv::Variant("TEXTO")); }), 91);
    EXPECT_FALSE(p.booExiste(qv::Variant("TEXTO")));
    p.setColPropiedades(datos);

    EXPECT_EQ(p.lngPropiedad(qv::Variant("texto")), 12);
    // A number selects by position, counted from 1, so this reads the same "12" as the key does.
    EXPECT_EQ(p.intPropiedad(qv::Variant(qint32(1))), 12);
    EXPECT_EQ(p.curPropiedad(qv::Variant("TEXTO")), qv::Currency::fromUnits(12));
    EXPECT_EQ(p.dblPropiedad(qv::Variant("TEXTO")), 12.0);
    EXPECT_EQ(p.strPropiedad(qv::Variant("TEXTO")), "12");

    qv::Variant valor("sin tocar");
    // A null is an existing entry, and it is copied out. booTieneValor below says no to the same
    // entry and leaves the caller's variable as it was.
    EXPECT_TRUE(p.booExiste(qv::Variant("NULO"), &valor));
    EXPECT_TRUE(valor.isNull());
    valor = qv::Variant("sin tocar");
    EXPECT_FALSE(p.booTieneValor(qv::Variant("NULO"), &valor));
    EXPECT_EQ(valor, qv::Variant("sin tocar"));
    EXPECT_FALSE(p.booTieneValor(qv::Variant("VACIO")));
    EXPECT_EQ(p.strPropiedad(qv::Variant("NULO")), "");
    EXPECT_FALSE(p.booExiste(qv::Variant("FALTA"), &valor));
    EXPECT_EQ(valor, qv::Variant("sin tocar"));

    // The typed read turns a missing key into 0, so 0 does not prove that the key is there. The
    // untyped read fails with 5 for a key and with 9 for a position.
    EXPECT_EQ(p.lngPropiedad(qv::Variant("FALTA")), 0);
    EXPECT_EQ(failureNumber([&] { p.Propiedad(qv::Variant("FALTA")); }), 5);
    EXPECT_EQ(failureNumber([&] { p.Propiedad(qv::Variant(qint32(9))); }), 9);
    // A value that is present but is no number is not turned into 0: it fails with 13.
    EXPECT_EQ(failureNumber([&] { p.lngPropiedad(qv::Variant("LETRAS")); }), 13);

    // The caller's later changes show through.
    datos->add(qv::Variant(qint32(5)), "NUEVO");
    EXPECT_EQ(p.lngPropiedad(qv::Variant("NUEVO")), 5);
}

TEST(Observadores, TheDeclaredMembersDoNothing)
{
    iObservable observable;
    iObserver observador;
    observable.addObserver(&observador, "a");
    observable.setChanged();
    observable.notifyObservers(qv::Variant(1));
    observador.obsUpdate(qv::Variant(1));
    // Still 0 after addObserver, and hasChanged is still false after setChanged, so no caller can
    // rely on being notified.
    EXPECT_EQ(observable.countObserver(), 0);
    EXPECT_FALSE(observable.hasChanged());
    observable.deleteObserver(&observador, "a");
    observable.deleteObservers();
    observable.clearChanged();
}
