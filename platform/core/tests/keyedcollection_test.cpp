#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

#include "platform/core/keyedcollection.h"
#include "platform/testing/failures.h"

using qv::ItemBlocks;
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

// The comparison form is Qt's Unicode case folding, whatever way it is reached.
// Looking keys up, scanned or through the index, agrees with comparing their
// Unicode case foldings: every printable ASCII character around the letters,
// keys longer than a fold on the stack takes, keys that are not ASCII.
TEST(KeyedCollection, LookUpsAgreeWithCaseFoldingOfTheKeys)
{
    QStringList keys;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        if (c < u'A' || c > u'Z')
            keys << QString(QChar(c));
    keys << QString(70, u'x') + u'A' << QStringLiteral("Ñandú") << QStringLiteral("straße") << QStringLiteral("ΣΑΣ");
    QStringList probes;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        probes << QString(QChar(c));
    probes << QString(70, u'X') + u'a' << QString(70, u'x') << QStringLiteral("ÑANDÚ") << QStringLiteral("STRASSE")
           << QStringLiteral("σας") << QStringLiteral("\u212A");
    for (qsizetype size : {qsizetype(5), keys.size()}) {
        SCOPED_TRACE(size);
        KeyedCollection<int> col;
        for (qsizetype i = keys.size() - size; i < keys.size(); ++i)
            col.add(int(i), keys[i]);
        for (const QString &probe : probes) {
            qsizetype expected = -1;
            for (qsizetype i = keys.size() - size; i < keys.size(); ++i)
                if (keys[i].toCaseFolded() == probe.toCaseFolded())
                    expected = i;
            const int *found = col.find(probe);
            EXPECT_EQ(found ? qsizetype(*found) : -1, expected) << probe.toStdString();
        }
    }
}

// The rows of one result are blank copies of one row: they share its keys,
// and each changes its items and keys as its own.
TEST(KeyedCollection, ABlankCopyHasTheModelsKeysAndItemsOfItsOwn)
{
    for (const bool throughBlocks : {false, true})
        for (int n : {3, 30}) {
            SCOPED_TRACE(n);
            SCOPED_TRACE(throughBlocks);
            KeyedCollection<QString> model;
            for (int i = 1; i <= n; ++i)
                model.add(QString(), QString("Campo%1").arg(i));
            ItemBlocks blocks;
            KeyedCollection<QString> row = throughBlocks ? KeyedCollection<QString>::blankCopy(model, blocks)
                                                         : KeyedCollection<QString>::blankCopy(model);
            ASSERT_EQ(row.count(), n);
            row.item("CAMPO2") = "valor";
            EXPECT_EQ(row.item(2), "valor");
            EXPECT_TRUE(model.item(2).isNull());
            EXPECT_EQ(row.key(n), QString("Campo%1").arg(n));

            // A taken key fails on a shared table and leaves both as they were.
            EXPECT_FALSE(row.tryAdd("x", "campo1"));
            EXPECT_EQ(row.count(), n);
            EXPECT_TRUE(row.tryAdd("y", "Nuevo"));
            EXPECT_EQ(row.indexOf("NUEVO"), n + 1);
            EXPECT_FALSE(model.contains("nuevo"));
            EXPECT_EQ(model.count(), n);
            row.remove("campo1");
            EXPECT_EQ(model.indexOf("campo1"), 1);
            EXPECT_EQ(row.indexOf("campo2"), 1);

            KeyedCollection<QString> unkeyed;
            unkeyed.add("a");
            const KeyedCollection<QString> blank = KeyedCollection<QString>::blankCopy(unkeyed);
            EXPECT_EQ(blank.count(), 1);
            EXPECT_TRUE(blank.item(1).isNull());
            EXPECT_FALSE(blank.hasKey(1));
        }
}

