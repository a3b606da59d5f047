#pragma once
// The player as the hand that the units it clicks read and change: what it
// holds, and the moves those units start. The staff's folder implements it
// on the player and tells the base how to reach it (units/kind_hooks.h).

#include "base/types.h"
#include "units/unit_ptrs.h"

class iPlayerHand
{
public:
    enum eHoldType : Engine::Int
    {
        HOLD_NOTHING = 0,
        HOLD_PRODUCT = 1,
        HOLD_CART = 2,
        HOLD_GARBAGE = 3,
    };

    // What the hand holds; a reference, which the clicked units read.
    virtual Engine::Int& getHoldType() = 0;
    virtual cGameUnitPtr getHoldingProduct() const = 0;
    // The held unit goes, hidden when asked; the hand is empty.
    virtual void throwProduct(Engine::Bool _hide_product) = 0;
    virtual void takeGarbage() = 0;
    // The larder's cart taken, and put back.
    virtual void takeCart() = 0;
    virtual void freeCart() = 0;
    // The cup or the trash on the table goes into the hand.
    virtual void takeFromTable(const cGameUnitPtr& _table) = 0;
    // The player's step at the unit holding a product; none at a unit that
    // has none for the player.
    virtual void startWorkAt(const cGameUnitPtr& _holder) = 0;

protected:
    ~iPlayerHand() = default;
};

// The hand of a player; none for none. A player while the staff's folder
// has not registered the way to its hand fails with an error.
iPlayerHand* playerHandOf(const cPlayerUnitPtr& _player);
