/*
 * Expands printf-style formats with one parser shared by narrow and wide text. Each conversion is
 * read into an sConversion, whose length and letter decide which type is taken from the argument
 * list. Numbers are rendered by snprintf from a rebuilt format, while characters and strings are
 * copied and padded here. The result is gathered as UTF-16 units, and the narrow functions turn it
 * into bytes at the end. Arguments are read strictly in order and their types are not checked, so
 * one mismatch also upsets those after it.
 */
#include "base/text_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Engine
{

namespace
{

enum class eLength
{
    None,
    Char,   // hh
    Short,  // h
    Long,   // l, w: 32 bits as the engine's Long
    LongLong,
    Size,
    LongDouble,
};

// Widths and precisions stop growing here: a format from a data file may
// carry any number of digits, and a field is never meant to be wider.
constexpr int kMaxFieldSize = 4096;

// One more digit of a width or precision, saturating at kMaxFieldSize.
int addDigit(int _value, int _digit)
{
    // The first digit replaces the -1 that stands for an absent field.
    if (_value < 0)
        _value = 0;
    // Testing before multiplying keeps the product small however many digits follow. 409 and a 5
    // give 4095, 409 and a 9 are cut to 4096, and 410 goes straight to 4096.
    if (_value > kMaxFieldSize / 10)
        return kMaxFieldSize;
    const int next = _value * 10 + _digit;
    return next < kMaxFieldSize ? next : kMaxFieldSize;
}

// A width or precision taken from the arguments, its size saturated.
int clampField(int _value)
{
    if (_value > kMaxFieldSize)
        return kMaxFieldSize;
    // The lower bound matters too: a negative width is negated by the caller, which would overflow
    // for the smallest int.
    if (_value < -kMaxFieldSize)
        return -kMaxFieldSize;
    return _value;
}

// What stands between the percent sign and the conversion letter. A width or precision of -1 means
// none was given, which differs from 0: "%.0s" writes no characters, "%s" writes them all.
struct sConversion
{
    std::string flags;
    int width = -1;
    int precision = -1;
    eLength length = eLength::None;
    bool left() const { return flags.find('-') != std::string::npos; }
};

void pad(std::u16string& _out, std::size_t _count, char16_t _ch)
{
    _out.append(_count, _ch);
}

// Pads to the minimum width and never shortens: a body of 3 units in a width of 5 gets 2 spaces,
// one of 8 gets none. The fill is a space even when the 0 flag is set, since numbers are padded by
// snprintf and do not come here.
void appendPadded(std::u16string& _out, const std::u16string& _body, const sConversion& _conversion)
{
    std::size_t width = _conversion.width > 0 ? std::size_t(_conversion.width) : 0;
    std::size_t fill = _body.size() < width ? width - _body.size() : 0;
    if (!_conversion.left())
        pad(_out, fill, u' ');
    _out += _body;
    if (_conversion.left())
        pad(_out, fill, u' ');
}

void appendAscii(std::u16string& _out, const char* _s)
{
    for (; *_s; ++_s)
        _out.push_back(char16_t(static_cast<unsigned char>(*_s)));
}

// Rebuilds a narrow format for one number from the parsed parts, so that snprintf sees the
// saturated sizes and the platform's own length modifier. For example "%-8I64d" becomes "%-8lld",
// and a width given as * appears as its digits.
std::string numberFormat(const sConversion& _conversion, const char* _length, char _conv)
{
    // Appended piece by piece: GCC 12 sees a literal + a temporary string as
    // a copy of unbounded size and warns under optimisation.
    std::string s(1, '%');
    s += _conversion.flags;
    if (_conversion.width >= 0)
        s += std::to_string(_conversion.width);
    if (_conversion.precision >= 0)
    {
        s += '.';
        s += std::to_string(_conversion.precision);
    }
    s += _length;
    s += _conv;
    return s;
}

// T must be the type that _length and _conv together announce, because the value is passed on
// through snprintf's variable arguments.
template <class T>
void appendNumber(std::u16string& _out, const sConversion& _conversion, const char* _length,
                  char _conv, T _value)
{
    std::string conv_format = numberFormat(_conversion, _length, _conv);
    // The first pass only measures, so no fixed buffer limits the number. The second needs one
    // more byte for the terminator, which is then cut off. A negative count is an error and adds
    // nothing to the output.
    int n = std::snprintf(nullptr, 0, conv_format.c_str(), _value);
    if (n < 0)
        return;
    std::string buffer(std::size_t(n) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), conv_format.c_str(), _value);
    buffer.resize(std::size_t(n));
    appendAscii(_out, buffer.c_str());
}

// The format's own characters as UTF-16 units.
inline char16_t unit(char _c)
{
    return char16_t(static_cast<unsigned char>(_c));
}
inline char16_t unit(char16_t _c)
{
    return _c;
}

// Walks the format once and returns the whole text; a null format gives an empty one. _wide_format
// decides what plain %s and %c expect, and _replace_above_ff turns argument characters above
// U+00FF into '?'. The format's own characters are copied unchanged.
template <class F>
std::u16string formatCore(const F* _format, va_list _args, bool _wide_format,
                          bool _replace_above_ff)
{
    std::u16string out;
    if (!_format)
        return out;

    auto wideArg = [&](char16_t _c) -> char16_t
    { return (_replace_above_ff && _c > 0xFF) ? u'?' : _c; };

    const F* p = _format;
    while (*p)
    {
        if (unit(*p) != u'%')
        {
            out.push_back(unit(*p++));
            continue;
        }
        const F* start = p++;
        // Only a directly doubled percent sign is an escape; it takes no argument.
        if (unit(*p) == u'%')
        {
            out.push_back(u'%');
            ++p;
            continue;
        }

        sConversion conversion;
        // strchr also finds the terminator, hence the test of *p first. The 0x80 test rejects wide
        // characters whose low byte merely looks like a flag, such as U+012D, which would be cut
        // to '-'.
        while (*p && std::strchr("-+ #0", char(unit(*p))) && unit(*p) < 0x80)
            conversion.flags.push_back(char(unit(*p++)));
        if (unit(*p) == u'*')
        {
            conversion.width = clampField(va_arg(_args, int));
            // A negative width argument means left alignment: -6 acts like the flag '-' with width
            // 6.
            if (conversion.width < 0)
            {
                conversion.flags.push_back('-');
                conversion.width = -conversion.width;
            }
            ++p;
        }
        else
        {
            while (unit(*p) >= u'0' && unit(*p) <= u'9')
                conversion.width = addDigit(conversion.width, int(unit(*p++) - u'0'));
        }
        if (unit(*p) == u'.')
        {
            ++p;
            // A point without digits counts as precision 0.
            conversion.precision = 0;
            if (unit(*p) == u'*')
            {
                // A negative precision argument needs no handling here, since later steps treat
                // any value below 0 as absent.
                conversion.precision = clampField(va_arg(_args, int));
                ++p;
            }
            else
            {
                while (unit(*p) >= u'0' && unit(*p) <= u'9')
                    conversion.precision = addDigit(conversion.precision, int(unit(*p++) - u'0'));
            }
        }

        // Length modifiers.
        char16_t c = unit(*p);
        bool narrow_mod = false;
        bool wide_mod = false;
        // At most one modifier is read. Besides setting the length, h marks text as narrow and a
        // single l or w marks it as wide; the other modifiers leave the width of text to the
        // conversion letter.
        if (c == u'h')
        {
            ++p;
            if (unit(*p) == u'h')
            {
                ++p;
                conversion.length = eLength::Char;
            }
            else
            {
                conversion.length = eLength::Short;
            }
            narrow_mod = true;
        }
        else if (c == u'l')
        {
            ++p;
            if (unit(*p) == u'l')
            {
                ++p;
                conversion.length = eLength::LongLong;
            }
            else
            {
                conversion.length = eLength::Long;
                wide_mod = true;
            }
        }
        else if (c == u'w')
        {
            ++p;
            conversion.length = eLength::Long;
            wide_mod = true;
        }
        else if (c == u'I' && unit(p[1]) == u'6' && unit(p[2]) == u'4')
        {
            p += 3;
            conversion.length = eLength::LongLong;
        }
        else if (c == u'z' || c == u'j' || c == u't')
        {
            ++p;
            // j is read as long long, while z and t share the size type.
            conversion.length = c == u'j' ? eLength::LongLong : eLength::Size;
        }
        else if (c == u'L')
        {
            ++p;
            conversion.length = eLength::LongDouble;
        }

        char16_t conv = unit(*p);
        if (!conv)
        {
            // A conversion cut off by the end of the format is written as it stands.
            for (const F* q = start; q != p; ++q)
                out.push_back(unit(*q));
            break;
        }
        ++p;

        switch (conv)
        {
            case u'd':
            case u'i':
                // Types narrower than int arrive promoted to int, so they are read as int and then
                // cut down: "%hd" with 70000 writes 4464.
                switch (conversion.length)
                {
                    case eLength::LongLong:
                        appendNumber(out, conversion, "ll", 'd',
                                     (long long)va_arg(_args, long long));
                        break;
                    case eLength::Size:
                        appendNumber(out, conversion, "z", 'd',
                                     (std::ptrdiff_t)va_arg(_args, std::ptrdiff_t));
                        break;
                    case eLength::Short:
                        appendNumber(out, conversion, "", 'd', int(short(va_arg(_args, int))));
                        break;
                    case eLength::Char:
                        appendNumber(out, conversion, "", 'd',
                                     int((signed char)(va_arg(_args, int))));
                        break;
                    // Covers l and w as well, so "%ld" takes a 32-bit int from the list. A 64-bit
                    // value needs ll, I64, j or a size modifier.
                    default:
                        appendNumber(out, conversion, "", 'd', va_arg(_args, int));
                        break;
                }
                break;
            case u'u':
            case u'o':
            case u'x':
            case u'X':
            {
                char cv = char(conv);
                switch (conversion.length)
                {
                    case eLength::LongLong:
                        appendNumber(out, conversion, "ll", cv,
                                     (unsigned long long)va_arg(_args, unsigned long long));
                        break;
                    case eLength::Size:
                        appendNumber(out, conversion, "z", cv,
                                     (std::size_t)va_arg(_args, std::size_t));
                        break;
                    case eLength::Short:
                        appendNumber(out, conversion, "", cv,
                                     unsigned((unsigned short)(va_arg(_args, unsigned))));
                        break;
                    case eLength::Char:
                        appendNumber(out, conversion, "", cv,
                                     unsigned((unsigned char)(va_arg(_args, unsigned))));
                        break;
                    // As in the signed case, l and w read 32 bits here.
                    default:
                        appendNumber(out, conversion, "", cv, va_arg(_args, unsigned));
                        break;
                }
                break;
            }
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
            case u'a':
            case u'A':
                // A float argument arrives promoted to double, so only L needs a different read.
                if (conversion.length == eLength::LongDouble)
                    appendNumber(out, conversion, "L", char(conv), va_arg(_args, long double));
                else
                    appendNumber(out, conversion, "", char(conv), va_arg(_args, double));
                break;
            case u'p':
                appendNumber(out, conversion, "", 'p', va_arg(_args, void*));
                break;
            case u'c':
            case u'C':
            {
                // Without a modifier the small letter follows the format's own width and the
                // capital takes the opposite one. In a wide format %c is wide and %C narrow; in a
                // narrow format it is the other way round. %hc and %lc mean the same in both.
                bool wide = wide_mod || (!narrow_mod && ((conv == u'c') == _wide_format));
                int v = va_arg(_args, int);
                std::u16string body(
                    1, wide ? wideArg(char16_t(v)) : char16_t(static_cast<unsigned char>(v)));
                appendPadded(out, body, conversion);
                break;
            }
            case u's':
            case u'S':
            {
                // Chosen as for characters. It must match the argument exactly, because it decides
                // whether the pointer is read as 8-bit or 16-bit text.
                bool wide = wide_mod || (!narrow_mod && ((conv == u's') == _wide_format));
                std::u16string body;
                // The precision caps the units copied, and without one the largest size_t stands
                // for no limit. "%5.2s" with "abc" gives three spaces and "ab".
                std::size_t limit =
                    conversion.precision >= 0 ? std::size_t(conversion.precision) : std::size_t(-1);
                if (wide)
                {
                    const char16_t* s = va_arg(_args, const char16_t*);
                    // A null pointer is written as a word, which the precision and width then
                    // treat like any other text.
                    if (!s)
                        s = u"(null)";
                    for (; *s && body.size() < limit; ++s)
                        body.push_back(wideArg(*s));
                }
                else
                {
                    const char* s = va_arg(_args, const char*);
                    if (!s)
                        s = "(null)";
                    for (; *s && body.size() < limit; ++s)
                        body.push_back(char16_t(static_cast<unsigned char>(*s)));
                }
                appendPadded(out, body, conversion);
                break;
            }
            // The argument is consumed to keep the later ones in step, but nothing is stored
            // through it and nothing is written.
            case u'n':
                (void)va_arg(_args, void*);
                break;
            // The letter itself takes no argument, so the next conversion gets the one that would
            // have come here; a * before it has already used its own.
            default:
                // Unknown conversions are written as they stand.
                for (const F* q = start; q != p; ++q)
                    out.push_back(unit(*q));
                break;
        }
    }
    return out;
}

}  // namespace

// Replacement is on, so every unit from an argument fits in a byte, and the format's own
// characters were bytes already. The cast below therefore loses nothing. The list is used up by
// the call; the caller still has to end it and cannot read on from it.
String formatNarrowV(const char* _format, va_list _args)
{
    std::u16string wide = formatCore(_format, _args, false, true);
    String out;
    out.reserve(wide.size());
    for (char16_t c : wide)
        out.push_back(char(c));
    return out;
}

String formatNarrow(const char* _format, ...)
{
    va_list args;
    va_start(args, _format);
    String out = formatNarrowV(_format, args);
    va_end(args);
    return out;
}

// With _replace_above_ff set, only argument text is limited to U+00FF; a higher character in the
// format itself stays in the result, so a caller writing bytes must deal with it.
WString formatWideV(const char16_t* _format, va_list _args, bool _replace_above_ff)
{
    return WString(formatCore(_format, _args, true, _replace_above_ff));
}

WString formatWide(const char16_t* _format, ...)
{
    va_list args;
    va_start(args, _format);
    WString out = formatWideV(_format, args);
    va_end(args);
    return out;
}

}  // namespace Engine
