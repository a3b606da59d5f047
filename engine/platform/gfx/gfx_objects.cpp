/*
 * Implements the reference-counted resources and the memory behind their locks. A lock checks the
 * request, remembers its range and flags and hands out a pointer into that memory; the matching
 * unlock uses what was remembered to tell the device which part changed. A texture owns its level
 * surfaces, and they share its reference count, so a level never outlives its texture or dies
 * before it. Counted objects report their creation and destruction to the device core, which can
 * go away with the last of them.
 */
#include "platform/gfx/gfx_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/device_core.h"

namespace Platform
{

const char* getObjectKindName(eGfxObjectKind _kind)
{
    switch (_kind)
    {
        case GOK_TEXTURE:
            return "texture";
        case GOK_RENDER_TARGET_TEXTURE:
            return "render target texture";
        case GOK_VERTEX_BUFFER:
            return "vertex buffer";
        case GOK_INDEX_BUFFER:
            return "index buffer";
        case GOK_DEPTH_STENCIL:
            return "depth-stencil surface";
        case GOK_IMAGE_SURFACE:
            return "image surface";
        case GOK_VERTEX_SHADER:
            return "vertex shader";
        case GOK_STATE_BLOCK:
            return "state block";
        case GOK_DEVICE:
            return "device";
        case GOK_SWAP_CHAIN:
            return "swap chain";
        case GOK_COUNT:
            break;
    }
    return "object";
}

// ---------------------------------------------------------------- cGfxObjectBase

cGfxObjectBase::cGfxObjectBase(cGfxDeviceCore& _device, eGfxObjectKind _kind, eGfxPool _pool,
                               Bool _counted)
    : m_device(_device), m_kind(_kind), m_pool(_pool), m_counted(_counted)
{
    // Texture levels are built uncounted, since their texture already stands for them in the
    // device's tally.
    if (m_counted)
        m_device.objectCreated(m_kind, m_pool);
}

cGfxObjectBase::~cGfxObjectBase()
{
    if (m_counted)
    {
        // The derived part is already destroyed here, so the device may use no more than the base
        // of the object it is given. This call has to come first, because the device may be gone
        // after the next one.
        m_device.onObjectDestroyed(*this);
        // May delete the device when this was the last thing keeping it.
        m_device.objectDestroyed(m_kind, m_pool);
    }
}

ULong cGfxObjectBase::releaseObject()
{
    // A count already at zero stays there instead of wrapping round to a huge value.
    if (m_refs == 0)
        return 0;
    if (--m_refs == 0)
    {
        // No member may be touched after this, hence the constant result.
        delete this;
        return 0;
    }
    return m_refs;
}

// ---------------------------------------------------------------- cGfxSurface

namespace
{

// Right and bottom are exclusive, so a 64 wide surface takes left 0 and right 64, while an empty
// rectangle is refused. Checking left >= 0 and left < right first proves right positive, which
// makes the unsigned cast below it harmless.
Bool validRect(const sGfxRect& _rect, UInt _width, UInt _height)
{
    return _rect.left >= 0 && _rect.top >= 0 && _rect.left < _rect.right &&
           _rect.top < _rect.bottom && ULong(_rect.right) <= _width &&
           ULong(_rect.bottom) <= _height;
}

}  // namespace

cGfxSurface::cGfxSurface(cGfxDeviceCore& _device, eGfxObjectKind _object_kind,
                         eGfxSurfaceKind _kind, UInt _width, UInt _height, eGfxFormat _format,
                         eGfxPool _pool, DWORD _usage, eGfxMultiSampleType _multisample)
    : cGfxObjectBase(_device, _object_kind, _pool),
      m_kind(_kind),
      m_width(_width),
      m_height(_height),
      m_format(_format),
      m_usage(_usage),
      m_multisample(_multisample)
{
    // Pixels take 4 bytes whatever the format. Surfaces that are not colour get no memory here,
    // and lockRect refuses the depth-stencil kind.
    if (isColor())
        m_pixels = cPixelBytes(std::size_t(_width) * _height * 4);
}

cGfxSurface::cGfxSurface(cGfxTexture& _texture, UInt _level, UInt _width, UInt _height)
    : cGfxObjectBase(_texture.device(), _texture.kind(), _texture.pool(), false),
      m_kind(GSK_TEXTURE_LEVEL),
      m_width(_width),
      m_height(_height),
      m_format(_texture.format()),
      m_usage(_texture.usage()),
      m_container(&_texture),
      m_level(_level),
      m_pixels(std::size_t(_width) * _height * 4)
{
}

cGfxSurface::~cGfxSurface() = default;

// A level counts on its texture, so holding one level keeps the whole chain alive.
ULong cGfxSurface::addRef()
{
    return m_container ? m_container->addRefObject() : addRefObject();
}

ULong cGfxSurface::release()
{
    // When this drops the texture's last reference, the texture destroys this surface too, so
    // nothing may use it afterwards.
    return m_container ? m_container->releaseObject() : releaseObject();
}

Bool cGfxSurface::isRenderTarget() const
{
    return m_kind == GSK_BACK_BUFFER || (m_container && m_container->isRenderTarget());
}

Bool cGfxSurface::hasStencil() const
{
    return m_format == D3DFMT_D24S8 || m_format == D3DFMT_D15S1 || m_format == D3DFMT_D24X4S4;
}

GfxResult cGfxSurface::getDesc(sGfxSurfaceDesc* _desc)
{
    if (!_desc)
        return D3DERR_INVALIDCALL;
    _desc->Format = m_format;
    _desc->Type = D3DRTYPE_SURFACE;
    _desc->Usage = m_usage;
    _desc->Pool = m_container ? m_container->pool() : cGfxObjectBase::pool();
    _desc->Size = m_width * m_height * 4;
    _desc->MultiSampleType = m_multisample;
    _desc->Width = m_width;
    _desc->Height = m_height;
    return D3D_OK;
}

GfxResult cGfxSurface::lockRect(sGfxLockedRect* _locked, const sGfxRect* _rect, DWORD _flags)
{
    // One lock at a time: a second one fails and leaves the first untouched.
    if (!_locked || m_locked)
        return D3DERR_INVALIDCALL;
    switch (m_kind)
    {
        case GSK_BACK_BUFFER:
        case GSK_DEPTH_STENCIL:
            return D3DERR_INVALIDCALL;
        case GSK_IMAGE:
            break;
        case GSK_TEXTURE_LEVEL:
            // Video memory is not reachable, except for textures made dynamic.
            if (m_container->isRenderTarget())
                return D3DERR_INVALIDCALL;
            if (m_container->pool() == D3DPOOL_DEFAULT && !(m_usage & D3DUSAGE_DYNAMIC))
                return D3DERR_INVALIDCALL;
            break;
    }
    sGfxRect rect;
    rect.right = Long(m_width);
    rect.bottom = Long(m_height);
    if (_rect)
    {
        if (!validRect(*_rect, m_width, m_height))
            return D3DERR_INVALIDCALL;
        rect = *_rect;
    }
    // Nothing is recorded until all checks have passed, so a failed lock needs no unlock.
    m_locked = true;
    m_lock_rect = rect;
    m_lock_flags = _flags;
    _locked->Pitch = Int(pitch());
    // The pitch is that of the whole surface even for a partial lock. With a pitch of 256, left 3
    // and top 2 start at byte 2 * 256 + 3 * 4 = 524.
    _locked->pBits = m_pixels.data() + std::size_t(rect.top) * pitch() + std::size_t(rect.left) * 4;
    return D3D_OK;
}

GfxResult cGfxSurface::unlockRect()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    // Only texture levels are reported, with the rectangle kept from the lock. After a read-only
    // lock the device hears nothing, so writing through such a lock would go unnoticed.
    if (m_container && !(m_lock_flags & D3DLOCK_READONLY))
        device().onTextureLevelChanged(*m_container, m_level, m_lock_rect);
    return D3D_OK;
}

