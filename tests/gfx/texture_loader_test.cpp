// The texture loader on the Null device, with images made by ImageMagick
// (tests/fixtures/image/make_fixtures.sh has the commands).

#include <fstream>
#include <iterator>

#include "gfx_test_support.h"
#include "platform/gfx/texture_loader.h"
#include "support/test_paths.h"

using namespace Platform;
using namespace GfxTest;

namespace
{

// Reads the whole file in binary mode, so no byte is translated on the way. A file that cannot be
// opened gives an empty vector and no error, so a missing fixture is noticed only through what the
// loader answers for no data.
std::vector<std::uint8_t> readFixture(const std::string& _name)
{
    std::ifstream in(TestSupport::fixtures() + "/image/" + _name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

using GfxTextureLoader = NullDeviceFixture;

TEST_F(GfxTextureLoader, LoadsAnImageAtItsOwnSizeAndReportsTheFile)
{
    // png_rgba8.png: 5 x 3 from src_rgba_5x3.rgba, first pixel opaque red.
    std::vector<std::uint8_t> png = readFixture("png_rgba8.png");
    iGfxTexture* texture = nullptr;
    sGfxImageInfo info;
    ASSERT_EQ(createTextureFromFileInMemoryEx(m_device, png.data(), UInt(png.size()), 0, 0, 1, 0,
                                              D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                              D3DX_FILTER_NONE, 0, &info, nullptr, &texture),
              D3D_OK);
    EXPECT_EQ(info.Width, 5u);
    EXPECT_EQ(info.Height, 3u);
    // The PNG reports 3 here, and the TGA of the next test reports 2, so the value follows the
    // file's contents; no file name is passed in.
    EXPECT_EQ(info.ImageFileFormat, 3u);
    EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
    sGfxSurfaceDesc desc;
    texture->getLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 5u);
    EXPECT_EQ(desc.Height, 3u);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    sGfxLockedRect locked;
    ASSERT_EQ(texture->lockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[0], 0xFFFF0000u);
    // Texels are read as 32-bit ARGB with alpha in the top byte: 0x80 is half transparent over
    // yellow. Both checked texels lie in the first row, so the pitch does not matter.
    EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[3], 0x80FFFF00u);
    texture->unlockRect(0);
    texture->release();
}

TEST_F(GfxTextureLoader, PowerOfTwoDevicesGetAPaddedTextureWithTheImageTopLeft)
{
    // Must come before the load, since the texture's size is settled when it is created.
    m_null.setPowerOfTwoOnly(true);
    // tga_32_top.tga: the same 5 x 3 picture as a top-left TGA.
    std::vector<std::uint8_t> tga = readFixture("tga_32_top.tga");
    iGfxTexture* texture = nullptr;
    sGfxImageInfo info;
    ASSERT_EQ(createTextureFromFileInMemoryEx(m_device, tga.data(), UInt(tga.size()), 0, 0, 1, 0,
                                              D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                              D3DX_FILTER_NONE, 0, &info, nullptr, &texture),
              D3D_OK);
    // The info keeps the file's own width of 5, while the texture is rounded up to powers of two:
    // 5 becomes 8 and 3 becomes 4.
    EXPECT_EQ(info.Width, 5u);
    EXPECT_EQ(info.ImageFileFormat, 2u);
    sGfxSurfaceDesc desc;
    texture->getLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 8u);
    EXPECT_EQ(desc.Height, 4u);
    sGfxLockedRect locked;
    texture->lockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    const DWORD* texels = static_cast<const DWORD*>(locked.pBits);
    EXPECT_EQ(texels[0], 0xFFFF0000u);
    // Columns 0 to 4 hold the picture, so index 5 is the first padded texel of the top row.
    EXPECT_EQ(texels[5], 0u) << "beyond the image: transparent black";
    // Index 24 is the start of row 3, the first row below the picture's rows 0 to 2. The step of 8
    // takes the rows as lying 8 texels apart, with no extra pitch.
    EXPECT_EQ(texels[3 * 8], 0u);
    texture->unlockRect(0);
    texture->release();
}

TEST_F(GfxTextureLoader, UndecodableDataAndRefusedTexturesFailWithTheirCodes)
{
    iGfxTexture* texture = nullptr;
    const char junk[] = "not an image at all, nor a TGA header";
    EXPECT_EQ(createTextureFromFileInMemoryEx(m_device, junk, sizeof(junk), 0, 0, 1, 0,
                                              D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                              D3DX_FILTER_NONE, 0, nullptr, nullptr, &texture),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(texture, nullptr);
    EXPECT_FALSE(getLastTextureLoadError().empty());

    std::vector<std::uint8_t> png = readFixture("png_rgba8.png");
    // Only textures in the default pool are refused. The same bytes therefore fail in the next
    // call and load in the one after it, which asks for the managed pool.
    m_null.failCreationInPool(GOK_TEXTURE, D3DPOOL_DEFAULT, D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(createTextureFromFileInMemoryEx(m_device, png.data(), UInt(png.size()), 0, 0, 1, 0,
                                              D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_FILTER_NONE,
                                              D3DX_FILTER_NONE, 0, nullptr, nullptr, &texture),
              D3DERR_OUTOFVIDEOMEMORY);
    // The managed pool takes it; the loader fills even textures the caller
    // could not lock.
    ASSERT_EQ(createTextureFromFileInMemoryEx(m_device, png.data(), UInt(png.size()), 0, 0, 0, 0,
                                              D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                              D3DX_FILTER_NONE, 0, nullptr, nullptr, &texture),
              D3D_OK);
    // A level count of 0 in the call asks for the full chain, each side being halved and rounded
    // down but never below 1.
    EXPECT_EQ(texture->getLevelCount(), 3u) << "5 x 3, 2 x 1, 1 x 1";
    texture->release();
    // The junk data left an error text behind; a load that succeeds has to clear it.
    EXPECT_TRUE(getLastTextureLoadError().empty());
}

}  // namespace
