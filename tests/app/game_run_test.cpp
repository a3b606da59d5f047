// The game program as a player starts it: the built executable in a folder of
// its own with a copy of its data, on a virtual X server of this test, seen
// from outside through its window, its exit code and the files it leaves.

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>

#include "game_run_fixture.h"
#include "support/test_paths.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

class GameRun : public cGameRunTest
{
};

TEST_F(GameRun, WindowIsTitledShowsTheFirstScreenAndClosesCleanly)
{
    m_folder.setConstant("back_color", "FF336699");
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(m_desktop->title(window), "Café");
    // "Korvane_" and the program's file name, in lower case.
    EXPECT_EQ(m_desktop->windowClass(window), "korvane_cafe-" + std::to_string(::getpid()));

    // The first screen covers the cleared frame: its name box is milk white.
    EXPECT_TRUE(waitPixel(window, kNameBox, kMilk));
    EXPECT_NE(m_desktop->pixel(window, 400, 300), 0x336699ul);

    // The close button asks first; Yes ends the program.
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_TRUE(fs::exists(m_folder.writable("sys/settings.xml")));
}

TEST_F(GameRun, TitleCarriesTheVersionWhenTheConstantsAskForIt)
{
    m_folder.setConstant("show_version", "1");
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    // The version is put in once the engine is built, after the window shows.
    std::string title;
    for (auto until = Clock::now() + 30s; Clock::now() < until; std::this_thread::sleep_for(50ms))
        if ((title = m_desktop->title(window)) != "Café")
            break;
    EXPECT_EQ(title, "Café - v1.01");
    game.signal(SIGTERM);
    EXPECT_EQ(game.waitExit(30s), 0);
}

TEST_F(GameRun, SecondStartHandsOverAndTheFirstWindowStays)
{
    cGameProcess first(m_folder);
    const Window window = startAndWait(first);
    ASSERT_NE(window, 0u);

    cGameProcess second(m_folder);
    second.start();
    EXPECT_EQ(second.waitExit(60s), 0);
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(m_desktop->exists(window));

    first.signal(SIGTERM);
    EXPECT_EQ(first.waitExit(30s), 0);
}

// A player's copy of the game holds the lock that the tests' games would
// claim by default (it runs under the same name here). A test's game claims
// its own and runs beside it, while a second copy with the default lock still
// hands over to the player's.
TEST_F(GameRun, TestGamesClaimALockOfTheirOwnBesideAPlayersCopy)
{
    cGameProcess players(m_folder, cGameProcess::DEFAULT_LOCK);
    const Window players_window = startAndWait(players);
    ASSERT_NE(players_window, 0u);

    // A copy that handed over would end without a window of its own.
    cGameProcess tests(m_folder);
    EXPECT_NE(startAndWait(tests), 0u);
    EXPECT_TRUE(tests.running());

    cGameProcess second(m_folder, cGameProcess::DEFAULT_LOCK);
    second.start();
    EXPECT_EQ(second.waitExit(60s), 0);
    EXPECT_TRUE(players.running());
    EXPECT_TRUE(m_desktop->exists(players_window));

    tests.signal(SIGTERM);
    players.signal(SIGTERM);
    EXPECT_EQ(tests.waitExit(30s), 0);
    EXPECT_EQ(players.waitExit(30s), 0);
}

TEST_F(GameRun, TerminationSignalEndsAtOnceAndKeepsTheSettings)
{
    for (const int signal_number : {SIGTERM, SIGINT})
    {
        cGameProcess game(m_folder);
        ASSERT_NE(startAndWait(game), 0u);
        fs::remove(m_folder.writable("sys/settings.xml"));
        game.signal(signal_number);
        EXPECT_EQ(game.waitExit(30s), 0) << signal_number;
        EXPECT_TRUE(fs::exists(m_folder.writable("sys/settings.xml"))) << signal_number;
    }
}

