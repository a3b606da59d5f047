// The tutorial manager's rules over frames of 0.25 s: delays, the player's
// busy hands, prerequisites, the pause a tip takes and gives back, the
// follow-ups of dismissed tips, and the done states stored per player and
// per machine.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "hud/balance_panel.h"
#include "level/game.h"
#include "level_world_for_tips.h"
#include "staff/staff_kinds.h"
#include "support/test_paths.h"
#include "ui/anim_button.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "units/game_unit.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

// Plays short scenes against a manager made for a named player: a request is sent, frames are run,
// and the tip's data, the view on screen and the level are read back. Fixtures differ in the
// tutorial XML they supply and in the level they load, so each rule gets data that isolates it.
// Requests go through the global manager, which is the one freshManager() has just handed out.
// Done tips are kept under the player's name, so a test that needs an undone tip again switches to
// another player. Dismissing a tip is simulated by passing its OK button to onOk().
const Vector2 kCenter(0.0f, 0.0f);

// Shortens checkAndShow() for tips that point at no control. By default it asks for an action tip
// without a pause. The manager is looked up on each call, so a request made after freshManager()
// reaches the new one.
Bool request(eTips _tip, Int _type = cTutorialManager::TT_Action, Bool _pause = false,
             const Vector2& _at = kCenter)
{
    return getTutorialManager()->checkAndShow(_tip, _type, _pause, nullptr, _at, false);
}

// Tip 20 waits 3 s; tip 3 needs tip 2; tip 12's text is known.
class TutorialRules : public TipsWorld
{
protected:
    // Tip 44's centre of (512, 300) is the place its box is measured from when no unit is the
    // tutorial's target.
    std::string tutorialXml() const override
    {
        return tipsXml({{TIP20_SYRUP_MACHINE_AFFORDABLE, {R"(Timer="3")", ""}},
                        {TIP03_ESPRESSO_CUPS_READY, {R"(Previous="2")", ""}},
                        {TIP44_ORDER_PAPER_TARGET, {R"(Center="512;300")", ""}}});
    }
};

TEST_F(TutorialRules, ATipWithADelayShowsAtTheFirstRequestAfterIt)
{
    running();
    cTutorialManager& tutorial = freshManager();
    // The first request is refused but marks the tip as requested, and from then on frames run its
    // countdown down.
    EXPECT_FALSE(request(TIP20_SYRUP_MACHINE_AFFORDABLE)) << "the countdown starts";
    EXPECT_TRUE(tutorial.getTipData(TIP20_SYRUP_MACHINE_AFFORDABLE).requested);
    // Eleven frames make 2.75 s.
    for (Int i = 0; i < 11; ++i)
    {
        // Asking again in each frame must not restart the countdown, or the tip could not show
        // after the twelfth frame.
        frame();
        EXPECT_FALSE(request(TIP20_SYRUP_MACHINE_AFFORDABLE)) << "frame " << i + 1;
    }
    // The twelfth frame completes 12 x 0.25 s = 3 s. The frame itself shows nothing; the request
    // after it does.
    frame();
    EXPECT_TRUE(request(TIP20_SYRUP_MACHINE_AFFORDABLE)) << "3 s have passed";
    EXPECT_EQ(tutorial.getActiveTipIndex(), TIP20_SYRUP_MACHINE_AFFORDABLE);
}

TEST_F(TutorialRules, ATipWithoutADelayShowsAtItsFirstPassingRequest)
{
    running();
    freshManager();
    EXPECT_TRUE(request(TIP21_SYRUP_MACHINE_BUTTON));
}

TEST_F(TutorialRules, APrerequisiteNotDoneStopsTheRequestBeforeItsCountdown)
{
    running();
    cTutorialManager& tutorial = freshManager();
    // The prerequisite is checked before the delay, so the refused request leaves the requested
    // flag unset.
    EXPECT_FALSE(request(TIP03_ESPRESSO_CUPS_READY));
    EXPECT_FALSE(tutorial.getTipData(TIP03_ESPRESSO_CUPS_READY).requested);
    // Being done is enough to open tip 3; tip 2 never had to be on screen.
    tutorial.setDone(TIP02_ESPRESSO_MACHINE_IDLE);
    EXPECT_TRUE(request(TIP03_ESPRESSO_CUPS_READY));
}

