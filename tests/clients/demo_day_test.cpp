// A day on the demo level run without a screen: the generator releases two
// planned clients who each order one plain espresso. The player takes the
// first one's order at the bar and hands it the product; it pays, drinks at
// a table and leaves its paper there. The second sits down, is never served
// and leaves when its mood runs out. The day ends once both are gone.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "base/random.h"
#include "client_world.h"
#include "clients/generator.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/static_kinds.h"
#include "units/unit_type.h"

using namespace Engine;
using ClientTest::ClientWorld;

namespace
{

// One client type whose only order is a plain espresso; it walks at the
// speed the game's own generator file gives the student.
const char* const kEspressoDay = R"(<Generator>
  <Shops>
    <s Name="student" Category="client" shop0="10" part0="1" part1="1" part2="1" part3="1" part4="1"/>
  </Shops>
  <Clients>
    <c Name="student" Rank="1" MoveSpeed="@SPEED@" GratuityFactor="1">
      <Mood min_max_start_pleasure="4,8" time_per_pleasure="10"/>
      <Orders><Shop0><o dt="CoffeeEspresso" w="1" dl="1"/></Shop0></Orders>
    </c>
  </Clients>
</Generator>)";

std::string replaced(std::string _text, const std::string& _from, const std::string& _to)
{
    const std::size_t at = _text.find(_from);
    EXPECT_NE(at, std::string::npos) << _from;
    if (at != std::string::npos)
        _text.replace(at, _from.size(), _to);
    return _text;
}

