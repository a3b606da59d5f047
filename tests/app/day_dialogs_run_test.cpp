// The day's dialogs in the real program, as a player meets them: the
// harness's player has done every task of the café's first star but the day
// to play. The day runs by itself, served by the staff; at its end the
// results come, Enter takes them and, every task now done, brings the
// new-star dialog; Enter on it has the café built again at its next level,
// its HUD on the next day. From its balance panel the second day starts,
// whose dialog tells its date, and the HUD's date button opens the calendar
// with the first day's profit in its cell; Escape closes it and the day
// runs. A player saved on her second day meets the same. What
// happened is read from
// the log "game" of the writable folder (the texts the dialogs show, as the
// game records them: the results' money adds up to the profit they show),
// from the window's pixels and from the profile the game saved: the star's
// award, the day's profit booked (the one the results showed) and the café's
// level.
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr unsigned kGameSpeed = 64;
// The clients of the first day at café level 0 (data/Generator_Timed.xml).
constexpr int kPlannedClients = 12;
// The HUD's date button (data/Game.xml "LevelUI").
const std::pair<int, int> kDateButton{700, 42};
const std::pair<int, int> kAway{400, 300};
constexpr unsigned long kMint = 0x7CC7A4ul;

class DayDialogsRun : public cBalanceRunTest
{
protected:
    // The harness's player with the first star's tasks (data/Game.xml,
    // TaskDiary/Star0) done but the one of playing a day.
    void installPlayerOneDayFromTheStar()
    {
        installHarnessPlayer();
        const fs::path player = m_folder.writable("profiles") / "00000001.xml";
        std::string text = readText(player);
        text.insert(text.rfind("</Props>"),
                    "  <prop Type=\"String\" Name=\"T_Tasks0\" Val=\"101\"/>\n");
        writeText(player, text);
    }
    // Enter, every half second, until the log has the text or 60 s passed.
    bool enterUntilLogged(Window _window, const std::string& _text)
    {
        for (auto until = Clock::now() + 60s; Clock::now() < until;
             std::this_thread::sleep_for(500ms))
        {
            if (logCount(_text) > 0)
                return true;
            m_desktop->typeText(_window, "", true);
        }
        return logCount(_text) > 0;
    }
    // The day's profit the saved profile holds for the day index; nothing
    // when it has none.
    std::optional<int> savedProfit(int _day)
    {
        return savedPlayerInt("T_Profit" + std::to_string(_day));
    }
    // The date button clicked: the calendar shows (its return button) and
    // logs the first day's cell; its figure, or nothing.
    std::optional<int> openCalendarOnDayOne(Window _window)
    {
        const int before = logCount("Calendar cell of day 1 shows ");
        const int opened = logCount("Buttons shown: Calendar: ");
        clickThenAway(_window, kDateButton, kAway);
        EXPECT_TRUE(waitPixel(_window, calendarReturn(opened + 1), kMint)) << "the calendar shows";
        if (!waitLogCount("Calendar cell of day 1 shows ", before + 1))
            return std::nullopt;
        const std::string log = gameLog();
        const std::regex cell(R"(Calendar cell of day 1 shows (-?\d+)\n)");
        std::optional<int> last;
        for (auto it = std::sregex_iterator(log.begin(), log.end(), cell);
             it != std::sregex_iterator(); ++it)
            last = std::stoi((*it)[1].str());
        return last;
    }
    // Escape closes the calendar: its return button goes.
    bool escapeClosesCalendar(Window _window)
    {
        std::this_thread::sleep_for(600ms);
        m_desktop->typeEscape(_window);
        return waitGone(_window, calendarReturn(), kMint);
    }
    // Inside the calendar's return button (data/UI/CalendarPanel.xml) left
    // of its caption, as its _shown-th opening laid it out (0: its last).
    std::pair<int, int> calendarReturn(int _shown = 0)
    {
        return shownButton("Calendar", "ReturnBtn", _shown).beforeCaption();
    }
};

