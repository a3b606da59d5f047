// The day's plan from the generator file, as the loading screen makes it
// after the level's second start step: the number of clients, their arrival
// delays, the client types and the dessert weights of the day's orders.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/random.h"
#include "client_world.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "planned_day.h"
#include "units/product_unit.h"
#include "units/unit_type.h"

using namespace Engine;

namespace
{

// One client type; a record of café level 0 that grows by 2 a week and by 1
// on day 3, up to 8, its first client after 3 s and every other 8 s later,
// the day's time 20 s longer than its last arrival; no record for café
// level 1.
const char* const kSmallPlan = R"(<Generator>
  <ClientsNumber>
    <n start_value="5" max_value="8" week_speed="2" day3="1" first_client_caming_delay="3,3" client_caming_delay="8,8" time_after_last_client="20" nothing_w="2" cake_w="1" both_w="4"/>
  </ClientsNumber>
  <Shops>
    <s Name="student" Category="client" shop0="10" part0="1" part1="1" part2="1" part3="1" part4="1"/>
  </Shops>
  <Clients>
    <c Name="student" Rank="1" MoveSpeed="90" GratuityFactor="1">
      <Orders><Shop0><o dt="CoffeeEspresso" w="1" dl="1"/></Shop0></Orders>
    </c>
  </Clients>
</Generator>)";

// The small plan with one attribute of an element changed: the first element
// that holds the text _at has it replaced by _by.
std::string changedPlan(const std::string& _at, const std::string& _by)
{
    std::string text = kSmallPlan;
    text.replace(text.find(_at), _at.size(), _by);
    return text;
}

// Files that ask for more than a day can hold, each with the first line of
// its error (which names the file as the resource manager keys it, in lower
// case): counts of clients that drew billions of delays (or millions,
// seconds) and weights whose sums overflowed an Int.
struct sHostilePlan
{
    const char* file;
    std::string text;
    const char* error;
};

const std::vector<sHostilePlan>& hostilePlans()
{
    static const std::vector<sHostilePlan> plans = {
        {"config/two_billion.xml",
         changedPlan("start_value=\"5\" max_value=\"8\"",
                     "start_value=\"2000000000\" max_value=\"2000000000\""),
         "config/two_billion.xml: /ClientsNumber/n of café level 0 plans 2000000000 clients a "
         "day, more than the 1000 a day may have"},
        {"config/five_million.xml",
         changedPlan("start_value=\"5\" max_value=\"8\"",
                     "start_value=\"5000000\" max_value=\"5000000\""),
         "config/five_million.xml: /ClientsNumber/n of café level 0 plans 5000000 clients a "
         "day, more than the 1000 a day may have"},
        {"config/growth.xml",
         changedPlan("start_value=\"5\" max_value=\"8\" week_speed=\"2\"",
                     "start_value=\"5\" max_value=\"2147483647\" week_speed=\"2147483647\""),
         "config/growth.xml: /ClientsNumber/n of café level 0 plans 2147483647 clients a day, "
         "more than the 1000 a day may have"},
        {"config/nothing_w.xml", changedPlan("nothing_w=\"2\"", "nothing_w=\"2147483647\""),
         "config/nothing_w.xml: /ClientsNumber/n of café level 0 has the weight "
         "nothing_w=\"2147483647\", beyond the 1000000 a weight may be"},
        {"config/shop0.xml", changedPlan("shop0=\"10\"", "shop0=\"2147483647\""),
         "config/shop0.xml: /Shops entry student has the weight shop0=\"2147483647\", beyond "
         "the 1000000 a weight may be"},
        {"config/part2.xml", changedPlan("part2=\"1\"", "part2=\"-99999999999\""),
         "config/part2.xml: /Shops entry student has the weight part2=\"-99999999999\", beyond "
         "the 1000000 a weight may be"},
    };
    return plans;
}

class DayPlan : public ClientTest::ClientWorld
{
protected:
    void beforeStart() override
    {
        ClientTest::ClientWorld::beforeStart();
        world.writeData("Generator_Timed.xml", UnitBaseTest::sourceData("Generator_Timed.xml"));
        world.writeData("Generator_Relaxed.xml", UnitBaseTest::sourceData("Generator_Relaxed.xml"));
        world.writeData("Config/small_plan.xml", kSmallPlan);
        for (const sHostilePlan& plan : hostilePlans())
            world.writeData(plan.file, plan.text);
    }

    // The level built as the loading screen builds it, with the day planned.
    cGame& buildPlanned()
    {
        cGame& game = level();
        DayTest::buildPlannedDay(game);
        return game;
    }
};

