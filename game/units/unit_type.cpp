/*
 * Reads unit types from their XML items and holds their upgrade levels. The common load fills
 * names, levels and icon, and gets each level from the virtual createUpgrade, so a derived type
 * changes its level class without touching the loop. Device and drink types run the common load
 * first, then read their own attributes.
 */
#include "units/unit_type.h"

#include "base/error.h"
#include "units/unit_xml_values.h"

using namespace Engine;

cUnitType::~cUnitType() = default;

void cUnitType::loadXML(const iXML* _item_xml)
{
    GUARD_BEGIN
    if (!_item_xml)
        throw "There is no Units.xml item to read.";
    const iXML& xml = *_item_xml;
    m_display_name = translateUnitText(xml[u"LocName"]);

    iXML* upgrades = nullptr;
    if (xml.get("Upgrades", upgrades))
    {
        iXML* level_xml = nullptr;
        // Children are taken by index until get finds none, so a level's number is its child's
        // position.
        for (UInt i = 0; upgrades->get(i, level_xml); ++i)
        {
            m_upgrades.push_back(createUpgrade());
            m_upgrades.back()->loadXML(level_xml);
        }
    }
    // Every unit reads its current level through the type, so there is always one.
    if (m_upgrades.empty())
        m_upgrades.push_back(createUpgrade());

    m_general_display_name = translateUnitText(xml[u"GeneralizedLocName"]);
    readUnitAttribute(xml, u"Icon", m_icon);
    GUARD_END("void cUnitType::loadXML( iXMLCPtr item_xml )")
}

std::unique_ptr<cUnitUpgrade> cUnitType::createUpgrade() const
{
    return std::make_unique<cUnitUpgrade>();
}

const cUnitUpgrade* cUnitType::getUpgrade(Int _level) const
{
    // Valid levels run from 0 to the count less one: with three levels, 2 is the last and 3 gives
    // null.
    if (_level < 0 || _level >= getUpgradesCount())
        return nullptr;
    return m_upgrades[std::size_t(_level)].get();
}

void cUnitType::addUpgrade(std::unique_ptr<cUnitUpgrade> _upgrade)
{
    // The vector holds pointers, so the levels already there keep their addresses when it grows.
    m_upgrades.push_back(std::move(_upgrade));
}

std::unique_ptr<cUnitUpgrade> cStaffUnitType::createUpgrade() const
{
    return std::make_unique<cStaffUnitUpgrade>();
}

void cDeviceUnitType::loadXML(const iXML* _item_xml)
{
    GUARD_BEGIN
    cUnitType::loadXML(_item_xml);
    m_produce = (*_item_xml)[u"Produce"];
    GUARD_END("void cDeviceUnitType::loadXML( iXMLCPtr item_xml )")
}

std::unique_ptr<cUnitUpgrade> cDeviceUnitType::createUpgrade() const
{
    return std::make_unique<cDeviceUnitUpgrade>();
}

void cDrinkUnitType::loadXML(const iXML* _item_xml)
{
    GUARD_BEGIN
    cUnitType::loadXML(_item_xml);
    readUnitAttribute(*_item_xml, u"OrderTrash", m_order_trash_picture);
    m_recipe_page = (*_item_xml)[u"RecipePage"];
    // The fallback needs the name already set, so setName must come before loading.
    if (m_recipe_page.empty())
        m_recipe_page = getName();
    GUARD_END("void cDrinkUnitType::loadXML( iXMLCPtr item_xml )")
}

std::unique_ptr<cUnitUpgrade> cTableUnitType::createUpgrade() const
{
    return std::make_unique<cTableUnitUpgrade>();
}

std::unique_ptr<cUnitUpgrade> cOrderUnitType::createUpgrade() const
{
    return std::make_unique<cOrderUnitUpgrade>();
}

std::unique_ptr<cUnitUpgrade> cStaticUnitType::createUpgrade() const
{
    return std::make_unique<cStaticUnitUpgrade>();
}
