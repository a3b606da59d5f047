// The pictures rendered from data/*.svg at build time by rsvg-convert, read
// back with libpng's own reader: the frame sheets the layouts assume have
// their sizes, and the button's mask is a shape with transparent corners.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>
#include "support/test_paths.h"

namespace
{

struct sPicture
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgba;

    unsigned alpha(unsigned _x, unsigned _y) const { return rgba[(_y * width + _x) * 4 + 3]; }
};

sPicture readPicture(const std::string& _name)
{
    const std::string path = TestSupport::dataOut() + "/" + _name;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    sPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
        ADD_FAILURE() << path << ": " << image.message;
    return picture;
}

}  // namespace

TEST(Artwork, FrameSheetsHaveTheSizesTheirLayoutsCutThemInto)
{
    struct sCase
    {
        const char* name;
        unsigned width;
        unsigned height;
    };
    const sCase cases[] = {
        {"UI/button.png", 160, 4 * 48},  // normal, hover, pressed, disabled in one column
        {"UI/button_mask.png", 160, 48},
        {"UI/frames.png", 4 * 64, 2 * 64},  // a 4 x 2 grid
        {"UI/coin.png", 2 * 24, 24},        // bright, then grey
        {"UI/checkbox.png", 32, 4 * 32},    // normal, hover, pressed, disabled
        {"UI/frame9.png", 64, 64},          // nine slices with 16-px corners
        {"UI/dialog.png", 420, 220},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const sPicture picture = readPicture(c.name);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
    }
}

TEST(Artwork, ButtonMaskIsOpaqueInsideAndTransparentInTheRoundedCorners)
{
    const sPicture mask = readPicture("UI/button_mask.png");
    ASSERT_EQ(mask.width, 160u);
    ASSERT_EQ(mask.height, 48u);
    for (unsigned x : {0u, 159u})
        for (unsigned y : {0u, 47u})
        {
            SCOPED_TRACE(testing::Message() << "corner " << x << "," << y);
            EXPECT_EQ(mask.alpha(x, y), 0u);
        }
    EXPECT_EQ(mask.alpha(80, 24), 255u);
    EXPECT_EQ(mask.alpha(80, 0), 255u);  // the straight edges reach the border
    EXPECT_EQ(mask.alpha(0, 24), 255u);
}

TEST(Artwork, EveryFrameOfTheGridDiffersFromTheOthers)
{
    const sPicture frames = readPicture("UI/frames.png");
    ASSERT_EQ(frames.width, 256u);
    ASSERT_EQ(frames.height, 128u);
    auto frame = [&](unsigned _index)
    {
        std::vector<unsigned char> pixels;
        const unsigned x0 = (_index % 4) * 64, y0 = (_index / 4) * 64;
        for (unsigned y = y0; y < y0 + 64; ++y)
            pixels.insert(pixels.end(), frames.rgba.begin() + (y * 256 + x0) * 4,
                          frames.rgba.begin() + (y * 256 + x0 + 64) * 4);
        return pixels;
    };
    for (unsigned a = 0; a < 8; ++a)
        for (unsigned b = a + 1; b < 8; ++b)
        {
            SCOPED_TRACE(testing::Message() << "frames " << a << " and " << b);
            EXPECT_NE(frame(a), frame(b));
        }
}
