// Text lines: what a layout element sets, when a line lays itself out (shown,
// processed, disabled, measured), copies that share their font, the TrueType
// mode on cFontRenderTarget, and the layout fixture on the game's baked fonts.
//
// tests/fixtures/ui/texts.xml is written by hand in UTF-8 (a Hebrew line
// among its elements); texts_utf16.xml is made from it by make_fixtures.sh
// in the same folder (iconv -f UTF-8 -t UTF-16LE behind the bytes FF FE).

#include <cmath>

#include "files/real_file.h"
#include "graphics/font.h"
#include "graphics/sprite_batch.h"
#include "graphics/texture.h"
#include "support/test_paths.h"
#include "text_test_support.h"
#include "ui/multiline_text.h"
#include "ui/price_text.h"
#include "ui/text_box.h"

using namespace ui_test;

namespace
{

using TextLines = TextWorld;

// Reads the sprite list as it stands, without the rebuild of getSprites.
class cOpenLine : public cTextLine
{
public:
    using cTextLine::cTextLine;
    // getSprites may lay the line out first, which would hide what was stored. The list is reached
    // through a derived class because it is not public.
    const std::vector<iGraphics::sSprite>& storedSprites() const { return m_sprites; }
};

TEST_F(TextLines, LayoutAttributesAndTheirAbsentValues)
{
    auto* line = new cTextLine(nullptr);
    // Set to something other than 0 before loading, so that the 0 expected below proves the load
    // resets the alignment instead of leaving it alone.
    line->setAlign(2);
    line->loadXML(layoutOf("<Line " + fixtureFontAttributes() +
                           " position=\"10 20\" String=\"ab\" SpaceWidth=\"7\" Multiplier=\"1.5\""
                           " Localized=\"0\" Intersymbol=\"2\" Color=\"80FF0000\"/>"));
    EXPECT_EQ(line->getText(), u"ab");
    EXPECT_EQ(line->getTexture(), kFixtureTexture);
    EXPECT_EQ(line->getFont(), kFixtureFont);
    EXPECT_FLOAT_EQ(line->getSpaceWidth(), 7.0f);
    EXPECT_FLOAT_EQ(line->getMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(line->getIntersymbol(), 2.0f);
    EXPECT_FALSE(line->getLocalized());
    EXPECT_EQ(line->getAlign(), 0u) << "a layout without Align centres the line";
    // The attribute is hexadecimal in the order alpha, red, green, blue: 80 is the alpha and FF
    // the red.
    EXPECT_EQ(line->getColorDWORD(), 0x80FF0000u);
    EXPECT_TRUE(line->getMultiSprites()) << "a loaded line draws its own sprite list";
    // Loading ends with the line laid out, so nothing is pending for the first frame.
    EXPECT_FALSE(line->isChanged());
    EXPECT_EQ(line->getPicture(), line->getPicture());
    EXPECT_EQ(world.resources->getResourceName(line->getPicture()), "fonts/fixture.png");
    EXPECT_FALSE(line->isVisible());

    // A second element without those attributes keeps the numbers and
    // empties the names: the line then draws nothing.
    line->loadXML(layoutOf("<Line String=\"ab\"/>"));
    EXPECT_FLOAT_EQ(line->getSpaceWidth(), 7.0f);
    EXPECT_FLOAT_EQ(line->getMultiplier(), 1.5f);
    EXPECT_EQ(line->getFont(), "");
    EXPECT_TRUE(line->getSprites().empty());
    EXPECT_FALSE(line->isCharAvail(u'a'));
    delete line;
}

TEST_F(TextLines, TheTextIsTranslatedUnlessTheLineIsNotLocalized)
{
    cTextLine* line = makeLine();
    line->setText(u"IDS_HELLO");
    EXPECT_EQ(line->getText(), u"IDS_HELLO") << "no key of the table shows unchanged";
    delete line;
}

class TranslatedLines : public TextWorld
{
protected:
    void beforeTextStart() override { translations = {{"IDS_AB", "ab"}}; }
};

// Translation happens when the text is set, and getText returns the result, not the key. Switching
// localization off affects the next setText, which then stores the key as it stands.
TEST_F(TranslatedLines, LocalizedTextIsStoredTranslated)
{
    cTextLine* line = makeLine();
    line->setText(u"IDS_AB");
    EXPECT_EQ(line->getText(), u"ab");
    EXPECT_EQ(line->getLetters().size(), 2u);
    line->setLocalized(false);
    line->setText(u"IDS_AB");
    EXPECT_EQ(line->getText(), u"IDS_AB");
    delete line;
}

// Pins when the work is done. A visible line outside the process pass has no frame to wait for and
// lays out inside setText; an enabled one only raises its flag and is laid out once by the next
// step.
TEST_F(TextLines, AShownLineThatIsNotProcessedLaysOutAtOnce)
{
    auto* line = new cOpenLine(nullptr);
    line->loadXML(layoutOf("<Line Visible=\"1\" Localized=\"0\" String=\"a\" " +
                           fixtureFontAttributes() + "/>"));
    ASSERT_TRUE(line->isAbsoluteVisible());
    // The element has no Enable attribute, which leaves the line shown but not processed.
    ASSERT_FALSE(line->isAbsoluteEnabled());
    line->setText(u"abc");
    // Checked before getSprites, which would itself rebuild a changed line and so hide a missing
    // layout.
    EXPECT_FALSE(line->isChanged());
    EXPECT_EQ(line->getSprites().size(), 3u);

    // A processed line waits for its frame.
    line->enable();
    line->setText(u"ab");
    EXPECT_TRUE(line->isChanged());
    // Taken after setText, so the difference of one below belongs to the frame alone.
    const ULong layouts = cTextLine::getLayoutCount();
    step();
    EXPECT_FALSE(line->isChanged());
    EXPECT_EQ(cTextLine::getLayoutCount(), layouts + 1);
    step();
    EXPECT_EQ(cTextLine::getLayoutCount(), layouts + 1) << "an idle line does no work";

    // Leaving the process pass with a change pending: the list shows the
    // new text, and the flag stays for the next layout.
    line->setText(u"c");
    // Nothing would process the line after this, so disabling has to bring the sprite list up to
    // date itself.
    line->disable();
    // Read through storedSprites on purpose: getSprites would rebuild the changed line and return
    // one sprite for "c" in any case.
    EXPECT_EQ(line->storedSprites().size(), 1u);
    EXPECT_TRUE(line->isChanged());
    delete line;
}

// A copy takes a reference to the same texture instead of loading another one, and gives it back
// when it is destroyed.
TEST_F(TextLines, ACopySharesFontAndTexture)
{
    cTextLine* line = new cTextLine(nullptr);
    line->loadXML(layoutOf("<Line Localized=\"0\" String=\"abc\" Align=\"1\" " +
                           fixtureFontAttributes() + "/>"));
    iResourcePtr texture = line->getPicture();
    // Counted before the copy exists, as the baseline for one reference more inside the block and
    // none left over after it.
    const Int texture_refs = texture->getRefCount();
    {
        // Scoped in a block so that the copy is destroyed before the count is read again.
        cTextLine copy(*line);
        EXPECT_EQ(copy.getPicture(), texture);
        EXPECT_EQ(texture->getRefCount(), texture_refs + 1);
        EXPECT_EQ(copy.getText(), u"abc");
        EXPECT_EQ(copy.getAlign(), 1u);
        EXPECT_TRUE(copy.getMultiSprites());
        EXPECT_FLOAT_EQ(copy.getWidth(), line->getWidth());
        // The copy is in sprite-list mode like its source, so it has sprites but no letter
        // objects.
        EXPECT_TRUE(copy.getLetters().empty());
    }
    EXPECT_EQ(texture->getRefCount(), texture_refs);

    // A letter-mode copy fills its own pool.
    cTextLine* lettered = makeLine();
    lettered->setLocalized(false);
    lettered->setText(u"ab");
    // The copy outlives the line it was made from, which is deleted first, so it must not depend
    // on the original's letters.
    cTextLine lettered_copy(*lettered);
    EXPECT_EQ(lettered_copy.getLetters().size(), 2u);
    delete lettered;
    delete line;
}

// errorOf runs the load and returns the error as text. The last line of that trail must be the
// signature of the method that failed, so renaming loadXML or its parameter changes this
// expectation.
TEST_F(TextLines, AMissingFontNamesTheLoadInTheErrorTrail)
{
    cTextLine line(nullptr);
    const std::string trail = GraphicsTest::errorOf(
        [&] { line.loadXML(layoutOf("<Line String=\"a\" Font=\"Fonts/none.fnt\"/>")); });
    ASSERT_FALSE(trail.empty());
    EXPECT_EQ(GraphicsTest::linesOf(trail).back(), "void cTextLine::loadXML(iXML* xml_doc)");
}

class TrueTypeLines : public TextWorld
{
protected:
    // The switch is a game constant and has to be set before a line is created: the test below
    // finds the mode already on in a new line.
    void beforeTextStart() override { world.constants_game = "TTFUsage=\"1\""; }
};

// In this mode the whole text is one quad showing a rendered texture. Its corner is cut down to
// whole pixels after the alignment is applied.
TEST_F(TrueTypeLines, TheQuadStartsOnWholePixels)
{
    auto* line = new cTextLine(nullptr);
    EXPECT_TRUE(line->getTTFUsage());
    EXPECT_TRUE(line->getFlags() & RF_ANISOTROPIC);
    line->setLocalized(false);
    line->setText(u"abc");
    ASSERT_NE(line->getPicture(), nullptr);
    // The type is checked before the casts to cTexture that follow.
    EXPECT_EQ(line->getPicture()->getType(), RT_FONT_RENDER_TARGET);
    // The size is the rendered texture's.
    const Point2& rendered = static_cast<cTexture*>(line->getPicture())->getSize();
    EXPECT_FLOAT_EQ(line->getWidth(), Float(rendered.x));
    EXPECT_FLOAT_EQ(line->getHeight(), Float(rendered.y));

    // An unknown alignment centres the quad here: 5 gives the same 80 as 0. In a sprite list an
    // unknown value starts at the position instead.
    struct sRow
    {
        UInt align;
        Float x;
    };
    // 100.7 - 20.5 = 80.2; aligned 1: 100.7; aligned 2: 59.7; truncated.
    for (const sRow& row : {sRow{0, 80.0f}, sRow{1, 100.0f}, sRow{2, 59.0f}, sRow{5, 80.0f}})
    {
        SCOPED_TRACE(row.align);
        line->setPosition(Vector2(100.7f, 50.2f));
        line->setSize(Vector2(41.0f, 20.0f));
        line->setAlign(row.align);
        const iGraphics::sSprite& sprite = line->getSprite();
        EXPECT_FLOAT_EQ(sprite.corners[0].position.x, row.x);
        // Vertically the quad is centred for each alignment: 50.2 - 10 = 40.2, cut to 40.
        EXPECT_FLOAT_EQ(sprite.corners[0].position.y, 40.0f);
        // The size is added to the cut corner, 80 + 41 = 121 for alignment 0, so the quad keeps
        // its full width and the texture is not stretched.
        EXPECT_FLOAT_EQ(sprite.corners[3].position.x, row.x + 41.0f);
        EXPECT_FLOAT_EQ(sprite.corners[3].position.y, 60.0f);
        EXPECT_FLOAT_EQ(sprite.uv1.x, 1.0f);
    }
    delete line;
}

// The mode differs from bitmap text in three ways: a character needs no glyph in a font file,
// setting the same text is not skipped, and a copy does not share the texture.
TEST_F(TrueTypeLines, EveryCharacterIsAvailableAndTheSameTextRendersAgain)
{
    auto* line = new cTextLine(nullptr);
    line->setLocalized(false);
    EXPECT_TRUE(line->isCharAvail(u'\u4E2D'));
    line->setText(u"abc");
    const std::size_t made = world.null_gfx.countCalls("createTexture(");
    line->setText(u"abc");
    EXPECT_EQ(world.null_gfx.countCalls("createTexture("), made + 1);

    // A copy renders a texture of its own.
    cTextLine copy(*line);
    ASSERT_NE(copy.getPicture(), nullptr);
    EXPECT_NE(copy.getPicture(), line->getPicture());
    delete line;
}

// Follows the text to the end of the path: the shown line is drawn by the logic, and the resulting
// chunk must carry the platform texture the text was rendered into.
TEST_F(TrueTypeLines, TheLogicDrawsTheRenderedTexture)
{
    auto* line = new cTextLine(nullptr);
    line->setLocalized(false);
    line->setText(u"abc");
    line->setRenderType(0x20);
    line->show();
    m_logic->drawProcess();
    std::vector<Platform::iGfxTexture*> textures;
    for (const sChunk& chunk : world.graphics->getChunks())
    {
        // Chunks without primitives draw nothing and are left out, so that one used texture is
        // expected.
        if (chunk.primitiveCount > 0)
            textures.push_back(chunk.texture);
    }
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0], static_cast<cTexture*>(line->getPicture())->getTexture());
    // Guards the comparison above, which two null pointers would also pass.
    EXPECT_NE(textures[0], nullptr);
    delete line;
}

