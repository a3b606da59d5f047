// The task diary in the real program, tried as a new player would on a
// machine where every tip was done: in the first day the diary button opens
// the diary over the paused day with a row for each task of the café's
// first level; Escape closes it and the day goes on; the button opens it
// again and Enter closes it. Where things stand follows from data/Game.xml
// "LevelUI" (the diary button at (500, 26)) and data/UI/TaskDiaryPanel.xml
// (row 0's cream plate from (170, 120) to (590, 176)).
//
// The staff panel in the real program, as the harness's player reaches it
// on day 2 of the café's second level (café level 1, whose diary holds seven
// tasks) with 500 and no waiter: the balance panel's staff button opens it,
// the waitress is hired (the money the HUD shows, which the game logs,
// falls by her price), the salary dragged, the fire question answered No,
// Escape closes it; in the day that follows the diary shows its spin control
// and a wheel turn pages. Where things stand: data/UI/Balance.xml (the staff
// button), data/UI/StaffPanel.xml, data/UI/YesNo.xml, data/UI/Diary and
// data/UI/TaskDiary_ItemCompleted.xml (between days the banner stands at
// y 120).
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "game_run_fixture.h"
#include "game_process.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

const std::pair<int, int> kDiaryButton{500, 26};
// Row 0's plate right of its texts, and row 2's; row 3 stays empty with the
// three tasks of the first level (the panel's own cream background is
// lighter there: milk-tinted dialog).
const std::pair<int, int> kFirstRow{580, 170};
const std::pair<int, int> kThirdRow{580, 290};

class DiaryRun : public cGameRunTest
{
protected:
    // The diary opened by its button and faded in.
    bool openDiary(Window _window)
    {
        clickThenAway(_window, kDiaryButton);
        if (!waitPixel(_window, kFirstRow, kCream) || !waitPixel(_window, kThirdRow, kCream))
            return false;
        std::this_thread::sleep_for(600ms);
        return true;
    }
};

TEST_F(DiaryRun, TheDiaryButtonOpensTheDiaryOverThePausedDayAndTheKeysCloseIt)
{
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    // At eight times the real time the clock's picture changes every 3 s or
    // so, and the day still lasts well beyond the few seconds the test lets
    // it run.
    const Window window = playAs(game, 8, "Anna");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLog("Day started: week 0, day 0")) << m_log;
    ASSERT_TRUE(skipSeenTips(window));
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    ASSERT_TRUE(clockMoves(window, 30s)) << "the day runs";

    ASSERT_TRUE(openDiary(window)) << "a row for each task";
    shot(window, "diary");
    EXPECT_FALSE(clockMoves(window, 4s)) << "the diary pauses the day";
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, kFirstRow, kCream)) << "Escape closes the diary";
    EXPECT_TRUE(clockMoves(window, 30s)) << "and the day goes on";

    ASSERT_TRUE(openDiary(window));
    m_desktop->typeText(window, "", true);
    EXPECT_TRUE(waitGone(window, kFirstRow, kCream)) << "Enter closes it too";
    EXPECT_TRUE(clockMoves(window, 30s));

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

// The staff panel's places (data/UI/StaffPanel.xml); its buttons are found
// by their names where the panel tells it laid them out.
const std::pair<int, int> kWaitressTab{330, 80};
const std::pair<int, int> kScrollStart{470, 378};
const std::pair<int, int> kScrollEnd{660, 378};
const std::pair<int, int> kSmile3{660, 408};
// The banner's plate above its row, between days.
const std::pair<int, int> kBanner{560, 89};
// The diary's arrows (their triangles) and a row to turn the wheel over.
const std::pair<int, int> kDiaryUp{626, 126};
const std::pair<int, int> kDiaryDown{626, 470};
const std::pair<int, int> kDiaryList{400, 300};
constexpr unsigned long kMint = 0x7CC7A4ul;
constexpr unsigned long kLatte = 0xD9B48Aul;
// The harness player's money, and the waitress's hire price (the Price of
// her level 0 in data/Units/Units.xml).
constexpr int kMoney = 500;
constexpr int kWaitressHirePrice = 115;

