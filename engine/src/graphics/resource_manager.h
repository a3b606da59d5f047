#pragma once
// The cache of loaded resources, keyed by the lowercased path they were first
// requested with. Every getter hands out one reference; a cached resource is
// handed out again without reading its file. Documents stay cached until the
// manager goes, whatever their count.

#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/engine_string.h"
#include "core/singleton.h"
#include "graphics/resource.h"

namespace Engine
{

class iXML;

class cResourceManager : public cSingleton<cResourceManager>
{
public:
    cResourceManager();
    // Deletes every resource it holds or has forgotten, whatever its count.
    ~cResourceManager() override;

    // The XML document of the path, loaded by file name on the first request.
    iXML* getXML(const String& path);

    // Forgets the resource cached under the path (taken as it is, not
    // lowercased), so that the next request reads the file anew. The object
    // stays alive for whoever holds it.
    void releaseResource(const String& _path);
    // Takes the resource out of every table; nothing for one never held.
    void releaseResource(iResourcePtr resource);

    // The key the resource is cached under; "Unknown resource." when none.
    const String& getResourceName(iResourceCPtr const _resource) const;

private:
    std::map<String, iResourcePtr> m_resources;
    std::unordered_map<iResourceCPtr, String> m_resource_names;
    // Forgotten by path but still alive for their holders; deleted with the
    // manager, since nobody else ever frees them.
    std::unordered_set<iResourcePtr> m_forgotten;
    // Documents being built; asking for one of them again is an include cycle.
    std::set<String> m_loading;
};

// The resource manager, or none while none exists.
cResourceManager* getResourceManager();

}  // namespace Engine
