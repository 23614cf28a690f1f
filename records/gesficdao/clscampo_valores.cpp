// A field's values in file form: the default, the fitting of a value by the
// field's formatting kind, the value found in each data shape, and the
// field's content filed into the shapes a record is split into. A value is
// first brought to Windows-1252 (composed, then one "?" per character the
// page lacks), so that a record's length in characters is its length in
// bytes in the file. A value that does not fit gives the field's default
// form of the same length, after a box: a record is never built short.
#include "records/gesficdao/clscampo.h"

#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/digits.h"
#include "records/gesficdao/paginaansi.h"

namespace gesficdao {

namespace {

// Each leading "0" but the last character goes; "000" gives "0".
QStringView sinCerosIzquierda(QStringView s)
{
    qsizetype i = 0;
    // The test on i + 1 keeps one character and also ends the loop at once for an empty text,
    // which comes back empty.
    while (i + 1 < s.size() && s[i] == u'0')
        ++i;
    return s.sliced(i);
}

// Each trailing "0" but the first character goes; "500" gives "5".
QStringView sinCerosDerecha(QStringView s)
{
    qsizetype n = s.size();
    // Dropping these zeros before the length check lets "1.500" fit a kind with one decimal;
    // formatear puts back as many as the kind needs.
    while (n > 1 && s[n - 1] == u'0')
        --n;
    return s.first(n);
}

// A count of zero or less adds nothing. formatear relies on this, since its paddings are
// differences of lengths that can fall below zero for a very short field.
void anexarRepetido(QString &s, qsizetype veces, QChar c)
{
    if (veces > 0)
        s.resize(s.size() + veces, c);
}

// The value without tabs and line breaks, in the characters of the file's
// code page. Most values are plain: they come back as they are.
QStringView prepararValor(QStringView p_strValor, QString &p_strCopia)
{
    // The result is a view of either p_strValor or p_strCopia, so the caller must keep both alive
    // and unchanged while it uses the view. The copy is made just when a character has to go or be
    // replaced.
    bool booSaltos = false;
    for (QChar c : p_strValor) {
        const char16_t u = c.unicode();
        if (u == 9 || u == 10 || u == 13)
            booSaltos = true;
    }
    const bool booFueraLatin1 = booFueraDeLatin1(p_strValor);
    if (!booSaltos && !booFueraLatin1)
        return p_strValor;
    p_strCopia = p_strValor.toString();
    if (booSaltos) {
        p_strCopia.remove(QChar(9));
        p_strCopia.remove(QChar(10));
        p_strCopia.remove(QChar(13));
    }
    // The conversion comes before any measuring by formatear, because it can change the number of
    // characters: a letter followed by a combining accent may become one.
    p_strCopia = strEnPaginaAnsi(p_strCopia);
    return p_strCopia;
}

// A value of the data as text; Null and objects cannot be one (94, 13).
const QString &textoValor(const qv::Variant &p_Valor, QString &p_strCopia)
{
    // A text value is handed back by reference, without a copy; anything else is converted into
    // p_strCopia. The reference therefore lasts no longer than the value or the copy it came from.
    if (p_Valor.isString())
        return p_Valor.asString();
    p_strCopia = qv::vb::CStr(p_Valor);
    return p_strCopia;
}

const QString kValorFichero = QStringLiteral("Valor Fichero");
const QString kCargaMaestro = QStringLiteral("Carga Maestro");

} // namespace

// The field's own m_strCiego wins, unless it is empty or exactly "FILLER"; then the neutral text
// of the formatting kind serves. The result is still unformatted and goes through formatear like
// any other value.
QString ClsCampo::strValorDefecto() const
{
    if (!m_strCiego.isEmpty() && m_strCiego != u"FILLER")
        return m_strCiego;
    const std::u16string_view neutro = clase().neutro;
    // fromRawData does not copy the characters, so the neutral texts must outlive the strings made
    // here; they have to stay constant data.
    return QString::fromRawData(reinterpret_cast<const QChar *>(neutro.data()), qsizetype(neutro.size()));
}

// Appends m_intLongitud characters to p_strSalida, the type's marks not counted. True means the
// value itself was written; false means the default form was, so the output is usable either way.
// Text does not fail: it is cut or padded on the right.
bool ClsCampo::formatear(const ClaseFormateo &p_Clase, QStringView p_strValor, QString &p_strSalida) const
{
    const qsizetype w = m_intLongitud;
    const qsizetype desde = p_strSalida.size();
    auto porDefecto = [&] {
        p_strSalida.truncate(desde);
        const qsizetype d = p_Clase.decimales;
        switch (p_Clase.formateo) {
        case Formateo::Txt: anexarRepetido(p_strSalida, w, u' '); break;
        case Formateo::Num: anexarRepetido(p_strSalida, w, u'0'); break;
        case Formateo::NumSigno:
            p_strSalida += u'+';
            anexarRepetido(p_strSalida, w - 1, u'0');
            break;
        default: {
            // The integer part gets what the decimals, the sign and the point leave. With w = 9, d
            // = 2, a sign and a written point, n = 9 - 2 - 2 = 5 and the form is "+00000.00".
            // Without sign or written point, w = 6 and d = 2 give n = 6 - 2 - 1 + 1 = 4, so
            // "000000".
            const qsizetype n = w - d - (p_Clase.conSigno ? 2 : 1) + (p_Clase.puntoExplicito ? 0 : 1);
            if (p_Clase.conSigno)
                p_strSalida += u'+';
            anexarRepetido(p_strSalida, n, u'0');
            if (p_Clase.puntoExplicito)
                p_strSalida += u'.';
            anexarRepetido(p_strSalida, d, u'0');
        }
        }
        return false;
    };

    switch (p_Clase.formateo) {
    case Formateo::Txt: {
        const QStringView s = qv::withoutBlanks(p_strValor);
        if (s.size() >= w) {
            p_strSalida += s.first(w);
        } else {
            p_strSalida += s;
            anexarRepetido(p_strSalida, w - s.size(), u' ');
        }
        return true;
    }
    case Formateo::Num: {
        const QStringView s = qv::withoutBlanks(p_strValor);
        if (!qv::allAsciiDigits(s))
            return porDefecto();
        // Leading zeros go before the width is checked, so "000123" fits a field of 4 and comes
        // out as "0123", while "12345" does not fit and gives the default form instead of a cut
        // number.
        const QStringView digitos = sinCerosIzquierda(s);
        if (digitos.size() > w)
            return porDefecto();
        anexarRepetido(p_strSalida, w - digitos.size(), u'0');
        p_strSalida += digitos;
        return true;
    }
    case Formateo::NumSigno: {
        QStringView s = qv::withoutBlanks(p_strValor);
        // An empty value counts as zero here, but a sign with no digits after it is refused
        // further down and gives the default form.
        if (s.isEmpty())
            s = u"+0";
        QChar signo = u'+';
        if (s[0] == u'+' || s[0] == u'-') {
            signo = s[0];
            s = s.sliced(1);
        }
        if (s.isEmpty() || !qv::allAsciiDigits(s))
            return porDefecto();
        const QStringView digitos = sinCerosIzquierda(s);
        // The sign takes one of the w characters. With w = 6, "-0012" leaves the digits "12", and
        // 1 + 2 fits, so three zeros are put between: "-00012".
        if (1 + digitos.size() > w)
            return porDefecto();
        p_strSalida += signo;
        anexarRepetido(p_strSalida, w - 1 - digitos.size(), u'0');
        p_strSalida += digitos;
        return true;
    }
    default: break;
    }

    // The decimal kinds: the value is split as it stands, not trimmed.
    const qsizetype d = p_Clase.decimales;
    // The same sum as in porDefecto; the two must change together, or a good value and a default
    // one would differ in length.
    const qsizetype n = w - d - (p_Clase.conSigno ? 2 : 1) + (p_Clase.puntoExplicito ? 0 : 1);
    // A null signo means none was written. finEntero below 0 means no point has been seen yet, so
    // a second point falls through to the default form, as does a sign after the first character
    // or a blank anywhere.
    QChar signo;
    qsizetype inicioEntero = 0, finEntero = -1, inicioDecimales = -1;
    for (qsizetype i = 0; i < p_strValor.size(); ++i) {
        const QChar c = p_strValor[i];
        if (qv::isAsciiDigit(c))
            continue;
        if (i == 0 && (c == u'+' || c == u'-')) {
            signo = c;
            inicioEntero = 1;
        } else if (c == u'.' && finEntero < 0) {
            finEntero = i;
            inicioDecimales = i + 1;
        } else {
            return porDefecto();
        }
    }
    if (finEntero < 0)
        finEntero = p_strValor.size();
    const QStringView entero = sinCerosIzquierda(p_strValor.sliced(inicioEntero, finEntero - inicioEntero));
    const QStringView decimales =
        inicioDecimales < 0 ? QStringView() : sinCerosDerecha(p_strValor.sliced(inicioDecimales));
    // Nothing is rounded or cut: too many significant decimals or integer digits give the default
    // form. With d = 2, "1.500" passes as "5" and "1.505" does not.
    if (decimales.size() > d || entero.size() > std::max<qsizetype>(n, 0))
        return porDefecto();
    if (p_Clase.conSigno) {
        p_strSalida += signo.isNull() ? QChar(u'+') : signo;
    } else if (signo == u'-') {
        // A kind without a sign has no place for a minus, so the value is refused; a leading plus
        // is simply dropped.
        return porDefecto();
    }
    // With w = 9, d = 2, a sign and a written point, "-12.5" becomes "-", "00012", ".", "50", that
    // is "-00012.50". Without sign or written point, w = 6 turns "12.5" into "001250", the point
    // being implied by position.
    anexarRepetido(p_strSalida, n - entero.size(), u'0');
    p_strSalida += entero;
    if (p_Clase.puntoExplicito)
        p_strSalida += u'.';
    p_strSalida += decimales;
    anexarRepetido(p_strSalida, d - decimales.size(), u'0');
    return true;
}

// Puts the type's marks around the formatted value; a field without a type has none. Both marks
// are written even when the value did not fit, so the default form is complete too. No box is
// shown here: that is left to the callers.
bool ClsCampo::anexarForma(QString &p_strSalida, QStringView p_strValor) const
{
    QString strCopia;
    const QStringView strValor = prepararValor(p_strValor, strCopia);
    if (m_Tipo)
        p_strSalida += vista(m_Tipo->marcaAntes);
    const bool booAjustado = formatear(clase(), strValor, p_strSalida);
    if (m_Tipo)
        p_strSalida += vista(m_Tipo->marcaDespues);
    return booAjustado;
}

// The variant of anexarForma that tells the user. False says that the value was replaced, not that
// nothing was appended, so callers building a record may ignore the result.
bool ClsCampo::anexarValorFichero(QString &p_strSalida, QStringView p_strValor) const
{
    const qsizetype desde = p_strSalida.size();
    bool booAjustado = true;
    if (qv::trap(QStringLiteral("Formatear Valor"), [&] {
            if (anexarForma(p_strSalida, p_strValor))
                return;
            booAjustado = false;
            const ClaseFormateo &c = clase();
            QString strMotivo;
            switch (c.formateo) {
            case Formateo::Txt: strMotivo = QStringLiteral("Intenta asignar un valor erróneo '"); break;
            case Formateo::Num: strMotivo = QStringLiteral("Intenta asignar un valor no numérico '"); break;
            case Formateo::NumSigno:
                strMotivo = QStringLiteral("Intenta asignar un valor no numérico con signo '");
                break;
            case Formateo::Dec3:
            case Formateo::Dec3Mas:
                strMotivo = QStringLiteral("Intenta asignar un valor no numérico con 3 decimales '");
                break;
            default: strMotivo = QStringLiteral("Intenta asignar un valor incorrecto '"); break;
            }
            // This comparison leans on the order of Formateo: kinds from Cent onwards get the
            // general wording. A new kind put in the wrong place would change the message.
            const bool booEnCampo = c.formateo >= Formateo::Cent;
            QString strCopia;
            qv::MsgBox(strMotivo + prepararValor(p_strValor, strCopia).toString() +
                           (booEnCampo ? QStringLiteral("' en el campo '") : QStringLiteral("' en un campo numérico '")) +
                           m_strNombre + QStringLiteral("'"),
                       qv::vbInformation, QStringLiteral("Formatear Valor Fichero"));
        }))
        return booAjustado;
    // A failure of its own still gives a form of the field's length.
    p_strSalida.truncate(desde);
    p_strSalida += QString(m_lngLongitudReal, u' ');
    return false;
}

// A trial run into a scratch string: no marks, no box, and a failure counts as not fitting. Text
// longer than the field still fits, because formatear cuts it.
bool ClsCampo::booCabe(QStringView p_strValor) const
{
    bool booResultado = false;
    qv::trapSilently([&] {
        QString strCopia, strSalida;
        booResultado = formatear(clase(), prepararValor(p_strValor, strCopia), strSalida);
    });
    return booResultado;
}

QString ClsCampo::strFormatearValor(QStringView p_strValor) const
{
    QString strSalida;
    strSalida.reserve(m_lngLongitudReal);
    anexarValorFichero(strSalida, p_strValor);
    return strSalida;
}

void ClsCampo::MostrarObligatorio(const QString &p_strTitulo) const
{
    qv::MsgBox(QStringLiteral("El campo ") + m_strNombre + QStringLiteral("es obligatorio. No tiene valor"),
               qv::vbInformation, p_strTitulo);
}

// Finds the value, falls back to the default where there is none, checks the obligatory rule,
// reports, and then formats. Valor points into p_Datos, which must not change meanwhile. The
// result tells whether the final text fitted, not whether a value was found.
bool ClsCampo::anexarDesdeDatos(QString &p_strSalida, const qv::Collection &p_Datos, FormaDatos p_Forma,
                                qint32 p_intPosicion) const
{
    const qv::Variant *Valor = nullptr;
    bool booError = false;
    switch (p_Forma) {
    case FormaDatos::Defecto: return anexarValorFichero(p_strSalida, strValorDefecto());
    case FormaDatos::Contador: {
        if (m_lngContador == 0)
            return anexarValorFichero(p_strSalida, strValorDefecto());
        // The position found last time is tried first and trusted just when its key still matches,
        // which saves a search for data laid out alike. It is kept in the field itself although
        // the method is const, so concurrent calls on one field would share it.
        const qsizetype p = m_lngPosicionClave;
        if (p >= 1 && p_Datos.keyIs(p, m_strClaveContador)) {
            Valor = &p_Datos.item(p);
        } else if (const qsizetype q = p_Datos.indexOf(m_strClaveContador)) {
            m_lngPosicionClave = q;
            Valor = &p_Datos.item(q);
        } else {
            booError = true;
        }
        break;
    }
    case FormaDatos::ObjetoPropiedad:
        if (m_strObjeto.isEmpty() && m_strPropiedad.isEmpty())
            return anexarValorFichero(p_strSalida, strValorDefecto());
        if (!qv::trap(kValorFichero, [&] { Valor = &p_Datos.item(m_strObjeto).asCollection().item(m_strPropiedad); }))
            booError = true;
        break;
    case FormaDatos::Fila:
        // An empty row is no error: the default is used without a message. A row with values but
        // without this field's name is reported.
        if (!p_Datos.isEmpty() && !qv::trap(kValorFichero, [&] { Valor = &p_Datos.item(m_strNombre); }))
            booError = true;
        break;
    case FormaDatos::Posicion:
        // Positions count from 1. One outside the collection leaves Valor null, which quietly
        // gives the default.
        if (p_intPosicion >= 1 && p_intPosicion <= p_Datos.count())
            Valor = &p_Datos.item(p_intPosicion);
        break;
    }

    // strCopia and strDefecto live outside the lambda and the branches because strValor may point
    // at either until the final call.
    QString strCopia;
    QString strDefecto;
    const QString *strValor = nullptr;
    if (Valor && !qv::trap(kValorFichero, [&] { strValor = &textoValor(*Valor, strCopia); }))
        booError = true;
    if (!strValor) {
        strDefecto = strValorDefecto();
        strValor = &strDefecto;
    }
    if (!booCumpleObligatorio(*strValor)) {
        // An obligatory field without a value still gets its default.
        MostrarObligatorio(kCargaMaestro);
        booError = true;
        strDefecto = strValorDefecto();
        strValor = &strDefecto;
    }
    if (booError) {
        QString strMensaje;
        switch (p_Forma) {
        case FormaDatos::Contador:
            strMensaje = QStringLiteral("No se encuentra el contador '") + QString::number(m_lngContador) +
                         QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'.");
            break;
        case FormaDatos::ObjetoPropiedad:
            strMensaje = QStringLiteral("No se encuentra la propiedad '") + m_strPropiedad +
                         QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'.");
            break;
        case FormaDatos::Fila:
            strMensaje = QStringLiteral("No se encuentra el Campo '") + m_strNombre +
                         QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'.");
            break;
        default: break;
        }
        if (!strMensaje.isEmpty())
            qv::MsgBox(strMensaje, qv::vbInformation, kValorFichero);
    }
    return anexarValorFichero(p_strSalida, *strValor);
}

// The silent counterpart of anexarDesdeDatos: no boxes, and false leaves p_strSalida at its former
// length. A null p_strValor asks for the default, whereas an empty text is a value and is tested
// as such. A field without a type is refused.
bool ClsCampo::anexarValorDado(QString &p_strSalida, const QString *p_strValor) const
{
    if (!m_Tipo)
        return false;
    QString strDefecto;
    if (!p_strValor) {
        strDefecto = strValorDefecto();
        p_strValor = &strDefecto;
    }
    if (!booCumpleObligatorio(*p_strValor))
        return false;
    const qsizetype desde = p_strSalida.size();
    bool booAjustado = false;
    if (qv::attempt([&] { booAjustado = anexarForma(p_strSalida, *p_strValor); }))
        booAjustado = false;
    // anexarForma writes the default form even when the value does not fit; it is taken away here,
    // since this method promises all or nothing.
    if (!booAjustado)
        p_strSalida.truncate(desde);
    return booAjustado;
}

// The result of anexarDesdeDatos is dropped, so callers get text in every case and learn of a
// misfit through the box alone.
QString ClsCampo::valorFichero(const qv::Collection &p_Datos, FormaDatos p_Forma, qint32 p_intPosicion) const
{
    QString strSalida;
    strSalida.reserve(m_lngLongitudReal);
    anexarDesdeDatos(strSalida, p_Datos, p_Forma, p_intPosicion);
    return strSalida;
}

QString ClsCampo::strValorFichero_PorObjetoyPropiedad(const qv::Collection &p_Datos) const
{
    return valorFichero(p_Datos, FormaDatos::ObjetoPropiedad, 0);
}

QString ClsCampo::strValorFichero_PorContador(const qv::Collection &p_Datos) const
{
    return valorFichero(p_Datos, FormaDatos::Contador, 0);
}

QString ClsCampo::strValorFichero_Col(const qv::Collection &p_Datos, qint32 p_intPosicion) const
{
    return valorFichero(p_Datos, FormaDatos::Posicion, p_intPosicion);
}

QString ClsCampo::strValorFichero_ValDefect() const
{
    return strFormatearValor(strValorDefecto());
}

QString ClsCampo::strValorFichero_PorNombre(const qv::Collection &p_Datos) const
{
    return valorFichero(p_Datos, FormaDatos::Fila, 0);
}

// Replaces the field's stretch of the record. A value that does not fit goes in as its default
// form and still gives true; false means a failure, such as a start below 1 or a value that cannot
// become text.
bool ClsCampo::BooAsignarValor(QString &p_strRegistro, const qv::Variant &p_Valor, qint32 p_lngFila) const
{
    return qv::trap(QStringLiteral("Asignar Valor"), [&] {
        const qint64 lngInicio = lngPosicionInicial(p_lngFila);
        if (lngInicio < 1)
            throw qv::VbError::invalidCall();
        QString strCopia;
        const QString strTexto = strFormatearValor(textoValor(p_Valor, strCopia));
        // Positions count from 1 and string offsets from 0. With a start of 5 and a real length of
        // 3, "ABCDEFGHIJ" keeps "ABCD", takes the new text, and goes on from offset 7 with "HIJ".
        const qsizetype desde = std::min<qsizetype>(qsizetype(lngInicio - 1), p_strRegistro.size());
        QString strNuevo = p_strRegistro.left(desde);
        strNuevo += strTexto;
        if (lngInicio - 1 + m_lngLongitudReal < p_strRegistro.size())
            strNuevo += QStringView(p_strRegistro).sliced(qsizetype(lngInicio - 1 + m_lngLongitudReal));
        // The record is replaced in one last step, so a failure before it leaves the caller's text
        // as it was.
        p_strRegistro = std::move(strNuevo);
    });
}

bool ClsCampo::booCargar_Maestro(const QString &p_strRegistro, qint32 p_lngFila, qv::Collection &p_Maestro,
                                 const QString &p_strMaestro) const
{
    // MAO files values by object and then by property, MAP as a flat list of triples without a key
    // of their own, and MAC by counter key, the one anexarDesdeDatos looks up. Another name, or a
    // field without the needed names or counter, files nothing and still succeeds.
    return qv::trap(kCargaMaestro, [&] {
        const bool booMAO = p_strMaestro == u"MAO";
        if (booMAO || p_strMaestro == u"MAP") {
            if (m_strObjeto.isEmpty() || m_strPropiedad.isEmpty())
                return;
            QString strValor = strExtraerValor(p_strRegistro, p_lngFila);
            if (booMAO) {
                // AgregarObjetoMaestro: the object's values, made when missing.
                if (!p_Maestro.contains(m_strObjeto))
                    p_Maestro.add(qv::newCollection(), m_strObjeto);
                p_Maestro.item(m_strObjeto).asCollection().add(std::move(strValor), m_strPropiedad);
            } else {
                auto colTerna = qv::newCollection();
                colTerna->add(m_strObjeto, QStringLiteral("OBJETO"));
                colTerna->add(m_strPropiedad, QStringLiteral("PROPIEDAD"));
                colTerna->add(std::move(strValor), QStringLiteral("VALOR"));
                p_Maestro.add(std::move(colTerna));
            }
        } else if (p_strMaestro == u"MAC" && m_lngContador != 0) {
            p_Maestro.add(strExtraerValor(p_strRegistro, p_lngFila), m_strClaveContador);
        }
    });
}

// Values go in without a key, so a caller that reads them by position must call the fields in that
// same order. When an obligatory field is empty nothing is added, and the values after it would
// move up one place.
bool ClsCampo::booLlenarColeccion(const QString &p_strRegistro, qint32 p_lngFila, qv::Collection &p_Datos) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Llenar_COL"), [&] {
            QString strValor = strExtraerValor(p_strRegistro, p_lngFila);
            if (!booCumpleObligatorio(strValor)) {
                MostrarObligatorio(kCargaMaestro);
                booResultado = false;
                return;
            }
            p_Datos.add(std::move(strValor));
        }))
        booResultado = false;
    return booResultado;
}

bool ClsCampo::booFTO_CamposValoresCOL(const QString &p_strRegistro, qint32 p_lngFila, qv::Collection &p_Datos) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("FTO CamposValoresCOL"), [&] {
            QString strValor = strExtraerValor(p_strRegistro, p_lngFila);
            if (!booCumpleObligatorio(strValor)) {
                MostrarObligatorio(QStringLiteral("Carga Maestro Campos Valores"));
                booResultado = false;
                return;
            }
            auto colPar = qv::newCollection();
            // The row number is joined to the name so that repeated rows stay apart: a field "X"
            // in row 2 gives "X2", and row 0 leaves plain "X".
            colPar->add(p_lngFila != 0 ? m_strNombre + QString::number(p_lngFila) : m_strNombre,
                        QStringLiteral("CAMPO"));
            colPar->add(std::move(strValor), QStringLiteral("VALOR"));
            p_Datos.add(std::move(colPar));
        }))
        booResultado = false;
    return booResultado;
}

} // namespace gesficdao
