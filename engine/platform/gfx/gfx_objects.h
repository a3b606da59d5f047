#pragma once
// The objects a device makes, shared by both backends. Every colour surface
// keeps its pixels in memory as A8R8G8B8 rows, top row first; a backend that
// draws elsewhere (the OpenGL one) mirrors what it needs and brings render
// targets back into memory before they are read.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/pixel_bytes.h"

namespace Platform
{

class cGfxDeviceCore;
class cGfxTexture;

// What each object is, for the counts of live objects and for failures a
// test asks the Null device to give.
enum eGfxObjectKind
{
    GOK_TEXTURE,
    GOK_RENDER_TARGET_TEXTURE,
    GOK_VERTEX_BUFFER,
    GOK_INDEX_BUFFER,
    GOK_DEPTH_STENCIL,
    GOK_IMAGE_SURFACE,
    GOK_VERTEX_SHADER,
    GOK_STATE_BLOCK,
    GOK_DEVICE,
    // The back buffer and the automatic depth-stencil surface, which the
    // device makes and holds itself.
    GOK_SWAP_CHAIN,
    GOK_COUNT,
};

const char* getObjectKindName(eGfxObjectKind _kind);

// Counts the references of an object and keeps its device alive. Objects
// that are parts of another (texture levels) are not counted on their own.
class cGfxObjectBase
{
public:
    cGfxObjectBase(cGfxDeviceCore& _device, eGfxObjectKind _kind, eGfxPool _pool,
                   Bool _counted = true);
    virtual ~cGfxObjectBase();
    cGfxObjectBase(const cGfxObjectBase&) = delete;
    cGfxObjectBase& operator=(const cGfxObjectBase&) = delete;

    cGfxDeviceCore& device() const { return m_device; }
    eGfxObjectKind kind() const { return m_kind; }
    eGfxPool pool() const { return m_pool; }

    ULong addRefObject() { return ++m_refs; }
    // Destroys the object when no reference is left.
    ULong releaseObject();
    ULong refCount() const { return m_refs; }

    // Names of the backend's own objects (OpenGL names); 0 when none.
    UInt m_backend_name = 0;
    UInt m_backend_name2 = 0;

private:
    cGfxDeviceCore& m_device;
    eGfxObjectKind m_kind;
    eGfxPool m_pool;
    Bool m_counted;
    ULong m_refs = 1;
};

enum eGfxSurfaceKind
{
    GSK_BACK_BUFFER,
    GSK_DEPTH_STENCIL,
    GSK_IMAGE,
    GSK_TEXTURE_LEVEL,
};

class cGfxSurface final : public iGfxSurface, public cGfxObjectBase
{
public:
    // A surface of its own (back buffer, depth-stencil, image surface).
    cGfxSurface(cGfxDeviceCore& _device, eGfxObjectKind _object_kind, eGfxSurfaceKind _kind,
                UInt _width, UInt _height, eGfxFormat _format, eGfxPool _pool, DWORD _usage,
                eGfxMultiSampleType _multisample);
    // A level of a texture; its references are the texture's.
    cGfxSurface(cGfxTexture& _texture, UInt _level, UInt _width, UInt _height);
    ~cGfxSurface() override;

    ULong addRef() override;
    ULong release() override;
    GfxResult getDesc(sGfxSurfaceDesc* _desc) override;
    GfxResult lockRect(sGfxLockedRect* _locked, const sGfxRect* _rect, DWORD _flags) override;
    GfxResult unlockRect() override;

    eGfxSurfaceKind surfaceKind() const { return m_kind; }
    UInt width() const { return m_width; }
    UInt height() const { return m_height; }
    eGfxFormat format() const { return m_format; }
    DWORD usage() const { return m_usage; }
    eGfxMultiSampleType multisample() const { return m_multisample; }
    cGfxTexture* container() const { return m_container; }
    UInt level() const { return m_level; }
    Bool isColor() const { return m_kind != GSK_DEPTH_STENCIL; }
    Bool isLocked() const { return m_locked; }
    // Drawn into by the device: the back buffer and render-target levels.
    Bool isRenderTarget() const;
    Bool hasStencil() const;

    // The pixels in memory: height rows of width * 4 bytes, no padding.
    cPixelBytes& pixels() { return m_pixels; }
    UInt pitch() const { return m_width * 4; }

private:
    eGfxSurfaceKind m_kind;
    UInt m_width;
    UInt m_height;
    eGfxFormat m_format;
    DWORD m_usage;
    eGfxMultiSampleType m_multisample = D3DMULTISAMPLE_NONE;
    cGfxTexture* m_container = nullptr;
    UInt m_level = 0;
    cPixelBytes m_pixels;
    Bool m_locked = false;
    sGfxRect m_lock_rect;
    DWORD m_lock_flags = 0;
};

class cGfxTexture final : public iGfxTexture, public cGfxObjectBase
{
public:
    cGfxTexture(cGfxDeviceCore& _device, UInt _width, UInt _height, UInt _levels, DWORD _usage,
                eGfxFormat _format, eGfxPool _pool);
    ~cGfxTexture() override;