// Rows whose items were cut from shared blocks are rows like any other:
// each grows, shrinks, is copied, moved, swapped and dropped on its own, on
// any thread, before or after the maker and the other rows of its block.
TEST(KeyedCollection, RowsMadeFromSharedBlocksLiveAndGoOnTheirOwn)
{
    KeyedCollection<QString> model;
    for (int i = 1; i <= 5; ++i)
        model.add(QString(), QString("C%1").arg(i));
    const auto expected = [](int row, int field) { return QString("%1/%2").arg(row).arg(field); };
    std::vector<KeyedCollection<QString>> rows;
    {
        ItemBlocks blocks;
        for (int r = 0; r < 300; ++r) {
            KeyedCollection<QString> row = KeyedCollection<QString>::blankCopy(model, blocks);
            for (int f = 1; f <= 5; ++f)
                row.item(f) = expected(r, f);
            rows.push_back(std::move(row));
        }
    }
    KeyedCollection<QString> copied = rows[7];
    copied.item(1) = "cambiado";
    rows[8].add("sexto", "C6");
    rows[9].remove(1);
    std::swap(rows[10], rows[11]);
    rows[12] = rows[13];
    rows[14] = KeyedCollection<QString>();
    for (int r = 20; r < 300; r += 3)
        rows[size_t(r)] = KeyedCollection<QString>();
    std::thread([&] {
        for (int r = 150; r < 300; ++r)
            rows[size_t(r)] = KeyedCollection<QString>();
    }).join();
    EXPECT_EQ(rows[7].item(1), expected(7, 1));
    EXPECT_EQ(copied.item("c1"), "cambiado");
    EXPECT_EQ(rows[8].item("c6"), "sexto");
    EXPECT_EQ(rows[8].item(5), expected(8, 5));
    EXPECT_EQ(rows[9].count(), 4);
    EXPECT_EQ(rows[9].item("c2"), expected(9, 2));
    EXPECT_EQ(rows[10].item(1), expected(11, 1));
    EXPECT_EQ(rows[11].item(1), expected(10, 1));
    EXPECT_EQ(rows[12].item(3), expected(13, 3));
    EXPECT_TRUE(rows[14].isEmpty());
    for (int r : {0, 1, 21, 100, 148}) {
        ASSERT_EQ(rows[size_t(r)].count(), 5) << r;
        for (int f = 1; f <= 5; ++f)
            EXPECT_EQ(rows[size_t(r)].item(f), expected(r, f)) << r;
    }
    rows.clear();
    EXPECT_EQ(copied.item(2), expected(7, 2));
}

// Items that share one text give up exactly their own references when the
// collection goes, however they are mixed: a text kept elsewhere outlives it
// and then owns its data alone.
TEST(KeyedCollection, ReleasingItemsLeavesTextsKeptElsewhereWhole)
{
    QString a = QStringLiteral("primero compartido");
    a.detach();
    QString b = QStringLiteral("segundo compartido");
    b.detach();
    {
        KeyedCollection<QString> row;
        for (const QString &item : {a, a, a, b, QString(), a, b, b, QStringLiteral("literal"), a})
            row.add(item);
        row.remove(1);
        KeyedCollection<QString> copy = row;
        copy.clear();
        EXPECT_EQ(row.item(1), a);
        row.item(2).append(QStringLiteral(" cambiado"));
        KeyedCollection<QString> moved = std::move(row);
        moved = KeyedCollection<QString>();
    }
    EXPECT_TRUE(a.isDetached());
    EXPECT_TRUE(b.isDetached());
    EXPECT_EQ(a, QStringLiteral("primero compartido"));
    {
        KeyedCollection<QString> last;
        last.add(QString(a));
        last.add(QString(a));
        a = QString();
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
    // Past the scan limit too, so the hash index follows the removals.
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

TEST(KeyedCollection, ACopySharesNoChangeWithTheOriginal)
{
    // Small (scanned) and large (hashed) key sets.
    for (int n : {3, 30}) {
        SCOPED_TRACE(n);
        KeyedCollection<int> original;
        for (int i = 1; i <= n; ++i)
            original.add(i, QString("k%1").arg(i));

        KeyedCollection<int> copy = original;
        copy.remove("K1");
        copy.add(100, "nuevo");
        copy.add(101);
        copy.item("k2") = 200;
        KeyedCollection<int> emptied = original;
        emptied.clear();
        KeyedCollection<int> assigned;
        assigned = original;
        assigned.remove(assigned.count());

        ASSERT_EQ(original.count(), n);
        EXPECT_EQ(original.indexOf("k1"), 1);
        EXPECT_EQ(original.item("k2"), 2);
        EXPECT_FALSE(original.contains("nuevo"));
        EXPECT_EQ(original.indexOf(QString("k%1").arg(n)), n);

        EXPECT_EQ(copy.indexOf("k2"), 1);
        EXPECT_EQ(copy.item("k2"), 200);
        EXPECT_EQ(copy.indexOf("NUEVO"), n);
        EXPECT_FALSE(copy.hasKey(n + 1));
        EXPECT_EQ(assigned.indexOf(QString("k%1").arg(n)), 0);
        EXPECT_TRUE(emptied.isEmpty());

        // Changing the original afterwards leaves the copies alone.
        original.remove(2);
        EXPECT_EQ(copy.item("K2"), 200);
        EXPECT_EQ(assigned.indexOf("k2"), 2);
    }
}

namespace {

// The behaviour written the plain way: a list of (key or none, value) with a
// linear search that compares keys as the language does.
struct PlainModel
{
    struct Item
    {
        bool keyed;
        QString key;
        int value;
    };
    std::vector<Item> items;

    qsizetype indexOf(const QString &key) const
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].keyed && QString::compare(items[i].key, key, Qt::CaseInsensitive) == 0)
                return qsizetype(i) + 1;
        return 0;
    }
};

} // namespace

