// A group waiting for a table: the walk to the points of "GroupIdlePoints",
// the waiting animations there, the boss's table search at the end of each of
// its animations, the reservation of the table (state work) and the walk of
// every member to its own seat.
//
// The idle-point unit is looked up each time, never kept. A level without it,
// or one whose points are all taken, leaves the member waiting where it
// stands: its mood runs and it plays its waiting animations, but it walks
// nowhere and holds no point.

#include <vector>

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/group_places.h"
#include "core/timer.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

const WString kGroupIdlePoints = u"GroupIdlePoints";

cGameUnitPtr idlePoints()
{
    const cGame* game = getGame();
    return game ? game->getUnitById(kGroupIdlePoints) : cGameUnitPtr();
}

Bool isTableForGroups(const cTableUnit& _table, Int _group_size)
{
    return isGroupPlace(_table) && !_table.hasGarbage() && !_table.hasClients() &&
           _table.getState() != US_WORK && _table.getCapacity() >= _group_size;
}

}  // namespace

void cMemberUnit::startMoveToIdlePoints()
{
    GUARD_BEGIN
    lockPoint(idlePoints());
    startMoveToIdlePoints2();
    GUARD_END("void cMemberUnit::startMoveToIdlePoints()")
}

void cMemberUnit::startMoveToIdlePoints2()
{
    GUARD_BEGIN
    const cGameUnitPtr place = idlePoints();
    if (!place || m_index_ap == -1)
    {
        // No place to wait at: the member waits where it stands.
        onMoveToIdlePlaceFinished();
        return;
    }
    cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), place, US_MOVE, m_index_ap, true);
    m_action_item = action;
    const boost::weak_ptr<cMemberUnit> self = getSelfPtr<cMemberUnit>();
    action->connectFinished(
        [self](cActionItemPtr)
        {
            if (const cMemberUnitPtr member = self.lock())
                member->onMoveToIdlePlaceFinished();
        });
    m_state_func = &cMemberUnit::taskMove;
    m_resume_func = &cMemberUnit::startMoveToIdlePoints2;
    action->start();
    GUARD_END("void cMemberUnit::startMoveToIdlePoints2()")
}

void cMemberUnit::taskMove()
{
    GUARD_BEGIN
    if (m_action_item)
        m_action_item->Update();
    GUARD_END("void cMemberUnit::taskMove()")
}

void cMemberUnit::onMoveToIdlePlaceFinished()
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    const cGameUnitPtr place = idlePoints();
    if (place && m_index_ap != -1)
    {
        if (m_boss)
            park(place);
        else
            place->changeAccessPointState(getSelfPtr(), cAccessPoint::CLIENT_SIDE,
                                          cAccessPoint::AP_REACHED);
        setDirectionAngle(place->getPosition() - getMapPosition(), false);
    }
    startRandomWaitIdle();
    m_mood.start();
    m_mood.updateLevel();
    m_parked_at_idle_point = true;
    GUARD_END("void cMemberUnit::onMoveToIdlePlaceFinished()")
}

void cMemberUnit::startRandomWaitIdle()
{
    GUARD_BEGIN
    // Viewing the menu to correcting the hair alike; the beckon after them
    // is never drawn.
    playMemberAnimation(randomUnitState(US_VIEW_MENU, US_CORRECT_HAIRDRESS),
                        &cMemberUnit::endRandomWaitIdle);
    GUARD_END("void cMemberUnit::startRandomWaitIdle()")
}

void cMemberUnit::endRandomWaitIdle()
{
    GUARD_BEGIN
    resetCallbacks();
    if (!m_boss)
    {
        startRandomWaitIdle();
        return;
    }
    cGame* game = getGame();
    if (game && game->isLevelTimeExpired())
    {
        const cGameUnitPtr keep = getSelfPtr();
        MEMBERS_LIST members;
        getMembersOfGroup(members);
        taskStartClientQuit();
        for (const cMemberUnitPtr& member : members)
        {
            if (member.get() == this)
                continue;
            member->resetCallbacks();
            member->taskStartClientQuit();
        }
        return;
    }
    if (checkFreeTableForGroup())
        return;
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->checkAndShow(TIP32_GROUP_MEMBER_WAITS, cTutorialManager::TT_Arrow, true, nullptr,
                               getMapPosition() + getHotSpotOffset(), false);
    startRandomWaitIdle();
    GUARD_END("void cMemberUnit::endRandomWaitIdle()")
}

