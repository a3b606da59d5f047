#pragma once
// The engine's two strings. String is 8-bit (ASCII, UTF-8 where a code page
// would be used) and is also the type thrown as an error; WString holds UTF-16
// code units. Both derive from the standard string and add no data, so every
// standard operation is available on them.

#include <functional>
#include <string>
#include <type_traits>

#include "base/types.h"

namespace Engine
{

// UTF-16 to 8-bit, the body of WString::toString (see there).
std::string narrowFromWide(const std::u16string& _wide);

template <class C>
class cString : public std::basic_string<C>
{
public:
    using Base = std::basic_string<C>;
    using Base::Base;

    cString() = default;
    cString(const Base& _s) : Base(_s) {}
    cString(Base&& _s) : Base(std::move(_s)) {}

    // The members below exist for one character type only; they are defined
    // here, since out-of-line definitions of constrained members are not
    // accepted alike by every compiler.

    // The decimal text of an integer (used for line numbers in place texts).
    explicit cString(Int _value)
        requires std::is_same_v<C, char>
        : Base(std::to_string(_value))
    {
    }

    // A String made from a zero-terminated UTF-16 text through toString().
    cString(const char16_t* _wide)
        requires std::is_same_v<C, char>
        : Base(narrowFromWide(_wide ? _wide : u""))
    {
    }

    // UTF-16 to 8-bit: Latin-1 byte for byte, otherwise UTF-8; at most 255 bytes.
    cString<char> toString() const
        requires std::is_same_v<C, char16_t>
    {
        return cString<char>(narrowFromWide(*this));
    }

    // Lower-cases the ASCII letters A to Z in place.
    cString& toLower()
    {
        for (auto& ch : *this)
        {
            if (ch >= C('A') && ch <= C('Z'))
                ch = C(ch - C('A') + C('a'));
        }
        return *this;
    }
};

using String = cString<char>;
using WString = cString<char16_t>;

// Widens byte by byte: each byte is taken as a signed 8-bit value, so bytes
// 0x80..0xFF become U+FF80..U+FFFF. Meant for ASCII texts such as keys and names.
WString toWString(const String& _s);
inline WString toWString(const char* _s) { return toWString(String(_s)); }
inline WString toWString(const WString& _s) { return _s; }
WString toWString(Int _value);
WString toWString(UInt _value);
WString toWString(LongLong _value);
WString toWString(Float _value);
WString toWString(Double _value);

// A WString from ASCII text written in the source (a literal), one unit a byte.
WString wideFromAscii(const char* _ascii);

// Replace the destination with the UTF-8 form of the whole source (and back).
// Invalid input never fails: bad UTF-16 or UTF-8 becomes U+FFFD.
void toUTF8(const WString& _source, String& _destination);
void fromUTF8(const String& _source, WString& _destination);
String toUTF8(const WString& _source);
WString fromUTF8(const String& _source);

// Seconds as "MM:SS"; minutes are not limited to two digits.
WString formatMinutesSeconds(UInt _seconds);
WString formatMinutesSeconds(Float _seconds);

}  // namespace Engine

template <class C>
struct std::hash<Engine::cString<C>>
{
    std::size_t operator()(const Engine::cString<C>& _s) const noexcept
    {
        return std::hash<std::basic_string<C>>()(_s);
    }
};
