// The frame text and the positioned diagnostic texts on the Null device:
// drawn once at the end of the frame they were added to (or of the next
// frame, when added outside one), then gone, whether or not the system font
// could be made; the system font survives a device reset; and the text pass
// leaves every device state as it found it.

#include "graphics/sys_font.h"
#include "graphics_world.h"
#include "platform/text/text_face.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

namespace
{

class FrameText : public ::testing::Test
{
protected:
    void frame(const std::function<void()>& _inside = {})
    {
        world.graphics->beginRender();
        if (_inside)
            _inside();
        world.graphics->endRender();
    }

    // The draw calls from memory since the log was cleared.
    std::vector<std::string> textDraws() const
    {
        return world.null_gfx.findCalls("drawPrimitiveUP(");
    }

    static sDiagnosticText diagnostic(const WString& _text, Float _x, Float _y)
    {
        sDiagnosticText record;
        record.text = _text;
        record.position = Vector2(_x, _y);
        record.color = DXColor(1.0f, 0.0f, 0.0f, 1.0f);
        return record;
    }

    cGraphicsWorld world;
};

}  // namespace

TEST_F(FrameText, TextsAreDrawnInTheirFrameAndGoneAfterIt)
{
    world.start();
    world.null_gfx.clearCalls();
    // "ab" and "c": three glyphs, two triangles each, in one draw.
    frame(
        [&]
        {
            world.graphics->textOut(WString(u"ab"));
            world.graphics->textOut(diagnostic(u"c", 100.0f, 100.0f));
        });
    EXPECT_EQ(textDraws(), std::vector<std::string>{"drawPrimitiveUP(D3DPT_TRIANGLELIST, 6, 24)"});

    world.null_gfx.clearCalls();
    frame();
    EXPECT_TRUE(textDraws().empty());

    // Added between frames: drawn at the end of the next one, then gone.
    world.graphics->textOut(WString(u"x"));
    world.graphics->textOut(diagnostic(u"y", 10.0f, 10.0f));
    world.null_gfx.clearCalls();
    frame();
    EXPECT_EQ(textDraws(), std::vector<std::string>{"drawPrimitiveUP(D3DPT_TRIANGLELIST, 4, 24)"});
    world.null_gfx.clearCalls();
    frame();
    EXPECT_TRUE(textDraws().empty());
}

TEST_F(FrameText, TextsAreEmptiedAlsoWithoutASystemFont)
{
    // The atlas cannot be made: no font, the game goes on.
    world.null_gfx.failCreation(Platform::GOK_TEXTURE, Platform::E_OUTOFMEMORY);
    world.start();
    world.null_gfx.clearFailures();
    EXPECT_EQ(world.null_gfx.liveObjects(Platform::GOK_TEXTURE), 0u);
    frame(
        [&]
        {
            world.graphics->textOut(WString(u"lost"));
            world.graphics->textOut(diagnostic(u"lost", 5.0f, 5.0f));
        });
    EXPECT_TRUE(textDraws().empty());

    // A reset makes the font; what the fontless frame held is gone.
    world.graphics->requestReset(true);
    frame();
    frame();
    EXPECT_EQ(world.null_gfx.liveObjects(Platform::GOK_TEXTURE), 1u);
    world.null_gfx.clearCalls();
    frame();
    EXPECT_TRUE(textDraws().empty());
    frame([&] { world.graphics->textOut(WString(u"now")); });
    EXPECT_EQ(textDraws().size(), 1u);
}

TEST_F(FrameText, TheSystemFontIsMadeAgainAfterAReset)
{
    world.start();
    EXPECT_EQ(world.null_gfx.liveObjects(Platform::GOK_TEXTURE), 1u);
    world.graphics->requestReset(true);
    frame([&] { world.graphics->textOut(WString(u"one")); });
    EXPECT_EQ(world.null_gfx.countCalls("reset("), 1u);
    EXPECT_EQ(world.null_gfx.liveObjects(Platform::GOK_TEXTURE), 1u);
    world.null_gfx.clearCalls();
    frame([&] { world.graphics->textOut(WString(u"two")); });
    EXPECT_EQ(textDraws(), std::vector<std::string>{"drawPrimitiveUP(D3DPT_TRIANGLELIST, 6, 24)"});
    world.stop();
    EXPECT_EQ(world.null_gfx.liveObjects(), 0u);
}

