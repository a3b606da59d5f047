// Text textures: a line rendered with the bold monospaced face at 20 points
// times the scale, the texture exactly the size FreeType measures for the
// line (measured again here, straight from FreeType), two-level white texels
// on transparent black, and rendered again on every change.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <set>

#include "graphics/font_render_target.h"
#include "graphics_world.h"

namespace GraphicsTest
{

namespace
{

// Has to be the face that the render target itself uses, or the measured sizes stop matching.
const std::string kMonoBold = std::string(KORVANE_FONT_FOLDER) + "/LiberationMono-Bold.ttf";

// The line's size as FreeType gives it at _pixels per em: the sum of the
// hinted advances of its characters, and the face's ascent plus descent.
Point2 measureWithFreeType(const std::u32string& _text, int _pixels)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Stays (-1, -1) if the library, the face or the size fails, which no real line can measure.
    Point2 size(-1, -1);
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, kMonoBold.c_str(), 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(_pixels)) == 0)
    {
        long width = 0;
        for (char32_t c : _text)
        {
            // Hinted for two-level rendering; the advances of another load target can differ. A
            // character that fails to load ends the sum early.
            if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_TARGET_MONO) != 0)
                break;
            // Advances are in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel,
            // one character at a time: 1000 is 15.6 pixels and counts as 16.
            width += (face->glyph->advance.x + 32) >> 6;
        }
        const FT_Size_Metrics& metrics = face->size->metrics;
        // The descender is negative below the baseline, hence the minus. Ascent and descent are
        // rounded separately, which can differ by a pixel from rounding their sum.
        size = Point2(Int(width),
                      Int(((metrics.ascender + 32) >> 6) + ((-metrics.descender + 32) >> 6)));
    }
    // The face goes first: closing the library frees the faces still open in it, and the handle
    // would then dangle.
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
    return size;
}

// Gives each test a fresh graphics world and counts text textures as those alive beyond the ones
// the world made at its start.
class FontRenderTarget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The baseline count must follow the start and come before any target is made.
        world.start();
        // The system font's atlas is one of them.
        m_base_textures = world.null_gfx.liveObjects(Platform::GOK_TEXTURE);
    }

    UInt textTextures() const
    {
        return world.null_gfx.liveObjects(Platform::GOK_TEXTURE) - m_base_textures;
    }

    // The texels of level 0, as the bytes B, G, R, A of each.
    std::vector<DWORD> texels(cFontRenderTarget& _target)
    {
        std::vector<DWORD> out;
        const sTextureLock lock = world.graphics->lockTexture(&_target);
        for (Int y = 0; y < lock.height; ++y)
        {
            // The pitch is in bytes and may exceed the visible row, so the step is taken on a byte
            // pointer and only lock.width texels are copied.
            const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const Byte*>(lock.bits) +
                                                              std::size_t(y) * lock.pitch);
            out.insert(out.end(), row, row + lock.width);
        }
        world.graphics->unlockTexture(&_target);
        return out;
    }

    cGraphicsWorld world;
    UInt m_base_textures = 0;
};

}  // namespace

TEST_F(FontRenderTarget, AbcIsExactlyTheMeasuredLineInWhiteOnTransparentBlack)
{
    cFontRenderTarget target(u"Abc", "", 1.0f);
    EXPECT_EQ(target.getType(), RT_FONT_RENDER_TARGET);
    EXPECT_EQ(target.getRefCount(), 1);
    ASSERT_NE(target.getTexture(), nullptr);

    // At scale 1 the 20 points become 20 x 96 / 72 = 26.67, so 27 pixels per em.
    const Point2 measured = measureWithFreeType(U"Abc", 27);
    // Stops here if the measuring itself failed and returned -1.
    ASSERT_GT(measured.x, 0);
    EXPECT_EQ(target.getSize().x, measured.x);
    EXPECT_EQ(target.getSize().y, measured.y);
    EXPECT_EQ(target.getImageSize().x, measured.x);
    EXPECT_EQ(target.getImageSize().y, measured.y);
    EXPECT_FLOAT_EQ(target.getHalfTexel().x, 0.5f / Float(measured.x));
    EXPECT_FLOAT_EQ(target.getHalfTexel().y, 0.5f / Float(measured.y));
    EXPECT_FLOAT_EQ(target.getUVScale().x, 1.0f);
    EXPECT_FLOAT_EQ(target.getUVScale().y, 1.0f);

    Platform::sGfxSurfaceDesc desc;
    ASSERT_EQ(target.getTexture()->getLevelDesc(0, &desc), Platform::D3D_OK);
    EXPECT_EQ(desc.Format, Platform::D3DFMT_A8R8G8B8);
    EXPECT_EQ(Int(desc.Width), measured.x);
    EXPECT_EQ(Int(desc.Height), measured.y);

    const std::vector<DWORD> pixels = texels(target);
    // Equality of the sets demands both values: a blank texture fails, and so does one with grey,
    // smoothed edges.
    const std::set<DWORD> values(pixels.begin(), pixels.end());
    EXPECT_EQ(values, (std::set<DWORD>{0x00000000u, 0xFFFFFFFFu}));
    // Text textures are not counted as texture memory.
    EXPECT_EQ(world.graphics->getTextureMemory(), 0u);
}

