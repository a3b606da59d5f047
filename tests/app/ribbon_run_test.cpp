// The upgrade ribbon in the real program, tried as a new user would: the
// harness's player on day 2 at café level 2 holding 500 coins, every tip
// done, reaches the balance panel between days. The interior button opens
// the ribbon over the bottom buttons, cheapest card first; resting on a card
// previews its unit on the café floor and shows its tooltip; the right arrow
// slides the cards one place; the dearest cards, beyond the money, are
// greyed; a Buy answered No changes nothing, a Buy answered with Enter pays
// the price and ticks the card. Escape then closes the ribbon, and only it;
// the restoration button opens the restoration ribbon at the top of the
// window with its own caption, and its close button closes it.
//
// Every wait is on a pixel the step changes or on the saved profile, never a
// fixed pause.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <utility>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// data/UI/UpgradesRibbon/UpgradeButtonsPanel.xml and UpgradeButtonBonus.xml:
// the interior ribbon's cards at x 126 + 106 k, y 540 (96 x 104), a plain
// spot of each card's face left of its icon, the gap between the first two
// cards, the arrows, a card's Buy button left of its caption and its first
// tick.
constexpr int kCardY = 540;
constexpr int kCardStep = 106;
constexpr int kFirstCardX = 126;
std::pair<int, int> cardFace(int _card)
{
    return {kFirstCardX - 36 + kCardStep * _card, kCardY - 10};
}
std::pair<int, int> cardBuy(int _card)
{
    return {kFirstCardX - 20 + kCardStep * _card, kCardY + 40};
}
const std::pair<int, int> kFirstGap{179, 530};
const std::pair<int, int> kScrollLeft{44, 540};
const std::pair<int, int> kScrollRight{556, 540};
// The tooltip of the first card, above it and to its right.
const std::pair<int, int> kFirstCardTip{200, 445};
// On the café floor: a flower on a back table, which the cheapest offer
// (flowers for the tables) previews, and the top of the two-seat table with
// its chairs, which the second offer previews.
const std::pair<int, int> kFlowerPreview{582, 263};
const std::pair<int, int> kTablePreview{466, 350};
// A spot of the floor with no unit, away from the ribbon.
const std::pair<int, int> kNowhere{700, 400};
// The restoration ribbon lies 440 px higher: its first card's face.
const std::pair<int, int> kRestorationFirstFace{kFirstCardX - 36, kCardY - 440 - 10};
// data/palette.txt: the card's face at rest (cream), under the pointer
// (milk) and inactive (ash); the ribbon's strip (caramel); an arrow at rest
// (latte) and disabled (ash); buttons (mint); the floor (walnut).
constexpr unsigned long kAsh = 0xB9B1A6ul;
constexpr unsigned long kCaramel = 0xB07A4Aul;
constexpr unsigned long kLatte = 0xD9B48Aul;
constexpr unsigned long kMint = 0x7CC7A4ul;
constexpr unsigned long kWalnut = 0x6B4428ul;
constexpr unsigned long kFloorDark = 0x633F25ul;

class RibbonRun : public cBalanceRunTest
{
protected:
    // Whether the saved Int comes to the value within 30 s.
    bool waitSavedInt(const std::string& _name, int _value)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (savedInt(_name) == _value)
                return true;
        ADD_FAILURE() << _name << " is " << savedInt(_name) << ", not " << _value;
        return false;
    }
    // Whether the pixel leaves the colour within 30 s.
    bool waitPixelNot(Window _window, const std::pair<int, int>& _at, unsigned long _colour)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(20ms))
            if (!near(m_desktop->pixel(_window, _at.first, _at.second), _colour))
                return true;
        ADD_FAILURE() << "still " << std::hex << _colour << std::dec << " at " << _at.first
                      << "," << _at.second;
        return false;
    }
    // A click on the right arrow and the step it starts, to its end: the
    // cards cover the gap between the first two while they slide, and leave
    // it to the strip once they rest.
    // _again: the pointer rests on the arrow since the last step, where the
    // game has seen it, so the press alone will do.
    bool stepRight(Window _window, bool _again = false)
    {
        if (_again)
        {
            m_desktop->leftButton(true);
            std::this_thread::sleep_for(100ms);
            m_desktop->leftButton(false);
        }
        else
            m_desktop->click(_window, kScrollRight.first, kScrollRight.second, false);
        if (!waitPixelNot(_window, kFirstGap, kCaramel))
            return false;
        int steady = 0;
        for (auto until = Clock::now() + 30s; Clock::now() < until && steady < 10;
             std::this_thread::sleep_for(20ms))
            steady = near(m_desktop->pixel(_window, kFirstGap.first, kFirstGap.second), kCaramel)
                         ? steady + 1
                         : 0;
        return steady == 10;
    }
};

