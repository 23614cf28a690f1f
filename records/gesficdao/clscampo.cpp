// A field's definition, layout and positions, and where its span of a record
// lies. The type code is looked up once, when the row is read; an unknown
// code shows its box each time the field needs its formatting kind.
#include "records/gesficdao/clscampo.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "records/gesficdao/definicion.h"

namespace gesficdao {

ClsCampo::ClsCampo() = default;

const TipoCampo *ClsCampo::tipoCampo() const
{
    if (!m_Tipo)
        qv::MsgBox(QStringLiteral("Tipo de campo desconocido '") + m_strTipo + QStringLiteral("'"));
    return m_Tipo;
}

// An unknown code falls back to the Txt kind, after tipoCampo has shown its box, so callers get a
// valid reference either way.
const ClaseFormateo &ClsCampo::clase() const
{
    const TipoCampo *t = tipoCampo();
    return claseFormateo(t ? t->formateo : Formateo::Txt);
}

// Works in three stages: the columns, then the type with its minimum length, then the values
// derived from both. A failure in one stage does not stop the next, so the field ends up filled as
// far as its row allows and the result tells whether anything failed.
bool ClsCampo::booAsignarPropiedades(const RegistroBAS &p_Datos, const QString &p_strFormato,
                                     const QString &p_strTablaBD)
{
    bool booResultado = true;
    // Each column on its own: a missing one is told and counts as empty, a
    // failure is told and the next column is still read.
    auto leer = [&](const QString &strColumna, auto &&asignar) {
        const QString *strValor = p_Datos.find(strColumna);
        if (!strValor)
            qv::MsgBox(QStringLiteral("No se pudo recuperar la propiedad '") + strColumna +
                           QStringLiteral("' del formato '") + p_strFormato + QStringLiteral("' de la tabla '") +
                           p_strTablaBD + QStringLiteral("'."),
                       qv::vbInformation);
        const QString strTexto = strValor ? *strValor : QString();
        if (!qv::trap(QStringLiteral("Asignar Propiedades"), [&] { asignar(strTexto); }))
            booResultado = false;
    };
    // Text that is not a number counts as 0 without a failure. A number out of range throws into
    // the trap of leer, so the assignment is skipped and the member keeps its earlier value.
    auto numero = [](const QString &strColumna, const QString &strTexto, qint32 lngMaximo) {
        qint32 lngValor = 0;
        switch (leerNumeroDefinicion(strTexto, lngMaximo, lngValor)) {
        case LecturaNumero::Valido: return lngValor;
        case LecturaNumero::NoNumerico: return qint32(0);
        case LecturaNumero::FueraDeIntervalo: break;
        }
        throw errorIntervalo(strColumna, strTexto, lngMaximo);
    };

    // Reset first, because a column that fails leaves its member untouched and would otherwise
    // keep the value of an earlier row.
    m_lngContador = 0;
    m_intLongitud = 0;
    m_booDefineTipo = false;
    m_booObligatorio = false;
    leer(QStringLiteral("NOMBRE"), [&](const QString &s) { m_strNombre = qv::trimmedUpper(s); });
    leer(QStringLiteral("TIPO_DATO"), [&](const QString &s) { m_strTipo = qv::trimmedUpper(s); });
    leer(QStringLiteral("VAL_DEF"), [&](const QString &s) { m_strCiego = qv::trimmedUpper(s); });
    leer(QStringLiteral("DESCRIPCION"), [&](const QString &s) { m_strDescripcion = s; });
    leer(QStringLiteral("OBJETO"), [&](const QString &s) { m_strObjeto = qv::trimmedUpper(s); });
    leer(QStringLiteral("PROPIEDAD"), [&](const QString &s) { m_strPropiedad = qv::trimmedUpper(s); });
    leer(QStringLiteral("TIPO_VISOR"), [&](const QString &s) { m_strVisor = qv::trimmedUpper(s); });
    leer(QStringLiteral("CONTADOR"),
         [&](const QString &s) { m_lngContador = numero(QStringLiteral("CONTADOR"), s, kMaximoContador); });
    // The narrowing relies on kMaximoLongitud fitting in a qint16.
    leer(QStringLiteral("LONGITUD"),
         [&](const QString &s) { m_intLongitud = qint16(numero(QStringLiteral("LONGITUD"), s, kMaximoLongitud)); });
    leer(QStringLiteral("DEFINE_REG"), [&](const QString &s) { m_booDefineTipo = qv::trimmedUpper(s) == u"S"; });
    leer(QStringLiteral("OBLIGATORIO"), [&](const QString &s) { m_booObligatorio = qv::trimmedUpper(s) == u"S"; });

    m_Tipo = buscarTipoCampo(m_strTipo);
    // A field shorter than its sign, point and decimals would write more
    // characters than it holds and shift every later field.
    if (m_Tipo && !qv::trap(QStringLiteral("Asignar Propiedades"), [&] {
            const int intMinima = longitudMinima(claseFormateo(m_Tipo->formateo));
            // The declared length is copied for the message before it is set to 0; the field then
            // takes up only its marks.
            if (m_intLongitud < intMinima) {
                const QString strLongitud = QString::number(m_intLongitud);
                m_intLongitud = 0;
                throw errorLongitudMinima(m_strTipo, strLongitud, intMinima);
            }
        }))
        booResultado = false;
    // A declared length of 8 with one mark character on each side gives 10. An unknown type adds
    // no marks.
    m_lngLongitudReal = m_intLongitud;
    if (m_Tipo)
        m_lngLongitudReal += qint32(m_Tipo->marcaAntes.size() + m_Tipo->marcaDespues.size());
    // Counter 25 gives "K_25"; counter 0 means none and leaves the key empty.
    m_strClaveContador = m_lngContador != 0 ? QStringLiteral("K_") + QString::number(m_lngContador) : QString();
    // The remembered position belonged to the previous key, so the search starts over.
    m_lngPosicionClave = 0;
    return booResultado;
}

// Called for the fields in record order, since each start is where the previous field ended. A row
// length of 0 in a group gives False, yet the start is kept and the position still advances, so
// the following fields are laid out too.
bool ClsCampo::booAgregar_LngIni_Campos(bool p_booEnTabla, qint64 &p_lngInicial, qint32 p_lngLongitudFila)
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("lngPosicionInicial"), [&] {
            m_booEnTabla = p_booEnTabla;
            m_lngInicio = p_lngInicial;
            m_lngLongitudFila = p_booEnTabla ? p_lngLongitudFila : 0;
            if (p_booEnTabla && p_lngLongitudFila == 0) {
                qv::MsgBox(QStringLiteral("La longitud de la fila no puede ser 0 en un campo de una tabla."),
                           qv::vbInformation, QStringLiteral("Establecer posiciones iniciales"));
                booResultado = false;
            }
            // The field's last position must be one of a record.
            if (p_lngInicial - 1 + m_lngLongitudReal > kMaximoRegistro)
                throw errorLongitudRegistro();
            // Start 11 with real length 5 ends at 15 and moves the position to 16. When the limit
            // check throws, this is not reached and the caller's position stays as it was.
            p_lngInicial += m_lngLongitudReal;
        }))
        booResultado = false;
    return booResultado;
}

