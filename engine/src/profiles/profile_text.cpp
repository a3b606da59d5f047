/*
 * Prepares text for XML and turns byte strings into text and back. Wide text passes through
 * xmlHoldableText, which drops what XML cannot carry, and profileXmlText escapes only what is
 * left. Byte strings lose nothing: bytesAsProfileText moves control bytes to a range of their own,
 * and profileTextAsBytes undoes the move.
 */
#include "profiles/profile_text.h"

#include "base/log.h"
#include "files/string_io.h"

namespace Engine
{

namespace
{

// The first unit of the bytes' own range above U+DFFF.
constexpr char16_t kByteRangeStart = 0xE000;

Bool isControlByte(unsigned _value)
{
    return _value < 0x20 && _value != u'\t' && _value != u'\n' && _value != u'\r';
}

Bool isHighSurrogate(char16_t _unit)
{
    return _unit >= 0xD800 && _unit <= 0xDBFF;
}

Bool isLowSurrogate(char16_t _unit)
{
    return _unit >= 0xDC00 && _unit <= 0xDFFF;
}

// The log is only a record: failing to write it must not add an error.
void logLeftOut(const WString& _what)
{
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"error", false, true)
                ->printf("Characters that a profile file cannot hold were left out of %s.",
                         toUTF8(_what).c_str());
    }
    catch (...)
    {
    }
}

}  // namespace

WString xmlHoldableText(const WString& _text, const WString& _what)
{
    WString kept;
    kept.reserve(_text.size());
    Bool left_out = false;
    for (std::size_t i = 0; i < _text.size(); ++i)
    {
        const char16_t unit = _text[i];
        // A whole pair is copied at once and the index skips its low half. A high half at the end
        // of the text, or before an ordinary letter, falls through and is dropped alone.
        if (isHighSurrogate(unit) && i + 1 < _text.size() && isLowSurrogate(_text[i + 1]))
        {
            kept.push_back(unit);
            kept.push_back(_text[++i]);
            continue;
        }
        if (isControlByte(unit) || isHighSurrogate(unit) || isLowSurrogate(unit) ||
            unit == 0xFFFE || unit == 0xFFFF)
        {
            left_out = true;
            continue;
        }
        kept.push_back(unit);
    }
    if (left_out)
        logLeftOut(_what);
    return kept;
}

WString profileXmlText(const WString& _text, const WString& _what)
{
    return escapeXml(xmlHoldableText(_text, _what));
}

WString bytesAsProfileText(const String& _bytes)
{
    WString text;
    text.reserve(_bytes.size());
    for (char byte : _bytes)
    {
        const unsigned value = static_cast<unsigned char>(byte);
        // Byte 0x01 becomes U+E001, while 0x09 and 0xE9 keep their values as U+0009 and U+00E9.
        text.push_back(isControlByte(value) ? char16_t(kByteRangeStart + value) : char16_t(value));
    }
    return text;
}

Bool profileTextAsBytes(const WString& _text, String& _bytes)
{
    // Filled apart from the caller's string, which is assigned only once the last unit has passed.
    String bytes;
    bytes.reserve(_text.size());
    for (char16_t unit : _text)
    {
        // Control units that were never moved are taken too, so U+0001 and U+E001 both give byte
        // 0x01.
        if (unit <= 0xFF)
            bytes.push_back(char(unit));
        else if (unit >= kByteRangeStart && unit < kByteRangeStart + 0x20)
            bytes.push_back(char(unit - kByteRangeStart));
        else
            return false;
    }
    _bytes = std::move(bytes);
    return true;
}

}  // namespace Engine
