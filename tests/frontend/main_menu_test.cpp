// The main menu with the game's own layout UI/MainMenu.xml over the level's
// world: the two start buttons, their bubbles, Escape, the screens it opens
// and brings it back from, and the change of player.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../profiles/profile_screen_files.h"
#include "awards/award_manager.h"
#include "awards/awards_room.h"
#include "dialogs/credits.h"
#include "dialogs/exit_panel.h"
#include "dialogs/yes_no_exit.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "frontend/log_load.h"
#include "frontend/main_menu.h"
#include "frontend/options.h"
#include "frontend/preload.h"
#include "level/game_config.h"
#include "level_world.h"
#include "profiles/profile.h"
#include "profiles/select_profile.h"
#include "support/test_paths.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/text_box.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

constexpr std::uint8_t kEscape = 1;

class MainMenu : public LevelWorld
{
protected:
    std::string levelXml() const override { return kRugLevel; }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        for (const std::string& name : profileScreenFiles())
            world.writeData(name, UnitBaseTest::builtData(name));
        for (const char* name : {"UI/YesNoExit.xml", "UI/Credits.xml", "UI/Tooltip.xml"})
            world.writeData(name, UnitBaseTest::sourceData(name));
        for (const char* name : {"UI/exit_default.png", "UI/exit_yes.png", "UI/exit_no.png"})
            world.writeData(name, UnitBaseTest::builtData(name));
        namespace fs = std::filesystem;
        for (const auto& entry :
             fs::directory_iterator(fs::path(TestSupport::dataOut()) / "UI/Tooltip"))
            world.writeData("UI/Tooltip/" + entry.path().filename().string(),
                            UnitBaseTest::readFileBytes(entry.path().string()));
        // The game's own awards room.
        for (const char* name : {"Awards/Awards.xml", "Awards/AwardTip.xml"})
            world.writeData(name, UnitBaseTest::sourceData(name));
        for (const auto& entry :
             fs::directory_iterator(fs::path(TestSupport::dataOut()) / "Awards"))
            if (entry.path().extension() == ".png")
                world.writeData("Awards/" + entry.path().filename().string(),
                                UnitBaseTest::readFileBytes(entry.path().string()));
    }
    void SetUp() override
    {
        LevelWorld::SetUp();
        delete new cProfile(u"Bert");
        delete new cProfile(u"Anna");
        cPreload::createMainMenu(false, true);
        m_menu = getMainMenu();
        ASSERT_NE(m_menu, nullptr);
        // Faded in.
        for (Int i = 0; i < 100 && m_menu->isChangingTransparency(); ++i)
            step();
    }
    void TearDown() override
    {
        delete getExitPanel();
        delete getCredits();
        delete getOptions();
        delete getAwards();
        delete getSelectProfile();
        delete getLogLoad();
        removeMainMenu();
        delete getAwardManager();
        getGameConfig().setGameStarted(false);
        LevelWorld::TearDown();
    }
    // The exit question on screen, or none.
    static cYesNoExit* question()
    {
        for (cView* view : UI::allViews())
            if (auto* found = dynamic_cast<cYesNoExit*>(view); found && !found->isDiscarding())
                return found;
        return nullptr;
    }
    static void click(cTextButton* _button) { _button->getClickCallback()(_button); }
    // Steps until the profile selection has gone and no fade runs on the
    // menu, at most 4 s.
    void settle()
    {
        for (Int i = 0; i < 200 && getSelectProfile(); ++i)
            step();
        for (Int i = 0; i < 200 && getMainMenu() && getMainMenu()->isChangingTransparency(); ++i)
            step();
    }

    cMainMenu* m_menu = nullptr;
};

}  // namespace

// Each start button records its mode and marks the game started; the menu
// goes at once with both buttons disabled and without a callback, and the
// loading screen of a new level opens in front of the fixed background.
TEST_F(MainMenu, EachStartButtonStartsItsModeAndTheMenuGoesAtOnce)
{
    struct sCase
    {
        const char* button;
        Bool timed;
    };
    for (const sCase& c : {sCase{"StartButton", true}, sCase{"StartEasyButton", false}})
    {
        SCOPED_TRACE(c.button);
        if (!m_menu)
        {
            cPreload::createMainMenu(false, false);
            m_menu = getMainMenu();
            settle();
        }
        getGameConfig().setGameMode(!c.timed);
        cTextButton* start = c.timed ? m_menu->getStartButton() : m_menu->getStartEasyButton();
        click(start);
        EXPECT_EQ(getGameConfig().isTimedMode(), c.timed);
        EXPECT_TRUE(getGameConfig().isGameStarted());
        EXPECT_FALSE(m_menu->isVisible());
        for (cTextButton* button : {m_menu->getStartButton(), m_menu->getStartEasyButton()})
        {
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->getClickCallback(), nullptr) << "a second click starts nothing";
        }
        ASSERT_NE(getLogLoad(), nullptr);
        EXPECT_EQ(getLogLoad()->getLoading(), cLogLoad::LOADING_LEVEL);
        step();
        EXPECT_EQ(getMainMenu(), nullptr) << "discarded";
        ASSERT_NE(cMainMenu::getFixedBack(), nullptr);
        EXPECT_TRUE(cMainMenu::getFixedBack()->isVisible());
        delete getLogLoad();
        delete getGame();
        cScavenger::freeAll();
        m_menu = nullptr;
    }
}

