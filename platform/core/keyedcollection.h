// The keyed collection every record, row, list and object of the system lives
// in: an ordered list addressable by position (from 1) or by a text key.
// Keys compare without regard to letter case (accented letters included);
// blanks around a key belong to it. Adding a taken key fails and leaves the
// collection unchanged; removing an item moves the later items one place up.
#pragma once

#include <QHash>
#include <QString>

#include <memory>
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

template <class T> class KeyedCollection
{
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    KeyedCollection() = default;
    KeyedCollection(const KeyedCollection &other)
        : m_items(other.m_items), m_keys(other.m_keys ? std::make_unique<Keys>(*other.m_keys) : nullptr)
    {
    }
    KeyedCollection &operator=(const KeyedCollection &other)
    {
        if (this != &other)
            *this = KeyedCollection(other);
        return *this;
    }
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
            m_keys->entries.emplace_back();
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
        if (locate(folded) >= 0)
            return false;
        if (!m_keys) {
            m_keys = std::make_unique<Keys>();
            m_keys->entries.resize(m_items.size());
        }
        m_items.push_back(std::move(item));
        m_keys->entries.push_back(Key{key, folded, true});
        ++m_keys->keyedCount;
        if (m_keys->indexValid)
            m_keys->index.insert(folded, qsizetype(m_items.size()) - 1);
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
        qsizetype i = locate(foldKey(key));
        return i < 0 ? nullptr : &m_items[size_t(i)];
    }
    const T *find(const QString &key) const
    {
        qsizetype i = locate(foldKey(key));
        return i < 0 ? nullptr : &m_items[size_t(i)];
    }

    bool contains(const QString &key) const { return locate(foldKey(key)) >= 0; }

    // 1-based position of the key, 0 when absent.
    qsizetype indexOf(const QString &key) const { return locate(foldKey(key)) + 1; }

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
    T *data() { return m_items.data(); }
    const T *data() const { return m_items.data(); }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    struct Key
    {
        QString key;
        QString folded;
        bool present = false;
    };

    // Made with the first keyed item, so that an unkeyed collection (a row of
    // texts) is no more than its items.
    struct Keys
    {
        std::vector<Key> entries; // parallel to m_items
        qsizetype keyedCount = 0;
        QHash<QString, qsizetype> index;
        bool indexValid = false;
    };

    // Below this many keys a scan beats building the hash.
    static constexpr qsizetype kScanLimit = 12;

    size_t slot(qsizetype position) const
    {
        if (position < 1 || position > count())
            throw VbError::subscriptOutOfRange();
        return size_t(position - 1);
    }

    size_t slot(const QString &key) const
    {
        qsizetype i = locate(foldKey(key));
        if (i < 0)
            throw VbError::invalidCall();
        return size_t(i);
    }

    qsizetype locate(const QString &folded) const
    {
        if (!m_keys || m_keys->keyedCount == 0)
            return -1;
        Keys &k = *m_keys;
        if (k.keyedCount <= kScanLimit) {
            for (size_t i = 0; i < k.entries.size(); ++i)
                if (k.entries[i].present && k.entries[i].folded == folded)
                    return qsizetype(i);
            return -1;
        }
        if (!k.indexValid) {
            k.index.clear();
            k.index.reserve(k.keyedCount);
            for (size_t i = 0; i < k.entries.size(); ++i)
                if (k.entries[i].present)
                    k.index.insert(k.entries[i].folded, qsizetype(i));
            k.indexValid = true;
        }
        return k.index.value(folded, -1);
    }

    void erase(size_t i)
    {
        m_items.erase(m_items.begin() + qsizetype(i));
        if (m_keys) {
            if (m_keys->entries[i].present)
                --m_keys->keyedCount;
            m_keys->entries.erase(m_keys->entries.begin() + qsizetype(i));
            m_keys->indexValid = false;
        }
    }

    std::vector<T> m_items;
    std::unique_ptr<Keys> m_keys;
};

} // namespace qv
