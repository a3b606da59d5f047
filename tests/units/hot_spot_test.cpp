// Hot spots: the values of the game's own HotSpots.xml (hand-written, kept in
// UTF-16 with a byte-order mark; converted from UTF-8 by iconv), the clamp of
// the priority, its growth with game time, the registry, a staff member
// taking a job and giving it back, the diagnostic text and the conditions of
// tables and boxes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "devices/device_kinds.h"
#include "devices/table_unit.h"
#include "support/test_paths.h"
#include "unit_behaviour_world.h"

using namespace Engine;
using namespace UnitsTest;

namespace
{

// Read in binary so that the byte-order mark and the two-byte characters arrive unchanged. The
// check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::string gameHotSpots()
{
    std::ifstream in(TestSupport::dataSource() + "/HotSpots.xml", std::ios::binary);
    EXPECT_TRUE(in.good());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Typed by hand: values past both ends, a type without its HotSpot element,
// one with empty attributes, one whose speed makes it fall.
const char* const kEdgeHotSpots =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HotSpots>\n"
    "  <MakeOrderHotSpot><HotSpot init_priority=\"12\" "
    "priority_speed=\"0.5\"/></MakeOrderHotSpot>\n"
    "  <WaitOrderHotSpot><HotSpot init_priority=\"-3\" "
    "priority_speed=\"0.5\"/></WaitOrderHotSpot>\n"
    "  <WaitBillHotSpot><Other init_priority=\"5\"/></WaitBillHotSpot>\n"
    "  <ProductBoxHotSpot><HotSpot init_priority=\"\" priority_speed=\"\"/></ProductBoxHotSpot>\n"
    "  <DirtyTableHotSpot><HotSpot init_priority=\"7.5\" "
    "priority_speed=\"0.5\"/></DirtyTableHotSpot>\n"
    "  <LazyIdleHotSpot><HotSpot init_priority=\"2\" priority_speed=\"-1\"/></LazyIdleHotSpot>\n"
    "  <BabbleIdleHotSpot><HotSpot init_priority=\"1\" "
    "priority_speed=\"0.5\"/></BabbleIdleHotSpot>\n"
    "</HotSpots>\n";

// The upper end of the clamp, just under 8, so that the whole-number level taken from a priority
// is at most 7.
constexpr Float kMax = 7.999999f;

// Runs on the hand-written values above, whose round numbers let each expected priority be worked
// out by hand.
class HotSpots : public BehaviourWorld
{
protected:
    void SetUp() override { startWith(kEdgeHotSpots); }
};

// Runs on the game's real file, so a change of balance in HotSpots.xml has to be repeated in the
// rows of its test.
class GameHotSpots : public BehaviourWorld
{
protected:
    void SetUp() override { startWith(gameHotSpots()); }
};

// The bytes are checked first, so the priorities that follow also show that a UTF-16 file is read
// properly.
TEST_F(GameHotSpots, TheGameFileIsUtf16AndGivesEveryTypeItsValues)
{
    const std::string bytes = gameHotSpots();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2)) << "UTF-16LE with a byte-order mark";

    struct sRow
    {
        eHotSpotType type;
        Float priority;
    };
    const sRow rows[] = {
        {HST_None, 0.0f},        {HST_MakeOrder, 3.0f},  {HST_WaitOrder, 3.5f},
        {HST_WaitBill, 4.0f},    {HST_ProductBox, 2.0f}, {HST_DirtyTable, 1.5f},
        {HST_LazyIdle, 0.5f},    {HST_BabbleIdle, 0.7f}, {HST_ReadyProduct, 4.5f},
        {HST_DrinkDevice, 2.5f},
    };
    // One client serves all rows: creating a hot spot again replaces the type and starts the
    // priority afresh. No frame runs in between, so the values are compared exactly.
    auto client = makeClient(u"guest");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.type);
        client->createHotSpot(row.type);
        EXPECT_EQ(client->getPriority(), row.priority);
        EXPECT_EQ(client->getHotSpotType(), row.type);
    }
    client->deleteHotSpot(false);
}

