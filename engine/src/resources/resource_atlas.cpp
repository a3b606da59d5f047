// Texture atlases: pictures packed into page textures. "atlases.xml" lists the
// pages, each with its texture path ("Path") and a map document ("Map") that
// gives every packed picture's name ("Name") and rectangle in pixels ("Pos",
// "Size"). A request for a packed picture returns its page, flagged as an
// atlas; the caller asks for the rectangle separately.

#include "base/error.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "resources/resource_kinds.h"
#include "resources/resource_manager.h"

namespace Engine
{

namespace
{

// Latin-1 letters are lowered as well as ASCII ones; U+00D7 is no letter.
char16_t lowerWide(char16_t _c)
{
    if (_c >= u'A' && _c <= u'Z')
        return char16_t(_c - u'A' + u'a');
    if (_c >= 0xC0 && _c <= 0xDE && _c != 0xD7)
        return char16_t(_c + 0x20);
    return _c;
}

// The form in which page paths and picture names are kept: lower case, with
// slashes.
WString normalisedName(const WString& _text)
{
    WString result = _text;
    for (char16_t& c : result)
    {
        c = lowerWide(c);
        if (c == u'\\')
            c = u'/';
    }
    return result;
}

}  // namespace

void cResourceManager::readAtlases()
{
    GUARD_BEGIN
    if (!getFileManager() || !getFileManager()->isExist("atlases.xml"))
        return;
    iXML* atlases = getXML("atlases.xml");
    const UInt pages = atlases->getNodeCount();
    for (UInt i = 0; i < pages; ++i)
    {
        iXML* page = nullptr;
        if (!atlases->get(i, page) || !page)
            continue;
        WString path;
        page->getNode("Path", path);
        m_atlas_paths.push_back(normalisedName(path).toString());

        sAtlasItem item;
        item.index = Int(m_atlas_paths.size() - 1);
        WString map_path;
        page->getNode("Map", map_path);
        iXML* map = getXML(map_path.toString());
        const UInt pictures = map->getNodeCount();
        for (UInt j = 0; j < pictures; ++j)
        {
            iXML* picture = nullptr;
            if (!map->get(j, picture) || !picture)
                continue;
            WString name;
            picture->getNode("Name", name);
            // A missing "Pos" or "Size" keeps the previous picture's value.
            picture->getNode("Pos", item.pos);
            picture->getNode("Size", item.size);
            String key = normalisedName(name).toString();
            key.toLower();
            // The first region listed under a name stays.
            m_atlas_items.emplace(key, item);
        }
        map->release();
    }
    atlases->release();
    GUARD_END("cResourceManager::cResourceManager()")
}

Bool cResourceManager::isAtlasTexture(iResourcePtr texture)
{
    GUARD_BEGIN
    if (!texture)
        return false;
    if (texture->getType() != RT_TEXTURE)
        return false;
    return static_cast<iTextureResource*>(texture)->isAtlas();
    GUARD_END("Bool cResourceManager::isAtlasTexture(iResourcePtr texture)")
}

Bool cResourceManager::isAtlasPage(const String& path)
{
    GUARD_BEGIN
    for (const String& page : m_atlas_paths)
    {
        if (page == path)
            return true;
    }
    return false;
    GUARD_END("Bool cResourceManager::isAtlasPage(const String &path)")
}

Bool cResourceManager::isInAtlas(iResourcePtr resource)
{
    GUARD_BEGIN
    if (!resource)
        throw "No resource to look up in the atlases.";
    return isInAtlas(resource->getName());
    GUARD_END("Bool cResourceManager::isInAtlas(iResourcePtr resource)")
}

Bool cResourceManager::isInAtlas(const String& name)
{
    GUARD_BEGIN
    String key = name;
    key.toLower();
    return m_atlas_items.count(key) != 0;
    GUARD_END("Bool cResourceManager::isInAtlas(const String &name)")
}

const sAtlasItem& cResourceManager::getAtlasItem(const String& name)
{
    GUARD_BEGIN
    static const sAtlasItem s_none;
    String key = name;
    key.toLower();
    auto found = m_atlas_items.find(key);
    if (found == m_atlas_items.end())
        return s_none;
    return found->second;
    GUARD_END("const sAtlasItem & cResourceManager::getAtlasItem(const String &name)")
}

}  // namespace Engine
