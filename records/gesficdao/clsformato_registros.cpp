// A format's work on one record: building it from a data shape, reading and
// replacing one field, splitting it and verifying it. The format decides the
// order and what each element gets; the fields and groups do the rest.
#include "records/gesficdao/clsformato.h"

#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesficdao {

// Gives a plain pointer to a field that the element list owns, so it must not be kept once the
// elements change. The name of a group given as a field name also ends in the box, since that
// element has no field.
const ClsCampo *ClsFormato::buscarCampo(const QString &p_strNombre, const QString &p_strTabla) const
{
    const ClsCampo *objCampo = nullptr;
    // Trimming serves only to tell whether a group was named; the search below uses the name as it
    // came, blanks included.
    if (qv::vb::Trim(p_strTabla).isEmpty()) {
        if (const ElementoFormato *e = m_colCampos.find(p_strNombre))
            objCampo = e->campo.get();
    } else if (const ElementoFormato *e = m_colCampos.find(p_strTabla); e && e->tabla) {
        if (const auto *c = e->tabla->campos().find(p_strNombre))
            objCampo = c->get();
    }
    if (!objCampo)
        qv::MsgBox(QStringLiteral("El Nombre del Campo ") + p_strNombre + QStringLiteral(" no existe en el Formato ") +
                       m_strNombre,
                   qv::vbInformation, QStringLiteral("Identificar Campo"));
    return objCampo;
}

QString ClsFormato::strExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                                    qint16 p_intNumFila) const
{
    QString strValor;
    qv::trap(QStringLiteral("Extraer Campo"), [&] {
        if (p_strNombre.isEmpty()) {
            qv::MsgBox(QStringLiteral("Nombre de Campo vacío"), qv::vbInformation, QStringLiteral("Extraer Campo"));
            return;
        }
        const ClsCampo *objCampo = buscarCampo(p_strNombre, p_strTabla);
        if (!objCampo)
            return;
        if (qv::vb::Trim(p_strTabla).isEmpty()) {
            // The record must reach the field's last position: a field that starts at 11 with a
            // real length of 5 needs 15 characters. A shorter record gives "" with no box.
            if (p_strRegistro.size() >= objCampo->inicio() + objCampo->lngLongRealCampo() - 1)
                strValor = objCampo->strExtraerValor(p_strRegistro, 0);
        } else {
            // For a group's field the row goes along and the record's length is not looked at
            // here; that is left to the field.
            strValor = objCampo->strExtraerValor(p_strRegistro, p_intNumFila);
        }
    });
    return strValor;
}

// Changes the record in place. The result stays false when the name is empty, when no such field
// exists or when the field fails.
bool ClsFormato::BooAsignarValor(QString &p_strRegistro, const qv::Variant &p_Valor, const QString &p_strNombre,
                                 const QString &p_strTabla, qint16 p_intNumFila) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Asignar Valor"), [&] {
        if (p_strNombre.isEmpty()) {
            qv::MsgBox(QStringLiteral("Nombre de Campo vacío"), qv::vbInformation, QStringLiteral("Asignar Valor"));
            return;
        }
        // A field outside groups is given row 0 whatever row the caller passed, since 0 is how the
        // fields are told that they are not in a group.
        if (const ClsCampo *objCampo = buscarCampo(p_strNombre, p_strTabla))
            booResultado = objCampo->BooAsignarValor(p_strRegistro, p_Valor,
                                                     qv::vb::Trim(p_strTabla).isEmpty() ? 0 : p_intNumFila);
    });
    return booResultado;
}

namespace {

// Each element in record order does its part, a field's or a group's; the
// walk goes on past one that fails, which makes the result false.
template <class DeCampo, class DeTabla>
bool cadaElemento(const QString &p_strTitulo, const ClsFormato::ListaElementos &p_Elementos, DeCampo &&deCampo,
                  DeTabla &&deTabla)
{
    bool booResultado = true;
    // A false from an element lets the walk go on, but an error thrown by one ends it: the
    // elements after it are not visited and the result is false.
    if (!qv::trap(p_strTitulo, [&] {
            for (const ElementoFormato &e : p_Elementos)
                if (!(e.campo ? deCampo(*e.campo) : deTabla(*e.tabla)))
                    booResultado = false;
        }))
        booResultado = false;
    return booResultado;
}

} // namespace

bool ClsFormato::booObtenerValorCampoTabla(const QString &p_strRegistro, qv::Collection &p_Lista) const
{
    // Emptied before the walk, so the position of a value in the list depends on this record
    // alone; booFTO_CamposValoresCOL below appends instead.
    p_Lista.clear();
    return cadaElemento(
        QStringLiteral("Llenar_Campo_Tabla "), m_colCampos,
        [&](const ClsCampo &c) { return c.booLlenarColeccion(p_strRegistro, 0, p_Lista); },
        [&](const clsTabla &t) { return t.booObtenerValorCampo(p_strRegistro, p_Lista); });
}

bool ClsFormato::booFTO_CamposValoresCOL(const QString &p_strRegistro, qv::Collection &p_Lista) const
{
    return cadaElemento(
        QStringLiteral("FTO_Campos ValoresCOL "), m_colCampos,
        [&](const ClsCampo &c) { return c.booFTO_CamposValoresCOL(p_strRegistro, 0, p_Lista); },
        [&](const clsTabla &t) { return t.booFTO_CamposValoresCOL(p_strRegistro, p_Lista); });
}

