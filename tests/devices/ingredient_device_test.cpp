// The ingredient devices of the game's data (box_world.h): how the syrup
// stand and the pots number their sections, what a release on a section or a
// click on the whole device hands to the drink in hand, with the device's
// sound, and what glows under the cursor.

#include <string>

#include "box_world.h"
#include "clients/client_unit.h"

using namespace UnitBaseTest;

namespace
{

// Places a device by its type name, gives the player something through inHand() and drives the
// device by item_unclicked() for a section or onClicked() for the whole unit. Results are read
// back from the drink's ingredient list, the player's ingredient unit and the sounds played. The
// running flag and the staff drag mode belong to the shared game, so a test that changes them sets
// them back before it ends. A second fixture edits the syrup stand's data before the world starts,
// to reach the error for a bottle that is not there.
class IngredientDevices : public BoxWorld
{
protected:
    boost::shared_ptr<cIngredientDeviceUnit> device(const char16_t* _id)
    {
        // The type name doubles as the unit's id. The cast gives null when the placed unit is of
        // another class; the check is an EXPECT because a fatal assertion cannot be used in a
        // function that returns a value.
        auto unit = boost::dynamic_pointer_cast<cIngredientDeviceUnit>(place(_id, _id));
        EXPECT_TRUE(unit);
        return unit;
    }
};

TEST_F(IngredientDevices, ASyrupStandNumbersItsBottlesAndAddsTheOneReleasedOn)
{
    auto syrups = device(u"SyrupMachine");
    // The context id is the index into the stand's syrup list, so section0, section1 and section2
    // must carry 0, 1 and 2 for a release to pick the right syrup.
    for (Int i = 0; i < 3; ++i)
    {
        const std::string id = "section" + std::to_string(i);
        ASSERT_TRUE(section(syrups, id.c_str())) << id;
        EXPECT_EQ(section(syrups, id.c_str())->getContextId(), i) << id;
    }
    cProductUnitPtr coffee = inHand(u"CoffeeEspresso", 0);
    syrups->item_unclicked(section(syrups, "section1"));
    EXPECT_EQ(coffee->getIngredients(), (std::vector<WString>{u"VanillaSyrup"}));
    EXPECT_TRUE(played("unit_add_sirup"));
    // The syrup shows over the drink and does not react to the cursor.
    ASSERT_TRUE(player->getIngredientUnit());
    EXPECT_EQ(player->getIngredientUnit()->getUnitType()->getName(), WString(u"VanillaSyrup"));
    auto shown = boost::dynamic_pointer_cast<cStaticUnit>(player->getIngredientUnit());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->getHoverLockFlag());

    // The same syrup again, or any once three are in, is not taken.
    syrups->item_unclicked(section(syrups, "section1"));
    // The repeat of section1 took no place in the drink, so these two still fit. The list keeps
    // the order of the releases, not of the sections: vanilla (1), caramel (0), chocolate (2).
    syrups->item_unclicked(section(syrups, "section0"));
    syrups->item_unclicked(section(syrups, "section2"));
    EXPECT_EQ(coffee->getIngredients(),
              (std::vector<WString>{u"VanillaSyrup", u"CaramelSyrup", u"ChocolateSyrup"}));
}

