#pragma once
// The profile rows of the first start step, shared by the suites that run it
// on a level of their own and on the demo level: a fresh profile, a day
// advanced within and past the week, and café-level transitions below and
// at the last café level. _make builds a level object on the current profile
// and _end tears it down; _defaults_score is the GlobaleScore of the world's
// Game.xml "NewPlayerDefaults".

#include <functional>

#include <gtest/gtest.h>

#include "floor/cell_grid.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "profiles/profile.h"

namespace LevelTest
{

// After the first start step: a cell grid of 50 x 37 and a reserved-cells
// grid of 37 rows of 50, none of them reserved.
inline void checkStartStep1Grids(cGame& _game)
{
    const cCellsMap& grid = _game.getCellsMap();
    ASSERT_EQ(grid.getWidth(), 50);
    ASSERT_EQ(grid.getHeight(), 37);
    ASSERT_EQ(_game.getReservedCells().size(), 37u);
    for (const auto& row : _game.getReservedCells())
    {
        ASSERT_EQ(row.size(), 50u);
        for (const cGameUnitWeakPtr& unit : row)
            ASSERT_TRUE(unit.expired());
    }
}

inline void checkStartStep1ProfileRows(const std::function<cGame&()>& _make,
                                       const std::function<void()>& _end,
                                       Engine::Int _defaults_score)
{
    using namespace Engine;
    struct sCase
    {
        const char* name;
        Bool defaults_saved;
        Int week, day;
        Bool increment;
        Int shop_level;
        Bool transition;
        // Expected.
        Bool new_player;
        Int score, week_after, day_after, shop_after;
        Bool all_stars_after;
        const char16_t* first_day_key;
    };
    const sCase cases[] = {
        {"a fresh profile takes the defaults", false, 0, 0, false, 0, false, true, _defaults_score,
         0, 0, 0, false, nullptr},
        {"day 6 increments into the next week", true, 2, 6, true, 0, false, false, 0, 3, 0, 0,
         false, nullptr},
        {"day 3 increments within the week", true, 1, 3, true, 0, false, false, 0, 1, 4, 0, false,
         nullptr},
        {"a transition raises the café level", true, 1, 2, false, 1, true, false, 0, 1, 2, 2, false,
         u"T_FirstDayOnStar2"},
        {"a transition at café level 4 opens all stars", true, 3, 1, false, 4, true, false, 0, 3, 1,
         4, true, u"T_FirstDayOnStar5"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cProfile::clearProperties();
        cProfile::setBoolProperty(u"T_NewPlayerDefaultsSaved", c.defaults_saved);
        cProfile::setIntProperty(u"T_WeekNumber", c.week);
        cProfile::setIntProperty(u"T_DayNumber", c.day);
        cProfile::setBoolProperty(u"T_IncrementDay", c.increment);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", c.shop_level);
        cProfile::setBoolProperty(u"T_TransitionToNextCoffeeShopLevel", c.transition);
        cProfile::setIntProperty(u"T_Task_SERVICE_X_CLIENTS", 9);
        cGame& game = _make();
        game.start_step1();
        EXPECT_EQ(game.isNewPlayer(), c.new_player);
        EXPECT_TRUE(getModeProfileBool(u"NewPlayerDefaultsSaved"));
        EXPECT_EQ(getModeProfileInt(u"GlobaleScore"), c.score);
        EXPECT_EQ(cProfile::getIntProperty(u"T_GlobaleScore"), c.score);
        EXPECT_EQ(game.getGlobalScore(), c.score);
        EXPECT_EQ(game.getWeekNumber(), c.week_after);
        EXPECT_EQ(game.getDayNumber(), c.day_after);
        EXPECT_EQ(getModeProfileInt(u"WeekNumber"), c.week_after);
        EXPECT_EQ(getModeProfileInt(u"DayNumber"), c.day_after);
        EXPECT_FALSE(getModeProfileBool(u"IncrementDay"));
        EXPECT_EQ(game.getShopLevel(), c.shop_after);
        EXPECT_EQ(getModeProfileInt(u"CoffeeShopLevel"), c.shop_after);
        EXPECT_EQ(game.isAllStarsOpened(), c.all_stars_after);
        EXPECT_EQ(getModeProfileBool(u"AllStarsOpend"), c.all_stars_after);
        EXPECT_FALSE(getModeProfileBool(u"TransitionToNextCoffeeShopLevel"));
        // A transition starts the task counters again.
        EXPECT_EQ(game.getServedClients(), c.transition ? 0 : 9);
        if (c.first_day_key)
        {
            EXPECT_EQ(cProfile::getIntProperty(c.first_day_key), c.week_after * 7 + c.day_after);
        }
        _end();
    }
}

}  // namespace LevelTest