TEST_F(TutorialRules, NoCountdownMovesWhileTheTipOnScreenPointsAtAControl)
{
    running();
    cTutorialManager& tutorial = freshManager();
    // Starts tip 20's countdown at 3 s before the other tip takes the screen.
    EXPECT_FALSE(request(TIP20_SYRUP_MACHINE_AFFORDABLE));
    // The test owns this control. The manager only receives a pointer to it.
    auto* pointed = new cPicture(nullptr);
    pointed->setPosition(Vector2(200.0f, 150.0f));
    ASSERT_TRUE(tutorial.checkAndShow(TIP21_SYRUP_MACHINE_BUTTON, cTutorialManager::TT_Arrow, false,
                                      pointed, kCenter, false));
    // Twenty frames make 5 s, more than the 3 s delay, so a countdown that still ran would have
    // reached its end.
    for (Int i = 0; i < 20; ++i)
        frame();
    // The value is exactly the starting one: no frame took anything off while the arrow tip
    // pointed at its control.
    EXPECT_EQ(tutorial.getTipData(TIP20_SYRUP_MACHINE_AFFORDABLE).countdown, 3.0f);
    // The tip goes before the control is deleted, so that no active tip is left pointing at freed
    // memory.
    tutorial.cancelActiveTip();
    delete pointed;
}

TEST_F(TutorialRules, AnUnknownTypeThrowsAfterTheLevelIsPaused)
{
    cGame& game = running();
    cTutorialManager& tutorial = freshManager();
    // The pause is requested together with the unknown type, which shows the order of the steps:
    // the level stops first, then the type is rejected.
    const std::string error = LevelTest::errorOf(
        [&] { tutorial.checkAndShow(TIP09_ICECREAM_ORDERED, 3, true, nullptr, kCenter, false); });
    EXPECT_EQ(error.substr(0, error.find('\n')),
              "cTutorialManager::checkAndShow(): unknown type of tip: 3");
    EXPECT_TRUE(game.isPaused());
    EXPECT_FALSE(tutorial.isTipActive());
}

TEST_F(TutorialRules, CompletingAnyTipLiftsATipsPause)
{
    cGame& game = running();
    cTutorialManager& tutorial = freshManager();
    ASSERT_TRUE(request(TIP10_CLIENT_QUITS, cTutorialManager::TT_Arrow, true));
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(tutorial.getPausingTipIndex(), TIP10_CLIENT_QUITS);
    // Tip 30 has nothing to do with the pause, and completing it still ends the pause and resets
    // the pausing index to -1. Cancelling a tip differs there: it keeps the index.
    tutorial.setDone(TIP30_WAITER_TABLE);
    EXPECT_FALSE(game.isPaused());
    EXPECT_EQ(tutorial.getPausingTipIndex(), -1);
    EXPECT_FALSE(tutorial.getGamePausedByTip());
}

TEST_F(TutorialRules, ACancelledTipShowsAtOnceAtItsNextRequest)
{
    cGame& game = running();
    cTutorialManager& tutorial = freshManager();
    EXPECT_FALSE(request(TIP20_SYRUP_MACHINE_AFFORDABLE, cTutorialManager::TT_Action, true));
    // Twelve frames of 0.25 s use up the whole 3 s delay, so the next request shows the tip and
    // pauses the level.
    for (Int i = 0; i < 12; ++i)
        frame();
    ASSERT_TRUE(request(TIP20_SYRUP_MACHINE_AFFORDABLE, cTutorialManager::TT_Action, true));
    // Gives the cancel a target to clear.
    cGameUnit::setTutorTarget(game.getUnitById(u"Rug"));
    tutorial.cancelActiveTip();
    EXPECT_FALSE(game.isPaused());
    // Code that reads the pausing index must not take it as a sign that the level is paused: after
    // a cancel the index remains while the pause is over.
    EXPECT_EQ(tutorial.getPausingTipIndex(), TIP20_SYRUP_MACHINE_AFFORDABLE)
        << "the pausing tip is kept";
    EXPECT_FALSE(cGameUnit::getTutorTarget());
    EXPECT_FALSE(tutorial.isDone(TIP20_SYRUP_MACHINE_AFFORDABLE));
    // Cancelling does not wind the countdown back, so no new 3 s wait begins.
    EXPECT_TRUE(request(TIP20_SYRUP_MACHINE_AFFORDABLE)) << "its countdown had run out";
}

