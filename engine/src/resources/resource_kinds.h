#pragma once
// What the resource manager, its atlases and its report ask of the resources
// that the graphics area makes, as interfaces of this layer: the manager
// caches, flags and lists them without knowing their classes.

#include <vector>

#include "base/math_types.h"
#include "files/resource.h"

namespace Engine
{

class iTextureResource : public iResource
{
public:
    using iResource::iResource;

    // The texture's size in pixels.
    virtual const Point2& getSize() const = 0;
    // Whether it was handed out as an atlas page.
    virtual Bool isAtlas() const = 0;
    virtual void setAtlas(Bool _is_atlas) = 0;
};

class iMeshResource : public iResource
{
public:
    using iResource::iResource;

    virtual UInt getTriangleCount() const = 0;
    virtual UInt getVertexCount() const = 0;
    // The bind matrices of a skinned mesh; null for the other formats.
    virtual const std::vector<Matrix4>* getBones() const = 0;
};

class iAnimationResource : public iResource
{
public:
    using iResource::iResource;

    virtual UInt getTrackCount() const = 0;
    // The largest key count of any one track; 0 without tracks.
    virtual UInt getMostKeys() const = 0;
};

}  // namespace Engine
