#pragma once
// The texture resource: an image file of the data folder as a single-level
// 32-bit texture in the managed pool. The image sits at the texture's top-left
// corner; a device that wants power-of-two sizes gets a larger texture, and
// the UV scale tells how much of it the image covers.

#include "base/math_types.h"
#include "platform/gfx/gfx_device.h"
#include "resources/resource_kinds.h"

namespace Engine
{

// Recorded with a texture, never interpreted: every texture is 32-bit ARGB.
enum PixelFormat : Int
{
    PF_UNKNOWN = 0,
    // What textures made from image files record.
    PF_A8R8G8B8 = 12,
};

// Level 0 of a texture, locked whole.
struct sTextureLock
{
    void* bits = nullptr;
    Int width = 0;
    Int height = 0;
    Int pitch = 0;
};

class cTexture : public iTextureResource
{
public:
    static constexpr eResourceType kResourceType = RT_TEXTURE;

    // Loads the named image file.
    explicit cTexture(const String& name);
    // Wraps a device texture (or none); nothing is loaded and the name is empty.
    explicit cTexture(Platform::iGfxTexture* _texture);
    // Gives its bytes back to the texture-memory count and releases the device texture.
    ~cTexture() override;

    eResourceType getType() const override { return RT_TEXTURE; }
    // Releases the device texture; it must not be drawn until update().
    void preUpdate() override;
    // Reads the file again and makes a new device texture.
    void update() override;

    // A blank texture of that size for the caller to fill (text rendered into
    // a texture); its bytes are not counted as texture memory.
    virtual void createDynamic(UInt width, UInt height, PixelFormat pixelFormat);

    void load(const String& name);

    Platform::iGfxTexture* getTexture() const { return m_texture; }
    PixelFormat getPixelFormat() const { return m_pixel_format; }
    // The texture coordinates of the image's far corner.
    const Vector2& getUVScale() const { return m_uv_scale; }
    const Vector2& getHalfTexel() const { return m_half_texel; }
    const Point2& getSize() const override { return m_texture_size; }
    const Point2& getImageSize() const { return m_image_size; }
    Bool isAtlas() const override { return m_is_atlas; }
    void setAtlas(Bool _is_atlas) override { m_is_atlas = _is_atlas; }

protected:
    void releaseTexture();

    Platform::iGfxTexture* m_texture = nullptr;
    PixelFormat m_pixel_format = PF_UNKNOWN;
    Vector2 m_uv_scale = Vector2(1.0f, 1.0f);
    Vector2 m_half_texel;
    Point2 m_texture_size;
    Point2 m_image_size;
    Bool m_is_atlas = false;

private:
    // What this texture added to the graphics object's texture-memory count,
    // so that the count always matches the textures present.
    UInt m_counted_bytes = 0;
};

using cTexturePtr = cTexture*;

}  // namespace Engine
