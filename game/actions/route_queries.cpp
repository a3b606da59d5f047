/*
 * Answers the walks' questions about a plain unit by casting it to the client or staff type; a
 * null pointer or a unit of another type casts to null and gets the neutral answer.
 */
#include "actions/route_queries.h"

#include "clients/client_unit.h"
#include "staff/staff_unit.h"
#include "units/game_unit.h"

using namespace Engine;

cGameUnitPtr getClientTable(const cGameUnitPtr& _client)
{
    const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(_client);
    return client ? client->getTable() : cGameUnitPtr();
}

Bool isClientExhausted(const cGameUnitPtr& _client)
{
    const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(_client);
    return client && client->getMood().isExhausted();
}

Int getStaffRole(const cGameUnitPtr& _staff)
{
    const cStaffUnitPtr staff = boost::dynamic_pointer_cast<cStaffUnit>(_staff);
    return staff ? Int(staff->getRole()) : 0;
}
