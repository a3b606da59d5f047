// The unit factory over the game's own Units.xml and type files: the kind
// and unit class each category and id choose, the errors of a staff id with
// no kind, of a type without a record and of a type without its file, the
// unique ids and the registry, the state of a new unit, the preview copy,
// and the end of a unit's life.

#include <typeinfo>

#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "devices/device_kinds.h"
#include "devices/table_unit.h"
#include "graphics_world.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "unit_base_world.h"
#include "units/static_kinds.h"

using namespace UnitBaseTest;

namespace
{

class UnitFactory : public UnitBaseWorld
{
};

TEST_F(UnitFactory, TheCategoryAndTheIdChooseTheKind)
{
    // The kind is held by reference because std::type_info cannot be copied; the objects typeid
    // yields live until the program ends.
    struct sRow
    {
        const char16_t* id;
        const char16_t* type;
        eUnitClass unit_class;
        const std::type_info& kind;
    };
    // Several rows differ in one input to show which one decides. The id Walls gives a larder with
    // the type walls, but a product box with the type CakeBox. The match is case-sensitive: walls
    // and Member_x fall back to the plain kinds. The text member_ also counts inside an id, as in
    // group1_member_2. The type courier becomes a courier or a musician by its id alone.
    const sRow rows[] = {
        {u"Player", u"player", 5, typeid(cPlayerUnit)},
        {u"BaristaMan", u"BaristaMan", 6, typeid(cBaristaUnit)},
        {u"BaristaWoman", u"BaristaWoman", 6, typeid(cBaristaUnit)},
        {u"WaiterMan", u"WaiterMan", 7, typeid(cWaiterUnit)},
        {u"Courier", u"courier", 8, typeid(cCourierUnit)},
        {u"Musician", u"courier", 9, typeid(cMusicianUnit)},
        {u"member_x", u"student", 3, typeid(cMemberUnit)},
        {u"group1_member_2", u"student", 3, typeid(cMemberUnit)},
        {u"Member_x", u"student", 2, typeid(cClientUnit)},
        {u"Client7", u"student", 2, typeid(cClientUnit)},
        {u"EspressoMachine", u"EspressoMachine", 12, typeid(cDrinkDeviceUnit)},
        {u"CakeBox", u"CakeBox", 13, typeid(cProductBoxUnit)},
        {u"Walls", u"walls", 16, typeid(cLarderUnit)},
        {u"Walls", u"CakeBox", 13, typeid(cProductBoxUnit)},
        {u"walls", u"walls", 10, typeid(cStaticUnit)},
        {u"Table1", u"Mebel_table_for_2", 15, typeid(cTableUnit)},
        {u"Order1", u"OrderUnit", 17, typeid(cOrderUnit)},
        {u"Coffee1", u"CoffeeEspresso", 18, typeid(cProductUnit)},
        {u"Cake1", u"Cake", 18, typeid(cProductUnit)},
        {u"Garbage1", u"Garbage", 19, typeid(cGarbageUnit)},
        {u"Chair1", u"chair", 10, typeid(cStaticUnit)},
        {u"Flowers", u"flowers", 10, typeid(cStaticUnit)},
        {u"Dustbin", u"dustbin", 10, typeid(cStaticUnit)},
        {u"Entrance", u"entrance", 10, typeid(cStaticUnit)},
        {u"BarQueue", u"bar_queue", 10, typeid(cStaticUnit)},
        {u"Floor", u"floor", 10, typeid(cStaticUnit)},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(toUTF8(WString(row.id)) + " of " + toUTF8(WString(row.type)));
        cGameUnitPtr unit = make(row.id, row.type);
        // Asserted because the checks below dereference the pointer.
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->getUnitClass(), row.unit_class);
        // typeid has to be given the object and not the pointer: on a reference to a polymorphic
        // class it yields the dynamic type, which is what the row names.
        const cGameUnit& made = *unit;
        EXPECT_EQ(typeid(made), row.kind);
        EXPECT_EQ(unit->getName(), WString(row.id));
        EXPECT_EQ(unit->getUnitTypeId(), typeId(row.type));
        EXPECT_EQ(unit->getSelfPtr(), unit) << "the unit's own pointer shares the factory's";
        release(unit);
    }
}

TEST_F(UnitFactory, ABaristaGreetsWithTheHelloIconForASecond)
{
    for (const char16_t* id : {u"BaristaMan", u"BaristaWoman"})
    {
        SCOPED_TRACE(toUTF8(WString(id)));
        // The id serves as the type as well, since both baristas have a type of the same name.
        cGameUnitPtr unit = make(id, id);
        auto barista = boost::dynamic_pointer_cast<cBaristaUnit>(unit);
        ASSERT_TRUE(barista);
        barista->show();
        EXPECT_EQ(barista->sayHello(), 1.0f);
        ASSERT_NE(barista->getBubbleAggregator(), nullptr);
        EXPECT_EQ(barista->getBubbleAggregator()->getIconType(), 0) << "the hello icon";
        EXPECT_TRUE(barista->getConversation());
        barista->endSayHello();
        // The cast pointer is a second owner of the unit, so it is dropped first and release is
        // handed the last reference.
        barista.reset();
        release(unit);
    }
}

