/*
 * Looks up facts about a unit for its callers: the table that holds a client, and a number for a
 * staff member's class, where 0 means an empty pointer or a class not listed.
 */
#include "controllers/route_queries.h"

#include "units/game_unit.h"
#include "units/unit_categories.h"

using namespace Engine;

cGameUnitPtr getClientTable(const cGameUnitPtr& _client)
{
    if (!_client)
        return cGameUnitPtr();
    cGameUnitPtr holder = _client->getHolder();
    // A holder of another category gives the same empty pointer as no holder.
    return holder && holder->isCategoryOf(kCategoryTable) ? holder : cGameUnitPtr();
}

Bool isClientExhausted(const cGameUnitPtr& /*_client*/)
{
    return false;
}

Int getStaffRole(const cGameUnitPtr& _staff)
{
    if (!_staff)
        return 0;
    switch (_staff->getUnitClass())
    {
        case kUnitClassBarista:
            return 1;
        case kUnitClassWaiter:
            return 2;
        case kUnitClassCourier:
            return 3;
        case kUnitClassMusician:
            return 4;
        case kUnitClassPlayer:
            return 5;
        default:
            return 0;
    }
}
