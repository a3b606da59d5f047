#pragma once
// A product on the floor: a drink or a dessert, made hidden with an order,
// prepared at the devices, carried, set on tables, cooled and thrown away.
// A paper order on the waiter table is a product unit as well.

#include <vector>

#include "units/static_unit.h"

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
