/*
 * Answers the device's questions about the adapter: which depth formats pass, which limits the
 * caps report and what mode the desktop runs in. The largest texture side and anisotropy come from
 * the caller; the other limits are fixed here, and only desktopMode calls SDL.
 */
#include "platform/gfx/gl_adapter.h"

#include <SDL.h>

#include "platform/gfx/gl_program.h"

namespace Platform
{

Bool isSupportedDepth(eGfxFormat _format)
{
    return _format == D3DFMT_D24S8 || _format == D3DFMT_D24X8 || _format == D3DFMT_D16;
}

void fillDefaultCaps(sGfxCaps& _caps, UInt _max_texture, UInt _max_anisotropy)
{
    _caps = sGfxCaps();
    _caps.DeviceType = D3DDEVTYPE_HAL;
    // Any texture size: this backend keeps images at their own size.
    _caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA;
    _caps.StencilCaps = 0xFF;
    _caps.MaxTextureWidth = _max_texture;
    _caps.MaxTextureHeight = _max_texture;
    _caps.MaxAnisotropy = _max_anisotropy;
    _caps.MaxTextureBlendStages = 1;
    _caps.MaxSimultaneousTextures = 1;
    _caps.MaxActiveLights = kGLMaxLights;
    _caps.MaxVertexBlendMatrices = 4;
    // An index, not a count: with N world matrices the last usable one is N - 1.
    _caps.MaxVertexBlendMatrixIndex = kGfxWorldMatrixCount - 1;
    _caps.MaxPrimitiveCount = 0xFFFFF;
    _caps.MaxVertexIndex = 0xFFFFFF;
    _caps.MaxStreams = 1;
    _caps.MaxStreamStride = 256;
    // Vertex programs are not translated: a shader reference draws with the
    // fixed vertex format instead.
    _caps.VertexShaderVersion = 0;
    _caps.MaxVertexShaderConst = 96;
}

Bool desktopMode(int _display, sGfxDisplayMode& _mode)
{
    SDL_DisplayMode mode;
    // On failure _mode stays untouched; cGLGfxDevice::fillDisplayMode then supplies 800 by 600 at
    // 60 Hz.
    if (SDL_GetDesktopDisplayMode(_display, &mode) != 0)
        return false;
    _mode.Width = UInt(mode.w);
    _mode.Height = UInt(mode.h);
    _mode.RefreshRate = UInt(mode.refresh_rate);
    _mode.Format = D3DFMT_X8R8G8B8;
    return true;
}

}  // namespace Platform