TEST_F(IngredientDevices, EachDeviceHandsItsIngredientWithItsSound)
{
    struct sRow
    {
        const char16_t* device;
        // Null means the device has no sections to aim at and is clicked as a whole.
        const char* section;
        const char16_t* ingredient;
        const char* sound;
    };
    const sRow rows[] = {
        {u"IceMachine", nullptr, u"Ice", "icemachine_filling"},
        {u"MilkFridge", nullptr, u"Milk", "unit_add_sirup"},
        {u"CreamMachine", nullptr, u"Cream", "unit_add_cream"},
        {u"Pots", "section0", u"Cinnamon", "unit_add_flurries"},
        {u"Pots", "section1", u"ChocolatePowder", "unit_add_flurries"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(toUTF8(WString(row.ingredient)));
        // Both pots rows expect the same sound, and so do the milk here and the syrups above, so
        // each row has to be judged on its own sounds.
        newSounds();
        auto unit = device(row.device);
        cProductUnitPtr coffee = inHand(u"CoffeeEspresso", 0);
        if (row.section)
            unit->item_unclicked(section(unit, row.section));
        else
            unit->onClicked(player);
        EXPECT_EQ(coffee->getIngredients(), (std::vector<WString>{row.ingredient}));
        EXPECT_TRUE(played(row.sound));
        // The pots are placed twice under one id, so the hand and the units of a row are cleared
        // before the next row places its own.
        player->deleteHoldingProduct();
        endUnits(units);
    }
}

TEST_F(IngredientDevices, ASingleIngredientDeviceWorksForAProductInHandOnly)
{
    auto ice = device(u"IceMachine");
    for (const Int hold : {Int(cPlayerUnit::HOLD_NOTHING), Int(cPlayerUnit::HOLD_CART),
                           Int(cPlayerUnit::HOLD_GARBAGE)})
    {
        SCOPED_TRACE(hold);
        // getHoldType() returns a reference, so the kind of hold is set directly, with no cart or
        // garbage unit behind it. That is enough here, as the device is expected to refuse by the
        // kind alone.
        player->getHoldType() = hold;
        EXPECT_FALSE(ice->isOverlayableAndClickable());
        ice->onClicked(player);
        EXPECT_FALSE(played("icemachine_filling"));
        EXPECT_FALSE(player->getIngredientUnit());
    }
    player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
    inHand(u"CoffeeEspresso", 0);
    EXPECT_TRUE(ice->isOverlayableAndClickable());
    // The ice machine glows as a whole, so its section stays dark even while a product is held.
    // The pots behave the other way round.
    EXPECT_FALSE(ice->isItemOverlayableAndClickable(section(ice, "section0")));
    // The product is still in hand, so the lost glow can come from the drag mode alone.
    game().setStaffDragMode(1);
    EXPECT_FALSE(ice->isOverlayableAndClickable());
    game().setStaffDragMode(0);
}

TEST_F(IngredientDevices, PotsGlowBySectionAndOnlyForAProductInHand)
{
    auto pots = device(u"Pots");
    cViewStateButton* pot = section(pots, "section0");
    ASSERT_TRUE(pot);
    EXPECT_FALSE(pots->isOverlayableAndClickable());
    EXPECT_FALSE(pots->isItemOverlayableAndClickable(pot));
    inHand(u"CoffeeEspresso", 0);
    // The same hand makes the section glow but not the unit, which keeps the whole-device click
    // out of play for a device with several ingredients.
    EXPECT_FALSE(pots->isOverlayableAndClickable()) << "never as a whole";
    EXPECT_TRUE(pots->isItemOverlayableAndClickable(pot));
    // Mode 2 is tried here and mode 1 on the ice machine; both must put the glow out.
    game().setStaffDragMode(2);
    EXPECT_FALSE(pots->isItemOverlayableAndClickable(pot));
    game().setStaffDragMode(0);
    // A click on the pots as a whole hands nothing over.
    pots->onClicked(player);
    EXPECT_FALSE(player->getIngredientUnit());
}

TEST_F(IngredientDevices, AReleaseOnASectionTheNumberingDidNotReachChangesNothing)
{
    struct sRow
    {
        const char16_t* device;
        // -7 is a marker of this table and is never written to a button: it leaves the id as the
        // device set it, which is expected to be -1. The other values are written to the button.
        // With three syrups the valid ids are 0 to 2, so -1 lies just before the list and 3 just
        // past it.
        Int context_id;
    };
    // The ice machine's shelf is never numbered; the syrup stand's third
    // bottle is given ids outside its list.
    const sRow rows[] = {{u"IceMachine", -7}, {u"SyrupMachine", -1}, {u"SyrupMachine", 3}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.context_id);
        auto unit = device(row.device);
        // The ice machine is tried on section0, the syrup stand on section2, whose proper id would
        // be 2.
        cViewStateButton* shelf =
            section(unit, WString(row.device) == u"IceMachine" ? "section0" : "section2");
        ASSERT_TRUE(shelf);
        if (row.context_id != -7)
            shelf->setContextId(row.context_id);
        else
            EXPECT_EQ(shelf->getContextId(), -1);
        cProductUnitPtr coffee = inHand(u"CoffeeEspresso", 0);
        unit->item_unclicked(shelf);
        // Both the drink and the unit shown over it are checked, so an id outside the list must be
        // dropped before either is touched.
        EXPECT_TRUE(coffee->getIngredients().empty());
        EXPECT_FALSE(player->getIngredientUnit());
        player->deleteHoldingProduct();
        endUnits(units);
    }
}

TEST_F(IngredientDevices, ASectionReleaseNeedsARunningGameAndAProductInHand)
{
    auto syrups = device(u"SyrupMachine");
    cProductUnitPtr coffee = inHand(u"CoffeeEspresso", 0);
    // Each obstacle is lifted before the next is set up, so each release is refused for one
    // reason: a stopped game, an inactive selection button, then a cart in the hand.
    game().setRunning(false);
    syrups->item_unclicked(section(syrups, "section0"));
    game().setRunning(true);
    syrups->getSelectionButton()->setInactive(true);
    syrups->item_unclicked(section(syrups, "section0"));
    syrups->getSelectionButton()->setInactive(false);
    // One check covers both releases above, since either one getting through would leave a syrup
    // in the list.
    EXPECT_TRUE(coffee->getIngredients().empty());
    player->deleteHoldingProduct();
    player->getHoldType() = cPlayerUnit::HOLD_CART;
    syrups->item_unclicked(section(syrups, "section0"));
    // The local pointer still reaches the coffee after the hand has let it go, so a syrup added to
    // it by the release with the cart would show here.
    EXPECT_TRUE(coffee->getIngredients().empty());
    player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
}

