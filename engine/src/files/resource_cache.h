#pragma once
// What the files layer needs of the resource cache: an included XML document
// is loaded through it, a written file is forgotten by it, and every resource
// tells it when it goes and asks it for its name. The resource manager lives
// in a layer above files and implements this.
//
// Files cannot name the manager, so the cache is reached through a singleton
// base of its own. Its slot is filled as the manager's bases are built, before
// the manager's constructor body reads the atlases (which parses XML), and is
// emptied only after the manager's destructor has deleted every resource (each
// of which calls back): the same time the manager itself can be reached.

#include "base/engine_string.h"
#include "base/singleton.h"
#include "files/resource.h"

namespace Engine
{

class iXML;

class iResourceCache : public cSingleton<iResourceCache>
{
public:
    virtual iXML* getXML(const String& path) = 0;
    // Forgets the resource cached under the path (taken as it is, not
    // lowercased), so that the next request reads the file anew. The object
    // stays alive for whoever holds it.
    virtual void releaseResource(const String& _path) = 0;
    // Takes the resource out of every table; nothing for one never held.
    virtual void releaseResource(iResourcePtr resource) = 0;
    // The key the resource is cached under; "Unknown resource." when none.
    virtual const String& getResourceName(iResourceCPtr const _resource) const = 0;
};

// The resource cache, or none while no resource manager exists.
inline iResourceCache* getResourceCache()
{
    return iResourceCache::instance();
}

}  // namespace Engine
