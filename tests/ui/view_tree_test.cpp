// The view tree: how the visible, enabled and absolute-enabled flags cascade
// through a subtree, which hooks run, and what the process lists hold after.

#include <new>

#include "ui_test_support.h"

using namespace ui_test;

namespace
{

using Events = std::vector<std::string>;

class ViewTree : public ViewTest
{
};

// The child's own flags are set while its parent is hidden, so they must be remembered without
// effect until the parent is shown. The parent is already enabled, which leaves its visibility as
// the one thing holding the child back.
TEST_F(ViewTree, ViewUnderAHiddenParentJoinsTheProcessListWhenTheParentIsShown)
{
    auto parent = std::make_unique<cRecordingView>("parent", nullptr);
    parent->enable();
    // The child is made with new and not deleted here: a view destroys its children, so a second
    // owner such as a unique_ptr would delete it twice.
    auto* child = new cRecordingView("child", parent.get());
    child->m_record_hooks = true;
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(parent->getChildren().count(child), 1u);

    child->show();
    child->enable();
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(child->isEnabled());
    EXPECT_FALSE(child->isAbsoluteVisible());
    EXPECT_EQ(child->getTranparency(), 0.0f) << "a child reports its top-level ancestor";
    EXPECT_EQ(takeEvents(), Events{}) << "no hook runs while the parent is hidden";
    EXPECT_FALSE(inProcessList(child));

    parent->show();
    Events shown = takeEvents();
    // Only the presence of the two hooks is checked, not their order. The row "show on a hidden
    // enabled view" in the table below pins the order for a single view.
    EXPECT_TRUE(contains(shown, "child showed"));
    EXPECT_TRUE(contains(shown, "child enabled"));
    EXPECT_TRUE(inProcessList(child));
    EXPECT_TRUE(inProcessList(parent.get()));
}

TEST_F(ViewTree, HidingAParentTakesOutExactlyItsEnabledSubtreeAndShowingBringsItBack)
{
    // A second top-level view, shown and enabled, proves that hiding the parent touches its own
    // subtree and does not simply empty the list.
    auto other = std::make_unique<cRecordingView>("other", nullptr);
    other->show();
    other->enable();

    auto parent = std::make_unique<cRecordingView>("parent", nullptr);
    parent->show();
    parent->enable();
    parent->absoluteEnable();
    auto* a = new cRecordingView("a", parent.get());
    auto* b = new cRecordingView("b", parent.get());
    auto* c = new cRecordingView("c", b);
    for (cView* view : {(cView*)a, (cView*)b, (cView*)c})
    {
        view->show();
        view->enable();
    }
    // Shown but disabled, and absolute-enabled: only in the absolute list.
    auto* d = new cRecordingView("d", parent.get());
    d->show();
    d->absoluteEnable();
    // Enabled but hidden itself: in no list, now or after.
    auto* e = new cRecordingView("e", parent.get());
    e->enable();

    // Turns a set into the ids in the order the set walks them. Comparing vectors then catches a
    // wrong order or a stray extra view as well as a missing one.
    auto ids = [](const UI::VIEW_SET& _set)
    {
        std::vector<ViewId> list;
        for (auto it = _set.begin(); it != _set.end(); ++it)
            list.push_back(it.id());
        return list;
    };
    // The ids stand in creation order: other, parent, a, b, c. The views d and e are left out
    // because each lacks one of the two flags that this list needs, enabled for d and visible for
    // e.
    const std::vector<ViewId> all_shown{other->getId(), parent->getId(), a->getId(), b->getId(),
                                        c->getId()};
    ASSERT_EQ(ids(UI::processList()), all_shown);
    const std::vector<ViewId> absolute = ids(UI::absoluteProcessList());
    // a, b and c are missing although their parent is absolute-enabled: a view needs the flag
    // itself as well. The parent is in both lists at once.
    ASSERT_EQ(absolute, (std::vector<ViewId>{parent->getId(), d->getId()}));

    parent->hide();
    // The process list falls from five ids to one. c goes too, although it is two levels below the
    // hidden view.
    EXPECT_EQ(ids(UI::processList()), std::vector<ViewId>{other->getId()});
    // The absolute list ignores visibility, so the snapshot taken before hiding must still match
    // exactly.
    EXPECT_EQ(ids(UI::absoluteProcessList()), absolute);
    for (cView* view : {(cView*)a, (cView*)b, (cView*)c})
    {
        EXPECT_TRUE(view->isVisible() && view->isEnabled()) << "own flags are kept";
        EXPECT_FALSE(view->isAbsoluteVisible());
    }

    parent->show();
    EXPECT_EQ(ids(UI::processList()), all_shown);
    EXPECT_EQ(ids(UI::absoluteProcessList()), absolute);
    EXPECT_FALSE(inProcessList(e));
    EXPECT_FALSE(inProcessList(d));
}

// Each row starts from a fresh top-level view and checks the hooks that one
// call runs.
TEST_F(ViewTree, HooksThatEachCallRuns)
{
    // One row of the table: setup brings a fresh view to its starting state, call is the single
    // operation under test, and hooks is the exact list it must record, in order. An empty list
    // means that no hook may run.
    struct sCase
    {
        const char* name;
        std::function<void(cView&)> setup;
        std::function<void(cView&)> call;
        Events hooks;
        bool in_process_list;
    };
    const sCase cases[] = {
        {"disable on a disabled view", [](cView&) {}, [](cView& _v) { _v.disable(); }, {}, false},
        {"disable on a shown enabled view",
         [](cView& _v)
         {
             _v.show();
             _v.enable();
         },
         [](cView& _v) { _v.disable(); },
         {"v disabled"},
         false},
        {"enable on a hidden view", [](cView&) {}, [](cView& _v) { _v.enable(); }, {}, false},
        {"enable twice",
         [](cView& _v)
         {
             _v.show();
             _v.enable();
         },
         [](cView& _v) { _v.enable(); },
         {},
         true},
        {"show on a shown opaque view runs showed again",
         [](cView& _v) { _v.show(); },
         [](cView& _v) { _v.show(); },
         {"v showed"},
         false},
        {"show on a hidden enabled view",
         [](cView& _v) { _v.enable(); },
         [](cView& _v) { _v.show(); },
         {"v showed", "v enabled"},
         true},
        {"hide on a shown enabled view",
         [](cView& _v)
         {
             _v.show();
             _v.enable();
         },
         [](cView& _v) { _v.hide(); },
         {"v hid", "v disabled"},
         false},
        {"absoluteDisable on a view that is not absolute-enabled",
         [](cView&) {},
         [](cView& _v) { _v.absoluteDisable(); },
         {},
         false},
        {"absoluteEnable on a hidden disabled view",
         [](cView&) {},
         [](cView& _v) { _v.absoluteEnable(); },
         {"v absoluteEnabled"},
         false},
        {"absoluteEnable twice",
         [](cView& _v) { _v.absoluteEnable(); },
         [](cView& _v) { _v.absoluteEnable(); },
         {},
         false},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        cRecordingView view("v", nullptr);
        view.m_record_hooks = true;
        row.setup(view);
        // Drops what setup recorded, and the deletion record of the view from the row before.
        // Without this the "hide" row would find its setup's "v showed" and "v enabled" in front
        // of the expected "v hid" and "v disabled".
        events().clear();
        row.call(view);
        EXPECT_EQ(takeEvents(), row.hooks);
        EXPECT_EQ(inProcessList(&view), row.in_process_list);
    }
}

// No view is shown in this test. A view enters the absolute list when both it and its parent are
// absolute-enabled, and leaves it when either stops being so.
TEST_F(ViewTree, AbsoluteEnablingCascadesWhateverTheVisibility)
{
    auto parent = std::make_unique<cRecordingView>("parent", nullptr);
    auto* child = new cRecordingView("child", parent.get());
    child->absoluteEnable();
    EXPECT_FALSE(inAbsoluteList(child)) << "the parent is not absolute-enabled";

    parent->absoluteEnable();
    EXPECT_TRUE(inAbsoluteList(child));
    EXPECT_TRUE(inAbsoluteList(parent.get()));
    EXPECT_FALSE(child->isAbsoluteVisible());

    parent->absoluteDisable();
    EXPECT_FALSE(inAbsoluteList(child));
    // False although absoluteDisable was called on the parent alone: the query answers for the
    // state in effect, not for what was last asked of the child.
    EXPECT_FALSE(child->isAbsoluteEnableActive());
}

TEST_F(ViewTree, SetParentBringsTheInheritedFlagsInLine)
{
    auto shown = std::make_unique<cRecordingView>("shown", nullptr);
    shown->show();
    shown->enable();
    auto hidden = std::make_unique<cRecordingView>("hidden", nullptr);

    // Starts under the hidden parent with both own flags set, so each later change in the process
    // list comes from setParent alone.
    auto* view = new cRecordingView("view", hidden.get());
    view->show();
    view->enable();
    EXPECT_FALSE(inProcessList(view));

    view->setParent(shown.get());
    EXPECT_EQ(view->getParent(), shown.get());
    // The move must also take the view out of the old parent's children. Left there, it would be
    // destroyed by a parent it no longer belongs to.
    EXPECT_EQ(hidden->getChildren().size(), 0u);
    EXPECT_TRUE(view->isAbsoluteVisible());
    EXPECT_TRUE(inProcessList(view));

    view->setParent(hidden.get());
    EXPECT_FALSE(view->isAbsoluteVisible());
    EXPECT_FALSE(inProcessList(view));

    // Without a parent a view counts as shown by its ancestors, but its
    // inherited enabling is left as it was.
    view->setParent(nullptr);
    EXPECT_TRUE(view->isAbsoluteVisible());
    EXPECT_EQ(view->getParent(), nullptr);
    // With no parent left, nothing else owns the view, so the test has to delete it.
    delete view;
}

TEST_F(ViewTree, DestroyingAViewDestroysItsSubtreeAndLeavesNothingInTheRegistry)
{
    auto* root = new cRecordingView("root", nullptr);
    root->show();
    root->enable();
    root->absoluteEnable();
    auto* a = new cRecordingView("a", root);
    auto* b = new cRecordingView("b", a);
    // c is neither shown nor enabled. It stays out of the process list, which therefore holds
    // three views and not four, and it serves only to check the order of destruction.
    new cRecordingView("c", root);
    for (cView* view : {(cView*)a, (cView*)b})
    {
        view->show();
        view->enable();
        view->absoluteEnable();
    }
    ASSERT_EQ(UI::processList().size(), 3u);
    events().clear();

    // a and b point to destroyed views from here on, so the checks below look at the recorded
    // names and the lists, never at those pointers.
    delete root;
    // The derived part goes first, then the children, lowest id first, each
    // with its own subtree.
    EXPECT_EQ(takeEvents(), (Events{"root deleted", "a deleted", "b deleted", "c deleted"}));
    EXPECT_TRUE(UI::processList().empty());
    EXPECT_TRUE(UI::absoluteProcessList().empty());
}

TEST_F(ViewTree, CopyIsATopLevelViewWithTheOwnFlagsOfTheOriginal)
{
    cRecordingView parent("parent", nullptr);
    // Declared after its parent, so it is destroyed first and leaves the tree by itself. In the
    // other order the parent's destructor would try to delete an object that lives on the stack.
    cRecordingView original("original", &parent);
    original.enable();
    original.absoluteEnable();
    original.show();
    original.setTranparencySpeed(7.0f);
    original.block();
    new cRecordingView("child", &original);

    // The copy is a plain cView, not a cRecordingView, since only the base part is copied.
    cView copy(original);
    EXPECT_EQ(copy.getParent(), nullptr);
    EXPECT_TRUE(copy.getChildren().empty());
    EXPECT_TRUE(copy.isVisible() && copy.isEnabled() && copy.isBlocked());
    // The original is not visible in this sense, because its parent was never shown. The copy has
    // no parent, so its own visible flag is enough.
    EXPECT_TRUE(copy.isAbsoluteVisible());
    EXPECT_EQ(copy.getTranparencySpeed(), 7.0f);
    EXPECT_EQ(copy.getTranparency(), 0.0f);
    EXPECT_GT(copy.getId(), original.getId());
    // The copied enabled flags put the copy in both lists at once.
    EXPECT_TRUE(inProcessList(&copy));
    EXPECT_TRUE(inAbsoluteList(&copy));
}

TEST_F(ViewTree, BlockingCoversTheWholeSubtree)
{
    cView root(nullptr);
    auto* child = new cView(&root);
    auto* grandchild = new cView(child);
    child->block();
    EXPECT_FALSE(root.isBlocked());
    EXPECT_TRUE(child->isBlocked());
    EXPECT_TRUE(grandchild->isBlocked());
    auto* late = new cView(child);
    EXPECT_FALSE(late->isBlocked()) << "blocking is not inherited at construction";
    // Called on the root, which was never blocked itself: the call must still reach the blocked
    // views below it.
    root.unblock();
    EXPECT_FALSE(child->isBlocked() || grandchild->isBlocked());
}

TEST_F(ViewTree, WalksFollowCreationOrderWhateverTheAddresses)
{
    // The second view is built at the lower address.
    alignas(cRecordingView) unsigned char storage[2][sizeof(cRecordingView)];
    // Placement new fixes the addresses, which the heap would leave to chance. A set ordered by
    // pointer would visit "second" before "first" and fail the check below.
    auto* first = new (storage[1]) cRecordingView("first", nullptr);
    auto* second = new (storage[0]) cRecordingView("second", nullptr);
    ASSERT_LT(static_cast<void*>(second), static_cast<void*>(first));
    // Shown and enabled in the reverse of creation order too, so the order of joining the list
    // cannot produce the expected result either.
    for (cRecordingView* view : {second, first})
    {
        view->show();
        view->enable();
    }
    events().clear();

    UI::runProcessPass();
    EXPECT_EQ(takeEvents(), (Events{"first process", "second process"}));

    cView root(nullptr);
    auto* x = new cView(&root);
    auto* y = new cView(x);
    auto* z = new cView(&root);
    std::vector<cView*> walked;
    root.forEachDescendant([&](cView* _view) { walked.push_back(_view); });
    // The walk starts with the view it is called on, and finishes the subtree of x, which is y,
    // before it goes on to z.
    EXPECT_EQ(walked, (std::vector<cView*>{&root, x, y, z}));

    // Objects built by placement new need their destructors called by hand. They must not be
    // deleted, because their memory is the local array.
    second->~cRecordingView();
    first->~cRecordingView();
}

TEST_F(ViewTree, AChildWalkGoesOnAfterItsCallChangesTheChildren)
{
    // Each case: what the call at the child "b" does to the children a, b,
    // c, d, and the children the walk must then have met.
    struct sCase
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; all they may
        // change comes in as parameters.
        void (*change)(cView& _root, cView& _elsewhere, cView* _b, cView* _c);
        std::vector<std::string> met;
    };
    const sCase cases[] = {
        {"nothing", [](cView&, cView&, cView*, cView*) {}, {"a", "b", "c", "d"}},
        {"destroys itself",
         [](cView&, cView&, cView* _b, cView*) { delete _b; },
         {"a", "b", "c", "d"}},
        {"destroys the next",
         [](cView&, cView&, cView*, cView* _c) { delete _c; },
         {"a", "b", "d"}},
        {"destroys both",
         [](cView&, cView&, cView* _b, cView* _c)
         {
             delete _c;
             delete _b;
         },
         {"a", "b", "d"}},
        {"adds a child",
         [](cView& _root, cView&, cView*, cView*) { new cRecordingView("e", &_root); },
         {"a", "b", "c", "d", "e"}},
        {"moves itself away",
         [](cView&, cView& _elsewhere, cView* _b, cView*) { _b->setParent(&_elsewhere); },
         {"a", "b", "c", "d"}},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Takes over b in the "moves itself away" case and destroys it when the row ends, while
        // root destroys the children that stayed.
        cView elsewhere(nullptr);
        cView root(nullptr);
        new cRecordingView("a", &root);
        auto* b = new cRecordingView("b", &root);
        auto* c = new cRecordingView("c", &root);
        new cRecordingView("d", &root);
        std::vector<std::string> met;
        root.forEachChild(
            [&](cView* _child)
            {
                // The name is read before the change runs, because the change may delete this very
                // child. The cast holds because every child of root here, the added "e" included,
                // is a cRecordingView.
                met.push_back(static_cast<cRecordingView*>(_child)->m_name);
                if (_child == b)
                    test.change(root, elsewhere, b, c);
            });
        // For "destroys the next", c is deleted while the walk stands at b, so d must come
        // straight after b. For "adds a child", e has the highest id and so is still ahead of the
        // walk.
        EXPECT_EQ(met, test.met);
    }
}

TEST_F(ViewTree, MemberOperationWithAParameterReachesEveryChildOfItsClass)
{
    struct cCounted : cView
    {
        explicit cCounted(cView* _parent) : cView(_parent) {}
        void count(int& _calls) { ++_calls; }
    };
    cView root(nullptr);
    new cCounted(&root);
    new cView(&root);
    auto* counted = new cCounted(&root);
    new cCounted(counted);
    int calls = 0;
    // The root has three children: the two cCounted add one each through the reference, and the
    // plain cView is passed over. The cCounted below "counted" would make it 3 if the walk went
    // deeper.
    root.forEachChildWithParam(&cCounted::count, calls);
    EXPECT_EQ(calls, 2) << "children only, and only those of the class";
}

// Pins two answers, for a live view and for null. A true result says nothing about a pointer whose
// view has been deleted.
TEST_F(ViewTree, ValidityIsOnlyNotNull)
{
    cView view(nullptr);
    EXPECT_TRUE(cView::isValid(&view));
    EXPECT_FALSE(cView::isValid(nullptr));
}

}  // namespace
