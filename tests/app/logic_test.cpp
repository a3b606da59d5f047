// The logic step on its own: a frame timer on a manual clock and views of the
// tests' own in the registry. No graphics object and no input object exist,
// so every frame's work is the logic's.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/delayed_tasks.h"
#include "base/engine_string.h"
#include "app/logic.h"
#include "core/timer.h"
#include "platform/system/clock.h"
#include "support/manual_clock.h"
#include "platform/system/quit.h"
#include "ui/control.h"
#include "ui/scavenger.h"
#include "ui/view.h"
#include "ui/view_registry.h"

using namespace Engine;

namespace
{

// Runs single frames of cLogic and checks what each one did. Test views append their calls and
// their deletion to one event list, which SetUp() empties before each LogicFrames test and
// takeEvents() drains, so an expected list covers just the frames since the last drain. Drawing
// leaves no event, so frame() follows the logic step with a look at a probe control in the draw
// set; a test that counts draw walks has to step through frame(). The LogicObject tests need no
// frames and use a cLogic without the fixture.
std::vector<std::string>& events()
{
    static std::vector<std::string> s_events;
    return s_events;
}

// A view that writes each process call into the event list. A fade is a real
// fade of a top-level view: at the 5 ms steps of these frames, speed 150 takes
// a hidden view to opaque in two steps.
class cTestView : public cView
{
public:
    explicit cTestView(std::string _name) : cView(nullptr), m_name(std::move(_name)) {}
    // Shows when a discarded view is really deleted. Views on a test's stack write this too as the
    // test ends, after the last takeEvents(); SetUp() clears those entries for the next test.
    ~cTestView() noexcept(false) override { events().push_back(m_name + " deleted"); }

    void process() override
    {
        // Recorded before the callback, so the entry stands ahead of whatever the callback causes.
        events().push_back(m_name + " process");
        if (m_on_process)
            m_on_process();
    }
    void absoluteProcess() override { events().push_back(m_name + " absolute"); }
    void parentTransparenty() override
    {
        // Throws a plain C string in place of the base class's step, and only while a fade runs.
        if (m_throw_on_fade && isChangingTransparency())
            throw "fade failed";
        cView::parentTransparenty();
    }

    void fadeInTwoSteps()
    {
        setTranparencySpeed(150.0f);
        showTransparently();
    }

    std::function<void()> m_on_process;
    bool m_throw_on_fade = false;
    std::string m_name;
};

// At namespace scope because countHook() is passed as a plain function and gets no argument to
// count into.
int s_hook_calls = 0;
void countHook()
{
    ++s_hook_calls;
}

class LogicFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        events().clear();
        s_hook_calls = 0;
        m_timer = std::make_unique<cTimer>();
        m_logic = std::make_unique<cLogic>();
        // The probe must be in the set before the first frame; otherwise countWalk() would find it
        // missing and count a walk that never ran.
        m_probe.enterDrawSet();
    }
    void TearDown() override
    {
        m_logic.reset();
        m_timer.reset();
    }

    // Runs frames until one is drawn (the first frame always is).
    void runUntilDrawn()
    {
        const int before = m_probe.m_draw_walks;
        // The limit of 100 frames makes a logic that never draws fail the assertion below instead
        // of hanging. That assertion leaves only this helper; the calling test goes on.
        for (int i = 0; i < 100 && m_probe.m_draw_walks == before; ++i)
            frame();
        ASSERT_GT(m_probe.m_draw_walks, before);
    }

    // One frame; the probe tells whether it ran the draw walk.
    void frame()
    {
        m_logic->process();
        m_probe.countWalk();
    }

    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(events());
        return taken;
    }

    // A hidden control put into the draw set: a draw walk takes it out.
    struct sDrawProbe
    {
        std::unique_ptr<cControl> control = std::make_unique<cControl>(nullptr);
        int m_draw_walks = 0;
        void enterDrawSet() { UI::drawSet().insert(control.get()); }
        void countWalk()
        {
            // A missing probe means that a walk took it out. It is put back for the next frame, so
            // a frame adds one at most, however often it draws.
            if (!UI::drawSet().count(control.get()))
                ++m_draw_walks;
            enterDrawSet();
        }
    };

    // Declared before the timer and the logic, so it outlives both. No test moves it by hand:
    // running frames is what makes time pass.
    Platform::cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cLogic> m_logic;
    sDrawProbe m_probe;
};

// Two views in the registry's order (by creation), first and second.
struct sOrderedPair
{
    std::unique_ptr<cTestView> first;
    std::unique_ptr<cTestView> second;
};

