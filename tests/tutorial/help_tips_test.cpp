// The tip views: the common tip's layout values and closing, the arrow tip's
// placement by screen quarter and its bounce, the action tip's done test, and
// a tip view that outlives its manager.

#include <cmath>

#include <gtest/gtest.h>

#include "level/game.h"
#include "level_world_for_tips.h"
#include "ui/anim_button.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/view_registry.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

// The origin doubles as "no place given": a request made with it and a pointed control takes its
// target from the control. It is not the middle of the 800 x 600 screen, which is (400, 300).
const Vector2 kCenter(0.0f, 0.0f);

cButtonPrototype* okOf(cCommonHelpTip* _view)
{
    return _view->getOkButton();
}

Bool request(eTips _tip, Int _type, const Vector2& _at = kCenter, cControl* _pointed = nullptr)
{
    return getTutorialManager()->checkAndShow(_tip, _type, false, _pointed, _at, false);
}

// Writes the done flag to the settings, apart from the manager's own record of the session. It has
// to be set before the request, because the skip checkbox is expected only on a tip that was done
// before.
void markDoneOnThisMachine(eTips _tip)
{
    getSettings()->setPropertyT(u"Tutorial", WString(u"tut_") + toWString(Int(_tip)), true);
}

using CommonHelpTip = TipsWorld;

// Only exactly -1 stands for the layout's value (1.5 and 26 here). -2 is stored as given, so a
// test for "any negative" in the setters would break this.
TEST_F(CommonHelpTip, MinusOneTakesTheLayoutsValueAndOtherValuesPass)
{
    running();
    freshManager();
    auto* view = new cCommonHelpTip(nullptr);
    view->loadXML();
    view->setTextMultiplier(-1.0f);
    view->setTextInterlinear(-1.0f);
    EXPECT_EQ(view->getText()->getTextMultiplier(), 1.5f);
    EXPECT_EQ(view->getText()->getTextInterlinear(), 26.0f);
    view->setTextMultiplier(-2.0f);
    view->setTextInterlinear(-2.0f);
    EXPECT_EQ(view->getText()->getTextMultiplier(), -2.0f);
    EXPECT_EQ(view->getText()->getTextInterlinear(), -2.0f);
    delete view;
}

// The picture stands on the point itself, the text 20 above it and the button 50 below: from (400,
// 300) that gives y = 280 and y = 350, with x unchanged.
TEST_F(CommonHelpTip, TheTextAndTheButtonStandAtTheirOffsetsFromThePoint)
{
    running();
    freshManager();
    auto* view = new cCommonHelpTip(nullptr);
    view->loadXML();
    view->startup(Vector2(400.0f, 300.0f), u"Welcome");
    EXPECT_EQ(view->getText()->getPosition(), Vector2(400.0f, 280.0f));
    EXPECT_EQ(view->getOkButton()->getPosition(), Vector2(400.0f, 350.0f));
    EXPECT_EQ(view->getImage()->getPosition(), Vector2(400.0f, 300.0f));
    EXPECT_TRUE(view->getImage()->isVisible());
    EXPECT_FALSE(view->getImageCheckbox()->isVisible()) << "no player has done it";
    delete view;
}

TEST_F(CommonHelpTip, TheSkipOptionIsTakenBeforeTheManagerHearsOfTheOk)
{
    running();
    cTutorialManager& tutorial = freshManager();
    // The follow-up of tip 14 was done on this machine: skipped already at
    // the OK only when the skip option was taken first.
    markDoneOnThisMachine(TIP14_BALANCE_PANEL);
    markDoneOnThisMachine(TIP16_AFTER_BALANCE_PANEL);
    ASSERT_TRUE(request(TIP14_BALANCE_PANEL, cTutorialManager::TT_Common));
    settle();
    cCommonHelpTip* view = tutorial.getActiveView();
    ASSERT_TRUE(view->getImageCheckbox()->isVisible());
    view->getStopTutorBtn()->setChecked(true);
    // The handler is called directly with the button, so no pointer input or enabled state is
    // involved. The box must be ticked before this call, since the handler reads it only now.
    cCommonHelpTip::onOk(okOf(view));
    EXPECT_TRUE(tutorial.isHideSeenTips());
    EXPECT_TRUE(tutorial.isDone(TIP16_AFTER_BALANCE_PANEL));
    EXPECT_FALSE(tutorial.isTipActive()) << "tip 16 is skipped";
}

