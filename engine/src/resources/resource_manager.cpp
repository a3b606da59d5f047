/*
 * Hands out counted references to loaded resources from one table keyed by lowercased path. A
 * getter lowercases its path, looks in the table and, on a miss, builds the object through the
 * creator registered for its type; getXML builds its document itself. Side tables follow the main
 * one: the key of each cached resource, the graphics resources and the resources forgotten by
 * path. A resource's destructor calls back into releaseResource by pointer, which removes it from
 * all of them, so the loops that delete work from copied lists or unhook an entry first.
 */
#include "resources/resource_manager.h"

#include <memory>

#include "base/error.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "resources/resource_creators.h"
#include "resources/resource_kinds.h"

namespace Engine
{

namespace
{

// Bytes outside A to Z pass through unchanged, so the result does not depend on the locale and the
// bytes of a multi-byte character survive.
char lowerAscii(char _c)
{
    return (_c >= 'A' && _c <= 'Z') ? char(_c - 'A' + 'a') : _c;
}

String lowered(const String& _path)
{
    String key = _path;
    key.toLower();
    return key;
}

}  // namespace

cResourceManager* getResourceManager()
{
    return cResourceManager::instance();
}

// The first differing byte decides, after lowering; if one name is the start of the other, the
// shorter comes first. "UI/A.png" and "ui/a.PNG" differ nowhere and are equally long, so neither
// is less and the map takes them for one key.
bool cResourceManager::sNoCaseLess::operator()(const String& _a, const String& _b) const
{
    const std::size_t common = std::min(_a.size(), _b.size());
    for (std::size_t i = 0; i < common; ++i)
    {
        // Compared as unsigned, so that bytes from 0x80 up sort after ASCII whether or not char is
        // signed.
        const unsigned char a = static_cast<unsigned char>(lowerAscii(_a[i]));
        const unsigned char b = static_cast<unsigned char>(lowerAscii(_b[i]));
        if (a != b)
            return a < b;
    }
    return _a.size() < _b.size();
}

cResourceManager::cResourceManager()
{
    try
    {
        readAtlases();
    }
    catch (...)
    {
        // No destructor runs for a manager whose construction fails: the
        // documents already read go here.
        deleteAll();
        throw;
    }
}

cResourceManager::~cResourceManager()
{
    deleteAll();
}

void cResourceManager::deleteAll()
{
    // Each entry leaves the tables before its object goes, so the destructor's
    // call back into releaseResource finds nothing left to do.
    while (!m_resources.empty())
    {
        // The pointer is copied out first, because erasing the entry ends the life of the pair it
        // is read from.
        iResourcePtr resource = m_resources.begin()->second;
        m_resources.erase(m_resources.begin());
        m_resource_names.erase(resource);
        m_graphics_resources.erase(resource);
        delete resource;
    }
    // The set is swapped out before the deletes: each destructor may erase itself from
    // m_forgotten, which would invalidate the iterator of a loop over that set.
    std::unordered_set<iResourcePtr> forgotten;
    forgotten.swap(m_forgotten);
    for (iResourcePtr resource : forgotten)
        delete resource;
}

iResourcePtr cResourceManager::findCached(const String& _key, eResourceType _type)
{
    auto found = m_resources.find(_key);
    if (found == m_resources.end())
        return nullptr;
    // Callers cast the result to the class of the type without a further check, so a key cached
    // under another type has to stop here.
    if (found->second->getType() != _type)
        throw "Wrong resource type.";
    return found->second->addRef();
}

// Adds no reference: the one a new resource starts with belongs to the caller. emplace keeps an
// existing entry, so the key must not be cached yet; the callers look it up first.
void cResourceManager::cache(const String& _key, iResourcePtr _resource)
{
    m_resources.emplace(_key, _resource);
    m_resource_names.emplace(_resource, _key);
}

iResourcePtr cResourceManager::getCreated(const String& _key, eResourceType _type)
{
    if (iResourcePtr cached = findCached(_key, _type))
        return cached;
    const fResourceCreator create = getResourceCreator(_type);
    if (!create)
        throw "No creator is registered for the resource type.";
    iResourcePtr resource = create(_key);
    // Cached only once the creator has returned, so a creator that throws leaves no entry behind
    // and the next request tries again.
    cache(_key, resource);
    return resource;
}

// A picture packed into an atlas resolves to the texture of its page, and the caller finds the
// region through getAtlasItem. A picture with index 2 gives the texture of m_atlas_paths[2]; other
// names are loaded as textures of their own.
iResourcePtr cResourceManager::getTexture(const String& path)
{
    GUARD_BEGIN
    const String key = lowered(path);
    auto packed = m_atlas_items.find(key);
    if (packed != m_atlas_items.end())
    {
        // The index comes from the atlas data, so it is checked before use: with 3 pages, 0 to 2
        // pass, while -1 and 3 throw.
        const Int index = packed->second.index;
        if (index < 0 || std::size_t(index) >= m_atlas_paths.size())
            throw String("No atlas page for \"") + path + "\".";
        // The page is loaded under its own key, without a second atlas
        // lookup: a page listed as a picture would otherwise ask for itself
        // until the stack runs out.
        const String page_key = lowered(m_atlas_paths[std::size_t(index)]);
        iResourcePtr page = getCreated(page_key, RT_TEXTURE);
        m_graphics_resources.insert(page);
        // Set on each request, so a page first loaded by its own path is also flagged as soon as a
        // picture on it is asked for.
        static_cast<iTextureResource*>(page)->setAtlas(true);
        return page;
    }
    iResourcePtr texture = getCreated(key, RT_TEXTURE);
    m_graphics_resources.insert(texture);
    return texture;
    GUARD_END("iResourcePtr cResourceManager::getTexture(const String &path)")
}

iResourcePtr cResourceManager::getShader(const String& path)
{
    GUARD_BEGIN
    iResourcePtr shader = getCreated(lowered(path), RT_SHADER);
    // Being in this set is what makes preResetGraphics and restoreGraphics visit the shader.
    // Repeated requests insert it again without effect.
    m_graphics_resources.insert(shader);
    return shader;
    GUARD_END("iResourcePtr cResourceManager::getShader(const String &path)")
}

iResourcePtr cResourceManager::getSound(const String& _path)
{
    GUARD_BEGIN
    return getCreated(lowered(_path), RT_SOUND);
    GUARD_END("iResourcePtr cResourceManager::getSound(const String &_path)")
}

// Like sounds and animations, fonts are not entered in the graphics set, so a device reset passes
// them by.
iResourcePtr cResourceManager::getFont(const String& _path)
{
    GUARD_BEGIN
    return getCreated(lowered(_path), RT_FONT);
    GUARD_END("iResourcePtr cResourceManager::getFont(const String &_path)")
}

iResourcePtr cResourceManager::getMesh(const String& path)
{
    GUARD_BEGIN
    iResourcePtr mesh = getCreated(lowered(path), RT_MESH);
    m_graphics_resources.insert(mesh);
    return mesh;
    GUARD_END("iResourcePtr cResourceManager::getMesh(const String &path)")
}

iResourcePtr cResourceManager::getAnimation(const String& _path)
{
    GUARD_BEGIN
    return getCreated(lowered(_path), RT_ANIMATION);
    GUARD_END("iResourcePtr cResourceManager::getAnimation(const String &_path)")
}

// The key stays in m_loading while the document is built. If a.xml includes b.xml and that
// includes a.xml, the third call finds "a.xml" still there and throws; each level then removes its
// own key on the way out.
iXML* cResourceManager::getXML(const String& path)
{
    GUARD_BEGIN
    const String key = lowered(path);
    if (iResourcePtr cached = findCached(key, RT_XML))
        return static_cast<cXML*>(cached);

    // A document that includes itself, directly or through other files, would
    // otherwise be loaded again and again until the stack runs out.
    if (!m_loading.insert(key).second)
        throw String("Circular include of \"") + path + "\".";
    std::unique_ptr<cXML> document;
    try
    {
        document = std::make_unique<cXML>(path);
    }
    catch (...)
    {
        // Without this a failed load would leave the key behind, and each later request for the
        // document would be reported as a circular include.
        m_loading.erase(key);
        throw;
    }
    m_loading.erase(key);

    cXML* result = document.get();
    cache(key, result);
    // The tables take over only after cache has returned; until then the unique_ptr owns the
    // document.
    document.release();
    return result;
    GUARD_END("iXML * cResourceManager::getXML(const String &path)")
}

// Forgets the resource without deleting it: holders keep a valid pointer, and the next request for
// the path loads a new object. The path is looked up as given, so it must already be the
// lowercased key.
void cResourceManager::releaseResource(const String& _path)
{
    GUARD_BEGIN
    auto found = m_resources.find(_path);
    if (found == m_resources.end())
        return;
    iResourcePtr resource = found->second;
    m_resources.erase(found);
    m_resource_names.erase(resource);
    m_graphics_resources.erase(resource);
    // Once out of m_resources the object is no longer seen by deleteUseless, so this set is the
    // manager's remaining way to reach it.
    m_forgotten.insert(resource);
    GUARD_END("void cResourceManager::releaseResource(const String &_path)")
}

// Only takes the pointer out of the tables and deletes nothing, since it runs while the resource
// is being destroyed. A pointer that is in none of them is accepted without error.
void cResourceManager::releaseResource(iResourcePtr resource)
{
    GUARD_BEGIN
    auto named = m_resource_names.find(resource);
    if (named != m_resource_names.end())
    {
        // The main entry goes first, because its key is read from the name record that the next
        // line destroys.
        m_resources.erase(named->second);
        m_resource_names.erase(named);
    }
    m_graphics_resources.erase(resource);
    m_forgotten.erase(resource);
    GUARD_END("void cResourceManager::releaseResource(iResourcePtr resource)")
}

void cResourceManager::deleteAllSoundResource()
{
    GUARD_BEGIN
    std::vector<iResourcePtr> sounds;
    // Collected first, since every delete erases from m_resources and would break a loop running
    // over it.
    for (const auto& [key, resource] : m_resources)
    {
        if (resource->getType() == RT_SOUND)
            sounds.push_back(resource);
    }
    // Each destructor takes its sound out of the tables.
    for (iResourcePtr sound : sounds)
        delete sound;
    GUARD_END("void cResourceManager::deleteAllSoundResource()")
}

void cResourceManager::preResetGraphics()
{
    GUARD_BEGIN
    for (const auto& [key, resource] : m_resources)
    {
        if (m_graphics_resources.count(resource))
            resource->preUpdate();
    }
    GUARD_END("void cResourceManager::preResetGraphics()")
}

void cResourceManager::restoreGraphics()
{
    GUARD_BEGIN
    for (const auto& [key, resource] : m_resources)
    {
        if (m_graphics_resources.count(resource))
            resource->update();
    }
    GUARD_END("void cResourceManager::restoreGraphics()")
}

void cResourceManager::refresh()
{
    GUARD_BEGIN
    for (const auto& [key, resource] : m_resources)
    {
        if (resource->getType() == RT_TEXTURE)
        {
            // The same pair of calls as around a device reset, made back to back and for textures
            // alone.
            resource->preUpdate();
            resource->update();
        }
    }
    GUARD_END("void cResourceManager::refresh()")
}

// The reference points into m_resource_names, so it holds only until the resource is released or
// deleted.
const String& cResourceManager::getResourceName(iResourceCPtr const _resource) const
{
    GUARD_BEGIN
    auto named = m_resource_names.find(_resource);
    if (named == m_resource_names.end())
        throw "Unknown resource.";
    return named->second;
    GUARD_END(
        "const String & cResourceManager::getResourceName(iResourceCPtr const _resource) const")
}

// The keys are copied in a first pass because the deletes change the map. A resource whose count
// falls below 1 only during the second pass is not in the list and waits for the next call.
void cResourceManager::deleteUseless()
{
    std::vector<String> useless;
    for (const auto& [key, resource] : m_resources)
    {
        if (resource->getRefCount() < 1)
            useless.push_back(key);
    }
    // Looked up again one by one: a resource's destructor may give up others.
    for (const String& key : useless)
    {
        auto found = m_resources.find(key);
        if (found != m_resources.end() && found->second->getRefCount() < 1)
            delete found->second;
    }
}

void cResourceManager::clear()
{
    GUARD_BEGIN
    deleteUseless();
    GUARD_END("void cResourceManager::clear()")
}

void cResourceManager::clearUseless()
{
    GUARD_BEGIN
    deleteUseless();
    GUARD_END("void cResourceManager::clearUseless()")
}

void cResourceManager::collectResources(std::set<String>& _names)
{
    GUARD_BEGIN
    _names.clear();
    for (const auto& [key, resource] : m_resources)
        _names.insert(key);
    GUARD_END("void cResourceManager::collectResources(std::set<String> &_names)")
}

void cResourceManager::getResourceByExtension(const String& path)
{
    GUARD_BEGIN
    // The reference is kept: the preload screen pins what it loads this way.
    switch (getTypeByExtension(cFileManager::getFileExt(path)))
    {
        case RT_TEXTURE:
            getTexture(path);
            break;
        case RT_XML:
            getXML(path);
            break;
        case RT_FONT:
            getFont(path);
            break;
        case RT_SHADER:
            getShader(path);
            break;
        case RT_SOUND:
            getSound(path);
            break;
        case RT_MESH:
            getMesh(path);
            break;
        case RT_ANIMATION:
            getAnimation(path);
            break;
        // An extension that no getter serves is skipped without an error.
        default:
            break;
    }
    GUARD_END("void cResourceManager::getResourceByExtension(const String &path)")
}

Bool cResourceManager::unloadUselessResource(const String& path)
{
    GUARD_BEGIN
    auto found = m_resources.find(path);
    if (found == m_resources.end())
        return false;
    // Only the count goes down; the entry stays cached until deleteUseless finds the count below
    // 1.
    return found->second->release();
    GUARD_END("Bool cResourceManager::unloadUselessResource(const String &path)")
}

// Extensions are expected in lower case and without the dot; whatever is not listed gives RT_NONE.
eResourceType cResourceManager::getTypeByExtension(const String& ext)
{
    if (ext == "dds" || ext == "jng" || ext == "png" || ext == "jpg" || ext == "tga" ||
        ext == "bmp")
        return RT_TEXTURE;
    if (ext == "xml")
        return RT_XML;
    if (ext == "fnt")
        return RT_FONT;
    if (ext == "vsh")
        return RT_SHADER;
    if (ext == "ogg" || ext == "wav")
        return RT_SOUND;
    if (ext == "mesh")
        return RT_MESH;
    if (ext == "anim")
        return RT_ANIMATION;
    return RT_NONE;
}

}  // namespace Engine