TEST_F(UnitFactory, AStaffIdWithoutAKindATypeWithoutARecordAndATypeWithoutItsFileFail)
{
    // A type the registry knows by name only, and one with a record but no
    // file "Units/nope.xml".
    const UnitTypeId unknown = m_config->getUnitTypeId(u"never_listed");
    const std::string item_text = "<Unit Name=\"nope\" Category=\"interior\"/>";
    cXML item(item_text.c_str(), Int(item_text.size()));
    m_config->createUnitType(u"nope", &item);

    struct sRow
    {
        const char16_t* id;
        UnitTypeId type;
        std::string error;
    };
    // The ids of staff are case-sensitive too: player fails where Player makes the player unit.
    // The two Thing rows fail at different stages, the first for want of a record, the second with
    // a record but no type file.
    const sRow rows[] = {
        {u"Janitor", typeId(u"courier"), "cGameUnit::createUnit(): unknown staff unit 'Janitor'"},
        {u"player", typeId(u"player"), "cGameUnit::createUnit(): unknown staff unit 'player'"},
        {u"Thing", unknown,
         "cGameUnit::createUnit(): unknown unit type " + std::to_string(unknown)},
        {u"Thing", typeId(u"nope"), "cGameUnit::createUnit(): Units/nope.xml was not found"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.error);
        const std::string error = GraphicsTest::errorOf(
            [&] { cGameUnit::createUnit(row.id, row.type, 0, Vector2(1.0f, 2.0f), 0); });
        // rfind with position 0 can match at the very start only, so this is a prefix check; the
        // trail of guards follows the message and is looked at separately.
        EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
        EXPECT_NE(error.find("cGameUnitPtr cGameUnit::createUnit(WString id, UnitTypeId type"),
                  std::string::npos)
            << "the factory's guard adds itself to the trail";
        // A half-built unit is released on the way and goes at the next
        // clean-up.
        cScavenger::freeAll();
        // Checked in each row, so a unit left over from one failure is reported there and not in a
        // later row.
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0);
    }
}

TEST_F(UnitFactory, UniqueIdsCountUpAndStartAgainOnceNoUnitIsAlive)
{
    cGameUnitPtr first = make(u"Chair1", u"chair");
    cGameUnitPtr second = make(u"Table1", u"Mebel_table_for_2");
    cGameUnitPtr third = make(u"Player", u"player");
    EXPECT_EQ(first->getUniqueId(), 0);
    EXPECT_EQ(second->getUniqueId(), 1);
    EXPECT_EQ(third->getUniqueId(), 2);
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 3);

    // The registry is ordered by unique id, whatever the addresses.
    std::vector<Int> ids;
    for (const cGameUnit* unit : cGameUnit::getAllUnits())
        ids.push_back(unit->getUniqueId());
    EXPECT_EQ(ids, (std::vector<Int>{0, 1, 2}));
    EXPECT_EQ(cGameUnit::getUnitByUniqueId(1), second.get());
    // The largest unsigned value stands for an id of -1, which must find nothing and not the first
    // or the last unit.
    EXPECT_EQ(cGameUnit::getUnitByUniqueId(ULong(-1)), nullptr);
    EXPECT_EQ(cGameUnit::getUnitByUniqueId(7), nullptr);

    // A released unit is destroyed at once but stays registered until the
    // deferred deletion has run.
    cGameUnit* const second_raw = second.get();
    // The test holds the one reference to this unit, so the reset starts its end. The raw pointer
    // can still be dereferenced below because deletion is deferred; after freeAll it dangles and
    // must not be used.
    second.reset();
    EXPECT_TRUE(second_raw->isDestroyed());
    EXPECT_EQ(cGameUnit::getUnitByUniqueId(1), second_raw);
    // Three units are still registered and one of them is marked as destroyed, which leaves 2.
    EXPECT_EQ(cGameUnit::getCountNotDestroyedUnits(), 2);
    cScavenger::freeAll();
    EXPECT_EQ(cGameUnit::getUnitByUniqueId(1), nullptr);
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 2);

    cGameUnitPtr fourth = make(u"Chair2", u"chair");
    // Ids 0, 1 and 2 have been given out, so the next is 3, although 1 no longer finds a unit and
    // just two others are alive.
    EXPECT_EQ(fourth->getUniqueId(), 3) << "ids are not reused while units live";

    release(first);
    release(third);
    release(fourth);
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0);
    cGameUnitPtr again = make(u"Chair3", u"chair");
    // The releases above brought the live count to 0, and that is what sets the counter back.
    EXPECT_EQ(again->getUniqueId(), 0);
    release(again);
}

