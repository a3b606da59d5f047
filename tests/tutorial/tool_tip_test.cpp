// The tooltip bubble: its place beside a point and its mirroring, its size
// class by the length of its text, its fade on real time, and layouts as
// other tools write them (UTF-16 with a BOM, texts sharing a tag).

#include <gtest/gtest.h>

#include "tooltip_world.h"
#include "ui/multiline_text.h"
#include "ui/view_registry.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

// size (200, 100), Offset (10, 10), lug on the upper edge.
const char* const kPlacedBubble = R"(<Bubble>
  <Panel Visible="0" Enable="1" size="200 100" Offset="10 10" upper_lug="1"/>
</Bubble>)";
// The same box as kPlacedBubble but for x_flipping, which at 0 holds the bubble above its point
// even in the upper half of the window, where the other one opens below.
const char* const kAboveBubble = R"(<Bubble>
  <Panel Visible="0" Enable="1" size="200 100" Offset="10 10" upper_lug="1" x_flipping="0"/>
</Bubble>)";
// Limits 10 and 20 (a third of 5 that takes no part); class 2 has no picture
// in the second one.
const char* const kClassesBubble = R"(<Bubble
    Picture0="UI/Tooltip/text_back0.png" Picture0_size="170 46" max_text_length0="10"
    Picture1="UI/Tooltip/text_back1.png" Picture1_size="230 70" max_text_length1="20"
    Picture2="UI/Tooltip/text_back2.png" Picture2_size="290 110" max_text_length2="5">
  <Panel Visible="0" Enable="1" size="1 1"/>
</Bubble>)";
// Without length limits only an empty text fits class 0; a single letter already goes past both
// classes that have a picture.
const char* const kNoLimitsBubble = R"(<Bubble
    Picture0="UI/Tooltip/text_back0.png" Picture0_size="170 46"
    Picture1="UI/Tooltip/text_back1.png" Picture1_size="230 70">
  <Panel Visible="0" Enable="1" size="1 1"/>
</Bubble>)";
// The delay and the text inside let one layout show both the wait before the fade and the children
// following the bubble's alpha.
const char* const kFadingBubble = R"(<Bubble ShowDelayTime="0.4">
  <Panel Visible="0" Enable="1" size="200 100" Picture="UI/Tooltip/text_back0.png"/>
  <Texts><Text Tag="Text" Visible="1" Enable="1" Localized="0" String="x" size="100 20"
               Font="Fonts/main.fnt" Texture="Fonts/main.png"/></Texts>
</Bubble>)";

// Two lines and an icon laid out off the lug on the upper edge, their block
// from 14 above the centre to 22 below it.
const char* const kTextBubble = R"(<Bubble>
  <Panel Visible="0" Enable="1" size="200 60" Offset="10 10" upper_lug="1"/>
  <Texts>
    <Descr Tag="Descr" Visible="1" Enable="1" Localized="0" String="x" position="0 -4"
           size="180 20" Font="Fonts/main.fnt" Texture="Fonts/main.png"/>
    <Progress Tag="Progress" Visible="1" Enable="1" Localized="0" String="y" position="0 16"
              size="180 12" Font="Fonts/main.fnt" Texture="Fonts/main.png"/>
  </Texts>
  <Pics><Icon Tag="Icon" Visible="1" Enable="1" position="-60 6" size="16 16"/></Pics>
</Bubble>)";

// Puts the layouts above under paths that bubbleFrom() can load. The bubbles it returns belong to
// the test, which deletes them.
class Bubble : public TooltipWorld
{
protected:
    Bubble()
    {
        m_bubbles = {{"Test/placed.xml", kPlacedBubble},   {"Test/above.xml", kAboveBubble},
                     {"Test/classes.xml", kClassesBubble}, {"Test/nolimits.xml", kNoLimitsBubble},
                     {"Test/fading.xml", kFadingBubble},   {"Test/text.xml", kTextBubble}};
    }
};

