// Print records: typed sets of named text properties (DOC a document, PAG a
// page, CAM a value placed on a page), a page record joining a PAG record
// with its CAM records, and the one text line of a record. A line is the
// type, ":" and for every property ` NAME='value'`; a value never holds a
// quote, a double quote, CR or LF (each written as a blank), so every value
// reads back whole; characters outside Windows-1252 are written as "?".
#pragma once

#include <QSharedData>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <optional>

#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace gesiimg {

using registrobas::ListaNombres;

class RegistroImpresion;

// One property of a record, seen as its three texts: 1 "PROPIEDAD" (its
// name as given), 2 "DESCRIPCION_PROPIEDAD" and 3 "VALOR". A view of the
// record: valid while the record lives and keeps its properties.
class QV_EXPORT PropiedadImpresion
{
public:
    PropiedadImpresion(const RegistroImpresion &p_Registro, qsizetype p_lngPosicion)
        : m_registro(&p_Registro), m_lngPosicion(p_lngPosicion)
    {
    }
    qsizetype count() const { return 3; }
    // Position from 1 to 3; out of range fails (9).
    QString item(qsizetype p_lngPosicion) const;
    // "PROPIEDAD", "DESCRIPCION_PROPIEDAD" or "VALOR"; another key fails (5).
    QString item(const QString &p_strClave) const;

private:
    const RegistroImpresion *m_registro;
    qsizetype m_lngPosicion;
};

namespace detail {
// A short array whose move assignment gives back the heap block it held
// first: Qt 6.4's overwrites it, lost.
template <class T, qsizetype N> class ArregloCorto : public QVarLengthArray<T, N>
{
public:
    ArregloCorto() = default;
    ArregloCorto(const ArregloCorto &) = default;
    ArregloCorto(ArregloCorto &&) = default;
    ArregloCorto &operator=(const ArregloCorto &) = default;
    ArregloCorto &operator=(ArregloCorto &&p_Otro) noexcept
    {
        if (this != &p_Otro) {
            this->clear();
            this->squeeze();
            QVarLengthArray<T, N>::operator=(std::move(p_Otro));
        }
        return *this;
    }
};

// A property's name as given and its description.
struct NombrePropiedad
{
    QString nombre, descripcion;
};
// The names of a record's properties keyed by their trimmed upper case, in
// order: one layout serves every record of the same names.
struct DisenoRegistro : QSharedData
{
    qv::KeyedCollection<NombrePropiedad> propiedades;
    // Whether every name is its own trimmed upper case (a reader's test).
    bool booNombresLimpios = false;
};
} // namespace detail

// A record: its properties' names under a layout that records of the same
// names share, and its values as parts of one text (a record read from a
// line keeps the line's text, so reading one costs no text of its own).
// Addressed by position (from 1) or by name as a keyed collection of
// properties is; the record does not know its own type.
class QV_EXPORT RegistroImpresion
{
public:
    class const_iterator
    {
    public:
        using value_type = PropiedadImpresion;
        using difference_type = qsizetype;
        const_iterator(const RegistroImpresion *r, qsizetype k) : m_r(r), m_k(k) {}
        PropiedadImpresion operator*() const { return PropiedadImpresion(*m_r, m_k); }
        const_iterator &operator++()
        {
            ++m_k;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_k == o.m_k; }

    private:
        const RegistroImpresion *m_r;
        qsizetype m_k;
    };

    RegistroImpresion() = default;

    qsizetype count() const { return m_tramos.size(); }
    bool isEmpty() const { return m_tramos.isEmpty(); }

    // The collection form. A position out of range fails (9), a name the
    // record lacks (5); find gives nothing for it.
    PropiedadImpresion item(qsizetype p_lngPosicion) const;
    PropiedadImpresion item(const QString &p_strNombre) const;
    std::optional<PropiedadImpresion> find(const QString &p_strNombre) const;
    // 1-based position of the name (any case), 0 when absent.
    qsizetype indexOf(const QString &p_strNombre) const;
    bool contains(const QString &p_strNombre) const { return indexOf(p_strNombre) > 0; }
    // The property's key: its name trimmed and upper-cased.
    QString key(qsizetype p_lngPosicion) const;
    const_iterator begin() const { return const_iterator(this, 1); }
    const_iterator end() const { return const_iterator(this, count() + 1); }

