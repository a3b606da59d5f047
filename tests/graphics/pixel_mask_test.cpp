// Pixel masks and colour masks read from image files on the Null device. The
// pictures are made by ImageMagick's convert (tests/fixtures/masks, see
// make_fixtures.sh there, which also says how the two files no tool makes
// were written).

#include "graphics/mask.h"
#include "graphics_world.h"

namespace GraphicsTest
{

namespace
{

// The pixels of alpha_5x3.png as make_fixtures.sh wrote them: r, g, b, a.
const Byte kAlpha5x3[3][5][4] = {
    {{10, 20, 30, 0}, {10, 20, 30, 1}, {10, 20, 30, 128}, {10, 20, 30, 254}, {10, 20, 30, 255}},
    {{255, 0, 0, 128}, {0, 255, 0, 255}, {0, 0, 255, 64}, {255, 255, 255, 0}, {1, 2, 3, 4}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {200, 100, 50, 255}},
};

// Each test starts with the four mask files already in the data folder and a started Null device,
// so a texture call counted in a test may also come from the start itself.
class PixelMaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The files are stored under "Masks/" while most tests ask for "masks/", so every
        // successful read here also relies on lookup that ignores case.
        for (const char* name :
             {"alpha_5x3.png", "hole_100x60.jng", "pvr_52.bin", "not_an_image.png"})
            world.writeData(std::string("Masks/") + name, fixture("masks", name));
        world.start();
    }

    iGraphics& graphics() { return *world.graphics; }

    cGraphicsWorld world;
};

}  // namespace

TEST(MaskTest, ResizeKeepsEntriesAndAddsClearOnes)
{
    cMask mask;
    EXPECT_EQ(mask.getWidth(), 0u);
    EXPECT_EQ(mask.getHeight(), 0u);
    // The size is width first: two columns and three rows, which makes (1, 2) the last entry.
    mask.resize(2, 3);
    mask.set(1, 2, true);
    mask.set(0, 0, true);
    mask.set(0, 0, false);
    // Growing the width moves the start of each row. If entries were stored row by row, (1, 2)
    // would sit at 2 * 2 + 1 = 5, and keeping that flat index at width 3 would turn it into (2,
    // 1). Entries have to be carried over by column and row.
    mask.resize(3, 4);
    EXPECT_EQ(mask.getWidth(), 3u);
    EXPECT_EQ(mask.getHeight(), 4u);
    EXPECT_TRUE(mask.get(1, 2));
    EXPECT_FALSE(mask.get(0, 0));
    EXPECT_FALSE(mask.get(2, 3));
    // With no columns there are no entries, and the height reads 0 even though 5 was asked for.
    mask.resize(0, 5);
    EXPECT_EQ(mask.getHeight(), 0u);
}

TEST_F(PixelMaskTest, EveryPixelWithAlphaAboveZeroIsOpaque)
{
    cMask mask;
    graphics().getMask("masks/alpha_5x3.png", mask);
    ASSERT_EQ(mask.getWidth(), 5u);
    ASSERT_EQ(mask.getHeight(), 3u);
    for (UInt y = 0; y < 3; ++y)
    {
        // The limit lies between alpha 0 and 1, not at half: the second pixel of the first row has
        // alpha 1 and must be set. Colour plays no part, since the white pixel with alpha 0 in the
        // second row must be clear.
        for (UInt x = 0; x < 5; ++x)
            EXPECT_EQ(mask.get(x, y), kAlpha5x3[y][x][3] > 0) << x << ", " << y;
    }
    // The picture went through the texture loader into system memory, and
    // the decode texture is gone.
    EXPECT_EQ(world.null_gfx.findCalls("createTexture(5, 3").size(), 1u)
        << world.null_gfx.callText();
    EXPECT_NE(world.null_gfx.findCalls("createTexture(5, 3")[0].find("SYSTEMMEM"),
              std::string::npos);
}

TEST_F(PixelMaskTest, TheColourMaskHoldsEveryPixelRowByRow)
{
    std::vector<DXColor> colors;
    UInt width = 0;
    UInt height = 0;
    graphics().getColorMask("Masks/Alpha_5x3.png", colors, width, height);
    ASSERT_EQ(width, 5u);
    ASSERT_EQ(height, 3u);
    ASSERT_EQ(colors.size(), 15u);
    for (UInt y = 0; y < 3; ++y)
    {
        for (UInt x = 0; x < 5; ++x)
        {
            const DXColor& c = colors[y * 5 + x];
            const Byte* p = kAlpha5x3[y][x];
            // Each byte is scaled by 255, so 10 becomes about 0.039. The first pixel has alpha 0
            // and still must return 10, 20, 30, which shows that colour is not multiplied by
            // alpha.
            EXPECT_FLOAT_EQ(c.r, p[0] / 255.0f);
            EXPECT_FLOAT_EQ(c.g, p[1] / 255.0f);
            EXPECT_FLOAT_EQ(c.b, p[2] / 255.0f);
            EXPECT_FLOAT_EQ(c.a, p[3] / 255.0f);
        }
    }
    // Red 255, green and blue 0, alpha 128.
    EXPECT_EQ(colors[5].r, 1.0f);
    // Entry 5 is 1 * 5 + 0, the first pixel of the second row.
    EXPECT_EQ(colors[5].g, 0.0f);
    EXPECT_EQ(colors[5].a, 128.0f / 255.0f);
}

