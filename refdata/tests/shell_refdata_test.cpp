// The main program shell's rows of the reference data base: the captions of
// the main window (screen "MDI") for every menu of its design, and none for
// a menu it lacks; the contact window's title, row titles and values in
// both languages, its e-mail values addresses that open a mail; the
// messages of the main window's commands.
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/testing/printers.h"
#include "refdata/tests/filas.h"

namespace {

using refdata_tests::rows;

struct ShellRows : ::testing::Test
{
    qv::store::DatabaseRef db = refdata_tests::openShipped(QStringLiteral("VEDIZE06.MDB"));

    QMap<QString, QStringList> captions(const QString &screen)
    {
        QMap<QString, QStringList> out;
        for (const QStringList &r : rows(*db, QStringLiteral("SELECT CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL "
                                                             "FROM DEFINICIONES_PAN WHERE PANTALLA = '%1'")
                                                  .arg(screen)))
            out.insert(r[0] + u'(' + r[1] + u')', r.mid(2));
        return out;
    }
};

// The menus of the main window's design, by name and index; the separator
// keeps its design caption.
const QStringList kMenus = {
    "MnuDeclarante(0)",     "MnuDec(1)",     "MnuDec(3)",          "mnuUtil(0)",    "MnuHacerCopia(0)",
    "MnuRecuperarCopia(0)", "mnuIdioma(0)",  "mnuIdCas(0)",        "mnuIdEus(0)",   "mnuInternet(0)",
    "mnuOtrasOpciones(0)",  "mnuEscrito(0)", "mnuContestacion(0)", "mnuRecurso(0)", "mnuAyuda(0)",
    "mnuAyInd(0)",          "mnuAyCons(0)"};

TEST_F(ShellRows, TheMainWindowHasACaptionForItselfAndEveryMenuInBothLanguages)
{
    const QMap<QString, QStringList> mdi = captions(QStringLiteral("MDI"));
    QStringList expected = kMenus;
    expected << QStringLiteral("Mdi(-1)");
    expected.sort();
    QStringList found = mdi.keys();
    EXPECT_EQ(found, expected);
    for (auto it = mdi.begin(); it != mdi.end(); ++it) {
        const QStringList &r = it.value();
        EXPECT_EQ(r[2], it.key() == u"Mdi(-1)" ? QStringLiteral("FORM") : QStringLiteral("MENU")) << it.key();
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(r[i].trimmed().isEmpty()) << it.key();
            EXPECT_FALSE(r[i].endsWith(u'_')) << it.key() << " keeps no design mark";
        }
        // A menu's access key is one letter, marked once.
        EXPECT_LE(r[0].count(u'&'), 1) << it.key();
        EXPECT_LE(r[1].count(u'&'), 1) << it.key();
    }
    // The version follows the caption: nothing of its own at its end.
    EXPECT_FALSE(mdi.value(QStringLiteral("Mdi(-1)"))[0].contains(QStringLiteral("(v")));
}

TEST_F(ShellRows, TheContactWindowHasEveryLabelAndAddressesThatOpenAMail)
{
    const QMap<QString, QStringList> contacto = captions(QStringLiteral("F_ATTCON"));
    QStringList expected{QStringLiteral("F_ATTCON(-1)")};
    for (int i = 0; i < 12; ++i)
        expected << QStringLiteral("Lbl(%1)").arg(i);
    for (int i = 0; i < 8; ++i)
        expected << QStringLiteral("LblDat(%1)").arg(i);
    expected.sort();
    QStringList found = contacto.keys();
    EXPECT_EQ(found, expected);
    const QRegularExpression address(QStringLiteral("^[A-Za-z0-9._-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    for (const QString &mail : {QStringLiteral("LblDat(3)"), QStringLiteral("LblDat(7)")}) {
        const QStringList r = contacto.value(mail);
        ASSERT_EQ(r.size(), 3) << mail;
        EXPECT_TRUE(address.match(r[0]).hasMatch()) << r[0];
        EXPECT_EQ(r[1], r[0]) << "one address in both languages";
    }
    for (auto it = contacto.begin(); it != contacto.end(); ++it) {
        EXPECT_FALSE(it.value()[0].trimmed().isEmpty()) << it.key();
        EXPECT_FALSE(it.value()[1].trimmed().isEmpty()) << it.key();
        EXPECT_NE(it.value()[0], QStringLiteral("#")) << it.key();
    }
}

TEST_F(ShellRows, TheMainWindowsCommandsHaveTheirMessages)
{
    const QList<QStringList> found = rows(*db, QStringLiteral("SELECT CODIGO, TXT_CAS, TXT_EUS FROM MENSAJES WHERE "
                                                              "OBJETO = 'PAN' AND CODIGO IN (6, 15, 16, 17, 18, 20) "
                                                              "ORDER BY CODIGO"));
    QStringList codes;
    for (const QStringList &r : found) {
        codes << r[0];
        EXPECT_NE(r[1].trimmed(), r[2].trimmed()) << r[0] << " is written in both languages";
    }
    EXPECT_EQ(codes, (QStringList{"6", "15", "16", "17", "18", "20"}));
}

} // namespace
