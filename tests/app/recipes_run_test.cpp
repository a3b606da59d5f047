// The recipe book and the loading hints in the real program, tried as a new
// player would on a machine where every tip was done: the day's recipe
// button opens the book over a paused day, on its first page with its rows
// framed; Escape closes it and the day runs again; it opens a second time.
// The café's loading screen showed a hint, whose position the player's
// profile keeps under "suggestion". Where things stand follows from
// data/Game.xml "LevelUI" (the recipe button at (568, 42)) and
// data/UI/Recipes.xml (OK at (400, 548), 160 wide; the first row's frame,
// cream, from (30, 122) to (370, 182)).
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <algorithm>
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
// Inside the book's OK button, left of its caption (mint), and inside the
// first row's frame right of its ingredient slots (cream).
const std::pair<int, int> kBookOk{335, 548};
const std::pair<int, int> kFirstRowFrame{350, 175};
const std::pair<int, int> kAway{400, 580};
constexpr unsigned long kMint = 0x7CC7A4ul;

class RecipesRun : public cGameRunTest
{
protected:
    // The book opened by its button and fully faded in.
    bool openBook(Window _window)
    {
        clickThenAway(_window, kRecipeButton, kAway);
        if (!waitPixel(_window, kBookOk, kMint))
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
            // The files are UTF-16: their ASCII is enough here.
            std::string text = readText(entry.path());
            text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
            std::smatch match;
            if (std::regex_search(text, match, std::regex("suggestion\"[^>]*Val=\"(-?[0-9]+)\"")))
                return std::stoi(match[1]);
            m_profile_texts += entry.path().filename().string() + " ";
        }
        return -1;
    }
    std::string m_profile_texts;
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
    EXPECT_TRUE(near(m_desktop->pixel(window, kFirstRowFrame.first, kFirstRowFrame.second),
                     0xF3E6CCul))
        << "the first row's frame";
    EXPECT_FALSE(clockMoves(window, 5s)) << "the day is paused under the book";
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, kBookOk, kMint)) << "Escape closes the book";
    EXPECT_TRUE(clockMoves(window, 30s)) << "the day runs again";

    ASSERT_TRUE(openBook(window)) << "and opens it again";
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, kBookOk, kMint));

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
