// The resource log: every cached resource's key and type as a small
// "ResourceLog" document, and the loading of a slice of such a log. The
// loading screens preload from a log a few entries per frame.

#include <memory>

#include "base/error.h"
#include "base/from_string.h"
#include "files/file_manager.h"
#include "files/string_io.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "resources/resource_report.h"

namespace Engine
{

namespace
{


// The reverse of keyText; a text with characters above U+00FF (written by
// hand) is taken as UTF-8. No length limit: a cut path would load another file.
String narrowed(const WString& _text)
{
    String result;
    result.reserve(_text.size());
    for (char16_t c : _text)
    {
        if (c > 0xFF)
            return toUTF8(_text);
        result.push_back(char(c));
    }
    return result;
}

}  // namespace

void cResourceManager::resourcesToLog(const String& _path)
{
    GUARD_BEGIN
    WString text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<ResourceLog>\n";
    for (const auto& [key, resource] : m_resources)
    {
        // The key goes into an attribute: &, <, > and quotes in a path must
        // not end it or break the document.
        text += u"<Tag Path=\"" + escapeXml(keyText(key)) + u"\" Type=\"" +
                toWString(Int(resource->getType())) + u"\" />\n";
    }
    text += u"</ResourceLog>";

    cFileManager* files = getFileManager();
    if (!files)
        throw "There is no file manager to write the resource log.";
    std::unique_ptr<iFile> file(files->create(_path, true));
    writeWStringAsRaw(file.get(), text.data(), ULong(text.size()));
    GUARD_END("void cResourceManager::resourcesToLog(const String &_path)")
}

void cResourceManager::logToResources(iXML* log, UInt from, UInt to)
{
    GUARD_BEGIN
    if (!log)
        throw "No resource log to load from.";
    for (UInt i = from; i < to; ++i)
    {
        iXML* entry = nullptr;
        if (!log->get(i, entry) || !entry)
            continue;
        const String path = narrowed((*entry)[u"Path"]);
        Int type = -1;
        fromString(type, (*entry)[u"Type"]);
        switch (type)
        {
            case RT_TEXTURE:
                getTexture(path)->release();
                break;
            case RT_XML:
                getXML(path)->release();
                break;
            case RT_FONT:
                getFont(path)->release();
                break;
            case RT_SHADER:
                getShader(path)->release();
                break;
            case RT_SOUND:
                getSound(path)->release();
                break;
            case RT_MESH:
                getMesh(path)->release();
                break;
            case RT_ANIMATION:
                getAnimation(path)->release();
                break;
            default:
                break;
        }
    }
    GUARD_END("void cResourceManager::logToResources(iXML *log, UInt from, UInt to)")
}

}  // namespace Engine
