// The decoders against files made by another encoder (ImageMagick; see
// tests/fixtures/image/make_fixtures.sh for each file's command line): the
// decoded pixels must be the raw pixels the encoder was given.

#include <gtest/gtest.h>

#include <cctype>

#include "image_test_support.h"
#include "platform/image/image.h"

using namespace Platform;
using namespace ImageTest;

namespace
{

struct sLosslessCase
{
    const char* file;
    const char* source;  // raw R, G, B, A pixels given to the encoder
    std::uint32_t width;
    std::uint32_t height;
    eImageFileFormat format;
    std::uint32_t source_format;
    // Pixels with alpha 0 keep only their alpha (the encoder may change the
    // colour under a transparent pixel).
    bool transparent_colour_free;
    // The file was written without alpha: every pixel is opaque.
    bool alpha_dropped = false;
    // The file's rows run the other way (see the TGA note below).
    bool upside_down = false;
};

std::ostream& operator<<(std::ostream& _out, const sLosslessCase& _case)
{
    return _out << _case.file;
}

class ImageLossless : public ::testing::TestWithParam<sLosslessCase>
{
};

TEST_P(ImageLossless, DecodesTheEncodersInputExactly)
{
    const sLosslessCase& c = GetParam();
    std::vector<std::uint8_t> data = readFixture(c.file);
    ASSERT_FALSE(data.empty()) << c.file;
    std::vector<std::uint32_t> expected = readRawRgba(c.source);
    if (c.alpha_dropped)
    {
        for (std::uint32_t& pixel : expected)
            pixel |= 0xFF000000u;
    }
    if (c.upside_down)
    {
        std::vector<std::uint32_t> flipped;
        for (std::uint32_t y = c.height; y-- > 0;)
            flipped.insert(flipped.end(), expected.begin() + y * c.width,
                           expected.begin() + (y + 1) * c.width);
        expected = flipped;
    }

    sImage image;
    std::string error;
    const bool ok = c.format == IFF_MNG ? decodeJngOrPng(data.data(), data.size(), image, error)
                                        : decodeImage(data.data(), data.size(), image, error);
    ASSERT_TRUE(ok) << c.file << ": " << error;
    EXPECT_EQ(image.info.width, c.width);
    EXPECT_EQ(image.info.height, c.height);
    EXPECT_EQ(image.info.file_format, c.format);
    EXPECT_EQ(image.info.source_format, c.source_format) << c.file;
    ASSERT_EQ(image.pixels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        if (c.transparent_colour_free && (expected[i] >> 24) == 0)
            EXPECT_EQ(image.pixels[i] >> 24, 0u) << c.file << " pixel " << i;
        else
            EXPECT_EQ(image.pixels[i], expected[i])
                << c.file << " pixel " << i << std::hex << " got " << image.pixels[i] << " want "
                << expected[i];
    }
}

// ImageMagick writes TGA rows in the order it holds them and marks the origin
// bottom-left unless told -orient TopLeft; read by the format's rule such a
// file holds the source upside down (convert -auto-orient shows the same).
//
// Device format numbers: 20 R8G8B8, 21 A8R8G8B8, 22 X8R8G8B8, 41 P8, 50 L8,
// 51 A8L8, and the DXT codes.
constexpr std::uint32_t kDxt1 = 0x31545844;
constexpr std::uint32_t kDxt5 = 0x35545844;

INSTANTIATE_TEST_SUITE_P(
    Files, ImageLossless,
    ::testing::Values(
        sLosslessCase{"png_rgba8.png", "src_rgba_5x3.rgba", 5, 3, IFF_PNG, 21, false},
        sLosslessCase{"png_rgba16.png", "src_rgba_5x3.rgba", 5, 3, IFF_PNG, 21, false},
        sLosslessCase{"png_rgb8.png", "src_rgb_5x3.rgba", 5, 3, IFF_PNG, 20, false},
        sLosslessCase{"png_rgb16.png", "src_rgb_5x3.rgba", 5, 3, IFF_PNG, 20, false},
        sLosslessCase{"png_palette_trns.png", "src_pal_5x3.rgba", 5, 3, IFF_PNG, 41, true},
        sLosslessCase{"png_rgb_trns.png", "src_pal_5x3.rgba", 5, 3, IFF_PNG, 21, true},
        sLosslessCase{"png_interlaced.png", "src_smooth_16x16.rgba", 16, 16, IFF_PNG, 21, false},
        // png_rgba8.png with a zTXt chunk whose text inflates to 3 MiB, within
        // the decoder's chunk limit.
        sLosslessCase{"png_ztxt_3mib.png", "src_rgba_5x3.rgba", 5, 3, IFF_PNG, 21, false},
        sLosslessCase{"tga_32_bottom.tga", "src_rgba_5x3.rgba", 5, 3, IFF_TGA, 21, false, false,
                      true},
        sLosslessCase{"tga_32_top.tga", "src_rgba_5x3.rgba", 5, 3, IFF_TGA, 21, false},
        sLosslessCase{"tga_32_rle_bottom.tga", "src_rgba_5x3.rgba", 5, 3, IFF_TGA, 21, false, false,
                      true},
        sLosslessCase{"tga_32_rle_top.tga", "src_rgba_5x3.rgba", 5, 3, IFF_TGA, 21, false},
        sLosslessCase{"tga_24.tga", "src_rgb_5x3.rgba", 5, 3, IFF_TGA, 20, false, false, true},
        sLosslessCase{"tga_mapped.tga", "src_pal_5x3.rgba", 5, 3, IFF_TGA, 41, false, true, true},
        sLosslessCase{"bmp_24.bmp", "src_rgb_5x3.rgba", 5, 3, IFF_BMP, 20, false},
        sLosslessCase{"bmp_32_alpha.bmp", "src_rgba_5x3.rgba", 5, 3, IFF_BMP, 21, false},
        sLosslessCase{"bmp_4_palette.bmp", "src_pal_5x3.rgba", 5, 3, IFF_BMP, 41, false, true},
        sLosslessCase{"dds_argb.dds", "src_rgba_5x3.rgba", 5, 3, IFF_DDS, 21, false},
        sLosslessCase{"dds_dxt1.dds", "src_blocks_8x8.rgba", 8, 8, IFF_DDS, kDxt1, false},
        sLosslessCase{"dds_dxt1_mipmaps.dds", "src_blocks_8x8.rgba", 8, 8, IFF_DDS, kDxt1, false},
        sLosslessCase{"dds_dxt5.dds", "src_blocks_alpha_8x8.rgba", 8, 8, IFF_DDS, kDxt5, false},
        sLosslessCase{"mng_rgba.mng", "src_rgba_5x3.rgba", 5, 3, IFF_MNG, 21, true}),
    [](const ::testing::TestParamInfo<sLosslessCase>& _info)
    {
        std::string name = _info.param.file;
        for (char& ch : name)
        {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

// Grey files have no raw RGBA source: their levels are checked one by one.
TEST(ImageGrey, GreyLevelsAndGreyAlphaBecomeOpaqueOrTranslucentGrey)
{
    const std::vector<std::uint8_t> levels = readFixture("src_gray_5x3.gray");
    const std::vector<std::uint8_t> grey_alpha = readFixture("src_graya_5x3.graya");
    const std::vector<std::uint8_t> mono = readFixture("src_mono_5x3.gray");
    struct
    {
        const char* file;
        std::uint32_t source_format;
    } cases[] = {{"png_gray8.png", 50}, {"png_graya8.png", 51}, {"png_gray1.png", 50}};
    for (const auto& c : cases)
    {
        std::vector<std::uint8_t> data = readFixture(c.file);
        sImage image;
        std::string error;
        ASSERT_TRUE(decodePng(data.data(), data.size(), image, error)) << c.file << error;
        EXPECT_EQ(image.info.source_format, c.source_format) << c.file;
        ASSERT_EQ(image.pixels.size(), 15u);
        for (std::size_t i = 0; i < 15; ++i)
        {
            std::uint32_t v = 0;
            std::uint32_t a = 255;
            if (std::string(c.file) == "png_gray8.png")
                v = levels[i];
            else if (std::string(c.file) == "png_graya8.png")
            {
                v = grey_alpha[2 * i];
                a = grey_alpha[2 * i + 1];
            }
            else
                v = mono[i];
            EXPECT_EQ(image.pixels[i], (a << 24) | (v << 16) | (v << 8) | v) << c.file << " " << i;
        }
    }
}

TEST(ImageBmp, OneBitPaletteUsesItsTwoEntries)
{
    std::vector<std::uint8_t> data = readFixture("bmp_1.bmp");
    std::vector<std::uint8_t> mono = readFixture("src_mono_5x3.gray");
    sImage image;
    std::string error;
    ASSERT_TRUE(decodeBmp(data.data(), data.size(), image, error)) << error;
    EXPECT_EQ(image.info.source_format, 41u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_EQ(image.pixels[i], mono[i] ? 0xFFFFFFFFu : 0xFF000000u) << i;
}

// Lossy files: the picture must be close to the encoder's input.
TEST(ImageLossy, JpegAndJngStayCloseToTheirSource)
{
    const std::vector<std::uint32_t> smooth = readRawRgba("src_smooth_16x16.rgba");
    const std::vector<std::uint8_t> levels = readFixture("src_gray_5x3.gray");
    struct
    {
        const char* file;
        eImageFileFormat format;
        std::uint32_t source_format;
    } cases[] = {{"jpeg_baseline.jpg", IFF_JPG, 20},
                 {"jpeg_progressive.jpg", IFF_JPG, 20},
                 {"jng_smooth.jng", IFF_JNG, 21}};
    for (const auto& c : cases)
    {
        std::vector<std::uint8_t> data = readFixture(c.file);
        sImage image;
        std::string error;
        const bool ok = c.format == IFF_JNG ? decodeJngOrPng(data.data(), data.size(), image, error)
                                            : decodeImage(data.data(), data.size(), image, error);
        ASSERT_TRUE(ok) << c.file << ": " << error;
        EXPECT_EQ(image.info.file_format, c.format);
        EXPECT_EQ(image.info.source_format, c.source_format);
        ASSERT_EQ(image.info.width, 16u);
        ASSERT_EQ(image.info.height, 16u);
        int worst = 0;
        for (std::size_t i = 0; i < smooth.size(); ++i)
        {
            worst = std::max(worst, channelDistance(image.pixels[i], smooth[i]));
            EXPECT_EQ(image.pixels[i] >> 24, 255u) << c.file;
        }
        EXPECT_LE(worst, 16) << c.file;
    }

    std::vector<std::uint8_t> data = readFixture("jpeg_gray.jpg");
    sImage image;
    std::string error;
    ASSERT_TRUE(decodeJpeg(data.data(), data.size(), image, error)) << error;
    EXPECT_EQ(image.info.source_format, 50u);
    for (std::size_t i = 0; i < 15; ++i)
    {
        const std::uint32_t v = levels[i];
        EXPECT_LE(channelDistance(image.pixels[i], 0xFF000000u | (v << 16) | (v << 8) | v), 8) << i;
    }
}

TEST(ImageRouting, SignaturesPickTheDecoderAndUnknownDataIsTriedAsTga)
{
    EXPECT_EQ(detectImageFormat("\x89PNG\r\n", 6), IFF_PNG);
    EXPECT_EQ(detectImageFormat("\x8BJNG\r\n", 6), IFF_JNG);
    EXPECT_EQ(detectImageFormat("\x8AMNG\r\n", 6), IFF_MNG);
    EXPECT_EQ(detectImageFormat("\xFF\xD8\xFF", 3), IFF_JPG);
    EXPECT_EQ(detectImageFormat("BM", 2), IFF_BMP);
    EXPECT_EQ(detectImageFormat("DDS ", 4), IFF_DDS);
    EXPECT_EQ(detectImageFormat("xyz", 3), IFF_UNKNOWN);

    sImage image;
    std::string error;
    // Three bytes are not a TGA header.
    EXPECT_FALSE(decodeImage("abc", 3, image, error));
    EXPECT_NE(error.find("TGA"), std::string::npos) << error;
    EXPECT_FALSE(decodeImage(nullptr, 0, image, error));
    // The texture loader's decoder does not read JNG; the JNG loader does not read BMP.
    std::vector<std::uint8_t> jng = readFixture("jng_smooth.jng");
    EXPECT_FALSE(decodeImage(jng.data(), jng.size(), image, error));
    std::vector<std::uint8_t> bmp = readFixture("bmp_24.bmp");
    EXPECT_FALSE(decodeJngOrPng(bmp.data(), bmp.size(), image, error));
}

}  // namespace
