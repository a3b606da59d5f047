// The day's calculated average score on the demo level: the planned clients
// drawn and made, their orders priced with the tips their mood gives, the
// courier's deliveries priced too, and the generator as init left it
// afterwards; the level asks for it in the Timed mode only, unless the
// configuration shows it in every mode.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client_world.h"
#include "clients/generator.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order.h"

using namespace Engine;
using ClientTest::ClientWorld;

namespace
{

// Café level 0: _count clients of one type whose one order is an espresso
// without a dessert, and (unless told otherwise) the courier's client with
// the same order.
std::string scorePlan(int _count, bool _courier = true)
{
    const std::string count = std::to_string(_count);
    const std::string courier =
        _courier
            ? R"(<c Name="CourierClient" GratuityFactor="1"><Orders><Shop0><o dt="CoffeeEspresso" w="1" dl="1"/></Shop0></Orders></c>)"
            : "";
    return R"(<Generator>
  <ClientsNumber>
    <n start_value=")" +
           count + R"(" max_value=")" + count +
           R"(" first_client_caming_delay="5,5" client_caming_delay="5,5" time_after_last_client="5" nothing_w="1"/>
  </ClientsNumber>
  <Shops><s Name="student" Category="client" shop0="3"/></Shops>
  <Clients>
    <c Name="student" GratuityFactor="1"><Orders><Shop0><o dt="CoffeeEspresso" w="1" dl="1"/></Shop0></Orders></c>
    )" + courier +
           R"(
  </Clients>
</Generator>)";
}

class GeneratorScore : public ClientWorld
{
protected:
    void beforeStart() override
    {
        ClientWorld::beforeStart();
        world.writeData("Config/two.xml", scorePlan(2));
        world.writeData("Config/nine.xml", scorePlan(9));
        world.writeData("Config/nine_no_courier.xml", scorePlan(9, false));
    }
    void SetUp() override
    {
        ClientWorld::SetUp();
        cGameConfig& config = getGameConfig();
        m_saved_multipliers = config.multipliers_for_calculate_average_score;
        m_saved_mood = config.mood_for_calculate_average_score;
        m_saved_factor = config.additional_order_factor_for_calculate_average_score;
        m_saved_tests = config.tests_for_calculate_average_score;
        m_saved_rate = config.clients_per_courier_rate_for_calculate_average_score;
        config.multipliers_for_calculate_average_score = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    }
    void TearDown() override
    {
        cGameConfig& config = getGameConfig();
        config.multipliers_for_calculate_average_score = m_saved_multipliers;
        config.mood_for_calculate_average_score = m_saved_mood;
        config.additional_order_factor_for_calculate_average_score = m_saved_factor;
        config.tests_for_calculate_average_score = m_saved_tests;
        config.clients_per_courier_rate_for_calculate_average_score = m_saved_rate;
        config.show_calculated_score_in_all_modes = false;
        config.setGameMode(true);
        ClientWorld::TearDown();
    }

    // The level without a bought courier, its day planned from the file.
    // The level's courier bought, with its client on the level; two orders a
    // client priced, a delivery for every 4 clients.
    void buyCourier(cGame& _game, cGameUnitPtr& _courier, cClientUnitPtr& _delivery)
    {
        _courier = _game.getUnitById(u"Courier");
        ASSERT_TRUE(_courier);
        _courier->setBought(true);
        if (!_game.getBoughtCourierClient())
            _game.addOnLevel(_courier);
        _delivery = _game.getBoughtCourierClient();
        ASSERT_TRUE(_delivery);
        getGameConfig().tests_for_calculate_average_score = 2;
        getGameConfig().clients_per_courier_rate_for_calculate_average_score = 4;
    }

    cGenerator& planned(cGame& _game, const char* _file)
    {
        if (const cGameUnitPtr courier = _game.getUnitById(u"Courier"))
            courier->setBought(false);
        cGenerator& generator = *_game.getGenerator();
        generator.planDay(0, document(_file), true);
        return generator;
    }
    std::vector<Float> m_saved_multipliers;
    UInt m_saved_mood = 4;
    Float m_saved_factor = 1.0f;
    Int m_saved_tests = 1;
    Int m_saved_rate = 5;
};

