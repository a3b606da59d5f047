// The glyph layout of bitmap text lines on the fixture font of
// text_test_support.h (written by the font baker's encoder): the glyph
// arithmetic, spaces, alignment, letter mode's pool, the right-to-left
// display order, colour and alpha, and the lines that lack their font or
// letters.

#include "text_test_support.h"

using namespace ui_test;

namespace
{

// The advance of one fixture glyph at multiplier 1. Expected widths are written as multiples of
// it, so "ab" measures 2 x 25.6 = 51.2.
constexpr Float kA = 25.6f;  // 0.05 of 512 pixels

class TextLayout : public TextWorld
{
protected:
    // Builds a line in sprite-list mode with the fixture font. The caller owns it and deletes it.
    // The attributes are pasted in after Localized="0", so a caller must not pass Localized again:
    // XML allows an attribute once per element.
    cTextLine* loadLine(const std::string& _attributes)
    {
        auto* line = new cTextLine(nullptr);
        line->loadXML(layoutOf("<Line " + fixtureFontAttributes() + " Localized=\"0\" " +
                               _attributes + "/>"));
        return line;
    }
};

// Pins the pen's start for each alignment. "ab" is 51.2 wide and a glyph is centred half an
// advance, 12.8, after its pen. Align 0 starts at -25.6 and puts the centres at -12.8 and 12.8,
// Align 1 starts at 0, and Align 2 starts at -51.2, which gives -38.4 and -12.8.
TEST_F(TextLayout, TwoGlyphsAreCentredOnTheirAdvancesByAlignment)
{
    struct sRow
    {
        // Kept as text because it is pasted into the layout element, so the value also passes
        // through the attribute parsing.
        const char* align;
        Float first;
        Float second;
    };
    const sRow rows[] = {
        {"0", -12.8f, 12.8f},
        {"1", 12.8f, 38.4f},
        {"2", -38.4f, -12.8f},
        // Any other value starts at the position, as 1 does.
        {"7", 12.8f, 38.4f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.align);
        cTextLine* line =
            loadLine(std::string("position=\"100 50\" String=\"ab\" Align=\"") + row.align + "\"");
        EXPECT_FLOAT_EQ(line->getWidth(), 2.0f * kA);
        const std::vector<iGraphics::sSprite>& sprites = line->getSprites();
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_FLOAT_EQ(centreOf(sprites[0]).x, 100.0f + row.first);
        EXPECT_FLOAT_EQ(centreOf(sprites[1]).x, 100.0f + row.second);
        // The alignment moves glyphs along x only; vertically a glyph stays centred on the line's
        // position.
        EXPECT_FLOAT_EQ(centreOf(sprites[0]).y, 50.0f);
        // 0.03 x 512 by 0.125 x 256.
        EXPECT_FLOAT_EQ(sizeOf(sprites[0]).x, 15.36f);
        EXPECT_FLOAT_EQ(sizeOf(sprites[0]).y, 32.0f);
        // The glyph's rectangle, measured from the image's top.
        EXPECT_FLOAT_EQ(sprites[1].uv0.x, fixtureLeft(u'b'));
        // Texture coordinates are fractions of the image, so the multiplier has no part in them,
        // unlike the pixel sizes above.
        EXPECT_FLOAT_EQ(sprites[1].uv1.x, fixtureLeft(u'b') + kGlyphWidth);
        EXPECT_FLOAT_EQ(sprites[1].uv0.y, 0.0f);
        EXPECT_FLOAT_EQ(sprites[1].uv1.y, kGlyphHeight);
        EXPECT_FLOAT_EQ(line->getHeight(), 32.0f);
        delete line;
    }
}

// The multiplier scales the glyph's quad and its advance together: the advance becomes 51.2, so
// the centred pair stands 25.6 to either side of x = 100, and the 32 pixel height becomes 64.
TEST_F(TextLayout, MultiplierDoublesSizesAndAdvances)
{
    cTextLine* line = loadLine("position=\"100 50\" String=\"ab\" Multiplier=\"2\"");
    EXPECT_FLOAT_EQ(line->getWidth(), 4.0f * kA);
    const std::vector<iGraphics::sSprite>& sprites = line->getSprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_FLOAT_EQ(centreOf(sprites[0]).x, 100.0f - kA);
    EXPECT_FLOAT_EQ(centreOf(sprites[1]).x, 100.0f + kA);
    EXPECT_FLOAT_EQ(sizeOf(sprites[0]).x, 30.72f);
    EXPECT_FLOAT_EQ(sizeOf(sprites[0]).y, 64.0f);
    EXPECT_FLOAT_EQ(line->getHeight(), 64.0f);
    delete line;
}

TEST_F(TextLayout, ASpaceMovesThePenBySpaceWidthTimesMultiplier)
{
    // Against the same line without the space: the pen moves 10 x 2 = 20
    // and the width grows by 10 x 2 x 1.5 = 30.
    const std::string common =
        "position=\"0 0\" Align=\"1\" SpaceWidth=\"10\" Multiplier=\"2\" Intersymbol=\"1.5\" ";
    cTextLine* spaced = loadLine(common + "String=\"a b\"");
    cTextLine* joined = loadLine(common + "String=\"ab\"");
    ASSERT_EQ(spaced->getSprites().size(), 2u);
    // A difference of two computed positions carries the rounding of both, hence a tolerance
    // instead of the near-exact float comparison.
    EXPECT_NEAR(centreOf(spaced->getSprites()[1]).x - centreOf(joined->getSprites()[1]).x, 20.0f,
                1e-3f);
    EXPECT_NEAR(spaced->getWidth() - joined->getWidth(), 30.0f, 1e-3f);
    // The inter-symbol factor widens the glyph advance: 2 x 1.5 x 25.6.
    EXPECT_FLOAT_EQ(joined->getWidth(), 2.0f * 2.0f * 1.5f * kA);
    delete spaced;
    delete joined;
}

// The same tab is treated differently by the two modes. In a sprite list it adds the space width
// of 10, giving 51.2 + 10 = 61.2; in letter mode it is looked up as a glyph like other characters.
TEST_F(TextLayout, TabIsASpaceOnlyInSpriteListMode)
{
    // The tab is written as a character reference because an XML parser turns a literal tab inside
    // an attribute into a space, which would hide the difference under test.
    cTextLine* listed = loadLine("Align=\"1\" String=\"a&#9;b\"");
    EXPECT_FLOAT_EQ(listed->getWidth(), 2.0f * kA + 10.0f);

    cTextLine* lettered = makeLine();
    // Must come before setText, which translates the text as it stores it.
    lettered->setLocalized(false);
    lettered->setText(u"a\tb");
    // The font has no tab: it is skipped.
    EXPECT_FLOAT_EQ(lettered->getWidth(), 2.0f * kA);
    delete listed;
    delete lettered;
}

TEST_F(TextLayout, LayoutLineFeedBecomesOneLineFeedThatDrawsNothing)
{
    // In a layout the line feed is spelled with a forward slash, "/n". The two characters become
    // one in the stored text, which then has three characters but two sprites.
    cTextLine* line = loadLine("String=\"a/nb\"");
    EXPECT_EQ(line->getText(), u"a\nb");
    EXPECT_EQ(line->getSprites().size(), 2u);
    EXPECT_FLOAT_EQ(line->getWidth(), 2.0f * kA);
    delete line;
}

// Follows the letter objects through growth and shrinking. Letters are reused between texts, so a
// change here affects which pointers stay valid after setText and until when.
TEST_F(TextLayout, LetterPoolFollowsTheText)
{
    cTextLine* line = makeLine();
    line->setLocalized(false);
    line->setDeep(1.0f);
    line->setText(u"a b");
    // A copy of the pool, not a reference, so that the old pointers can be compared after the next
    // setText has changed it.
    const std::deque<cLetter*> two = line->getLetters();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(line->getWidth(), 2.0f * kA + 10.0f);
    // b is the character at index 2 of the text.
    EXPECT_FLOAT_EQ(two[1]->getDeep(), 1.02f);
    // Depth rises by 0.01 for each character of the text, counting the space although it has no
    // letter: 1.0 for index 0 and 1.0 + 2 x 0.01 for index 2.
    EXPECT_FLOAT_EQ(two[0]->getDeep(), 1.0f);
    EXPECT_TRUE(two[1]->isVisible());
    EXPECT_FLOAT_EQ(two[1]->getTextureRect().left, fixtureLeft(u'b'));
    // The resource manager's names are lower case.
    EXPECT_EQ(two[1]->getPictureName(), "fonts/fixture.png");

    line->setText(u"abc");
    const std::deque<cLetter*> three = line->getLetters();
    ASSERT_EQ(three.size(), 3u);
    // Growing keeps the existing letters in their places and adds the new one behind them.
    EXPECT_EQ(three[0], two[0]);
    EXPECT_EQ(three[1], two[1]);

    // The surplus goes from the front.
    line->setText(u"a");
    ASSERT_EQ(line->getLetters().size(), 1u);
    // The survivor was the letter of "c" and now has to serve "a", so a letter pointer does not
    // stay tied to one character.
    EXPECT_EQ(line->getLetters().front(), three[2]);
    // Reading a discarded letter is valid only until cScavenger::freeAll below, which deletes it
    // and takes it out of the children.
    EXPECT_FALSE(three[0]->isVisible()) << "discarded letters are hidden";
    EXPECT_EQ(line->getChildren().size(), 3u) << "and deleted at the end of the step";
    cScavenger::freeAll();
    EXPECT_EQ(line->getChildren().size(), 1u);
    delete line;
}

// An unchanged text must neither raise the changed flag nor cost a layout, in both modes. The pool
// must also keep the very same letter objects.
TEST_F(TextLayout, SettingTheSameTextTwiceChangesNothing)
{
    cTextLine* lettered = makeLine();
    lettered->setLocalized(false);
    lettered->setText(u"abc");
    // Measuring lays the line out and clears its changed flag. Without this the letter-mode line
    // would still have a layout pending when the count is taken.
    lettered->getWidth();
    const std::deque<cLetter*> letters = lettered->getLetters();
    cTextLine* listed = loadLine("String=\"abc\"");
    ASSERT_FALSE(listed->isChanged());
    ASSERT_FALSE(lettered->isChanged());
    // The count is shared by all lines, so both must be settled before it is read.
    const ULong layouts = cTextLine::getLayoutCount();

    lettered->setText(u"abc");
    listed->setText(u"abc");
    EXPECT_FALSE(lettered->isChanged());
    EXPECT_FALSE(listed->isChanged());
    EXPECT_EQ(lettered->getLetters(), letters);
    lettered->getWidth();
    listed->getWidth();
    EXPECT_EQ(cTextLine::getLayoutCount(), layouts);
    delete lettered;
    delete listed;
}

// A character missing from the font costs neither a letter nor any width: "aZb" keeps its three
// characters but gets two letters and the width of "ab".
TEST_F(TextLayout, ACharacterWithoutGlyphStaysInTheTextOnly)
{
    cTextLine* line = makeLine();
    line->setLocalized(false);
    line->setText(u"aZb");
    EXPECT_EQ(line->getText(), u"aZb");
    EXPECT_EQ(line->getLetters().size(), 2u);
    EXPECT_FLOAT_EQ(line->getWidth(), 2.0f * kA);
    EXPECT_FALSE(line->isCharAvail(u'Z'));
    EXPECT_TRUE(line->isCharAvail(u'a'));
    delete line;
}

// The height is a maximum that survives later layouts. At multiplier 1 the single "a" is 32 high,
// yet the line still reports the 64 it reached at multiplier 2, while the width drops to 25.6.
TEST_F(TextLayout, HeightKeepsTheTallestGlyphAndWidthFollowsTheText)
{
    cTextLine* line = loadLine("String=\"abc\" Multiplier=\"2\"");
    EXPECT_FLOAT_EQ(line->getHeight(), 64.0f);
    line->setMultiplier(1.0f);
    line->setText(u"a");
    EXPECT_FLOAT_EQ(line->getWidth(), kA);
    EXPECT_FLOAT_EQ(line->getHeight(), 64.0f);
    delete line;
}

// The string is reversed as a whole, but a run of Latin letters or digits is kept readable. The
// colon ends a run, so "12:30" is two runs that swap places, while Hebrew letters are reversed one
// by one.
TEST(TextRotation, RunsOfLatinLettersAndDigitsKeepTheirOrder)
{
    const std::pair<std::u16string, std::u16string> rows[] = {
        {u"abc 123.", u".123 abc"},
        {u"12:30", u"30:12"},
        {u"", u""},
        {u"\u05D0\u05D1\u05D2 123", u"123 \u05D2\u05D1\u05D0"},
        {u"x", u"x"},
    };
    for (const auto& [source, expected] : rows)
    {
        SCOPED_TRACE(std::string(WString(source).toString()));
        EXPECT_EQ(std::u16string(cTextLine::rotateString(WString(source))), expected);
    }
}

class RightToLeftLayout : public TextLayout
{
protected:
    // The switch is a game constant, set in this hook so that it is in place before a test body
    // creates its lines.
    void beforeTextStart() override { world.constants_game = "RightToLeftEnable=\"1\""; }
};

// Recovers the characters from the sprites, which carry no text, by looking at which glyph of the
// image each one shows. It also checks that the sprite list runs strictly from left to right, so
// list order is screen order.
std::vector<char16_t> drawnOrder(cTextLine* _line)
{
    std::vector<char16_t> order;
    // Must list the glyphs in the order they stand in the fixture image, since the index computed
    // below points into it.
    const std::u16string characters = u"$0123456789W_abcim\u05D0\u05D1\u05D2";
    Float previous = -1e9f;
    for (const iGraphics::sSprite& sprite : _line->getSprites())
    {
        // Left to right on the screen.
        EXPECT_GT(centreOf(sprite).x, previous);
        previous = centreOf(sprite).x;
        // Glyph cells lie side by side, so left edge divided by cell width is the index. Adding
        // 0.5 before the cut rounds to the nearest: "1" starts at two cells, and 1.9999 or 2.0001
        // both give 2.
        const int index = int(sprite.uv0.x / kGlyphWidth + 0.5f);
        // at() throws on an index outside the list, so a sprite with a wrong rectangle fails the
        // test instead of reading past the string.
        order.push_back(characters.at(std::size_t(index)));
    }
    return order;
}

TEST_F(RightToLeftLayout, HebrewIsDrawnReversedWithNumbersInReadingOrder)
{
    // The Hebrew letters are given as UTF-8 bytes. The space after the last escape also ends it; a
    // digit placed there would be read as part of the hex number.
    cTextLine* line = loadLine("String=\"\xD7\x90\xD7\x91\xD7\x92 123\"");
    ASSERT_TRUE(line->isRightToLeft());
    EXPECT_EQ(drawnOrder(line),
              (std::vector<char16_t>{u'1', u'2', u'3', u'\u05D2', u'\u05D1', u'\u05D0'}));
    // The stored text stays in reading order.
    EXPECT_EQ(line->getText(), u"\u05D0\u05D1\u05D2 123");

    cTextLine* ignoring =
        loadLine("String=\"\xD7\x90\xD7\x91\xD7\x92 123\" IgnoreRightToLeft=\"1\"");
    EXPECT_FALSE(ignoring->isRightToLeft());
    EXPECT_EQ(drawnOrder(ignoring),
              (std::vector<char16_t>{u'\u05D0', u'\u05D1', u'\u05D2', u'1', u'2', u'3'}));
    // A copy of an ignoring line ignores too.
    cTextLine copy(*ignoring);
    EXPECT_FALSE(copy.isRightToLeft());
    delete line;
    delete ignoring;
}

// Colours are compared as packed bytes. Alpha 0.5 is 127.5 and 0.501 is 127.76, both packed as
// 128, so the new colour is dropped and 0.5 stays stored; 0.51 is 130.05, packed as 130, and
// counts as a change.
TEST_F(TextLayout, ColourChangesTooSmallToPackAreIgnored)
{
    cTextLine* line = loadLine("String=\"ab\"");
    line->setColor(DXColor(1.0f, 1.0f, 1.0f, 0.5f));
    // Lays the line out to clear the flag that the first colour raised.
    line->makeLetters();
    ASSERT_FALSE(line->isChanged());
    line->setColor(DXColor(1.0f, 1.0f, 1.0f, 0.501f));
    EXPECT_FALSE(line->isChanged());
    EXPECT_FLOAT_EQ(line->getColor().a, 0.5f);
    line->setColor(DXColor(1.0f, 1.0f, 1.0f, 0.51f));
    EXPECT_TRUE(line->isChanged());
    delete line;
}

TEST_F(TextLayout, SpriteListAlphaIsAppliedTwiceByTheLayoutAndOnceByTheTransform)
{
    cTextLine* line = loadLine("String=\"ab\" alpha=\"0.5\" Visible=\"1\"");
    ASSERT_FLOAT_EQ(line->getTranparency(), 1.0f);
    // 1 x 0.5 x 0.5 = 0.25 of 255, rounded.
    ASSERT_EQ(line->getSprites().size(), 2u);
    EXPECT_EQ(alphaOf(line->getSprites()[0].corners[0].color), 64);
    EXPECT_EQ(alphaOf(line->getSprites()[1].corners[3].color), 64);
    // Marking the line changed makes getSprites build the list again. This time the alpha enters
    // once: 0.5 x 255 = 127.5, rounded to 128.
    line->setChanged(true);
    EXPECT_EQ(alphaOf(line->getSprites()[0].corners[0].color), 128);
    delete line;
}

TEST_F(TextLayout, LettersTakeTheLineAlphaAndDrawTheirColourOpaque)
{
    cTextLine* line = makeLine();
    line->setLocalized(false);
    // Half-transparent red: the letter's own alpha decides.
    line->setColor(DXColor(1.0f, 0.0f, 0.0f, 1.0f));
    line->setText(u"ab");
    line->getWidth();
    cLetter* letter = line->getLetters().front();
    // The top byte 80 is ignored when the letter is drawn: the letter's alpha of 1 takes its place
    // and gives FF. Halving the line's alpha below reaches the letter and gives 128.
    letter->setLetterColor(0x80FF0000u);
    EXPECT_EQ(letter->getSprite().corners[0].color, 0xFFFF0000u);
    line->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(letter->getAlpha(), 0.5f);
    EXPECT_EQ(alphaOf(letter->getSprite().corners[2].color), 128);
    delete line;
}

// Letters are made by setText and need the font at that moment. A font set later is enough to
// measure the text, 3 x 25.6 = 76.8, but does not fill the pool.
TEST_F(TextLayout, ALineWithoutFontLaysOutNothing)
{
    auto* line = new cTextLine(nullptr);
    line->setLocalized(false);
    line->setTexture(kFixtureTexture);
    line->setText(u"abc");
    EXPECT_TRUE(line->getLetters().empty());
    EXPECT_FALSE(line->isCharAvail(u'a'));
    EXPECT_FLOAT_EQ(line->getWidth(), 0.0f);
    EXPECT_TRUE(line->isChanged()) << "a letter-mode line without its font stays changed";
    line->show();
    EXPECT_TRUE(line->getSprites().empty());

    // The font arrives after the text: there are no letters to place.
    line->setFont(kFixtureFont);
    EXPECT_FLOAT_EQ(line->getWidth(), 3.0f * kA);
    EXPECT_TRUE(line->getLetters().empty());
    delete line;
}

class TranslatedLayout : public TextLayout
{
protected:
    void beforeTextStart() override
    {
        // The layout translates the stored text once more: it grows.
        translations = {{"key", "ab"}, {"ab", "abc"}};
    }
};

// setText turns "key" into "ab" and makes two letters. The layout translates "ab" again into "abc"
// and measures three glyphs, so placing has to stop after two letters rather than run past the
// pool.
TEST_F(TranslatedLayout, PlacingStopsAtTheEndOfThePool)
{
    cTextLine* line = makeLine();
    line->setText(u"key");
    EXPECT_EQ(line->getText(), u"ab");
    ASSERT_EQ(line->getLetters().size(), 2u);
    EXPECT_FLOAT_EQ(line->getWidth(), 3.0f * kA);
    for (cLetter* letter : line->getLetters())
        EXPECT_TRUE(letter->isVisible());
    // The second letter still shows "b", so the longer text did not shift the letters that exist.
    EXPECT_FLOAT_EQ(line->getLetters()[1]->getTextureRect().left, fixtureLeft(u'b'));
    delete line;
}

}  // namespace
