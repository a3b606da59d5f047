#include <algorithm>

#include "base/error.h"
#include "devices/device_kinds.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "units/unit_categories.h"
#include "units/units_config.h"

using namespace Engine;

// Which device makes a product or supplies an ingredient, which device type
// (and which of its levels) could, and which tables a client may take now.
// Nothing is kept between calls: orders, staff and clients ask whenever
// they need to know.

namespace
{

const WString kIngredientsProduce = u"ingredients";
const WString kBarTable = u"Bar";
const WString kWaiterTable = u"WaiterTable";
const WString kBarCounterTable = u"Mebel_bar_table_for_2";
const WString kStreetTableType = u"Mebel_street_table";

// The unit's type as a device type; none for a unit of another kind.
boost::shared_ptr<const cDeviceUnitType> deviceTypeOf(const cGameUnit& _unit)
{
    return boost::dynamic_pointer_cast<const cDeviceUnitType>(_unit.getUnitType());
}

// The type id of the product a device type makes; a name the registry does
// not know yet is registered and so matches no product type.
UnitTypeId producedTypeId(const cUnitsConfig& _config, const cDeviceUnitType& _type)
{
    return _config.getUnitTypeId(_type.getProduce());
}

Bool listsIngredient(const cUnitUpgrade* _level, const WString& _ingredient)
{
    if (!_level)
        return false;
    const NAMES_LIST& names = _level->getIngredients();
    return std::find(names.begin(), names.end(), _ingredient) != names.end();
}

// Whether a device level holds products of the product level: its amount
// there is not 0. A level whose "Products" do not reach the product level
// (or a product level below 0) does not hold it.
Bool holdsProductLevel(const cUnitUpgrade* _level, Int _product_up_level)
{
    const auto* device_level = dynamic_cast<const cDeviceUnitUpgrade*>(_level);
    if (!device_level || _product_up_level < 0)
        return false;
    const std::vector<UInt>& amounts = device_level->getProductAmounts();
    return std::size_t(_product_up_level) < amounts.size() &&
           amounts[std::size_t(_product_up_level)] != 0;
}

}  // namespace

cDeviceUnitPtr cGame::getProducedDevice(cUnitTypeCPtr _product_type, Int _product_up_level,
                                        Bool _with_upgrade)
{
    GUARD_BEGIN
    const cUnitsConfig* config = getUnitsConfig();
    if (!config || !_product_type)
        return cDeviceUnitPtr();
    const UnitTypeId product_id = _product_type->getId();
    for (const auto& entry : m_units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit)
            continue;
        const Bool is_box = unit->isCategoryOf(kCategoryBox);
        if (!is_box && !unit->isCategoryOf(kCategoryDrinkDevice))
            continue;
        const auto type = deviceTypeOf(*unit);
        if (!type || producedTypeId(*config, *type) != product_id)
            continue;
        if (_with_upgrade && is_box)
        {
            const auto box = boost::dynamic_pointer_cast<cProductBoxUnit>(unit);
            if (!box || !box->hasProductType(_product_up_level))
                continue;
        }
        if (const auto device = boost::dynamic_pointer_cast<cDeviceUnit>(unit))
            return device;
    }
    return cDeviceUnitPtr();
    GUARD_END(
        "cDeviceUnitPtr cGame::getProducedDevice( cUnitTypeCPtr product_type, Int "
        "product_up_level, Bool with_upgrade )")
}

cDeviceUnitPtr cGame::getProducedDevice(const WString& _ingredient)
{
    GUARD_BEGIN
    for (const auto& entry : m_units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit || !unit->isCategoryOf(kCategoryDevice))
            continue;
        const auto type = deviceTypeOf(*unit);
        if (!type || type->getProduce() != kIngredientsProduce)
            continue;
        if (!listsIngredient(unit->getCurrentUpgrade(), _ingredient))
            continue;
        if (const auto device = boost::dynamic_pointer_cast<cDeviceUnit>(unit))
            return device;
    }
    return cDeviceUnitPtr();
    GUARD_END("cDeviceUnitPtr cGame::getProducedDevice( WString ingredient )")
}

