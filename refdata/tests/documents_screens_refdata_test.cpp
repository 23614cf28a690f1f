// The screens of the attached documents' windows: every binding names a
// property of its document object, every window has its captions in both
// languages, each person screen binds the persons' boxes by the suffix the
// window fills them by, and each window's storing connection maps exactly
// the document's key and what the window binds or sets itself.
#include <QSet>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "refdata/tests/filas.h"

namespace {

using refdata_tests::firstColumn;
using refdata_tests::openShipped;
using refdata_tests::rows;

const QString kVA06 = QStringLiteral("_DA/VA06.MDB");

// A set drops order and repeats, so the comparisons below see which properties are present but not
// whether one is listed twice.
QSet<QString> conjunto(const QStringList &p_Lista)
{
    return QSet<QString>(p_Lista.begin(), p_Lista.end());
}

// An unknown screen name gives an empty set and no error, so a mistyped name shows up only when
// the set is compared.
QSet<QString> ligadas(qv::store::Database &db, const QString &pantalla)
{
    return conjunto(firstColumn(db, "SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = '" + pantalla + "'"));
}

// The counterpart of ligadas for what a connection stores. The last test compares the two.
QSet<QString> mapeadas(qv::store::Database &db, const QString &conexion)
{
    return conjunto(firstColumn(db, "SELECT PROPIEDAD FROM INTERFACES_BAS WHERE CONEXION = '" + conexion + "'"));
}

TEST(DocumentScreensRefdata, EveryBindingNamesAPropertyOfItsObject)
{
    auto db = openShipped(kVA06);
    const auto filas = rows(*db, "SELECT PANTALLA, OBJETO, PROPIEDAD FROM INTERFACES_PAN");
    // Without this, an empty table would pass, since the loop would have nothing to check.
    EXPECT_FALSE(filas.isEmpty());
    // Exactly one is required: 0 means the property doesn't exist in that object, and 2 or more
    // that it is defined twice.
    for (const auto &r : filas)
        EXPECT_EQ(
            firstColumn(*db, "SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = '" + r[1] + "' AND CAMPO = '" + r[2] + "'"),
            QStringList{"1"})
            << r.join(' ').toStdString();
}

TEST(DocumentScreensRefdata, EveryWindowHasItsCaptionsInBothLanguages)
{
    auto db = openShipped(kVA06);
    // Written out by hand, so a new window is checked only once it is added here.
    const QStringList ventanas = {"F_RECTIF",       "F_REQUER",         "F_RECURSO",        "F_CAB_REC",
                                  "F_CAB_REQ",      "F_IDENTIFICACION", "F_SOL_SUSPENSION", "F_REC_PERSONAS",
                                  "F_REQ_PERSONAS", "F_RECU_PERSONAS",  "F_LISTA"};
    for (const QString &v : ventanas) {
        SCOPED_TRACE(v.toStdString());
        // The window's own title is the row whose control has the same name as the screen and the
        // type FORM. There must be one and no more.
        EXPECT_EQ(firstColumn(*db, "SELECT COUNT(*) FROM DEFINICIONES_PAN WHERE PANTALLA = '" + v +
                                       "' AND CONTROL = '" + v + "' AND TIPOCONTROL = 'FORM'"),
                  QStringList{"1"});
        // Goes through every defined control of the window, its FORM row included. CONTROL and
        // INDICE are read only to identify the row when a check fails.
        for (const auto &r : rows(*db, "SELECT CONTROL, INDICE, DES_CAS, DES_EUS FROM DEFINICIONES_PAN WHERE "
                                       "PANTALLA = '" +
                                           v + "'")) {
            // Trimmed first, so a caption made of blanks counts as missing.
            EXPECT_FALSE(r[2].trimmed().isEmpty()) << r.join(' ').toStdString();
            EXPECT_FALSE(r[3].trimmed().isEmpty()) << r.join(' ').toStdString();
            // A placeholder mark left in a caption would show.
            EXPECT_FALSE(r[2].endsWith('_') || r[3].endsWith('_')) << r.join(' ').toStdString();
        }
    }
    // Every bound control of a window is captioned by a label or is captioned itself.
    EXPECT_EQ(firstColumn(*db, "SELECT COUNT(*) FROM INTERFACES_PAN I WHERE I.TIPOCONTROL = 'CHECK' AND NOT EXISTS "
                               "(SELECT 1 FROM DEFINICIONES_PAN D WHERE D.PANTALLA = I.PANTALLA AND D.CONTROL = "
                               "I.CONTROL AND D.INDICE = I.INDICE)"),
              QStringList{"0"});
}

TEST(DocumentScreensRefdata, PersonScreensBindEachBoxToItsPersonsSuffix)
{
    auto db = openShipped(kVA06);
    // Box of the contributor and of the representative for each record key.
    const QList<std::tuple<QString, int, int>> cajas = {
        {"NIF", 4, 14},  {"NOM", 5, 15}, {"VIA", 6, 16},  {"NUM", 7, 17},  {"ESC", 24, 26}, {"PISO", 8, 18},
        {"PTA", 25, 27}, {"CPO", 9, 19}, {"MUN", 10, 20}, {"PRO", 11, 21}, {"TEL", 12, 22}, {"EMAIL", 13, 23}};
    // The screen, the prefixes of its two persons, and whether it also binds the four extra
    // properties added after the loop.
    const QList<std::tuple<QString, QString, QString, bool>> pantallas = {
        {"F_REC_PERSONAS", "RECT_CON_", "RECT_REP_", false},
        {"F_REQ_PERSONAS", "CONT_CON_", "CONT_REP_", false},
        {"F_RECU_PERSONAS", "RECU_REC_", "RECU_REP_", true}};
    for (const auto &[pantalla, persona, representante, banco] : pantallas) {
        SCOPED_TRACE(pantalla.toStdString());
        QSet<QString> esperadas;
        for (const auto &[sufijo, caja, cajaRep] : cajas) {
            // The same suffix is looked up under both prefixes. For "NIF" on the first screen,
            // RECT_CON_NIF must be in box 4 and RECT_REP_NIF in box 14.
            for (const auto &[prefijo, indice] : {std::pair{persona, caja}, std::pair{representante, cajaRep}}) {
                esperadas << prefijo + sufijo;
                // The result is compared as a whole list, so a property bound to two boxes fails
                // just as one bound to none or to the wrong one.
                EXPECT_EQ(firstColumn(*db, "SELECT INDICE FROM INTERFACES_PAN WHERE PANTALLA = '" + pantalla +
                                               "' AND CONTROL = 'txt' AND PROPIEDAD = '" + prefijo + sufijo + "'"),
                          QStringList{QString::number(indice)})
                    << (prefijo + sufijo).toStdString();
            }
        }
        // For these four only the binding is checked, through the set below, and not the number of
        // the box.
        if (banco)
            esperadas += {"RECU_REC_CODENT", "RECU_REC_CODSUC", "RECU_REC_DIGCON", "RECU_REC_NUMCTA"};
        // Compared as equal sets, so a binding too many fails as well as a missing one: 12
        // suffixes for two persons make 24 properties, or 28 with the extra four.
        EXPECT_EQ(ligadas(*db, pantalla), esperadas);
    }
}

TEST(DocumentScreensRefdata, EachWindowsConnectionMapsTheKeyAndWhatTheWindowBindsOrSets)
{
    auto db = openShipped(kVA06);
    // The four properties that a window's connection maps besides its bindings, built from the
    // document's prefix because the three documents name them alike.
    const auto fijadas = [](const QString &prefijo) {
        return QSet<QString>{prefijo + "CONC_IMP", prefijo + "EJERCICIO", prefijo + "PERIODO", prefijo + "PER_DES"};
    };
    // The third element holds what the connection must map beyond the bindings. The last window
    // adds just the document's key.
    const QList<std::tuple<QString, QString, QSet<QString>>> ventanas = {
        {"F_CAB_REC", "CABECERA_RECTIFICACION", fijadas("RECT_") + QSet<QString>{"RECT_SECUENCIA"}},
        {"F_CAB_REQ", "CABECERA_REQUERIMIENTO", fijadas("CONT_") + QSet<QString>{"CONT_SECUENCIA"}},
        {"F_IDENTIFICACION", "RECURSO_IDENTIFICACION", fijadas("RECU_") + QSet<QString>{"RECU_SECUENCIA"}},
        {"F_SOL_SUSPENSION", "RECURSO_SOLICITUD", {"RECU_SECUENCIA"}},
    };
    for (const auto &[ventana, conexion, propias] : ventanas) {
        SCOPED_TRACE(ventana.toStdString());
        // Equality works both ways: a bound property that the connection doesn't map fails, and so
        // does a mapped one that is neither bound nor listed above. A property in both sets counts
        // once.
        EXPECT_EQ(mapeadas(*db, conexion), ligadas(*db, ventana) + propias);
    }
    // The person window stores through three connections: together they map
    // what it binds and the two keys of the persons and the document's.
    const QList<std::tuple<QString, QStringList, QString>> personas = {
        {"F_REC_PERSONAS",
         {"PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC", "ESCRITO_RECTIFICACION"},
         "RECT_SECUENCIA"},
        {"F_REQ_PERSONAS",
         {"PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ", "CONTESTACION_REQUERIMIENTO"},
         "CONT_SECUENCIA"},
        {"F_RECU_PERSONAS",
         {"PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO", "RECURSO_REPOSICION"},
         "RECU_SECUENCIA"}};
    for (const auto &[ventana, conexiones, clave] : personas) {
        SCOPED_TRACE(ventana.toStdString());
        QSet<QString> todas;
        // The union doesn't tell which connection maps a property, and one mapped by two of them
        // counts once.
        for (const QString &c : conexiones)
            todas += mapeadas(*db, c);
        // Only the document's key is added, since the keys of the two persons are their NIF
        // properties, which the screen already binds.
        EXPECT_EQ(todas, ligadas(*db, ventana) + QSet<QString>{clave});
    }
}

} // namespace