TEST_F(HotSpots, TheStartingPriorityIsClampedAndMissingValuesGiveZero)
{
    struct sRow
    {
        eHotSpotType type;
        Float priority;
        Int level;
    };
    // The level is the priority without its fraction: 7.5 gives 7, and 12, clamped to just under
    // 8, gives 7 as well. A missing element, a missing type and an empty attribute all count as 0.
    const sRow rows[] = {
        {HST_MakeOrder, kMax, 7},     // 12
        {HST_WaitOrder, 0.0f, 0},     // -3
        {HST_WaitBill, 0.0f, 0},      // no HotSpot element
        {HST_ProductBox, 0.0f, 0},    // empty attributes
        {HST_ReadyProduct, 0.0f, 0},  // no element for the type
        {HST_DirtyTable, 7.5f, 7},
    };
    auto client = makeClient(u"guest");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.type);
        client->createHotSpot(row.type);
        EXPECT_EQ(client->getPriority(), row.priority);
        EXPECT_EQ(client->getPriorityLevel(), row.level);
        EXPECT_EQ(client->getHotSpotCondition(), HSC_NoCondition);
    }

    // The clamp of the setters: 8 gives the maximum, far below gives 0.
    client->setPriority(8.0f);
    EXPECT_EQ(client->getPriority(), kMax);
    EXPECT_EQ(client->getPriorityLevel(), 7);
    // The change is added to the current priority and the clamped result is returned: 7.999999 -
    // 100 lies below the range and gives 0.
    EXPECT_EQ(client->adjustPriority(-100.0f), 0.0f);
    EXPECT_EQ(client->getPriority(), 0.0f);
    client->deleteHotSpot(false);
}

TEST_F(HotSpots, ThePriorityGrowsWithGameTimeUnlessProcessedOrTheStaffsOwn)
{
    auto client = makeClient(u"guest");
    auto waiter = makeStaff(u"barista");

    // BabbleIdle: 1 and 0.5 a second.
    client->createHotSpot(HST_BabbleIdle);
    // Sixty frames make one second of game time, so 1 grows by 0.5 to 1.5. The sum is built up
    // frame by frame, hence the tolerance.
    frames(*client, 60);
    EXPECT_NEAR(client->getPriority(), 1.5f, 1e-4f);

    client->acceptProcessing(waiter);
    frames(*client, 60);
    EXPECT_NEAR(client->getPriority(), 1.5f, 1e-4f) << "held while a staff member works on it";
    client->returnProcessing(false);
    // Growth goes on from the held 1.5 to 2.0; the second spent under processing is not made up
    // for.
    frames(*client, 60);
    EXPECT_NEAR(client->getPriority(), 2.0f, 1e-4f);

    // DirtyTable starts at 7.5 and stops at the maximum; LazyIdle falls to 0.
    client->createHotSpot(HST_DirtyTable);
    // Two seconds would bring 7.5 to 8.5, so the clamp is reached and the result is exact.
    frames(*client, 120);
    EXPECT_EQ(client->getPriority(), kMax);
    client->createHotSpot(HST_LazyIdle);
    // Three seconds at -1 would bring 2 to -1; the lower end of the clamp holds it at 0.
    frames(*client, 180);
    EXPECT_EQ(client->getPriority(), 0.0f);

    // After deleteHotSpot nothing grows; the type is kept.
    client->createHotSpot(HST_BabbleIdle);
    client->deleteHotSpot(false);
    // The priority stays at its starting 1 instead of reaching 1.5, since the growth needs an open
    // hot spot and not just a type.
    frames(*client, 60);
    EXPECT_EQ(client->getPriority(), 1.0f);
    EXPECT_EQ(client->getHotSpotType(), HST_BabbleIdle);
    EXPECT_FALSE(client->hasHotSpot());

    // A staff member's own hot spot keeps its starting priority.
    waiter->createHotSpot(HST_BabbleIdle);
    // The same type and time took the client from 1 to 1.5; for a staff member the value must not
    // move.
    frames(*waiter, 60);
    EXPECT_EQ(waiter->getPriority(), 1.0f);
    waiter->deleteHotSpot(false);
}

