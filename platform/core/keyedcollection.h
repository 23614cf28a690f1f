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
#include <vector>

#include "platform/core/vberror.h"

namespace qv {

// The comparison form of a key. Most keys are ASCII, and folding those only
// lowers their capitals: no Unicode tables, and no copy for a key without
// capitals.
inline QString foldKey(const QString &key)
{
    const QChar *text = key.constData();
    const qsizetype n = key.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return key.toCaseFolded();
        if (c >= u'A' && c <= u'Z')
            break;
    }
    if (i == n)
        return key;
    QString folded(key.constData(), n);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (; i < n; ++i) {
        if (out[i] >= 0x80)
            return key.toCaseFolded();
        if (out[i] >= u'A' && out[i] <= u'Z')
            out[i] = char16_t(out[i] + (u'a' - u'A'));
    }
    return folded;
}

namespace detail {

// A vector whose first elements can be removed without moving the rest: the
// removed places stay at the front as a gap (reset to U()) until the gap is
// as large as what is left, so every removal costs amortised O(1) at the
// front and O(min(i, n - i)) elsewhere. The live elements are contiguous.
template <class U> class GapVector
{
public:
    GapVector() = default;
    GapVector(const GapVector &other) : m_v(other.begin(), other.end()) {}
    GapVector &operator=(const GapVector &other)
    {
        if (this != &other) {
            m_v.assign(other.begin(), other.end());
            m_front = 0;
        }
        return *this;
    }
    GapVector(GapVector &&other) noexcept : m_v(std::move(other.m_v)), m_front(other.m_front)
    {
        other.m_v.clear();
        other.m_front = 0;
    }
    GapVector &operator=(GapVector &&other) noexcept
    {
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
        m_v.clear();
        m_front = 0;
    }
    void push_back(U value)
    {
        // Growing would copy the gap too: close it instead while it is large.
        if (m_v.size() == m_v.capacity() && m_front > 0 && m_front >= size() / 2)
            compact();
        m_v.push_back(std::move(value));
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

    void compact()
    {
        if (m_front == 0)
            return;
        m_v.erase(m_v.begin(), m_v.begin() + qsizetype(m_front));
        m_front = 0;
    }

    std::vector<U> m_v;
    size_t m_front = 0;
};

// The keys of a collection, parallel to its items. Each item carries an
// identity that only grows in order of addition, so the identities of the
// live items are ascending and a key's position is found by a binary search
// from its identity, however many items before it were removed. Immutable
// while shared between collections.
struct KeyTable : QSharedData
{
    struct Entry
    {
        QString key;
        QString folded;
        quint64 id = 0;
        bool present = false;
    };

    GapVector<Entry> entries;
    qsizetype keyedCount = 0;
    quint64 nextId = 0;
    // Folded key to identity, kept from the moment the items outgrow a scan.
    QHash<QString, quint64> index;
    bool indexed = false;

    // Up to this many items a scan beats hashing.
    static constexpr size_t kScanLimit = 12;

    qsizetype locate(const QString &folded) const
    {
        if (keyedCount == 0)
            return -1;
        if (!indexed) {
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].present && entries[i].folded == folded)
                    return qsizetype(i);
            return -1;
        }
        auto it = index.constFind(folded);
        if (it == index.constEnd())
            return -1;
        const quint64 id = *it;
        // Nothing before the first live identity was kept, so the item is at
        // most id - first places in.
        const Entry *first = entries.begin();
        const Entry *last = first + std::min<quint64>(entries.size(), id - first->id + 1);
        const Entry *found =
            std::lower_bound(first, last, id, [](const Entry &e, quint64 wanted) { return e.id < wanted; });
        return qsizetype(found - first);
    }

    void append(const QString &key, QString folded, bool present)
    {
        const quint64 id = nextId++;
        if (present) {
            ++keyedCount;
            if (indexed)
                index.insert(folded, id);
        }
        entries.push_back(Entry{present ? key : QString(), std::move(folded), id, present});
        if (!indexed && entries.size() > kScanLimit) {
            index.reserve(keyedCount);
            for (const Entry &e : entries)
                if (e.present)
                    index.insert(e.folded, e.id);
            indexed = true;
        }
    }

    void erase(size_t i)
    {
        if (entries[i].present) {
            --keyedCount;
            if (indexed)
                index.remove(entries[i].folded);
        }
        entries.erase(i);
    }
};

} // namespace detail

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
            appendOrUndo([&] { ownKeys().append(QString(), QString(), false); });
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
        QString folded = foldKey(key);
        if (m_keys && m_keys->locate(folded) >= 0)
            return false;
        detail::KeyTable &keys = ownKeys();
        m_items.push_back(std::move(item));
        appendOrUndo([&] { keys.append(key, std::move(folded), true); });
        return true;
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

    void remove(qsizetype position) { erase(slot(position)); }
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
        return m_keys->locate(foldKey(key));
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
                m_keys->append(QString(), QString(), false);
        } else {
            m_keys.detach();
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
