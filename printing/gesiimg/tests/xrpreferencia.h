// A plain reading of XRP bytes, kept as the scanner's oracle: each field its
// own keyed collection of attributes, the fields keyed by name, the file's
// text decoded block by block and the whole accumulator searched. It reports
// what the scanner reports (the log lines and the message boxes, in order),
// and both readings turn into one plain form to be compared.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

#include "platform/core/codec.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "printing/gesiimg/clsparserxml.h"
#include "printing/gesiimg/registrolog.h"

namespace gesiimg::testing {

// Reads XRP bytes by the most direct route so that another reader's result can be checked with ==.
// leerReferencia cuts the bytes into blocks, gathers the characters in one accumulator and passes
// each stretch ending in a field's closing tag to agregar, which extracts name, value and
// attributes and stores the field under its name. The two plana overloads then reduce either kind
// of collection to the same ordered list, and lineas does the same for the log. Keys are lost on
// the way, so a comparison rests on content and order.
struct CampoPlano
{
    QString nombre;
    QString valor;
    QList<std::pair<QString, QString>> atributos;
    bool operator==(const CampoPlano &) const = default;
};
using LecturaPlana = QList<CampoPlano>;

namespace referencia {

struct Campo
{
    QString NOMBRE;
    QString VALOR;
    qv::KeyedCollection<AtributoXRP> PROPIEDADES;
};

// Strips plain spaces and no other blanks; leerReferencia has already removed tabs and line ends.
// The result is a view into the caller's text, which must outlive it.
inline QStringView recortar(QStringView t)
{
    while (!t.isEmpty() && t.front() == u' ')
        t = t.mid(1);
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    return t;
}

// Text between the first opening mark and the first closing mark after it, or an empty view when
// either is missing. The search is case sensitive, unlike the tag tests in leerReferencia, so a
// field written as <field> yields no name and agregar drops it without a log line.
inline QStringView entre(QStringView t, QStringView a, QStringView c)
{
    const qsizetype i = t.indexOf(a);
    if (i < 0)
        return {};
    const qsizetype j = t.indexOf(c, i + a.size());
    return j < 0 ? QStringView() : t.mid(i + a.size(), j - i - a.size());
}

// Trims again after each quote removed, so quotes and spaces mixed at the ends all go: ' "name" '
// becomes NAME. Attribute values are upper-cased too, while a field's VALUE keeps its case.
inline QString parte(QStringView p)
{
    QStringView s = recortar(p);
    while (!s.isEmpty() && s.front() == u'"')
        s = recortar(s.mid(1));
    while (!s.isEmpty() && s.back() == u'"')
        s = recortar(s.chopped(1));
    return qv::trimmedUpper(s.toString());
}

inline void agregar(const QString &texto, qv::KeyedCollection<Campo> &resultado, [[maybe_unused]] LogKWE &errores)
{
    const QString kAgregar = QStringLiteral("AgregarCampoXRP");
    Campo campo;
    QString nombre;
    // Besides returning the attribute pieces, this fills campo.VALOR, so it must run before the
    // value is used. The pieces are views into texto. The split is at each space, quoted or not:
    // NAME="AB CD" gives the pieces NAME="AB and CD", and the second is dropped for want of an
    // equals sign.
    const auto partes = [&] {
        const qsizetype i = QStringView(texto).indexOf(u"<FIELD");
        const QStringView t = i < 0 ? QStringView() : QStringView(texto).mid(i);
        const QStringView atributos = recortar(entre(t, u"<FIELD", u">"));
        const QStringView elemento = recortar(entre(t, u"<FIELD", u"</FIELD>"));
        campo.VALOR = entre(elemento, u"<VALUE>", u"</VALUE>").toString();
        return atributos.split(u' ');
    };
    const auto atributo = [&](QStringView p) {
        const QStringView pieza = recortar(p);
        const qsizetype igual = pieza.indexOf(u'=');
        // Exactly one equals sign is required; A=B=C is skipped whole.
        if (igual < 0 || pieza.indexOf(u'=', igual + 1) >= 0)
            return;
        AtributoXRP a{parte(pieza.left(igual)), parte(pieza.mid(igual + 1))};
        // Name and value are copied out first because the attribute is moved into the collection
        // before they are used.
        const QString clave = a.NOMBRE;
        const QString valor = a.VALOR;
        campo.PROPIEDADES.add(std::move(a), clave);
        if (clave == u"NAME" && nombre.isEmpty())
            nombre = valor;
    };
#ifndef QV_GIIMG_MODULO_IMPRESION
    // One attempt covers the whole field here: the first failing attribute discards it, with a log
    // line. In the other branch each attribute is trapped separately, so the field survives with
    // the rest.
    if (auto fallo = qv::attempt([&] {
            for (const QStringView p : partes())
                atributo(p);
        })) {
        AgregarLogError(fallo->description(), kAgregar, errores, true);
        return;
    }
    if (nombre.isEmpty())
        return;
    // Quotes become # in this branch alone, so 5" is stored as 5#; the other branch keeps the
    // value as read.
    campo.VALOR.replace(u'"', u'#');
    campo.VALOR.replace(u'\'', u'#');
    campo.NOMBRE = nombre;
    // The first field with a name stays and the later one is dropped. The texts below use nombre
    // because campo has been given up to the call.
    if (!resultado.tryAdd(std::move(campo), nombre)) {
        AgregarLogError(qv::VbError(qv::Failure::DuplicateKey).description(), kAgregar, errores, true);
        const QString t = QStringLiteral("Campo duplicado en el XML: '") + nombre + QStringLiteral("' (se ignora).");
        AgregarLogError(t, kAgregar, errores, false);
        if (booVersionDesarrollo())
            qv::MsgBox(t, qv::vbInformation, QStringLiteral("Versión en desarrollo"));
    }
#else
    QList<QStringView> piezas;
    // If this fails, piezas stays empty, no name is found and the field is dropped below.
    qv::trap(kAgregar, [&] { piezas = partes(); });
    for (const QStringView p : piezas)
        qv::trap(kAgregar, [&] { atributo(p); });
    if (nombre.isEmpty())
        return;
    campo.NOMBRE = nombre;
    if (!resultado.tryAdd(std::move(campo), nombre))
        qv::MsgBox(qv::VbError(qv::Failure::DuplicateKey).description(), qv::vbInformation, kAgregar);
#endif
}

} // namespace referencia

// The bytes read as the oracle reads them: 1000-byte blocks, each decoded,
// the whole accumulator searched for the list's start, its tail tested at
// every ">" in the list.
inline qv::KeyedCollection<referencia::Campo> leerReferencia(const QByteArray &bytes, LogKWE &errores)
{
    qv::KeyedCollection<referencia::Campo> resultado;
    // 1 looks for the start of the list, 2 collects fields, 3 is past the end and ignores what
    // follows, later blocks included.
    int estado = 1;
    // Kept across blocks, so a tag cut by a 1000-byte boundary is still recognised.
    QString acumulado;
    const auto recorrer = [&](QString bloque) {
        // Removed before matching, so a tag broken over two lines still counts; line ends inside a
        // value vanish as well.
        bloque.removeIf([](QChar c) {
            const char16_t u = c.unicode();
            return u == 0 || u == 9 || u == 10 || u == 13;
        });
        for (const QChar c : bloque) {
            if (estado == 3)
                return;
            acumulado += c;
            if (estado == 1) {
                if (acumulado.endsWith(u"<FIELDS>", Qt::CaseInsensitive)) {
                    acumulado.clear();
                    estado = 2;
                }
            } else if (c == u'>') {
                if (acumulado.endsWith(u"</FIELDS>", Qt::CaseInsensitive)) {
                    estado = 3;
                } else if (acumulado.endsWith(u"</FIELD>", Qt::CaseInsensitive)) {
                    referencia::agregar(acumulado, resultado, errores);
                    acumulado.clear();
                }
            }
        }
    };
    for (qsizetype i = 0; i < bytes.size(); i += 1000)
        recorrer(qv::codec::fromAnsi(bytes.mid(i, 1000)));
    return resultado;
}

// A log that was never created and an empty one give the same empty list.
inline QStringList lineas(const LogKWE &log)
{
    return log ? QStringList(log->begin(), log->end()) : QStringList();
}

inline LecturaPlana plana(const qv::KeyedCollection<referencia::Campo> &campos)
{
    LecturaPlana l;
    for (const referencia::Campo &c : campos) {
        CampoPlano p{c.NOMBRE, c.VALOR, {}};
        for (const AtributoXRP &a : c.PROPIEDADES)
            p.atributos.append({a.NOMBRE, a.VALOR});
        l.append(p);
    }
    return l;
}

inline LecturaPlana plana(const ListaCamposXRP &campos)
{
    LecturaPlana l;
    for (const CampoXRP &c : campos) {
        CampoPlano p{c.NOMBRE.toString(), c.VALOR.toString(), {}};
        for (const AtributoXRP &a : c.colPropiedades())
            p.atributos.append({a.NOMBRE, a.VALOR});
        l.append(p);
    }
    return l;
}

} // namespace gesiimg::testing
