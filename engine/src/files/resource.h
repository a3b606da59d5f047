#pragma once
// Base of every loaded resource: a type code and a reference count. The name
// of a resource is the path the resource manager caches it under; the object
// does not keep it. Nothing is freed when the count reaches 0: the resource
// manager decides when a resource goes.

#include "base/engine_string.h"

namespace Engine
{

// The codes are written into the resource log and must not change.
enum eResourceType
{
    RT_TEXTURE = 0,
    RT_XML = 1,
    RT_FONT = 2,
    RT_SHADER = 3,
    RT_SOUND = 4,
    RT_MESH = 5,
    RT_ANIMATION = 6,
    RT_FONT_RENDER_TARGET = 7,
    RT_NONE = 8,
};

class iResource
{
public:
    // The name is the cache key the resource is built from; it is not stored.
    explicit iResource(const String& _name);
    // Tells the resource manager, when there is one, to forget this resource.
    virtual ~iResource();

    iResource(const iResource&) = delete;
    iResource& operator=(const iResource&) = delete;

    virtual eResourceType getType() const = 0;
    // Around a device reset; resources without device data do nothing.
    virtual void preUpdate() {}
    virtual void update() {}
    virtual iResource* addRef();
    virtual Bool isUsed() const;
    virtual Int getRefCount() const;
    // Gives one reference back; true when none is left. Never deletes.
    virtual Bool release();
    // The path the resource manager holds this resource under.
    virtual const String& getName() const;

protected:
    Int m_ref_count = 1;
};

// The file a resource key names: the key keeps its back-slashes (a path with
// them is another key), but the file index takes "/" only.
String resourceFilePath(const String& _key);

// Plain pointers: references are counted by explicit calls only.
using iResourcePtr = iResource*;
using iResourceCPtr = const iResource*;

}  // namespace Engine
