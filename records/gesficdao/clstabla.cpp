/*
 * Handles a group of fields that repeats inside a record: one row of fields, laid out once and
 * repeated m_lngFilas times. AsignarPropiedades sets the name, the rows and the number of fields
 * expected; AgregarCampo then takes fields until that number is used up, and
 * booAgregar_LngIni_Campos gives them their positions. Reading, checking, reporting and writing
 * walk the rows from 1 and, inside each, the fields in collection order, leaving the work on a
 * single value to ClsCampo. A failure stopped by qv::trap shows up as false, zero, an empty text
 * or a report cut short.
 */
#include "records/gesficdao/clstabla.h"

#include <limits>

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/definicion.h"
#include "records/gesficdao/modfunction.h"

namespace gesficdao {

namespace {

// The group's field number, a 16-bit count as every report numbers it.
void siguienteNumero(qint16 &p_intNumCampo)
{
    // Tested before the increment, since going past 32767 would not fit. The error ends the report
    // in the caller's trap; entries already added stay.
    if (p_intNumCampo == std::numeric_limits<qint16>::max())
        throw qv::VbError::overflow();
    ++p_intNumCampo;
}

} // namespace

// The normalised name is also the key under which anexarValorFichero looks for the group's rows in
// the data.
void clsTabla::setStrNombre(const QString &p_strNombre)
{
    m_strNombre = qv::trimmedUpper(p_strNombre);
}

// Adds up in 64 bits so that many long fields cannot overflow before the limit is tested. A row
// above kMaximoRegistro gives 0, the same answer as a group without fields.
qint32 clsTabla::lngLongitudFila() const
{
    qint64 lngTotal = 0;
    for (const auto &objCampo : m_colCampos)
        lngTotal += objCampo->lngLongRealCampo();
    return lngTotal > kMaximoRegistro ? 0 : qint32(lngTotal);
}

// Row length times rows: 40 characters in 3 rows give 120. The product is taken in 64 bits, and
// one above the limit gives 0, as does a row that was already too long.
qint32 clsTabla::lngLongRealTabla() const
{
    const qint64 lngTotal = qint64(lngLongitudFila()) * m_lngFilas;
    return lngTotal > kMaximoRegistro ? 0 : qint32(lngTotal);
}

// An unknown field name gives 0, because the error from the lookup is stopped by the trap.
qint32 clsTabla::lngLongitudCampo(const QString &p_strCampo) const
{
    qint32 lngLongitud = 0;
    qv::trap(QStringLiteral("Longitud Campo"), [&] { lngLongitud = Item(p_strCampo).intLongCampo(); });
    return lngLongitud;
}

QString clsTabla::strExtraerCampo(const QString &p_strRegistro, const QString &p_strCampo) const
{
    QString strValor;
    if (!qv::trap(QStringLiteral("Extraer Campo"), [&] {
            const ClsCampo &objCampo = Item(p_strCampo);
            for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila)
                strValor = objCampo.strExtraerValor(p_strRegistro, lngFila);
        }))
        return QString();
    return strValor;
}

// Reads the group from a definition row whose columns take on a special meaning here: TIPO_DATO
// holds the number of rows and LONGITUD the number of fields to expect. The result is false if one
// of the steps fails.
bool clsTabla::AsignarPropiedades(const RegistroBAS &p_Datos)
{
    bool booResultado = true;
    // Each step has its own trap, so a bad column does not keep the following ones from being
    // read.
    auto paso = [&](auto &&asignar) {
        if (!qv::trap(QStringLiteral("Asignar Propiedades"), asignar))
            booResultado = false;
    };
    // Only a number outside the interval raises an error; with other outcomes the value is
    // whatever the reader left, starting from 0.
    auto numero = [](const QString &strColumna, const QString &strTexto, qint32 lngMaximo) {
        qint32 lngValor = 0;
        if (leerNumeroDefinicion(strTexto, lngMaximo, lngValor) == LecturaNumero::FueraDeIntervalo)
            throw errorIntervalo(strColumna, strTexto, lngMaximo);
        return lngValor;
    };
    // Reset first so that a refused row count leaves a group of no rows, over which the row loops
    // do nothing.
    m_lngFilas = 0;
    paso([&] {
        m_lngFilas = numero(QStringLiteral("TIPO_DATO"), p_Datos.item(QStringLiteral("TIPO_DATO")), kMaximoFilas);
    });
    paso([&] { setStrNombre(p_Datos.item(QStringLiteral("NOMBRE"))); });
    paso([&] {
        intCamposEsperados =
            numero(QStringLiteral("LONGITUD"), p_Datos.item(QStringLiteral("LONGITUD")), kMaximoLongitud);
    });
    return booResultado;
}

