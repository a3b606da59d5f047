// The particle device on the Null graphics device: the shared quad indices,
// the vertex formats of the kit's flags, blending, the quad draws and the
// textures made from the kit's bitmaps.

#include <gtest/gtest.h>

#include "graphics/pyro_device.h"
#include "graphics_world.h"

namespace GraphicsTest
{

using namespace Platform;
using namespace Engine::Particles::Drawing;

namespace
{

// Calls the graphics object's cPyroDevice and then reads what reached the device under it: state
// values, buffer and texture bytes, or the calls the Null backend recorded. The fixture starts a
// fresh world for each of its tests, and a test clears the call record just before the calls it
// counts. What comes back through the kit's interfaces is cast to the concrete class to reach the
// graphics object inside, and the test deletes it. The last test builds its world in steps,
// because the failure has to be set up before the graphics object is made.
class PyroDevice : public ::testing::Test
{
protected:
    void SetUp() override { world.start(); }
    cPyroDevice& pyro() { return *world.graphics->getPyroDevice(); }
    DWORD renderState(eGfxRenderState _state)
    {
        // Set first, so that a failed read compares a defined value.
        DWORD value = 0;
        world.graphics->getDevice()->getRenderState(_state, &value);
        return value;
    }
    cGraphicsWorld world;
};

}  // namespace

TEST_F(PyroDevice, OneIndexBufferTurnsEveryQuadIntoTwoTriangles)
{
    cPyroIndexBuffer* indices = pyro().getQuadIndices();
    ASSERT_NE(indices, nullptr);
    // The library's 512 quads, six 16-bit indices each.
    EXPECT_EQ(indices->getSize(), 6144u);
    sGfxIndexBufferDesc desc;
    ASSERT_EQ(indices->getBuffer()->getDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(desc.Usage, D3DUSAGE_WRITEONLY);
    EXPECT_EQ(desc.Format, D3DFMT_INDEX16);

    ASSERT_EQ(indices->lock(), D3D_OK);
    // The pointer is valid only between lock and unlock; the last check of this test expects null
    // afterwards.
    const UInt16* data = static_cast<const UInt16*>(indices->getPointer());
    ASSERT_NE(data, nullptr);
    // Corners are numbered around the quad, so the two triangles share the diagonal from 0 to 2.
    // Each further quad adds 4 to the same pattern.
    const UInt16 first[6] = {0, 2, 3, 0, 1, 2};
    const UInt16 second[6] = {4, 6, 7, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(data[i], first[i]) << i;
        EXPECT_EQ(data[6 + i], second[i]) << i;
    }
    // The last quad starts at vertex 511 * 4 = 2044 and the pattern ends in 2, which gives 2046.
    EXPECT_EQ(data[6 * 512 - 1], 2046);
    ASSERT_EQ(indices->unlock(), D3D_OK);
    EXPECT_EQ(indices->getPointer(), nullptr);
}

TEST(PyroVertexFormat, TheKitsFlagsGiveTheirVertexFormats)
{
    struct sCase
    {
        Int flags;
        DWORD format;
    };
    // The format is joined from parts: 0x1000D gives 0x004 for the position, 0x040 for the colour
    // and 0x100 for one texture set, 0x144 in all. In the high half one bit selects the count: 1,
    // 2, 4 and 8 give 1, 2, 3 and 4 sets, so 0x80004 becomes 0x404, not 0x804.
    const sCase cases[] = {
        {0x1000D, 0x144}, {0x10009, 0x142}, {0x5, 0x004},   {0x1, 0x002},
        {0x8, 0x040},     {0x20001, 0x202}, {0x40004, 0x304}, {0x80004, 0x404},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(pyroVertexFormat(c.flags), c.format) << std::hex << c.flags;
}

TEST_F(PyroDevice, BlendCodesMapToTheDevicesFactorsAndOthersChangeNothing)
{
    // The kit's codes are not Direct3D's numbers, so both factors are read back from the device
    // after the mapping.
    EXPECT_EQ(pyro().setBlendFunc(4, 5), 0);
    EXPECT_EQ(renderState(D3DRS_SRCBLEND), DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(renderState(D3DRS_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(pyro().setBlendFunc(8, 1), 0);
    EXPECT_EQ(renderState(D3DRS_SRCBLEND), DWORD(D3DBLEND_SRCALPHASAT));
    EXPECT_EQ(renderState(D3DRS_DESTBLEND), DWORD(D3DBLEND_ONE));
    // A code out of the table on either side: nothing.
    world.null_gfx.clearCalls();
    // One bad code is enough to leave both factors alone: the valid 4 is not applied by half. The
    // result is still 0, so a caller is not told.
    EXPECT_EQ(pyro().setBlendFunc(4, 9), 0);
    EXPECT_EQ(pyro().setBlendFunc(-1, 5), 0);
    EXPECT_EQ(world.null_gfx.countCalls("setRenderState"), 0u);

    // Only state 0 is blending.
    EXPECT_EQ(pyro().setRenderState(0, 0), 0);
    EXPECT_EQ(renderState(D3DRS_ALPHABLENDENABLE), 0u);
    world.null_gfx.clearCalls();
    EXPECT_EQ(pyro().setRenderState(1, 1), 0);
    EXPECT_EQ(world.null_gfx.countCalls("setRenderState"), 0u);
    EXPECT_EQ(pyro().setRenderState(0, 1), 0);
    EXPECT_EQ(renderState(D3DRS_ALPHABLENDENABLE), 1u);
}

TEST_F(PyroDevice, QuadsAreDrawnWithTheSharedIndicesFromTheirFirstVertex)
{
    iVertexBuffer* buffer = nullptr;
    ASSERT_EQ(pyro().createVertexBuffer(buffer, 2048, 28, 0x1000D, 0), 0);
    ASSERT_NE(buffer, nullptr);
    sGfxVertexBufferDesc desc;
    static_cast<cPyroVertexBuffer*>(buffer)->getBuffer()->getDesc(&desc);
    EXPECT_EQ(desc.Size, 2048u * 28u);
    EXPECT_EQ(desc.FVF, 0x144u);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);

    world.null_gfx.clearCalls();
    // No quads is a success that does not even bind the buffer.
    EXPECT_EQ(pyro().drawQuads(buffer, 3, 0, 0), 0);
    EXPECT_TRUE(world.null_gfx.calls().empty());

    // Two quads from quad 3 on: the base vertex is 3 * 4 = 12, with 8 vertices and 4 triangles.
    // The indices themselves still start at 0.
    EXPECT_EQ(pyro().drawQuads(buffer, 3, 2, 0), 0);
    const std::vector<std::string> want = {
        "setStreamSource(0, object, 28)", "setVertexShader(0x00000144)", "setIndices(object, 12)",
        "drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 8, 0, 4)"};
    ASSERT_GE(world.null_gfx.calls().size(), want.size());
    // rfind at position 0 tests for a prefix, so a recorded call may carry more arguments than the
    // expected text, and further calls may follow these four.
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(world.null_gfx.calls()[i].rfind(want[i], 0), 0u) << world.null_gfx.callText();

    // More quads than the shared indices cover are refused.
    world.null_gfx.clearCalls();
    // 513 is the first count beyond the shared indices; drawing it would read past their end.
    EXPECT_LT(pyro().drawQuads(buffer, 0, 513, 0), 0);
    EXPECT_LT(pyro().drawQuads(nullptr, 0, 1, 0), 0);
    EXPECT_EQ(world.null_gfx.countCalls("drawIndexedPrimitive"), 0u);

    // write copies into the bytes it locks.
    const Byte bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(buffer->write(bytes, 100, 4, 0), 0);
    Byte* locked = nullptr;
    iGfxVertexBuffer* raw = static_cast<cPyroVertexBuffer*>(buffer)->getBuffer();
    // Offset and size 0 lock the whole buffer, so the written bytes are found at offset 100 from
    // the pointer.
    ASSERT_EQ(raw->lock(0, 0, &locked, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(std::memcmp(locked + 100, bytes, 4), 0);
    raw->unlock();
    delete buffer;

    iVertexBuffer* refused = nullptr;
    EXPECT_EQ(pyro().createLockableVertexBuffer(refused, 4, 28, 0x1000D, 0), -1);
    EXPECT_EQ(pyro().drawQuadsFromMemory(bytes, 1, 28, 0), -1);
    EXPECT_LT(pyro().createVertexBuffer(refused, -4, 28, 0x1000D, 0), 0);
    // The refused calls must leave the caller's pointer as it was, with no half-made buffer in it.
    EXPECT_EQ(refused, nullptr);
}

TEST_F(PyroDevice, ATextureGetsTheBitmapsRowsAtTheStartOfEachLockedRow)
{
    std::vector<std::uint32_t> pixels(64 * 32);
    // The colour bits vary from pixel to pixel under a full alpha, so a row that is shifted or
    // copied twice does not match.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    iBitmap* bitmap = nullptr;
    EXPECT_EQ(pyro().createBitmap(bitmap, pixels.data(), 64, 32, 0), 0);
    iTexture* texture = nullptr;
    EXPECT_GE(pyro().createTexture(texture, bitmap, 0), 0);
    // Deleted before the texture is read, so the texture must hold its own copy of the pixels.
    delete bitmap;
    ASSERT_NE(texture, nullptr);
    iGfxTexture* raw = static_cast<cPyroTexture*>(texture)->getTexture();
    sGfxSurfaceDesc desc;
    raw->getLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 64u);
    EXPECT_EQ(desc.Height, 32u);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(raw->getLevelCount(), 1u);
    sGfxLockedRect locked;
    ASSERT_EQ(raw->lockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Compared row by row because Pitch may be larger than the 64 * 4 = 256 bytes of a row; one
    // comparison over the whole block would run into the padding.
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(std::memcmp(static_cast<const Byte*>(locked.pBits) + y * locked.Pitch,
                              &pixels[std::size_t(y) * 64], 256),
                  0)
            << "row " << y;
    raw->unlockRect(0);

    // The texture is set on the stage asked for, and taken off with null.
    EXPECT_EQ(pyro().setTexture(0, texture), D3D_OK);
    // As in Direct3D, getTexture adds a reference for the caller, which has to be released or the
    // texture outlives its owner.
    iGfxTexture* bound = nullptr;
    world.graphics->getDevice()->getTexture(0, &bound);
    EXPECT_EQ(bound, raw);
    if (bound)
        bound->release();
    // Taken off the stage before the texture is deleted, so the device is not left with it bound.
    EXPECT_EQ(pyro().setTexture(0, nullptr), D3D_OK);
    delete texture;

    // A failed creation makes nothing.
    world.null_gfx.failCreation(GOK_TEXTURE, E_OUTOFMEMORY, 1);
    iTexture* none = nullptr;
    // A new bitmap, since the pointer still holds the one deleted above.
    pyro().createBitmap(bitmap, pixels.data(), 64, 32, 0);
    EXPECT_EQ(pyro().createTexture(none, bitmap, 0), E_OUTOFMEMORY);
    EXPECT_EQ(none, nullptr);
    delete bitmap;
}

TEST(PyroDeviceSetup, AQuadIndexBufferThatCannotBeMadeStopsTheGraphicsObject)
{
    cGraphicsWorld world;
    world.startServices();
    // The sprite batch makes its buffers in the default pool; only the
    // particle device's managed one fails.
    world.null_gfx.failCreationInPool(GOK_INDEX_BUFFER, D3DPOOL_MANAGED, E_OUTOFMEMORY);
    // The failure has to be in place between startServices and makeGraphics, as the index buffer
    // is made while the graphics object is being set up. The expected text is the message followed
    // by the function it passed through.
    const std::string error = errorOf([&] { world.makeGraphics(); });
    EXPECT_NE(error.find("Can't create quad index buffer\nvoid cGraphics::initPyro()"),
              std::string::npos)
        << error;
}

}  // namespace GraphicsTest