TEST(KeyedCollection, MixedAddsAndRemovalsAgreeWithAPlainList)
{
    // Removal from the front, the back, the middle and by key, as the
    // collection grows past the scan limit and its free front is reclaimed.
    quint32 state = 2006;
    auto next = [&](quint32 bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    KeyedCollection<int> col;
    PlainModel model;
    int serial = 0;
    for (int step = 0; step < 20000; ++step) {
        const quint32 action = next(100);
        const qsizetype n = col.count();
        // Adds outnumber removals in the first half and the reverse after.
        const bool growing = step < 10000 ? action < 60 : action < 35;
        if (growing || n == 0) {
            ++serial;
            if (action % 4 == 0) {
                col.add(serial);
                model.items.push_back({false, {}, serial});
            } else {
                // Upper- and lower-case spellings of the same keys collide.
                const QString key = (action % 2 ? QString("Clave-%1") : QString("CLAVE-%1")).arg(next(5000));
                const bool taken = model.indexOf(key) > 0;
                ASSERT_EQ(col.tryAdd(serial, key), !taken) << key.toStdString();
                if (!taken)
                    model.items.push_back({true, key, serial});
            }
        } else if (action % 5 == 0 && col.count() > 0) {
            // By key: the key of a random item, or an absent one.
            const auto &pick = model.items[next(quint32(n))];
            if (pick.keyed) {
                const QString probe = pick.key.toLower();
                ASSERT_EQ(col.indexOf(probe), model.indexOf(probe));
                col.remove(probe);
                model.items.erase(model.items.begin() + model.indexOf(probe) - 1);
            } else {
                ASSERT_EQ(failureNumber([&] { col.remove("ausente"); }), 5);
            }
        } else {
            const qsizetype position = action % 3 == 0 ? 1 : action % 3 == 1 ? n : qsizetype(next(quint32(n))) + 1;
            col.remove(position);
            model.items.erase(model.items.begin() + position - 1);
        }

        ASSERT_EQ(col.count(), qsizetype(model.items.size()));
        if (!model.items.empty()) {
            const size_t i = next(quint32(model.items.size()));
            const auto &expected = model.items[i];
            ASSERT_EQ(col.item(qsizetype(i) + 1), expected.value) << step;
            ASSERT_EQ(col.hasKey(qsizetype(i) + 1), expected.keyed) << step;
            if (expected.keyed) {
                ASSERT_EQ(col.key(qsizetype(i) + 1), expected.key);
                ASSERT_EQ(col.indexOf(expected.key.toUpper()), qsizetype(i) + 1) << step;
                ASSERT_EQ(col.item(expected.key), expected.value);
            }
        }
    }
    int position = 0;
    for (int v : col)
        ASSERT_EQ(v, model.items[size_t(position++)].value);
}

TEST(KeyedCollectionKeys, FoldAsUnicodeCaseFoldingDoesWhetherPlainAsciiOrNot)
{
    QString everyAscii;
    for (char16_t c = 0; c < 0x80; ++c)
        everyAscii += QChar(c);
    const QString keys[] = {"",          "k_1",      "STRNOMBRE", "lngIndex", "Año", "ÁLAVA",   "A\u00e1",
                            "abc\u00df", "ABC DEF ", "\u0130X",   "x\u212aY", "K_0", "a-Z@[`{", everyAscii};
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(qv::foldKey(key), key.toCaseFolded());
    }
}

