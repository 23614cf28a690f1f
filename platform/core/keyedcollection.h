// The keyed collection every record, row, list and object of the system lives
// in: an ordered list addressable by position (from 1) or by a text key.
// Keys compare without regard to letter case (accented letters included);
// blanks around a key belong to it. Adding a taken key fails and leaves the
// collection unchanged; removing an item moves the later items one place up.
#pragma once

#include <QHash>
#include <QString>

#include <vector>

#include "platform/core/vberror.h"

namespace qv {

// The comparison form of a key.
inline QString foldKey(const QString &key) { return key.toCaseFolded(); }

template <class T>
class KeyedCollection
{
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    qsizetype count() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void reserve(qsizetype n) { m_items.reserve(size_t(n)); }

    // Appends an item without a key.
    void add(T item)
    {
        m_items.push_back(std::move(item));
        if (!m_keys.empty())
            m_keys.emplace_back();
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
        if (m_keys.size() < m_items.size())
            m_keys.resize(m_items.size());
        m_items.push_back(std::move(item));
        m_keys.push_back(Key{key, folded, true});
        ++m_keyedCount;
        if (m_indexValid)
            m_index.insert(folded, qsizetype(m_items.size()) - 1);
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
        return i < m_keys.size() && m_keys[i].present;
    }
    QString key(qsizetype position) const
    {
        size_t i = slot(position);
        return i < m_keys.size() ? m_keys[i].key : QString();
    }

    void remove(qsizetype position) { erase(slot(position)); }
    void remove(const QString &key) { erase(slot(key)); }

    void clear()
    {
        m_items.clear();
        m_keys.clear();
        m_index.clear();
        m_indexValid = false;
        m_keyedCount = 0;
    }

    T &first() { return item(1); }
    T &last() { return item(count()); }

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
        if (m_keyedCount == 0)
            return -1;
        if (m_keyedCount <= kScanLimit) {
            for (size_t i = 0; i < m_keys.size(); ++i)
                if (m_keys[i].present && m_keys[i].folded == folded)
                    return qsizetype(i);
            return -1;
        }
        if (!m_indexValid) {
            m_index.clear();
            m_index.reserve(m_keyedCount);
            for (size_t i = 0; i < m_keys.size(); ++i)
                if (m_keys[i].present)
                    m_index.insert(m_keys[i].folded, qsizetype(i));
            m_indexValid = true;
        }
        return m_index.value(folded, -1);
    }

    void erase(size_t i)
    {
        m_items.erase(m_items.begin() + qsizetype(i));
        if (i < m_keys.size()) {
            if (m_keys[i].present)
                --m_keyedCount;
            m_keys.erase(m_keys.begin() + qsizetype(i));
        }
        m_indexValid = false;
    }

    std::vector<T> m_items;
    std::vector<Key> m_keys; // parallel to m_items once any item has a key
    qsizetype m_keyedCount = 0;
    mutable QHash<QString, qsizetype> m_index;
    mutable bool m_indexValid = false;
};

} // namespace qv
