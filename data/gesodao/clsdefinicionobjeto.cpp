// Reading a definition's rows once, the property questions, the typed
// defaults, the value forms and the maps. Every question traps its own
// failure with its own title and gives its default; a map goes on after a
// property that fails and reports only the entries it could not add.
#include "data/gesodao/clsdefinicionobjeto.h"

#include <QHash>

#include <cmath>
#include <optional>

#include "common/funcconversionycolecciones.h"
#include "data/gesodao/propiedad.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesodao {

namespace fc = FuncConversionYColecciones;
using qv::Currency;
using qv::vb::Trim;

namespace detail {

// wholeNumber keeps just the number of a failed conversion, not the error itself; this makes a
// throwable error from such a number again.
qv::VbError columnFailure(int number)
{
    return qv::VbError::of(number);
}

} // namespace detail

namespace {

// The columns a definition reads, found in a row once: by the exact
// (upper-case) field names the row readers give, then, for any not found so,
// without regard to case.
enum Columna {
    kCampo,
    kNum,
    kLonExt,
    kLonSal,
    kContador,
    kContadorAlternativo,
    kPartida,
    kDecimales,
    kTipo,
    kTipoDato,
    kTipoExt,
    kTipoSal,
    kModalidad,
    kTag,
    kObligatorio,
    kAdmiteNeg,
    kSubPartida,
    kDesCas,
    kDesEus,
    kValDef,
    kVarXml,
    // The count of columns, not a column: it sizes both arrays and ends the loops, so a new column
    // goes above it.
    kColumnas
};

// Indexed by Columna, so the names must stand in the order of the enum. The compiler checks no
// more than the size: two names swapped here would load each column's text into the other's field.
const QString kNombresColumnas[kColumnas] = {
    QStringLiteral("CAMPO"),      QStringLiteral("NUM"),        QStringLiteral("LON_EXT"),
    QStringLiteral("LON_SAL"),    QStringLiteral("CONTADOR"),   QStringLiteral("CONTADOR_ALTERNATIVO"),
    QStringLiteral("PARTIDA"),    QStringLiteral("DECIMALES"),  QStringLiteral("TIPO"),
    QStringLiteral("TIPO_DATO"),  QStringLiteral("TIPO_EXT"),   QStringLiteral("TIPO_SAL"),
    QStringLiteral("MODALIDAD"),  QStringLiteral("TAG"),        QStringLiteral("OBLIGATORIO"),
    QStringLiteral("ADMITE_NEG"), QStringLiteral("SUBPARTIDA"), QStringLiteral("DES_CAS"),
    QStringLiteral("DES_EUS"),    QStringLiteral("VAL_DEF"),    QStringLiteral("VAR_XML"),
};

// One pointer per column into the row itself, null where the row lacks the column. Nothing is
// copied, so the row must outlive this object and stay unchanged meanwhile; booCargarPropiedad
// keeps it as a local for that reason.
struct Columnas
{
    const QString *valor[kColumnas] = {};

