#pragma once

// What the scripted player of a new player's first days knows and keeps:
// the places of data/level.xml, the orders waiting, the tips shown and done
// and what broke their order, as the game's log "game" tells them.

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game_run_fixture.h"

namespace first_day_run
{

using namespace app_run;
using namespace std::chrono_literals;

// The day's time runs this many times faster than the real time. A click
// of the scripted player takes about half a second, a second of the day's:
// the pace of a quick player at the game's own speed. The day then takes
// about 140 s.
constexpr unsigned kGameSpeed = 2;
// A tip's plain box from its centre (data/Tutorial/CommonHelpTip.xml) and
// its colour; OK stands 50 below the centre.
constexpr unsigned long kPlainBoxColour = 0xDEEDDDul;
// The tips about staff (a rest, its end, poor pay) and the celebrity's, in
// data/Tutorial/Tutorial.xml.
const std::vector<int> kLaterTips{28, 29, 45, 47};
// The serving tips the first client's espresso leads through: the welcome,
// the order, the espresso made, taken and served. Its cake's tips (5, 6)
// wait for a cake of the player's own: the barista may bring that client's
// cake, and then the player meets them later or not that day.
const std::vector<int> kServingTips{0, 1, 2, 3, 4};
// The action tips of data/Tutorial/Tutorial.xml that put something into the
// hand or take it: the espresso machine to start and its cup, the cake and
// the ice cream, a paper left behind, the dustbin and the dirty table.
constexpr int kEspressoMachineTip = 2;
constexpr int kEspressoReadyTip = 3;
// The caramel espresso's: its espresso ready, and the syrup machine's
// caramel where the next tip's arrow points.
constexpr int kCaramelEspressoReadyTip = 23;
constexpr int kSyrupTip = 24;
constexpr int kCakeTip = 5;
constexpr int kPaperTip = 7;
constexpr int kDustbinTip = 8;
constexpr int kIcecreamTip = 9;
constexpr int kClearTableTip = 37;
// The tips that ask to hand the client what it waits for: the espresso, the
// cake, the caramel espresso and the ice cream.
const std::vector<int> kHandOverTips{4, 6, 25, 36};
// The larder's door in the back wall (data/level.xml's "Walls" and its
// picture), where the cart that fills a box is taken.
inline const std::pair<int, int> kLarder{358, 96};
// How long the player waits for the game to answer a click before it takes
// the click as missed; the game answers within a frame or two.
constexpr auto kAnswerPatience = 3s;
// The tips between days that open something the player closes again: the
// task diary (its arrow at the HUD's diary button) and the interior's
// ribbon, once its card was bought (data/Tutorial/Tutorial.xml).
constexpr int kDiaryTip = 16;
constexpr int kBuyCardTip = 21;
// The tip at the HUD's recipe button that the first caramel espresso served
// brings; the book it opens holds the day until its OK.
constexpr int kRecipeBookTip = 26;
// The results' OK left of its caption (data/UI/Achievements_Timed.xml), and
// the balance panel's substrate under its bottom buttons.
const std::pair<int, int> kResultsOk{260, 500};
const std::pair<int, int> kBalanceSubstrate{212, 587};
constexpr unsigned long kWalnut = 0x6B4428ul;
// The game's window.
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

// A product as the log names it in an order: the product, then what is
// added to it ("CoffeeEspresso+CaramelSyrup"); the product alone.
inline std::string productOf(const std::string& _item)
{
    return _item.substr(0, _item.find('+'));
}

// A client whose order the player has to serve: where it waits and what it
// still waits for.
struct sOrder
{
    std::string client;
    std::pair<int, int> at;
    std::vector<std::string> products;
};

class FirstDayRecord : public cGameRunTest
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

    sOrder* orderOf(const std::string& _client)
    {
        for (sOrder& order : m_orders)
            if (order.client == _client)
                return &order;
        return nullptr;
    }

    void forget(const std::string& _client)
    {
        m_orders.erase(
            std::remove_if(m_orders.begin(), m_orders.end(),
                           [&](const sOrder& _order) { return _order.client == _client; }),
            m_orders.end());
        m_to_order.erase(
            std::remove_if(m_to_order.begin(), m_to_order.end(),
                           [&](const sOrder& _order) { return _order.client == _client; }),
            m_to_order.end());
    }

    // A tip comes alone, and only once the step before it in
    // data/Tutorial/Tutorial.xml ("Previous") was done.
    void tipShown(int _tip)
    {
        if (m_previous.empty())
        {
            const std::string tips = readText(m_folder.data("Tutorial/Tutorial.xml"));
            static const std::regex each(R"(<Tip ([^>]*)>)");
            static const std::regex previous(R"x(Previous="(\d+)")x");
            for (auto at = std::sregex_iterator(tips.begin(), tips.end(), each);
                 at != std::sregex_iterator(); ++at)
            {
                std::smatch found;
                const std::string attributes = (*at)[1];
                m_previous.push_back(
                    std::regex_search(attributes, found, previous) ? std::stoi(found[1]) : -1);
            }
        }
        if (_tip < 0 || std::size_t(_tip) >= m_previous.size())
            m_tip_faults += "tip " + std::to_string(_tip) + " is not in the tutorial; ";
        else if (const int before = m_previous[std::size_t(_tip)];
                 before >= 0 && m_done_tips.count(before) == 0)
            m_tip_faults += "tip " + std::to_string(_tip) + " before tip " +
                            std::to_string(before) + " was done; ";
        if (m_on_screen >= 0)
            m_tip_faults += "tip " + std::to_string(_tip) + " while tip " +
                            std::to_string(m_on_screen) + " was on screen; ";
        m_on_screen = _tip;
    }

