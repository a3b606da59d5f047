// Fading backdrops driven by real logic steps of 0.01 s: the alpha of the
// direct children over a fade, fades that take over from one another, the
// end of each kind of fade, and fades of no length.

#include <cmath>

#include "control_test_support.h"
#include "ui/alpha_back.h"

using namespace ui_test;

namespace
{

// Runs fades on a backdrop built by makeBack, advancing time only through step(), and watches them
// from outside: child alphas, the timer, the state and the end hooks. cCountingBack counts those
// hooks, can run a callback inside the show hook and raises a flag when it is destroyed. The
// fixture's child pointers are shared and each makeBack call overwrites them, so a test with two
// backdrops must save the child it needs in between. A test deletes its own backdrop, except where
// a discard has already run to its end and the step has done so.
class cCountingBack : public cAlphaBack
{
public:
    using cAlphaBack::cAlphaBack;
    ~cCountingBack() noexcept(false) override
    {
        if (deleted)
            *deleted = true;
    }
    void onAlphaShow() override
    {
        // Counted before the callback runs, so a callback that starts another fade already sees
        // this one as ended.
        ++shows;
        if (on_show)
            on_show();
    }
    void onAlphaHide() override
    {
        ++hides;
        // The base hook still runs, so a fade-out ends as it would without the counting.
        cAlphaBack::onAlphaHide();
    }
    int shows = 0;
    int hides = 0;
    std::function<void()> on_show;
    // Points at a flag owned by the test, which must outlive the backdrop; null when nobody
    // watches.
    bool* deleted = nullptr;
};

class AlphaBacks : public ControlWorld
{
protected:
    // A shown, enabled top-level backdrop with two picture children, one of
    // them with a child of its own, and a plain view child.
    cCountingBack* makeBack(Float _show_time, Float _hide_time)
    {
        auto* back = new cCountingBack(nullptr);
        back->setShowTime(_show_time);
        back->setHideTime(_hide_time);
        first = new cPicture(back);
        second = new cPicture(back);
        // Hangs below second rather than below the backdrop, to show how deep a fade reaches.
        grandchild = new cPicture(second);
        plain = new cView(back);
        back->forEachDescendant([](cView* _view) { _view->show(); });
        back->enable();
        return back;
    }
    // Steps until the fade has ended; the number of steps taken.
    int stepsToEnd(cAlphaBack* _back)
    {
        int steps = 0;
        // The limit of 1000 steps is 10 s of logic time, so a fade that never ends fails the test
        // instead of hanging it.
        while (_back->getAlphaState() != cAlphaBack::AS_NONE && steps < 1000)
        {
            step();
            ++steps;
        }
        return steps;
    }

