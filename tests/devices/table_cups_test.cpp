// The cup points of the demo level's tables (table_world.h): how they are
// read, the nearest free one, what the player puts down and takes up, what
// staff take back, the waiter's paper orders and the trash lookup.

#include "table_world.h"

#include <cstring>

#include "files/xml.h"
#include "level/game.h"
#include "units/view_state_button.h"

using namespace TableTest;

namespace
{

// The fixture adds the player's side to the table world: a product put straight into the hand, and
// the floor position of a cup point for aiming the cursor or comparing places.
class TableCups : public TableWorld
{
protected:
    cGameUnitPtr hand() { return player()->getHoldingProduct(); }
    cProductUnitPtr productInHand(const char16_t* _type = u"CoffeeEspresso",
                                  eUnitState _state = US_IDLE)
    {
        cProductUnitPtr made = product(_type);
        player()->takeProduct(made);
        // The state is set after the player has taken the product, so the state asked for is the
        // one it has in the hand.
        made->setState(_state);
        return made;
    }
    // The point's place on the floor.
    static Vector2 pointAt(const cTableUnitPtr& _table, Int _point)
    {
        // Cup points are stored as offsets from the table. at() throws on a point the table does
        // not have, which ends the test instead of reading past the list.
        return _table->getPosition() + _table->getCupPoints().at(std::size_t(_point)).pos_offset;
    }
};

TEST_F(TableCups, PointsAreReadInDocumentOrderAndMissingValuesKeepTheirDefaults)
{
    const cTableUnitPtr waiter = table(u"WaiterTable");
    ASSERT_EQ(waiter->getCupPoints().size(), 5u);
    EXPECT_EQ(waiter->getCupPoints()[0].pos_offset, Vector2(-24.0f, -26.0f));
    EXPECT_EQ(waiter->getCupPoints()[4].pos_offset, Vector2(24.0f, -26.0f));
    EXPECT_FLOAT_EQ(waiter->getCupPoints()[2].deep_offset, 0.5f);

    // The first point has both values, the second has none, and the third has values that cannot
    // be read as numbers. The last two must end up alike, with zero offsets.
    const char* const text =
        "<Unit><Cups><c pos_offset=\"3 -4\" deep_offset=\"0.25\"/><c/>"
        "<c pos_offset=\"x\" deep_offset=\"\"/></Cups></Unit>";
    cXML element(text, int(std::strlen(text)));
    // The unit is created directly, so its list is empty until loadXML is called and the three
    // points can come only from the text above.
    cTableUnitPtr loaded = boost::dynamic_pointer_cast<cTableUnit>(cGameUnit::createUnit(
        u"Loaded", m_config->getUnitTypeId(u"Mebel_table_for_2"), 0, Vector2(), -1));
    m_units.push_back(loaded);
    EXPECT_TRUE(loaded->getCupPoints().empty());
    loaded->loadXML(&element);
    ASSERT_EQ(loaded->getCupPoints().size(), 3u);
    EXPECT_EQ(loaded->getCupPoints()[0].pos_offset, Vector2(3.0f, -4.0f));
    EXPECT_FLOAT_EQ(loaded->getCupPoints()[0].deep_offset, 0.25f);
    for (std::size_t i : {1u, 2u})
    {
        EXPECT_EQ(loaded->getCupPoints()[i].pos_offset, Vector2()) << i;
        EXPECT_EQ(loaded->getCupPoints()[i].deep_offset, 0.0f) << i;
    }
    EXPECT_TRUE(loaded->hasFreeCupPoints());
    EXPECT_FALSE(loaded->hasAnyCups());

    // Without the element: no point, nothing can be put down.
    const cTableUnitPtr bare = table(u"PlayerOrderTable");
    EXPECT_FALSE(bare->hasFreeCupPoints());
    // -1 means that no point is free; callers must test for it before using the result as an
    // index.
    EXPECT_EQ(bare->findClosestFreeCupPoint(Vector2()), -1);
    const cProductUnitPtr held = productInHand();
    EXPECT_FALSE(bare->putCupOnTable(player()));
    EXPECT_EQ(hand(), held);
}

TEST_F(TableCups, OfTwoPointsAsNearTheLowerWinsAndWithNoneFreeTheHandKeepsItsProduct)
{
    const cTableUnitPtr place = table(u"Table1");
    // The middle point lies nearest; its neighbours are as far on either
    // side.
    const Vector2 middle = place->getPosition() + Vector2(0.0f, -20.0f);
    EXPECT_EQ(place->findClosestFreeCupPoint(middle), 1);
    // Each product laid takes its point out of the search. Asked from the same spot, the answers
    // therefore run 1, then 0 (as near as 2, but the lower index), then 2, then -1.
    on(place, 1, US_IDLE);
    EXPECT_EQ(place->findClosestFreeCupPoint(middle), 0);
    on(place, 0, US_IDLE);
    EXPECT_EQ(place->findClosestFreeCupPoint(middle), 2);
    on(place, 2, US_IDLE);
    EXPECT_EQ(place->findClosestFreeCupPoint(middle), -1);
    EXPECT_FALSE(place->hasFreeCupPoints());

    const cProductUnitPtr held = productInHand();
    // putCupOnTable picks its point from the cursor, so the cursor is set to a spot where a free
    // point would surely be found. The refusal is then due to the full table alone.
    cursor = middle;
    EXPECT_FALSE(place->putCupOnTable(player()));
    EXPECT_EQ(hand(), held);
    EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    EXPECT_FALSE(inside(place, held));
}

TEST_F(TableCups, APutDownProductStandsOnThePointIdleWithItsThermometerAndJob)
{
    const cTableUnitPtr place = table(u"Table2");
    const cProductUnitPtr held = productInHand();
    cursorOn(place, 2);
    // The return value is the product that was laid, and an empty pointer when nothing was.
    EXPECT_EQ(place->putCupOnTable(player()), held);
    EXPECT_EQ(cupOn(place, 2), held);
    EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_EQ(held->getState(), US_IDLE);
    EXPECT_EQ(held->getPosition(), pointAt(place, 2));
    // The 0.5 is the point's own deep offset, added to that of the table.
    EXPECT_FLOAT_EQ(held->getDeep(), place->getDeep() + 0.5f);
    EXPECT_TRUE(held->isEnabled());
    EXPECT_TRUE(inside(place, held));
    EXPECT_EQ(held->getHolder(), place);
    EXPECT_TRUE(held->hasThermo());
    // Laying a finished product also raises a job on the product itself, so that staff can come
    // for it.
    EXPECT_TRUE(held->hasHotSpot());
    EXPECT_EQ(held->getHotSpotType(), HST_ReadyProduct);
    ASSERT_TRUE(held->getSelectionButton());
    EXPECT_TRUE(held->getSelectionButton()->isDeepProcessing());
}

TEST_F(TableCups, APaperOrderGoesDownOnlyOnTheWaiterTable)
{
    const cProductUnitPtr paper = productInHand(u"CoffeeEspresso", US_ORDER_LABEL);
    const cTableUnitPtr other = table(u"Table1");
    // Point 0 is free, so the refusal comes from the paper state and not from a lack of room.
    cursorOn(other, 0);
    EXPECT_FALSE(other->putCupOnTable(player()));
    EXPECT_EQ(hand(), paper);
    EXPECT_FALSE(other->hasAnyCups());

    const cTableUnitPtr waiter = table(u"WaiterTable");
    cursorOn(waiter, 3);
    EXPECT_EQ(waiter->putCupOnTable(player()), paper);
    EXPECT_EQ(cupOn(waiter, 3), paper);
    // Unlike a cup, which becomes idle when laid, a paper order keeps its state. Its job is to
    // wait for the bill, and it gets no thermometer.
    EXPECT_EQ(paper->getState(), US_ORDER_LABEL);
    EXPECT_EQ(paper->getHotSpotType(), HST_WaitBill);
    EXPECT_FALSE(paper->hasThermo());
}

TEST_F(TableCups, APaperOrderTakenUpIsInTheHandWithItsJobWithdrawn)
{
    const cTableUnitPtr waiter = table(u"WaiterTable");
    const cProductUnitPtr paper = productInHand(u"CoffeeEspresso", US_ORDER_LABEL);
    cursorOn(waiter, 1);
    // The same click does both jobs, depending on the hand: with a product held it lays it down,
    // and with an empty hand, as further below, it takes up the unit nearest to the cursor.
    waiter->onClicked(player());
    ASSERT_EQ(cupOn(waiter, 1), paper);
    ASSERT_TRUE(paper->hasHotSpot());
    // Another unit on the table: the one nearest to the cursor comes up.
    const cProductUnitPtr cup = on(waiter, 4, US_IDLE);

    // The cursor still points at point 1, so the paper is taken and the cup on point 4 must not
    // move.
    waiter->onClicked(player());
    EXPECT_EQ(hand(), paper);
    EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    EXPECT_EQ(paper->getState(), US_ORDER_LABEL);
    EXPECT_FALSE(paper->hasHotSpot());
    EXPECT_FALSE(cupOn(waiter, 1));
    EXPECT_FALSE(inside(waiter, paper));
    // The selection button may be gone altogether; if it is still there, it must no longer take
    // part in deep processing.
    EXPECT_FALSE(paper->getSelectionButton() && paper->getSelectionButton()->isDeepProcessing());
    EXPECT_EQ(cupOn(waiter, 4), cup);
}

TEST_F(TableCups, TrashTakenUpIsGarbageInTheHandAndStaysBehindHidden)
{
    const cTableUnitPtr place = table(u"Table1");
    const cProductUnitPtr first = trashOn(place, 0);
    const cProductUnitPtr second = trashOn(place, 2);
    // The cursor is put on the piece laid last, which shows that the choice follows the cursor and
    // not the order of laying.
    cursorOn(place, 2);
    place->getCupFromTable(player());
    EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    // The player does not carry the trash product itself. That product is hidden and its point
    // freed, while the hand only counts as holding garbage.
    EXPECT_NE(hand(), second);
    EXPECT_EQ(second->getState(), US_HIDDEN);
    EXPECT_FALSE(cupOn(place, 2));
    EXPECT_TRUE(place->hasHotSpot()) << "trash is left";
    // The hand is emptied before the second piece is taken. With the last trash gone, the table's
    // own job must end as well.
    player()->throwProduct(true);
    place->getCupFromTable(player());
    EXPECT_EQ(first->getState(), US_HIDDEN);
    EXPECT_FALSE(place->hasHotSpot());
}

TEST_F(TableCups, StaffTakeBackTheFirstEqualIdleProductDisabled)
{
    const cTableUnitPtr place = table(u"WaiterTable");
    on(place, 0, US_ORDER_LABEL);
    on(place, 1, US_TRASH);
    const cProductUnitPtr wanted = product(u"CoffeeEspresso");
    EXPECT_FALSE(place->getCupFromTable(wanted)) << "paper orders and trash never match";
    on(place, 3, US_IDLE, u"Cake");
    // Point 4 is filled before point 2, yet point 2 is handed out first: the search goes by the
    // number of the point, not by the time of laying.
    const cProductUnitPtr later = on(place, 4, US_IDLE);
    const cProductUnitPtr lower = on(place, 2, US_IDLE);

    EXPECT_EQ(place->getCupFromTable(wanted), lower);
    EXPECT_FALSE(cupOn(place, 2));
    EXPECT_FALSE(inside(place, lower));
    EXPECT_EQ(lower->getState(), US_IDLE);
    // The product comes back idle but disabled, so whoever receives it has to enable it when it is
    // to react again.
    EXPECT_FALSE(lower->isEnabled());
    EXPECT_EQ(cupOn(place, 4), later);
    EXPECT_TRUE(place->findPaperOrder(wanted));
    // The cake on the table is an idle product, not a paper order, so the paper search must pass
    // it by.
    EXPECT_FALSE(place->findPaperOrder(product(u"Cake")));
}

TEST_F(TableCups, APointWhoseUnitWasDestroyedIsFreeAtOnce)
{
    const cTableUnitPtr place = table(u"Table1");
    cProductUnitPtr gone = product(u"CoffeeEspresso");
    // The fixture's own reference, added last by product(), is dropped here. A cup point does not
    // keep its unit alive, so the point becomes free only when the owning references are gone.
    m_units.pop_back();
    place->addProductAtCupPoint(gone, 1);
    ASSERT_TRUE(place->hasAnyCups());
    ASSERT_NE(place->findClosestFreeCupPoint(pointAt(place, 1)), 1);
    // The table's list of inside units is another owner, so the product has to leave it before the
    // reset below can destroy it.
    place->removeInsideUnit(gone);
    gone->terminate();
    gone.reset();
    EXPECT_FALSE(place->hasAnyCups());
    EXPECT_EQ(place->findClosestFreeCupPoint(pointAt(place, 1)), 1);
}

TEST_F(TableCups, UntilTheTipIsDonePaperOrdersGoToPointFourOrNearestToIt)
{
    tips();
    ASSERT_FALSE(getTutorialManager()->isDone(TIP43_ORDER_PAPER));
    const cTableUnitPtr waiter = table(u"WaiterTable");
    // The cursor is put on point 0 on purpose: while the tip is not done, the order must go to
    // point 4 all the same.
    cursorOn(waiter, 0);
    const cProductUnitPtr first = product(u"CoffeeEspresso");
    waiter->putPaperOrder(first);
    EXPECT_EQ(cupOn(waiter, 4), first);
    EXPECT_EQ(first->getState(), US_ORDER_LABEL);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(inside(waiter, first));
    const cProductUnitPtr second = product(u"Cake");
    waiter->putPaperOrder(second);
    EXPECT_EQ(cupOn(waiter, 3), second) << "the free point nearest to point 4";

    // A table without a fifth point takes the cursor instead.
    const cTableUnitPtr bar = table(u"Bar");
    // Three points have the indexes 0 to 2, so there is no point 4 to aim at.
    ASSERT_EQ(bar->getCupPoints().size(), 3u);
    cursorOn(bar, 1);
    const cProductUnitPtr third = product(u"CoffeeEspresso");
    bar->putPaperOrder(third);
    EXPECT_EQ(cupOn(bar, 1), third);
    // With no point free nothing is laid.
    on(bar, 0, US_IDLE);
    on(bar, 2, US_IDLE);
    const cProductUnitPtr fourth = product(u"CoffeeEspresso");
    // Point 1 holds the third order and the other two hold cups. The call returns without laying
    // anything, and the product stays hidden and outside the table.
    bar->putPaperOrder(fourth);
    EXPECT_FALSE(inside(bar, fourth));
    EXPECT_EQ(fourth->getState(), US_HIDDEN);
}

TEST_F(TableCups, TrashInsideTheTableComesBeforeTrashOnAPoint)
{
    const cTableUnitPtr place = table(u"Table2");
    EXPECT_FALSE(place->getTrashUnit());
    const cProductUnitPtr on_point = trashOn(place, 0);
    EXPECT_EQ(place->getTrashUnit(), on_point);
    // Off the inside units, yet still on its point.
    place->removeInsideUnit(on_point);
    // The -1 puts this order unit inside the table on no point. Now one piece of trash is inside
    // and another only on a point, which tells the two searches apart.
    const auto order_unit = orderTrash(place, -1);
    EXPECT_EQ(place->getTrashUnit(), order_unit);
    place->removeInsideUnit(order_unit);
    EXPECT_EQ(place->getTrashUnit(), on_point);
}

}  // namespace
