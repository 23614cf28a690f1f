// The error codes the rules of form 847 add: the one contract between the
// rules and the error catalogue, whose rows give each code its texts,
// gravity and order. Codes 10 to 12 are not used.
#pragma once

#include <QtGlobal>

#include <array>

namespace gesval::codigos {

enum : qint32 {
    kObligatorio = 1,
    kPorcentajeBajoMinimo = 2,
    kNombreIncompleto = 3,
    kPorcentajeSobre100 = 4,
    kDemoraSinDiferencia = 5,
    kRecargoSinDiferencia = 6,
    kNifIncorrecto = 7,
    kNifNoPersonaFisica = 8,
    kDigitosControlCuenta = 9,
    kProvinciaDesconocida = 13,
    kCodigoProvinciaDistinto = 14,
    kSiglasDesconocidas = 15,
    kImporteExcedeTamano = 16,
    kCodigoPostal = 17,
    kImportesCero = 18,
};

inline constexpr std::array<qint32, 15> kTodos = {
    kObligatorio,
    kPorcentajeBajoMinimo,
    kNombreIncompleto,
    kPorcentajeSobre100,
    kDemoraSinDiferencia,
    kRecargoSinDiferencia,
    kNifIncorrecto,
    kNifNoPersonaFisica,
    kDigitosControlCuenta,
    kProvinciaDesconocida,
    kCodigoProvinciaDistinto,
    kSiglasDesconocidas,
    kImporteExcedeTamano,
    kCodigoPostal,
    kImportesCero,
};

} // namespace gesval::codigos