TEST_F(TutorialRules, TheWayBackFromTheExteriorIsDoneOnlyWhileTheExteriorShows)
{
    cGame& game = running();
    cTutorialManager& tutorial = freshManager();
    // With the exterior hidden the call must do nothing, not even mark the tip.
    tutorial.completeReturnBackTip();
    EXPECT_FALSE(tutorial.isDone(TIP39_RETURN_BACK)) << "the exterior is hidden";
    game.showExteriorUnits(true);
    tutorial.completeReturnBackTip();
    EXPECT_TRUE(tutorial.isDone(TIP39_RETURN_BACK)) << "done though never shown";

    // The first player has tip 39 done by now, so another player is needed to get it on screen.
    // The exterior is still showing from the step above.
    cTutorialManager& again = freshManager(u"Ben");
    ASSERT_TRUE(request(TIP39_RETURN_BACK, cTutorialManager::TT_Arrow));
    again.completeReturnBackTip();
    EXPECT_FALSE(again.isTipActive()) << "the tip on screen is stopped";
    EXPECT_TRUE(again.isDone(TIP39_RETURN_BACK));
}

TEST_F(TutorialRules, TheTipOfTheOrderPaperLeadsToTheTargetOrToItsCenter)
{
    // Dismissing tip 43 must bring up tip 44 as an arrow tip that takes over the pause. Its box is
    // placed from the target unit, or from tip 44's own centre in the data when there is no
    // target.
    cGame& game = running();
    struct sCase
    {
        Bool target;
        Vector2 expected_box;
    };
    // The box stands 100 x 80 from the target toward the screen's centre.
    const sCase cases[] = {{true, Vector2(400.0f, 280.0f)}, {false, Vector2(412.0f, 380.0f)}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.target ? "with a target" : "without one");
        // Each round takes its own player, because the first round completes tip 43 for the player
        // it uses.
        cTutorialManager& tutorial = freshManager(c.target ? u"Tess" : u"Ben");
        cGameUnitPtr rug = game.getUnitById(u"Rug");
        // The expected box of the first case is worked out from this position, so the two must
        // change together.
        rug->setPosition(Vector2(300.0f, 200.0f));
        ASSERT_TRUE(request(TIP43_ORDER_PAPER, cTutorialManager::TT_Arrow, true));
        // The target is set between showing tip 43 and pressing OK, because the follow-up tip is
        // placed by the target found at that moment.
        cGameUnit::setTutorTarget(c.target ? rug : cGameUnitPtr());
        settle();
        cCommonHelpTip* view = tutorial.getActiveView();
        cCommonHelpTip::onOk(static_cast<cButtonPrototype*>(view->getOkButton()));
        ASSERT_EQ(tutorial.getActiveTipIndex(), TIP44_ORDER_PAPER_TARGET);
        // The cast gives null for any other kind of view, so it checks the follow-up's kind as
        // well as giving access to its box.
        auto* follow_up = dynamic_cast<cArrowHelpTip*>(tutorial.getActiveView());
        ASSERT_TRUE(follow_up) << "an arrow tip";
        EXPECT_EQ(tutorial.getPausingTipIndex(), TIP44_ORDER_PAPER_TARGET);
        EXPECT_TRUE(game.isPaused());
        // The target served only to place the follow-up and is cleared once that tip is up.
        EXPECT_FALSE(cGameUnit::getTutorTarget());
        EXPECT_EQ(follow_up->getImage()->getPosition(), c.expected_box);
        // The next round needs an empty screen and a running level, and its own request is
        // expected to pause it afresh.
        tutorial.cancelActiveTip();
        game.unpause();
    }
}

