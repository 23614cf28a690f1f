// A screen interface: the bindings of one screen (its rows of
// INTERFACES_PAN, positional: 1 PANTALLA, 2 OBJETO, 3 PROPIEDAD, 4 CONTROL,
// 5 INDICE, 6 TIPOCONTROL, 7 FORMATO, 8 ALINEACION, keyed by the binding
// key of object and property, in control and index order) and the moving of
// values between a window's bound controls and the business objects behind
// it: prepare the controls from their formats, show the objects' values,
// store the controls' texts back, and, without a window, the texts of one
// object as a grid row or a list. Each binding gets a working format of its
// own, completed from its property's definition; the stored formats never
// change. A failed binding is told (a box titled "Transferencia", or the
// control search's box), skipped, and makes the transfer give False; the
// other bindings are still transferred.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "screens/gespan/tipospan.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gesodao/objetomem.h"
#include "platform/core/export.h"
#include "platform/ui/control.h"
#include "screens/gespan/clsformato.h"

class QWidget;

namespace gespan {

class clsGestorPantallas;

class QV_EXPORT clsInterfazPantalla
{
public:
    QString strPantalla;
    const QString &strKey() const { return strPantalla; }
    qv::KeyedCollection<RegistroBAS> Controles;
    // The manager that made it, which owns it; cleared when the manager goes.
    clsGestorPantallas *GestorPantallas = nullptr;

    // The texts of every binding in binding order, joined by tabs; a tab or
    // line break in a value shows as a blank, so every value keeps its cell.
    QString strMEM_GRID(const gesodao::colObjetosMEM &p_Valores, gesodao::clsgestorObjetos &p_GestorObjetos,
                        const clsGestorPantallas *p_GestorPantallas, const QString &p_strIdioma);
    // Appends the text of every binding to the list, when one is given.
    void MEM_LIST(const gesodao::colObjetosMEM &p_Valores, gesodao::clsgestorObjetos &p_GestorObjetos,
                  const clsGestorPantallas *p_GestorPantallas, const QString &p_strIdioma,
                  ListaNombres *p_colValoresListado);
    bool booPAN_INI(QWidget *p_Form, gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma);
    bool booMEM_PAN(QWidget *p_Form, const gesodao::colObjetosMEM &p_Valores,
                    gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma);
    bool booPAN_MEM(QWidget *p_Form, gesodao::colObjetosMEM &p_Valores, gesodao::clsgestorObjetos &p_GestorObjetos,
                    const QString &p_strIdioma);
    // The control bound to the property of the object; False after a box
    // ("Obtener Control" for a binding the screen lacks).
    bool booObtenerControl(QWidget *p_Form, const QString &p_strObjeto, const QString &p_strPropiedad,
                           qv::ui::Control &p_Control);

private:
    friend class clsControladorGrid;

    // Modes 3 and 4 without the window; the grid controller also takes a
    // row as its cells (what strMEM_GRID joins and the grid cuts again).
    enum class Modo { Preparar = 0, MemoriaPantalla = 1, PantallaMemoria = 2, FilaGrid = 3, Listado = 4, Celdas };

    // Appends the row's cells, each on one line, to p_Celdas.
    void MEM_CELDAS(const gesodao::colObjetosMEM &p_Valores, gesodao::clsgestorObjetos &p_GestorObjetos,
                    const QString &p_strIdioma, QStringList &p_Celdas);
    // MEM_LIST, and beside each text the number it shows as screen to
    // memory reads it back (separators, a trailing minus and the decimals
    // shown as its format has them; any sign kept): a 32-bit integer or an
    // amount, or Empty for a value of another type or a binding that failed.
    void MEM_LIST_LEIDOS(const gesodao::colObjetosMEM &p_Valores, gesodao::clsgestorObjetos &p_GestorObjetos,
                         const QString &p_strIdioma, ListaNombres &p_colValoresListado,
                         std::vector<qv::Variant> &p_Leidos);
    bool Transferencia(Modo p_Modo, QWidget *p_Form, const gesodao::colObjetosMEM &p_Valores,
                       gesodao::colObjetosMEM *p_Destino, gesodao::clsgestorObjetos &p_GestorObjetos,
                       const QString &p_strIdioma, QString *p_strFila, ListaNombres *p_colValoresListado,
                       QStringList *p_Celdas = nullptr, std::vector<qv::Variant> *p_Leidos = nullptr);
    // The working format of a binding: the stored one named (or the defaults)
    // completed from the property's definition, each question asked as the
    // rules ask it.
    void FormatoTrabajo(const QString &p_strFormato, const QString &p_strObjeto, const QString &p_strPropiedad,
                        gesodao::clsgestorObjetos &p_GestorObjetos, clsFormato &p_Formato) const;

    // What a binding worked out, kept while what it came from stays: its
    // row's texts, the object's definition and the stored formats. Only
    // answers that came without a box are kept, so a question that fails is
    // asked (and told) every time, as without them; a list of many rows then
    // costs its values, not its bindings' questions.
    struct Enlace
    {
        const QChar *objeto = nullptr;
        const QChar *propiedad = nullptr;
        const QChar *formato = nullptr;
        std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion;
        quint64 generacion = 0;
        clsFormato trabajo;
        // Where the property stood in the last object read.
        qsizetype posicion = 0;
    };
    // The binding's working format kept, or nullptr when it cannot be.
    const clsFormato *formatoGuardado(Enlace &p_Enlace, const QString &p_strObjeto, const QString &p_strPropiedad,
                                      const QString &p_strFormato,
                                      const std::shared_ptr<const gesodao::clsDefinicionObjeto> &p_Definicion);
    std::vector<Enlace> m_enlaces;
};

} // namespace gespan
