// Wrapped text on the fixture font of text_test_support.h: "a", "b" and "c"
// are 25.6 pixels wide, a space 10. Paragraphs, both wrap styles, the
// vertical alignment, the deferred rebuild and what reaches the lines.

#include "ui/multiline_text.h"
#include "text_test_support.h"

using namespace ui_test;

namespace
{

// Fixture that loads a text from an attribute string and reduces it to the strings of its lines,
// so that a test can compare a whole layout with one list.
class MultilineTexts : public TextWorld
{
protected:
    // The two entries form a chain: a first lookup turns IDS_FIRST into "one", a second turns
    // "one" into "two". The number of lookups can therefore be read from the text itself.
    void beforeTextStart() override { translations = {{"IDS_FIRST", "one"}, {"one", "two"}}; }

    // The text has no parent, so the caller must delete it. The position and the interlinear of 30
    // are fixed here, and the expected coordinates of the tests below are computed from them.
    cMultilineText* load(const std::string& _attributes)
    {
        auto* text = new cMultilineText(nullptr);
        text->loadXML(layoutOf("<Multi " + fixtureFontAttributes() +
                               " position=\"100 200\" Interlinear=\"30\" " + _attributes + "/>"));
        return text;
    }
    static std::vector<std::u16string> texts(const cMultilineText* _text)
    {
        // The strings are copied, so the result stays usable after the text and its lines are
        // deleted.
        std::vector<std::u16string> result;
        for (cTextLine* line : _text->getLines())
            result.push_back(line->getText());
        return result;
    }
    // Loads a wrapped text and sets its text in code (tabs and all).
    std::vector<std::u16string> wrap(const char* _style, const char* _width,
                                     const std::u16string& _text)
    {
        // The width stays a string, so that zero and negative boxes go through the layout's own
        // parsing too.
        cMultilineText* text = load(std::string("Localized=\"0\" WrapText=\"1\" WrapStyle=\"") +
                                    _style + "\" size=\"" + _width + " 200\"");
        // With true the lines are made within the call. Without it they would wait for the next
        // frame, and no step is run here before they are read.
        text->setText(_text, true);
        std::vector<std::u16string> result = texts(text);
        delete text;
        return result;
    }
};

using Lines = std::vector<std::u16string>;

TEST_F(MultilineTexts, ParagraphsSplitAtLineFeeds)
{
    struct sRow
    {
        const char16_t* text;
        Lines lines;
    };
    // A line feed between two paragraphs can make an empty line, but one at the end of the text
    // opens none. The two characters "/n" count as a line feed, while a carriage return stays in
    // its line. The last row is 4 * 51.2 + 3 * 10 = 234.8 pixels wide in a box of 60.
    const sRow rows[] = {
        {u"", {}},
        {u"a\nb\n", {u"a", u"b"}},
        {u"a\n\nb", {u"a", u"", u"b"}},
        {u"a/nb", {u"a", u"b"}},
        {u"a\rb", {u"a\rb"}},
        // Without WrapText a paragraph wider than the box stays whole.
        {u"ab ab ab ab", {u"ab ab ab ab"}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::string(WString(row.text).toString()));
        cMultilineText* text = load("Localized=\"0\" size=\"60 200\"");
        text->setText(row.text, true);
        EXPECT_EQ(texts(text), row.lines);
        delete text;
    }
}

TEST_F(MultilineTexts, StyleZeroBreaksAtSpacesOnly)
{
    struct sRow
    {
        const char16_t* text;
        Lines lines;
    };
    // In a box of 60, "ab" takes 51.2 and fits, while "ab ab" takes 112.4 and breaks. The space at
    // the break belongs to neither line.
    const sRow rows[] = {
        {u"ab ab", {u"ab", u"ab"}},
        // A word wider than the box stays whole, alone.
        {u"abcabc", {u"abcabc"}},
        {u"a abcabc b", {u"a", u"abcabc", u"b"}},
        // A leading space keeps the word and is followed by an empty line.
        {u" abcabc", {u" abcabc", u""}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::string(WString(row.text).toString()));
        EXPECT_EQ(wrap("0", "60", row.text), row.lines);
    }
}

TEST_F(MultilineTexts, OtherStylesSplitLongWordsAndTrimContinuations)
{
    struct sRow
    {
        const char* width;
        const char16_t* text;
        Lines lines;
    };
    // At width 60 two letters take 51.2 and three 76.8, so "abcabc" is cut into pairs, and the
    // space after a pair is dropped. Even a box with no room at all takes one character a line, so
    // wrapping still moves forward at width 0 or -5.
    const sRow rows[] = {
        // Halving: "abc" is too wide, "ab" fits.
        {"60", u"abcabc", {u"ab", u"ca", u"bc"}},
        {"60", u"abcabc  \tab", {u"ab", u"ca", u"bc", u"ab"}},
        {"60", u"ab ab", {u"ab", u"ab"}},
        // A box narrower than any character: one character a line.
        {"1", u"abc", {u"a", u"b", u"c"}},
        {"1", u"a b", {u"a", u"b"}},
        {"1", u"   ", {u" ", u" ", u" "}},
        {"0", u"ab", {u"a", u"b"}},
        {"-5", u"ab", {u"a", u"b"}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.width) + " " + WString(row.text).toString());
        const Lines lines = wrap("1", row.width, row.text);
        EXPECT_EQ(lines, row.lines);
        // Starts at the second line, because only continuations are held to the trimming rule.
        for (std::size_t k = 1; k < lines.size(); ++k)
        {
            const std::u16string& line = lines[k];
            // Lines of nothing but blanks are exempt: three spaces at width 1 give three lines of
            // one space each.
            if (line.find_first_not_of(u" \t") == std::u16string::npos)
                continue;
            EXPECT_NE(line.front(), u' ');
            EXPECT_NE(line.front(), u'\t');
            EXPECT_NE(line.back(), u' ');
            EXPECT_NE(line.back(), u'\t');
        }
    }
}

