// A reference data base for the connection tests, made from SQL text with the
// shipped schemas of OBJETOS and INTERFACES_BAS: a few small objects and the
// connections that map them, a loose mapping table without checks for rows
// the shipped schema refuses (lower case, blanks, unknown kinds, repeated
// columns), and a user data base whose tables the connections write.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
// The definitions' tests print values as these do.
#include "data/gesodao/tests/definitionsfixture.h"
#include "data/gessql/clsgestorconexsql.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

namespace conexiones_fixture {

using registrobas::ListaNombres;
using registrobas::RegistroBAS;

inline QString shipped(const QString &file)
{
    QFile f(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// OBJ: the three properties of the worked example. DECL: one property of
// every memory type (an amount of two decimals, a text of 9 and 40
// characters, a date, a Boolean). DOM: a second object in one connection.
inline const char *const kObjetos = R"sql(
INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, DES_CAS, DES_EUS) VALUES
 ('OBJ', 'K', 1, 'STR', 'TEXTO', 10, NULL, 'Clave', 'Gakoa'),
 ('OBJ', 'A', 2, 'LNG', 'ENTERO', 5, NULL, 'Número', 'Zenbakia'),
 ('OBJ', 'B', 3, 'STR', 'FECHA', 10, NULL, 'Fecha', 'Data'),
 ('DECL', 'NIF', 1, 'STR', 'TEXTO', 9, NULL, 'NIF', 'IFZ'),
 ('DECL', 'NOMBRE', 2, 'STR', 'TEXTO', 40, NULL, 'Nombre', 'Izena'),
 ('DECL', 'IMPORTE', 3, 'CUR', 'IMPORTE', 2, 2, 'Importe', 'Zenbatekoa'),
 ('DECL', 'EJERCICIO', 4, 'LNG', 'ENTERO', 4, NULL, 'Ejercicio', 'Ekitaldia'),
 ('DECL', 'FECHA', 5, 'STR', 'FECHA', 10, NULL, 'Fecha', 'Data'),
 ('DECL', 'MARCA', 6, 'BOO', 'LOGICO', 1, NULL, 'Marca', 'Marka'),
 ('DOM', 'NIF', 1, 'STR', 'TEXTO', 9, NULL, 'NIF', 'IFZ'),
 ('DOM', 'CALLE', 2, 'STR', 'TEXTO', 30, NULL, 'Calle', 'Kalea');
)sql";

// EJEMPLO: the worked example. DATOS_DECL: a taxpayer over two objects,
// NIF the key. DOS_TABLAS: a person part and a declarant part. SIN_CLAVE: a
// table without key columns. NUM_TEXTO: a text property in a number column.
inline const char *const kInterfaces = R"sql(
INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS) VALUES
 ('EJEMPLO', 'T', 'K', 'S', 'OBJ', 'K', 'TXT'),
 ('EJEMPLO', 'T', 'A', '', 'OBJ', 'A', 'NUM'),
 ('EJEMPLO', 'T', 'B', 'N', 'OBJ', 'B', 'FEC'),
 ('DATOS_DECL', 'DECLARANTES', 'NIF', 'S', 'DECL', 'NIF', 'TXT'),
 ('DATOS_DECL', 'DECLARANTES', 'NOMBRE', '', 'DECL', 'NOMBRE', 'TXT'),
 ('DATOS_DECL', 'DECLARANTES', 'IMPORTE', '', 'DECL', 'IMPORTE', 'NUM'),
 ('DATOS_DECL', 'DECLARANTES', 'EJERCICIO', '', 'DECL', 'EJERCICIO', 'NUM'),
 ('DATOS_DECL', 'DECLARANTES', 'FECHA', '', 'DECL', 'FECHA', 'FEC'),
 ('DATOS_DECL', 'DECLARANTES', 'MARCA', '', 'DECL', 'MARCA', 'TXT'),
 ('DATOS_DECL', 'DECLARANTES', 'CALLE', '', 'DOM', 'CALLE', 'TXT'),
 ('DOS_TABLAS', 'PERSONAS', 'NIF', 'S', 'DECL', 'NIF', 'TXT'),
 ('DOS_TABLAS', 'PERSONAS', 'NOMBRE', '', 'DECL', 'NOMBRE', 'TXT'),
 ('DOS_TABLAS', 'DECLARANTES', 'NIF', 'S', 'DECL', 'NIF', 'TXT'),
 ('DOS_TABLAS', 'DECLARANTES', 'EJERCICIO', '', 'DECL', 'EJERCICIO', 'NUM'),
 ('SIN_CLAVE', 'TS', 'A', '', 'OBJ', 'A', 'NUM'),
 ('NUM_TEXTO', 'T', 'A', 'S', 'OBJ', 'K', 'NUM');
)sql";

