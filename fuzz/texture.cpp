// Texture creation on the Null device: every decoder the texture loader
// picks by signature, with the size rounding, colour key and mip chain.

#include <cstdlib>

#include "fuzz_support.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/null_gfx.h"
#include "platform/gfx/texture_loader.h"

using namespace Platform;

namespace
{

iGfxSystem* s_system = nullptr;
iGfxDevice* s_device = nullptr;

void releaseDevice()
{
    if (s_device)
        s_device->release();
    if (s_system)
        s_system->release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cNullGfx s_null;
    iGfxSystem* system = s_system = createGfxSystem();
    sGfxPresentParameters params;
    params.BackBufferWidth = 800;
    params.BackBufferHeight = 600;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = true;
    params.EnableAutoDepthStencil = true;
    params.AutoDepthStencilFormat = D3DFMT_D24S8;
    if (!system || system->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params,
                                        &s_device) != D3D_OK)
        std::abort();
    // Before the Null system object goes, which was made first.
    std::atexit(releaseDevice);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    // The first byte chooses how the texture is asked for, as the resource
    // loader's callers differ: own size or a fixed one, one level or a chain,
    // with or without a colour key.
    if (_size < 1)
        return 0;
    const std::uint8_t mode = _data[0];
    iGfxTexture* texture = nullptr;
    sGfxImageInfo info;
    const UInt side = (mode & 1) ? 64 : 0;
    const UInt levels = (mode & 2) ? 0 : 1;
    const DWORD key = (mode & 4) ? 0xFF000000u : 0;
    if (createTextureFromFileInMemoryEx(s_device, _data + 1, UInt(_size - 1), side, side, levels,
                                        0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                        D3DX_FILTER_POINT, key, &info, nullptr,
                                        &texture) == D3D_OK)
    {
        if (!texture)
            std::abort();
        texture->release();
    }
    return 0;
}
