// The whole game in the built program, tried as a new user would, from an
// empty writable folder and with the shipped constants (the logos on, no tip
// marked done): the logos, the new-profile screen, the main menu and its
// bubble, a start through the loading bar and the first comics, the first
// day with its tips, its results and the balance panel with its tips and a
// purchase, the next day, the exit question, the way back to the menu, Exit,
// and the next start.
// Where things stand: data/Logo.svg, data/Logo/Logo2.svg and
// data/Logo/Logo3.svg (320 × 200 each, centred in the window),
// data/UI/MainMenu.xml, data/UI/Load.xml, data/Comics/Comics.xml,
// data/UI/GameMenu.xml, data/UI/YesNo.xml, data/UI/Balance.xml,
// data/UI/TaskDiaryPanel.xml, data/Tutorial/Tutorial.xml (where the
// balance panel's tips point) and data/level.xml; what happened is read from the
// log "game" of the writable folder and from the saved profile. Set
// KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Before the fixture: Xlib's macros must come after the engine's types.
#include "../ui/golden_image.h"
#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// The game's time runs this many times faster than the real time: each
// logo's 4 s are 2 s, and the day's minutes are shorter.
constexpr unsigned kGameSpeed = 2;
// The logos, each 320 × 200 centred in the window: the first one's mint
// ring above its bean, the second one's middle step (berry), the third
// one's cup (milk) and its latte ground beside the cup.
const std::pair<int, int> kFirstLogoRing{400, 235};
const std::pair<int, int> kSecondLogoStep{400, 335};
const std::pair<int, int> kThirdLogoCup{400, 310};
const std::pair<int, int> kThirdLogoGround{260, 300};
constexpr unsigned long kMint = 0x7CC7A4ul;
constexpr unsigned long kBerry = 0xC0456Aul;
constexpr unsigned long kLatte = 0xD9B48Aul;
constexpr unsigned long kWalnut = 0x6B4428ul;
// The loading screen (data/UI/Load.xml, data/UI/load_back.svg): its walnut
// ground in a corner, and the progress bar's left end, berry once it fills.
const std::pair<int, int> kLoadGround{20, 20};
const std::pair<int, int> kProgressLeft{320, 500};
// A tip's plain box, left of its text and below it, from its centre, and
// its OK 50 below the centre (data/Tutorial/CommonHelpTip.xml).
constexpr unsigned long kPlainBoxColour = 0xDEEDDDul;
// The balance panel's substrate under its bottom buttons (walnut).
const std::pair<int, int> kBalanceSubstrate{212, 587};
// The results' OK left of its caption (data/UI/Achievements_Timed.xml): the
// day's task banner below it may show walnut where the substrate comes.
const std::pair<int, int> kResultsOk{260, 500};
// The HUD's score plate (data/Game.xml "LevelUI").
const std::pair<int, int> kScorePlate{130, 12};
// The buttons the balance panel's tips point at: the HUD's task diary, the
// panel's Interior and Start; the diary's Return left of its caption.
// The syrup machine's card is the ribbon's third (data/Tutorial/Tutorial.xml
// points tip 21 at its Buy).
const std::pair<int, int> kDiaryButton{500, 26};
const std::pair<int, int> kBalanceInterior{300, 555};
const std::pair<int, int> kBalanceStart{690, 555};
// The syrup machine's place on the floor (data/level.xml), bought after the
// first day.
constexpr int kSyrupLeft = 72, kSyrupTop = 176, kSyrupSide = 32;
// The price of the syrup machine (data/Units/Units.xml).
constexpr int kSyrupMachinePrice = 200;

