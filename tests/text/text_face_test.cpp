// The face layer over FreeType: sizes given as a logical font gives them,
// lines measured and drawn as one line, and every failure of the rasteriser
// reported as a readable reason. Bad inputs are real files: a PNG picture
// (tests/fixtures/sprites/checker_8x8.png, encoded by ImageMagick's convert)
// and the first bytes of Debian's Liberation Mono Bold, cut off here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/text/text_face.h"
#include "support/test_paths.h"

namespace
{

using namespace Platform;

std::string readAll(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string writeTemp(const std::string& _name, const std::string& _bytes)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("korvane-text-" + std::to_string(::getpid()) + "-" + _name);
    std::ofstream(path, std::ios::binary) << _bytes;
    return path.string();
}

TEST(TextFace, TheFacesOfTheEngineOpen)
{
    for (const std::string& path : {getMonoBoldFacePath(), getSansBoldFacePath()})
    {
        cTextFace face;
        std::string error;
        EXPECT_TRUE(face.open(path, -27, TRM_MONO, error)) << path << ": " << error;
        EXPECT_TRUE(face.isOpen());
        EXPECT_GT(face.getAscent(), 0);
        EXPECT_GT(face.getDescent(), 0);
        EXPECT_TRUE(face.hasChar(U'A'));
        EXPECT_TRUE(face.hasChar(U'\u0416'));
        EXPECT_FALSE(face.hasChar(U'\U0010FFFF'));
    }
}

// The engine's faces are found by family through fontconfig; Debian's
// fonts-liberation2 puts them in KORVANE_FONT_FOLDER. A family that is not
// installed is an error naming it, never fontconfig's nearest other font.
TEST(TextFace, SystemFontsAreFoundByFamilyAndAMissingOneIsNamed)
{
    const std::string folder = KORVANE_FONT_FOLDER;
    struct sCase
    {
        const char* family;
        bool bold;
        std::string path;  // empty: not installed
        const char* error;
    };
    const sCase cases[] = {
        {"Liberation Mono", true, folder + "/LiberationMono-Bold.ttf", ""},
        {"liberation sans", true, folder + "/LiberationSans-Bold.ttf", ""},
        {"Liberation Sans", false, folder + "/LiberationSans-Regular.ttf", ""},
        {"Korvane No Such Family", true, "",
         "The font \"Korvane No Such Family\" (bold) is not installed."},
        {"Korvane No Such Family", false, "",
         "The font \"Korvane No Such Family\" is not installed."},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : ""));
        std::string path = "stale";
        std::string error;
        EXPECT_EQ(findSystemFont(c.family, c.bold, path, error), !c.path.empty());
        EXPECT_EQ(path, c.path);
        if (c.path.empty())
        {
            EXPECT_EQ(error, c.error);
        }
    }
    EXPECT_EQ(getMonoBoldFacePath(), folder + "/LiberationMono-Bold.ttf");
    EXPECT_EQ(getSansBoldFacePath(), folder + "/LiberationSans-Bold.ttf");
}

TEST(TextFace, FilesThatAreNoFontGiveAReasonAndNoFace)
{
    const std::string ttf = readAll(getMonoBoldFacePath());
    ASSERT_GT(ttf.size(), 1000u);
    const std::string cut = writeTemp("cut.ttf", ttf.substr(0, 100));
    const std::string png = TestSupport::fixtures() + "/sprites/checker_8x8.png";
    const std::string missing = "/nonexistent/korvane/face.ttf";
    for (const std::string& path : {missing, png, cut})
    {
        cTextFace face;
        std::string error;
        EXPECT_FALSE(face.open(path, -16, TRM_GREY, error)) << path;
        EXPECT_FALSE(face.isOpen());
        EXPECT_NE(error.find(path), std::string::npos) << error;
        Int width = -1;
        std::string later;
        EXPECT_FALSE(face.measureLine(u"A", width, later));
        EXPECT_FALSE(later.empty());
    }
    std::filesystem::remove(cut);
}

TEST(TextFace, ACellHeightAndAnEmHeightAreDifferentSizes)
{
    // A positive height is the whole cell, a negative one the em, which is
    // smaller than the cell it sits in.
    cTextFace cell;
    cTextFace em;
    std::string error;
    ASSERT_TRUE(cell.open(getSansBoldFacePath(), 16, TRM_GREY, error)) << error;
    ASSERT_TRUE(em.open(getSansBoldFacePath(), -16, TRM_GREY, error)) << error;
    EXPECT_GE(cell.getLineHeight(), 16);
    EXPECT_LE(cell.getLineHeight(), 17);
    EXPECT_GT(em.getLineHeight(), cell.getLineHeight());
}

TEST(TextFace, MonoPixelsAreOnOrOffAndGreyOnesHaveEdges)
{
    for (eTextRenderMode mode : {TRM_MONO, TRM_GREY})
    {
        cTextFace face;
        std::string error;
        ASSERT_TRUE(face.open(getSansBoldFacePath(), -27, mode, error)) << error;
        sTextBitmap bitmap;
        ASSERT_TRUE(face.renderLine(u"Wog", bitmap, error)) << error;
        ASSERT_EQ(bitmap.coverage.size(), std::size_t(bitmap.width) * bitmap.height);
        const auto partial = std::count_if(bitmap.coverage.begin(), bitmap.coverage.end(),
                                           [](Byte _v) { return _v != 0 && _v != 255; });
        const auto full = std::count(bitmap.coverage.begin(), bitmap.coverage.end(), Byte(255));
        EXPECT_GT(full, 0);
        if (mode == TRM_MONO)
            EXPECT_EQ(partial, 0);
        else
            EXPECT_GT(partial, 0);
    }
}

TEST(TextFace, SurrogatePairsBecomeOneCodePoint)
{
    struct sCase
    {
        std::u16string text;
        std::u32string expected;
    };
    const sCase cases[] = {
        {u"Ab", U"Ab"},
        {u"\U0001F600", U"\U0001F600"},
        {std::u16string(1, char16_t(0xD83D)), U"\uFFFD"},
        {std::u16string{char16_t(0xDE00), u'x'}, U"\uFFFDx"},
        {std::u16string{u'x', char16_t(0xD83D)}, U"x\uFFFD"},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(codePointsOf(c.text), c.expected);
}

}  // namespace
