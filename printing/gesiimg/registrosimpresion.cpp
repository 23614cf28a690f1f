/*
 * Holds the property records of a print file (document, page and field), builds empty ones from
 * models and turns them into text lines and back. A record is a layout of names, shared between
 * records, plus one text in which a span marks each value; name k and span k must belong together.
 * Builders copy a static model, strLineaRegistro writes a line, and
 * booDescomponerRegistroImpresion splits off its type before LectorRegistro::leer reads the
 * values. Each thread keeps four recent layouts, so lines that repeat the same names need no new
 * one.
 */
#include "printing/gesiimg/registrosimpresion.h"

#include <QVarLengthArray>

#include <algorithm>

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "printing/gesiimg/testhooks.h"

namespace gesiimg {

namespace {

const QString kPropiedad = QStringLiteral("PROPIEDAD");
const QString kDescripcion = QStringLiteral("DESCRIPCION_PROPIEDAD");
const QString kValor = QStringLiteral("VALOR");

struct Definicion
{
    const char *nombre;
    const char16_t *descripcion;
};

// The properties keep the order of the list, and their values start empty. That order is also the
// order in which strLineaRegistro writes them.
RegistroImpresion registroDe(std::initializer_list<Definicion> propiedades)
{
    RegistroImpresion r;
    for (const Definicion &d : propiedades) {
        const QString nombre = QString::fromLatin1(d.nombre);
        // PREIMPRESO_WMF is the one property its builder does not require.
        AgregarPropiedad(r, nombre, QString::fromUtf16(d.descripcion), nombre != u"PREIMPRESO_WMF", QString());
    }
    return r;
}

void noEncontrada(const QString &p_strPropiedad)
{
    qv::MsgBox(QStringLiteral("No se encontró la propiedad '") + p_strPropiedad + QStringLiteral("'."),
               qv::vbInformation);
}

void sinPropiedades()
{
    qv::MsgBox(QStringLiteral("No se encontró la lista de propiedades de la página."), qv::vbInformation);
}

// Whether the text is its own trimmed upper case, for the names a line
// repeats: ASCII without blanks at either end or lower-case letters.
bool sinMinusculas(const QString &p_strTexto)
{
    // A blank at either end means that trimming would change the text, so it is not its own key.
    if (!p_strTexto.isEmpty() && (p_strTexto.front() == u' ' || p_strTexto.back() == u' '))
        return false;
    // A character outside ASCII is refused even in upper case: the quick comparison is for plain
    // names, and the others take the full reading.
    for (const QChar c : p_strTexto)
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'))
            return false;
    return true;
}

// The names a line repeats are short: compared in place.
bool mismoTexto(QStringView p_a, const QString &p_b)
{
    if (p_a.size() != p_b.size())
        return false;
    const QChar *a = p_a.data(), *b = p_b.constData();
    for (qsizetype i = 0, n = p_a.size(); i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The layouts of a few recent lines, the latest first: a file's PAG and
// CAM lines take turns.
using DisenosRecientes = QExplicitlySharedDataPointer<detail::DisenoRegistro>[4];
// One set for each thread, so reading in several threads needs no lock around it. Slot 0 is the
// layout used last.
DisenosRecientes &disenosRecientes()
{
    thread_local DisenosRecientes d;
    return d;
}

} // namespace

void testhooks::olvidarDisenosRecientes()
{
    for (auto &d : disenosRecientes())
        d.reset();
}

// The columns of a property, counted from 1: name, description, value. Another number throws.
QString PropiedadImpresion::item(qsizetype p_lngPosicion) const
{
    switch (p_lngPosicion) {
    case 1: return m_registro->nombre(m_lngPosicion);
    case 2: return m_registro->descripcion(m_lngPosicion);
    case 3: return m_registro->strValor(m_lngPosicion);
    default: throw qv::VbError::subscriptOutOfRange();
    }
}

// The column names are tried in the order of the numbered form, i going along with them, and
// without regard to case. An unknown one throws.
QString PropiedadImpresion::item(const QString &p_strClave) const
{
    for (qsizetype i = 1; const QString *clave : {&kPropiedad, &kDescripcion, &kValor}) {
        if (p_strClave.compare(*clave, Qt::CaseInsensitive) == 0)
            return item(i);
        ++i;
    }
    throw qv::VbError::invalidCall();
}

// Turns a position counted from 1 into an index from 0, and throws for one outside 1..count(). The
// accessors by position go through here before they touch the spans or the names.
qsizetype RegistroImpresion::posicion(qsizetype p_lngPosicion) const
{
    if (p_lngPosicion < 1 || p_lngPosicion > count())
        throw qv::VbError::subscriptOutOfRange();
    return p_lngPosicion - 1;
}

PropiedadImpresion RegistroImpresion::item(qsizetype p_lngPosicion) const
{
    return PropiedadImpresion(*this, posicion(p_lngPosicion) + 1);
}

// For callers that count on the property being there: a missing name throws, where find gives
// nullopt.
PropiedadImpresion RegistroImpresion::item(const QString &p_strNombre) const
{
    const qsizetype k = indexOf(p_strNombre);
    if (k == 0)
        throw qv::VbError::invalidCall();
    return PropiedadImpresion(*this, k);
}

std::optional<PropiedadImpresion> RegistroImpresion::find(const QString &p_strNombre) const
{
    const qsizetype k = indexOf(p_strNombre);
    if (k == 0)
        return std::nullopt;
    return PropiedadImpresion(*this, k);
}

// 0 means not found, also for a record that has no layout yet; positions start at 1, so it cannot
// be mistaken for one.
qsizetype RegistroImpresion::indexOf(const QString &p_strNombre) const
{
    return m_diseno ? m_diseno->propiedades.indexOf(p_strNombre) : 0;
}

QString RegistroImpresion::key(qsizetype p_lngPosicion) const
{
    return m_diseno->propiedades.key(posicion(p_lngPosicion) + 1);
}

const QString &RegistroImpresion::nombre(qsizetype p_lngPosicion) const
{
    return m_diseno->propiedades.data()[posicion(p_lngPosicion)].nombre;
}

const QString &RegistroImpresion::descripcion(qsizetype p_lngPosicion) const
{
    return m_diseno->propiedades.data()[posicion(p_lngPosicion)].descripcion;
}

// A view into the record's own text, without a copy: it must not be kept past a change to the
// record. strValor gives a text that stands by itself.
QStringView RegistroImpresion::valor(qsizetype p_lngPosicion) const
{
    const Tramo &t = m_tramos[posicion(p_lngPosicion)];
    return QStringView(m_textos).mid(t.inicio, t.largo);
}

QString RegistroImpresion::strValor(qsizetype p_lngPosicion) const
{
    const Tramo &t = m_tramos[posicion(p_lngPosicion)];
    return m_textos.mid(t.inicio, t.largo);
}

// A missing property gives an empty text without a box, unlike strPropiedadObjeto, so it cannot be
// told from an empty value.
QString RegistroImpresion::strValor(const QString &p_strNombre) const
{
    const qsizetype k = indexOf(p_strNombre);
    return k > 0 ? strValor(k) : QString();
}

// The values share one text, so changing one moves those after it, and the text is rebuilt. With
// "A", "BB" and "C", putting "XYZ" second gives "AXYZC" and the spans (0,1), (1,3) and (4,1).
void RegistroImpresion::setValor(qsizetype p_lngPosicion, const QString &p_strValor)
{
    const qsizetype i = posicion(p_lngPosicion);
    // An equal value leaves the text as it is, still shared with the line or the record it came
    // from.
    if (valor(p_lngPosicion) == p_strValor)
        return;
    // The values again, one after the other, with the new one in its place.
    qsizetype total = p_strValor.size();
    for (qsizetype k = 0; k < m_tramos.size(); ++k)
        if (k != i)
            total += m_tramos[k].largo;
    QString textos;
    textos.reserve(total);
    for (qsizetype k = 0; k < m_tramos.size(); ++k) {
        const qsizetype inicio = textos.size();
        if (k == i)
            textos += p_strValor;
        else
            textos += QStringView(m_textos).mid(m_tramos[k].inicio, m_tramos[k].largo);
        // Span k is overwritten only after its old value has been copied, and m_textos stays whole
        // until the loop ends, so one pass is enough.
        m_tramos[k] = {inicio, textos.size() - inicio};
    }
    m_textos = std::move(textos);
}

// The layout may be shared with a model, with other records and with the recent ones, so it is
// detached before a name is added; otherwise the name would turn up in all of them without a
// value.
bool RegistroImpresion::tryAdd(const QString &p_strNombre, const QString &p_strDescripcion, const QString &p_strValor)
{
    if (!m_diseno)
        m_diseno = new detail::DisenoRegistro;
    else
        m_diseno.detach();
    // The name goes in first: a duplicate returns before the span is added, and names and spans
    // stay in step.
    if (!m_diseno->propiedades.tryAdd({p_strNombre, p_strDescripcion}, qv::trimmedUpper(p_strNombre)))
        return false;
    // The start is the length of the text before the value is appended, so these two lines cannot
    // change places.
    m_tramos.push_back({m_textos.size(), p_strValor.size()});
    m_textos += p_strValor;
    return true;
}

// Reads and fills records past their public form.
struct LectorRegistro
{
    static bool leer(const QString &p_strTexto, qsizetype p_lngDesde, RegistroImpresion &p_Registro);
    static bool leerComoAnterior(const QString &p_strTexto, qsizetype p_lngDesde,
                                 const QExplicitlySharedDataPointer<detail::DisenoRegistro> &p_Diseno,
                                 RegistroImpresion &p_Registro);
    // The record's values, all at once.
    static void llenar(RegistroImpresion &p_Registro, std::initializer_list<QStringView> p_Valores)
    {
        // The values must come in the order of the layout, one for each property; neither is
        // checked here. The layout itself is left alone.
        qsizetype total = 0;
        for (const QStringView v : p_Valores)
            total += v.size();
        QString textos;
        textos.reserve(total);
        p_Registro.m_tramos.clear();
        for (const QStringView v : p_Valores) {
            p_Registro.m_tramos.push_back({textos.size(), v.size()});
            textos += v;
        }
        p_Registro.m_textos = std::move(textos);
    }
};

// A repeated name, compared trimmed and upper-cased, shows a box and leaves the record as it was,
// with the first value.
void AgregarPropiedad(RegistroImpresion &p_Registro, const QString &p_strPropiedad, const QString &p_strDescripcion,
                      bool, const QString &p_strValor)
{
    qv::trap(QStringLiteral("AgregarPropiedad"), [&] {
        if (!p_Registro.tryAdd(p_strPropiedad, p_strDescripcion, p_strValor))
            throw qv::VbError::duplicateKey();
    });
}

// The builders copy a model made once: the copies share its layout.
RegistroImpresion colCrearRegistroDOC()
{
    static const RegistroImpresion modelo = registroDe({
        {"CODIGO_APLICACION", u"Código de la aplicación"},
        {"VERSION_APLICACION", u"Versión de la aplicación"},
        {"VERSION_LIBRERIA", u"Versión de la librería de impresión"},
        {"TIPO_EJEMPLAR", u"Tipo ejemplar: (I)nt,(A)dmón,(B)orr"},
        {"REFERENCIA", u"Referencia de la declaración"},
        {"FECHA", u"Fecha de generación"},
        {"HORA", u"Hora de generación"},
    });
    return modelo;
}

RegistroImpresion colCrearRegistroPAG()
{
    static const RegistroImpresion modelo = registroDe({
        {"COD_PAGINA", u"Código de la página"},
        {"PREIMPRESO_WMF", u"Archivo WMF"},
        {"NUM_CAMPOS", u"Número de campos impresos"},
        {"NUM_HOJA", u"Número de Hoja"},
        {"DESCRIPCION", u"Descripción"},
        {"GRUPO", u"Grupo"},
        {"ID_CONTENIDO", u"ID Contenido"},
        {"ORIENTACION", u"Orientacion"},
        {"ESPECIAL", u"Especial"},
    });
    return modelo;
}

RegistroImpresion colCrearRegistroCAM()
{
    // AgregarCampo fills these by place, so a change in their order or number must be made there
    // too.
    static const RegistroImpresion modelo = registroDe({
        {"PX", u"Posición X"},
        {"PY", u"Posición Y"},
        {"VALOR", u"Valor"},
        {"TIPO", u"Tipo (TXT,BMP)"},
    });
    return modelo;
}

PaginaImpresion colCrearPagina()
{
    PaginaImpresion pagina;
    pagina.PROPIEDADES = colCrearRegistroPAG();
    return pagina;
}

// The name is trimmed and upper-cased before the lookup, as the keys are. A missing one shows a
// box and gives an empty text, so the caller goes on.
QString strPropiedadObjeto(const RegistroImpresion &p_Registro, const QString &p_strPropiedad)
{
    const qsizetype k = p_Registro.indexOf(qv::trimmedUpper(p_strPropiedad));
    if (k == 0) {
        noEncontrada(p_strPropiedad);
        return QString();
    }
    return p_Registro.strValor(k);
}

// Changes a property that exists and never adds one: an unknown name shows the box and the record
// stays the same.
void strPropiedadObjeto(RegistroImpresion &p_Registro, const QString &p_strPropiedad, const QString &p_strValor)
{
    const qsizetype k = p_Registro.indexOf(qv::trimmedUpper(p_strPropiedad));
    if (k == 0) {
        noEncontrada(p_strPropiedad);
        return;
    }
    p_Registro.setValor(k, p_strValor);
}

QString strPropiedadPagina(const PaginaImpresion &p_Pagina, const QString &p_strPropiedad)
{
    if (!p_Pagina.PROPIEDADES) {
        sinPropiedades();
        return QString();
    }
    return strPropiedadObjeto(*p_Pagina.PROPIEDADES, p_strPropiedad);
}

void strPropiedadPagina(PaginaImpresion &p_Pagina, const QString &p_strPropiedad, const QString &p_strValor)
{
    if (!p_Pagina.PROPIEDADES) {
        sinPropiedades();
        return;
    }
    strPropiedadObjeto(*p_Pagina.PROPIEDADES, p_strPropiedad, p_strValor);
}

void AgregarCampo(PaginaImpresion &p_Pagina, qint32 p_lngX, qint32 p_lngY, const QString &p_strValor,
                  const QString &p_strTipo)
{
    qv::trap(QStringLiteral("AgregarCampo"), [&] {
        if (!p_Pagina.CAMPOS)
            throw qv::VbError::itemNotFound(QStringLiteral("CAMPOS"));
        RegistroImpresion cam = colCrearRegistroCAM();
        // In the order of colCrearRegistroCAM: PX, PY, VALOR, TIPO. The whole record is filled at
        // once, where four calls to setValor would rebuild the text each time.
        LectorRegistro::llenar(cam, {QString::number(p_lngX), QString::number(p_lngY), p_strValor, p_strTipo});
        p_Pagina.CAMPOS->add(std::move(cam));
    });
}

// The mark counts wherever it stands in the code and in either case: " null:3" is a null page too.
bool booPaginaNula(const QString &p_strCodigo)
{
    return qv::trimmedUpper(p_strCodigo).contains(QStringLiteral("NULL:"));
}

namespace {

// The value as a line holds it, appended.
void agregarValorEnLinea(QString &p_strLinea, QStringView p_strValor)
{
    // Only the part just added is cleaned; the quotes already in the line delimit earlier values
    // and must stay. Quotes and line breaks become blanks one for one, so "D'OR" gives "D OR" and
    // the length does not change.
    const qsizetype inicio = p_strLinea.size();
    p_strLinea += p_strValor;
    for (QChar *c = p_strLinea.data() + inicio, *fin = p_strLinea.data() + p_strLinea.size(); c != fin; ++c)
        if (*c == u'\'' || *c == u'"' || *c == u'\r' || *c == u'\n')
            *c = u' ';
}

} // namespace

QString strValorEnLinea(const QString &p_strValor)
{
    QString valor;
    agregarValorEnLinea(valor, p_strValor);
    return valor;
}

QString strLineaRegistro(const QString &p_strTipo, const RegistroImpresion &p_Registro)
{
    const qsizetype n = p_Registro.count();
    // The exact length, to allocate once: the type and its colon, then for each property its name,
    // its value and four characters more (blank, equals sign and two quotes). "CAM: PX='10'
    // PY='20'" is 4 + 8 + 8 = 20.
    qsizetype largo = p_strTipo.size() + 1;
    for (qsizetype k = 1; k <= n; ++k)
        largo += p_Registro.nombre(k).size() + p_Registro.valor(k).size() + 4;
    QString linea;
    linea.reserve(largo);
    linea += p_strTipo;
    linea += u':';
    for (qsizetype k = 1; k <= n; ++k) {
        linea += u' ';
        linea += p_Registro.nombre(k);
        linea += u"='";
        agregarValorEnLinea(linea, p_Registro.valor(k));
        linea += u'\'';
    }
    return linea;
}

bool booDescomponerRegistroImpresion(const QString &p_strLinea, QString &p_strTipo, QString &p_strResto)
{
    const qsizetype dosPuntos = p_strLinea.indexOf(u':');
    // Covers both a line without a colon and one that begins with it, where the type would be
    // empty. Only the first colon splits, so those inside values stay in the rest.
    if (dosPuntos < 1) {
        p_strTipo.clear();
        p_strResto.clear();
        return false;
    }
    p_strTipo = qv::trimmedUpper(p_strLinea.left(dosPuntos));
    p_strResto = p_strLinea.mid(dosPuntos + 1);
    return true;
}

// Tries one known layout without building any names. The layout and the text are set only on
// success; on a mismatch the spans are cleared, so the same record can be tried with the next
// layout.
bool LectorRegistro::leerComoAnterior(const QString &p_strTexto, qsizetype p_lngDesde,
                                      const QExplicitlySharedDataPointer<detail::DisenoRegistro> &p_Diseno,
                                      RegistroImpresion &p_Registro)
{
    // Only the plain form ` NAME='value'`, each name (blanks around it
    // aside) the layout's in its place, one "=" right before its quote: the
    // full reading below gives that line these names and values too.
    const qv::KeyedCollection<detail::NombrePropiedad> &nombres = p_Diseno->propiedades;
    const qsizetype lngNombres = nombres.count();
    const QChar *texto = p_strTexto.constData();
    const qsizetype n = p_strTexto.size();
    const auto comilla = [](QChar c) { return c == u'\'' || c == u'"'; };
    auto &tramos = p_Registro.m_tramos;
    tramos.clear();
    for (qsizetype i = p_lngDesde;;) {
        qsizetype j = i;
        while (j < n && texto[j] != u'=' && !comilla(texto[j]))
            ++j;
        // What follows the last value holds neither an equals sign nor a quote, and is ignored.
        if (j == n)
            break;
        // The order of the tests matters: the count of spans is checked before it is used as an
        // index into the names, and the end of the text before the next character is read.
        if (texto[j] != u'=' || tramos.size() == lngNombres || j + 1 == n || !comilla(texto[j + 1]) ||
            !mismoTexto(qv::withoutBlanks(QStringView(texto + i, j - i)), nombres.data()[tramos.size()].nombre)) {
            tramos.clear();
            return false;
        }
        // Past the equals sign and the quote. In "CAM: PX='10' PY='20'" read from 4, the first
        // equals sign is at 7, so the value is the span (9,2) and the next name starts at 12; the
        // second value is (17,2). Spans count from the start of the whole text, not from
        // p_lngDesde.
        const qsizetype inicio = j + 2;
        qsizetype fin = inicio;
        while (fin < n && !comilla(texto[fin]))
            ++fin;
        if (fin == n)
            break; // a value still open is dropped
        tramos.push_back({inicio, fin - inicio});
        i = fin + 1;
    }
    // Fewer values than names is another layout, even though all those read did match.
    if (tramos.size() != lngNombres) {
        tramos.clear();
        return false;
    }
    p_Registro.m_diseno = p_Diseno;
    p_Registro.m_textos = p_strTexto;
    return true;
}

bool LectorRegistro::leer(const QString &p_strTexto, qsizetype p_lngDesde, RegistroImpresion &p_Registro)
{
    // The lines of a file mostly repeat the names of a line just before, in
    // its order: a record of the same names shares that record's layout (and
    // its name texts), and keeps the line's text for its values. A few
    // recent layouts are kept, as a file's PAG and CAM lines take turns.
    auto &tlsRecientes = disenosRecientes();
    // Emptied first, so a reading that fails or finds nothing leaves no values of an earlier line.
    p_Registro = RegistroImpresion();
    for (auto &d : tlsRecientes)
        if (d && d->booNombresLimpios && leerComoAnterior(p_strTexto, p_lngDesde, d, p_Registro)) {
            // The layout that matched goes to the front, where the next line tries it first.
            std::swap(d, tlsRecientes[0]);
            return true;
        }
    // From here the latest layout serves name by name, to reuse its texts where they agree. It
    // refers to slot 0, so it must not be used once the slots are rotated below.
    QExplicitlySharedDataPointer<detail::DisenoRegistro> &tlsAnterior = tlsRecientes[0];
    return qv::trap(QStringLiteral("colObtenerValoresRegistro"), [&] {
        struct Par
        {
            QString nombre;
            qsizetype inicio, largo;
        };
        // Up to 12 values stay off the heap; a page record has nine.
        QVarLengthArray<Par, 12> pares;
        static const qv::KeyedCollection<detail::NombrePropiedad> ninguno;
        const qv::KeyedCollection<detail::NombrePropiedad> &anterior = tlsAnterior ? tlsAnterior->propiedades : ninguno;
        const bool booLimpios = tlsAnterior && tlsAnterior->booNombresLimpios;
        bool booComoAnterior = true;
        QString nombre;
        qsizetype inicioNombre = p_lngDesde;
        bool booConIgual = false;
        // Below 0 while outside a value, else where the value starts. Inside a value an equals
        // sign is plain text.
        qsizetype inicioValor = -1;
        const qsizetype n = p_strTexto.size();
        for (qsizetype i = p_lngDesde; i < n; ++i) {
            const QChar c = p_strTexto[i];
            const bool comilla = c == u'\'' || c == u'"';
            if (inicioValor < 0) {
                if (c == u'=') {
                    // The name is what came since the last value, trimmed and
                    // upper-cased at each "=" (a second "=" upper-cases again).
                    const QStringView tramo = QStringView(p_strTexto).mid(inicioNombre, i - inicioNombre);
                    inicioNombre = i + 1;
                    booConIgual = true;
                    const qsizetype k = pares.size();
                    const QString *previo = k < anterior.count() ? &anterior.data()[k].nombre : nullptr;
                    // Taken from the layout without upper-casing, which is right only when its
                    // names are known to be their own trimmed upper case; hence the booLimpios
                    // test.
                    if (booLimpios && nombre.isEmpty() && previo && qv::withoutBlanks(tramo) == *previo) {
                        nombre = *previo;
                    } else {
                        // Added to what an earlier equals sign left, so "A=B='x'" gives the name
                        // "AB".
                        nombre += tramo;
                        nombre = qv::trimmedUpper(nombre);
                    }
                } else if (comilla) {
                    // Text between the equals sign and the quote joins the name untrimmed: "PX=
                    // '10'" is named "PX ", though its key is still "PX". The blank at its end
                    // keeps such a layout from being marked as one of plain names.
                    nombre += QStringView(p_strTexto).mid(inicioNombre, i - inicioNombre);
                    inicioValor = i + 1;
                }
            } else if (comilla) {
                // Either quote closes a value, whichever opened it, which is why
                // agregarValorEnLinea blanks both kinds.
                const qsizetype k = pares.size();
                booComoAnterior = booComoAnterior && booConIgual && anterior.keyIs(k + 1, nombre) &&
                                  anterior.data()[k].nombre == nombre;
                pares.push_back({nombre, inicioValor, i - inicioValor});
                nombre.clear();
                booConIgual = false;
                inicioNombre = i + 1;
                inicioValor = -1;
            }
        }
        // A text without a closed value is no failure: the record stays empty and the reading
        // succeeds.
        if (pares.isEmpty())
            return;
        p_Registro.m_textos = p_strTexto;
        // The count is needed as well, since a line that stops early agrees with the layout as far
        // as it goes.
        if (booComoAnterior && pares.size() == anterior.count()) {
            p_Registro.m_diseno = tlsAnterior;
            for (const Par &p : pares)
                p_Registro.m_tramos.push_back({p.inicio, p.largo});
            return;
        }
        auto diseno = QExplicitlySharedDataPointer<detail::DisenoRegistro>(new detail::DisenoRegistro);
        // Each name has its own trap, so a repeated one costs only its own value. Its span is left
        // out too, which keeps spans and names in step.
        for (const Par &p : pares) {
            // The first of two equal names stays (box "AgregarPropiedad").
            const bool agregada = qv::trap(QStringLiteral("AgregarPropiedad"), [&] {
                if (!diseno->propiedades.tryAdd({p.nombre, p.nombre}, qv::trimmedUpper(p.nombre)))
                    throw qv::VbError::duplicateKey();
            });
            if (agregada)
                p_Registro.m_tramos.push_back({p.inicio, p.largo});
        }
        // Worked out once for each new layout, this decides whether later lines may use the quick
        // reading and the quick name comparison.
        diseno->booNombresLimpios =
            std::all_of(diseno->propiedades.begin(), diseno->propiedades.end(),
                        [](const detail::NombrePropiedad &p) { return sinMinusculas(p.nombre); });
        p_Registro.m_diseno = diseno;
        // The last slot comes to the front and is overwritten, so the layout unused longest tends
        // to go: a, b, c, d becomes d, a, b, c and then new, a, b, c.
        std::rotate(std::begin(tlsRecientes), std::end(tlsRecientes) - 1, std::end(tlsRecientes));
        tlsRecientes[0] = std::move(diseno);
    });
}

// The record keeps p_strTexto itself for its values, so a caller can pass a whole line and the
// place after its type instead of cutting it.
bool booLeerValoresRegistro(const QString &p_strTexto, qsizetype p_lngDesde, RegistroImpresion &p_Registro)
{
    return LectorRegistro::leer(p_strTexto, p_lngDesde, p_Registro);
}

// Null only when the reading fails; a text without values gives an empty record.
std::shared_ptr<RegistroImpresion> colObtenerValoresRegistro(const QString &p_strResto)
{
    auto registro = std::make_shared<RegistroImpresion>();
    return LectorRegistro::leer(p_strResto, 0, *registro) ? registro : nullptr;
}

} // namespace gesiimg
