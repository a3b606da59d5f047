// Fades of top-level views through real logic steps of 0.01 s each: while a
// view fades no view is processed, children report their top-level ancestor's
// transparency, and a fade asked of a view with a parent ends at once.

#include "ui_test_support.h"

using namespace ui_test;

namespace
{

using Events = std::vector<std::string>;

// Looks for the endings cRecordingView writes for its two pass calls. The leading space matters: a
// hook event such as "screen absoluteEnabled" does not match.
bool anyProcessing(const Events& _events)
{
    for (const std::string& event : _events)
        if (event.ends_with(" process") || event.ends_with(" absolute"))
            return true;
    return false;
}

class ViewFade : public FrameTest
{
};

TEST_F(ViewFade, FadeInHoldsAllProcessingUntilItEnds)
{
    // The screen is enabled but not shown; showTransparently has to do the showing. The label
    // below is shown but never enabled, so it reports transparency without ever being processed.
    auto* screen = new cRecordingView("screen", nullptr);
    screen->enable();
    screen->absoluteEnable();
    auto* panel = new cRecordingView("panel", screen);
    panel->show();
    panel->enable();
    auto* label = new cRecordingView("label", panel);
    label->show();
    // Another top-level view that is already being processed.
    auto worker = std::make_unique<cRecordingView>("worker", nullptr);
    worker->show();
    worker->enable();
    worker->absoluteEnable();

    screen->showTransparently();
    EXPECT_EQ(screen->getTranparencySpeed(), 3.3f);
    EXPECT_TRUE(inProcessList(screen)) << "shown and enabled at once, before the fade";
    EXPECT_TRUE(inProcessList(panel));
    events().clear();

    Float previous = 0.0f;
    // At 3.3 a second a step of 0.01 s adds 0.033: 30 steps give 0.99 and the 31st gives 1.023,
    // which ends the fade. That last step still processes nothing, so processing starts again only
    // in the step after the loop.
    for (int i = 1; i <= 31; ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        step();
        EXPECT_FALSE(anyProcessing(takeEvents()));
        const Float now = screen->getTranparency();
        EXPECT_GT(now, previous);
        EXPECT_EQ(panel->getTranparency(), now);
        EXPECT_EQ(label->getTranparency(), now);
        previous = now;
        EXPECT_EQ(screen->isChangingTransparency(), i < 31);
    }
    EXPECT_GE(previous, 1.0f);
    EXPECT_TRUE(UI::getTransparenty().empty());

    step();
    const Events after = takeEvents();
    // The absolute pass runs over all its views before the ordinary pass begins. The panel has no
    // absolute entry, as only the screen and the worker asked for it.
    EXPECT_EQ(after, (Events{"screen absolute", "worker absolute", "screen process",
                             "panel process", "worker process"}));
    // Tear-down frees discarded views before it counts the live ones, and the screen takes its
    // children with it.
    discard(screen, KORVANE_WHERE);
}

TEST_F(ViewFade, FadeToDiscardGoesBelowTransparentThenHidesDiscardsAndDeletes)
{
    auto* screen = new cRecordingView("screen", nullptr);
    screen->show();
    screen->enable();
    screen->absoluteEnable();
    auto* child = new cRecordingView("child", screen);
    child->show();
    // Marks the end of the step's processing, so the events after it can be told from those within
    // the step.
    m_logic->setOnProcessFinished([] { events().push_back("step end"); });

    screen->discardTransparently();
    // Hooks are recorded only from here on; the ones from the disabling above would spoil the
    // exact lists in the loop.
    screen->m_record_hooks = true;
    EXPECT_TRUE(screen->isDiscarding());
    EXPECT_FALSE(inProcessList(screen)) << "disabled at once";
    EXPECT_FALSE(inAbsoluteList(screen));
    // The pointer is dead after the last step, so the id is kept to ask whether the view is still
    // registered.
    const ViewId id = screen->getId();

    // From 1, each step takes 0.033: step 31 is the first below zero at -0.023, and step 36 stands
    // at -0.188 with the view still visible. The next step, at -0.221, ends the fade.
    for (int i = 1; i <= 36; ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        step();
        EXPECT_EQ(takeEvents(), Events{"step end"});
        EXPECT_EQ(screen->getTranparency() < 0.0f, i >= 31);
        EXPECT_EQ(child->getTranparency(), screen->getTranparency());
        EXPECT_TRUE(screen->isVisible());
    }

    step();
    const Events last = takeEvents();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.front(), "screen hid");
    const auto end = std::find(last.begin(), last.end(), "step end");
    ASSERT_NE(end, last.end());
    // Deletion waits until the step's processing has finished. The screen comes first because its
    // own destructor body runs before the cView base lets go of the children.
    EXPECT_EQ(Events(end, last.end()), (Events{"step end", "screen deleted", "child deleted"}));
    EXPECT_FALSE(UI::allViews().containsId(id));
}

TEST_F(ViewFade, FadeToHideStopsProcessingAtOnceAndHidesAtTheEnd)
{
    auto screen = std::make_unique<cRecordingView>("screen", nullptr);
    screen->show();
    screen->enable();
    // At 50 a second each step takes 0.5, so the fade needs exactly two steps.
    screen->setTranparencySpeed(50.0f);

    screen->hideTransparently();
    // The view leaves the process list at once yet keeps its enabled flag, which is why a plain
    // show is enough to have it processed again later.
    EXPECT_FALSE(inProcessList(screen.get()));
    EXPECT_TRUE(screen->isEnabled());
    step();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FLOAT_EQ(screen->getTranparency(), 0.5f);
    step();
    EXPECT_FALSE(screen->isVisible());
    // Unlike the discarding fade, hiding ends at zero and doesn't run on below it.
    EXPECT_EQ(screen->getTranparency(), 0.0f);
    EXPECT_TRUE(UI::getTransparenty().empty());

    // Shown again, it is processed again.
    screen->show();
    events().clear();
    step();
    EXPECT_EQ(takeEvents(), Events{"screen process"});
}

