// The button tables of the game's screens against the layouts the game
// ships: a row whose name the layout lacks leaves its button unloaded
// without a word, in no place the layout gave it, and the program tests
// find buttons by these names.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "dialogs/calendar_panel.h"
#include "dialogs/yes_no_dialog.h"
#include "dialogs/yes_no_exit.h"
#include "hud/balance_panel.h"
#include "hud/game_menu.h"
#include "hud/recipes_panel.h"
#include "hud/staff_panel.h"
#include "hud/task_diary_panel.h"
#include "ui/button_table.h"
#include "ui/yes_no.h"
#include "unit_base_world.h"

using namespace Engine;

namespace
{

template <class tScreen>
std::vector<std::string> rowNames()
{
    std::vector<std::string> names;
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
        names.emplace_back(row.name);
    return names;
}

}  // namespace

TEST(ShippedButtonTables, EveryRowNamesAnElementOfItsScreensLayout)
{
    const struct
    {
        const char* layout;
        std::vector<std::string> names;
    } screens[] = {
        {"UI/GameMenu.xml", rowNames<cGameMenu>()},
        {"UI/Balance.xml", rowNames<cBalancePanel>()},
        {"UI/StaffPanel.xml", rowNames<cStaffPanel>()},
        {"UI/TaskDiaryPanel.xml", rowNames<cTaskDiaryPanel>()},
        {"UI/Recipes.xml", rowNames<cRecipesPanel>()},
        {"UI/CalendarPanel.xml", rowNames<cCalendarPanel>()},
        {"UI/YesNoExit.xml", rowNames<cYesNoExit>()},
        {"UI/YesNo.xml", rowNames<cYesNo>()},
        // The layout of every yes/no dialog the game makes.
        {"UI/UpgradesRibbon/ConfirmVariantDlg.xml", rowNames<cYesNoDialog>()},
    };
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(screen.layout);
        const std::string text = UnitBaseTest::sourceData(screen.layout);
        ASSERT_FALSE(text.empty());
        EXPECT_FALSE(screen.names.empty());
        for (const std::string& name : screen.names)
            EXPECT_TRUE(std::regex_search(text, std::regex("<" + name + "[\\s/>]")))
                << "no element " << name;
    }
}
