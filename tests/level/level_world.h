#pragma once
// A level object over the unit-base world (Null graphics device of 800 x 600,
// scripted input, manual clock, the game's own unit data) with a Game.xml and
// a level.xml of the test's own, written by hand below. build() runs the
// building steps in the loading screen's order: the level object, start step
// 1, the units one per call, postLoadUnits, start step 2, the client preloads,
// start step 3. The profile store starts empty in the Timed mode.

#include <functional>
#include <string>

#include "effects/flying_icon_text.h"
#include "frontend/comics.h"
#include "frontend/main_menu.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "support/day_dialogs_data.h"
#include "support/job_priorities_xml.h"
#include "support/test_paths.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"
#include "unit_base_world.h"
#include "unit_frames.h"

namespace LevelTest
{

using namespace Engine;

// Game.xml: the level object's part, the new-player defaults, a HUD whose
// recipe-book button winks, the three
// looks told apart by their fade times, and suitability blocks for each
// staff configuration (a "Barista" block and a "Barista_Waiter" block that
// give different values for the same pairs), and every job equally important
// to every role.
inline const std::string kGameXml = std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<Game one_hour_time="3600" OneHour="1800" drag_staff_deep_offset="12.5">
  <Balance end_of_day_mood_speed_factor="2.5">
    <multipliers_for_calculate_average_score>
      <s>1</s><s>1</s><s>1</s><s>1</s><s>1</s>
    </multipliers_for_calculate_average_score>
  </Balance>
  <UnitBehaviour>
    <electricity_expense_per_device><s>4</s><s>5</s><s>6</s><s>8</s><s>10</s></electricity_expense_per_device>
    <foodstuff_expense_per_product_type><s>6</s><s>8</s><s>10</s><s>12</s><s>15</s></foodstuff_expense_per_product_type>
  </UnitBehaviour>
  <Environment>
    <Look ShowTime="0.25"/>
    <Look ShowTime="0.5"/>
    <Look ShowTime="0.75"/>
  </Environment>
  <NewPlayerDefaults GlobaleScore="750"/>
  <LevelUI><RecipesButton><winks winks="3" wink_time="1"/></RecipesButton></LevelUI>
  <AssignmentJob>
    <aj Staffs="Barista">
      <Job Job="MakeOrder">
        <j Condition="CashDesk" BM="0.5" BW="0.6"/>
        <j Condition="Table" BW="0.7"/>
      </Job>
    </aj>
    <aj Staffs="Barista_Waiter">
      <Job Job="MakeOrder">
        <j Condition="CashDesk" BM="0.1" BW="0.2" WM="0.3" WW="0.4"/>
      </Job>
      <Job Job="DirtyTable">
        <j Condition="Hall" BW="0.05" WW="0.9"/>
      </Job>
    </aj>
    <aj Staffs="Waiter">
      <Job Job="WaitBill">
        <j Condition="Table" WM="0.8"/>
      </Job>
    </aj>
  </AssignmentJob>
)") + TestSupport::everyJobAlike() + "</Game>\n";

// A level of one floor unit, "Rug", on one floor cell and without comics, for
// tests that need a running day but none of the café's units.
const char* const kRugLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

// The scan code of Enter.
constexpr std::uint8_t kEnterKey = 28;

class LevelWorld : public UnitBaseTest::UnitBaseWorld
{
protected:
    // The level document of the fixture.
    virtual std::string levelXml() const = 0;