// The loose mapping table: text columns, nothing refused.
inline const char *const kTablaLibre =
    "CREATE TABLE LIBRE (CONEXION TEXT COLLATE ICASE, TABLA TEXT COLLATE ICASE, CAMPO TEXT COLLATE ICASE,"
    " CLAVE TEXT COLLATE ICASE, OBJETO TEXT COLLATE ICASE, PROPIEDAD TEXT COLLATE ICASE,"
    " TIPO_BAS TEXT COLLATE ICASE);\n";

// The user data base the connections write.
inline const char *const kUsuario = R"sql(
CREATE TABLE DECLARANTES (NIF TEXT COLLATE ICASE PRIMARY KEY, NOMBRE TEXT COLLATE ICASE, IMPORTE INTEGER,
  EJERCICIO INTEGER, FECHA TEXT COLLATE ICASE, MARCA TEXT COLLATE ICASE, CALLE TEXT COLLATE ICASE);
CREATE TABLE PERSONAS (NIF TEXT COLLATE ICASE PRIMARY KEY, NOMBRE TEXT COLLATE ICASE);
CREATE TABLE T (K TEXT COLLATE ICASE PRIMARY KEY, A INTEGER, B TEXT COLLATE ICASE);
CREATE TABLE TS (A INTEGER);
)sql";

class Conexiones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(shipped(QStringLiteral("024_interfaces_bas.sql")).isEmpty());
        ASSERT_TRUE(conectar(QString::fromUtf8(kInterfaces)));
        ASSERT_TRUE(gestor.booCargarConexiones(referencia));
        ASSERT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
    }

    // A reference data base with the shipped schemas, the objects, the loose
    // table and the given mapping rows (SQL text), with the object
    // definitions loaded from it.
    bool conectar(const QString &filas)
    {
        const QString script = shipped(QStringLiteral("020_objetos.sql")) +
                               shipped(QStringLiteral("024_interfaces_bas.sql")) + QString::fromUtf8(kObjetos) +
                               QString::fromUtf8(kTablaLibre) + filas;
        const QString path = folder.file(QStringLiteral("REF%1.MDB").arg(++m_count));
        qv::testing::makeDatabase(path, script);
        if (!referencia.booConectar(path, false, true))
            return false;
        return objetos.booCargarGestorObjetos(referencia.Dtb, QStringLiteral("OBJETOS"));
    }

    // The connections of the loose table alone, with the given mapping rows.
    bool cargarLibre(const QString &filas)
    {
        if (!conectar(filas))
            return false;
        gestor.CARGA_Conexiones_Tablas.clear();
        gestor.CARGA_Conexiones_Tablas.add(QStringLiteral("LIBRE"));
        return gestor.booCargarConexiones(referencia);
    }

    // A new object set holding one object of each definition.
    gesodao::colObjetosMEM nuevoConjunto()
    {
        gesodao::colObjetosMEM set;
        for (const char *nombre : {"OBJ", "DECL", "DOM"}) {
            auto objeto = std::make_shared<gesodao::ObjetoMEM>();
            EXPECT_TRUE(objetos.booCrearObjeto(QString::fromLatin1(nombre), *objeto));
            set.add(objeto, QString::fromLatin1(nombre));
        }
        return set;
    }

    static void asignar(gesodao::colObjetosMEM &set, const QString &objeto, const QString &propiedad,
                        const qv::Variant &valor)
    {
        set.item(objeto)->item(propiedad) = valor;
    }

    // The worked example's object: K = X1, A = 12, B = 31-12-2006.
    gesodao::colObjetosMEM ejemplo()
    {
        gesodao::colObjetosMEM set = nuevoConjunto();
        asignar(set, "OBJ", "K", QStringLiteral("X1"));
        asignar(set, "OBJ", "A", qint32(12));
        asignar(set, "OBJ", "B", QStringLiteral("31-12-2006"));
        return set;
    }

    // The same keys and values in the same order.
    static bool mismos(const gesodao::ObjetoMEM &a, const gesodao::ObjetoMEM &b)
    {
        if (a.count() != b.count())
            return false;
        for (qsizetype i = 1; i <= a.count(); ++i)
            if (a.key(i) != b.key(i) || !(a.item(i) == b.item(i)))
                return false;
        return true;
    }

    // The texts of a statement list, a name list or a row, in order.
    static QStringList textos(const ListaNombres &lista)
    {
        QStringList result;
        for (const QString &s : lista)
            result << s;
        return result;
    }

    static RegistroBAS registro(const QStringList &valores)
    {
        RegistroBAS fila;
        for (const QString &v : valores)
            fila.add(v);
        return fila;
    }

    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder boxes;
    gesbas::clsInterfazAlmacDAO36 referencia;
    gesodao::clsgestorObjetos objetos;
    gessql::clsGestorConexSQL gestor;

private:
    int m_count = 0;
};

} // namespace conexiones_fixture
