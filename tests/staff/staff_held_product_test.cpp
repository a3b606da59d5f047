// The product a staff member carries while it walks on a hand-made floor
// (actions/walk_world.h): hidden while the walker waits behind another one,
// shown again when it walks on.

#include <gtest/gtest.h>

#include "actions/walk_world.h"

using namespace WalkTest;

namespace
{

class StaffHeldProduct : public WalkWorld
{
};

}  // namespace

TEST_F(StaffHeldProduct, AStaffMemberWaitingBehindAWalkerHidesItsProductUntilItWalksOn)
{
    auto carrier = staff(u"Carrier", Point2(6, 14));
    cGameUnitPtr cup = make(u"holding_product", u"CoffeeEspresso");
    cup->setState(US_IDLE);
    cup->show();
    carrier->setHoldingProduct(cup);

    // A walker crossing column 10 holds (9, 14) when the carrier reaches
    // (7, 14).
    auto crossing = staff(u"Crossing", Point2(10, 14));
    cMoveActionItemPtr across =
        cGameController::createMoveAction(true, crossing, column(10, 14, 18), US_MOVE, {});
    cMoveActionItemPtr action =
        cGameController::createMoveAction(true, carrier, row(6, 14, 14), US_MOVE, {});
    action->Update();
    ASSERT_TRUE(action->isMoving());
    EXPECT_TRUE(cup->isVisible()) << "walking";

    Int frames = 0;
    while (!(action->getCellIndex() == 1 && !action->isMoving()) && frames++ < 200)
        action->Update();
    action->Update();
    ASSERT_FALSE(action->isMoving()) << "waiting behind the crossing walker";
    EXPECT_FALSE(cup->isVisible()) << "waiting";

    runToEnd(across);
    action->Update();
    ASSERT_TRUE(action->isMoving());
    EXPECT_TRUE(cup->isVisible()) << "walking on";

    runToEnd(action);
    carrier->deleteHoldingProduct();
    release(cup);
}
