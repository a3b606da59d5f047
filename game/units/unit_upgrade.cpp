/*
 * Fills the records of upgrade levels from the attributes of an XML node. The staff and device
 * readers run the common reader on the node first and then read their own values from it. An
 * attribute that is absent usually leaves the field alone, but the staff ranges that pass through
 * a local variable are written either way.
 */
#include "units/unit_upgrade.h"

#include "base/error.h"
#include "units/parse_string.h"
#include "units/unit_xml_values.h"

using namespace Engine;

void cUnitUpgrade::loadXML(iXML* _up_xml)
{
    GUARD_BEGIN
    const iXML& xml = *_up_xml;
    readUnitAttribute(xml, u"Price", m_price);
    readUnitAttribute(xml, u"HeightOffset", m_height_offset);
    readUnitAttribute(xml, u"MoveSpeed", m_move_speed);
    readUnitAttribute(xml, u"MinMaxMoveSpeed", m_move_speed_range);
    readUnitAttribute(xml, u"Icon", m_icon);
    if (!xml[u"Descr"].empty())
        m_description = xml[u"Descr"];
    // Translating fails without a text table, so the check lets a level with no "LocName" be read
    // before one exists.
    if (!xml[u"LocName"].empty())
        m_display_name = translateUnitText(xml[u"LocName"]);
    readUnitAttribute(xml, u"Star", m_star);
    readUnitAttribute(xml, u"RecipePrice", m_recipe_price);
    if (!xml[u"Ingredients"].empty())
        parseString(xml[u"Ingredients"], u';', m_ingredients);
    GUARD_END("void cUnitUpgrade::loadXML( iXML* up_xml )")
}

void cStaffUnitUpgrade::loadXML(iXML* _up_xml)
{
    GUARD_BEGIN
    cUnitUpgrade::loadXML(_up_xml);
    const iXML& xml = *_up_xml;
    readUnitAttribute(xml, u"Laziness", m_laziness);

    Vector2 laziness_range;
    readUnitAttribute(xml, u"MinMaxLaziness", laziness_range);
    // Assigned even when the attribute is absent: the fresh local then overwrites the range
    // instead of keeping it.
    m_laziness_range = laziness_range;

    // One value serves both times: a level without "CleanTableTime" cleans
    // tables in its lazy time.
    Vector2 time;
    readUnitAttribute(xml, u"LazyTime", time);
    m_lazy_time = time;
    readUnitAttribute(xml, u"CleanTableTime", time);
    m_clean_table_time = time;

    readUnitAttribute(xml, u"LoadBoxTime", m_load_box_time);
    readUnitAttribute(xml, u"DeliveryTime", m_delivery_time);
    readUnitAttribute(xml, u"OrderTime", m_order_time);
    readUnitAttribute(xml, u"DesiredSalary", m_desired_salary);

    Point2 salary_range;
    readUnitAttribute(xml, u"MinMaxSalary", salary_range);
    m_salary_range = salary_range;

    readUnitAttribute(xml, u"MoveSpeedFactor", m_move_speed_factor);
    readUnitAttribute(xml, u"MistakeFactor", m_mistake_factor);
    GUARD_END("void cStaffUnitUpgrade::loadXML( iXML* up_xml )")
}

void cDeviceUnitUpgrade::loadXML(iXML* _up_xml)
{
    GUARD_BEGIN
    cUnitUpgrade::loadXML(_up_xml);
    const iXML& xml = *_up_xml;
    readUnitAttribute(xml, u"PrepareTime", m_prepare_time);
    readUnitAttribute(xml, u"WorkTime", m_work_time);
    readUnitAttribute(xml, u"Expenses", m_expenses);
    readUnitAttribute(xml, u"HandleOffset", m_handle_offset);

    iXML* products = nullptr;
    if (xml.get("Products", products))
    {
        // One slot per child node; new slots start at 0, which a child without "MaxProdAmount"
        // keeps. The size has to be set before the loop, because the loop writes by index: three
        // children need slots 0 to 2.
        m_product_amounts.resize(products->getNodeCount(), 0);
        iXML* product = nullptr;
        for (UInt i = 0; products->get(i, product); ++i)
            readUnitAttribute(*product, u"MaxProdAmount", m_product_amounts[i]);
    }
    GUARD_END("void cDeviceUnitUpgrade::loadXML( iXML* up_xml )")
}
