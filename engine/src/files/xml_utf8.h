#pragma once
// The parser's texts are UTF-8, always well formed (it refuses a document
// that is not). Documents keep them so until they are read; these turn them
// into the engine's strings, and order attribute names as their UTF-16 forms
// order, without making those forms.

#include <cstddef>

#include "base/engine_string.h"

namespace Engine
{

// Appends the UTF-16 form of _length bytes of well-formed UTF-8.
inline void appendWide(WString& _out, const char* _text, std::size_t _length)
{
    const auto* s = reinterpret_cast<const unsigned char*>(_text);
    const std::size_t start = _out.size();
    // Every byte gives at most one unit; the unused room is cut off at the end.
    _out.resize(start + _length);
    char16_t* out = _out.data() + start;
    std::size_t i = 0;
    while (i < _length)
    {
        const unsigned char b = s[i];
        if (b < 0x80)
        {
            *out++ = char16_t(b);
            ++i;
        }
        else if (b < 0xE0)
        {
            *out++ = char16_t((b & 0x1F) << 6 | (s[i + 1] & 0x3F));
            i += 2;
        }
        else if (b < 0xF0)
        {
            *out++ = char16_t((b & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
            i += 3;
        }
        else
        {
            const char32_t point = char32_t(b & 0x07) << 18 | char32_t(s[i + 1] & 0x3F) << 12 |
                                   char32_t(s[i + 2] & 0x3F) << 6 | char32_t(s[i + 3] & 0x3F);
            *out++ = char16_t(0xD800 + ((point - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((point - 0x10000) & 0x3FF));
            i += 4;
        }
    }
    _out.resize(std::size_t(out - _out.data()));
}

// The UTF-16 form of a zero-terminated text of the parser.
inline WString wideFromParser(const char* _text)
{
    WString out;
    std::size_t length = 0;
    while (_text[length])
        ++length;
    appendWide(out, _text, length);
    return out;
}

// A tag name as the documents key it: the String that WString::toString
// makes of its UTF-16 form (at most 255 bytes). Names are nearly always
// ASCII, which that leaves byte for byte.
inline String tagName(const char* _name)
{
    const char* p = _name;
    while (*p && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    if (*p == 0)
    {
        std::size_t length = std::size_t(p - _name);
        return String(_name, length > 255 ? 255 : length);
    }
    return wideFromParser(_name).toString();
}

// True when _a comes before _b in the order of their UTF-16 code units (a
// shorter name first when it begins the longer one). Byte order is code point
// order, which that order only leaves between U+E000..U+FFFF (lead byte EE or
// EF) and the points above U+FFFF (lead byte F0..F4, surrogates in UTF-16).
inline bool utf16Before(const char* _a, const char* _b)
{
    for (; *_a && *_a == *_b; ++_a, ++_b)
    {
    }
    const unsigned char a = static_cast<unsigned char>(*_a);
    const unsigned char b = static_cast<unsigned char>(*_b);
    if (a >= 0xF0 && (b == 0xEE || b == 0xEF))
        return true;
    if (b >= 0xF0 && (a == 0xEE || a == 0xEF))
        return false;
    return a < b;
}

}  // namespace Engine
