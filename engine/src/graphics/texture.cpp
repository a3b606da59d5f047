/*
 * Loads an image file into a device texture and keeps the graphics object's count of texture
 * memory in step with it. A load reads the file into a shared buffer, has the resource loader make
 * the texture, then derives sizes and UV values from the image and from the surface really
 * created. Reloading drops the old texture and its counted bytes first, while dynamic textures
 * skip both the file and the count.
 */
#include "graphics/texture.h"

#include <vector>

#include "base/error.h"
#include "core/error_report.h"
#include "files/file_manager.h"
#include "graphics/directx_error.h"
#include "graphics/graphics.h"
#include "graphics/resource_loader.h"

namespace Engine
{

namespace
{

// Every texture file is read into this one buffer, made once, so that loading
// many textures does not allocate a buffer per file.
std::vector<Byte>& fileBuffer()
{
    // The buffer starts at 1 MiB and is shared by all loads, so one load must be done with its
    // bytes before the next begins.
    static std::vector<Byte> s_buffer(1048576, 0);
    return s_buffer;
}

}  // namespace

cTexture::cTexture(const String& name) : iTextureResource(name)
{
    try
    {
        GUARD_BEGIN
        load(name);
        GUARD_END("cTexture::cTexture(const String& name )")
    }
    catch (...)
    {
        // A half-built texture gets no destructor.
        releaseTexture();
        throw;
    }
}

// Takes over the caller's reference without adding one: the destructor releases it. No bytes are
// counted for it.
cTexture::cTexture(Platform::iGfxTexture* _texture) : iTextureResource(String()), m_texture(_texture) {}

cTexture::~cTexture()
{
    try
    {
        GUARD_BEGIN
        if (m_counted_bytes)
        {
            // The graphics object may already be gone at shutdown; then there is no count left to
            // correct.
            if (cGraphics* graphics = getGraphicsObject())
                graphics->removeTextureMemory(m_counted_bytes);
            m_counted_bytes = 0;
        }
        releaseTexture();
        GUARD_END("cTexture::~cTexture()")
    }
    catch (const String& _trail)
    {
        // An exception must not leave a destructor, so the error is reported instead.
        reportError(_trail);
    }
}

void cTexture::releaseTexture()
{
    if (m_texture)
    {
        m_texture->release();
        m_texture = nullptr;
    }
}

void cTexture::load(const String& name)
{
    GUARD_BEGIN
    std::vector<Byte>& buffer = fileBuffer();
    getFileManager()->readFile(resourceFilePath(name), buffer);

    iResourceLoader* loader = getResourceLoader();
    if (!loader)
        throw "There is no graphics object to make textures.";
    Platform::sGfxImageInfo info;
    Platform::iGfxTexture* texture = nullptr;
    loader->getResource(buffer.data(), ULong(buffer.size()), texture, RLT_MANAGED, &info, 0, 0);
    // The old texture goes only once the loader has returned, so a load that throws before this
    // keeps it.
    releaseTexture();
    m_texture = texture;
    m_pixel_format = PF_A8R8G8B8;

    Platform::sGfxSurfaceDesc desc;
    const Platform::GfxResult described = m_texture->getLevelDesc(0, &desc);
    if (Platform::gfxFailed(described))
        throwDirectXError(described, "GetLevelDesc(...)");
    // A 100 x 60 image on a 128 x 64 surface gives a scale of 0.78125 by 0.9375.
    m_uv_scale =
        Vector2(Float(info.Width) / Float(desc.Width), Float(info.Height) / Float(desc.Height));
    m_image_size = Point2(Int(info.Width), Int(info.Height));
    m_texture_size = Point2(Int(desc.Width), Int(desc.Height));
    m_half_texel = Vector2(0.5f / Float(desc.Width), 0.5f / Float(desc.Height));

    if (cGraphics* graphics = getGraphicsObject())
    {
        // Four bytes per texel of the surface, not of the image: 128 x 64 counts 32,768.
        const UInt bytes = desc.Width * desc.Height * 4;
        graphics->addTextureMemory(bytes);
        m_counted_bytes += bytes;
    }
    GUARD_END("void cTexture::load(const String& name )")
}

void cTexture::preUpdate()
{
    GUARD_BEGIN
    releaseTexture();
    // Zeroing the count keeps the destructor or a second call from subtracting the same bytes
    // again.
    if (m_counted_bytes)
    {
        if (cGraphics* graphics = getGraphicsObject())
            graphics->removeTextureMemory(m_counted_bytes);
        m_counted_bytes = 0;
    }
    GUARD_END("void cTexture::preUpdate()")
}

void cTexture::update()
{
    GUARD_BEGIN
    // load() counts the new texture; what the old one counted goes first.
    preUpdate();
    // If this throws, the object stays without a device texture, since the old one is already
    // released.
    load(getName());
    GUARD_END("void cTexture::update()")
}

void cTexture::createDynamic(UInt width, UInt height, PixelFormat pixelFormat)
{
    GUARD_BEGIN
    m_image_size = Point2(Int(width), Int(height));
    m_texture_size = Point2(Int(width), Int(height));
    m_pixel_format = pixelFormat;
    cGraphics* graphics = getGraphicsObject();
    if (!graphics)
        throw "There is no graphics object to make textures.";
    Platform::iGfxTexture* texture = nullptr;
    graphics->createTexture(width, height, pixelFormat, texture);
    // The new texture is made before the old one is released, so a throw from createTexture leaves
    // the old one in place, though the sizes and format above are already the new ones.
    releaseTexture();
    m_texture = texture;
    GUARD_END("void cTexture::createDynamic(UInt width, UInt height, PixelFormat pixelFormat)")
}

}  // namespace Engine
