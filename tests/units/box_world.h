#pragma once
// A level object for the suites of product boxes and ingredient devices: the
// saved-units world (the game's own unit data, Game.xml and HotSpots.xml)
// with the game's sound catalogue and the sounds the build synthesises, the
// level's panels, and two box types of the test's own appended to
// Units.xml, both with the cake box's type file:
//   "Showcase"  box of "Cake" offering maxima 5, 0, 3 (levels 0 and 2)
//   "Counter"   box of "Cake": maxima 4, 2 at level 0, and 4, 2, 3 at level 1
// The level object is not built: the test says whether the game and the day
// run, and which player unit the level has. Units the test places are put in
// the level's unit map; the day's frame is a logic step of 0.01 s on which
// only the units the test names are processed.

#include <filesystem>
#include <memory>
#include <string>

#include "devices/device_kinds.h"
#include "effects/game_sounds.h"
#include "frontend/main_menu.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "saved_units_world.h"
#include "staff/staff_kinds.h"
#include "support/day_dialogs_data.h"
#include "support/test_paths.h"
#include "tutorial/tutorial_manager.h"
#include "units/static_kinds.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

namespace UnitBaseTest
{

const char* const kBoxTypes = R"(
  <Unit Name="Showcase" Category="box" Produce="Cake" LocName="IDS_UNIT_CAKE_BOX" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="200"><Products><Product MaxProdAmount="5"/><Product MaxProdAmount="0"/><Product MaxProdAmount="3"/></Products></Level></Upgrades>
  </Unit>
  <Unit Name="Counter" Category="box" Produce="Cake" LocName="IDS_UNIT_CAKE_BOX" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades>
      <Level Price="200"><Products><Product MaxProdAmount="4"/><Product MaxProdAmount="2"/></Products></Level>
      <Level Price="300"><Products><Product MaxProdAmount="4"/><Product MaxProdAmount="2"/><Product MaxProdAmount="3"/></Products></Level>
    </Upgrades>
  </Unit>
)";

// A level of one floor unit, for a level object none of whose own units
// matter.
const char* const kBoxLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

// The level object with the flags the boxes read set by the test.
class cBoxTestGame : public cGame
{
public:
    void setRunning(Engine::Bool _running) { m_running = _running; }
    void setLevelRunning(Engine::Bool _running) { m_level_running = _running; }
    void setStaffDragMode(Engine::Int _mode) { m_staff_drag_mode = _mode; }
    void setPlayer(cPlayerUnitPtr _player) { m_player_unit = _player; }
};

