// What happens when the level is shown, besides the start of the day: the
// main menu's fixed background goes, the tooltips are switched on, and the
// music follows the bought music units. The level documents are written by
// hand below; the music units are floor units under the ids the rule reads.

#include <gtest/gtest.h>

#include "effects/game_sounds.h"
#include "frontend/main_menu.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_world.h"
#include "music_channels.h"
#include "tutorial/tooltip_manager.h"
#include "ui/view_registry.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// "Musician" and "MusicBox" must be bought: the profile decides.
const char* const kMusicLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Musician" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="MusicBox" Type="floor" Pos="140 100"><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

class LevelShow : public LevelWorld
{
protected:
    std::string levelXml() const override { return kMusicLevel; }
    void SetUp() override
    {
        LevelWorld::SetUp();
        getTooltipManager()->disable();
    }
    void TearDown() override
    {
        // The fixed background outlives the menu; none may outlive the test.
        cMainMenu::hideFixedBack();
        getTooltipManager()->disable();
        LevelWorld::TearDown();
    }
};

}  // namespace

TEST_F(LevelShow, TheMenusFixedBackgroundStaysUntilTheLevelIsShown)
{
    auto* menu = new cMainMenu();
    cView* back = cMainMenu::getFixedBack();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->getParent(), nullptr);
    const ViewId back_id = back->getId();
    // The menu goes when a game starts; its background stays behind the
    // loading screen, and a second menu would not make another.
    delete menu;
    EXPECT_EQ(cMainMenu::getFixedBack(), back);
    menu = new cMainMenu();
    EXPECT_EQ(cMainMenu::getFixedBack(), back);
    delete menu;

    cGame& game = build();
    EXPECT_TRUE(back->isVisible());
    game.alphaShow();
    EXPECT_EQ(cMainMenu::getFixedBack(), nullptr);
    step();
    EXPECT_FALSE(UI::allViews().containsId(back_id)) << "handed to deferred deletion";
    // Asked again: nothing left to remove.
    EXPECT_EQ(errorOf([] { cMainMenu::hideFixedBack(); }), "");
    EXPECT_EQ(cMainMenu::getFixedBack(), nullptr);
}

TEST_F(LevelShow, ShowingTheLevelSwitchesTheTooltipsOn)
{
    cGame& game = build();
    EXPECT_FALSE(getTooltipManager()->isEnabled());
    game.alphaShow();
    EXPECT_TRUE(getTooltipManager()->isEnabled());
}

// A player chosen: the play time toward the one-hour award restarts from the
// configuration (3600 s), not from Game.xml's OneHour (1800 s here).
TEST_F(LevelShow, AChosenProfileStartsTheOneHourTimerAgain)
{
    level();
    ASSERT_EQ(cGame::s_oneHourTimer, 1800.0f);
    cMainMenu::resetManagersForNewProfile();
    EXPECT_EQ(cGame::s_oneHourTimer, getGameConfig().one_hour_time);
    EXPECT_EQ(cGame::s_oneHourTimer, 3600.0f);
}

// Each case comes from the main menu's track (hi-fi 0): the level's
// rendition of it goes on, the music box's next track starts, or, shown
// through the fade with a music unit bought, the menu's channel plays on.
TEST_F(LevelShow, TheMusicFollowsTheBoughtMusicUnitsUnlessTheLevelFadesIn)
{
    struct sCase
    {
        const char* name;
        Bool musician;
        Bool music_box;
        Bool fade_in;
        const char* heard;  // empty: the menu's own channel goes on
    };
    const sCase cases[] = {
        {"nothing bought", false, false, false, "music_radio_0"},
        {"nothing bought, faded in", false, false, true, "music_radio_0"},
        {"the music box", false, true, false, "music_hifi_1"},
        {"the music box, faded in", false, true, true, ""},
        {"the musician", true, false, false, "music_hifi_1"},
        {"the musician, faded in", true, false, true, ""},
    };
    MusicTest::cLoopbackMusic service;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cProfile::setIntProperty(u"T_Musician", c.musician ? 1 : 0);
        cProfile::setIntProperty(u"T_MusicBox", c.music_box ? 1 : 0);
        auto sounds = std::make_unique<cGameSounds>();
        sounds->setMainMenuMusic(0);
        sounds->startMainMenuMusic();
        const cChannel* menu_channel = sounds->getHifiChannel();
        ASSERT_NE(menu_channel, nullptr);
        const Int menu_id = menu_channel->getId();
        ASSERT_EQ(MusicTest::heardMusic(*sounds), "music_hifi_0");
        cGame& game = build();
        ASSERT_EQ(game.getUnitById(u"Musician")->isBought(), c.musician);
        ASSERT_EQ(game.getUnitById(u"MusicBox")->isBought(), c.music_box);
        if (c.fade_in)
            game.alphaShow();
        else
        {
            game.setFadeInOnStart(false);
            game.show();
            game.onAlphaShow();
        }
        if (*c.heard == 0)
        {
            ASSERT_EQ(sounds->getHifiChannel(), menu_channel);
            EXPECT_EQ(sounds->getHifiChannel()->getId(), menu_id);
            EXPECT_EQ(MusicTest::heardMusic(*sounds), "music_hifi_0");
        }
        else
            EXPECT_EQ(MusicTest::heardMusic(*sounds), c.heard);
        endLevel();
        sounds.reset();
        cProfile::clearProperties();
    }
}
