// The game layer's start and end callbacks and the version in the title.

#include <gtest/gtest.h>

#include <filesystem>

#include "../profiles/profile_screen_files.h"
#include "app/logic.h"
#include "base/random.h"
#include "dialogs/exit_panel.h"
#include "dialogs/yes_no_exit.h"
#include "engine_world.h"
#include "entry_point.h"
#include "frontend/main_menu.h"
#include "frontend/preload.h"
#include "game_callbacks.h"
#include "platform/system/clock.h"
#include "platform/system/window.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "profiles/select_profile.h"
#include "support/manual_clock.h"
#include "support/scripted_input.h"
#include "support/test_paths.h"
#include "ui/scavenger.h"
#include "ui/text_box.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"

using namespace Engine;
using namespace app_test;

namespace
{

// The game's sound catalogue as the build writes it, with every sound file it
// names: the start makes the game sounds from it.
void writeGameSounds(cEngineWorld& _world)
{
    const std::string catalogue = cTestFolder::readAll(TestSupport::dataOut() + "/GameSounds.xml");
    _world.writeData("GameSounds.xml", catalogue);
    const std::string key = "path=\"";
    for (std::size_t at = catalogue.find(key); at != std::string::npos;
         at = catalogue.find(key, at + 1))
    {
        const std::size_t start = at + key.size();
        const std::string name = catalogue.substr(start, catalogue.find('"', start) - start);
        _world.writeData(name, cTestFolder::readAll(TestSupport::dataOut() + "/" + name));
    }
}

// What the main menu that follows the logos loads, with the game
// configuration it asks (the units' prototypes and their pictures), and the
// tutorial and award managers made for its player, as the build writes them.
void writeMenuFiles(cEngineWorld& _world)
{
    namespace fs = std::filesystem;
    const fs::path built(TestSupport::dataOut());
    for (const char* folder : {"UI/MainMenu", "Tutorial", "Awards", "Units", "Effects", "Textures"})
        for (const auto& entry : fs::recursive_directory_iterator(built / folder))
            if (entry.is_regular_file())
                _world.writeData(fs::relative(entry.path(), built).string(),
                                 cTestFolder::readAll(entry.path().string()));
    for (const char* name :
         {"UI/MainMenu.xml", "UI/FixedBack.xml", "UI/Tooltip.xml", "Game.xml", "Units/common.xml",
          "Effects/sparkle.pyro", "Textures/Particles/spark.png", "UI/button.png", "Fonts/main.fnt",
          "Fonts/main.png"})
        _world.writeData(name, cTestFolder::readAll(TestSupport::dataOut() + "/" + name));
}

// The logo screen's first frame, with the logos off: it opens the main menu,
// or the new-profile screen in front of it, and goes.
void firstFrame()
{
    ASSERT_NE(getPreload(), nullptr);
    try
    {
        getPreload()->process();
    }
    catch (const String& _trail)
    {
        FAIL() << _trail;
    }
    cScavenger::freeAll();
    EXPECT_EQ(getPreload(), nullptr);
}

TEST(GameStart, SeedsTheGeneratorFromEveryTickCount)
{
    // From 2^31 ms on a signed tick count is negative; it must seed all the same.
    for (const std::uint32_t tick : {0x80000005u, 0xFFFFFFFFu, 0u, 123456u})
    {
        Engine::srand(tick);
        Engine::rand();
        const Int expected = Engine::rand();

        Engine::srand(1);
        Platform::cManualClock clock(tick);
        Platform::cScriptedInput input;
        ASSERT_TRUE(initGame(nullptr));
        EXPECT_EQ(Engine::rand(), expected) << tick;
        exitGame(nullptr);
    }
}

TEST(GameStart, LoadsTheCursorsAndInstallsTheCloseQuery)
{
    Platform::cManualClock clock(1);
    Platform::cScriptedInput input;
    cLogic logic;
    ASSERT_TRUE(initGame(nullptr));
    EXPECT_EQ(handCursor, Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_HAND));
    EXPECT_EQ(arrowCursor, Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW));
    EXPECT_EQ(waitCursor, Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_WAIT));
    EXPECT_NE(handCursor, arrowCursor);
    // The exit panel asks first; without resources its question cannot be
    // made, and then the window closes rather than staying open for good.
    EXPECT_FALSE(logic.closeQuery());
    ASSERT_NE(getExitPanel(), nullptr) << "the exit panel is the close query";
    EXPECT_FALSE(getExitPanel()->isShown());

    ASSERT_TRUE(exitGame(nullptr));
    EXPECT_EQ(getExitPanel(), nullptr) << "the end deletes it";
    EXPECT_EQ(handCursor, nullptr);
    EXPECT_EQ(arrowCursor, nullptr);
    EXPECT_EQ(waitCursor, nullptr);
}