TEST_F(TutorialRules, TheBalancePanelGetsItsInputBackAfterTheFirstBalanceTip)
{
    cGame& game = running();
    game.showBalanceLayer();
    cTutorialManager& tutorial = freshManager();
    // Tip 16 cannot show: it is done already.
    tutorial.setDone(TIP16_AFTER_BALANCE_PANEL);
    cBalancePanel* panel = game.getBalancePanel();
    ASSERT_TRUE(panel);
    // Puts the panel into the blocked state that pressing OK on tip 14 has to end.
    panel->forbidUserInput(true);
    ASSERT_FALSE(panel->isEnabled());
    ASSERT_TRUE(request(TIP14_BALANCE_PANEL, cTutorialManager::TT_Common, true));
    // Pressing OK completes tip 14 and would lead on to tip 16. With that one done no tip follows,
    // and the panel must get its input back all the same.
    cCommonHelpTip::onOk(static_cast<cButtonPrototype*>(tutorial.getActiveView()->getOkButton()));
    EXPECT_TRUE(tutorial.isDone(TIP14_BALANCE_PANEL));
    EXPECT_FALSE(tutorial.isTipActive());
    EXPECT_TRUE(panel->isEnabled()) << "the panel takes input again";
}

// Storage: the profile's and the settings' done tips.
using TutorialStorage = TipsWorld;

// Reads the machine's side of the storage, while cProfile holds the player's side. The result is
// false unless the settings supply a value for the key.
Bool settingsTip(const char16_t* _key)
{
    Bool done = false;
    getSettings()->getPropertyT(u"Tutorial", _key, done);
    return done;
}

TEST_F(TutorialStorage, OkOnATipStoresItForThePlayerAndTheMachine)
{
    running();
    cTutorialManager& anna = freshManager(u"Anna");
    // Nobody has completed a tip on this machine yet, so the box must come without the skip strip.
    ASSERT_TRUE(request(TIP00_LEVEL_START, cTutorialManager::TT_Common, true));
    settle();
    EXPECT_TRUE(anna.getActiveView()->getImage()->isVisible()) << "the plain box";
    cCommonHelpTip::onOk(static_cast<cButtonPrototype*>(anna.getActiveView()->getOkButton()));
    // Both stores use the same key, built from the tip's number: tip 0 becomes tut_0.
    EXPECT_TRUE(cProfile::getBoolProperty(u"tut_0"));
    EXPECT_TRUE(settingsTip(u"tut_0"));
    // Asks a manager set up anew for the same player, so the answer has to come from what was
    // stored.
    EXPECT_TRUE(freshManager(u"Anna").isDone(TIP00_LEVEL_START)) << "read back";
}

