// Texture resources and the texture side of the resource loader on the Null
// device. The image files are made by other encoders: ImageMagick's convert
// (tests/fixtures/image/make_fixtures.sh, tests/fixtures/graphics/make_fixtures.sh).

#include <cstring>

#include "graphics/directx_error.h"
#include "graphics/texture.h"
#include "graphics_world.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

// Gives every test a graphics world of its own, puts image files into it under resource names, and
// loads them through the resource manager, so the tests see the path a real load takes. GoogleTest
// builds a new fixture object for each test, so failures injected into the null device and texture
// memory counted in one test do not reach the next. The tests call start themselves, which leaves
// room to set device limits first; load, loadError and texelAt are used after it.
class TextureTest : public ::testing::Test
{
protected:
    // Without a name the file is registered as "pictures/" plus its fixture name, so "tga_24.tga"
    // becomes "pictures/tga_24.tga" and a test can ask the manager for it again. The texture comes
    // back with the reference getTexture gave; load does not release it.
    cTexture* load(const std::string& _fixture_area, const std::string& _fixture,
                   const std::string& _name = "")
    {
        const std::string name = _name.empty() ? "pictures/" + _fixture : _name;
        world.addFile(name, fixture(_fixture_area, _fixture));
        return static_cast<cTexture*>(world.resources->getTexture(name));
    }

    // Assumes 4 bytes a texel. The row offset uses the lock's pitch, not the image width, since
    // the texture may be wider than the picture: in an 8 x 4 texture with pitch 32, texel (3, 1)
    // starts at byte 1 * 32 + 3 * 4 = 44. Coordinates are not checked against the lock's size.
    DWORD texelAt(cTexture* _texture, Int _x, Int _y)
    {
        sTextureLock lock = world.graphics->lockTexture(_texture);
        DWORD texel = 0;
        std::memcpy(&texel, static_cast<Byte*>(lock.bits) + _y * lock.pitch + _x * 4, 4);
        world.graphics->unlockTexture(_texture);
        return texel;
    }

    // Returns the message of the failed load. The texture pointer is dropped, so this suits only
    // data or device settings that are expected to fail.
    std::string loadError(const std::string& _name, const std::string& _bytes)
    {
        world.addFile(_name, _bytes);
        return errorOf([&] { world.resources->getTexture(_name); });
    }

    cGraphicsWorld world;
};

}  // namespace

