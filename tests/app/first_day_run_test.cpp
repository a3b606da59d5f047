// A brand-new player's first day in the real program, played by a scripted
// mouse player who does what a new player following the tips does: OK on
// every tip that has one, what an action tip asks where its arrow points,
// and every order served as it shows. The game's log "game" says where a
// client waits to order, where it waits for its order and what that holds
// (a drink with what is added to it), which item it took, what the hand
// added to a drink, when it leaves angry, when a machine has cups ready,
// where a client left its order behind and when the tip on screen was done;
// data/level.xml says where the machines, the boxes and the dustbin stand.
// Past the first day's results the player follows the balance panel's tips
// into the second day and plays it the same way, adding to a drink what its
// order asks where a tip showed it.
// Set KORVANE_SHOTS to a folder to get the window at each tip, at each order
// taken and at the results as PPMs (the second day's named "day2_…").

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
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
std::string productOf(const std::string& _item)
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

class FirstDayRun : public cGameRunTest
{
protected:
    // The window as a PPM, named after the day it shows after the first.
    void shot(Window _window, const std::string& _name)
    {
        cGameRunTest::shot(_window, m_shot_day + _name);
    }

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
        ++m_clicks;
        note("click " + std::to_string(_at.first) + " " + std::to_string(_at.second));
        m_desktop->click(_window, _at.first, _at.second, true);
        // The game takes the release where it happened before the pointer
        // goes on.
        std::this_thread::sleep_for(100ms);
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

