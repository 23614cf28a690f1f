// The attached documents' data base: every storing connection maps the key
// and properties of its own document object, onto columns that exist; each
// person connection maps every key of the person record; the two texts have
// no length limit and each person property is as long as the taxpayer column
// it is filled from; the contributor's NIF and the year are mandatory for
// their windows; the periods of each kind are found by the queries the
// header windows run, and no month code begins with a digit; the saved
// lists filter by an indexed NIF.
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/store/database.h"
#include "platform/testing/fixtures.h"
#include "refdata/tests/filas.h"

namespace {

using refdata_tests::firstColumn;
using refdata_tests::openShipped;
using refdata_tests::rows;
using refdata_tests::shipped;

const QString kVA06 = QStringLiteral("_DA/VA06.MDB");

struct Documento
{
    QString objeto;
    QString prefijo;
    QString persona;
    QStringList conexiones; // the storing ones, the two persons last
};

const QList<Documento> kDocumentos = {
    {"RECTIFICACION",
     "RECT_",
     "RECT_CON_",
     {"CABECERA_RECTIFICACION", "ESCRITO_RECTIFICACION", "REC_ALEGACION", "REC_DOCUMENTACION",
      "PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC"}},
    {"CONTESTACION",
     "CONT_",
     "CONT_CON_",
     {"CABECERA_REQUERIMIENTO", "CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION", "REQ_DOCUMENTACION",
      "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ"}},
    {"RECURSO",
     "RECU_",
     "RECU_REC_",
     {"RECURSO_REPOSICION", "RECURSO_IDENTIFICACION", "RECURSO_SOLICITUD", "RECURSO_ALEGACION", "RECURSO_DOCUMENTACION",
      "PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO"}},
};

// The plan SQLite chooses for a query (the store runs SELECT only), one
// step per line; the planner only needs the store's collation to exist.
QString plan(const QString &sql)
{
    sqlite3 *db = nullptr;
    QString pasos;
    const auto icase = [](void *, int la, const void *a, int lb, const void *b) {
        return QString::fromUtf8(static_cast<const char *>(a), la)
            .compare(QString::fromUtf8(static_cast<const char *>(b), lb), Qt::CaseInsensitive);
    };
    if (sqlite3_open_v2(shipped(kVA06).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_create_collation(db, "ICASE", SQLITE_UTF8, nullptr, icase) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                pasos += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3))) + u'\n';
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return pasos;
}

const QStringList kClavesPersona = {"NIF", "NOM", "VIA", "NUM",   "PISO", "CPO",
                                    "MUN", "PRO", "TEL", "EMAIL", "ESC",  "PTA"};

TEST(DocumentsRefdata, ConnectionsMapTheirObjectOntoExistingColumns)
{
    auto db = openShipped(kVA06);
    EXPECT_EQ(firstColumn(*db, "SELECT COUNT(DISTINCT CONEXION) FROM INTERFACES_BAS"), QStringList{"22"});
    // Every mapped property is a property of its object, every column one of its table.
    for (const auto &r : rows(*db, "SELECT CONEXION, TABLA, CAMPO, OBJETO, PROPIEDAD FROM INTERFACES_BAS")) {
        EXPECT_EQ(
            firstColumn(*db, "SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = '" + r[3] + "' AND CAMPO = '" + r[4] + "'"),
            QStringList{"1"})
            << r.join(' ').toStdString();
        EXPECT_TRUE(db->fieldNames(r[1]).contains(r[2], Qt::CaseInsensitive)) << r.join(' ').toStdString();
    }
    for (const auto &d : kDocumentos) {
        for (const auto &c : d.conexiones) {
            SCOPED_TRACE(c.toStdString());
            const auto mapped =
                rows(*db, "SELECT OBJETO, PROPIEDAD, CLAVE FROM INTERFACES_BAS WHERE CONEXION = '" + c + "'");
            QStringList claves;
            for (const auto &m : mapped) {
                EXPECT_EQ(m[0], d.objeto);
                EXPECT_TRUE(m[1].startsWith(d.prefijo)) << m[1].toStdString();
                if (m[2] == "S")
                    claves << m[1];
            }
            const bool persona = c.startsWith("PERSONA_");
            const QString prefijo =
                persona ? (c.contains("REPRESENTANTE") ? d.prefijo + "REP_" : d.persona) : d.prefijo;
            EXPECT_EQ(claves, QStringList{prefijo + (persona ? "NIF" : "SECUENCIA")});
            if (persona) {
                QStringList esperadas;
                for (const auto &k : kClavesPersona)
                    esperadas << prefijo + k;
                QStringList propiedades;
                for (const auto &m : mapped)
                    propiedades << m[1];
                propiedades.sort();
                esperadas.sort();
                EXPECT_EQ(propiedades, esperadas);
            }
        }
    }
}

