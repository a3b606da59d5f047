/*
 * Turns an encoded image in memory into a texture. The picture is decoded and colour-keyed, the
 * size is settled against the device's capabilities, and the device creates the texture, whose
 * levels are then written directly. Every level is sampled from the full picture, not from the
 * level above it. A failure returns a code and leaves a reason in a string kept per thread.
 */
#include "platform/gfx/texture_loader.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/device_core.h"
#include "platform/image/image.h"

namespace Platform
{

namespace
{

thread_local std::string t_last_error;

// A power of two stays as it is: 256 gives 256, 300 gives 512, and 0 gives 1.
UInt roundUpToPowerOfTwo(UInt _v)
{
    UInt p = 1;
    while (p < _v)
        p *= 2;
    return p;
}

}  // namespace

const std::string& getLastTextureLoadError()
{
    return t_last_error;
}

GfxResult createTextureFromFileInMemoryEx(iGfxDevice* _device, const void* _data, UInt _size,
                                          UInt _width, UInt _height, UInt _mip_levels, DWORD _usage,
                                          eGfxFormat _format, eGfxPool _pool, DWORD /*_filter*/,
                                          DWORD /*_mip_filter*/, DWORD _color_key,
                                          sGfxImageInfo* _info, void* /*_palette*/,
                                          iGfxTexture** _texture)
{
    // Cleared on entry so that a success does not leave the previous load's reason behind.
    t_last_error.clear();
    if (!_texture)
    {
        t_last_error = "no texture pointer";
        return D3DERR_INVALIDCALL;
    }
    *_texture = nullptr;
    if (!_device || !_data || _size == 0)
    {
        t_last_error = "no image data";
        return D3DERR_INVALIDCALL;
    }

    sImage image;
    if (!decodeImage(_data, _size, image, t_last_error))
        return D3DXERR_INVALIDDATA;
    // The comparison covers all 32 bits, alpha included. It is done before any level is written,
    // so the smaller levels sample keyed texels too.
    if (_color_key != 0)
    {
        for (std::uint32_t& pixel : image.pixels)
        {
            if (pixel == _color_key)
                pixel = 0;
        }
    }

    sGfxCaps caps;
    _device->getDeviceCaps(&caps);
    UInt width = (_width == 0 || _width == D3DX_DEFAULT) ? image.info.width : _width;
    UInt height = (_height == 0 || _height == D3DX_DEFAULT) ? image.info.height : _height;
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2)
    {
        width = roundUpToPowerOfTwo(width);
        height = roundUpToPowerOfTwo(height);
    }
    // The limit is applied after rounding and crops instead of scaling: a picture 300 wide rounds
    // up to 512, and under a limit of 256 only its left 256 columns are kept. A limit of 0 is
    // taken as none.
    if (caps.MaxTextureWidth && width > caps.MaxTextureWidth)
        width = caps.MaxTextureWidth;
    if (caps.MaxTextureHeight && height > caps.MaxTextureHeight)
        height = caps.MaxTextureHeight;
    // Any requested format other than X8R8G8B8 ends up as A8R8G8B8, so the copy below can rely on
    // 4 bytes a texel.
    const eGfxFormat format = _format == D3DFMT_X8R8G8B8 ? D3DFMT_X8R8G8B8 : D3DFMT_A8R8G8B8;
    const UInt levels = _mip_levels == D3DX_DEFAULT ? 0 : _mip_levels;

    iGfxTexture* texture = nullptr;
    const GfxResult created =
        _device->createTexture(width, height, levels, _usage, format, _pool, &texture);
    if (gfxFailed(created))
    {
        t_last_error = "the texture could not be created";
        return created;
    }

    // Written straight into the texture's memory: the loader may fill
    // textures that the application itself could not lock.
    cGfxTexture* target = static_cast<cGfxTexture*>(texture);
    for (UInt level = 0; level < target->getLevelCount(); ++level)
    {
        cGfxSurface& surface = target->level(level);
        const UInt step = 1u << level;
        // Rounding up keeps the last sampled column: a picture 5 wide in a texture 8 wide has step
        // 2 at level 1 and copies 3 texels, from columns 0, 2 and 4. The largest column read stays
        // inside the picture.
        const UInt copy_w = std::min(surface.width(), (image.info.width + step - 1) / step);
        const UInt copy_h = std::min(surface.height(), (image.info.height + step - 1) / step);
        // A new texture's memory is zero already: what the picture does not
        // cover (a power-of-two margin) stays clear.
        cPixelBytes& pixels = surface.pixels();
        for (UInt y = 0; y < copy_h; ++y)
        {
            Byte* row = pixels.data() + std::size_t(y) * surface.pitch();
            for (UInt x = 0; x < copy_w; ++x)
            {
                std::uint32_t pixel =
                    image.pixels[std::size_t(y) * step * image.info.width + std::size_t(x) * step];
                if (format == D3DFMT_X8R8G8B8)
                    pixel |= 0xFF000000u;
                std::memcpy(row + 4 * std::size_t(x), &pixel, 4);
            }
        }
        sGfxRect whole{0, 0, Long(surface.width()), Long(surface.height())};
        // The direct writes went through no lock, so the device is told here that the whole level
        // changed.
        target->device().onTextureLevelChanged(*target, level, whole);
    }

    // Describes the file, not the texture: a picture 300 wide reports 300 even when the texture is
    // 512.
    if (_info)
    {
        _info->Width = image.info.width;
        _info->Height = image.info.height;
        _info->Depth = 1;
        _info->MipLevels = image.info.mip_levels;
        _info->Format = eGfxFormat(image.info.source_format);
        _info->ResourceType = D3DRTYPE_TEXTURE;
        _info->ImageFileFormat = image.info.file_format;
    }
    *_texture = texture;
    return D3D_OK;
}

}  // namespace Platform
