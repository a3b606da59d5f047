// The player's files going wrong in the real program, as a player meets it:
// a saved day that cannot be read, a day that cannot be saved when it is
// left for the main menu, and a player's values or the list of players
// whose both copies are damaged. Each time the game tells the player in its own window, keeps
// what it could not read aside, and goes on; the program ends with 0. The
// notice is data/UI/NoticeMessage.xml over everything; the log "game" has
// its text. Set KORVANE_SHOTS to a folder to get the notices as PPMs.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// data/UI/NoticeMessage.xml: its OK button is mint, lit under the pointer
// (mint light); the panel below its text, left of the button: cream under
// its walnut shade.
constexpr unsigned long kMintLight = 0xA6DCC2ul;
const std::pair<int, int> kNoticePanel{180, 425};
constexpr unsigned long kShadedCream = 0xDFCEB4ul;
constexpr unsigned long kMint = 0x7CC7A4ul;
// The main menu's espresso board below the notice.
const std::pair<int, int> kMenuBoardAside{400, 530};

class DamagedFilesRun : public cGameRunTest
{
protected:
    fs::path savedDay() const { return m_folder.writable("profiles") / "00000001.t_save"; }
    // The harness's player, who has seen every tip and the first comics.
    void harnessPlayer()
    {
        installHarnessPlayer();
        harnessPlayerSawTheComics();
    }
    // Waits for the notice of the key: its line in the log (returned, empty
    // when none came), then its panel.
    std::string waitNotice(Window _window, const std::string& _key)
    {
        const std::smatch found = waitLog(std::regex("Notice shown: " + _key + ": ([^\n]*)"), 60s);
        if (found.empty())
        {
            ADD_FAILURE() << "no notice " << _key << ": " << m_log << errors();
            return std::string();
        }
        const std::string text = found[1].str();
        EXPECT_TRUE(waitPixel(_window, kNoticePanel, kShadedCream)) << "the notice's panel";
        return text;
    }
    // The notice's text names the folder and each copy kept aside, and each
    // copy lies there.
    static void expectNamedAndKept(const std::string& _text, const fs::path& _folder,
                                   std::initializer_list<const char*> _kept)
    {
        EXPECT_NE(_text.find(_folder.string()), std::string::npos) << "the folder: " << _text;
        for (const char* name : _kept)
        {
            EXPECT_NE(_text.find(name), std::string::npos) << name << ": " << _text;
            EXPECT_TRUE(fs::is_regular_file(_folder / name)) << name;
        }
    }
    // OK on the notice: the pointer lights the button first, then the click;
    // true once the panel has gone.
    bool closeNotice(Window _window, const std::string& _shot)
    {
        const sShownButton button = shownButton("NoticeMessage", "OkButton");
        const std::pair<int, int> ok = button.centre();
        // Inside the button left of its caption.
        const std::pair<int, int> edge{button.left + 20, ok.second};
        m_desktop->movePointer(_window, ok.first, ok.second, false);
        if (!waitPixel(_window, edge, kMintLight))
            return false;
        shot(_window, _shot);
        m_desktop->click(_window, ok.first, ok.second, false);
        std::this_thread::sleep_for(400ms);
        m_desktop->movePointer(_window, kPointerAway.first, kPointerAway.second, false);
        return waitGone(_window, edge, kMintLight);
    }
};

// A saved day cut short: Yes to continuing it reads the file, fails, and
// the player is told, with the place the file is kept; the same café's day
// starts afresh and runs, and the program ends as usual.
TEST_F(DamagedFilesRun, ASavedDayThatCannotBeReadIsKeptAsideAndAFreshDayStarts)
{
    harnessPlayer();
    {
        SCOPED_TRACE("a day left running");
        cGameProcess game(m_folder);
        const Window window = playAs(game, 8, nullptr);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitLogCount("Client arrived", 1)) << m_log;
        ASSERT_EQ(closeAnsweringYes(game, window), 0);
        ASSERT_TRUE(fs::is_regular_file(savedDay())) << "the running day is kept";
    }
    // Cut in the middle of its unit records: the head still says it is whole.
    const std::string whole = readText(savedDay());
    ASSERT_GT(whole.size(), 400u);
    const std::string cut = whole.substr(0, whole.size() / 2);
    writeText(savedDay(), cut);

    cGameProcess game(m_folder);
    const Window window = playAs(game, 8, nullptr);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, noticeYesBody(), kMint)) << "the continue question";
    std::this_thread::sleep_for(600ms);
    clickThenAway(window, noticeYesBody());

    const fs::path aside = fs::path(savedDay().string() + ".damaged");
    const std::string text = waitNotice(window, "IDS_NOTICE_SAVED_DAY_UNREAD");
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    EXPECT_NE(text.find(aside.string()), std::string::npos) << "where it is kept: " << text;
    EXPECT_FALSE(fs::exists(savedDay())) << "not offered again";
    ASSERT_TRUE(fs::is_regular_file(aside));
    EXPECT_EQ(readText(aside), cut) << "kept as it was";
    EXPECT_NE(errors().find("Error reading save file"), std::string::npos) << errors();
    ASSERT_TRUE(closeNotice(window, "saved_day_unread"));

    // The same café's day afresh: it starts and a client comes.
    ASSERT_TRUE(waitLogCount("Day started", 2)) << m_log;
    const int clients = logCount("Client arrived");
    ASSERT_TRUE(waitLogCount("Client arrived", clients + 1)) << m_log;
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_FALSE(fs::exists(m_folder.messageBoxes())) << readText(m_folder.messageBoxes());
}

