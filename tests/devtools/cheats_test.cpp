// The developer's cheat keyboard over the demo level (level_demo_world.h)
// with a player's profile on disk, the award manager and the tutorial
// manager: the typed buffer's rules, every word where it belongs (the
// tutorial, a running day, the balance panel between days, the main menu
// without a level), and the profile a star word rebuilds. The characters go
// straight to the handler, as the input would hand them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "awards/award_manager.h"
#include "devtools/cheats.h"
#include "files/file_manager.h"
#include "frontend/main_menu.h"
#include "hud/balance_panel.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "level_demo_world.h"
#include "profiles/profile.h"
#include "tutorial/tutorial_manager.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"
#include "units/unit_type.h"
#include "units/units_config.h"

using namespace Engine;
using namespace LevelTest;
namespace fs = std::filesystem;

namespace
{

// A level.xml whose units show each way a unit is left out of a star
// profile, beside one that is stored.
const char* const kOddUnitsLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Type="floor" Pos="1 1"><UpTable><S max_lvl="0"/><S max_lvl="1"/></UpTable></Unit>
    <Unit Id="NoTable" Type="floor" Pos="1 1"/>
    <Unit Id="Short" Type="floor" Pos="1 1"><UpTable><S max_lvl="0"/></UpTable></Unit>
    <Unit Id="Kept" Type="floor" Pos="1 1"><UpTable><S max_lvl="0"/><S max_lvl="1"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

template <class tWorld>
class tCheatsWorld : public tWorld
{
protected:
    void beforeStart() override
    {
        tWorld::beforeStart();
        std::string text = "<AwardsRoom><Awards>";
        for (Int i = 0; i < kAwardsCount; ++i)
            text += "<Award Need=\"5\"/>";
        this->world.writeData("Awards/Awards.xml", text + "</Awards></AwardsRoom>");
        this->world.writeData("Awards/AwardInfoPanel.xml", "<AwardInfoPanel/>");
        this->world.writeData("Effects/get-award.xml", "<GetAward/>");
        // The depth panel of "zh".
        this->world.writeData("DeepCheat.xml", UnitBaseTest::sourceData("DeepCheat.xml"));
        this->world.writeData("UI/dialog.png", UnitBaseTest::builtData("UI/dialog.png"));
        this->world.writeData("Sounds/cheat_beep.ogg",
                              UnitBaseTest::builtData("Sounds/cheat_beep.ogg"));
    }
    void SetUp() override
    {
        tWorld::SetUp();
        new cProfile(u"Tester");
        new cAwardManager();
        new cCheats();
    }
    void TearDown() override
    {
        delete getCheats();
        this->endLevel();
        delete getAwardManager();
        cScavenger::freeAll();
        delete getProfile();
        tWorld::TearDown();
    }

    static void type(const char16_t* _text)
    {
        for (; *_text; ++_text)
            cCheats::onCheat(*_text, nullptr);
    }
    // The main menu without a level, as after going back to it.
    static void openMenu()
    {
        if (!getMainMenu())
            new cMainMenu();
    }
    // The current profile's value file as text (ASCII of its UTF-16).
    static std::string savedValues()
    {
        const fs::path file = fs::path(getFileManager()->getCommonFolder()) /
                              (cProfile::getProfilesDir() + getProfile()->getProfileID() + ".xml");
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text;
        for (char c : bytes.str())
            if (c != '\0')
                text += c;
        return text;
    }
};

class Cheats : public tCheatsWorld<LevelDemoWorld>
{
protected:
    cGame& runningDay()
    {
        cGame& game = build();
        startDay(game);
        return game;
    }
    // A level between days, its balance panel shown.
    cGame& betweenDays()
    {
        cProfile::setIntProperty(u"T_DayNumber", 1);
        cGame& game = build();
        game.alphaShow();
        EXPECT_NE(game.getBalancePanel(), nullptr);
        if (game.getBalancePanel())
            game.getBalancePanel()->show();
        return game;
    }
};

// One word, with what it must have done: one beep and an empty buffer.
#define EXPECT_ONE_WORD(_beeps_before)                          \
    do                                                          \
    {                                                           \
        EXPECT_EQ(cCheats::getBeepCount(), (_beeps_before) + 1); \
        EXPECT_TRUE(cCheats::getBuffer().empty());              \
    } while (false)

}  // namespace

