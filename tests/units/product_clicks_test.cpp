// The player's hand on products of the demo level: which products glow with
// what in hand or while staff are held, the paper order that a matching
// product in hand fills, and a product standing on no table.

#include <gtest/gtest.h>

#include "cafe_floor_world.h"

using namespace CafeFloorTest;

namespace
{

// Drives clicks and cursor checks on products against what the player holds. A test calls build()
// first and then makes its products. The hand and the staff drag mode belong to the game, not to a
// product, so a table-driven test has to set them again for each row.
class ProductClicks : public CafeFloorWorld
{
protected:
    // The hand is emptied while the game still exists, so before the base class ends the world.
    // The check covers a test that stopped before there was a game or a player.
    void TearDown() override
    {
        if (m_game && m_game->getPlayerUnit())
            player().throwProduct(false);
        CafeFloorWorld::TearDown();
    }
    // A paper order for a latte of level 1 ("Milk;VanillaSyrup") on the
    // waiters' table, offering its job.
    cProductUnitPtr label()
    {
        // No ingredient is added here, so whatever the paper lists after a click came from the
        // product in hand.
        cProductUnitPtr paper = product(u"CoffeeLatte", 1);
        paper->setState(US_ORDER_LABEL);
        // A product on no table ignores clicks, so without this step the mismatch rows would pass
        // whatever was in hand.
        table(u"WaiterTable")->addInsideUnits(paper);
        paper->createHotSpot(HST_WaitBill);
        return paper;
    }
    cProductUnitPtr inHand(const char16_t* _type, Int _level,
                           std::initializer_list<const char16_t*> _names)
    {
        // Each name must be accepted, so a refused ingredient fails here and not later as a
        // puzzling mismatch.
        cProductUnitPtr held = product(_type, _level);
        for (const char16_t* name : _names)
            EXPECT_TRUE(held->addIngredient(name));
        player().takeProduct(held);
        return held;
    }
};

TEST_F(ProductClicks, WhatGlowsUnderTheCursorGoesByTheHand)
{
    build();
    cProductUnitPtr idle = product(u"CoffeeEspresso");
    cProductUnitPtr trash = product(u"CoffeeEspresso");
    trash->setState(US_TRASH);
    cProductUnitPtr paper = product(u"CoffeeLatte");
    paper->setState(US_ORDER_LABEL);
    cProductUnitPtr held = product(u"Cake");

    struct sRow
    {
        const char* what;
        Int hold;
        // 0 is no staff in hand, 1 staff held, 2 staff dragged. With a product in hand the paper
        // glows at 0 but not at 2.
        Int drag_mode;
        // The last value is compared only in rows that hold a product; elsewhere it is a filler.
        bool idle, trash, paper, held;
    };
    const sRow rows[] = {
        {"empty hand", cPlayerUnit::HOLD_NOTHING, 0, true, true, true, false},
        {"a product", cPlayerUnit::HOLD_PRODUCT, 0, false, false, true, true},
        {"garbage", cPlayerUnit::HOLD_GARBAGE, 0, false, true, false, false},
        {"the cart", cPlayerUnit::HOLD_CART, 0, false, false, false, false},
        {"empty hand, staff held", cPlayerUnit::HOLD_NOTHING, 1, false, false, false, false},
        {"a product, staff dragged", cPlayerUnit::HOLD_PRODUCT, 2, false, false, false, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Drops what the row before left in the hand. A product is then really taken, while the
        // other kinds are only written through the reference getHoldType() returns.
        player().throwProduct(false);
        if (row.hold == cPlayerUnit::HOLD_PRODUCT)
            player().takeProduct(held);
        else
            player().getHoldType() = row.hold;
        m_floor_game->setStaffDragMode(row.drag_mode);
        EXPECT_EQ(idle->isOverlayableAndClickable(), row.idle);
        EXPECT_EQ(trash->isOverlayableAndClickable(), row.trash);
        EXPECT_EQ(paper->isOverlayableAndClickable(), row.paper);
        if (row.hold == cPlayerUnit::HOLD_PRODUCT)
        {
            EXPECT_EQ(held->isOverlayableAndClickable(), row.held) << "the one in hand";
        }
    }
    m_floor_game->setStaffDragMode(0);
}

// The recipe's names in another order fill the paper; the paper then cools
// from its own full time and the product brought goes.
TEST_F(ProductClicks, AMatchingProductInHandFillsThePaperOrder)
{
    build();
    cProductUnitPtr paper = label();
    cProductUnitPtr held = inHand(u"CoffeeLatte", 1, {u"VanillaSyrup", u"Milk"});
    // Marked so that the check on the paper below shows the mark does not pass over with the
    // ingredients.
    held->setByPlayer(true);
    paper->onClicked(m_game->getPlayerUnit());

    EXPECT_EQ(paper->getState(), US_IDLE);
    EXPECT_EQ(paper->getIngredients(), held->getIngredients());
    EXPECT_TRUE(paper->hasThermo());
    EXPECT_TRUE(paper->isFresh());
    EXPECT_FALSE(paper->isByPlayer());
    // The job turns from HST_WaitBill into HST_ReadyProduct on the same product, which must then
    // be listed among the free jobs.
    EXPECT_EQ(paper->getHotSpotType(), HST_ReadyProduct);
    EXPECT_EQ(cProductUnit::getFreeHotSpots().count(paper.get()), 1u);
    EXPECT_EQ(player().getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_EQ(held->getState(), US_HIDDEN);
}

TEST_F(ProductClicks, AProductThatDoesNotMatchLeavesPaperAndHandAsTheyWere)
{
    build();
    struct sRow
    {
        const char* what;
        const char16_t* type;
        std::initializer_list<const char16_t*> names;
        eUnitState state;
    };
    // Each row breaks one condition and meets the others: the second has both names and the right
    // type but is trash.
    const sRow rows[] = {
        {"a name missing", u"CoffeeLatte", {u"Milk"}, US_IDLE},
        {"not idle", u"CoffeeLatte", {u"Milk", u"VanillaSyrup"}, US_TRASH},
        {"another type", u"CoffeeEspresso", {u"Milk", u"VanillaSyrup"}, US_IDLE},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cProductUnitPtr paper = label();
        cProductUnitPtr held = inHand(row.type, 1, row.names);
        // Set once the product is in hand, so that taking it goes the same way in every row.
        held->setState(row.state);
        paper->onClicked(m_game->getPlayerUnit());
        EXPECT_EQ(paper->getState(), US_ORDER_LABEL);
        EXPECT_FALSE(paper->hasIngredients());
        EXPECT_FALSE(paper->hasThermo());
        EXPECT_EQ(paper->getHotSpotType(), HST_WaitBill);
        EXPECT_EQ(player().getHoldingProduct(), held);
        player().throwProduct(false);
        paper->deleteHotSpot(false);
    }
}

// Only tables hold products in play; a click on one that stands nowhere does
// nothing, with any hand.
TEST_F(ProductClicks, AProductOnNoTableIgnoresTheClick)
{
    build();
    cProductUnitPtr cup = product(u"CoffeeEspresso");
    cup->setState(US_TRASH);
    // Trash glows for both of these hands in the first test, so it is the missing table that stops
    // the click.
    for (Int hold_type : {cPlayerUnit::HOLD_NOTHING, cPlayerUnit::HOLD_GARBAGE})
    {
        SCOPED_TRACE(hold_type);
        player().getHoldType() = hold_type;
        cup->onClicked(m_game->getPlayerUnit());
        EXPECT_EQ(player().getHoldType(), hold_type);
        EXPECT_FALSE(player().getHoldingProduct());
        EXPECT_EQ(cup->getState(), US_TRASH);
    }
    player().getHoldType() = cPlayerUnit::HOLD_NOTHING;
}

}  // namespace
