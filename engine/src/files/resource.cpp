/*
 * Counts references to resources and passes questions of name and removal to the resource cache.
 */
#include "files/resource.h"

#include "files/resource_cache.h"

namespace Engine
{

String resourceFilePath(const String& _key)
{
    String path = _key;
    for (char& c : path)
    {
        if (c == '\\')
            c = '/';
    }
    return path;
}

iResource::iResource(const String& /*_name*/) {}

iResource::~iResource()
{
    // The derived part is already destroyed here, so the cache may use the pointer as a key but
    // must not call getType() through it.
    if (iResourceCache* cache = getResourceCache())
        cache->releaseResource(this);
}

iResource* iResource::addRef()
{
    ++m_ref_count;
    return this;
}

Bool iResource::isUsed() const
{
    return m_ref_count > 0;
}

Int iResource::getRefCount() const
{
    return m_ref_count;
}

// A new resource starts at 1: after one addRef(), the first release() gives false and the second
// true.
Bool iResource::release()
{
    --m_ref_count;
    return m_ref_count < 1;
}

const String& iResource::getName() const
{
    const iResourceCache* cache = getResourceCache();
    if (!cache)
        throw "Unknown resource.";
    return cache->getResourceName(this);
}

}  // namespace Engine
