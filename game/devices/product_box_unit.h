#pragma once
// A box of desserts: stock per product level, refilled with the cart.

#include <vector>

#include "devices/device_unit.h"

// Category "box", unit class 13.
class cProductBoxUnit : public cDeviceUnit
{
public:
    cProductBoxUnit(UnitTypeId _type, Engine::cView* _parent);

    // Whether the box at its current upgrade level holds products of that
    // product level: its "MaxProdAmount" there is not 0. A product level the
    // box level's "Products" do not reach (or below 0) gives false.
    Engine::Bool hasProductType(Engine::Int _product_up_level) const;
    // Every product amount has reached its maximum; a box without product
    // levels is full.
    Engine::Bool isBoxFull() const;
    // Raises every amount below _fullness times its maximum (truncated) to
    // that level, never lowering one; whether an amount changed.
    Engine::Bool fillDeficientProduct(Engine::Float _fullness);

    // ---- the stock ----
    // The unit file as every unit reads it, then the stock of its level.
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    // The stock of the new level, then the view rebound.
    void onUnitUpgraded() override;
    // The maxima become the "MaxProdAmount" values of the current upgrade
    // level; the amounts take the same length, keeping the values of the
    // levels that remain (never cut down to a smaller maximum) and 0 for new
    // ones.
    void init();
    // The highest product level offered now (its maximum above 0); -1 when
    // none is.
    Engine::Int getMaxProductUpgrade() const;
    const std::vector<Engine::UInt>& getProductAmounts() const { return m_product_amounts; }
    const std::vector<Engine::UInt>& getMaxProductAmounts() const { return m_max_product_amounts; }

private:
    // Desserts of each product level now in the box.
    std::vector<Engine::UInt> m_product_amounts;
    std::vector<Engine::UInt> m_max_product_amounts;
};
