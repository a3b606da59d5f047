// The actions controller under real logic steps: the queue walk that attends
// one action a frame, finishing (hidden, disabled, signal once), pausing and
// resuming, playing the queue backwards, and clearing. The actions are
// scripted: they answer what the test sets and write down what they are told.

#include <gtest/gtest.h>

#include "tween/action.h"
#include "tween/actions_controller.h"
#include "ui_test_support.h"

using namespace Engine;
using namespace ui_test;

namespace
{

using Events = std::vector<std::string>;

// Stands in for a real action. The flags are plain fields that a test sets directly, and the
// logged events give the exact order of the controller's calls. Only start, reverse and finish
// change flags themselves, so each test decides when an action becomes complete.
class cScriptedAction : public cAction
{
public:
    explicit cScriptedAction(std::string _name) : cAction(nullptr), m_name(std::move(_name)) {}
    // Logged so that a test can tell destroy() from the deletion that follows it.
    ~cScriptedAction() override { events().push_back(m_name + " deleted"); }

    void start() override
    {
        events().push_back(m_name + " start");
        m_needs_start = false;
        // Busy is copied only here, so an action can ask for its start first and hold up the queue
        // from the next frame on.
        m_busy = m_busy_after_start;
    }
    void reverse() override
    {
        events().push_back(m_name + " reverse");
        // A reversed action asks to be started again, which makes even a complete one count as
        // unfinished when the queue runs backwards.
        m_needs_start = true;
    }
    void destroy() override { events().push_back(m_name + " destroy"); }
    void update(Float _dt) override
    {
        events().push_back(m_name + " update");
        m_last_dt = _dt;
    }
    Bool needsStart() override { return m_needs_start; }
    Bool isBusy() override { return m_busy; }
    Bool isUpdating() override { return m_updating; }
    Bool isExpired() override { return m_expired; }
    void finish() override
    {
        events().push_back(m_name + " finish");
        // Once it no longer updates, the action counts as complete and the next walk passes over
        // it, although m_expired stays set.
        m_updating = false;
    }

    std::string m_name;
    Bool m_needs_start = false;
    Bool m_busy = false;
    Bool m_busy_after_start = false;
    Bool m_updating = false;
    Bool m_expired = false;
    Float m_last_dt = 0.0f;
};

class ActionsController : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        controller = new cActionsController(nullptr);
        controller->connectFinished([this] { ++finished; });
    }
    void TearDown() override
    {
        // The controller goes before the base teardown. A test that has already deleted it must
        // leave null here.
        delete controller;
        FrameTest::TearDown();
    }

    cScriptedAction* queue(const std::string& _name)
    {
        // The controller owns the action from addAction on, so the returned pointer is valid only
        // until clear() or the controller's destruction.
        auto* action = new cScriptedAction(_name);
        controller->addAction(action);
        return action;
    }

    cActionsController* controller = nullptr;
    Int finished = 0;
};

TEST_F(ActionsController, AnEmptyQueueReversedFinishesOnTheNextFrameAndOnlyOnce)
{
    EXPECT_EQ(controller->getState(), cActionsController::STATE_IDLE);
    EXPECT_FALSE(controller->isVisible());
    EXPECT_FALSE(controller->isEnabled());
    // With nothing to reverse, the state still becomes running first; the finish and its signal
    // wait for the next step.
    controller->startReverse();
    EXPECT_TRUE(controller->isRunning());
    EXPECT_TRUE(controller->isVisible());
    EXPECT_TRUE(controller->isEnabled());
    EXPECT_EQ(finished, 0);

    step();
    EXPECT_TRUE(controller->isFinished());
    EXPECT_FALSE(controller->isVisible());
    EXPECT_FALSE(controller->isEnabled());
    EXPECT_EQ(finished, 1);
    step();
    step();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(inProcessList(controller));
}

