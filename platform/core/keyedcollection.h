// The keyed collection every record, row, list and object of the system lives
// in: an ordered list addressable by position (from 1) or by a text key.
// Keys compare without regard to letter case (accented letters included);
// blanks around a key belong to it. Adding a taken key fails and leaves the
// collection unchanged; removing an item moves the later items one place up.
// Every operation costs at most what a plain list and hash doing the same work
// cost (up to a logarithm): copies share their keys until one changes them.
#pragma once

#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QSharedData>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/keyforms.h"
#include "platform/core/qtstringlayout.h"
#include "platform/core/vberror.h"

namespace qv {

namespace detail {

#if QV_QT_STRING_LAYOUT
// The texts of a row mostly share one block (the store reads a record's
// texts into one): a run of strings on one block gives up its references
// with one atomic step instead of one each.
inline void releaseTexts(QString *first, QString *last) noexcept
{
    while (first != last) {
        QArrayData *block = first->data_ptr().d_ptr();
        QString *run = first + 1;
        while (run != last && run->data_ptr().d_ptr() == block)
            ++run;
        if (block && run - first > 1) {
            const int references = int(run - first);
            // The strings are left empty without a release of their own.
            for (QString *s = first; s != run; ++s)
                new (s) QString();
            if (block->ref_.fetchAndSubOrdered(references) == references)
                QTypedArrayData<char16_t>::deallocate(block);
        }
        first = run;
    }
}
#endif

// A block the item arrays of many rows made one after another are cut from,
// so that a row costs no allocation of its own. It counts the allocators
// bound to it (one per row made in it, and its maker's while it cuts), and
// goes with the last of them.
class alignas(std::max_align_t) ItemBlock
{
public:
    static ItemBlock *make(size_t bytes)
    {
        void *memory = ::operator new(sizeof(ItemBlock) + bytes);
        return new (memory) ItemBlock(bytes);
    }
    void ref() noexcept { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void deref() noexcept
    {
        if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~ItemBlock();
            ::operator delete(static_cast<void *>(this));
        }
    }
    size_t left() const { return size_t(m_end - m_next); }
    static size_t rounded(size_t bytes)
    {
        return (bytes + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    }
    // Room for `bytes` at the alignment of any item; null when it lacks it.
    void *cut(size_t bytes) noexcept
    {
        bytes = rounded(bytes);
        if (bytes > left())
            return nullptr;
        void *at = m_next;
        m_next += bytes;
        return at;
    }
    bool holds(const void *p) const
    {
        const char *c = static_cast<const char *>(p);
        return c >= start() && c < m_end;
    }

private:
    explicit ItemBlock(size_t bytes) : m_next(start()), m_end(start() + bytes) {}
    char *start() { return reinterpret_cast<char *>(this + 1); }
    const char *start() const { return reinterpret_cast<const char *>(this + 1); }

    std::atomic<int> m_refs{1};
    char *m_next;
    char *m_end;
};
static_assert(sizeof(ItemBlock) % alignof(std::max_align_t) == 0 && alignof(ItemBlock) >= 4);

// The allocator of a row's items: the heap's, or bound to an item block
// (holding a reference to it). Bound at a row's making, its first allocation
// is cut from the block; every later one (a row that grows) comes from the
// heap, and what was cut from the block goes with the block. A copy of a row
// allocates from the heap. One word: the block's address, its lowest bit set
// while the first allocation is still to be cut.
template <class U> class ItemAllocator
{
public:
    using value_type = U;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    ItemAllocator() noexcept = default;
    ItemAllocator(const ItemAllocator &other) noexcept : m_word(other.m_word & ~kLent) { refBlock(); }
    template <class V> ItemAllocator(const ItemAllocator<V> &other) noexcept : m_word(other.word() & ~kLent)
    {
        refBlock();
    }
    ItemAllocator(ItemAllocator &&other) noexcept : m_word(std::exchange(other.m_word, 0)) {}
    ItemAllocator &operator=(const ItemAllocator &other) noexcept
    {
        ItemAllocator copy(other);
        std::swap(m_word, copy.m_word);
        return *this;
    }
    ItemAllocator &operator=(ItemAllocator &&other) noexcept
    {
        std::swap(m_word, other.m_word);
        return *this;
    }
    ~ItemAllocator()
    {
        ItemBlock *b = block();
        if (b && !(m_word & kLent))
            b->deref();
    }

    // Bound to the block for the first allocation of the one container it
    // is copied into, the copy taking the reference: this one lends its
    // maker's and takes none.
    static ItemAllocator lentFor(ItemBlock *block) noexcept
    {
        ItemAllocator lent;
        lent.m_word = reinterpret_cast<std::uintptr_t>(block) | kCut | kLent;
        return lent;
    }

    ItemAllocator select_on_container_copy_construction() const { return ItemAllocator(); }

    U *allocate(size_t n)
    {
        if (m_word & kCut) {
            m_word &= ~kCut;
            if (void *p = block()->cut(n * sizeof(U)))
                return static_cast<U *>(p);
        }
        return std::allocator<U>().allocate(n);
    }
    void deallocate(U *p, size_t n) noexcept
    {
        const ItemBlock *b = block();
        if (b && b->holds(p))
            return;
        std::allocator<U>().deallocate(p, n);
    }

    std::uintptr_t word() const { return m_word; }
    friend bool operator==(const ItemAllocator &a, const ItemAllocator &b) { return a.block() == b.block(); }

private:
    static constexpr std::uintptr_t kCut = 1;
    static constexpr std::uintptr_t kLent = 2;
    static constexpr std::uintptr_t kFlags = kCut | kLent;
    ItemBlock *block() const { return reinterpret_cast<ItemBlock *>(m_word & ~kFlags); }
    void refBlock() noexcept
    {
        if (ItemBlock *b = block())
            b->ref();
    }

    mutable std::uintptr_t m_word = 0;
};

// A vector whose first elements can be removed without moving the rest: the
// removed places stay at the front as a gap (reset to U()) until the gap is
// as large as what is left, so every removal costs amortised O(1) at the
// front and O(min(i, n - i)) elsewhere. The live elements are contiguous.
template <class U> class GapVector
{
public:
    // Only rows of texts are made in numbers from item blocks.
    using Allocator = std::conditional_t<std::is_same_v<U, QString>, ItemAllocator<U>, std::allocator<U>>;

    GapVector() = default;
    explicit GapVector(size_t n) : m_v(n) {}
    // n default elements in storage from the allocator (the vector's own
    // copy of it is the only one that stays).
    GapVector(size_t n, const Allocator &allocator) : m_v(allocator) { m_v.resize(n); }
    GapVector(const GapVector &other) : m_v(other.begin(), other.end()) {}
    // A copy with room for `capacity` elements.
    GapVector(const GapVector &other, size_t capacity)
    {
        m_v.reserve(std::max(capacity, other.size()));
        m_v.assign(other.begin(), other.end());
    }
    GapVector &operator=(const GapVector &other)
    {
        if (this != &other) {
            m_v.assign(other.begin(), other.end());
            m_front = 0;
        }
        return *this;
    }
    ~GapVector() { release(); }
    GapVector(GapVector &&other) noexcept : m_v(std::move(other.m_v)), m_front(other.m_front)
    {
        other.m_v.clear();
        other.m_front = 0;
    }
    GapVector &operator=(GapVector &&other) noexcept
    {
        release();
        m_v = std::move(other.m_v);
        m_front = other.m_front;
        other.m_v.clear();
        other.m_front = 0;
        return *this;
    }

    size_t size() const { return m_v.size() - m_front; }
    bool empty() const { return size() == 0; }
    U &operator[](size_t i) { return m_v[m_front + i]; }
    const U &operator[](size_t i) const { return m_v[m_front + i]; }
    U *begin() { return m_v.data() + m_front; }
    U *end() { return m_v.data() + m_v.size(); }
    const U *begin() const { return m_v.data() + m_front; }
    const U *end() const { return m_v.data() + m_v.size(); }

    void reserve(size_t n)
    {
        compact();
        m_v.reserve(n);
    }
    void clear()
    {
        release();
        m_front = 0;
    }
    void push_back(U value)
    {
        // Growing would copy the gap too: close it instead while it is large.
        if (m_v.size() == m_v.capacity() && m_front > 0 && m_front >= size() / 2)
            compact();
        m_v.push_back(std::move(value));
    }
    // Room for one more element at the back, so that the next push_back or
    // moveToBack cannot fail; a failure here changes nothing.
    void reserveOneMore()
    {
        if (m_v.size() < m_v.capacity())
            return;
        if (m_front > 0 && m_front >= size() / 2)
            compact();
        else
            m_v.reserve(std::max<size_t>(2 * m_v.size(), 4));
    }
    // Whether moveToBack(i) needs no reserveOneMore(): in the back half, with
    // room, or with few enough elements after it that moving them forward
    // costs less than the allocation of growing.
    bool movesToBackInPlace(size_t i) const
    {
        return i >= size() / 2 || m_v.size() < m_v.capacity() || size() - i <= kShortTail;
    }
    // Moves element i to the back, the later ones one place forward, at the
    // cost of an erase: amortised O(1) at the front, O(min(i, n - i)) elsewhere.
    // Needs reserveOneMore() first unless movesToBackInPlace(i).
    void moveToBack(size_t i) noexcept
    {
        const size_t at = m_front + i;
        if (i < size() / 2 && (m_v.size() < m_v.capacity() || size() - i > kShortTail)) {
            if (i == 0) {
                m_v.push_back(std::move(m_v[at])); // the room is there: nothing moves
            } else {
                U moved = std::move(m_v[at]);
                std::move_backward(m_v.begin() + qsizetype(m_front), m_v.begin() + qsizetype(at),
                                   m_v.begin() + qsizetype(at) + 1);
                m_v.push_back(std::move(moved));
            }
            // The place left in the gap holds what a move left behind, which
            // owns nothing for the items kept here (texts, values, pointers).
            // The gap is closed once it outgrows what is left, so that a
            // collection whose every item was moved once keeps it.
            ++m_front;
            if (m_front >= kMinGap && m_front > size())
                compact();
        } else {
            // One move an element, where a rotation would swap each.
            U moved = std::move(m_v[at]);
            std::move(m_v.begin() + qsizetype(at) + 1, m_v.end(), m_v.begin() + qsizetype(at));
            m_v.back() = std::move(moved);
        }
    }
    void erase(size_t i)
    {
        const size_t at = m_front + i;
        if (i < size() / 2) {
            std::move_backward(m_v.begin() + qsizetype(m_front), m_v.begin() + qsizetype(at),
                               m_v.begin() + qsizetype(at) + 1);
            m_v[m_front] = U();
            ++m_front;
            if (m_front >= kMinGap && m_front >= size())
                compact();
        } else {
            std::move(m_v.begin() + qsizetype(at) + 1, m_v.end(), m_v.begin() + qsizetype(at));
            m_v.pop_back();
        }
    }

private:
    static constexpr size_t kMinGap = 16;
    static constexpr size_t kShortTail = 64;

    void release() noexcept
    {
#if QV_QT_STRING_LAYOUT
        if constexpr (std::is_same_v<U, QString>)
            releaseTexts(m_v.data(), m_v.data() + m_v.size());
#endif
        m_v.clear();
    }

    void compact()
    {
        if (m_front == 0)
            return;
        m_v.erase(m_v.begin(), m_v.begin() + qsizetype(m_front));
        m_front = 0;
    }

    std::vector<U, Allocator> m_v;
    size_t m_front = 0;
};

// The folded form of a key, made once per operation: an ASCII key of up to
// 64 characters is folded into a buffer of the stack, any other by foldKey.
class FoldedKey
{
public:
    explicit FoldedKey(const QString &key)
    {
        const char16_t *s = reinterpret_cast<const char16_t *>(key.constData());
        const qsizetype n = key.size();
        qsizetype i = 0;
        if (n <= 64)
            for (; i < n && s[i] < 0x80; ++i)
                m_buffer[i] = char16_t(s[i] - u'A') < 26 ? char16_t(s[i] + (u'a' - u'A')) : s[i];
        if (i == n) {
            m_view = QStringView(m_buffer, n);
            return;
        }
        m_ascii = std::all_of(s, s + n, [](char16_t c) { return c < 0x80; });
        m_string = foldKey(key);
        m_view = m_string;
    }
    FoldedKey(const FoldedKey &) = delete;
    FoldedKey &operator=(const FoldedKey &) = delete;

