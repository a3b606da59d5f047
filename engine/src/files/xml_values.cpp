/*
 * Turns the text of an XML node into typed values: either its own, through the getValue methods,
 * or that of its first child with a given name, through the getNode overloads. The non-string
 * getNode overloads meet in getNodeValue, which finds the child and lets sValueOf pick the
 * matching getValue method. Those methods pass the node's text to fromString by way of converted,
 * except for colours, which readHex32 parses as hexadecimal. A missing child gives false and
 * leaves the caller's variable untouched.
 */
#include "base/error.h"
#include "base/from_string.h"
#include "base/text_format.h"
#include "files/xml.h"

namespace Engine
{

namespace
{

// Which getValue operation each typed getNode form calls on the child.
template <class _Class>
struct sValueOf;

// The primary template has no body, so getNodeValue does not compile for a type that lacks a
// specialisation here.
template <>
struct sValueOf<Bool>
{
    static Bool get(const iXML& _node) { return _node.getValueBool(); }
};
template <>
struct sValueOf<DXColor>
{
    static DXColor get(const iXML& _node) { return _node.getValueDXColor(); }
};
template <>
struct sValueOf<Vector2>
{
    static Vector2 get(const iXML& _node) { return _node.getValueVector2(); }
};
template <>
struct sValueOf<LongLong>
{
    static LongLong get(const iXML& _node) { return _node.getValueLongLong(); }
};
template <>
struct sValueOf<Double>
{
    static Double get(const iXML& _node) { return _node.getValueDouble(); }
};
template <>
struct sValueOf<Float>
{
    static Float get(const iXML& _node) { return _node.getValueFloat(); }
};
template <>
struct sValueOf<ULong>
{
    static ULong get(const iXML& _node) { return _node.getValueULong(); }
};
template <>
struct sValueOf<Int>
{
    static Int get(const iXML& _node) { return _node.getValueInt(); }
};

bool isStreamSpace(char16_t _c)
{
    return _c == u' ' || _c == u'\t' || _c == u'\n' || _c == u'\v' || _c == u'\f' || _c == u'\r';
}

int hexDigit(char16_t _c)
{
    if (_c >= u'0' && _c <= u'9')
        return _c - u'0';
    if (_c >= u'a' && _c <= u'f')
        return _c - u'a' + 10;
    if (_c >= u'A' && _c <= u'F')
        return _c - u'A' + 10;
    return -1;
}

// One unsigned 32-bit number read as a stream switched to hexadecimal reads
// it: white space skipped, an optional sign and "0x", then hex digits. False
// when no digit follows or the number does not fit in 32 bits.
bool readHex32(const WString& _text, DWORD& _value)
{
    // Parsing stops at the first character that is no hex digit and ignores the rest: "FF zz"
    // gives 0xFF. _value is written only on success.
    std::size_t i = 0;
    while (i < _text.size() && isStreamSpace(_text[i]))
        ++i;
    bool negative = false;
    if (i < _text.size() && (_text[i] == u'+' || _text[i] == u'-'))
    {
        negative = _text[i] == u'-';
        ++i;
    }
    // The prefix is skipped only when a hex digit follows it. A bare "0x" is therefore read as the
    // digit 0, ending at the x, and succeeds with 0.
    if (i + 2 < _text.size() && _text[i] == u'0' &&
        (_text[i + 1] == u'x' || _text[i + 1] == u'X') && hexDigit(_text[i + 2]) >= 0)
        i += 2;
    unsigned long long value = 0;
    bool any = false;
    for (int d; i < _text.size() && (d = hexDigit(_text[i])) >= 0; ++i)
    {
        value = value * 16 + unsigned(d);
        // Tested after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and cannot overflow 64 bits, however long the text is.
        if (value > 0xFFFFFFFFull)
            return false;
        any = true;
    }
    if (!any)
        return false;
    // A minus sign wraps around as it does for unsigned numbers: "-1" gives 0xFFFFFFFF.
    _value = DWORD(negative ? (0 - value) : value);
    return true;
}

template <class _Class>
_Class converted(const WString& _text)
{
    // Value-initialised, so a number that fromString leaves alone is zero and not indeterminate.
    _Class value{};
    fromString(value, _text);
    return value;
}

}  // namespace

template <class _Class>
Bool cXML::getNodeValue(const String& _prop_name, _Class& _res) const
{
    GUARD_BEGIN
    const cXML* child = firstChild(_prop_name);
    if (!child)
        return false;
    // Assigned only once the child is found, so a caller can put a default in _res beforehand.
    _res = sValueOf<_Class>::get(*child);
    return true;
    GUARD_END("template Bool cXML::getNode(const String &_prop_name, _Class &_res) const")
}

// The body of getNodeValue lies in this source file, and these overloads instantiate it. A further
// type needs both an sValueOf specialisation and an overload here.
Bool cXML::getNode(const String& _prop_name, Bool& _res) const
{
    return getNodeValue(_prop_name, _res);
}
Bool cXML::getNode(const String& _prop_name, DXColor& _res) const
{
    return getNodeValue(_prop_name, _res);
}
Bool cXML::getNode(const String& _prop_name, Vector2& _res) const
{
    return getNodeValue(_prop_name, _res);
}
Bool cXML::getNode(const String& _prop_name, LongLong& _res) const
{
    return getNodeValue(_prop_name, _res);
}
Bool cXML::getNode(const String& _prop_name, Double& _res) const
{
    return getNodeValue(_prop_name, _res);
}
Bool cXML::getNode(const String& _prop_name, Float& _res) const
{
    return getNodeValue(_prop_name, _res);
}
Bool cXML::getNode(const String& _prop_name, ULong& _res) const
{
    return getNodeValue(_prop_name, _res);
}
Bool cXML::getNode(const String& _prop_name, Int& _res) const
{
    return getNodeValue(_prop_name, _res);
}

Bool cXML::getNode(const String& _prop_name, WString& _res) const
{
    GUARD_BEGIN
    const cXML* child = firstChild(_prop_name);
    if (!child)
        return false;
    _res = child->value();
    return true;
    GUARD_END("Bool cXML::getNode(const String &_prop_name, WString &_res) const")
}

Bool cXML::getNode(const String& _prop_name, String& _res) const
{
    GUARD_BEGIN
    const cXML* child = firstChild(_prop_name);
    if (!child)
        return false;
    // Goes through WString::toString, whose result holds at most 255 bytes, and not through
    // getValueString, which does not cut.
    _res = child->value().toString();
    return true;
    GUARD_END("Bool cXML::getNode(const String &_prop_name, String &_res) const")
}

// Formatted into a string sized to the text, so no length is cut and nothing
// is written past a buffer; characters above U+00FF become "?".
String cXML::getValueString() const
{
    return formatNarrow("%S", value().c_str());
}

WString cXML::getValueWString() const
{
    return value();
}

Float cXML::getValueFloat() const
{
    return converted<Float>(value());
}

Double cXML::getValueDouble() const
{
    return converted<Double>(value());
}

Int cXML::getValueInt() const
{
    return converted<Int>(value());
}

UInt cXML::getValueUInt() const
{
    return converted<UInt>(value());
}

Long cXML::getValueLong() const
{
    return converted<Long>(value());
}

ULong cXML::getValueULong() const
{
    return converted<ULong>(value());
}

LongLong cXML::getValueLongLong() const
{
    return converted<LongLong>(value());
}

Vector2 cXML::getValueVector2() const
{
    return converted<Vector2>(value());
}

Bool cXML::getValueBool() const
{
    return converted<Bool>(value());
}

// Always the full ARGB number: a six-digit text has a zero alpha here.
DXColor cXML::getValueDXColor() const
{
    // Stays 0 when readHex32 finds no number that fits. "80FF0000" gives alpha 0x80 and full red.
    DWORD argb = 0;
    readHex32(value(), argb);
    return DXColor(argb);
}

}  // namespace Engine
