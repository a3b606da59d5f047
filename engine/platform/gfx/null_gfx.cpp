/*
 * Provides a graphics system and device that live wholly in memory, steered and observed through
 * one shared state block. cNullGfx creates that block and edits it, while the system and its
 * device hold shared pointers to it and consult it for capabilities, planned failures and the call
 * log. The device answers the hooks of cGfxDeviceCore from the block and does its clears and
 * presents on pixel memory. The block lives until its last holder lets go, so a system or device
 * can outlast the cNullGfx that configured it.
 */
#include "platform/gfx/null_gfx.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gfx_names.h"

namespace Platform
{

// Declared ahead because the shared state points at the device, while the device's inline methods
// need the complete shared state.
class cNullGfxDevice;

// One planned refusal of object creation, queued by failCreation or failCreationInPool and
// consumed by takeFailure.
struct sNullFailure
{
    eGfxObjectKind kind;
    // When true, pool is ignored and creations in every pool match.
    Bool any_pool;
    eGfxPool pool;
    GfxResult result;
    // A positive count goes down with each refusal and the entry is erased at zero; -1 is not
    // counted down and lasts until clearFailures.
    Int times;
};

// The settings and records shared by cNullGfx, the system and the devices.
struct sNullGfxShared
{
    sGfxDisplayMode display_mode{1024, 768, 60, D3DFMT_X8R8G8B8};
    Bool power_of_two_only = false;
    UInt max_texture_size = 4096;
    std::vector<eGfxFormat> depth_formats{D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16};
    eGfxMultiSampleType max_multisample = D3DMULTISAMPLE_NONE;
    DWORD vertex_shader_version = D3DVS_VERSION(1, 1);

    std::vector<sNullFailure> failures;
    // Handed out by a reset only while reset_failures is above zero.
    GfxResult reset_failure = D3D_OK;
    Int reset_failures = 0;

    // The system reads this at each log entry, but a device copies it when constructed, so a
    // change has to be passed on to a living device as well.
    Bool call_log = true;
    Bool back_buffer_pixels = true;
    std::vector<std::string> calls;
    // Not owned: the constructor of a device sets it and the destructor clears it, so it names the
    // device constructed last.
    cNullGfxDevice* device = nullptr;
    UInt devices_alive = 0;

    // Returns the result of the first matching entry, oldest first, or D3D_OK when none matches.
    // An entry queued with two times refuses two creations: the first leaves its count at 1, the
    // second erases it, and a third creation falls through to later entries.
    GfxResult takeFailure(eGfxObjectKind _kind, eGfxPool _pool)
    {
        for (auto it = failures.begin(); it != failures.end(); ++it)
        {
            if (it->kind != _kind || (!it->any_pool && it->pool != _pool))
                continue;
            // Copied out first because erasing the entry invalidates the iterator.
            const GfxResult result = it->result;
            // The test for a positive count comes before the decrement, so an endless entry keeps
            // its -1.
            if (it->times > 0 && --it->times == 0)
                failures.erase(it);
            return result;
        }
        return D3D_OK;
    }

    Bool supportsDepth(eGfxFormat _format) const
    {
        return std::find(depth_formats.begin(), depth_formats.end(), _format) !=
               depth_formats.end();
    }

