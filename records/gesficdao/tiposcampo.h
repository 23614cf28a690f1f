// The fourteen field type codes of the record layouts, each with its
// formatting kind and the marks it puts around the digits, and the nine
// kinds with what shapes their file form: one table each, the single source
// of truth of every field, checked at compile time.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <string_view>

namespace gesficdao {

enum class Formateo {
    Txt,        // "FTO_TXT"
    Num,        // "FTO_NUM"
    NumSigno,   // "FTO_NUM+-"
    Dec3,       // "FTO_DEC3": signed, with a point
    Dec3Mas,    // "FTO_DEC3+": unsigned, with a point
    Cent,       // "FTO_CENT"
    CentSigno,  // "FTO_CENT+-"
    Cent3,      // "FTO_CENT3"
    Cent3Signo, // "FTO_CENT3+-"
};

struct ClaseFormateo
{
    Formateo formateo;
    std::u16string_view nombre;
    bool conSigno;
    int decimales;              // 0 for the whole numbers and the text
    bool puntoExplicito;        // "." written in the file
    std::u16string_view neutro; // the default when the stored one is empty or "FILLER"
};

inline constexpr std::array<ClaseFormateo, 9> kClasesFormateo = {{
    {Formateo::Txt, u"FTO_TXT", false, 0, false, u""},
    {Formateo::Num, u"FTO_NUM", false, 0, false, u"0"},
    {Formateo::NumSigno, u"FTO_NUM+-", true, 0, false, u"+0"},
    {Formateo::Dec3, u"FTO_DEC3", true, 3, true, u"+0.000"},
    {Formateo::Dec3Mas, u"FTO_DEC3+", false, 3, true, u"0.000"},
    {Formateo::Cent, u"FTO_CENT", false, 2, false, u""},
    {Formateo::CentSigno, u"FTO_CENT+-", true, 2, false, u""},
    {Formateo::Cent3, u"FTO_CENT3", false, 3, false, u""},
    {Formateo::Cent3Signo, u"FTO_CENT3+-", true, 3, false, u""},
}};

constexpr const ClaseFormateo &claseFormateo(Formateo f)
{
    return kClasesFormateo[std::size_t(f)];
}

// The fewest characters a kind's file form takes (its sign, point and
// decimals around no digit of the whole part): a shorter declared length
// would give a file form longer than the field.
constexpr int longitudMinima(const ClaseFormateo &c)
{
    return c.decimales + (c.puntoExplicito ? 1 : 0) + (c.conSigno ? 1 : 0);
}

struct TipoCampo
{
    std::u16string_view codigo;
    Formateo formateo;
    std::u16string_view marcaAntes;
    std::u16string_view marcaDespues;
};

// In the order in which the field lists them.
inline constexpr std::array<TipoCampo, 14> kTiposCampo = {{
    {u"TXT", Formateo::Txt, u"", u""},
    {u"NUM", Formateo::Num, u"", u""},
    {u"NUM+-", Formateo::NumSigno, u"", u""},
    {u"DEC3+-", Formateo::Dec3, u"", u""},
    {u"DEC3", Formateo::Dec3Mas, u"", u""},
    {u"INE+", Formateo::Num, u"*\\+", u"#"},
    {u"NE+", Formateo::Num, u"*@+", u"#"},
    {u"NNE+", Formateo::Num, u"*&+", u"#"},
    {u"NE+-", Formateo::NumSigno, u"*@", u"#"},
    {u"NNE+-", Formateo::NumSigno, u"*&", u"#"},
    {u"CENT+-", Formateo::CentSigno, u"", u""},
    {u"CENT", Formateo::Cent, u"", u""},
    {u"CENT3+-", Formateo::Cent3Signo, u"", u""},
    {u"CENT3", Formateo::Cent3, u"", u""},
}};

namespace detail {

constexpr bool clasesEnOrden()
{
    for (std::size_t i = 0; i < kClasesFormateo.size(); ++i)
        if (std::size_t(kClasesFormateo[i].formateo) != i)
            return false;
    return true;
}

constexpr bool codigosUnicos()
{
    for (std::size_t i = 0; i < kTiposCampo.size(); ++i)
        for (std::size_t j = i + 1; j < kTiposCampo.size(); ++j)
            if (kTiposCampo[i].codigo == kTiposCampo[j].codigo)
                return false;
    return true;
}

// Marks only around whole numbers, whose digits they enclose; a decimal or
// an implied-decimal kind counts its sign and point in its own length.
constexpr bool marcasSoloEnEnteros()
{
    for (const TipoCampo &t : kTiposCampo)
        if ((!t.marcaAntes.empty() || !t.marcaDespues.empty()) && t.formateo != Formateo::Num &&
            t.formateo != Formateo::NumSigno)
            return false;
    return true;
}

// A neutral default of a kind with decimals and a point holds them.
constexpr bool neutrosConSuForma()
{
    for (const ClaseFormateo &c : kClasesFormateo) {
        if (c.puntoExplicito && c.neutro.size() != std::size_t(c.decimales + 2 + (c.conSigno ? 1 : 0)))
            return false;
        if (!c.puntoExplicito && c.decimales > 0 && !c.neutro.empty())
            return false;
    }
    return true;
}

} // namespace detail

static_assert(detail::clasesEnOrden(), "the kinds stand in the order of their enumeration");
static_assert(detail::codigosUnicos(), "each type code stands once");
static_assert(detail::marcasSoloEnEnteros(), "marks enclose whole numbers only");
static_assert(detail::neutrosConSuForma(), "a neutral default has its kind's form");
static_assert(longitudMinima(claseFormateo(Formateo::Dec3)) == 5 &&
                  longitudMinima(claseFormateo(Formateo::Dec3Mas)) == 4 &&
                  longitudMinima(claseFormateo(Formateo::CentSigno)) == 3 &&
                  longitudMinima(claseFormateo(Formateo::Cent)) == 2 &&
                  longitudMinima(claseFormateo(Formateo::Cent3)) == 3 &&
                  longitudMinima(claseFormateo(Formateo::Cent3Signo)) == 4 &&
                  longitudMinima(claseFormateo(Formateo::NumSigno)) == 1 &&
                  longitudMinima(claseFormateo(Formateo::Num)) == 0 &&
                  longitudMinima(claseFormateo(Formateo::Txt)) == 0,
              "a kind needs room for its sign, point and decimals");

// The entry of a code already trimmed and upper-cased; null for a code
// outside the table.
inline const TipoCampo *buscarTipoCampo(QStringView codigo)
{
    for (const TipoCampo &t : kTiposCampo)
        if (QStringView(t.codigo.data(), qsizetype(t.codigo.size())) == codigo)
            return &t;
    return nullptr;
}

inline QStringView vista(std::u16string_view s)
{
    return QStringView(s.data(), qsizetype(s.size()));
}

} // namespace gesficdao
