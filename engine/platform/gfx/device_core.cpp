/*
 * Carries the part of a Direct3D 8 style device that does not depend on the backend: it checks
 * arguments, creates resources, counts references and keeps the current state, and hands the real
 * work to backend hooks. initialise checks the parameters and builds the swap chain surfaces and
 * default states; reset goes through it again once everything in video memory is given up. Bound
 * objects are held by references in m_state. The device outlives its last reference for as long as
 * objects made from it are alive, and the last of them deletes it.
 */
#include "platform/gfx/device_core.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gfx/device_core_detail.h"
#include "platform/gfx/gfx_names.h"

namespace Platform
{

namespace
{

using namespace DeviceCoreDetail;

// Textures and surfaces larger than this on a side are refused whatever the
// backend says, so that a size read from a file cannot ask for gigabytes.
constexpr UInt kMaxSurfaceSide = 16384;

Bool isPowerOfTwo(UInt _v)
{
    // A power of two has a single bit set, so taking one away clears it: 64 & 63 is 0, while 96 &
    // 95 is 64. Zero would pass that test and is excluded first.
    return _v != 0 && (_v & (_v - 1)) == 0;
}

Bool isColorFormat(eGfxFormat _format)
{
    // Both accepted formats take four bytes a pixel, which copyRects relies on when it turns
    // pixels into byte offsets.
    return _format == D3DFMT_A8R8G8B8 || _format == D3DFMT_X8R8G8B8;
}

Bool isDepthFormat(eGfxFormat _format)
{
    switch (_format)
    {
        case D3DFMT_D16_LOCKABLE:
        case D3DFMT_D32:
        case D3DFMT_D15S1:
        case D3DFMT_D24S8:
        case D3DFMT_D24X8:
        case D3DFMT_D24X4S4:
        case D3DFMT_D16:
            return true;
        default:
            return false;
    }
}

cGfxSurface* asSurface(iGfxSurface* _surface)
{
    // An unchecked downcast: the pointer must be null or a cGfxSurface. Null stays null, so
    // callers can test the result instead of the argument.
    return static_cast<cGfxSurface*>(_surface);
}

}  // namespace


// ---------------------------------------------------------------- life

cGfxDeviceCore::cGfxDeviceCore()
{
    // Each shader constant is a vector of four floats, hence the factor of 4.
    m_state.shader_constants.assign(kShaderConstantCount * 4, 0.0f);
}

cGfxDeviceCore::~cGfxDeviceCore() = default;

// Gives back one reference on the device. At zero the device lets go of all it holds, but it is
// deleted here only if no object made from it remains; otherwise objectDestroyed deletes it with
// the last one. With one texture still held by the caller, this answers 0 and the device stays
// until that texture goes.
ULong cGfxDeviceCore::release()
{
    // The count can already be 0 while objects keep the device alive; a further call must not wrap
    // it round.
    if (m_refs == 0)
        return 0;
    if (--m_refs > 0)
        return m_refs;
    shutdown();
    if (liveObjects() == 0)
        delete this;
    return 0;
}

// Runs its work once, however often it is called. It calls backend hooks, so it has to run while
// the derived object is still whole, not from this class's destructor.
void cGfxDeviceCore::shutdown()
{
    if (m_shut_down)
        return;
    // Set before anything is released, so a nested call returns at once.
    m_shut_down = true;
    // Objects released here must not delete the device under our feet.
    ++m_refs;
    backendDropHeld();
    releaseState(m_state);
    // The records hold plain pointers with counted references behind them, so the references are
    // given back by hand before the map is cleared.
    for (auto& block : m_state_blocks)
        releaseState(block.second);
    m_state_blocks.clear();
    for (auto& shader : m_shaders)
        backendDeleteVertexShader(shader.first);
    m_shaders.clear();
    releaseSurfaces();
    // Takes back the guard reference without going through release(), which would start the
    // teardown again; the caller decides about deletion.
    --m_refs;
}

void cGfxDeviceCore::objectCreated(eGfxObjectKind _kind, eGfxPool _pool)
{
    ++m_live[_kind];
    // Swap chain surfaces count as live objects but stay out of the default pool count. The device
    // itself owns them, and counting them would make reset refuse every time; reset looks at their
    // reference counts instead.
    if (_pool == D3DPOOL_DEFAULT && _kind != GOK_SWAP_CHAIN)
        ++m_live_default_pool;
}

void cGfxDeviceCore::objectDestroyed(eGfxObjectKind _kind, eGfxPool _pool)
{
    --m_live[_kind];
    if (_pool == D3DPOOL_DEFAULT && _kind != GOK_SWAP_CHAIN)
        --m_live_default_pool;
    // Reached with no device references only after release() has brought the count to zero, so in
    // normal use nothing is deleted here. Once this has run, the device may be gone: a caller must
    // not touch it afterwards.
    if (m_refs == 0 && liveObjects() == 0)
        delete this;
}

UInt cGfxDeviceCore::liveObjects() const
{
    UInt total = 0;
    for (UInt count : m_live)
        total += count;
    return total;
}

// These hooks do nothing by default; a backend overrides those it needs. copyRects calls the
// texture hook after writing a level and the sync hook before reading a render target.
void cGfxDeviceCore::onTextureLevelChanged(cGfxTexture&, UInt, const sGfxRect&) {}
void cGfxDeviceCore::onBufferChanged(cGfxObjectBase&, UInt, UInt, Bool) {}
void cGfxDeviceCore::syncTargetToMemory(cGfxSurface&) {}
void cGfxDeviceCore::onObjectDestroyed(cGfxObjectBase&) {}
void cGfxDeviceCore::onObjectCreated(cGfxObjectBase&) {}

// Asked before an object is allocated, so a backend can refuse a creation while there is nothing
// to undo. The default never refuses.
GfxResult cGfxDeviceCore::creationFailure(eGfxObjectKind, eGfxPool)
{
    return D3D_OK;
}
// The same for reset: a failure answered here puts the device into the not-reset state without
// touching its surfaces.
GfxResult cGfxDeviceCore::resetFailure()
{
    return D3D_OK;
}

void cGfxDeviceCore::record(const std::string&) {}

// Passes the result through unchanged, so that a method can log and return in one statement. A
// failed call gets the error's name added after an arrow.
GfxResult cGfxDeviceCore::logged(GfxResult _result, const std::string& _call)
{
    if (m_logging)
        record(_result == D3D_OK ? _call : _call + " -> " + getGfxErrorName(_result));
    return _result;
}

// Shared by the first start and by reset. It writes the choices it makes back into _params: an
// unknown format becomes the display's, and a back buffer count of 0 becomes 1. Nothing is stored
// in m_params until every check has passed, so a refusal leaves the previous parameters and
// surfaces in place.
GfxResult cGfxDeviceCore::initialise(sGfxPresentParameters& _params)
{
    if (_params.BackBufferWidth == 0 || _params.BackBufferHeight == 0 ||
        _params.BackBufferWidth > kMaxSurfaceSide || _params.BackBufferHeight > kMaxSurfaceSide)
        return D3DERR_INVALIDCALL;
    if (_params.BackBufferFormat == D3DFMT_UNKNOWN)
    {
        // Only a windowed device may take over the format of the desktop; a full screen one has to
        // name its own.
        if (!_params.Windowed)
            return D3DERR_INVALIDCALL;
        sGfxDisplayMode mode;
        fillDisplayMode(mode);
        _params.BackBufferFormat = mode.Format;
    }
    if (!isColorFormat(_params.BackBufferFormat))
        return D3DERR_INVALIDCALL;
    if (_params.EnableAutoDepthStencil && !supportsDepthFormat(_params.AutoDepthStencilFormat))
        return D3DERR_INVALIDCALL;
    if (_params.MultiSampleType != D3DMULTISAMPLE_NONE &&
        !supportsMultiSample(_params.MultiSampleType))
        return D3DERR_INVALIDCALL;
    if (_params.BackBufferCount == 0)
        _params.BackBufferCount = 1;
    // Stored before the surfaces are made, because setDefaultStates reads m_params to choose the
    // depth test.
    m_params = _params;
    return createSurfaces(m_params);
}

// Replaces the swap chain surfaces, binds them and puts all states back to their defaults. The
// backend is told last, when members and states already describe the new swap chain.
GfxResult cGfxDeviceCore::createSurfaces(const sGfxPresentParameters& _params)
{
    releaseSurfaces();
    m_back_buffer = new cGfxSurface(
        *this, GOK_SWAP_CHAIN, GSK_BACK_BUFFER, _params.BackBufferWidth, _params.BackBufferHeight,
        _params.BackBufferFormat, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET, _params.MultiSampleType);
    onObjectCreated(*m_back_buffer);
    // The front image has the same byte size and row layout as the back buffer, which lets
    // getFrontBuffer walk it with the back buffer's pitch.
    m_front_pixels = cPixelBytes(m_back_buffer->pixels().size());
    if (_params.EnableAutoDepthStencil)
    {
        // The automatic depth surface belongs to the device like the back buffer.
        m_auto_depth =
            new cGfxSurface(*this, GOK_SWAP_CHAIN, GSK_DEPTH_STENCIL, _params.BackBufferWidth,
                            _params.BackBufferHeight, _params.AutoDepthStencilFormat,
                            D3DPOOL_DEFAULT, D3DUSAGE_DEPTHSTENCIL, _params.MultiSampleType);
        // Counted with the swap chain, not with what reset waits for.
        onObjectCreated(*m_auto_depth);
    }
    // Being bound takes a reference of its own beside the owning one, so a bound back buffer that
    // nobody else holds has a count of 2. reset depends on that number.
    m_render_target = m_back_buffer;
    m_render_target->addRef();
    // Without an automatic depth surface this is null, since releaseSurfaces cleared m_auto_depth,
    // and the device starts with no depth surface bound.
    m_depth_stencil = m_auto_depth;
    if (m_depth_stencil)
        m_depth_stencil->addRef();
    setDefaultStates();
    backendSwapChainMade();
    backendRenderTargetChanged();
    return D3D_OK;
}

// Gives back both kinds of reference, those for being bound and those for owning the swap chain.
// The members are cleared first, so code that runs while a surface is destroyed finds no pointer
// to it here.
void cGfxDeviceCore::releaseSurfaces()
{
    cGfxSurface* target = m_render_target;
    cGfxSurface* depth = m_depth_stencil;
    cGfxSurface* back = m_back_buffer;
    cGfxSurface* auto_depth = m_auto_depth;
    m_render_target = m_depth_stencil = m_back_buffer = m_auto_depth = nullptr;
    // Through release(): a texture level gives the reference to its texture.
    if (target)
        target->release();
    if (depth)
        depth->release();
    if (back)
        back->release();
    if (auto_depth)
        auto_depth->release();
}

// Builds a fresh record and moves it into place, which also unbinds every texture, stream and
// index buffer. Render states are stored as DWORDs, so those that are floats are written as bit
// patterns.
void cGfxDeviceCore::setDefaultStates()
{
    // Has to come before the move at the end: overwriting the record would lose its pointers with
    // their references never returned.
    releaseState(m_state);
    sGfxState fresh;
    fresh.shader_constants.assign(kShaderConstantCount * 4, 0.0f);
    DWORD* rs = fresh.render;
    // Depth testing starts enabled only when the device makes its own depth surface.
    rs[D3DRS_ZENABLE] = m_params.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = 1;
    rs[D3DRS_ALPHATESTENABLE] = 0;
    rs[D3DRS_LASTPIXEL] = 1;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAREF] = 0;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILMASK] = 0xFFFFFFFFu;
    rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_CLIPPING] = 1;
    rs[D3DRS_LIGHTING] = 1;
    rs[D3DRS_COLORVERTEX] = 1;
    rs[D3DRS_LOCALVIEWER] = 1;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_FOGTABLEMODE] = 0;
    rs[D3DRS_FOGEND] = 0x3F800000u;  // 1.0f
    rs[D3DRS_FOGDENSITY] = 0x3F800000u;
    rs[D3DRS_POINTSIZE] = 0x3F800000u;
    rs[D3DRS_POINTSIZE_MIN] = 0x3F800000u;
    rs[D3DRS_POINTSIZE_MAX] = 0x42800000u;  // 64.0f
    rs[D3DRS_MULTISAMPLEANTIALIAS] = 1;
    rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
    rs[D3DRS_COLORWRITEENABLE] = 0xF;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    // Only the first stage starts active, multiplying the texture with the current colour and
    // taking alpha from the texture. The others are disabled, and each stage reads the texture
    // coordinate set of its own number.
    for (UInt s = 0; s < kGfxTextureStageCount; ++s)
    {
        DWORD* ts = fresh.stage[s];
        ts[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        ts[D3DTSS_TEXCOORDINDEX] = s;
        ts[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        ts[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        ts[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
        ts[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        ts[D3DTSS_MAXANISOTROPY] = 1;
        ts[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        ts[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
    m_state = std::move(fresh);
}

// Null unbinds the stage. There is no range check, so the caller must pass a stage inside the
// array.
void cGfxDeviceCore::bindTexture(UInt _stage, cGfxTexture* _texture)
{
    cGfxTexture*& slot = m_state.textures[_stage];
    if (slot == _texture)
        return;
    // The new object is referenced before the old one is let go, and the slot is updated in
    // between. Releasing may destroy the old object and call back into the device, which must not
    // find a dying pointer in the state.
    if (_texture)
        _texture->addRefObject();
    cGfxTexture* old = slot;
    slot = _texture;
    if (old)
        old->releaseObject();
}

// The same order as in bindTexture, for the single vertex stream.
void cGfxDeviceCore::bindStream(cGfxVertexBuffer* _buffer)
{
    if (m_state.stream == _buffer)
        return;
    if (_buffer)
        _buffer->addRefObject();
    cGfxVertexBuffer* old = m_state.stream;
    m_state.stream = _buffer;
    if (old)
        old->releaseObject();
}

// The same order again, for the index buffer.
void cGfxDeviceCore::bindIndices(cGfxIndexBuffer* _buffer)
{
    if (m_state.indices == _buffer)
        return;
    if (_buffer)
        _buffer->addRefObject();
    cGfxIndexBuffer* old = m_state.indices;
    m_state.indices = _buffer;
    if (old)
        old->releaseObject();
}

// Gives back the references of one record and nulls its pointers, leaving the plain values alone.
// Each pointer is cleared before its release, so running this twice on a record does no harm.
void cGfxDeviceCore::releaseState(sGfxState& _state)
{
    for (cGfxTexture*& texture : _state.textures)
    {
        cGfxTexture* old = texture;
        texture = nullptr;
        if (old)
            old->releaseObject();
    }
    if (cGfxVertexBuffer* old = _state.stream)
    {
        _state.stream = nullptr;
        old->releaseObject();
    }
    if (cGfxIndexBuffer* old = _state.indices)
    {
        _state.indices = nullptr;
        old->releaseObject();
    }
}

// Makes _to a full copy that holds references of its own. The two must be different records,
// because releasing _to would otherwise clear the very pointers about to be copied.
void cGfxDeviceCore::copyState(sGfxState& _to, const sGfxState& _from)
{
    // References first, so that an object bound in both stays alive.
    for (cGfxTexture* texture : _from.textures)
    {
        if (texture)
            texture->addRefObject();
    }
    if (_from.stream)
        _from.stream->addRefObject();
    if (_from.indices)
        _from.indices->addRefObject();
    releaseState(_to);
    // Copies the pointers as they are; the references they stand for were taken above.
    _to = _from;
}

// ---------------------------------------------------------------- device and presentation

GfxResult cGfxDeviceCore::testCooperativeLevel()
{
    GfxResult result = D3D_OK;
    if (m_lost == GLS_LOST)
        result = D3DERR_DEVICELOST;
    else if (m_lost == GLS_NOT_RESET)
        result = D3DERR_DEVICENOTRESET;
    return logged(result, "testCooperativeLevel()");
}

GfxResult cGfxDeviceCore::getDeviceCaps(sGfxCaps* _caps)
{
    if (!_caps)
        return logged(D3DERR_INVALIDCALL, "getDeviceCaps(null)");
    fillCaps(*_caps);
    return logged(D3D_OK, "getDeviceCaps()");
}

GfxResult cGfxDeviceCore::getDisplayMode(sGfxDisplayMode* _mode)
{
    if (!_mode)
        return logged(D3DERR_INVALIDCALL, "getDisplayMode(null)");
    fillDisplayMode(*_mode);
    return logged(D3D_OK, "getDisplayMode()");
}

// Rebuilds the swap chain with new parameters. It is refused while the device is still lost,
// inside a scene, or while default pool objects or outside references to the swap chain remain;
// those refusals leave the lost state as it was. Later failures set it to not-reset, so the caller
// can try again. On success the parameters really used are written back to the caller.
GfxResult cGfxDeviceCore::reset(sGfxPresentParameters* _params)
{
    // Put together first, so the log shows the sizes as asked for, before zeros are filled in.
    std::string call = "reset(";
    if (_params)
    {
        call += num(_params->BackBufferWidth) + "x" + num(_params->BackBufferHeight) + ", " +
                (_params->Windowed ? "windowed" : "full screen") + ", " +
                getFormatName(_params->AutoDepthStencilFormat) + ")";
    }
    else
    {
        call += "null)";
    }
    if (!_params)
        return logged(D3DERR_INVALIDCALL, call);
    if (m_lost == GLS_LOST)
        return logged(D3DERR_DEVICELOST, call);
    // Done before the counts are read, so that what the backend lets go here does not stand in the
    // way.
    backendDropHeld();
    // Everything in video memory must have been given up, including the
    // references taken on the back buffer and the depth surface.
    const Bool swap_chain_held =
        (m_back_buffer &&
         m_back_buffer->refCount() > (m_render_target == m_back_buffer ? 2u : 1u)) ||
        (m_auto_depth && m_auto_depth->refCount() > (m_depth_stencil == m_auto_depth ? 2u : 1u));
    // For example, a bound back buffer that the caller also got from getBackBuffer has 3
    // references where 2 are expected, and the reset is refused.
    if (m_live_default_pool > 0 || swap_chain_held || m_in_scene)
        return logged(D3DERR_INVALIDCALL, call);
    if (GfxResult failure = resetFailure(); gfxFailed(failure))
    {
        // A failed reset leaves the device waiting for another.
        m_lost = GLS_NOT_RESET;
        return logged(failure, call);
    }
    sGfxPresentParameters params = *_params;
    // A zero side keeps its present size: after 800x600, a request for 1024x0 gives 1024x600.
    if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0)
    {
        params.BackBufferWidth =
            params.BackBufferWidth ? params.BackBufferWidth : m_params.BackBufferWidth;
        params.BackBufferHeight =
            params.BackBufferHeight ? params.BackBufferHeight : m_params.BackBufferHeight;
    }
    GfxResult result = backendReset(params);
    // The backend goes first; initialise then checks the parameters and replaces the surfaces.
    if (gfxSucceeded(result))
        result = initialise(params);
    if (gfxFailed(result))
    {
        m_lost = GLS_NOT_RESET;
        return logged(result, call);
    }
    *_params = params;
    m_lost = GLS_OPERATIONAL;
    return logged(D3D_OK, call);
}

// Only whole-frame presents to the device's own window are supported, so any argument other than
// null is refused. A device waiting for a reset answers lost here as well; testCooperativeLevel
// tells the two apart.
GfxResult cGfxDeviceCore::present(const sGfxRect* _source, const sGfxRect* _dest,
                                  SDL_Window* _override, const void* _dirty_region)
{
    const auto call = [&] { return std::string("present()"); };
    if (_source || _dest || _override || _dirty_region)
        return logged(D3DERR_INVALIDCALL, call);
    if (m_lost != GLS_OPERATIONAL)
        return logged(D3DERR_DEVICELOST, call);
    return logged(backendPresent(), call);
}

// Hands out a reference that the caller must release, or a later reset is refused. Only index 0
// exists here, whatever back buffer count was asked for.
GfxResult cGfxDeviceCore::getBackBuffer(UInt _index, eGfxBackBufferType _type,
                                        iGfxSurface** _surface)
{
    const auto call = [&] { return std::string("getBackBuffer(" + num(_index) + ")"); };
    if (!_surface || _index != 0 || _type != D3DBACKBUFFER_TYPE_MONO || !m_back_buffer)
        return logged(D3DERR_INVALIDCALL, call);
    m_back_buffer->addRefObject();
    *_surface = m_back_buffer;
    return logged(D3D_OK, call);
}

// Copies the front image into the top left corner of an image surface, which may be larger; the
// pixels beyond stay as they were.
GfxResult cGfxDeviceCore::getFrontBuffer(iGfxSurface* _dest)
{
    const auto call = [&] { return std::string("getFrontBuffer()"); };
    cGfxSurface* dest = asSurface(_dest);
    if (!dest || !m_back_buffer || dest->surfaceKind() != GSK_IMAGE ||
        dest->format() != D3DFMT_A8R8G8B8 || dest->width() < m_back_buffer->width() ||
        dest->height() < m_back_buffer->height() || dest->isLocked())
        return logged(D3DERR_INVALIDCALL, call);
    syncFrontToMemory();
    const UInt row = m_back_buffer->pitch();
    for (UInt y = 0; y < m_back_buffer->height(); ++y)
    {
        // Source and destination rows are stepped by their own pitches, as a wider destination has
        // longer rows.
        std::memcpy(dest->pixels().data() + std::size_t(y) * dest->pitch(),
                    m_front_pixels.data() + std::size_t(y) * row, row);
    }
    return logged(D3D_OK, call);
}

// ---------------------------------------------------------------- resources

GfxResult cGfxDeviceCore::checkTextureSize(UInt _width, UInt _height)
{
    if (_width == 0 || _height == 0 || _width > kMaxSurfaceSide || _height > kMaxSurfaceSide)
        return D3DERR_INVALIDCALL;
    sGfxCaps caps;
    fillCaps(caps);
    if (_width > caps.MaxTextureWidth || _height > caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    if ((caps.TextureCaps & D3DPTEXTURECAPS_POW2) &&
        (!isPowerOfTwo(_width) || !isPowerOfTwo(_height)))
        return D3DERR_INVALIDCALL;
    if ((caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) && _width != _height)
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

GfxResult cGfxDeviceCore::createTexture(UInt _width, UInt _height, UInt _levels, DWORD _usage,
                                        eGfxFormat _format, eGfxPool _pool, iGfxTexture** _texture)
{
    const auto call = [&]
    {
        return std::string("createTexture(" + num(_width) + ", " + num(_height) + ", " +
                           num(_levels) + ", " + hex(_usage) + ", " + getFormatName(_format) +
                           ", " + getPoolName(_pool) + ")");
    };
    // The out pointer is cleared before the other checks, so a refused call leaves null there. The
    // other create methods do the same.
    if (!_texture)
        return logged(D3DERR_INVALIDCALL, call);
    *_texture = nullptr;
    if (!isColorFormat(_format) || _pool > D3DPOOL_SYSTEMMEM ||
        (_usage & ~(D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC)) != 0)
        return logged(D3DERR_INVALIDCALL, call);
    // Render targets live in video memory only.
    if ((_usage & D3DUSAGE_RENDERTARGET) && _pool != D3DPOOL_DEFAULT)
        return logged(D3DERR_INVALIDCALL, call);
    if (GfxResult size = checkTextureSize(_width, _height); gfxFailed(size))
        return logged(size, call);
    // Counts the levels down to 1x1 by halving the longer side: 256x64 goes 256, 128, 64, 32, 16,
    // 8, 4, 2, 1, which makes 9. A request for 0 or for more than that gets the full chain.
    UInt chain = 1;
    for (UInt side = std::max(_width, _height); side > 1; side /= 2)
        ++chain;
    const UInt levels = (_levels == 0 || _levels > chain) ? chain : _levels;
    const eGfxObjectKind kind =
        (_usage & D3DUSAGE_RENDERTARGET) ? GOK_RENDER_TARGET_TEXTURE : GOK_TEXTURE;
    if (GfxResult failure = creationFailure(kind, _pool); gfxFailed(failure))
        return logged(failure, call);
    cGfxTexture* texture = new cGfxTexture(*this, _width, _height, levels, _usage, _format, _pool);
    onObjectCreated(*texture);
    *_texture = texture;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::createVertexBuffer(UInt _length, DWORD _usage, DWORD _fvf, eGfxPool _pool,
                                             iGfxVertexBuffer** _buffer)
{
    const auto call = [&]
    {
        return std::string("createVertexBuffer(" + num(_length) + ", " + hex(_usage) + ", " +
                           hex(_fvf) + ", " + getPoolName(_pool) + ")");
    };
    if (!_buffer)
        return logged(D3DERR_INVALIDCALL, call);
    *_buffer = nullptr;
    sFvfLayout layout;
    // A vertex format of 0 is accepted as it is; any other must be one that describeFvf
    // understands. The layout itself is not used here.
    if (_length == 0 || _pool > D3DPOOL_SYSTEMMEM || (_fvf != 0 && !describeFvf(_fvf, layout)))
        return logged(D3DERR_INVALIDCALL, call);
    if (GfxResult failure = creationFailure(GOK_VERTEX_BUFFER, _pool); gfxFailed(failure))
        return logged(failure, call);
    cGfxVertexBuffer* buffer = new cGfxVertexBuffer(*this, _length, _usage, _fvf, _pool);
    onObjectCreated(*buffer);
    *_buffer = buffer;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::createIndexBuffer(UInt _length, DWORD _usage, eGfxFormat _format,
                                            eGfxPool _pool, iGfxIndexBuffer** _buffer)
{
    const auto call = [&]
    {
        return std::string("createIndexBuffer(" + num(_length) + ", " + hex(_usage) + ", " +
                           getFormatName(_format) + ", " + getPoolName(_pool) + ")");
    };
    if (!_buffer)
        return logged(D3DERR_INVALIDCALL, call);
    *_buffer = nullptr;
    if (_length == 0 || _pool > D3DPOOL_SYSTEMMEM ||
        (_format != D3DFMT_INDEX16 && _format != D3DFMT_INDEX32))
        return logged(D3DERR_INVALIDCALL, call);
    if (GfxResult failure = creationFailure(GOK_INDEX_BUFFER, _pool); gfxFailed(failure))
        return logged(failure, call);
    cGfxIndexBuffer* buffer = new cGfxIndexBuffer(*this, _length, _usage, _format, _pool);
    onObjectCreated(*buffer);
    *_buffer = buffer;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::createDepthStencilSurface(UInt _width, UInt _height, eGfxFormat _format,
                                                    eGfxMultiSampleType _multisample,
                                                    iGfxSurface** _surface)
{
    const auto call = [&]
    {
        return std::string("createDepthStencilSurface(" + num(_width) + ", " + num(_height) + ", " +
                           getFormatName(_format) + ", " + num(_multisample) + ")");
    };
    if (!_surface)
        return logged(D3DERR_INVALIDCALL, call);
    *_surface = nullptr;
    // The format must be a depth format and also one the backend supports; the sample type is
    // asked about only when multisampling is wanted.
    if (_width == 0 || _height == 0 || _width > kMaxSurfaceSide || _height > kMaxSurfaceSide ||
        !isDepthFormat(_format) || !supportsDepthFormat(_format) ||
        (_multisample != D3DMULTISAMPLE_NONE && !supportsMultiSample(_multisample)))
        return logged(D3DERR_INVALIDCALL, call);
    if (GfxResult failure = creationFailure(GOK_DEPTH_STENCIL, D3DPOOL_DEFAULT); gfxFailed(failure))
        return logged(failure, call);
    cGfxSurface* surface =
        new cGfxSurface(*this, GOK_DEPTH_STENCIL, GSK_DEPTH_STENCIL, _width, _height, _format,
                        D3DPOOL_DEFAULT, D3DUSAGE_DEPTHSTENCIL, _multisample);
    onObjectCreated(*surface);
    *_surface = surface;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::createImageSurface(UInt _width, UInt _height, eGfxFormat _format,
                                             iGfxSurface** _surface)
{
    const auto call = [&]
    {
        return std::string("createImageSurface(" + num(_width) + ", " + num(_height) + ", " +
                           getFormatName(_format) + ")");
    };
    if (!_surface)
        return logged(D3DERR_INVALIDCALL, call);
    *_surface = nullptr;
    if (_width == 0 || _height == 0 || _width > kMaxSurfaceSide || _height > kMaxSurfaceSide ||
        !isColorFormat(_format))
        return logged(D3DERR_INVALIDCALL, call);
    if (GfxResult failure = creationFailure(GOK_IMAGE_SURFACE, D3DPOOL_SYSTEMMEM);
        gfxFailed(failure))
        return logged(failure, call);
    cGfxSurface* surface = new cGfxSurface(*this, GOK_IMAGE_SURFACE, GSK_IMAGE, _width, _height,
                                           _format, D3DPOOL_SYSTEMMEM, 0, D3DMULTISAMPLE_NONE);
    onObjectCreated(*surface);
    *_surface = surface;
    return logged(D3D_OK, call);
}

// Copies rectangles between two surfaces of the same colour format, without scaling or converting.
// Null _rects means the whole source, and _count is then ignored; null _points puts each rectangle
// at its own position. If given, _points needs one entry for each rectangle.
GfxResult cGfxDeviceCore::copyRects(iGfxSurface* _source, const sGfxRect* _rects, UInt _count,
                                    iGfxSurface* _dest, const sGfxPoint* _points)
{
    const auto call = [&] { return std::string("copyRects(" + num(_count) + ")"); };
    cGfxSurface* source = asSurface(_source);
    cGfxSurface* dest = asSurface(_dest);
    if (!source || !dest || source == dest || !source->isColor() || !dest->isColor() ||
        source->format() != dest->format() || source->isLocked() || dest->isLocked())
        return logged(D3DERR_INVALIDCALL, call);
    // The destination is written in memory: it must be a surface whose memory
    // is what the device uses.
    const Bool dest_in_memory =
        dest->surfaceKind() == GSK_IMAGE ||
        (dest->surfaceKind() == GSK_TEXTURE_LEVEL && !dest->container()->isRenderTarget());
    if (!dest_in_memory)
        return logged(D3DERR_INVALIDCALL, call);
    sGfxRect whole;
    whole.right = Long(source->width());
    whole.bottom = Long(source->height());
    const UInt count = _rects ? _count : 1;
    // All rectangles are checked before the first byte is copied, so a refused call changes
    // nothing. Signs are tested before the casts to unsigned, where a negative value would become
    // a huge one.
    for (UInt i = 0; i < count; ++i)
    {
        const sGfxRect& rect = _rects ? _rects[i] : whole;
        if (rect.left < 0 || rect.top < 0 || rect.left >= rect.right || rect.top >= rect.bottom ||
            ULong(rect.right) > source->width() || ULong(rect.bottom) > source->height())
            return logged(D3DERR_INVALIDCALL, call);
        const sGfxPoint at = _points ? _points[i] : sGfxPoint{rect.left, rect.top};
        const ULong w = ULong(rect.right - rect.left);
        const ULong h = ULong(rect.bottom - rect.top);
        if (at.x < 0 || at.y < 0 || ULong(at.x) + w > dest->width() ||
            ULong(at.y) + h > dest->height())
            return logged(D3DERR_INVALIDCALL, call);
    }
    // The current pixels of a render target may be with the backend, so it gets the chance to
    // bring them into memory before they are read.
    if (source->isRenderTarget())
        syncTargetToMemory(*source);
    for (UInt i = 0; i < count; ++i)
    {
        const sGfxRect& rect = _rects ? _rects[i] : whole;
        const sGfxPoint at = _points ? _points[i] : sGfxPoint{rect.left, rect.top};
        // Four bytes a pixel: a rectangle from (2, 1) to (6, 3) copied to (10, 5) moves 16 bytes a
        // row, from byte 8 of rows 1 and 2 to byte 40 of rows 5 and 6.
        const std::size_t bytes = std::size_t(rect.right - rect.left) * 4;
        for (Long y = rect.top; y < rect.bottom; ++y)
        {
            std::memcpy(dest->pixels().data() + std::size_t(at.y + (y - rect.top)) * dest->pitch() +
                            std::size_t(at.x) * 4,
                        source->pixels().data() + std::size_t(y) * source->pitch() +
                            std::size_t(rect.left) * 4,
                        bytes);
        }
        // Texture levels report the rectangle written, in destination coordinates, so a backend
        // can update its own copy.
        if (dest->surfaceKind() == GSK_TEXTURE_LEVEL)
        {
            sGfxRect changed{at.x, at.y, at.x + (rect.right - rect.left),
                             at.y + (rect.bottom - rect.top)};
            onTextureLevelChanged(*dest->container(), dest->level(), changed);
        }
    }
    return logged(D3D_OK, call);
}

// ---------------------------------------------------------------- render targets and frames

GfxResult cGfxDeviceCore::setRenderTarget(iGfxSurface* _target, iGfxSurface* _depth_stencil)
{
    const auto call = [&]
    { return std::string("setRenderTarget(" + ptr(_target) + ", " + ptr(_depth_stencil) + ")"); };
    cGfxSurface* target = _target ? asSurface(_target) : m_render_target;
    cGfxSurface* depth = asSurface(_depth_stencil);
    if (!target || !target->isRenderTarget() || target->level() != 0)
        return logged(D3DERR_INVALIDCALL, call);
    if (depth && (depth->isColor() || depth->width() < target->width() ||
                  depth->height() < target->height()))
        return logged(D3DERR_INVALIDCALL, call);
    // Called while the members still name the old surfaces; its counterpart below runs once the
    // new ones are in place.
    backendRenderTargetChanging(target, depth);
    // References are taken before the old ones are given back, so binding a surface that is
    // already bound cannot destroy it.
    target->addRef();
    if (depth)
        depth->addRef();
    cGfxSurface* old_target = m_render_target;
    cGfxSurface* old_depth = m_depth_stencil;
    m_render_target = target;
    m_depth_stencil = depth;
    if (old_target)
        old_target->release();
    if (old_depth)
        old_depth->release();
    backendRenderTargetChanged();
    return logged(D3D_OK, call);
}

// The reference taken here belongs to the caller, who must release it.
GfxResult cGfxDeviceCore::getRenderTarget(iGfxSurface** _target)
{
    if (!_target || !m_render_target)
        return logged(D3DERR_INVALIDCALL, "getRenderTarget()");
    m_render_target->addRef();
    *_target = m_render_target;
    return logged(D3D_OK, "getRenderTarget()");
}

GfxResult cGfxDeviceCore::getDepthStencilSurface(iGfxSurface** _surface)
{
    if (!_surface)
        return logged(D3DERR_INVALIDCALL, "getDepthStencilSurface()");
    *_surface = m_depth_stencil;
    if (!m_depth_stencil)
        return logged(D3DERR_NOTFOUND, "getDepthStencilSurface()");
    m_depth_stencil->addRef();
    return logged(D3D_OK, "getDepthStencilSurface()");
}

// Scenes do not nest. The flag also makes reset refuse until endScene is called.
GfxResult cGfxDeviceCore::beginScene()
{
    if (m_in_scene)
        return logged(D3DERR_INVALIDCALL, "beginScene()");
    m_in_scene = true;
    return logged(D3D_OK, "beginScene()");
}

GfxResult cGfxDeviceCore::endScene()
{
    if (!m_in_scene)
        return logged(D3DERR_INVALIDCALL, "endScene()");
    m_in_scene = false;
    return logged(D3D_OK, "endScene()");
}

// Checks the request and passes it to the backend. A count of 0 reaches the backend as no
// rectangles at all. While the device is lost or waiting for a reset, a valid clear succeeds
// without doing anything.
GfxResult cGfxDeviceCore::clear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color,
                                Float _z, DWORD _stencil)
{
    const auto call = [&]
    {
        char text[160];
        std::snprintf(text, sizeof(text), "clear(%u, %s, 0x%X, 0x%08X, %g, %u)", _count,
                      _rects ? "rects" : "null", _flags, _color, double(_z), _stencil);
        return std::string(text);
    };
    if ((_flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 ||
        (_count > 0 && !_rects) || _z < 0.0f || _z > 1.0f)
        return logged(D3DERR_INVALIDCALL, call);
    // Also protects the next check, which reads the depth surface whenever stencil is to be
    // cleared.
    if ((_flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_depth_stencil)
        return logged(D3DERR_INVALIDCALL, call);
    if ((_flags & D3DCLEAR_STENCIL) && !m_depth_stencil->hasStencil())
        return logged(D3DERR_INVALIDCALL, call);
    if (m_lost == GLS_OPERATIONAL && _flags != 0)
        backendClear(_rects ? _count : 0, _rects, _flags, _color, _z, _stencil);
    return logged(D3D_OK, call);
}

}  // namespace Platform
