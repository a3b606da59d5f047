#pragma once
// The texts the profile files hold: names, keys and values as XML 1.0 can
// carry them. XML 1.0 holds tab, line feed, carriage return and the
// characters from U+0020 up, except U+FFFE, U+FFFF and halves of surrogate
// pairs standing alone; no escape brings back any other character. Text
// values of bytes (String) keep every byte: a byte below U+0020 other than
// tab, line feed and carriage return is written as U+E000 plus the byte.

#include "base/engine_string.h"

namespace Engine
{

// The text with the characters XML 1.0 cannot hold left out; one line in the
// log "error" names _what when there were any.
WString xmlHoldableText(const WString& _text, const WString& _what);
// The text for an attribute of a profile file: xmlHoldableText, escaped
// (escapeXml).
WString profileXmlText(const WString& _text, const WString& _what);

// A byte text as the value files hold it: one unit a byte, the bytes XML
// cannot hold moved to U+E000 plus the byte.
WString bytesAsProfileText(const String& _bytes);
// The reverse, for a text all of whose units are below U+0100 or are
// U+E000 to U+E01F; false (and _bytes untouched) for any other text.
Bool profileTextAsBytes(const WString& _text, String& _bytes);

}  // namespace Engine
