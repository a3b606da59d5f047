/*
 * Reads numbers, colours, vectors and words out of text. The wide overloads for numeric types
 * narrow their text first, so both forms share one set of convert functions. These put a cursor on
 * the text and call readInteger, through its signed or unsigned wrapper, or readFloating. Readers
 * report failure by their result, and the destination is written only after a success. Multi-part
 * types go through readComponents, which stores part by part, so a text may set only the first
 * few.
 */
#include "base/from_string.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace Engine
{

namespace
{

// Tests the whitespace of the "C" locale directly, so the process locale has no say and a negative
// char is harmless.
bool isSpace(char _c)
{
    return _c == ' ' || _c == '\t' || _c == '\n' || _c == '\v' || _c == '\f' || _c == '\r';
}

int digitValue(char _c, int _base)
{
    int d = -1;
    if (_c >= '0' && _c <= '9')
        d = _c - '0';
    else if (_base == 16 && _c >= 'a' && _c <= 'f')
        d = _c - 'a' + 10;
    else if (_base == 16 && _c >= 'A' && _c <= 'F')
        d = _c - 'A' + 10;
    return d < _base ? d : -1;
}

// A cursor over narrow text. Wide texts are mapped one character to one byte
// first, anything outside ASCII to a byte that no number can contain, so
// character counts stay the same.
struct sCursor
{
    // Held by reference, so the text must outlive the cursor.
    const String& text;
    std::size_t pos = 0;

    char peek() const { return pos < text.size() ? text[pos] : '\0'; }
    bool atEnd() const { return pos >= text.size(); }
    void skipSpace()
    {
        while (!atEnd() && isSpace(text[pos]))
            ++pos;
    }
};

String narrowed(const WString& _text)
{
    String out;
    out.reserve(_text.size());
    // Plain truncation would turn U+0131 into 0x31, the digit 1; the 0x7F byte ends the number
    // instead.
    for (char16_t c : _text)
        out.push_back(c < 0x80 ? char(c) : '\x7f');
    return out;
}

// Reads an optional sign and digits. Answers false when no digit was read or
// the magnitude exceeds 64 bits.
bool readInteger(sCursor& _in, int _base, bool& _negative, std::uint64_t& _magnitude)
{
    _in.skipSpace();
    std::size_t start = _in.pos;
    _negative = false;
    if (_in.peek() == '+' || _in.peek() == '-')
    {
        _negative = _in.peek() == '-';
        ++_in.pos;
    }
    _magnitude = 0;
    bool any = false;
    bool overflow = false;
    int d;
    while (!_in.atEnd() && (d = digitValue(_in.peek(), _base)) >= 0)
    {
        // The limit is rearranged so that the test itself cannot overflow. In base 10,
        // 1844674407370955161 may still take a 5, which gives the 64-bit maximum, but not a 6.
        // After an overflow the loop goes on, so the cursor still passes the whole number.
        if (_magnitude > (std::numeric_limits<std::uint64_t>::max() - std::uint64_t(d)) /
                             std::uint64_t(_base))
            overflow = true;
        else
            _magnitude = _magnitude * std::uint64_t(_base) + std::uint64_t(d);
        any = true;
        ++_in.pos;
    }
    // A sign without digits is given back; the spaces before it stay consumed.
    if (!any)
        _in.pos = start;
    return any && !overflow;
}

bool readSigned(sCursor& _in, std::int64_t _min, std::int64_t _max, std::int64_t& _out)
{
    bool negative;
    std::uint64_t magnitude;
    if (!readInteger(_in, 10, negative, magnitude))
        return false;
    if (negative)
    {
        // The magnitude of _min, computed without negating _min itself, which would overflow for
        // the 64-bit minimum. For -2147483648 it is 2147483647 + 1.
        if (magnitude > std::uint64_t(-(_min + 1)) + 1)
            return false;
        // Subtracting one before the negation and one after reaches _min without forming its
        // positive counterpart, which does not fit in 64 signed bits.
        _out = magnitude == 0 ? 0 : -std::int64_t(magnitude - 1) - 1;
    }
    else
    {
        if (magnitude > std::uint64_t(_max))
            return false;
        _out = std::int64_t(magnitude);
    }
    return true;
}

// Unsigned with a leading minus negating modulo 2^bits.
bool readUnsigned(sCursor& _in, int _base, std::uint64_t _max, std::uint64_t& _out)
{
    bool negative;
    std::uint64_t magnitude;
    // The limit applies to the magnitude before the sign: with _max 0xFFFF, "-1" gives 65535 but
    // "-65536" fails. _max is also the bit mask below, so it must be one less than a power of two.
    if (!readInteger(_in, _base, negative, magnitude) || magnitude > _max)
        return false;
    _out = negative ? (~magnitude + 1) & _max : magnitude;
    return true;
}

// Scans the longest prefix that is a decimal floating-point number and
// converts it exactly.
template <class T>
bool readFloating(sCursor& _in, T& _out)
{
    _in.skipSpace();
    const std::size_t start = _in.pos;
    std::size_t p = start;
    const String& s = _in.text;
    auto digit = [&](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };

    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
    {
        negative = s[p] == '-';
        ++p;
    }
    // The number without its sign: from_chars does not accept a leading plus, so the sign is
    // applied by hand at the end.
    const std::size_t body = p;
    std::size_t int_digits = 0;
    while (digit(p))
    {
        ++p;
        ++int_digits;
    }
    std::size_t frac_digits = 0;
    if (p < s.size() && s[p] == '.')
    {
        std::size_t q = p + 1;
        while (digit(q))
        {
            ++q;
            ++frac_digits;
        }
        // The point belongs to the number only with a digit on some side: "5." and ".5" pass, a
        // lone "." fails.
        if (int_digits > 0 || frac_digits > 0)
            p = q;
    }
    if (int_digits == 0 && frac_digits == 0)
        return false;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E'))
    {
        std::size_t q = p + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-'))
            ++q;
        // An exponent counts only when it has digits, so "2em" reads as 2 and leaves the cursor on
        // the e.
        if (digit(q))
        {
            while (digit(q))
                ++q;
            p = q;
        }
    }

    T value{};
    auto result = std::from_chars(s.data() + body, s.data() + p, value,
                                  std::chars_format::general);
    // A number outside the range of T, such as "1e999", fails here, before the cursor or _out is
    // changed.
    if (result.ec != std::errc() || result.ptr != s.data() + p)
        return false;
    _in.pos = p;
    _out = negative ? -value : value;
    return true;
}

template <class T>
bool readComponent(sCursor& _in, T& _out)
{
    if constexpr (std::is_same_v<T, Int>)
    {
        std::int64_t v;
        // The bounds are those of Int, so the narrowing cast below cannot lose bits.
        if (!readSigned(_in, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), v))
            return false;
        _out = Int(v);
        return true;
    }
    else
    {
        return readFloating(_in, _out);
    }
}

// Components separated by exactly one character of any kind; a failed
// component and every later one keep their old value.
template <class T>
void readComponents(const String& _text, T* const* _fields, int _count)
{
    sCursor in{_text};
    for (int i = 0; i < _count; ++i)
    {
        if (i > 0)
        {
            if (in.atEnd())
                return;
            // Whatever stands here is dropped unseen, even a minus: "1-2" gives 1 and 2. Spaces
            // after the separator are skipped by the reader, so "1, 2" works, but in "1 , 2" the
            // space is the separator and the comma then fails the second component.
            ++in.pos;
        }
        T value;
        if (!readComponent(in, value))
            return;
        *_fields[i] = value;
    }
}

// --- the conversions on narrow text ---

Int& convert(Int& _value, const String& _text)
{
    if (_text.empty())
        return _value;
    sCursor in{_text};
    std::int64_t v;
    if (readSigned(in, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), v))
        _value = Int(v);
    return _value;
}

