// How a field describes itself: a tab-separated grid line, a fixed-width
// summary, a line of a layout report, the values of the import wizard's grid,
// the listing of MAO data, and its viewer attributes with the importability
// test that rests on them.
#include "records/gesficdao/clscampo.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "records/gesficdao/modfunction.h"

namespace gesficdao {

// Adds one line of eleven columns parted by ten tabs, so whoever splits it must go by position. A
// counter of 0 stands for a field without one and shows as "-"; a flag that is off gives a space,
// not an empty column.
void ClsCampo::PropiedadesGrid(qv::Collection &p_Lista) const
{
    qv::trap(QStringLiteral("Propiedades Grid"), [&] {
        const QChar t = u'\t';
        const QString strSi = QStringLiteral("S"), strNo = QStringLiteral(" ");
        p_Lista.add((m_lngContador == 0 ? QStringLiteral("-") : QString::number(m_lngContador)) + t + m_strNombre + t +
                    m_strTipo + t + QString::number(m_intLongitud) + t + m_strCiego + t +
                    (m_booDefineTipo ? strSi : strNo) + t + m_strDescripcion + t + (m_booObligatorio ? strSi : strNo) +
                    t + m_strObjeto + t + m_strPropiedad + t + m_strVisor);
    });
}

void ClsCampo::ObtenerListaTipos(qv::Collection &p_Col) const
{
    // Collections count from 1, so removing item 1 until none is left empties the caller's list in
    // place, and a second call does not double the codes.
    while (!p_Col.isEmpty())
        p_Col.remove(1);
    for (const TipoCampo &t : kTiposCampo)
        p_Col.add(vista(t.codigo).toString());
}

QString ClsCampo::strResumenPropiedades() const
{
    QString strResumen;
    // strResumen is assigned once the whole line is built, so a failure in a part returns an empty
    // text, not half a summary.
    qv::trap(QStringLiteral("Resumen Propiedades"), [&] {
        const QString strContador = QString::number(m_lngContador);
        strResumen = strAjustarTexto(3, strContador, true) + strAjustarTexto(18, m_strNombre, true) +
                     strAjustarTexto(1, m_strTipo, true) + u' ' +
                     strAjustarTexto(2, QString::number(m_intLongitud), true) + strAjustarTexto(3, strContador, true) +
                     strAjustarTexto(6, m_strCiego, true) + strAjustarTexto(32, m_strDescripcion, true) +
                     strAjustarTexto(15, m_strObjeto, true) + strAjustarTexto(18, m_strPropiedad, true);
    });
    return strResumen;
}

QString ClsCampo::strLineaInforme(qint32 p_lngFila, qint16 p_intNumCampo) const
{
    // Positions count from 1 and the end is inclusive, hence the -1 below: a start of 11 with a
    // real length of 4 ends at 14. The end rests on m_lngLongitudReal, while the length column
    // shows m_intLongitud.
    const qint64 lngInicio = lngPosicionInicial(p_lngFila);
    const QChar b = u' ';
    return strAjustarNumero(p_intNumCampo, 5) + b + strAjustarNumero(qint32(lngInicio), 5) + b +
           strAjustarNumero(qint32(lngInicio + m_lngLongitudReal - 1), 5) + b + strAjustarNumero(m_intLongitud, 5) + b +
           strAjustarNumero(m_lngContador, 5) + b + strAjustarTexto(5, m_strTipo, true) +
           strAjustarTexto(10, strValorDefecto(), true) + strAjustarTexto(40, m_strNombre, true);
}

void ClsCampo::ObtenerInforme(qint32 p_lngFila, qv::Collection &p_Datos, qint16 p_intNumCampo) const
{
    qv::trap(QStringLiteral("Obtener Informe"), [&] { p_Datos.add(strLineaInforme(p_lngFila, p_intNumCampo)); });
}

// The twelve values go in without keys, so their order is the contract with the reader; the length
// is both item 4 and item 11. A failure midway stays silent and leaves the items added so far.
void ClsCampo::ObtenerDatosCampo(qint16 p_intNumCampo, qint32 p_lngFila, qv::Collection &p_Datos) const
{
    qv::trapSilently([&] {
        const qint64 lngInicio = lngPosicionInicial(p_lngFila);
        p_Datos.add(p_intNumCampo);
        p_Datos.add(qint32(lngInicio));
        p_Datos.add(qint32(lngInicio + m_lngLongitudReal - 1));
        p_Datos.add(m_intLongitud);
        p_Datos.add(m_strTipo);
        p_Datos.add(strValorDefecto());
        p_Datos.add(m_strNombre);
        p_Datos.add(m_strDescripcion);
        p_Datos.add(m_booObligatorio);
        p_Datos.add(m_booDefineTipo);
        p_Datos.add(m_intLongitud);
        p_Datos.add(m_strVisor);
    });
}

bool ClsCampo::booLstbox_Maestro(qv::Collection &p_Datos, qv::Collection &p_Lista, QString &p_strObjeto) const
{
    // A field without an object or a property has nothing to list, which counts as success.
    if (m_strObjeto.isEmpty() || m_strPropiedad.isEmpty())
        return true;
    return qv::trap(QStringLiteral("Carga de Listbox"), [&] {
        // p_strObjeto carries the last object shown from one call to the next, so the heading
        // appears when the object changes. Fields have to come grouped by object, or a heading is
        // repeated.
        if (m_strObjeto != p_strObjeto) {
            p_Lista.add(QStringLiteral(" "));
            p_Lista.add(QStringLiteral("    Objeto: ") + m_strObjeto);
            p_Lista.add(QStringLiteral(" "));
            p_strObjeto = m_strObjeto;
        }
        if (p_Datos.isEmpty()) {
            qv::MsgBox(QStringLiteral("La colección esta incompleta ,faltan datos"), qv::vbInformation,
                       QStringLiteral("Carga de Listbox"));
            return;
        }
        qv::Collection &colObjeto = p_Datos.item(m_strObjeto).asCollection();
        p_Lista.add(QStringLiteral("    Propiedad  ") + m_strPropiedad + u' ' +
                    colObjeto.item(m_strPropiedad).toString());
        colObjeto.remove(1);
    });
}

void ClsCampo::ObtenerAtributosTipoVisor(qv::Collection &p_Atributos) const
{
    QString strResto = qv::trimmedUpper(m_strVisor);
    qsizetype lngComa;
    // A name counts when a comma follows it: "filler, oculto," gives FILLER and OCULTO, and text
    // after the last comma is not added. Blanks and case are evened out, and an empty name between
    // two commas is skipped.
    while ((lngComa = strResto.indexOf(u',')) >= 0) {
        const QString strAtributo = qv::trimmedUpper(strResto.left(lngComa));
        strResto = qv::trimmedUpper(strResto.mid(lngComa + 1));
        if (strAtributo.isEmpty())
            continue;
        // The name is its own key, which is what lets booImportable ask with contains. A name that
        // cannot be added is reported with the field and its whole viewer text, and the loop goes
        // on with the rest.
        if (auto fallo = qv::attempt([&] { p_Atributos.add(strAtributo, strAtributo); }))
            qv::MsgBox(fallo->description() + QStringLiteral("\r\n") + m_strNombre + u'(' + m_strVisor + u'|' +
                           strAtributo + u')',
                       qv::vbInformation, QStringLiteral("Obtener Atributos Tipo Visor"));
    }
}

// One of the three attributes is enough to keep the field out of an import. A failure while
// reading them also gives false, so a field in doubt is not imported.
bool ClsCampo::booImportable() const
{
    bool booResultado = false;
    if (!qv::trap(QStringLiteral("booImportable"), [&] {
            qv::Collection colAtributos;
            ObtenerAtributosTipoVisor(colAtributos);
            booResultado = !colAtributos.contains(QStringLiteral("FILLER")) &&
                           !colAtributos.contains(QStringLiteral("OCULTO")) &&
                           !colAtributos.contains(QStringLiteral("IMPORTACION_OCULTO"));
        }))
        return false;
    return booResultado;
}

} // namespace gesficdao
