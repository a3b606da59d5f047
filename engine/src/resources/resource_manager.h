#pragma once
// The cache of loaded resources, keyed by the path they were first requested
// with, lowercased (A to Z only; nothing else is normalised, so a path with
// back-slashes is another key). Every getter hands out one reference; a
// cached resource is handed out again without reading its file. A resource
// whose count falls to 0 stays cached; only clearUseless and clear delete
// such resources, and the manager's destructor deletes whatever is left.

#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/engine_string.h"
#include "base/singleton.h"
#include "files/resource.h"
#include "files/resource_cache.h"
#include "resources/atlas_item.h"

namespace Engine
{

class iXML;
class iFile;

// getXML, releaseResource and getResourceName come from the cache interface,
// through which the files layer below reaches the manager.
class iResourceManager : public iResourceCache
{
public:
    virtual ~iResourceManager() {}
    virtual iResourcePtr getTexture(const String& path) = 0;
    virtual iResourcePtr getFont(const String& _path) = 0;
    virtual iResourcePtr getSound(const String& _path) = 0;
    virtual iResourcePtr getMesh(const String& path) = 0;
    virtual iResourcePtr getAnimation(const String& _path) = 0;
    // Deletes every cached sound, whatever its count.
    virtual void deleteAllSoundResource() = 0;
    // Around a device reset: the cached textures, shaders and meshes give up
    // their device objects and make them again.
    virtual void preResetGraphics() = 0;
    virtual void restoreGraphics() = 0;
    // Reads every cached texture from its file again.
    virtual void refresh() = 0;
    // Writes the key and type of every cached resource as a "ResourceLog"
    // document (UTF-16) into the writable folder.
    virtual void resourcesToLog(const String& _path) = 0;
    // Loads the entries from (inclusive) to to (exclusive) of such a log and
    // gives each reference back at once, so they stay cached unused.
    virtual void logToResources(iXML* log, UInt from, UInt to) = 0;
    // Both delete the cached resources that nobody holds (count below 1).
    virtual void clear() = 0;
    virtual void clearUseless() = 0;
    // Writes the plain-text (UTF-16) listing of the cached textures, meshes
    // and animations with their sizes into an open file.
    virtual void report(iFile* file) = 0;
    // Fills the set with the key of every cached resource.
    virtual void collectResources(std::set<String>& _names) = 0;
    // Loads the path with the getter of its extension and keeps the reference.
    virtual void getResourceByExtension(const String& path) = 0;
    // Gives one reference of the cached path back; false when not cached.
    virtual Bool unloadUselessResource(const String& path) = 0;
    // Whether the texture (or none) was handed out as an atlas page.
    virtual Bool isAtlasTexture(iResourcePtr texture) = 0;
    // Whether the path is one of the atlas page paths as stored: lower case,
    // with slashes.
    virtual Bool isAtlasPage(const String& path) = 0;
    virtual Bool isInAtlas(iResourcePtr resource) = 0;
    virtual Bool isInAtlas(const String& name) = 0;
    // The region of a packed picture; for any other name a shared record
    // with index 0 and zero position and size.
    virtual const sAtlasItem& getAtlasItem(const String& name) = 0;
    virtual iResourcePtr getShader(const String& path) = 0;
};

class cResourceManager : public cSingleton<cResourceManager>, public iResourceManager
{
public:
    // The manager fills two singleton slots: its own, and the cache's through
    // iResourceManager. Its own is asked for here, and being the first base it
    // refuses a second manager before the cache's slot is touched.
    using cSingleton<cResourceManager>::instance;

    cResourceManager();
    // Deletes every resource it holds or has forgotten, whatever its count.
    ~cResourceManager() override;

    iResourcePtr getTexture(const String& path) override;
    iResourcePtr getFont(const String& _path) override;
    iResourcePtr getSound(const String& _path) override;
    iResourcePtr getMesh(const String& path) override;
    iResourcePtr getAnimation(const String& _path) override;
    iXML* getXML(const String& path) override;
    void releaseResource(const String& _path) override;
    void releaseResource(iResourcePtr resource) override;
    void deleteAllSoundResource() override;
    void preResetGraphics() override;
    void restoreGraphics() override;
    void refresh() override;
    const String& getResourceName(iResourceCPtr const _resource) const override;
    void clear() override;
    void clearUseless() override;
    void collectResources(std::set<String>& _names) override;
    void getResourceByExtension(const String& path) override;
    Bool unloadUselessResource(const String& path) override;
    void resourcesToLog(const String& _path) override;
    void logToResources(iXML* log, UInt from, UInt to) override;
    void report(iFile* file) override;
    Bool isAtlasTexture(iResourcePtr texture) override;
    Bool isAtlasPage(const String& path) override;
    Bool isInAtlas(iResourcePtr resource) override;
    Bool isInAtlas(const String& name) override;
    const sAtlasItem& getAtlasItem(const String& name) override;
    iResourcePtr getShader(const String& path) override;

    // The cached resource of the key (already lowercased) with one more
    // reference, or a new T built from the key with one reference.
    template <class T>
    iResourcePtr getResource(const String& path);

    // The resource type that the getters load for a file extension.
    static eResourceType getTypeByExtension(const String& ext);

private:
    // The cached resource of the key with one more reference, null when not
    // cached; "Wrong resource type." when it is of another type.
    iResourcePtr findCached(const String& _key, eResourceType _type);
    void cache(const String& _key, iResourcePtr _resource);
    // The cached resource of the key with one more reference, or a new one
    // from the creator registered for the type (resource_creators.h).
    iResourcePtr getCreated(const String& _key, eResourceType _type);
    // Deletes the cached resources that nobody holds.
    void deleteUseless();
    // Deletes every resource held or forgotten, whatever its count.
    void deleteAll();
    // Fills the atlas pages and pictures from "atlases.xml", when it exists.
    void readAtlases();

    std::map<String, iResourcePtr> m_resources;
    std::unordered_map<iResourceCPtr, String> m_resource_names;
    // The textures, shaders and meshes: what takes part in a device reset.
    // Walked in the cache's key order, so a reset does the same work each run.
    std::unordered_set<iResourcePtr> m_graphics_resources;
    // Picture names compare without regard to the case of ASCII letters.
    struct sNoCaseLess
    {
        bool operator()(const String& _a, const String& _b) const;
    };
    // Atlas pages and the pictures packed into them, read at construction.
    std::vector<String> m_atlas_paths;
    std::map<String, sAtlasItem, sNoCaseLess> m_atlas_items;
    // Forgotten by path but still alive for their holders; deleted with the
    // manager, since nobody else ever frees them.
    std::unordered_set<iResourcePtr> m_forgotten;
    // Documents being built; asking for one of them again is an include cycle.
    std::set<String> m_loading;
};

template <class T>
iResourcePtr cResourceManager::getResource(const String& path)
{
    if (iResourcePtr cached = findCached(path, T::kResourceType))
        return cached;
    iResourcePtr resource = new T(path);
    cache(path, resource);
    return resource;
}

// The resource manager, or none while none exists.
cResourceManager* getResourceManager();

}  // namespace Engine
