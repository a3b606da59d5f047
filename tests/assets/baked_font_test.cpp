// The game's font as tools/font_baker baked it into Data/Fonts at build time,
// read back through the engine's font parser and the PNG decoder and measured
// against FreeType's own rendering of the same TrueType face (Liberation Sans
// Bold of the Debian package fonts-liberation2).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>

#include "asset_test_support.h"
#include "graphics/font_file.h"
#include "platform/image/image.h"
#include "support/test_paths.h"

namespace AssetsTest
{

using Engine::cFontData;
using Engine::sFontCoord;

namespace
{

struct sBakedFont
{
    cFontData font;
    Platform::sImage image;
    int width = 0;
    int height = 0;

    int alphaAt(int _x, int _y) const
    {
        return int(image.pixels[std::size_t(_y) * width + _x] >> 24);
    }
};

sBakedFont loadBakedFont(const std::string& _name = "main")
{
    sBakedFont baked;
    const std::string folder = TestSupport::dataOut() + "/Fonts/";
    const std::vector<Byte> fnt = readBinary(folder + _name + ".fnt");
    baked.font.parse("Fonts/" + _name + ".fnt", fnt.data(), fnt.size());
    const std::vector<Byte> png = readBinary(folder + _name + ".png");
    std::string error;
    EXPECT_TRUE(Platform::decodePng(png.data(), png.size(), baked.image, error)) << error;
    baked.width = int(baked.image.info.width);
    baked.height = int(baked.image.info.height);
    return baked;
}

class cFace
{
public:
    cFace()
    {
        EXPECT_EQ(FT_Init_FreeType(&m_library), 0);
        EXPECT_EQ(FT_New_Face(m_library, KORVANE_MAIN_FONT_FACE, 0, &m_face), 0);
        EXPECT_EQ(FT_Set_Pixel_Sizes(m_face, 0, KORVANE_MAIN_FONT_PIXELS), 0);
    }
    ~cFace()
    {
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    FT_GlyphSlot load(char16_t _chr, FT_Int32 _flags)
    {
        EXPECT_EQ(FT_Load_Char(m_face, FT_ULong(_chr), _flags), 0);
        return m_face->glyph;
    }
    bool has(char16_t _chr) { return FT_Get_Char_Index(m_face, FT_ULong(_chr)) != 0; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// A glyph's cell in texels, rows from the top of the image.
struct sCell
{
    int x, y, w, h;
};

sCell cellOf(const sBakedFont& _baked, const sFontCoord& _coord)
{
    const float w = float(_baked.width);
    const float h = float(_baked.height);
    return {int(std::lround(_coord.left * w)), int(std::lround((1.0f - _coord.top) * h)),
            int(std::lround((_coord.right - _coord.left) * w)),
            int(std::lround((_coord.top - _coord.bottom) * h))};
}

std::vector<char16_t> spanChars()
{
    std::vector<char16_t> chars;
    for (char16_t c = 32; c <= 126; ++c)
        chars.push_back(c);
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        chars.push_back(c);
    for (char16_t c = 0x400; c <= 0x45F; ++c)
        chars.push_back(c);
    return chars;
}

}  // namespace

TEST(BakedFont, HoldsTheCharactersOfTheGamesTexts)
{
    const sBakedFont baked = loadBakedFont();
    ASSERT_GT(baked.width, 0);
    cFace face;
    int cell_height = -1;
    for (char16_t c : spanChars())
    {
        SCOPED_TRACE(int(c));
        // The face has all of these; the baker drops only what the face lacks.
        ASSERT_EQ(baked.font.isCharAvail(c), face.has(c));
        if (!face.has(c))
            continue;
        sFontCoord coord;
        ASSERT_TRUE(baked.font.getCharCoord(c, coord));
        EXPECT_LE(0.0f, coord.left);
        EXPECT_LT(coord.left, coord.right);
        EXPECT_LE(coord.right, 1.0f);
        EXPECT_LE(0.0f, coord.bottom);
        EXPECT_LT(coord.bottom, coord.top);
        EXPECT_LE(coord.top, 1.0f);
        // One height for every cell: the text controls centre each glyph on
        // the line, so only equal cells share a baseline.
        const sCell cell = cellOf(baked, coord);
        if (cell_height < 0)
            cell_height = cell.h;
        EXPECT_EQ(cell.h, cell_height);
    }
    EXPECT_TRUE(baked.font.isCharAvail(u'_'));
    EXPECT_TRUE(baked.font.isCharAvail(u'Ж'));
    EXPECT_TRUE(baked.font.isCharAvail(u'é'));
    EXPECT_FALSE(baked.font.isCharAvail(u'\n'));
    EXPECT_FALSE(baked.font.isCharAvail(0x7F));
}

// The right-to-left font, baked from DejaVu Sans Bold (fonts-dejavu-core)
// with the ranges the build gives: printable ASCII and alef to tav only.
TEST(BakedFont, TheHebrewFontHoldsAsciiAndTheHebrewLetters)
{
    const sBakedFont baked = loadBakedFont("hebrew");
    ASSERT_GT(baked.width, 0);
    for (unsigned c = 0; c < 0x10000; ++c)
    {
        const bool expected = (c >= 0x20 && c <= 0x7E) || (c >= 0x5D0 && c <= 0x5EA);
        if (baked.font.isCharAvail(char16_t(c)) != expected)
            ADD_FAILURE() << "U+" << std::hex << c << (expected ? " missing" : " not asked for");
    }
    sFontCoord alef;
    ASSERT_TRUE(baked.font.getCharCoord(u'\u05D0', alef));
    EXPECT_GT(alef.advance, 0.0f);
    EXPECT_LT(alef.left, alef.right);
}

TEST(BakedFont, AdvancesAreTheFacesOwn)
{
    const sBakedFont baked = loadBakedFont();
    cFace face;
    for (char16_t c : spanChars())
    {
        if (!baked.font.isCharAvail(c))
            continue;
        SCOPED_TRACE(int(c));
        const FT_GlyphSlot slot = face.load(c, FT_LOAD_DEFAULT);
        EXPECT_FLOAT_EQ(baked.font.findCharCoord(c)->advance * float(baked.width),
                        float(slot->advance.x) / 64.0f);
    }
}

TEST(BakedFont, InkSitsInItsCellOnTheBaselineCentredOnTheAdvance)
{
    const sBakedFont baked = loadBakedFont();
    cFace face;

    // Nothing is drawn outside the cells.
    std::vector<bool> in_cell(std::size_t(baked.width) * baked.height, false);
    for (char16_t c : spanChars())
    {
        const sFontCoord* coord = baked.font.findCharCoord(c);
        if (!coord)
            continue;
        const sCell cell = cellOf(baked, *coord);
        for (int y = cell.y; y < cell.y + cell.h; ++y)
        {
            for (int x = cell.x; x < cell.x + cell.w; ++x)
                in_cell[std::size_t(y) * baked.width + x] = true;
        }
    }
    int stray_texels = 0;
    for (int y = 0; y < baked.height; ++y)
    {
        for (int x = 0; x < baked.width; ++x)
        {
            if (!in_cell[std::size_t(y) * baked.width + x] && baked.alphaAt(x, y) != 0)
                ++stray_texels;
        }
    }
    EXPECT_EQ(stray_texels, 0);

    // Each glyph is FreeType's bitmap, texel for texel, somewhere in its cell;
    // where it is tells the pen position the baker assumed.
    int baseline = -1;
    for (char16_t c : std::u16string(u"HjgW_i|éÅЖЁщ"))
    {
        SCOPED_TRACE(int(c));
        const sCell cell = cellOf(baked, *baked.font.findCharCoord(c));
        const FT_GlyphSlot slot = face.load(c, FT_LOAD_RENDER);
        const FT_Bitmap& bitmap = slot->bitmap;
        const int bw = int(bitmap.width);
        const int bh = int(bitmap.rows);
        auto matches = [&](int _ox, int _oy)
        {
            for (int y = 0; y < bh; ++y)
            {
                for (int x = 0; x < bw; ++x)
                {
                    if (baked.alphaAt(cell.x + _ox + x, cell.y + _oy + y) !=
                        bitmap.buffer[y * bitmap.pitch + x])
                        return false;
                }
            }
            return true;
        };
        int found_x = -1;
        int found_y = -1;
        for (int oy = 0; oy + bh <= cell.h && found_x < 0; ++oy)
        {
            for (int ox = 0; ox + bw <= cell.w && found_x < 0; ++ox)
            {
                if (matches(ox, oy))
                {
                    found_x = ox;
                    found_y = oy;
                }
            }
        }
        ASSERT_GE(found_x, 0) << "the glyph's bitmap is not in its cell";
        // The text control puts the cell's middle on the middle of the
        // advance; the ink must then start bitmap_left after the pen.
        const float advance = float(slot->advance.x) / 64.0f;
        const float pen_in_cell = float(cell.w) / 2.0f - advance / 2.0f;
        EXPECT_NEAR(float(found_x) - pen_in_cell, float(slot->bitmap_left), 0.5f);
        // Every glyph shares one baseline.
        if (baseline < 0)
            baseline = found_y + slot->bitmap_top;
        EXPECT_EQ(found_y + slot->bitmap_top, baseline);
    }
}

}  // namespace AssetsTest
