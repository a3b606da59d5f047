#pragma once
// The demo level's own floor: the level object built on the game's
// level.xml as the build writes it (its Cells made by the floor-plan tool
// from data/level_floor.txt, 50 x 37 cells of 16 pixels) and shown, so that
// its first day has started, the running level being the floor of the walks.
// What the floor offers, where the walk tests go:
//   rows 0-7 wall; rows 8-36 floor between the wall columns 0 and 49;
//   the street doorway (Context 1) at columns 48-49, rows 28-31;
//   the tables' cells taken: the first table (29,22) and (30,22), the second
//   (37,22) and (38,22), the sofa (10,32) and (11,32);
//   the staff's rest points, (13,12) and (15,12) the baristas', (34,13)
//   and (40,13) the waiters': the hired staff start the day resting there,
//   so no staff member walks or holds a cell during the walks.
// Frames are exactly 1/60 s: the frame timer counts whole milliseconds, so
// only the frame step is set by the test; every other question goes to the
// level.

#include "level/level_floor.h"
#include "level_world.h"
#include "walk_world.h"

namespace WalkTest
{

// The running level's floor at frames of 1/60 s.
class cDemoFloor : public cLevelFloor
{
public:
    Engine::Float getFrameTime() const override { return kDt; }
};

class DemoFloorWorld : public WalkOn<LevelTest::LevelWorld>
{
protected:
    std::string levelXml() const override { return UnitBaseTest::builtData("level.xml"); }

    void SetUp() override
    {
        WalkOn<LevelTest::LevelWorld>::SetUp();
        if (HasFatalFailure())
            return;
        // Shown, the level starts its first day once the new-day dialog has
        // gone, and the furniture takes its cells: the floor as walkers meet
        // it in play.
        startDay(build());
        setWalkFloor(&floor);
    }

    void TearDown() override
    {
        setWalkFloor(nullptr);
        WalkOn<LevelTest::LevelWorld>::TearDown();
    }

    cDemoFloor floor;
};

}  // namespace WalkTest