bool ClsFormato::booCargar_Maestro(const QString &p_strRegistro, qv::Collection &p_Maestro,
                                   const QString &p_strMaestro) const
{
    // Each element overwrites this result, so the walk has to stop at the first false; otherwise a
    // later element that succeeds would hide it. A group passed over because the master is not
    // "MAO" leaves the result as it was.
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Cargar Maestro"), [&] {
            for (const ElementoFormato &e : m_colCampos) {
                if (e.campo)
                    booResultado = e.campo->booCargar_Maestro(p_strRegistro, 0, p_Maestro, p_strMaestro);
                else if (p_strMaestro == u"MAO")
                    booResultado = e.tabla->booCargar_Maestro(p_strRegistro, p_Maestro, p_strMaestro);
                if (!booResultado)
                    return;
            }
        }))
        booResultado = false;
    return booResultado;
}

QString ClsFormato::strConstruirRegistro(const qv::Collection &p_Datos, const QString &p_strForma,
                                         QStringList *p_colNoAjustados) const
{
    QString strRegistro;
    bool booConocida = true;
    // "VAC" has no branch of its own and keeps this default form. With an unknown shape the fields
    // are left out, while the groups, which are not told the shape, still append their text.
    FormaDatos forma = FormaDatos::Defecto;
    if (p_strForma == u"MAC")
        forma = FormaDatos::Contador;
    else if (p_strForma == u"COL")
        forma = FormaDatos::Posicion;
    else if (p_strForma == u"MAO")
        forma = FormaDatos::ObjetoPropiedad;
    else if (p_strForma != u"VAC")
        booConocida = false;
    if (!qv::trap(QStringLiteral("Construir Registro"), [&] {
            // The full length is reserved at once, so that appending the elements need not move
            // the text again and again.
            strRegistro.reserve(lnglongitud());
            qint32 lngPosicion = 0;
            for (const ElementoFormato &e : m_colCampos) {
                // Groups count as one position too: in a format of field, group, field, the last
                // field looks for its value at position 3.
                ++lngPosicion;
                if (e.tabla)
                    e.tabla->anexarValorFichero(strRegistro, p_Datos, p_colNoAjustados);
                else if (booConocida && !e.campo->anexarDesdeDatos(strRegistro, p_Datos, forma, lngPosicion) &&
                         p_colNoAjustados)
                    p_colNoAjustados->append(e.campo->strNombreCampo());
            }
        }))
        return QString();
    return strRegistro;
}

// The elements append in record order to the caller's string, which is emptied first. When the
// result is false the string may hold a partly built record and must not be used.
bool ClsFormato::booConstruirRegistroDado(
    QString &p_strRegistro, const std::function<const QString *(qsizetype, qint32, qsizetype)> &p_Valor) const
{
    const qint32 lngLongitud = lnglongitud();
    p_strRegistro.clear();
    p_strRegistro.reserve(lngLongitud);
    bool booCorrecto = true;
    // Unlike trap, which gives true when the body ran well, attempt gives something true when it
    // failed.
    if (qv::attempt([&] {
            qsizetype e = 0;
            for (const ElementoFormato &elemento : m_colCampos) {
                if (elemento.campo) {
                    const ClsCampo &c = *elemento.campo;
                    // Returning from the lambda ends the whole build at the first value that is
                    // not accepted. A field whose counter is 0 gets null without p_Valor being
                    // called.
                    if (!c.anexarValorDado(p_strRegistro, c.lngContador() == 0 ? nullptr : p_Valor(e, 0, 0)))
                        return (void)(booCorrecto = false);
                } else {
                    // Values are asked for row by row, and the field index starts again at 0 in
                    // each row. A group that is element 2, with two rows of two fields, asks for
                    // (2,1,0), (2,1,1), (2,2,0) and (2,2,1).
                    for (qint32 f = 1; f <= elemento.tabla->lngFilas(); ++f) {
                        qsizetype i = 0;
                        for (const auto &c : elemento.tabla->campos())
                            if (!c || !c->anexarValorDado(p_strRegistro, p_Valor(e, f, i++)))
                                return (void)(booCorrecto = false);
                    }
                }
                // Counts fields and groups alike, so the index given to p_Valor is the element's
                // place in colCampos.
                ++e;
            }
        }))
        booCorrecto = false;
    // A record of any other length than the format's is refused, even when each element was
    // accepted.
    return booCorrecto && p_strRegistro.size() == lngLongitud;
}

bool ClsFormato::booVerificarRegistro(QStringView p_strRegistro, qv::Collection &p_Errores,
                                      clsInformeErrores *p_objInforme) const
{
    // A wrong element does not stop the check, so one pass can gather the errors of the whole
    // record. Fields and groups alike are given 0 as their row.
    return cadaElemento(
        QStringLiteral("Verificar Registro"), m_colCampos,
        [&](const ClsCampo &c) { return c.booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme); },
        [&](const clsTabla &t) { return t.booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme); });
}

void ClsFormato::EliminarErroresTipo(const QString &, const qv::Collection &) const {}

} // namespace gesficdao