    // The row form, by position from 1 (out of range fails, 9).
    const QString &nombre(qsizetype p_lngPosicion) const;
    const QString &descripcion(qsizetype p_lngPosicion) const;
    QStringView valor(qsizetype p_lngPosicion) const;
    QString strValor(qsizetype p_lngPosicion) const;
    void setValor(qsizetype p_lngPosicion, const QString &p_strValor);
    // The value of a name, "" when the record lacks it.
    QString strValor(const QString &p_strNombre) const;
    // Appends a property keyed by its name trimmed and upper-cased; false,
    // and nothing added, when the record holds that key.
    bool tryAdd(const QString &p_strNombre, const QString &p_strDescripcion, const QString &p_strValor);
    // Whether the two share one layout: the same names in the same order.
    bool sharesLayout(const RegistroImpresion &p_Otro) const
    {
        return m_diseno == p_Otro.m_diseno && count() == p_Otro.count();
    }

private:
    friend struct LectorRegistro;
    struct Tramo
    {
        qsizetype inicio, largo;
    };
    qsizetype posicion(qsizetype p_lngPosicion) const;

    QExplicitlySharedDataPointer<detail::DisenoRegistro> m_diseno;
    QString m_textos;
    detail::ArregloCorto<Tramo, 4> m_tramos;
};

// Records without keys (the CAM records of a page, a page index).
using ListaRegistrosImpresion = qv::KeyedCollection<RegistroImpresion>;

// A page record: its CAM records in the order placed and its PAG record.
// Either may be missing (a reader takes the PAG record out until it meets
// the page's PAG line); the operations below report a missing one.
struct PaginaImpresion
{
    std::optional<ListaRegistrosImpresion> CAMPOS = ListaRegistrosImpresion();
    std::optional<RegistroImpresion> PROPIEDADES;
};

// Adds {name, description, value} keyed by the name trimmed and upper-cased.
// A name the record holds is a failure (box "AgregarPropiedad"): the earlier
// property stays. The flag changes nothing stored.
QV_EXPORT void AgregarPropiedad(RegistroImpresion &p_Registro, const QString &p_strPropiedad,
                                const QString &p_strDescripcion, bool p_booObligatoria, const QString &p_strValor);

// New records with their properties in order, values empty.
QV_EXPORT RegistroImpresion colCrearRegistroDOC();
QV_EXPORT RegistroImpresion colCrearRegistroPAG();
QV_EXPORT RegistroImpresion colCrearRegistroCAM();
// "CAMPOS" empty and a new PAG record.
QV_EXPORT PaginaImpresion colCrearPagina();

// The property's value; "" after the message "No se encontró la propiedad
// '...'." when the record lacks it.
QV_EXPORT QString strPropiedadObjeto(const RegistroImpresion &p_Registro, const QString &p_strPropiedad);
// Replaces the value in place; a missing property gets the same message.
QV_EXPORT void strPropiedadObjeto(RegistroImpresion &p_Registro, const QString &p_strPropiedad,
                                  const QString &p_strValor);
// The same on the page's PAG record ("No se encontró la lista de
// propiedades de la página." without one).
QV_EXPORT QString strPropiedadPagina(const PaginaImpresion &p_Pagina, const QString &p_strPropiedad);
QV_EXPORT void strPropiedadPagina(PaginaImpresion &p_Pagina, const QString &p_strPropiedad, const QString &p_strValor);

// Adds a CAM record to "CAMPOS" (box "AgregarCampo" without it).
QV_EXPORT void AgregarCampo(PaginaImpresion &p_Pagina, qint32 p_lngX, qint32 p_lngY, const QString &p_strValor,
                            const QString &p_strTipo);

// A page code that names no page: it contains "NULL:" once trimmed and
// upper-cased.
QV_EXPORT bool booPaginaNula(const QString &p_strCodigo);

// The record's line, without its line end.
QV_EXPORT QString strLineaRegistro(const QString &p_strTipo, const RegistroImpresion &p_Registro);
// The value as a line holds it: quotes, double quotes, CR and LF as blanks.
QV_EXPORT QString strValorEnLinea(const QString &p_strValor);

// True when the line holds a colon after at least one character: the type
// before it trimmed and upper-cased, the rest after it. Both "" otherwise.
QV_EXPORT bool booDescomponerRegistroImpresion(const QString &p_strLinea, QString &p_strTipo, QString &p_strResto);
// The properties of the rest of a line, in line order, each described by
// its name; a value still open at the end is dropped.
QV_EXPORT std::shared_ptr<RegistroImpresion> colObtenerValoresRegistro(const QString &p_strResto);
// The same on the text from a position on (a whole line past its colon),
// into a record of the caller's: no copy of the text is made.
QV_EXPORT bool booLeerValoresRegistro(const QString &p_strTexto, qsizetype p_lngDesde, RegistroImpresion &p_Registro);

} // namespace gesiimg