class StaffRun : public cGameRunTest
{
protected:
    // The pages the staff panel has laid out so far.
    int staffPages() const { return logCount("Buttons shown: StaffPanel: "); }
    // A place inside the staff panel's button left of its caption, as its
    // _shown-th page laid it out (0: its last).
    std::pair<int, int> staffButton(const std::string& _name, int _shown = 0)
    {
        return shownButton("StaffPanel", _name, _shown).beforeCaption();
    }
    // The harness's player at café level 1, day 2, with 500 and its waiter
    // let go, so that the diary's waiter task is open.
    void installPlayerAtTheSecondCafeLevel()
    {
        installHarnessPlayer();
        const fs::path player = m_folder.writable("profiles") / "00000001.xml";
        std::string text = readText(player);
        const std::string waiter = "Name=\"T_WaiterMan\" Val=\"1\"";
        text.replace(text.find(waiter), waiter.size(), "Name=\"T_WaiterMan\" Val=\"0\"");
        writeText(player, text);
        setHarnessPlayerInt("T_CoffeeShopLevel", 1);
        setHarnessPlayerInt("T_DayNumber", 2);
        setHarnessPlayerInt("T_GlobaleScore", kMoney);
        // Else the game gives it a new player's money instead.
        setHarnessPlayerBool("T_NewPlayerDefaultsSaved");
    }
    // Every amount of money the HUD has shown, in order, from the game's
    // log.
    std::vector<int> moneyShown() const
    {
        static const std::regex line(R"(Money shown: (-?[0-9]+))");
        std::vector<int> amounts;
        const std::string log = gameLog();
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
            amounts.push_back(std::stoi((*it)[1].str()));
        return amounts;
    }
    // Waits up to 10 s for the HUD to show more than _count amounts; the
    // last one, or -1.
    int waitMoneyAfter(std::size_t _count) const
    {
        for (auto until = Clock::now() + 10s; Clock::now() < until;
             std::this_thread::sleep_for(100ms))
        {
            const std::vector<int> amounts = moneyShown();
            if (amounts.size() > _count)
                return amounts.back();
        }
        return -1;
    }
    // Presses the left button at one point and lets it go at another.
    void drag(Window _window, const std::pair<int, int>& _from, const std::pair<int, int>& _to)
    {
        m_desktop->movePointer(_window, _from.first, _from.second, false);
        std::this_thread::sleep_for(300ms);
        m_desktop->leftButton(true);
        std::this_thread::sleep_for(200ms);
        for (int step = 1; step <= 5; ++step)
        {
            m_desktop->movePointer(_window, _from.first + (_to.first - _from.first) * step / 5,
                                   _from.second + (_to.second - _from.second) * step / 5, false);
            std::this_thread::sleep_for(100ms);
        }
        m_desktop->leftButton(false);
    }
};

