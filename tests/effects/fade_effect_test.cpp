// The fade over frames of 1/60 s run by the process pass: how long a fade
// takes, the frame on which it completes, clamped targets, what a fade to 0
// leaves, and a fade started from the completion callback.

#include "effects/fade_effect.h"
#include "effects_world.h"

namespace EffectsTest
{
namespace
{

class Fade : public EffectsWorld
{
protected:
    // Frames until the alpha reaches _target (at most 10 s); their time.
    Float secondsToReach(cFadeEffect& _fade, Float _target)
    {
        int count = 0;
        while (count < 600 && _fade.getAlpha() != _target)
        {
            frame();
            ++count;
        }
        return count / 60.0f;
    }
};

TEST_F(Fade, AFadeInReachesItsTargetThenCompletesOnTheNextFrame)
{
    cFadeEffect fade(0.0f);
    int calls = 0;
    fade.start({1.0f, 0.5f, [&calls] { ++calls; }});
    EXPECT_FALSE(fade.isFinished());
    EXPECT_TRUE(fade.isVisible());
    EXPECT_TRUE(fade.isEnabled());
    EXPECT_NEAR(secondsToReach(fade, 1.0f), 0.5f, 1.5f / 60.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fade.isFinished());
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fade.isFinished());
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fade.getAlpha(), 1.0f);
    EXPECT_TRUE(fade.isVisible());
}

TEST_F(Fade, AFadeOutTakesItsShareOfTheTimeAndEndsHiddenAndDisabled)
{
    cFadeEffect fade(0.5f);
    fade.start({0.0f, 1.0f, nullptr});
    EXPECT_NEAR(secondsToReach(fade, 0.0f), 0.5f, 1.5f / 60.0f);
    EXPECT_TRUE(fade.isVisible());
    frame();
    EXPECT_TRUE(fade.isFinished());
    EXPECT_FALSE(fade.isVisible());
    EXPECT_FALSE(fade.isEnabled());
}

TEST_F(Fade, NothingToFadeCompletesOnTheNextFrame)
{
    struct sCase
    {
        const char* name;
        Float from;
        sFadeParams params;
        Float end;
    };
    const sCase cases[] = {
        {"target equal to the alpha", 0.6f, {0.6f, 1.0f, nullptr}, 0.6f},
        {"no time", 0.2f, {0.9f, 0.0f, nullptr}, 0.9f},
        {"negative time", 0.9f, {0.3f, -1.0f, nullptr}, 0.3f},
        {"above 1", 0.4f, {1.5f, 0.0f, nullptr}, 1.0f},
        {"below 0", 0.4f, {-1.0f, 0.0f, nullptr}, 0.0f},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cFadeEffect fade(c.from);
        int calls = 0;
        sFadeParams params = c.params;
        params.callback = [&calls] { ++calls; };
        fade.start(params);
        EXPECT_EQ(fade.getTarget(), c.end);
        EXPECT_EQ(fade.getAlpha(), c.from) << "nothing changes before a frame";
        frame();
        EXPECT_TRUE(fade.isFinished());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(fade.getAlpha(), c.end);
        EXPECT_EQ(fade.isVisible(), c.end > 0.0f);
    }
}

TEST_F(Fade, TargetsOutsideTheRangeFadeToItsEnds)
{
    cFadeEffect fade(0.5f);
    fade.start({1.5f, 1.0f, nullptr});
    EXPECT_NEAR(secondsToReach(fade, 1.0f), 0.5f, 1.5f / 60.0f);
    fade.start({-1.0f, 1.0f, nullptr});
    EXPECT_NEAR(secondsToReach(fade, 0.0f), 1.0f, 1.5f / 60.0f);
}

TEST_F(Fade, TheConstructorClampsAndHidesATransparentFade)
{
    cFadeEffect none(0.0f);
    EXPECT_FALSE(none.isVisible());
    EXPECT_FALSE(none.isEnabled());
    EXPECT_EQ(none.getAlpha(), 0.0f);
    cFadeEffect below(-3.0f);
    EXPECT_FALSE(below.isVisible());
    EXPECT_EQ(below.getAlpha(), 0.0f);
    cFadeEffect above(2.0f);
    EXPECT_TRUE(above.isVisible());
    EXPECT_TRUE(above.isEnabled());
    EXPECT_EQ(above.getAlpha(), 1.0f);
    EXPECT_TRUE(above.isFinished());
    frames(5);
    EXPECT_EQ(above.getAlpha(), 1.0f) << "a finished fade leaves the alpha alone";
}

// A fade started from the completion callback lost its callback to the end
// of the completion step, and a fade begun from 0 was hidden and disabled
// again at once.
TEST_F(Fade, AFadeStartedFromTheCallbackKeepsItsCallbackAndRuns)
{
    cFadeEffect fade(1.0f);
    int out_done = 0;
    int in_done = 0;
    fade.start({0.0f, 0.2f,
                [&]
                {
                    ++out_done;
                    fade.start({1.0f, 0.2f, [&in_done] { ++in_done; }});
                }});
    for (int i = 0; i < 600 && out_done == 0; ++i)
        frame();
    ASSERT_EQ(out_done, 1);
    EXPECT_FALSE(fade.isFinished());
    EXPECT_TRUE(fade.isVisible());
    EXPECT_TRUE(fade.isEnabled());
    frames(30);
    EXPECT_EQ(fade.getAlpha(), 1.0f);
    EXPECT_TRUE(fade.isFinished());
    EXPECT_EQ(in_done, 1);
    EXPECT_EQ(out_done, 1);
}

}  // namespace
}  // namespace EffectsTest
