// The winks on real controls, stepped by frames of 1/60 s unless a case says
// otherwise: the alpha pulse of a control and its children, the repetition
// after a pause, the button's state pictures, the overlay's pulse, and what
// a wink without length or a series without steps does.

#include <cmath>
#include <vector>

#include "effects/wink_effect.h"
#include "effects_world.h"
#include "ui/button.h"

namespace EffectsTest
{
namespace
{

// A button that writes down the state pictures it is asked to show.
class cRecordingButton : public cButtonPrototype
{
public:
    // The button has no parent, so the test that makes it also deletes it.
    cRecordingButton() : cButtonPrototype(nullptr) {}
    // The override only records and never calls the base, so the vector holds the exact order of
    // the requests, repeats included.
    void setStatePicture(eButtonState _state) override { pictures.push_back(_state); }
    std::vector<eButtonState> pictures;
};

// The three pictures form a chain, so an effect that reaches only the direct children of its
// control would be caught at the grandchild.
class Wink : public EffectsWorld
{
protected:
    void SetUp() override
    {
        // The base set-up runs before any control is made, and the tear-down deletes the controls
        // before the base tears down.
        EffectsWorld::SetUp();
        control = new cPicture(nullptr);
        child = new cPicture(control);
        grandchild = new cPicture(child);
    }
    void TearDown() override
    {
        delete control;
        EffectsWorld::TearDown();
    }
    // The effect takes no time argument and reads the length of the frame from the world, so 60
    // calls make one second unless a case sets another length.
    void winkFrames(cWinkEffect& _wink, int _count)
    {
        for (int i = 0; i < _count; ++i)
            _wink.processWinksEffect();
    }
    // Every control of the tree at the same alpha.
    void expectTreeAlpha(Float _alpha, Float _tolerance = 1e-5f)
    {
        for (cControl* c : {static_cast<cControl*>(control), static_cast<cControl*>(child),
                            static_cast<cControl*>(grandchild)})
            EXPECT_NEAR(c->getAlpha(), _alpha, _tolerance);
    }

