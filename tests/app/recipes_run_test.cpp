// The recipe book and the loading hints in the real program, tried as a new
// player would on a machine where every tip was done: the day's recipe
// button opens the book over a paused day, on its first page with its rows
// framed; Escape closes it and the day runs again; it opens a second time.
// The café's loading screen showed a hint, whose position the player's
// profile keeps under "suggestion". Where things stand follows from
// data/Game.xml "LevelUI" (the recipe button at (568, 42)) and
// data/UI/Recipes.xml (OK at (400, 548), 160 wide; the first row's frame,
// cream, from (30, 122) to (370, 182)).
//
// The second run is the whole way of a recipe: the harness's player on day 1
// of the first café level, 500 coins, the tea recipes closed, buys the tea
// urn on the interior ribbon between days (the second card, 200); after the
// question the dialog lists the two tea recipes with their stickers (its OK
// one row lower, data/UI/RecipesUnitUpgraded.xml); Enter gives the panel
// back, whose start button starts the day behind a second loading screen with
// the next hint. In the day the recipe button wears its new-recipes mark, and
// the book opens on the "Other" page (tea, then chocolate) with the two tea
// rows' stickers; the espresso tab rebuilds the rows (three, not four, no
// sticker); the inactive latte tab shows a tooltip naming the latte machine
// (read from the game's log line); Escape closes the book and the day runs;
// reopened on the espresso page, the "Other" tab shows the tea rows without
// stickers. A click on the menu desk opens the book too.
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

const std::pair<int, int> kRecipeButton{568, 42};
// Inside the first row's frame right of its ingredient slots (cream).
const std::pair<int, int> kFirstRowFrame{350, 175};
const std::pair<int, int> kAway{400, 580};
constexpr unsigned long kMint = 0x7CC7A4ul;
constexpr unsigned long kWalnut = 0x6B4428ul;
constexpr unsigned long kBerry = 0xC0456Aul;
constexpr unsigned long kAsh = 0xB9B1A6ul;

// data/UI/Balance.xml: the substrate. data/UI/UpgradesRibbon/: the interior ribbon's second card's
// Buy button.
const std::pair<int, int> kSubstrate{212, 587};
const std::pair<int, int> kSecondCardBuy{212, 580};
const std::pair<int, int> kNowhere{700, 400};
// The dialog of two rows: a spot of each row's sticker right of its
// highlight (rows at (230, 238) and (230, 306); the sticker 28 right of and
// 18 above a row).
const std::pair<int, int> kDialogStickers[] = {{266, 223}, {266, 291}};
// The recipe button's new-recipes mark: the mint dot at its top right.
const std::pair<int, int> kRecipeButtonMark{582, 28};
// The book's tabs (espresso, latte, "Other") right of their captions, the
// rows' stickers as in the dialog (rows at (30, 152), (30, 220)), and the
// frame of a fourth row, which only the "Other" page has.
const std::pair<int, int> kEspressoTab{60, 50};
const std::pair<int, int> kLatteTab{340, 50};
const std::pair<int, int> kOtherTab{620, 50};
const std::pair<int, int> kBookStickers[] = {{66, 137}, {66, 205}};
const std::pair<int, int> kFourthRowFrame{350, 379};
// The menu board by the counter (data/level.xml, data/Units/MenuDesk.xml).
const std::pair<int, int> kMenuDesk{160, 180};