TEST_F(UnitFactory, ANewUnitIsHiddenAtItsLevelsAndNotAtTheGivenPlace)
{
    // Level and maximum differ, so that neither can stand in for the other.
    cGameUnitPtr table = cGameUnit::createUnit(u"Table1", typeId(u"Mebel_table_for_2"), 0,
                                               Vector2(300.0f, 200.0f), 1);
    EXPECT_FALSE(table->isVisible());
    // Hidden and enabled are independent: a new unit is enabled before it can be seen.
    EXPECT_TRUE(table->isEnabled());
    EXPECT_EQ(table->getState(), US_HIDDEN);
    EXPECT_EQ(table->getUpgradeLevel(), 0);
    EXPECT_EQ(table->getMaxUpgradeLevel(), 1);
    // The place passed to the factory was (300, 200), but the unit is at the origin, so a caller
    // has to set the position itself.
    EXPECT_EQ(table->getPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(table->getSize(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(table->isBought());
    EXPECT_FALSE(table->isDestroyed());
    // There is no view state until a state is set, so code handling a new unit must expect null
    // here.
    EXPECT_EQ(table->getCurrentViewState(), nullptr);
    EXPECT_EQ(table->getParent(), nullptr) << "units are top-level views";
    release(table);
}

TEST_F(UnitFactory, APreviewCopyIsHiddenAtItsLevelWhereTheUnitStandsAndFacesTheSameWay)
{
    cGameUnitPtr table = make(u"Table1", u"Mebel_table_for_2", 0, 1);
    // Depth, place and angle are set to values unlike those of a new unit, so a property the copy
    // leaves out cannot match by chance.
    table->setDeepFromPosition(false);
    table->setFixedDeep(2.5f);
    table->setPosition(Vector2(210.0f, 140.0f));
    table->setDirectionAngle(0.75f);
    table->setState(US_IDLE);

    // The second argument is the level of the copy: the table stays at 0 while the preview is made
    // at 1, which is also the maximum.
    cGameUnitPtr preview = cGameUnit::copySimpleUnitForPreview(table, 1);
    EXPECT_NE(preview, table);
    EXPECT_EQ(preview->getName(), table->getName());
    EXPECT_EQ(preview->getUpgradeLevel(), 1);
    EXPECT_EQ(preview->getMaxUpgradeLevel(), 1);
    EXPECT_EQ(preview->getPosition(), Vector2(210.0f, 140.0f));
    EXPECT_EQ(preview->getDirectionAngle(), 0.75f);
    EXPECT_FALSE(preview->getDeepFromPosition());
    EXPECT_EQ(preview->getFixedDeep(), 2.5f);
    // The table is idle at this point, so the state is one thing the copy does not take over.
    EXPECT_EQ(preview->getState(), US_HIDDEN);
    EXPECT_FALSE(preview->isVisible());
    // The preview is a unit in its own right with its own owner, so it is released separately from
    // the table.
    release(preview);
    release(table);
}

TEST_F(UnitFactory, TerminatedUnitsHoldingEachOtherAreAllFreed)
{
    // A table with a seat holds a client there; the client is bound to the
    // table: a cycle that terminate breaks.
    cGameUnitPtr table = make(u"Table1", u"Mebel_table_for_2");
    iXML* element = nullptr;
    ASSERT_TRUE(document("Fixtures/level_units.xml")->get("Table", element));
    table->loadXML(element);
    cGameUnitPtr client = make(u"Client1", u"student");
    // The client and the state of the seat are set together, as a taken seat must not read as
    // free; terminate is expected to reset both.
    table->getAccessPoints()[0].client = client;
    table->getAccessPoints()[0].client_state = cAccessPoint::AP_REACHED;
    boost::dynamic_pointer_cast<cCharacterUnit>(client)->setBoundUnit(table);
    table->setState(US_IDLE);
    client->setState(US_IDLE);
    client->progressOn(false);

    // Both units are terminated while the test still holds them, so the broken links can be
    // examined before anything is deleted.
    table->terminate();
    client->terminate();
    EXPECT_FALSE(table->getAccessPoints()[0].client) << "terminate releases the seated client";
    EXPECT_EQ(table->getAccessPoints()[0].client_state, cAccessPoint::AP_FREE);
    // This does not yet free the table, as the client still holds it as its bound unit.
    release(table);
    release(client);
    // The client's bound table goes with the client, at the clean-up after.
    cScavenger::freeAll();
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0);
}

}  // namespace
