// A brand-new player's first day in the real program, played by a scripted
// mouse player who does what a new player following the tips does: OK on
// every tip that has one, and every order served as it shows. The game's log
// "game" says where a client waits to order, where it waits for its order and
// what that holds, when a machine has cups ready and where a client left its
// order behind; data/level.xml says where the machines, the boxes and the
// dustbin stand. Set KORVANE_SHOTS to a folder to get the window at each
// order and at the results as PPMs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// The day's time runs this many times faster than the real time: the day's
// twelve clients, 20 s apart, take about 40 s, and a client still waits long
// enough for the player's round from the counter to the machine and back.
constexpr unsigned kGameSpeed = 8;
// A tip's plain box from its centre (data/Tutorial/CommonHelpTip.xml) and
// its colour; OK stands 50 below the centre.
constexpr unsigned long kPlainBoxColour = 0xDEEDDDul;
// The tips about staff (a rest, its end, poor pay) and the celebrity's, in
// data/Tutorial/Tutorial.xml.
const std::vector<int> kLaterTips{28, 29, 45, 47};

// The tip that asks to clear a dirty table.
constexpr int kClearTableTip = 37;

// What the scripted player has still to do: serve a client or clear a table.
struct sJob
{
    std::string client;
    std::pair<int, int> at;
    std::vector<std::string> products;
    bool clear = false;
};

class FirstDayRun : public cGameRunTest
{
protected:
    // A unit's place on the floor as data/level.xml puts it.
    std::pair<int, int> unitPlace(const std::string& _id)
    {
        const std::string level = readText(m_folder.data("level.xml"));
        std::smatch found;
        if (!std::regex_search(level, found,
                               std::regex("Id=\"" + _id + "\"[^>]* Pos=\"(\\d+) (\\d+)\"")))
        {
            ADD_FAILURE() << "data/level.xml places no " << _id;
            return {0, 0};
        }
        return {std::stoi(found[1]), std::stoi(found[2])};
    }

