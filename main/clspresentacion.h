// The filing bridge's run: what the print module is handed for each return.
// Here, the data file of a return: its records "R01" to "R06", built from
// the file forms of its three objects, then one box record per amount,
// whole number or percentage of the return that has a box number. A block
// is written whole or not at all: a return whose records cannot all be
// built fails and leaves the file as it was, since the print module would
// give the box records of a return without its "R01" to the taxpayer
// before it.
#pragma once

#include <QString>

#include "data/gesodao/objetomem.h"
#include "main/globales.h"
#include "platform/core/export.h"

namespace tolve {

class QV_EXPORT ClsPresentacion
{
public:
    explicit ClsPresentacion(Globales &p_Globales) : g(p_Globales) {}

    QString strIdioma = QStringLiteral("C");
    bool booVelmorBaiMostrado = false;

    // The steps of the filing run that write a return's block.
    // Appends the block of one return ("DECLARANTE", "DEC847", "OTROS") to
    // the data file, which the run made; True when all of it was written.
    bool booCrearFicheroDatos(gesodao::colObjetosMEM &p_Datos, const QString &p_strFichero);
    // The taxpayer's bank entity is not empty.
    bool booHayDatosBancarios(gesodao::colObjetosMEM &p_Datos);
    // The file forms of the three objects by counter ("K_" and the counter),
    // every control character a blank, so a record stays one line.
    bool booCargarMAC(gesodao::colObjetosMEM &p_Datos, gesodao::MAC_FIC &p_MAC);
    // Appends the object's box records; a record that cannot be built fails.
    bool booRecuperarPartidas(const QString &p_strObjeto, gesodao::colObjetosMEM &p_Datos,
                              registrobas::ListaNombres &p_Registros);
    // Appends the records to the file, one line each with CR LF, emptying the
    // list; the file is never made here nor written through a link, and every
    // write and the close are checked.
    bool booGuardarRegistros(registrobas::ListaNombres &p_Registros, const QString &p_strFichero);

private:
    Globales &g;
};

} // namespace tolve
