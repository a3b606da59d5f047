#pragma once
// What the unit-base suites share: the control world (Null graphics device,
// scripted input, manual clock, real logic steps) with the game's own unit
// data copied into its data folder as the build makes it: Units.xml, every
// type file, Units/common.xml, ui/unitprogress.xml, the text table, and the
// pictures, masks and fonts rendered by the build (rsvg-convert and the font
// baker). The unit-type registry is built from it, as the first level object
// builds it.
//
// Every test has a tutorial manager of its own, switched off as a level
// without a player's tutorial would be: tests that want tips switch it on.
// Its data has no tips (no delays, no prerequisites) and its tip layouts fade
// in within one frame; suites of the tutorial itself write the game's files
// over them.
//
// At the end of every test the units must be gone: the world runs the
// deferred deletion and checks that no unit is alive and that the ids start
// again from 0.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "bubble_data.h"
#include "clients/mood_babble.h"
#include "clients/order_bubble.h"
#include "clients/speech_bubble.h"
#include "control_test_support.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "hud/suggestion_manager.h"
#include "level/cafe_unit_kinds.h"
#include "level/game_config.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "support/test_paths.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "units/game_unit.h"
#include "units/units_config.h"

namespace UnitBaseTest
{

using namespace Engine;

inline std::string readFileBytes(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << _path;
    // Read whole: a character at a time costs most of a world's set-up under
    // the sanitizers.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string sourceData(const std::string& _name)
{
    return readFileBytes(TestSupport::dataSource() + "/" + _name);
}

inline std::string builtData(const std::string& _name)
{
    return readFileBytes(TestSupport::dataOut() + "/" + _name);
}

// The sounds the sound maker wrote into the build's data ("Sounds/<name>"),
// for worlds that read the game's own sound catalogue.
inline std::vector<std::string> builtSounds()
{
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(TestSupport::dataOut() + "/Sounds"))
        if (entry.path().extension() == ".ogg")
            names.push_back("Sounds/" + entry.path().filename().string());
    return names;
}

inline std::string unitFixture(const std::string& _name)
{
    return readFileBytes(TestSupport::fixtures() + "/units/" + _name);
}

class UnitBaseWorld : public ui_test::ControlWorld
{
protected:
    // Override to replace or add data files; call the base first.
    void beforeStart() override
    {
        namespace fs = std::filesystem;
        world.writeData("sys/strings.xml", sourceData("sys/strings.xml"));
        // Products take their cooling times from it when they are made.
        world.writeData("Game.xml", sourceData("Game.xml"));
        world.writeData("UI/unitprogress.xml", sourceData("UI/unitprogress.xml"));
        const fs::path units(TestSupport::dataSource() + "/Units");
        for (const auto& entry : fs::directory_iterator(units))
            if (entry.path().extension() == ".xml")
                world.writeData("Units/" + entry.path().filename().string(),
                                readFileBytes(entry.path().string()));
        const fs::path built(TestSupport::dataOut());
        for (const char* folder : {"Units/Pictures", "Units/Masks"})
            for (const auto& entry : fs::directory_iterator(built / folder))
                world.writeData(std::string(folder) + "/" + entry.path().filename().string(),
                                readFileBytes(entry.path().string()));
        // Units/common.xml's upgrade effects load these when the game
        // configuration is first asked for.
        for (const char* name : {"Effects/sparkle.pyro", "Textures/Particles/spark.png"})
            world.writeData(name, builtData(name));
        for (const char* name :
             {"UI/unit_progress.png", "UI/drink_progress.png", "Fonts/main.fnt", "Fonts/main.png"})
            world.writeData(name, builtData(name));
        // A product shows its thermometer on a table and, for a drink, its
        // steam; one that spoils shows smoke or flies.
        for (const char* name : {"UI/thermo.xml", "Effects/hot-coffe.xml", "Effects/cold-coffe.xml",
                                 "Effects/trash-fly.xml"})
            world.writeData(name, sourceData(name));
        for (const char* name : {"UI/thermo.png", "Effects/steam.pyro", "Effects/smoke.pyro",
                                 "Effects/flies.pyro", "Textures/Particles/puff.png"})
            world.writeData(name, builtData(name));
        // The level's HUD of Game.xml: its pictures and its buttons' sounds.
        for (const auto& entry : fs::directory_iterator(built / "UI/Hud"))
            world.writeData("UI/Hud/" + entry.path().filename().string(),
                            readFileBytes(entry.path().string()));
        for (const char* name :
             {"UI/tick.png", "UI/button.png", "Sounds/click.ogg", "Sounds/hover.ogg"})
            world.writeData(name, builtData(name));
        // The main menu that ending a level opens, its fixed background and
        // the new-profile screen it opens while no player is listed.
        for (const char* name : {"UI/MainMenu.xml", "UI/FixedBack.xml", "UI/NewUser.xml"})
            world.writeData(name, sourceData(name));
        for (const char* name :
             {"UI/MainMenu/background.png", "UI/MainMenu/board.png", "UI/Profiles/logo.png",
              "UI/Profiles/background.png", "UI/Profiles/name_frame.png"})
            world.writeData(name, builtData(name));
        // The hints every loading screen shows, with their pictures.
        world.writeData("UI/Suggestions.xml", sourceData("UI/Suggestions.xml"));
        for (const char* name : {"recipes", "staff", "money", "upgrade", "clients"})
            world.writeData(std::string("Units/Icons/task_") + name + ".png",
                            builtData(std::string("Units/Icons/task_") + name + ".png"));
        // The flying text a payment shows, with the coin it flies.
        world.writeData("Effects/FlyingIconText.xml", sourceData("Effects/FlyingIconText.xml"));
        world.writeData("UI/coin.png", builtData("UI/coin.png"));
        // Every walking character builds its bubbles from the game's layout.
        writeBubbles(world);
        // The hand-written fixtures and their iconv copies.
        for (const char* name : {"level_units.xml", "level_units_utf16.xml"})
            world.writeData(std::string("Fixtures/") + name, unitFixture(name));
        world.writeData("Units/ranges.xml", unitFixture("ranges.xml"));
        world.writeData("GameSounds.xml", unitFixture("game_sounds.xml"));
        world.writeData("Sounds/tone.wav",
                        readFileBytes(TestSupport::fixtures() + "/sound/tone_mono16.wav"));
        world.writeData("Tutorial/Tutorial.xml", R"(<Tutorial Visible="1" Enable="1"/>)");
        for (const char* layout : {"CommonHelpTip", "ArrowHelpTip", "ActionTip"})
            world.writeData(std::string("Tutorial/") + layout + ".xml",
                            std::string("<") + layout +
                                R"( Visible="1" Enable="1" TranparencySpeed="1000000"/>)");
    }