TEST_F(MultilineTexts, VerticalAlignmentShiftsTheBlock)
{
    struct sRow
    {
        const char* align;
        // Expected y of the first line. Style 1 starts half an interlinear below the box's top,
        // 100 + 15 = 115. Style 2 puts the last line half an interlinear above the bottom, 300 -
        // 15 = 285, so the first is at 225. Values without a style of their own start at the
        // text's y.
        Float first;
    };
    // Three lines, interlinear 30, box height 200, at y = 200.
    const sRow rows[] = {
        {"0", 200.0f - 30.0f},
        {"1", 200.0f - 100.0f + 15.0f},
        {"2", 200.0f + 100.0f - 15.0f - 60.0f},
        {"3", 200.0f},
        {"5", 200.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.align);
        cMultilineText* text =
            load(std::string("Localized=\"0\" size=\"60 200\" String=\"a/nb/nc\" "
                             "VerticalAlign=\"") +
                 row.align + "\"");
        ASSERT_EQ(text->getLines().size(), 3u);
        EXPECT_FLOAT_EQ(text->getLines()[0]->getPosition().y, row.first);
        EXPECT_FLOAT_EQ(text->getLines()[2]->getPosition().y, row.first + 60.0f);
        EXPECT_FLOAT_EQ(text->getLines()[1]->getPosition().x, 100.0f);
        delete text;
    }
}

