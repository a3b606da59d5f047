/*
 * Turns a text-table key and its values into a notice on screen. noticeText translates the key and
 * fills in the numbered marks, and showNotice puts the result in a cSystemMessage and logs it.
 * When the translation throws, the bare key is shown instead; when the showing throws, the text
 * and the cause go to the error log. errorCause stands apart and shortens a collected error trail
 * to its leading lines.
 */
#include "dialogs/window_notice.h"

#include "base/log.h"
#include "core/text_table.h"
#include "dialogs/system_message.h"
#include "resources/resource_manager.h"

using namespace Engine;

namespace
{

const char* const kNoticeLayout = "UI/NoticeMessage.xml";

// The search resumes behind the inserted value, so a value that contains the mark itself is not
// replaced again. The mark must not be empty, as an empty one is found at every position.
void replaceMark(WString& _text, const WString& _mark, const WString& _value)
{
    for (std::size_t at = _text.find(_mark); at != WString::npos;
         at = _text.find(_mark, at + _value.size()))
        _text.replace(at, _mark.size(), _value);
}

// Call only from within a catch block: the bare throw raises the exception being handled again so
// that its type can be sorted here. With none being handled it ends the program.
String currentErrorText()
{
    try
    {
        throw;
    }
    catch (const String& _error)
    {
        return _error;
    }
    catch (const char* _error)
    {
        return _error ? _error : "";
    }
    catch (...)
    {
        return "unknown error";
    }
}

}  // namespace

WString noticeText(const WString& _key, const NOTICE_PARAMS& _params)
{
    const cStringManager* strings = getStringManager();
    // Without a string table the key serves as the text, and marks in it are still replaced.
    WString text = strings ? WString(strings->getString(_key)) : _key;
    // The closing percent sign keeps "%param1%" from matching the start of "%param10%". Values
    // already inserted are searched again for the later marks.
    for (std::size_t i = 0; i < _params.size(); ++i)
        replaceMark(text, u"%param" + toWString(UInt(i)) + u"%", _params[i]);
    return text;
}

namespace
{

// The notice's views with the text; the log line names what it shows.
void showNotice(const WString& _text, const String& _what)
{
    try
    {
        if (!getResourceManager())
            throw "No resources to show it with.";
        // The pointer is not kept: the message hands itself to deletion on OK.
        auto* message = new cSystemMessage(nullptr, kNoticeLayout);
        message->show();
        message->enable();
        message->setText(_text);
        writeLogLine(u"game", "Notice shown: " + _what + ": " + toUTF8(_text));
    }
    catch (...)
    {
        writeLogLine(u"error",
                     "The notice \"" + toUTF8(_text) + "\" can't be shown: " + currentErrorText());
    }
}

}  // namespace

void showWindowNotice(const WString& _key, const NOTICE_PARAMS& _params)
{
    WString text = _key;
    try
    {
        text = noticeText(_key, _params);
    }
    catch (...)
    {
    }
    showNotice(text, toUTF8(_key));
}

void showWindowNoticeText(const WString& _text)
{
    showNotice(_text, "text");
}

void showUnreadProfileNotice(const WString& _player, const std::vector<String>& _kept_as)
{
    if (_kept_as.empty())
        return;
    // The copies lie side by side: the folder once, then each name.
    const String& first = _kept_as.front();
    const std::size_t slash = first.rfind('/');
    const String folder = slash == String::npos ? String() : String(first.substr(0, slash));
    WString names;
    for (const String& path : _kept_as)
    {
        if (!names.empty())
            names += u", ";
        // "save/a.bak" and "save/b.bak" give the folder "save" and the names "a.bak, b.bak". A
        // path without a slash is taken whole.
        names += toWString(String(path.substr(path.rfind('/') + 1)));
    }
    // With a player the name takes "%param0%" and the folder and names move up to "%param1%" and
    // "%param2%", so the two texts number their marks differently.
    if (_player.empty())
        showWindowNotice(u"IDS_NOTICE_PLAYERS_UNREAD", {toWString(folder), names});
    else
        showWindowNotice(u"IDS_NOTICE_PLAYER_UNREAD", {_player, toWString(folder), names});
}

String errorCause(const String& _trail)
{
    // The error's own lines come first (a failed write adds the system's
    // reason below its own); each guard after them names a method, with its
    // parameter list.
    String cause;
    std::size_t start = 0;
    while (start < _trail.size())
    {
        std::size_t end = _trail.find('\n', start);
        if (end == String::npos)
            end = _trail.size();
        const String line = _trail.substr(start, end - start);
        // A parenthesis marks a guard's line only once some cause has been collected, so a first
        // line with one is kept. "No file", "Access denied." and "void load()" give "No file.
        // Access denied."
        if (!cause.empty() && line.find('(') != String::npos)
            break;
        if (!line.empty())
        {
            if (!cause.empty())
                cause += ' ';
            cause += line;
            if (cause.back() != '.')
                cause += '.';
        }
        start = end + 1;
    }
    return cause;
}