// Separate statements fix the order of creation, and with it which view the registry visits first.
sOrderedPair makeOrderedPair()
{
    auto a = std::make_unique<cTestView>("first");
    auto b = std::make_unique<cTestView>("second");
    return sOrderedPair{std::move(a), std::move(b)};
}

TEST_F(LogicFrames, AbsolutePassRunsBeforeTheProcessPass)
{
    cTestView view("v");
    // Added to the process list first, so the order expected below comes from the logic and not
    // from the order of these calls.
    UI::addToProcessList(&view);
    UI::addToAbsoluteProcessList(&view);
    m_logic->process();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"v absolute", "v process"}));
}

TEST_F(LogicFrames, ViewAddedDuringThePassIsProcessedFromTheNextFrame)
{
    cTestView view("v");
    cTestView late("late");
    view.m_on_process = [&] { UI::addToProcessList(&late); };
    UI::addToProcessList(&view);

    m_logic->process();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"v process"}));
    // Without this the second frame would add the late view again.
    view.m_on_process = nullptr;
    m_logic->process();
    std::vector<std::string> second = takeEvents();
    EXPECT_NE(std::find(second.begin(), second.end(), "late process"), second.end());
}

TEST_F(LogicFrames, ViewRemovedDuringThePassBeforeItsTurnIsNotProcessed)
{
    sOrderedPair views = makeOrderedPair();
    // The removal happens in the first view's turn, while the second is still waiting for its own
    // in the same pass.
    views.first->m_on_process = [&] { UI::removeFromProcessList(views.second.get()); };
    UI::addToProcessList(views.first.get());
    UI::addToProcessList(views.second.get());

    m_logic->process();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"first process"}));
    EXPECT_EQ(UI::processList().count(views.second.get()), 0u);
}

TEST_F(LogicFrames, FadingViewStopsAllProcessingButNotFadesOrDrawing)
{
    cTestView worker("worker");
    cTestView fader("fader");
    UI::addToProcessList(&worker);
    UI::addToAbsoluteProcessList(&worker);
    fader.fadeInTwoSteps();

    // The view is partly faded in after this frame, and the worker stays silent although it is in
    // both lists; the draw walk still runs.
    frame();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_GT(fader.getTranparency(), 0.0f);
    EXPECT_LT(fader.getTranparency(), 1.0f);
    EXPECT_EQ(m_probe.m_draw_walks, 1);

    // The fade ends in this frame's step, and the view leaves the set at once.
    frame();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(UI::getTransparenty().empty());

    // The worker returns one frame after the fade ended: the passes come before the fade step, so
    // the frame that finished the fade had already skipped them.
    frame();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"worker absolute", "worker process"}));
}

TEST_F(LogicFrames, FadeStartedDuringTheProcessPassIsSteppedInTheSameFrame)
{
    cTestView worker("worker");
    cTestView fader("fader");
    // The fade begins inside the process pass and has moved by the end of the same frame, so the
    // fade step must follow that pass.
    worker.m_on_process = [&] { fader.fadeInTwoSteps(); };
    UI::addToProcessList(&worker);
    m_logic->process();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"worker process"}));
    EXPECT_GT(fader.getTranparency(), 0.0f);
    EXPECT_TRUE(fader.isChangingTransparency());
}

TEST_F(LogicFrames, ErrorInAFadeStepCarriesTheLoopAndTheFrame)
{
    cTestView fader("fader");
    fader.fadeInTwoSteps();
    fader.m_throw_on_fade = true;
    try
    {
        m_logic->process();
        FAIL() << "no error";
    }
    catch (const String& _trail)
    {
        // The trail starts with the thrown text, and each guard the error passes adds a line,
        // innermost first. The loop's line repeats its source text, so rewording that loop changes
        // this expectation.
        EXPECT_EQ(_trail,
                  "fade failed\n"
                  "void cView::changeTransparency()\n"
                  "for (UI::VIEW_SET::iterator it = UI::getTransparenty().begin(); it != "
                  "UI::getTransparenty().end(); ++it)\n"
                  "void cLogic::process()");
    }
    fader.m_throw_on_fade = false;
}

TEST_F(LogicFrames, DelayedTasksRunAndFiredOnesAreDeleted)
{
    int fired = 0;
    // Nothing here keeps the pointer: the task enters the list by itself and is deleted after it
    // fires. At 5 ms a frame, 0.02 s is about four frames, well inside the limit of 20.
    new cSleepingTask(
        0.02f, [](void* _count) { ++*static_cast<int*>(_count); }, &fired);
    ASSERT_EQ(getSleepingTasks().size(), 1u);
    for (int i = 0; i < 20 && fired == 0; ++i)
        m_logic->process();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(getSleepingTasks().empty());
}

