// Parking a resting staff member: the points unit of its role, the free
// point reached by the shortest path, and resting where it stands when no
// point is free or reachable, on a level of a floor strip (row 5, columns 2
// to 12) whose barista points lie at (10, 5) on the strip and at (30, 30)
// off the floor. The waiters' points unit is missing.

#include <gtest/gtest.h>

#include "level/game.h"
#include "level/level_world.h"
#include "staff/lazy_idle_hot_spot.h"
#include "staff/staff_unit.h"

using namespace Engine;

namespace
{

const char* const kRestLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="LazyIdlePoints_Barista" Type="entrance" Pos="168 88">
      <Upgrades><U><AccessPoints><p StaffCell="30,30"/><p StaffCell="10,5"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable>
    </Unit>
  </Level>
  <Cells>
    <Cell Pos="2 5"/><Cell Pos="3 5"/><Cell Pos="4 5"/><Cell Pos="5 5"/><Cell Pos="6 5"/>
    <Cell Pos="7 5"/><Cell Pos="8 5"/><Cell Pos="9 5"/><Cell Pos="10 5"/><Cell Pos="11 5"/>
    <Cell Pos="12 5"/>
  </Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

// The centre of a floor cell of 16 map units.
Vector2 cellCentre(Int _x, Int _y)
{
    return Vector2(Float(_x) * 16.0f + 8.0f, Float(_y) * 16.0f + 8.0f);
}

class LazyIdleHotSpot : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return kRestLevel; }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        build();
        m_points = level().getUnitById(u"LazyIdlePoints_Barista");
        ASSERT_TRUE(m_points);
    }
    void TearDown() override
    {
        for (const cStaffUnitPtr& staff : m_staff)
            if (m_points)
            {
                m_points->removeInsideUnit(staff);
                m_points->changeAccessPointState(staff, cAccessPoint::STAFF_SIDE,
                                                 cAccessPoint::AP_FREE);
            }
        m_points.reset();
        // Without a level a staff member let go looks for no work.
        endLevel();
        for (const cStaffUnitPtr& staff : m_staff)
            staff->terminate();
        m_staff.clear();
        LevelTest::LevelWorld::TearDown();
    }

    // The staff member of that id, of the type of the same name unless
    // another is given.
    cStaffUnitPtr staffAt(const char16_t* _id, Vector2 _pos, const char16_t* _type = nullptr)
    {
        const cStaffUnitPtr staff =
            boost::dynamic_pointer_cast<cStaffUnit>(make(_id, _type ? _type : _id, 0));
        EXPECT_TRUE(staff);
        staff->setDstPosition(_pos);
        m_staff.push_back(staff);
        return staff;
    }

    cGameUnitPtr m_points;
    std::vector<cStaffUnitPtr> m_staff;
};

TEST_F(LazyIdleHotSpot, EachRoleFindsItsPointsUnit)
{
    struct sRow
    {
        const char16_t* id;
        const char16_t* type;
        Bool has_points;
    };
    const sRow rows[] = {
        {u"BaristaMan", nullptr, true}, {u"BaristaWoman", nullptr, true},
        {u"WaiterMan", nullptr, false}, {u"Courier", u"courier", false},
        {u"Player", u"player", false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.id).toString());
        cLazyIdleHotSpot rest(staffAt(row.id, cellCentre(3, 5), row.type));
        EXPECT_EQ(rest.getPointsUnit() == m_points, row.has_points);
        EXPECT_EQ(bool(rest.getPointsUnit()), row.has_points) << "no waiters' points on this level";
        EXPECT_EQ(rest.getAccessPointIndex(), -1);
        EXPECT_FALSE(rest.isStaffParked());
    }
}

TEST_F(LazyIdleHotSpot, TheReachablePointIsGivenAndTheSecondBaristaRestsWhereItStands)
{
    const cStaffUnitPtr first = staffAt(u"BaristaMan", cellCentre(3, 5));
    cLazyIdleHotSpot rest(first);
    const MapPathPtr path = rest.assignAccessPoint();
    ASSERT_TRUE(path);
    EXPECT_EQ(rest.getAccessPointIndex(), 1) << "point 0 lies off the floor";
    ASSERT_FALSE(path->empty());
    EXPECT_EQ(path->back(), Point2(10, 5));
    EXPECT_EQ(first->getHolder(), m_points);
    const cAccessPoint& point = m_points->getAccessPoint(1);
    EXPECT_EQ(point.staff, first);
    EXPECT_EQ(point.staff_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_FALSE(rest.isStaffParked());
    m_points->changeAccessPointState(first, cAccessPoint::STAFF_SIDE, cAccessPoint::AP_REACHED);
    EXPECT_TRUE(rest.isStaffParked());

    // The only reachable point is taken: the second barista stays put, and
    // the day goes on.
    const cStaffUnitPtr second = staffAt(u"BaristaWoman", cellCentre(5, 5));
    cLazyIdleHotSpot crowded(second);
    MapPathPtr none;
    EXPECT_NO_THROW(none = crowded.assignAccessPoint());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(crowded.getAccessPointIndex(), -1);
    EXPECT_FALSE(crowded.isStaffParked());
    EXPECT_FALSE(second->getHolder());
    EXPECT_EQ(m_points->getAccessPoint(1).staff, first) << "the first keeps its point";
}

TEST_F(LazyIdleHotSpot, NoPointsOrNoWayGiveAnEmptyPathAndNoPoint)
{
    struct sRow
    {
        const char* what;
        const char16_t* type;
        Vector2 pos;
        Int index;
    };
    const sRow rows[] = {
        {"standing on the point", u"BaristaMan", cellCentre(10, 5), 1},
        {"off the floor, no way to any point", u"BaristaWoman", cellCentre(20, 20), -1},
        {"a role without points", u"WaiterWoman", cellCentre(3, 5), -1},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cStaffUnitPtr staff = staffAt(row.type, row.pos);
        cLazyIdleHotSpot rest(staff);
        MapPathPtr path;
        EXPECT_NO_THROW(path = rest.assignAccessPoint());
        ASSERT_TRUE(path);
        EXPECT_TRUE(path->empty());
        EXPECT_EQ(rest.getAccessPointIndex(), row.index);
        EXPECT_EQ(bool(staff->getHolder()), row.index >= 0);
        if (row.index >= 0)
        {
            m_points->removeInsideUnit(staff);
            m_points->changeAccessPointState(staff, cAccessPoint::STAFF_SIDE,
                                             cAccessPoint::AP_FREE);
        }
    }
}

}  // namespace