    QStringView view() const { return m_view; }
    // What an entry keeps of it: nothing for an ASCII key, whose folded form
    // is compared character by character.
    QString kept() const { return m_ascii ? QString() : m_string; }

private:
    char16_t m_buffer[64];
    QString m_string;
    QStringView m_view;
    bool m_ascii = true;
};

inline size_t hashOfFolded(QStringView folded)
{
    return qHash(folded, QHashSeed::globalSeed());
}

// The keys of a collection, parallel to its items. Each item carries an
// identity that only grows in order of addition, so the identities of the
// live items are ascending and a key's position is found by a binary search
// from its identity, however many items before it were removed. Immutable
// while shared between collections.
struct KeyTable : QSharedData
{
    KeyTable() = default;
    KeyTable(const KeyTable &) = default;
    // A copy whose entries have room for `capacity`.
    KeyTable(const KeyTable &other, size_t capacity)
        : QSharedData(), entries(other.entries, capacity), keyedCount(other.keyedCount), nextId(other.nextId),
          places(other.places)
    {
    }

    struct Entry
    {
        QString key;
        // The folded key of a key that is not ASCII; null for ASCII keys.
        QString folded;
        quint64 id = 0;
        // The hash of the folded key, kept while the table is indexed.
        size_t hash = 0;
        bool present = false;

