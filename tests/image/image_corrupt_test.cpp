// Damaged files: every truncation of a valid file, flips of header bits that
// must be noticed, and a flipped bit in every byte, which may decode to some
// picture but must never read outside the data (the tests run under the
// address sanitizer). The files are the fixtures of make_fixtures.sh.

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "platform/image/image.h"
#include "platform/image/mng_limits.h"
#include "support/test_paths.h"

using namespace Platform;
using namespace ImageTest;

namespace
{

bool decodeAny(const std::vector<std::uint8_t>& _data, sImage& _image, std::string& _error)
{
    const eImageFileFormat format = detectImageFormat(_data.data(), _data.size());
    if (format == IFF_JNG || format == IFF_MNG)
        return decodeJngOrPng(_data.data(), _data.size(), _image, _error);
    return decodeImage(_data.data(), _data.size(), _image, _error);
}

// One file of each decoder and layout.
const char* const kFiles[] = {
    "png_rgba8.png",     "png_palette_trns.png", "png_interlaced.png", "png_gray1.png",
    "jpeg_baseline.jpg", "jpeg_progressive.jpg", "tga_32_bottom.tga",  "tga_32_rle_top.tga",
    "tga_mapped.tga",    "bmp_24.bmp",           "bmp_32_alpha.bmp",   "bmp_4_palette.bmp",
    "dds_dxt1.dds",      "dds_dxt1_mipmaps.dds", "dds_dxt5.dds",       "dds_argb.dds",
    "jng_smooth.jng",    "mng_rgba.mng",         "jng_opaque.jng",
};

class ImageCorrupt : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ImageCorrupt, EveryTruncationIsAnError)
{
    const std::vector<std::uint8_t> data = readFixture(GetParam());
    ASSERT_FALSE(data.empty());
    sImage image;
    std::string error;
    ASSERT_TRUE(decodeAny(data, image, error)) << error;
    for (std::size_t length = 0; length < data.size(); ++length)
    {
        // A copy of exactly that length, so that the sanitizer sees any read past it.
        std::vector<std::uint8_t> cut(data.begin(), data.begin() + std::ptrdiff_t(length));
        error.clear();
        EXPECT_FALSE(decodeAny(cut, image, error)) << GetParam() << " cut to " << length;
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST_P(ImageCorrupt, AFlippedBitInAnyByteNeverReadsOutside)
{
    const std::vector<std::uint8_t> data = readFixture(GetParam());
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        std::vector<std::uint8_t> damaged = data;
        damaged[i] ^= std::uint8_t(1u << (i % 8));
        sImage image;
        std::string error;
        if (decodeAny(damaged, image, error))
        {
            ASSERT_EQ(image.pixels.size(), std::size_t(image.info.width) * image.info.height);
            ASSERT_GT(image.pixels.size(), 0u);
        }
        else
        {
            EXPECT_TRUE(image.pixels.empty());
            EXPECT_FALSE(error.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ImageCorrupt, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<const char*>& _info)
                         {
                             std::string name = _info.param;
                             for (char& ch : name)
                             {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

struct sFlip
{
    const char* file;
    std::size_t offset;
    std::uint8_t mask;
    const char* what;
};

TEST(ImageCorruptHeader, FlipsThatBreakTheStructureAreErrors)
{
    const sFlip flips[] = {
        {"png_rgba8.png", 1, 0x01, "signature"},
        {"png_rgba8.png", 19, 0x01, "width (check sum)"},
        {"png_rgba8.png", 24, 0x04, "bit depth (check sum)"},
        {"jpeg_baseline.jpg", 1, 0x02, "start of image"},
        {"tga_32_bottom.tga", 2, 0x40, "image type"},
        {"tga_32_bottom.tga", 16, 0x01, "pixel depth"},
        {"tga_32_bottom.tga", 13, 0x10, "width past the data"},
        {"tga_mapped.tga", 7, 0x01, "colour map entry size"},
        {"bmp_24.bmp", 0, 0x01, "signature"},
        {"bmp_24.bmp", 14, 0x04, "header size"},
        {"bmp_24.bmp", 28, 0x40, "bit count"},
        {"bmp_24.bmp", 10, 0x80, "pixel offset past the data"},
        {"bmp_24.bmp", 30, 0x01, "compression"},
        {"dds_dxt1.dds", 0, 0x01, "magic"},
        {"dds_dxt1.dds", 4, 0x01, "header size"},
        {"dds_dxt1.dds", 12, 0x40, "height past the data"},
        {"dds_dxt1.dds", 84, 0x01, "compression code"},
        {"dds_dxt1_mipmaps.dds", 28, 0x01, "mipmap count past the data"},
        {"jng_smooth.jng", 0, 0x01, "signature"},
        {"jng_smooth.jng", 17, 0x01, "width (check sum)"},
        {"mng_rgba.mng", 1, 0x01, "signature"},
    };
    for (const sFlip& flip : flips)
    {
        std::vector<std::uint8_t> data = readFixture(flip.file);
        ASSERT_LT(flip.offset, data.size());
        data[flip.offset] ^= flip.mask;
        sImage image;
        std::string error;
        EXPECT_FALSE(decodeAny(data, image, error)) << flip.file << ": " << flip.what;
        EXPECT_TRUE(image.pixels.empty()) << flip.file;
    }
}

TEST(ImageCorruptHeader, HugeDeclaredSizesAreRefusedBeforeAnyPixelIsRead)
{
    // A TGA header (true colour, 32 bits) claiming 65535 x 65535 pixels and
    // one of 8192 x 8192 with four bytes of data.
    std::vector<std::uint8_t> huge = {0, 0, 2, 0,    0,    0,    0,    0,  0,
                                      0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 8};
    std::vector<std::uint8_t> large = {0, 0,    2,    0,    0,    0,  0, 0, 0, 0, 0,
                                       0, 0x00, 0x20, 0x00, 0x20, 32, 8, 1, 2, 3, 4};
    sImage image;
    std::string error;
    EXPECT_FALSE(decodeTga(huge.data(), huge.size(), image, error));
    EXPECT_FALSE(decodeTga(large.data(), large.size(), image, error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    EXPECT_TRUE(image.pixels.empty());
}

// A progressive JPEG keeps every coefficient of the picture: its size is
// refused before the library allocates them. jpeg_progressive.jpg (ImageMagick)
// with its SOF2 size patched here to 59664 x 35869 and to 8193 x 1.
TEST(ImageCorruptHeader, JpegSizeIsRefusedBeforeTheDecompressionStarts)
{
    const std::vector<std::uint8_t> good = readFixture("jpeg_progressive.jpg");
    std::size_t sof = 0;
    for (std::size_t i = 0; i + 9 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xC2)
        {
            sof = i;
            break;
        }
    ASSERT_NE(sof, 0u);
    const std::uint16_t sizes[][2] = {{35869, 59664}, {1, 8193}, {8193, 1}};
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(std::to_string(size[1]) + " x " + std::to_string(size[0]));
        std::vector<std::uint8_t> bad = good;
        bad[sof + 5] = std::uint8_t(size[0] >> 8);
        bad[sof + 6] = std::uint8_t(size[0]);
        bad[sof + 7] = std::uint8_t(size[1] >> 8);
        bad[sof + 8] = std::uint8_t(size[1]);
        sImage image;
        std::string error;
        EXPECT_FALSE(decodeJpeg(bad.data(), bad.size(), image, error));
        EXPECT_NE(error.find("unsupported image size or layout"), std::string::npos) << error;
        EXPECT_TRUE(image.pixels.empty());
    }
}

// The library reports only an MNG's first header; every header inside the
// file is held to the same limit. mng_inner_huge.mng (ImageMagick, then
// patched) keeps 252 x 2 in its MHDR and claims 252 x 4294967042 in its IHDR.
TEST(ImageCorruptHeader, EveryHeaderInsideAnMngIsHeldToTheSizeLimit)
{
    const std::vector<std::uint8_t> data = readFixture("mng_inner_huge.mng");
    ASSERT_FALSE(data.empty());
    sImage image;
    std::string error;
    EXPECT_FALSE(decodeMng(data.data(), data.size(), image, error));
    EXPECT_EQ(error, "MNG: the image is too large");
    EXPECT_TRUE(image.pixels.empty());

    // The header walk itself: a chunk at the limit passes, one past it, in
    // any of the sized headers or a delta's block, does not.
    auto file =
        [](const char* _type, std::uint32_t _width, std::uint32_t _height, std::size_t _offset)
    {
        std::vector<std::uint8_t> bytes = {0x8A, 'M', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        const std::size_t length = _offset + 13;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(std::uint8_t(length >> shift));
        bytes.insert(bytes.end(), _type, _type + 4);
        std::vector<std::uint8_t> body(length, 0);
        for (int i = 0; i < 4; ++i)
        {
            body[_offset + std::size_t(i)] = std::uint8_t(_width >> (24 - 8 * i));
            body[_offset + 4 + std::size_t(i)] = std::uint8_t(_height >> (24 - 8 * i));
        }
        bytes.insert(bytes.end(), body.begin(), body.end());
        bytes.insert(bytes.end(), 4, 0);  // CRC: not checked by the walk
        return bytes;
    };
    struct sCase
    {
        const char* type;
        std::uint32_t width;
        std::uint32_t height;
        std::size_t offset;
        bool within;
    };
    const sCase cases[] = {
        {"IHDR", 8192, 8192, 0, true},     {"IHDR", 8193, 1, 0, false},
        {"IHDR", 1, 8193, 0, false},       {"JHDR", 252, 4294967042u, 0, false},
        {"BASI", 65536, 2, 0, false},      {"MHDR", 2, 0xFFFFFFFF, 0, false},
        {"DHDR", 9000, 1, 4, false},       {"DHDR", 8192, 8192, 4, true},
        {"PLTE", 100000, 100000, 0, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        const std::vector<std::uint8_t> bytes = file(c.type, c.width, c.height, c.offset);
        EXPECT_EQ(mngHeadersWithinLimits(bytes.data(), bytes.size()), c.within);
        // Cut inside the chunk: the walk stops and leaves the error to the library.
        EXPECT_TRUE(mngHeadersWithinLimits(bytes.data(), bytes.size() - 6));
    }
}

// A chunk cut off by the end of the file is found before the library runs
// (it would first allocate the length the chunk claims): only chunks up to
// the end chunk count, and a file that ends between two chunks is left to
// the library. The fixtures are ImageMagick's (make_fixtures.sh).
TEST(ImageCorruptHeader, ChunkCutOffByTheEndIsFoundBeforeTheLibraryRuns)
{
    for (const char* name : {"mng_rgba.mng", "jng_smooth.jng"})
    {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> whole = readFixture(name);
        EXPECT_FALSE(mngChunkCutOff(whole.data(), whole.size()));
        // After the signature: the first chunk header, then the first chunk.
        EXPECT_TRUE(mngChunkCutOff(whole.data(), 12));
        const std::size_t first_end = 8 + 12 +
                                      (std::size_t(whole[8]) << 24 | std::size_t(whole[9]) << 16 |
                                       std::size_t(whole[10]) << 8 | whole[11]);
        EXPECT_TRUE(mngChunkCutOff(whole.data(), first_end - 1));
        EXPECT_FALSE(mngChunkCutOff(whole.data(), first_end));
        // Bytes after the end chunk, even a cut chunk, are never read.
        std::vector<std::uint8_t> trailing = whole;
        const std::uint8_t cut[] = {0x7F, 0xFF, 0xFF, 0xFF, 'z', 'z', 'z', 'z', 1};
        trailing.insert(trailing.end(), std::begin(cut), std::end(cut));
        EXPECT_FALSE(mngChunkCutOff(trailing.data(), trailing.size()));
        sImage image;
        std::string error;
        EXPECT_TRUE(decodeJngOrPng(trailing.data(), trailing.size(), image, error)) << error;
        // A chunk claiming 2 GB that the file does not hold.
        std::vector<std::uint8_t> claim(whole.begin(), whole.begin() + std::ptrdiff_t(first_end));
        claim.insert(claim.end(), std::begin(cut), std::end(cut));
        EXPECT_TRUE(mngChunkCutOff(claim.data(), claim.size()));
        EXPECT_FALSE(decodeJngOrPng(claim.data(), claim.size(), image, error));
        EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    }
}

// The fuzz findings of fuzz/findings/image_png (Python's struct and zlib,
// tests/fixtures/image/make_fixtures.sh): 44 bytes each, a 1 x 1 header and
// then a tEXt, zTXt, iTXt or sPLT chunk that claims 2 GiB - 1 bytes and holds
// three. libpng only warns that such a chunk passes its limit and then asks
// for the whole claim; every path that decodes PNG refuses the request.
TEST(ImageCorruptHeader, APngChunkClaimingGigabytesIsRefusedBeforeItIsAllocated)
{
    using tDecode = bool (*)(const void*, std::size_t, sImage&, std::string&);
    const std::pair<const char*, tDecode> paths[] = {
        {"decodePng", decodePng}, {"decodeImage", decodeImage}, {"decodeJngOrPng", decodeJngOrPng}};
    for (const char* name : {"text_claims_2gib.png", "ztxt_claims_2gib.png", "itxt_claims_2gib.png",
                             "splt_claims_2gib.png"})
    {
        std::ifstream in(TestSupport::sourceFolder() + "/fuzz/findings/image_png/" + name,
                         std::ios::binary);
        const std::vector<std::uint8_t> data(std::istreambuf_iterator<char>(in), {});
        ASSERT_EQ(data.size(), 44u) << name;
        for (const auto& [path, decode] : paths)
        {
            SCOPED_TRACE(std::string(name) + " through " + path);
            sImage image;
            std::string error;
            EXPECT_FALSE(decode(data.data(), data.size(), image, error));
            EXPECT_EQ(error, "PNG: a chunk is too large");
            EXPECT_TRUE(image.pixels.empty());
        }
    }
}

// The fuzz findings of pictures that claim 8192 x 8192 pixels and hold next to
// no data (tests/fixtures/image/make_fixtures.sh): one pixel's data in a PNG,
// plain and interlaced, a baseline JPEG cut after its scan header, and an MNG
// canvas with a single 5 x 3 frame. Each is refused by the size of its data,
// before the picture is allocated; the decoders used to allocate it whole and
// read through it to the missing data.
TEST(ImageCorruptHeader, APictureFarLargerThanItsDataIsRefusedBeforeItIsAllocated)
{
    struct sCase
    {
        const char* file;
        const char* error;
        // JNG and MNG have a loader of their own.
        bool (*decode)(const void*, std::size_t, sImage&, std::string&) = decodeImage;
    };
    const sCase cases[] = {
        {"image_png/one_pixel_of_8192x8192.png",
         "PNG: not enough image data for the picture's size"},
        {"image_png/one_pixel_of_8192x8192_interlaced.png",
         "PNG: not enough image data for the picture's size"},
        {"image_jpeg/baseline_8192x8192_cut_after_scan_header.jpg",
         "JPEG: not enough image data for the picture's size"},
        {"image_mng/one_5x3_frame_of_8192x8192.mng",
         "MNG: not enough image data for the picture's size", decodeMng},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::ifstream in(TestSupport::sourceFolder() + "/fuzz/findings/" + c.file,
                         std::ios::binary);
        const std::vector<std::uint8_t> data(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(data.empty());
        sImage image;
        std::string error;
        EXPECT_FALSE(c.decode(data.data(), data.size(), image, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(image.pixels.empty());
    }
}

// What the images inside an MNG or JNG can cover against the canvas: their
// areas, each bounded by what its data can inflate to (1032 times for
// deflate, 64 pixels a bit for JPEG); a BASI image needs no data. The chunks
// carry no CRCs here: the walk does not read them.
TEST(ImageCorruptHeader, AnMngsImagesMustBeAbleToCoverItsCanvas)
{
    auto chunk = [](std::vector<std::uint8_t>& _file, const char* _type,
                    std::vector<std::uint8_t> _body)
    {
        const std::size_t length = _body.size();
        for (int shift = 24; shift >= 0; shift -= 8)
            _file.push_back(std::uint8_t(length >> shift));
        _file.insert(_file.end(), _type, _type + 4);
        _file.insert(_file.end(), _body.begin(), _body.end());
        _file.insert(_file.end(), 4, 0);
    };
    auto sized = [](std::uint32_t _width, std::uint32_t _height, std::size_t _length)
    {
        std::vector<std::uint8_t> body(_length, 0);
        for (int i = 0; i < 4; ++i)
        {
            body[std::size_t(i)] = std::uint8_t(_width >> (24 - 8 * i));
            body[4 + std::size_t(i)] = std::uint8_t(_height >> (24 - 8 * i));
        }
        return body;
    };
    // RGBA at 8 bits: 32 bits a pixel.
    auto rgba = [&](std::uint32_t _width, std::uint32_t _height)
    {
        std::vector<std::uint8_t> body = sized(_width, _height, 13);
        body[8] = 8;
        body[9] = 6;
        return body;
    };
    struct sCase
    {
        const char* what;
        std::vector<std::uint8_t> file;
        bool fills;
    };
    std::vector<sCase> cases;
    const std::vector<std::uint8_t> mng = {0x8A, 'M', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const std::vector<std::uint8_t> jng = {0x8B, 'J', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    {
        sCase c{"one frame as large as the canvas", mng, true};
        chunk(c.file, "MHDR", sized(64, 64, 28));
        chunk(c.file, "IHDR", rgba(64, 64));
        chunk(c.file, "IDAT", std::vector<std::uint8_t>(16, 0));
        chunk(c.file, "IEND", {});
        chunk(c.file, "MEND", {});
        cases.push_back(c);
    }
    {
        sCase c{"two frames that cover the canvas together", mng, true};
        chunk(c.file, "MHDR", sized(64, 64, 28));
        for (int i = 0; i < 2; ++i)
        {
            chunk(c.file, "IHDR", rgba(64, 32));
            chunk(c.file, "IDAT", std::vector<std::uint8_t>(8, 0));
            chunk(c.file, "IEND", {});
        }
        chunk(c.file, "MEND", {});
        cases.push_back(c);
    }
    {
        sCase c{"a frame smaller than the canvas", mng, false};
        chunk(c.file, "MHDR", sized(64, 64, 28));
        chunk(c.file, "IHDR", rgba(64, 63));
        chunk(c.file, "IDAT", std::vector<std::uint8_t>(64, 0));
        chunk(c.file, "IEND", {});
        chunk(c.file, "MEND", {});
        cases.push_back(c);
    }
    {
        // 4096 x 4096 RGBA is 64 MiB, which takes at least 65,029 bytes of
        // deflate data.
        sCase c{"a frame whose data cannot fill it", mng, false};
        chunk(c.file, "MHDR", sized(4096, 4096, 28));
        chunk(c.file, "IHDR", rgba(4096, 4096));
        chunk(c.file, "IDAT", std::vector<std::uint8_t>(65000, 0));
        chunk(c.file, "IEND", {});
        chunk(c.file, "MEND", {});
        cases.push_back(c);
    }
    {
        sCase c{"a BASI frame of the canvas's size, without data", mng, true};
        chunk(c.file, "MHDR", sized(64, 64, 28));
        chunk(c.file, "BASI", sized(64, 64, 13));
        chunk(c.file, "IEND", {});
        chunk(c.file, "MEND", {});
        cases.push_back(c);
    }
    {
        sCase c{"a JNG of 8192 x 8192 with 100 bytes of JPEG", jng, false};
        chunk(c.file, "JHDR", sized(8192, 8192, 16));
        chunk(c.file, "JDAT", std::vector<std::uint8_t>(100, 0));
        chunk(c.file, "IEND", {});
        cases.push_back(c);
    }
    {
        sCase c{"a JNG of 128 x 128 with 32 bytes of JPEG", jng, true};
        chunk(c.file, "JHDR", sized(128, 128, 16));
        chunk(c.file, "JDAT", std::vector<std::uint8_t>(32, 0));
        chunk(c.file, "IEND", {});
        cases.push_back(c);
    }
    for (const sCase& c : cases)
        EXPECT_EQ(mngDataMayFillCanvas(c.file.data(), c.file.size()), c.fills) << c.what;

    // The game's own pictures pass.
    for (const char* name : {"mng_rgba.mng", "jng_smooth.jng", "jng_opaque.jng"})
    {
        const std::vector<std::uint8_t> data = readFixture(name);
        ASSERT_FALSE(data.empty()) << name;
        EXPECT_TRUE(mngDataMayFillCanvas(data.data(), data.size())) << name;
    }
}

// The library's memory: a request above the cap is refused, and what the
// library never gave back is freed with the decode's memory (the tests run
// under the leak checker; jng_opaque.jng above is a file whose cut-offs make
// the library lose its row buffers).
TEST(ImageCorruptHeader, LibraryMemoryIsCappedAndFreedAfterTheDecode)
{
    cMngMemory memory;
    EXPECT_EQ(cMngMemory::allocate(std::size_t(4294967042u) * 252), nullptr);
    EXPECT_TRUE(memory.refused());
    void* kept = cMngMemory::allocate(134);
    void* returned = cMngMemory::allocate(64);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(static_cast<std::uint8_t*>(kept)[133], 0u);  // zeroed, as calloc
    cMngMemory::deallocate(returned);
    cMngMemory::deallocate(nullptr);
}

}  // namespace
