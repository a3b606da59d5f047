// The binary form: ">" and one node record. A record holds its attributes
// (count, then name and value as wide strings), its children (count, then the
// tag name as a narrow string and the child's record) and its text (a wide
// string). Counts are 32-bit little-endian; the format has no check of its own,
// so the reader checks every count against the bytes that are left.

#include <cstdint>
#include <vector>

#include "base/error.h"
#include "files/string_io.h"
#include "files/xml.h"

namespace Engine
{

namespace
{

const char* const kTruncated = "Binary XML data ends early.";
const char* const kTooDeep = "Binary XML nests too deeply.";

// Reads within the bytes given; any read past them fails and leaves the
// position where it was.
class cByteReader
{
public:
    cByteReader(const Byte* _data, ULong _size) : m_data(_data), m_size(_size) {}

    ULong position() const { return m_pos; }
    ULong left() const { return m_size - m_pos; }

    bool skip(ULong _count)
    {
        if (left() < _count)
            return false;
        m_pos += _count;
        return true;
    }
    bool readCount(ULong& _value)
    {
        if (left() < 4)
            return false;
        const Byte* p = m_data + m_pos;
        _value = ULong(p[0]) | ULong(p[1]) << 8 | ULong(p[2]) << 16 | ULong(p[3]) << 24;
        m_pos += 4;
        return true;
    }
    // The count and the characters it announces must both lie inside the data.
    bool readString(String& _value)
    {
        ULong count;
        if (!peekCount(count) || std::uint64_t(left()) < 4 + std::uint64_t(count))
            return false;
        m_pos += readStringAsPascal(m_data + m_pos, left(), _value);
        return true;
    }
    bool readWString(WString& _value)
    {
        ULong count;
        if (!peekCount(count) || std::uint64_t(left()) < 4 + 2 * std::uint64_t(count))
            return false;
        m_pos += readWStringAsPascal(m_data + m_pos, left(), _value);
        return true;
    }

private:
    bool peekCount(ULong& _value)
    {
        const ULong saved = m_pos;
        const bool ok = readCount(_value);
        m_pos = saved;
        return ok;
    }

    const Byte* m_data;
    ULong m_size;
    ULong m_pos = 0;
};

void writeCount(iFile* _file, ULong _count)
{
    const Byte bytes[4] = {Byte(_count), Byte(_count >> 8), Byte(_count >> 16), Byte(_count >> 24)};
    _file->write(bytes, 4);
}

}  // namespace

ULong cXML::readBinaryRecord(const Byte* _s, ULong _size, Bool _root_tag, String& _error)
{
    cByteReader in(_s, _size);
    if (_root_tag && !in.skip(1))
    {
        _error = kTruncated;
        return 0;
    }

    // Nodes whose children are still being read, innermost last. An explicit
    // stack keeps a deeply nested file from exhausting the call stack.
    struct sOpen
    {
        cXML* node;
        ULong children_left;
    };
    std::vector<sOpen> open;
    // The new nodes and their tag names go into this node's store.
    cXMLStore& store = ownStore(4 * std::size_t(_size));

    // Attributes and the child count of a node; the children and the text follow.
    auto readHead = [&](cXML* _node) -> const char*
    {
        if (open.size() >= kMaxDepth)
            return kTooDeep;
        ULong attribute_count;
        if (!in.readCount(attribute_count))
            return kTruncated;
        std::vector<iXML::ATTRIBUTE_MAP::value_type> attributes;
        const char* truncated = nullptr;
        for (ULong i = 0; i < attribute_count; ++i)
        {
            WString name;
            WString value;
            if (!in.readWString(name) || !in.readWString(value))
            {
                truncated = kTruncated;
                break;
            }
            attributes.emplace_back(std::move(name), std::move(value));
        }
        // The first value of a repeated name stays, as does one the node had.
        if (_node->m_attributes.empty())
        {
            _node->m_attributes.merge(attributes);
        }
        else
        {
            for (auto& attribute : attributes)
                _node->m_attributes.emplace(std::move(attribute.first),
                                            std::move(attribute.second));
        }
        if (truncated)
            return truncated;
        ULong child_count;
        if (!in.readCount(child_count))
            return kTruncated;
        open.push_back({_node, child_count});
        return nullptr;
    };

    const char* failure = readHead(this);
    while (!failure && !open.empty())
    {
        sOpen& top = open.back();
        if (top.children_left > 0)
        {
            --top.children_left;
            String name;
            if (!in.readString(name))
            {
                failure = kTruncated;
                break;
            }
            TAG_MAP::pointer child = makeNode(&store);
            cXML* node = child.get();
            top.node->addChild(store.copyName(name.data(), name.size()), std::move(child), &store);
            failure = readHead(node);
        }
        else
        {
            WString text;
            if (!in.readWString(text))
            {
                failure = kTruncated;
                break;
            }
            if (!text.empty())
            {
                top.node->valueToChange() = std::move(text);
                top.node->m_stored_value = nullptr;
                top.node->m_stored_value_length = 0;
            }
            open.pop_back();
        }
    }
    if (failure)
    {
        _error = failure;
        return 0;
    }
    return in.position();
}

ULong cXML::readBinary(const Byte* _s, ULong _size, Bool _root_tag)
{
    GUARD_BEGIN
    String error;
    const ULong consumed = readBinaryRecord(_s, _size, _root_tag, error);
    if (consumed == 0)
        throw error;
    return consumed;
    GUARD_END("Bool cXML::readBinary(const Byte *_s, Bool _root_tag)")
}

Bool cXML::writeBinary(iFile* file, Bool _root_tag) const
{
    GUARD_BEGIN
    if (_root_tag)
        writeStringAsRaw(file, ">", 1);
    writeCount(file, ULong(m_attributes.size()));
    for (const auto& attribute : m_attributes)
    {
        writeWStringAsPascal(file, attribute.first);
        writeWStringAsPascal(file, attribute.second);
    }
    writeCount(file, ULong(m_children.size()));
    for (const auto& child : m_children)
    {
        writeStringAsPascal(file, String(child.first));
        child.second->writeBinary(file, false);
    }
    writeWStringAsPascal(file, value());
    return true;
    GUARD_END("Bool cXML::writeBinary(iFile *file) const")
}

}  // namespace Engine
