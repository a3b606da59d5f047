#pragma once
// Small helpers of the XML tests: a file in memory behind iFile, and the
// fixtures of tests/fixtures/xml (each test says how its fixture was made).

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/i_file.h"
#include "files/xml.h"
#include "support/test_paths.h"

namespace xml_test
{

using Engine::Byte;
using Engine::ULong;

// Bytes in memory; reads stop at _read_limit bytes per call when one is set,
// to act out a short read.
class cMemoryFile : public Engine::iFile
{
public:
    cMemoryFile() = default;
    explicit cMemoryFile(std::string _bytes) : m_bytes(_bytes.begin(), _bytes.end()) {}

    ULong getSize() const override { return ULong(m_bytes.size()); }
    ULong seek(Engine::Long _distance, Engine::eSeekFrom _from) override
    {
        long base = _from == Engine::SF_CURRENT ? long(m_pos)
                    : _from == Engine::SF_END   ? long(m_bytes.size())
                                                : 0;
        m_pos = std::size_t(std::max(0L, base + _distance));
        return ULong(m_pos);
    }
    ULong read(void* _buffer, const ULong _length) override
    {
        std::size_t n =
            std::min<std::size_t>(_length, m_pos < m_bytes.size() ? m_bytes.size() - m_pos : 0);
        if (m_read_limit && n > m_read_limit)
            n = m_read_limit;
        std::memcpy(_buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return ULong(n);
    }
    ULong write(const void* _data, const ULong _length) override
    {
        const Byte* p = static_cast<const Byte*>(_data);
        if (m_pos + _length > m_bytes.size())
            m_bytes.resize(m_pos + _length);
        std::copy(p, p + _length, m_bytes.begin() + long(m_pos));
        m_pos += _length;
        return _length;
    }
    void close() override {}

    void setReadLimit(std::size_t _limit) { m_read_limit = _limit; }
    std::string bytes() const { return std::string(m_bytes.begin(), m_bytes.end()); }

private:
    std::vector<Byte> m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_read_limit = 0;
};

inline std::string fixturePath(const std::string& _name)
{
    return TestSupport::fixtures() + "/xml/" + _name;
}

inline std::string fixtureBytes(const std::string& _name)
{
    std::ifstream in(fixturePath(_name), std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + _name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A document read from the bytes as from an open file.
inline std::unique_ptr<Engine::cXML> readDocument(const std::string& _bytes)
{
    cMemoryFile file(_bytes);
    return std::make_unique<Engine::cXML>(&file);
}

inline std::unique_ptr<Engine::cXML> parseText(const std::string& _text)
{
    return std::make_unique<Engine::cXML>(_text.data(), int(_text.size()));
}

inline Engine::cXML* child(const Engine::iXML& _node, const char* _name)
{
    Engine::iXML* found = nullptr;
    if (!_node.get(_name, found))
        return nullptr;
    return dynamic_cast<Engine::cXML*>(found);
}

inline std::u16string attr(const Engine::iXML& _node, const char16_t* _name)
{
    return _node[_name];
}

// What a thrown engine string says.
template <class F>
std::string errorOf(F&& _call)
{
    try
    {
        _call();
    }
    catch (const Engine::String& _e)
    {
        return _e;
    }
    return "<nothing thrown>";
}

}  // namespace xml_test