UInt& convert(UInt& _value, const String& _text)
{
    if (_text.empty())
        return _value;
    sCursor in{_text};
    int base = 10;
    // The prefix must open the text: "0x1F" gives 31, while " 0x1F" is read as decimal and gives
    // 0.
    if (_text.size() >= 2 && _text[0] == '0' && _text[1] == 'x')
    {
        in.pos = 2;
        base = 16;
    }
    std::uint64_t v;
    if (readUnsigned(in, base, 0xFFFFFFFFull, v))
        _value = UInt(v);
    return _value;
}

LongLong& convert(LongLong& _value, const String& _text)
{
    if (_text.empty())
        return _value;
    sCursor in{_text};
    std::int64_t v;
    if (readSigned(in, std::numeric_limits<LongLong>::min(), std::numeric_limits<LongLong>::max(),
                   v))
        _value = v;
    return _value;
}

UInt16& convert(UInt16& _value, const String& _text)
{
    if (_text.empty())
        return _value;
    sCursor in{_text};
    std::uint64_t v;
    // No hexadecimal form here: "0x10" gives 0. "65536" is over the limit and leaves the value
    // alone.
    if (readUnsigned(in, 10, 0xFFFFull, v))
        _value = UInt16(v);
    return _value;
}

template <class T>
T& convertFloating(T& _value, const String& _text)
{
    if (_text.empty())
        return _value;
    sCursor in{_text};
    T v;
    if (readFloating(in, v))
        _value = v;
    return _value;
}

Bool& convert(Bool& _value, const String& _text)
{
    if (_text.empty())
        return _value;
    sCursor in{_text};
    std::int64_t v;
    // The whole integer is read before the test, so "10" is refused and not taken as 1, while "01"
    // is true. Words such as "true" change nothing.
    if (readSigned(in, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), v) &&
        (v == 0 || v == 1))
        _value = v == 1;
    return _value;
}