// The virtual X server ends under a day that runs: the game ends by itself
// with 1, as on any lost display, and neither sanitizer reports anything on
// the way out (their reports go to files of the test's folder, and a report
// would end the program with 86).
TEST_F(GameRun, ADisplayThatGoesAwayEndsTheGameWithoutASanitizerReport)
{
    installHarnessPlayer();
    const fs::path reports = m_folder.own("sanitizer-reports");
    fs::create_directories(reports);
    cGameProcess game(m_folder);
    game.setEnvironment("ASAN_OPTIONS",
                        "detect_leaks=0:exitcode=86:log_path=" + (reports / "asan").string());
    game.setEnvironment("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1:log_path=" +
                                             (reports / "ubsan").string());
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));
    ASSERT_TRUE(waitLog("Day started")) << gameLog();

    // The test's own connection goes first: the server's end would end the
    // test through Xlib as well.
    m_desktop.reset();
    m_display.stop();
    EXPECT_EQ(game.waitExit(60s), 1);
    for (const auto& entry : fs::directory_iterator(reports))
        ADD_FAILURE() << entry.path().filename() << ":\n" << readText(entry.path());
}

TEST_F(GameRun, AltEnterWritesFullScreenUnlessOnlyWindowed)
{
    for (const char* only_windowed : {"0", "1"})
    {
        m_folder.setConstant("only_windowed", only_windowed);
        fs::remove_all(m_folder.writable(""));
        cGameProcess game(m_folder);
        const Window window = startAndWait(game);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
        m_desktop->typeAltEnter(window);
        // The program reads its keys in order: once the name typed after the
        // switch is registered, the switch was handled.
        m_desktop->typeText(window, "Anna", true);
        EXPECT_TRUE(waitLog("Player chosen: \"Anna\"")) << only_windowed << "\n" << m_log;
        game.signal(SIGTERM);
        ASSERT_EQ(game.waitExit(30s), 0) << gameLog();
        const std::string settings = narrowUtf16(readText(m_folder.writable("sys/settings.xml")));
        const bool fullscreen = settings.find("fullscreen=\"1\"") != std::string::npos;
        EXPECT_EQ(fullscreen, std::string(only_windowed) == "0") << settings;
    }
}

// The writable folder is named in the constants: without them the report's
// log stays in the working folder.
TEST_F(GameRun, MissingConstantsAreReportedAndTheProgramEndsAsFailed)
{
    fs::remove(m_folder.data("sys/constants.xml"));
    std::uintmax_t log_size = 0;
    for (int run = 0; run < 2; ++run)
    {
        cGameProcess game(m_folder);
        game.start();
        EXPECT_EQ(game.waitExit(30s), 1);
        const std::string boxes = readText(m_folder.messageBoxes());
        const std::string last = "Restart the game please.\n";
        ASSERT_GE(boxes.size(), last.size());
        EXPECT_EQ(boxes.substr(boxes.size() - last.size()), last);
        std::size_t reports = 0;
        for (std::size_t at = boxes.find("[Error]\n"); at != std::string::npos;
             at = boxes.find("[Error]\n", at + 1))
            ++reports;
        EXPECT_EQ(reports, std::size_t(run + 1));
        // The log of errors keeps the reports of every run.
        const std::uintmax_t size = fs::file_size(m_folder.work() / "error.log");
        EXPECT_GT(size, log_size);
        log_size = size;
    }
    EXPECT_NE(readText(m_folder.work() / "error.log").find("sys/constants.xml"), std::string::npos);
}

