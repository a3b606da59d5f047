#pragma once
// The attributes of an XML node: names are unique and kept ordered by name
// (UTF-16 code units compared), each with its value. A node has a few of them
// and they are read far more often than changed, so they sit in one sorted
// array: one allocation per node rather than one per attribute, and a lookup
// is a binary search.

#include <algorithm>
#include <utility>
#include <vector>

#include "base/engine_string.h"

namespace Engine
{

class cAttributeMap
{
public:
    using key_type = WString;
    using mapped_type = WString;
    using value_type = std::pair<WString, WString>;
    using size_type = std::size_t;
    // Names may not change under the order, so only reading iterators go out.
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_type size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    const_iterator find(const WString& _name) const
    {
        auto found = lowerBound(_name);
        if (found == m_entries.end() || found->first != _name)
            return m_entries.end();
        return found;
    }
    size_type count(const WString& _name) const { return find(_name) == end() ? 0 : 1; }

    // Adds the name with its value unless the name is there already; as a
    // map's emplace, the value already there stays.
    std::pair<const_iterator, bool> emplace(WString _name, WString _value)
    {
        auto place = lowerBound(_name);
        if (place != m_entries.end() && place->first == _name)
            return {place, false};
        place = m_entries.emplace(place, std::move(_name), std::move(_value));
        return {place, true};
    }

    // Takes in the entries of a batch in any order: a name of the batch that
    // is already here takes the batch's value, and of names repeated in the
    // batch the first one's value stays. The batch is left in an unspecified
    // state. A sort and one merge, however many entries either side has.
    void merge(std::vector<value_type>& _batch)
    {
        // An element has a few attributes: sorting them in place is cheaper
        // than the general sort's buffer.
        if (_batch.size() <= 16)
        {
            for (std::size_t i = 1; i < _batch.size(); ++i)
            {
                for (std::size_t j = i; j > 0 && byName(_batch[j], _batch[j - 1]); --j)
                    std::swap(_batch[j], _batch[j - 1]);
            }
        }
        else
        {
            std::stable_sort(_batch.begin(), _batch.end(), byName);
        }
        _batch.erase(std::unique(_batch.begin(), _batch.end(),
                                 [](const value_type& _a, const value_type& _b)
                                 { return _a.first == _b.first; }),
                     _batch.end());
        if (m_entries.empty())
        {
            m_entries.swap(_batch);
            return;
        }
        std::vector<value_type> merged;
        merged.reserve(m_entries.size() + _batch.size());
        auto old_entry = m_entries.begin();
        for (value_type& entry : _batch)
        {
            while (old_entry != m_entries.end() && byName(*old_entry, entry))
                merged.push_back(std::move(*old_entry++));
            if (old_entry != m_entries.end() && old_entry->first == entry.first)
                ++old_entry;
            merged.push_back(std::move(entry));
        }
        for (; old_entry != m_entries.end(); ++old_entry)
            merged.push_back(std::move(*old_entry));
        m_entries.swap(merged);
    }

    void clear() { m_entries.clear(); }
    void swap(cAttributeMap& _other) noexcept { m_entries.swap(_other.m_entries); }

    friend bool operator==(const cAttributeMap& _a, const cAttributeMap& _b)
    {
        return _a.m_entries == _b.m_entries;
    }

private:
    static bool byName(const value_type& _a, const value_type& _b) { return _a.first < _b.first; }

    std::vector<value_type>::const_iterator lowerBound(const WString& _name) const
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), _name,
                                [](const value_type& _entry, const WString& _key)
                                { return _entry.first < _key; });
    }

    std::vector<value_type> m_entries;
};

}  // namespace Engine