// Once the fade has begun, a stop neither tells the manager nor marks the tip done. The tip
// therefore stays active and the test has to cancel it itself.
TEST_F(CommonHelpTip, StopMeWhileFadingOutDoesNothing)
{
    running();
    cTutorialManager& tutorial = freshManager();
    ASSERT_TRUE(request(TIP00_LEVEL_START, cTutorialManager::TT_Common));
    settle();
    cCommonHelpTip* view = tutorial.getActiveView();
    view->hideTransparently();
    view->stopMe();
    EXPECT_EQ(tutorial.getActiveView(), view) << "the manager was not told";
    EXPECT_FALSE(tutorial.isDone(TIP00_LEVEL_START));
    tutorial.cancelActiveTip();
}

// The layout's root is given visibility and nothing else. The OK button is unchanged, so its
// disabled state comes from the root above it, although the tip is shown.
class CommonHelpTipNotEnabled : public TipsWorld
{
protected:
    std::string tipRootAttributes() const override { return R"(Visible="1")"; }
};

TEST_F(CommonHelpTipNotEnabled, ItsOkButtonNeverReacts)
{
    running();
    cTutorialManager& tutorial = freshManager();
    ASSERT_TRUE(request(TIP00_LEVEL_START, cTutorialManager::TT_Common));
    settle();
    cCommonHelpTip* view = tutorial.getActiveView();
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->getOkButton()->isAbsoluteEnabled()) << "no input reaches it";
    tutorial.cancelActiveTip();
}

// The arrow tip on the 800 x 600 screen, box 100 x 80 from the target,
// arrow's rest 30 x 20 from the box.
class ArrowHelpTip : public TipsWorld
{
protected:
    // A tip placed at _target, not processed by the frames (the test steps
    // its bounce).
    cArrowHelpTip* arrowAt(const Vector2& _target)
    {
        // The caller owns the view and deletes it; the manager never learns of it.
        auto* view = new cArrowHelpTip(nullptr);
        view->loadXML();
        view->disable();
        view->startup(u"Here", nullptr, _target, false);
        return view;
    }
    // The bounce stepped by _seconds.
    void swingFor(cArrowHelpTip* _view, Double _seconds)
    {
        // At half a frame a second one step may last 2 s, which leaves room for the longest swing
        // asked for here, pi/2 s or 1571 ms.
        getTimer()->setMinFps(0.5f);
        m_clock.advance(std::lround(_seconds * 1000.0));
        m_logic->process();
        // Stepped by hand because the view was disabled in arrowAt. The swing carries over between
        // calls: 785 ms and then 1571 ms add up to 2356 ms.
        _view->processArrowEffect();
    }
};

TEST_F(ArrowHelpTip, TheBoxStandsOnTheSideFacingTheScreensCentre)
{
    running();
    freshManager();
    struct sCase
    {
        Vector2 target;
        Vector2 box;
        Vector2 arrow;
        Bool inverce_x;
        Bool inverce_y;
    };
    // A target right of x = 400 puts the box 100 to its left, otherwise to its right; one below y
    // = 300 puts it 80 above, otherwise below. So (401, 301) gives (301, 221), while the exact
    // centre counts as left and upper and gives (500, 380). The arrow lies 30 x 20 back from the
    // box towards the target, and is mirrored in x when the box is on the left, in y when it is
    // below.
    const sCase cases[] = {
        {Vector2(401.0f, 301.0f), Vector2(301.0f, 221.0f), Vector2(331.0f, 241.0f), true, false},
        {Vector2(400.0f, 300.0f), Vector2(500.0f, 380.0f), Vector2(470.0f, 360.0f), false, true},
        {Vector2(600.0f, 100.0f), Vector2(500.0f, 180.0f), Vector2(530.0f, 160.0f), true, true},
        {Vector2(100.0f, 500.0f), Vector2(200.0f, 420.0f), Vector2(170.0f, 440.0f), false, false},
        // Truncated toward zero: 10.9 to 10, -3.7 to -3.
        {Vector2(-73.7f, -49.1f), Vector2(26.3f, 30.9f), Vector2(-3.0f, 10.0f), false, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y);
        cArrowHelpTip* view = arrowAt(c.target);
        // The box keeps its fraction (26.3 in the last case), hence the tolerance; the arrow is
        // cut to whole units and can be compared exactly.
        EXPECT_NEAR(view->getImage()->getPosition().x, c.box.x, 1e-4);
        EXPECT_NEAR(view->getImage()->getPosition().y, c.box.y, 1e-4);
        EXPECT_EQ(view->getArrow()->getPosition(), c.arrow);
        EXPECT_EQ(view->getArrow()->getInverceX(), c.inverce_x);
        EXPECT_EQ(view->getArrow()->getInverceY(), c.inverce_y);
        delete view;
    }
}

