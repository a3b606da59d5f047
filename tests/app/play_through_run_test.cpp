// The whole game in the built program, tried as a new user would, from an
// empty writable folder and with the shipped constants (the logos on, no tip
// marked done): the logos, the new-profile screen, the main menu and its
// bubble, a start through the loading bar and the first comics, the first
// day with its tips, its results, and the balance panel with its first tip.
// Where things stand: data/Logo.svg, data/Logo/Logo2.svg and
// data/Logo/Logo3.svg (320 × 200 each, centred in the window),
// data/UI/MainMenu.xml, data/UI/Load.xml, data/Comics/Comics.xml,
// data/UI/GameMenu.xml and data/UI/YesNo.xml; what happened is read from the
// log "game" of the writable folder and from the saved profile. Set
// KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
// The comics' Skip button left of its caption (data/Comics/Comics.xml).
const std::pair<int, int> kComicsSkipEdge{40, 560};
// A tip's plain box, left of its text and below it, from its centre, and
// its OK 50 below the centre (data/Tutorial/CommonHelpTip.xml).
constexpr unsigned long kPlainBoxColour = 0xDEEDDDul;
// The balance panel's substrate under its bottom buttons (walnut).
const std::pair<int, int> kBalanceSubstrate{212, 587};
// The HUD's score plate (data/Game.xml "LevelUI").
const std::pair<int, int> kScorePlate{130, 12};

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
                    m_desktop->movePointer(_window, kPointerAway.first, kPointerAway.second,
                                           false);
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
    m_desktop->movePointer(window, kStartTimed.first, kStartTimed.second, false);
    EXPECT_TRUE(waitLog("Menu bubble shown: Timed game: the day runs against the clock / "
                        "Not started yet"))
        << m_log;
    std::this_thread::sleep_for(500ms);
    shot(window, "bubble");

    // Start: the loading bar fills, then comics 1; Skip, and the café fades
    // in.
    clickThenAway(window, kStartTimed);
    EXPECT_TRUE(waitPixel(window, kLoadGround, kWalnut)) << "the loading screen";
    EXPECT_TRUE(waitPixel(window, kProgressLeft, kBerry)) << "its bar filled";
    shot(window, "loading");
    ASSERT_TRUE(waitPixel(window, kComicsSkipEdge, kMint)) << "comics 1";
    shot(window, "comics");
    std::this_thread::sleep_for(500ms);
    clickThenAway(window, kComicsSkipEdge);
    ASSERT_TRUE(waitPixel(window, kScorePlate, kCream)) << "the café";
    shot(window, "cafe");

    // The new-day dialog, Enter; tip 0, OK: the day runs.
    ASSERT_TRUE(waitLog("New day shown: month 1, day 1, Monday")) << m_log;
    m_desktop->typeText(window, "", true);
    const std::size_t day_from = m_log.find("New day shown");
    ASSERT_TRUE(followTipsUntil(window, day_from, "Client arrived", 120s)) << m_log;
    EXPECT_NE(logCount("Day started: week 0, day 0"), 0) << m_log;
    ASSERT_FALSE(m_tips.empty());
    EXPECT_EQ(m_tips.front(), 0);

    // Tips 1 to 4: the client, the espresso machine, its ready cup, the
    // client; the client pays.
    ASSERT_TRUE(followTipsUntil(window, day_from, "Payment shown", 240s)) << m_log;
    shot(window, "paid");
    EXPECT_TRUE(std::find(m_tips.begin(), m_tips.end(), 1) != m_tips.end()) << m_log;

    // The day's end; OK on the results; the balance panel.
    ASSERT_TRUE(followTipsUntil(window, day_from, "Results shown", 600s)) << m_log;
    std::this_thread::sleep_for(1s);
    shot(window, "results");
    for (auto until = Clock::now() + 60s;
         Clock::now() < until && !near(at(window, kBalanceSubstrate), kWalnut);
         std::this_thread::sleep_for(500ms))
        m_desktop->typeText(window, "", true);
    ASSERT_TRUE(waitPixel(window, kBalanceSubstrate, kWalnut)) << "the balance panel";
    // Its first tip holds it; golden once the tip stands.
    EXPECT_TRUE(waitLog("Tip 14 shown")) << m_log;
    std::this_thread::sleep_for(1500ms);
    golden(window, "balance_panel", {20, 515, 560, 80});
    shot(window, "balance");

    // Its tips: the day's takings went to the new player's 300 less the
    // day's costs.
    EXPECT_NE(savedInt("T_GlobaleScore"), 300) << m_log;
    std::string tips;
    for (int tip : m_tips)
        tips += std::to_string(tip) + " ";
    std::cerr << "tips followed: " << tips << "\n";
}