// ---------------------------------------------------------------- cGfxTexture

cGfxTexture::cGfxTexture(cGfxDeviceCore& _device, UInt _width, UInt _height, UInt _levels,
                         DWORD _usage, eGfxFormat _format, eGfxPool _pool)
    : cGfxObjectBase(_device,
                     (_usage & D3DUSAGE_RENDERTARGET) ? GOK_RENDER_TARGET_TEXTURE : GOK_TEXTURE,
                     _pool),
      m_usage(_usage),
      m_format(_format)
{
    // The levels read the format, usage, kind and pool back from this texture, so those must be
    // set before the loop. _levels is taken as it is: 0 makes no level at all.
    UInt w = _width;
    UInt h = _height;
    for (UInt i = 0; i < _levels; ++i)
    {
        m_levels.push_back(std::make_unique<cGfxSurface>(*this, i, w, h));
        // Each side halves and stops at 1, never reaching 0: 8 x 2 goes to 4 x 1, 2 x 1 and 1 x 1.
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
}

cGfxTexture::~cGfxTexture() = default;

GfxResult cGfxTexture::getLevelDesc(UInt _level, sGfxSurfaceDesc* _desc)
{
    if (_level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    return m_levels[_level]->getDesc(_desc);
}

GfxResult cGfxTexture::getSurfaceLevel(UInt _level, iGfxSurface** _surface)
{
    if (!_surface || _level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    // The reference goes on the texture; the caller gives it back through the surface's release(),
    // which forwards to the same count.
    addRefObject();
    *_surface = m_levels[_level].get();
    return D3D_OK;
}

GfxResult cGfxTexture::lockRect(UInt _level, sGfxLockedRect* _locked, const sGfxRect* _rect,
                                DWORD _flags)
{
    if (_level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    return m_levels[_level]->lockRect(_locked, _rect, _flags);
}

GfxResult cGfxTexture::unlockRect(UInt _level)
{
    if (_level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    return m_levels[_level]->unlockRect();
}

// ---------------------------------------------------------------- buffers

GfxResult cGfxBufferData::lockData(cGfxObjectBase& /*_object*/, UInt _offset, UInt _size,
                                   Byte** _data, DWORD _flags, DWORD /*_usage*/)
{
    if (!_data || m_locked)
        return D3DERR_INVALIDCALL;
    const UInt length = this->length();
    if (_offset > length)
        return D3DERR_INVALIDCALL;
    // Size 0 means the rest of the buffer: offset 60 of 100 bytes locks 40. The offset was checked
    // first, so the subtraction cannot wrap, and comparing with what is left avoids the overflow
    // that _offset + size could have.
    const UInt size = _size == 0 ? length - _offset : _size;
    if (size > length - _offset)
        return D3DERR_INVALIDCALL;
    m_locked = true;
    m_lock_offset = _offset;
    m_lock_size = size;
    m_lock_flags = _flags;
    *_data = m_data.data() + _offset;
    return D3D_OK;
}

GfxResult cGfxBufferData::unlockData(cGfxObjectBase& _object)
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    if (!(m_lock_flags & D3DLOCK_READONLY))
    {
        // This number stamps the contents: the index buffer compares it to tell whether its cached
        // highest index still holds. It moves at unlock, not while the data is being written.
        ++m_changes;
        _object.device().onBufferChanged(_object, m_lock_offset, m_lock_size,
                                         (m_lock_flags & D3DLOCK_DISCARD) != 0);
    }
    return D3D_OK;
}

cGfxVertexBuffer::cGfxVertexBuffer(cGfxDeviceCore& _device, UInt _length, DWORD _usage, DWORD _fvf,
                                   eGfxPool _pool)
    : cGfxObjectBase(_device, GOK_VERTEX_BUFFER, _pool),
      cGfxBufferData(_length),
      m_usage(_usage),
      m_fvf(_fvf)
{
}

cGfxVertexBuffer::~cGfxVertexBuffer() = default;

GfxResult cGfxVertexBuffer::getDesc(sGfxVertexBufferDesc* _desc)
{
    if (!_desc)
        return D3DERR_INVALIDCALL;
    _desc->Format = D3DFMT_VERTEXDATA;
    _desc->Type = D3DRTYPE_VERTEXBUFFER;
    _desc->Usage = m_usage;
    _desc->Pool = pool();
    _desc->Size = length();
    _desc->FVF = m_fvf;
    return D3D_OK;
}

cGfxIndexBuffer::cGfxIndexBuffer(cGfxDeviceCore& _device, UInt _length, DWORD _usage,
                                 eGfxFormat _format, eGfxPool _pool)
    : cGfxObjectBase(_device, GOK_INDEX_BUFFER, _pool),
      cGfxBufferData(_length),
      m_usage(_usage),
      m_format(_format)
{
}

cGfxIndexBuffer::~cGfxIndexBuffer() = default;

GfxResult cGfxIndexBuffer::getDesc(sGfxIndexBufferDesc* _desc)
{
    if (!_desc)
        return D3DERR_INVALIDCALL;
    _desc->Format = m_format;
    _desc->Type = D3DRTYPE_INDEXBUFFER;
    _desc->Usage = m_usage;
    _desc->Pool = pool();
    _desc->Size = length();
    return D3D_OK;
}

std::uint32_t cGfxIndexBuffer::highestIndex()
{
    // The flag tells a buffer never scanned from one scanned at the current change number.
    if (!m_highest_known || m_highest_changes != changes())
    {
        m_highest = highestIndex(0, length() / indexSize());
        m_highest_changes = changes();
        m_highest_known = true;
    }
    return m_highest;
}

// Gives an upper bound for the indices in the range: it may be the highest of the whole buffer, so
// it can exceed what the range itself holds.
std::uint32_t cGfxIndexBuffer::highestIndexCovering(UInt _first, UInt _count)
{
    if (m_highest_known && m_highest_changes == changes())
        return m_highest;
    if (m_read_changes != changes())
    {
        m_read_changes = changes();
        m_read_since_change = 0;
    }
    // Range scans add up until they would cost as much as reading the whole buffer; then one full
    // scan fills the cache. With 600 indices and draws of 200, the first two scan their own range,
    // the third scans everything, and later ones read nothing until the next change.
    m_read_since_change += _count;
    if (m_read_since_change >= length() / indexSize())
        return highestIndex();
    return highestIndex(_first, _count);
}

// Does no bounds check: the caller keeps _first + _count within the buffer. An empty range gives
// 0, the same as a range holding only zeros.
std::uint32_t cGfxIndexBuffer::highestIndex(UInt _first, UInt _count)
{
    const UInt size = indexSize();
    const Byte* at = data().data() + std::size_t(_first) * size;
    std::uint32_t highest = 0;
    for (UInt i = 0; i < _count; ++i)
    {
        std::uint32_t index;
        if (size == 2)
        {
            std::uint16_t v;
            // Copied out bytewise, so the data needs no particular alignment.
            std::memcpy(&v, at + 2 * std::size_t(i), 2);
            index = v;
        }
        else
        {
            std::memcpy(&index, at + 4 * std::size_t(i), 4);
        }
        highest = std::max(highest, index);
    }
    return highest;
}

}  // namespace Platform