    explicit Columnas(const RegistroBAS &row)
    {
        // Static, so the name table is hashed once for all the rows and each field then costs one
        // look-up.
        static const QHash<QString, int> posiciones = [] {
            QHash<QString, int> h;
            for (int c = 0; c < kColumnas; ++c)
                h.insert(kNombresColumnas[c], c);
            return h;
        }();
        for (qsizetype i = 1; i <= row.count(); ++i) {
            const auto it = posiciones.constFind(row.key(i));
            // The first field of a given name wins; a later one with the same name does not
            // replace it.
            if (it != posiciones.constEnd() && !valor[*it])
                valor[*it] = &row.item(i);
        }
        // A column still null after this is absent. wholeNumber records that as a failure, while
        // text and flag leave the result marked as not present.
        for (int c = 0; c < kColumnas; ++c)
            if (!valor[c])
                valor[c] = row.find(kNombresColumnas[c]);
    }
};

// A text of at most `digits` digits and an optional "-": its number.
std::optional<qint32> plainNumber(const QString &text, int digits)
{
    // Both the place of the first digit and the mark of a negative number: for "-12" it is 1, the
    // loop reads 12 and the last line gives -12.
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    // Refuses the empty text and a lone "-". The limit on digits also keeps the sum from
    // overflowing: nine digits reach 999999999, below the 2147483647 that qint32 holds.
    if (i == text.size() || text.size() - i > digits)
        return std::nullopt;
    qint32 value = 0;
    for (qsizetype k = i; k < text.size(); ++k) {
        // A plus sign, an inner blank or a decimal point ends the short way here, and wholeNumber
        // passes the text on to the full conversions.
        if (text[k] < u'0' || text[k] > u'9')
            return std::nullopt;
        value = value * 10 + (text[k].unicode() - u'0');
    }
    return i ? -value : value;
}

// A whole-number column (NUM, LON_EXT, LON_SAL, CONTADOR, ...): an empty or
// non-numeric text is a failure. With emptyIsZero (PARTIDA) the empty text
// is 0; with leadingNumber (DECIMALES) the leading number of the text is
// read and rounded to a 16-bit number.
detail::Entero wholeNumber(const QString *text, bool emptyIsZero = false, bool leadingNumber = false)
{
    detail::Entero result;
    // An absent column is recorded in the result, not thrown, so the row still loads and the
    // failure comes out when that column is asked for.
    if (!text) {
        result.fallo = 5;
        return result;
    }
    const QString value = leadingNumber || emptyIsZero ? Trim(*text) : qv::trimmedUpper(*text);
    if (emptyIsZero && value.isEmpty())
        return result;
    // Digits alone read as the conversions would read them.
    if (auto plain = plainNumber(value, leadingNumber ? 4 : 9)) {
        result.valor = *plain;
        return result;
    }
    // Reached by what plainNumber refused. DECIMALES takes the short way up to four digits, which
    // fit 16 bits; "12345" comes here and CInt judges its range. A failed conversion leaves its
    // number in fallo.
    if (auto failure = qv::attempt([&] {
            result.valor =
                leadingNumber ? qv::vb::CInt(qv::Variant(qv::vb::Val(value))) : qv::vb::CLng(qv::Variant(value));
        }))
        result.fallo = failure->number();
    return result;
}

// Codes compared with literals are Normalised; VAL_DEF is just Trimmed, since the case of a
// default text counts; descriptions and VAR_XML stay as stored.
enum class Form { AsStored, Trimmed, Normalised };

// Keeps an absent column apart from an empty one: null leaves presente unset, an empty text sets
// it with an empty value.
detail::Texto text(const QString *value, Form form)
{
    detail::Texto result;
    if (value) {
        result.presente = true;
        result.valor = form == Form::AsStored  ? *value
                       : form == Form::Trimmed ? Trim(*value)
                                               : qv::trimmedUpper(*value);
    }
    return result;
}

// Any text other than the yes mark, the empty one included, is a valid "no"; " s " counts as "S"
// after trimming and upper-casing.
detail::Marca flag(const QString *value, const QString &yes)
{
    detail::Marca result;
    if (value) {
        result.presente = true;
        result.valor = qv::trimmedUpper(*value) == yes;
    }
    return result;
}

// A question's answer: its failure shows the question's box and gives the
// fallback.
template <class T, class F> T answer(const QString &title, T fallback, F &&step)
{
    // The fallback is in place before the step runs: a step that throws never reaches the
    // assignment, so the fallback is what returns. T comes from the fallback, which is why callers
    // write qint32(0) or qint16(0) and not a bare 0.
    T result = fallback;
    qv::trap(title, [&] { result = step(); });
    return result;
}

// The value converted to text and trimmed, as the language writes it.
QString asText(const qv::Variant &value)
{
    return Trim(qv::vb::CStr(value));
}

// Whether the value equals 0 as the language compares a value with a number:
// a text that is no number fails.
bool isZero(const qv::Variant &value)
{
    return qv::vb::CDbl(value) == 0.0;
}

// For the file form, where an empty number or code is written as "0".
QString orZero(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// "DD-MM-YYYY" as "YYYY" + separator + "MM" + separator + "DD".
QString yearFirst(const QString &date, const QString &separator)
{
    // Cuts by fixed places, so the date must have two-digit day and month: "05-03-2024" gives
    // "2024-03-05" with "-" and "20240305" with an empty separator. Callers in the PAN and FIC
    // forms test for an empty date first.
    return date.mid(6, 4) + separator + date.mid(3, 2) + separator + date.left(2);
}

// The amount times 10 to the power of the decimals, as an amount.
Currency scaled(Currency amount, qint16 decimals)
{
    // Negative decimals divide, through a double: 150 with -1 becomes 15.
    if (decimals < 0)
        return Currency::fromDouble(amount.toDouble() * std::pow(10.0, decimals));
    // Whole steps of ten stay in Currency and bring in no floating-point error: 12.5 with 2
    // decimals goes 125, 1250. With 0 decimals the amount returns as it came.
    for (qint16 i = 0; i < decimals; ++i)
        amount = amount * qint64(10);
    return amount;
}

// The class of values each data type names; any other is Otro.
ClaseDato claseDe(const detail::Texto &tipoDato)
{
    // The look-up is exact, so the type must come trimmed and in upper case, as booCargarPropiedad
    // stores it. Several names share a class: PORCENTAJE is handled as REAL, EPIGRAFE and MARCA as
    // TEXTO. A type added here takes its format in all three value forms from the class chosen.
    static const QHash<QString, ClaseDato> kClases = {
        {QStringLiteral("IMPORTE"), ClaseDato::Importe}, {QStringLiteral("ENTERO_EDIT"), ClaseDato::EnteroEdit},
        {QStringLiteral("FECHA"), ClaseDato::Fecha},     {QStringLiteral("REAL"), ClaseDato::Real},
        {QStringLiteral("PORCENTAJE"), ClaseDato::Real}, {QStringLiteral("TEXTO"), ClaseDato::Texto},
        {QStringLiteral("EPIGRAFE"), ClaseDato::Texto},  {QStringLiteral("MARCA"), ClaseDato::Texto},
        {QStringLiteral("LOGICO"), ClaseDato::Logico},   {QStringLiteral("CODIGO"), ClaseDato::Codigo},
        {QStringLiteral("ENTERO"), ClaseDato::Entero},
    };
    return tipoDato.presente ? kClases.value(tipoDato.valor, ClaseDato::Otro) : ClaseDato::Otro;
}

// The memory types that get a place in a new object. Keep it in step with the branches of
// valorDefecto: a type accepted here without a branch there would be stored as an empty text.
bool isMemoryType(const QString &tipo)
{
    return tipo == u"LNG" || tipo == u"CUR" || tipo == u"BOO" || tipo == u"STR";
}

// Counters and box numbers share this key form: 125 gives "K_125".
QString counterKey(qint32 counter)
{
    return QStringLiteral("K_") + QString::number(counter);
}

// The key of a counter that reads and is not 0.
QString counterKey(const detail::Entero &counter)
{
    // The empty key stands for "no entry". The walks pass over a counter that is 0 or unreadable
    // before they use its key.
    return counter.fallo || counter.valor == 0 ? QString() : counterKey(counter.valor);
}

// Runs over the properties in order inside one trap titled `title`; add puts
// a property's entry in its table, or passes it over, and is false only when
// the key was taken: that is told in a box and the pass goes on.
// With `only`, over those properties (from 1) alone.
template <class Add>
bool addEachProperty(const clsDefinicionObjeto &definition, const QString &title, Add add,
                     const std::vector<qint16> *only = nullptr)
{
    // Two kinds of trouble give false. A taken key shows a box and the walk goes on to the next
    // property; an error thrown out of add reaches the trap and ends the walk, with the entries
    // added so far left in the table.
    bool result = true;
    auto one = [&](qint16 i) {
        if (!add(definition.propiedad(i))) {
            qv::MsgBox(qv::VbError::duplicateKey().description(), qv::vbInformation, title);
            result = false;
        }
    };
    if (!qv::trap(title, [&] {
            if (only)
                for (const qint16 i : *only)
                    one(i);
            else
                for (qint16 i = 1; i <= definition.intNumPropiedades(); ++i)
                    one(i);
        }))
        result = false;
    return result;
}

} // namespace

// Constructor and destructor are defined here, where Propiedad is a complete type, as destroying
// the unique_ptrs that hold the properties requires.
clsDefinicionObjeto::clsDefinicionObjeto() = default;
clsDefinicionObjeto::~clsDefinicionObjeto() = default;

// Reads the whole row into a new Propiedad first and touches the definition last. An unreadable
// number does not stop the load, since wholeNumber records it; a missing CAMPO or a repeated one
// does, with a box and false, and the property is not added.
bool clsDefinicionObjeto::booCargarPropiedad(const RegistroBAS &p_Propiedad)
{
    return qv::trap(QStringLiteral("Cargar Propiedad"), [&] {
        const Columnas c(p_Propiedad);
        // Without CAMPO there is no key to file the property under, so this one absent column
        // refuses the row.
        if (!c.valor[kCampo])
            throw qv::VbError::invalidCall();
        const QString &strCampo = *c.valor[kCampo];
        auto p = std::make_unique<Propiedad>();
        // Two names are kept: campo as stored, which is the key in new objects, and nombre trimmed
        // and in upper case, by which the walks ask for the value. They can differ, and that is
        // why resuelta looks the property up again.
        p->campo = strCampo;
        p->nombre = qv::trimmedUpper(strCampo);
        p->num = wholeNumber(c.valor[kNum]);
        p->lonExt = wholeNumber(c.valor[kLonExt]);
        p->lonSal = wholeNumber(c.valor[kLonSal]);
        p->contador = wholeNumber(c.valor[kContador]);
        p->contadorAlternativo = wholeNumber(c.valor[kContadorAlternativo]);
        p->partida = wholeNumber(c.valor[kPartida], true);
        // Both options are on: an empty DECIMALES is 0 without a failure, and other text gives its
        // leading number.
        p->decimales = wholeNumber(c.valor[kDecimales], true, true);
        p->tipo = text(c.valor[kTipo], Form::Normalised);
        p->tipoDato = text(c.valor[kTipoDato], Form::Normalised);
        p->tipoExterno = text(c.valor[kTipoExt], Form::Normalised);
        p->tipoSalida = text(c.valor[kTipoSal], Form::Normalised);
        p->modalidad = text(c.valor[kModalidad], Form::Normalised);
        p->tag = text(c.valor[kTag], Form::Normalised);
        p->obligatorio = flag(c.valor[kObligatorio], QStringLiteral("S"));
        p->admiteNegativo = flag(c.valor[kAdmiteNeg], QStringLiteral("S"));
        p->subPartida = flag(c.valor[kSubPartida], QStringLiteral("X"));
        p->desCas = text(c.valor[kDesCas], Form::AsStored);
        p->desEus = text(c.valor[kDesEus], Form::AsStored);
        p->valDef = text(c.valor[kValDef], Form::Trimmed);
        p->varXml = text(c.valor[kVarXml], Form::AsStored);
        // The class and the keys are worked out once here from the columns just read, so these
        // lines must follow the readings of tipoDato, contador and contadorAlternativo.
        p->clase = claseDe(p->tipoDato);
        p->claveContador = counterKey(p->contador);
        p->claveContadorAlternativo = counterKey(p->contadorAlternativo);
        // Only a positive box number gets its text and key; booObtenerTablaPartidas passes over a
        // property with 0 or less before it would use them.
        if (!p->partida.fallo && p->partida.valor > 0) {
            p->textoPartida = QString::number(p->partida.valor);
            p->clavePartida = counterKey(p->partida.valor);
        }
        // Must come before the changes below: if it fails, m_exactos and m_propiedades are still
        // as they were. The order in m_filas has to match that of m_propiedades, because the
        // look-up by name uses the position in one as the index in the other.
        m_filas.add(p_Propiedad, strCampo); // a CAMPO already held fails here
        // Positions count from 1 and the indices in m_exactos from 0: the third property gets
        // posicion 3 and index 2. Both are taken before the push_back changes the size.
        p->posicion = qsizetype(m_propiedades.size()) + 1;
        m_exactos.insert(strCampo, qsizetype(m_propiedades.size()));
        m_propiedades.push_back(std::move(p));
        // These three were worked out from the properties held until now: the ready-made object,
        // the selection by counters and the one by box number. Kept after a load, they would leave
        // the new property out.
        m_prototipo.reset();
        m_porContadores.reset();
        m_conPartida.reset();
        // A new CAMPO can be what an earlier name finds.
        for (const auto &q : m_propiedades)
            q->resueltaHecha = false;
    });
}

// Gives null for an unknown name and does not throw. The exact spelling is tried first in a hash;
// any other goes to the index of m_filas, where 0 means not found and position n is element n - 1.
const clsDefinicionObjeto::Propiedad *clsDefinicionObjeto::propiedad(const QString &p_strPropiedad) const
{
    const auto exacto = m_exactos.constFind(p_strPropiedad);
    if (exacto != m_exactos.constEnd())
        return m_propiedades[size_t(*exacto)].get();
    const qsizetype i = m_filas.indexOf(p_strPropiedad);
    return i == 0 ? nullptr : m_propiedades[size_t(i - 1)].get();
}

namespace {

using Propiedad = clsDefinicionObjeto::Propiedad;

// Turns "not found" into an error. Call it inside a trap or an attempt, so that an unknown
// property ends in the same way as a column that cannot be read.
const Propiedad &found(const Propiedad *p)
{
    if (!p)
        throw qv::VbError::invalidCall();
    return *p;
}

// The property that the walks find when they ask for q by its name.
const Propiedad *resuelta(const clsDefinicionObjeto &definition, const Propiedad &q)
{
    // The flag is separate from the pointer because null is an answer too and need not be looked
    // up twice. The raw pointer survives later loads, since a growing vector moves the unique_ptrs
    // and not the properties, and each load clears the flag. The answer is written into q although
    // q is const, so const walks do change shared state.
    if (!q.resueltaHecha) {
        q.resuelta = definition.propiedad(q.nombre);
        q.resueltaHecha = true;
    }
    return q.resuelta;
}

// The property questions on a property already looked up: the same boxes
// and defaults as asking by name.
qint32 contador(const Propiedad *p, bool alternativo)
{
    // found is called inside the step and not before it, so a null property shows the "Contador"
    // box and counts as 0, which the walks take as "no entry".
    return answer(QStringLiteral("Contador"), qint32(0),
                  [&] { return alternativo ? found(p).contadorAlternativo.get() : found(p).contador.get(); });
}

qint16 decimales(const Propiedad *p)
{
    // The narrowing loses nothing: DECIMALES was read as at most four digits or through CInt, and
    // both fit 16 bits.
    return answer(QStringLiteral("Decimales"), qint16(0), [&] { return qint16(found(p).decimales.get()); });
}

qint32 numero(const Propiedad *p)
{
    return answer(QStringLiteral("Longitud del campo"), qint32(0), [&] { return found(p).num.get(); });
}

// Gives a reference to avoid a copy per value, so the fallback has to be a static and not a local.
const QString &tipoDato(const Propiedad *p)
{
    static const QString vacio;
    if (p && p->tipoDato.presente)
        return p->tipoDato.valor;
    // Called for its failure alone: get or found raises the error that the box shows, and the
    // result is dropped.
    qv::trap(QStringLiteral("Tipo Dato"), [&] { (void)found(p).tipoDato.get(); });
    return vacio;
}

// The value of the property from its place in a new object, or from that
// place moved as far as the last value read had moved (values written since
// stand last, in the order written), when the key there is the name exactly:
// keys are unique regardless of case, so it is the item the name finds.
// Otherwise found by name; the empty name is left to the look-up's failure.
// *p_lngVisto, when given, is where the property stood in the object before
// (objects filled alike hold it at one place): tried first, on the same
// ground, then updated.
const qv::Variant &valor(const ObjetoMEM &p_Objeto, const QString &p_strPropiedad, qsizetype p_lngPosicion,
                         qsizetype *p_lngDesplazamiento = nullptr, qsizetype *p_lngVisto = nullptr)
{
    // The remembered place is used only if the key there is still the name asked for; an outdated
    // place merely costs the ordinary search below.
    if (p_lngVisto && !p_strPropiedad.isEmpty() && p_Objeto.keyIs(*p_lngVisto, p_strPropiedad))
        return p_Objeto.item(*p_lngVisto);
    qsizetype i = 0;
    if (!p_strPropiedad.isEmpty()) {
        // Example: a property left out of the new object moves the later ones down, so the
        // property of position 5 is found by name at 4 and the shift becomes -1. For position 6
        // the place 6 is tried first, then 5, without a search by name.
        if (p_Objeto.keyIs(p_lngPosicion, p_strPropiedad))
            i = p_lngPosicion;
        else if (p_lngDesplazamiento && p_Objeto.keyIs(p_lngPosicion + *p_lngDesplazamiento, p_strPropiedad))
            i = p_lngPosicion + *p_lngDesplazamiento;
    }
    if (i == 0)
        i = p_Objeto.indexOf(p_strPropiedad);
    if (i == 0)
        return p_Objeto.item(p_strPropiedad); // fails as the look-up does
    // Kept for the next property of the same walk. A property found at its own place sets the
    // shift back to 0.
    if (p_lngDesplazamiento)
        *p_lngDesplazamiento = i - p_lngPosicion;
    if (p_lngVisto)
        *p_lngVisto = i;
    return p_Objeto.item(i);
}

} // namespace

// The throwing look-up, for use inside the step of a question; the value forms and walks use
// propiedad, which gives null.
const clsDefinicionObjeto::Propiedad &clsDefinicionObjeto::buscar(const QString &p_strPropiedad) const
{
    return found(propiedad(p_strPropiedad));
}

qint32 clsDefinicionObjeto::lngNumero(const QString &p) const
{
    return numero(propiedad(p));
}

// The look-up runs inside the step, so an unknown name and an unreadable column end alike: the box
// with this title, then 0. The questions below that call buscar follow the same pattern.
qint32 clsDefinicionObjeto::lngLongitudExterna(const QString &p) const
{
    return answer(QStringLiteral("Longitud externa del campo"), qint32(0), [&] { return buscar(p).lonExt.get(); });
}

qint32 clsDefinicionObjeto::lngLongitudSalida(const QString &p) const
{
    return answer(QStringLiteral("Longitud salida del campo"), qint32(0), [&] { return buscar(p).lonSal.get(); });
}

qint32 clsDefinicionObjeto::lngContador(const QString &p) const
{
    return contador(propiedad(p), false);
}

qint32 clsDefinicionObjeto::lngContadorAlternativo(const QString &p) const
{
    return contador(propiedad(p), true);
}

// An empty PARTIDA was read as 0 and shows no box here; an absent or non-numeric one does.
qint32 clsDefinicionObjeto::lngPartida(const QString &p) const
{
    return answer(QStringLiteral("Partida"), qint32(0), [&] { return buscar(p).partida.get(); });
}

qint16 clsDefinicionObjeto::intDecimales(const QString &p) const
{
    return decimales(propiedad(p));
}

QString clsDefinicionObjeto::strTipoMemoria(const QString &p) const
{
    return answer(QStringLiteral("Tipo Memoria"), QString(), [&] { return buscar(p).tipo.get(); });
}

QString clsDefinicionObjeto::strTipoDato(const QString &p) const
{
    return answer(QStringLiteral("Tipo Dato"), QString(), [&] { return buscar(p).tipoDato.get(); });
}

QString clsDefinicionObjeto::strTipoExterno(const QString &p) const
{
    return answer(QStringLiteral("Tipo Externo"), QString(), [&] { return buscar(p).tipoExterno.get(); });
}

QString clsDefinicionObjeto::strTipoSalida(const QString &p) const
{
    return answer(QStringLiteral("Tipo Salida"), QString(), [&] { return buscar(p).tipoSalida.get(); });
}

QString clsDefinicionObjeto::strModalidad(const QString &p) const
{
    return answer(QStringLiteral("Modalidad"), QString(), [&] { return buscar(p).modalidad.get(); });
}

QString clsDefinicionObjeto::strTag(const QString &p) const
{
    return answer(QStringLiteral("Tag"), QString(), [&] { return buscar(p).tag.get(); });
}

// True for "S" alone. An absent column is a failure and shows the box before giving false; an
// empty one is a plain false.
bool clsDefinicionObjeto::booObligatorio(const QString &p) const
{
    return answer(QStringLiteral("Obligatorio"), false, [&] { return buscar(p).obligatorio.get(); });
}

bool clsDefinicionObjeto::booAdmiteNegativo(const QString &p) const
{
    return answer(QStringLiteral("Admite Negativo"), false, [&] { return buscar(p).admiteNegativo.get(); });
}

// The mark for yes is "X" here, not the "S" of the two questions above.
bool clsDefinicionObjeto::booSubPartida(const QString &p) const
{
    return answer(QStringLiteral("SubPartida"), false, [&] { return buscar(p).subPartida.get(); });
}

QString clsDefinicionObjeto::strDescripcion(const QString &p, const QString &p_strIdioma) const
{
    return answer(QStringLiteral("Descripcion"), QString(), [&] {
        const Propiedad &prop = buscar(p);
        // "E", in either case and with blanks around it, takes DES_EUS; any other language, the
        // empty one included, takes DES_CAS.
        return qv::trimmedUpper(p_strIdioma) == u"E" ? prop.desEus.get() : prop.desCas.get();
    });
}

// The trap here serves an unknown property. Trouble with the default itself is told inside
// valorDefecto, under the same title, and still gives a value. Whether the result was clean
// matters to booCrearObjeto, not here.
qv::Variant clsDefinicionObjeto::varValorDefecto(const QString &p) const
{
    return answer(QStringLiteral("Valor por defecto"), qv::Variant(QString()), [&] {
        bool booLimpio = true;
        return valorDefecto(buscar(p), booLimpio);
    });
}

// Gives the default in the type that TIPO names and keeps it in p.defecto, but only when it was
// worked out without trouble. p_booLimpio tells the caller whether that was so; one that was not
// is worked out again at each call, so its box shows each time.
qv::Variant clsDefinicionObjeto::valorDefecto(const Propiedad &p, bool &p_booLimpio) const
{
    p_booLimpio = true;
    if (p.defecto)
        return *p.defecto;
    // What returns if VAL_DEF or TIPO cannot be read, and also for a memory type without a branch
    // below.
    qv::Variant resultado = QString();
    if (auto failure = qv::attempt([&] {
            const QString &strTexto = p.valDef.get();
            const QString &strTipo = p.tipo.get();
            if (strTipo == u"CUR") {
                // Each numeric branch sets its typed zero before converting, so a failure further
                // on returns a zero of the right type and not the empty text.
                resultado = Currency();
                // Leaves the lambda, not the method: an empty default counts as clean and the zero
                // is kept below.
                if (strTexto.isEmpty())
                    return;
                qint16 intDecimales = 0;
                // A nested attempt, so that unreadable decimals show their own box and the
                // conversion goes on with 0 decimals instead of ending in the outer failure.
                if (auto fallo = qv::attempt([&] { intDecimales = qint16(p.decimales.get()); })) {
                    qv::MsgBox(fallo->description(), qv::vbInformation, QStringLiteral("Decimales"));
                    p_booLimpio = false;
                }
                bool booCorrecto = true;
                resultado = fc::curBAS_MEM(strTexto, intDecimales, &booCorrecto);
                // curBAS_MEM reports through its flag; the two are joined so that a good
                // conversion does not hide decimals that failed.
                p_booLimpio = p_booLimpio && booCorrecto;
            } else if (strTipo == u"LNG") {
                resultado = qint32(0);
                if (!strTexto.isEmpty())
                    resultado = qv::vb::roundToLong(qv::vb::Val(strTexto));
            } else if (strTipo == u"BOO") {
                // VAL_DEF was trimmed but not upper-cased, so "s" gives false here, unlike in the
                // yes/no columns.
                resultado = strTexto == u"S";
            } else if (strTipo == u"STR") {
                resultado = strTexto;
            }
        })) {
        // The value set before the failure still returns; the box only tells of it.
        qv::MsgBox(failure->description(), qv::vbInformation, QStringLiteral("Valor por defecto"));
        p_booLimpio = false;
    }
    if (p_booLimpio)
        p.defecto = resultado;
    return resultado;
}

QString clsDefinicionObjeto::strPropiedad(qint16 p_intNdx) const
{
    return answer(QStringLiteral("Propiedad"), QString(), [&] {
        // Indices run from 1, so 0 is out of range. The name given is the normalised one, while
        // ObtenerListaPropiedades lists campo as stored.
        if (p_intNdx < 1 || p_intNdx > intNumPropiedades())
            throw qv::VbError::subscriptOutOfRange();
        return propiedad(p_intNdx).nombre;
    });
}

// Fills the list in the order the properties were loaded. A failure shows no box and leaves the
// names added up to then.
void clsDefinicionObjeto::ObtenerListaPropiedades(ListaNombres &p_Lista) const
{
    qv::trapSilently([&] {
        p_Lista.clear();
        p_Lista.reserve(qsizetype(m_propiedades.size()));
        for (const auto &p : m_propiedades)
            p_Lista.add(p->campo);
    });
}

// The first creation without trouble is kept as a model and later calls copy it. A creation that
// showed any box is not kept, so the next one goes through the properties again and shows its
// boxes again.
bool clsDefinicionObjeto::booCrearObjeto(ObjetoMEM &p_Objeto) const
{
    if (m_prototipo) {
        p_Objeto = *m_prototipo;
        return true;
    }
    ObjetoMEM nuevo;
    nuevo.reserve(qsizetype(m_propiedades.size()));
    bool booLimpio = true;
    const bool booCorrecto = qv::trap(QStringLiteral("Crear Objeto"), [&] {
        p_Objeto.clear();
        for (const auto &p : m_propiedades) {
            QString strTipo;
            if (p->tipo.presente) {
                strTipo = p->tipo.valor;
            } else {
                // Takes the place of strTipoMemoria's box. strTipo stays empty, so the same
                // property also gets the unknown-type box below.
                qv::MsgBox(qv::VbError::invalidCall().description(), qv::vbInformation, QStringLiteral("Tipo Memoria"));
                booLimpio = false;
            }
            if (isMemoryType(strTipo)) {
                bool booDefectoLimpio = true;
                // Stored under campo and in load order, so a property stands at its posicion as
                // long as none before it was left out; valor counts on that for its first try.
                nuevo.add(valorDefecto(*p, booDefectoLimpio), p->campo);
                booLimpio = booLimpio && booDefectoLimpio;
            } else {
                // The property gets no entry and the rest move up one place, but the method can
                // still return true: only an error thrown to the trap makes it false.
                qv::MsgBox(QStringLiteral("Propiedad de tipo desconocido '") + strTipo + u'\'', qv::vbInformation,
                           QStringLiteral("Crear Objeto"));
                booLimpio = false;
            }
        }
    });
    // The test for an empty object protects the call of key(1), which needs a first item.
    if (booCorrecto && booLimpio && !nuevo.isEmpty()) {
        // Built once with its key index, which the copies then share.
        nuevo.contains(nuevo.key(1));
        m_prototipo = nuevo;
    }
    // Done after a failure too: the caller then receives the entries built so far, together with
    // false.
    p_Objeto = std::move(nuevo);
    return booCorrecto;
}

namespace {

// Returns the empty text so that a form can show the box and end in one statement.
QString unlisted(const clsDefinicionObjeto &definition, const QString &p_strPropiedad, const QString &p_strTipoDato,
                 const QString &p_strTitulo)
{
    qv::MsgBox(QStringLiteral("La propiedad '") + p_strPropiedad + QStringLiteral("' del objeto '") +
                   definition.strNombre + QStringLiteral("' tiene un tipo desconocido '") + p_strTipoDato + u'\'',
               qv::vbInformation, p_strTitulo);
    return QString();
}

// Each form reads the value, then the data type (whose failure shows its own
// box and counts as no type), as the property questions would.
QString valorPAN(const clsDefinicionObjeto &definition, const QString &p_strPropiedad, const Propiedad *p,
                 qsizetype p_lngPosicion, qsizetype *p_lngDesplazamiento, const ObjetoMEM &p_ValoresObjeto,
                 const QString &p_strIdioma)
{
    const QString strTitulo = QStringLiteral("Valor PAN");
    return answer(strTitulo, QString(), [&]() -> QString {
        // The value is read before the type, so a property missing from the object fails first and
        // its type is not asked for.
        const qv::Variant &v = valor(p_ValoresObjeto, p_strPropiedad, p_lngPosicion, p_lngDesplazamiento);
        const QString &strTipoDato = tipoDato(p);
        // A null p counts as Otro. tipoDato has already shown its box by then, and unlisted adds a
        // second one with an empty type.
        switch (p ? p->clase : ClaseDato::Otro) {
        case ClaseDato::Importe: return fc::strCurrencyMEM_PAN(qv::vb::CCur(v), true, 2, false);
        case ClaseDato::EnteroEdit: return fc::strCurrencyMEM_PAN(qv::vb::CCur(v), true, 0, false);
        // An empty date stays empty and is not cut up. The year goes first for the language "E"
        // exactly, with no trimming or upper-casing here: "05-03-2024" becomes "2024-03-05".
        case ClaseDato::Fecha: {
            const QString strFecha = fc::strFormatearFecha(qv::vb::CStr(v));
            return p_strIdioma == u"E" && !strFecha.isEmpty() ? yearFirst(strFecha, QStringLiteral("-")) : strFecha;
        }
        // Decimals that cannot be read show their own box and the amount is written with 0
        // decimals.
        case ClaseDato::Real: return fc::strCurrencyMEM_PAN(qv::vb::CCur(v), false, decimales(p), false);
        case ClaseDato::Texto: return asText(v);
        case ClaseDato::Logico: return qv::vb::CBool(v) ? QStringLiteral("X") : QString();
        // The format is a row of NUM zeros: with NUM 4 the code 27 becomes "0027". A negative or
        // unreadable NUM counts as 0.
        case ClaseDato::Codigo: return Trim(qv::vb::Format(v, QString(qMax(numero(p), 0), u'0')));
        // A zero is left blank on this form. A text that is no number fails in isZero, which gives
        // the box and an empty result.
        case ClaseDato::Entero: return isZero(v) ? QString() : asText(v);
        case ClaseDato::Otro: break;
        }
        return unlisted(definition, p_strPropiedad, strTipoDato, strTitulo);
    });
}

// The file form; a failure of the value is thrown.
QString formaFIC(const clsDefinicionObjeto &definition, const QString &p_strPropiedad, const Propiedad *p,
                 qsizetype p_lngPosicion, qsizetype *p_lngDesplazamiento, const ObjetoMEM &p_ValoresObjeto,
                 qsizetype *p_lngVisto, const QString &p_strTitulo)
{
    const qv::Variant &v = valor(p_ValoresObjeto, p_strPropiedad, p_lngPosicion, p_lngDesplazamiento, p_lngVisto);
    const QString &strTipoDato = tipoDato(p);
    switch (p ? p->clase : ClaseDato::Otro) {
    // Numbers are never empty in the file form: an empty result becomes "0", while an empty date
    // or text stays empty.
    case ClaseDato::Importe: return orZero(fc::strCurrencyMEM_FIC(qv::vb::CCur(v), 2));
    case ClaseDato::EnteroEdit: return orZero(fc::strCurrencyMEM_FIC(qv::vb::CCur(v), 0));
    case ClaseDato::Fecha: {
        const QString strFecha = fc::strFormatearFecha(qv::vb::CStr(v));
        // No separator here: "05-03-2024" is written "20240305".
        return strFecha.isEmpty() ? strFecha : yearFirst(strFecha, QString());
    }
    case ClaseDato::Real: return orZero(fc::strCurrencyMEM_FIC(qv::vb::CCur(v), decimales(p)));
    case ClaseDato::Texto: return asText(v);
    case ClaseDato::Logico: return qv::vb::CBool(v) ? QStringLiteral("X") : QString();
    // Codes are not padded to NUM as on the PAN form, and the value is not compared with 0, so a
    // code that is no number passes through as it is.
    case ClaseDato::Codigo:
    case ClaseDato::Entero: return orZero(asText(v));
    case ClaseDato::Otro: break;
    }
    return unlisted(definition, p_strPropiedad, strTipoDato, p_strTitulo);
}

// formaFIC inside a trap: a failure shows the "Valor FIC" box and gives the empty text.
// booValorDirecto calls formaFIC itself, because it must not show a box.
QString valorFIC(const clsDefinicionObjeto &definition, const QString &p_strPropiedad, const Propiedad *p,
                 qsizetype p_lngPosicion, qsizetype *p_lngDesplazamiento, const ObjetoMEM &p_ValoresObjeto,
                 qsizetype *p_lngVisto = nullptr)
{
    const QString strTitulo = QStringLiteral("Valor FIC");
    return answer(strTitulo, QString(), [&] {
        return formaFIC(definition, p_strPropiedad, p, p_lngPosicion, p_lngDesplazamiento, p_ValoresObjeto, p_lngVisto,
                        strTitulo);
    });
}

// The box-table form; a failure of the value is thrown.
QString formaTablaPartidas(const clsDefinicionObjeto &definition, const QString &p_strPropiedad, const Propiedad *p,
                           qsizetype p_lngPosicion, qsizetype *p_lngDesplazamiento, const ObjetoMEM &p_ValoresObjeto,
                           bool p_booValorRenta, qsizetype *p_lngVisto, const QString &p_strTitulo)
{
    const qv::Variant &v = valor(p_ValoresObjeto, p_strPropiedad, p_lngPosicion, p_lngDesplazamiento, p_lngVisto);
    const QString &strTipoDato = tipoDato(p);
    switch (p ? p->clase : ClaseDato::Otro) {
    case ClaseDato::Importe: return fc::strQuitarPuntoDecimal(fc::strCurrencyMEM_FIC(qv::vb::CCur(v), 2));
    case ClaseDato::EnteroEdit: return fc::strCurrencyMEM_FIC(qv::vb::CCur(v), 0);
    // Without p_booValorRenta a date gives the empty text, and booObtenerTablaPartidas makes no
    // entry from that.
    case ClaseDato::Fecha: return p_booValorRenta ? fc::strFechaAAAAMMDD(qv::vb::CStr(v)) : QString();
    // The decimals are moved into the whole part before writing with 0 decimals: 12.5 with 2
    // decimals goes in as 1250.
    case ClaseDato::Real: return fc::strCurrencyMEM_FIC(scaled(qv::vb::CCur(v), decimales(p)), 0);
    // The box table takes the other text types as it takes TEXTO.
    case ClaseDato::Texto: return asText(v);
    // The mark is "1" here, where the other two forms write "X".
    case ClaseDato::Logico: return qv::vb::CBool(v) ? QStringLiteral("1") : QString();
    case ClaseDato::Codigo:
    // A zero gives the empty text, so its box is left out of the table and not written as 0.
    case ClaseDato::Entero: return isZero(v) ? QString() : asText(v);
    case ClaseDato::Otro: break;
    }
    return unlisted(definition, p_strPropiedad, strTipoDato, p_strTitulo);
}

QString valorTablaPartidas(const clsDefinicionObjeto &definition, const QString &p_strPropiedad, const Propiedad *p,
                           qsizetype p_lngPosicion, qsizetype *p_lngDesplazamiento, const ObjetoMEM &p_ValoresObjeto,
                           bool p_booValorRenta)
{
    const QString strTitulo = QStringLiteral("Valor Tabla Partidas");
    return answer(strTitulo, QString(), [&] {
        return formaTablaPartidas(definition, p_strPropiedad, p, p_lngPosicion, p_lngDesplazamiento, p_ValoresObjeto,
                                  p_booValorRenta, nullptr, strTitulo);
    });
}

// Whether the value forms would show a box for the property whatever its
// value: no data type, one they do not know, decimals that cannot be read.
bool formaSinAvisos(const Propiedad *p)
{
    // True means that no such box would show. Decimals count only for REAL, the one class that
    // reads them. This covers the FIC and box-table forms; the PAN form also reads NUM for CODIGO,
    // which is not tested here.
    return p && p->tipoDato.presente && p->clase != ClaseDato::Otro &&
           (p->clase != ClaseDato::Real || !p->decimales.fallo);
}

} // namespace

QString clsDefinicionObjeto::unlistedType(const QString &p_strPropiedad, const QString &p_strTipoDato,
                                          const QString &p_strTitulo) const
{
    return unlisted(*this, p_strPropiedad, p_strTipoDato, p_strTitulo);
}

QString clsDefinicionObjeto::strValorPAN(const QString &p_strPropiedad, const ObjetoMEM &p_ValoresObjeto,
                                         const QString &p_strIdioma) const
{
    // An unknown property does not stop the call: its value is still looked for by name, and the
    // type then shows the box. No shift is passed, since a single question has no earlier value to
    // learn from; strValorFIC and strValorTablaPartidas do the same.
    const Propiedad *p = propiedad(p_strPropiedad);
    return valorPAN(*this, p_strPropiedad, p, p ? p->posicion : 0, nullptr, p_ValoresObjeto, p_strIdioma);
}

QString clsDefinicionObjeto::strValorFIC(const QString &p_strPropiedad, const ObjetoMEM &p_ValoresObjeto) const
{
    const Propiedad *p = propiedad(p_strPropiedad);
    return valorFIC(*this, p_strPropiedad, p, p ? p->posicion : 0, nullptr, p_ValoresObjeto);
}

QString clsDefinicionObjeto::strValorTablaPartidas(const QString &p_strPropiedad, const ObjetoMEM &p_ValoresObjeto,
                                                   bool p_booValorRenta) const
{
    const Propiedad *p = propiedad(p_strPropiedad);
    return valorTablaPartidas(*this, p_strPropiedad, p, p ? p->posicion : 0, nullptr, p_ValoresObjeto, p_booValorRenta);
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(const ObjetoMEM &p_Objeto, MAC_IMP &p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo, const QString &p_strIdioma) const
{
    // One shift for the whole walk, starting at 0: each value found tells where the next one is
    // likely to stand.
    qsizetype desplazamiento = 0;
    return addEachProperty(*this, QStringLiteral("Obtener MAC"), [&](const Propiedad &q) {
        const Propiedad *p = resuelta(*this, q);
        // Also what guards p: a null property gives 0 after its box, so the use of p below is
        // reached only with a property that was found.
        if (contador(p, p_booUtilizarContadorAlternativo) == 0)
            return true;
        // The name and position come from q, the type and key from p, which may be another
        // property. The position is just a first try that valor checks against the name.
        return p_MAC_IMP.tryAdd(valorPAN(*this, q.nombre, p, q.posicion, &desplazamiento, p_Objeto, p_strIdioma),
                                p_booUtilizarContadorAlternativo ? p->claveContadorAlternativo : p->claveContador);
    });
}

// A null p_Contadores takes every counter other than 0; a set takes only the counters in it.
bool clsDefinicionObjeto::booObtenerMAC_FIC(const ObjetoMEM &p_ValoresObjeto, MAC_FIC &p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo,
                                            const QSet<qint32> *p_Contadores) const
{
    const bool alternativo = p_booUtilizarContadorAlternativo;
    // The properties passed over for their counter, found once for the same
    // counters; one whose counter cannot be read is asked each time, with its
    // box, as without them.
    const std::vector<qint16> *solo = nullptr;
    if (p_Contadores) {
        // One selection is kept, for the last set and kind of counter asked for. A caller that
        // alternates between two sets builds it anew each time.
        if (!m_porContadores || m_porContadores->alternativo != alternativo ||
            m_porContadores->contadores != *p_Contadores) {
            PropiedadesContadores c{*p_Contadores, alternativo, {}};
            for (qint16 i = 1; i <= intNumPropiedades(); ++i) {
                const Propiedad *p = resuelta(*this, propiedad(i));
                const detail::Entero *n = p ? (alternativo ? &p->contadorAlternativo : &p->contador) : nullptr;
                // Example: with the set 10 and 20, properties whose counters are 10, 0, 30 and
                // unreadable give the indices 1 and 4.
                if (!n || n->fallo || (n->valor != 0 && p_Contadores->contains(n->valor)))
                    c.indices.push_back(i);
            }
            m_porContadores = std::move(c);
        }
        solo = &m_porContadores->indices;
    }
    qsizetype desplazamiento = 0;
    return addEachProperty(
        *this, QStringLiteral("Obtener MAC FIC"),
        [&](const Propiedad &q) {
            const Propiedad *p = resuelta(*this, q);
            const qint32 lngContador = contador(p, alternativo);
            // Repeats the test of the selection because it also lets in unreadable counters; these
            // give 0 here, after their box, and are passed over.
            if (lngContador == 0 || (p_Contadores && !p_Contadores->contains(lngContador)))
                return true;
            return p_MAC_FIC.tryAdd(valorFIC(*this, q.nombre, p, q.posicion, &desplazamiento, p_ValoresObjeto),
                                    alternativo ? p->claveContadorAlternativo : p->claveContador);
        },
        solo);
}

// Refills a table built earlier instead of building it again, in two calls. With a null object it
// only checks that the keys from p_lngDesde on are the ones a build would give; with an object it
// writes the values by position without looking at the keys. So check first, then fill from the
// same start. Both calls move p_lngDesde past the entries they cover, so several definitions can
// follow one another in one table.
bool clsDefinicionObjeto::booReponerMAC_FIC(const ObjetoMEM *p_ValoresObjeto, MAC_FIC &p_MAC_FIC, qsizetype &p_lngDesde,
                                            bool p_booUtilizarContadorAlternativo) const
{
    auto clave = [&](const Propiedad &p) -> const QString & {
        return p_booUtilizarContadorAlternativo ? p.claveContadorAlternativo : p.claveContador;
    };
    auto contadorLeido = [&](const Propiedad &p) -> const detail::Entero & {
        return p_booUtilizarContadorAlternativo ? p.contadorAlternativo : p.contador;
    };
    if (!p_ValoresObjeto) {
        // The keys, by what each property reads without a box.
        for (qint16 i = 1; i <= intNumPropiedades(); ++i) {
            const Propiedad *p = resuelta(*this, propiedad(i));
            if (!p || contadorLeido(*p).fallo)
                return false;
            // The place advances only for a property with a counter, because the others have no
            // entry in the table.
            if (contadorLeido(*p).valor != 0 && !p_MAC_FIC.keyIs(p_lngDesde++, clave(*p)))
                return false;
        }
        return true;
    }
    // The values as the build takes them.
    qsizetype desplazamiento = 0;
    // One remembered place per property, kept between calls. A load changes the number of
    // properties, and that difference starts the places again from 0.
    if (m_vistosFIC.size() != m_propiedades.size())
        m_vistosFIC.assign(m_propiedades.size(), 0);
    return qv::trap(QStringLiteral("Obtener MAC FIC"), [&] {
        for (qint16 i = 1; i <= intNumPropiedades(); ++i) {
            const Propiedad &q = propiedad(i);
            const Propiedad *p = resuelta(*this, q);
            // Assigns to the existing item, so its key stays. A null property throws here, which
            // shows the box and ends the refill with the remaining values unchanged.
            if (contadorLeido(found(p)).valor != 0)
                p_MAC_FIC.item(p_lngDesde++) = valorFIC(*this, q.nombre, p, q.posicion, &desplazamiento,
                                                        *p_ValoresObjeto, &m_vistosFIC[size_t(i - 1)]);
        }
    });
}

bool clsDefinicionObjeto::booObtenerTablaPartidas(const ObjetoMEM &p_ValoresObjeto, TablaPartidas &p_TablaPartidas,
                                                  bool p_booTexto) const
{
    // Every box item has these keys: its copies share them.
    static const qv::Collection kModelo = [] {
        // The order matters: the walk below writes by position, 1 for PARTIDA and 2 for VALOR.
        qv::Collection c;
        c.add(QString(), QStringLiteral("PARTIDA"));
        c.add(QString(), QStringLiteral("VALOR"));
        return c;
    }();
    // The properties without a box number are found once; one whose number
    // cannot be read is asked each time, with its box.
    if (!m_conPartida) {
        // Holds indices from 1, as propiedad(i) takes them. A property whose name finds none stays
        // in as well, so that its box still shows.
        std::vector<qint16> indices;
        for (qint16 i = 1; i <= intNumPropiedades(); ++i) {
            const Propiedad *p = resuelta(*this, propiedad(i));
            if (!p || p->partida.fallo || p->partida.valor > 0)
                indices.push_back(i);
        }
        m_conPartida = std::move(indices);
    }
    qsizetype desplazamiento = 0;
    return addEachProperty(
        *this, QStringLiteral("Obtener Tabla de Partidas"),
        [&](const Propiedad &q) {
            const Propiedad *p = resuelta(*this, q);
            const qint32 lngPartida =
                answer(QStringLiteral("Partida"), qint32(0), [&] { return found(p).partida.get(); });
            if (lngPartida <= 0)
                return true;
            // A box number that reads belongs to a property that was found.
            if (answer(QStringLiteral("Tipo Memoria"), QString(), [&] { return p->tipo.get(); }) == u"STR" &&
                !p_booTexto)
                return true;
            // p_booTexto does two things: it lets the STR properties through above, and passed on
            // as p_booValorRenta it lets dates give a value.
            const QString strValor =
                valorTablaPartidas(*this, q.nombre, p, q.posicion, &desplazamiento, p_ValoresObjeto, p_booTexto);
            if (strValor.isEmpty())
                return true;
            // Each entry needs a collection of its own, as the table holds it by pointer; writing
            // into a shared one would change all the boxes.
            auto partida = std::make_shared<qv::Collection>(qv::Collection::blankCopy(kModelo));
            partida->item(1) = p->textoPartida;
            partida->item(2) = strValor;
            // Two properties with one box number share a key: the first stays, the second is told
            // in a box and the walk returns false.
            return p_TablaPartidas.tryAdd(std::move(partida), p->clavePartida);
        },
        &*m_conPartida);
}

// Lists in advance the entries that booObtenerMAC_FIC would make for these counters, main counter
// only, so that the values can be asked through booValorDirecto. False means that some property
// would show a box and the ordinary walk is needed; p_Entradas may then be partly filled.
bool clsDefinicionObjeto::booEntradasMAC_FIC(const QSet<qint32> &p_Contadores,
                                             std::vector<EntradaDirecta> &p_Entradas) const
{
    p_Entradas.clear();
    for (qint16 i = 1; i <= intNumPropiedades(); ++i) {
        const Propiedad *p = resuelta(*this, propiedad(i));
        if (!p || p->contador.fallo)
            return false;
        // Tested before the type, so a property outside the set may have an unknown type without
        // spoiling the list.
        if (p->contador.valor == 0 || !p_Contadores.contains(p->contador.valor))
            continue;
        if (!formaSinAvisos(p))
            return false;
        // The index counts from 1, as booValorDirecto expects it.
        p_Entradas.push_back({i, p->contador.valor, QString()});
    }
    return true;
}

// The same for the box table, as booObtenerTablaPartidas goes without p_booTexto: STR properties
// are left out. Entries are listed whatever their value, so one may still turn out empty.
bool clsDefinicionObjeto::booEntradasTablaPartidas(std::vector<EntradaDirecta> &p_Entradas) const
{
    p_Entradas.clear();
    for (qint16 i = 1; i <= intNumPropiedades(); ++i) {
        const Propiedad *p = resuelta(*this, propiedad(i));
        if (!p || p->partida.fallo)
            return false;
        if (p->partida.valor <= 0)
            continue;
        // An absent TIPO would show a box in the ordinary walk, so the direct way is refused.
        if (!p->tipo.presente)
            return false;
        if (p->tipo.valor == u"STR")
            continue;
        if (!formaSinAvisos(p))
            return false;
        p_Entradas.push_back({i, p->partida.valor, p->textoPartida});
    }
    return true;
}

// A counter of 0 is a good answer here and returns true. On false p_lngContador is left as it was.
bool clsDefinicionObjeto::booContadorSinAvisos(const QString &p_strPropiedad, qint32 &p_lngContador) const
{
    const Propiedad *p = propiedad(p_strPropiedad);
    if (!p || p->contador.fallo)
        return false;
    p_lngContador = p->contador.valor;
    return true;
}

// Gives one value in the file form, or in the box-table form without dates, and reports any
// trouble by false and not by a box. p_strValor is assigned only once the form has returned, so on
// false it keeps its old text. True with an empty text is possible, for a zero ENTERO in the box
// table for example.
bool clsDefinicionObjeto::booValorDirecto(qint16 p_intIndice, const ObjetoMEM &p_Objeto, bool p_booPartida,
                                          QString &p_strValor, qsizetype *p_lngVisto) const
{
    if (p_intIndice < 1 || p_intIndice > intNumPropiedades())
        return false;
    const Propiedad &q = propiedad(p_intIndice);
    const Propiedad *p = resuelta(*this, q);
    // Has to come before the forms: they show boxes of their own for the type and the decimals,
    // which the attempt below would not hold back. It also means that the empty title passed to
    // them is never shown.
    if (!formaSinAvisos(p))
        return false;
    return !qv::attempt([&] {
        p_strValor = p_booPartida ? formaTablaPartidas(*this, q.nombre, p, q.posicion, nullptr, p_Objeto, false,
                                                       p_lngVisto, QString())
                                  : formaFIC(*this, q.nombre, p, q.posicion, nullptr, p_Objeto, p_lngVisto, QString());
    });
}

} // namespace gesodao
