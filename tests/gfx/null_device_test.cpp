// The Null device: the rules every call keeps (shared with the OpenGL
// backend), its memory-backed resources, its call log and the failures a test
// can ask of it.

#include <cstring>
#include <tuple>
#include <vector>

#include "gfx_test_support.h"
#include "platform/gfx/gfx_matrix.h"
#include "platform/gfx/gfx_names.h"

using namespace Platform;
using namespace GfxTest;

namespace
{

using GfxNullDevice = NullDeviceFixture;

// The states are read before this test sets anything, so the values must come from the device's
// creation. One state is then set and read back, and a state and a stage that do not exist are
// tried.
TEST_F(GfxNullDevice, StartsWithTheDeviceDefaultsAndKeepsWhatIsSet)
{
    struct
    {
        eGfxRenderState state;
        DWORD value;
    } defaults[] = {
        {D3DRS_ZENABLE, D3DZB_TRUE},         {D3DRS_ZWRITEENABLE, 1},
        {D3DRS_ALPHATESTENABLE, 0},          {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},    {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},     {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRS_ALPHABLENDENABLE, 0},         {D3DRS_LIGHTING, 1},
        {D3DRS_STENCILMASK, 0xFFFFFFFFu},    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD},     {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_SHADEMODE, D3DSHADE_GOURAUD}, {D3DRS_COLORWRITEENABLE, 0xF},
    };
    for (const auto& d : defaults)
    {
        // 12345 matches no row of the table, so a getter that returns D3D_OK without writing its
        // result still fails the comparison below.
        DWORD value = 12345;
        ASSERT_EQ(m_device->getRenderState(d.state, &value), D3D_OK);
        // All rows share this one line, so the state's name is what tells which row failed.
        EXPECT_EQ(value, d.value) << getRenderStateName(d.state);
    }
    DWORD op = 0;
    m_device->getTextureStageState(0, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, D3DTOP_MODULATE);
    m_device->getTextureStageState(0, D3DTSS_ADDRESSU, &op);
    EXPECT_EQ(op, D3DTADDRESS_WRAP);
    m_device->getTextureStageState(1, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, D3DTOP_DISABLE);