namespace {

// Items 1..n, keyed "K<i>" where `keyed` says so, valued i.
KeyedCollection<int> numbered(int n, bool (*keyed)(int))
{
    KeyedCollection<int> col;
    for (int i = 1; i <= n; ++i) {
        if (keyed(i))
            col.add(i, QString("K%1").arg(i));
        else
            col.add(i);
    }
    return col;
}

bool allKeyed(int)
{
    return true;
}

// "value/key" of every item in order; "-" for an item without a key.
QString layout(const KeyedCollection<int> &col)
{
    QStringList parts;
    for (qsizetype i = 1; i <= col.count(); ++i)
        parts << QString("%1/%2").arg(col.item(i)).arg(col.hasKey(i) ? col.key(i) : QString("-"));
    return parts.join(' ');
}

} // namespace

// Replacing an item and moving it last is what removing it and adding the
// value back under its key gives: same order, keys and look-ups, below and
// above the scan limit, for keyed and unkeyed items.
TEST(KeyedCollection, MoveLastGivesWhatRemoveAndAddGive)
{
    struct Case
    {
        int size;
        bool (*keyed)(int);
        std::vector<qsizetype> moves;
    };
    const Case cases[] = {
        {1, allKeyed, {1, 1}},
        {3, allKeyed, {3, 1, 2, 2}},
        {5, [](int i) { return i % 2 == 0; }, {1, 2, 5, 3}},
        {12, allKeyed, {1, 12, 6, 1, 1}},
        {13, allKeyed, {1, 7, 13, 2, 12}},
        {40, allKeyed, {40, 39, 38, 1, 1, 1, 20, 21}},
        {100, [](int i) { return i % 3 != 0; }, {1, 50, 51, 99, 100, 2, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        KeyedCollection<int> moved = numbered(c.size, c.keyed);
        KeyedCollection<int> rebuilt = numbered(c.size, c.keyed);
        int serial = 1000;
        for (qsizetype position : c.moves) {
            ++serial;
            moved.moveLast(position, serial);
            const bool keyed = rebuilt.hasKey(position);
            const QString key = rebuilt.key(position);
            rebuilt.remove(position);
            if (keyed)
                rebuilt.add(serial, key);
            else
                rebuilt.add(serial);
            ASSERT_EQ(layout(moved), layout(rebuilt));
        }
        for (qsizetype i = 1; i <= rebuilt.count(); ++i) {
            if (rebuilt.hasKey(i)) {
                ASSERT_EQ(moved.indexOf(rebuilt.key(i).toLower()), i);
                ASSERT_EQ(moved.item(rebuilt.key(i)), rebuilt.item(i));
            }
        }
        // The key still counts as taken, and out of range fails unchanged.
        if (c.keyed(1)) {
            EXPECT_FALSE(moved.tryAdd(0, "k1"));
        }
        EXPECT_EQ(failureNumber([&] { moved.moveLast(0, 0); }), 9);
        EXPECT_EQ(failureNumber([&] { moved.moveLast(moved.count() + 1, 0); }), 9);
        EXPECT_EQ(layout(moved), layout(rebuilt));
    }
}

// A copy shares the keys until one side moves an item: the other keeps its
// order and look-ups.
TEST(KeyedCollection, MoveLastLeavesACopyAsItWas)
{
    const KeyedCollection<int> original = numbered(20, allKeyed);
    KeyedCollection<int> copy = original;
    copy.moveLast(1, 99);
    EXPECT_EQ(original.item(1), 1);
    EXPECT_EQ(original.indexOf("k1"), 1);
    EXPECT_EQ(copy.indexOf("k1"), 20);
    EXPECT_EQ(copy.item("K1"), 99);
    EXPECT_EQ(copy.indexOf("k2"), 1);
}

// Moves made through memos (one per step, as writers of one property each
// make them) give every copy of a model what plain moves give, the copies
// then sharing their keys; a collection of other keys, one changed in
// between or a move of another place is made as its own, and a change after
// leaves the others as they were.
TEST(KeyedCollection, MovesThroughMemosGiveWhatMovesGiveAndShareTheKeys)
{
    for (const int size : {1, 5, 13, 40}) {
        SCOPED_TRACE(size);
        const KeyedCollection<int> model = numbered(size, [](int i) { return i % 4 != 3; });
        const std::vector<qsizetype> steps{qsizetype(size + 1) / 2, 1, qsizetype(size)};
        std::vector<KeyedCollection<int>::MoveMemo> memos(steps.size());
        std::vector<KeyedCollection<int>> moved;
        for (int copy = 0; copy < 5; ++copy) {
            KeyedCollection<int> viaMemo = model, plain = model;
            if (copy == 3)
                viaMemo = plain = numbered(size, allKeyed); // other keys
            if (copy == 4) {
                viaMemo.moveLast(1, -1); // changed in between
                plain.moveLast(1, -1);
            }
            for (size_t k = 0; k < steps.size(); ++k) {
                // The third copy moves other places than the memos did.
                const qsizetype position = copy == 2 ? steps[k] % size + 1 : steps[k];
                viaMemo.moveLast(position, 100 * copy + int(k), memos[k]);
                plain.moveLast(position, 100 * copy + int(k));
                ASSERT_EQ(layout(viaMemo), layout(plain)) << copy << " " << k;
            }
            for (qsizetype i = 1; i <= plain.count(); ++i) {
                if (plain.hasKey(i)) {
                    ASSERT_EQ(viaMemo.indexOf(plain.key(i).toLower()), i);
                }
            }
            moved.push_back(std::move(viaMemo));
        }
        EXPECT_TRUE(moved[1].sharesKeys(moved[0]));
        EXPECT_FALSE(moved[3].sharesKeys(moved[0]));
        const QString before = layout(moved[0]);
        moved[1].moveLast(1, 7);
        moved[1].add(8, "otra");
        EXPECT_EQ(layout(moved[0]), before);
        EXPECT_EQ(moved[0].indexOf("otra"), 0);
    }
}

// At 100,000 items, moving from the front, the middle and the back agrees
// with a plain list doing the same; removals and adds in between keep the
// index sound.
TEST(KeyedCollection, MoveLastAtScaleAgreesWithAPlainList)
{
    constexpr int n = 100000;
    KeyedCollection<int> col = numbered(n, allKeyed);
    std::deque<int> plain(n);
    for (int i = 0; i < n; ++i)
        plain[size_t(i)] = i + 1;
    quint32 state = 847;
    auto next = [&](quint32 bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (int step = 0; step < n; ++step) {
        const quint32 pick = next(100);
        // Mostly the front, as a list written in order moves its items.
        const qsizetype size = col.count();
        const qsizetype position = pick < 80   ? 1
                                   : pick < 95 ? size - qsizetype(next(8))
                                               : qsizetype(next(quint32(size))) + 1;
        const int value = plain[size_t(position - 1)];
        col.moveLast(position, value);
        plain.erase(plain.begin() + position - 1);
        plain.push_back(value);
        if (step % 1000 == 0) {
            const int probe = plain[next(quint32(plain.size()))];
            ASSERT_EQ(col.indexOf(QString("k%1").arg(probe)) - 1,
                      std::find(plain.begin(), plain.end(), probe) - plain.begin());
        }
    }
    ASSERT_EQ(col.count(), qsizetype(plain.size()));
    for (qsizetype i = 1; i <= col.count(); ++i) {
        ASSERT_EQ(col.item(i), plain[size_t(i - 1)]);
        ASSERT_EQ(col.key(i), QString("K%1").arg(plain[size_t(i - 1)]));
    }
    for (int v = 1; v <= n; v += 997)
        ASSERT_EQ(col.item(qsizetype(col.indexOf(QString("K%1").arg(v)))), v);
}
