// A format's structure: its elements, their layout, the layout queries and
// the identification of a record by the format's identifying fields.
#include "records/gesficdao/clsformato.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/colecciones.h"
#include "records/gesficdao/definicion.h"

namespace gesficdao {

namespace {

// The key of the blank field: AgregarCampoVacio inserts under it, and booBorrarCampo uses it when
// given an empty name.
const QString kCampoVacio = QStringLiteral("CPO_KKK");

// The element of that name, which must be of the kind asked for (5 when it
// is missing or of the other kind).
const ClsCampo &campoDe(const ClsFormato::ListaElementos &p_Col, const QString &p_strNombre)
{
    const ElementoFormato &e = p_Col.item(p_strNombre);
    if (!e.campo)
        throw qv::VbError::invalidCall();
    return *e.campo;
}

// The counterpart of campoDe for tables. Both throw, so they are called inside a trap.
const clsTabla &tablaDe(const ClsFormato::ListaElementos &p_Col, const QString &p_strNombre)
{
    const ElementoFormato &e = p_Col.item(p_strNombre);
    if (!e.tabla)
        throw qv::VbError::invalidCall();
    return *e.tabla;
}

// The span's text, blanks aside and upper-cased, equals the expected value
// (already in that form); plain ASCII spans are compared in place.
bool igualIdentificador(QStringView p_strTramo, const QString &p_strEsperado)
{
    const QStringView s = qv::withoutBlanks(p_strTramo);
    // Equal lengths are compared character by character without allocating: "ab1" matches "AB1"
    // because 'a' less 32 is 'A'. The first non-ASCII character leaves the loop for the full
    // comparison at the end.
    if (s.size() == p_strEsperado.size()) {
        const QChar *e = p_strEsperado.constData();
        qsizetype i = 0;
        for (; i < s.size(); ++i) {
            char16_t c = s[i].unicode();
            if (c >= 0x80)
                break;
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - (u'a' - u'A'));
            if (c != e[i].unicode())
                return false;
        }
        if (i == s.size())
            return true;
    } else {
        // Upper-casing beyond ASCII can change the length, as "ß" becomes "SS", so a different
        // length rules out a match just for a plain ASCII span.
        bool booAscii = true;
        for (QChar c : s)
            if (c.unicode() >= 0x80) {
                booAscii = false;
                break;
            }
        // Upper-casing ASCII keeps the length.
        if (booAscii)
            return false;
    }
    return qv::trimmedUpper(s.toString()) == p_strEsperado;
}

} // namespace

void ClsFormato::setStrNombre(const QString &p_strNombre)
{
    qv::trapSilently([&] { m_strNombre = qv::trimmedUpper(p_strNombre); });
}

// The return inside the block leaves just the lambda, so the answer travels in booResultado. A
// format without elements gives false.
bool ClsFormato::booTieneTabla() const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("booTieneTabla"), [&] {
        for (const ElementoFormato &e : m_colCampos)
            if (e.strTipoObjeto() != u"CAMPO") {
                booResultado = true;
                return;
            }
    });
    return booResultado;
}

// Adds to p_Lista, under the format's name, a small collection of two items: the name itself and,
// under "TAB", either "TAB" or an empty text when the format has no table. A format without
// elements adds nothing and returns false.
bool ClsFormato::booExiste_Si_No_Tabla(qv::Collection &p_Lista) const
{
    if (m_colCampos.isEmpty())
        return false;
    return qv::trap(QStringLiteral("Formato-Tabla"), [&] {
        auto colEntrada = qv::newCollection();
        colEntrada->add(m_strNombre, m_strNombre);
        colEntrada->add(booTieneTabla() ? QStringLiteral("TAB") : QString(), QStringLiteral("TAB"));
        p_Lista.add(std::move(colEntrada), m_strNombre);
    });
}