        bool foldsTo(QStringView probe) const
        {
            if (!folded.isNull())
                return QStringView(folded) == probe;
            const qsizetype n = key.size();
            if (n != probe.size())
                return false;
            const char16_t *s = reinterpret_cast<const char16_t *>(key.constData());
            for (qsizetype i = 0; i < n; ++i)
                if ((char16_t(s[i] - u'A') < 26 ? char16_t(s[i] + (u'a' - u'A')) : s[i]) != probe[i].unicode())
                    return false;
            return true;
        }
        size_t computeHash() const
        {
            if (!folded.isNull())
                return hashOfFolded(folded);
            return hashOfFolded(FoldedKey(key).view());
        }
    };
    // A place of the index: the identity of a keyed item and the hash of its
    // folded key, so that a probe compares hashes and reads a key only when
    // they agree.
    struct Slot
    {
        quint64 id = kFree;
        size_t hash = 0;
    };
    static constexpr quint64 kFree = ~quint64(0);

    GapVector<Entry> entries;
    qsizetype keyedCount = 0;
    quint64 nextId = 0;
    // Open addressing with linear probing, at most half full; empty while the
    // items are few enough for a scan.
    std::vector<Slot> places;

    // Up to this many items a scan beats hashing.
    static constexpr size_t kScanLimit = 12;

