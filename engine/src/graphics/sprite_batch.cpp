// The sprite batch: every flat quad of a frame is tessellated into one
// dynamic vertex buffer and one dynamic 16-bit index buffer, locked once per
// frame, and consecutive sprites with one key share a chunk, which the chunk
// pass draws with one call. Units and particle effects take chunks of their
// own in the same sequence, so that everything keeps the order it was
// submitted in.
//
// A frame that holds more than the reserve goes on in further buffer pairs
// instead of writing past the first, and a pair never holds more vertices
// than 16-bit indices address.

#include <algorithm>

#include "base/error.h"
#include "graphics/directx_error.h"
#include "graphics/graphics.h"
#include "graphics/shader.h"
#include "graphics/texture.h"
#include "resources/resource_manager.h"

namespace Engine
{

using namespace Platform;

namespace
{

constexpr DWORD kBatchUsage = D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC;

// Creates a buffer pair of that room in the managed pool (the overflow
// pairs); false, with nothing made, when the device refuses.
Bool createOverflowPair(iGfxDevice* _device, UInt _vertices, UInt _indices, sSpriteBuffers& _pair)
{
    if (gfxFailed(_device->createIndexBuffer(_indices * 2, kBatchUsage, D3DFMT_INDEX16,
                                             D3DPOOL_MANAGED, &_pair.indices)) ||
        !_pair.indices ||
        gfxFailed(_device->createVertexBuffer(_vertices * UInt(sizeof(sSpriteVertex)), kBatchUsage,
                                              kSpriteVertexFormat, D3DPOOL_MANAGED,
                                              &_pair.vertices)) ||
        !_pair.vertices)
    {
        cSpriteOverflowBuffers::release(_pair);
        return false;
    }
    _pair.vertexCapacity = _vertices;
    _pair.indexCapacity = _indices;
    return true;
}

Float channel(DWORD _color, Int _shift)
{
    return Float((_color >> _shift) & 0xFFu) / 255.0f;
}

DWORD packChannel(Float _value, Int _shift)
{
    const Float clamped = std::min(std::max(_value, 0.0f), 1.0f);
    return DWORD(clamped * 255.0f + 0.5f) << _shift;
}

// The corner colours blended bilinearly at (s, t), per channel, each term
// multiplied from the left as the weights are written.
DWORD blendColor(const iGraphics::sSprite& _p, Float _s, Float _t)
{
    const Float not_s = 1.0f - _s;
    const Float not_t = 1.0f - _t;
    const DWORD c0 = _p.corners[0].color;
    const DWORD c1 = _p.corners[1].color;
    const DWORD c2 = _p.corners[2].color;
    const DWORD c3 = _p.corners[3].color;
    DWORD result = 0;
    for (Int shift = 0; shift < 32; shift += 8)
    {
        const Float value = channel(c0, shift) * not_s * not_t + channel(c1, shift) * not_s * _t +
                            channel(c2, shift) * _s * not_t + channel(c3, shift) * _s * _t;
        result |= packChannel(value, shift);
    }
    return result;
}

}  // namespace

// ---------------------------------------------------------------- the sprite record

iGraphics::sSprite::sSprite(const sSprite& _other)
    : subdivisions(_other.subdivisions),
      shader(_other.shader),
      uv0(_other.uv0),
      uv1(_other.uv1),
      shaderConstants(_other.shaderConstants)
{
    std::copy(std::begin(_other.corners), std::end(_other.corners), std::begin(corners));
    if (shader)
        shader->addRef();
}

iGraphics::sSprite::sSprite(sSprite&& _other) noexcept
    : subdivisions(_other.subdivisions),
      shader(_other.shader),
      uv0(_other.uv0),
      uv1(_other.uv1),
      shaderConstants(_other.shaderConstants)
{
    std::copy(std::begin(_other.corners), std::end(_other.corners), std::begin(corners));
    _other.shader = nullptr;
}

iGraphics::sSprite& iGraphics::sSprite::operator=(const sSprite& _other)
{
    if (this != &_other)
    {
        if (_other.shader)
            _other.shader->addRef();
        if (shader)
            shader->release();
        std::copy(std::begin(_other.corners), std::end(_other.corners), std::begin(corners));
        subdivisions = _other.subdivisions;
        shader = _other.shader;
        uv0 = _other.uv0;
        uv1 = _other.uv1;
        shaderConstants = _other.shaderConstants;
    }
    return *this;
}

iGraphics::sSprite& iGraphics::sSprite::operator=(sSprite&& _other) noexcept
{
    if (this != &_other)
    {
        if (shader)
            shader->release();
        std::copy(std::begin(_other.corners), std::end(_other.corners), std::begin(corners));
        subdivisions = _other.subdivisions;
        shader = _other.shader;
        uv0 = _other.uv0;
        uv1 = _other.uv1;
        shaderConstants = _other.shaderConstants;
        _other.shader = nullptr;
    }
    return *this;
}

iGraphics::sSprite::~sSprite()
{
    if (shader)
        shader->release();
}

// ---------------------------------------------------------------- the overflow pairs

void cSpriteOverflowBuffers::release(sSpriteBuffers& _buffers)
{
    if (_buffers.lockedIndices)
        _buffers.indices->unlock();
    if (_buffers.lockedVertices)
        _buffers.vertices->unlock();
    if (_buffers.indices)
        _buffers.indices->release();
    if (_buffers.vertices)
        _buffers.vertices->release();
    _buffers = sSpriteBuffers();
}

void cSpriteOverflowBuffers::clear()
{
    for (sSpriteBuffers& pair : pairs)
        release(pair);
    pairs.clear();
}

// ---------------------------------------------------------------- buffers

void cGraphics::resizeBuffers(UInt _count)
{
    GUARD_BEGIN
    // Above the limit the vertices of one pair would pass what 16-bit indices
    // address; a pair of no room could not be made at all.
    const UInt count = std::min(std::max(_count, 1u), kMaxReserveSpriteCount);
    // Resizing in the middle of a frame starts the frame's batch afresh in
    // the new buffers: the locked ones are about to go.
    const Bool in_frame = m_frame_begun;
    if (in_frame)
        unlockSpriteBuffers();
    // The device holds what is bound to it: unbound, the old buffers go now.
    m_device->setStreamSource(0, nullptr, 0);
    m_device->setIndices(nullptr, 0);
    m_overflow_buffers.clear();

    GUARD_BEGIN
    GUARD_BEGIN
    if (m_indices)
        m_indices->release();
    m_indices = nullptr;
    GUARD_END_AT("if (m_indices) m_indices->Release()")
    GUARD_BEGIN
    if (m_vertices)
        m_vertices->release();
    m_vertices = nullptr;
    GUARD_END_AT("if (m_vertices) m_vertices->Release()")
    GUARD_BEGIN
    if (m_backbuff_surface)
        m_backbuff_surface->release();
    m_backbuff_surface = nullptr;
    GUARD_END_AT("if (m_backbuff_surface) m_backbuff_surface->Release()")
    GUARD_END("Release() block")

    m_index_capacity = count * 6;
    m_vertex_capacity = count * 4;

    // A buffer that can be made in neither pool stays null, like the bars'
    // buffer: the frames then draw no sprites, and none writes into it.
    GUARD_BEGIN
    if (gfxFailed(m_device->createIndexBuffer(m_index_capacity * 2, kBatchUsage, D3DFMT_INDEX16,
                                              D3DPOOL_DEFAULT, &m_indices)) &&
        gfxFailed(m_device->createIndexBuffer(m_index_capacity * 2, kBatchUsage, D3DFMT_INDEX16,
                                              D3DPOOL_MANAGED, &m_indices)))
        m_indices = nullptr;
    GUARD_END("m_device->CreateIndexBuffer")

    GUARD_BEGIN
    const UInt length = m_vertex_capacity * UInt(sizeof(sSpriteVertex));
    if (gfxFailed(m_device->createVertexBuffer(length, kBatchUsage, kSpriteVertexFormat,
                                               D3DPOOL_DEFAULT, &m_vertices)) &&
        gfxFailed(m_device->createVertexBuffer(length, kBatchUsage, kSpriteVertexFormat,
                                               D3DPOOL_MANAGED, &m_vertices)))
        m_vertices = nullptr;
    GUARD_END("m_device->CreateVertexBuffer")

    m_reserve_sprite_count = count;
    if (in_frame)
        beginBatch();
    GUARD_END("void cGraphics::resizeBuffers()")
}

void cGraphics::lockReserveBuffers()
{
    if (!m_indices || !m_vertices)
        return;
    Byte* indices = nullptr;
    Byte* vertices = nullptr;
    GfxResult result = m_indices->lock(0, m_index_capacity * 2, &indices, D3DLOCK_DISCARD);
    if (gfxFailed(result) || !indices)
        throwDirectXError(result, "m_indices->Lock(...)");
    result = m_vertices->lock(0, m_vertex_capacity * UInt(sizeof(sSpriteVertex)), &vertices,
                              D3DLOCK_DISCARD);
    if (gfxFailed(result) || !vertices)
    {
        m_indices->unlock();
        throwDirectXError(result, "m_vertices->Lock(...)");
    }
    m_locked_indices = reinterpret_cast<UInt16*>(indices);
    m_locked_vertices = reinterpret_cast<sSpriteVertex*>(vertices);
    m_reserve_locked = true;
}

void cGraphics::unlockSpriteBuffers()
{
    if (m_reserve_locked)
    {
        m_indices->unlock();
        m_vertices->unlock();
        m_reserve_locked = false;
    }
    for (sSpriteBuffers& pair : m_overflow_buffers.pairs)
    {
        if (pair.lockedIndices)
            pair.indices->unlock();
        if (pair.lockedVertices)
            pair.vertices->unlock();
        pair.lockedIndices = nullptr;
        pair.lockedVertices = nullptr;
    }
    m_locked_indices = nullptr;
    m_locked_vertices = nullptr;
    m_output_vertex_capacity = 0;
    m_output_index_capacity = 0;
}

void cGraphics::beginBatch()
{
    GUARD_BEGIN
    // A frame begun twice without being drawn still holds its locks.
    unlockSpriteBuffers();
    lockReserveBuffers();
    m_output_buffers = 0;
    if (m_reserve_locked)
    {
        m_output_vertex_capacity = m_vertex_capacity;
        m_output_index_capacity = m_index_capacity;
    }
    m_output_vertex_counter = 0;
    m_output_index_counter = 0;
    m_chunk = sChunk();
    m_chunks.clear();
    GUARD_END("void cGraphics::beginBatch()")
}

void cGraphics::endBatch()
{
    unlockSpriteBuffers();
    if (m_chunk.primitiveCount || m_chunk.unit || m_chunk.pyroData)
        m_chunks.push_back(m_chunk);
}

void cGraphics::closeBatch()
{
    m_output_vertex_counter = 0;
    m_output_index_counter = 0;
    m_output_buffers = 0;
}

UInt cGraphics::getChunkCount() const
{
    return UInt(m_chunks.size());
}

Bool cGraphics::makeSpriteRoom(UInt _vertices, UInt _indices)
{
    if (m_output_vertex_counter + _vertices <= m_output_vertex_capacity &&
        m_output_index_counter + _indices <= m_output_index_capacity)
        return true;
    // Without the reserve's buffers no sprite is drawn at all.
    if (_vertices > kMaxBatchVertices || !m_reserve_locked)
        return false;
    return startNextSpriteBuffers(_vertices, _indices);
}

Bool cGraphics::startNextSpriteBuffers(UInt _vertices, UInt _indices)
{
    GUARD_BEGIN
    const std::size_t next = m_output_buffers;  // the overflow pairs count from 1
    if (next == m_overflow_buffers.pairs.size())
        m_overflow_buffers.pairs.emplace_back();
    sSpriteBuffers& pair = m_overflow_buffers.pairs[next];
    if (pair.vertexCapacity < _vertices || pair.indexCapacity < _indices)
    {
        // A pair too small for this sprite (or none yet): one with the
        // reserve's room, or the sprite's when that is more.
        // The device's refusal leaves the sprite out, as it leaves the
        // whole batch out when the reserve cannot be made.
        cSpriteOverflowBuffers::release(pair);
        if (!createOverflowPair(m_device, std::max(m_vertex_capacity, _vertices),
                                std::max(m_index_capacity, _indices), pair))
            return false;
    }
    Byte* indices = nullptr;
    Byte* vertices = nullptr;
    GfxResult result = pair.indices->lock(0, pair.indexCapacity * 2, &indices, D3DLOCK_DISCARD);
    if (gfxFailed(result) || !indices)
        throwDirectXError(result, "m_indices->Lock(...)");
    pair.lockedIndices = reinterpret_cast<UInt16*>(indices);
    result = pair.vertices->lock(0, pair.vertexCapacity * UInt(sizeof(sSpriteVertex)), &vertices,
                                 D3DLOCK_DISCARD);
    if (gfxFailed(result) || !vertices)
        throwDirectXError(result, "m_vertices->Lock(...)");
    pair.lockedVertices = reinterpret_cast<sSpriteVertex*>(vertices);

    // The open chunk stays with the pair it was written into.
    if (m_chunk.primitiveCount || m_chunk.unit || m_chunk.pyroData)
        m_chunks.push_back(m_chunk);
    m_chunk = sChunk();
    m_output_buffers = UInt(next + 1);
    m_chunk.buffers = m_output_buffers;
    m_locked_indices = pair.lockedIndices;
    m_locked_vertices = pair.lockedVertices;
    m_output_vertex_capacity = pair.vertexCapacity;
    m_output_index_capacity = pair.indexCapacity;
    m_output_vertex_counter = 0;
    m_output_index_counter = 0;
    return true;
    GUARD_END("void cGraphics::startNextSpriteBuffers()")
}

// ---------------------------------------------------------------- chunks

void cGraphics::cutChunk(const sSprite& _p, iGfxTexture* _texture, UInt _flags, Byte _alpha_ref)
{
    GUARD_BEGIN
    m_chunks.push_back(m_chunk);
    m_chunk.firstVertex += m_chunk.vertexCount;
    m_chunk.texture = _texture;
    m_chunk.startIndex = m_output_index_counter;
    m_chunk.primitiveCount = 0;
    m_chunk.vertexCount = 0;
    m_chunk.shader = _p.shader ? _p.shader->getShader() : 0;
    m_chunk.shaderConstants = _p.shaderConstants;
    m_chunk.flags = _flags;
    m_chunk.unit = nullptr;
    m_chunk.alphaRef = _alpha_ref;
    GUARD_END("void cGraphics::cutChunk()")
}

void cGraphics::closeOpenChunk()
{
    if (m_chunk.primitiveCount || m_chunk.unit || m_chunk.pyroData)
        m_chunks.push_back(m_chunk);
    m_chunk.firstVertex += m_chunk.vertexCount;
    m_chunk.texture = nullptr;
    m_chunk.startIndex = m_output_index_counter;
    m_chunk.primitiveCount = 0;
    m_chunk.vertexCount = 0;
    m_chunk.shader = 0;
    m_chunk.shaderConstants = nullptr;
    m_chunk.unit = nullptr;
    m_chunk.pyroData = nullptr;
}

void cGraphics::openUnitChunk(const sUnit* _unit, UInt _flags, Byte _alpha_ref)
{
    if (!m_frame_begun || !m_locked_vertices)
        return;
    closeOpenChunk();
    m_chunk.flags = _flags;
    m_chunk.alphaRef = _alpha_ref;
    m_chunk.unit = _unit;
}

void cGraphics::openPyroChunk(sPyroData* _data)
{
    if (!m_frame_begun || !m_locked_vertices)
        return;
    closeOpenChunk();
    m_chunk.flags = RF_LINEAR;
    m_chunk.pyroData = _data;
}

// ---------------------------------------------------------------- appending a sprite

void cGraphics::render(const sSprite& _p, cTexture* _texture, UInt _flags, Byte _alpha_ref)
{
    GUARD_BEGIN
    // Outside a frame, and while no buffer is locked, there is nowhere to write.
    if (!m_frame_begun || !m_locked_vertices)
        return;
    // Above 255 subdivisions a sprite has more vertices than 16-bit indices
    // address: it cannot be drawn.
    const UInt n = _p.subdivisions;
    if (n > 255)
        return;
    const UInt vertices = (n + 1) * (n + 1);
    const UInt indices = 6 * n * n;
    if (!makeSpriteRoom(vertices, indices))
        return;

    iGfxTexture* texture = _texture ? _texture->getTexture() : nullptr;
    const SHADER shader = _p.shader ? _p.shader->getShader() : 0;

    GUARD_BEGIN
    // A unit or particle chunk draws only its record, so a sprite never joins
    // one, whatever its key.
    if (m_chunk.unit || m_chunk.pyroData ||
        (m_output_vertex_counter &&
         (texture != m_chunk.texture || _flags != m_chunk.flags || _alpha_ref != m_chunk.alphaRef ||
          shader != m_chunk.shader || _p.shaderConstants != m_chunk.shaderConstants)))
        cutChunk(_p, texture, _flags, _alpha_ref);
    GUARD_END("if ( m_output_vertex_counter && ())")

    GUARD_BEGIN
    if (!m_output_vertex_counter)
    {
        m_chunk.texture = texture;
        m_chunk.flags = _flags;
        m_chunk.alphaRef = _alpha_ref;
        m_chunk.shader = shader;
        m_chunk.shaderConstants = _p.shaderConstants;
    }
    GUARD_END("if (!m_output_vertex_counter)")

    GUARD_BEGIN
    writeSprite(_p, _texture);
    GUARD_END("for (; i < col; ++i)")

    m_chunk.primitiveCount += 2 * n * n;
    m_chunk.vertexCount += vertices;
    m_output_index_counter += indices;
    m_output_vertex_counter += vertices;
    m_chunk.pyroData = nullptr;
    GUARD_END("void cGraphics::render(const sSprite& _p, cTexture* _texture)")
}

void cGraphics::writeSprite(const sSprite& _p, const cTexture* _texture)
{
    const UInt n = _p.subdivisions;
    const UInt w = n + 1;
    const UInt base = m_output_vertex_counter;
    const Vector2& p0 = _p.corners[sSprite::TOP_LEFT].position;
    const Vector2& p1 = _p.corners[sSprite::TOP_RIGHT].position;
    const Vector2& p2 = _p.corners[sSprite::BOTTOM_LEFT].position;
    const Vector2& p3 = _p.corners[sSprite::BOTTOM_RIGHT].position;
    const Vector2 down = p2 - p0;
    const Vector2 across = p1 - p0;
    const Vector2 twist = p3 - p2 - p1 + p0;
    const Vector2 uv_size = _p.uv1 - _p.uv0;
    const Vector2 uv_scale = _texture ? _texture->getUVScale() : Vector2(1.0f, 1.0f);
    const DWORD c0 = _p.corners[0].color;
    // Equal corners give that colour exactly, and one cell has only its
    // corners: neither needs the blend.
    const Bool plain_color = n == 1 || (c0 == _p.corners[1].color && c0 == _p.corners[2].color &&
                                        c0 == _p.corners[3].color);

    sSpriteVertex* out = m_locked_vertices + base;
    for (UInt r = 0; r < w; ++r)
    {
        const Float s = n ? Float(r) / Float(n) : 0.0f;
        for (UInt c = 0; c < w; ++c, ++out)
        {
            const Float t = n ? Float(c) / Float(n) : 0.0f;
            Vector2 position = p0 + down * s + across * t + twist * (s * t);
            if (m_is_full_screen)
                position = position.multiplyComponents(m_fit_scale) + m_fit_offset;
            else
                position = position - Vector2(0.5f, 0.5f);
            out->x = position.x;
            out->y = position.y;
            out->z = 0.0f;
            if (plain_color)
                out->color = _p.corners[n == 1 ? r * 2 + c : 0].color;
            else
                out->color = blendColor(_p, s, t);
            out->u = (_p.uv0.x + t * uv_size.x) * uv_scale.x;
            out->v = (_p.uv0.y + s * uv_size.y) * uv_scale.y;
        }
    }

    UInt16* index = m_locked_indices + m_output_index_counter;
    for (UInt r = 0; r < n; ++r)
    {
        for (UInt c = 0; c < n; ++c)
        {
            const UInt a = base + r * w + c;
            index[0] = UInt16(a);
            index[1] = UInt16(a + w);
            index[2] = UInt16(a + 1);
            index[3] = UInt16(a + 1);
            index[4] = UInt16(a + w);
            index[5] = UInt16(a + w + 1);
            index += 6;
        }
    }
}

void cGraphics::render(const sSprite& _p, const String& _texture, UInt _flags, Byte _alpha_ref)
{
    GUARD_BEGIN
    if (_texture.empty())
    {
        render(_p, static_cast<cTexture*>(nullptr), _flags, _alpha_ref);
        return;
    }
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "No resource manager.";
    // The reference goes back even when the append fails.
    struct sHeld
    {
        iResourcePtr resource;
        ~sHeld()
        {
            if (resource)
                resource->release();
        }
    } held{resources->getTexture(_texture)};
    render(_p, static_cast<cTexture*>(held.resource), _flags, 0);
    GUARD_END("void cGraphics::render(const sSprite& _p, const String &_texture, Bool _overlay)")
}

}  // namespace Engine
