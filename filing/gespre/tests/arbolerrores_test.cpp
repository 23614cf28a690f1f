// The error tree's model: groups under upper-cased trimmed keys, linked to a
// parent that is there, the refusals (a key taken, no key, the group as its
// own parent), the cap on errors, the completion of short findings in the
// caller's collection, the count below a group and the removal of empty
// groups from the leaves up.
#include <QApplication>

#include <gtest/gtest.h>

#include "filing/gespre/clsarbolerrores.h"
#include "filing/gespre/tests/mensajes.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

namespace {

using namespace gespre;

colTernaError terna(std::initializer_list<const char *> p_Textos)
{
    colTernaError t;
    for (const char *s : p_Textos)
        t.add(QString::fromUtf8(s));
    return t;
}

QStringList claves(const clsArbolErrores &p_Arbol)
{
    QStringList out;
    for (const GrupoErroresRef &g : *p_Arbol.colErrores)
        out << g->strClave;
    return out;
}

TEST(ArbolErroresGrupos, AreKeyedUpperCasedAndLinkedToAParentThatIsThere)
{
    qv::testing::MessageBoxRecorder cajas;
    clsArbolErrores arbol;
    arbol.AgregarGrupo("12345678Z Pérez", " k_1 ", "", true, "INFORMATIVO");
    arbol.AgregarGrupo("Hijo", "k_1_a", " k_1", false, "GRUPO");
    ASSERT_EQ(claves(arbol), QStringList({"K_1", "K_1_A"}));
    const clsGrupoErrores &padre = *arbol.colErrores->item("K_1");
    EXPECT_EQ(padre.colHijos.count(), 1);
    EXPECT_EQ(padre.colHijos.item("k_1_A"), "K_1_A");
    EXPECT_EQ(arbol.colErrores->item(2)->strClavePadre, "K_1");
    EXPECT_EQ(padre.strDescripcion, "12345678Z Pérez");
    EXPECT_EQ(cajas.count(), 0);

    struct Caso
    {
        const char *clave;
        const char *padre;
        const char *caja;
        int estilo;
        bool queda;
    };
    const Caso casos[] = {
        {"K_1 ", "", "Ya existe un grupo de errores con la clave 'K_1'", qv::vbOKOnly, false},
        {"K_2", "K_9", "No se encuentra el grupo padre 'K_9'.", qv::vbInformation, true},
        // Refused, or the removal and the count would never end.
        {"  ", "", "Un grupo de errores necesita una clave: 'texto'", qv::vbOKOnly, false},
        {"K_3", " k_3", "El grupo de errores 'K_3' no puede ser su propio grupo padre", qv::vbOKOnly, false},
    };
    for (const Caso &c : casos) {
        cajas.clear();
        const qsizetype antes = arbol.colErrores->count();
        arbol.AgregarGrupo("texto", c.clave, c.padre, false, "GRUPO");
        ASSERT_EQ(cajas.count(), 1) << c.clave;
        EXPECT_EQ(cajas.last().prompt, c.caja);
        EXPECT_EQ(cajas.last().style, c.estilo);
        EXPECT_EQ(arbol.colErrores->count(), antes + (c.queda ? 1 : 0)) << c.clave;
    }
    // The unlinked group is nobody's child.
    EXPECT_EQ(arbol.colErrores->item("K_1")->colHijos.count(), 1);
}

TEST(ArbolErroresErrores, AreCappedCompletedInPlaceAndFoundByKeyAsPassed)
{
    qv::testing::MessageBoxRecorder cajas;
    clsArbolErrores arbol;
    arbol.lngNumeroMaximoErrores = 3;
    arbol.AgregarGrupo("g", "K_1", "", true, "INFORMATIVO");
    ListaTernasError errores;
    errores.add(terna({"  sólo mensaje  "}));
    errores.add(terna({"m2", "c2", "v2"}));
    errores.add(terna({"m3", "c3"}));
    errores.add(terna({"m4", "c4", "v4"}));
    errores.add(terna({"m5", "c5", "v5"}));
    arbol.AgregarColeccionErrores("k_1", errores);
    EXPECT_EQ(arbol.lngNumErrores, 3);
    EXPECT_TRUE(arbol.booDemasiadosErrores);
    EXPECT_EQ(cajas.count(), 0);
    // The caller's own items were completed.
    EXPECT_EQ(errores.item(1).count(), 3);
    EXPECT_EQ(errores.item(3).item(3), "");
    const clsGrupoErrores &g = *arbol.colErrores->item(1);
    ASSERT_EQ(g.colErrores.count(), 3);
    EXPECT_EQ(g.colErrores.item(1).item(1), "sólo mensaje");
    EXPECT_EQ(g.colErrores.item(1).item(2), "");

    arbol.Inicializar();
    EXPECT_EQ(arbol.lngNumErrores, 0);
    EXPECT_FALSE(arbol.booDemasiadosErrores);
    EXPECT_EQ(arbol.lngNumeroMaximoErrores, 3);
    EXPECT_TRUE(arbol.colErrores->isEmpty());

    arbol.AgregarGrupo("g", "K_1", "", true, "INFORMATIVO");
    EXPECT_FALSE(arbol.booAgregarError(" K_1", "m", "c", "v"));
    EXPECT_EQ(cajas.last().prompt, "No existe el grupo de errores ' K_1'");
    EXPECT_EQ(arbol.lngNumErrores, 0);
    // A key that names no group stops the collection after its one box.
    cajas.clear();
    ListaTernasError otros;
    otros.add(terna({"a"}));
    otros.add(terna({"b"}));
    arbol.AgregarColeccionErrores("K_9", otros);
    EXPECT_EQ(cajas.count(), 1);
    EXPECT_EQ(otros.item(2).count(), 1);
}

TEST(ArbolErroresGrupos, CountTheirErrorsBelowThemAndTellTheirPicture)
{
    clsArbolErrores arbol;
    arbol.AgregarGrupo("a", "A", "", true, "INFORMATIVO");
    arbol.AgregarGrupo("b", "B", "A", true, "GRUPO");
    arbol.AgregarGrupo("c", "C", "B", true, " error ");
    arbol.booAgregarError("A", "1", "", "");
    arbol.booAgregarError("C", "2", "", "");
    arbol.booAgregarError("C", "3", "", "");
    EXPECT_EQ(arbol.colErrores->item("A")->lngNumeroErrores(*arbol.colErrores), 3);
    EXPECT_EQ(arbol.colErrores->item("B")->lngNumeroErrores(*arbol.colErrores), 2);
    EXPECT_EQ(arbol.colErrores->item("A")->intImagen(), 3);
    EXPECT_EQ(arbol.colErrores->item("B")->intImagen(), 2);
    EXPECT_EQ(arbol.colErrores->item("C")->intImagen(), 1);
    clsGrupoErrores suelto;
    suelto.strTipoGrupo = "  informativo ";
    EXPECT_EQ(suelto.intImagen(), 3);
    suelto.strTipoGrupo = "OTRO";
    EXPECT_EQ(suelto.intImagen(), 0);
    // A deep chain is counted without a deep stack.
    clsArbolErrores cadena;
    cadena.AgregarGrupo("0", "G0", "", true, "GRUPO");
    for (int i = 1; i < 100000; ++i)
        cadena.AgregarGrupo("n", QStringLiteral("G%1").arg(i), QStringLiteral("G%1").arg(i - 1), true, "GRUPO");
    cadena.booAgregarError("G99999", "hondo", "", "");
    EXPECT_EQ(cadena.colErrores->item(1)->lngNumeroErrores(*cadena.colErrores), 1);
}

TEST(ArbolErroresEliminarNodosVacios, RemovesEmptyBranchesFromTheLeavesUpKeepingTheOrder)
{
    qv::testing::MessageBoxRecorder cajas;
    const auto mensajes = pruebas::gestorArbol();
    clsArbolErrores arbol;
    arbol.AgregarGrupo("vacío", "V", "", true, "INFORMATIVO");
    arbol.AgregarGrupo("v1", "V1", "V", true, "GRUPO");
    arbol.AgregarGrupo("v2", "V2", "V", true, "GRUPO");
    arbol.AgregarGrupo("con error", "E", "", true, "INFORMATIVO");
    arbol.AgregarGrupo("e1", "E1", "E", true, "GRUPO");
    arbol.AgregarGrupo("e2", "E2", "E", true, "GRUPO");
    arbol.AgregarGrupo("e21", "E21", "E2", true, "GRUPO");
    arbol.AgregarGrupo("otro", "O", "", true, "INFORMATIVO");
    arbol.booAgregarError("E", "propio", "", "");
    arbol.booAgregarError("E21", "abajo", "", "");
    const auto compartida = arbol.colErrores;
    arbol.EliminarNodosVacios(mensajes);
    EXPECT_EQ(claves(arbol), QStringList({"E", "E2", "E21"}));
    EXPECT_EQ(compartida, arbol.colErrores); // the same collection, which the window shares
    EXPECT_EQ(arbol.colErrores->item("E")->colHijos.count(), 1);
    EXPECT_EQ(cajas.count(), 0);

    // An empty unlinked group goes, with one box, and the removal ends after that pass.
    clsArbolErrores suelto;
    suelto.AgregarGrupo("padre", "P", "", true, "GRUPO");
    suelto.AgregarGrupo("hijo", "H", "P", true, "GRUPO");
    suelto.AgregarGrupo("suelto", "S", "NADIE", true, "GRUPO");
    cajas.clear();
    suelto.EliminarNodosVacios(mensajes);
    ASSERT_EQ(cajas.count(), 1);
    EXPECT_EQ(cajas.last().title, "Eliminar Nodos Vacios");
    EXPECT_EQ(claves(suelto), QStringList({"P"})); // emptied by the pass, left for the next

    // All empty: the tree ends empty.
    clsArbolErrores vacio;
    vacio.AgregarGrupo("a", "A", "", true, "GRUPO");
    vacio.AgregarGrupo("b", "B", "A", true, "GRUPO");
    vacio.EliminarNodosVacios(mensajes);
    EXPECT_TRUE(vacio.colErrores->isEmpty());
}

} // namespace
