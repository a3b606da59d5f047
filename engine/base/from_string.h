#pragma once
// Text to typed values. A text that does not hold a valid value leaves the
// destination as it was, so callers preset their default and let the text
// override it. Numbers are read in the classic "C" conventions whatever the
// process locale; reading stops at the first character that cannot continue
// the number ("12px" gives 12).
//
// UInt and ULong are one type here, so both accept the hexadecimal prefix
// "0x" (lower-case x, as the first two characters) of ULong.

#include "base/engine_string.h"
#include "base/math_types.h"

namespace Engine
{

// Four consecutive Float fields, read in order.
struct sFloat4
{
    Float v[4] = {0, 0, 0, 0};
};

Int& fromString(Int& _value, const WString& _text);
UInt& fromString(UInt& _value, const WString& _text);
LongLong& fromString(LongLong& _value, const WString& _text);
UInt16& fromString(UInt16& _value, const WString& _text);
Float& fromString(Float& _value, const WString& _text);
Double& fromString(Double& _value, const WString& _text);
Bool& fromString(Bool& _value, const WString& _text);
DXColor& fromString(DXColor& _value, const WString& _text);
String& fromString(String& _value, const WString& _text);
Vector2& fromString(Vector2& _value, const WString& _text);
Point2& fromString(Point2& _value, const WString& _text);
Vector3& fromString(Vector3& _value, const WString& _text);
sFloat4& fromString(sFloat4& _value, const WString& _text);

Int& fromString(Int& _value, const String& _text);
UInt& fromString(UInt& _value, const String& _text);
LongLong& fromString(LongLong& _value, const String& _text);
UInt16& fromString(UInt16& _value, const String& _text);
Float& fromString(Float& _value, const String& _text);
Double& fromString(Double& _value, const String& _text);
Bool& fromString(Bool& _value, const String& _text);
Vector2& fromString(Vector2& _value, const String& _text);
Point2& fromString(Point2& _value, const String& _text);
Vector3& fromString(Vector3& _value, const String& _text);
sFloat4& fromString(sFloat4& _value, const String& _text);

}  // namespace Engine