// Starting judges the chosen mode's saved level before the loading screen
// opens: one written in the other mode, or whose leading value is not 1,
// is deleted; one that passes stays, and so does the other mode's file.
TEST_F(MainMenu, StartDeletesASavedLevelThatCannotBeContinued)
{
    struct sCase
    {
        const char* what;
        Bool timed;
        std::vector<char> head;
        Bool kept;
    };
    const sCase cases[] = {
        {"Timed, written in Relaxed", true, {1, 0, 0, 0, 0}, false},
        {"Relaxed, written in Timed", false, {1, 0, 0, 0, 1}, false},
        {"leading 0", true, {0, 0, 0, 0, 1}, false},
        {"leading 2", true, {2, 0, 0, 0, 1}, false},
        {"leading 1 in the last byte", true, {0, 0, 0, 1, 1}, false},
        {"Timed, passes", true, {1, 0, 0, 0, 1}, true},
        {"Relaxed, passes", false, {1, 0, 0, 0, 0}, true},
    };
    cFileManager& files = *getFileManager();
    auto write = [&files](const String& _name, const std::vector<char>& _bytes)
    {
        std::unique_ptr<iFile> file(files.create(_name, true));
        ASSERT_TRUE(file);
        file->write(_bytes.data(), ULong(_bytes.size()));
        file->close();
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!m_menu)
        {
            cPreload::createMainMenu(false, false);
            m_menu = getMainMenu();
            settle();
        }
        cGameConfig& config = getGameConfig();
        // The other mode's file, one that passes in that mode.
        config.setGameMode(!c.timed);
        const String other = config.makeStoredLevelFullFileName();
        write(other, {1, 0, 0, 0, char(c.timed ? 0 : 1)});
        config.setGameMode(c.timed);
        const String saved = config.makeStoredLevelFullFileName();
        write(saved, c.head);

        click(c.timed ? m_menu->getStartButton() : m_menu->getStartEasyButton());
        ASSERT_NE(getLogLoad(), nullptr);
        EXPECT_EQ(files.isExist(saved), c.kept);
        EXPECT_TRUE(files.isExist(other)) << "only the chosen mode's file is judged";

        delete getLogLoad();
        delete getGame();
        cScavenger::freeAll();
        m_menu = nullptr;
        for (const String& name : {saved, other})
            if (files.isExist(name))
                files.deleteFile(name);
    }
}

// The fixed background stays on screen behind the loading screen, frame
// after frame, and goes in the frame the level is shown: the level's fade-in
// ends as it starts.
TEST_F(MainMenu, TheFixedBackgroundStaysUntilTheLevelIsShown)
{
    click(m_menu->getStartButton());
    m_menu = nullptr;
    cBack* back = cMainMenu::getFixedBack();
    ASSERT_NE(back, nullptr);
    Int frames = 0;
    for (; frames < 2000 && !(getGame() && getGame()->isVisible()); ++frames)
    {
        ASSERT_EQ(cMainMenu::getFixedBack(), back) << "frame " << frames << " of the loading";
        EXPECT_TRUE(back->isVisible());
        step();
    }
    ASSERT_NE(getGame(), nullptr);
    ASSERT_TRUE(getGame()->isVisible()) << "the level was shown";
    EXPECT_GT(frames, 1) << "the level was built frame by frame";
    EXPECT_EQ(getGame()->getAlphaState(), cAlphaBack::AS_NONE);
    EXPECT_EQ(cMainMenu::getFixedBack(), nullptr) << "gone with the level shown";
    delete getLogLoad();
    getGame()->destroyMe(false, false);
    cScavenger::freeAll();
}

// Hovering a start button brings its mode's bubble (18 Timed, 19 Relaxed);
// leaving the button lets it go, and starting a game takes any away.
TEST_F(MainMenu, TheStartButtonsBubblesComeAndGoWithThePointer)
{
    cTooltipManager* tips = getTooltipManager();
    tips->enable();
    for (cTextButton* start : {m_menu->getStartButton(), m_menu->getStartEasyButton()})
    {
        cMainMenu::onStartGameBtnHover(start);
        EXPECT_EQ(tips->getOwnerView(), start);
        EXPECT_EQ(tips->getCurrentTip(), tips->getMainMenuTip());
        cMainMenu::onStartGameBtnUnhover(start);
        EXPECT_NE(tips->getOwnerView(), start);
    }
    cMainMenu::onStartGameBtnHover(m_menu->getStartButton());
    click(m_menu->getStartButton());
    EXPECT_EQ(tips->getOwnerView(), nullptr);
}

