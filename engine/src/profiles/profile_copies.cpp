#include "profiles/profile_copies.h"

#include <exception>

#include "base/error.h"
#include "base/log.h"
#include "files/file_manager.h"
#include "files/string_io.h"
#include "files/xml.h"
#include "resources/resource_manager.h"

namespace Engine
{

namespace ProfileCopies
{

namespace
{

void logText(const String& _text)
{
    // The log is only a record: failing to write it must not add an error.
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"error", false, true)->printf("%s", _text.c_str());
    }
    catch (...)
    {
    }
}

// The text of the error in flight, whatever was thrown.
String currentErrorText()
{
    try
    {
        throw;
    }
    catch (const String& _text)
    {
        return _text;
    }
    catch (const char* _text)
    {
        return _text ? String(_text) : String();
    }
    catch (const std::exception& _error)
    {
        return _error.what();
    }
    catch (...)
    {
        return "Unknown error.";
    }
}

// After the name of a copy the document loader renamed aside (files/xml.h).
const char* const kDamagedSuffix = ".damaged";

// The document of one copy, or none when the index does not know the file or
// the file does not load (an empty file does not either). A copy that does
// not load and is gone from its name was renamed aside: its new full path
// goes to _set_aside.
iXML* readOne(const String& _path, std::vector<String>& _set_aside)
{
    cFileManager* files = getFileManager();
    cResourceManager* resources = getResourceManager();
    if (!files || !resources || !files->isExist(_path))
        return nullptr;
    try
    {
        return resources->getXML(_path);
    }
    catch (...)
    {
        logCurrentError(("The profile file \"" + _path + "\" can't be read.").c_str());
    }
    const String aside = _path + kDamagedSuffix;
    if (!files->isCommonExist(_path) && files->isCommonExist(aside))
        _set_aside.push_back(files->getCommonFolder() + "/" + aside);
    return nullptr;
}

void dropCached(const String& _path)
{
    if (cResourceManager* resources = getResourceManager())
        resources->releaseResource(_path);
}

}  // namespace

iXML* read(const String& _main, const String& _backup, Bool* _unread,
           std::vector<String>* _set_aside)
{
    GUARD_BEGIN
    std::vector<String> set_aside;
    iXML* document = readOne(_main, set_aside);
    if (!document)
        document = readOne(_backup, set_aside);
    if (_set_aside && !document)
        *_set_aside = set_aside;
    if (_unread)
    {
        cFileManager* files = getFileManager();
        *_unread =
            !document && files && (files->isCommonExist(_main) || files->isCommonExist(_backup));
    }
    return document;
    GUARD_END("iXML* ProfileCopies::read(const String &_main, const String &_backup)")
}

void write(const String& _main, const String& _backup, const WString& _text)
{
    GUARD_BEGIN
    // The backup is written only once the main copy is complete: a refused
    // write leaves both old copies, and a later one at worst an old backup
    // beside a new main copy.
    writeWStringAsXml(_main, _text);
    dropCached(_main);
    writeWStringAsXml(_backup, _text);
    dropCached(_backup);
    GUARD_END(
        "void ProfileCopies::write(const String &_main, const String &_backup, const WString "
        "&_text)")
}

void remove(const String& _path)
{
    GUARD_BEGIN
    dropCached(_path);
    if (cFileManager* files = getFileManager())
        files->deleteFile(_path);
    GUARD_END("void ProfileCopies::remove(const String &_path)")
}

void logCurrentError(const char* _context)
{
    String text;
    try
    {
        text = String(_context) + "\n" + currentErrorText();
    }
    catch (...)
    {
        return;
    }
    logText(text);
}

}  // namespace ProfileCopies

}  // namespace Engine
