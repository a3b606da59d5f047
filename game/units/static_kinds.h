#pragma once
// The static kinds the factory makes besides devices and tables: the walls
// with the larder door, orders on tables (orders/order_unit.h), products and
// garbage. Their construction, and the ingredients a product carries, are
// here so far; their behaviour builds on these classes.

#include <vector>

#include "orders/order_unit.h"
#include "units/static_unit.h"

// The unit "Walls" of any category but those above it in the factory (16).
class cLarderUnit : public cStaticUnit
{
public:
    cLarderUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};

// Categories "drink" and "product", unit class 18.
class cProductUnit : public cStaticUnit
{
public:
    cProductUnit(UnitTypeId _type, Engine::cView* _parent);

    // Adds an ingredient the product does not hold yet while it holds fewer
    // than three; whether it was added.
    Engine::Bool addIngredient(const Engine::WString& _ingred);
    // The ingredients in the order they were added.
    const std::vector<Engine::WString>& getIngredients() const { return m_ingredients; }
    // The player took the product from its device himself; a served drink
    // counts as the player's then.
    void setByPlayer(Engine::Bool _by_player) { m_by_player = _by_player; }
    Engine::Bool isByPlayer() const { return m_by_player; }

private:
    std::vector<Engine::WString> m_ingredients;
    Engine::Bool m_by_player = false;
};

// Category "garbage", unit class 19.
class cGarbageUnit : public cStaticUnit
{
public:
    cGarbageUnit(UnitTypeId _type, Engine::cView* _parent);
};
