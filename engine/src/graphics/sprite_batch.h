#pragma once
// The records of the sprite batch: one chunk per draw call, and the buffer
// pairs a frame writes its sprites into. The batch itself is a part of the
// graphics object (sprite_batch.cpp); its chunks are drawn by the chunk pass
// (chunk_pass.cpp).

#include <vector>

#include "graphics/i_graphics.h"
#include "graphics/resource_loader.h"
#include "platform/gfx/gfx_device.h"

namespace Engine
{

// The vertex of the batch (flexible format 0x142): position, diffuse colour,
// one pair of texture coordinates.
struct sSpriteVertex
{
    Float x;
    Float y;
    Float z;
    DWORD color;
    Float u;
    Float v;
};
static_assert(sizeof(sSpriteVertex) == 24);

constexpr DWORD kSpriteVertexFormat =
    Platform::D3DFVF_XYZ | Platform::D3DFVF_DIFFUSE | Platform::D3DFVF_TEX1;

// 4 x this many vertices stay below the 65,536 that 16-bit indices address.
constexpr UInt kMaxReserveSpriteCount = 16383;
// The most vertices one pair of buffers may hold: one sprite of up to 255
// subdivisions still fits.
constexpr UInt kMaxBatchVertices = 65536;

// One draw call of the frame: a run of sprites with one key (texture, flags,
// alpha reference, shader, shader constants), or one unit, or one effect.
// It holds no references: what it points to must live until the frame is
// drawn.
struct sChunk
{
    Platform::iGfxTexture* texture = nullptr;
    // Places in the chunk's buffer pair.
    UInt startIndex = 0;
    UInt primitiveCount = 0;
    UInt vertexCount = 0;
    UInt flags = 0;
    UInt firstVertex = 0;
    // The alpha-test reference of RF_ALPHA_REF.
    Byte alphaRef = 0;
    SHADER shader = 0;
    const ShaderConstantList* shaderConstants = nullptr;
    // Set for a unit chunk.
    const iGraphics::sUnit* unit = nullptr;
    // Set for a particle chunk.
    sPyroData* pyroData = nullptr;
    // The buffer pair the chunk's vertices and indices are in: 0 is the
    // reserve (m_indices, m_vertices), the others hold what a frame draws
    // beyond it.
    UInt buffers = 0;
};

// A pair of batch buffers and where the frame writes into it.
struct sSpriteBuffers
{
    Platform::iGfxIndexBuffer* indices = nullptr;
    Platform::iGfxVertexBuffer* vertices = nullptr;
    UInt vertexCapacity = 0;
    UInt indexCapacity = 0;
    // Write pointers while the pair is locked in a frame, else null.
    sSpriteVertex* lockedVertices = nullptr;
    UInt16* lockedIndices = nullptr;
};

// The buffer pairs that a frame needed beyond the reserve. They are kept for
// later frames and live in the managed pool, so that a device reset need not
// wait for them; resizing the reserve lets them go.
class cSpriteOverflowBuffers
{
public:
    cSpriteOverflowBuffers() = default;
    ~cSpriteOverflowBuffers() { clear(); }
    cSpriteOverflowBuffers(const cSpriteOverflowBuffers&) = delete;
    cSpriteOverflowBuffers& operator=(const cSpriteOverflowBuffers&) = delete;

    // Releases every pair.
    void clear();
    // Releases one pair and leaves it empty.
    static void release(sSpriteBuffers& _buffers);

    std::vector<sSpriteBuffers> pairs;
};

}  // namespace Engine