class BoxWorld : public SavedUnitsWorld
{
protected:
    void beforeStart() override
    {
        SavedUnitsWorld::beforeStart();
        std::string units = sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), kBoxTypes);
        units.insert(units.rfind("</Units>"), m_more_types);
        world.writeData("Units/Units.xml", units);
        for (const char* name : {"Showcase", "Counter"})
            world.writeData(std::string("Units/") + name + ".xml", sourceData("Units/CakeBox.xml"));
        for (const char* panel :
             {"UI/GameMenu.xml", "UI/TaskDiaryPanel.xml", "UI/TaskDiary_ItemCompleted.xml",
              "UI/Balance.xml", "UI/Recipes.xml", "UI/StaffPanel.xml", "UI/RecipesUnitUpgraded.xml",
              "UI/UpgradesRibbon/UpgradeButtonsPanel.xml",
              "UI/UpgradesRibbon/ConfirmVariantDlg.xml", "UI/EndAchieveDlg.xml"})
            world.writeData(panel, sourceData(panel));
        TestSupport::writeDayDialogs(
            world, [](const char* _name) { return sourceData(_name); },
            [](const char* _name) { return builtData(_name); });
        // What the balance panel's layouts draw and play.
        for (const char* built :
             {"UI/button.png", "UI/dialog.png", "UI/buttons_substrate.png", "Sounds/click.ogg",
              "Sounds/hover.ogg", "UI/tick.png", "UI/slider.png", "UI/Diary/row.png",
              "UI/Diary/banner.png", "UI/Diary/arrow_up.png", "UI/Diary/arrow_down.png",
              "UI/Diary/track.png", "UI/coin.png"})
            world.writeData(built, builtData(built));
        // What the staff panel draws.
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(TestSupport::dataOut()) / "UI/Staff"))
            world.writeData("UI/Staff/" + entry.path().filename().string(),
                            readFileBytes(entry.path().string()));
        world.writeData("level.xml", kBoxLevel);
        // The café looks Game.xml names, as the build renders them.
        for (const char* picture :
             {"Levels/backdrop_0.png", "Levels/backdrop_1.png", "Levels/backdrop_2.png",
              "Levels/backdrop_3.png", "Levels/backdrop_4.png", "Levels/space.png"})
            world.writeData(picture, builtData(picture));
        world.writeData("HotSpots.xml", sourceData("HotSpots.xml"));
        world.writeData("GameSounds.xml", sourceData("GameSounds.xml"));
        for (const std::string& sound : builtSounds())
            world.writeData(sound, builtData(sound));
    }

    void SetUp() override
    {
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        cGame::s_oneHourTimer = 3600.0f;
        SavedUnitsWorld::SetUp();
        try
        {
            startLevel();
        }
        catch (const Engine::String& _trail)
        {
            FAIL() << _trail;
        }
    }

    void startLevel()
    {
        m_game_sounds = std::make_unique<cGameSounds>();
        m_game = new cBoxTestGame();
        m_game->setRunning(true);
        m_game->setLevelRunning(true);
        m_player_unit = make(u"Player", u"player");
        player = boost::dynamic_pointer_cast<cPlayerUnit>(m_player_unit);
        m_game->setPlayer(player);
    }

    void TearDown() override
    {
        getTutorialManager()->setEnabled(false);
        getTutorialManager()->cancelActiveTip();
        cLarderUnit::tutorialBox.reset();
        g_tutorialOrderClient.reset();
        if (player)
            player->deleteIngredientUnit();
        player.reset();
        if (m_game)
        {
            m_game->setPlayer(cPlayerUnitPtr());
            m_game->destroyMe(false, false);
        }
        m_game = nullptr;
        delete cNewProfile::instance();
        delete getMainMenu();
        cMainMenu::hideFixedBack();
        endUnits(units);
        release(m_player_unit);
        m_game_sounds.reset();
        SavedUnitsWorld::TearDown();
        cProfile::clearProperties();
    }

    cBoxTestGame& game() { return *m_game; }

    // A unit of the level, idle and in the unit map, kept until the test
    // ends.
    cGameUnitPtr place(const char16_t* _id, const char16_t* _type, Engine::Int _level = 0,
                       Engine::Int _max_level = -1)
    {
        cGameUnitPtr unit = keep(make(_id, _type, _level, _max_level));
        unit->setState(US_IDLE);
        game().addUnitInUnitsList(unit);
        return unit;
    }
    boost::shared_ptr<cProductBoxUnit> box(const char16_t* _id, const char16_t* _type,
                                           Engine::Int _level = 0, Engine::Int _max_level = -1)
    {
        auto unit =
            boost::dynamic_pointer_cast<cProductBoxUnit>(place(_id, _type, _level, _max_level));
        EXPECT_TRUE(unit);
        return unit;
    }

    // A product of the type and level in the player's hand; cooled when
    // asked.
    cProductUnitPtr inHand(const char16_t* _type, Engine::Int _level)
    {
        player->takeProduct(_type, _level);
        auto product = boost::dynamic_pointer_cast<cProductUnit>(player->getHoldingProduct());
        EXPECT_TRUE(product);
        return product;
    }
    void holdCart() { player->getHoldType() = cPlayerUnit::HOLD_CART; }

    // The section of the box's view state with that id.
    static cViewStateButton* section(const cGameUnitPtr& _unit, const char* _id)
    {
        cViewState* state = _unit->getCurrentViewState();
        return state ? state->getStateItemButton(Engine::String(_id)) : nullptr;
    }

    // One frame of 0.01 s for the unit.
    void frame(const cGameUnitPtr& _unit)
    {
        m_clock.advance(10);
        m_timer->update();
        _unit->process();
    }

    // Whether the sound played since the catalogue was made.
    Engine::Bool played(const char* _id) const { return m_game_sounds->getSilenceTime(_id) > 0.0f; }
    Engine::Float silence(const char* _id) const { return m_game_sounds->getSilenceTime(_id); }
    // A fresh catalogue: every sound may play again.
    void newSounds()
    {
        m_game_sounds.reset();
        m_game_sounds = std::make_unique<cGameSounds>();
    }

    // More types for Units.xml, set before the world starts.
    std::string m_more_types;
    boost::shared_ptr<cPlayerUnit> player;

private:
    cBoxTestGame* m_game = nullptr;
    cGameUnitPtr m_player_unit;
    std::unique_ptr<cGameSounds> m_game_sounds;
};

}  // namespace UnitBaseTest