// intCamposEsperados counts down with each call that gets past the first test. With LONGITUD 3,
// three calls are served and the fourth shows the message and returns false.
bool clsTabla::AgregarCampo(const RegistroBAS &p_Datos, const QString &p_strFormato, const QString &p_strTablaBD, bool)
{
    if (intCamposEsperados <= 0) {
        qv::MsgBox(QStringLiteral("La tabla '") + m_strNombre + QStringLiteral("' ya tiene los campos que necesita."),
                   qv::vbInformation, QStringLiteral("Gestor Ficheros"));
        return false;
    }
    bool booAgregado = false;
    qv::trap(QStringLiteral("Agregar Campo"), [&] {
        auto objCampo = std::make_shared<ClsCampo>();
        if (!objCampo->booAsignarPropiedades(p_Datos, p_strFormato, p_strTablaBD))
            return;
        // Copied before the add: the order in which arguments are evaluated is not fixed, and the
        // pointer may already be empty once it has been moved.
        const QString strNombre = objCampo->strNombreCampo();
        m_colCampos.add(std::move(objCampo), strNombre);
        booAgregado = true;
    });
    // The row counts against the fields expected whether or not it was taken.
    --intCamposEsperados;
    return booAgregado;
}

// Places the fields of the first row and moves p_lngInicial past the whole group. With a first
// field at 11, a row of 10 and 3 rows, the group fills 11 to 40 and the next position is 41. After
// a false result p_lngInicial should not be relied on, as the work may have stopped partway.
bool clsTabla::booAgregar_LngIni_Campos(qint64 &p_lngInicial)
{
    const QString strTitulo = QStringLiteral("Longitud Inicial Campo");
    if (m_colCampos.isEmpty()) {
        // A group without fields takes no room: the position stays.
        qv::MsgBox(qv::VbError::subscriptOutOfRange().description(), qv::vbInformation, strTitulo);
        return true;
    }
    bool booResultado = true;
    if (!qv::trap(strTitulo, [&] {
            qint64 lngFila = 0;
            for (const auto &objCampo : m_colCampos)
                lngFila += objCampo->lngLongRealCampo();
            // Has to come before the loop below, which narrows the row length to 32 bits for each
            // field.
            if (lngFila > kMaximoRegistro)
                throw errorLongitudRegistro();
            for (const auto &objCampo : m_colCampos)
                if (!objCampo->booAgregar_LngIni_Campos(true, p_lngInicial, qint32(lngFila))) {
                    booResultado = false;
                    return;
                }
            // The end is worked out from the first field's start, not from p_lngInicial, which the
            // field calls may have moved. In the example the last position is 11 - 1 + 30 = 40,
            // and that is what must not exceed the limit.
            const qint64 lngInicio = m_colCampos.first()->inicio();
            if (lngInicio - 1 + lngFila * m_lngFilas > kMaximoRegistro)
                throw errorLongitudRegistro();
            p_lngInicial = lngInicio + lngFila * m_lngFilas;
        }))
        booResultado = false;
    return booResultado;
}

// Adds one collection per row. A field that fails makes the result false, but the rest are still
// read. Rows that yield nothing are left out, so with gaps the position in p_Datos is not the row
// number: if row 2 of 3 is empty, row 3 ends up second.
bool clsTabla::booObtenerValorCampo(const QString &p_strRegistro, qv::Collection &p_Datos) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Valor Campo"), [&] {
            for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila) {
                auto colFila = qv::newCollection();
                for (const auto &objCampo : m_colCampos)
                    if (!objCampo->booLlenarColeccion(p_strRegistro, lngFila, *colFila))
                        booResultado = false;
                if (!colFila->isEmpty())
                    p_Datos.add(std::move(colFila));
            }
        }))
        booResultado = false;
    return booResultado;
}

// Puts the values of all rows straight into p_Datos, without a collection per row.
bool clsTabla::booFTO_CamposValoresCOL(const QString &p_strRegistro, qv::Collection &p_Datos) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("FTO CampoValoresCOL"), [&] {
            for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila)
                for (const auto &objCampo : m_colCampos)
                    if (!objCampo->booFTO_CamposValoresCOL(p_strRegistro, lngFila, p_Datos))
                        booResultado = false;
        }))
        booResultado = false;
    return booResultado;
}

// A failing field ends its row at once, unlike in booObtenerValorCampo. What the row had gathered
// is still added, and the next rows are read as usual, so a false result can come with partial
// rows.
bool clsTabla::booCargar_Maestro(const QString &p_strRegistro, qv::Collection &p_Maestro,
                                 const QString &p_strMaestro) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Carga Maestro"), [&] {
            for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila) {
                auto colFila = qv::newCollection();
                for (const auto &objCampo : m_colCampos)
                    if (!objCampo->booCargar_Maestro(p_strRegistro, lngFila, *colFila, p_strMaestro)) {
                        booResultado = false;
                        break;
                    }
                if (!colFila->isEmpty())
                    p_Maestro.add(std::move(colFila));
            }
        }))
        booResultado = false;
    return booResultado;
}

bool clsTabla::booLstbox_Maestro(qv::Collection &p_Datos, qv::Collection &p_colLst, QString &p_strObjeto) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Listbox_Maestro"), [&] {
            for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila)
                for (const auto &objCampo : m_colCampos)
                    if (!objCampo->booLstbox_Maestro(p_Datos, p_colLst, p_strObjeto)) {
                        booResultado = false;
                        break;
                    }
        }))
        booResultado = false;
    return booResultado;
}