    // Rebuilds the whole structure from the current settings, dropping whatever the caller had in
    // it. The system and the device both answer through here, so their capabilities agree.
    void fillCaps(sGfxCaps& _caps) const
    {
        _caps = sGfxCaps();
        _caps.DeviceType = D3DDEVTYPE_HAL;
        // The texture loader reads the POW2 flag to decide whether to round sizes up.
        _caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA |
                            (power_of_two_only ? D3DPTEXTURECAPS_POW2 : 0);
        _caps.StencilCaps = 0xFF;
        _caps.MaxTextureWidth = max_texture_size;
        _caps.MaxTextureHeight = max_texture_size;
        _caps.MaxAnisotropy = 16;
        _caps.MaxTextureBlendStages = kGfxTextureStageCount;
        _caps.MaxSimultaneousTextures = 1;
        _caps.MaxActiveLights = 8;
        _caps.MaxVertexBlendMatrices = 4;
        // This is the highest valid index, hence one less than the number of matrices.
        _caps.MaxVertexBlendMatrixIndex = kGfxWorldMatrixCount - 1;
        _caps.MaxPrimitiveCount = 0xFFFFF;
        _caps.MaxVertexIndex = 0xFFFFFF;
        _caps.MaxStreams = 1;
        _caps.MaxStreamStride = 256;
        _caps.VertexShaderVersion = vertex_shader_version;
        _caps.MaxVertexShaderConst = 96;
    }
};

namespace
{

// The one cNullGfx that exists, not owned; its constructor and destructor maintain it.
cNullGfx* s_current = nullptr;

std::string num(DWORD _v)
{
    return std::to_string(_v);
}

}  // namespace

// ---------------------------------------------------------------- the device

class cNullGfxDevice final : public cGfxDeviceCore
{
public:
    // Registers the device before it is initialised, so even one whose create fails is counted
    // until it is destroyed.
    explicit cNullGfxDevice(std::shared_ptr<sNullGfxShared> _shared) : m_shared(std::move(_shared))
    {
        m_logging = m_shared->call_log;
        m_shared->device = this;
        ++m_shared->devices_alive;
    }

    ~cNullGfxDevice() override
    {
        // Run here and not left to the base destructor: by then m_shared would be gone and virtual
        // calls would no longer reach this class's overrides.
        shutdown();
        // A device made later may have taken the slot, and its registration must survive this
        // one's end.
        if (m_shared->device == this)
            m_shared->device = nullptr;
        --m_shared->devices_alive;
    }

    // Kept apart from the constructor so that a failure can come back as a result code.
    GfxResult create(sGfxPresentParameters& _params) { return initialise(_params); }

    void setCallLog(Bool _on) { m_logging = _on; }
    void lose() { setLostState(GLS_LOST); }
    // Moves only a lost device on to the state where a reset is possible; a working device is left
    // alone rather than being made to need one.
    void allow()
    {
        if (lostState() == GLS_LOST)
            setLostState(GLS_NOT_RESET);
    }

protected:
    GfxResult creationFailure(eGfxObjectKind _kind, eGfxPool _pool) override
    {
        return m_shared->takeFailure(_kind, _pool);
    }

    // Uses up one planned failure per reset: after failResets with 2, two resets get the stored
    // result and the third gets D3D_OK. Zero or a negative count means no failure, unlike the
    // endless -1 of creations.
    GfxResult resetFailure() override
    {
        if (m_shared->reset_failures > 0)
        {
            --m_shared->reset_failures;
            return m_shared->reset_failure;
        }
        return D3D_OK;
    }

    void fillCaps(sGfxCaps& _caps) override { m_shared->fillCaps(_caps); }
    void fillDisplayMode(sGfxDisplayMode& _mode) override { _mode = m_shared->display_mode; }
    Bool supportsDepthFormat(eGfxFormat _format) override
    {
        return m_shared->supportsDepth(_format);
    }
    // Sample types are ordered by number, so everything up to the configured maximum is accepted,
    // D3DMULTISAMPLE_NONE included.
    Bool supportsMultiSample(eGfxMultiSampleType _type) override
    {
        return _type <= m_shared->max_multisample;
    }

    GfxResult backendReset(const sGfxPresentParameters&) override { return D3D_OK; }

    // Copies the whole back buffer to the front pixels. Once both blocks have the same size, the
    // assignment reuses the front memory instead of allocating again.
    GfxResult backendPresent() override
    {
        cGfxSurface* back = backBuffer();
        if (back && m_shared->back_buffer_pixels)
            frontPixels() = back->pixels();
        return D3D_OK;
    }