TEST_F(ArrowHelpTip, TheArrowSwingsEightUnitsAlongTheLineToTheBox)
{
    running();
    freshManager();
    cArrowHelpTip* view = arrowAt(Vector2(401.0f, 301.0f));
    // Two radians a second without "arrow_frequency": swing 1 after pi/4 s.
    swingFor(view, M_PI / 4.0);
    EXPECT_NEAR(view->getSwing(), 1.0f, 1e-3);
    // From the rest (331, 241) to the box (301, 221) the line is (-30, -20), about 36.06 long, so
    // eight units along it are (-6.66, -4.44). The sum (324.34, 236.56) is truncated only at the
    // end; cutting the offset first would give (325, 237).
    EXPECT_EQ(view->getArrow()->getPosition(), Vector2(324.0f, 236.0f));
    swingFor(view, M_PI / 2.0);
    EXPECT_NEAR(view->getSwing(), -1.0f, 1e-3);
    // The opposite swing moves away from the box: (337.66, 245.44), truncated.
    EXPECT_EQ(view->getArrow()->getPosition(), Vector2(337.0f, 245.0f));
    delete view;
}

// Marking the tip done does not close it at once: the view notices in its own processing, so the
// tip is still active until a frame has run.
TEST_F(ArrowHelpTip, ATipCompletedElsewhereClosesInItsNextFrame)
{
    running();
    cTutorialManager& tutorial = freshManager();
    ASSERT_TRUE(request(TIP18_CLIENT_MOOD, cTutorialManager::TT_Arrow, Vector2(200.0f, 100.0f)));
    settle();
    tutorial.setDone(TIP18_CLIENT_MOOD);
    ASSERT_TRUE(tutorial.isTipActive());
    frame();
    EXPECT_FALSE(tutorial.isTipActive()) << "the view closed and told the manager";
}

// The checkbox is visible and ticked, yet the arrow tip's handler only completes the tip. This is
// where it differs from the common tip's handler.
TEST_F(ArrowHelpTip, ItsOkDoesNotTakeTheSkipOption)
{
    running();
    cTutorialManager& tutorial = freshManager();
    markDoneOnThisMachine(TIP19_PRODUCT_ACCEPTED);
    ASSERT_TRUE(
        request(TIP19_PRODUCT_ACCEPTED, cTutorialManager::TT_Arrow, Vector2(200.0f, 100.0f)));
    settle();
    cCommonHelpTip* view = tutorial.getActiveView();
    ASSERT_TRUE(view->getImageCheckbox()->isVisible());
    view->getStopTutorBtn()->setChecked(true);
    cArrowHelpTip::onOk(okOf(view));
    EXPECT_TRUE(tutorial.isDone(TIP19_PRODUCT_ACCEPTED));
    EXPECT_FALSE(tutorial.isHideSeenTips());
}

// The control is deleted while the tip still points at it, so the tip must notice the loss in the
// next frame without reading the control.
TEST_F(ArrowHelpTip, ATipWhosePointedControlIsGoneCloses)
{
    running();
    cTutorialManager& tutorial = freshManager();
    auto* pointed = new cPicture(nullptr);
    pointed->setPosition(Vector2(200.0f, 100.0f));
    ASSERT_TRUE(request(TIP10_CLIENT_QUITS, cTutorialManager::TT_Arrow, kCenter, pointed));
    settle();
    delete pointed;
    frame();
    EXPECT_FALSE(tutorial.isTipActive());
}

// With no offset the rest and the box coincide, and the line between them has length zero and no
// direction. The arrow must then stay at (301, 221) even at full swing.
class ArrowHelpTipWithoutOffset : public ArrowHelpTip
{
protected:
    std::string arrowOffset() const override { return "0 0"; }
};

TEST_F(ArrowHelpTipWithoutOffset, TheArrowRestsOnTheBox)
{
    running();
    freshManager();
    cArrowHelpTip* view = arrowAt(Vector2(401.0f, 301.0f));
    swingFor(view, M_PI / 4.0);
    EXPECT_EQ(view->getArrow()->getPosition(), Vector2(301.0f, 221.0f));
    delete view;
}

