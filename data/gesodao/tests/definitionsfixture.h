// Definitions tables for the tests: the shipped schema of OBJETOS with small
// objects written as SQL rows, and a loose table of text columns without
// keys or checks for rows the shipped schema refuses (repeated properties,
// unreadable numbers, unknown types).
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

#include "data/gesodao/clsgestorobjetos.h"
#include "platform/store/database.h"
#include "platform/store/sqltext.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/printers.h"

namespace qv {
inline void PrintTo(const Variant &value, std::ostream *os)
{
    *os << "(type " << int(value.type()) << ") ";
    if (value.isObject())
        *os << "object";
    else
        *os << value.toString().toStdString();
}
} // namespace qv

namespace definitions_fixture {

inline QString shippedSchema()
{
    QFile file(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/020_objetos.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The columns of an INSERT into a definitions table, in this order.
inline const QString kColumnas = QStringLiteral(
    "(OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, LON_EXT, LON_SAL, TIPO_EXT, TIPO_SAL, MODALIDAD, TAG,"
    " CONTADOR, CONTADOR_ALTERNATIVO, PARTIDA, SUBPARTIDA, OBLIGATORIO, ADMITE_NEG, DES_CAS, DES_EUS, VAL_DEF,"
    " VAR_XML)");

// A return and a taxpayer, inserted out of order: objects come back by name
// and properties by ORDEN.
inline const QString kFilas = QStringLiteral(R"(
INSERT INTO OBJETOS %1 VALUES
 ('DEC847', 'NOTA',        9, 'STR', 'TEXTO',       40, NULL, 0, 0, '', '', '', '', 0, 0, 13, '', 'N', 'N', 'Nota', 'Oharra', '', ''),
 ('DEC847', 'CUOTA',       8, 'CUR', 'ENTERO_EDIT', 12, 0, 0, 0, '', '', '', '', 8, 1, 12, '', 'N', 'N', 'Cuota', 'Kuota', '', ''),
 ('DEC847', 'NIF',         1, 'STR', 'TEXTO',        9, NULL, 9, 9, 'AN', 'A', 'M1', 'clave ', 1, 0, NULL, '', 'S', 'N', 'NIF del declarante', 'Aitorpen-egilearen IFZ', '', 'nif '),
 ('DEC847', 'EJERCICIO',   2, 'LNG', 'ENTERO',       4, NULL, 4, 4, 'N', 'N', '', '', 2, 0, NULL, '', 'S', 'N', 'Ejercicio', 'Ekitaldia', '2006', ''),
 ('DEC847', 'IMPORTE',     3, 'CUR', 'IMPORTE',     12, 2, 14, 12, 'N', 'N', '', '', 3, 0, 7, 'X', 'N', 'S', 'Importe', 'Zenbatekoa', '12.5', ''),
 ('DEC847', 'FECHA',       4, 'STR', 'FECHA',       10, NULL, 8, 8, 'F', 'F', '', '', 4, 0, 8, '', 'N', 'N', 'Fecha', 'Data', '', ''),
 ('DEC847', 'PORCENTAJE',  5, 'CUR', 'PORCENTAJE',   5, 2, 5, 5, 'N', 'N', '', '', 5, 0, 9, '', 'N', 'N', 'Porcentaje', 'Ehunekoa', '', ''),
 ('DEC847', 'COMPLEMENTARIA', 6, 'BOO', 'LOGICO',    1, NULL, 1, 1, '', '', '', '', 6, 0, 10, '', 'N', 'N', 'Complementaria', 'Osagarria', 'S', ''),
 ('DEC847', 'PERIODO',     7, 'LNG', 'CODIGO',       3, NULL, 3, 3, '', '', '', '', 7, 0, 11, '', 'S', 'N', 'Periodo', 'Aldia', '', ''),
 ('DECLARANTE', 'NOMBRE',  2, 'STR', 'TEXTO',       40, NULL, 0, 0, '', '', '', '', 0, 0, NULL, '', 'S', 'N', 'Nombre', 'Izena', '', ''),
 ('DECLARANTE', 'NIF',     1, 'STR', 'TEXTO',        9, NULL, 0, 0, '', '', '', '', 0, 0, NULL, '', 'S', 'N', 'NIF', 'IFZ', '', ''),
 ('AAA', 'UNO',            1, 'LNG', 'ENTERO',       2, NULL, 0, 0, '', '', '', '', 0, 0, 0, '', '', '', 'Uno', 'Bat', '', '');
)")
                                  .arg(kColumnas);

// The loose table: every column text, nothing refused.
inline const QString kTablaLibre = QStringLiteral(
    "CREATE TABLE LIBRE (OBJETO TEXT COLLATE ICASE, CAMPO TEXT COLLATE ICASE, ORDEN INTEGER, TIPO TEXT, TIPO_DATO "
    "TEXT, NUM TEXT, DECIMALES TEXT, LON_EXT TEXT, LON_SAL TEXT, TIPO_EXT TEXT, TIPO_SAL TEXT, MODALIDAD TEXT, TAG "
    "TEXT, CONTADOR TEXT, CONTADOR_ALTERNATIVO TEXT, PARTIDA TEXT, SUBPARTIDA TEXT, OBLIGATORIO TEXT, ADMITE_NEG "
    "TEXT, DES_CAS TEXT, DES_EUS TEXT, VAL_DEF TEXT, VAR_XML TEXT);");

// One row of the loose table with the usual values, some replaced.
struct Libre
{
    Libre(QString o, QString c, int n) : objeto(std::move(o)), campo(std::move(c)), orden(n) {}

    QString objeto, campo;
    int orden;
    QString tipo = QStringLiteral("STR"), tipoDato = QStringLiteral("TEXTO"), num = QStringLiteral("5"), decimales,
            contador = QStringLiteral("0"), contadorAlternativo = QStringLiteral("0"), partida, subPartida, obligatorio,
            valDef, varXml;

    QString sql() const
    {
        const auto q = qv::store::sql::text;
        return QStringLiteral("INSERT INTO LIBRE %1 VALUES (%2, %3, %4, %5, %6, %7, %8, '0', '0', '', '', '', '', %9, "
                              "%10, %11, %12, %13, '', 'Des', 'Azal', %14, %15);")
            .arg(kColumnas, q(objeto), q(campo), QString::number(orden), q(tipo), q(tipoDato), q(num), q(decimales),
                 q(contador))
            .arg(q(contadorAlternativo), q(partida), q(subPartida), q(obligatorio), q(valDef), q(varXml));
    }
};

// A data base with the shipped OBJETOS filled by kFilas and the loose table
// filled by the given rows.
class Definitions : public qv::testing::DatabaseTest
{
protected:
    qv::store::DatabaseRef makeDatabase(const QList<Libre> &libres = {}, const QString &extra = QString())
    {
        QString script = shippedSchema() + kFilas + kTablaLibre;
        for (const Libre &l : libres)
            script += l.sql();
        script += extra;
        return qv::store::Database::open(databaseFile(QStringLiteral("D%1.MDB").arg(++m_count), script),
                                         qv::store::OpenFlag::ReadOnly);
    }

    // A manager loaded from the shipped OBJETOS; no box on the way.
    void loadShipped()
    {
        ASSERT_FALSE(shippedSchema().isEmpty());
        ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase(), QStringLiteral("OBJETOS")));
        ASSERT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
    }

    gesodao::clsgestorObjetos gestor;

private:
    int m_count = 0;
};

} // namespace definitions_fixture
