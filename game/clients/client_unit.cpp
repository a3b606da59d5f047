#include "clients/client_unit.h"

#include "base/error.h"
#include "level/game_config.h"

using namespace Engine;

cClientUnit::cClientUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cCharacterUnit(_type, _parent, _unit_class), m_mood(this)
{
    GUARD_BEGIN
    // The mood waits until a phase of the visit starts it.
    m_mood.stop();
    GUARD_END("cClientUnit::cClientUnit(UnitTypeId type, cView* parent, eUnitClass unit_class)")
}

cClientUnit::~cClientUnit() noexcept(false)
{
    // A client that goes without deleting its hot spot must not stay behind
    // in the set the staff walk.
    getWaitingClients().erase(this);
    m_queue_context.reset();
    m_table.reset();
}

cClientUnit::WAITING_CLIENTS_SET& cClientUnit::getWaitingClients()
{
    static WAITING_CLIENTS_SET s_waiting_clients;
    return s_waiting_clients;
}

Float cClientUnit::getClickTimeout()
{
    return getGameConfig().userDoubleClick_timeout;
}

cMemberUnit::cMemberUnit(UnitTypeId _type, cView* _parent)
    : cClientUnit(_type, _parent, kUnitClassGroupMember)
{
}