TEST_F(Cheats, TheBufferKeepsTheLastTwentyCharactersInEitherCase)
{
    type(u"q");
    for (Int i = 0; i < 19; ++i)
        type(u"a");
    EXPECT_EQ(cCheats::getBuffer(), u"q" + WString(19, u'a'));
    type(u"b");
    EXPECT_EQ(cCheats::getBuffer(), WString(19, u'a') + u"b") << "the first character dropped";

    cGame& game = runningDay();
    const Int score = game.getLevelScore();
    type(u"aaaaaaaaaaaaaaaaaaaaaaaaa");
    const Int beeps = cCheats::getBeepCount();
    type(u"qv");
    EXPECT_EQ(game.getLevelScore(), score + 500) << "after 25 other characters";
    EXPECT_ONE_WORD(beeps);
    type(u"QV");
    EXPECT_EQ(game.getLevelScore(), score + 1000) << "in upper case";
    type(u"v");
    EXPECT_EQ(game.getLevelScore(), score + 1000) << "the last character alone";
    EXPECT_EQ(cCheats::getBeepCount(), beeps + 2);
    EXPECT_EQ(cCheats::getBuffer(), u"v");

    for (const Bool walk : {true, false, true})
    {
        type(u"n");
        EXPECT_EQ(game.isWalkCheat(), walk) << "a one-character key acts on every press";
    }
}

TEST_F(Cheats, AMenuWordTypedInALevelActsNeitherThenNorBackInTheMenu)
{
    runningDay();
    type(u"vvm");
    EXPECT_FALSE(getCheats()->getAllUpgradesCheat());
    EXPECT_EQ(cCheats::getBuffer(), u"vvm");
    endLevel();
    openMenu();
    EXPECT_FALSE(getCheats()->getAllUpgradesCheat());
    type(u"vvm");
    EXPECT_TRUE(getCheats()->getAllUpgradesCheat()) << "typed again in the menu";
}

TEST_F(Cheats, TheTutorialWordsSwitchItAndUndoEveryTip)
{
    openMenu();
    cTutorialManager* tutorial = getTutorialManager();
    ASSERT_NE(tutorial, nullptr);
    tutorial->setEnabled(true);
    tutorial->setDone(TIP00_LEVEL_START);
    ASSERT_TRUE(tutorial->isDone(TIP00_LEVEL_START));

    Int beeps = cCheats::getBeepCount();
    type(u"kqvz");
    EXPECT_ONE_WORD(beeps);
    EXPECT_FALSE(tutorial->isEnabled());
    EXPECT_FALSE(tutorial->isTipActive());
    beeps = cCheats::getBeepCount();
    type(u"kqx");
    EXPECT_ONE_WORD(beeps);
    EXPECT_TRUE(tutorial->isEnabled());
    beeps = cCheats::getBeepCount();
    type(u"vj");
    EXPECT_ONE_WORD(beeps);
    EXPECT_FALSE(tutorial->isDone(TIP00_LEVEL_START));
}