// The student's "MoveSpeed" in the game's Timed generator file.
std::string gameStudentSpeed()
{
    const std::string plan = UnitBaseTest::sourceData("Generator_Timed.xml");
    std::smatch found;
    const std::regex speed(R"re(<c Name="student"[^>]*\sMoveSpeed="([^"]+)")re");
    EXPECT_TRUE(std::regex_search(plan, found, speed));
    return found.empty() ? std::string() : found[1].str();
}

// What one client did over the day.
struct sSeen
{
    std::set<Int> states;
    std::set<std::string> drinking_tables;
    std::string waiting_table;
    // The table the client stood up from, and the state it stood up in.
    std::string stand_up_table;
    Int stand_up_state = -1;
    cOrderUnitPtr paper;
    Bool paid = false;
};

// The state a client stands up in from a table of the demo level: the bar
// counter's own one, else the one for a table.
Int standUpStateAt(const std::string& _table)
{
    return _table == "Mebel_bar_table_for_2" ? 39 : 37;
}

// The day is played over several seeds, each its own test: whichever tables
// the clients draw, the day goes the same way.
class DemoDay : public ClientWorld, public ::testing::WithParamInterface<UInt>
{
protected:
    void SetUp() override
    {
        ClientWorld::SetUp();
        drawNoFrames();
    }
    void beforeStart() override
    {
        ClientWorld::beforeStart();
        // Nobody leaves straight from the cash desk; everyone leaves a table
        // after drinking.
        std::string game = UnitBaseTest::builtData("Game.xml");
        game =
            replaced(game, "ratio_for_quit_from_table=\"0.5\"", "ratio_for_quit_from_table=\"1\"");
        game = replaced(game, "ratio_for_quit_from_cash_desk=\"0.2\"",
                        "ratio_for_quit_from_cash_desk=\"-1\"");
        world.writeData("Game.xml", game);
        world.writeData("Config/espresso_day.xml",
                        replaced(kEspressoDay, "@SPEED@", gameStudentSpeed()));
    }

    // The level built up to the day's start with the planned clients.
    cGame& buildDay(const std::vector<Float>& _delays)
    {
        cProfile::setIntProperty(u"T_DayNumber", 1);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", 0);
        cGame& game = level();
        // The plain espresso's recipe is open, so orders keep it; a new
        // player's first loading opens the other espressos the café's
        // devices make too.
        setModeProfileInt(u"CoffeeEspresso_0", 1);
        game.start_step1();
        for (UInt n = 0; !game.loadUnits(n, n + 1); ++n)
        {
        }
        game.postLoadUnits();
        game.start_step2();
        game.getGenerator()->loadClientTypes(0, 1, document("Config/espresso_day.xml"));
        game.getGenerator()->setClientDelays(_delays);
        for (UInt n = 0; !game.preloadClient(n); ++n)
        {
        }
        game.start_step3();
        return game;
    }

    cClientUnitPtr released(cGame& _game, const char16_t* _id)
    {
        cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(_game.getUnitById(_id));
        if (client)
            m_clients.push_back(client);
        return client;
    }

    static std::string idOf(const cGameUnitPtr& _unit)
    {
        return _unit ? toUTF8(_unit->getName()) : std::string();
    }
};

TEST_P(DemoDay, OneClientServedByThePlayerAndOneLeftWaitingEndTheDay)
{
    cGame& game = buildDay({2.0f, 6.0f});
    ASSERT_EQ(game.getClientsLeft(), 2);
    ASSERT_EQ(game.getTotalDayIndex(), 1);
    getTutorialManager()->setEnabled(false);
    cGenerator& generator = *game.getGenerator();
    const cPlayerUnitPtr player = game.getPlayerUnit();
    ASSERT_TRUE(player);
    // Every draw of the day (skins, tables, idles) follows from the seed.
    Engine::srand(GetParam());
    // A logic step of 0.01 s at this speed is a frame of 1/60 s.
    m_timer->setSpeed(100.0f / 60.0f);

    cClientUnitPtr a;
    cClientUnitPtr b;
    sSeen seen_a;
    sSeen seen_b;
    Int finished_frames = 0;
    Float finished_at = -1.0f;
    Int clients_left_at_finish = -1;
    Bool order_taken = false;
    Bool handed = false;
    std::string order_place;
    cProductUnitPtr espresso;
    std::string ordered;
    Int ordered_level = -1;
    Float time = 0.0f;
    const Float dt = 1.0f / 60.0f;
    for (Int frame = 0; frame < 180 * 60 && finished_frames < 60; ++frame)
    {
        step();
        time += dt;
        generator.process(dt);
        if (!a)
            a = released(game, u"client_0");
        if (!b)
            b = released(game, u"client_1");
        for (const cClientUnitPtr& client : {a, b})
        {
            if (!client || client->isGone())
                continue;
            sSeen& seen = client == a ? seen_a : seen_b;
            // A client shown on the level runs in the logic step; any other
            // gets its frame here, so that none runs twice.
            if (!(client->isAbsoluteVisible() && client->isAbsoluteEnabled()))
                client->process();
            if (client->isGone())
                continue;
            const Int state = client->getState();
            seen.states.insert(state);
            if (state >= 71 && state <= 73)
                seen.drinking_tables.insert(idOf(client->getTable()));
            if ((state == 37 || state == 39) && seen.stand_up_table.empty())
            {
                seen.stand_up_table = idOf(client->getTable());
                seen.stand_up_state = state;
            }
            if (client->isReadyForMakeOrder() && seen.waiting_table.empty())
                seen.waiting_table = idOf(client->getTable());
            if (client->getOrder() && client->getOrder()->getOrderUnit())
                seen.paper = client->getOrder()->getOrderUnit();
            seen.paid = seen.paid || client->getPaidFlag();
        }
        // The player serves A: a click takes the order, the product the test
        // put in the hand is handed over by a second click.
        if (a && !a->isGone() && !order_taken && a->isReadyForMakeOrder())
        {
            order_place = idOf(a->getTable());
            a->onClicked(player);
            order_taken = a->getOrder() != nullptr;
            ASSERT_TRUE(order_taken);
            const cOrder::ITEMS& items = a->getOrder()->getItems();
            ASSERT_EQ(items.size(), 1u);
            ASSERT_TRUE(items[0].product);
            espresso = cOrder::createOrderComponent(u"espresso_for_a",
                                                    items[0].product->getUnitType()->getName(),
                                                    items[0].product->getUpgradeLevel());
            ordered_level = items[0].product->getUpgradeLevel();
            ordered = toUTF8(items[0].product->getUnitType()->getName()) + " " +
                      std::to_string(items[0].product->getUpgradeLevel());
            player->takeProduct(espresso);
            a->onClicked(player);
            handed = true;
        }
        if (game.isLevelFinished())
        {
            if (finished_frames == 0)
            {
                finished_at = time;
                clients_left_at_finish = game.getClientsLeft();
            }
            ++finished_frames;
        }
    }

    ASSERT_TRUE(a);
    EXPECT_EQ(a->getSpeed(), std::stof(gameStudentSpeed())) << "the game's own walking speed";
    EXPECT_TRUE(handed);
    EXPECT_EQ(ordered, "CoffeeEspresso " + std::to_string(ordered_level));
    EXPECT_TRUE(game.isRecipeOpen(u"CoffeeEspresso", ordered_level)) << ordered;
    EXPECT_EQ(order_place, "Bar");
    EXPECT_TRUE(seen_a.paid);
    EXPECT_TRUE(seen_a.states.count(72) || seen_a.states.count(71) || seen_a.states.count(73));
    EXPECT_FALSE(seen_a.drinking_tables.empty());
    EXPECT_EQ(seen_a.drinking_tables.count("Bar"), 0u);
    EXPECT_EQ(seen_a.drinking_tables.count("StreetTable"), 0u);
    ASSERT_TRUE(seen_a.paper);
    EXPECT_TRUE(seen_a.paper->isOrderTrash()) << "the paper stays on the table as trash";
    EXPECT_FALSE(seen_a.stand_up_table.empty()) << "stood up from a table";
    EXPECT_EQ(seen_a.drinking_tables.count(seen_a.stand_up_table), 1u);
    EXPECT_EQ(seen_a.stand_up_state, standUpStateAt(seen_a.stand_up_table))
        << seen_a.stand_up_table;
    EXPECT_TRUE(a && a->isGone());

    EXPECT_FALSE(seen_b.waiting_table.empty());
    EXPECT_NE(seen_b.waiting_table, "Bar");
    EXPECT_FALSE(seen_b.paid);
    EXPECT_EQ(seen_b.stand_up_table, seen_b.waiting_table) << "stood up where it waited";
    EXPECT_EQ(seen_b.stand_up_state, standUpStateAt(seen_b.stand_up_table))
        << seen_b.stand_up_table;
    EXPECT_TRUE(b && b->isGone());

    EXPECT_EQ(game.getServedToday(), 1);
    EXPECT_EQ(game.getUnsatisfiedClientsCount(), 1);
    // The day ends with the second report, not before and only once.
    EXPECT_TRUE(game.isLevelFinished());
    EXPECT_EQ(clients_left_at_finish, 0);
    EXPECT_GT(finished_at, 0.0f);
    EXPECT_LE(finished_at, 180.0f);
    EXPECT_EQ(finished_frames, 60) << "a second of frames ran after the end";
    EXPECT_FALSE(game.checkFinishLevel()) << "an ended day does not end again";
}

// The kind and pause each tip is requested with, the one table of them; tip
// 15 is never requested.
struct sCatalogued
{
    Int type;
    Bool pause;
};
constexpr Int kCommon = cTutorialManager::TT_Common;
constexpr Int kArrow = cTutorialManager::TT_Arrow;
constexpr Int kAction = cTutorialManager::TT_Action;
const std::map<Int, sCatalogued> kCatalogue = {
    {0, {kCommon, true}},   {1, {kAction, true}},   {2, {kAction, false}},  {3, {kAction, false}},
    {4, {kAction, false}},  {5, {kAction, false}},  {6, {kAction, false}},  {7, {kAction, false}},
    {8, {kAction, false}},  {9, {kAction, false}},  {10, {kArrow, true}},   {11, {kArrow, true}},
    {12, {kAction, false}}, {13, {kAction, false}}, {14, {kCommon, true}},  {16, {kAction, false}},
    {17, {kAction, false}}, {18, {kArrow, true}},   {19, {kArrow, true}},   {20, {kAction, false}},
    {21, {kAction, false}}, {22, {kAction, false}}, {23, {kAction, false}}, {24, {kAction, false}},
    {25, {kAction, false}}, {26, {kAction, false}}, {27, {kArrow, false}},  {28, {kArrow, true}},
    {29, {kArrow, true}},   {30, {kAction, false}}, {31, {kArrow, true}},   {32, {kArrow, true}},
    {33, {kAction, false}}, {34, {kArrow, false}},  {35, {kArrow, false}},  {36, {kAction, false}},
    {37, {kAction, false}}, {38, {kAction, false}}, {39, {kArrow, false}},  {40, {kAction, true}},
    {41, {kAction, false}}, {42, {kArrow, false}},  {43, {kArrow, true}},   {44, {kArrow, true}},
    {45, {kArrow, true}},   {46, {kAction, true}},  {47, {kArrow, true}},   {48, {kAction, true}},
};

// A manager that keeps every request's arguments before it answers it.
class cRecordingTutorial : public cTutorialManager
{
public:
    // Tip, type, pause, a pointed control given, follow.
    using tCall = std::tuple<Int, Int, Bool, Bool, Bool>;
    std::set<tCall> calls;

    Bool checkAndShow(eTips _tip, Int _type, Bool _pause, cControl* _pointed,
                      const Vector2& _position, Bool _follow) override
    {
        calls.emplace(Int(_tip), _type, _pause, _pointed != nullptr, _follow);
        return cTutorialManager::checkAndShow(_tip, _type, _pause, _pointed, _position, _follow);
    }
};

// The same day with the tutorial on: every tip the day's own code requests
// comes with the kind and pause of the table above, no pointed control and
// no following. The player dismisses each tip the frame after it shows.
TEST_P(DemoDay, EveryTipRequestedInADayHasItsCataloguedKindAndPause)
{
    delete getTutorialManager();
    cRecordingTutorial* tutorial = new cRecordingTutorial();
    ASSERT_TRUE(tutorial->isEnabled());
    cGame& game = buildDay({2.0f, 6.0f});
    // The day starts as the new-day dialog starts it, with the first tip.
    game.startGame_step3();
    cGenerator& generator = *game.getGenerator();
    const cPlayerUnitPtr player = game.getPlayerUnit();
    ASSERT_TRUE(player);
    Engine::srand(GetParam());
    m_timer->setSpeed(100.0f / 60.0f);

    cClientUnitPtr a;
    cClientUnitPtr b;
    Bool order_taken = false;
    std::set<Int> shown;
    const Float dt = 1.0f / 60.0f;
    Int finished_frames = 0;
    for (Int frame = 0; frame < 180 * 60 && finished_frames < 60; ++frame)
    {
        if (tutorial->isTipActive())
        {
            shown.insert(tutorial->getActiveTipIndex());
            tutorial->stopCurrentTip();
            cGameUnit::setTutorTarget(cGameUnitPtr());
        }
        step();
        generator.process(dt);
        if (!a)
            a = released(game, u"client_0");
        if (!b)
            b = released(game, u"client_1");
        for (const cClientUnitPtr& client : {a, b})
            if (client && !client->isGone() &&
                !(client->isAbsoluteVisible() && client->isAbsoluteEnabled()))
                client->process();
        if (a && !a->isGone() && !order_taken && a->isReadyForMakeOrder() &&
            !tutorial->isTipActive())
        {
            a->onClicked(player);
            order_taken = a->getOrder() != nullptr;
            ASSERT_TRUE(order_taken);
            const cOrder::ITEMS& items = a->getOrder()->getItems();
            ASSERT_EQ(items.size(), 1u);
            player->takeProduct(cOrder::createOrderComponent(
                u"espresso_for_a", items[0].product->getUnitType()->getName(),
                items[0].product->getUpgradeLevel()));
            a->onClicked(player);
        }
        if (game.isLevelFinished())
            ++finished_frames;
    }
    EXPECT_TRUE(game.isLevelFinished());
    EXPECT_TRUE(order_taken);
    // The day's start and its first client ask for their tips at least.
    EXPECT_EQ(shown.count(0), 1u);
    EXPECT_EQ(shown.count(1), 1u);

    std::set<Int> requested;
    for (const cRecordingTutorial::tCall& call : tutorial->calls)
    {
        const auto [tip, type, pause, pointed, follow] = call;
        SCOPED_TRACE("tip " + std::to_string(tip));
        requested.insert(tip);
        const auto it = kCatalogue.find(tip);
        ASSERT_NE(it, kCatalogue.end()) << "a tip nobody requests";
        EXPECT_EQ(type, it->second.type);
        EXPECT_EQ(pause, it->second.pause);
        EXPECT_FALSE(pointed);
        EXPECT_FALSE(follow);
    }
    std::string tips;
    for (const Int tip : requested)
        tips += " " + std::to_string(tip);
    RecordProperty("requested_tips", tips);
    // The day's story asks for these at least: its start, the order, the
    // paper left as trash, the mood and the product handed over.
    for (const Int tip : {0, 1, 7, 18, 19})
        EXPECT_EQ(requested.count(tip), 1u) << tip << " of" << tips;
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoDay, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