    cPicture* control = nullptr;
    cPicture* child = nullptr;
    cPicture* grandchild = nullptr;
};

TEST_F(Wink, NoWinksChangeNothingAndTheResetLeavesTheControlAlone)
{
    cWinkEffect wink;
    wink.setParameters(control, false, 1.0f, 0.3f);
    // 0.7 is neither the opaque 1 nor the lower alpha 0.3, so a write of either by the frames or
    // by the reset would show.
    cView::setAlphaRecursive(control, 0.7f);
    wink.wink(0, 0.0f);
    winkFrames(wink, 120);
    expectTreeAlpha(0.7f);
    wink.resetWinksEffect();
    expectTreeAlpha(0.7f);
}

TEST_F(Wink, ThreeWinksFallAndRiseThreeTimesThenLeaveTheTreeOpaque)
{
    cWinkEffect wink;
    wink.setParameters(control, false, 1.0f, 0.3f);
    wink.wink(3, 0.0f);
    Float lowest = 1.0f;
    int bottoms = 0;
    Float previous = 1.0f;
    Bool falling = true;
    int frame = 0;
    // Three winks need about 180 frames. The cap of 400 ends the loop if the effect never stops,
    // and the duration check below then fails.
    for (; frame < 400 && wink.isWinking(); ++frame)
    {
        wink.processWinksEffect();
        const Float alpha = control->getAlpha();
        EXPECT_NEAR(child->getAlpha(), alpha, 1e-6f);
        EXPECT_NEAR(grandchild->getAlpha(), alpha, 1e-6f);
        lowest = std::min(lowest, alpha);
        // The first rise after a fall marks a bottom, and previous still holds the lowest alpha of
        // that fall. If the 0.7 between 1 and 0.3 is spread evenly over the 30 frames of a half,
        // one frame moves about 0.023, so the tolerance of 0.03 covers a bottom missed by one
        // frame.
        if (falling && alpha > previous)
        {
            ++bottoms;
            EXPECT_NEAR(previous, 0.3f, 0.03f) << "a fall goes down to the lower alpha";
        }
        // An unchanged alpha keeps the direction. With 0.32, 0.30, 0.30, 0.33 the flat frame still
        // counts as falling, so the bottom is counted once, at 0.33.
        falling = alpha < previous || (alpha == previous && falling);
        previous = alpha;
    }
    EXPECT_EQ(bottoms, 3);
    EXPECT_GE(lowest, 0.3f - 1e-5f);
    EXPECT_NEAR(frame / 60.0f, 3.0f, 0.1f) << "three winks of one second";
    expectTreeAlpha(1.0f);
    // Idle now: neither more frames nor a reset touch the control.
    cView::setAlphaRecursive(control, 0.6f);
    winkFrames(wink, 60);
    wink.resetWinksEffect();
    expectTreeAlpha(0.6f);
}

TEST_F(Wink, ASeriesRepeatsAfterItsPauseUntilTheResetRestoresTheControl)
{
    cWinkEffect wink;
    wink.setParameters(control, false, 1.0f, 0.3f);
    wink.wink(3, 2.0f);
    // The frames at which a fall begins: the alpha leaves 1.
    std::vector<int> falls;
    Float previous = 1.0f;
    // Three winks of one second and two seconds of pause make a cycle of 5 s, so 12 s hold two
    // full cycles and the start of a third.
    for (int frame = 0; frame < 60 * 12; ++frame)
    {
        wink.processWinksEffect();
        const Float alpha = control->getAlpha();
        // A fall is counted only when the alpha was at 1 and has just left it, so the later frames
        // of the same fall add nothing.
        if (previous >= 1.0f - 1e-6f && alpha < 1.0f - 1e-6f)
            falls.push_back(frame);
        previous = alpha;
    }
    // This must be an assertion that stops the test, because the lines below index the vector up
    // to falls[4].
    ASSERT_GE(falls.size(), 6u);
    // Three winks, then two seconds of rest, then the same again.
    EXPECT_NEAR((falls[3] - falls[0]) / 60.0f, 5.0f, 0.1f);
    // The same wink of two neighbouring series is compared: second with second, three winks and
    // the pause apart.
    EXPECT_NEAR((falls[4] - falls[1]) / 60.0f, 5.0f, 0.1f);
    EXPECT_NEAR((falls[1] - falls[0]) / 60.0f, 1.0f, 0.05f);

    // Into the next pause: the series ends at alpha 1 and sleeps.
    while (wink.getSleepLeft() <= 0.0f)
        wink.processWinksEffect();
    // Half a second is well inside the pause of two seconds, so the effect still counts as winking
    // although nothing moves.
    winkFrames(wink, 30);
    ASSERT_TRUE(wink.isWinking());
    ASSERT_GT(wink.getSleepLeft(), 0.0f);
    expectTreeAlpha(1.0f);
    // The alpha is changed from outside during the pause. A reset here still writes 1, unlike the
    // reset after a finished series, which leaves the control alone.
    cView::setAlphaRecursive(control, 0.4f);
    wink.resetWinksEffect();
    expectTreeAlpha(1.0f);
    EXPECT_FALSE(wink.isWinking());
    // Five seconds are a whole cycle, so a series that survived the reset would start again within
    // them.
    winkFrames(wink, 300);
    expectTreeAlpha(1.0f);
}

TEST_F(Wink, NegativeCountsNeverRunOut)
{
    // Two values show that the sign decides and not -1 alone. One minute would hold 60 winks.
    for (Int count : {-1, -2})
    {
        SCOPED_TRACE(count);
        cWinkEffect wink;
        wink.setParameters(control, false, 1.0f, 0.3f);
        wink.wink(count, 0.0f);
        winkFrames(wink, 60 * 60);
        EXPECT_TRUE(wink.isWinking());
        wink.resetWinksEffect();
        expectTreeAlpha(1.0f);
    }
}

TEST_F(Wink, AButtonSwitchesItsPicturesExactlyAtTheHalvesAndKeepsItsAlpha)
{
    auto* button = new cRecordingButton();
    // The inner block ends the effect before the button is deleted, and the alpha is compared once
    // more after the effect is gone.
    button->setAlpha(0.8f);
    {
        cWinkEffect wink;
        wink.setParameters(button, true, 1.0f, 0.3f);
        wink.wink(3, 0.0f);
        // Read after the start, so the first half is the reference and only later changes of
        // direction count as switches.
        Bool rising = wink.isRising();
        for (int frame = 0; frame < 400 && wink.isWinking(); ++frame)
        {
            const std::size_t shown = button->pictures.size();
            wink.processWinksEffect();
            EXPECT_EQ(button->getAlpha(), 0.8f);
            // Within a half no picture may be requested, not even the same one again.
            if (wink.isRising() == rising)
            {
                EXPECT_EQ(button->pictures.size(), shown) << "frame " << frame;
                continue;
            }
            rising = wink.isRising();
            // Stops the test on a mismatch, so that back() is not called on an empty vector.
            ASSERT_EQ(button->pictures.size(), shown + 1) << "frame " << frame;
            EXPECT_EQ(button->pictures.back(), rising ? BS_HOVER : BS_NORMAL);
        }
        EXPECT_FALSE(wink.isWinking());
        // The first half falls and requests no picture. Each wink then gives hover at its middle
        // and normal at its end, which makes six requests for three winks.
        const std::vector<eButtonState> expected = {BS_HOVER, BS_NORMAL, BS_HOVER,
                                                    BS_NORMAL, BS_HOVER, BS_NORMAL};
        EXPECT_EQ(button->pictures, expected);

        // Stopped in the middle, the button is back on its normal picture.
        wink.wink(-1, 0.0f);
        // 40 frames are 0.67 s, past the switch at 0.5 s and before the end of the wink. The list
        // ended on the normal picture, so hover can only come from this new wink.
        winkFrames(wink, 40);
        ASSERT_EQ(button->pictures.back(), BS_HOVER);
        wink.resetWinksEffect();
        EXPECT_EQ(button->pictures.back(), BS_NORMAL);
    }
    EXPECT_EQ(button->getAlpha(), 0.8f);
    delete button;
}

TEST_F(Wink, AFrameLongerThanAHalfSwitchesOnceAndTheNewHalfIsWhole)
{
    cWinkEffect wink;
    wink.setParameters(control, false, 1.0f, 0.3f);
    wink.wink(3, 0.0f);
    // A half lasts 0.5 s, so this frame overshoots it by 0.3 s. The excess is dropped: the rise
    // starts with its full 0.5 s, at the lower alpha.
    frameTime(0.8f);
    wink.processWinksEffect();
    EXPECT_TRUE(wink.isRising());
    EXPECT_EQ(wink.getHalfWinkTimeLeft(), 0.5f);
    // A wink is counted off when its rise ends, not at its bottom, so the count drops to 2 only
    // with the next frame.
    EXPECT_EQ(wink.getWinksLeft(), 3);
    expectTreeAlpha(0.3f);
    wink.processWinksEffect();
    EXPECT_FALSE(wink.isRising());
    EXPECT_EQ(wink.getWinksLeft(), 2);
}

TEST_F(Wink, DestroyingAWinkingEffectRestoresItsControl)
{
    {
        cWinkEffect wink;
        wink.setParameters(control, false, 1.0f, 0.3f);
        wink.wink(-1, 0.0f);
        winkFrames(wink, 20);
        // Makes sure the alpha has really moved, as otherwise the check after the block would pass
        // without any restoring.
        ASSERT_LT(control->getAlpha(), 0.9f);
    }
    expectTreeAlpha(1.0f);
}

// A wink without length would divide by its half: its alpha became NaN.
TEST_F(Wink, AWinkWithoutLengthShowsNothing)
{
    for (Float time : {0.0f, -1.0f})
    {
        SCOPED_TRACE(time);
        cView::setAlphaRecursive(control, 0.9f);
        cWinkEffect wink;
        wink.setParameters(control, false, time, 0.3f);
        wink.wink(3, 0.0f);
        winkFrames(wink, 10);
        // The wink does not stay active without a length, and the starting alpha of 0.9 is left as
        // it was.
        EXPECT_FALSE(wink.isWinking());
        expectTreeAlpha(0.9f);
        // A running wink whose length is taken away stands still.
        wink.setParameters(control, false, 1.0f, 0.3f);
        wink.wink(-1, 0.0f);
        winkFrames(wink, 5);
        wink.setParameters(control, false, time, 0.3f);
        winkFrames(wink, 5);
        // Where the alpha stands is left open here; it only has to remain a number.
        EXPECT_FALSE(std::isnan(control->getAlpha()));
    }
}

class OverlayWink : public Wink
{
protected:
    void SetUp() override
    {
        Wink::SetUp();
        overlay = new cPicture(nullptr);
        // A bit set beforehand shows that the effect adds and removes only its own bit 4 and keeps
        // the others.
        control->setRenderType(0x20);
    }
    void TearDown() override
    {
        delete overlay;
        Wink::TearDown();
    }
    cPicture* overlay = nullptr;
};

TEST_F(OverlayWink, EndlessShowsTheOverlayAboveItsFloorUntilTheReset)
{
    cOverlayWinkEffect wink;
    wink.setParameters(control, overlay, 1.0f, 0.25f, 0.5f, 3);
    wink.wink(-1);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(control->getFlags(), 0x20u | 4u);
    Float lowest = 1.0f;
    Float highest = 0.0f;
    int at_floor = 0;
    for (int frame = 0; frame < 60 * 5; ++frame)
    {
        wink.processWinksEffect();
        lowest = std::min(lowest, overlay->getAlpha());
        highest = std::max(highest, overlay->getAlpha());
        // The comparison adds 1 for each frame exactly at the floor. Exact equality works because
        // the alpha is held at 0.25 and not merely brought near it.
        at_floor += overlay->getAlpha() == 0.25f;
    }
    EXPECT_EQ(lowest, 0.25f);
    EXPECT_GT(highest, 0.9f);
    EXPECT_GT(at_floor, 0);
    wink.resetWinksEffect();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getAlpha(), 0.0f);
    EXPECT_EQ(control->getFlags(), 0x20u);
    EXPECT_EQ(wink.getWinks(), 0);
}

TEST_F(OverlayWink, AnotherCountHidesTheOverlayAndClearsTheFlag)
{
    cOverlayWinkEffect wink;
    wink.setParameters(control, overlay, 1.0f, 0.25f, 0.5f, 3);
    wink.wink(-1);
    // No frame runs between the two calls, so the second call itself has to hide the overlay and
    // clear the bit.
    wink.wink(2);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getAlpha(), 0.0f);
    EXPECT_EQ(control->getFlags(), 0x20u);
}

// A series of no steps took its step count modulo 0, and a cycle without
// length never let the reduction of the elapsed time end.
TEST_F(OverlayWink, NoStepsOrNoLengthNeitherCrashNorHang)
{
    {
        cOverlayWinkEffect wink;
        wink.setParameters(control, overlay, 1.0f, 0.25f, 0.1f, 0);
        wink.wink(-1);
        for (int frame = 0; frame < 120; ++frame)
            wink.processWinksEffect();
        EXPECT_GE(overlay->getAlpha(), 0.25f);
    }
    for (Float time : {0.0f, -2.0f})
    {
        SCOPED_TRACE(time);
        cOverlayWinkEffect wink;
        wink.setParameters(control, overlay, time, 0.25f, 0.1f, 3);
        wink.wink(-1);
        // The endless count is refused at once for such a length, so the frames below have nothing
        // to reduce.
        EXPECT_EQ(wink.getWinks(), 0);
        for (int frame = 0; frame < 10; ++frame)
            wink.processWinksEffect();
    }
}

}  // namespace
}  // namespace EffectsTest
