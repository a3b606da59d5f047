#pragma once
// The makers of the resources that the areas above this one own (textures,
// shaders, meshes, fonts, animations, sounds): each area registers a creator
// for its types before the first of them is asked for, and the resource
// manager makes every new resource of those types through it. The table is
// one for the whole program and outlives any resource manager.

#include "files/resource.h"

namespace Engine
{

// Makes the resource of a cache key with one reference; throws what its
// constructor throws.
using fResourceCreator = iResourcePtr (*)(const String& _key);

// Sets (or replaces) the creator of a type; none takes it away.
void registerResourceCreator(eResourceType _type, fResourceCreator _creator);

// The creator of the type, or none when nothing registered one.
fResourceCreator getResourceCreator(eResourceType _type);

}  // namespace Engine
