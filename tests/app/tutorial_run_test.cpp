// The tutorial in the real program, tried as new players would: a new player
// starts a game and the first tip's box stands at its center (400, 260 of
// data/Tutorial/Tutorial.xml) with its OK button, the day held still behind
// it; OK lets the day run. The same player's next start shows no first tip.
// Then the tip at the first client, which points at it with a swinging
// arrow, and a second player who skips the tips seen on this machine.
// Where things stand: data/Tutorial/CommonHelpTip.xml and ActionTip.xml; the
// log "game" tells where a tip came up and when an order was taken.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr unsigned kGameSpeed = 64;
// Inside the plain box, left of the text and below it: milk under a quarter
// of mint.
inline const std::pair<int, int> kPlainBox{235, 320};
constexpr unsigned long kPlainBoxColour = 0xDEEDDDul;
inline const std::pair<int, int> kOkButton{400, 310};

class TutorialRun : public cGameRunTest
{
protected:
    Window play(cGameProcess& _game, const char* _new_player)
    {
        return playAs(_game, kGameSpeed, _new_player);
    }
    void closeAndWait(cGameProcess& _game, Window _window)
    {
        EXPECT_EQ(closeAnsweringYes(_game, _window), 0);
    }
};

TEST_F(TutorialRun, TheFirstTipHoldsANewPlayersFirstDayOnly)
{
    {
        SCOPED_TRACE("Anna's first game");
        cGameProcess game(m_folder);
        const Window window = play(game, "Anna");
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitLogCount("Day started", 1)) << m_log;
        ASSERT_TRUE(waitPixel(window, kPlainBox, kPlainBoxColour))
            << "the first tip's box; errors: " << errors();
        std::this_thread::sleep_for(500ms);
        shot(window, "first_tip");
        // The first client comes within 30 s of the day's time, half a
        // second here: the day stands still behind the tip.
        std::this_thread::sleep_for(3s);
        EXPECT_EQ(logCount("Client arrived"), 0) << gameLog();
        m_desktop->click(window, kOkButton.first, kOkButton.second, true);
        EXPECT_TRUE(waitLogCount("Client arrived", 1)) << "the day runs: " << m_log;
        closeAndWait(game, window);
    }
    {
        SCOPED_TRACE("Anna again");
        const int clients = logCount("Client arrived");
        cGameProcess game(m_folder);
        const Window window = play(game, nullptr);
        ASSERT_NE(window, 0u);
        // Closing the window kept her running day: the balance panel asks
        // first whether to continue it, "yes" does, and it runs with no
        // first tip.
        EXPECT_TRUE(continueSavedDay(window, clients, 2)) << gameLog() << errors();
        EXPECT_EQ(logCount("Tip 0 shown"), 1) << "the first tip shows no more; " << gameLog();
        closeAndWait(game, window);
    }
}

// The pointing tips, at a game speed under which a client waits long enough
// to be clicked. Anna takes the first tip; at the first client the tip that
// asks for its order points at it (where the log "game" says it stands) and
// its arrow swings; a click on the client ends the tip and takes the order.
// Ben, a second new player, gets the first tip with the skip box; ticked and
// OK, the tips Anna saw on this machine never show to him.
class TutorialPointingRun : public TutorialRun
{
protected:
    static constexpr unsigned kSlowerSpeed = 8;
    // The action tip's box from its point (data/Tutorial/ActionTip.xml's
    // PointedOffset), on the side toward the screen's centre; inside it, as
    // for the first tip, the plain box left of the text and below it.
    static std::pair<int, int> plainBoxOfTipAt(int _x, int _y)
    {
        const int box_x = _x > 400 ? _x - 220 : _x + 220;
        const int box_y = _y > 300 ? _y - 140 : _y + 140;
        return {box_x - 165, box_y + 60};
    }
    // Clicks the point every half second until the log has the text _count
    // times; whether it came within 60 s. A pointing tip that comes up in
    // the log after _from (the first client may be a celebrity, whose tip
    // comes when the order's tip does not) is closed by its OK first.
    bool clickUntilLogCount(Window _window, std::pair<int, int> _at, const std::string& _text,
                            int _count, std::size_t _from)
    {
        const std::regex tip(R"(Tip (\d+) shown at (-?\d+) (-?\d+), arrow at)");
        std::size_t closed = 0;
        for (auto until = Clock::now() + 60s; Clock::now() < until;)
        {
            if (logCount(_text) >= _count)
                return true;
            const std::string log = gameLog();
            const std::string since = log.size() > _from ? log.substr(_from) : std::string();
            std::size_t seen = 0;
            for (std::sregex_iterator it(since.begin(), since.end(), tip), end; it != end;
                 ++it, ++seen)
            {
                if (seen < closed)
                    continue;
                // OK stands 50 below the box's middle (ArrowHelpTip.xml); a
                // click while the tip still fades in is not taken.
                const std::pair<int, int> box =
                    plainBoxOfTipAt(std::stoi((*it)[2]), std::stoi((*it)[3]));
                for (auto end = Clock::now() + 10s;
                     Clock::now() < end &&
                     near(m_desktop->pixel(_window, box.first, box.second), kPlainBoxColour);)
                {
                    m_desktop->click(_window, box.first + 165, box.second - 60 + 50, true);
                    std::this_thread::sleep_for(300ms);
                }
                m_closed_tips.push_back(std::stoi((*it)[1]));
                ++closed;
            }
            m_desktop->click(_window, _at.first, _at.second, true);
            std::this_thread::sleep_for(100ms);
        }
        m_log = gameLog();
        return logCount(_text) >= _count;
    }