    void SetUp() override
    {
        ui_test::ControlWorld::SetUp();
        m_strings = std::make_unique<cStringManager>();
        registerCafeUnitKinds();
        m_config = std::make_unique<cUnitsConfig>();
        // Far from every unit.
        cursor = Vector2(790.0f, 590.0f);
        (new cTutorialManager())->setEnabled(false);
    }

    void TearDown() override
    {
        // Ending a level opens it while no player is listed, and makes the
        // listed current player's profile otherwise.
        delete cNewProfile::instance();
        delete getProfile();
        // A loading screen made it; it lives on only within a run.
        delete getSuggestionManager();
        // Its tip view goes with the views of this test.
        delete getTutorialManager();
        // Its bubbles too, and the unit it may hold.
        deleteTooltipManager();
        // Its prototype views belong to this test's view tree.
        destroyGameConfig();
        cBubbleAggregator::cShowOrder::resetShared();
        cBubble::resetTimeouts();
        cMoodBabble::releaseAvatars();
        cGameUnit::setTutorTarget(cGameUnitPtr());
        clearHoveredUnits();
        if (m_xml)
            m_xml->release();
        m_xml = nullptr;
        cScavenger::freeAll();
        // Made again by what the deletions ran, it goes while its fonts are
        // there.
        deleteTooltipManager();
        cScavenger::freeAll();
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "units left alive";
        EXPECT_EQ(cGameUnit::getUniqueIdCounter(), 0);
        m_config.reset();
        m_strings.reset();
        ui_test::ControlWorld::TearDown();
    }

    UnitTypeId typeId(const char16_t* _type_name) { return m_config->getUnitTypeId(_type_name); }

    cGameUnitPtr make(const char16_t* _id, const char16_t* _type_name, Int _level = 0,
                      Int _max_level = -1)
    {
        return cGameUnit::createUnit(_id, typeId(_type_name), _level, Vector2(120.0f, 80.0f),
                                     _max_level);
    }

    // The root of a data file, held until the test ends (one at a time).
    iXML* document(const char* _name)
    {
        if (m_xml)
            m_xml->release();
        m_xml = world.resources->getXML(_name);
        return m_xml;
    }

    // The cursor to a place, with one logic step.
    void moveTo(const Vector2& _where)
    {
        cursor = _where;
        m_script->moveMouse(1, 1);
        step();
    }

    // A unit released and its deferred deletion run.
    static void release(cGameUnitPtr& _unit)
    {
        _unit.reset();
        cScavenger::freeAll();
    }

    std::unique_ptr<cStringManager> m_strings;
    std::unique_ptr<cUnitsConfig> m_config;
    iXML* m_xml = nullptr;
};

}  // namespace UnitBaseTest
