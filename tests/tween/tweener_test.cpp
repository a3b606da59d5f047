// The tweener stepped by hand: which events each step sends and what it
// writes, through delays, clamping and completion; parameters and listeners
// that join or leave during a step; rewinding; and the tweener stepping
// itself by the frame timer while it is enabled in the view tree.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "tween_test_support.h"
#include "ui_test_support.h"

using namespace Engine;
using namespace tween_test;

namespace
{

class TweenerTest : public ui_test::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        tweener = std::make_unique<tween::Tweener>(nullptr);
    }
    void TearDown() override
    {
        tweener.reset();
        ViewTest::TearDown();
    }

    std::unique_ptr<tween::Tweener> tweener;
};

// What one step sends, and the value it leaves in the target (none when it
// writes nothing).
struct sStepResult
{
    const char* events;
    std::optional<Float> written;
};

struct sScript
{
    const char* name;
    Float duration;
    Float delay;
    Float dt;
    std::vector<sStepResult> steps;
};

// The target is set to a marker before each step, so a step that writes
// nothing leaves the marker; the motion itself still runs from the 0 that
// addValue read.
void runScript(tween::Tweener& _tweener, const sScript& _script)
{
    const Float kUntouched = -7.0f;
    Float target = 0.0f;
    tween::TweenerParam param(_script.duration, tween::LINEAR, tween::EaseIn, _script.delay);
    param.addValue(&target, 1.0f);
    cRecorder recorder(&target);
    _tweener.addTween(&param);
    _tweener.addListener(&recorder);
    for (std::size_t i = 0; i < _script.steps.size(); ++i)
    {
        SCOPED_TRACE(::testing::Message() << "step " << i + 1);
        const sStepResult& expected = _script.steps[i];
        target = kUntouched;
        _tweener.step(_script.dt);
        EXPECT_EQ(recorder.takeKinds(), expected.events);
        if (expected.written)
            EXPECT_NEAR(target, *expected.written, 1e-6f);
        else
            EXPECT_EQ(target, kUntouched) << "nothing is written";
    }
    EXPECT_FALSE(_tweener.hasTween(&param)) << "a completed parameter leaves the tweens";
    _tweener.step(_script.dt);
    EXPECT_EQ(recorder.takeKinds(), "") << "and is stepped no more";
    _tweener.removeListener(&recorder);
}

TEST_F(TweenerTest, EachStepSendsItsEventsAndWritesTheEasedValue)
{
    const std::nullopt_t none = std::nullopt;
    const sScript scripts[] = {
        {"four quarter steps",
         1.0f,
         0.0f,
         0.25f,
         {{"start step", 0.25f}, {"step", 0.5f}, {"step", 0.75f}, {"step complete", 1.0f}}},
        {"steps past the duration clamp to it",
         1.0f,
         0.0f,
         0.7f,
         {{"start step", 0.7f}, {"step complete", 1.0f}}},
        // The step that ends the delay starts the motion at 0 and drops the
        // rest of dt.
        {"a delay of 0.5 in steps of 0.3",
         1.0f,
         0.5f,
         0.3f,
         {{"start", none},
          {"", none},
          {"step", 0.3f},
          {"step", 0.6f},
          {"step", 0.9f},
          {"step complete", 1.0f}}},
        // Elapsed equal to the delay still waits.
        {"a delay of 0.5 in steps of 0.25",
         1.0f,
         0.5f,
         0.25f,
         {{"start", none},
          {"", none},
          {"", none},
          {"step", 0.25f},
          {"step", 0.5f},
          {"step", 0.75f},
          {"step complete", 1.0f}}},
        // No equation is asked to divide by a duration of 0 or less: the end
        // values are written once and the motion completes at once.
        {"no duration", 0.0f, 0.0f, 0.25f, {{"start step complete", 1.0f}}},
        {"a negative duration", -1.0f, 0.0f, 0.25f, {{"start step complete", 1.0f}}},
        {"no duration after a delay",
         0.0f,
         0.5f,
         0.3f,
         {{"start", none}, {"", none}, {"step complete", 1.0f}}},
    };
    for (const sScript& script : scripts)
    {
        SCOPED_TRACE(script.name);
        runScript(*tweener, script);
    }
}

TEST_F(TweenerTest, TheMotionRunsFromTheValueCapturedWhenItWasAdded)
{
    Float target = 0.0f;
    tween::TweenerParam param(1.0f, tween::LINEAR, tween::EaseIn, 0.0f);
    param.addValue(&target, 1.0f);
    target = 5.0f;
    tweener->addTween(&param);
    tweener->step(0.25f);
    EXPECT_FLOAT_EQ(target, 0.25f);
}

TEST_F(TweenerTest, TwoTweenParamsEachApplyOnlyTheirOwnValues)
{
    Float out_a = -1.0f;
    Float out_b = -1.0f;
    cValueTween a(1.0f, 1.0f, 0.0f, false, &out_a);
    cValueTween b(10.0f, 2.0f, 0.0f, false, &out_b);
    a.attach(tweener.get());
    b.attach(tweener.get());
    tweener->step(0.5f);
    EXPECT_FLOAT_EQ(out_a, 0.5f);
    EXPECT_FLOAT_EQ(out_b, 2.5f);
    // Both heard the start and the step of both parameters, and each applied
    // for its own only.
    EXPECT_EQ(a.m_applies, 2);
    EXPECT_EQ(b.m_applies, 2);

    tweener->step(0.5f);
    EXPECT_FALSE(tweener->hasTween(&a));
    EXPECT_TRUE(tweener->hasTween(&b));
    EXPECT_EQ(tweener->getListeners().size(), 1u) << "a completed tween param stops listening";
    tweener->step(1.0f);
    EXPECT_FLOAT_EQ(out_a, 1.0f);
    EXPECT_FLOAT_EQ(out_b, 10.0f);
    EXPECT_TRUE(tweener->getTweens().empty());
    EXPECT_TRUE(tweener->getListeners().empty());
}

