#pragma once
// A bounds-checked little-endian reader over bytes in memory, for the
// decoders of our own: a read past the end sets the failure flag and yields
// zeros, so a decoder checks once at a convenient point.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/image/image.h"

namespace Platform
{

// The source formats reported in an image's info record, numbered as the
// device layer numbers its texture formats.
constexpr std::uint32_t kFormatR8G8B8 = 20;
constexpr std::uint32_t kFormatA8R8G8B8 = 21;
constexpr std::uint32_t kFormatX8R8G8B8 = 22;
constexpr std::uint32_t kFormatR5G6B5 = 23;
constexpr std::uint32_t kFormatX1R5G5B5 = 24;
constexpr std::uint32_t kFormatA1R5G5B5 = 25;
constexpr std::uint32_t kFormatA4R4G4B4 = 26;
constexpr std::uint32_t kFormatP8 = 41;
constexpr std::uint32_t kFormatL8 = 50;
constexpr std::uint32_t kFormatA8L8 = 51;

class cImageReader
{
public:
    cImageReader(const void* _data, std::size_t _size)
        : m_data(static_cast<const std::uint8_t*>(_data)), m_size(_size)
    {
    }

    std::size_t size() const { return m_size; }
    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_position <= m_size ? m_size - m_position : 0; }
    bool failed() const { return m_failed; }
    const std::uint8_t* data() const { return m_data; }

    void seek(std::size_t _position)
    {
        if (_position > m_size)
        {
            m_failed = true;
            m_position = m_size;
            return;
        }
        m_position = _position;
    }

    void skip(std::size_t _count)
    {
        if (_count > remaining())
        {
            m_failed = true;
            m_position = m_size;
            return;
        }
        m_position += _count;
    }

    std::uint8_t u8()
    {
        if (remaining() < 1)
        {
            m_failed = true;
            return 0;
        }
        return m_data[m_position++];
    }

    std::uint16_t u16()
    {
        std::uint16_t lo = u8();
        std::uint16_t hi = u8();
        return std::uint16_t(lo | (hi << 8));
    }

    std::uint32_t u32()
    {
        std::uint32_t lo = u16();
        std::uint32_t hi = u16();
        return lo | (hi << 16);
    }

    std::int32_t i32() { return std::int32_t(u32()); }

    // The bytes at the current position when _count of them are there, else
    // null (and the failure flag); the position moves past them.
    const std::uint8_t* bytes(std::size_t _count)
    {
        if (_count > remaining())
        {
            m_failed = true;
            m_position = m_size;
            return nullptr;
        }
        const std::uint8_t* p = m_data + m_position;
        m_position += _count;
        return p;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_failed = false;
};

inline std::uint32_t packArgb(std::uint32_t _a, std::uint32_t _r, std::uint32_t _g,
                              std::uint32_t _b)
{
    return (_a << 24) | (_r << 16) | (_g << 8) | _b;
}

// Widens an n-bit channel to 8 bits by repeating its high bits.
inline std::uint32_t expandBits(std::uint32_t _value, unsigned _bits)
{
    if (_bits == 0)
        return 0;
    if (_bits >= 8)
        return _value >> (_bits - 8);
    std::uint32_t result = 0;
    int shift = 8 - int(_bits);
    while (shift > -int(_bits))
    {
        result |= shift >= 0 ? (_value << shift) : (_value >> -shift);
        shift -= int(_bits);
    }
    return result & 0xFF;
}

// Checks a size read from a file and makes room for its pixels.
inline bool prepareImage(sImage& _image, std::uint32_t _width, std::uint32_t _height,
                         std::string& _error, const char* _what)
{
    if (_width == 0 || _height == 0)
    {
        _error = std::string(_what) + ": the image has no pixels";
        return false;
    }
    if (_width > kMaxImageSide || _height > kMaxImageSide)
    {
        _error = std::string(_what) + ": the image is too large";
        return false;
    }
    _image.info.width = _width;
    _image.info.height = _height;
    _image.pixels.assign(std::size_t(_width) * _height, 0);
    return true;
}

}  // namespace Platform