TEST(DocumentsRefdata, TextsHaveNoLimitAndPersonsHoldTheTaxpayerColumns)
{
    qv::testing::TempFolder folder;
    const QString copia = folder.file("VA06.MDB");
    ASSERT_TRUE(QFile::copy(shipped(kVA06), copia));
    auto db = qv::store::Database::open(copia);
    const QString largo(65000, QLatin1Char('a'));
    for (const QString tabla : {"RECTIFICACION", "REQUERIMIENTO", "RECURSO"}) {
        db->execute("INSERT INTO " + tabla + " (SECUENCIA, ALEGACION, DOCUMENTACION) VALUES (1, ?, ?)", {largo, largo});
        EXPECT_EQ(firstColumn(*db, "SELECT ALEGACION || DOCUMENTACION FROM " + tabla), QStringList{largo + largo});
    }
    // Each text property takes what the text window allows.
    EXPECT_EQ(firstColumn(*db, "SELECT DISTINCT NUM FROM OBJETOS WHERE CAMPO LIKE '%ALEG%' OR CAMPO LIKE '%\\_DOC' "
                               "ESCAPE '\\'"),
              QStringList{"65000"});
    // The taxpayer columns a person record is filled from, and their sizes.
    const QList<std::pair<QString, int>> tamanos = {{"NIF", 9}, {"NOM", 40}, {"VIA", 43}, {"NUM", 5}, {"PISO", 2},
                                                    {"CPO", 5}, {"MUN", 30}, {"PRO", 25}, {"ESC", 2}, {"PTA", 2}};
    for (const auto &d : kDocumentos)
        for (const auto &pre : {d.persona, d.prefijo + "REP_"})
            for (const auto &[clave, tamano] : tamanos)
                EXPECT_GE(firstColumn(*db, "SELECT NUM FROM OBJETOS WHERE OBJETO = '" + d.objeto + "' AND CAMPO = '" +
                                               pre + clave + "'")
                              .value(0)
                              .toInt(),
                          tamano)
                    << (pre + clave).toStdString();
}

TEST(DocumentsRefdata, NifAndYearAreMandatoryForTheirWindows)
{
    auto db = openShipped(kVA06);
    const QList<QStringList> casos = {
        {"RECTIFICACION", "RECT_CON_NIF", "F_REC_PERSONAS"}, {"RECTIFICACION", "RECT_EJERCICIO", "F_CAB_REC"},
        {"CONTESTACION", "CONT_CON_NIF", "F_REQ_PERSONAS"},  {"CONTESTACION", "CONT_EJERCICIO", "F_CAB_REQ"},
        {"RECURSO", "RECU_REC_NIF", "F_RECU_PERSONAS"},      {"RECURSO", "RECU_EJERCICIO", "F_IDENTIFICACION"}};
    for (const auto &c : casos)
        EXPECT_EQ(
            rows(*db, "SELECT OBLIGATORIO, TAG FROM OBJETOS WHERE OBJETO = '" + c[0] + "' AND CAMPO = '" + c[1] + "'"),
            (QList<QStringList>{{"S", c[2]}}))
            << c[1].toStdString();
}

TEST(DocumentsRefdata, EachPeriodKindListsItsPeriods)
{
    auto db = openShipped(kVA06);
    // The kinds' conditions, numbers compared with numbers.
    const QString annual = "SELECT ORDEN FROM LISTA_PERIODOS WHERE VALOR = '0'";
    const QString quarters = "SELECT ORDEN FROM LISTA_PERIODOS WHERE CAST(VALOR AS INTEGER) > 0 ORDER BY ORDEN";
    const QString months = "SELECT ORDEN FROM LISTA_PERIODOS WHERE NOT (VALOR GLOB '[0-9]*') ORDER BY ORDEN";
    EXPECT_EQ(firstColumn(*db, annual).size(), 1);
    EXPECT_EQ(firstColumn(*db, quarters), (QStringList{"11", "12", "13", "14"}));
    EXPECT_EQ(firstColumn(*db, months).size(), 12);
    // Every period is of exactly one kind.
    EXPECT_EQ(firstColumn(*db, "SELECT COUNT(*) FROM LISTA_PERIODOS"), QStringList{"17"});
    // The form's years offer a kind that has a rule.
    EXPECT_EQ(firstColumn(*db, "SELECT DISTINCT TIPO_PER FROM MOD_EJ_PER WHERE MODELO = '847'"), QStringList{"T"});
}

TEST(DocumentsRefdata, SavedListsFilterByAnIndexedNif)
{
    for (const QString vista : {"V_LISTA_RECTIFICACION", "V_LISTA_REQUERIMIENTO", "V_LISTA_RECURSO"}) {
        const QString texto = plan("SELECT * FROM " + vista + " WHERE NIF = '12345678Z' ORDER BY NOMBRE");
        EXPECT_TRUE(texto.contains(QRegularExpression("SEARCH d USING INDEX \\w+_NIF \\((CON|REC)_NIF=\\?\\)")))
            << texto.toStdString();
        EXPECT_TRUE(
            texto.contains(QRegularExpression("SEARCH p USING INDEX sqlite_autoindex_PERSONAS_1 \\(NIF=\\?\\)")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains("SCAN")) << texto.toStdString();
    }
}

} // namespace
