// The task diary over the level suites' world with the game's own
// "UI/TaskDiaryPanel.xml" and "UI/TaskDiary_ItemCompleted.xml": the spin
// control that scrolls it (loaded from a layout of the test's), the rows,
// the paging by wheel and arrows, and the banner that slides in and out for
// every completed task.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/timer.h"
#include "files/xml.h"
#include "hud/level_panels.h"
#include "hud/spin_ctrl.h"
#include "hud/task_completed_banner.h"
#include "hud/task_diary_item.h"
#include "hud/task_diary_panel.h"
#include "input/i_input.h"
#include "level_world.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/anim_button.h"
#include "ui/multiline_text.h"
#include "ui/progress_float.h"
#include "ui/scroll_box.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;
using cTask = cTaskDiary::cTask;

namespace
{

// "Full" has every part of a spin and a range of 0 to 5. "Empty" names no Min, no Max and no
// arrows, only a bar, for the case of a range without width. The tests pick a child of the root by
// its name.
const char* const kSpins = R"(<?xml version="1.0" encoding="utf-8"?>
<Spins>
  <Full Visible="1" Enable="1" Min="0" Max="5" Value="0">
    <ForwardButton Visible="1" Enable="1" size="32 32"/>
    <BackButton Visible="1" Enable="1" size="32 32"/>
    <ScrollBar Visible="1" Enable="1" position="100 100" size="16 200" Min="0" Max="100" Layout="1">
      <Slider Visible="1" Enable="1" size="24 24"/>
    </ScrollBar>
    <ProgressFloat Visible="1" Enable="1" size="16 200"/>
  </Full>
  <Empty Visible="1" Enable="1" Value="0">
    <ScrollBar Visible="1" Enable="1" size="16 200" Layout="1"><Slider size="24 24"/></ScrollBar>
  </Empty>
</Spins>
)";

// What the change handler saw, the control's state included.
struct sSeen
{
    // The value handed to the handler, followed by what the arrow and the bar showed at that same
    // moment. A scroll_value of -1 means the spin has no bar, as it lies outside the 0 to 100 of a
    // real one.
    Float value;
    Bool forward_enabled;
    Float scroll_value;
};
// Shared by the whole suite because the handler is a plain function with no place for a context.
// SetUp empties it, and a test that counts calls clears it again before each step.
std::vector<sSeen> g_seen;

void recordChange(cView* _sender, Float _value)
{
    // Reads the control from inside its own notification, so a recorded entry shows whether the
    // arrows and the bar were already up to date when the handler ran. Reading them after setValue
    // returns could not tell the order.
    auto* spin = dynamic_cast<cSpinCtrl*>(_sender);
    ASSERT_NE(spin, nullptr);
    g_seen.push_back({_value, spin->getForwardButton()->isEnabled(),
                      spin->getScrollBar() ? spin->getScrollBar()->getValue() : -1.0f});
}

// Completed is given apart from the progress, so a task can be done with 7 of 20 counted. The
// description is made from the caption, which lets a row's two texts be told apart.
cTask task(cTask::eTaskType _type, Int _value, Int _progress, Bool _completed,
           const char* _caption, const char* _icon = "")
{
    cTask made;
    made.type = _type;
    made.value = _value;
    made.progress = _progress;
    made.completed = _completed;
    made.caption = toWString(_caption);
    made.desc = toWString(std::string(_caption) + " in words");
    made.icon = _icon;
    return made;
}