namespace {

void MostrarFilaRequerida()
{
    qv::MsgBox(QStringLiteral("Debe especificar el número de la fila del campo que desea recuperar."),
               qv::vbInformation, QStringLiteral("Posición Inicial"));
}

} // namespace

qint64 ClsCampo::lngPosicionInicial(qint32 p_lngFila) const
{
    if (!m_booEnTabla)
        return m_lngInicio;
    if (p_lngFila <= 0) {
        MostrarFilaRequerida();
        return 0;
    }
    // With first-row start 11 and row length 20, row 3 starts at 2 * 20 + 11 = 51. Widening to 64
    // bits before multiplying keeps a high row number from overflowing.
    return qint64(p_lngFila - 1) * m_lngLongitudFila + m_lngInicio;
}

qint64 ClsCampo::lngPosicionFinal(qint32 p_lngFila) const
{
    // Checked here as well, because adding the length to the 0 of a refused row would look like a
    // real position.
    if (m_booEnTabla && p_lngFila <= 0) {
        MostrarFilaRequerida();
        return 0;
    }
    return lngPosicionInicial(p_lngFila) + m_lngLongitudReal;
}

QStringView ClsCampo::vistaValor(QStringView p_strRegistro, qint32 p_lngFila) const
{
    const qint64 lngInicio = lngPosicionInicial(p_lngFila);
    // A refused row (start 0) and a record that ends before the field both give an empty view. A
    // start equal to the size is still valid: it is the last character.
    if (lngInicio < 1 || lngInicio > p_strRegistro.size())
        return {};
    const qsizetype desde = qsizetype(lngInicio - 1);
    // Cut to what the record holds: 12 characters, start 11 and length 5 give the last 2.
    return p_strRegistro.sliced(desde, std::min<qsizetype>(m_lngLongitudReal, p_strRegistro.size() - desde));
}

// Returns its own copy, which stays valid after the record changes or goes away, unlike the view.
QString ClsCampo::strExtraerValor(QStringView p_strRegistro, qint32 p_lngFila) const
{
    return vistaValor(p_strRegistro, p_lngFila).toString();
}

// The text goes in as it comes, neither fitted nor cut, so it must have exactly the real length or
// every later field shifts.
void ClsCampo::colocarTexto(QString &p_strRegistro, const QString &p_strTexto, qint32 p_lngFila) const
{
    const qint64 lngInicio = lngPosicionInicial(p_lngFila);
    // A refused row is thrown, not trapped here, so the caller has to catch it.
    if (lngInicio < 1)
        throw qv::VbError::invalidCall();
    const qsizetype desde = qsizetype(lngInicio - 1);
    // A record of 4 characters and a field starting at 11 need 6 blanks; the replacement below
    // then covers nothing and simply appends the text.
    if (p_strRegistro.size() < desde)
        p_strRegistro += QString(desde - p_strRegistro.size(), u' ');
    p_strRegistro.replace(desde, std::min<qsizetype>(m_lngLongitudReal, p_strRegistro.size() - desde), p_strTexto);
}

} // namespace gesficdao