    // Reads the log's new lines: tips are answered at once, the rest tell
    // what the player has to do. Whether the day has finished.
    bool readLog(Window _window)
    {
        static const std::regex tip_done(R"(Tip (\d+) done)");
        static const std::regex done_untold(R"(Done without its tip: (\d+))");
        static const std::regex closed(R"(Closed undone: tip (\d+))");
        static const std::regex tip(R"(Tip (\d+) shown at (-?\d+) (-?\d+)(, arrow at)?)");
        static const std::regex to_order(R"(Client waits to order: (\S+) at (-?\d+) (-?\d+))");
        static const std::regex taken(R"(Order taken: (\S+))");
        static const std::regex waits(
            R"(Client waits for the order: (\S+) at (-?\d+) (-?\d+):(( \S+)*))");
        static const std::regex item(R"(Order item taken: (\S+) (\S+))");
        static const std::regex angry(R"(Client leaves angry: (\S+))");
        static const std::regex left(R"(Order left behind: (\S+) at (-?\d+) (-?\d+))");
        static const std::regex cups(R"(Cups ready: (\S+) (\d+))");
        static const std::regex box_empty(R"(Box empty: (\S+))");
        static const std::regex box_taken(R"(Taken from the box: (\S+))");
        static const std::regex box_filled(R"(Box filled from the cart: (\S+))");
        static const std::regex thrown(R"(Thrown into the dustbin)");
        static const std::regex put_back(R"(Put back from the hand)");
        static const std::regex added(R"(Ingredient added from the hand: (\S+))");
        static const std::regex new_star(
            R"(Buttons shown: TasksCompleteWindow: OkButton (\d+) (\d+) (\d+) (\d+))");
        static const std::regex bubble(
            R"(Bubble shown: (\S+) (\S+) at (-?\d+) (-?\d+) (-?\d+) (-?\d+))");
        const std::vector<std::string> lines = dayLines();
        for (; m_read < lines.size(); ++m_read)
        {
            const std::string& line = lines[m_read];
            std::smatch found;
            if (line.find("Day finished") != std::string::npos)
                m_finished = true;
            else if (line.find("Payment shown") != std::string::npos)
                m_order.push_back("payment");
            else if (std::regex_search(line, found, tip_done))
            {
                const int done = std::stoi(found[1]);
                m_done_tips.insert(done);
                if (m_on_screen == done)
                    m_on_screen = -1;
                if (m_action_tip && m_action_tip->first == done)
                    m_action_tip.reset();
            }
            else if (std::regex_search(line, found, done_untold))
            {
                m_done_tips.insert(std::stoi(found[1]));
                m_order.push_back("done untold " + found[1].str());
            }
            else if (std::regex_search(line, found, closed))
                m_on_screen = -1;
            else if (std::regex_search(line, found, tip))
            {
                tipShown(std::stoi(found[1]));
                answerTip(_window, std::stoi(found[1]), {std::stoi(found[2]), std::stoi(found[3])},
                          found[4].matched);
            }
            else if (std::regex_search(line, found, to_order))
                m_to_order.push_back({found[1], {std::stoi(found[2]), std::stoi(found[3])}, {}});
            else if (std::regex_search(line, found, taken))
            {
                m_ordered.insert(found[1]);
                m_to_order.erase(
                    std::remove_if(m_to_order.begin(), m_to_order.end(),
                                   [&](const sOrder& _order) { return _order.client == found[1]; }),
                    m_to_order.end());
            }
            else if (std::regex_search(line, found, waits))
            {
                forget(found[1]);
                shot(_window, "waits_" + found[1].str());
                sOrder order{found[1], {std::stoi(found[2]), std::stoi(found[3])}, {}};
                std::istringstream products(found[4].str());
                for (std::string product; products >> product;)
                    order.products.push_back(product);
                m_orders.push_back(order);
            }
            else if (std::regex_search(line, found, item))
                itemTaken(found[1], found[2]);
            else if (std::regex_search(line, found, angry))
            {
                ++m_angry;
                forget(found[1]);
            }
            else if (std::regex_search(line, found, left))
                m_papers.push_back({std::stoi(found[2]), std::stoi(found[3])});
            else if (std::regex_search(line, found, new_star))
                m_star_ok = std::make_pair(std::stoi(found[1]) + 20,
                                           std::stoi(found[2]) + std::stoi(found[4]) / 2);
            else if (std::regex_search(line, found, bubble))
            {
                ++m_bubbles;
                if (std::stoi(found[3]) < 0 || std::stoi(found[4]) < 0 ||
                    std::stoi(found[5]) > kWindowWidth || std::stoi(found[6]) > kWindowHeight)
                    m_bubbles_out += line + "\n";
            }
            else if (std::regex_search(line, found, box_empty))
            {
                m_restock.insert(found[1]);
                m_box_answer = found[1].str() + " empty";
            }
            else if (std::regex_search(line, found, box_taken))
                m_box_answer = found[1].str() + " taken";
            else if (std::regex_search(line, found, box_filled))
                m_box_answer = found[1].str() + " filled";
            else if (std::regex_search(line, found, thrown))
                m_thrown = true;
            else if (std::regex_search(line, found, added))
            {
                if (!m_hand.empty() && !m_hand_is_paper)
                    m_hand += "+" + found[1].str();
            }
            else if (std::regex_search(line, found, put_back))
            {
                // A tip that points at a machine empties the hand first.
                note("put back: " + m_hand);
                m_hand.clear();
                m_hand_is_paper = false;
            }
            else if (std::regex_search(line, found, cups))
            {
                m_cups[found[1]] = std::stoi(found[2]);
                if (m_cups[found[1]] > 0)
                    m_brewing.erase(found[1]);
            }
        }
        return m_finished;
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
        shot(_window, "tip_" + std::to_string(_tip));
        if (_pointing)
        {
            // A tip that asks for an action has no OK; one that has it may
            // still fade in after the one before it faded out.
            bool has_ok = false;
            for (auto end = Clock::now() + 1s; !has_ok && Clock::now() < end;
                 std::this_thread::sleep_for(100ms))
                for (int x = ok.first - 20; x <= ok.first + 100 && !has_ok; x += 10)
                    has_ok = near(m_desktop->pixel(_window, x, ok.second), kButtonMint);
            if (!has_ok)
            {
                m_action_tip = {_tip, _at};
                return;
            }
        }
        for (auto end = Clock::now() + 10s;
             Clock::now() < end &&
             near(m_desktop->pixel(_window, plain.first, plain.second), kPlainBoxColour);
             std::this_thread::sleep_for(300ms))
            m_desktop->click(_window, box_x, box_y + 50, true);
    }

