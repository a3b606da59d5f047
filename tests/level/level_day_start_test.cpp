// The start steps of a day over a small level written by hand (a barista, a
// table and, for the band rule, a "Musician" whose purchase the profile
// decides): the expense figures taken from the balance panel or computed, the
// level held paused until the new-day dialog has gone, and a continued day
// that runs at once.

#include <gtest/gtest.h>

#include "core/timer.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level_world.h"
#include "tutorial/tooltip_manager.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

const char* const kStartLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="160 250"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table1" Type="Mebel_table_for_2" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Musician" Type="floor" Pos="300 100"><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

class LevelDayStart : public LevelWorld
{
protected:
    std::string levelXml() const override { return kStartLevel; }
    void TearDown() override
    {
        getTooltipManager()->disable();
        LevelWorld::TearDown();
    }
    // Day 1 of the first week: the balance panel comes first when shown.
    cGame& secondDay()
    {
        cProfile::setIntProperty(u"T_DayNumber", 1);
        cGame& game = build();
        game.alphaShow();
        return game;
    }
    // The clickable units of the level with an inactive layer.
    static std::vector<std::string> inactiveUnits(const cGame& _game)
    {
        std::vector<std::string> names;
        for (const auto& [name, unit] : _game.getUnitsMap())
        {
            const cViewState* state = unit->getCurrentViewState();
            if (!unit->getClickability() || !state)
                continue;
            for (const cViewStateButton* layer : state->getButtons())
                if (!layer->getButtonId().empty() && layer->isInactive())
                {
                    names.push_back(toUTF8(name));
                    break;
                }
        }
        return names;
    }
    static std::vector<std::string> disabledUnits(const cGame& _game)
    {
        std::vector<std::string> names;
        for (const auto& [name, unit] : _game.getUnitsMap())
            if (unit->getClickability() && !unit->isEnabled())
                names.push_back(toUTF8(name));
        return names;
    }
};

}  // namespace

// A day entered from the balance panel takes the panel's four figures, and
// the panel is gone.
TEST_F(LevelDayStart, TheFirstStepTakesThePanelsFiguresAndThePanelGoes)
{
    cGame& game = secondDay();
    cBalancePanel* panel = game.getBalancePanel();
    ASSERT_NE(panel, nullptr);
    panel->setBalanceValues(120, 70, 30, 20);
    const ViewId panel_id = panel->getId();

    game.startGame_step1();
    EXPECT_EQ(game.getBalancePanel(), nullptr);
    EXPECT_FALSE(panel->isVisible());
    Int expenses = 0, salaries = 0, electricity = 0, foodstuff = 0;
    game.getDayResults(expenses, salaries, electricity, foodstuff);
    EXPECT_EQ(expenses, 120);
    EXPECT_EQ(salaries, 70);
    EXPECT_EQ(electricity, 30);
    EXPECT_EQ(foodstuff, 20);
    EXPECT_TRUE(getTooltipManager()->isEnabled());
    EXPECT_FALSE(game.getLevelUI()->isEnabled());
    EXPECT_FALSE(game.getLevelUI()->getSceneTitleButton()->isVisible()) << "the day's scene";
    EXPECT_EQ(game.getLevelUI()->getSceneEffect(), nullptr);
    EXPECT_FALSE(game.isEnabled());
    EXPECT_TRUE(game.getNewDayDlg()->isVisible());
    step();
    EXPECT_FALSE(UI::allViews().containsId(panel_id)) << "handed to deferred deletion";
}

// The first day has no panel: its figures are the balance's own computation
// at expense level 0.
TEST_F(LevelDayStart, TheFirstDayComputesItsFiguresAtExpenseLevelZero)
{
    cGame& game = build();
    game.alphaShow();
    Int expected[4] = {0, 0, 0, 0};
    cBalancePanel::calculateExpenses(0, expected[0], expected[1], expected[2], expected[3]);
    Int got[4] = {-1, -1, -1, -1};
    game.getDayResults(got[0], got[1], got[2], got[3]);
    for (Int i = 0; i < 4; ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    EXPECT_EQ(game.getBalancePanel(), nullptr);
}

// After the last step of the loading screen the level is set up but paused;
// the new-day dialog's close starts the day.
TEST_F(LevelDayStart, TheDayWaitsForTheNewDayDialogAndThenRuns)
{
    cGame& game = secondDay();
    game.startGame_step1();
    game.startGame_step21();
    ASSERT_NE(inactiveUnits(game), std::vector<std::string>{}) << "inactive since the level start";
    m_clock.advance(5000);
    game.startGame_step22();

    EXPECT_TRUE(game.isPaused());
    EXPECT_FALSE(game.isPlaying());
    EXPECT_TRUE(game.isLevelRunning());
    EXPECT_EQ(inactiveUnits(game), std::vector<std::string>{});
    EXPECT_TRUE(game.getLevelUI()->isVisible());
    EXPECT_TRUE(game.getNewDayDlg()->isTerminationEnabled());
    EXPECT_FALSE(game.isLoadedGame());

    // Time spent in the dialog does not count.
    m_clock.advance(3000);
    startDay(game);
    m_timer->update();
    EXPECT_TRUE(game.isPlaying());
    EXPECT_TRUE(game.isEnabled());
    EXPECT_EQ(disabledUnits(game), std::vector<std::string>{});
    EXPECT_EQ(inactiveUnits(game), std::vector<std::string>{});
    EXPECT_NEAR(game.getLevelStartTime(), m_timer->getTime(), 0.1f);
    EXPECT_FALSE(game.isBandAtDayStart()) << "the musician is not bought";
}

// A continued day shows no new-day dialog and runs once loaded.
TEST_F(LevelDayStart, AContinuedDayIsLoadedAndRunsAtOnce)
{
    cGame& game = secondDay();
    game.setContinueSavedGame(true);
    game.startGame_step1();
    EXPECT_FALSE(game.getNewDayDlg()->isVisible());
    game.startGame_step21();
    game.startGame_step22();
    EXPECT_FALSE(game.isLoadedGame()) << "loading is over once the day runs";
    EXPECT_TRUE(game.isPlaying());
    EXPECT_EQ(inactiveUnits(game), std::vector<std::string>{});
}

TEST_F(LevelDayStart, ABoughtMusicianMakesTheBandAtDayStartFlag)
{
    cProfile::setIntProperty(u"T_Musician", 1);
    cGame& game = build();
    ASSERT_TRUE(game.getUnitById(u"Musician")->isBought());
    startDay(game);
    EXPECT_TRUE(game.isBandAtDayStart());
}