// The centre lies Offset plus half the size away from the point, 110 across and 60 down for this
// 200 x 100 box: (400, 300) gives (510, 360), and (600, 400), opening left and above, gives (490,
// 340). A bubble that then straddles an edge is pulled inside.
TEST_F(Bubble, OpensTowardsTheMiddleAndStaysOnTheScreen)
{
    struct sRow
    {
        const char* what;
        const char* layout;
        Vector2 point;
        // -1 leaves the choice to the point itself; the other values here fix the corner to open
        // from, wherever the point lies.
        Int quarter;
        Vector2 centre;
        Bool mirrored_x;
        Bool mirrored_y;
    };
    // From x 1000 the box opens left over 790 to 990, crosses 800 and is moved to centre 700. From
    // 1050 it covers 840 to 1040, crosses no edge and is left there. From y 80 the bubble without
    // flipping is centred on 20 and moved down to 50, its half height.
    const sRow rows[] = {
        {"the middle opens right and below",
         "Test/placed.xml",
         {400, 300},
         -1,
         {510, 360},
         false,
         false},
        {"lower right opens left and above",
         "Test/placed.xml",
         {600, 400},
         -1,
         {490, 340},
         true,
         true},
        {"quarter 5 counts as the corner (0, 0)",
         "Test/placed.xml",
         {600, 400},
         5,
         {710, 460},
         false,
         false},
        {"quarter 3 is that corner too",
         "Test/placed.xml",
         {600, 400},
         3,
         {710, 460},
         false,
         false},
        {"quarter 1 opens as from (800, 600)",
         "Test/placed.xml",
         {600, 400},
         1,
         {490, 340},
         true,
         true},
        {"no flipping keeps it above, pulled inside",
         "Test/above.xml",
         {400, 80},
         -1,
         {510, 50},
         false,
         true},
        {"straddling the right edge is pulled back",
         "Test/placed.xml",
         {1000, 400},
         -1,
         {700, 340},
         true,
         true},
        {"wholly past the right edge stays",
         "Test/placed.xml",
         {1050, 400},
         -1,
         {940, 340},
         true,
         true},
        {"straddling the top is pulled down",
         "Test/placed.xml",
         {100, -70},
         -1,
         {210, 50},
         false,
         false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new bubble for each row, so that no quarter or mirroring carries over from the row
        // before.
        cToolTip* tip = bubbleFrom(row.layout);
        tip->setQuarter(row.quarter);
        tip->updatePos(row.point);
        EXPECT_EQ(tip->getPosition(), row.centre);
        // The flags tell the side the bubble opened to and are not changed by the pull inside: the
        // row at x 1000 is moved from 890 to 700 and still reads mirrored.
        EXPECT_EQ(tip->getInverceX(), row.mirrored_x);
        EXPECT_EQ(tip->getInverceY(), row.mirrored_y);
        delete tip;
    }
}

// The block is shifted as a whole by 8 when the bubble opens above, so Descr goes from -4 to -12
// and Progress from 16 to 8. Negating each offset on its own would put Progress above Descr.
TEST_F(Bubble, ItsTextsKeepOffTheLugWhicheverWayItOpens)
{
    struct sRow
    {
        const char* what;
        Vector2 point;
        // Offsets from the bubble's centre.
        Float descr_y;
        Float progress_y;
        Float icon_y;
    };
    // One bubble moved from place to place, as the manager moves its own.
    const sRow rows[] = {
        {"below the point: as laid out", {400, 300}, -4, 16, 6},
        {"above the point: the block from 22 above to 14 below, lines in order",
         {600, 400},
         -12,
         8,
         -2},
        {"above again: unchanged", {620, 420}, -12, 8, -2},
        {"below again: back as laid out", {200, 100}, -4, 16, 6},
    };
    cToolTip* tip = bubbleFrom("Test/text.xml");
    // The third row opens above twice running: a shift added to the current place instead of the
    // laid-out one would put Descr at -20 there, not -12.
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        tip->updatePos(row.point);
        const Vector2 centre = tip->getPosition();
        EXPECT_EQ(tip->getText(u"Descr")->getPosition(), centre + Vector2(0.0f, row.descr_y));
        EXPECT_EQ(tip->getText(u"Progress")->getPosition(), centre + Vector2(0.0f, row.progress_y));
        // Sideways nothing moves: the icon stays 60 left of the centre in every row.
        EXPECT_EQ(tip->getPic(u"Icon")->getPosition(), centre + Vector2(-60.0f, row.icon_y));
    }
    delete tip;
}

