// The object-definition manager: it loads the definition of every business
// object from a definitions table (OBJETOS, or MI_OBJETOS in the print
// module), answers questions about their properties, and creates business
// objects and reads and writes their values under the type check. Every
// member traps its own failures, shows them in a box titled as the member's
// rules say and gives False, 0, the empty text or no collection; a refused
// read or write leaves both the caller's variable and the object unchanged.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/registrobas.h"
#include "data/gesodao/clsdefinicionobjeto.h"
#include "data/gesodao/objetomem.h"
#include "platform/core/export.h"
#include "platform/store/database.h"

namespace gesodao {

class QV_EXPORT clsgestorObjetos
{
public:
    using ListaDefiniciones = qv::KeyedCollection<std::shared_ptr<clsDefinicionObjeto>>;

    clsgestorObjetos();
    ~clsgestorObjetos();
    clsgestorObjetos(const clsgestorObjetos &) = delete;
    clsgestorObjetos &operator=(const clsgestorObjetos &) = delete;

    // The definitions keyed by object name, in ascending order of name; not
    // set (null) only when a caller sets it so.
    std::shared_ptr<ListaDefiniciones> Objetos;

    // Empties p_Lista, then one row per property: "PROPIEDAD", "DESCRIPCION"
    // (in the language) and "VALOR" (the value as text). Always Empty.
    qv::Variant ListaValores(const QString &p_strObjeto, const ObjetoMEM &p_Valores, ListaRegistros &p_Lista,
                             const QString &p_strIdioma);