    // Only colour is cleared here; the depth and stencil values are ignored.
    void backendClear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color, Float,
                      DWORD) override
    {
        cGfxSurface* target = renderTarget();
        // The pixel switch affects the back buffer alone, so other render targets are filled
        // whatever its setting.
        if (!(_flags & D3DCLEAR_TARGET) || !target ||
            (target == backBuffer() && !m_shared->back_buffer_pixels))
            return;
        // X8 formats read back with an opaque alpha.
        const DWORD color = target->format() == D3DFMT_X8R8G8B8 ? (_color | 0xFF000000u) : _color;
        // Fills one rectangle, right and bottom exclusive, after clipping it to the target. With
        // left -10 and right 50, columns 0 to 49 are written, 200 bytes a row.
        auto fill = [&](Long _left, Long _top, Long _right, Long _bottom)
        {
            _left = std::max<Long>(_left, 0);
            _top = std::max<Long>(_top, 0);
            _right = std::min<Long>(_right, Long(target->width()));
            _bottom = std::min<Long>(_bottom, Long(target->height()));
            // Must come before the width is computed: a rectangle wholly outside has right below
            // left after clipping, and the difference would wrap to a huge unsigned size.
            if (_left >= _right || _top >= _bottom)
                return;
            // The rectangle's first row pixel by pixel, the others copied
            // from it: a test draws thousands of frames, each cleared whole.
            Byte* const pixels = target->pixels().data();
            const std::size_t pitch = target->pitch();
            // Pixels take 4 bytes: with a pitch of 4096, left 10 and top 2 start at byte 8192 + 40
            // = 8232.
            Byte* const first = pixels + std::size_t(_top) * pitch + 4 * std::size_t(_left);
            const std::size_t width = 4 * std::size_t(_right - _left);
            for (std::size_t x = 0; x < width; x += 4)
                std::memcpy(first + x, &color, 4);
            for (Long y = _top + 1; y < _bottom; ++y)
                std::memcpy(first + std::size_t(y - _top) * pitch, first, width);
        };
        // No rectangles means the whole target, not nothing.
        if (_count == 0)
        {
            fill(0, 0, Long(target->width()), Long(target->height()));
            return;
        }
        for (UInt i = 0; i < _count; ++i)
            fill(_rects[i].left, _rects[i].top, _rects[i].right, _rects[i].bottom);
    }

    void backendDraw(const sGfxDrawCall&) override {}

    // Shaders are not examined; the configured version alone decides, and 0 refuses them all.
    Bool backendCreateVertexShader(sGfxVertexShader&) override
    {
        return m_shared->vertex_shader_version != 0;
    }

    void backendDeleteVertexShader(DWORD) override {}

    void record(const std::string& _entry) override { m_shared->calls.push_back(_entry); }

private:
    std::shared_ptr<sNullGfxShared> m_shared;
};

// ---------------------------------------------------------------- the system

namespace
{

// Reference-counted system with a single adapter, number 0. Its queries log their outcome, refused
// ones too.
class cNullGfxSystem final : public iGfxSystem
{
public:
    explicit cNullGfxSystem(std::shared_ptr<sNullGfxShared> _shared) : m_shared(std::move(_shared))
    {
    }

    ULong addRef() override { return ++m_refs; }
    // Returns a literal 0 after the delete because m_refs no longer exists by then.
    ULong release() override
    {
        if (--m_refs == 0)
        {
            delete this;
            return 0;
        }
        return m_refs;
    }

    UInt getAdapterCount() override { return 1; }

    GfxResult getAdapterDisplayMode(UInt _adapter, sGfxDisplayMode* _mode) override
    {
        if (_adapter != 0 || !_mode)
            return log(D3DERR_INVALIDCALL, "getAdapterDisplayMode()");
        *_mode = m_shared->display_mode;
        return log(D3D_OK, "getAdapterDisplayMode()");
    }

    GfxResult checkDeviceFormat(UInt _adapter, eGfxDeviceType, eGfxFormat _adapter_format,
                                DWORD _usage, eGfxResourceType _resource_type,
                                eGfxFormat _check_format) override
    {
        // Built before the checks so that a refused call is logged with its arguments too.
        const std::string call = "checkDeviceFormat(" + getFormatName(_adapter_format) + ", " +
                                 num(_usage) + ", " + num(_resource_type) + ", " +
                                 getFormatName(_check_format) + ")";
        if (_adapter != 0)
            return log(D3DERR_INVALIDCALL, call);
        Bool ok;
        // Depth formats come from the configurable list; any other usage accepts just the two
        // 32-bit colour formats. The adapter format and resource type affect only the log text.
        if (_usage & D3DUSAGE_DEPTHSTENCIL)
            ok = m_shared->supportsDepth(_check_format);
        else
            ok = _check_format == D3DFMT_A8R8G8B8 || _check_format == D3DFMT_X8R8G8B8;
        return log(ok ? D3D_OK : D3DERR_NOTAVAILABLE, call);
    }

