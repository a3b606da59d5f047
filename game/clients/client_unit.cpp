#include "clients/client_unit.h"

#include "base/error.h"
#include "level/game_config.h"
#include "units/hot_spot_sets.h"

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
    cHotSpotSetsBase::forgetEverywhere(this);
    m_queue_context.reset();
    m_table.reset();
}

namespace
{

cHotSpotSets<cClientUnit>& clientHotSpots()
{
    static cHotSpotSets<cClientUnit> s_sets;
    return s_sets;
}

}  // namespace

const cClientUnit::WAITING_CLIENTS_SET& cClientUnit::getWaitingClients()
{
    return clientHotSpots().free();
}

const cClientUnit::WAITING_CLIENTS_SET& cClientUnit::getAllHotSpots()
{
    return clientHotSpots().all();
}

const cClientUnit::WAITING_CLIENTS_SET& cClientUnit::getFreeHotSpots()
{
    return clientHotSpots().free();
}

const cClientUnit::WAITING_CLIENTS_SET& cClientUnit::getProcessedHotSpots()
{
    return clientHotSpots().processed();
}

void cClientUnit::syncHotSpotSets()
{
    clientHotSpots().sync(this);
}

Float cClientUnit::getClickTimeout()
{
    return getGameConfig().userDoubleClick_timeout;
}
