// The day's dialogs from layouts saved as UTF-16 with a byte-order mark and
// CRLF line ends (converted from the game's own by iconv): the results with
// a single mood icon, and the new-star dialog whose StarsInfo stops short of
// the last café level.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "awards/award_manager.h"
#include "day_dialogs_world.h"
#include "dialogs/calendar_panel.h"
#include "dialogs/got_new_star_dlg.h"
#include "dialogs/level_achievements.h"
#include "dialogs/new_day_dlg.h"
#include "level/mode_profile.h"
#include "support/test_paths.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/text_line.h"

using namespace Engine;
using namespace DayDialogsTest;

namespace
{

// Binary mode keeps the byte-order mark and the CRLF pairs exactly as stored. A file that cannot
// be opened gives an empty string, which the size check in beforeStart() reports.
std::string fixture(const char* _name)
{
    std::ifstream in(TestSupport::fixtures() + "/day_dialogs/" + _name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DayDialogsFromUtf16 : public DayDialogsWorld
{
protected:
    // The base class writes its files first, so these UTF-16 layouts are the ones left under their
    // names when the level is built.
    void beforeStart() override
    {
        DayDialogsWorld::beforeStart();
        for (const char* name : {"Achievements_Timed.xml", "Achievements_Relaxed.xml",
                                 "CalendarPanel.xml", "NewDayDlg.xml", "TasksCompleteWindow.xml"})
        {
            const std::string text = fixture(name);
            ASSERT_GT(text.size(), 2u);
            // FF FE is the little-endian UTF-16 mark. A fixture saved again as UTF-8 would stop
            // here, where otherwise the tests could pass without reading any UTF-16.
            ASSERT_EQ(text.substr(0, 2), "\xFF\xFE") << name;
            world.writeData(std::string("UI/") + name, text);
        }
    }
};

// Day index 9 is stored as week 1, day 2 (9 / 7 and 9 % 7), and the calendar counts from one, so
// it shows 10.
TEST_F(DayDialogsFromUtf16, TheLayoutsLoadAndOneMoodIconStandsForEveryRate)
{
    cGame& game = dayOn(9, 20);
    game.pause();
    ASSERT_NE(game.getNewDayDlg(), nullptr);
    EXPECT_EQ(game.getNewDayDlg()->getTimeToHide(), 2.0f);
    game.showCalendarPanel();
    EXPECT_EQ(game.getCalendarPanel()->getPageText()->getText(), u"1/1");
    EXPECT_EQ(game.getCalendarPanel()->getTodayNumberText()->getText(), u"10");
    game.closeCalendarPanel();
    game.pause();

    cLevelAchievements& results = *game.getLevelAchievements();
    ASSERT_EQ(results.getMoodIcons(), std::vector<String>{"UI/Day/mood_3.png"})
        << "the picture's first word";
    EXPECT_EQ(results.getTaskMissedPicture(), "UI/Day/goal_missed.png");
    // With a single icon in the list, a low, a middle and a high pleasure must all pick that one.
    // The picture reports its name in lower case, while the list keeps the layout's spelling.
    for (const Float pleasure : {0.0f, 6.0f, 14.4f})
    {
        SCOPED_TRACE(pleasure);
        sBooks::set(game, sBooks::kSatisfied, 1);
        sBooks::setPleasure(game, pleasure);
        results.start(10);
        EXPECT_EQ(results.getMoodPicture()->getPictureName(), "ui/day/mood_3.png");
    }
}

TEST_F(DayDialogsFromUtf16, AStarWithoutItsEntryKeepsItsLoadedLookAndIsRecorded)
{
    // Set before dayOn(), which builds the level. With a café level above 0, even day 0 starts by
    // the later-day steps there, not through the new-day dialog.
    setModeProfileInt(u"CoffeeShopLevel", 4);
    cGame& game = dayOn(0);
    ASSERT_EQ(game.getShopLevel(), 4);
    auto* dialog = new cGotNewStarDlg();
    // Café levels count from 0, so four stars cover levels 0 to 3 and level 4, the fifth star, has
    // none. start() must then leave the icon and title read below unchanged, yet still record the
    // award.
    EXPECT_EQ(dialog->getStars().size(), 4u);
    const String icon = dialog->getAwardIcon()->getPictureName();
    const WString title = dialog->getTitle()->getText();
    dialog->start(false);
    EXPECT_EQ(dialog->getAwardIcon()->getPictureName(), icon);
    EXPECT_EQ(dialog->getTitle()->getText(), title);
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD20_STAR5));
    EXPECT_TRUE(dialog->isVisible());
    delete dialog;
}

}  // namespace
