// The definition of one business object: its rows of the definitions table
// (one per property, in ORDEN order, keyed by CAMPO) and the rules that turn
// an instance's values into their screen, file and box-table texts and maps.
// Each row is read once, when it is added: a question about a property is a
// keyed look-up, never a parse. A column that cannot be read is reported (with
// the question's box) each time it is asked for, as if it were read then.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "common/registrobas.h"
#include "data/gesodao/objetomem.h"
#include "platform/core/export.h"

namespace gesodao {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

class QV_EXPORT clsDefinicionObjeto
{
public:
    clsDefinicionObjeto();
    ~clsDefinicionObjeto();
    clsDefinicionObjeto(const clsDefinicionObjeto &) = delete;
    clsDefinicionObjeto &operator=(const clsDefinicionObjeto &) = delete;

    // The object's name (column OBJETO).
    QString strNombre;
    // The definition rows as read (texts keyed by upper-cased column name).
    const qv::KeyedCollection<RegistroBAS> &Propiedades() const { return m_filas; }

    // Adds a row under its CAMPO; false when the object already has that
    // property (in any case), after the box "Cargar Propiedad".
    bool booCargarPropiedad(const RegistroBAS &p_Propiedad);

    // Property questions; an undefined property or a column that cannot be
    // read shows the question's box and gives the default (0, False, empty).
    qint32 lngNumero(const QString &p_strPropiedad) const;
    qint32 lngLongitudExterna(const QString &p_strPropiedad) const;
    qint32 lngLongitudSalida(const QString &p_strPropiedad) const;
    qint32 lngContador(const QString &p_strPropiedad) const;
    qint32 lngContadorAlternativo(const QString &p_strPropiedad) const;
    QString strTipoMemoria(const QString &p_strPropiedad) const;
    QString strTipoDato(const QString &p_strPropiedad) const;
    QString strTipoExterno(const QString &p_strPropiedad) const;
    QString strTipoSalida(const QString &p_strPropiedad) const;
    QString strModalidad(const QString &p_strPropiedad) const;
    QString strTag(const QString &p_strPropiedad) const;
    bool booObligatorio(const QString &p_strPropiedad) const;
    bool booAdmiteNegativo(const QString &p_strPropiedad) const;
    qint32 lngPartida(const QString &p_strPropiedad) const;
    bool booSubPartida(const QString &p_strPropiedad) const;
    qint16 intDecimales(const QString &p_strPropiedad) const;
    // DES_EUS for the language "E" (trimmed, any case), DES_CAS otherwise.
    QString strDescripcion(const QString &p_strPropiedad, const QString &p_strIdioma) const;
    // VAL_DEF typed by the memory type: a Currency, a qint32, a bool or a text.
    qv::Variant varValorDefecto(const QString &p_strPropiedad) const;

    qint16 intNumPropiedades() const { return qint16(m_propiedades.size()); }
    // CAMPO of the property at a position from 1, trimmed and upper-cased.
    QString strPropiedad(qint16 p_intNdx) const;
    // CAMPO of every property, as held in its row, in ORDEN order.
    void ObtenerListaPropiedades(ListaNombres &p_Lista) const;

    // Replaces the caller's collection with a new instance: the typed default
    // of every property under its CAMPO, in ORDEN order.
    bool booCrearObjeto(ObjetoMEM &p_Objeto) const;

    // The screen, file and box-table forms of the property's value.
    QString strValorPAN(const QString &p_strPropiedad, const ObjetoMEM &p_ValoresObjeto,
                        const QString &p_strIdioma) const;
    QString strValorFIC(const QString &p_strPropiedad, const ObjetoMEM &p_ValoresObjeto) const;
    QString strValorTablaPartidas(const QString &p_strPropiedad, const ObjetoMEM &p_ValoresObjeto,
                                  bool p_booValorRenta) const;