TEST_F(DayDialogsRun, TheResultsBringTheNewStarAndTheCafeComesBackAtItsNextLevel)
{
    installPlayerOneDayFromTheStar();
    cGameProcess game(m_folder);
    game.setGameSpeed(kGameSpeed);
    game.start();
    const Window window = m_desktop->waitWindow(game.pid(), 60s);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));

    // The first day's dialog tells the first of the first month, a Monday,
    // goes by itself and the day starts.
    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 0, cafe level 0"), 60s).empty())
        << m_log;
    EXPECT_EQ(logCount("New day shown: month 1, day 1, Monday\n"), 1) << m_log;
    const std::smatch end =
        waitLog(std::regex(R"(Day finished: (\d+) of (\d+) clients served)"), 900s);
    ASSERT_FALSE(end.empty()) << m_log;
    // The matches point into the log as last read: taken before it is read
    // again.
    const std::string served = end[1].str();
    EXPECT_EQ(std::stoi(end[2].str()), kPlannedClients) << m_log;
    // The harness's player never clicks: the day's end grants the award for
    // a day without a click, whose panel comes before the results; Enter is
    // its OK.
    const std::regex shown(R"(Results shown: \S+ 1, served (\d+)/(\d+)\n)");
    for (auto until = Clock::now() + 60s;
         Clock::now() < until && !std::regex_search(m_log = gameLog(), shown);
         std::this_thread::sleep_for(2s))
        m_desktop->typeText(window, "", true);
    // The results count the clients served over those planned.
    const std::smatch results = waitLog(shown, 10s);
    ASSERT_FALSE(results.empty()) << m_log;
    EXPECT_EQ(results[1].str(), served) << m_log;
    EXPECT_EQ(std::stoi(results[2].str()), kPlannedClients) << m_log;
    // The money it shows adds up: the takings less the staff's salaries and
    // the other expenses (the devices' electricity, the boxes' foodstuff)
    // are the profit shown.
    const std::smatch money = waitLog(
        std::regex(R"(Results' money: (-?\d+)/\d+, salaries (-?\d+), other expenses (-?\d+), )"
                   R"(profit (-?\d+), balance \d+\n)"),
        10s);
    ASSERT_FALSE(money.empty()) << m_log;
    const int takings = std::stoi(money[1].str());
    const int salaries = std::stoi(money[2].str());
    const int other_expenses = std::stoi(money[3].str());
    const int profit = std::stoi(money[4].str());
    EXPECT_GT(salaries, 0) << "the harness's staff are paid";
    EXPECT_GT(other_expenses, 0) << "the café's devices run";
    EXPECT_EQ(takings - salaries - other_expenses, profit) << m_log;
    shot(window, "results");

    // Enter takes the results, then the new star's OK: the level ends once,
    // after the new-star dialog.
    ASSERT_TRUE(enterUntilLogged(window, "Level ended")) << m_log;
    EXPECT_EQ(logCount("Level ended"), 1) << m_log;

    // The café at its next level is built behind the loading screen; its
    // HUD tells the next day.
    EXPECT_TRUE(waitLog("Date shown: Tuesday 2\n")) << m_log;

    // Its balance panel, after the diary of the new star's tasks (which
    // Enter closes): the start button starts the second day, whose dialog
    // tells the first month's second day, a Tuesday.
    m_desktop->movePointer(window, kAway.first, kAway.second, false);
    for (auto until = Clock::now() + 90s; Clock::now() < until && logCount("Day started") < 2;
         std::this_thread::sleep_for(500ms))
    {
        if (near(m_desktop->pixel(window, kBalanceSubstrate.first, kBalanceSubstrate.second),
                 kBalanceWalnut))
            clickThenAway(window, balanceButton("StartButton"), kAway);
        m_desktop->typeText(window, "", true);
    }
    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 1, cafe level 1"), 10s).empty())
        << m_log;
    EXPECT_EQ(logCount("New day shown: month 1, day 2, Tuesday\n"), 1) << m_log;

    // The date button: the calendar, the first day's profit in its cell as
    // the day's end booked it; Escape closes it and the day runs again.
    const std::optional<int> booked = savedProfit(0);
    ASSERT_TRUE(booked.has_value()) << "the first day was booked";
    EXPECT_EQ(*booked, profit) << "the profit the results showed";
    EXPECT_EQ(openCalendarOnDayOne(window), booked) << gameLog();
    shot(window, "calendar_after_the_star");
    EXPECT_TRUE(escapeClosesCalendar(window)) << "Escape closes the calendar";
    EXPECT_TRUE(clockMoves(window, 10s)) << "the day runs";

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    // The game saves the profile as UTF-16: its ASCII letters, without the
    // high bytes, are searched.
    std::string profile = readText(m_folder.writable("profiles") / "00000001.xml");
    profile.erase(std::remove(profile.begin(), profile.end(), '\0'), profile.end());
    EXPECT_NE(profile.find("Name=\"AWARD16_STAR1\" Val=\"1\""), std::string::npos) << profile;
    EXPECT_NE(profile.find("Name=\"AWARD12_NO_CLICK_ALL_DAY\" Val=\"1\""), std::string::npos)
        << profile;
    EXPECT_NE(profile.find("Name=\"T_Profit0\""), std::string::npos) << "the day was booked";
    EXPECT_NE(profile.find("Name=\"T_CoffeeShopLevel\" Val=\"1\""), std::string::npos) << profile;
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

TEST_F(DayDialogsRun, TheSecondDayIsATuesdayAndTheDateButtonOpensTheCalendar)
{
    installHarnessPlayer();
    setHarnessPlayerInt("T_DayNumber", 1);
    setHarnessPlayerInt("T_Profit0", -40);
    cGameProcess game(m_folder);
    // A later day opens with the balance panel; its buttons take clicks
    // once it has faded in, and its start button starts the day behind the
    // loading screen; Enter takes the new-day dialog.
    const Window window = reachBalancePanel(game, kAway);
    ASSERT_NE(window, 0u);
    const std::pair<int, int> start = balanceButton("StartButton");
    m_desktop->click(window, start.first, start.second, false);
    for (auto until = Clock::now() + 30s;
         Clock::now() < until &&
         near(m_desktop->pixel(window, kBalanceSubstrate.first, kBalanceSubstrate.second),
              kBalanceWalnut);
         std::this_thread::sleep_for(50ms))
    {
    }
    m_desktop->movePointer(window, kAway.first, kAway.second, false);
    for (auto until = Clock::now() + 60s; Clock::now() < until && logCount("Day started") == 0;
         std::this_thread::sleep_for(500ms))
        m_desktop->typeText(window, "", true);
    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 1"), 60s).empty()) << m_log;
    EXPECT_EQ(logCount("New day shown: month 1, day 2, Tuesday\n"), 1) << m_log;
    EXPECT_EQ(logCount("Date shown: Tuesday 2\n"), 1) << m_log;

    // The date button opens the calendar with the saved first day's loss
    // in its cell, Escape closes it.
    EXPECT_EQ(openCalendarOnDayOne(window), -40) << gameLog();
    shot(window, "calendar");
    EXPECT_TRUE(escapeClosesCalendar(window)) << "Escape closes the calendar";
    shot(window, "calendar_closed");

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
