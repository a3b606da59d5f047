#pragma once
// The static kinds the factory makes besides devices and tables: the walls
// with the larder door, orders on tables (orders/order_unit.h), products and
// garbage. Their construction, and the ingredients a product carries, are
// here so far; their behaviour builds on these classes.

#include "orders/order_unit.h"
#include "units/garbage_unit.h"
#include "units/product_unit.h"
#include "units/static_unit.h"

// The unit "Walls" of any category but those above it in the factory (16).
class cLarderUnit : public cStaticUnit
{
public:
    cLarderUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);

    // The next wink shows where the cart is (a product box asks for it when
    // the player clicks an empty shelf); what it looks like comes with the
    // larder's own winks.
    void useAlternativeWinksEffect() { m_alternative_winks = true; }
    Engine::Bool isAlternativeWinks() const { return m_alternative_winks; }

private:
    Engine::Bool m_alternative_winks = false;
};