// An element that would take the total past kMaximoRegistro is left out, and the later ones are
// still tried: with a limit of 100, lengths 60, 50 and 30 give 90.
qint32 ClsFormato::lnglongitud() const
{
    qint64 lngTotal = 0;
    for (const ElementoFormato &e : m_colCampos) {
        // Relies on each element holding either a field or a table: without a field, the table
        // pointer is used unchecked.
        const qint64 lngElemento = e.campo ? e.campo->lngLongRealCampo() : e.tabla->lngLongRealTabla();
        if (lngTotal + lngElemento <= kMaximoRegistro)
            lngTotal += lngElemento;
    }
    return qint32(lngTotal);
}

// A table name that is empty or blank means a field directly in the format; otherwise the field is
// looked up inside that table. A failed lookup returns 0.
qint32 ClsFormato::lngLongitudCampo(const QString &p_strTabla, const QString &p_strCampo) const
{
    qint32 lngLongitud = 0;
    qv::trap(QStringLiteral("Longitud Campo"), [&] {
        if (qv::vb::Trim(p_strTabla).isEmpty())
            lngLongitud = campoDe(m_colCampos, p_strCampo).intLongCampo();
        else
            lngLongitud = tablaDe(m_colCampos, p_strTabla).lngLongitudCampo(p_strCampo);
    });
    return lngLongitud;
}

qint32 ClsFormato::lngContadorCampo(const QString &p_strCampo) const
{
    qint32 lngContador = 0;
    qv::trap(QStringLiteral("Contador Campo"), [&] { lngContador = campoDe(m_colCampos, p_strCampo).lngContador(); });
    return lngContador;
}

// The name is not trimmed here, unlike in lngLongitudCampo: one made of blanks goes on to the
// lookup and does not get the empty-name message.
qint32 ClsFormato::lngNumFilasTabla(const QString &p_strTabla) const
{
    if (p_strTabla.isEmpty()) {
        qv::MsgBox(QStringLiteral("Nombre de Tabla vácio"), qv::vbInformation, QStringLiteral("Número de Filas Tabla"));
        return 0;
    }
    qint32 lngFilas = 0;
    qv::trap(QStringLiteral("Número filas Tabla"), [&] { lngFilas = tablaDe(m_colCampos, p_strTabla).lngFilas(); });
    return lngFilas;
}

// A single running position, starting at 1, is handed to the elements in list order, so the order
// of m_colCampos decides the record's layout. The first failure stops the pass, and the elements
// before it have already been processed.
bool ClsFormato::booAgregar_LngIni_Campos()
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Longitud Inicial Campo"), [&] {
            qint64 lngPosicion = 1;
            for (const ElementoFormato &e : m_colCampos) {
                const bool booBien = e.campo ? e.campo->booAgregar_LngIni_Campos(false, lngPosicion, 0)
                                             : e.tabla->booAgregar_LngIni_Campos(lngPosicion);
                if (!booBien) {
                    booResultado = false;
                    return;
                }
            }
        }))
        booResultado = false;
    return booResultado;
}

// p_intCampos is written once the table has been found and has handled the field, even if it
// answered false. When something throws, the caller's value stays as it was.
bool ClsFormato::AgregarCampoTabla(const QString &p_strTabla, const RegistroBAS &p_Datos, const QString &p_strFormato,
                                   const QString &p_strTablaBD, qint32 &p_intCampos)
{
    bool booTomado = false;
    qv::trap(QStringLiteral("Agregar Tabla_Campo "), [&] {
        const ElementoFormato &e = m_colCampos.item(p_strTabla);
        if (!e.tabla)
            throw qv::VbError::invalidCall();
        booTomado = e.tabla->AgregarCampo(p_Datos, p_strFormato, p_strTablaBD);
        p_intCampos = e.tabla->intCamposEsperados;
    });
    return booTomado;
}

bool ClsFormato::booBorrarCampo(const QString &p_strNombre)
{
    // An empty name stands for the blank field once one has been asked for; before that it is
    // looked up as it is and reported as missing.
    const QString strNombre = p_strNombre.isEmpty() && m_intCamposVacios > 0 ? kCampoVacio : p_strNombre;
    if (!m_colCampos.contains(strNombre)) {
        qv::MsgBox(QStringLiteral("No existe ' ") + strNombre + QStringLiteral("' en la Colección de Formato"),
                   qv::vbInformation, QStringLiteral("Error del Campo"));
        return false;
    }
    // Runs outside any trap, which is why contains is checked first.
    m_colCampos.remove(strNombre);
    cambiado();
    return true;
}