class TaskDiary : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        world.writeData("spins.xml", kSpins);
        // The tasks name their icons by file name alone, such as "task_clients.png"; the pictures
        // themselves are stored under "Units/Icons/".
        for (const char* icon : {"Units/Icons/task_clients.png", "Units/Icons/task_money.png"})
            world.writeData(icon, UnitBaseTest::builtData(icon));
    }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        g_seen.clear();
    }
    void TearDown() override
    {
        // The spins were loaded with the world's resources, so they are destroyed before the base
        // class takes the world down.
        m_spins.clear();
        LevelTest::LevelWorld::TearDown();
    }

    // Loads the named child of "spins.xml" into a new control. The fixture owns it until TearDown,
    // and as the vector holds pointers, the returned reference stays good when more spins are
    // added. The handler is set after loadXML, so nothing that loading does lands in g_seen.
    cSpinCtrl& spin(const char* _name)
    {
        cHeldResource<iXML> doc(world.resources->getXML("spins.xml"));
        iXML* node = nullptr;
        EXPECT_TRUE(doc->get(_name, node)) << _name;
        m_spins.emplace_back(new cSpinCtrl(nullptr));
        m_spins.back()->loadXML(node);
        m_spins.back()->setOnChange(&recordChange);
        return *m_spins.back();
    }

    // A built level whose diary holds _count open tasks captioned "T0"...
    cGame& withTasks(Int _count)
    {
        cGame& game = build();
        // The level's own tasks are dropped so that the counts and captions depend on _count
        // alone. Progress equals the index, so T2 stands at 2 of 10, and each task is open
        // whatever its progress, because completed is passed as false.
        game.getTasks().clear();
        for (Int i = 0; i < _count; ++i)
            game.getTasks().push_back(
                task(cTask::SERVICE_X_CLIENTS, 10, i, false, ("T" + std::to_string(i)).c_str()));
        return game;
    }
    // Captions of the visible rows from top to bottom. Hidden rows are left out, so the size of
    // the result is also the number of rows in use.
    static std::vector<std::string> shownCaptions(const cTaskDiaryPanel& _panel)
    {
        std::vector<std::string> shown;
        for (cTaskDiaryItem* row : _panel.getItems())
            if (row->isVisible())
                shown.push_back(toUTF8(row->getCaptionText()->getText()));
        return shown;
    }
    // Calls the panel's input callback directly, with the panel as its user pointer, so no frame
    // has to run. A negative delta pages forward; zero or a positive one pages back.
    static void wheel(cTaskDiaryPanel& _panel, Long _delta)
    {
        cTaskDiaryPanel::mouseMove(CONTROL_MOUSE_WHEEL, _delta, &_panel);
    }
    // Frames of _seconds until _total seconds have passed.
    void run(Float _total, Float _frame = 0.1f)
    {
        // The small tolerance keeps a rounded sum of frames that falls just short of _total from
        // adding one frame too many: 0.5 s in frames of 0.1 s is five frames.
        for (Float t = 0.0f; t < _total - 1e-4f; t += _frame)
        {
            // The lowest frame rate is set to that of the frame itself, 10 for 0.1 s, so a frame
            // this long stays within the timer's limit. The clock counts whole milliseconds, and
            // adding 0.5 before the cast rounds instead of cutting off.
            getTimer()->setMinFps(1.0f / _frame);
            m_clock.advance(Long(_frame * 1000.0f + 0.5f));
            m_logic->process();
        }
    }

    std::vector<std::unique_ptr<cSpinCtrl>> m_spins;
};

// ---- the spin control ----

TEST_F(TaskDiary, TheSpinClampsSwitchesItsArrowsAndTellsTheHandlerLast)
{
    cSpinCtrl& s = spin("Full");
    s.setDelta(0.0f);
    s.onUpBtn();
    s.onDownBtn();
    EXPECT_TRUE(g_seen.empty()) << "a step of 0 changes nothing and calls nobody";
    EXPECT_FALSE(s.getBackButton()->isEnabled()) << "at Min after loading";
    EXPECT_TRUE(s.getForwardButton()->isEnabled());

    const struct
    {
        Float asked;
        Float value;
        Bool forward;
        Bool back;
    } cases[] = {
        {9.0f, 5.0f, false, true},   // past Max
        {4.99f, 4.99f, true, true},  // equality is exact
        {-3.0f, 0.0f, true, false},  // below Min
        {2.5f, 2.5f, true, true},
    };
    // Every case must land on a value other than the one before it, since an unchanged value calls
    // nobody and the check for exactly one call would fail. The bar and the progress show the
    // share of the range: 2.5 of 5 is 50.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        g_seen.clear();
        s.setValue(c.asked);
        EXPECT_EQ(s.getValue(), c.value);
        EXPECT_EQ(s.getForwardButton()->isEnabled(), c.forward);
        EXPECT_EQ(s.getBackButton()->isEnabled(), c.back);
        EXPECT_FLOAT_EQ(s.getScrollBar()->getValue(), c.value / 5.0f * 100.0f);
        EXPECT_FLOAT_EQ(s.getProgressFloat()->getValue(), c.value / 5.0f * 100.0f);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0].value, c.value);
        EXPECT_EQ(g_seen[0].forward_enabled, c.forward) << "the arrows first";
        EXPECT_FLOAT_EQ(g_seen[0].scroll_value, c.value / 5.0f * 100.0f) << "the bar first";
    }
    g_seen.clear();
    s.setValue(2.5f);
    EXPECT_TRUE(g_seen.empty()) << "the same value again";

    // One step up from 4.5 would give 5.5 and is cut to the Max of 5, which also switches the
    // forward arrow off.
    s.setDelta(1.0f);
    s.setValue(4.5f);
    s.onUpBtn();
    EXPECT_EQ(s.getValue(), 5.0f);
    EXPECT_FALSE(s.getForwardButton()->isEnabled());
    cSpinCtrl::s_onDownBtn(s.getBackButton());
    EXPECT_EQ(s.getValue(), 4.0f) << "the arrow's click reaches its control";
}

