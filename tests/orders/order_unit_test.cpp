// The order unit over the orders world: the drink type from the order's
// first item, the trash picture its unit type names or else the game's
// default order trash (rendered by the build), the error of a type file without the trash icon, the
// cup place and the dirty-table job of a table the trash is left on (the places of
// tests/fixtures/units/order_places.xml, typed by hand), and a trash unit saved and loaded.

#include <functional>

#include "devices/table_unit.h"
#include "files/xml.h"
#include "level/game_config.h"
#include "orders_world.h"
#include "support/memory_file.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace UnitBaseTest;
using TestSupport::cMemoryFile;

namespace
{

// Builds order units and tables from the world's unit data and reads back what the trash leaves on
// them: the icon's picture and the filled cup places.
class OrderUnits : public OrdersWorld
{
protected:
    // A hidden order of the products, with its order unit.
    boost::shared_ptr<cOrderUnit> orderUnitOf(std::initializer_list<const char16_t*> _types)
    {
        // The products are added before the order unit is made, in the order given; the drink type
        // tests depend on which of them comes first.
        cOrderPtr order = newOrder();
        for (const char16_t* type : _types)
            order->addOrderItem(product(type));
        order->createOrderUnit(u"OrderUnit_1_1");
        keep(order->getOrderUnit());
        return order->getOrderUnit();
    }
    cTableUnitPtr table(const char16_t* _name)
    {
        // Each table is made with the same unit type and differs by its name alone, under which
        // the tests expect different cup places.
        cTableUnitPtr unit =
            boost::dynamic_pointer_cast<cTableUnit>(keep(make(_name, u"Mebel_table_for_2")));
        iXML* element = nullptr;
        EXPECT_TRUE(document("Fixtures/order_places.xml")->get("Table", element));
        unit->loadXML(element);
        // The table is made idle only after its places have been loaded, so a test starts with a
        // table in normal use.
        unit->setState(US_IDLE);
        return unit;
    }
    // The resource manager's name of the icon's picture (lower case).
    static String pictureOf(cOrderUnit& _unit)
    {
        // The button is looked up in the current view state, so the unit must already be in its
        // trash state. A missing button gives "no icon", which no expected picture equals, and the
        // test fails without following a null pointer.
        cViewStateButton* icon =
            _unit.getCurrentViewState()->getStateItemButton(String("garbage_icon"));
        return icon ? icon->cState::getPictureName() : String("no icon");
    }
    // The cup places of a table that hold something, as (place, cup).
    static std::vector<std::pair<int, int>> takenCupPlaces(cTableUnit& _table)
    {
        // The pairs come out ordered by place and then by cup, so a test can compare the whole
        // list, and a cup in a wrong place shows as well as a missing one.
        std::vector<std::pair<int, int>> taken;
        const POINTS_VECTOR& points = _table.getAccessPoints();
        for (std::size_t p = 0; p < points.size(); ++p)
            for (std::size_t c = 0; c < points[p].cups.size(); ++c)
                if (points[p].cups[c].cup)
                    taken.emplace_back(int(p), int(c));
        return taken;
    }
};

// Renames the trash icon in the order unit's type file before the world starts, so that the units
// made later have a trash state without the button the code looks for.
class OrderUnitsWithoutIcon : public OrderUnits
{
protected:
    void beforeStart() override
    {
        OrderUnits::beforeStart();
        std::string file = sourceData("Units/OrderUnit.xml");
        const std::size_t at = file.find("Id=\"garbage_icon\"");
        // Without this check a changed source file would leave the icon in place, and the test
        // would fail far from the cause.
        ASSERT_NE(at, std::string::npos);
        // The 17 characters are Id=" (4), garbage_icon (12) and the closing quote (1). Only the id
        // changes, so the file stays well formed.
        file.replace(at, 17, "Id=\"another_icon\"");
        world.writeData("Units/OrderUnit.xml", file);
    }
};

// The same two products in both orders show that position decides: a latte first gives the latte's
// type, a dessert first gives kNoUnitId even though a latte follows.
TEST_F(OrderUnits, TheDrinkTypeIsTheFirstItemsTypeWhenItIsADrink)
{
    cUnitsConfig* config = getUnitsConfig();
    EXPECT_EQ(orderUnitOf({u"CoffeeLatte", u"OrderDessert"})->getDrinkType(),
              config->getUnitTypeId(u"CoffeeLatte"));
    EXPECT_EQ(orderUnitOf({u"OrderDessert", u"CoffeeLatte"})->getDrinkType(), kNoUnitId);
    EXPECT_EQ(orderUnitOf({u"OrderDrink"})->getDrinkType(), config->getUnitTypeId(u"OrderDrink"));
    const boost::shared_ptr<cOrderUnit> unit = orderUnitOf({u"CoffeeLatte"});
    EXPECT_EQ(unit->getName(), u"OrderUnit_1_1");
    EXPECT_EQ(unit->getState(), US_HIDDEN);
    // Order and order unit point at each other.
    EXPECT_EQ(unit->getOrder()->getOrderUnit(), unit);
}

// The game's Game.xml lists the tea's trash alone, as the default; a list of
// an earlier form gave a picture to each drink by its place in a list of the
// order unit's, and those past the first no longer count.
TEST_F(OrderUnits, TrashShowsThePictureItsDrinkNamesElseTheGamesDefault)
{
    const struct
    {
        const char* trace;
        const char16_t* first;
        // The default list put into the game config for this row; where the default is used, its
        // first entry counts.
        std::vector<String> defaults;
        // The expected name in lower case, though the lists above use capitals; empty where
        // neither the drink nor the config gives a picture.
        const char* picture;
    } cases[] = {
        {"a drink with its picture",
         u"CoffeeLatte",
         {"Units/Pictures/order_trash_tea.png"},
         "units/pictures/order_trash_latte.png"},
        {"a drink without one",
         u"OrderDrink",
         {"Units/Pictures/order_trash_tea.png"},
         "units/pictures/order_trash_tea.png"},
        {"a product",
         u"OrderDessert",
         {"Units/Pictures/order_trash_tea.png"},
         "units/pictures/order_trash_tea.png"},
        {"an earlier list",
         u"OrderDessert",
         {"Units/Pictures/order_trash_chocolate.png", "Units/Pictures/order_trash_latte.png"},
         "units/pictures/order_trash_chocolate.png"},
        {"a drink, no default", u"CoffeeLatte", {}, "units/pictures/order_trash_latte.png"},
        {"a product, no default", u"OrderDessert", {}, ""},
    };
    // This has to run before the loop, which overwrites the list in the shared config.
    EXPECT_EQ(getGameConfig().OrderTrashTextures, cases[0].defaults) << "the game's Game.xml";
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.trace);
        getGameConfig().OrderTrashTextures = row.defaults;
        const boost::shared_ptr<cOrderUnit> unit = orderUnitOf({row.first});
        // No table and no seat: the picture depends on the order and the config alone.
        unit->setOrderTrash(cTableUnitPtr(), -1);
        EXPECT_EQ(pictureOf(*unit), row.picture);
        // A name could be set without its picture being found, so the picture itself is checked
        // too: present for a name, absent for the empty one.
        EXPECT_EQ(bool(unit->getCurrentViewState()
                           ->getStateItemButton(String("garbage_icon"))
                           ->cState::getPicture()),
                  *row.picture != 0);
    }
}