TEST_F(MultilineTexts, ChangesAreRebuiltOnceInTheNextFrame)
{
    cMultilineText* text = load(
        "Localized=\"0\" size=\"60 200\" String=\"a\" Visible=\"1\" "
        "Enable=\"1\"");
    // The counter is static and shared by all texts, so the test compares differences with this
    // start value and not absolute numbers.
    const ULong rebuilds = cMultilineText::getRebuildCount();
    text->setText(u"a");
    step();
    EXPECT_EQ(cMultilineText::getRebuildCount(), rebuilds) << "the same text does nothing";

    // Kept for its address only. The rebuild replaces the lines, so this pointer must not be
    // followed after the step.
    cTextLine* old_line = text->getLines().front();
    // Two changes before one frame cost one rebuild, and only the later text is laid out.
    text->setText(u"b");
    text->setText(u"b\nc");
    EXPECT_TRUE(text->isRebuildDue());
    step();
    EXPECT_EQ(cMultilineText::getRebuildCount(), rebuilds + 1);
    EXPECT_EQ(texts(text), (Lines{u"b", u"c"}));
    step();
    EXPECT_EQ(cMultilineText::getRebuildCount(), rebuilds + 1);
    EXPECT_NE(text->getLines().front(), old_line);
    // The text itself is not drawn; its lines enter the draw set on their own.
    EXPECT_FALSE(text->isInDrawSet());
    EXPECT_TRUE(text->getLines().front()->isInDrawSet());
    delete text;
}

TEST_F(MultilineTexts, LocalizedTextIsLookedUpAtEveryRebuild)
{
    cMultilineText* text = load("size=\"60 200\" String=\"IDS_FIRST\"");
    EXPECT_EQ(text->getText(), u"one");
    EXPECT_EQ(texts(text), Lines{u"one"});
    // The lookup starts from the stored text, which loading has already replaced by "one", so a
    // second layout yields "two" although nobody set a new text.
    text->makeLines();
    EXPECT_EQ(text->getText(), u"two");
    delete text;
}

TEST_F(MultilineTexts, AlphaAndColourReachTheLines)
{
    cMultilineText* text =
        load("Localized=\"0\" size=\"60 200\" String=\"a/nb\" Color=\"FF102030\"");
    EXPECT_EQ(text->getLines().front()->getColorDWORD(), 0xFF102030u);
    text->setAlpha(0.5f);
    for (cTextLine* line : text->getLines())
        EXPECT_FLOAT_EQ(line->getAlpha(), 0.5f);
    // The colour carries a full alpha byte, yet the line made next must still have the 0.5 set
    // before.
    text->setLinesColor(0xFF00FF00u);
    text->setText(u"c", true);
    EXPECT_FLOAT_EQ(text->getLines().front()->getAlpha(), 0.5f) << "lines made later";
    // The mask drops the alpha byte, which is not part of this comparison.
    EXPECT_EQ(text->getLines().front()->getColorDWORD() & 0x00FFFFFFu, 0x0000FF00u);
    delete text;
}

TEST_F(MultilineTexts, TextSizeAndCopies)
{
    cMultilineText* text = load("Localized=\"0\" size=\"60 200\" String=\"abc/na\"");
    // The width is that of the widest line, "abc". The height is one interlinear step of 30
    // between the two lines plus 32 for a line.
    const Vector2 size = text->getTextSize();
    EXPECT_FLOAT_EQ(size.x, 3.0f * 25.6f);
    EXPECT_FLOAT_EQ(size.y, 30.0f + 32.0f);

    // A copy takes neither text nor lines and waits for a rebuild, but it has a prototype parented
    // to itself. The font of the line made below shows that the prototype's settings came along.
    cMultilineText copy(*text);
    EXPECT_TRUE(copy.getLines().empty());
    EXPECT_TRUE(copy.getText().empty());
    EXPECT_TRUE(copy.isRebuildDue());
    EXPECT_EQ(copy.getPrototype()->getParent(), &copy);
    copy.setText(u"ab", true);
    ASSERT_EQ(copy.getLines().size(), 1u);
    EXPECT_EQ(copy.getLines().front()->getFont(), kFixtureFont);
    EXPECT_EQ(cMultilineText(nullptr).getTextSize().x, 0.0f);
    delete text;
}

}  // namespace
