// The work-order job's first half on the demo level (cafe_floor_world.h): a
// barista takes the job of a client waiting for its order, finds where the
// item comes from, walks there and makes it, in frames of 1/60 s. Every
// staff member is first taken off whatever it does, so that the test says
// who prepares. The chat draw is switched off (factor 1) unless a test says
// otherwise. The hand-over to the client is another chain: a pass is
// followed here up to the moment the product is ready in the hand.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actions/move_to_unit_action.h"
#include "cafe_floor_world.h"
#include "clients/client_unit.h"
#include "devices/drink_device_unit.h"
#include "devices/ingredient_device_unit.h"
#include "devices/product_box_unit.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "units/hot_spot_types.h"

using namespace CafeFloorTest;

namespace
{

struct sItem
{
    const char16_t* type;
    Int level;
};

class PrepareJob : public CafeFloorWorld
{
protected:
    void SetUp() override
    {
        CafeFloorWorld::SetUp();
        if (HasFatalFailure())
            return;
        frames();
        for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
            offDuty(*staff);
        m_factor = getGameConfig().continue_prepare_order_factor_else_babble;
        getGameConfig().continue_prepare_order_factor_else_babble = 1.0f;
    }

    void TearDown() override
    {
        getGameConfig().continue_prepare_order_factor_else_babble = m_factor;
        for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
            offDuty(*staff);
        for (cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        for (cClientUnitPtr& client : m_clients)
        {
            if (client->hasHotSpot())
                client->deleteHotSpot(false);
            client->terminate();
        }
        m_clients.clear();
        m_watched.clear();
        for (cGameUnitPtr& placed : m_placed)
            placed->terminate();
        m_placed.clear();
        CafeFloorWorld::TearDown();
    }

    template <class T = cGameUnit>
    boost::shared_ptr<T> unit(const char16_t* _id) const
    {
        auto found = boost::dynamic_pointer_cast<T>(m_game->getUnitById(_id));
        EXPECT_TRUE(found) << WString(_id).toString();
        return found;
    }

    // A client offering its wait-order job for the items, its
    // waiting-for-product flag set as the order taker leaves it.
    cClientUnitPtr client(const std::vector<sItem>& _items)
    {
        auto made = boost::dynamic_pointer_cast<cClientUnit>(make(u"client_1", u"student"));
        EXPECT_TRUE(made);
        made->setParent(nullptr);
        made->setPosition(Vector2(480.0f, 400.0f));
        made->setState(US_IDLE);
        cOrderPtr order(new cOrder(made));
        for (const sItem& item : _items)
            order->addOrderItem(cOrder::createOrderComponent(u"Wanted", item.type, item.level));
        made->setClientOrder(order);
        made->createHotSpot(HST_WaitOrder);
        made->setWaitingForProduct(true);
        m_orders.push_back(order);
        m_clients.push_back(made);
        return made;
    }
    cOrder& orderOf(const cClientUnitPtr& _client) { return *_client->getOrder(); }

    // The staff member takes the client's job and starts it.
    void prepare(const cStaffUnitPtr& _staff, const cClientUnitPtr& _client)
    {
        _client->acceptProcessing(_staff);
        ASSERT_EQ(_staff->getStaffCurrentJob(), _client);
        m_watched = {{_staff, {}}};
        _staff->startJob();
        record();
    }

    // What the staff member shows now: its state, and for a walk where to.
    static std::string label(const cStaffUnitPtr& _staff)
    {
        std::string text = _staff->getStateName().toString();
        if (auto walk = boost::dynamic_pointer_cast<cMoveToUnitAction>(_staff->getActionItem()))
            if (walk->isActive() && walk->getDstUnit())
                text += ">" + walk->getDstUnit()->getName().toString();
        return text;
    }
    void record()
    {
        for (auto& watched : m_watched)
            LevelTest::noteState(watched.second, label(watched.first));
        for (auto& device : m_device_states)
            LevelTest::noteState(device.second,
                                 unit(device.first.c_str())->getStateName().toString());
    }
    // One frame of the watched staff members, then what they and the
    // watched devices show.
    void frame()
    {
        for (auto& watched : m_watched)
            watched.first->process();
        record();
    }
    // Frames until _done holds, at most _most; the count run.
    template <class F>
    Int runUntil(F _done, Int _most = 3000)
    {
        return LevelTest::runFrames([&] { return !_done(); }, [this] { frame(); }, _most);
    }
    void watchDevice(const std::u16string& _id)
    {
        m_device_states[_id] = {};
        record();
    }
    const std::vector<std::string>& stretches() const { return m_watched.front().second; }
    // The stretches, the first _count of them.
    std::vector<std::string> firstStretches(std::size_t _count) const
    {
        std::vector<std::string> seen = stretches();
        if (seen.size() > _count)
            seen.resize(_count);
        return seen;
    }
    static std::vector<std::string> names(const cGameUnitPtr& _product)
    {
        std::vector<std::string> out;
        if (auto product = boost::dynamic_pointer_cast<cProductUnit>(_product))
            for (const WString& name : product->getIngredients())
                out.push_back(name.toString());
        return out;
    }
    // The drink is made and the hand-over to the client begins: every
    // ingredient done, the cup in the hand, hidden while it is given.
    static Bool handingOver(const cStaffUnitPtr& _staff)
    {
        return _staff->getOrderItem().ingredientsDone && _staff->getHoldingProduct() &&
               _staff->getStateName() == u"put_order";
    }
    boost::shared_ptr<cDrinkDeviceUnit> withCup(const char16_t* _id)
    {
        auto device = unit<cDrinkDeviceUnit>(_id);
        device->addCupUnit();
        return device;
    }

    Float m_factor = 1.0f;
    std::vector<cOrderPtr> m_orders;
    std::vector<cClientUnitPtr> m_clients;
    std::vector<cGameUnitPtr> m_placed;
    std::vector<std::pair<cStaffUnitPtr, std::vector<std::string>>> m_watched;
    std::map<std::u16string, std::vector<std::string>> m_device_states;
};

TEST_F(PrepareJob, TheLatteIsMadeAtItsMachineTheFridgeAndTheSyrupThenTheCakeComesFromItsBox)
{
    const cClientUnitPtr wanting = client({{u"CoffeeLatte", 1}, {u"Cake", 0}});
    const auto latte = withCup(u"LatteMachine");
    const auto cakes = unit<cProductBoxUnit>(u"CakeBox");
    cakes->onStartLevel();
    ASSERT_GT(cakes->getProductAmount(0), 0u);
    watchDevice(u"MilkFridge");
    watchDevice(u"SyrupMachine");

    // Steps 1-5: item 0 (the flag set), its machine, the cup, the milk, the
    // syrup.
    const cStaffUnitPtr barista = unit<cStaffUnit>(u"BaristaWoman");
    prepare(barista, wanting);
    EXPECT_FALSE(wanting->isWaitingForProduct());
    EXPECT_EQ(barista->getOrderItemProduct()->getUnitType()->getName(), u"CoffeeLatte");
    ASSERT_LT(runUntil([&] { return handingOver(barista); }), 3000)
        << testing::PrintToString(stretches());
    // Arrivals turn idle and start the work in the same frame.
    const std::vector<std::string> expected = {"move>LatteMachine",        "take_cup",
                                               "walk_podnos>MilkFridge",   "add_ice",
                                               "walk_podnos>SyrupMachine", "add_syrup"};
    EXPECT_EQ(firstStretches(expected.size()), expected);
    EXPECT_EQ(names(barista->getHoldingProduct()),
              (std::vector<std::string>{"Milk", "VanillaSyrup"}));
    EXPECT_EQ(barista->getHoldingProduct()->getState(), US_HIDDEN);
    EXPECT_EQ(latte->getCupsAmount(), 0);
    EXPECT_EQ(m_device_states[u"MilkFridge"], (std::vector<std::string>{"idle", "work", "idle"}));
    EXPECT_EQ(m_device_states[u"SyrupMachine"], (std::vector<std::string>{"idle"}))
        << "syrups leave their device alone";

    // Step 6 is the hand-over, whose own steps are tested with serving: here
    // the drink is taken as done and the job given back.
    orderOf(wanting).completeItem(0, -1);
    wanting->returnProcessing(false);
    offDuty(*barista);

    // Step 7: the next staff member gets the cake from its box.
    const cStaffUnitPtr other = unit<cStaffUnit>(u"BaristaMan");
    const UInt cakes_before = cakes->getProductAmount(0);
    prepare(other, wanting);
    EXPECT_EQ(other->getWorkDevice(), cakes);
    ASSERT_LT(runUntil([&] { return handingOver(other); }), 3000)
        << testing::PrintToString(stretches());
    // The box stands by the client: the cake is handed over from there.
    const std::vector<std::string> cake_walk = {"move>CakeBox", "take_cup", "put_order"};
    EXPECT_EQ(firstStretches(cake_walk.size()), cake_walk);
    const cGameUnitPtr cake = other->getHoldingProduct();
    EXPECT_EQ(cake->getName(), u"holding_product");
    EXPECT_EQ(cake->getUnitType()->getName(), u"Cake");
    EXPECT_EQ(cake->getUpgradeLevel(), 0);
    EXPECT_EQ(cake->getState(), US_HIDDEN);
    EXPECT_EQ(cakes->getProductAmount(0), cakes_before - 1);
    EXPECT_FALSE(other->getWorkDevice());
}

TEST_F(PrepareJob, AReadyCupOnATableBeatsEveryDevice)
{
    const cClientUnitPtr wanting = client({{u"CoffeeLatte", 1}});
    withCup(u"LatteMachine");
    auto table = unit<cTableUnit>(u"Table1");
    const cProductUnitPtr cup = product(u"CoffeeLatte", 1);
    table->addProductAtCupPoint(cup, 0);

    const cStaffUnitPtr barista = unit<cStaffUnit>(u"BaristaWoman");
    prepare(barista, wanting);
    EXPECT_EQ(barista->getTargetUnit(), table);
    EXPECT_FALSE(barista->getWorkDevice());
    table->removeInsideUnit(cup);
}

TEST_F(PrepareJob, TheReadyCupNearestTheStaffMemberIsFound)
{
    auto near_table = unit<cTableUnit>(u"Table1");
    auto far_table = unit<cTableUnit>(u"Table2");
    const cProductUnitPtr wanted = product(u"CoffeeLatte", 1);
    const Vector2 by_table1 = near_table->getPosition();
    struct sCase
    {
        const char* what;
        const char16_t* drink;
        Int level;
        eUnitState state;
        Bool found;
    };
    const sCase cases[] = {
        {"the same drink and level", u"CoffeeLatte", 1, US_IDLE, true},
        {"another drink", u"Tea", 1, US_IDLE, false},
        {"another level", u"CoffeeLatte", 2, US_IDLE, false},
        {"a cup being carried", u"CoffeeLatte", 1, US_CARRY, false},
    };
    EXPECT_FALSE(m_game->findReadyProduct(by_table1, wanted)) << "no cup on any table";
    const cProductUnitPtr far_cup = product(u"CoffeeLatte", 1);
    far_table->addProductAtCupPoint(far_cup, 0);
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        cProductUnitPtr near_cup =
            boost::dynamic_pointer_cast<cProductUnit>(make(u"product", row.drink, row.level));
        near_table->addProductAtCupPoint(near_cup, 0);
        near_cup->setState(row.state);
        EXPECT_EQ(m_game->findReadyProduct(by_table1, wanted), row.found ? near_table : far_table);
        // Gone, and its point free for the next case.
        near_table->removeInsideUnit(near_cup);
        near_cup->terminate();
        cGameUnitPtr gone = near_cup;
        near_cup.reset();
        release(gone);
    }
}

TEST_F(PrepareJob, TheEspressoMachineWhoseIdSortsFirstIsUsedEvenWhileItWorks)
{
    const cClientUnitPtr wanting = client({{u"CoffeeEspresso", 0}});
    const auto first = unit<cDrinkDeviceUnit>(u"EspressoMachine");
    // The level's second machine comes at a later café level: one is set
    // up under an id that sorts after the first's.
    const auto second = boost::dynamic_pointer_cast<cDrinkDeviceUnit>(
        make(u"EspressoMachineB", u"EspressoMachine"));
    ASSERT_TRUE(second);
    second->setParent(nullptr);
    m_game->addUnitInUnitsList(second);
    second->setState(US_IDLE);
    second->onStartLevel();
    second->addCupUnit();
    m_placed.push_back(second);
    first->startWorkDevice();
    ASSERT_TRUE(first->isWork());
    ASSERT_EQ(first->getCupsAmount(), 0);

    const cStaffUnitPtr barista = unit<cStaffUnit>(u"BaristaWoman");
    prepare(barista, wanting);
    EXPECT_EQ(barista->getWorkDevice(), first);
    // At the working machine without a cup it moves on without waiting.
    ASSERT_LT(runUntil([&] { return barista->getStaffCurrentJob() != wanting; }), 3000);
    const std::vector<std::string> expected = {"move>EspressoMachine", "idle"};
    EXPECT_EQ(firstStretches(expected.size()), expected);
    EXPECT_EQ(barista->getStaffPreviousJob(), wanting);
    EXPECT_FALSE(barista->getWorkDevice());
    EXPECT_TRUE(first->isWork());
    EXPECT_EQ(second->getCupsAmount(), 1) << "the other machine's cup stays";
    EXPECT_TRUE(wanting->isWaitingOrder()) << "the job is offered again";
}

TEST_F(PrepareJob, AnIngredientNoDeviceGivesIsSkippedAndARepeatedOneFinishes)
{
    struct sCase
    {
        const char* what;
        std::vector<const char16_t*> recipe;
        std::vector<std::string> added;
    };
    const sCase cases[] = {
        {"mint is given by no device", {u"Mint", u"Milk"}, {"Milk"}},
        {"milk twice", {u"Milk", u"Milk"}, {"Milk"}},
        {"a fourth ingredient",
         {u"Milk", u"VanillaSyrup", u"Cinnamon", u"CaramelSyrup"},
         {"Milk", "VanillaSyrup", "Cinnamon"}},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        const cClientUnitPtr wanting = client({{u"CoffeeLatte", 0}});
        cOrder::sOrderItem& item = orderOf(wanting).getOrderItemByIdx(0);
        item.ingredients.clear();
        for (const char16_t* name : row.recipe)
            item.ingredients.emplace_back(name, false);
        item.checkAllIngredsCompleted();
        withCup(u"LatteMachine");

        const cStaffUnitPtr barista = unit<cStaffUnit>(u"BaristaWoman");
        prepare(barista, wanting);
        ASSERT_LT(runUntil([&] { return handingOver(barista); }), 5000);
        EXPECT_EQ(names(barista->getHoldingProduct()), row.added);
        for (const cOrder::INGREDIENT& ingredient : barista->getOrderItem().ingredients)
            EXPECT_TRUE(ingredient.second) << ingredient.first.toString();
        EXPECT_EQ(unit(u"MilkFridge")->getState(), US_IDLE);

        offDuty(*barista);
        barista->deleteHoldingProduct();
        wanting->deleteHotSpot(false);
        wanting->terminate();
        m_clients.pop_back();
    }
}

TEST_F(PrepareJob, TheIngredientSetsTheAddingLookAndColdOnesSetTheDeviceWorking)
{
    const cStaffUnitPtr barista = unit<cStaffUnit>(u"BaristaWoman");
    const auto fridge = unit<cDeviceUnit>(u"MilkFridge");
    struct sCase
    {
        const char16_t* ingredient;
        eUnitState staff;
        eUnitState device;
    };
    const sCase cases[] = {
        {u"Ice", US_ADD_ICE, US_WORK},
        {u"DrinkIcecream", US_ADD_ICE, US_WORK},
        {u"Milk", US_ADD_ICE, US_WORK},
        {u"Cream", US_ADD_SYRUP, US_IDLE},
        {u"ChocolateSyrup", US_ADD_SYRUP, US_IDLE},
        {u"VanillaSyrup", US_ADD_SYRUP, US_IDLE},
        {u"MintSyrup", US_ADD_SYRUP, US_IDLE},
        {u"CaramelSyrup", US_ADD_SYRUP, US_IDLE},
        {u"Cinnamon", US_ADD_POWDER, US_IDLE},
        {u"Mint", US_ADD_POWDER, US_IDLE},
        {u"Nuts", US_ADD_POWDER, US_IDLE},
        {u"ChocolatePowder", US_ADD_POWDER, US_IDLE},
        {u"Sugar", US_IDLE, US_IDLE},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(WString(row.ingredient).toString());
        barista->setState(US_IDLE);
        fridge->setState(US_IDLE);
        barista->setWorkDevice(fridge);
        barista->setHoldingProduct(product(u"CoffeeLatte"));
        EXPECT_TRUE(barista->addIngredient(row.ingredient));
        EXPECT_EQ(barista->getState(), row.staff);
        EXPECT_EQ(fridge->getState(), row.device);
        EXPECT_FALSE(barista->addIngredient(row.ingredient)) << "a repeat is refused";
    }
    barista->setState(US_IDLE);
    fridge->setState(US_IDLE);
    barista->setHoldingProduct(product(u"Cake"));
    EXPECT_FALSE(barista->addIngredient(u"Milk")) << "a cake takes no ingredient";
    EXPECT_EQ(barista->getState(), US_IDLE);
    EXPECT_EQ(fridge->getState(), US_IDLE);
    barista->setHoldingProduct(cGameUnitPtr());
    barista->setWorkDevice(cDeviceUnitPtr());
}

}  // namespace

