// The countries' lengths, in one table looked up row by row in its order.
#include "validation/orvix40/clsvalnifintra.h"

#include <array>

#include "platform/core/digits.h"
#include "platform/core/vb.h"
#include "validation/orvix40/detalle.h"

namespace orvix40 {

namespace {

// Unused places of the codes are null, of the lengths 0.
struct Pais
{
    // Country codes that share the same rule.
    std::array<const char *, 6> codigos;
    // The accepted lengths are alternatives, not a range: LT takes 9 or 12, not 10.
    std::array<int, 3> longitudes;
    // When false, the characters are not examined and only the length counts.
    bool booSoloDigitos;
};

// A code stands in one row only, so the order of the rows does not change the result.
const std::array<Pais, 13> kPaises = {{
    {{"DK", "FI", "LU", "SI", "HU", "MT"}, {8}, true},
    {{"CZ"}, {8, 9, 10}, true},
    {{"IE"}, {8}, false},
    {{"AT", "CY"}, {9}, false},
    {{"DE", "EL", "PT", "EE"}, {9}, true},
    {{"SK", "BE", "BG"}, {9, 10}, true},
    {{"LT"}, {9, 12}, true},
    {{"PL", "RO"}, {10}, true},
    {{"FR"}, {11}, false},
    {{"IT", "LV"}, {11}, true},
    {{"NL"}, {12}, false},
    {{"SE"}, {12}, true},
    {{"GB"}, {5, 9, 12}, false},
}};

// Points into the constant table, so the caller does not own it; null for a code that is not
// listed, such as ES.
const Pais *paisDe(const QString &p_strCodigo)
{
    // The null test must come before the comparison, because rows with fewer than six codes end in
    // null places.
    for (const Pais &pais : kPaises)
        for (const char *codigo : pais.codigos)
            if (codigo && p_strCodigo == QLatin1String(codigo))
                return &pais;
    return nullptr;
}

bool ComprobarNumeroNif(const QString &p_strNif)
{
    return qv::allAsciiDigits(p_strNif);
}

bool ComprobarLongitudNif(const QString &p_strNif, const Pais &p_Pais)
{
    if (p_Pais.booSoloDigitos && !ComprobarNumeroNif(p_strNif))
        return false;
    // Unused lengths are skipped; otherwise an empty number would match their 0.
    for (int lngLongitud : p_Pais.longitudes)
        if (lngLongitud > 0 && p_strNif.size() == lngLongitud)
            return true;
    return false;
}

} // namespace

// Until a number is set the check gives false, as no country accepts length 0.
ClsValNifIntra::ClsValNifIntra() : m_strCodPais(QStringLiteral("DK")) {}

bool ClsValNifIntra::booValidarNifIntracomunitario() const
{
    // An unlisted country is refused before its number is looked at.
    const Pais *pais = paisDe(qv::vb::Trim(m_strCodPais));
    return pais && ComprobarLongitudNif(qv::vb::Trim(m_strNifIntraComunitario), *pais);
}

} // namespace orvix40