cDeviceUnitTypeCPtr cGame::getTypeOfProducedIngredientDevice(INT_VECTOR& _upgrade_levels,
                                                             const WString& _ingredient)
{
    GUARD_BEGIN
    const cUnitsConfig* config = getUnitsConfig();
    if (!config)
        return cDeviceUnitTypeCPtr();
    UNIT_TYPES_LIST types;
    config->getUnitTypesByCategory(kCategoryDevice, types);
    for (const auto& entry : types)
    {
        const auto type = boost::dynamic_pointer_cast<const cDeviceUnitType>(entry.second);
        if (!type || type->getProduce() != kIngredientsProduce)
            continue;
        // Only this type's own levels decide, whatever the list held before.
        Bool found = false;
        for (Int level = 0; level < type->getUpgradesCount(); ++level)
            if (listsIngredient(type->getUpgrade(level), _ingredient))
            {
                _upgrade_levels.push_back(level);
                found = true;
            }
        if (found)
            return type;
    }
    return cDeviceUnitTypeCPtr();
    GUARD_END(
        "cDeviceUnitTypeCPtr cGame::getTypeOfProducedIngredientDevice( INT_VECTOR& "
        "upgrade_levels, WString ingredient )")
}

cDeviceUnitTypeCPtr cGame::getTypeOfProducedDevice(INT_VECTOR& _upgrade_levels,
                                                   cUnitTypeCPtr _product_type,
                                                   Int _product_up_level)
{
    GUARD_BEGIN
    const cUnitsConfig* config = getUnitsConfig();
    if (!config || !_product_type)
        return cDeviceUnitTypeCPtr();
    const UnitCategoryId box_category = config->getUnitCategoryId(kCategoryBox);
    // The drink device types first, then the box types, each in registry
    // order.
    UNIT_TYPES_LIST drink_devices;
    UNIT_TYPES_LIST boxes;
    config->getUnitTypesByCategory(kCategoryDrinkDevice, drink_devices);
    config->getUnitTypesByCategory(kCategoryBox, boxes);
    std::vector<cUnitTypePtr> types;
    for (const UNIT_TYPES_LIST* part : {&drink_devices, &boxes})
        for (const auto& entry : *part)
            types.push_back(entry.second);

    const UnitTypeId product_id = _product_type->getId();
    for (const cUnitTypePtr& entry : types)
    {
        const auto type = boost::dynamic_pointer_cast<const cDeviceUnitType>(entry);
        if (!type || producedTypeId(*config, *type) != product_id)
            continue;
        if (type->getCategoryId() == box_category)
            for (Int level = 0; level < type->getUpgradesCount(); ++level)
                if (holdsProductLevel(type->getUpgrade(level), _product_up_level))
                    _upgrade_levels.push_back(level);
        return type;
    }
    return cDeviceUnitTypeCPtr();
    GUARD_END(
        "cDeviceUnitTypeCPtr cGame::getTypeOfProducedDevice( INT_VECTOR& upgrade_levels, "
        "cUnitTypeCPtr product_type, Int product_up_level )")
}

void cGame::findFreeTables(std::vector<cTableUnitPtr>& _free_tables, bool _include_bar_counter,
                           Bool _include_street_tables) const
{
    GUARD_BEGIN
    for (cTableUnit* table : cTableUnit::getAllTables())
    {
        const WString& name = table->getName();
        if (name == kBarTable || name == kWaiterTable)
            continue;
        if (!_include_bar_counter && name == kBarCounterTable)
            continue;
        if (!_include_street_tables && table->isTypeOf(kStreetTableType))
            continue;
        if (!table->isFreeForClient())
            continue;
        // A table without seats counts as free, yet a client sent there
        // would find nowhere to sit.
        if (table->getCapacity() == 0)
            continue;
        // A table the factory did not make has no pointer to hand out.
        if (const cTableUnitPtr pointer = table->getSelfPtr<cTableUnit>())
            _free_tables.push_back(pointer);
    }
    GUARD_END(
        "void cGame::findFreeTables( VECTOR(cTableUnitPtr)& free_tables, bool "
        "include_bar_counter, Bool include_street_tables ) const")
}