// The limits are inclusive: with 10 and 20, a text of 10 units is class 0, one of 11 is class 1,
// and one of 21 is class 2.
TEST_F(Bubble, TheTextsLengthInUtf16UnitsChoosesTheBackdrop)
{
    struct sRow
    {
        const char* what;
        const char* layout;
        std::u16string text;
        const char* picture;
        Vector2 size;
    };
    // Nine digits and a surrogate pair make 11 units, so ten visible characters go to class 1.
    // Where the class has no picture, the name is empty and the Panel's own size of 1 x 1 stays.
    const sRow rows[] = {
        {"10 units", "Test/classes.xml", u"0123456789", "ui/tooltip/text_back0.png", {170, 46}},
        {"11 units", "Test/classes.xml", u"0123456789a", "ui/tooltip/text_back1.png", {230, 70}},
        {"ten characters, one outside the BMP",
         "Test/classes.xml",
         u"012345678\U0001F370",
         "ui/tooltip/text_back1.png",
         {230, 70}},
        {"21 units, whatever the third limit",
         "Test/classes.xml",
         u"0123456789abcdefghijk",
         "ui/tooltip/text_back2.png",
         {290, 110}},
        {"no limits: empty", "Test/nolimits.xml", u"", "ui/tooltip/text_back0.png", {170, 46}},
        {"no limits: one letter, a class without picture", "Test/nolimits.xml", u"a", "", {1, 1}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cToolTip* tip = bubbleFrom(row.layout);
        const WString text(row.text);
        tip->setBubbleSize(cToolTip::kSizeByText, &text);
        // Picture names come back in lower case, although the layouts write UI/Tooltip.
        EXPECT_EQ(tip->getPictureName(), row.picture);
        EXPECT_EQ(tip->getSize(), row.size);
        delete tip;
    }
    cToolTip* tip = bubbleFrom("Test/classes.xml");
    // A class number out of range throws a String instead of falling back to some size.
    EXPECT_THROW(tip->setBubbleSize(4), String);
    delete tip;
}

// Takes one bubble through its states in order: waiting at alpha 0, asked for again, fading to 1,
// then hidden and shown anew. The timer runs at double speed throughout, so a wait on game time
// would end after four frames of 0.05 s instead of eight.
TEST_F(Bubble, FadesInAfterItsDelayOnRealTimeWhateverTheGameSpeed)
{
    cToolTip* tip = bubbleFrom("Test/fading.xml");
    cMultilineText* text = tip->getText(u"Text");
    ASSERT_TRUE(text);
    getTimer()->setSpeed(2.0f);
    frameOf(0.05f);
    tip->setShowing();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getAlpha(), 0.0f);
    EXPECT_EQ(text->getAlpha(), 0.0f) << "the children fade with it";
    Float waited = 0.0f;
    // Eight frames, 0.4 s in all. The bound is 0.39 and not 0.4 so that rounding in the sum cannot
    // add a ninth.
    for (; waited < 0.39f; waited += 0.05f)
    {
        frameOf(0.05f);
        ASSERT_EQ(tip->getAlpha(), 0.0f) << waited;
    }
    // The delay counts real time: at double speed it would be over by now.
    tip->setShowing();
    // About 0 is left after the eight frames; a delay started over would read 0.4.
    EXPECT_GT(tip->getDelayLeft(), -0.01f) << "a second request keeps the delay running";
    EXPECT_LT(tip->getDelayLeft(), 0.06f);
    Float faded = 0.0f;
    // The second condition ends the loop after about a second should the alpha never reach 1.
    while (tip->getAlpha() < 1.0f && faded < 1.0f)
    {
        frameOf(0.05f);
        faded += 0.05f;
    }
    EXPECT_EQ(tip->getAlpha(), 1.0f);
    EXPECT_EQ(text->getAlpha(), 1.0f);
    // At 3.3 a second a frame adds 0.165, so the fade takes seven frames, or 0.35 s; the tolerance
    // allows two frames either way.
    EXPECT_NEAR(faded, 0.3f + 0.05f, 0.11f) << "about 1 / 3.3 s, after the delay's last frame";

    // A frame without time changes nothing.
    tip->setHiding();
    tip->setShowing();
    // Leaves no elapsed time for process(), which is called directly below because frameOf() would
    // move the clock.
    getTimer()->reset();
    const Float delay = tip->getDelayLeft();
    tip->process();
    EXPECT_EQ(tip->getDelayLeft(), delay);
    EXPECT_EQ(delay, 0.4f) << "hidden and shown again, the delay starts over";
    EXPECT_EQ(tip->getAlpha(), 0.0f) << "and the alpha at 0";
    // The speed belongs to the timer and not to the bubble, so deleting the bubble would not put
    // it back.
    getTimer()->setSpeed(1.0f);
    delete tip;
}

