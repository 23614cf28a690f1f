// What the return entry window needs of the filing bridge to print a return
// or write its filing file: the selection check and the run, with no filing
// job of the caller's. The bridge's filing object provides it; until it is
// set the two commands fail with their box.
#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "data/gesodao/objetomem.h"
#include "main/globales.h"
#include "platform/core/keyedcollection.h"

namespace tolve {

class PresentacionVentana
{
public:
    virtual ~PresentacionVentana() = default;

    // The window's objects ("DEC847", "DECLARANTE", "OTROS"); each finding
    // is appended to p_colErrores as a message text.
    virtual bool booValidarSeleccion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo,
                                     qv::KeyedCollection<QString> &p_colErrores, bool p_booPantalla) = 0;
    virtual bool booRealizarPresentacion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo,
                                         bool &p_booRefresh) = 0;
    // The online tax office was offered after a filing run.
    virtual bool booVelmorBaiMostrado() const = 0;
};

// One filing object per command, in the window's language.
using FabricaPresentacion = std::function<std::unique_ptr<PresentacionVentana>(Globales &, const QString &)>;
void setFabricaPresentacion(FabricaPresentacion p_Fabrica);
std::unique_ptr<PresentacionVentana> crearPresentacion(Globales &p_Globales, const QString &p_strIdioma);

} // namespace tolve