// Escape opens the exit question while the menu is idle, and does nothing
// while the menu is faded out or disabled.
TEST_F(MainMenu, EscapeAsksToLeaveOnlyWhileTheMenuIsIdle)
{
    m_menu->hideTransparently();
    m_script->strokeKey(kEscape);
    step();
    EXPECT_EQ(question(), nullptr) << "faded out";
    m_menu->showTransparently();
    m_menu->disable();
    settle();
    m_script->strokeKey(kEscape);
    step();
    EXPECT_EQ(question(), nullptr) << "disabled";

    m_menu->enable();
    showFrame();
    m_script->strokeKey(kEscape);
    step();
    ASSERT_NE(question(), nullptr);
    EXPECT_FALSE(m_menu->isEnabled()) << "held by the question";
    cExitPanel::onExitDecline(question());
    settle();
    EXPECT_TRUE(m_menu->isEnabled());
}

// The change of player: OK brings the menu back with the chosen player's
// name and managers that read his profile; cancel changes nothing.
TEST_F(MainMenu, AChangeOfPlayerRenewsTheNameAndManagersOnlyOnOk)
{
    EXPECT_EQ(m_menu->getUserName()->getText(), u"Anna");
    const cAwardManager* awards = getAwardManager();
    click(m_menu->getChangeUserButton());
    EXPECT_FALSE(m_menu->isEnabled());
    cSelectProfile* selection = getSelectProfile();
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(selection->getExitButton()->isVisible());
    // The exit button is hidden: Cancel leaves.
    cSelectProfile::onCancelForced(selection);
    settle();
    EXPECT_TRUE(getMainMenu()->isEnabled());
    EXPECT_EQ(getMainMenu()->getUserName()->getText(), u"Anna");
    EXPECT_EQ(getAwardManager(), awards);

    click(getMainMenu()->getChangeUserButton());
    selection = getSelectProfile();
    ASSERT_NE(selection, nullptr);
    selection->getNameBox()->setText(u"Bert");
    cSelectProfile::onOk(selection);
    settle();
    ASSERT_NE(getProfile(), nullptr);
    EXPECT_EQ(getProfile()->getName(), u"Bert");
    EXPECT_TRUE(getMainMenu()->isEnabled());
    EXPECT_EQ(getMainMenu()->getUserName()->getText(), u"Bert");
    EXPECT_NE(getAwardManager(), nullptr);
    EXPECT_NE(getAwardManager(), awards);
}

// Options, credits and the awards room fade the menu out and bring it back
// enabled, Escape bound again; credits asked for while credits show change
// nothing.
TEST_F(MainMenu, TheScreensItOpensBringTheMenuBack)
{
    click(m_menu->getOptionsButton());
    settle();
    EXPECT_FALSE(m_menu->isVisible());
    ASSERT_NE(getOptions(), nullptr);
    // The screen takes its OK only once faded in.
    for (Int i = 0; i < 200 && getOptions()->isChangingTransparency(); ++i)
        step();
    cOptions::onOk(nullptr);
    settle();
    EXPECT_TRUE(m_menu->isVisible());
    EXPECT_TRUE(m_menu->isEnabled());

    click(m_menu->getCreditsButton());
    settle();
    cCredits* credits = getCredits();
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(m_menu->isVisible());
    cMainMenu::onCredits(nullptr);
    EXPECT_EQ(getCredits(), credits);
    cCredits::onOk(nullptr);
    settle();
    EXPECT_TRUE(m_menu->isVisible());
    EXPECT_TRUE(m_menu->isEnabled());

    click(m_menu->getAwardsButton());
    settle();
    EXPECT_FALSE(m_menu->isVisible());
    cAwards* room = getAwards();
    ASSERT_NE(room, nullptr);
    // Return is taken only once the room has faded in.
    for (Int i = 0; i < 200 && room->getAlphaState() != cAlphaBack::AS_NONE; ++i)
        step();
    cAwards::onReturn(nullptr);
    settle();
    EXPECT_TRUE(m_menu->isVisible());
    EXPECT_TRUE(m_menu->isEnabled());
    for (Int i = 0; i < 200 && room->getAlphaState() != cAlphaBack::AS_NONE; ++i)
        step();

    m_script->strokeKey(kEscape);
    step();
    EXPECT_NE(question(), nullptr) << "Escape bound again";
}

// A second menu is refused; a player name emptied is filled again in the
// next frame in which the menu is enabled.
TEST_F(MainMenu, ASecondMenuIsRefusedAndAnEmptyNameIsFilled)
{
    EXPECT_EQ(errorOf([] { new cMainMenu(); }).rfind("Object already exist.", 0), 0u);
    m_menu->getUserName()->setText(u"");
    m_menu->disable();
    step();
    EXPECT_EQ(m_menu->getUserName()->getText(), u"");
    m_menu->enable();
    step();
    EXPECT_EQ(m_menu->getUserName()->getText(), u"Anna");
}
