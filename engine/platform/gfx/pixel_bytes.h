#pragma once
// Memory for the pixel rows of surfaces, which start zeroed. It comes zeroed
// from the system instead of being written with zeros: a large block costs
// no page of memory until it is drawn into or read. The back buffer's memory
// copy and the picture kept for getFrontBuffer are several megabytes that a
// frame drawn straight into the window never touches; writing them with zeros
// at start-up cost a software-drawn first frame more than its drawing.
//
// A block of its own rather than a vector with a zeroing allocator: a vector
// makes and ends its elements one by one through the allocator, which an
// unoptimised build runs byte by byte over every texture.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/types.h"

namespace Platform
{

class cPixelBytes
{
public:
    cPixelBytes() = default;
    explicit cPixelBytes(std::size_t _size) : m_bytes(allocate(_size, true)), m_size(_size) {}
    cPixelBytes(const cPixelBytes& _other)
        : m_bytes(allocate(_other.m_size, false)), m_size(_other.m_size)
    {
        if (m_size)
            std::memcpy(m_bytes, _other.m_bytes, m_size);
    }
    cPixelBytes(cPixelBytes&& _other) noexcept : m_bytes(_other.m_bytes), m_size(_other.m_size)
    {
        _other.m_bytes = nullptr;
        _other.m_size = 0;
    }
    cPixelBytes& operator=(const cPixelBytes& _other)
    {
        if (this != &_other)
        {
            if (m_size != _other.m_size)
                *this = cPixelBytes(_other);
            else if (m_size)
                std::memcpy(m_bytes, _other.m_bytes, m_size);
        }
        return *this;
    }
    cPixelBytes& operator=(cPixelBytes&& _other) noexcept
    {
        if (this != &_other)
        {
            std::free(m_bytes);
            m_bytes = _other.m_bytes;
            m_size = _other.m_size;
            _other.m_bytes = nullptr;
            _other.m_size = 0;
        }
        return *this;
    }
    ~cPixelBytes() { std::free(m_bytes); }

    Engine::Byte* data() { return m_bytes; }
    std::size_t size() const { return m_size; }
    Engine::Byte* begin() { return m_bytes; }
    Engine::Byte* end() { return m_bytes + m_size; }
    Engine::Byte& operator[](std::size_t _at) { return m_bytes[_at]; }

private:
    static Engine::Byte* allocate(std::size_t _size, bool _zeroed)
    {
        if (_size == 0)
            return nullptr;
        void* memory = _zeroed ? std::calloc(_size, 1) : std::malloc(_size);
        if (!memory)
            throw std::bad_alloc();
        return static_cast<Engine::Byte*>(memory);
    }

    Engine::Byte* m_bytes = nullptr;
    std::size_t m_size = 0;
};

}  // namespace Platform
