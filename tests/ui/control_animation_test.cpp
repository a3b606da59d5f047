// The animation position of a control: wrapping and stopping at the ends,
// the end hook, forward, backward and bouncing flow, frames and their
// positions, and the per-frame process functions.

#include "control_test_support.h"

using namespace ui_test;

namespace
{

// Counts the calls of the end hook, so a test can tell one report from a repeated one.
class cEndCounter : public cControl
{
public:
    cEndCounter() : cControl(nullptr) {}
    void onAnimationEnd() override { ++ends; }
    int ends = 0;
};

using ControlAnimation = ControlWorld;

// With length 2 and four frames, each frame lasts 0.5. A looping 5.0 loses two whole lengths and
// becomes 1.0, which is frame 2; -0.5 becomes 1.5, frame 3. Exactly 2.0 is not past the end, so it
// stays there and counts as the last frame, while 4.0 goes to 0.
TEST_F(ControlAnimation, PositionWrapsOrStopsAtTheEnds)
{
    struct sCase
    {
        Bool loop;
        Float position;
        Float wrapped;
        UInt frame;
    };
    // Length 2, four frames.
    const sCase cases[] = {
        {true, 5.0f, 1.0f, 2},   {true, -0.5f, 1.5f, 3}, {true, 2.0f, 2.0f, 3},
        {true, 0.0f, 0.0f, 0},   {false, 5.0f, 2.0f, 3}, {false, -0.5f, 0.0f, 0},
        {true, 4.0f, 0.0f, 0},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(testing::Message() << (row.loop ? "loop " : "no loop ") << row.position);
        cControl control(nullptr);
        control.setLength(2.0f);
        control.getFramesCount() = 4;
        control.getAnimColumns() = 4;
        control.getAnimLoop() = row.loop;
        control.setAnimPosition(row.position);
        // The sprite itself is not looked at: the call makes the control rebuild, so that position
        // and frame are checked afterwards.
        control.getSprite();
        EXPECT_FLOAT_EQ(control.getAnimPosition(), row.wrapped);
        EXPECT_EQ(control.getAnimFrame(), row.frame);
    }
}

TEST_F(ControlAnimation, EndOfANonLoopingAnimationIsReportedOnce)
{
    cEndCounter control;
    control.setLength(2.0f);
    control.getAnimLoop() = false;
    control.setAnimPosition(5.0f);
    control.getSprite();
    EXPECT_EQ(control.ends, 1);
    EXPECT_EQ(control.getAnimPosition(), 2.0f);
    // A new angle marks the control as changed. Without it the next getSprite would hand back the
    // stored records, and the hook would have had no second chance to fire.
    control.setAngle(1.0f);
    control.getSprite();
    EXPECT_EQ(control.ends, 1) << "2 is not past the end";

    // A looping animation never reports its end.
    cEndCounter looping;
    // The loop flag is left as the constructor set it, so this part also relies on looping being
    // the default.
    looping.setLength(2.0f);
    looping.setAnimPosition(5.0f);
    looping.getSprite();
    EXPECT_EQ(looping.ends, 0);
}

TEST_F(ControlAnimation, FlowMovesAndBounces)
{
    struct sCase
    {
        const char* name;
        UInt flow;
        Float position;
        Float dt;
        Float expected_position;
        UInt expected_flow;
    };
    const sCase cases[] = {
        {"bounce off the end", 3, 0.9f, 0.3f, 0.8f, 5},
        {"bounce off the start", 5, 0.1f, 0.3f, 0.2f, 3},
        {"forward without bounce passes the end", 2, 0.9f, 0.3f, 1.2f, 2},
        {"backward", 4, 0.5f, 0.2f, 0.3f, 4},
        {"bounce alone moves nothing", 1, 0.5f, 0.3f, 0.5f, 1},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        cControl control(nullptr);
        control.setAnimFlow(row.flow);
        control.getAnimPosition() = row.position;
        // Building the sprite first clears the change flag, so isChanged below can only have been
        // raised by rollAnimation. It is expected even for flow 1, where the position stays put.
        control.getSprite();
        control.rollAnimation(row.dt);
        EXPECT_TRUE(control.isChanged());
        EXPECT_NEAR(control.getAnimPosition(), row.expected_position, 1e-6f);
        EXPECT_EQ(control.getAnimFlow(), row.expected_flow);
    }
}

// Four frames over the default length 1 last 0.25 each, so 0.49 lies in frame 1. Choosing another
// frame goes to its start, 3 * 0.25 = 0.75, but an index past the last one goes to the very end,
// 1.0, which still reads as frame 3.
TEST_F(ControlAnimation, FramesAndTheirPositions)
{
    cControl control(nullptr);
    control.getFramesCount() = 4;
    control.setAnimPosition(0.49f);
    EXPECT_EQ(control.getAnimFrame(), 1u);
    // The current frame: the position inside it stays.
    control.setAnimFrame(1);
    EXPECT_FLOAT_EQ(control.getAnimPosition(), 0.49f);
    control.setAnimFrame(3);
    EXPECT_FLOAT_EQ(control.getAnimPosition(), 0.75f);
    control.setAnimFrame(7);
    EXPECT_FLOAT_EQ(control.getAnimPosition(), 1.0f);
    EXPECT_EQ(control.getAnimFrame(), 3u);
}

// Process functions are plain functions that receive only the control, so they count in these
// variables. The test zeroes both before use.
int s_done_calls = 0;
int s_forever_calls = 0;
// Returning true asks the control to drop the entry; false, as below, keeps it for the next round.
Bool doneOnFirst(cControl*)
{
    ++s_done_calls;
    return true;
}
Bool neverDone(cControl*)
{
    ++s_forever_calls;
    return false;
}

TEST_F(ControlAnimation, ProcessFunctionsRunUntilTheyReportDone)
{
    s_done_calls = 0;
    s_forever_calls = 0;
    cControl control(nullptr);
    // A null entry must not stop the entries after it from being called.
    control.addProcessFunction(nullptr);
    control.addProcessFunction(&doneOnFirst);
    control.addProcessFunction(&neverDone);
    // Added twice: each entry is called and dropped by itself.
    control.addProcessFunction(&doneOnFirst);
    // The first round calls both doneOnFirst entries and neverDone once. The two rounds below
    // reach only neverDone, which gives 2 and 1 + 2 = 3.
    control.callProcessFunctions();
    EXPECT_EQ(s_done_calls, 2);
    EXPECT_EQ(s_forever_calls, 1);
    control.callProcessFunctions();
    control.callProcessFunctions();
    EXPECT_EQ(s_done_calls, 2);
    EXPECT_EQ(s_forever_calls, 3);
}

TEST_F(ControlAnimation, CrossFadeTimerLowersTheWeight)
{
    auto* control = new cControl(nullptr);
    control->setIsAniblend(true);
    control->setAnimBlendTime(0.04f);
    control->setAniblendTimer(0.04f);
    control->show();
    control->enable();
    step();
    EXPECT_NEAR(control->getAniblendTimer(), 0.03f, 1e-6f);
    EXPECT_NEAR(control->getUnit().blendWeight, 0.75f, 1e-5f);
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(control->getAniblendTimer(), 0.0f);
    EXPECT_EQ(control->getUnit().blendWeight, 0.0f);
    delete control;
}

}  // namespace