    ULong addRef() override { return addRefObject(); }
    ULong release() override { return releaseObject(); }
    UInt getLevelCount() override { return UInt(m_levels.size()); }
    GfxResult getLevelDesc(UInt _level, sGfxSurfaceDesc* _desc) override;
    GfxResult getSurfaceLevel(UInt _level, iGfxSurface** _surface) override;
    GfxResult lockRect(UInt _level, sGfxLockedRect* _locked, const sGfxRect* _rect,
                       DWORD _flags) override;
    GfxResult unlockRect(UInt _level) override;

    cGfxSurface& level(UInt _level) { return *m_levels[_level]; }
    UInt width() const { return m_levels[0]->width(); }
    UInt height() const { return m_levels[0]->height(); }
    eGfxFormat format() const { return m_format; }
    DWORD usage() const { return m_usage; }
    Bool isRenderTarget() const { return (m_usage & D3DUSAGE_RENDERTARGET) != 0; }
    // Level 0 has been drawn into and its memory copy is stale.
    Bool m_target_dirty = false;
    // The backend's number for the texture's contents, new at every change.
    std::uint64_t m_content_version = 0;

private:
    DWORD m_usage;
    eGfxFormat m_format;
    std::vector<std::unique_ptr<cGfxSurface>> m_levels;
};

// Vertex and index buffers: bytes in memory, mirrored by the backend on unlock.
class cGfxBufferData
{
public:
    cGfxBufferData(UInt _length) : m_data(_length) {}

    std::vector<Byte>& data() { return m_data; }
    UInt length() const { return UInt(m_data.size()); }
    Bool isLocked() const { return m_locked; }
    // Counts the unlocks that may have changed the data.
    UInt changes() const { return m_changes; }

protected:
    GfxResult lockData(cGfxObjectBase& _object, UInt _offset, UInt _size, Byte** _data,
                       DWORD _flags, DWORD _usage);
    GfxResult unlockData(cGfxObjectBase& _object);

private:
    std::vector<Byte> m_data;
    Bool m_locked = false;
    UInt m_lock_offset = 0;
    UInt m_lock_size = 0;
    DWORD m_lock_flags = 0;
    UInt m_changes = 0;
};

class cGfxVertexBuffer final : public iGfxVertexBuffer, public cGfxObjectBase, public cGfxBufferData
{
public:
    cGfxVertexBuffer(cGfxDeviceCore& _device, UInt _length, DWORD _usage, DWORD _fvf,
                     eGfxPool _pool);
    ~cGfxVertexBuffer() override;

    ULong addRef() override { return addRefObject(); }
    ULong release() override { return releaseObject(); }
    GfxResult lock(UInt _offset, UInt _size, Byte** _data, DWORD _flags) override
    {
        return lockData(*this, _offset, _size, _data, _flags, m_usage);
    }
    GfxResult unlock() override { return unlockData(*this); }
    GfxResult getDesc(sGfxVertexBufferDesc* _desc) override;

    DWORD usage() const { return m_usage; }

private:
    DWORD m_usage;
    DWORD m_fvf;
};

class cGfxIndexBuffer final : public iGfxIndexBuffer, public cGfxObjectBase, public cGfxBufferData
{
public:
    cGfxIndexBuffer(cGfxDeviceCore& _device, UInt _length, DWORD _usage, eGfxFormat _format,
                    eGfxPool _pool);
    ~cGfxIndexBuffer() override;

    ULong addRef() override { return addRefObject(); }
    ULong release() override { return releaseObject(); }
    GfxResult lock(UInt _offset, UInt _size, Byte** _data, DWORD _flags) override
    {
        return lockData(*this, _offset, _size, _data, _flags, m_usage);
    }
    GfxResult unlock() override { return unlockData(*this); }
    GfxResult getDesc(sGfxIndexBufferDesc* _desc) override;

    eGfxFormat format() const { return m_format; }
    UInt indexSize() const { return m_format == D3DFMT_INDEX32 ? 4 : 2; }
    // The highest index in the whole buffer, found again only after the data
    // changed: most buffers are filled once and drawn from every frame.
    std::uint32_t highestIndex();
    // The highest of _count indices from _first.
    std::uint32_t highestIndex(UInt _first, UInt _count);
    // An index at least as high as every one of _count indices from _first:
    // the whole buffer's highest while it is known, else the draw's own
    // highest until the draws since the last change have read as many
    // indices as the buffer holds, and then the whole buffer's. A dynamic
    // buffer refilled whole every frame and drawn from in small pieces is
    // then not read whole for each frame's first draw.
    std::uint32_t highestIndexCovering(UInt _first, UInt _count);

private:
    DWORD m_usage;
    eGfxFormat m_format;
    std::uint32_t m_highest = 0;
    UInt m_highest_changes = 0;
    Bool m_highest_known = false;
    // The indices read by draws since the change m_read_changes.
    std::uint64_t m_read_since_change = 0;
    UInt m_read_changes = 0;
};

}  // namespace Platform