    GfxResult checkDeviceMultiSampleType(UInt _adapter, eGfxDeviceType, eGfxFormat, Bool,
                                         eGfxMultiSampleType _type) override
    {
        const std::string call = "checkDeviceMultiSampleType(" + num(_type) + ")";
        if (_adapter != 0)
            return log(D3DERR_INVALIDCALL, call);
        return log(_type <= m_shared->max_multisample ? D3D_OK : D3DERR_NOTAVAILABLE, call);
    }

    GfxResult getDeviceCaps(UInt _adapter, eGfxDeviceType, sGfxCaps* _caps) override
    {
        if (_adapter != 0 || !_caps)
            return log(D3DERR_INVALIDCALL, "getDeviceCaps()");
        m_shared->fillCaps(*_caps);
        return log(D3D_OK, "getDeviceCaps()");
    }

    GfxResult createDevice(UInt _adapter, eGfxDeviceType, SDL_Window*, DWORD _behavior_flags,
                           sGfxPresentParameters* _params, iGfxDevice** _device) override
    {
        // The text grows in steps because the parameters may be null, and such a call is still
        // logged.
        std::string call = "createDevice(" + num(_behavior_flags);
        if (_params)
        {
            call += ", " + num(_params->BackBufferWidth) + "x" + num(_params->BackBufferHeight) +
                    ", " + (_params->Windowed ? "windowed" : "full screen") + ", " +
                    getFormatName(_params->AutoDepthStencilFormat) + ", multisample " +
                    num(_params->MultiSampleType);
        }
        call += ")";
        if (!_device || !_params || _adapter != 0)
            return log(D3DERR_INVALIDCALL, call);
        *_device = nullptr;
        // Device failures are looked up under D3DPOOL_DEFAULT, so an entry limited to another pool
        // does not stop a device. This runs before the full-screen check, so a planned failure is
        // used up even if the size would be refused.
        if (GfxResult failure = m_shared->takeFailure(GOK_DEVICE, D3DPOOL_DEFAULT);
            gfxFailed(failure))
            return log(failure, call);
        // With the default display, full screen at 800 x 600 gives D3DERR_INVALIDCALL, while a
        // windowed device skips this check.
        if (!_params->Windowed)
        {
            // Full screen takes the display's size and format.
            if (_params->BackBufferWidth != m_shared->display_mode.Width ||
                _params->BackBufferHeight != m_shared->display_mode.Height)
                return log(D3DERR_INVALIDCALL, call);
        }
        cNullGfxDevice* device = new cNullGfxDevice(m_shared);
        const GfxResult result = device->create(*_params);
        if (gfxFailed(result))
        {
            // Gives back the reference held since construction; the caller's pointer stays null.
            device->release();
            return log(result, call);
        }
        *_device = device;
        return log(D3D_OK, call);
    }

private:
    // Appends the call, with an arrow and the error name unless the result is D3D_OK, and hands
    // the result back so that callers can log and return at once. The suffix comes last, so prefix
    // searches find successes and failures alike.
    GfxResult log(GfxResult _result, const std::string& _call)
    {
        if (m_shared->call_log)
            m_shared->calls.push_back(
                _result == D3D_OK ? _call : _call + " -> " + getGfxErrorName(_result));
        return _result;
    }

    std::shared_ptr<sNullGfxShared> m_shared;
    ULong m_refs = 1;
};

}  // namespace

// The caller receives the system's first reference and ends it with release.
iGfxSystem* createNullGfxSystem(std::shared_ptr<sNullGfxShared> _shared)
{
    return new cNullGfxSystem(std::move(_shared));
}

// ---------------------------------------------------------------- cNullGfx

cNullGfx::cNullGfx() : m_shared(std::make_shared<sNullGfxShared>())
{
    // The thrown object is a string literal, so a handler must catch const char*. The destructor
    // does not run for a constructor that throws, and s_current keeps naming the existing object.
    if (s_current)
        throw "Object already exist.";
    s_current = this;
}

cNullGfx::~cNullGfx()
{
    if (s_current == this)
        s_current = nullptr;
}

