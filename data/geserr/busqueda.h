// How the catalogue hands out a definition: the one under the key, or none
// after an information box, titled with the lookup, that says what is
// missing (the text is made only then).
#pragma once

#include <QString>

#include <type_traits>

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"

namespace geserr {

template <class Lista, class Aviso>
auto objBuscarOAvisar(const Lista &p_colLista, const QString &p_strClave, const QString &p_strTitulo, Aviso aviso)
    -> std::remove_cvref_t<decltype(*p_colLista.find(p_strClave))>
{
    std::remove_cvref_t<decltype(*p_colLista.find(p_strClave))> objResultado;
    qv::trap(p_strTitulo, [&] {
        if (const auto *objEncontrado = p_colLista.find(p_strClave))
            objResultado = *objEncontrado;
        else
            qv::MsgBox(aviso(), qv::vbInformation, p_strTitulo);
    });
    return objResultado;
}

} // namespace geserr