TEST_F(TweenerTest, AParameterAddedDuringAStepIsStartedAndAdvancedInThatStep)
{
    Float first_target = 0.0f;
    Float added_target = 0.0f;
    tween::TweenerParam first(1.0f, tween::LINEAR, tween::EaseIn, 0.0f);
    first.addValue(&first_target, 1.0f);
    tween::TweenerParam added(1.0f, tween::LINEAR, tween::EaseIn, 0.0f);
    added.addValue(&added_target, 2.0f);
    cRecorder recorder;
    recorder.m_on_event = [&](const std::string& _kind, tween::TweenerParam& _param)
    {
        if (_kind == "step" && &_param == &first && !tweener->hasTween(&added))
            tweener->addTween(&added);
    };
    tweener->addTween(&first);
    tweener->addListener(&recorder);
    tweener->step(0.25f);
    EXPECT_EQ(recorder.takeKinds(), "start step start step");
    EXPECT_TRUE(added.isStarted());
    EXPECT_FLOAT_EQ(added_target, 0.5f);
    tweener->removeListener(&recorder);
}

// The completing auto-delete parameter ends its life inside the step; a
// listener that leaves in its completion does not keep the later listeners
// from hearing it.
TEST_F(TweenerTest, ListenersMayLeaveAndParametersDeleteThemselvesOnCompletion)
{
    Float output = 0.0f;
    Bool destroyed = false;
    cRecorder leaving;
    leaving.m_on_event = [&](const std::string& _kind, tween::TweenerParam&)
    {
        if (_kind == "complete")
            tweener->removeListener(&leaving);
    };
    cRecorder staying;
    tweener->addListener(&leaving);
    auto* param = new cValueTween(1.0f, 0.5f, 0.0f, true, &output, &destroyed);
    param->attach(tweener.get());
    tweener->addListener(&staying);
    const tween::TweenerParam* address = param;

    tweener->step(0.25f);
    EXPECT_FALSE(destroyed);
    tweener->step(0.25f);
    EXPECT_TRUE(destroyed);
    EXPECT_FLOAT_EQ(output, 1.0f);
    EXPECT_EQ(leaving.takeKinds(), "start step step complete");
    ASSERT_EQ(staying.m_events.size(), 4u);
    EXPECT_EQ(staying.m_events.back().kind, "complete");
    EXPECT_EQ(staying.m_events.back().param, address);
    EXPECT_TRUE(tweener->getTweens().empty());
    EXPECT_EQ(tweener->getListeners(), std::list<tween::TweenerListener*>{&staying});
    tweener->removeListener(&staying);
}

TEST_F(TweenerTest, RewindReplaysTheWholeMotionFromWhereTheTargetsStand)
{
    Float target = 0.0f;
    tween::TweenerParam param(1.0f, tween::LINEAR, tween::EaseIn, 0.5f);
    param.addValue(&target, 1.0f);
    cRecorder recorder(&target);
    tweener->addListener(&recorder);
    tweener->addTween(&param);
    for (int i = 0; i < 7; ++i)
        tweener->step(0.25f);
    ASSERT_FALSE(tweener->hasTween(&param));
    EXPECT_EQ(target, 1.0f);
    recorder.takeKinds();

    target = 3.0f;
    param.rewind();
    EXPECT_FALSE(param.isStarted());
    EXPECT_FALSE(param.isRunning()) << "the delay is waited again";
    EXPECT_EQ(param.getElapsed(), 0.0f);
    tweener->addTween(&param);
    for (int i = 0; i < 4; ++i)
        tweener->step(0.25f);
    EXPECT_FLOAT_EQ(target, 2.5f) << "from 3 towards 1, a quarter of the way";
    for (int i = 0; i < 3; ++i)
        tweener->step(0.25f);
    EXPECT_EQ(recorder.takeKinds(), "start step step step step complete");
    EXPECT_EQ(target, 1.0f);
    tweener->removeListener(&recorder);
}

TEST_F(TweenerTest, RemovingTakesEveryEqualEntryEvenOfADeletedObject)
{
    cRecorder recorder;
    tweener->addListener(&recorder);
    tweener->addListener(&recorder);
    tweener->removeListener(&recorder);
    EXPECT_TRUE(tweener->getListeners().empty());

    auto* gone = new tween::TweenerParam(1.0f, tween::LINEAR, tween::EaseIn, 0.0f);
    tweener->addTween(gone);
    delete gone;
    tweener->removeTween(gone);
    EXPECT_TRUE(tweener->getTweens().empty());
}

class TweenerFrames : public ui_test::FrameTest
{
};

TEST_F(TweenerFrames, AnEnabledTweenerStepsItselfByTheFrameTime)
{
    auto* tweener = new tween::Tweener(nullptr);
    EXPECT_EQ(tweener->getViewType(), 1) << "a control";
    Float target = 0.0f;
    tween::TweenerParam param(1.0f, tween::LINEAR, tween::EaseIn, 0.0f);
    param.addValue(&target, 1.0f);
    tweener->addTween(&param);
    step();
    EXPECT_EQ(target, 0.0f) << "neither shown nor enabled at first";
    tweener->show();
    tweener->enable();
    step();
    step();
    EXPECT_FLOAT_EQ(target, 0.02f);
    delete tweener;
}

}  // namespace
