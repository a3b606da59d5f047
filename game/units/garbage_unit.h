#pragma once
// A garbage bag: the one the player's hand holds after clearing a table, or
// one left on the floor, which the player picks up with a click.

#include "units/static_unit.h"

// Category "garbage", unit class 19.
class cGarbageUnit : public cStaticUnit
{
public:
    cGarbageUnit(UnitTypeId _type, Engine::cView* _parent);
    ~cGarbageUnit() noexcept(false) override;

    // An empty hand, or one that already holds garbage, takes the bag: it is
    // hidden, leaves the level's unit list and withdraws its job. Nothing
    // happens while the cleaner sent for it is already sweeping it up.
    void onClicked(cPlayerUnitPtr _player) override;
    // Glows for an empty hand or one holding garbage, never while staff are
    // captured or dragged.
    Engine::Bool isOverlayableAndClickable() const override;
};