TEST_F(TaskDiary, TheScrollBarMapsItsEndsOnTheRangeAndIsNotMovedByItsOwnChange)
{
    cSpinCtrl& s = spin("Full");
    // The arguments are value, minimum and maximum: 3 within 2 to 12. The start differs from the
    // minimum, so the scroll to 0 below is a real change.
    s.setRangeAndValue(3.0f, 2.0f, 12.0f);
    // The bar is put at 37 while the callback is told 0. The value follows the percentage passed
    // in, and a bar still at 37 proves the control did not write its own position back.
    s.getScrollBar()->setValue(37.0f);
    cSpinCtrl::s_onScrollChange(s.getScrollBar(), 0.0f);
    EXPECT_EQ(s.getValue(), 2.0f);
    EXPECT_FLOAT_EQ(s.getScrollBar()->getValue(), 37.0f) << "the bar stays where it was dragged";
    EXPECT_FLOAT_EQ(s.getProgressFloat()->getValue(), 0.0f);
    s.onScrollChange(100.0f);
    EXPECT_EQ(s.getValue(), 12.0f);
    EXPECT_FALSE(s.getForwardButton()->isEnabled());
    // A scroll that changes nothing must not leave the bar held back for the next change. Setting
    // 7 then moves it to (7 - 2) / (12 - 2) * 100 = 50.
    s.onScrollChange(100.0f);  // unchanged
    s.setValue(7.0f);
    EXPECT_FLOAT_EQ(s.getScrollBar()->getValue(), 50.0f) << "the next change moves it again";
}

TEST_F(TaskDiary, AnEmptyRangeGivesAPercentageOfZero)
{
    cSpinCtrl& s = spin("Empty");
    EXPECT_EQ(s.getPercent(), 0.0f);
    EXPECT_EQ(s.getScrollBar()->getValue(), 0.0f);
    // With both ends at 4 the share would be 0 / 0, which is not a number, so the percentage has
    // to be settled before dividing.
    s.setRangeAndValue(4.0f, 4.0f, 4.0f);
    EXPECT_EQ(s.getValue(), 4.0f);
    EXPECT_EQ(s.getPercent(), 0.0f);
    EXPECT_EQ(s.getScrollBar()->getValue(), 0.0f) << "no division by zero reaches the bar";
}

// ---- the rows ----