    // Add to the caller's maps without emptying them; false when an entry
    // could not be added (its key was taken), after the map's box.
    bool booObtenerMAC_IMP(const ObjetoMEM &p_Objeto, MAC_IMP &p_MAC_IMP, bool p_booUtilizarContadorAlternativo,
                           const QString &p_strIdioma) const;
    // With p_Contadores, only the properties whose counter is one of them
    // (a record that takes a few of the object's values).
    bool booObtenerMAC_FIC(const ObjetoMEM &p_ValoresObjeto, MAC_FIC &p_MAC_FIC, bool p_booUtilizarContadorAlternativo,
                           const QSet<qint32> *p_Contadores = nullptr) const;
    bool booObtenerTablaPartidas(const ObjetoMEM &p_ValoresObjeto, TablaPartidas &p_TablaPartidas,
                                 bool p_booTexto) const;
    // booObtenerMAC_FIC into a map that holds, from its place p_lngDesde on
    // (from 1), the keys that build gives, in its order (one it made for
    // another object of the definition); p_lngDesde moves past them. Without
    // values it only checks the keys: False when one at its place is
    // another, or a question of the build would show a box (the build is
    // then for the caller to make); nothing changes, no box shows. With
    // values, after that check, each value replaces the item at its place,
    // with the build's boxes, and False tells a failure as the build does.
    bool booReponerMAC_FIC(const ObjetoMEM *p_ValoresObjeto, MAC_FIC &p_MAC_FIC, qsizetype &p_lngDesde,
                           bool p_booUtilizarContadorAlternativo) const;

    // The walks of booObtenerMAC_FIC (main counters, limited to these) and
    // booObtenerTablaPartidas (without texts) worked out once, for a caller
    // that reads the values itself: each property (from 1) a walk takes, in
    // its order, with its counter (its box number and that as text). False
    // where the walk would show a box whatever the values hold (a counter,
    // box number or type that cannot be read, a value form with no type).
    struct EntradaDirecta
    {
        qint16 indice = 0;
        qint32 numero = 0;
        QString texto;
    };
    bool booEntradasMAC_FIC(const QSet<qint32> &p_Contadores, std::vector<EntradaDirecta> &p_Entradas) const;
    bool booEntradasTablaPartidas(std::vector<EntradaDirecta> &p_Entradas) const;
    // The counter lngContador gives; false, with nothing shown, where that
    // would show a box.
    bool booContadorSinAvisos(const QString &p_strPropiedad, qint32 &p_lngContador) const;
    // The file form (the box-table form with p_booPartida) those walks give
    // the property at that index; false, with nothing shown, where they
    // would show a box. *p_lngVisto (optional) is where the property stood
    // in the last object read: tried first, then updated.
    bool booValorDirecto(qint16 p_intIndice, const ObjetoMEM &p_Objeto, bool p_booPartida, QString &p_strValor,
                         qsizetype *p_lngVisto = nullptr) const;

    // For the manager of the library: a property as read from its row.
    struct Propiedad;

    // The property of that name (any case), or null.
    const Propiedad *propiedad(const QString &p_strPropiedad) const;
    const Propiedad &propiedad(qint16 p_intNdx) const { return *m_propiedades[size_t(p_intNdx - 1)]; }
    // The typed default and whether it came without any box.
    qv::Variant valorDefecto(const Propiedad &p_Propiedad, bool &p_booLimpio) const;

private:
    const Propiedad &buscar(const QString &p_strPropiedad) const;
    QString unlistedType(const QString &p_strPropiedad, const QString &p_strTipoDato, const QString &p_strTitulo) const;

    qv::KeyedCollection<RegistroBAS> m_filas;
    std::vector<std::unique_ptr<Propiedad>> m_propiedades;
    // Positions (from 0) by CAMPO exactly as held: callers name properties as
    // the table does, which spares folding the name on every question.
    QHash<QString, qsizetype> m_exactos;
    // The instance of a creation that showed no box, copied by later ones.
    mutable std::optional<ObjetoMEM> m_prototipo;
    // The properties (from 1) a file map limited to these counters asks
    // about: every one but those whose counter reads as 0 or another one.
    struct PropiedadesContadores
    {
        QSet<qint32> contadores;
        bool alternativo = false;
        std::vector<qint16> indices;
    };
    mutable std::optional<PropiedadesContadores> m_porContadores;
    // The properties (from 1) the box table asks about: every one but those
    // whose box number reads as none.
    mutable std::optional<std::vector<qint16>> m_conPartida;
    // Where each property (from 0) stood in the last object whose file
    // values were read again: the objects of one run hold them alike.
    mutable std::vector<qsizetype> m_vistosFIC;
};

} // namespace gesodao
