// The XRP field-value scanner: a file of a form's field values in an XML-like
// layout, read into one record per field (name, value, attributes) in file
// order, keyed by name. It is no XML parser: it finds a few fixed tags by
// plain text search. Tabs, CR, LF and NUL vanish wherever they stand; the
// list runs from the first "<FIELDS>" to the next "</FIELDS>", a field ends
// at each "</FIELD>" (these three in any case); inside a field "<FIELD",
// "<VALUE>" and "</VALUE>" match exactly. Attributes are pieces name=value
// split at blanks, quotes stripped; NAME names the field. A field without a
// name is dropped; of two fields of one name the first stays. The file is
// read in blocks of 1000 bytes and only the end of what was read is tested
// for a tag, so a scan costs what the file's length does.
#pragma once

#include <QString>

#include <memory>

#include "printing/gesiimg/tiposkwe.h"

namespace gesiimg {

struct AtributoXRP
{
    QString NOMBRE;
    QString VALOR;
};

struct CampoXRP
{
    QString NOMBRE;
    // Quotes and apostrophes as "#" (the print module's build keeps them).
    QString VALOR;
    // Keyed by attribute name; NAME is among them.
    qv::KeyedCollection<AtributoXRP> PROPIEDADES;
};

// Keyed by field name, in file order.
using ListaCamposXRP = qv::KeyedCollection<CampoXRP>;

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

private:
    void AgregarCampoXRP(const QString &p_strTexto, ListaCamposXRP &p_colResultado, LogKWE &p_colErrores);
};

} // namespace gesiimg
