// Escape and Enter of the calendar, the results and the new-star dialog go
// with the dialog: a level that ends while one of them is up, its keys bound,
// leaves no key that calls into the deleted dialog (ASan reads the freed
// button otherwise).

#include <functional>

#include "day_dialogs_world.h"
#include "dialogs/calendar_panel.h"
#include "dialogs/got_new_star_dlg.h"
#include "dialogs/level_achievements.h"

using namespace Engine;
using namespace DayDialogsTest;

namespace
{

class DialogKeys : public DayDialogsWorld
{
};

TEST_F(DialogKeys, ALevelEndingUnderADialogLeavesNoKeyBoundToIt)
{
    const struct
    {
        const char* name;
        std::function<cAlphaBack*(cGame&)> open;
    } rows[] = {
        {"calendar",
         [](cGame& _game) -> cAlphaBack*
         {
             _game.showCalendarPanel();
             return _game.getCalendarPanel();
         }},
        {"results",
         [](cGame& _game) -> cAlphaBack*
         {
             _game.pause();
             _game.getLevelAchievements()->start(10);
             return _game.getLevelAchievements();
         }},
        {"new star",
         [](cGame& _game) -> cAlphaBack*
         { return _game.showGotNewStarPanel() ? _game.getNewStarDlg() : nullptr; }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        cAlphaBack* dialog = row.open(dayOn(3));
        ASSERT_NE(dialog, nullptr);
        steps(40);
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_TRUE(dialog->isEnabled());
        endLevel();
        steps(2);
        for (const std::uint8_t key : {kEscapeKey, kEnterKey})
        {
            m_script->strokeKey(key);
            step();
        }
    }
}

}  // namespace