namespace
{

// Every ingredient a drink of the game's data names is given by an
// ingredient device of the demo café, and shown with one of the three
// adding looks.
TEST_F(PrepareJob, EveryRecipeIngredientHasADeviceOnTheDemoFloorAndAnAddingLook)
{
    UNIT_TYPES_LIST drinks;
    getUnitsConfig()->getUnitTypesByCategory(u"drink", drinks);
    ASSERT_FALSE(drinks.empty());
    const cStaffUnitPtr barista = unit<cStaffUnit>(u"BaristaWoman");
    Int checked = 0;
    for (const auto& entry : drinks)
        for (Int level = 0; level < entry.second->getUpgradesCount(); ++level)
            for (const WString& name : entry.second->getUpgrade(level)->getIngredients())
            {
                SCOPED_TRACE(entry.second->getName().toString() + " " + std::to_string(level) +
                             ": " + name.toString());
                EXPECT_TRUE(m_game->getProducedDevice(name));
                barista->setState(US_IDLE);
                barista->setHoldingProduct(product(entry.second->getName().c_str()));
                ASSERT_TRUE(barista->addIngredient(name));
                EXPECT_NE(barista->getState(), US_IDLE);
                ++checked;
            }
    EXPECT_GT(checked, 0);
    barista->setHoldingProduct(cGameUnitPtr());
}

}  // namespace