TEST_F(ViewFade, ShowOrHideDuringAFadeEndsIt)
{
    auto screen = std::make_unique<cRecordingView>("screen", nullptr);
    screen->showTransparently();
    screen->show();
    EXPECT_FALSE(screen->isChangingTransparency());
    // The transparency set is checked only after a step, while the view's own fading flag is
    // already off right after show.
    step();
    EXPECT_TRUE(UI::getTransparenty().empty());

    screen->hideTransparently();
    screen->hide();
    step();
    EXPECT_TRUE(UI::getTransparenty().empty());
    EXPECT_EQ(screen->getTranparency(), 0.0f);
}

// A view with a parent never moves in the transparency set: each fade reaches
// its end state at once, nothing joins the set and the frame goes on
// processing.
TEST_F(ViewFade, FadeOfAViewWithAParentEndsAtOnce)
{
    struct sCase
    {
        const char* name;
        void (cView::*fade)();
        bool visible;
        bool deleted;
    };
    const sCase cases[] = {
        {"showTransparently shows", &cView::showTransparently, true, false},
        {"hideTransparently hides", &cView::hideTransparently, false, false},
        {"discardTransparently hides and discards", &cView::discardTransparently, false, true},
    };
    auto screen = std::make_unique<cRecordingView>("screen", nullptr);
    screen->show();
    screen->enable();
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        auto* child = new cRecordingView("child", screen.get());
        child->enable();
        // The hiding and discarding rows need a visible child to start from; the showing row must
        // start hidden.
        if (row.fade != &cView::showTransparently)
            child->show();
        const ViewId id = child->getId();

        (child->*row.fade)();
        EXPECT_TRUE(UI::getTransparenty().empty());
        EXPECT_FALSE(child->isChangingTransparency());
        EXPECT_EQ(child->isVisible(), row.visible);
        // The child is enabled in each row, so its place in the process list follows its
        // visibility alone.
        EXPECT_EQ(inProcessList(child), row.visible);

        events().clear();
        step();
        const Events processed = takeEvents();
        EXPECT_TRUE(contains(processed, "screen process"));
        EXPECT_EQ(contains(processed, "child process"), row.visible);
        // A discarded child is deleted within the step, so from here on only its id may be used
        // for that row, and the delete below must skip it.
        EXPECT_EQ(UI::allViews().containsId(id), !row.deleted);
        if (!row.deleted)
            delete child;
    }
}

TEST_F(ViewFade, TopLevelViewGivenAParentWhileFadingEndsItsFadeAtItsNextStep)
{
    auto screen = std::make_unique<cRecordingView>("screen", nullptr);
    screen->show();
    screen->enable();
    auto* view = new cRecordingView("view", nullptr);
    view->enable();
    view->showTransparently();
    // From now on the screen owns the view and deletes it, so the test has no delete of its own.
    view->setParent(screen.get());

    events().clear();
    step();
    EXPECT_TRUE(UI::getTransparenty().empty());
    EXPECT_TRUE(view->isVisible());
    step();
    EXPECT_TRUE(contains(takeEvents(), "view process"));
}

TEST_F(ViewFade, FadeInOfAnOpaqueViewEndsInTheFirstStep)
{
    auto screen = std::make_unique<cRecordingView>("screen", nullptr);
    screen->show();
    screen->showTransparently();
    step();
    EXPECT_TRUE(UI::getTransparenty().empty());
    // The view was already at 1, and the first step adds 0.033 before the end is noticed.
    EXPECT_GT(screen->getTranparency(), 1.0f) << "the value is not clamped";
}

TEST_F(ViewFade, DiscardAtTheEndOfAFadeNamesTheFadeInTheErrorReport)
{
    struct cFailing : cRecordingView
    {
        cFailing() : cRecordingView("failing", nullptr) {}
        // The destructor must be allowed to throw; leaving a noexcept destructor with an exception
        // would end the program. The base part is still destroyed while the exception travels, so
        // the live view count comes out right in tear-down.
        ~cFailing() noexcept(false) override { throw "cannot let go"; }
    };
    auto* view = new cFailing();
    view->show();
    view->setTranparencySpeed(100.0f);
    view->discardTransparently();
    try
    {
        // At 100 a second each step takes 1.0, so the fade is over well within five steps; the
        // bound only keeps a missing error from looping on.
        for (int i = 0; i < 5; ++i)
            step();
        FAIL() << "no error";
    }
    catch (const String& _trail)
    {
        // Searching backwards from position 0 makes this a test of the beginning: the message
        // comes first, then the source file that asked for the discard. What follows the file name
        // is left open.
        EXPECT_EQ(_trail.rfind("cannot let go\nengine/src/ui/view_fade.cpp", 0), 0u) << _trail;
        // The trail ends with the outer calls, innermost first: the scavenger that deleted the
        // view, then the logic step that ran it.
        EXPECT_TRUE(_trail.ends_with("\ncScavenger::freeAll()\nvoid cLogic::process()")) << _trail;
    }
}

}  // namespace
