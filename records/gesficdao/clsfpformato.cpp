/*
 * Turns a format and its fields into INI keys and back, and applies that layout to records.
 * Loading has a fixed order: the header values give the format its number and field count, the
 * number names the field sections, and the field values are then cut from one flat list.
 * GenerarDatosCalculados derives the field numbers, the record length and the key-field index, on
 * which recognition and field saves depend. Extraction and validation walk the fields themselves
 * and meet in a collection of values keyed by field name.
 */
#include "records/gesficdao/clsfpformato.h"

#include <limits>

#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/fpini.h"

namespace gesficdao {

namespace {

// Held in 64 bits so that the end of a field can be compared with the limit before it is narrowed
// to 32.
constexpr qint64 kMaximoLong = std::numeric_limits<qint32>::max();
constexpr qint64 kMinimoLong = std::numeric_limits<qint32>::min();

// Gives validation a text whatever the variant holds: strings pass unchanged, other values go
// through CStr.
QString strTexto(const qv::Variant &p_Valor)
{
    return p_Valor.isString() ? p_Valor.asString() : qv::vb::CStr(p_Valor);
}

} // namespace

// Built from lngNumero, so it names the right section only once the format has been numbered.
QString clsFPFormato::strClaveFormatoINI() const
{
    return QStringLiteral("Formato") + fpini::strNumero(lngNumero);
}

// Takes the number as a parameter instead of reading lngNumero, and numbers the fields by their
// position in the list, so a full save does not depend on earlier numbering.
QList<qv::profile::KeyValue> clsFPFormato::colClaves(qint32 p_lngNumero) const
{
    const QString strSeccion = QStringLiteral("Formato") + fpini::strNumero(p_lngNumero);
    QList<qv::profile::KeyValue> colClaves = {
        {strSeccion, QStringLiteral("NOMBRE"), strNombre},
        {strSeccion, QStringLiteral("DES_CAS"), strDescripcionCAS},
        {strSeccion, QStringLiteral("DES_EUS"), strDescripcionEUS},
        {strSeccion, QStringLiteral("NUM_CAMPOS"), QString::number(m_colCampos.count())},
    };
    // Four keys for the format and 14 for each field: 3 fields make 4 + 42 = 46.
    colClaves.reserve(4 + 14 * m_colCampos.count());
    qint64 i = 0;
    for (const auto &objCampo : m_colCampos)
        colClaves += objCampo->colClaves(clsFPCampo::strClaveCampoINI(strSeccion, ++i));
    return colClaves;
}

bool clsFPFormato::booGuardar(const QString &p_strFichero, qint32 p_lngNumero)
{
    // Stored before writing, so that booGuardarCampo later aims at the section used here.
    lngNumero = p_lngNumero;
    return qv::trap(QStringLiteral("Guardar Formato Personalizado"),
                    [&] { fpini::Escribir(p_strFichero, colClaves(p_lngNumero)); });
}

// Relies on lngNumero of both the format and the field, so GenerarDatosCalculados must have run
// since the last change to the fields.
bool clsFPFormato::booGuardarCampo(const QString &p_strFichero, const clsFPCampo &p_objCampo) const
{
    return qv::trap(QStringLiteral("Guardar Campo"), [&] {
        const QString strSeccion = strClaveFormatoINI();
        const QString strSeccionCampo = clsFPCampo::strClaveCampoINI(strSeccion, p_objCampo.lngNumero);
        // Only over this format's own field: a format removed or renumbered
        // since the file was read would put the field into another's section.
        fpini::Escribir(p_strFichero, p_objCampo.colClaves(strSeccionCampo),
                        {{strSeccion, QStringLiteral("NOMBRE"), strNombre},
                         {strSeccionCampo, QStringLiteral("NOMBRE"), p_objCampo.strNombre}});
    });
}

// The order of these four keys is a contract with booAsignarCabecera, which picks the values by
// index 0 to 3.
QList<qv::profile::KeyValue> clsFPFormato::colLecturaCabecera(qint32 p_lngNumero)
{
    const QString strSeccion = QStringLiteral("Formato") + fpini::strNumero(p_lngNumero);
    return {
        {strSeccion, QStringLiteral("NOMBRE"), QString()},
        {strSeccion, QStringLiteral("DES_CAS"), QString()},
        {strSeccion, QStringLiteral("DES_EUS"), QStringLiteral("@")},
        {strSeccion, QStringLiteral("NUM_CAMPOS"), QStringLiteral("0")},
    };
}

bool clsFPFormato::booAsignarCabecera(const QStringList &p_colValores, qint32 p_lngNumero, qsizetype p_lngSecciones,
                                      qint32 &p_lngCampos)
{
    // Set before anything can fail, since the error text below and colLecturaCampos both build the
    // section name from it.
    lngNumero = p_lngNumero;
    m_colCampos = ListaCampos();
    // Zero until the count has been accepted, so after a failure the caller requests no fields.
    p_lngCampos = 0;
    // A list shorter than expected gives empty texts instead of an index out of range.
    auto valor = [&](int i) { return i < p_colValores.size() ? qv::vb::Trim(p_colValores[i]) : QString(); };
    strNombre = valor(0);
    strDescripcionCAS = valor(1);
    strDescripcionEUS = valor(2);
    return qv::trap(QStringLiteral("Cargar Formato Personalizado"), [&] {
        const QString strCampos = valor(3);
        const qint32 lngCampos = fpini::lngEntero(strCampos, QStringLiteral("NUM_CAMPOS"), kMinimoLong, kMaximoLong);
        // Each field has a section of its own: a count beyond the file's
        // sections cannot be, and would read millions of defaults.
        if (lngCampos > p_lngSecciones)
            throw qv::VbError(6, QStringLiteral("El formato '") + strClaveFormatoINI() +
                                     QStringLiteral("' dice tener ") + strCampos +
                                     QStringLiteral(" campos, y el fichero solo tiene ") +
                                     QString::number(p_lngSecciones) + QStringLiteral(" secciones."));
        // A negative count is accepted and read as no fields: -1 becomes 0.
        p_lngCampos = std::max(lngCampos, 0);
    });
}

// Call it after booAsignarCabecera, which sets the number in these section names. Each field asks
// for 14 keys, the slice size booAsignarCampos cuts by.
QList<qv::profile::KeyValue> clsFPFormato::colLecturaCampos(qint32 p_lngCampos) const
{
    const QString strSeccion = strClaveFormatoINI();
    QList<qv::profile::KeyValue> colClaves;
    colClaves.reserve(14 * p_lngCampos);
    for (qint32 i = 1; i <= p_lngCampos; ++i)
        colClaves += clsFPCampo::colLectura(clsFPCampo::strClaveCampoINI(strSeccion, i));
    return colClaves;
}

// Appends to the list that booAsignarCabecera emptied. A field that cannot be read or added is
// left out and makes the result False, while the others are still loaded.
bool clsFPFormato::booAsignarCampos(const QStringList &p_colValores, qint32 p_lngCampos)
{
    bool booResultado = true;
    m_colCampos.reserve(p_lngCampos);
    for (qint32 i = 0; i < p_lngCampos; ++i) {
        auto objCampo = std::make_shared<clsFPCampo>();
        // Field i owns the 14 values from i * 14 on: the third field (i = 2) takes 28 to 41.
        if (!objCampo->booAsignar(p_colValores.mid(qsizetype(i) * 14, 14))) {
            booResultado = false;
            continue;
        }
        if (!qv::trap(QStringLiteral("Cargar Formato Personalizado"),
                      [&] { m_colCampos.add(objCampo, objCampo->strNombre); }))
            booResultado = false;
    }
    // Runs even after a failure, so length and key index match whichever fields were kept.
    GenerarDatosCalculados();
    return booResultado;
}

// Loads a single format through the same steps a whole file uses. A rejected header leaves
// lngCampos at 0, so the second step then has no fields to assign.
bool clsFPFormato::booCargar(const QString &p_strFichero, qint32 p_lngNumero)
{
    qint32 lngCampos = 0;
    const bool booCabecera = booAsignarCabecera(qv::profile::readStrings(p_strFichero, colLecturaCabecera(p_lngNumero)),
                                                p_lngNumero, qv::profile::sections(p_strFichero).size(), lngCampos);
    const bool booCampos =
        booAsignarCampos(qv::profile::readStrings(p_strFichero, colLecturaCampos(lngCampos)), lngCampos);
    return booCabecera && booCampos;
}

// The record length is the furthest end of any field, not the sum of their lengths, so gaps and
// overlaps are allowed. Fields at 1 of length 10 and at 11 of length 5 end at 10 and 15, giving
// 15.
void clsFPFormato::GenerarDatosCalculados()
{
    const QString kTitulo = QStringLiteral("Crear Indice Campos Clave");
    m_lngLongitud = 0;
    // Rebuilt from nothing, so fields that were replaced or are no longer keys drop out of the
    // index.
    m_colCamposClave.clear();
    qint32 n = 0;
    for (const auto &objCampo : m_colCampos) {
        objCampo->lngNumero = ++n;
        qv::trap(kTitulo, [&] {
            // Widened before adding, because position plus length can exceed 32 bits. A field that
            // ends beyond the limit is reported and does not count towards the length, but it
            // keeps its number and its place among the keys.
            const qint64 lngFinal = qint64(objCampo->lngPosicionInicial) + objCampo->lnglongitud - 1;
            if (lngFinal > kMaximoLong)
                throw qv::VbError::overflow();
            if (lngFinal > m_lngLongitud)
                m_lngLongitud = qint32(lngFinal);
        });
        if (objCampo->booClave)
            m_colCamposClave.push_back(objCampo);
    }
}

bool clsFPFormato::booIdentificarRegistro(QStringView p_strRegistro) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Identificar Registro"), [&] {
        // Without this a format with no key fields would match every record, since the loop below
        // would find nothing to reject.
        if (m_colCamposClave.empty())
            return;
        // All key fields must agree. Both the record's text and the default pass through
        // strValorClave, so they are compared in the same form; the first difference leaves the
        // result False.
        for (const auto &objCampo : m_colCamposClave)
            if (objCampo->strValorClave(objCampo->strExtraerValor(p_strRegistro)) !=
                objCampo->strValorClave(objCampo->strValorDefecto))
                return;
        booResultado = true;
    });
    return booResultado;
}