TEST_F(PixelMaskTest, AJngMaskHasTheImageSizeOnALargerTexture)
{
    // This has to be set before the mask is read: the 100 x 60 picture then needs a 128 x 64
    // texture, and the mask must leave out the padding to the right and below.
    world.null_gfx.setPowerOfTwoOnly(true);
    cMask mask;
    graphics().getMask("masks/hole_100x60.jng", mask);
    EXPECT_EQ(world.null_gfx.findCalls("createTexture(128, 64").size(), 1u)
        << world.null_gfx.callText();
    ASSERT_EQ(mask.getWidth(), 100u);
    ASSERT_EQ(mask.getHeight(), 60u);
    UInt wrong = 0;
    for (UInt y = 0; y < 60; ++y)
    {
        for (UInt x = 0; x < 100; ++x)
        {
            // The hole covers columns 40 to 59 and rows 20 to 39; the upper bounds are exclusive.
            const Bool hole = x >= 40 && x < 60 && y >= 20 && y < 40;
            // A set entry means opaque, so a pixel is wrong when its entry equals the hole flag.
            // Counting gives one failure instead of up to 6000.
            if (mask.get(x, y) == hole)
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0u);

    std::vector<DXColor> colors;
    UInt width = 0;
    UInt height = 0;
    graphics().getColorMask("masks/hole_100x60.jng", colors, width, height);
    EXPECT_EQ(width, 100u);
    EXPECT_EQ(height, 60u);
    EXPECT_EQ(colors.size(), 6000u);
    // Entry 3050 is column 50 of row 30, inside the hole, and 5999 is the last pixel. The index
    // uses the picture's width of 100, not the texture's 128.
    EXPECT_EQ(colors[30 * 100 + 50].a, 0.0f);
    EXPECT_EQ(colors[59 * 100 + 99].a, 1.0f);
}

TEST_F(PixelMaskTest, PvrDataLeavesTheOutputsAsTheyWere)
{
    // The graphics object's own textures (the system font's) are made before.
    world.null_gfx.clearCalls();
    cMask empty;
    graphics().getMask("masks/pvr_52.bin", empty);
    EXPECT_EQ(empty.getWidth(), 0u);
    EXPECT_EQ(empty.getHeight(), 0u);

    // A mask that already has content shows that the call neither resizes nor clears it.
    cMask kept;
    kept.resize(2, 2);
    kept.set(1, 1, true);
    graphics().getMask("masks/pvr_52.bin", kept);
    EXPECT_EQ(kept.getWidth(), 2u);
    EXPECT_TRUE(kept.get(1, 1));

    // The sizes 7, 9 and 3 do not agree with each other on purpose: any write to the outputs would
    // show.
    std::vector<DXColor> colors(3);
    UInt width = 7;
    UInt height = 9;
    graphics().getColorMask("masks/pvr_52.bin", colors, width, height);
    EXPECT_EQ(width, 7u);
    EXPECT_EQ(height, 9u);
    EXPECT_EQ(colors.size(), 3u);
    // Counted since the clear at the top, so it covers all three calls: the data is turned away
    // before a texture is made.
    EXPECT_EQ(world.null_gfx.countCalls("createTexture"), 0u);
}

TEST_F(PixelMaskTest, FilesThatCannotBeReadEndInAnError)
{
    cMask mask;
    mask.resize(1, 1);
    const std::string missing = errorOf([&] { graphics().getMask("masks/gone.png", mask); });
    // The error text reads from the cause to the outermost function, so the first line names the
    // file and the last one the method that was called.
    EXPECT_EQ(linesOf(missing).front(), "File \"masks/gone.png\" not found.");
    EXPECT_EQ(linesOf(missing).back(),
              "void cGraphics::getMask(const String &_texture, cMask &_res)");

    const std::string garbage =
        errorOf([&] { graphics().getMask("masks/not_an_image.png", mask); });
    EXPECT_EQ(linesOf(garbage)[0], "Direct3D function call failed");
    EXPECT_EQ(linesOf(garbage)[1], "D3DXCreateTextureFromFileInMemoryEx(...)");
    // The mask keeps its size of 1 through both failed reads.
    EXPECT_EQ(mask.getWidth(), 1u);

    std::vector<DXColor> colors;
    UInt width = 3;
    UInt height = 3;
    const std::string colour_error =
        errorOf([&] { graphics().getColorMask("masks/not_an_image.png", colors, width, height); });
    EXPECT_EQ(linesOf(colour_error).back(), "cGraphics::getColorMask");
    EXPECT_EQ(width, 3u);
    EXPECT_TRUE(colors.empty());
}

}  // namespace GraphicsTest
