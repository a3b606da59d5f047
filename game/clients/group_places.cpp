#include "clients/group_places.h"

#include <algorithm>

#include "base/error.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "units/unit_type.h"

using namespace Engine;

namespace
{

// The tables no group takes, by id, and the street tables, by type.
const char16_t* const kNotForGroups[] = {u"Bar", u"WaiterTable", u"Mebel_bar_table_for_2"};
const WString kStreetTableType = u"Mebel_street_table";

}  // namespace

Bool isGroupPlace(const cTableUnit& _table)
{
    GUARD_BEGIN
    for (const char16_t* id : kNotForGroups)
        if (_table.getName() == id)
            return false;
    const cUnitTypeCPtr type = _table.getUnitType();
    if (type && type->getName() == kStreetTableType)
        return false;
    // A table the café has not bought stands in the level only as an offer.
    return _table.isBought();
    GUARD_END("Bool isGroupPlace( const cTableUnit& table )")
}

Int mostSeatsForAGroup(const cGame& _game)
{
    GUARD_BEGIN
    UNITS_LIST units;
    _game.getUnitsByCategory(u"table", units);
    Int most = 0;
    for (const cGameUnitPtr& unit : units)
        if (const auto* table = dynamic_cast<const cTableUnit*>(unit.get()))
            if (isGroupPlace(*table))
                most = std::max(most, table->getCapacity());
    return most;
    GUARD_END("Int mostSeatsForAGroup( const cGame& game )")
}