TEST_F(LogicFrames, HookRunsOnlyInProcessedFramesAndCanBeCleared)
{
    m_logic->setOnProcessFinished(&countHook);
    m_logic->process();
    EXPECT_EQ(s_hook_calls, 1);

    m_logic->setPause(true);
    m_logic->process();
    EXPECT_EQ(s_hook_calls, 1);
    // Loading outweighs the pause: the frame is processed in full and the hook runs again.
    m_logic->setLoading(true);
    m_logic->process();
    EXPECT_EQ(s_hook_calls, 2);
    m_logic->setLoading(false);
    m_logic->setPause(false);

    m_logic->setInactive(true);
    m_logic->process();
    EXPECT_EQ(s_hook_calls, 2);
    m_logic->setInactive(false);

    m_logic->setOnProcessFinished(nullptr);
    m_logic->process();
    EXPECT_EQ(s_hook_calls, 2);
}

TEST_F(LogicFrames, PausedFramesAdvanceTheTimerButProcessNoViews)
{
    cTestView view("v");
    UI::addToProcessList(&view);
    m_logic->setPause(true);
    const Float before = m_timer->getTime();
    m_logic->process();
    // Time goes on in a paused frame, unlike in an inactive one, where the timer stands still.
    EXPECT_GT(m_timer->getTime(), before);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(LogicFrames, FpsReadsZeroUntilAFifthOfASecondAndCountsOnlyProcessedFrames)
{
    // 5 ms frames: the frame timer holds MaxFps 200.
    for (int i = 0; i < 30; ++i)
        m_logic->process();
    // 30 frames of 5 ms make 150 ms, short of the 200 ms a measurement takes; the next 30 reach
    // 300 ms and give the first reading.
    EXPECT_EQ(m_logic->getFps(), 0.0f);
    for (int i = 0; i < 30; ++i)
        m_logic->process();
    EXPECT_NEAR(m_logic->getFps(), 200.0f, 20.0f);

    // The measurement after the one that still saw processed frames.
    m_logic->setPause(true);
    // 100 paused frames last 500 ms, long enough for the measurement already begun to end and for
    // a whole one without processed frames to follow.
    for (int i = 0; i < 100; ++i)
        m_logic->process();
    EXPECT_EQ(m_logic->getFps(), 0.0f);
}

TEST_F(LogicFrames, InactiveFrameOnlyDeletesDiscardedViews)
{
    // The first frame always draws, so it is run before the walks are noted; later walks would
    // then be the inactive frame's own.
    runUntilDrawn();
    const int walks = m_probe.m_draw_walks;
    cTestView* doomed = new cTestView("doomed");
    doomed->show();
    doomed->enable();
    // Hands the view over for deletion in the next frame; the pointer must not be used after that.
    discard(doomed, KORVANE_WHERE);
    m_logic->setOnProcessFinished(&countHook);
    m_logic->setInactive(true);
    const Float before = m_timer->getTime();
    frame();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"doomed deleted"}));
    EXPECT_EQ(m_timer->getTime(), before);
    EXPECT_EQ(m_probe.m_draw_walks, walks);
    EXPECT_EQ(s_hook_calls, 0);
}

TEST_F(LogicFrames, InactiveFrameRequestRunsFramesUntilOneIsDrawn)
{
    runUntilDrawn();
    m_logic->setInactive(true);
    m_logic->requestInactiveFrame();
    // Not every frame draws, so the request has to last over several frames. Once one has drawn,
    // the next frame leaves the time unchanged.
    runUntilDrawn();
    const Float after_draw = m_timer->getTime();
    frame();
    EXPECT_EQ(m_timer->getTime(), after_draw);
}

TEST_F(LogicFrames, LoadingRunsFullFramesWhileInactive)
{
    m_logic->setOnProcessFinished(&countHook);
    m_logic->setInactive(true);
    m_logic->setLoading(true);
    m_logic->process();
    m_logic->process();
    EXPECT_EQ(s_hook_calls, 2);
}

TEST_F(LogicFrames, DrawsAtTheTimersPaceNotEveryFrame)
{
    for (int i = 0; i < 200; ++i)
        frame();
    // One simulated second at 200 frames: about 60 drawings.
    EXPECT_GT(m_probe.m_draw_walks, 45);
    EXPECT_LT(m_probe.m_draw_walks, 75);
}

TEST_F(LogicFrames, HiddenControlsLeaveTheDrawSetAndShownOnesStay)
{
    cControl shown(nullptr);
    shown.show();
    UI::drawSet().insert(&shown);
    // Calls the logic directly, since frame() would put the probe back before the check below.
    m_logic->process();
    EXPECT_EQ(UI::drawSet().count(m_probe.control.get()), 0u);
    EXPECT_EQ(UI::drawSet().count(&shown), 1u);
}