    void beforeStart() override
    {
        UnitBaseTest::UnitBaseWorld::beforeStart();
        for (const char* panel :
             {"UI/GameMenu.xml", "UI/TaskDiaryPanel.xml", "UI/TaskDiary_ItemCompleted.xml",
              "UI/Balance.xml", "UI/Recipes.xml",
              "UI/StaffPanel.xml", "UI/RecipesUnitUpgraded.xml",
              "UI/UpgradesRibbon/UpgradeButtonsPanel.xml",
              "UI/UpgradesRibbon/ConfirmVariantDlg.xml", "UI/UpgradesRibbon/UpgradeButtonBonus.xml",
              "UI/EndAchieveDlg.xml", "Awards/Awards.xml", "UI/Options.xml", "UI/YesNo.xml", "UI/Load.xml",
              "Effects/upgrade-time.xml", "Effects/cloud.xml", "Effects/upgrade-time.pyro",
              "Effects/cloud.pyro", "Units/Moods/Moods.xml", "Effects/FlyingIconText.xml"})
            world.writeData(panel, UnitBaseTest::sourceData(panel));
        TestSupport::writeDayDialogs(
            world, [](const char* _name) { return UnitBaseTest::sourceData(_name); },
            [](const char* _name) { return UnitBaseTest::builtData(_name); });
        // What the balance panel's layouts draw and play.
        for (const char* built :
             {"UI/button.png", "UI/dialog.png", "UI/buttons_substrate.png", "UI/coin.png",
              "UI/tick.png", "UI/load_back.png", "UI/progress.png", "UI/options_logo.png",
              "UI/options_strip.png", "UI/scrollbar.png", "UI/checkbox.png", "UI/UpgradesRibbon/card.png", "UI/UpgradesRibbon/lock.png",
              "UI/UpgradesRibbon/arrow_left.png", "UI/UpgradesRibbon/arrow_right.png",
              "UI/UpgradesRibbon/ribbon_back.png", "UI/UpgradesRibbon/close_back.png",
              "Sounds/click.ogg", "Sounds/hover.ogg", "UI/slider.png", "UI/scrollbar_disabled.png",
              "UI/slider_disabled.png", "UI/Diary/row.png",
              "UI/Diary/banner.png", "UI/Diary/arrow_up.png", "UI/Diary/arrow_down.png",
              "UI/Diary/track.png"})
            world.writeData(built, UnitBaseTest::builtData(built));
        writeRecipeArt();
        // What the staff panel draws: tabs, pages, photos, smiles.
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(TestSupport::dataOut()) / "UI/Staff"))
            world.writeData("UI/Staff/" + entry.path().filename().string(),
                            UnitBaseTest::readFileBytes(entry.path().string()));
        world.writeData("Game.xml", kGameXml);
        world.writeData("level.xml", levelXml());
        // The comics a level may name, a scene of two seconds each.
        world.writeData("Comics/Comics.xml", R"(<Comics Visible="0" Enable="0">
  <Comics1><Scene1 TimeShowing="2"/></Comics1>
  <Comics2><Scene1 TimeShowing="2"/></Comics2>
  <Comics3><Scene1 TimeShowing="2"/></Comics3>
</Comics>)");
        // Units that offer staff a job at level start (the drink machines)
        // read their job's priorities from the game's own file.
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
        // The level plans each day from the generator file: one client type
        // (one preload step) and no client at any café level, so a day the
        // tests build brings nobody they did not ask for.
        const char* const generator = R"(<Generator>
  <ClientsNumber>
    <n start_value="0" max_value="0"/><n start_value="0" max_value="0"/>
    <n start_value="0" max_value="0"/><n start_value="0" max_value="0"/>
    <n start_value="0" max_value="0"/>
  </ClientsNumber>
  <Shops><s Name="student" Category="client" shop0="10" shop1="10" shop2="10" shop3="10" shop4="10" part0="1"/></Shops>
  <Clients>
    <c Name="student" Rank="1" MoveSpeed="90">
      <Orders><Shop0><o dt="CoffeeEspresso" w="1" dl="1"/></Shop0></Orders>
    </c>
  </Clients>
