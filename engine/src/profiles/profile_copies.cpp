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

// The document of one copy, or none when the index does not know the file or
// the file does not load (an empty file does not either).
iXML* readOne(const String& _path)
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
    return nullptr;
}

void dropCached(const String& _path)
{
    if (cResourceManager* resources = getResourceManager())
        resources->releaseResource(_path);
}

}  // namespace

iXML* read(const String& _main, const String& _backup, Bool* _unread)
{
    GUARD_BEGIN
    iXML* document = readOne(_main);
    if (!document)
        document = readOne(_backup);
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