    // Reads the log until the test holds or the game had its time to answer
    // a click; whether it holds.
    template <class fHolds>
    bool answered(Window _window, fHolds _holds)
    {
        for (auto until = Clock::now() + kAnswerPatience; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
        {
            readLog(_window);
            if (_holds())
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

    // The client that waits longest for the product, whatever is added to
    // it, if any.
    sOrder* waitingFor(const std::string& _product)
    {
        for (sOrder& order : m_orders)
            for (const std::string& item : order.products)
                if (productOf(item) == productOf(_product))
                    return &order;
        return nullptr;
    }

    // What the client waits for made of the held product, with all that is
    // added to it.
    static std::string wantedOf(const sOrder& _order, const std::string& _held)
    {
        for (const std::string& item : _order.products)
            if (productOf(item) == productOf(_held))
                return item;
        return _held;
    }

    // The next ingredient the held drink lacks for its client is added where
    // a tip showed it, when one did; whether one was.
    bool addIngredient(Window _window)
    {
        const sOrder* order = waitingFor(m_hand);
        if (!order)
            return false;
        const std::string wanted = wantedOf(*order, m_hand);
        if (wanted.size() <= m_hand.size() || wanted.compare(0, m_hand.size(), m_hand) != 0)
            return false;
        const std::string rest = wanted.substr(m_hand.size() + 1);
        const auto at = m_ingredient_at.find(rest.substr(0, rest.find('+')));
        if (at == m_ingredient_at.end() || ++m_ingredient_tries > 3)
            return false;
        const std::string held = m_hand;
        click(_window, at->second);
        answered(_window, [&] { return m_hand != held; });
        return true;
    }

    // The held product to the client that waits longest for it, or into the
    // dustbin when nobody does (its client went away meanwhile).
    void handOver(Window _window, sOrder* _to = nullptr)
    {
        sOrder* order = _to ? _to : waitingFor(m_hand);
        if (!order)
        {
            throwAway(_window);
            return;
        }
        m_handed_to = order->client;
        click(_window, order->at);
        if (!answered(_window, [&] { return m_hand.empty(); }))
        {
            // Not taken: the hand may have held nothing after all (the
            // barista took the cup first, or the box was empty); the dustbin
            // empties it anyway, and an empty box is filled before the next
            // try.
            ++m_missed;
            note("not taken: " + m_hand);
            throwAway(_window);
        }
        m_handed_to.clear();
        m_ingredient_tries = 0;
    }

    // The hand emptied into the dustbin. A click there that the game did not
    // take while a tip is on screen was held back for the tip: the hand still
    // holds what it held, for the tip's client. Without a tip the hand held
    // nothing after all.
    void throwAway(Window _window)
    {
        m_thrown = false;
        click(_window, unitPlace("Dustbin"));
        if (!answered(_window, [&] { return m_thrown; }) && (m_action_tip || m_on_screen >= 0))
        {
            note("dustbin refused: " + m_hand);
            return;
        }
        m_hand.clear();
        m_hand_is_paper = false;
        m_ingredient_tries = 0;
    }

    // The action tip on screen holds the café still until the player does
    // what it asks, where its arrow points: a click there, and what that
    // puts into the hand.
    void followTip(Window _window)
    {
        const auto [tip, at] = *m_action_tip;
        if (++m_tip_tries[tip] > 3)
        {
            ADD_FAILURE() << "tip " << tip << " was not done by clicks at " << at.first << " "
                          << at.second;
            m_action_tip.reset();
            return;
        }
        static const std::map<int, std::string> kTaken{{kEspressoReadyTip, "CoffeeEspresso"},
                                                       {kCaramelEspressoReadyTip, "CoffeeEspresso"},
                                                       {kCakeTip, "Cake"},
                                                       {kIcecreamTip, "Icecream"}};
        if (!m_hand.empty() && !m_hand_is_paper)
        {
            sOrder* to = nullptr;
            for (sOrder& order : m_orders)
                if (order.at == at)
                    to = &order;
            if (to)
            {
                handOver(_window, to);
                return;
            }
        }
        if (m_tip_tries[tip] > 1)
        {
            // Its OK was not seen while it faded in: a tip that points and
            // has an OK stands beside its arrow's place.
            const int box_x = at.first > 400 ? at.first - 220 : at.first + 220;
            const int box_y = at.second > 300 ? at.second - 140 : at.second + 140;
            click(_window, {box_x, box_y + 50});
            answered(_window, [&] { return !m_action_tip || m_action_tip->first != tip; });
            if (!m_action_tip || m_action_tip->first != tip)
                return;
        }
        click(_window, at);
        if (const auto taken = kTaken.find(tip); taken != kTaken.end())
            m_hand = taken->second;
        else if (tip == kSyrupTip)
            m_ingredient_at["CaramelSyrup"] = at;
        else if (tip == kEspressoMachineTip)
            m_brewing.insert("EspressoMachine");
        else if (tip == kPaperTip || tip == kClearTableTip)
        {
            m_papers.erase(std::remove(m_papers.begin(), m_papers.end(), at), m_papers.end());
            m_hand = "paper";
            m_hand_is_paper = true;
        }
        else if (tip == kDustbinTip)
        {
            m_hand.clear();
            m_hand_is_paper = false;
        }
        answered(_window, [&] { return !m_action_tip || m_action_tip->first != tip; });
    }

    // The new star's dialog, which the day's tasks all done bring in the
    // middle of the day: its OK, once it has faded in, until it goes.
    void passNewStar(Window _window)
    {
        const std::pair<int, int> ok = *m_star_ok;
        m_star_ok.reset();
        waitPixel(_window, ok, kButtonMint);
        std::this_thread::sleep_for(700ms);
        shot(_window, "new_star");
        for (auto end = Clock::now() + 10s;
             Clock::now() < end &&
             near(m_desktop->pixel(_window, ok.first, ok.second), kButtonMint);
             std::this_thread::sleep_for(500ms))
            click(_window, ok);
        m_desktop->movePointer(_window, kPointerAway.first, kPointerAway.second, false);
        ++m_stars;
    }

    // One step of a quick player, the most urgent first: what is in the hand
    // goes to its client; a client waiting to order gets its order taken; an
    // espresso that someone waits for is started as soon as the machine is
    // free and taken once it is ready, a dessert taken meanwhile; then the
    // papers left behind are cleared. Whether there was something to do.
    bool step(Window _window)
    {
        if (m_star_ok)
        {
            passNewStar(_window);
            return true;
        }
        if (m_action_tip)
        {
            followTip(_window);
            return true;
        }
        if (m_hand_is_paper)
        {
            throwAway(_window);
            return true;
        }
        if (!m_hand.empty())
        {
            if (!addIngredient(_window))
                handOver(_window);
            return true;
        }
        if (!m_to_order.empty())
        {
            const sOrder client = m_to_order.front();
            m_to_order.pop_front();
            shot(_window, "to_order_" + client.client);
            click(_window, client.at);
            // The client greets first and may walk on to its table before
            // it shows what it waits for: the order taken is the answer.
            const bool taken =
                answered(_window, [&] { return m_ordered.count(client.client) > 0; });
            if (!taken)
            {
                ++m_missed;
                note("order not taken: " + client.client);
                if (++m_order_tries[client.client] < 10)
                    m_to_order.push_back(client);
            }
            return true;
        }
        // Each order's products in the order it lists them, as the tips
        // teach: an espresso is started as soon as the machine is free and
        // taken once it is ready; another client's dessert meanwhile.
        const std::string espresso = "CoffeeEspresso";
        const std::string machine = sourceOf(espresso);
        bool espresso_next = false;
        for (const sOrder& order : m_orders)
            espresso_next = espresso_next || productOf(order.products.front()) == espresso;
        if (espresso_next)
        {
            if (m_cups[machine] > 0)
            {
                click(_window, unitPlace(machine));
                m_hand = espresso;
                return true;
            }
            if (m_brewing.insert(machine).second)
            {
                click(_window, unitPlace(machine));
                return true;
            }
        }
        for (const sOrder& order : m_orders)
            if (const std::string box = sourceOf(order.products.front()); m_restock.erase(box) > 0)
            {
                // The larder's cart brought to the box fills it; a cart
                // the box did not take goes on to it until it does.
                m_box_answer.clear();
                click(_window, kLarder);
                for (int tries = 0; tries < 3 && m_box_answer != box + " filled"; ++tries)
                {
                    click(_window, unitPlace(box));
                    answered(_window, [&] { return m_box_answer == box + " filled"; });
                }
                return true;
            }
        for (const sOrder& order : m_orders)
            if (productOf(order.products.front()) != espresso)
            {
                const std::string box = sourceOf(order.products.front());
                m_box_answer.clear();
                click(_window, unitPlace(box));
                answered(_window, [&] { return !m_box_answer.empty(); });
                if (m_box_answer == box + " taken")
                    m_hand = productOf(order.products.front());
                return true;
            }
        if (!m_papers.empty())
        {
            click(_window, m_papers.front());
            m_papers.pop_front();
            m_hand = "paper";
            m_hand_is_paper = true;
            throwAway(_window);
            return true;
        }
        return false;
    }

    // Plays until the day ends or the time is up, reading the log from the
    // byte _from on (from the last level built when not given); whether it
    // ended.
    bool playDay(Window _window, std::chrono::seconds _patience,
                 std::size_t _from = std::string::npos)
    {
        m_from = _from != std::string::npos ? _from : gameLog().rfind("Level built");
        m_started = Clock::now();
        auto brewing_since = Clock::now();
        for (auto until = Clock::now() + _patience; Clock::now() < until;)
        {
            if (readLog(_window))
                return true;
            if (step(_window))
                continue;
            // A machine started by a click the game did not take is started
            // again.
            if (m_brewing.empty())
                brewing_since = Clock::now();
            else if (Clock::now() - brewing_since > 5s)
                m_brewing.clear();
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // What a day's play keeps about the café's floor, forgotten when the
    // next day is built.
    void forgetTheDay()
    {
        m_finished = false;
        m_read = 0;
        m_to_order.clear();
        m_orders.clear();
        m_papers.clear();
        m_cups.clear();
        m_brewing.clear();
        m_order_tries.clear();
        m_ordered.clear();
        m_action_tip.reset();
        m_star_ok.reset();
        m_tip_tries.clear();
        m_hand.clear();
        m_handed_to.clear();
        m_hand_is_paper = false;
        m_restock.clear();
        m_on_screen = -1;
    }

    // The results, and what comes with them (an award, a new star), taken
    // with Enter until the balance panel stands alone.
    bool passResults(Window _window)
    {
        const auto shows = [&](const std::pair<int, int>& _at, unsigned long _colour)
        { return near(m_desktop->pixel(_window, _at.first, _at.second), _colour); };
        for (auto until = Clock::now() + 60s;
             Clock::now() < until &&
             (shows(kResultsOk, kButtonMint) || !shows(kBalanceSubstrate, kWalnut));
             std::this_thread::sleep_for(500ms))
            m_desktop->typeText(_window, "", true);
        return waitPixel(_window, kBalanceSubstrate, kWalnut);
    }

    // The balance panel's tips, followed as they come, until the next day's
    // dialog shows: an OK where there is one, else a click where the arrow
    // points. The task diary it opens is closed again, the ribbon a card was
    // bought from too. The money the HUD showed before each purchase goes
    // to m_purchases. The log is read from the byte _from on.
    bool betweenDays(Window _window, std::size_t _from, std::chrono::seconds _patience)
    {
        forgetTheDay();
        m_from = _from;
        for (auto until = Clock::now() + _patience; Clock::now() < until;)
        {
            readLog(_window);
            if (logCount("New day shown: month 1, day 2") > 0)
                return true;
            if (!m_action_tip)
            {
                std::this_thread::sleep_for(200ms);
                continue;
            }
            const auto [tip, at] = *m_action_tip;
            if (++m_tip_tries[tip] > 3)
            {
                ADD_FAILURE() << "tip " << tip << " was not done by clicks at " << at.first << " "
                              << at.second;
                m_action_tip.reset();
                continue;
            }
            const int diaries = logCount("Buttons shown: TaskDiary: ");
            const int recipes = logCount("Buttons shown: RecipesUnitUpgraded: ");
            const int money = moneyShown();
            clickThenAway(_window, at);
            if (tip == kDiaryTip && waitLogCount("Buttons shown: TaskDiary: ", diaries + 1))
            {
                const std::pair<int, int> back =
                    shownButton("TaskDiary", "ReturnBtn", diaries + 1).beforeCaption();
                EXPECT_TRUE(waitPixel(_window, back, kButtonMint)) << "the task diary";
                std::this_thread::sleep_for(700ms);
                shot(_window, "diary");
                clickThenAway(_window, back);
            }
            else if (tip == kBuyCardTip)
            {
                answered(_window, [&] { return moneyShown() != money; });
                m_purchases.push_back({money, moneyShown()});
                // What the purchase brought shows with an OK; the ribbon
                // goes once it has.
                if (answered(
                        _window,
                        [&] { return logCount("Buttons shown: RecipesUnitUpgraded: ") > recipes; }))
                {
                    const std::pair<int, int> ok =
                        shownButton("RecipesUnitUpgraded", "OkButton", recipes + 1).beforeCaption();
                    waitPixel(_window, ok, kButtonMint);
                    std::this_thread::sleep_for(700ms);
                    shot(_window, "bought");
                    clickThenAway(_window, ok);
                }
                if (!answered(_window, [&] { return m_action_tip && m_action_tip->first != tip; }))
                    m_desktop->typeEscape(_window);
            }
            answered(_window, [&] { return !m_action_tip || m_action_tip->first != tip; });
        }
        return false;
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

// The first day as a new player who does what every tip asks and serves
// every order as it shows: the goal is met; each tip came alone and only
// after the step before it in data/Tutorial/Tutorial.xml was done; what the
// first client's tips teach (its order and espresso) was done, with
// its tip or before it came (the player who starts the machine before its
// tip needs no tip 2); none about staff or a celebrity came before the first
// client paid; and every bubble the log tells of lay inside the window. The
// whole day at speed 2 takes 150 to 180 s: four runs in a row, one beside
// four busy loops, met the goal each time (96/80, 134/71, 122/81, 119/75).
// The same player then takes the results, follows the balance panel's tips
// (the task diary, the purchase they suggest, the next day's start), which
// leave money after what they bought, and plays the second day, whose
// results leave a balance above 0. Both days take about 320 s.
TEST_F(FirstDayRun, ANewPlayerWhoFollowsEveryTipEndsTheSecondDayWithMoney)
{
    cGameProcess game(m_folder);
    const Window window = playAs(game, kGameSpeed, "Mia");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLogCount("Day started", 1)) << m_log;
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    ASSERT_TRUE(playDay(window, 280s)) << gameLog();
    // An award of the day shows before the results: Enter takes it.
    for (auto until = Clock::now() + 60s; Clock::now() < until && logCount("Results shown") == 0;
         std::this_thread::sleep_for(1500ms))
        if (logCount("Award shown") > 0)
            m_desktop->typeText(window, "", true);
    const std::smatch money = waitLog(std::regex(R"(Results' money: (-?\d+)/(\d+))"), 60s);
    ASSERT_FALSE(money.empty()) << m_log;
    shot(window, "results");
    const std::string trail = tipsAndPayments() + "\nmoney " + money[1].str() + "/" +
                              money[2].str() + ", clicks " + std::to_string(m_clicks) +
                              ", missed " + std::to_string(m_missed) + ", clients gone angry " +
                              std::to_string(m_angry) + "\n";
    std::cerr << trail << m_trace;
    EXPECT_GE(std::stoi(money[1]), std::stoi(money[2])) << trail << m_log;

    EXPECT_EQ(m_tip_faults, "") << trail;
    EXPECT_GT(m_bubbles, 0) << "the log tells where bubbles show";
    EXPECT_EQ(m_bubbles_out, "") << "bubbles past the window's edge";
    const auto paid = std::find(m_order.begin(), m_order.end(), "payment");
    ASSERT_NE(paid, m_order.end()) << trail;
    for (int tip : kServingTips)
    {
        SCOPED_TRACE(tip);
        EXPECT_EQ(m_done_tips.count(tip), 1u)
            << "what the tip teaches was done, told or not: " << trail;
    }
    for (int tip : kLaterTips)
    {
        SCOPED_TRACE(tip);
        EXPECT_EQ(std::find(m_order.begin(), paid, "tip " + std::to_string(tip)), paid) << trail;
    }

    // Between days: the results and the balance panel's tips, followed as
    // they come, up to the next day's dialog; what the tips had bought was
    // paid with money left over.
    const std::size_t results_from = gameLog().rfind("Results shown");
    ASSERT_TRUE(passResults(window)) << "the balance panel: " << gameLog();
    shot(window, "balance");
    ASSERT_TRUE(betweenDays(window, results_from, 120s)) << m_trace << gameLog();
    for (const auto& [before, after] : m_purchases)
    {
        EXPECT_LT(after, before) << "the purchase was paid: " << m_trace;
        EXPECT_GE(after, 0) << m_trace;
    }
    std::this_thread::sleep_for(700ms);
    shot(window, "new_day");
    const std::size_t second_from = gameLog().rfind("New day shown");
    m_desktop->typeText(window, "", true);
    ASSERT_TRUE(waitLogCount("Day started", 2)) << m_trace << gameLog();

    // The second day, played the same way; its results leave money.
    m_shot_day = "day2_";
    const int awards = logCount("Award shown");
    forgetTheDay();
    ASSERT_TRUE(playDay(window, 300s, second_from)) << m_trace << gameLog();
    for (auto until = Clock::now() + 60s; Clock::now() < until && logCount("Results shown") < 2;
         std::this_thread::sleep_for(1500ms))
        if (logCount("Award shown") > awards)
            m_desktop->typeText(window, "", true);
    const std::vector<std::string> second = resultsMoney(2);
    ASSERT_EQ(second.size(), 4u) << gameLog();
    shot(window, "results");
    std::cerr << "day 1: " << resultsMoney(1).front() << "\nday 2: " << second[0] << "\n"
              << tipsAndPayments() << "\nclicks " << m_clicks << ", missed " << m_missed
              << ", clients gone angry " << m_angry << ", new stars " << m_stars << "\n";
    EXPECT_GT(std::stoi(second[3]), 0) << m_trace;
    EXPECT_EQ(m_tip_faults, "") << tipsAndPayments();
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