    bool indexed() const { return !places.empty(); }

    // Position of the live item with that identity.
    qsizetype positionOf(quint64 id) const
    {
        // Nothing before the first live identity was kept, so the item is at
        // most id - first places in.
        const Entry *first = entries.begin();
        const Entry *last = first + std::min<quint64>(entries.size(), id - first->id + 1);
        const Entry *found =
            std::lower_bound(first, last, id, [](const Entry &e, quint64 wanted) { return e.id < wanted; });
        return qsizetype(found - first);
    }

    // Position of the item whose key folds to `folded`, -1 when none does;
    // *free, when given, is the place where such a key would go in the index.
    qsizetype find(QStringView folded, size_t hash, size_t *free = nullptr) const
    {
        if (!indexed()) {
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].present && entries[i].foldsTo(folded))
                    return qsizetype(i);
            return -1;
        }
        const size_t mask = places.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = places[i];
            if (slot.id == kFree) {
                if (free)
                    *free = i;
                return -1;
            }
            if (slot.hash == hash) {
                const qsizetype position = positionOf(slot.id);
                if (entries[size_t(position)].foldsTo(folded))
                    return position;
            }
        }
    }

    qsizetype locate(const QString &key) const
    {
        if (keyedCount == 0)
            return -1;
        const FoldedKey folded(key);
        return find(folded.view(), indexed() ? hashOfFolded(folded.view()) : 0);
    }

    void appendUnkeyed() { entries.push_back(Entry{QString(), QString(), nextId++, 0, false}); }