TEST_F(ActionsController, OneActionIsAttendedAFrameTheFirstThatIsNotComplete)
{
    // With every flag left false, this action needs no start, is not busy and does not update,
    // which is what the walk takes as complete.
    cScriptedAction* done = queue("done");
    cScriptedAction* a = queue("A");
    cScriptedAction* b = queue("B");
    (void)done;
    a->m_needs_start = true;
    a->m_busy_after_start = true;
    b->m_updating = true;
    controller->start();
    takeEvents();

    // A complete action is passed over: A is started in the same frame.
    step();
    EXPECT_EQ(takeEvents(), Events{"A start"});
    step();
    EXPECT_EQ(takeEvents(), Events{}) << "A is busy";
    // All of A's flags are false now, so the same walk passes it and reaches B.
    a->m_busy = false;
    step();
    EXPECT_EQ(takeEvents(), Events{"B update"});
    EXPECT_FLOAT_EQ(b->m_last_dt, 0.01f) << "the frame's time";
    // An expired action still gets this frame's update and is finished right after it, in the same
    // step.
    b->m_expired = true;
    step();
    EXPECT_EQ(takeEvents(), (Events{"B update", "B finish"}));
    EXPECT_TRUE(controller->isRunning()) << "the walk stops at the action it attended";
    step();
    EXPECT_TRUE(controller->isFinished());
    EXPECT_EQ(finished, 1);
}

TEST_F(ActionsController, PausedItIgnoresFramesAndResumedItGoesOnWithTheSameAction)
{
    cScriptedAction* a = queue("A");
    // B could be updated too, so a resume that moved on in the queue would show up as "B update".
    queue("B")->m_updating = true;
    a->m_updating = true;
    controller->start();
    step();
    EXPECT_EQ(takeEvents(), Events{"A update"});
    controller->pause();
    EXPECT_EQ(controller->getState(), cActionsController::STATE_PAUSED);
    step();
    step();
    EXPECT_EQ(takeEvents(), Events{});
    controller->resume();
    step();
    EXPECT_EQ(takeEvents(), Events{"A update"});
}

TEST_F(ActionsController, StartReverseReversesEveryActionThenRunsTheQueueBackwards)
{
    cScriptedAction* a = queue("A");
    cScriptedAction* b = queue("B");
    cScriptedAction* c = queue("C");
    controller->startReverse();
    // The actions are told in queue order, before the list is turned round.
    EXPECT_EQ(takeEvents(), (Events{"A reverse", "B reverse", "C reverse"}));
    EXPECT_EQ(controller->getActions(), (std::list<cAction*>{c, b, a}));
    // Three steps start C, B and A, one a frame, since none stays busy; the fourth finds nothing
    // left and finishes.
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(takeEvents(), (Events{"C start", "B start", "A start"}));
    EXPECT_TRUE(controller->isFinished());
}

TEST_F(ActionsController, ClearDeletesTheActionsAndLeavesItShownEnabledAndIdle)
{
    queue("A")->m_updating = true;
    queue("B");
    controller->start();
    step();
    takeEvents();
    controller->clear();
    EXPECT_EQ(takeEvents(), (Events{"A destroy", "A deleted", "B destroy", "B deleted"}));
    EXPECT_TRUE(controller->getActions().empty());
    EXPECT_EQ(controller->getState(), cActionsController::STATE_IDLE);
    EXPECT_TRUE(controller->isVisible());
    EXPECT_TRUE(controller->isEnabled());
    step();
    EXPECT_EQ(finished, 0) << "idle: frames do nothing";
}

TEST_F(ActionsController, ResumingAFinishedControllerProcessesNothingUntilStarted)
{
    controller->start();
    step();
    ASSERT_EQ(finished, 1);
    // The state turns to running, but the controller stays disabled after its finish, so the next
    // step does not reach it and the count stays at 1.
    controller->resume();
    EXPECT_TRUE(controller->isRunning());
    EXPECT_FALSE(controller->isEnabled()) << "resume neither enables nor shows";
    step();
    EXPECT_EQ(finished, 1);
    // Unlike resume, start enables it again, and the empty queue finishes a second time.
    controller->start();
    step();
    EXPECT_EQ(finished, 2);
}

TEST_F(ActionsController, ItsDestructionDeletesWhatItStillHolds)
{
    queue("A");
    delete controller;
    // Keeps TearDown from deleting the controller again.
    controller = nullptr;
    EXPECT_EQ(takeEvents(), (Events{"A destroy", "A deleted"}));
}

}  // namespace