TEST(GameStart, VersionGoesIntoTheTitleWhenTheConstantsAskForIt)
{
    struct sCase
    {
        const char* game_attributes;
        const char* title;
    };
    const sCase cases[] = {
        {"window_title=\"Café\"", "Café"},
        {"window_title=\"Café\" show_version=\"0\"", "Café"},
        {"window_title=\"Café\" show_version=\"1\"", "Café - v1.01"},
        {"show_version=\"1\"", " - v1.01"},
    };
    for (const sCase& c : cases)
    {
        cEngineWorld world(std::string("<constants><game app_directory=\"") + kAppDirectory +
                           "\" " + c.game_attributes + "/></constants>");
        world.start();
        showVersionInTitle(world.context);
        EXPECT_EQ(Platform::getWindowTitle(world.context.hWnd), c.title) << c.game_attributes;
    }
}

// The game's start on the engine (Null device, scripted input) with the
// game's own screens, the logos off: the logo screen's first frame opens the
// new-profile screen while no player is listed; with a current player in the
// list, his profile and the main menu showing his name. The end saves the
// player.
TEST(GameStart, OpensTheScreenThatFitsTheListFileInTheFirstFrame)
{
    cEngineWorld world(constantsXml("profiles=\"Profiles\" Logo=\"0\""));
    for (const std::string& name : profileScreenFiles())
        world.writeData(name, cTestFolder::readAll(TestSupport::dataOut() + "/" + name));
    writeGameSounds(world);
    writeMenuFiles(world);
    world.start();

    ASSERT_TRUE(initGame(nullptr));
    ASSERT_NE(getPreload(), nullptr);
    EXPECT_EQ(cNewProfile::instance(), nullptr) << "not before the first frame";
    firstFrame();
    EXPECT_EQ(getProfile(), nullptr);
    ASSERT_NE(cNewProfile::instance(), nullptr);
    EXPECT_TRUE(cNewProfile::instance()->isAbsoluteEnabled());
    ASSERT_NE(getMainMenu(), nullptr);
    EXPECT_FALSE(getMainMenu()->isVisible());
    ASSERT_TRUE(exitGame(nullptr));
    EXPECT_EQ(cNewProfile::instance(), nullptr);
    EXPECT_EQ(getMainMenu(), nullptr);

    // Anna registered and left as current user.
    delete new cProfile(u"Anna");
    ASSERT_TRUE(initGame(nullptr));
    firstFrame();
    ASSERT_NE(getProfile(), nullptr);
    EXPECT_EQ(getProfile()->getName(), u"Anna");
    EXPECT_EQ(cNewProfile::instance(), nullptr);
    ASSERT_NE(getMainMenu(), nullptr);
    EXPECT_TRUE(getMainMenu()->isEnabled());
    EXPECT_EQ(getMainMenu()->getUserName()->getText(), u"Anna");
    cProfile::setUIntProperty(u"suggestion", 4);
    ASSERT_TRUE(exitGame(nullptr));
    EXPECT_EQ(getMainMenu(), nullptr);
    EXPECT_EQ(getProfile(), nullptr);
    std::string key;
    for (const char c : std::string("Name=\"suggestion\" Val=\"4\""))
        key += std::string(1, c) + '\0';
    EXPECT_NE(cTestFolder::readAll(world.commonPath("profiles/00000001.xml")).find(key),
              std::string::npos)
        << "the end saved Anna's values";
    cScavenger::freeAll();
}