TEST_F(GeneratorScore, TheScoreIsThePricedOrdersTimesTheFactorsTruncated)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/two.xml");
    // Whole prices and tips with every factor 1: the sum of the two orders
    // as it stands. One template and no dessert: every order is the same.
    cGameConfig& config = getGameConfig();
    config.additional_order_factor_for_calculate_average_score = 1.0f;
    config.tests_for_calculate_average_score = 1;
    const Int plain = generator.generateAllClients();
    ASSERT_GT(plain, 0);
    EXPECT_EQ(plain % 2, 0) << "two alike orders";
    // A single client's orders count 1.5 times; the mean of three orders is
    // the order's own.
    config.additional_order_factor_for_calculate_average_score = 1.5f;
    config.tests_for_calculate_average_score = 3;
    EXPECT_EQ(generator.generateAllClients(), Int(Float(plain) * 1.5f));
    // A total of 54.9 is 54.
    config.additional_order_factor_for_calculate_average_score = 1.0f;
    config.multipliers_for_calculate_average_score[0] = 54.9f / Float(plain);
    EXPECT_EQ(generator.generateAllClients(), 54);

    // The generator as init left it; the simulated clients are gone.
    EXPECT_EQ(generator.getGeneratedClientsIndex(), 0);
    EXPECT_EQ(generator.getDayPart(), 0);
    EXPECT_EQ(generator.getGroupsNumber(), 0);
    EXPECT_EQ(generator.getClientsNumber(), 2);
    EXPECT_FALSE(game.getUnitById(u"client_0"));
    EXPECT_FALSE(game.getUnitById(u"client_1"));
    endLevel();
}

// 9 clients, a delivery for every 4 of them and 2 orders a client: the
// courier's client prices (9 / 4) x 2 = 4 orders, and adds their mean.
TEST_F(GeneratorScore, ABoughtCourierPricesOneDeliveryForEveryRateOfClients)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/nine.xml");
    cGameUnitPtr courier;
    cClientUnitPtr delivery;
    ASSERT_NO_FATAL_FAILURE(buyCourier(game, courier, delivery));
    const Int before = delivery->getOrdersMadeCount();
    const Int with_courier = generator.generateAllClients();
    EXPECT_EQ(delivery->getOrdersMadeCount() - before, 4);
    courier->setBought(false);
    const Int without_courier = generator.generateAllClients();
    EXPECT_EQ(delivery->getOrdersMadeCount() - before, 4) << "no courier, no deliveries";
    EXPECT_GT(with_courier, without_courier);
    endLevel();
}

// A bought courier whose client the day's file does not configure has no
// orders to price: its deliveries add nothing, even on a day after one whose
// file configured it.
TEST_F(GeneratorScore, ABoughtCourierWithoutItsClientInTheDaysFilePricesNoDelivery)
{
    cGame& game = buildOn(0);
    planned(game, "Config/nine.xml");
    cGameUnitPtr courier;
    cClientUnitPtr delivery;
    ASSERT_NO_FATAL_FAILURE(buyCourier(game, courier, delivery));

    cGenerator& generator = *game.getGenerator();
    Int before = delivery->getOrdersMadeCount();
    generator.generateAllClients();
    ASSERT_EQ(delivery->getOrdersMadeCount() - before, 4) << "the file's courier client";

    generator.planDay(0, document("Config/nine_no_courier.xml"), true);
    before = delivery->getOrdersMadeCount();
    const Int without_entry = generator.generateAllClients();
    EXPECT_EQ(delivery->getOrdersMadeCount() - before, 0) << "no courier client, no deliveries";
    courier->setBought(false);
    EXPECT_EQ(generator.generateAllClients(), without_entry) << "the same as without a courier";
    endLevel();
}

