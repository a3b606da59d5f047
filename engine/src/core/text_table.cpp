/*
 * Loads pairs of text and translation into a map at construction and answers lookups from it. With
 * the dump flag set, getString() also records each text it misses, and the destructor hands that
 * set to dump(), which writes it out as a new strings document. The lookup is const, yet it
 * changes the mutable maps and one static string, so calls from several threads need a lock
 * outside.
 */
#include "core/text_table.h"

#include <memory>

#include "base/error.h"
#include "core/constants.h"
#include "core/error_report.h"
#include "files/file_manager.h"
#include "files/string_io.h"
#include "files/xml.h"
#include "resources/resource_manager.h"

namespace Engine
{

namespace
{

const char* const kStringsFile = "sys/strings.xml";
const char* const kDumpFile = "strdubp.xml";

}  // namespace

cStringManager::cStringManager()
{
    GUARD_BEGIN
    if (iConstants* constants = getConstants())
        constants->getPropertyT(u"game", u"DumpStrings", m_dump_strings);
    load();
    GUARD_END("cStringManager::cStringManager()")
}

cStringManager::~cStringManager()
{
    try
    {
        GUARD_BEGIN
        if (m_dump_strings)
            dump();
        GUARD_END("cStringManager::~cStringManager()")
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
}

void cStringManager::load()
{
    cFileManager* files = getFileManager();
    // Without the file the table stays empty: every text answers itself.
    if (!files || !files->isExist(kStringsFile))
        return;
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    iXML* document = resources->getXML(kStringsFile);
    iXML* entry = nullptr;
    for (UInt i = 0; document->get(i, entry); ++i)
    {
        // Declared inside the loop, so each entry starts with empty strings and nothing carries
        // over from the one before.
        WString text;
        WString translation;
        entry->getNode("text", text);
        entry->getNode("translation", translation);
        // When a text occurs twice, the later entry wins.
        m_translations[text] = translation;
    }
    document->release();
}

const WString& cStringManager::getString(const WString& _string) const
{
    GUARD_BEGIN
    if (_string.empty())
        return _string;
    auto found = m_translations.find(_string);
    if (found != m_translations.end())
        return found->second;
    static WString s_missing;
    s_missing = _string;
    if (m_dump_strings)
    {
        // A missing "Play" becomes "!!!!!!!Play". It is stored as a translation, so the next
        // request is an ordinary hit, while the set keeps the bare key for the dump.
        s_missing = u"!!!!!!!" + _string;
        m_translations[_string] = s_missing;
        m_missing.insert(_string);
    }
    return s_missing;
    GUARD_END("const WString& cStringManager::getString(const WString& _string) const")
}

void cStringManager::dump() const
{
    WString text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Strings>";
    // The set yields each missing text once, in code unit order, however often it was requested.
    for (const WString& key : m_missing)
    {
        text += u"<s>\n<text>";
        text += key;
        text += u"</text>\n<translation>";
        text += key;
        text += u"</translation>\n</s>";
    }
    text += u"</Strings>";

    cFileManager* files = getFileManager();
    if (!files)
        throw "File manager is not created.";
    std::unique_ptr<iFile> file(files->create(kDumpFile, true));
    // The length passed is in UTF-16 units but the result counts bytes: 50 units must come back as
    // 100.
    const ULong written = writeWStringAsRaw(file.get(), text.data(), ULong(text.size()));
    file->close();
    // A short write would otherwise leave a cut dump without a word.
    if (written != ULong(text.size() * 2))
        throw String("File \"") + kDumpFile + "\" was not written completely.";
}

}  // namespace Engine