cNullGfx* cNullGfx::current()
{
    return s_current;
}

void cNullGfx::setDisplayMode(UInt _width, UInt _height, eGfxFormat _format, UInt _refresh_rate)
{
    // The structure takes the refresh rate before the format, the reverse of this method's
    // parameters.
    m_shared->display_mode = sGfxDisplayMode{_width, _height, _refresh_rate, _format};
}

void cNullGfx::setPowerOfTwoOnly(Bool _only)
{
    m_shared->power_of_two_only = _only;
}
void cNullGfx::setMaxTextureSize(UInt _size)
{
    m_shared->max_texture_size = _size;
}
void cNullGfx::setDepthFormats(const std::vector<eGfxFormat>& _formats)
{
    m_shared->depth_formats = _formats;
}
void cNullGfx::setMaxMultiSample(eGfxMultiSampleType _type)
{
    m_shared->max_multisample = _type;
}
void cNullGfx::setVertexShaderVersion(DWORD _version)
{
    m_shared->vertex_shader_version = _version;
}

// The pool stored here is only a filler, since any_pool is true. Entries add up, and for the same
// kind an older one is used first.
void cNullGfx::failCreation(eGfxObjectKind _kind, GfxResult _result, Int _times)
{
    m_shared->failures.push_back(
        sNullFailure{_kind, true, D3DPOOL_DEFAULT, _result, _times < 0 ? -1 : _times});
}

void cNullGfx::failCreationInPool(eGfxObjectKind _kind, eGfxPool _pool, GfxResult _result,
                                  Int _times)
{
    m_shared->failures.push_back(
        sNullFailure{_kind, false, _pool, _result, _times < 0 ? -1 : _times});
}

// Replaces an earlier plan instead of queueing behind it.
void cNullGfx::failResets(GfxResult _result, Int _times)
{
    m_shared->reset_failure = _result;
    m_shared->reset_failures = _times;
}

void cNullGfx::clearFailures()
{
    m_shared->failures.clear();
    m_shared->reset_failures = 0;
}

void cNullGfx::loseDevice()
{
    if (m_shared->device)
        m_shared->device->lose();
}

void cNullGfx::allowReset()
{
    if (m_shared->device)
        m_shared->device->allow();
}

// A live view: later calls append to this vector and can invalidate iterators into it.
const std::vector<std::string>& cNullGfx::calls() const
{
    return m_shared->calls;
}

// The shared flag serves the system and devices made later; the present device has its own copy to
// update.
void cNullGfx::setCallLog(Bool _on)
{
    m_shared->call_log = _on;
    if (m_shared->device)
        m_shared->device->setCallLog(_on);
}

void cNullGfx::setBackBufferPixels(Bool _on)
{
    m_shared->back_buffer_pixels = _on;
}

void cNullGfx::clearCalls()
{
    m_shared->calls.clear();
}

// An entry shorter than the prefix does not match, and an empty prefix counts every entry.
UInt cNullGfx::countCalls(const std::string& _prefix) const
{
    UInt count = 0;
    for (const std::string& call : m_shared->calls)
    {
        if (call.compare(0, _prefix.size(), _prefix) == 0)
            ++count;
    }
    return count;
}

std::vector<std::string> cNullGfx::findCalls(const std::string& _prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : m_shared->calls)
    {
        if (call.compare(0, _prefix.size(), _prefix) == 0)
            found.push_back(call);
    }
    return found;
}

std::string cNullGfx::callText() const
{
    std::string text;
    for (const std::string& call : m_shared->calls)
        text += call + "\n";
    return text;
}

// No reference is added, so the pointer must not be used once the device is gone.
iGfxDevice* cNullGfx::device() const
{
    return m_shared->device;
}

// Looks at the device constructed last, and gives 0 when there is none.
UInt cNullGfx::liveObjects(eGfxObjectKind _kind) const
{
    return m_shared->device ? m_shared->device->liveObjects(_kind) : 0;
}

UInt cNullGfx::liveObjects() const
{
    return m_shared->device ? m_shared->device->liveObjects() : 0;
}

// Counts every device not yet destroyed, including older ones that device() no longer returns.
UInt cNullGfx::devicesAlive() const
{
    return m_shared->devices_alive;
}

}  // namespace Platform
