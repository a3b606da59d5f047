#include "actions/route_queries.h"

#include "staff/staff_unit.h"
#include "units/game_unit.h"
#include "units/unit_categories.h"

using namespace Engine;

cGameUnitPtr getClientTable(const cGameUnitPtr& _client)
{
    if (!_client)
        return cGameUnitPtr();
    cGameUnitPtr holder = _client->getHolder();
    return holder && holder->isCategoryOf(kCategoryTable) ? holder : cGameUnitPtr();
}

Bool isClientExhausted(const cGameUnitPtr& /*_client*/)
{
    return false;
}

Int getStaffRole(const cGameUnitPtr& _staff)
{
    const cStaffUnitPtr staff = boost::dynamic_pointer_cast<cStaffUnit>(_staff);
    return staff ? Int(staff->getRole()) : 0;
}