TEST(LogicObject, CloseQueryAnswersFalseWithoutAQuery)
{
    cLogic logic;
    // False lets the window close, so a logic without a query does not hold it open.
    EXPECT_FALSE(logic.closeQuery());
    logic.setCloseQuery([] { return true; });
    EXPECT_TRUE(logic.closeQuery());
    logic.setCloseQuery(nullptr);
    EXPECT_FALSE(logic.closeQuery());
}

TEST(LogicObject, ExitPostsTheQuitMessage)
{
    cLogic logic;
    EXPECT_FALSE(Platform::isQuitPosted());
    logic.exit();
    // Takes the message as well as checking it, so no quit stays posted for later tests.
    EXPECT_TRUE(Platform::takeQuitMessage(nullptr));
}

TEST(LogicObject, SecondLogicIsRefusedBeforeItsGuard)
{
    cLogic logic;
    try
    {
        cLogic second;
        FAIL() << "a second logic was made";
    }
    catch (const char* _message)
    {
        // A plain C string arrives, not a String with a trail, which shows that the refusal comes
        // before the guard.
        EXPECT_STREQ(_message, "Object already exist.");
    }
    EXPECT_EQ(getLogic(), &logic);
}

// A game speed of 4: each frame runs four steps of the frame's own time step
// (5 ms here, at MaxFps 200), and only the last one sees the picture due.
TEST_F(LogicFrames, AGameSpeedRunsThatManyStepsAFrameEachOfTheFramesStep)
{
    m_logic->setStepsPerFrame(4);
    std::vector<Float> steps;
    std::vector<bool> draws;
    cTestView view("v");
    view.m_on_process = [&]
    {
        steps.push_back(getFrameDt());
        const Bool draw = m_timer->isDrawFrame();
        // Written back at once, so that this look cannot change what the logic's own drawing finds
        // later in the frame.
        m_timer->setDrawFrame(draw);
        draws.push_back(draw);
    };
    UI::addToProcessList(&view);

    frame();
    // Each step gets the whole 5 ms and not a quarter of it, so one frame moves the game on by 20
    // ms.
    EXPECT_EQ(steps, (std::vector<Float>(4, m_timer->getRealDt())));
    EXPECT_GT(m_timer->getRealDt(), 0.004f);
    EXPECT_EQ(draws, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(m_probe.m_draw_walks, 1);
}

TEST_F(LogicFrames, AGameSpeedsStepsEndWithAStepThatPausesOrEndsAndWhileLoadingAreOne)
{
    struct sCase
    {
        const char* name;
        std::function<void(cLogic&)> before;
        std::function<void(cLogic&)> in_second_step;
        // Steps expected in the drawn frame, out of the three set. A pause or an exit in the
        // second step lets that step finish and drops the third, which gives 2.
        std::size_t steps;
    };
    const sCase cases[] = {
        {"running", nullptr, nullptr, 3},
        {"paused", nullptr, [](cLogic& _logic) { _logic.setPause(true); }, 2},
        {"ended", nullptr, [](cLogic& _logic) { _logic.exit(); }, 2},
        {"loading", [](cLogic& _logic) { _logic.setLoading(true); }, nullptr, 1},
    };
    m_logic->setStepsPerFrame(3);
    for (const sCase& c : cases)
    {
        std::size_t run = 0;
        cTestView view("v");
        view.m_on_process = [&]
        {
            if (++run == 2 && c.in_second_step)
                c.in_second_step(*m_logic);
        };
        UI::addToProcessList(&view);
        // Frames until one draws: the steps of that one are counted, and the
        // picture due is drawn all the same.
        const int walks = m_probe.m_draw_walks;
        for (int i = 0; i < 100 && m_probe.m_draw_walks == walks; ++i)
        {
            // A pause set by the callback in an earlier, undrawn frame would otherwise last, and
            // the view would not be processed again.
            m_logic->setPause(false);
            m_logic->setLoading(false);
            if (c.before)
                c.before(*m_logic);
            // Reset for each frame, so the count left after the loop is that of the drawn frame
            // alone.
            run = 0;
            frame();
        }
        EXPECT_EQ(m_probe.m_draw_walks, walks + 1) << c.name;
        EXPECT_EQ(run, c.steps) << c.name;
        UI::removeFromProcessList(&view);
        // The "ended" case leaves a quit message posted; it is taken here so that the next case
        // and ExitPostsTheQuitMessage start without one.
        Platform::takeQuitMessage(nullptr);
    }
    m_logic->setLoading(false);
}

}  // namespace