// This layout gives no ShowDelayTime, so there is no wait, and a single frame of 0.05 s already
// brings the first step of the fade.
TEST_F(Bubble, ShownWithoutDelayItFadesFromTheNextFrame)
{
    cToolTip* tip = bubbleFrom("Test/placed.xml");
    frameOf(0.05f);
    tip->setShowing();
    frameOf(0.05f);
    EXPECT_NEAR(tip->getAlpha(), 0.05f * cToolTip::kFadeSpeed, 0.01f);
    tip->setHiding();
    EXPECT_FALSE(tip->isVisible()) << "hidden at once, no fade-out";
    delete tip;
}

TEST_F(Bubble, LayoutsInUtf8AndUtf16ReadAlike)
{
    // bubble_utf16.xml is bubble_utf8.xml through iconv -t UTF-16 (with its
    // BOM), its declaration saying so.
    for (const char* layout : {"Test/bubble_utf8.xml", "Test/bubble_utf16.xml"})
    {
        SCOPED_TRACE(layout);
        // Counted before the bubble is made and compared after its deletion: a child left behind
        // would keep the number higher.
        const std::size_t views = UI::allViews().size();
        cToolTip* tip = bubbleFrom(layout);
        EXPECT_EQ(tip->getShowDelay(), 0.25f);
        EXPECT_TRUE(tip->hasUpperLug()) << "no Panel: the defaults";
        EXPECT_EQ(tip->getPictureName(), "");
        EXPECT_EQ(tip->getChildren().size(), 4u) << "three texts and a picture, tagged or not";
        cMultilineText* first = tip->getText(u"Text");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->getText(), WString(u"\U0001F370\U0001F370")) << "the first keeps the tag";
        Int shown = 0;
        // getText() reaches only the first of two texts with one tag, so the visible ones are
        // counted over the children themselves.
        tip->forEachChild([&](cView* _child) { shown += _child->isVisible() ? 1 : 0; });
        EXPECT_EQ(shown, 4) << "both texts of one tag are shown";
        ASSERT_TRUE(tip->getPic(u"What"));
        EXPECT_EQ(tip->getPic(u"Missing"), nullptr);
        EXPECT_EQ(tip->getText(u""), nullptr) << "an untagged text is out of reach";
        // No child has this tag; the three calls must return without throwing and leave the bubble
        // as it was.
        tip->hidePic(u"Missing");
        tip->setText(u"Missing", u"ignored");
        tip->showText(u"Missing", true);
        // Four units: class 1, not class 0 as two characters would be.
        tip->setBubbleSize(cToolTip::kSizeByText);
        // Given no text, the call measures what the bubble already holds: two characters of two
        // units each.
        EXPECT_EQ(tip->getPictureName(), "ui/tooltip/text_back1.png");
        tip->hidePic(u"What");
        EXPECT_FALSE(tip->getPic(u"What")->isVisible());
        // Setting a picture also shows the icon again after hidePic(), without a separate call.
        tip->setPic(u"What", "UI/Tooltip/lug.png");
        EXPECT_TRUE(tip->getPic(u"What")->isVisible());
        delete tip;
        EXPECT_EQ(UI::allViews().size(), views) << "the children go with the bubble";
    }
}

}  // namespace
