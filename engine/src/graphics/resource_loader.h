#pragma once
// How resources make their device objects: textures from image files in
// memory, vertex and index buffers, vertex shaders. The graphics object is the
// one implementation; resources reach it through getResourceLoader().

#include "base/singleton.h"
#include "base/types.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/texture_loader.h"

namespace Engine
{

// Where a device object is made; the values are the device's pool numbers.
enum eResourceLoadType
{
    RLT_VIDEOMEM = 0,
    RLT_MANAGED = 1,
};

// A vertex-shader handle of the device; 0 is no shader.
using SHADER = DWORD;

// The one vertex layout every vertex shader reads: stream 0, register 0 the
// position (three floats), register 5 the diffuse colour, register 7 one pair
// of texture coordinates.
extern const DWORD kShaderDeclaration[5];

class iResourceLoader : public cSingleton<iResourceLoader>
{
public:
    ~iResourceLoader() override {}

    // An index buffer of _count 16-bit indices.
    virtual void getResource(UInt _count, Platform::iGfxIndexBuffer*& _res,
                             eResourceLoadType _load_type) = 0;
    // A vertex buffer of _vertices_count vertices of _vertex_size bytes.
    virtual void getResource(UInt _vertices_count, UInt _vertex_size, ULong _fvf,
                             Platform::iGfxVertexBuffer*& _res, eResourceLoadType _load_type) = 0;
    // A vertex shader from its token stream; _res stays 0 when the device
    // refuses it.
    virtual void getResource(const void* source, ULong source_size, SHADER& res) = 0;
    // A texture from image bytes, or an empty (transparent black) texture of
    // _w x _h when source is null. _w and _h 0 take the image's own size.
    virtual void getResource(const void* source, const ULong& source_size,
                             Platform::iGfxTexture*& res,
                             eResourceLoadType load_type = RLT_VIDEOMEM,
                             Platform::sGfxImageInfo* image_info = nullptr, ULong _w = 0,
                             ULong _h = 0) = 0;
    // Deletes the vertex shader the handle names.
    virtual void releaseResource(const SHADER& _res) = 0;
};

// The resource loader, or none while there is no graphics object.
inline iResourceLoader* getResourceLoader()
{
    return iResourceLoader::instance();
}

}  // namespace Engine