// A browser of the test: records the address it is asked to open.
void installBrowser(const cGameFolder& _folder, const fs::path& _record)
{
    const fs::path script = _folder.tools() / "xdg-open";
    writeText(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + _record.string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
}

// The children of this process (the X server of the test among them).
std::set<pid_t> children()
{
    std::set<pid_t> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/task"))
    {
        std::ifstream list(entry.path() / "children");
        for (pid_t child = 0; list >> child;)
            found.insert(child);
    }
    return found;
}

// The browser is started and not waited for: it is left to this process,
// which takes in the orphans of its descendants, and ends before this
// returns. Whether any was started is then known, not guessed after a wait.
void waitOrphans(const std::set<pid_t>& _before)
{
    for (auto until = Clock::now() + 60s; Clock::now() < until;
         std::this_thread::sleep_for(20ms))
    {
        bool left = false;
        for (const pid_t child : children())
            if (!_before.count(child))
                left = ::waitpid(child, nullptr, WNOHANG) == 0 || left;
        if (!left)
            return;
    }
    ADD_FAILURE() << "a process the game started runs on";
}

TEST_F(GameRun, PlayUrlBesideTheProgramOpensOnlyWebAddresses)
{
    struct sCase
    {
        const char* fixture;
        const char* opened;
    };
    // The shortcuts come from tests/fixtures/app/make_fixtures.sh.
    const sCase cases[] = {
        {"shortcut_https.url", "https://example.org/cafe?from=game\n"},
        {"shortcut_file.url", ""},
    };
    for (const sCase& c : cases)
    {
        const fs::path record = m_folder.work() / (std::string(c.fixture) + ".opened");
        installBrowser(m_folder, record);
        fs::copy_file(TestSupport::fixtures() + "/app/" + c.fixture, m_folder.besideExe("play.url"),
                      fs::copy_options::overwrite_existing);
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        const std::set<pid_t> before = children();
        cGameProcess game(m_folder);
        ASSERT_NE(startAndWait(game), 0u);
        game.signal(SIGTERM);
        ASSERT_EQ(game.waitExit(30s), 0);
        waitOrphans(before);
        EXPECT_EQ(fs::exists(record) ? readText(record) : std::string(), c.opened) << c.fixture;
    }
}

// The README's play command on a machine where nobody has played: the game
// opens on the new-profile screen; a name and Enter register the player and
// open the main menu; the next start opens the main menu for that player at
// once, and says so in the log "game" of the writable folder.
TEST_F(GameRun, AFirstStartAsksForANameAndTheNextStartOffersIt)
{
    ASSERT_FALSE(fs::exists(m_folder.writable("profiles")));
    {
        cGameProcess game(m_folder);
        const Window window = startAndWait(game);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
        m_desktop->typeText(window, "Anna", true);
        // The main menu follows, for Anna.
        EXPECT_TRUE(menuShows(window));
        EXPECT_EQ(closeAnsweringYes(game, window), 0);
    }
    const std::string list = narrowUtf16(readText(m_folder.writable("profiles/profiles.xml")));
    EXPECT_NE(list.find("CurrentUser=\"Anna\" NowPlaying=\"0\""), std::string::npos) << list;
    EXPECT_NE(list.find("<Profile Name=\"Anna\" ID=\"1\" />"), std::string::npos) << list;
    EXPECT_EQ(readText(m_folder.writable("profiles/b_profiles.xml")),
              readText(m_folder.writable("profiles/profiles.xml")));
    EXPECT_TRUE(fs::exists(m_folder.writable("profiles/00000001.xml")));
    const std::size_t first_log = readText(m_folder.writable("game.log")).size();

    cGameProcess again(m_folder);
    const Window window = startAndWait(again);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(menuShows(window));
    EXPECT_EQ(closeAnsweringYes(again, window), 0);
    const std::string log = readText(m_folder.writable("game.log")).substr(first_log);
    EXPECT_NE(log.find("Player chosen: \"Anna\""), std::string::npos) << log;
    EXPECT_EQ(log.find("Opening the new profile"), std::string::npos) << log;
}

// Started from a working folder nothing can be created in (here one removed
// under the program, which stops the superuser too), the game runs as from
// any other: its logs go into the writable folder, created the user's alone.
TEST_F(GameRun, StartedFromAFolderItCannotWriteTheGameRunsAndLogsInItsDataFolder)
{
    cGameProcess game(m_folder);
    game.startInRemovedFolder();
    const Window window = m_desktop->waitWindow(game.pid(), 60s);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
    m_desktop->typeText(window, "Anna", true);
    EXPECT_TRUE(menuShows(window));
    EXPECT_EQ(closeAnsweringYes(game, window), 0);

    const std::string log = readText(m_folder.writable("game.log"));
    EXPECT_NE(log.find("Opening the new profile"), std::string::npos) << log;
    EXPECT_NE(log.find("Player chosen: \"Anna\""), std::string::npos) << log;
    EXPECT_EQ(fs::status(m_folder.writable("")).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(m_folder.messageBoxes()));
}

// The writable folder cannot be made: the base of the user's data is below a
// regular file, which stops the superuser too. A new player is registered on
// screen and the game goes on, and the player is told once, naming the
// folder, that the game cannot save there; the program still ends with 0.
TEST_F(GameRun, WithADataFolderItCannotWriteThePlayerIsToldOnceAndPlaysOn)
{
    const fs::path blocker = m_folder.own("blocker");
    writeText(blocker, "a file where a folder would be");
    cGameProcess game(m_folder);
    game.setUserData(blocker / "share");
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
    m_desktop->typeText(window, "Anna", true);
    EXPECT_TRUE(menuShows(window));
    EXPECT_EQ(closeAnsweringYes(game, window), 0);

    const std::string folder = (blocker / "share" / "KorvaneCafe").string();
    EXPECT_EQ(readText(m_folder.messageBoxes()),
              "[Warning]\nThe game cannot save in the folder \"" + folder +
                  "\". You can go on playing, but the players, their progress and the settings "
                  "will not be kept.\n");
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

// A new player's first game, as the README's play command starts it: a name
// and Enter register the player and open the main menu, whose Timed start
// button starts a game; the café level (its wall, floor, espresso
// machine and table, data/level.xml) comes on screen and its day starts, and
// past the first tip, taken with the tips seen skipped, the day's clock
// runs: its first client comes in, and the log "game" of the writable folder
// tells the level's time when the window closes. The day's time runs faster
// than the real time, so that the first client comes in seconds.
TEST_F(GameRun, AFirstStartOpensTheCafeAndItsDayRuns)
{
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    const Window window = playAs(game, 16, "Anna");
    ASSERT_NE(window, 0u);
    // The new-day dialog goes by itself; the first tip waits for its OK, the
    // day paused behind it.
    ASSERT_TRUE(waitLog("Day started"));
    ASSERT_TRUE(skipSeenTips(window));

    // Ash and ash-dark of data/palette.txt; walnut; the table's lit walnut.
    const struct
    {
        std::pair<int, int> at;
        unsigned long colour;
    } level[] = {
        {{400, 50}, 0xB9B1A6ul},
        {{300, 450}, 0x7D756Bul},
        {{130, 120}, 0x6B4428ul},
        {{480, 340}, 0x95643Cul},
    };
    const auto until = Clock::now() + 60s;
    for (const auto& point : level)
    {
        while (!near(m_desktop->pixel(window, point.at.first, point.at.second), point.colour) &&
               Clock::now() < until)
            std::this_thread::sleep_for(50ms);
        EXPECT_TRUE(near(m_desktop->pixel(window, point.at.first, point.at.second), point.colour))
            << std::hex << m_desktop->pixel(window, point.at.first, point.at.second) << " at "
            << std::dec << point.at.first << "," << point.at.second;
    }
    // The day runs until its first client comes.
    EXPECT_TRUE(waitLog("Client arrived: client_0 at"));
    EXPECT_EQ(closeAnsweringYes(game, window), 0);

    const std::string log = readText(m_folder.writable("game.log"));
    EXPECT_NE(log.find("Player chosen: \"Anna\""), std::string::npos) << log;
    EXPECT_NE(log.find("Day started: week 0, day 0"), std::string::npos) << log;
    const std::string ended = "Level ended: level time ";
    const std::size_t at = log.find(ended);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_GT(std::stod(log.substr(at + ended.size())), 0.5) << log;
}

}  // namespace
