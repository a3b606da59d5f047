// The position tween on a real control, forward and reversed by its action,
// and the base action that runs its parameters on a tweener.

#include <gtest/gtest.h>

#include <memory>

#include "tween/action.h"
#include "tween/tween_positions_param.h"
#include "tween_test_support.h"
#include "ui_test_support.h"

using namespace Engine;
using namespace tween_test;

namespace
{

// The tweener is stepped by hand with chosen times, so each expected position follows from the
// linear or eased formula.
class TweenPositions : public ui_test::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        tweener = std::make_unique<tween::Tweener>(nullptr);
        control = std::make_unique<cControl>(nullptr);
    }
    void TearDown() override
    {
        control.reset();
        tweener.reset();
        ViewTest::TearDown();
    }

    void expectAt(Float _x, Float _y)
    {
        EXPECT_NEAR(control->getPosition().x, _x, 1e-4f);
        EXPECT_NEAR(control->getPosition().y, _y, 1e-4f);
    }

    std::unique_ptr<tween::Tweener> tweener;
    std::unique_ptr<cControl> control;
};

TEST_F(TweenPositions, AControlMovesThereAndIsReversedBackFromWhereItStands)
{
    Int arrivals = 0;
    auto* move =
        new cTweenPositionsParam(control.get(), Vector2(0.0f, 0.0f), Vector2(100.0f, 50.0f), 1.0f,
                                 tween::LINEAR, tween::EaseIn, 0.0f, false, [&] { ++arrivals; });
    // Being local, the action is destroyed before TearDown frees the tweener it points to.
    cAction action(tweener.get());
    action.addParam(move);
    EXPECT_TRUE(action.needsStart());
    action.start();
    EXPECT_FALSE(action.needsStart());
    EXPECT_TRUE(action.isBusy());

    tweener->step(0.5f);
    expectAt(50.0f, 25.0f);
    // 0.8 of the one-second linear motion is done, which gives (80, 40).
    tweener->step(0.3f);
    expectAt(80.0f, 40.0f);

    // Reversed half way: back to the start from (80, 40), the motion not
    // doubled by the entries it still had in the tweener.
    action.reverse();
    EXPECT_EQ(tweener->getTweens().size(), 1u);
    EXPECT_EQ(tweener->getListeners().size(), 1u);
    // The way back takes the full duration again, so half of it covers half of the distance from
    // (80, 40). A leftover entry would advance the motion twice in this step.
    tweener->step(0.5f);
    expectAt(40.0f, 20.0f);
    // The forward motion was cut short, so the callback has not run; it runs once, when the
    // reversed motion arrives.
    EXPECT_EQ(arrivals, 0);
    tweener->step(0.5f);
    expectAt(0.0f, 0.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(action.isBusy());
    EXPECT_TRUE(tweener->getListeners().empty());
}

// A position tween that notes its own destruction.
class cNotingPositions : public cTweenPositionsParam
{
public:
    using cTweenPositionsParam::cTweenPositionsParam;
    // Writes without a null check, so m_destroyed must be set before the object can be deleted,
    // and the flag must outlive it.
    ~cNotingPositions() override { *m_destroyed = true; }
    Bool* m_destroyed = nullptr;
};

TEST_F(TweenPositions, TheOwnerIsToldOnceBeforeAnAutoDeleteTweenIsGone)
{
    Bool destroyed = false;
    Int told = 0;
    Bool alive_when_told = false;
    // No delete follows in the test: with the auto-delete argument true, the tween frees itself on
    // completion.
    auto* move = new cNotingPositions(control.get(), Vector2(10.0f, 10.0f), Vector2(20.0f, 30.0f),
                                      0.5f, tween::QUAD, tween::EaseOut, 0.0f, true,
                                      [&]
                                      {
                                          ++told;
                                          // Reads the flag at the moment of the call, which proves
                                          // that the callback comes before the destructor.
                                          alive_when_told = !destroyed;
                                      });
    move->m_destroyed = &destroyed;
    move->attach(tweener.get());
    // Two steps use up the duration of 0.5; the other two would expose a second callback or an
    // entry left behind for the deleted tween.
    for (int i = 0; i < 4; ++i)
        tweener->step(0.25f);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(alive_when_told);
    EXPECT_TRUE(destroyed);
    expectAt(20.0f, 30.0f);
    EXPECT_TRUE(tweener->getTweens().empty());
    EXPECT_TRUE(tweener->getListeners().empty());
}

TEST_F(TweenPositions, AnActionRefusesAParameterThatWouldDeleteItself)
{
    cAction action(tweener.get());
    // It lives on the stack, so it must never reach the point of deleting itself; the refusal
    // comes before the action stores it.
    cTweenPositionsParam self_deleting(control.get(), Vector2(), Vector2(1.0f, 1.0f), 1.0f,
                                       tween::LINEAR, tween::EaseIn, 0.0f, true, nullptr);
    EXPECT_THROW(action.addParam(&self_deleting), String);
    EXPECT_TRUE(action.getParams().empty());
}

}  // namespace
