#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "base/error.h"
#include "core/timer.h"
#include "fake_constants.h"
#include "platform/system/clock.h"
#include "support/manual_clock.h"

using namespace Engine;
using Platform::cManualClock;

namespace
{

// A manual clock that starts at 1000 ms, and the timer on it. The clock
// advances when the timer sleeps, as a real sleep would.
class TimerTest : public ::testing::Test
{
protected:
    cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;

    void makeTimer() { m_timer = std::make_unique<cTimer>(); }
    void SetUp() override { makeTimer(); }

    // Runs frames that do no work, so each one sleeps up to the shortest
    // frame; answers how many of them were drawn.
    int runIdleFrames(int _count)
    {
        int drawn = 0;
        for (int i = 0; i < _count; ++i)
        {
            m_timer->update();
            if (m_timer->isDrawFrame())
                ++drawn;
        }
        return drawn;
    }
};

}  // namespace

TEST_F(TimerTest, IdleFrameSleepsUpToTheShortestFrame)
{
    m_timer->update();
    EXPECT_EQ(m_clock.getSleepCount(), 1u);
    EXPECT_EQ(m_clock.getLastSleep(), 5u);
    EXPECT_FLOAT_EQ(m_timer->getDt(), 0.005f);
    EXPECT_EQ(m_timer->getDt(), m_timer->getRealDt());
    EXPECT_EQ(m_timer->getDt(), m_timer->getScaledDt());
    EXPECT_FLOAT_EQ(m_timer->getTime(), 0.005f);
}

TEST_F(TimerTest, FrameThatWorkedSleepsTheRestInWholeMilliseconds)
{
    m_clock.advance(2);
    m_timer->update();
    EXPECT_EQ(m_clock.getLastSleep(), 3u);
    EXPECT_FLOAT_EQ(m_timer->getDt(), 0.005f);

    // A frame that worked the whole shortest frame or more only yields.
    m_clock.advance(7);
    m_timer->update();
    EXPECT_EQ(m_clock.getSleepCount(), 1u);
    EXPECT_EQ(m_clock.getYieldCount(), 1u);
    EXPECT_FLOAT_EQ(m_timer->getDt(), 0.007f);
}

TEST_F(TimerTest, OverlongFrameIsClampedToOneOverMinFpsAndDrawn)
{
    m_timer->update();
    ASSERT_TRUE(m_timer->isDrawFrame());  // the first frame is always drawn
    ASSERT_FALSE(m_timer->isDrawFrame());

    m_clock.advance(200);
    m_timer->update();
    EXPECT_EQ(m_timer->getDt(), 1.0f / 15.0f);
    EXPECT_EQ(m_timer->getRealDt(), 1.0f / 15.0f);
    EXPECT_TRUE(m_timer->isDrawFrame());
    // The running time is not clamped.
    EXPECT_FLOAT_EQ(m_timer->getTime(), 0.205f);
}

TEST_F(TimerTest, StillClockGivesTheMinimumStep)
{
    m_clock.setSleepAdvances(false);
    m_timer->update();
    EXPECT_EQ(m_timer->getRealDt(), 0.000001f);
    EXPECT_EQ(m_timer->getDt(), 0.000001f);
    EXPECT_EQ(m_timer->getTime(), 0.0f);
}

TEST(TimerClock, WrapOfTheMillisecondCounterCountsOneMillisecond)
{
    cManualClock clock(0xFFFFFFFEu);
    clock.setSleepAdvances(false);
    cTimer timer;
    clock.set(3);  // wrapped: 5 ms passed on the system clock
    timer.update();
    EXPECT_FLOAT_EQ(timer.getTime(), 0.001f);
    EXPECT_FLOAT_EQ(timer.getDt(), 0.001f);
    EXPECT_EQ(clock.getLastSleep(), 4u);

    // After the wrap the counter is followed normally again.
    clock.advance(10);
    timer.update();
    EXPECT_FLOAT_EQ(timer.getDt(), 0.010f);
}

TEST_F(TimerTest, ResetZeroesThisAndTheNextStep)
{
    m_timer->update();
    m_timer->reset();
    EXPECT_EQ(m_timer->getDt(), 0.0f);
    EXPECT_EQ(m_timer->getRealDt(), 0.0f);
    m_timer->update();
    EXPECT_EQ(m_timer->getDt(), 0.0f);
    EXPECT_EQ(m_timer->getRealDt(), 0.0f);
    m_timer->update();
    EXPECT_FLOAT_EQ(m_timer->getDt(), 0.005f);
}

TEST_F(TimerTest, SpeedScalesTheStepFromTheNextUpdate)
{
    m_timer->update();
    m_timer->setSpeed(2.0f);
    EXPECT_FLOAT_EQ(m_timer->getDt(), 0.005f);
    m_timer->update();
    EXPECT_FLOAT_EQ(m_timer->getDt(), 0.010f);
    EXPECT_FLOAT_EQ(m_timer->getRealDt(), 0.005f);
    EXPECT_EQ(m_timer->getSpeed(), 2.0f);
}