using ActionTip = ArrowHelpTip;

// What the done test saw when it was called.
Int g_done_calls = 0;
// A non-null marker that is never dereferenced: finding null afterwards proves that the done test
// was called and was handed null.
cControl* g_done_control = reinterpret_cast<cControl*>(1);
// Must be set before the view is processed, as passAtOnce reads the swing through it. It dangles
// once the view is deleted.
cArrowHelpTip* g_tested_view = nullptr;
Float g_swing_at_test = 0.0f;
// Records the swing at the moment of the call, which shows whether the bounce was stepped before
// the done test.
Bool passAtOnce(cControl* _pointed)
{
    ++g_done_calls;
    g_done_control = _pointed;
    g_swing_at_test = g_tested_view->getSwing();
    return true;
}

// An arrow tip closes when its tip is marked done; an action tip waits for its done test and,
// having none, stays until cancelled.
TEST_F(ActionTip, WithoutADoneTestItStaysWhenItsTipIsDone)
{
    running();
    cTutorialManager& tutorial = freshManager();
    ASSERT_TRUE(
        request(TIP02_ESPRESSO_MACHINE_IDLE, cTutorialManager::TT_Action, Vector2(200.0f, 100.0f)));
    settle();
    tutorial.setDone(TIP02_ESPRESSO_MACHINE_IDLE);
    settle();
    EXPECT_EQ(tutorial.getActiveTipIndex(), TIP02_ESPRESSO_MACHINE_IDLE);
    tutorial.cancelActiveTip();
}

TEST_F(ActionTip, ADoneTestPassingAtOnceClosesItAfterOneBounceStep)
{
    running();
    freshManager();
    auto* view = new cActionTip(nullptr);
    view->loadXML();
    g_tested_view = view;
    view->startup(u"Do it", nullptr, &passAtOnce, Vector2(200.0f, 100.0f), false);
    // The view closes in its first processed frame and is deleted at the
    // end of it: the done test is not called again.
    settle();
    EXPECT_EQ(g_done_calls, 1);
    EXPECT_EQ(g_done_control, nullptr) << "no pointed control";
    // Two radians a second for 0.25 s is 0.5 rad, a swing of about 0.479. A value of 0 would mean
    // the test ran before the bounce.
    EXPECT_NEAR(g_swing_at_test, std::sin(0.25f * 2.0f), 1e-5) << "one step of 0.25 s";
}

TEST_F(ActionTip, ARequestWithoutAPlaceAimsAtTheCenterAndFollows)
{
    running();
    cTutorialManager& tutorial = freshManager();
    auto* pointed = new cPicture(nullptr);
    pointed->setPosition(Vector2(600.0f, 100.0f));
    ASSERT_TRUE(request(TIP12_WALLS, cTutorialManager::TT_Action, kCenter, pointed));
    settle();
    cCommonHelpTip* view = tutorial.getActiveView();
    EXPECT_EQ(view->getImage()->getPosition(), Vector2(500.0f, 180.0f));
    // The control moves from the upper right to the lower left quarter, so the box must change
    // sides as well as move: from (600 - 100, 100 + 80) to (100 + 100, 500 - 80).
    pointed->setPosition(Vector2(100.0f, 500.0f));
    frame();
    EXPECT_EQ(view->getImage()->getPosition(), Vector2(200.0f, 420.0f)) << "it follows";
    // Cancelled while the control still exists, so that no active tip is left pointing at a
    // deleted one.
    tutorial.cancelActiveTip();
    delete pointed;
}

using ManagerGone = TipsWorld;

TEST_F(ManagerGone, AnArrowTipOnScreenIsClosedWithItsManager)
{
    running();
    cTutorialManager& tutorial = freshManager();
    ASSERT_TRUE(
        request(TIP45_STAFF_ACCEPTS_JOB, cTutorialManager::TT_Arrow, Vector2(200.0f, 100.0f)));
    settle();
    cCommonHelpTip* view = tutorial.getActiveView();
    EXPECT_TRUE(view->isVisible());
    // The id is kept because the view pointer may not be used once the manager is deleted; the
    // registry can still be asked by id.
    const ViewId id = view->getId();
    delete &tutorial;
    // The frames that follow would read the manager through the view.
    settle();
    EXPECT_EQ(getTutorialManager(), nullptr);
    EXPECT_FALSE(UI::allViews().containsId(id)) << "the tip went with its manager";
}

}  // namespace