TEST_F(HotSpots, TheRegistryListsEachOfferingUnitOnceByUniqueId)
{
    auto first = makeClient(u"guest");
    auto second = makeClient(u"guest");
    auto third = makeClient(u"guest");

    // Offered in the opposite order to their making, so the expected order, first before third,
    // can only come from the unique ids.
    third->createHotSpot(HST_MakeOrder);
    first->createHotSpot(HST_WaitOrder);
    first->createHotSpot(HST_WaitBill);  // afresh, still once
    second->createHotSpot(HST_WaitBill);
    second->deleteHotSpot(false);
    // A copy of the set as it is now, which is why it is fetched again after a unit has gone.
    UNITS_SET registered = cGameUnit::getHotSpotUnits();
    EXPECT_EQ(std::vector<cGameUnit*>(registered.begin(), registered.end()),
              (std::vector<cGameUnit*>{first.get(), third.get()}));

    // A unit that goes away withdraws its hot spot.
    first.reset();
    // Comes after the last pointer is dropped and before the registry is read again, so that the
    // discarded unit is really gone by then.
    cScavenger::freeAll();
    registered = cGameUnit::getHotSpotUnits();
    EXPECT_EQ(std::vector<cGameUnit*>(registered.begin(), registered.end()),
              (std::vector<cGameUnit*>{third.get()}));
    third->deleteHotSpot(false);
}

// Follows both sides of a job. The client keeps its processing staff and flag, the waiter its
// current and previous job, and the test units record each call they get: processing_seen on the
// client, returned on the waiter.
TEST_F(HotSpots, AStaffMemberTakesTheJobAndGetsItBack)
{
    auto client = makeClient(u"guest");
    auto waiter = makeStaff(u"barista");
    client->createHotSpot(HST_MakeOrder);

    client->acceptProcessing(waiter);
    EXPECT_TRUE(client->isProcessing());
    EXPECT_TRUE(client->isHotSpotProcessed());
    EXPECT_EQ(client->getProcessingStaff(), waiter);
    EXPECT_EQ(waiter->getStaffCurrentJob(), client);
    EXPECT_EQ(client->processing_seen, std::vector<Bool>{true});

    // Withdrawn while processed: given back with the same reason first.
    client->deleteHotSpot(true);
    // The reason given to deleteHotSpot reaches the staff member unchanged.
    EXPECT_EQ(waiter->returned, std::vector<Bool>{true});
    EXPECT_FALSE(waiter->job_when_returned) << "the job is emptied before the staff hears";
    EXPECT_FALSE(waiter->getStaffCurrentJob());
    EXPECT_EQ(waiter->getStaffPreviousJob(), client);
    EXPECT_FALSE(client->getProcessingStaff());
    EXPECT_FALSE(client->isProcessing());
    EXPECT_FALSE(client->hasHotSpot());
    EXPECT_EQ(client->getHotSpotType(), HST_MakeOrder);
    EXPECT_EQ(client->processing_seen, (std::vector<Bool>{true, false}));

    // A new job empties the previous slot.
    client->createHotSpot(HST_MakeOrder);
    client->acceptProcessing(waiter);
    EXPECT_FALSE(waiter->getStaffPreviousJob());
    client->returnProcessing(false);
    EXPECT_EQ(waiter->returned, (std::vector<Bool>{true, false}));
    EXPECT_TRUE(client->hasHotSpot()) << "given back, the job is offered again";

    // Given back with nobody holding it: the flag only, and onProcessing.
    client->setProcessingStaff(cStaffUnitPtr());
    client->returnProcessing(true);
    // Still the two earlier returns, true from the withdrawal and false from the plain return:
    // with no holder there is no staff member to tell.
    EXPECT_EQ(waiter->returned.size(), 2u);
    EXPECT_EQ(client->processing_seen.back(), false);
    client->deleteHotSpot(false);
}