TEST_F(FontRenderTarget, AnEmptyTextHasNoTextureAndOnePixel)
{
    cFontRenderTarget target(u"Abc", "", 1.0f);
    // Kept to show that emptying the text leaves the scale as it was.
    const Vector2 uv_scale = target.getUVScale();
    target.setText(u"", 1.0f);
    EXPECT_EQ(target.getTexture(), nullptr);
    EXPECT_EQ(target.getSize().x, 1);
    EXPECT_EQ(target.getSize().y, 1);
    EXPECT_EQ(target.getImageSize().x, 1);
    EXPECT_EQ(target.getImageSize().y, 1);
    EXPECT_FLOAT_EQ(target.getHalfTexel().x, 0.5f);
    EXPECT_FLOAT_EQ(target.getHalfTexel().y, 0.5f);
    EXPECT_FLOAT_EQ(target.getUVScale().x, uv_scale.x);

    cFontRenderTarget empty(u"", "", 2.0f);
    EXPECT_EQ(empty.getTexture(), nullptr);
    EXPECT_EQ(empty.getSize().x, 1);
    // Covers both targets: the first released its texture when emptied, and the second never kept
    // one.
    EXPECT_EQ(textTextures(), 0u);
}

TEST_F(FontRenderTarget, ALineFeedMeasuresAsOneLineAndOnlyTheFirstLineShows)
{
    cFontRenderTarget first(u"Abc", "", 1.0f);
    cFontRenderTarget both(u"Abc\nDef", "", 1.0f);
    // The line feed is measured like any other character, so its advance and those of "Def" widen
    // the texture although they show nothing.
    const Point2 measured = measureWithFreeType(U"Abc\nDef", 27);
    EXPECT_EQ(both.getSize().x, measured.x);
    EXPECT_EQ(both.getSize().y, first.getSize().y);
    // Without extra columns the check for empty texels below would prove nothing.
    ASSERT_GT(both.getSize().x, first.getSize().x);

    // The columns of "Abc" are the same as alone; everything right of them
    // is empty.
    const std::vector<DWORD> alone = texels(first);
    const std::vector<DWORD> pixels = texels(both);
    const Int w = first.getSize().x;
    const Int wide = both.getSize().x;
    for (Int y = 0; y < both.getSize().y; ++y)
    {
        for (Int x = 0; x < wide; ++x)
        {
            // Each array is indexed by its own row width: w for the text alone, wide for the two
            // lines.
            const DWORD want = x < w ? alone[std::size_t(y) * w + x] : 0u;
            ASSERT_EQ(pixels[std::size_t(y) * wide + x], want) << x << ", " << y;
        }
    }
}

TEST_F(FontRenderTarget, TheScaleSetsTheSizeInWholePoints)
{
    // The 0.99 case pins the order of the two steps: 19.8 is cut to 19 points, giving 25.33 and so
    // 25 pixels, where uncut points would give 26.4 and so 26.
    struct sCase
    {
        Float scale;
        Int pixels;
    };
    // 20 x scale cut to whole points, then points x 96 / 72 rounded.
    const sCase cases[] = {{1.0f, 27}, {2.0f, 53}, {0.5f, 13}, {1.5f, 40}, {0.99f, 25}};
    for (const sCase& c : cases)
        EXPECT_EQ(fontRenderTargetPixels(c.scale), c.pixels) << c.scale;

    cFontRenderTarget small(u"Abc", "", 1.0f);
    cFontRenderTarget large(u"Abc", "", 2.0f);
    const Point2 measured = measureWithFreeType(U"Abc", 53);
    EXPECT_EQ(large.getSize().x, measured.x);
    EXPECT_EQ(large.getSize().y, measured.y);
    EXPECT_GT(large.getSize().x, small.getSize().x);
    EXPECT_GT(large.getSize().y, small.getSize().y);
}

TEST_F(FontRenderTarget, SetTextRendersAtOnceAndUpdateRendersTheSameAgain)
{
    cFontRenderTarget target(u"Abc", "", 1.0f);
    const std::vector<DWORD> abc = texels(target);
    target.setText(u"Abcdef", 1.0f);
    EXPECT_EQ(target.getText(), WString(u"Abcdef"));
    EXPECT_EQ(target.getSize().x, measureWithFreeType(U"Abcdef", 27).x);
    // One texture, not two: the one for "Abc" was released when the text changed.
    EXPECT_EQ(textTextures(), 1u);

    target.setText(u"Abc", 1.0f);
    // Returning to the earlier text must leave no trace of the longer one.
    EXPECT_EQ(texels(target), abc);

    // preUpdate drops the texture but the text stays, so update can render it again without being
    // given it.
    target.preUpdate();
    EXPECT_EQ(target.getTexture(), nullptr);
    EXPECT_EQ(textTextures(), 0u);
    target.update();
    ASSERT_NE(target.getTexture(), nullptr);
    EXPECT_EQ(target.getSize().x, measureWithFreeType(U"Abc", 27).x);
    EXPECT_EQ(texels(target), abc);
}

TEST_F(FontRenderTarget, AFailedTextureCreationIsReportedThroughTheGuards)
{
    // Set before the target is made, because the constructor already renders and creates the
    // texture.
    world.null_gfx.failCreation(Platform::GOK_TEXTURE, Platform::E_OUTOFMEMORY);
    const std::string trail = errorOf([] { cFontRenderTarget target(u"Abc", "", 1.0f); });
    const std::vector<std::string> lines = linesOf(trail);
    // Has to stop the test: with fewer than two lines the index size() - 2 would wrap round.
    ASSERT_GE(lines.size(), 2u) << trail;
    // The trail runs from the inside out: blit, where creation failed, comes before the
    // constructor that called for it.
    EXPECT_EQ(lines[lines.size() - 2], "cFontRenderTarget::blit()");
    EXPECT_EQ(lines.back(), "cFontRenderTarget::cFontRenderTarget");
}

}  // namespace GraphicsTest
