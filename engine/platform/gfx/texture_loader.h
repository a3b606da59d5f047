#pragma once
// The texture loading of the helper library the engine was written against:
// an image file held in memory (BMP, JPEG, PNG, DDS, or else TGA) becomes a
// texture. Textures are always 32-bit (A8R8G8B8, or X8R8G8B8 when asked).

#include <string>

#include "platform/gfx/gfx_device.h"

namespace Platform
{

// What the image file held.
struct sGfxImageInfo
{
    UInt Width = 0;
    UInt Height = 0;
    UInt Depth = 0;
    UInt MipLevels = 0;
    eGfxFormat Format = D3DFMT_UNKNOWN;
    eGfxResourceType ResourceType = D3DRTYPE_TEXTURE;
    // eImageFileFormat: 0 BMP, 1 JPG, 2 TGA, 3 PNG, 4 DDS.
    UInt ImageFileFormat = 0;
};

constexpr UInt D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;

// Width and height 0 (or D3DX_DEFAULT) take the image's own size; on a device
// that takes power-of-two textures only they are rounded up. The image lands
// in the top-left corner unscaled; texels beyond it are transparent black.
// Mip levels 0 (or D3DX_DEFAULT) make the whole chain; the lower levels are
// point-sampled. A texel equal to a colour key other than 0 becomes
// transparent black. Data that does not decode gives D3DXERR_INVALIDDATA, a
// failed creation the device's code.
GfxResult createTextureFromFileInMemoryEx(iGfxDevice* _device, const void* _data, UInt _size,
                                          UInt _width, UInt _height, UInt _mip_levels, DWORD _usage,
                                          eGfxFormat _format, eGfxPool _pool, DWORD _filter,
                                          DWORD _mip_filter, DWORD _color_key, sGfxImageInfo* _info,
                                          void* _palette, iGfxTexture** _texture);

// Why the last load on this thread failed (the decoder's reason); empty after
// a success.
const std::string& getLastTextureLoadError();

}  // namespace Platform
