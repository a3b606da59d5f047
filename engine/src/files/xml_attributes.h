#pragma once
// The attributes of an XML node: names are unique and kept ordered by name
// (UTF-16 code units compared), each with its value. A node has a few of them
// and they are read far more often than changed, so they sit in one sorted
// array: one allocation per node rather than one per attribute, and a lookup
// is a binary search.
//
// A parsed document does not make its attributes' strings while it loads:
// their texts go into the document's store as the parser gave them (UTF-8),
// and a node's attributes become strings the first time they are read.
// Layouts carry many attributes that nothing reads. A copy of a map holds
// strings, so it may outlive the document. The engine reads documents from
// one thread; that first read changes the node and is not safe from two
// threads at once.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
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
};

// Memory handed out in order and freed all together with the store: the
// nodes, names and texts of a document's tree.
//
// Blocks of the pooled size go back to a small pool when the store is
// freed, and new stores take them from there: documents
// loaded and freed in turn then reuse warm memory rather than have the
// allocator hand it back to the system and fault it in again.
class cXMLStore
{
public:
    static constexpr std::size_t kPooledBlockSize = 65536;

    // The first block holds _first_block bytes (a small document needs less
    // than a whole block), the later ones at least _block bytes each.
    explicit cXMLStore(std::size_t _first_block = kBlockSize, std::size_t _block = kBlockSize)
        : m_first_block(_first_block), m_block_size(_block)
    {
    }
    cXMLStore(const cXMLStore&) = delete;
    cXMLStore& operator=(const cXMLStore&) = delete;
    ~cXMLStore()
    {
        for (sBlock& block : m_blocks)
        {
            if (block.size == kPooledBlockSize)
                poolBlock(std::move(block.bytes));
        }
    }

    // Room for _size bytes aligned to _align (a power of two, at most the
    // alignment of new).
    void* allocateBytes(std::size_t _size, std::size_t _align)
    {
        const std::size_t start = (m_used + _align - 1) & ~(_align - 1);
        if (m_block && start + _size <= m_size)
        {
            m_used = start + _size;
            return m_block + start;
        }
        return allocateInNewBlock(_size);
    }

    // Room for _count objects of a trivial type.
    template <class _Type>
    _Type* allocate(std::size_t _count)
    {
        static_assert(std::is_trivially_destructible_v<_Type>);
        return static_cast<_Type*>(allocateBytes(_count * sizeof(_Type), alignof(_Type)));
    }

    // A copy of a zero-terminated text with its terminator.
    const char* copyText(const char* _text)
    {
        // Most texts are short: copied as they are measured, in the room the
        // block has left.
        if (m_block)
        {
            char* out = reinterpret_cast<char*>(m_block + m_used);
            const std::size_t room = m_size - m_used;
            for (std::size_t i = 0; i < room; ++i)
            {
                if ((out[i] = _text[i]) == 0)
                {
                    m_used += i + 1;
                    return out;
                }
            }
        }
        const std::size_t n = std::strlen(_text);
        char* out = allocate<char>(n + 1);
        std::memcpy(out, _text, n + 1);
        return out;
    }

    // The free room left in the current block: its start (null when there
    // is no block) and, in _size, its length. take() hands out its first
    // _size bytes, which the caller has filled.
    char* freeRoom(std::size_t& _size)
    {
        _size = m_block ? m_size - m_used : 0;
        return reinterpret_cast<char*>(m_block) + m_used;
    }
    void take(std::size_t _size) { m_used += _size; }

    // True when _place lies in memory this store handed out.
    bool holds(const void* _place) const
    {
        const auto place = reinterpret_cast<std::uintptr_t>(_place);
        for (const sBlock& block : m_blocks)
        {
            const auto start = reinterpret_cast<std::uintptr_t>(block.bytes.get());
            if (place >= start && place - start < block.size)
                return true;
        }
        return false;
    }

    // A copy of _length bytes (no terminator).
    std::string_view copyName(const char* _text, std::size_t _length)
    {
        char* out = allocate<char>(_length);
        std::memcpy(out, _text, _length);
        return std::string_view(out, _length);
    }

private:
    static constexpr std::size_t kBlockSize = 16384;

    // A new block's first _size bytes; kept out of line, as it is rare.
    [[gnu::noinline]] void* allocateInNewBlock(std::size_t _size)
    {
        newBlock(_size);
        m_used = _size;
        return m_block;
    }

    void newBlock(std::size_t _least)
    {
        m_size = std::max(m_blocks.empty() ? m_first_block : m_block_size, _least);
        std::unique_ptr<std::byte[]> bytes;
        if (m_size == kPooledBlockSize)
            bytes = pooledBlock();
        if (!bytes)
            bytes = std::make_unique_for_overwrite<std::byte[]>(m_size);
        m_blocks.push_back({std::move(bytes), m_size});
        m_block = m_blocks.back().bytes.get();
        m_used = 0;
    }

    // A block of the pooled size from the pool, or null.
    static std::unique_ptr<std::byte[]> pooledBlock();
    // Keeps a block of the pooled size in the pool while it has
    // room; frees it otherwise.
    static void poolBlock(std::unique_ptr<std::byte[]> _bytes);

    struct sBlock
    {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };

