#pragma once
// The attributes of an XML node: names are unique and kept ordered by name
// (UTF-16 code units compared), each with its value. A node has a few of them
// and they are read far more often than changed, so they sit in one sorted
// array: one allocation per node rather than one per attribute, and a lookup
// is a binary search.
//
// A parsed document does not make its attributes' strings while it loads:
// their texts go into one store for the whole document as the parser gave
// them (UTF-8), and a node's attributes become strings the first time they
// are read. Layouts carry many attributes that nothing reads. The engine
// reads documents from one thread; that first read changes the node and is
// not safe from two threads at once.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/engine_string.h"
#include "files/xml_utf8.h"

namespace Engine
{

// One attribute whose texts (UTF-8, each zero-terminated) lie in a cXMLStore.
struct sStoredAttribute
{
    const char* name;
    const char* value;
    std::uint32_t name_length;
    std::uint32_t value_length;
};

// Memory handed out in order and freed all together with the store: the
// attribute texts of a document, and the nodes and texts of its tree.
class cXMLStore
{
public:
    // The first block holds _first_block bytes (a small document needs less
    // than a whole block), the later ones at least _block bytes each.
    explicit cXMLStore(std::size_t _first_block = kBlockSize, std::size_t _block = kBlockSize)
        : m_first_block(_first_block), m_block_size(_block)
    {
    }

    // Room for _size bytes aligned to _align (at most the alignment of new).
    void* allocateBytes(std::size_t _size, std::size_t _align)
    {
        std::size_t pad = m_block ? (_align - m_used % _align) % _align : 0;
        if (!m_block || m_used + pad + _size > m_size)
        {
            newBlock(_size);
            pad = 0;
        }
        void* place = m_block + m_used + pad;
        m_used += pad + _size;
        return place;
    }

    // Room for _count objects of a trivial type.
    template <class _Type>
    _Type* allocate(std::size_t _count)
    {
        static_assert(std::is_trivially_destructible_v<_Type>);
        return static_cast<_Type*>(allocateBytes(_count * sizeof(_Type), alignof(_Type)));
    }

    // A copy of a zero-terminated text with its terminator; its length
    // without the terminator goes to _length.
    const char* copyText(const char* _text, std::uint32_t& _length)
    {
        const std::size_t n = std::strlen(_text);
        char* out = allocate<char>(n + 1);
        std::memcpy(out, _text, n + 1);
        _length = std::uint32_t(n);
        return out;
    }

private:
    static constexpr std::size_t kBlockSize = 16384;

    void newBlock(std::size_t _least)
    {
        m_size = std::max(m_blocks.empty() ? m_first_block : m_block_size, _least);
        m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_size));
        m_block = m_blocks.back().get();
        m_used = 0;
    }

    std::size_t m_first_block;
    std::size_t m_block_size;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_block = nullptr;
    std::size_t m_size = 0;
    std::size_t m_used = 0;
};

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

    cAttributeMap() = default;
    cAttributeMap(const cAttributeMap&) = default;
    cAttributeMap& operator=(const cAttributeMap&) = default;
    // A map moved from is left empty.
    cAttributeMap(cAttributeMap&& _other) noexcept { swap(_other); }
    cAttributeMap& operator=(cAttributeMap&& _other) noexcept
    {
        if (this != &_other)
        {
            clear();
            swap(_other);
        }
        return *this;
    }

    const_iterator begin() const
    {
        makeStrings();
        return m_entries.begin();
    }
    const_iterator end() const
    {
        makeStrings();
        return m_entries.end();
    }
    size_type size() const { return m_stored ? m_stored_count : m_entries.size(); }
    bool empty() const { return size() == 0; }

    const_iterator find(const WString& _name) const
    {
        makeStrings();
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
        makeStrings();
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
        makeStrings();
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

    // Takes _count attributes whose texts lie in the store, in name order
    // with unique names, in place of what the map held.
    void adopt(std::shared_ptr<const cXMLStore> _texts, const sStoredAttribute* _stored,
               std::uint32_t _count)
    {
        m_entries.clear();
        m_texts = std::move(_texts);
        m_stored = _stored;
        m_stored_count = _count;
    }

    // The stored texts (and their count in _count) while the map has not
    // been read and they lie in _texts; null otherwise.
    const sStoredAttribute* storedIn(const cXMLStore* _texts, std::uint32_t& _count) const
    {
        if (!m_stored || m_texts.get() != _texts)
            return nullptr;
        _count = m_stored_count;
        return m_stored;
    }

    void clear()
    {
        m_entries.clear();
        dropStored();
    }
    void swap(cAttributeMap& _other) noexcept
    {
        m_entries.swap(_other.m_entries);
        m_texts.swap(_other.m_texts);
        std::swap(m_stored, _other.m_stored);
        std::swap(m_stored_count, _other.m_stored_count);
    }

    friend bool operator==(const cAttributeMap& _a, const cAttributeMap& _b)
    {
        _a.makeStrings();
        _b.makeStrings();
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

    // Turns the stored texts into the array of strings, once.
    void makeStrings() const
    {
        if (!m_stored)
            return;
        std::vector<value_type> strings;
        strings.reserve(m_stored_count);
        for (std::uint32_t i = 0; i < m_stored_count; ++i)
        {
            const sStoredAttribute& entry = m_stored[i];
            value_type& added = strings.emplace_back();
            appendWide(added.first, entry.name, entry.name_length);
            appendWide(added.second, entry.value, entry.value_length);
        }
        m_entries.swap(strings);
        dropStored();
    }
    void dropStored() const
    {
        m_stored = nullptr;
        m_stored_count = 0;
        m_texts.reset();
    }

    // Either the strings, or (until first read) the stored texts.
    mutable std::vector<value_type> m_entries;
    mutable std::shared_ptr<const cXMLStore> m_texts;
    mutable const sStoredAttribute* m_stored = nullptr;
    mutable std::uint32_t m_stored_count = 0;
};

}  // namespace Engine