TEST_F(Cheats, EachSwitchOfTheDayFlipsAndFlipsBack)
{
    cGame& game = runningDay();
    struct sSwitch
    {
        const char16_t* word;
        std::function<Bool()> read;
    };
    const sSwitch switches[] = {
        {u"jb", [&] { return game.isAccessPointsCheat(); }},
        {u"qj", [&] { return game.isDiagnostics(); }},
        {u"xq", [&] { return game.isJobsQueuesCheat(); }},
        {u"wq", [&] { return game.isCursorDiagnostics(); }},
        {u"jf", [&] { return game.isDayInfoCheat(); }},
        {u"wj", [&] { return game.getDragOption(); }},
        {u"wz", [&] { return game.getClientsCheat(); }},
        {u"zh", [&] { return game.getDeepCheat() != nullptr; }},
        {u"g", [&] { return game.isGraphCheat(); }},
        {u"n", [&] { return game.isWalkCheat(); }},
        {u"r", [&] { return game.isYawCheat(); }},
        {u"p", [&] { return game.isPitchCheat(); }},
    };
    for (const sSwitch& flag : switches)
    {
        SCOPED_TRACE(toUTF8(flag.word));
        const Bool before = flag.read();
        const Int beeps = cCheats::getBeepCount();
        type(flag.word);
        EXPECT_ONE_WORD(beeps);
        EXPECT_EQ(flag.read(), !before);
        type(flag.word);
        EXPECT_EQ(flag.read(), before) << "back at the second typing";
    }

    // The dot size keeps no old size: on is (2, 2) for every unit, off (0, 0).
    for (const Vector2 size : {Vector2(2.0f, 2.0f), Vector2(0.0f, 0.0f)})
    {
        type(u"zb");
        for (const auto& [id, unit] : game.getUnitsMap())
        {
            SCOPED_TRACE(toUTF8(id));
            EXPECT_EQ(unit->getSize().x, size.x);
            EXPECT_EQ(unit->getSize().y, size.y);
        }
    }
}

TEST_F(Cheats, TheAwardWordsGrantTheirAwardAndSaveIt)
{
    runningDay();
    // The word's number is not the award's: no award carries 07.
    struct sGrant
    {
        const char16_t* word;
        eAward award;
    };
    for (const sGrant grant :
         {sGrant{u"q01", eAward(0)}, sGrant{u"q09", eAward(7)}, sGrant{u"q15", eAward(13)}})
    {
        SCOPED_TRACE(toUTF8(grant.word));
        ASSERT_FALSE(cAwardManager::isAwardObtained(grant.award));
        const std::size_t queued = getAwardManager()->getNewAwards().size();
        const Int beeps = cCheats::getBeepCount();
        type(grant.word);
        EXPECT_ONE_WORD(beeps);
        EXPECT_TRUE(cAwardManager::isAwardObtained(grant.award));
        EXPECT_EQ(getAwardManager()->getNewAwards().size(), queued + 1);
        EXPECT_NE(savedValues().find("Name=\"" + toUTF8(getAwardId(grant.award)) +
                                     "\" Val=\"1\" Type=\"Bool\""),
                  std::string::npos)
            << "saved";
    }
    const Int beeps = cCheats::getBeepCount();
    const std::size_t queued = getAwardManager()->getNewAwards().size();
    type(u"q07");
    EXPECT_EQ(cCheats::getBeepCount(), beeps) << "no award carries 07";
    EXPECT_EQ(getAwardManager()->getNewAwards().size(), queued);
}

TEST_F(Cheats, TheDayShortcutsPayServeAndEndTheDay)
{
    cGame& game = runningDay();
    const Int score = game.getLevelScore();
    const Int earned = game.getEarnedMoney();
    Int beeps = cCheats::getBeepCount();
    type(u"qv");
    EXPECT_ONE_WORD(beeps);
    EXPECT_EQ(game.getLevelScore(), score + 500);
    EXPECT_EQ(game.getEarnedMoney(), earned + 500);

    // The clients shortcut counts ten clients served as they leave and ten
    // more at once.
    const Int served = game.getServedClients();
    type(u"yq");
    EXPECT_EQ(game.getServedClients(), served + 20);

    // The unit-state keys only beep.
    for (const char16_t* key : {u".", u",", u"/"})
    {
        beeps = cCheats::getBeepCount();
        type(key);
        EXPECT_ONE_WORD(beeps);
    }
    // No balance panel during the day: nothing to show the notice on.
    ASSERT_EQ(game.getBalancePanel(), nullptr);
    beeps = cCheats::getBeepCount();
    type(u"qz");
    EXPECT_ONE_WORD(beeps);

    beeps = cCheats::getBeepCount();
    type(u"xv");
    EXPECT_ONE_WORD(beeps);
    EXPECT_TRUE(game.isLevelFinished());
    // Granted only at the day's end, to a player who did not click.
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD12_NO_CLICK_ALL_DAY));
}