// Writes m_lngFilas rows whatever the data holds: with 5 rows defined and 2 supplied, rows 3 to 5
// are written from an empty collection so that the fields still take their place, and supplied
// rows beyond the fifth are ignored. A field that could not be fitted is listed once for each row
// where it happens.
void clsTabla::anexarValorFichero(QString &p_strSalida, const qv::Collection &p_Datos,
                                  QStringList *p_colNoAjustados) const
{
    const QString strFicheroDatos = QStringLiteral("Fichero Datos");
    const qv::Collection *colFilas = nullptr;
    if (!qv::trap(strFicheroDatos, [&] { colFilas = &p_Datos.item(qv::vb::Trim(m_strNombre)).asCollection(); })) {
        // Nothing is appended in this case, so the output lacks the group's whole length.
        qv::MsgBox(QStringLiteral("No se encuentra la Tabla '") + m_strNombre + QStringLiteral("' en el objeto '") +
                       m_strNombre + QStringLiteral("'."),
                   qv::vbInformation, QStringLiteral("Valor Fichero"));
        return;
    }
    // Shared by all calls, which is fine because it is const and serves only as a row without
    // data.
    static const qv::Collection colVacia;
    for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila) {
        const qv::Collection *colFila = &colVacia;
        // Short-circuit order matters: the row is fetched only if it exists. An item that is not a
        // collection falls back to the empty row too.
        if (lngFila <= colFilas->count() &&
            !qv::trap(strFicheroDatos, [&] { colFila = &colFilas->item(lngFila).asCollection(); }))
            colFila = &colVacia;
        for (const auto &objCampo : m_colCampos)
            if (!objCampo->anexarDesdeDatos(p_strSalida, *colFila, FormaDatos::Fila, 0) && p_colNoAjustados)
                p_colNoAjustados->append(objCampo->strNombreCampo());
    }
}

QString clsTabla::strValorFichero(const qv::Collection &p_Datos, const QString &) const
{
    QString strSalida;
    anexarValorFichero(strSalida, p_Datos);
    return strSalida;
}

// Goes on after a failing field so that p_Errores gathers the errors of the whole group in one
// pass. p_objInforme may be null when no report of corrections is wanted.
bool clsTabla::booVerificarRegistro(QStringView p_strRegistro, qint32, qv::Collection &p_Errores,
                                    clsInformeErrores *p_objInforme) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Verificar Registro"), [&] {
            for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila)
                for (const auto &objCampo : m_colCampos)
                    if (!objCampo->booVerificarRegistro(p_strRegistro, lngFila, p_Errores, p_objInforme))
                        booResultado = false;
        }))
        booResultado = false;
    return booResultado;
}

// p_intNumCampo enters as the last number used and leaves as the new last one, so numbering
// continues from group to group. Starting at 10, two rows of three fields get 11 to 16.
void clsTabla::ObtenerInforme(qv::Collection &p_Datos, qint16 &p_intNumCampo) const
{
    qv::trap(QStringLiteral("Obtener Informe"), [&] {
        for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila)
            for (const auto &objCampo : m_colCampos) {
                siguienteNumero(p_intNumCampo);
                objCampo->ObtenerInforme(lngFila, p_Datos, p_intNumCampo);
            }
    });
}

// Numbers like ObtenerInforme, but gives each field of each row its own collection, with the
// format's name as first item ahead of the field's data.
void clsTabla::ObtenerDatosTabla(qv::Collection &p_Datos, qint16 &p_intNumCampo, const QString &p_strFormato) const
{
    qv::trap(QStringLiteral("Obtener Informe"), [&] {
        for (qint32 lngFila = 1; lngFila <= m_lngFilas; ++lngFila)
            for (const auto &objCampo : m_colCampos) {
                siguienteNumero(p_intNumCampo);
                auto colCampo = qv::newCollection();
                colCampo->add(p_strFormato);
                objCampo->ObtenerDatosCampo(p_intNumCampo, lngFila, *colCampo);
                p_Datos.add(std::move(colCampo));
            }
    });
}

// Builds one line in columns of fixed width so that summaries line up under each other. An error
// while building leaves the text empty.
QString clsTabla::strResumenTabla(const QString &p_strInicio, const QString &p_strSeparador) const
{
    QString strResumen;
    qv::trapSilently([&] {
        const QChar b = u' ';
        strResumen = b + strAjustarTexto(5, p_strInicio, false) + p_strSeparador + b +
                     strAjustarTexto(4, QStringLiteral("TAB"), false) + p_strSeparador + b +
                     strAjustarTexto(32, m_strNombre, false) + p_strSeparador + b + strAjustarNumero(m_lngFilas, 3) +
                     b + p_strSeparador + b + strAjustarNumero(intCampos(), 2);
    });
    return strResumen;
}

// An unknown name raises an error, which is why the callers here use it inside a trap. The
// reference is to the group's own field and can be modified, although the method is const.
ClsCampo &clsTabla::Item(const QString &p_strCampo) const
{
    return *m_colCampos.item(p_strCampo);
}

} // namespace gesficdao