TEST_F(StaffRun, ThePlayerHiresAWaitressDragsHerSalaryKeepsHerAndPagesTheDiary)
{
    installPlayerAtTheSecondCafeLevel();
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    ASSERT_TRUE(waitPixel(window, balanceButton("InteriorButton"), kMint)) << gameLog();

    // The staff button opens the panel on the first barista.
    int pages = staffPages();
    clickThenAway(window, balanceButton("StaffsHireButton"));
    const std::pair<int, int> back = staffButton("BackButton", pages + 1);
    ASSERT_TRUE(waitPixel(window, back, kMint)) << "the staff panel";
    shot(window, "staff_open");

    // The waitress's tab: her hire page; hiring her pays and shows her
    // salary page, and the banner of the diary's waiter task comes and goes.
    pages = staffPages();
    clickThenAway(window, kWaitressTab);
    const std::pair<int, int> hire = staffButton("hire_btn", pages + 1);
    ASSERT_TRUE(waitPixel(window, hire, kMint)) << "the hire page";
    shot(window, "staff_hire_page");
    const std::vector<int> before = moneyShown();
    ASSERT_FALSE(before.empty()) << "between days the HUD shows the money\n" << gameLog();
    EXPECT_EQ(before.back(), kMoney) << "the money the player holds";
    pages = staffPages();
    clickThenAway(window, hire);
    const std::pair<int, int> fire = staffButton("fire_btn", pages + 1);
    ASSERT_TRUE(waitPixel(window, fire, kMint)) << "the salary page";
    EXPECT_EQ(waitMoneyAfter(before.size()), before.back() - kWaitressHirePrice)
        << "the money falls by her price\n"
        << gameLog();
    EXPECT_TRUE(waitPixel(window, kBanner, kMint)) << "the waiter task's banner";
    shot(window, "staff_salary_page");
    EXPECT_TRUE(waitGone(window, kBanner, kMint)) << "and it goes";

    // The salary dragged to its top lights the last smile.
    EXPECT_FALSE(near(m_desktop->pixel(window, kSmile3.first, kSmile3.second), kMint));
    drag(window, kScrollStart, kScrollEnd);
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    EXPECT_TRUE(waitPixel(window, kSmile3, kMint)) << "the top of the scroll";

    // Fire, No: she stays.
    clickThenAway(window, fire);
    const std::pair<int, int> no = questionButton("NoButton");
    ASSERT_TRUE(waitPixel(window, no, kMint)) << "the fire question";
    clickThenAway(window, no);
    EXPECT_TRUE(waitGone(window, no, kMint));
    EXPECT_TRUE(waitPixel(window, fire, kMint)) << "still hired";

    // Escape closes the panel; the balance panel is back and starts the day.
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, back, kMint)) << "Escape closes it";
    ASSERT_TRUE(waitPixel(window, balanceButton("InteriorButton"), kMint));
    clickThenAway(window, balanceButton("StartButton"));
    for (auto until = Clock::now() + 60s; Clock::now() < until && logCount("Day started") == 0;
         std::this_thread::sleep_for(1s))
        m_desktop->typeText(window, "", true);
    ASSERT_TRUE(waitLog("cafe level 1")) << m_log;

    // The diary of seven tasks: its spin control, the wheel pages.
    clickThenAway(window, kDiaryButton);
    ASSERT_TRUE(waitPixel(window, kFirstRow, kCream)) << "the diary";
    std::this_thread::sleep_for(600ms);
    shot(window, "diary_seven");
    ASSERT_TRUE(waitPixel(window, kDiaryDown, kLatte)) << "the spin's forward arrow";
    EXPECT_FALSE(near(m_desktop->pixel(window, kDiaryUp.first, kDiaryUp.second), kLatte))
        << "at the top: no way back";
    m_desktop->movePointer(window, kDiaryList.first, kDiaryList.second, false);
    std::this_thread::sleep_for(300ms);
    m_desktop->wheel(true);
    EXPECT_TRUE(waitPixel(window, kDiaryUp, kLatte)) << "a wheel turn pages down";
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, kFirstRow, kCream)) << "Escape closes the diary";

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

// The first barista, paid 45 (above his level's desired 35), fired with Yes
// and hired again: Escape stores the salary he had, not his level's desired
// salary.
TEST_F(StaffRun, ABaristaFiredAndHiredAgainKeepsHisSalary)
{
    installPlayerAtTheSecondCafeLevel();
    setHarnessPlayerInt("T_BaristaMan", 1);
    setHarnessPlayerInt("T_BaristaMan_Salary", 45);
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    ASSERT_TRUE(waitPixel(window, balanceButton("InteriorButton"), kMint)) << gameLog();
    int pages = staffPages();
    clickThenAway(window, balanceButton("StaffsHireButton"));
    const std::pair<int, int> fire = staffButton("fire_btn", pages + 1);
    ASSERT_TRUE(waitPixel(window, fire, kMint)) << "his salary page";

    pages = staffPages();
    clickThenAway(window, fire);
    const std::pair<int, int> yes = questionButton("YesButton");
    ASSERT_TRUE(waitPixel(window, yes, kMint)) << "the fire question";
    clickThenAway(window, yes);
    const std::pair<int, int> hire = staffButton("hire_btn", pages + 1);
    ASSERT_TRUE(waitPixel(window, hire, kMint)) << "his hire page";
    EXPECT_EQ(savedInt("T_BaristaMan"), 0) << "fired";
    EXPECT_EQ(savedInt("T_BaristaMan_Salary"), 45);
    pages = staffPages();
    clickThenAway(window, hire);
    ASSERT_TRUE(waitPixel(window, staffButton("fire_btn", pages + 1), kMint)) << "hired again";
    shot(window, "staff_hired_again");
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, staffButton("BackButton"), kMint)) << "Escape closes it";
    ASSERT_TRUE(waitPixel(window, balanceButton("InteriorButton"), kMint));
    EXPECT_EQ(savedInt("T_BaristaMan"), 1) << "hired";
    EXPECT_EQ(savedInt("T_BaristaMan_Salary"), 45) << "the salary he had";

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