struct sFixtureParam
{
    const char* file;
};

// Runs the same checks on the layout document in two encodings, with the baked fonts copied into
// the test world. Right-to-left display is on for all lines, which the Hebrew element needs.
class TextLayoutFixture : public TextWorld, public ::testing::WithParamInterface<sFixtureParam>
{
protected:
    // The font files are written in this hook so that they can be found when the controls load.
    void beforeTextStart() override
    {
        world.constants_game = "RightToLeftEnable=\"1\"";
        for (const char* name : {"main.fnt", "main.png", "hebrew.fnt", "hebrew.png"})
            world.writeData(std::string("Fonts/") + name,
                            GraphicsTest::readBytes(TestSupport::dataOut() + "/Fonts/" + name));
    }
    // The base goes first because it starts the world. The document is then read from disk through
    // the real file class, so its encoding is detected from the actual bytes.
    void SetUp() override
    {
        TextWorld::SetUp();
        cRealFile file(
            String(TestSupport::fixtures() + "/" KORVANE_UI_FIXTURE_FOLDER "/") + GetParam().file,
            GENERIC_READ, OPEN_EXISTING);
        m_document = std::make_unique<cXML>(&file);
        // The accented letter makes this a test of the decoding: it is the bytes C3 A9 in UTF-8
        // and E9 00 in UTF-16LE. A failure here is fatal, and the test body is then not run.
        ASSERT_EQ((*m_document)[u"Title"], u"Textes de l'\u00e9cran");
    }
    void TearDown() override
    {
        // The document is released before the base takes the world down, the reverse of the order
        // in SetUp.
        m_document.reset();
        TextWorld::TearDown();
    }
    // Returns null and records a failure if the element is missing. EXPECT is used because the
    // ASSERT macros return without a value and do not compile in a function that returns one.
    iXML* node(const char* _name)
    {
        iXML* found = nullptr;
        EXPECT_TRUE(m_document->get(_name, found)) << _name;
        return found;
    }
    std::unique_ptr<cXML> m_document;
};