// The window's close button over the first screens: the exit question
// freezes the screen in front (the new-profile screen and the main menu fade
// out) and No gives it back enabled.
TEST(GameStart, TheExitQuestionFreezesTheProfileScreenInFrontAndNoGivesItBack)
{
    cEngineWorld world(constantsXml("profiles=\"Profiles\" Logo=\"0\""));
    std::vector<std::string> files = profileScreenFiles();
    for (const char* name :
         {"UI/YesNoExit.xml", "UI/dialog.png", "UI/button.png", "UI/exit_default.png",
          "UI/exit_yes.png", "UI/exit_no.png", "Fonts/main.fnt", "Fonts/main.png"})
        files.push_back(name);
    for (const std::string& name : files)
        world.writeData(name, cTestFolder::readAll(TestSupport::dataOut() + "/" + name));
    writeGameSounds(world);
    writeMenuFiles(world);
    world.start();
    const auto question = []() -> cYesNoExit*
    {
        for (cView* view : UI::allViews())
            if (auto* found = dynamic_cast<cYesNoExit*>(view); found && !found->isDiscarding())
                return found;
        return nullptr;
    };

    ASSERT_TRUE(initGame(nullptr));
    firstFrame();
    cNewProfile* naming = cNewProfile::instance();
    ASSERT_NE(naming, nullptr);
    ASSERT_TRUE(cExitPanel::onAppFinish());
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(getExitPanel()->getCoveredView(), naming);
    EXPECT_FALSE(naming->isEnabled());
    EXPECT_TRUE(naming->isChangingTransparency()) << "it fades out behind the question";
    cExitPanel::onExitDecline(question());
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(naming->isEnabled());
    ASSERT_TRUE(exitGame(nullptr));

    delete new cProfile(u"Anna");
    ASSERT_TRUE(initGame(nullptr));
    firstFrame();
    cMainMenu* menu = getMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(cExitPanel::onAppFinish());
    EXPECT_EQ(getExitPanel()->getCoveredView(), menu);
    EXPECT_FALSE(menu->isEnabled());
    cExitPanel::onExitDecline(question());
    EXPECT_TRUE(menu->isEnabled());
    ASSERT_TRUE(exitGame(nullptr));
    cScavenger::freeAll();
}

// Both copies of the player list cut off (a crash mid-write on an older
// version): the start keeps both aside instead of deleting them, opens the
// new-profile screen as for a first start, and the player registered next
// gets an ID that leaves the old player's values alone.
TEST(GameStart, DamagedListsAreKeptAsideAndTheNewProfileScreenOpens)
{
    cEngineWorld world(constantsXml("profiles=\"Profiles\" Logo=\"0\""));
    for (const std::string& name : profileScreenFiles())
        world.writeData(name, cTestFolder::readAll(TestSupport::dataOut() + "/" + name));
    writeGameSounds(world);
    // UTF-16 with its signature; the list cut inside the root's start tag.
    const auto utf16 = [](const std::string& _text)
    {
        std::string bytes = "\xFF\xFE";
        for (const char c : _text)
            bytes += std::string(1, c) + '\0';
        return bytes;
    };
    const std::string cut = utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Profiles Ne");
    const std::string values = utf16("<Props><prop Name=\"k\" Val=\"1\" Type=\"Int\" /></Props>");
    writeFile(world.commonPath("profiles/profiles.xml"), cut);
    writeFile(world.commonPath("profiles/b_profiles.xml"), cut);
    writeFile(world.commonPath("profiles/00000001.xml"), values);
    writeMenuFiles(world);
    world.start();

    ASSERT_TRUE(initGame(nullptr));
    firstFrame();
    EXPECT_EQ(getProfile(), nullptr);
    ASSERT_NE(cNewProfile::instance(), nullptr);
    EXPECT_EQ(cSelectProfile::instance(), nullptr);
    ASSERT_TRUE(exitGame(nullptr));
    EXPECT_EQ(cTestFolder::readAll(world.commonPath("profiles/profiles.xml.damaged")), cut);
    EXPECT_EQ(cTestFolder::readAll(world.commonPath("profiles/b_profiles.xml.damaged")), cut);

    delete new cProfile(u"Anna");
    EXPECT_EQ(cTestFolder::readAll(world.commonPath("profiles/00000001.xml")), values);
    EXPECT_TRUE(std::filesystem::exists(world.commonPath("profiles/00000002.xml")));
    cScavenger::freeAll();
}

}  // namespace