DXColor& convert(DXColor& _value, const String& _text)
{
    if (_text.empty())
        return _value;
    sCursor in{_text};
    in.skipSpace();
    // The stream's hexadecimal reading: an optional sign, an optional 0x/0X.
    std::size_t save = in.pos;
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-')
    {
        negative = in.peek() == '-';
        ++in.pos;
    }
    // The prefix is skipped only when a hexadecimal digit follows; otherwise its 0 is read as the
    // number and the x ends it.
    if (in.peek() == '0' && in.pos + 1 < _text.size() &&
        (_text[in.pos + 1] == 'x' || _text[in.pos + 1] == 'X') &&
        in.pos + 2 < _text.size() && digitValue(_text[in.pos + 2], 16) >= 0)
        in.pos += 2;
    bool ignored;
    std::uint64_t magnitude;
    if (!readInteger(in, 16, ignored, magnitude) || magnitude > 0xFFFFFFFFull)
    {
        // No number was read (or too many digits): the colour is left as it was.
        in.pos = save;
        return _value;
    }
    DWORD argb = DWORD(negative ? (~magnitude + 1) : magnitude);
    // The length of the whole text decides, prefix and spaces included: "FF8000" has six
    // characters and goes to setRGB, while "0xFF8000" has eight and passes 0x00FF8000 to DXColor.
    if (_text.size() <= 6)
        _value.setRGB(argb);
    else
        _value = DXColor(argb);
    return _value;
}

Vector2& convert(Vector2& _value, const String& _text)
{
    Float* fields[] = {&_value.x, &_value.y};
    readComponents(_text, fields, 2);
    return _value;
}

Point2& convert(Point2& _value, const String& _text)
{
    // With Int components a decimal point acts as a separator: "1.5,2" sets x to 1 and y to 5.
    Int* fields[] = {&_value.x, &_value.y};
    readComponents(_text, fields, 2);
    return _value;
}

Vector3& convert(Vector3& _value, const String& _text)
{
    Float* fields[] = {&_value.x, &_value.y, &_value.z};
    readComponents(_text, fields, 3);
    return _value;
}

sFloat4& convert(sFloat4& _value, const String& _text)
{
    Float* fields[] = {&_value.v[0], &_value.v[1], &_value.v[2], &_value.v[3]};
    readComponents(_text, fields, 4);
    return _value;
}

}  // namespace

// The temporary narrow text lives until convert has returned, and the result refers to _value, so
// no reference to the text remains.
Int& fromString(Int& _value, const WString& _text) { return convert(_value, narrowed(_text)); }
UInt& fromString(UInt& _value, const WString& _text) { return convert(_value, narrowed(_text)); }
LongLong& fromString(LongLong& _value, const WString& _text)
{
    return convert(_value, narrowed(_text));
}
UInt16& fromString(UInt16& _value, const WString& _text)
{
    return convert(_value, narrowed(_text));
}
Float& fromString(Float& _value, const WString& _text)
{
    return convertFloating(_value, narrowed(_text));
}
Double& fromString(Double& _value, const WString& _text)
{
    return convertFloating(_value, narrowed(_text));
}
Bool& fromString(Bool& _value, const WString& _text) { return convert(_value, narrowed(_text)); }
DXColor& fromString(DXColor& _value, const WString& _text)
{
    return convert(_value, narrowed(_text));
}
Vector2& fromString(Vector2& _value, const WString& _text)
{
    return convert(_value, narrowed(_text));
}
Point2& fromString(Point2& _value, const WString& _text)
{
    return convert(_value, narrowed(_text));
}
Vector3& fromString(Vector3& _value, const WString& _text)
{
    return convert(_value, narrowed(_text));
}
sFloat4& fromString(sFloat4& _value, const WString& _text)
{
    return convert(_value, narrowed(_text));
}

// Takes the first word only: "  red apple" gives "red". A blank text keeps the old value. The word
// is cut from the toString() form, so its 255-byte limit applies before the search.
String& fromString(String& _value, const WString& _text)
{
    String narrow = _text.toString();
    std::size_t begin = 0;
    while (begin < narrow.size() && isSpace(narrow[begin]))
        ++begin;
    if (begin == narrow.size())
        return _value;
    std::size_t end = begin;
    while (end < narrow.size() && !isSpace(narrow[end]))
        ++end;
    _value = narrow.substr(begin, end - begin);
    return _value;
}

// Narrow text needs no mapping and goes straight to the same conversions, so both forms give equal
// results for ASCII.
Int& fromString(Int& _value, const String& _text) { return convert(_value, _text); }
UInt& fromString(UInt& _value, const String& _text) { return convert(_value, _text); }
LongLong& fromString(LongLong& _value, const String& _text) { return convert(_value, _text); }
UInt16& fromString(UInt16& _value, const String& _text) { return convert(_value, _text); }
Float& fromString(Float& _value, const String& _text) { return convertFloating(_value, _text); }
Double& fromString(Double& _value, const String& _text)
{
    return convertFloating(_value, _text);
}
Bool& fromString(Bool& _value, const String& _text) { return convert(_value, _text); }
Vector2& fromString(Vector2& _value, const String& _text) { return convert(_value, _text); }
Point2& fromString(Point2& _value, const String& _text) { return convert(_value, _text); }
Vector3& fromString(Vector3& _value, const String& _text) { return convert(_value, _text); }
sFloat4& fromString(sFloat4& _value, const String& _text) { return convert(_value, _text); }

}  // namespace Engine
