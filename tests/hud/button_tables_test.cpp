// The button tables of the game's screens against the layouts the game
// ships: a row whose name the layout lacks leaves its button unloaded
// without a word, in no place the layout gave it, and the program tests
// find buttons by these names.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "awards/award_info_panel.h"
#include "awards/awards_room.h"
#include "dialogs/calendar_panel.h"
#include "dialogs/credits.h"
#include "dialogs/system_message.h"
#include "dialogs/yes_no_dialog.h"
#include "dialogs/yes_no_exit.h"
#include "frontend/comics.h"
#include "hud/balance_panel.h"
#include "hud/game_menu.h"
#include "hud/level_ui.h"
#include "hud/recipes_dlg_for_unit.h"
#include "hud/recipes_panel.h"
#include "hud/staff_panel.h"
#include "hud/task_diary_panel.h"
#include "hud/upgrade_buttons_panel.h"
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

// The layout's text; a UTF-16 file (little-endian with its mark, as some
// layouts are saved) narrowed to its low bytes, which hold every element
// name.
std::string layoutText(const std::string& _layout)
{
    const std::string bytes = UnitBaseTest::sourceData(_layout);
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE')
        return bytes;
    std::string text;
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2)
        text += bytes[at + 1] == '\0' ? bytes[at] : '?';
    return text;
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
        {"UI/Credits.xml", rowNames<cCredits>()},
        // The system message's layouts, the plain one and the window's notice.
        {"UI/SystemMessage.xml", rowNames<cSystemMessage>()},
        {"UI/NoticeMessage.xml", rowNames<cSystemMessage>()},
        // The HUD is laid out by Game.xml's "LevelUI".
        {"Game.xml", rowNames<cLevelUI>()},
        {"UI/UpgradesRibbon/UpgradeButtonsPanel.xml", rowNames<cUpgradeButtonsPanel>()},
        {"Awards/Awards.xml", rowNames<cAwards>()},
        {"Comics/Comics.xml", rowNames<cComics>()},
        {"UI/RecipesUnitUpgraded.xml", rowNames<cRecipesDlgForUnit>()},
        {"Awards/AwardInfoPanel.xml", rowNames<cAwardInfoPanel>()},
        // The layout of every yes/no dialog the game makes.
        {"UI/UpgradesRibbon/ConfirmVariantDlg.xml", rowNames<cYesNoDialog>()},
    };
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(screen.layout);
        const std::string text = layoutText(screen.layout);
        ASSERT_FALSE(text.empty());
        EXPECT_FALSE(screen.names.empty());
        for (const std::string& name : screen.names)
            EXPECT_TRUE(std::regex_search(text, std::regex("<" + name + "[\\s/>]")))
                << "no element " << name;
    }
}
