// How resources make their device objects: textures from image files in
// memory, empty textures, vertex and index buffers and vertex shaders.

#include <cstring>
#include <optional>

#include "base/error.h"
#include "graphics/directx_error.h"
#include "graphics/graphics.h"
#include "graphics/texture.h"
#include "platform/image/image.h"

namespace Engine
{

using namespace Platform;

const DWORD kShaderDeclaration[5] = {0x20000000u, 0x40020000u, 0x40040005u, 0x40010007u,
                                     0xFFFFFFFFu};

namespace
{

UInt powerOfTwoAtLeast(UInt _value)
{
    UInt result = 1;
    while (result < _value && result < 0x80000000u)
        result *= 2;
    return result;
}

Bool startsWith(const void* _source, ULong _size, const char (&_signature)[5])
{
    return _size >= 4 && std::memcmp(_source, _signature, 4) == 0;
}

// Releases a texture unless the code that made it hands it on.
class cTextureHolder
{
public:
    explicit cTextureHolder(iGfxTexture* _texture) : m_texture(_texture) {}
    ~cTextureHolder()
    {
        if (m_texture)
            m_texture->release();
    }
    iGfxTexture* get() const { return m_texture; }
    iGfxTexture* handOver()
    {
        iGfxTexture* texture = m_texture;
        m_texture = nullptr;
        return texture;
    }

private:
    iGfxTexture* m_texture;
};

// One attempt at making a texture: its size and its pool.
struct sTextureRequest
{
    UInt width = 0;
    UInt height = 0;
    eGfxPool pool = D3DPOOL_MANAGED;
};

// Makes a single-level 32-bit texture as the first request asks, or as the
// fallback asks when the first attempt's result is one the caller retries;
// locks level 0, lets fill write the pixels into the locked rectangle,
// unlocks it and hands the texture over. The texture goes again when the
// lock or the fill fails.
template <class tRetry, class tFill>
iGfxTexture* createFilledTexture(iGfxDevice* _device, const sTextureRequest& _first,
                                 const std::optional<sTextureRequest>& _fallback, tRetry _retry,
                                 tFill _fill)
{
    iGfxTexture* created = nullptr;
    GfxResult result = _device->createTexture(_first.width, _first.height, 1, 0, D3DFMT_A8R8G8B8,
                                              _first.pool, &created);
    if (_fallback && _retry(result))
        result = _device->createTexture(_fallback->width, _fallback->height, 1, 0, D3DFMT_A8R8G8B8,
                                        _fallback->pool, &created);
    if (gfxFailed(result) || !created)
        throwDirectXError(result, "CreateTexture(...)");
    cTextureHolder texture(created);
    sGfxLockedRect locked;
    const GfxResult lock_result = texture.get()->lockRect(0, &locked, nullptr, 0);
    if (gfxFailed(lock_result))
        throwDirectXError(lock_result, "LockRect(...)");
    _fill(locked);
    texture.get()->unlockRect(0);
    return texture.handOver();
}

}  // namespace

void cGraphics::createTexture(UInt width, UInt height, PixelFormat /*pixelFormat*/,
                              iGfxTexture*& _res)
{
    GUARD_BEGIN
    _res = nullptr;
    const GfxResult result =
        m_device->createTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &_res);
    // The caller fills the texture next; a missing one is reported here.
    if (gfxFailed(result) || !_res)
        throwDirectXError(result, "CreateTexture(...)");
    GUARD_END(
        "void cGraphics::createTexture(Engine::UInt width, Engine::UInt height, "
        "Engine::PixelFormat pixelFormat, IDirect3DTexture8 *&_res)")
}

sTextureLock cGraphics::lockTexture(cTexture* _texture)
{
    GUARD_BEGIN
    sTextureLock lock;
    iGfxTexture* texture = _texture ? _texture->getTexture() : nullptr;
    if (!texture)
        throw "The texture has no device texture to lock.";
    sGfxLockedRect locked;
    const GfxResult result = texture->lockRect(0, &locked, nullptr, 0);
    if (gfxFailed(result))
        throwDirectXError(result, "LockRect(...)");
    lock.bits = locked.pBits;
    lock.width = _texture->getSize().x;
    lock.height = _texture->getSize().y;
    lock.pitch = locked.Pitch;
    return lock;
    GUARD_END("cGraphics::lockTexture")
}

void cGraphics::unlockTexture(cTexture* _texture)
{
    GUARD_BEGIN
    if (_texture && _texture->getTexture())
        _texture->getTexture()->unlockRect(0);
    GUARD_END("void cGraphics::unlockTexture(cTexturePtr texture)")
}