class RecipesRun : public cGameRunTest
{
protected:
    // The times the book has opened so far.
    int bookOpenings() const { return logCount("Buttons shown: Recipes: "); }
    // Inside the book's OK button, left of its caption (mint), as its
    // _shown-th opening laid it out (0: its last).
    std::pair<int, int> bookOk(int _shown = 0)
    {
        return shownButton("Recipes", "OkButton", _shown).beforeCaption();
    }
    // The book opened by its button and fully faded in.
    bool openBook(Window _window)
    {
        const int opened = bookOpenings();
        clickThenAway(_window, kRecipeButton, kAway);
        if (!waitPixel(_window, bookOk(opened + 1), kMint))
            return false;
        std::this_thread::sleep_for(600ms);
        return true;
    }
    // The value "suggestion" in the players' files, or -1.
    int storedSuggestion()
    {
        const fs::path folder = m_folder.writable("profiles");
        if (!fs::exists(folder))
            return -1;
        for (const auto& entry : fs::directory_iterator(folder))
        {
            const std::string text = narrowUtf16(readText(entry.path()));
            std::smatch match;
            if (std::regex_search(text, match, std::regex("suggestion\"[^>]*Val=\"(-?[0-9]+)\"")))
                return std::stoi(match[1]);
            m_profile_texts += entry.path().filename().string() + " ";
        }
        return -1;
    }
    std::string m_profile_texts;

    // The harness's player with a prop of its profile taken out.
    void removeHarnessPlayerProp(const std::string& _name)
    {
        const fs::path player = m_folder.writable("profiles") / "00000001.xml";
        const std::string text = readText(player);
        writeText(player,
                  std::regex_replace(text, std::regex("[^\n]*Name=\"" + _name + "\"[^\n]*\n"), ""));
    }
    // Whether the stored hint position leaves the value within 30 s.
    bool suggestionLeaves(int _value)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(200ms))
            if (storedSuggestion() != _value)
                return true;
        return false;
    }
    // How many pixels of the window differ from the grab.
    std::size_t changedPixels(Window _window, const std::vector<unsigned long>& _before)
    {
        const std::vector<unsigned long> now = m_desktop->pixels(_window, 0, 0, 800, 600);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < now.size() && i < _before.size(); ++i)
            changed += !near(now[i], _before[i]);
        return changed;
    }
    // Whether at least _count pixels differ from the grab within 10 s, or,
    // with _count 0, whether the window comes back but for a few hundred.
    bool waitChanged(Window _window, const std::vector<unsigned long>& _before, std::size_t _count)
    {
        for (auto until = Clock::now() + 10s; Clock::now() < until;
             std::this_thread::sleep_for(100ms))
        {
            const std::size_t changed = changedPixels(_window, _before);
            if (_count ? changed >= _count : changed < 300)
                return true;
        }
        return false;
    }
    // Whether the pixel is the colour now and stays so for half a second.
    bool steadily(Window _window, const std::pair<int, int>& _at, unsigned long _colour)
    {
        for (int i = 0; i < 5; ++i, std::this_thread::sleep_for(100ms))
            if (!near(m_desktop->pixel(_window, _at.first, _at.second), _colour))
                return false;
        return true;
    }
};

TEST_F(RecipesRun, TheRecipeButtonOpensTheBookAndEscapeClosesIt)
{
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    const Window window = playAs(game, 4, "Anna");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLog("Day started: week 0, day 0")) << m_log;
    ASSERT_TRUE(skipSeenTips(window));
    m_desktop->movePointer(window, kAway.first, kAway.second, false);
    // The café's loading screen chose a hint and moved on: stored.
    EXPECT_GE(storedSuggestion(), 0) << "the hint's position in the profile\n" << m_profile_texts;

    ASSERT_TRUE(openBook(window)) << "the recipe button opens the book";
    shot(window, "book");
    EXPECT_TRUE(
        near(m_desktop->pixel(window, kFirstRowFrame.first, kFirstRowFrame.second), 0xF3E6CCul))
        << "the first row's frame";
    EXPECT_FALSE(clockMoves(window, 5s)) << "the day is paused under the book";
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, bookOk(), kMint)) << "Escape closes the book";
    EXPECT_TRUE(clockMoves(window, 30s)) << "the day runs again";

    ASSERT_TRUE(openBook(window)) << "and opens it again";
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, bookOk(), kMint));

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

