// Deferred deletion: discard records and hides, freeAll detaches every
// recorded view before it deletes any, and each view is deleted exactly once
// whatever else deletes views meanwhile. Run under AddressSanitizer: a double
// deletion or a leak fails the test.

#include "base/error.h"
#include "ui_test_support.h"

using namespace ui_test;

namespace
{

using Events = std::vector<std::string>;

// Counts exact matches only, for checks where the number of deletions matters and the rest of the
// event list doesn't.
int count(const Events& _events, const std::string& _event)
{
    return int(std::count(_events.begin(), _events.end(), _event));
}

// A view whose destructor fails.
class cFailingView : public cRecordingView
{
public:
    explicit cFailingView(cView* _parent) : cRecordingView("failing", _parent) {}
    // A destructor is noexcept by default, and a throw would then end the program before freeAll
    // could report it. The base destructor still runs while the exception leaves, so "failing
    // deleted" is recorded all the same.
    ~cFailingView() noexcept(false) override { throw "cannot let go"; }
};

class Scavenger : public ViewTest
{
};

TEST_F(Scavenger, WhereTextIsTheRelativeSourcePathAndTheLine)
{
    const String where = KORVANE_WHERE;
    // The - 1 holds only while this line directly follows the one with the macro. Path and line
    // number are joined with no separator.
    EXPECT_EQ(where, "tests/ui/scavenger_test.cpp" + std::to_string(__LINE__ - 1));
}

TEST_F(Scavenger, DiscardTwiceDeletesOnceAndKeepsTheSecondPlace)
{
    auto* view = new cFailingView(nullptr);
    discard(view, "first place");
    // Replaces the recorded place instead of adding an entry, so only "second place" appears in
    // the trail below.
    discard(view, "second place");
    try
    {
        cScavenger::freeAll();
        FAIL() << "no error";
    }
    catch (const String& _trail)
    {
        // The trail reads from the inside out, one entry per line: the thrown text, the place of
        // the discard, then the function that passed the error on.
        EXPECT_EQ(_trail, "cannot let go\nsecond place\ncScavenger::freeAll()");
    }
    EXPECT_EQ(count(takeEvents(), "failing deleted"), 1);
}

TEST_F(Scavenger, FailingDestructorNamesItsDiscardAndTheOthersAreStillDeleted)
{
    auto* before = new cRecordingView("before", nullptr);
    auto* failing = new cFailingView(nullptr);
    auto* after = new cRecordingView("after", nullptr);
    discard(before, KORVANE_WHERE);
    discard(failing, KORVANE_WHERE);
    // Must stay directly below the discard of the failing view, as it works out that statement's
    // line for the expected trail.
    const int line = __LINE__ - 1;
    discard(after, KORVANE_WHERE);
    try
    {
        cScavenger::freeAll();
        FAIL() << "no error";
    }
    catch (const String& _trail)
    {
        EXPECT_EQ(_trail, "cannot let go\ntests/ui/scavenger_test.cpp" + std::to_string(line) +
                              "\ncScavenger::freeAll()");
    }
    // No second freeAll is made, so the call that threw must have gone on to delete "after" before
    // it reported the error.
    EXPECT_EQ(takeEvents(), (Events{"before deleted", "failing deleted", "after deleted"}));
}

TEST_F(Scavenger, DiscardOfNothingIsAnError)
{
    // A typed null pointer, since a bare nullptr would give the discard template no type to
    // deduce. The expected trail names only discard itself, not the place passed in.
    cView* none = nullptr;
    try
    {
        discard(none, KORVANE_WHERE);
        FAIL() << "no error";
    }
    catch (const String& _trail)
    {
        EXPECT_EQ(_trail, "discard\nvoid discard(_Inherited *instance)");
    }
}

TEST_F(Scavenger, ParentAndChildDiscardedInOneStepAreEachDeletedOnce)
{
    // Both discard orders expect the same events, parent first. "kept" is never discarded and goes
    // as the child's own child.
    for (bool child_first : {false, true})
    {
        SCOPED_TRACE(child_first ? "child discarded first" : "parent discarded first");
        auto* parent = new cRecordingView("parent", nullptr);
        auto* child = new cRecordingView("child", parent);
        new cRecordingView("kept", child);
        // Deleted by freeAll itself, not in the middle of its parent's
        // destruction: it has left the parent by then.
        bool detached = false;
        // The flag starts false, so the final check also proves that the callback ran. It is
        // captured by reference, so freeAll has to delete the child within this pass of the loop.
        child->m_on_delete = [child, &detached] { detached = child->getParent() == nullptr; };
        if (child_first)
            discard(child, KORVANE_WHERE);
        discard(parent, KORVANE_WHERE);
        if (!child_first)
            discard(child, KORVANE_WHERE);
        cScavenger::freeAll();
        EXPECT_EQ(takeEvents(), (Events{"parent deleted", "child deleted", "kept deleted"}));
        EXPECT_TRUE(detached);
    }
}

TEST_F(Scavenger, DiscardedChildDeletedWithItsParentIsNotDeletedAgain)
{
    auto* parent = new cRecordingView("parent", nullptr);
    auto* child = new cRecordingView("child", parent);
    discard(child, KORVANE_WHERE);
    // Deleting the parent takes the child with it while the child is still recorded. Its record
    // must be gone by the time freeAll runs, or the child would be deleted twice.
    delete parent;
    cScavenger::freeAll();
    EXPECT_EQ(takeEvents(), (Events{"parent deleted", "child deleted"}));
}

TEST_F(Scavenger, DestructorThatDeletesAViewStillWaitingIsNotFollowedByASecondDelete)
{
    auto* owner = new cRecordingView("owner", nullptr);
    auto* loose = new cRecordingView("loose", nullptr);
    // Relies on the owner being deleted first, although "loose" is discarded first: the expected
    // order is that of creation, as in the other tests here. The other way round, this callback
    // would delete a dangling pointer.
    owner->m_on_delete = [loose] { delete loose; };
    discard(loose, KORVANE_WHERE);
    discard(owner, KORVANE_WHERE);
    cScavenger::freeAll();
    EXPECT_EQ(takeEvents(), (Events{"owner deleted", "loose deleted"}));
}

TEST_F(Scavenger, ViewDiscardedByADestructorWaitsForTheNextCall)
{
    auto* heir = new cRecordingView("heir", nullptr);
    auto* owner = new cRecordingView("owner", nullptr);
    // Adds a record while freeAll is already running. That call must leave it alone, which is why
    // the heir can still be queried after the first freeAll.
    owner->m_on_delete = [heir] { discard(heir, KORVANE_WHERE); };
    discard(owner, KORVANE_WHERE);
    cScavenger::freeAll();
    EXPECT_EQ(takeEvents(), Events{"owner deleted"});
    EXPECT_FALSE(heir->isVisible());
    cScavenger::freeAll();
    EXPECT_EQ(takeEvents(), Events{"heir deleted"});
    cScavenger::freeAll();
    EXPECT_TRUE(takeEvents().empty()) << "nothing recorded: nothing happens";
}

TEST_F(Scavenger, DiscardedViewStaysInTheTreeUntilTheEndOfTheStep)
{
    // Lives on the stack, so it must never be discarded itself. The child has to leave its list of
    // children before the scope ends, because a parent deletes the children it still has.
    cRecordingView parent("parent", nullptr);
    parent.show();
    parent.enable();
    auto* child = new cRecordingView("child", &parent);
    child->show();
    child->enable();
    discard(child, KORVANE_WHERE);
    EXPECT_EQ(child->getParent(), &parent);
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(inProcessList(child));
    // Shown again, it comes back into view and is deleted all the same.
    child->show();
    EXPECT_TRUE(inProcessList(child));
    cScavenger::freeAll();
    EXPECT_TRUE(parent.getChildren().empty());
    EXPECT_EQ(count(takeEvents(), "child deleted"), 1);
}

// Through the logic step: the report of a failing deletion ends with the
// step's own guard.
class ScavengerInAStep : public FrameTest
{
};

TEST_F(ScavengerInAStep, FailingDeletionReachesTheStep)
{
    auto* view = new cFailingView(nullptr);
    // A fixed text in the form KORVANE_WHERE gives, path and line run together, so the expected
    // trail doesn't depend on where this statement stands.
    discard(view, "panel.cpp12");
    try
    {
        step();
        FAIL() << "no error";
    }
    catch (const String& _trail)
    {
        EXPECT_EQ(_trail,
                  "cannot let go\npanel.cpp12\ncScavenger::freeAll()\nvoid cLogic::process()");
    }
}

}  // namespace