// Loads one control of each kind under a common parent, then runs a frame to see which of them are
// drawn.
TEST_P(TextLayoutFixture, EveryTextControlLoads)
{
    auto* screen = new cView(nullptr);
    auto* title = new cTextLine(screen);
    title->loadXML(node("Title"));
    EXPECT_EQ(title->getText(), u"Good\nmorning");
    // "Good" and "morning" have 4 + 7 = 11 letters; the line feed between them has no sprite.
    EXPECT_EQ(title->getSprites().size(), 11u);
    EXPECT_EQ(title->getColorDWORD(), 0xFF204080u);

    auto* hebrew = new cTextLine(screen);
    hebrew->loadXML(node("Hebrew"));
    EXPECT_EQ(hebrew->getText(), u"\u05E9\u05DC\u05D5\u05DD 123");
    // Four Hebrew letters and three digits; the space has no sprite.
    EXPECT_EQ(hebrew->getSprites().size(), 7u);
    // Displayed from the left: 1, 2, 3 first.
    cFont* font = static_cast<cFont*>(world.resources->getFont("Fonts/hebrew.fnt"));
    cFont::COORD one;
    // The font is asked for the rectangle of "1", so the check holds even if the baker places the
    // glyph elsewhere in the image.
    ASSERT_TRUE(font->getCharCoord(u'1', one));
    EXPECT_FLOAT_EQ(hebrew->getSprites()[0].uv0.x, one.left);
    // Gives back the reference taken by getFont.
    font->release();

    auto* price = new cPriceText(screen);
    price->loadXML(node("Price"));
    EXPECT_FLOAT_EQ(price->getDegreeOffset(), 3.0f);
    EXPECT_EQ(price->getSprites().size(), 5u);

    auto* multi = new cMultilineText(screen);
    multi->loadXML(node("Multi"));
    // Wrapping is checked by its limits, more than two lines and none wider than 300, so that the
    // exact break points may move with the font.
    EXPECT_GT(multi->getLines().size(), 2u);
    for (cTextLine* line : multi->getLines())
        EXPECT_LE(line->getWidth(), 300.0f);

    auto* box = new cTextBox(screen);
    box->loadXML(node("Box"));
    EXPECT_EQ(box->getText(), u"Anna");
    EXPECT_FLOAT_EQ(box->getMaxLength(), 200.0f);
    ASSERT_NE(box->getCaret(), nullptr);
    EXPECT_GT(box->getCaretWidth(), 0.0f);

    // Showing and enabling the parent is enough for the children. The step must follow, since the
    // draw set is read after a processed frame.
    screen->show();
    screen->enable();
    step();
    EXPECT_TRUE(title->isInDrawSet());
    EXPECT_FALSE(multi->isInDrawSet()) << "the wrapped text draws only its lines";
    EXPECT_TRUE(multi->getLines().front()->isInDrawSet());
    // The controls have the screen as their parent and go with it, so they are not deleted one by
    // one.
    delete screen;
}

// The last argument names the two runs. GoogleTest allows only letters, digits and underscores in
// such names, so the file name with its dot cannot be used directly.
INSTANTIATE_TEST_SUITE_P(Encodings, TextLayoutFixture,
                         ::testing::Values(sFixtureParam{"texts.xml"},
                                           sFixtureParam{"texts_utf16.xml"}),
                         [](const auto& _info) {
                             return std::string(_info.param.file) == "texts.xml" ? "Utf8" : "Utf16";
                         });

}  // namespace