    // Appends a keyed entry unless its key is taken, folding and hashing it
    // once; false, and nothing changed, when it is taken.
    bool tryAppend(const QString &key)
    {
        if (indexed() && size_t(keyedCount + 1) * 2 > places.size())
            rebuildIndex(places.size() * 2);
        const FoldedKey folded(key);
        const size_t hash = indexed() ? hashOfFolded(folded.view()) : 0;
        size_t free = 0;
        if (find(folded.view(), hash, &free) >= 0)
            return false;
        entries.push_back(Entry{key, folded.kept(), nextId, hash, true});
        if (indexed())
            places[free] = Slot{nextId, hash};
        ++nextId;
        ++keyedCount;
        if (!indexed() && entries.size() > kScanLimit)
            rebuildIndex(32);
        return true;
    }

    void eraseLast() { erase(entries.size() - 1); }

    // Moves entry i to the end under a new (the highest) identity, keeping
    // its key, folded form and hash; its place in the index takes the new
    // identity. Needs entries.reserveOneMore() first.
    void moveToBack(size_t i) noexcept
    {
        const quint64 old = entries[i].id;
        entries.moveToBack(i);
        Entry &e = entries[entries.size() - 1];
        e.id = nextId++;
        if (e.present && indexed()) {
            const size_t mask = places.size() - 1;
            size_t j = e.hash & mask;
            while (places[j].id != old)
                j = (j + 1) & mask;
            places[j].id = e.id;
        }
    }

    void erase(size_t i)
    {
        if (entries[i].present) {
            --keyedCount;
            if (indexed())
                removeFromIndex(entries[i]);
        }
        entries.erase(i);
    }

private:
    // A new index of the given size (or larger, to stay half empty): a grown
    // one from the hashes it holds, the first from the keys.
    void rebuildIndex(size_t size)
    {
        while (size < size_t(keyedCount) * 2)
            size *= 2;
        std::vector<Slot> fresh(size);
        const size_t mask = size - 1;
        auto put = [&](const Slot &slot) {
            size_t i = slot.hash & mask;
            while (fresh[i].id != kFree)
                i = (i + 1) & mask;
            fresh[i] = slot;
        };
        if (indexed()) {
            for (const Slot &slot : places)
                if (slot.id != kFree)
                    put(slot);
        } else {
            for (Entry &e : entries)
                if (e.present) {
                    e.hash = e.computeHash();
                    put(Slot{e.id, e.hash});
                }
        }
        places = std::move(fresh);
    }

    // Removal from a linear-probing table: later members of the run that
    // could live in the freed place move back into it, so that every probe
    // still meets its key before a free place.
    void removeFromIndex(const Entry &e)
    {
        const size_t mask = places.size() - 1;
        size_t i = e.hash & mask;
        while (places[i].id != e.id)
            i = (i + 1) & mask;
        for (size_t j = (i + 1) & mask; places[j].id != kFree; j = (j + 1) & mask) {
            const size_t home = places[j].hash & mask;
            const bool reachable = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!reachable) {
                places[i] = places[j];
                i = j;
            }
        }
        places[i] = Slot{};
    }
};

} // namespace detail

// What the rows of one result are made through: their blank copies cut their
// items from shared blocks (detail::ItemBlock) instead of allocating them one
// by one, which makes a long row list of short texts a good part cheaper to
// build and release. The first blocks hold one row, then two, four and eight,
// and the rest sixteen (and 4 KB at least), so a short result costs what it
// did; a row kept alive holds its block.
class ItemBlocks
{
public:
    ItemBlocks() = default;
    ItemBlocks(const ItemBlocks &) = delete;
    ItemBlocks &operator=(const ItemBlocks &) = delete;
    ~ItemBlocks()
    {
        if (m_block)
            m_block->deref();
    }

    // A block with room for `bytes`, a new one when the current one lacks it.
    detail::ItemBlock *room(size_t bytes)
    {
        bytes = detail::ItemBlock::rounded(bytes);
        if (!m_block || m_block->left() < bytes) {
            size_t size = bytes << std::min(m_made, kDoublings);
            if (m_made >= kDoublings)
                size = std::max(size, kBlockBytes);
            detail::ItemBlock *fresh = detail::ItemBlock::make(size);
            ++m_made;
            if (m_block)
                m_block->deref();
            m_block = fresh;
        }
        return m_block;
    }

private:
    static constexpr size_t kDoublings = 4;
    static constexpr size_t kBlockBytes = 4096 - sizeof(detail::ItemBlock) - 16;
    detail::ItemBlock *m_block = nullptr;
    size_t m_made = 0;
};

