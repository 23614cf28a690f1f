// The XRP field-value scanner: a file of a form's field values in an XML-like
// layout, read into one record per field (name, value, attributes) in file
// order, found by name. It is no XML parser: it finds a few fixed tags by
// plain text search. Tabs, CR, LF and NUL vanish wherever they stand; the
// list runs from the first "<FIELDS>" to the next "</FIELDS>", a field ends
// at each "</FIELD>" (these three in any case); inside a field "<FIELD",
// "<VALUE>" and "</VALUE>" match exactly. Attributes are pieces name=value
// split at blanks, quotes stripped; NAME names the field. A field without a
// name is dropped; of two fields of one name the first stays. The file is
// read in blocks of 1000 bytes and only the end of what was read is tested
// for a tag, so a scan costs what the file's length does.
//
// A list of 100,000 fields is read far more often than its attributes are
// looked at, so a field is no collection of its own: the list keeps the
// texts of its fields in one buffer, each field as positions in it, and the
// attributes of a field are read again when asked for.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "printing/gesiimg/tiposkwe.h"

namespace gesiimg {

struct AtributoXRP
{
    QString NOMBRE;
    QString VALOR;
};

// A field of a list: views into the list's texts, valid while it lives.
struct CampoXRP
{
    // Upper case.
    QStringView NOMBRE;
    // Quotes and apostrophes as "#" (the print module's build keeps them).
    QStringView VALOR;
    // The text between "<FIELD" and its ">", blanks trimmed.
    QStringView ATRIBUTOS;

    // The attributes keyed by name (upper case), NAME among them.
    qv::KeyedCollection<AtributoXRP> colPropiedades() const;
};

// The fields in file order, found by name without regard to case.
class ListaCamposXRP
{
public:
    qsizetype count() const { return qsizetype(m_campos.size()); }
    bool isEmpty() const { return m_campos.empty(); }
    // Position from 1; out of range fails (9).
    CampoXRP item(qsizetype p_lngPosicion) const;
    std::optional<CampoXRP> find(QStringView p_strNombre) const;

    class const_iterator
    {
    public:
        using value_type = CampoXRP;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        CampoXRP operator*() const { return m_lista->campo(m_i); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator c = *this;
            ++m_i;
            return c;
        }
        bool operator==(const const_iterator &) const = default;

    private:
        friend class ListaCamposXRP;
        const_iterator(const ListaCamposXRP *p_lista, size_t p_i) : m_lista(p_lista), m_i(p_i) {}
        const ListaCamposXRP *m_lista = nullptr;
        size_t m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_campos.size()}; }

private:
    friend class clsParserXML;
    friend class EscaneoXRP;

    // A text of the list: a position and a length in m_strTextos, or in
    // m_strNombres for a name the field's text does not hold as it is.
    struct Tramo
    {
        quint32 lngInicio = 0;
        quint32 lngLongitud = 0;
    };
    struct Campo
    {
        Tramo nombre;
        Tramo valor;
        Tramo atributos;
        // The hash of the name's comparison form.
        quint32 lngHash = 0;
        bool booNombreAparte = false;
    };

    CampoXRP campo(size_t p_i) const;
    QStringView nombre(const Campo &p_campo) const;
    // Places the fields in the index, file order; false for a name already
    // there, which leaves the field out of it.
    bool booIndexar(size_t p_i);
    void ReservarIndice(size_t p_lngCampos);

    QString m_strTextos;
    QString m_strNombres;
    std::vector<Campo> m_campos;
    // Open addressing, at most half full: each place the hash of a name
    // (high half) and its field's position plus one (low half), 0 when free.
    std::vector<quint64> m_indice;
};

class clsParserXML
{
public:
    // The largest XRP file read.
    static constexpr qint64 kTamanoMaximo = qint64(512) * 1024 * 1024;

    // Null when the file cannot be read (reported "[EJEC]:" under the
    // operation's name while the log is on); empty without "<FIELDS>".
    std::shared_ptr<ListaCamposXRP> colObtenerDatosXRP(const QString &p_strFichero, LogKWE &p_colErrores);

    // Whether the text ends with the ending, without regard to case.
    static bool booTerminaCon(const QString &p_strTexto, QStringView p_strFin);
};

} // namespace gesiimg