void cMemberUnit::groupLooksForFreeTable()
{
    GUARD_BEGIN
    const cGame* game = getGame();
    if (!game)
        return;
    UNITS_LIST units;
    game->getUnitsByCategory(u"table", units);
    if (units.empty())
        return;
    const Int size = getGroupSize();
    std::vector<cGameUnitPtr> candidates;
    for (const cGameUnitPtr& unit : units)
    {
        const cTableUnit* table = dynamic_cast<const cTableUnit*>(unit.get());
        if (table && isTableForGroups(*table, size))
            candidates.push_back(unit);
    }
    if (candidates.empty())
        return;
    setBoundUnit(candidates[std::size_t(randomInt(0, Int(candidates.size())))]);
    GUARD_END("void cMemberUnit::groupLooksForFreeTable()")
}

Bool cMemberUnit::checkFreeTableForGroup()
{
    GUARD_BEGIN
    groupLooksForFreeTable();
    const cGameUnitPtr table = getBoundUnit();
    if (!table)
        return false;
    // Keeps every other search away while the group walks to it.
    table->setState(US_WORK);
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    startMoveMemberToTable();
    for (const cMemberUnitPtr& member : members)
    {
        if (member.get() == this)
            continue;
        member->setBoundUnit(table);
        member->startMoveMemberToTable();
    }
    return true;
    GUARD_END("Engine::Bool cMemberUnit::checkFreeTableForGroup()")
}

void cMemberUnit::startMoveMemberToTable()
{
    GUARD_BEGIN
    const cGameUnitPtr place = idlePoints();
    const cGameUnitPtr self = getSelfPtr();
    m_parked_at_idle_point = false;
    // The walk to the table costs no mood.
    m_mood.stop();
    if (m_action_item)
    {
        m_action_item->cancel();
        m_action_item->destroy();
        m_action_item.reset();
    }
    else if (m_boss && place && getHolder() == place)
        place->removeInsideUnit(self);
    if (m_index_ap != -1)
    {
        if (place)
            place->changeAccessPointState(self, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_FREE);
        m_index_ap = -1;
    }
    lockPoint(getBoundUnit());
    m_table = getBoundUnit();
    startMoveMemberToTable2();
    GUARD_END("void cMemberUnit::startMoveMemberToTable()")
}

void cMemberUnit::startMoveMemberToTable2()
{
    GUARD_BEGIN
    cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), getBoundUnit(), US_MOVE, m_index_ap, true);
    m_action_item = action;
    const boost::weak_ptr<cMemberUnit> self = getSelfPtr<cMemberUnit>();
    action->connectFinished(
        [self](cActionItemPtr _action)
        {
            if (const cMemberUnitPtr member = self.lock())
                member->onMoveToTableFinished(_action);
        });
    m_state_func = &cMemberUnit::taskMove;
    m_resume_func = &cMemberUnit::startMoveMemberToTable2;
    action->start();
    GUARD_END("void cMemberUnit::startMoveMemberToTable2()")
}

void cMemberUnit::onMoveToTableFinished(cActionItemPtr _action)
{
    GUARD_BEGIN
    // Only the report of the walk under way counts.
    if (_action && m_action_item && _action != m_action_item)
        return;
    m_action_item.reset();
    resetCallbacks();
    const cGameUnitPtr table = getBoundUnit();
    if (!table)
        return;
    // The first to arrive ends the reservation; from now on the group's
    // clients keep every search away.
    if (table->getState() == US_WORK)
        table->setState(US_IDLE);
    if (m_boss)
        park(table);
    else
        table->changeAccessPointState(getSelfPtr(), cAccessPoint::CLIENT_SIDE,
                                      cAccessPoint::AP_REACHED);
    placeAtSeatPoint();
    startSitDownAtTable();
    GUARD_END("void cMemberUnit::onMoveToTableFinished(cActionItemPtr /*task*/)")
}

void cMemberUnit::unparkFromGroupIdlePoints()
{
    GUARD_BEGIN
    const cGameUnitPtr place = idlePoints();
    if (!place)
        return;
    const cGameUnitPtr self = getSelfPtr();
    if (m_boss && getHolder() == place)
        place->removeInsideUnit(self);
    if (m_index_ap < 0 || std::size_t(m_index_ap) >= place->getAccessPoints().size())
        return;
    // A seat of the table is not the idle place's to free.
    if (place->getAccessPoint(m_index_ap).client != self)
        return;
    place->changeAccessPointState(self, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_FREE);
    m_index_ap = -1;
    GUARD_END("void cMemberUnit::unparkFromGroupIdlePoints()")
}
