/*
 * Checks, from a table of cases, the letter strMarcaEstadistica returns for a flag, an origin and
 * an import.
 */
#include <gtest/gtest.h>

#include "services/gesmidao/clsmarcasestadisticas.h"

TEST(MarcasEspeciales, OneLetterFromTheFlagTheOriginAndTheImport)
{
    struct Caso
    {
        bool kwe;
        const char *origen;
        bool importado;
        const char *marca;
    };
    const gesmidao::clsMarcasEspeciales m;
    // With the flag off, both cases give M. With it on, origin C gives U or V by import, even
    // written " c ".
    for (const Caso &c : {Caso{false, "C", true, "M"}, Caso{false, "", false, "M"}, Caso{true, "C", true, "U"},
                          Caso{true, " c ", false, "V"}, Caso{true, "A", true, "W"}, Caso{true, "", false, "X"}}) {
        EXPECT_EQ(m.strMarcaEstadistica(c.kwe, c.origen, c.importado), c.marca) << c.origen;
    }
}
