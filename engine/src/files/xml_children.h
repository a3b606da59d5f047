#pragma once
// The child elements of an XML node by tag name: names compared as bytes
// (unsigned), and children of one name in the order they were added. A node
// has a few children, nearly always added in an order the array already
// keeps (a row of same-named siblings), so they sit in one sorted array:
// adding is usually an append, and a lookup is a binary search.
//
// An entry does not own its name: the name's bytes lie in the store of the
// node's document, which outlives every entry (see cXMLStore), so adding a
// child moves a view and a pointer, not a string.

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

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
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_type size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    // The first child of that name, or the place where it would go.
    iterator lower_bound(std::string_view _name)
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), _name, keyBefore);
    }
    const_iterator lower_bound(std::string_view _name) const
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), _name, keyBefore);
    }
    std::pair<const_iterator, const_iterator> equal_range(std::string_view _name) const
    {
        const_iterator first = lower_bound(_name);
        const_iterator last = first;
        while (last != m_entries.end() && last->first == _name)
            ++last;
        return {first, last};
    }
    size_type count(std::string_view _name) const
    {
        auto range = equal_range(_name);
        return size_type(range.second - range.first);
    }

    // Adds the child after every child of an equal name. The name's bytes
    // must last as long as the entry.
    iterator emplace(std::string_view _name, pointer&& _child)
    {
        if (m_entries.empty())
            m_entries.reserve(kFirstCapacity);
        // The place is nearly always at the end or a step or two before it
        // (a row of same-named siblings, before a later name seen earlier);
        // only a child far from the end has it searched for.
        auto place = m_entries.end();
        for (int step = 0; step < kStepsBack; ++step)
        {
            if (place == m_entries.begin() || !(_name < (place - 1)->first))
                return m_entries.insert(place, value_type{_name, std::move(_child)});
            --place;
        }
        place = std::upper_bound(m_entries.begin(), place, _name,
                                 [](std::string_view _key, const value_type& _entry)
                                 { return _key < _entry.first; });
        return m_entries.insert(place, value_type{_name, std::move(_child)});
    }
    // Appends a child known to sort after every child already here (a copy of
    // another map, entry by entry).
    void emplaceBack(std::string_view _name, pointer&& _child)
    {
        m_entries.push_back(value_type{_name, std::move(_child)});
    }

    iterator erase(const_iterator _place) { return m_entries.erase(_place); }
    void clear() { m_entries.clear(); }
    void reserve(size_type _count) { m_entries.reserve(_count); }
    void swap(cChildMap& _other) noexcept { m_entries.swap(_other.m_entries); }

private:
    // Most elements have one to a few children.
    static constexpr size_type kFirstCapacity = 4;
    static constexpr int kStepsBack = 4;

    static bool keyBefore(const value_type& _entry, std::string_view _key)
    {
        return _entry.first < _key;
    }

    std::vector<value_type> m_entries;
};

}  // namespace Engine
