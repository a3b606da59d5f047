#pragma once
// The child elements of an XML node by tag name: names compared as bytes
// (unsigned), and children of one name in the order they were added. A node
// has a few children, nearly always added in an order the array already
// keeps (a row of same-named siblings), so they sit in one sorted array:
// adding is usually an append, and a lookup is a binary search.
//
// An entry does not own its name: the name's bytes lie in the store of the
// node's document, which outlives every entry (see cXMLStore), so adding a
// child moves a view and a pointer, not a string. The array itself lies in
// that store too when one is given as it grows (a parse or a copy: a grown
// array's old room stays unused in the store until the document goes), and
// on the heap otherwise.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "files/xml_attributes.h"

namespace Engine
{

template <class _Node, class _Delete = std::default_delete<_Node>>
class cChildMap
{
public:
    using key_type = std::string_view;
    using pointer = std::unique_ptr<_Node, _Delete>;
    struct value_type
    {
        // The tag name, in the store of the node's document.
        std::string_view first;
        pointer second;
    };
    using size_type = std::size_t;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    cChildMap() = default;
    cChildMap(const cChildMap&) = delete;
    cChildMap& operator=(const cChildMap&) = delete;
    ~cChildMap()
    {
        clear();
        if (m_on_heap)
            ::operator delete(m_entries);
    }

    iterator begin() { return m_entries; }
    iterator end() { return m_entries + m_size; }
    const_iterator begin() const { return m_entries; }
    const_iterator end() const { return m_entries + m_size; }
    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // The first child of that name, or the place where it would go.
    iterator lower_bound(std::string_view _name)
    {
        return std::lower_bound(begin(), end(), _name, keyBefore);
    }
    const_iterator lower_bound(std::string_view _name) const
    {
        return std::lower_bound(begin(), end(), _name, keyBefore);
    }
    std::pair<const_iterator, const_iterator> equal_range(std::string_view _name) const
    {
        const_iterator first = lower_bound(_name);
        const_iterator last = first;
        while (last != end() && last->first == _name)
            ++last;
        return {first, last};
    }
    size_type count(std::string_view _name) const
    {
        auto range = equal_range(_name);
        return size_type(range.second - range.first);
    }

    // Adds the child after every child of an equal name. The name's bytes
    // must last as long as the entry; a grown array goes into _store when
    // there is one (which must outlive the map).
    iterator emplace(std::string_view _name, pointer&& _child, cXMLStore* _store)
    {
        if (m_size == m_capacity)
            grow(m_capacity ? 2 * m_capacity : kFirstCapacity, _store);
        // The place is nearly always at the end or a step or two before it
        // (a row of same-named siblings, before a later name seen earlier);
        // only a child far from the end has it searched for.
        value_type* place = end();
        for (int step = 0; step < kStepsBack; ++step)
        {
            if (place == begin() || !nameBefore(_name, (place - 1)->first))
                return insert(place, _name, std::move(_child));
            --place;
        }
        place = std::upper_bound(begin(), place, _name,
                                 [](std::string_view _key, const value_type& _entry)
                                 { return nameBefore(_key, _entry.first); });
        return insert(place, _name, std::move(_child));
    }
    // Appends a child known to sort after every child already here (a copy of
    // another map, entry by entry).
    void emplaceBack(std::string_view _name, pointer&& _child, cXMLStore* _store)
    {
        if (m_size == m_capacity)
            grow(m_capacity ? 2 * m_capacity : kFirstCapacity, _store);
        new (m_entries + m_size) value_type{_name, std::move(_child)};
        ++m_size;
    }

    iterator erase(const_iterator _place)
    {
        value_type* place = m_entries + (_place - m_entries);
        std::move(place + 1, end(), place);
        --m_size;
        m_entries[m_size].~value_type();
        return place;
    }
    // Frees the children; the room stays for new ones.
    void clear()
    {
        for (value_type& entry : *this)
            entry.~value_type();
        m_size = 0;
    }
    void reserve(size_type _count, cXMLStore* _store)
    {
        if (_count > m_capacity)
            grow(_count, _store);
    }
    void swap(cChildMap& _other) noexcept
    {
        std::swap(m_entries, _other.m_entries);
        std::swap(m_size, _other.m_size);
        std::swap(m_capacity, _other.m_capacity);
        std::swap(m_on_heap, _other.m_on_heap);
    }

private:
    // Most elements have one to a few children.
    static constexpr size_type kFirstCapacity = 4;
    static constexpr int kStepsBack = 4;

    static bool keyBefore(const value_type& _entry, std::string_view _key)
    {
        return nameBefore(_entry.first, _key);
    }

    // The order of std::string_view (bytes compared as unsigned, a name
    // before the longer ones it begins), compared here: tag names are short
    // and mostly differ early, or are one copy shared by a row of siblings.
    static bool nameBefore(std::string_view _a, std::string_view _b)
    {
        if (_a.data() == _b.data())
            return _a.size() < _b.size();
        const std::size_t n = std::min(_a.size(), _b.size());
        for (std::size_t i = 0; i < n; ++i)
        {
            if (_a[i] != _b[i])
                return static_cast<unsigned char>(_a[i]) < static_cast<unsigned char>(_b[i]);
        }
        return _a.size() < _b.size();
    }

    // Room for _capacity entries, in _store when there is one.
    void grow(size_type _capacity, cXMLStore* _store)
    {
        const std::size_t bytes = _capacity * sizeof(value_type);
        value_type* entries = static_cast<value_type*>(
            _store ? _store->allocateBytes(bytes, alignof(value_type)) : ::operator new(bytes));
        for (size_type i = 0; i < m_size; ++i)
        {
            new (entries + i) value_type(std::move(m_entries[i]));
            m_entries[i].~value_type();
        }
        if (m_on_heap)
            ::operator delete(m_entries);
        m_entries = entries;
        m_capacity = std::uint32_t(_capacity);
        m_on_heap = !_store;
    }

    // Puts the entry at _place, the entries from there on one place later;
    // the room is there.
    iterator insert(value_type* _place, std::string_view _name, pointer&& _child)
    {
        value_type* last = end();
        if (_place == last)
        {
            new (last) value_type{_name, std::move(_child)};
        }
        else
        {
            new (last) value_type(std::move(last[-1]));
            std::move_backward(_place, last - 1, last);
            *_place = value_type{_name, std::move(_child)};
        }
        ++m_size;
        return _place;
    }

    value_type* m_entries = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    // The array was taken from the heap, not from a store.
    bool m_on_heap = false;
};

}  // namespace Engine