TEST_F(IngredientDevices, APaperOrderInHandTakesNoIngredient)
{
    auto syrups = device(u"SyrupMachine");
    cProductUnitPtr order = inHand(u"CoffeeEspresso", 1);
    // The state alone turns the held coffee into a paper order; the same product in its usual
    // state takes the syrup in the tests above.
    order->setState(US_ORDER_LABEL);
    syrups->item_unclicked(section(syrups, "section0"));
    EXPECT_TRUE(order->getIngredients().empty());
    // A dessert is no drink: it takes none either.
    player->deleteHoldingProduct();
    cProductUnitPtr cake = inHand(u"Cake", 0);
    syrups->item_unclicked(section(syrups, "section0"));
    EXPECT_TRUE(cake->getIngredients().empty());
}

TEST_F(IngredientDevices, AfterTheSyrupTipASectionClickPointsAtTheClientWaitingForIt)
{
    cTutorialManager* tutorial = getTutorialManager();
    tutorial->setEnabled(true);
    auto syrups = device(u"SyrupMachine");
    cGameUnitPtr client = place(u"client_1", u"student");
    // The tip needs a client who waits: the order is tied to the client, lists a coffee of level
    // 1, and is handed to the client before the waiting hot spot is created.
    cOrderPtr order(new cOrder(client));
    order->addOrderItem(
        boost::dynamic_pointer_cast<cProductUnit>(keep(make(u"wanted", u"CoffeeEspresso", 1))));
    auto waiting = boost::dynamic_pointer_cast<cClientUnit>(client);
    ASSERT_TRUE(waiting);
    waiting->setClientOrder(order);
    client->createHotSpot(HST_WaitOrder);

    // Before the syrup tip is done, nothing.
    inHand(u"CoffeeEspresso", 0);
    syrups->item_unclicked(section(syrups, "section0"));
    // -1 stands for no active tip.
    EXPECT_EQ(tutorial->getActiveTipIndex(), -1);

    tutorial->setDone(TIP24_SYRUP_MACHINE);
    // The first release used section0, and a syrup already in the drink is not taken again, so
    // this one goes to another bottle.
    syrups->item_unclicked(section(syrups, "section1"));
    EXPECT_EQ(tutorial->getActiveTipIndex(), 25);
    EXPECT_EQ(cGameUnit::getTutorTarget(), client);

    // The order was built on the client and then given to it, so the hot spot and the order's
    // pointers are let go by hand at the end.
    client->deleteHotSpot(false);
    order->resetSharedPtrs();
}

// Runs the world on a syrup stand whose look lacks the state for section2. The change has to be
// made in beforeStart(), ahead of any unit being placed from that data.
class SyrupStandWithoutThirdBottle : public BoxWorld
{
protected:
    void beforeStart() override
    {
        BoxWorld::beforeStart();
        std::string file = sourceData("Units/SyrupMachine.xml");
        const std::size_t at = file.find("<State Id=\"section2\"");
        // Stops here if the state is not found, since erase() would throw on a start position of
        // npos.
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = file.find("/>", at);
        // The + 2 takes in the two characters of the closing mark. With at = 100 and end = 140, 42
        // characters go, from 100 to 141. This relies on the state being a self-closing element.
        file.erase(at, end + 2 - at);
        world.writeData("Units/SyrupMachine.xml", file);
    }
};

TEST_F(SyrupStandWithoutThirdBottle, TheFirstLookNamesTheTypeFile)
{
    // Stays empty if place() does not throw, and then both searches below fail, so a missing error
    // cannot pass unnoticed.
    std::string error;
    try
    {
        place(u"SyrupMachine", u"SyrupMachine");
    }
    catch (const String& _trail)
    {
        error = _trail;
    }
    EXPECT_NE(error.find("cIngredientDeviceUnit::onStateChanged(). Incorrect SyrupMachine.xml. No "
                         "section button id"),
              std::string::npos)
        << error;
    // The text must also carry the quoted signature of the function that raised the error, besides
    // the message itself.
    EXPECT_NE(error.find("\"void cIngredientDeviceUnit::onStateChanged()\""), std::string::npos)
        << error;
}

}  // namespace