TEST_F(FrameText, LineBreaksAndClippingDecideWhatIsDrawn)
{
    world.start();
    struct sCase
    {
        WString text;
        UInt triangles;
    };
    // Breaks and spaces have no ink: two triangles for every other glyph.
    const sCase cases[] = {{u"a\nb", 4}, {u"a\r\nb\rc", 6}, {u"a b", 4}};
    for (const sCase& c : cases)
    {
        world.null_gfx.clearCalls();
        frame([&] { world.graphics->textOut(c.text); });
        EXPECT_EQ(textDraws(), std::vector<std::string>{"drawPrimitiveUP(D3DPT_TRIANGLELIST, " +
                                                        std::to_string(c.triangles) + ", 24)"});
    }

    // Nothing with ink, or all of it below the text rectangle: no draw.
    WString below;
    for (int i = 0; i < 60; ++i)
        below += u"\n";
    for (const WString& text : {WString(u"\n\n"), WString(u"   "), WString(below + u"hidden")})
    {
        world.null_gfx.clearCalls();
        frame([&] { world.graphics->textOut(text); });
        EXPECT_TRUE(textDraws().empty());
    }

    // A line wider than the rectangle: the glyphs past its right edge go
    // (200 glyphs of about 12 pixels, 800 pixels of room).
    world.null_gfx.clearCalls();
    frame([&] { world.graphics->textOut(WString(200, u'm')); });
    const std::vector<std::string> draws = textDraws();
    ASSERT_EQ(draws.size(), 1u);
    const UInt triangles = UInt(std::stoul(draws[0].substr(36)));
    EXPECT_GT(triangles, 2u * 40u);
    EXPECT_LT(triangles, 2u * 80u);
}

TEST_F(FrameText, UnknownCharactersDrawTheBox)
{
    world.start();
    cSysFont font(world.graphics->getDevice(), Platform::getSansBoldFacePath(), 16);
    EXPECT_TRUE(font.hasGlyph(U'A'));
    EXPECT_TRUE(font.hasGlyph(U'\u00E9'));
    EXPECT_TRUE(font.hasGlyph(U'\u0416'));
    EXPECT_FALSE(font.hasGlyph(U'\u4E2D'));
    std::vector<sSpriteVertex> vertices;
    font.layout(u"\u4E2D", Vector2(0.0f, 0.0f), 0xFFFFFFFFu, nullptr, vertices);
    EXPECT_EQ(vertices.size(), 6u);
    EXPECT_GE(font.getLineHeight(), 16);
    EXPECT_LE(font.getLineHeight(), 17);
}

TEST_F(FrameText, RecordsWaitingForAFrameAreBounded)
{
    world.start();
    // Far more records than any frame adds, as while the device is lost.
    for (int i = 0; i < 3000; ++i)
        world.graphics->textOut(diagnostic(u"i", Float(i % 700), 300.0f));
    world.null_gfx.clearCalls();
    frame();
    EXPECT_EQ(textDraws(),
              std::vector<std::string>{"drawPrimitiveUP(D3DPT_TRIANGLELIST, 2048, 24)"});
}

TEST_F(FrameText, TheTextPassLeavesTheDeviceStatesAlone)
{
    world.start();
    cTexture* none = nullptr;
    auto sprites = [&]
    {
        world.graphics->render(quad(10, 10, 50, 50), none, RF_ADDITIVE | RF_LINEAR, 0);
        world.graphics->render(quad(60, 10, 90, 50), none, RF_ALPHA_REF | RF_MIRROR, 99);
    };
    frame(sprites);
    const sDrawState without = cDrawLog::snapshot(*world.device());
    frame(
        [&]
        {
            sprites();
            world.graphics->textOut(WString(u"states"));
            world.graphics->textOut(diagnostic(u"kept", 300.0f, 300.0f));
        });
    ASSERT_EQ(textDraws().size() > 0, true);
    const sDrawState with = cDrawLog::snapshot(*world.device());
    EXPECT_EQ(with.states, without.states);
    EXPECT_EQ(with.texture, without.texture);
}

}  // namespace GraphicsTest