TEST_F(RibbonRun, TheInteriorRibbonPreviewsSlidesGreysAndBuys)
{
    installHarnessPlayer();
    setHarnessPlayerInt("T_DayNumber", 2);
    setHarnessPlayerInt("T_CoffeeShopLevel", 2);
    setHarnessPlayerInt("T_GlobaleScore", 500);
    // The new player's opening money is not given again over the 500.
    setHarnessPlayerBool("T_NewPlayerDefaultsSaved");
    cGameProcess game(m_folder);
    // The balance panel over the café, faded in.
    const Window window = reachBalancePanel(game, kNowhere);
    ASSERT_NE(window, 0u);

    // The interior ribbon: four cards, the left arrow disabled.
    // The pointer stays until the click has shown its effect: the game takes
    // a button's release where the pointer is when it reads the release, and
    // a move away within the same frame turns the click into a mere leaving.
    const std::pair<int, int> interior = balanceButton("InteriorButton");
    m_desktop->click(window, interior.first, interior.second, false);
    ASSERT_TRUE(waitPixel(window, cardFace(0), kCream)) << "the ribbon opened";
    m_desktop->movePointer(window, kNowhere.first, kNowhere.second, false);
    for (int card = 0; card < 4; ++card)
        EXPECT_TRUE(waitPixel(window, cardFace(card), kCream)) << card;
    EXPECT_TRUE(waitPixel(window, kScrollLeft, kAsh));
    EXPECT_TRUE(waitPixel(window, kScrollRight, kLatte));

    // Resting on the first card: the cheapest offer, the flowers, previewed
    // on the tables, and its tooltip; both go with the pointer.
    m_desktop->movePointer(window, kFirstCardX, kCardY - 10, false);
    EXPECT_TRUE(waitPixel(window, cardFace(0), kMilk));
    EXPECT_TRUE(waitPixelNot(window, kFlowerPreview, kWalnut));
    EXPECT_TRUE(waitPixel(window, kFirstCardTip, kCream));
    m_desktop->movePointer(window, kNowhere.first, kNowhere.second, false);
    EXPECT_TRUE(waitPixel(window, kFlowerPreview, kWalnut));
    EXPECT_TRUE(waitPixelNot(window, kFirstCardTip, kCream));

    // One step right: the second offer, the two-seat table, comes first.
    ASSERT_TRUE(stepRight(window));
    EXPECT_TRUE(waitPixel(window, kScrollLeft, kLatte));
    m_desktop->movePointer(window, kFirstCardX, kCardY - 10, false);
    EXPECT_TRUE(waitPixelNot(window, kTablePreview, kFloorDark)) << "the table previewed";
    EXPECT_TRUE(waitPixel(window, kFlowerPreview, kWalnut)) << "the flowers are not";
    m_desktop->movePointer(window, kNowhere.first, kNowhere.second, false);
    EXPECT_TRUE(waitPixel(window, kTablePreview, kFloorDark));

    // Its Buy, answered No: the money stays.
    m_desktop->click(window, cardBuy(0).first, cardBuy(0).second, false);
    const std::pair<int, int> yes = buyQuestionButton("YesButton", 1);
    const std::pair<int, int> no = buyQuestionButton("NoButton", 1);
    ASSERT_TRUE(waitPixel(window, yes, kMint)) << "the question";
    m_desktop->click(window, no.first, no.second, false);
    EXPECT_TRUE(waitPixelNot(window, yes, kMint));
    m_desktop->movePointer(window, kNowhere.first, kNowhere.second, false);
    EXPECT_TRUE(waitPixel(window, cardFace(0), kCream)) << "still for sale";
    EXPECT_EQ(savedInt("T_GlobaleScore"), 500);

    // Again, answered with Enter: 100 paid, the card owned (inactive, its
    // Buy gone, two ticks).
    m_desktop->click(window, cardBuy(0).first, cardBuy(0).second, false);
    ASSERT_TRUE(waitPixel(window, buyQuestionButton("YesButton", 2), kMint)) << "the question";
    m_desktop->typeText(window, "", true);
    EXPECT_TRUE(waitSavedInt("T_GlobaleScore", 400));
    m_desktop->movePointer(window, kNowhere.first, kNowhere.second, false);
    EXPECT_TRUE(waitPixel(window, cardFace(0), kAsh)) << "owned";
    EXPECT_TRUE(waitPixelNot(window, cardBuy(0), kMint)) << "no Buy";
    // The café waits while the bought units wink, its arrows greyed as on
    // the last page; it takes input again with the right arrow at rest.
    ASSERT_TRUE(waitPixel(window, kScrollRight, kLatte)) << "the wink ended";

    // To the last page: the right arrow disabled, the dearest card (beyond
    // 400) greyed.
    for (int steps = 0; steps < 30 && !near(m_desktop->pixel(window, kScrollRight.first,
                                                            kScrollRight.second),
                                           kAsh);
         ++steps)
    {
        ASSERT_TRUE(stepRight(window, steps > 0)) << steps;
        shot(window, "ribbon_step_" + std::to_string(steps));
    }
    EXPECT_TRUE(waitPixel(window, kScrollRight, kAsh));
    EXPECT_TRUE(waitPixel(window, cardFace(3), kAsh)) << "too dear";
    EXPECT_EQ(logCount("Ribbon shown: Done, "), 1) << gameLog();

    // Escape closes the ribbon, and only it: the bottom buttons come back
    // and the pause menu stays shut.
    shot(window, "ribbon_last_page");
    const int menus = buttonsShown("GameMenu");
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitPixel(window, interior, kBalanceMint)) << "the ribbon closed";
    std::this_thread::sleep_for(1s);
    shot(window, "ribbon_after_escape");
    EXPECT_EQ(buttonsShown("GameMenu"), menus) << "the same Escape opened the pause menu";

    // The restoration ribbon at the top, with its own caption; its close
    // button brings the bottom buttons back.
    clickThenAway(window, balanceButton("RestorationButton"), kNowhere);
    EXPECT_TRUE(waitLogCount("Ribbon shown: Back, ", 1)) << m_log;
    EXPECT_TRUE(waitPixel(window, kRestorationFirstFace, kCream)) << "its cards at the top";
    const std::pair<int, int> close =
        shownButton("UpgradeButtonsPanel", "CloseBtn").beforeCaption();
    EXPECT_LT(close.second, 100) << "its close button at the top";
    EXPECT_TRUE(waitPixel(window, close, kMint)) << "its close button at the top";
    clickThenAway(window, close, kNowhere);
    EXPECT_TRUE(waitPixel(window, interior, kBalanceMint)) << "the ribbon closed";
    EXPECT_TRUE(waitGone(window, kRestorationFirstFace, kCream));

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