class PlayThroughRun : public cGameRunTest
{
protected:
    void SetUp() override
    {
        cGameRunTest::SetUp();
        // The shipped constants: the logos show.
        m_folder.setConstant("Logo", "1");
    }
    // The log "game" from the byte _from on.
    std::string logSince(std::size_t _from) const
    {
        const std::string log = gameLog();
        return log.size() > _from ? log.substr(_from) : std::string();
    }
    // The colour at a point of the window.
    unsigned long at(Window _window, const std::pair<int, int>& _at)
    {
        return m_desktop->pixel(_window, _at.first, _at.second);
    }
    // Compares a region of the window with the golden image of that name
    // (tests/fixtures/app/golden).
    void golden(Window _window, const char* _name, const GraphicsTest::sRegion& _region)
    {
        const std::vector<unsigned long> pixels = m_desktop->pixels(_window, 0, 0, 800, 600);
        GraphicsTest::compareWithGolden(std::vector<Engine::DWORD>(pixels.begin(), pixels.end()),
                                        800, _name, _region);
    }
    // Follows the tips the log shows after _from until the log has the text
    // or the time is up: a tip that points at something (its arrow) is
    // followed by a click there, any other one by its OK. The tips followed
    // go to m_tips.
    bool followTipsUntil(Window _window, std::size_t _from, const std::string& _text,
                         std::chrono::seconds _patience, const std::vector<int>& _leave = {})
    {
        const std::regex shown(R"(Tip (\d+) shown at (-?\d+) (-?\d+)(, arrow at)?)");
        if (_from != m_tips_from)
            m_followed = 0;
        m_tips_from = _from;
        std::size_t& followed = m_followed;
        for (auto until = Clock::now() + _patience; Clock::now() < until;
             std::this_thread::sleep_for(200ms))
        {
            const std::string since = logSince(_from);
            if (since.find(_text) != std::string::npos)
                return true;
            std::size_t seen = 0;
            for (std::sregex_iterator it(since.begin(), since.end(), shown), end; it != end;
                 ++it, ++seen)
            {
                if (seen < followed)
                    continue;
                ++followed;
                const int tip = std::stoi((*it)[1]);
                const int x = std::stoi((*it)[2]);
                const int y = std::stoi((*it)[3]);
                m_tips.push_back(tip);
                if (std::find(_leave.begin(), _leave.end(), tip) != _leave.end())
                    continue;
                // A click while the tip still fades in is not taken.
                std::this_thread::sleep_for(700ms);
                shot(_window, "tip_" + std::to_string(tip));
                // A pointing tip's box stands off its point towards the
                // window's centre (data/Tutorial/ActionTip.xml).
                const bool pointing = (*it)[4].matched;
                const int box_x = !pointing ? x : x > 400 ? x - 220 : x + 220;
                const int box_y = !pointing ? y : y > 300 ? y - 140 : y + 140;
                const std::pair<int, int> plain{box_x - 165, box_y + 60};
                const std::pair<int, int> ok{box_x - 50, box_y + 55};
                // Its box faded in whole, or the tip gone already.
                for (auto end = Clock::now() + 3s;
                     Clock::now() < end && !near(at(_window, plain), kPlainBoxColour);
                     std::this_thread::sleep_for(100ms))
                {
                }
                if (pointing && !near(at(_window, ok), kMint))
                {
                    // No OK: the tip asks for a click on what it points at.
                    m_desktop->click(_window, x, y, true);
                    std::this_thread::sleep_for(300ms);
                    m_desktop->movePointer(_window, kPointerAway.first, kPointerAway.second, false);
                    continue;
                }
                for (auto end = Clock::now() + 10s;
                     Clock::now() < end && near(at(_window, plain), kPlainBoxColour);
                     std::this_thread::sleep_for(300ms))
                    m_desktop->click(_window, box_x, box_y + 50, true);
                m_desktop->movePointer(_window, kPointerAway.first, kPointerAway.second, false);
            }
        }
        m_log = gameLog();
        return m_log.substr(_from).find(_text) != std::string::npos;
    }

    // Where the tip came up, once the log says it did.
    std::optional<std::pair<int, int>> tipPoint(int _tip, std::size_t _from)
    {
        const std::regex shown("Tip " + std::to_string(_tip) + R"( shown at (-?\d+) (-?\d+))");
        for (auto until = Clock::now() + 60s; Clock::now() < until;
             std::this_thread::sleep_for(200ms))
        {
            const std::string since = logSince(_from);
            std::smatch found;
            if (std::regex_search(since, found, shown))
                return std::make_pair(std::stoi(found[1]), std::stoi(found[2]));
        }
        m_log = gameLog();
        return std::nullopt;
    }
    // The last money the HUD showed; -1 before any.
    int moneyShown() const
    {
        const std::string log = gameLog();
        const std::regex shown(R"(Money shown: (-?\d+))");
        int money = -1;
        for (std::sregex_iterator it(log.begin(), log.end(), shown), end; it != end; ++it)
            money = std::stoi((*it)[1]);
        return money;
    }
    // Follows whatever tip comes up for 3 s (the log never has the text
    // waited for): tips that pause the day come at any time (a resting
    // staff member's).
    void settleTips(Window _window, std::size_t _from)
    {
        followTipsUntil(_window, _from, "\n(no such line)\n", 3s);
    }
    // The day's clock moves. A tip that pauses the day may come at any
    // moment of the second day (a resting member's, a celebrity's): each is
    // followed as it comes, and the clock is watched between them.
    bool dayRuns(Window _window, std::size_t _from)
    {
        for (auto until = Clock::now() + 60s; Clock::now() < until;)
        {
            settleTips(_window, _from);
            if (clockMoves(_window, 5s))
                return true;
        }
        return false;
    }
    // The pixels of the syrup machine's place on the floor.
    std::vector<unsigned long> syrupPlace(Window _window)
    {
        return m_desktop->pixels(_window, kSyrupLeft, kSyrupTop, kSyrupSide, kSyrupSide);
    }

