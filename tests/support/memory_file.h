#pragma once
// A file held in memory, for tests and benchmarks that write and read saved
// data without the disk: writes go at the current position (growing the
// bytes), reads stop at the end and report a short count as a disk file does.

#include <algorithm>
#include <cstring>
#include <string>

#include "files/i_file.h"

namespace TestSupport
{

class cMemoryFile : public Engine::iFile
{
public:
    explicit cMemoryFile(std::string _bytes = {}) : m_bytes(std::move(_bytes)) {}

    Engine::ULong getSize() const override { return Engine::ULong(m_bytes.size()); }
    Engine::ULong seek(Engine::Long _distance, Engine::eSeekFrom _from) override
    {
        const long long base = _from == Engine::SF_BEGIN     ? 0
                               : _from == Engine::SF_CURRENT ? (long long)m_at
                                                             : (long long)m_bytes.size();
        m_at = std::size_t(std::clamp<long long>(base + _distance, 0, (long long)m_bytes.size()));
        return Engine::ULong(m_at);
    }
    Engine::ULong read(void* _buffer, const Engine::ULong _length) override
    {
        const std::size_t n = std::min<std::size_t>(_length, m_bytes.size() - m_at);
        if (n > 0)
            std::memcpy(_buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return Engine::ULong(n);
    }
    Engine::ULong write(const void* _data, const Engine::ULong _length) override
    {
        if (m_at + _length > m_bytes.size())
            m_bytes.resize(m_at + _length);
        std::memcpy(m_bytes.data() + m_at, _data, _length);
        m_at += _length;
        return _length;
    }
    void close() override {}

    const std::string& bytes() const { return m_bytes; }
    void rewind() { m_at = 0; }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
};

}  // namespace TestSupport