TEST_F(TextureTest, EveryImageFormatLoadsAtItsOwnSize)
{
    world.start();
    const struct
    {
        const char* file;
        Int width;
        Int height;
        // Texels (0, 0) and (3, 0) of the lossless files; 0 for lossy ones.
        DWORD first;
        DWORD fourth;
    } cases[] = {
        {"png_rgba8.png", 5, 3, 0xFFFF0000u, 0x80FFFF00u},
        {"png_palette_trns.png", 5, 3, 0xFFFF0000u, 0xFF28DC5Au},
        {"tga_32_top.tga", 5, 3, 0xFFFF0000u, 0x80FFFF00u},
        {"dds_argb.dds", 5, 3, 0xFFFF0000u, 0x80FFFF00u},
        {"bmp_24.bmp", 5, 3, 0xFFFF0000u, 0xFFFFFF00u},
        {"jpeg_baseline.jpg", 16, 16, 0, 0},
        {"jng_smooth.jng", 16, 16, 0, 0},
        {"dds_dxt1.dds", 8, 8, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        cTexture* texture = load("image", c.file);
        ASSERT_NE(texture->getTexture(), nullptr);
        EXPECT_EQ(texture->getImageSize(), Point2(c.width, c.height));
        EXPECT_EQ(texture->getSize(), Point2(c.width, c.height));
        EXPECT_EQ(texture->getUVScale(), Vector2(1.0f, 1.0f));
        // Half a texel in texture coordinates: for the 5 x 3 files that is 0.5 / 5 = 0.1 across
        // and 0.5 / 3 down.
        EXPECT_EQ(texture->getHalfTexel(), Vector2(0.5f / Float(c.width), 0.5f / Float(c.height)));
        EXPECT_EQ(texture->getPixelFormat(), PF_A8R8G8B8);
        sGfxSurfaceDesc desc;
        texture->getTexture()->getLevelDesc(0, &desc);
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
        EXPECT_EQ(texture->getTexture()->getLevelCount(), 1u);
        // A zero first texel marks a lossy file, whose decoded colours are not compared; its size,
        // format and pool still are.
        if (c.first)
        {
            EXPECT_EQ(texelAt(texture, 0, 0), c.first);
            EXPECT_EQ(texelAt(texture, 3, 0), c.fourth);
        }
    }
}

TEST_F(TextureTest, APowerOfTwoDeviceGetsALargerTextureWithTheImageAtItsCorner)
{
    // Set before start, so the limit holds from the first texture on.
    world.null_gfx.setPowerOfTwoOnly(true);
    world.start();
    // PNG and JNG go through the JNG path, TGA through the texture loader.
    const struct
    {
        const char* area;
        const char* file;
        Point2 image;
        Point2 texture;
        // Image size over texture size: 100 / 128 = 0.78125 and 60 / 64 = 0.9375. The divisors are
        // powers of two, so the floats are exact and can be compared for equality.
        Vector2 uv;
    } cases[] = {
        {"graphics", "smooth_100x60.png", Point2(100, 60), Point2(128, 64),
         Vector2(0.78125f, 0.9375f)},
        {"graphics", "smooth_100x60.jng", Point2(100, 60), Point2(128, 64),
         Vector2(0.78125f, 0.9375f)},
        {"image", "tga_32_top.tga", Point2(5, 3), Point2(8, 4), Vector2(0.625f, 0.75f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        cTexture* texture = load(c.area, c.file);
        EXPECT_EQ(texture->getImageSize(), c.image);
        EXPECT_EQ(texture->getSize(), c.texture);
        EXPECT_EQ(texture->getUVScale(), c.uv);
        EXPECT_EQ(texture->getHalfTexel(),
                  Vector2(0.5f / Float(c.texture.x), 0.5f / Float(c.texture.y)));
    }
    cTexture* png =
        static_cast<cTexture*>(world.resources->getTexture("pictures/smooth_100x60.png"));
    // Worked out by hand as a check on the formula in the loop: 0.5 / 128 and 0.5 / 64. The
    // divisor is the texture's size, not the picture's 100 x 60.
    EXPECT_EQ(png->getHalfTexel(), Vector2(0.00390625f, 0.0078125f));
    // The picture's far corner (x 99 runs to 255, y 59 to 255) and the
    // texture beyond it.
    EXPECT_EQ(texelAt(png, 0, 0), 0xFF000080u);
    // Red follows x and green follows y, both reaching 255 here, while blue stays at 0x80; a
    // shifted or stretched copy would give another colour.
    EXPECT_EQ(texelAt(png, 99, 59), 0xFFFFFF80u);
    // Column 100 is the first one past the picture, and it is transparent black.
    EXPECT_EQ(texelAt(png, 100, 0), 0u);
    // Pairs with the second getTexture above, not with the one inside load.
    png->release();
}

TEST_F(TextureTest, TextureMemoryFollowsTheTexturesPresent)
{
    world.null_gfx.setPowerOfTwoOnly(true);
    world.start();
    cTexture* texture = load("graphics", "smooth_100x60.png");
    // Counted by the texture's size, 128 * 64 * 4 = 32768 bytes, not by the 100 x 60 picture in
    // it.
    EXPECT_EQ(world.graphics->getTextureMemory(), 128u * 64u * 4u);
    load("image", "png_rgb8.png");
    EXPECT_EQ(world.graphics->getTextureMemory(), 128u * 64u * 4u + 8u * 4u * 4u);
    // preUpdate drops the device texture and update makes it again. The sum must come out the
    // same: a missed subtraction would count the picture twice.
    texture->preUpdate();
    texture->update();
    EXPECT_EQ(world.graphics->getTextureMemory(), 128u * 64u * 4u + 8u * 4u * 4u);
    // Deleted outright instead of released, so the destructor runs here whatever references are
    // held, and takes this texture's 32768 bytes off the sum.
    delete texture;
    EXPECT_EQ(world.graphics->getTextureMemory(), 8u * 4u * 4u);

    // A texture to be filled by its owner is not counted.
    cTexture dynamic(static_cast<iGfxTexture*>(nullptr));
    // At 4 bytes a texel this texture would add 64 * 32 * 4 = 8192 bytes if it were counted; the
    // sum below stays at 128.
    dynamic.createDynamic(64, 32, PF_A8R8G8B8);
    EXPECT_EQ(dynamic.getSize(), Point2(64, 32));
    EXPECT_EQ(dynamic.getImageSize(), Point2(64, 32));
    EXPECT_NE(dynamic.getTexture(), nullptr);
    EXPECT_EQ(world.graphics->getTextureMemory(), 8u * 4u * 4u);
}

TEST_F(TextureTest, AFailedCreationGivesTheFailureReport)
{
    world.start();
    world.null_gfx.failCreation(GOK_TEXTURE, D3DERR_INVALIDCALL);
    const std::string error = loadError("pictures/saucer.tga", fixture("image", "tga_32_top.tga"));
    // The whole text is compared: the failed call, the result's name, a blank line, then the call
    // stack from the innermost function out to getTexture.
    EXPECT_EQ(error,
              "Direct3D function call failed\n"
              "D3DXCreateTextureFromFileInMemoryEx(...)\n"
              "D3DERR_INVALIDCALL\n"
              "\n"
              "Call Stack:\n"
              "void cGraphics::getResource(const void* source, const ULong& source_size, "
              "IDirect3DTexture8*& res, eResourceLoadType load_type = RLT_VIDEOMEM, ULong _w, "
              "ULong _h)\n"
              "void cTexture::load(const String& name )\n"
              "cTexture::cTexture(const String& name )\n"
              "iResourcePtr cResourceManager::getTexture(const String &path)");
    // The report kept for callStack is the same text the caught error carried.
    EXPECT_EQ(callStack(), error);

    world.null_gfx.clearFailures();
    world.null_gfx.failCreation(GOK_TEXTURE, gfxResult(0x80041234u));
    const std::string unknown = loadError("pictures/other.tga", fixture("image", "tga_24.tga"));
    EXPECT_EQ(linesOf(unknown)[2], "Unknown");

    // The JNG path: the size and then the power-of-two size are refused.
    world.null_gfx.clearFailures();
    world.null_gfx.failCreation(GOK_TEXTURE, E_OUTOFMEMORY, 2);
    const std::string png = loadError("pictures/cup.png", fixture("image", "png_rgba8.png"));
    const std::vector<std::string> png_lines = linesOf(png);
    // Stops the test here if the report is short, since begin() + 5 would otherwise run past the
    // end.
    ASSERT_GE(png_lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(png_lines.begin(), png_lines.begin() + 5),
              (std::vector<std::string>{"Direct3D function call failed", "CreateTexture(...)",
                                        "E_OUTOFMEMORY", "", "Call Stack:"}));

    // A failed load must leave no entry under its name. rfind with position 0 gives 0 only for
    // names that start with "pictures/".
    std::set<String> names;
    world.resources->collectResources(names);
    for (const String& name : names)
        EXPECT_NE(name.rfind("pictures/", 0), 0u) << name;
    EXPECT_EQ(world.graphics->getTextureMemory(), 0u);
}

TEST_F(TextureTest, ADeviceThatRefusesTheSizeGetsAPowerOfTwoTextureOnTheJngPath)
{
    world.start();
    // The count of 1 refuses just the first creation, at 100 x 60. The device is not limited to
    // powers of two here, so the 128 x 64 texture comes from the second attempt.
    world.null_gfx.failCreation(GOK_TEXTURE, D3DERR_INVALIDCALL, 1);
    cTexture* texture = load("graphics", "smooth_100x60.jng");
    EXPECT_EQ(texture->getSize(), Point2(128, 64));
    EXPECT_EQ(texture->getImageSize(), Point2(100, 60));
    EXPECT_EQ(world.null_gfx.findCalls("createTexture(128, 64").size(), 1u);
}

TEST_F(TextureTest, DataThatDoesNotDecodeIsReportedNotLoaded)
{
    world.start();
    const std::string png = fixture("image", "png_rgba8.png");
    const std::string truncated_png =
        loadError("pictures/broken.png", png.substr(0, png.size() / 2));
    // A PNG is decoded before any texture is asked for, so the report speaks of decoding and not
    // of a Direct3D call.
    EXPECT_EQ(linesOf(truncated_png)[0], "Image decoding failed");
    EXPECT_EQ(linesOf(truncated_png)[1], "readMNG(...)");
    EXPECT_NE(truncated_png.find("void getJNGTexture("), std::string::npos);

    const std::string jpeg = fixture("image", "jpeg_baseline.jpg");
    const std::string truncated_jpeg = loadError("pictures/broken.jpg", jpeg.substr(0, 40));
    const std::vector<std::string> jpeg_lines = linesOf(truncated_jpeg);
    ASSERT_GE(jpeg_lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(jpeg_lines.begin(), jpeg_lines.begin() + 3),
              (std::vector<std::string>{"Direct3D function call failed",
                                        "D3DXCreateTextureFromFileInMemoryEx(...)", "Unknown"}));

    // No bytes at all, and then only the two-letter bitmap signature: both must end in the
    // loader's error report.
    EXPECT_NE(loadError("pictures/empty.bmp", "").find("D3DXCreateTextureFromFileInMemoryEx(...)"),
              std::string::npos);
    EXPECT_NE(loadError("pictures/tiny.bmp", "BM").find("D3DXCreateTextureFromFileInMemoryEx(...)"),
              std::string::npos);
    EXPECT_EQ(world.graphics->getTextureMemory(), 0u);
}

TEST_F(TextureTest, PvrDataIsRefusedOnlyWhenLongerThan48Bytes)
{
    world.start();
    // The marker fills bytes 44 to 47, so the first 48 bytes still hold all of it. The two loads
    // therefore differ in length alone.
    std::string pvr(52, '\0');
    std::memcpy(&pvr[44], "PVR!", 4);
    const std::string refused = loadError("pictures/a.bmp", pvr);
    EXPECT_EQ(linesOf(refused)[1], "PVR texture data");
    EXPECT_EQ(linesOf(refused)[2], "D3DERR_WRONGTEXTUREFORMAT");

    // Exactly 48 bytes go to the texture loader like any other data.
    const std::string loader = loadError("pictures/b.bmp", pvr.substr(0, 48));
    EXPECT_EQ(linesOf(loader)[1], "D3DXCreateTextureFromFileInMemoryEx(...)");
}

TEST_F(TextureTest, TheLoaderRetriesVideoMemoryFailuresInTheManagedPool)
{
    world.start();
    const std::string tga = fixture("image", "tga_32_top.tga");
    const std::string png = fixture("image", "png_rgba8.png");
    cGraphics& loader = *world.graphics;

    // Only the default pool fails, so a texture that arrives must come from the second attempt, in
    // the managed pool.
    world.null_gfx.failCreationInPool(GOK_TEXTURE, D3DPOOL_DEFAULT, D3DERR_OUTOFVIDEOMEMORY);
    iGfxTexture* texture = nullptr;
    sGfxImageInfo info;
    loader.getResource(tga.data(), ULong(tga.size()), texture, RLT_VIDEOMEM, &info, 0, 0);
    ASSERT_NE(texture, nullptr);
    sGfxSurfaceDesc desc;
    texture->getLevelDesc(0, &desc);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    // The image information is filled in by the attempt that succeeded.
    EXPECT_EQ(info.Width, 5u);
    texture->release();

    // The JNG path makes managed textures whatever is asked.
    texture = nullptr;
    loader.getResource(png.data(), ULong(png.size()), texture, RLT_VIDEOMEM, &info, 0, 0);
    texture->getLevelDesc(0, &desc);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    texture->release();

    // Out of video memory in the managed pool is reported at once.
    world.null_gfx.clearFailures();
    world.null_gfx.failCreationInPool(GOK_TEXTURE, D3DPOOL_MANAGED, D3DERR_OUTOFVIDEOMEMORY);
    // release cannot clear the caller's pointer, so it is reset here; otherwise the null check
    // after the failure would see the old address.
    texture = nullptr;
    const std::string error = errorOf(
        [&]
        { loader.getResource(tga.data(), ULong(tga.size()), texture, RLT_MANAGED, &info, 0, 0); });
    EXPECT_EQ(linesOf(error)[2], "D3DERR_OUTOFVIDEOMEMORY");
    EXPECT_EQ(texture, nullptr);

    // Buffers retry the same way.
    world.null_gfx.clearFailures();
    world.null_gfx.failCreationInPool(GOK_VERTEX_BUFFER, D3DPOOL_DEFAULT, D3DERR_OUTOFVIDEOMEMORY);
    world.null_gfx.failCreationInPool(GOK_INDEX_BUFFER, D3DPOOL_DEFAULT, D3DERR_OUTOFVIDEOMEMORY);
    iGfxVertexBuffer* vertices = nullptr;
    iGfxIndexBuffer* indices = nullptr;
    // 4 vertices of 24 bytes: 12 for the position, 4 for the colour and 8 for one pair of texture
    // coordinates, 96 in all. The 6 indices below take 2 bytes each, 12 in all.
    loader.getResource(4, 24, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, vertices, RLT_VIDEOMEM);
    loader.getResource(6, indices, RLT_VIDEOMEM);
    sGfxVertexBufferDesc vertex_desc;
    sGfxIndexBufferDesc index_desc;
    vertices->getDesc(&vertex_desc);
    indices->getDesc(&index_desc);
    EXPECT_EQ(vertex_desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(vertex_desc.Size, 96u);
    EXPECT_EQ(index_desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(index_desc.Size, 12u);
    vertices->release();
    indices->release();

    world.null_gfx.failCreation(GOK_INDEX_BUFFER, E_OUTOFMEMORY);
    EXPECT_EQ(linesOf(errorOf([&] { loader.getResource(6, indices, RLT_MANAGED); }))[1],
              "CreateIndexBuffer(...)");
}

// An empty texture asked in video memory goes to the managed pool when the
// device runs short there, and only then: any other failure, and a shortage
// in the managed pool itself, are reported at once and leave no texture.
TEST_F(TextureTest, AnEmptyTextureRetriesOnlyAVideoMemoryShortage)
{
    world.start();
    struct sCase
    {
        const char* name;
        eResourceLoadType load;
        eGfxPool failing_pool;
        GfxResult failure;
        const char* error;  // the result's name in the report; "" for none
    };
    // In the second row the managed pool would have worked, so the error shows that no retry was
    // made.
    const sCase cases[] = {
        {"video memory short", RLT_VIDEOMEM, D3DPOOL_DEFAULT, D3DERR_OUTOFVIDEOMEMORY, ""},
        {"video memory refused", RLT_VIDEOMEM, D3DPOOL_DEFAULT, E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {"managed pool short", RLT_MANAGED, D3DPOOL_MANAGED, D3DERR_OUTOFVIDEOMEMORY,
         "D3DERR_OUTOFVIDEOMEMORY"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        world.null_gfx.clearFailures();
        world.null_gfx.failCreationInPool(GOK_TEXTURE, c.failing_pool, c.failure);
        iGfxTexture* texture = nullptr;
        // A null source of size 0 asks for an empty texture, and the last two arguments give its
        // size, 8 x 4.
        const std::string error = errorOf(
            [&] { world.graphics->getResource(nullptr, 0, texture, c.load, nullptr, 8, 4); });
        if (*c.error)
        {
            ASSERT_GE(linesOf(error).size(), 3u) << error;
            EXPECT_EQ(linesOf(error)[1], "CreateTexture(...)");
            EXPECT_EQ(linesOf(error)[2], c.error);
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_EQ(error, "");
        ASSERT_NE(texture, nullptr);
        sGfxSurfaceDesc desc;
        texture->getLevelDesc(0, &desc);
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
        texture->release();
    }
}

TEST_F(TextureTest, AnEmptyTextureIsTransparentBlack)
{
    world.start();
    iGfxTexture* texture = nullptr;
    world.graphics->getResource(nullptr, 0, texture, RLT_MANAGED, nullptr, 256, 256);
    ASSERT_NE(texture, nullptr);
    sGfxLockedRect locked;
    ASSERT_EQ(texture->lockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const Byte* bytes = static_cast<const Byte*>(locked.pBits);
    std::size_t nonzero = 0;
    // Runs over pitch times height, so any padding at the row ends is checked too. Counting gives
    // one failure message instead of one for each byte.
    for (std::size_t i = 0; i < std::size_t(locked.Pitch) * 256; ++i)
        nonzero += bytes[i] != 0;
    EXPECT_EQ(nonzero, 0u);
    texture->unlockRect(0);
    texture->release();
}

TEST_F(TextureTest, LockingATextureGivesItsLevelAndSize)
{
    world.null_gfx.setPowerOfTwoOnly(true);
    world.start();
    cTexture* texture = load("image", "png_rgba8.png");
    sTextureLock lock = world.graphics->lockTexture(texture);
    EXPECT_NE(lock.bits, nullptr);
    EXPECT_EQ(lock.width, 8);
    EXPECT_EQ(lock.height, 4);
    // The 5 x 3 picture sits in an 8 x 4 texture: 8 texels of 4 bytes make a row of 32.
    EXPECT_EQ(lock.pitch, 32);
    world.graphics->unlockTexture(texture);

    // Leaves the cTexture without its device texture, as between preUpdate and update; a lock in
    // that state must throw.
    texture->preUpdate();
    EXPECT_EQ(errorOf([&] { world.graphics->lockTexture(texture); }),
              "The texture has no device texture to lock.\ncGraphics::lockTexture");
}

// Needs no world or device, because throwDirectXError only turns a code and a call's name into a
// report. The S_OK row shows that it throws even for a success code.
TEST(GraphicsTextureReport, NamesTheCallAndTheResult)
{
    const struct
    {
        GfxResult code;
        const char* name;
    } cases[] = {
        {S_OK, "S_OK"},
        {E_FAIL, "E_FAIL"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {E_INVALIDARG, "E_INVALIDARG"},
        {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
        {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
        {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
        {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
        {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
        {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
        {gfxResult(0x8007000Cu), "DIERR_NOTACQUIRED"},
        {gfxResult(0x8007001Eu), "DIERR_INPUTLOST"},
        {gfxResult(0x88760B59u), "Unknown"},
        {gfxResult(0x12345678u), "Unknown"},
    };
    for (const auto& c : cases)
    {
        const std::string error = errorOf([&] { throwDirectXError(c.code, "Acquire(...)"); });
        // Nothing follows "Call Stack:" because the function is called straight from the test,
        // outside the functions that add their names to the stack.
        EXPECT_EQ(error, std::string("Direct3D function call failed\nAcquire(...)\n") + c.name +
                             "\n\nCall Stack:");
    }
}

}  // namespace GraphicsTest
