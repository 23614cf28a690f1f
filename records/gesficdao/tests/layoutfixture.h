// Record layouts for the tests: definition rows written as a line each, made
// into fields directly or into data bases with the shipped schema of the
// layout tables (MI_FORMATO_ENTRADA, ...) and a loose table of text columns
// without checks (LIBRE) for rows the shipped schema refuses.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "common/testing/boxlines.h"
#include "platform/store/database.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/printers.h"
#include "records/gesficdao/clscampo.h"
#include "records/gesficdao/clsformato.h"
#include "records/gesficdao/clsprocesadorficheros.h"

namespace gesficdao_testing {

using registrobas::RegistroBAS;

// One definition row; the columns after the length are optional.
struct Fila
{
    QString tipoReg{};
    int orden = 0;
    QString nombre{};
    QString tipoDato{};
    QString longitud{};
    QString contador = QStringLiteral("0");
    QString valDef{};
    QString defineReg{};
    QString obligatorio{};
    QString objeto{};
    QString propiedad{};
    QString descripcion{};
    QString visor{};
};

inline RegistroBAS registro(const Fila &f)
{
    RegistroBAS r;
    r.add(f.tipoReg, QStringLiteral("TIPO_REG"));
    r.add(QString::number(f.orden), QStringLiteral("ORDEN"));
    r.add(f.nombre, QStringLiteral("NOMBRE"));
    r.add(f.tipoDato, QStringLiteral("TIPO_DATO"));
    r.add(f.longitud, QStringLiteral("LONGITUD"));
    r.add(f.valDef, QStringLiteral("VAL_DEF"));
    r.add(f.descripcion, QStringLiteral("DESCRIPCION"));
    r.add(f.objeto, QStringLiteral("OBJETO"));
    r.add(f.propiedad, QStringLiteral("PROPIEDAD"));
    r.add(f.contador, QStringLiteral("CONTADOR"));
    r.add(f.defineReg, QStringLiteral("DEFINE_REG"));
    r.add(f.obligatorio, QStringLiteral("OBLIGATORIO"));
    r.add(f.visor, QStringLiteral("TIPO_VISOR"));
    return r;
}

// A field of type and length, laid out outside groups at p_lngInicio.
inline std::shared_ptr<gesficdao::ClsCampo> campo(const Fila &f, qint64 p_lngInicio = 1)
{
    auto c = std::make_shared<gesficdao::ClsCampo>();
    EXPECT_TRUE(c->booAsignarPropiedades(registro(f), QStringLiteral("F"), QStringLiteral("T")));
    c->booAgregar_LngIni_Campos(false, p_lngInicio, 0);
    return c;
}

inline QString layoutSchema()
{
    QFile file(QStringLiteral(QV_REFDATA_SOURCE "/VEDIZE06/050_mi_formatos.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

inline QString sqlText(const QString &s)
{
    return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
}

inline QString insertar(const QString &p_strTabla, const Fila &f)
{
    return QStringLiteral("INSERT INTO %1 (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, VAL_DEF, DEFINE_REG,"
                          " OBLIGATORIO, OBJETO, PROPIEDAD, DESCRIPCION, TIPO_VISOR) VALUES (%2, %3, %4, %5, %6, %7, "
                          "%8, %9, %10, %11, %12, %13, %14);\n")
        .arg(p_strTabla, sqlText(f.tipoReg), QString::number(f.orden), sqlText(f.nombre), sqlText(f.tipoDato),
             f.longitud.isEmpty() ? QStringLiteral("0") : f.longitud, sqlText(f.contador), sqlText(f.valDef),
             sqlText(f.defineReg))
        .arg(sqlText(f.obligatorio), sqlText(f.objeto), sqlText(f.propiedad), sqlText(f.descripcion), sqlText(f.visor));
}

inline const QString kTablaLibre = QStringLiteral(
    "CREATE TABLE LIBRE (TIPO_REG TEXT COLLATE ICASE, ORDEN INTEGER, NOMBRE TEXT COLLATE ICASE, TIPO_DATO TEXT COLLATE "
    "ICASE, LONGITUD TEXT COLLATE ICASE, VAL_DEF TEXT COLLATE ICASE, DESCRIPCION TEXT COLLATE ICASE, OBJETO TEXT "
    "COLLATE ICASE, PROPIEDAD TEXT COLLATE ICASE, CONTADOR TEXT COLLATE ICASE, DEFINE_REG TEXT COLLATE ICASE, "
    "OBLIGATORIO TEXT COLLATE ICASE, TIPO_VISOR TEXT COLLATE ICASE);\n");

// The rows into a data base of the shipped schema: into MI_FORMATO_ENTRADA,
// or with p_booLibre into the loose table LIBRE.
inline QString script(const QList<Fila> &p_Filas, bool p_booLibre = false)
{
    QString s = layoutSchema() + kTablaLibre;
    for (const Fila &f : p_Filas)
        s += insertar(p_booLibre ? QStringLiteral("LIBRE") : QStringLiteral("MI_FORMATO_ENTRADA"), f);
    return s;
}

// A test with a processor and the layouts it loads.
class Layouts : public qv::testing::DatabaseTest
{
protected:
    qv::store::DatabaseRef database(const QList<Fila> &p_Filas, bool p_booLibre = false)
    {
        return qv::store::Database::open(
            databaseFile(QStringLiteral("L%1.MDB").arg(++m_count), script(p_Filas, p_booLibre)),
            qv::store::OpenFlag::ReadOnly);
    }

    // Loads the rows (into the loose table with p_booLibre); no box may
    // come on the way.
    void load(const QList<Fila> &p_Filas, bool p_booLibre = false)
    {
        ASSERT_FALSE(layoutSchema().isEmpty());
        ASSERT_TRUE(proc.booFormatos_Cargar(database(p_Filas, p_booLibre), p_booLibre
                                                                               ? QStringLiteral("LIBRE")
                                                                               : QStringLiteral("MI_FORMATO_ENTRADA")));
        ASSERT_EQ(boxes.count(), 0) << common_testing::boxes(boxes).join(u'\n').toStdString();
    }

    // The boxes shown since the last call, as "title | style | prompt".
    QStringList shown()
    {
        const QStringList out = common_testing::boxes(boxes);
        boxes.clear();
        return out;
    }

    const gesficdao::ClsFormato &formato(const QString &p_strNombre) { return *proc.colFormatos().item(p_strNombre); }

    gesficdao::clsProcesadorFicheros proc;

private:
    int m_count = 0;
};

// The texts of a collection of values, in order; a collection shows as its
// texts in brackets.
inline QStringList textos(const qv::Collection &c)
{
    QStringList out;
    for (const qv::Variant &v : c)
        out << (v.isObject() ? u'[' + textos(v.asCollection()).join(u',') + u']' : v.toString());
    return out;
}

// A collection of texts, by position or keyed "key=value".
inline qv::CollectionRef valores(const QStringList &p_lst, bool p_booConClaves = false)
{
    auto c = qv::newCollection();
    for (const QString &s : p_lst) {
        if (p_booConClaves)
            c->add(s.section(u'=', 1), s.section(u'=', 0, 0));
        else
            c->add(s);
    }
    return c;
}

} // namespace gesficdao_testing