// The demo's first day: 12 clients, one every 20 s, of the café level's two
// client types, the courier's client configured, and the dessert weights of
// the record (nothing 6, cake 3, ice cream 0, both 1) as running sums.
TEST_F(DayPlan, TheDemoDayPlansTwelveClientsTwentySecondsApart)
{
    cGame& game = buildPlanned();
    const cGenerator& generator = *game.getGenerator();
    EXPECT_EQ(game.getClientsNumber(), 12);
    EXPECT_EQ(game.getClientsLeft(), 12);
    EXPECT_EQ(generator.getClientDelays(), std::vector<Float>(12, 20.0f));
    EXPECT_EQ(generator.getNextClientTime(), 20.0f);
    EXPECT_EQ(game.getMaxLevelTime(), 12 * 20.0f + 20.0f);
    EXPECT_EQ(generator.getOrderChoiceBounds(), (std::array<Int, 4>{6, 9, 9, 10}));
    std::vector<std::string> types;
    for (const auto& type : generator.getUnitTypes())
        types.push_back(toUTF8(type->getName()));
    EXPECT_EQ(types, (std::vector<std::string>{"student", "clerk"}));
    EXPECT_TRUE(generator.getCourierClientType());
}

// The courier's client orders from its templates, one of them "Nothing": a
// dessert alone. With the day's weights loaded at the day's start the order
// gets a dessert (it failed with "No dessert weight" before).
TEST_F(DayPlan, ACourierTemplateOfDessertsAloneDrawsADessert)
{
    cGame& game = buildPlanned();
    const cClientUnitTypePtr courier = game.getGenerator()->getCourierClientType();
    ASSERT_TRUE(courier);
    const cOrder::sOrderTemplate* nothing = nullptr;
    for (const cOrder::sOrderTemplate& entry : courier->getOrderTemplates())
        if (entry.drinkType == u"Nothing")
            nothing = &entry;
    ASSERT_TRUE(nothing);
    for (UInt seed = 1; seed <= 5; ++seed)
    {
        Engine::srand(seed);
        cOrderPtr order(new cOrder(cGameUnitPtr()));
        Int cups = 0;
        String client = "7";
        EXPECT_NO_THROW(order->createOrder(cups, client, *nothing)) << seed;
        ASSERT_FALSE(order->getItems().empty()) << seed;
        for (const cOrder::sOrderItem& item : order->getItems())
        {
            ASSERT_TRUE(item.product);
            const std::string type = toUTF8(item.product->getUnitType()->getName());
            EXPECT_TRUE(type == "Cake" || type == "Icecream") << type;
        }
        order->resetSharedPtrs();
    }
}

// Clients: the start value, plus the week's growth and the day's offset, at
// most the record's maximum; the first delay from its own range.
TEST_F(DayPlan, TheCountGrowsByWeekAndDayUpToTheMaximum)
{
    level();
    struct sCase
    {
        Int week;
        Int day;
        Int clients;
    };
    const sCase cases[] = {{0, 0, 5}, {0, 3, 6}, {1, 3, 8}, {2, 3, 8}, {1, 0, 7}};
    for (const sCase& c : cases)
    {
        cGenerator generator;
        generator.init(c.week, c.day);
        generator.planDay(0, document("Config/small_plan.xml"));
        EXPECT_EQ(generator.getClientsNumber(), c.clients) << c.week << "/" << c.day;
        std::vector<Float> delays(std::size_t(c.clients), 8.0f);
        delays.front() = 3.0f;
        EXPECT_EQ(generator.getClientDelays(), delays) << c.week << "/" << c.day;
        EXPECT_EQ(generator.getOrderChoiceBounds(), (std::array<Int, 4>{2, 3, 3, 7}));
    }
}

// The day's time: until the last arrival and "time_after_last_client" more,
// when the day's time ends the day (the Timed mode); a Relaxed day lasts
// until its last arrival and its time ends nothing.
TEST_F(DayPlan, TheDayLastsUntilTheLastArrivalAndTheTimedModeEndsItsTime)
{
    // Built: the end of a Timed day brings the clients still to come in at
    // the level's entrance.
    cGame& game = buildPlanned();
    struct sCase
    {
        Bool timed;
        Float length;
    };
    const sCase cases[] = {{true, 3.0f + 4 * 8.0f + 20.0f}, {false, 3.0f + 4 * 8.0f}};
    for (const sCase& c : cases)
    {
        cGenerator generator;
        generator.init(0, 0);
        Int ends = 0;
        generator.setOnLevelTimeExpired([&ends] { ++ends; });
        generator.planDay(0, document("Config/small_plan.xml"), c.timed);
        EXPECT_EQ(generator.getMaxLevelTime(), c.length) << c.timed;
        EXPECT_EQ(generator.isTimeEndingTheDay(), c.timed);
        // A step past the day's length (the first client is not due yet).
        generator.setLevelTime(c.length);
        generator.process(0.01f);
        EXPECT_EQ(generator.isLevelTimeExpired(), c.timed) << c.timed;
        EXPECT_EQ(ends, c.timed ? 1 : 0) << c.timed;
        EXPECT_EQ(generator.getGeneratedClientsIndex(), c.timed ? 5 : 0) << c.timed;
        for (Int k = 0; k < 5; ++k)
            if (auto client = boost::dynamic_pointer_cast<cClientUnit>(
                    game.getUnitById(u"client_" + toWString(k))))
            {
                client->terminate();
                game.removeUnitFromUnitsList(client, client->getName());
            }
    }
}