// The counter stops at 32767 and does not wrap to a negative number, which would make
// booBorrarCampo stop recognising the empty name.
void ClsFormato::AgregarCampoVacio(const QString &p_strAntes)
{
    if (m_intCamposVacios < std::numeric_limits<qint16>::max())
        ++m_intCamposVacios;
    if (qv::attempt([&] {
            insertarAntes(m_colCampos, ElementoFormato{std::make_shared<ClsCampo>(), nullptr}, kCampoVacio, p_strAntes);
        }))
        qv::MsgBox(QStringLiteral("No puede insertar dos Campos vacíos a la vez"), qv::vbInformation,
                   QStringLiteral("Agregar Vacío"));
    cambiado();
}

// The properties are assigned first because the key, the field's name, comes from them; if that
// fails, the format is left untouched. An empty p_strAntes adds the field at the end, and
// otherwise it goes before the element of that name.
bool ClsFormato::booAgregarCampo(const RegistroBAS &p_Datos, const QString &p_strFormato, const QString &p_strTablaBD,
                                 const QString &p_strAntes)
{
    auto objCampo = std::make_shared<ClsCampo>();
    if (!objCampo->booAsignarPropiedades(p_Datos, p_strFormato, p_strTablaBD))
        return false;
    const bool booAgregado = qv::trap(QStringLiteral("Agregar Campo"), [&] {
        const QString strNombre = objCampo->strNombreCampo();
        if (p_strAntes.isEmpty())
            m_colCampos.add(ElementoFormato{objCampo, nullptr}, strNombre);
        else
            insertarAntes(m_colCampos, ElementoFormato{objCampo, nullptr}, strNombre, p_strAntes);
    });
    cambiado();
    return booAgregado;
}

// The format shares ownership of the table with the caller, so later changes made through either
// pointer are seen by both. A null or unnamed table is refused without a message, since the name
// is its key.
bool ClsFormato::AgregarTabla(const std::shared_ptr<clsTabla> &p_objTabla)
{
    if (!p_objTabla || p_objTabla->strNombre().isEmpty())
        return false;
    const bool booAgregada = qv::trap(QStringLiteral("Agregar Tabla"), [&] {
        m_colCampos.add(ElementoFormato{nullptr, p_objTabla}, p_objTabla->strNombre());
    });
    cambiado();
    return booAgregada;
}

// Built on first use and kept while m_booIdentificadores holds. The pointers do not own their
// fields, so the list must be rebuilt after an element is removed. Fields inside tables are not
// considered.
const std::vector<const ClsCampo *> &ClsFormato::identificadores() const
{
    if (!m_booIdentificadores) {
        m_colIdentificadores.clear();
        for (const ElementoFormato &e : m_colCampos)
            if (e.campo && e.campo->booDefineTipo())
                m_colIdentificadores.push_back(e.campo.get());
        m_booIdentificadores = true;
    }
    return m_colIdentificadores;
}

// The identifying fields must all match, and the first mismatch ends the check with false. A
// format that has none accepts any record.
bool ClsFormato::booIdentificarRegistro(QStringView p_strRegistro) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Identificar Registro"), [&] {
        for (const ClsCampo *objCampo : identificadores()) {
            const qint64 lngInicio = objCampo->inicio();
            // Stays empty when the field starts outside the record, and then matches just an empty
            // expected value.
            QStringView strTramo;
            if (lngInicio >= 1 && lngInicio <= p_strRegistro.size()) {
                const qsizetype desde = qsizetype(lngInicio - 1);
                // A field running past the end is cut: in a record of 10 characters, start 8 and
                // length 5 give offset 7 and the 3 characters left.
                strTramo = p_strRegistro.sliced(
                    desde, std::min<qsizetype>(objCampo->lngLongRealCampo(), p_strRegistro.size() - desde));
            }
            if (!igualIdentificador(strTramo, objCampo->strCampoCiego()))
                return;
        }
        booResultado = true;
    });
    return booResultado;
}

} // namespace gesficdao
