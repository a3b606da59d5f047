/*
 * Passes each device kind's unit class to the shared base and keeps a product box in step with its
 * upgrade. A box copies the upgrade's amounts, one entry per product level, when its XML is loaded
 * and again when it is upgraded. The highest level in use is read from that copy, while the check
 * for a single level asks the current upgrade directly.
 */
#include "devices/device_kinds.h"

#include "base/error.h"
#include "files/xml.h"
#include "units/unit_upgrade.h"

using namespace Engine;

cDrinkDeviceUnit::cDrinkDeviceUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassDrinkDevice)
{
}

cProductBoxUnit::cProductBoxUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassProductBox)
{
}

Bool cProductBoxUnit::hasProductType(Int _product_up_level) const
{
    GUARD_BEGIN
    const auto* upgrade = dynamic_cast<const cDeviceUnitUpgrade*>(getCurrentUpgrade());
    // With amounts 5, 0, 3, level 0 gives true, level 1 false because its amount is 0, and level 3
    // false because it is past the end. The negative test has to precede the cast to size_t, which
    // would turn -1 into a huge index.
    if (!upgrade || _product_up_level < 0)
        return false;
    const std::vector<UInt>& amounts = upgrade->getProductAmounts();
    return std::size_t(_product_up_level) < amounts.size() &&
           amounts[std::size_t(_product_up_level)] != 0;
    GUARD_END("Bool cProductBoxUnit::hasProductType( Int product_up_level )")
}

void cProductBoxUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cDeviceUnit::loadUnitXML(_unit_xml);
    // Follows the base load because init reads the current upgrade.
    init();
    GUARD_END("void cProductBoxUnit::loadUnitXML(iXML* unitXML)")
}

void cProductBoxUnit::onUnitUpgraded()
{
    // The amounts are refreshed first, so the base handler already finds those of the new upgrade.
    GUARD_BEGIN
    init();
    cDeviceUnit::onUnitUpgraded();
    GUARD_END("void cProductBoxUnit::onUnitUpgraded()")
}

void cProductBoxUnit::init()
{
    GUARD_BEGIN
    const auto* upgrade = dynamic_cast<const cDeviceUnitUpgrade*>(getCurrentUpgrade());
    if (upgrade)
        m_max_product_amounts = upgrade->getProductAmounts();
    else
        m_max_product_amounts.clear();
    // Amounts already held stay; levels that are added start at 0, and a shorter list drops the
    // entries at its end.
    m_product_amounts.resize(m_max_product_amounts.size(), 0);
    GUARD_END("void cProductBoxUnit::init()")
}

Int cProductBoxUnit::getMaxProductUpgrade() const
{
    // Counts down from the size and indexes with i - 1, since an unsigned index could never fall
    // below 0 to end the loop. Amounts 5, 3, 0 give 1; an empty or all-zero list gives -1.
    for (std::size_t i = m_max_product_amounts.size(); i > 0; --i)
        if (m_max_product_amounts[i - 1] > 0)
            return Int(i - 1);
    return -1;
}

cIngredientDeviceUnit::cIngredientDeviceUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassIngredientDevice)
{
}
