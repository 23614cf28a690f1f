// The common record form lives in a namespace of its own: a caller may have
// names of its own in the global namespace that the form's names would take,
// and the libraries that use the form still name it as before.
#include <gtest/gtest.h>

#include <type_traits>

#include "common/qlm_bas.h"
#include "common/registrobas.h"

// A caller's own types under the form's names, which the form would collide
// with were it in the global namespace.
struct RegistroBAS
{
    int numero = 1;
};
struct ListaRegistros
{
    int numero = 2;
};
struct ListaNombres
{
    int numero = 3;
};

namespace {

TEST(RegistroBAS, TheFormsNamesLeaveTheGlobalNamespaceToTheCaller)
{
    EXPECT_EQ(RegistroBAS().numero + ListaRegistros().numero + ListaNombres().numero, 6);
    static_assert(std::is_same_v<registrobas::RegistroBAS, qv::KeyedCollection<QString>>);
    static_assert(std::is_same_v<registrobas::ListaRegistros, qv::KeyedCollection<registrobas::RegistroBAS>>);
    static_assert(std::is_same_v<registrobas::ListaNombres, qv::KeyedCollection<QString>>);
    // A library that uses the form names it in its own namespace.
    static_assert(std::is_same_v<QLM_BAS::ListaRegistros, registrobas::ListaRegistros>);
}

} // namespace
