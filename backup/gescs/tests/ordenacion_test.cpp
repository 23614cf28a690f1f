// The heap sort of list rows: amounts as numbers, texts by character codes,
// both directions, and the edges (no row, one row, a value a row lacks).
#include <gtest/gtest.h>

#include "backup/gescs/clsordenacion.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

namespace {

using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

// Each row holds its 1-based position as text in column 1 and the given value in column 2, so
// column 1 still tells where a row came from once it has been moved. The keys run K1, K2 and so
// on, which lets the tests see whether a sort keeps them.
ListaRegistros filas(const QStringList &p_colValores)
{
    ListaRegistros col;
    int i = 0;
    for (const QString &v : p_colValores) {
        RegistroBAS r;
        r.add(QString::number(++i));
        r.add(v);
        col.add(r, QStringLiteral("K") + QString::number(i));
    }
    return col;
}

QStringList columna(const ListaRegistros &p_Col, int p_intColumna)
{
    QStringList out;
    for (const RegistroBAS &r : p_Col)
        out << (p_intColumna <= r.count() ? r.item(p_intColumna) : QStringLiteral("<none>"));
    return out;
}

TEST(clsOrdenacion, AmountsSortAsNumbersAndTextsByTheirCodes)
{
    qv::testing::MessageBoxRecorder boxes;
    // The comma is the decimal separator: 9,5 is below 10 as a number, so the second row comes
    // first and the positions returned are 2, 1, 3.
    ListaRegistros col = filas({"10", "9,5", "100"});
    // The rows' former positions come back in their new order.
    EXPECT_EQ(gescs::clsOrdenacion().Ordenar(col, QStringLiteral("IMPORTE"), 2, false),
              (std::vector<qsizetype>{2, 1, 3}));
    EXPECT_EQ(columna(col, 2), (QStringList{"9,5", "10", "100"}));
    // filas gave every row a key, and sorting several rows drops them; the list of one row in the
    // next test keeps its own.
    EXPECT_FALSE(col.hasKey(1)) << "held without keys";
    gescs::clsOrdenacion().Ordenar(col, QStringLiteral("IMPORTE"), 2, true);
    EXPECT_EQ(columna(col, 2), (QStringList{"100", "10", "9,5"}));
    // Compared as text, "10" precedes "100" because it is its prefix, and "9,5" goes last because
    // '9' is above '1'.
    gescs::clsOrdenacion().Ordenar(col, QStringLiteral("STR"), 2, false);
    EXPECT_EQ(columna(col, 2), (QStringList{"10", "100", "9,5"}));

    col = filas({"arana", "Zubia", "Ázaro", "beltz"});
    gescs::clsOrdenacion().Ordenar(col, QStringLiteral("STR"), 2, false);
    // Code order, not dictionary order: 'Z' (0x5A) is below 'a' (0x61), and 'Á' (0xC1) is above
    // both.
    EXPECT_EQ(columna(col, 2), (QStringList{"Zubia", "arana", "beltz", "Ázaro"}));

    // An empty or non-numeric amount counts as 0 and sorts with the zeros.
    col = filas({"5", "", "x", "-1", "0"});
    gescs::clsOrdenacion().Ordenar(col, QStringLiteral("IM"), 2, false);
    EXPECT_EQ(columna(col, 2).first(), "-1");
    EXPECT_EQ(columna(col, 2).last(), "5");
    // The three values that count as 0 are ties, so their order among themselves is left open:
    // they are sorted here before being compared.
    QStringList ceros = columna(col, 2).mid(1, 3);
    ceros.sort();
    EXPECT_EQ(ceros, (QStringList{"", "0", "x"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(clsOrdenacion, EdgesAndTheSameRowsReversed)
{
    qv::testing::MessageBoxRecorder boxes;
    ListaRegistros vacia;
    gescs::clsOrdenacion().Ordenar(vacia, QStringLiteral("STR"), 1, false);
    EXPECT_EQ(vacia.count(), 0);
    ListaRegistros una = filas({"a"});
    EXPECT_EQ(gescs::clsOrdenacion().Ordenar(una, QStringLiteral("STR"), 2, true), std::vector<qsizetype>{1});
    EXPECT_EQ(columna(una, 2), QStringList{"a"});
    EXPECT_TRUE(una.hasKey(1)) << "a list of one is left as it was";

    // A value a row lacks is the empty text.
    ListaRegistros col = filas({"b", "a", "c"});
    // Takes the second value out of the row already in the list, leaving row 2 with its position
    // only.
    col.item(2).remove(2);
    gescs::clsOrdenacion().Ordenar(col, QStringLiteral("STR"), 2, false);
    EXPECT_EQ(columna(col, 2), (QStringList{"<none>", "b", "c"}));
    EXPECT_EQ(columna(col, 1), (QStringList{"2", "1", "3"})) << "the same row objects";

    // Ascending then descending gives the values reversed.
    QStringList valores;
    // 7919 leaves 9 on division by 113, so the values run 0, 9, 18 and so on, wrapping to 4 at i =
    // 13. As 113 is prime, the first 113 rows take each value from 0 to 112 once and the other 87
    // repeat some of them. Equal values have equal texts, so the order of ties cannot upset the
    // reversed comparison below.
    for (int i = 0; i < 200; ++i)
        valores << QString::number((i * 7919) % 113);
    col = filas(valores);
    gescs::clsOrdenacion().Ordenar(col, QStringLiteral("IMP"), 2, false);
    QStringList subida = columna(col, 2);
    gescs::clsOrdenacion().Ordenar(col, QStringLiteral("IMP"), 2, true);
    QStringList bajada = columna(col, 2);
    std::reverse(bajada.begin(), bajada.end());
    EXPECT_EQ(subida, bajada);
    // The reversal alone would also hold for a wrong order that is merely mirrored, so the
    // ascending order is checked too.
    for (qsizetype i = 1; i < subida.size(); ++i)
        EXPECT_LE(subida[i - 1].toInt(), subida[i].toInt());
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
