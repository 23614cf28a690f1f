#include "printing/gesiimg/clsparserxml.h"

#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/registrolog.h"

namespace gesiimg {

namespace {

constexpr qint64 kBloque = 1000;
constexpr QStringView kInicioLista = u"<FIELDS>";
constexpr QStringView kFinLista = u"</FIELDS>";
constexpr QStringView kFinCampo = u"</FIELD>";

const QString kAgregar = QStringLiteral("AgregarCampoXRP");

// Blanks (only) trimmed at both ends, as the language's Trim does.
QStringView recortar(QStringView p_strTexto)
{
    while (!p_strTexto.isEmpty() && p_strTexto.front() == u' ')
        p_strTexto = p_strTexto.mid(1);
    while (!p_strTexto.isEmpty() && p_strTexto.back() == u' ')
        p_strTexto.chop(1);
    return p_strTexto;
}

// The text between the first opening delimiter and the next closing one
// after it; empty when either is missing.
QStringView entre(QStringView p_strTexto, QStringView p_strApertura, QStringView p_strCierre)
{
    const qsizetype i = p_strTexto.indexOf(p_strApertura);
    if (i < 0)
        return {};
    const qsizetype j = p_strTexto.indexOf(p_strCierre, i + p_strApertura.size());
    return j < 0 ? QStringView() : p_strTexto.mid(i + p_strApertura.size(), j - i - p_strApertura.size());
}

// A name or a value of an attribute as the field keeps it: trimmed, its
// enclosing double quotes stripped (trimming after each), upper case.
QString strParteAtributo(QStringView p_strParte)
{
    QStringView s = recortar(p_strParte);
    while (!s.isEmpty() && s.front() == u'"')
        s = recortar(s.mid(1));
    while (!s.isEmpty() && s.back() == u'"')
        s = recortar(s.chopped(1));
    return qv::trimmedUpper(s.toString());
}

// Reads exactly the bytes asked for.
QByteArray leer(qv::regularfile::Reader &p_Fichero, qint64 p_lngTamano)
{
    QByteArray bytes(p_lngTamano, Qt::Uninitialized);
    qint64 lngLeido = 0;
    while (lngLeido < p_lngTamano) {
        const qint64 n = p_Fichero.read(bytes.data() + lngLeido, p_lngTamano - lngLeido);
        if (n < 0)
            throw qv::VbError::ofFileError(p_Fichero.error());
        if (n == 0)
            throw qv::VbError::inputPastEndOfFile();
        lngLeido += n;
    }
    return bytes;
}

} // namespace

bool clsParserXML::booTerminaCon(const QString &p_strTexto, QStringView p_strFin)
{
    return p_strTexto.endsWith(p_strFin, Qt::CaseInsensitive);
}

std::shared_ptr<ListaCamposXRP> clsParserXML::colObtenerDatosXRP(const QString &p_strFichero, LogKWE &p_colErrores)
{
    auto colResultado = std::make_shared<ListaCamposXRP>();
    if (auto fallo = qv::attempt([&] {
            qv::regularfile::Reader fichero;
            if (!fichero.open(qv::paths::resolve(qv::vb::Trim(p_strFichero)), kTamanoMaximo))
                throw qv::VbError::ofFileError(fichero.error());
            const qint64 lngTamano = fichero.size();
            int intEstado = 1;
            QString strAcumulado;
            const auto recorrer = [&](QString p_strBloque) {
                p_strBloque.removeIf([](QChar c) {
                    const char16_t u = c.unicode();
                    return u == 0 || u == 9 || u == 10 || u == 13;
                });
                const QStringView bloque(p_strBloque);
                qsizetype i = 0;
                while (i < bloque.size() && intEstado != 3) {
                    if (intEstado == 1) {
                        // Before the list only what could still end in its
                        // tag is kept: at most its length less one.
                        const qsizetype lngAntes = strAcumulado.size();
                        strAcumulado += bloque.mid(i);
                        const qsizetype p = strAcumulado.indexOf(kInicioLista, 0, Qt::CaseInsensitive);
                        if (p < 0) {
                            if (strAcumulado.size() >= kInicioLista.size())
                                strAcumulado.remove(0, strAcumulado.size() - kInicioLista.size() + 1);
                            return;
                        }
                        i += p + kInicioLista.size() - lngAntes;
                        strAcumulado.clear();
                        intEstado = 2;
                        continue;
                    }
                    // Inside the list a tag can end only at a ">": only the
                    // accumulator's tail is tested there.
                    const qsizetype g = bloque.indexOf(u'>', i);
                    if (g < 0) {
                        strAcumulado += bloque.mid(i);
                        return;
                    }
                    strAcumulado += bloque.mid(i, g - i + 1);
                    i = g + 1;
                    // The list's end first: it is never a field's end.
                    if (booTerminaCon(strAcumulado, kFinLista)) {
                        intEstado = 3;
                        strAcumulado.clear();
                    } else if (booTerminaCon(strAcumulado, kFinCampo)) {
                        AgregarCampoXRP(strAcumulado, *colResultado, p_colErrores);
                        strAcumulado.clear();
                    }
                }
            };
            for (qint64 i = 0; i < lngTamano / kBloque; ++i)
                recorrer(qv::codec::fromAnsi(leer(fichero, kBloque)));
            if (lngTamano % kBloque != 0)
                recorrer(qv::codec::fromAnsi(leer(fichero, lngTamano % kBloque)));
        })) {
        AgregarLogError(fallo->description(), QStringLiteral("colObtenerDatosXRP"), p_colErrores, true);
        return nullptr;
    }
    return colResultado;
}

void clsParserXML::AgregarCampoXRP(const QString &p_strTexto, ListaCamposXRP &p_colResultado,
                                   [[maybe_unused]] LogKWE &p_colErrores)
{
    CampoXRP campo;
    QString strNombre;
    // Views into the field's text: only what the field keeps is copied.
    const auto partes = [&] {
        // Both start after the first "<FIELD".
        const qsizetype i = QStringView(p_strTexto).indexOf(u"<FIELD");
        const QStringView texto = i < 0 ? QStringView() : QStringView(p_strTexto).mid(i);
        const QStringView strAtributos = recortar(entre(texto, u"<FIELD", u">"));
        const QStringView strElemento = recortar(entre(texto, u"<FIELD", u"</FIELD>"));
        campo.VALOR = entre(strElemento, u"<VALUE>", u"</VALUE>").toString();
        return strAtributos.split(u' ');
    };
    // A piece of the form name=value; any other piece is no attribute.
    const auto atributo = [&](QStringView p_strPieza) {
        const QStringView strPieza = recortar(p_strPieza);
        const qsizetype igual = strPieza.indexOf(u'=');
        if (igual < 0 || strPieza.indexOf(u'=', igual + 1) >= 0)
            return;
        AtributoXRP a{strParteAtributo(strPieza.left(igual)), strParteAtributo(strPieza.mid(igual + 1))};
        const QString strClave = a.NOMBRE;
        const QString strValor = a.VALOR;
        campo.PROPIEDADES.add(std::move(a), strClave);
        if (strClave == u"NAME" && strNombre.isEmpty())
            strNombre = strValor;
    };
#ifndef QV_GIIMG_MODULO_IMPRESION
    if (auto fallo = qv::attempt([&] {
            for (const QStringView strPieza : partes())
                atributo(strPieza);
        })) {
        AgregarLogError(fallo->description(), kAgregar, p_colErrores, true);
        return;
    }
    if (strNombre.isEmpty())
        return;
    campo.VALOR.replace(u'"', u'#');
    campo.VALOR.replace(u'\'', u'#');
    campo.NOMBRE = strNombre;
    if (!p_colResultado.tryAdd(std::move(campo), strNombre)) {
        AgregarLogError(qv::VbError(qv::Failure::DuplicateKey).description(), kAgregar, p_colErrores, true);
        const QString strTexto =
            QStringLiteral("Campo duplicado en el XML: '") + strNombre + QStringLiteral("' (se ignora).");
        AgregarLogError(strTexto, kAgregar, p_colErrores, false);
        if (booVersionDesarrollo())
            qv::MsgBox(strTexto, qv::vbInformation, QStringLiteral("Versión en desarrollo"));
    }
#else
    // The print module's build shows each failure and keeps a named field.
    QList<QStringView> colPiezas;
    qv::trap(kAgregar, [&] { colPiezas = partes(); });
    for (const QStringView strPieza : colPiezas)
        qv::trap(kAgregar, [&] { atributo(strPieza); });
    if (strNombre.isEmpty())
        return;
    campo.NOMBRE = strNombre;
    if (!p_colResultado.tryAdd(std::move(campo), strNombre))
        qv::MsgBox(qv::VbError(qv::Failure::DuplicateKey).description(), qv::vbInformation, kAgregar);
#endif
}

} // namespace gesiimg
