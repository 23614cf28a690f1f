// The fixtures of the filing-file generator: format tables from SQL text,
// MAC data collections, print files of the print processor, and the
// envelope read back out of the archive with unzip.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/variant.h"
#include "platform/store/database.h"
#include "platform/testing/databasetest.h"
#include "printmodule/gesdllext/clskwemd5.h"
#include "printmodule/gesdllext/tests/carpetas.h"
#include "printmodule/gesximg/clsgestor_xml.h"

namespace gesximg_tests {

inline const QString kTablaFormato = QStringLiteral(
    "CREATE TABLE MI_FORMATO_XML (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, CONTADOR TEXT, VALOR TEXT, OBJETO TEXT, "
    "PROPIEDAD TEXT, TRATABLE TEXT, IMPRIMIBLE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, TABLA TEXT, FTO TEXT, BILING TEXT, "
    "GENERABLE TEXT);\n");

struct Elemento
{
    QString tipo;
    int orden = 0;
    QString nombre;
    QString contador = {};
    QString valor = {};
    QString tratable = {};
    QString imprimible = {};
    QString tabla = {};
    QString fto = {};
    QString generable = {};
    QString biling = {};
};

inline QString insertar(const Elemento &e)
{
    auto q = [](const QString &s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; };
    return QStringLiteral("INSERT INTO MI_FORMATO_XML VALUES (%1, %2, %3, %4, %5, '', '', %6, %7, '', '', %8, %9, %10, "
                          "%11);\n")
        .arg(q(e.tipo), QString::number(e.orden), q(e.nombre), q(e.contador), q(e.valor), q(e.tratable),
             q(e.imprimible), q(e.tabla), q(e.fto))
        .arg(q(e.biling), q(e.generable));
}

inline QString formato(const QList<Elemento> &elementos)
{
    QString sql = kTablaFormato;
    for (const Elemento &e : elementos)
        sql += insertar(e);
    return sql;
}

// A small format of the four sections, without the creation date and time,
// so that two generations of the same returns give the same bytes.
inline const QList<Elemento> kFormatoFijo = {
    {"RC", 1, "APLICACION", "", "QVM84706"},
    {"RC", 2, "HASH"},
    {"R0", 10, "MODELO", "1"},
    {"R0", 11, "EJERCICIO", "2"},
    {"RI", 20, "NIF", "3"},
    {"RI", 21, "NOMBRE", "4"},
    {"RP", 30, "IMPORTE", "5", "", "S", "S"},
    {"RP", 31, "NOTA", "6", "", "N", "S"},
    {"RP", 32, "VACIO", "", "V", "S", "N"},
};

// MAC values keyed "K_" + counter.
inline qv::CollectionRef mac(const QList<std::pair<int, QString>> &valores)
{
    auto col = qv::newCollection();
    for (const auto &[contador, valor] : valores)
        col->add(valor, QStringLiteral("K_") + QString::number(contador));
    return col;
}

inline qv::CollectionRef textos(const QStringList &lineas)
{
    auto col = qv::newCollection();
    for (const QString &l : lineas)
        col->add(l);
    return col;
}

inline qv::CollectionRef declaracion(int n)
{
    return mac({{3, QStringLiteral("%1A").arg(n, 8, 10, QChar(u'0'))},
                {4, QStringLiteral("DECLARANTE %1").arg(n)},
                {5, QStringLiteral("1.234,%1").arg(n % 100, 2, 10, QChar(u'0'))},
                {6, QString()}});
}

inline qv::CollectionRef comunes()
{
    return mac({{1, QStringLiteral("847")}, {2, QStringLiteral("2006")}});
}

// The bytes of the archive's one entry, or of the whole listing with -Z1.
inline QByteArray unzip(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QByteArray("<unzip failed: ") + p.readAllStandardError() + '>';
    return p.readAllStandardOutput();
}

// The envelope as its lines (without CR LF) and its marked body: the text
// between the line end of the RC closing tag and the last line end before
// the closing tag of ENVIO.
struct Sobre
{
    QByteArray bytes;
    QList<QByteArray> lineas;
    QByteArray cuerpo;
    QByteArray hash;
};

inline Sobre leerSobre(const QByteArray &bytes)
{
    Sobre s;
    s.bytes = bytes;
    for (const QByteArray &l : bytes.split('\n'))
        s.lineas << (l.endsWith('\r') ? l.chopped(1) : l);
    if (!s.lineas.isEmpty() && s.lineas.last().isEmpty())
        s.lineas.removeLast();
    const qsizetype inicio = bytes.indexOf("</RC>\r\n");
    const qsizetype fin = bytes.lastIndexOf("\r\n</ENVIO>");
    if (inicio >= 0 && fin > inicio)
        s.cuerpo = bytes.mid(inicio + 7, fin - inicio - 7);
    const qsizetype h = bytes.indexOf("<HASH>");
    if (h >= 0)
        s.hash = bytes.mid(h + 6, bytes.indexOf("</HASH>") - h - 6);
    return s;
}

// The mark of a body, made again from the bytes read out of the archive.
inline QByteArray marca(const QString &fichero, const QByteArray &cuerpo)
{
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly) || f.write(cuerpo) != cuerpo.size())
        return "<not written>";
    f.close();
    gesdllext::clsKweMD5 md5;
    md5.setBooUtilizarTemporal(true);
    const bool ok = md5.booCodificarFichero(fichero);
    md5.DestruirFicheroTemporal();
    return ok ? md5.strMD5().toLatin1() : QByteArray("<no mark>");
}

} // namespace gesximg_tests
