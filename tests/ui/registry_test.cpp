// The registry's passes when views change one another while a pass runs, and
// the draw walk's order. Run under AddressSanitizer: a view that is called or
// looked at after it was deleted fails the test.

#include "ui_test_support.h"

using namespace ui_test;

namespace
{

using Events = std::vector<std::string>;

class ViewRegistry : public FrameTest
{
protected:
    // A shown, enabled top-level view owned by the test.
    cRecordingView* make(const char* _name)
    {
        auto* view = new cRecordingView(_name, nullptr);
        view->show();
        view->enable();
        m_owned.emplace_back(view);
        return view;
    }
    void TearDown() override
    {
        m_owned.clear();
        FrameTest::TearDown();
    }

    // Deletes what it holds, so a view that a test deletes or discards has to stay out of it or be
    // released first.
    std::vector<std::unique_ptr<cRecordingView>> m_owned;
};

TEST_F(ViewRegistry, ViewEnabledDuringThePassIsProcessedFromTheNextStep)
{
    cRecordingView* first = make("first");
    cRecordingView* late = new cRecordingView("late", nullptr);
    m_owned.emplace_back(late);
    late->show();
    // The list takes the new view when the pass ends, so it is listed after the first step but
    // first called in the second.
    first->m_on_process = [&] { late->enable(); };

    step();
    EXPECT_EQ(takeEvents(), Events{"first process"});
    EXPECT_TRUE(inProcessList(late));
    first->m_on_process = nullptr;
    step();
    EXPECT_EQ(takeEvents(), (Events{"first process", "late process"}));
}

TEST_F(ViewRegistry, ChangesDuringThePassAreQueuedAndTheLastOneWins)
{
    struct sCase
    {
        const char* name;
        std::function<void(cView&)> change;
        Events processed;
        bool listed_after;
    };
    const sCase cases[] = {
        {"disabled before its turn", [](cView& _v) { _v.disable(); }, {"first process"}, false},
        {"hidden before its turn", [](cView& _v) { _v.hide(); }, {"first process"}, false},
        {"disabled and enabled again",
         [](cView& _v)
         {
             // The last change counts: by its turn the view is enabled again, so it is called in
             // this pass and stays listed.
             _v.disable();
             _v.enable();
         },
         {"first process", "second process"},
         true},
        {"discarded before its turn",
         [](cView& _v) { discard(&_v, KORVANE_WHERE); },
         {"first process"},
         false},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        cRecordingView* first = make("first");
        cRecordingView* second = make("second");
        // Taken beforehand, because a discarded view is deleted within the step and can then be
        // looked up by id alone.
        const ViewId second_id = second->getId();
        first->m_on_process = [&]
        {
            row.change(*second);
            EXPECT_TRUE(UI::processPassRunning());
            EXPECT_TRUE(inProcessList(second)) << "the list changes when the pass ends";
        };
        events().clear();
        step();
        Events processed = takeEvents();
        std::erase(processed, "second deleted");
        EXPECT_EQ(processed, row.processed);
        EXPECT_EQ(UI::processList().containsId(second_id), row.listed_after);
        EXPECT_FALSE(UI::processPassRunning());
        EXPECT_TRUE(UI::processPendingAdds().empty());
        EXPECT_TRUE(UI::processPendingRemoves().empty());
        // An id gone from the registry means that the step has deleted the view. It was made last,
        // so back() is its owner, and release gives up the pointer without a second delete.
        if (!UI::allViews().containsId(second_id))
            m_owned.back().release();
        m_owned.clear();
    }
}

TEST_F(ViewRegistry, ViewDeletedByAnotherViewsProcessIsNeverCalledAgain)
{
    cRecordingView* killer = make("killer");
    auto* victim = new cRecordingView("victim", nullptr);
    victim->show();
    victim->enable();
    victim->absoluteEnable();
    const ViewId id = victim->getId();
    // The victim is not in m_owned, since the killer deletes it. The killer was made first and is
    // processed first, so the victim gets its absolute call but no process call.
    killer->m_on_process = [&] { delete victim; };

    step();
    EXPECT_EQ(takeEvents(), (Events{"victim absolute", "killer process", "victim deleted"}));
    const std::vector<const UI::VIEW_SET*> sets{
        &UI::processList(),         &UI::processPendingAdds(),     &UI::processPendingRemoves(),
        &UI::absoluteProcessList(), &UI::absolutePendingRemoves(), &UI::allViews(),
        &UI::getTransparenty()};
    for (const UI::VIEW_SET* set : sets)
        EXPECT_FALSE(set->containsId(id));

    // Unset, or the second step would delete the victim again.
    killer->m_on_process = nullptr;
    step();
    EXPECT_EQ(takeEvents(), Events{"killer process"});
}

TEST_F(ViewRegistry, ViewDeletedDuringTheAbsolutePassIsSkipped)
{
    cRecordingView* killer = make("killer");
    killer->absoluteEnable();
    auto* victim = new cRecordingView("victim", nullptr);
    victim->absoluteEnable();
    // The victim was made later, so its turn in this pass is still to come when it is deleted.
    killer->m_on_absolute = [&] { delete victim; };

    step();
    EXPECT_EQ(takeEvents(), (Events{"killer absolute", "victim deleted", "killer process"}));
    EXPECT_EQ(UI::absoluteProcessList().size(), 1u);
}

TEST_F(ViewRegistry, ChangesToTheOtherListTakeEffectAtOnce)
{
    cRecordingView* starter = make("starter");
    starter->absoluteEnable();
    auto* sleeper = new cRecordingView("sleeper", nullptr);
    m_owned.emplace_back(sleeper);
    sleeper->show();
    // The absolute pass runs before the process pass. The process list is not being walked yet, so
    // the change is not queued and the sleeper is processed in the same step.
    starter->m_on_absolute = [&] { sleeper->enable(); };

    step();
    EXPECT_EQ(takeEvents(), (Events{"starter absolute", "starter process", "sleeper process"}));
}

TEST_F(ViewRegistry, DiscardedViewIsHiddenButStillGetsAbsoluteProcessUntilDeleted)
{
    auto* view = new cRecordingView("view", nullptr);
    view->show();
    view->enable();
    view->absoluteEnable();
    // No pass is running, so the view leaves the process list at once, although it still counts as
    // enabled. It stays in the absolute list and gets one last call there before the step deletes
    // it.
    discard(view, KORVANE_WHERE);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_FALSE(inProcessList(view));
    EXPECT_TRUE(inAbsoluteList(view));

    events().clear();
    step();
    EXPECT_EQ(takeEvents(), (Events{"view absolute", "view deleted"}));
}

class cDepthControl : public cControl
{
public:
    cDepthControl(std::string _name, Float _deep) : cControl(nullptr), m_name(std::move(_name))
    {
        // The depth is set before the control enters the draw set, which is ordered by depth; an
        // entry whose depth changed in place could not be found again.
        m_deep = _deep;
        show();
        UI::drawSet().insert(this);
    }
    std::string m_name;
};

// The walk takes a plain function pointer that carries no state, so the names go into a static
// list and stay there until a test clears it.
std::vector<std::string>& drawn()
{
    static std::vector<std::string> s_drawn;
    return s_drawn;
}

void drawName(cControl* _control)
{
    // The cast holds as long as the draw set contains nothing but cDepthControl objects.
    drawn().push_back(static_cast<cDepthControl*>(_control)->m_name);
}

TEST(DrawWalk, DrawsByDepthThenCreationAndDropsWhatIsNoLongerShown)
{
    const std::size_t live = UI::allViews().size();
    {
        cDepthControl near_one("near", 2.0f);
        cDepthControl a("a", 1.0f);
        cDepthControl hidden("hidden", 0.5f);
        cDepthControl b("b", 1.0f);
        cDepthControl far_one("far", -1.0f);
        cView screen(nullptr);
        auto* child = new cDepthControl("child", 1.5f);
        // The screen now owns the child and deletes it at the end of the block, which the count of
        // views checks afterwards.
        child->setParent(&screen);
        hidden.hide();

        // Smaller depths are drawn first, and a goes before b as the older of the two at 1.0. Of
        // the six controls, hidden and child drop out, which leaves 4.
        UI::drawVisibleControls(&drawName);
        EXPECT_EQ(drawn(), (std::vector<std::string>{"far", "a", "b", "near"}));
        EXPECT_EQ(UI::drawSet().count(&hidden), 0u);
        EXPECT_EQ(UI::drawSet().count(child), 0u) << "its parent is hidden";
        EXPECT_EQ(UI::drawSet().size(), 4u);
    }
    EXPECT_TRUE(UI::drawSet().empty()) << "a destroyed control leaves the set";
    EXPECT_EQ(UI::allViews().size(), live);
}

TEST(DrawWalk, AControlGivenANewDepthIsDrawnThereWithItsChildren)
{
    cDepthControl parent("parent", 1.0f);
    auto* child = new cDepthControl("child", 1.5f);
    child->setParent(&parent);
    cDepthControl other("other", 2.0f);
    struct sCase
    {
        Float deep;
        std::vector<std::string> order;
        Float child_deep;
    };
    // The child keeps its distance of 0.5 to the parent. The second row sets the same depth again
    // and must not shift the child further. The last puts other, at 2.0, between 1.8 and 2.3, so
    // the walk goes by depth and not by subtree.
    const sCase cases[] = {
        {3.0f, {"other", "parent", "child"}, 3.5f},
        {3.0f, {"other", "parent", "child"}, 3.5f},
        {0.0f, {"parent", "child", "other"}, 0.5f},
        {1.8f, {"parent", "other", "child"}, 2.3f},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.deep);
        parent.setDeep(test.deep);
        EXPECT_EQ(parent.getDeep(), test.deep);
        EXPECT_FLOAT_EQ(child->getDeep(), test.child_deep);
        drawn().clear();
        UI::drawVisibleControls(&drawName);
        EXPECT_EQ(drawn(), test.order);
    }
    drawn().clear();
}

TEST(DrawWalk, AControlUnderAHiddenParentGivenANewDepthStillLeavesTheSet)
{
    cView screen(nullptr);
    cDepthControl shown("shown", 1.0f);
    auto* child = new cDepthControl("child", 0.5f);
    child->setParent(&screen);
    // The set may hold a control that is no longer shown until the next draw
    // walk drops it.
    UI::drawSet().insert(child);
    ASSERT_FALSE(child->isAbsoluteVisible());
    ASSERT_TRUE(child->isInDrawSet());
    const std::size_t held = UI::drawSet().size();

    // The set finds entries by depth, so setDeep has to move the entry even though the control is
    // not visible. Otherwise the destructor would miss it and the walk below would reach a deleted
    // control.
    child->setDeep(5.0f);
    EXPECT_TRUE(child->isInDrawSet()) << "found under its new depth";
    delete child;
    EXPECT_EQ(UI::drawSet().size(), held - 1) << "no pointer to the destroyed control stays";
    drawn().clear();
    UI::drawVisibleControls(&drawName);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"shown"}));
    drawn().clear();
}

}  // namespace