TEST_F(DayPlan, ACafeLevelWithoutARecordIsAnError)
{
    level();
    cGenerator generator;
    generator.init(0, 0);
    try
    {
        generator.planDay(1, document("Config/small_plan.xml"));
        ADD_FAILURE() << "no error";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("cGenerator::planDay(). The generator file has no ClientsNumber "
                              "entry for café level 1"),
                  String::npos)
            << _trail;
    }
}

// A file past the bounds is refused with its name and the element, before
// the day holds a delay.
TEST_F(DayPlan, CountsAndWeightsPastTheirBoundsAreErrorsOfTheFile)
{
    level();
    for (const sHostilePlan& plan : hostilePlans())
    {
        SCOPED_TRACE(plan.file);
        cGenerator generator;
        generator.init(1, 0);
        const std::string error =
            LevelTest::errorOf([&] { generator.planDay(0, document(plan.file)); });
        EXPECT_EQ(error.substr(0, error.find('\n')), plan.error);
        EXPECT_TRUE(generator.getClientDelays().empty());
    }
}

// Weights set by hand past what a file may hold are summed without
// overflow: a sum past the range of an Int is an error, not a wrapped draw.
TEST_F(DayPlan, TypeWeightsAreSummedWithoutOverflow)
{
    level();
    cGenerator generator;
    generator.init(0, 0);
    generator.planDay(0, document("Config/small_plan.xml"));
    ASSERT_EQ(generator.getUnitTypes().size(), 1u);
    auto type = boost::dynamic_pointer_cast<cClientUnitType>(generator.getUnitTypes().front());
    ASSERT_TRUE(type);
    type->setShopWeight(std::numeric_limits<Int>::max());
    const std::string error = LevelTest::errorOf([&] { generator.recalcUnitWeights(2); });
    EXPECT_EQ(error.substr(0, error.find('\n')),
              "cGenerator::recalcUnitWeights(). The weights of /Generator/Shops/s add up past the "
              "range of an Int. day_part=2");
    type->setShopWeight(std::numeric_limits<Int>::max() - 1);
    generator.recalcUnitWeights(2);
    EXPECT_EQ(generator.getWeightsSum(), std::numeric_limits<Int>::max());
}

// init plans the day from the game mode's own file: the delays drawn, the
// count of released clients from 0, and the day as long as the delays' sum,
// in the Timed mode with the record's time after the last client.
TEST_F(DayPlan, InitPlansTheModesFileAndOnlyATimedDayOutlastsItsLastArrival)
{
    level();
    for (const Bool timed : {true, false})
    {
        SCOPED_TRACE(timed);
        getGameConfig().setGameMode(timed);
        cGenerator generator;
        EXPECT_EQ(generator.getGeneratedClientsIndex(), -1);
        generator.init(0, 0);
        EXPECT_EQ(generator.getGeneratedClientsIndex(), 0);
        EXPECT_EQ(generator.getLevelTime(), 0.0f);
        EXPECT_EQ(generator.getDayPart(), 0);
        ASSERT_GT(generator.getClientsNumber(), 0);
        Float sum = 0.0f;
        for (Float delay : generator.getClientDelays())
            sum += delay;
        EXPECT_EQ(generator.getClientDelays().size(), std::size_t(generator.getClientsNumber()));
        EXPECT_EQ(generator.getLastClientTime(), sum);
        EXPECT_EQ(generator.getNextClientTime(), generator.getClientDelays().front());
        const Float after =
            timed ? generator.getClientsNumbers().at(0).time_after_last_client : 0.0f;
        EXPECT_EQ(generator.getMaxLevelTime(), sum + after);
        EXPECT_EQ(generator.isTimeEndingTheDay(), timed);
    }
    getGameConfig().setGameMode(true);
}

}  // namespace
