#pragma once
// The café's clients: a client alone (unit class 2) and a member of a client
// group (unit class 3). Their construction and the link to their order are
// here so far; the clients' behaviour builds on these classes.

#include "orders/order.h"
#include "units/character_unit.h"

class cClientUnit : public cCharacterUnit
{
public:
    cClientUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cClientUnit() noexcept(false) override;

    // How many orders the level has built for the client (0 when made).
    Engine::Int getOrdersMadeCount() const { return m_orders_made; }
    void addOrderMade() { ++m_orders_made; }

    // The client only points at its order: the order holds the client.
    void setClientOrder(cOrderPtr _order) { m_order = _order; }
    // The order while it lives, else empty.
    cOrderPtr getOrder() const { return m_order.lock(); }
    // Which forced tutorial order the client gets; -1 for none.
    Engine::Int& getTutorialOrderType() { return m_tutorial_order_type; }

private:
    Engine::Int m_orders_made = 0;
    cOrderWeakPtr m_order;
    Engine::Int m_tutorial_order_type = -1;
};

class cMemberUnit : public cClientUnit
{
public:
    cMemberUnit(UnitTypeId _type, Engine::cView* _parent);
};