// The saved day's name is taken by a folder, which stops the superuser too:
// leaving the day for the main menu cannot save it. The player is told why,
// the main menu comes, and the program ends as usual.
TEST_F(DamagedFilesRun, ADayThatCannotBeSavedIsReportedAndTheMenuComes)
{
    harnessPlayer();
    fs::create_directories(savedDay());
    writeText(savedDay() / "keep", "a folder that cannot be removed");
    cGameProcess game(m_folder);
    const Window window = playAs(game, 8, nullptr);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLogCount("Client arrived", 1)) << m_log;

    m_desktop->typeEscape(window);
    ASSERT_TRUE(pauseMenuShown(window)) << "the pause menu";
    clickThenAway(window, pauseMenuButton("MainMenuBtn"));
    const std::pair<int, int> yes = questionButton("YesButton");
    ASSERT_TRUE(waitPixel(window, yes, kMint)) << "the question";
    std::this_thread::sleep_for(600ms);
    clickThenAway(window, yes);

    const std::string text = waitNotice(window, "IDS_NOTICE_DAY_NOT_SAVED");
    EXPECT_NE(text.find("could not be saved"), std::string::npos) << text;
    EXPECT_NE(text.find("00000001.t_save"), std::string::npos) << "the file: " << text;
    EXPECT_NE(text.find("Is a directory"), std::string::npos) << "the system's reason: " << text;
    EXPECT_EQ(text.find("cGame::"), std::string::npos) << "no method names: " << text;
    EXPECT_TRUE(waitPixel(window, kMenuBoardAside, kEspresso)) << "the main menu under it";
    ASSERT_TRUE(closeNotice(window, "day_not_saved"));
    EXPECT_TRUE(menuShows(window));
    EXPECT_TRUE(game.running());
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_TRUE(fs::is_directory(savedDay()));
}

// Both copies of the player's values are damaged: the player is named in
// the notice with the folder and names the copies are kept under, and
// starts anew.
TEST_F(DamagedFilesRun, APlayersValuesThatCannotBeReadAreNamedInANotice)
{
    installHarnessPlayer();
    const fs::path profiles = m_folder.writable("profiles");
    writeText(profiles / "00000001.xml", "<?xml version=\"1.0\"?>\n<Props>\n  <prop Type=");
    writeText(profiles / "00000001_b.xml", "<Props><prop Type=\"Int\" Name=\"T_");
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);

    const std::string text = waitNotice(window, "IDS_NOTICE_PLAYER_UNREAD");
    EXPECT_NE(text.find("Harness"), std::string::npos) << "the player: " << text;
    expectNamedAndKept(text, profiles, {"00000001.xml.damaged", "00000001_b.xml.damaged"});
    ASSERT_TRUE(closeNotice(window, "player_unread"));
    EXPECT_TRUE(menuShows(window));
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

// Both copies of the list of players are damaged: the notice names the
// folder and the copies kept, and the new-profile screen asks for a name.
TEST_F(DamagedFilesRun, AListOfPlayersThatCannotBeReadIsNamedInANotice)
{
    installHarnessPlayer();
    const fs::path profiles = m_folder.writable("profiles");
    writeText(profiles / "profiles.xml", "<?xml version=\"1.0\"?>\n<Profiles>\n  <Profile ID=");
    writeText(profiles / "b_profiles.xml", "<Profiles><Profile");
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);

    const std::string text = waitNotice(window, "IDS_NOTICE_PLAYERS_UNREAD");
    expectNamedAndKept(text, profiles, {"profiles.xml.damaged", "b_profiles.xml.damaged"});
    ASSERT_TRUE(closeNotice(window, "players_unread"));
    EXPECT_TRUE(waitPixel(window, kNameBox, kMilk)) << "the new-profile screen";
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