// Empties p_colValores, then adds the values in field order, keyed by name or as "K_" plus the
// counter. A field that is not importable still gets its entry, with an empty value unless
// p_booRecuperarNoImportables is set, so lookups by key find it.
void clsFPFormato::ObtenerValores(QStringView p_strRegistro, qv::Collection &p_colValores,
                                  bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const
{
    const QString kTitulo = QStringLiteral("Obtener Valores");
    p_colValores.clear();
    for (const auto &objCampo : m_colCampos) {
        const clsFPCampo &c = *objCampo;
        QString strValor;
        if (c.booImportable || p_booRecuperarNoImportables)
            strValor = c.strExtraerValor(p_strRegistro);
        // By name every field is added; by counter, those with a counter of 0 or less are left
        // out.
        if (p_booRecuperarConNombre)
            qv::trap(kTitulo, [&] { p_colValores.add(strValor, c.strNombre); });
        else if (c.lngContador > 0)
            qv::trap(kTitulo,
                     [&] { p_colValores.add(strValor, QStringLiteral("K_") + QString::number(c.lngContador)); });
    }
}

// Checks all fields instead of stopping at the first bad one, so p_colErrores collects the
// messages of the whole record.
bool clsFPFormato::booValidar(const qv::Collection &p_colDatos, qv::Collection &p_colErrores,
                              bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const
{
    const QString kTitulo = QStringLiteral("Validar Registro Tipo '") + strNombre + QStringLiteral("'.");
    bool booResultado = true;
    for (const auto &objCampo : m_colCampos) {
        const clsFPCampo &c = *objCampo;
        if (!c.booImportable && !p_booValidarCamposNoImportables)
            continue;
        QString strValor;
        // A value missing from the data fails; the field adds no row.
        if (!qv::trap(kTitulo, [&] { strValor = strTexto(p_colDatos.item(c.strNombre)); })) {
            booResultado = false;
            continue;
        }
        bool booObligatorio = false, booTipo = false;
        if (c.booValidar(strValor, booObligatorio, booTipo))
            continue;
        // The field counts as failed whichever flag is set. With p_booValidarCamposObligatorios
        // off, an empty obligatory field still gives False but adds no message.
        booResultado = false;
        if (p_booValidarCamposObligatorios && booObligatorio)
            p_colErrores.add(QStringLiteral("Campo obligatorio vacío: '") + c.strNombre + QStringLiteral("'."));
        if (booTipo)
            p_colErrores.add(QStringLiteral("El campo '") + c.strNombre +
                             QStringLiteral("' es númerico, pero tiene contenido alfanumérico: '") + strValor +
                             QStringLiteral("'."));
    }
    return booResultado;
}

// Adds one row per field to whatever p_colDatos already holds: format name, position from 1, then
// the columns the field supplies. One trap covers the loop, so a failure ends it and keeps the
// rows already added.
void clsFPFormato::ObtenerDatosFormato(qv::Collection &p_colDatos) const
{
    qv::trap(QStringLiteral("Obtener datos Formato"), [&] {
        qint32 n = 0;
        for (const auto &objCampo : m_colCampos) {
            auto colFila = qv::newCollection();
            colFila->add(strNombre);
            colFila->add(++n);
            objCampo->ObtenerDatosCampo(*colFila);
            p_colDatos.add(colFila);
        }
    });
}

} // namespace gesficdao