TEST_F(OrderUnitsWithoutIcon, TrashWithoutTheIconIsAContentError)
{
    const boost::shared_ptr<cOrderUnit> unit = orderUnitOf({u"CoffeeLatte"});
    std::string error = "no error";
    // The error is thrown as a String, so that is the type caught here. Without a throw the text
    // stays "no error" and the comparison below fails.
    try
    {
        unit->setOrderTrash(cTableUnitPtr(), -1);
    }
    catch (const String& _error)
    {
        // Only the first line is compared. If there is no line break, find gives npos and the
        // whole text is kept.
        error = _error.substr(0, _error.find('\n'));
    }
    EXPECT_EQ(error,
              "cOrderUnit::onStateChanged(). Incorrect OrderUnit.xml. No 'garbage_icon' button id");
}

TEST_F(OrderUnits, TrashLiesInTheSeatsCupPlaceAndMakesTheTableDirty)
{
    struct Row
    {
        const char16_t* table;
        Int seat;
        // Expected (access point, cup) pairs. Seat 0 of the sofa uses cup 3 of point 0, seat 1
        // uses cup 0 of point 1, so the cup index does not follow from the seat. Seat -1 fills no
        // cup, yet the table still becomes the holder and gets its job.
        std::vector<std::pair<int, int>> taken;
    } rows[] = {
        {u"Mebel_sofa", 0, {{0, 3}}},
        {u"Mebel_sofa", 1, {{1, 0}}},
        {u"Mebel_table_for_2_1", 0, {{0, 0}}},
        {u"Mebel_sofa", -1, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(String(WString(row.table).toString()) + " seat " + std::to_string(row.seat));
        cTableUnitPtr place = table(row.table);
        const boost::shared_ptr<cOrderUnit> unit = orderUnitOf({u"CoffeeLatte"});
        unit->setOrderTrash(place, row.seat);
        EXPECT_TRUE(unit->isOrderTrash());
        EXPECT_EQ(unit->getState(), US_TRASH);
        EXPECT_EQ(unit->getHolder(), place);
        EXPECT_EQ(unit->getTable(), place);
        EXPECT_EQ(takenCupPlaces(*place), row.taken);
        EXPECT_TRUE(place->hasHotSpot());
        EXPECT_EQ(place->getHotSpotType(), HST_DirtyTable);
        EXPECT_EQ(place->getHotSpotCondition(), HSC_Table);
    }
}

// Trash gives a table the dirty-table job only if it has none: the waiting bill keeps both its
// type and its condition.
TEST_F(OrderUnits, ATableWithAJobKeepsIt)
{
    cTableUnitPtr place = table(u"Bar");
    place->createHotSpot(HST_WaitBill);
    place->setHotSpotCondition(HSC_Hall);
    orderUnitOf({u"CoffeeLatte"})->setOrderTrash(place, 1);
    EXPECT_EQ(place->getHotSpotType(), HST_WaitBill);
    EXPECT_EQ(place->getHotSpotCondition(), HSC_Hall);
}

TEST_F(OrderUnits, ATrashUnitSavedAndLoadedIsTrashOnTheSameTableWithNoCupPlaceFilled)
{
    cTableUnitPtr place = table(u"Mebel_table_for_2_2");
    boost::shared_ptr<cOrderUnit> unit = orderUnitOf({u"CoffeeLatte", u"OrderDessert"});
    cOrderPtr order = unit->getOrder();
    // The record names products by id, and loading fails on an id without a unit. Keeping the
    // products lets them outlast the order unit that is ended below.
    for (const cOrder::sOrderItem& item : order->getItems())
        keep(item.product);
    unit->setOrderTrash(place, 0);
    cMemoryFile file;
    unit->save(file);
    const Int id = unit->getUniqueId();

    // The unit goes, and with it the trash on the table and its job.
    place->getAccessPoints()[0].cups[0].cup.reset();
    place->removeInsideUnit(unit);
    place->deleteHotSpot(false);
    unit->terminate();
    // The fixture's list holds a pointer to the unit as well. Both that one and the local one must
    // go before the scavenger runs, and the id lookup then proves that the old unit is gone.
    for (cGameUnitPtr& kept : units)
        if (kept == unit)
            kept.reset();
    unit.reset();
    cScavenger::freeAll();
    ASSERT_EQ(cGameUnit::getUnitByUniqueId(ULong(id)), nullptr);

    boost::shared_ptr<cOrderUnit> loaded =
        boost::dynamic_pointer_cast<cOrderUnit>(keep(make(u"OrderUnit_1_1", u"OrderUnit")));
    // Saving left the position at the end of the data, so the file is rewound before it is read.
    file.seek(0, SF_BEGIN);
    loaded->load(file);
    // The checks come after this second step, since loading a unit takes both calls, in this
    // order.
    loaded->post_load();
    EXPECT_EQ(loaded->getState(), US_TRASH);
    EXPECT_TRUE(loaded->isOrderTrash());
    EXPECT_EQ(loaded->getTable(), place);
    EXPECT_EQ(loaded->getHolder(), place);
    EXPECT_EQ(loaded->getDrinkType(), getUnitsConfig()->getUnitTypeId(u"CoffeeLatte"));
    EXPECT_EQ(pictureOf(*loaded), "units/pictures/order_trash_latte.png");
    // The saved fields name the table but no seat, so the cup place stays empty while table,
    // picture and dirty-table job come back.
    EXPECT_TRUE(takenCupPlaces(*place).empty());
    EXPECT_TRUE(place->hasHotSpot());
    EXPECT_EQ(place->getHotSpotType(), HST_DirtyTable);
    ASSERT_TRUE(loaded->getOrder());
    ASSERT_EQ(loaded->getOrder()->getItems().size(), 2u);
    EXPECT_EQ(loaded->getOrder()->getOrderUnit(), loaded);
}

// Only completed products are shown at the order unit: a finished latte
// still waiting for its ingredients is hidden like an open dessert.
TEST_F(OrderUnits, CancellingHidesTheProductsAndLetsGoOfEverything)
{
    const boost::shared_ptr<cOrderUnit> unit =
        orderUnitOf({u"CoffeeLatte", u"OrderDessert", u"CoffeeLatte"});
    cOrderPtr order = unit->getOrder();
    // A position set by hand, so that the latte can match it only by being moved to the order
    // unit.
    unit->setPosition(Vector2(200.0f, 150.0f));
    // The test keeps its own pointers because cancelling empties the item list.
    cProductUnitPtr latte = order->getItems()[0].product;
    cProductUnitPtr dessert = order->getItems()[1].product;
    cProductUnitPtr unmixed = order->getItems()[2].product;
    order->completeItem(0, -1);
    // The flag is set by hand for the first latte only. Completing an item sets done, but a drink
    // with a recipe still waits for its ingredients, as the third item shows.
    order->getItems()[0].ingredientsDone = true;
    order->completeItem(2, -1);
    ASSERT_TRUE(order->getItems()[2].done);
    ASSERT_FALSE(order->getItems()[2].ingredientsDone) << "the latte's recipe has ingredients";
    // All three start out visible, so the hidden states checked below must come from showProducts.
    for (const cProductUnitPtr& each : {latte, dessert, unmixed})
        each->setState(US_IDLE);
    order->showProducts(true);
    EXPECT_EQ(latte->getState(), US_IDLE);
    EXPECT_EQ(latte->getPosition(), unit->getPosition());
    EXPECT_EQ(dessert->getState(), US_HIDDEN);
    EXPECT_EQ(unmixed->getState(), US_HIDDEN) << "done, but its ingredients are missing";

    // Cancelling has to undo the links on both sides, order to unit and unit to order, and hide
    // the latte that was on show.
    order->cancelOrder();
    EXPECT_TRUE(order->isCancelled());
    EXPECT_EQ(latte->getState(), US_HIDDEN);
    EXPECT_TRUE(order->getItems().empty());
    EXPECT_FALSE(order->getOrderUnit());
    EXPECT_FALSE(unit->getOrder());
    EXPECT_EQ(unit->getState(), US_HIDDEN);
}

}  // namespace
