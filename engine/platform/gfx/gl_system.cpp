// The OpenGL backend's system object: the one adapter, what it supports, and
// the devices it makes (gl_gfx.cpp).

#include <SDL.h>

#include "platform/gfx/gl_adapter.h"
#include "platform/gfx/gl_gfx.h"

namespace Platform
{

namespace
{

// Presents all displays as one adapter, number 0, and refuses any other number. Its lifetime is
// governed by its reference count, so holders call release and do not delete it.
class cGLGfxSystem final : public iGfxSystem
{
public:
    ULong addRef() override { return ++m_refs; }
    ULong release() override
    {
        // The object is gone after delete this, so the zero is returned as a constant and not read
        // from m_refs.
        if (--m_refs == 0)
        {
            delete this;
            return 0;
        }
        return m_refs;
    }

    // SDL reports failure as a negative count, which gives no adapter here, just as zero displays
    // do.
    UInt getAdapterCount() override { return SDL_GetNumVideoDisplays() > 0 ? 1 : 0; }

    GfxResult getAdapterDisplayMode(UInt _adapter, sGfxDisplayMode* _mode) override
    {
        if (_adapter != 0 || !_mode)
            return D3DERR_INVALIDCALL;
        return desktopMode(0, *_mode) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    GfxResult checkDeviceFormat(UInt _adapter, eGfxDeviceType, eGfxFormat, DWORD _usage,
                                eGfxResourceType, eGfxFormat _check_format) override
    {
        if (_adapter != 0)
            return D3DERR_INVALIDCALL;
        // The depth usage bit decides which list applies; without it only the two 32-bit colour
        // formats are accepted.
        if (_usage & D3DUSAGE_DEPTHSTENCIL)
            return isSupportedDepth(_check_format) ? D3D_OK : D3DERR_NOTAVAILABLE;
        return (_check_format == D3DFMT_A8R8G8B8 || _check_format == D3DFMT_X8R8G8B8)
                   ? D3D_OK
                   : D3DERR_NOTAVAILABLE;
    }

    GfxResult checkDeviceMultiSampleType(UInt _adapter, eGfxDeviceType, eGfxFormat, Bool,
                                         eGfxMultiSampleType _type) override
    {
        if (_adapter != 0)
            return D3DERR_INVALIDCALL;
        return _type == D3DMULTISAMPLE_NONE ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    GfxResult getDeviceCaps(UInt _adapter, eGfxDeviceType, sGfxCaps* _caps) override
    {
        if (_adapter != 0 || !_caps)
            return D3DERR_INVALIDCALL;
        // Before a context exists the limits are the ones every 3.3 driver meets.
        fillDefaultCaps(*_caps, 4096, 1);
        return D3D_OK;
    }

    GfxResult createDevice(UInt _adapter, eGfxDeviceType, SDL_Window* _focus_window, DWORD,
                           sGfxPresentParameters* _params, iGfxDevice** _device) override
    {
        // The pointers are checked before the output is cleared, so a rejected call leaves
        // *_device untouched.
        if (!_device || !_params || _adapter != 0)
            return D3DERR_INVALIDCALL;
        *_device = nullptr;
        // The window named in the parameters wins over the focus window.
        SDL_Window* window = _params->hDeviceWindow ? _params->hDeviceWindow : _focus_window;
        return createGLDevice(window, *_params, _device);
    }

private:
    // Starts at 1 for the creator's own reference, which one release call gives back.
    ULong m_refs = 1;
};

}  // namespace

// SDL's video part must already be running; otherwise the result is null, which callers have to
// check for.
iGfxSystem* createGLGfxSystem()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    return new cGLGfxSystem();
}

}  // namespace Platform