// Café level 1, where no client is brought a lesson's order: a student
// whose one order is an espresso and a clerk whose one order is an
// americano, neither with a dessert. The game's Units.xml with the plain
// espresso at 10 and the plain americano at 20; both types tip 0.4 of a
// price times the mood's share of the top level.
const char* const kExamplePlan = R"(<Generator>
  <ClientsNumber>
    <n start_value="0" max_value="0"/>
    <n start_value="2" max_value="2" first_client_caming_delay="5,5" client_caming_delay="5,5" time_after_last_client="5" nothing_w="1"/>
  </ClientsNumber>
  <Shops>
    <s Name="student" Category="client" shop1="3"/>
    <s Name="clerk" Category="client" shop1="3"/>
  </Shops>
  <Clients>
    <c Name="student" GratuityFactor="0.4"><Orders><Shop1><o dt="CoffeeEspresso" w="1" dl="1"/></Shop1></Orders></c>
    <c Name="clerk" GratuityFactor="0.4"><Orders><Shop1><o dt="CoffeeAmericano" w="1" dl="1"/></Shop1></Orders></c>
  </Clients>
</Generator>)";

class GeneratorScoreExample : public GeneratorScore
{
protected:
    void beforeStart() override
    {
        GeneratorScore::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{
                  "<Level Price=\"5\" Ingredients=\"\" RecipePrice=\"0\" LocName=\"IDS_UNIT_COFFEE_ESPRESSO\"",
                  "<Level Price=\"10\" Ingredients=\"\" RecipePrice=\"0\" LocName=\"IDS_UNIT_COFFEE_ESPRESSO\""},
              {"<Level Price=\"4\" Ingredients=\"\" RecipePrice=\"0\" LocName=\"IDS_UNIT_AMERICANO\"",
               "<Level Price=\"20\" Ingredients=\"\" RecipePrice=\"0\" LocName=\"IDS_UNIT_AMERICANO\""}})
        {
            const std::size_t at = units.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            units.replace(at, from.size(), to);
        }
        world.writeData("Units/Units.xml", units);
        world.writeData("Config/example.xml", kExamplePlan);
    }
};

// Two single clients, their orders 10 and 20 with tips of 2 and 4 at half
// the top mood, each order once, a single client's orders counted 1.5
// times, a multiplier of 1 and no courier: (12 + 24) x 1.5 = 54.
TEST_F(GeneratorScoreExample, TwoSingleClientsOrdersOf10And20Give54)
{
    cGame& game = buildOn(1, 1);
    if (const cGameUnitPtr courier = game.getUnitById(u"Courier"))
        courier->setBought(false);
    cGenerator& generator = *game.getGenerator();
    generator.planDay(1, document("Config/example.xml"), true);
    ASSERT_EQ(generator.getClientsNumber(), 2);
    cGameConfig& config = getGameConfig();
    config.tests_for_calculate_average_score = 1;
    config.mood_for_calculate_average_score = 2;
    config.additional_order_factor_for_calculate_average_score = 1.5f;
    config.multipliers_for_calculate_average_score[1] = 1.0f;
    EXPECT_EQ(generator.generateAllClients(), 54);
    endLevel();
}

TEST_F(GeneratorScore, TheLevelAsksInTheTimedModeOrWhenEveryModeShowsIt)
{
    cGame& game = buildOn(0);
    planned(game, "Config/two.xml");
    cGameConfig& config = getGameConfig();
    config.setGameMode(false);
    game.generateAllClients();
    EXPECT_EQ(game.getDayClientsCount(), 0);
    config.show_calculated_score_in_all_modes = true;
    game.generateAllClients();
    EXPECT_GT(game.getDayClientsCount(), 0);
    endLevel();
}

TEST_F(GeneratorScore, ACafeLevelWithoutAMultiplierIsAnError)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/two.xml");
    getGameConfig().multipliers_for_calculate_average_score.clear();
    const std::string error = LevelTest::errorOf([&] { generator.generateAllClients(); });
    EXPECT_EQ(error.substr(0, error.find('\n')),
              "cGenerator::generateAllClients(). /Game/Balance/"
              "multipliers_for_calculate_average_score has no multiplier for café level 0");
    endLevel();
}

}  // namespace
