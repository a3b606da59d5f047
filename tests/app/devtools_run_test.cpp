// The developer's tools in the real program, as a player meets them: the
// player's build has no cheat keyboard, so words typed during the day change
// neither the money shown nor the profile, while the developer's build (the
// same program with its cheat keyboard started) raises the money shown by
// 500 on "qv" (its keyboard logs the money shown before and after); and a
// fatal signal sent to the running game leaves one crash report in its data
// folder while the process still ends by that signal.
//
// The test build runs under AddressSanitizer, whose runtime takes SIGSEGV
// for itself (it prints its own report and exits with code 1). The crash
// report takes only the signals the sanitizer leaves alone, so that one game
// runs with ASAN_OPTIONS handle_segv=0.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "game_run_fixture.h"
#include "support/test_paths.h"

using namespace app_run;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace
{

// The score plate's money text (data/Game.xml "ScoreText", 90 x 24 about
// 80 28) with a margin.
constexpr int kMoneyLeft = 25;
constexpr int kMoneyTop = 10;
constexpr int kMoneyWidth = 120;
constexpr int kMoneyHeight = 36;

std::vector<fs::path> crashReportsIn(const fs::path& _folder)
{
    std::vector<fs::path> reports;
    std::error_code error;
    if (!fs::exists(_folder, error))
        return reports;
    for (const auto& entry : fs::recursive_directory_iterator(_folder, error))
        if (entry.path().extension() == ".crash")
            reports.push_back(entry.path());
    return reports;
}

class DevToolsRun : public cGameRunTest
{
protected:
    std::string profileText() const
    {
        return narrowUtf16(readText(m_folder.writable("profiles") / "00000001.xml"));
    }
    std::vector<unsigned long> moneyArea(Window _window) const
    {
        return m_desktop->pixels(_window, kMoneyLeft, kMoneyTop, kMoneyWidth, kMoneyHeight);
    }
    // Whether the money area differs from _before within 10 s.
    bool moneyAreaChanges(Window _window, const std::vector<unsigned long>& _before) const
    {
        for (auto until = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(100ms))
            if (moneyArea(_window) != _before)
                return true;
        return false;
    }
    // A new player, with every tip done on this machine, in the first day,
    // the pointer away from the money; no window when the day did not start.
    Window startFirstDay(cGameProcess& _game)
    {
        markTipsDoneOnThisMachine();
        const Window window = playAs(_game, 1, "Anna");
        if (!window || !waitLog("Day started: week 0, day 0") || !skipSeenTips(window))
            return 0;
        m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
        std::this_thread::sleep_for(1s);
        return window;
    }
};

}  // namespace

TEST_F(DevToolsRun, ThePlayersBuildIgnoresTheCheatWords)
{
    cGameProcess game(m_folder);
    const Window window = startFirstDay(game);
    ASSERT_NE(window, 0u) << m_log;

    // A client paying between the looks changes the money by right, and so
    // does anything else moving over it: then the words are typed again.
    bool compared = false;
    for (int attempt = 0; attempt < 8 && !compared; ++attempt)
    {
        const int payments = logCount("Payment shown");
        // The area must first stand still by itself (a banner passing over it,
        // a sum still rolling in), so that only the words could change it.
        const std::vector<unsigned long> still =
            m_desktop->pixels(window, kMoneyLeft, kMoneyTop, kMoneyWidth, kMoneyHeight);
        std::this_thread::sleep_for(1500ms);
        const std::vector<unsigned long> before =
            m_desktop->pixels(window, kMoneyLeft, kMoneyTop, kMoneyWidth, kMoneyHeight);
        if (before != still)
            continue;
        m_desktop->typeText(window, "qv", false);
        m_desktop->typeText(window, "q12", false);
        std::this_thread::sleep_for(1500ms);
        const std::vector<unsigned long> after =
            m_desktop->pixels(window, kMoneyLeft, kMoneyTop, kMoneyWidth, kMoneyHeight);
        if (logCount("Payment shown") != payments)
            continue;
        compared = true;
        EXPECT_EQ(before, after) << "the money shown changed";
    }
    ASSERT_TRUE(compared) << "the money area moved during every try";
    ASSERT_TRUE(game.running());
    EXPECT_EQ(logCount("Cheat money shown"), 0) << "no keyboard read the words";
    EXPECT_EQ(profileText().find("AWARD12_NO_CLICK_ALL_DAY\" Val=\"1\" Type=\"Bool\""),
              std::string::npos);
}

TEST_F(DevToolsRun, TheDevelopersBuildRaisesTheMoneyShownBy500)
{
    m_folder.useExecutable(TestSupport::inBuild(KORVANE_DEVTOOLS_GAME_EXECUTABLE));
    cGameProcess game(m_folder);
    const Window window = startFirstDay(game);
    ASSERT_NE(window, 0u) << m_log;

    const std::vector<unsigned long> before = moneyArea(window);
    m_desktop->typeText(window, "qv", false);
    const std::smatch shown =
        waitLog(std::regex("Cheat money shown: (-?[0-9]+) then (-?[0-9]+)"), 30s);
    ASSERT_FALSE(shown.empty()) << m_log;
    EXPECT_EQ(std::stoi(shown[2].str()), std::stoi(shown[1].str()) + 500);
    EXPECT_TRUE(moneyAreaChanges(window, before)) << "the money area shows it";
    EXPECT_EQ(logCount("Cheat money shown"), 1) << "one word, one payment";
    EXPECT_TRUE(game.running());
}

TEST_F(DevToolsRun, SegvSentToTheGameLeavesOneReportAndEndsItBySegv)
{
    cGameProcess game(m_folder);
    game.setEnvironment("ASAN_OPTIONS", "detect_leaks=0:handle_segv=0");
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    // The window comes while the engine is made; the report is installed
    // after it. The first screen is well past that.
    ASSERT_TRUE(waitPixel(window, kNameBox, kMilk)) << "the new-profile screen";
    ASSERT_TRUE(crashReportsIn(m_folder.userData()).empty());

    game.signal(SIGSEGV);
    const std::optional<int> code = game.waitExit(30s);
    ASSERT_TRUE(code.has_value()) << "the game did not end";
    EXPECT_EQ(*code, 128 + SIGSEGV) << "ended by SIGSEGV";

    const std::vector<fs::path> reports = crashReportsIn(m_folder.userData());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().parent_path(), m_folder.userData() / "KorvaneCafe")
        << "in the data folder, beside the logs";
    EXPECT_NE(readText(reports.front()).find("signal 11 SIGSEGV"), std::string::npos);
    EXPECT_TRUE(crashReportsIn(m_folder.work()).empty()) << "nothing in the working folder";
}