TEST_F(HotSpots, TheDiagnosticTextDescribesTheJobForAStaffMember)
{
    auto client = makeClient(u"guest");
    client->suitability = 1.5f;
    client->createHotSpot(HST_WaitOrder);
    client->setHotSpotCondition(HSC_Table);
    // Shown as P=3, because the text gives the priority level and not the priority itself.
    client->setPriority(3.7f);
    auto skilled = makeStaff(u"barista", kUnitClassBarista, 1);  // laziness 0.25
    auto novice = makeStaff(u"barista", kUnitClassBarista, 0);   // laziness 0.4
    // At the desired salary the laziness is the level's own.
    skilled->setSalary(100);
    novice->setSalary(100);
    auto player = makeStaff(u"player", kUnitClassPlayer);

    struct sRow
    {
        const char* what;
        cStaffUnitPtr staff;
        Bool with_suitability;
        const char16_t* text;
    };
    // S appears only when suitability is asked for, with two decimals. L and the state line
    // describe the staff member and drop out when there is none. For the player the whole text is
    // empty, even with suitability asked for.
    const sRow rows[] = {
        {"with suitability", skilled, true,
         u"HS=WaitOrderHotSpot\nC=HSC_Table\nS=1.50\nP=3\nL=0.25\nidle\n"},
        {"without", novice, false, u"HS=WaitOrderHotSpot\nC=HSC_Table\nP=3\nL=0.4\nidle\n"},
        {"for the player", player, true, u""},
        {"without a staff member", cStaffUnitPtr(), false,
         u"HS=WaitOrderHotSpot\nC=HSC_Table\nP=3\n"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(client->toString(row.staff, row.with_suitability), WString(row.text));
    }

    client->deleteHotSpot(false);
    // HST_None has no name to print, so HS= stays empty, while the condition and the priority keep
    // their lines.
    client->createHotSpot(HST_None);
    client->setHotSpotCondition(HSC_Fridge);
    EXPECT_EQ(client->toString(cStaffUnitPtr(), false), WString(u"HS=\nC=HSC_Fridge\nP=0\n"));
    client->deleteHotSpot(false);
}

TEST_F(HotSpots, TablesAndBoxesGiveTheirConditionsByExactName)
{
    // All the tables and boxes below share this one type, so only the name set on each can decide
    // its condition.
    const UnitTypeId table_type = registry().getUnitTypeId(u"cafe_table");
    // Names are compared whole and with their case: "bar" is not "Bar" and falls to HSC_Table, the
    // answer for any table without a condition of its own.
    const std::pair<const char16_t*, eHotSpotCondition> tables[] = {
        {u"Bar", HSC_CashDesk},
        {u"Mebel_bar_table_for_2", HSC_BarCounter},
        {u"WaiterTable", HSC_WaiterTable},
        {u"Mebel_table_for_2_1", HSC_Table},
        {u"bar", HSC_Table},
    };
    for (const auto& [name, condition] : tables)
    {
        SCOPED_TRACE(WString(name).toString());
        cTableUnitPtr table(new cTableUnit(table_type, nullptr), &cGameUnit::unitDiscarder);
        table->setName(name);
        EXPECT_EQ(cGameUnit::defineHSConditionByTable(table), condition);
    }
    // No table at all is accepted too and gets the same default.
    EXPECT_EQ(cGameUnit::defineHSConditionByTable(cTableUnitCPtr()), HSC_Table);

    // Boxes fall back to HSC_NoCondition instead, for a name in the wrong case as well as for an
    // empty one.
    const std::pair<const char16_t*, eHotSpotCondition> boxes[] = {
        {u"CakeBox", HSC_CakeBox},
        {u"IcecreamBox", HSC_IcecreamBox},
        {u"cakebox", HSC_NoCondition},
        {u"", HSC_NoCondition},
    };
    for (const auto& [name, condition] : boxes)
    {
        SCOPED_TRACE(WString(name).toString());
        cProductBoxUnitPtr box(new cProductBoxUnit(table_type, nullptr), &cGameUnit::unitDiscarder);
        box->setName(name);
        EXPECT_EQ(cGameUnit::defineReplenishShowcaseHSConditionByBox(box), condition);
    }
}

// A straight-line distance: 3 across and 4 down from the origin give 5, and a point on the unit
// itself gives 0, also at a negative coordinate.
TEST_F(HotSpots, TheDistanceIsMeasuredFromTheUnitsPosition)
{
    auto client = makeClient(u"guest");
    client->setDstPosition(Vector2(0.0f, 0.0f));
    EXPECT_EQ(client->getDistanceToHotSpot(Vector2(3.0f, 4.0f)), 5.0f);
    client->setDstPosition(Vector2(-1.0f, 2.0f));
    EXPECT_EQ(client->getDistanceToHotSpot(Vector2(-1.0f, 2.0f)), 0.0f);
}

}  // namespace