void cGraphics::getResource(const void* source, const ULong& source_size, iGfxTexture*& res,
                            eResourceLoadType load_type, sGfxImageInfo* image_info, ULong _w,
                            ULong _h)
{
    GUARD_BEGIN
    res = nullptr;
    if (!source)
    {
        // A video-memory texture that does not fit goes to the managed pool.
        std::optional<sTextureRequest> managed;
        if (load_type == RLT_VIDEOMEM)
            managed = sTextureRequest{UInt(_w), UInt(_h), D3DPOOL_MANAGED};
        res = createFilledTexture(
            m_device, sTextureRequest{UInt(_w), UInt(_h), eGfxPool(load_type)}, managed,
            [](GfxResult _result) { return _result == D3DERR_OUTOFVIDEOMEMORY; },
            [&](const sGfxLockedRect& _locked)
            { std::memset(_locked.pBits, 0, std::size_t(_locked.Pitch) * _h); });
        return;
    }

    if (startsWith(source, source_size, "\x8BJNG") || startsWith(source, source_size, "\x89PNG"))
    {
        getJNGTexture(source, source_size, res, image_info);
        return;
    }

    if (source_size > 48 && std::memcmp(static_cast<const Byte*>(source) + 44, "PVR!", 4) == 0)
    {
        // No decoder of this format is carried; the report names the format
        // as the reason.
        throwDirectXError(D3DERR_WRONGTEXTUREFORMAT, "PVR texture data");
    }

    iGfxTexture* created = nullptr;
    GfxResult result = createTextureFromFileInMemoryEx(
        m_device, source, source_size, _w, _h, 1, 0, D3DFMT_UNKNOWN, eGfxPool(load_type),
        D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, image_info, nullptr, &created);
    if (result == D3DERR_OUTOFVIDEOMEMORY && load_type == RLT_VIDEOMEM)
        result = createTextureFromFileInMemoryEx(
            m_device, source, source_size, _w, _h, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
            D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, image_info, nullptr, &created);
    if (gfxFailed(result) || !created)
        throwDirectXError(result, "D3DXCreateTextureFromFileInMemoryEx(...)");
    res = created;
    GUARD_END(
        "void cGraphics::getResource(const void* source, const ULong& source_size, "
        "IDirect3DTexture8*& res, eResourceLoadType load_type = RLT_VIDEOMEM, ULong _w, ULong _h)")
}

void cGraphics::getJNGTexture(const void* _source, const ULong& _source_size, iGfxTexture*& _res,
                              sGfxImageInfo* _image_info)
{
    GUARD_BEGIN
    _res = nullptr;
    sImage image;
    std::string reason;
    // A file that does not decode would otherwise leave an empty texture
    // that nobody notices.
    if (!decodeJngOrPng(_source, _source_size, image, reason))
        throw String("Image decoding failed\nreadMNG(...)\n") + reason;
    const UInt width = image.info.width;
    const UInt height = image.info.height;
    if (_image_info)
    {
        _image_info->Width = width;
        _image_info->Height = height;
    }

    // A device that refuses the image's own size gets power-of-two sides.
    _res = createFilledTexture(
        m_device, sTextureRequest{width, height, D3DPOOL_MANAGED},
        sTextureRequest{powerOfTwoAtLeast(width), powerOfTwoAtLeast(height), D3DPOOL_MANAGED},
        [](GfxResult _result) { return gfxFailed(_result); },
        [&](const sGfxLockedRect& _locked)
        {
            Byte* row = static_cast<Byte*>(_locked.pBits);
            for (UInt y = 0; y < height; ++y)
            {
                std::memcpy(row, image.pixels.data() + std::size_t(y) * width,
                            std::size_t(width) * 4);
                row += _locked.Pitch;
            }
        });
    GUARD_END(
        "void getJNGTexture(const void* _source, const ULong& _source_size, "
        "IDirect3DTexture8*& _res, D3DXIMAGE_INFO *_image_info)")
}

void cGraphics::getResource(UInt _count, iGfxIndexBuffer*& _res, eResourceLoadType _load_type)
{
    GUARD_BEGIN
    _res = nullptr;
    GfxResult result = m_device->createIndexBuffer(_count * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                                   eGfxPool(_load_type), &_res);
    if (result == D3DERR_OUTOFVIDEOMEMORY && _load_type == RLT_VIDEOMEM)
        result = m_device->createIndexBuffer(_count * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                             D3DPOOL_MANAGED, &_res);
    // The caller fills the buffer next; a missing one is reported here.
    if (gfxFailed(result) || !_res)
        throwDirectXError(result, "CreateIndexBuffer(...)");
    GUARD_END(
        "void cGraphics::getResource(UInt _count, IDirect3DIndexBuffer8*& _res, "
        "eResourceLoadType _load_type)")
}

void cGraphics::getResource(UInt _vertices_count, UInt _vertex_size, ULong _fvf,
                            iGfxVertexBuffer*& _res, eResourceLoadType _load_type)
{
    GUARD_BEGIN
    _res = nullptr;
    const UInt length = _vertices_count * _vertex_size;
    GfxResult result =
        m_device->createVertexBuffer(length, D3DUSAGE_WRITEONLY, _fvf, eGfxPool(_load_type), &_res);
    if (result == D3DERR_OUTOFVIDEOMEMORY && _load_type == RLT_VIDEOMEM)
        result =
            m_device->createVertexBuffer(length, D3DUSAGE_WRITEONLY, _fvf, D3DPOOL_MANAGED, &_res);
    if (gfxFailed(result) || !_res)
        throwDirectXError(result, "CreateVertexBuffer(...)");
    GUARD_END(
        "void cGraphics::getResource(UInt _vertices_count, UInt _vertex_size, ULong _fvf, "
        "IDirect3DVertexBuffer8*& _res, eResourceLoadType _load_type)")
}

void cGraphics::getResource(const void* source, ULong source_size, SHADER& res)
{
    res = 0;
    if (!source)
        return;
    DWORD handle = 0;
    // A shader the device refuses leaves the handle 0: sprites that name it
    // are drawn with the fixed vertex format.
    if (gfxSucceeded(m_device->createVertexShader(
            kShaderDeclaration, static_cast<const DWORD*>(source), source_size, &handle, 0)))
        res = handle;
}

void cGraphics::releaseResource(const SHADER& _res)
{
    GUARD_BEGIN
    if (_res)
        m_device->deleteVertexShader(_res);
    GUARD_END("void cGraphics::releaseResource(const SHADER &_res)")
}

}  // namespace Engine
