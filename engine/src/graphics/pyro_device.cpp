/*
 * Turns the particle kit's drawing calls into calls on the graphics device. The constructor fills
 * one index buffer with the corner pattern of a quad. The create calls make buffers and textures
 * in the managed pool and wrap them, and the kit passes the wrappers back to be written, bound or
 * drawn. A draw reads the vertex stride and format from the wrapper and moves the shared indices
 * to the batch with a base vertex. The create calls report failure as a result code, the
 * constructor by throwing.
 */
#include "graphics/pyro_device.h"

#include <cstring>

namespace Engine
{

using namespace Platform;
using namespace Engine::Particles::Drawing;

namespace
{

// The kit's blend codes 0 to 8.
constexpr DWORD kBlendFactors[9] = {
    D3DBLEND_ZERO,        D3DBLEND_ONE,       D3DBLEND_DESTCOLOR,
    D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
    D3DBLEND_DESTALPHA,   D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHASAT,
};

}  // namespace

DWORD pyroVertexFormat(Int _flags)
{
    DWORD format = 0;
    // Screen positions are already transformed, so they exclude the plain position format; when
    // both flags are set, the screen position wins.
    if (_flags & VF_SCREEN_POSITION)
        format |= D3DFVF_XYZRHW;
    else if (_flags & VF_POSITION)
        format |= D3DFVF_XYZ;
    if (_flags & VF_COLOR)
        format += D3DFVF_DIFFUSE;
    // The texture part of the format is a count, not a set of separate bits, so flags set together
    // add up: VF_TEX1 with VF_TEX2 gives D3DFVF_TEX3.
    if (_flags & VF_TEX1)
        format += D3DFVF_TEX1;
    if (_flags & VF_TEX2)
        format += D3DFVF_TEX2;
    if (_flags & VF_TEX3)
        format += D3DFVF_TEX3;
    if (_flags & VF_TEX4)
        format += D3DFVF_TEX4;
    return format;
}

// ---------------------------------------------------------------- resource objects

cPyroVertexBuffer::~cPyroVertexBuffer()
{
    if (m_buffer)
        m_buffer->release();
}

// _offset and _count are bytes, not vertices. The kit's last argument is ignored and the lock is
// made without flags.
int cPyroVertexBuffer::write(const void* _data, int _offset, int _count, int)
{
    if (!_data || _offset < 0 || _count < 0)
        return D3DERR_INVALIDCALL;
    Byte* locked = nullptr;
    GfxResult result = m_buffer->lock(UInt(_offset), UInt(_count), &locked, 0);
    if (gfxFailed(result))
        return result;
    if (locked)
        std::memcpy(locked, _data, std::size_t(_count));
    // Unlocks even when the lock gave no pointer, so the buffer is not left locked; that case is
    // then reported as D3DERR_INVALIDCALL.
    result = m_buffer->unlock();
    if (gfxFailed(result))
        return result;
    return locked ? 0 : D3DERR_INVALIDCALL;
}

cPyroIndexBuffer::cPyroIndexBuffer(iGfxIndexBuffer* _buffer) : m_buffer(_buffer)
{
    sGfxIndexBufferDesc desc;
    // If the description cannot be had, m_size stays 0, and the device's constructor then rejects
    // the buffer as too small.
    if (gfxSucceeded(m_buffer->getDesc(&desc)))
        m_size = desc.Size;
}

cPyroIndexBuffer::~cPyroIndexBuffer()
{
    // A pointer still held means the buffer is still locked, so it is unlocked before its
    // reference goes.
    if (m_data)
        m_buffer->unlock();
    m_buffer->release();
}

int cPyroIndexBuffer::lock()
{
    Byte* data = nullptr;
    const GfxResult result = m_buffer->lock(0, m_size, &data, 0);
    if (gfxSucceeded(result))
        m_data = data;
    return result;
}

int cPyroIndexBuffer::unlock()
{
    const GfxResult result = m_buffer->unlock();
    // After a failed unlock the pointer is kept, so the object still counts as locked and the
    // destructor tries again.
    if (gfxSucceeded(result))
        m_data = nullptr;
    return result;
}

cPyroTexture::~cPyroTexture()
{
    if (m_texture)
        m_texture->release();
}

// ---------------------------------------------------------------- the device

cPyroDevice::cPyroDevice(iGfxDevice* _device, Int _max_quads)
    : m_d3d_device(_device), m_max_quads(_max_quads)
{
    iIndexBuffer* buffer = nullptr;
    // The range is checked before 12 * _max_quads is worked out below. Called from a constructor,
    // createIndexBuffer is this class's own version, which makes only cPyroIndexBuffer objects;
    // the cast below relies on that.
    const int result = (_max_quads > 0 && _max_quads <= kMaxQuads)
                           ? createIndexBuffer(buffer, 0, _max_quads, 0)
                           : int(D3DERR_INVALIDCALL);
    if (result < 0 || !buffer)
        throw cParticleDeviceException(result, "Can't create quad index buffer");
    cPyroIndexBuffer* indices = static_cast<cPyroIndexBuffer*>(buffer);
    const int locked = indices->lock();
    // A quad takes six 16-bit indices, 12 bytes, so 100 quads need at least 1200 bytes; a smaller
    // buffer would be overrun by the loop.
    if (locked < 0 || !indices->getPointer() || indices->getSize() < UInt(12 * _max_quads))
    {
        // The destructor does not run for an object whose constructor throws, so the buffer is
        // deleted here, which also unlocks it if needed.
        delete indices;
        throw cParticleDeviceException(locked < 0 ? locked : int(D3DERR_INVALIDCALL),
                                     "Can't create quad index buffer");
    }
    UInt16* out = static_cast<UInt16*>(indices->getPointer());
    for (Int q = 0; q < _max_quads; ++q)
    {
        // Quad 1 starts at vertex 4 and gets 4, 6, 7, 4, 5, 6. The last quad allowed, 16383,
        // starts at 65532 and ends at 65535, the largest 16-bit index.
        const UInt16 v = UInt16(4 * q);
        // The triangles (v, v+2, v+3) and (v, v+1, v+2) of corners numbered
        // around the quad.
        const UInt16 quad[6] = {v, UInt16(v + 2), UInt16(v + 3), v, UInt16(v + 1), UInt16(v + 2)};
        std::memcpy(out + 6 * q, quad, sizeof(quad));
    }
    indices->unlock();
    m_quad_indices = indices;
}

cPyroDevice::~cPyroDevice()
{
    delete m_quad_indices;
}

int cPyroDevice::setRenderState(int _state, int _value)
{
    // Blending is the one state passed on; any other is accepted and has no effect.
    if (_state != RS_BLENDING)
        return 0;
    return m_d3d_device->setRenderState(D3DRS_ALPHABLENDENABLE, DWORD(_value));
}

int cPyroDevice::setBlendFunc(int _source, int _destination)
{
    // A code outside the table changes neither factor and still returns 0.
    if (_source < 0 || _source > 8 || _destination < 0 || _destination > 8)
        return 0;
    int result = m_d3d_device->setRenderState(D3DRS_SRCBLEND, kBlendFactors[_source]);
    if (gfxSucceeded(result))
        result = m_d3d_device->setRenderState(D3DRS_DESTBLEND, kBlendFactors[_destination]);
    return result;
}

// Refuses every request with -1 and a null result; createVertexBuffer is the call that yields a
// buffer.
int cPyroDevice::createLockableVertexBuffer(iVertexBuffer*& _out, int, int, int, int)
{
    _out = nullptr;
    return -1;
}

int cPyroDevice::createVertexBuffer(iVertexBuffer*& _out, int _count, int _size, int _flags, int)
{
    _out = nullptr;
    // The product must fit a buffer's 32-bit length.
    if (_count <= 0 || _size <= 0 || LongLong(_count) * _size > 0x7FFFFFFFLL)
        return D3DERR_INVALIDCALL;
    // The product is widened before it is multiplied above: 65536 vertices of 32768 bytes make
    // 2147483648, which an Int cannot hold, and are refused.
    iGfxVertexBuffer* buffer = nullptr;
    const GfxResult result =
        m_d3d_device->createVertexBuffer(UInt(_count * _size), D3DUSAGE_WRITEONLY,
                                         pyroVertexFormat(_flags), D3DPOOL_MANAGED, &buffer);
    if (gfxFailed(result))
        return result;
    // The kit's own flags are stored, not the device format; drawQuads converts them again for
    // each draw.
    _out = new cPyroVertexBuffer(buffer, _flags, _size);
    return 0;
}

// Sized by quads alone, the other arguments being ignored. The buffer comes back unfilled; the
// constructor writes the pattern into the one it keeps.
int cPyroDevice::createIndexBuffer(iIndexBuffer*& _out, int, int _quads, int)
{
    _out = nullptr;
    if (_quads <= 0 || _quads > kMaxQuads)
        return D3DERR_INVALIDCALL;
    iGfxIndexBuffer* buffer = nullptr;
    const GfxResult result = m_d3d_device->createIndexBuffer(
        UInt(12 * _quads), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer);
    if (gfxFailed(result))
        return result;
    _out = new cPyroIndexBuffer(buffer);
    return 0;
}

int cPyroDevice::createTexture(iTexture*& _out, iBitmap* _bitmap, int)
{
    const cPyroBitmap* bitmap = static_cast<const cPyroBitmap*>(_bitmap);
    // createBitmap checks nothing, so a bitmap without pixels or with an empty side is caught
    // here.
    if (!bitmap || !bitmap->pixels || bitmap->width <= 0 || bitmap->height <= 0)
        return D3DERR_INVALIDCALL;
    iGfxTexture* texture = nullptr;
    GfxResult result =
        m_d3d_device->createTexture(UInt(bitmap->width), UInt(bitmap->height), 1, 0,
                                    D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
    if (gfxFailed(result))
        return result;
    sGfxLockedRect locked;
    result = texture->lockRect(0, &locked, nullptr, 0);
    if (gfxFailed(result) || !locked.pBits)
    {
        texture->release();
        return gfxFailed(result) ? result : D3DERR_INVALIDCALL;
    }
    // Source rows are packed at four bytes a pixel, while the texture's rows lie Pitch bytes
    // apart. With width 3 and a pitch of 16, row 2 is read from byte 24 and written at byte 32;
    // one single copy would shear the image.
    const std::size_t row_bytes = 4 * std::size_t(bitmap->width);
    for (Int y = 0; y < bitmap->height; ++y)
        std::memcpy(static_cast<Byte*>(locked.pBits) + std::size_t(y) * std::size_t(locked.Pitch),
                    static_cast<const Byte*>(bitmap->pixels) + std::size_t(y) * row_bytes,
                    row_bytes);
    result = texture->unlockRect(0);
    if (gfxFailed(result))
    {
        texture->release();
        return result;
    }
    // The wrapper takes over the texture's one reference; on the failure paths above it is
    // released and _out stays null.
    _out = new cPyroTexture(texture);
    return result;
}

// Copies no pixels, so the memory must stay valid until createTexture has read it.
int cPyroDevice::createBitmap(iBitmap*& _out, void* _pixels, int _width, int _height, int _flags)
{
    _out = new cPyroBitmap(_pixels, _width, _height, _flags);
    return 0;
}

int cPyroDevice::setTexture(int _stage, iTexture* _texture)
{
    if (_stage < 0)
        return D3DERR_INVALIDCALL;
    // A null texture is passed on as null, which unbinds the stage.
    iGfxTexture* texture = _texture ? static_cast<cPyroTexture*>(_texture)->getTexture() : nullptr;
    return m_d3d_device->setTexture(UInt(_stage), texture);
}

int cPyroDevice::drawQuads(iVertexBuffer* _buffer, int _first, int _count, int)
{
    if (_count == 0)
        return 0;
    // The shared indices cover m_max_quads quads; a batch beyond them, or
    // one before the buffer's start, would read indices that are not there.
    if (!_buffer || _count < 0 || _count > m_max_quads || _first < 0 || _first > kMaxQuads)
        return D3DERR_INVALIDCALL;
    // The cast relies on the buffer having come from createVertexBuffer, the one call here that
    // makes vertex buffers.
    const cPyroVertexBuffer* buffer = static_cast<const cPyroVertexBuffer*>(_buffer);
    m_d3d_device->setStreamSource(0, buffer->getBuffer(), UInt(buffer->getVertexSize()));
    // A vertex format given in place of a shader handle selects the fixed-function pipeline for
    // that layout.
    m_d3d_device->setVertexShader(pyroVertexFormat(buffer->getFlags()));
    // The base vertex is added to every index, so the pattern starting at 0 serves any batch:
    // _first 10 with _count 3 draws vertices 40 to 51 as 6 triangles.
    m_d3d_device->setIndices(m_quad_indices->getBuffer(), UInt(4 * _first));
    m_d3d_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, UInt(4 * _count), 0,
                                       UInt(2 * _count));
    return 0;
}

}  // namespace Engine