TEST_F(TimerTest, SetMinFpsChangesOnlyTheLargestStep)
{
    m_timer->setMinFps(50.0f);
    EXPECT_EQ(m_timer->getMinFps(), 50.0f);
    m_clock.advance(100);
    m_timer->update();
    EXPECT_EQ(m_timer->getDt(), 1.0f / 50.0f);
    // The shortest frame stays at 1/MaxFps.
    m_timer->update();
    EXPECT_EQ(m_clock.getLastSleep(), 5u);
}

TEST_F(TimerTest, DrawFlagIsTakenOnceAndCanBeGivenBack)
{
    EXPECT_TRUE(m_timer->isDrawFrame());
    EXPECT_FALSE(m_timer->isDrawFrame());
    EXPECT_FALSE(m_timer->setDrawFrame(true));
    EXPECT_TRUE(m_timer->setDrawFrame(false));
    EXPECT_FALSE(m_timer->isDrawFrame());
}

TEST_F(TimerTest, FpsReadsZeroUntilMoreThanATenthOfASecondPassed)
{
    // The 21st idle frame measures at exactly 0.1 s: not yet more than it.
    int drawn = runIdleFrames(21);
    EXPECT_EQ(m_timer->getFps(), 0.0f);
    EXPECT_EQ(drawn, 1);  // only the initial flag
    runIdleFrames(1);
    EXPECT_NEAR(m_timer->getFps(), 21.0f / 0.105f, 0.01f);
}

TEST_F(TimerTest, DrawsAboutSixtyFramesASecondAtMaxFps200)
{
    runIdleFrames(200);               // settle the measurement
    int drawn = runIdleFrames(2000);  // ten seconds of 5 ms frames
    // The measuring update is not counted, so 200 updates a second measure
    // as 20 / 0.105 = 190.5 and each adds 60 / 190.5 of a drawing: 63 a second.
    EXPECT_NEAR(m_timer->getFps(), 190.5f, 0.1f);
    EXPECT_NEAR(drawn, 630, 3);
}

TEST(TimerConstants, LimitsComeFromTheTimeSection)
{
    cFakeConstants constants;
    constants.set(u"Time", u"MinFps", u"20");
    constants.set(u"Time", u"MaxFps", u"50");
    cManualClock clock(0);
    cTimer timer;
    EXPECT_EQ(timer.getMinFps(), 20.0f);

    timer.update();
    EXPECT_EQ(clock.getLastSleep(), 20u);  // 1/50 s
    clock.advance(80);
    timer.update();
    EXPECT_EQ(timer.getDt(), 1.0f / 20.0f);

    // MaxFps of 60 or less draws every frame once frames per second are measured.
    for (int i = 0; i < 10; ++i)
        timer.update();
    timer.isDrawFrame();
    int drawn = 0;
    for (int i = 0; i < 100; ++i)
    {
        timer.update();
        drawn += timer.isDrawFrame() ? 1 : 0;
    }
    EXPECT_GE(drawn, 98);
}

TEST(TimerConstants, AbsentKeysKeepTheDefaults)
{
    cFakeConstants constants;
    cManualClock clock(0);
    cTimer timer;
    EXPECT_EQ(timer.getMinFps(), 15.0f);
    timer.update();
    EXPECT_EQ(clock.getLastSleep(), 5u);
}

// Forty-eight hours of 5 ms frames, in parts of three hours, a part a test (a
// frame costs about a microsecond under the sanitizers). A part's timer
// spends the hours before its own in one frame, cut to the longest step; from
// then on every frame of the part must be 5 ms, at the hour it is run.
class TimerLongRun : public ::testing::TestWithParam<int>
{
};

constexpr long long kHourMs = 3600LL * 1000;
constexpr int kHoursPerPart = 3;

TEST_P(TimerLongRun, FortyEightHoursOfFiveMillisecondFramesKeepTheStep)
{
    // A clock summed in a Float rounds a 5 ms step to 5.9 ms after about 4.5
    // hours and to nothing after about 36 hours.
    cManualClock clock(0);
    cTimer timer;
    const long long before_ms = kHourMs * kHoursPerPart * GetParam();
    if (before_ms > 0)
    {
        clock.advance(std::uint32_t(before_ms));
        timer.update();
        ASSERT_FLOAT_EQ(timer.getTime(), Float(before_ms / 1000));
    }
    const long long frames = kHourMs * kHoursPerPart / 5;
    long long wrong_steps = 0;
    for (long long i = 0; i < frames; ++i)
    {
        timer.update();
        if (timer.getDt() != 0.005f)
            ++wrong_steps;
    }
    EXPECT_EQ(wrong_steps, 0);
    EXPECT_FLOAT_EQ(timer.getTime(), Float(kHoursPerPart * (GetParam() + 1)) * 3600.0f);
    EXPECT_NEAR(timer.getFps(), 190.5f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(ThreeHourParts, TimerLongRun, ::testing::Range(0, 48 / kHoursPerPart));

TEST(TimerSingleton, SecondTimerIsRefused)
{
    cManualClock clock(0);
    cTimer timer;
    EXPECT_EQ(getTimer(), &timer);
    try
    {
        cTimer second;
        FAIL() << "a second timer was made";
    }
    catch (const char* _text)
    {
        EXPECT_STREQ(_text, "Object already exist.");
    }
    EXPECT_EQ(getTimer(), &timer);
}