TEST_F(TutorialStorage, ASecondPlayerMaySkipTheTipsSeenOnThisMachine)
{
    running();
    // Anna completes tips 0 and 1, which records both on the machine as well as in her profile.
    freshManager(u"Anna").setDone(TIP00_LEVEL_START);
    getTutorialManager()->setDone(TIP01_CLIENT_WANTS_ORDER);

    cTutorialManager& ben = freshManager(u"Ben");
    // A tip done by another player on this machine is not done for Ben until he chooses to skip
    // such tips.
    EXPECT_FALSE(ben.isDone(TIP00_LEVEL_START));
    ASSERT_TRUE(request(TIP00_LEVEL_START, cTutorialManager::TT_Common, true));
    settle();
    cCommonHelpTip* view = ben.getActiveView();
    EXPECT_FALSE(view->getImage()->isVisible());
    EXPECT_TRUE(view->getImageCheckbox()->isVisible()) << "the box with the skip strip";
    // The box has to be checked before OK is pressed, because pressing OK is what carries the
    // choice into the profile and the manager.
    view->getStopTutorBtn()->setChecked(true);
    cCommonHelpTip::onOk(static_cast<cButtonPrototype*>(view->getOkButton()));
    EXPECT_TRUE(cProfile::getBoolProperty(u"HideSeenTips"));
    EXPECT_TRUE(ben.isHideSeenTips());
    EXPECT_TRUE(ben.isDone(TIP00_LEVEL_START));

    // Tip 1 was done on this machine: done for Ben without showing, written
    // once however often it is asked for.
    const std::filesystem::path file =
        world.commonPath(cProfile::getProfilesDir() + getProfile()->getProfileID() + ".xml");
    // Removing the profile file turns its existence into a write detector: if it is there again
    // later, the profile was saved in between.
    ASSERT_TRUE(std::filesystem::remove(file));
    // The request is refused because the tip is skipped, but it marks the tip done for Ben as a
    // side effect and saves the profile.
    EXPECT_FALSE(request(TIP01_CLIENT_WANTS_ORDER, cTutorialManager::TT_Action, true));
    EXPECT_TRUE(ben.isDone(TIP01_CLIENT_WANTS_ORDER));
    EXPECT_TRUE(std::filesystem::remove(file)) << "written once";
    // The file was removed again just above. A save in any of these 1000 requests would bring it
    // back, and the last remove() would then return true.
    for (Int i = 0; i < 1000; ++i)
        EXPECT_FALSE(request(TIP01_CLIENT_WANTS_ORDER, cTutorialManager::TT_Action, true));
    EXPECT_FALSE(std::filesystem::remove(file)) << "not written again";
}

// The shipped demo level: a player, staff and "Walls".
class TutorialOnTheDemoLevel : public TipsWorld
{
protected:
    bool demoLevel() const override { return true; }
};

TEST_F(TutorialOnTheDemoLevel, AProductInTheHandLetsOnlyTheTipsAboutIt)
{
    cGame& game = running();
    cTutorialManager& tutorial = freshManager();
    game.getPlayerUnit()->takeProduct(u"Cake", 0);
    ASSERT_TRUE(game.getPlayerUnit()->getHoldingProduct());
    // Tip numbers, equal to the values of eTips. For example 6 is the tip for a cake that was
    // taken and 8 the one for the dustbin.
    const std::set<Int> allowed = {4, 6, 8, 13, 24, 25, 30, 36};
    for (Int tip = 0; tip < kTipsCount; ++tip)
    {
        SCOPED_TRACE(tip);
        const Bool shown = request(eTips(tip));
        EXPECT_EQ(shown, allowed.count(tip) != 0);
        // A tip refused because of the full hand must not be marked as requested, or its delay
        // could run out while the hand is still full.
        EXPECT_EQ(tutorial.getTipData(eTips(tip)).requested, shown) << "no countdown started";
        // Clears the screen for the next number. Otherwise each later request would fail because
        // of the tip already showing, not because of the hand.
        tutorial.cancelActiveTip();
    }
    game.getPlayerUnit()->deleteHoldingProduct();
}

TEST_F(TutorialOnTheDemoLevel, EveryRequestFailsWhileAStaffMemberIsDragged)
{
    cGame& game = running();
    cTutorialManager& tutorial = freshManager();
    const cStaffUnitPtr barista =
        boost::dynamic_pointer_cast<cStaffUnit>(game.getUnitById(u"BaristaWoman"));
    ASSERT_TRUE(barista);
    // Capturing the barista is what puts the level into the dragging state. From here on the
    // requests below fail whatever the tip.
    game.captureStaff(barista, Vector2(0.0f, 0.0f));
    for (Int tip = 0; tip < kTipsCount; ++tip)
        EXPECT_FALSE(request(eTips(tip))) << tip;
    EXPECT_FALSE(tutorial.isTipActive());
}