    // A product of the order reached the client, from the player or the
    // barista.
    void itemTaken(const std::string& _client, const std::string& _product)
    {
        if (_client == m_handed_to && _product == productOf(m_hand))
        {
            m_hand.clear();
            m_handed_to.clear();
        }
        sOrder* order = orderOf(_client);
        if (!order)
            return;
        const auto at =
            std::find_if(order->products.begin(), order->products.end(),
                         [&](const std::string& _item) { return productOf(_item) == _product; });
        if (at != order->products.end())
            order->products.erase(at);
        if (order->products.empty())
            forget(_client);
    }

    // The last money the HUD showed; -1 before any.
    int moneyShown() const
    {
        const std::string log = gameLog();
        static const std::regex shown(R"(Money shown: (-?\d+))");
        int money = -1;
        for (std::sregex_iterator it(log.begin(), log.end(), shown), end; it != end; ++it)
            money = std::stoi((*it)[1]);
        return money;
    }

    // The results' money line of the day (1 the first), once the log has it:
    // the whole line, the day's takings, its goal and the balance.
    std::vector<std::string> resultsMoney(int _day)
    {
        static const std::regex line(R"(Results' money: (-?\d+)/(\d+).*balance (-?\d+))");
        if (!waitLogCount("Results' money: ", _day))
            return {};
        const std::string log = gameLog();
        int day = 0;
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
            if (++day == _day)
                return {(*it)[0], (*it)[1], (*it)[2], (*it)[3]};
        return {};
    }

    // Whether the player gives up the action tip on screen, clicked where it
    // points three times already; the tip is then no longer followed. A tip
    // that points at a machine, a box, the dustbin or a button fails there:
    // its arrow is wrong. One that asks to hand a client what it waits for
    // depends on the player's hand and on where the client has walked to
    // since, and the day goes on without it (the tip closes once its client
    // leaves).
    bool givenUp()
    {
        const auto [tip, at] = *m_action_tip;
        if (++m_tip_tries[tip] <= 3)
            return false;
        if (std::count(kHandOverTips.begin(), kHandOverTips.end(), tip) > 0)
            note("tip " + std::to_string(tip) + " given up, the hand holding \"" + m_hand + "\"");
        else
            ADD_FAILURE() << "tip " << tip << " was not done by clicks at " << at.first << " "
                          << at.second;
        m_action_tip.reset();
        return true;
    }

    // What the player did and when, for a run that went wrong.
    void note(const std::string& _what)
    {
        const auto since =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started);
        m_trace += std::to_string(since.count() / 1000.0).substr(0, 6) + " " + _what + "\n";
    }

    // The log's tips and payments in the order they came, as one line.
    std::string tipsAndPayments() const
    {
        std::string order;
        for (const std::string& step : m_order)
            order += step + ", ";
        return order;
    }

    Clock::time_point m_started = Clock::now();
    std::string m_shot_day;
    std::string m_trace;
    bool m_finished = false;
    std::size_t m_from = 0;
    std::size_t m_read = 0;
    std::deque<sOrder> m_to_order;
    std::vector<sOrder> m_orders;
    std::deque<std::pair<int, int>> m_papers;
    std::map<std::string, int> m_cups;
    std::set<std::string> m_brewing;
    std::map<std::string, int> m_order_tries;
    std::set<std::string> m_ordered;
    // The action tip on screen, and where it points.
    std::optional<std::pair<int, std::pair<int, int>>> m_action_tip;
    std::map<int, int> m_tip_tries;
    // Where the ingredients a tip pointed at are added to the held drink,
    // and the clicks there for the drink in hand.
    std::map<std::string, std::pair<int, int>> m_ingredient_at;
    int m_ingredient_tries = 0;
    bool m_hand_is_paper = false;
    std::set<std::string> m_restock;
    // What the last box clicked answered: "<box> taken", "empty" or
    // "filled".
    std::string m_box_answer;
    // The dustbin took what the hand held.
    bool m_thrown = false;
    // What the hand holds and whom it was handed to, until the client took
    // it.
    std::string m_hand;
    std::string m_handed_to;
    std::vector<int> m_tips;
    // The tutorial's tip before each ("Previous"), the tips done, shown or
    // not, the tip on screen and what broke the tips' order.
    std::vector<int> m_previous;
    std::set<int> m_done_tips;
    int m_on_screen = -1;
    std::string m_tip_faults;
    // The bubbles the characters showed, and the log's lines of those that
    // went past the window's edge.
    int m_bubbles = 0;
    std::string m_bubbles_out;
    // The tips and the payments in the order they came.
    std::vector<std::string> m_order;
    // Where the OK of the new star's dialog on screen is; the dialogs passed.
    std::optional<std::pair<int, int>> m_star_ok;
    int m_stars = 0;
    // The money before and after each purchase the tips asked for.
    std::vector<std::pair<int, int>> m_purchases;
    int m_clicks = 0;
    int m_missed = 0;
    int m_angry = 0;
};

}  // namespace first_day_run