    std::vector<int> m_closed_tips;
};

TEST_F(TutorialPointingRun, TheClientTipPointsAtTheClientAndASecondPlayerMaySkipSeenTips)
{
    std::pair<int, int> client_at;
    {
        SCOPED_TRACE("Anna's first game");
        cGameProcess game(m_folder);
        game.setGameSpeed(kSlowerSpeed);
        const Window window = startAndWait(game);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
        m_desktop->typeText(window, "Anna", true);
        ASSERT_TRUE(startFromMenu(window));
        ASSERT_TRUE(waitPixel(window, kPlainBox, kPlainBoxColour)) << "errors: " << errors();
        m_desktop->click(window, kOkButton.first, kOkButton.second, true);

        const std::smatch tip =
            waitLog(std::regex(R"(Tip 1 shown at (-?\d+) (-?\d+), arrow at (-?\d+) (-?\d+))"), 60s);
        ASSERT_FALSE(tip.empty()) << m_log;
        client_at = {std::stoi(tip[1]), std::stoi(tip[2])};
        const std::pair<int, int> arrow{std::stoi(tip[3]), std::stoi(tip[4])};
        EXPECT_EQ(logCount("Order taken"), 0);
        // The tip stands by the client, its box faded in.
        const std::pair<int, int> box = plainBoxOfTipAt(client_at.first, client_at.second);
        ASSERT_TRUE(waitPixel(window, box, kPlainBoxColour)) << "the tip's box; " << m_log;
        // The arrow swings: two looks at its place 0.3 s apart differ.
        const auto first = m_desktop->pixels(window, arrow.first - 48, arrow.second - 48, 96, 96);
        std::this_thread::sleep_for(300ms);
        const auto second = m_desktop->pixels(window, arrow.first - 48, arrow.second - 48, 96, 96);
        ASSERT_EQ(first.size(), second.size());
        EXPECT_NE(first, second) << "the arrow at " << arrow.first << "," << arrow.second;

        // A click on the client takes its order and ends the tip.
        m_desktop->click(window, client_at.first, client_at.second, true);
        EXPECT_TRUE(waitLogCount("Order taken: client_0", 1)) << m_log;
        bool gone = false;
        for (auto until = Clock::now() + 30s; !gone && Clock::now() < until;
             std::this_thread::sleep_for(100ms))
            gone = !near(m_desktop->pixel(window, box.first, box.second), kPlainBoxColour);
        EXPECT_TRUE(gone) << "the tip's box went";
        closeAndWait(game, window);
    }
    {
        SCOPED_TRACE("Ben, a new player on the same machine");
        const int clients = logCount("Client arrived");
        const std::size_t from = gameLog().size();
        cGameProcess game(m_folder);
        game.setGameSpeed(kSlowerSpeed);
        const Window window = startAndWait(game);
        ASSERT_NE(window, 0u);
        // The menu opens for Anna; the selection screen's name box holds her
        // name: erased, Ben is new.
        ASSERT_TRUE(changePlayer(window, "\b\b\b\bBen"));
        ASSERT_TRUE(startFromMenu(window));
        ASSERT_TRUE(waitLogCount("Day started", 2)) << m_log;
        ASSERT_TRUE(skipSeenTips(window)) << "the first tip with the skip box; " << gameLog();
        ASSERT_TRUE(waitLogCount("Client arrived", clients + 1)) << m_log;
        // His first client's order is taken where Anna's stood, with no tip.
        EXPECT_TRUE(clickUntilLogCount(window, client_at, "Order taken: client_0", 2, from))
            << m_log;
        EXPECT_EQ(logCount("Tip 1 shown"), 1) << gameLog();
        for (const int closed : m_closed_tips)
            EXPECT_NE(closed, 1);
        closeAndWait(game, window);
    }
}

}  // namespace
