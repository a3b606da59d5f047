// An order paper a client left as trash on a table of the demo level
// (table_world.h): the player's click clears it only while it is trash and
// only with a hand that is empty or holds garbage, and the same test decides
// whether it glows under the cursor; nothing glows while a staff member is
// carried. Clearing the paper points the tutorial at the dustbin.

#include "table_world.h"

#include "level/game.h"

using namespace TableTest;

namespace
{

class OrderTrashClicks : public TableWorld
{
protected:
    // The player's hand as the row has it: empty, a product, the cart or
    // garbage.
    void fillHand(Int _hold)
    {
        switch (_hold)
        {
            case cPlayerUnit::HOLD_PRODUCT:
                player()->takeProduct(product(u"CoffeeEspresso"));
                break;
            case cPlayerUnit::HOLD_CART:
                player()->takeCart();
                break;
            case cPlayerUnit::HOLD_GARBAGE:
                player()->takeGarbage();
                break;
            default:
                break;
        }
        ASSERT_EQ(player()->getHoldType(), _hold);
    }
    void emptyHand()
    {
        if (player()->getHoldType() == cPlayerUnit::HOLD_CART)
            player()->freeCart();
        else if (player()->getHoldType() != cPlayerUnit::HOLD_NOTHING)
            player()->throwProduct(true);
    }
};

TEST_F(OrderTrashClicks, OnlyTrashIsClearedOrGlowsAndOnlyForAnEmptyHandOrGarbage)
{
    run();
    struct sRow
    {
        const char* what;
        Int hold;
        Bool trash;
        Bool clears;
    } const rows[] = {
        {"empty hand, trash", cPlayerUnit::HOLD_NOTHING, true, true},
        {"garbage, trash", cPlayerUnit::HOLD_GARBAGE, true, true},
        {"product, trash", cPlayerUnit::HOLD_PRODUCT, true, false},
        {"cart, trash", cPlayerUnit::HOLD_CART, true, false},
        {"empty hand, a paper that is not trash", cPlayerUnit::HOLD_NOTHING, false, false},
        {"garbage, a paper that is not trash", cPlayerUnit::HOLD_GARBAGE, false, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cTableUnitPtr place = table(u"Table1");
        const auto paper = orderTrash(place, 1);
        const eUnitState state = row.trash ? US_TRASH : US_IDLE;
        paper->setState(state);
        fillHand(row.hold);
        ASSERT_FALSE(HasFatalFailure());
        const cGameUnitPtr held = player()->getHoldingProduct();

        EXPECT_EQ(paper->isOverlayableAndClickable(), row.clears);
        paper->onClicked(player());

        EXPECT_EQ(paper->getState(), row.clears ? US_HIDDEN : state);
        EXPECT_EQ(inside(place, paper), !row.clears);
        EXPECT_EQ(place->getAccessPoint(1).cups[0].cup == paper, !row.clears);
        EXPECT_EQ(place->hasHotSpot(), !row.clears) << "the table's job goes with its trash";
        if (row.clears)
        {
            EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
        }
        else
        {
            EXPECT_EQ(player()->getHoldType(), row.hold);
            EXPECT_EQ(player()->getHoldingProduct(), held) << "the hand is left as it was";
        }

        emptyHand();
        if (inside(place, paper))
        {
            paper->setState(US_TRASH);
            place->cleanGarbage();
        }
        if (place->hasHotSpot())
            place->deleteHotSpot(false);
    }
}

TEST_F(OrderTrashClicks, TrashDoesNotGlowWhileStaffAreCarried)
{
    run();
    const auto paper = orderTrash(table(u"Table2"), 0);
    ASSERT_TRUE(paper->isOverlayableAndClickable());
    // The player's own unit is one of the staff kinds the drag picks up.
    level().captureStaff(player(), Vector2());
    ASSERT_EQ(level().getStaffDragMode(), 1);
    EXPECT_FALSE(paper->isOverlayableAndClickable());
}

// Clearing a paper completes the tip about the trash and, while the tip
// about the dustbin is still to come, shows it with the dustbin as the
// tutorial's target; once that tip is done, no tip follows.
TEST_F(OrderTrashClicks, ClearingThePaperPointsTheTutorialAtTheDustbinUntilThatTipIsDone)
{
    cTutorialManager& tutorial = tips();
    const cGameUnitPtr dustbin = level().getUnitById(u"Dustbin");
    ASSERT_TRUE(dustbin);
    run();
    for (const Bool dustbin_tip_done : {false, true})
    {
        SCOPED_TRACE(dustbin_tip_done ? "the dustbin's tip done" : "the dustbin's tip to come");
        tutorial.cancelActiveTip();
        cGameUnit::setTutorTarget(cGameUnitPtr());
        if (dustbin_tip_done)
            tutorial.setDone(TIP08_DUSTBIN);
        ASSERT_EQ(tutorial.isDone(TIP08_DUSTBIN), dustbin_tip_done);
        const cTableUnitPtr place = table(u"Table1");
        const auto paper = orderTrash(place, 1);

        paper->onClicked(player());

        EXPECT_EQ(paper->getState(), US_HIDDEN);
        EXPECT_TRUE(tutorial.isDone(TIP07_TRASH_ORDER_LEFT));
        EXPECT_EQ(tutorial.getActiveTipIndex(), dustbin_tip_done ? -1 : 8);
        EXPECT_EQ(cGameUnit::getTutorTarget(), dustbin_tip_done ? cGameUnitPtr() : dustbin);
        emptyHand();
    }
    cGameUnit::setTutorTarget(cGameUnitPtr());
}

}  // namespace
