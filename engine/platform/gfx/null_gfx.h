#pragma once
// The Null graphics device for tests without a display. While a cNullGfx
// exists, createGfxSystem() makes Null systems that obey it: every resource
// lives in memory (locks return it, clears fill render targets, present copies
// the back buffer to the front buffer; nothing is rasterised), every call is
// written to a readable call log, and the test can make the device fail: a
// lost device, a device that is not yet reset, refused creations of a given
// kind, failing resets, and capabilities such as power-of-two-only textures.
//
// At most one cNullGfx exists at a time.

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gfx_objects.h"

namespace Platform
{

struct sNullGfxShared;

class cNullGfx
{
public:
    cNullGfx();
    ~cNullGfx();
    cNullGfx(const cNullGfx&) = delete;
    cNullGfx& operator=(const cNullGfx&) = delete;

    // The one that exists, or null.
    static cNullGfx* current();

    // ---- what the adapter offers (defaults: 1024 x 768 X8R8G8B8 at 60 Hz,
    // textures of any size up to 4096, depth formats D24S8, D24X8 and D16,
    // no multisampling, vertex shaders 1.1)
    void setDisplayMode(UInt _width, UInt _height, eGfxFormat _format = D3DFMT_X8R8G8B8,
                        UInt _refresh_rate = 60);
    // Capabilities say power-of-two only, and other sizes are refused.
    void setPowerOfTwoOnly(Bool _only);
    void setMaxTextureSize(UInt _size);
    void setDepthFormats(const std::vector<eGfxFormat>& _formats);
    void setMaxMultiSample(eGfxMultiSampleType _type);
    // 0 refuses every vertex shader.
    void setVertexShaderVersion(DWORD _version);

    // ---- failures
    // The next _times creations of _kind (every one when _times is negative)
    // fail with _result. With a pool given, only creations in that pool fail.
    void failCreation(eGfxObjectKind _kind, GfxResult _result, Int _times = -1);
    void failCreationInPool(eGfxObjectKind _kind, eGfxPool _pool, GfxResult _result,
                            Int _times = -1);
    // The next _times resets fail with _result.
    void failResets(GfxResult _result, Int _times = 1);
    void clearFailures();
    // The device is lost: present reports D3DERR_DEVICELOST and so does
    // testCooperativeLevel until allowReset.
    void loseDevice();
    // The lost device may be reset: testCooperativeLevel reports
    // D3DERR_DEVICENOTRESET until a reset succeeds.
    void allowReset();

    // ---- what happened
    // The call log is on by default. A caller that runs many frames and reads
    // no log turns it off: the device is called thousands of times a frame,
    // and the log would keep every call.
    void setCallLog(Bool _on);
    const std::vector<std::string>& calls() const;
    void clearCalls();
    // The number of log entries that start with _prefix.
    UInt countCalls(const std::string& _prefix) const;
    // The log entries that start with _prefix, in order.
    std::vector<std::string> findCalls(const std::string& _prefix) const;
    // The log as text, one call a line.
    std::string callText() const;
    // The back buffer's pixels are kept by default: clears fill it and
    // present shows it in the front buffer. A caller that runs many frames
    // and reads neither turns them off: the clears of the back buffer and the
    // presents then leave both as they are. Every other target is still
    // cleared, for the passes that read one back.
    void setBackBufferPixels(Bool _on);
    // The device made last, while it exists.
    iGfxDevice* device() const;
    // Objects of the device alive now (the device's own back buffer and
    // depth surface count as GOK_SWAP_CHAIN).
    UInt liveObjects(eGfxObjectKind _kind) const;
    UInt liveObjects() const;
    UInt devicesAlive() const;

    std::shared_ptr<sNullGfxShared> shared() const { return m_shared; }

private:
    std::shared_ptr<sNullGfxShared> m_shared;
};

// The Null system object, made by createGfxSystem while a cNullGfx exists.
iGfxSystem* createNullGfxSystem(std::shared_ptr<sNullGfxShared> _shared);

}  // namespace Platform