    std::size_t m_first_block;
    std::size_t m_block_size;
    std::vector<sBlock> m_blocks;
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
    using const_iterator = const value_type*;
    using iterator = const_iterator;

    cAttributeMap() = default;
    // A copy holds strings: it may outlive the store of the map it copies.
    cAttributeMap(const cAttributeMap& _other)
    {
        _other.makeStrings();
        if (_other.m_strings && !_other.m_strings->empty())
            m_strings = std::make_unique<std::vector<value_type>>(*_other.m_strings);
    }
    cAttributeMap& operator=(const cAttributeMap& _other)
    {
        if (this != &_other)
        {
            cAttributeMap copy(_other);
            swap(copy);
        }
        return *this;
    }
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
        return m_strings ? m_strings->data() : nullptr;
    }
    const_iterator end() const
    {
        makeStrings();
        return m_strings ? m_strings->data() + m_strings->size() : nullptr;
    }
    size_type size() const
    {
        if (m_stored)
            return m_stored_count;
        return m_strings ? m_strings->size() : 0;
    }
    bool empty() const { return size() == 0; }

    const_iterator find(const WString& _name) const
    {
        const_iterator last = end();
        const_iterator found = std::lower_bound(begin(), last, _name,
                                                [](const value_type& _entry, const WString& _key)
                                                { return _entry.first < _key; });
        if (found == last || found->first != _name)
            return last;
        return found;
    }
    size_type count(const WString& _name) const { return find(_name) == end() ? 0 : 1; }

    // Adds the name with its value unless the name is there already; as a
    // map's emplace, the value already there stays.
    std::pair<const_iterator, bool> emplace(WString _name, WString _value)
    {
        std::vector<value_type>& entries = strings();
        auto place = std::lower_bound(entries.begin(), entries.end(), _name,
                                      [](const value_type& _entry, const WString& _key)
                                      { return _entry.first < _key; });
        if (place != entries.end() && place->first == _name)
            return {&*place, false};
        place = entries.emplace(place, std::move(_name), std::move(_value));
        return {&*place, true};
    }

    // Takes in the entries of a batch in any order: a name of the batch that
    // is already here takes the batch's value, and of names repeated in the
    // batch the first one's value stays. The batch is left in an unspecified
    // state. A sort and one merge, however many entries either side has.
    void merge(std::vector<value_type>& _batch)
    {
        std::vector<value_type>& entries = strings();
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
        if (entries.empty())
        {
            entries.swap(_batch);
            return;
        }
        std::vector<value_type> merged;
        merged.reserve(entries.size() + _batch.size());
        auto old_entry = entries.begin();
        for (value_type& entry : _batch)
        {
            while (old_entry != entries.end() && byName(*old_entry, entry))
                merged.push_back(std::move(*old_entry++));
            if (old_entry != entries.end() && old_entry->first == entry.first)
                ++old_entry;
            merged.push_back(std::move(entry));
        }
        for (; old_entry != entries.end(); ++old_entry)
            merged.push_back(std::move(*old_entry));
        entries.swap(merged);
    }

    // Takes _count attributes whose texts lie in a store, in name order with
    // unique names, in place of what the map held. The store must outlive
    // the map (the node's document keeps it).
    void adopt(const sStoredAttribute* _stored, std::uint32_t _count)
    {
        m_strings.reset();
        m_stored = _stored;
        m_stored_count = _count;
    }

    // The stored texts (and their count in _count) while the map has not
    // been read; null otherwise.
    const sStoredAttribute* stored(std::uint32_t& _count) const
    {
        _count = m_stored_count;
        return m_stored;
    }

    void clear()
    {
        m_strings.reset();
        dropStored();
    }
    void swap(cAttributeMap& _other) noexcept
    {
        m_strings.swap(_other.m_strings);
        std::swap(m_stored, _other.m_stored);
        std::swap(m_stored_count, _other.m_stored_count);
    }

    friend bool operator==(const cAttributeMap& _a, const cAttributeMap& _b)
    {
        return std::equal(_a.begin(), _a.end(), _b.begin(), _b.end());
    }

private:
    static bool byName(const value_type& _a, const value_type& _b) { return _a.first < _b.first; }

    // The strings, made now when there are none.
    std::vector<value_type>& strings()
    {
        makeStrings();
        if (!m_strings)
            m_strings = std::make_unique<std::vector<value_type>>();
        return *m_strings;
    }

    // Turns the stored texts into the array of strings, once.
    void makeStrings() const
    {
        if (!m_stored)
            return;
        auto strings = std::make_unique<std::vector<value_type>>();
        strings->reserve(m_stored_count);
        for (std::uint32_t i = 0; i < m_stored_count; ++i)
        {
            const sStoredAttribute& entry = m_stored[i];
            value_type& added = strings->emplace_back();
            appendWide(added.first, entry.name, std::strlen(entry.name));
            appendWide(added.second, entry.value, std::strlen(entry.value));
        }
        m_strings = std::move(strings);
        dropStored();
    }
    void dropStored() const
    {
        m_stored = nullptr;
        m_stored_count = 0;
    }

    // Either the strings (null while there are none), or (until first read)
    // the stored texts.
    mutable std::unique_ptr<std::vector<value_type>> m_strings;
    mutable const sStoredAttribute* m_stored = nullptr;
    mutable std::uint32_t m_stored_count = 0;
};

}  // namespace Engine
