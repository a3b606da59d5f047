#include "devices/product_box_unit.h"

#include <limits>

#include "base/error.h"
#include "files/xml.h"
#include "units/unit_upgrade.h"

using namespace Engine;

cProductBoxUnit::cProductBoxUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassProductBox)
{
}

Bool cProductBoxUnit::hasProductType(Int _product_up_level) const
{
    GUARD_BEGIN
    const auto* upgrade = dynamic_cast<const cDeviceUnitUpgrade*>(getCurrentUpgrade());
    if (!upgrade || _product_up_level < 0)
        return false;
    const std::vector<UInt>& amounts = upgrade->getProductAmounts();
    return std::size_t(_product_up_level) < amounts.size() &&
           amounts[std::size_t(_product_up_level)] != 0;
    GUARD_END("Bool cProductBoxUnit::hasProductType( Int product_up_level )")
}

Bool cProductBoxUnit::isBoxFull() const
{
    GUARD_BEGIN
    for (std::size_t i = 0; i < m_product_amounts.size(); ++i)
        if (i < m_max_product_amounts.size() && m_product_amounts[i] < m_max_product_amounts[i])
            return false;
    return true;
    GUARD_END("Bool cProductBoxUnit::isBoxFull() const")
}

Bool cProductBoxUnit::fillDeficientProduct(Float _fullness)
{
    GUARD_BEGIN
    Bool filled = false;
    for (std::size_t i = 0; i < m_product_amounts.size() && i < m_max_product_amounts.size(); ++i)
    {
        // Worked out in double precision and truncated toward zero. A
        // fullness below 0 (or not a number) fills nothing and a target past
        // the largest amount stops there, rather than wrapping round.
        const double wanted = double(_fullness) * double(m_max_product_amounts[i]);
        UInt target = 0;
        if (wanted >= double(std::numeric_limits<UInt>::max()))
            target = std::numeric_limits<UInt>::max();
        else if (wanted > 0.0)
            target = UInt(wanted);
        if (m_product_amounts[i] < target)
        {
            m_product_amounts[i] = target;
            filled = true;
        }
    }
    return filled;
    GUARD_END("Bool cProductBoxUnit::fillDeficientProduct(Float fullness)")
}

void cProductBoxUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cDeviceUnit::loadUnitXML(_unit_xml);
    init();
    GUARD_END("void cProductBoxUnit::loadUnitXML(iXML* unitXML)")
}

void cProductBoxUnit::onUnitUpgraded()
{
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
    m_product_amounts.resize(m_max_product_amounts.size(), 0);
    GUARD_END("void cProductBoxUnit::init()")
}

Int cProductBoxUnit::getMaxProductUpgrade() const
{
    for (std::size_t i = m_max_product_amounts.size(); i > 0; --i)
        if (m_max_product_amounts[i - 1] > 0)
            return Int(i - 1);
    return -1;
}
