// Twenty walkers crossing the demo level's floor at once, its walls and
// first table in place: ten along rows, ten along columns, every path
// through the middle where they meet. Nobody may deadlock: all arrive within
// four times the frames the longest path takes alone.

#include "demo_floor_world.h"

using namespace WalkTest;

namespace
{

using Crowd = DemoFloorWorld;

struct sTrip
{
    Point2 from;
    Point2 to;
};

std::vector<sTrip> crossingTrips()
{
    std::vector<sTrip> trips;
    for (Int i = 0; i < 10; ++i)
    {
        // Left to right and right to left, on rows 14 to 30.
        const Int y = 14 + (i * 17) / 10;
        trips.push_back(i % 2 == 0 ? sTrip{{4, y}, {45, 44 - y}} : sTrip{{45, y}, {4, 44 - y}});
        // Top to bottom and bottom to top, on columns 18 to 32.
        const Int x = 18 + (i * 15) / 10;
        trips.push_back(i % 2 == 0 ? sTrip{{x, 10}, {50 - x, 34}} : sTrip{{x, 34}, {50 - x, 10}});
    }
    return trips;
}

TEST_F(Crowd, TwentyCrossingWalkersAllArriveWithoutDeadlock)
{
    const std::vector<sTrip> trips = crossingTrips();
    std::vector<MapPathPtr> paths;
    for (const sTrip& trip : trips)
    {
        MapPathPtr found = boost::make_shared<MapPath>();
        Point2 nearest;
        Point2 from = trip.from;
        Point2 to = trip.to;
        ASSERT_EQ(floor.findPathToUnit(from, to, found, nearest), cCellsMap::FR_Found);
        paths.push_back(found);
    }

    // The longest path, walked alone.
    Int alone = 0;
    for (std::size_t i = 0; i < trips.size(); ++i)
    {
        auto unit = staff(u"Alone", trips[i].from);
        cMoveActionItemPtr action = cGameController::createMoveAction(
            true, unit, boost::make_shared<MapPath>(*paths[i]), US_MOVE, {});
        alone = std::max(alone, runToEnd(action));
    }
    ASSERT_GT(alone, 0);

    std::vector<boost::shared_ptr<cWalker<cStaffUnit>>> walkers;
    std::vector<cMoveActionItemPtr> actions;
    for (std::size_t i = 0; i < trips.size(); ++i)
    {
        walkers.push_back(
            staff((u"Walker" + std::u16string(1, char16_t(u'A' + i))).c_str(), trips[i].from));
        actions.push_back(
            cGameController::createMoveAction(true, walkers.back(), paths[i], US_MOVE, {}));
    }
    Int frames = 0;
    const Int limit = 4 * alone;
    auto anyActive = [&]
    {
        for (const cMoveActionItemPtr& action : actions)
            if (action->isActive())
                return true;
        return false;
    };
    while (anyActive() && frames < limit)
    {
        for (const cMoveActionItemPtr& action : actions)
            if (action->isActive())
                action->Update();
        ++frames;
    }
    EXPECT_FALSE(anyActive()) << "still walking after " << frames << " frames; alone " << alone;
    RecordProperty("frames_alone", alone);
    RecordProperty("frames_together", frames);
    for (std::size_t i = 0; i < walkers.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(walkers[i]->getState(), US_IDLE);
        // A re-plan may end a walk next to a goal someone stands on.
        const Point2 at = floor.posOnMapToCell(walkers[i]->getPosition());
        EXPECT_LE(std::max(std::abs(at.x - trips[i].to.x), std::abs(at.y - trips[i].to.y)), 1);
    }
    for (const auto& cells_row : floor.getReservedCells())
        for (const auto& entry : cells_row)
            EXPECT_TRUE(entry.expired()) << "every walk freed its cells";
}

}  // namespace