    // The log's lines from the day's start on, as far as it is written.
    std::vector<std::string> dayLines() const
    {
        const std::string log = gameLog();
        std::vector<std::string> lines;
        std::istringstream in(log.size() > m_from ? log.substr(m_from) : std::string());
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

    void click(Window _window, const std::pair<int, int>& _at)
    {
        m_desktop->click(_window, _at.first, _at.second, true);
        std::this_thread::sleep_for(250ms);
    }

    // Reads the log's new lines: tips are answered at once, the rest become
    // jobs. Whether the day has finished.
    bool readLog(Window _window)
    {
        static const std::regex tip(R"(Tip (\d+) shown at (-?\d+) (-?\d+)(, arrow at)?)");
        static const std::regex to_order(R"(Client waits to order: (\S+) at (-?\d+) (-?\d+))");
        static const std::regex waits(
            R"(Client waits for the order: (\S+) at (-?\d+) (-?\d+):(( \S+)*))");
        static const std::regex left(R"(Order left behind: (\S+) at (-?\d+) (-?\d+))");
        static const std::regex cups(R"(Cups ready: (\S+) (\d+))");
        const std::vector<std::string> lines = dayLines();
        for (; m_read < lines.size(); ++m_read)
        {
            const std::string& line = lines[m_read];
            std::smatch found;
            if (line.find("Day finished") != std::string::npos)
                m_finished = true;
            else if (line.find("Payment shown") != std::string::npos)
                m_order.push_back("payment");
            else if (std::regex_search(line, found, tip))
                answerTip(_window, std::stoi(found[1]), {std::stoi(found[2]), std::stoi(found[3])},
                          found[4].matched);
            else if (std::regex_search(line, found, to_order))
                click(_window, {std::stoi(found[2]), std::stoi(found[3])});
            else if (std::regex_search(line, found, waits))
            {
                sJob job{found[1], {std::stoi(found[2]), std::stoi(found[3])}, {}, false};
                std::istringstream products(found[4].str());
                for (std::string product; products >> product;)
                    job.products.push_back(product);
                m_jobs.push_back(job);
            }
            else if (std::regex_search(line, found, left))
                m_jobs.push_back({found[1], {std::stoi(found[2]), std::stoi(found[3])}, {}, true});
            else if (std::regex_search(line, found, cups))
                m_cups[found[1]] = std::stoi(found[2]);
        }
        return m_finished;
    }

    // A tip with an OK gets its OK; one that asks for an action (its arrow
    // and no OK) is done by the player's own round.
    void answerTip(Window _window, int _tip, std::pair<int, int> _at, bool _pointing)
    {
        m_tips.push_back(_tip);
        m_order.push_back("tip " + std::to_string(_tip));
        // A click while the tip still fades in is not taken.
        std::this_thread::sleep_for(700ms);
        const int box_x = !_pointing        ? _at.first
                          : _at.first > 400 ? _at.first - 220
                                            : _at.first + 220;
        const int box_y = !_pointing         ? _at.second
                          : _at.second > 300 ? _at.second - 140
                                             : _at.second + 140;
        const std::pair<int, int> plain{box_x - 165, box_y + 60};
        const std::pair<int, int> ok{box_x - 50, box_y + 55};
        if (_pointing && !near(m_desktop->pixel(_window, ok.first, ok.second), kButtonMint))
        {
            // The dirty table is cleared as the tip shows: its dishes into
            // the dustbin.
            if (_tip == kClearTableTip)
            {
                click(_window, _at);
                click(_window, unitPlace("Dustbin"));
            }
            return;
        }
        for (auto end = Clock::now() + 10s;
             Clock::now() < end &&
             near(m_desktop->pixel(_window, plain.first, plain.second), kPlainBoxColour);
             std::this_thread::sleep_for(300ms))
            m_desktop->click(_window, box_x, box_y + 50, true);
    }

    // Waits, answering tips, until the machine has a cup; whether it came.
    bool waitCup(Window _window, const std::string& _machine)
    {
        for (auto until = Clock::now() + 20s; Clock::now() < until;
             std::this_thread::sleep_for(100ms))
        {
            readLog(_window);
            if (m_cups[_machine] > 0)
                return true;
        }
        return false;
    }

    // The machine or box a product comes from (data/level.xml).
    static std::string sourceOf(const std::string& _product)
    {
        if (_product.find("Cake") != std::string::npos)
            return "CakeBox";
        if (_product.find("Icecream") != std::string::npos)
            return "IcecreamBox";
        return "EspressoMachine";
    }

    // One job: each product from its machine or box handed to the client, or
    // the paper left behind taken to the dustbin.
    void doJob(Window _window, const sJob& _job)
    {
        if (_job.clear)
        {
            click(_window, _job.at);
            click(_window, unitPlace("Dustbin"));
            return;
        }
        shot(_window, "order_" + _job.client);
        for (const std::string& product : _job.products)
        {
            const std::string source = sourceOf(product);
            if (source == "EspressoMachine")
            {
                // An empty machine starts a cup at the first click; a click
                // on one with a cup ready takes it.
                if (m_cups[source] == 0)
                {
                    click(_window, unitPlace(source));
                    if (!waitCup(_window, source))
                        continue;
                }
                click(_window, unitPlace(source));
            }
            else
                click(_window, unitPlace(source));
            click(_window, _job.at);
            readLog(_window);
        }
    }

    // Plays until the day ends or the time is up; whether it ended.
    bool playDay(Window _window, std::chrono::seconds _patience)
    {
        m_from = gameLog().rfind("Level built");
        for (auto until = Clock::now() + _patience; Clock::now() < until;
             std::this_thread::sleep_for(100ms))
        {
            if (readLog(_window))
                return true;
            if (m_jobs.empty())
                continue;
            const sJob job = m_jobs.front();
            m_jobs.pop_front();
            doJob(_window, job);
        }
        return false;
    }

    bool m_finished = false;
    std::size_t m_from = 0;
    std::size_t m_read = 0;
    std::deque<sJob> m_jobs;
    std::map<std::string, int> m_cups;
    std::vector<int> m_tips;
    // The tips and the payments in the order they came.
    std::vector<std::string> m_order;
};

// Off until the player keeps up: it still clicks a client that comes to order
// while its hand holds another client's product, and misses clients seated
// away from the counter, so it takes about 60 of the day's 100.
TEST_F(FirstDayRun, DISABLED_ANewPlayerWhoServesEveryOrderMeetsTheFirstDaysGoal)
{
    cGameProcess game(m_folder);
    const Window window = playAs(game, kGameSpeed, "Mia");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLogCount("Day started", 1)) << m_log;
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    ASSERT_TRUE(playDay(window, 150s)) << gameLog();
    const std::smatch money = waitLog(std::regex(R"(Results' money: (-?\d+)/(\d+))"), 60s);
    ASSERT_FALSE(money.empty()) << m_log;
    shot(window, "results");
    std::string order;
    for (const std::string& step : m_order)
        order += step + ", ";
    std::cerr << order << "\n" << gameLog();
    EXPECT_GE(std::stoi(money[1]), std::stoi(money[2])) << m_log;
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
