// The straight move to a point, past the grid.

#include "actions/trajectory_action.h"
#include "walk_world.h"

using namespace WalkTest;

namespace
{

using Trajectory = WalkWorld;

// The target is the unit's own position, so the way has zero length and the move has to end inside
// start(), without a single Update.
TEST_F(Trajectory, AUnitOnItsTargetStartsAndFinishesWithinStart)
{
    auto unit = staff(u"Barista", Point2(5, 5));
    auto action = boost::make_shared<cMoveAlongTrajectoryAction>(unit, unit->getPosition(), 60.0f);
    // Listening comes before start(), since the finish is sent from within that call and would
    // otherwise be missed.
    sHeard heard;
    heard.listen(action);
    action->start();
    EXPECT_EQ(heard.events, std::vector<std::string>{"finished"});
    EXPECT_TRUE(action->isArrived());
    EXPECT_FALSE(action->isActive());
    EXPECT_EQ(action->getDirection(), Vector2()) << "no way, no direction (never NaN)";
}

TEST_F(Trajectory, StepsOfSpeedTimesFrameEndExactlyOnTheTarget)
{
    struct sRow
    {
        Vector2 from;
        Vector2 to;
        Float speed;
        Int frames;
    };
    // In the second row a frame's step is 600 / 60 = 10 pixels with 1 left to go, so an unclipped
    // step would end at y = 110.
    const sRow rows[] = {
        {{100, 100}, {160, 100}, 60.0f, 60},   // one pixel a frame
        {{100, 100}, {100, 101}, 600.0f, 1},   // a step longer than the rest
        {{10, 10}, {13, 14}, 30.0f, 10},        // 5 pixels at half a pixel a frame
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.frames);
        auto unit = staff(u"Barista", Point2(0, 0));
        // Replaces the cell centre that staff() set, so the distances are exactly those of the
        // row.
        unit->setDstPosition(row.from);
        auto action = boost::make_shared<cMoveAlongTrajectoryAction>(unit, row.to, row.speed);
        unit->setActionItem(action);  // the owner keeps it: the character is placed at once
        sHeard heard;
        heard.listen(action);
        action->start();
        EXPECT_FALSE(action->isArrived());
        // The limit keeps a move that never ends from hanging the test; its 1000 frames then fail
        // the count below.
        const Int frames = runToEnd(action, 1000);
        // Summed float steps may need one frame more or less, but the end position must match
        // exactly.
        EXPECT_NEAR(Float(frames), Float(row.frames), 1.0f);
        EXPECT_EQ(unit->getPosition(), row.to);
        EXPECT_EQ(heard.events, std::vector<std::string>{"finished"});
        unit->setActionItem(cActionItemPtr());  // the move holds its unit: the owner lets go
    }
}

TEST_F(Trajectory, WhilePausedTheUnitStaysAndCancelLeavesItThere)
{
    auto unit = staff(u"Barista", Point2(0, 0));
    unit->setDstPosition(Vector2(50, 50));
    const Int state = Int(unit->getState());
    auto action = boost::make_shared<cMoveAlongTrajectoryAction>(unit, Vector2(150, 50), 60.0f);
    unit->setActionItem(action);
    action->start();
    action->Update();
    // One frame at 60 pixels a second brings x to about 51.
    const Vector2 at = unit->getPosition();
    action->pause();
    for (Int i = 0; i < 10; ++i)
        action->Update();
    EXPECT_EQ(unit->getPosition(), at);
    action->resume();
    action->Update();
    EXPECT_GT(unit->getPosition().x, at.x);
    // Listening starts only now, so the list holds just what cancel() sends, with no "finished"
    // after it.
    sHeard heard;
    heard.listen(action);
    action->cancel();
    EXPECT_EQ(heard.events, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(Int(unit->getState()), state) << "the state is not the move's business";
    unit->setActionItem(cActionItemPtr());
}

}  // namespace