// T must be default-constructible and movable.
template <class T> class KeyedCollection
{
public:
    using value_type = T;
    using iterator = T *;
    using const_iterator = const T *;

    KeyedCollection() = default;
    // A copy has items of its own and shares the keys until either changes them.
    KeyedCollection(const KeyedCollection &) = default;
    KeyedCollection &operator=(const KeyedCollection &) = default;
    KeyedCollection(KeyedCollection &&) noexcept = default;
    KeyedCollection &operator=(KeyedCollection &&) noexcept = default;

    qsizetype count() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void reserve(qsizetype n) { m_items.reserve(size_t(n)); }

    // Appends an item without a key.
    void add(T item)
    {
        m_items.push_back(std::move(item));
        if (m_keys)
            appendOrUndo([&] { ownKeys().appendUnkeyed(); });
    }

    // Appends an item under a key; a key already taken fails (457).
    void add(T item, const QString &key)
    {
        if (!tryAdd(std::move(item), key))
            throw VbError::duplicateKey();
    }

    // Appends an item under a key; false, and nothing added, when it is taken.
    bool tryAdd(T item, const QString &key)
    {
        // A table shared with other collections is not copied for a taken key.
        if (m_keys && m_keys->ref.loadRelaxed() > 1 && m_keys->locate(key) >= 0)
            return false;
        detail::KeyTable &keys = ownKeys();
        if (!keys.tryAppend(key))
            return false;
        try {
            m_items.push_back(std::move(item));
        } catch (...) {
            keys.eraseLast();
            throw;
        }
        return true;
    }

    // As many default items as the model has, under the model's keys, which
    // the two then share: the rows of one result, made from one row of empty
    // texts, cost their items and nothing more.
    static KeyedCollection blankCopy(const KeyedCollection &model)
    {
        KeyedCollection copy;
        copy.m_items = detail::GapVector<T>(model.m_items.size());
        copy.m_keys = model.m_keys;
        return copy;
    }
    // The same with the items cut from the blocks of `blocks`.
    static KeyedCollection blankCopy(const KeyedCollection &model,
                                     ItemBlocks &blocks) requires std::is_same_v<T, QString>
    {
        KeyedCollection copy;
        const size_t n = model.m_items.size();
        if (n > 0)
            copy.m_items = detail::GapVector<T>(n, detail::ItemAllocator<T>::lentFor(blocks.room(n * sizeof(T))));
        copy.m_keys = model.m_keys;
        return copy;
    }

    // Whether the two share one key table (a copy, or a blank copy, whose
    // keys neither has changed since): the same keys in the same order.
    bool sharesKeys(const KeyedCollection &other) const
    {
        return m_keys == other.m_keys && m_items.size() == other.m_items.size();
    }

    // Position from 1; out of range fails (9).
    T &item(qsizetype position) { return m_items[slot(position)]; }
    const T &item(qsizetype position) const { return m_items[slot(position)]; }

    // A key that is not there fails (5).
    T &item(const QString &key) { return m_items[slot(key)]; }
    const T &item(const QString &key) const { return m_items[slot(key)]; }

    T *find(const QString &key)
    {
        qsizetype i = locate(key);
        return i < 0 ? nullptr : &m_items[size_t(i)];
    }
    const T *find(const QString &key) const
    {
        qsizetype i = locate(key);
        return i < 0 ? nullptr : &m_items[size_t(i)];
    }

    bool contains(const QString &key) const { return locate(key) >= 0; }

    // 1-based position of the key, 0 when absent.
    qsizetype indexOf(const QString &key) const { return locate(key) + 1; }

    // The key of the item at a position as it was given, and whether it has one.
    bool hasKey(qsizetype position) const
    {
        size_t i = slot(position);
        return m_keys && m_keys->entries[i].present;
    }
    QString key(qsizetype position) const
    {
        size_t i = slot(position);
        return m_keys ? m_keys->entries[i].key : QString();
    }
    // key(position) == key for a position in range, false for any other:
    // the check without copying the key.
    bool keyIs(qsizetype position, const QString &key) const
    {
        if (position < 1 || position > count())
            return false;
        return m_keys ? m_keys->entries[size_t(position - 1)].key == key : key == QString();
    }

    void remove(qsizetype position) { erase(slot(position)); }

    // Replaces the item at a position and moves it, under the key it has, to
    // the end: what removing it and adding the value back under its key
    // gives, without folding or hashing the key again. Out of range fails
    // (9); a failure leaves the collection unchanged.
    void moveLast(qsizetype position, T value)
    {
        const size_t i = slot(position);
        if (i + 1 < m_items.size()) {
            detail::KeyTable *keys = nullptr;
            if (m_keys) {
                keys = &ownKeys();
                keys->entries.reserveOneMore();
            }
            if (!m_items.movesToBackInPlace(i))
                m_items.reserveOneMore();
            if (keys)
                keys->moveToBack(i);
            m_items.moveToBack(i);
        }
        m_items[m_items.size() - 1] = std::move(value);
    }
    // The last move made through a MoveMemo: the keys it started from and
    // the keys it gave, both held so that neither changes.
    class MoveMemo
    {
        friend class KeyedCollection;
        QExplicitlySharedDataPointer<detail::KeyTable> before, after;
        size_t from = 0;
    };
    // moveLast for many collections alike (copies of one model): one whose
    // keys are those the memo's move started from, moving the same place,
    // takes the keys that move gave instead of copying and moving its own.
    void moveLast(qsizetype position, T value, MoveMemo &memo)
    {
        const size_t i = slot(position);
        if (m_keys && m_keys == memo.before && i == memo.from && memo.after) {
            if (i + 1 < m_items.size()) {
                if (!m_items.movesToBackInPlace(i))
                    m_items.reserveOneMore();
                m_items.moveToBack(i);
            }
            m_items[m_items.size() - 1] = std::move(value);
            m_keys = memo.after;
            return;
        }
        QExplicitlySharedDataPointer<detail::KeyTable> before = m_keys;
        moveLast(position, std::move(value));
        memo.before = std::move(before);
        memo.after = m_keys;
        memo.from = i;
    }
    void remove(const QString &key) { erase(slot(key)); }

    void clear()
    {
        m_items.clear();
        m_keys.reset();
    }

    T &first() { return item(1); }
    T &last() { return item(count()); }

    // The items are contiguous, in order: data()[0] is item 1.
    T *data() { return m_items.begin(); }
    const T *data() const { return m_items.begin(); }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    size_t slot(qsizetype position) const
    {
        if (position < 1 || position > count())
            throw VbError::subscriptOutOfRange();
        return size_t(position - 1);
    }

    size_t slot(const QString &key) const
    {
        qsizetype i = locate(key);
        if (i < 0)
            throw VbError::invalidCall();
        return size_t(i);
    }

    qsizetype locate(const QString &key) const
    {
        if (!m_keys || m_keys->keyedCount == 0)
            return -1;
        return m_keys->locate(key);
    }

    // The key table, made with the first keyed item (so that an unkeyed
    // collection, a row of texts, is no more than its items) and copied
    // before a change while another collection shares it.
    detail::KeyTable &ownKeys()
    {
        if (!m_keys) {
            m_keys = new detail::KeyTable;
            m_keys->entries.reserve(m_items.size());
            for (size_t i = 0; i < m_items.size(); ++i)
                m_keys->appendUnkeyed();
        } else {
            if (m_keys->ref.loadRelaxed() > 1) {
                // What follows is mostly an add or a move, which would grow
                // the copy at once: it is made with the room growing gives.
                m_keys = new detail::KeyTable(*m_keys, 2 * m_keys->entries.size());
            }
        }
        return *m_keys;
    }

    // Items and keys stay parallel even when recording the key fails.
    template <class F> void appendOrUndo(F &&appendKey)
    {
        try {
            appendKey();
        } catch (...) {
            m_items.erase(m_items.size() - 1);
            throw;
        }
    }

    void erase(size_t i)
    {
        m_items.erase(i);
        if (m_keys)
            ownKeys().erase(i);
    }

    detail::GapVector<T> m_items;
    QExplicitlySharedDataPointer<detail::KeyTable> m_keys;
};

} // namespace qv