    EXPECT_EQ(m_device->setRenderState(D3DRS_ALPHAREF, 160), D3D_OK);
    DWORD value = 0;
    m_device->getRenderState(D3DRS_ALPHAREF, &value);
    EXPECT_EQ(value, 160u);
    EXPECT_EQ(m_device->setRenderState(eGfxRenderState(400), 1), D3DERR_INVALIDCALL);
    // Direct3D 8 has eight texture stages, 0 to 7, so 8 is the first one out of range.
    EXPECT_EQ(m_device->setTextureStageState(8, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);

    // The log names what was called.
    EXPECT_EQ(m_null.countCalls("setRenderState(D3DRS_ALPHAREF, 160)"), 1u);
    // A refused call is logged too, with its result after an arrow. A state that has no name
    // appears as its plain number, here 400.
    EXPECT_EQ(m_null.countCalls("setRenderState(400, 1) -> D3DERR_INVALIDCALL"), 1u);
}

// Each write is found again through a second lock that starts at another place, which shows that
// the memory belongs to the resource and not to one lock. The refused locks check the limits: a
// level already locked, a rectangle outside the level and a byte range past the buffer.
TEST_F(GfxNullDevice, LocksReturnMemoryThatKeepsWhatWasWritten)
{
    iGfxTexture* texture = nullptr;
    ASSERT_EQ(m_device->createTexture(4, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    sGfxLockedRect locked;
    ASSERT_EQ(texture->lockRect(0, &locked, nullptr, 0), D3D_OK);
    // Pitch counts bytes: 4 pixels of 4 bytes make 16. The two rows together are the 32 bytes read
    // below.
    EXPECT_EQ(locked.Pitch, 16);
    const Byte* bytes = static_cast<const Byte*>(locked.pBits);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(bytes[i], 0) << "a new texture is transparent black";
    // At 4 pixels a row, index 5 is row 1, column 1. The locked rectangle further down starts at
    // that same pixel.
    static_cast<DWORD*>(locked.pBits)[5] = 0x80FF0000u;
    // The refused second lock must leave the first one in force, because the unlock that follows
    // has to succeed exactly once.
    EXPECT_EQ(texture->lockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL) << "locked twice";
    ASSERT_EQ(texture->unlockRect(0), D3D_OK);
    EXPECT_EQ(texture->unlockRect(0), D3DERR_INVALIDCALL);

    // The fields are left, top, right and bottom, with right and bottom exclusive. A lock with a
    // rectangle returns a pointer to the rectangle's own corner, so element 0 is pixel (1,1),
    // written above as index 5.
    const sGfxRect rect{1, 1, 3, 2};
    ASSERT_EQ(texture->lockRect(0, &locked, &rect, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<DWORD*>(locked.pBits)[0], 0x80FF0000u);
    texture->unlockRect(0);
    // Right is 5 on a level 4 pixels wide, so the lock is refused and there is nothing to unlock
    // afterwards.
    const sGfxRect outside{3, 0, 5, 1};
    EXPECT_EQ(texture->lockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);

    iGfxVertexBuffer* buffer = nullptr;
    ASSERT_EQ(m_device->createVertexBuffer(96, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_MANAGED, &buffer),
              D3D_OK);
    Byte* data = nullptr;
    // The returned pointer already includes the offset, so data[0] is byte 24 of the buffer. The
    // lock of the whole buffer below therefore finds the 7 at data[24].
    ASSERT_EQ(buffer->lock(24, 0, &data, 0), D3D_OK);
    data[0] = 7;
    buffer->unlock();
    // Discarding does not wipe the memory on this device: the byte written under the previous lock
    // must still be there.
    ASSERT_EQ(buffer->lock(0, 96, &data, D3DLOCK_DISCARD), D3D_OK);
    EXPECT_EQ(data[24], 7);
    buffer->unlock();
    // The range would end at 90 + 8 = 98, two bytes beyond the 96 the buffer has.
    EXPECT_EQ(buffer->lock(90, 8, &data, 0), D3DERR_INVALIDCALL) << "past the end";
    sGfxVertexBufferDesc desc;
    buffer->getDesc(&desc);
    EXPECT_EQ(desc.Size, 96u);
    EXPECT_EQ(desc.FVF, 0x142u);
    buffer->release();
    texture->release();
}

TEST_F(GfxNullDevice, NewSurfacesAreZeroAlsoInMemoryUsedBefore)
{
    // Each is made, written all over and released, then made again of the
    // same size: the memory given back is likely to be what the new one
    // gets, and it must still start zeroed. Sizes below and above what the
    // C library serves from its heap rather than by mapping.
    struct
    {
        const char* what;
        UInt width;
        UInt height;
        bool texture;
    } rows[] = {
        {"a small texture", 4, 2, true},
        {"a large texture", 512, 512, true},
        {"a small image surface", 16, 16, false},
        {"a large image surface", 800, 600, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Round 0 checks a first allocation and leaves it full of 0xAB. Round 1 asks for the same
        // size again, where leftovers would show if the memory were not zeroed.
        for (int round = 0; round < 2; ++round)
        {
            iGfxTexture* texture = nullptr;
            iGfxSurface* surface = nullptr;
            if (row.texture)
            {
                ASSERT_EQ(m_device->createTexture(row.width, row.height, 1, 0, D3DFMT_A8R8G8B8,
                                                  D3DPOOL_MANAGED, &texture),
                          D3D_OK);
                // Level 0 is taken as a surface so that textures and image surfaces run through
                // the same lock, check and fill below. The surface holds a reference of its own,
                // so both it and the texture are released at the end of the round.
                ASSERT_EQ(texture->getSurfaceLevel(0, &surface), D3D_OK);
            }
            else
            {
                ASSERT_EQ(
                    m_device->createImageSurface(row.width, row.height, D3DFMT_A8R8G8B8, &surface),
                    D3D_OK);
            }
            sGfxLockedRect locked;
            ASSERT_EQ(surface->lockRect(&locked, nullptr, 0), D3D_OK);
            Byte* bytes = static_cast<Byte*>(locked.pBits);
            // Non-zero bytes are counted and checked once per round. With an expectation on each
            // byte, a dirty 512 by 512 texture could report 1,048,576 failures.
            std::size_t nonzero = 0;
            for (UInt y = 0; y < row.height; ++y)
            {
                // Rows are stepped by Pitch, in bytes, and not by width times 4, so the loop stays
                // right if rows are padded.
                Byte* line = bytes + std::size_t(y) * std::size_t(locked.Pitch);
                for (UInt x = 0; x < row.width * 4; ++x)
                    nonzero += line[x] != 0;
                // The fill comes after the line has been counted. The other way round, the test
                // would count its own pattern.
                std::memset(line, 0xAB, std::size_t(row.width) * 4);
            }
            EXPECT_EQ(nonzero, 0u) << "round " << round;
            surface->unlockRect();
            surface->release();
            if (texture)
                texture->release();
        }
    }
}

// Three textures in the default pool differ only in usage: plain, render target and dynamic. Only
// the dynamic one may be locked, so the usage decides and not the pool alone.
TEST_F(GfxNullDevice, VideoMemoryAndRenderTargetsCannotBeLocked)
{
    iGfxTexture* video = nullptr;
    iGfxTexture* target = nullptr;
    iGfxTexture* dynamic = nullptr;
    ASSERT_EQ(m_device->createTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &video),
              D3D_OK);
    ASSERT_EQ(m_device->createTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                      D3DPOOL_DEFAULT, &target),
              D3D_OK);
    ASSERT_EQ(m_device->createTexture(8, 8, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                      &dynamic),
              D3D_OK);
    sGfxLockedRect locked;
    EXPECT_EQ(video->lockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(target->lockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(dynamic->lockRect(0, &locked, nullptr, 0), D3D_OK);
    dynamic->unlockRect(0);
    // Render targets live in video memory only.
    iGfxTexture* managed_target = nullptr;
    EXPECT_EQ(m_device->createTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                      D3DPOOL_MANAGED, &managed_target),
              D3DERR_INVALIDCALL);
    // A refused creation must not hand out an object, so the pointer still has the null it started
    // with.
    EXPECT_EQ(managed_target, nullptr);
    iGfxSurface* back = nullptr;
    ASSERT_EQ(m_device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    EXPECT_EQ(back->lockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);
    back->release();
    video->release();
    target->release();
    dynamic->release();
}

// Follows the reference counts through a surface, a binding and the device's own end. The order of
// the releases matters, as each expected number depends on the references dropped before it.
TEST_F(GfxNullDevice, ObjectsAreCountedAndKeepTheirDeviceAlive)
{
    iGfxTexture* texture = nullptr;
    iGfxIndexBuffer* indices = nullptr;
    // Zero levels asks for the full chain: 4 by 4, 2 by 2 and 1 by 1.
    ASSERT_EQ(m_device->createTexture(4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    EXPECT_EQ(texture->getLevelCount(), 3u) << "4, 2 and 1";
    ASSERT_EQ(m_device->createIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                          &indices),
              D3D_OK);
    EXPECT_EQ(m_null.liveObjects(GOK_TEXTURE), 1u);
    EXPECT_EQ(m_null.liveObjects(GOK_INDEX_BUFFER), 1u);

    // A level's surface holds its texture; binding holds it too.
    iGfxSurface* level = nullptr;
    ASSERT_EQ(texture->getSurfaceLevel(1, &level), D3D_OK);
    sGfxSurfaceDesc desc;
    level->getDesc(&desc);
    EXPECT_EQ(desc.Width, 2u);
    m_device->setTexture(0, texture);
    // Creation, the level's surface and the binding make three references, so giving up the first
    // leaves 2. Releasing the surface then returns the texture's count, 1, which is the binding
    // alone.
    EXPECT_EQ(texture->release(), 2u);
    EXPECT_EQ(level->release(), 1u);

    // The device goes with its last reference, but lives on while a resource does.
    m_device->release();
    // The test's reference is given up, so the pointer is cleared to keep it from being used or
    // released again.
    m_device = nullptr;
    // The index buffer was never bound or released, and its hold on the device is all that keeps
    // the device alive. Its release below takes the count to 0.
    EXPECT_EQ(m_null.devicesAlive(), 1u);
    EXPECT_EQ(m_null.liveObjects(GOK_TEXTURE), 0u) << "the binding was dropped with the device";
    indices->release();
    EXPECT_EQ(m_null.devicesAlive(), 0u);
}

TEST_F(GfxNullDevice, RefusedCreationsFailAsToldAndOnlyInTheirPool)
{
    // The engine's pattern: out of video memory in the default pool, then a
    // second try in the managed pool.
    m_null.failCreationInPool(GOK_VERTEX_BUFFER, D3DPOOL_DEFAULT, D3DERR_OUTOFVIDEOMEMORY);
    iGfxVertexBuffer* buffer = nullptr;
    EXPECT_EQ(m_device->createVertexBuffer(96, 0x208, 0x142, D3DPOOL_DEFAULT, &buffer),
              D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(buffer, nullptr);
    ASSERT_EQ(m_device->createVertexBuffer(96, 0x208, 0x142, D3DPOOL_MANAGED, &buffer), D3D_OK);
    buffer->release();

    struct
    {
        eGfxObjectKind kind;
        GfxResult result;
    } cases[] = {{GOK_TEXTURE, D3DERR_OUTOFVIDEOMEMORY},
                 {GOK_RENDER_TARGET_TEXTURE, E_OUTOFMEMORY},
                 {GOK_INDEX_BUFFER, D3DERR_INVALIDCALL},
                 {GOK_DEPTH_STENCIL, D3DERR_NOTAVAILABLE},
                 {GOK_IMAGE_SURFACE, E_OUTOFMEMORY}};
    for (const auto& c : cases)
    {
        // Drops what earlier steps asked for, first of all the default-pool refusal above, so that
        // each case meets only its own failure.
        m_null.clearFailures();
        // The last argument is how many creations fail. With 1, the first call of create() gets
        // the chosen result and the second goes through.
        m_null.failCreation(c.kind, c.result, 1);
        // Makes one object of the case's kind, releases whatever was made and returns the result,
        // so the two calls below do not affect each other through live objects.
        auto create = [&]() -> GfxResult
        {
            iGfxTexture* texture = nullptr;
            iGfxIndexBuffer* indices = nullptr;
            iGfxSurface* surface = nullptr;
            GfxResult r = D3D_OK;
            switch (c.kind)
            {
                case GOK_TEXTURE:
                    r = m_device->createTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                &texture);
                    break;
                // Render targets come from the same createTexture call as plain textures, but
                // count as a kind of their own, chosen by the usage flag.
                case GOK_RENDER_TARGET_TEXTURE:
                    r = m_device->createTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                                D3DPOOL_DEFAULT, &texture);
                    break;
                case GOK_INDEX_BUFFER:
                    r = m_device->createIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                                    &indices);
                    break;
                case GOK_DEPTH_STENCIL:
                    r = m_device->createDepthStencilSurface(8, 8, D3DFMT_D24S8, D3DMULTISAMPLE_NONE,
                                                            &surface);
                    break;
                // Image surfaces are the only kind in the table without a case above, so they land
                // here. A kind added to the table needs its own case, or it would be tested as an
                // image surface.
                default:
                    r = m_device->createImageSurface(8, 8, D3DFMT_A8R8G8B8, &surface);
                    break;
            }
            if (texture)
                texture->release();
            if (indices)
                indices->release();
            if (surface)
                surface->release();
            return r;
        };
        EXPECT_EQ(create(), c.result) << getObjectKindName(c.kind);
        EXPECT_EQ(create(), D3D_OK) << getObjectKindName(c.kind) << ": only the first fails";
    }
}

TEST_F(GfxNullDevice, PowerOfTwoDevicesRefuseOtherSizesAndSaySo)
{
    // The setting is changed after the fixture's device was made, and that device must follow it
    // both in its caps and in what it accepts.
    m_null.setPowerOfTwoOnly(true);
    sGfxCaps caps;
    ASSERT_EQ(m_device->getDeviceCaps(&caps), D3D_OK);
    EXPECT_TRUE(caps.TextureCaps & D3DPTEXTURECAPS_POW2);
    iGfxTexture* texture = nullptr;
    // Neither 100 nor 60 is a power of two. The sizes of the next call, 128 and 64, both are.
    EXPECT_EQ(m_device->createTexture(100, 60, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3DERR_INVALIDCALL);
    ASSERT_EQ(m_device->createTexture(128, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    texture->release();

    m_null.setMaxTextureSize(256);
    // 512 and 64 are powers of two, so this refusal can only come from the new limit of 256.
    EXPECT_EQ(m_device->createTexture(512, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3DERR_INVALIDCALL);
    // Only 32-bit colour textures exist here.
    EXPECT_EQ(m_device->createTexture(64, 64, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture),
              D3DERR_INVALIDCALL);
}

// Walks a device through its states: working, lost, ready for a reset, and working again. At each
// stage the results of testCooperativeLevel and reset are checked, and a reset that fails must
// leave the device where it was.
TEST_F(GfxNullDevice, ALostDeviceComesBackOnlyThroughAResetWithVideoMemoryReleased)
{
    iGfxVertexBuffer* dynamic = nullptr;
    ASSERT_EQ(m_device->createVertexBuffer(96, 0x208, 0x142, D3DPOOL_DEFAULT, &dynamic), D3D_OK);
    iGfxTexture* managed = nullptr;
    ASSERT_EQ(m_device->createTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed),
              D3D_OK);
    // Moves one state off its default of 0, so that the check after the reset can tell a restored
    // default from a value that was simply kept.
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 1);

    EXPECT_EQ(m_device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    m_null.loseDevice();
    EXPECT_EQ(m_device->present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(m_device->testCooperativeLevel(), D3DERR_DEVICELOST);
    sGfxPresentParameters params = windowedParameters();
    EXPECT_EQ(m_device->reset(&params), D3DERR_DEVICELOST) << "not yet resettable";

    m_null.allowReset();
    EXPECT_EQ(m_device->testCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // The device is ready for a reset now, so the result changes from D3DERR_DEVICELOST to
    // D3DERR_INVALIDCALL: what stands in the way is the live buffer, not the lost device.
    EXPECT_EQ(m_device->reset(&params), D3DERR_INVALIDCALL) << "a default-pool buffer is alive";
    dynamic->release();

    // A reference on the back buffer blocks the reset too.
    iGfxSurface* back = nullptr;
    m_device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    EXPECT_EQ(m_device->reset(&params), D3DERR_INVALIDCALL);
    back->release();

    // Asked for only once nothing blocks a reset any more, so both failures below are the
    // requested ones. The third reset finds them used up and succeeds.
    m_null.failResets(E_FAIL, 2);
    EXPECT_EQ(m_device->reset(&params), E_FAIL);
    EXPECT_EQ(m_device->reset(&params), E_FAIL);
    // Two failed resets have not moved the device on: it still asks to be reset.
    EXPECT_EQ(m_device->testCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_device->reset(&params), D3D_OK);
    EXPECT_EQ(m_device->testCooperativeLevel(), D3D_OK);
    EXPECT_EQ(m_device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // Every state is back at its default; managed resources survive.
    DWORD blend = 1;
    m_device->getRenderState(D3DRS_ALPHABLENDENABLE, &blend);
    EXPECT_EQ(blend, 0u);
    sGfxLockedRect locked;
    // The managed texture was made before the device was lost and is locked here without being
    // made again.
    EXPECT_EQ(managed->lockRect(0, &locked, nullptr, 0), D3D_OK);
    managed->unlockRect(0);
    managed->release();
}

// Starts from a draw that is valid except that no scene is open, then changes one thing at a time,
// so each refusal has a single cause. The log is counted at the end.
TEST_F(GfxNullDevice, DrawsAreCheckedAgainstTheSceneTheFormatAndTheBuffers)
{
    iGfxVertexBuffer* vertices = nullptr;
    iGfxIndexBuffer* indices = nullptr;
    ASSERT_EQ(m_device->createVertexBuffer(4 * 24, 0x208, 0x142, D3DPOOL_DEFAULT, &vertices),
              D3D_OK);
    ASSERT_EQ(m_device->createIndexBuffer(6 * 2, 0x208, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices),
              D3D_OK);
    Byte* data = nullptr;
    indices->lock(0, 0, &data, D3DLOCK_DISCARD);
    // Two triangles over four vertices. The highest index is 3, which just fits the 4 * 24 bytes
    // of the vertex buffer.
    const std::uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
    std::memcpy(data, quad, sizeof(quad));
    indices->unlock();
    m_device->setStreamSource(0, vertices, 24);
    m_device->setIndices(indices, 0);
    m_device->setVertexShader(0x142);

    EXPECT_EQ(m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL)
        << "outside a scene";
    ASSERT_EQ(m_device->beginScene(), D3D_OK);
    EXPECT_EQ(m_device->beginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
    // Two triangles need six indices. Starting at 3 they would end at 9, and the buffer holds six.
    EXPECT_EQ(m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 3, 2), D3DERR_INVALIDCALL)
        << "indices past the buffer";
    // A strip of two triangles takes 2 + 2 = 4 vertices, exactly what the buffer holds. The next
    // call starts at vertex 1 and would need a fifth.
    EXPECT_EQ(m_device->drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_EQ(m_device->drawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL)
        << "vertices past the buffer";
    // An index naming a vertex the stream does not hold.
    m_device->setIndices(indices, 1);
    // The second argument of setIndices is added to each index: with 1, index 3 names vertex 4,
    // while the last one is 3. The indices themselves are still within their buffer.
    EXPECT_EQ(m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    m_device->setIndices(indices, 0);
    // A stride shorter than the format, a format without position.
    m_device->setStreamSource(0, vertices, 20);
    // Three vertices of 20 bytes take 60 of the 96 bytes, so the buffer is long enough and the
    // stride alone is the reason.
    EXPECT_EQ(m_device->drawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    m_device->setStreamSource(0, vertices, 24);
    EXPECT_EQ(m_device->setVertexShader(0x140), D3DERR_INVALIDCALL);
    // The stride is 24 again, which leaves the count of zero primitives as what is refused.
    EXPECT_EQ(m_device->drawPrimitive(D3DPT_TRIANGLELIST, 0, 0), D3DERR_INVALIDCALL);

    // Drawing from memory leaves no stream bound.
    const float triangle[3][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    m_device->setVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    // 16 bytes a vertex are three floats of position and four bytes of diffuse colour. The fourth
    // float of each row only supplies the colour's bits.
    EXPECT_EQ(m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 16), D3D_OK);
    EXPECT_EQ(m_device->drawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->endScene(), D3D_OK);

    const std::string draw = "drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2)";
    // The text is also found in entries that go on with a result, so all three calls count:
    // outside the scene, the valid one, and the one with a base vertex of 1. Two of them were
    // refused.
    EXPECT_EQ(m_null.countCalls(draw), 3u);
    EXPECT_EQ(m_null.countCalls(draw + " -> D3DERR_INVALIDCALL"), 2u);
    vertices->release();
    indices->release();
}

TEST_F(GfxNullDevice, IndexedDrawsAreCheckedOnTheirOwnIndicesAlsoInABufferRefilledBetweenDraws)
{
    iGfxVertexBuffer* vertices = nullptr;
    iGfxIndexBuffer* indices = nullptr;
    ASSERT_EQ(m_device->createVertexBuffer(4 * 24, 0x208, 0x142, D3DPOOL_DEFAULT, &vertices),
              D3D_OK);
    ASSERT_EQ(
        m_device->createIndexBuffer(12 * 2, 0x208, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices),
        D3D_OK);
    // A quad that fits the four vertices, then one naming a vertex past them.
    const auto refill = [&]
    {
        // The lambda returns nothing because ASSERT_EQ needs a void function. A failed assertion
        // leaves only the lambda, not the test around it.
        Byte* data = nullptr;
        ASSERT_EQ(indices->lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
        // Indices 0 to 5 name vertices up to 3 and fit. Indices 6 to 11 include a 9, and the
        // stream has four vertices. A check over the whole buffer would wrongly refuse the first
        // quad, so the answer has to depend on the range drawn.
        const std::uint16_t quads[12] = {0, 2, 1, 1, 2, 3, 0, 2, 1, 1, 2, 9};
        std::memcpy(data, quads, sizeof(quads));
        indices->unlock();
    };
    refill();
    m_device->setStreamSource(0, vertices, 24);
    m_device->setIndices(indices, 0);
    m_device->setVertexShader(0x142);
    ASSERT_EQ(m_device->beginScene(), D3D_OK);
    // Drawn again and again, the buffer is read whole at some draw: the
    // answers stay the same before and after, refilled or not.
    for (const Bool refilled : {true, false})
    {
        // Start 0 draws the good quad and start 6 the bad one. Mixing and repeating them shows
        // that an answer remembered from one range is not given for the other.
        for (const auto& [start, result] : std::vector<std::tuple<UInt, GfxResult>>{
                 {0, D3D_OK}, {6, D3DERR_INVALIDCALL}, {0, D3D_OK}, {0, D3D_OK},
                 {6, D3DERR_INVALIDCALL}, {0, D3D_OK}})
        {
            if (refilled)
                refill();
            EXPECT_EQ(m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, start, 2), result)
                << start << (refilled ? " refilled" : "");
        }
    }
    EXPECT_EQ(m_device->endScene(), D3D_OK);
    vertices->release();
    indices->release();
}

TEST_F(GfxNullDevice, ClearsFillTheTargetAndPresentShowsIt)
{
    // The colour has an alpha of 0, yet the pixels are expected with 0xFF further down, because
    // the target's format has no alpha to keep.
    ASSERT_EQ(m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                              0x00336699, 0.0f, 0),
              D3D_OK);
    const sGfxRect corner{0, 0, 2, 1};
    m_device->clear(1, &corner, D3DCLEAR_TARGET, 0xFF102030, 0.0f, 0);
    // A block of rows, and one reaching past the target's corner.
    const sGfxRect blocks[] = {{3, 1, 5, 3}, {798, 598, 900, 700}};
    // Right and bottom are exclusive: the first block covers columns 3 and 4 of rows 1 and 2. The
    // second is cut to the 800 by 600 target, which leaves pixels (798,598) to (799,599).
    m_device->clear(2, blocks, D3DCLEAR_TARGET, 0xFF405060, 0.0f, 0);
    iGfxSurface* back = nullptr;
    iGfxSurface* copy = nullptr;
    m_device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    ASSERT_EQ(m_device->createImageSurface(800, 600, D3DFMT_X8R8G8B8, &copy), D3D_OK);
    // The back buffer cannot be locked, so its pixels are read through a copy in an image surface.
    ASSERT_EQ(m_device->copyRects(back, nullptr, 0, copy, nullptr), D3D_OK);
    sGfxLockedRect locked;
    ASSERT_EQ(copy->lockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const DWORD* row = static_cast<const DWORD*>(locked.pBits);
    EXPECT_EQ(row[0], 0xFF102030u);
    EXPECT_EQ(row[1], 0xFF102030u);
    EXPECT_EQ(row[2], 0xFF336699u) << "an X8 target reads back opaque";
    // Pitch is in bytes, so it is divided by 4 to step in pixels. The lambda reads through the
    // current lock and must not be called after the unlock below.
    const auto at = [&](int _x, int _y)
    { return static_cast<const DWORD*>(locked.pBits)[_y * locked.Pitch / 4 + _x]; };
    // Four pixels inside the first block are followed by its neighbours to the left, right, top
    // and bottom, which catch an edge that is off by one. The last three probe the block cut at
    // the corner.
    for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, DWORD>>{
             {3, 1, 0xFF405060u}, {4, 1, 0xFF405060u}, {3, 2, 0xFF405060u}, {4, 2, 0xFF405060u},
             {2, 1, 0xFF336699u}, {5, 1, 0xFF336699u}, {3, 0, 0xFF336699u}, {4, 3, 0xFF336699u},
             {798, 598, 0xFF405060u}, {799, 599, 0xFF405060u}, {797, 599, 0xFF336699u}})
        EXPECT_EQ(at(x, y), colour) << x << "," << y;
    copy->unlockRect();

    // The front buffer is what the last present showed.
    iGfxSurface* front = nullptr;
    ASSERT_EQ(m_device->createImageSurface(800, 600, D3DFMT_A8R8G8B8, &front), D3D_OK);
    m_device->present(nullptr, nullptr, nullptr, nullptr);
    // White is drawn after the present and never shown. The front buffer must still hold the
    // earlier picture, where pixel 5 of row 0 lies outside every rectangle cleared.
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 0.0f, 0);
    ASSERT_EQ(m_device->getFrontBuffer(front), D3D_OK);
    front->lockRect(&locked, nullptr, D3DLOCK_READONLY);
    EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[5], 0xFF336699u);
    front->unlockRect();

    // Without a depth buffer there is nothing to clear but colour.
    m_device->setRenderTarget(nullptr, nullptr);
    EXPECT_EQ(m_device->clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.0f, 0), D3DERR_INVALIDCALL);
    back->release();
    copy->release();
    front->release();
}

TEST_F(GfxNullDevice, BackBufferPixelsTurnedOffStayAsTheyWereAndComeRightWhenTurnedOn)
{
    iGfxSurface* back = nullptr;
    iGfxSurface* copy = nullptr;
    iGfxSurface* front = nullptr;
    m_device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    ASSERT_EQ(m_device->createImageSurface(800, 600, D3DFMT_X8R8G8B8, &copy), D3D_OK);
    ASSERT_EQ(m_device->createImageSurface(800, 600, D3DFMT_A8R8G8B8, &front), D3D_OK);
    // The back buffer's and the front buffer's last pixels.
    const auto pixels = [&]
    {
        std::vector<DWORD> seen;
        sGfxLockedRect locked;
        // EXPECT_EQ is used here because the lambda returns a vector, and ASSERT_EQ would need a
        // void function.
        EXPECT_EQ(m_device->copyRects(back, nullptr, 0, copy, nullptr), D3D_OK);
        EXPECT_EQ(m_device->getFrontBuffer(front), D3D_OK);
        // The order fixes the result: the back buffer's pixel comes first, the front buffer's
        // second.
        for (iGfxSurface* surface : {copy, front})
        {
            EXPECT_EQ(surface->lockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
            // Row 599, column 799 is the last pixel of an 800 by 600 surface, so a clear or copy
            // that stops short would show here.
            seen.push_back(static_cast<const DWORD*>(locked.pBits)[599 * locked.Pitch / 4 + 799]);
            surface->unlockRect();
        }
        return seen;
    };
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233, 0.0f, 0);
    m_device->present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(pixels(), (std::vector<DWORD>{0xFF112233u, 0xFF112233u}));

    m_null.setBackBufferPixels(false);
    // With pixels off, calls still report success, but neither the clear nor the present changes a
    // pixel. Both buffers keep 0xFF112233.
    EXPECT_EQ(m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF445566, 0.0f, 0), D3D_OK);
    EXPECT_EQ(m_device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(pixels(), (std::vector<DWORD>{0xFF112233u, 0xFF112233u}));

    m_null.setBackBufferPixels(true);
    // A rectangle of one pixel, the very one that pixels() reads. The front buffer must keep the
    // old colour until the present that follows.
    const sGfxRect corner{799, 599, 800, 600};
    m_device->clear(1, &corner, D3DCLEAR_TARGET, 0xFF778899, 0.0f, 0);
    EXPECT_EQ(pixels(), (std::vector<DWORD>{0xFF778899u, 0xFF112233u}));
    m_device->present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(pixels(), (std::vector<DWORD>{0xFF778899u, 0xFF778899u}));
    back->release();
    copy->release();
    front->release();
}

TEST_F(GfxNullDevice, TheCallLogKeepsNothingWhileItIsOffAlsoForDevicesMadeThen)
{
    m_null.setCallLog(false);
    m_device->setRenderState(D3DRS_ALPHAREF, 1);
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
    m_device->present(nullptr, nullptr, nullptr, nullptr);
    iGfxDevice* second = nullptr;
    sGfxPresentParameters params = windowedParameters();
    ASSERT_EQ(m_system->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &second),
              D3D_OK);
    second->setRenderState(D3DRS_ALPHAREF, 2);
    // The whole log must be empty, so neither device may have written to it, and no entry from
    // before it was turned off may remain either.
    EXPECT_TRUE(m_null.calls().empty()) << m_null.callText();

    m_null.setCallLog(true);
    // This device was made while the log was off, yet it must write to the log once it is on
    // again. The switch is therefore not fixed when a device is created.
    second->setRenderState(D3DRS_ALPHAREF, 3);
    EXPECT_EQ(m_null.countCalls("setRenderState(D3DRS_ALPHAREF, 3)"), 1u) << m_null.callText();
    second->release();
}

TEST_F(GfxNullDevice, RenderTargetsSwitchAndCopyToSystemMemory)
{
    // The pick pass: a texture target with its own depth surface, cleared,
    // then copied into a system-memory surface and read.
    iGfxTexture* target = nullptr;
    iGfxSurface* depth = nullptr;
    iGfxSurface* copy = nullptr;
    ASSERT_EQ(m_device->createTexture(160, 120, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                      D3DPOOL_DEFAULT, &target),
              D3D_OK);
    ASSERT_EQ(
        m_device->createDepthStencilSurface(160, 120, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, &depth),
        D3D_OK);
    ASSERT_EQ(m_device->createImageSurface(160, 120, D3DFMT_A8R8G8B8, &copy), D3D_OK);
    iGfxSurface* old_target = nullptr;
    iGfxSurface* old_depth = nullptr;
    // Both getters hand out a reference. The old pair is needed to switch back, and is released
    // with the rest at the end.
    m_device->getRenderTarget(&old_target);
    m_device->getDepthStencilSurface(&old_depth);
    iGfxSurface* level = nullptr;
    target->getSurfaceLevel(0, &level);
    ASSERT_EQ(m_device->setRenderTarget(level, depth), D3D_OK);
    m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF0A0000,
                    0, 0);
    // The device's own target is put back before the copy, so the texture is read while it is no
    // longer being drawn to.
    ASSERT_EQ(m_device->setRenderTarget(old_target, old_depth), D3D_OK);
    ASSERT_EQ(m_device->copyRects(level, nullptr, 0, copy, nullptr), D3D_OK);
    sGfxLockedRect locked;
    copy->lockRect(&locked, nullptr, D3DLOCK_READONLY);
    // The last pixel of the last row, with rows of exactly 160 pixels: 160 * 119 + 159.
    EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[160 * 119 + 159], 0xFF0A0000u);
    copy->unlockRect();
    // A depth surface smaller than the target is refused.
    iGfxSurface* small = nullptr;
    m_device->createDepthStencilSurface(16, 16, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, &small);
    // 16 by 16 cannot cover a target of 160 by 120.
    EXPECT_EQ(m_device->setRenderTarget(level, small), D3DERR_INVALIDCALL);
    small->release();
    level->release();
    old_target->release();
    old_depth->release();
    target->release();
    depth->release();
    copy->release();
    // All references to the target have been returned, including the one held through its level's
    // surface, so a non-zero count would mean the device still holds it.
    EXPECT_EQ(m_null.liveObjects(GOK_RENDER_TARGET_TEXTURE), 0u);
}

TEST_F(GfxNullDevice, StateBlocksBringEveryStateBack)
{
    iGfxTexture* texture = nullptr;
    m_device->createTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
    m_device->setTexture(0, texture);
    m_device->setRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    Engine::Matrix4 world;
    matrixTranslation(world, 1, 2, 3);
    m_device->setTransform(D3DTS_WORLD, &world);
    DWORD block = 0;
    // The block records the states as they are now, and takes a reference to the bound texture.
    // Everything it should bring back has to be set before this line.
    ASSERT_EQ(m_device->createStateBlock(D3DSBT_ALL, &block), D3D_OK);

    m_device->setTexture(0, nullptr);
    m_device->setRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    Engine::Matrix4 identity;
    m_device->setTransform(D3DTS_WORLD, &identity);
    texture->release();  // the block still holds it
    ASSERT_EQ(m_device->applyStateBlock(block), D3D_OK);
    DWORD blend = 0;
    m_device->getRenderState(D3DRS_SRCBLEND, &blend);
    EXPECT_EQ(blend, D3DBLEND_SRCALPHA);
    Engine::Matrix4 got;
    m_device->getTransform(D3DTS_WORLD, &got);
    // matrixTranslation was given 1, 2 and 3. Element 13 holds the y part, so the 2 shows that the
    // recorded matrix is back.
    EXPECT_EQ(got.m[13], 2.0f);
    iGfxTexture* bound = nullptr;
    m_device->getTexture(0, &bound);
    EXPECT_EQ(bound, texture);
    // getTexture added a reference, which is returned here. The block and the binding still hold
    // the texture.
    bound->release();
    EXPECT_EQ(m_device->deleteStateBlock(block), D3D_OK);
    // The handle is dead once deleted. Deleting the block also gave up its texture, so clearing
    // the binding on the next line drops the last reference and the count reaches 0.
    EXPECT_EQ(m_device->applyStateBlock(block), D3DERR_INVALIDCALL);
    m_device->setTexture(0, nullptr);
    EXPECT_EQ(m_null.liveObjects(GOK_TEXTURE), 0u);
}

TEST_F(GfxNullDevice, VertexShadersNeedAWholeTokenStream)
{
    const DWORD declaration[] = {0x20000000, 0x40020000, 0x40040005, 0x40010007, 0xFFFFFFFF};
    const DWORD program[] = {D3DVS_VERSION(1, 1), 0x00000001, 0xC00F0000, 0x90E40000, 0x0000FFFF};
    DWORD handle = 0;
    ASSERT_EQ(m_device->createVertexShader(declaration, program, sizeof(program), &handle, 0),
              D3D_OK);
    EXPECT_EQ(handle & 1, 1u) << "handles are told from vertex formats by bit 0";
    EXPECT_EQ(m_device->setVertexShader(handle), D3D_OK);
    // The sprite layout (24 bytes) is what the declaration describes.
    iGfxVertexBuffer* vertices = nullptr;
    // The buffer names no vertex format, so the layout can only come from the shader's
    // declaration. 3 * 24 bytes are just enough for one triangle.
    m_device->createVertexBuffer(3 * 24, 0, 0, D3DPOOL_MANAGED, &vertices);
    m_device->setStreamSource(0, vertices, 24);
    m_device->beginScene();
    EXPECT_EQ(m_device->drawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    m_device->endScene();
    vertices->release();

    // A program whose end token is missing is refused without reading past it.
    EXPECT_EQ(m_device->createVertexShader(declaration, program, sizeof(program) - 4, &handle, 0),
              D3DERR_INVALIDCALL);
    // This stream is complete and has its end token, so the version is the only reason to refuse
    // it.
    const DWORD wrong_version[] = {D3DVS_VERSION(2, 0), 0x0000FFFF};
    EXPECT_EQ(m_device->createVertexShader(declaration, wrong_version, 8, &handle, 0),
              D3DERR_INVALIDCALL);
    // 0x7777 is odd, so it is read as a shader handle and not as a vertex format, and no shader
    // was made with it.
    EXPECT_EQ(m_device->setVertexShader(0x7777), D3DERR_INVALIDCALL);
    m_null.setVertexShaderVersion(0);
    // The same program was accepted above. With the version at 0 the device has no vertex shaders
    // at all, and the result is D3DERR_NOTAVAILABLE and not D3DERR_INVALIDCALL.
    EXPECT_EQ(m_device->createVertexShader(declaration, program, sizeof(program), &handle, 0),
              D3DERR_NOTAVAILABLE);
}

TEST(GfxNullSystem, AdapterFormatsAndDeviceCreationFollowTheSettings)
{
    // createGfxSystem is not handed this object, yet the system must report its settings. It is
    // therefore made first, and as a local it outlasts the system and the device released below.
    cNullGfx null_gfx;
    null_gfx.setDisplayMode(1920, 1080);
    iGfxSystem* system = createGfxSystem();
    ASSERT_NE(system, nullptr);
    sGfxDisplayMode mode;
    ASSERT_EQ(system->getAdapterDisplayMode(0, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 1920u);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(system->checkDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                        D3DRTYPE_SURFACE, D3DFMT_D24S8),
              D3D_OK);
    EXPECT_EQ(system->checkDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                        D3DRTYPE_SURFACE, D3DFMT_D15S1),
              D3DERR_NOTAVAILABLE);
    // An adapter without stencil formats.
    null_gfx.setDepthFormats({D3DFMT_D16});
    EXPECT_EQ(system->checkDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                        D3DRTYPE_SURFACE, D3DFMT_D24S8),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(system->checkDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                                 D3DMULTISAMPLE_2_SAMPLES),
              D3DERR_NOTAVAILABLE);

    iGfxDevice* device = nullptr;
    sGfxPresentParameters params = windowedParameters();
    // D3DFMT_D16 is the only depth format left, and the windowed parameters ask for another one.
    // Switching them to D16 below removes this obstacle.
    EXPECT_EQ(system->createDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device),
              D3DERR_INVALIDCALL)
        << "the depth format is not offered";
    params.AutoDepthStencilFormat = D3DFMT_D16;
    // The parameters are valid by now, so the next result can only be the requested one. It is
    // used up by that call, and the later ones are judged on their parameters again.
    null_gfx.failCreation(GOK_DEVICE, D3DERR_NOTAVAILABLE, 1);
    EXPECT_EQ(system->createDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device),
              D3DERR_NOTAVAILABLE);
    // Full screen takes the display's size.
    params.Windowed = false;
    // The back buffer still has its windowed size, which is not the display's 1920 by 1080.
    EXPECT_EQ(system->createDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device),
              D3DERR_INVALIDCALL);
    params.BackBufferWidth = 1920;
    params.BackBufferHeight = 1080;
    ASSERT_EQ(system->createDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device), D3D_OK);
    EXPECT_EQ(null_gfx.device(), device);
    device->release();
    system->release();
    EXPECT_EQ(null_gfx.devicesAlive(), 0u);
    // createDevice was called four times, and three of the calls were refused. Reaching 4 shows
    // that refused creations are logged as well.
    EXPECT_GE(null_gfx.countCalls("createDevice("), 4u);
}

}  // namespace
