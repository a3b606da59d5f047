/*
 * Converts text between UTF-16 and 8-bit forms and writes numbers and times as wide text. Where
 * UTF-8 is produced, nextUtf16 decodes the source and appendUtf8 encodes it; fromUTF8 does the
 * reverse in one loop of its own. Numbers are formatted as ASCII first and then widened by
 * wideFromAscii. The UTF-8 conversions take a zero character as the end of the text.
 */
#include "base/engine_string.h"

#include <cstdio>

namespace Engine
{

namespace
{

const char16_t kReplacement = 0xFFFD;

// Appends the UTF-8 bytes of one code point.
void appendUtf8(String& _out, char32_t _cp)
{
    if (_cp < 0x80)
    {
        _out.push_back(char(_cp));
    }
    else if (_cp < 0x800)
    {
        _out.push_back(char(0xC0 | (_cp >> 6)));
        _out.push_back(char(0x80 | (_cp & 0x3F)));
    }
    else if (_cp < 0x10000)
    {
        _out.push_back(char(0xE0 | (_cp >> 12)));
        _out.push_back(char(0x80 | ((_cp >> 6) & 0x3F)));
        _out.push_back(char(0x80 | (_cp & 0x3F)));
    }
    else
    {
        _out.push_back(char(0xF0 | (_cp >> 18)));
        _out.push_back(char(0x80 | ((_cp >> 12) & 0x3F)));
        _out.push_back(char(0x80 | ((_cp >> 6) & 0x3F)));
        _out.push_back(char(0x80 | (_cp & 0x3F)));
    }
}

// Reads one code point of UTF-16 at _i and advances _i; lone surrogates become U+FFFD.
char32_t nextUtf16(const char16_t* _s, std::size_t _n, std::size_t& _i)
{
    // The caller must have checked that _i is below _n, as this read is not bounded.
    char16_t u = _s[_i++];
    if (u >= 0xD800 && u <= 0xDBFF)
    {
        if (_i < _n && _s[_i] >= 0xDC00 && _s[_i] <= 0xDFFF)
        {
            char32_t lo = _s[_i++];
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is
            // U+1F600.
            return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (lo - 0xDC00);
        }
        return kReplacement;
    }
    if (u >= 0xDC00 && u <= 0xDFFF)
        return kReplacement;
    return u;
}

}  // namespace

std::string narrowFromWide(const std::u16string& _wide)
{
    const std::size_t kLimit = 255;

    // First pass: Latin-1 byte for byte, stopping at a U+0000 and failing on
    // anything above U+00FF, so Latin-1 texts keep their byte values.
    std::string latin;
    bool failed = false;
    for (char16_t ch : _wide)
    {
        if (ch == 0)
            break;
        if (ch > 0xFF)
        {
            failed = true;
            break;
        }
        latin.push_back(char(ch));
    }
    // latin is shorter than the source when a U+0000 stopped the loop, so such a text takes the
    // UTF-8 path too and ends at the same zero there.
    if (!failed && latin.size() == _wide.size())
    {
        if (latin.size() > kLimit)
            latin.resize(kLimit);
        return latin;
    }

    // Otherwise the whole text goes through UTF-8, cut on a character boundary.
    std::string out;
    const char16_t* s = _wide.data();
    std::size_t i = 0;
    while (i < _wide.size())
    {
        char32_t cp = nextUtf16(s, _wide.size(), i);
        if (cp == 0)
            break;
        String one;
        appendUtf8(one, cp);
        // A character is added whole or not at all: with 254 bytes written, a two-byte one ends
        // the text at 254.
        if (out.size() + one.size() > kLimit)
            break;
        out += one;
    }
    return out;
}

WString toWString(const String& _s)
{
    WString out;
    out.reserve(_s.size());
    // The int8_t step fixes the sign whatever the platform's char is: byte 0xE9 becomes -23 and
    // then 0xFFE9.
    for (char ch : _s)
        out.push_back(char16_t(std::int16_t(std::int8_t(ch))));
    return out;
}

// A null pointer gives an empty text. Bytes are widened unsigned, so 0xE9 becomes U+00E9 here,
// unlike in toWString(const String&).
WString wideFromAscii(const char* _ascii)
{
    WString out;
    for (; _ascii && *_ascii; ++_ascii)
        out.push_back(char16_t(static_cast<unsigned char>(*_ascii)));
    return out;
}

WString toWString(Int _value) { return wideFromAscii(std::to_string(_value).c_str()); }
WString toWString(UInt _value) { return wideFromAscii(std::to_string(_value).c_str()); }
WString toWString(LongLong _value) { return wideFromAscii(std::to_string(_value).c_str()); }

WString toWString(Double _value)
{
    // The default formatting of a text stream: six significant digits.
    char buffer[64];
    // 1234567.0 becomes "1.23457e+06" and 0.5 stays "0.5".
    std::snprintf(buffer, sizeof buffer, "%g", _value);
    return wideFromAscii(buffer);
}

WString toWString(Float _value) { return toWString(Double(_value)); }

void toUTF8(const WString& _source, String& _destination)
{
    String out;
    out.reserve(_source.size());
    std::size_t i = 0;
    while (i < _source.size())
    {
        char32_t cp = nextUtf16(_source.data(), _source.size(), i);
        if (cp == 0)
            break;
        appendUtf8(out, cp);
    }
    _destination = std::move(out);
}

void fromUTF8(const String& _source, WString& _destination)
{
    WString out;
    out.reserve(_source.size());
    const auto* s = reinterpret_cast<const unsigned char*>(_source.data());
    const std::size_t n = _source.size();
    std::size_t i = 0;
    while (i < n)
    {
        unsigned char b = s[i];
        char32_t cp;
        std::size_t len;
        if (b < 0x80)
        {
            cp = b;
            len = 1;
        }
        else if ((b & 0xE0) == 0xC0)
        {
            cp = b & 0x1F;
            len = 2;
        }
        else if ((b & 0xF0) == 0xE0)
        {
            cp = b & 0x0F;
            len = 3;
        }
        else if ((b & 0xF8) == 0xF0)
        {
            cp = b & 0x07;
            len = 4;
        }
        else
        {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Checked before a continuation byte is read, so a sequence cut off by the end of the text
        // does not read past it.
        bool ok = i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k)
        {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Smallest code point that needs each length, indexed by len. C0 80 decodes to 0, below
        // 0x80, so this overlong form is refused and not taken as the end of the text.
        const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so a good character after it survives: E2 41 gives
            // U+FFFD and then A.
            ++i;
            continue;
        }
        i += len;
        if (cp == 0)
            break;
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        }
        else
        {
            out.push_back(char16_t(cp));
        }
    }
    _destination = std::move(out);
}

String toUTF8(const WString& _source)
{
    String out;
    toUTF8(_source, out);
    return out;
}

WString fromUTF8(const String& _source)
{
    WString out;
    fromUTF8(_source, out);
    return out;
}

WString formatMinutesSeconds(UInt _seconds)
{
    // 125 seconds give m = 2 and r = 5, so "02:05"; 6000 seconds give "100:00".
    UInt m = _seconds / 60;
    UInt r = _seconds % 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%u:%s%u", m < 10 ? "0" : "", m, r < 10 ? "0" : "", r);
    return wideFromAscii(buffer);
}

// The signed step keeps negative input defined, since converting a float of -1 or less straight to
// an unsigned type is undefined.
WString formatMinutesSeconds(Float _seconds)
{
    // Truncated to 64 bits first; only the low 32 bits count.
    return formatMinutesSeconds(UInt(std::uint64_t(LongLong(_seconds))));
}

}  // namespace Engine