    cPicture* first = nullptr;
    cPicture* second = nullptr;
    cPicture* grandchild = nullptr;
    cView* plain = nullptr;
};

TEST_F(AlphaBacks, AlphaShowFadesTheDirectChildrenFromZeroToExactlyOne)
{
    cCountingBack* back = makeBack(0.2f, 0.2f);
    // Neither 0 nor 1, so the start or the end of a fade would visibly overwrite it.
    grandchild->setAlpha(0.7f);
    back->alphaShow();
    EXPECT_EQ(back->getAlphaState(), cAlphaBack::AS_SHOW);
    EXPECT_EQ(first->getAlpha(), 0.0f) << "transparent at once";
    EXPECT_EQ(second->getAlpha(), 0.0f);
    Float last = 0.0f;
    int steps = 0;
    while (back->shows == 0 && steps < 100)
    {
        step();
        ++steps;
        EXPECT_GE(first->getAlpha(), last);
        last = first->getAlpha();
    }
    // Adding 0.01 in floating point can reach 0.2 one step early or late, hence the tolerance of
    // 1.
    EXPECT_NEAR(steps, 20, 1) << "0.2 s at 0.01 s a step";
    EXPECT_EQ(first->getAlpha(), 1.0f);
    EXPECT_EQ(second->getAlpha(), 1.0f);
    EXPECT_EQ(back->getAlpha(), 1.0f);
    EXPECT_EQ(grandchild->getAlpha(), 0.7f) << "children of children are not touched";
    EXPECT_EQ(back->shows, 1);
    // Steps past the end would reveal a hook that is called again.
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(back->shows, 1);
    EXPECT_EQ(back->getAlphaState(), cAlphaBack::AS_NONE);
    delete back;
}

TEST_F(AlphaBacks, AFadeTakesOverFromTheAlphaTheOtherReached)
{
    {
        SCOPED_TRACE("alphaHide halfway through a fade-in");
        cCountingBack* back = makeBack(0.2f, 0.2f);
        back->alphaShow();
        for (int i = 0; i < 10; ++i)
            step();
        EXPECT_NEAR(first->getAlpha(), 0.5f, 1e-4f);
        back->alphaHide();
        // The rest of HideTime is scaled by the alpha reached, 0.5 * 0.2 = 0.1 s, so the fade-out
        // goes on from 0.5 without a jump.
        EXPECT_NEAR(back->getAlphaTimer(), 0.1f, 1e-4f) << "half of HideTime";
        EXPECT_NEAR(stepsToEnd(back), 10, 1);
        EXPECT_EQ(first->getAlpha(), 0.0f);
        EXPECT_FALSE(back->isVisible());
        EXPECT_EQ(back->hides, 1);
        delete back;
    }
    {
        SCOPED_TRACE("alphaNone at 0.25, then alphaHide or alphaDiscard");
        cCountingBack* hiding = makeBack(0.2f, 0.4f);
        // Saved now, because the next makeBack points first at the other backdrop's child.
        cPicture* hiding_child = first;
        cCountingBack* discarding = makeBack(0.2f, 0.4f);
        cPicture* discarding_child = first;
        bool deleted = false;
        discarding->deleted = &deleted;
        hiding->alphaShow();
        discarding->alphaShow();
        // Five steps are 0.05 s of a ShowTime of 0.2 s, which gives alpha 0.25.
        for (int i = 0; i < 5; ++i)
            step();
        hiding->alphaNone();
        discarding->alphaNone();
        step();
        EXPECT_NEAR(hiding_child->getAlpha(), 0.25f, 1e-4f) << "stopped where it was";
        EXPECT_NEAR(hiding->getAlpha(), 0.25f, 1e-4f);

        hiding->alphaHide();
        EXPECT_NEAR(hiding->getAlphaTimer(), 0.1f, 1e-4f) << "a quarter of HideTime";
        discarding->alphaDiscard();
        // Unlike alphaHide, which starts at 0.25 * 0.4 = 0.1 s, a discard ignores the alpha
        // reached and takes the full time.
        EXPECT_EQ(discarding->getAlphaTimer(), 0.4f) << "the whole of HideTime";
        EXPECT_TRUE(discarding->isClosing());
        step();
        // One step takes 0.01 / 0.4 = 0.025 off the alpha: 1 becomes 0.975 here, and 0.25 becomes
        // 0.225 for the hiding one.
        EXPECT_NEAR(discarding_child->getAlpha(), 0.975f, 1e-4f) << "from alpha 1";
        EXPECT_NEAR(hiding_child->getAlpha(), 0.225f, 1e-4f);
        int steps = 0;
        while (!deleted && steps < 100)
        {
            step();
            ++steps;
        }
        // 0.4 s is 40 steps, and one of them was taken before the loop.
        EXPECT_NEAR(steps, 39, 1);
        EXPECT_TRUE(deleted) << "disabled, hidden and deleted at the end of its last step";
        EXPECT_FALSE(hiding->isVisible()) << "the quarter ended long before";
        // Only this one is left to delete; the discarded backdrop is already gone.
        delete hiding;
    }
}

TEST_F(AlphaBacks, AlphaHideDuringAFadeToDiscardKeepsTheTimerAndHides)
{
    cCountingBack* back = makeBack(0.2f, 0.2f);
    back->alphaDiscard();
    for (int i = 0; i < 5; ++i)
        step();
    const Float timer = back->getAlphaTimer();
    back->alphaHide();
    // The fade goes on with about 0.15 s left; only what happens at its end has changed.
    EXPECT_EQ(back->getAlphaTimer(), timer);
    EXPECT_EQ(back->getAlphaState(), cAlphaBack::AS_HIDE);
    stepsToEnd(back);
    // An extra step, so that a deletion still pending would take effect before the checks.
    step();
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(back->isEnabled()) << "hidden, not discarded";
    EXPECT_EQ(back->hides, 1);
    delete back;
}

TEST_F(AlphaBacks, AFadeStartedInTheEndHookIsCancelled)
{
    cCountingBack* back = makeBack(0.05f, 0.05f);
    // The hook runs while the fade-in is still being ended, and the state is cleared after it, so
    // the new fade does not survive.
    back->on_show = [back] { back->alphaHide(); };
    back->alphaShow();
    stepsToEnd(back);
    EXPECT_EQ(back->shows, 1);
    EXPECT_EQ(back->getAlphaState(), cAlphaBack::AS_NONE);
    // Ten steps are twice HideTime, enough for a surviving fade-out to hide the backdrop.
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(first->getAlpha(), 1.0f);
    delete back;
}

TEST_F(AlphaBacks, AFadeHoldsWhileTheBackdropIsNotProcessedAndHidingEndsIt)
{
    cCountingBack* back = makeBack(0.2f, 0.2f);
    back->alphaShow();
    for (int i = 0; i < 5; ++i)
        step();
    const Float alpha = first->getAlpha();
    back->disable();
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(first->getAlpha(), alpha) << "disabled: held";
    EXPECT_EQ(back->getAlphaState(), cAlphaBack::AS_SHOW);
    back->enable();
    step();
    EXPECT_GT(first->getAlpha(), alpha);

    back->hide();
    EXPECT_EQ(back->getAlphaState(), cAlphaBack::AS_NONE);
    // About six steps of 20 have counted, so the alpha stands near 0.3, clear of both ends.
    EXPECT_GT(first->getAlpha(), 0.0f) << "the children keep the alpha they reached";
    EXPECT_LT(first->getAlpha(), 1.0f);
    delete back;
}

TEST_F(AlphaBacks, AFadeOfNoLengthEndsAtOnce)
{
    {
        SCOPED_TRACE("ShowTime 0");
        cCountingBack* back = makeBack(0.0f, 0.0f);
        back->alphaShow();
        // With no length the hook is called inside alphaShow itself, before any step.
        EXPECT_EQ(back->shows, 1);
        EXPECT_EQ(first->getAlpha(), 1.0f);
        EXPECT_EQ(back->getAlphaState(), cAlphaBack::AS_NONE);
        step();
        EXPECT_EQ(back->shows, 1);
        EXPECT_EQ(first->getAlpha(), 1.0f);
        delete back;
    }
    {
        SCOPED_TRACE("HideTime 0, during a fade-in");
        cCountingBack* back = makeBack(0.2f, 0.0f);
        back->alphaShow();
        step();
        back->alphaHide();
        EXPECT_EQ(back->hides, 1);
        EXPECT_FALSE(back->isVisible());
        EXPECT_EQ(first->getAlpha(), 0.0f);
        delete back;
    }
    {
        SCOPED_TRACE("ShowTime 0 during a fade-out, HideTime 0 to discard");
        cCountingBack* back = makeBack(0.0f, 0.2f);
        back->alphaHide();
        // The timer is alpha times HideTime, 0 * 0.2 = 0.
        EXPECT_NEAR(back->getAlphaTimer(), 0.0f, 0.0f) << "alpha 0: nothing to fade";
        back->alphaShow();
        EXPECT_EQ(back->shows, 1);
        // A zero timer over a zero ShowTime would be 0 / 0, which is NaN in floating point.
        EXPECT_FALSE(std::isnan(back->getAlphaTimer()));
        back->setHideTime(0.0f);
        bool deleted = false;
        back->deleted = &deleted;
        back->alphaDiscard();
        EXPECT_FALSE(back->isVisible());
        EXPECT_FALSE(back->isEnabled());
        // Hiding and disabling happen within the call, but the object lives until the next step,
        // so it can still be queried here.
        EXPECT_FALSE(deleted);
        step();
        EXPECT_TRUE(deleted);
    }
}

}  // namespace