TEST_F(RecipesRun, ABoughtUrnOpensTeaRecipesThatTheBookFlagsOnce)
{
    installHarnessPlayer();
    setHarnessPlayerInt("T_DayNumber", 1);
    setHarnessPlayerInt("T_GlobaleScore", 500);
    setHarnessPlayerBool("T_NewPlayerDefaultsSaved");
    removeHarnessPlayerProp("T_Tea_0");
    // The espresso's recipes that the café's machines make are open already:
    // only the urn's open now.
    setHarnessPlayerInt("T_CoffeeEspresso_1", 2);
    setHarnessPlayerInt("T_CoffeeEspresso_2", 2);
    cGameProcess game(m_folder);
    // The clock's picture, which tells that the day runs again, changes
    // every 20 s or so of the day's time: at eight times the real time
    // within 3 s.
    game.setGameSpeed(8);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));

    // The balance panel over the café; its loading screen stored a hint.
    m_desktop->movePointer(window, kNowhere.first, kNowhere.second, false);
    const std::pair<int, int> interior = balanceButton("InteriorButton");
    ASSERT_TRUE(waitPixel(window, interior, kMint)) << gameLog();
    ASSERT_TRUE(waitPixel(window, kSubstrate, kWalnut));
    const int first_hint = storedSuggestion();
    EXPECT_GE(first_hint, 0) << m_profile_texts;

    // The tea urn bought on the interior ribbon, the question answered by
    // Enter: the dialog of the two tea recipes, each with its sticker.
    m_desktop->click(window, interior.first, interior.second, false);
    std::this_thread::sleep_for(1s);
    m_desktop->click(window, kSecondCardBuy.first, kSecondCardBuy.second, false);
    const std::pair<int, int> yes = buyQuestionButton("YesButton");
    ASSERT_TRUE(waitPixel(window, yes, kMint)) << "the question";
    m_desktop->movePointer(window, kNowhere.first, kNowhere.second, false);
    m_desktop->typeText(window, "", true);
    ASSERT_TRUE(waitGone(window, yes, kMint)) << "the question goes";
    // The urn winks first; the dialog fades in after it, its OK one row
    // (68) below its place for one row (400, 300).
    const sShownButton ok = shownButton("RecipesUnitUpgraded", "OkButton");
    EXPECT_EQ(ok.centre(), std::make_pair(400, 368)) << "one row lower";
    const std::pair<int, int> dialog_ok = ok.beforeCaption();
    for (auto until = Clock::now() + 30s;
         Clock::now() < until && !steadily(window, dialog_ok, kMint);
         std::this_thread::sleep_for(100ms))
    {
    }
    ASSERT_TRUE(steadily(window, dialog_ok, kMint)) << "the dialog\n" << gameLog();
    shot(window, "dialog");
    for (const auto& sticker : kDialogStickers)
        EXPECT_TRUE(waitPixel(window, sticker, kBerry)) << sticker.first << "," << sticker.second;
    m_desktop->typeText(window, "", true);
    EXPECT_TRUE(waitGone(window, dialog_ok, kMint)) << "Enter closes the dialog";

    // The panel is back: its start button starts the day once the banner
    // of the tasks the purchase completed has gone; Enter answers the new
    // day's dialog.
    for (auto until = Clock::now() + 90s;
         Clock::now() < until && gameLog().find("Day started") == std::string::npos;
         std::this_thread::sleep_for(1s))
    {
        const std::pair<int, int> start = balanceButton("StartButton");
        m_desktop->click(window, start.first, start.second, false);
        std::this_thread::sleep_for(1s);
        m_desktop->typeText(window, "", true);
    }
    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 1"), 60s).empty()) << gameLog();
    EXPECT_TRUE(suggestionLeaves(first_hint)) << "the day's loading screen shows the next hint";
    m_desktop->movePointer(window, kAway.first, kAway.second, false);

    // The recipe button marks the new recipes; the book opens on "Other"
    // with the tea rows flagged.
    EXPECT_TRUE(waitPixel(window, kRecipeButtonMark, kMint)) << "the new-recipes mark";
    ASSERT_TRUE(openBook(window));
    shot(window, "book_other");
    for (const auto& sticker : kBookStickers)
        EXPECT_TRUE(near(m_desktop->pixel(window, sticker.first, sticker.second), kBerry))
            << sticker.first << "," << sticker.second;
    EXPECT_TRUE(
        near(m_desktop->pixel(window, kFourthRowFrame.first, kFourthRowFrame.second), 0xF3E6CCul))
        << "tea and chocolate: four rows";

    // The espresso tab: its three rows, none new.
    clickThenAway(window, kEspressoTab, kAway);
    EXPECT_TRUE(waitGone(window, kFourthRowFrame, 0xF3E6CCul)) << "the rows were rebuilt";
    EXPECT_FALSE(
        near(m_desktop->pixel(window, kBookStickers[0].first, kBookStickers[0].second), kBerry));
    EXPECT_TRUE(
        near(m_desktop->pixel(window, kFirstRowFrame.first, kFirstRowFrame.second), 0xF3E6CCul));

    // The latte tab, inactive (no latte machine), explains itself.
    EXPECT_TRUE(steadily(window, kLatteTab, kAsh)) << "inactive";
    const std::vector<unsigned long> before = m_desktop->pixels(window, 0, 0, 800, 600);
    const std::string tipShown = "Recipe tab tooltip shown: ";
    const int tipsBefore = logCount(tipShown);
    m_desktop->movePointer(window, kLatteTab.first, kLatteTab.second, false);
    EXPECT_TRUE(waitChanged(window, before, 1000)) << "its tooltip";
    ASSERT_TRUE(waitLogCount(tipShown, tipsBefore + 1)) << m_log;
    const std::string log = gameLog();
    const std::string tip = log.substr(log.rfind(tipShown) + tipShown.size());
    EXPECT_NE(tip.substr(0, tip.find('\n')).find("Latte machine"), std::string::npos)
        << "the tooltip names the missing device: " << tip;
    shot(window, "latte_tip");
    EXPECT_TRUE(steadily(window, kLatteTab, kAsh)) << "still inactive under the pointer";
    m_desktop->click(window, kLatteTab.first, kLatteTab.second, false);
    std::this_thread::sleep_for(500ms);
    m_desktop->movePointer(window, kAway.first, kAway.second, false);
    EXPECT_TRUE(waitChanged(window, before, 0)) << "the tooltip goes, the page stays";

    // Escape closes the book, the day runs.
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, bookOk(), kMint));
    EXPECT_TRUE(clockMoves(window, 30s)) << "the day runs again";

    // Reopened: the espresso page (nothing new any more); "Other" shows the
    // tea rows, seen now.
    ASSERT_TRUE(openBook(window));
    EXPECT_FALSE(
        near(m_desktop->pixel(window, kFourthRowFrame.first, kFourthRowFrame.second), 0xF3E6CCul))
        << "the first page";
    clickThenAway(window, kOtherTab, kAway);
    EXPECT_TRUE(waitPixel(window, kFourthRowFrame, 0xF3E6CCul)) << "the other page";
    shot(window, "book_seen");
    for (const auto& sticker : kBookStickers)
        EXPECT_FALSE(near(m_desktop->pixel(window, sticker.first, sticker.second), kBerry))
            << sticker.first << "," << sticker.second;
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, bookOk(), kMint));

    // The menu board opens it too.
    const int opened = bookOpenings();
    clickThenAway(window, kMenuDesk, kAway);
    EXPECT_TRUE(waitPixel(window, bookOk(opened + 1), kMint)) << "the menu desk opens the book";
    std::this_thread::sleep_for(600ms);
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, bookOk(), kMint));

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
