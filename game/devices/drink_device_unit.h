#pragma once
// A drink machine: it prepares cups of its drink in a timed cycle and keeps
// them ready until someone takes one.

#include "devices/device_unit.h"

// Category "drink_device", unit class 12.
class cDrinkDeviceUnit : public cDeviceUnit
{
public:
    cDrinkDeviceUnit(UnitTypeId _type, Engine::cView* _parent);

    // ---- the ready cups ----
    // The cups stand on the device as a number only; a cup becomes a product
    // unit when someone takes it.
    Engine::Int getCupsAmount() const { return m_cups_amount; }
    // One more ready cup. The device's cycle and its view of the cups come
    // later: the number alone changes, and callers keep to the capacity.
    void addCupUnit();
    // The device is in state work.
    Engine::Bool isWork() const;

private:
    Engine::Int m_cups_amount = 0;
};
