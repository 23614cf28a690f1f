#include <gtest/gtest.h>

#include "platform/core/keyedcollection.h"
#include "platform/testing/failures.h"

using qv::KeyedCollection;
using qv::VbError;

using qv::testing::failureNumber;

TEST(KeyedCollection, KeysIgnoreCaseIncludingAccentedLetters)
{
    struct Case
    {
        QString stored, probe;
        bool found;
    } cases[] = {
        {"abc", "ABC", true}, {"Módulos", "MÓDULOS", true}, {"ñandú", "ÑANDÚ", true}, {"abc", " abc", false},
        {"a", "á", false},    {"K_07", "k_07", true},       {"", "", true},
    };
    for (const auto &c : cases) {
        KeyedCollection<int> col;
        col.add(1, c.stored);
        EXPECT_EQ(col.contains(c.probe), c.found) << c.stored.toStdString() << " / " << c.probe.toStdString();
    }
}

TEST(KeyedCollection, DuplicateKeyFailsAndLeavesCollectionUnchanged)
{
    KeyedCollection<QString> col;
    col.add("x", "Key");
    EXPECT_EQ(failureNumber([&] { col.add("y", "KEY"); }), 457);
    EXPECT_EQ(col.count(), 1);
    EXPECT_EQ(col.item("key"), "x");
    EXPECT_FALSE(col.tryAdd("z", "kEy"));
    EXPECT_EQ(col.count(), 1);
}

TEST(KeyedCollection, RemovalShiftsLaterItemsUp)
{
    // Past the scan limit too, so the hash index is rebuilt after removal.
    for (int n : {5, 40}) {
        KeyedCollection<int> col;
        for (int i = 1; i <= n; ++i)
            col.add(i, QString("k%1").arg(i));
        col.remove(2);
        EXPECT_EQ(col.count(), n - 1);
        EXPECT_EQ(col.item(2), 3);
        EXPECT_EQ(col.indexOf("K3"), 2);
        EXPECT_FALSE(col.contains("k2"));
        col.remove("K1");
        EXPECT_EQ(col.item(1), 3);
        EXPECT_EQ(col.key(1), "k3");
        col.add(99, "k1");
        EXPECT_EQ(col.indexOf("k1"), n - 1);
    }
}

TEST(KeyedCollection, MissingPositionOrKeyFails)
{
    KeyedCollection<int> col;
    col.add(7);
    col.add(8, "b");
    EXPECT_EQ(failureNumber([&] { col.item(0); }), 9);
    EXPECT_EQ(failureNumber([&] { col.item(3); }), 9);
    EXPECT_EQ(failureNumber([&] { col.item("a"); }), 5);
    EXPECT_EQ(failureNumber([&] { col.remove("a"); }), 5);
    EXPECT_EQ(col.item(1), 7);
    EXPECT_FALSE(col.hasKey(1));
    EXPECT_TRUE(col.hasKey(2));
}

TEST(KeyedCollection, UnkeyedAndKeyedItemsMix)
{
    KeyedCollection<int> col;
    col.add(1);
    col.add(2, "two");
    col.add(3);
    col.remove(1);
    EXPECT_EQ(col.item("TWO"), 2);
    EXPECT_EQ(col.indexOf("two"), 1);
    EXPECT_EQ(col.item(2), 3);
    int sum = 0;
    for (int v : col)
        sum += v;
    EXPECT_EQ(sum, 5);
    col.clear();
    EXPECT_TRUE(col.isEmpty());
    EXPECT_FALSE(col.contains("two"));
}

TEST(KeyedCollectionKeys, FoldAsUnicodeCaseFoldingDoesWhetherPlainAsciiOrNot)
{
    const QString keys[] = {"",          "k_1",      "STRNOMBRE", "lngIndex", "Año", "ÁLAVA",  "A\u00e1",
                            "abc\u00df", "ABC DEF ", "\u0130X",   "x\u212aY", "K_0", "a-Z@[`{"};
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(qv::foldKey(key), key.toCaseFolded());
    }
}
