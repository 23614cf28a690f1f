/*
 * Turns a definition row into a position, a type and a fitting rule, and prints values by them.
 * The print methods differ in where the value comes from and how far a row, sublist or element
 * shifts it, and they all end in ImprimirValorXY, which picks the output by the processor's mode.
 * booAsignarPropiedades or direct assignment must fill the field first, because the fitting reads
 * its type, alignment and length.
 */
#include "printing/gesiimg/clscampoimpresion.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/b_printer.h"
#include "printing/gesiimg/clslistaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printing/gesiimg/f_procesador_doc.h"

namespace gesiimg {

namespace {

const QString kAsignar = QStringLiteral("Asignar Propiedades");

// The TIPO codes of the fields table; "" for a code outside it.
QString tipoDe(const QString &codigo)
{
    // Short codes and full names are both accepted. The comparison is exact, so the caller trims
    // and upper-cases the code first.
    if (codigo == u"T" || codigo == u"TXT")
        return QStringLiteral("TXT");
    if (codigo == u"N" || codigo == u"%" || codigo == u"Q" || codigo == u"NUM")
        return QStringLiteral("NUM");
    if (codigo == u"I" || codigo == u"$" || codigo == u"IMP")
        return QStringLiteral("IMP");
    if (codigo == u"B" || codigo == u"BMP")
        return QStringLiteral("BMP");
    return QString();
}

} // namespace

bool booMarcadorValor(const QString &p_strValor)
{
    const qsizetype n = p_strValor.size();
    // Seven is the shortest form that can pass, as in "($1$A$)": two marks of two characters each,
    // a digit, the inner "$" and one more character.
    if (n < 7 || !p_strValor.startsWith(u"($") || !p_strValor.endsWith(u"$)"))
        return false;
    // The first character that is no digit, from the third to the third-last.
    for (qsizetype i = 2; i < n - 2; ++i) {
        const QChar c = p_strValor[i];
        if (c >= u'0' && c <= u'9')
            continue;
        // The inner "$" needs a digit before it: "($0003$NAME$)" stops at index 6 and passes,
        // "($$AB$)" stops at index 2 and fails.
        return c == u'$' && i > 2;
    }
    // Digits right up to the closing mark, as in "($123$)", leave no inner "$", so the value is
    // ordinary text.
    return false;
}

bool clsCampoImpresion::booAsignarPropiedades(const RegistroBAS *p_Fila, bool p_booSilencioso)
{
    if (!p_Fila)
        return false;
    const RegistroBAS &fila = *p_Fila;
    bool ok = true;
    // Each column is read in a step of its own, so one that fails keeps its field's earlier value
    // and the later columns are still filled. Only the mode that is not silent lets a failed step
    // lower the result.
    const auto paso = [&](auto &&accion) {
        if (p_booSilencioso)
            qv::trapSilently(accion);
        else
            ok &= qv::trap(kAsignar, accion);
    };
    paso([&] { lngPx = lngNumeroColumna(fila.item(QStringLiteral("PX"))); });
    paso([&] { lngPy = lngNumeroColumna(fila.item(QStringLiteral("PY"))); });
    paso([&] { lngLongitud = lngNumeroColumna(fila.item(QStringLiteral("NUM"))); });
    paso([&] { lngContador = lngNumeroColumna(fila.item(QStringLiteral("CONTADORPARTIDA"))); });
    paso([&] { strTag = qv::trimmedUpper(fila.item(QStringLiteral("TAG"))); });
    paso([&] { strVital = qv::trimmedUpper(fila.item(QStringLiteral("VITAL"))); });
    paso([&] {
        const QString alineacion = qv::trimmedUpper(fila.item(QStringLiteral("ALINEACION")));
        strAlineacion =
            alineacion == u"I" || alineacion == u"D" || alineacion == u"C" ? alineacion : QStringLiteral("I");
    });
    paso([&] {
        const QString tabla = qv::trimmedUpper(fila.item(QStringLiteral("TABLA")));
        booTabla = tabla == u"S" || tabla == u"X";
    });
    // Kept apart from ok because silent mode ignores failed steps but must still report a bad
    // type. An unknown or empty code leaves the field usable as "TXT", shows its box in both modes
    // and makes the call return false.
    bool tipoValido = true;
    paso([&] {
        const QString codigo = qv::trimmedUpper(fila.item(QStringLiteral("TIPO")));
        strTipo = tipoDe(codigo);
        if (strTipo.isEmpty()) {
            strTipo = QStringLiteral("TXT");
            tipoValido = false;
            qv::MsgBox(
                QStringLiteral("Error en el campo TIPO de la tabla de Definición de impresos: Valor incorrecto '") +
                codigo + QStringLiteral("'."));
        }
    });
    // No column is read for these three, so they are cleared to keep the values of an earlier fill
    // from surviving.
    strObjeto.clear();
    strPropiedad.clear();
    strDescripcion.clear();
    paso([&] { strLST_ID = qv::trimmedUpper(fila.item(QStringLiteral("LST_ID"))); });
    paso([&] { strLST_Tipo = qv::trimmedUpper(fila.item(QStringLiteral("LST_TIPO"))); });
    return ok && tipoValido;
}

QString clsCampoImpresion::strValor(const qv::Collection &p_Datos) const
{
    const QString strClave = QStringLiteral("K_") + QString::number(lngContador);
    QString strBruto;
    // A counter of 12 looks for "K_12". When the data lacks it the result is "", which
    // ImprimirValorXY later skips as blank.
    if (auto fallo = qv::attempt([&] { strBruto = p_Datos.item(strClave).toString(); })) {
        qv::MsgBox(fallo->description() + QStringLiteral(" Contador '") + QString::number(lngContador) + u'\'',
                   qv::vbInformation, QStringLiteral("Valor Campo"));
        return QString();
    }
    return strAjustarValorImpresion(strBruto);
}

QString clsCampoImpresion::strAjustarValorImpresion(const QString &p_strValor) const
{
    // A picture value names its picture, so padding or cutting it would change the name.
    if (strTipo == u"BMP")
        return p_strValor;
    if (booMarcadorValor(p_strValor))
        return qv::trimmedUpper(p_strValor);
    QString strResultado = p_strValor;
    qv::trap(QStringLiteral("strAjustarValorImpresion"), [&] {
        // The length must fit 16 bits. Outside that range the error is trapped and the value comes
        // back unfitted, because strResultado starts as a copy of it.
        if (lngLongitud > 32767 || lngLongitud < -32768)
            throw qv::VbError::overflow();
        // Any code but right and centred is left.
        const QString alineacion = qv::trimmedUpper(strAlineacion);
        strResultado = b_impresion::strAlinear(
            alineacion == u"D" || alineacion == u"C" ? alineacion : QStringLiteral("I"), p_strValor, lngLongitud);
    });
    return strResultado;
}

void clsCampoImpresion::ImprimirValorXY(ClsProcesadorImpresion &p_objPi, const QString &p_strValor, qint32 p_lngX,
                                        qint32 p_lngY) const
{
    // A value of blanks alone reaches no output, so padding an empty value to the field's length
    // prints nothing.
    if (qv::vb::Trim(p_strValor).isEmpty())
        return;
    qv::trapSilently([&] {
        switch (p_objPi.lngModo()) {
        case 1:
            // File mode without an open document form prints nothing and reports nothing.
            if (F_PROCESADOR_DOC *doc = p_objPi.frmProcesadorDOC())
                doc->booImprimirValor(p_lngX, p_lngY, p_strValor, strTipo, false);
            break;
        case 2: b_printer::Impresora_ImprimirValor(p_objPi, p_lngX, p_lngY, strTipo, p_strValor); break;
        default: break;
        }
    });
}

void clsCampoImpresion::ImprimirValorCampo(ClsProcesadorImpresion &p_objPi, const QString &p_strValor) const
{
    ImprimirValorXY(p_objPi, p_strValor, lngPx, lngPy);
}

void clsCampoImpresion::ImprimirValorFila(ClsProcesadorImpresion &p_objPi, const QString &p_strValor,
                                          qint32 p_lngFila) const
{
    // Row 1 lies on lngPy itself: with lngPy = 1000 and lngSalto = 200, row 3 prints at 1400. The
    // product is taken in 64 bits so that it cannot overflow.
    ImprimirValorXY(p_objPi, p_strValor, lngPx, qint32(qint64(lngPy) + qint64(p_lngFila - 1) * lngSalto));
}

void clsCampoImpresion::ImprimirCampo(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos) const
{
    if (auto fallo = qv::attempt([&] { ImprimirValorCampo(p_objPi, strValor(p_Datos)); }))
        qv::MsgBox(fallo->description() + QStringLiteral(" Contador '") + QString::number(lngContador) + u'\'',
                   qv::vbInformation, QStringLiteral("Imprimir Campo"));
}

void clsCampoImpresion::ImprimirCampoListado(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos,
                                             qint32 p_lngFila, qint32 p_lngSalto)
{
    // ImprimirValorFila reads the step from the field, so it must be stored before the row is
    // printed, and it stays set afterwards.
    lngSalto = p_lngSalto;
    if (auto fallo = qv::attempt([&] { ImprimirValorFila(p_objPi, strValor(p_Datos), p_lngFila); }))
        qv::MsgBox(fallo->description() + QStringLiteral(" Contador '") + QString::number(lngContador) + u'\'',
                   qv::vbInformation, QStringLiteral("Imprimir Campo"));
}

void clsCampoImpresion::ImprimirCampoListaImpresion(ClsProcesadorImpresion &p_objPi,
                                                    const clsListaImpresion &p_objLista, qint32 p_lngNumSubLista,
                                                    qint32 p_lngNumElemento, const QString &p_strValor,
                                                    bool p_booRecuperarValorColeccion,
                                                    const qv::Collection *p_colDatos) const
{
    qv::trap(QStringLiteral("ImprimirCampoListaImpresion"), [&] {
        QString strValorCampo;
        // With the flag set, p_strValor is ignored and the value is looked up by the field's
        // counter, which needs a collection; otherwise p_strValor is fitted as given.
        if (p_booRecuperarValorColeccion) {
            if (!p_colDatos)
                throw qv::VbError::objectNotSet();
            strValorCampo = strValor(*p_colDatos);
        } else {
            strValorCampo = strAjustarValorImpresion(p_strValor);
        }
        const qint64 desplazamientoSublista = qint64(p_lngNumSubLista) * p_objLista.lngSublista_Salto;
        qint64 x = lngPx, y = lngPy + desplazamientoSublista;
        // A "TOTAL" field moves with its sublist but not with the element. With lngPy = 3000,
        // sublist 1, a sublist step of 500, element 3 and a Y increment of 240, an ordinary field
        // prints at 3000 + 500 + 480 = 3980 and a total at 3500.
        if (strLST_Tipo != u"TOTAL") {
            x += qint64(p_lngNumElemento - 1) * p_objLista.lngIncrementoX();
            y += qint64(p_lngNumElemento - 1) * p_objLista.lngIncrementoY();
        }
        // The sums are made in 64 bits and checked before they are narrowed, so a position out of
        // range raises an overflow and nothing is printed.
        if (x > INT32_MAX || x < INT32_MIN || y > INT32_MAX || y < INT32_MIN)
            throw qv::VbError::overflow();
        ImprimirValorXY(p_objPi, strValorCampo, qint32(x), qint32(y));
    });
}

void clsCampoImpresion::ImprimirAnexo(ClsProcesadorImpresion &p_objPi, const qv::Collection &p_Datos)
{
    qv::trap(QStringLiteral("Imprimir Anexo"), [&] {
        const auto valor = [&](const char *clave) { return p_Datos.item(QString::fromLatin1(clave)).toString(); };
        // The annex item is recast as a definition row, so it passes the same type and alignment
        // checks as a table row. The counter is "0" because the value comes from K_VALOR and is
        // not looked up by counter.
        RegistroBAS fila;
        fila.add(valor("K_PX"), QStringLiteral("PX"));
        fila.add(valor("K_PY"), QStringLiteral("PY"));
        fila.add(valor("K_ALIN"), QStringLiteral("ALINEACION"));
        fila.add(valor("K_LON"), QStringLiteral("NUM"));
        fila.add(valor("K_TIP"), QStringLiteral("TIPO"));
        fila.add(QStringLiteral("S"), QStringLiteral("VITAL"));
        fila.add(QStringLiteral("N"), QStringLiteral("TABLA"));
        fila.add(QStringLiteral("0"), QStringLiteral("CONTADORPARTIDA"));
        fila.add(QString(), QStringLiteral("TAG"));
        fila.add(QString(), QStringLiteral("LST_ID"));
        fila.add(QString(), QStringLiteral("LST_TIPO"));
        if (!booAsignarPropiedades(&fila, false))
            return;
        QString strValorAnexo = valor("K_VALOR");
        if (strTipo != u"BMP")
            strValorAnexo = b_impresion::strAlinear(strAlineacion, strValorAnexo, lngLongitud);
        ImprimirValorCampo(p_objPi, strValorAnexo);
    });
}

QString clsCampoImpresion::StrDatoPrueba() const
{
    QString strResultado;
    qv::trap(QStringLiteral("Valor Prueba"), [&] {
        const QString c = QString::number(lngContador);
        if (lngLongitud > 32767)
            throw qv::VbError::overflow();
        // The counter is filled up with "X" to show the field's full width: counter 12 gives
        // "12XXX" for length 5, "12" for length 2 and "X" for length 1, where the number would not
        // fit. A negative length gives an empty text.
        if (c.size() == lngLongitud)
            strResultado = c;
        else if (lngLongitud < c.size())
            strResultado = QString(qMax(lngLongitud, 0), u'X');
        else
            strResultado = c + QString(lngLongitud - c.size(), u'X');
    });
    return strResultado;
}

void clsCampoImpresion::ImprimirCampoPrueba(ClsProcesadorImpresion &p_objPi) const
{
    qv::trapSilently([&] { ImprimirValorCampo(p_objPi, StrDatoPrueba()); });
}

QString clsCampoImpresion::strPropiedadesGrid() const
{
    // Tabs separate the grid's columns, so their order here is the order shown. Any VITAL code but
    // "N", even an empty one, appears as "S".
    return strDescripcion + u'\t' + QString::number(lngPx) + u'\t' + QString::number(lngPy) + u'\t' +
           QString::number(lngContador) + u'\t' + (booVital() ? u'S' : u'N');
}

} // namespace gesiimg