TEST_F(TutorialOnTheDemoLevel, OkOnTheProductBoxTipPointsAtTheWalls)
{
    cGame& game = running();
    cTutorialManager& tutorial = freshManager();
    ASSERT_TRUE(request(TIP11_PRODUCT_BOX, cTutorialManager::TT_Arrow, true));
    settle();
    // Tip 12 is not requested by the test: pressing OK on tip 11 completes it and brings up the
    // next one with the walls as target.
    cCommonHelpTip::onOk(static_cast<cButtonPrototype*>(tutorial.getActiveView()->getOkButton()));
    EXPECT_TRUE(tutorial.isDone(TIP11_PRODUCT_BOX));
    EXPECT_EQ(tutorial.getActiveTipIndex(), TIP12_WALLS);
    EXPECT_TRUE(dynamic_cast<cActionTip*>(tutorial.getActiveView())) << "an action tip";
    EXPECT_EQ(cGameUnit::getTutorTarget(), game.getUnitById(u"Walls"));
    EXPECT_EQ(game.getPlayerUnit()->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    tutorial.cancelActiveTip();
}

// The data file as other editors write it: UTF-16 with its byte-order mark,
// a fiftieth tip, empty numbers; and a file without tips at all.
std::string utf16WithBom(const std::string& _ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : _ascii)
    {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The tips as the game ships them (data/Tutorial/Tutorial.xml).
class TutorialShippedOrder : public TipsWorld
{
protected:
    std::string tutorialXml() const override
    {
        // Opened as binary so the manager gets the bytes exactly as they are shipped, with no
        // line-end conversion.
        std::ifstream in(TestSupport::dataSource() + "/Tutorial/Tutorial.xml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// A new player's first client is taught in the order the player meets it:
// its order, the espresso made, taken and served, its cake; the table is
// cleared after. What the player cannot yet act on (a staff member's rest
// and its end, an underpaid staff member, a celebrity) and the mood tip
// wait until that first client has its cake, the last of its order: before,
// a request for one neither shows it nor starts its countdown.
TEST_F(TutorialShippedOrder, EachFirstDayTipWaitsForTheStepBeforeIt)
{
    running();
    cTutorialManager& tutorial = freshManager();
    struct sCase
    {
        eTips tip;
        eTips after;
    };
    // Each row pairs a tip with the one that must be done before it. Changing a Previous value in
    // the shipped file means changing the matching row here.
    const sCase cases[] = {
        {TIP01_CLIENT_WANTS_ORDER, TIP00_LEVEL_START},
        {TIP02_ESPRESSO_MACHINE_IDLE, TIP01_CLIENT_WANTS_ORDER},
        {TIP03_ESPRESSO_CUPS_READY, TIP02_ESPRESSO_MACHINE_IDLE},
        {TIP04_COFFEE_TAKEN, TIP03_ESPRESSO_CUPS_READY},
        {TIP06_CAKE_TAKEN, TIP05_CAKE_ORDERED},
        {TIP07_TRASH_ORDER_LEFT, TIP06_CAKE_TAKEN},
        {TIP08_DUSTBIN, TIP07_TRASH_ORDER_LEFT},
        {TIP18_CLIENT_MOOD, TIP06_CAKE_TAKEN},
        {TIP28_STAFF_LAZY_MOVE, TIP06_CAKE_TAKEN},
        {TIP29_STAFF_LAZY_END, TIP28_STAFF_LAZY_MOVE},
        {TIP45_STAFF_ACCEPTS_JOB, TIP06_CAKE_TAKEN},
        {TIP47_CELEBRITY_CLIENT, TIP06_CAKE_TAKEN},
    };
    for (const sCase& each : cases)
    {
        SCOPED_TRACE(each.tip);
        // Marks everything done and then reopens just the pair, so no other unfinished tip can be
        // the reason for the refusal.
        for (Int tip = 0; tip < kTipsCount; ++tip)
            tutorial.setDone(eTips(tip));
        tutorial.clearDone(each.tip);
        tutorial.clearDone(each.after);
        EXPECT_FALSE(request(each.tip, cTutorialManager::TT_Arrow));
        EXPECT_FALSE(tutorial.getTipData(each.tip).requested);
        tutorial.setDone(each.after);
        // The tip must show at its first request after the step before it, so a delay on one of
        // these tips would fail here too.
        EXPECT_TRUE(request(each.tip, cTutorialManager::TT_Arrow));
        tutorial.cancelActiveTip();
    }
}

class TutorialDataInUtf16 : public TipsWorld
{
protected:
    std::string tutorialXml() const override
    {
        // Tip 0 has its attributes present but empty, which differs from leaving them out: the
        // reader meets an empty string where it expects a number.
        std::string xml =
            tipsXml({{TIP00_LEVEL_START, {R"(Center="" Timer="" TextMult="")", ""}},
                     {TIP01_CLIENT_WANTS_ORDER, {R"(Center="512;300" Timer="2")", ""}}});
        // A fiftieth element.
        xml.insert(xml.find("</Tips>"), "<Tip Timer=\"9\"><Text>Tip 49</Text></Tip>\n");
        // The 16 characters replaced are exactly encoding="UTF-8" with its quotes, so the
        // declaration agrees with the bytes produced below.
        xml.replace(xml.find("encoding=\"UTF-8\""), 16, "encoding=\"UTF-16\"");
        // The conversion comes last, because the searches above work on plain ASCII text.
        return utf16WithBom(xml);
    }
};

TEST_F(TutorialDataInUtf16, TipsReadFromItsElementsInOrderAndTheFiftiethIsIgnored)
{
    running();
    const cTutorialManager& tutorial = freshManager();
    const cTutorialManager::sTipData& first = tutorial.getTipData(TIP00_LEVEL_START);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.text, WString(u"Tip 0"));
    EXPECT_EQ(first.center, Vector2(0.0f, 0.0f)) << "an empty center leaves the default";
    EXPECT_EQ(first.timer, 0.0f) << "an empty timer leaves the default";
    EXPECT_EQ(first.text_mult, -1.0f);
    const cTutorialManager::sTipData& second = tutorial.getTipData(TIP01_CLIENT_WANTS_ORDER);
    EXPECT_EQ(second.center, Vector2(512.0f, 300.0f)) << "any one separator";
    EXPECT_EQ(second.timer, 2.0f);
    // The countdown starts out equal to the delay and is what the frames later reduce.
    EXPECT_EQ(second.countdown, 2.0f);
    // Tip 48 is the last index kept. Its delay of 0 shows that the extra element, with a delay of
    // 9, did not overwrite it.
    const cTutorialManager::sTipData& last = tutorial.getTipData(TIP48_COURIER_WIFI_RING);
    EXPECT_EQ(last.index, 48);
    EXPECT_EQ(last.text, WString(u"Tip 48"));
    EXPECT_EQ(last.timer, 0.0f);
}

class TutorialDataWithoutTips : public TipsWorld
{
protected:
    std::string tutorialXml() const override
    {
        // A well-formed document whose root has no tips inside, so loading finds nothing to fill
        // the tips with.
        return R"(<?xml version="1.0" encoding="UTF-8"?><Tutorial Visible="1" Enable="1"/>)";
    }
};

TEST_F(TutorialDataWithoutTips, EveryTipIsUnloadedAndRequestsFollowTheRules)
{
    cGame& game = running();
    cTutorialManager& tutorial = freshManager();
    // An index of -1 marks a tip that got no element from the file.
    for (Int tip = 0; tip < kTipsCount; ++tip)
        EXPECT_EQ(tutorial.getTipData(eTips(tip)).index, -1) << tip;
    // Missing data does not block a tip: it still shows and pauses, with its box at the default
    // (0, 0).
    ASSERT_TRUE(request(TIP00_LEVEL_START, cTutorialManager::TT_Common, true));
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(tutorial.getActiveView()->getImage()->getPosition(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(request(TIP01_CLIENT_WANTS_ORDER)) << "a tip is on screen";
    tutorial.stopCurrentTip();
    EXPECT_FALSE(game.isPaused());
    EXPECT_TRUE(request(TIP01_CLIENT_WANTS_ORDER));
}

}  // namespace