    // Copies the property's value into the caller's variable when its type is
    // the property's memory type ("LNG" qint32, "CUR" Currency, "BOO" bool,
    // "STR" QString; any other memory type takes any variable). A Variant
    // variable has the type of what it holds. Always False.
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, qv::Variant &p_valor,
                        const ObjetoMEM &p_Objeto);
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, qint32 &p_valor,
                        const ObjetoMEM &p_Objeto);
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, qint16 &p_valor,
                        const ObjetoMEM &p_Objeto);
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, double &p_valor,
                        const ObjetoMEM &p_Objeto);
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, qv::Currency &p_valor,
                        const ObjetoMEM &p_Objeto);
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, bool &p_valor,
                        const ObjetoMEM &p_Objeto);
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, QString &p_valor,
                        const ObjetoMEM &p_Objeto);
    // Stores the value (whose type is checked as above) as the property's
    // value: the property's item is replaced and then stands last. A property
    // the object does not have is never added. Always False.
    bool AsignarValor(const QString &p_strObjeto, const QString &p_strPropiedad, const qv::Variant &p_valor,
                      ObjetoMEM &p_Objeto);
    // For a caller that writes the same properties for every row: AsignarValor
    // of a value whose type is already the property's memory type as the
    // definition that definicionActual gave says (so the type check would
    // pass), taken from the caller. The item is looked for first at
    // p_posicion; gives the position it stood at, or 0 after the box of a
    // property the object lacks. Found there, it moves through *p_Memo when
    // given (objects that share their keys then share the keys it gives).
    qsizetype AsignarValorTipado(const QString &p_strPropiedad, qv::Variant &&p_valor, ObjetoMEM &p_Objeto,
                                 qsizetype p_posicion, ObjetoMEM::MoveMemo *p_Memo = nullptr);
    // One property of RecorrerDefinicion: its position in the definition
    // (from 1, the order of ObtenerListaPropiedades), its name as listed
    // there, and what the questions by that name answer, each empty where
    // its question would show a box instead.
    struct PropiedadDefinida
    {
        qint16 intPosicion = 0;
        QString strPropiedad;
        std::optional<QString> strTipoMemoria, strTipoDato;
        std::optional<bool> booObligatorio;
        std::optional<qint32> lngPartida;
    };
    // Each property of a definition (as definicionActual gave it), in its
    // order, until the step gives false; no box. For a caller that asks the
    // same questions about every object of a definition: once for it.
    static void RecorrerDefinicion(const clsDefinicionObjeto &p_Definicion,
                                   const std::function<bool(const PropiedadDefinida &)> &p_Paso);
    // The object's item for the property at that position of the definition,
    // found as a read by the property's name finds it: the value
    // RecuperarValor copies. Null, without a box, when the object has none.
    // *p_lngVisto, when given, is where the caller met it last (objects
    // filled alike hold it at one place), tried first and updated.
    static const qv::Variant *itemDePropiedad(const clsDefinicionObjeto &p_Definicion, qint16 p_intPosicion,
                                              const ObjetoMEM &p_Objeto, qsizetype *p_lngVisto = nullptr);
    // The definition that every question about the object answers from, or
    // null (without a box) when the object is not defined. Holding it keeps
    // its address its own: a reload or a replaced item gives another one.
    std::shared_ptr<const clsDefinicionObjeto> definicionActual(const QString &p_strObjeto) const;
    // AsignarValor of one property in each of many objects filled alike (the
    // returns of a run): the property's memory type asked once for the
    // definition definicionActual gives, its item looked for first where it
    // stood in the object before; objects that share their keys, as the rows
    // of one load do, share the keys the move gives too. A value of another type, or a property
    // whose type the definition cannot tell, goes by AsignarValor, box and all.
    class QV_EXPORT EscrituraRepetida
    {
    public:
        EscrituraRepetida(clsgestorObjetos &p_Gestor, QString p_strObjeto, QString p_strPropiedad);
        void Asignar(const qv::Variant &p_valor, ObjetoMEM &p_Objeto);

    private:
        clsgestorObjetos &m_Gestor;
        QString m_strObjeto, m_strPropiedad;
        std::shared_ptr<const clsDefinicionObjeto> m_Definicion;
        std::optional<QString> m_strTipo;
        qsizetype m_lngLugar = 0;
        ObjetoMEM::MoveMemo m_Movimiento;
    };
    // Replaces the caller's collection with a new object of typed defaults.
    bool booCrearObjeto(const QString &p_strObjeto, ObjetoMEM &p_Objeto);
    // 0 for "CUR" and "LNG", a blank text for "STR"; a Boolean is never empty.
    bool booVacio(const QString &p_strObjeto, const QString &p_strPropiedad, const ObjetoMEM &p_Objeto);
    // "K_" plus the counter into p_strKey when the property has one.
    bool booContador(const QString &p_strObjeto, const QString &p_strPropiedad, const ObjetoMEM &p_Objeto,
                     QString &p_strKey);
    qv::Variant varValorDefecto(const QString &p_strObjeto, const QString &p_strPropiedad);
    bool booErrorDatoObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad, const ObjetoMEM &p_Objeto);

    // Metadata: the definition's answer; an undefined object shows the
    // member's box and gives the default.
    bool booAdmiteNegativo(const QString &p_strObjeto, const QString &p_strPropiedad);
    qint32 lngContadorAlternativo(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoMemoria(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoExterno(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoSalida(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strModalidad(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTag(const QString &p_strObjeto, const QString &p_strPropiedad);
    bool booSubPartida(const QString &p_strObjeto, const QString &p_strPropiedad);
    qint32 lngContador(const QString &p_strObjeto, const QString &p_strPropiedad);
    qint32 lngPartida(const QString &p_strObjeto, const QString &p_strPropiedad);
    qint32 intDecimales(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoDato(const QString &p_strObjeto, const QString &p_strPropiedad);
    qint32 lngNumero(const QString &p_strObjeto, const QString &p_strPropiedad);
    qint32 lngLongitudExterna(const QString &p_strObjeto, const QString &p_strPropiedad);
    qint32 lngLongitudSalida(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strDescripcion(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strIdioma);

    // The library's own version and the folder it was loaded from.
    qint16 VersionMajor() const;
    qint16 VersionMinor() const;
    qint16 VersionRevision() const;
    QString VersionPath() const;

    // Replaces every definition with those of the table; true when every
    // object loaded. The objects that loaded stay usable after a failure.
    bool booCargarGestorObjetos(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla);
    // Empties p_Lista and adds the object's property names in ORDEN order.
    void ObtenerListaPropiedades(const QString &p_strObjeto, ListaNombres &p_Lista);
    // Writes p_strRuta/KWE_<object>.TXT: one "NAME=value" line (CR LF) per
    // property, replacing the file as a whole; shows nothing.
    void MostrarValoresObjeto(const QString &p_strRuta, const ObjetoMEM &p_Valores, const QString &p_strObjeto);
    // The object and property of a box number; false and empty texts when the
    // number has none. No box.
    bool booObtenerObjetoyPropiedadPorPartida(qint32 p_lngPartida, QString &p_strObjeto, QString &p_strPropiedad);
    bool booExisteNumeroPartida(qint32 p_lngPartida);
    bool booObtenerMAC_IMP(const ObjetoMEM &p_ValoresObjeto, const QString &p_strNombreObjeto, MAC_IMP &p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo = false,
                           const QString &p_strIdioma = QStringLiteral("C"));
    // The alternative-counter flag is a value of any type taken as a Boolean.
    // With p_Contadores, only the properties whose counter is one of them.
    bool booObtenerMAC_FIC(const ObjetoMEM &p_ValoresObjeto, const QString &p_strNombreObjeto, MAC_FIC &p_MAC_FIC,
                           const qv::Variant &p_booUtilizarContadorAlternativo = false,
                           const QSet<qint32> *p_Contadores = nullptr);
    bool booObtenerTablaPartidas(const ObjetoMEM &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                 TablaPartidas &p_TablaPartidas, bool p_booTexto = false);
    // booObtenerMAC_FIC (the main counters) into the places of a map that
    // build made for another object of the definition, from p_lngDesde on:
    // clsDefinicionObjeto::booReponerMAC_FIC (null values: the keys checked
    // only). False, without a box, for an object that is not defined.
    bool booReponerMAC_FIC(const ObjetoMEM *p_ValoresObjeto, const QString &p_strNombreObjeto, MAC_FIC &p_MAC_FIC,
                           qsizetype &p_lngDesde);
    // Makes p_objDestino a copy of p_ObjOrigen as an object of the definition.
    bool booCopiarObjeto(const QString &p_strObjeto, const ObjetoMEM &p_ObjOrigen, ObjetoMEM &p_objDestino);
    // Adds a copy of the named object of one set to another set.
    bool booAgregarObjeto_Col(const QString &p_strObjeto, const colObjetosMEM &p_colObjetosOrigen,
                              colObjetosMEM &p_colObjetosDestino);
    // Adds a new object of every definition to the set, in the order of Objetos.
    bool booAgregarObjetos(colObjetosMEM &p_colDestino);
    qint32 lngNumObjetos() const;
    // The name of the definition at a position from 1; empty out of range.
    QString strNombreObjeto(qint32 p_lngNum) const;
    // One row per property whose VAR_XML is set, in ORDEN order, with
    // "CAMPO" and "VAR_XML"; null when the object is not defined.
    std::shared_ptr<ListaRegistros> colObtenerCamposVariableXML(const QString &p_strObjeto);
    // Writes "($" + the return number as "0000" + "$" + VAR_XML + "$)" into
    // each such property.
    bool booAsignarVariablesXML(const QString &p_strObjeto, qint32 p_lngDeclaracion, ObjetoMEM &p_colObjeto);

private:
    struct EntradaPartida
    {
        QString objeto;
        QString propiedad;
        qint32 partida = 0;
    };

    // The definition of the object; an object that is not defined fails (5).
    clsDefinicionObjeto &definicion(const QString &p_strObjeto) const;
    // The memory type of a property (after its box when it has none) and its
    // position in a new object (0 when unknown).
    QString tipoMemoria(const clsDefinicionObjeto &p_Definicion, const QString &p_strPropiedad,
                        qsizetype &p_posicion) const;
    bool booCrearDefinicionObjeto(const QString &p_strObjeto, const ListaRegistros &p_colPropiedades);
    bool booAgregarIndicePartida(qint32 p_lngPartida, const QString &p_strObjeto, const QString &p_strPropiedad);
    // The position of the property's item after the type check, inside a
    // trap: 0 after a refusal, whose box ("Intenta <intento> la propiedad
    // ...") has been shown; a property the object lacks is an invalid call.
    qsizetype posicionComprobada(const QString &p_strIntento, const QString &p_strObjeto, const QString &p_strPropiedad,
                                 qv::VarType p_tipoVariable, const ObjetoMEM &p_Objeto) const;
    // The item of the property after the type check; null after a refusal,
    // whose box has been shown.
    const qv::Variant *valorComprobado(const QString &p_strObjeto, const QString &p_strPropiedad,
                                       qv::VarType p_tipoVariable, const ObjetoMEM &p_Objeto);
    template <class T>
    bool recuperarTipado(const QString &p_strObjeto, const QString &p_strPropiedad, T &p_valor,
                         const ObjetoMEM &p_Objeto);

    qv::KeyedCollection<EntradaPartida> colIndicePartidas;

    // The definitions found last, each checked before it is used again:
    // callers ask about a few objects many times in turn (a return's set),
    // and this spares folding their names.
    struct UltimaDefinicion
    {
        const ListaDefiniciones *lista = nullptr;
        qsizetype posicion = 0;
        QString nombre;
        QString clave;
        clsDefinicionObjeto *definicion = nullptr;
    };
    const UltimaDefinicion &ultimaDefinicion(const QString &p_strObjeto) const;
    mutable std::array<UltimaDefinicion, 4> m_ultimas;
    mutable size_t m_lngSiguiente = 0;
};

} // namespace gesodao