    std::vector<int> m_tips;
    std::size_t m_tips_from = 0;
    std::size_t m_followed = 0;
};

}  // namespace

TEST_F(PlayThroughRun, ANewUserPlaysTheWholeGame)
{
    ASSERT_FALSE(fs::exists(m_folder.writable("profiles")));
    cGameProcess game(m_folder);
    game.setGameSpeed(kGameSpeed);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    // Away from every button of the menu to come.
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);

    // Logo 1 fades in at the centre: its ring goes from the black through
    // darker shades to its mint.
    {
        SCOPED_TRACE("logo 1");
        bool between = false;
        const auto until = Clock::now() + 60s;
        unsigned long pixel = at(window, kFirstLogoRing);
        for (; Clock::now() < until && !near(pixel, kMint); pixel = at(window, kFirstLogoRing))
            between = between || (pixel != 0 && ((pixel >> 8) & 0xFF) < 0xC7 - 8);
        ASSERT_TRUE(near(pixel, kMint)) << std::hex << pixel;
        EXPECT_TRUE(between) << "it faded in";
        shot(window, "logo1");
    }
    // Space: logo 2 at once.
    m_desktop->typeText(window, " ", false);
    ASSERT_TRUE(waitGone(window, kFirstLogoRing, kMint)) << "logo 1 went";
    ASSERT_TRUE(waitPixel(window, kSecondLogoStep, kBerry)) << "logo 2";
    shot(window, "logo2");
    // Waiting: logo 3 after logo 2's 4 s, its cup on its ground; golden once
    // it has faded in whole.
    {
        SCOPED_TRACE("logo 3");
        ASSERT_TRUE(waitPixel(window, kThirdLogoGround, kLatte));
        ASSERT_TRUE(waitPixel(window, kThirdLogoCup, kMilk));
        golden(window, "logo3", {240, 200, 320, 200});
        shot(window, "logo3");
    }
    // Then the new-profile screen, with the menu's music (main_menu_music 0).
    ASSERT_TRUE(waitPixel(window, kNameBox, kMilk)) << "the new-profile screen";
    EXPECT_TRUE(waitLog("music: music_hifi_0 at 0 ms")) << m_log;
    EXPECT_TRUE(waitLog("Opening the new profile")) << m_log;

    // "Anna", Enter: the main menu with her name.
    m_desktop->typeText(window, "Anna", true);
    ASSERT_TRUE(waitLog("Player chosen: \"Anna\"")) << m_log;
    ASSERT_TRUE(menuShows(window));
    std::this_thread::sleep_for(1s);
    golden(window, "menu_anna", {180, 60, 440, 520});
    shot(window, "menu");

    // Resting on Start: the Timed bubble with the no-progress line.
    const std::pair<int, int> start = mainMenuButton("StartButton");
    m_desktop->movePointer(window, start.first, start.second, false);
    EXPECT_TRUE(
        waitLog("Menu bubble shown: Timed game: the day runs against the clock / "
                "Not started yet"))
        << m_log;
    std::this_thread::sleep_for(500ms);
    shot(window, "bubble");

    // Start: the loading bar fills, then comics 1; Skip, and the café fades
    // in.
    clickThenAway(window, start);
    EXPECT_TRUE(waitPixel(window, kLoadGround, kWalnut)) << "the loading screen";
    EXPECT_TRUE(waitPixel(window, kProgressLeft, kBerry)) << "its bar filled";
    shot(window, "loading");
    // The comics' Skip button left of its caption.
    const sShownButton skip = shownButton("Comics", "SkipButton");
    const std::pair<int, int> skip_edge{skip.left + 20, skip.centre().second};
    ASSERT_TRUE(waitPixel(window, skip_edge, kMint)) << "comics 1";
    shot(window, "comics");
    std::this_thread::sleep_for(500ms);
    clickThenAway(window, skip_edge);
    ASSERT_TRUE(waitPixel(window, kScorePlate, kCream)) << "the café";
    shot(window, "cafe");

    // The new-day dialog, Enter; tip 0, OK: the day runs.
    ASSERT_TRUE(waitLog("New day shown: month 1, day 1, Monday")) << m_log;
    std::this_thread::sleep_for(500ms);
    shot(window, "new_day");
    m_desktop->typeText(window, "", true);
    const std::size_t day_from = m_log.find("New day shown");
    ASSERT_TRUE(followTipsUntil(window, day_from, "Client arrived", 120s)) << m_log;
    const std::vector<unsigned long> syrup_before = syrupPlace(window);
    EXPECT_NE(logCount("Day started: week 0, day 0"), 0) << m_log;
    ASSERT_FALSE(m_tips.empty());
    EXPECT_EQ(m_tips.front(), 0);

    // Tips 1 to 4: the client, the espresso machine, its ready cup, the
    // client; the client pays.
    ASSERT_TRUE(followTipsUntil(window, day_from, "Payment shown", 240s)) << m_log;
    shot(window, "paid");
    EXPECT_TRUE(std::find(m_tips.begin(), m_tips.end(), 1) != m_tips.end()) << m_log;

    // The day's end; OK on the results; the balance panel.
    ASSERT_TRUE(followTipsUntil(window, day_from, "Day finished", 600s)) << m_log;
    // An award won that day shows before the results: Enter takes it.
    for (auto until = Clock::now() + 60s;
         Clock::now() < until && logSince(day_from).find("Results shown") == std::string::npos;
         std::this_thread::sleep_for(1500ms))
        if (logSince(day_from).find("Award shown") != std::string::npos)
            m_desktop->typeText(window, "", true);
    ASSERT_TRUE(waitLog("Results shown")) << m_log;
    std::this_thread::sleep_for(1s);
    shot(window, "results");
    for (auto until = Clock::now() + 60s;
         Clock::now() < until &&
         (near(at(window, kResultsOk), kMint) || !near(at(window, kBalanceSubstrate), kWalnut));
         std::this_thread::sleep_for(500ms))
        m_desktop->typeText(window, "", true);
    ASSERT_TRUE(waitGone(window, kResultsOk, kMint)) << "the results went";
    ASSERT_TRUE(waitPixel(window, kBalanceSubstrate, kWalnut)) << "the balance panel";
    // Its first tip holds it; golden once the tip stands.
    EXPECT_TRUE(waitLog("Tip 14 shown")) << m_log;
    std::this_thread::sleep_for(1500ms);
    golden(window, "balance_panel", {20, 515, 560, 80});
    shot(window, "balance");

    // Its tips and the purchase they show. After the first one (OK) the
    // task diary's: its arrow at the HUD's diary button.
    const std::size_t panel_from = gameLog().find("Tip 14 shown");
    ASSERT_TRUE(followTipsUntil(window, panel_from, "Tip 16 shown", 30s)) << m_log;
    {
        const auto diary = tipPoint(16, panel_from);
        ASSERT_TRUE(diary) << m_log;
        EXPECT_EQ(*diary, kDiaryButton);
        std::this_thread::sleep_for(1s);
        shot(window, "tip_16");
        const int opened = logCount("Buttons shown: TaskDiary: ");
        clickThenAway(window, kDiaryButton);
        const std::pair<int, int> diary_return =
            shownButton("TaskDiary", "ReturnBtn", opened + 1).beforeCaption();
        ASSERT_TRUE(waitPixel(window, diary_return, kMint)) << "the task diary";
        std::this_thread::sleep_for(700ms);
        shot(window, "diary");
        clickThenAway(window, diary_return);
    }
    // The day's takings left the new player more than the syrup machine's
    // price: the interior's tip, then the machine's card.
    const int money = moneyShown();
    EXPECT_GE(money, kSyrupMachinePrice) << m_log;
    {
        const auto interior = tipPoint(20, panel_from);
        ASSERT_TRUE(interior) << "money " << money << ": " << m_log;
        EXPECT_EQ(*interior, kBalanceInterior);
        std::this_thread::sleep_for(1s);
        shot(window, "tip_20");
        clickThenAway(window, kBalanceInterior);
        const auto card = tipPoint(21, panel_from);
        ASSERT_TRUE(card) << m_log;
        std::this_thread::sleep_for(1500ms);
        shot(window, "tip_21");
        clickThenAway(window, *card);
    }
    // The money falls by its price.
    EXPECT_TRUE(waitLog("Money shown: " + std::to_string(money - kSyrupMachinePrice))) << m_log;
    std::this_thread::sleep_for(1s);
    shot(window, "bought");
    // The ribbon closed: the next day's tip points at Start.
    m_desktop->typeEscape(window);
    {
        const auto start = tipPoint(17, panel_from);
        ASSERT_TRUE(start) << m_log;
        EXPECT_EQ(*start, kBalanceStart);
        std::this_thread::sleep_for(1s);
        shot(window, "tip_17");
    }

    // Start: the loading screen, the next day, the machine on the floor.
    const std::size_t next_from = gameLog().size();
    clickThenAway(window, kBalanceStart);
    EXPECT_TRUE(waitLog("Next day's loading shown over the cafe")) << m_log;
    ASSERT_TRUE(waitLog("New day shown: month 1, day 2, Tuesday")) << m_log;
    m_desktop->typeText(window, "", true);
    ASSERT_TRUE(followTipsUntil(window, next_from, "Day started: week 0, day 1", 60s)) << m_log;
    settleTips(window, next_from);
    shot(window, "next_day");
    {
        const std::vector<unsigned long> syrup_after = syrupPlace(window);
        std::size_t changed = 0;
        for (std::size_t k = 0; k < syrup_after.size(); ++k)
            changed += !near(syrup_after[k], syrup_before[k]);
        EXPECT_GT(changed, syrup_after.size() / 4) << "the syrup machine on the floor";
    }

    // The window's close button, No: the exit question over the paused day,
    // then the day runs.
    settleTips(window, next_from);
    m_desktop->movePointer(window, kFarFromExitYes.first, kFarFromExitYes.second, false);
    m_desktop->pressCloseButton(window);
    ASSERT_TRUE(exitQuestionShows(window, 30s)) << gameLog();
    std::this_thread::sleep_for(1s);
    shot(window, "exit_question");
    EXPECT_FALSE(clockMoves(window, 4s)) << "the day is paused";
    clickThenAway(window, exitQuestionButton("NoButton"), kPointerAway);
    EXPECT_TRUE(waitGone(window, kExitCup, kMilk)) << "the question went";
    EXPECT_TRUE(dayRuns(window, next_from)) << "the day runs";
    EXPECT_TRUE(game.running());

    // Escape, Main menu, Yes: the main menu with Anna; Start's bubble now
    // counts her day.
    settleTips(window, next_from);
    m_desktop->typeEscape(window);
    ASSERT_TRUE(pauseMenuShown(window)) << "the pause menu";
    shot(window, "pause_menu");
    clickThenAway(window, pauseMenuButton("MainMenuBtn"));
    const std::pair<int, int> question_yes = questionButton("YesButton");
    ASSERT_TRUE(waitPixel(window, question_yes, kMint)) << "the question";
    std::this_thread::sleep_for(600ms);
    clickThenAway(window, question_yes);
    ASSERT_TRUE(menuShows(window)) << gameLog();
    std::this_thread::sleep_for(1s);
    golden(window, "menu_anna", {180, 60, 440, 520});
    const std::string progress =
        "Menu bubble shown: Timed game: the day runs against the clock / Days played: 1";
    const int bubbles = logCount(progress);
    m_desktop->movePointer(window, start.first, start.second, false);
    EXPECT_TRUE(waitLogCount(progress, bubbles + 1)) << m_log;
    std::this_thread::sleep_for(500ms);
    shot(window, "bubble_again");

    // Exit, Yes: the program ends with status 0.
    clickThenAway(window, mainMenuButton("ExitButton"), kFarFromExitYes);
    ASSERT_TRUE(exitQuestionShows(window, 30s));
    std::this_thread::sleep_for(500ms);
    const std::pair<int, int> yes = exitQuestionButton("YesButton");
    m_desktop->click(window, yes.first, yes.second, false);
    EXPECT_EQ(game.waitExit(60s), 0) << gameLog();

    // Started again: the logos, then the main menu with Anna and no
    // new-profile screen.
    const std::size_t second_from = gameLog().size();
    cGameProcess again(m_folder);
    again.setGameSpeed(kGameSpeed);
    const Window next = startAndWait(again);
    ASSERT_NE(next, 0u);
    m_desktop->movePointer(next, kPointerAway.first, kPointerAway.second, false);
    ASSERT_TRUE(menuShows(next)) << "the menu";
    std::this_thread::sleep_for(1s);
    golden(next, "menu_anna", {180, 60, 440, 520});
    const std::string second_log = logSince(second_from);
    EXPECT_EQ(second_log.find("Opening the new profile"), std::string::npos) << second_log;
    EXPECT_EQ(closeAnsweringYes(again, next), 0);

    std::string tips;
    for (int tip : m_tips)
        tips += std::to_string(tip) + " ";
    std::cerr << "tips followed: " << tips << "\n";
}
