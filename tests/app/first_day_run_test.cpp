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

#include "first_day_record.h"

using namespace app_run;
using namespace first_day_run;
using namespace std::chrono_literals;

namespace
{

class FirstDayRun : public FirstDayRecord
{
protected:
    // The window as a PPM, named after the day it shows after the first.
    void shot(Window _window, const std::string& _name)
    {
        cGameRunTest::shot(_window, m_shot_day + _name);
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
        if (givenUp())
            return;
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
        const int books = logCount("Buttons shown: Recipes: ");
        click(_window, at);
        if (tip == kRecipeBookTip)
        {
            closeRecipeBook(_window, books);
            return;
        }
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

    // The recipe book that the tip at the HUD's recipe button opened, which
    // holds the day while it shows: the book's own tip, should it come, is
    // answered, then the book's OK closes it.
    void closeRecipeBook(Window _window, int _books)
    {
        if (!waitLogCount("Buttons shown: Recipes: ", _books + 1))
        {
            ADD_FAILURE() << "the recipe button opened no book";
            return;
        }
        const std::pair<int, int> ok =
            shownButton("Recipes", "OkButton", _books + 1).beforeCaption();
        EXPECT_TRUE(waitPixel(_window, ok, kButtonMint)) << "the recipe book";
        std::this_thread::sleep_for(700ms);
        shot(_window, "recipes");
        readLog(_window);
        for (auto until = Clock::now() + 10s;
             Clock::now() < until &&
             near(m_desktop->pixel(_window, ok.first, ok.second), kButtonMint);
             std::this_thread::sleep_for(500ms))
        {
            click(_window, ok);
            readLog(_window);
        }
        EXPECT_TRUE(waitGone(_window, ok, kButtonMint)) << "the book's OK closes it";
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
                // Copied: reading the log while the box answers may forget
                // the order.
                const std::string product = productOf(order.products.front());
                const std::string box = sourceOf(product);
                m_box_answer.clear();
                click(_window, unitPlace(box));
                answered(_window, [&] { return !m_box_answer.empty(); });
                if (m_box_answer == box + " taken")
                    m_hand = product;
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
        // The results take Enter once faded in; the log tells when the
        // balance panel has come, read before each Enter so that none
        // reaches the panel itself.
        const int balances = buttonsShown("Balance");
        EXPECT_TRUE(waitPixel(_window, kResultsOk, kButtonMint)) << "the results";
        for (auto until = Clock::now() + 60s;
             Clock::now() < until && buttonsShown("Balance") == balances;
             std::this_thread::sleep_for(500ms))
            m_desktop->typeText(_window, "", true);
        return waitPixel(_window, kBalanceSubstrate, kWalnut);
    }

    // The task diary last shown, closed by its Return once it has faded in.
    void closeDiary(Window _window, const std::string& _shot)
    {
        const std::pair<int, int> back = shownButton("TaskDiary", "ReturnBtn").beforeCaption();
        EXPECT_TRUE(waitPixel(_window, back, kButtonMint)) << "the task diary";
        std::this_thread::sleep_for(700ms);
        shot(_window, _shot);
        clickThenAway(_window, back);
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
        // The diaries shown since the results; the first day of a new star
        // opens one by itself, and its tips wait until it has closed.
        const auto diaries = [&]
        {
            const std::string log = gameLog();
            return countIn(log.size() > _from ? log.substr(_from) : std::string(),
                           "Buttons shown: TaskDiary: ");
        };
        int diaries_closed = 0;
        for (auto until = Clock::now() + _patience; Clock::now() < until;)
        {
            readLog(_window);
            if (logCount("New day shown: month 1, day 2") > 0)
                return true;
            if (!m_action_tip && diaries() > diaries_closed)
            {
                closeDiary(_window, "star_diary");
                diaries_closed = diaries();
                continue;
            }
            if (!m_action_tip)
            {
                std::this_thread::sleep_for(200ms);
                continue;
            }
            const auto [tip, at] = *m_action_tip;
            if (givenUp())
                continue;
            const int diaries_shown = logCount("Buttons shown: TaskDiary: ");
            const int recipes = logCount("Buttons shown: RecipesUnitUpgraded: ");
            const int money = moneyShown();
            clickThenAway(_window, at);
            if (tip == kDiaryTip && waitLogCount("Buttons shown: TaskDiary: ", diaries_shown + 1))
            {
                closeDiary(_window, "diary");
                diaries_closed = diaries();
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
