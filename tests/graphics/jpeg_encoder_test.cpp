// The JPEG writer of the screenshots, below the graphics object: bitmap rows
// to JPEG rows, 5-5-5 pixels to colours, and the compression with its
// refusals, read back by libjpeg.
//
// Fixtures (tests/fixtures/screenshot/make_fixtures.sh): quarters_24.bmp and
// quarters_16.bmp, 35 x 32 bitmaps of four flat quarters (red, green / white,
// blue) drawn by ImageMagick's convert, as 24-bit and as 16-bit 5-5-5 pixels.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "jpeg_test_support.h"
#include "platform/image/jpeg_encoder.h"
#include "support/test_paths.h"

namespace ScreenshotTest
{

using namespace Platform;

namespace
{

std::string fixture(const std::string& _name)
{
    std::ifstream in(TestSupport::fixtures() + "/screenshot/" + _name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

sBitmapFile fixtureBitmap(const std::string& _name)
{
    sBitmapFile bitmap;
    EXPECT_TRUE(splitBitmap(fixture(_name), bitmap)) << _name;
    return bitmap;
}

// The colour the fixtures drew at (x, y).
unsigned quarterColor(unsigned _x, unsigned _y)
{
    if (_y < 16)
        return _x < 17 ? 0xFF0000u : 0x00FF00u;
    return _x < 17 ? 0xFFFFFFu : 0x0000FFu;
}

// The rows convertDibRows makes of the bitmap, top first; empty on failure.
std::vector<std::vector<unsigned char>> convert(const sBitmapFile& _bitmap, std::string& _error)
{
    const int row_bytes = _bitmap.header.width * 3;
    std::vector<std::vector<unsigned char>> rows(std::size_t(_bitmap.header.height),
                                                 std::vector<unsigned char>(row_bytes, 0x55));
    std::vector<unsigned char*> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    if (convertDibRows(&_bitmap.header, _bitmap.bits.data(), row_bytes, pointers.data(), &_error) !=
        1)
        rows.clear();
    return rows;
}

}  // namespace

TEST(JpegEncoder, FiveBitLevelsSpreadOverTheFullRange)
{
    const struct
    {
        std::uint16_t pixel;
        std::uint32_t rgb;
    } cases[] = {
        {0x7FFF, 0xFFFFFF},
        {0x0421, 0x101010},
        {0x7C00, 0xFF0000},
        {0x8000, 0x000000},
        {0x03E0, 0x00FF00},
        {0x001F, 0x0000FF},
        {0x001E, 0x0000F8},
        {0x0002, 0x000018},
        // Bit 15 plays no part.
        {0xFFFF, 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rgb555ToRgb(c.pixel), c.rgb) << std::hex << c.pixel;
}

TEST(JpegEncoder, StoredRowsArePaddedToFourBytes)
{
    const struct
    {
        std::int32_t width;
        std::uint16_t bits;
        std::size_t row;
    } cases[] = {
        {101, 24, 304}, {100, 24, 300}, {101, 32, 404}, {101, 16, 204}, {1, 16, 4}, {0, 24, 0},
    };
    for (const auto& c : cases)
    {
        sDibHeader header;
        header.width = c.width;
        header.bit_count = c.bits;
        EXPECT_EQ(dibRowBytes(header), c.row) << c.width << " x " << c.bits;
    }
}

TEST(JpegEncoder, BitmapsOfAnotherProgramBecomeUprightRgbRows)
{
    for (const char* name : {"quarters_24.bmp", "quarters_16.bmp"})
    {
        SCOPED_TRACE(name);
        const sBitmapFile bitmap = fixtureBitmap(name);
        ASSERT_EQ(bitmap.header.width, 35);
        ASSERT_EQ(bitmap.header.height, 32);
        std::string error = "stale";
        const auto rows = convert(bitmap, error);
        ASSERT_EQ(rows.size(), 32u) << error;
        EXPECT_EQ(error, "");
        // Every pixel is exact: the padding at the end of each stored row
        // is never taken for a pixel, and the bottom stored row ends last.
        for (unsigned y = 0; y < 32; ++y)
        {
            for (unsigned x = 0; x < 35; ++x)
            {
                const unsigned char* p = rows[y].data() + x * 3;
                const unsigned got = (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
                ASSERT_EQ(got, quarterColor(x, y))
                    << std::hex << "pixel " << std::dec << x << ", " << y;
            }
        }
    }
}

TEST(JpegEncoder, ThirtyTwoBitPixelsDropTheirFourthByte)
{
    sDibHeader header;
    header.size = 40;
    header.width = 2;
    header.height = 2;
    header.planes = 1;
    header.bit_count = 32;
    // Stored bottom row first: B, G, R, X.
    const unsigned char bits[] = {
        0x03, 0x02, 0x01, 0xAA, 0x06, 0x05, 0x04, 0xBB,  // bottom
        0x30, 0x20, 0x10, 0xCC, 0x60, 0x50, 0x40, 0xDD,  // top
    };
    unsigned char top[6] = {};
    unsigned char bottom[6] = {};
    unsigned char* rows[] = {top, bottom};
    std::string error;
    ASSERT_EQ(convertDibRows(&header, bits, 6, rows, &error), 1) << error;
    EXPECT_EQ(std::vector<unsigned char>(top, top + 6),
              (std::vector<unsigned char>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
    EXPECT_EQ(std::vector<unsigned char>(bottom, bottom + 6),
              (std::vector<unsigned char>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06}));
}

TEST(JpegEncoder, TheConversionRefusesWhatItCannotRead)
{
    const unsigned char bits[64] = {};
    unsigned char row[64] = {};
    unsigned char* rows[] = {row, row};
    auto header = [](std::int32_t _width, std::int32_t _height, std::uint16_t _bits)
    {
        sDibHeader h;
        h.size = 40;
        h.width = _width;
        h.height = _height;
        h.planes = 1;
        h.bit_count = _bits;
        return h;
    };
    const sDibHeader good = header(2, 2, 24);
    const struct
    {
        const char* what;
        sDibHeader header;
        int row_bytes;
        const char* error;
    } cases[] = {
        {"no row bytes", good, 0, "Invalid input data"},
        {"negative row bytes", good, -6, "Invalid input data"},
        // Rows shorter than the picture would be overrun.
        {"short rows", good, 5, "Invalid input data"},
        {"no width", header(0, 2, 24), 6, "Invalid input data"},
        {"top-down rows", header(2, -2, 24), 6, "Invalid input data"},
        {"bit count 0", header(2, 2, 0), 6, "Invalid bitmap bit count"},
        {"bit count 15", header(2, 2, 15), 6, "Invalid bitmap bit count"},
        {"bit count 48", header(2, 2, 48), 6, "Invalid bitmap bit count"},
        // Palette pictures pass the count but have no palette to give colours.
        {"bit count 8", header(2, 2, 8), 6, "Invalid bitmap bit count"},
        {"bit count 1", header(2, 2, 1), 6, "Invalid bitmap bit count"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ(convertDibRows(&c.header, bits, c.row_bytes, rows, &error), 0) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    std::string error;
    EXPECT_EQ(convertDibRows(nullptr, bits, 6, rows, &error), 0);
    EXPECT_EQ(error, "Invalid input data");
    // Without an error text there is only the result.
    EXPECT_EQ(convertDibRows(&good, bits, 6, rows, nullptr), 0);
}

TEST(JpegEncoder, ACompressedBitmapDecodesWithItsColours)
{
    for (const char* name : {"quarters_24.bmp", "quarters_16.bmp"})
    {
        SCOPED_TRACE(name);
        const sBitmapFile bitmap = fixtureBitmap(name);
        std::vector<unsigned char> jpeg;
        std::string error = "stale";
        ASSERT_EQ(compressJpeg(&bitmap.header, bitmap.bits.data(), 80, jpeg, &error), 1) << error;
        EXPECT_EQ(error, "");
        sRgbImage image;
        ASSERT_TRUE(decodeJpeg(std::string(jpeg.begin(), jpeg.end()), image));
        ASSERT_EQ(image.width, 35u);
        ASSERT_EQ(image.height, 32u);
        // Inside each quarter, away from the edges that the lossy
        // compression blurs.
        for (unsigned y : {4u, 11u, 20u, 27u})
        {
            for (unsigned x : {4u, 12u, 22u, 30u})
                EXPECT_TRUE(near(image.color(x, y), quarterColor(x, y), 12))
                    << std::hex << image.color(x, y) << " at " << std::dec << x << ", " << y;
        }
    }
}

TEST(JpegEncoder, TheFileIsABaselineJpegAtTheQualityAsked)
{
    const sBitmapFile bitmap =
        makeBitmap24(64, 48, [](int x, int y) { return unsigned(x * 4) << 16 | unsigned(y * 5); });
    std::vector<unsigned char> q80;
    std::vector<unsigned char> q20;
    std::string error;
    ASSERT_EQ(compressJpeg(&bitmap.header, bitmap.bits.data(), 80, q80, &error), 1) << error;
    ASSERT_EQ(compressJpeg(&bitmap.header, bitmap.bits.data(), 20, q20, &error), 1) << error;
    ASSERT_GT(q80.size(), 4u);
    EXPECT_EQ(q80[0], 0xFF);
    EXPECT_EQ(q80[1], 0xD8);
    EXPECT_EQ(q80[q80.size() - 2], 0xFF);
    EXPECT_EQ(q80[q80.size() - 1], 0xD9);
    // A baseline frame (SOF0), no progressive one (SOF2).
    const std::string bytes(q80.begin(), q80.end());
    EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos);
    EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos);
    // The first quantisation table's first entry follows the library's
    // scaling: 16 x (200 - 2 x 80) / 100 = 6 at quality 80, 16 x 5000 / 20 / 100
    // = 40 at quality 20.
    auto firstQuantiser = [](const std::vector<unsigned char>& _jpeg)
    {
        const std::string data(_jpeg.begin(), _jpeg.end());
        const std::size_t dqt = data.find("\xFF\xDB");
        return dqt == std::string::npos ? -1 : int((unsigned char)data[dqt + 5]);
    };
    EXPECT_EQ(firstQuantiser(q80), 6);
    EXPECT_EQ(firstQuantiser(q20), 40);
}

TEST(JpegEncoder, BadArgumentsAndEmptyPicturesNeverReachTheLibrary)
{
    const sBitmapFile good = makeBitmap24(4, 4, [](int, int) { return 0x123456u; });
    sDibHeader no_width = good.header;
    no_width.width = 0;
    sDibHeader no_height = good.header;
    no_height.height = 0;
    sDibHeader negative = good.header;
    negative.width = -4;
    const struct
    {
        const char* what;
        const sDibHeader* header;
        const void* bits;
        int quality;
    } cases[] = {
        {"quality 101", &good.header, good.bits.data(), 101},
        {"quality -1", &good.header, good.bits.data(), -1},
        {"no header", nullptr, good.bits.data(), 80},
        {"no pixels", &good.header, nullptr, 80},
        {"width 0", &no_width, good.bits.data(), 80},
        {"height 0", &no_height, good.bits.data(), 80},
        {"negative width", &negative, good.bits.data(), 80},
    };
    for (const auto& c : cases)
    {
        std::vector<unsigned char> jpeg = {1, 2, 3};
        std::string error;
        EXPECT_EQ(compressJpeg(c.header, c.bits, c.quality, jpeg, &error), 0) << c.what;
        EXPECT_EQ(error, "Invalid input data") << c.what;
        EXPECT_TRUE(jpeg.empty()) << c.what;
    }
    std::vector<unsigned char> jpeg;
    EXPECT_EQ(compressJpeg(&good.header, good.bits.data(), 80, jpeg, nullptr), 0);
    // Qualities 0 and 100 are the ends of the range, not outside it.
    std::string error;
    EXPECT_EQ(compressJpeg(&good.header, good.bits.data(), 0, jpeg, &error), 1) << error;
    EXPECT_EQ(compressJpeg(&good.header, good.bits.data(), 100, jpeg, &error), 1) << error;
}

TEST(JpegEncoder, ALibraryErrorComesBackAsTheReasonAndTheProcessGoesOn)
{
    // Wider than any JPEG may be: libjpeg itself refuses it when the
    // compression starts, through its error exit.
    const sBitmapFile wide = makeBitmap24(70000, 1, [](int, int) { return 0x808080u; });
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        std::vector<unsigned char> jpeg;
        std::string error;
        EXPECT_EQ(compressJpeg(&wide.header, wide.bits.data(), 80, jpeg, &error), 0);
        EXPECT_NE(error.find("65500"), std::string::npos) << error;
        EXPECT_TRUE(jpeg.empty());
    }
    // A bit count without colours ends the compression half-way.
    sBitmapFile palette = makeBitmap24(4, 4, [](int, int) { return 0u; });
    palette.header.bit_count = 8;
    std::vector<unsigned char> jpeg;
    std::string error;
    EXPECT_EQ(compressJpeg(&palette.header, palette.bits.data(), 80, jpeg, &error), 0);
    EXPECT_EQ(error, "Invalid bitmap bit count");
    EXPECT_TRUE(jpeg.empty());
    // And the library still works afterwards.
    const sBitmapFile good = makeBitmap24(8, 8, [](int, int) { return 0xFF0000u; });
    EXPECT_EQ(compressJpeg(&good.header, good.bits.data(), 80, jpeg, &error), 1) << error;
}

TEST(JpegEncoder, APictureLargerThanTheFirstBlockGrowsItsOutput)
{
    // Noise compresses badly: well over the 64 KB the output starts with.
    unsigned seed = 12345;
    const sBitmapFile noise = makeBitmap24(300, 300,
                                           [&seed](int, int)
                                           {
                                               seed = seed * 214013u + 2531011u;
                                               return (seed >> 8) & 0xFFFFFFu;
                                           });
    std::vector<unsigned char> jpeg;
    std::string error;
    ASSERT_EQ(compressJpeg(&noise.header, noise.bits.data(), 100, jpeg, &error), 1) << error;
    EXPECT_GT(jpeg.size(), 128u * 1024u);
    sRgbImage image;
    ASSERT_TRUE(decodeJpeg(std::string(jpeg.begin(), jpeg.end()), image));
    EXPECT_EQ(image.width, 300u);
    EXPECT_EQ(image.height, 300u);
}

}  // namespace ScreenshotTest