</Generator>)";
        // The same in both modes.
        world.writeData("Generator_Timed.xml", generator);
        world.writeData("Generator_Relaxed.xml", generator);
        writeGameSounds();
    }
    // What the recipe book and the recipes dialog draw: every picture of
    // "UI/Recipes/" and the row frames "UI/edging_<n>.png".
    void writeRecipeArt()
    {
        namespace fs = std::filesystem;
        const fs::path built(TestSupport::dataOut());
        for (const auto& entry : fs::directory_iterator(built / "UI/Recipes"))
            world.writeData("UI/Recipes/" + entry.path().filename().string(),
                            UnitBaseTest::readFileBytes(entry.path().string()));
        for (const auto& entry : fs::directory_iterator(built / "UI"))
            if (entry.path().filename().string().rfind("edging_", 0) == 0)
                world.writeData("UI/" + entry.path().filename().string(),
                                UnitBaseTest::readFileBytes(entry.path().string()));
    }
    // The game's sound catalogue with the sounds the build synthesises: the
    // level's dialogs play its sounds.
    void writeGameSounds()
    {
        world.writeData("GameSounds.xml", UnitBaseTest::sourceData("GameSounds.xml"));
        for (const std::string& sound : UnitBaseTest::builtSounds())
            world.writeData(sound, UnitBaseTest::builtData(sound));
    }
    // The game's own Game.xml in place of the fixture's, with the café looks
    // it names (rendered from data/Levels by rsvg-convert at build time).
    void writeDemoGame()
    {
        world.writeData("Game.xml", UnitBaseTest::builtData("Game.xml"));
        for (const char* picture :
             {"Levels/backdrop_0.png", "Levels/backdrop_1.png", "Levels/backdrop_2.png",
              "Levels/backdrop_3.png", "Levels/backdrop_4.png", "Levels/space.png"})
            world.writeData(picture, UnitBaseTest::builtData(picture));
    }
    void SetUp() override
    {
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        cGame::s_oneHourTimer = 3600.0f;
        UnitBaseTest::UnitBaseWorld::SetUp();
    }
    void TearDown() override
    {
        endLevel();
        UnitBaseTest::UnitBaseWorld::TearDown();
        cProfile::clearProperties();
    }

    // The level object, constructed.
    cGame& level()
    {
        if (!m_game)
            m_game = new cGame();
        return *m_game;
    }
    // Every building step up to the third start step; _planned runs once the
    // second step has planned the day (a test's own count of clients).
    cGame& build(const std::function<void(cGame&)>& _planned = {})
    {
        cGame& game = level();
        game.start_step1();
        for (UInt n = 0; !game.loadUnits(n, n + 1); ++n)
        {
        }
        game.postLoadUnits();
        game.start_step2();
        if (_planned)
            _planned(game);
        for (UInt n = 0; !game.preloadClient(n); ++n)
        {
        }
        game.start_step3();
        return game;
    }
    // Tears the level down as the game does and runs the deferred deletion;
    // the main menu that going back to it opens is removed too.
    void endLevel()
    {
        // A comics that did not play to its end is a screen of its own.
        delete getComics();
        if (m_game)
            m_game->destroyMe(false, false);
        m_game = nullptr;
        removeMainMenu();
        cScavenger::freeAll();
    }
    static void removeMainMenu()
    {
        // Opened in front of the menu while no player is listed.
        delete cNewProfile::instance();
        delete getMainMenu();
        cMainMenu::hideFixedBack();
    }
    // The payment's flying text: its layout and the coin it shows, as the
    // build renders it (the font is the units' own).
    void writeFlyingIconText()
    {
        world.writeData("Effects/FlyingIconText.xml",
                        UnitBaseTest::sourceData("Effects/FlyingIconText.xml"));
        world.writeData("UI/coin.png", UnitBaseTest::builtData("UI/coin.png"));
    }
    // The flying texts alive.
    static std::vector<cFlyingIconText*> flyingIconTexts()
    {
        std::vector<cFlyingIconText*> found;
        for (cView* view : UI::allViews())
            if (auto* text = dynamic_cast<cFlyingIconText*>(view))
                found.push_back(text);
        return found;
    }
    // The first day of a level starts as the player starts it: the level is
    // shown, Enter closes the new-day dialog, whose fade-out lets the day run.
    void startDay(cGame& _game)
    {
        if (!_game.isVisible())
            _game.alphaShow();
        m_script->strokeKey(kEnterKey);
        for (Int i = 0; i < 500 && !_game.isPlaying(); ++i)
            step();
        ASSERT_TRUE(_game.isPlaying());
    }

    static Int profileInt(const char16_t* _key) { return getModeProfileInt(_key); }
    static Bool profileBool(const char16_t* _key) { return getModeProfileBool(_key); }

    cGame* m_game = nullptr;
};

}  // namespace LevelTest

namespace LevelTest
{

// The error text of a call, or "" when it did not throw.
template <class F>
std::string errorOf(F _call)
{
    try
    {
        _call();
    }
    catch (const Engine::String& _trail)
    {
        return _trail;
    }
    catch (const char* _text)
    {
        return _text;
    }
    return std::string();
}

}  // namespace LevelTest
