// The three hot-spot sets of every class that offers jobs (drink devices,
// product boxes, tables, products, clients, staff, and the base over all of
// them): a unit's place through create, take, give back and delete, its
// order by unique id when a loaded unit's id changes, and leaving every set
// when it goes; and the staff member's own answers as a hot spot.

#include <algorithm>
#include <functional>

#include "staff_search_world.h"

using namespace Engine;
using namespace SearchTest;

namespace
{

// Which of the class's sets, and the base's, list the unit.
struct sListed
{
    Bool all = false;
    Bool free = false;
    Bool processed = false;
    Bool operator==(const sListed& _other) const
    {
        return all == _other.all && free == _other.free && processed == _other.processed;
    }
};

std::ostream& operator<<(std::ostream& _out, const sListed& _listed)
{
    return _out << "all " << _listed.all << ", free " << _listed.free << ", processed "
                << _listed.processed;
}

template <class T>
sListed listedIn(const T* _unit)
{
    return {T::getAllHotSpots().count(const_cast<T*>(_unit)) == 1,
            T::getFreeHotSpots().count(const_cast<T*>(_unit)) == 1,
            T::getProcessedHotSpots().count(const_cast<T*>(_unit)) == 1};
}

sListed listedInBase(const cGameUnit* _unit)
{
    cGameUnit* unit = const_cast<cGameUnit*>(_unit);
    return {cGameUnit::getAllHotSpots().count(unit) == 1,
            cGameUnit::getFreeHotSpots().count(unit) == 1,
            cGameUnit::getProcessedHotSpots().count(unit) == 1};
}

class HotSpotSets : public SearchWorld
{
protected:
    // A unit of each class and how to read its class's sets.
    struct sClass
    {
        const char* what;
        cGameUnitPtr unit;
        std::function<sListed()> listed;
    };
    std::vector<sClass> everyClass()
    {
        const Vector2 place(200.0f, 200.0f);
        auto device = offer<cSuitedDevice>(u"Machine1", u"EspressoMachine", HST_None, 0, place);
        auto box = offer<cSuitedBox>(u"Box1", u"CakeBox", HST_None, 0, place);
        auto table = offer<cSuitedTable>(u"Table1", u"Mebel_table_for_2", HST_None, 0, place);
        auto cup = offer<cSuitedProduct>(u"Cup1", u"CoffeeEspresso", HST_None, 0, place);
        auto guest = client(u"Guest1", HST_None, 0, place);
        const cStaffUnitPtr resting = staffAt(u"WaiterMan", place);
        return {
            {"drink device", device, [device] { return listedIn(device.get()); }},
            {"product box", box, [box] { return listedIn(box.get()); }},
            {"table", table, [table] { return listedIn(table.get()); }},
            {"product", cup, [cup] { return listedIn(cup.get()); }},
            {"client", guest, [guest] { return listedIn<cClientUnit>(guest.get()); }},
            {"staff", resting, [resting] { return listedIn(resting.get()); }},
        };
    }
};

TEST_F(HotSpotSets, EveryClassFilesItsUnitsThroughTheLifeOfAHotSpot)
{
    const cStaffUnitPtr worker = staffAt(u"BaristaMan", Vector2());
    const sListed none;
    const sListed offered{true, true, false};
    const sListed worked{true, false, true};
    for (const sClass& each : everyClass())
    {
        SCOPED_TRACE(each.what);
        cGameUnit& unit = *each.unit;
        EXPECT_EQ(each.listed(), none);
        unit.createHotSpot(HST_MakeOrder);
        unit.createHotSpot(HST_MakeOrder);  // afresh: listed once
        EXPECT_EQ(each.listed(), offered);
        EXPECT_EQ(listedInBase(&unit), offered);
        unit.acceptProcessing(worker);
        EXPECT_EQ(each.listed(), worked);
        EXPECT_EQ(listedInBase(&unit), worked);
        unit.returnProcessing(false);
        EXPECT_EQ(each.listed(), offered);
        // Withdrawn while worked on: given back first, then out of all.
        unit.acceptProcessing(worker);
        unit.deleteHotSpot(false);
        EXPECT_EQ(worker->getStaffPreviousJob(), each.unit);
        EXPECT_EQ(each.listed(), none);
        EXPECT_EQ(listedInBase(&unit), none);
        // Given back with no hot spot left: still in no set.
        unit.returnProcessing(true);
        EXPECT_EQ(each.listed(), none);
    }
}

TEST_F(HotSpotSets, ALoadedIdKeepsTheOrderAndAGoneUnitLeavesEverySet)
{
    auto first = client(u"Guest1", HST_MakeOrder, 1.0f, Vector2());
    auto second = client(u"Guest2", HST_MakeOrder, 1.0f, Vector2());
    auto order = []
    {
        const auto& set = cClientUnit::getFreeHotSpots();
        return std::vector<cClientUnit*>(set.begin(), set.end());
    };
    ASSERT_EQ(order(), (std::vector<cClientUnit*>{first.get(), second.get()}));
    // As a saved game gives the first unit a later id.
    first->setUniqueId(second->getUniqueId() + 10);
    EXPECT_EQ(order(), (std::vector<cClientUnit*>{second.get(), first.get()}));
    EXPECT_EQ(cGameUnit::getFreeHotSpots().count(first.get()), 1u);
    EXPECT_EQ(*cGameUnit::getFreeHotSpots().rbegin(), first.get());

    // A unit that goes with its hot spot open is listed nowhere.
    const cGameUnit* gone = second.get();
    level().removeUnitFromUnitsList(second, second->getName());
    m_units.erase(std::find(m_units.begin(), m_units.end(), cGameUnitPtr(second)));
    second.reset();
    cScavenger::freeAll();
    for (const cGameUnit* listed : cGameUnit::getAllHotSpots())
        EXPECT_NE(listed, gone);
    EXPECT_EQ(cClientUnit::getAllHotSpots().size(), 1u);
    EXPECT_EQ(order(), (std::vector<cClientUnit*>{first.get()}));
}

TEST_F(HotSpotSets, AStaffMemberOffersNoPlaceAndSuitsNoOne)
{
    const cStaffUnitPtr resting = staffAt(u"WaiterMan", Vector2(50.0f, 50.0f));
    const cStaffUnitPtr other = staffAt(u"BaristaMan", Vector2());
    resting->createHotSpot(HST_LazyIdle);
    Point2 cell(7, 9);
    EXPECT_EQ(resting->getNearestFreeStaffCellInAccessPoints(other, Vector2(50.0f, 50.0f), cell),
              -1);
    EXPECT_EQ(cell, Point2(7, 9));
    EXPECT_EQ(resting->getSuitability(other), 0.0f);
    EXPECT_EQ(resting->getSuitability(resting), 0.0f);
}

}  // namespace