TEST_F(TaskDiary, ARowShowsCountsOnlyForCountingKindsAndReplacesEveryPart)
{
    cGame& game = withTasks(0);
    // One row takes all the cases in turn, so each update must also undo the last one: the icon,
    // tick and count of "done" may not linger on "money", which has no icon and is still open.
    cTaskDiaryItem& row = *game.getTaskDiaryPanel()->getItems()[0];
    const struct
    {
        // A completed task shows its full value whatever was counted, so 7 of 20 reads "20/20".
        // The salary task has numbers too, 12 of 60, yet its kind shows no count.
        cTask task;
        Bool icon;
        Bool tick;
        const char* count;  // null: hidden
    } cases[] = {
        {task(cTask::SERVICE_X_CLIENTS, 20, 7, true, "done", "task_clients.png"), true, true,
         "20/20"},
        {task(cTask::EARN_X_MONEY, 1000, 350, false, "money"), false, false, "350/1000"},
        {task(cTask::PAY_X_SALARY, 60, 12, false, "salary", "task_money.png"), true, false,
         nullptr},
        {task(cTask::BUY_STAFF, 0, 0, true, "hire"), false, true, nullptr},
        {task(cTask::RESTORE_X_EXTERIOR_ELEMENTS, 2, 1, false, "restore", "task_clients.png"),
         true, false, "1/2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(toUTF8(c.task.caption));
        row.update(c.task);
        EXPECT_EQ(row.getIconPicture()->isVisible(), c.icon);
        EXPECT_EQ(row.getTickPicture()->isVisible(), c.tick);
        EXPECT_EQ(row.getCaptionText()->getText(), c.task.caption);
        EXPECT_EQ(row.getDescrText()->getText(), c.task.desc);
        EXPECT_EQ(row.getProgressText()->isVisible(), c.count != nullptr);
        if (c.count)
        {
            EXPECT_EQ(toUTF8(row.getProgressText()->getText()), c.count);
        }
    }
}

// ---- the panel ----

TEST_F(TaskDiary, TheProgressLineRowsAndSpinFollowTheNumberOfTasks)
{
    const struct
    {
        Int tasks;
        Bool spin;
        Int rows;
    } cases[] = {{0, false, 0}, {3, false, 3}, {6, false, 6}, {7, true, 6}, {20, true, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tasks);
        cGame& game = withTasks(c.tasks);
        // Only lists of two or more have a task at index 1, so the empty list expects 0 completed.
        if (c.tasks > 1)
            game.getTasks()[1].completed = true;
        cTaskDiaryPanel& panel = *game.getTaskDiaryPanel();
        ASSERT_FALSE(panel.getProgressLabel().empty());
        panel.alphaShow();
        const Int completed = c.tasks > 1 ? 1 : 0;
        EXPECT_EQ(panel.getProgressText()->getText(),
                  panel.getProgressLabel() + u" " + toWString(completed) + u"/" +
                      toWString(c.tasks));
        EXPECT_EQ(panel.getSpinCtrl()->isVisible(), c.spin);
        EXPECT_EQ(Int(shownCaptions(panel).size()), c.rows);
        if (c.spin)
        {
            EXPECT_EQ(panel.getSpinCtrl()->getMin(), 0.0f);
            // The panel has six rows, so the last page of 20 tasks starts at 14. The maximum is 20
            // - 5 - 0.99 = 14.01, whose whole part is that first task; for 7 tasks it is 1.01, and
            // the whole part is 1.
            EXPECT_EQ(panel.getSpinCtrl()->getMax(), Float(c.tasks - 5) - 0.99f);
            EXPECT_EQ(panel.getSpinCtrl()->getValue(), 0.0f);
        }
        for (Int r = 0; r < 6; ++r)
            EXPECT_EQ(panel.getItems()[std::size_t(r)]->getPosition(), panel.getItemPosition(r));
        // Each case builds a level of its own, so the current one is ended before the next is
        // made.
        endLevel();
    }
}

TEST_F(TaskDiary, CompletedTasksComeAfterEveryOpenOne)
{
    cGame& game = withTasks(4);
    // The marks are set before alphaShow, which fills the rows. Both groups keep their own order,
    // open T1 and T3, then completed T0 and T2.
    game.getTasks()[0].completed = true;
    game.getTasks()[2].completed = true;
    cTaskDiaryPanel& panel = *game.getTaskDiaryPanel();
    panel.alphaShow();
    EXPECT_EQ(shownCaptions(panel), (std::vector<std::string>{"T1", "T3", "T0", "T2"}));
    EXPECT_FALSE(panel.getItems()[0]->getTickPicture()->isVisible());
    EXPECT_TRUE(panel.getItems()[2]->getTickPicture()->isVisible());
    EXPECT_EQ(toUTF8(panel.getItems()[2]->getProgressText()->getText()), "10/10");
}

TEST_F(TaskDiary, TheWheelPagesBySixAndSnapsTheSpinAtTheEnd)
{
    cGame& game = withTasks(20);
    cTaskDiaryPanel& panel = *game.getTaskDiaryPanel();
    cSpinCtrl& s = *panel.getSpinCtrl();
    panel.alphaShow();
    // Six tasks a step: 12 + 6 = 18 is cut to 14.01, and the first task is its whole part, 14.
    // Going back counts from that whole task, so the spin lands on 8.0 and not 8.01. A delta of 0
    // pages back as well, from 8 to 2, and 2 - 6 stops at 0.
    const struct
    {
        Long delta;
        Int first;
        Float spin;
    } steps[] = {
        {-120, 6, 6.0f},   {-120, 12, 12.0f}, {-120, 14, 14.01f}, {-120, 14, 14.01f},
        {120, 8, 8.0f},    {0, 2, 2.0f},      {120, 0, 0.0f},     {120, 0, 0.0f},
    };
    for (const auto& st : steps)
    {
        SCOPED_TRACE(st.first);
        wheel(panel, st.delta);
        EXPECT_EQ(panel.getFirstVisibleTask(), st.first);
        EXPECT_FLOAT_EQ(s.getValue(), st.spin);
        EXPECT_EQ(shownCaptions(panel).front(), "T" + std::to_string(st.first));
    }
    wheel(panel, -120);
    wheel(panel, -120);
    wheel(panel, -120);
    EXPECT_FALSE(s.getForwardButton()->isEnabled()) << "the last page ends the spin";
    // Taken for a wheel, a delta of 120 would page back from 14 to 8, so an unchanged 14 shows
    // both axes are ignored.
    cTaskDiaryPanel::mouseMove(CONTROL_MOUSE_X, 120, &panel);
    cTaskDiaryPanel::mouseMove(CONTROL_MOUSE_X + 1, 120, &panel);
    EXPECT_EQ(panel.getFirstVisibleTask(), 14) << "moves of the mouse are no wheel";
}

TEST_F(TaskDiary, ShortListsPageInPlaceAndSevenTasksScrollByOne)
{
    {
        cGame& game = withTasks(6);
        cTaskDiaryPanel& panel = *game.getTaskDiaryPanel();
        panel.alphaShow();
        const auto before = shownCaptions(panel);
        wheel(panel, -120);
        EXPECT_EQ(panel.getFirstVisibleTask(), 0);
        EXPECT_EQ(shownCaptions(panel), before);
        endLevel();
    }
    cGame& game = withTasks(7);
    cTaskDiaryPanel& panel = *game.getTaskDiaryPanel();
    cSpinCtrl& s = *panel.getSpinCtrl();
    panel.alphaShow();
    EXPECT_FLOAT_EQ(s.getMax(), 1.01f);
    // The range grew under a value that stayed at 0: the way forward opens.
    EXPECT_TRUE(s.getForwardButton()->isEnabled());
    EXPECT_FALSE(s.getBackButton()->isEnabled());
    cSpinCtrl::s_onUpBtn(s.getForwardButton());
    EXPECT_EQ(panel.getFirstVisibleTask(), 1) << "an arrow moves one task";
    EXPECT_EQ(shownCaptions(panel).back(), "T6");
    // A second step asks for 2 and is cut to 1.01. The spin is now at its end, but the whole part
    // is still 1, so the rows do not move.
    cSpinCtrl::s_onUpBtn(s.getForwardButton());
    EXPECT_FLOAT_EQ(s.getValue(), 1.01f);
    EXPECT_FALSE(s.getForwardButton()->isEnabled());
    EXPECT_EQ(panel.getFirstVisibleTask(), 1);
    s.onScrollChange(0.0f);
    EXPECT_EQ(panel.getFirstVisibleTask(), 0) << "the scroll bar's end is the top";
    wheel(panel, -120);
    EXPECT_EQ(panel.getFirstVisibleTask(), 1);
}

TEST_F(TaskDiary, ReopeningStartsAtTheTopWithAFreshCountAndTheKeysClose)
{
    cGame& game = withTasks(20);
    cTaskDiaryPanel& panel = *game.getTaskDiaryPanel();
    game.showTaskDiaryPanel();
    run(0.5f);
    ASSERT_TRUE(panel.isVisible());
    wheel(panel, -120);
    ASSERT_EQ(panel.getFirstVisibleTask(), 6);
    m_script->strokeKey(LevelTest::kEnterKey);
    run(0.5f);
    EXPECT_FALSE(panel.isVisible()) << "Enter closes";
    EXPECT_FALSE(game.isPaused());

    // The task is completed while the panel is closed, so the new count can only come from the
    // opening itself. The checks that follow run before any frame has passed.
    game.getTasks()[3].completed = true;
    game.showTaskDiaryPanel();
    EXPECT_EQ(panel.getFirstVisibleTask(), 0);
    EXPECT_EQ(panel.getSpinCtrl()->getValue(), 0.0f);
    EXPECT_EQ(panel.getProgressText()->getText(), panel.getProgressLabel() + u" 1/20");
    run(0.5f);
    m_script->strokeKey(1);
    run(0.5f);
    EXPECT_FALSE(panel.isVisible()) << "Escape closes";
}

// ---- the banner ----

TEST_F(TaskDiary, TheBannerSlidesInHoldsAndSlidesBackAtTheSameSpeed)
{
    cGame& game = withTasks(3);
    game.completeTask(0);
    cTaskDiary_ItemCompleted* banner = game.getTaskCompletedBanner();
    ASSERT_NE(banner, nullptr);
    // The times add up from the start: 0.6 s sliding in, 2 s standing, 0.6 s sliding out, hence
    // 0.6, 2.6 and 3.2.
    EXPECT_FLOAT_EQ(banner->getAppearEnd(), 0.6f);
    EXPECT_FLOAT_EQ(banner->getHoldEnd(), 2.6f);
    EXPECT_FLOAT_EQ(banner->getLeaveEnd(), 3.2f);
    const Float start = banner->getStartPosX();
    const Float finish = banner->getFinishPosX();
    ASSERT_NE(start, finish);
    EXPECT_EQ(banner->getPosition(), Vector2(start, banner->getPosYInLevelMode()));
    EXPECT_EQ(banner->getDeep(), banner->getNormalDeep());
    EXPECT_EQ(banner->getRow()->getCaptionText()->getText(), u"T0");

    // The speed carries its sign, so the expected positions hold whichever side the banner enters
    // from. At 2.9 s it has been leaving for 0.3 s and is halfway back.
    const Float speed = (finish - start) / 0.6f;
    const struct
    {
        Float until;
        Float x;
    } path[] = {
        {0.3f, start + 0.3f * speed},
        {0.7f, finish},  // the frame past the slide-in stands exactly there
        {2.6f, finish},
        {2.9f, finish - 0.3f * speed},
    };
    Float t = 0.0f;
    for (const auto& p : path)
    {
        SCOPED_TRACE(p.until);
        // The times in the table count from the start of the banner, while run takes a length, so
        // only the difference is played.
        run(p.until - t);
        t = p.until;
        EXPECT_TRUE(banner->isVisible());
        EXPECT_NEAR(banner->getPosition().x, p.x, 0.5f);
        EXPECT_EQ(banner->getPosition().y, banner->getPosYInLevelMode());
    }
    // This reaches 3.2 s, the very end of the way out, where the position can still be read. The
    // next frame passes it and hides the banner.
    run(0.3f);
    EXPECT_NEAR(banner->getPosition().x, start, 0.5f) << "back where it came from";
    run(0.1f);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(TaskDiary, ASecondTaskRestartsTheBannerAndTheLevelHearsOnlyItsEnd)
{
    cGame& game = withTasks(2);
    game.completeTask(0);
    cTaskDiary_ItemCompleted* banner = game.getTaskCompletedBanner();
    // The second task comes at 1.0 s, so the end moves from 3.2 to 4.2 s. The check after 2.5 s
    // more stands at 3.5, past the old end, and the last one at 4.3, past the new.
    run(1.0f);
    game.completeTask(1);
    EXPECT_EQ(banner->getStartCount(), 2);
    EXPECT_EQ(banner->getPosition().x, banner->getStartPosX());
    EXPECT_EQ(banner->getRow()->getCaptionText()->getText(), u"T1");
    run(2.5f);
    EXPECT_TRUE(banner->isVisible()) << "past the first task's end";
    EXPECT_EQ(game.getNewStarDlg(), nullptr);
    run(0.8f);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_NE(game.getNewStarDlg(), nullptr) << "the level took its turn";
}

TEST_F(TaskDiary, APausedDayHoldsTheBannerAndBetweenDaysItStandsHigher)
{
    cGame& game = withTasks(3);
    startDay(game);
    game.completeTask(0);
    cTaskDiary_ItemCompleted* banner = game.getTaskCompletedBanner();
    game.showGameMenu();
    // Four seconds are more than the banner's whole 3.2, so without the pause it would be gone.
    // Even a direct call of finish leaves it up until the menu is closed.
    run(4.0f);
    EXPECT_TRUE(game.isPaused());
    EXPECT_TRUE(banner->isVisible()) << "waits for the game";
    banner->finish();
    EXPECT_TRUE(banner->isVisible());
    game.closeGameMenu();
    run(0.5f);
    EXPECT_FALSE(banner->isVisible());

    // The level must report its day finished before the balance layer is shown. From there a
    // completed task puts the banner at its other height and depth, and finish hides it at once,
    // with no frame run.
    ASSERT_TRUE(game.checkFinishLevel());
    game.showBalanceLayer();
    ASSERT_TRUE(game.isBalancePanelShown());
    game.completeTask(1);
    EXPECT_EQ(banner->getPosition().y, banner->getPosYInUpgradeMode());
    EXPECT_EQ(banner->getDeep(), banner->getRestorationDeep());
    banner->finish();
    EXPECT_FALSE(banner->isVisible()) << "between days nothing holds it";
}

}  // namespace