TEST_F(Cheats, BetweenDaysTheMoneyGoesToThePlayerAndTheNoticeIsAsked)
{
    cGame& game = betweenDays();
    ASSERT_TRUE(game.isBalancePanelShown());
    const Int global = game.getGlobalScore();
    type(u"qv");
    EXPECT_EQ(game.getGlobalScore(), global + 500);
    type(u"qz");
    EXPECT_EQ(game.getBalancePanel()->getGameDisabledCount(), 1);
}

TEST_F(Cheats, AllUpgradesOpenOnlyAfterTheMenuWordAndOncePerLevel)
{
    {
        cGame& game = betweenDays();
        type(u"vvk");
        EXPECT_EQ(cCheats::getBuffer(), u"") << "the word matched";
        EXPECT_FALSE(game.isAllUpgradesOpened()) << "without the flag";
        endLevel();
    }
    // A saved day of this mode goes with the menu word.
    const fs::path saved =
        fs::path(getFileManager()->getCommonFolder()) / getGameConfig().makeStoredLevelFullFileName();
    fs::create_directories(saved.parent_path());
    std::ofstream(saved) << "saved day";
    ASSERT_TRUE(fs::exists(saved));
    openMenu();
    const Int beeps = cCheats::getBeepCount();
    type(u"vvm");
    EXPECT_ONE_WORD(beeps);
    EXPECT_TRUE(getCheats()->getAllUpgradesCheat());
    EXPECT_FALSE(fs::exists(saved));
    removeMainMenu();

    // Typed during the day the word does nothing: it needs the panel.
    {
        cProfile::setIntProperty(u"T_DayNumber", 0);
        cGame& day = runningDay();
        type(u"vvk");
        EXPECT_FALSE(day.isAllUpgradesOpened());
        EXPECT_EQ(cCheats::getBuffer(), u"vvk");
        endLevel();
    }
    cGame& game = betweenDays();
    // With the mode on, every unit of the level's list is on the floor,
    // bought or not and whatever its conditions.
    const std::string level_text = UnitBaseTest::builtData("level.xml");
    const std::regex unit_id(R"re(<Unit Id="([^"]+)")re");
    std::string missing;
    for (std::sregex_iterator it(level_text.begin(), level_text.end(), unit_id), end; it != end;
         ++it)
        if (!game.getUnitById(fromUTF8((*it)[1].str())))
            missing += (*it)[1].str() + " ";
    EXPECT_EQ(missing, "");
    type(u"vvk");
    ASSERT_TRUE(game.isAllUpgradesOpened());
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        const cUnitTypeCPtr unit_type = static_cast<const cGameUnit&>(*unit).getUnitType();
        if (!unit_type)
            continue;
        SCOPED_TRACE(toUTF8(id));
        EXPECT_EQ(unit->getMaxUpgradeLevel(), unit_type->getUpgradesCount() - 1);
    }
    // Once per level: a lowered level stays lowered.
    const cGameUnitPtr some = game.getUnitsMap().begin()->second;
    some->setMaxUpgradeLevel(0);
    type(u"vvk");
    EXPECT_EQ(some->getMaxUpgradeLevel(), 0);
}

TEST_F(Cheats, AStarWordRebuildsTheProfileAtThatStarOfItsMode)
{
    openMenu();
    cGameConfig& config = getGameConfig();
    config.setGameMode(true);
    config.setGameStarted(false);
    struct sStar
    {
        const char16_t* word;
        Bool timed;
        Int star;
    };
    for (const sStar row : {sStar{u"jvkwb5", true, 5}, sStar{u"jvkwc2", false, 2}})
    {
        SCOPED_TRACE(toUTF8(row.word));
        cProfile::setIntProperty(u"Earlier", 7);
        for (Int award = 0; award < kAwardsCount; ++award)
            cAwardManager::setAwardObtained(eAward(award), false);
        const WString name = getProfile()->getName();
        const Int beeps = cCheats::getBeepCount();
        type(row.word);
        EXPECT_ONE_WORD(beeps);

        ASSERT_NE(getProfile(), nullptr);
        EXPECT_EQ(getProfile()->getName(), name);
        const WString prefix = row.timed ? u"T_" : u"R_";
        EXPECT_EQ(cProfile::getIntProperty(u"Earlier"), 0) << "earlier properties gone";
        for (Int award = 0; award < kAwardsCount; ++award)
            EXPECT_EQ(cAwardManager::isAwardObtained(eAward(award)),
                      award >= 14 && award < 14 + row.star)
                << "award " << award;
        EXPECT_EQ(cProfile::getIntProperty(prefix + u"CoffeeShopLevel"), row.star - 1);
        EXPECT_EQ(cProfile::getBoolProperty(prefix + u"AllStarsOpend"), row.star == 5);
        EXPECT_TRUE(cProfile::getBoolProperty(prefix + u"NewPlayerDefaultsSaved"));
        EXPECT_TRUE(cProfile::getBoolProperty(prefix + u"TransitionToNextCoffeeShopLevel"));
        EXPECT_NE(savedValues().find("CoffeeShopLevel\" Val=\"" + std::to_string(row.star - 1)),
                  std::string::npos)
            << "saved";
        EXPECT_TRUE(config.isTimedMode()) << "the mode given back";
        EXPECT_FALSE(config.isGameStarted());
        EXPECT_NE(getAwardManager(), nullptr);
        EXPECT_NE(getTutorialManager(), nullptr);
    }
    // From the demo level.xml's second column.
    EXPECT_EQ(cProfile::getIntProperty(u"R_Floor"), 2);
    EXPECT_EQ(cProfile::getIntProperty(u"R_MenuDesk"), 0);
}

namespace
{

class OddUnitsWorld : public LevelWorld
{
protected:
    std::string levelXml() const override { return kOddUnitsLevel; }
};

class CheatsOnOddUnits : public tCheatsWorld<OddUnitsWorld>
{
};

}  // namespace

// A unit without an id, without an upgrade table or with too short a table
// is stored nowhere; the one beside them is.
TEST_F(CheatsOnOddUnits, UnitsWithoutIdTableOrColumnAreLeftOut)
{
    openMenu();
    type(u"jvkwb2");
    EXPECT_EQ(cProfile::getIntProperty(u"T_Kept"), 2);
    const std::string values = savedValues();
    EXPECT_NE(values.find("Name=\"T_Kept\" Val=\"2\""), std::string::npos) << values;
    for (const char* left_out : {"Name=\"T_\"", "NoTable", "Short"})
        EXPECT_EQ(values.find(left_out), std::string::npos) << left_out << " in " << values;
}

// One keyboard at most; the shut-down deletes it and its typed characters
// (the leak check of the test build would name a forgotten one).
TEST_F(Cheats, ASecondKeyboardIsRefusedAndTheShutDownDeletesIt)
{
    EXPECT_EQ(errorOf([] { new cCheats(); }), "Object already exist.");
    type(u"ab");
    ASSERT_EQ(cCheats::getBuffer(), u"ab");
    stopDevTools();
    EXPECT_EQ(getCheats(), nullptr);
    EXPECT_TRUE(cCheats::getBuffer().empty());
    stopDevTools();
    EXPECT_EQ(getCheats(), nullptr) << "nothing to delete the second time";
}
