#pragma once
// The café's clients: a client alone (unit class 2) and a member of a client
// group (unit class 3). Only their construction is here so far; the clients'
// behaviour builds on these classes.

#include "units/character_unit.h"

class cClientUnit : public cCharacterUnit
{
public:
    cClientUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cClientUnit() noexcept(false) override;

    // How many orders the level has built for the client (0 when made).
    Engine::Int getOrdersMadeCount() const { return m_orders_made; }
    void addOrderMade() { ++m_orders_made; }

private:
    Engine::Int m_orders_made = 0;
};

class cMemberUnit : public cClientUnit
{
public:
    cMemberUnit(UnitTypeId _type, Engine::cView* _parent);
};
