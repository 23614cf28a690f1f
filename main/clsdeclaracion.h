// The business class of one installment return of form 847, the object
// "DEC847": a new return with its defaults, a stored one loaded by its key,
// a return stored (a new one with the next free counter) or deleted, its
// amounts calculated and the return checked against the rules of the form.
// The class keeps no state; every member works on the objects it is given
// and on the shell's managers, and traps its own failures.
#pragma once

#include <QString>

#include <span>

#include "data/gesodao/objetomem.h"
#include "main/globales.h"
#include "platform/core/currency.h"
#include "platform/core/export.h"

namespace tolve {

// One return of a load of many (clsDeclaracion::CargarVarias): its key as a
// list gives it and, once loaded, the taxpayer and the return as
// clsDeclarante::booBAS_MEM and then booBAS_MEM would have made them, with
// their results.
struct DeclaracionCargada
{
    QString strNif;
    qint32 lngEjercicio = 0;
    QString strPeriodo;
    qint32 lngContador = 0;
    gesodao::ObjetoMEMRef declarante;
    gesodao::ObjetoMEMRef declaracion;
    bool booDeclarante = false;
    bool booDeclaracion = false;
};

class QV_EXPORT clsDeclaracion
{
public:
    explicit clsDeclaracion(Globales &p_Globales) : g(p_Globales) {}

    // Empties the return object and fills it with the defaults of "DEC847".
    bool booNUEVA(gesodao::ObjetoMEM &p_Datos);
    // Makes the return object new and, when the period (trimmed, in
    // capitals) is not empty and the exercise not 0, reads the stored
    // return of the taxpayer with that key into it.
    bool booBAS_MEM(gesodao::ObjetoMEM &p_Datos, gesodao::ObjetoMEM &p_Declarante, qint32 p_lngEjercicio,
                    const QString &p_strPeriodo, qint32 p_lngContador);
    // The taxpayers and returns of many keys, new objects each: the same
    // objects and results as the two loads one key after the other, read
    // with one statement. A key those loads read nothing for, and all keys
    // when the statement fails, load one by one.
    void CargarVarias(std::span<DeclaracionCargada> p_Lista);
    // Stores the return of the set ("DEC847" and "DECLARANTE"): a new one
    // takes the highest counter of the whole table plus 1, read and
    // inserted under the data base's write lock, so two workstations never
    // take the same counter. An update that finds no row fails.
    bool booMEM_BAS(gesodao::colObjetosMEM &p_Datos, bool p_booAlta, const QString &p_strIdioma);
    bool booELIMINAR(gesodao::ObjetoMEM &p_Datos, gesodao::ObjetoMEM &p_Declarante, const QString &p_strIdioma);
    // Every calculated amount of the return from the amounts typed.
    void CALCULAR(gesodao::ObjetoMEM &p_Datos);
    // The return rules; the first grave error is shown and its property
    // named in p_strProp.
    bool booVALIDAR(gesodao::colObjetosMEM &p_Datos, QString &p_strProp, const QString &p_strIdioma);

private:
    bool booCargarJuntas(std::span<DeclaracionCargada *const> p_Tramo);
    // Traps its own failure (a product outside the range): 0.
    qv::Currency AplicarPorcentaje(qv::Currency p_curImporte, qv::Currency p_curPorcentaje);

    Globales &g;
};

} // namespace tolve
