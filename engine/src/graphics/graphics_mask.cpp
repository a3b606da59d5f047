// Pixel masks: an image file decoded into a temporary texture and read back,
// as a flag per pixel (opaque or not) or as a colour per pixel. JNG goes to
// the JNG decoder, everything else (PNG included) to the texture loader.

#include <cstring>
#include <vector>

#include "base/error.h"
#include "files/file_manager.h"
#include "graphics/directx_error.h"
#include "graphics/graphics.h"
#include "graphics/mask.h"
#include "platform/gfx/texture_loader.h"

namespace Engine
{

using namespace Platform;

namespace
{

// Releases the decode texture however the read-back ends.
class cMaskTexture
{
public:
    cMaskTexture() = default;
    ~cMaskTexture()
    {
        if (m_texture)
        {
            if (m_locked)
                m_texture->unlockRect(0);
            m_texture->release();
        }
    }
    cMaskTexture(const cMaskTexture&) = delete;
    cMaskTexture& operator=(const cMaskTexture&) = delete;

    iGfxTexture*& texture() { return m_texture; }

    // Level 0, read only.
    const Byte* lock(Int& _pitch)
    {
        sGfxLockedRect locked;
        const GfxResult result = m_texture->lockRect(0, &locked, nullptr, D3DLOCK_READONLY);
        if (gfxFailed(result) || !locked.pBits)
            throwDirectXError(result, "LockRect(...)");
        m_locked = true;
        _pitch = locked.Pitch;
        return static_cast<const Byte*>(locked.pBits);
    }
    void unlock()
    {
        m_texture->unlockRect(0);
        m_locked = false;
    }

private:
    iGfxTexture* m_texture = nullptr;
    Bool m_locked = false;
};

DWORD texelAt(const Byte* _bits, Int _pitch, UInt _x, UInt _y)
{
    DWORD texel = 0;
    std::memcpy(&texel, _bits + std::size_t(_y) * std::size_t(_pitch) + std::size_t(_x) * 4, 4);
    return texel;
}

// Each operation keeps a buffer of its own for the whole run.
std::vector<Byte>& maskBuffer()
{
    static std::vector<Byte> s_buffer;
    return s_buffer;
}

std::vector<Byte>& colorMaskBuffer()
{
    static std::vector<Byte> s_buffer;
    return s_buffer;
}

}  // namespace

Bool cGraphics::decodeMaskImage(const std::vector<Byte>& _buffer, iGfxTexture*& _texture,
                                sGfxImageInfo& _info)
{
    _texture = nullptr;
    if (_buffer.size() >= 48 && std::memcmp(_buffer.data() + 44, "PVR!", 4) == 0)
        return false;
    if (_buffer.size() >= 4 && std::memcmp(_buffer.data(), "\x8BJNG", 4) == 0)
    {
        getJNGTexture(_buffer.data(), ULong(_buffer.size()), _texture, &_info);
        return true;
    }
    const GfxResult result = createTextureFromFileInMemoryEx(
        m_device, _buffer.data(), UInt(_buffer.size()), 0, 0, 0, 0, D3DFMT_A8R8G8B8,
        D3DPOOL_SYSTEMMEM, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &_info, nullptr, &_texture);
    // A file that does not decode is reported rather than leaving the mask as
    // it was, so that a broken picture does not pass for a transparent one.
    if (gfxFailed(result) || !_texture)
    {
        if (_texture)
            _texture->release();
        _texture = nullptr;
        throwDirectXError(gfxFailed(result) ? result : D3DXERR_INVALIDDATA,
                          "D3DXCreateTextureFromFileInMemoryEx(...)");
    }
    return true;
}

namespace
{
void readMaskFile(const String& _texture, std::vector<Byte>& _buffer)
{
    cFileManager* files = getFileManager();
    if (!files)
        throw "There is no file manager to read the mask from.";
    files->readFile(resourceFilePath(_texture), _buffer);
}
}  // namespace

void cGraphics::getMask(const String& _texture, cMask& _res)
{
    GUARD_BEGIN
    std::vector<Byte>& buffer = maskBuffer();
    readMaskFile(_texture, buffer);
    cMaskTexture texture;
    sGfxImageInfo info;
    if (!decodeMaskImage(buffer, texture.texture(), info))
        return;

    _res.resize(info.Width, info.Height);
    Int pitch = 0;
    const Byte* bits = texture.lock(pitch);
    for (UInt y = 0; y < info.Height; ++y)
    {
        for (UInt x = 0; x < info.Width; ++x)
        {
            const Float alpha = Float(texelAt(bits, pitch, x, y) >> 24) * (1.0f / 255.0f);
            _res.set(x, y, alpha > 0.001f);
        }
    }
    texture.unlock();
    GUARD_END("void cGraphics::getMask(const String &_texture, cMask &_res)")
}

void cGraphics::getColorMask(const String& _texture, std::vector<DXColor>& _res, UInt& _width,
                             UInt& _height)
{
    GUARD_BEGIN
    std::vector<Byte>& buffer = colorMaskBuffer();
    readMaskFile(_texture, buffer);
    cMaskTexture texture;
    sGfxImageInfo info;
    if (!decodeMaskImage(buffer, texture.texture(), info))
        return;

    _width = info.Width;
    _height = info.Height;
    _res.resize(std::size_t(_width) * _height);
    Int pitch = 0;
    const Byte* bits = texture.lock(pitch);
    for (UInt y = 0; y < _height; ++y)
    {
        for (UInt x = 0; x < _width; ++x)
        {
            const DWORD texel = texelAt(bits, pitch, x, y);
            _res[std::size_t(y) * _width + x] =
                DXColor(Float((texel >> 16) & 0xFF) / 255.0f, Float((texel >> 8) & 0xFF) / 255.0f,
                        Float(texel & 0xFF) / 255.0f, Float(texel >> 24) / 255.0f);
        }
    }
    texture.unlock();
    GUARD_END("cGraphics::getColorMask")
}

}  // namespace Engine
